// The small product registers driven as a user drives them, one table of cases: include, a key that
// exists, alter, a delete refused by a product or price, a delete confirmed; rows, log rows, messages.
#include <gtest/gtest.h>

#include <filesystem>

#include "Cadastro.h"
#include "teste/EmpresaTeste.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/extctrls.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

struct Caso {
  const char *classe, *titulo, *tabela, *semente, *existente;
  const char *novaChave, *descricao;  // "" key: the next code of this width
  int largura;
  const char *duplicada, *referencia, *recusa, *logTela, *logInclusao, *logExclusao, *confirmaExclusao;
  bool naoPadrao;
};

const Caso kCasos[] = {
    {"TfmColecao", "Cadastro de Coleção", "COLECAO_001", "INSERT INTO COLECAO_001 (CODIGO, DESCRICAO) VALUES ('99', 'VERAO')",
     "99", "", "INVERNO", 2, "Código já cadastrado.", "UPDATE PRODUTO_001 SET COLECAO = '99'",
     "Impossível Excluír: Existem Produtos relacionados a esta Colecao.", "CADASTRO DE COLECAO", "INCLUSAO DA COLECAO ",
     "EXCLUSAO DA COLECAO ", "Tem certeza que deseja excluir?", true},
    {"TfmLinha", "Cadastro de Linhas", "TABLIN_001", "INSERT INTO TABLIN_001 (CODIGO, DESCRICAO) VALUES ('99999', 'INFANTIL')",
     "99999", "", "ADULTO", 5, "Código da Linha já existe.", "UPDATE PRODUTO_001 SET LINHA = '99999'",
     "Impossível excluir, existe referências do registro no Cad. Produtos", "CADASTRO DE LINHA", "INCLUSAO DA LINHA ",
     "EXCLUSAO DA LINHA ", "Você tem certeza que deseja excluir este registro?", true},
    {"TfmQualidade", "Cadastro de Qualidades", "TABQUL_001", "INSERT INTO TABQUL_001 (CODIGO, DESCRICAO) VALUES ('1', 'PRIMEIRA')",
     "1", "2", "SEGUNDA", 0, "Codigo já Existente;", "", "", "CADASTRO DE QUALIDADE", "INCLUSAO DA QUALIDADE ",
     "EXCLUSAO DA QUALIDADE ", "Deseja eliminar este Registro?", false},
    {"TfmCadFaixaPreco", "Cadastro de Faixa de Preços", "FAIXA_PRECO_001",
     "INSERT INTO FAIXA_PRECO_001 (CODIGO, DESCRICAO) VALUES ('01', 'ATACADO')", "01", "02", "VAREJO", 0,
     "Código já Cadastrado.",
     "INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO) VALUES ('0', '0', '0', "
     "'0', 'X', '01', '0')",
     "Existem Preços relacionados a esta Faixa", "CADASTRO DE FAIXA PRECO", "INCLUSAO DA FAIXA PRECO ",
     "EXCLUSAO DA FAIXA PRECO ", "Tem certeza que deseja excluir?", true},
    {"TfmGrupo", "Cadastro de Grupo - Produtos", "GRUPO_PA_001",
     "INSERT INTO GRUPO_PA_001 (CODIGO, DESCRICAO) VALUES ('999', 'TECIDOS')", "999", "", "MALHAS", 3,
     "Já existe Este Código Cadastrado.", "UPDATE PRODUTO_001 SET GRUPO = '999'",
     "Grupo Utilizado no cadastro de Produtos. Não é possível excluí-lo", "GRUPOS DE PRODUTOS", "INCLUSAO DO GRUPO: ",
     "EXCLUSAO DO GRUPO: ", "Deseja eliminar este Registro?", false},
    {"TfmMarca", "Cadastro de Marcas", "MARCA_001", "INSERT INTO MARCA_001 (CODIGO, DESCRICAO) VALUES ('999', 'VX')",
     "999", "", "OUTRA", 3, "Código já cadastrado.", "UPDATE PRODUTO_001 SET MARCA = '999'",
     "Não é possível excluir o registro, código está sendo usado no cadastro do produto.", "CADASTRO DE MARCA",
     "INCLUSAO DA MARCA ", "EXCLUSAO DA MARCA ", "Deseja eliminar este registro?", false},
};

