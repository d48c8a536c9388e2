// The prototype register on the seeded company: a prototype numbered, confirmed with its stock items,
// its checks; the existing number typed; deletion and the generated product; the list and the
// technical-sheet print; history and instructions, prints and documents.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Catalogo.h"
#include "CpoBusca.h"
#include "Funcoes/ConsultaLog.h"
#include "PFotoProd.h"
#include "Prototipos/Prototipo.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/dbctrls.h"
#include "vcl/dbgrids.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/richedit.h"
#include "vcl/spin.h"
#include "vcl/stdctrls.h"

using namespace vcl;
namespace fs = std::filesystem;

namespace {

class PrototipoTest : public CatalogoTest {
protected:
  void SetUp() override {
    CatalogoTest::SetUp();
    if (IsSkipped()) return;
    Parametro("PRO", 20, "N");  // brand and customer not in use unless a case turns them on
    Parametro("PRO", 90, "N");
    Sql("INSERT INTO FAIXA_001 (CODIGO, DESCRICAO) VALUES ('02', 'P M G GG')");
    for (const char* t : {"P", "M", "G", "GG"})
      Sql(std::string("INSERT INTO FAIXA_ITEN_001 (FAIXA, TAMANHO, POSICAO) VALUES ('02', '") + t + "', " +
          std::to_string(std::string("PMG").find(t[0]) + (std::string(t) == "GG" ? 3 : 1)) + ")");
  }
  TForm* Abre() {
    Entra("MASTER");
    return AbreTela("modCatalog", "TfmSPProduto");
  }
  // A new prototype with a description, group, range and status; the number left to the code table.
  void Inclui(TForm* f, const char* faixa = "01", const char* numero = "") {
    UserClick(Comp<TBitBtn>(f, "Btincluir"));
    Texto(f, "DBcodigo", numero);
    Texto(f, "DBDescricao", "VESTIDO PILOTO");
    Texto(f, "EdtCodGrupo", "01");
    Texto(f, "EdtCodFaixa", faixa);
    Foca(f, "ComboStatus");
    Comp<TDBComboBox>(f, "ComboStatus")->SetItemIndex(0);
    UserClick(Comp<TDBComboBox>(f, "ComboStatus"));
  }
  bool EmEntrada(TForm* f) { return Comp<TPanel>(f, "Painelconfirma")->Visible(); }
  void Confirma(TForm* f) { UserClick(Comp<TBitBtn>(f, "btconfirma")); }
  std::string Ultima() { return driver->Shown.empty() ? std::string() : driver->Last().Text; }
  void Prototipo(const char* numero, const char* codigo = nullptr, const char* status = "Desenvolvimento") {
    Sql(std::string("INSERT INTO PRODUTO_001 (CODIGO, PROTOTIPO, DESCRICAO, GRUPO, FAIXA, STATUS, DATA_CAD, CODCLI) "
                    "VALUES (") +
        (codigo ? "'" + std::string(codigo) + "'" : "NULL") + ", '" + numero + "', 'PROTO " + numero + "', '01', '01', '" +
        status + "', '2026-03-10', '00001')");
  }
};

class PrototipoFbTest : public PrototipoTest {};

// The main path: an empty number takes the next one that is no product code; confirmation writes the
// row, its audit row and one item per size; a second confirmation adds nothing, a wider range only
// its new size.
TEST_P(PrototipoTest, IncluiPrototipoComItensDaFaixa) {
  Sql("INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO) VALUES ('0001', 'PRODUTO COM CODIGO DE PROTOTIPO')");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr) << Ultima();
  EXPECT_EQ(f->Caption(), "Cadastro de Protótipo");
  Inclui(f);
  ASSERT_TRUE(EmEntrada(f));
  EXPECT_EQ(Comp<TDBEdit>(f, "DBcodigo")->Text(), "0002");
  EXPECT_EQ(Comp<TEdit>(f, "EdtDesFaixa")->Text(), "P / M / G / ");
  EXPECT_EQ(Comp<TEdit>(f, "EdtDesGrupo")->Text(), "CAMISETAS");
  Foca(f, "DBMemo1");
  Comp<TDBRichEdit>(f, "DBMemo1")->SetText("AMOSTRA EM MALHA");
  Confirma(f);
  ASSERT_FALSE(EmEntrada(f)) << Ultima();
  // The observation is kept as rich text and shown as its text.
  EXPECT_EQ(Valor("SELECT OBS FROM PRODUTO_001 WHERE PROTOTIPO = '0002'").rfind("{\\rtf1", 0), 0u);
  EXPECT_EQ(Comp<TDBRichEdit>(f, "DBMemo1")->Text(), "AMOSTRA EM MALHA");
  EXPECT_EQ(Linhas("SELECT COALESCE(CODIGO, '-'), DESCRICAO, GRUPO, FAIXA, STATUS, UNIDADE, UNI_VOZUV, ATIVO "
                   "FROM PRODUTO_001 WHERE PROTOTIPO = '0002'"),
            "-|VESTIDO PILOTO|01|01|Desenvolvimento|PC|PC|S\n");
  EXPECT_EQ(Linhas("SELECT COR, TAM, DEPOSITO, TIPO, LOTE, QUANTIDADE FROM PA_ITEN_001 WHERE CODIGO = '0002' ORDER BY TAM"),
            "0|G|0001|1|000000|0\n0|M|0001|1|000000|0\n0|P|0001|1|000000|0\n");
  EXPECT_EQ(Linhas("SELECT DESCRICAO, CHAVE FROM LOG WHERE TELA = 'PROTOTIPO'"),
            "INCLUSAO CODIGO 0002 STATUS DESENVOLVIMENTO|0002\n");

  UserClick(Comp<TBitBtn>(f, "BtnAltera"));
  ASSERT_TRUE(EmEntrada(f));
  EXPECT_FALSE(Comp<TDBEdit>(f, "DBcodigo")->Enabled());
  Confirma(f);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PA_ITEN_001 WHERE CODIGO = '0002'"), "3");
  UserClick(Comp<TBitBtn>(f, "BtnAltera"));
  Texto(f, "EdtCodFaixa", "02");
  Foca(f, "DBDescricao");
  Confirma(f);
  ASSERT_FALSE(EmEntrada(f)) << Ultima();
  EXPECT_EQ(Linhas("SELECT TAM FROM PA_ITEN_001 WHERE CODIGO = '0002' ORDER BY TAM"), "G\nGG\nM\nP\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE TELA = 'PROTOTIPO' AND DESCRICAO LIKE 'ALTERACAO CODIGO 0002%'"), "2");
  // F3: the change log of this prototype.
  int linhas = -1;
  driver->AnswerModal([&](TCustomForm& m) {
    auto& log = dynamic_cast<Funcoes::TFmConsultaLog&>(m);
    EXPECT_EQ(log.fTela, "PROTOTIPO");
    EXPECT_EQ(log.fChave, "0002");
    linhas = log.tbLog->RecordCount();
    m.SetModalResult(mrCancel);
  });
  f->PressKey(VK_F3);
  EXPECT_EQ(driver->Pending(), 0);
  EXPECT_EQ(linhas, 3);
}

