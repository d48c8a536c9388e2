// Customer statistics: titles, summary, cheques and contacts of a customer over a period.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "Funcoes/Estatisticas.h"
#include "VXQuery.h"
#include "support/negocio_base.h"
#include "vcl/clock.h"

using namespace Funcoes;
using namespace vcl;

class EstatisticasDbTest : public NegocioDbTest {
protected:
  void SetUp() override {
    NegocioDbTest::SetUp();
    if (IsSkipped()) return;
    SetClockSource([] { return EncodeDate(2024, 3, 10) + 0.5; });
    q = std::make_unique<TVXQuery>(nullptr);
    q->SetDatabase(db.get());
    // number, status, issued, due, VALOR2 (= VALOR), paid, returned
    Titulo("T1", "N", "2024-02-01", "2024-03-01", 100, 100, 0, "F1");
    Titulo("T2", "N", "2024-02-10", "2024-04-10", 50, 0, 50, "F2");
    Titulo("T3", "N", "2024-02-15", "2024-03-05", 80, 0, 0, "F3");
    Titulo("T4", "N", "2023-06-01", "2023-07-01", 30, 0, 0, "F4");
    Titulo("C1", "CH", "2024-02-20", "2024-03-20", 70, 0, 0, "");
    Titulo("C2", "CD", "2024-02-21", "2024-03-21", 20, 20, 0, "");
    Titulo("X1", "N", "2023-01-01", "2023-02-01", 10, 0, 0, "F9", "00003");
    Sql("INSERT INTO RECEBERB_001 (NUMERO, DT_PAGTO, VALOR_PAGO, VAL_DEV, JUROS, DESCONTO) VALUES ('T1', '2024-03-05', 40, 0, 0, 0)");
    Sql("INSERT INTO RECEBERB_001 (NUMERO, DT_PAGTO, VALOR_PAGO, VAL_DEV, JUROS, DESCONTO) VALUES ('T1', '2024-03-06', 60, 0, 0, 0)");
    Sql("INSERT INTO RECEBERB_001 (NUMERO, DT_PAGTO, VALOR_PAGO, VAL_DEV, JUROS, DESCONTO) VALUES ('T2', '2024-02-20', 0, 50, 0, 0)");
  }
  void TearDown() override {
    q.reset();
    SetClockSource(nullptr);
    NegocioDbTest::TearDown();
  }
  void Titulo(const char* numero, const char* status, const char* emissao, const char* vencto, double valor,
              double pago, double devolvido, const char* fatura, const char* cli = "00001") {
    Sql(std::string("INSERT INTO RECEBER_001 (NUMERO, CODCLI, STATUS, FATURA, DT_EMISSAO, DT_VENCTO, VALOR, VALOR2, "
                    "VALOR_PAGO, VAL_DEV, JUROS, DESCONTO, SITUACAO) VALUES ('") +
        numero + "', '" + cli + "', '" + status + "', '" + fatura + "', '" + emissao + "', '" + vencto + "', " +
        PermanecePonto(valor) + ", " + PermanecePonto(valor) + ", " + PermanecePonto(pago) + ", " +
        PermanecePonto(devolvido) + ", 0, 0, 'A')");
  }
  // The columns of every row, "," between columns and ";" after each row.
  std::string Busca(TOpcaoInfEst opcao, const char* cli, int ordem, int situacao, std::vector<const char*> colunas,
                    bool todas = false) {
    BuscaInformacoesEstatisticas(*q, opcao, EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29), cli, ordem, situacao,
                                 todas);
    std::string r;
    for (q->First(); !q->Eof(); q->Next()) {
      for (size_t i = 0; i < colunas.size(); ++i) {
        const Variant& v = q->FieldByName(colunas[i])->Value();
        r += v.IsNull() ? std::string("-") : v.IsNumeric() ? std::string(PermanecePonto(v.AsFloat())) : Trim(v.AsString());
        r += i + 1 < colunas.size() ? "," : ";";
      }
    }
    return r;
  }
  // Orders, invoices and shop sales of customer 00001 in company _001 (February 2024 is the period).
  void Vendas() {
    for (const char* c : {
             "UPDATE CIDADE_001 SET NOME_CID = 'SAO PAULO' WHERE COD_CID = '3550308'",
             "UPDATE CIDADE_001 SET NOME_CID = 'CURITIBA' WHERE COD_CID = '4106902'",
             "UPDATE ENTIDADE_001 SET NOME = 'MALHARIA AZUL', CNPJ = '11.111.111/0001-11', CODREP = 'R1' "
             "WHERE CODCLI = '00001'",
             "INSERT INTO REPRESEN_001 (CODREP, NOME, CEP) VALUES ('R1', 'ANA', '80010000')",
             "INSERT INTO REPRESEN_001 (CODREP, NOME) VALUES ('R2', 'BETO')",
             "INSERT INTO REGIAO_001 (REGIAO, DESCRICAO) VALUES ('T1', 'TABELA VAREJO')",
             "INSERT INTO COLECAO_001 (CODIGO, DESCRICAO) VALUES ('VER', 'VERAO 2024')",
             "INSERT INTO TABSIT_001 (CODIGO, DESCRICAO) VALUES ('AV', 'A VISTA')",
             "INSERT INTO CAIXA_001 (CODIGO, DESCRICAO) VALUES ('CX1', 'CAIXA PEQUENA')",
             "INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('AZ', 'AZUL')",
             "INSERT INTO MARCA_001 (CODIGO, DESCRICAO) VALUES ('M1', 'MARCA UM')",
             "UPDATE PRODUTO_001 SET MARCA = 'M1', COLECAO = 'VER' WHERE CODIGO = 'CAM01'",
             "INSERT INTO PRODUTO_001 (CODIGO, MARCA) VALUES ('AVI01', 'M1')",
             "UPDATE TABTRAN_001 SET NOME = 'TRANSPORTES SUL' WHERE CODIGO = '0001'",
             "INSERT INTO TABTRAN_001 (CODIGO, NOME) VALUES ('0002', 'REDESPACHO NORTE')",
             // P1 open in part, P2 fully invoiced, P3 fully cancelled, P4 before the period, P5 another customer
             "INSERT INTO PEDIDO_001 (NUMERO, CODCLI, CODREP, DT_EMISSAO, DT_FATURA, TAB_PRE, COLECAO, SIT_DUP, OBS, "
             "PED_CLI, PGTO) VALUES ('P1', '00001', 'R2', '2024-02-05', '2024-03-01', 'T1', 'VER', 'AV', "
             "'Entrega urgente', 'PC-77', '30/60')",
             "INSERT INTO PEDIDO_001 (NUMERO, CODCLI, DT_EMISSAO, DT_FATURA) VALUES ('P2', '00001', '2024-02-10', '2024-02-12')",
             "INSERT INTO PEDIDO_001 (NUMERO, CODCLI, DT_EMISSAO, DT_FATURA) VALUES ('P3', '00001', '2024-02-20', '2024-02-25')",
             "INSERT INTO PEDIDO_001 (NUMERO, CODCLI, DT_EMISSAO) VALUES ('P4', '00001', '2024-01-15')",
             "INSERT INTO PEDIDO_001 (NUMERO, CODCLI, DT_EMISSAO) VALUES ('P5', '00002', '2024-02-15')",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, QTDE, QTDE_F, QTDE_CANC, QTDE_ORIG, PRECO, "
             "EMBALAGEM) VALUES ('P1', 1, 'CAM01', 'AZ', 'P', 5, 3, 2, 10, 10, 'CX1')",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, QTDE, QTDE_F, QTDE_CANC, QTDE_ORIG, PRECO) "
             "VALUES ('P1', 2, 'CAM01', 'VD', 'P', 1, 0, 0, 1, 12)",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, QTDE, QTDE_F, QTDE_CANC, QTDE_ORIG, PRECO) "
             "VALUES ('P2', 1, 'CAM01', 'AZ', 'P', 0, 4, 0, 4, 10)",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, QTDE, QTDE_F, QTDE_CANC, QTDE_ORIG, PRECO) "
             "VALUES ('P3', 1, 'CAM01', 'AZ', 'P', 0, 0, 6, 6, 10)",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, QTDE, QTDE_F, QTDE_CANC, QTDE_ORIG, PRECO) "
             "VALUES ('P4', 1, 'CAM01', 'AZ', 'P', 1, 0, 0, 1, 10)",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, QTDE, QTDE_F, QTDE_CANC, QTDE_ORIG, PRECO) "
             "VALUES ('P5', 1, 'CAM01', 'AZ', 'P', 1, 0, 0, 1, 10)",
             // invoice 000001 from order P1; 000002 without an order, its term from its instalments
             "INSERT INTO NOTA_001 (FATURA, CODCLI, DT_EMISSAO, VALOR, CODREP, TRANSPORT, REDESP) "
             "VALUES ('000001', '00001', '2024-02-06', 100, 'R2', '0001', '0002')",
             "INSERT INTO NOTA_001 (FATURA, CODCLI, DT_EMISSAO, VALOR) VALUES ('000002', '00001', '2024-02-20', 30)",
             "INSERT INTO NOTA_001 (FATURA, CODCLI, DT_EMISSAO, VALOR) VALUES ('000003', '00001', '2024-03-02', 5)",
             "INSERT INTO NOTA_001 (FATURA, CODCLI, DT_EMISSAO, VALOR) VALUES ('000004', '00002', '2024-02-20', 5)",
             "INSERT INTO NOTAITEN_001 (FATURA, ORDEM, CODIGO, COR, TAMANHO, QTDE, PRECO, VALOR, PEDIDO, ORD_PED, TIPO_IT, "
             "EMPENHO) VALUES ('000001', 1, 'CAM01', 'AZ', 'P', 3, 10, 30, 'P1', 1, 'P', 'N')",
             "INSERT INTO NOTAITEN_001 (FATURA, ORDEM, CODIGO, COR, TAMANHO, QTDE, PRECO, VALOR, PEDIDO, ORD_PED, TIPO_IT, "
             "EMPENHO) VALUES ('000001', 2, 'AVI01', 'AZ', 'U', 1, 4, 4, 'P1', 9, 'M', 'N')",
             "INSERT INTO NOTAITEN_001 (FATURA, ORDEM, CODIGO, DESCRICAO, EMPENHO) VALUES ('000001', 3, 'MSG', 'Mensagem', 'S')",
             "INSERT INTO NOTAITEN_001 (FATURA, ORDEM, CODIGO, COR, TAMANHO, QTDE, PRECO, VALOR, TIPO_IT, EMPENHO) "
             "VALUES ('000002', 1, 'CAM01', 'AZ', 'M', 1, 10, 10, 'P', 'N')",
             "INSERT INTO NOTAITEN_001 (FATURA, ORDEM, CODIGO, COR, TAMANHO, QTDE, PRECO, VALOR, TIPO_IT, EMPENHO) "
             "VALUES ('000002', 2, 'CAM01', 'AZ', 'M', 2, 10, 20, 'P', 'N')",
             "INSERT INTO NOTAITEN_001 (FATURA, ORDEM, CODIGO, QTDE, VALOR, EMPENHO) VALUES ('000003', 1, 'CAM01', 1, 5, 'N')",
             "INSERT INTO NOTAITEN_001 (FATURA, ORDEM, CODIGO, QTDE, VALOR, EMPENHO) VALUES ('000004', 1, 'CAM01', 1, 5, 'N')",
             // shop sales: 1 with two items, 2 without items, 3 after the period, 4 another customer
             "INSERT INTO VOZUV_001 (CODVEN, CODCLI, CODREP, DATA, HORA, VALOR, TABELA, FECHADA, CANCELADA) "
             "VALUES (1, '00001', 'R2', '2024-02-15', '10:30:00', 50, 'T1', 1, 0)",
             "INSERT INTO VOZUV_001 (CODVEN, CODCLI, DATA, VALOR) VALUES (2, '00001', '2024-02-03', 20)",
             "INSERT INTO VOZUV_001 (CODVEN, CODCLI, DATA, VALOR) VALUES (3, '00001', '2024-03-01', 20)",
             "INSERT INTO VOZUV_001 (CODVEN, CODCLI, DATA, VALOR) VALUES (4, '00002', '2024-02-10', 20)",
             "INSERT INTO ITVENDA_001 (CODVEN, CODITVEN, CODIGO, QUANTIDADE) VALUES (1, 1, 'CAM01', 2)",
             "INSERT INTO ITVENDA_001 (CODVEN, CODITVEN, CODIGO, QUANTIDADE) VALUES (1, 2, 'CAM01', 3.5)",
             "INSERT INTO ITVENDA_001 (CODVEN, CODITVEN, CODIGO, QUANTIDADE) VALUES (4, 1, 'CAM01', 9)",
         })
      Sql(c);
    // instalments of 000002 at 30 and 60 days; another separator is not read
    Titulo("000002/1", "N", "2024-02-20", "2024-03-21", 10, 0, 0, "000002", "00009");
    Titulo("000002/2", "N", "2024-02-20", "2024-04-20", 10, 0, 0, "000002", "00009");
    Titulo("000002-3", "N", "2024-02-20", "2024-05-20", 10, 0, 0, "000002", "00009");
  }
  std::unique_ptr<TVXQuery> q;
};

