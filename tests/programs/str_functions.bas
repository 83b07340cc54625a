REM string functions, STR$ and VAL, EVAL
@%=&90A
ON ERROR PRINT " [error ";ERR;"]":GOTO (ERL+1)
PRINT "[";LEFT$("ABCDE",2);"][";LEFT$("ABCDE",300);"][";LEFT$("ABC",-1);"]"
PRINT "[";RIGHT$("ABCDE",2);"][";RIGHT$("ABC",0);"][";RIGHT$("ABC",9);"]"
PRINT "[";MID$("ABCDE",2,2);"][";MID$("ABCDE",0,2);"][";MID$("ABCDE",2);"][";MID$("ABCDE",5);"]"
PRINT "[";MID$("ABCDE",6);"][";MID$("ABCDE",2,0);"][";MID$("ABCDE",258);"]"
PRINT ;INSTR("HELLO","L");" ";INSTR("HELLO","L",4);" ";INSTR("HELLO","L",5);" ";INSTR("HELLO","LO")
PRINT ;INSTR("HELLO","LLX");" ";INSTR("HELLO","O",0);" ";INSTR("HELLO","H",-1);" ";INSTR("HELLO","")
PRINT "[";STRING$(3,"AB");"][";STRING$(0,"A");"][";STRING$(256,"A");"]";LEN STRING$(255,"A")
PRINT STRING$(128,"AB")
PRINT CHR$(321);CHR$65;" ";ASC"";" ";ASC"AB";" ";LEN"ABC";" ";LEN""
PRINT STR$(1E10);" ";STR$(1234567890);" ";STR$~255;" ";STR$~-1;" ";STR$-2.5;" ";STR$ ~ 16
@%=&0102020A:PRINT STR$(1.5);" ";STR$(7):@%=&90A
PRINT ;VAL("  -12.5E1X");" ";VAL("+3");" ";VAL("- 3");" ";VAL("ABC");" ";VAL("&FF");" ";VAL"1E3"
PRINT ;EVAL("1+2");" ";EVAL("2)");" ";EVAL("""X""+""Y""");" ";EVAL("EVAL(""3*4"")+1");" ";EVAL("PAGE")=PAGE
A$="HELLO":N%=2
PRINT LEFT$(A$,N%)+"-"+MID$(A$,N%+1,N%)+"-"+RIGHT$(A$+A$,N%*2);" ";INSTR(A$+A$,MID$(A$,2,2),3)
PRINT "<"+STRING$(2,"A"+"B")+RIGHT$("XYZ",LEN"AB")+">"
PRINT LEFT$("A"
PRINT LEFT$("A",1
PRINT LEN 5
PRINT CHR$"A"
PRINT EVAL("1+")
PRINT "untrappable:"
PRINT EVAL(STRING$(252,"A"))
PRINT "not reached"
