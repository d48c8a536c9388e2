#include "VXDBGrid.h"

#include <algorithm>

#include "VXDBFilterDialog.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "vcl/dialogs.h"
#include "vcl/forms.h"
#include "vcl/uidriver.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/paths.h"
#include "vcl/props.h"
#include "vcl/registry.h"

using namespace vcl;

namespace {

constexpr int kTagMenu = 71501;
constexpr int kTagTodas = 70045;
constexpr TColor kSkyBlue = RGB(166, 202, 240);

bool ContemErroIgnorado(const String& msg, bool operationAborted) {
  String up = UpperCase(msg);
  return up.find("ACCESS VIOLATION") != String::npos || up.find("TYPECAST") != String::npos ||
         (operationAborted && up.find("OPERATION ABORTED") != String::npos);
}

bool EhMemoria(TDataSet* ds) { return dynamic_cast<TClientDataSet*>(ds) != nullptr; }

String NomeUsuarioRegistro() {
  TRegistry reg;
  reg.RootKey = HKEY_CURRENT_USER;
  if (!reg.OpenKeyReadOnly("Vozuv\\Parametros")) return {};
  return reg.ReadString("Usuario");
}

}  // namespace

std::function<bool(TVXFileDialog&)> TVXFileDialog::Executor;

bool TVXFileDialog::Execute() {
  if (Executor) {
    if (!Executor(*this)) return false;
  } else {
    String v = FileName;
    if (!InputQuery(Title.empty() ? String(Save ? "Salvar como" : "Abrir") : Title, "Arquivo:", v)) return false;
    if (Trim(v).empty()) return false;
    FileName = v;
  }
  // A name without extension takes the default one, as the save dialog does.
  if (!DefaultExt.empty() && ExtractFileExt(FileName).empty()) FileName += "." + DefaultExt;
  return true;
}

String TVXDBGrid::RodapeImpressao = "Quelvo Sistemas - (47) 3333-0000";

// ---------------------------------------------------------------- memo editor
TVXMemo::TVXMemo(TComponent* AOwner) : TMemo(AOwner) {
  oBtn = new TSpeedButton(this);
  oBtn->SetParent(this);
  oBtn->SetAlign(alRight);
  oBtn->SetFlat(true);
  oBtn->SetWidth(18);
  oBtn->SetCursor(crArrow);
  oBtn->SetCaption("+");
  oBtn->OnClick = [this](TObject*) { oBtnClick(); };
}

void TVXMemo::oBtnClick() {
  SetHeight(90);
  if (auto* g = dynamic_cast<TVXDBGrid*>(VXGrid)) g->SetRowHeight(NrRow, 90);
  oBtn->SetVisible(false);
  SetScrollBars(ssVertical);
  if (Parent()) SetParent(Parent());
  if (CanFocus()) SetFocus();
}

// ---------------------------------------------------------------- grid
TVXDBGrid::TVXDBGrid(TComponent* AOwner) : TDBGrid(AOwner) {
  VXFilterDialog = new TVXDBFilterDialog(this);
  VXFilterDialog->SetDBGrid(this);
  ogCDS = new TClientDataSet(this);
  ogFMT = new TFDMemTable(this);
  sdExp = new TVXFileDialog(this);
  odImp = new TVXFileDialog(this);
  odImp->Save = false;
  oData = new TVXEdtDate(this);
  oData->SetVisible(false);
  oData->SetTabStop(false);
  oData->SetAutoSelect(false);
  oData->OnExit = [this](TObject*) { DateEditExit(); };
  oData->OnEnter = [this](TObject*) { oData->SetSelStart(0); };
  oData->OnKeyPress = [this](TObject*, char32_t& k) { DateEditKeyPress(k); };
  oMemo = new TVXMemo(this);
  oMemo->SetVisible(false);
  oMemo->SetTabStop(false);
  oMemo->SetAutoSelect(false);
  oMemo->VXGrid = this;
  oMemo->OnExit = [this](TObject*) { MemoExit(); };
  oMemo->OnEnter = [this](TObject*) { oMemo->SetSelStart(0); };
  oMemo->OnKeyPress = [this](TObject*, char32_t& k) { MemoKeyPress(k); };
  TDBGridOptions o = Options();
  o.Exclude(dgTitleClick);
  TDBGrid::SetOptions(o);
}

TVXDBGrid::~TVXDBGrid() {
  if (oData) oData->SetParent(nullptr);
  if (_PopupMenuGrid && popupOwn_) {
    _PopupMenuGrid->Free();
    _PopupMenuGrid = nullptr;
  }
}

void TVXDBGrid::Notification(TComponent* c, TOperation op) {
  TDBGrid::Notification(c, op);
  if (op != TOperation::opRemove) return;
  if (c == _PopupMenuGrid) _PopupMenuGrid = nullptr;
  // An open editor sits on the grid's parent, which may free it before the grid.
  if (c == oData) oData = nullptr;
  if (c == oMemo) oMemo = nullptr;
  if (c == (TComponent*)BaseDados) BaseDados = nullptr;
  if (c == (TComponent*)Empresa) Empresa = nullptr;
}

