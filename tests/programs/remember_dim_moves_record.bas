REM DIM whose bound calls a function that puts a string on the heap: the
REM array's record moves to the heap top, and a lookup remembered before
REM the move must find it at its new place.
B$=""
DIM A(FNf)
A(1)=7
PRINT FNg
END
DEF FNf
B$="abcdefghijklmnopqrstuvwxyz"
=FNg
DEF FNg
ON ERROR LOCAL =3
=A(1)