class CadastrosProdutoTest : public EmpresaTeste {
protected:
  void SetUp() override {
    EmpresaTeste::SetUp();
    if (!IsSkipped()) InstalaPacote("modCatalog");
  }
  template <class T = TControl>
  T* C(TForm* f, const char* nome) {
    auto* c = dynamic_cast<T*>(f->FindComponent(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
  }
  void Clica(TForm* f, const char* nome) { UserClick(C(f, nome)); }
  bool EmEntrada(TForm* f) { return C<TPanel>(f, "PainelConfirma")->Visible(); }
  std::string Conta(const Caso& c, const std::string& onde) {
    return Valor("SELECT COUNT(*) FROM " + std::string(c.tabela) + " WHERE " + onde);
  }
  std::string Logs(const Caso& c, const std::string& texto) {
    return Valor("SELECT COUNT(*) FROM LOG WHERE TELA = '" + std::string(c.logTela) + "' AND DESCRICAO LIKE '" + texto +
                 "%'");
  }

  void Percorre(const Caso& c) {
    SCOPED_TRACE(c.classe);
    Sql(c.semente);
    TForm* f = AbreTela("modCatalog", c.classe);
    ASSERT_NE(f, nullptr) << (driver->Shown.empty() ? "" : driver->Last().Text);
    EXPECT_EQ(f->Caption(), c.titulo);
    auto* cad = dynamic_cast<TfmCadastro*>(f);
    auto* chave = C<TDBEdit>(f, "DBEdit1");

    // A key that exists, refused on leaving the key edit (a collection takes the next code instead).
    Clica(f, "Btincluir");
    f->SetActiveControl(chave);
    chave->SetText(c.existente);
    Clica(f, "DBEdit2");
    EXPECT_EQ(driver->Last().Text, c.duplicada);
    EXPECT_EQ(driver->Last().Caption, c.titulo);

    // Include (the typed key or the next code), its log row.
    chave->SetText(c.novaChave);
    C<TDBEdit>(f, "DBEdit2")->SetText(c.descricao);
    Clica(f, "SbConfirmar");
    ASSERT_FALSE(EmEntrada(f)) << driver->Last().Text;
    const std::string nova = cad->CampoChave()->AsString();
    if (c.largura) {
      EXPECT_EQ(int(nova.size()), c.largura) << nova;
    } else {
      EXPECT_EQ(nova, c.novaChave);
    }
    EXPECT_NE(nova, c.existente);
    EXPECT_EQ(Conta(c, "CODIGO = '" + nova + "' AND DESCRICAO = '" + c.descricao + "'"), "1");
    EXPECT_EQ(Logs(c, c.logInclusao + nova), "1");

    // Alter the description.
    ASSERT_TRUE(cad->Dados()->Locate("CODIGO", Variant(String(c.existente))));
    Clica(f, "BtnAltera");
    EXPECT_EQ(chave->Enabled(), std::string(c.classe) == "TfmGrupo");  // a group may change its code
    C<TDBEdit>(f, "DBEdit2")->SetText("ALTERADA");
    Clica(f, "SbConfirmar");
    ASSERT_FALSE(EmEntrada(f)) << driver->Last().Text;
    EXPECT_EQ(Conta(c, "CODIGO = '" + std::string(c.existente) + "' AND DESCRICAO = 'ALTERADA'"), "1");

    // A delete refused while a product or a price refers to the row.
    if (*c.referencia) {
      Sql(c.referencia);
      Clica(f, "BtExcluir");
      EXPECT_EQ(driver->Last().Text, c.recusa);
      EXPECT_EQ(Conta(c, "CODIGO = '" + std::string(c.existente) + "'"), "1");
    }

    // A delete confirmed.
    ASSERT_TRUE(cad->Dados()->Locate("CODIGO", Variant(String(nova))));
    driver->Answer(mbYes);
    Clica(f, "BtExcluir");
    EXPECT_EQ(driver->Last().Text, c.confirmaExclusao);
    EXPECT_EQ(driver->Last().DefaultButton, c.naoPadrao ? mbNo : mbYes);
    EXPECT_EQ(Conta(c, "CODIGO = '" + nova + "'"), "0");
    EXPECT_EQ(Logs(c, c.logExclusao + nova), "1");
    Clica(f, "BtSaida");
  }
};

TEST_P(CadastrosProdutoTest, CadaRegistroDoInicioAoFim) {
  for (const Caso& c : kCasos) {
    if (GetParam() == TServerKind::PostgreSQL && &c != &kCasos[0]) continue;
    Percorre(c);
    if (HasFatalFailure()) return;
  }
}

// A line shows its gender while browsing and stores the first letter of the chosen one.
TEST_P(CadastrosProdutoTest, LinhaGenero) {
  Sql("INSERT INTO TABLIN_001 (CODIGO, DESCRICAO, GENERO) VALUES ('00001', 'FEMININA', 'F')");
  TForm* f = AbreTela("modCatalog", "TfmLinha");
  ASSERT_NE(f, nullptr);
  auto* genero = C<TComboBox>(f, "cbGenero");
  EXPECT_EQ(genero->Text(), "Feminino");
  Clica(f, "Btincluir");
  C<TDBEdit>(f, "DBEdit1")->SetText("00002");
  C<TDBEdit>(f, "DBEdit2")->SetText("MASCULINA");
  genero->SelectByUser(1);
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << driver->Last().Text;
  EXPECT_EQ(Valor("SELECT GENERO FROM TABLIN_001 WHERE CODIGO = '00002'"), "M");
}

// A group's code may change in an alteration: the log then tells an inclusion. A status used by a
// product (by its description) is kept.
TEST_P(CadastrosProdutoTest, GrupoTrocaCodigoEStatusEmUso) {
  Sql("INSERT INTO GRUPO_PA_001 (CODIGO, DESCRICAO) VALUES ('001', 'TECIDOS')");
  TForm* f = AbreTela("modCatalog", "TfmGrupo");
  ASSERT_NE(f, nullptr);
  Clica(f, "BtnAltera");
  EXPECT_TRUE(C(f, "DBEdit1")->Enabled());
  C<TDBEdit>(f, "DBEdit1")->SetText("002");
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << driver->Last().Text;
  EXPECT_EQ(Valor("SELECT DESCRICAO || '/' || OPERACAO FROM LOG WHERE TELA = 'GRUPOS DE PRODUTOS'"),
            "INCLUSAO DO GRUPO: 002 - TECIDOS/Inclusão");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM GRUPO_PA_001 WHERE CODIGO = '002'"), "1");

  Sql("INSERT INTO SITPROD_001 (CODIGO, DESCRICAO) VALUES ('1', 'FORA DE LINHA')");
  Sql("UPDATE PRODUTO_001 SET STATUS = 'FORA DE LINHA' WHERE CODIGO = 'CAM01'");
  TForm* g = AbreTela("modCatalog", "TFmCadStatus");
  ASSERT_NE(g, nullptr);
  Clica(g, "BtExcluir");
  EXPECT_EQ(driver->Last().Text, "Descrição usada no cadastro de produto ou prototipo. Impossível Continuar.");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM SITPROD_001"), "1");
  Sql("UPDATE PRODUTO_001 SET STATUS = NULL");
  driver->Answer(mbYes);
  Clica(g, "BtExcluir");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM SITPROD_001"), "0");
}

// A brand's certificates are rewritten from "Marcar" on confirm; deleting the brand leaves them.
TEST_P(CadastrosProdutoTest, MarcaCertificados) {
  Sql("INSERT INTO CERTIFICADOS_001 (CODCERT, DESCRICAO, TIPO) VALUES ('001', 'OEKO', 'P')");
  Sql("INSERT INTO CERTIFICADOS_001 (CODCERT, DESCRICAO, TIPO) VALUES ('002', 'GOTS', 'P')");
  Sql("INSERT INTO MARCA_001 (CODIGO, DESCRICAO) VALUES ('M1', 'VX')");
  Sql("INSERT INTO MARCA_CERT_001 (MARCA, CODCERT) VALUES ('M1', '001')");
  TForm* f = AbreTela("modCatalog", "TfmMarca");
  ASSERT_NE(f, nullptr);
  auto* certs = C<TDataSet>(f, "CdsCert");
  EXPECT_EQ(certs->RecordCount(), 2);
  EXPECT_EQ(certs->FieldByName("MARCA")->AsString(), "S");
  EXPECT_FALSE(C(f, "VXDBGridCert")->Enabled());
  Clica(f, "BtnAltera");
  EXPECT_TRUE(C(f, "VXDBGridCert")->Enabled());
  certs->Edit();
  certs->FieldByName("MARCA")->SetAsString("N");
  certs->Next();
  certs->Edit();
  certs->FieldByName("MARCA")->SetAsString("S");
  certs->Post();
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << driver->Last().Text;
  EXPECT_EQ(Valor("SELECT COUNT(*) || '/' || MAX(CODCERT) FROM MARCA_CERT_001 WHERE MARCA = 'M1'"), "1/002");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'CADASTRO DE MARCA'"), "ALTERACAO DA MARCA M1 DESCRICAO VX");
  driver->Answer(mbYes);
  Clica(f, "BtExcluir");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM MARCA_001"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM MARCA_CERT_001"), "1");
}

