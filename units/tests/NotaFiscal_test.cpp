// The invoice print dataset, its report variables and the invoice form templates.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "FuncaoFat/Empenho.h"
#include "FuncaoFat/NotaFiscal.h"
#include "Funcoes/RelFuncoes.h"
#include "VXQuery.h"
#include "support/fatura_base.h"
#include "support/pdftexto.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/report.h"

using namespace FuncaoFat;
using vcl::String;
using vxtest::HavePdfToText;
using vxtest::PdfText;

namespace {

// A line of NOTAITEN: the columns most tests set, then any others as "COLUNA=valor" SQL pairs.
struct Item {
  std::string fatura;
  int ordem;
  std::string codigo, descricao, cor, tamanho;
  double qtde, preco;
  std::string mais;  // ", COL1, COL2" / ", v1, v2"
  std::string valores;
};

std::string Insere(const Item& i) {
  return "INSERT INTO NOTAITEN_001 (FATURA, ORDEM, CODIGO, DESCRICAO, COR, TAMANHO, QTDE, PRECO, VALOR, EMPENHO, "
         "TIPO_IT" + i.mais + ") VALUES ('" + i.fatura + "', " + std::to_string(i.ordem) + ", '" + i.codigo + "', '" +
         i.descricao + "', '" + i.cor + "', '" + i.tamanho + "', " + std::to_string(i.qtde) + ", " +
         std::to_string(i.preco) + ", " + std::to_string(i.qtde * i.preco) + ", 'N', 'P'" + i.valores + ")";
}

}  // namespace

