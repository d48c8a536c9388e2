// Access rights, the supervisor password prompt and the password checks.
#include "Funcoes/Telas.h"
#include "funcoes_fixture.h"
#include "vcl/forms.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"

using namespace Funcoes;

class FuncoesAcessoTest : public FuncoesDbTest {
protected:
  void SetUp() override {
    FuncoesDbTest::SetUp();
    if (IsSkipped()) return;
    Usuario("0001", "JOAO", "0", "joao", "S");
    Usuario("0002", "ANA", "1", "ana123", nullptr);
    Usuario("0003", "MESTRE", "2", "mestre", "S");
    Usuario("0004", "BETO", "1", "beto", "N");  // inactive supervisor
    Usuario("0005", "CARLA", "2", "ana123", "S");  // same password as ANA, later row
    Sql("INSERT INTO ACESSO_MENU (NIVEL, NOME_FORM, DESCRICAO) VALUES ('01.02', 'TfmVenPedSimples', 'Pedidos')");
    Sql("INSERT INTO ACESSO (CODIGO, USUARIO, LOCAL, CONSULTA, ALTERA, EXCLUI) VALUES (1, '0001', '01.02', 'Sim', 'Sim', 'Não')");
    Sql("INSERT INTO ACESSO (CODIGO, USUARIO, LOCAL, CONSULTA, ALTERA, EXCLUI) VALUES (2, '0003', '01.02', 'Sim', 'Não', 'Sim')");
    SetMostraNegado([this](bool modal) { negados.push_back(modal); });
  }
  void TearDown() override {
    SetMostraNegado(nullptr);
    FuncoesDbTest::TearDown();
  }
  void Usuario(const char* codigo, const char* nome, const char* tipo, const char* senha, const char* ativo) {
    Sql(std::string("INSERT INTO ACESSO_USUARIOS (CODIGO, NOME, TIPO, SENHA, ATIVO) VALUES ('") + codigo + "', '" +
        nome + "', '" + tipo + "', '" + HashSenhaUsuario(senha, nome) + "', " +
        (ativo ? std::string("'") + ativo + "'" : std::string("NULL")) + ")");
  }
  // Types the password into the prompt and presses OK.
  static vcl::TScriptedUIDriver::TModalScript Digita(const std::string& senha) {
    return [senha](vcl::TCustomForm& f) {
      EXPECT_EQ(f.Caption(), "Controle de Acesso");
      auto* lbl = dynamic_cast<vcl::TLabel*>(f.FindComponent("lblPrompt"));
      ASSERT_NE(lbl, nullptr);
      EXPECT_EQ(lbl->Caption(), "Senha Supervisor");
      auto* ed = dynamic_cast<vcl::TEdit*>(f.FindComponent("edtSenha"));
      ASSERT_NE(ed, nullptr);
      ed->SetText(senha);
      EXPECT_EQ(ed->DisplayText(), std::string(senha.size(), '*'));
      vcl::UserClick(dynamic_cast<vcl::TControl*>(f.FindComponent("btnOK")));
    };
  }
  std::vector<bool> negados;
};

TEST_P(FuncoesAcessoTest, RightsColumnsDecideForAUserOfTheRequiredType) {
  vUsuario = "JOAO";
  EXPECT_TRUE(Acessa("TfmVenPedSimples", 'C', "0"));
  EXPECT_TRUE(Acessa("TFMVENPEDSIMPLES", 'A', "0"));
  EXPECT_TRUE(negados.empty());
  EXPECT_FALSE(Acessa("TfmVenPedSimples", 'E', "0"));
  EXPECT_EQ(negados, std::vector<bool>{false});  // the notice, not modal
  // No rights row for the screen (or the report code): not restricted.
  EXPECT_TRUE(Acessa("TfmOutraTela", 'E', "2"));
  EXPECT_TRUE(Acessa("TfmVenPedSimples", 'E', "0", "R1"));
  // A master asking for an operation that requires a supervisor: the rights columns only.
  vUsuario = "MESTRE";
  EXPECT_FALSE(Acessa("TfmVenPedSimples", 'A', "1"));
  EXPECT_TRUE(Acessa("TfmVenPedSimples", 'E', "1"));
  EXPECT_THROW(Acessa("TfmVenPedSimples", 'X', "0"), vcl::Exception);
}

