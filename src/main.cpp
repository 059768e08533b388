#include <cstdio>

int main() {
  std::puts("Error: Cannot read json file!");
  return 1;
}
