// The outgoing e-mail queue: the queued row and its attachment folder, the numbering, the checks
// and their messages.
#include <filesystem>

#include "Funcoes/Acesso.h"
#include "VXEmail.h"
#include "VXQuery.h"
#include "funcoes_fixture.h"
#include "vcl/clock.h"
#include "vcl/paths.h"

namespace {

class VXEmailTest : public FuncoesDbBase {
protected:
  void SetUp() override {
    SetUpFromTemplate("email", [](vcl::IDbConnection& con) {
      vx_datacore::InstalaBanco(con, "001", EsquemaDe({"EMPRESA", "ARQLOCAL", "ACESSO_USUARIOS", "EMAILS", "PESQUISA"}));
    });
    if (IsSkipped()) return;
    ConectaFuncoes();
    driver = std::make_unique<vcl::TScriptedUIDriver>();
    char modelo[] = "/tmp/vx-email-XXXXXX";
    ASSERT_NE(mkdtemp(modelo), nullptr);
    pasta = std::string(modelo) + "/";
    vcl::SetInstallDir(pasta);
    vcl::SetClockSource([] { return vcl::EncodeDate(2026, 3, 5) + vcl::EncodeTime(14, 7, 9, 0); });
    Sql("INSERT INTO ACESSO_USUARIOS (CODIGO, NOME, TIPO, ATIVO, EMAIL, SERVIDOR, PORTA, USUARIO_EMAIL, "
        "AUTENT_EMAIL, SEGURO_EMAIL) VALUES ('0001', 'JOAO', '0', 'S', 'joao@malharia.com.br', 'smtp.malharia.com.br', "
        "587, 'joao', 'S', 'N')");
    {
      // The scrambled password may hold any character: bound, not glued.
      TVXQuery q;
      q.SetDatabase(db.get());
      q.SQL().SetText("UPDATE ACESSO_USUARIOS SET SENHA_EMAIL = :S WHERE CODIGO = '0001'");
      q.ParamByName("S")->SetAsString(Funcoes::rtncodificar("segredo", ChaveSenhaEmail()));
      q.ExecSQL();
      db->CommitRetaining();
    }
    Sql("INSERT INTO ACESSO_USUARIOS (CODIGO, NOME, TIPO, ATIVO) VALUES ('0002', 'ANA', '0', 'S')");
    for (const char* n : {"a/boleto.pdf", "a/nota.xml", "b/boleto.pdf"}) {
      vcl::ForceDirectories(vcl::ExtractFilePath(pasta + "origem/" + n));
      vcl::WriteFileBytes(pasta + "origem/" + n, std::string("conteudo de ") + n);
    }
  }
  void TearDown() override {
    if (!IsSkipped()) {
      vcl::SetClockSource(nullptr);
      vcl::SetInstallDir("");
      std::error_code ec;
      std::filesystem::remove_all(pasta, ec);
      driver.reset();
      DesconectaFuncoes();
    }
  }
  void Prepara(TVXEmail& m) {
    m.Database = db.get();
    m.CodUsuario = "0001";
    m.Assunto = "Boleto 123";
    m.EMailDestinos().Add("cliente@alfa.com.br; compras@alfa.com.br");
    m.Corpo().Add("Segue o boleto.");
    m.Corpo().Add("Att.");
  }
  std::unique_ptr<vcl::TScriptedUIDriver> driver;
  std::string pasta;
};

TEST_P(VXEmailTest, EnfileiraComDoisAnexos) {
  TVXEmail m;
  Prepara(m);
  m.Anexo().Add(pasta + "origem/a/boleto.pdf");
  m.Anexo().Add(pasta + "origem/a/nota.xml");
  ASSERT_TRUE(m.SalvaEMail()) << (driver->Shown.empty() ? "" : driver->Last().Text);
  EXPECT_TRUE(driver->Shown.empty());
  const std::string num = "2603051407090000";
  EXPECT_EQ(Valor("SELECT CODUSUARIO || '|' || DSASSUNTO || '|' || IDSTATUS FROM EMAILS WHERE NUM_EMAIL = '" + num + "'"),
            "0001|Boleto 123|0");
  EXPECT_EQ(Valor("SELECT DSDESTINOS FROM EMAILS"), "cliente@alfa.com.br\r compras@alfa.com.br");
  EXPECT_EQ(Valor("SELECT DSCORPO FROM EMAILS"), "Segue o boleto.\rAtt.");
  EXPECT_EQ(Valor("SELECT DSANEXOS FROM EMAILS"), pasta + "origem/a/boleto.pdf\r" + pasta + "origem/a/nota.xml");
  EXPECT_EQ(vcl::ReadFileBytes(pasta + "EMails/E" + num + "/boleto.pdf"), "conteudo de a/boleto.pdf");
  EXPECT_EQ(vcl::ReadFileBytes(pasta + "EMails/E" + num + "/nota.xml"), "conteudo de a/nota.xml");
  EXPECT_EQ(m.Remetente().Servidor, "smtp.malharia.com.br");
  EXPECT_EQ(m.Remetente().Porta, 587);
  EXPECT_EQ(m.DescodificaSenha(m.Remetente().Senha), "segredo");

  // The reading side: the folder's files, then deleted.
  TVXEmail leitor;
  leitor.IdEMail = num;
  vcl::TStringList pedido;
  pedido.Add("x");
  leitor.CarregaAnexosPath(pedido);
  EXPECT_EQ(leitor.Anexo().Count(), 2);
  vcl::String pastaAnexo;
  EXPECT_TRUE(leitor.ApagaAnexos(pastaAnexo));
  EXPECT_EQ(pastaAnexo, pasta + "EMails/E" + num);
  EXPECT_FALSE(vcl::FileExists(pasta + "EMails/E" + num + "/boleto.pdf"));

  // A second e-mail in the same second takes the next counter.
  m.NovoEMail();
  Prepara(m);
  ASSERT_TRUE(m.SalvaEMail());
  EXPECT_EQ(Valor("SELECT MAX(NUM_EMAIL) FROM EMAILS"), "2603051407090001");
}

TEST_P(VXEmailTest, RecusasComAMensagem) {
  struct Caso {
    const char* nome;
    std::function<void(TVXEmail&)> ajuste;
    const char* mensagem;
  } casos[] = {
      {"destino", [](TVXEmail& m) { m.EMailDestinos().Add("cliente@alfa"); }, "E-mail do destinatário incorreto: cliente@alfa"},
      {"copia", [](TVXEmail& m) { m.EMailCC().Add("ok@alfa.com;x@@y.com"); }, "E-mail da Cópia Oculta incorreto: x@@y.com"},
      {"assunto", [](TVXEmail& m) { m.Assunto = " "; }, "E-mail sem Assunto"},
      {"sem destino", [](TVXEmail& m) { m.EMailDestinos().Clear(); }, "E-mail do destinatário não informado"},
      {"remetente", [](TVXEmail& m) { m.CodUsuario = "0002"; }, "E-mail do Usuário não cadastrado"},
      {"usuario", [](TVXEmail& m) { m.CodUsuario = "0099"; }, "Não encontrou dados do E-Mail"},
      {"anexo", [this](TVXEmail& m) { m.Anexo().Add(pasta + "origem/nada.pdf"); },
       "Arquivo para Anexo não encontrado: "},
      {"mesmo nome",
       [this](TVXEmail& m) {
         m.Anexo().Add(pasta + "origem/a/boleto.pdf");
         m.Anexo().Add(pasta + "origem/b/boleto.pdf");
       },
       "Não foi possível copiar o anexo: "},
  };
  for (auto& c : casos) {
    driver->Clear();
    TVXEmail m;
    Prepara(m);
    c.ajuste(m);
    EXPECT_FALSE(m.SalvaEMail()) << c.nome;
    ASSERT_EQ(driver->Shown.size(), 1u) << c.nome;
    EXPECT_EQ(driver->Last().Text.rfind(c.mensagem, 0), 0u) << c.nome << ": " << driver->Last().Text;
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM EMAILS"), "0") << c.nome;
  }
  // Automatic: the message is only stored; without a connection nothing is said.
  TVXEmail m;
  Prepara(m);
  m.Automatico = true;
  m.Assunto = "";
  driver->Clear();
  EXPECT_FALSE(m.SalvaEMail());
  EXPECT_EQ(m.MensagemErro, "E-mail sem Assunto");
  m.Database = nullptr;
  m.Automatico = false;
  EXPECT_FALSE(m.SalvaEMail());
  EXPECT_TRUE(driver->Shown.empty());
}

VX_DB_SERVERS(VXEmailTest);

}  // namespace