TEST_P(FuncoesAcessoTest, ALowerTypeNeedsASupervisorPassword) {
  vcl::TScriptedUIDriver ui;
  vUsuario = "JOAO";
  // ALTERA is "Sim", but the screen requires a supervisor: the password is asked.
  ui.AnswerModal(Digita("ana123"));
  EXPECT_TRUE(Acessa("TfmVenPedSimples", 'A', "1"));
  EXPECT_EQ(vSupervisor, "ANA");  // the first of two users with that password
  EXPECT_EQ(vSenha, "ana123");
  // The password overrides the type only; the rights columns are not consulted.
  ui.AnswerModal(Digita("a#na1#23"));  // "#" is ignored
  EXPECT_TRUE(Acessa("TfmVenPedSimples", 'E', "1"));
  EXPECT_TRUE(negados.empty());

  ui.AnswerModal(Digita("errada"));
  EXPECT_FALSE(Acessa("TfmVenPedSimples", 'A', "1"));
  EXPECT_EQ(vSupervisor, "");
  ui.AnswerModal(Digita("beto"));  // correct, but the supervisor is inactive
  EXPECT_FALSE(Acessa("TfmVenPedSimples", 'A', "1"));
  EXPECT_EQ(negados, (std::vector<bool>{true, true}));  // modal notices
  // ANA is no master, CARLA (same password) is.
  ui.AnswerModal(Digita("ana123"));
  EXPECT_TRUE(Acessa("TfmVenPedSimples", 'A', "2"));
  EXPECT_EQ(vSupervisor, "CARLA");

  // Cancelled prompt: refused without the notice.
  ui.AnswerModal([](vcl::TCustomForm& f) { vcl::UserClick(dynamic_cast<vcl::TControl*>(f.FindComponent("btnCancelar"))); });
  EXPECT_FALSE(Acessa("TfmVenPedSimples", 'A', "1"));
  EXPECT_EQ(negados.size(), 2u);
  EXPECT_EQ(ui.Pending(), 0);
}

// The rights rows of many screens in one query give Acessa's answer for each, asking and showing
// nothing: no row, "Sim", anything else, or a type below the one required.
TEST_P(FuncoesAcessoTest, RightsOfManyScreensAsAcessaReadsThem) {
  Sql("INSERT INTO ACESSO_MENU (NIVEL, NOME_FORM, RELATORIO) VALUES ('02.01', 'TfmRelatorio', 'R1')");
  Sql("INSERT INTO ACESSO_MENU (NIVEL, NOME_FORM, RELATORIO) VALUES ('02.02', 'TfmRelatorio', 'R2')");
  Sql("INSERT INTO ACESSO (CODIGO, USUARIO, LOCAL, CONSULTA, ALTERA, EXCLUI) VALUES (3, '0001', '02.01', 'Sim', 'Não', 'Não')");
  Sql("INSERT INTO ACESSO (CODIGO, USUARIO, LOCAL, CONSULTA, ALTERA, EXCLUI) VALUES (4, '0001', '02.02', 'Não', 'Não', 'Não')");
  const std::vector<TTelaMenu> telas = {
      {"TfmVenPedSimples", ""}, {"tfmvenpedsimples", ""}, {"TfmOutra", ""}, {"TfmRelatorio", "R1"},
      {"TfmRelatorio", "R2"},   {"TfmRelatorio", ""},     {"TfmRelatorio", "R9"}};
  using D = TDireitoTela;
  vUsuario = "JOAO";
  EXPECT_EQ(DireitosTelas(telas, 'C', "0"), (std::vector<D>{D::Sim, D::Sim, D::SemLinha, D::Sim, D::Nao, D::Sim, D::SemLinha}));
  EXPECT_EQ(DireitosTelas(telas, 'E', "0"), (std::vector<D>{D::Nao, D::Nao, D::SemLinha, D::Nao, D::Nao, D::Nao, D::SemLinha}));
  EXPECT_EQ(DireitosTelas(telas, 'C', "1"),
            (std::vector<D>{D::Supervisor, D::Supervisor, D::SemLinha, D::Supervisor, D::Supervisor, D::Supervisor, D::SemLinha}));
  // The same answers as Acessa (a refused one shows its notice).
  for (size_t i = 0; i < telas.size(); ++i)
    EXPECT_EQ(Acessa(telas[i].Form, 'C', "0", telas[i].Relatorio), DireitosTelas(telas, 'C', "0")[i] != D::Nao) << i;
  EXPECT_TRUE(negados.size() == 1u);
  vUsuario = "NINGUEM";
  EXPECT_EQ(DireitosTelas({{"TfmVenPedSimples", ""}}, 'A', "0"), std::vector<D>{D::SemLinha});
  EXPECT_THROW(DireitosTelas(telas, 'X', "0"), vcl::Exception);

  for (const char* t : {"TfmUsuarios", "tfmacesso", "TfmEmpresa", "TfmParametros", "TFrmApurix", "TfmMenu", "TfmPesquisa"})
    EXPECT_TRUE(TelaRestrita(t)) << t;
  for (const char* t : {"TfmVenPedSimples", "TfmSenha", "TfmBanco", ""}) EXPECT_FALSE(TelaRestrita(t)) << t;
}

