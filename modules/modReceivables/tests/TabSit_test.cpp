// The register of title situations: a new situation's defaults, the single default situation, the
// checks of a confirmation, the deletion refused while titles use the code, and the print.
#include <gtest/gtest.h>

#include "Receber.h"
#include "Tabela.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/extctrls.h"

using namespace vcl;

namespace {

class TabSitTest : public ReceberTeste {
protected:
  void Abre() {
    f = AbreTela("modReceivables", "TfmTabSit");
    ASSERT_NE(f, nullptr) << Ultima();
  }
  TDataSet* Tb() { return dynamic_cast<TDataSet*>(Tabela->FindComponent("tbSituacao")); }
  bool EmEntrada() { return C<TPanel>(f, "PainelConfirma")->Visible(); }
  TForm* f = nullptr;
};

// Including: "Imprime Fluxo" ticked and "Padrão" not; a second default is saved without the switch after
// the message; the confirmation's own checks; altering the default keeps it without a message.
TEST_P(TabSitTest, InclusaoEAlteracao) {
  Abre();
  EXPECT_EQ(f->Caption(), "Cadastro de Situação");
  EXPECT_EQ(C<TButton>(f, "SbConfirmar")->Caption(), "&Confirmar ");
  Clica(f, "Btincluir");
  ASSERT_TRUE(EmEntrada());
  EXPECT_TRUE(C<TDBCheckBox>(f, "cbImpFluxo")->Checked());
  EXPECT_FALSE(C<TDBCheckBox>(f, "cbPadrao")->Checked());
  struct Passo {
    const char *edit, *texto, *mensagem;
  } const passos[] = {{"DBEdit2", "BANCO ALFA", "Descrição inválida!"}, {"DBEdit1", "02", "Código invalido!"}};
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.mensagem);
    Clica(f, "SbConfirmar");
    EXPECT_EQ(Ultima(), p.mensagem);
    EXPECT_EQ(driver->Last().Caption, "Cadastro de Situação");
    EXPECT_TRUE(EmEntrada());
    Escreve(f, p.edit, p.texto);
  }
  Clica(f, "cbPadrao");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(Ultima(), "Já existe uma situação padrão definida, desmarque primeiro a antiga situação!");
  ASSERT_FALSE(EmEntrada());
  EXPECT_EQ(Linhas("SELECT CODIGO, DESCRICAO, PADRAO, IMP_FLUXO FROM TABSIT_001 ORDER BY CODIGO"),
            "01|CARTEIRA|S|\n02|BANCO ALFA|N|S\nP|PERDIDA|N|\n");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'CADASTRO DE SITUACAO'"), "INCLUSAO DA SITUACAO 02");

  ASSERT_TRUE(Tb()->Locate("CODIGO", Variant(String("01"))));
  driver->Shown.clear();
  Clica(f, "BtnAltera");
  EXPECT_FALSE(C(f, "DBEdit1")->Enabled());
  Escreve(f, "DBEdit2", "EM CARTEIRA");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(Mostrados(), std::vector<std::string>{});
  EXPECT_EQ(Linhas("SELECT DESCRICAO, PADRAO FROM TABSIT_001 WHERE CODIGO = '01'"), "EM CARTEIRA|S\n");
  EXPECT_EQ(Conta("LOG", "DESCRICAO = 'ALTERACAO DA SITUACAO 01'"), 1);
}

// Deleting: refused while a receivable or a payable uses the code; otherwise asked and done with its
// log row; on an empty table nothing happens. The register prints.
TEST_P(TabSitTest, ExclusaoEImpressao) {
  Titulo("100/1", "00001", 10, Dia(0));  // situation "01"
  Sql("INSERT INTO PAGTO_001 (NUM_AP, SITUACAO) VALUES ('000001', 'P')");
  Sql("INSERT INTO TABSIT_001 (CODIGO, DESCRICAO) VALUES ('99', 'SEM USO')");
  Abre();
  struct Caso {
    const char *codigo, *mensagem;
  } const casos[] = {{"01", "ImpossÍvel Excluir, a situação está sendo usada no Contas a Receber"},
                     {"P", "Impossível Excluir, a situação está sendo usada no Contas a Pagar"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    ASSERT_TRUE(Tb()->Locate("CODIGO", Variant(String(c.codigo))));
    Clica(f, "BtExcluir");
    EXPECT_EQ(Ultima(), c.mensagem);
    EXPECT_EQ(Conta("TABSIT_001", "CODIGO = '" + std::string(c.codigo) + "'"), 1);
  }
  ASSERT_TRUE(Tb()->Locate("CODIGO", Variant(String("99"))));
  driver->Answer(mbYes);
  Clica(f, "BtExcluir");
  EXPECT_EQ(driver->Last().Text, "Deseja Realmente excluir este Registro");
  EXPECT_EQ(driver->Last().DefaultButton, mbNo);
  EXPECT_EQ(Conta("TABSIT_001", "CODIGO = '99'"), 0);
  EXPECT_EQ(Conta("LOG", "DESCRICAO = 'EXCLUSAO DA SITUACAO 99'"), 1);

  Clica(f, "BtnImprimir");
  EXPECT_NE(f->FindComponent("FmSReport"), nullptr) << Ultima();

  Sql("DELETE FROM RECEBER_001");
  Sql("DELETE FROM PAGTO_001");
  Sql("DELETE FROM TABSIT_001");
  Tb()->Refresh();
  driver->Shown.clear();
  Clica(f, "BtExcluir");
  EXPECT_EQ(Mostrados(), std::vector<std::string>{});
}

VX_DB_SERVERS(TabSitTest);

}  // namespace