// Invoice 000123 to customer 00002 (Curitiba, PR): a T-shirt in two colours (one order line each,
// ICMS-ST), a pair of jeans from a second order, a 5 % discount closing a subtotal, a message line,
// two open instalments and a settled one.
class NotaFiscalDbTest : public FaturaDbTest {
protected:
  void SetUp() override {
    FaturaDbTest::SetUp();
    if (IsSkipped()) return;
    IDescAddNFE = IBarraCli = 0;
    for (const char* s : {
             "UPDATE CIDADE_001 SET NOME_CID = 'CURITIBA' WHERE COD_CID = '4106902'",
             "UPDATE TABUF_001 SET CODIGO = '41', ALIQ_INT = 18, PERC_FCP = 2, INSCRICAO = '' WHERE SIGLA_EST = 'PR'",
             "UPDATE TABUF_001 SET PERC_FCP = 0 WHERE SIGLA_EST = 'SP'",
             "UPDATE ENTIDADE_001 SET NOME = 'CONFECÇÕES PARANÁ LTDA', CNPJ = '12.345.678/0001-95', "
             "ENDERECO = 'RUA XV DE NOVEMBRO', NUM_END = '100', BAIRRO = 'CENTRO', INSC_EST = '9012345678', "
             "COD_PAIS = '1058', EMAIL = 'compras@parana.com.br' WHERE CODCLI = '00002'",
             "INSERT INTO PAIS_001 (COD_PAIS, NOME_PAIS) VALUES ('1058', 'BRASIL')",
             "UPDATE NATUREZA_001 SET DESCRICAO = 'VENDA DE PRODUCAO DO ESTABELECIMENTO' WHERE NATUREZA = '6101'",
             "UPDATE TABTRAN_001 SET NOME = 'TRANSPORTES RAPIDO SUL', CGC = '98.765.432/0001-10' WHERE CODIGO = '0001'",
             "UPDATE PRODUTO_001 SET DESCRICAO = 'CAMISETA MALHA PENTEADA', DESCRICAO2 = 'T-SHIRT', CODIGO2 = 'CLI-CAM' "
             "WHERE CODIGO = 'CAM01'",
             "INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, CODIGO2) VALUES ('CAL01', 'CALCA JEANS', 'CLI-CAL')",
             "INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('AZ', 'AZUL')",
             "INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('VD', 'VERDE')",
             "INSERT INTO UNIDADE_001 (UNIDADE, ABREVIACAO, UNI_TRIB, QTDE) VALUES ('PC', 'PC', 'UN', 1)",
             "INSERT INTO TABFIS_001 (CODIGO, DESCRICAO, TIPO, OBSERVACAO, CEST) "
             "VALUES ('001', '61091000', 'CAMISETAS', 'Produto sujeito a ST conforme protocolo', '2806300')",
             "INSERT INTO TABFIS_001 (CODIGO, DESCRICAO, TIPO, OBSERVACAO, IND_ESCALA) "
             "VALUES ('002', '62034200', 'CALCAS', 'Produto sujeito a ST conforme protocolo', 'S')",
             "INSERT INTO TABTRI_001 (CODIGO, TIPO, DESCRICAO) VALUES ('10', 'IC', 'TRIBUTADA E COM COBRANCA DO ICMS POR ST')",
             "INSERT INTO TABTRI_001 (CODIGO, TIPO, DESCRICAO) VALUES ('00', 'IC', 'TRIBUTADA INTEGRALMENTE')",
             "INSERT INTO PEDIDO_001 (NUMERO, PED_CLI, ART_CLI, RIS, PGTO) VALUES ('000777', 'PC-55', 'ART 9', 'R1', '30/60')",
             "INSERT INTO PEDIDO_001 (NUMERO, PED_CLI, ART_CLI, RIS, PGTO) VALUES ('000778', 'PC-56', 'ART 8', 'R2', '30/60')",
             "INSERT INTO CAIXA_001 (CODIGO, DESCRICAO, PESO) VALUES ('CX12', 'CAIXA 12', 4)",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, OBSERVACAO, EMBALAGEM, DESC_PACK, QTDE_ORIG, "
             "NR_ITEM) VALUES ('000777', 1, 'CAM01', 'AZ', 'P', 'GOLA V', 'CX12', 'PACK A', 6, 10)",
             "UPDATE PA_ITEN_001 SET BARRA = '7891234567895', BARRACLI = 'B-CAM-AZ-P' WHERE CODIGO = 'CAM01' AND "
             "COR = 'AZ' AND TAM = 'P'",
             "INSERT INTO NOTA_001 (FATURA, SERIE, DT_EMISSAO, NATUREZA, CODCLI, TRANSPORT, CIF, TIPFAT, VALOR, "
             "VAL_PRODUTOS, DESCONTO, BASE_CALC, VAL_ICMS, BASE_SUBST, VAL_SUBST, VOLUMES, ESPECIE, PESOB, PESOL, "
             "MENSAGEM, CHAVE_NFE, RECIBO_NFE, PROTOCOLO_NFE, CODREP) VALUES ('000123', '1', '2024-03-15', '6101', "
             "'00002', '0001', 'C', 'N', 612.12, 609.60, 30.48, 609.60, 73.15, 350, 33, 2, 'CAIXA', 12.5, 11.8, "
             "'  PEDIDO DO CLIENTE PC-55. MERCADORIA SUJEITA A ST.  ', "
             "'41240312345678000195550010000001231000001236', '  412400000123456789  ', '141240000012345', '')",
         })
      Sql(s);
    const std::string st = ", UNIDADE, CLA_FIS, CLA_TRIB, PERC_ICMS, BASE_ICMS, PERC_IPI, PEDIDO, ORD_PED, NATUREZA, "
                           "BASE_ST, VALOR_ST, VALOR_ST_FCP";
    Sql(Insere({"000123", 1, "CAM01", "CAMISETA MALHA PENTEADA", "AZ", "P", 6, 25, st,
                ", 'PC', '001', '10', 12, 150, 0, '000777', 1, '6101', 210, 19.80, 4.20"}));
    Sql(Insere({"000123", 2, "CAM01", "CAMISETA MALHA PENTEADA", "VD", "P", 4, 25, st,
                ", 'PC', '001', '10', 12, 100, 0, '000777', 2, '6101', 140, 13.20, 2.80"}));
    Sql(Insere({"000123", 3, "CAL01", "CALCA JEANS", "AZ", "42", 4, 89.90, st,
                ", 'PC', '002', '00', 12, 359.60, 0, '000778', 1, '6101', 0, 0, 0"}));
    // The screen's extra lines, written as on confirmation.
    auto linhas = std::make_unique<vcl::TClientDataSet>();
    for (auto [n, t, s] : {std::tuple{"Ordem", vcl::ftInteger, 0}, {"Codigo", vcl::ftString, 7},
                           {"Descricao", vcl::ftString, 200}, {"TipoVal", vcl::ftString, 1},
                           {"SubTotal", vcl::ftString, 1}, {"Valor", vcl::ftFloat, 0}, {"Preco", vcl::ftFloat, 0},
                           {"Tipo", vcl::ftString, 1}})
      linhas->FieldDefs().Add(n, t, s);
    linhas->CreateDataSet();
    linhas->AppendRecordValues({40, "9999900", "MERCADORIA ACONDICIONADA EM CAIXAS", "O", "N", 0.0, 0.0, "O"});
    linhas->AppendRecordValues({50, "9999900", "DESCONTO COMERCIAL 5%", "P", "S", 0.0, 5.0, "D"});
    GravaEmpenhoNota(*linhas, 609.60, "000123", "", nullptr);
    db->CommitRetaining();
    for (const char* s : {
             "INSERT INTO CADBAN_001 (BANCO, NOME_BANCO) VALUES ('001', 'BANCO DO BRASIL')",
             "INSERT INTO RECEBER_001 (NUMERO, FATURA, STATUS, ORIGINAL, DT_VENCTO, VALOR2, SITUACAO, BANCO) "
             "VALUES ('000123/2', '000123', 'N', '2024-05-14', '2024-05-15', 306.06, 'C', '999')",
             "INSERT INTO RECEBER_001 (NUMERO, FATURA, STATUS, ORIGINAL, DT_VENCTO, VALOR2, SITUACAO, BANCO) "
             "VALUES ('000123/1', '000123', 'N', '2024-04-14', '2024-04-15', 306.06, 'C', '001')",
             "INSERT INTO RECEBER_001 (NUMERO, FATURA, STATUS, ORIGINAL, DT_VENCTO, VALOR2, SITUACAO, BANCO) "
             "VALUES ('000123/9', '000123', 'P', '2024-03-01', '2024-03-01', 1, 'C', '001')",
         })
      Sql(s);

    const char* t = std::getenv("TMPDIR");
    pasta = vcl::IncludeTrailingPathDelimiter(t && *t ? t : "/tmp") + "vx_notafiscal_test/";
    std::system(("rm -rf '" + pasta + "'").c_str());
    vcl::ForceDirectories(pasta + "layout");
    for (const char* f : {"NOTA_001.prt", "WNOTA_001.prt"})
      vcl::WriteFileBytes(pasta + "layout/" + f, vcl::ReadFileBytes(String(VX_LAYOUT_DIR) + "/" + f));
    vcl::SetInstallDir(pasta);
    vcl::WriteFileBytes(pasta + "VX.INI", "[Caminho]\r\npath=" + vcl::ExcludeTrailingPathDelimiter(pasta) + "\r\n");

    // The emission screen's components, found by the templates through their owner.
    dono = std::make_unique<vcl::TComponent>(nullptr);
    qryNf = new TVXQuery(dono.get());
    qryNf->SetName("qryNf");
    qryNf->SetDatabase(db.get());
    qryDuplicatas = new TVXQuery(dono.get());
    qryDuplicatas->SetName("qryDuplicatas");
    qryDuplicatas->SetDatabase(db.get());
    dados = new vcl::TClientDataSet(dono.get());
    dados->SetName("QryNota");
    prTxNota = new vcl::TprTxReport(dono.get());
    prNota = new vcl::TprReport(dono.get());
    for (vcl::TprCustomReport* r : {static_cast<vcl::TprCustomReport*>(prTxNota), static_cast<vcl::TprCustomReport*>(prNota)}) {
      Funcoes::AnexaFuncoesRelatorio(*r);
      // Variables the invoice does not supply print empty, as on the emission screen.
      r->OnUnknownVariable = [](vcl::TObject*, const String&, vcl::Variant& v, bool& ok) {
        v = String();
        ok = true;
      };
    }
  }
  void TearDown() override {
    dono.reset();
    vcl::SetInstallDir("");
    if (!pasta.empty()) std::system(("rm -rf '" + pasta + "'").c_str());
    IDescAddNFE = IBarraCli = 0;
    FaturaDbTest::TearDown();
  }

