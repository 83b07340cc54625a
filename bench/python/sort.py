# Quicksort of an integer array filled by a linear congruential generator, m times


def qs(a, lo, hi):
    i = lo
    j = hi
    p = a[(lo + hi) // 2]
    while True:
        while a[i] < p:
            i += 1
        while a[j] > p:
            j -= 1
        if i <= j:
            a[i], a[j] = a[j], a[i]
            i += 1
            j -= 1
        if i > j:
            break
    if lo < j:
        qs(a, lo, j)
    if i < hi:
        qs(a, i, hi)


def main():
    n = 2000
    m = 120
    a = [0] * (n + 1)
    x = 1
    s = 0
    for t in range(m):
        for i in range(1, n + 1):
            x = (x * 1309 + 13849) & 65535
            a[i] = x
        qs(a, 1, n)
        for i in range(2, n + 1):
            if a[i - 1] > a[i]:
                print("not sorted at %d" % i)
                return
        for i in range(1, n + 1, 7):
            s = (s * 31 + a[i]) & 0xFFFFF
    print("checksum %d" % s)
    print("first %d middle %d last %d" % (a[1], a[n // 2], a[n]))


main()
