#include "Funcoes/Telas.h"

#include <algorithm>

#include "ClassesSis.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Interface.h"
#include "ImgList.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXEdGrid.h"
#include "vcl/dbgrids.h"
#include "vcl/comctrls.h"
#include "vcl/dialogs.h"
#include "vcl/eventloop.h"
#include "vcl/extctrls.h"
#include "vcl/grids.h"
#include "vcl/inifiles.h"
#include "vcl/paths.h"
#include "vcl/registry.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace Funcoes {

namespace {
// Frees the thread's list and window bar when the thread ends.
struct Finalizacao {
  ~Finalizacao() {
    delete fFormEventStorageList;
    fFormEventStorageList = nullptr;
    delete sysJanelas;
    sysJanelas = nullptr;
  }
};

TFormEventStorageList* NovaListaEventos() {
  thread_local Finalizacao finalizacao;
  return new TFormEventStorageList;
}
}  // namespace

thread_local String sRelatorio;
thread_local TFormEventStorageList* fFormEventStorageList = NovaListaEventos();
thread_local TJanelasSistema* sysJanelas = nullptr;
thread_local TImageList* vImageListIcones = nullptr;

namespace {
// The language list, loaded by the look routine when company parameter SIS 10 is "I".
TStringList& ListaIdioma() {
  thread_local TStringList l;
  return l;
}
thread_local bool idiomaCarregado = false;
}  // namespace

// ---------------------------------------------------------------- TFormEventStorageList

TFormEventStorageList::~TFormEventStorageList() = default;

int TFormEventStorageList::Add(TFormEventStorage* item) {
  items_.emplace_back(item);
  return int(items_.size()) - 1;
}

int TFormEventStorageList::indexOfForm(const TCustomForm* form) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i]->Form == form) return int(i);
  return -1;
}

void TFormEventStorageList::SetItems(int index, TFormEventStorage* item) { items_.at(size_t(index)).reset(item); }

void TFormEventStorageList::Delete(int index) { items_.erase(items_.begin() + index); }

// ---------------------------------------------------------------- translation

std::unique_ptr<TStringList> Explode(const String& texto, const String& separador) {
  auto l = std::make_unique<TStringList>();
  if (separador.empty()) {
    if (!texto.empty()) l->Add(texto);
    return l;
  }
  size_t start = 0;
  while (true) {
    size_t p = texto.find(separador, start);
    if (p == String::npos) {
      if (start < texto.size()) l->Add(texto.substr(start));
      break;
    }
    l->Add(texto.substr(start, p - start));
    start = p + separador.size();
  }
  return l;
}

String AcertaCase(const String&, const String& texto) {
  String low = AnsiLowerCase(texto);
  String out;
  bool upperNext = true;
  int n = Length(low);
  for (int i = 1; i <= n; ++i) {
    String ch = Copy(low, i, 1);
    out += upperNext ? AnsiUpperCase(ch) : ch;
    upperNext = ch == " ";
  }
  return out;
}

String getTraducaoString(const TStrings& lista, const String& texto) {
  String t = texto;
  for (const char* c : {".", ",", ":", "&"}) t = StringReplace(t, c, "");
  String up = AnsiUpperCase(t);
  if (lista.IndexOfName(up) >= 0) return AcertaCase("", lista.Values(up));
  auto palavras = Explode(t, " ");
  String out;
  for (int i = 0; i < palavras->Count(); ++i) {
    String w = palavras->Get(i);
    String wu = AnsiUpperCase(w);
    if (!wu.empty() && lista.IndexOfName(wu) >= 0) w = AcertaCase("", lista.Values(wu));
    out += (i ? " " : "") + w;
  }
  return out;
}

// ---------------------------------------------------------------- the look routine

