#include "Tabela.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "MDados.h"
#include "Schema.h"
#include "VXDatabase.h"
#include "VXFields.h"
#include "VXTable.h"
#include "support/testdb.h"
#include "vcl/dialogs.h"
#include "vcl/memds.h"
#include "vcl/paths.h"

using vcl::String;

namespace {

// A temporary installation folder, made current for the test, with a scripted UI driver.
class Instalacao {
public:
  Instalacao() {
    char modelo[] = "/tmp/vx-tabela-XXXXXX";
    dir_ = mkdtemp(modelo);
    vcl::SetInstallDir(dir_);
  }
  ~Instalacao() {
    FinalizaModDataCore();
    vcl::Application->Reset();
    vcl::SetInstallDir("");
    std::filesystem::remove_all(dir_);
  }
  String Dir() const { return dir_ + "/"; }
  void EscreveVXIni(const String& banco) { vcl::WriteFileBytes(Dir() + "VX.INI", "[Banco]\n" + banco); }
  vcl::TScriptedUIDriver ui;

private:
  String dir_;
};

String IniDoBanco(const vcl::TDbConnectParams& p) {
  if (p.DriverID == "PG")
    return "servidor=" + p.Server + ":" + std::to_string(p.Port) + "\nbase=" + p.Database + "\nusuario=" + p.UserName +
           "\nsenha=" + p.Password + "\nbanco=POSTGRES\n";
  return "servidor=" + p.Server + "\nbase=" + p.Database + "\nusuario=" + p.UserName + "\nsenha=" + p.Password +
         "\nbanco=\n";
}

void Executa(vcl::IDbConnection& con, const String& sql) {
  con.ExecuteDirect(sql);
  con.DefaultTransaction().Commit();
}

}  // namespace

// ---------------------------------------------------------------------- start-up without a database

TEST(TabelaInicio, SemVXIniMostraMensagemEPedeFim) {
  Instalacao inst;
  EXPECT_FALSE(InicializaModDataCore());
  ASSERT_EQ(inst.ui.Shown.size(), 1u);
  EXPECT_EQ(inst.ui.Shown[0].Text, "Arquivo VX.INI não encontrado.");
  EXPECT_EQ(inst.ui.Shown[0].Caption, "Quelvo ERP");
  EXPECT_EQ(inst.ui.Shown[0].Type, vcl::mtInformation);
  EXPECT_TRUE(vcl::Application->Terminated());
  ASSERT_NE(Tabela, nullptr);  // stays in memory, unconnected
  EXPECT_FALSE(Tabela->IBDatabase->Connected());
  EXPECT_EQ(Tabela->ArquivoINI(), "VX.INI");
}

// Driver, host and port taken from "banco" and "servidor"; these servers are not running, so the
// start-up ends with the configuration message carrying the driver's error.
TEST(TabelaInicio, BancoEServidorEscolhemDriverEPorta) {
  struct Caso {
    String banco, servidor, driver, host;
    int porta;
  } casos[] = {
      {"POSTGRES", "127.0.0.1", "PG", "127.0.0.1", 5432},
      {"postgres", "127.0.0.1:1", "PG", "127.0.0.1", 1},
      {"Postgres", "127.0.0.1:abc", "PG", "127.0.0.1", 5432},
      {"oracle", "orasrv", "Ora", "orasrv", 1521},
      {"", "", "FB", "", 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.banco + " " + c.servidor);
    Instalacao inst;
    inst.EscreveVXIni("servidor=" + c.servidor + "\nbase=" + (c.driver == "FB" ? inst.Dir() + "nada.fdb" : "nada") +
                      "\nbanco=" + c.banco + "\n");
    EXPECT_FALSE(InicializaModDataCore());
    EXPECT_EQ(Tabela->IBDatabase->DriverName, c.driver);
    EXPECT_EQ(Tabela->IBDatabase->HostName, c.host);
    EXPECT_EQ(Tabela->IBDatabase->Port, c.porta);
    EXPECT_EQ(Tabela->vbanco, c.banco);
    ASSERT_GE(inst.ui.Shown.size(), 1u);
    const String prefixo = "Arquivo de configuração VX.INI incorreto.\r\r";
    EXPECT_EQ(inst.ui.Shown[0].Text.substr(0, prefixo.size()), prefixo);
    EXPECT_GT(inst.ui.Shown[0].Text.size(), prefixo.size());  // the driver's message follows
    EXPECT_EQ(inst.ui.Shown[0].Caption, "Quelvo ERP");
    EXPECT_TRUE(vcl::Application->Terminated());
  }
}