int TVXDBGrid::RowHeight(int row) const {
  auto it = rowHeights_.find(row);
  return it == rowHeights_.end() ? DefaultRowHeight : it->second;
}

void TVXDBGrid::SetRowHeight(int row, int h) {
  if (h == DefaultRowHeight) rowHeights_.erase(row);
  else rowHeights_[row] = h;
}

TColumn* TVXDBGrid::CreateColumn() { return new TVXColumn(this); }

TVXColumn* TVXDBGrid::Coluna(int i) const { return static_cast<TVXColumn*>(Columns().Items(i)); }

void TVXDBGrid::Relayout() { ++layouts_; }
void TVXDBGrid::SetZebrado(bool v) { if (v != zebrado_) { zebrado_ = v; Relayout(); } }
void TVXDBGrid::SetExporta(bool v) { if (v != exporta_) { exporta_ = v; Relayout(); } }
void TVXDBGrid::SetOrdenacao(bool v) { if (v != ordenacao_) { ordenacao_ = v; Relayout(); } }
void TVXDBGrid::SetDestacarLinha(bool v) { if (v != destacarLinha_) { destacarLinha_ = v; Relayout(); } }

void TVXDBGrid::SetOptions(TDBGridOptions o) { TDBGrid::SetOptions(o); }

void TVXDBGrid::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TDBGrid::GetPropInfos(out);
  static const TItemPropInfo colunas[] = {
      VX_ITEM_PROP(TVXColumn, "CheckBox", o.CheckBox = v.AsBoolean()),
      VX_ITEM_PROP(TVXColumn, "ValueChecked", o.ValueChecked = v.AsString()),
      VX_ITEM_PROP(TVXColumn, "ValueUnChecked", o.ValueUnChecked = v.AsString()),
      VX_ITEM_PROP(TVXColumn, "CheckAll", o.CheckAll = v.AsBoolean()),
      VX_ITEM_PROP(TVXColumn, "MemoEditor", o.MemoEditor = v.AsBoolean()),
  };
  static const TCollectionInfo info{TCustomDBGrid::ColumnsInfo().Clear, TCustomDBGrid::ColumnsInfo().Add, colunas,
                                    std::size(colunas), &TCustomDBGrid::ColumnsInfo()};
  static const TPropInfo props[] = {
      VX_PROP_ITEMS("Columns", info),
      VX_PROP(TVXDBGrid, "Exporta", o.Exporta(), o.SetExporta(v.AsBoolean())),
      VX_PROP(TVXDBGrid, "Ordenacao", o.Ordenacao(), o.SetOrdenacao(v.AsBoolean())),
      VX_PROP(TVXDBGrid, "Zebrado", o.Zebrado(), o.SetZebrado(v.AsBoolean())),
      VX_PROP(TVXDBGrid, "DestacarLinha", o.DestacarLinha(), o.SetDestacarLinha(v.AsBoolean())),
  };
  AppendInfos(out, props);
}

void TVXDBGrid::Ocupado(bool on) { Screen->SetCursor(on ? crSQLWait : crDefault); }

TColumn* TVXDBGrid::GetColumn(const String& fieldName) const {
  for (int i = 0; i < Columns().Count(); ++i)
    if (SameText(Columns()[i]->FieldName(), fieldName)) return Columns()[i];
  return nullptr;
}

TColumn* TVXDBGrid::ColunaSelecionada() const {
  TField* f = SelectedField();
  if (!f) return nullptr;
  for (int i = 0; i < Columns().Count(); ++i)
    if (Columns()[i]->Field() == f) return Columns()[i];
  return nullptr;
}

String TVXDBGrid::AjustaTitulo(const String& titulo) {
  if (Trim(titulo).empty() || titulo.find(' ') != String::npos) return titulo;
  auto palavra = [](const String& p) { return p.empty() ? p : AnsiUpperCase(Copy(p, 1, 1)) + AnsiLowerCase(Copy(p, 2, 1 << 20)); };
  if (titulo.find('_') == String::npos) return palavra(titulo);
  String out;
  size_t start = 0;
  while (true) {
    size_t p = titulo.find('_', start);
    String parte = titulo.substr(start, p == String::npos ? String::npos : p - start);
    if (!out.empty() || start > 0) out += " ";
    out += palavra(parte);
    if (p == String::npos) break;
    start = p + 1;
  }
  return out;
}

// ---------------------------------------------------------------- sorting
bool TVXDBGrid::SortFields(String& fields, String& desc) const {
  TDataSet* ds = DataSet();
  fields.clear();
  desc.clear();
  if (!ds || ds->IndexName().empty() || ds->IndexDefs().Count() == 0) return false;
  int i = ds->IndexDefs().IndexOf(ds->IndexName());
  if (i < 0) return false;
  fields = ds->IndexDefs()[i]->Fields;
  desc = ds->IndexDefs()[i]->DescFields;
  return true;
}

