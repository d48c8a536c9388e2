// The product register on the seeded company: a product with a composed code, colours and a size range
// and its stock items; the code reservation; the checks of the confirmation; deletion; the colour
// removal; the generation of a product from a prototype.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <tuple>

#include "Catalogo.h"
#include "CpoBusca.h"
#include "Funcoes/ConsultaLog.h"
#include "VXQuery.h"
#include "PFotoProd.h"
#include "Produtos/CodigoProduto.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXTable.h"
#include "vcl/dbctrls.h"
#include "vcl/comctrls.h"
#include "vcl/dbgrids.h"
#include "vcl/eventloop.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/richedit.h"
#include "vcl/spin.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class ProdutoTest : public CatalogoTest {
public:
  TForm* Abre() {
    Entra("MASTER");
    return AbreTela("modCatalog", "TfmProdutoCod");
  }
  // A new product up to the code: group and brand, then the code field proposes.
  void IncluiAteCodigo(TForm* f) {
    UserClick(Comp<TBitBtn>(f, "Btincluir"));
    Texto(f, "DBEdtGrupo", "01");
    Texto(f, "DBEdtMarca", "AB");
    Foca(f, "DBcodigo");
  }
  // The rest of a valid product, the colours typed in the quick entry.
  void Completa(TForm* f, std::initializer_list<const char*> cores) {
    Foca(f, "DBEdtDescricao");  // leaving the code sets the fiscal defaults
    Texto(f, "DBEdtDescricao", "CAMISETA GOLA V'");
    Texto(f, "DBEdtUnidade", "UN");
    Texto(f, "DBEdtUniVozuv", "UN");
    Texto(f, "DBEdtPeso", "0");
    Texto(f, "DBEdtPesoTalhado", "0,25");
    Texto(f, "DBEdtPreco", "39,90");
    Texto(f, "DBSped", "04");
    Foca(f, "CbStatus");
    Comp<TDBComboBox>(f, "CbStatus")->SetItemIndex(0);
    UserClick(Comp<TDBComboBox>(f, "CbStatus"));  // the choice
    Texto(f, "EdtCodFaixa", "01");
    for (const char* c : cores) {
      Texto(f, "EdtCodCor", c);
      Foca(f, "DBEdtDescricao");  // leaving the quick entry adds the colour
    }
  }
  bool EmEntrada(TForm* f) { return Comp<TPanel>(f, "Painelconfirma")->Visible(); }
  // The seeded product CAM01 made valid for a confirmation, with its status and range.
  void Cam01Valido(const std::string& status, const std::string& faixa, const std::string& mais = "") {
    Sql("UPDATE PRODUTO_001 SET GRUPO = '01', MARCA = 'AB', PESO = 0, PESO_TALHADO = 0, UNI_VOZUV = 'UN', "
        "CODFIS = '001', CODSPED = '04', STATUS = '" + status + "', FAIXA = '" + faixa + "'" + mais +
        " WHERE CODIGO = 'CAM01'");
  }
  // The next search is closed without a choice.
  void CancelaPesquisa() {
    driver->AnswerModal([](TCustomForm& m) { m.SetModalResult(mrCancel); });
  }
  // The next search picks the row of the code.
  void EscolheNaPesquisa(const char* codigo) {
    driver->AnswerModal([codigo](TCustomForm& m) {
      auto& busca = dynamic_cast<TfrmCpoBusca&>(m);
      if (!busca.QryBusca->Active()) busca.Pesquisa(true);
      ASSERT_TRUE(busca.QryBusca->Locate("CODIGO", Variant(String(codigo))));
      UserClick(busca.BitBtn2);
    });
  }
};

class ProdutoFbTest : public ProdutoTest {};

// The main path: a composed code that skips a reserved one, two colours on a range of three sizes, and
// on confirmation six stock items, the default price row and the audit row, all at once.
TEST_P(ProdutoTest, CriaProdutoComCodigoCoresEFaixa) {
  Sql("INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO) VALUES ('01AB00000', 'EXISTENTE')");
  Sql("INSERT INTO CODIGOSVALOR_001 (TABELA, CAMPO, LIVRE, VALOR) VALUES ('PRODUTO', 'CODIGO', 0, 100001)");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Caption(), "Cadastro de Produtos");
  IncluiAteCodigo(f);
  ASSERT_TRUE(EmEntrada(f));
  EXPECT_EQ(Comp<TDBEdit>(f, "DBcodigo")->Text(), "01AB00002");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM CODIGOSVALOR_001 WHERE VALOR = 100002"), "1");
  Completa(f, {"AZ", "PR", "AZ"});
  EXPECT_EQ(Comp<TClientDataSet>(f, "TbCor")->RecordCount(), 2);  // the repeated colour joins once
  EXPECT_EQ(Comp<TEdit>(f, "EdtDesFaixa")->Text(), "P / M / G / ");
  UserClick(Comp<TBitBtn>(f, "btconfirma"));
  ASSERT_FALSE(EmEntrada(f)) << (driver->Shown.empty() ? "" : driver->Last().Text);
  EXPECT_EQ(Linhas("SELECT COR, TAM, TIPO, DEPOSITO, LOTE, ORDEM, COMPOSICAO, ATIVO FROM PA_ITEN_001 "
                   "WHERE CODIGO = '01AB00002' ORDER BY ORDEM, TAM"),
            "AZ|G|1|0001|000000|1||S\nAZ|M|1|0001|000000|1||S\nAZ|P|1|0001|000000|1||S\n"
            "PR|G|1|0001|000000|2||S\nPR|M|1|0001|000000|2||S\nPR|P|1|0001|000000|2||S\n");
  EXPECT_EQ(Linhas("SELECT DESCRICAO, CODFIS, CODTRIB, ORIGEM, FAIXA, ATIVO, ESTOQUE FROM PRODUTO_001 "
                   "WHERE CODIGO = '01AB00002'"),
            "CAMISETA GOLA V|001|000|0|01|S|S\n");
  EXPECT_EQ(Linhas("SELECT REGIAO, PRECO_00, DESC_PRODUTO, DESCRICAO, GRUPO_COR FROM TABPRECO_001 "
                   "WHERE CODIGO = '01AB00002' AND TIPO = 'P'"),
            "SP|39,9|CAMISETA GOLA V|SAO PAULO|00\n");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'PRODUTO'"),
            "INCLUSAO PRODUTO(PRODUTOORDEM) COD.: 01AB00002 STATUS: DESENVOLVIMENTO ATIVO: S CONT. ESTOQUE: S "
            "CUSTO: 0,0000 GRUPO: 01 FAIXA TAM: 01");
  EXPECT_EQ(Comp<TClientDataSet>(f, "TbCor")->RecordCount(), 2);
  EXPECT_EQ(Comp<TEdit>(f, "EdtEstoque")->Text(), "0");

  // A second confirmation of the unchanged product creates no item; a third colour adds its sizes.
  UserClick(Comp<TBitBtn>(f, "BtnAltera"));
  ASSERT_TRUE(EmEntrada(f));
  EXPECT_FALSE(Comp<TDBEdit>(f, "DBcodigo")->Enabled());
  Texto(f, "EdtCodCor", "BR");
  Foca(f, "DBEdtDescricao");
  Foca(f, "DBEdtDescricao");
  UserClick(Comp<TBitBtn>(f, "btconfirma"));
  ASSERT_FALSE(EmEntrada(f));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PA_ITEN_001 WHERE CODIGO = '01AB00002'"), "9");
  EXPECT_EQ(Valor("SELECT MAX(ORDEM) FROM PA_ITEN_001 WHERE CODIGO = '01AB00002' AND COR = 'BR'"), "3");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE TELA = 'PRODUTO' AND DESCRICAO LIKE 'ALTERACAO PRODUTO%'"), "1");
}

// The checks of the confirmation, in order: each stops with its message, writes nothing and keeps the
// entry open.
TEST_P(ProdutoFbTest, ConfirmacaoRecusada) {
  struct Caso {
    const char* nome;
    std::function<void(ProdutoTest*, TForm*)> muda;
    const char* mensagem;
  };
  // Codes the registers lack go straight into the row (a typed one is refused as the field is left).
  const Caso casos[] = {
      {"grupo", [](ProdutoTest*, TForm*) { Tabela->tbProduto->FieldByName("GRUPO")->SetAsString("99"); },
       "Grupo Inválido."},
      {"marca", [](ProdutoTest*, TForm*) { Tabela->tbProduto->FieldByName("MARCA")->SetAsString("ZZ"); },
       "Marca Inválida."},
      {"descrição", [](ProdutoTest* t, TForm* f) { t->Texto(f, "DBEdtDescricao", "''"); }, "Descrição Inválida."},
      {"peso", [](ProdutoTest* t, TForm* f) { t->Texto(f, "DBEdtPesoTalhado", ""); }, "Peso LÍquido Inválido."},
      {"unidade", [](ProdutoTest* t, TForm* f) { t->Texto(f, "DBEdtUnidade", ""); }, "Unidade Inválida."},
      {"sped", [](ProdutoTest* t, TForm* f) { t->Texto(f, "DBSped", "77"); }, "Código Sped Inválido."},
      {"sem cor", [](ProdutoTest*, TForm* f) { dynamic_cast<TClientDataSet*>(f->FindComponent("TbCor"))->EmptyDataSet(); },
       "Informe uma Cor."},
  };
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    IncluiAteCodigo(f);
    Completa(f, {"AZ"});
    c.muda(this, f);
    UserClick(Comp<TBitBtn>(f, "btconfirma"));
    ASSERT_FALSE(driver->Shown.empty());
    EXPECT_EQ(driver->Last().Text, c.mensagem);
    EXPECT_TRUE(EmEntrada(f));
    UserClick(Comp<TBitBtn>(f, "SbDesiste"));
    EXPECT_FALSE(EmEntrada(f));
  }
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PA_ITEN_001"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE TELA = 'PRODUTO'"), "0");
  // each cancel released the code it had reserved
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM CODIGOSVALOR_001"), "0");
}

