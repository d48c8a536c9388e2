// The budget plan of 2024 by month: budgeted and adjusted values, the realised bank entries, the open
// receivables and payables, the instalments of released purchase orders, the title classes totalled,
// the opening cash balance; saving typed values; the week view's Sunday.
#include <gtest/gtest.h>

#include "Contabilidade.h"
#include "VXDateEdit.h"
#include "vcl/db.h"
#include "vcl/memds.h"

using namespace vcl;

namespace {

class CadPlanoOrcaTest : public ContabilidadeTest {
protected:
  void SetUp() override {
    ContabilidadeTest::SetUp();
    if (IsSkipped()) return;
    for (const char* s : {
             "INSERT INTO ORCA_PREV_001 (CLASSE, DT_ORCA, VAL_ORIG, VAL_AJUS) VALUES ('200', '2024-03-01', 1000, 900)",
             "INSERT INTO CADCONTA_001 (CONTA, CODIGO, DESCRICAO, IMP_FLUXO) VALUES ('C1', '001', 'BANCO', 'S')",
             "INSERT INTO CADCONTA_001 (CONTA, CODIGO, DESCRICAO, IMP_FLUXO) VALUES ('C9', '001', 'APLICACAO', 'N')",
             "INSERT INTO CONTACOR_001 (DOCTO, LANCAMENTO, CONTA, GRUPO, DT_CONT, VALOR, OPERACAO, PENDENTE) VALUES "
             "('D', '000001', 'C1', '100', '2023-12-31', 5000, '+', 'N')",
             "INSERT INTO CONTACOR_001 (DOCTO, LANCAMENTO, CONTA, GRUPO, DT_CONT, VALOR, OPERACAO, PENDENTE) VALUES "
             "('D', '000002', 'C1', '200', '2024-01-01', 200, '-', 'N')",
             "INSERT INTO CONTACOR_001 (DOCTO, LANCAMENTO, CONTA, GRUPO, DT_CONT, VALOR, OPERACAO, PENDENTE) VALUES "
             "('D', '000003', 'C9', '200', '2023-12-01', 9000, '+', 'N')",
             "INSERT INTO CONTACOR_001 (DOCTO, LANCAMENTO, CONTA, GRUPO, DT_CONT, VALOR, OPERACAO, PENDENTE) VALUES "
             "('D', '000004', 'C1', '200', '2024-03-15', 400, '-', 'N')",
             "INSERT INTO CONTACOR_001 (DOCTO, LANCAMENTO, CONTA, GRUPO, DT_CONT, VALOR, OPERACAO, PENDENTE) VALUES "
             "('D', '000005', 'C1', '200', '2024-03-20', 999, '-', 'S')",
             "INSERT INTO RECEBER_001 (NUMERO, CLASSE, DT_VENCTO, VALOR2, STATUS) VALUES ('R1', '100', '2024-04-10', 700, 'N')",
             "INSERT INTO PAGTO_001 (NUM_AP, NUM_OS, DT_VEN, VALOR, STATUS) VALUES ('000001', '200', '2024-04-20', 300, 'N')",
             "INSERT INTO COMPRA_001 (NUMERO, CLASSE, CONDICAO, LIBERADO) VALUES ('000001', '210', '030   090', 'S')",
             "INSERT INTO CO_ITEN_001 (NUMERO, ORDEM, VALOR, DT_FATURA, SITUACAO) VALUES ('000001', 1, 100, '2024-05-01', 'A')",
             "INSERT INTO COMPRA_001 (NUMERO, CLASSE, CONDICAO, LIBERADO) VALUES ('000002', '100', '030060090', 'S')",
             "INSERT INTO CO_ITEN_001 (NUMERO, ORDEM, VALOR, DT_FATURA, SITUACAO) VALUES ('000002', 1, 100, '2024-05-01', 'A')",
             "INSERT INTO COMPRA_001 (NUMERO, CLASSE, CONDICAO, LIBERADO) VALUES ('000003', '100', '030', 'N')",
             "INSERT INTO CO_ITEN_001 (NUMERO, ORDEM, VALOR, DT_FATURA, SITUACAO) VALUES ('000003', 1, 555, '2024-05-01', 'A')",
         })
      Sql(s);
    f = AbreTela("modLedger", "TFmCadPlanoOrca");
    ASSERT_NE(f, nullptr);
    grade = Comp<TClientDataSet>(f, "TbCadOrca");
  }
  // A row of the grid: its values of the given columns, "-" for an empty cell.
  std::string Linha(const char* classe, const char* registro, std::vector<int> colunas) {
    if (!grade->Locate("Codigo;Registro", std::vector<Variant>{Variant(classe), Variant(registro)})) return "?";
    std::string r;
    for (int k : colunas) {
      TField* c = grade->FieldByName("Val" + IntToStr(k));
      r += (r.empty() ? "" : "|") + (c->IsNull() ? std::string("-") : Numero(c->AsFloat()));
    }
    return r;
  }
  TForm* f = nullptr;
  TClientDataSet* grade = nullptr;
};

TEST_P(CadPlanoOrcaTest, MesesDoAno) {
  EXPECT_EQ(Comp<TComboBox>(f, "CbAno")->Text(), "2024");
  EXPECT_EQ(Comp<TVXDateEdit>(f, "EdtDataIni")->Text(), "01/01/2024");
  for (const char* c : {"CbAjus", "CbRealizado", "CbPrevisto", "CbCompras", "CbTitu"})
    Comp<TCheckBox>(f, c)->SetChecked(true);
  UserClick(Comp<TControl>(f, "BitBtn1"));
  EXPECT_EQ(grade->FieldByName("Saldo")->AsFloat(), 4800);  // C1 up to the first day included; C9 out of the flow
  EXPECT_EQ(grade->RecordCount(), 20);  // four classes, five kinds
  EXPECT_EQ(Linha("200", "1-Orçado", {3, 4}), "1000|-");
  EXPECT_EQ(Linha("200", "2-Ajustado", {3}), "900");
  EXPECT_EQ(Linha("200", "3-Realizado", {1, 3}), "200|400");  // the pending entry left out
  EXPECT_EQ(Linha("200", "4-Previsto", {4}), "300");
  EXPECT_EQ(Linha("100", "4-Previsto", {4}), "700");
  EXPECT_EQ(Linha("210", "5-Compras", {5}), "100");  // 30 days and a blank slot: both in May
  EXPECT_EQ(Linha("100", "5-Compras", {5, 6, 7, 8}), "33.33|33.33|33.34|-");
  // The title class "2" totals the classes beneath it, kind by kind.
  EXPECT_EQ(Linha("900", "1-Orçado", {3}), "1000");
  EXPECT_EQ(Linha("900", "3-Realizado", {1, 3}), "200|400");
  EXPECT_EQ(Linha("900", "5-Compras", {5}), "100");
  ASSERT_TRUE(grade->Locate("Codigo;Registro", std::vector<Variant>{Variant("200"), Variant("1-Orçado")}));
  EXPECT_EQ(grade->FieldByName("Descricao")->AsString(), "DESPESAS");
  EXPECT_EQ(grade->FieldByName("Nivel")->AsString(), "4");
  ASSERT_TRUE(grade->Locate("Codigo;Registro", std::vector<Variant>{Variant("200"), Variant("3-Realizado")}));
  EXPECT_EQ(grade->FieldByName("Descricao")->AsString(), "");

  // Typed values: a budget in April, March's cleared; only budgeted and adjusted rows are saved.
  ASSERT_TRUE(grade->Locate("Codigo;Registro", std::vector<Variant>{Variant("200"), Variant("1-Orçado")}));
  grade->Edit();
  grade->FieldByName("Val3")->SetAsFloat(0);
  grade->FieldByName("Val4")->SetAsFloat(500);
  grade->Post();
  ASSERT_TRUE(grade->Locate("Codigo;Registro", std::vector<Variant>{Variant("210"), Variant("2-Ajustado")}));
  grade->Edit();
  grade->FieldByName("Val6")->SetAsFloat(80);
  grade->Post();
  ASSERT_TRUE(grade->Locate("Codigo;Registro", std::vector<Variant>{Variant("100"), Variant("3-Realizado")}));
  grade->Edit();
  grade->FieldByName("Val6")->SetAsFloat(7);
  grade->Post();
  UserClick(Comp<TControl>(f, "BitBtn3"));
  EXPECT_EQ(Linhas("SELECT CLASSE, DT_ORCA, VAL_ORIG, VAL_AJUS FROM ORCA_PREV_001 ORDER BY CLASSE, DT_ORCA"),
            "200|01/03/2024|0|900\n200|01/04/2024|500|0\n210|01/06/2024|0|80\n");
}

TEST_P(CadPlanoOrcaTest, SemanaComecaNoDomingo) {
  Comp<TComboBox>(f, "CbVisual")->SetItemIndex(1);
  Comp<TVXDateEdit>(f, "EdtDataIni")->SetText("04/03/2024");  // a Monday
  UserClick(Comp<TControl>(f, "BitBtn1"));
  EXPECT_EQ(driver->Last().Text, "Para visualização por semana e data inicial deve ser Domingo.");
  Comp<TVXDateEdit>(f, "EdtDataIni")->SetText("03/03/2024");  // a Sunday: week 1 holds 03/03 to 10/03
  Comp<TCheckBox>(f, "CbRealizado")->SetChecked(true);
  UserClick(Comp<TControl>(f, "BitBtn1"));
  EXPECT_EQ(Linha("200", "3-Realizado", {1, 2, 3}), "-|400|-");  // 15/03 in week 2
  EXPECT_EQ(Comp<TClientDataSet>(f, "TbCabe")->FieldByName("Val2")->AsString(), "11/03 a 17/03");
}

VX_DB_SERVERS(CadPlanoOrcaTest);

}  // namespace
