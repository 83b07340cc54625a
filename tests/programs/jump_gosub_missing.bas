10 REM GOSUB to a missing line pushes its frame; the error's stack cut removes it
20 ON ERROR PRINT "error ";ERR;" ";: REPORT: PRINT: IF ERR=41 THEN RETURN ELSE END
30 GOSUB 999
40 PRINT "unreached"
