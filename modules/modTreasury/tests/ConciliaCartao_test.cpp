// Card reconciliation by order: the acquirers' .xlsx settlement reports (Yapay, Pagar.me) read into
// the file list, the order instalments preselected by transaction, "Gravar" settling them with the
// fee as discount and one bank entry, recording a line again not adding twice, and unticking undoing
// an instalment's settlement with its part of the bank entry.
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <variant>

#include "Tabela.h"
#include "Tesouraria.h"
#include "VXDBGrid.h"
#include "vcl/db.h"
#include "vcl/dbgrids.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

using Celula = std::variant<std::monostate, std::string, double>;

class ConciliaCartaoTest : public TesourariaTeste {
protected:
  void SetUp() override {
    TesourariaTeste::SetUp();
    if (IsSkipped()) return;
    Sql("INSERT INTO ENTIDADE_001 (CODCLI, NOME) VALUES ('00010', 'LOJAS ALFA')");
    Pedido("005001", "TX1", {{"005001/1", 100}, {"005001/2", 100}});
    Pedido("005002", "TX2", {{"005002/1", 50}});
  }
  void Pedido(const std::string& numero, const std::string& transacao,
              std::vector<std::pair<std::string, double>> parcelas) {
    Sql("INSERT INTO PEDIDO_001 (NUMERO, CODCLI, ID_TRANSACAO, PED_CLI, DT_EMISSAO) VALUES ('" + numero +
        "', '00010', '" + transacao + "', 'PC" + numero + "', '" + Dia(-10) + "')");
    for (auto& [titulo, valor] : parcelas)
      Sql("INSERT INTO RECEBER_001 (NUMERO, PEDIDO, CODCLI, STATUS, DT_EMISSAO, DT_VENCTO, VALOR, VALOR2, VALOR_PAGO,"
          " DESCONTO, JUROS, VAL_DEV, CLASSE, HISTORICO) VALUES ('" + titulo + "', '" + numero + "', '00010', 'N', '" +
          Dia(-10) + "', '" + Dia(20) + "', " + std::to_string(valor) + ", " + std::to_string(valor) +
          ", 0, 0, 0, 0, '000100', '0001')");
  }
  std::string Planilha(const std::vector<std::vector<Celula>>& linhas) {
    const std::string arquivo = std::string(pasta) + "/repasse.xlsx";
    lxw_workbook* wb = workbook_new(arquivo.c_str());
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    for (size_t r = 0; r < linhas.size(); ++r)
      for (size_t c = 0; c < linhas[r].size(); ++c) {
        if (auto* t = std::get_if<std::string>(&linhas[r][c]))
          worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), t->c_str(), nullptr);
        else if (auto* n = std::get_if<double>(&linhas[r][c]))
          worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), *n, nullptr);
      }
    workbook_close(wb);
    return arquivo;
  }
  TForm* Abre(int operadora, const std::string& arquivo) {
    TForm* f = AbreTela("modTreasury", "TFmConcilia");
    EXPECT_NE(f, nullptr) << Ultima();
    if (!f) return f;
    Aba(f, "TabCartoes");
    C<TComboBox>(f, "cbCartao_Operadora")->SetItemIndex(operadora);
    C<TComboBox>(f, "cbCartao_Operadora")->OnChange(C(f, "cbCartao_Operadora"));
    Escreve(f, "EdCartao_Arquivo", arquivo);
    Escreve(f, "EdtContaMoeda", "12345");
    return f;
  }
  TDataSet* Vendas(TForm* f) { return C<TDBGrid>(f, "GridCC")->DataSource()->DataSet(); }
  TDataSet* Arq(TForm* f) { return C<TDBGrid>(f, "GridCartaoArq")->DataSource()->DataSet(); }
  std::string Sel(TDataSet* d, const char* chave) {
    std::string r;
    for (d->First(); !d->Eof(); d->Next())
      r += std::string(d->FieldByName(chave)->AsString()) + "=" + std::string(d->FieldByName("SEL")->AsString()) + " ";
    return r;
  }
  void Grava(TForm* f, const std::string& data) {
    driver->AnswerModal([this, data](TCustomForm& d) {
      C<TCustomEdit>(&d, "Edit")->SetText(data);
      Clica(&d, "OKButton");
    });
    driver->Shown.clear();
    Clica(f, "BitBtn13");
  }
  std::string Receber() {
    return Linhas("SELECT NUMERO, VALOR_PAGO, DESCONTO, JUROS FROM RECEBER_001 ORDER BY NUMERO");
  }
};

