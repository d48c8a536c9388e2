// The user register: a new user from creation to its first password change, its companies, the
// master rule, the cash register, the e-mail check and what deleting or abandoning leaves behind.
#include <gtest/gtest.h>

#include "CpoBusca.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Login.h"
#include "VXDBGrid.h"
#include "VXQuery.h"
#include "teste/EmpresaTeste.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/eventloop.h"
#include "vcl/dbctrls.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class UsuarioTest : public EmpresaTeste {
protected:
  void SetUp() override {
    EmpresaTeste::SetUp();
    if (IsSkipped()) return;
    InstalaPacote("modUsers");
    Sql("INSERT INTO EMPRESA (EMP_PAT, EMP_NOME) VALUES ('_002', 'TECELAGEM FILIAL')");
  }
  template <class T>
  T* Comp(TForm* f, const char* nome) {
    return dynamic_cast<T*>(f->FindComponent(nome));
  }
  void Clica(TForm* f, const char* nome) { UserClick(Comp<TControl>(f, nome)); }
  void Texto(TForm* f, const char* nome, const String& v) { Comp<TCustomEdit>(f, nome)->SetText(v); }
  bool Editando(TForm* f) { return Comp<TPanel>(f, "PainelConfirma")->Visible(); }
  // Ticks or clears a check-box column of a company row with a click on its cell.
  void Empresa(TForm* f, const char* empresa, const char* coluna, const char* valor) {
    auto* d = Comp<TDataSet>(f, "cdsEmpresas");
    ASSERT_TRUE(d->Locate("EMP_PAT", Variant(empresa)));
    if (d->FieldByName(coluna)->AsString() == valor) return;
    auto* g = Comp<TVXDBGrid>(f, "GridEmpresas");
    g->ClickCurrentCell(g->GetColumn(coluna)->Index());
  }
  // Chooses the row of the search form where `coluna` is `valor`.
  void Escolhe(const char* coluna, const char* valor) {
    driver->AnswerModal([coluna, valor](TCustomForm& f) {
      auto& b = dynamic_cast<TfrmCpoBusca&>(f);
      ASSERT_TRUE(b.QryBusca->Locate(coluna, Variant(valor))) << valor;
      UserClick(b.BitBtn2);
    });
  }
  // Includes a user on the open register (still in entry mode when a check refuses it).
  void Inclui(TForm* f, const char* nome, const char* email, int tipo = 0) {
    Clica(f, "BtIncluir");
    Texto(f, "edtNome", nome);
    Texto(f, "EdtEmailUsu", email);
    Comp<TComboBox>(f, "CbTipo")->SetItemIndex(tipo);
  }
  void Login(const String& nome) {
    Funcoes::vUsuario = nome;
    Funcoes::vUsuarioCodigo = Valor("SELECT CODIGO FROM ACESSO_USUARIOS WHERE NOME = '" + nome + "'");
  }
  void Fecha(TForm* f) { f->Close(); ProcessMessages(); }
};

