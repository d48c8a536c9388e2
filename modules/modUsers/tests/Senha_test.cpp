// The password change and the refusal notice of package modUsers, opened by name as the system does.
#include <gtest/gtest.h>

#include "teste/TelasDb.h"
#include "ClassesSis.h"
#include "Funcoes/Telas.h"
#include "VXTabs.h"
#include "vcl/eventloop.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

class UsersTest : public TelasDbTest {
protected:
  void SetUp() override {
    TelasDbTest::SetUp();
    if (IsSkipped()) return;
    driver = std::make_unique<TScriptedUIDriver>();
    Funcoes::vUsuarioCodigo = "0001";
    Sql("INSERT INTO ACESSO_USUARIOS (CODIGO, NOME, SENHA, TIPO, ATIVO) VALUES ('0001', 'JOAO', '" +
        Funcoes::HashSenhaUsuario("Velha1", "JOAO") + "', '0', 'S')");
    Sql("INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, VALOR) VALUES ('001', 'SIS', 10, 'P')");
    Sql("INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, VALOR) VALUES ('001', 'SIS', 60, '3')");
    principal = Application->CreateForm<TForm>();
    principal->SetName("fmPrincipal");
    principal->SetFormStyle(fsMDIForm);
    (new TVXTabs(principal))->SetName("VXTabs1");
    Funcoes::SetFormPrincipal(principal);
  }
  void TearDown() override {
    if (!IsSkipped()) {
      Application->Reset();
      ProcessMessages();
      delete Funcoes::sysJanelas;
      Funcoes::sysJanelas = nullptr;
      Funcoes::SetMostraNegado(nullptr);
      while (Funcoes::ContagemPacote("modUsers") > 0) Funcoes::DescarregaPacote("modUsers");
      driver.reset();
    }
    TelasDbTest::TearDown();
  }
  TForm* AbreSenha() {
    Funcoes::Carrega_Form("modUsers", "TfmSenha", "", false, false);
    auto* f = dynamic_cast<TForm*>(Application->FindComponent("fmSenha"));
    if (f) f->Show();
    return f;
  }
  TEdit* Edit(TForm* f, const char* nome) { return dynamic_cast<TEdit*>(f->FindComponent(nome)); }
  void Confirma(TForm* f, const String& atual, const String& nova, const String& confirme) {
    Edit(f, "edtSenha")->SetText(atual);
    Edit(f, "edtNova")->SetText(nova);
    Edit(f, "edtConfirme")->SetText(confirme);
    UserClick(dynamic_cast<TControl*>(f->FindComponent("btnConfirmar")));
  }
  String SenhaGuardada() { return Valor("SELECT SENHA FROM ACESSO_USUARIOS WHERE NOME = 'JOAO'"); }
  std::unique_ptr<TScriptedUIDriver> driver;
  TForm* principal = nullptr;
};

TEST_P(UsersTest, StrengthIsGradedWhileTyping) {
  TForm* f = AbreSenha();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Edit(f, "EdtUsuario")->Text(), "JOAO");
  auto* rotulo = dynamic_cast<TLabel*>(f->FindComponent("LblSenha"));
  struct Caso {
    const char* senha;
    const char* texto;
    TColor cor;
  } casos[] = {
      {"abc", "Fraca", clRed},
      {"abc1", "Média", clBlack},
      {"Abc123", "Forte", clFuchsia},
      {"Abc123!", "Muito Forte", clBlue},
      {"Abc123!xyzQ", "Muito Forte", clBlue},  // 11 characters: no length point
      {"Abc123!xyzQW", "Super Forte", clGreen},
      {"ÁÉÍ", "Super Forte", clGreen},  // no class at all: the label stays as it was
      {"   ", "", clGreen},
  };
  for (auto& c : casos) {
    Edit(f, "edtNova")->SetText(c.senha);
    EXPECT_EQ(rotulo->Caption(), c.texto) << c.senha;
    if (*c.texto) {
      EXPECT_EQ(rotulo->Font().Color(), c.cor) << c.senha;
    }
  }
  // The pictures toggle the masking.
  EXPECT_EQ(Edit(f, "edtNova")->PasswordChar(), U'*');
  UserClick(dynamic_cast<TControl*>(f->FindComponent("imgNova")));
  EXPECT_EQ(Edit(f, "edtNova")->PasswordChar(), U'\0');
}

