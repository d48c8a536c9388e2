// The alteration dialog and the payment entries view, opened from the "Manutenção" tab: a save with
// its refusals (a bad typeable line is kept, the release state rewritten from the company's rule), a
// budget turned into a title with its accounting split by the class's accounts, and the view of one
// payment with the other titles it settled.
#include <gtest/gtest.h>

#include "Pagar.h"
#include "VXDateEdit.h"
#include "VXQuery.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class AlteraPagarTest : public PagarTeste {
protected:
  void Titulo(const std::string& num, const std::string& status, double valor, double pago = 0) {
    char v[64];
    snprintf(v, sizeof v, "%.2f, %.2f", valor, pago);
    Sql("INSERT INTO PAGTO_001 (NUM_AP, CODCRE, DUPLI, DOCTO, STATUS, BLOQUEIO, VALOR, VAL_PAG, JUROS, DESCONTO, "
        "VAL_DEV, DT_EMI, DT_VEN, DT_ATUAL, DT_DIGITA, NUM_OS, HISTORICO, SITUACAO, BANCO) VALUES ('" + num +
        "', '00010', 'D" + num + "', 'NF" + num + "', '" + status + "', 'N', " + v +
        ", 0, 0, 0, '2024-01-02', '2024-02-02', '2024-01-05', '2024-01-05', '0200', '0001', '01', '001')");
  }
  TForm* Carrega(const std::string& num) {
    TForm* f = AbreTela("modPayables", "TfmCtasPagar");
    EXPECT_NE(f, nullptr) << Ultima();
    if (!f) return nullptr;
    C<TPageControl>(f, "PageControl1")->SetActivePage(C<TTabSheet>(f, "tsManutencao"));
    Escreve(f, "txtNum_AP", num);
    Passa(f, "txtNum_AP", "BtEstornar");
    return f;
  }
};

TEST_P(AlteraPagarTest, GravaComRecusas) {
  Parametro("FIN", 60, "S");
  Titulo("000001", "N", 100);
  TForm* f = Carrega("000001");
  ASSERT_NE(f, nullptr);
  const std::string linha(46, '1');
  driver->AnswerModal([&](TCustomForm& d) {
    auto* m = static_cast<TForm*>(&d);
    EXPECT_EQ(Le(m, "EdtDupli"), "D000001");
    EXPECT_FALSE(C<TControl>(m, "BitBtn1")->Visible());
    Escreve(m, "edtLinhaDig", linha);
    Passa(m, "edtLinhaDig", "txtObs");
    EXPECT_EQ(Ultima(), "Linha digitável inválida.");
    EXPECT_EQ(Le(m, "EdtBarra"), "");
    C<TVXDateEdit>(m, "dtDt_Ent")->SetDate(EncodeDate(2024, 1, 1));
    Clica(m, "btn_grava");
    EXPECT_EQ(Ultima(), "A data de entrada não pode ser menor que a data de Emissão.");
    EXPECT_EQ(Valor("SELECT OBS FROM PAGTO_001"), "");
    C<TVXDateEdit>(m, "dtDt_Ent")->SetDate(EncodeDate(2024, 1, 5));
    Escreve(m, "txtObs", "CONFERIDA");
    Escreve(m, "txtNum_OS", "0002");
    Clica(m, "btn_grava");
  });
  Clica(f, "BtAlterar");
  // The released title is blocked again by the company's rule; the typed line is kept as typed.
  EXPECT_EQ(Linhas("SELECT OBS, BLOQUEIO, NRBANCO, NUM_OS, DT_ATUAL FROM PAGTO_001"),
            "CONFERIDA|S|" + linha + "|0002|05/01/2024\n");
  EXPECT_EQ(Conta("LOG", "TELA = 'PAGAR' AND DESCRICAO = 'ALTERAR A.P 000001'"), 1);
  EXPECT_EQ(Le(f, "txtObs"), "CONFERIDA");
}

TEST_P(AlteraPagarTest, OrcamentoViraAP) {
  for (int c : {30, 40, 70}) Parametro("FIN", c, "S");
  for (const char* s : {"INSERT INTO CONTA_CONT_001 (CODIGO, DESCRICAO) VALUES ('3.1.1', 'FIOS')",
                        "INSERT INTO CONTA_CONT_001 (CODIGO, DESCRICAO) VALUES ('3.1.2', 'TINTAS')",
                        "INSERT INTO CONT_RATEIO_001 (CODIGO, TIPO, CONTA, PERC_CONTA) VALUES ('0200', 'C', '3.1.1', 33.33)",
                        "INSERT INTO CONT_RATEIO_001 (CODIGO, TIPO, CONTA, PERC_CONTA) VALUES ('0200', 'C', '3.1.2', 66.67)",
                        "INSERT INTO CENTRO_RATEIO_001 (LANCAMENTO, ORDEM, NUMERO, TIPO, CONTA, CENTROCUSTO, PERC_RAT, "
                        "VALOR_RAT) VALUES ('0', 1, '000005', 'OP', '0200', 'C1', 100, 1000)"})
    Sql(s);
  Titulo("000005", "O", 1000);
  TForm* f = Carrega("000005");
  ASSERT_NE(f, nullptr);
  driver->AnswerModal([&](TCustomForm& d) {
    auto* m = static_cast<TForm*>(&d);
    ASSERT_TRUE(C<TControl>(m, "BitBtn1")->Visible());
    driver->Answer(mbYes);
    driver->AnswerModal([](TCustomForm& c) { UserClick(dynamic_cast<TControl*>(c.FindComponent("btnConfirmar"))); });
    Clica(m, "BitBtn1");
  });
  Clica(f, "BtAlterar");
  EXPECT_EQ(Linhas("SELECT STATUS, BLOQUEIO FROM PAGTO_001"), "N|N\n") << Ultima();
  EXPECT_EQ(Linhas("SELECT TIPO, CONTA_D, CONTA_C, VALOR FROM CONTABIL_001 ORDER BY CONTA_D"),
            "CP|3.1.1|2.1.1|333,30\nCP|3.1.2|2.1.1|666,70\n");
  EXPECT_EQ(Linhas("SELECT TIPO FROM CENTRO_RATEIO_001 WHERE NUMERO = '000005'"), "CP\n");
  EXPECT_EQ(Conta("LOG", "TELA = 'PAGAR' AND DESCRICAO LIKE 'INCLUS% DE AP ATRAV% DE ORCAMENTO 000005'"), 1);
}

