#include "uConfig.h"

#include "VXDBGrid.h"
#include "VXWidget.h"
#include "vcl/chart.h"
#include "vcl/checklst.h"
#include "vcl/comctrls.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/spin.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

const char* const kEstilos[] = {"Barra Vertical", "Barra Horizontal", "Pizza", "Linha", "Área"};
const TStyle kEstiloSerie[] = {wtpBar, wtpHorizontalBar, wtpPie, wtpLine, wtpArea};
const char* const kTipoWeb[] = {"column", "bar", "pie", "line", "area"};
const TChartSeriesKind kTipoExemplo[] = {skBar, skHorizBar, skPie, skLine, skArea};

int IndiceEstilo(TStyle s) {
  switch (s) {
    case wtpArea: return 4;
    case wtpHorizontalBar: return 1;
    case wtpLine: return 3;
    case wtpPie: return 2;
    default: return 0;
  }
}

template <class T>
T* Cria(TComponent* dono, TWinControl* pai, const char* nome, int l, int t, int w, int h) {
  auto* c = new T(dono);
  if (nome && *nome) c->SetName(nome);
  c->SetParent(pai);
  c->SetBounds(l, t, w, h);
  return c;
}

TLabel* Rotulo(TComponent* dono, TWinControl* pai, const char* texto, int l, int t) {
  auto* r = Cria<TLabel>(dono, pai, "", l, t, 100, 13);
  r->SetCaption(texto);
  return r;
}

TGroupBox* Grupo(TComponent* dono, TWinControl* pai, const char* texto, int l, int t, int w, int h) {
  auto* g = Cria<TGroupBox>(dono, pai, "", l, t, w, h);
  g->SetCaption(texto);
  return g;
}

}  // namespace

String TVXNumeroEdit::TextoFormatado() const {
  double v;
  return TryStrToFloat(Trim(Text()), v) ? FormatFloat(DisplayFormat, v) : Text();
}