// The rows of a Busca result in sorted order, for views that leave the row order open.
static std::string Ordenado(const std::string& linhas) {
  std::vector<std::string> v;
  std::stringstream in(linhas);
  for (std::string l; std::getline(in, l, ';');) v.push_back(l + ";");
  std::sort(v.begin(), v.end());
  std::string r;
  for (auto& l : v) r += l;
  return r;
}

TEST_P(EstatisticasDbTest, TitlesWithTheirPaymentsPendingAndOrder) {
  // DIAS of an unpaid title counts from the server's own date.
  SetClockSource(nullptr);
  const std::string t3 = "T3,0," + std::to_string(int(EncodeDate(2024, 3, 5)) - int(Date())) + ",-;";
  struct Caso {
    int ordem, situacao;
    std::string linhas;
  } casos[] = {
      {0, 1, "T1,2,-4,40;T1,2,-5,60;T2,1,50,0;" + t3},
      {1, 1, "T1,2,-4,40;T1,2,-5,60;" + t3 + "T2,1,50,0;"},
      {2, 1, "T1,2,-4,40;T1,2,-5,60;T2,1,50,0;" + t3},
      {0, 0, t3},  // paid and fully returned titles are left out
  };
  for (auto& c : casos)
    EXPECT_EQ(Busca(TpieTitulo, "00001", c.ordem, c.situacao, {"NUMERO", "NUM_PARC", "DIAS", "VALOR_PAGO"}), c.linhas)
        << c.ordem << c.situacao;
  EXPECT_EQ(Busca(TpieTitulo, "00001", 3, 0, {"NUMERO", "SALDO", "EMPRESA"}), "T3,80,_001;");
}

