REM A byte poked into a line that ran before: the line is read again
D%=PAGE: REPEAT D%=D%+1: UNTIL !D%=&37373737
FOR I%=1 TO 3
PRINT 7777
?D%=?D%+1
NEXT
