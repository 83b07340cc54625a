REM String building and slicing, with integer checksums
A$="THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG "
R%=4000
C%=0
FOR N%=1 TO R%
S$="": FOR I%=1 TO 5: S$=S$+A$: NEXT
T$="": FOR I%=LEN(S$) TO 1 STEP -1: T$=T$+MID$(S$,I%,1): NEXT
W%=0: P%=1
REPEAT Q%=INSTR(S$," ",P%): IF Q% THEN W%=W%+1: P%=Q%+1
UNTIL Q%=0
FOR I%=1 TO 200 STEP 7: C%=C%+INSTR(S$,MID$(S$,I%,3))+ASC(RIGHT$(S$,I%))+INSTR(T$,LEFT$(MID$(S$,I%),2))
IF MID$(S$,I%,4)<"M" THEN C%=C%+1
NEXT
U$="": FOR I%=1 TO 60: U$=RIGHT$(U$+STR$(I%*N%)+",",40): NEXT
C%=(C%+W%+ASC(T$)+LEN(T$)+LEN(U$)+ASC(MID$(U$,7))+INSTR(U$,",",3)) MOD 1000000
NEXT
PRINT "checksum ";C%
PRINT "last ";U$
