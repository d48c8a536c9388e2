#include "WebRender.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <nlohmann/json.hpp>

#include "VXDBGrid.h"
#include "SReport.h"
#include "ServidorHttp.h"
#include "VXTabs.h"
#include "WebSessao.h"
#include "vcl/chart.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dbgrids.h"
#include "vcl/eventloop.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/grids.h"
#include "vcl/menus.h"
#include "vcl/richedit.h"
#include "vcl/stdctrls.h"

using nlohmann::json;
using namespace vcl;

namespace quelvo::web {

// ---------------------------------------------------------------- identifiers

class TWebIds : public TComponent {
public:
  TWebIds() : TComponent(nullptr) {}
  String Id(TComponent* c) {
    auto it = porComp_.find(c);
    if (it != porComp_.end()) return it->second;
    String id = "c" + std::to_string(++ultimo_);
    porComp_[c] = id;
    porId_[id] = c;
    FreeNotification(c);
    return id;
  }
  TComponent* Busca(const String& id) const {
    auto it = porId_.find(id);
    return it == porId_.end() ? nullptr : it->second;
  }
  std::map<String, int> inicioGrade;  // first row shown of each grid (by id)
  std::map<String, int> atualGrade;   // its current row when last drawn
  std::vector<String> removidos;      // freed since the page was last told
  String menuAberto, menuDono;        // the pop-up menu shown and the control it came from

protected:
  void Notification(TComponent* c, TOperation op) override {
    if (op == TOperation::opRemove) {
      auto it = porComp_.find(c);
      if (it != porComp_.end()) {
        removidos.push_back(it->second);
        porId_.erase(it->second);
        inicioGrade.erase(it->second);
        atualGrade.erase(it->second);
        porComp_.erase(it);
      }
    }
    TComponent::Notification(c, op);
  }

private:
  std::unordered_map<TComponent*, String> porComp_;
  std::unordered_map<String, TComponent*> porId_;
  uint64_t ultimo_ = 0;
};

TWebIds* NovoWebIds() {
  auto* ids = new TWebIds();
  Application->InsertComponent(ids);
  return ids;
}

String IdDe(TWebIds& ids, TComponent* c) { return ids.Id(c); }
TComponent* ComponenteDe(TWebIds& ids, const String& id) { return ids.Busca(id); }
std::vector<String> IdsRemovidos(TWebIds& ids) { return std::exchange(ids.removidos, {}); }

// ---------------------------------------------------------------- rendering

namespace {

String Base64(const std::string& bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
  out.resize(size_t(n));
  return out;
}

String TipoImagem(const std::string& d) {
  if (d.rfind("\x89PNG", 0) == 0) return "image/png";
  if (d.rfind("\xFF\xD8", 0) == 0) return "image/jpeg";
  if (d.rfind("GIF8", 0) == 0) return "image/gif";
  if (d.rfind("BM", 0) == 0) return "image/bmp";
  if (d.find("<svg") != std::string::npos) return "image/svg+xml";
  return "application/octet-stream";
}

String DataUrl(const std::string& d) { return "data:" + TipoImagem(d) + ";base64," + Base64(d); }

// Where the page gets a picture: kept by the session and fetched by its key (the state stays small
// and the browser caches it); outside a session, in the node itself.
String Src(const std::string& d) {
  if (TWebSessao* s = TWebSessao::Atual()) return "/api/imagem?c=" + s->GuardaImagem(d);
  return DataUrl(d);
}

json Itens(const TStrings& l) {
  json a = json::array();
  for (int i = 0; i < l.Count(); ++i) a.push_back(l.Get(i));
  return a;
}

// The page of a grid: the one the browser paged to, until the current row moves; then the page
// that holds the current row.
int InicioGrade(TWebIds& ids, const String& id, int atual, int total) {
  auto it = ids.inicioGrade.find(id);
  auto at = ids.atualGrade.find(id);
  int inicio;
  if (it != ids.inicioGrade.end() && at != ids.atualGrade.end() && at->second == atual) {
    inicio = it->second;
  } else {
    inicio = atual >= 1 ? ((atual - 1) / kLinhasPagina) * kLinhasPagina + 1 : 1;
  }
  ids.atualGrade[id] = atual;
  if (inicio > total) inicio = std::max(1, total - kLinhasPagina + 1);
  if (inicio < 1) inicio = 1;
  ids.inicioGrade[id] = inicio;
  return inicio;
}

void GradeDados(TWebIds& ids, const String& id, TCustomDBGrid& g, json& j) {
  json cols = json::array();
  for (int i = 0; i < g.Columns().Count(); ++i) {
    TColumn* c = g.Columns().Items(i);
    if (!c->Visible()) continue;
    json col = {{"indice", i}, {"titulo", c->Title().Caption()}, {"largura", c->Width()},
                {"alinhamento", int(c->Alignment())}};
    if (auto* vc = dynamic_cast<TVXColumn*>(c); vc && vc->CheckBox) col["marca"] = vc->ValueChecked;
    cols.push_back(col);
  }
  j["colunas"] = cols;
  TDataSet* ds = g.DataSet();
  json linhas = json::array(), negrito = json::array();
  int total = 0, atual = -1, inicio = 1;
  if (ds && ds->Active()) {
    total = ds->RecordCount();
    atual = ds->RecNo();
    inicio = InicioGrade(ids, id, atual, total);
    for (int r = inicio; r < inicio + kLinhasPagina && r <= total; ++r) {
      if (!ds->SetDisplayRecord(r)) break;
      json l = json::array();
      int primeira = -1;
      for (int i = 0; i < g.Columns().Count(); ++i) {
        TColumn* c = g.Columns().Items(i);
        if (!c->Visible()) continue;
        if (primeira < 0) primeira = i;
        TField* f = c->Field();
        auto* vc = dynamic_cast<TVXColumn*>(c);
        l.push_back(!f ? String() : vc && vc->CheckBox ? f->Text() : f->DisplayText());
      }
      linhas.push_back(l);
      // A row the screen draws in bold (its first column's font tells).
      negrito.push_back(g.OnDrawColumnCell && primeira >= 0 && g.CellFontOf(primeira).Style().Contains(fsBold));
    }
    ds->ResetDisplayRecord();
  }
  j["total"] = total;
  j["inicio"] = inicio;
  j["atual"] = atual;
  j["linhas"] = linhas;
  if (std::find(negrito.begin(), negrito.end(), json(true)) != negrito.end()) j["negrito"] = negrito;
  j["colunaAtual"] = g.SelectedIndex();
}

// A colour as the page paints it; system colours as the desktop's default theme shows them.
String CorCss(TColor c) {
  switch (c) {
    case clWindow: case clMenu: return "#ffffff";
    case clBtnFace: return "#f0f0f0";
    case clBtnShadow: return "#a0a0a0";
    case clGrayText: return "#6d6d6d";
    case clHighlight: return "#0078d7";
    case clHighlightText: return "#ffffff";
    case clInfoBk: return "#ffffe1";
    case clWindowText: case clBtnText: case clMenuText: case clInfoText: return "#000000";
    default: break;
  }
  if (c & clSystemColor) return "#d4d4d4";
  char b[8];
  std::snprintf(b, sizeof b, "#%02x%02x%02x", unsigned(c & 0xFF), unsigned((c >> 8) & 0xFF), unsigned((c >> 16) & 0xFF));
  return b;
}

// The cells of the rows shown that are not drawn plainly: [linha, coluna, {cor, corTexto, negrito, ordem}].
json EstilosGrade(TStringGrid& g, const std::vector<int>& linhas) {
  json out = json::array();
  bool cores = bool(g.OnDrawCell);
  for (int r : linhas) cores = cores || g.RowColors(r) != clDefault;
  for (int c = 0; c < g.ColCount() && !cores; ++c) cores = g.ColColors(c) != clDefault;
  if (!cores) return out;
  for (int r : linhas)
    for (int c = 0; c < g.ColCount(); ++c) {
      const TGridCellStyle e = g.CellStyleOf(c, r);
      if (e == TGridCellStyle{}) continue;
      json x = json::object();
      if (e.Color != clDefault) x["cor"] = CorCss(e.Color);
      if (e.FontColor != clDefault) x["corTexto"] = CorCss(e.FontColor);
      if (e.Bold) x["negrito"] = true;
      if (e.SortMark) x["ordem"] = true;
      out.push_back({r, c, x});
    }
  return out;
}

void GradeTexto(TWebIds& ids, const String& id, TStringGrid& g, json& j) {
  j["colunas"] = g.ColCount();
  if (g.Options.Contains(goEditing)) j["editavel"] = true;
  j["fixasColunas"] = g.FixedCols();
  j["fixasLinhas"] = g.FixedRows();
  j["total"] = g.RowCount();
  j["coluna"] = g.Col();
  j["linha"] = g.Row();
  json larguras = json::array();
  for (int c = 0; c < g.ColCount(); ++c) larguras.push_back(g.ColWidths(c));
  j["larguras"] = larguras;
  // Fixed rows always; the other rows by page (row numbers 0-based as the grid's).
  json fixas = json::array();
  for (int r = 0; r < g.FixedRows() && r < g.RowCount(); ++r) fixas.push_back(g.Rows(r));
  j["cabecalho"] = fixas;
  const int dados = g.RowCount() - g.FixedRows();
  int inicio = InicioGrade(ids, id, g.Row() - g.FixedRows() + 1, dados);
  json linhas = json::array();
  std::vector<int> mostradas;
  for (int r = 0; r < g.FixedRows() && r < g.RowCount(); ++r) mostradas.push_back(r);
  for (int k = inicio; k < inicio + kLinhasPagina && k <= dados; ++k) {
    linhas.push_back(g.Rows(g.FixedRows() + k - 1));
    mostradas.push_back(g.FixedRows() + k - 1);
  }
  j["inicio"] = inicio;
  j["linhas"] = linhas;
  json estilos = EstilosGrade(g, mostradas);
  if (!estilos.empty()) j["estilos"] = estilos;
}

// Inside a disabled container (a register's data panel while browsing): the control takes no input.
bool EmContainerDesabilitado(const TControl& c) {
  for (const TWinControl* p = c.Parent(); p; p = p->Parent())
    if (!p->Enabled()) return true;
  return false;
}

void Botao(json& j, TPicture& glifo, int papel) {
  j["tipo"] = "botao";
  if (!glifo.Empty()) j["glifo"] = Src(glifo.Data);
  if (papel) j["papel"] = papel;
}

}  // namespace

json RenderNo(TWebIds& ids, TControl& c) {
  json j;
  const String id = ids.Id(&c);
  j["id"] = id;
  j["classe"] = c.ClassName();
  j["nome"] = c.Name();
  j["visivel"] = c.Visible();
  if (!c.Visible()) return j;
  j["esq"] = c.Left();
  j["topo"] = c.Top();
  j["larg"] = c.Width();
  j["alt"] = c.Height();
  j["align"] = AlignToString(c.Align());
  j["habilitado"] = c.Enabled();
  j["texto"] = c.Text();
  if (!c.Hint().empty()) j["dica"] = c.Hint();
  if (c.OnDblClick) j["duplo"] = true;
  if (c.OnClick) j["clique"] = true;
  if (c.PopupMenu() || dynamic_cast<const TVXDBGrid*>(&c)) j["menu"] = true;

  if (auto* e = dynamic_cast<TCustomEdit*>(&c)) {
    j["somenteLeitura"] = e->ReadOnly() || EmContainerDesabilitado(c);
    if (e->PasswordChar() != 0) {
      // A password never goes back to the browser: only whether there is one.
      j["senha"] = true;
      j["texto"] = "";
      j["preenchido"] = !e->Text().empty();
    }
    if (e->MaxLength() > 0) j["maxLen"] = e->MaxLength();
    if (auto* m = dynamic_cast<TCustomMaskEdit*>(&c); m && m->IsMasked() && e->PasswordChar() == 0) {
      // The page keeps the text as the mask shows it, literals and blanks in place.
      j["mascara"] = m->EditMask();
      j["texto"] = m->EditText();
    }
    if (dynamic_cast<TCustomMemo*>(&c)) j["tipo"] = "memo";
    if (dynamic_cast<TDBRichEdit*>(&c)) j["rico"] = true;  // the page reports its selection
    if (auto* cb = dynamic_cast<TCustomComboBox*>(&c)) {
      j["tipo"] = "combo";
      j["itens"] = Itens(cb->Items());
      j["indice"] = cb->ItemIndex();
      j["somenteLista"] = cb->Style() == csDropDownList;
    } else if (!j.contains("tipo")) {
      j["tipo"] = "edit";
    }
  } else if (auto* lb = dynamic_cast<TListBox*>(&c)) {
    j["tipo"] = "lista";
    j["itens"] = Itens(lb->Items());
    j["indice"] = lb->ItemIndex();
  } else if (auto* rg = dynamic_cast<TCustomRadioGroup*>(&c)) {
    j["tipo"] = "radiogrupo";
    j["itens"] = Itens(rg->Items());
    j["indice"] = rg->ItemIndex();
    j["colunas"] = rg->Columns();
  } else if (auto* cx = dynamic_cast<TCheckBox*>(&c)) {
    j["tipo"] = "check";
    j["marcado"] = cx->Checked();
    // A data-aware box over an empty value is grayed; unless grayed is a choice, it shows unchecked.
    j["estado"] = cx->State() == cbGrayed && !cx->AllowGrayed() ? int(cbUnchecked) : int(cx->State());
  } else if (auto* rb = dynamic_cast<TRadioButton*>(&c)) {
    j["tipo"] = "radio";
    j["marcado"] = rb->Checked();
  } else if (auto* bb = dynamic_cast<TBitBtn*>(&c)) {
    Botao(j, bb->Glyph(), int(bb->Tag));
    j["padrao"] = bb->Default();
    j["cancelar"] = bb->Cancel();
  } else if (auto* b = dynamic_cast<TButton*>(&c)) {
    j["tipo"] = "botao";
    j["padrao"] = b->Default();
    j["cancelar"] = b->Cancel();
  } else if (auto* sb = dynamic_cast<TSpeedButton*>(&c)) {
    Botao(j, sb->Glyph(), int(sb->Tag));
    if (sb->Down()) j["abaixado"] = true;
  } else if (auto* tbt = dynamic_cast<TToolButton*>(&c)) {
    if (tbt->Style == tbsSeparator || tbt->Style == tbsDivider) {
      j["tipo"] = "outro";
    } else {
      j["tipo"] = "botao";
      if (tbt->Down()) j["abaixado"] = true;
    }
  } else if (auto* pc = dynamic_cast<TPageControl*>(&c)) {
    j["tipo"] = "paginas";
    json abas = json::array();
    for (int i = 0; i < pc->PageCount(); ++i) {
      TTabSheet* p = pc->Pages(i);
      if (!p->TabVisible()) continue;
      abas.push_back({{"id", ids.Id(p)}, {"titulo", p->Caption().empty() ? p->Name() : p->Caption()},
                      {"ativa", p == pc->ActivePage()}, {"indice", i}});
    }
    j["abas"] = abas;
  } else if (auto* g = dynamic_cast<TCustomDBGrid*>(&c)) {
    j["tipo"] = "gradeDados";
    GradeDados(ids, id, *g, j);
  } else if (auto* sg = dynamic_cast<TStringGrid*>(&c)) {
    j["tipo"] = "gradeTexto";
    GradeTexto(ids, id, *sg, j);
  } else if (auto* tv = dynamic_cast<TTreeView*>(&c)) {
    j["tipo"] = "arvore";
    json nos = json::array();
    for (const auto& r : tv->Rows())
      nos.push_back({{"indice", r.Node->AbsoluteIndex()}, {"texto", r.Node->Text()}, {"nivel", r.Level},
                     {"filhos", r.HasChildren}, {"aberto", r.Expanded}, {"sel", r.Selected}});
    j["nos"] = nos;
  } else if (auto* grafico = dynamic_cast<TChartControl*>(&c)) {
    // A chart is sent as the picture of its drawing at its size.
    j["tipo"] = "imagem";
    j["src"] = Src(grafico->PaintToPng(std::max(c.Width(), 40), std::max(c.Height(), 40)));
    j["esticar"] = true;
  } else if (auto* previa = dynamic_cast<TprPreviewPanel*>(&c)) {
    // A report preview is sent as the picture of its current page at its scale; the page scrolls.
    j["tipo"] = "imagem";
    j["rolar"] = true;
    const String png = previa->PaintToPng();
    if (!png.empty()) j["src"] = Src(png);
  } else if (auto* im = dynamic_cast<TImage*>(&c)) {
    j["tipo"] = "imagem";
    if (!im->Picture().Empty()) j["src"] = Src(im->Picture().Data);
    j["esticar"] = im->Stretch();
  } else if (dynamic_cast<TVXTabs*>(&c)) {
    j["tipo"] = "abasJanelas";  // drawn by the page's own window strip
  } else if (auto* l = dynamic_cast<TCustomLabel*>(&c)) {
    j["tipo"] = "rotulo";
    if (l->FocusControl()) j["rotuloDe"] = ids.Id(l->FocusControl());
    if (l->Alignment() != taLeftJustify) j["alinhamento"] = int(l->Alignment());
  } else if (dynamic_cast<TGroupBox*>(&c)) {
    j["tipo"] = "grupo";
  } else if (dynamic_cast<TTabSheet*>(&c)) {
    j["tipo"] = "pagina";
  } else if (auto* f = dynamic_cast<TCustomForm*>(&c)) {
    j["tipo"] = "form";
    j["titulo"] = f->Caption();
    j["mdi"] = f->FormStyle() == fsMDIChild;
    j["modal"] = f->Modal();
    j["controleAtivo"] = f->ActiveControl() ? json(ids.Id(f->ActiveControl())) : json(nullptr);
    // The controls Tab goes through, in the form's order: the page moves its focus by it at once.
    std::vector<TWinControl*> ordem;
    f->GetTabOrderList(ordem);
    json tabs = json::array();
    for (TWinControl* w : ordem)
      if (w->TabStop() && w->CanFocus() && w->Showing()) tabs.push_back(ids.Id(w));
    j["tabs"] = tabs;
  } else if (auto* tb = dynamic_cast<TTrackBar*>(&c)) {
    j["tipo"] = "faixa";
    j["min"] = tb->Min();
    j["max"] = tb->Max();
    j["posicao"] = tb->Position();
  } else if (auto* pb = dynamic_cast<TProgressBar*>(&c)) {
    j["tipo"] = "progresso";
    j["min"] = pb->Min();
    j["max"] = pb->Max();
    j["posicao"] = pb->Position();
  } else if (auto* sb = dynamic_cast<TStatusBar*>(&c)) {
    j["tipo"] = "barraStatus";
    json paineis = json::array();
    if (sb->SimplePanel) paineis.push_back({{"texto", sb->SimpleText}, {"larg", -1}});
    else
      for (const TStatusPanel& p : sb->Panels) paineis.push_back({{"texto", p.Text}, {"larg", p.Width}});
    j["paineis"] = paineis;
  } else if (dynamic_cast<TWinControl*>(&c)) {
    j["tipo"] = "painel";
    if (dynamic_cast<TScrollBox*>(&c)) j["rolar"] = true;
  } else {
    j["tipo"] = "outro";
  }
  // A button meant to be drawn by a picture it does not have goes with the words of its hint, small.
  // One too narrow for two short lines of it shows an ellipsis; the hint stays as its tooltip.
  if (j["tipo"] == "botao" && c.Text().empty() && !j.contains("glifo") && !c.Hint().empty()) {
    const int porLinha = (c.Width() - 4) / 6;  // characters of the small font
    const bool cabe = c.Width() <= 0 || 2 * porLinha >= vcl::Length(c.Hint());
    j["texto"] = cabe ? c.Hint() : String("…");
    j["compacto"] = true;
  }
  if (auto* w = dynamic_cast<TWinControl*>(&c)) {
    json filhos = json::array();
    for (TControl* f : w->ControlList()) filhos.push_back(ids.Id(f));
    j["filhos"] = filhos;
  }
  return j;
}

namespace {

void Nos(TWebIds& ids, TControl& c, std::vector<std::pair<String, json>>& out) {
  json j = RenderNo(ids, c);
  String id = j["id"];
  out.emplace_back(std::move(id), std::move(j));
  if (!c.Visible()) return;
  if (auto* w = dynamic_cast<TWinControl*>(&c))
    for (TControl* f : w->ControlList()) Nos(ids, *f, out);
}

json Arvore(const std::vector<std::pair<String, json>>& nos, size_t& i) {
  json j = nos[i++].second;
  if (j.contains("filhos")) {
    json filhos = json::array();
    for (size_t k = 0; k < j["filhos"].size(); ++k) filhos.push_back(Arvore(nos, i));
    j["filhos"] = filhos;
  }
  return j;
}

}  // namespace

void RenderNos(TWebIds& ids, TCustomForm& form, std::vector<std::pair<String, json>>& out) { Nos(ids, form, out); }

json RenderForm(TWebIds& ids, TCustomForm& form) {
  std::vector<std::pair<String, json>> nos;
  Nos(ids, form, nos);
  size_t i = 0;
  json j = Arvore(nos, i);
  j["timers"] = TimersDe(ids, form);
  return j;
}

json TimersDe(TWebIds& ids, TCustomForm& form) {
  json out = json::array();
  for (TTimer* t : ThreadTimers()) {
    if (!t->Enabled() || !t->OnTimer || t->Interval() <= 0) continue;
    TComponent* dono = t->Owner();
    while (dono && dono != &form && !dynamic_cast<TCustomForm*>(dono)) dono = dono->Owner();
    if (dono == &form) out.push_back({{"id", ids.Id(t)}, {"intervalo", t->Interval()}});
  }
  return out;
}

std::string AceitaDoFiltro(const String& filtro) {
  std::vector<String> partes = vcl::SplitString(filtro, "|");
  std::string aceita;
  for (size_t i = 1; i < partes.size(); i += 2)
    for (const String& m : vcl::SplitString(partes[i], ";")) {
      const String t = vcl::Trim(m);
      if (t == "*.*" || t == "*") return {};
      if (t.rfind("*.", 0) != 0 || t.size() < 3) continue;
      const std::string ext = vcl::LowerCase(t.substr(1));
      if (("," + aceita + ",").find("," + ext + ",") == std::string::npos) aceita += (aceita.empty() ? "" : ",") + ext;
    }
  return aceita;
}

namespace {
json ItensMenu(const TMenuItem& pai) {
  json a = json::array();
  for (int i = 0; i < pai.Count(); ++i) {
    const TMenuItem& it = *pai.Items(i);
    if (!it.Visible()) continue;
    if (it.IsLine()) {
      a.push_back({{"indice", i}, {"linha", true}});
      continue;
    }
    json n = {{"indice", i}, {"texto", it.Caption()}, {"habilitado", it.Enabled()}};
    if (it.Checked()) n["marcado"] = true;
    if (it.Count()) n["itens"] = ItensMenu(it);
    a.push_back(std::move(n));
  }
  return a;
}
}  // namespace

json RenderMenuContexto(TWebIds& ids) {
  auto* menu = dynamic_cast<TPopupMenu*>(ids.Busca(ids.menuAberto));
  if (!menu) return nullptr;
  return {{"id", ids.menuAberto}, {"itens", ItensMenu(*menu->Items())}};
}

json RenderDialogo(const TDialogo& d) {
  json b = json::array();
  for (TMsgDlgBtn x : d.Botoes) b.push_back(MsgDlgBtnToString(x));
  if (d.Tipo == TDialogo::dArquivo)
    return {{"tipo", "arquivo"},
            {"texto", d.Texto},
            {"titulo", d.Titulo},
            {"icone", MsgDlgTypeToString(d.Icone)},
            {"botoes", b},
            {"padrao", MsgDlgBtnToString(d.Padrao)},
            {"aceita", AceitaDoFiltro(d.Filtro)},
            {"varios", d.Varios},
            {"limite", TLimitesHttp{}.MaxEnvio}};
  return {{"tipo", d.Tipo == TDialogo::dEntrada ? "entrada" : "mensagem"},
          {"texto", d.Texto},
          {"titulo", d.Titulo},
          {"icone", MsgDlgTypeToString(d.Icone)},
          {"botoes", b},
          {"padrao", MsgDlgBtnToString(d.Padrao)},
          {"senha", d.Senha},
          {"valor", d.Senha ? String() : d.Valor}};
}

// ---------------------------------------------------------------- events

namespace {

bool Pronto(TControl* c) { return c && c->Showing() && c->EnabledInTree(); }

void Foca(TCustomForm* f, TWinControl* w) {
  if (f && w && w->CanFocus() && f->ActiveControl() != w) f->SetActiveControl(w);
}

}  // namespace

bool AplicaEvento(TWebSessao& s, const json& ev) {
  TWebIds& ids = s.Ids();
  const String tipo = ev.value("tipo", "");
  TComponent* alvo = ids.Busca(ev.value("alvo", ""));
  if (!alvo) return false;

  if (tipo == "pagina") {
    ids.inicioGrade[ev.value("alvo", "")] = std::max(1, ev.value("inicio", 1));
    return true;
  }
  if (tipo == "timer") {
    auto* t = dynamic_cast<TTimer*>(alvo);
    if (!t || !t->Enabled() || !t->OnTimer) return false;
    if (!s.Modais().empty()) {
      auto* dono = dynamic_cast<TCustomForm*>(t->Owner());
      if (dono != s.Modais().back()) return false;
    }
    t->Fire();
    return true;
  }

  // A pop-up menu lasts until its item is chosen or the user does something else (text and focus
  // the page sends on its way to the menu do not count).
  const bool fechaMenu = tipo != "texto" && tipo != "foco";
  const String menuAberto = fechaMenu ? std::exchange(ids.menuAberto, {}) : ids.menuAberto;
  const String menuDono = fechaMenu ? std::exchange(ids.menuDono, {}) : ids.menuDono;
  if (tipo == "fecharMenu") return true;
  if (tipo == "itemMenu") {
    auto* menu = dynamic_cast<TPopupMenu*>(alvo);
    auto* dono = dynamic_cast<TControl*>(ids.Busca(menuDono));
    if (!menu || ev.value("alvo", "") != menuAberto || !dono || !Pronto(dono)) return false;
    if (!s.Modais().empty() && dono->ParentForm() != s.Modais().back() && dono != s.Modais().back()) return false;
    TMenuItem* it = menu->Items();
    for (const json& i : ev["caminho"]) {
      const int k = i.get<int>();
      if (k < 0 || k >= it->Count()) return false;
      it = it->Items(k);
      if (!it->Visible() || !it->Enabled() || it->IsLine()) return false;
    }
    if (it == menu->Items() || it->Count() > 0) return false;
    it->Click();
    return true;
  }

  auto* c = dynamic_cast<TControl*>(alvo);
  if (!c) return false;
  TCustomForm* form = dynamic_cast<TCustomForm*>(c);
  if (!form) form = c->ParentForm();
  if (!form) return false;
  if (!s.Modais().empty() && form != s.Modais().back()) return false;
  // Only the screen the page shows takes input; another one is reached through its tab first.
  if (s.Modais().empty() && tipo != "fechar" && tipo != "ativar" && !s.TelaMostrada().empty() &&
      ids.Id(form) != s.TelaMostrada())
    return false;

  if (tipo == "fechar" && c == form) {
    TCustomForm* f = form;
    f->Close();
    // No minimised or hidden windows in a browser: a screen that closed (hidden or minimised, as
    // its OnClose chose) goes; one whose OnCloseQuery refused stays.
    if (!f->Visible() || (f->FormStyle() == fsMDIChild && f->WindowState() == wsMinimized)) f->Release();
    return true;
  }
  if (tipo == "ativar" && c == form) {
    form->Show();
    return true;
  }
  if (!Pronto(c)) return false;
  auto* w = dynamic_cast<TWinControl*>(c);

  if (tipo == "clique") {
    UserClick(c);
  } else if (tipo == "contexto") {
    // A right click: the control's pop-up menu (a data grid builds its own for the column).
    TPopupMenu* menu = nullptr;
    if (auto* vg = dynamic_cast<TVXDBGrid*>(c)) {
      Foca(form, vg);
      menu = vg->RightClick(ev.value("coluna", -1));
    } else if ((menu = c->PopupMenu())) {
      menu->PopupComponent = c;
      menu->Popup(0, 0);
    }
    if (!menu) return false;
    ids.menuAberto = ids.Id(menu);
    ids.menuDono = ids.Id(c);
  } else if (tipo == "duplo") {
    // A double click: the first click has already gone as its own event (a grid's row moved).
    if (!c->OnDblClick) return false;
    Foca(form, w);
    c->DblClick();
  } else if (tipo == "foco") {
    Foca(form, w);
  } else if (tipo == "texto") {
    auto* e = dynamic_cast<TCustomEdit*>(c);
    if (!e || e->ReadOnly()) return false;
    String valor = TextoDigitado(ev.value("valor", ""));
    auto* m = dynamic_cast<TCustomMaskEdit*>(e);
    TMaskEdit forma(nullptr);
    if (m) {
      forma.SetEditMask(m->EditMask());
      forma.SetText(valor);
    }
    if (m && m->IsMasked()) {
      valor = forma.EditText();  // as the mask shows it (literals in place), whatever the page sent
      if (m->EditText() == valor) return true;
    } else if (e->Text() == valor) {
      return true;
    }
    Foca(form, e);
    if (form->ActiveControl() != e) return false;  // the focus was refused
    if (m && m->EditMask() != forma.EditMask()) {
      // Entering the edit changed its mask (a data-aware edit takes its field's): the characters
      // typed go into the new one.
      const String digitado = forma.Text();
      forma.SetEditMask(m->EditMask());
      valor = m->IsMasked() ? forma.EditText() : digitado;
    }
    e->SelectAll();
    e->SetSelText(valor);
  } else if (tipo == "tecla") {
    TShiftState sh;
    if (ev.value("shift", false)) sh.Include(ssShift);
    if (ev.value("ctrl", false)) sh.Include(ssCtrl);
    if (ev.value("alt", false)) sh.Include(ssAlt);
    if (c != form) Foca(form, w);  // a key pressed on no control goes to the form's active one
    form->PressKey(Word(ev.value("tecla", 0)), sh);
  } else if (tipo == "item") {
    const int i = ev.value("indice", -1);
    if (auto* cb = dynamic_cast<TCustomComboBox*>(c)) {
      if (i < 0 || i >= cb->Items().Count()) return false;
      Foca(form, cb);
      cb->SelectByUser(i);
    } else if (auto* rg = dynamic_cast<TCustomRadioGroup*>(c)) {
      if (i < 0 || i >= rg->Items().Count()) return false;
      rg->SelectByUser(i);
    } else if (auto* lb = dynamic_cast<TListBox*>(c)) {
      if (i < 0 || i >= lb->Items().Count()) return false;
      Foca(form, lb);
      lb->SetItemIndex(i);
      lb->Click();
    } else if (auto* tv = dynamic_cast<TTreeView*>(c)) {
      if (i < 0 || i >= tv->Items().Count() || !tv->Items()[i]->IsVisible()) return false;
      Foca(form, tv);
      tv->UserClickNode(tv->Items()[i]);
    } else {
      return false;
    }
  } else if (tipo == "expandir") {
    auto* tv = dynamic_cast<TTreeView*>(c);
    const int i = ev.value("indice", -1);
    if (!tv || i < 0 || i >= tv->Items().Count() || !tv->Items()[i]->IsVisible()) return false;
    tv->UserToggle(tv->Items()[i]);
  } else if (tipo == "titulo") {
    auto* g = dynamic_cast<TCustomDBGrid*>(c);
    const int col = ev.value("coluna", -1);
    if (!g || col < 0 || col >= g->Columns().Count()) return false;
    if (auto* vg = dynamic_cast<TVXDBGrid*>(g)) vg->UserTitleClick(col);
    else g->ClickTitle(col);
  } else if (tipo == "posicao") {
    auto* tb = dynamic_cast<TTrackBar*>(c);
    if (!tb) return false;
    Foca(form, tb);
    tb->SetPosition(ev.value("valor", tb->Position()));
  } else if (tipo == "selecao") {
    auto* r = dynamic_cast<TDBRichEdit*>(c);
    if (!r) return false;
    const String t = r->Text();
    const int ini = PosicaoNoTexto(t, std::max(0, ev.value("inicio", 0)));
    const int fim = PosicaoNoTexto(t, std::max(0, ev.value("inicio", 0)) + std::max(0, ev.value("tamanho", 0)));
    Foca(form, r);
    r->Select(ini, fim - ini);
  } else if (tipo == "meio") {
    c->UserMouseDown(mbMiddle);
  } else if (tipo == "aba") {
    auto* pc = dynamic_cast<TPageControl*>(c);
    const int i = ev.value("indice", -1);
    if (!pc || i < 0 || i >= pc->PageCount() || !pc->Pages(i)->TabVisible()) return false;
    pc->SelectTabByUser(pc->Pages(i));
  } else if (tipo == "celula") {
    const int col = ev.value("coluna", 0), lin = ev.value("linha", 0);
    if (auto* g = dynamic_cast<TCustomDBGrid*>(c)) {
      Foca(form, g);
      TDataSet* ds = g->DataSet();
      if (!ds || !ds->Active() || lin < 1 || lin > ds->RecordCount()) return false;
      if (ds->RecNo() != lin) ds->SetRecNo(lin);
      // The grid's own reaction (a check-box column ticks), then the screen's OnCellClick.
      g->ClickCurrentCell(col);
    } else if (auto* sg = dynamic_cast<TStringGrid*>(c)) {
      // Any cell, a header too (the screen's mouse handler sees which one).
      Foca(form, sg);
      if (col < 0 || col >= sg->ColCount() || lin < 0 || lin >= sg->RowCount()) return false;
      sg->UserClickCell(col, lin);
    } else {
      return false;
    }
  } else if (tipo == "textoCelula") {
    // Text typed into a cell of a string grid: the keys go through the screen's handlers.
    auto* sg = dynamic_cast<TStringGrid*>(c);
    const int col = ev.value("coluna", 0), lin = ev.value("linha", 0);
    if (!sg || !sg->Options.Contains(goEditing) || col < sg->FixedCols() || col >= sg->ColCount() ||
        lin < sg->FixedRows() || lin >= sg->RowCount())
      return false;
    Foca(form, sg);
    if (form->ActiveControl() != sg) return false;  // the focus was refused
    sg->UserEditCell(col, lin, TextoDigitado(ev.value("valor", "")));
  } else {
    return false;
  }
  return true;
}

bool EventoValido(const json& ev) {
  if (!ev.is_object() || !ev.contains("tipo") || !ev["tipo"].is_string()) return false;
  const std::string tipo = ev["tipo"];
  auto texto = [&](const char* n) { return ev.contains(n) && ev[n].is_string(); };
  auto inteiro = [&](const char* n, bool exigido = true) {
    if (!ev.contains(n)) return !exigido;
    const json& v = ev[n];
    return v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
  };
  auto logico = [&](const char* n) { return !ev.contains(n) || ev[n].is_boolean(); };
  if (tipo == "empresa") return texto("pat");
  if (tipo == "menu") return texto("nivel");
  if (!texto("alvo")) return false;
  if (tipo == "clique" || tipo == "duplo" || tipo == "foco" || tipo == "timer" || tipo == "fechar" || tipo == "ativar" || tipo == "meio")
    return true;
  if (tipo == "texto") return texto("valor");
  if (tipo == "tecla")
    return inteiro("tecla") && ev["tecla"].get<int64_t>() >= 0 && ev["tecla"].get<int64_t>() <= 0xFFFF &&
           logico("shift") && logico("ctrl") && logico("alt");
  if (tipo == "item" || tipo == "aba" || tipo == "expandir") return inteiro("indice");
  if (tipo == "titulo") return inteiro("coluna");
  if (tipo == "contexto") return inteiro("coluna", false);
  if (tipo == "fecharMenu") return true;
  if (tipo == "itemMenu") {
    if (!ev.contains("caminho") || !ev["caminho"].is_array() || ev["caminho"].empty() || ev["caminho"].size() > 8)
      return false;
    for (const json& i : ev["caminho"])
      if (!i.is_number_integer() || i.get<int64_t>() < 0 || i.get<int64_t>() > 10000) return false;
    return true;
  }
  if (tipo == "celula") return inteiro("coluna") && inteiro("linha");
  if (tipo == "textoCelula") return inteiro("coluna") && inteiro("linha") && texto("valor");
  if (tipo == "selecao") return inteiro("inicio") && inteiro("tamanho");
  if (tipo == "pagina") return inteiro("inicio");
  if (tipo == "posicao") return inteiro("valor");
  return false;
}

std::string TipoDaImagem(const std::string& bytes) { return TipoImagem(bytes); }

String TextoDigitado(const String& texto) {
  String out;
  out.reserve(texto.size());
  for (size_t i = 0; i < texto.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(texto[i]);
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F) continue;
    // C1 controls: U+0080 to U+009F, two bytes C2 80 to C2 9F.
    if (c == 0xC2 && i + 1 < texto.size() && static_cast<unsigned char>(texto[i + 1]) >= 0x80 &&
        static_cast<unsigned char>(texto[i + 1]) <= 0x9F) {
      ++i;
      continue;
    }
    out += char(c);
  }
  return out;
}

int PosicaoNoTexto(const String& texto, int posicaoNaPagina) {
  const std::u32string u = vcl::Utf8ToU32(texto);
  int pagina = 0;
  for (size_t i = 0; i < u.size(); ++i) {
    if (pagina >= posicaoNaPagina) return int(i);
    if (u[i] == U'\r' && i + 1 < u.size() && u[i + 1] == U'\n') continue;  // CR LF is one "\n" there
    pagina += u[i] > 0xFFFF ? 2 : 1;
  }
  return int(u.size());
}

}  // namespace quelvo::web
