/* The matrix dialogue as a user would write it for the console with curses: clear, prompt, line
   reads with echo, the matrix and the verdicts, one key. */
#include <curses.h>
#include <stdlib.h>

static short a[4][4];

static const char* verdict(int p) {
  if (a[p][0] != a[0][p]) return "Ne simmetrichna!";
  if (a[3][p] != a[p][3]) return "Ne simmetrichna!!";
  if (a[2][1] != a[1][2]) return "Ne simmetrichna!!!";
  return "Simmetrichna!!!!";
}

/* Reads typed lines until all sixteen numbers are in. */
static void read_matrix(void) {
  char line[128];
  int count = 0;
  while (count < 16) {
    char* next = line;
    char* end;
    if (getnstr(line, (int)sizeof line - 1) == ERR) {
      endwin();
      exit(1);
    }
    for (;;) {
      long value = strtol(next, &end, 10);
      if (end == next || count == 16) break;
      a[count / 4][count % 4] = (short)value;
      count++;
      next = end;
    }
  }
}

int main(void) {
  int i, j, p;
  initscr();
  cbreak();
  echo();
  clear();
  addstr("Vvedite matricu 4x4 postrochno:\n");
  refresh();
  read_matrix();
  for (i = 0; i < 4; i++) {
    addch('\n');
    for (j = 0; j < 4; j++) printw("%d", a[i][j]);
  }
  addstr("\n\n");
  for (p = 1; p <= 3; p++) printw("%s\n", verdict(p));
  refresh();
  noecho();
  getch();
  endwin();
  return 0;
}
