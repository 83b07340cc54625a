REM An untrapped error puts the output back on the screen unless *OPT 3
*OPT 4
PRINT "to standard error"
PRINT 1/0