namespace {

template <class DS>
void Ordena(TVXDBGrid* grid, TColumn* column, DS* ds, bool memTable) {
  if (!ds || !ds->Active() || !column) return;
  String nome = "INDICE" + FormatDateTime("ss_zzz", Now());
  if (memTable) static_cast<TFDMemTable*>(static_cast<TDataSet*>(ds))->SetIndexesActive(false);
  String fields, desc;
  String ativo = ds->IndexName();
  if (memTable) ativo = ds->IndexDefs().Count() > 0 ? ds->IndexDefs()[ds->IndexDefs().Count() - 1]->Name : String();
  if (!ativo.empty() && ds->IndexDefs().Count() > 0 && ds->IndexDefs().IndexOf(ativo) >= 0) {
    TIndexDef* d = ds->IndexDefs().Find(ativo);
    fields = d->Fields;
    desc = d->DescFields;
    ds->SetIndexName("");
    ds->IndexDefs().Clear();
  }
  while (ds->IndexDefs().IndexOf(nome) >= 0) nome += "_";
  String f = column->FieldName();
  String fs = f + ";";
  auto has = [](const String& list, const String& name) {
    for (const String& n : SplitFieldNames(list))
      if (SameText(n, name)) return true;
    return false;
  };
  if (grid && grid->MouseShift().Contains(ssCtrl)) {
    if (!has(fields, f)) fields += fs;
    else if (!has(desc, f)) desc += fs;
    else if (desc.compare(0, fs.size(), fs) == 0) desc = desc.substr(fs.size());
    else desc = StringReplace(desc, ";" + fs, ";");
  } else if (fields != fs) {
    fields = fs;
    desc.clear();
  } else if (!desc.empty()) {
    desc.clear();
  } else {
    desc = fs;
  }
  ds->AddIndex(nome, fields, {}, desc);
  if (memTable) static_cast<TFDMemTable*>(static_cast<TDataSet*>(ds))->SetIndexesActive(true);
  ds->SetIndexName(nome);
  ds->First();
}

}  // namespace

void TVXDBGrid::p_Ordena(TVXDBGrid* grid, TColumn* column, TClientDataSet* cds) { Ordena(grid, column, cds, false); }
void TVXDBGrid::p_Ordena(TVXDBGrid* grid, TColumn* column, TFDMemTable* fmt) { Ordena(grid, column, fmt, true); }

void TVXDBGrid::LimparOrdenacao(TObject*) {
  TDataSet* ds = DataSet();
  if (!ds || !ds->Active()) return;
  ds->SetIndexName("");
  ds->IndexDefs().Clear();
  Relayout();
}

// ---------------------------------------------------------------- mouse and title clicks
void TVXDBGrid::MouseDown(bool rightButton, TShiftState shift, int col) {
  mouseShift_ = shift;
  if (rightButton) {
    RightClick(col);
    return;
  }
  TDBGrid::SetOptions(Options() + TDBGridOptions{dgTitleClick});
  bMoveuColuna = false;
  bMouseDown = true;
}

void TVXDBGrid::MouseUp() {
  if (bMouseDown) TDBGrid::SetOptions(Options() - TDBGridOptions{dgTitleClick});
  bMouseDown = false;
}

void TVXDBGrid::MouseMove(int gridRow) {
  if (!destacarLinha_) return;
  int r = gridRow + (Options().Contains(dgTitles) ? 0 : 1);
  if (r != fMouseOverRow) {
    fMouseOverRow = r;
    Paint();
  }
}

void TVXDBGrid::UserTitleClick(int col, TShiftState shift) {
  MouseDown(false, shift, col);
  try {
    ClickTitle(col);
  } catch (...) {
    MouseUp();
    throw;
  }
  MouseUp();
}

void TVXDBGrid::UserMoveColumn(int fromIndex, int toIndex) {
  MouseDown(false, {}, fromIndex);
  MoveColumn(fromIndex, toIndex);
  // The title click that ends the drag neither sorts nor checks.
  ClickTitle(toIndex);
  MouseUp();
}

void TVXDBGrid::ColumnMoved(int fromIndex, int toIndex) {
  bMoveuColuna = true;
  TDBGrid::ColumnMoved(fromIndex, toIndex);
  CustomizaUsuario();
}

void TVXDBGrid::TitleClick(TColumn* column) {
  TDBGrid::TitleClick(column);  // the screen's own event first
  if (bMoveuColuna || !column) return;
  TDataSet* ds = DataSet();
  auto* vc = dynamic_cast<TVXColumn*>(column);
  try {
    if (vc && vc->CheckBox && vc->CheckAll && !vc->ReadOnly()) {
      if (!Options().Contains(dgRowSelect) && ds && ds->Active() && !dynamic_cast<TVXQuery*>(ds)) CheckAllClick(vc);
      return;
    }
    if (!ds || !ordenacao_) return;
    TField* f = column->Field();
    if (!f || f->IsBlob()) return;
    if (auto* fmt = dynamic_cast<TFDMemTable*>(ds)) p_Ordena(this, column, fmt);
    else if (auto* cds = dynamic_cast<TClientDataSet*>(ds)) p_Ordena(this, column, cds);
  } catch (const std::exception& e) {
    if (ContemErroIgnorado(e.what(), false)) return;
    throw;
  }
}

