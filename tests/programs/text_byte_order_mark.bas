REM A byte-order mark before the first line is no part of it.
PRINT "after the mark"