namespace {

struct Tema {
  TColor corForm, corFonte, corDesabilitado, corLinhaGrade;
  String fonte;
  bool realce;
};

Tema TemaDe(const String& tema) {
  if (tema == "1") return {clBtnFace, clBlack, RGB(245, 245, 245), RGB(245, 245, 245), "Arial", false};
  if (tema == "2") return {RGB(39, 39, 39), clBtnShadow, RGB(245, 245, 245), RGB(245, 245, 245), "Arial", false};
  return {clWindow, RGB(64, 64, 64), RGB(245, 245, 245), RGB(245, 245, 245), "Segoe UI", true};
}

int TamanhoDe(const String& r) {
  if (r == "0" || r == "Pequena") return 8;
  if (r == "2" || r == "Grande") return 12;
  return 10;  // "1", "Média", empty and anything else
}

void SetSeExiste(TComponent* c, std::string_view prop, const Variant& v) {
  if (c->HasProp(prop)) {
    try {
      c->SetProp(prop, v);
    } catch (const EPropertyError&) {
    }
  }
}

// The letter each button Tag gets its accelerator on ("" for none); Tag 10 tries "C" then "G".
const char* LetrasAtalho(int tag) {
  switch (tag) {
    case 1: return "I";
    case 2: return "A";
    case 3: case 8: case 9: return "C";
    case 4: case 11: return "D";
    case 5: return "E";
    case 6: return "P";
    case 7: return "F";
    case 10: return "CG";
    case 13: return "L";
    default: return "";
  }
}

String ComAtalho(const String& caption, int tag) {
  String letras = LetrasAtalho(tag);
  if (letras.empty()) return caption;
  String up = AnsiUpperCase(caption);
  for (char l : letras) {
    int p = Pos(String(1, l), up);
    if (p > 0) return Insert("&", caption, p);
  }
  return "&" + caption;
}

void Glifo(TPicture& glyph, int tag) {
  if (vImageListIcones) vImageListIcones->GetBitmap(tag, glyph);
}

void AjustaLargura(TControl* c, int tamanho) {
  if (c->Width() > 30) {
    if (tamanho == 8) c->SetWidth(c->Width() - 8);
    if (tamanho == 12) c->SetWidth(c->Width() + 8);
  }
}

void CarregaIdioma() {
  TStringList& l = ListaIdioma();
  l.Clear();
  String arq = ExtractFilePath(ExeName()) + "Ingles.lng";
  if (!FileExists(arq)) arq = InstallDir() + "Ingles.lng";
  if (FileExists(arq)) {
    TStringList f;
    f.LoadFromFile(arq);
    l.SetText(AnsiUpperCase(f.Text()));
  }
  idiomaCarregado = true;
}

void Traduz(TComponent* c) {
  TStringList& lista = ListaIdioma();
  try {
    String cls = c->ClassName();
    if (cls == "TRadioGroup" || cls == "TDBRadioGroup") {
      if (auto* rg = dynamic_cast<TCustomRadioGroup*>(c)) {
        for (int i = 0; i < rg->Items().Count(); ++i) {
          String t = getTraducaoString(lista, rg->Items().Get(i));
          if (!Trim(t).empty()) rg->Items().Put(i, t);
        }
      }
    }
    if (auto* grade = dynamic_cast<TCustomDBGrid*>(c)) {
      TDBGridColumns& cols = grade->Columns();
      for (int i = 0; i < cols.Count(); ++i)
        cols[i]->Title().SetCaption(getTraducaoString(lista, cols[i]->Title().Caption()));
    }
    if (auto* ctl = dynamic_cast<TControl*>(c)) {
      if (c->HasProp("Caption")) ctl->SetCaption(getTraducaoString(lista, ctl->Caption()));
    } else if (auto* mi = dynamic_cast<TMenuItem*>(c)) {
      mi->SetCaption(getTraducaoString(lista, mi->Caption()));
    }
  } catch (...) {
  }
}

}  // namespace

