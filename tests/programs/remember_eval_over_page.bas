REM PAGE moved onto the EVAL buffer: each EVAL writes over the running
REM program and puts it back
PAGE=&200
CHAIN "remember_eval_over_page.txt"
