// Customer credit: overdue titles, user limits, credit figures and the financial blocking of orders.
#include <gtest/gtest.h>

#include "FuncaoFat.h"
#include "Funcoes/Credito.h"
#include "support/negocio_base.h"
#include "vcl/eventloop.h"

using namespace Funcoes;

namespace {
const vcl::TDateTime kHoje = vcl::EncodeDate(2024, 6, 15);
std::string DataIso(int diasAtras) { return "'" + vcl::FormatDateTime("yyyy-mm-dd", kHoje - diasAtras) + "'"; }
}  // namespace

class CreditoDbTest : public NegocioDbTest {
protected:
  void SetUp() override {
    NegocioDbTest::SetUp();
    if (IsSkipped()) return;
    {
      auto con = Connect();
      vx_datacore::InstalaBanco(*con, "002", Esquema());
      con->DefaultTransaction().Commit();
    }
    vcl::UseVirtualClock(kHoje + 0.5);
    // 00001 and 00002 are one debtor (same CNPJ); 00003 has no CNPJ; 00004 and 00005 form an analysed group.
    Sql("UPDATE ENTIDADE_001 SET CNPJ = '11.111.111/0001-11' WHERE CODCLI IN ('00001','00002')");
    Sql("INSERT INTO ENTIDADE_001 (CODCLI, GRUPO, CNPJ) VALUES ('00004', 'G1', '44.444.444/0001-44')");
    Sql("INSERT INTO ENTIDADE_001 (CODCLI, GRUPO, CNPJ) VALUES ('00005', 'G1', '__.___.___/____-__')");
    Sql("INSERT INTO GRUPO_CLI_001 (CODIGO, ANALISE) VALUES ('G1', 'S')");
    Sql("INSERT INTO ENTIDADE_002 (CODCLI, CNPJ) VALUES ('00009', '11.111.111/0001-11')");
    Sql("INSERT INTO ACESSO_USUARIOS (CODIGO, NOME) VALUES ('0001', 'JOAO')");
    for (auto [tipo, cod, valor] : std::vector<std::tuple<const char*, int, const char*>>{
             {"VEN", 30, "S"}, {"VEN", 40, "S"}, {"VEN", 50, "S"}, {"VEN", 60, "30"}, {"VEN", 240, "90"},
             {"FIN", 90, "N"}, {"FIN", 130, "S"}})
      Parametro(tipo, cod, valor);
  }
  void TearDown() override {
    vcl::UseWallClock();
    FatCliente.reset();
    vUsuarioCodigo = "";
    NegocioDbTest::TearDown();
  }
  // A title: balance = valor - pago; due and issued so many days ago.
  void Titulo(const std::string& tabela, const std::string& numero, const std::string& cli, const std::string& status,
              double valor, double pago, int vencidoHa, int emitidoHa = 30, const std::string& situacao = "A") {
    Sql("INSERT INTO " + tabela + " (NUMERO, CODCLI, STATUS, VALOR2, VALOR_PAGO, DESCONTO, JUROS, VAL_DEV, "
        "DT_VENCTO, DT_EMISSAO, SITUACAO) VALUES ('" + numero + "', '" + cli + "', '" + status + "', " +
        PermanecePonto(valor) + ", " + PermanecePonto(pago) + ", 0, 0, 0, " + DataIso(vencidoHa) + ", " +
        DataIso(emitidoHa) + ", '" + situacao + "')");
  }
  vcl::TScriptedUIDriver ui;
};

TEST_P(CreditoDbTest, ObsClienteShowsOnlyANonBlankNote) {
  struct Caso {
    const char* obs;  // nullptr: null column
    bool mostra;
  } casos[] = {{"Cliente paga com atraso", true}, {"   ", false}, {nullptr, false}};
  for (auto& c : casos) {
    Sql(std::string("UPDATE ENTIDADE_001 SET OBS = ") + (c.obs ? "'" + std::string(c.obs) + "'" : "NULL") +
        " WHERE CODCLI = '00001'");
    ui.Clear();
    ObsCliente("00001");
    ASSERT_EQ(ui.Shown.size(), c.mostra ? 1u : 0u) << (c.obs ? c.obs : "null");
    if (c.mostra) {
      EXPECT_EQ(vcl::Trim(ui.Last().Text), c.obs);
      EXPECT_EQ(ui.Last().Caption, "Quelvo Sistemas");
      EXPECT_EQ(ui.Last().Type, vcl::mtWarning);
    }
  }
  ui.Clear();
  ObsCliente("99999");
  EXPECT_TRUE(ui.Shown.empty());
}

