REM The test card (graphics_card.txt) in MODE 0
M%=0: CHAIN "graphics_card.txt"
