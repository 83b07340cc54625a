REM Quicksort of an integer array filled by a linear congruential generator, M% times
N%=2000
M%=120
DIM A%(N%)
X%=1: S%=0
FOR T%=1 TO M%
FOR I%=1 TO N%: X%=(X%*1309+13849) AND 65535: A%(I%)=X%: NEXT
PROCqs(1,N%)
FOR I%=2 TO N%: IF A%(I%-1)>A%(I%) THEN PRINT "not sorted at ";I%: END
NEXT
FOR I%=1 TO N% STEP 7: S%=(S%*31+A%(I%)) AND &FFFFF: NEXT
NEXT
PRINT "checksum ";S%
PRINT "first ";A%(1);" middle ";A%(N% DIV 2);" last ";A%(N%)
END
DEF PROCqs(L%,H%)
LOCAL I%,J%,P%,W%
I%=L%: J%=H%: P%=A%((L%+H%) DIV 2)
REPEAT
IF A%(I%)<P% THEN REPEAT I%=I%+1: UNTIL A%(I%)>=P%
IF A%(J%)>P% THEN REPEAT J%=J%-1: UNTIL A%(J%)<=P%
IF I%<=J% THEN W%=A%(I%): A%(I%)=A%(J%): A%(J%)=W%: I%=I%+1: J%=J%-1
UNTIL I%>J%
IF L%<J% THEN PROCqs(L%,J%)
IF I%<H% THEN PROCqs(I%,H%)
ENDPROC
