REM PC KRY BASIC demonstration
PRINT "Hello from PC KRY BASIC"
FOR I% = 1 TO 5
  PRINT TAB(2); I%; TAB(8); I% * I%; TAB(14); SQR(I%)
NEXT
PROCgreet("world")
END
DEF PROCgreet(who$)
PRINT "Goodbye, "; who$; "!"
ENDPROC
