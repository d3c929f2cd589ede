/* The floor of a program's start: a process that writes the bytes of a
   file (the first frame the bank program sent) to its terminal at once,
   then waits for a key. */
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
  static char frame[1 << 17];
  if (argc < 2) return 2;
  int fd = open(argv[1], O_RDONLY);
  if (fd < 0) return 1;
  ssize_t n = read(fd, frame, sizeof frame);
  if (n > 0 && write(1, frame, (size_t)n) != n) return 1;
  char key;
  return read(0, &key, 1) < 0;
}