TEST_P(ConciliaCartaoTest, YapayLiquidaComTaxaComoDescontoERegravarNaoSoma) {
  const std::string hoje = std::string(FormatDateTime("dd/mm/yyyy", Date()));
  const std::string arquivo = Planilha({
      {"Data", "", "Transacao", "Meio", "Id", "Liquido", "", "", "", "", "Parcela"},
      {hoje, "", "TX1", "CREDITO 2X", "Y1", 96.5, "", "", "", "", 1.0},
      {hoje, "", "TX1", "CREDITO 2X", "Y2", 96.5, "", "", "", "", 2.0},
      {hoje, "", "TX9", "DEBITO", "Y3", 10.0, "", "", "", "", 1.0},
  });
  TForm* f = Abre(4, arquivo);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(std::string(C<TComboBox>(f, "CbCartao_TipoConcilia")->Text()), "Pedido");
  EXPECT_FALSE(C<TComboBox>(f, "CbCartao_TipoConcilia")->Enabled());
  Clica(f, "BtCartao_Consultar");
  EXPECT_EQ(Mostrados(), std::vector<std::string>{});
  EXPECT_EQ(Sel(Vendas(f), "TITULO"), "005001/1=1 005001/2=1 005002/1=0 ");
  EXPECT_EQ(Sel(Arq(f), "ID"), "Y1=1 Y2=1 Y3=0 ");

  Grava(f, hoje);
  EXPECT_EQ(Ultima(), "Operação concluída com sucesso.");
  EXPECT_EQ(Receber(), "005001/1|96.50|3.50|0.00\n005001/2|96.50|3.50|0.00\n005002/1|0.00|0.00|0.00\n");
  EXPECT_EQ(Linhas("SELECT NUMERO, DOCTO, VALOR_PAGO, DESCONTO2, COMISSAO, OBS FROM RECEBERB_001 ORDER BY NUMERO, COMISSAO DESC"),
            "005001/1|Y1|96.50|0.00|S|CREDITO 2X\n005001/1|Y1|0.00|3.50|N|CREDITO 2X\n"
            "005001/2|Y2|96.50|0.00|S|CREDITO 2X\n005001/2|Y2|0.00|3.50|N|CREDITO 2X\n");
  EXPECT_EQ(Linhas("SELECT CONTA, OPERACAO, VALOR, TIPO, OBSERVACAO FROM CONTACOR_001"),
            "12345|+|193.00|R|Conciliação de cartões\n");
  EXPECT_EQ(Conta("LOG", "TELA = 'CONCILIACAO'"), 2);

  // The same lines recorded again: the instalments end as before, one bank entry of the new recording.
  Grava(f, hoje);
  EXPECT_EQ(Receber(), "005001/1|96.50|3.50|0.00\n005001/2|96.50|3.50|0.00\n005002/1|0.00|0.00|0.00\n");
  EXPECT_EQ(Conta("RECEBERB_001"), 4);
  EXPECT_EQ(Linhas("SELECT VALOR FROM CONTACOR_001"), "193.00\n");

  // Listing settled and open ones, unticking one instalment undoes only its settlement.
  C<TRadioGroup>(f, "RgCartao_Busca")->SetItemIndex(2);
  Clica(f, "BtCartao_Consultar");
  ASSERT_TRUE(Vendas(f)->Locate("TITULO", Variant(String("005001/2"))));
  EXPECT_EQ(std::string(Vendas(f)->FieldByName("SEL_ORIG")->AsString()), "1");
  Vendas(f)->Edit();
  Vendas(f)->FieldByName("SEL")->SetAsString("0");
  Vendas(f)->Post();
  EXPECT_EQ(Sel(Arq(f), "ID"), "Y1=1 Y2=0 Y3=0 ");
  Grava(f, hoje);
  EXPECT_EQ(Receber(), "005001/1|96.50|3.50|0.00\n005001/2|0.00|0.00|0.00\n005002/1|0.00|0.00|0.00\n");
  EXPECT_EQ(Conta("RECEBERB_001", "NUMERO = '005001/2'"), 0);
  // The kept instalment was recorded again: the earlier entry lost both lines' parts and went.
  EXPECT_EQ(Linhas("SELECT VALOR FROM CONTACOR_001"), "96.50\n");
}

