REM File names: the default extension, quotes, a DOS mode after "=", limits
PRINT "missing: ";OPENIN "S:\NONE";" ";OPENUP "S:NONE";" ";OPENOUT "S:NONE=2"
C=OPENOUT "S:LOG": BPUT#C,1: BPUT#C,2: BPUT#C,3: CLOSE#C
C=OPENIN "S:LOG.KRY": PRINT "LOG is LOG.KRY: ";C>0;" EXT ";EXT#C: CLOSE#C
C=OPENOUT "S:LOG=2": PRINT "OPENOUT with a mode keeps the bytes: EXT ";EXT#C: CLOSE#C
C=OPENIN """S:\LOG""  ": PRINT "quoted: ";C>0: CLOSE#C
C=OPENIN " ""s:log  "" ": PRINT "spaces inside the quotes: ";C>0: CLOSE#C
C=OPENOUT "S:LOG": PRINT "OPENOUT empties: EXT ";EXT#C: CLOSE#C
C=OPENOUT "S:NOTE.TXT": CLOSE#C
PRINT "NOTE.TXT as NOTE: ";OPENIN "S:NOTE";", as NOTE.TXT: ";OPENIN "S:NOTE.TXT">0: CLOSE#0
N$="S:"+STRING$(57,"N"): C=OPENOUT(N$): PRINT "59 without extension: ";C>0: CLOSE#C
PROCname(N$+"N")
N$="S:"+STRING$(57,"E")+".TXT": C=OPENOUT(N$): PRINT "63 with extension: ";C>0: CLOSE#C
PROCname(N$+"T")
REM Written on a read-only channel: the bytes are refused when the buffer is written
C=OPENIN "S:LOG=40": BPUT#C,9
PROCclose(C)
PROCclose(C)
PROCclose(C)
REM A write-only channel (DOS mode 1) takes bytes; reading it is refused
C=OPENUP "S:LOG=1": BPUT#C,7: BPUT#C,8: PROCread(C): CLOSE#C
C=OPENIN "S:LOG": PRINT "write-only wrote: ";BGET#C;" ";BGET#C;" EXT ";EXT#C: CLOSE#C
REM A mode DOS refuses as an access code is tried again with its access bits
C=OPENUP "S:LOG=4": PRINT "mode 4 opens as 0: ";C>0;" ";BGET#C: CLOSE#C
END
DEF PROCread(C)
ON ERROR LOCAL PRINT "BGET# of a write-only channel: ";: REPORT: PRINT: ENDPROC
PRINT BGET#C
ENDPROC
DEF PROCname(N$)
ON ERROR LOCAL PRINT LEN(N$);" characters: ";: REPORT: PRINT: ENDPROC
C=OPENOUT(N$): CLOSE#C: PRINT LEN(N$);" characters: opened"
ENDPROC
DEF PROCclose(C)
ON ERROR LOCAL PRINT "CLOSE#";C;": ";: REPORT: PRINT: ENDPROC
CLOSE#C: PRINT "CLOSE#";C;": closed"
ENDPROC