void AplicaVisual(TComponent* componente) {
  if (!componente) return;
  idiomaCarregado = false;
  if (BuscaParametro("SIS", 10) == "I") CarregaIdioma();
  if (componente->Tag == -1) return;

  String resolucao, tema;
  {
    TRegistry reg;
    reg.RootKey = HKEY_CURRENT_USER;
    if (reg.OpenKeyReadOnly("\\Vozuv\\Parametros")) {
      resolucao = reg.ReadString("Resolucao");
      tema = reg.ReadString("Tema");
    }
  }
  int tamanho = TamanhoDe(resolucao);
  Tema t = TemaDe(tema);
  bool temaPadrao = tema.empty() || tema == "0";

  if (auto* f = dynamic_cast<TControl*>(componente)) {
    f->SetColor(t.corForm);
    f->Font().SetName(t.fonte);
    f->Font().SetColor(t.corFonte);
    f->Font().SetSize(tamanho);
  }

  std::vector<TComponent*> lista = componente->ComponentList();
  for (TComponent* c : lista) {
    String cls = c->ClassName();
    if (cls == "TBitBtn") {
      auto* b = static_cast<TBitBtn*>(c);
      b->SetSpacing(0);
      b->SetNumGlyphs(1);
      b->Glyph().Clear();
      String cap = StringReplace(b->Caption(), "&", "");
      if (b->Tag != 0) {
        Glifo(b->Glyph(), b->Tag);
        cap = ComAtalho(cap, b->Tag);
      }
      b->SetCaption(cap);
      AjustaLargura(b, tamanho);
    } else if (cls == "TSpeedButton" || cls == "TPesquisa") {
      if (auto* b = dynamic_cast<TSpeedButton*>(c)) {
        b->SetSpacing(0);
        b->SetNumGlyphs(1);
        b->Glyph().Clear();
        if (cls == "TPesquisa")
          Glifo(b->Glyph(), 40);
        else if (b->Tag != 0)
          Glifo(b->Glyph(), b->Tag);
        if (b->Width() <= 30)
          b->SetFlat(true);
        else
          AjustaLargura(b, tamanho);
      }
    } else if (cls == "TVXDBGrid") {
      // Flat, themed drawing has no state here; row lines and the row highlight do.
      auto* g = static_cast<TVXDBGrid*>(c);
      g->SetOptions(g->Options() - TDBGridOptions{dgRowLines});
      g->SetDestacarLinha(temaPadrao);
      if (temaPadrao) g->DestL_Cor = t.corLinhaGrade;
    } else if (cls == "TLabel") {
      if (tamanho >= 10) static_cast<TControl*>(c)->Font().SetSize(tamanho - 2);
    } else if (cls == "TPageControl") {
      auto* pc = static_cast<TPageControl*>(c);
      if (pc->Align() == alTop || pc->Align() == alClient) {
        if (pc->TabHeight == 0) pc->TabHeight = 23;
        if (pc->TabWidth == 0) pc->TabWidth = 150;
      }
    } else if (cls == "TPanel") {
      auto* p = static_cast<TPanel*>(c);
      TWinControl* pai = p->Parent();
      if (pai && (pai->ClassName() == "TTabSheet" || pai->Align() == alBottom)) {
        p->SetParentBackground(false);
        p->SetColor(t.corForm);
        p->Font().SetColor(t.corFonte);
      }
    } else if (cls == "TEdit" || cls == "TMemo" || cls == "TCurrencyEdit" || cls == "TDBEdit") {
      auto* e = static_cast<TControl*>(c);
      if (!e->Enabled()) e->SetColor(t.corDesabilitado);
    } else if (cls == "TDateEdit" || cls == "TDBDateEdit") {
      auto* e = static_cast<TControl*>(c);
      SetSeExiste(c, "PopupColor", int64_t(clWindow));
      if (!e->Enabled()) e->SetColor(t.corDesabilitado);
    } else if (cls == "TDBText") {
      auto* e = static_cast<TControl*>(c);
      e->Font().SetName(t.fonte);
      e->Font().SetSize(tamanho);
    } else if (cls == "TVXEdGrid") {
      auto* le = static_cast<TVXEdGrid*>(c);
      if (le->EditLabel()) {
        if (tamanho >= 10) le->EditLabel()->Font().SetSize(tamanho - 2);
        if (le->LabelPosition() != lpAbove)
          le->SetLabelSpacing(3);
        else
          le->SetLabelSpacing(le->EditLabel()->Font().Size() > 9 ? 0 : 3);
      }
    }
    if (idiomaCarregado) Traduz(c);
  }
  if (idiomaCarregado) Traduz(componente);
  ProcessMessages();
}

