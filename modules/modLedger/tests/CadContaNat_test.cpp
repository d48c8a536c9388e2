// The posting structures: the query page and its filters, the register (a new value type of a
// structure takes its name), the rules of a row (the debit result account proposed) and the delete
// without a question.
#include <gtest/gtest.h>

#include "Contabilidade.h"
#include "VXQuery.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/memds.h"

using namespace vcl;

namespace {

class CadContaNatTest : public ContabilidadeTest {
protected:
  void SetUp() override {
    ContabilidadeTest::SetUp();
    if (IsSkipped()) return;
    Sql("INSERT INTO NAT_CONTA_001 (CODIGO, TIPO, DESCRICAO, CONTA_D, CONTA_C) VALUES ('X01', 'DB', 'DESCONTOS', '4101', "
        "'3101')");
    f = AbreTela("modLedger", "TFmCadContaNat");
    ASSERT_NE(f, nullptr);
  }
  std::string Consulta() {
    UserClick(Comp<TControl>(f, "BtnConsultar"));
    auto* q = Comp<TDataSet>(f, "QryConsulta");
    std::string r;
    for (q->First(); !q->Eof(); q->Next())
      r += q->FieldByName("CODIGO")->AsString() + "|" + q->FieldByName("TIPO")->AsString() + "|" +
           q->FieldByName("DESC_DEBITO")->AsString() + "|" + q->FieldByName("DESC_CREDITO")->AsString() + "\n";
    return r;
  }
  TForm* f = nullptr;
};

TEST_P(CadContaNatTest, ConsultaEIncluiTipoDeValor) {
  EXPECT_EQ(f->Caption(), "Estrutura de Lançamentos Contábeis");
  EXPECT_EQ(Consulta(), "V01|IC|ICMS SOBRE VENDAS|ICMS A RECOLHER\nV01|VF||RECEITA DE VENDAS\nX01|DB|MATERIAIS|RECEITA DE VENDAS\n");
  Comp<TEdit>(f, "EdtCredito")->SetText("3101");
  EXPECT_EQ(Comp<TEdit>(f, "EdtDescCredito")->Text(), "RECEITA DE VENDAS");
  EXPECT_EQ(Consulta(), "V01|VF||RECEITA DE VENDAS\nX01|DB|MATERIAIS|RECEITA DE VENDAS\n");
  Comp<TComboBox>(f, "CbTipoFiltro")->SetItemIndex(8);  // "DB - Desconto Bonificacao"
  EXPECT_EQ(Consulta(), "X01|DB|MATERIAIS|RECEITA DE VENDAS\n");
  UserDblClick(Comp<TVXDBGrid>(f, "GridConsulta"));
  EXPECT_EQ(Comp<TPageControl>(f, "PageControl1")->ActivePage()->Caption(), "Cadastro");
  EXPECT_EQ(Comp<TDataSet>(f, "TbNatConta")->FieldByName("CODIGO")->AsString(), "X01");
  EXPECT_EQ(Comp<TComboBox>(f, "CbTipo")->Text(), "DB - Desconto Bonificacao");

  UserClick(Comp<TControl>(f, "Btincluir"));
  Comp<TDBEdit>(f, "DBEdtCodigo")->SetText("V01");
  f->SetActiveControl(Comp<TWinControl>(f, "DBEdtDebito"));
  EXPECT_EQ(Comp<TDBEdit>(f, "DBEdtDescricao")->Text(), "VENDAS");
  Comp<TDBEdit>(f, "DBEdtDebito")->SetText("4201");
  Comp<TDBEdit>(f, "DBEdtCredito")->SetText("2201");
  Comp<TComboBox>(f, "CbTipo")->SetItemIndex(5);  // "ST - Valor ST"
  UserClick(Comp<TControl>(f, "SbConfirmar"));
  EXPECT_FALSE(Comp<TControl>(f, "PainelConfirma")->Visible());
  EXPECT_EQ(Linhas("SELECT DESCRICAO, CONTA_D, CONTA_C FROM NAT_CONTA_001 WHERE CODIGO = 'V01' AND TIPO = 'ST'"),
            "VENDAS|4201|2201\n");
}

TEST_P(CadContaNatTest, RateioEExclusao) {
  Comp<TPageControl>(f, "PageControl1")->SetActivePage(Comp<TTabSheet>(f, "TabCadastro"));
  auto* tb = Comp<TDataSet>(f, "TbNatConta");
  ASSERT_TRUE(tb->Locate("CODIGO;TIPO", std::vector<Variant>{Variant("X01"), Variant("DB")}));
  driver->AnswerModal([&](TCustomForm& m) {
    EXPECT_EQ(Comp<TEdit>(&m, "EdtCodigo")->Text(), "X01");
    EXPECT_EQ(Comp<TEdit>(&m, "EdtTipoValor")->Text(), "DB");
    EXPECT_EQ(Comp<TEdit>(&m, "EdtNome")->Text(), "DESCONTOS");
    auto* contas = Comp<TClientDataSet>(&m, "TbConta");
    EXPECT_EQ(contas->FieldByName("Conta")->AsString(), "4101");  // the debit result account wins
    m.Close();
  });
  UserClick(Comp<TControl>(f, "BtRateio"));
  const size_t n = driver->Shown.size();
  UserClick(Comp<TControl>(f, "BtExcluir"));
  EXPECT_EQ(driver->Shown.size(), n);  // no question
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM NAT_CONTA_001 WHERE CODIGO = 'X01'"), "0\n");
}

VX_DB_SERVERS(CadContaNatTest);

}  // namespace