TEST_P(ConciliaCartaoTest, PagarMeTaxaPositivaDataDaContabilizacaoEChecagens) {
  const std::string arquivo = Planilha({
      {"Data", "", "Id", "", "Transacao", "Parcela", "Meio", "Bruto", "", "", "", "Taxa", "Liquido"},
      {"2024-03-01", "", "P1", "", "TX2", 1.0, "credit_card", 50.0, "", "", "", -2.5, 47.5},
      {"2024-03-01", "", "P2", "", "-", 1.0, "credit_card", 50.0, "", "", "", -2.5, 47.5},
  });
  TForm* f = Abre(3, arquivo);
  ASSERT_NE(f, nullptr);
  Clica(f, "BtCartao_Consultar");
  ASSERT_EQ(Arq(f)->RecordCount(), 1);  // the "-" row is skipped
  EXPECT_EQ(Arq(f)->FieldByName("TAXA")->AsFloat(), 2.5);
  EXPECT_EQ(Sel(Vendas(f), "TITULO"), "005001/1=0 005001/2=0 005002/1=1 ");
  Escreve(f, "EdtContaMoeda", "");
  driver->Shown.clear();
  Clica(f, "BitBtn13");
  EXPECT_EQ(Ultima(), "Conta corrente inválida.");
  Escreve(f, "EdtContaMoeda", "12345");
  const std::string d = std::string(FormatDateTime("dd/mm/yyyy", Date() - 1));
  Grava(f, d);
  EXPECT_EQ(Receber(), "005001/1|0.00|0.00|0.00\n005001/2|0.00|0.00|0.00\n005002/1|47.50|2.50|0.00\n");
  EXPECT_EQ(Linhas("SELECT DISTINCT DT_PAGTO, DT_CONT FROM RECEBERB_001"),
            std::string(DateToStr(Date() - 1)) + "|" + std::string(DateToStr(Date() - 1)) + "\n");
  // Getnet frees the type list and keeps "Pedido"; a workbook that is not .xlsx is refused.
  C<TComboBox>(f, "cbCartao_Operadora")->SetItemIndex(0);
  C<TComboBox>(f, "cbCartao_Operadora")->OnChange(C(f, "cbCartao_Operadora"));
  EXPECT_TRUE(C<TComboBox>(f, "CbCartao_TipoConcilia")->Enabled());
  EXPECT_EQ(std::string(C<TComboBox>(f, "CbCartao_TipoConcilia")->Text()), "Pedido");
  const std::string csv = std::string(pasta) + "/repasse.XLSX";
  WriteFileBytes(csv, "x", false);
  Escreve(f, "EdCartao_Arquivo", csv);
  C<TComboBox>(f, "cbCartao_Operadora")->SetItemIndex(3);
  driver->Shown.clear();
  Clica(f, "BtCartao_Consultar");
  EXPECT_EQ(Ultima(), "Arquivo inválido. Tente novamente com um arquivo .xlsx");
}