// The checks of the confirmation, in order: each stops with its message, keeps the entry and writes
// nothing; an empty range with colours only is stored as "00".
TEST_P(PrototipoFbTest, ConfirmacaoRecusada) {
  Parametro("PRO", 20, "S");
  Parametro("PRO", 90, "S");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Inclui(f);
  TField* marca = Tabela->tbProduto->FieldByName("MARCA");
  marca->SetAsString("AB");
  Tabela->tbProduto->FieldByName("CODCLI")->SetAsString("00001");
  // Leaving a code that does not exist: its own message, the column emptied.
  Texto(f, "EdtCodGrupo", "99");
  Foca(f, "DBDescricao");
  EXPECT_EQ(Ultima(), "Grupo inválido.");
  EXPECT_EQ(Tabela->tbProduto->FieldByName("GRUPO")->AsString(), "");
  Tabela->tbProduto->FieldByName("GRUPO")->SetAsString("01");
  Foca(f, "DBDescricao");
  struct Caso {
    const char *coluna, *valor, *mensagem;
  };
  for (const Caso& c : {Caso{"DESCRICAO", " ", "Descrição inválida."},
                        {"CODCLI", "99999", "Cliente inválido."},
                        {"FAIXA", "", "Faixa Inválida."},
                        {"MARCA", "ZZ", "Marca Inválida."},
                        {"GRUPO", "", "Grupo Inválido."},
                        {"STATUS", "", "Informe o status atual do Protótipo para prosseguir."}}) {
    SCOPED_TRACE(c.coluna);
    TField* campo = Tabela->tbProduto->FieldByName(c.coluna);
    const String antes = String(c.coluna) == "GRUPO" ? String("01") : campo->AsString();
    campo->SetAsString(c.valor);
    Confirma(f);
    EXPECT_EQ(Ultima(), c.mensagem);
    EXPECT_TRUE(EmEntrada(f));
    campo->SetAsString(antes);
  }
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PRODUTO_001 WHERE PROTOTIPO IS NOT NULL"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE TELA = 'PROTOTIPO'"), "0");
  Parametro("PRO", 100, "2");
  Tabela->tbProduto->FieldByName("FAIXA")->SetAsString("");
  Confirma(f);
  ASSERT_FALSE(EmEntrada(f)) << Ultima();
  EXPECT_EQ(Linhas("SELECT FAIXA, MARCA, CODCLI FROM PRODUTO_001 WHERE PROTOTIPO IS NOT NULL"), "00|AB|00001\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PA_ITEN_001 WHERE CODIGO IN (SELECT PROTOTIPO FROM PRODUTO_001)"), "0");
}

// A failure at the last note of a confirmation leaves nothing of it: no row, item, note or audit row;
// the entry stays open with what was typed, and confirms once the fault is gone.
TEST_P(PrototipoFbTest, FalhaNaConfirmacaoNaoGravaNada) {
  Sql("INSERT INTO INSTRUCAO_001 (CODIGO, DESCRICAO) VALUES ('001', 'LAVAR A MAO')");
  Sql("INSERT INTO INSTRUCAO_001 (CODIGO, DESCRICAO) VALUES ('002', 'SECAR A SOMBRA')");
  Sql("ALTER TABLE PRODUTO2_001 ADD CONSTRAINT CK_FALHA_PROTO CHECK (ORDEM < 2)");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Inclui(f);
  auto* linhas = Comp<TClientDataSet>(f, "TbInstrucao");
  auto* grade = Comp<TDBGrid>(f, "dbgInstrucao");
  grade->SetSelectedIndex(1);
  for (const char* c : {"001", "002"}) {
    linhas->Append();
    linhas->FieldByName("COD_INSTRUCAO")->SetAsString(c);
    Word k = VK_TAB;
    grade->OnKeyDown(grade, k, {});
  }
  Comp<TDBRichEdit>(f, "MmHistorico")->SetText("PILOTO");
  Confirma(f);
  EXPECT_NE(Ultima().find("CK_FALHA_PROTO"), std::string::npos) << Ultima();
  EXPECT_TRUE(EmEntrada(f));
  for (const char* t : {"PRODUTO_001 WHERE PROTOTIPO IS NOT NULL", "PA_ITEN_001", "PRODUTO2_001",
                        "LOG WHERE TELA = 'PROTOTIPO'"})
    EXPECT_EQ(Valor(std::string("SELECT COUNT(*) FROM ") + t), "0") << t;
  EXPECT_EQ(Comp<TDBEdit>(f, "DBDescricao")->Text(), "VESTIDO PILOTO");
  EXPECT_EQ(linhas->RecordCount(), 2);
  Sql("ALTER TABLE PRODUTO2_001 DROP CONSTRAINT CK_FALHA_PROTO");
  Confirma(f);
  ASSERT_FALSE(EmEntrada(f)) << Ultima();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PA_ITEN_001"), "3");
  EXPECT_EQ(Linhas("SELECT ORDEM, INSTRUCAO FROM PRODUTO2_001 ORDER BY ORDEM"), "1|001\n2|002\n");
  EXPECT_EQ(Comp<TDBRichEdit>(f, "MmHistorico")->Text(), "PILOTO");
}

// Combinations: open to rows while altering; F4 in the grid writes the application's description, the
// material's or the part's; the confirmation keeps the row under the prototype number.
TEST_P(PrototipoFbTest, CombinacoesPelaPesquisa) {
  Sql("INSERT INTO TIPO_APL_001 (CODIGO, DESCRICAO) VALUES ('01', 'FRENTE')");
  Sql("INSERT INTO TIPO_APL_001 (CODIGO, DESCRICAO) VALUES ('02', 'COSTAS')");
  Sql("INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, UNIDADE) VALUES ('MAL01', 'MALHA PV', 'KG')");
  Sql("INSERT INTO PESQUISA (PESQ_CODI, PESQ_DESC, PESQ_TAB, PESQ_SQL, PESQ_CAPT, PESQ_RETORNO, PESQ_CHAVE) VALUES "
      "(9001, 'Aplicações', 'TIPO_APL', 'SELECT CODIGO, DESCRICAO FROM {TIPO_APL}', 'Código', 'CODIGO|DESCRICAO', "
      "'CODIGO')");
  Sql("INSERT INTO PESQUISA (PESQ_CODI, PESQ_DESC, PESQ_TAB, PESQ_SQL, PESQ_CAPT, PESQ_RETORNO, PESQ_CHAVE) VALUES "
      "(9002, 'Materiais', 'MATERIAL', 'SELECT CODIGO, DESCRICAO FROM {MATERIAL}', 'Código', 'CODIGO|DESCRICAO', "
      "'CODIGO')");
  Prototipo("0021");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->tbProduto->Locate("PROTOTIPO", Variant("0021")));
  UserClick(Comp<TBitBtn>(f, "BtnAltera"));
  ASSERT_TRUE(Comp<TPanel>(f, "PainelCombinacoes")->Enabled());
  TVXTable* comb = Tabela->TbCombSP;
  auto* grade = Comp<TDBGrid>(f, "DBGrid1");
  comb->Append();
  comb->FieldByName("ORDEM")->SetAsInteger(1);
  comb->FieldByName("TIPO")->SetAsString("C");
  struct Caso {
    const char *coluna, *chave, *valor;
  };
  for (const Caso& c : {Caso{"DESCRICAO", "CODIGO", "02"}, {"MALHA", "CODIGO", "MAL01"}, {"PARTE", "CODIGO", "01"}}) {
    SCOPED_TRACE(c.coluna);
    driver->AnswerModal([c](TCustomForm& m) {
      auto& busca = dynamic_cast<TfrmCpoBusca&>(m);
      busca.Pesquisa(true);
      ASSERT_TRUE(busca.DsBusca->DataSet()->Locate(c.chave, Variant(String(c.valor))));
      UserClick(busca.BitBtn2);
    });
    grade->SetSelectedField(comb->FieldByName(c.coluna));
    Word k = VK_F4;
    grade->OnKeyDown(grade, k, {});
    EXPECT_EQ(k, 0);
  }
  Confirma(f);
  ASSERT_FALSE(EmEntrada(f)) << Ultima();
  EXPECT_EQ(Linhas("SELECT CODIGO, ORDEM, TIPO, DESCRICAO, MALHA, PARTE FROM COMBINACAO_001"),
            "0021|1|C|COSTAS|MALHA PV|FRENTE\n");
}

