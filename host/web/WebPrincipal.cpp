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

namespace {

using TLinhas = std::vector<std::vector<Variant>>;

TLinhas Consulta(const String& sql, const std::vector<std::pair<String, Variant>>& p = {}) {
  TVXQuery q;
  q.SetDatabase(Tabela->IBDatabase);
  q.SQL().SetText(sql);
  for (auto& [n, v] : p) q.ParamByName(n)->Value = v;
  q.Open();
  TLinhas out;
  for (; !q.Eof(); q.Next()) {
    std::vector<Variant> l;
    for (int i = 0; i < q.FieldCount(); ++i) l.push_back(q.Fields().Fields(i)->Value());
    out.push_back(std::move(l));
  }
  q.Close();
  return out;
}

String Txt(const Variant& v) { return Trim(v.AsString()); }

class TFmPrincipal : public TForm {
public:
  explicit TFmPrincipal(TComponent* AOwner) : TForm(AOwner) {
    SetName("fmPrincipal");
    SetCaption("Quelvo ERP");
    SetFormStyle(fsMDIForm);
    ToolBar1 = new TToolBar(this);
    ToolBar1->SetName("ToolBar1");
    ToolBar1->SetParent(this);
    ToolBar1->SetAlign(alTop);
    ToolBarFavoritos = new TToolBar(this);
    ToolBarFavoritos->SetName("ToolBarFavoritos");
    ToolBarFavoritos->SetParent(this);
    ToolBarFavoritos->SetAlign(alTop);
    VXTabs1 = new TVXTabs(this);
    VXTabs1->SetName("VXTabs1");
    VXTabs1->SetParent(this);
    VXTabs1->SetAlign(alTop);
  }
  TToolBar* ToolBar1;
  TToolBar* ToolBarFavoritos;
  TVXTabs* VXTabs1;
};

}  // namespace

TPrincipalWeb* PrincipalAtual() {
  TWebSessao* s = TWebSessao::Atual();
  return s ? static_cast<TPrincipalWeb*>(s->Dados.get()) : nullptr;
}

TPrincipalWeb::TPrincipalWeb() = default;
TPrincipalWeb::~TPrincipalWeb() = default;

void TPrincipalWeb::Inicia() {
  dados_ = NovoDadosTabela();
  Funcoes::SetDadosFuncoes(dados_.get());
  if (!InicializaModDataCore()) throw Exception("O sistema não pôde iniciar: verifique o VX.INI.");
  Application->SetTitle("Quelvo ERP");
}

bool TPrincipalWeb::Entra(const String& usuario, const String& senha) {
  const String nome = UpperCase(Trim(usuario));
  if (nome.empty() || senha.empty()) return false;
  auto u = Consulta(
      "SELECT CODIGO, NOME, SENHA, TIPO, ATIVO, EMAIL, EMPRESA FROM ACESSO_USUARIOS WHERE UPPER(NOME) = :NOME",
      {{"NOME", nome}});
  if (u.size() != 1) return false;
  const auto& l = u[0];
  if (UpperCase(Txt(l[4])) == "N") return false;
  const String hash = Funcoes::HashSenhaUsuario(senha, Txt(l[1]));
  if (Txt(l[2]).empty() || hash != Txt(l[2])) return false;
  codigo_ = Txt(l[0]);
  usuario_ = Txt(l[1]);
  email_ = Txt(l[5]);
  empresaPadrao_ = Txt(l[6]);
  logado_ = true;
  Funcoes::vUsuario = usuario_;
  Funcoes::vUsuarioCodigo = codigo_;
  Funcoes::vUsuarioEMail = email_;
  Funcoes::sLogTelas = "N";
  Funcoes::sResolucao = "1024";

  // The user's companies (ACESSO_EMPRESA), else every company.
  auto todas = Consulta("SELECT EMP_PAT, EMP_NOME FROM EMPRESA ORDER BY EMP_PAT");
  auto acesso = Consulta(
      "SELECT EMPRESA, PADRAO FROM ACESSO_EMPRESA WHERE USUARIO = :USUARIO AND (ATIVO <> 'N' OR ATIVO IS NULL)",
      {{"USUARIO", codigo_}});
  std::map<String, bool> permitidas;
  for (auto& a : acesso) {
    permitidas["_" + Txt(a[0])] = true;
    if (Txt(a[1]) == "S") empresaPadrao_ = Txt(a[0]);
  }
  empresas_.clear();
  for (auto& e : todas)
    if (permitidas.empty() || permitidas.count(Txt(e[0]))) empresas_.push_back({Txt(e[0]), Txt(e[1])});
  if (empresas_.size() == 1) EscolheEmpresa(empresas_[0].Pat);
  return true;
}

