REM *SAVE and *LOAD: end addresses and lengths, the segment and offset form,
REM short files, and every malformed argument
*DRIVE S:
DIM B% 64, C% 64
FOR I%=0 TO 63: B%?I%=I%+65: NEXT
OSCLI "SAVE IMG "+STR$~B%+" +10"
OSCLI "SAVE END "+STR$~B%+" "+STR$~(B%+5)
F%=OPENIN "IMG": PRINT "IMG holds ";EXT#F%;" bytes": CLOSE#F%
F%=OPENIN "END": PRINT "END holds ";EXT#F%;" bytes": CLOSE#F%
PROCclear: OSCLI "LOAD IMG "+STR$~C%: PROCshow
PROCclear: OSCLI "L. END "+STR$~C%+" +3": PROCshow
PROCclear: OSCLI "LOAD IMG "+STR$~C%+" "+STR$~(C%+2): PROCshow
REM Six digits or more: segment and offset; the data area starts at 3000
PROCclear: OSCLI "LOAD END "+STR$~(&3000000+C%): PROCshow
PROCclear: OSCLI "LOAD END 00"+STR$~(&3000000+C%+1)+" +2": PROCshow
OSCLI "SAVE SEG 00"+STR$~(&3000000+B%+8)+" +4"
PROCclear: OSCLI "LOAD SEG "+STR$~C%: PROCshow
PROCclear: OSCLI "S.QUOTED "+STR$~B%+"+2": OSCLI "LOAD ""QUOTED"" "+STR$~C%: PROCshow
PROCtry("LOAD IMG")
PROCtry("LOAD")
PROCtry("SAVE IMG 1000")
PROCtry("SAVE IMG 1000 +")
PROCtry("SAVE IMG 1000 2000 3000")
PROCtry("LOAD IMG 1000 X")
PROCtry("LOAD IMG G000")
PROCtry("LOAD NONE 1000")
PROCtry("SAVE \NODIR\X 1000 +1")
END
DEF PROCclear
FOR I%=0 TO 15: C%?I%=46: NEXT: C%?16=13
ENDPROC
DEF PROCshow
PRINT $C%
ENDPROC
DEF PROCtry(C$)
ON ERROR LOCAL PRINT C$;": ";ERR;" ";: REPORT: PRINT: ENDPROC
OSCLI C$: PRINT C$;": done"
ENDPROC
