REM heap records and string blocks read back with indirection
@%=0
PROCd(0,1)
DIM H% -1
G%=H%
AB=5
PROCd(H%,9)
DIM J% -1
PRINT "next free paragraph: +";(J%-H%) DIV 16
AB=0.5
PROCd(H%+4,5)
DIM H% -1
AC%=-1
PROCd(H%,8)
PRINT "AB's link: head +";|G%-|&6C
DIM H% -1
S$="ABC"
R%=|&90
PROCs
S$=STRING$(17,"X")
PROCs
B=1
S$=STRING$(33,"Y")
PROCs
S$=""
PROCs
S$=STRING$(241,"Z")
PROCs
PRINT S$=STRING$(241,"Z")
DIM J% -1
PRINT "heap top: +";(J%-H%) DIV 16;" paragraphs"
DIM M% 15
$M%="HELLO":?(M%+4)=300:|(M%+6)=-1
PROCd(M%,8)
PRINT |(M%+6);" ";$M%
!M%=1000:X=M%
PRINT X!0;" ";X?1;" ";X|0;" ";?X+1
$M%=STRING$(255,"Q")
PRINT LEN$M%
?(M%+255)=65
PRINT LEN$M%
END
DEF PROCd(A%,N%)
FOR I%=A% TO A%+N%-1:PRINT RIGHT$("0"+STR$~?I%,2);" ";:NEXT:PRINT
ENDPROC
DEF PROCs
LOCAL D%
D%=H%+4
PRINT "length ";?D%;" capacity ";D%?1;" block +";(D%!2 AND &FFFF)-R%
ENDPROC