// ---------------------------------------------------------------- Carrega_Form

namespace {

String PastaProgramas() {
  String p = LeIni("caminho", "path", "VX.INI");
  if (Trim(p).empty()) return InstallDir();
  if (p.find('\\') != String::npos || (p.size() > 1 && p[1] == ':')) p = MapWindowsPath(p);
  return IncludeTrailingPathDelimiter(p);
}

void CaixaErro(const String& texto) { Application->MessageBox(texto, "Erro", MB_ICONERROR); }

String SalvarTela(const String& pacote, const String& classe) {
  return Trim(Busca_Valor("ACESSO_MENU", "NOME_FORM;NOME_BPL", "SALVAR_TELA", TextoSQL(classe) + ";" + TextoSQL(pacote))
                  .AsString());
}

// Keeps track of whether a component is still alive.
class Vigia : public TComponent {
public:
  explicit Vigia(TComponent* alvo) : alvo_(alvo) { alvo->FreeNotification(this); }
  ~Vigia() override {
    if (alvo_) alvo_->RemoveFreeNotification(this);
  }
  TComponent* Alvo() const { return alvo_; }

protected:
  void Notification(TComponent* c, TOperation op) override {
    if (op == TOperation::opRemove && c == alvo_) alvo_ = nullptr;
    TComponent::Notification(c, op);
  }

private:
  TComponent* alvo_;
};

// Drops the saved-events record of a screen that is freed.
class VigiaRegistros : public TComponent {
public:
  VigiaRegistros() : TComponent(nullptr) {}

protected:
  void Notification(TComponent* c, TOperation op) override {
    TComponent::Notification(c, op);
    if (op != TOperation::opRemove || !fFormEventStorageList) return;
    for (int i = fFormEventStorageList->Count() - 1; i >= 0; --i)
      if (fFormEventStorageList->Items(i)->Form == c) fFormEventStorageList->Delete(i);
  }
};

VigiaRegistros& Registros() {
  thread_local VigiaRegistros v;  // watches the screens of its own thread
  return v;
}

}  // namespace

