REM *RUN and words the table does not know go to the DOS command processor,
REM 124 characters at most; each ends with a new line
*RUN echo run
*RUN
PRINT "*RUN alone ran the command processor with /C only"
*sh -c "exit 3"
PRINT "an exit code is not read"
A$="echo "+STRING$(119,"x")
OSCLI "RUN "+A$
OSCLI A$
PROCtry("RUN "+A$+"y")
PROCtry(A$+"y")
PROCtry("/"+A$+"y")
END
DEF PROCtry(C$)
ON ERROR LOCAL PRINT LEN(C$);" characters: ";ERR;" ";: REPORT: PRINT: ENDPROC
OSCLI C$: PRINT C$;": done"
ENDPROC
