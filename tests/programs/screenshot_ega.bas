REM 640 x 350 graphics: characters drawn from the 14-row font read back by their shapes
MODE 16
COLOUR 14: PRINT "EGA 640 x 350"
COLOUR 131: COLOUR 1: PRINT CHR$(201);STRING$(6,CHR$(205));CHR$(187)
PRINT CHR$(186);" caf";CHR$(130);" ";CHR$(186)
PRINT CHR$(200);STRING$(6,CHR$(205));CHR$(188): COLOUR 128: COLOUR 7
PRINT TAB(60,24);"bottom right";
