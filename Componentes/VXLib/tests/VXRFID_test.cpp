#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <thread>

#include "support/temp_dir.h"
#include "RFIDConfig.h"
#include "VXRFID.h"
#include "support/testdb.h"
#include "support/tls_cert.h"
#include "vcl/eventloop.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/protect.h"
#include "vcl/registry.h"
#include "vcl/rest.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

class RfidBase : public ::testing::Test {
protected:
  void TearDown() override { ProcessMessages(); }
  // CODIGO=QTDE of every row, in order.
  static std::vector<String> Linhas(TClientDataSet& ds) {
    std::vector<String> out;
    for (ds.First(); !ds.Eof(); ds.Next())
      out.push_back(ds.FieldByName("CODIGO")->AsString() + "=" + ds.FieldByName("QTDE")->AsString());
    return out;
  }
  vxtest::TempUserDir pasta{"vx_rfid"};
  TScriptedUIDriver ui;
  TVXRFID rfid;
  TClientDataSet ds;
  String erro;
};

// ---------------------------------------------------------------- Mozaiko

class RfidMozaiko : public RfidBase {
protected:
  void SetUp() override {
    RfidBase::SetUp();
    srv = std::make_unique<httplib::SSLServer>(cert.CertFile().c_str(), cert.KeyFile().c_str());
    srv->Get(R"(/coletor/leituras/(.*))", [this](const httplib::Request& r, httplib::Response& res) {
      ++pedidos;
      alvo = r.target;
      auth = r.get_header_value("Authorization");
      token = r.get_header_value("token");
      res.status = status;
      res.set_content(corpo, "application/json");
    });
    porta = srv->bind_to_any_port("127.0.0.1");
    th = std::thread([this] { srv->listen_after_bind(); });
    while (!srv->is_running()) std::this_thread::yield();
    rfid.Fornecedor = Mozaiko;
    rfid.Host = "https://127.0.0.1:" + IntToStr(porta) + "/coletor/leituras";
    rfid.User = "loja";
    rfid.PassWord = "s3gredo";
    rfid.Token = "abc123";
    rfid.RESTClient->CAFile = cert.CertFile();
  }
  void TearDown() override {
    srv->stop();
    th.join();
    RfidBase::TearDown();
  }
  vxtest::TestCertificate cert;
  std::unique_ptr<httplib::SSLServer> srv;
  std::thread th;
  int porta = 0, pedidos = 0, status = 200;
  String corpo, alvo, auth, token;
};

TEST_F(RfidMozaiko, ReadingsOfEveryProductAreSummedByCode) {
  corpo = R"({"productsSpecifications": [
      {"products": [{"barCode": "7891000100103", "quantityRead": 3}, {"barCode": "abc-1", "quantityRead": "2"}]},
      {"products": [{"barCode": "7891000100103", "quantityRead": "4"}, {"barCode": "NuLL", "quantityRead": "x"},
                    {"barCode": null, "quantityRead": 5}, {"quantityRead": 1}]}]})";
  ASSERT_TRUE(rfid.BuscarDados("OP 12/3", &ds, erro)) << erro;
  EXPECT_EQ(Linhas(ds), (std::vector<String>{"7891000100103=7", "ABC-1=2", "=6"}));
  EXPECT_EQ(ds.FieldByName("CODIGO")->Size(), 25);
  EXPECT_EQ(ds.FieldByName("QTDE")->DataType(), ftInteger);
  EXPECT_EQ(alvo, "/coletor/leituras/OP%2012%2F3");  // the number cannot change the path
  EXPECT_EQ(auth, "Basic bG9qYTpzM2dyZWRv");
  EXPECT_EQ(token, "abc123");
  EXPECT_TRUE(erro.empty());
}

