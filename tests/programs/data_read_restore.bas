10 REM READ, DATA and RESTORE
20 READ A$,B$,C,D%
30 PRINT "[";A$;"][";B$;"] ";C;" ";D%
40 READ E$: PRINT "[";E$;"]"
50 X=7: READ F, G$: PRINT F;" [";G$;"]"
60 RESTORE 90: READ H: PRINT "restore 90 gives ";H
70 RESTORE: READ A$: PRINT "restore gives [";A$;"]"
75 PRINT "not data"
80 DATA   abc  ,"x""y" ,1+2, 7
90 REM between
100 DATA 5, X*2,"q,r"
110 ON ERROR PRINT "error ";ERR;" ";: REPORT: PRINT: E%=E%+1: ON E% GOTO 130,140,150
120 RESTORE 15
130 RESTORE 80: READ A$: READ A
140 FOR I=1 TO 20: READ A$: NEXT
150 PRINT "end"
