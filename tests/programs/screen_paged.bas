REM Paged mode: a full window after VDU 12, then 19 new lines per wait; any
REM key ends a wait and is not delivered
VDU 14,12
FOR I%=1 TO 70: PRINT I%: NEXT
A$=GET$: PRINT "next key ";A$
VDU 15
FOR I%=1 TO 30: PRINT I%: NEXT
A$=GET$: PRINT "then ";A$
