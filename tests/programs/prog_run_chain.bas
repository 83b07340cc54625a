REM RUN keeps static integers and clears the rest; CHAIN runs a second program
A%=A%+1: B=B+1
PRINT "run ";A%;" B=";B
IF A%<2 THEN RUN
ON ERROR PRINT "chain error ";ERR;" ";: REPORT: PRINT: GOTO 7
CHAIN "NOFILE"
Z%=42: CHAIN "prog_chained.txt"
