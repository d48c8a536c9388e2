#include "Comandos.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>

#include "Funcoes/Acesso.h"
#include "Funcoes/Telas.h"
#include "Schema.h"
#include "Tabela.h"
#include "support/testdb.h"
#include "vcl/paths.h"
#include "vcl/uidriver.h"

using vcl::String;

namespace {

class PastaInstalacao {
public:
  PastaInstalacao() {
    char modelo[] = "/tmp/vx-host-XXXXXX";
    dir_ = mkdtemp(modelo);
    vcl::SetInstallDir(dir_);
  }
  ~PastaInstalacao() {
    FinalizaModDataCore();
    vcl::Application->Reset();
    vcl::SetInstallDir("");
    std::filesystem::remove_all(dir_);
  }
  String Dir() const { return dir_ + "/"; }
  String Arquivo(const String& nome, const String& texto) {
    vcl::WriteFileBytes(Dir() + nome, texto, true);
    return Dir() + nome;
  }
  vcl::TScriptedUIDriver ui;

private:
  String dir_;
};

// Runs a command, keeping what it wrote on the standard output.
int Roda(int (*comando)(const std::vector<std::string>&), std::vector<std::string> args, String* saida = nullptr) {
  testing::internal::CaptureStdout();
  int rc = comando(args);
  String out = testing::internal::GetCapturedStdout();
  if (saida) *saida = out;
  return rc;
}

struct Usuario {
  String codigo, nome, senha, tipo;
};
std::vector<Usuario> Usuarios(vcl::IDbConnection& con) {
  auto st = con.Prepare("SELECT CODIGO, NOME, SENHA, TIPO FROM ACESSO_USUARIOS ORDER BY CODIGO");
  auto cur = st->Open();
  std::vector<vcl::Variant> row;
  std::vector<Usuario> out;
  while (cur->Fetch(row))
    out.push_back({vcl::Trim(row[0].AsString()), vcl::Trim(row[1].AsString()), vcl::Trim(row[2].AsString()),
                   vcl::Trim(row[3].AsString())});
  con.DefaultTransaction().Commit();
  return out;
}

}  // namespace

class ComandosTest : public vxtest::DbServerTest {};