  void Imprime(const String& opcoes, const String& layout = "", int tipoCodigo = tcProduto,
               const String& fatura = "000123") {
    ImprimeNotaFiscal(*qryDuplicatas, *qryNf, *dados, prTxNota, prNota, fatura, opcoes, layout, tipoCodigo);
  }
  // The printed lines as "code|description|quantity|value|unit price|EMPENHO".
  std::vector<std::string> Linhas() {
    std::vector<std::string> r;
    for (dados->First(); !dados->Eof(); dados->Next()) {
      auto f = [&](const char* c) { return dados->FieldByName(c)->AsString(); };
      r.push_back(f("ITEM_CODIGO") + "|" + f("ITEM_DESCRICAO") + "|" + f("ITEM_QTDE") + "|" + f("ITEM_VALOR") + "|" +
                  f("ITEM_PRECO") + "|" + f("ITEM_EMPENHO"));
    }
    return r;
  }
  String Var(vcl::TprCustomReport& r, const String& nome) {
    auto* v = r.Variables().ByName(nome);
    return v ? v->AsString() : String("(ausente)");
  }

  String pasta;
  std::unique_ptr<vcl::TComponent> dono;
  TVXQuery* qryNf = nullptr;
  TVXQuery* qryDuplicatas = nullptr;
  vcl::TClientDataSet* dados = nullptr;
  vcl::TprTxReport* prTxNota = nullptr;
  vcl::TprReport* prNota = nullptr;
};