// Typing a number: a product's code is refused; an existing prototype's number cancels the insert
// and shows that prototype.
TEST_P(PrototipoFbTest, NumeroDigitado) {
  Prototipo("0005");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  UserClick(Comp<TBitBtn>(f, "Btincluir"));
  Texto(f, "DBcodigo", "CAM01");
  Foca(f, "DBDescricao");
  EXPECT_EQ(Ultima(), "Já existe Produto cadastrado com o código informado.\nInforme outro código.");
  EXPECT_TRUE(EmEntrada(f));
  Texto(f, "DBcodigo", "0005");
  Foca(f, "DBDescricao");
  EXPECT_FALSE(EmEntrada(f));
  EXPECT_EQ(Comp<TDBEdit>(f, "DBDescricao")->Text(), "PROTO 0005");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PRODUTO_001 WHERE PROTOTIPO IS NOT NULL"), "1");
}

// Deletion: refused while a product is generated or a movement refers to the number; the product
// detached first; the prototype's notes and items go with it, its sheet rows stay.
TEST_P(PrototipoTest, ExcluiPrototipoEProdutoGerado) {
  Prototipo("0007", "P0007");
  for (const char* s : {"INSERT INTO PRODUTO2_001 (CODIGO, ORDEM, INSTRUCAO) VALUES ('0007', 1, '001')",
                        "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) "
                        "VALUES ('0007', '0', 'P', '0001', '000000', '1', 0)",
                        "INSERT INTO COMBINACAO_001 (CODIGO, ORDEM, TIPO, PARTE, COR01) VALUES ('0007', 1, 'C', '01', 'AZ')",
                        "INSERT INTO PCPFT2_001 (CODIGO, ID, INSUMO, CONSUMO) VALUES ('0007', 1, 'FIO01', 0.3)",
                        "INSERT INTO OF1_001 (NUMERO, CODIGO) VALUES ('000001', 'P0007')"})
    Sql(s);
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->tbProduto->Locate("PROTOTIPO", Variant("0007")));
  UserClick(Comp<TBitBtn>(f, "BtExcluir"));
  EXPECT_EQ(Ultima(), "Impossível Excluir. Existem produtos vinculados a este protótipo.");
  UserClick(Comp<TBitBtn>(f, "BitBtn1"));
  EXPECT_EQ(Ultima(), "Já existe um produto gerado a partir deste protótipo.");
  UserClick(Comp<TBitBtn>(f, "BitBtn7"));
  EXPECT_EQ(Ultima(), "Impossível Excluir. Existem movimentações com este Produto.");
  Sql("UPDATE OF1_001 SET CODIGO = '0007'");
  driver->Answer(mbNo);
  UserClick(Comp<TBitBtn>(f, "BitBtn7"));
  EXPECT_EQ(Ultima(), "Deseja eliminar o produto gerado por este Protótipo?");
  EXPECT_EQ(Valor("SELECT CODIGO FROM PRODUTO_001 WHERE PROTOTIPO = '0007'"), "P0007");
  driver->Answer(mbYes);
  UserClick(Comp<TBitBtn>(f, "BitBtn7"));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PRODUTO_001 WHERE PROTOTIPO = '0007' AND CODIGO IS NULL"), "1");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'PROTOTIPO'"),
            "EXCLUSAO DE PRODUTO DO PROTOTIPO:0007 STATUS: DESENVOLVIMENTO");
  UserClick(Comp<TBitBtn>(f, "BtExcluir"));
  EXPECT_EQ(Ultima(), "Impossível Excluir. Existem movimentações com este Protótipo.");
  Sql("DELETE FROM OF1_001");
  driver->Answer(mbYes);
  UserClick(Comp<TBitBtn>(f, "BtExcluir"));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PRODUTO_001 WHERE PROTOTIPO = '0007'"), "0");
  for (const char* t : {"PRODUTO2_001", "PA_ITEN_001"})
    EXPECT_EQ(Valor(std::string("SELECT COUNT(*) FROM ") + t + " WHERE CODIGO = '0007'"), "0") << t;
  for (const char* t : {"COMBINACAO_001", "PCPFT2_001"})
    EXPECT_EQ(Valor(std::string("SELECT COUNT(*) FROM ") + t + " WHERE CODIGO = '0007'"), "1") << t;
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE TELA = 'PROTOTIPO' AND DESCRICAO = 'EXCLUSAO 0007 STATUS DESENVOLVIMENTO'"),
            "1");
}

// "Gera Prod." opens the generation with the prototype's classification and status; the generated
// code shows on the prototype.
TEST_P(PrototipoFbTest, GeraProdutoPeloPrototipo) {
  Parametro("PRO", 20, "S");
  Sql("INSERT INTO SITPROD_001 (CODIGO, DESCRICAO, BLOQ_PROD) VALUES ('001', 'Desenvolvimento', 'N')");
  Sql("INSERT INTO SITPROD_001 (CODIGO, DESCRICAO, BLOQ_PROD) VALUES ('002', 'Aprovado', 'N')");
  Prototipo("0008", nullptr, "Aprovado");
  Sql("UPDATE PRODUTO_001 SET MARCA = 'AB' WHERE PROTOTIPO = '0008'");
  Sql("INSERT INTO PCPFT2_001 (CODIGO, ID, INSUMO, CONSUMO) VALUES ('0008', 1, 'FIO01', 0.3)");
  UsaRelatorios();  // the installation folder of the pictures
  fs::create_directories(fs::path(pasta) / "arquivos/imagens/prototipo");
  { std::ofstream(fs::path(pasta) / "arquivos/imagens/prototipo/0008.jpg") << "JPG"; }
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->tbProduto->Locate("PROTOTIPO", Variant("0008")));
  String vista;
  driver->AnswerModal([&](TCustomForm& g) {
    vista = g.Name() + ":" + Comp<TEdit>(static_cast<TForm*>(&g), "EdtCodGrupo")->Text() + ":" +
            Comp<TEdit>(static_cast<TForm*>(&g), "EdtCodMarca")->Text() + ":" +
            Comp<TComboBox>(static_cast<TForm*>(&g), "CbStatus")->Text();
    Comp<TEdit>(static_cast<TForm*>(&g), "EdtNCM")->SetText("001");
    Comp<TEdit>(static_cast<TForm*>(&g), "EdtSPED")->SetText("04");
    UserClick(Comp<TBitBtn>(static_cast<TForm*>(&g), "BitBtn1"));
  });
  UserClick(Comp<TBitBtn>(f, "BitBtn1"));
  EXPECT_EQ(vista, "fmGeraProduto:01:AB:Aprovado");
  EXPECT_EQ(Linhas("SELECT CODIGO, STATUS FROM PRODUTO_001 WHERE PROTOTIPO = '0008'"), "01AB00000|Aprovado\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PCPFT2_001 WHERE CODIGO = '01AB00000'"), "1");
  EXPECT_EQ(Tabela->tbProduto->FieldByName("CODIGO")->AsString(), "01AB00000");
  EXPECT_TRUE(fs::exists(fs::path(pasta) / "arquivos/imagens/produto/01AB00000.jpg"));
}

