REM the target is located before the right-hand side is evaluated
@%=0
DEF FNchange:I=2:=10
DIM A(3):I=1
A(I)=FNchange
PRINT A(1);" ";A(2);" ";I
DIM B% 8:P%=B%
!P%=FNp
PRINT !B%;" ";B%!4
END
DEF FNp:P%=B%+4:=7