TFmWidConfig::TFmWidConfig(TComponent* AOwner) : TForm(AOwner) {
  SetName("FmWidConfig");
  SetCaption("Configurações");
  SetPosition(poScreenCenter);
  SetBorderIcons({biMinimize, biMaximize});
  SetBounds(0, 0, 544, 392);
  OnShow = [this](TObject*) { FormShow(); };
  OnClose = [](TObject*, TCloseAction& a) { a = caFree; };

  auto* gTitulo = Grupo(this, this, "Título do Widget", 8, 4, 528, 52);
  EdtTitulo = Cria<TEdit>(this, gTitulo, "EdtTitulo", 8, 18, 512, 26);
  EdtTitulo->SetAlignment(taCenter);
  EdtTitulo->SetParentFont(false);
  EdtTitulo->Font().SetSize(13);

  PageControl1 = Cria<TPageControl>(this, this, "PageControl1", 8, 60, 528, 284);
  TsGrafico = new TTabSheet(this);
  TsGrafico->SetName("TsGrafico");
  TsGrafico->SetCaption("Gráfico");
  TsGrafico->SetPageControl(PageControl1);
  TsGauge = new TTabSheet(this);
  TsGauge->SetName("TsGauge");
  TsGauge->SetCaption("Indicador");
  TsGauge->SetPageControl(PageControl1);

  // Chart tab
  auto* gValores = Grupo(this, TsGrafico, "Valores", 4, 4, 160, 250);
  ClValores = Cria<TCheckListBox>(this, gValores, "ClValores", 6, 16, 148, 228);
  RgEstilo = Cria<TRadioGroup>(this, TsGrafico, "RgEstilo", 170, 4, 346, 64);
  RgEstilo->SetCaption("Estilo");
  RgEstilo->SetColumns(3);
  for (const char* e : kEstilos) RgEstilo->Items().Add(e);
  RgEstilo->OnClick = [this](TObject*) { RgEstiloClick(); };
  Rotulo(this, TsGrafico, "Pontos por página", 170, 74);
  EdPontosPagina = Cria<TSpinEdit>(this, TsGrafico, "EdPontosPagina", 270, 70, 60, 22);
  EdPontosPagina->OnChange = [this](TObject*) { Chart1->SetMaxPointsPerPage(int(EdPontosPagina->Value())); };
  cbLegenda = Cria<TCheckBox>(this, TsGrafico, "cbLegenda", 340, 72, 80, 17);
  cbLegenda->SetCaption("Legenda");
  cbLegenda->OnClick = [this](TObject*) { Chart1->LegendVisible = cbLegenda->Checked(); };
  cbValores = Cria<TCheckBox>(this, TsGrafico, "cbValores", 430, 72, 80, 17);
  cbValores->SetCaption("Valores");
  cbValores->OnClick = [this](TObject*) {
    for (int i = 0; i < Chart1->SeriesCount(); ++i) Chart1->Series(i)->MarksVisible = cbValores->Checked();
  };
  Chart1 = Cria<TChartControl>(this, TsGrafico, "Chart1", 170, 98, 346, 156);
  Chart1->Title = "Exemplo";
  Chart1->View3D = false;
  Chart1->BottomAxis.LabelsAngle = 90;

  // Gauge tab
  auto* gSessoes = Grupo(this, TsGauge, "Sessões do Gauge", 4, 4, 200, 250);
  TbGauge = new TClientDataSet(this);
  TbGauge->SetName("TbGauge");
  TbGauge->FieldDefs().Add("Valor", ftFloat);
  TbGauge->FieldDefs().Add("Cor", ftString, 10);
  DsGauge = new TDataSource(this);
  DsGauge->SetName("DsGauge");
  DsGauge->SetDataSet(TbGauge);
  DbgGauge = Cria<TVXDBGrid>(this, gSessoes, "DbgGauge", 6, 16, 188, 228);
  DbgGauge->SetDataSource(DsGauge);
  TColumn* cValor = DbgGauge->Columns().Add();
  cValor->SetFieldName("Valor");
  cValor->Title().SetCaption("% Inicial");
  cValor->SetWidth(48);
  TColumn* cCor = DbgGauge->Columns().Add();
  cCor->SetFieldName("Cor");
  cCor->SetReadOnly(true);
  DbgGauge->OnDblClick = [this](TObject*) { DbgGaugeDblClick(); };
  LbQtLegenda = Rotulo(this, TsGauge, "Qtde. Legendas", 214, 8);
  EdtQtLegenda = Cria<TEdit>(this, TsGauge, "EdtQtLegenda", 214, 24, 80, 22);
  EdtQtLegenda->OnKeyPress = [](TObject*, char32_t& k) {
    if (k >= 32 && !(k >= '0' && k <= '9')) k = 0;
  };
  cbTemLegenda = Cria<TCheckBox>(this, TsGauge, "cbTemLegenda", 214, 28, 100, 17);
  cbTemLegenda->SetCaption("Tem Legenda");
  Rotulo(this, TsGauge, "Máscara", 320, 8);
  EdtMascara = Cria<TEdit>(this, TsGauge, "EdtMascara", 320, 24, 100, 22);
  EdtMascara->SetText("#0.00");
  EdtMascara->OnExit = [this](TObject*) { EdtMascaraExit(); };
  CbPercento = Cria<TCheckBox>(this, TsGauge, "CbPercento", 430, 28, 90, 17);
  CbPercento->SetCaption("Percentual");
  auto* gIntervalo = Grupo(this, TsGauge, "Intervalo", 214, 56, 300, 60);
  Rotulo(this, gIntervalo, "Mínimo", 8, 16);
  EdtMinimo = Cria<TVXNumeroEdit>(this, gIntervalo, "EdtMinimo", 8, 32, 130, 22);
  Rotulo(this, gIntervalo, "Máximo", 150, 16);
  EdtMaximo = Cria<TVXNumeroEdit>(this, gIntervalo, "EdtMaximo", 150, 32, 130, 22);
  for (TVXNumeroEdit* e : {EdtMinimo, EdtMaximo}) e->SetAlignment(taRightJustify);
  ColorDialog1 = new TColorDialog(this);
  ColorDialog1->SetName("ColorDialog1");

  BitBtn1 = Cria<TBitBtn>(this, this, "BitBtn1", 372, 352, 80, 30);
  BitBtn1->SetCaption("&Confirmar");
  BitBtn1->OnClick = [this](TObject*) { BitBtn1Click(); };
  BitBtn2 = Cria<TBitBtn>(this, this, "BitBtn2", 456, 352, 80, 30);
  BitBtn2->SetCaption("&Fechar");
  BitBtn2->OnClick = [this](TObject*) { BitBtn2Click(); };
}

