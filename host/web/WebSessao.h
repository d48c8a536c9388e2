// One browser session: its own UI thread, application object, forms, data module and login state.
//
// The run time keeps its state in process globals (the application, the screen, the data module,
// the login state of Funcoes). Sessions therefore take turns: a session's thread runs only while it
// holds the UI lock, and swaps its own globals in when it takes the lock and out when it lets it go.
// A modal call (message box, input box, modal form) lets the lock go while it waits for the
// browser, so it blocks only its own session.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "vcl/uidriver.h"

namespace quelvo::web {

using vcl::String;

class TContexto;
class TWebIds;
class TPrincipalWeb;

// A dialog waiting for the browser's answer.
struct TDialogo {
  enum TTipo { dMensagem, dEntrada };
  TTipo Tipo = dMensagem;
  String Texto, Titulo;
  vcl::TMsgDlgType Icone = vcl::mtCustom;
  std::vector<vcl::TMsgDlgBtn> Botoes;
  vcl::TMsgDlgBtn Padrao = vcl::mbOK;
  bool Senha = false;  // input box of a password
  String Valor;        // input box: initial value
};

struct TResposta {
  vcl::TMsgDlgBtn Botao = vcl::mbCancel;
  bool Ok = false;  // input box confirmed
  String Valor;
};

class TWebSessao {
public:
  using TTarefa = std::function<void()>;
  // Renders the session's state (on its own thread, lock held) as a JSON text.
  using TRender = std::function<std::string(TWebSessao&)>;

  // Starts the thread; init runs first on it (creating the data module ...), then the loop.
  TWebSessao(TTarefa init, TRender render);
  // Ends the thread after freeing everything the session holds.
  ~TWebSessao();
  TWebSessao(const TWebSessao&) = delete;
  TWebSessao& operator=(const TWebSessao&) = delete;

  // ---- from the server's threads
  // Queues a task and waits until the session has run it and stands waiting again (for the next
  // event or for a dialog's answer), or until the limit; returns the state published then.
  // Refused (false, state unchanged) while a dialog waits for its answer.
  bool Executa(TTarefa t, std::chrono::milliseconds limite, std::string& estado);
  // Answers the dialog shown; false when none is waiting.
  bool Responde(const TResposta& r, std::chrono::milliseconds limite, std::string& estado);
  // The last state published.
  std::string Estado() const;
  // Whether the thread is running a task (the state may be stale).
  bool Ocupada() const;
  // Asks the session to end: a waiting dialog or modal form is abandoned (vcl::EAbort).
  void Encerra();

  // ---- on the session's own thread
  // The session whose thread is the caller; nullptr on other threads.
  static TWebSessao* Atual();
  // Shows a dialog and waits for its answer (the UI lock is let go meanwhile). Raises vcl::EAbort
  // when the session ends first.
  TResposta Pergunta(const TDialogo& d);
  // Runs a modal form: events keep being run until the form may leave its modal state.
  vcl::TModalResult RodaModal(vcl::TCustomForm& form);
  const std::optional<TDialogo>& DialogoPendente() const { return dialogo_; }
  const std::vector<vcl::TCustomForm*>& Modais() const { return modais_; }
  TContexto& Contexto() { return *ctx_; }
  TWebIds& Ids() { return *ids_; }
  // Free slot for the host shell of the session.
  std::shared_ptr<void> Dados;

private:
  void Roda(TTarefa init);
  TTarefa EsperaEntrada();
  void Publica();
  void RodaTarefa(const TTarefa& t);
  void Bombeia();

  TRender render_;
  std::unique_ptr<TContexto> ctx_;
  TWebIds* ids_ = nullptr;
  std::unique_lock<std::mutex>* ui_ = nullptr;

  mutable std::mutex m_;
  std::condition_variable cv_;
  struct TEntrada {
    uint64_t n;
    TTarefa tarefa;
  };
  std::deque<TEntrada> fila_;
  std::optional<TResposta> resposta_;
  uint64_t respostaN_ = 0;
  uint64_t recebidas_ = 0, consumidas_ = 0, publicada_ = 0;
  bool fechando_ = false, ocupada_ = true, terminou_ = false, dialogoAberto_ = false;
  std::string estado_;

  std::optional<TDialogo> dialogo_;  // session thread only
  std::vector<vcl::TCustomForm*> modais_;
  std::thread thread_;
};

// The UI driver of the browser host: every dialog goes to the session of the calling thread; on
// any other thread, to the driver that was installed before it.
class TWebUIDriver : public vcl::TUIDriver {
public:
  TWebUIDriver();
  ~TWebUIDriver() override;
  int MessageBox(const String& text, const String& caption, unsigned flags) override;
  vcl::TModalResult MessageDlg(const String& text, const String& caption, vcl::TMsgDlgType type,
                               vcl::TMsgDlgButtons buttons, vcl::TMsgDlgBtn defaultButton) override;
  bool InputQuery(const String& caption, const String& prompt, String& value) override;
  vcl::TModalResult ShowModal(vcl::TCustomForm& form) override;

private:
  vcl::TUIDriver* anterior_;
};

}  // namespace quelvo::web