void TVXDBGrid::CheckAllClick(TVXColumn* col) {
  TDataSet* ds = DataSet();
  int rec = ds->RecNo();
  col->CheckTodos = !col->CheckTodos;
  String valor = col->CheckTodos ? col->ValueChecked : col->ValueUnChecked;
  Ocupado(true);
  ds->DisableControls();
  auto restaura = [&] {
    ds->EnableControls();
    Ocupado(false);
    if (rec > 0 && rec <= ds->RecordCount()) ds->SetRecNo(rec);
  };
  try {
    if (BeforeCheckAllClick) BeforeCheckAllClick(this);
    ds->First();
    while (!ds->Eof()) {
      try {
        ds->Edit();
        ds->FieldByName(col->FieldName())->SetText(valor);
        if (ds->State() == dsEdit || ds->State() == dsInsert) ds->Post();
      } catch (const std::exception& e) {
        if (!ContemErroIgnorado(e.what(), true)) throw;
        if (ds->State() != dsBrowse) ds->Cancel();
      }
      ds->Next();
    }
    if (AfterCheckAllClick) AfterCheckAllClick(this);
  } catch (...) {
    if (ds->State() != dsBrowse) ds->Cancel();
    restaura();
    throw;
  }
  restaura();
}

void TVXDBGrid::CellClick(TColumn* column) {
  TDBGrid::CellClick(column);
  auto* vc = dynamic_cast<TVXColumn*>(column);
  if (vc && vc->CheckBox) CheckClick();
}

void TVXDBGrid::CheckClick() {
  TDataSet* ds = DataSet();
  auto* vc = dynamic_cast<TVXColumn*>(ColunaSelecionada());
  if (!ds || !ds->Active() || !vc || !vc->CheckBox || vc->ReadOnly() || Options().Contains(dgRowSelect)) return;
  TField* f = vc->Field();
  if (!f) return;
  ds->Edit();
  f->SetText(f->Text() != vc->ValueChecked ? vc->ValueChecked : vc->ValueUnChecked);
  if (ds->State() == dsEdit || ds->State() == dsInsert) ds->Post();
}

void TVXDBGrid::RestauraOpcoes() {
  if (!oOpcoesSalvas_) return;
  oOpcoesSalvas_ = false;
  TDBGrid::SetOptions(oOpcoes);
}

void TVXDBGrid::ColExit() {
  RestauraOpcoes();
  TDBGrid::ColExit();
}

void TVXDBGrid::DoExit() {
  RestauraOpcoes();
  TDBGrid::DoExit();
}

void TVXDBGrid::DoEnter() {
  if (oData->Visible()) {
    oData->SetVisible(false);
    oData->SetParent(nullptr);
  }
  if (oMemo->Visible()) {
    oMemo->SetVisible(false);
    oMemo->SetParent(nullptr);
    if (oMemo->Tag > 0) {
      SetRowHeight(NumeroRow, oMemo->Tag);
      oMemo->Tag = 0;
      NumeroRow = 0;
    }
  }
  TDBGrid::DoEnter();
}

bool TVXDBGrid::CampoData(TField* f) const {
  return f && (f->DataType() == ftDate || f->DataType() == ftDateTime || f->DataType() == ftTimeStamp);
}

void TVXDBGrid::KeyDown(Word& key, TShiftState shift) {
  keyShift_ = shift;
  auto* vc = dynamic_cast<TVXColumn*>(ColunaSelecionada());
  TDataSet* ds = DataSet();
  if (vc && vc->CheckBox && ds && ds->Active() && !vc->ReadOnly() && !Options().Contains(dgRowSelect)) {
    if (!oOpcoesSalvas_) {
      oOpcoes = Options();
      oOpcoesSalvas_ = true;
    }
    TDBGrid::SetOptions(Options() - TDBGridOptions{dgEditing});
    if (key == VK_SPACE) {
      CheckClick();
      key = 0;
      return;
    }
  }
  TDBGrid::KeyDown(key, shift);
}

void TVXDBGrid::KeyUp(Word& key, TShiftState shift) {
  keyShift_ = shift;
  auto* vc = dynamic_cast<TVXColumn*>(ColunaSelecionada());
  if (vc && vc->CheckBox) RestauraOpcoes();
  if ((key == VK_F2 || key == VK_BACK) && CampoData(SelectedField()) && !oData->Visible()) {
    SetEditorMode(true);
    Paint();
  }
  TDBGrid::KeyUp(key, shift);
}

void TVXDBGrid::KeyPress(char32_t& key) {
  if (CampoData(SelectedField()) && key != 0 && key != 27 && key != 13 && key != 9) {
    char32_t k = key;
    key = 0;
    if (k >= '0' && k <= '9') {
      SetEditorMode(true);
      if (!EditorMode()) return;
      Paint();  // opens the date editor with the focus
      if (oData->Visible() && oData->Parent()) {
        char32_t c = k;
        oData->KeyPress(c);
      }
    }
    return;
  }
  TDBGrid::KeyPress(key);
}

// ---------------------------------------------------------------- in-cell editors
String TVXDBGrid::SelectedFieldText() const {
  TField* f = SelectedField();
  return EditorMode() ? EditText() : (f ? f->Text() : String());
}