TEST_F(RfidMozaiko, AnswersWithoutTheExpectedMembersFail) {
  struct Caso {
    int status;
    const char* corpo;
    const char* erro;
    std::vector<String> linhas;  // rows left in the dataset
  };
  const Caso casos[] = {
      {200, "", "Consulta não retornou dados", {}},
      {200, "<html>", "Consulta não retornou dados", {}},
      {200, "{}", "Tag \"productsSpecifications\" não encontrada no retorno (JSON)", {}},
      {200, "[1]", "Tag \"productsSpecifications\" não encontrada no retorno (JSON)", {}},
      {200, R"({"productsSpecifications": 5})",
       "Conversão inválida: \"productsSpecifications\" não é uma lista (JSON)", {}},
      {200, R"({"productsSpecifications": [{"products": [{"barCode": "A", "quantityRead": 1}]}, {"itens": []},
                {"products": [{"barCode": "B", "quantityRead": 1}]}]})",
       "Tag \"products\" não encontrada no retorno (JSON)", {"A=1"}},
      {200, R"({"productsSpecifications": [{"products": {"barCode": "A"}}]})",
       "Conversão inválida: \"products\" não é uma lista (JSON)", {}},
      {200, R"({"productsSpecifications": [{"products": ["A"]}]})",
       "Conversão inválida: item de \"products\" não é um objeto (JSON)", {}},
      {401, R"({"erro": "token"})", "O serviço RFID respondeu 401 Unauthorized", {}},
  };
  for (const Caso& c : casos) {
    status = c.status;
    corpo = c.corpo;
    erro.clear();
    EXPECT_FALSE(rfid.BuscarDados("10", &ds, erro)) << c.corpo;
    EXPECT_EQ(erro, c.erro) << c.corpo;
    if (ds.Active()) {
      EXPECT_EQ(Linhas(ds), c.linhas) << c.corpo;
    }
  }
}

TEST_F(RfidMozaiko, PlainHttpAndAnUntrustedServerAreRefused) {
  corpo = R"({"productsSpecifications": []})";
  rfid.Host = "http://127.0.0.1:" + IntToStr(porta) + "/coletor/leituras";
  EXPECT_FALSE(rfid.BuscarDados("10", &ds, erro));
  EXPECT_EQ(erro.rfind("O endereço do serviço RFID deve começar com https://", 0), 0u) << erro;
  EXPECT_EQ(pedidos, 0);
  rfid.Host = "https://127.0.0.1:" + IntToStr(porta) + "/coletor/leituras";
  rfid.RESTClient->CAFile.clear();  // the system's store does not trust the fake
  EXPECT_FALSE(rfid.BuscarDados("10", &ds, erro));
  EXPECT_NE(erro.find("certificado do servidor não confiável"), String::npos) << erro;
  EXPECT_EQ(pedidos, 0);
  rfid.RESTClient->CAFile = cert.CertFile();
  EXPECT_TRUE(rfid.BuscarDados("10", &ds, erro)) << erro;
  EXPECT_TRUE(ds.IsEmpty());
}

// ---------------------------------------------------------------- settings

TEST_F(RfidBase, FirstUseShowsTheSettingsFormAndSecretsAreStoredProtected) {
  ui.AnswerModal([](TCustomForm& f) {
    auto& c = static_cast<TfRFIDConfig&>(f);
    EXPECT_EQ(c.Caption(), "Configuração RFID");
    EXPECT_EQ(c.ClientWidth(), 254);
    EXPECT_EQ(c.ClientHeight(), 160);
    EXPECT_EQ(c.cbCompany->ItemIndex(), -1);
    EXPECT_EQ(c.Label5->Caption(), "Token");
    c.cbCompany->SelectByUser(1);
    EXPECT_EQ(c.Label5->Caption(), "Database");
    EXPECT_EQ(c.Label5->Left(), 15);
    c.edServer->SetText("10.0.0.5:5432");
    c.edUser->SetText("coletor");
    c.edPassword->SetText("s3nha!");
    EXPECT_EQ(c.edPassword->DisplayText(), "******");
    c.edToken->SetText("contaste");
    UserClick(c.BitBtn1);
  });
  rfid.BuscarParametros();
  ASSERT_EQ(ui.Shown.size(), 1u);
  EXPECT_EQ(ui.Last().FormClass, "TfRFIDConfig");
  EXPECT_EQ(rfid.Fornecedor, Contaste);
  EXPECT_EQ(rfid.Host, "10.0.0.5:5432");
  EXPECT_EQ(rfid.User, "coletor");
  EXPECT_EQ(rfid.PassWord, "s3nha!");
  EXPECT_EQ(rfid.Token, "contaste");
  String arquivo = ReadFileBytes(UserDir() + "Registro.ini");
  EXPECT_EQ(arquivo.find("s3nha!"), String::npos);
  EXPECT_EQ(arquivo.find("=contaste"), String::npos);
  EXPECT_NE(arquivo.find("coletor"), String::npos);

  // With the key present the form is not shown again; absent values leave the properties.
  ui.Clear();
  {
    TRegistry reg;
    reg.OpenKey(TVXRFID::Chave, false);
    reg.DeleteValue("User");
  }
  TVXRFID outro;
  outro.User = "anterior";
  outro.BuscarParametros();
  EXPECT_TRUE(ui.Shown.empty());
  EXPECT_EQ(outro.User, "anterior");
  EXPECT_EQ(outro.PassWord, "s3nha!");
}