// Code proposals: the mask and the sequence length, the codes of prototypes and reservations skipped,
// a sequence with letters.
TEST_P(ProdutoFbTest, PropostaDeCodigo) {
  Sql("INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO) VALUES ('01AB00000', 'A')");
  Sql("INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, PROTOTIPO) VALUES ('X1', 'B', '01AB00001')");
  Sql("INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO) VALUES ('02AB00A12', 'C')");
  struct Caso {
    const char *p50, *p210, *grupo, *esperado;
    bool proposta;
  };
  const Caso casos[] = {
      {"5", "GM", "01", "01AB00002", true},  // 00000 saved, 00001 is a prototype's number
      {"5", "MG", "01", "AB0100000", true},  // the mask's order
      {"0", "GM", "01", "01AB", true},       // the prefix alone
      {"", "GM", "01", "antes", false},      // no proposal
      {"A", "GM", "01", "antes", false},
      {"5", "N", "01", "00001", true},       // purely sequential: the next-code counter, no prefix
      {"5", "GM", "02", "antes", false},     // letters: told, and no proposal while that code is taken
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.p50) + "/" + c.p210 + "/" + c.grupo);
    Parametro("PRO", 50, c.p50);
    Parametro("PRO", 210, c.p210);
    driver->Clear();
    String codigo = "antes";
    const bool r = Produtos::PropoeCodigo({c.grupo, "AB", "", "", "", ""}, true, false, codigo);
    EXPECT_EQ(r, c.proposta);
    EXPECT_EQ(codigo, c.esperado);
  }
  EXPECT_EQ(driver->Last().Text, "Sequencial do código com letras 00A12. O código deve ser cadastrado manualmente.");
  // With the reservation: two proposals in a row give two codes.
  Parametro("PRO", 50, "5");
  Parametro("PRO", 210, "GM");
  String a, b;
  Produtos::PropoeCodigo({"01", "AB", "", "", "", ""}, true, true, a);
  Produtos::PropoeCodigo({"01", "AB", "", "", "", ""}, true, true, b);
  EXPECT_EQ(a, "01AB00002");
  EXPECT_EQ(b, "01AB00003");
}

// A typed code of an existing product, while including, drops the inclusion and shows that product.
TEST_P(ProdutoFbTest, CodigoExistenteLevaAoProduto) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  UserClick(Comp<TBitBtn>(f, "Btincluir"));
  CancelaPesquisa();  // the blank group left
  Foca(f, "DBcodigo");
  Texto(f, "DBcodigo", " CAL01 ");
  Foca(f, "DBEdtDescricao");
  EXPECT_FALSE(EmEntrada(f));
  EXPECT_EQ(Tabela->tbProduto->FieldByName("CODIGO")->AsString(), "CAL01");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PRODUTO_001"), "2");
}

// Deletion: refused while a stock movement refers to the product; otherwise the product goes with its
// items, notes and price rows, and the audit row.
TEST_P(ProdutoFbTest, ExcluiProduto) {
  for (const char* s : {"INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, BARRA) "
                        "VALUES ('CAM01', 'AZ', 'P', '0001', '000000', '1', 0, '7890000000001')",
                        "INSERT INTO PRODUTO2_001 (CODIGO, ORDEM, INSTRUCAO) VALUES ('CAM01', 1, '001')",
                        "INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO) "
                        "VALUES ('SP', '', '00', '', 'CAM01', '', 'P')",
                        "INSERT INTO PA_MOV_001 (CODIGO, COR, TAMANHO, QTDE) VALUES ('CAM01', 'AZ', 'P', 1)"})
    Sql(s);
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->tbProduto->Locate("CODIGO", Variant("CAM01")));
  UserClick(Comp<TBitBtn>(f, "BtExcluir"));
  EXPECT_EQ(driver->Last().Text, "Impossível Excluir. Existem movimentações com este Produto.");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PRODUTO_001 WHERE CODIGO = 'CAM01'"), "1");

  Sql("DELETE FROM PA_MOV_001");
  driver->Answer(mbNo);
  UserClick(Comp<TBitBtn>(f, "BtExcluir"));
  EXPECT_EQ(driver->Last().Text, "Deseja eliminar este Registro?");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PRODUTO_001 WHERE CODIGO = 'CAM01'"), "1");
  driver->Answer(mbYes);
  UserClick(Comp<TBitBtn>(f, "BtExcluir"));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PRODUTO_001 WHERE CODIGO = 'CAM01'"), "0");
  for (const char* t : {"PA_ITEN_001", "PRODUTO2_001", "TABPRECO_001"})
    EXPECT_EQ(Valor(std::string("SELECT COUNT(*) FROM ") + t + " WHERE CODIGO = 'CAM01'"), "0") << t;
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'PRODUTO'"), "EXCLUSAO PRODUTO COD.: CAM01 STATUS: ");

  // Without the price synchronisation the product's price rows stay.
  Parametro("PRO", 80, "N");
  Sql("INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO) "
      "VALUES ('SP', '', '00', '', 'CAL01', '', 'P')");
  ASSERT_TRUE(Tabela->tbProduto->Locate("CODIGO", Variant("CAL01")));
  driver->Answer(mbYes);
  UserClick(Comp<TBitBtn>(f, "BtExcluir"));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PRODUTO_001 WHERE CODIGO = 'CAL01'"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABPRECO_001 WHERE CODIGO = 'CAL01'"), "1");
}

// Ctrl+Delete on the colour list: a colour with stock stays; a colour nothing uses leaves with its items.
TEST_P(ProdutoFbTest, RemoveCor) {
  for (const char* s : {"INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, ORDEM, ATIVO) "
                        "VALUES ('CAM01', 'AZ', 'P', '0001', '000000', '1', 5, 1, 'S')",
                        "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, ORDEM, ATIVO) "
                        "VALUES ('CAM01', 'PR', 'P', '0001', '000000', '1', 0, 2, 'S')",
                        "INSERT INTO CO_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, QTDE) VALUES ('000001', 1, 'CAM01', 'BR', 'P', 3)"})
    Sql(s);
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->tbProduto->Locate("CODIGO", Variant("CAM01")));
  UserClick(Comp<TControl>(f, "SpeedButton6"));
  UserClick(Comp<TControl>(f, "SpeedButton3"));  // back on it: its colour list is loaded
  auto* cores = Comp<TClientDataSet>(f, "TbCor");
  ASSERT_EQ(cores->RecordCount(), 2);
  UserClick(Comp<TBitBtn>(f, "BtnAltera"));
  auto* grade = Comp<TDBGrid>(f, "DBGrid2");
  auto apaga = [&](const char* cor) {
    cores->Locate("Cor", Variant(cor));
    Word k = VK_DELETE;
    grade->OnKeyDown(grade, k, TShiftState{ssCtrl});
  };
  driver->Answer(mbYes);
  apaga("AZ");
  EXPECT_EQ(driver->Last().Text, "Existem quantidades em estoque desta Cor.");
  EXPECT_EQ(cores->RecordCount(), 2);
  driver->Answer(mbYes);
  apaga("PR");
  EXPECT_EQ(cores->RecordCount(), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PA_ITEN_001 WHERE CODIGO = 'CAM01'"), "1");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'PRODUTO'"), "EXCLUSÃO DA COR PR DO PRODUTO CAM01");
  UserClick(Comp<TBitBtn>(f, "SbDesiste"));
}

