#include "WebPrincipal.h"

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "ClassesSis.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Login.h"
#include "Funcoes/Telas.h"
#include "Tabela.h"
#include "VXDatabase.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "VXTabs.h"
#include "WebRender.h"
#include "WebServidor.h"
#include "WebSessao.h"
#include "vcl/comctrls.h"
#include "vcl/forms.h"
#include "vcl/paths.h"
#include "vcl/registry.h"
#include "vcl/strings.h"

using nlohmann::json;
using namespace vcl;

namespace quelvo::web {

TPrincipalWeb* PrincipalAtual() {
  TWebSessao* s = TWebSessao::Atual();
  return s ? static_cast<TPrincipalWeb*>(s->Dados.get()) : nullptr;
}

void TPrincipalWeb::MenuCarregado() {
  std::string texto = MenuJson().dump();
  std::lock_guard<std::mutex> g(mMenu_);
  menuTexto_ = std::move(texto);
}

std::string TPrincipalWeb::MenuTexto() const {
  std::lock_guard<std::mutex> g(mMenu_);
  return menuTexto_.empty() ? "[]" : menuTexto_;
}

String TPrincipalWeb::ArquivoOferecido() const {
  std::lock_guard<std::mutex> g(mMenu_);
  return arquivo_;
}

bool TPrincipalWeb::OfertaEImpressao() const {
  std::lock_guard<std::mutex> g(mMenu_);
  return impressao_;
}

void TPrincipalWeb::OfereceArquivo(const String& caminho) {
  // A file handed out to save into is offered once, whoever offers it first.
  for (auto it = saidas_.begin(); it != saidas_.end(); ++it)
    if (ExtractFilePath(*it) == ExtractFilePath(caminho)) {
      saidas_.erase(it);
      break;
    }
  std::lock_guard<std::mutex> g(mMenu_);
  arquivo_ = caminho;
  impressao_ = false;
  ++ofertas_;
}

void TPrincipalWeb::OfereceImpressao(TWebSessao& s, const String& arquivo) {
  const String pasta = IncludeTrailingPathDelimiter(s.PastaEnvios());
  if (arquivo.rfind(pasta, 0) == 0) {
    OfereceArquivo(arquivo);
  } else {
    // A file the printing removes afterwards: a copy of it is the session's.
    const String ext = ExtractFileExt(arquivo);
    const String copia = ArquivoSaida(s, "impressao", ext.empty() ? String() : ext.substr(1));
    std::error_code ec;
    std::filesystem::copy_file(std::string(arquivo), std::string(copia),
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) throw vcl::Exception("Não foi possível preparar o arquivo da impressão.");
    OfereceArquivo(copia);
  }
  std::lock_guard<std::mutex> g(mMenu_);
  impressao_ = SameText(ExtractFileExt(arquivo_), ".pdf");
}

String TPrincipalWeb::ArquivoSaida(TWebSessao& s, const String& sugestao, const String& extensao) {
  String nome = NomeEnviado(Trim(sugestao).empty() ? std::string("relatorio") : std::string(RemoveAcentos(sugestao)));
  if (!extensao.empty() && ExtractFileExt(nome).empty()) nome += "." + extensao;
  const std::filesystem::path pasta = std::filesystem::path(std::string(s.PastaEnvios())) / ("saida-" + Aleatorio(4));
  std::error_code ec;
  std::filesystem::create_directories(pasta, ec);
  if (ec) throw vcl::Exception("Não foi possível criar a pasta dos arquivos da sessão.");
  const String arquivo = (pasta / std::string(nome)).string();
  saidas_.push_back(arquivo);
  return arquivo;
}

void TPrincipalWeb::IniciaNaSessao(TWebSessao& s) {
  Inicia();
  if (Tabela && Tabela->IBDatabase)
    s.AoEncerrar([db = Tabela->IBDatabase] {
      if (vcl::IDbConnection* d = db->Driver()) d->Cancel();
    });
}

namespace {
const char* const kChaveUso = "\\Vozuv\\TelasUsadas";
}

bool TPrincipalWeb::AbreMenuDoUsuario(const String& nivel) {
  if (!AbreMenu(nivel)) return false;
  if (!PodeAbrir(nivel)) return true;
  Atalhos();  // reads the counts first
  const int64_t n = ++usos_[nivel];
  TRegistry reg;
  reg.RootKey = HKEY_CURRENT_USER;
  if (reg.OpenKey(kChaveUso, true)) reg.WriteInteger(nivel, n);
  return true;
}

json TPrincipalWeb::Atalhos() {
  if (!usosLidos_) {
    usosLidos_ = true;
    TRegistry reg;
    reg.RootKey = HKEY_CURRENT_USER;
    if (reg.OpenKeyReadOnly(kChaveUso)) {
      TStringList nomes;
      reg.GetValueNames(nomes);
      for (int i = 0; i < nomes.Count(); ++i) {
        try {
          usos_[nomes[i]] = reg.ReadInteger(nomes[i]);
        } catch (const std::exception&) {
        }
      }
    }
  }
  std::vector<std::pair<int64_t, const TItemMenu*>> lista;
  for (const TItemMenu& m : Menu()) {
    if (m.Form.empty() || !PodeAbrir(m.Nivel)) continue;
    auto it = usos_.find(m.Nivel);
    lista.emplace_back(it == usos_.end() ? 0 : it->second, &m);
  }
  // The most opened first; without history, the menu's order.
  std::stable_sort(lista.begin(), lista.end(), [](auto& a, auto& b) { return a.first > b.first; });
  json out = json::array();
  for (size_t i = 0; i < lista.size() && i < 12; ++i)
    out.push_back({{"nivel", lista[i].second->Nivel}, {"titulo", lista[i].second->Caption}, {"usos", lista[i].first}});
  return out;
}

bool TPrincipalWeb::Encerrando() const {
  TWebSessao* s = TWebSessao::Atual();
  return s && s->Encerrando();
}

json TPrincipalWeb::MenuJson() const {
  // The parent of an entry is the longest level that is a prefix of it; siblings keep the order of
  // their levels.
  std::map<String, const TItemMenu*> porNivel;
  for (auto& m : Menu()) porNivel[m.Nivel] = &m;
  std::map<String, std::vector<String>> filhos;  // parent level ("" for the root) -> children
  for (auto& [nivel, m] : porNivel) {
    String p = nivel;
    do {
      p.pop_back();
    } while (!p.empty() && !porNivel.count(p));
    filhos[p].push_back(nivel);
  }
  // Only what the user may open: an entry with a screen by the user's rights, a group when something
  // under it shows.
  std::function<json(const String&)> no = [&](const String& pai) {
    json a = json::array();
    for (const String& n : filhos[pai]) {
      const TItemMenu& m = *porNivel[n];
      const bool folha = !m.Form.empty() && PodeAbrir(n);
      json sub = no(n);
      if (!folha && sub.empty()) continue;
      a.push_back({{"nivel", m.Nivel}, {"titulo", m.Caption}, {"folha", folha}, {"filhos", std::move(sub)}});
    }
    return a;
  };
  return no("");
}

TQuadro TPrincipalWeb::Quadro(TWebSessao& s) {
  TQuadro q;
  TWebIds& ids = s.Ids();
  json j;
  j["usuario"] = Usuario();
  j["etapa"] = !Logado() ? "login" : (NaEmpresa() ? "principal" : "empresa");
  json emps = json::array();
  for (auto& e : Empresas()) emps.push_back({{"pat", e.Pat}, {"nome", e.Nome}});
  j["empresas"] = emps;
  j["empresa"] = Empresa();
  j["empresaNome"] = NomeEmpresa();
  json janelas = json::array();
  TCustomForm* ativa = nullptr;
  if (TCustomForm* principal = FormPrincipal()) {
    // Captions from the window bar where the screen has a tab; else the form's caption, else the
    // menu entry that opened it.
    std::map<TCustomForm*, String> titulos;
    if (auto* tabs = dynamic_cast<TVXTabs*>(principal->FindComponent("VXTabs1")))
      for (int i = 0; i < tabs->TabCount(); ++i)
        if (auto* d = dynamic_cast<TDadosJanela*>(tabs->TabObject(i))) titulos[d->Form] = tabs->GetTabName(i);
    auto telas = Telas();
    for (TCustomForm* f : telas) {
      String t = titulos.count(f) ? titulos[f] : f->Caption();
      if (Trim(t).empty()) t = TituloDoMenu(f->ClassName());
      if (Trim(t).empty()) t = f->Name();
      janelas.push_back({{"id", IdDe(ids, f)}, {"titulo", t}});
    }
    TCustomForm* af = Screen->ActiveForm();
    for (TCustomForm* f : telas)
      if (f == af) ativa = f;
    // A modal form is active over the screen it was opened from: the one shown before it.
    if (!ativa && !s.Modais().empty())
      for (TCustomForm* f : telas)
        if (IdDe(ids, f) == s.TelaMostrada()) ativa = f;
    if (!ativa && !telas.empty()) ativa = telas.back();
  }
  s.DefineTelaMostrada(ativa ? IdDe(ids, ativa) : String());
  j["janelas"] = janelas;
  if (NaEmpresa() && !ativa) j["atalhos"] = Atalhos();
  j["ativa"] = ativa ? json(IdDe(ids, ativa)) : json(nullptr);
  j["tela"] = j["ativa"];
  json modais = json::array();
  for (TCustomForm* m : s.Modais()) modais.push_back(IdDe(ids, m));
  j["modais"] = modais;
  TCustomForm* topo = !s.Modais().empty() ? s.Modais().back() : ativa;
  j["timers"] = topo ? TimersDe(ids, *topo) : json::array();
  j["dialogo"] = s.DialogoPendente() ? RenderDialogo(*s.DialogoPendente()) : json(nullptr);
  j["menuContexto"] = RenderMenuContexto(ids);
  // A file handed out to save into is offered once it exists (the state is drawn on the session's
  // own thread, between its tasks, so what exists is written whole); the writer may have added its
  // extension to the name: the file of the folder handed out with it.
  for (size_t i = 0; i < saidas_.size();) {
    String feito = FileExists(saidas_[i]) ? saidas_[i] : String();
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(std::string(ExtractFilePath(saidas_[i])), ec);
         feito.empty() && !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
      if (it->is_regular_file()) feito = it->path().string();
    if (feito.empty()) {
      ++i;
      continue;
    }
    saidas_.erase(saidas_.begin() + long(i));
    OfereceArquivo(feito);
  }
  if (saidas_.size() > 20) saidas_.erase(saidas_.begin(), saidas_.end() - 20);
  {
    std::lock_guard<std::mutex> g(mMenu_);
    j["arquivo"] = ofertas_ ? json({{"n", ofertas_}, {"nome", ExtractFileName(arquivo_)}, {"imprimir", impressao_}})
                            : json(nullptr);
  }
  q.Geral = j.dump(-1, ' ', false, json::error_handler_t::replace);

  // The main form's tool bars that hold buttons; their clicks come back as "clique" events.
  json barras = json::array();
  if (TCustomForm* principal = FormPrincipal())
    for (const char* nome : {"ToolBar1", "ToolBarFavoritos"}) {
      auto* tb = dynamic_cast<TToolBar*>(principal->FindComponent(nome));
      if (!tb || !tb->Visible() || tb->ButtonCount() == 0) continue;
      json botoes = json::array();
      for (int i = 0; i < tb->ButtonCount(); ++i) {
        TToolButton* b = tb->Buttons(i);
        if (!b->Visible()) continue;
        const bool separador = b->Style == tbsSeparator || b->Style == tbsDivider;
        botoes.push_back({{"id", IdDe(ids, b)}, {"texto", b->Caption()}, {"dica", b->Hint()},
                          {"habilitado", b->Enabled()}, {"separador", separador}, {"abaixado", b->Down()}});
      }
      barras.push_back({{"nome", nome}, {"botoes", botoes}});
    }
  q.Barras = barras.dump(-1, ' ', false, json::error_handler_t::replace);

  std::vector<std::pair<String, json>> nos;
  if (ativa) RenderNos(ids, *ativa, nos);
  for (TCustomForm* m : s.Modais()) RenderNos(ids, *m, nos);
  q.Nos.reserve(nos.size());
  for (auto& [id, no] : nos) q.Nos.emplace_back(id, no.dump(-1, ' ', false, json::error_handler_t::replace));
  return q;
}

}  // namespace quelvo::web
