// The dashboard tile: one SQL query shown as a web gauge, a single value, a grid, a drawn gauge, a
// chart, a web chart or a web card.
//
// The query runs on a worker thread over a connection cloned from DataBase, with a command time-out
// (TempoLimiteConsulta, 5 s by default; none on PostgreSQL); the rows are copied and, for the grid
// and chart kinds, grouped by Field in the worker. Every change of the tile is handed to the
// interface thread (the event loop's thread: vcl::ProcessMessages runs it). A positive Timer
// refreshes the tile every Timer minutes of the event loop's clock.
//
//   auto* w = new TVXWidget(form);          // the container owns it
//   w->SetParent(form);
//   w->SetDataBase(&db);
//   w->SQL().SetText("SELECT SUM(VALOR) FROM RECEBER_001");
//   w->SetKind(wdField);
//   w->Execute();                           // the result arrives through ProcessMessages
//
// Threads: everything here is called on the interface thread. The worker touches nothing of the
// tile but a copy of the run's settings taken when the run starts.
#pragma once

#include <memory>
#include <vector>

#include "uSeries.h"
#include "uSessions.h"
#include "vcl/controls.h"
#include "vcl/db.h"

class TVXDatabase;
class TVXQuery;
class TVXDBGrid;
namespace vcl {
class TClientDataSet;
class TDataSource;
class TChartControl;
class TWebBrowser;
class TPopupMenu;
class TMenuItem;
class TStringList;
class TStrings;
class TPanel;
class TLabel;
class TSpeedButton;
class TTimer;
class TDBGridColumns;
class TCanvas;
}  // namespace vcl

enum TVXKind { wdWebGauge, wdField, wdGrid, wdGauge, wdChart, wdWebChart, wdWebCard };
enum TWButton { btFilter, btRefresh, btMinimize, btChart, btReport };
using TWButtons = vcl::TSet<TWButton>;

// Settings of the drawn gauge (TGauge) and of the web gauge (TWebGauge).
class TGaugeBase : public vcl::TPersistent {
public:
  explicit TGaugeBase(vcl::TComponent* AOwner) : owner_(AOwner) {}
  double MinValue = 0, MaxValue = 0, Value = 0;
  bool PercentFormat = false;
  int LegendsQuantity = 0;
  TSessions Sessions;
  vcl::String MaskValues = "#0.00";
  bool Card = false;
  // From an object of the same class: MinValue, MaxValue, MaskValues and the sessions (item by
  // item); any other source raises the assignment error.
  void Assign(const vcl::TPersistent* Source);
  vcl::TComponent* GetOwner() const { return owner_; }

private:
  vcl::TComponent* owner_;
};
class TGauge : public TGaugeBase {
public:
  using TGaugeBase::TGaugeBase;
};
class TWebGauge : public TGaugeBase {
public:
  using TGaugeBase::TGaugeBase;
};

// Settings of the chart (TChart, which also acts on the live chart once it is drawn) and of the web
// chart (TWebChart, which only stores them).
class TChartBase : public vcl::TPersistent {
public:
  explicit TChartBase(vcl::TComponent* AOwner);
  bool Legenda() const { return legenda_; }
  virtual void SetLegenda(bool v) { legenda_ = v; }
  bool Valores() const { return valores_; }
  virtual void SetValores(bool v) { valores_ = v; }
  bool Rodape() const { return rodape_; }
  virtual void SetRodape(bool v) { rodape_ = v; }
  int PontosPagina() const { return pontosPagina_; }
  virtual void SetPontosPagina(int v) { pontosPagina_ = v; }
  int Angulo = 0;
  TSeries Series;
  vcl::TFont& Font() { return font_; }
  void SetFont(const vcl::TFont& f) { font_.Assign(f); }
  // From an object of the same class: Legenda, Valores, PontosPagina (through their setters) and the
  // series (item by item); any other source raises the assignment error.
  void Assign(const vcl::TPersistent* Source);
  vcl::TComponent* GetOwner() const { return owner_; }

private:
  vcl::TComponent* owner_;
  bool legenda_ = false, valores_ = false, rodape_ = true;
  int pontosPagina_ = 0;
  vcl::TFont font_;
};

class TChart : public TChartBase {
public:
  using TChartBase::TChartBase;
  void SetLegenda(bool v) override;
  void SetValores(bool v) override;
  void SetRodape(bool v) override;
  void SetPontosPagina(int v) override;
  // The live chart the settings act on (set by the chart rendering).
  vcl::TChartControl* ChartControl() const { return live_; }
  void SetChartControl(vcl::TChartControl* c) { live_ = c; }

private:
  vcl::TChartControl* live_ = nullptr;
};

class TWebChart : public TChartBase {
public:
  using TChartBase::TChartBase;
  vcl::String Estilo;      // chart-level options (a script fragment)
  int CodEstilo = 0;       // the style chosen in the settings dialog (-1 none)
  vcl::String Dados;       // the series fragment of the last rendering
  vcl::String Categories;  // the axis fragment of the last rendering
};

