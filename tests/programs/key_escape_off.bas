REM Under *ESC OFF the Escape key is delivered to GET as 27 and no error
REM occurs; the end of the input then ends the process without a message
*ESC OFF
FOR I%=1 TO 1000:NEXT
PRINT GET, GET, GET
PRINT GET
PRINT "not reached"