void TVXDBGrid::AjustaTabOrder(TWinControl* editor, bool shift) {
  if (!editor->Parent() || editor->Parent() != Parent()) return;
  int g = TabOrder(), e = editor->TabOrder();
  if (!shift && g < e) editor->SetTabOrder(g);
  else if (shift && e < g) editor->SetTabOrder(g + 1);
}

void TVXDBGrid::AbreEditorData() {
  TColumn* col = ColunaSelecionada();
  oData->SetParent(Parent());
  oData->Tag = 0;
  oData->SetReadOnly(col && col->ReadOnly());
  oData->SetColor(col ? col->Color : clWindow);
  String t = EditText();
  TDateTime d;
  if (TryStrToDate(t, d)) {
    oData->SetText(FormatDateTime("dd/mm/yyyy", d));
    oData->SetHint(t);
  } else {
    oData->SetText(TVXDateEdit::MascaraVazia);
    oData->SetHint("");
  }
  TRect r = CellRect(SelectedIndex(), std::max(1, CurrentRow()));
  oData->SetBounds(r.Left + Left() + 2, r.Top + Top() + 2, r.Width(), r.Height());
  oData->SetVisible(true);
  oData->SetEditRect();
  AjustaTabOrder(oData, keyShift_.Contains(ssShift));
  if (oData->CanFocus()) oData->SetFocus();
}

void TVXDBGrid::DateEditExit() {
  TDataSet* ds = DataSet();
  TField* f = SelectedField();
  if (!oData->ReadOnly() && oData->Tag == 0 && ds && f && !dynamic_cast<TVXQuery*>(ds)) {
    String t = oData->Text();
    TDateTime d;
    if (TVXDateEdit::TextoEhData(t, &d)) {
      DataSource()->Edit();
      f->SetAsDateTime(d);
    } else if (Trim(t).empty() || t == TVXDateEdit::MascaraVazia) {
      DataSource()->Edit();
      f->Clear();
    }
  }
  oData->SetParent(nullptr);
  SetEditorMode(false);
}

void TVXDBGrid::DateEditKeyPress(char32_t& key) {
  if (key != 27) return;
  oData->Tag = 1;
  TField* f = SelectedField();
  if (!oData->ReadOnly() && f && DataSource()) {
    DataSource()->Edit();
    if (oData->Hint().empty()) f->Clear();
    else f->SetText(oData->Hint());
  }
  key = 0;
  if (CanFocus()) SetFocus();
}

void TVXDBGrid::AbreEditorMemo() {
  TColumn* col = ColunaSelecionada();
  NumeroRow = CurrentRow();
  oMemo->NrRow = NumeroRow;
  oMemo->SetParent(Parent());
  oMemo->SetScrollBars(ssNone);
  oMemo->Tag = RowHeight(NumeroRow);
  oMemo->SetReadOnly(col && col->ReadOnly());
  oMemo->SetColor(col ? col->Color : clWindow);
  TField* f = SelectedField();
  oMemo->SetText(f ? f->AsString() : String());
  TRect r = CellRect(SelectedIndex(), std::max(1, CurrentRow()));
  oMemo->SetBounds(r.Left + Left() + 2, r.Top + Top() + 2, r.Width(), r.Height());
  oMemo->SetVisible(true);
  oMemo->oBtn->SetVisible(true);
  AjustaTabOrder(oMemo, keyShift_.Contains(ssShift));
  if (oMemo->CanFocus()) oMemo->SetFocus();
}

void TVXDBGrid::MemoExit() {
  TField* f = SelectedField();
  if (!oMemo->ReadOnly() && f && DataSource()) {
    DataSource()->Edit();
    f->SetAsString(oMemo->Text());
  }
  oMemo->SetParent(nullptr);
  SetEditorMode(false);
}

void TVXDBGrid::MemoKeyPress(char32_t& key) {
  if (key != 27) return;
  key = 0;
  if (CanFocus()) SetFocus();
}

// ---------------------------------------------------------------- painting
const TVXCellPaint* TVXDBGrid::PaintedCell(int col, int row) const {
  auto it = cells_.find({col, row});
  return it == cells_.end() ? nullptr : &it->second;
}

const TVXTitlePaint* TVXDBGrid::PaintedTitle(int col) const {
  auto it = titles_.find(col);
  return it == titles_.end() ? nullptr : &it->second;
}