TEST_P(CreditoDbTest, OverdueTitlesOfTheDebtorInEveryCompany) {
  struct Caso {
    const char *tabela, *cli, *status;
    double valor, pago;
    int vencidoHa;
    const char* consulta;
    bool atraso, vencidas;
  } casos[] = {
      {"RECEBER_001", "00001", "N", 100, 0, 0, "00001", false, false},       // due today is not overdue
      {"RECEBER_001", "00001", "N", 100, 99.99, 1, "00001", true, true},     // 0,01 open since yesterday
      {"RECEBER_001", "00001", "N", 100, 100, 10, "00001", false, false},    // paid
      {"RECEBER_001", "00001", "DV", 100, 0, 10, "00001", true, false},      // a return title
      {"RECEBER_001", "00001", "A", 100, 0, 10, "00001", false, false},      // an advance
      {"RECEBER_001", "00002", "N", 100, 0, 10, "00001", true, true},        // same CNPJ
      {"RECEBER_001", "00002", "N", 100, 0, 10, "00003", false, false},      // no CNPJ: own titles only
      {"RECEBER_001", "00003", "N", 100, 0, 10, "00003", true, true},
      {"RECEBER_002", "00009", "N", 100, 0, 10, "00001", true, true},        // other company, same CNPJ
      {"RECEBER_002", "00003", "N", 100, 0, 10, "00003", false, false},      // 00003 is not known in company 2
  };
  for (auto& c : casos) {
    Sql("DELETE FROM RECEBER_001");
    Sql("DELETE FROM RECEBER_002");
    Titulo(c.tabela, "T1", c.cli, c.status, c.valor, c.pago, c.vencidoHa);
    SCOPED_TRACE(std::string(c.tabela) + " " + c.cli + " " + c.status + " -> " + c.consulta);
    EXPECT_EQ(DuplicatasAtraso(c.consulta), c.atraso);
    EXPECT_EQ(DuplicatasVencidas(c.consulta), c.vencidas);
  }
}

TEST_P(CreditoDbTest, ValidaLimiteUsuario) {
  Sql("INSERT INTO VALIDA_CAMPO (TIPO, USUARIO, VALOR) VALUES ('3', '0001', '1000')");
  Sql("INSERT INTO VALIDA_CAMPO (TIPO, USUARIO, VALOR) VALUES ('5', '0001', '12,5')");
  Sql("INSERT INTO VALIDA_CAMPO (TIPO, USUARIO, VALOR) VALUES ('4', '0001', NULL)");
  Sql("INSERT INTO VALIDA_CAMPO (TIPO, USUARIO, VALOR) VALUES ('1', '0002', '999999')");
  struct Caso {
    const char* codigo;  // vUsuarioCodigo ("" looks the user up by name)
    const char* tipo;
    double valor;
    bool mostra, obrigatorio, resultado;
  } casos[] = {
      {"", "3", 1000, true, false, true},       {"", "3", 1000.01, true, false, false},
      {"", "3", 1000.01, false, false, false},  {"", "5", 12.5, true, true, true},
      {"", "5", 12.51, true, true, false},      {"", "2", 5, true, false, true},   // no row, not obliged
      {"", "2", 5, true, true, false},          {"", "2", 0, false, true, false},
      {"", "4", 0, true, false, false},         // null limit
      {"", "1", 100, true, true, false},        // another user's row
      {"0002", "1", 100, true, true, true},
  };
  for (auto& c : casos) {
    vUsuarioCodigo = c.codigo;
    ui.Clear();
    SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.valor));
    EXPECT_EQ(ValidaLimiteUsuario(c.tipo, c.valor, c.mostra, c.obrigatorio), c.resultado);
    const bool aviso = !c.resultado && c.mostra;
    ASSERT_EQ(ui.Shown.size(), aviso ? 1u : 0u);
    if (aviso) {
      EXPECT_EQ(ui.Last().Text, "Valor Limite do Usuário Ultrapassado. Operação Cancelada.");
      EXPECT_EQ(ui.Last().Caption, "Quelvo Sistemas");
    }
  }
  vUsuarioCodigo = "";
  Sql("INSERT INTO VALIDA_CAMPO (TIPO, USUARIO, VALOR) VALUES ('6', '0001', 'abc')");
  EXPECT_THROW(ValidaLimiteUsuario("6", 1, false, false), vcl::EConvertError);
}

