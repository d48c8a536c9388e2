// Customer statistics: titles, summary, cheques and contacts of a customer over a period.
#include <gtest/gtest.h>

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
  std::string Busca(TOpcaoInfEst opcao, const char* cli, int ordem, int situacao, std::vector<const char*> colunas) {
    BuscaInformacoesEstatisticas(*q, opcao, EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29), cli, ordem, situacao,
                                 false);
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
  std::unique_ptr<TVXQuery> q;
};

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

VX_DB_SERVERS(EstatisticasDbTest);