TEST_F(RfidBase, ClearValuesOfOldSettingsStayReadableAndAreProtectedAtTheNextSave) {
  {
    TRegistry reg;
    reg.OpenKey(TVXRFID::Chave, true);
    reg.WriteInteger("Company", 0);
    reg.WriteString("Server", "https://rfid.exemplo/api");
    reg.WriteString("Password", "antiga");
    reg.WriteString("Token", "tk-antigo");
  }
  rfid.BuscarParametros();
  EXPECT_EQ(rfid.PassWord, "antiga");
  EXPECT_EQ(rfid.Token, "tk-antigo");
  ui.AnswerModal([](TCustomForm& f) {
    auto& c = static_cast<TfRFIDConfig&>(f);
    EXPECT_EQ(c.cbCompany->ItemIndex(), 0);
    EXPECT_EQ(c.Label5->Caption(), "Token");
    EXPECT_EQ(c.Label5->Left(), 30);
    EXPECT_EQ(c.edPassword->Text(), "antiga");
    UserClick(c.BitBtn1);
  });
  rfid.ConfigurarParametros();
  TRegistry reg;
  reg.OpenKeyReadOnly(TVXRFID::Chave);
  EXPECT_TRUE(IsProtectedUserData(reg.ReadString("Password")));
  EXPECT_EQ(UnprotectUserData(reg.ReadString("Token")), "tk-antigo");
}

TEST_F(RfidBase, ClosingWithoutSavingAndSavingWithoutASupplier) {
  ui.AnswerModal([](TCustomForm& f) {
    auto& c = static_cast<TfRFIDConfig&>(f);
    c.edServer->SetText("nada");
    UserClick(c.BitBtn2);
  });
  rfid.ConfigurarParametros();
  ProcessMessages();  // the form frees itself
  {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(TVXRFID::Chave));  // opening the form made the key
    EXPECT_FALSE(reg.ValueExists("Server"));
  }
  ui.AnswerModal([](TCustomForm& f) { UserClick(static_cast<TfRFIDConfig&>(f).BitBtn1); });
  rfid.ConfigurarParametros();
  rfid.BuscarParametros();
  EXPECT_EQ(int(rfid.Fornecedor), -1);
  erro = "antes";
  EXPECT_FALSE(rfid.BuscarDados("1", &ds, erro, "C"));
  EXPECT_EQ(erro, "antes");
}

// ---------------------------------------------------------------- Contaste

