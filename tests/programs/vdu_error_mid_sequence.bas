REM An error while VDU 23 waits for its bytes: the message is not taken as them
VDU 23,1,0
PRINT 1/0