// A master creates a user with the default password, one company and the right to one screen, and
// copies the rights to a second user; the user opens that screen, is refused another, and changes
// the password under the strength rule.
TEST_P(UsuarioTest, MasterCriaUsuarioQueEntraETrocaASenha) {
  Entra("MASTER");
  Sql("INSERT INTO ACESSO_USUARIOS (CODIGO, NOME, TIPO, ATIVO) VALUES ('9999', 'OCULTO', '2', 'S')");
  TForm* f = AbreTela("modUsers", "TfmUsuarios");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Caption(), "Cadastro de Usuários");
  EXPECT_EQ(Comp<TDataSet>(f, "tbUsuarios")->RecordCount(), 3);  // 9999 is hidden
  // The list holds no password, so neither its grid nor an export of it can show one.
  EXPECT_EQ(Comp<TDataSet>(f, "tbUsuarios")->FindField("SENHA"), nullptr);
  EXPECT_EQ(Comp<TDataSet>(f, "tbUsuarios")->FindField("SENHA_EMAIL"), nullptr);
  EXPECT_NE(Comp<TDataSet>(f, "tbUsuarios")->FindField("EMAIL"), nullptr);
  Inclui(f, "pedro", "pedro@malharia.com.br");
  EXPECT_EQ(Comp<TDBEdit>(f, "edtCodigo")->Text(), "0004");  // 9999 is not counted
  Empresa(f, "002", "IDSEL", "S");  // written at once
  EXPECT_EQ(Valor("SELECT EMPRESA FROM ACESSO_EMPRESA WHERE USUARIO = '0004'"), "002");
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(Editando(f)) << driver->Last().Text;
  // The master is told the first password.
  EXPECT_EQ(driver->Last().Text,
            "Usuário PEDRO incluído com a senha inicial \"123456\". Ele deve trocá-la ao entrar pela primeira vez.");
  EXPECT_EQ(Valor("SELECT SENHA FROM ACESSO_USUARIOS WHERE NOME = 'PEDRO'"), Funcoes::HashSenhaUsuario("123456", "PEDRO"));
  EXPECT_EQ(Valor("SELECT TIPO || ATIVO FROM ACESSO_USUARIOS WHERE NOME = 'PEDRO'"), "0S");
  // A rights row "Não" for every menu entry.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM ACESSO WHERE USUARIO = '0004' AND CONSULTA = 'Não' AND ALTERA = 'Não'"),
            Valor("SELECT COUNT(*) FROM ACESSO_MENU"));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE TELA = 'USUARIOS' AND CHAVE = '0004' AND OPERACAO = 'Inclusão'"), "1");
  // Still on the default password: the register will not change the user.
  Clica(f, "BtAlterar");
  EXPECT_EQ(driver->Last().Text, "Impossível alterar usuário.\r\nSolicite ao usuário PEDRO que recadastre sua senha.");
  EXPECT_FALSE(Editando(f));
  Fecha(f);

  // The right to the menu register, copied to MARIA.
  TForm* a = AbreTela("modUsers", "TfmAcesso");
  ASSERT_NE(a, nullptr);
  auto* cb = Comp<TComboBox>(a, "CBUsuarios");
  cb->SelectByUser(cb->Items().IndexOf("PEDRO"));
  auto* lista = Comp<TDataSet>(a, "cdsAcesso");
  ASSERT_TRUE(lista->Locate("LOCAL", Variant("92")));
  lista->Edit();
  lista->FieldByName("SEL")->SetAsString("S");
  lista->Post();
  Clica(a, "BtConfirmar");
  driver->AnswerModal([](TCustomForm& dlg) {
    auto* c = dynamic_cast<TComboBox*>(dlg.FindComponent("CBUsuarios"));
    c->SetItemIndex(c->Items().IndexOf("MARIA"));
    c->OnCloseUp(c);
    UserClick(dynamic_cast<TControl*>(dlg.FindComponent("BtConfirmar")));
  });
  driver->Answer(mbYes);
  Clica(a, "BtCopiar");
  EXPECT_EQ(Valor("SELECT CONSULTA || ALTERA FROM ACESSO WHERE USUARIO = '0003' AND LOCAL = '92'"), "SimSim");
  EXPECT_EQ(Valor("SELECT CONSULTA || ALTERA FROM ACESSO WHERE USUARIO = '0004' AND LOCAL = '9'"), "SimSim");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM ACESSO WHERE USUARIO = '0003' AND LOCAL = '9'"), "0");  // no row: none made
  Fecha(a);

  // PEDRO works on the menu register and is refused the user register.
  Login("PEDRO");
  TForm* m = AbreTela("modUsers", "TfmMenu");
  ASSERT_NE(m, nullptr);
  Clica(m, "BtIncluir");
  EXPECT_TRUE(Editando(m));
  Clica(m, "SbDesistir");
  TForm* u = AbreTela("modUsers", "TfmUsuarios");
  ASSERT_NE(u, nullptr);
  Clica(u, "BtIncluir");
  EXPECT_FALSE(Editando(u));
  auto* negado = dynamic_cast<TForm*>(Application->FindComponent("fmNegado"));
  ASSERT_NE(negado, nullptr);

  // The password change: a weak password is refused, a strong one stored.
  TForm* s = AbreTela("modUsers", "TfmSenha");
  ASSERT_NE(s, nullptr);
  Texto(s, "edtSenha", "123456");
  Texto(s, "edtNova", "abcdef");
  Texto(s, "edtConfirme", "abcdef");
  Clica(s, "btnConfirmar");
  EXPECT_EQ(driver->Last().Text, "A nova senha não atende os requisitos mínimos de segurança.");
  Texto(s, "edtNova", "Forte-123");
  Texto(s, "edtConfirme", "Forte-123");
  Clica(s, "btnConfirmar");
  EXPECT_EQ(Valor("SELECT SENHA FROM ACESSO_USUARIOS WHERE NOME = 'PEDRO'"),
            Funcoes::HashSenhaUsuario("Forte-123", "PEDRO"));
}

