#include "VXWidget.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "VXDBEdit.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXQuery.h"
#include "VXTransfere.h"
#include "VXWidgetInternal.h"
#include "uConfig.h"
#include "uFiltro.h"
#include "vcl/chart.h"
#include "vcl/eventloop.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/uidriver.h"
#include "vcl/webbrowser.h"

using namespace vcl;

namespace {

const char* const kTituloTempo = "Consulta excedeu o tempo limite.";
std::atomic<int> gTempoLimite{5000};
std::atomic<int> gAtivos{0};

// The move under way: one for all tiles.
struct TMovimento {
  TVXWidget* widget = nullptr;
  int x = 0, y = 0;
  bool acompanha = false;  // the tile follows the cursor (parent is a scroll box)
} gMovimento;

// The auto-refresh menu: caption and minutes.
const std::pair<const char*, int> kMenuTempo[] = {{"Desligar", 0},   {"01 minuto", 1},  {"05 minutos", 5},
                                                   {"15 minutos", 15}, {"30 minutos", 30}, {"01 hora", 60},
                                                   {"04 horas", 240}};

// Button flag, name and glyph, in the column's fixed order.
struct TBotaoInfo {
  TWButton flag;
  const char* nome;
  int glifo;
};
const TBotaoInfo kBotoes[] = {{btFilter, "BtnFilter", 0},
                              {btRefresh, "BtnRefresh", 1},
                              {btChart, "BtnSettings", 2},
                              {btReport, "BtnPrint", 3},
                              {btMinimize, "BtnMinimize", 4}};

bool IsDateParam(const TParam& p) {
  return p.DataType == ftDate || p.DataType == ftDateTime || p.DataType == ftTimeStamp;
}

// A copy of src (field types, sizes and values) into dst, which is closed and rebuilt.
void CopiaDados(TDataSet& src, TClientDataSet& dst) {
  dst.Close();
  while (dst.Fields().Count() > 0) delete dst.Fields()[dst.Fields().Count() - 1];
  dst.FieldDefs().Clear();
  dst.SetIndexFieldNames("");
  for (TField* f : src.Fields().List()) dst.FieldDefs().Add(f->FieldName(), f->DataType(), f->Size());
  dst.CreateDataSet();
  if (!src.Active()) return;
  dst.DisableControls();
  TBookmark b = src.GetBookmark();
  src.First();
  while (!src.Eof()) {
    TRecordValues row;
    for (TField* f : src.Fields().List()) row.push_back(f->Value());
    dst.AppendRecordValues(std::move(row));
    src.Next();
  }
  if (b) src.GotoBookmark(b);
  dst.First();
  dst.EnableControls();
}

// The order of grouped values: numbers and dates by value, texts by collation; nulls first.
int ComparaValor(const Variant& a, const Variant& b) {
  if (a.IsNull() || b.IsNull()) return int(!a.IsNull()) - int(!b.IsNull());
  if (a.kind() != Variant::Kind::Text && b.kind() != Variant::Kind::Text) {
    const double x = a.AsFloat(), y = b.AsFloat();
    return x < y ? -1 : x > y ? 1 : 0;
  }
  return CollateText(a.AsString(), b.AsString(), false);
}

}  // namespace

// ---------------------------------------------------------------- settings objects

void TGaugeBase::Assign(const TPersistent* Source) {
  if (!Source || typeid(*Source) != typeid(*this)) ErroAtribuicao(Source, ClassName());
  auto& s = static_cast<const TGaugeBase&>(*Source);
  MinValue = s.MinValue;
  MaxValue = s.MaxValue;
  MaskValues = s.MaskValues;
  Sessions.Assign(s.Sessions);
}

TChartBase::TChartBase(TComponent* AOwner) : Series(nullptr), owner_(AOwner) {
  font_.SetName("Tahoma");
  font_.SetSize(8);
  font_.SetColor(clBlack);
}

void TChartBase::Assign(const TPersistent* Source) {
  if (!Source || typeid(*Source) != typeid(*this)) ErroAtribuicao(Source, ClassName());
  auto& s = static_cast<const TChartBase&>(*Source);
  SetLegenda(s.Legenda());
  SetValores(s.Valores());
  SetPontosPagina(s.PontosPagina());
  Series.Assign(s.Series);
}

void TChart::SetLegenda(bool v) {
  TChartBase::SetLegenda(v);
  if (live_) live_->LegendVisible = v;
}

void TChart::SetValores(bool v) {
  TChartBase::SetValores(v);
  if (live_)
    for (int i = 0; i < live_->SeriesCount(); ++i) live_->Series(i)->MarksVisible = v;
}

void TChart::SetRodape(bool v) {
  TChartBase::SetRodape(v);
  if (live_) live_->PageFooterTransparency = v ? 30 : 100;
}

