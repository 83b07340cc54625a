/* A megabyte written a byte at a time, then read back a byte at a time */
#include <stdio.h>

int main(void) {
  const long n = 1048576;
  FILE* f = fopen("files.tmp", "wb");
  if (!f) return 1;
  for (long i = 0; i < n; ++i) fputc((int)(i & 255), f);
  fclose(f);
  f = fopen("files.tmp", "rb");
  if (!f) return 1;
  long s = 0;
  for (long i = 0; i < n; ++i) s = (s * 31 + fgetc(f)) & 0xFFFFFF;
  fseek(f, 0, SEEK_END);
  printf("bytes %ld\n", ftell(f));
  printf("checksum %ld\n", s);
  fclose(f);
  remove("files.tmp");
  return 0;
}