TEST_P(EstatisticasDbTest, SummaryChequesAndContacts) {
  EXPECT_EQ(Busca(TpieEstatistica, "00001", 0, 1,
                  {"CODCLI", "VLR_MAIOR_FAT", "VAL_ABERTO_DUP", "VAL_ULT_FAT", "VAL_DUP_VENC", "VAL_VENCER_DUP",
                   "VAL_TOT_DUP", "QT_NOTAS", "VAL_TOT_DEV", "VAL_ABERTO_CHE", "NUM_MAX_ATRASO_DUP", "EMPRESA"}),
            "00001,100,80,80,80,0,260,4,50,70,5,_001;");
  // Normal titles outside the period: totals without the period's values; no normal title: no row.
  EXPECT_EQ(Busca(TpieEstatistica, "00003", 0, 1, {"VAL_TOT_DUP", "QT_NOTAS", "VAL_ULT_FAT", "DAT_ULT_FAT"}),
            "10,1,-,-;");
  EXPECT_EQ(Busca(TpieEstatistica, "00002", 0, 1, {"CODCLI"}), "");

  EXPECT_EQ(Busca(TpieCheque, "00001", 0, 0, {"NUMERO", "STATUS"}), "C1,CH;");
  EXPECT_EQ(Busca(TpieCheque, "00001", 2, 1, {"NUMERO", "STATUS"}), "C1,CH;C2,CD;");

  Sql("UPDATE ENTIDADE_001 SET NOME = 'MALHARIA AZUL' WHERE CODCLI = '00001'");
  Sql("INSERT INTO CONTATO_MOV_001 (NUMERO, DATA, CODCLI, ASSUNTO) VALUES ('1', '2024-02-10', '00001', 'Cobrança')");
  Sql("INSERT INTO CONTATO_MOV_001 (NUMERO, DATA, CODCLI, ASSUNTO) VALUES ('2', '2024-03-10', '00001', 'Visita')");
  EXPECT_EQ(Busca(TpieContato, "00001", 0, 0, {"NUMERO", "NOME", "ASSUNTO"}), "1,MALHARIA AZUL,Cobrança;");
  // A customer code with an apostrophe stays a value.
  EXPECT_EQ(Busca(TpieTitulo, "0'1", 0, 1, {"NUMERO"}), "");
}

