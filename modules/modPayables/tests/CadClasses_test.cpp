// The registers of management classes and history codes: a new class's defaults, its next code,
// its checks and its log; the rights of its menu entry; the deletion refused while a table uses the
// code; the apportionment register of the accounting package; the history's two-digit type shown as
// its description and stored from the list; the operator check.
#include <gtest/gtest.h>

#include "Contabil.h"
#include "Pagar.h"
#include "Tabela.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/extctrls.h"

using namespace vcl;

namespace {

class CadClassesTest : public PagarTeste {
protected:
  TForm* Abre(const char* classe) {
    TForm* f = AbreTela("modPayables", classe);
    EXPECT_NE(f, nullptr) << Ultima();
    return f;
  }
  TDataSet* Tb(const char* nome) { return dynamic_cast<TDataSet*>(Tabela->FindComponent(nome)); }
  bool EmEntrada(TForm* f) { return C<TPanel>(f, "PainelConfirma")->Visible(); }
};

// Including a class: "+" and "Analítica" proposed, the next code taken when "Código" is left empty,
// an existing code refused there, the checks in order, and the log as an alteration.
TEST_P(CadClassesTest, ClasseInclusao) {
  TForm* f = Abre("TfmSubGrupo");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Caption(), "Classe Gerencial ");
  Clica(f, "Btincluir");
  ASSERT_TRUE(EmEntrada(f));
  EXPECT_EQ(C<TDBRadioGroup>(f, "rgOperacao")->Value(), "+");
  EXPECT_EQ(C<TDBRadioGroup>(f, "rgConta")->Value(), "A");
  Escreve(f, "DBEdit1", "0200");
  Passa(f, "DBEdit1", "DBEdit2");
  EXPECT_EQ(Ultima(), "Já existe Este Código Cadastrado.");
  Escreve(f, "DBEdit1", "");
  Passa(f, "DBEdit1", "DBEdit2");
  EXPECT_EQ(Le(f, "DBEdit1"), "0001");
  Mostrados();
  Clica(f, "SbConfirmar");
  EXPECT_EQ(Ultima(), "Descrição não pode ser vazia.");
  EXPECT_EQ(driver->Last().Caption, "Classe Gerencial ");
  Escreve(f, "DBEdit2", "ENERGIA");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(Ultima(), "Defina o tipo.");
  ASSERT_TRUE(EmEntrada(f));
  C<TDBComboBox>(f, "cbTipo")->SelectByUser(2);
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << Ultima();
  EXPECT_EQ(Linhas("SELECT DESCRICAO, OPERACAO, TIPO, TP_CONTA FROM SUBGRUPO_001 WHERE CODIGO = '0001'"),
            "ENERGIA|+|Juros|A\n");
  EXPECT_EQ(Linhas("SELECT DESCRICAO, OPERACAO, CHAVE FROM LOG WHERE TELA = 'CLASSE GERANCIAL'"),
            "INCLUSAO//ALTERACAO CLASSE GERENCIAL: 0001|Alteração|0001\n");
}

// The class register needs the rights of its menu entry; so does the history register.
TEST_P(CadClassesTest, DireitosDoMenu) {
  for (const char* classe : {"TfmSubGrupo", "TfmHistorico"}) {
    SCOPED_TRACE(classe);
    const std::string nivel = std::string(classe) == "TfmSubGrupo" ? "76" : "77";
    Direito("JOAO", nivel, "Sim", "Não", "Não");
    Entra("JOAO");
    TForm* f = Abre(classe);
    ASSERT_NE(f, nullptr);
    Clica(f, "Btincluir");
    EXPECT_FALSE(EmEntrada(f));
    TComponent* negado = Application->FindComponent("fmNegado");
    EXPECT_NE(negado, nullptr);
    delete negado;
    Direito("JOAO", nivel, "Sim", "Sim", "Não");
    Clica(f, "Btincluir");
    EXPECT_TRUE(EmEntrada(f));
    Clica(f, "SbDesistir");
    f->Close();
    Entra("MASTER");
  }
}

