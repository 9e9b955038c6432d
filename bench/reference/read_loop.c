/* The floor for reading standard input through a 128-byte buffer: read(2) until the end. */
#include <unistd.h>

enum { block_size = 128 };

int main(void) {
  unsigned char block[block_size];
  while (read(0, block, block_size) > 0) {
  }
  return 0;
}
