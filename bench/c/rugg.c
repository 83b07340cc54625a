/* The classic eight-part BASIC benchmark mix, each part N passes.
   The variables are volatile so that the compiler keeps the work. */
#include <math.h>
#include <stdio.h>

/* Runs eight loops of work, each counting k to n and printing it as a check. Parts 4 to 7 add an
   empty call, an inner loop and array stores to the same arithmetic, one at a time; part 8 turns
   to a square, a logarithm and a sine. Part 1 prints 150001, because its for loop steps past n,
   while the others stop at 150000. */
static volatile double a, b, c;
static volatile double m[6];

static void sub(void) {}

int main(void)
{
    const int n = 150000;
    volatile int k, l;
    puts("part 1");
    for (k = 1; k <= n; k++) {
    }
    printf("K=%d\n", k);
    puts("part 2");
    k = 0;
    do {
        k++;
    } while (!(k >= n));
    printf("K=%d\n", k);
    puts("part 3");
    k = 0;
    do {
        k++;
        a = (double)k / k * k + k - k;
    } while (!(k >= n));
    printf("K=%d\n", k);
    puts("part 4");
    k = 0;
    do {
        k++;
        /* The cast keeps the division real: k = 1 gives 0.5 * 3 + 4 - 5 = 0.5. */
        a = (double)k / 2 * 3 + 4 - 5;
    } while (!(k >= n));
    printf("K=%d\n", k);
    puts("part 5");
    k = 0;
    do {
        k++;
        a = (double)k / 2 * 3 + 4 - 5;
        sub();
    } while (!(k >= n));
    printf("K=%d\n", k);
    puts("part 6");
    k = 0;
    do {
        k++;
        a = (double)k / 2 * 3 + 4 - 5;
        sub();
        for (l = 1; l <= 5; l++) {
        }
    } while (!(k >= n));
    printf("K=%d\n", k);
    puts("part 7");
    k = 0;
    do {
        k++;
        a = (double)k / 2 * 3 + 4 - 5;
        sub();
        for (l = 1; l <= 5; l++)
            m[l] = a;
    } while (!(k >= n));
    printf("K=%d\n", k);
    puts("part 8");
    k = 0;
    do {
        k++;
        /* Squared as a double, since 150000 * 150000 overflows a 32-bit int. */
        a = (double)k * k;
        b = log(k);
        c = sin(k);
    } while (!(k >= n));
    printf("K=%d\n", k);
    return 0;
}