// Deleting a class: refused while titles, receivables, shop payment means or apportionments use it
// (in that order of tests), otherwise asked and done with its log row.
TEST_P(CadClassesTest, ClasseExclusao) {
  Sql("INSERT INTO SUBGRUPO_001 (CODIGO, DESCRICAO, TP_CONTA) VALUES ('0300', 'RATEADA', 'A')");
  Sql("INSERT INTO SUBGRUPO_001 (CODIGO, DESCRICAO, TP_CONTA) VALUES ('0400', 'SEM USO', 'A')");
  Sql("INSERT INTO PAGTO_001 (NUM_AP, NUM_OS) VALUES ('000001', '0200')");
  Sql("INSERT INTO CENTRO_RATEIO_001 (NUMERO, LANCAMENTO, TIPO, CONTA, CENTROCUSTO, PERC_RAT, VALOR_RAT) "
      "VALUES ('000009', '000009', 'CP', '0300', '01', 100, 10)");
  TForm* f = Abre("TfmSubGrupo");
  ASSERT_NE(f, nullptr);
  struct Caso {
    const char *codigo, *mensagem;
  } const casos[] = {{"0200", "Classe Utilizada na Tabela Pagamentos... Não é possível excluí-la."},
                     {"0300", "Classe Utilizada na Tabela Centro Rateio ... Não é possível excluí-la."}};
  for (const Caso& c : casos) {
    ASSERT_TRUE(Tb("tbSubGrupo")->Locate("CODIGO", Variant(String(c.codigo))));
    Clica(f, "BtExcluir");
    EXPECT_EQ(Ultima(), c.mensagem);
    EXPECT_EQ(Conta("SUBGRUPO_001", "CODIGO = '" + std::string(c.codigo) + "'"), 1);
  }
  ASSERT_TRUE(Tb("tbSubGrupo")->Locate("CODIGO", Variant(String("0400"))));
  driver->Answer(mbYes);
  Clica(f, "BtExcluir");
  EXPECT_EQ(driver->Last().Text, "Deseja eliminar este Registro?");
  EXPECT_EQ(Conta("SUBGRUPO_001", "CODIGO = '0400'"), 0);
  EXPECT_EQ(Conta("LOG", "TELA = 'CLASSE GERANCIAL' AND CHAVE = '0400' AND OPERACAO = 'Exclusão'"), 1);

  // "&Rateio": the apportionment rules of the classes, in the accounting package.
  Clica(f, "BtRateio");
  EXPECT_EQ(Contabil::sTipoRateio, "C");
  EXPECT_NE(Application->FindComponent("FmCadRateio"), nullptr) << Ultima();
}

// Histories: the type shown from its two digits and stored from the list, the checks in order, the
// operator check, and the deletion refused while a bank movement uses the code.
TEST_P(CadClassesTest, Historico) {
  Sql("INSERT INTO HISTCP_001 (HISTORICO, DESCRICAO, SITUACAO, TIPO) VALUES ('0009', 'PIX', 'B', '09')");
  Sql("INSERT INTO HISTCP_001 (HISTORICO, DESCRICAO, SITUACAO, TIPO) VALUES ('0010', 'TARIFA', 'P', '01')");
  Sql("INSERT INTO CONTACOR_001 (CONTA, LANCAMENTO, OPERACAO, DOCTO, HISTORICO, VALOR) "
      "VALUES ('CC1', '000001', '-', 'X', '0010', 5)");
  TForm* f = Abre("TfmHistorico");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Caption(), "Cadastro de Histórico");
  ASSERT_TRUE(Tb("tbHistorico")->Locate("HISTORICO", Variant(String("0009"))));
  EXPECT_EQ(C<TComboBox>(f, "cbTipo")->Text(), "09 PIX");

  Clica(f, "Btincluir");
  Escreve(f, "DBEdit1", "0020");
  Passa(f, "DBEdit1", "DBEdit2");
  struct Passo {
    const char* mensagem;
  } const passos[] = {{"Situação Inválida."}, {"Tipo Inválido."}, {"Descrição Inválida."}};
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.mensagem);
    Mostrados();
    Clica(f, "SbConfirmar");
    EXPECT_EQ(Ultima(), p.mensagem);
    ASSERT_TRUE(EmEntrada(f));
    if (std::string(p.mensagem) == "Situação Inválida.") C<TDBRadioGroup>(f, "rgSituacao")->SelectByUser(0);
    if (std::string(p.mensagem) == "Tipo Inválido.") C<TComboBox>(f, "cbTipo")->SelectByUser(3);
    if (std::string(p.mensagem) == "Descrição Inválida.") Escreve(f, "DBEdit2", "TRANSFERENCIA");
  }
  f->SetActiveControl(C<TWinControl>(f, "edtOperadora"));
  Escreve(f, "edtOperadora", "99999");
  f->SetActiveControl(C<TWinControl>(f, "DBEdit2"));
  EXPECT_EQ(Ultima(), "Operadora inválida.");
  EXPECT_EQ(Le(f, "edtOperadora"), "");
  f->SetActiveControl(C<TWinControl>(f, "edtOperadora"));
  Escreve(f, "edtOperadora", "00001");
  f->SetActiveControl(C<TWinControl>(f, "DBEdit2"));
  EXPECT_EQ(Le(f, "edtNomeOperadora"), "CONFECCOES ALFA LTDA");
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << Ultima();
  EXPECT_EQ(Linhas("SELECT DESCRICAO, TIPO, SITUACAO, OPERADORA FROM HISTCP_001 WHERE HISTORICO = '0020'"),
            "TRANSFERENCIA|04|P|00001\n");
  EXPECT_EQ(Conta("LOG", "TELA = 'CADASTRO DE HISTORICO' AND DESCRICAO = 'INCLUSAO DO HISTORICO 0020'"), 1);

  ASSERT_TRUE(Tb("tbHistorico")->Locate("HISTORICO", Variant(String("0010"))));
  Clica(f, "BtExcluir");
  EXPECT_EQ(Ultima(), " Histórico Utilizado na Tabela Pagamentos. Não é possível excluí-lo.");
  EXPECT_EQ(Conta("HISTCP_001", "HISTORICO = '0010'"), 1);
}

VX_DB_SERVERS(CadClassesTest);

}  // namespace