TEST_P(NotaFiscalDbTest, FixtureInvoiceGivesItsPrintedLines) {
  vcl::ForceDirectories(pasta + "arquivos/imagens/instrucao");
  vcl::WriteFileBytes(pasta + "arquivos/imagens/instrucao/CAM01.jpg", "\xFF\xD8lavar a mao");
  Imprime("");
  EXPECT_EQ(dados->FieldCount(), 207);
  EXPECT_EQ(dados->Fields().Fields(0)->FieldName(), "NOTA_FATURA");
  EXPECT_EQ(dados->Fields().Fields(206)->FieldName(), "MATERIAL_PESO");
  EXPECT_EQ(dados->FieldByName("ITEM_DESCRICAO")->Size(), 200);
  EXPECT_TRUE(qryNf->Active());
  EXPECT_TRUE(qryNf->Eof());
  EXPECT_FALSE(qryDuplicatas->Active());
  // The two colours of the T-shirt follow each other and merge; the adjustment lines close the list.
  EXPECT_EQ(Linhas(), (std::vector<std::string>{
                          "CAM01|CAMISETA MALHA PENTEADA|10|250|25|N",
                          "CAL01|CALCA JEANS|4|359,6|89,9|N",
                          "9999900|MERCADORIA ACONDICIONADA EM CAIXAS||0|0|O",
                          "9999900|DESCONTO COMERCIAL 5%||30,48|5|S",
                          "9999900|SUB TOTAL...............:||579,12|0|S",
                      }));
  dados->First();
  auto f = [&](const char* c) { return dados->FieldByName(c)->AsString(); };
  // The merged T-shirt line: sums of its rows, the first row's other values, and the header.
  const std::pair<const char*, const char*> primeira[] = {
      {"ITEN_INSTRUCAO", "\xFF\xD8lavar a mao"},  // the printed code's instruction picture
      {"ITEM_BASE_ST", "350"},
      {"ITEM_VALOR_ST", "33"},
      {"ITEM_VALOR_ST_FCP", "7"},
      {"ITEM_VAL_ICMS", "30"},
      {"ITEM_BASE_ICMS", "250"},
      {"ITEM_COR", "AZ"},  // the first row's values stay
      {"ITEM_ORDEM", "1"},
      {"ITEM_CODIGO_ORIG", "CAM01"},
      {"ITEM_CODIGO2", "CLI-CAM"},
      {"ITEM_BARRA", "7891234567895"},
      {"ITEM_BARRACLI", "B-CAM-AZ-P"},
      {"ITEM_PED_OBS", "GOLA V"},
      {"ITEM_PACK", "PACK A"},
      {"ITEM_NR_ITEM", "10"},
      {"ITEM_DESC_EMB", "CAIXA 12"},
      {"ITEM_DESC_COR", "AZUL"},
      {"ITEM_UNIDADE_ABV", "PC"},
      {"ITEM_UNI_TRIB", "UN"},
      {"ITEM_CFOP", "6.101"},
      {"ITEM_CLA_FIS_DESC", "61091000"},
      {"ITEM_CLA_FIS_CEST", "2806300"},
      {"ITEM_CLA_FIS_IND_ESCALA", "0"},  // null gives "0"
      {"ITEM_CLA_TRIB_DESC", "TRIBUTADA E COM COBRANCA DO ICMS POR ST"},
      {"ITEM_CLA_TRIB_OBS", "Produto sujeito a ST conforme protocolo"},
      {"NOTA_FATURA", "000123"},
      {"NOTA_CFOP", "6.101"},
      {"NOTA_MENSAGEM", "  PEDIDO DO CLIENTE PC-55. MERCADORIA SUJEITA A ST.  "},
      {"NOTA_RECIBO_NFE", "412400000123456"},  // trimmed, first 15 characters
      {"NOTA_PROTOCOLO_NFE", "141240000012345"},
      {"NOTA_DT_EMISSAO", "15/03/2024"},
      {"CLIENTE_NOME", "CONFECÇÕES PARANÁ LTDA"},
      {"CLIENTE_NOMCEP", "CURITIBA"},
      {"CLIENTE_ESTCEP", "PR"},
      {"CLIENTE_CODUF", "41"},
      {"CLIENTE_CODMUN", "4106902"},
      {"CLIENTE_ST_INSC", "9012345678"},  // the state's own registration is blank
      {"CLIENTE_FCP", "2"},
      {"CLIENTE_ALIQ_INT", "18"},
      {"CLIENTE_ALIQUOTA", "12"},
      {"CLIENTE_NOME_PAIS", "BRASIL"},
      {"EMI_FCP", "0"},
      {"TRANSP_NOME", "TRANSPORTES RAPIDO SUL"},
      {"PEDIDO_PED_CLI", "PC-55"},
      {"PEDIDO_COND_PAGTO", "30/60"},
  };
  for (auto& [campo, valor] : primeira) EXPECT_EQ(f(campo), valor) << campo;
  dados->Next();
  EXPECT_EQ(f("ITEM_VAL_ICMS"), "43,15");  // 12 % of 359.60, half up
  EXPECT_EQ(f("ITEN_INSTRUCAO"), "");      // no picture, no default picture either
  EXPECT_EQ(f("ITEM_CLA_FIS_IND_ESCALA"), "S");
  EXPECT_EQ(f("PEDIDO_PED_CLI"), "PC-56");

  // A rule of mode 6 or 7 of the customer's state gives the rates, once.
  Regra("'001', 'PR', '1', 'N', 'V', '6'", 0, 19, 7, 0, 3);
  Regra("'001', 'PR', '1', 'N', 'V', '7'", 0, 20, 4, 0, 4);
  Imprime("");
  EXPECT_EQ(dados->RecordCount(), 5);
  dados->First();
  EXPECT_EQ(f("ITEM_QTDE"), "10");
  EXPECT_EQ(f("CLIENTE_FCP"), "3");
  EXPECT_EQ(f("CLIENTE_ALIQ_INT"), "19");
  EXPECT_EQ(f("CLIENTE_ALIQUOTA"), "7");

  Imprime("", "", tcProduto, "999999");
  EXPECT_TRUE(dados->IsEmpty());
}

