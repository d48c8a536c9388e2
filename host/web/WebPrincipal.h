// The host shell of one browser session: login against ACESSO_USUARIOS, the company choice, the
// menu from ACESSO_MENU, the main form "fmPrincipal" with the window bar "VXTabs1", and the state
// the browser draws.
#pragma once

#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "vcl/sysutils.h"

namespace vcl {
class TForm;
class TCustomForm;
}  // namespace vcl
namespace Funcoes {
class TDadosFuncoes;
}

namespace quelvo::web {

using vcl::String;
class TWebSessao;

struct TEmpresaWeb {
  String Pat, Nome;
};

struct TItemMenu {
  String Nivel, Caption, Bpl, Form, Relatorio;
};

class TPrincipalWeb {
public:
  TPrincipalWeb();
  ~TPrincipalWeb();

  // ---- on the session's thread
  // Starts the session's data module from VX.INI; raises vcl::Exception when it cannot.
  void Inicia();
  // Checks the user's name and password; true fills the login state and the company list (and
  // enters the company at once when there is only one).
  bool Entra(const String& usuario, const String& senha);
  // Enters one of the user's companies: tables, login state, main form, menu. Raises when the
  // company is not one of them.
  void EscolheEmpresa(const String& empPat);
  // Opens the screen of a menu entry (only entries read from ACESSO_MENU).
  void AbreMenu(const String& nivel);
  // The menu tree of the active entries: [{nivel, titulo, folha, filhos: [...]}].
  nlohmann::json MenuJson() const;
  // What the browser draws now.
  std::string Estado(TWebSessao& s);

  bool Logado() const { return logado_; }
  bool NaEmpresa() const { return principal_ != nullptr; }
  const std::vector<TEmpresaWeb>& Empresas() const { return empresas_; }
  const std::vector<TItemMenu>& Menu() const { return menu_; }
  vcl::TCustomForm* FormPrincipal() const;
  // The open screens (tab order) and the one shown.
  std::vector<vcl::TCustomForm*> Telas() const;

  // The menu as JSON text, readable from any thread.
  std::string MenuTexto() const;

private:
  void CarregaMenu();
  void CriaPrincipal();

  std::unique_ptr<Funcoes::TDadosFuncoes> dados_;
  bool logado_ = false;
  String usuario_, codigo_, email_, empresaPadrao_, empresa_;
  std::vector<TEmpresaWeb> empresas_;
  std::vector<TItemMenu> menu_;
  vcl::TForm* principal_ = nullptr;
  mutable std::mutex mMenu_;
  std::string menuTexto_;
};

// The shell of the calling session's thread; nullptr outside one.
TPrincipalWeb* PrincipalAtual();

}  // namespace quelvo::web