// Cielo's sales export (";"-separated, four heading lines) for the reconciliation by order.
TEST_P(ConciliaCartaoTest, CieloPedidoPorExportacaoCsv) {
  auto linha = [](const std::string& meio, const std::string& data, const std::string& parcela,
                  const std::string& comprovante, const std::string& bruto, const std::string& liq, const std::string& id) {
    std::vector<std::string> c(21);
    c[1] = meio, c[6] = data, c[9] = parcela, c[13] = comprovante, c[15] = bruto, c[16] = liq, c[20] = id;
    std::string r;
    for (size_t i = 0; i < c.size(); ++i) r += (i ? ";" : "") + c[i];
    return r + "\r\n";
  };
  const std::string hoje = std::string(FormatDateTime("dd/mm/yyyy", Date()));
  const std::string arquivo = std::string(pasta) + "/vendas.csv";
  WriteFileBytes(arquivo, "Relatorio\r\nPeriodo\r\n\r\nTitulos\r\n" +
                              linha("Crédito", hoje, "1", "TX1", "R$ 100,00", "R$ 97,00", "C1") +
                              linha("Crédito", hoje, "2", "TX1", "100.00", "97.00", "C2") +
                              linha("Crédito", hoje, "1", "", "10,00", "9,00", "C3"));
  TForm* f = Abre(2, arquivo);
  ASSERT_NE(f, nullptr);
  C<TComboBox>(f, "CbCartao_TipoConcilia")->SetItemIndex(2);
  Clica(f, "BtCartao_Consultar");
  EXPECT_EQ(Mostrados(), std::vector<std::string>{});
  ASSERT_EQ(Arq(f)->RecordCount(), 2);  // the line without transaction is skipped
  EXPECT_EQ(Arq(f)->FieldByName("TAXA")->AsFloat(), 3.0);
  EXPECT_EQ(Sel(Vendas(f), "TITULO"), "005001/1=1 005001/2=1 005002/1=0 ");
  Grava(f, hoje);
  EXPECT_EQ(Ultima(), "Operação concluída com sucesso.");
  EXPECT_EQ(Receber(), "005001/1|97.00|3.00|0.00\n005001/2|97.00|3.00|0.00\n005002/1|0.00|0.00|0.00\n");
  EXPECT_EQ(Linhas("SELECT VALOR FROM CONTACOR_001"), "194.00\n");
}

// Shop sale instalments (type "Vozuv"): Stone's workbook and a Getnet sales file tick the instalments
// of the transactions they hold; "Gravar" stores the flag and logs each change once.
class ConciliaVozuvTest : public ConciliaCartaoTest {
protected:
  void SetUp() override {
    ConciliaCartaoTest::SetUp();
    if (IsSkipped()) return;
    for (const std::string& s : std::vector<std::string>{
             "INSERT INTO MOEDA_001 (CODMOE, DESCRICAO, CONTA, TXOPERADORA) VALUES (1, 'CARTAO', '12345', 2)",
             "INSERT INTO VOZUV_001 (CODVEN, DATA, VALOR) VALUES (1001, '" + Dia(-3) + "', 300)",
             "INSERT INTO VOZUV_001 (CODVEN, DATA, VALOR) VALUES (1002, '" + Dia(-3) + "', 80)",
             "INSERT INTO CONDIVENDA_001 (CDCONDIVENDA, CDVENDA) VALUES (1, 1001)",
             "INSERT INTO CONDIVENDA_001 (CDCONDIVENDA, CDVENDA) VALUES (2, 1002)",
         })
      Sql(s);
    for (int i = 1; i <= 3; ++i)
      Sql("INSERT INTO ITCONDIVENDA_001 (CDITCONDIVENDA, CDCONDIVENDA, NRPARCELA, VALOR, CDMOEDA, TRANSACAO, BAIXADO)"
          " VALUES (" + std::to_string(i) + ", 1, " + std::to_string(i) + ", 100, 1, 'A1/ST1', 0)");
    Sql("INSERT INTO ITCONDIVENDA_001 (CDITCONDIVENDA, CDCONDIVENDA, NRPARCELA, VALOR, CDMOEDA, TRANSACAO, BAIXADO)"
        " VALUES (4, 2, 1, 80, 1, 'A2/ST2', 0)");
  }
  std::string Baixados() { return Linhas("SELECT CDITCONDIVENDA, BAIXADO FROM ITCONDIVENDA_001 ORDER BY 1"); }
};