TEST_P(NotaFiscalDbTest, OptionsCodesAndMergeRules) {
  auto f = [&](const char* c) { return dados->FieldByName(c)->AsString(); };
  // Colours apart: three lines, the colour and its name in the goods descriptions, sorted by colour.
  Imprime("S");
  EXPECT_EQ(Linhas(), (std::vector<std::string>{
                          "CAM01|CAMISETA MALHA PENTEADA - AZ-AZUL|6|150|25|N",
                          "CAM01|CAMISETA MALHA PENTEADA - VD-VERDE|4|100|25|N",
                          "CAL01|CALCA JEANS - AZ-AZUL|4|359,6|89,9|N",
                          "9999900|MERCADORIA ACONDICIONADA EM CAIXAS||0|0|O",  // options describe goods only
                          "9999900|DESCONTO COMERCIAL 5%||30,48|5|S",
                          "9999900|SUB TOTAL...............:||579,12|0|S",
                      }));
  auto nota = [&](const char* fatura, const char* tipfat) {
    Sql(std::string("INSERT INTO NOTA_001 (FATURA, CODCLI, NATUREZA, TIPFAT) VALUES ('") + fatura + "', '00002', '6101', '" +
        tipfat + "')");
  };
  // Rows of one product split by another: the switched-off fields compare with the last line only.
  nota("000201", "N");
  Sql(Insere({"000201", 1, "CAM01", "CAMISA", "AZ", "P", 1, 10}));
  Sql(Insere({"000201", 2, "CAL01", "CALCA", "AZ", "42", 1, 20}));
  Sql(Insere({"000201", 3, "CAM01", "CAMISA", "VD", "P", 2, 10}));
  Sql(Insere({"000201", 4, "CAM01", "CAMISA", "AZ", "M", 5, 10}));
  Sql(Insere({"000201", 5, "CAM01", "CAMISA", "AZ", "M", -7, 10}));  // brings the line to 0
  struct Caso {
    const char* opcoes;
    std::vector<std::string> linhas;
  } casos[] = {
      {"", {"CAM01|CAMISA|1|10|10|N", "CAL01|CALCA|1|20|20|N", "CAM01|CAMISA|0|0|10|N"}},
      {"NNS", {"CAL01|CALCA|1|20|20|N", "CAM01|CAMISA|1|10|10|N"}},  // sorted by code the rows meet
      {"NNNNNNS", {"CAM01|CAMISA|1|10|10|N", "CAL01|CALCA|1|20|20|N", "CAM01|CAMISA|2|20|10|N",
                   "CAM01|CAMISA|5|50|10|N", "CAM01|CAMISA|-7|-70|10|N"}},
      {"NS", {"CAM01|CAMISA - P|1|10|10|N", "CAL01|CALCA - 42|1|20|20|N", "CAM01|CAMISA - P|2|20|10|N",
              "CAM01|CAMISA - M|-2|-20|10|N"}},
  };
  for (auto& c : casos) {
    Imprime(c.opcoes, "", tcProduto, "000201");
    EXPECT_EQ(Linhas(), c.linhas) << "opções " << c.opcoes;
  }

  // The printed code.
  nota("000203", "T");
  Sql(Insere({"000203", 1, "CAM01", "CAMISA", "AZ", "P", 1, 10}));
  Sql(Insere({"000203", 2, "FIO01", "FIO", "CRU", "", 3, 2}));
  Sql("UPDATE NOTAITEN_001 SET TIPO_IT = 'M' WHERE FATURA = '000203' AND ORDEM = 2");
  Sql("UPDATE MATERIAL_001 SET DESCRICAO2 = 'FIO PENTEADO', CODIGO2 = '  ' WHERE CODIGO = 'FIO01'");
  struct Codigo {
    int tipo;
    std::string produto, material;
  } codigos[] = {{tcProduto, "AZ", "CRU"}, {tcCliente, "CLI-CAM", "FIO01"}, {tcBarraCliente, "B-CAM-AZ-P", ""},
                 {7, "", ""}};
  for (auto& c : codigos) {
    Imprime("", "", c.tipo, "000203");
    ASSERT_EQ(dados->RecordCount(), 2) << c.tipo;
    dados->First();
    EXPECT_EQ(f("ITEM_CODIGO"), c.produto) << c.tipo;
    EXPECT_EQ(f("ITEM_CODIGO_ORIG"), "CAM01");
    dados->Next();
    EXPECT_EQ(f("ITEM_CODIGO"), c.material) << c.tipo;
  }

  // Second description, order note, packages (a box weight of 0 counts pieces) and the customer's barcode.
  Sql("INSERT INTO CAIXA_001 (CODIGO, DESCRICAO, PESO) VALUES ('CX0', 'FARDO', 0)");
  Sql("UPDATE PED_ITEN_001 SET EMBALAGEM = 'CX0' WHERE NUMERO = '000777'");
  nota("000204", "N");
  Sql(Insere({"000204", 1, "CAM01", "CAMISA", "AZ", "P", 10.5, 2, ", PEDIDO, ORD_PED", ", '000777', 1"}));
  Sql(Insere({"000204", 2, "FIO01", "FIO", "CRU", "", 1, 3}));
  Sql("UPDATE NOTAITEN_001 SET TIPO_IT = 'M' WHERE FATURA = '000204' AND ORDEM = 2");
  struct Descricao {
    int desc, barra;
    const char* opcoes;
    std::string produto, adicional, material, adicionalMaterial;
  } descricoes[] = {
      {1, 0, "", "CAMISA - GOLA V - 11 FARDO", "T-SHIRT\\", "FIO", "FIO PENTEADO\\"},
      {0, 1, "", "CAMISA", "B-CAM-AZ-P", "FIO", ""},
      {1, 1, "", "CAMISA - GOLA V - 11 FARDO", "T-SHIRT\\ B-CAM-AZ-P", "FIO", "FIO PENTEADO\\"},
      {1, 0, "NNNNNNNS", "T-SHIRT - GOLA V - 11 FARDO", "", "FIO PENTEADO", ""},
      {0, 0, "NNNNSS", "CAMISA - Lote:  - PACK A", "", "FIO - Lote:  - ", ""},
  };
  for (auto& c : descricoes) {
    IDescAddNFE = c.desc;
    IBarraCli = c.barra;
    Imprime(c.opcoes, "", tcProduto, "000204");
    dados->First();
    EXPECT_EQ(f("ITEM_DESCRICAO"), c.produto) << c.desc << c.barra << c.opcoes;
    EXPECT_EQ(f("ITEM_DESCRICAO2"), c.adicional) << c.desc << c.barra << c.opcoes;
    dados->Next();
    EXPECT_EQ(f("ITEM_DESCRICAO"), c.material) << c.desc << c.barra << c.opcoes;
    EXPECT_EQ(f("ITEM_DESCRICAO2"), c.adicionalMaterial) << c.desc << c.barra << c.opcoes;
  }
  IDescAddNFE = IBarraCli = 0;

  // A description cut to its 200 characters never takes further rows; the ICMS of a line rounds half up.
  nota("000205", "N");
  const std::string longa(195, 'X');
  Sql(Insere({"000205", 1, "CAM01", longa, "AZ", "P", 1, 10, ", PERC_ICMS, BASE_ICMS", ", 12, 123.45"}));
  Sql(Insere({"000205", 2, "CAM01", longa, "AZ", "P", 1, 10, ", PERC_ICMS, BASE_ICMS", ", 12, 123.45"}));
  Imprime("S", "", tcProduto, "000205");
  ASSERT_EQ(dados->RecordCount(), 2);
  dados->First();
  EXPECT_EQ(f("ITEM_DESCRICAO"), longa + " - AZ");  // of " - AZ-AZUL"
  EXPECT_EQ(f("ITEM_VAL_ICMS"), "14,81");
  Imprime("", "", tcProduto, "000205");
  ASSERT_EQ(dados->RecordCount(), 1);
  EXPECT_EQ(f("ITEM_VAL_ICMS"), "29,62");
}

