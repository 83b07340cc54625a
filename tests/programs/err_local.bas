REM ON ERROR LOCAL inside procedures, functions and loops
ON ERROR PRINT "global ";ERR;" A=";A: S%=S%+1: ON S% GOTO 7,8
A=1: PROCkeeps: PRINT "after keeps A=";A
PRINT FNsafe(0);" ";FNsafe(2)
PRINT "nested: ";FNouter
PROCinner
PROCloop
PRINT "end": END
DEF PROCkeeps: LOCAL A: A=2
ON ERROR LOCAL PRINT "local ";ERR;" A=";A: ENDPROC
PRINT 1/0
DEF FNsafe(X): ON ERROR LOCAL =-1
=4/X
DEF FNouter: ON ERROR LOCAL ="caught " + STR$ ERR
=STR$ FNdeep
DEF FNdeep: LOCAL A: A=3: =1/0
DEF PROCinner: LOCAL A: A=7: PRINT 1/0
DEF PROCloop
REPEAT N%=N%+1: ON ERROR LOCAL PRINT "not run"
UNTIL N%=2: PRINT "loop done ";N%
NOT_A_STATEMENT
