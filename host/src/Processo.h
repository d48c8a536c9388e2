// Runs a program of the installation without a shell: an argument vector, no input, its outputs
// captured, bounded in time and stoppable by the caller.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quelvo {

struct TResultadoProcesso {
  bool Iniciou = false;    // the program could be started
  bool Excedeu = false;    // killed at the time limit
  bool Cancelado = false;  // killed because the caller asked
  int Codigo = -1;         // exit status when it ended by itself
  int Sinal = 0;           // the signal that ended it, if any
  std::string Saida, Erros;
};

// Starts `programa` (an absolute path) with `argumentos`, the environment of this process plus
// `ambiente` (name, value; replacing a name already set), in its own process group. Waits until it
// ends, at most `limiteMs` (then the group is killed); `cancelar`, asked every few milliseconds,
// stops it too. Each output keeps its first `maxSaida` bytes.
TResultadoProcesso ExecutaProcesso(const std::string& programa, const std::vector<std::string>& argumentos,
                                   const std::vector<std::pair<std::string, std::string>>& ambiente, int64_t limiteMs,
                                   const std::function<bool()>& cancelar = {}, size_t maxSaida = 1 << 20);

}  // namespace quelvo
