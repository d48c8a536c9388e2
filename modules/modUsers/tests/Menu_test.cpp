// The menu register: subtree deactivation, deletion with the rights, the rights of a new entry and
// the entries' package and screen kept to masters.
#include <gtest/gtest.h>

#include "teste/EmpresaTeste.h"
#include "vcl/dbctrls.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class MenuTest : public EmpresaTeste {
protected:
  void SetUp() override {
    EmpresaTeste::SetUp();
    if (IsSkipped()) return;
    InstalaPacote("modUsers");
    for (const char* n : {"1", "12", "121", "1211", "13"})
      Sql(std::string("INSERT INTO ACESSO_MENU (NIVEL, CAPTION, ATIVO) VALUES ('") + n + "', 'Entrada " + n + "', 'Sim')");
  }
  TForm* Abre() { return AbreTela("modUsers", "TfmMenu"); }
  template <class T>
  T* Comp(TForm* f, const char* nome) {
    return dynamic_cast<T*>(f->FindComponent(nome));
  }
  void Clica(TForm* f, const char* nome) { UserClick(Comp<TControl>(f, nome)); }
  void Texto(TForm* f, const char* nome, const String& v) { Comp<TDBEdit>(f, nome)->SetText(v); }
  std::string Ativo(const std::string& nivel) { return Valor("SELECT ATIVO FROM ACESSO_MENU WHERE NIVEL = '" + nivel + "'"); }
  std::string Direitos(const std::string& usuario, const std::string& nivel) {
    return Valor("SELECT A.CONSULTA || A.ALTERA || A.EXCLUI FROM ACESSO A JOIN ACESSO_USUARIOS U ON U.CODIGO = A.USUARIO "
                 "WHERE U.NOME = '" + usuario + "' AND A.LOCAL = '" + nivel + "'");
  }
};

TEST_P(MenuTest, DesativaASubarvoreEExcluiOsDireitosDaEntrada) {
  Entra("MASTER");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Caption(), "Cadastro de Menus");
  auto* t = dynamic_cast<TDataSet*>(f->FindComponent("tbMenu"));
  ASSERT_TRUE(t->Locate("NIVEL", Variant("12")));
  Clica(f, "BtAlterar");
  Clica(f, "cbAtivo");  // "Sim" -> "Não"
  Clica(f, "SbConfirmar");
  for (auto [nivel, ativo] : {std::pair{"12", "Não"}, {"121", "Não"}, {"1211", "Não"}, {"13", "Sim"}, {"1", "Sim"}})
    EXPECT_EQ(Ativo(nivel), ativo) << nivel;
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'MENU'"), "ALTERACAO DO MENU 12 - ENTRADA 12");
  // Reactivating the entry leaves its subtree as it was.
  ASSERT_TRUE(t->Locate("NIVEL", Variant("12")));
  Clica(f, "BtAlterar");
  Clica(f, "cbAtivo");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(Ativo("12"), "Sim");
  EXPECT_EQ(Ativo("121"), "Não");

  Direito("JOAO", "12", "Sim", "Sim", "Sim");
  Direito("JOAO", "121", "Sim", "Não", "Não");
  ASSERT_TRUE(t->Locate("NIVEL", Variant("12")));
  driver->Answer(mbNo);
  Clica(f, "BtExcluir");
  EXPECT_EQ(driver->Last().Text, "Deseja eliminar este Registro?");
  EXPECT_EQ(driver->Last().Caption, "Eliminação de Registro");
  EXPECT_EQ(Ativo("12"), "Sim");
  driver->Answer(mbYes);
  Clica(f, "BtExcluir");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM ACESSO_MENU WHERE NIVEL = '12'"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM ACESSO WHERE LOCAL = '12'"), "0");
  EXPECT_EQ(Direitos("JOAO", "121"), "SimNãoNão");
  EXPECT_EQ(Ativo("121"), "Não");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE TELA = 'MENU' AND OPERACAO = 'Exclusão' AND CHAVE = '12'"), "1");
}