TEST(TabelaInicio, NmRaiz) {
  Instalacao inst;
  InicializaModDataCore();
  struct {
    String nome, raiz;
  } casos[] = {{"PEDIDO_001", "PEDIDO"}, {"PED_ITEN_002", "PED_ITEN"}, {"PEDIDO_999", "PEDIDO_999"},
               {"PEDIDO_ABC", "PEDIDO_ABC"}, {"PEDIDO001", "PEDIDO001"},  {"_01", "_01"},
               {"ABC", "ABC"},               {"X_000", "X"}};
  for (const auto& c : casos) EXPECT_EQ(Tabela->NmRaiz(c.nome), c.raiz) << c.nome;
}

// Components named as the catalogue names them, over company "001", fields named component + column.
TEST(TabelaInicio, ComponentesDoCatalogo) {
  Instalacao inst;
  InicializaModDataCore();
  EXPECT_EQ(Tabela->tbPedido->TableName, "PEDIDO_001");
  EXPECT_EQ(Tabela->tbFaturamento->TableName, "NOTA_001");
  EXPECT_EQ(Tabela->TbUsuario->TableName, "ACESSO_USUARIOS");
  EXPECT_EQ(Tabela->tbEmpresa->TableName, "EMPRESA");
  EXPECT_EQ(Tabela->tbPedidoNUMERO->FieldName(), "NUMERO");
  EXPECT_EQ(Tabela->tbPedidoNUMERO->DataSet(), Tabela->tbPedido);
  EXPECT_EQ(Tabela->tbPedidoNUMERO->Size(), 12);
  EXPECT_TRUE(Tabela->tbPedidoNUMERO->ProviderFlags & vcl::pfInKey);
  EXPECT_EQ(Tabela->FindComponent("tbPedidoNUMERO"), Tabela->tbPedidoNUMERO);
  EXPECT_EQ(Tabela->IBStringField1->FieldName(), "CODIGO");  // a field that names its component
  EXPECT_EQ(Tabela->IBStringField1->DataSet(), Tabela->TbCombSP);
  EXPECT_EQ(Tabela->tbTabUfALIQ_INT2->FieldName(), "ALIQ_INT");
  EXPECT_EQ(Tabela->dsPedido->DataSet(), Tabela->tbPedido);
  EXPECT_EQ(Tabela->tbPedidoItens->MasterSource(), Tabela->dsPedido);
  EXPECT_FALSE(Tabela->tbReceberALIQUOTA->Visible());
  EXPECT_TRUE(Tabela->tbEmpresaEMP_COR->Calculated());
  EXPECT_EQ(Tabela->tbEmpresa->CursorKind, TVXCursorKind::ckDynamic);
  EXPECT_EQ(Tabela->Tela->Name(), "Tela");
  int tabelas = 0;
  for (auto* c : Tabela->ComponentList()) tabelas += dynamic_cast<TVXTable*>(c) ? 1 : 0;
  EXPECT_EQ(tabelas, int(vx_datacore::Esquema::Padrao().Componentes().size()));
  for (auto* c : Tabela->ComponentList()) {
    if (auto* t = dynamic_cast<TVXTable*>(c)) {
      EXPECT_EQ(t->Tag, 0) << t->Name();
    }
  }
}

// ---------------------------------------------------------------------- on both servers

class TabelaTest : public vxtest::DbServerTest {
protected:
  void SetUp() override {
    SetUpFromTemplate("esquema", [](vcl::IDbConnection& con) { vx_datacore::InstalaBanco(con); });
    if (IsSkipped()) return;
    con_ = Connect();
    inst_ = std::make_unique<Instalacao>();
    inst_->EscreveVXIni(IniDoBanco(Db().Params()));
  }
  void TearDown() override {
    inst_.reset();
    if (con_) con_->Close();
  }
  // Starts the data module and expects it connected without a message.
  void Inicia() {
    ASSERT_TRUE(InicializaModDataCore());
    ASSERT_TRUE(inst_->ui.Shown.empty()) << inst_->ui.Shown[0].Text;
  }
  std::unique_ptr<vcl::IDbConnection> con_;
  std::unique_ptr<Instalacao> inst_;
};