TEST_P(EstatisticasDbTest, OrdersWithQuantitiesPendingAndOrder) {
  Vendas();
  const std::vector<const char*> totais = {"NUMERO", "QTDE", "VALOR", "QTDE_PEND", "VALOR_PEND", "QTDE_F", "VALOR_F",
                                           "QTDE_CANC", "VALOR_CANC"};
  const std::string p1 = "P1,9,92,6,62,3,30,2,20;", p2 = "P2,4,40,0,0,4,40,0,0;", p3 = "P3,0,0,0,0,0,0,6,60;";
  struct Caso {
    int ordem, situacao;
    std::string linhas;
  } casos[] = {
      {0, 1, p3 + p2 + p1},  // newest issue first
      {2, 1, p3 + p2 + p1},
      {3, 1, p1 + p3 + p2},  // "Fatura": newest invoicing first
      {0, 0, p1},            // fully invoiced and fully cancelled orders are not pending
  };
  for (auto& c : casos) EXPECT_EQ(Busca(TpiePedido, "00001", c.ordem, c.situacao, totais), c.linhas) << c.ordem << c.situacao;
  EXPECT_EQ(Busca(TpiePedido, "00001", 0, 0,
                  {"NOME", "TABELA", "DESC_TABELA", "NOME_CID", "COD_EST", "DESC_COLECAO", "COD_REPCLI", "NOME_REPCLI",
                   "NOME_CID_REPCLI", "COD_EST_REPCLI", "DESC_SIT_DUP", "OBS", "PGTO"}),
            "BETO,T1,TABELA VAREJO,SAO PAULO,SP,VERAO 2024,R1,ANA,CURITIBA,PR,A VISTA,Entrega urgente,30/60;");
}