// A blocking status on a prototype with a product: an ordinary user is told and needs a supervisor;
// a master alters; without a product no check is made.
TEST_P(PrototipoFbTest, StatusBloqueado) {
  Sql("INSERT INTO SITPROD_001 (CODIGO, DESCRICAO, BLOQ_PROD) VALUES ('003', 'Liberado P/ Produção', 'S')");
  Prototipo("0009", "P0009", "Liberado P/ Produção");
  Prototipo("0010", nullptr, "Liberado P/ Produção");
  TForm* f = AbreTela("modCatalog", "TfmSPProduto");  // JOAO, type 0
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->tbProduto->Locate("PROTOTIPO", Variant("0010")));
  UserClick(Comp<TBitBtn>(f, "BtnAltera"));
  EXPECT_TRUE(EmEntrada(f));
  UserClick(Comp<TBitBtn>(f, "SbDesiste"));
  ASSERT_TRUE(Tabela->tbProduto->Locate("PROTOTIPO", Variant("0009")));
  EXPECT_EQ(AlteracaoRecusada(f), "Status do Produto Bloqueado Para Alterações.");
  EXPECT_FALSE(EmEntrada(f));
}

// The list: every prototype within the registration dates, products generated included; the status
// and date filters; a double click shows the prototype; the list prints.
TEST_P(PrototipoFbTest, ListaFiltraEImprime) {
  UsaRelatorios();
  Parametro("SIS", 20, "S");
  Prototipo("0011", "P0011");
  Prototipo("0012", nullptr, "Alteração Solicitada");
  Sql("UPDATE PRODUTO_001 SET DT_ENTREGA = '2026-05-01' WHERE PROTOTIPO = '0012'");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  auto* lista = Comp<TClientDataSet>(f, "TbAcesso");
  auto consulta = [&] {
    UserClick(Comp<TBitBtn>(f, "btnAConsultar"));
    std::string r;
    for (lista->First(); !lista->Eof(); lista->Next())
      r += lista->FieldByName("PROTOTIPO")->AsString() + ":" + lista->FieldByName("NOME")->AsString() + ":" +
           lista->FieldByName("DESC_GRUPO")->AsString() + ":" + lista->FieldByName("DESC_PROTOTIPO")->AsString() + "\n";
    return r;
  };
  Comp<TPageControl>(f, "PageControl2")->SetActivePage(Comp<TTabSheet>(f, "TabAcesso"));
  EXPECT_EQ(Comp<TEdit>(f, "dtDeACadastro")->Text(), "01/01/1500");
  EXPECT_EQ(consulta(), "0011:CONFECCOES ALFA LTDA:CAMISETAS:PROTO 0011\n0012:CONFECCOES ALFA LTDA:CAMISETAS:PROTO 0012\n");
  // A title click orders the list by its column, a second click the other way.
  auto* grade = Comp<TVXDBGrid>(f, "VXDBGrid1");
  for (int i = 0; i < 2; ++i) grade->UserTitleClick(grade->GetColumn("PROTOTIPO")->Index());
  lista->First();
  EXPECT_EQ(lista->FieldByName("PROTOTIPO")->AsString(), "0012");
  grade->UserTitleClick(grade->GetColumn("PROTOTIPO")->Index());
  auto* status = Comp<TComboBox>(f, "cbAStatus");
  status->SetItemIndex(status->Items().IndexOf("Alteração Solicitada"));
  EXPECT_EQ(consulta(), "0012:CONFECCOES ALFA LTDA:CAMISETAS:PROTO 0012\n");
  status->SetItemIndex(0);
  Comp<TEdit>(f, "dtAteAEntrega")->SetText("30/04/2026");
  EXPECT_EQ(consulta(), "");
  Comp<TEdit>(f, "dtAteAEntrega")->SetText("01/05/2026");
  Comp<TEdit>(f, "edtACodGrupo")->SetText("01");
  EXPECT_EQ(Comp<TEdit>(f, "edtADescGrupo")->Text(), "CAMISETAS");
  EXPECT_EQ(consulta(), "0012:CONFECCOES ALFA LTDA:CAMISETAS:PROTO 0012\n");
  lista->First();
  UserDblClick(Comp<TVXDBGrid>(f, "VXDBGrid1"));
  EXPECT_EQ(Comp<TPageControl>(f, "PageControl2")->ActivePage(), Comp<TTabSheet>(f, "TabPrototipo"));
  EXPECT_EQ(Tabela->tbProduto->FieldByName("PROTOTIPO")->AsString(), "0012");
  Comp<TPageControl>(f, "PageControl2")->SetActivePage(Comp<TTabSheet>(f, "TabAcesso"));
  driver->AnswerModal([](TCustomForm& m) {
    dynamic_cast<TComboBox*>(m.FindComponent("cbTipo"))->SelectByUser(1);
    UserClick(dynamic_cast<TControl*>(m.FindComponent("btOk")));
  });
  const size_t n = driver->Shown.size();
  UserClick(Comp<TBitBtn>(f, "btnAImprimir"));
  ASSERT_EQ(driver->Shown.size(), n + 1) << Ultima();
  EXPECT_NE(f->FindComponent("FmSReport"), nullptr);
}

