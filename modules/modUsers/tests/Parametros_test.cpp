// The parameter catalogue seeded for every company, and every parameter the code base reads found
// without a warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "Funcoes/Parametros.h"
#include "ParametrosPadrao.h"
#include "VXDBGrid.h"
#include "teste/EmpresaTeste.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/paths.h"
#include "vcl/registry.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class ParametrosTest : public EmpresaTeste {
protected:
  // The installer's seeding of the parameter catalogue.
  void SemeiaCatalogo() {
    auto con = Connect();
    vx_datacore::SemeiaParametros(*con);
    con->Close();
  }
  void SetUp() override {
    EmpresaTeste::SetUp();
    if (IsSkipped()) return;
    Sql("INSERT INTO EMPRESA (EMP_PAT, EMP_NOME) VALUES ('_002', 'TECELAGEM FILIAL')");
    SemeiaCatalogo();
    InstalaPacote("modUsers");
  }
};

// (module, number) of every parameter read in the sources outside the tests.
std::set<std::pair<std::string, int>> ParametrosLidos() {
  std::set<std::pair<std::string, int>> r;
  const std::regex chamada(R"re(\b(?:BuscaParametro|Param|ParametroInteiro)\(\s*"([A-Z]{3})"\s*,\s*(\d+)\s*\))re");
  for (const char* pasta : {"units", "modules", "host", "Componentes", "datacore", "apurix"}) {
    const std::filesystem::path raiz = std::filesystem::path(VX_FONTES) / pasta;
    if (!std::filesystem::exists(raiz)) continue;
    for (auto& e : std::filesystem::recursive_directory_iterator(raiz)) {
      const std::string p = e.path().string();
      if (!e.is_regular_file() || p.find("/tests/") != std::string::npos || p.find("/bench/") != std::string::npos) continue;
      const std::string ext = e.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(p);
      std::stringstream ss;
      ss << in.rdbuf();
      const std::string texto = ss.str();
      for (std::sregex_iterator it(texto.begin(), texto.end(), chamada), fim; it != fim; ++it)
        r.emplace((*it)[1].str(), std::stoi((*it)[2].str()));
    }
  }
  return r;
}

TEST_P(ParametrosTest, CatalogoSemeadoPorEmpresa) {
  for (const char* empresa : {"001", "002"})
    EXPECT_EQ(Valor(std::string("SELECT COUNT(*) FROM EMP_PARAM WHERE EMPRESA = '") + empresa + "'"), "262") << empresa;
  // Defaults, the reserved numbers, the values already there.
  struct Caso {
    const char *empresa, *tipo;
    int codigo;
    const char* valor;
  } casos[] = {{"002", "SIS", 60, "2"}, {"001", "SIS", 60, "3"}, {"002", "FAT", 160, "100"}, {"002", "FAC", 110, "N"},
               {"002", "VEN", 230, "00"}, {"002", "PRO", 210, "GMLCE"}, {"002", "FAT", 330, "S"}, {"002", "CUS", 50, "N"},
               {"002", "LOJ", 170, "0"}};
  for (auto& c : casos)
    EXPECT_EQ(Valor(std::string("SELECT VALOR FROM EMP_PARAM WHERE EMPRESA = '") + c.empresa + "' AND TIPO = '" + c.tipo +
                    "' AND CODIGO = " + std::to_string(c.codigo)),
              c.valor)
        << c.tipo << " " << c.codigo;
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM EMP_PARAM WHERE EMPRESA = '002' AND TIPO = 'FAC' AND CODIGO = 110"), "Livre");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM EMP_PARAM WHERE EMPRESA = '002' AND TIPO = 'COM' AND CODIGO = 10"),
            "Entrada de nota fiscal do compras gravar a conversão do código. ( S / N )");
  // Installing again changes nothing.
  Sql("UPDATE EMP_PARAM SET VALOR = 'S' WHERE TIPO = 'FAC' AND CODIGO = 110");
  SemeiaCatalogo();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM EMP_PARAM"), "524");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM EMP_PARAM WHERE TIPO = 'FAC' AND CODIGO = 110 AND VALOR = 'S'"), "2");
}

