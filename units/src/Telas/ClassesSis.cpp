#include "ClassesSis.h"

#include <map>
#include <mutex>

#include "Funcoes/Login.h"
#include "Funcoes/Telas.h"
#include "../Funcoes/Banco.h"
#include "VXDatabase.h"
#include "VXDBGrid.h"
#include "VXTabs.h"
#include "vcl/dbgrids.h"
#include "vcl/comctrls.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"

using namespace vcl;

// ---------------------------------------------------------------- TJanelasSistema

// Told when a screen in the bar is freed, so that its tab never outlives it.
struct TJanelasSistema::Vigia : public TComponent {
  explicit Vigia(TJanelasSistema* b) : TComponent(nullptr), bar(b) {}
  TJanelasSistema* bar;

protected:
  void Notification(TComponent* c, TOperation op) override {
    TComponent::Notification(c, op);
    if (op != TOperation::opRemove) return;
    if (c == bar->FFormPrincipal) {
      bar->FFormPrincipal = nullptr;
      bar->FBar = nullptr;
      return;
    }
    try {
      TDadosJanela* d = nullptr;
      int i = -1;
      bar->GetDadosJanela(c, d, i);
      if (i >= 0) bar->RemoveAba(i);
    } catch (...) {
    }
  }
};

TJanelasSistema::TJanelasSistema() : vigia_(std::make_unique<Vigia>(this)) {}

TJanelasSistema::~TJanelasSistema() {
  // Give the open screens their own handlers back and take the bar's tabs away.
  try {
    if (TVXTabs* bar = Barra()) {
      bar->OnTabChange = nullptr;
      bar->OnCloseTab = nullptr;
      for (int i = bar->TabCount() - 1; i >= 0; --i) {
        auto* d = dynamic_cast<TDadosJanela*>(bar->TabObject(i));
        if (!d) continue;
        if (d->Form) {
          d->Form->OnActivate = d->EventoActivate;
          d->Form->OnCloseQuery = d->EventoCloseQuery;
          d->Form->RemoveFreeNotification(vigia_.get());
        }
        bar->DeleteTab(i);
        delete d;
      }
    }
  } catch (...) {
  }
  if (FFormPrincipal) FFormPrincipal->RemoveFreeNotification(vigia_.get());
}

void TJanelasSistema::SetFormPrincipal(TCustomForm* ffForm) {
  if (FFormPrincipal) FFormPrincipal->RemoveFreeNotification(vigia_.get());
  FFormPrincipal = ffForm;
  if (ffForm) ffForm->FreeNotification(vigia_.get());
}

TVXTabs* TJanelasSistema::Barra() {
  FBar = nullptr;
  if (FFormPrincipal && !FFormPrincipal->Destroying())
    FBar = dynamic_cast<TVXTabs*>(FFormPrincipal->FindComponent("VXTabs1"));
  return FBar;
}

void TJanelasSistema::RemoveAba(int index) {
  TVXTabs* bar = Barra();
  if (!bar || index < 0 || index >= bar->TabCount()) return;
  auto* d = dynamic_cast<TDadosJanela*>(bar->TabObject(index));
  if (d && d->Form) d->Form->RemoveFreeNotification(vigia_.get());
  bar->DeleteTab(index);
  delete d;
}

void TJanelasSistema::AddWindowBar(TCustomForm* ffForm, const String& sBpl, const String& sRel) {
  try {
    if (!FFormPrincipal || !ffForm || ffForm->FormStyle() != fsMDIChild) return;
    TVXTabs* bar = Barra();
    if (!bar) return;
    String sql =
        "SELECT NIVEL, CAPTION FROM ACESSO_MENU WHERE UPPER(NOME_FORM) = :FORM AND UPPER(NOME_BPL) = :BPL";
    Funcoes::bd::Parametros params{{"FORM", UpperCase(ffForm->ClassName())}, {"BPL", UpperCase(sBpl)}};
    if (!Trim(sRel).empty()) {
      sql += " AND RELATORIO = :REL";
      params.push_back({"REL", sRel});
    }
    auto linhas = Funcoes::bd::Abre(Funcoes::DadosFuncoes().Database(), sql, params, 1).Linhas;
    String caption;
    if (!linhas.empty()) caption = linhas[0][0].AsString() + " - " + linhas[0][1].AsString();
    if (Trim(caption).empty()) caption = ffForm->Caption();

    auto* d = new TDadosJanela;
    d->Form = ffForm;
    d->NomeBpl = sBpl;
    d->Relatorio = sRel;
    d->EventoActivate = ffForm->OnActivate;
    d->EventoCloseQuery = ffForm->OnCloseQuery;
    bar->AddObject(caption, d);
    bar->OnTabChange = [this](TObject* s) { VXTabsTabChange(s); };
    bar->OnCloseTab = [this](TObject* s, int i, bool& c) { VXTabsCloseTab(s, i, c); };
    ffForm->OnActivate = [this](TObject* s) { OnAtivaJanela(s); };
    ffForm->OnCloseQuery = [this](TObject* s, bool& c) { OnCloseQueryJanela(s, c); };
    ffForm->FreeNotification(vigia_.get());
  } catch (...) {
  }
}

