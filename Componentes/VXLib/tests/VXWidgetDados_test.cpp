// The tile's data runs on both servers: the worker on a cloned connection, one worker at a time,
// default parameter values, grouping, the time-out, failures, refresh by a dropped edit, and a tile
// freed while its worker runs.
#include "VXDBEdit.h"
#include "VXDBGrid.h"
#include "VXQuery.h"
#include "vcl/webbrowser.h"
#include "vxquery_support.h"
#include "widget_support.h"

using namespace vcl;
using vxwtest::EsperaWidget;

namespace {

class WidgetDadosTest : public vxtest::DbServerTest {
protected:
  void SetUp() override {
    DbServerTest::SetUp();
    if (IsSkipped()) return;
    UseVirtualClock(EncodeDate(2024, 3, 15) + 0.5);
    vxqtest::ConnectTo(db, Db().Params());
    db.Driver()->ExecuteDirect(
        "CREATE TABLE VENDAS (REGIAO VARCHAR(10), VALOR NUMERIC(15,2), QTDE INTEGER, DT DATE, OBS VARCHAR(20))");
    db.Commit();
    db.Driver()->ExecuteDirect(
        "INSERT INTO VENDAS VALUES ('SUL', 5, 1, '2024-03-20', 'a')");
    db.Driver()->ExecuteDirect("INSERT INTO VENDAS VALUES ('NORTE', 30, 2, '2024-03-01', 'b')");
    db.Driver()->ExecuteDirect("INSERT INTO VENDAS VALUES ('NORTE', 10, 3, '2024-03-16', 'c')");
    db.Driver()->ExecuteDirect("INSERT INTO VENDAS VALUES ('NORTE', 20, 4, '2024-03-18', 'd')");
    db.Commit();
    form = CreateForm<TForm>(nullptr);
    w = CreateComponent<TVXWidget>(form);
    w->SetName("Painel1");
    w->SetParent(form);
    w->SetDataBase(&db);
  }
  void TearDown() override {
    if (IsSkipped()) return;
    if (w) EsperaWidget(*w);
    if (form) form->Free();
    // Detached workers end on their own; wait for them before the database goes away.
    vxwtest::EsperaTrabalhadores();
    TVXWidget::SetTempoLimiteConsulta(5000);
    UseWallClock();
  }
  void Roda(const String& sql, TVXKind kind = wdGrid) {
    w->SetKind(kind);
    w->SQL().SetText(sql);
    w->Execute();
    ASSERT_TRUE(EsperaWidget(*w));
  }
  std::vector<String> Coluna(const char* campo) {
    std::vector<String> out;
    for (w->oCds->First(); !w->oCds->Eof(); w->oCds->Next()) out.push_back(w->oCds->FieldByName(campo)->AsString());
    return out;
  }
  TScriptedUIDriver ui;
  TVXDatabase db;
  TForm* form = nullptr;
  TVXWidget* w = nullptr;
};

TEST_P(WidgetDadosTest, RunsOnAWorkerAndShowsTheResult) {
  w->SetKind(wdGrid);
  w->SQL().SetText("SELECT REGIAO, VALOR FROM VENDAS ORDER BY VALOR");
  w->Execute();
  // The interface thread goes on: nothing arrives until it runs what the worker hands over.
  EXPECT_TRUE(w->Busy());
  EXPECT_TRUE(w->Trabalhando());
  EXPECT_FALSE(w->oCds->Active());
  EXPECT_FALSE(db.InTransaction());  // the tile's own connection ran nothing
  // A second run meanwhile starts no second worker.
  w->Execute();
  EXPECT_EQ(TVXWidget::TrabalhadoresAtivos(), 1);
  ASSERT_TRUE(EsperaWidget(*w));
  EXPECT_FALSE(w->Busy());
  EXPECT_EQ(Coluna("VALOR"), (std::vector<String>{"5", "10", "20", "30"}));
  EXPECT_EQ(w->oCds->FieldByName("VALOR")->DataType(), ftFloat);
  EXPECT_TRUE(w->Grid()->Visible());
  EXPECT_EQ(w->Grid()->Name(), "dbgPainel1");
}

TEST_P(WidgetDadosTest, NullParametersRunWithTodayAndZero) {
  w->SQL().SetText("SELECT REGIAO, VALOR FROM VENDAS WHERE DT >= :DTINI AND REGIAO <> :REG ORDER BY VALOR");
  w->Params().FindParam("DTINI")->DataType = ftDate;
  w->Params().FindParam("REG")->DataType = ftString;
  w->Execute();
  ASSERT_TRUE(EsperaWidget(*w));
  EXPECT_EQ(w->Params().FindParam("DTINI")->AsDateTime(), EncodeDate(2024, 3, 15));
  EXPECT_EQ(w->Params().FindParam("REG")->AsString(), "0");
  EXPECT_EQ(w->oQry->ParamByName("REG")->AsString(), "0");
  EXPECT_EQ(Coluna("VALOR"), (std::vector<String>{"5", "10", "20"}));
  // A refresh with a result keeps the query's current values; a dropped edit supplies one.
  auto* edit = new TVXEdit(form);
  edit->TabelaCampo = " REG ";
  edit->SetText(" SUL ");
  w->GridDragDrop(edit);
  ASSERT_TRUE(EsperaWidget(*w));
  EXPECT_EQ(Coluna("REGIAO"), (std::vector<String>{"NORTE", "NORTE"}));
  EXPECT_EQ(w->Params().FindParam("REG")->AsString(), "0");
  // An edit naming no parameter runs with the defaults.
  edit->TabelaCampo = "NADA";
  w->GridDragDrop(edit);
  ASSERT_TRUE(EsperaWidget(*w));
  EXPECT_EQ(Coluna("VALOR"), (std::vector<String>{"5", "10", "20"}));
}

TEST_P(WidgetDadosTest, GroupsAndAggregatesByField) {
  w->Field = "REGIAO";
  struct Col {
    const char* campo;
    const char* codigo;
  } cols[] = {{"REGIAO", ""}, {"V_S", "S"}, {"V_M", "M"}, {"V_C", "C"}, {"V_I", "I"}, {"V_A", "A"}, {"OBS", "X"}};
  for (const Col& c : cols) {
    TColumn* col = w->GridColumns().Add();
    col->SetFieldName(c.campo);
    col->ImeName = c.codigo;
  }
  Roda("SELECT REGIAO, VALOR AS V_S, VALOR AS V_M, VALOR AS V_C, VALOR AS V_I, VALOR AS V_A, OBS, QTDE "
       "FROM VENDAS");
  EXPECT_EQ(Coluna("REGIAO"), (std::vector<String>{"NORTE", "SUL"}));
  EXPECT_EQ(Coluna("V_S"), (std::vector<String>{"60", "5"}));
  EXPECT_EQ(Coluna("V_M"), (std::vector<String>{"20", "5"}));
  EXPECT_EQ(Coluna("V_C"), (std::vector<String>{"3", "1"}));
  EXPECT_EQ(Coluna("V_I"), (std::vector<String>{"10", "5"}));
  EXPECT_EQ(Coluna("V_A"), (std::vector<String>{"30", "5"}));
  EXPECT_EQ(Coluna("OBS"), (std::vector<String>{"", ""}));   // a code that is none
  EXPECT_EQ(Coluna("QTDE"), (std::vector<String>{"", ""}));  // no grid column
  // Without Field the rows stay as they came.
  w->Field.clear();
  Roda("SELECT REGIAO FROM VENDAS");
  EXPECT_EQ(w->oCds->RecordCount(), 4);
}

TEST_P(WidgetDadosTest, ATimeOutShowsInTheTitleUntilTheNextGoodRun) {
  if (!IsFirebird()) GTEST_SKIP() << "the tile's query has no time-out on PostgreSQL";
  TVXWidget::SetTempoLimiteConsulta(300);
  w->SetTitle("Vendas");
  Roda("SELECT COUNT(*) FROM RDB$FIELDS A, RDB$FIELDS B, RDB$FIELDS C, RDB$FIELDS D");
  EXPECT_EQ(w->Title(), "Consulta excedeu o tempo limite.");
  EXPECT_EQ(w->TitleOrig, "Vendas");
  EXPECT_EQ(w->Hint(), "Consulta dos dados excedeu o tempo limite. Reveja as configurações.");
  EXPECT_EQ(w->Font().Color(), clRed);
  EXPECT_FALSE(w->Busy());
  EXPECT_FALSE(w->Grid()->Visible());
  Roda("SELECT REGIAO FROM VENDAS");
  EXPECT_EQ(w->Title(), "Vendas");
  EXPECT_EQ(w->Hint(), "");
  EXPECT_EQ(w->Font().Color(), clBlack);
  EXPECT_EQ(w->oCds->RecordCount(), 4);
}

TEST_P(WidgetDadosTest, FailuresBecomeTheHint) {
  Roda("SELECT NADA FROM VENDAS");
  EXPECT_NE(w->Hint().find("Erro VXQuery.Open: "), String::npos) << w->Hint();
  EXPECT_EQ(w->Font().Color(), clRed);
  EXPECT_FALSE(w->Busy());
  // A connection that cannot be cloned is tried twice; the second failure is the hint.
  TVXDatabase ruim;
  ruim.DriverName = db.DriverName;
  ruim.HostName = db.HostName;
  ruim.Port = db.Port;
  ruim.User = db.User;
  ruim.Password = db.Password;
  ruim.Database = IsFirebird() ? "/nao/existe/BASE.FDB" : "base_que_nao_existe";
  w->SetDataBase(&ruim);
  Roda("SELECT REGIAO FROM VENDAS");
  EXPECT_EQ(w->Hint().rfind("Erro ao abrir a base \r", 0), 0u) << w->Hint();
  w->SetDataBase(&db);
}

TEST_P(WidgetDadosTest, GaugeKindsReadTheirValue) {
  // The drawn gauge reads the Field column of the result.
  w->Field = "TOTAL";
  w->Gauge().MaxValue = 100;
  Roda("SELECT COUNT(*) AS N, SUM(VALOR) AS TOTAL FROM VENDAS", wdGauge);
  EXPECT_NE(w->FindComponent("imgPainel1"), nullptr);
  EXPECT_EQ(w->Gauge().Value, 0);  // the setting is not overwritten
  // The web gauge opens the tile's own query on the interface thread; the value is capped.
  w->caminho = VX_CAMINHO_WIDGET;
  w->WebGauge().Sessions.Add()->Color = clGreen;
  w->WebGauge().MaxValue = 50;
  Roda("SELECT SUM(VALOR) FROM VENDAS", wdWebGauge);
  EXPECT_EQ(w->WebGauge().Value, 50);
  EXPECT_NE(w->Browser()->DocumentBytes().find("data: [50.00]"), String::npos);
}

TEST_P(WidgetDadosTest, FreedWhileItsWorkerRuns) {
  w->SQL().SetText("SELECT REGIAO FROM VENDAS");
  w->Execute();
  w->Free();
  w = nullptr;
  vxwtest::EsperaTrabalhadores();
  EXPECT_EQ(TVXWidget::TrabalhadoresAtivos(), 0);
}

VX_DB_SERVERS(WidgetDadosTest);

}  // namespace