void TChart::SetPontosPagina(int v) {
  TChartBase::SetPontosPagina(v);
  if (live_) live_->SetMaxPointsPerPage(v);
}

// ---------------------------------------------------------------- the worker

// Shared by the tile and its worker thread. The tile lets the run go by clearing widget.
struct TVXWidget::TWorker {
  std::mutex mx;
  std::condition_variable cv;
  TVXWidget* widget = nullptr;
  std::atomic<bool> stop{false};
  IDbConnection* running = nullptr;  // the clone while its query runs (to cancel it)
  const TLoopHandle loop = CurrentLoop();  // the interface thread's, where the tile lives

  // Runs fn with the tile on the interface thread and waits for it; false when the tile let go.
  bool Sincroniza(const std::shared_ptr<TWorker>& self, std::function<void(TVXWidget&)> fn) {
    auto done = std::make_shared<bool>(false);
    PostCallFromThread(self->loop, [self, done, fn = std::move(fn)] {
      struct Fim {
        const std::shared_ptr<TWorker>& w;
        const std::shared_ptr<bool>& d;
        ~Fim() {
          {
            std::lock_guard<std::mutex> g(w->mx);
            *d = true;
          }
          w->cv.notify_all();
        }
      } fim{self, done};
      TVXWidget* t;
      {
        std::lock_guard<std::mutex> g(self->mx);
        t = self->widget;
      }
      if (t) fn(*t);
    });
    std::unique_lock<std::mutex> lk(mx);
    cv.wait(lk, [&] { return *done || !widget; });
    return widget != nullptr;
  }
};

// What a run needs, copied when it starts.
struct TWidgetRun {
  std::unique_ptr<TVXDatabase> origem;  // the connection settings to clone (never connected)
  String sql;
  TParams valores;
  TVXKind kind = wdWebGauge;
  String field;
  std::vector<std::pair<String, String>> colunas;  // grid columns: field name, aggregate code

  // Groups the rows of cds by field (the grid and chart kinds).
  void Agrupa(TClientDataSet& cds) const;
  static void Executa(std::shared_ptr<TVXWidget::TWorker> w, std::shared_ptr<TWidgetRun> run);
};

void TWidgetRun::Agrupa(TClientDataSet& cds) const {
  TField* chave = cds.FieldByName(field);
  const int nCampos = cds.FieldCount();
  auto codigoDe = [&](const String& nome) -> String {
    for (auto& [campo, codigo] : colunas)
      if (SameText(campo, nome)) return codigo == "S" || codigo == "M" || codigo == "C" || codigo == "I" ||
                                                codigo == "A" ? codigo : String();
    return String();
  };
  std::vector<String> codigos;
  for (int c = 0; c < nCampos; ++c) codigos.push_back(codigoDe(cds.Fields()[c]->FieldName()));

  // The rows, sorted by the key.
  std::vector<TRecordValues> linhas;
  for (cds.First(); !cds.Eof(); cds.Next()) {
    TRecordValues r;
    for (int c = 0; c < nCampos; ++c) r.push_back(cds.Fields()[c]->Value());
    linhas.push_back(std::move(r));
  }
  const int k = chave->Index();
  std::stable_sort(linhas.begin(), linhas.end(),
                   [&](const TRecordValues& a, const TRecordValues& b) { return ComparaValor(a[k], b[k]) < 0; });

  // One group per distinct key text, with the sums of the "S" and "M" columns.
  struct TGrupo {
    Variant chave;
    std::vector<double> soma;
    std::vector<const TRecordValues*> linhas;
  };
  std::vector<TGrupo> grupos;
  for (const TRecordValues& r : linhas) {
    if (grupos.empty() || grupos.back().chave.AsString() != r[k].AsString())
      grupos.push_back(TGrupo{r[k], std::vector<double>(size_t(nCampos), 0.0), {}});
    TGrupo& g = grupos.back();
    g.linhas.push_back(&r);
    for (int c = 0; c < nCampos; ++c)
      if (c != k && (codigos[size_t(c)] == "S" || codigos[size_t(c)] == "M"))
        g.soma[size_t(c)] += r[size_t(c)].IsNull() || Trim(r[size_t(c)].AsString()).empty() ? 0.0
                                                                                             : r[size_t(c)].AsFloat();
  }
  bool segundaPassagem = false;
  for (auto& col : colunas) segundaPassagem = segundaPassagem || col.second != "S";

  TClientDataSet grupo;
  for (int c = 0; c < nCampos; ++c)
    grupo.FieldDefs().Add(cds.FieldDefs()[c]->Name, cds.FieldDefs()[c]->DataType, cds.FieldDefs()[c]->Size);
  grupo.CreateDataSet();
  for (const TGrupo& g : grupos) {
    grupo.Append();
    grupo.Fields()[k]->SetValue(g.chave);
    for (int c = 0; c < nCampos; ++c)
      if (c != k && (codigos[size_t(c)] == "S" || codigos[size_t(c)] == "M"))
        grupo.Fields()[c]->SetAsFloat(g.soma[size_t(c)]);
    if (segundaPassagem) {
      for (auto& [campo, codigo] : colunas) {
        TField* f = grupo.FindField(campo);
        if (!f || f->Index() == k) continue;
        const size_t c = size_t(f->Index());
        const double n = double(g.linhas.size());
        if (codigo == "M") f->SetAsFloat(g.soma[c] / n);
        else if (codigo == "C") f->SetAsInteger(int64_t(g.linhas.size()));
        else if (codigo == "I" || codigo == "A") {
          const TRecordValues* escolhida = g.linhas.front();
          for (const TRecordValues* r : g.linhas) {
            const int cmp = ComparaValor((*r)[c], (*escolhida)[c]);
            if (codigo == "I" ? cmp < 0 : cmp >= 0) escolhida = r;
          }
          f->SetValue((*escolhida)[c]);
        }
      }
    }
    grupo.Post();
  }
  CopiaDados(grupo, cds);
}

