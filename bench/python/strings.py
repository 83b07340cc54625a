# String building and slicing, with integer checksums


def main():
    a = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG "
    r = 4000
    c = 0
    for n in range(1, r + 1):
        s = ""
        for i in range(5):
            s = s + a
        t = ""
        for i in range(len(s), 0, -1):
            t = t + s[i - 1:i]
        w = 0
        p = 1
        while True:
            q = s.find(" ", p - 1) + 1
            if q:
                w += 1
                p = q + 1
            if q == 0:
                break
        for i in range(1, 201, 7):
            c = c + (s.find(s[i - 1:i + 2]) + 1) + ord(s[-i:][0]) + (t.find(s[i - 1:][:2]) + 1)
            if s[i - 1:i + 3] < "M":
                c += 1
        u = ""
        for i in range(1, 61):
            u = (u + str(i * n) + ",")[-40:]
        c = (c + w + ord(t[0]) + len(t) + len(u) + ord(u[6]) + (u.find(",", 2) + 1)) % 1000000
    print("checksum %d" % c)
    print("last " + u)


main()
