REM Fills and circles read back with POINT
DIM V%(120): N%=0
MODE 0
REM a rectangle outline, the run inside it, a triangle from the run's ends
MOVE 100,100: DRAW 300,100: DRAW 300,300: DRAW 100,300: DRAW 100,100
PLOT 77,200,200: PROCrow(200,96,304,4)
PLOT 85,200,250: PROCv(POINT(200,248)): PROCv(POINT(200,252)): PROCv(POINT(150,204)): PROCv(POINT(150,212))
REM PLOT 76 moves the points to the run's ends without drawing: a relative point shows where
PLOT 76,200,160: PLOT 65,0,0: PROCrow(160,96,104,2): PROCrow(160,294,302,2)
REM PLOT 77 on a pixel that is not background draws nothing
PLOT 77,100,140: PROCrow(140,96,112,4)
PRINT "runs:";: PROCshow
REM the parallelogram with corners (100,100), (300,100), (400,300), (200,300)
CLG: MOVE 100,100: MOVE 300,100: PLOT 117,400,300
PROCrow(100,92,308,8): PROCrow(300,192,408,8): PROCrow(200,140,360,10)
PRINT "parallelogram:";: PROCshow
REM triangles with a flat top and a flat bottom include their last rows
CLG: MOVE 0,0: MOVE 40,0: PLOT 85,20,40: PROCrow(0,0,44,2): PROCrow(40,16,24,2)
CLG: MOVE 0,40: MOVE 40,40: PLOT 85,20,0: PROCrow(40,0,44,2): PROCrow(0,16,24,2)
PRINT "triangles:";: PROCshow
REM a circle five device units wide has radius 4; a flood fill fills its inside only
CLG: MOVE 640,400: PLOT 149,650,400: PROCrow(400,626,652,2)
CLG: MOVE 640,400: PLOT 149,840,400: MOVE 0,0: DRAW 1279,0: PLOT 133,640,400
PROCv(POINT(640,400)): PROCv(POINT(640,540)): PROCv(POINT(460,400)): PROCv(POINT(440,400)): PROCv(POINT(420,400)): PROCv(POINT(640,604)): PROCv(POINT(640,608))
REM filled circle with exclusive-or: every pixel once
CLG: GCOL 3,1: MOVE 640,400: PLOT 157,700,420: GCOL 0,1
C%=0: FOR Y%=300 TO 500 STEP 4: FOR X%=500 TO 780 STEP 2: C%=C%+POINT(X%,Y%): NEXT: NEXT: PROCv(C%)
CLG: MOVE 640,400: PLOT 157,700,420
C%=0: FOR Y%=300 TO 500 STEP 4: FOR X%=500 TO 780 STEP 2: C%=C%+POINT(X%,Y%): NEXT: NEXT: PROCv(C%)
PRINT "circles:";: PROCshow
REM a flood fill whose colour leaves the pixels fillable runs out of room (not trappable)
ON ERROR PRINT "trapped": END
CLG: GCOL 0,0: PLOT 133,640,400
PRINT "not reached"
END
DEF PROCv(X%): V%(N%)=X%: N%=N%+1: ENDPROC
DEF PROCrow(Y%,A%,B%,S%): LOCAL X%: FOR X%=A% TO B% STEP S%: PROCv(POINT(X%,Y%)): NEXT: PROCv(9): ENDPROC
DEF PROCshow: LOCAL I%: FOR I%=0 TO N%-1: IF V%(I%)=9 PRINT " |"; ELSE PRINT " ";V%(I%);
NEXT: PRINT: N%=0: ENDPROC
