REM The test card (graphics_card.txt) in MODE 8
M%=8: CHAIN "graphics_card.txt"
