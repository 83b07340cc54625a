/* ASCII Mandelbrot set in real arithmetic, drawn r times; the last drawing is printed */
#include <stdio.h>

/* Samples a grid of 78 by 41 points, iterates z * z + c at each and maps the iteration count to a
   character. The grid is computed afresh in each pass, with total restarted, but lines are printed
   only in the last. */
int main(void)
{
    const int r = 12, m = 100;
    const char *chars = " .:-=+*%#";
    int total = 0;
    for (int n = 1; n <= r; n++) {
        total = 0;
        for (int y = 0; y <= 40; y++) {
            double ci = y / 16.0 - 1.25;
            char line[80];
            int len = 0;
            for (int x = 0; x <= 77; x++) {
                double cr = x / 32.0 - 2;
                double zr = 0, zi = 0, t;
                int i = 0;
                do {
                    /* t holds the new real part because zi still needs the old zr. */
                    t = zr * zr - zi * zi + cr;
                    zi = 2 * zr * zi + ci;
                    zr = t;
                    i++;
                } while (!(i == m || zr * zr + zi * zi > 4));
                total += i;
                /* chars has indexes 0 to 8: i = 35 gives 8, but i = 36 gives 9 and must take the
                   '#' branch. */
                if (i == m)
                    line[len++] = '@';
                else if (i / 4 > 8)
                    line[len++] = '#';
                else
                    line[len++] = chars[i / 4];
            }
            line[len] = 0;
            if (n == r)
                puts(line);
        }
    }
    printf("iterations %d\n", total);
    return 0;
}