void TFmWidConfig::FormShow() {
  bAtualiza = false;
  if (!FWidget) return;
  TVXWidget& w = *FWidget;
  EdtTitulo->SetText(w.Title());
  const bool web = w.Kind() == wdWebGauge;
  EdtQtLegenda->SetVisible(!web);
  LbQtLegenda->SetVisible(!web);
  cbTemLegenda->SetVisible(web);
  if (w.Kind() == wdGauge || w.Kind() == wdWebGauge) {
    TsGrafico->SetTabVisible(false);
    TsGauge->SetTabVisible(true);
    PageControl1->SetActivePage(TsGauge);
    const TGaugeBase& g = web ? static_cast<TGaugeBase&>(w.WebGauge()) : w.Gauge();
    TbGauge->Close();
    TbGauge->CreateDataSet();
    for (int i = 0; i < g.Sessions.Count(); ++i)
      TbGauge->AppendRecordValues({Variant(double(g.Sessions.Items(i)->PercentStart)),
                                   Variant(ColorToString(g.Sessions.Items(i)->Color))});
    TbGauge->First();
    EdtQtLegenda->SetText(IntToStr(g.LegendsQuantity));
    EdtMascara->SetText(g.MaskValues);
    EdtMinimo->SetText(FloatToStr(g.MinValue));
    EdtMaximo->SetText(FloatToStr(g.MaxValue));
    EdtMinimo->DisplayFormat = EdtMaximo->DisplayFormat = g.MaskValues;
    CbPercento->SetChecked(g.PercentFormat);
    if (web) cbTemLegenda->SetChecked(g.LegendsQuantity > 0);
  } else if (w.Kind() == wdChart || w.Kind() == wdWebChart) {
    TsGauge->SetTabVisible(false);
    TsGrafico->SetTabVisible(true);
    PageControl1->SetActivePage(TsGrafico);
    const TChartBase& c = w.Kind() == wdChart ? static_cast<TChartBase&>(w.Chart()) : w.WebChart();
    RgEstilo->SetItemIndex(c.Series.Count() ? IndiceEstilo(c.Series.Items(0)->Style) : -1);
    Exemplo();
    ClValores->Items().Clear();
    for (int i = 0; i < c.Series.Count(); ++i) {
      const TSeriesItem& s = *c.Series.Items(i);
      if (ClValores->Items().IndexOf(s.FieldX) >= 0) continue;
      ClValores->Items().Add(s.Vision);
      ClValores->SetChecked(ClValores->Items().Count() - 1, s.Visible);
    }
    cbLegenda->SetChecked(c.Legenda());
    cbValores->SetChecked(c.Valores());
    Chart1->LegendVisible = c.Legenda();
    for (int i = 0; i < Chart1->SeriesCount(); ++i) Chart1->Series(i)->MarksVisible = c.Valores();
    if (c.PontosPagina() > 0) {
      EdPontosPagina->SetValue(c.PontosPagina());
      Chart1->SetMaxPointsPerPage(c.PontosPagina());
    }
  }
}

void TFmWidConfig::RgEstiloClick() { Exemplo(); }

void TFmWidConfig::Exemplo() {
  static const char* const meses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",
                                      "Junho",   "Julho",     "Agosto",   "Setembro", "Outubro"};
  static const double valores[] = {8, 9, 9, 10, 8, 10, 11, 10, 11, 10};
  const int i = RgEstilo->ItemIndex();
  Chart1->RemoveAllSeries();
  TChartSeries* s = Chart1->AddSeries(i >= 0 ? kTipoExemplo[i] : skBar);
  s->MarksVisible = cbValores->Checked();
  for (int k = 0; k < 10; ++k) s->AddXY(k, valores[k], meses[k]);
}

