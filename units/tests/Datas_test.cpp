// Dates, clock times and working days.
#include <gtest/gtest.h>

#include "Funcoes/Datas.h"
#include "support/negocio_base.h"
#include "vcl/clock.h"

using namespace Funcoes;

namespace {
vcl::TDateTime D(int a, int m, int d) { return vcl::EncodeDate(a, m, d); }
}  // namespace

TEST(Datas, ClockTimes) {
  vcl::TScriptedUIDriver ui;
  struct Num {
    const char* texto;
    bool minutos;
    double esperado;
  } nums[] = {{"01:30:30", true, 90.5}, {"01:30:30", false, 1.5083}, {"00:00:00", false, 0}, {"10:00:36", true, 600.6}};
  for (auto& c : nums) EXPECT_DOUBLE_EQ(TempoNumerico(c.texto, c.minutos), c.esperado) << c.texto;
  EXPECT_TRUE(ui.Shown.empty());
  EXPECT_DOUBLE_EQ(TempoNumerico("xx:30:00", false), 0.5);
  ASSERT_EQ(ui.Shown.size(), 1u);
  EXPECT_EQ(ui.Last().Text, "Hora cadastrada de forma incorreta.");
  EXPECT_EQ(ui.Last().Caption, "Quelvo Sistemas");

  struct Soma {
    const char *a, *b, *esperado;
  } somas[] = {{"23:50:40", "00:20:30", "24:11:10"}, {"100:59:59", "00:00:01", "101:00:00"},
               {"01:00:00", "xx:00:00", "xx:00:00"}, {"ab:00:00", "01:00:00", "01:00:00"}, {"1:05:07", "2:01:01", "03:06:08"}};
  for (auto& c : somas) EXPECT_EQ(SomaTempoString(c.a, c.b), c.esperado) << c.a << " + " << c.b;

  struct Horas {
    double horas;
    const char* esperado;
  } horas[] = {{1.75, "01:45:00"}, {0, "00:00:00"}, {2.5125, "02:30:45"}, {12.1, "12:06:00"}};
  for (auto& c : horas) EXPECT_EQ(TempoString(c.horas), c.esperado) << c.horas;
}

TEST(Datas, PaymentTermsAndDateTexts) {
  struct Prazo {
    const char* texto;
    int total, nota;
  } prazos[] = {{"030060090", 60, 60}, {"", 0, 0}, {"030060", 45, 45}, {" 28", 28, 28}, {"000", 0, 0}};
  for (auto& c : prazos) {
    EXPECT_EQ(TotalDias(c.texto), c.total) << c.texto;
    EXPECT_EQ(PrazoMedioNota(c.texto), c.nota) << c.texto;
  }
  struct Data {
    const char* texto;
    bool valida;
  } datas[] = {{"29/02/2020", true}, {"31/02/2020", false}, {"1/1/2020", false}, {"01/13/2020", false},
               {"  /  /    ", false}, {"31/12/1999", true}, {"ab/01/2020", false}};
  for (auto& c : datas) EXPECT_EQ(ValidaData(c.texto), c.valida) << c.texto;
  EXPECT_EQ(HoraSQL(D(2024, 3, 5) + vcl::EncodeTime(14, 7, 9, 0), false), "HORA[03/05/2024 14:07:09,False]");
  EXPECT_EQ(HoraSQL(D(2024, 3, 5), true), "HORA[03/05/2024 00:00:00,True]");
  EXPECT_EQ(NomeMes[2], "Março");
  EXPECT_EQ(DiaDoMes[1], 28);
}

class DatasDbTest : public NegocioDbTest {
protected:
  void Feriado(vcl::TDateTime d) {
    Sql("INSERT INTO ANO_001 (DATA, DIA_UTIL) VALUES ('" + vcl::FormatDateTime("yyyy-mm-dd", d) + "', 'N')");
  }
  vcl::TScriptedUIDriver ui;
};

