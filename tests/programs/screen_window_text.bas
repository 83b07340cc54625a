REM A coloured text window scrolled by printing in it, then the whole screen again
PRINT "top line"
VDU 28,5,10,24,3
COLOUR 129: COLOUR 14: CLS
FOR I%=1 TO 12: PRINT "row ";I%: NEXT
COLOUR 130: COLOUR 0: PRINT "last";
VDU 26
COLOUR 128: COLOUR 7
PRINT TAB(0,20);"after the window ";CHR$(177);CHR$(219);CHR$(130)
