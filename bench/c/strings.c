/* String building and slicing, with integer checksums.
   Strings are length-counted buffers of at most 255 bytes, as in BASIC. */
#include <stdio.h>
#include <string.h>

/* Exercises slicing, joining, searching and comparing on strings that carry their length and have
   no terminator, so len must be set before b is read. mid, left and right clamp their ranges and
   pass the copy to set. main reuses the same few buffers and folds the results into c, which keeps
   the work observable. */
typedef struct {
    int len;
    char b[256];
} Str;

/* memmove allows s to point into d itself. The length is not checked: n must fit in b. */
static void set(Str *d, const char *s, int n)
{
    memmove(d->b, s, (size_t)n);
    d->len = n;
}

/* The caller must leave room; the longest string main builds is s, 5 * 44 = 220 bytes. */
static void cat(Str *d, const char *s, int n)
{
    memmove(d->b + d->len, s, (size_t)n);
    d->len += n;
}

/* MID$(s, m [, n]) with 1-based m; n < 0 means "to the end" */
static void mid(Str *d, const Str *s, int m, int n)
{
    int from = m < 1 ? 0 : m - 1;
    /* A start past the end gives an empty string. */
    int k = from >= s->len ? 0 : s->len - from;
    if (n >= 0 && n < k)
        k = n;
    set(d, s->b + from, k);
}

static void right(Str *d, const Str *s, int n)
{
    int k = n < s->len ? n : s->len;
    set(d, s->b + s->len - k, k);
}

static void left(Str *d, const Str *s, int n)
{
    set(d, s->b, n < s->len ? n : s->len);
}

/* INSTR(a, b, start) with 1-based start */
static int instr(const Str *a, const Str *b, int start)
{
    int off = start > 0 ? start - 1 : 0;
    /* An empty search string counts as not found. */
    if (off >= a->len || b->len == 0)
        return 0;
    for (int i = off; i + b->len <= a->len; i++)
        if (memcmp(a->b + i, b->b, (size_t)b->len) == 0)
            return i + 1;
    return 0;
}

/* Bytes decide first; on a tie the shorter string is the lesser. */
static int less(const Str *a, const char *b)
{
    int bl = (int)strlen(b), n = a->len < bl ? a->len : bl;
    int c = memcmp(a->b, b, (size_t)n);
    return c < 0 || (c == 0 && a->len < bl);
}

int main(void)
{
    static const char A[] = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG ";
    const int r = 4000;
    int c = 0;
    Str s, t, u, x, y, space;
    set(&space, " ", 1);
    for (int n = 1; n <= r; n++) {
        s.len = 0;
        for (int i = 1; i <= 5; i++)
            cat(&s, A, (int)strlen(A));
        t.len = 0;
        /* Walking s backwards one character at a time makes t its reverse. */
        for (int i = s.len; i >= 1; i--) {
            mid(&x, &s, i, 1);
            cat(&t, x.b, x.len);
        }
        int w = 0, p = 1, q;
        do {
            q = instr(&s, &space, p);
            if (q) {
                w++;
                /* Searching resumes just after the space found, so the loop ends with w = 45, nine
                   per sentence. */
                p = q + 1;
            }
        } while (q != 0);
        for (int i = 1; i <= 200; i += 7) {
            mid(&x, &s, i, 3);
            c += instr(&s, &x, 1);
            right(&x, &s, i);
            c += (unsigned char)x.b[0];
            mid(&x, &s, i, -1);
            left(&y, &x, 2);
            c += instr(&t, &y, 1);
            mid(&x, &s, i, 4);
            if (less(&x, "M"))
                c++;
        }
        u.len = 0;
        for (int i = 1; i <= 60; i++) {
            char num[16];
            int k = snprintf(num, sizeof num, "%d", i * n);
            /* The number is joined to a copy, then only the last 40 characters return to u. x
               therefore peaks at 40 + 6 + 1 = 47 bytes, for a product as large as 240000. */
            x = u;
            cat(&x, num, k);
            cat(&x, ",", 1);
            right(&u, &x, 40);
        }
        Str comma;
        set(&comma, ",", 1);
        mid(&x, &u, 7, -1);
        c = (c + w + (unsigned char)t.b[0] + t.len + u.len + (unsigned char)x.b[0] + instr(&u, &comma, 3)) % 1000000;
    }
    printf("checksum %d\n", c);
    printf("last %.*s\n", u.len, u.b);
    return 0;
}