void TJanelasSistema::GetDadosJanela(TObject* Sender, TDadosJanela*& Dados, int& xIndex) {
  Dados = nullptr;
  xIndex = -1;
  if (!FFormPrincipal) return;
  TVXTabs* bar = Barra();
  if (!bar) return;
  for (int i = 0; i < bar->TabCount(); ++i) {
    auto* d = dynamic_cast<TDadosJanela*>(bar->TabObject(i));
    if (!d) return;
    if (d->Form == Sender) {
      Dados = d;
      xIndex = i;
      return;
    }
  }
}

void TJanelasSistema::OnAtivaJanela(TObject* Sender) {
  try {
    TDadosJanela* d = nullptr;
    int i = -1;
    GetDadosJanela(Sender, d, i);
    if (d && FBar && FBar->ActiveTab() != i) FBar->SetActiveTab(i);
    if (d && d->EventoActivate) d->EventoActivate(Sender);
  } catch (...) {
  }
}

void TJanelasSistema::OnCloseQueryJanela(TObject* Sender, bool& CanClose) {
  try {
    TDadosJanela* d = nullptr;
    int i = -1;
    GetDadosJanela(Sender, d, i);
    if (auto* form = dynamic_cast<TCustomForm*>(Sender)) {
      std::vector<TComponent*> owned = form->ComponentList();
      for (TComponent* c : owned)
        if (auto* f = dynamic_cast<TCustomForm*>(c)) f->Close();
    }
    if (FBar) FBar->OnTabChange = nullptr;
    if (d && d->EventoCloseQuery) d->EventoCloseQuery(Sender, CanClose);
    if (CanClose && d) RemoveAba(i);
    if (Barra()) FBar->OnTabChange = [this](TObject* s) { VXTabsTabChange(s); };
  } catch (...) {
  }
}

void TJanelasSistema::VXTabsTabChange(TObject* Sender) {
  try {
    auto* bar = dynamic_cast<TVXTabs*>(Sender);
    if (!bar) return;
    auto* d = dynamic_cast<TDadosJanela*>(bar->TabObject(bar->ActiveTab()));
    if (d && d->Form) d->Form->Show();
  } catch (...) {
  }
}

void TJanelasSistema::VXTabsCloseTab(TObject* Sender, int Index, bool& Close) {
  try {
    Close = false;
    auto* bar = dynamic_cast<TVXTabs*>(Sender);
    if (!bar) return;
    auto* d = dynamic_cast<TDadosJanela*>(bar->TabObject(Index));
    if (d && d->Form) d->Form->Close();
  } catch (...) {
  }
}

// ---------------------------------------------------------------- TSalvaOpcoesUsuario