TEST_P(TabelaTest, VXIniDoBancoConecta) {
  Inicia();
  EXPECT_TRUE(Tabela->IBDatabase->Connected());
  EXPECT_FALSE(vcl::Application->Terminated());
  EXPECT_EQ(Tabela->IBDatabase->DriverName, IsFirebird() ? "FB" : "PG");
  EXPECT_EQ(Tabela->vbanco, IsFirebird() ? "" : "POSTGRES");
  EXPECT_EQ(vcl::Application->FindComponent("Tabela"), Tabela);
  // MDados without its file: created, unconnected, silent.
  ASSERT_NE(MDados, nullptr);
  EXPECT_FALSE(MDados->VXDatabase2->Connected());

  Tabela->AbreTabela("tbEmpresa");
  ASSERT_TRUE(Tabela->tbEmpresa->Locate("EMP_PAT", vcl::Variant("_001")));
  EXPECT_EQ(vcl::Trim(Tabela->tbEmpresaEMP_PAT->AsString()), "_001");
}

TEST_P(TabelaTest, VXIniComBaseErradaMostraErroDoDriver) {
  vcl::TDbConnectParams p = Db().Params();
  p.Database = IsFirebird() ? inst_->Dir() + "naoexiste.fdb" : "naoexiste_vx";
  inst_->EscreveVXIni(IniDoBanco(p));
  EXPECT_FALSE(InicializaModDataCore());
  ASSERT_EQ(inst_->ui.Shown.size(), 1u);
  const String prefixo = "Arquivo de configuração VX.INI incorreto.\r\r";
  EXPECT_EQ(inst_->ui.Shown[0].Text.substr(0, prefixo.size()), prefixo);
  EXPECT_NE(inst_->ui.Shown[0].Text.find("naoexiste"), String::npos) << inst_->ui.Shown[0].Text;
  EXPECT_EQ(inst_->ui.Shown[0].Caption, "Quelvo ERP");
  EXPECT_TRUE(vcl::Application->Terminated());
  EXPECT_FALSE(Tabela->IBDatabase->Connected());
}

TEST_P(TabelaTest, AbreEFechaTabelaContam) {
  Inicia();
  TVXTable* t = Tabela->tbPedido;
  Tabela->AbreTabela("tbPedido");
  Tabela->AbreTabela("TBPEDIDO", false);  // names compare without case
  EXPECT_TRUE(t->Active());
  EXPECT_EQ(t->Tag, 2);
  Tabela->FechaTabela("tbPedido");
  EXPECT_TRUE(t->Active());
  EXPECT_EQ(t->Tag, 1);
  Tabela->FechaTabela("tbPedido");
  EXPECT_FALSE(t->Active());
  EXPECT_EQ(t->Tag, 0);
  // An unmatched close never takes the count below zero: the next open counts from 0.
  Tabela->FechaTabela("tbPedido");
  EXPECT_FALSE(t->Active());
  EXPECT_EQ(t->Tag, 0);
  Tabela->AbreTabela("tbPedido");
  EXPECT_TRUE(t->Active());
  EXPECT_EQ(t->Tag, 1);
  Tabela->FechaTabela("tbPedido");
  EXPECT_FALSE(t->Active());
  // A table opened without AbreTabela is not closed by an unmatched FechaTabela.
  t->Open();
  Tabela->FechaTabela("tbPedido");
  EXPECT_TRUE(t->Active());
  EXPECT_EQ(t->Tag, 0);
  t->Close();

  // Unknown names: open shows the message without separators and aborts; close does nothing.
  inst_->ui.Shown.clear();
  EXPECT_THROW(Tabela->AbreTabela("tbNada"), vcl::EAbort);
  ASSERT_EQ(inst_->ui.Shown.size(), 1u);
  EXPECT_EQ(inst_->ui.Shown[0].Text, "Problema ao abrir tabela de dados:tbNadaJanela será fechada!");
  EXPECT_NO_THROW(Tabela->FechaTabela("tbNada"));
  EXPECT_THROW(Tabela->AbreTabela("IBExecuta"), vcl::EAbort);  // not a table component
}