void TWidgetRun::Executa(std::shared_ptr<TVXWidget::TWorker> w, std::shared_ptr<TWidgetRun> run) {
  {
    std::unique_ptr<TVXDatabase> clone;
    std::unique_ptr<TVXQuery> q;
    std::unique_ptr<TClientDataSet> cds;
    const bool temBase = run->origem != nullptr;
    if (temBase) {
      try {
        clone = std::make_unique<TVXDatabase>();
        try {
          clone->GetDatabase(run->origem.get());
        } catch (const std::exception& e) {
          const String msg = e.what();
          w->Sincroniza(w, [msg](TVXWidget& t) { t.SetHint(msg); });
          clone->GetDatabase(run->origem.get());
        }
        q = std::make_unique<TVXQuery>();
        q->SetDatabase(clone.get());
        q->SQL().SetText(run->sql);
        q->Params().AssignValues(run->valores);
        q->Close();
        q->TimeOutOpen = true;
        q->SetCommandTimeout(TVXWidget::TempoLimiteConsulta());
        {
          std::lock_guard<std::mutex> g(w->mx);
          w->running = clone->Driver();
        }
        struct Solta {
          TVXWidget::TWorker& w;
          ~Solta() {
            std::lock_guard<std::mutex> g(w.mx);
            w.running = nullptr;
          }
        } solta{*w};
        if (w->stop) throw EAbort();
        q->Open();
        if (!w->stop) {
          cds = std::make_unique<TClientDataSet>();
          VXTransfere::TTransDataSet t;
          t.SetTabelaOrigem(q.get());
          t.SetTabelaDestino(cds.get());
          t.CriaCampos();
          cds->CreateDataSet();
          t.TransfereDados();
          if ((run->kind == wdGrid || run->kind == wdChart) && !Trim(run->field).empty()) run->Agrupa(*cds);
          q->Close();
          cds->First();
        }
        w->Sincroniza(w, [](TVXWidget& t) {
          if (Trim(t.Title()) == kTituloTempo && !Trim(t.TitleOrig).empty()) {
            t.SetTitle(t.TitleOrig);
            t.SetHint("");
          }
        });
      } catch (const std::exception& e) {
        const String msg = e.what();
        w->Sincroniza(w, [msg](TVXWidget& t) {
          t.Font().SetColor(clRed);
          t.sHint = t.Hint();
          if (AnsiUpperCase(msg).find("TIMEOUT EXPIRED") != String::npos) {
            t.SetHint("Consulta dos dados excedeu o tempo limite. Reveja as configurações.");
            t.SetTitle(kTituloTempo);
          } else {
            t.SetHint(msg);
          }
          t.Ocupado(false);
          t.RemoveRendering();
        });
        w->stop = true;
      }
    }
    if (!w->stop) {
      w->Sincroniza(w, [temBase, &cds](TVXWidget& t) {
        if (temBase && cds) CopiaDados(*cds, *t.oCds);
        t.GeraComponents();
        t.Ocupado(false);
      });
      w->stop = true;
    }
    q.reset();
    cds.reset();
    if (clone) {
      try {
        clone->SetConnected(false);
      } catch (...) {
      }
    }
  }
  --gAtivos;
  PostCallFromThread(w->loop, [w] {
    TVXWidget* t;
    {
      std::lock_guard<std::mutex> g(w->mx);
      t = w->widget;
    }
    if (t && t->worker_ == w) t->worker_.reset();
  });
}

