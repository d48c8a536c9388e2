#include "uFiltro.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>

#include "VXDBGrid.h"
#include "VXQuery.h"
#include "VXWidget.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

thread_local bool gConfirmado = false;  // the last filter dialog of this thread (a session)

bool EhData(TFieldType t) { return t == ftDate || t == ftDateTime || t == ftTimeStamp; }

bool Branco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool Identificador(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Writes ch over the character at pos (or appends it) and moves the caret past it.
void Sobrescreve(String& texto, int& pos, char ch) {
  if (pos < int(texto.size())) texto[size_t(pos)] = ch;
  else texto += ch;
  ++pos;
}

}  // namespace

bool TFFiltros::UltimoConfirmado() { return gConfirmado; }

TFFiltros::TFFiltros(TComponent* AOwner) : TForm(AOwner) {
  SetName("FFiltros");
  SetCaption("Filtros");
  SetBorderStyle(bsDialog);
  SetBorderIcons({});
  SetPosition(poScreenCenter);
  SetBounds(0, 0, 363, 196);
  OnShow = [this](TObject*) { FormShow(); };
  OnClose = [](TObject*, TCloseAction& a) { a = caFree; };

  CdsFiltros = new TClientDataSet(this);
  CdsFiltros->SetName("CdsFiltros");
  CdsFiltros->FieldDefs().Add("Parametro", ftString, 50);
  CdsFiltros->FieldDefs().Add("Campo", ftString, 50);
  CdsFiltros->FieldDefs().Add("Operador", ftString, 10);
  CdsFiltros->FieldDefs().Add("Filtro", ftString, 100);
  // Rows come only from the loading.
  CdsFiltros->BeforeInsert = [this](TDataSet*) {
    if (!carregando_) Abort();
  };
  CdsFiltros->BeforeDelete = [](TDataSet*) { Abort(); };
  CdsFiltros->BeforePost = [this](TDataSet*) {
    if (carregando_ || !LinhaData()) return;
    TWinControl* foco = ActiveControl();
    if (foco == BtnRestaurar || foco == BtnDesistir || foco == BtnFechar) return;
    TDateTime d;
    if (!TryStrToDateTime(Trim(CdsFiltros->FieldByName("Filtro")->AsString()), d)) {
      Application->MessageBox("Data inválida.", Caption(), MB_ICONINFORMATION);
      Abort();
    }
  };
  auto fimEdicao = [this](TDataSet*) { editando_ = false; };
  CdsFiltros->AfterPost = fimEdicao;
  CdsFiltros->AfterCancel = fimEdicao;
  CdsFiltros->AfterScroll = fimEdicao;
  DsFiltros = new TDataSource(this);
  DsFiltros->SetName("DsFiltros");
  DsFiltros->SetDataSet(CdsFiltros);

  DbgFiltros = new TVXDBGrid(this);
  DbgFiltros->SetName("DbgFiltros");
  DbgFiltros->SetParent(this);
  DbgFiltros->SetAlign(alClient);
  DbgFiltros->SetDataSource(DsFiltros);
  DbgFiltros->SetZebrado(false);
  DbgFiltros->SetOrdenacao(false);
  struct TColunaInfo {
    const char* campo;
    int largura;
    bool fixa;
  };
  for (auto [campo, largura, fixa] : {TColunaInfo{"Campo", 118, true}, TColunaInfo{"Operador", 53, true},
                                      TColunaInfo{"Filtro", 156, false}}) {
    TColumn* c = DbgFiltros->Columns().Add();
    c->SetFieldName(campo);
    c->SetWidth(largura);
    if (fixa) {
      c->SetReadOnly(true);
      c->Color = clBtnFace;
    }
    if (String(campo) == "Operador") c->SetAlignment(taCenter);
  }
  DbgFiltros->OnKeyPress = [this](TObject*, char32_t& key) { GridKeyPress(key); };
  DbgFiltros->OnKeyDown = [this](TObject*, Word& key, TShiftState) { GridKeyDown(key); };

  auto* barra = new TPanel(this);
  barra->SetParent(this);
  barra->SetAlign(alBottom);
  barra->SetHeight(34);
  int x = 8;
  auto botao = [&](TBitBtn*& b, const char* nome, const char* texto, std::function<void()> acao) {
    b = new TBitBtn(this);
    b->SetName(nome);
    b->SetParent(barra);
    b->SetCaption(texto);
    b->SetBounds(x, 4, 82, 26);
    x += 88;
    b->OnClick = [acao](TObject*) { acao(); };
  };
  botao(BtnOK, "BtnOK", "&OK", [this] { BtnOKClick(); });
  botao(BtnRestaurar, "BtnRestaurar", "&Restaurar", [this] { BtnRestauraClick(); });
  botao(BtnDesistir, "BtnDesistir", "&Desistir", [this] { BtnDesistirClick(); });
  botao(BtnFechar, "BtnFechar", "&Fechar", [this] { BtnFecharClick(); });
}

