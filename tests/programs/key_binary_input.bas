REM Standard input that is not text: a NUL is Ctrl-@ (144), bytes that are
REM not UTF-8 are ignored, a UTF-8 character of the PC set is its code, an
REM unknown sequence is ignored, a lone ESC at the end is Escape
PRINT GET, GET, GET, GET
PRINT GET