TEST_P(TabelaTest, FalhaAoAbrirNaoMudaContagem) {
  Inicia();
  Tabela->tbPedido->TableName = "PEDIDO_077";  // no such table
  EXPECT_THROW(Tabela->AbreTabela("tbPedido"), vcl::EAbort);
  ASSERT_EQ(inst_->ui.Shown.size(), 1u);
  const String& msg = inst_->ui.Shown[0].Text;
  EXPECT_EQ(msg.rfind("Problema ao abrir tabela de dados:tbPedido\n", 0), 0u) << msg;
  const String fim = "\n\nJanela será fechada!";
  ASSERT_GT(msg.size(), fim.size());
  EXPECT_EQ(msg.substr(msg.size() - fim.size()), fim);
  EXPECT_EQ(Tabela->tbPedido->Tag, 0);
  EXPECT_FALSE(Tabela->tbPedido->Active());
}

TEST_P(TabelaTest, CarregaArqLocalEApontaEmpresa) {
  vx_datacore::InstalaBanco(*con_, "002");
  Executa(*con_, "INSERT INTO ARQLOCAL (ARQUIVO) VALUES ('CIDADE_001')");
  Executa(*con_, "INSERT INTO ARQLOCAL (ARQUIVO) VALUES ('PEDIDO_999')");
  Executa(*con_, "INSERT INTO PEDIDO_001 (NUMERO, CODCLI) VALUES ('1', 'A')");
  Executa(*con_, "INSERT INTO PEDIDO_002 (NUMERO, CODCLI) VALUES ('2', 'B')");
  Executa(*con_, "INSERT INTO CIDADE_001 (COD_CID, NOME_CID) VALUES ('1', 'BLUMENAU')");
  Inicia();

  Tabela->CarregaArqLocal();
  ASSERT_EQ(Tabela->LstArqLocal->Count(), 2);
  EXPECT_EQ(Tabela->LstArqLocal->Strings(0), "CIDADE");
  EXPECT_EQ(static_cast<TObjStr*>(Tabela->LstArqLocal->Objects(0))->Value, "CIDADE_001");
  EXPECT_EQ(Tabela->LstArqLocal->Strings(1), "PEDIDO_999");  // 999 is no company suffix
  Tabela->CarregaArqLocal();  // reloading replaces the list
  EXPECT_EQ(Tabela->LstArqLocal->Count(), 2);

  Tabela->AbreTabela("tbPedido");
  Tabela->AbreTabela("TbCidade");
  EXPECT_EQ(Tabela->tbPedidoCODCLI->AsString(), "A");
  Tabela->ApontaEmpresa("_002");
  EXPECT_EQ(Tabela->tbPedido->TableName, "PEDIDO_002");
  EXPECT_TRUE(Tabela->tbPedido->Active());
  EXPECT_EQ(Tabela->tbPedido->Tag, 1);
  EXPECT_EQ(Tabela->tbPedidoCODCLI->AsString(), "B");
  EXPECT_EQ(Tabela->TbCidade->TableName, "CIDADE_001");  // shared through ARQLOCAL
  EXPECT_EQ(Tabela->TbCidadeNOME_CID->AsString(), "BLUMENAU");
  EXPECT_EQ(Tabela->tbEmpresa->TableName, "EMPRESA");
  EXPECT_EQ(Tabela->TbUsuario->TableName, "ACESSO_USUARIOS");
  EXPECT_FALSE(Tabela->tbFaturamento->Active());
  EXPECT_EQ(Tabela->tbFaturamento->TableName, "NOTA_002");
  Tabela->ApontaEmpresa("_001");
  EXPECT_EQ(Tabela->tbPedidoCODCLI->AsString(), "A");
}