String TFFiltros::OperadorDe(const String& sql, const String& nome) {
  const String alvo = ":" + UpperCase(nome);
  const String texto = UpperCase(sql);
  size_t p = 0;
  for (;; ++p) {
    p = texto.find(alvo, p);
    if (p == String::npos) return String();
    // ":NAME" and not the start of a longer name.
    const size_t fim = p + alvo.size();
    if (fim >= texto.size() || !Identificador(texto[fim])) break;
  }
  size_t i = p;
  while (i > 0 && Branco(sql[i - 1])) --i;
  const size_t fim = i;
  while (i > 0 && !Branco(sql[i - 1])) --i;
  return sql.substr(i, fim - i);
}

void TFFiltros::Carrega() {
  bAtualiza = false;
  editando_ = false;
  carregando_ = true;
  struct Fim {
    bool& f;
    ~Fim() { f = false; }
  } fim{carregando_};
  CdsFiltros->Close();
  CdsFiltros->CreateDataSet();
  if (!FWidget) return;
  const TParams& fonte = FWidget->oCds->Active() ? FWidget->oQry->Params() : FWidget->Params();
  const String sql = FWidget->oQry->SQL().Text();
  std::set<String> vistos;
  for (int i = 0; i < fonte.Count(); ++i) {
    const TParam& p = *fonte.Items(i);
    if (!vistos.insert(UpperCase(p.Name)).second) continue;
    CdsFiltros->Append();
    CdsFiltros->FieldByName("Parametro")->SetAsString(p.Name);
    CdsFiltros->FieldByName("Campo")->SetAsString(p.DataTypeName.empty() ? p.Name : p.DataTypeName);
    CdsFiltros->FieldByName("Operador")->SetAsString(OperadorDe(sql, p.Name));
    CdsFiltros->FieldByName("Filtro")->SetAsString(p.AsString());
    CdsFiltros->Post();
  }
  CdsFiltros->First();
}

bool TFFiltros::LinhaData() const {
  if (!FWidget || !CdsFiltros->Active() || CdsFiltros->IsEmpty()) return false;
  const String nome = CdsFiltros->FieldByName("Parametro")->AsString();
  const TParams& fonte = FWidget->oCds->Active() ? FWidget->oQry->Params() : FWidget->Params();
  const TParam* p = fonte.FindParam(nome);
  return p && EhData(p->DataType);
}

void TFFiltros::FormShow() {
  gConfirmado = false;
  Carrega();
  if (DbgFiltros->CanFocus()) SetActiveControl(DbgFiltros);
}

void TFFiltros::BtnOKClick() {
  DbgFiltros->SetEditorMode(false);
  CdsFiltros->CheckBrowseMode();
  for (CdsFiltros->First(); !CdsFiltros->Eof(); CdsFiltros->Next()) {
    TParam* p = FWidget->oQry->ParamByName(CdsFiltros->FieldByName("Parametro")->AsString());
    const String filtro = CdsFiltros->FieldByName("Filtro")->AsString();
    if (EhData(p->DataType)) p->Value = Variant::FromDate(StrToDateTime(Trim(filtro)));
    else p->Value = filtro;
  }
  bAtualiza = true;
  gConfirmado = true;
  SetModalResult(mrOk);
}

