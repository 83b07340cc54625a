REM The copy cursor: Tab starts it, the cursor keys move it over the screen,
REM Tab copies the character under it, Shift-Tab ends it
PRINT "ABCDEF"
INPUT LINE "--" A$: PRINT "[";A$;"]"
PRINT "GHIJKL"
INPUT LINE "--" B$: PRINT "[";B$;"]"
FOR I%=1 TO 30: PRINT: NEXT
PRINT "MNOPQR"
INPUT LINE "--" C$: PRINT "[";RIGHT$(C$,2);"] ";LEN C$