// The technical sheet: measures with their sizes across in the range's order, consumption lines with
// their colours across, the process times, the template printed; the template function "pos".
TEST_P(PrototipoFbTest, FichaTecnica) {
  UsaRelatorios();
  Parametro("SIS", 20, "S");
  Prototipo("0013");
  for (const char* s : {
           "INSERT INTO FAIXA_001 (CODIGO, DESCRICAO) VALUES ('03', 'G M P')",
           "INSERT INTO FAIXA_ITEN_001 (FAIXA, TAMANHO, POSICAO) VALUES ('03', 'G', 1)",
           "INSERT INTO FAIXA_ITEN_001 (FAIXA, TAMANHO, POSICAO) VALUES ('03', 'M', 2)",
           "INSERT INTO FAIXA_ITEN_001 (FAIXA, TAMANHO, POSICAO) VALUES ('03', 'P', 3)",
           "UPDATE PRODUTO_001 SET FAIXA = '03' WHERE PROTOTIPO = '0013'",
           "INSERT INTO PCP_MEDIDAS_001 (CODIGO, ORDEM, DESCRICAO, ABREV, TOLERANCIA, TAM, MEDIDA) "
           "VALUES ('0013', 1, 'BUSTO', 'BU', 0.5, 'P', 40)",
           "INSERT INTO PCP_MEDIDAS_001 (CODIGO, ORDEM, DESCRICAO, ABREV, TOLERANCIA, TAM, MEDIDA) "
           "VALUES ('0013', 1, 'BUSTO', 'BU', 0.5, 'M', 42)",
           "INSERT INTO PCP_MEDIDAS_001 (CODIGO, ORDEM, DESCRICAO, ABREV, TOLERANCIA, TAM, MEDIDA) "
           "VALUES ('0013', 1, 'BUSTO', 'BU', 0.5, 'G', 44)",
           "INSERT INTO PCP_MEDIDAS_001 (CODIGO, ORDEM, DESCRICAO, ABREV, TOLERANCIA, TAM, MEDIDA) "
           "VALUES ('0013', 2, 'CINTURA', 'CI', 1, 'M', 30)",
           "INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('01', 'VERMELHO')",
           "INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('02', 'VERDE')",
           "INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('03', 'AMARELO')",
           "INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, UNIDADE, CODCLI) VALUES ('MAL01', 'MALHA PV', 'KG', '00001')",
           "INSERT INTO PCPFT2_001 (CODIGO, ID, INSUMO, APLICACAO, FAIXA, CONSUMO) VALUES ('0013', 1, 'MAL01', '01', '03', 0.45)",
           "INSERT INTO PCPFT2_001 (CODIGO, ID, INSUMO, APLICACAO, FAIXA, CONSUMO) VALUES ('0013', 2, 'FIO01', '02', '03', 0.1)",
           "INSERT INTO PCPFT3_001 (CODIGO, INSUMO, ID, APLICACAO, FAIXA, COR, COR_I) VALUES ('0013', 'MAL01', 1, '01', '03', '02', 'PR')",
           "INSERT INTO PCPFT3_001 (CODIGO, INSUMO, ID, APLICACAO, FAIXA, COR, COR_I) VALUES ('0013', 'MAL01', 1, '01', '03', '01', 'AZ')",
           "INSERT INTO PCPFT3_001 (CODIGO, INSUMO, ID, APLICACAO, FAIXA, COR, COR_I) VALUES ('0013', 'MAL01', 1, '01', '03', '03', 'BR')",
           "INSERT INTO OPERACAO_001 (CODIGO, DESCRICAO, TEMPO) VALUES ('OP1', 'FECHAR LATERAL', 1.5)",
           "INSERT INTO OPERACAO_001 (CODIGO, DESCRICAO, TEMPO) VALUES ('OP2', 'BAINHA', 0.8)",
           "INSERT INTO PCPSEQPROC_001 (PRODUTO, ORDEM, OPERACAO, PERC) VALUES ('0013', 2, 'OP2', 100)",
           "INSERT INTO PCPSEQPROC_001 (PRODUTO, ORDEM, OPERACAO, PERC) VALUES ('0013', 1, 'OP1', 90)",
       })
    Sql(s);
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->tbProduto->Locate("PROTOTIPO", Variant("0013")));
  driver->AnswerModal([](TCustomForm& m) {
    dynamic_cast<TComboBox*>(m.FindComponent("cbTipo"))->SelectByUser(1);
    UserClick(dynamic_cast<TControl*>(m.FindComponent("btOk")));
  });
  const size_t n = driver->Shown.size();
  UserClick(Comp<TBitBtn>(f, "BitBtn2"));
  ASSERT_EQ(driver->Shown.size(), n + 1) << driver->Shown[n].Text;
  EXPECT_NE(f->FindComponent("FmSReport"), nullptr);
  auto* medidas = Comp<TClientDataSet>(f, "TbMedidas");
  ASSERT_EQ(medidas->RecordCount(), 2);
  medidas->First();
  std::string m;
  for (const char* c : {"Descricao", "Abrev", "Tam1", "Med1", "Tam2", "Med2", "Tam3", "Med3", "Tam4"})
    m += medidas->FieldByName(c)->AsString() + "|";
  EXPECT_EQ(m, "BUSTO|BU|G|44|M|42|P|40||");
  auto* cons = Comp<TClientDataSet>(f, "TbCons");
  ASSERT_EQ(cons->RecordCount(), 2);
  cons->First();
  EXPECT_EQ(cons->FieldByName("Codigo")->AsString(), "FIO01");
  EXPECT_EQ(cons->FieldByName("Cor_P")->AsString(), "");
  cons->Next();
  EXPECT_EQ(cons->FieldByName("Codigo")->AsString(), "MAL01");
  EXPECT_EQ(cons->FieldByName("Cor_P")->AsString(), "01     - 02     - 03     - ");
  EXPECT_EQ(cons->FieldByName("DesCor_P")->AsString(), "VERMEL - VERDE  - AMAREL - ");
  EXPECT_EQ(cons->FieldByName("Cor_M")->AsString(), "AZ     - PR     - BR     - ");
  EXPECT_EQ(cons->FieldByName("Nome_Cli")->AsString(), "CONFECCOES ALFA LTDA");
  auto* tempos = Comp<TDataSet>(f, "QryTempos");
  tempos->First();
  EXPECT_EQ(tempos->FieldByName("DESCRICAO")->AsString(), "FECHAR LATERAL");
  EXPECT_EQ(tempos->RecordCount(), 2);
  auto* relatorio = Comp<TprReport>(f, "prReport");
  // The printed sheet: the sizes across in the range's order, each measure under its size, the
  // material colours of a line under its product colours.
  const std::string impresso = TextoImpresso(f);
  for (const char* e : {"G    M    P", "44   42   40", "01     - 02     - 03     - ", "AZ     - PR     - BR     - "})
    EXPECT_NE(impresso.find(e), std::string::npos) << e << "\n" << impresso;
  for (auto [texto, esperado] : std::vector<std::pair<const char*, int>>{{"ABC", 2}, {"XYZ", 0}}) {
    Variant v;
    bool feito = false;
    relatorio->OnUnknownFunction(relatorio, "POS", {Variant("B"), Variant(texto)}, 2, v, feito);
    EXPECT_TRUE(feito);
    EXPECT_EQ(v.AsInteger(), esperado) << texto;
  }
  // A prototype without sheet lines still gives one empty consumption row.
  Prototipo("0014");
  Tabela->tbProduto->Refresh();
  ASSERT_TRUE(Tabela->tbProduto->Locate("PROTOTIPO", Variant("0014")));
  driver->AnswerModal([](TCustomForm& m) { m.SetModalResult(mrCancel); });
  UserClick(Comp<TBitBtn>(f, "BitBtn2"));
  EXPECT_EQ(cons->RecordCount(), 1);
  EXPECT_EQ(Comp<TClientDataSet>(f, "TbMedidas")->RecordCount(), 0);
}