// The colour list typed in the grid: a colour with stock cannot be changed in place; a repeated or
// unknown colour leaves the list with its message; a known one takes its description and composition;
// F4 on an empty row picks from the register; Escape drops an empty row. The form's key preview is off
// while the grid has the focus; F3 shows the product's change log.
TEST_P(ProdutoFbTest, ListaDeCoresPeloTeclado) {
  for (const char* s : {"INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, ORDEM, ATIVO) "
                        "VALUES ('CAM01', 'AZ', 'P', '0001', '000000', '1', 5, 1, 'S')",
                        "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, ORDEM, ATIVO) "
                        "VALUES ('CAM01', 'PR', 'P', '0001', '000000', '1', 0, 2, 'S')",
                        "UPDATE CADCOR_001 SET PANTONE = 'MALHA PV' WHERE COR = 'BR'",
                        "INSERT INTO CADCOR_001 (COR, DESCRICAO, PANTONE) VALUES ('VD', 'VERDE', 'POLIESTER')",
                        "INSERT INTO LOG (TELA, DESCRICAO, CHAVE, EMPRESA) VALUES ('PRODUTO', 'ALTERACAO', 'CAM01', '_001')"})
    Sql(s);
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->tbProduto->Locate("CODIGO", Variant("CAM01")));
  UserClick(Comp<TControl>(f, "SpeedButton6"));
  UserClick(Comp<TControl>(f, "SpeedButton3"));
  auto* cores = Comp<TClientDataSet>(f, "TbCor");
  ASSERT_EQ(cores->RecordCount(), 2);

  int linhas = -1;
  driver->AnswerModal([&](TCustomForm& m) {
    auto& log = dynamic_cast<Funcoes::TFmConsultaLog&>(m);
    EXPECT_EQ(log.fTela, "PRODUTO");
    EXPECT_EQ(log.fChave, "CAM01");
    linhas = log.tbLog->RecordCount();
    m.SetModalResult(mrCancel);
  });
  Foca(f, "BtnAltera");
  f->PressKey(VK_F3);
  EXPECT_EQ(driver->Pending(), 0);
  EXPECT_EQ(linhas, 1);

  UserClick(Comp<TBitBtn>(f, "BtnAltera"));
  Texto(f, "DBEdtGrupo", "01");
  auto* grade = Comp<TDBGrid>(f, "DBGrid2");
  Foca(f, "DBGrid2");
  EXPECT_FALSE(f->KeyPreview());
  grade->SetSelectedIndex(1);
  TColumn* colunaCor = grade->Columns().Items(1);
  cores->Locate("Cor", Variant("AZ"));
  f->PressKey(VK_RIGHT);
  EXPECT_TRUE(colunaCor->ReadOnly());  // stock of this colour
  grade->SetSelectedIndex(1);
  cores->Locate("Cor", Variant("PR"));
  f->PressKey(VK_RIGHT);
  EXPECT_FALSE(colunaCor->ReadOnly());
  grade->SetSelectedIndex(1);

  struct Caso {
    const char* cor;
    const char* mensagem;  // nullptr: the colour stays
    int total;
  };
  for (const Caso& c : {Caso{"AZ", "Cor já cadastrada no produto.", 2}, Caso{"XX", "Cor não cadastrada.", 2},
                        Caso{"BR", nullptr, 3}}) {
    const size_t antes = driver->Shown.size();
    cores->Last();
    f->PressKey(VK_DOWN);  // a new row below the last
    ASSERT_EQ(cores->State(), dsInsert) << c.cor;
    f->TypeText(c.cor);
    f->PressKey(VK_RETURN);
    if (c.mensagem) EXPECT_EQ(driver->Last().Text, c.mensagem) << c.cor;
    else EXPECT_EQ(driver->Shown.size(), antes) << c.cor;
    EXPECT_EQ(cores->RecordCount(), c.total) << c.cor;
  }
  ASSERT_TRUE(cores->Locate("Cor", Variant("BR")));
  EXPECT_EQ(cores->FieldByName("Descricao")->AsString(), "BRANCO");
  EXPECT_EQ(cores->FieldByName("Composicao")->AsString(), "MALHA PV");
  EXPECT_EQ(cores->FieldByName("Ativo")->AsString(), "S");
  EXPECT_EQ(cores->FieldByName("CorAux")->AsString(), "");

  // A row whose colour stays keeps the flag and composition the user gave it.
  ASSERT_TRUE(cores->Locate("Cor", Variant("AZ")));
  cores->Edit();
  cores->FieldByName("Ativo")->SetAsString("N");
  cores->FieldByName("Composicao")->SetAsString("MEIA MALHA");
  grade->SetSelectedIndex(1);
  f->PressKey(VK_UP);
  ASSERT_TRUE(cores->Locate("Cor", Variant("AZ")));
  EXPECT_EQ(cores->FieldByName("Ativo")->AsString() + "|" + cores->FieldByName("Composicao")->AsString(),
            "N|MEIA MALHA");
  EXPECT_EQ(cores->RecordCount(), 3);

  // F4 on an empty new row: the register's colour fills it.
  cores->Last();
  f->PressKey(VK_DOWN);
  driver->AnswerModal([](TCustomForm& m) {
    auto& busca = dynamic_cast<TfrmCpoBusca&>(m);
    if (!busca.QryBusca->Active()) busca.Pesquisa(true);
    ASSERT_TRUE(busca.QryBusca->Locate("COR", Variant(String("VD"))));
    UserClick(busca.BitBtn2);
  });
  f->PressKey(VK_F4);
  EXPECT_EQ(driver->Pending(), 0);
  f->PressKey(VK_RETURN);
  EXPECT_EQ(cores->RecordCount(), 4);
  ASSERT_TRUE(cores->Locate("Cor", Variant("VD")));
  EXPECT_EQ(cores->FieldByName("Descricao")->AsString() + "|" + cores->FieldByName("Composicao")->AsString(),
            "VERDE|POLIESTER");

  // Escape on an empty new row drops it.
  cores->Last();
  f->PressKey(VK_DOWN);
  f->PressKey(VK_ESCAPE);
  EXPECT_EQ(cores->RecordCount(), 4);
  Foca(f, "DBEdtDescricao");
  EXPECT_TRUE(f->KeyPreview());
  UserClick(Comp<TBitBtn>(f, "SbDesiste"));
}

// The audit row of a confirmation (upper case) is cut at 150 characters, accented ones counted once.
TEST_P(ProdutoFbTest, LogDaConfirmacaoCortadoEm150Caracteres) {
  Cam01Valido("Alteração Solicitada", "01", ", CUSTO = 12345678901234.5");
  Sql("INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, ORDEM, ATIVO) "
      "VALUES ('CAM01', 'AZ', 'P', '0001', '000000', '1', 0, 1, 'S')");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->tbProduto->Locate("CODIGO", Variant("CAM01")));
  UserClick(Comp<TBitBtn>(f, "BtnAltera"));
  ASSERT_TRUE(EmEntrada(f));
  auto* status = Comp<TDBComboBox>(f, "CbStatus");
  status->SetItemIndex(1);  // "Alteração Solicitada"
  UserClick(status);
  UserClick(Comp<TBitBtn>(f, "btconfirma"));
  ASSERT_FALSE(EmEntrada(f)) << (driver->Shown.empty() ? "" : driver->Last().Text);
  const std::string inteiro =
      "ALTERACAO PRODUTO(PRODUTOORDEM) COD.: CAM01 STATUS: ALTERAÇÃO SOLICITADA ATIVO: S CONT. ESTOQUE: S "
      "CUSTO: 12.345.678.901.234,5000 GRUPO: 01 FAIXA TAM: 01";
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'PRODUTO'"), vcl::Copy(inteiro, 1, 150));
  EXPECT_EQ(vcl::Length(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'PRODUTO'")), 150);
}

// The confirmation first cleans the product's empty items: those of another deposit without any
// barcode, and those of a size outside the range whatever their barcodes; items with stock stay. Then
// the grade is completed in the default deposit.
TEST_P(ProdutoFbTest, ConfirmacaoLimpaItensSemEstoque) {
  Cam01Valido("Desenvolvimento", "01");
  struct Item {
    const char *tam, *deposito, *barra;
    int quantidade;
  };
  for (const Item& i : {Item{"P", "0002", "", 0}, Item{"M", "0002", "7890000000017", 0}, Item{"XG", "0001", "7890000000024", 0},
                        Item{"GG", "0001", "", 3}, Item{"P", "0001", "", 0}})
    Sql(std::string("INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, BARRA, ORDEM, ATIVO) "
                    "VALUES ('CAM01', 'AZ', '") + i.tam + "', '" + i.deposito + "', '000000', '1', " +
        std::to_string(i.quantidade) + ", '" + i.barra + "', 1, 'S')");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->tbProduto->Locate("CODIGO", Variant("CAM01")));
  UserClick(Comp<TBitBtn>(f, "BtnAltera"));
  Texto(f, "DBEdtGrupo", "01");
  UserClick(Comp<TBitBtn>(f, "btconfirma"));
  ASSERT_FALSE(EmEntrada(f)) << (driver->Shown.empty() ? "" : driver->Last().Text);
  EXPECT_EQ(Linhas("SELECT TAM, DEPOSITO, QUANTIDADE FROM PA_ITEN_001 WHERE CODIGO = 'CAM01' ORDER BY DEPOSITO, TAM"),
            "G|0001|0\nGG|0001|3\nM|0001|0\nP|0001|0\nM|0002|0\n");
}

// The cleaning comes before the colour check and is committed at once: with an empty colour list
// "Informe uma Cor." stops the confirmation after the empty items outside the range are gone.
TEST_P(ProdutoFbTest, LimpezaAntesDaCorCommitada) {
  Cam01Valido("Desenvolvimento", "01");
  for (const char* tam : {"XG", "P"})
    Sql(std::string("INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, ORDEM, ATIVO) "
                    "VALUES ('CAM01', 'AZ', '") + tam + "', '0001', '000000', '1', 0, 1, 'S')");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->tbProduto->Locate("CODIGO", Variant("CAM01")));
  UserClick(Comp<TBitBtn>(f, "BtnAltera"));
  Texto(f, "DBEdtGrupo", "01");
  Texto(f, "DBEdtDescricao", "CAMISETA NOVA");
  Comp<TClientDataSet>(f, "TbCor")->EmptyDataSet();
  UserClick(Comp<TBitBtn>(f, "btconfirma"));
  EXPECT_EQ(driver->Last().Text, "Informe uma Cor.");
  EXPECT_TRUE(EmEntrada(f));
  EXPECT_EQ(Linhas("SELECT TAM FROM PA_ITEN_001 WHERE CODIGO = 'CAM01' AND TAM IN ('XG', 'P') ORDER BY TAM"), "P\n");
  EXPECT_NE(Valor("SELECT DESCRICAO FROM PRODUTO_001 WHERE CODIGO = 'CAM01'"), "CAMISETA NOVA");
  UserClick(Comp<TBitBtn>(f, "SbDesiste"));
}

