// The program that builds the test programs' shared precompiled header;
// it is never run.
int main() {
  return 0;
}
