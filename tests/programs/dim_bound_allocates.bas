REM a bound whose evaluation puts records on the heap (the first FN call)
REM leaves both the array and those records intact
@%=0
DIM A(FNn,FNm):A(3,2)=5:A(0,0)=1
PRINT A(3,2);" ";A(0,0);" ";FNn;" ";FNm;" ";Q
DIM B$(FNn):B$(3)="last":PRINT B$(3);" ";FNn
END
DEF FNn=3
DEF FNm:LOCAL Q:Q=9:=2