// ---------------------------------------------------------------- the tile

TVXWidget::TVXWidget(TComponent* AOwner)
    : TCustomControl(AOwner),
      sql_(new TStringList()),
      gauge_(new TGauge(this)),
      webGauge_(new TWebGauge(this)),
      chart_(new TChart(this)),
      webChart_(new TWebChart(this)) {
  sql_->OnChange = [this](TObject*) { SQLChanged(); };
  oQry = new TVXQuery(this);
  oCds = new TClientDataSet(this);
  dsCds_ = new TDataSource(this);
  dsCds_->SetDataSet(oCds);
  grid_ = new TVXDBGrid(this);
  grid_->SetVisible(false);
  grid_->SetDataSource(dsCds_);
  chartCtl_ = new TChartControl(this);
  chartCtl_->SetVisible(false);

  column_ = new TPanel(this);
  column_->SetParent(this);
  column_->SetBevelOuter(bvNone);
  column_->SetColor(clWhite);
  autoMenu_ = new TPopupMenu(this);
  for (auto& [texto, minutos] : kMenuTempo) {
    auto* item = new TMenuItem(this);
    item->SetCaption(texto);
    item->Tag = minutos;
    item->SetChecked(minutos == 0);
    item->OnClick = [this, item](TObject*) {
      SetTimer(item->Tag);
      SetButtonsExpanded(false);
    };
    autoMenu_->Items()->Add(item);
  }
  pressTimer_ = new TTimer(this);
  pressTimer_->SetEnabled(false);
  pressTimer_->SetInterval(100);
  pressTimer_->OnTimer = [this](TObject*) { LongPressTick(); };

  color_ = clientColor_;
  SetBounds(0, 0, 280, 170);
  RebuildButtons();
}

TVXWidget::~TVXWidget() {
  if (worker_) {
    std::lock_guard<std::mutex> g(worker_->mx);
    worker_->widget = nullptr;
    worker_->stop = true;
    if (worker_->running) worker_->running->Cancel();
  }
  if (worker_) worker_->cv.notify_all();
  worker_.reset();
  if (gMovimento.widget == this) gMovimento = TMovimento{};
  StopRefreshTimer();
}

// ---- properties

void TVXWidget::SetTitle(const String& v) {
  title_ = v;
  if (Trim(v) != kTituloTempo) TitleOrig = v;
}

void TVXWidget::SetSQL(const TStrings& v) { sql_->Assign(v); }

void TVXWidget::SQLChanged() {
  oQry->SQL().SetText(sql_->Text());
  params_.Assign(oQry->Params());
}

void TVXWidget::SetKind(TVXKind v) {
  kind_ = v;
  TWButtons b = buttons_;
  if (v == wdChart || v == wdWebChart || ((v == wdWebGauge || v == wdGauge) && !gauge_->Card)) b.Include(btChart);
  else b.Exclude(btChart);
  if (v == wdChart) b.Include(btReport);
  buttons_ = b;
  RebuildButtons();
}

void TVXWidget::SetButtons(TWButtons v) {
  if (v == buttons_) return;
  buttons_ = v;
  RebuildButtons();
}

void TVXWidget::SetArquivo(const String& v) {
  arquivo_ = v;
  if (v.empty()) buttons_.Exclude(btReport);
  else buttons_.Include(btReport);
  RebuildButtons();
}

void TVXWidget::SetDataBase(TVXDatabase* v) {
  if (database_) RemoveFreeNotification(database_);
  database_ = v;
  if (v) FreeNotification(v);
}

void TVXWidget::SetTray(TWinControl* v) {
  if (tray_) RemoveFreeNotification(tray_);
  tray_ = v;
  if (v) FreeNotification(v);
}

void TVXWidget::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation != TOperation::opRemove) return;
  if (AComponent == database_) database_ = nullptr;
  if (AComponent == tray_) tray_ = nullptr;
  if (AComponent == lbPai_) lbPai_ = nullptr;
  if (AComponent == browser_) browser_ = nullptr;
  rendering_.erase(std::remove(rendering_.begin(), rendering_.end(), AComponent), rendering_.end());
}

TDBGridColumns& TVXWidget::GridColumns() { return grid_->Columns(); }

void TVXWidget::SetAlignment(TAlignment v) { alignment_ = v; }
void TVXWidget::SetBorderColor(TColor v) { borderColor_ = v; }
void TVXWidget::SetClientColor(TColor v) { clientColor_ = v; }

void TVXWidget::Ocupado(bool pStatus) { SetCursor(pStatus ? crHourGlass : crDefault); }

