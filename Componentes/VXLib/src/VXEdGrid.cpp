#include "VXEdGrid.h"

#include <algorithm>

#include "Pesquisa.h"
#include "VXDatabase.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "vcl/eventloop.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {
constexpr int kLarguraChar = 7;
int LarguraTexto(const String& s) { return Length(s) * kLarguraChar; }
}  // namespace

// ---------------------------------------------------------------- field objects
double TVXEditGridPesquisaField::AsFloat() const { return StrToFloatDef(Valor, 0); }
int64_t TVXEditGridPesquisaField::AsInteger() const {
  int64_t v;
  if (TryStrToInt(Valor, v)) return v;
  return int64_t(StrToFloatDef(Valor, 0));
}
TDateTime TVXEditGridPesquisaField::AsDate() const {
  TDateTime d;
  if (TryStrToDateTime(Valor, d)) return d;
  if (StrictDate) return StrToDateTime(Valor);  // raises the conversion error
  return 0;
}
void TVXEditGridPesquisaField::SetAsFloat(double v) { Valor = FloatToStr(v); }
void TVXEditGridPesquisaField::SetAsInteger(int64_t v) { Valor = IntToStr(v); }
void TVXEditGridPesquisaField::SetAsDate(TDateTime v) { Valor = DateToStr(v); }

// ---------------------------------------------------------------- drop-down grid
void TVXDBGridPesquisa::DefaultKeyDown(Word& key, TShiftState shift) {
  TDataSet* ds = DataSet();
  if (key == VK_RETURN) {
    key = 0;
    if (OnEnterKey) OnEnterKey(this);
    return;
  }
  if (key == VK_ESCAPE) {
    key = 0;
    if (OnEscapeKey) OnEscapeKey(this);
    return;
  }
  if (key == VK_F4) {
    if (OnF4) OnF4(this);
    return;
  }
  if (key == VK_UP && ds && ds->Active() && ds->RecNo() <= 1 && Visible()) {
    key = 0;
    if (OnUpFirst) OnUpFirst(this);
    return;
  }
  TDBGrid::DefaultKeyDown(key, shift);
}

void TVXDBGridPesquisa::DefaultKeyPress(char32_t& key) {
  if (key == 13 || key == 27) {
    key = 0;
    return;
  }
  TDBGrid::DefaultKeyPress(key);
}

void TVXDBGridPesquisa::DoExit() { TDBGrid::DoExit(); }

// ---------------------------------------------------------------- chips
TVXChip::TVXChip(TComponent* AOwner) : TEdit(AOwner) {
  SetReadOnly(true);
  SetTabStop(false);
  SetCursor(crArrow);
}

String TVXChip::Chave() const { return ChaveNoHint ? Hint() : TEdit::Text(); }

// ---------------------------------------------------------------- edit
TVXCustomEdGrid::TVXCustomEdGrid(TComponent* AOwner)
    : TEdit(AOwner),
      sqlConsulta_(std::make_unique<TStringList>()),
      sqlFiltro_(std::make_unique<TStringList>()),
      sqlRetorno_(std::make_unique<TStringList>()) {
  SetBounds(0, 0, 121, 21);
  sqlConsulta_->OnChange = [this](TObject*) {
    if (tabela_.empty() && pesquisa_) pesquisa_->SetBuscaSQL(*sqlConsulta_);
  };
  SetupInternalLabel();
  SetupInternalGrid();
  imgPesquisa_ = new TSpeedButton(this);
  imgPesquisa_->Tag = 5;
  imgPesquisa_->SetParent(this);
  imgPesquisa_->SetHint("Abrir pesquisa");
  imgPesquisa_->OnClick = [this](TObject*) {
    if (SQLConsulta().Count() == 0 && !tabela_.empty()) SetTabela(tabela_);
    AbrePesquisaCompleta();
  };
  imgLimpar_ = new TSpeedButton(this);
  imgLimpar_->Tag = 5;
  imgLimpar_->SetParent(this);
  imgLimpar_->SetHint("Limpar");
  imgLimpar_->OnClick = [this](TObject*) { Limpar(); };
}

