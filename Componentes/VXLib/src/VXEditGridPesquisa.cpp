#include "VXEditGridPesquisa.h"

#include "VXQuery.h"
#include "vcl/eventloop.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"

using namespace vcl;

TVXCustomEditGridPesquisa::TVXCustomEditGridPesquisa(TComponent* AOwner)
    : TEdit(AOwner), sqlConsulta_(std::make_unique<TStringList>()) {
  SetBounds(0, 0, 121, 21);
  SetupInternalLabel();
  SetupInternalGrid();
}

TVXCustomEditGridPesquisa::~TVXCustomEditGridPesquisa() = default;

void TVXCustomEditGridPesquisa::SetupInternalLabel() {
  if (editLabel_) return;
  editLabel_ = new TVXBoundLabel(this);
  editLabel_->FreeNotification(this);
  editLabel_->SetFocusControl(this);
}

void TVXCustomEditGridPesquisa::SetupInternalGrid() {
  if (grid_) return;
  grid_ = new TVXDBGridPesquisa(this);
  grid_->SetVisible(false);
  grid_->GreyRows = false;
  query_ = new TVXQuery(this);
  source_ = new TDataSource(this);
  source_->SetDataSet(query_);
  grid_->SetDataSource(source_);
  grid_->SetOptions({dgTitles, dgColumnResize, dgColLines, dgTabs, dgRowSelect, dgAlwaysShowSelection,
                     dgConfirmDelete, dgCancelOnExit});
  auto escolhe = [this](TObject*) {
    if (TField* f = query_->Active() ? query_->FindField(SQLCampoRetorno) : nullptr) SetText(f->AsString());
    focoParaEdit_ = true;
    if (CanFocus()) SetFocus();
    TerminaPesquisa();
  };
  grid_->OnEnterKey = escolhe;
  grid_->OnDblClick = escolhe;
  grid_->OnUpFirst = [this](TObject*) {
    focoParaEdit_ = true;
    if (CanFocus()) SetFocus();
    SelectAll();
  };
  grid_->OnExit = [this](TObject*) {
    if (!focoParaEdit_) TerminaPesquisa();
  };
}

void TVXCustomEditGridPesquisa::Notification(TComponent* c, TOperation op) {
  TEdit::Notification(c, op);
  if (op != TOperation::opRemove) return;
  if (c == editLabel_) editLabel_ = nullptr;
  if (c == (TComponent*)Database) Database = nullptr;
}

void TVXCustomEditGridPesquisa::PlaceLabel() {
  if (editLabel_) VXPlaceBoundLabel(*this, *editLabel_, labelPosition_, labelSpacing_);
}

void TVXCustomEditGridPesquisa::SetParent(TWinControl* p) {
  TEdit::SetParent(p);
  if (editLabel_) editLabel_->SetParent(p);
  PlaceLabel();
}

void TVXCustomEditGridPesquisa::SetBounds(int l, int t, int w, int h) {
  TEdit::SetBounds(l, t, w, h);
  PlaceLabel();
}

TVXEditGridPesquisaField* TVXCustomEditGridPesquisa::FieldByName(const String& coluna) {
  for (auto& c : campos_)
    if (SameText(c->Campo, coluna)) return c.get();
  campos_.push_back(std::make_unique<TVXEditGridPesquisaField>());
  campos_.back()->Campo = coluna;
  campos_.back()->StrictDate = true;
  return campos_.back().get();
}

bool TVXCustomEditGridPesquisa::IsEmpty() const {
  for (auto& c : campos_)
    if (!Trim(c->Valor).empty()) return false;
  return true;
}

void TVXCustomEditGridPesquisa::SetFieldFormat(const String& coluna, const String& display, const String& edit) {
  if (!query_->Active()) return;
  if (auto* f = dynamic_cast<TNumericField*>(query_->FindField(coluna))) {
    f->SetDisplayFormat(display);
    f->SetEditFormat(edit);
  }
}

void TVXCustomEditGridPesquisa::Clear() {
  SetText("");
  for (auto& c : campos_) c->Valor.clear();
  query_->Close();
}

