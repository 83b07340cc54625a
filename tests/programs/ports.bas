REM PUT and GET( reach the display adapter's ports; other ports read &FF
PUT &3D4,10: PUT &3D5,&20: PRINT GET(&3D5)
VDU 23,0,11,5,0;0;0;0;0: PUT &3D4,11: PRINT GET(&3D5)
PUT &3C8,5: PUT &3C9,63: PUT &3C9,0: PUT &3C9,1
PUT &3C7,5: PRINT GET(&3C9);GET(&3C9);GET(&3C9)
PRINT GET(&3F8)