void TVXDBGrid::DrawColumnCell(const TRect& rect, int dataCol, TColumn* column, TGridDrawState state) {
  TDataSet* ds = DataSet();
  int row = (rect.Top - (Options().Contains(dgTitles) ? DefaultRowHeight + 1 : 0)) / (DefaultRowHeight + 1) + 1;
  if (row == 1 && dataCol == 0) {
    cells_.clear();
    titles_.clear();
  }
  int rec = TopRecNo() + row - 1;
  TVXCellPaint p;
  brush_ = column->Color;
  brushDoManipulador_ = false;
  TDBGrid::DrawColumnCell(rect, dataCol, column, state);
  p.Bold = CellFont().Style().Contains(fsBold);
  bool sel = state.Contains(gdSelected), foc = state.Contains(gdFocused);
  if (sel && Focused() && !brushDoManipulador_) brush_ = kSkyBlue;
  if (zebrado_ && !brushDoManipulador_ && !dynamic_cast<TVXTable*>(ds)) {
    brush_ = rec % 2 == 1 ? Zeb_Cor1 : Zeb_Cor2;
    if (sel && Focused()) brush_ = kSkyBlue;
  }
  if (destacarLinha_ && !sel && !foc && row == fMouseOverRow) brush_ = DestL_Cor;
  auto* vc = dynamic_cast<TVXColumn*>(column);
  TField* f = column->Field();
  p.Text = f ? f->DisplayText() : String();
  if (vc && vc->CheckBox) {
    p.CheckBox = true;
    p.Checked = f && f->Text() == vc->ValueChecked;
    p.Text.clear();
  }
  if (f && (f->DataType() == ftMemo || f->DataType() == ftWideMemo || f->DataType() == ftFmtMemo ||
            f->DataType() == ftBlob || f->DataType() == ftOraClob)) {
    String t = f->AsString();
    if (t.find("BMB\xC2\xAE") == String::npos && t.find("JFIF") == String::npos) {
      p.TextByGrid = true;
      t = Trim(t);
      int w = rect.Width() - 2;
      int cw = 7;  // character width of the grid font
      if (w > 20 && Length(t) * cw > w) {
        t = Copy(t, 1, w / cw + 5) + "...";
        while (Length(t) > 3 && Length(t) * cw > w) t = Copy(t, 1, Length(t) - 4) + "...";
      }
      p.Text = t;
    }
  }
  PaintTitle(dataCol, column, false);
  if (EditorMode() && dataCol == SelectedIndex() && rec == (ds ? ds->RecNo() : -1)) {
    if (CampoData(SelectedField()) && !oData->Parent()) AbreEditorData();
    else if (vc && vc->MemoEditor && !oMemo->Parent()) AbreEditorMemo();
  }
  if (vc && vc->EscalaCor && f && f->FieldKind() == fkData) {
    TClientDataSet* clone = ogCDS->Active() && !ogCDS->IsEmpty() ? ogCDS : static_cast<TClientDataSet*>(ogFMT);
    if (clone->Active() && !clone->IsEmpty()) {
      clone->SetIndexFieldNames(f->FieldName());
      if (clone->Locate(f->FieldName(), f->Value())) {
        double n = clone->RecordCount(), r = clone->RecNo();
        int64_t d = Round(255.0 - r * 510.0 / n);
        brush_ = d >= 0 ? RGB(255, 255, int(d)) : RGB(255, int(255 + d), 0);
      }
    }
  }
  if (EditorMode() && vc && vc->CheckBox) SetEditorMode(false);
  if (ds && ds->Active() && dynamic_cast<TClientDataSet*>(ds) && ds->IsEmpty()) {
    if (DataSource()->State() == dsInsert) FbEmptyGrid = true;
    if (FbEmptyGrid && DataSource()->State() == dsBrowse) EmptyFilterDialog(FbEmptyGrid);
  }
  p.Brush = brush_;
  cells_[{dataCol, row}] = p;
}

void TVXDBGrid::PaintTitle(int col, TColumn* column, bool) {
  if (titles_.count(col)) return;
  TDataSet* ds = DataSet();
  TVXTitlePaint t;
  auto* vc = dynamic_cast<TVXColumn*>(column);
  String fields, desc;
  bool memoria = ds && EhMemoria(ds);
  bool sorted = ordenacao_ && memoria && SortFields(fields, desc);
  sortMark_ = ordenacao_ && memoria;
  // Widen the column while its caption does not fit.
  String cap = column->Title().Caption();
  int margem = sorted ? 30 : 15;
  while (cap != " " && Length(cap) * 7 >= column->Width() - margem) {
    column->SetWidth(column->Width() + 20);
    margem = 15;
  }
  t.Right = CellRect(col, 1).Left + column->Width();
  bool arrow = false;
  if (vc && vc->CheckBox && vc->CheckAll && Options().Contains(dgTitles)) {
    t.CheckAllBox = true;
    t.CheckAllChecked = vc->CheckTodos;
  } else if (sorted) {
    auto list = SplitFieldNames(fields);
    for (size_t i = 0; i < list.size(); ++i)
      if (SameText(list[i], column->FieldName())) {
        bool d = false;
        for (const String& n : SplitFieldNames(desc)) d = d || SameText(n, column->FieldName());
        t.SortArrow = d ? 2 : 1;
        t.SortPos = IntToStr(int64_t(i));
        arrow = true;
      }
  }
  (void)arrow;
  if (Filtrar && ds && ds->Filtered() && !VXFilterDialog->Colunas.empty() &&
      ds->Filter().find(VXFilterDialog->Colunas) != String::npos &&
      VXFilterDialog->Colunas.find(column->FieldName()) != String::npos &&
      VXFilterDialog->Campos().IndexOf("*" + column->FieldName() + "*") >= 0)
    t.FilterMark = true;
  titles_[col] = t;
}

