REM PC KRY BASIC demonstration
PRINT "Hello from PC KRY BASIC"
FOR I% = 1 TO 5
  PRINT I%, I% * I%, SQR(I%)
NEXT
PROCgreet("world")
END
DEF PROCgreet(who$)
PRINT "Goodbye, "; who$; "!"
ENDPROC
