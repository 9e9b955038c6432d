// An empty C++ program, linked as the program is linked: what the loader and the language's
// start-up cost before the program's own code runs.
int main() {
  return 0;
}