// The grade shape of PRO 100: none gives one item of colour and size "0"; sizes only one per size of
// colour "0" (a blank range refused, its search opened and the pick used); colours only one per colour
// of size "0" and the range "00".
TEST_P(ProdutoFbTest, FormaDaGradePeloParametro100) {
  struct Caso {
    const char *forma, *faixa, *cor, *mensagem, *itens, *faixaGravada;
  };
  const Caso casos[] = {
      {"0", "", "", nullptr, "0|0|0001\n", "00"},
      {"1", "", "", "Faixa Inválida.", "0|G|0001\n0|M|0001\n0|P|0001\n", "01"},
      {"2", "", "AZ", nullptr, "AZ|0|0001\n", "00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.forma);
    Parametro("PRO", 100, c.forma);
    Sql("DELETE FROM PA_ITEN_001 WHERE CODIGO = 'CAM01'");
    Cam01Valido("Desenvolvimento", c.faixa);
    TForm* f = Abre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(Tabela->tbProduto->Locate("CODIGO", Variant("CAM01")));
    EXPECT_EQ(Comp<TGroupBox>(f, "GbCor")->Visible(), *c.cor != 0);
    if (*c.forma == '2') {  // the colours in the size range's place
      EXPECT_EQ(Comp<TGroupBox>(f, "GbCor")->Top(), Comp<TGroupBox>(f, "GbFaixa")->Top());
    }
    UserClick(Comp<TBitBtn>(f, "BtnAltera"));
    Texto(f, "DBEdtGrupo", "01");
    if (*c.cor) {
      Texto(f, "EdtCodCor", c.cor);
      Foca(f, "DBEdtDescricao");
    }
    const size_t antes = driver->Shown.size();
    if (c.mensagem) EscolheNaPesquisa("01");
    UserClick(Comp<TBitBtn>(f, "btconfirma"));
    ASSERT_FALSE(EmEntrada(f)) << (driver->Shown.empty() ? "" : driver->Last().Text);
    if (c.mensagem) EXPECT_EQ(driver->Shown.at(antes).Text, c.mensagem);
    else EXPECT_EQ(driver->Shown.size(), antes);
    EXPECT_EQ(Linhas("SELECT COR, TAM, DEPOSITO FROM PA_ITEN_001 WHERE CODIGO = 'CAM01' ORDER BY COR, TAM"), c.itens);
    EXPECT_EQ(Valor("SELECT FAIXA FROM PRODUTO_001 WHERE CODIGO = 'CAM01'"), c.faixaGravada);
    UserClick(Comp<TBitBtn>(f, "BtSaida"));
    ProcessMessages();  // the closed screen is freed
  }
}

// Opening with PRO 100 not configured tells so and shows neither colours nor sizes; a status that blocks
// alterations stops an ordinary user with its message before the supervisor's check.
TEST_P(ProdutoFbTest, Parametro100EStatusBloqueado) {
  Parametro("PRO", 100, "X");
  Sql("INSERT INTO SITPROD_001 (CODIGO, DESCRICAO, BLOQ_PROD) VALUES ('003', 'Liberado p/ Produção', 'S')");
  Cam01Valido("Liberado p/ Produção", "01");
  Direito("JOAO", "2101", "Sim", "Sim", "Não");
  TForm* f = AbreTela("modCatalog", "TfmProdutoCod");  // JOAO, type 0
  ASSERT_NE(f, nullptr);
  ASSERT_FALSE(driver->Shown.empty());
  EXPECT_EQ(driver->Shown.front().Text, "Parametro 100 do Produto não configurado!");
  EXPECT_FALSE(Comp<TGroupBox>(f, "GbCor")->Visible());
  EXPECT_FALSE(Comp<TGroupBox>(f, "GbFaixa")->Visible());
  ASSERT_TRUE(Tabela->tbProduto->Locate("CODIGO", Variant("CAM01")));
  EXPECT_EQ(AlteracaoRecusada(f), "Status do Produto Bloqueado Para Alterações.");
  EXPECT_FALSE(EmEntrada(f));
}

// The observation picture: a double click enlarges its panel, another makes it small again, and a
// confirmation leaves it small. The product picture panel and the form's keys belong to the first tab.
TEST_P(ProdutoFbTest, ImagemDaObservacaoAmpliada) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->tbProduto->Locate("CODIGO", Variant("CAM01")));
  // Another tab hides the picture panel and turns the form's keys off; the first brings both back.
  auto* abas = Comp<TPageControl>(f, "PageControl2");
  abas->SelectTabByUser(Comp<TTabSheet>(f, "TabSheet2"));
  EXPECT_FALSE(f->KeyPreview());
  EXPECT_FALSE(Comp<TPanel>(f, "PainelImagem")->Visible());
  abas->SelectTabByUser(Comp<TTabSheet>(f, "TabSheet1"));
  EXPECT_TRUE(f->KeyPreview());
  EXPECT_TRUE(Comp<TPanel>(f, "PainelImagem")->Visible());
  auto* painel = Comp<TPanel>(f, "Panel2");
  auto* imagem = Comp<TControl>(f, "imgObs");
  // Browsing, the observation page is disabled: the picture takes no double click.
  abas->SelectTabByUser(Comp<TTabSheet>(f, "TabSheet2"));
  EXPECT_THROW(UserDblClick(imagem), EInvalidOperation);
  UserClick(Comp<TBitBtn>(f, "BtnAltera"));
  Texto(f, "DBEdtGrupo", "01");
  abas->SelectTabByUser(Comp<TTabSheet>(f, "TabSheet2"));
  UserDblClick(imagem);
  EXPECT_EQ(painel->Tag, 1);
  EXPECT_EQ(painel->Width(), 635);
  UserDblClick(imagem);
  EXPECT_EQ(painel->Tag, 0);
  EXPECT_EQ(painel->Width(), 211);
  UserDblClick(imagem);
  ASSERT_EQ(painel->Tag, 1);
  UserClick(Comp<TBitBtn>(f, "btconfirma"));  // refused further on: the picture is small again
  EXPECT_EQ(painel->Tag, 0);
  EXPECT_EQ(painel->Width(), 211);
  UserClick(Comp<TBitBtn>(f, "SbDesiste"));
}

// A prototype becomes a product: its code proposed from group and brand, its sheet rows copied (a
// table that already has rows of the new code is left alone), the prototype row updated.
TEST_P(ProdutoFbTest, GeraProdutoDoPrototipo) {
  for (const char* s : {"INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, PROTOTIPO, STATUS) VALUES ('', 'PROTO', '0007', 'Desenvolvimento')",
                        "INSERT INTO PCPFT2_001 (CODIGO, ID, INSUMO, CONSUMO) VALUES ('0007', 1, 'FIO01', 0.3)",
                        "INSERT INTO PCPFT3_001 (CODIGO, INSUMO, ID, COR) VALUES ('0007', 'FIO01', 1, 'AZ')",
                        "INSERT INTO PCPFT3_001 (CODIGO, INSUMO, ID, COR) VALUES ('01AB00000', 'TEC01', 9, 'PR')",
                        "INSERT INTO PRODUTO2_001 (CODIGO, ORDEM, INSTRUCAO) VALUES ('0007', 1, '001')"})
    Sql(s);
  Entra("MASTER");
  Tabela->AbreTabela("tbProduto");
  ASSERT_TRUE(Tabela->tbProduto->Locate("PROTOTIPO", Variant("0007")));
  TForm* f = AbreTela("modCatalog", "TfmGeraProduto");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Caption(), "Geração de Código p/ Produto");
  EXPECT_FALSE(Comp<TPanel>(f, "pnlColecao")->Visible());
  Texto(f, "EdtCodGrupo", "01");
  EXPECT_EQ(Comp<TEdit>(f, "EdtDesGrupo")->Text(), "CAMISETAS");
  Texto(f, "EdtCodMarca", "AB");
  Texto(f, "EdtNCM", "001");
  Texto(f, "EdtSPED", "04");
  UserClick(Comp<TBitBtn>(f, "BitBtn1"));
  EXPECT_EQ(driver->Last().Text, "Produto Gerado.");
  EXPECT_EQ(Linhas("SELECT CODIGO, MARCA, CODFIS, CODSPED, ORIGEM, ESTOQUE FROM PRODUTO_001 WHERE PROTOTIPO = '0007'"),
            "01AB00000|AB|001|04|0|S\n");
  EXPECT_EQ(Linhas("SELECT INSUMO, CONSUMO FROM PCPFT2_001 WHERE CODIGO = '01AB00000'"), "FIO01|0,3\n");
  EXPECT_EQ(Linhas("SELECT INSUMO, COR FROM PCPFT3_001 WHERE CODIGO = '01AB00000'"), "TEC01|PR\n");
  EXPECT_EQ(Linhas("SELECT INSTRUCAO FROM PRODUTO2_001 WHERE CODIGO = '01AB00000'"), "001\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PCPFT2_001 WHERE CODIGO = '0007'"), "1");  // the prototype keeps its own
  Tabela->FechaTabela("tbProduto");
}

// The generation checks a visible brand; a blank classification stops on No and is written empty on
// Yes; the prototype's own picture becomes the product's.
TEST_P(ProdutoFbTest, GeraProdutoComImagemEClassificacaoEmBranco) {
  UsaRelatorios();  // the installation folder of the pictures
  namespace fs = std::filesystem;
  fs::create_directories(pasta + "/arquivos/imagens/prototipo");
  vcl::WriteFileBytes(pasta + "/arquivos/imagens/prototipo/0009.jpg", "JPEG-0009", true);
  Sql("INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, PROTOTIPO, STATUS) VALUES ('', 'PROTO', '0009', 'Desenvolvimento')");
  Entra("MASTER");
  Tabela->AbreTabela("tbProduto");
  ASSERT_TRUE(Tabela->tbProduto->Locate("PROTOTIPO", Variant("0009")));
  TForm* f = AbreTela("modCatalog", "TfmGeraProduto");
  ASSERT_NE(f, nullptr);
  Texto(f, "EdtCodGrupo", "01");
  Texto(f, "EdtCodMarca", "ZZ");
  CancelaPesquisa();  // leaving the brand the register lacks
  Texto(f, "EdtSPED", "04");
  UserClick(Comp<TBitBtn>(f, "BitBtn1"));
  EXPECT_EQ(driver->Last().Text, "Marca Inválida, Impossível Continuar.");
  Texto(f, "EdtCodMarca", "AB");
  Foca(f, "EdtSPED");
  driver->Answer(mbNo);
  UserClick(Comp<TBitBtn>(f, "BitBtn1"));
  EXPECT_EQ(driver->Last().Text, "Classificação Fiscal(NCM) inválida, deseja continuar?");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PRODUTO_001 WHERE PROTOTIPO = '0009' AND CODIGO = ''"), "1");
  driver->Answer(mbYes);
  UserClick(Comp<TBitBtn>(f, "BitBtn1"));
  EXPECT_EQ(driver->Last().Text, "Produto Gerado.");
  EXPECT_EQ(Linhas("SELECT CODIGO, CODFIS, CODSPED FROM PRODUTO_001 WHERE PROTOTIPO = '0009'"), "01AB00000||04\n");
  EXPECT_EQ(vcl::ReadFileBytes(pasta + "/arquivos/imagens/produto/01AB00000.jpg"), "JPEG-0009");
  Tabela->FechaTabela("tbProduto");
}

