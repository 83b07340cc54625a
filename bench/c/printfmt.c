/* Formatted PRINT of numbers under several @% settings, r times over.
   BASIC's number formatting is emulated: a number is (m, j), the exact
   value m / 2^j, which the programs choose to have at most ten
   significant decimal digits, so its decimal digits are exact. */
#include <stdio.h>
#include <string.h>

/* Prints tables of numbers through a small emulation of formatted output. The format word in at
   drives it: format_number takes digit count and layout from it, start takes the field width. A
   line begins with start, which clears the column; num and hexnum make text that pad right-aligns,
   comma moves on to the next zone and semi turns padding off. end writes its newline without
   touching col, so the next line must call start again. */
static unsigned at;
static int col, fw;

/* Writes the text of m / 2^j under the format word into buf. */
static void format_number(long long m, int j, unsigned word, char *buf)
{
    /* For 0x2020A, d is 2 and f is 2; the low byte, 10, is the field width and plays no part here. */
    int d = (word >> 8) & 255, f = (word >> 16) & 255;
    char g[24], s[24], chars[64];
    int x, ng, p, k, mm, expo;
    char *o = buf;
    if (m < 0) {
        *o++ = '-';
        m = -m;
    }
    if (m == 0) {
        strcpy(g, "0");
        ng = 1;
        x = 1;
    } else {
        long long v = m;
        char digits[24];
        /* m / 2^j equals m * 5^j / 10^j, so the digits are exact. For 1/16, v is 625 and x = 3 - 4
           = -1, meaning 0.625 times 10^-1. */
        for (int i = 0; i < j; i++)
            v *= 5;
        int nd = snprintf(digits, sizeof digits, "%lld", v);
        x = nd - j;
        for (int i = 0; i < 10; i++)
            g[i] = i < nd ? digits[i] : '0';
        g[10] = 0;
        ng = 10;
    }
    /* p is the power of ten of the last digit in g. With f & 2 the cut falls d places after the
       point: 1/16 has p = -11, so d = 2 keeps k = 1 digit. */
    p = x - ng;
    if (f & 2)
        k = p + d < 0 ? ng + (p + d) : ng;
    else
        k = (d >= 1 && d <= 9) ? d : ng;
    if (k < ng) {
        if (k >= 0) {
            /* The rounding digit must be read before the terminator overwrites it. */
            int up = g[k] >= '5';
            g[k] = 0;
            if (up) {
                int i = k - 1;
                while (i >= 0 && g[i] == '9')
                    g[i--] = '0';
                if (i >= 0)
                    g[i]++;
                else {
                    /* Reached when the kept digits were all nines or k is 0. 1/128 at two decimals
                       has k = 0 and a first digit of 7, so it becomes a single 1 with x raised
                       from -2 to -1, which prints as 0.01. */
                    memmove(g + 1, g, (size_t)k + 1);
                    g[0] = '1';
                    x++;
                }
            }
        } else
            g[0] = 0;
    }
    strcpy(s, g);
    int ns = (int)strlen(s);
    /* Zero is left with no digits here; the padding further down puts its 0 back. */
    while (ns > 0 && s[ns - 1] == '0')
        s[--ns] = 0;
    int dg = d ? d : 10, ix = x > 1 ? x : 1;
    /* Fixed layout applies only while its places fit in ten digits; beyond that the general rule
       decides. There 1/16, with x = -1, goes to exponent form as 6.25E-2. */
    if (f & 1) {
        expo = 1;
        mm = d;
    } else if ((f & 2) && ix + d <= 10) {
        expo = 0;
        mm = ix + d;
    } else if (x < 0 || x > dg) {
        expo = 1;
        mm = 1;
    } else {
        expo = 0;
        mm = x >= 1 ? x : 1;
    }
    int nc = 0;
    if (expo) {
        memcpy(chars, s, (size_t)ns);
        nc = ns;
        while (nc < mm)
            chars[nc++] = '0';
        if (nc == 0)
            chars[nc++] = '0';
        *o++ = chars[0];
        if (nc > 1) {
            *o++ = '.';
            memcpy(o, chars + 1, (size_t)nc - 1);
            o += nc - 1;
        }
        char e[16];
        int ne = snprintf(e, sizeof e, "E%d", x - 1);
        memcpy(o, e, (size_t)ne);
        o += ne;
        if (f & 1)
            for (; ne < 4; ne++)
                *o++ = ' ';
        *o = 0;
        return;
    }
    if (x <= 0) {
        /* Below one, zeros fill the units place and the gap after the point, but never more than
           mm. 1/16 at two decimals gets two zeros before its 6, giving 0.06. */
        int z = 1 - x < mm ? 1 - x : mm;
        for (int i = 0; i < z; i++)
            chars[nc++] = '0';
    }
    memcpy(chars + nc, s, (size_t)ns);
    nc += ns;
    while (nc < mm)
        chars[nc++] = '0';
    memcpy(o, chars, (size_t)(nc < ix ? nc : ix));
    o += nc < ix ? nc : ix;
    if (nc > ix) {
        *o++ = '.';
        memcpy(o, chars + ix, (size_t)(nc - ix));
        o += nc - ix;
    }
    *o = 0;
}

