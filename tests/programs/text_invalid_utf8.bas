REM A byte that is not UTF-8 refuses the file.
PRINT "café"
