REM Formatted PRINT of numbers under several @% settings, R% times over
R%=150
FOR N%=1 TO R%
@%=&90A
FOR I%=1 TO 20: PRINT I%*37-300,I%/16,-I%*I%*I%,I%*98765432: NEXT
@%=&2020A
FOR I%=1 TO 20: PRINT I%/16,-I%/8,I%*I%/4,I%*1001,"["+STR$(I%/16)+"]": NEXT
@%=&1030C
FOR I%=1 TO 20: PRINT I%*1234,I%/16,-I%/2,0: NEXT
@%=&50A
FOR I%=1 TO 20: PRINT I%*4321,I%*I%/16,100000+I%,-I%/32: NEXT
@%=&2040F
FOR I%=1 TO 20: PRINT I%/16,I%*I%*I%/8,-I%*77777: NEXT
@%=&A
FOR I%=1 TO 20: PRINT I%*98765432,I%/16,I%*N%: NEXT
@%=&905
FOR I%=1 TO 20: PRINT I%*1111,I%/16,I%: NEXT
@%=&90A
FOR I%=1 TO 20: PRINT ~I%*4099;" ";-I%;"|";I%/16;"|";~-I%: NEXT
@%=&1020208
FOR I%=1 TO 20: PRINT "[";STR$(I%/16);"]";I%*3/4: NEXT
NEXT
@%=&90A
PRINT "done ";R%
