#include "VXDBEdGrid.h"

#include "Pesquisa.h"
#include "VXDatabase.h"
#include "VXQuery.h"
#include "vcl/forms.h"
#include "vcl/uidriver.h"

using namespace vcl;

TVXDBCustomEdGrid::TVXDBCustomEdGrid(TComponent* AOwner) : TVXCustomEdGrid(AOwner) {
  imgLargura_ = 12;
  grid_->GreyRows = false;
  grid_->Resizable = false;
  link_.Control = this;
  link_.OnDataChange = [this](TObject*) { DataChange(); };
  imgLimpar_->OnClick = [this](TObject*) { ClicaLimpar(); };
  imgPesquisa_->OnClick = [this](TObject*) { AbrePesquisaCompleta(); };
}

TVXDBCustomEdGrid::~TVXDBCustomEdGrid() { link_.SetDataSource(nullptr); }

void TVXDBCustomEdGrid::SetDataSource(TDataSource* s) {
  link_.SetDataSource(s);
  DataChange();
}

void TVXDBCustomEdGrid::SetDataField(const String& f) {
  link_.SetFieldName(f);
  DataChange();
}

String TVXDBCustomEdGrid::Text() const {
  if (plainRead_ > 0) return TEdit::Text();
  auto chips = Chips();
  return chips.empty() ? String() : chips[0]->Hint();
}

void TVXDBCustomEdGrid::DataChange() {
  if (escrevendo_ || SQLCampoChave.empty() || Trim(SQLCampoRetorno().Text()).empty()) return;
  TField* f = link_.Field();
  if (f) {
    if (Text() != f->Text()) IncluiValor(f->Text());
  } else {
    IncluiValor("");
  }
}

