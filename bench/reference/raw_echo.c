/* The floor for key echo: the terminal in raw mode, each byte read written straight back. Ends at
   Ctrl-D or at the end of input. */
#include <termios.h>
#include <unistd.h>

enum { end_key = 4 };

int main(void) {
  struct termios saved, raw;
  unsigned char key;
  int have_terminal = tcgetattr(0, &saved) == 0;
  if (have_terminal) {
    raw = saved;
    cfmakeraw(&raw);
    tcsetattr(0, TCSADRAIN, &raw);
  }
  while (read(0, &key, 1) == 1 && key != end_key)
    if (write(1, &key, 1) != 1) break;
  if (have_terminal) tcsetattr(0, TCSADRAIN, &saved);
  return 0;
}
