REM CLEAR, LOMEM= and HIMEM=; frames made before a CLEAR never write into the old heap
ON ERROR PRINT "error ";ERR;" ";: REPORT: PRINT: E%=E%+1: ON E% GOTO 5,6,7
FOR A%=1 TO 2: CLEAR: PRINT "static loop ";A%: NEXT
FOR I=1 TO 3: CLEAR: FOR J=1 TO 2: PRINT "fresh ";J: NEXT J: NEXT
PROCcleared
X=1: LOMEM=&3000: PRINT ~LOMEM: PRINT X
H%=HIMEM: HIMEM=HIMEM-1024: PRINT H%-HIMEM: HIMEM=H%: PRINT HIMEM=H%
HIMEM=&10008: PRINT HIMEM
PRINT "raising HIMEM past its start-up value ends the run"
HIMEM=H%+16
DEF PROCcleared: LOCAL Q$: Q$="inner": CLEAR: ENDPROC
