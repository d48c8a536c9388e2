#include <cstdio>

int main() {
  std::puts("Apurix");
  return 0;
}
