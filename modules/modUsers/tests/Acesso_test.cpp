// The rights screen: upward propagation, "Todos", saving, copying onto another user, the saved
// screen options and the refusal of a user without the right.
#include <gtest/gtest.h>

#include "VXDBGrid.h"
#include "teste/EmpresaTeste.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class AcessoTest : public EmpresaTeste {
protected:
  void SetUp() override {
    EmpresaTeste::SetUp();
    if (IsSkipped()) return;
    InstalaPacote("modUsers");
    struct Entrada {
      const char *nivel, *form, *ativo;
    } entradas[] = {{"1", "", "Sim"}, {"12", "", "Sim"}, {"123", "", "Sim"}, {"1234", "TfmModeloRegiao", "Sim"},
                    {"5", "TfmInativa", "Não"}};
    for (auto& e : entradas) {
      Sql(std::string("INSERT INTO ACESSO_MENU (NIVEL, CAPTION, DESCRICAO, NOME_FORM, ATIVO) VALUES ('") + e.nivel +
          "', 'Entrada " + e.nivel + "', 'Desc " + e.nivel + "', '" + e.form + "', '" + e.ativo + "')");
      Direito("JOAO", e.nivel, "Não", "Não", "Não");
      if (std::string(e.nivel) != "12") Direito("MARIA", e.nivel, "Não", "Não", "Não");
    }
    Direito("JOAO", "5", "Sim", "Sim", "Sim");
  }
  TForm* Abre() { return AbreTela("modUsers", "TfmAcesso"); }
  template <class T>
  T* Comp(TForm* f, const char* nome) {
    return dynamic_cast<T*>(f->FindComponent(nome));
  }
  void Clica(TForm* f, const char* nome) { UserClick(Comp<TControl>(f, nome)); }
  void Escolhe(TComboBox* cb, const String& nome) { cb->SelectByUser(cb->Items().IndexOf(nome)); }
  TDataSet* Lista(TForm* f) { return Comp<TDataSet>(f, "cdsAcesso"); }
  // CONSULTA/ALTERA/EXCLUI of a row of the list as "SSS"/"NNN"...
  std::string NaLista(TForm* f, const char* nivel) {
    TDataSet* d = Lista(f);
    TBookmark b = d->GetBookmark();
    std::string r;
    if (d->Locate("LOCAL", Variant(nivel)))
      for (const char* c : {"CONSULTA", "ALTERA", "EXCLUI"}) r += d->FieldByName(c)->AsString() == "Sim" ? "S" : "N";
    d->GotoBookmark(b);
    return r;
  }
  // A click on the row's "Todos" check box when it does not hold the value.
  void Sel(TForm* f, const char* nivel, const char* valor) {
    TDataSet* d = Lista(f);
    ASSERT_TRUE(d->Locate("LOCAL", Variant(nivel)));
    if (d->FieldByName("SEL")->AsString() == valor) return;
    auto* g = Comp<TVXDBGrid>(f, "VXDBGrid4");
    g->ClickCurrentCell(g->GetColumn("SEL")->Index());
  }
  std::string NoBanco(const std::string& usuario, const std::string& nivel) {
    return Valor("SELECT A.CONSULTA || A.ALTERA || A.EXCLUI FROM ACESSO A JOIN ACESSO_USUARIOS U ON U.CODIGO = A.USUARIO "
                 "WHERE U.NOME = '" + usuario + "' AND A.LOCAL = '" + nivel + "'");
  }
  bool Ligado(TForm* f, const char* nome) { return Comp<TControl>(f, nome)->Enabled(); }
};