class TVXWidget : public vcl::TCustomControl {
public:
  explicit TVXWidget(vcl::TComponent* AOwner);
  ~TVXWidget() override;

  // ---- published
  const vcl::String& Title() const { return title_; }
  // Also keeps the text in TitleOrig unless it is the time-out title.
  void SetTitle(const vcl::String& v);
  vcl::String TitleOrig;
  // The query text; any change becomes the query's SQL and its parameters are copied into Params.
  vcl::TStringList& SQL() { return *sql_; }
  void SetSQL(const vcl::TStrings& v);
  // The query's parameters with their default values; DataTypeName, when set, is the label.
  vcl::TParams& Params() { return params_; }
  void SetParams(const vcl::TParams& v) { params_.Assign(v); }
  TVXKind Kind() const { return kind_; }
  void SetKind(TVXKind v);
  vcl::TColor FontColor = vcl::clBlack;
  TVXDatabase* DataBase() const { return database_; }
  void SetDataBase(TVXDatabase* v);
  TWButtons Buttons() const { return buttons_; }
  void SetButtons(TWButtons v);
  TGauge& Gauge() { return *gauge_; }
  void SetGauge(const TGauge& v) { gauge_->Assign(&v); }
  TWebGauge& WebGauge() { return *webGauge_; }
  void SetWebGauge(const TWebGauge& v) { webGauge_->Assign(&v); }
  TChart& Chart() { return *chart_; }
  void SetChart(const TChart& v) { chart_->Assign(&v); }
  TWebChart& WebChart() { return *webChart_; }
  void SetWebChart(const TWebChart& v) { webChart_->Assign(&v); }
  vcl::TWinControl* Tray() const { return tray_; }
  void SetTray(vcl::TWinControl* v);
  // The columns of the grid kind; a column's ImeName holds its aggregate code.
  vcl::TDBGridColumns& GridColumns();
  vcl::String Field;
  vcl::String MaskGrid;
  vcl::TAlignment Alignment() const { return alignment_; }
  void SetAlignment(vcl::TAlignment v);
  vcl::TColor BorderColor() const { return borderColor_; }
  void SetBorderColor(vcl::TColor v);
  vcl::TColor ClientColor() const { return clientColor_; }
  void SetClientColor(vcl::TColor v);
  int Timer() const { return timer_; }
  void SetTimer(int minutes);
  const vcl::String& Arquivo() const { return arquivo_; }
  void SetArquivo(const vcl::String& v);
  int FontSizeGrid() const { return fontSizeGrid_; }
  void SetFontSizeGrid(int v) { fontSizeGrid_ = v; }
  vcl::TNotifyEvent OnMoving, OnAfterMove;
  // Caption, Color and Font are the control's own (SetCaption repaints).

  // ---- public fields of the containers and the renderings
  TVXQuery* oQry = nullptr;             // the current SQL and parameter values
  vcl::TClientDataSet* oCds = nullptr;  // the displayed result
  // A dataset to show instead of running the query at the next Execute (not owned; cleared then).
  vcl::TDataSet* oData = nullptr;
  vcl::String caminho;  // the installation folder holding "arquivos/webchart"
  bool resize = true;   // layout enabled
  vcl::TSpeedButton* oBtnReport = nullptr;  // the settings tool button

  // ---- operations
  // Starts a run: oParams null runs SQL with Params; otherwise their values go into the query's
  // parameters of the same name and the query's SQL is kept.
  void Execute(const vcl::TParams* oParams = nullptr);
  void Ocupado(bool pStatus);
  bool Busy() const { return Cursor() == vcl::crHourGlass; }
  // Removes the previous rendering and draws the result by Kind.
  void GeraComponents();
  // A worker thread runs for this tile.
  bool Trabalhando() const;
  // Command time-out of the worker's query in milliseconds (process-wide; 5000 by default).
  static void SetTempoLimiteConsulta(int ms);
  static int TempoLimiteConsulta();
  // Worker threads of all tiles still running (detached ones included).
  static int TrabalhadoresAtivos();

  // ---- the tool-button column and its actions (each collapses the column first)
  vcl::TPanel* ButtonColumn() const { return column_; }
  bool ButtonsExpanded() const { return expanded_; }
  void SetButtonsExpanded(bool v);
  // The button of a flag, nullptr when absent.
  vcl::TSpeedButton* ToolButton(TWButton b) const;
  bool ShowsButtons() const;
  void FilterClick();
  void RefreshClick();
  void SettingsClick();
  void PrintClick();
  void MinimizeClick();
  // Long press on refresh: the auto-refresh menu pops up after 500 ms of the loop's clock.
  void RefreshMouseDown();
  void RefreshMouseUp();
  vcl::TPopupMenu* AutoRefreshMenu() const { return autoMenu_; }
  // The position where the menu last popped up (the refresh button's lower left corner).
  vcl::TPoint MenuPopupPoint() const { return menuPoint_; }

