REM GET and GET$ one key each; F1 and Left without strings as their codes;
REM a *KEY string and an Alt keyword (Alt-A as xterm sends it, ESC [ 27 ;
REM 3 ; 97 ~) typed one character per read; INKEY
REM and INKEY$ with keys waiting, INKEY(0) with none; the end of the input
REM where GET would wait acts as Escape
PRINT GET, GET$
PRINT GET, GET
*KEY 1 "LIST|M"
A$="":FOR I%=1 TO 5:A$=A$+STR$(GET)+" ":NEXT:PRINT A$
A$="":FOR I%=1 TO 4:A$=A$+GET$:NEXT:PRINT A$
PRINT INKEY(0), ASC(INKEY$(0))
PRINT INKEY(0)
PRINT GET
PRINT "not reached"
