/* An empty C program: what the loader and the C start-up cost alone. */
int main(void) {
  return 0;
}