// Families: an empty code takes the next five-character one; including a code that exists replaces
// that family (description, group and colour); the group's description shown; no log.
TEST_P(CadastrosProdutoTest, FamiliaSubstituiECodigo) {
  Sql("INSERT INTO FAMILIA_001 (CODIGO, DESCRICAO, COR) VALUES ('00009', 'BASICOS', '255')");
  TForm* f = AbreTela("modCatalog", "TfmFamiliaProd");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(C<TEdit>(f, "EdtCodigo")->Text(), "00009");
  EXPECT_EQ(C<TColorBox>(f, "cbCor")->Selected(), TColor(255));
  Clica(f, "Btincluir");
  EXPECT_EQ(C<TEdit>(f, "EdtCodigo")->Text(), "");
  Clica(f, "EdtDescricao");
  EXPECT_EQ(C<TEdit>(f, "EdtCodigo")->Text().size(), 5u);
  C<TEdit>(f, "EdtCodigo")->SetText("00009");
  C<TEdit>(f, "EdtDescricao")->SetText("PREMIUM");
  C<TEdit>(f, "EdtGrupo")->SetText("00009");
  EXPECT_EQ(C<TEdit>(f, "EdtDescGrupo")->Text(), "BASICOS");
  C<TColorBox>(f, "cbCor")->SetSelected(clRed);
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << driver->Last().Text;
  EXPECT_EQ(Valor("SELECT COUNT(*) || '/' || MAX(DESCRICAO) || '/' || MAX(GRUPO) || '/' || MAX(COR) FROM FAMILIA_001"),
            "1/PREMIUM/00009/" + std::to_string(clRed));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG"), "0");
}

