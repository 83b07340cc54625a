REM INSTR: partial matches, matches at the end, needles longer than the text, starts past the end
PRINT ;INSTR("AAAAAB","AAAB");" ";INSTR("ABCABD","ABD");" ";INSTR("XYZ","Z");" ";INSTR("XY","XYZ")
PRINT ;INSTR("ABAB","B",3);" ";INSTR("ABAB","B",5);" ";INSTR("ABAB","AB",3);" ";INSTR("ABAB","BA",3)
A$=STRING$(200,"x")+"needle"+STRING$(40,"x")
PRINT ;INSTR(A$,"needle");" ";INSTR(A$,"needle",201);" ";INSTR(A$,"needle",202);" ";INSTR(A$,"xn");" ";INSTR(A$,"ex")
