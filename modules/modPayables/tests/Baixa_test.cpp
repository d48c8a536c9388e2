// The payment of one payable: the refusals of the confirmation, a payment with interest through the
// bank account, a discount alone, an exchange variation, the compensation against two advances, and a
// refused account or accounting confirmation that leave every table as it was.
#include <gtest/gtest.h>

#include "Contabil.h"
#include "Pagar.h"
#include "Regras/Baixa.h"
#include "vcl/forms.h"

using namespace vcl;

namespace {

class BaixaPagarTest : public PagarTeste {
protected:
  void Titulo(const std::string& num, const std::string& status, double valor) {
    char v[32];
    snprintf(v, sizeof v, "%.2f", valor);
    Sql("INSERT INTO PAGTO_001 (NUM_AP, CODCRE, DUPLI, DOCTO, STATUS, BLOQUEIO, VALOR, VAL_PAG, JUROS, DESCONTO, "
        "VAL_DEV, DT_EMI, DT_VEN, DT_ATUAL, NUM_OS, HISTORICO, SITUACAO, BANCO) VALUES ('" + num + "', '00010', 'D" +
        num + "', 'NF1', '" + status + "', 'N', " + v + ", 0, 0, 0, 0, '2024-01-02', '2024-02-02', '2024-01-02', "
        "'0200', '0001', '01', '001')");
  }
  Pagar::TBaixaPagar Baixa(const std::string& num, double saldo, double pago) {
    Pagar::TBaixaPagar b;
    b.NumAp = num;
    b.Dupli = "D" + num;
    b.Documento = "CHQ1";
    b.Historico = "0001";
    b.Conta = "CC1";
    b.Classe = "0200";
    b.CodCre = "00010";
    b.NomeFornecedor = "FIACAO DELTA LTDA";
    b.Saldo = saldo;
    b.Pago = pago;
    b.DataPag = b.DataCont = EncodeDate(2024, 3, 1);
    return b;
  }
  std::string Estado() {
    return Linhas("SELECT NUM_AP, VAL_PAG, JUROS, DESCONTO, VAL_DEV FROM PAGTO_001 ORDER BY NUM_AP") + "#" +
           Linhas("SELECT NUM_AP, DOCTO, VAL_PAG, JURO, DESCONTO FROM PAGTO1_001 ORDER BY NUM_AP") + "#" +
           Linhas("SELECT CONTA, VALOR, OPERACAO FROM CONTACOR_001") + "#" + Linhas("SELECT NUMERO FROM RECB_ANT_001") +
           "#" + Linhas("SELECT TIPO, VALOR FROM CONTABIL_001");
  }
};

TEST_P(BaixaPagarTest, Recusas) {
  struct Caso {
    double pago, juros, desconto, variacao;
    const char* bloqueio;
    int diasAntesDaEntrada;
    const char* mensagem;
  } casos[] = {
      {102.00, 2, 0, 0, "N", 0, ""},
      {102.02, 2, 0, 0, "N", 0, "O Valor pago não pode ser maior que o saldo da AP."},
      {0, 0, 5, 0, "N", 0, ""},
      {0, 0, 5, 0, "S", 0, ""},  // only a discount: the block is not asked
      {10, 0, 0, 0, "S", 0, "Duplicata bloqueada. Impossível efetuar pagamento."},
      {0, 0, 0, 0, "N", 0, "Você deve informar um valor a ser baixado."},
      {0, 0, 0, -3, "N", 0, ""},
      {10, 0, 0, 0, "N", 1,
       "Data da contabilização não pode ser inferior a data de entrada do título. Impossível movimentar."},
  };
  for (const Caso& c : casos) {
    Pagar::TBaixaPagar b = Baixa("000001", 100, c.pago);
    b.Juros = c.juros;
    b.Desconto = c.desconto;
    b.Variacao = c.variacao;
    EXPECT_EQ(Pagar::ChecaBaixa(b, b.DataCont + c.diasAntesDaEntrada, c.bloqueio), c.mensagem) << c.pago;
  }
}

TEST_P(BaixaPagarTest, PagamentoPelaConta) {
  Titulo("000001", "N", 100);
  Pagar::TBaixaPagar b = Baixa("000001", 100, 102);
  b.Juros = 2;
  const Pagar::TResultadoBaixa r = Pagar::GravaBaixa(b, nullptr);
  EXPECT_EQ(r.Lancamento.size(), 6u);
  EXPECT_EQ(Linhas("SELECT VAL_PAG, JUROS, DESCONTO FROM PAGTO_001"), "102,00|2,00|0,00\n");
  EXPECT_EQ(Linhas("SELECT LANCAMENTO, DOCTO, DT_LAN, VAL_PAG, JURO, HISTORICO FROM PAGTO1_001"),
            std::string(r.Lancamento) + "|CHQ1|01/03/2024|102,00|2,00|0001\n");
  EXPECT_EQ(Linhas("SELECT LANCAMENTO, CONTA, DOCTO, OPERACAO, TIPO, VALOR, OBSERVACAO FROM CONTACOR_001"),
            std::string(r.Lancamento) + "|CC1|CHQ1|-|P|102,00|FIACAO DELTA LTDA - AP NR:000001\n");
  EXPECT_EQ(Conta("LOG", "TELA = 'PAGAR' AND DESCRICAO = 'BAIXA A.P 000001' AND CHAVE = '000001'"), 1);

  // A discount alone: no bank movement; a negative variation adds to the discounts.
  Titulo("000002", "N", 100);
  Pagar::TBaixaPagar d = Baixa("000002", 100, 0);
  d.Desconto = 5;
  d.Variacao = -3;
  Pagar::GravaBaixa(d, nullptr);
  EXPECT_EQ(Linhas("SELECT VAL_PAG, JUROS, DESCONTO FROM PAGTO_001 WHERE NUM_AP = '000002'"), "0,00|0,00|8,00\n");
  EXPECT_EQ(Linhas("SELECT VAL_PAG, DESCONTO FROM PAGTO1_001 WHERE NUM_AP = '000002'"), "0,00|8,00\n");
  EXPECT_EQ(Conta("CONTACOR_001"), 1);

  // An advance paid back: the money comes into the account.
  Titulo("000003", "A", 40);
  Pagar::GravaBaixa(Baixa("000003", 40, 40), nullptr);
  EXPECT_EQ(Linhas("SELECT OPERACAO, VALOR FROM CONTACOR_001 WHERE VALOR = 40"), "+|40,00\n");
}

// Two advances of 30 and 50 pay 60: the first whole, 30 of the second; no bank movement.
TEST_P(BaixaPagarTest, CompensaAntecipacoes) {
  Titulo("000001", "N", 100);
  Titulo("000010", "A", 30);
  Titulo("000011", "A", 50);
  Titulo("000012", "N", 70);  // not an advance
  std::vector<Pagar::TAntecipacao> a = Pagar::Antecipacoes("00010", "000001");
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0].Numero, "000010");
  EXPECT_DOUBLE_EQ(a[1].Saldo, 50);
  a[0].Sel = a[1].Sel = true;
  EXPECT_DOUBLE_EQ(Pagar::SaldoMarcadas(a), 80);
  Pagar::TBaixaPagar b = Baixa("000001", 100, 60);
  b.Antecipacoes = a;
  const Pagar::TResultadoBaixa r = Pagar::GravaBaixa(b, nullptr);
  EXPECT_EQ(r.Restante, 0);
  EXPECT_EQ(Linhas("SELECT NUM_AP, VAL_PAG FROM PAGTO_001 WHERE NUM_AP <> '000012' ORDER BY NUM_AP"),
            "000001|60,00\n000010|30,00\n000011|30,00\n");
  EXPECT_EQ(Linhas("SELECT NUMERO, NUM_DUP, VALOR_PAGO FROM RECB_ANT_001 ORDER BY NUMERO"),
            "000010|000001|30,00\n000011|000001|30,00\n");
  EXPECT_EQ(Linhas("SELECT NUM_AP, DOCTO, VAL_PAG FROM PAGTO1_001 WHERE NUM_AP <> '000001' ORDER BY NUM_AP"),
            "000010|000001|30,00\n000011|000001|30,00\n");
  EXPECT_EQ(Conta("PAGTO1_001", "LANCAMENTO = '" + std::string(r.Lancamento) + "'"), 3);
  EXPECT_EQ(Conta("CONTACOR_001"), 0);

  // The advances left cover 20 of a 50 payment: the title is paid by those 20 only.
  std::vector<Pagar::TAntecipacao> resto = Pagar::Antecipacoes("00010", "000012");
  ASSERT_EQ(resto.size(), 1u);
  resto[0].Sel = true;
  Pagar::TBaixaPagar c = Baixa("000012", 70, 40);
  c.Antecipacoes = resto;
  EXPECT_DOUBLE_EQ(Pagar::GravaBaixa(c, nullptr).Restante, 20);
  EXPECT_EQ(Linhas("SELECT VAL_PAG FROM PAGTO_001 WHERE NUM_AP IN ('000011', '000012') ORDER BY NUM_AP"),
            "50,00\n20,00\n");
}

// An account that does not exist, or a refused accounting confirmation, writes nothing at all.
TEST_P(BaixaPagarTest, FalhaNaoGravaNada) {
  Titulo("000001", "N", 100);
  const std::string antes = Estado();
  Pagar::TBaixaPagar b = Baixa("000001", 100, 100);
  b.Conta = "XX9";
  EXPECT_THROW(Pagar::GravaBaixa(b, nullptr), EContabil);
  EXPECT_EQ(Estado(), antes);

  Parametro("FIN", 30, "S");
  Parametro("FIN", 70, "S");
  driver->AnswerModal([](TCustomForm& m) { UserClick(dynamic_cast<TControl*>(m.FindComponent("btnCancelar"))); });
  EXPECT_THROW(Pagar::GravaBaixa(Baixa("000001", 100, 100), nullptr), EAbort);
  EXPECT_EQ(Estado(), antes);
}

VX_DB_SERVERS(BaixaPagarTest);

}  // namespace
