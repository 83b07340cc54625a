REM The byte sieve: primes among 8191 flags, R% times over
S%=8190
R%=150
DIM F%(S%)
FOR N%=1 TO R%
C%=0
FOR I%=0 TO S%: F%(I%)=1: NEXT
FOR I%=0 TO S%
IF F%(I%) THEN P%=I%+I%+3: C%=C%+1: K%=I%+P%: IF K%<=S% THEN FOR K%=K% TO S% STEP P%: F%(K%)=0: NEXT
NEXT
NEXT
PRINT "primes ";C%
