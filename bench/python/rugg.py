# The classic eight-part BASIC benchmark mix, each part N passes
import math


def sub():
    return


def main():
    n = 150000
    print("part 1")
    for k in range(1, n + 1):
        pass
    k += 1
    print("K=%d" % k)
    print("part 2")
    k = 0
    while True:
        k += 1
        if k >= n:
            break
    print("K=%d" % k)
    print("part 3")
    k = 0
    while True:
        k += 1
        a = k / k * k + k - k
        if k >= n:
            break
    print("K=%d" % k)
    print("part 4")
    k = 0
    while True:
        k += 1
        a = k / 2 * 3 + 4 - 5
        if k >= n:
            break
    print("K=%d" % k)
    print("part 5")
    k = 0
    while True:
        k += 1
        a = k / 2 * 3 + 4 - 5
        sub()
        if k >= n:
            break
    print("K=%d" % k)
    print("part 6")
    k = 0
    m = [0.0] * 6
    while True:
        k += 1
        a = k / 2 * 3 + 4 - 5
        sub()
        for l in range(1, 6):
            pass
        if k >= n:
            break
    print("K=%d" % k)
    print("part 7")
    k = 0
    while True:
        k += 1
        a = k / 2 * 3 + 4 - 5
        sub()
        for l in range(1, 6):
            m[l] = a
        if k >= n:
            break
    print("K=%d" % k)
    print("part 8")
    k = 0
    while True:
        k += 1
        a = k ** 2
        b = math.log(k)
        c = math.sin(k)
        if k >= n:
            break
    print("K=%d" % k)


main()
