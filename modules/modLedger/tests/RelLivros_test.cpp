// The auxiliary books of the partners' accounts over one small set of titles: a receivable issued
// and settled in June with payment, discount and interest, one issued in May and settled in full in
// June, one in situation "P", a customer with an old open title and no movement; a payable issued
// before June and paid in it, one issued and paid twice in June, a supplier fully paid long ago.
#include <gtest/gtest.h>

#include "Contabilidade.h"
#include "Tabela.h"
#include "VXDateEdit.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/report.h"

using namespace vcl;

namespace {

class RelLivrosTest : public ContabilidadeTest {
protected:
  void SetUp() override {
    ContabilidadeTest::SetUp();
    if (IsSkipped()) return;
    for (const char* s : {
             "INSERT INTO CADBAN_001 (BANCO, NOME_BANCO) VALUES ('237', 'BRADESCO')",
             // receivables
             "INSERT INTO RECEBER_001 (NUMERO, CODCLI, BANCO, DT_EMISSAO, DT_VENCTO, VALOR2, VALOR_PAGO, DESCONTO,"
             " JUROS, SITUACAO) VALUES ('R1', '00001', '237', '2024-06-05', '2024-06-30', 100, 90, 5, 2, '')",
             "INSERT INTO RECEBER_001 (NUMERO, CODCLI, DT_EMISSAO, DT_VENCTO, VALOR2, VALOR_PAGO) VALUES "
             "('R0', '00001', '2024-05-01', '2024-05-31', 300, 300)",
             "INSERT INTO RECEBER_001 (NUMERO, CODCLI, DT_EMISSAO, DT_VENCTO, VALOR2, VALOR_PAGO, SITUACAO) VALUES "
             "('RP', '00001', '2024-05-02', '2024-06-02', 50, 50, 'P')",
             "INSERT INTO RECEBER_001 (NUMERO, CODCLI, DT_EMISSAO, DT_VENCTO, VALOR2, VALOR_PAGO) VALUES "
             "('R2', '00002', '2024-04-01', '2024-05-01', 70, 0)",
             "INSERT INTO RECEBERB_001 (NUMERO, DT_PAGTO, VALOR_PAGO, DESCONTO, JUROS, VAL_DEV) VALUES "
             "('R1', '2024-06-10', 90, 5, 2, 0)",
             "INSERT INTO RECEBERB_001 (NUMERO, DT_PAGTO, VALOR_PAGO) VALUES ('R0', '2024-06-10', 300)",
             "INSERT INTO RECEBERB_001 (NUMERO, DT_PAGTO, VALOR_PAGO) VALUES ('RP', '2024-06-12', 50)",
             // payables
             "INSERT INTO PAGTO_001 (NUM_AP, DUPLI, CODCRE, BANCO, DT_EMI, DT_VEN, VALOR) VALUES "
             "('P1', 'DUP1', '00002', '237', '2024-05-10', '2024-06-10', 400)",
             "INSERT INTO PAGTO_001 (NUM_AP, DUPLI, CODCRE, DT_EMI, DT_VEN, VALOR) VALUES "
             "('P2', 'DUP2', '00002', '2024-06-03', '2024-06-30', 200)",
             "INSERT INTO PAGTO_001 (NUM_AP, DUPLI, CODCRE, DT_EMI, DT_VEN, VALOR) VALUES "
             "('P3', 'DUP3', '00003', '2024-01-01', '2024-02-01', 100)",
             "INSERT INTO PAGTO1_001 (NUM_AP, DT_LAN, VAL_PAG) VALUES ('P1', '2024-05-20', 100)",
             "INSERT INTO PAGTO1_001 (NUM_AP, DT_LAN, VAL_PAG) VALUES ('P1', '2024-06-12', 150)",
             "INSERT INTO PAGTO1_001 (NUM_AP, DT_LAN, VAL_PAG) VALUES ('P2', '2024-06-08', 80)",
             "INSERT INTO PAGTO1_001 (NUM_AP, DT_LAN, VAL_PAG, JURO) VALUES ('P2', '2024-06-20', 120, 3)",
             "INSERT INTO PAGTO1_001 (NUM_AP, DT_LAN, VAL_PAG) VALUES ('P3', '2024-02-01', 100)",
         })
      Sql(s);
    UsaRelatorios();
  }