TEST_P(ParametrosTest, TodoParametroLidoNoCodigoExiste) {
  const auto lidos = ParametrosLidos();
  ASSERT_GT(lidos.size(), 20u);
  for (auto& [tipo, codigo] : lidos) {
    driver->Clear();
    Funcoes::BuscaParametro(tipo, codigo);
    EXPECT_TRUE(driver->Shown.empty()) << tipo << " " << codigo;
  }
}

template <class T>
T* Comp(TForm* f, const char* nome) {
  return dynamic_cast<T*>(f->FindComponent(nome));
}

// A user's click on the tree node with that caption.
void ClicaNo(TForm* f, const char* texto) {
  auto* arvore = Comp<TTreeView>(f, "TreeView1");
  for (int i = 0; i < arvore->Items().Count(); ++i)
    if (arvore->Items()[i]->Text() == texto) return arvore->UserClickNode(arvore->Items()[i]);
  ADD_FAILURE() << texto;
}

void MaquinaLocal(TForm* f) { ClicaNo(f, "Máquina Local"); }

TEST_P(ParametrosTest, FiltraEditaComAuditoria) {
  Entra("MASTER");
  Sql("INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, VALOR) VALUES ('001', 'INA', 10, 'X')");
  Sql("INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, VALOR) VALUES ('002', 'INA', 10, 'X')");
  Sql("UPDATE EMP_PARAM SET TELAS = 'Tela de FATURAMENTO de Pedidos' WHERE TIPO = 'FAT' AND CODIGO = 200");
  TForm* f = AbreTela("modUsers", "TfmParametros");
  ASSERT_NE(f, nullptr) << (driver->Shown.empty() ? "" : driver->Last().Text);
  EXPECT_EQ(f->Caption(), "Parâmetros do Sistema");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM EMP_PARAM WHERE TIPO = 'INA'"), "0");
  auto* q = Comp<TDataSet>(f, "qrParam");
  EXPECT_EQ(q->RecordCount(), 262);  // "Todos": the company's rows only
  // The tree: every node expanded, the first selected; the module nodes under their groups.
  auto* arvore = Comp<TTreeView>(f, "TreeView1");
  ASSERT_EQ(arvore->Items().Count(), 18);
  EXPECT_EQ(arvore->Rows().size(), 18u);
  EXPECT_EQ(arvore->Selected(), arvore->Items().GetFirstNode());
  EXPECT_EQ(arvore->Items()[0]->Count(), 5);
  EXPECT_EQ(arvore->Items()[6]->Text(), "Faturamento");
  EXPECT_EQ(arvore->Items()[6]->Parent()->Text(), "Administrativo");
  EXPECT_EQ(arvore->Items()[17]->Parent()->Text(), "Todos");
  ClicaNo(f, "Produção");
  EXPECT_EQ(q->RecordCount(), 24 + 17 + 19 + 28 + 9 + 27);
  ClicaNo(f, "Faturamento");
  EXPECT_EQ(q->RecordCount(), 33);
  // Sorted by the clicked title.
  auto* grade = Comp<TVXDBGrid>(f, "GridParam");
  grade->UserTitleClick(grade->GetColumn("DESCRICAO")->Index());
  EXPECT_EQ(q->RecordCount(), 33);
  q->First();
  EXPECT_EQ(q->FieldByName("DESCRICAO")->AsString(),
            Valor("SELECT MIN(DESCRICAO) FROM EMP_PARAM WHERE EMPRESA = '001' AND TIPO = 'FAT'"));
  grade->UserTitleClick(grade->GetColumn("CODIGO")->Index());
  q->First();
  EXPECT_EQ(q->FieldByName("CODIGO")->AsString(), "10");
  Comp<TEdit>(f, "EdtFiltro")->SetText("PEDIDOS");
  // FAT rows whose text or details hold the word, in any letter case.
  EXPECT_EQ(q->RecordCount(),
            std::stoi(Valor("SELECT COUNT(*) FROM EMP_PARAM WHERE EMPRESA = '001' AND TIPO = 'FAT' AND "
                            "(LOWER(DESCRICAO) LIKE '%pedidos%' OR CODIGO = 200)")));
  for (q->First(); !q->Eof(); q->Next()) EXPECT_EQ(q->FieldByName("TIPO")->AsString(), "FAT");
  ASSERT_TRUE(q->Locate("CODIGO", Variant(200)));
  q->Edit();
  q->FieldByName("VALOR")->SetAsString("S");
  q->Post();
  EXPECT_EQ(Funcoes::BuscaParametro("FAT", 200), "S");
  EXPECT_EQ(Valor("SELECT VALOR FROM EMP_PARAM WHERE EMPRESA = '002' AND TIPO = 'FAT' AND CODIGO = 200"), "N");
  EXPECT_EQ(Valor("SELECT DESCRICAO || '/' || CHAVE FROM LOG WHERE TELA = 'PARAMETROS'"),
            "ALTERACAO DO PARAMETRO 200 DO FAT VALOR:S/200");
  // No rows are added.
  EXPECT_THROW(q->Append(), EAbort);
  EXPECT_EQ(q->State(), dsBrowse);
}