TEST_P(FuncoesAcessoTest, PasswordChecksAndTheDefaultNotice) {
  EXPECT_TRUE(ValidaSenha("2", "mestre"));
  EXPECT_EQ(vSupervisor, "MESTRE");
  EXPECT_FALSE(ValidaSenha("1", "joao"));  // JOAO is of type 0
  EXPECT_EQ(vSupervisor, "");
  vSenha = "beto";
  EXPECT_EQ(NomeUsuarioSenha(), "BETO");  // the activity is not looked at here
  vSenha = "nenhuma";
  EXPECT_EQ(NomeUsuarioSenha(), "");

}

// A stand-in for the users' package notice form.
class TfmNegado : public vcl::TForm {
public:
  explicit TfmNegado(vcl::TComponent* o) : vcl::TForm(o) { SetCaption("Negado"); }
};

TEST_P(FuncoesAcessoTest, TheNoticeIsTheUsersPackageFormOrAMessage) {
  SetMostraNegado(nullptr);
  Sql("INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, VALOR) VALUES ('001', 'SIS', 10, 'P')");
  // The notice form by its registered name (our stand-in unless the users' package is loaded).
  const bool propria = vcl::FindClassInfo("TfmNegado") == nullptr;
  if (propria) vcl::RegisterClass("TfmNegado", [](vcl::TComponent* o) -> vcl::TComponent* { return new TfmNegado(o); });
  SetPastaPacotes(::testing::TempDir());  // no package file: the class as registered
  struct Volta {
    ~Volta() { SetPastaPacotes(""); }
  } volta;
  vcl::TScriptedUIDriver ui;
  vUsuario = "JOAO";
  EXPECT_FALSE(Acessa("TfmVenPedSimples", 'E', "0"));  // not modal: shown
  std::vector<vcl::TCustomForm*> abertas;
  for (int i = 0; i < vcl::Screen->FormCount(); ++i)
    if (vcl::SameText(vcl::Screen->Forms(i)->ClassName(), "TfmNegado") && vcl::Screen->Forms(i)->Visible())
      abertas.push_back(vcl::Screen->Forms(i));
  EXPECT_EQ(abertas.size(), 1u);
  for (auto* f : abertas) delete f;
  ui.AnswerModal(Digita("errada"));
  std::string modal;
  ui.AnswerModal([&](vcl::TCustomForm& f) {  // after a wrong password: modal
    modal = f.ClassName();
    f.Close();
  });
  EXPECT_FALSE(Acessa("TfmVenPedSimples", 'A', "1"));
  EXPECT_EQ(modal, "TfmNegado");
  EXPECT_EQ(ui.Pending(), 0);
  vcl::Application->ProcessMessages();

  // Neither the package nor the class: a message box.
  const vcl::TClassInfo info = *vcl::FindClassInfo("TfmNegado");
  vcl::UnRegisterClass("TfmNegado");
  ui.Clear();
  EXPECT_FALSE(Acessa("TfmVenPedSimples", 'E', "0"));
  ASSERT_EQ(ui.Shown.size(), 1u);
  EXPECT_EQ(ui.Last().Text, "Operação não permitida.");
  if (!propria) vcl::RegisterClass(info.Name, info.Create, info.Package);
}

VX_DB_SERVERS(FuncoesAcessoTest);
