// The host shell of one user: the data module from VX.INI, the login against ACESSO_USUARIOS, the
// company choice, the login state of Funcoes, the main form "fmPrincipal" and the menu from
// ACESSO_MENU. Shared by the browser host and the script runner.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "vcl/sysutils.h"

namespace vcl {
class TForm;
class TCustomForm;
}  // namespace vcl
namespace Funcoes {
class TDadosFuncoes;
}

namespace quelvo {

using vcl::String;

struct TEmpresaHost {
  String Pat, Nome;
};

struct TItemMenu {
  String Nivel, Caption, Bpl, Form, Relatorio;
};

// Settings of the host read from section "Host" of VX.INI: "logtelas" (sLogTelas, default "N") and
// "resolucao" (sResolucao, default "1024"); glyphs "<n>.png" or "<n>.svg" of the folder "glifos" of
// the installation (else of the program's, which holds the system's own set) fill the image list of
// button glyphs at index n.
struct TConfigHost {
  String LogTelas = "N";
  String Resolucao = "1024";
  static TConfigHost LeVXIni();
};

class TSessaoHost {
public:
  TSessaoHost();
  virtual ~TSessaoHost();
  TSessaoHost(const TSessaoHost&) = delete;
  TSessaoHost& operator=(const TSessaoHost&) = delete;

  // Starts the data module from VX.INI; raises vcl::Exception when it cannot.
  void Inicia();
  struct TUsuarioConferido {
    String Codigo, Nome, EMail, Empresa;
  };
  // Checks the user's name and password against ACESSO_USUARIOS; changes nothing.
  std::optional<TUsuarioConferido> Confere(const String& usuario, const String& senha);
  // Checks the user's name and password; true fills the login state, keeps the user's name in the
  // registry value "Usuario" and the company list (entering the company at once when there is only one).
  bool Entra(const String& usuario, const String& senha);
  // A host that serves many users on one account keeps each user's settings (the per-user
  // registry) in a folder of its own under the per-user folder: "usuarios/<code>/".
  void PastaPorUsuario(bool v) { pastaPorUsuario_ = v; }
  // Enters one of the user's companies: tables, login state, main form, menu. Raises when the
  // company is not one of them.
  void EscolheEmpresa(const String& empPat);
  // Opens the screen of a menu entry (only entries read from ACESSO_MENU) when the user's query
  // right allows it (Funcoes::Acessa; a master opens everything; a screen that changes what every
  // user gets needs a rights row that grants it), else shows the refusal notice; false when the
  // level is not an entry of the menu.
  bool AbreMenu(const String& nivel);
  // Whether the user may open the entry at that level (what the menu shows): a master, every entry;
  // any other user, the entries whose query right Acessa grants, or would grant with a supervisor's
  // password (a screen that changes what every user gets, only with a rights row).
  bool PodeAbrir(const String& nivel) const { return permitidos_.count(nivel) > 0; }

  bool Logado() const { return logado_; }
  bool NaEmpresa() const { return principal_ != nullptr; }
  const String& Usuario() const { return usuario_; }
  const String& CodigoUsuario() const { return codigo_; }
  const String& Empresa() const { return empresa_; }
  // The name of the company entered ("" before).
  String NomeEmpresa() const;
  // The caption of the menu entry that opens the screen class ("" when none does).
  String TituloDoMenu(const String& classe) const;
  const std::vector<TEmpresaHost>& Empresas() const { return empresas_; }
  const std::vector<TItemMenu>& Menu() const { return menu_; }
  vcl::TCustomForm* FormPrincipal() const;
  // The open screens (tab order).
  std::vector<vcl::TCustomForm*> Telas() const;

  // Offers a file written on the server to the user (the browser host lets the page download it).
  virtual void OfereceArquivo(const String& /*caminho*/) {}
  // Whether the session is ending: a long wait on its behalf gives up.
  virtual bool Encerrando() const { return false; }

protected:
  // Called after the menu was (re)read.
  virtual void MenuCarregado() {}

private:
  void CarregaMenu();
  void CriaPrincipal();

  std::unique_ptr<Funcoes::TDadosFuncoes> dados_;
  bool logado_ = false;
  String usuario_, codigo_, email_, empresaPadrao_, empresa_;
  std::vector<TEmpresaHost> empresas_;
  std::vector<TItemMenu> menu_;
  std::set<String> permitidos_;  // levels of the entries with a screen that the user may open
  vcl::TForm* principal_ = nullptr;
  bool pastaPorUsuario_ = false;
  mutable std::map<vcl::TCustomForm*, uint64_t> ordem_;  // when each screen was first listed
  mutable uint64_t ultimaOrdem_ = 0;
};

// What Funcoes needs of the data module, read from `Tabela` of the running session.
std::unique_ptr<Funcoes::TDadosFuncoes> NovoDadosTabela();

// Frees the forms of the thread's application, the newest first, as the end of the program does:
// the screens go while the data module they use is whole. A screen that raises while it goes is
// told to falhou (called inside the handler, the exception current) and the others still go.
void LiberaTelas(const std::function<void(const String& tela)>& falhou);

}  // namespace quelvo