void TVXDBGrid::UpdateScrollBar() {
  TDataSet* ds = DataSet();
  if (!ds || !ds->Active()) return;
  int vis = VisibleRowCount();
  int n = ds->RecordCount();
  scroll_.Visible = n > 1;
  scroll_.Min = 1;
  scroll_.Max = n + vis - 1;
  scroll_.Page = vis;
  if (ds->State() != dsInsert) scroll_.Pos = ds->RecNo();
  if (ds->RecNo() <= 1 && TituloAutomatico)
    for (int i = 0; i < Columns().Count(); ++i)
      Columns()[i]->Title().SetCaption(AjustaTitulo(Columns()[i]->Title().Caption()));
}

void TVXDBGrid::EmptyFilterDialog(bool& flag) {
  TDataSet* ds = DataSet();
  if (flag && Filtrar && VXFilterDialog && ds && ds->Filtered() && !Trim(VXFilterDialog->Colunas).empty())
    VXFilterDialog->EmptyFilter();
  flag = false;
}

// ---------------------------------------------------------------- colour scale
void TVXDBGrid::EscalaCor(TObject*) {
  TDataSet* ds = DataSet();
  if (!ds || !ds->Active() || iColumnIndex < 0 || iColumnIndex >= Columns().Count()) return;
  TVXColumn* col = Coluna(iColumnIndex);
  TField* f = col->Field();
  if (col->CheckBox || !f || f->IsBlob()) return;
  if (auto* cds = dynamic_cast<TClientDataSet*>(ds)) {
    ogCDS->Close();
    ogCDS->CloneCursor(cds, true);
  } else {
    ogFMT->Close();
    ogFMT->FieldDefs().Clear();
    for (TField* x : ds->Fields().List())
      if (x->FieldKind() == fkData) ogFMT->FieldDefs().Add(x->FieldName(), x->DataType(), x->Size());
    ogFMT->CreateDataSet();
    TBookmark b = ds->GetBookmark();
    ds->DisableControls();
    ds->First();
    while (!ds->Eof()) {
      TRecordValues v;
      for (TField* x : ds->Fields().List())
        if (x->FieldKind() == fkData) v.push_back(x->Value());
      ogFMT->AppendRecordValues(v);
      ds->Next();
    }
    ds->GotoBookmark(b);
    ds->EnableControls();
  }
  col->EscalaCor = !col->EscalaCor;
  Relayout();
}

// ---------------------------------------------------------------- context menu
TPopupMenu* TVXDBGrid::RightClick(int col) {
  TDataSet* ds = DataSet();
  TPopupMenu* menu = PopupMenu();
  bool daGrade = false;
  if (!menu) {
    if (!_PopupMenuGrid || !popupOwn_) {
      _PopupMenuGrid = new TPopupMenu(Parent() ? static_cast<TComponent*>(Parent()) : this);
      _PopupMenuGrid->FreeNotification(this);
      _PopupMenuGrid->Tag = 1;
      popupOwn_ = true;
    }
    menu = _PopupMenuGrid;
    daGrade = true;
  } else {
    menu->Tag = 0;
  }
  // Items of an earlier right-click go.
  for (int i = menu->Items()->Count() - 1; i >= 0; --i)
    if (menu->Items()->Items(i)->Tag == kTagMenu) {
      TMenuItem* it = menu->Items()->Items(i);
      menu->Items()->Remove(it);
      it->Free();
    }
  auto add = [&](TMenuItem* parent, const String& cap, TNotifyEvent ev = nullptr) {
    TMenuItem* it = new TMenuItem(menu);
    it->SetCaption(cap);
    it->Tag = kTagMenu;
    it->OnClick = std::move(ev);
    parent->Add(it);
    return it;
  };
  TMenuItem* root = menu->Items();
  bool memoria = ds && EhMemoria(ds);
  if (!daGrade) add(root, "-");
  if (Filtrar && ds && (!ds->IsEmpty() || !ds->Filter().empty()))
    add(root, "Filtrar", [this](TObject* s) { FiltrarColuna(s); });
  if (ordenacao_ && memoria) {
    TMenuItem* it = add(root, "Limpar ordenação", [this](TObject* s) { LimparOrdenacao(s); });
    it->SetEnabled(!ds->IndexName().empty() && ds->IndexDefs().Count() > 0);
  }
  if (memoria) add(root, "Escala de cor", [this](TObject* s) { EscalaCor(s); });
  TMenuItem* ocultar = add(root, "Ocultar coluna", [this](TObject* s) { OcultarColuna(s); });
  ocultar->SetEnabled(col >= 0 && col < Columns().Count());
  TMenuItem* exibir = add(root, "Exibir coluna");
  int ocultas = 0;
  for (int i = 0; i < Columns().Count(); ++i)
    if (!Columns()[i]->Visible()) {
      TMenuItem* s = add(exibir, Columns()[i]->Title().Caption(), [this](TObject* x) { ExibirColuna(x); });
      s->Tag = i;
      ++ocultas;
    }
  if (ocultas > 1) {
    add(exibir, "-");
    add(exibir, "Todas", [this](TObject* x) { ExibirColuna(x); })->Tag = kTagTodas;
  }
  exibir->SetEnabled(exibir->Count() > 0);
  if (exporta_) {
    add(root, "-");
    TMenuItem* imp = add(root, "Imprimir");
    add(imp, "Retrato", [this](TObject* s) { ExpPDFRetrato(s); });
    add(imp, "Paisagem", [this](TObject* s) { ExpPDFPaisagem(s); });
    TMenuItem* exp = add(root, "Exportar para");
    add(exp, "Word", [this](TObject* s) { ExpDOC(s); });
    add(exp, "Excel", [this](TObject* s) { ExpXLS(s); });
    add(exp, "Texto", [this](TObject* s) { ExpTXT(s); });
    add(exp, "XML", [this](TObject* s) { ExpXML(s); });
    add(exp, "HTML", [this](TObject* s) { ExpHTML(s); });
    if (memoria) add(root, "Importar", [this](TObject* s) { ImportarTXT(s); });
  }
  if (col >= 0 && col < Columns().Count()) iColumnIndex = col;
  if (daGrade) SetPopupMenu(menu);
  menu->Popup(0, 0);
  return menu;
}

