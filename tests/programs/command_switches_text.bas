REM The $= text: the rest of the line, cut to 100 characters, with a CR
REM after it at address 0 (over @%, which the program sets again).
T$=$&0:@%=10
PRINT LEN(T$);" ";LEFT$(T$,3);" ";RIGHT$(T$,3);" ";INSTR(T$," ");" ";?LEN(T$)