TEST_P(CreditoDbTest, CreditFiguresOfTheDebtor) {
  Titulo("RECEBER_001", "R1", "00001", "N", 100, 0, -10);
  Titulo("RECEBER_001", "R2", "00002", "N", 50, 0, -10);
  Titulo("RECEBER_001", "R3", "00001", "CH", 30, 0, -10);
  Titulo("RECEBER_001", "R4", "00001", "N", 40, 0, -10, 30, "P");   // settled situation
  Titulo("RECEBER_001", "R5", "00001", "N", 20, 25, -10);           // overpaid
  Titulo("RECEBER_001", "R6", "00001", "A", 200, 0, -10);           // advance: raises the limit
  Titulo("RECEBER_001", "R7", "00001", "DV", 10, 0, -10);           // return: raises the limit
  Titulo("RECEBER_001", "R8", "00003", "N", 70, 0, -10);
  Titulo("RECEBER_001", "R9", "00004", "N", 11, 0, -10);
  Titulo("RECEBER_001", "R10", "00005", "CD", 22, 0, -10);
  Titulo("RECEBER_002", "R11", "00009", "N", 1000, 0, -10);
  Sql("UPDATE ENTIDADE_001 SET CREDITO = 100 WHERE CODCLI = '00001'");
  Sql("INSERT INTO PEDIDO_001 (NUMERO, CODCLI, PER_DESC) VALUES ('P1', '00004', 10)");
  Sql("INSERT INTO PED_ITEN_001 (NUMERO, CODIGO, QTDE, PRECO, IPI) VALUES ('P1', 'CAM01', 2, 100, 10)");
  Sql("INSERT INTO PEDIDO_001 (NUMERO, CODCLI, PER_DESC) VALUES ('P2', '00005', 0)");
  Sql("INSERT INTO PED_ITEN_001 (NUMERO, CODIGO, QTDE, PRECO, IPI) VALUES ('P2', 'CAM01', 1, 50, NULL)");
  Sql("INSERT INTO PEDIDO_001 (NUMERO, CODCLI, PER_DESC) VALUES ('P3', '00004', 0)");
  Sql("INSERT INTO PED_ITEN_001 (NUMERO, CODIGO, QTDE, PRECO, IPI) VALUES ('P3', 'CAM01', 0, 500, 0)");

  struct Caso {
    const char *cli, *fin90, *fin130;
    double aberto, pedidos;
  } casos[] = {
      {"00001", "N", "S", 180, 0},   {"00001", "N", "N", 150, 0}, {"00001", "S", "S", 1180, 0},
      {"00003", "N", "S", 70, 0},    {"00004", "N", "S", 33, 248}, {"00005", "N", "S", 33, 248},
  };
  for (auto& c : casos) {
    Parametro("FIN", 90, c.fin90);
    Parametro("FIN", 130, c.fin130);
    TFatCliente f(*db);
    f.Codcli = c.cli;
    SCOPED_TRACE(std::string(c.cli) + " FIN90=" + c.fin90 + " FIN130=" + c.fin130);
    EXPECT_DOUBLE_EQ(f.VlrEmAberto(), c.aberto);
    EXPECT_DOUBLE_EQ(f.VlrPedidos(), c.pedidos);
  }
  Parametro("FIN", 90, "N");
  Parametro("FIN", 130, "S");
  TFatCliente f(*db);
  f.Codcli = "00001";
  f.ValorFaturamento = 130;  // 180 open + 130 = 100 credit + 200 advance + 10 return
  EXPECT_TRUE(f.LimiteCredito("F"));
  EXPECT_DOUBLE_EQ(f.VlrLimite, 310);
  f.ValorFaturamento = 130.01;
  EXPECT_FALSE(f.LimiteCredito("F"));
  f.Codcli = "00004";  // no credit: 33 open + 248 in orders
  f.ValorFaturamento = 0;
  EXPECT_FALSE(f.LimiteCredito("P"));
  EXPECT_DOUBLE_EQ(f.VlrLimite, 0);
  Sql("UPDATE ENTIDADE_001 SET CREDITO = 281 WHERE CODCLI = '00004'");
  EXPECT_TRUE(f.LimiteCredito("P"));
  EXPECT_TRUE(f.LimiteCredito("F"));
  Sql("UPDATE ENTIDADE_001 SET CREDITO = 280.99 WHERE CODCLI = '00004'");
  EXPECT_FALSE(f.LimiteCredito("P"));
}

