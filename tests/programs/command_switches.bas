REM The command line's variable switches: letters in either case, "=" or
REM "#", expressions that use the switches before them, @% among them.
PRINT A%;" ";B%;" ";X%;" ";Z%
PRINT ~@%