class RfidContaste : public RfidBase {
protected:
  void SetUp() override {
    RfidBase::SetUp();
    if (!vxtest::PostgresAvailable()) GTEST_SKIP() << "VX_TEST_PG não definida";
    db = vxtest::TestDatabase::Create(TServerKind::PostgreSQL);
    auto con = db->Connect();
    for (const char* sql :
         {"CREATE TABLE ITENS_LIDOS (IDENTIFICADOR VARCHAR(20), CODIGO_BARRA VARCHAR(60), QUANTIDADE NUMERIC(12,3))",
          "CREATE TABLE LOTES (TIPO CHAR(1), DOCUMENTO INTEGER, NUMERO_LOTE VARCHAR(60), PESO_LOTE NUMERIC(12,3))",
          "CREATE VIEW VIEW_COLETOR_INVENTARIO AS SELECT DOCUMENTO AS CODIGO_INVENTARIO, NUMERO_LOTE, PESO_LOTE "
          "FROM LOTES WHERE TIPO = 'I'",
          "CREATE VIEW VIEW_COLETOR_MOVIMENTACAO AS SELECT DOCUMENTO AS CODIGO_OF, NUMERO_LOTE, PESO_LOTE "
          "FROM LOTES WHERE TIPO = 'C'",
          "INSERT INTO ITENS_LIDOS VALUES ('M-7', 'CX01', 2), ('M-7', 'CX02', 1.5), ('M-7', 'CX01', 3), ('M-8', 'CX09', 1)",
          "INSERT INTO LOTES VALUES ('I', 55, 'L100', 10.25), ('I', 55, 'L101', 4), ('C', 55, 'L200', 7.5), "
          "('C', 55, 'L200', 0.5), ('C', 56, 'L300', 1)"})
      con->ExecuteDirect(sql);
    con->DefaultTransaction().Commit();
    const TDbConnectParams& p = db->Params();
    rfid.Fornecedor = Contaste;
    rfid.Host = p.Server + ":" + IntToStr(p.Port);
    rfid.User = p.UserName;
    rfid.PassWord = p.Password;
    rfid.Token = p.Database;
  }
  void TearDown() override {
    rfid.Database->Close();
    RfidBase::TearDown();
  }
  std::unique_ptr<vxtest::TestDatabase> db;
};

TEST_F(RfidContaste, EachKindReadsItsSourceAndSumsByCode) {
  ASSERT_TRUE(rfid.BuscarDados("M-7", &ds, erro, "F")) << erro;
  EXPECT_EQ(Linhas(ds), (std::vector<String>{"CX01=5", "CX02=1,5"}));
  EXPECT_EQ(ds.FieldByName("CODIGO")->Size(), 50);
  EXPECT_EQ(ds.FieldByName("QTDE")->DataType(), ftFloat);
  ASSERT_TRUE(rfid.BuscarDados("55", &ds, erro, "I")) << erro;
  EXPECT_EQ(Linhas(ds), (std::vector<String>{"L100=10,25", "L101=4"}));
  ASSERT_TRUE(rfid.BuscarDados("55", &ds, erro, "C")) << erro;
  EXPECT_EQ(Linhas(ds), (std::vector<String>{"L200=8"}));
  // The number is a parameter: a quote in it is only a value.
  EXPECT_FALSE(rfid.BuscarDados("M-7' OR '1'='1", &ds, erro, "F"));
  EXPECT_EQ(erro, "Consulta não retornou dados");
  EXPECT_TRUE(ds.Active());
  EXPECT_TRUE(ds.IsEmpty());
  EXPECT_FALSE(rfid.BuscarDados("55", &ds, erro, "X"));
  EXPECT_EQ(erro.rfind("Não foi possível buscar as informações.\r\n", 0), 0u) << erro;
  EXPECT_TRUE(rfid.Database->Connected());  // kept open between calls
}

TEST_F(RfidContaste, ConnectionFailuresAreReported) {
  const String host = rfid.Host;
  rfid.Host = "127.0.0.1";
  EXPECT_FALSE(rfid.BuscarDados("M-7", &ds, erro, "F"));
  EXPECT_EQ(erro, "Não foi possível conectar ao banco de dados.\r\n'127.0.0.1' não é um valor inteiro válido");
  rfid.Host = host;
  rfid.Token = "banco_que_nao_existe";
  EXPECT_FALSE(rfid.BuscarDados("M-7", &ds, erro, "F"));
  EXPECT_EQ(erro.rfind("Não foi possível conectar ao banco de dados.\r\n", 0), 0u) << erro;
  EXPECT_FALSE(rfid.Database->Connected());
}

}  // namespace
