// The Apurix program: one EFD ICMS/IPI file per start, for the company and month of the command line.
#include <iostream>
#include <string>
#include <vector>

#include "linha_comando.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return apurix::ExecutaLinhaDeComando(args, std::cout, std::cerr);
}
