// The tile's settings dialog ("Configurações") and filter dialog ("Filtros"), opened from the tile's
// buttons and driven through the scripted UI driver.
#include "VXDBGrid.h"
#include "VXQuery.h"
#include "uConfig.h"
#include "uFiltro.h"
#include "vcl/chart.h"
#include "vcl/checklst.h"
#include "vcl/comctrls.h"
#include "vcl/extctrls.h"
#include "vcl/spin.h"
#include "widget_support.h"

using namespace vcl;
using vxwtest::WidgetTest;

namespace {

class ConfigTest : public WidgetTest {
protected:
  // Opens the settings dialog from the tile and runs script on it.
  void Abre(std::function<void(TFmWidConfig&)> script) {
    ui.AnswerModal([script](TCustomForm& f) {
      auto* c = dynamic_cast<TFmWidConfig*>(&f);
      ASSERT_NE(c, nullptr);
      script(*c);
    });
    w->SettingsClick();
    ProcessMessages();
  }
  static void Sessoes(TFmWidConfig& c, std::initializer_list<std::pair<double, const char*>> linhas) {
    c.TbGauge->EmptyDataSet();
    for (auto& [valor, cor] : linhas) c.TbGauge->AppendRecordValues({Variant(valor), Variant(cor)});
  }
};

TEST_F(ConfigTest, GaugeSessionsMustNotDecrease) {
  w->SetKind(wdGauge);
  w->Gauge().Sessions.Add()->Color = clRed;
  w->SetTitle("Antes");
  Abre([](TFmWidConfig& c) {
    EXPECT_EQ(c.Caption(), "Configurações");
    EXPECT_FALSE(c.TsGrafico->TabVisible());
    EXPECT_TRUE(c.EdtQtLegenda->Visible());
    EXPECT_FALSE(c.cbTemLegenda->Visible());
    EXPECT_EQ(c.TbGauge->RecordCount(), 1);
    EXPECT_EQ(c.TbGauge->FieldByName("Cor")->AsString(), "clRed");
    c.EdtTitulo->SetText("Depois");
    Sessoes(c, {{0, "clRed"}, {60, "clYellow"}, {40, "clLime"}});
    UserClick(c.BitBtn1);
    EXPECT_FALSE(c.bAtualiza);
    EXPECT_EQ(c.ModalResult(), mrNone);  // stays open
    Sessoes(c, {{0, "clRed"}, {40, "clYellow"}, {40, "clLime"}, {80, "$00123456"}});
    c.EdtMinimo->SetText("abc");
    c.EdtMaximo->SetText("");
    c.EdtQtLegenda->SetText("");
    c.EdtMascara->SetText("#0.0");
    c.CbPercento->SetChecked(true);
    UserClick(c.BitBtn1);
    EXPECT_TRUE(c.bAtualiza);
  });
  EXPECT_EQ(ui.Shown[1].Text, "Os valores das sessões do Gauge devem estar em ordem crescente.");
  EXPECT_EQ(ui.Shown[1].Caption, "Atenção");
  EXPECT_EQ(ui.Shown[1].Type, mtInformation);
  EXPECT_EQ(w->Title(), "Depois");
  EXPECT_EQ(w->TitleOrig, "Depois");
  TGauge& g = w->Gauge();
  ASSERT_EQ(g.Sessions.Count(), 4);
  EXPECT_EQ(g.Sessions.Items(2)->PercentStart, 40);
  EXPECT_EQ(g.Sessions.Items(3)->Color, TColor(0x123456));
  EXPECT_EQ(g.MinValue, 0);
  EXPECT_EQ(g.MaxValue, 100);
  EXPECT_EQ(g.LegendsQuantity, 3);
  EXPECT_EQ(g.MaskValues, "#0.0");
  EXPECT_TRUE(g.PercentFormat);
}

TEST_F(ConfigTest, AColourThatIsNoColourLeavesTheGaugeAsItWas) {
  w->SetKind(wdWebGauge);
  w->WebGauge().Sessions.Add()->Color = clRed;
  w->WebGauge().LegendsQuantity = 2;
  Abre([this](TFmWidConfig& c) {
    EXPECT_FALSE(c.EdtQtLegenda->Visible());
    EXPECT_TRUE(c.cbTemLegenda->Checked());
    Sessoes(c, {{0, "clRed"}, {50, ""}});
    UserClick(c.BitBtn1);  // the conversion error is shown; the dialog stays
    EXPECT_FALSE(c.bAtualiza);
    // A double click on the colour cell picks one through the colour dialog.
    c.TbGauge->Last();
    c.DbgGauge->SetSelectedIndex(1);
    ui.AnswerInput("clBlue");
    c.DbgGauge->DblClick();
    EXPECT_EQ(c.TbGauge->FieldByName("Cor")->AsString(), "clBlue");
    c.cbTemLegenda->SetChecked(false);
    UserClick(c.BitBtn1);
    EXPECT_TRUE(c.bAtualiza);
  });
  ASSERT_GE(ui.Shown.size(), 3u);
  EXPECT_EQ(ui.Shown[1].Type, mtError);
  EXPECT_EQ(ui.Shown[2].Kind, TScriptedUIDriver::dkInputQuery);
  ASSERT_EQ(w->WebGauge().Sessions.Count(), 2);
  EXPECT_EQ(w->WebGauge().Sessions.Items(1)->Color, clBlue);
  EXPECT_EQ(w->WebGauge().LegendsQuantity, 0);
}

TEST_F(ConfigTest, ChartVisibilityMatchesEntriesToSeriesByPosition) {
  w->SetKind(wdChart);
  auto serie = [&](const char* vision, const char* x, bool visivel) {
    TSeriesItem* s = w->Chart().Series.Add();
    s->Vision = vision;
    s->FieldX = x;
    s->Visible = visivel;
    s->Style = wtpLine;
  };
  // The second series' column equals the first one's title: it is not listed, and from there on
  // entry i no longer names series i.
  serie("VALOR", "VALOR", true);
  serie("Outro", "VALOR", true);
  serie("Terceiro", "QTDE", false);
  Abre([](TFmWidConfig& c) {
    EXPECT_FALSE(c.TsGauge->TabVisible());
    EXPECT_EQ(c.RgEstilo->ItemIndex(), 3);  // "Linha"
    ASSERT_EQ(c.ClValores->Items().Count(), 2);
    EXPECT_EQ(c.ClValores->Items()[1], "Terceiro");
    EXPECT_EQ(c.Chart1->Series(0)->Kind, skLine);
    EXPECT_EQ(c.Chart1->Series(0)->Count(), 10);
    c.ClValores->SetChecked(0, false);
    c.ClValores->SetChecked(1, true);
    c.RgEstilo->SelectByUser(1);
    EXPECT_EQ(c.Chart1->Series(0)->Kind, skHorizBar);
    c.cbLegenda->SetChecked(true);
    c.EdPontosPagina->SetValue(5);
    UserClick(c.BitBtn1);
  });
  TChart& ch = w->Chart();
  EXPECT_FALSE(ch.Series.Items(0)->Visible);
  EXPECT_TRUE(ch.Series.Items(1)->Visible);
  EXPECT_FALSE(ch.Series.Items(2)->Visible);
  EXPECT_TRUE(ch.Legenda());
  EXPECT_EQ(ch.PontosPagina(), 5);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ch.Series.Items(i)->Style, wtpHorizontalBar);
}

