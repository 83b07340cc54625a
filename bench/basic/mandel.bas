REM ASCII Mandelbrot set in real arithmetic, drawn R% times; the last drawing is printed
R%=12
M%=100
C$=" .:-=+*%#"
FOR N%=1 TO R%
T%=0
FOR Y%=0 TO 40
CI=Y%/16-1.25
L$=""
FOR X%=0 TO 77
CR=X%/32-2
ZR=0: ZI=0: I%=0
REPEAT
T=ZR*ZR-ZI*ZI+CR
ZI=2*ZR*ZI+CI
ZR=T
I%=I%+1
UNTIL I%=M% OR ZR*ZR+ZI*ZI>4
T%=T%+I%
IF I%=M% THEN L$=L$+"@" ELSE B%=I% DIV 4: IF B%>8 THEN L$=L$+"#" ELSE L$=L$+MID$(C$,B%+1,1)
NEXT
IF N%=R% THEN PRINT L$
NEXT
NEXT
PRINT "iterations ";T%