// A new entry starts active without OnClick; every user gets a rights row (masters "Sim"), so an
// ordinary user gains nothing by omission.
TEST_P(MenuTest, NovaEntradaDaDireitosNaoAosUsuarios) {
  Entra("MASTER");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Clica(f, "BtIncluir");
  EXPECT_TRUE(Comp<TPanel>(f, "PainelConfirma")->Visible());
  EXPECT_EQ(f->ActiveControl(), f->FindComponent("edtNivel"));
  EXPECT_TRUE(Comp<TDBCheckBox>(f, "cbAtivo")->Checked());
  EXPECT_FALSE(Comp<TDBCheckBox>(f, "cbOnClick")->Checked());
  Texto(f, "edtNivel", "14");
  Texto(f, "edtCaption", "Bancos");
  Texto(f, "edtBpl", "modModelo");
  Texto(f, "edtForm", "TfmModeloRegiao");
  Clica(f, "SbConfirmar");
  EXPECT_TRUE(Comp<TPanel>(f, "PainelControle")->Visible());
  EXPECT_EQ(Valor("SELECT ONCLICK || '/' || ATIVO || '/' || NOME_FORM FROM ACESSO_MENU WHERE NIVEL = '14'"),
            "Não/Sim/TfmModeloRegiao");
  EXPECT_EQ(Direitos("MASTER", "14"), "SimSimSim");
  EXPECT_EQ(Direitos("JOAO", "14"), "NãoNãoNão");
  EXPECT_EQ(Direitos("MARIA", "14"), "NãoNãoNão");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'MENU'"), "INCLUSAO DO MENU 14 - BANCOS");

  // The same level again: the error is shown and the input stays.
  Clica(f, "BtIncluir");
  Texto(f, "edtNivel", "14");
  Texto(f, "edtCaption", "Outra");
  Clica(f, "SbConfirmar");
  EXPECT_TRUE(Comp<TPanel>(f, "PainelConfirma")->Visible());
  EXPECT_EQ(Comp<TDBEdit>(f, "edtCaption")->Text(), "Outra");
  Clica(f, "SbDesistir");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM ACESSO WHERE LOCAL = '14'"), "3");
}

// Refusals: no right, then a right but no master for the package and screen of an entry.
TEST_P(MenuTest, RecusasDeDireitoEDeMaster) {
  TForm* f = Abre();  // JOAO, "Não" on 92
  ASSERT_NE(f, nullptr);
  Clica(f, "BtIncluir");
  EXPECT_FALSE(Comp<TPanel>(f, "PainelConfirma")->Visible());
  EXPECT_NE(Application->FindComponent("fmNegado"), nullptr);

  Direito("JOAO", "92", "Sim", "Sim", "Não");
  auto* t = dynamic_cast<TDataSet*>(f->FindComponent("tbMenu"));
  ASSERT_TRUE(t->Locate("NIVEL", Variant("13")));
  Clica(f, "BtAlterar");
  Texto(f, "edtCaption", "Nova");
  Texto(f, "edtBpl", "../../tmp/mal");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(driver->Last().Text, "Nome BPL inválido.");
  Texto(f, "edtBpl", "modModelo");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(driver->Last().Text, "Somente um usuário Master pode definir o pacote e a tela de uma entrada do menu.");
  EXPECT_TRUE(Comp<TPanel>(f, "PainelConfirma")->Visible());
  Texto(f, "edtBpl", "");
  Clica(f, "SbConfirmar");  // the caption alone is his to change
  EXPECT_EQ(Valor("SELECT CAPTION FROM ACESSO_MENU WHERE NIVEL = '13'"), "Nova");
  Clica(f, "BtExcluir");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM ACESSO_MENU WHERE NIVEL = '13'"), "1");
}

VX_DB_SERVERS(MenuTest);

}  // namespace
