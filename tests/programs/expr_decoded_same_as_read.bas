REM Each expression is computed twice: as written, and with +LEN"" added,
REM which makes it an expression with a function in it, read afresh each time.
DIM A%(10), R(3)
K=7.5: J%=3: Q=-2.25: A%(4)=11: R(2)=0.1
FOR N%=1 TO 2
PRINT K/2*3+4-5, K/2*3+4-5+LEN""
PRINT -Q^2, -Q^2+LEN""
PRINT (K+J%)*(Q-1)/3, (K+J%)*(Q-1)/3+LEN""
PRINT J%<K AND Q>=-3 OR J%=4, (J%<K AND Q>=-3 OR J%=4)+LEN""
PRINT 2147483647+J%-3, 2147483647+J%-3+LEN""
PRINT 46341*46341, 46341*46341+LEN""
PRINT A%(J%+1)*2-R(2), A%(J%+1)*2-R(2)+LEN""
PRINT 7 DIV -2 MOD 3, 7 DIV -2 MOD 3+LEN""
PRINT &FF EOR J%, (&FF EOR J%)+LEN""
PRINT 2^J%^2, 2^J%^2+LEN""
PRINT SIN K+SQR 2*INT -Q, SIN K+SQR 2*INT -Q+LEN""
PRINT ABS Q-NOT J%+PI, ABS Q-NOT J%+PI+LEN""
PRINT LOG 100*TRUE+EXP 1, LOG 100*TRUE+EXP 1+LEN""
NEXT
