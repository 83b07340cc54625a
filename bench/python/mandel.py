# ASCII Mandelbrot set in real arithmetic, drawn r times; the last drawing is printed


def main():
    r = 12
    m = 100
    chars = " .:-=+*%#"
    for n in range(1, r + 1):
        total = 0
        for y in range(41):
            ci = y / 16 - 1.25
            line = ""
            for x in range(78):
                cr = x / 32 - 2
                zr = 0.0
                zi = 0.0
                i = 0
                while True:
                    t = zr * zr - zi * zi + cr
                    zi = 2 * zr * zi + ci
                    zr = t
                    i += 1
                    if i == m or zr * zr + zi * zi > 4:
                        break
                total += i
                if i == m:
                    line += "@"
                else:
                    b = i // 4
                    if b > 8:
                        line += "#"
                    else:
                        line += chars[b]
            if n == r:
                print(line)
    print("iterations %d" % total)


main()
