REM Errors raised by remembered assignments and expressions are the same errors
DIM A%(3)
ON ERROR PRINT "error ";ERR;" at line ";ERL;" with I%=";I%: GOTO 6
FOR I%=0 TO 5: A%(I%)=I%*2: NEXT
PRINT "not reached"
ON ERROR PRINT "error ";ERR;" at line ";ERL;" with I%=";I%: GOTO 8
FOR I%=3 TO -3 STEP -1: A%(1)=12 DIV I%+1/I%: NEXT
ON ERROR PRINT "error ";ERR;" at line ";ERL;" with J%=";J%: END
J%=2147483600: REPEAT J%=J%+10: UNTIL FALSE
