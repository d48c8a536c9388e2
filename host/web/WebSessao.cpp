#include "WebSessao.h"

#include "WebContexto.h"
#include "WebRender.h"
#include "vcl/dialogs.h"
#include "vcl/eventloop.h"
#include "vcl/forms.h"

namespace quelvo::web {

namespace {
thread_local TWebSessao* tlsAtual = nullptr;
}

TWebSessao* TWebSessao::Atual() { return tlsAtual; }

TWebSessao::TWebSessao(TTarefa init, TRender render) : render_(std::move(render)), ctx_(std::make_unique<TContexto>()) {
  thread_ = std::thread([this, init = std::move(init)] { Roda(init); });
}

TWebSessao::~TWebSessao() {
  Encerra();
  if (thread_.joinable()) thread_.join();
}

void TWebSessao::Encerra() {
  std::lock_guard<std::mutex> g(m_);
  fechando_ = true;
  cv_.notify_all();
}

std::string TWebSessao::Estado() const {
  std::lock_guard<std::mutex> g(m_);
  return estado_;
}

bool TWebSessao::Ocupada() const {
  std::lock_guard<std::mutex> g(m_);
  return ocupada_;
}

bool TWebSessao::Executa(TTarefa t, std::chrono::milliseconds limite, std::string& estado) {
  std::unique_lock<std::mutex> g(m_);
  if (respostaN_ == 0 && dialogoAberto_) {
    estado = estado_;
    return false;
  }
  const uint64_t n = ++recebidas_;
  fila_.push_back({n, std::move(t)});
  cv_.notify_all();
  cv_.wait_for(g, limite, [&] { return publicada_ >= n || terminou_; });
  estado = estado_;
  return true;
}

bool TWebSessao::Responde(const TResposta& r, std::chrono::milliseconds limite, std::string& estado) {
  std::unique_lock<std::mutex> g(m_);
  if (!dialogoAberto_ || respostaN_ != 0) {
    estado = estado_;
    return false;
  }
  const uint64_t n = ++recebidas_;
  resposta_ = r;
  respostaN_ = n;
  cv_.notify_all();
  cv_.wait_for(g, limite, [&] { return publicada_ >= n || terminou_; });
  estado = estado_;
  return true;
}

// ---------------------------------------------------------------- the session's thread

void TWebSessao::Roda(TTarefa init) {
  tlsAtual = this;
  std::unique_lock<std::mutex> ui(TravaUI());
  ui_ = &ui;
  ctx_->Ativa();
  ids_ = NovoWebIds();
  RodaTarefa(init);
  for (;;) {
    TTarefa t = EsperaEntrada();
    if (!t) break;
    RodaTarefa(t);
  }
  // Anything still open goes now, on the thread that owns it.
  dialogo_.reset();
  modais_.clear();
  try {
    ctx_->Libera();
  } catch (...) {
  }
  ids_ = nullptr;  // owned by the freed application
  ctx_->Desativa();
  ui.unlock();
  ui_ = nullptr;
  tlsAtual = nullptr;
  std::lock_guard<std::mutex> g(m_);
  terminou_ = true;
  ocupada_ = false;
  cv_.notify_all();
}

void TWebSessao::RodaTarefa(const TTarefa& t) {
  if (!t) return;
  try {
    t();
  } catch (...) {
    try {
      vcl::Application->HandleException(nullptr);
    } catch (...) {
    }
  }
}

void TWebSessao::Bombeia() {
  // Posted calls belong to this session: they run before another session's thread takes the lock.
  ctx_->RetiraTimers();
  for (int i = 0; i < 20 && vcl::ProcessMessages(); ++i) ctx_->RetiraTimers();
}

void TWebSessao::Publica() {
  std::string json;
  try {
    json = render_ ? render_(*this) : std::string("{}");
  } catch (const std::exception& e) {
    json = std::string("{\"erro\":\"") + "Falha ao desenhar a tela." + "\"}";
  }
  std::lock_guard<std::mutex> g(m_);
  estado_ = std::move(json);
  publicada_ = consumidas_;
  ocupada_ = false;
  cv_.notify_all();
}

TWebSessao::TTarefa TWebSessao::EsperaEntrada() {
  Bombeia();
  Publica();
  ctx_->Desativa();
  ui_->unlock();
  TEntrada e;
  {
    std::unique_lock<std::mutex> g(m_);
    cv_.wait(g, [&] { return fechando_ || !fila_.empty(); });
    if (fechando_) {
      g.unlock();
      ui_->lock();
      ctx_->Ativa();
      return nullptr;
    }
    e = std::move(fila_.front());
    fila_.pop_front();
    consumidas_ = e.n;
    ocupada_ = true;
  }
  ui_->lock();
  ctx_->Ativa();
  return e.tarefa;
}

TResposta TWebSessao::Pergunta(const TDialogo& d) {
  if (dialogo_) throw vcl::EAbort("");  // one dialog at a time
  dialogo_ = d;
  {
    std::lock_guard<std::mutex> g(m_);
    dialogoAberto_ = true;
    respostaN_ = 0;
    resposta_.reset();
  }
  Bombeia();
  Publica();
  ctx_->Desativa();
  ui_->unlock();
  std::optional<TResposta> r;
  {
    std::unique_lock<std::mutex> g(m_);
    cv_.wait(g, [&] { return fechando_ || resposta_.has_value(); });
    if (resposta_) {
      r = resposta_;
      consumidas_ = respostaN_;
      ocupada_ = true;
    }
    resposta_.reset();
    respostaN_ = 0;
    dialogoAberto_ = false;
  }
  ui_->lock();
  ctx_->Ativa();
  dialogo_.reset();
  if (!r) throw vcl::EAbort("");
  return *r;
}

vcl::TModalResult TWebSessao::RodaModal(vcl::TCustomForm& form) {
  modais_.push_back(&form);
  struct Tira {
    std::vector<vcl::TCustomForm*>& v;
    ~Tira() { v.pop_back(); }
  } tira{modais_};
  for (;;) {
    if (form.ModalCloseRequested()) return form.ModalResult();
    TTarefa t = EsperaEntrada();
    if (!t) throw vcl::EAbort("");
    RodaTarefa(t);
  }
}

// ---------------------------------------------------------------- the UI driver

TWebUIDriver::TWebUIDriver() { anterior_ = vcl::SetUIDriver(this); }

TWebUIDriver::~TWebUIDriver() {
  if (&vcl::UIDriver() == this) vcl::SetUIDriver(anterior_);
}

int TWebUIDriver::MessageBox(const String& text, const String& caption, unsigned flags) {
  TWebSessao* s = TWebSessao::Atual();
  if (!s) return anterior_ ? anterior_->MessageBox(text, caption, flags) : vcl::IDCANCEL;
  vcl::TMessageBoxLayout l = vcl::MessageBoxLayout(flags);
  TDialogo d;
  d.Texto = text;
  d.Titulo = caption.empty() ? vcl::Application->Title() : caption;
  d.Icone = l.Icon;
  d.Botoes = l.Buttons;
  d.Padrao = l.DefaultButton;
  TResposta r = s->Pergunta(d);
  return vcl::MessageBoxResultOf(r.Botao);
}

vcl::TModalResult TWebUIDriver::MessageDlg(const String& text, const String& caption, vcl::TMsgDlgType type,
                                           vcl::TMsgDlgButtons buttons, vcl::TMsgDlgBtn defaultButton) {
  TWebSessao* s = TWebSessao::Atual();
  if (!s) return anterior_ ? anterior_->MessageDlg(text, caption, type, buttons, defaultButton) : vcl::mrCancel;
  TDialogo d;
  d.Texto = text;
  d.Titulo = caption;
  d.Icone = type;
  for (int b = vcl::mbYes; b <= vcl::mbClose; ++b)
    if (buttons.Contains(vcl::TMsgDlgBtn(b))) d.Botoes.push_back(vcl::TMsgDlgBtn(b));
  if (d.Botoes.empty()) d.Botoes.push_back(vcl::mbOK);
  d.Padrao = defaultButton;
  TResposta r = s->Pergunta(d);
  return vcl::ModalResultOf(r.Botao);
}

bool TWebUIDriver::InputQuery(const String& caption, const String& prompt, String& value) {
  TWebSessao* s = TWebSessao::Atual();
  if (!s) return anterior_ ? anterior_->InputQuery(caption, prompt, value) : false;
  TDialogo d;
  d.Tipo = TDialogo::dEntrada;
  d.Titulo = caption;
  d.Texto = prompt;
  d.Valor = value;
  d.Botoes = {vcl::mbOK, vcl::mbCancel};
  TResposta r = s->Pergunta(d);
  if (!r.Ok) return false;
  value = r.Valor;
  return true;
}

vcl::TModalResult TWebUIDriver::ShowModal(vcl::TCustomForm& form) {
  TWebSessao* s = TWebSessao::Atual();
  if (!s) return anterior_ ? anterior_->ShowModal(form) : vcl::mrCancel;
  return s->RodaModal(form);
}

}  // namespace quelvo::web
