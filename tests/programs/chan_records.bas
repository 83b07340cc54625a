REM PRINT# records and INPUT#/READ# reading them back
C=OPENOUT "S:\REC"
PRINT#C,1,"AB",1.0
PRINT#C
CLOSE#C
C=OPENIN "S:\REC"
PRINT "bytes:";
FOR I%=1 TO EXT#C: PRINT " ";~BGET#C;: NEXT
PRINT
PTR#C=0: INPUT#C,X,Y$,Z: PRINT "X=";X;" Y$=";Y$;" Z=";Z;" PTR ";PTR#C
PTR#C=0: INPUT#C,Y$: PRINT "as a string: ";LEN(Y$);" bytes, ";~ASC(Y$);" then ";RIGHT$(Y$,2)
CLOSE#C
REM Round trips of numbers and strings of every kind
C=OPENOUT "S:\REC"
L$=STRING$(255,"x")
PRINT#C,0,-1,2147483647,-2147483647,3.5,-1E-30,1E38,PI,"",L$,"A,B ""C""",7
CLOSE#C
C=OPENIN "S:\REC"
READ#C,A%,B,C%,D%,E,F,G,H,E$,L2$,Q$,N%
PRINT A%;" ";B;" ";~C%;" ";~D%;" ";E;" ";F;" ";G;" ";H;" ";H=PI
PRINT "[";E$;"] ";L2$=L$;" [";Q$;"] ";N%;" EOF ";EOF#C
CLOSE#C
REM An integer variable takes a real record as assignment does
C=OPENOUT "S:\REC": PRINT#C,7.9,1E20: PTR#C=0
INPUT#C,I%: PRINT "7.9 into I%: ";I%
PROCinput_int(C)
CLOSE#C
REM A string record of 256 bytes with no CR gives the empty string
C=OPENOUT "S:\REC"
FOR I%=1 TO 300: BPUT#C,65: NEXT: BPUT#C,13
PTR#C=0: INPUT#C,S$: PRINT "no CR in 256: [";S$;"] PTR ";PTR#C
INPUT#C,S$: PRINT "the rest: ";LEN(S$)
INPUT#C,S$,V: PRINT "at the end: [";S$;"] ";V;" EOF ";EOF#C
CLOSE#C
END
DEF PROCinput_int(C)
ON ERROR LOCAL PRINT "1E20 into I%: ";: REPORT: PRINT: ENDPROC
INPUT#C,I%
ENDPROC