TEST_P(ParametrosTest, SemDireitoNaoAltera) {
  TForm* f = AbreTela("modUsers", "TfmParametros");  // JOAO: "Não" on 95
  ASSERT_NE(f, nullptr);
  auto* q = Comp<TDataSet>(f, "qrParam");
  ASSERT_TRUE(q->Locate("TIPO;CODIGO", std::vector<Variant>{Variant("SIS"), Variant(20)}));
  q->Edit();
  q->FieldByName("VALOR")->SetAsString("N");
  EXPECT_THROW(q->Post(), EAbort);
  EXPECT_NE(Application->FindComponent("fmNegado"), nullptr);
  EXPECT_EQ(Funcoes::BuscaParametro("SIS", 20), "S");
}

TEST_P(ParametrosTest, MaquinaLocalGravaAsConfiguracoes) {
  Entra("MASTER");
  TForm* f = AbreTela("modUsers", "TfmParametros");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Comp<TEdit>(f, "edtLeitura")->Text(), "20");
  EXPECT_EQ(Comp<TComboBox>(f, "CbImpPadrao")->Text(), "Nenhuma");
  EXPECT_TRUE(Comp<TCheckBox>(f, "CbLeituraAutomatica")->Checked());
  MaquinaLocal(f);
  EXPECT_TRUE(Comp<TControl>(f, "PainelMaquina")->Visible());
  EXPECT_FALSE(Comp<TControl>(f, "GridParam")->Visible());
  Comp<TEdit>(f, "EdtPortaBal")->SetText("/dev/ttyS0");
  Comp<TEdit>(f, "EdtDecimaisBal")->SetText("3,7");
  Comp<TComboBox>(f, "CbxImpCheque")->SetItemIndex(2);
  Comp<TCheckBox>(f, "CbLeituraAutomatica")->SetChecked(false);
  UserClick(Comp<TControl>(f, "BtGravar"));
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("Vozuv\\Parametros", false));
  EXPECT_EQ(reg.ReadString("PortaBal"), "/dev/ttyS0");
  EXPECT_EQ(reg.ReadInteger("Decimal"), 3);
  EXPECT_EQ(reg.ReadInteger("TpImpCheque"), 2);
  EXPECT_EQ(reg.ReadInteger("CountStr"), 20);
  EXPECT_EQ(reg.ReadString("CodBarLeitAut"), "N");
  EXPECT_EQ(reg.ReadString("ImpPadrao"), "Nenhuma");
}

