// Block C writing in memory, for the golden lines of the C300 to C897 registers.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "apurix/apurix.h"
#include "efd_teste_util.h"

namespace efdteste {

struct EscritaC {
  apurix::TEfdApurix sped;
  std::vector<std::string> erros;
  apurix::TBloco_C& c;
  EscritaC(apurix::TDateTime ini, apurix::TEfdVersaoLeiauteApurix ver,
           apurix::TEfdIndPerfil perfil = apurix::pfPerfilC, const char* uf = "SP")
      : c(*sped.Bloco_C()) {
    sped.OnError([this](const apurix::String& m) { erros.push_back(m); });
    sped.DT_INI(ini);
    sped.DT_FIN(ini + 27);
    auto* r0 = sped.Bloco_0()->Registro0000New();
    r0->COD_VER = ver;
    r0->UF = uf;
    r0->IND_PERFIL = perfil;
    c.RegistroC001New()->IND_MOV = apurix::imComDados;
  }
  // C001 with everything added since the last call, then C990.
  std::vector<std::string> Escreve() {
    c.WriteRegistroC001();
    c.WriteRegistroC990();
    return {c.Conteudo.begin(), c.Conteudo.end()};
  }
};

// The lines of one register, in order.
inline std::vector<std::string> DoRegistro(const std::vector<std::string>& linhas, const std::string& reg) {
  std::vector<std::string> r;
  for (const auto& l : linhas)
    if (l.compare(0, reg.size() + 2, "|" + reg + "|") == 0) r.push_back(l);
  return r;
}

// A creation operation under a missing parent: it raises `msg` and appends nothing anywhere (the
// block writes what the same preparation alone writes).
struct CasoSemPai {
  std::function<void(apurix::TBloco_C&)> prepara, cria;
  const char* msg;
};
inline void ConfereSemPai(const std::vector<CasoSemPai>& casos) {
  for (const auto& c : casos) {
    EscritaC e(Data(2023, 1, 1), apurix::vlVersao116);
    c.prepara(e.c);
    try {
      c.cria(e.c);
      ADD_FAILURE() << c.msg;
    } catch (const apurix::EEfdSPEDException& erro) {
      EXPECT_STREQ(erro.what(), c.msg);
    }
    EscritaC sem(Data(2023, 1, 1), apurix::vlVersao116);
    c.prepara(sem.c);
    EXPECT_EQ(e.Escreve(), sem.Escreve()) << c.msg;
  }
}

}  // namespace efdteste
