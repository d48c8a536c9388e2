// One browser session: its own UI thread, application object, forms, data module and login state.
//
// The run time keeps that state per thread (the application, the screen, the message loop, the data
// module, the login state of Funcoes), so sessions run side by side, each on its own thread. A modal
// call (message box, input box, modal form) waits for the browser on the session's thread and blocks
// only its own session.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "vcl/uidriver.h"

namespace quelvo::web {

using vcl::String;

class TWebIds;
class TPrincipalWeb;

// A dialog waiting for the browser's answer.
struct TDialogo {
  enum TTipo { dMensagem, dEntrada, dArquivo };
  TTipo Tipo = dMensagem;
  String Filtro;       // file dialog: the original filter ("Imagens|*.jpg;*.bmp|Todos|*.*")
  String Texto, Titulo;
  vcl::TMsgDlgType Icone = vcl::mtCustom;
  std::vector<vcl::TMsgDlgBtn> Botoes;
  vcl::TMsgDlgBtn Padrao = vcl::mbOK;
  bool Senha = false;  // input box of a password
  String Valor;        // input box: initial value
  bool Varios = false; // file dialog: the user may pick several files
};

struct TResposta {
  vcl::TMsgDlgBtn Botao = vcl::mbCancel;
  bool Ok = false;  // input box confirmed
  String Valor;
  // File dialog: the local paths of the files the browser uploaded, in the order picked (one for a
  // single-file dialog). Set by the host's upload call only, never from what the page sends.
  std::vector<String> Arquivos;
};

// What the page is to show after a task, as JSON texts: the session-level state, the tool bars,
// and the controls of the forms shown, one node per control.
struct TQuadro {
  std::string Geral = "null", Barras = "null";
  std::vector<std::pair<String, std::string>> Nos;  // (id, node)
  std::vector<String> Removidos;                     // identifiers freed meanwhile
};

class TWebSessao {
public:
  using TTarefa = std::function<void()>;
  // Renders the session's state (on its own thread).
  using TRender = std::function<TQuadro(TWebSessao&)>;

  // Starts the thread; init runs first on it (creating the data module ...), then the loop.
  TWebSessao(TTarefa init, TRender render);
  // Ends the thread after freeing everything the session holds.
  ~TWebSessao();
  TWebSessao(const TWebSessao&) = delete;
  TWebSessao& operator=(const TWebSessao&) = delete;

