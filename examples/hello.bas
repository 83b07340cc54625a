REM PC KRY BASIC demonstration
PRINT "Hello from PC KRY BASIC"
FOR I% = 1 TO 5
  PRINT I%; TAB(6); I% * I%; TAB(12); SQR(I%)
NEXT
PROCgreet("world")
END
DEF PROCgreet(who$)
PRINT "Goodbye, "; who$; "!"
ENDPROC