TVXCustomEdGrid::~TVXCustomEdGrid() = default;

void TVXCustomEdGrid::SetupInternalLabel() {
  if (editLabel_) return;
  editLabel_ = new TVXBoundLabel(this);
  editLabel_->FreeNotification(this);
  editLabel_->SetFocusControl(this);
}

void TVXCustomEdGrid::SetupInternalGrid() {
  if (grid_) return;
  grid_ = new TVXDBGridPesquisa(this);
  grid_->SetVisible(false);
  query_ = new TVXQuery(this);
  source_ = new TDataSource(this);
  source_->SetDataSet(query_);
  grid_->SetDataSource(source_);
  grid_->SetOptions(GridOptions);
  grid_->OnEnterKey = [this](TObject*) {
    IncluiValor("");
    if (CanFocus()) SetFocus();
    TerminaPesquisa();
  };
  grid_->OnDblClick = grid_->OnEnterKey;
  grid_->OnUpFirst = [this](TObject*) {
    focoParaEdit_ = true;
    if (CanFocus()) SetFocus();
    PlainRead g(this);
    SelectAll();
  };
  grid_->OnEscapeKey = grid_->OnUpFirst;
  grid_->OnF4 = [this](TObject*) {
    if (Database) AbrePesquisaCompleta();
  };
  grid_->OnExit = [this](TObject*) {
    if (focoParaEdit_) return;
    TerminaPesquisa();
    hintVisivel_.clear();
  };
}

TDBGridColumns& TVXCustomEdGrid::GridColumns() { return grid_->Columns(); }

void TVXCustomEdGrid::Notification(TComponent* c, TOperation op) {
  TEdit::Notification(c, op);
  if (op != TOperation::opRemove) return;
  if (c == editLabel_) editLabel_ = nullptr;
  if (c == (TComponent*)Database) Database = nullptr;
  if (c == (TComponent*)Empresa) Empresa = nullptr;
}

void TVXCustomEdGrid::PlaceLabel() {
  if (!editLabel_) return;
  if (labelPosition_ == lpLeft)
    editLabel_->SetBounds(Left() - editLabel_->Width() - labelSpacing_, Top() + 4, editLabel_->Width(), editLabel_->Height());
  else
    VXPlaceBoundLabel(*this, *editLabel_, labelPosition_, labelSpacing_);
}

void TVXCustomEdGrid::SetParent(TWinControl* p) {
  TEdit::SetParent(p);
  if (editLabel_) editLabel_->SetParent(p);
  PlaceLabel();
  if (loaded_) LayoutMultiSelecao(false);
}

void TVXCustomEdGrid::SetBounds(int l, int t, int w, int h) {
  TEdit::SetBounds(l, t, w, h);
  PlaceLabel();
  if (imgPesquisa_ && loaded_) {
    int bh = alturaBase_ > 0 ? alturaBase_ : h;
    imgPesquisa_->SetBounds(w - (multi_ ? 2 : 1) * imgLargura_ - 5, 1, imgLargura_, bh - 5);
    imgLimpar_->SetBounds(w - imgLargura_ - 5, 1, imgLargura_, bh - 5);
  }
}

void TVXCustomEdGrid::SetVisible(bool v) {
  TEdit::SetVisible(v);
  if (editLabel_) editLabel_->SetVisible(v);
}

void TVXCustomEdGrid::SetEnabled(bool v) {
  TEdit::SetEnabled(v);
  if (editLabel_) editLabel_->SetEnabled(v);
}

void TVXCustomEdGrid::Loaded() {
  PlaceLabel();
  if (!tabela_.empty() && SQLConsulta().Count() == 0) SetTabela(tabela_);
  if (!pesquisa_) {
    pesquisa_ = new TPesquisa(this);
    pesquisa_->Tag = 5;
    pesquisa_->SetLeft(-30);
    pesquisa_->SetVisible(false);
  }
  pesquisa_->BaseDados = Database;
  pesquisa_->TabelaEmpresa = Empresa;
  if (!tabela_.empty()) pesquisa_->BuscaTabela = tabela_;
  else pesquisa_->SetBuscaSQL(*sqlConsulta_);
  pesquisa_->BuscaTipo = BuscaTipo;
  pesquisa_->MultiSelecao = MultiSelecaoBox;
  pesquisa_->OnFechaPesquisa = [this](TObject*) { FechaPesquisaBotao(); };
  alturaBase_ = Height();
  alturaPaiBase_ = Parent() ? Parent()->Height() : 0;
  loaded_ = true;
  imgLimpar_->SetVisible(multi_);
  SetBounds(Left(), Top(), Width(), Height());
}

