#include "teste/EmpresaTeste.h"
#include "teste/Instalacao.h"

#include <stdlib.h>

#include <filesystem>

#include "ClassesSis.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Instalacao.h"
#include "Funcoes/Login.h"
#include "Funcoes/Telas.h"
#include "Tabela.h"
#include "VXTable.h"
#include "VXTabs.h"
#include "vcl/eventloop.h"
#include "vcl/paths.h"

namespace {

// Every test user's password.
constexpr const char* kSenha = "Senha-123";

struct UsuarioTeste {
  const char *codigo, *nome, *tipo;
};
// A master, an ordinary user and a supervisor.
constexpr UsuarioTeste kUsuarios[] = {{"0001", "MASTER", "2"}, {"0002", "JOAO", "0"}, {"0003", "MARIA", "1"}};

std::string IniDoBanco(const vcl::TDbConnectParams& p) {
  if (p.DriverID == "PG")
    return "servidor=" + p.Server + ":" + std::to_string(p.Port) + "\nbase=" + p.Database + "\nusuario=" + p.UserName +
           "\nsenha=" + p.Password + "\nbanco=POSTGRES\n";
  return "servidor=" + p.Server + "\nbase=" + p.Database + "\nusuario=" + p.UserName + "\nsenha=" + p.Password +
         "\nbanco=\n";
}

}  // namespace

const std::vector<std::string>& EmpresaTeste::Semente() {
  static const std::vector<std::string> linhas = {
      // the company and its parameters: Portuguese screens, passwords of strength 3
      "UPDATE EMPRESA SET EMP_NOME = 'MALHARIA MODELO LTDA', EMP_ESTADO = 'SP', EMP_CIDADE = 'SAO PAULO', "
      "EMP_CNPJ = '11.222.333/0001-81' WHERE EMP_PAT = '_001'",
      "INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', 'SIS', 10, 'Idioma', 'P')",
      "INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', 'SIS', 60, 'Força da senha', '3')",
      // customers
      "INSERT INTO ENTIDADE_001 (CODCLI, NOME, FANTASIA, CNPJ, TIPO, ATIVO) "
      "VALUES ('00001', 'CONFECCOES ALFA LTDA', 'ALFA', '12.345.678/0001-95', 'C', 'S')",
      "INSERT INTO ENTIDADE_001 (CODCLI, NOME, FANTASIA, CNPJ, TIPO, ATIVO) "
      "VALUES ('00002', 'TECIDOS BETA S.A.', 'BETA', '98.765.432/0001-98', 'C', 'S')",
      "INSERT INTO ENTIDADE_001 (CODCLI, NOME, FANTASIA, TIPO, ATIVO) VALUES ('00003', 'FACCAO GAMA', 'GAMA', 'F', 'N')",
      // units, products and materials
      "INSERT INTO UNIDADE_001 (UNIDADE, DESCRICAO, QTDE) VALUES ('UN', 'UNIDADE', 1)",
      "INSERT INTO UNIDADE_001 (UNIDADE, DESCRICAO, QTDE) VALUES ('KG', 'QUILO', 1)",
      "INSERT INTO UNIDADE_001 (UNIDADE, DESCRICAO, QTDE) VALUES ('MT', 'METRO', 1)",
      "INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, UNIDADE, ATIVO, PRECO_COM) VALUES ('CAM01', 'CAMISETA BASICA', 'UN', 'S', 29.9)",
      "INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, UNIDADE, ATIVO, PRECO_COM) VALUES ('CAL01', 'CALCA JEANS', 'UN', 'S', 89.9)",
      "INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, UNIDADE, ATIVO, PRE_COMPRA) VALUES ('FIO01', 'FIO ALGODAO 30/1', 'KG', 'S', 18.5)",
      "INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, UNIDADE, ATIVO, PRE_COMPRA) VALUES ('TEC01', 'MALHA PENTEADA', 'MT', 'S', 12)",
  };
  return linhas;
}

void EmpresaTeste::SetUp() {
  SetUpFromTemplate("empresa", [](vcl::IDbConnection& con) {
    vx_datacore::InstalaBanco(con, "001");
    for (const auto& s : Semente()) con.ExecuteDirect(s);
    for (const auto& u : kUsuarios) {
      auto st = con.Prepare("INSERT INTO ACESSO_USUARIOS (CODIGO, NOME, SENHA, TIPO, ATIVO) VALUES (:C, :N, :S, :T, 'S')");
      st->SetParam("C", vcl::Variant(u.codigo));
      st->SetParam("N", vcl::Variant(u.nome));
      st->SetParam("S", vcl::Variant(Funcoes::HashSenhaUsuario(kSenha, u.nome)));
      st->SetParam("T", vcl::Variant(u.tipo));
      st->Execute();
    }
  });
  if (IsSkipped()) return;
  const auto& p = Db().Params();
  // An installation folder with VX.INI and the packages that sit beside the test program.
  char modelo[] = "/tmp/vx-empresa-XXXXXX";
  ASSERT_NE(mkdtemp(modelo), nullptr);
  pasta = modelo;
  const std::filesystem::path bin = std::string(vcl::ExtractFilePath(vcl::ExeName()));
  for (const auto& e : std::filesystem::directory_iterator(bin)) {
    const std::string n = e.path().filename().string();
    if (n.rfind("mod", 0) == 0 && e.path().extension() == ".so")
      std::filesystem::create_symlink(e.path(), std::filesystem::path(pasta) / n);
  }
  vcl::SetInstallDir(pasta);
  vcl::SetUserDir(pasta + "/usuario");
  vcl::WriteFileBytes(pasta + "/VX.INI", "[Banco]\n" + IniDoBanco(p), true);
  driver = std::make_unique<vcl::TScriptedUIDriver>();
  Funcoes::SetDadosFuncoes(nullptr);
  ASSERT_TRUE(InicializaModDataCore());
  Tabela->ApontaEmpresa("_001");
  if (!Tabela->tbEmpresa->Active()) Tabela->AbreTabela("tbEmpresa");
  Tabela->tbEmpresa->Locate("EMP_PAT", vcl::Variant("_001"));
  Tabela->CarregaArqLocal();
  Entra("JOAO");
  principal = vcl::Application->CreateForm<vcl::TForm>();
  principal->SetName("fmPrincipal");
  principal->SetFormStyle(vcl::fsMDIForm);
  (new TVXTabs(principal))->SetName("VXTabs1");
  Funcoes::SetFormPrincipal(principal);
}

