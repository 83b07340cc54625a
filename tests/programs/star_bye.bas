PRINT "before"
*BYE
PRINT "after"
