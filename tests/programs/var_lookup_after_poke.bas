REM Remembered lookups follow the program when it rewrites its own text
A=1: B=2
Q%=PAGE: REPEAT Q%=Q%+1: UNTIL ?Q%=&F1 AND ?(Q%+1)=32 AND ?(Q%+2)=65 AND ?(Q%+3)=13
FOR I%=1 TO 3
PRINT A
?(Q%+2)=66
NEXT
