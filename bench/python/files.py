# A megabyte written a byte at a time, then read back a byte at a time
import os


def main():
    n = 1048576
    with open("files.tmp", "wb") as f:
        for i in range(n):
            f.write(bytes((i & 255,)))
    s = 0
    with open("files.tmp", "rb") as f:
        for i in range(n):
            s = (s * 31 + f.read(1)[0]) & 0xFFFFFF
        size = f.seek(0, 2)
    print("bytes %d" % size)
    print("checksum %d" % s)
    os.remove("files.tmp")


main()