TEST_P(UsersTest, EachRefusalTellsWhyAndChangesNothing) {
  TForm* f = AbreSenha();
  struct Caso {
    const char *atual, *nova, *confirme, *mensagem, *foco;
  } casos[] = {
      {"", "Nova12", "Nova12", "Senha atual inválida.", "edtSenha"},
      {"Errada", "", "", "Senha atual inválida.", "edtSenha"},  // never reaches the other checks
      {"Velha1", "", "", "Digite a nova senha.", "edtNova"},
      {"Velha1", "Nova12", "", "Digite uma senha de confirmação.", "edtConfirme"},
      {"Velha1", "Nova12", "Nova13", "Senhas não conferem.", "edtNova"},
      {"Velha1", "Velha1", "Velha1", "Sua nova senha não pode ser igual a senha atual.", "edtNova"},
      {"Velha1", "abc12", "abc12", "A nova senha não atende os requisitos mínimos de segurança.", "edtNova"},
  };
  String antes = SenhaGuardada();
  for (auto& c : casos) {
    Confirma(f, c.atual, c.nova, c.confirme);
    EXPECT_EQ(driver->Last().Text, c.mensagem) << c.atual << "/" << c.nova;
    EXPECT_EQ(driver->Last().Caption, "Alteração de Senha");
    EXPECT_EQ(driver->Last().Type, mtInformation);
    EXPECT_EQ(f->ActiveControl(), f->FindComponent(c.foco)) << c.mensagem;
  }
  EXPECT_EQ(SenhaGuardada(), antes);
  EXPECT_TRUE(f->Visible());
}

TEST_P(UsersTest, AcceptedPasswordIsStoredLoggedAndClosesTheForm) {
  TForm* f = AbreSenha();
  Confirma(f, "Velha1", "Nova12", "Nova12");
  EXPECT_EQ(driver->Last().Text, "Senha alterada.");
  EXPECT_EQ(SenhaGuardada(), Funcoes::HashSenhaUsuario("Nova12", "JOAO"));
  EXPECT_EQ(Valor("SELECT CHAVE FROM LOG WHERE TELA = 'SENHA' AND DESCRICAO = 'ALTERACAO DE SENHA PELO USUARIO JOAO'"),
            "0001");
  ProcessMessages();
  EXPECT_FALSE(f->Visible());

  // With a level that is no number every password passes.
  Sql("UPDATE EMP_PARAM SET VALOR = 'X' WHERE TIPO = 'SIS' AND CODIGO = 60");
  f->Show();
  Confirma(f, "Nova12", "abc", "abc");
  EXPECT_EQ(driver->Last().Text, "Senha alterada.");

  // "&Cancelar" ends the application.
  f->Show();
  UserClick(dynamic_cast<TControl*>(f->FindComponent("btnCancelar")));
  EXPECT_TRUE(Application->Terminated());
}

TEST_P(UsersTest, RefusedOperationShowsTheNoticeFromThePackage) {
  Sql("INSERT INTO ACESSO_MENU (NIVEL, CAPTION, NOME_BPL, NOME_FORM) VALUES ('0201', 'Pedidos', 'modSales', 'TfmPedido')");
  Sql("INSERT INTO ACESSO (CODIGO, USUARIO, LOCAL, CONSULTA, ALTERA, EXCLUI) VALUES (1, '0001', '0201', 'Sim', 'Não', 'Sim')");
  EXPECT_FALSE(Funcoes::Acessa("TfmPedido", 'A', "0"));
  auto* negado = dynamic_cast<TForm*>(Application->FindComponent("fmNegado"));
  ASSERT_NE(negado, nullptr);
  EXPECT_TRUE(negado->Visible());
  EXPECT_FALSE(negado->Modal());
  EXPECT_EQ(dynamic_cast<TLabel*>(negado->FindComponent("Label1"))->Caption(), "Operação não permitida.");
  UserClick(dynamic_cast<TControl*>(negado->FindComponent("btnContinuar")));
  ProcessMessages();
  EXPECT_EQ(Application->FindComponent("fmNegado"), nullptr);
  EXPECT_TRUE(Funcoes::Acessa("TfmPedido", 'C', "0"));

  // A wrong supervisor password: the notice is modal.
  Sql("UPDATE ACESSO_USUARIOS SET TIPO = '0' WHERE CODIGO = '0001'");
  driver->AnswerModal([](TCustomForm& f) {
    dynamic_cast<TEdit*>(f.FindComponent("edtSenha"))->SetText("errada");
    f.SetModalResult(mrOk);
  });
  bool viu = false;
  driver->AnswerModal([&](TCustomForm& f) {
    viu = f.ClassName() == "TfmNegado";
    UserClick(dynamic_cast<TControl*>(f.FindComponent("btnContinuar")));
  });
  EXPECT_FALSE(Funcoes::Acessa("TfmPedido", 'A', "1"));
  EXPECT_TRUE(viu);
}

VX_DB_SERVERS(UsersTest);

}  // namespace