TEST_P(AcessoTest, DireitoSobeAosNiveisDeCimaEGrava) {
  Entra("MASTER");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  auto* cb = Comp<TComboBox>(f, "CBUsuarios");
  EXPECT_EQ(cb->Text(), "MASTER");
  EXPECT_FALSE(Comp<TTabSheet>(f, "TabOpcoes")->TabVisible());
  Escolhe(cb, "JOAO");
  // Active entries only, in level order, indented by kind.
  TDataSet* d = Lista(f);
  EXPECT_FALSE(d->Locate("LOCAL", Variant("5")));
  ASSERT_TRUE(d->Locate("LOCAL", Variant("1234")));
  EXPECT_EQ(d->FieldByName("LOCAL1")->AsString(), "            1.2.3.4");
  EXPECT_EQ(d->FieldByName("IDTELA")->AsString(), "T");
  ASSERT_TRUE(d->Locate("LOCAL", Variant("123")));
  EXPECT_EQ(d->FieldByName("DESCRICAO1")->AsString(), "    Desc 123");
  EXPECT_EQ(d->FieldByName("IDTELA")->AsString(), "M");
  EXPECT_FALSE(Ligado(f, "BtConfirmar"));
  EXPECT_TRUE(Ligado(f, "BtCopiar"));
  // Submenu rows are drawn in bold; the rights are check boxes.
  auto* g = Comp<TVXDBGrid>(f, "VXDBGrid4");
  g->SetHeight(400);
  g->Paint();
  const int local = g->GetColumn("LOCAL1")->Index();
  ASSERT_NE(g->PaintedCell(local, 4), nullptr);
  EXPECT_TRUE(g->PaintedCell(local, 1)->Bold);   // 1
  EXPECT_TRUE(g->PaintedCell(local, 3)->Bold);   // 123
  EXPECT_FALSE(g->PaintedCell(local, 4)->Bold);  // 1234 opens a screen
  EXPECT_TRUE(g->PaintedCell(0, 1)->CheckBox);
  EXPECT_FALSE(g->PaintedCell(0, 1)->Checked);

  Sel(f, "1234", "S");
  for (const char* n : {"1234", "123", "12", "1"}) EXPECT_EQ(NaLista(f, n), "SSS") << n;
  EXPECT_EQ(d->FieldByName("LOCAL")->AsString(), "1234");  // the edited row stays current
  EXPECT_TRUE(Ligado(f, "BtConfirmar"));
  EXPECT_FALSE(Ligado(f, "BtCopiar"));
  Sel(f, "12", "N");  // parents and children untouched
  EXPECT_EQ(NaLista(f, "12"), "NNN");
  EXPECT_EQ(NaLista(f, "1"), "SSS");
  EXPECT_EQ(NaLista(f, "123"), "SSS");

  Clica(f, "BtConfirmar");
  EXPECT_EQ(NoBanco("JOAO", "1234"), "SimSimSim");
  EXPECT_EQ(NoBanco("JOAO", "12"), "NãoNãoNão");
  EXPECT_EQ(NoBanco("JOAO", "1"), "SimSimSim");
  EXPECT_EQ(NoBanco("JOAO", "5"), "SimSimSim");  // inactive entry: not in the list, not written
  EXPECT_EQ(NoBanco("MARIA", "1"), "NãoNãoNão");
  EXPECT_EQ(Valor("SELECT DESCRICAO || '/' || CHAVE FROM LOG WHERE TELA = 'ACESSO USUARIO'"),
            "ALTERACAO ACESSO USUARIO DE JOAO/JOAO");
  EXPECT_FALSE(Ligado(f, "BtConfirmar"));
  EXPECT_TRUE(Ligado(f, "BtCancelar"));
  EXPECT_TRUE(Ligado(f, "BtCopiar"));

  // "Todos" ticks every row; "Cancelar" brings back what is stored.
  Comp<TCheckBox>(f, "CbTodos")->SetChecked(true);
  for (const char* n : {"1", "12", "123", "1234", "91", "92"}) EXPECT_EQ(NaLista(f, n), "SSS") << n;
  Clica(f, "BtCancelar");
  EXPECT_EQ(NaLista(f, "12"), "NNN");
  EXPECT_EQ(NoBanco("JOAO", "92"), "NãoNãoNão");
}

TEST_P(AcessoTest, CopiaDireitosParaOutroUsuario) {
  Entra("MASTER");
  Direito("JOAO", "12", "Sim", "Não", "Sim");
  Direito("JOAO", "123", "Sim", "Sim", "Sim");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Escolhe(Comp<TComboBox>(f, "CBUsuarios"), "JOAO");
  String caption;
  int itens = -1;
  bool confirmarAntes = true;
  driver->AnswerModal([&](TCustomForm& dlg) {
    caption = dlg.Caption();
    auto* cb = dynamic_cast<TComboBox*>(dlg.FindComponent("CBUsuarios"));
    itens = cb->Items().Count();
    confirmarAntes = dynamic_cast<TControl*>(dlg.FindComponent("BtConfirmar"))->Enabled();
    cb->SetItemIndex(cb->Items().IndexOf("MARIA"));
    if (cb->OnDropDown) cb->OnDropDown(cb);
    if (cb->OnCloseUp) cb->OnCloseUp(cb);
    UserClick(dynamic_cast<TControl*>(dlg.FindComponent("BtConfirmar")));
  });
  driver->Answer(mbYes);
  Clica(f, "BtCopiar");
  EXPECT_EQ(caption, "Copiar permissões de Usuários (Usuário Origem: JOAO)");
  EXPECT_EQ(itens, 2);  // MASTER and MARIA
  EXPECT_FALSE(confirmarAntes);
  EXPECT_EQ(driver->Last().Text, "Acesso Copiado");
  EXPECT_EQ(NoBanco("MARIA", "123"), "SimSimSim");
  EXPECT_EQ(NoBanco("MARIA", "12"), "");  // MARIA has no row for 12: nothing is made
  EXPECT_EQ(NoBanco("MARIA", "5"), "NãoNãoNão");  // inactive entry: not copied
  EXPECT_EQ(Comp<TComboBox>(f, "CBUsuarios")->Text(), "MARIA");
  EXPECT_EQ(Valor("SELECT DESCRICAO || '/' || CHAVE FROM LOG WHERE TELA = 'ACESSO USUARIO'"),
            "COPIA DE ACESSO USUARIO ORIGEM: JOAO DESTINO: MARIA/MARIA");

  // "Fechar" copies nothing.
  Escolhe(Comp<TComboBox>(f, "CBUsuarios"), "MASTER");
  driver->AnswerModal([](TCustomForm& dlg) { UserClick(dynamic_cast<TControl*>(dlg.FindComponent("BtFechar"))); });
  Clica(f, "BtCopiar");
  EXPECT_EQ(NoBanco("MARIA", "91"), "NãoNãoNão");
}