  TForm* Abre(const char* classe, const char* pagina = "1", const char* parceiro = "") {
    TForm* f = AbreTela("modLedger", classe);
    if (!f) return nullptr;
    Comp<TVXDateEdit>(f, "EdtDataIni")->SetText("01/06/2024");
    Comp<TVXDateEdit>(f, "EdtDataFim")->SetText("30/06/2024");
    Comp<TEdit>(f, "EdtPagina")->SetText(pagina);
    Comp<TEdit>(f, "edt_fornecedor")->SetText(parceiro);
    return f;
  }

  // The list after "Confirmar": the named fields of every row joined by "|", rows ended by "\n".
  std::string Lista(TForm* f, std::initializer_list<const char*> campos, int busca = -1) {
    if (busca >= 0) Comp<TRadioGroup>(f, "RgBusca")->SetItemIndex(busca);
    UserClick(Comp<TControl>(f, "BtnConfirmar"));
    auto* t = Comp<TClientDataSet>(f, "TbTemp");
    std::string r;
    for (t->First(); !t->Eof(); t->Next()) {
      std::string linha;
      bool primeiro = true;
      for (const char* c : campos) {
        if (!primeiro) linha += "|";
        primeiro = false;
        TField* campo = t->FieldByName(c);
        if (campo->IsNull())
          continue;
        else if (campo->DataType() == ftFloat)
          linha += Numero(campo->AsFloat());
        else if (campo->DataType() == ftDate)
          linha += FormatDateTime("dd/mm/yyyy", campo->AsDateTime());
        else
          linha += Trim(campo->AsString());
      }
      r += linha + "\n";
    }
    return r;
  }

  static void Contem(const std::string& texto, std::initializer_list<const char*> partes) {
    for (const char* e : partes) EXPECT_NE(texto.find(e), std::string::npos) << e << "\n" << texto;
  }
};

TEST_P(RelLivrosTest, DiarioDoContasAReceber) {
  TForm* f = Abre("TfmRelCRDiario");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Comp<TEdit>(f, "EdtNome")->Text(), "");
  Comp<TEdit>(f, "edt_fornecedor")->SetText("00001");
  EXPECT_EQ(Comp<TEdit>(f, "EdtNome")->Text(), "CONFECCOES ALFA LTDA");
  const auto campos = {"Data", "Historico", "Numero", "Codcli", "Conta", "Nome_Banco", "Debito", "Credito", "Pagina"};
  // The settlement of R1 gives three lines, interest on the debit side; R0's only its payment.
  EXPECT_EQ(Lista(f, campos),
            "05/06/2024|EMISSAO|R1|00001|1201|BRADESCO|100|0|0\n"
            "10/06/2024|PAGAMENTO|R0|00001|1201||0|300|0\n"
            "10/06/2024|PAGAMENTO|R1|00001|1201|BRADESCO|0|90|0\n"
            "10/06/2024|DESCONTO|R1|00001|1201|BRADESCO|0|5|0\n"
            "10/06/2024|JUROS|R1|00001|1201|BRADESCO|2|0|0\n"
            "12/06/2024|PAGAMENTO|RP|00001|1201||0|50|0\n");
  Contem(Impresso(f), {"DIÁRIO DO CONTAS A RECEBER", "WRecDiario", "Folha 1", "Dia 10/06/2024", "Total do dia",
                       "395,00", "Total do período", "102,00", "445,00"});

  Comp<TEdit>(f, "edt_fornecedor")->SetText("00002");
  EXPECT_EQ(Lista(f, campos), "");
  Comp<TEdit>(f, "EdtPagina")->SetText("X");
  Comp<TEdit>(f, "edt_fornecedor")->SetText("00001");
  UserClick(Comp<TControl>(f, "BtnConfirmar"));
  EXPECT_NE(driver->Last().Text.find("X"), std::string::npos) << driver->Last().Text;
}

