// The scripted host session over a fresh embedded database: login, company choice, a menu entry,
// the screen's controls, access rights and the refusal notice of the users' package.
#include "Script.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "Comandos.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Instalacao.h"
#include "Funcoes/Login.h"
#include "Funcoes/Telas.h"
#include "Schema.h"
#include "support/testdb.h"
#include "vcl/forms.h"
#include "vcl/paths.h"
#include "vcl/registry.h"
#include "vcl/stdctrls.h"

using vcl::String;

namespace {

// A screen whose "&Alterar" asks for the right to change, as the registration screens do.
class TfmScriptCores : public vcl::TForm {
public:
  explicit TfmScriptCores(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
    SetName("fmScriptCores");
    SetCaption("Cores");
    SetFormStyle(vcl::fsMDIChild);
    EdNome = new vcl::TEdit(this);
    EdNome->SetName("EdNome");
    EdNome->SetParent(this);
    BtnAlterar = new vcl::TBitBtn(this);
    BtnAlterar->SetName("BtnAlterar");
    BtnAlterar->SetParent(this);
    BtnAlterar->SetCaption("Alterar");
    BtnAlterar->Tag = 2;
    BtnAlterar->OnClick = [this](vcl::TObject*) {
      if (!Funcoes::Acessa("TfmScriptCores", 'A', "0")) return;
      lblStatus->SetCaption("Alterado: " + EdNome->Text() + " " + BtnAlterar->Glyph().Data);
    };
    BtnInativo = new vcl::TButton(this);
    BtnInativo->SetName("BtnInativo");
    BtnInativo->SetParent(this);
    BtnInativo->SetEnabled(false);
    lblStatus = new vcl::TLabel(this);
    lblStatus->SetName("lblStatus");
    lblStatus->SetParent(this);
    // What the host left for the screens after its login.
    vcl::TRegistry reg;
    reg.OpenKey("\\Vozuv\\Parametros", false);
    lblHost = new vcl::TLabel(this);
    lblHost->SetName("lblHost");
    lblHost->SetParent(this);
    lblHost->SetCaption(reg.ReadString("Usuario") + ";" + Funcoes::sResolucao + ";" + Funcoes::sLogTelas);
  }
  vcl::TEdit* EdNome;
  vcl::TBitBtn* BtnAlterar;
  vcl::TButton* BtnInativo;
  vcl::TLabel *lblStatus, *lblHost;
};

class ScriptHost : public ::testing::Test {
protected:
  void SetUp() override {
    db_ = vxtest::TestDatabase::Create(vcl::TServerKind::Firebird);
    const auto& p = db_->Params();
    vx_datacore::InstalaBanco(p, "001");
    {
      auto con = db_->Connect();
      auto exec = [&](const std::string& sql, std::vector<vcl::Variant> args = {}) {
        auto st = con->Prepare(sql);
        for (size_t i = 0; i < args.size(); ++i) st->SetParam(int(i), args[i]);
        st->Execute();
      };
      exec("INSERT INTO EMPRESA (EMP_PAT, EMP_NOME) VALUES ('_002', 'FILIAL')");
      for (auto [codigo, nome] : {std::pair{"0002", "JOAO"}, std::pair{"0003", "MARIA"}})
        exec("INSERT INTO ACESSO_USUARIOS (CODIGO, NOME, SENHA, TIPO) VALUES (?, ?, ?, '0')",
             {vcl::Variant(codigo), vcl::Variant(nome), vcl::Variant(Funcoes::HashSenhaUsuario(kSenha, nome))});
      exec("INSERT INTO ACESSO_MENU (NIVEL, CAPTION, ATIVO) VALUES ('1', '&Cadastros', 'Sim')");
      exec("INSERT INTO ACESSO_MENU (NIVEL, CAPTION, NOME_BPL, NOME_FORM, ATIVO) "
           "VALUES ('11', 'Cores', '', 'TfmScriptCores', 'Sim')");
      // JOAO may look at the screen but not change it; MARIA has no row and is not restricted.
      exec("INSERT INTO ACESSO (CODIGO, USUARIO, LOCAL, CONSULTA, ALTERA, EXCLUI) VALUES (1, '0002', '11', 'Sim', 'Não', 'Não')");
      con->DefaultTransaction().Commit();
      con->Close();
    }
    char modelo[] = "/tmp/vx-script-XXXXXX";
    dir_ = mkdtemp(modelo);
    vcl::SetUserDir(dir_ + "/usuario");
    // The users' package beside the program, as in an installation.
    const String pacote = vcl::ExtractFilePath(vcl::ExeName()) + "modUsers.so";
    ASSERT_TRUE(vcl::FileExists(pacote)) << pacote;
    std::filesystem::create_symlink(pacote, dir_ + "/modUsers.so");
    vcl::SetInstallDir(dir_);
    vcl::WriteFileBytes(dir_ + "/VX.INI",
                        "[Banco]\nservidor=\nbase=" + p.Database + "\nusuario=" + p.UserName + "\nsenha=" + p.Password +
                            "\nbanco=\n\n[Host]\nlogtelas=S\nresolucao=1280\n",
                        true);
    // The glyph of the buttons of Tag 2.
    vcl::ForceDirectories(dir_ + "/glifos");
    vcl::WriteFileBytes(dir_ + "/glifos/2.png", "glifo-alterar");
    vcl::WriteFileBytes(dir_ + "/senha.txt", std::string(kSenha) + "\n", true);
    if (!vcl::FindClassInfo("TfmScriptCores")) vcl::RegisterClass<TfmScriptCores>();
  }
  void TearDown() override {
    vcl::SetInstallDir("");
    vcl::SetUserDir("");
    std::filesystem::remove_all(dir_);
  }

