#include "WebPrincipal.h"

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
#include "WebContexto.h"
#include "WebRender.h"
#include "WebSessao.h"
#include "vcl/comctrls.h"
#include "vcl/forms.h"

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

json TPrincipalWeb::MenuJson() const {
  // The parent of an entry is its level without the last character.
  std::map<String, json> nos;
  std::vector<String> ordem;
  for (auto& m : Menu()) {
    nos[m.Nivel] = {{"nivel", m.Nivel}, {"titulo", StringReplace(m.Caption, "&", "")},
                    {"folha", !m.Form.empty()}, {"filhos", json::array()}};
    ordem.push_back(m.Nivel);
  }
  // Children first (longest levels), so each node is complete when moved into its parent.
  std::vector<String> porTamanho = ordem;
  std::stable_sort(porTamanho.begin(), porTamanho.end(),
                   [](const String& a, const String& b) { return a.size() > b.size(); });
  std::map<String, String> pai;
  for (auto& n : ordem) {
    String p = n;
    while (!p.empty()) {
      p.pop_back();
      if (nos.count(p)) break;
    }
    pai[n] = p;
  }
  for (auto& n : porTamanho) {
    const String& p = pai[n];
    if (!p.empty()) {
      json& filhos = nos[p]["filhos"];
      filhos.insert(filhos.begin(), nos[n]);
    }
  }
  json raiz = json::array();
  for (auto& n : ordem)
    if (pai[n].empty()) raiz.push_back(nos[n]);
  return raiz;
}

std::string TPrincipalWeb::Estado(TWebSessao& s) {
  json j;
  j["usuario"] = Usuario();
  j["etapa"] = !Logado() ? "login" : (NaEmpresa() ? "principal" : "empresa");
  json emps = json::array();
  for (auto& e : Empresas()) emps.push_back({{"pat", e.Pat}, {"nome", e.Nome}});
  j["empresas"] = emps;
  j["empresa"] = Empresa();
  TWebIds& ids = s.Ids();
  json janelas = json::array();
  TCustomForm* ativa = nullptr;
  if (TCustomForm* principal = FormPrincipal()) {
    // Captions from the window bar where the screen has a tab.
    std::map<TCustomForm*, String> titulos;
    if (auto* tabs = dynamic_cast<TVXTabs*>(principal->FindComponent("VXTabs1")))
      for (int i = 0; i < tabs->TabCount(); ++i)
        if (auto* d = dynamic_cast<TDadosJanela*>(tabs->TabObject(i))) titulos[d->Form] = tabs->GetTabName(i);
    auto telas = Telas();
    for (TCustomForm* f : telas) {
      String t = titulos.count(f) ? titulos[f] : f->Caption();
      janelas.push_back({{"id", IdDe(ids, f)}, {"titulo", t}});
    }
    TCustomForm* af = Screen->ActiveForm();
    for (TCustomForm* f : telas)
      if (f == af) ativa = f;
    if (!ativa && !telas.empty()) ativa = telas.back();
  }
  j["janelas"] = janelas;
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
  j["barras"] = barras;
  j["ativa"] = ativa ? json(IdDe(ids, ativa)) : json(nullptr);
  j["tela"] = ativa ? RenderForm(ids, *ativa) : json(nullptr);
  json modais = json::array();
  for (TCustomForm* m : s.Modais()) modais.push_back(RenderForm(ids, *m));
  j["modais"] = modais;
  j["dialogo"] = s.DialogoPendente() ? RenderDialogo(*s.DialogoPendente()) : json(nullptr);
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace quelvo::web