TEST_F(ConfigTest, WebChartStyleAndTheEmptyList) {
  w->SetKind(wdWebChart);
  TSeriesItem* s = w->WebChart().Series.Add();
  s->Vision = "Vendas";
  s->FieldX = "VALOR";
  s->Style = wtpBar;
  Abre([](TFmWidConfig& c) {
    c.ClValores->SetChecked(0, false);  // every entry unchecked is accepted
    c.RgEstilo->SelectByUser(2);        // "Pizza"
    UserClick(c.BitBtn1);
  });
  EXPECT_FALSE(s->Visible);
  EXPECT_EQ(w->WebChart().CodEstilo, 2);
  EXPECT_EQ(w->WebChart().Estilo, " chart: {  type: 'pie' },");
  EXPECT_EQ(s->Style, wtpBar);
  // With no entry at all the message shows.
  w->WebChart().Series.Clear();
  Abre([](TFmWidConfig& c) { UserClick(c.BitBtn1); });
  EXPECT_EQ(ui.Last().Text, "É necessário visualizar ao menos um valor.");
  // Closing applies nothing.
  w->SetTitle("Fixo");
  Abre([](TFmWidConfig& c) {
    c.EdtTitulo->SetText("Outro");
    UserClick(c.BitBtn2);
    EXPECT_FALSE(c.bAtualiza);
  });
  EXPECT_EQ(w->Title(), "Fixo");
}

