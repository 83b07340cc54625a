REM Characters at the graphics cursor, and the shapes through CALL &FFF1
DIM V%(100), B% 9: N%=0
MODE 0
VDU 5: MOVE 0,799: PRINT "A";
FOR Y%=799 TO 771 STEP -4: R%=0: FOR X%=0 TO 14 STEP 2: R%=R%*2+POINT(X%,Y%): NEXT: PROCv(R%): NEXT
REM exclusive-or twice restores the screen
GCOL 3,1: MOVE 100,799: PRINT "A";: PROCv(POINT(102,799)+POINT(100,795))
MOVE 100,799: PRINT "A";: PROCv(POINT(102,799)+POINT(100,795))
MOVE 0,799: PRINT "A";: PROCv(POINT(2,799)+POINT(0,795))
REM eighty characters wrap to the left edge one cell lower (marked by a relative point)
GCOL 0,1: MOVE 0,799: PRINT STRING$(80,"I");: PLOT 65,0,0: PROCv(POINT(0,767)): PROCv(POINT(0,771))
REM the delete blanks the cell before the cursor and leaves the cursor on it
MOVE 0,700: PRINT "AB";CHR$(127);: S%=0: FOR X%=16 TO 30 STEP 2: FOR Y%=700 TO 672 STEP -4: S%=S%+POINT(X%,Y%): NEXT: NEXT
PROCv(S%): PROCv(POINT(2,700)): PLOT 65,0,0: PROCv(POINT(16,700))
REM VDU 27,127 is the house shape; an undefined code above 127 is blank; a defined one is drawn
CLG: MOVE 0,799: VDU 27,127,128: VDU 23,129,255,129,129,129,129,129,129,255,129
FOR X%=0 TO 46 STEP 2: PROCv(POINT(X%,799)): NEXT
FOR X%=0 TO 46 STEP 2: PROCv(POINT(X%,795)): NEXT
REM a cell across the window's right edge is drawn in part
CLG: VDU 24,0;0;19;799;: MOVE 8,799: VDU 27,8: VDU 26
FOR X%=0 TO 22 STEP 2: PROCv(POINT(X%,799)): NEXT
VDU 4: PRINT: PRINT "vdu 5:";: PROCshow
REM the shapes of 65, 7, 129 and of an undefined code
FOR C%=1 TO 4: READ K%: ?B%=K%: X%=B% MOD 256: Y%=B% DIV 256: CALL &FFF1: FOR I%=1 TO 8: PROCv(B%?I%): NEXT: PROCv(-1): NEXT
DATA 65,7,129,200
PRINT "shapes:";: PROCshow
END
DEF PROCv(X%): V%(N%)=X%: N%=N%+1: ENDPROC
DEF PROCshow: LOCAL I%: FOR I%=0 TO N%-1: IF V%(I%)<0 PRINT " |"; ELSE PRINT " ";~V%(I%);
NEXT: PRINT: N%=0: ENDPROC