// Only a master makes or changes a master; a user MARIA may administer is changed normally.
TEST_P(UsuarioTest, SomenteMasterMexeEmMaster) {
  Direito("MARIA", "94", "Sim", "Sim", "Sim");
  Entra("MARIA");
  TForm* f = AbreTela("modUsers", "TfmUsuarios");
  ASSERT_NE(f, nullptr);
  auto* t = Comp<TDataSet>(f, "tbUsuarios");
  ASSERT_TRUE(t->Locate("NOME", Variant("MASTER")));
  for (const char* botao : {"BtAlterar", "BtExcluir", "BtRestSenha"}) {
    driver->Clear();
    Clica(f, botao);
    EXPECT_EQ(driver->Last().Text, "Somente um usuário Master pode alterar um usuário Master.") << botao;
  }
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM ACESSO_USUARIOS WHERE NOME = 'MASTER'"), "1");
  Inclui(f, "CHEFE", "chefe@malharia.com.br", 2);
  Clica(f, "SbConfirmar");
  EXPECT_EQ(driver->Last().Text, "Somente um usuário Master pode cadastrar um usuário Master.");
  EXPECT_TRUE(Editando(f));
  Comp<TComboBox>(f, "CbTipo")->SetItemIndex(1);
  Clica(f, "SbConfirmar");
  EXPECT_FALSE(Editando(f));
  EXPECT_EQ(Valor("SELECT TIPO FROM ACESSO_USUARIOS WHERE NOME = 'CHEFE'"), "1");

  // JOAO, with a password of his own, is changed; his mail password is stored scrambled.
  ASSERT_TRUE(t->Locate("NOME", Variant("JOAO")));
  Clica(f, "BtAlterar");
  ASSERT_TRUE(Editando(f));
  EXPECT_FALSE(Comp<TControl>(f, "edtNome")->Enabled());
  Texto(f, "EdtEmailUsu", "joao@malharia.com.br");
  Texto(f, "EdtSenha_EMAIL", "segredo");
  Clica(f, "SbConfirmar");
  EXPECT_FALSE(Editando(f));
  const std::string guardada = Valor("SELECT SENHA_EMAIL FROM ACESSO_USUARIOS WHERE NOME = 'JOAO'");
  EXPECT_NE(guardada, "segredo");
  EXPECT_EQ(Funcoes::rtncodificar(guardada, "VXQUELVOMAIL"), "segredo");
  EXPECT_EQ(Comp<TEdit>(f, "EdtSenha_EMAIL")->Text(), "segredo");
}

// Refusals of "Confirmar": the e-mail, a duplicate name, a cash register of another user.
TEST_P(UsuarioTest, RecusasAoConfirmar) {
  Entra("MASTER");
  TForm* f = AbreTela("modUsers", "TfmUsuarios");
  ASSERT_NE(f, nullptr);
  Inclui(f, "JOAO", "");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(driver->Last().Text, "E-mail inválido.");
  Texto(f, "EdtEmailUsu", "joao@x.com");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(driver->Last().Text, "Nome de Usuário ja cadastrado!");
  EXPECT_TRUE(Editando(f));
  Texto(f, "edtNome", "CAIXA1");
  auto* pc = Comp<TPageControl>(f, "PCDados");
  ASSERT_TRUE(pc->SelectTabByUser(Comp<TTabSheet>(f, "TabCaixa")));
  EXPECT_EQ(Comp<TDBEdit>(f, "edtNrCaixa")->Text(), "1");
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(Editando(f)) << driver->Last().Text;
  EXPECT_EQ(Valor("SELECT NRCAIXA FROM VOZUV_CAIXA_001 WHERE USUARIO = 'CAIXA1'"), "1");

  Inclui(f, "CAIXA2", "c2@x.com");
  ASSERT_TRUE(pc->SelectTabByUser(Comp<TTabSheet>(f, "TabCaixa")));
  EXPECT_EQ(Comp<TDBEdit>(f, "edtNrCaixa")->Text(), "2");
  Texto(f, "edtNrCaixa", "1");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(driver->Last().Text, "Nr. Caixa já utilizado pelo usuário CAIXA1");
  EXPECT_TRUE(Editando(f));
  Clica(f, "SbDesistir");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM ACESSO_USUARIOS WHERE NOME = 'CAIXA2'"), "0");
}