  // ---- moving and resizing by the user (positions relative to the tile's parent)
  vcl::TLabel* LbPai() const { return lbPai_; }
  void TitleMouseDown(int x, int y);
  void TitleMouseMove(int x, int y);
  void TitleMouseUp();
  enum THitArea { haClient, haLeft, haRight, haTop, haBottom, haTopLeft, haTopRight, haBottomLeft, haBottomRight };
  // The border a cursor at (x, y) of the parent would drag; haClient elsewhere.
  THitArea HitTest(int x, int y) const;
  void EnterSizeMove();
  void ExitSizeMove();
  // The title underline as painted: blue and 2 wide while busy.
  vcl::TColor UnderlineColor() const { return Busy() ? vcl::clBlue : borderColor_; }
  int UnderlineWidth() const { return Busy() ? 2 : 1; }

  // ---- a user dropping an object on the grid
  void GridDragDrop(vcl::TObject* Source);

  // ---- the renderings' parts
  TVXDBGrid* Grid() const { return grid_; }
  vcl::TChartControl* ChartControl() const { return chartCtl_; }
  vcl::TWebBrowser* Browser() const { return browser_; }
  // The chart's print preview (print button).
  void ImprimeGrafico();
  // The grid's font-size dialog (its popup menu item).
  void AlterarTamanhoFonte();
  void AjustaLarguraColunasGrid(int tamanhoFonte);
  // Page text of the web kinds; they also update the settings they compute (WebGauge.Value,
  // MaxValue, WebChart's fragments, Title for the card).
  vcl::String PaginaWebGauge();
  vcl::String PaginaWebChart();
  vcl::String PaginaWebCard();

  void GetPropInfos(std::vector<const vcl::TPropInfo*>& out) const override;
  void GetEventInfos(std::vector<const vcl::TEventInfo*>& out) const override;

protected:
  void Resized() override;
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

private:
  friend struct TWidgetRun;
  friend class TWidgetRender;
  void SQLChanged();
  void RebuildButtons();
  void Layout();
  void RemoveRendering();
  void MarcaRenderizacao(vcl::TControl* c);
  void GeraWeb(const vcl::String& pagina);
  void StartRefreshTimer();
  void StopRefreshTimer();
  void LongPressTick();
  void RefreshTimerFired();
  void FinishRun();

  vcl::String title_;
  std::unique_ptr<vcl::TStringList> sql_;
  vcl::TParams params_;
  TVXKind kind_ = wdWebGauge;
  TVXDatabase* database_ = nullptr;
  TWButtons buttons_{btFilter, btRefresh, btMinimize, btChart};
  std::unique_ptr<TGauge> gauge_;
  std::unique_ptr<TWebGauge> webGauge_;
  std::unique_ptr<TChart> chart_;
  std::unique_ptr<TWebChart> webChart_;
  vcl::TWinControl* tray_ = nullptr;
  vcl::TAlignment alignment_ = vcl::taLeftJustify;
  vcl::TColor borderColor_ = vcl::clSilver, clientColor_ = vcl::clWindow;
  int timer_ = 0;
  vcl::String arquivo_;
  int fontSizeGrid_ = 0;
  vcl::String sHint;

  vcl::TDataSource* dsCds_ = nullptr;
  TVXDBGrid* grid_ = nullptr;
  vcl::TChartControl* chartCtl_ = nullptr;
  vcl::TWebBrowser* browser_ = nullptr;
  vcl::TLabel* lbPai_ = nullptr;
  vcl::TPanel* column_ = nullptr;
  bool expanded_ = false, rebuilding_ = false;
  vcl::TPopupMenu* autoMenu_ = nullptr;
  vcl::TTimer* pressTimer_ = nullptr;
  int64_t pressTick_ = 0;
  vcl::TPoint menuPoint_;
  vcl::TTimer* refreshTimer_ = nullptr;  // the refresh thread's wait, on the loop's clock
  std::vector<vcl::TControl*> rendering_;
  struct TWorker;
  std::shared_ptr<TWorker> worker_;
  bool renderPosted_ = false;
};

// Layout rules of the tile, for the containers and the tests.
namespace vxwidget {

// Percentage of v in [min, max]; 0 when the range is empty.
double Percentual(double v, double min, double max);
// Width of a numeric grid column: max(64, text width + 7 x (font size - 8) + 12).
int LarguraColuna(int larguraTexto, int tamanhoFonte);
// How much a web gauge tile narrower than high stays below its width, by the tile's height.
int DescontoAlturaWebGauge(int altura);
// The legends of the drawn gauge, left to right: the minimum, LegendsQuantity steps, the maximum.
std::vector<vcl::String> LegendasGauge(const TGaugeBase& g);
// Draws the gauge's dial for a value over the whole canvas (the picture of the gauge kind).
void DesenhaGauge(vcl::TCanvas& c, const TGaugeBase& g, double valor);

}  // namespace vxwidget