TCustomForm* TVXCustomEdGrid::FormAtivo() const {
  TCustomForm* f = Screen->ActiveForm();
  return f ? f : ParentForm();
}

String TVXCustomEdGrid::DBLocal_SQL(const String& texto) {
  String t = texto;
  while (true) {
    size_t a = t.find('{'), b = t.find('}');
    if (a == String::npos || b == String::npos || b < a) break;
    String raiz = Trim(t.substr(a + 1, b - a - 1));
    t.erase(a, b - a + 1);
    String nome;
    if (!raiz.empty()) {
      TVXQuery q;
      q.SetDatabase(Database);
      q.SQL().Add("SELECT ARQUIVO FROM ARQLOCAL");
      q.SQL().Add("WHERE (ARQUIVO LIKE " + QuotedStr(UpperCase(raiz) + "_%"));
      q.SQL().Add("AND UDF_LEN(ARQUIVO) = (UDF_LEN(" + QuotedStr(raiz) + ")+4)) ");
      q.SQL().Add("OR (ARQUIVO = " + QuotedStr(raiz) + ") ");
      q.SQL().Add("ORDER BY ARQUIVO DESCENDING ");
      q.Open();
      if (!q.IsEmpty()) nome = Trim(q.FieldByName("ARQUIVO")->AsString());
      else {
        TField* pat = Empresa && Empresa->Active() ? Empresa->FindField("EMP_PAT") : nullptr;
        nome = raiz + (pat ? pat->AsString() : String());
      }
    }
    t.insert(a, nome);
  }
  return t;
}

void TVXCustomEdGrid::SetTabela(const String& raiz) {
  tabela_ = raiz;
  if (raiz.empty() || !Database || !Database->Connected()) return;
  TVXQuery q;
  q.SetDatabase(Database);
  q.SQL().Add("SELECT * FROM PESQUISA");
  q.SQL().Add("WHERE PESQ_TAB = " + QuotedStr(raiz));
  q.Open();
  if (q.IsEmpty()) return;
  SQLConsulta().Clear();
  SQLCampoRetorno().Clear();
  if (grid_->Columns().Count() == 1 && grid_->Columns()[0]->FieldName().empty()) grid_->Columns().Clear();
  SQLCampoChave.clear();
  SQLCampoPesquisa.clear();
  SQLConsulta().SetText(q.FieldByName("PESQ_SQL")->AsString());
  SQLCampoRetorno().SetText(q.FieldByName("PESQ_RETORNO")->AsString());
  SQLCampoChave = Trim(q.FieldByName("PESQ_CHAVE")->AsString());
  TStringList capt;
  capt.SetText(q.FieldByName("PESQ_CAPT")->AsString());
  q.Close();
  SQLConsulta().SetText(DBLocal_SQL(SQLConsulta().Text()));
  TVXQuery cols;
  cols.SetDatabase(Database);
  cols.SQL().SetText(SQLConsulta().Text());
  cols.Open();
  std::vector<String> nomes;
  for (TField* f : cols.Fields().List()) nomes.push_back(f->FieldName());
  cols.Close();
  if (Trim(SQLCampoRetorno().Text()).empty())
    for (auto& n : nomes) SQLCampoRetorno().Add(n);
  auto ehRetorno = [this](const String& n) {
    for (int i = 0; i < SQLCampoRetorno().Count(); ++i)
      if (SameText(Trim(SQLCampoRetorno()[i]), n)) return true;
    return false;
  };
  String expr;
  if (grid_->Columns().Count() == 0) {
    for (int i = 0; i < capt.Count() && i < int(nomes.size()); ++i) {
      TColumn* c = grid_->Columns().Add();
      c->Title().SetCaption(Trim(capt[i]));
      c->SetFieldName(nomes[size_t(i)]);
      if (ehRetorno(nomes[size_t(i)])) expr += "||COALESCE(" + nomes[size_t(i)] + ",'')||'*'";
    }
    if (!expr.empty()) expr = expr.substr(2);
    SQLCampoPesquisa = expr;
  }
  if (SQLCampoPesquisa.empty()) {
    for (int i = 0; i < grid_->Columns().Count(); ++i)
      if (ehRetorno(grid_->Columns()[i]->FieldName())) expr += "||COALESCE(" + grid_->Columns()[i]->FieldName() + ",'')||'*'";
    if (!expr.empty()) expr = expr.substr(2);
    SQLCampoPesquisa = expr;
  }
  if (pesquisa_) {
    pesquisa_->BaseDados = Database;
    pesquisa_->TabelaEmpresa = Empresa;
    pesquisa_->BuscaTabela = tabela_;
    pesquisa_->BuscaTipo = BuscaTipo;
    pesquisa_->MultiSelecao = MultiSelecaoBox;
  }
}