TEST_P(NotaFiscalDbTest, ReportVariablesOfTheFixtureInvoice) {
  Imprime("", "NOTA");
  EXPECT_TRUE(prTxNota->HasTemplate());
  EXPECT_FALSE(prNota->HasTemplate());
  auto& r = *prTxNota;
  const struct {
    const char *nome, *valor;
  } esperadas[] = {
      {"vFiscObs", "Produto sujeito a ST conforme protocolo.\n\r"},  // one note for both classifications
      {"vFiscTrib", " 001 - 61091000 - R$ 250,00\n\r 002 - 62034200 - R$ 359,60\n\r "},
      {"vTribCod", "10 - TRIBUTADA E COM COBRANCA DO ICMS POR ST\n\r00 - TRIBUTADA INTEGRALMENTE\n\r"},
      {"vNaturezas", "6101\r"},
      {"vDescNat", "VENDA DE PRODUCAO DO ESTABELECIMENTO\r"},
      {"vValNat", "609,60\r"},
      {"vPedidos", "000777 - 000778"},
      {"vPedidosCliente", "PC-55 - PC-56"},
      {"vArtCliente", "ART 9 - ART 8"},
      {"vRIS", "R1 - R2"},
      {"vDadosAdicionais", "PEDIDO DO CLIENTE PC-55. MERCADORIA SUJEITA A ST."},
      {"vDuplicata1", "000123/1"},  // open instalments by original due date
      {"vDupVencto1", "15/04/2024"},
      {"vDupVenctoOrig1", "14/04/2024"},
      {"vDupSituacao1", "C"},
      {"vBanco1", "001 - BANCO DO BRASIL"},
      {"vDuplicata2", "000123/2"},
      {"vBanco2", "999 - "},  // a bank without a register row
      {"vDuplicata3", "(ausente)"},
  };
  for (auto& e : esperadas) EXPECT_EQ(Var(r, e.nome), e.valor) << e.nome;
  ASSERT_NE(r.Variables().ByName("vDupValor2"), nullptr);
  EXPECT_DOUBLE_EQ(r.Variables().ByName("vDupValor2")->Value.AsFloat(), 306.06);
  EXPECT_TRUE(qryDuplicatas->Active());

  // One classification under two tax situations is listed once, with its first row's value; an order
  // number already contained in the list is not repeated.
  Sql("UPDATE NOTAITEN_001 SET CLA_TRIB = '00' WHERE FATURA = '000123' AND ORDEM = 2");
  Sql("UPDATE NOTAITEN_001 SET PEDIDO = '00077' WHERE FATURA = '000123' AND ORDEM = 3");
  Sql("UPDATE RECEBER_001 SET STATUS = 'P' WHERE FATURA = '000123'");
  Imprime("", "WNOTA");
  EXPECT_TRUE(prNota->HasTemplate());
  auto& g = *prNota;
  EXPECT_EQ(Var(g, "vFiscTrib"), " 001 - 61091000 - R$ 100,00\n\r 002 - 62034200 - R$ 359,60\n\r ");
  EXPECT_EQ(Var(g, "vTribCod"), "00 - TRIBUTADA INTEGRALMENTE\n\r10 - TRIBUTADA E COM COBRANCA DO ICMS POR ST\n\r");
  EXPECT_EQ(Var(g, "vFiscObs"), "Produto sujeito a ST conforme protocolo.\n\r");
  EXPECT_EQ(Var(g, "vPedidos"), "000777");
  EXPECT_EQ(Var(g, "vPedidosCliente"), "PC-55");
  EXPECT_EQ(Var(g, "vDuplicata1"), "(ausente)");  // no open instalment
  EXPECT_EQ(Var(g, "vBanco1"), "(ausente)");

  EXPECT_THROW(Imprime("", "WNOTA2"), vcl::EReportError);  // no such template file
  EXPECT_EQ(dados->RecordCount(), 5);                      // the dataset was built before
}

