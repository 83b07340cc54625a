REM The final screen of 80 x 25 colour text: attributes, box drawing, the
REM PC character set and trailing spaces, as a screenshot and as text
COLOUR 129: COLOUR 14: PRINT " PC KRY BASIC ";: COLOUR 128: COLOUR 7: PRINT
PRINT CHR$(201);STRING$(12,CHR$(205));CHR$(187)
PRINT CHR$(186);: COLOUR 10: PRINT " caf";CHR$(130);" ";CHR$(225);CHR$(227);" ";: VDU 27,1,27,3: PRINT "  ";: COLOUR 7: PRINT CHR$(186)
PRINT CHR$(200);STRING$(12,CHR$(205));CHR$(188)
FOR C%=0 TO 15: COLOUR C%: PRINT CHR$(219);: NEXT: COLOUR 7: PRINT
COLOUR 132: COLOUR 15: PRINT "white on blue";: COLOUR 128: COLOUR 7: PRINT "   trailing   "
PRINT CHR$(176);CHR$(177);CHR$(178);CHR$(219);CHR$(220);CHR$(221);CHR$(222);CHR$(223)
PRINT TAB(70,23);"bottom"