// March 2024: Friday 1, Saturday 2, Sunday 3, Monday 4.
TEST_P(DatasDbTest, WorkingDaysFollowTheCalendar) {
  Sql("INSERT INTO ANO_001 (DATA, DIA_UTIL) VALUES ('2024-03-06', 'S')");  // a row that marks nothing
  EXPECT_EQ(VerificaDiaUtil(D(2024, 3, 2)), D(2024, 3, 4));
  EXPECT_EQ(VerificaDiaUtil(D(2024, 3, 6)), D(2024, 3, 6));
  EXPECT_EQ(AtrasoDiaUtil(D(2024, 3, 1), D(2024, 3, 4)), "S");
  Feriado(D(2024, 3, 1));
  EXPECT_EQ(VerificaDiaUtil(D(2024, 3, 1)), D(2024, 3, 4));
  Feriado(D(2024, 3, 4));
  EXPECT_EQ(VerificaDiaUtil(D(2024, 3, 1)), D(2024, 3, 5));

  struct Util {
    vcl::TDateTime data;
    int regra;
    bool util;
  } utis[] = {{D(2024, 3, 3), 6, false}, {D(2024, 3, 3), 7, true}, {D(2024, 3, 2), 5, false},
              {D(2024, 3, 2), 6, true},  {D(2024, 3, 5), 1, false}, {D(2024, 3, 4), 7, false},
              {D(2024, 3, 5), 0, false}, {D(2024, 3, 5), 8, false}, {D(2024, 3, 5), 2, true}};
  for (auto& c : utis) EXPECT_EQ(DiaUtil(c.data, c.regra), c.util) << vcl::DateToStr(c.data) << " " << c.regra;

  struct Atraso {
    vcl::TDateTime vence, paga;
    const char* esperado;
  } atrasos[] = {{D(2024, 3, 5), D(2024, 3, 5), "N"}, {D(2024, 3, 2), D(2024, 3, 4), "N"},
                 {D(2024, 3, 1), D(2024, 3, 4), "N"},  // the Friday is a holiday
                 {D(2024, 2, 29), D(2024, 3, 4), "S"}, {D(2024, 3, 5), D(2024, 3, 6), "S"}};
  for (auto& c : atrasos)
    EXPECT_EQ(AtrasoDiaUtil(c.vence, c.paga), c.esperado) << vcl::DateToStr(c.vence) << " " << vcl::DateToStr(c.paga);

  struct Setor {
    vcl::TDateTime data;
    int regra, dias;
    double fracao;
    const char* sentido;
    vcl::TDateTime esperado;
  } setores[] = {
      {D(2024, 2, 29), 5, 0, 0.2, "I", D(2024, 3, 5)},  // one day; Friday and Monday are holidays
      {D(2024, 2, 29), 7, 2, 0, "I", D(2024, 3, 3)},
      {D(2024, 3, 6), 5, 2, 0, "F", D(2024, 2, 29)},
      {D(2024, 3, 6), 5, 0, 0, "I", D(2024, 3, 6)},
      {D(2024, 3, 6), 5, 3, 0, "X", D(2024, 3, 6)},
      {D(2024, 3, 6), 9, 0, 0, "I", D(2024, 3, 6)},
  };
  for (auto& c : setores)
    EXPECT_EQ(CalculaDataSetor(c.data, c.regra, c.dias, c.fracao, c.sentido), c.esperado) << vcl::DateToStr(c.data);
  // A rule that accepts no day, or a calendar without working days, ends with an error instead of hanging.
  EXPECT_THROW(CalculaDataSetor(D(2024, 3, 6), 0, 1, 0, "I"), vcl::Exception);
  Sql("DELETE FROM ANO_001 WHERE DATA = '2024-03-06'");
  for (int i = 0; i < 32; ++i) Feriado(D(2024, 3, 5) + i);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM ANO_001 WHERE DIA_UTIL = 'N' AND DATA >= '2024-03-05'"), "32");
  EXPECT_EQ(VerificaDiaUtil(D(2024, 3, 5)), D(2024, 4, 8));  // 5 March to 5 April marked; 6-7 April weekend
}

TEST_P(DatasDbTest, SectorDates) {
  Parametro("FAC", 100, "N");
  Feriado(D(2024, 3, 4));
  struct Caso {
    const char* setor;
    vcl::TDateTime esperado;
  } casos[] = {{"CORT", D(2024, 3, 5)},   // two days, Monday to Friday, holidays not looked at
               {"COST", D(2024, 3, 1)},   // no lead time
               {"NADA", D(2024, 3, 1)}};  // unknown sector
  for (auto& c : casos) EXPECT_EQ(CalculaPrevRetorno(D(2024, 3, 1), c.setor, "02", "000100"), c.esperado) << c.setor;
  Sql("UPDATE CADFLUXO_001 SET DIAS_SEMANA = 6 WHERE CODIGO = 'CORT'");
  EXPECT_EQ(CalculaPrevRetorno(D(2024, 3, 1), "CORT", "02", "000100"), D(2024, 3, 4));
  Sql("UPDATE CADFLUXO_001 SET DIAS_SEMANA = 7 WHERE CODIGO = 'CORT'");
  EXPECT_EQ(CalculaPrevRetorno(D(2024, 3, 1), "CORT", "02", "000100"), D(2024, 3, 3));
  Sql("UPDATE CADFLUXO_001 SET DIAS_SEMANA = 0 WHERE CODIGO = 'CORT'");
  EXPECT_THROW(CalculaPrevRetorno(D(2024, 3, 1), "CORT", "02", "000100"), vcl::Exception);

  Parametro("FAC", 100, "S");
  EXPECT_EQ(CalculaPrevRetorno(D(2024, 3, 1), "COST", "02", "000100"), D(2024, 3, 7));
  EXPECT_EQ(CalculaPrevRetorno(D(2024, 3, 1), "COST", "01", "000100"), 0);

  Sql("DELETE FROM PCP_MOV_001 WHERE DT_INICIO = '2024-03-05'");
  EXPECT_EQ(BuscaDataFimParte(D(2024, 3, 1), "000100", "CAM01", "01"), D(2024, 3, 4));
  EXPECT_EQ(BuscaDataFimParte(D(2024, 3, 1), "000100", "CAM01", "02"), D(2024, 3, 1));
  Sql("UPDATE PCP_MOV_001 SET DT_INICIO = NULL");
  EXPECT_EQ(BuscaDataFimParte(D(2024, 3, 1), "000100", "CAM01", "01"), D(2024, 3, 1));
  EXPECT_TRUE(ui.Shown.empty());
}

