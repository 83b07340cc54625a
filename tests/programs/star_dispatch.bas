REM The command interpreter: empty commands, comments, abbreviations, words
REM for DOS, doubled stars, and OSCLI through the same vector
*
*   
*| a comment: nothing happens
*HELP
*help
*HE.
IF 0 THEN *HELP
IF 1 THEN *HELP
PRINT "after a colon: ";: *HELP
*DRIVE S:
*MD SUB
*MD X
*cd SUB
*Cd
*C.\
*CD
*CHDIR SUB
*CD
*CD \
*CDX
*CD
*CD \
PRINT "to DOS:"
*echo one: echo two
**echo doubled
*/echo slashed
*RUN echo run
*  echo spaces first
OSCLI "*echo from OSCLI"
OSCLI "CD"
PRINT "OSCLI of a number: ";
ON ERROR PRINT ERR;" ";: REPORT: PRINT: END
OSCLI 1