  // ---- from the server's threads
  // The state the page gets is what changed since the version it holds ("desde"; 0 for all):
  // {"v": version, "completo": whether it is everything, "geral": ... or null when unchanged,
  // "barras": ... or null, "nos": {id: node} changed, "removidos": [ids]}.
  //
  // Queues a task and waits until the session has run it and stands waiting again (for the next
  // event or for a dialog's answer), or until the limit; returns the state published then.
  // Refused (false, state unchanged) while a dialog waits for its answer, and with `soAtual` when
  // the page's version is behind the last one published (another tab of the session changed it):
  // an event is never applied to a state the user did not see; the answer brings the page up to date.
  bool Executa(TTarefa t, std::chrono::milliseconds limite, std::string& estado, uint64_t desde = 0,
               bool soAtual = false);
  // Answers the dialog shown; false when none is waiting.
  bool Responde(const TResposta& r, std::chrono::milliseconds limite, std::string& estado, uint64_t desde = 0);
  // Whether a file dialog waits for its upload.
  bool EsperaArquivo() const;
  // Whether the waiting file dialog takes file 'parte' (from 1) of a pick of 'total' files: a
  // single-file dialog takes picks of one; a multi-select one takes the files of a pick in order, and
  // a new pick (part 1) replaces one left unfinished.
  bool EsperaArquivo(int parte, int total) const;
  // Takes that uploaded file (its local path) as the dialog's; false, with nothing taken, when it
  // does not fit (as above). 'escolha' gets the whole pick when this was its last file (the dialog is
  // then to be answered with it, and takes no more files); empty while more are to come.
  bool RecebeArquivo(const String& arquivo, int parte, int total, std::vector<String>& escolha);
  // The folder of the files uploaded to this session's file dialogs and of those it offers for
  // download (created on first use, under the folder given by DefinePastaBase, else the system's
  // temporary folder); removed with the session.
  String PastaEnvios();
  // The folder under which PastaEnvios is made (before its first use).
  void DefinePastaBase(const String& pasta);
  // A picture the page is to show: kept by the session under a key made from its bytes, which the
  // page fetches (GET /api/imagem?c=key) instead of the state carrying it. Returns the key. The
  // pictures used least recently go beyond kMaxImagens or kMaxBytesImagens.
  String GuardaImagem(const std::string& bytes);
  // The bytes of a picture kept; false when the key is not one of them. Any thread.
  bool Imagem(const String& chave, std::string& bytes) const;
  static constexpr size_t kMaxImagens = 512;
  static constexpr size_t kMaxBytesImagens = 32u << 20;
  // The last state published.
  std::string Estado(uint64_t desde = 0) const;
  // Whether the thread is running a task (the state may be stale).
  bool Ocupada() const;
  // Asks the session to end: a waiting dialog or modal form is abandoned (vcl::EAbort).
  void Encerra();
  // Whether the session was asked to end.
  bool Encerrando() const;
  // What Encerra does to a task still running, besides asking it to end: cancelling the database
  // statement the session's thread waits on (a row lock held by another user would keep it, and
  // whoever ends the session, waiting forever). Called with the session's lock held; set on the
  // session's own thread, and dropped there before what it reaches is freed.
  void AoEncerrar(std::function<void()> f);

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
  // The identifier of the screen the page shows under its modal forms (set as the state is drawn);
  // events reach only that screen and its modal forms.
  const String& TelaMostrada() const { return telaMostrada_; }
  void DefineTelaMostrada(const String& id) { telaMostrada_ = id; }
  TWebIds& Ids() { return *ids_; }
  // A silent session answers its dialogs at once with their default button and keeps the last
  // text shown (a session that is still starting, or one with no browser behind it).
  void Silenciosa(bool v) { silenciosa_ = v; }
  const String& UltimaMensagem() const { return ultimaMensagem_; }
  // Free slot for the host shell of the session.
  std::shared_ptr<void> Dados;

private:
  void Roda(TTarefa init);
  TTarefa EsperaEntrada();
  void Publica();
  std::string EstadoDesde(uint64_t desde) const;  // m_ held
  bool ArquivoCabe(int parte, int total) const;     // m_ held
  void RodaTarefa(const TTarefa& t);
  void Bombeia();
  void Libera();

  TRender render_;
  TWebIds* ids_ = nullptr;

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
  bool fechando_ = false, ocupada_ = true, terminou_ = false, dialogoAberto_ = false, arquivoAberto_ = false;
  bool variosArquivos_ = false;
  std::vector<String> recebidos_;  // the files of the pick under way, of totalRecebidos_
  int totalRecebidos_ = 0;
  String pastaEnvios_, pastaBase_;
  std::function<void()> aoEncerrar_;
  // Pictures by key, the most recently used first.
  mutable std::mutex mImagens_;
  std::list<std::pair<String, std::string>> imagens_;
  std::unordered_map<String, std::list<std::pair<String, std::string>>::iterator> porChave_;
  std::unordered_map<std::string_view, std::list<std::pair<String, std::string>>::iterator> porBytes_;  // views of the bytes kept
  size_t bytesImagens_ = 0;
  // What was published, each part with the version it last changed in.
  struct TParte {
    std::string texto;
    uint64_t versao = 0;
  };
  uint64_t versao_ = 0;
  TParte geral_{"null"}, barras_{"null"};
  std::unordered_map<String, TParte> nos_;
  std::deque<std::pair<uint64_t, String>> removidos_;  // (version, id)
  uint64_t removidosEsquecidos_ = 0;                    // removals up to this version are forgotten
  mutable size_t tamanhoEstado_ = 256;                  // the size of the last state text made (m_ held)

  std::optional<TDialogo> dialogo_;  // session thread only
  bool silenciosa_ = false;
  String ultimaMensagem_;
  std::vector<vcl::TCustomForm*> modais_;
  String telaMostrada_;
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
  // A dialog with a file field: the file the user picks is uploaded and its local copy opened.
  bool OpenFile(const String& title, const String& filter, String& fileName) override;
  // The same with a field of several files: each is uploaded, and the local copies opened.
  bool OpenFiles(const String& title, const String& filter, std::vector<String>& files) override;

private:
  vcl::TUIDriver* anterior_;
};

}  // namespace quelvo::web