void TVXWidget::SetTempoLimiteConsulta(int ms) { gTempoLimite = ms < 0 ? 0 : ms; }
int TVXWidget::TempoLimiteConsulta() { return gTempoLimite; }
int TVXWidget::TrabalhadoresAtivos() { return gAtivos; }
bool TVXWidget::Trabalhando() const { return worker_ != nullptr; }

// ---- the button column

bool TVXWidget::ShowsButtons() const {
  return buttons_.Contains(btFilter) || buttons_.Contains(btRefresh) || buttons_.Contains(btMinimize) ||
         buttons_.Contains(btChart);
}

TSpeedButton* TVXWidget::ToolButton(TWButton b) const {
  for (auto& info : kBotoes)
    if (info.flag == b) return dynamic_cast<TSpeedButton*>(column_->FindComponent(info.nome));
  return nullptr;
}

void TVXWidget::RebuildButtons() {
  if (rebuilding_) return;
  rebuilding_ = true;
  struct Fim {
    bool& f;
    ~Fim() { f = false; }
  } fim{rebuilding_};
  while (column_->ComponentCount() > 0) column_->Components(column_->ComponentCount() - 1)->Free();
  oBtnReport = nullptr;
  int top = 0;
  for (auto& info : kBotoes) {
    if (!buttons_.Contains(info.flag)) continue;
    auto* b = new TSpeedButton(column_);
    b->SetName(info.nome);
    b->SetParent(column_);
    b->Tag = info.glifo;
    b->SetFlat(true);
    b->SetBounds(0, 18 + top, 33, 26);
    top += 26;
    switch (info.flag) {
      case btFilter: b->OnClick = [this](TObject*) { FilterClick(); }; break;
      case btRefresh: b->OnClick = [this](TObject*) { RefreshClick(); }; break;
      case btChart:
        b->OnClick = [this](TObject*) { SettingsClick(); };
        oBtnReport = b;
        break;
      case btReport: b->OnClick = [this](TObject*) { PrintClick(); }; break;
      case btMinimize: b->OnClick = [this](TObject*) { MinimizeClick(); }; break;
    }
  }
  Layout();
  column_->SetBounds(Width() - 34, 12, 33, expanded_ ? 149 : 18);
  column_->BringToFront();
}

void TVXWidget::SetButtonsExpanded(bool v) {
  expanded_ = v;
  column_->SetBounds(Width() - 34, 12, 33, v ? 149 : 18);
  column_->BringToFront();
}

void TVXWidget::FilterClick() {
  SetButtonsExpanded(false);
  if (Trim(oQry->SQL().Text()).empty() || params_.Count() == 0) return;
  auto* f = CreateForm<TFFiltros>(Application);
  f->FWidget = this;
  f->ShowModal();
  const bool ok = f->bAtualiza;
  if (ok) RefreshClick();
}

void TVXWidget::RefreshClick() {
  SetButtonsExpanded(false);
  if (Trim(oQry->SQL().Text()).empty()) return;
  if (!oCds->Active() && !TFFiltros::UltimoConfirmado()) Execute(nullptr);
  else Execute(&oQry->Params());
}

void TVXWidget::SettingsClick() {
  SetButtonsExpanded(false);
  auto* f = CreateForm<TFmWidConfig>(Application);
  f->FWidget = this;
  f->ShowModal();
  if (f->bAtualiza) RefreshClick();
}

void TVXWidget::PrintClick() {
  SetButtonsExpanded(false);
  if (kind_ == wdChart) ImprimeGrafico();
}

