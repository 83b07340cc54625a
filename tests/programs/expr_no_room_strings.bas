REM each level keeps a 200-byte pending string
DEF FNs(N)=A$+FNs(N+1)
A$=STRING$(200,"S")
PRINT "start"
PRINT FNs(1)
PRINT "not reached"
