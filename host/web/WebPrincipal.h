// The host shell of one browser session: the shared host session (login against ACESSO_USUARIOS,
// company choice, menu from ACESSO_MENU, main form "fmPrincipal" with the window bar "VXTabs1")
// and the state the browser draws.
#pragma once

#include <cstdint>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "SessaoHost.h"

namespace quelvo::web {

using vcl::String;
class TWebSessao;
struct TQuadro;

class TPrincipalWeb : public TSessaoHost {
public:
  // The menu tree of the active entries: [{nivel, titulo, folha, filhos: [...]}].
  nlohmann::json MenuJson() const;
  // What the browser draws now.
  TQuadro Quadro(TWebSessao& s);
  // The menu as JSON text, readable from any thread.
  std::string MenuTexto() const;
  // The file offered for download last (path; "" when none), readable from any thread.
  String ArquivoOferecido() const;

  // Starts the session's data module (TSessaoHost::Inicia) and has ending the session cancel the
  // statement its thread may be waiting on.
  void IniciaNaSessao(TWebSessao& s);

  void OfereceArquivo(const String& caminho) override;
  // A new file of the session for a screen to save into (named after the suggestion, with the
  // extension); once the screen's task has written it, the page downloads it.
  String ArquivoSaida(TWebSessao& s, const String& sugestao, const String& extensao);
  bool Encerrando() const override;

protected:
  void MenuCarregado() override;

private:
  mutable std::mutex mMenu_;
  std::string menuTexto_;
  String arquivo_;          // guarded by mMenu_
  uint64_t ofertas_ = 0;    // session thread: each offer tells the page to download once
  std::vector<String> saidas_;  // session thread: files handed out to save into, not offered yet
};

// The shell of the calling session's thread; nullptr outside one.
TPrincipalWeb* PrincipalAtual();

}  // namespace quelvo::web