// The corrections file: masters only, all lines or none, renamed only when it committed.
TEST_P(ParametrosTest, ArquivoDeCorrecoes) {
  const std::string arquivo = pasta + "/correcoes.sql";
  WriteFileBytes(arquivo,
                 "UPDATE EMP_PARAM SET VALOR = 'X' WHERE TIPO = 'SIS' AND CODIGO = 20\n\n"
                 "UPDATE EMP_PARAM SET VALOR = 'Y' WHERE TIPO = 'SIS' AND CODIGO = 30\n"
                 "UPDATE TABELA_QUE_NAO_EXISTE SET A = 1\n");
  TForm* f = AbreTela("modUsers", "TfmParametros");
  ASSERT_NE(f, nullptr);
  MaquinaLocal(f);
  UserClick(Comp<TControl>(f, "BtComandos"));  // JOAO
  EXPECT_EQ(driver->Last().Text, "Somente um usuário Master pode executar os comandos de correção.");
  Entra("MASTER");
  driver->Answer(mbNo);
  UserClick(Comp<TControl>(f, "BtComandos"));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM EMP_PARAM WHERE VALOR IN ('X', 'Y')"), "0");
  driver->Clear();
  driver->Answer(mbYes);
  UserClick(Comp<TControl>(f, "BtComandos"));
  ASSERT_GE(driver->Shown.size(), 3u);
  EXPECT_EQ(driver->Shown[1].Text.rfind("Erro ao executar " + InstallDir() + "correcoes.sql!!\n"
                                        "Talvez seja necessário rodar o estrutura antes.\n\n", 0),
            0u)
      << driver->Shown[1].Text;
  EXPECT_EQ(driver->Last().Text, "Concluído!");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM EMP_PARAM WHERE VALOR IN ('X', 'Y')"), "0");
  EXPECT_TRUE(FileExists(arquivo));

  WriteFileBytes(arquivo, "UPDATE EMP_PARAM SET VALOR = 'X' WHERE TIPO = 'SIS' AND CODIGO = 20\n");
  driver->Answer(mbYes);
  UserClick(Comp<TControl>(f, "BtComandos"));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM EMP_PARAM WHERE VALOR = 'X'"), "2");
  EXPECT_FALSE(FileExists(arquivo));
  int renomeados = 0;
  for (auto& e : std::filesystem::directory_iterator(pasta))
    renomeados += std::regex_match(e.path().filename().string(), std::regex(R"(\d{6}_\d{4}\.sql)"));
  EXPECT_EQ(renomeados, 1);
}

TEST_P(ParametrosTest, IconesDoMenuEModelos) {
  Entra("MASTER");
  Sql("INSERT INTO ACESSO_MENU (NIVEL, CAPTION, DESCRICAO, NOME_FORM, ATIVO) VALUES ('1', 'Pedidos', 'Cadastro de pedidos', "
      "'TfmVenPedSimples', 'Sim')");
  Sql("INSERT INTO ACESSO_MENU (NIVEL, CAPTION, DESCRICAO, ATIVO) VALUES ('2', 'Vendas', 'Relatorio de vendas', 'Sim')");
  TForm* f = AbreTela("modUsers", "TfmParametros");
  ASSERT_NE(f, nullptr);
  MaquinaLocal(f);
  UserClick(Comp<TControl>(f, "BtImagens"));
  EXPECT_EQ(driver->Last().Text, "Concluído!");
  EXPECT_EQ(Valor("SELECT IMAGEM FROM ACESSO_MENU WHERE NIVEL = '1'"), "9");
  EXPECT_EQ(Valor("SELECT IMAGEM FROM ACESSO_MENU WHERE NIVEL = '2'"), "3");
  EXPECT_EQ(Valor("SELECT IMAGEM FROM ACESSO_MENU WHERE NIVEL = '9'"), "1");

  // Report templates: the former names and telephone of the settings replaced, other lines as they were.
  WriteFileBytes(pasta + "/VX.INI", ReadFileBytes(pasta + "/VX.INI") +
                                        "\n[Relatorios]\nNomesAntigos=vozuv sistemas;vozuv\nTelefoneAntigo=(11) 1111-1111\n"
                                        "TelefoneAtual=(11) 2222-2222\n");
  ForceDirectories(pasta + "/layout");
  WriteFileBytes(pasta + "/layout/NOTA_001.prt", "Emitido por VOZUV Sistemas\nFone (11) 1111-1111\nTotal geral\n");
  UserClick(Comp<TControl>(f, "BtRelatorios"));
  EXPECT_EQ(ReadFileBytes(pasta + "/layout/NOTA_001.prt"), "Emitido por Quelvo Sistemas\nFone (11) 2222-2222\nTotal geral\n");
  EXPECT_EQ(Comp<TProgressBar>(f, "ProgressBar1")->Position(), 1);
}

VX_DB_SERVERS(ParametrosTest);

}  // namespace
