REM Text, numbers and fields are cut at WIDTH as character by character
WIDTH 7
PRINT "abcdefghijklmnopq"
PRINT "ab";CHR$(13);"cdefghijkl";CHR$(10);"mnopqrstu"
PRINT 12345678901;-0.000123;"x"
@%=&0A: PRINT 1,22,333
PRINT "tail";SPC(12);"end"
PRINT TAB(3);"t";TAB(10);"u"
WIDTH 0
PRINT STRING$(40,"=");SPC(40);"|"
PRINT "abc";CHR$(200);"def";CHR$(7);"g"
