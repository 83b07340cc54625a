REM statements run where text cannot continue the one before
WIDTH 40 PRINT "two statements"
::PRINT "after colons" ::: PRINT "and more"
IF 1 THEN PRINT 1 ELSE PRINT 2
IF 0 THEN PRINT 1 ELSE PRINT 2
GOTO 65535
PRINT "not reached"