// ---------------------------------------------------------------- text
std::vector<TVXChip*> TVXCustomEdGrid::Chips() const {
  std::vector<TVXChip*> out;
  for (TControl* c : ControlList())
    if (auto* ch = dynamic_cast<TVXChip*>(c); ch && ch->Tag == 0) out.push_back(ch);
  return out;
}

String TVXCustomEdGrid::SelecaoDigitada() const {
  PlainRead g(this);
  return SelText();
}

void TVXCustomEdGrid::SelecionaDigitado(int start, int length) {
  PlainRead g(this);
  SetSelStart(start);
  SetSelLength(length);
}

String TVXCustomEdGrid::Text() const {
  if (plainRead_ > 0) return TEdit::Text();
  auto chips = Chips();
  if (chips.empty()) return {};
  if (multi_) {
    String out;
    for (size_t i = 0; i < chips.size(); ++i) {
      if (i) out += ",";
      out += AspasText ? QuotedStr(chips[i]->Chave()) : chips[i]->Chave();
    }
    return out;
  }
  return AspasText ? QuotedStr(chips[0]->Chave()) : chips[0]->Chave();
}

void TVXCustomEdGrid::SetText(const String& v) { IncluiValor(v); }

void TVXCustomEdGrid::SetDigitado(const String& s) { TEdit::SetText(s); }

String TVXCustomEdGrid::TextDesc() {
  auto chips = Chips();
  if (chips.empty()) return {};
  if (multi_) {
    String out;
    for (size_t i = 0; i < chips.size(); ++i) out += (i ? "," : "") + chips[i]->Chave();
    return out;
  }
  return chips[0]->TEdit::Text();
}

bool TVXCustomEdGrid::IsEmpty() const {
  for (auto& c : campos_)
    if (!Trim(c->Valor).empty()) return false;
  return true;
}

TVXEditGridPesquisaField* TVXCustomEdGrid::FieldByName(const String& coluna) {
  for (auto& c : campos_)
    if (SameText(c->Campo, coluna)) return c.get();
  campos_.push_back(std::make_unique<TVXEditGridPesquisaField>());
  campos_.back()->Campo = coluna;
  campos_.back()->StrictDate = strictDate_;
  return campos_.back().get();
}

void TVXCustomEdGrid::SetFieldFormat(const String& coluna, const String& display, const String& edit) {
  if (!query_->Active()) return;
  if (auto* f = dynamic_cast<TNumericField*>(query_->FindField(coluna))) {
    f->SetDisplayFormat(display);
    f->SetEditFormat(edit);
  }
}

void TVXCustomEdGrid::SetEditFontSize(int size) {
  Font().SetSize(size);
  int h = size * 2 + 5;
  if (h != Height()) {
    SetHeight(h);
    alturaBase_ = h;
    LayoutMultiSelecao(false);
  }
}

void TVXCustomEdGrid::Clear() {
  SetDigitado("");
  query_->Close();
}