// The refusals of the generation: no prototype, a code that exists, a group that does not.
TEST_P(ProdutoFbTest, GeraProdutoRecusado) {
  Entra("MASTER");
  Tabela->AbreTabela("tbProduto");
  ASSERT_TRUE(Tabela->tbProduto->Locate("CODIGO", Variant("CAM01")));
  TForm* f = AbreTela("modCatalog", "TfmGeraProduto");
  ASSERT_NE(f, nullptr);
  UserClick(Comp<TBitBtn>(f, "BitBtn1"));
  EXPECT_EQ(driver->Last().Text, "Protótipo Inválido, Impossível Continuar.");
  Sql("INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, PROTOTIPO) VALUES ('', 'PROTO', '0008')");
  Tabela->tbProduto->Refresh();
  ASSERT_TRUE(Tabela->tbProduto->Locate("PROTOTIPO", Variant("0008")));
  Texto(f, "EdtCodigo", "CAL01");
  UserClick(Comp<TBitBtn>(f, "BitBtn1"));
  EXPECT_EQ(driver->Last().Text, "Código de Produto já cadastrado. Impossível continuar.");
  Texto(f, "EdtCodigo", "");
  Texto(f, "EdtCodGrupo", "99");
  CancelaPesquisa();  // leaving the group the register lacks
  UserClick(Comp<TBitBtn>(f, "BitBtn1"));
  EXPECT_EQ(driver->Pending(), 0);
  EXPECT_EQ(driver->Last().Text, "Grupo Inválido, Impossível Continuar.");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PRODUTO_001 WHERE PROTOTIPO = '0008' AND CODIGO = ''"), "1");
  // The search the unknown group opens writes its pick; leaving for "&Cancelar" opens none.
  Texto(f, "EdtCodGrupo", "98");
  EscolheNaPesquisa("01");
  Foca(f, "EdtCodMarca");
  EXPECT_EQ(driver->Pending(), 0);
  EXPECT_EQ(Comp<TEdit>(f, "EdtCodGrupo")->Text(), "01");
  EXPECT_EQ(Comp<TEdit>(f, "EdtDesGrupo")->Text(), "CAMISETAS");
  Texto(f, "EdtCodGrupo", "97");
  UserClick(Comp<TBitBtn>(f, "BitBtn2"));
  Tabela->FechaTabela("tbProduto");
}

VX_DB_SERVERS(ProdutoTest);
INSTANTIATE_TEST_SUITE_P(Firebird, ProdutoFbTest, ::testing::Values(TServerKind::Firebird), vxtest::ServerName);

}  // namespace

namespace {

// The photo viewer: the product's picture and drawing on their tabs at their natural sizes, the window
// the screen's size less 100 and freed when closed; a product without pictures shows the common one on
// both; when nothing can be shown (no common picture, a file that is no picture) a message names the
// product and no window is left behind.
TEST_P(ProdutoFbTest, VisualizadorDeFotos) {
  namespace fs = std::filesystem;
  auto png = [](int w, int h) {
    std::string d = "\x89PNG\r\n\x1a\n";
    d += std::string("\0\0\0\x0dIHDR", 8);
    for (int v : {w, h})
      for (int s = 24; s >= 0; s -= 8) d += char((v >> s) & 0xFF);
    return d + std::string(20, '\0');
  };
  for (const char* tipo : {"produto", "desenho"}) fs::create_directories(pasta + "/arquivos/imagens/" + tipo);
  WriteFileBytes(pasta + "/arquivos/imagens/produto/CAM01.jpg", png(800, 600), true);
  WriteFileBytes(pasta + "/arquivos/imagens/desenho/CAM01.jpg", png(400, 300), true);
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  f->SetBounds(0, 0, 1000, 700);
  auto viewers = [] {
    int n = 0;
    for (int i = 0; i < Screen->FormCount(); ++i) n += dynamic_cast<TfmFotoProd*>(Screen->Forms(i)) != nullptr;
    return n;
  };
  struct Visto {
    int largura = 0, altura = 0, foto = 0, desenho = 0;
    bool abaDesenho = false;
  };
  auto abre = [&](const char* codigo) {
    EXPECT_TRUE(Tabela->tbProduto->Locate("CODIGO", Variant(String(codigo))));
    Visto v;
    driver->AnswerModal([&](TCustomForm& m) {
      auto& foto = dynamic_cast<TfmFotoProd&>(m);
      v = {foto.Width(), foto.Height(), foto.iWidth, foto.iWidthDesenho, foto.TabDesenho->TabVisible()};
      foto.PressKey(VK_ESCAPE);
    });
    UserDblClick(Comp<TControl>(f, "Image1"));
    ProcessMessages();
    EXPECT_EQ(viewers(), 0) << codigo;
    return v;
  };
  Visto v = abre("CAM01");
  EXPECT_EQ(driver->Last().FormClass, "TfmFotoProd");
  EXPECT_EQ(std::tie(v.largura, v.altura, v.foto, v.desenho, v.abaDesenho), std::make_tuple(900, 600, 800, 400, true));

  WriteFileBytes(pasta + "/imagem.jpg", png(320, 240), true);
  v = abre("CAL01");
  EXPECT_EQ(std::tie(v.foto, v.desenho, v.abaDesenho), std::make_tuple(320, 320, true));

  // Nothing to show: the scripted window stays unused, a message instead.
  fs::remove(pasta + "/imagem.jpg");
  WriteFileBytes(pasta + "/arquivos/imagens/produto/CAM01.jpg", "FOTO", true);
  for (auto [codigo, causa] : {std::pair{"CAL01", "Não foi possível abrir o arquivo " + pasta + "/imagem.jpg."},
                               std::pair{"CAM01", "Formato de imagem não suportado: " + pasta +
                                                      "/arquivos/imagens/produto/CAM01.jpg."}}) {
    ASSERT_TRUE(Tabela->tbProduto->Locate("CODIGO", Variant(String(codigo))));
    const size_t n = driver->Shown.size();
    UserDblClick(Comp<TControl>(f, "Image1"));
    ASSERT_EQ(driver->Shown.size(), n + 1);
    EXPECT_EQ(driver->Last().Text, "Não foi possível mostrar a imagem do produto " + String(codigo) + ".\n" + causa);
    EXPECT_EQ(driver->Last().Caption, f->Caption());
    EXPECT_EQ(viewers(), 0);
  }
}

// The technical sheet: the standard grade of sales folded into one row per colour (sizes and
// quantities in eight columns each, in the range's order), the stock items, and the template printed.
TEST_P(ProdutoFbTest, ImprimeFichaTecnica) {
  UsaRelatorios();
  Parametro("SIS", 20, "S");
  for (const char* s : {"UPDATE PRODUTO_001 SET FAIXA = '01', STATUS = 'Desenvolvimento' WHERE CODIGO = 'CAM01'",
                        "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, BARRA, ORDEM) "
                        "VALUES ('CAM01', 'AZ', 'P', '0001', '000000', '1', 0, '7891234500014', 1)",
                        "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, ORDEM) "
                        "VALUES ('CAM01', 'AZ', 'M', '0001', '000000', '1', 0, 1)",
                        "INSERT INTO PRODUTO_ORDEM_001 (CODIGO, TIPO, COR, TAM, ORDEM, PERCENTUAL) VALUES ('CAM01', 'V', 'AZ', 'M', 3, 3)",
                        "INSERT INTO PRODUTO_ORDEM_001 (CODIGO, TIPO, COR, TAM, ORDEM, PERCENTUAL) VALUES ('CAM01', 'V', 'AZ', 'P', 2, 2)",
                        "INSERT INTO PRODUTO_ORDEM_001 (CODIGO, TIPO, COR, TAM, ORDEM, PERCENTUAL) VALUES ('CAM01', 'P', 'AZ', 'P', 9, 9)",
                        "INSERT INTO INSTRUCAO_001 (CODIGO, DESCRICAO) VALUES ('00001', 'LAVAR A MAO')",
                        "INSERT INTO PRODUTO2_001 (CODIGO, ORDEM, INSTRUCAO, OBS1) VALUES ('CAM01', 1, '00001', 'PILOTO APROVADO')",
                        "INSERT INTO TIPO_APL_001 (CODIGO, DESCRICAO) VALUES ('01', 'FRENTE')",
                        "INSERT INTO PRO_FLUXO_001 (CODIGO, PARTE, FLUXO) VALUES ('CAM01', '01', 'R01')",
                        "INSERT INTO COMB_PARTE_001 (CODIGO, PARTE, COR, COR_PARTE, COMPOSICAO) VALUES ('CAM01', '01', 'AZ', 'PR', '100% ALGODAO')",
                        "INSERT INTO FAC_PROD_001 (PRODUTO, CODCLI, PARTE) VALUES ('CAM01', '00003', '01')"})
    Sql(s);
  std::filesystem::create_directories(pasta + "/arquivos/imagens/cores");
  vcl::WriteFileBytes(pasta + "/arquivos/imagens/cores/AZ.jpg", "JPEG-AZ", true);
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->tbProduto->Locate("CODIGO", Variant("CAM01")));
  EXPECT_TRUE(Comp<TClientDataSet>(f, "TbCor")->FieldByName("Imagem")->IsNull());  // browsing loads none
  const size_t n = driver->Shown.size();
  driver->AnswerModal([](TCustomForm& m) {
    dynamic_cast<TComboBox*>(m.FindComponent("cbTipo"))->SelectByUser(1);
    UserClick(dynamic_cast<TControl*>(m.FindComponent("btOk")));
  });
  UserClick(Comp<TBitBtn>(f, "BitBtn2"));
  ASSERT_EQ(driver->Shown.size(), n + 1) << driver->Last().Text;  // the print-mode box only
  EXPECT_NE(f->FindComponent("FmSReport"), nullptr);
  auto* grade = Comp<TClientDataSet>(f, "tbGrade");
  ASSERT_EQ(grade->RecordCount(), 1);
  grade->First();
  EXPECT_EQ(grade->FieldByName("CABECALHO")->AsString(), "       P       M");
  EXPECT_EQ(grade->FieldByName("QTDE")->AsString(), "       2       3");
  EXPECT_EQ(Comp<TDataSet>(f, "QryPaIten")->RecordCount(), 2);
  auto* cores = Comp<TClientDataSet>(f, "TbCor");
  ASSERT_TRUE(cores->Locate("Cor", Variant("AZ")));
  EXPECT_EQ(cores->FieldByName("Imagem")->AsString(), "JPEG-AZ");  // the colour's picture for the sheet
  // Every section with rows is printed, the empty ones leave no header.
  auto* rep = Comp<TprReport>(f, "prReport");
  std::string texto;
  for (int i = 0; i < rep->GetEndPagesCount(); ++i)
    for (auto& o : rep->GetEndPage(i).Objects) texto += o.GetText() + "\n";
  for (const char* esperado : {"CAM01", "Grade Padrão", "7891234500014", "Instruções", "LAVAR A MAO",
                               "Histórico", "PILOTO APROVADO", "Composição da Etiqueta", "100% ALGODAO", "Terceiros",
                               "FACCAO GAMA", "Emitido por MASTER"})
    EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
  for (const char* ausente : {"Consumos", "Estampas", "Medidas", "Combinações"})
    EXPECT_EQ(texto.find(ausente), std::string::npos) << ausente;

