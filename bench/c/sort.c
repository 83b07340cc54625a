/* Quicksort of an integer array filled by a linear congruential generator, m times */
#include <stdio.h>

/* Fills a[1] to a[N] with generated numbers, sorts them, checks the order and folds every seventh
   element into a checksum. x is not reset between passes, so the sequence continues from one pass
   to the next. a[0] stays unused. */
#define N 2000

static int a[N + 1];

static void qs(int lo, int hi)
{
    /* The pivot is copied by value, because the swaps may move its element. */
    int i = lo, j = hi, p = a[(lo + hi) / 2], w;
    do {
        while (a[i] < p)
            i++;
        while (a[j] > p)
            j--;
        /* Swapping on i == j too moves both indexes on, so the loop ends. */
        if (i <= j) {
            w = a[i];
            a[i] = a[j];
            a[j] = w;
            i++;
            j--;
        }
    } while (!(i > j));
    if (lo < j)
        qs(lo, j);
    if (i < hi)
        qs(i, hi);
}

int main(void)
{
    const int m = 120;
    int x = 1, s = 0;
    for (int t = 1; t <= m; t++) {
        for (int i = 1; i <= N; i++) {
            x = (x * 1309 + 13849) & 65535;
            a[i] = x;
        }
        qs(1, N);
        for (int i = 2; i <= N; i++)
            if (a[i - 1] > a[i]) {
                printf("not sorted at %d\n", i);
                return 0;
            }
        for (int i = 1; i <= N; i += 7)
            s = (s * 31 + a[i]) & 0xFFFFF;
    }
    printf("checksum %d\n", s);
    printf("first %d middle %d last %d\n", a[1], a[N / 2], a[N]);
    return 0;
}