namespace {

// Shared by every session: registered by packages as they load.
std::mutex gAplicacoesMx;
std::map<String, TSalvaOpcoesUsuario::TAplicaOpcao>& Aplicacoes() {
  static std::map<String, TSalvaOpcoesUsuario::TAplicaOpcao> m;
  return m;
}

TSalvaOpcoesUsuario::TAplicaOpcao AplicacaoDe(const String& classe) {
  std::lock_guard<std::mutex> g(gAplicacoesMx);
  auto it = Aplicacoes().find(classe);
  return it == Aplicacoes().end() ? TSalvaOpcoesUsuario::TAplicaOpcao() : it->second;
}

String TabelaOpcoes() { return Funcoes::DBLocal("OPCOES_USUARIO"); }

int Inteiro(const String& v) { return int(StrToInt(Trim(v))); }

void Aplica(TComponent* c, const String& valor) {
  String cls = c->ClassName();
  if (cls == "TCheckBox")
    static_cast<TCheckBox*>(c)->SetChecked(valor == "S");
  else if (cls == "TRadioButton")
    static_cast<TRadioButton*>(c)->SetChecked(valor == "S");
  else if (cls == "TRadioGroup")
    static_cast<TCustomRadioGroup*>(c)->SetItemIndex(Inteiro(valor));
  else if (cls == "TComboBox")
    static_cast<TCustomComboBox*>(c)->SetItemIndex(Inteiro(valor));
  else if (cls == "TTrackBar")
    static_cast<TTrackBar*>(c)->SetPosition(Inteiro(valor));
  else if (cls == "TDateEdit")
    static_cast<TControl*>(c)->SetText(valor);
  else if (cls == "TPageControl") {
    auto* pc = static_cast<TPageControl*>(c);
    auto partes = SplitString(valor, ",");
    std::vector<int> visiveis;
    for (auto& p : partes) {
      int64_t n;
      if (TryStrToInt(Trim(p), n)) visiveis.push_back(int(n));
    }
    for (int i = 0; i < pc->PageCount(); ++i)
      pc->Pages(i)->SetTabVisible(std::find(visiveis.begin(), visiveis.end(), i) != visiveis.end());
  } else if (cls == "TVXDBGrid") {
    // The grid's own layout: visible columns, then the listed ones in the list's order.
    auto* g = static_cast<TVXDBGrid*>(c);
    std::vector<String> campos;
    for (auto& p : SplitString(valor, ","))
      if (!Trim(p).empty()) campos.push_back(Trim(p));
    auto listado = [&](const String& n) {
      return std::any_of(campos.begin(), campos.end(), [&](const String& x) { return SameText(x, n); });
    };
    TDBGridColumns& cols = g->Columns();
    cols.BeginUpdate();
    try {
      for (int i = 0; i < cols.Count(); ++i) cols[i]->SetVisible(listado(cols[i]->FieldName()));
      for (int i = 0; i < int(campos.size()) && i < cols.Count(); ++i)
        if (!SameText(cols[i]->FieldName(), campos[size_t(i)]))
          if (TColumn* col = g->GetColumn(campos[size_t(i)])) col->SetIndex(i);
    } catch (...) {
      cols.EndUpdate();
      throw;
    }
    cols.EndUpdate();
  } else if (cls == "TDBGrid") {
    auto* g = static_cast<TDBGrid*>(c);
    TDBGridColumns& cols = g->Columns();
    cols.BeginUpdate();
    cols.Clear();
    for (auto& p : SplitString(valor, ",")) {
      if (Trim(p).empty()) continue;
      TColumn* col = cols.Add();
      col->SetFieldName(Trim(p));
      col->Title().SetCaption(Trim(p));
    }
    cols.EndUpdate();
  } else if (auto aplica = AplicacaoDe(cls)) {
    aplica(*c, valor);
  }
}

// The saved text of a component; "" for the classes not saved.
String Valor(TComponent* c) {
  String cls = c->ClassName();
  if (cls == "TCheckBox") return static_cast<TCheckBox*>(c)->Checked() ? "S" : "N";
  if (cls == "TRadioButton") return static_cast<TRadioButton*>(c)->Checked() ? "S" : "N";
  if (cls == "TRadioGroup") return IntToStr(static_cast<TCustomRadioGroup*>(c)->ItemIndex());
  if (cls == "TComboBox") return IntToStr(static_cast<TCustomComboBox*>(c)->ItemIndex());
  if (cls == "TTrackBar") return IntToStr(static_cast<TTrackBar*>(c)->Position());
  if (cls == "TDateEdit") return static_cast<TControl*>(c)->Text();
  if (cls == "TPageControl") {
    auto* pc = static_cast<TPageControl*>(c);
    String v;
    for (int i = 0; i < pc->PageCount(); ++i)
      if (pc->Pages(i)->TabVisible()) v += (v.empty() ? "" : ",") + IntToStr(i);
    return v;
  }
  return {};
}

}  // namespace