  // The text printer's sheet (the print-mode box's first choice).
  const TprReportServices servicos = ReportServices();
  int previas = 0;
  ReportServices().Preview = [&](TprCustomReport&, bool) { ++previas; };
  driver->AnswerModal([](TCustomForm& m) {
    dynamic_cast<TComboBox*>(m.FindComponent("cbTipo"))->SelectByUser(0);
    UserClick(dynamic_cast<TControl*>(m.FindComponent("btOk")));
  });
  UserClick(Comp<TBitBtn>(f, "BitBtn2"));
  ReportServices() = servicos;
  EXPECT_EQ(previas, 1) << driver->Last().Text;
  auto* tx = Comp<TprTxReport>(f, "prTxReport");
  std::string linhas;
  for (int i = 0; i < tx->GetEndPagesCount(); ++i)
    for (const String& l : tx->GetEndPage(i).Lines) linhas += l + "\n";
  for (const char* esperado : {"Pag. 001", "CAM01", "LAVAR A MAO", "100% ALGODAO", "FACCAO GAMA", "7891234500014"})
    EXPECT_NE(linhas.find(esperado), std::string::npos) << esperado << "\n" << linhas;
}

// A reference another product has asks before it is kept: No goes back to it, Yes goes on; the
// product's own reference asks nothing.
TEST_P(ProdutoFbTest, ReferenciaDeOutroProduto) {
  Sql("UPDATE PRODUTO_001 SET GRUPO = '01', MARCA = 'AB'");
  Sql("UPDATE PRODUTO_001 SET CODIGO2 = 'REF1' WHERE CODIGO = 'CAL01'");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->tbProduto->Locate("CODIGO", Variant("CAM01")));
  UserClick(Comp<TBitBtn>(f, "BtnAltera"));
  ASSERT_TRUE(EmEntrada(f));
  Texto(f, "DBCodigo2", "REF1");
  driver->Answer(mbNo);
  Foca(f, "DBEdtDescricao");
  EXPECT_EQ(driver->Last().Text, "Referência já vinculada em outro produto. Deseja continuar?");
  EXPECT_EQ(f->ActiveControl(), Comp<TWinControl>(f, "DBCodigo2"));
  driver->Answer(mbYes);
  Foca(f, "DBEdtDescricao");
  EXPECT_EQ(f->ActiveControl(), Comp<TWinControl>(f, "DBEdtDescricao"));
  UserClick(Comp<TBitBtn>(f, "SbDesiste"));
  ASSERT_TRUE(Tabela->tbProduto->Locate("CODIGO", Variant("CAL01")));
  UserClick(Comp<TBitBtn>(f, "BtnAltera"));
  const size_t n = driver->Shown.size();
  Foca(f, "DBCodigo2");
  Foca(f, "DBEdtDescricao");
  EXPECT_EQ(driver->Shown.size(), n);
  UserClick(Comp<TBitBtn>(f, "SbDesiste"));
}

// "  &Grade" and "&Barras" ask the right to change on their screens first: refused, nothing opens;
// allowed, the grade is loaded for the product and the barcodes are shown modally.
TEST_P(ProdutoFbTest, TelasLigadasPedemODireito) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->tbProduto->Locate("CODIGO", Variant("CAM01")));
  Direito("JOAO", "2107", "Sim", "Não", "Não");
  Entra("JOAO");
  UserClick(Comp<TBitBtn>(f, "BitBtn7"));
  EXPECT_NE(Application->FindComponent("fmNegado"), nullptr);
  EXPECT_EQ(Application->FindComponent("fmProdOrdem"), nullptr);
  Entra("MASTER");
  UserClick(Comp<TBitBtn>(f, "BitBtn7"));
  auto* grade = dynamic_cast<TForm*>(Application->FindComponent("fmProdOrdem"));
  ASSERT_NE(grade, nullptr);
  EXPECT_EQ(Comp<TCustomEdit>(grade, "edtProd")->Text(), "CAM01");
  String barras;
  driver->AnswerModal([&](TCustomForm& m) {
    barras = m.Name();
    m.SetModalResult(mrCancel);
  });
  UserClick(Comp<TBitBtn>(f, "BitBtn1"));
  EXPECT_EQ(barras, "FmBarra");
}

// The linked screens of the second button row open by name with the product: the consumption sheet
// with its code typed and loaded, the combinations hidden first, given the code, then shown modally.
TEST_P(ProdutoFbTest, TelasLigadasRecebemOProduto) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  std::map<int, std::string> linha;  // the second row, left to right, none over another
  auto* painel = Comp<TWinControl>(f, "PainelBotoes2");
  for (int i = 0; i < painel->ControlCount(); ++i) {
    auto* b = dynamic_cast<TBitBtn*>(painel->Controls(i));
    ASSERT_NE(b, nullptr);
    for (auto& [esquerda, texto] : linha) EXPECT_TRUE(b->Left() >= esquerda + 90 || b->Left() + b->Width() <= esquerda) << texto;
    linha[b->Left()] = std::string(b->Caption()) + ":" + std::to_string(b->Tag);
  }
  std::string ordem;
  for (auto& [esquerda, texto] : linha) ordem += texto + "|";
  // (the screen loader gives the accelerators by role: none for these roles but printing)
  EXPECT_EQ(ordem, "Barras:22|Consumos:25|Fluxo:29|Processos:32|  Grade:30|Medidas:35|Combinações:24|Estampas:27|"
                   "Partes:31|Rateio:16|Im&primir FT:6|");
  ASSERT_TRUE(Tabela->tbProduto->Locate("CODIGO", Variant("CAM01")));
  UserClick(Comp<TBitBtn>(f, "BitBtn4"));
  auto* consumo = dynamic_cast<TForm*>(Application->FindComponent("FmCadConsumo"));
  ASSERT_NE(consumo, nullptr);
  EXPECT_EQ(Comp<TCustomEdit>(consumo, "EdtCodPro")->Text(), "CAM01");
  String combinacao;
  driver->AnswerModal([&](TCustomForm& m) {
    combinacao = m.Name() + ":" + dynamic_cast<TCustomEdit*>(m.FindComponent("EdtCodigo"))->Text();
    m.SetModalResult(mrCancel);
  });
  UserClick(Comp<TBitBtn>(f, "BitBtn8"));
  EXPECT_EQ(combinacao, "FmCadCombina:CAM01");
  UserClick(Comp<TBitBtn>(f, "BitBtn12"));  // the code typed, not loaded yet
  auto* partes = dynamic_cast<TForm*>(Application->FindComponent("fmCadCorParte"));
  ASSERT_NE(partes, nullptr);
  EXPECT_EQ(Comp<TCustomEdit>(partes, "EdtCodPro")->Text(), "CAM01");
  EXPECT_TRUE(Comp<TCustomEdit>(partes, "EdtCodPro")->Enabled());
}