// ---------------------------------------------------------------- filter dialog

class FiltroTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    w->SQL().SetText("SELECT * FROM VENDAS WHERE DT >= :DTINI AND DT <= :DTFIM AND REGIAO = :REG OR X = :REG");
    TParams& p = w->Params();
    p.FindParam("DTINI")->DataType = ftDate;
    p.FindParam("DTINI")->DataTypeName = "Data inicial";
    p.FindParam("DTINI")->Value = Variant::FromDate(EncodeDate(2024, 1, 1));
    p.FindParam("DTFIM")->DataType = ftDate;
    p.FindParam("DTFIM")->Value = Variant::FromDate(EncodeDate(2024, 1, 31));
    p.FindParam("REG")->Value = "SUL";
    for (int i = 0; i < p.Count(); ++i) *w->oQry->Params().Items(i) = *p.Items(i);
  }
  std::vector<String> Coluna(TFFiltros& f, const char* campo) {
    std::vector<String> out;
    for (f.CdsFiltros->First(); !f.CdsFiltros->Eof(); f.CdsFiltros->Next())
      out.push_back(f.CdsFiltros->FieldByName(campo)->AsString());
    return out;
  }
  // Puts the grid on the "Filtro" cell of row n (from 1).
  void Celula(TFFiltros& f, int n) {
    f.DbgFiltros->SetEditorMode(false);
    f.CdsFiltros->SetRecNo(n);
    f.DbgFiltros->SetSelectedIndex(2);
    f.SetActiveControl(f.DbgFiltros);
  }
};

TEST(VXWidgetFiltro, OperatorBeforeTheParameter) {
  struct Caso {
    const char* sql;
    const char* nome;
    const char* op;
  } casos[] = {
      {"WHERE DT >= :DTINI", "DTINI", ">="},
      {"WHERE DT>=:DTINI", "DTINI", "DT>="},
      {"WHERE A = :DTINICIO AND B <> :DTINI", "DTINI", "<>"},
      {"WHERE A LIKE\r\n   :nome", "NOME", "LIKE"},
      {":P", "P", ""},
      {"WHERE A = 1", "P", ""},
  };
  for (const Caso& c : casos) EXPECT_EQ(TFFiltros::OperadorDe(c.sql, c.nome), c.op) << c.sql;
}

TEST(VXWidgetFiltro, DateKeys) {
  UseVirtualClock(EncodeDate(2024, 3, 15));
  struct Caso {
    const char* antes;
    int pos, selecao;
    char32_t tecla;
    const char* depois;
    int posDepois;
  } casos[] = {
      {"01/01/2024", 0, 10, '1', "1", 1},          // the whole text selected: replaced
      {"15", 2, 0, '0', "15/0", 4},                // a slash goes before the month
      {"15/03", 5, 0, '2', "15/03/2", 7},
      {"15/03/2024", 3, 0, '9', "15/93/2024", 4},  // overwrites
      {"15/03/2024", 4, 0, 8, "15/ 3/2024", 3},    // backspace blanks the character left of the caret
      {"15/03/2024", 3, 0, 8, "15/03/2024", 2},    // ... but not a slash
      {"15/03/2024", 1, 0, '.', "1 /03/2024", 1},  // "." blanks the one at the caret
      {"15/03/2024", 1, 0, 127, "1 /03/2024", 1},
      {"15", 2, 0, '/', "15/", 3},
      {"1", 1, 0, '/', "1", 1},                    // a slash elsewhere is dropped
      {"1", 1, 0, 'x', "1", 1},
      {"1", 1, 0, 't', "15/03/2024", 10},          // today
  };
  for (const Caso& c : casos) {
    String t = c.antes;
    int pos = c.pos, sel = c.selecao;
    char32_t k = c.tecla;
    TFFiltros::TeclaData(t, pos, sel, k);
    EXPECT_EQ(t, c.depois) << c.antes << " " << int(c.tecla);
    EXPECT_EQ(pos, c.posDepois) << c.antes << " " << int(c.tecla);
    EXPECT_EQ(k, 0u);
  }
  UseWallClock();
}