// init creates the database and VX.INI; a second run changes nothing; the data module then starts
// from that VX.INI; senha-master creates, then changes, the master user.
TEST_P(ComandosTest, InitSenhaMasterEmpresas) {
  PastaInstalacao pasta;
  std::vector<std::string> args;
  vcl::TDbConnectParams p = Db().Params();
  if (IsFirebird()) {
    p.Database = pasta.Dir() + "dados/NOVO.FDB";  // does not exist yet
    args = {"--base", p.Database};
  } else {
    args = {"--pg", "host=" + p.Server + " port=" + std::to_string(p.Port) + " user=" + p.UserName +
                        " dbname='" + p.Database + "'",
            "--arquivo-senha", pasta.Arquivo("senha-banco", p.Password + "\n")};
  }
  String out;
  ASSERT_EQ(Roda(quelvo::ComandoInit, args, &out), quelvo::kOk) << out;
  ASSERT_TRUE(vcl::FileExists(pasta.Dir() + "VX.INI"));
  struct stat st {};
  ASSERT_EQ(stat((pasta.Dir() + "VX.INI").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  auto con = vcl::CreateDbConnection(p.DriverID);
  con->Open(p);
  auto antes = vx_datacore::LeCatalogo(*con);
  con->DefaultTransaction().Commit();
  EXPECT_GT(antes.Tabelas.size(), 100u);
  const String ini = vcl::ReadFileBytes(pasta.Dir() + "VX.INI");

  ASSERT_EQ(Roda(quelvo::ComandoInit, {}, &out), quelvo::kOk) << out;
  EXPECT_NE(out.find("Nenhuma alteração"), String::npos) << out;
  auto depois = vx_datacore::LeCatalogo(*con);
  con->DefaultTransaction().Commit();
  EXPECT_EQ(depois.Tabelas, antes.Tabelas);
  EXPECT_EQ(depois.Colunas, antes.Colunas);
  EXPECT_EQ(depois.Indices, antes.Indices);
  EXPECT_EQ(depois.Funcoes, antes.Funcoes);
  EXPECT_EQ(depois.Sufixos, antes.Sufixos);
  EXPECT_EQ(vcl::ReadFileBytes(pasta.Dir() + "VX.INI"), ini);

  ASSERT_EQ(Roda(quelvo::ComandoEmpresas, {}, &out), quelvo::kOk);
  EXPECT_EQ(out, "_001  (sem nome)\n");

  // A weak password is refused and writes nothing.
  testing::internal::CaptureStderr();
  EXPECT_EQ(Roda(quelvo::ComandoSenhaMaster, {"--arquivo", pasta.Arquivo("s0", "primeira\n")}), quelvo::kErro);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("ao menos 10 caracteres"), std::string::npos);
  EXPECT_TRUE(Usuarios(*con).empty());
  ASSERT_EQ(Roda(quelvo::ComandoSenhaMaster, {"--arquivo", pasta.Arquivo("s1", "primeira-1\n")}, &out), quelvo::kOk);
  auto u = Usuarios(*con);
  ASSERT_EQ(u.size(), 1u);
  EXPECT_EQ(u[0].codigo, "0001");
  EXPECT_EQ(u[0].nome, "MASTER");
  EXPECT_EQ(u[0].tipo, "2");
  EXPECT_EQ(u[0].senha, Funcoes::HashSenhaUsuario("primeira-1", "MASTER"));
  EXPECT_EQ(out.find("primeira"), String::npos);

  ASSERT_EQ(Roda(quelvo::ComandoSenhaMaster, {"--arquivo", pasta.Arquivo("s2", "Segunda-vez")}, &out), quelvo::kOk);
  u = Usuarios(*con);
  ASSERT_EQ(u.size(), 1u);
  EXPECT_EQ(u[0].senha, Funcoes::HashSenhaUsuario("Segunda-vez", "MASTER"));
  EXPECT_NE(u[0].senha, Funcoes::HashSenhaUsuario("primeira-1", "MASTER"));
  con->Close();
}

VX_DB_SERVERS(ComandosTest);

TEST(Comandos, ErrosDeUsoNaoGravamNada) {
  PastaInstalacao pasta;
  // A password in the connection text is refused before anything is written.
  EXPECT_EQ(Roda(quelvo::ComandoInit, {"--pg", "host=127.0.0.1 user=u password=x dbname=y"}), quelvo::kUso);
  EXPECT_EQ(Roda(quelvo::ComandoInit, {"--base"}), quelvo::kUso);
  EXPECT_EQ(Roda(quelvo::ComandoInit, {"--empresa", "12345", "--base", pasta.Dir() + "x.fdb"}), quelvo::kErro);
  EXPECT_FALSE(vcl::FileExists(pasta.Dir() + "VX.INI"));
  EXPECT_FALSE(vcl::FileExists(pasta.Dir() + "x.fdb"));

  // Without VX.INI the data module cannot start: its message, and the start-up exit code.
  EXPECT_EQ(Roda(quelvo::ComandoSenhaMaster, {"--arquivo", pasta.Arquivo("s", "Senha-forte-1")}), quelvo::kInicio);
  ASSERT_FALSE(pasta.ui.Shown.empty());
  EXPECT_EQ(pasta.ui.Shown[0].Text, "Arquivo VX.INI não encontrado.");
  EXPECT_EQ(Roda(quelvo::ComandoSenhaMaster, {"--arquivo", pasta.Arquivo("vazia", "\n")}), quelvo::kErro);
  EXPECT_EQ(Roda(quelvo::ComandoSenhaMaster, {"--arquivo", pasta.Dir() + "nao-existe"}), quelvo::kErro);

  // With VX.INI present, options naming another database are refused.
  pasta.Arquivo("VX.INI", "[Banco]\nbase=/tmp/x.fdb\n");
  EXPECT_EQ(Roda(quelvo::ComandoInit, {"--base", pasta.Dir() + "y.fdb"}), quelvo::kUso);
  EXPECT_FALSE(vcl::FileExists(pasta.Dir() + "y.fdb"));
}

// init seeds the menu entries of the packages in the installation folder, not those of test
// packages, and the entry of the program Apurix; run again, it changes nothing.
TEST(Comandos, InitSemeiaOMenuDosPacotesInstalados) {
  PastaInstalacao pasta;
  const String bin = vcl::ExtractFilePath(vcl::ExeName());
  for (const char* pacote : {"modUsers.so", "modExemplo.so"}) {
    ASSERT_TRUE(vcl::FileExists(bin + pacote)) << pacote;
    std::filesystem::create_symlink(std::string(bin + pacote), std::string(pasta.Dir() + pacote));
  }
  // Only the packages of that folder, not every package beside the test program.
  Funcoes::SetPastaPacotes(pasta.Dir());
  struct Volta {
    ~Volta() { Funcoes::SetPastaPacotes(""); }
  } volta;
  String out;
  ASSERT_EQ(Roda(quelvo::ComandoInit, {"--base", pasta.Dir() + "dados/Q.FDB"}, &out), quelvo::kOk) << out;
  // The parameter catalogue is the installer's (every company gets it with the schema), so the
  // package seeds no rows of its own; its one search is the user search.
  EXPECT_NE(out.find("Pacote modUsers: 7 entradas de menu, 0 direitos, 1 pesquisas, 0 linhas incluídas."),
            String::npos)
      << out;
  EXPECT_EQ(out.find("modExemplo"), String::npos) << out;
  vcl::TDbConnectParams p;
  p.DriverID = "FB";
  p.Database = pasta.Dir() + "dados/Q.FDB";
  p.UserName = "SYSDBA";
  auto con = vcl::CreateDbConnection("FB");
  con->Open(p);
  auto cur = con->Prepare("SELECT NIVEL, CAPTION, NOME_BPL, NOME_FORM FROM ACESSO_MENU ORDER BY NIVEL")->Open();
  std::vector<std::vector<vcl::Variant>> menu;
  cur->FetchAll(menu);
  con->DefaultTransaction().Commit();
  con->Close();
  // And the entry of the program Apurix, beside the host program.
  EXPECT_NE(out.find("Programa Apurix: 2 entradas de menu incluídas."), String::npos) << out;
  ASSERT_EQ(menu.size(), 9u);
  EXPECT_EQ(menu[0][1].AsString(), "F&iscal");
  EXPECT_EQ(menu[1][0].AsString(), "81");
  EXPECT_EQ(menu[1][2].AsString(), "Apurix.exe");
  EXPECT_EQ(menu[2][1].AsString(), "&Sistema");
  EXPECT_TRUE(menu[2][3].IsNull());
  EXPECT_EQ(menu[3][0].AsString(), "91");
  EXPECT_EQ(menu[3][2].AsString(), "modUsers");
  EXPECT_EQ(menu[3][3].AsString(), "TfmSenha");

  ASSERT_EQ(Roda(quelvo::ComandoInit, {}, &out), quelvo::kOk) << out;
  EXPECT_NE(out.find("Nenhuma alteração"), String::npos) << out;
}

// init seeds the public reference tables and takes the company's data; bad data is refused before
// anything is written; run again, it changes nothing, and a row a user changed stays as it is.
TEST(Comandos, InitSemeiaReferenciasEDadosDaEmpresa) {
  PastaInstalacao pasta;
  const String base = pasta.Dir() + "dados/R.FDB";
  const std::pair<std::vector<std::string>, const char*> errados[] = {
      {{"--cnpj", "11.222.333/0001-80"}, "CNPJ inválido: 11.222.333/0001-80."},
      {{"--uf", "XX"}, "UF inválida: XX."},
      {{"--uf", "SP", "--ie", "123"}, "Inscrição estadual inválida para SP: 123."},
      {{"--cidade", "Campinas"}, "Informe a UF da cidade (--uf)."},
      {{"--uf", "SP", "--cidade", "Brasília"}, "Cidade não encontrada em SP: Brasília."},
  };
  for (const auto& [errado, mensagem] : errados) {
    std::vector<std::string> args{"--base", base};
    args.insert(args.end(), errado.begin(), errado.end());
    testing::internal::CaptureStderr();
    EXPECT_EQ(Roda(quelvo::ComandoInit, args), quelvo::kUso) << errado[1];
    const std::string erro = testing::internal::GetCapturedStderr();
    EXPECT_NE(erro.find(mensagem), std::string::npos) << erro;
    EXPECT_FALSE(vcl::FileExists(base));
  }
  String out;
  ASSERT_EQ(Roda(quelvo::ComandoInit,
                 {"--base", base, "--nome", "Tecelagem Exemplo Ltda", "--cnpj", "11222333000181", "--ie", "ISENTO",
                  "--uf", "sp", "--cidade", "sao paulo"},
                 &out),
            quelvo::kOk)
      << out;
  EXPECT_NE(out.find("Tabelas de referência: 120 países, 27 estados, 5570 municípios, 101 situações tributárias, "
                     "165 naturezas de operação (CFOP) incluídos."),
            String::npos)
      << out;
  vcl::TDbConnectParams p;
  p.DriverID = "FB";
  p.Database = base;
  p.UserName = "SYSDBA";
  auto con = vcl::CreateDbConnection("FB");
  con->Open(p);
  auto um = [&](const String& sql) {
    auto cur = con->Prepare(sql)->Open();
    std::vector<vcl::Variant> r;
    String s;
    if (cur->Fetch(r))
      for (auto& v : r) s += (s.empty() ? "" : "|") + (v.IsNull() ? String("<nulo>") : vcl::Trim(v.AsString()));
    cur->Close();
    return s;
  };
  EXPECT_EQ(um("SELECT EMP_NOME, EMP_CNPJ, EMP_INSCRICAO, EMP_ESTADO, EMP_CIDADE FROM EMPRESA WHERE EMP_PAT = '_001'"),
            "TECELAGEM EXEMPLO LTDA|11.222.333/0001-81|ISENTO|SP|SÃO PAULO");
  // The chain an invoice follows: the city's state, the state's IBGE code and country.
  EXPECT_EQ(um("SELECT C.NOME_CID, U.CODIGO, U.DESCRICAO, P.NOME_PAIS FROM CIDADE_001 C JOIN TABUF_001 U ON "
               "U.SIGLA_EST = C.COD_EST JOIN PAIS_001 P ON P.COD_PAIS = U.COD_PAIS WHERE C.COD_CID = '3550308'"),
            "SÃO PAULO|35|SÃO PAULO|BRASIL");
  EXPECT_EQ(um("SELECT NOME_CID, COD_EST FROM CIDADE_001 WHERE COD_CID = '1100015'"), "ALTA FLORESTA D´OESTE|RO");
  EXPECT_EQ(um("SELECT COUNT(*) FROM CIDADE_001 WHERE COD_EST = 'SP'"), "645");
  EXPECT_EQ(um("SELECT DESCRICAO, TP_CALC FROM TABTRI_001 WHERE TIPO = 'IC' AND CODIGO = '60'"),
            "ICMS COBRADO ANTERIORMENTE POR SUBSTITUIÇÃO TRIBUTÁRIA|V");
  EXPECT_EQ(um("SELECT COUNT(*) FROM TABTRI_001 WHERE TIPO = 'PI'"), "33");
  // A nature per CFOP: exits and entries, sales with instalments, returns and shipments.
  EXPECT_EQ(um("SELECT CFOP, TP_BASE, TIPO, DUPLI, ATIVO FROM NATUREZA_001 WHERE NATUREZA = '5101'"), "5101|1|V|S|S");
  EXPECT_EQ(um("SELECT TP_BASE, TIPO, DUPLI FROM NATUREZA_001 WHERE NATUREZA = '1202'"), "2|D|N");
  EXPECT_EQ(um("SELECT TP_BASE, TIPO, DUPLI, MOV_EST FROM NATUREZA_001 WHERE NATUREZA = '5901'"), "1|R|N|S");
  EXPECT_EQ(um("SELECT CONS_FINAL FROM NATUREZA_001 WHERE NATUREZA = '6108'"), "S");
  // What a user changed stays; what a user removed comes back; natures are left alone once there.
  con->ExecuteDirect("UPDATE PAIS_001 SET NOME_PAIS = 'BRAZIL' WHERE COD_PAIS = '1058'");
  con->ExecuteDirect("DELETE FROM CIDADE_001 WHERE COD_CID = '3509502'");
  con->ExecuteDirect("DELETE FROM NATUREZA_001 WHERE NATUREZA = '5102'");
  con->DefaultTransaction().Commit();
  con->Close();
  ASSERT_EQ(Roda(quelvo::ComandoInit, {}, &out), quelvo::kOk) << out;
  EXPECT_NE(out.find("Tabelas de referência: 0 países, 0 estados, 1 municípios, 0 situações tributárias, 0 naturezas"),
            String::npos)
      << out;
  con->Open(p);
  EXPECT_EQ(um("SELECT NOME_PAIS FROM PAIS_001 WHERE COD_PAIS = '1058'"), "BRAZIL");
  EXPECT_EQ(um("SELECT NOME_CID FROM CIDADE_001 WHERE COD_CID = '3509502'"), "CAMPINAS");
  EXPECT_EQ(um("SELECT COUNT(*) FROM NATUREZA_001 WHERE NATUREZA = '5102'"), "0");
  EXPECT_EQ(um("SELECT EMP_NOME FROM EMPRESA WHERE EMP_PAT = '_001'"), "TECELAGEM EXEMPLO LTDA");
  con->DefaultTransaction().Commit();
  con->Close();
  ASSERT_EQ(Roda(quelvo::ComandoInit, {}, &out), quelvo::kOk) << out;
  EXPECT_NE(out.find("Nenhuma alteração"), String::npos) << out;
}