// Companies: chosen and dropped at once, one default; abandoning a new user or deleting one leaves
// no company or rights rows for its code.
TEST_P(UsuarioTest, EmpresasDesistenciaEExclusao) {
  Entra("MASTER");
  TForm* f = AbreTela("modUsers", "TfmUsuarios");
  ASSERT_NE(f, nullptr);
  Inclui(f, "NOVO", "novo@x.com");
  Empresa(f, "001", "IDSEL", "S");
  Empresa(f, "002", "IDSEL", "S");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM ACESSO_EMPRESA WHERE USUARIO = '0004'"), "2");
  Clica(f, "SbDesistir");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM ACESSO_EMPRESA WHERE USUARIO = '0004'"), "0");

  Inclui(f, "NOVO", "novo@x.com");
  Empresa(f, "001", "IDSEL", "S");
  Empresa(f, "002", "IDSEL", "S");
  Empresa(f, "001", "PADRAO", "S");
  Empresa(f, "002", "PADRAO", "S");  // another is default: undone without a word
  EXPECT_EQ(Valor("SELECT EMPRESA FROM ACESSO_EMPRESA WHERE USUARIO = '0004' AND PADRAO = 'S'"), "001");
  EXPECT_EQ(Comp<TDataSet>(f, "cdsEmpresas")->FieldByName("PADRAO")->AsString(), "");  // as it was
  Empresa(f, "001", "PADRAO", "N");
  Empresa(f, "002", "PADRAO", "S");
  EXPECT_EQ(Valor("SELECT EMPRESA FROM ACESSO_EMPRESA WHERE USUARIO = '0004' AND PADRAO = 'S'"), "002");
  Empresa(f, "001", "IDSEL", "N");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM ACESSO_EMPRESA WHERE USUARIO = '0004'"), "1");
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(Editando(f));
  EXPECT_NE(Valor("SELECT COUNT(*) FROM ACESSO WHERE USUARIO = '0004'"), "0");

  ASSERT_TRUE(Comp<TDataSet>(f, "tbUsuarios")->Locate("NOME", Variant("NOVO")));
  driver->Answer(mbYes);
  Clica(f, "BtExcluir");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM ACESSO_USUARIOS WHERE CODIGO = '0004'"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM ACESSO_EMPRESA WHERE USUARIO = '0004'"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM ACESSO WHERE USUARIO = '0004'"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE TELA = 'USUARIOS' AND OPERACAO = 'Exclusão'"), "1");
}

TEST_P(UsuarioTest, RestauraSenhaPadrao) {
  Entra("MASTER");
  TForm* f = AbreTela("modUsers", "TfmUsuarios");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Comp<TDataSet>(f, "tbUsuarios")->Locate("NOME", Variant("JOAO")));
  driver->Answer(mbNo);
  Clica(f, "BtRestSenha");
  EXPECT_EQ(driver->Last().DefaultButton, mbNo);
  EXPECT_EQ(Valor("SELECT SENHA FROM ACESSO_USUARIOS WHERE NOME = 'JOAO'"), Funcoes::HashSenhaUsuario("Senha-123", "JOAO"));
  driver->Answer(mbYes);
  Clica(f, "BtRestSenha");
  EXPECT_EQ(Valor("SELECT SENHA FROM ACESSO_USUARIOS WHERE NOME = 'JOAO'"), Funcoes::HashSenhaUsuario("123456", "JOAO"));
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'USUARIOS'"), "RESTAURADO A SENHA PADRAO DO USUARIO JOAO");
}

// The address check when the user leaves an e-mail edit.
TEST_P(UsuarioTest, ValidaEmailAoSairDoCampo) {
  Entra("MASTER");
  TForm* f = AbreTela("modUsers", "TfmUsuarios");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Comp<TDataSet>(f, "tbUsuarios")->Locate("NOME", Variant("JOAO")));
  Clica(f, "BtAlterar");
  ASSERT_TRUE(Editando(f));
  struct Caso {
    const char* email;
    bool valido;
  } casos[] = {
      {"", true},
      {"joao@malharia.com.br", true},
      {"joao.silva@malharia.com", true},
      {"\"joao silva\"@malharia.com", true},
      {"joao@localhost", false},  // one label
      {"joao@mal-haria.com.br", true},
      {"joao@malharia-.com", false},  // label ending in a hyphen
      {"joao@-malharia.com", false},
      {"joao@@malharia.com", false},
      {"joao..silva@malharia.com", false},
      {"joao@malharia.com.", false},
      {"jo(ao@malharia.com", false},
      {"joão@malharia.com", true},   // code 227 is an atom character
      {"jo€o@malharia.com", false},  // above 255
  };
  ASSERT_TRUE(Comp<TPageControl>(f, "PCDados")->SelectTabByUser(Comp<TTabSheet>(f, "TabEmail")));
  auto* ed = Comp<TWinControl>(f, "EdtEMAIL");
  for (auto& c : casos) {
    driver->Clear();
    f->SetActiveControl(ed);
    Texto(f, "EdtEMAIL", c.email);
    f->PressKey(VK_TAB);
    EXPECT_EQ(driver->Shown.empty(), c.valido) << c.email;
    if (!c.valido) {
      EXPECT_EQ(driver->Last().Text, "Endereço de e-mail inválido.");
      EXPECT_EQ(driver->Last().Caption, "Cadastro de Usuários");
    }
  }
  Clica(f, "SbDesistir");
}

