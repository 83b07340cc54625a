REM LOMEM inside the program text: the variables made after it lie over
REM the long REM line at the end, and every store to them writes the text
LOMEM=TOP-200
FOR I%=1 TO 3: x=x+I%: y=x*2: PRINT x;" ";y: NEXT
FOR I%=1 TO 2: FOR J%=1 TO 2: z=z+J%: NEXT: NEXT
PRINT z
END
REM ..........................................................................................................................................................................................................