  int Roda(const std::string& script) {
    std::istringstream in(script);
    saida.str("");
    erros.str("");
    return quelvo::RodaScript(in, saida, erros, dir_);
  }
  // Rows of LOG written by the screen-opening log.
  int AberturasDeTela(const String& usuario) {
    auto con = db_->Connect();
    auto st = con->Prepare("SELECT COUNT(*) FROM LOG WHERE DESCRICAO = 'ABERTURA DA TELA' AND USUARIO = ?");
    st->SetParam(0, vcl::Variant(usuario));
    auto cur = st->Open();
    std::vector<vcl::Variant> row;
    int n = cur->Fetch(row) ? int(row[0].AsInteger()) : -1;
    con->DefaultTransaction().Commit();
    con->Close();
    return n;
  }

  static constexpr const char* kSenha = "Cores-2024";
  std::unique_ptr<vxtest::TestDatabase> db_;
  std::string dir_;
  std::ostringstream saida, erros;
};

// The sales package in the host: seeded as the installer does, its order screen opened from the
// menu entry of its own group.
TEST_F(ScriptHost, TelaDePedidosAbreDoMenu) {
  const String pacote = vcl::ExtractFilePath(vcl::ExeName()) + "modSales.so";
  ASSERT_TRUE(vcl::FileExists(pacote)) << pacote;
  std::filesystem::create_symlink(pacote, dir_ + "/modSales.so");
  {
    auto con = db_->Connect();
    auto r = Funcoes::InstalaPacote(*con, "modSales");
    // The group, the two order entry screens and the release screens with their sub-groups, the price
    // and commission group with its six screens, and the attendance entries (attendance, reservation,
    // movement, duplication, recalculation) and the sales analysis.
    EXPECT_EQ(r.Menus, 20);
    con->ExecuteDirect("UPDATE ACESSO SET CONSULTA = 'Sim' WHERE USUARIO = '0003' AND LOCAL = '4101'");
    con->DefaultTransaction().Commit();
    con->Close();
  }
  ASSERT_EQ(Roda("login MARIA senha.txt\nempresa 001\nmenu 4101\nread fmVenPedSimples.Caption\n"
                 "read fmVenPedSimples.TabSheet21.Caption\n"),
            quelvo::kOk)
      << erros.str();
  for (const char* s : {"fmVenPedSimples.Caption = Cadastro de Pedidos\n", "fmVenPedSimples.TabSheet21.Caption = Pedido\n"})
    EXPECT_NE(saida.str().find(s), std::string::npos) << s << saida.str();
}

}  // namespace

