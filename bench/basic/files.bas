REM A megabyte written a byte at a time with BPUT#, then read back with BGET#
N%=1048576
F%=OPENOUT "files.tmp"
FOR I%=0 TO N%-1: BPUT#F%, I% AND 255: NEXT
CLOSE#F%
F%=OPENIN "files.tmp"
S%=0
FOR I%=1 TO N%: S%=(S%*31+BGET#F%) AND &FFFFFF: NEXT
PRINT "bytes ";EXT#F%
CLOSE#F%
PRINT "checksum ";S%
*DELETE files.tmp