TEST_P(ConciliaVozuvTest, StoneMarcaATransacaoEGravaOFlag) {
  const std::string arquivo = Planilha({
      {"", "Loja", "Venda", "", "Data", "", "Produto", "Parc", "Qtd", "Bandeira", "Transacao", "", "", "Valor"},
      {"", "L", "V1", "", std::string(FormatDateTime("dd/mm/yyyy", Date() - 2)), "", "CREDITO", 1.0, 3.0, "VISA", "A1/ST1", "", "", "100,00"},
      {"", "L", "", "", "", "", "CREDITO", 2.0, 3.0, "VISA", "", "", "", "100,00"},
      {"", "", "V2", "", "", "", "CREDITO", 1.0, 1.0, "VISA", "A2/ST2", "", "", "80,00"},
  });
  TForm* f = Abre(1, arquivo);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(std::string(C<TComboBox>(f, "CbCartao_TipoConcilia")->Text()), "Vozuv");
  Clica(f, "BtCartao_Consultar");
  EXPECT_EQ(Mostrados(), std::vector<std::string>{});
  ASSERT_EQ(Arq(f)->RecordCount(), 2);  // reading stops at the blank column B
  EXPECT_EQ(Sel(Vendas(f), "CDITCONDIVENDA"), "1=1 2=1 3=1 4=0 ");
  Arq(f)->Last();
  EXPECT_EQ(std::string(Arq(f)->FieldByName("COMPROVANTE_VOZUV")->AsString()) + "|" +
                std::string(Arq(f)->FieldByName("PARCELA")->AsString()) + "|" +
                std::string(FormatFloat("0.00", Arq(f)->FieldByName("VALOR_TOTAL")->AsFloat())),
            "A1/ST1|2/3|300,00");
  Clica(f, "BitBtn13");
  EXPECT_EQ(Ultima(), "Operação concluída com sucesso.");
  EXPECT_EQ(Baixados(), "1|1\n2|1\n3|1\n4|0\n");
  EXPECT_EQ(Conta("LOG", "TELA = 'CONCILIACAO'"), 3);
  Clica(f, "BitBtn13");  // nothing new to log
  EXPECT_EQ(Conta("LOG", "TELA = 'CONCILIACAO'"), 3);
  // Unticking one instalment unticks its transaction.
  ASSERT_TRUE(Vendas(f)->Locate("CDITCONDIVENDA", Variant(2)));
  Vendas(f)->Edit();
  Vendas(f)->FieldByName("SEL")->SetAsString("0");
  Vendas(f)->Post();
  EXPECT_EQ(Sel(Vendas(f), "CDITCONDIVENDA"), "1=0 2=0 3=0 4=0 ");
  Clica(f, "BitBtn13");
  EXPECT_EQ(Baixados(), "1|0\n2|0\n3|0\n4|0\n");
  EXPECT_EQ(Conta("LOG", "DESCRICAO LIKE 'DESCONCILIACAO%'"), 3);
}

