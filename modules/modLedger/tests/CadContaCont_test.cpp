// The chart of accounts register and the apportionment rules of its accounts, and the rule register
// as the registers of other packages open it (the owner taken from the data module's current row).
#include <gtest/gtest.h>

#include "Contabil.h"
#include "Contabilidade.h"
#include "Tabela.h"
#include "VXTable.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/memds.h"

using namespace vcl;

namespace {

class CadContaContTest : public ContabilidadeTest {
protected:
  TForm* Abre() {
    TForm* f = AbreTela("modLedger", "TFmCadContaCont");
    EXPECT_NE(f, nullptr);
    return f;
  }
  static TDataSet* Dados(TForm* f) { return Comp<TDataSet>(f, "TbContaCont"); }
  static void Clica(TForm* f, const char* botao) { UserClick(Comp<TControl>(f, botao)); }
  static void Foca(TForm* f, const char* nome) { f->SetActiveControl(Comp<TWinControl>(f, nome)); }
  // Includes an account: the code typed (or left empty), its description, type line and result box.
  void Inclui(TForm* f, const String& codigo, const String& descricao, int tipo) {
    Clica(f, "Btincluir");
    Comp<TDBEdit>(f, "DBEdit1")->SetText(codigo);
    Foca(f, "DBEdit2");
    Comp<TDBEdit>(f, "DBEdit2")->SetText(descricao);
    Comp<TComboBox>(f, "CbTipo")->SetItemIndex(tipo);
  }
};

// A new account takes the next six-digit code when its code is left empty; its type is the first two
// characters of the line chosen (a separator line: none); the boxes never touched stay empty; a code
// that exists is refused on leaving it; confirming logs the account.
TEST_P(CadContaContTest, IncluiContas) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Caption(), "Cadastro de Conta Contábil");
  EXPECT_EQ(Dados(f)->FieldByName("CODIGO")->AsString(), "1");  // in the chart's numbering

  Inclui(f, "", "DESPESAS FINANCEIRAS", 1);  // a separator line
  const String novo = Dados(f)->FieldByName("CODIGO")->AsString();
  EXPECT_EQ(novo.size(), 6u);
  Clica(f, "SbConfirmar");
  EXPECT_FALSE(Comp<TControl>(f, "PainelConfirma")->Visible());
  EXPECT_EQ(Linhas("SELECT DESCRICAO, TIPO, TP_CONTA, CT_RESULT FROM CONTA_CONT_001 WHERE CODIGO = '" + novo + "'"),
            "DESPESAS FINANCEIRAS|||\n");
  EXPECT_EQ(Linhas("SELECT TELA, DESCRICAO, CHAVE FROM LOG WHERE TELA = 'CLASSE GERANCIAL7'"),
            "CLASSE GERANCIAL7|INCLUSAO//ALTERACAO CLASSE GERENCIAL: " + novo + "|" + novo + "\n");

  Inclui(f, "X1", "NENHUM TIPO", 0);
  Comp<TDBRadioGroup>(f, "DBRgTpConta")->SelectByUser(1);
  UserClick(Comp<TDBCheckBox>(f, "DBCkResultado"));  // from the empty state: unchecked, then checked
  UserClick(Comp<TDBCheckBox>(f, "DBCkResultado"));
  Clica(f, "SbConfirmar");
  EXPECT_EQ(Linhas("SELECT TIPO, TP_CONTA, CT_RESULT FROM CONTA_CONT_001 WHERE CODIGO = 'X1'"), "NR|A|S\n");
  ASSERT_TRUE(Dados(f)->Locate("CODIGO", Variant("X1")));
  EXPECT_EQ(Comp<TComboBox>(f, "CbTipo")->Text(), "NR - Nenhum");

  Clica(f, "Btincluir");
  const size_t n = driver->Shown.size();
  Comp<TDBEdit>(f, "DBEdit1")->SetText("1101");
  Foca(f, "DBEdit2");
  EXPECT_EQ(Mostrados(n), "Já existe Este Código Cadastrado.\n");
  EXPECT_EQ(f->ActiveControl(), Comp<TWinControl>(f, "DBEdit1"));
  Clica(f, "SbDesistir");

  // Altering keeps the code; deleting asks and leaves no audit row.
  ASSERT_TRUE(Dados(f)->Locate("CODIGO", Variant("X1")));
  Clica(f, "BtnAltera");
  EXPECT_FALSE(Comp<TControl>(f, "DBEdit1")->Enabled());
  EXPECT_EQ(f->ActiveControl(), Comp<TWinControl>(f, "DBEdit2"));
  Clica(f, "SbDesistir");
  driver->Answer(mbYes);
  Clica(f, "BtExcluir");
  EXPECT_EQ(driver->Last().Text, "Deseja eliminar este Registro?");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM CONTA_CONT_001 WHERE CODIGO = 'X1'"), "0\n");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM LOG WHERE TELA = 'CLASSE GERANCIAL7'"), "2\n");
}

