REM Keys typed ahead stay for later GETs; an Escape among them that is not
REM the first key typed since the last look is acted on only when read
FOR I%=1 TO 10000:NEXT
PRINT "loop done"
PRINT GET
PRINT GET
PRINT "not reached"
