// Substitute materials: the row rules, loading and saving the substitutes of a key.
#include <gtest/gtest.h>

#include "Regras/ContraTipo.h"
#include "Suprimentos.h"

using namespace Suprimentos;

namespace {

Substituto Linha(const char* codigo, const char* ativo, const char* imediato) {
  Substituto s;
  s.Codigo = codigo;
  s.Ativo = ativo;
  s.Imediato = imediato;
  return s;
}

TEST(ContraTipo, OneActiveAndOnlyItImmediate) {
  struct Caso {
    std::vector<Substituto> linhas;
    size_t postada;
    const char *msg, *ativo, *imediato;
    bool parou;
  } casos[] = {
      {{Linha("A", "N", "S")}, 0, "", "N", "N", true},  // immediate on an inactive row: undone silently
      {{Linha("A", "S", "N"), Linha("B", "S", "S")}, 1, "Apenas um contratipo pode estar ativo por material.", "N", "N", true},
      {{Linha("A", "N", "S"), Linha("B", "S", "S")}, 1, "Apenas um uso imediato pode estar ativo por material.", "N", "N",
       true},
      {{Linha("A", "N", "N"), Linha("B", "S", "S")}, 1, "", "S", "S", false},
  };
  for (auto& c : casos) {
    bool parou = false;
    EXPECT_EQ(RegrasSubstituto(c.linhas, c.postada, parou), c.msg);
    EXPECT_EQ(c.linhas[c.postada].Ativo, c.ativo);
    EXPECT_EQ(c.linhas[c.postada].Imediato, c.imediato);
    EXPECT_EQ(parou, c.parou);
  }
}

class ContraTipoTest : public SuprimentosTest {};

TEST_P(ContraTipoTest, SaveRewritesTheKeyAndLoadsItBack) {
  Sql("INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, CODCLI) VALUES ('FIO02', 'FIO POLIESTER', '00001')");
  Sql("INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE) VALUES ('FIO02', 'AZ', '1', '01', 4)");
  Sql("INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE) VALUES ('FIO02', 'VM', '1', '01', 6)");
  Sql("INSERT INTO CONTRATIPO_001 (MATERIAL, CODIGO, CONCENT, CONC_MAT) VALUES ('FIO01', 'VELHO', 50, 80)");
  EXPECT_EQ(ConcentracaoChave("FIO01"), 80);
  EXPECT_EQ(ConcentracaoChave("TEC01"), 0);

  Substituto ativo = Linha("FIO02", "S", "S");
  ativo.Conc = 90;
  ativo.Compensar = "TEC01";
  GravaSubstitutos("FIO01", 'M', 95, {Linha("TEC01", "N", "N"), ativo});
  EXPECT_EQ(Linhas("SELECT MATERIAL, CODIGO, CONC_MAT, CONCENT, ATIVO, IMEDIATO, TIPO, COMPENSAR FROM CONTRATIPO_001 "
                   "ORDER BY CODIGO"),
            "FIO01|FIO02|95|90|S|S|M|TEC01\nFIO01|TEC01|95|0|N|N|M|\n");
  EXPECT_EQ(Linhas("SELECT OPERACAO, DESCRICAO FROM LOG WHERE TELA = 'CADASTRO DE CONTRATIPO'"),
            "Alteração|ALTERACAO DE CONTRATIPO MATERIAL: FIO01 CONTRATIPO ATIVO: FIO02\n");

  auto lidos = BuscaSubstitutos("FIO01", 'M');
  ASSERT_EQ(lidos.size(), 2u);
  const Substituto& f = lidos[0].Codigo == "FIO02" ? lidos[0] : lidos[1];
  EXPECT_EQ(f.Descricao, "FIO POLIESTER");
  EXPECT_EQ(f.Estoque, 10);
  EXPECT_EQ(f.Fornecedor.empty(), false);
  EXPECT_EQ(f.Compensar, "TEC01");

  // An empty list deletes every substitute; a new key is logged as an inclusion.
  GravaSubstitutos("FIO01", 'M', 0, {});
  GravaSubstitutos("CAM01", 'P', 0, {Linha("CAL01", "N", "N")});
  EXPECT_EQ(Linhas("SELECT MATERIAL, TIPO FROM CONTRATIPO_001"), "CAM01|P\n");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE CHAVE = 'CAM01'"), "INCLUSAO DE CONTRATIPO MATERIAL: CAM01 CONTRATIPO ATIVO: ");
}

VX_DB_SERVERS(ContraTipoTest);

}  // namespace