void TSalvaOpcoesUsuario::RegistraAplicacao(const String& classe, TAplicaOpcao aplica) {
  std::lock_guard<std::mutex> g(gAplicacoesMx);
  Aplicacoes()[classe] = std::move(aplica);
}

void TSalvaOpcoesUsuario::InicializaOpcoesUsuario(TCustomForm* Tela) {
  if (!Tela) return;
  auto linhas = Funcoes::bd::Abre(
      Funcoes::DadosFuncoes().Database(),
      "SELECT COMPONENTE, VALOR FROM " + TabelaOpcoes() + " WHERE USUARIO = :USUARIO AND UPPER(TELA) = :TELA",
      {{"USUARIO", Funcoes::vUsuario}, {"TELA", UpperCase(Tela->ClassName())}}).Linhas;
  for (auto& l : linhas) {
    String comp = l[0].AsString(), valor = l[1].AsString();
    for (TComponent* c : Tela->ComponentList())
      if (c->Name() == comp) Aplica(c, valor);
  }
}

void TSalvaOpcoesUsuario::SalvaOpcoesUsuario(TCustomForm* Tela) {
  if (!Tela) return;
  TVXDatabase& db = Funcoes::DadosFuncoes().Database();
  String usuario = Funcoes::vUsuario;
  TVXOperacao op(db);
  Funcoes::bd::Executa(db,
                           "DELETE FROM " + TabelaOpcoes() +
                               " WHERE UPPER(TELA) = :TELA AND USUARIO = :USUARIO AND UPPER(COMPONENTE) NOT LIKE '%GRID%'",
                           {{"TELA", UpperCase(Tela->ClassName())}, {"USUARIO", usuario}});
  static const char* classes[] = {"TCheckBox", "TRadioGroup", "TComboBox", "TTrackBar",
                                  "TDateEdit", "TRadioButton", "TPageControl"};
  for (TComponent* c : Tela->ComponentList()) {
    String cls = c->ClassName();
    if (std::none_of(std::begin(classes), std::end(classes), [&](const char* k) { return cls == k; })) continue;
    String valor = Valor(c);
    // An empty date edit ("  /  /    ") counts as empty.
    if (cls == "TDateEdit" && Trim(StringReplace(valor, "/", "")).empty()) valor.clear();
    if (c->Name().empty() || valor.empty()) continue;
    Funcoes::bd::Executa(db,
                             "INSERT INTO " + TabelaOpcoes() +
                                 " (TELA, USUARIO, COMPONENTE, VALOR) VALUES (:TELA, :USUARIO, :COMPONENTE, :VALOR)",
                             {{"TELA", Tela->ClassName()}, {"USUARIO", usuario}, {"COMPONENTE", c->Name()}, {"VALOR", valor}});
  }
  db.CommitRetaining();
}

void TSalvaOpcoesUsuario::EventoSalvaOpcoesUsuario(TObject* Sender, TCloseAction& Action) {
  auto* form = dynamic_cast<TCustomForm*>(Sender);
  if (!form) return;
  auto* lista = Funcoes::fFormEventStorageList;
  int i = lista ? lista->indexOfForm(form) : -1;
  if (i < 0) {
    Action = caFree;
    return;
  }
  SalvaOpcoesUsuario(form);
  i = lista->indexOfForm(form);
  if (i < 0) {
    Action = caFree;
    return;
  }
  if (lista->Items(i)->onClose)
    lista->Items(i)->onClose(Sender, Action);
  else
    Action = caFree;
  if (Action == caFree) {
    i = lista->indexOfForm(form);
    if (i >= 0) lista->Delete(i);
  }
}

void TSalvaOpcoesUsuario::EventoFormActivate(TObject* Sender) {
  auto* form = dynamic_cast<TCustomForm*>(Sender);
  if (!form || !Funcoes::fFormEventStorageList) return;
  int i = Funcoes::fFormEventStorageList->indexOfForm(form);
  if (i < 0) return;
  if (auto ev = Funcoes::fFormEventStorageList->Items(i)->onActivate) ev(Sender);
  InicializaOpcoesUsuario(form);
}