// The session logs in, picks company 001 among two, opens the menu entry and the refused change
// shows the users' package notice "Operação não permitida."; the host's login state reached the screen.
TEST_F(ScriptHost, OperacaoRecusadaMostraAviso) {
  const int rc = Roda(
      "# recusa de alteração\n"
      "login joao senha.txt\n"
      "empresa 001\n"
      "menu 11\n"
      "set fmScriptCores.EdNome.Text AZUL ROYAL\n"
      "confere TfmScriptCores.EdNome.Text \"AZUL ROYAL\"\n"
      "read fmScriptCores.lblHost.Caption\n"
      "click fmScriptCores.BtnAlterar\n"
      "read fmNegado.Label1.Caption\n"
      "confere fmScriptCores.lblStatus.Caption \"\"\n");
  EXPECT_EQ(rc, quelvo::kOk) << erros.str();
  const std::string out = saida.str();
  EXPECT_NE(out.find("Usuário JOAO conectado."), std::string::npos) << out;
  EXPECT_NE(out.find("Empresa _001."), std::string::npos) << out;
  EXPECT_NE(out.find("fmScriptCores.lblHost.Caption = JOAO;1280;S\n"), std::string::npos) << out;
  EXPECT_NE(out.find("fmNegado.Label1.Caption = Operação não permitida.\n"), std::string::npos) << out;
  EXPECT_EQ(AberturasDeTela("JOAO"), 2);  // the screen and the notice, with "logtelas=S"
  // The registry value stays for the next run of the grid and the search form.
  vcl::TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("\\Vozuv\\Parametros", false));
  EXPECT_EQ(reg.ReadString("Usuario"), "JOAO");
  // Everything the run opened was freed with it.
  EXPECT_EQ(vcl::Screen->FormCount(), 0);
  EXPECT_EQ(Funcoes::vImageListIcones, nullptr);
}

// A user without a rights row for the screen may change it: no notice, the handler goes on; the
// button got its glyph from the host's image list.
TEST_F(ScriptHost, OperacaoPermitida) {
  const int rc = Roda(
      "login MARIA senha.txt\n"
      "empresa 001\n"
      "menu 11\n"
      "set fmScriptCores.EdNome.Text VERDE\n"
      "click fmScriptCores.BtnAlterar\n"
      "read fmScriptCores.lblStatus.Caption\n"
      "read fmScriptCores.Caption\n");
  EXPECT_EQ(rc, quelvo::kOk) << erros.str();
  EXPECT_NE(saida.str().find("fmScriptCores.lblStatus.Caption = Alterado: VERDE glifo-alterar\n"), std::string::npos) << saida.str();
  EXPECT_NE(saida.str().find("fmScriptCores.Caption = "), std::string::npos);
  EXPECT_EQ(saida.str().find("fmNegado"), std::string::npos);
}

// A failing line stops the script with its number and the reason; nothing after it runs.
TEST_F(ScriptHost, ErrosParamOScript) {
  vcl::WriteFileBytes(dir_ + "/errada.txt", "outra\n", true);
  struct Caso {
    std::string script, erro;
  };
  const std::string base = "login joao senha.txt\nempresa 001\n";
  for (const Caso& c : std::vector<Caso>{
           {"login joao errada.txt\n", "Linha 1: Usuário ou senha inválidos."},
           {"login joao nao-existe.txt\n", "Linha 1: Não foi possível ler o arquivo"},
           {"menu 11\n", "Linha 1: Faça o login antes."},
           {"login joao senha.txt\nmenu 11\n", "Linha 2: Escolha a empresa antes de abrir o menu."},
           {"login joao senha.txt\nempresa 003\n", "Linha 2: Empresa não permitida: _003"},
           {base + "empresa 002\n", "Linha 3: A empresa _001 já foi escolhida nesta sessão."},
           {base + "menu 99\n", "Linha 3: Entrada de menu não encontrada: 99"},
           {base + "menu 11\nclick fmScriptCores.BtnInativo\n", "Linha 4: fmScriptCores.BtnInativo está oculto ou desabilitado."},
           {base + "menu 11\nread fmScriptCores.EdNada.Text\n", "Linha 4: Componente não encontrado: fmScriptCores.EdNada"},
           {base + "read fmOutra.Caption\n", "Linha 3: Tela não encontrada: fmOutra"},
           {base + "menu 11\nconfere fmScriptCores.EdNome.Text X\n",
            "Linha 4: Valor de fmScriptCores.EdNome.Text: esperado \"X\", obtido \"\"."},
           {base + "answer Talvez\n", "Linha 3: Botão desconhecido: Talvez"},
           {base + "apaga tudo\n", "Linha 3: Comando desconhecido: apaga"},
       }) {
    EXPECT_EQ(Roda(c.script + "read fmPrincipal.Caption\n"), quelvo::kErro) << c.script;
    EXPECT_EQ(erros.str().rfind(c.erro, 0), 0u) << c.script << " -> " << erros.str();
    EXPECT_EQ(saida.str().find("fmPrincipal.Caption"), std::string::npos) << c.script;
  }
  // The password never reaches the output.
  EXPECT_EQ(saida.str().find(kSenha), std::string::npos);
  EXPECT_EQ(erros.str().find(kSenha), std::string::npos);
}

