REM The test card (graphics_card.txt) in MODE 18
M%=18: CHAIN "graphics_card.txt"
