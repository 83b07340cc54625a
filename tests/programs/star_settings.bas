REM *OPT, *ESC, *EGA, *FX, *TV and *EDIT
*OPT 3
PRINT "*OPT 3: standard output, raw"
*OPT 0
PRINT "*OPT 0: the screen"
*OPT 4
PRINT "*OPT 4: standard error"
*OPT 0
*OPT 7
PRINT "*OPT 7 is *OPT 3"
*OPT 0
*SPOOL S:LOG
*OPT 4
PRINT "spooled while redirected"
*OPT
*SPOOL
F%=OPENIN "S:LOG": PRINT "LOG holds ";EXT#F%;" bytes": CLOSE#F%
*OPT 65535
PRINT "*OPT 65535 is *OPT 3"
*OPT 65538
R%=?&326
*OPT 0
PRINT "*OPT 65538 wraps to ";R%
REM No printer or auxiliary device is connected
PROCdevice(1): PROCdevice(2): PROCdevice(5)
PRINT "Escape and EGA bits of os_flags:"
*ESC OFF
PRINT ~?&310
*ESC ON
PRINT ~?&310
*ESC 1
PRINT ~?&310
*ESC
PRINT ~?&310
*EGA
PRINT ~?&310
*EGA OFF
PRINT ~?&310
*EGA 0
*ESC oFF
PRINT ~?&310
*EGA 2
*ESC 0
PRINT ~?&310
*FX 15
*FX 200,1
*FX
*TV 255,1
*TV
PRINT "FX and TV accepted"
ON ERROR PRINT ERR;" ";: REPORT: PRINT: END
*EDIT 10
DEF PROCdevice(N%)
ON ERROR LOCAL OSCLI "OPT 0": PRINT "*OPT ";N%;": ";: REPORT: PRINT: ENDPROC
OSCLI "OPT "+STR$N%: PRINT "to the device"
OSCLI "OPT 0": PRINT "*OPT ";N%;": written"
ENDPROC
