10 REM first
30 STOP
40 REM never reached