bool TVXCustomEdGrid::MostraRequerido() const { return required_ && Chips().empty() && !Focused(); }

String TVXCustomEdGrid::TextoRequerido() const { return MostraRequerido() ? "Requerido" : ""; }

bool TVXCustomEdGrid::GridAberto() const { return grid_->Visible() && grid_->Parent(); }

// ---------------------------------------------------------------- search
void TVXCustomEdGrid::PesquisaDados(bool palavras) {
  query_->Close();
  query_->SetDatabase(Database);
  query_->SQL().Assign(*sqlConsulta_);
  if (BeforePesquisa) BeforePesquisa(this);
  String juncao = UpperCase(sqlConsulta_->Text()).find("WHERE") != String::npos ? "AND " : "WHERE";
  if (!Trim(sqlFiltro_->Text()).empty()) {
    query_->SQL().Add(juncao + " " + sqlFiltro_->Text());
    juncao = "AND ";
  }
  String digitado = Digitado();
  if (SelLength() > 0) digitado = Copy(digitado, 1, SelStart());
  if (!SQLCampoPesquisa.empty()) {
    if (!palavras) {
      query_->SQL().Add(juncao + " (");
      query_->SQL().Add(" (" + SQLCampoChave + " = " + QuotedStr(Trim(digitado)) + ")");
      query_->SQL().Add(")");
    } else {
      String t = StringReplace(digitado, "-", " ");
      std::vector<String> palavrasList;
      size_t start = 0;
      while (true) {
        size_t p = t.find(' ', start);
        palavrasList.push_back(t.substr(start, p == String::npos ? String::npos : p - start));
        if (p == String::npos) break;
        start = p + 1;
      }
      for (size_t i = 0; i < palavrasList.size(); ++i) {
        query_->SQL().Add((i == 0 ? juncao : String("AND")) + " (");
        query_->SQL().Add(" (UPPER(" + SQLCampoPesquisa + ") LIKE UPPER('%" +
                          StringReplace(Trim(palavrasList[i]), "'", "''") + "%'))");
        query_->SQL().Add(")");
      }
    }
  }
  String ret = Trim(sqlRetorno_->Text());
  if (!ret.empty()) {
    String lista;
    for (int i = 0; i < sqlRetorno_->Count(); ++i)
      if (!Trim((*sqlRetorno_)[i]).empty()) lista += (lista.empty() ? "" : ",") + Trim((*sqlRetorno_)[i]);
    query_->SQL().Add("ORDER BY " + lista);
  } else {
    query_->SQL().Add("ORDER BY 1");
  }
  query_->Open();
  Completa(palavras, digitado);
  campos_.clear();
  for (TField* f : query_->Fields().List()) FieldByName(f->FieldName());
  if (AfterPesquisa) AfterPesquisa(this);
}

void TVXCustomEdGrid::Completa(bool palavras, const String& digitado) {
  Word k = ultimaTecla_;
  if (k == 8 || (k >= 34 && k <= 40) || k == 46) return;
  if (digitado.empty() || query_->IsEmpty()) return;
  if (!palavras && !SQLCampoChave.empty()) query_->Locate(SQLCampoChave, Variant(digitado), {loCaseInsensitive});
  String up = AnsiUpperCase(digitado);
  for (int i = 0; i < sqlRetorno_->Count(); ++i) {
    TField* f = query_->FindField(Trim((*sqlRetorno_)[i]));
    if (!f) continue;
    String v = f->AsString();
    size_t p = AnsiUpperCase(v).find(up);
    if (p == String::npos) continue;
    String resto = v.substr(p + up.size());
    SetDigitado(digitado + resto);
    SelecionaDigitado(Length(digitado), Length(resto));
    return;
  }
}

void TVXCustomEdGrid::PosicionaGrid() {
  TCustomForm* f = FormAtivo();
  int soma = 0;
  for (int i = 0; i < grid_->Columns().Count(); ++i) {
    TColumn* c = grid_->Columns()[i];
    for (int k = 0; k < sqlRetorno_->Count(); ++k)
      if (SameText(Trim((*sqlRetorno_)[k]), c->FieldName())) soma += c->Width();
  }
  soma += 20;
  int x = Left(), y = Top();
  for (TWinControl* p = Parent(); p && p != f; p = p->Parent()) {
    x += p->Left();
    y += p->Top();
  }
  if (f && x + soma > f->Width() - 20) soma = f->Width() - 20 - x;
  grid_->SetBounds(x, y + Height(), std::max(Width(), soma), GridHeight);
}