// "Rateio" is for analytic result accounts only; an account without rules opens with itself at 100 %,
// and its centres are kept when cost centres are in use.
TEST_P(CadContaContTest, RateioDaConta) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  struct Caso {
    const char *conta, *mensagem;
  };
  for (const Caso& c : {Caso{"3", "Rateio permitido apenas para contas Analíticas."},
                        Caso{"1101", "Rateio permitido apenas para contas de resultado."}}) {
    ASSERT_TRUE(Dados(f)->Locate("CODIGO", Variant(c.conta)));
    Clica(f, "BtRateio");
    EXPECT_EQ(driver->Last().Text, c.mensagem);
  }
  ASSERT_TRUE(Dados(f)->Locate("CODIGO", Variant("4101")));
  driver->AnswerModal([&](TCustomForm& m) {
    auto& r = dynamic_cast<TForm&>(m);
    EXPECT_EQ(r.Caption(), "Cadastro de Contas p/ Rateio");
    EXPECT_EQ(Comp<TEdit>(&r, "EdtCodigo")->Text(), "4101");
    EXPECT_EQ(Comp<TEdit>(&r, "EdtNome")->Text(), "MATERIAIS");
    auto* contas = Comp<TClientDataSet>(&r, "TbConta");
    ASSERT_EQ(contas->RecordCount(), 1);
    EXPECT_EQ(contas->FieldByName("Conta")->AsString(), "4101");
    EXPECT_EQ(contas->FieldByName("Perc")->AsFloat(), 100);
    auto* g2 = Comp<TVXDBGrid>(&r, "DBGrid2");
    NovaLinha(&r, g2);
    Celula(&r, g2, "CCusto", "0001");
    Celula(&r, g2, "Perc", "50");
    NovaLinha(&r, g2);
    Celula(&r, g2, "CCusto", "0002");
    Celula(&r, g2, "Perc", "50");
    UserClick(Comp<TControl>(&r, "BtnGravar"));
    EXPECT_EQ(driver->Last().Text, "Informações gravadas com sucesso.");
    UserClick(Comp<TControl>(&r, "BtnFechar"));
  });
  Clica(f, "BtRateio");
  EXPECT_EQ(Linhas("SELECT CODIGO, TIPO, TIPO_VAL, CONTA, PERC_CONTA, CCUSTO, PERC_CCUSTO FROM CONT_RATEIO_001 "
                   "ORDER BY CCUSTO"),
            "4101|CT||4101|100|0001|50\n4101|CT||4101|100|0002|50\n");
}

// The rule register of a management class, opened as the class register of another package opens it:
// the accounts must close at 100 %, and so must each account's centres while centres are in use;
// without them the rules keep centre "0" at 100 %. A class may be a rule account, a title account not.
TEST_P(CadContaContTest, RegrasDaClasse) {
  Tabela->AbreTabela("tbSubGrupo");
  ASSERT_TRUE(Tabela->tbSubGrupo->Locate("CODIGO", Variant("200")));
  Parametro("FIN", 50, "N");
  Parametro("FIN", 80, "N");
  Contabil::sTipoRateio = "C";
  TForm* f = AbreTela("modLedger", "TFmCadRateio");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Comp<TEdit>(f, "EdtCodigo")->Text(), "200");
  EXPECT_EQ(Comp<TEdit>(f, "EdtNome")->Text(), "DESPESAS");
  EXPECT_EQ(Comp<TEdit>(f, "EdtTipoValor")->Text(), "VF");
  auto* g1 = Comp<TVXDBGrid>(f, "DBGrid1");
  auto* contas = Comp<TClientDataSet>(f, "TbConta");
  const size_t n = driver->Shown.size();
  Celula(f, g1, "Conta", "XYZ");
  Celula(f, g1, "Conta", "4");
  EXPECT_EQ(Mostrados(n), "Conta/Classe não encontrada.\nO tipo da conta deve ser Analítica.\n");
  Celula(f, g1, "Conta", "4101");
  Celula(f, g1, "Perc", "33,33");
  for (const char* conta : {"4201", "210"}) {
    NovaLinha(f, g1);
    Celula(f, g1, "Conta", conta);
    Celula(f, g1, "Perc", "33,33");
  }
  EXPECT_EQ(contas->FieldByName("Descricao")->AsString(), "ALUGUEL");
  UserClick(Comp<TControl>(f, "BtnGravar"));
  EXPECT_EQ(driver->Last().Text, "Percentual das contas deve fechar em 100%.");
  Celula(f, g1, "Perc", "33,34");
  UserClick(Comp<TControl>(f, "BtnGravar"));
  EXPECT_EQ(driver->Last().Text, "Informações gravadas com sucesso.");
  EXPECT_EQ(Linhas("SELECT CONTA, PERC_CONTA, CCUSTO, PERC_CCUSTO FROM CONT_RATEIO_001 WHERE CODIGO = '200' AND "
                   "TIPO = 'C' AND TIPO_VAL = 'VF' ORDER BY CONTA"),
            "210|33.34|0|100\n4101|33.33|0|100\n4201|33.33|0|100\n");

  // With centres in use an account without centres is refused; deleting removes every rule of the owner.
  Parametro("FIN", 80, "S");
  f->Close();
  ProcessMessages();
  ASSERT_TRUE(Tabela->tbSubGrupo->Locate("CODIGO", Variant("210")));
  f = AbreTela("modLedger", "TFmCadRateio");
  ASSERT_NE(f, nullptr);
  Celula(f, Comp<TVXDBGrid>(f, "DBGrid1"), "Conta", "4101");
  UserClick(Comp<TControl>(f, "BtnGravar"));
  EXPECT_EQ(driver->Last().Text, "Percentual dos centros de custo deve fechar em 100%.");
  f->Close();
  ProcessMessages();
  ASSERT_TRUE(Tabela->tbSubGrupo->Locate("CODIGO", Variant("200")));
  f = AbreTela("modLedger", "TFmCadRateio");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Comp<TClientDataSet>(f, "TbConta")->RecordCount(), 3);
  driver->Answer(mbYes);
  UserClick(Comp<TControl>(f, "BtnExcluir"));
  EXPECT_EQ(driver->Last().Text, "Deseja Realmente Exluir o Rateio?");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM CONT_RATEIO_001"), "0\n");
  EXPECT_EQ(Comp<TClientDataSet>(f, "TbConta")->RecordCount(), 0);
  Tabela->FechaTabela("tbSubGrupo");
}

VX_DB_SERVERS(CadContaContTest);

}  // namespace