TEST_P(NotaFiscalDbTest, GraphicFormPrintsTheInvoiceToPdf) {
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  Imprime("", "WNOTA");
  ASSERT_TRUE(prNota->PrepareReport());
  ASSERT_EQ(prNota->GetEndPagesCount(), 1);
  const String pdf = pasta + "nota.pdf";
  prNota->SaveToPdf(pdf);
  if (std::getenv("VX_KEEP_PDF")) prNota->SaveToPdf(std::getenv("VX_KEEP_PDF"));
  EXPECT_TRUE(vxtest::InOrder(PdfText(pdf), {
      "NOTA FISCAL", "Nº 000123", "Série 1",
      "VENDA DE PRODUCAO DO ESTABELECIMENTO", "CFOP: 6.101", "Emissão: 15/03/2024",
      "41240312345678000195550010000001231000001236", "141240000012345",
      "DESTINATÁRIO", "CONFECÇÕES PARANÁ LTDA", "12.345.678/0001-95", "RUA XV DE NOVEMBRO, 100", "CENTRO",
      "80010000", "CURITIBA - PR - BRASIL", "9012345678", "Pedidos: 000777 - 000778", "PC-55 - PC-56",
      "CAM01", "CAMISETA MALHA PENTEADA", "001", "10", "PC", "10,00", "25,00", "250,00", "12",
      "CAL01", "CALCA JEANS", "002", "00", "PC", "4,00", "89,90", "359,60", "12",
      "MERCADORIA ACONDICIONADA EM CAIXAS", "DESCONTO COMERCIAL 5%", "30,48", "SUB TOTAL...............:", "579,12",
      "CÁLCULO DO IMPOSTO", "609,60", "73,15", "350,00", "33,00", "609,60", "30,48", "612,12",
      "TRANSPORTES RAPIDO SUL", "98.765.432/0001-10", "Frete: Emitente", "Volumes: 2 CAIXA", "12,500", "11,800",
      "FATURA", "000123/1", "15/04/2024", "306,06", "001 - BANCO DO BRASIL",
      "000123/2", "15/05/2024", "306,06", "999 -",
      "DADOS ADICIONAIS", "PEDIDO DO CLIENTE PC-55. MERCADORIA SUJEITA A ST.",
      "001 - 61091000 - R$ 250,00", "002 - 62034200 - R$ 359,60", "Produto sujeito a ST conforme protocolo.",
  }));
}