// The observation editors: bars usable only in an entry, each acting on its own page's editor; the
// marker colours the selection (a cancelled dialog changes nothing); the texts are stored as RTF with
// the product, an emptied main observation as no value.
TEST_P(ProdutoFbTest, ObservacoesFormatadas) {
  Sql("UPDATE PRODUTO_001 SET OBS = 'antiga', OBS1 = 'um', GRUPO = '01', MARCA = 'AB', UNIDADE = 'UN', UNI_VOZUV = "
      "'UN', PESO = 0, PESO_TALHADO = 0.25, PRECO = 39.9, CODSPED = '04', STATUS = 'Desenvolvimento', FAIXA = '01', "
      "CODFIS = '001', CODTRIB = '000', ORIGEM = '0' WHERE CODIGO = 'CAM01'");
  Sql("INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, ORDEM, ATIVO) VALUES ('CAM01', "
      "'AZ', 'P', '0001', '000000', '1', 0, 1, 'S')");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->tbProduto->Locate("CODIGO", Variant("CAM01")));
  auto* obs1 = Comp<TDBRichEdit>(f, "DBMemo1");
  EXPECT_EQ(obs1->Text(), "um");  // plain text stored earlier reads as a document
  for (const char* barra : {"StandardToolBar", "ToolBar1", "ToolBar2", "ToolBar3"})
    EXPECT_FALSE(Comp<TControl>(f, barra)->Enabled()) << barra;
  EXPECT_TRUE(Comp<TControl>(f, "ToolBar4")->Enabled());
  EXPECT_FALSE(Comp<TControl>(f, "MarkTextButton4")->Enabled());
  EXPECT_TRUE(obs1->ReadOnly());
  UserClick(Comp<TBitBtn>(f, "BtnAltera"));
  EXPECT_TRUE(Comp<TControl>(f, "ToolBar1")->Enabled());
  EXPECT_FALSE(obs1->ReadOnly());
  auto* paginas = Comp<TPageControl>(f, "PageControl1");
  Foca(f, "DBMemo1");
  ASSERT_EQ(paginas->ActivePageIndex(), 1);
  EXPECT_FALSE(f->KeyPreview());  // typing in an observation keeps the screen's keys out
  obs1->SetText("linha um");
  obs1->Select(0, 5);
  UserClick(Comp<TControl>(f, "BoldButton1"));
  EXPECT_TRUE(obs1->SelAttributes().Style.Contains(fsBold));
  EXPECT_FALSE(Comp<TDBRichEdit>(f, "MemoObs")->SelAttributes().Style.Contains(fsBold));
  driver->AnswerInput("clYellow");
  UserClick(Comp<TControl>(f, "MarkTextButton1"));
  EXPECT_EQ(obs1->Document().Format(0).BackColor, clYellow);
  driver->CancelInput();
  obs1->Select(6, 2);
  UserClick(Comp<TControl>(f, "MarkTextButton1"));
  EXPECT_EQ(obs1->Document().Format(6).BackColor, clNone);
  Comp<TSpinEdit>(f, "FontSize1")->SetText("12");
  // The bar follows the selection without changing the text.
  obs1->Select(1, 2);
  EXPECT_TRUE(Comp<TSpeedButton>(f, "BoldButton1")->Down());
  EXPECT_EQ(Comp<TSpinEdit>(f, "FontSize1")->Text(), "8");
  obs1->Select(6, 2);
  EXPECT_FALSE(Comp<TSpeedButton>(f, "BoldButton1")->Down());
  EXPECT_EQ(Comp<TSpinEdit>(f, "FontSize1")->Text(), "12");

  Foca(f, "MMObs");
  Comp<TDBRichEdit>(f, "MMObs")->SetText("");
  Foca(f, "FontName");
  EXPECT_TRUE(Tabela->tbProduto->FieldByName("OBS")->IsNull());
  UserClick(Comp<TBitBtn>(f, "btconfirma"));
  ASSERT_FALSE(EmEntrada(f)) << (driver->Shown.empty() ? "" : driver->Last().Text);
  EXPECT_TRUE(f->KeyPreview());
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PRODUTO_001 WHERE CODIGO = 'CAM01' AND OBS IS NULL"), "1");
  const TRichText gravado = TRichText::FromRtf(Valor("SELECT OBS1 FROM PRODUTO_001 WHERE CODIGO = 'CAM01'"));
  EXPECT_EQ(gravado.Text(), "linha um");
  EXPECT_TRUE(gravado.Format(4).Style.Contains(fsBold));
  EXPECT_FALSE(gravado.Format(5).Style.Contains(fsBold));
  EXPECT_EQ(gravado.Format(0).BackColor, clYellow);
  EXPECT_EQ(gravado.Format(7).Size, 12);
  EXPECT_FALSE(Comp<TControl>(f, "ToolBar1")->Enabled());
  EXPECT_TRUE(obs1->ReadOnly());
}

// Pictures chosen for the product and its drawing go under its code and show; documents attached
// in one operation get accumulating suffixes; deleting asks first; the technical sheet gets one
// picture row per print (or one for the product) and one measure row per point.
TEST_P(ProdutoFbTest, ImagensDocumentosEMedidas) {
  namespace fs = std::filesystem;
  UsaRelatorios();
  Parametro("SIS", 20, "S");
  const fs::path origem = fs::path(pasta) / "origem";
  fs::create_directories(origem);
  WriteFileBytes((origem / "foto.jpg").string(), "FOTO", true);
  WriteFileBytes((origem / "tabela.xlsx").string(), "XLS", true);
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->tbProduto->Locate("CODIGO", Variant("CAM01")));
  driver->AnswerInput((origem / "foto.jpg").string());
  UserClick(Comp<TControl>(f, "SpeedButton1"));  // any time, without an entry
  EXPECT_EQ(ReadFileBytes(pasta + "/arquivos/imagens/produto/CAM01.jpg"), "FOTO");
  EXPECT_EQ(Comp<TImage>(f, "Image1")->Picture().Data, "FOTO");
  driver->CancelInput();
  UserClick(Comp<TControl>(f, "SpeedButton2"));
  EXPECT_FALSE(fs::exists(pasta + "/arquivos/imagens/desenho/CAM01.jpg"));
  driver->AnswerInput((origem / "foto.jpg").string());
  UserClick(Comp<TControl>(f, "SpeedButton2"));
  EXPECT_EQ(Comp<TImage>(f, "Image2")->Picture().Data, "FOTO");

  UserClick(Comp<TBitBtn>(f, "BtnAltera"));
  Comp<TPageControl>(f, "PageControl2")->SelectTabByUser(Comp<TTabSheet>(f, "tabDocumentos"));
  EXPECT_FALSE(Comp<TControl>(f, "PainelImagem")->Visible());
  auto* lista = Comp<TClientDataSet>(f, "tbArquivos");
  for (int i = 0; i < 3; ++i) {
    driver->AnswerInput((origem / "tabela.xlsx").string());
    driver->AnswerInput("tabela");
    UserClick(Comp<TControl>(f, "spbIncluirArquivo"));
  }
  const fs::path docs = fs::path(pasta) / "arquivos/documentos/produto/CAM01";
  for (const char* nome : {"tabela.xlsx", "tabela(1).xlsx", "tabela(1)(2).xlsx"})
    EXPECT_TRUE(fs::exists(docs / nome)) << nome;
  EXPECT_EQ(lista->RecordCount(), 3);
  driver->Answer(mbNo);
  UserClick(Comp<TControl>(f, "spbExcluirArquivo"));
  EXPECT_EQ(driver->Last().Text, "Deseja realmente excluir este arquivo?");
  EXPECT_EQ(lista->RecordCount(), 3);
  driver->Answer(mbYes);
  UserClick(Comp<TControl>(f, "spbExcluirArquivo"));
  EXPECT_EQ(lista->RecordCount(), 2);
  // Several files in one pick, each under its own name.
  driver->AnswerFiles({(origem / "tabela.xlsx").string(), (origem / "tabela.xlsx").string()});
  driver->AnswerInput("lista").AnswerInput("lista");
  UserClick(Comp<TControl>(f, "spbIncluirArquivo"));
  for (const char* nome : {"lista.xlsx", "lista(1).xlsx"}) EXPECT_TRUE(fs::exists(docs / nome)) << nome;
  EXPECT_EQ(lista->RecordCount(), 4);
  UserClick(Comp<TBitBtn>(f, "SbDesiste"));

  // Technical-sheet pictures and measures.
  for (const char* s :
       {"INSERT INTO ESTAMPA_001 (CODIGO, DESCRICAO) VALUES ('E1', 'FLORAL')",
        "INSERT INTO ESTAMPA_001 (CODIGO, DESCRICAO) VALUES ('E2', 'LISTRAS')",
        "INSERT INTO EST_PROD_001 (PRODUTO, ESTAMPA) VALUES ('CAM01', 'E1')",
        "INSERT INTO EST_PROD_001 (PRODUTO, ESTAMPA) VALUES ('CAM01', 'E2')",
        "INSERT INTO EST_QUADRO_001 (PRODUTO, ESTAMPA, QUADRO, ORDEM) VALUES ('CAM01', 'E1', '1', 1)",
        "INSERT INTO EST_QUADRO_001 (PRODUTO, ESTAMPA, QUADRO, ORDEM) VALUES ('CAM01', 'E1', '2', 2)",
        "INSERT INTO EST_QUADRO_001 (PRODUTO, ESTAMPA, QUADRO, ORDEM) VALUES ('CAM01', 'E2', '1', 1)",
        "UPDATE PRODUTO_001 SET FAIXA = '01' WHERE CODIGO = 'CAM01'",
        "INSERT INTO PCP_MEDIDAS_001 (CODIGO, TAM, MEDIDA, ORDEM, DESCRICAO, ABREV) VALUES ('CAM01', 'G', 54, 1, 'TORAX', 'T')",
        "INSERT INTO PCP_MEDIDAS_001 (CODIGO, TAM, MEDIDA, ORDEM, DESCRICAO, ABREV) VALUES ('CAM01', 'P', 50, 1, 'TORAX', 'T')",
        "INSERT INTO PCP_MEDIDAS_001 (CODIGO, TAM, MEDIDA, ORDEM, DESCRICAO, ABREV) VALUES ('CAM01', 'P', 70, 2, 'ALTURA', 'A')"})
    Sql(s);
  auto imprime = [&] {
    driver->AnswerModal([](TCustomForm& m) {
      dynamic_cast<TComboBox*>(m.FindComponent("cbTipo"))->SelectByUser(1);
      UserClick(dynamic_cast<TControl*>(m.FindComponent("btOk")));
    });
    UserClick(Comp<TBitBtn>(f, "BitBtn2"));
  };
  imprime();
  auto* imagens = Comp<TClientDataSet>(f, "TbImagens");
  ASSERT_EQ(imagens->RecordCount(), 2);
  imagens->First();
  EXPECT_EQ(imagens->FieldByName("Codigo")->AsString(), "E1");
  EXPECT_EQ(imagens->FieldByName("Imagem")->AsString(), "FOTO");
  auto* medidas = Comp<TClientDataSet>(f, "TbMedidas");
  ASSERT_EQ(medidas->RecordCount(), 2);
  medidas->First();
  EXPECT_EQ(std::string(medidas->FieldByName("Tam1")->AsString()) + medidas->FieldByName("Med1")->AsString() + "/" +
                medidas->FieldByName("Tam2")->AsString(),
            "P50/G");
  Sql("DELETE FROM EST_QUADRO_001");
  imprime();
  ASSERT_EQ(imagens->RecordCount(), 1);
  EXPECT_EQ(imagens->FieldByName("Codigo")->AsString(), "CAM01");
}

}  // namespace