void TVXDBGrid::OcultarColuna(TObject*) {
  if (iColumnIndex < 0 || iColumnIndex >= Columns().Count()) return;
  Columns().SetState(csCustomized);
  TColumn* c = Columns()[iColumnIndex];
  c->SetVisible(false);
  c->SetIndex(Columns().Count() - 1);
  Relayout();
  CustomizaUsuario();
}

void TVXDBGrid::ExibirColuna(TObject* Sender) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!item) return;
  int pos = std::max(0, iColumnIndex);
  Columns().SetState(csCustomized);
  if (item->Tag == kTagTodas) {
    std::vector<TColumn*> ocultas;
    for (int i = 0; i < Columns().Count(); ++i)
      if (!Columns()[i]->Visible()) ocultas.push_back(Columns()[i]);
    for (TColumn* c : ocultas) {
      c->SetVisible(true);
      c->SetIndex(pos++);
    }
  } else if (item->Tag >= 0 && item->Tag < Columns().Count()) {
    TColumn* c = Columns()[item->Tag];
    c->SetVisible(true);
    c->SetIndex(pos);
  }
  Relayout();
  CustomizaUsuario();
}

void TVXDBGrid::FiltrarColuna(TObject*) { VXFilterDialog->Execute(); }

// ---------------------------------------------------------------- per-user layout
String TVXDBGrid::DBLocal_SQL(const String& texto) {
  String t = texto;
  while (true) {
    size_t a = t.find('{'), b = t.find('}');
    if (a == String::npos || b == String::npos || b < a) break;
    String raiz = Trim(t.substr(a + 1, b - a - 1));
    t.erase(a, b - a + 1);
    String nome;
    if (!raiz.empty() && BaseDados) {
      TVXQuery q;
      q.SetDatabase(BaseDados);
      q.SQL().Add("SELECT ARQUIVO FROM ARQLOCAL");
      q.SQL().Add("WHERE (ARQUIVO LIKE " + QuotedStr(UpperCase(raiz) + "_%"));
      q.SQL().Add("AND UDF_LEN(ARQUIVO) = (UDF_LEN(" + QuotedStr(raiz) + ")+4)) ");
      q.SQL().Add("OR (ARQUIVO = " + QuotedStr(raiz) + ") ");
      q.SQL().Add("ORDER BY ARQUIVO DESCENDING ");
      q.Open();
      if (!q.IsEmpty()) nome = Trim(q.FieldByName("ARQUIVO")->AsString());
      q.Close();
    }
    t.insert(a, nome);
  }
  return t;
}

void TVXDBGrid::CustomizaUsuario() {
  String usuario = NomeUsuarioRegistro();
  if (!BaseDados || usuario.empty()) return;
  String tabela = DBLocal_SQL("{OPCOES_USUARIO}");
  if (Trim(tabela).empty()) return;
  String valor;
  for (int i = 0; i < Columns().Count(); ++i)
    if (Columns()[i]->Visible()) valor += Columns()[i]->FieldName() + ",";
  String tela = Owner() ? Owner()->ClassName() : String();
  // A connection of its own: the layout is committed without the screen's pending work.
  TVXDatabase propria;
  propria.GetDatabase(BaseDados);
  TVXQuery q;
  q.SetDatabase(&propria);
  q.SQL().Add("DELETE FROM " + tabela);
  q.SQL().Add("WHERE TELA     = " + QuotedStr(tela));
  q.SQL().Add("AND USUARIO    = " + QuotedStr(usuario));
  q.SQL().Add("AND COMPONENTE = " + QuotedStr(Name()));
  q.ExecSQL();
  q.SQL().Clear();
  q.SQL().Add("INSERT INTO " + tabela + " (TELA, USUARIO, COMPONENTE, VALOR) VALUES ( ");
  q.SQL().Add(QuotedStr(tela) + ",");
  q.SQL().Add(QuotedStr(usuario) + ",");
  q.SQL().Add(QuotedStr(Name()) + ",");
  q.SQL().Add(QuotedStr(Copy(valor, 1, 1024)) + ")");
  q.ExecSQL();
  propria.Commit();
}