void EmpresaTeste::TearDown() {
  if (IsSkipped()) return;
  vcl::Application->Reset();
  vcl::ProcessMessages();
  delete Funcoes::sysJanelas;
  Funcoes::sysJanelas = nullptr;
  Funcoes::SetMostraNegado(nullptr);
  FinalizaModDataCore();
  for (auto it = pacotes_.rbegin(); it != pacotes_.rend(); ++it) Funcoes::DescarregaPacote(*it);
  pacotes_.clear();
  driver.reset();
  Funcoes::vUsuario.clear();
  Funcoes::vUsuarioCodigo.clear();
  vcl::SetInstallDir("");
  vcl::SetUserDir("");
  std::error_code ec;
  std::filesystem::remove_all(pasta, ec);
}

void EmpresaTeste::InstalaPacote(const vcl::String& pacote) {
  auto con = Connect();
  Funcoes::InstalaPacote(*con, pacote);
  con->Close();
}

vcl::TForm* EmpresaTeste::AbreTela(const vcl::String& pacote, const vcl::String& classe, const vcl::String& parametro) {
  const size_t antes = pacotes_.size();
  try {
    Funcoes::CarregaPacote(pacote);
    pacotes_.push_back(pacote);
    Funcoes::Carrega_Form(pacote, classe, parametro, false, true);
  } catch (const std::exception&) {
    if (pacotes_.size() == antes) return nullptr;
  }
  for (int i = 0; i < vcl::Screen->FormCount(); ++i) {
    vcl::TCustomForm* f = vcl::Screen->Forms(i);
    if (vcl::SameText(f->ClassName(), classe)) return dynamic_cast<vcl::TForm*>(f);
  }
  return nullptr;
}

void EmpresaTeste::Sql(const std::string& s) {
  TVXDatabase& d = *Tabela->IBDatabase;
  d.Driver()->ExecuteDirect(s, &d.Transaction()->Handle());
  d.CommitRetaining();
}

void EmpresaTeste::Direito(const std::string& usuario, const std::string& nivel, const std::string& consulta,
                           const std::string& altera, const std::string& exclui) {
  std::string codigo;
  for (const auto& u : kUsuarios)
    if (usuario == u.nome) codigo = u.codigo;
  Sql("DELETE FROM ACESSO WHERE USUARIO = '" + codigo + "' AND LOCAL = '" + nivel + "'");
  Sql("INSERT INTO ACESSO (CODIGO, USUARIO, LOCAL, CONSULTA, ALTERA, EXCLUI) SELECT COALESCE(MAX(CODIGO), 0) + 1, '" +
      codigo + "', '" + nivel + "', '" + consulta + "', '" + altera + "', '" + exclui + "' FROM ACESSO");
}

void EmpresaTeste::Entra(const std::string& nome) {
  for (const auto& u : kUsuarios)
    if (nome == u.nome) {
      Funcoes::vUsuario = u.nome;
      Funcoes::vUsuarioCodigo = u.codigo;
    }
}

void teste::InstalaPacotesDaCompilacao(const std::string& pasta) {
  namespace fs = std::filesystem;
  const fs::path bin = std::string(vcl::ExtractFilePath(vcl::ExeName()));
  const fs::path pacotes = fs::path(pasta) / "pacotes";
  fs::create_directories(pacotes);
  for (const auto& e : fs::directory_iterator(bin)) {
    const std::string n = e.path().filename().string();
    if (n.rfind("mod", 0) == 0 && e.path().extension() == ".so") fs::create_symlink(e.path(), pacotes / n);
  }
  Funcoes::SetPastaPacotes(pacotes.string() + "/");
  if (fs::exists(bin / "layout")) fs::create_symlink(bin / "layout", fs::path(pasta) / "layout");
  vcl::WriteFileBytes(pasta + "/VX.INI", vcl::ReadFileBytes(pasta + "/VX.INI") + "\n[Caminho]\npath=" + pasta + "\n",
                      true);
}