// The example package of modules/README.md in the host: its data seeded as the installer does, its
// screen opened from its menu entry; the rights rows refuse a user until the right is given.
TEST_F(ScriptHost, PacoteDoModeloAbreNoHost) {
  const String pacote = vcl::ExtractFilePath(vcl::ExeName()) + "modModelo.so";
  ASSERT_TRUE(vcl::FileExists(pacote)) << pacote;
  std::filesystem::create_symlink(pacote, dir_ + "/modModelo.so");
  {
    auto con = db_->Connect();
    auto r = Funcoes::InstalaPacote(*con, "modModelo");
    EXPECT_EQ(r.Menus, 2);
    EXPECT_EQ(r.Direitos, 2);  // JOAO and MARIA: "Não"
    // MARIA may look at the screen, not change it.
    con->ExecuteDirect("UPDATE ACESSO SET CONSULTA = 'Sim' WHERE USUARIO = '0003' AND LOCAL = 'Z1'");
    con->DefaultTransaction().Commit();
    con->Close();
  }
  const std::string inicio = "login MARIA senha.txt\nempresa 001\nmenu Z1\n";
  ASSERT_EQ(Roda(inicio + "read fmModeloRegiao.Caption\nclick fmModeloRegiao.BtIncluir\nread fmNegado.Label1.Caption\n"),
            quelvo::kOk)
      << erros.str();
  EXPECT_NE(saida.str().find("fmModeloRegiao.Caption = Cadastro de Regiões\n"), std::string::npos) << saida.str();
  EXPECT_NE(saida.str().find("fmNegado.Label1.Caption = Operação não permitida.\n"), std::string::npos) << saida.str();
  {
    auto con = db_->Connect();
    con->ExecuteDirect("UPDATE ACESSO SET ALTERA = 'Sim' WHERE USUARIO = '0003' AND LOCAL = 'Z1'");
    con->DefaultTransaction().Commit();
    con->Close();
  }
  ASSERT_EQ(Roda(inicio + "click fmModeloRegiao.BtIncluir\nset fmModeloRegiao.edtRegiao.Text NORTE\n"
                          "set fmModeloRegiao.edtDescricao.Text REGIAO NORTE\nclick fmModeloRegiao.SbConfirmar\n"
                          "confere fmModeloRegiao.PainelControle.Visible True\n"),
            quelvo::kOk)
      << erros.str();
  auto con = db_->Connect();
  auto cur = con->Prepare("SELECT DESCRICAO FROM REGIAO_001 WHERE REGIAO = 'NORTE'")->Open();
  std::vector<vcl::Variant> row;
  ASSERT_TRUE(cur->Fetch(row));
  EXPECT_EQ(row[0].AsString(), "REGIAO NORTE");
  con->DefaultTransaction().Commit();
  con->Close();
}

