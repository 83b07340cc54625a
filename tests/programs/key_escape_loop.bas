REM An Escape typed while a long loop runs stops it with "Escape" (error
REM 17), which a program can trap
ON ERROR PRINT "trapped ";:REPORT:PRINT " ";ERR:GOTO 30
FOR I%=1 TO 100000000:NEXT
PRINT "not reached"
30 PRINT "after"