TEST_P(DatasDbTest, OrderTimeAgainstThePeriodCapacity) {
  Sql("INSERT INTO OPERACAO_001 (CODIGO, TEMPO) VALUES ('OP1', 2.5)");
  Sql("INSERT INTO OPERACAO_001 (CODIGO, TEMPO) VALUES ('OP2', 1.25)");
  Sql("INSERT INTO PCPSEQPROC_001 (PRODUTO, SEQUENCIA, OPERACAO) VALUES ('CAM01', 1, 'OP1')");
  Sql("INSERT INTO PCPSEQPROC_001 (PRODUTO, SEQUENCIA, OPERACAO) VALUES ('CAM01', 2, 'OP2')");
  Sql("INSERT INTO PEDIDO_001 (NUMERO, PERIODO, PGTO) VALUES ('000001', '2403', '030060090')");
  Sql("INSERT INTO PEDIDO_001 (NUMERO, PERIODO, TEMPO) VALUES ('000002', '2403', 50)");
  Sql("INSERT INTO PED_ITEN_001 (NUMERO, CODIGO, QTDE) VALUES ('000001', 'CAM01', 10)");
  Sql("INSERT INTO PED_ITEN_001 (NUMERO, CODIGO, QTDE) VALUES ('000001', 'CAM01', 5)");
  Sql("INSERT INTO PED_ITEN_001 (NUMERO, CODIGO, QTDE) VALUES ('000001', 'SEMPROC', 5)");
  Sql("INSERT INTO TABPRZ_001 (PRAZO, MINUTO) VALUES ('2403', 200)");
  EXPECT_EQ(TempoPeriodo("2403"), 50);
  VerificaTempoPedido("000001", "2403");
  EXPECT_EQ(Valor("SELECT TEMPO FROM PEDIDO_001 WHERE NUMERO = '000001'"), "56");  // 15 x 3.75
  EXPECT_EQ(TempoPeriodo("2403"), 106);
  EXPECT_TRUE(ui.Shown.empty());
  Sql("UPDATE TABPRZ_001 SET MINUTO = 100");
  VerificaTempoPedido("000001", "2403");
  ASSERT_EQ(ui.Shown.size(), 1u);
  EXPECT_EQ(ui.Last().Text, "Tempo de programação para o Período foi excedido.");
  EXPECT_EQ(Valor("SELECT TEMPO FROM PEDIDO_001 WHERE NUMERO = '000001'"), "56");

  EXPECT_EQ(PrazoMedio("000001"), 60);
  EXPECT_EQ(PrazoMedio("000002"), 0);
  EXPECT_EQ(PrazoMedio("999999"), 0);
}

TEST_P(DatasDbTest, CustomersWithoutRecentPurchasesAreBlocked) {
  vcl::SetClockSource([] { return D(2024, 3, 10) + 0.5; });
  Sql("INSERT INTO RECEBER_001 (NUMERO, CODCLI, DT_EMISSAO) VALUES ('1', '00001', '2024-02-01')");
  Sql("INSERT INTO RECEBER_001 (NUMERO, CODCLI, DT_EMISSAO) VALUES ('2', '00001', '2024-03-01')");
  struct Caso {
    const char* param;
    const char* cliente;
    bool resultado;
  } casos[] = {{"", "00001", true},     {"abc", "00001", true}, {"0", "00002", true},  {"10", "00001", true},
               {"9", "00001", false},   {"30", "00002", false}};
  for (auto& c : casos) {
    Sql("UPDATE ENTIDADE_001 SET BLOQUEIO = 'N'");
    Parametro("VEN", 240, c.param);
    EXPECT_EQ(PeriodoLimiteAnalise(c.cliente), c.resultado) << c.param << " " << c.cliente;
    EXPECT_EQ(Valor("SELECT BLOQUEIO FROM ENTIDADE_001 WHERE CODCLI = '" + std::string(c.cliente) + "'"),
              c.resultado ? "N" : "S");
  }
  vcl::SetClockSource(nullptr);
}

VX_DB_SERVERS(DatasDbTest);
