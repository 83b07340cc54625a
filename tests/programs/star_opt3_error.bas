REM Under *OPT 3 an untrapped error is reported on standard output, raw
*OPT 3
PRINT "raw"
PRINT 1/0
