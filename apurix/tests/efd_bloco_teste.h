// Fixture shared by the tests of blocks D, E, G, H, K and 1: a writer component whose blocks
// are written into memory, with the layout version, state, profile and period of the file.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "apurix/apurix.h"
#include "efd_teste_util.h"

namespace efdteste {

struct Componente {
  apurix::TEfdApurix sped;
  std::vector<std::string> erros;
  Componente(apurix::TDateTime ini, apurix::TDateTime fim, apurix::TEfdVersaoLeiauteApurix ver,
             const char* uf = "SP", apurix::TEfdIndPerfil perfil = apurix::pfPerfilB) {
    sped.OnError([this](const apurix::String& m) { erros.push_back(m); });
    sped.DT_INI(ini);
    sped.DT_FIN(fim);
    sped.Bloco_0()->DT_INI = ini;
    sped.Bloco_0()->DT_FIN = fim;
    auto* r0 = sped.Bloco_0()->Registro0000New();
    r0->COD_VER = ver;
    r0->UF = uf;
    r0->IND_PERFIL = perfil;
  }
};

// Opening and closing writers of one block; the lines it buffered.
template <class B>
std::vector<std::string> Escreve(B& b, void (B::*abre)(), void (B::*fecha)()) {
  (b.*abre)();
  (b.*fecha)();
  return std::vector<std::string>(b.Conteudo.begin(), b.Conteudo.end());
}

// The message of the exception a call raises ("" when none); the type is checked by the caller.
template <class E>
std::string Mensagem(const std::function<void()>& f) {
  try {
    f();
  } catch (const E& e) {
    return e.what();
  }
  return "";
}

}  // namespace efdteste