TEST_P(EstatisticasDbTest, InvoiceLinesWithOrderAndInstalmentTerms) {
  Vendas();
  // 000002's two equal lines add up; the material line AVI01 takes nothing from the product of that code;
  // the message line (a commitment) and invoices outside the period or of another customer are left out.
  EXPECT_EQ(Busca(TpieNotaFiscal, "00001", 0, 1,
                  {"FATURA", "CODIGO", "VALOR", "QTDE", "VALOR_1", "QTDE_ORIG", "EMBALAGEM", "DESCEMBALAGEM",
                   "DESC_COR", "DESC_MARCA", "DESC_COLECAO", "PED_CLI", "PGTO", "EMPRESA"}),
            "000002,CAM01,30,3,30,-,-,-,AZUL,MARCA UM,VERAO 2024,-,30 60,_001;"
            "000001,AVI01,100,1,4,-,-,-,AZUL,-,-,PC-77,30/60,_001;"
            "000001,CAM01,100,3,30,10,CX1,CAIXA PEQUENA,AZUL,MARCA UM,VERAO 2024,PC-77,30/60,_001;");
  EXPECT_EQ(Busca(TpieNotaFiscal, "00001", 0, 1, {"FATURA", "NOMEREP", "NOMETRANS", "NOMEREDESP"}),
            "000002,-,-,-;000001,BETO,TRANSPORTES SUL,REDESPACHO NORTE;000001,BETO,TRANSPORTES SUL,REDESPACHO NORTE;");
  // Instalments are blank-separated in their places, each at most five characters.
  Sql("UPDATE PEDIDO_001 SET PGTO = '' WHERE NUMERO = 'P1'");
  Titulo("000001/2", "N", "2024-02-06", "2314-02-06", 10, 0, 0, "000001", "00009");
  Busca(TpieNotaFiscal, "00001", 0, 1, {"PGTO"});
  q->Last();
  EXPECT_EQ(q->FieldByName("PGTO")->Value().AsString(), " " + std::to_string(int(EncodeDate(2314, 2, 6) - EncodeDate(2024, 2, 6))).substr(0, 5) + std::string(10, ' '));
}

TEST_P(EstatisticasDbTest, ShopSalesWithQuantities) {
  Vendas();
  const std::vector<const char*> colunas = {"CODVEN", "NOMECLI", "NOMEREP", "CODREP", "CNPJ", "QUANTIDADE",
                                            "DESC_TABELA", "EMPRESA"};
  const std::string v1 = "1,MALHARIA AZUL,BETO,R2,11.111.111/0001-11,5.5,TABELA VAREJO,_001;",
                    v2 = "2,MALHARIA AZUL,-,-,11.111.111/0001-11,-,-,_001;";
  EXPECT_EQ(Busca(TpieVarejo, "00001", 0, 1, colunas), v1 + v2);
  EXPECT_EQ(Busca(TpieVarejo, "00001", 2, 1, colunas), v2 + v1);  // by date
}

TEST_P(EstatisticasDbTest, FaturaOrderLeavesTitlesAndChequesUnordered) {
  for (TOpcaoInfEst opcao : {TpieTitulo, TpieCheque}) {
    const std::string linhas = Busca(opcao, "00001", 3, 1, {"NUMERO"});
    EXPECT_EQ(q->SQL().Text().find("ORDER BY"), std::string::npos) << opcao;
    EXPECT_EQ(Ordenado(linhas), opcao == TpieTitulo ? "T1;T1;T2;T3;" : "C1;C2;") << opcao;
  }
}

