REM Buffered channels: extent and position before the bytes reach the disk,
REM end of file with unread bytes in the buffer, writing in the middle
C=OPENOUT "S:\DATA"
PRINT "handle ";C
FOR I%=1 TO 300: BPUT#C,I%: NEXT
PRINT "after 300: EXT ";EXT#C;" PTR ";PTR#C;" EOF ";EOF#C
PTR#C=0
PRINT "PTR#=0: EXT ";EXT#C;" PTR ";PTR#C;" first ";BGET#C;" ";BGET#C;" PTR ";PTR#C
PTR#C=298
PRINT "at 298: ";BGET#C;" ";BGET#C;" EOF ";EOF#C;" past end ";BGET#C;" EOF ";EOF#C
CLOSE#C
REM Reading back: EOF# stays FALSE while bytes wait in the buffer
C=OPENIN "S:\DATA"
PRINT "EXT ";EXT#C;" EOF at start ";EOF#C
B=BGET#C: PRINT "one byte read, EOF ";EOF#C;" PTR ";PTR#C
PTR#C=250
N%=0: REPEAT B=BGET#C: N%=N%+1: UNTIL EOF#C
PRINT "from 250: ";N%;" bytes, last ";B;" PTR ";PTR#C
CLOSE#C
REM Writing ten bytes in the middle keeps the bytes around them
C=OPENUP "S:\DATA"
PTR#C=100
FOR I%=1 TO 10: BPUT#C,0: NEXT
PRINT "OPENUP: PTR ";PTR#C;" EXT ";EXT#C
CLOSE#C
C=OPENIN "S:\DATA"
S%=0: Z%=0
FOR I%=1 TO EXT#C: B=BGET#C: IF B=0 THEN Z%=Z%+1 ELSE S%=S%+B
NEXT
PRINT "zeros ";Z%;" sum ";S%;" EOF ";EOF#C
CLOSE#C
REM Reading a file as it is written, through one channel
C=OPENOUT "S:\DATA"
PRINT "emptied: EXT ";EXT#C
FOR I%=1 TO 600: BPUT#C,I% MOD 7: NEXT
PTR#C=595: A=BGET#C: BPUT#C,99: PTR#C=595
PRINT "595..599: ";BGET#C;" ";BGET#C;" ";BGET#C;" ";BGET#C;" ";BGET#C;" EXT ";EXT#C
CLOSE#C
REM CLOSE#0 closes every channel
A=OPENOUT "S:\A": B=OPENOUT "S:\B": BPUT#A,65: BPUT#B,66: CLOSE#0
PROCclosed(A)
A=OPENIN "S:\A": B=OPENIN "S:\B": PRINT "A ";BGET#A;" B ";BGET#B;" EXT ";EXT#A+EXT#B: CLOSE#0
REM Handles above 16 are unbuffered
FOR I%=5 TO 17: H%=OPENOUT("S:\H"+STR$ I%): NEXT
PRINT "handle ";H%
FOR I%=1 TO 5: BPUT#H%,64+I%: NEXT
PTR#H%=1: PRINT "unbuffered: ";BGET#H%;" ";BGET#H%;" PTR ";PTR#H%;" EXT ";EXT#H%;" EOF ";EOF#H%
PTR#H%=5: PRINT "at end: ";BGET#H%;" EOF ";EOF#H%
CLOSE#0
END
DEF PROCclosed(C)
ON ERROR LOCAL PRINT "after CLOSE#0: ";: REPORT: PRINT: ENDPROC
BPUT#C,1
PRINT "still open"
ENDPROC