// The users' package in the host: its screens open from their menu entries, and the rights rows made
// at install refuse an ordinary user until a right is given: to open a screen, then to change.
TEST_F(ScriptHost, TelasDoPacoteDeUsuariosAbremDoMenu) {
  {
    auto con = db_->Connect();
    auto r = Funcoes::InstalaPacote(*con, "modUsers");
    EXPECT_GE(r.Menus, 6);
    con->Close();
  }
  const std::string inicio = "login MARIA senha.txt\nempresa 001\n";
  ASSERT_EQ(Roda(inicio + "menu 94\nread fmNegado.Label1.Caption\n"), quelvo::kOk) << erros.str();
  EXPECT_NE(saida.str().find("fmNegado.Label1.Caption = Operação não permitida.\n"), std::string::npos) << saida.str();
  {
    auto con = db_->Connect();
    con->ExecuteDirect("UPDATE ACESSO SET CONSULTA = 'Sim' WHERE USUARIO = '0003' AND LOCAL IN ('92', '93', '94', '95', '96')");
    con->DefaultTransaction().Commit();
    con->Close();
  }
  ASSERT_EQ(Roda(inicio + "menu 92\nread fmMenu.Caption\nmenu 93\nread fmAcesso.Caption\nmenu 94\n"
                          "read fmUsuarios.Caption\nmenu 95\nread fmParametros.Caption\nmenu 96\n"
                          "read FmValidaCampo.Caption\nclick fmMenu.BtIncluir\nread fmNegado.Label1.Caption\n"),
            quelvo::kOk)
      << erros.str();
  for (const char* s : {"fmMenu.Caption = Cadastro de Menus\n", "fmAcesso.Caption = Acessos\n",
                        "fmUsuarios.Caption = Cadastro de Usuários\n", "fmParametros.Caption = Parâmetros do Sistema\n",
                        "FmValidaCampo.Caption = Cadastro de Validações de Campos\n",
                        "fmNegado.Label1.Caption = Operação não permitida.\n"})
    EXPECT_NE(saida.str().find(s), std::string::npos) << s << saida.str();
  {
    auto con = db_->Connect();
    con->ExecuteDirect("UPDATE ACESSO SET CONSULTA = 'Sim', ALTERA = 'Sim' WHERE USUARIO = '0003' AND LOCAL = '92'");
    con->DefaultTransaction().Commit();
    con->Close();
  }
  ASSERT_EQ(Roda(inicio + "menu 92\nclick fmMenu.BtIncluir\nconfere fmMenu.PainelConfirma.Visible True\n"), quelvo::kOk)
      << erros.str();
}

// The partner registers of modMasterData in the host: seeded as the installer does, each screen opened
// from its menu entry.
TEST_F(ScriptHost, TelasDeParceirosAbremDoMenu) {
  const String pacote = vcl::ExtractFilePath(vcl::ExeName()) + "modMasterData.so";
  ASSERT_TRUE(vcl::FileExists(pacote)) << pacote;
  std::filesystem::create_symlink(pacote, dir_ + "/modMasterData.so");
  {
    auto con = db_->Connect();
    Funcoes::InstalaPacote(*con, "modMasterData");
    con->ExecuteDirect("UPDATE ACESSO SET CONSULTA = 'Sim' WHERE USUARIO = '0003' AND LOCAL IN "
                       "('1101', '1102', '1103', '1104', '1201')");
    con->DefaultTransaction().Commit();
    con->Close();
  }
  ASSERT_EQ(Roda("login MARIA senha.txt\nempresa 001\nmenu 1101\nread FmEntidade.Caption\nmenu 1102\n"
                 "read fmContatoMov.Caption\nmenu 1103\nread fmTransporte.Caption\nmenu 1104\n"
                 "read fmRepresentante.Caption\nmenu 1201\nread fmCep.Caption\n"),
            quelvo::kOk)
      << erros.str();
  for (const char* s : {"FmEntidade.Caption = Cadastro de Entidades\n",
                        "fmContatoMov.Caption = Relacionamento com Clientes\n",
                        "fmTransporte.Caption = Cadastro de Transportadora\n",
                        "fmRepresentante.Caption = Cadastro de Representante\n", "fmCep.Caption = Cadastro de CEP\n"})
    EXPECT_NE(saida.str().find(s), std::string::npos) << s << saida.str();
}
