REM 640 x 480 graphics: 30 rows of 16-row characters read back by their shapes
MODE 18
COLOUR 10: PRINT "VGA 640 x 480, 80 x 30"
COLOUR 129: COLOUR 15: PRINT "white on red ";CHR$(225);CHR$(227);CHR$(228)
COLOUR 128: PRINT TAB(0,29);"last row";