// The classifying codes of "Dados Gerais": each description follows the code shown, browsing and
// typing (a family with its parent); a search writes its pick only while the product is edited; a code
// the register lacks, typed and left, is refused and its search opens.
TEST_P(ProdutoFbTest, CodigosComPesquisaEDescricao) {
  for (const char* s :
       {"INSERT INTO GRUPO_PA_001 (CODIGO, DESCRICAO) VALUES ('02', 'BERMUDAS')",
        "INSERT INTO TABLIN_001 (CODIGO, DESCRICAO) VALUES ('L1', 'VERAO')",
        "INSERT INTO COLECAO_001 (CODIGO, DESCRICAO) VALUES ('C1', 'PRIMAVERA')",
        "INSERT INTO FAMILIA_001 (CODIGO, DESCRICAO) VALUES ('F0', 'MALHA')",
        "INSERT INTO FAMILIA_001 (CODIGO, DESCRICAO, GRUPO) VALUES ('F1', 'GOLA', 'F0')",
        "INSERT INTO ETQ_PROD_001 (CODIGO, DESCRICAO) VALUES ('E1', 'PADRAO')",
        "INSERT INTO ENTIDADE_001 (CODCLI, NOME) VALUES ('C0091', 'LOJAS ALFA')",
        "INSERT INTO ENTIDADE_001 (CODCLI, NOME) VALUES ('C0092', 'FIACAO BETA')",
        "INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, GRUPO, MARCA, LINHA, COLECAO, FAMILIA, ETIQUETA, CODCLI, "
        "FORNECEDOR) VALUES ('PX1', 'CAMISA', '01', 'AB', 'L1', 'C1', 'F1', 'E1', 'C0091', 'C0092')",
        "INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, GRUPO, FAMILIA) VALUES ('PX2', 'BERMUDA', '02', 'F0')",
        "INSERT INTO PESQUISA (PESQ_CODI, PESQ_DESC, PESQ_TAB, PESQ_SQL, PESQ_CAPT, PESQ_RETORNO, PESQ_CHAVE) VALUES "
        "(9001, 'Marcas', 'MARCA', 'SELECT CODIGO FROM {MARCA}', 'Código', 'CODIGO', 'CODIGO')"})
    Sql(s);
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  auto descricoes = [&] {
    std::string r;
    for (const char* e : {"DbDescGrupo", "DbDescMArca", "DBDescLinha", "DBDescColecao", "dbDescFamilia",
                          "DBDescEtiqueta", "EdtNomeCliente", "EdtNomeFor"})
      r += std::string(Comp<TEdit>(f, e)->Text()) + "|";
    return r;
  };
  ASSERT_TRUE(Tabela->tbProduto->Locate("CODIGO", Variant("PX1")));
  EXPECT_EQ(descricoes(), "CAMISETAS|ALFA BETA|VERAO|PRIMAVERA|GOLA - MALHA|PADRAO|LOJAS ALFA|FIACAO BETA|");
  ASSERT_TRUE(Tabela->tbProduto->Locate("CODIGO", Variant("PX2")));
  EXPECT_EQ(descricoes(), "BERMUDAS||||MALHA||||");

  // A pick of the group search: ignored while browsing, written while editing.
  auto* grupo = Comp<TPesquisa>(f, "PqGrupo");
  EscolheNaPesquisa("01");
  grupo->AbrePesquisa();
  EXPECT_EQ(driver->Pending(), 0);
  EXPECT_EQ(Tabela->tbProduto->FieldByName("GRUPO")->AsString(), "02");
  EXPECT_EQ(Valor("SELECT GRUPO FROM PRODUTO_001 WHERE CODIGO = 'PX2'"), "02");
  UserClick(Comp<TBitBtn>(f, "BtnAltera"));
  ASSERT_TRUE(EmEntrada(f));
  EscolheNaPesquisa("01");
  UserClick(grupo);
  EXPECT_EQ(Tabela->tbProduto->FieldByName("GRUPO")->AsString(), "01");
  EXPECT_EQ(Comp<TEdit>(f, "DbDescGrupo")->Text(), "CAMISETAS");
  Texto(f, "DBEdtGrupo", "0");
  EXPECT_EQ(Comp<TEdit>(f, "DbDescGrupo")->Text(), "");
  Texto(f, "DBEdtGrupo", "02");
  EXPECT_EQ(Comp<TEdit>(f, "DbDescGrupo")->Text(), "BERMUDAS");

  // A brand the register lacks: its message, then its search, whose pick is written.
  Texto(f, "DBEdtMarca", "ZZ");
  driver->Clear();
  EscolheNaPesquisa("AB");
  Foca(f, "DBEdtDescricao");
  EXPECT_EQ(driver->Pending(), 0);
  ASSERT_EQ(driver->Shown.size(), 2u);
  EXPECT_EQ(driver->Shown[0].Text, "Marca Inválida.");
  EXPECT_EQ(driver->Shown[1].FormClass, "TfrmCpoBusca");
  EXPECT_EQ(Tabela->tbProduto->FieldByName("MARCA")->AsString(), "AB");
  EXPECT_EQ(Comp<TEdit>(f, "DbDescMArca")->Text(), "ALFA BETA");
  EXPECT_EQ(f->ActiveControl(), Comp<TWinControl>(f, "DBEdtMarca"));
  // Leaving for "C&ancelar" opens nothing.
  Texto(f, "DBEdtGrupo", "");
  driver->Clear();
  UserClick(Comp<TBitBtn>(f, "SbDesiste"));
  EXPECT_FALSE(EmEntrada(f));
  EXPECT_TRUE(driver->Shown.empty());
  EXPECT_EQ(Valor("SELECT GRUPO || COALESCE(MARCA, '-') FROM PRODUTO_001 WHERE CODIGO = 'PX2'"), "02-");
  EXPECT_EQ(Comp<TEdit>(f, "DbDescMArca")->Text(), "");
}

// The range search offers the ranges that hold every size the product uses: open order lines,
// production-order lines with a quantity and measures count; other order kinds do not.
TEST_P(ProdutoFbTest, PesquisaDeFaixaSegueOsTamanhosUsados) {
  Sql("INSERT INTO FAIXA_001 (CODIGO, DESCRICAO) VALUES ('05', 'GG XG')");
  Sql("INSERT INTO FAIXA_001 (CODIGO, DESCRICAO) VALUES ('06', 'P M G GG')");
  int pos = 0;
  for (const char* t : {"GG", "XG"})
    Sql(std::string("INSERT INTO FAIXA_ITEN_001 (FAIXA, TAMANHO, POSICAO) VALUES ('05', '") + t + "', " +
        std::to_string(++pos) + ")");
  for (const char* t : {"P", "M", "G", "GG"})
    Sql(std::string("INSERT INTO FAIXA_ITEN_001 (FAIXA, TAMANHO, POSICAO) VALUES ('06', '") + t + "', " +
        std::to_string(++pos) + ")");
  Sql("INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, FAIXA) VALUES ('01AB00009', 'CAMISA', '01')");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  auto* pq = Comp<TPesquisa>(f, "PqFaixa");
  auto oferecidas = [&] {
    UserClick(Comp<TBitBtn>(f, "BtnAltera"));
    std::string r;
    for (char ch : Linhas(pq->BuscaSQL().Text() + " ORDER BY 1")) r += ch == '\n' ? ' ' : ch;
    UserClick(Comp<TBitBtn>(f, "SbDesiste"));
    return r;
  };
  ASSERT_TRUE(Tabela->tbProduto->Locate("CODIGO", Variant("01AB00009")));
  struct Caso {
    const char *sql, *esperado;
  };
  for (const Caso& c :
       {Caso{"UPDATE PRODUTO_001 SET DESCRICAO = 'CAMISA' WHERE CODIGO = '01AB00009'", "01|P M G 05|GG XG 06|P M G GG "},
        {"INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, QTDE, QTDE_F, TIPO) "
         "VALUES ('000001', 1, '01AB00009', 'AZ', 'GG', 1, 0, 'P')",
         "05|GG XG 06|P M G GG "},
        {"INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, QTDE, QTDE_F, TIPO) "
         "VALUES ('000001', 2, '01AB00009', 'AZ', 'XG', 1, 0, 'C')",
         "05|GG XG 06|P M G GG "},
        {"INSERT INTO OF_ITEN_001 (NUMERO, CODIGO, COR, TAM, QTDE) VALUES ('000010', '01AB00009', 'AZ', 'P', 2)",
         "06|P M G GG "},
        {"INSERT INTO PCP_MEDIDAS_001 (CODIGO, TAM, MEDIDA) VALUES ('01AB00009', 'XG', 70)", ""}}) {
    SCOPED_TRACE(c.sql);
    Sql(c.sql);
    EXPECT_EQ(oferecidas(), c.esperado);
  }
}
