#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  std::printf("Quelvo ERP %s\n", VX_VERSION);
  return 0;
}
