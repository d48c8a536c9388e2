// The cost-centre shares by class over one set of documents: a payable with two shares paid in two
// bank entries, a payable never paid, a grouped one, a receivable settled after its share's month, a
// bank entry, a payable advance; shares on a transfer class, on a class without a type and on an
// account (an entry line's) that never appear. Each mode, the kinds, the supplier, the operation
// and the code lists.
#include <gtest/gtest.h>

#include "Contabilidade.h"
#include "VXDateEdit.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"

using namespace vcl;

namespace {

class RelRatClasseTest : public ContabilidadeTest {
protected:
  void SetUp() override {
    ContabilidadeTest::SetUp();
    if (IsSkipped()) return;
    for (const char* s : {
             "UPDATE SUBGRUPO_001 SET TIPO = 'Despesa' WHERE CODIGO IN ('200', '210')",
             "UPDATE SUBGRUPO_001 SET TIPO = 'Receita' WHERE CODIGO = '100'",
             "INSERT INTO SUBGRUPO_001 (CODIGO, CONTA, DESCRICAO, OPERACAO, TP_CONTA, TIPO) VALUES "
             "('300', '3.01', 'TRANSFERENCIA', '-', 'A', 'Transferencia')",
             "INSERT INTO HISTCP_001 (HISTORICO, DESCRICAO) VALUES ('01', 'COMPRAS')",
             "INSERT INTO HISTCP_001 (HISTORICO, DESCRICAO) VALUES ('02', 'TARIFAS')",
             // payables: P1 paid in two entries, P2 never paid, PG grouped, P3 an advance
             "INSERT INTO PAGTO_001 (NUM_AP, CODCRE, DT_EMI, DT_VEN, VALOR, DOCTO, HISTORICO, OBS, STATUS, DESCONTO) "
             "VALUES ('P1', '00002', '2024-06-01', '2024-06-20', 300, 'NF1', '01', 'COMPRA', '', 5)",
             "INSERT INTO PAGTO_001 (NUM_AP, CODCRE, DT_EMI, DT_VEN, VALOR) VALUES "
             "('P2', '00003', '2024-06-03', '2024-06-25', 50)",
             "INSERT INTO PAGTO_001 (NUM_AP, CODCRE, DT_EMI, DT_VEN, VALOR, STATUS) VALUES "
             "('PG', '00002', '2024-06-03', '2024-06-25', 40, 'G')",
             "INSERT INTO PAGTO_001 (NUM_AP, CODCRE, DT_EMI, DT_VEN, VALOR, STATUS) VALUES "
             "('P3', '00002', '2024-06-05', '2024-06-05', 70, 'A')",
             "INSERT INTO PAGTO1_001 (NUM_AP, DT_LAN, VAL_PAG, LANCAMENTO) VALUES ('P1', '2024-06-10', 100, 'B1')",
             "INSERT INTO PAGTO1_001 (NUM_AP, DT_LAN, VAL_PAG, LANCAMENTO) VALUES ('P1', '2024-06-15', 200, 'B2')",
             // the receivable R1, due in July, settled in June
             "INSERT INTO RECEBER_001 (NUMERO, CODCLI, DT_EMISSAO, DT_VENCTO, VALOR2, FATURA) VALUES "
             "('R1', '00001', '2024-06-02', '2024-07-05', 500, 'F1')",
             "INSERT INTO RECEBERB_001 (NUMERO, DT_PAGTO, VALOR_PAGO, LANCAMENTO) VALUES ('R1', '2024-06-12', 500, 'B3')",
             // bank entries
             "INSERT INTO CONTACOR_001 (CONTA, LANCAMENTO, OPERACAO, DOCTO, TIPO, DT_LAN, DT_CONT, VALOR, HISTORICO,"
             " OBSERVACAO) VALUES ('0001-1', 'B1', '-', 'X', 'P', '2024-06-10', '2024-06-11', 100, '01', 'PAG 1')",
             "INSERT INTO CONTACOR_001 (CONTA, LANCAMENTO, OPERACAO, DOCTO, TIPO, DT_LAN, DT_CONT, VALOR, HISTORICO,"
             " OBSERVACAO) VALUES ('0001-1', 'B2', '-', 'X', 'P', '2024-06-15', '2024-06-16', 200, '01', 'PAG 2')",
             "INSERT INTO CONTACOR_001 (CONTA, LANCAMENTO, OPERACAO, DOCTO, TIPO, DT_LAN, DT_CONT, VALOR) VALUES "
             "('0002-2', 'B3', '+', 'X', 'R', '2024-06-12', '2024-06-12', 500)",
             "INSERT INTO CONTACOR_001 (CONTA, LANCAMENTO, OPERACAO, DOCTO, TIPO, DT_LAN, DT_CONT, DT_VENCTO, VALOR,"
             " HISTORICO, OBSERVACAO) VALUES ('0001-1', 'B4', '-', 'X', 'L', '2024-06-20', '2024-06-21', '2024-06-20',"
             " 80, '02', 'TARIFA')",
         })
      Sql(s);
    for (const char* s : {
             "('P1', 'CP', '200', '0001', 60, 180, '2024-06-01')", "('P1', 'CP', '210', '0002', 40, 120, '2024-06-01')",
             "('P1', 'CP', '900', '0001', 10, 30, '2024-06-01')",   // a class without a type
             "('P2', 'CP', '200', '0003', 100, 50, '2024-06-03')", "('PG', 'CP', '200', '0003', 100, 40, '2024-06-03')",
             "('P3', 'AP', '200', '0001', 100, 70, '2024-06-05')", "('R1', 'CR', '100', '0001', 100, 500, '2024-06-02')",
             "('B4', 'CC', '210', '0002', 100, 80, '2024-06-20')",
             "('B4', 'CC', '300', '0001', 100, 80, '2024-06-20')",  // a transfer
         })
      Sql(std::string("INSERT INTO CENTRO_RATEIO_001 (NUMERO, TIPO, CONTA, CENTROCUSTO, PERC_RAT, VALOR_RAT, DATA) "
                      "VALUES ") +
          s);
    Sql("INSERT INTO CENTRO_RATEIO_001 (LANCAMENTO, ORDEM, CONTA, CENTROCUSTO, PERC_RAT, VALOR_RAT, DATA) VALUES "
        "('000102', 2, '4201', '0001', 100, 180, '2024-06-05')");  // an entry line's share
    UsaRelatorios();
    f = AbreTela("modLedger", "TFmRelRatClasse");
    ASSERT_NE(f, nullptr);
    Comp<TVXDateEdit>(f, "EdtDataIni")->SetText("01/06/2024");
    Comp<TVXDateEdit>(f, "EdtDataFim")->SetText("30/06/2024");
  }

