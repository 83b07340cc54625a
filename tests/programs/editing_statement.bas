REM the editing commands are not statements
LIST
