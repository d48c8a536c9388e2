// The price-table report: every row of every table without filters, the customer terms of the first
// customer of a table on its first row only, material rows without product columns, the list filters
// bound, the sort by the boxes, and the printed page.
#include <gtest/gtest.h>

#include "Precos.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/report.h"

using namespace vcl;

namespace {

class RelTabPreTest : public PrecosTeste {
 protected:
  void SetUp() override {
    PrecosTeste::SetUp();
    if (IsSkipped()) return;
    Sql("INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, UNIDADE, ATIVO, GRUPO) VALUES ('FIO99', 'FIO 30/1', 'KG', 'N', 'G1')");
    Sql("UPDATE ENTIDADE_001 SET FRETE = 2.5, CIF = 1 WHERE CODCLI = '00001'");
    Sql("UPDATE ENTIDADE_001 SET CONDICAO = 'A VISTA', FRETE = 9 WHERE CODCLI = '00002'");
    Sql("UPDATE REGIAO_001 SET OBS = 'PRECOS DE VAREJO' WHERE REGIAO = '001'");
    Sql("INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO, PRECO_00, DESC_PRODUTO) "
        "VALUES ('003', '0', '00', '0', 'FIO99', '00', 'M', 15, 'FIO 30/1')");
    Sql("INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO, PRECO_00, DESC_PRODUTO) "
        "VALUES ('003', '0', '00', '0', 'CAM01', '01', 'P', 21, 'CAMISETA BASICA')");
  }
  TClientDataSet& Lista() { return *C<TClientDataSet>("QryRelatorio"); }
  // The list as "table/code/band" in its order, then the fields asked of each row after ":".
  std::string Linhas(std::initializer_list<const char*> campos = {}) {
    std::string r;
    for (Lista().First(); !Lista().Eof(); Lista().Next()) {
      r += (r.empty() ? "" : " ") + std::string(Lista().FieldByName("Regiao")->AsString()) + "/" +
           std::string(Lista().FieldByName("Codigo")->AsString());
      for (const char* c : campos) r += ":" + std::string(Lista().FieldByName(c)->AsString());
    }
    return r;
  }
  void Consulta() { Clica("ComfirmaRepresen"); }
};

TEST_P(RelTabPreTest, ListaFiltraEOrdena) {
  ASSERT_NE(Tela("TfmRelTabPre"), nullptr);
  Consulta();
  // Table then code; the terms of the first customer of table 001 on its first row only; none for 003.
  EXPECT_EQ(Linhas({"Frete", "Condicao", "CIF", "Aliq_UF_Cli", "Imprimir", "Codigo_Faixa"}),
            "001/BER01:2,5:30 60 90 :1:18:S:BER01-00 001/CAL01:::::S:CAL01-00 001/CAM01:::::S:CAM01-00 "
            "003/CAM01:::::S:CAM01-01 003/FIO99:::::S:-00");
  ASSERT_TRUE(Lista().Locate("Codigo", Variant("FIO99")));
  EXPECT_EQ(Lista().FieldByName("Unidade")->AsString(), "");
  EXPECT_EQ(Lista().FieldByName("Descricao")->AsString(), "FIO 30/1");
  ASSERT_TRUE(Lista().Locate("Regiao;Codigo", std::vector<Variant>{Variant("001"), Variant("CAM01")}));
  EXPECT_EQ(Lista().FieldByName("Grupo")->AsString(), "G1");
  EXPECT_EQ(Lista().FieldByName("Obs_Regiao")->AsString(), "PRECOS DE VAREJO");
  EXPECT_EQ(Lista().FieldByName("Opcoes")->AsString(), "NNNNSN");

  // No box: by the table's description alone ("ATACADO" before "TABELA PADRAO").
  for (const char* c : {"CbOrdCod", "CbOrdRegiao"}) C<TCheckBox>(c)->SetChecked(false);
  Consulta();
  EXPECT_EQ(Linhas().substr(0, 4), "003/");

  struct Caso {
    const char* nome;
    std::function<void()> filtro;
    std::string esperado;
  } casos[] = {
      {"ativos", [&] { C<TRadioGroup>("RgFiltrar")->SetItemIndex(1); }, "001/BER01 001/CAL01 001/CAM01 003/CAM01"},
      {"inativos", [&] { C<TRadioGroup>("RgFiltrar")->SetItemIndex(2); }, "003/FIO99"},
      {"grupo de produto duas vezes", [&] { C<TEdit>("edtGrupoProduto")->SetText("'G1','G1'"); },
       "001/CAM01 003/CAM01"},
      {"grupo de material", [&] { C<TEdit>("edtGrupoMaterial")->SetText("'G1'"); }, "003/FIO99"},
      {"tabela com aspas", [&] { C<TEdit>("edtTabPre_CodReg")->SetText("'003','X''Y'"); },
       "003/CAM01 003/FIO99"},
      {"produto", [&] { C<TEdit>("EdtCodPro")->SetText("CAL01"); }, "001/CAL01"},
  };
  C<TCheckBox>("CbOrdRegiao")->SetChecked(true);
  C<TCheckBox>("CbOrdCod")->SetChecked(true);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    C<TRadioGroup>("RgFiltrar")->SetItemIndex(0);
    for (const char* e : {"edtGrupoProduto", "edtGrupoMaterial", "edtTabPre_CodReg", "EdtCodPro"}) C<TEdit>(e)->SetText("");
    c.filtro();
    Consulta();
    EXPECT_EQ(Linhas(), c.esperado);
  }
}

// The print: a page with the table, its rows and the screen's note.
TEST_P(RelTabPreTest, Imprime) {
  UsaRelatorios();
  Parametro("SIS", 20, "S");  // graphic reports
  ASSERT_NE(Tela("TfmRelTabPre"), nullptr);
  C<TMemo>("MMObs")->SetText("VALIDO ATE JULHO");
  Consulta();
  const size_t n = driver->Shown.size();
  driver->AnswerModal([](TCustomForm& m) {  // the print mode: graphic, standard layout
    dynamic_cast<TComboBox*>(m.FindComponent("cbTipo"))->SelectByUser(1);
    dynamic_cast<TComboBox*>(m.FindComponent("cbLayout"))->SelectByUser(0);
    UserClick(dynamic_cast<TControl*>(m.FindComponent("btOk")));
  });
  Clica("ImprimiRepresen");
  ASSERT_EQ(driver->Shown.size(), n + 1) << Mostrado();  // the print-mode box only
  auto* rep = C<TprReport>("prReport");
  ASSERT_GT(rep->GetEndPagesCount(), 0);
  std::string texto;
  for (auto& o : rep->GetEndPage(0).Objects) texto += o.GetText() + "\n";
  for (const char* esperado : {"TABELA DE PREÇO", "Tabela 001 - TABELA PADRAO", "CAMISETA BASICA", "VALIDO ATE JULHO",
                               "Tabela 003 - ATACADO", "FIO 30/1"})
    EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
}

VX_DB_SERVERS(RelTabPreTest);

}  // namespace