TEST_P(CreditoDbTest, CreditLimitEdgeCases) {
  // 00003: no CNPJ, no group; 00006 and 00007 carry the empty CNPJ mask.
  Sql("INSERT INTO ENTIDADE_001 (CODCLI, CNPJ, CREDITO) VALUES ('00006', '__.___.___/____-__', 50)");
  Sql("INSERT INTO ENTIDADE_001 (CODCLI, CNPJ) VALUES ('00007', '__.___.___/____-__')");
  Titulo("RECEBER_001", "M1", "00006", "N", 50, 0, -10);
  Titulo("RECEBER_001", "M2", "00007", "N", 70, 0, -10);
  struct Caso {
    const char *cli, *tipo;
    double valor;
    bool dentro;
    double limite;
  } casos[] = {
      {"00003", "F", 0, true, 0},      {"00003", "F", 0.01, false, 0}, {"00003", "F", -5, true, 0},
      {"00006", "F", 0, true, 50},     {"00006", "F", 0.01, false, 50},  // the mask: its own title only
      {"00006", "X", 1000, true, 50},  // another kind tests nothing more than the open value
      {"00006", "P", 0, true, 50},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(std::string(c.cli) + " " + c.tipo + " " + std::to_string(c.valor));
    TFatCliente f(*db);
    f.Codcli = c.cli;
    f.ValorFaturamento = c.valor;
    EXPECT_EQ(f.LimiteCredito(c.tipo), c.dentro);
    EXPECT_DOUBLE_EQ(f.VlrLimite, c.limite);
  }

  // An order with 10 % discount, items of 1000.00 and IPI of 5 %.
  Sql("INSERT INTO PEDIDO_001 (NUMERO, CODCLI, PER_DESC) VALUES ('P5', '00003', 10)");
  Sql("INSERT INTO PED_ITEN_001 (NUMERO, CODIGO, QTDE, PRECO, IPI) VALUES ('P5', 'CAM01', 4, 250, 5)");
  TFatCliente f(*db);
  f.Codcli = "00003";
  EXPECT_DOUBLE_EQ(f.ValorPedidos(), 945);

  // With FIN 90 "S" advances and returns of every company raise the limit; orders count only in the
  // user's companies.
  Parametro("FIN", 90, "S");
  Titulo("RECEBER_002", "A2", "00003", "A", 40, 0, -10);
  Titulo("RECEBER_002", "D2", "00003", "DV", 5, 0, -10);
  Sql("INSERT INTO PEDIDO_002 (NUMERO, CODCLI, PER_DESC) VALUES ('P6', '00003', 0)");
  Sql("INSERT INTO PED_ITEN_002 (NUMERO, CODIGO, QTDE, PRECO, IPI) VALUES ('P6', 'CAM01', 1, 100, 0)");
  EXPECT_DOUBLE_EQ(f.ValorAntecipa(), 40);
  EXPECT_DOUBLE_EQ(f.ValorDevol(), 5);
  EXPECT_DOUBLE_EQ(f.ValorPedidos(), 1045);
  Sql("INSERT INTO ACESSO_EMPRESA (USUARIO, EMPRESA, ATIVO) VALUES ('0001', '001', 'S')");
  EXPECT_DOUBLE_EQ(f.ValorPedidos(), 945);
  EXPECT_DOUBLE_EQ(f.ValorAntecipa(), 40);
  f.ValorFaturamento = 45;
  EXPECT_TRUE(f.LimiteCredito("F"));
  EXPECT_DOUBLE_EQ(f.VlrLimite, 45);

  // A physical RECEBER shared by every company keeps the sums on it alone; a shared RECEBERB does not.
  Sql("INSERT INTO ARQLOCAL (ARQUIVO) VALUES ('RECEBERB_001')");
  EXPECT_DOUBLE_EQ(f.ValorAntecipa(), 40);
  Sql("INSERT INTO ARQLOCAL (ARQUIVO) VALUES ('RECEBER_001')");
  EXPECT_DOUBLE_EQ(f.ValorAntecipa(), 0);
}