TEST_P(AlteraPagarTest, LancamentosDaBaixa) {
  Titulo("000001", "N", 100, 60);
  Titulo("000002", "N", 50, 50);
  for (const char* s : {"INSERT INTO PAGTO1_001 (LANCAMENTO, NUM_AP, DT_LAN, VAL_PAG) VALUES ('000100', '000001', '2024-03-01', 60)",
                        "INSERT INTO PAGTO1_001 (LANCAMENTO, NUM_AP, DT_LAN, VAL_PAG) VALUES ('000100', '000002', '2024-03-01', 50)",
                        "INSERT INTO CONTACOR_001 (CONTA, LANCAMENTO, OPERACAO, DOCTO, BANCO, VALOR, TIPO, DT_LAN) "
                        "VALUES ('CC1', '000100', '-', 'DOC1', '001', 110, 'P', '2024-03-01')",
                        "INSERT INTO CONTABIL_001 (LANCAMENTO, ORDEM, NUMERO, TIPO, CONTA_D, CONTA_C, VALOR) "
                        "VALUES ('000100', 1, '000001', 'PP', '2.1.1', '1.1.1', 110)",
                        "INSERT INTO CONTABIL_001 (LANCAMENTO, ORDEM, NUMERO, TIPO, CONTA_D, CONTA_C, VALOR) "
                        "VALUES ('000050', 1, '000001', 'CP', '0', '2.1.1', 100)"})
    Sql(s);
  TForm* f = Carrega("000001");
  ASSERT_NE(f, nullptr);
  Mostrados();
  driver->AnswerModal([&](TCustomForm& d) {
    auto* m = static_cast<TForm*>(&d);
    EXPECT_EQ(C<TVXQuery>(m, "QryBaixas")->RecordCount(), 2);
    EXPECT_EQ(C<TVXQuery>(m, "QryCheque")->RecordCount(), 1);
    EXPECT_EQ(std::string(C<TVXQuery>(m, "QryCont")->FieldByName("VALOR")->AsString()), "110");
    EXPECT_EQ(std::string(C<TVXQuery>(m, "QryCont1")->FieldByName("VALOR")->AsString()), "100");
    EXPECT_EQ(C<TVXQuery>(m, "QryCH")->RecordCount(), 0);
    Clica(m, "BitBtn2");
  });
  Clica(f, "BtLancamentos");
  EXPECT_EQ(Mostrados(), std::vector<std::string>{});
}

// The duplicate: a too long or taken number refused, then a copy under the proposed number with its
// accounting; an advance cannot be duplicated.
TEST_P(AlteraPagarTest, Duplica) {
  for (int c : {30, 40, 70}) Parametro("FIN", c, "S");
  Sql("INSERT INTO CONTA_CONT_001 (CODIGO, DESCRICAO) VALUES ('3.1.1', 'FIOS')");
  Sql("INSERT INTO CONT_RATEIO_001 (CODIGO, TIPO, CONTA, PERC_CONTA) VALUES ('0200', 'C', '3.1.1', 100)");
  Titulo("000001", "N", 250, 250);
  Titulo("000002", "A", 10);
  TForm* f = Carrega("000001");
  ASSERT_NE(f, nullptr);
  driver->Answer(mbYes).AnswerInput("1234567");
  Clica(f, "BtDuplicar");
  EXPECT_EQ(Ultima(), "Número de AP não pode ter mais de 6 dígitos.");
  driver->Answer(mbYes).AnswerInput("000002");
  Clica(f, "BtDuplicar");
  EXPECT_EQ(Ultima(), "Número de AP já existe.");
  EXPECT_EQ(Conta("PAGTO_001"), 2);
  driver->Answer(mbYes).AnswerInput("000009");
  driver->AnswerModal([](TCustomForm& c) { UserClick(dynamic_cast<TControl*>(c.FindComponent("btnConfirmar"))); });
  Clica(f, "BtDuplicar");
  EXPECT_EQ(Ultima(), "AP Duplicada com Sucesso.");
  EXPECT_EQ(Linhas("SELECT DUPLI, DOCTO, VALOR, VAL_PAG, STATUS, BLOQUEIO, DT_VEN, DATA_ORIG FROM PAGTO_001 "
                   "WHERE NUM_AP = '000009'"),
            "000009|NF000001|250,00|0,00|N|N|02/02/2024|02/02/2024\n");
  EXPECT_EQ(Linhas("SELECT NUMERO, TIPO, CONTA_D, CONTA_C, VALOR FROM CONTABIL_001"), "000009|CP|3.1.1|2.1.1|250,00\n");
  EXPECT_EQ(Le(f, "txtNum_AP"), "000009");
  Escreve(f, "txtNum_AP", "000002");
  Passa(f, "txtNum_AP", "BtEstornar");
  Clica(f, "BtDuplicar");
  EXPECT_EQ(Ultima(), "Título de Antecipação. Impossível Duplicar.");
}

VX_DB_SERVERS(AlteraPagarTest);

}  // namespace
