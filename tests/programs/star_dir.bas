REM *DIR: the heading, 20-character fields four to a line, "* " for a
REM read-only entry, directories listed like files, the final empty line
*DRIVE S:
*MD EMPTY
*MD FOUR
*CD EMPTY
PRINT "An empty directory:"
*DIR
*CD \
FOR I%=1 TO 4: F%=OPENOUT("FOUR\F"+STR$I%): CLOSE#F%: NEXT
PRINT "Four files fill one line:"
*DIR FOUR
FOR I%=1 TO 5: F%=OPENOUT("PROG"+STR$I%): CLOSE#F%: NEXT
F%=OPENOUT "NOTE.TXT": CLOSE#F%
F%=OPENOUT "LONGNAME.KRY": CLOSE#F%
*LOCK PROG2
*MD SUB.KRY
PRINT "Root, a read-only file and a directory:"
*DIR
*DIR \
*.
*DIR S:
PRINT "Patterns:"
*DIR *.TXT
*DIR PROG*
*D.S:PROG?
*DIR NOTHING
*DIR MISSING\*.*
*UNLOCK PROG2
