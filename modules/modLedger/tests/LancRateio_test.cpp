// The apportionment dialog of a document by class and cost centre, opened by name by
// Contabil::SetRateioClasse of modCommon: shown for the user, or confirming its proposal by itself;
// the proposal copied, reopened or taken from the class's rule; the checks of its confirmation.
#include <gtest/gtest.h>

#include "Contabil.h"
#include "Contabilidade.h"
#include "vcl/db.h"
#include "vcl/memds.h"

using namespace vcl;

namespace {

class LancRateioTest : public ContabilidadeTest {
protected:
  const TDateTime dia = EncodeDate(2024, 6, 14);

  std::string Rateio(const char* numero) {
    return Linhas(std::string("SELECT CONTA, CENTROCUSTO, PERC_RAT, VALOR_RAT, TIPO, DATA FROM CENTRO_RATEIO_001 "
                              "WHERE NUMERO = '") + numero + "' ORDER BY CONTA, CENTROCUSTO");
  }
  // Class and cost-centre rows of the dialog: "class|percent|value" and "class|centre|percent|value".
  static std::string Proposta(TForm& f) {
    auto* classes = Comp<TClientDataSet>(&f, "TbItens");
    auto* centros = Comp<TClientDataSet>(&f, "TbCCusto");
    std::string r;
    for (classes->First(); !classes->Eof(); classes->Next()) {
      r += classes->FieldByName("Classe")->AsString() + "|" + Numero(classes->FieldByName("Perc")->AsFloat()) + "|" +
           Numero(classes->FieldByName("Valor")->AsFloat()) + "\n";
      for (centros->First(); !centros->Eof(); centros->Next())
        r += " " + centros->FieldByName("CentroCusto")->AsString() + "|" +
             Numero(centros->FieldByName("Per_Rat")->AsFloat()) + "|" +
             Numero(centros->FieldByName("Valor_Rat")->AsFloat()) + "\n";
    }
    classes->First();
    return r;
  }
  void Regra(const char* classe, const char* centro, double perc) {
    Sql(std::string("INSERT INTO CONT_RATEIO_001 (CODIGO, TIPO, TIPO_VAL, CONTA, PERC_CONTA, CCUSTO, PERC_CCUSTO) "
                    "VALUES ('") + classe + "', 'C', 'VF', '" + classe + "', 100, '" + centro + "', " + Numero(perc) + ")");
  }
  static void Clica(TForm& f, const char* botao) { UserClick(Comp<TControl>(&f, botao)); }
};

// The main path: the class proposed whole; the user splits it over two centres in the lower grid
// (refused before); the document's rows replace what it had, dated and logged.
TEST_P(LancRateioTest, DocumentoDivididoEmDoisCentros) {
  Sql("INSERT INTO CENTRO_RATEIO_001 (CONTA, CENTROCUSTO, NUMERO, TIPO, DATA, PERC_RAT, VALOR_RAT) VALUES "
      "('200', '0003', 'P1', 'XX', '2024-06-01', 100, 5)");  // another kind of document: kept
  driver->AnswerModal([&](TCustomForm& m) {
    auto& f = dynamic_cast<TForm&>(m);
    EXPECT_EQ(f.Caption(), "Lançamentos de Rateio");
    EXPECT_EQ(Proposta(f), "200|100|1000\n");
    EXPECT_EQ(Comp<TEdit>(&f, "EdtTotal")->Text(), "1.000,00");
    const size_t n = driver->Shown.size();
    Clica(f, "btnConfirmar");
    EXPECT_EQ(Mostrados(n), "Diferença no percentual de Rateio de Centro de Custo na Classe 200 de 100,00%\n");
    auto* g2 = Comp<TVXDBGrid>(&f, "DBGrid2");
    NovaLinha(&f, g2);
    const size_t n2 = driver->Shown.size();
    Celula(&f, g2, "CentroCusto", "0009");  // a title centre
    EXPECT_EQ(Mostrados(n2), "Centro de Custo Inválido.\n");
    Celula(&f, g2, "CentroCusto", "0001");
    Celula(&f, g2, "Per_Rat", "60");
    NovaLinha(&f, g2);
    Celula(&f, g2, "CentroCusto", "0002");
    Celula(&f, g2, "Valor_Rat", "400");
    EXPECT_EQ(Proposta(f), "200|100|1000\n 0001|60|600\n 0002|40|400\n");
    Clica(f, "btnConfirmar");
  });
  EXPECT_TRUE(Contabil::SetRateioClasse("P1", "200", "CP", Currency(1000), "0", true, dia, true));
  EXPECT_EQ(Rateio("P1"), "200|0001|60|600|CP|14/06/2024\n200|0002|40|400|CP|14/06/2024\n200|0003|100|5|XX|01/06/2024\n");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM LOG WHERE TELA = 'FUNCAO CONTABIL'"), "1\n");
}

// Without being shown: the class's rule is written at once; a rule that does not cover the value
// shows the dialog (without a message); two requests of one action both work.
TEST_P(LancRateioTest, ConfirmacaoAutomaticaPelaRegraDaClasse) {
  Regra("100", "0001", 60);
  Regra("100", "0002", 40);
  Regra("210", "0001", 60);
  Regra("210", "0002", 39.5);
  EXPECT_TRUE(Contabil::SetRateioClasse("R1", "100", "CR", Currency(1000), "0", true, dia, false));
  EXPECT_TRUE(Contabil::SetRateioClasse("R2", "100", "CR", Currency(500), "0", true, dia, false));
  EXPECT_TRUE(driver->Shown.empty());
  EXPECT_EQ(Rateio("R1"), "100|0001|60|600|CR|14/06/2024\n100|0002|40|400|CR|14/06/2024\n");
  EXPECT_EQ(Rateio("R2"), "100|0001|60|300|CR|14/06/2024\n100|0002|40|200|CR|14/06/2024\n");

  driver->AnswerModal([&](TCustomForm& m) {
    auto& f = dynamic_cast<TForm&>(m);
    EXPECT_EQ(Proposta(f), "210|100|1000\n 0001|60|600\n 0002|39.5|395\n");
    Clica(f, "btnCancelar");
  });
  EXPECT_FALSE(Contabil::SetRateioClasse("P3", "210", "CP", Currency(1000), "0", true, dia, false));
  ASSERT_EQ(driver->Shown.size(), 1u);  // the dialog, and no message
  EXPECT_EQ(driver->Shown[0].Kind, TScriptedUIDriver::dkModalForm);
  EXPECT_EQ(Rateio("P3"), "");
}

// The proposal: copied from an earlier document rescaled to this value, or this document's own rows as
// stored (then refused while they do not add up), or a return's negative value on its class.
TEST_P(LancRateioTest, PropostaCopiadaReabertaOuDevolucao) {
  for (const char* s : {"('200', '0001', 'P1', 'CP', 60, 300)", "('200', '0002', 'P1', 'CP', 40, 200)"})
    Sql(std::string("INSERT INTO CENTRO_RATEIO_001 (CONTA, CENTROCUSTO, NUMERO, TIPO, PERC_RAT, VALOR_RAT) VALUES ") + s);
  driver->AnswerModal([&](TCustomForm& m) {
    auto& f = dynamic_cast<TForm&>(m);
    EXPECT_EQ(Proposta(f), "200|100|250\n 0001|60|150\n 0002|40|100\n");
    Clica(f, "btnConfirmar");
  });
  EXPECT_TRUE(Contabil::SetRateioClasse("P2", "200", "CP", Currency(250), "P1", true, dia, true));
  EXPECT_EQ(Rateio("P2"), "200|0001|60|150|CP|14/06/2024\n200|0002|40|100|CP|14/06/2024\n");

  driver->AnswerModal([&](TCustomForm& m) {
    auto& f = dynamic_cast<TForm&>(m);
    EXPECT_EQ(Proposta(f), "200|100|500\n 0001|60|300\n 0002|40|200\n");
    const size_t n = driver->Shown.size();
    Clica(f, "btnConfirmar");
    EXPECT_EQ(Mostrados(n), "Diferença no Valor de Rateio de Classe -100,00\n");
    EXPECT_FALSE(Comp<TControl>(&f, "btnCancelar")->Enabled());
    f.Close();  // the window's close box
  });
  EXPECT_FALSE(Contabil::SetRateioClasse("P1", "200", "CP", Currency(600), "0", false, dia, true));
  EXPECT_EQ(Linhas("SELECT SUM(VALOR_RAT) FROM CENTRO_RATEIO_001 WHERE NUMERO = 'P1'"), "500\n");

  driver->AnswerModal([&](TCustomForm& m) {
    auto& f = dynamic_cast<TForm&>(m);
    EXPECT_EQ(Proposta(f), "100|100|-150\n");
    auto* g2 = Comp<TVXDBGrid>(&f, "DBGrid2");
    NovaLinha(&f, g2);
    Celula(&f, g2, "CentroCusto", "0003");
    Celula(&f, g2, "Per_Rat", "100");
    Clica(f, "btnConfirmar");
  });
  EXPECT_TRUE(Contabil::SetRateioClasse("D1", "100", "DV", Currency(150), "0", true, dia, true));
  EXPECT_EQ(Rateio("D1"), "100|0003|100|-150|DV|14/06/2024\n");
}

// A class code changed in the upper grid takes its centres along; a code that is no class is refused.
TEST_P(LancRateioTest, ClasseTrocadaLevaSeusCentros) {
  Regra("200", "0001", 100);
  driver->AnswerModal([&](TCustomForm& m) {
    auto& f = dynamic_cast<TForm&>(m);
    auto* g1 = Comp<TVXDBGrid>(&f, "DBGrid1");
    const size_t n = driver->Shown.size();
    Celula(&f, g1, "Classe", "777");
    EXPECT_EQ(Mostrados(n), "Classe não encontrada.\n");
    Celula(&f, g1, "Classe", "210");
    EXPECT_EQ(Proposta(f), "210|100|80\n 0001|100|80\n");
    Clica(f, "btnConfirmar");
  });
  EXPECT_TRUE(Contabil::SetRateioClasse("P9", "200", "CP", Currency(80), "0", true, dia, true));
  EXPECT_EQ(Rateio("P9"), "210|0001|100|80|CP|14/06/2024\n");
}

VX_DB_SERVERS(LancRateioTest);

}  // namespace
