REM The line editor: Left twice and X inserts, or overwrites after Ins;
REM Ctrl-U at the end empties the line; Ctrl-Left then Ctrl-Right and
REM typing goes on at the end; Backspace at the start does nothing; Home
REM enters 130; Del at the cursor; the 256th character rings the bell and
REM is not stored
INPUT LINE A$:PRINT "[";A$;"]"
INPUT LINE A$:PRINT "[";A$;"]"
INPUT LINE A$:PRINT "[";A$;"]"
INPUT LINE A$:PRINT "[";A$;"]"
INPUT LINE A$:PRINT "[";A$;"] ";LEN(A$)
INPUT LINE A$:PRINT ASC(A$);" ";LEN(A$)
INPUT LINE A$:PRINT "[";A$;"]"
INPUT LINE A$:PRINT LEN(A$);" ";RIGHT$(A$,3)
INPUT LINE A$:PRINT "[";A$;"]"
