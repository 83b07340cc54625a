REM *SPOOL copies the output into a file, *SPOOLON appends, *SPOOL alone
REM stops; *TYPE sends a file's bytes unchanged, a last zero byte included
*DRIVE S:
*SPOOL LOG
PRINT "first"
*SPOOL
PRINT "not spooled"
*SPOOLON LOG
PRINT "second";
PRINT " and more"
*SP.
PROCbytes("LOG")
*SPOOL LOG
PRINT "emptied"
*SPOOL  
PROCbytes("LOG")
PRINT "*TYPE:"
*TYPE LOG
*T. "LOG"
F%=OPENOUT "Z": BPUT#F%,65: BPUT#F%,9: BPUT#F%,66: BPUT#F%,0: CLOSE#F%
*SPOOL COPY
*TYPE Z
*SPOOL
PROCbytes("COPY")
PROCtry("SPOOLON NONE")
PROCtry("TYPE NONE")
PROCtry("SPOOL \NODIR\X")
REM CLOSE#0 and END leave the spool file open; the exit closes it
*SPOOL LAST
CLOSE#0
PRINT "after CLOSE#0"
*SPOOL
PROCbytes("LAST")
END
DEF PROCbytes(N$)
LOCAL F%
F%=OPENIN(N$): PRINT N$;":";
IF EXT#F% REPEAT PRINT " ";BGET#F%;: UNTIL EOF#F%
PRINT: CLOSE#F%
ENDPROC
DEF PROCtry(C$)
ON ERROR LOCAL PRINT C$;": ";ERR;" ";: REPORT: PRINT: ENDPROC
OSCLI C$: PRINT C$;": done"
ENDPROC
