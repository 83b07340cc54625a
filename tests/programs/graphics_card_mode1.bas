REM The test card (graphics_card.txt) in MODE 1
M%=1: CHAIN "graphics_card.txt"