TEST_P(ConciliaVozuvTest, GetnetPeloLayoutDoBanco) {
  for (const char* s : {"INSERT INTO POSICAO_001 (BANCO, CAMPO, TIPO, INICIO, SEPARADOR, LINHA) VALUES ('001', 'DATA', 'CT', 1, ';', 2)",
                        "INSERT INTO POSICAO_001 (BANCO, CAMPO, TIPO, INICIO, SEPARADOR, LINHA) VALUES ('001', 'NR_AUTORIZACAO', 'CT', 2, ';', 2)",
                        "INSERT INTO POSICAO_001 (BANCO, CAMPO, TIPO, INICIO, SEPARADOR, LINHA) VALUES ('001', 'NR_COMPROVANTE', 'CT', 3, ';', 2)",
                        "INSERT INTO POSICAO_001 (BANCO, CAMPO, TIPO, INICIO, SEPARADOR, LINHA) VALUES ('001', 'VALOR_TOTAL', 'CT', 4, ';', 2)",
                        "INSERT INTO POSICAO_001 (BANCO, CAMPO, TIPO, INICIO, SEPARADOR, LINHA) VALUES ('001', 'VALOR_PARCELA', 'CT', 5, ';', 2)",
                        "INSERT INTO POSICAO_001 (BANCO, CAMPO, TIPO, INICIO, SEPARADOR, LINHA) VALUES ('001', 'CARTAO', 'CT', 6, ';', 2)",
                        "INSERT INTO POSICAO_001 (BANCO, CAMPO, TIPO, INICIO, SEPARADOR, LINHA) VALUES ('001', 'NR_PARCELA', 'CT', 7, ';', 2)"})
    Sql(s);
  const std::string arquivo = std::string(pasta) + "/getnet.csv";
  WriteFileBytes(arquivo, "Data;Aut;Comp;Total;Parcela;Cartao;Nr\r\n" + std::string(FormatDateTime("dd/mm/yyyy", Date())) +
                              ";A2;ST2;R$ 1.080,00;80,00;MASTER; 1 \r\n;;;0;0;;\r\n");
  TForm* f = Abre(0, arquivo);
  ASSERT_NE(f, nullptr);
  driver->Shown.clear();
  Clica(f, "BtCartao_Consultar");
  EXPECT_EQ(Ultima(), "Banco inválido.");
  Escreve(f, "EdtCodBanco", "001");
  C<TComboBox>(f, "CbCartao_TipoConcilia")->SetItemIndex(0);
  Clica(f, "BtCartao_Consultar");
  ASSERT_EQ(Arq(f)->RecordCount(), 1);  // the line without transaction is skipped
  EXPECT_EQ(Arq(f)->FieldByName("VALOR_TOTAL")->AsFloat(), 1080.0);
  EXPECT_EQ(Sel(Vendas(f), "CDITCONDIVENDA"), "1=0 2=0 3=0 4=1 ");
  Clica(f, "BitBtn13");
  EXPECT_EQ(Baixados(), "1|0\n2|0\n3|0\n4|1\n");
}

// By bank account: a Getnet payment file clears the entry into which the instalment was paid, with
// the file's date; unticking reopens it.
TEST_P(ConciliaVozuvTest, GetnetContaCorrenteCompensaEReabre) {
  int i = 0;
  for (const char* campo : {"DATA", "NR_AUTORIZACAO", "NR_COMPROVANTE", "VALOR_TOTAL", "VALOR_PARCELA", "CARTAO",
                            "NR_PARCELA", "VALOR_LIQ", "TAXA", "TOTAL_PARCELA"})
    Sql("INSERT INTO POSICAO_001 (BANCO, CAMPO, TIPO, INICIO, SEPARADOR, LINHA) VALUES ('001', '" + std::string(campo) +
        "', 'CT', " + std::to_string(++i) + ", ';', 2)");
  Sql("INSERT INTO RECEBERB_001 (NUMERO, LANCAMENTO, VALOR_PAGO) VALUES ('1002C/1', '000900', 80)");
  Movimento("000900", "12345", "D9", "+", 78.40, "S");
  const std::string arquivo = std::string(pasta) + "/getnet.txt";
  WriteFileBytes(arquivo, "cabecalho\r\n2024-03-25;A2;ST2;80.00;80.00;MASTER;1;78.40;-1.60;1\r\n");
  TForm* f = Abre(0, arquivo);
  ASSERT_NE(f, nullptr);
  Escreve(f, "EdtCodBanco", "001");
  C<TComboBox>(f, "CbCartao_TipoConcilia")->SetItemIndex(1);
  Clica(f, "BtCartao_Consultar");
  EXPECT_EQ(Mostrados(), std::vector<std::string>{});
  EXPECT_EQ(Sel(Vendas(f), "LANCAMENTO"), "000900=1 ");
  EXPECT_EQ(Arq(f)->FieldByName("TAXA")->AsFloat(), 1.6);
  Clica(f, "BitBtn13");
  EXPECT_EQ(Ultima(), "Operação concluída com sucesso.");
  const std::string lancCon = Valor("SELECT LANC_CON FROM CONTACOR_001 WHERE LANCAMENTO = '000900'");
  EXPECT_FALSE(lancCon.empty());
  EXPECT_EQ(Linhas("SELECT PENDENTE, DT_CONT FROM CONTACOR_001"), "N|" + std::string(DateToStr(EncodeDate(2024, 3, 25))) + "\n");
  Vendas(f)->First();
  Vendas(f)->Edit();
  Vendas(f)->FieldByName("SEL")->SetAsString("0");
  Vendas(f)->Post();
  Clica(f, "BitBtn13");
  EXPECT_EQ(Linhas("SELECT PENDENTE, LANC_CON FROM CONTACOR_001"), "S|\n");
}

