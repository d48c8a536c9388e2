#include "WebSessao.h"

#include <openssl/evp.h>

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "ClassesSis.h"
#include "Funcoes/Login.h"
#include "Funcoes/Telas.h"
#include "SessaoHost.h"
#include "Tabela.h"
#include "WebRender.h"
#include "WebServidor.h"
#include "vcl/dialogs.h"
#include "vcl/eventloop.h"
#include "vcl/forms.h"

namespace quelvo::web {

namespace {
thread_local TWebSessao* tlsAtual = nullptr;

// What went wrong while the session ended: written to the host's error output; the session ends
// all the same, and the others go on.
void RegistraErroAoEncerrar(const String& onde) {
  String texto;
  try {
    throw;
  } catch (const std::exception& e) {
    texto = e.what();
  } catch (...) {
    texto = "erro desconhecido";
  }
  std::cerr << "Erro ao encerrar a sessão (" << onde << "): " << texto << std::endl;
}

}  // namespace

TWebSessao* TWebSessao::Atual() { return tlsAtual; }

TWebSessao::TWebSessao(TTarefa init, TRender render) : render_(std::move(render)) {
  thread_ = std::thread([this, init = std::move(init)] { Roda(init); });
}

TWebSessao::~TWebSessao() {
  Encerra();
  if (thread_.joinable()) thread_.join();
  if (!pastaEnvios_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(std::string(pastaEnvios_)), ec);
  }
}

bool TWebSessao::EsperaArquivo() const {
  std::lock_guard<std::mutex> g(m_);
  return dialogoAberto_ && arquivoAberto_ && respostaN_ == 0;
}

bool TWebSessao::EsperaArquivo(int parte, int total) const {
  std::lock_guard<std::mutex> g(m_);
  return ArquivoCabe(parte, total);
}

bool TWebSessao::ArquivoCabe(int parte, int total) const {
  if (!dialogoAberto_ || !arquivoAberto_ || respostaN_ != 0 || total < 1 || parte < 1 || parte > total) return false;
  if (!variosArquivos_) return total == 1;
  return parte == 1 || (parte == int(recebidos_.size()) + 1 && total == totalRecebidos_);
}

bool TWebSessao::RecebeArquivo(const String& arquivo, int parte, int total, std::vector<String>& escolha) {
  escolha.clear();
  std::vector<String> largados;
  {
    std::lock_guard<std::mutex> g(m_);
    if (!ArquivoCabe(parte, total)) return false;
    if (parte == 1) largados.swap(recebidos_);
    recebidos_.push_back(arquivo);
    totalRecebidos_ = total;
    if (parte == total) {
      escolha.swap(recebidos_);
      arquivoAberto_ = false;  // the pick is complete: no more files for this dialog
    }
  }
  // The copies of a pick left unfinished go (each upload has a folder of its own).
  for (const String& a : largados) {
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(std::string(a)).parent_path(), ec);
  }
  return true;
}

void TWebSessao::DefinePastaBase(const String& pasta) {
  std::lock_guard<std::mutex> g(m_);
  pastaBase_ = pasta;
}

