REM Procedure and function calls: parameters, LOCAL, definitions
ON ERROR PRINT "error ";ERR;" ";: REPORT: PRINT: E%=E%+1: ON E% GOTO 12,13
X=5: PRINT FNsq(3);" X=";X
A=1: B=2: PROCs(B,A): PRINT "outside A=";A;" B=";B
A=9: PROCx: PRINT "caller A=";A
PRINT FNtwice
PRINT FNcat("ab","cd");" ";FNcat(FNcat("1","2"),"3")
S$="keep": PROCstr("new"): PRINT S$
PRINT FNmix(2,"x",3.5)
PRINT FNnoargs + FNnoargs
PROCa
PRINT FNloopy
PRINT "end"
END
DEF FNsq(X)=X*X
DEF PROCs(A,B): PRINT "inside A=";A;" B=";B: ENDPROC
DEF PROCx: LOCAL A: PRINT "local starts ";A: A=5: ENDPROC
DEF FNtwice="first"
DEF FNtwice="second"
DEF FNcat(A$,B$)=A$+B$
DEF PROCstr(S$): PRINT S$;" ";: ENDPROC
DEF FNmix(A%,B$,C)=STR$(A%)+B$+STR$(C)
DEF FNnoargs: LOCAL I: FOR I=1 TO 3: NEXT: =I
DEF PROCa(X): ENDPROC
DEF FNloopy: REPEAT: =1