TEST_P(AcessoTest, OpcoesDaTelaDoUsuario) {
  Entra("MASTER");
  const std::string opcoes = "OPCOES_USUARIO_001";
  Sql("INSERT INTO " + opcoes + " (TELA, USUARIO, COMPONENTE, VALOR) VALUES ('TfmModeloRegiao', 'JOAO', 'cbAtivo', '1')");
  Sql("INSERT INTO " + opcoes + " (TELA, USUARIO, COMPONENTE, VALOR) VALUES ('TfmModeloRegiao', 'MARIA', 'cbAtivo', '0')");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Escolhe(Comp<TComboBox>(f, "CBUsuarios"), "JOAO");
  ASSERT_TRUE(Lista(f)->Locate("LOCAL", Variant("1234")));
  UserMenuClick(Comp<TMenuItem>(f, "MiOpcoes"));
  auto* tab = Comp<TTabSheet>(f, "TabOpcoes");
  EXPECT_TRUE(tab->TabVisible());
  EXPECT_EQ(Comp<TPageControl>(f, "PageControl1")->ActivePage(), tab);
  TDataSet* o = Comp<TDataSet>(f, "cdsOpcoes");
  ASSERT_EQ(o->RecordCount(), 1);
  EXPECT_EQ(o->FieldByName("VALOR")->AsString(), "1");
  // Another row of the list reloads the options: none for a submenu.
  ASSERT_TRUE(Lista(f)->Locate("LOCAL", Variant("123")));
  EXPECT_EQ(o->RecordCount(), 0);
  ASSERT_TRUE(Lista(f)->Locate("LOCAL", Variant("1234")));
  ASSERT_EQ(o->RecordCount(), 1);
  // The middle button on the pages hides the options; the left one does not.
  auto* pc = Comp<TPageControl>(f, "PageControl1");
  pc->UserMouseDown(mbLeft);
  EXPECT_TRUE(tab->TabVisible());
  pc->UserMouseDown(mbMiddle);
  EXPECT_FALSE(tab->TabVisible());
  UserMenuClick(Comp<TMenuItem>(f, "MiOpcoes"));
  ASSERT_EQ(o->RecordCount(), 1);
  o->Edit();
  o->FieldByName("VALOR")->SetAsString("0");
  o->Post();
  const std::string longo(1024, 'x');  // the list's length is the table's
  o->Append();
  o->FieldByName("COMPONENTE")->SetAsString("GridLayout");
  o->FieldByName("VALOR")->SetAsString(longo);
  o->Post();
  o->Append();
  o->FieldByName("COMPONENTE")->SetAsString("rgOrdem");
  o->FieldByName("VALOR")->SetAsString("2");
  o->Post();
  Clica(f, "BtGravarOpcoes");
  EXPECT_FALSE(tab->TabVisible());
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM " + opcoes + " WHERE USUARIO = 'JOAO'"), "3");
  EXPECT_EQ(Valor("SELECT VALOR FROM " + opcoes + " WHERE COMPONENTE = 'GridLayout'"), longo);
  EXPECT_EQ(Valor("SELECT VALOR FROM " + opcoes + " WHERE USUARIO = 'JOAO' AND COMPONENTE = 'cbAtivo'"), "0");
  EXPECT_EQ(Valor("SELECT VALOR FROM " + opcoes + " WHERE USUARIO = 'MARIA'"), "0");
  EXPECT_EQ(Valor("SELECT SALVAR_TELA FROM ACESSO_MENU WHERE NIVEL = '1234'"), "S");

  // An empty list deletes the user's options of that screen and leaves the switch as it is.
  Sql("UPDATE ACESSO_MENU SET SALVAR_TELA = 'N' WHERE NIVEL = '1234'");
  UserMenuClick(Comp<TMenuItem>(f, "MiOpcoes"));
  while (!o->IsEmpty()) o->Delete();
  Clica(f, "BtGravarOpcoes");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM " + opcoes + " WHERE USUARIO = 'JOAO'"), "0");
  EXPECT_EQ(Valor("SELECT SALVAR_TELA FROM ACESSO_MENU WHERE NIVEL = '1234'"), "N");
}

// A user without the right on the rights screen saves nothing.
TEST_P(AcessoTest, SemDireitoNaoGrava) {
  TForm* f = Abre();  // JOAO: "Não" on 93
  ASSERT_NE(f, nullptr);
  Sel(f, "1234", "S");
  Clica(f, "BtConfirmar");
  EXPECT_NE(Application->FindComponent("fmNegado"), nullptr);
  EXPECT_EQ(NoBanco("JOAO", "1234"), "NãoNãoNão");
}

VX_DB_SERVERS(AcessoTest);

}  // namespace