TEST_P(NotaFiscalDbTest, TextFormPrintsTheInvoiceToFixedWidthText) {
  Imprime("", "NOTA");
  ASSERT_TRUE(prTxNota->PrepareReport());
  ASSERT_EQ(prTxNota->GetEndPagesCount(), 1);
  const String bytes = prTxNota->ExportText();
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.back(), '\f');
  const String texto = vcl::Win1252ToUtf8(bytes.substr(0, bytes.size() - 1));
  std::vector<String> l = vcl::SplitString(texto, "\r\n");
  if (!l.empty() && l.back().empty()) l.pop_back();
  ASSERT_EQ(l.size(), 66u);
  const std::pair<int, const char*> linhas[] = {
      {0, "VENDA DE PRODUCAO DO ESTABELECIMENTO               6.101           NF 000123 S.1"},
      {2, "CONFECÇÕES PARANÁ LTDA                                        12.345.678/0001-95"},
      {3, "RUA XV DE NOVEMBRO, 100                            CENTRO               80010000"},
      {4, "CURITIBA                       PR 9012345678                          15/03/2024"},
      {6, "000123/1     15/04/2024       306,06    000123/2     15/05/2024       306,06"},
      {8, "Pedidos: 000777 - 000778                                                        "},
      {11, ""},
      {12, "CAM01      CAMISETA MALHA PENTEADA        001 10  PC    10,00    25,00    250,00"},
      {13, "CAL01      CALCA JEANS                    002 00  PC     4,00    89,90    359,60"},
      {14, "           MERCADORIA ACONDICIONADA EM CAIXAS                                   "},
      {15, "           DESCONTO COMERCIAL 5%                                           30,48"},
      {16, "           SUB TOTAL...............:                                      579,12"},
      {52, " 001 - 61091000 - R$ 250,00                                                     "},
      {53, " 002 - 62034200 - R$ 359,60                                                     "},
      {54, "                                                                                "},  // the blank after the last classification
      {55, "          609,60           73,15          350,00           33,00          609,60"},
      {56, "            0,00            0,00           30,48            0,00          612,12"},
      {58, "TRANSPORTES RAPIDO SUL                             1          98.765.432/0001-10"},
      {59, "     2 CAIXA                                                  12,500      11,800"},
      {61, "PEDIDO DO CLIENTE PC-55. MERCADORIA SUJEITA A ST.                               "},
  };
  for (auto& [n, esperado] : linhas) EXPECT_EQ(l[size_t(n)], esperado) << "linha " << n;
}

VX_DB_SERVERS(NotaFiscalDbTest);