TEST_P(CreditoDbTest, BillingStatistics) {
  Titulo("RECEBER_001", "S1", "00003", "N", 1000, 0, -10);
  auto fat = NovaConexao();  // the invoicing screen's own connection
  fat->Transaction()->AutoCommit = false;
  TFatCliente f;
  f.SetDatabase(*fat);
  f.Codcli = "00003";
  f.ValorFaturamento = 500;
  f.MaiorAcumulo();
  f.MaiorFaturamento();
  f.UltimoFaturamento();
  const std::string colunas =
      "SELECT MAIOR_ACUMULO || '|' || DATA_ACUMULO || '|' || MAIOR_FAT || '|' || DT_MAIOR_FAT || '|' || ULTIMO_FAT "
      "|| '|' || DT_ULTIMO_FAT FROM ENTIDADE_001 WHERE CODCLI = '00003'";
  EXPECT_EQ(Valor(colunas), "");  // not committed: the caller's transaction
  fat->Commit();
  auto linha = [&] {
    auto c = Connect();
    auto cur = c->Prepare("SELECT MAIOR_ACUMULO, DATA_ACUMULO, MAIOR_FAT, DT_MAIOR_FAT, ULTIMO_FAT, DT_ULTIMO_FAT "
                          "FROM ENTIDADE_001 WHERE CODCLI = '00003'")
                   ->Open();
    std::vector<vcl::Variant> row;
    cur->Fetch(row);
    c->DefaultTransaction().Commit();
    std::string r;
    for (auto& v : row) r += (r.empty() ? "" : "|") + (v.IsNumeric() ? PermanecePonto(v.AsFloat()) : v.AsString());
    return r;
  };
  EXPECT_EQ(linha(), "1500|15/06/2024|500|15/06/2024|500|15/06/2024");
  // A day later, smaller values: only the last invoice changes.
  vcl::UseVirtualClock(kHoje + 1.5);
  f.ValorFaturamento = 100;
  f.MaiorAcumulo();  // 1000 + 100 < 1500
  f.MaiorFaturamento();
  f.UltimoFaturamento();
  fat->Commit();
  EXPECT_EQ(linha(), "1500|15/06/2024|500|15/06/2024|100|16/06/2024");
  f.ValorFaturamento = 600;
  f.MaiorAcumulo();
  f.MaiorFaturamento();
  fat->Commit();
  EXPECT_EQ(linha(), "1600|16/06/2024|600|16/06/2024|100|16/06/2024");
}