// History and instructions: three lines and a formatted history give three rows numbered 1 to 3 with
// the same RTF; a line deleted renumbers; no lines, no history.
TEST_P(PrototipoTest, HistoricoEInstrucoes) {
  for (const char* s : {"INSERT INTO INSTRUCAO_001 (CODIGO, DESCRICAO, OBSERVACAO) VALUES ('001', 'LAVAR A MAO', 'AGUA FRIA')",
                        "INSERT INTO INSTRUCAO_001 (CODIGO, DESCRICAO) VALUES ('002', 'NAO USAR ALVEJANTE')",
                        "INSERT INTO INSTRUCAO_001 (CODIGO, DESCRICAO) VALUES ('003', 'SECAR A SOMBRA')"})
    Sql(s);
  Prototipo("0015");
  Prototipo("0019");
  // A history written by another editor.
  Sql("INSERT INTO PRODUTO2_001 (CODIGO, ORDEM, INSTRUCAO, OBS1) VALUES ('0019', 1, '001', "
      "'{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}"
      "{\\colortbl ;\\red0\\green0\\blue255;}\\viewkind4\\uc1\\pard\\f0\\fs20 Lavar \\cf1\\b separado\\cf0\\b0\\par}')");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->tbProduto->Locate("PROTOTIPO", Variant("0015")));
  UserClick(Comp<TBitBtn>(f, "BtnAltera"));
  ASSERT_TRUE(EmEntrada(f));
  auto* linhas = Comp<TClientDataSet>(f, "TbInstrucao");
  auto* grade = Comp<TDBGrid>(f, "dbgInstrucao");
  grade->SetSelectedIndex(1);
  auto tab = [&](const char* codigo) {
    linhas->Append();
    linhas->FieldByName("COD_INSTRUCAO")->SetAsString(codigo);
    Word k = VK_TAB;
    grade->OnKeyDown(grade, k, {});
    return k;
  };
  EXPECT_EQ(tab("999"), 0);
  EXPECT_EQ(Ultima(), "Instrução inválida.");
  EXPECT_EQ(linhas->FieldByName("COD_INSTRUCAO")->AsString(), "");
  linhas->Cancel();
  linhas->Delete();
  for (const char* c : {"001", "002", "003"}) tab(c);
  ASSERT_EQ(linhas->RecordCount(), 3);
  linhas->First();
  EXPECT_EQ(linhas->FieldByName("DESC_INSTRUCAO")->AsString(), "LAVAR A MAO");
  EXPECT_EQ(linhas->FieldByName("OBSERVACAO")->AsString(), "AGUA FRIA");
  Comp<TPageControl>(f, "PageControl2")->SetActivePage(Comp<TTabSheet>(f, "TabHistorico"));
  auto* historico = Comp<TDBRichEdit>(f, "MmHistorico");
  ASSERT_NE(historico, nullptr);
  historico->SetText("Peça piloto {ok} Ajustar cava");
  // The bar formats the selection: a font of the list (none need be installed), the size typed, the
  // colour and the styles; the rest of the text keeps the editor's format.
  auto* fontes = Comp<TComboBox>(f, "FontName4");
  fontes->Items().Add("Fonte Teste");
  historico->Select(0, 4);
  fontes->SelectByUser(fontes->Items().IndexOf("Fonte Teste"));
  Comp<TSpinEdit>(f, "FontSize4")->SetText("14");
  auto* cor = Comp<TColorBox>(f, "FontColor4");
  cor->SelectByUser(cor->Items().IndexOf(ColorToString(clRed)));
  UserClick(Comp<TSpeedButton>(f, "BoldButton4"));
  UserClick(Comp<TSpeedButton>(f, "UnderlineButton4"));
  historico->Select(5, 6);
  UserClick(Comp<TSpeedButton>(f, "ItalicButton4"));
  Confirma(f);
  ASSERT_FALSE(EmEntrada(f)) << Ultima();
  EXPECT_EQ(Linhas("SELECT ORDEM, INSTRUCAO FROM PRODUTO2_001 WHERE CODIGO = '0015' ORDER BY ORDEM"),
            "1|001\n2|002\n3|003\n");
  const std::string rtf = Valor("SELECT OBS1 FROM PRODUTO2_001 WHERE CODIGO = '0015' AND ORDEM = 1");
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u) << rtf;
  EXPECT_NE(rtf.find("Fonte Teste"), std::string::npos) << rtf;
  EXPECT_EQ(Linhas("SELECT OBS1 FROM PRODUTO2_001 WHERE CODIGO = '0015' ORDER BY ORDEM"),
            rtf + "\n" + rtf + "\n" + rtf + "\n");
  // Outside an entry the bar is off and changes nothing.
  EXPECT_TRUE(historico->ReadOnly());
  EXPECT_FALSE(Comp<TSpeedButton>(f, "BoldButton4")->Enabled());
  historico->Select(12, 5);
  historico->SetSelStyle(TFontStyles{fsBold});
  EXPECT_FALSE(historico->Document().Format(12).Style.Contains(fsBold));
  // Shown again from the rows: the text and each run's format.
  historico->SetRtf(String());
  UserClick(Comp<TSpeedButton>(f, "SpeedButton4"));
  UserClick(Comp<TSpeedButton>(f, "SpeedButton1"));
  ASSERT_EQ(Tabela->tbProduto->FieldByName("PROTOTIPO")->AsString(), "0015");
  EXPECT_EQ(historico->Text(), "Peça piloto {ok} Ajustar cava");
  const TCharFormat peca = historico->Document().Format(0);
  EXPECT_EQ(peca.Name, "Fonte Teste");
  EXPECT_EQ(peca.Size, 14);
  EXPECT_EQ(peca.Color, clRed);
  EXPECT_EQ(peca.Style, (TFontStyles{fsBold, fsUnderline}));
  EXPECT_EQ(historico->Document().Format(3), peca);
  EXPECT_EQ(historico->Document().Format(4), historico->Document().Base());
  EXPECT_EQ(historico->Document().Format(5).Style, TFontStyles{fsItalic});
  EXPECT_EQ(historico->Document().Format(11), historico->Document().Base());

  UserClick(Comp<TBitBtn>(f, "BtnAltera"));
  Comp<TPageControl>(f, "PageControl2")->SetActivePage(Comp<TTabSheet>(f, "TabHistorico"));
  linhas->First();
  linhas->Next();
  f->SetActiveControl(grade);
  driver->Answer(mbOK);
  f->PressKey(VK_DELETE, TShiftState{ssCtrl});
  ASSERT_EQ(linhas->RecordCount(), 2);
  Confirma(f);
  EXPECT_EQ(Linhas("SELECT ORDEM, INSTRUCAO FROM PRODUTO2_001 WHERE CODIGO = '0015' ORDER BY ORDEM"), "1|001\n2|003\n");
  UserClick(Comp<TBitBtn>(f, "BtnAltera"));
  linhas->EmptyDataSet();
  Confirma(f);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PRODUTO2_001 WHERE CODIGO = '0015'"), "0");
  UserClick(Comp<TSpeedButton>(f, "SpeedButton3"));
  ASSERT_EQ(Tabela->tbProduto->FieldByName("PROTOTIPO")->AsString(), "0019");
  EXPECT_EQ(historico->Text(), "Lavar separado");
  EXPECT_EQ(historico->Document().Format(0).Name, "Arial");
  EXPECT_EQ(historico->Document().Format(0).Size, 10);
  EXPECT_EQ(historico->Document().Format(6).Style, TFontStyles{fsBold});
  EXPECT_EQ(historico->Document().Format(6).Color, clBlue);
  // Confirmed untouched it stays as it was stored; edited, it is written anew.
  const std::string legado = Valor("SELECT OBS1 FROM PRODUTO2_001 WHERE CODIGO = '0019'");
  UserClick(Comp<TBitBtn>(f, "BtnAltera"));
  Confirma(f);
  EXPECT_EQ(Valor("SELECT OBS1 FROM PRODUTO2_001 WHERE CODIGO = '0019'"), legado);
  UserClick(Comp<TBitBtn>(f, "BtnAltera"));
  historico->SetText("Lavar separado e secar");
  Confirma(f);
  const std::string novo = Valor("SELECT OBS1 FROM PRODUTO2_001 WHERE CODIGO = '0019'");
  EXPECT_NE(novo, legado);
  EXPECT_NE(novo.find("secar"), std::string::npos) << novo;
}