void TVXWidget::MinimizeClick() {
  SetButtonsExpanded(false);
  if (tray_) {
    Hide();
    auto* b = new TSpeedButton(this);
    b->SetParent(tray_);
    b->SetFlat(true);
    b->SetHint(title_);
    b->SetShowHint(true);
    b->Tag = 4;
    b->SetAlign(tray_->Width() > tray_->Height() ? alLeft : alTop);
    b->OnClick = [this, b](TObject*) {
      Show();
      PostCall([b] { b->Free(); }, b);
    };
    return;
  }
  if (Application->MessageBox("Tem certeza que deseja eliminar esse Widget?", "Quelvo ERP",
                              MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDYES)
    PostCall([this] { Free(); }, this);
}

void TVXWidget::RefreshMouseDown() {
  pressTick_ = TickCount();
  pressTimer_->SetEnabled(true);
}

void TVXWidget::RefreshMouseUp() { pressTimer_->SetEnabled(false); }

void TVXWidget::LongPressTick() {
  if (TickCount() - pressTick_ <= 500) return;
  pressTimer_->SetEnabled(false);
  TSpeedButton* b = ToolButton(btRefresh);
  menuPoint_ = b ? TPoint{column_->Left() + b->Left(), column_->Top() + b->Top() + b->Height()} : TPoint{};
  autoMenu_->PopupComponent = b;
  autoMenu_->Popup(menuPoint_.X, menuPoint_.Y);
}

// ---- refresh timer

void TVXWidget::SetTimer(int minutes) {
  timer_ = minutes;
  StopRefreshTimer();
  if (minutes > 0) StartRefreshTimer();
  for (int i = 0; i < autoMenu_->Items()->Count(); ++i)
    autoMenu_->Items()->Items(i)->SetChecked(autoMenu_->Items()->Items(i)->Tag == timer_);
}

void TVXWidget::StartRefreshTimer() {
  refreshTimer_ = new TTimer(this);
  refreshTimer_->SetInterval(timer_ * 60000);
  refreshTimer_->OnTimer = [this](TObject*) { RefreshTimerFired(); };
  refreshTimer_->SetEnabled(true);
}

void TVXWidget::StopRefreshTimer() {
  if (!refreshTimer_) return;
  TTimer* t = refreshTimer_;
  refreshTimer_ = nullptr;
  t->SetEnabled(false);
  t->Free();
}

void TVXWidget::RefreshTimerFired() {
  if (!oCds->Active() && !TFFiltros::UltimoConfirmado()) Execute(nullptr);
  else Execute(&oQry->Params());
}

// ---- moving and resizing

void TVXWidget::TitleMouseDown(int x, int y) {
  if (Align() != alNone && Align() != alCustom) return;
  gMovimento = TMovimento{this, x, y, dynamic_cast<TScrollBox*>(Parent()) != nullptr};
}

void TVXWidget::TitleMouseMove(int x, int y) {
  if (gMovimento.widget != this || !gMovimento.acompanha) return;
  SetBounds(Left() + x - gMovimento.x, Top() + y - gMovimento.y, Width(), Height());
  gMovimento.x = x;
  gMovimento.y = y;
  if (OnMoving) OnMoving(this);
}

void TVXWidget::TitleMouseUp() {
  if (gMovimento.widget != this) return;
  gMovimento = TMovimento{};
  if (OnAfterMove) OnAfterMove(this);
}

TVXWidget::THitArea TVXWidget::HitTest(int x, int y) const {
  if (Align() != alNone && Align() != alCustom) return haClient;
  const int px = x - Left(), py = y - Top();
  if (px < 0 || py < 0 || px >= Width() || py >= Height()) return haClient;
  if (px < 5) return py < 5 ? haTopLeft : py >= Height() - 5 ? haBottomLeft : haLeft;
  if (px >= Width() - 5) return py < 5 ? haTopRight : py >= Height() - 5 ? haBottomRight : haRight;
  if (py < 4) return haTop;
  if (py >= Height() - 4) return haBottom;
  return haClient;
}

void TVXWidget::EnterSizeMove() { resize = false; }

void TVXWidget::ExitSizeMove() {
  resize = true;
  Layout();
}

// ---- layout

void TVXWidget::Resized() {
  TCustomControl::Resized();
  Layout();
}

void TVXWidget::Layout() {
  if (!resize || !column_) return;
  if (!rebuilding_) {
    RebuildButtons();
    return;  // the rebuild lays out
  }
  const int top = lbPai_ ? lbPai_->Height() : 0;
  const int h = Height() - top - (ShowsButtons() ? 20 : 2);
  for (TControl* c : {static_cast<TControl*>(grid_), static_cast<TControl*>(chartCtl_)}) {
    c->SetBounds(1, top, Width() - 2, h);
    c->BringToFront();
  }
  switch (kind_) {
    case wdGauge:
    case wdWebChart:
    case wdWebCard:
      GeraComponents();
      if (Width() < Height()) SetHeight(Width());
      break;
    case wdWebGauge:
      GeraComponents();
      if (Width() < Height()) SetHeight(Width() - vxwidget::DescontoAlturaWebGauge(Height()));
      break;
    case wdField:
      if (auto* p = dynamic_cast<TPanel*>(FindComponent("PanelInfo"))) {
        p->Font().SetSize(Width() / 10);
        for (TControl* c : p->ControlList())
          if (auto* l = dynamic_cast<TLabel*>(c)) l->Font().SetSize(Width() / 30);
      }
      break;
    default: break;
  }
}

int vxwidget::DescontoAlturaWebGauge(int h) {
  if (h <= 170) return 0;
  if (h < 220) return 15;
  if (h < 270) return 30;
  if (h <= 320) return 45;
  if (h < 370) return 60;
  if (h < 420) return 75;
  if (h < 470) return 90;
  if (h < 570) return 105;  // 520 to 569 take the band below
  if (h < 620) return 120;
  if (h < 670) return 135;
  if (h < 720) return 150;
  if (h < 770) return 165;
  return 180;
}

// ---- a run

void TVXWidget::Execute(const TParams* oParams) {
  Ocupado(true);
  if (lbPai_) lbPai_->Free();
  lbPai_ = new TLabel(this);
  lbPai_->SetName("LbPai");
  lbPai_->SetParent(this);
  lbPai_->SetAutoSize(false);
  lbPai_->SetTransparent(true);
  lbPai_->SetHeight(35);
  lbPai_->SetAlign(alTop);
  lbPai_->Font().Assign(Font());
  lbPai_->SetCaption("");
  Font().SetColor(clBlack);
  SetHint(sHint);

  struct LimpaPacote {
    TDataSet*& d;
    ~LimpaPacote() { d = nullptr; }
  } limpa{oData};
  if (oData) {
    oQry->Params().AssignValues(params_);
    CopiaDados(*oData, *oCds);
    for (TField* f : oCds->Fields().List()) {
      if (auto* fl = dynamic_cast<TFloatField*>(f)) fl->SetCurrency(false);
      if (auto* b = dynamic_cast<TBCDField*>(f)) b->SetCurrency(false);
    }
    GeraComponents();
    Ocupado(false);
    return;
  }
  if (database_) {
    oQry->SetDatabase(database_);
    oQry->Close();
    if (oParams) {
      oQry->Params().AssignValues(*oParams);
    } else {
      oQry->SQL().SetText(sql_->Text());
      for (int i = 0; i < params_.Count(); ++i) {
        TParam* p = params_.Items(i);
        if (!p->IsNull()) continue;
        if (IsDateParam(*p)) p->Value = Variant::FromDate(Date());
        else p->Value = String("0");
      }
      oQry->Params().AssignValues(params_);
    }
  }
  if (worker_) return;  // the running worker delivers the result
  auto w = std::make_shared<TWorker>();
  w->widget = this;
  worker_ = w;
  if (!database_) {
    // Nothing to query: the current content is drawn again on a later round of the loop.
    PostCall(
        [this, w] {
          if (!w->stop) {
            GeraComponents();
            Ocupado(false);
          }
          if (worker_ == w) worker_.reset();
        },
        this);
    return;
  }
  auto run = std::make_shared<TWidgetRun>();
  run->origem = std::make_unique<TVXDatabase>();
  run->origem->DriverName = database_->DriverName;
  run->origem->SetDatabaseName(database_->DatabaseName());
  run->origem->Database = database_->Database;
  run->origem->HostName = database_->HostName;
  run->origem->Port = database_->Port;
  run->origem->User = database_->User;
  run->origem->Password = database_->Password;
  run->sql = sql_->Text();
  run->valores.Assign(oQry->Params());
  run->kind = kind_;
  run->field = Field;
  for (int i = 0; i < grid_->Columns().Count(); ++i)
    run->colunas.emplace_back(grid_->Columns()[i]->FieldName(), grid_->Columns()[i]->ImeName);
  ++gAtivos;
  try {
    std::thread(TWidgetRun::Executa, w, run).detach();
  } catch (...) {
    --gAtivos;
    worker_.reset();
    throw;
  }
}

// ---- rendering

void TVXWidget::MarcaRenderizacao(TControl* c) {
  if (c != grid_ && c != chartCtl_ && std::find(rendering_.begin(), rendering_.end(), c) == rendering_.end()) {
    rendering_.push_back(c);
    FreeNotification(c);
  }
}

void TVXWidget::RemoveRendering() {
  while (!rendering_.empty()) {
    TControl* c = rendering_.back();
    rendering_.pop_back();
    c->Free();
  }
  grid_->SetVisible(false);
  chartCtl_->SetVisible(false);
  if (browser_) browser_->SetVisible(false);
}

void TVXWidget::GeraComponents() {
  try {
    RemoveRendering();
    switch (kind_) {
      case wdWebGauge:
        if (webGauge_->Sessions.Count() > 0) TWidgetRender::WebGauge(*this);
        break;
      case wdField: TWidgetRender::Field(*this); break;
      case wdGrid: TWidgetRender::Grid(*this); break;
      case wdGauge: TWidgetRender::Gauge(*this); break;
      case wdChart: TWidgetRender::Chart(*this); break;
      case wdWebChart:
        if (webChart_->Series.Count() > 0) TWidgetRender::WebChart(*this);
        break;
      case wdWebCard: TWidgetRender::WebCard(*this); break;
    }
  } catch (const std::exception& e) {
    SetHint(String("Erro na criação ") + e.what());
    Font().SetColor(clRed);
    Ocupado(false);
  }
}

// ---- dropping on the grid

void TVXWidget::GridDragDrop(TObject* Source) {
  auto* edit = dynamic_cast<TVXEdit*>(Source);
  if (!edit) return;
  const String nome = Trim(edit->TabelaCampo);
  try {
    oQry->ParamByName(nome)->Value = Trim(edit->Text());
    RefreshClick();
  } catch (const std::exception&) {
    Execute(&params_);
  }
}

// ---- published properties by name


void TVXWidget::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TCustomControl::GetPropInfos(out);
  using W = TVXWidget;
  static const TPropInfo props[] = {
      {"Title", [](const TComponent& c) { return Variant(static_cast<const W&>(c).Title()); },
       [](TComponent& c, const Variant& v) { static_cast<W&>(c).SetTitle(v.AsString()); }},
      {"TitleOrig", [](const TComponent& c) { return Variant(static_cast<const W&>(c).TitleOrig); },
       [](TComponent& c, const Variant& v) { static_cast<W&>(c).TitleOrig = v.AsString(); }},
      {"SQL", [](const TComponent& c) { return Variant(const_cast<W&>(static_cast<const W&>(c)).SQL().Text()); },
       [](TComponent& c, const Variant& v) { static_cast<W&>(c).SQL().SetText(v.AsString()); }},
      {"Kind", [](const TComponent& c) { return Variant(int64_t(static_cast<const W&>(c).Kind())); },
       [](TComponent& c, const Variant& v) { static_cast<W&>(c).SetKind(TVXKind(v.AsInteger())); }},
      {"Field", [](const TComponent& c) { return Variant(static_cast<const W&>(c).Field); },
       [](TComponent& c, const Variant& v) { static_cast<W&>(c).Field = v.AsString(); }},
      {"MaskGrid", [](const TComponent& c) { return Variant(static_cast<const W&>(c).MaskGrid); },
       [](TComponent& c, const Variant& v) { static_cast<W&>(c).MaskGrid = v.AsString(); }},
      {"Timer", [](const TComponent& c) { return Variant(int64_t(static_cast<const W&>(c).Timer())); },
       [](TComponent& c, const Variant& v) { static_cast<W&>(c).SetTimer(int(v.AsInteger())); }},
      {"Arquivo", [](const TComponent& c) { return Variant(static_cast<const W&>(c).Arquivo()); },
       [](TComponent& c, const Variant& v) { static_cast<W&>(c).SetArquivo(v.AsString()); }},
      {"FontSizeGrid", [](const TComponent& c) { return Variant(int64_t(static_cast<const W&>(c).FontSizeGrid())); },
       [](TComponent& c, const Variant& v) { static_cast<W&>(c).SetFontSizeGrid(int(v.AsInteger())); }},
      {"FontColor", [](const TComponent& c) { return Variant(int64_t(static_cast<const W&>(c).FontColor)); },
       [](TComponent& c, const Variant& v) { static_cast<W&>(c).FontColor = TColor(v.AsInteger()); }},
      {"BorderColor", [](const TComponent& c) { return Variant(int64_t(static_cast<const W&>(c).BorderColor())); },
       [](TComponent& c, const Variant& v) { static_cast<W&>(c).SetBorderColor(TColor(v.AsInteger())); }},
      {"ClientColor", [](const TComponent& c) { return Variant(int64_t(static_cast<const W&>(c).ClientColor())); },
       [](TComponent& c, const Variant& v) { static_cast<W&>(c).SetClientColor(TColor(v.AsInteger())); }},
      {"Alignment", [](const TComponent& c) { return Variant(int64_t(static_cast<const W&>(c).Alignment())); },
       [](TComponent& c, const Variant& v) { static_cast<W&>(c).SetAlignment(TAlignment(v.AsInteger())); }},
  };
  for (const TPropInfo& p : props) out.push_back(&p);
}

void TVXWidget::GetEventInfos(std::vector<const TEventInfo*>& out) const {
  TCustomControl::GetEventInfos(out);
  static const TEventInfo events[] = {
      {"OnMoving", [](const TComponent& c) { return bool(static_cast<const TVXWidget&>(c).OnMoving); },
       [](TComponent& c) {
         auto& w = static_cast<TVXWidget&>(c);
         if (w.OnMoving) w.OnMoving(&w);
       }},
      {"OnAfterMove", [](const TComponent& c) { return bool(static_cast<const TVXWidget&>(c).OnAfterMove); },
       [](TComponent& c) {
         auto& w = static_cast<TVXWidget&>(c);
         if (w.OnAfterMove) w.OnAfterMove(&w);
       }},
  };
  for (const TEventInfo& e : events) out.push_back(&e);
}

namespace {
// The tile can be created by class name (the containers and the screen layouts).
const bool kRegistrado = [] {
  RegisterClass<TVXWidget>("modFoundation");
  return true;
}();
}  // namespace