String TWebSessao::GuardaImagem(const std::string& bytes) {
  {
    // A picture kept already (the same glyph drawn again) is found by its bytes, without a digest.
    std::lock_guard<std::mutex> g(mImagens_);
    if (auto it = porBytes_.find(std::string_view(bytes)); it != porBytes_.end()) {
      imagens_.splice(imagens_.begin(), imagens_, it->second);
      return it->second->first;
    }
  }
  unsigned char d[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(bytes.data(), bytes.size(), d, &n, EVP_sha256(), nullptr);
  static const char* hex = "0123456789abcdef";
  String chave;
  for (unsigned i = 0; i < 16 && i < n; ++i) {
    chave += hex[d[i] >> 4];
    chave += hex[d[i] & 15];
  }
  std::lock_guard<std::mutex> g(mImagens_);
  if (auto it = porChave_.find(chave); it != porChave_.end()) {
    imagens_.splice(imagens_.begin(), imagens_, it->second);
    return chave;
  }
  imagens_.emplace_front(chave, bytes);
  porChave_[chave] = imagens_.begin();
  porBytes_[std::string_view(imagens_.front().second)] = imagens_.begin();
  bytesImagens_ += bytes.size();
  while (imagens_.size() > 1 && (imagens_.size() > kMaxImagens || bytesImagens_ > kMaxBytesImagens)) {
    bytesImagens_ -= imagens_.back().second.size();
    porChave_.erase(imagens_.back().first);
    porBytes_.erase(std::string_view(imagens_.back().second));
    imagens_.pop_back();
  }
  return chave;
}

bool TWebSessao::Imagem(const String& chave, std::string& bytes) const {
  std::lock_guard<std::mutex> g(mImagens_);
  auto it = porChave_.find(chave);
  if (it == porChave_.end()) return false;
  bytes = it->second->second;
  return true;
}

String TWebSessao::PastaEnvios() {
  std::lock_guard<std::mutex> g(m_);
  if (pastaEnvios_.empty()) {
    std::error_code ec;
    std::filesystem::path base = std::string(pastaBase_);
    if (base.empty()) {
      base = std::filesystem::temp_directory_path(ec);
      if (ec) base = "/tmp";
      base /= "quelvo-envios";
    }
    const std::filesystem::path p = base / Aleatorio(16);
    std::filesystem::create_directories(p, ec);
    if (ec) throw vcl::Exception("Não foi possível criar a pasta dos arquivos enviados.");
    std::filesystem::permissions(p, std::filesystem::perms::owner_all, ec);
    pastaEnvios_ = p.string();
  }
  return pastaEnvios_;
}

void TWebSessao::Encerra() {
  std::lock_guard<std::mutex> g(m_);
  const bool primeira = !fechando_;
  fechando_ = true;
  cv_.notify_all();
  // A task waiting on its own dialog is abandoned by the flag; one inside a statement is cancelled.
  if (primeira && ocupada_ && !dialogoAberto_ && aoEncerrar_) {
    try {
      aoEncerrar_();
    } catch (...) {
    }
  }
}

void TWebSessao::AoEncerrar(std::function<void()> f) {
  std::lock_guard<std::mutex> g(m_);
  aoEncerrar_ = std::move(f);
}

bool TWebSessao::Encerrando() const {
  std::lock_guard<std::mutex> g(m_);
  return fechando_;
}

std::string TWebSessao::Estado(uint64_t desde) const {
  std::lock_guard<std::mutex> g(m_);
  return EstadoDesde(desde);
}

std::string TWebSessao::EstadoDesde(uint64_t desde) const {
  const bool completo = desde == 0 || desde > versao_ || desde < removidosEsquecidos_;
  // Sized as the last answer (answers to one page are alike); each part appended once.
  std::string s;
  s.reserve(tamanhoEstado_ + 64);
  s += "{\"v\":";
  s += std::to_string(versao_);
  s += completo ? ",\"completo\":true" : ",\"completo\":false";
  s += ",\"geral\":";
  s += completo || geral_.versao > desde ? std::string_view(geral_.texto) : std::string_view("null");
  s += ",\"barras\":";
  s += completo || barras_.versao > desde ? std::string_view(barras_.texto) : std::string_view("null");
  s += ",\"nos\":{";
  bool primeiro = true;
  for (const auto& [id, no] : nos_) {
    if (!completo && no.versao <= desde) continue;
    if (!primeiro) s += ',';
    primeiro = false;
    s += '"';
    s += id;
    s += "\":";
    s += no.texto;
  }
  s += "},\"removidos\":[";
  primeiro = true;
  if (!completo)
    for (const auto& [v, id] : removidos_) {
      if (v <= desde) continue;
      if (!primeiro) s += ',';
      primeiro = false;
      s += '"';
      s += id;
      s += '"';
    }
  s += "]}";
  tamanhoEstado_ = s.size();
  return s;
}

bool TWebSessao::Ocupada() const {
  std::lock_guard<std::mutex> g(m_);
  return ocupada_;
}

bool TWebSessao::Executa(TTarefa t, std::chrono::milliseconds limite, std::string& estado, uint64_t desde,
                         bool soAtual) {
  std::unique_lock<std::mutex> g(m_);
  if ((respostaN_ == 0 && dialogoAberto_) || (soAtual && desde != 0 && desde < versao_)) {
    estado = EstadoDesde(desde);
    return false;
  }
  const uint64_t n = ++recebidas_;
  fila_.push_back({n, std::move(t)});
  cv_.notify_all();
  cv_.wait_for(g, limite, [&] { return publicada_ >= n || terminou_; });
  estado = EstadoDesde(desde);
  return true;
}

bool TWebSessao::Responde(const TResposta& r, std::chrono::milliseconds limite, std::string& estado, uint64_t desde) {
  std::unique_lock<std::mutex> g(m_);
  if (!dialogoAberto_ || respostaN_ != 0) {
    estado = EstadoDesde(desde);
    return false;
  }
  const uint64_t n = ++recebidas_;
  resposta_ = r;
  respostaN_ = n;
  cv_.notify_all();
  cv_.wait_for(g, limite, [&] { return publicada_ >= n || terminou_; });
  estado = EstadoDesde(desde);
  return true;
}

// ---------------------------------------------------------------- the session's thread

void TWebSessao::Roda(TTarefa init) {
  tlsAtual = this;
  // The browser drives the timers' ticks: the thread's loop runs posted calls only.
  vcl::SetLoopTimers(false);
  ids_ = NovoWebIds();
  RodaTarefa(init);
  for (;;) {
    TTarefa t = EsperaEntrada();
    if (!t) break;
    RodaTarefa(t);
  }
  AoEncerrar(nullptr);
  // Anything still open goes now, on the thread that owns it.
  dialogo_.reset();
  modais_.clear();
  try {
    Libera();
  } catch (...) {
    RegistraErroAoEncerrar("liberação");
  }
  tlsAtual = nullptr;
  std::lock_guard<std::mutex> g(m_);
  terminou_ = true;
  ocupada_ = false;
  cv_.notify_all();
}

void TWebSessao::Libera() {
  LiberaTelas([](const String& tela) { RegistraErroAoEncerrar("tela " + tela); });
  Funcoes::vImageListIcones = nullptr;  // owned by the main form
  try {
    FinalizaModDataCore();
  } catch (...) {
    RegistraErroAoEncerrar("módulo de dados");
  }
  Funcoes::SetDadosFuncoes(nullptr);    // owned by the session's host shell
  ids_ = nullptr;                       // owned by the application
  // The forms go first (their tabs leave the window bar as they go), then the bar.
  try {
    vcl::FreeThreadApplication();
  } catch (...) {
    RegistraErroAoEncerrar("aplicação");
    vcl::FreeThreadApplication();  // what is left of it
  }
  delete Funcoes::sysJanelas;
  Funcoes::sysJanelas = nullptr;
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
  // Calls posted by the task run before the state is drawn.
  for (int i = 0; i < 20 && vcl::ProcessMessages(); ++i) {
  }
}

void TWebSessao::Publica() {
  TQuadro q;
  try {
    if (render_) q = render_(*this);
  } catch (const std::exception&) {
    q = TQuadro{};
    q.Geral = "{\"erro\":\"Falha ao desenhar a tela.\"}";
  }
  if (ids_) {
    auto r = IdsRemovidos(*ids_);
    q.Removidos.insert(q.Removidos.end(), r.begin(), r.end());
  }
  std::lock_guard<std::mutex> g(m_);
  const uint64_t v = ++versao_;
  for (auto& [id, texto] : q.Nos) {
    TParte& p = nos_[id];
    if (p.versao == 0 || p.texto != texto) {
      p.texto = std::move(texto);
      p.versao = v;
    }
  }
  for (const String& id : q.Removidos)
    if (nos_.erase(id)) removidos_.emplace_back(v, id);
  constexpr size_t kMaxRemovidos = 4096;
  while (removidos_.size() > kMaxRemovidos) {
    removidosEsquecidos_ = removidos_.front().first;
    removidos_.pop_front();
  }
  for (auto [parte, texto] : {std::pair{&geral_, &q.Geral}, std::pair{&barras_, &q.Barras}})
    if (parte->texto != *texto) {
      parte->texto = std::move(*texto);
      parte->versao = v;
    }
  publicada_ = consumidas_;
  ocupada_ = false;
  cv_.notify_all();
}

TWebSessao::TTarefa TWebSessao::EsperaEntrada() {
  Bombeia();
  Publica();
  std::unique_lock<std::mutex> g(m_);
  cv_.wait(g, [&] { return fechando_ || !fila_.empty(); });
  if (fechando_) return nullptr;
  TEntrada e = std::move(fila_.front());
  fila_.pop_front();
  consumidas_ = e.n;
  ocupada_ = true;
  return e.tarefa;
}

TResposta TWebSessao::Pergunta(const TDialogo& d) {
  if (silenciosa_) {
    ultimaMensagem_ = d.Texto;
    TResposta r;
    r.Botao = d.Padrao;
    return r;
  }
  if (dialogo_) throw vcl::EAbort("");  // one dialog at a time
  dialogo_ = d;
  {
    std::lock_guard<std::mutex> g(m_);
    dialogoAberto_ = true;
    arquivoAberto_ = d.Tipo == TDialogo::dArquivo;
    variosArquivos_ = d.Varios;
    recebidos_.clear();
    respostaN_ = 0;
    resposta_.reset();
  }
  Bombeia();
  Publica();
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
    arquivoAberto_ = false;
    recebidos_.clear();
  }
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

namespace {

// The file dialog of the session: the local copies of the files uploaded, none when cancelled.
std::vector<String> PerguntaArquivos(TWebSessao& s, const String& title, const String& filter, bool varios) {
  TDialogo d;
  d.Tipo = TDialogo::dArquivo;
  d.Varios = varios;
  d.Titulo = title.empty() ? String("Abrir") : title;
  d.Texto = varios ? "Arquivos:" : "Arquivo:";
  d.Filtro = filter;
  d.Botoes = {vcl::mbOK, vcl::mbCancel};
  TResposta r = s.Pergunta(d);
  return r.Ok ? r.Arquivos : std::vector<String>{};
}

}  // namespace

bool TWebUIDriver::OpenFile(const String& title, const String& filter, String& fileName) {
  TWebSessao* s = TWebSessao::Atual();
  if (!s) return anterior_ ? anterior_->OpenFile(title, filter, fileName) : false;
  const std::vector<String> r = PerguntaArquivos(*s, title, filter, false);
  if (r.empty()) return false;
  fileName = r.front();
  return true;
}

bool TWebUIDriver::OpenFiles(const String& title, const String& filter, std::vector<String>& files) {
  TWebSessao* s = TWebSessao::Atual();
  if (!s) return anterior_ ? anterior_->OpenFiles(title, filter, files) : false;
  std::vector<String> r = PerguntaArquivos(*s, title, filter, true);
  if (r.empty()) return false;
  files = std::move(r);
  return true;
}

vcl::TModalResult TWebUIDriver::ShowModal(vcl::TCustomForm& form) {
  TWebSessao* s = TWebSessao::Atual();
  if (!s) return anterior_ ? anterior_->ShowModal(form) : vcl::mrCancel;
  return s->RodaModal(form);
}

}  // namespace quelvo::web
