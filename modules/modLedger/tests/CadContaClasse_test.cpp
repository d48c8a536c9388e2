// The accounts per management class: the key fields warn about codes that exist nowhere (and offer
// the search), "0" passes, the result is told apart as an account or a posting structure, and a rule
// is written whatever the warnings said.
#include <gtest/gtest.h>

#include "Contabilidade.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"

using namespace vcl;

namespace {

class CadContaClasseTest : public ContabilidadeTest {
protected:
  void SetUp() override {
    ContabilidadeTest::SetUp();
    if (IsSkipped()) return;
    Sql("INSERT INTO HISTCP_001 (HISTORICO, DESCRICAO) VALUES ('0001', 'RECEBIMENTO')");
    Sql("INSERT INTO CONTA_CONT_001 (CODIGO, CONTA, DESCRICAO, TP_CONTA) VALUES ('V01', '9.1', 'CONTA V01', 'A')");
    f = AbreTela("modLedger", "TFmCadContaClasse");
    ASSERT_NE(f, nullptr);
  }
  // As a user types a field and leaves it for the next one.
  void Digita(const char* edit, const char* valor, const char* proximo) {
    Comp<TDBEdit>(f, edit)->SetText(valor);
    f->SetActiveControl(Comp<TWinControl>(f, proximo));
  }
  void CancelaPesquisa() {
    driver->AnswerModal([](TCustomForm& m) { m.SetModalResult(mrCancel); });
  }
  TForm* f = nullptr;
};

TEST_P(CadContaClasseTest, IncluiRegraComAvisos) {
  EXPECT_EQ(f->Caption(), "Cadastro de Conta Contabil Por Classe");
  UserClick(Comp<TControl>(f, "Btincluir"));
  EXPECT_EQ(f->ActiveControl(), Comp<TWinControl>(f, "DBEdtConta"));
  Digita("DBEdtConta", "0", "DBEdtHistorico");
  const size_t n = driver->Shown.size();
  Digita("DBEdtHistorico", "9999", "DBEdtClasse");
  EXPECT_EQ(Mostrados(n), "Histórico não cadastrado.\n");
  EXPECT_EQ(f->ActiveControl(), Comp<TWinControl>(f, "DBEdtHistorico"));
  Digita("DBEdtHistorico", "0001", "DBEdtClasse");
  EXPECT_EQ(Comp<TEdit>(f, "EdtDescHistorico")->Text(), "RECEBIMENTO");
  CancelaPesquisa();
  const size_t m = driver->Shown.size();
  Digita("DBEdtClasse", "777", "DBEdtCarteira");
  ASSERT_EQ(driver->Shown.size(), m + 2);
  EXPECT_EQ(driver->Shown[m].Text, "Classe inválida.");
  EXPECT_EQ(driver->Shown[m + 1].FormClass, "TfrmCpoBusca");  // the search offered, and left
  Digita("DBEdtClasse", "100", "DBEdtCarteira");
  EXPECT_EQ(Comp<TEdit>(f, "EdtDescClasse")->Text(), "VENDAS");
  Digita("DBEdtCarteira", "0", "DBEdtOcorrencia");
  Digita("DBEdtOcorrencia", "0", "DBEdtCodCli");
  Digita("DBEdtCodCli", "00001", "DBEdtContaCont");
  EXPECT_EQ(Comp<TEdit>(f, "EdtNomeEntidade")->Text(), "CONFECCOES ALFA LTDA");
  // A code both an account and a structure is a structure.
  Comp<TDBEdit>(f, "DBEdtContaCont")->SetText("V01");
  EXPECT_EQ(Comp<TComboBox>(f, "CbTipoConta")->Text(), "Estrutura de Contabil");
  EXPECT_EQ(Comp<TEdit>(f, "EdtDescContaCont")->Text(), "VENDAS");
  Comp<TDBEdit>(f, "DBEdtContaCont")->SetText("3101");
  EXPECT_EQ(Comp<TComboBox>(f, "CbTipoConta")->Text(), "Conta Contabil");
  EXPECT_EQ(Comp<TEdit>(f, "EdtDescContaCont")->Text(), "RECEITA DE VENDAS");
  UserClick(Comp<TControl>(f, "SbConfirmar"));
  EXPECT_FALSE(Comp<TControl>(f, "PainelConfirma")->Visible());
  EXPECT_EQ(Linhas("SELECT CONTA, HISTORICO, CLASSE, CARTEIRA, OCORRENCIA, CODCLI, CONTA_CONT FROM CLASSE_CONTA_001"),
            "0|0001|100|0|0|00001|3101\n");

  // A second rule differing in the result only; deleting one leaves the other.
  UserClick(Comp<TControl>(f, "Btincluir"));
  Digita("DBEdtConta", "0", "DBEdtHistorico");
  Digita("DBEdtHistorico", "0001", "DBEdtClasse");
  Digita("DBEdtClasse", "100", "DBEdtCarteira");
  Digita("DBEdtCarteira", "0", "DBEdtOcorrencia");
  Digita("DBEdtOcorrencia", "0", "DBEdtCodCli");
  Digita("DBEdtCodCli", "0", "DBEdtContaCont");
  CancelaPesquisa();
  const size_t k = driver->Shown.size();
  Digita("DBEdtContaCont", "XX", "DBEdtConta");
  ASSERT_EQ(driver->Shown.size(), k + 2);
  EXPECT_EQ(driver->Shown[k].Text, "Conta contábil inválida.");
  f->SetActiveControl(Comp<TWinControl>(f, "DBEdtContaCont"));
  Comp<TDBEdit>(f, "DBEdtContaCont")->SetText("1101");
  UserClick(Comp<TControl>(f, "SbConfirmar"));
  auto* tb = Comp<TDataSet>(f, "TbClasseConta");
  ASSERT_TRUE(tb->Locate("CODCLI", Variant("00001")));
  driver->Answer(mbYes);
  UserClick(Comp<TControl>(f, "BtExcluir"));
  EXPECT_EQ(driver->Last().Caption, "Eliminação de Registro");
  EXPECT_EQ(Linhas("SELECT CODCLI, CONTA_CONT FROM CLASSE_CONTA_001"), "0|1101\n");
}

VX_DB_SERVERS(CadContaClasseTest);

}  // namespace