void TVXCustomEdGrid::IniciaPesquisa() {
  TCustomForm* f = FormAtivo();
  if (f && f->Name() == "frmCpoBusca") return;
  if (!multi_) LayoutMultiSelecao(true);
  if (f) grid_->SetParent(f);
  grid_->SetVisible(true);
  grid_->BringToFront();
  PesquisaDados(true);
  PosicionaGrid();
}

void TVXCustomEdGrid::TerminaPesquisa() {
  grid_->SetVisible(false);
  LayoutMultiSelecao(false);
  if (FechaPesquisa) FechaPesquisa(this);
}

void TVXCustomEdGrid::EntraNoGrid() {
  IniciaPesquisa();
  if (BeforeEnterGrid) BeforeEnterGrid(this);
  focoNoGrid_ = true;
  focoParaEdit_ = false;
  if (grid_->CanFocus()) grid_->SetFocus();
}

void TVXCustomEdGrid::MouseWheelDown() {
  if (Focused() && !grid_->Focused()) EntraNoGrid();
}

void TVXCustomEdGrid::AbrePesquisaCompleta() {
  if (pesquisa_ && pesquisa_->BaseDados) pesquisa_->AbrePesquisa();
}

void TVXCustomEdGrid::FechaPesquisaBotao() {
  String r = pesquisa_->RetornoPesquisa(SQLCampoChave).AsString();
  std::vector<String> valores;
  size_t start = 0;
  while (true) {
    size_t p = r.find("','", start);
    valores.push_back(r.substr(start, p == String::npos ? String::npos : p - start));
    if (p == String::npos) break;
    start = p + 3;
  }
  if (valores.size() > 1) {
    // The list holds literals: their inner apostrophes come back doubled.
    adicionandoLote_ = true;
    try {
      for (auto& v : valores) IncluiValor(StringReplace(v, "''", "'"));
    } catch (...) {
      adicionandoLote_ = false;
      throw;
    }
    adicionandoLote_ = false;
    LayoutMultiSelecao(false);
    SetaValores();
  } else {
    IncluiValor(r);
  }
  if (CanFocus()) SetFocus();
}

// ---------------------------------------------------------------- choosing
String TVXCustomEdGrid::MontaDescricao() {
  String d;
  if (multi_) {
    for (int i = 0; i < grid_->Columns().Count(); ++i) {
      TColumn* c = grid_->Columns()[i];
      TField* f = query_->FindField(c->FieldName());
      d += "\r" + c->Title().Caption() + ": " + (f ? f->AsString() : String());
    }
    return Trim(d);
  }
  for (int i = 0; i < sqlRetorno_->Count(); ++i) {
    TField* f = query_->FindField(Trim((*sqlRetorno_)[i]));
    String v = f ? f->AsString() : String();
    if (!v.empty()) d += " | " + v;
  }
  return d.size() >= 3 ? d.substr(3) : d;
}

void TVXCustomEdGrid::SetaValores() {
  if (!query_->Active()) return;
  for (TField* f : query_->Fields().List()) FieldByName(f->FieldName())->Valor = f->IsNull() ? String() : f->AsString();
}

void TVXCustomEdGrid::RemoveChips() {
  for (TVXChip* c : Chips()) c->Free();
}

void TVXCustomEdGrid::AdicionaChip(const String& texto, const String& hint, bool multi) {
  auto* c = new TVXChip(this);
  c->SetParent(this);
  c->Font().Assign(Font());
  c->Tag = 0;
  c->TEdit::SetText(texto);
  c->SetHint(hint);
  c->ChaveNoHint = !multi;
  c->Borda = multi;
  c->BotaoVisivel = multi;
  c->OnRemove = [this](TObject* s) {
    static_cast<TVXChip*>(s)->Free();
    LayoutMultiSelecao(false);
    if (CanFocus()) SetFocus();
  };
}