// The size ranges that hold every size the prototype uses, refreshed by include, alter and leaving
// the number: sizes of unfilled order lines, of items without stock or barcode, of no range or of
// another code do not count.
TEST_P(PrototipoTest, FaixasQueContemOsTamanhosUsados) {
  Sql("INSERT INTO FAIXA_001 (CODIGO, DESCRICAO) VALUES ('05', 'GG XG')");
  Sql("INSERT INTO FAIXA_ITEN_001 (FAIXA, TAMANHO, POSICAO) VALUES ('05', 'GG', 1)");
  Sql("INSERT INTO FAIXA_ITEN_001 (FAIXA, TAMANHO, POSICAO) VALUES ('05', 'XG', 2)");
  Prototipo("0020");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  auto* faixas = Comp<TDataSet>(f, "QryFaixa");
  auto lidas = [&] {
    std::string r;
    for (faixas->First(); !faixas->Eof(); faixas->Next()) r += faixas->FieldByName("CODIGO")->AsString() + " ";
    return r;
  };
  UserClick(Comp<TBitBtn>(f, "Btincluir"));
  EXPECT_EQ(lidas(), "01 02 05 ");
  UserClick(Comp<TBitBtn>(f, "SbDesiste"));
  ASSERT_TRUE(Tabela->tbProduto->Locate("PROTOTIPO", Variant("0020")));
  struct Caso {
    const char *sql, *esperado;
  };
  for (const Caso& c :
       {Caso{"INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, QTDE, QTDE_F) "
             "VALUES ('000001', 1, '0020', '0', 'GG', 0, 0)",
             "01 02 05 "},
        {"INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, BARRA) "
         "VALUES ('0020', '0', 'XG', '0001', '000000', '1', 0, '')",
         "01 02 05 "},
        {"INSERT INTO PA_MOV_001 (CODIGO, COR, TAMANHO, QTDE) VALUES ('0020', '0', 'ZZ', 1)", "01 02 05 "},
        {"INSERT INTO PA_MOV_001 (CODIGO, COR, TAMANHO, QTDE) VALUES ('0099', '0', 'XG', 1)", "01 02 05 "},
        {"INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, QTDE, QTDE_F) "
         "VALUES ('000001', 2, '0020', '0', 'GG', 0, 2)",
         "02 05 "},
        {"INSERT INTO PA_MOV_001 (CODIGO, COR, TAMANHO, QTDE) VALUES ('0020', '0', 'P', 1)", "02 "},
        {"UPDATE PA_ITEN_001 SET BARRA28 = '000001' WHERE CODIGO = '0020' AND TAM = 'XG'", ""}}) {
    SCOPED_TRACE(c.sql);
    Sql(c.sql);
    UserClick(Comp<TBitBtn>(f, "BtnAltera"));
    EXPECT_EQ(lidas(), c.esperado);
    UserClick(Comp<TBitBtn>(f, "SbDesiste"));
  }
  // Its number typed in a new entry shows it, and the ranges follow on leaving the number.
  Sql("DELETE FROM PA_ITEN_001 WHERE CODIGO = '0020'");
  UserClick(Comp<TBitBtn>(f, "Btincluir"));
  EXPECT_EQ(lidas(), "01 02 05 ");
  Texto(f, "DBcodigo", "0020");
  Foca(f, "DBDescricao");
  EXPECT_FALSE(EmEntrada(f));
  EXPECT_EQ(lidas(), "02 ");
}

// Prints are added and removed at once, outside an entry; removal takes the selected one.
TEST_P(PrototipoFbTest, Estampas) {
  Sql("INSERT INTO ESTAMPA_001 (CODIGO, DESCRICAO, TIPO) VALUES ('E1', 'FLORAL', 'S')");
  Sql("INSERT INTO ESTAMPA_001 (CODIGO, DESCRICAO, TIPO) VALUES ('E2', 'LISTRAS', 'S')");
  Prototipo("0016");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->tbProduto->Locate("PROTOTIPO", Variant("0016")));
  Comp<TPageControl>(f, "PageControl2")->SetActivePage(Comp<TTabSheet>(f, "TabEstampa"));
  for (const char* e : {"E1", "E2"}) {
    Comp<TEdit>(f, "EdtCodEst")->SetText(e);
    UserClick(Comp<TBitBtn>(f, "BitBtn5"));
  }
  EXPECT_EQ(Comp<TEdit>(f, "EdtDescEst")->Text(), "LISTRAS");
  auto* lista = Comp<TClientDataSet>(f, "QryEstampa");
  ASSERT_EQ(lista->RecordCount(), 2);
  ASSERT_TRUE(lista->Locate("ESTAMPA", Variant("E1")));
  EXPECT_EQ(lista->FieldByName("DESCRICAO")->AsString(), "FLORAL");
  UserClick(Comp<TBitBtn>(f, "BitBtn6"));
  EXPECT_EQ(Linhas("SELECT ESTAMPA FROM EST_PROD_001 WHERE PRODUTO = '0016'"), "E2\n");
  EXPECT_EQ(lista->RecordCount(), 1);
}