// The code edits show the name or description of what they hold; the search buttons fill their
// own fields; "Consultar" moves to the chosen user; a title click sorts the users.
TEST_P(UsuarioTest, BuscasDescricoesConsultaEOrdem) {
  Sql("INSERT INTO REPRESEN_001 (CODREP, NOME) VALUES ('00007', 'CARLOS REPRESENTACOES')");
  Sql("INSERT INTO PESSOAL_001 (CODIGO, NOME) VALUES ('00012', 'ANA COSTUREIRA')");
  Sql("INSERT INTO CADCONTA_001 (CONTA, CODIGO, DESCRICAO) VALUES ('1.1.01', '001', 'CAIXA DA LOJA')");
  Sql("INSERT INTO DEPOSITO_001 (CODIGO, DESCRICAO) VALUES ('000003', 'LOJA CENTRO')");
  Entra("MASTER");
  TForm* f = AbreTela("modUsers", "TfmUsuarios");
  ASSERT_NE(f, nullptr);
  auto* t = Comp<TDataSet>(f, "tbUsuarios");

  // Sorting by the clicked title.
  auto* grade = Comp<TVXDBGrid>(f, "GridUsuarios");
  grade->UserTitleClick(grade->GetColumn("NOME")->Index());
  t->First();
  EXPECT_EQ(t->FieldByName("NOME")->AsString(), "JOAO");
  grade->UserTitleClick(grade->GetColumn("CODIGO")->Index());
  t->First();
  EXPECT_EQ(t->FieldByName("NOME")->AsString(), "MASTER");

  Escolhe("NOME", "MARIA");
  Clica(f, "BtConsultar");
  EXPECT_EQ(t->FieldByName("NOME")->AsString(), "MARIA");

  Clica(f, "BtAlterar");
  ASSERT_TRUE(Editando(f));
  Texto(f, "EdtCodRep", "00099");
  EXPECT_EQ(Comp<TEdit>(f, "EdtNomeRep")->Text(), "");
  Texto(f, "EdtCodRep", "00007");
  EXPECT_EQ(Comp<TEdit>(f, "EdtNomeRep")->Text(), "CARLOS REPRESENTACOES");
  Escolhe("CODIGO", "00012");
  Clica(f, "PqPessoal");
  EXPECT_EQ(Comp<TDBEdit>(f, "EdtCodFun")->Text(), "00012");
  EXPECT_EQ(Comp<TEdit>(f, "EdtNomeFun")->Text(), "ANA COSTUREIRA");
  Texto(f, "EdtEmailUsu", "maria@malharia.com.br");
  auto* pc = Comp<TPageControl>(f, "PCDados");
  pc->SelectTabByUser(Comp<TTabSheet>(f, "TabCaixa"));
  Escolhe("CONTA", "1.1.01");
  Clica(f, "PqConta");
  EXPECT_EQ(Comp<TEdit>(f, "edtDescConta")->Text(), "CAIXA DA LOJA");
  Texto(f, "edtDeposito", "000003");
  EXPECT_EQ(Comp<TEdit>(f, "edtDescDeposito")->Text(), "LOJA CENTRO");
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(Editando(f)) << driver->Last().Text;
  EXPECT_EQ(Valor("SELECT CODREP || '/' || CODFUN FROM ACESSO_USUARIOS WHERE NOME = 'MARIA'"), "00007/00012");
  EXPECT_EQ(Valor("SELECT CONTA || '/' || DEPOSITO FROM VOZUV_CAIXA_001 WHERE USUARIO = 'MARIA'"), "1.1.01/000003");
}

VX_DB_SERVERS(UsuarioTest);

}  // namespace
