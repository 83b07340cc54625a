REM INPUT: one "? " for fields on one line, one per line otherwise; the
REM prompt forms; leading spaces skipped and trailing kept; quoted fields;
REM VAL's rule for numbers; INPUT LINE takes the whole line
INPUT A,B
PRINT A;" ";B
INPUT A,B
PRINT A;" ";B
INPUT "Name",N$:PRINT "[";N$;"]"
INPUT "Name";N$:PRINT "[";N$;"]"
INPUT "Name" N$:PRINT "[";N$;"]"
INPUT A B
PRINT A;" ";B
INPUT N$
PRINT "[";N$;"]"
INPUT LINE A$
PRINT "[";A$;"]"
INPUT A$,B
PRINT "[";A$;"] ";B
INPUT A%,B
PRINT A%;" ";B
INPUT TAB(3)"X";SPC(2)Y$'"Z"Z$
PRINT "[";Y$;"] [";Z$;"]"
INPUT A%