  // The list after "Consultar" in the mode given: number, class, centre, kind, share value, party,
  // history, payment date, paid, document value, due date, bank account, document.
  std::string Lista(int modo) {
    Comp<TRadioGroup>(f, "RgPeriodo")->SetItemIndex(modo);
    UserClick(Comp<TControl>(f, "BtnConsultar"));
    auto* t = Comp<TClientDataSet>(f, "TbCont");
    std::string r;
    for (t->First(); !t->Eof(); t->Next()) {
      std::string linha;
      for (const char* c : {"Numero", "Classe", "CentroCusto", "Tipo", "Valor", "CodCre", "DescHist", "Dt_Pag",
                            "Valor_Pago", "Valor_Dup", "Vencto", "Conta_CC", "Docto"}) {
        TField* campo = t->FieldByName(c);
        if (!linha.empty()) linha += "|";
        if (campo->IsNull()) linha += "-";
        else if (campo->DataType() == ftDate) linha += FormatDateTime("dd/mm/yy", campo->AsDateTime());
        else if (campo->DataType() == ftString) linha += Trim(campo->AsString());
        else linha += Numero(campo->AsFloat());
      }
      r += linha + "\n";
    }
    return r;
  }

  TForm* f = nullptr;
};

// P1's shares and the receivable carry their documents' data; the advance (kind "AP") and the bank
// entry none of a party, the never-paid P2 a zero payment on the zero date.
TEST_P(RelRatClasseTest, PorEmissaoEVencimento) {
  EXPECT_EQ(f->Caption(), "Rateio Centro de Custo");
  const std::string p1a = "P1|200|0001|CP|180|00002|COMPRAS|15/06/24|300|300|20/06/24|0001-1|NF1\n",
                    r1 = "R1|100|0001|CR|500|00001|-|12/06/24|500|500|05/07/24|0002-2|F1\n",
                    p3 = "P3|200|0001|AP|70|-|-|30/12/99|0|0|30/12/99|-|-\n",
                    p1b = "P1|210|0002|CP|120|00002|COMPRAS|15/06/24|300|300|20/06/24|0001-1|NF1\n",
                    b4 = "B4|210|0002|CC|80|-|TARIFAS|30/12/99|80|80|20/06/24|0001-1|-\n",
                    p2 = "P2|200|0003|CP|50|00003|-|30/12/99|0|50|25/06/24|-|-\n";
  // Ordered by the centre's structure, date, kind and number.
  EXPECT_EQ(Lista(0), p1a + r1 + p3 + p1b + b4 + p2);
  EXPECT_EQ(Lista(3), p1a + p1b + b4 + p2);  // due in June
  auto* t = Comp<TClientDataSet>(f, "TbCont");
  t->First();
  EXPECT_EQ(t->FieldByName("Empresa")->AsString(), "_001");
  EXPECT_EQ(t->FieldByName("Observacao")->AsString(), "COMPRA");
  EXPECT_EQ(t->FieldByName("Descricao")->AsString() + "|" + t->FieldByName("EstClasse")->AsString() + "|" +
                t->FieldByName("Operacao")->AsString() + "|" + t->FieldByName("Estrutura")->AsString(),
            "DESPESAS|2.01|-|1.01");

  // The supplier only with "Despesas (CP)" ticked; the unticked kind leaves out its own kind only.
  Comp<TEdit>(f, "EdtCodFor")->SetText("00003");
  EXPECT_EQ(Comp<TEdit>(f, "EdtFornecedor")->Text(), "FACCAO GAMA");
  EXPECT_EQ(Lista(0), p2);
  Comp<TCheckBox>(f, "CbDespesas")->SetChecked(false);
  EXPECT_EQ(Lista(0), r1 + p3 + b4);
  Comp<TCheckBox>(f, "CbDespesas")->SetChecked(true);
  Comp<TEdit>(f, "EdtCodFor")->SetText("");

  Comp<TRadioGroup>(f, "RgOperacao")->SetItemIndex(2);  // credits
  EXPECT_EQ(Lista(0), r1);
  Comp<TRadioGroup>(f, "RgOperacao")->SetItemIndex(1);  // debits
  Comp<TEdit>(f, "EdtCodClasse")->SetText("'210'");
  EXPECT_EQ(Lista(0), p1b + b4);
  UserClick(Comp<TControl>(f, "BtnLimpaClasse"));
  EXPECT_EQ(Comp<TEdit>(f, "EdtCodClasse")->Text(), "");
  Comp<TEdit>(f, "EdtCodCC")->SetText("'0002','0003'");
  EXPECT_EQ(Lista(0), p1b + b4 + p2);
  // By class, then centre.
  Comp<TRadioGroup>(f, "RgOrdem")->SetItemIndex(2);
  EXPECT_EQ(Lista(0), p2 + p1b + b4);

  const std::string impresso = Impresso(f);
  for (const char* e : {"RATEIO CENTRO DE CUSTO", "WPlanoClasse", "FACCAO GAMA", "250,00"})
    EXPECT_NE(impresso.find(e), std::string::npos) << e << "\n" << impresso;
}

// P1 paid on two days: two rows per share, each with that day's sum; the advance by its issue date;
// the bank entry and the receivable by their bank entries' dates.
TEST_P(RelRatClasseTest, PorPagamentoEContabilizacao) {
  const std::string b4 = "B4|210|0002|CC|80|0|TARIFAS|20/06/24|80|80|20/06/24|0001-1|\n",
                    r1 = "R1|100|0001|CR|500|00001|-|12/06/24|500|500|05/07/24|0002-2|F1\n",
                    p3 = "P3|200|0001|AP|70|00002|-|05/06/24|70|70|05/06/24||-\n",
                    p1a1 = "P1|200|0001|CP|180|00002|COMPRAS|10/06/24|100|300|20/06/24|0001-1|NF1\n",
                    p1a2 = "P1|200|0001|CP|180|00002|COMPRAS|15/06/24|200|300|20/06/24|0001-1|NF1\n",
                    p1b1 = "P1|210|0002|CP|120|00002|COMPRAS|10/06/24|100|300|20/06/24|0001-1|NF1\n",
                    p1b2 = "P1|210|0002|CP|120|00002|COMPRAS|15/06/24|200|300|20/06/24|0001-1|NF1\n";
  EXPECT_EQ(Lista(1), p1a1 + p1a2 + r1 + p3 + p1b1 + p1b2 + b4);
  // The supplier narrows only the payables' blocks.
  Comp<TEdit>(f, "EdtCodFor")->SetText("00003");
  EXPECT_EQ(Lista(1), r1 + b4);
  Comp<TEdit>(f, "EdtCodFor")->SetText("");
  Comp<TVXDateEdit>(f, "EdtDataIni")->SetText("11/06/2024");
  Comp<TVXDateEdit>(f, "EdtDataFim")->SetText("11/06/2024");
  EXPECT_EQ(Lista(2), p1a1 + p1b1);  // accounted on the 11th: the first payment
  EXPECT_EQ(Lista(1), "");

  // No kind ticked: no statement, the data layer's error, nothing listed.
  for (const char* c : {"CbDespesas", "CbReceitas", "CbLanc"}) Comp<TCheckBox>(f, c)->SetChecked(false);
  const size_t n = driver->Shown.size();
  EXPECT_EQ(Lista(1), "");
  EXPECT_GT(driver->Shown.size(), n);
}

VX_DB_SERVERS(RelRatClasseTest);

}  // namespace