TEST_P(CreditoDbTest, BloqueioPedidoFinanceiro) {
  const std::string t1 = "Data de Analise financeira excedida. Pedido Bloqueado.";
  const std::string t2 = "Cliente com Titulos em Atraso. Pedido Bloqueado.";
  const std::string t3 = "Cliente sem faturamentos anteriores. Pedido Bloqueado.";
  const std::string t4 = "O limite de crédito do cliente foi excedido! Pedido Bloqueado.";
  const std::string t5 = "Data do Ultimo Faturamento maior que limite de dias para analise! Pedido Bloqueado.";
  Sql("INSERT INTO MENSAGEM_001 (CODMEN, PADRAO) VALUES ('M1', '1')");
  Sql("INSERT INTO MENSAGEM_001 (CODMEN, PADRAO) VALUES ('M3', '3')");
  Sql("INSERT INTO MENSAGEM_001 (CODMEN, PADRAO) VALUES ('M4', '4')");
  Sql("INSERT INTO MENSAGEM_001 (CODMEN, PADRAO) VALUES ('M5', '5')");
  // A stored order of 00001 worth 500.
  Sql("INSERT INTO PEDIDO_001 (NUMERO, CODCLI, PER_DESC) VALUES ('000001', '00001', 0)");
  Sql("INSERT INTO PED_ITEN_001 (NUMERO, CODIGO, QTDE, PRECO, IPI) VALUES ('000001', 'CAM01', 10, 50, 0)");

  struct Caso {
    const char* nome;
    int analiseHa;     // -1: no analysis date
    int emitidoHa;     // last normal title of 00001 issued so many days ago, paid; -1: no title at all
    int vencidoHa;     // an open overdue title of 100 (-1: none)
    const char* pedido;
    double valor;
    bool bloqueado;
    const char* codigo;
    std::string aviso;
  } casos[] = {
      {"clean", 30, 90, -1, "000009", 100, false, "", ""},
      {"analysis expired", 31, 90, -1, "000009", 100, true, "M1", t1},
      {"no analysis date", -1, 10, -1, "000009", 100, false, "", ""},
      {"invoiced too long ago", 0, 91, -1, "000009", 100, true, "M5", t5},
      {"never invoiced", 0, -1, -1, "000009", 100, true, "M3", t3 + "\r" + t5},
      {"overdue and over the limit, no message 2", 0, 10, 1, "000009", 1000, true, "M4", t2 + "\r" + t4},
      {"stored order not counted twice", 0, 10, -1, "000001", 500, false, "", ""},
      {"new order counted", 0, 10, -1, "000009", 500.01, true, "M4", t4},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("DELETE FROM RECEBER_001");
    Sql(std::string("UPDATE ENTIDADE_001 SET CREDITO = 1000, DT_ANALISE = ") +
        (c.analiseHa < 0 ? "NULL" : DataIso(c.analiseHa)) + " WHERE CODCLI = '00001'");
    if (c.emitidoHa >= 0) Titulo("RECEBER_001", "E1", "00001", "N", 100, 100, c.emitidoHa - 30, c.emitidoHa);
    if (c.vencidoHa >= 0) Titulo("RECEBER_001", "V1", "00001", "N", 100, 0, c.vencidoHa, 5);
    ui.Clear();
    String codigo = "lixo";
    EXPECT_EQ(BloqueioPedidoFinanceiro(c.pedido, "00001", c.valor, codigo), c.bloqueado);
    EXPECT_EQ(codigo, c.codigo);
    ASSERT_EQ(ui.Shown.size(), c.bloqueado ? 1u : 0u);
    if (c.bloqueado) {
      EXPECT_EQ(ui.Last().Text, c.aviso);
      EXPECT_EQ(ui.Last().Caption, "Quelvo Sistemas");
      EXPECT_EQ(ui.Last().Type, vcl::mtWarning);
    }
    ASSERT_TRUE(FatCliente);
    EXPECT_EQ(FatCliente->Codcli, "00001");
    EXPECT_DOUBLE_EQ(FatCliente->VlrPedidos(), 500);
    EXPECT_DOUBLE_EQ(FatCliente->ValorFaturamento, std::string(c.pedido) == "000001" ? 0 : c.valor);
  }
}

TEST_P(CreditoDbTest, BlockingRulesFollowTheirParameters) {
  // A customer that breaks every rule is not blocked when the switches are off.
  Sql("UPDATE ENTIDADE_001 SET DT_ANALISE = " + DataIso(400) + " WHERE CODCLI = '00003'");
  Titulo("RECEBER_002", "X", "00003", "N", 10, 0, 5);  // another company: not "invoiced" here
  for (auto [cod, valor] : std::vector<std::pair<int, const char*>>{{30, "N"}, {40, "N"}, {50, "N"}, {240, "0"}})
    Parametro("VEN", cod, valor);
  Parametro("VEN", 60, "x");  // not a number: 0 days
  String codigo;
  EXPECT_TRUE(BloqueioPedidoFinanceiro("000009", "00003", 10, codigo));
  EXPECT_EQ(ui.Last().Text, "Data de Analise financeira excedida. Pedido Bloqueado.");
  Sql("UPDATE ENTIDADE_001 SET DT_ANALISE = " + DataIso(0) + " WHERE CODCLI = '00003'");
  ui.Clear();
  EXPECT_FALSE(BloqueioPedidoFinanceiro("000009", "00003", 10, codigo));
  EXPECT_TRUE(ui.Shown.empty());
  EXPECT_EQ(codigo, "");
}

VX_DB_SERVERS(CreditoDbTest);
