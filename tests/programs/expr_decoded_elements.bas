REM Array elements read and written through remembered forms, and their errors
DIM A%(5), B(2,2), C(3)
FOR I%=0 TO 5: A%(I%)=I%*I%: NEXT
S%=0: FOR I%=0 TO 5: S%=S%+A%(I%): NEXT: PRINT S%
B(1,2)=7: PRINT B(1,2)+A%(2)
K=2: C(K)=0.5: C(K+1)=C(K)*3: PRINT C(2);" ";C(3);" ";C(&1)
FOR I%=1 TO 3: C(I%)=C(I%)+I%: NEXT: PRINT C(1);" ";C(2);" ";C(3)
J%=6: ON ERROR PRINT "error ";ERR;" at line ";ERL: GOTO 10
PRINT A%(J%)
10 ON ERROR PRINT "error ";ERR;" at line ";ERL: END
11 FOR J%=3 TO -1 STEP -1: A%(J%)=J%: NEXT
