REM The test card (graphics_card.txt) in MODE 16
M%=16: CHAIN "graphics_card.txt"
