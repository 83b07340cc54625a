0 TRACE ON
0 PRINT "zero"
5 TRACE 5: PRINT "five"
6 PRINT "six"