/* Uses at only when its top byte is non-zero, otherwise nine-digit general format: 1/16 is 6.25E-2
   under 0x2020A but 0.06 under 0x1020208. */
static void str_s(long long m, int j, char *buf)
{
    format_number(m, j, (at >> 24) ? at : 0x900, buf);
}

static void write(const char *t)
{
    fputs(t, stdout);
    col += (int)strlen(t);
}

/* Text longer than fw is written whole, not cut. */
static void pad(const char *t)
{
    for (int n = (int)strlen(t); n < fw; n++)
        write(" ");
    write(t);
}

static void start(void)
{
    col = 0;
    fw = at & 255;
}

static void num(long long m, int j)
{
    char buf[64];
    format_number(m, j, at, buf);
    pad(buf);
}

/* Negative values show as unsigned: -1 prints FFFFFFFF. */
static void hexnum(int n)
{
    char buf[16];
    snprintf(buf, sizeof buf, "%X", (unsigned)n);
    pad(buf);
}

/* Fills with spaces to the next multiple of the width, adding none when already on one, and
   restores the padding that semi switched off. */
static void comma(void)
{
    int w = at & 255;
    if (w && col % w)
        for (int n = w - col % w; n > 0; n--)
            write(" ");
    fw = w;
}

static void semi(void) { fw = 0; }

static void end(void) { putchar('\n'); }

int main(void)
{
    const int r = 150;
    char buf[64];
    for (int n = 1; n <= r; n++) {
        at = 0x90A;
        for (int i = 1; i <= 20; i++) {
            start(); num(i * 37 - 300, 0); comma(); num(i, 4); comma(); num(-i * i * i, 0); comma();
            num(i * 98765432LL, 0); end();
        }
        at = 0x2020A;
        for (int i = 1; i <= 20; i++) {
            start(); num(i, 4); comma(); num(-i, 3); comma(); num(i * i, 2); comma(); num(i * 1001, 0); comma();
            str_s(i, 4, buf); write("["); write(buf); write("]"); end();
        }
        at = 0x1030C;
        for (int i = 1; i <= 20; i++) {
            start(); num(i * 1234, 0); comma(); num(i, 4); comma(); num(-i, 1); comma(); num(0, 0); end();
        }
        at = 0x50A;
        for (int i = 1; i <= 20; i++) {
            start(); num(i * 4321, 0); comma(); num(i * i, 4); comma(); num(100000 + i, 0); comma(); num(-i, 5); end();
        }
        at = 0x2040F;
        for (int i = 1; i <= 20; i++) {
            start(); num(i, 4); comma(); num(i * i * i, 3); comma(); num(-i * 77777, 0); end();
        }
        at = 0xA;
        for (int i = 1; i <= 20; i++) {
            start(); num(i * 98765432LL, 0); comma(); num(i, 4); comma(); num(i * n, 0); end();
        }
        /* With a width of 5, the 7 characters of 6.25E-2 overrun their zone: col reaches 12 and
           comma moves it to 15. */
        at = 0x905;
        for (int i = 1; i <= 20; i++) {
            start(); num(i * 1111, 0); comma(); num(i, 4); comma(); num(i, 0); end();
        }
        at = 0x90A;
        for (int i = 1; i <= 20; i++) {
            start(); hexnum(i * 4099); semi(); write(" "); semi(); num(-i, 0); semi(); write("|"); semi();
            num(i, 4); semi(); write("|"); semi(); hexnum(-i); end();
        }
        at = 0x1020208;
        for (int i = 1; i <= 20; i++) {
            start(); write("["); semi(); str_s(i, 4, buf); write(buf); semi(); write("]"); semi(); num(i * 3, 2); end();
        }
    }
    at = 0x90A;
    start(); write("done "); semi(); num(r, 0); end();
    return 0;
}