// The picture: the button stores the chosen file as the prototype's picture and shows it, a cancel
// stores nothing; a double click on it, or "Foto" on a print, opens the photo viewer on the file.
TEST_P(PrototipoFbTest, Fotos) {
  UsaRelatorios();
  Sql("INSERT INTO ESTAMPA_001 (CODIGO, DESCRICAO, TIPO) VALUES ('E1', 'FLORAL', 'S')");
  Sql("INSERT INTO EST_PROD_001 (PRODUTO, ESTAMPA) VALUES ('0023', 'E1')");
  Prototipo("0023");
  // The least JPEG the viewer measures: a frame header of 32 x 16.
  const std::string jpeg("\xFF\xD8\xFF\xC0\x00\x11\x08\x00\x10\x00\x20\x03\x01\x22\x00\x02\x11\x01", 18);
  const std::string origem = pasta + "/foto.jpg";
  WriteFileBytes(origem, jpeg, true);
  fs::create_directories(fs::path(pasta) / "arquivos/imagens/estampa");
  WriteFileBytes(pasta + "/arquivos/imagens/estampa/E1.jpg", jpeg, true);
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->tbProduto->Locate("PROTOTIPO", Variant("0023")));
  const std::string destino = pasta + "/arquivos/imagens/prototipo/0023.jpg";
  driver->CancelInput();
  UserClick(Comp<TSpeedButton>(f, "SpeedButton5"));
  EXPECT_FALSE(fs::exists(destino));
  driver->AnswerInput(origem);
  UserClick(Comp<TSpeedButton>(f, "SpeedButton5"));
  EXPECT_EQ(ReadFileBytes(destino), jpeg);
  EXPECT_EQ(Comp<TImage>(f, "Image1")->Picture().Data, jpeg);
  std::vector<std::string> vistas;
  auto viewer = [&](TCustomForm& m) {
    vistas.push_back(fs::path(dynamic_cast<TfmFotoProd&>(m).vCodigo()).filename().string());
    m.SetModalResult(mrCancel);
  };
  driver->AnswerModal(viewer);
  UserDblClick(Comp<TImage>(f, "Image1"));
  Comp<TPageControl>(f, "PageControl2")->SelectTabByUser(Comp<TTabSheet>(f, "TabEstampa"));
  driver->AnswerModal(viewer);
  UserClick(Comp<TBitBtn>(f, "BitBtn38"));
  EXPECT_EQ(vistas, (std::vector<std::string>{"0023.jpg", "E1.jpg"}));
}

// Documents: no folder, an empty list; a name taken gets "(n)" appended; a name that leaves the folder
// is refused; removal asks first.
TEST_P(PrototipoFbTest, Documentos) {
  UsaRelatorios();
  Prototipo("0017");
  const std::string origem = pasta + "/laudo.pdf";
  { std::ofstream(origem) << "PDF"; }
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->tbProduto->Locate("PROTOTIPO", Variant("0017")));
  auto* lista = Comp<TClientDataSet>(f, "TbArquivos");
  EXPECT_EQ(lista->RecordCount(), 0);
  UserClick(Comp<TBitBtn>(f, "BtnAltera"));
  Comp<TPageControl>(f, "PageControl2")->SetActivePage(Comp<TTabSheet>(f, "TabDocumentos"));
  for (int i = 0; i < 3; ++i) {
    driver->AnswerInput(origem).AnswerInput("laudo");
    UserClick(Comp<TSpeedButton>(f, "spbIncluirArquivo"));
  }
  driver->AnswerInput(origem).AnswerInput("../fora");
  UserClick(Comp<TSpeedButton>(f, "spbIncluirArquivo"));
  EXPECT_EQ(Ultima(), "Nome de arquivo inválido.");
  const fs::path docs = fs::path(pasta) / "arquivos/documentos/prototipo/0017";
  std::string nomes;
  for (lista->First(); !lista->Eof(); lista->Next())
    nomes += lista->FieldByName("Nome")->AsString() + " " + lista->FieldByName("Tamanho")->AsString() + "\n";
  EXPECT_EQ(nomes, "laudo(1)(2).pdf 0,00 KB\nlaudo(1).pdf 0,00 KB\nlaudo.pdf 0,00 KB\n");
  EXPECT_FALSE(fs::exists(fs::path(pasta) / "arquivos/documentos/prototipo/fora.pdf"));
  ASSERT_TRUE(lista->Locate("Nome", Variant("laudo(1).pdf")));
  driver->Answer(mbNo);
  UserClick(Comp<TSpeedButton>(f, "spbExcluirArquivo"));
  EXPECT_TRUE(fs::exists(docs / "laudo(1).pdf"));
  ASSERT_TRUE(lista->Locate("Nome", Variant("laudo(1).pdf")));
  driver->Answer(mbYes);
  UserClick(Comp<TSpeedButton>(f, "spbExcluirArquivo"));
  EXPECT_FALSE(fs::exists(docs / "laudo(1).pdf"));
  EXPECT_EQ(lista->RecordCount(), 2);
  UserClick(Comp<TBitBtn>(f, "SbDesiste"));
}

// The buttons of the sheet screens open them by name with the prototype number: consumption with
// its prototype box ticked, measures of kind "PROTOTIPO", the duplication of a prototype; a screen
// whose package is not installed opens nothing and leaves the register as it was.
TEST_P(PrototipoFbTest, TelasLigadasRecebemONumero) {
  Prototipo("0018");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->tbProduto->Locate("PROTOTIPO", Variant("0018")));
  auto tela = [](const char* nome) { return dynamic_cast<TForm*>(Application->FindComponent(nome)); };
  UserClick(Comp<TBitBtn>(f, "BitBtn3"));
  ASSERT_NE(tela("FmCadConsumo"), nullptr);
  EXPECT_TRUE(Comp<TCheckBox>(tela("FmCadConsumo"), "CbPrototipo")->Checked());
  EXPECT_EQ(Comp<TEdit>(tela("FmCadConsumo"), "EdtCodPro")->Text(), "0018");
  UserClick(Comp<TBitBtn>(f, "BitBtn4"));
  ASSERT_NE(tela("FmCadMedidas"), nullptr);
  EXPECT_EQ(Comp<TEdit>(tela("FmCadMedidas"), "EdtTipo")->Text(), "PROTOTIPO");
  EXPECT_EQ(Comp<TEdit>(tela("FmCadMedidas"), "EdtCodigo")->Text(), "0018");
  UserClick(Comp<TBitBtn>(f, "btDuplicar"));
  ASSERT_NE(tela("fmDuplicaProduto"), nullptr);
  EXPECT_EQ(Comp<TRadioGroup>(tela("fmDuplicaProduto"), "RgTipo")->ItemIndex(), 1);
  EXPECT_EQ(Comp<TEdit>(tela("fmDuplicaProduto"), "edtProduto")->Text(), "0018");
  UserClick(Comp<TBitBtn>(f, "BitBtn8"));
  EXPECT_EQ(tela("FmCadProcesso"), nullptr);
  EXPECT_EQ(Tabela->tbProduto->FieldByName("PROTOTIPO")->AsString(), "0018");
}

VX_DB_SERVERS(PrototipoTest);
INSTANTIATE_TEST_SUITE_P(Firebird, PrototipoFbTest, ::testing::Values(TServerKind::Firebird), vxtest::ServerName);

// Measures fold into rows of at most 16 sizes.
TEST(PrototipoRegras, MedidasDobradas) {
  std::vector<Prototipos::TMedidaLinha> linhas;
  for (int i = 0; i < 17; ++i) linhas.push_back({1, "BUSTO", "BU", "T" + std::to_string(i), "10000", 0});
  EXPECT_THROW(Prototipos::DobraMedidas(linhas), std::exception);
  linhas.resize(16);
  linhas.push_back({2, "CINTURA", "CI", "P", "30", 1});
  auto r = Prototipos::DobraMedidas(linhas);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].Tam.size(), 16u);
  EXPECT_EQ(r[0].Med[0], "1000");
  EXPECT_EQ(r[1].Tam, std::vector<String>{"P"});
}

}  // namespace