TEST_P(TabelaTest, EventosDasTabelas) {
  Executa(*con_, "INSERT INTO ENTIDADE_001 (CODCLI, NOME, TIPO) VALUES ('00001', 'PESSOA', '1')");
  Executa(*con_, "INSERT INTO ENTIDADE_001 (CODCLI, NOME, TIPO) VALUES ('00002', 'EMPRESA', '2')");
  Executa(*con_, "INSERT INTO ENTIDADE_001 (CODCLI, NOME, TIPO) VALUES ('00003', 'OUTRA', '9')");
  Inicia();

  // tbPessoal: today's DATA_CAD and ATIVO "S" on insert; ATIVO shown as Sim/Não.
  Tabela->AbreTabela("tbPessoal");
  Tabela->tbPessoal->Append();
  EXPECT_EQ(Tabela->tbPessoalDATA_CAD->AsDateTime(), vcl::Date());
  EXPECT_EQ(Tabela->tbPessoalATIVO->AsString(), "S");
  EXPECT_EQ(Tabela->tbPessoalATIVO->DisplayText(), "Sim");
  Tabela->tbPessoalATIVO->SetAsString("N");
  EXPECT_EQ(Tabela->tbPessoalATIVO->DisplayText(), "Não");
  Tabela->tbPessoalATIVO->Clear();
  EXPECT_EQ(Tabela->tbPessoalATIVO->DisplayText(), "");
  Tabela->tbPessoal->Cancel();

  // TbEntidade: the CNPJ mask follows TIPO after every scroll; other values keep the last mask.
  Tabela->AbreTabela("TbEntidade");
  Tabela->TbEntidade->First();
  EXPECT_EQ(Tabela->TbEntidadeCNPJ->EditMask(), "###.###.###-##");
  Tabela->TbEntidade->Next();
  EXPECT_EQ(Tabela->TbEntidadeCNPJ->EditMask(), "##.###.###/####-##");
  Tabela->TbEntidade->Next();
  EXPECT_EQ(Tabela->TbEntidadeCNPJ->EditMask(), "##.###.###/####-##");

  // TbComb: ORDEM takes the record number before every post.
  Executa(*con_, "INSERT INTO PRODUTO_001 (CODIGO) VALUES ('P1')");
  Tabela->AbreTabela("tbProduto");
  Tabela->AbreTabela("TbComb");
  for (int i = 0; i < 2; ++i) {
    Tabela->TbComb->Append();
    Tabela->TbCombCODIGO->SetAsString("P1");
    Tabela->TbCombTIPO->SetAsString("T");
    Tabela->TbCombPARTE->SetAsString("P");
    Tabela->TbComb->Post();
    EXPECT_EQ(Tabela->TbCombORDEM->AsInteger(), i + 1);
  }
  Tabela->IBDatabase->Commit();
  auto st = con_->Prepare("SELECT ORDEM FROM COMBINACAO_001 WHERE CODIGO = 'P1' ORDER BY ORDEM");
  auto cur = st->Open();
  std::vector<vcl::Variant> row;
  std::vector<int64_t> ordens;
  while (cur->Fetch(row)) ordens.push_back(row[0].AsInteger());
  EXPECT_EQ(ordens, (std::vector<int64_t>{1, 2}));
}

TEST_P(TabelaTest, DetalheSegueMestre) {
  Executa(*con_, "INSERT INTO PEDIDO_001 (NUMERO) VALUES ('10')");
  Executa(*con_, "INSERT INTO PEDIDO_001 (NUMERO) VALUES ('20')");
  Executa(*con_, "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO) VALUES ('10', 2, 'B')");
  Executa(*con_, "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO) VALUES ('10', 1, 'A')");
  Executa(*con_, "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO) VALUES ('20', 1, 'C')");
  Inicia();
  Tabela->AbreTabela("tbPedido");
  Tabela->AbreTabela("tbPedidoItens");
  ASSERT_TRUE(Tabela->tbPedido->Locate("NUMERO", vcl::Variant("10")));
  std::vector<String> itens;
  for (Tabela->tbPedidoItens->First(); !Tabela->tbPedidoItens->Eof(); Tabela->tbPedidoItens->Next())
    itens.push_back(Tabela->tbPedidoItensCODIGO->AsString());
  EXPECT_EQ(itens, (std::vector<String>{"A", "B"}));
  ASSERT_TRUE(Tabela->tbPedido->Locate("NUMERO", vcl::Variant("20")));
  EXPECT_EQ(Tabela->tbPedidoItens->RecordCount(), 1);
}

VX_DB_SERVERS(TabelaTest);