void TPrincipalWeb::EscolheEmpresa(const String& empPat) {
  if (!logado_) throw Exception("Sessão sem usuário.");
  bool achou = false;
  for (auto& e : empresas_) achou = achou || e.Pat == empPat;
  if (!achou) throw Exception("Empresa não permitida: " + empPat);
  Tabela->ApontaEmpresa(empPat);
  if (!Tabela->tbEmpresa->Active()) Tabela->AbreTabela("tbEmpresa");
  Tabela->tbEmpresa->Locate("EMP_PAT", Variant(empPat));
  Tabela->CarregaArqLocal();
  Funcoes::Seta_Empresa_Sistema();
  empresa_ = empPat;
  CriaPrincipal();
  CarregaMenu();
}

void TPrincipalWeb::CriaPrincipal() {
  if (principal_) return;
  principal_ = Application->CreateForm<TFmPrincipal>();
  Application->SetMainForm(principal_);
  Funcoes::SetFormPrincipal(principal_);
  principal_->Show();
}

TCustomForm* TPrincipalWeb::FormPrincipal() const { return principal_; }

void TPrincipalWeb::CarregaMenu() {
  menu_.clear();
  auto linhas = Consulta(
      "SELECT NIVEL, CAPTION, NOME_BPL, NOME_FORM, RELATORIO FROM ACESSO_MENU "
      "WHERE ATIVO IS NULL OR ATIVO <> 'Não' ORDER BY NIVEL");
  for (auto& l : linhas) menu_.push_back({Txt(l[0]), Txt(l[1]), Txt(l[2]), Txt(l[3]), Txt(l[4])});
  std::lock_guard<std::mutex> g(mMenu_);
  menuTexto_ = MenuJson().dump();
}

std::string TPrincipalWeb::MenuTexto() const {
  std::lock_guard<std::mutex> g(mMenu_);
  return menuTexto_.empty() ? "[]" : menuTexto_;
}

json TPrincipalWeb::MenuJson() const {
  // The parent of an entry is its level without the last character.
  std::map<String, json> nos;
  std::vector<String> ordem;
  for (auto& m : menu_) {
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

void TPrincipalWeb::AbreMenu(const String& nivel) {
  if (!principal_) return;
  for (auto& m : menu_) {
    if (m.Nivel != nivel) continue;
    if (m.Form.empty()) return;
    if (Funcoes::TelaCarregada(m.Form, m.Relatorio)) return;
    Funcoes::Carrega_Form(m.Bpl, m.Form, m.Relatorio, false, true);
    return;
  }
}

std::vector<TCustomForm*> TPrincipalWeb::Telas() const {
  std::vector<TCustomForm*> out;
  if (!principal_) return out;
  for (int i = Screen->FormCount() - 1; i >= 0; --i) {
    TCustomForm* f = Screen->Forms(i);
    if (f == principal_ || f->Modal() || !f->Visible()) continue;
    out.push_back(f);
  }
  return out;
}

std::string TPrincipalWeb::Estado(TWebSessao& s) {
  json j;
  j["usuario"] = usuario_;
  j["etapa"] = !logado_ ? "login" : (principal_ ? "principal" : "empresa");
  json emps = json::array();
  for (auto& e : empresas_) emps.push_back({{"pat", e.Pat}, {"nome", e.Nome}});
  j["empresas"] = emps;
  j["empresa"] = empresa_;
  TWebIds& ids = s.Ids();
  json janelas = json::array();
  TCustomForm* ativa = nullptr;
  if (principal_) {
    // Captions from the window bar where the screen has a tab.
    std::map<TCustomForm*, String> titulos;
    if (auto* tabs = dynamic_cast<TVXTabs*>(principal_->FindComponent("VXTabs1")))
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
  j["ativa"] = ativa ? json(IdDe(ids, ativa)) : json(nullptr);
  j["tela"] = ativa ? RenderForm(ids, *ativa) : json(nullptr);
  json modais = json::array();
  for (TCustomForm* m : s.Modais()) modais.push_back(RenderForm(ids, *m));
  j["modais"] = modais;
  j["dialogo"] = s.DialogoPendente() ? RenderDialogo(*s.DialogoPendente()) : json(nullptr);
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace quelvo::web
