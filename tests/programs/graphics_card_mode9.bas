REM The test card (graphics_card.txt) in MODE 9
M%=9: CHAIN "graphics_card.txt"