void TVXDBCustomEdGrid::IncluiValor(const String& chave) {
  if (SQLCampoChave.empty()) {
    Application->MessageBox("Chave da pesquisa inválida.\rSolicite suporte técnico.", "Quelvo ERP",
                            MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (Trim(SQLCampoRetorno().Text()).empty()) {
    Application->MessageBox("Retorno da pesquisa inválido.\rSolicite suporte técnico.", "Quelvo ERP",
                            MB_OK | MB_ICONINFORMATION);
    return;
  }
  TDataSet* ds = link_.DataSet();
  if (!ds || !ds->Active()) return;
  if (!chave.empty()) {
    SetDigitado(chave);
    PesquisaDados(false);
    query_->Locate(SQLCampoChave, Variant(chave), {loCaseInsensitive});
  }
  RemoveChips();
  if (query_->Active() && !query_->IsEmpty()) {
    String key = query_->FieldByName(SQLCampoChave)->AsString();
    AdicionaChip(MontaDescricao(), key, false);
    TField* f = link_.Field();
    if (f && f->AsString() != key) {
      escrevendo_ = true;  // the field change does not choose again
      try {
        if (ds->State() != dsEdit && ds->State() != dsInsert) ds->Edit();
        f->SetAsString(key);
      } catch (...) {
        escrevendo_ = false;
        throw;
      }
      escrevendo_ = false;
    }
    LayoutMultiSelecao(false);
    SetaValores();
    bool focoGrid = grid_->Focused();
    Clear();
    TCustomForm* form = ParentForm();
    if (focoGrid && form && form->Visible() && CanFocus()) SetFocus();
    if (AfterIncluirValor) AfterIncluirValor(this);
  } else {
    Clear();
  }
}

void TVXDBCustomEdGrid::SetTabela(const String& raiz) {
  tabela_ = raiz;
  if (raiz.empty() || !Database || !Database->Connected()) return;
  TVXQuery q;
  q.SetDatabase(Database);
  q.SQL().Add("SELECT * FROM PESQUISA");
  q.SQL().Add("WHERE PESQ_TAB = " + QuotedStr(raiz));
  q.Open();
  if (q.IsEmpty()) return;
  if (Trim(SQLConsulta().Text()).empty()) SQLConsulta().SetText(q.FieldByName("PESQ_SQL")->AsString());
  if (Trim(SQLCampoRetorno().Text()).empty()) SQLCampoRetorno().SetText(q.FieldByName("PESQ_RETORNO")->AsString());
  if (Trim(SQLCampoChave).empty()) SQLCampoChave = Trim(q.FieldByName("PESQ_CHAVE")->AsString());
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
  if (grid_->Columns().Count() == 0 && capt.Count() > int(nomes.size()))
    throw EDatabaseError("A definição da pesquisa " + raiz + " tem mais títulos que colunas.");
  auto ehRetorno = [this](const String& n) {
    for (int i = 0; i < SQLCampoRetorno().Count(); ++i)
      if (SameText(Trim(SQLCampoRetorno()[i]), n)) return true;
    return false;
  };
  if (grid_->Columns().Count() == 0) {
    String expr;
    for (int i = 0; i < capt.Count(); ++i) {
      TColumn* c = grid_->Columns().Add();
      c->Title().SetCaption(capt[i]);
      c->SetFieldName(nomes[size_t(i)]);
      if (ehRetorno(nomes[size_t(i)])) expr += "||COALESCE(" + nomes[size_t(i)] + ",'')||'*'";
    }
    if (!expr.empty()) expr = expr.substr(2);
    if (SQLCampoPesquisa.empty()) SQLCampoPesquisa = expr;
  }
  size_t p = SQLCampoPesquisa.find("COALESCE");
  if (p != String::npos && SQLCampoPesquisa.find("COALESCE", p + 1) == String::npos) {
    SQLCampoPesquisa.erase(p, 9);
    size_t q2 = SQLCampoPesquisa.find(",'')||'*'");
    if (q2 != String::npos) SQLCampoPesquisa.erase(q2, 9);
  }
}

void TVXDBCustomEdGrid::PesquisaDados(bool palavras) {
  if (Trim(SQLConsulta().Text()).empty()) return;
  query_->Close();
  query_->SetDatabase(Database);
  query_->SQL().Assign(SQLConsulta());
  if (BeforePesquisa) BeforePesquisa(this);
  String juncao = UpperCase(SQLConsulta().Text()).find("WHERE") != String::npos ? "AND " : "WHERE";
  if (!Trim(SQLFiltro().Text()).empty()) {
    query_->SQL().Add(juncao + " " + SQLFiltro().Text());
    juncao = "AND ";
  }
  String t = StringReplace(Digitado(), "-", " ");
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
    if (!palavras)
      query_->SQL().Add(" (" + SQLCampoChave + " = " + QuotedStr(Trim(palavrasList[i])) + ")");
    else
      query_->SQL().Add(" (UPPER(" + SQLCampoPesquisa + ") LIKE UPPER('%" + StringReplace(Trim(palavrasList[i]), "'", "''") +
                        "%'))");
    query_->SQL().Add(")");
  }
  String lista;
  for (int i = 0; i < SQLCampoRetorno().Count(); ++i)
    if (!Trim(SQLCampoRetorno()[i]).empty()) lista += (lista.empty() ? "" : ",") + Trim(SQLCampoRetorno()[i]);
  if (!lista.empty()) query_->SQL().Add("ORDER BY " + lista);
  query_->Open();
  Completa(palavras, Digitado());
  campos_.clear();
  for (TField* f : query_->Fields().List()) FieldByName(f->FieldName());
  if (AfterPesquisa) AfterPesquisa(this);
}

void TVXDBCustomEdGrid::Loaded() {
  if (!pesquisa_) {
    pesquisa_ = new TPesquisa(this);
    pesquisa_->Tag = 5;
    pesquisa_->SetLeft(-30);
    pesquisa_->SetVisible(false);
  }
  pesquisa_->BaseDados = Database;
  pesquisa_->BuscaTabela = tabela_;
  pesquisa_->TabelaEmpresa = Empresa;
  pesquisa_->BuscaTipo = BuscaTipo;
  pesquisa_->OnFechaPesquisa = [this](TObject*) {
    IncluiValor(pesquisa_->RetornoPesquisa(SQLCampoChave).AsString());
    if (CanFocus()) SetFocus();
  };
  if (!tabela_.empty() && SQLConsulta().Count() == 0) SetTabela(tabela_);
  loaded_ = true;
  imgPesquisa_->SetBounds(Width() - 2 * 12 - 5, 2, 12, 14);
  imgLimpar_->SetBounds(Width() - 12 - 5, 2, 12, 14);
  imgLimpar_->SetVisible(true);
  DataChange();
}

void TVXDBCustomEdGrid::ClicaLimpar() {
  RemoveChips();
  LayoutMultiSelecao(false);
}

void TVXDBCustomEdGrid::AbreLista() {
  LayoutMultiSelecao(true);
  TCustomForm* f = FormAtivo();
  if (f) grid_->SetParent(f);
  grid_->SetBounds(Left(), Top() + Height(), GridWidth > 0 ? GridWidth : Width(), GridHeight);
  grid_->SetVisible(true);
  PesquisaDados(true);
}

void TVXDBCustomEdGrid::EntraNaLista() {
  AbreLista();
  if (BeforeEnterGrid) BeforeEnterGrid(this);
  focoNoGrid_ = true;
  if (grid_->CanFocus()) grid_->SetFocus();
}

void TVXDBCustomEdGrid::MouseWheelDown() {
  if (Focused() && !grid_->Focused()) EntraNaLista();
}

void TVXDBCustomEdGrid::MouseWheelUp() { MouseWheelDown(); }

void TVXDBCustomEdGrid::KeyDown(Word& key, TShiftState shift) {
  if ((key == VK_NEXT || key == VK_DOWN) && Database && SelLength() > 0) {
    SetDigitado(Copy(Digitado(), 1, SelStart()));
    SelecionaDigitado(Length(Digitado()), 0);
  }
  if (key == VK_F4 && Database) {
    AbrePesquisaCompleta();
    key = 0;
    return;
  }
  PlainRead g(this);
  TEdit::KeyDown(key, shift);
}

void TVXDBCustomEdGrid::KeyUp(Word& key, TShiftState shift) {
  Word k = key;
  if (k == VK_NEXT || k == VK_DOWN) {
    EntraNaLista();
  } else if (k == VK_DELETE) {
    if (!Chips().empty()) {
      RemoveChips();
      TDataSet* ds = link_.DataSet();
      if (ds && link_.Field()) {
        escrevendo_ = true;
        if (ds->State() != dsEdit && ds->State() != dsInsert) ds->Edit();
        link_.Field()->Clear();
        escrevendo_ = false;
      }
      Clear();
    }
    LayoutMultiSelecao(false);
    hintVisivel_.clear();
  } else if (k == VK_ESCAPE || k == VK_RETURN) {
  } else {
    AbreLista();
  }
  ultimaTecla_ = k;
  PlainRead g(this);
  TEdit::KeyUp(key, shift);
}

void TVXDBCustomEdGrid::KeyPress(char32_t& key) {
  if (key == 27 || key == 13) {
    bool enter = key == 13;
    key = 0;
    grid_->SetVisible(false);
    LayoutMultiSelecao(false);
    if (enter) {
      if (query_->Active() && !query_->IsEmpty()) IncluiValor(query_->FieldByName(SQLCampoChave)->AsString());
      ProximoControle();
    }
    return;
  }
  PlainRead g(this);
  TEdit::KeyPress(key);
}

void TVXDBCustomEdGrid::LayoutMultiSelecao(bool digitando) {
  if (alturaBase_ <= 0) alturaBase_ = Height();
  int n = int(ControlList().size());
  int x = digitando ? Width() - 3 - 14 * (n - 1) : 2;
  for (TVXChip* c : Chips()) {
    int w;
    if (digitando) {
      w = 12;
      c->BotaoHint = c->Hint();
    } else {
      int tw = Length(c->TEdit::Text()) * 7;
      w = tw + 17 < Width() ? tw + 17 : Width() - 12;
    }
    c->Borda = false;
    c->SetBounds(x, 1, w, Height() - 5);
    x += w + 2;
  }
  imgPesquisa_->BringToFront();
  imgLimpar_->BringToFront();
}
