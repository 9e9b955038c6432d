/* The matrix dialogue written the ordinary way, with stdio: the same lines as the program's
   plain mode (CR LF line ends), no key wait. */
#include <stdio.h>

static short a[4][4];

static const char* verdict(int p) {
  if (a[p][0] != a[0][p]) return "Ne simmetrichna!";
  if (a[3][p] != a[p][3]) return "Ne simmetrichna!!";
  if (a[2][1] != a[1][2]) return "Ne simmetrichna!!!";
  return "Simmetrichna!!!!";
}

int main(void) {
  int i, j, p, value;
  printf("Vvedite matricu 4x4 postrochno:\r\n");
  for (i = 0; i < 4; i++)
    for (j = 0; j < 4; j++) {
      if (scanf("%d", &value) != 1) return 106;
      a[i][j] = (short)value;
    }
  for (i = 0; i < 4; i++) {
    printf("\r\n");
    for (j = 0; j < 4; j++) printf("%d", a[i][j]);
  }
  printf("\r\n\r\n");
  for (p = 1; p <= 3; p++) printf("%s\r\n", verdict(p));
  return 0;
}