void Carrega_Form(const String& Pacote, const String& NomeForm, const String& Parametro, bool Modal, bool Mostrar) {
  String pacote = Trim(Pacote);
  if (!pacote.empty()) {
    int p = Pos(".", pacote);
    if (p > 0 && Copy(pacote, p, 4) == ".exe") {
      if (pacote.find('/') != String::npos || pacote.find('\\') != String::npos)
        throw Exception("Nome de programa inválido: \"" + pacote + "\".");
      ExecutaPrograma(PastaProgramas() + pacote, {}, {});
      return;
    }
    CarregaPacote(pacote);
  }

  const TClassInfo* info = FindClassInfo(NomeForm);
  if (!info) {
    CaixaErro("Não foi possível encontrar a classe da Tela!");
    return;
  }

  TCustomForm* form = nullptr;
  std::unique_ptr<Vigia> vigia;
  try {
    sRelatorio = Parametro;
    TComponent* c = Application->CreateForm(info->Name);
    form = dynamic_cast<TCustomForm*>(c);
    if (!form) {
      c->Free();
      throw Exception("A classe " + info->Name + " não é uma tela.");
    }
    vigia = std::make_unique<Vigia>(form);

    if (SalvarTela(Pacote, form->ClassName()) == "S") {
      auto* st = new TFormEventStorage;
      st->Form = form;
      st->onClose = form->OnClose;
      st->onActivate = form->OnActivate;
      fFormEventStorageList->Add(st);
      form->FreeNotification(&Registros());
      form->OnClose = [](TObject* s, TCloseAction& a) { TSalvaOpcoesUsuario::EventoSalvaOpcoesUsuario(s, a); };
      TSalvaOpcoesUsuario::InicializaOpcoesUsuario(form);
    }

    if (sLogTelas == "S")
      GeraLog("PRINCIPAL", "ABERTURA DA TELA", oplMovimentacao, sRelatorio.empty() ? String("0") : sRelatorio, form);

    AplicaVisual(form);

    if (Modal)
      form->SetBorderIcons({biSystemMenu, biMaximize});
    else if (sysJanelas)
      sysJanelas->AddWindowBar(form, Pacote, sRelatorio);

    if (Mostrar) {
      if (Modal)
        form->ShowModal();
      else
        form->Show();
    }
  } catch (const std::exception& e) {
    CaixaErro(String("Não foi possível carregar Tela!") + "\n" + e.what());
    if (vigia && vigia->Alvo()) {
      int i = fFormEventStorageList->indexOfForm(form);
      if (i >= 0) fFormEventStorageList->Delete(i);
      vigia.reset();
      form->Free();
    }
    throw;
  }
}

// ---------------------------------------------------------------- TelaCarregada and the rest

bool TelaCarregada(const String& NomeForm, const String& Parametro) {
  auto* principal = dynamic_cast<TCustomForm*>(Application->FindComponent("fmPrincipal"));
  if (!principal) principal = Application->MainForm();
  if (!principal) return false;
  bool especial = SameText(NomeForm, "TfmRelatorios") || SameText(NomeForm, "TFmFormulario");
  for (int i = 0; i < principal->MDIChildCount(); ++i) {
    TCustomForm* f = principal->MDIChildren(i);
    if (!SameText(f->ClassName(), NomeForm)) continue;
    if (especial) {
      String cap = f->Caption();
      size_t p = cap.find("  -  ");
      if (p != String::npos) cap.resize(p);
      if (Parametro != cap) continue;
    }
    f->Show();
    f->BringToFront();
    return true;
  }
  return false;
}

void SetFormPrincipal(TCustomForm* Form) {
  // The screens in the bar keep its handlers: a second call keeps the same bar.
  if (!sysJanelas) sysJanelas = new TJanelasSistema;
  sysJanelas->SetFormPrincipal(Form);
  // From now on a refused operation opens the notice of package modUsers.
  SetMostraNegado([](bool modal) { Carrega_Form("modUsers", "TfmNegado", "", modal, true); });
}

void IniciaPageControl(TCustomForm* Form) {
  if (!Form) return;
  for (TComponent* c : Form->ComponentList())
    if (c->ClassName() == "TPageControl") {
      auto* pc = static_cast<TPageControl*>(c);
      if (pc->PageCount() > 0) pc->SetActivePageIndex(0);
    }
}

char32_t pSetFocus(TCustomForm* Form, char32_t Key) {
  if (Key == U'\'' || Key == U'"') return 0;
  if (Key == 27 && Form) {
    TWinControl* ativo = Form->ActiveControl();
    if (!ativo) return Key;
    static const char* classes[] = {"TEdit", "TDBEdit", "TButton", "TMaskEdit", "TBitBtn", "TCurrencyEdit", "TDateEdit"};
    String cls = ativo->ClassName();
    if (std::none_of(std::begin(classes), std::end(classes), [&](const char* c) { return cls == c; })) return Key;
    TNotifyEvent saida = ativo->OnExit;
    ativo->OnExit = nullptr;
    try {
      Form->SelectNext(ativo, false, true);
    } catch (...) {
      ativo->OnExit = saida;
      throw;
    }
    ativo->OnExit = saida;
    return 0;
  }
  return Key;
}

}  // namespace Funcoes