void TFFiltros::BtnRestauraClick() {
  DbgFiltros->SetEditorMode(false);
  CdsFiltros->Cancel();
  for (CdsFiltros->First(); !CdsFiltros->Eof(); CdsFiltros->Next()) {
    const TParam* p = FWidget->Params().FindParam(CdsFiltros->FieldByName("Parametro")->AsString());
    CdsFiltros->Edit();
    CdsFiltros->FieldByName("Filtro")->SetAsString(p ? p->AsString() : String());
    CdsFiltros->Post();
  }
  CdsFiltros->First();
}

void TFFiltros::BtnDesistirClick() {
  CdsFiltros->Cancel();
  Carrega();
}

void TFFiltros::BtnFecharClick() {
  CdsFiltros->Cancel();
  SetModalResult(mrCancel);
}

void TFFiltros::GridKeyDown(Word& key) {
  if (key == VK_RETURN) {
    DbgFiltros->SetEditorMode(false);
    DbgFiltros->SetSelectedIndex(std::min(DbgFiltros->SelectedIndex() + 1, DbgFiltros->Columns().Count() - 1));
    key = 0;
    return;
  }
  if (key == VK_DELETE && LinhaData() && DbgFiltros->SelectedField() &&
      DbgFiltros->SelectedField()->FieldName() == "Filtro") {
    char32_t k = 127;
    GridKeyPress(k);
    key = 0;
  }
}

void TFFiltros::GridKeyPress(char32_t& key) {
  TField* f = DbgFiltros->SelectedField();
  if (!f || f->FieldName() != "Filtro" || !LinhaData()) return;
  String texto;
  int pos, selecao;
  if (editando_ && DbgFiltros->EditorMode()) {
    texto = DbgFiltros->EditText();
    pos = std::min(caret_, int(texto.size()));
    selecao = 0;
  } else {
    texto = f->AsString();
    pos = 0;
    selecao = int(texto.size());
  }
  const String antes = texto;
  TeclaData(texto, pos, selecao, key);
  key = 0;
  if (texto == antes && editando_) {
    caret_ = pos;
    return;
  }
  DbgFiltros->SetEditText(texto);
  editando_ = true;
  caret_ = pos;
}

void TFFiltros::TeclaData(String& texto, int& pos, int& selecao, char32_t& key) {
  const char32_t k = key;
  key = 0;
  const bool aceita = (k >= '0' && k <= '9') || k == '/' || k == '.' || k == ' ' || k == 8 || k == 127 ||
                      k == 'T' || k == 't';
  if (!aceita) return;
  if (k == '/' && pos != 2 && pos != 5) return;
  if (k == 'T' || k == 't') {
    texto = DateToStr(Date());
    pos = int(texto.size());
    selecao = 0;
    return;
  }
  const int tamanho = int(texto.size());
  if (selecao > 0 && selecao >= tamanho) {  // the whole text selected: the key replaces it
    texto.clear();
    pos = 0;
    selecao = 0;
    if (k == 8 || k == 127 || k == '.') return;
    texto += char(k);
    pos = 1;
    return;
  }
  selecao = 0;
  if (k == 8) {
    if (pos == 0) return;
    --pos;
    if (pos != 2 && pos != 5 && pos < tamanho) texto[size_t(pos)] = ' ';
    return;
  }
  if (k == 127 || k == '.') {
    if (pos != 2 && pos != 5 && pos < tamanho) texto[size_t(pos)] = ' ';
    return;
  }
  if (k != '/' && (pos == 2 || pos == 5)) Sobrescreve(texto, pos, '/');
  Sobrescreve(texto, pos, char(k));
}
