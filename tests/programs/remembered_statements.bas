REM IF, UNTIL and element stores run many times, so that their remembered forms are used
DIM A%(10), B(10)
FOR N%=1 TO 3
FOR I%=0 TO 6
IF I% MOD 3 = 0 THEN 100 ELSE 110
100 PRINT "three ";: GOTO 120
110 PRINT "other ";
120 IF I%>4 PRINT "big";
IF I%/4 THEN PRINT "q";
IF I%<2 THEN PRINT "small" ELSE PRINT "."
A%(I%)=I%*2.75: B(I%)=I%/3
X=I%+0.5: A%(X)=-I%
NEXT
PRINT
FOR I%=0 TO 6: PRINT A%(I%);" ";B(I%): NEXT
K%=0: REPEAT K%=K%+1: UNTIL A%(K%)<-3
J=0: REPEAT J=J+0.25: UNTIL J*J>2
PRINT K%;" ";J
NEXT
ON ERROR PRINT "error ";ERR;" at ";ERL: GOTO 200
FOR I%=8 TO 12: A%(I%)=I%: NEXT
200 ON ERROR OFF
FOR I%=1 TO 3: A%(I%)=2147483647.0*I%: NEXT
