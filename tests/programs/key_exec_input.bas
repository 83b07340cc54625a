REM During *EXEC, GET and INPUT read the file and INKEY the keyboard; a CR
REM in the file ends an INPUT line and the line feed after it, read at the
REM start of the next line, deletes nothing
*DRIVE S:
C%=OPENOUT "KEYS.TXT":BPUT#C%,65:BPUT#C%,66:BPUT#C%,13:BPUT#C%,10
BPUT#C%,ASC"x":BPUT#C%,13:CLOSE#C%
*EXEC KEYS.TXT
PRINT GET, INKEY(0)
INPUT A$
INPUT B$
PRINT "[";A$;"] [";B$;"]"
PRINT GET
*DELETE KEYS.TXT
