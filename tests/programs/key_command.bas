REM *KEY: "Bad key" for 24; a string without its closing quote is kept and
REM raises "Bad string"; bar escapes; definitions are cut at the 232
REM characters of the area; *KEY n alone undefines key n
ON ERROR PRINT "error ";ERR;" ";:REPORT:PRINT:GOTO 20
*KEY 24 X
20 ON ERROR PRINT "error ";ERR;" ";:REPORT:PRINT:GOTO 30
*KEY 2 "ABC
30 ON ERROR PRINT "error ";ERR;" ";:REPORT:PRINT:GOTO 40
PRINT GET, GET, GET
*KEY 5 |!|A|"
PRINT GET, GET
OSCLI "KEY 3 "+STRING$(200,"x")
OSCLI "KEY 4 "+STRING$(40,"y")
40 ON ERROR OFF
A$="":FOR I%=1 TO 27:A$=A$+GET$:NEXT:PRINT A$
*KEY 2
PRINT GET
