/* The byte sieve: primes among 8191 flags, r times over */
#include <stdio.h>

/* Counts odd primes: flags[i] stands for 2i + 3, so the flags cover 3 to 16383. */
#define S 8190

static volatile int flags[S + 1];

int main(void)
{
    const int r = 150;
    int count = 0;
    for (int n = 0; n < r; n++) {
        count = 0;
        for (int i = 0; i <= S; i++)
            flags[i] = 1;
        for (int i = 0; i <= S; i++) {
            if (flags[i]) {
                int p = i + i + 3;
                count++;
                /* For i = 0, p is 3 and k runs 3, 6, 9, striking 9, 15, 21. */
                for (int k = i + p; k <= S; k += p)
                    flags[k] = 0;
            }
        }
    }
    printf("primes %d\n", count);
    return 0;
}
