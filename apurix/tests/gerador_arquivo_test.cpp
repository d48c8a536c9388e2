#include <gtest/gtest.h>

#include "apurix/efd_estrutura.h"
#include "gerador_base.h"

using namespace apurix;

class GeradorArquivo : public GeradorDbTeste {};

TEST_P(GeradorArquivo, MesVazioGeraEsqueletoValido) {
  auto f = Form();
  auto linhas = Gera(*f, 2023, 1);
  for (auto& l : linhas) std::cerr << l << "\n";
  EXPECT_TRUE(f->ArquivoGerado());
  EXPECT_EQ(EfdVerificaArquivo(Arquivo()), std::vector<std::string>{});
  std::cerr << LogErros(*f);
}

VX_DB_SERVERS(GeradorArquivo);