TEST_P(EstatisticasDbTest, AllCompaniesGiveEachRowItsCompany) {
  {
    auto con = Connect();
    vx_datacore::InstalaBanco(*con, "002", Esquema());
    con->DefaultTransaction().Commit();
  }
  Vendas();
  for (const char* c : {
           "INSERT INTO ENTIDADE_002 (CODCLI, NOME) VALUES ('00001', 'MALHARIA AZUL FILIAL')",
           "INSERT INTO RECEBER_002 (NUMERO, CODCLI, STATUS, FATURA, DT_EMISSAO, DT_VENCTO, VALOR, VALOR2, VALOR_PAGO, "
           "VAL_DEV, JUROS, DESCONTO) VALUES ('T9', '00001', 'N', 'F9', '2024-02-12', '2024-03-12', 40, 40, 0, 0, 0, 0)",
           // invoice 000005 only in _002, its instalment 45 days there and 10 days in a decoy of _001
           "INSERT INTO RECEBER_002 (NUMERO, CODCLI, STATUS, DT_EMISSAO, DT_VENCTO, VALOR, VALOR2, VALOR_PAGO, VAL_DEV, "
           "JUROS, DESCONTO) VALUES ('000005/1', '00009', 'N', '2024-02-20', '2024-04-05', 1, 1, 0, 0, 0, 0)",
           "INSERT INTO RECEBER_001 (NUMERO, CODCLI, STATUS, DT_EMISSAO, DT_VENCTO, VALOR, VALOR2, VALOR_PAGO, VAL_DEV, "
           "JUROS, DESCONTO) VALUES ('000005/1', '00009', 'N', '2024-02-20', '2024-03-01', 1, 1, 0, 0, 0, 0)",
           "INSERT INTO NOTA_002 (FATURA, CODCLI, DT_EMISSAO, VALOR) VALUES ('000005', '00001', '2024-02-20', 7)",
           "INSERT INTO NOTAITEN_002 (FATURA, ORDEM, CODIGO, QTDE, VALOR, EMPENHO) VALUES ('000005', 1, 'CAM01', 1, 7, 'N')",
           "INSERT INTO PEDIDO_002 (NUMERO, CODCLI, DT_EMISSAO) VALUES ('P9', '00001', '2024-02-07')",
           "INSERT INTO PED_ITEN_002 (NUMERO, ORDEM, CODIGO, QTDE, QTDE_F, QTDE_CANC, PRECO) VALUES ('P9', 1, 'CAM01', 2, 0, 0, 10)",
           "INSERT INTO VOZUV_002 (CODVEN, CODCLI, DATA, VALOR) VALUES (1, '00001', '2024-02-09', 8)",
       })
    Sql(c);
  EXPECT_EQ(Ordenado(Busca(TpieEstatistica, "00001", 0, 1, {"EMPRESA", "VAL_TOT_DUP", "QT_NOTAS"}, true)),
            "_001,260,4;_002,40,1;");
  EXPECT_EQ(Busca(TpieTitulo, "00001", 0, 1, {"NUMERO", "EMPRESA"}, true), "T1,_001;T1,_001;T2,_001;T3,_001;T9,_002;");
  EXPECT_EQ(Busca(TpieNotaFiscal, "00001", 0, 1, {"FATURA", "CODIGO", "PGTO", "EMPRESA"}, true),
            "000002,CAM01,30 60,_001;000005,CAM01,45,_002;000001,AVI01,30/60,_001;000001,CAM01,30/60,_001;");
  EXPECT_EQ(Busca(TpieVarejo, "00001", 2, 1, {"CODVEN", "NOMECLI", "EMPRESA"}, true),
            "2,MALHARIA AZUL,_001;1,MALHARIA AZUL FILIAL,_002;1,MALHARIA AZUL,_001;");
  EXPECT_EQ(Busca(TpiePedido, "00001", 0, 0, {"NUMERO", "QTDE_PEND"}, true), "P9,2;P1,6;");
  // Without the box only the current company.
  EXPECT_EQ(Busca(TpieVarejo, "00001", 0, 1, {"CODVEN", "EMPRESA"}), "1,_001;2,_001;");
}

VX_DB_SERVERS(EstatisticasDbTest);
