REM Procedure recursion until "No room" ends the program even with a handler
ON ERROR PRINT "trapped": END
PROCdown(1)
DEF PROCdown(N): LOCAL X: X=N: PROCdown(N+1): ENDPROC
