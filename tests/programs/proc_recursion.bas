REM A recursive factorial, then function recursion until "No room", which no handler traps
ON ERROR PRINT "trapped": END
PRINT FNfact(10);" ";FNfact(12)
PRINT FNfact(13)
PRINT FNdeep(1)
DEF FNfact(N): IF N<=1 THEN =1 ELSE =N*FNfact(N-1)
DEF FNdeep(D%): LOCAL A$: A$="level" + STR$ D%: =1 + FNdeep(D%+1)