TEST_P(RelLivrosTest, DiarioDoContasAPagar) {
  TForm* f = Abre("TfmRelCPDiario", "5");
  ASSERT_NE(f, nullptr);
  const auto campos = {"Data", "Historico", "Numero", "Codcli", "Conta", "Nome_Banco", "Debito", "Credito", "Pagina"};
  EXPECT_EQ(Lista(f, campos),
            "03/06/2024|EMISSAO|P2|00002|2101||0|200|4\n"
            "08/06/2024|PAGAMENTO|P2|00002|2101||80|0|4\n"
            "12/06/2024|PAGAMENTO|P1|00002|2101|BRADESCO|150|0|4\n"
            "20/06/2024|PAGAMENTO|P2|00002|2101||120|0|4\n");
  Contem(Impresso(f), {"DIÁRIO DO CONTAS A PAGAR", "WPagDiario", "Folha 5", "350,00", "200,00"});
  Comp<TEdit>(f, "edt_fornecedor")->SetText("00003");
  EXPECT_EQ(Lista(f, campos), "");
}

// The opening balance of ALFA is R0's 300 settled after the start (RP in situation "P" stays out) on its
// first row only; BETA's old open title gives it 70 without movement; GAMA, a supplier, is listed too;
// "Sem Movimento" leaves ALFA out, "Com Movimento" GAMA, whose balance is zero.
TEST_P(RelLivrosTest, RazaoDoContasAReceber) {
  TForm* f = Abre("TfmRelCRRazao");
  ASSERT_NE(f, nullptr);
  const auto campos = {"Codcli", "Docto", "Dt_Emi", "Dt_Pag", "SaldoIni", "vozuv", "receb", "Juro", "Desconto",
                       "Val_dev", "DtIni", "Pagina"};
  const std::string alfa =
      "00001|R1|05/06/2024||300|100|0|0|0|0|01/06/2024|0\n"
      "00001|R0|01/05/2024|10/06/2024|0|0|300|0|0|0|01/06/2024|0\n"
      "00001|R1|05/06/2024|10/06/2024|0|0|90|2|5|0|01/06/2024|0\n"
      "00001|RP|02/05/2024|12/06/2024|0|0|50|0|0|0|01/06/2024|0\n";
  const std::string gama = "00003||||0||||||01/06/2024|0\n", beta = "00002||||70||||||01/06/2024|0\n";
  EXPECT_EQ(Lista(f, campos, 0), alfa + gama + beta);
  EXPECT_EQ(Lista(f, campos, 1), alfa + beta);
  EXPECT_EQ(Lista(f, campos, 2), gama + beta);
  Lista(f, campos, 0);
  Contem(Impresso(f), {"RAZÃO DO CONTAS A RECEBER", "WRecRazao", "00001 - CONFECCOES ALFA LTDA",
                       "Saldo Inicial: 300,00", "Saldo Final", "-43,00", "Saldo Inicial: 370,00", "27,00"});

  // A typed code restricts the run to that entity; the shared entity table is left unfiltered.
  Comp<TEdit>(f, "edt_fornecedor")->SetText("00002");
  EXPECT_EQ(Lista(f, campos, 0), beta);
  EXPECT_FALSE(dynamic_cast<TDataSet*>(Tabela->FindComponent("TbEntidade"))->Filtered());
}

// P1, issued before June and paid in it, has a row with no purchase; P2's two payments add up on its
// row with the later date; GAMA, paid long ago, comes last as "Zerado" and only under "Todos" and
// "Sem Movimento"; customers without payables are not examined.
TEST_P(RelLivrosTest, RazaoDoContasAPagar) {
  TForm* f = Abre("TfmRelCPRazao");
  ASSERT_NE(f, nullptr);
  const auto campos = {"Codcre", "AP", "Dupli", "Dt_Emi", "Dt_Pag", "Compra", "Pago", "Juro", "SaldoIni",
                       "Saldo", "Zerado", "Pagina"};
  const std::string beta =
      "00002|P1|||12/06/2024|0|150|0|300||N|0\n"
      "00002|P2|DUP2|03/06/2024|20/06/2024|200|200|3|300||N|0\n";
  const std::string gama = "00003||||||||0||S|0\n";
  EXPECT_EQ(Lista(f, campos, 0), beta + gama);
  EXPECT_EQ(Lista(f, campos, 1), beta);
  EXPECT_EQ(Lista(f, campos, 2), gama);
  Lista(f, campos, 0);
  Contem(Impresso(f), {"RAZÃO DO CONTAS A PAGAR", "WPagRazao", "00002 - TECIDOS BETA S.A.", "Saldo Inicial: 300,00",
                       "Saldo Final", "150,00", "Totais", "350,00", "3,00"});
}

VX_DB_SERVERS(RelLivrosTest);

}  // namespace