void TVXCustomEditGridPesquisa::PesquisaDados() {
  query_->Close();
  query_->SetDatabase(Database);
  query_->SQL().Assign(*sqlConsulta_);
  if (BeforePesquisa) BeforePesquisa(this);
  String juncao = UpperCase(sqlConsulta_->Text()).find("WHERE") != String::npos ? "AND" : "WHERE";
  String t = StringReplace(TEdit::Text(), "-", " ");
  std::vector<String> palavras;
  size_t start = 0;
  while (true) {
    size_t p = t.find(' ', start);
    palavras.push_back(t.substr(start, p == String::npos ? String::npos : p - start));
    if (p == String::npos) break;
    start = p + 1;
  }
  for (size_t i = 0; i < palavras.size(); ++i) {
    String w = StringReplace(Trim(palavras[i]), "'", "''");
    query_->SQL().Add((i == 0 ? juncao : String("AND")) + " (");
    query_->SQL().Add(" (UPPER(" + SQLCampoPesquisa + ") LIKE UPPER('%" + w + "')) OR");
    query_->SQL().Add(" (UPPER(" + SQLCampoPesquisa + ") LIKE UPPER('" + w + "%')) OR");
    query_->SQL().Add(" (UPPER(" + SQLCampoPesquisa + ") LIKE UPPER('%" + w + "%'))");
    query_->SQL().Add(")");
  }
  query_->SQL().Add("ORDER BY " + SQLCampoRetorno);
  query_->Open();
  campos_.clear();
  for (TField* f : query_->Fields().List()) FieldByName(f->FieldName());
  if (AfterPesquisa) AfterPesquisa(this);
}

void TVXCustomEditGridPesquisa::IniciaPesquisa() {
  TCustomForm* dono = dynamic_cast<TCustomForm*>(Owner());
  if (!dono) dono = ParentForm();
  if (!dono || Screen->ActiveForm() != dono) return;
  int x = Left(), y = Top();
  for (TWinControl* p = Parent(); p && p != dono; p = p->Parent()) {
    x += p->Left();
    y += p->Top();
  }
  grid_->SetBounds(x, y + Height(), GridWidth > 0 ? GridWidth : Width(), GridHeight);
  grid_->SetParent(dono);
  grid_->SetVisible(true);
  grid_->BringToFront();
  PesquisaDados();
}

void TVXCustomEditGridPesquisa::TerminaPesquisa() {
  if (!Trim(TEdit::Text()).empty() && query_->Active() && !query_->IsEmpty()) {
    for (TField* f : query_->Fields().List()) FieldByName(f->FieldName())->Valor = f->IsNull() ? String() : f->AsString();
    if (TField* f = query_->FindField(SQLCampoRetorno)) SetText(f->AsString());
  }
  grid_->SetVisible(false);
  if (FechaPesquisa) FechaPesquisa(this);
}

void TVXCustomEditGridPesquisa::KeyUp(Word& key, TShiftState shift) {
  Word k = key;
  if (k == 9 || k == 13 || k == 27 || (k >= 33 && k <= 39)) {
  } else if (k == 40) {
    IniciaPesquisa();
    if (BeforeEnterGrid) BeforeEnterGrid(this);
    focoNoGrid_ = true;
    focoParaEdit_ = false;
    if (grid_->CanFocus()) grid_->SetFocus();
  } else {
    String capturado = TEdit::Text();
    auto* t = new TTimer(this);
    t->SetInterval(500);
    t->OnTimer = [this, t, capturado](TObject*) {
      t->SetEnabled(false);
      PostCall([t] { t->Free(); }, t);
      if (TEdit::Text() == capturado) IniciaPesquisa();
    };
    t->SetEnabled(true);
  }
  TEdit::KeyUp(key, shift);
}

void TVXCustomEditGridPesquisa::KeyPress(char32_t& key) {
  TEdit::KeyPress(key);
  if (key == 27 || key == 13) {
    bool enter = key == 13;
    if (GridAberto()) TerminaPesquisa();
    if (enter) {
      key = 0;
      if (TCustomForm* f = ParentForm()) f->SelectNext(this, true, true);
    }
  }
}

void TVXCustomEditGridPesquisa::DoEnter() {
  focoNoGrid_ = false;
  focoParaEdit_ = false;
  TEdit::DoEnter();
}

void TVXCustomEditGridPesquisa::DoExit() {
  if (focoNoGrid_) {
    focoNoGrid_ = false;
    return;
  }
  if (GridAberto()) TerminaPesquisa();
  TEdit::DoExit();
}