void TVXCustomEdGrid::IncluiValor(const String& chave) {
  if (SQLCampoChave.empty()) {
    Application->MessageBox("Chave da pesquisa inválida.\rSolicite suporte técnico.", "Quelvo ERP",
                            MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (!multi_ && Trim(sqlRetorno_->Text()).empty()) {
    Application->MessageBox("Retorno da pesquisa inválido.\rSolicite suporte técnico.", "Quelvo ERP",
                            MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (!chave.empty()) {
    SetDigitado(chave);
    PesquisaDados(false);
    query_->Locate(SQLCampoChave, Variant(chave), {loCaseInsensitive});
  }
  if (!query_->Active() || query_->IsEmpty()) {
    Clear();
    return;
  }
  String key = query_->FieldByName(SQLCampoChave)->AsString();
  if (multi_) {
    if (!adicionandoLote_)
      for (TVXChip* c : Chips())
        if (c->Chave() == key) {
          Clear();
          return;
        }
    AdicionaChip(key, MontaDescricao(), true);
  } else {
    RemoveChips();
    AdicionaChip(MontaDescricao(), key, false);
  }
  if (!adicionandoLote_) {
    LayoutMultiSelecao(false);
    SetaValores();
  }
  bool focoGrid = grid_->Focused();
  Clear();
  if (focoGrid && CanFocus()) SetFocus();
}

void TVXCustomEdGrid::Limpar() {
  RemoveChips();
  LayoutMultiSelecao(false);
  hintVisivel_.clear();
}

// ---------------------------------------------------------------- keys
void TVXCustomEdGrid::BuscaAdiada() {
  String capturado = Digitado();
  if (!multi_) LayoutMultiSelecao(true);
  auto* t = new TTimer(this);
  t->SetInterval(500);
  t->OnTimer = [this, t, capturado](TObject*) {
    t->SetEnabled(false);
    PostCall([t] { t->Free(); }, t);
    if (Digitado() == capturado) IniciaPesquisa();
  };
  t->SetEnabled(true);
}

void TVXCustomEdGrid::KeyDown(Word& key, TShiftState shift) {
  hintVisivel_.clear();
  if (key == VK_DELETE && !Chips().empty()) {
    if (deleteDesde_ < 0) deleteDesde_ = TickCount();
    else if (TickCount() - deleteDesde_ > 500) Limpar();
  }
  if ((key == VK_NEXT || key == VK_DOWN) && Database && SelLength() > 0) {
    SetDigitado(Copy(Digitado(), 1, SelStart()));
    SelecionaDigitado(Length(Digitado()), 0);
  }
  if (key == VK_F4 && Database) {
    textoAntes_ = Digitado();
    AbrePesquisaCompleta();
    key = 0;
    return;
  }
  textoAntes_ = Digitado();
  PlainRead g(this);
  TEdit::KeyDown(key, shift);
}

void TVXCustomEdGrid::KeyUp(Word& key, TShiftState shift) {
  deleteDesde_ = -1;
  Word k = key;
  if (Database) {
    if (k == VK_NEXT || k == VK_DOWN) {
      EntraNoGrid();
    } else if (k == VK_TAB || k == VK_RETURN || k == VK_SHIFT || k == VK_ESCAPE || k == VK_PRIOR ||
               (k >= VK_END && k <= VK_RIGHT)) {
      // nothing
    } else if ((k == VK_DELETE || k == VK_BACK) && textoAntes_.empty()) {
      auto chips = Chips();
      if (!chips.empty()) {
        (k == VK_DELETE ? chips.front() : chips.back())->Free();
        LayoutMultiSelecao(false);
        hintVisivel_.clear();
      }
    } else {
      BuscaAdiada();
    }
  }
  ultimaTecla_ = k;
  PlainRead g(this);
  TEdit::KeyUp(key, shift);
}

void TVXCustomEdGrid::ProximoControle() {
  if (TCustomForm* f = ParentForm()) f->SelectNext(this, true, true);
}

void TVXCustomEdGrid::KeyPress(char32_t& key) {
  if (key == 27) {
    if (Focused()) TerminaPesquisa();
    SetHeight(alturaBase_ > 0 ? alturaBase_ : Height());
    hintVisivel_.clear();
    key = 0;
    return;
  }
  if (key == 13) {
    key = 0;
    grid_->SetVisible(false);
    size_t antes = Chips().size();
    String dig = Digitado();
    if (SelLength() > 0) dig = Copy(dig, 1, SelStart());
    if (!query_->Active() ||
        (!dig.empty() && !SQLCampoChave.empty() && query_->FindField(SQLCampoChave) &&
         query_->FieldByName(SQLCampoChave)->AsString() != dig))
      PesquisaDados(true);
    if (!Digitado().empty()) IncluiValor("");
    LayoutMultiSelecao(false);
    if (FechaPesquisa) FechaPesquisa(this);
    if (!multi_ || Chips().size() == antes) ProximoControle();
    return;
  }
  PlainRead g(this);
  TEdit::KeyPress(key);
}

void TVXCustomEdGrid::DoEnter() {
  if (SQLConsulta().Count() == 0 && !tabela_.empty()) SetTabela(tabela_);
  LayoutMultiSelecao(false);
  focoNoGrid_ = false;
  focoParaEdit_ = false;
  PlainRead g(this);
  TEdit::DoEnter();
}

void TVXCustomEdGrid::DoExit() {
  if (focoNoGrid_) return;  // into the drop-down: the grid stays open
  if (GridAberto()) TerminaPesquisa();
  if (alturaBase_ > 0) SetHeight(alturaBase_);
  hintVisivel_.clear();
  PlainRead g(this);
  TEdit::DoExit();
}

// ---------------------------------------------------------------- layout
void TVXCustomEdGrid::LayoutMultiSelecao(bool digitando) {
  if (alturaBase_ <= 0) {
    alturaBase_ = Height();
    alturaPaiBase_ = Parent() ? Parent()->Height() : 0;
  }
  auto chips = Chips();
  int nFilhos = int(ControlList().size());
  int x = multi_ ? 3 : 2;
  if (!multi_ && digitando) x = Width() - 3 - 12 * (nFilhos - 1);
  TEdit::SetBounds(Left(), Top(), Width(), alturaBase_);
  bool paiSimples = Parent() && !dynamic_cast<TCustomForm*>(Parent()) && Parent()->Align() != alClient;
  if (paiSimples && alturaPaiBase_ > 0) Parent()->SetHeight(alturaPaiBase_);
  hintVisivel_.clear();
  int y = 1;
  linhas_ = 1;
  for (TVXChip* c : chips) {
    int tw = LarguraTexto(c->TEdit::Text());
    int w;
    if (multi_ || !digitando) {
      if (multi_) c->Borda = true;
      int reserva = linhas_ == 1 ? (multi_ ? 36 : 22) : 2;
      w = tw + 19 < Width() - reserva ? tw + 19 : Width() - reserva - 5;
      c->BotaoHint.clear();
      if (multi_ && x + w > Width() - reserva) {
        ++linhas_;
        x = 3;
        y = alturaBase_ * (linhas_ - 1);
      }
    } else {
      w = 10;
      c->BotaoHint = c->Hint();
      c->Borda = false;
    }
    c->SetBounds(x, y, w, alturaBase_ - 5);
    x += w + 2;
  }
  int h = alturaBase_ * linhas_;
  if (multi_) {
    if (x + 48 > Width()) {
      h += alturaBase_;
      y += alturaBase_;
      x = 3;
    }
    TEdit::SetBounds(Left(), Top(), Width(), h);
    if (paiSimples && Parent()->Height() < Top() + h) Parent()->SetHeight(Top() + h);
    formatRect_ = {x, y, Width(), h};
  } else {
    TEdit::SetBounds(Left(), Top(), Width(), h);
    formatRect_ = {0, 0, Width(), h};
  }
  if (imgPesquisa_) {
    imgPesquisa_->BringToFront();
    imgLimpar_->BringToFront();
  }
  if (GridAberto()) PosicionaGrid();
}