// Label types: a new type gets a four-character code at once; include, alter and delete write the
// table and the log by statements; no duplicate test (the insert refuses a code that exists).
TEST_P(CadastrosProdutoTest, EtiquetaPorComandos) {
  Sql("INSERT INTO ETQ_PROD_001 (CODIGO, DESCRICAO) VALUES ('9999', 'TAG')");
  TForm* f = AbreTela("modCatalog", "TFmCadEtiqueta");
  ASSERT_NE(f, nullptr);
  auto* cad = dynamic_cast<TfmCadastro*>(f);
  EXPECT_EQ(C<TDBEdit>(f, "DBEdit1")->Text(), "9999");
  Clica(f, "Btincluir");
  const std::string codigo = cad->CampoChave()->AsString();
  EXPECT_EQ(codigo.size(), 4u);
  C<TDBEdit>(f, "DBEdit2")->SetText("BORDADA");
  C<TDBMemo>(f, "DBMemo1")->SetText("5 X 3 CM");
  Clica(f, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << driver->Last().Text;
  EXPECT_EQ(Valor("SELECT DESCRICAO || '/' || OBS FROM ETQ_PROD_001 WHERE CODIGO = '" + codigo + "'"), "BORDADA/5 X 3 CM");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'CADASTRO DE ETIQUETA'"),
            "INCLUSAO DA ETIQUETA " + codigo + " DESCRICAO BORDADA");
  Clica(f, "BtnAltera");
  // In entry, the picture picked is stored under the code with the instruction pictures and shown.
  const std::string origem = pasta + "/origem/bordada.jpg";
  std::filesystem::create_directories(pasta + "/origem");
  vcl::WriteFileBytes(origem, "JPG", true);
  driver->AnswerInput(origem);
  Clica(f, "BtnImagem");
  const std::string guardada = pasta + "/arquivos/imagens/instrucao/" + codigo + ".jpg";
  EXPECT_TRUE(std::filesystem::exists(guardada));
  EXPECT_EQ(C<TImage>(f, "imgEtiqueta")->Picture().FileName, guardada);
  driver->CancelInput();
  Clica(f, "BtnImagem");
  EXPECT_EQ(C<TImage>(f, "imgEtiqueta")->Picture().FileName, guardada);
  C<TDBEdit>(f, "DBEdit2")->SetText("BORDADA FINA");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM ETQ_PROD_001 WHERE CODIGO = '" + codigo + "'"), "BORDADA FINA");
  Clica(f, "Btincluir");
  C<TDBEdit>(f, "DBEdit1")->SetText("9999");
  Clica(f, "SbConfirmar");
  EXPECT_TRUE(EmEntrada(f));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM ETQ_PROD_001"), "2");
  Clica(f, "SbDesistir");
  ASSERT_TRUE(cad->Dados()->Locate("CODIGO", Variant(String(codigo))));
  driver->Answer(mbYes);
  Clica(f, "BtExcluir");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM ETQ_PROD_001"), "1");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO LIKE 'EXCLUSAO DA ETIQUETA " + codigo + "%'"), "1");
  EXPECT_EQ(cad->Dados()->RecordCount(), 1);
}

VX_DB_SERVERS(CadastrosProdutoTest);

}  // namespace
