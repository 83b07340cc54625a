REM A FOR variable reached through indirection lies in the text of its own
REM loop: the first store and every NEXT write the digits that PRINT shows
D%=PAGE: REPEAT D%=D%+1: UNTIL !D%=&38383838
FOR !D%=&30303030 TO &30303035: PRINT 8888: NEXT
