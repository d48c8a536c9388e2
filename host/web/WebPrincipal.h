// The host shell of one browser session: the shared host session (login against ACESSO_USUARIOS,
// company choice, menu from ACESSO_MENU, main form "fmPrincipal" with the window bar "VXTabs1")
// and the state the browser draws.
#pragma once

#include <cstdint>
#include <map>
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
  // The menu tree of the active entries the user may open (TSessaoHost::PodeAbrir), with the groups
  // that hold any: [{nivel, titulo, folha, filhos: [...]}].
  nlohmann::json MenuJson() const;
  // What the browser draws now.
  TQuadro Quadro(TWebSessao& s);
  // The menu as JSON text, readable from any thread.
  std::string MenuTexto() const;
  // The file offered for download last (path; "" when none), readable from any thread.
  String ArquivoOferecido() const;
  // Whether that file is a print, which the page opens in the browser to print it.
  bool OfertaEImpressao() const;

  // Starts the session's data module (TSessaoHost::Inicia) and has ending the session cancel the
  // statement its thread may be waiting on.
  void IniciaNaSessao(TWebSessao& s);

  // Opens a menu entry (TSessaoHost::AbreMenu) and counts it among the user's most used screens.
  bool AbreMenuDoUsuario(const String& nivel);
  // What the page shows while no screen is open: the user's most used entries, else the first
  // entries of the user's menu: [{nivel, titulo}].
  nlohmann::json Atalhos();

  void OfereceArquivo(const String& caminho) override;
  // A printed file offered for download (printing goes to the user's browser): the file itself when
  // it is the session's, else a copy in the session's folder.
  void OfereceImpressao(TWebSessao& s, const String& arquivo);
  // A new file of the session, alone in a folder of its own, for a screen to save into (named after
  // the suggestion, with the extension); once the screen's task has written it (or a file of
  // another extension in its folder), the page downloads it.
  String ArquivoSaida(TWebSessao& s, const String& sugestao, const String& extensao);
  bool Encerrando() const override;

protected:
  void MenuCarregado() override;

private:
  mutable std::mutex mMenu_;
  std::string menuTexto_;
  String arquivo_;          // guarded by mMenu_
  bool impressao_ = false;  // guarded by mMenu_: the file offered is a print (the page opens it)
  uint64_t ofertas_ = 0;    // session thread: each offer tells the page to download once
  std::vector<String> saidas_;  // session thread: files handed out to save into, not offered yet
  std::map<String, int64_t> usos_;  // session thread: openings by menu level (the user's registry)
  bool usosLidos_ = false;
};

// The shell of the calling session's thread; nullptr outside one.
TPrincipalWeb* PrincipalAtual();

}  // namespace quelvo::web