void TFmWidConfig::DbgGaugeDblClick() {
  TField* f = DbgGauge->SelectedField();
  if (!f || f->FieldName() != "Cor" || !TbGauge->Active() || TbGauge->IsEmpty()) return;
  TColor atual;
  try {
    if (!Trim(f->AsString()).empty()) {
      atual = StringToColor(Trim(f->AsString()));
      ColorDialog1->Color = atual;
    }
  } catch (const EConvertError&) {
  }
  if (!ColorDialog1->Execute()) return;
  TbGauge->Edit();
  f->SetAsString(ColorToString(ColorDialog1->Color));
  TbGauge->Post();
}

void TFmWidConfig::EdtMascaraExit() { EdtMinimo->DisplayFormat = EdtMaximo->DisplayFormat = EdtMascara->Text(); }

void TFmWidConfig::BitBtn1Click() {
  TVXWidget& w = *FWidget;
  w.SetTitle(EdtTitulo->Text());
  const TVXKind kind = w.Kind();
  if (kind == wdGauge || kind == wdWebGauge) {
    TGaugeBase& g = kind == wdGauge ? static_cast<TGaugeBase&>(w.Gauge()) : w.WebGauge();
    TbGauge->CheckBrowseMode();
    std::vector<std::pair<int, TColor>> sessoes;
    int anterior = 0;
    for (TbGauge->First(); !TbGauge->Eof(); TbGauge->Next()) {
      const int valor = int(TbGauge->FieldByName("Valor")->AsInteger());
      if (!sessoes.empty() && valor < anterior) {
        Application->MessageBox("Os valores das sessões do Gauge devem estar em ordem crescente.", "Atenção",
                                MB_ICONINFORMATION);
        return;
      }
      anterior = valor;
      sessoes.emplace_back(valor, 0);
    }
    // Every colour is read before anything changes: a text that is no colour leaves the gauge as it was.
    size_t k = 0;
    for (TbGauge->First(); !TbGauge->Eof(); TbGauge->Next(), ++k)
      sessoes[k].second = StringToColor(Trim(TbGauge->FieldByName("Cor")->AsString()));
    g.Sessions.Clear();
    for (auto& [inicio, cor] : sessoes) {
      TSessionsItem* s = g.Sessions.Add();
      s->PercentStart = inicio;
      s->Color = cor;
    }
    g.MinValue = StrToFloatDef(Trim(EdtMinimo->Text()), 0);
    g.MaxValue = StrToFloatDef(Trim(EdtMaximo->Text()), 100);
    if (kind == wdGauge) g.LegendsQuantity = int(StrToIntDef(Trim(EdtQtLegenda->Text()), 3));
    else g.LegendsQuantity = cbTemLegenda->Checked() ? 1 : 0;
    g.MaskValues = EdtMascara->Text();
    g.PercentFormat = CbPercento->Checked();
  } else if (kind == wdChart || kind == wdWebChart) {
    TChartBase& c = kind == wdChart ? static_cast<TChartBase&>(w.Chart()) : w.WebChart();
    bool algum = false;
    for (int i = 0; i < ClValores->Items().Count(); ++i)
      if (i < c.Series.Count() && c.Series.Items(i)->Vision == ClValores->Items()[i]) {
        c.Series.Items(i)->Visible = ClValores->Checked(i);
        algum = true;
      }
    if (!algum) {
      Application->MessageBox("É necessário visualizar ao menos um valor.", "Atenção", MB_ICONINFORMATION);
    } else {
      c.SetLegenda(cbLegenda->Checked());
      c.SetValores(cbValores->Checked());
      if (EdPontosPagina->Value() > 0) c.SetPontosPagina(int(EdPontosPagina->Value()));
      const int e = RgEstilo->ItemIndex();
      if (kind == wdChart) {
        for (int i = 0; i < c.Series.Count(); ++i) c.Series.Items(i)->Style = e >= 0 ? kEstiloSerie[e] : wtpBar;
      } else {
        TWebChart& web = w.WebChart();
        web.CodEstilo = e;
        web.Estilo = " chart: {  type: " + QuotedStr(e >= 0 ? kTipoWeb[e] : "bar") + " },";
      }
    }
  }
  bAtualiza = true;
  SetModalResult(mrOk);
}

void TFmWidConfig::BitBtn2Click() { SetModalResult(mrCancel); }