TEST_F(FiltroTest, ListsParametersOnceAndWritesTheQuery) {
  ui.AnswerModal([this](TCustomForm& form) {
    auto& f = dynamic_cast<TFFiltros&>(form);
    EXPECT_EQ(f.Caption(), "Filtros");
    EXPECT_FALSE(TFFiltros::UltimoConfirmado());
    EXPECT_EQ(Coluna(f, "Parametro"), (std::vector<String>{"DTINI", "DTFIM", "REG"}));
    EXPECT_EQ(Coluna(f, "Campo"), (std::vector<String>{"Data inicial", "DTFIM", "REG"}));
    EXPECT_EQ(Coluna(f, "Operador"), (std::vector<String>{">=", "<=", "="}));
    EXPECT_EQ(Coluna(f, "Filtro"), (std::vector<String>{"01/01/2024", "31/01/2024", "SUL"}));
    // Typing eight digits over the date cell gives the slashes.
    Celula(f, 1);
    f.TypeText("01022024");
    EXPECT_EQ(f.DbgFiltros->EditText(), "01/02/2024");
    Celula(f, 3);
    f.TypeText("NORTE");
    f.PressKey(VK_RETURN);
    // Rows cannot be added or deleted from the grid.
    f.CdsFiltros->Last();
    f.PressKey(VK_DOWN);
    EXPECT_EQ(f.CdsFiltros->RecordCount(), 3);
    UserClick(f.BtnOK);
    EXPECT_TRUE(f.bAtualiza);
  });
  w->FilterClick();
  ProcessMessages();
  EXPECT_TRUE(TFFiltros::UltimoConfirmado());
  EXPECT_EQ(w->oQry->ParamByName("DTINI")->AsDateTime(), EncodeDate(2024, 2, 1));
  EXPECT_EQ(w->oQry->ParamByName("REG")->AsString(), "NORTE");
  EXPECT_EQ(w->Params().FindParam("REG")->AsString(), "SUL");  // the defaults stay
  EXPECT_TRUE(w->Busy() || w->LbPai() != nullptr);            // the tile refreshed
}

TEST_F(FiltroTest, RestoreGiveUpCloseAndInvalidDates) {
  w->oQry->ParamByName("REG")->Value = "LESTE";
  ui.AnswerModal([this](TCustomForm& form) {
    auto& f = dynamic_cast<TFFiltros&>(form);
    Celula(f, 2);
    f.TypeText("t");
    EXPECT_EQ(f.DbgFiltros->EditText(), "15/03/2024");
    // An invalid date is refused with a message.
    Celula(f, 1);
    f.TypeText("3");
    f.PressKey(VK_DOWN);
    EXPECT_EQ(ui.Last().Text, "Data inválida.");
    EXPECT_EQ(ui.Last().Caption, "Filtros");
    // Restoring writes the defaults into the rows (not the query); giving up reloads.
    UserClick(f.BtnRestaurar);
    EXPECT_EQ(Coluna(f, "Filtro"), (std::vector<String>{"01/01/2024", "31/01/2024", "SUL"}));
    UserClick(f.BtnFechar);
    EXPECT_FALSE(f.bAtualiza);
  });
  const int mostrados = int(ui.Shown.size());
  w->FilterClick();
  ProcessMessages();
  EXPECT_FALSE(TFFiltros::UltimoConfirmado());
  EXPECT_EQ(w->oQry->ParamByName("REG")->AsString(), "LESTE");
  EXPECT_EQ(w->LbPai(), nullptr);  // no refresh
  EXPECT_GT(int(ui.Shown.size()), mostrados);
  // With the query's SQL empty, or no parameter, the button does nothing.
  w->SQL().Clear();
  const size_t antes = ui.Shown.size();
  w->FilterClick();
  EXPECT_EQ(ui.Shown.size(), antes);
}

}  // namespace
