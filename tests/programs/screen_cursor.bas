REM The text cursor in windows: positions, wrap, scroll and what the cells hold
R$=""
VDU 28,10,10,19,5: P%=POS: V%=VPOS: PROCshow(STR$P%+","+STR$V%)
VDU 31,3,2: VDU 31,20,0: PROCshow(STR$POS+","+STR$VPOS)
VDU 28,30,3,20,1: PROCshow(STR$POS+","+STR$VPOS)
VDU 28,12,8,18,6: PROCshow(STR$POS+","+STR$VPOS)
VDU 28,0,24,79,0: VDU 31,5,5: VDU 28,0,10,10,0: PROCshow(STR$POS+","+STR$VPOS)
REM the bottom-right cell of the window scrolls at once
VDU 28,0,3,3,0,12: PRINT "ABCDEFGHIJKLMNOP";: PROCshow(STR$POS+","+STR$VPOS)
PROCshow(CHR$FNcell(0,0)+CHR$FNcell(0,2)+CHR$FNcell(3,2)+CHR$FNcell(0,3))
REM back at the top left scrolls down, the cursor at the right end
VDU 30,8: PROCshow(STR$POS+","+STR$VPOS)
PROCshow(CHR$FNcell(0,1)+CHR$FNcell(3,1)+"["+CHR$FNcell(0,0)+"]")
REM a one-row window clears instead of scrolling
VDU 28,0,5,9,5: PRINT "row";: VDU 10: PROCshow(STR$POS+","+STR$VPOS+"["+CHR$FNcell(0,0)+"]")
REM 127 erases the character before the cursor and stays on it
VDU 28,0,24,79,0,12: PRINT "XY";CHR$127;: PROCshow(STR$POS+"["+CHR$FNcell(1,0)+"]")
REM parameters: VDU 17's byte is a colour, VDU 27 shows a code as a glyph
VDU 30,17,13,65: VDU 30: PROCshow(STR$~(USR(&FFF4) AND &FFFF))
VDU 30,27,12: PROCshow(STR$POS+" "+STR$FNcell(0,0))
VDU 30,21,66,67,6: PROCshow(STR$FNcell(0,0)+STR$FNcell(1,0))
VDU 30,21,17,1,6,68: VDU 30: PROCshow(STR$~(USR(&FFF4) AND &FFFF))
VDU 12
PRINT R$
END
DEF FNcell(X%,Y%)
VDU 31,X%,Y%
=(USR(&FFF4) AND &FFFF) DIV 256
DEF PROCshow(T$)
R$=R$+T$+" "
ENDPROC
