REM MODE: the class of each mode, the numbers it refuses, *EGA, COLOUR by class
R$=""
N%=-1
ON ERROR R$=R$+"["+STR$ERR+"]": GOTO 20
10 N%=N%+1: IF N%>20 THEN 30
MODE N%: R$=R$+STR$?&34B+" "
20 GOTO 10
30 ON ERROR OFF
MODE 129: R$=R$+"129:"+STR$?&34B
*EGA ON
MODE 1: R$=R$+" ega:"+STR$?&34B
*EGA OFF
MODE 1: COLOUR 1: A%=?&33D: COLOUR 130: B%=?&33D
MODE 9: COLOUR 1: C%=?&33D: COLOUR 128+6: D%=?&33D
MODE 3: COLOUR 1: E%=?&33D: COLOUR 129: F%=?&33D: COLOUR 137: G%=?&33D
PRINT R$
PRINT ~A%;" ";~B%;" ";~C%;" ";~D%;" ";~E%;" ";~F%;" ";~G%
PRINT COUNT
MODE 3: PRINT COUNT;: PRINT "x";: CLS: PRINT COUNT
