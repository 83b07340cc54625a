# The byte sieve: primes among 8191 flags, r times over


def main():
    s = 8190
    r = 150
    flags = [0] * (s + 1)
    for n in range(r):
        count = 0
        for i in range(s + 1):
            flags[i] = 1
        for i in range(s + 1):
            if flags[i]:
                p = i + i + 3
                count += 1
                for k in range(i + p, s + 1, p):
                    flags[k] = 0
    print("primes %d" % count)


main()
