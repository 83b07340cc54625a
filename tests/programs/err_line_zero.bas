0 PRINT "zero"
0 GOTO 5
