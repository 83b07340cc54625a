REM each level keeps a pending left operand and an FN frame
DEF FNr(N)=1+FNr(N+1)
PRINT "start"
PRINT FNr(1)
PRINT "not reached"
