# Formatted PRINT of numbers under several @% settings, r times over.
# BASIC's number formatting is emulated: a number is (m, j), the exact
# value m / 2**j, which the programs choose to have at most ten
# significant decimal digits, so its decimal digits are exact.
import sys

out = []
col = 0
fw = 0
at = 0


def format_number(m, j, word):
    d = (word >> 8) & 255
    f = (word >> 16) & 255
    sign = "-" if m < 0 else ""
    if m == 0:
        g = "0"
        x = 1
    else:
        digits = str(abs(m) * 5 ** j)
        x = len(digits) - j
        g = (digits + "0000000000")[:10]
    p = x - len(g)
    if f & 2:
        k = len(g) + (p + d) if p + d < 0 else len(g)
    else:
        k = d if 1 <= d <= 9 else len(g)
    if k < len(g):
        if k >= 0:
            kept = g[:k]
            if g[k] >= "5":
                up = str(int(kept or "0") + 1)
                if len(up) > len(kept):
                    x += 1
                kept = up
            g = kept
        else:
            g = ""
    s = g.rstrip("0")
    dg = d if d else 10
    if f & 1:
        expo, mm = True, d
    elif f & 2 and max(x, 1) + d <= 10:
        expo, mm = False, max(x, 1) + d
    elif x < 0 or x > dg:
        expo, mm = True, 1
    else:
        expo, mm = False, (x if x >= 1 else 1)
    if expo:
        chars = s + "0" * (mm - len(s)) if len(s) < mm else s
        if not chars:
            chars = "0"
        text = chars[0] + ("." + chars[1:] if len(chars) > 1 else "")
        e = "E" + str(x - 1)
        if f & 1:
            e = e.ljust(4)
        return sign + text + e
    i = max(x, 1)
    chars = ("0" * min(1 - x, mm) if x <= 0 else "") + s
    if len(chars) < mm:
        chars += "0" * (mm - len(chars))
    return sign + chars[:i] + ("." + chars[i:] if len(chars) > i else "")


def str_s(m, j):
    return format_number(m, j, at if at >> 24 else 0x900)


def write(text):
    global col
    out.append(text)
    col += len(text)


def start():
    global col, fw
    col = 0
    fw = at & 255


def num(m, j=0):
    text = format_number(m, j, at)
    if len(text) < fw:
        write(" " * (fw - len(text)))
    write(text)


def hexnum(n):
    text = "%X" % (n & 0xFFFFFFFF)
    if len(text) < fw:
        write(" " * (fw - len(text)))
    write(text)


def comma():
    global fw
    w = at & 255
    if w and col % w:
        write(" " * (w - col % w))
    fw = w


def semi():
    global fw
    fw = 0


def end():
    out.append("\n")


def main():
    global at
    r = 150
    for n in range(1, r + 1):
        at = 0x90A
        for i in range(1, 21):
            start(); num(i * 37 - 300); comma(); num(i, 4); comma(); num(-i * i * i); comma(); num(i * 98765432); end()
        at = 0x2020A
        for i in range(1, 21):
            start(); num(i, 4); comma(); num(-i, 3); comma(); num(i * i, 2); comma(); num(i * 1001); comma()
            write("[" + str_s(i, 4) + "]"); end()
        at = 0x1030C
        for i in range(1, 21):
            start(); num(i * 1234); comma(); num(i, 4); comma(); num(-i, 1); comma(); num(0); end()
        at = 0x50A
        for i in range(1, 21):
            start(); num(i * 4321); comma(); num(i * i, 4); comma(); num(100000 + i); comma(); num(-i, 5); end()
        at = 0x2040F
        for i in range(1, 21):
            start(); num(i, 4); comma(); num(i * i * i, 3); comma(); num(-i * 77777); end()
        at = 0xA
        for i in range(1, 21):
            start(); num(i * 98765432); comma(); num(i, 4); comma(); num(i * n); end()
        at = 0x905
        for i in range(1, 21):
            start(); num(i * 1111); comma(); num(i, 4); comma(); num(i); end()
        at = 0x90A
        for i in range(1, 21):
            start(); hexnum(i * 4099); semi(); write(" "); semi(); num(-i); semi(); write("|"); semi()
            num(i, 4); semi(); write("|"); semi(); hexnum(-i); end()
        at = 0x1020208
        for i in range(1, 21):
            start(); write("["); semi(); write(str_s(i, 4)); semi(); write("]"); semi(); num(i * 3, 2); end()
        if len(out) > 4096:
            sys.stdout.write("".join(out))
            out.clear()
    at = 0x90A
    start(); write("done "); semi(); num(r); end()
    sys.stdout.write("".join(out))


main()
