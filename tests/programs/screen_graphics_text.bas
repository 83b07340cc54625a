REM Text in a graphics mode: a background fills the whole cell around the
REM character, the cell reads back by its shape, and the window scrolls
MODE 1
COLOUR 1: PRINT "red on black"
COLOUR 130: COLOUR 3: PRINT "white on yellow"
COLOUR 128: COLOUR 2: PRINT "yellow"
COLOUR 17: PRINT "flash: exclusive-or"
COLOUR 1: VDU 31,0,0: A%=USR(&FFF4) AND &FFFF
VDU 28,20,24,39,20: COLOUR 131: CLS
FOR I%=1 TO 7: PRINT "line ";I%: NEXT
VDU 26: VDU 31,0,10: PRINT "read back: ";CHR$(A% DIV 256);" attribute ";CHR$(65+(A% AND 255))
