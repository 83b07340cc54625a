REM names that look alike are different variables
@%=0
ON ERROR PRINT " [error ";ERR;"]":GOTO (ERL+1)
AB=1
PRINT ABC
ABC=2
PRINT AB;" ";ABC
CLEAR
ABC=3
PRINT AB
A=4
DIM A(3)
A(1)=5
PRINT A;" ";A(1)
CLEAR
DIM B(2)
PRINT B
A%=1:a%=2:DIM A%(2):A%(1)=3
PRINT A%;" ";a%;" ";A%(1);" ";!4
X=7
PRINT A%X
ABC$="Q"
PRINT ABC$X
PRINT ABC$;ABC$?1
AB$="S":AB%=8:AB=9
PRINT AB$;AB%;AB
`_9=5:_`=6:z@=7:Z@%=8
PRINT `_9+_`+z@+Z@%
CLEAR
PRINT A%
PRINT a%
PRINT A%(1)
Q(1)=2
PRINT Q(0)
DIM Q(1)
PRINT "end"
