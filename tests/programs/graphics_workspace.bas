REM The PlotWord in use lies in the first word of the DOS parameter block, the
REM sound queue pointers after the graphics window stay untouched
MODE 1: GCOL 3,1: DRAW 100,100
PRINT ~(!&32A AND &FFFF);" ";~(!&34E AND &FFFF);" ";~(!&364)