// Cielo's positional sales extract: the summary record's fee and brand apply to its detail lines;
// "00" of "00" instalments is 1/1 and a zero total takes the instalment value.
TEST_P(ConciliaVozuvTest, CieloExtratoPosicional) {
  auto registro = [](char tipo, std::vector<std::pair<size_t, std::string>> campos) {
    std::string l(230, ' ');
    l[0] = tipo;
    for (auto& [pos, texto] : campos) l.replace(pos - 1, texto.size(), texto);
    return l + "\r\n";
  };
  const std::string arquivo = std::string(pasta) + "/cielo.txt";
  WriteFileBytes(arquivo, registro('0', {{48, "03"}}) +
                              registro('1', {{2, "00012345678"}, {123, "01"}, {185, "002"}, {210, "0250"}}) +
                              registro('2', {{40, "240325"}, {47, "0000000008000"}, {60, "00"}, {62, "00"},
                                             {93, "A2/ST2"}, {114, "0000000000000"}}));
  TForm* f = Abre(2, arquivo);
  ASSERT_NE(f, nullptr);
  C<TComboBox>(f, "CbCartao_TipoConcilia")->SetItemIndex(1);
  driver->Shown.clear();
  Clica(f, "BtCartao_Consultar");
  EXPECT_EQ(Ultima(), "Tipo do arquivo inválido para opção selecionada.");
  C<TComboBox>(f, "CbCartao_TipoConcilia")->SetItemIndex(0);
  driver->Shown.clear();
  Clica(f, "BtCartao_Consultar");
  EXPECT_EQ(Mostrados(), std::vector<std::string>{});
  ASSERT_EQ(Arq(f)->RecordCount(), 1);
  auto c = [&](const char* n) { return std::string(Arq(f)->FieldByName(n)->AsString()); };
  EXPECT_EQ(c("CARTAO") + "|" + c("PARCELA") + "|" + c("DESC_STATUS_PAG") + "|" + c("SEL") + "|" +
                std::string(FormatFloat("0.00", Arq(f)->FieldByName("VALOR_TOTAL")->AsFloat())) + "|" +
                std::string(FormatFloat("0.00", Arq(f)->FieldByName("VALOR_PARCELA_LIQ")->AsFloat())),
            "Mastercard|1/1|Pago|1|80,00|78,00");
  EXPECT_EQ(Sel(Vendas(f), "CDITCONDIVENDA"), "1=0 2=0 3=0 4=1 ");
  Clica(f, "BitBtn13");
  EXPECT_EQ(Baixados(), "1|0\n2|0\n3|0\n4|1\n");
}

}  // namespace

VX_DB_SERVERS(ConciliaVozuvTest);
VX_DB_SERVERS(ConciliaCartaoTest);
