#include "VXEmail.h"

#include <filesystem>
#include <thread>

#include "Funcoes/Acesso.h"
#include "VXDatabase.h"
#include "VXQuery.h"
#include "vcl/forms.h"
#include "vcl/inifiles.h"
#include "vcl/paths.h"
#include "vcl/uidriver.h"

using namespace vcl;
namespace fs = std::filesystem;

namespace {

std::function<void(int)> gEspera;

// Inserts on a duplicate number are tried again at most this many times.
constexpr int kMaxRepeticoes = 50;
// New numbers are looked for at most this many times past the four-digit counter.
constexpr int kMaxEsperas = 30;

std::vector<char32_t> Caracteres(const String& s) {
  std::vector<char32_t> r;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = s[i];
    const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
    r.push_back(cp);
    i += size_t(n);
  }
  return r;
}

// Lines joined by CR, none after the last.
String JuntaCR(const TStringList& l) {
  String r;
  for (int i = 0; i < l.Count(); ++i) r += (i ? "\r" : "") + l[i];
  return r;
}

// Entries holding ";" split: the first piece in place, the further non-empty pieces appended.
void Separa(TStringList& l) {
  const int n = l.Count();
  for (int i = 0; i < n; ++i) {
    if (l[i].find(';') == String::npos) continue;
    auto partes = SplitString(l[i], ";");
    l.Put(i, partes.empty() ? String() : partes[0]);
    for (size_t k = 1; k < partes.size(); ++k)
      if (!Trim(partes[k]).empty()) l.Add(partes[k]);
  }
}

void Espera(int ms) {
  if (gEspera) gEspera(ms);
  else std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

bool ValidaEmail(const String& email) {
  enum Estado { Inicio, Atomo, Aspas, AspasChar, FimAspas, PontoLocal, EsperaDominio, Rotulo, Hifen };
  auto atomo = [](char32_t c) {
    if (c < 33 || c > 255 || c == 127) return false;
    return c > 127 || String("()<>@,;:\\/\".[]").find(char(c)) == String::npos;
  };
  auto alnum = [](char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
  const auto cs = Caracteres(email);
  if (cs.empty()) return true;
  Estado e = Inicio;
  int rotulos = 1;
  for (char32_t c : cs) {
    switch (e) {
      case Inicio:
      case PontoLocal:
        if (atomo(c)) e = Atomo;
        else if (c == '"') e = Aspas;
        else return false;
        break;
      case Atomo:
        if (c == '@') e = EsperaDominio;
        else if (c == '.') e = PontoLocal;
        else if (!atomo(c)) return false;
        break;
      case Aspas:
        if (c == '\\') e = AspasChar;
        else if (c == '"') e = FimAspas;
        else if (c > 255 || c == '\r') return false;
        break;
      case AspasChar: e = Aspas; break;
      case FimAspas:
        if (c == '@') e = EsperaDominio;
        else if (c == '.') e = PontoLocal;
        else return false;
        break;
      case EsperaDominio:
        if (alnum(c)) e = Rotulo;
        else return false;
        break;
      case Rotulo:
        if (c == '.') {
          ++rotulos;
          e = EsperaDominio;
        } else if (c == '-') {
          e = Hifen;
        } else if (!alnum(c)) {
          return false;
        }
        break;
      case Hifen:
        if (alnum(c)) e = Rotulo;
        else if (c != '-') return false;
        break;
    }
  }
  return e == Rotulo && rotulos >= 2;
}

String ChaveSenhaEmail() {
  static const char* const padrao = "VXQUELVOMAIL";
  const String arquivo = InstallDir() + "VX.INI";
  if (!FileExists(arquivo)) return padrao;
  TMemIniFile ini(arquivo);
  const String v = ini.ReadString("Senhas", "ChaveEmail", padrao);
  return v.empty() ? String(padrao) : v;
}

TVXEmail::TVXEmail(TComponent* AOwner)
    : TComponent(AOwner),
      remetente_(std::make_unique<TRemetente>()),
      destinos_(std::make_unique<TStringList>()),
      cc_(std::make_unique<TStringList>()),
      corpo_(std::make_unique<TStringList>()),
      anexo_(std::make_unique<TStringList>()) {
  NovoEMail();
}

TVXEmail::~TVXEmail() = default;

void TVXEmail::SetEspera(std::function<void(int)> espera) { gEspera = std::move(espera); }

void TVXEmail::NovoEMail() {
  IdStatus = 0;
  *remetente_ = TRemetente();
  destinos_->Clear();
  cc_->Clear();
  corpo_->Clear();
  anexo_->Clear();
  CodUsuario.clear();
  Assunto.clear();
  Database = nullptr;
}

String TVXEmail::DescodificaSenha(const String& psSenha) const {
  return psSenha.empty() ? String() : Funcoes::rtncodificar(psSenha, ChaveSenhaEmail());
}

void TVXEmail::Informa(const String& erro) {
  if (erro.empty()) return;
  if (Automatico)
    MensagemErro = erro;
  else
    Application->MessageBox(erro, "Quelvo Sistemas", MB_ICONERROR);
}

bool TVXEmail::LeConta(String& erro) {
  if (!Database) return false;
  try {
    TVXQuery q;
    q.SetDatabase(Database);
    q.SQL().SetText(
        "SELECT EMAIL, SERVIDOR, SENHA_EMAIL, PORTA, AUTENT_EMAIL, SEGURO_EMAIL, USUARIO_EMAIL FROM ACESSO_USUARIOS "
        "WHERE CODIGO = :CODIGO");
    q.ParamByName("CODIGO")->SetAsString(CodUsuario);
    q.Open();
    if (q.IsEmpty()) {
      erro = "Não encontrou dados do E-Mail";
      return false;
    }
    TRemetente& r = *remetente_;
    r.EmailUsuario = Trim(q.FieldByName("EMAIL")->AsString());
    r.Servidor = Trim(q.FieldByName("SERVIDOR")->AsString());
    r.Senha = q.FieldByName("SENHA_EMAIL")->AsString();
    r.Porta = int(q.FieldByName("PORTA")->AsInteger());
    r.IdAutenticacao = Trim(q.FieldByName("AUTENT_EMAIL")->AsString());
    r.IdSeguro = Trim(q.FieldByName("SEGURO_EMAIL")->AsString());
    r.Usuario = Trim(q.FieldByName("USUARIO_EMAIL")->AsString());
  } catch (const std::exception& e) {
    erro = String("Erro na Leitura dos Dados do Destinatário : ") + e.what();
    return false;
  }
  return true;
}

bool TVXEmail::Valida(String& erro) {
  if (!Database) erro = "Base de dados não definida";
  else if (Trim(CodUsuario).empty()) erro = "Código do Usuário não informado";
  else if (remetente_->EmailUsuario.empty()) erro = "E-mail do Usuário não cadastrado";
  else if (destinos_->Count() == 0) erro = "E-mail do destinatário não informado";
  if (!erro.empty()) return false;
  Separa(*destinos_);
  for (int i = 0; i < destinos_->Count(); ++i)
    if (!ValidaEmail(Trim((*destinos_)[i]))) {
      erro = "E-mail do destinatário incorreto: " + (*destinos_)[i];
      return false;
    }
  Separa(*cc_);
  for (int i = 0; i < cc_->Count(); ++i)
    if (!ValidaEmail(Trim((*cc_)[i]))) {
      erro = "E-mail da Cópia Oculta incorreto: " + (*cc_)[i];
      return false;
    }
  if (Trim(Assunto).empty()) {
    erro = "E-mail sem Assunto";
    return false;
  }
  return true;
}

bool TVXEmail::ValidaEnvioEMail() {
  String erro;
  const bool ok = LeConta(erro) && Valida(erro);
  Informa(erro);
  return ok;
}

String TVXEmail::NovoCodigo() {
  for (int contador = 0;; ++contador) {
    if (contador >= 10000) {
      if (contador >= 10000 + kMaxEsperas) throw Exception("não há número livre para o e-mail");
      Espera(1000);
    }
    const TDateTime agora = Now();
    String n = IntToStr(contador);
    while (n.size() < 4) n = "0" + n;
    const String codigo = FormatDateTime("yymmdd", agora) + FormatDateTime("hhnnss", agora) + n;
    TVXQuery q;
    q.SetDatabase(Database);
    q.SQL().SetText("SELECT NUM_EMAIL FROM EMAILS WHERE NUM_EMAIL = :N");
    q.ParamByName("N")->SetAsString(codigo);
    q.Open();
    if (q.IsEmpty()) return codigo;
  }
}

String TVXEmail::PastaDoEMail(const String& numero) const {
  const String base = Trim(PastaAnexos).empty() ? InstallDir() : PastaAnexos;
  return base + "EMails/E" + numero;
}

bool TVXEmail::CopiaAnexos(const String& numero, String& erro) {
  if (anexo_->Count() == 0) return true;
  const String base = Trim(PastaAnexos).empty() ? InstallDir() : PastaAnexos;
  std::error_code ec;
  if (!fs::is_directory(std::string(base), ec)) {
    erro = "Diretório do sistema não encontrado";
    return false;
  }
  const fs::path emails = fs::path(std::string(base)) / "EMails";
  if (!fs::is_directory(emails, ec) && !fs::create_directory(emails, ec)) {
    erro = "Diretório de E-Mails não encontrado ou não conseguiu ser criado";
    return false;
  }
  const fs::path pasta = emails / ("E" + numero);
  if (!fs::is_directory(pasta, ec) && !fs::create_directory(pasta, ec)) {
    erro = "Diretório de Anexos E-Mails não encontrado ou não conseguiu ser criado";
    return false;
  }
  for (int i = 0; i < anexo_->Count(); ++i) {
    const fs::path origem = std::string((*anexo_)[i]);
    if (!fs::is_regular_file(origem, ec)) {
      erro = "Arquivo para Anexo não encontrado: " + (*anexo_)[i];
      return false;
    }
    const fs::path destino = pasta / origem.filename();
    if (fs::exists(destino, ec) || !fs::copy_file(origem, destino, fs::copy_options::none, ec) ||
        fs::file_size(destino, ec) != fs::file_size(origem, ec)) {
      erro = "Não foi possível copiar o anexo: " + (*anexo_)[i];
      return false;
    }
  }
  return true;
}

bool TVXEmail::SalvaEMail() {
  String erro;
  bool ok = LeConta(erro) && Valida(erro);
  if (ok) {
    const int status = anexo_->Count() > 0 ? 9 : IdStatus;
    ok = false;
    for (int tentativa = 0;; ++tentativa) {
      try {
        FCodEMail = NovoCodigo();
        TVXQuery q;
        q.SetDatabase(Database);
        q.SQL().SetText(
            "INSERT INTO EMAILS (NUM_EMAIL, CODUSUARIO, DSASSUNTO, DSDESTINOS, DSCC, DSCORPO, DSANEXOS, IDSTATUS, "
            "DTCRIACAO) VALUES (:NUM, :USU, :ASSUNTO, :DESTINOS, :CC, :CORPO, :ANEXOS, :STATUS, :CRIACAO)");
        q.ParamByName("NUM")->SetAsString(FCodEMail);
        q.ParamByName("USU")->SetAsString(CodUsuario);
        q.ParamByName("ASSUNTO")->SetAsString(Assunto);
        q.ParamByName("DESTINOS")->SetAsString(JuntaCR(*destinos_));
        q.ParamByName("CC")->SetAsString(JuntaCR(*cc_));
        q.ParamByName("CORPO")->SetAsString(JuntaCR(*corpo_));
        q.ParamByName("ANEXOS")->SetAsString(JuntaCR(*anexo_));
        q.ParamByName("STATUS")->SetAsInteger(status);
        q.ParamByName("CRIACAO")->SetAsDateTime(Now());
        q.ExecSQL();
        Database->CommitRetaining();
        ok = true;
        break;
      } catch (const std::exception& e) {
        const String msg = e.what();
        const bool duplicado = UpperCase(msg).find("PRIMARY") != String::npos || msg.find("ORA-00001") != String::npos ||
                               msg.find("duplicate key") != String::npos;
        if (!duplicado || tentativa + 1 >= kMaxRepeticoes) {
          erro = "Erro na Gravação do E-Mail : " + msg;
          break;
        }
      }
    }
    if (ok && status == 9) {
      String erroCopia;
      const bool copiou = CopiaAnexos(FCodEMail, erroCopia);
      try {
        TVXQuery q;
        q.SetDatabase(Database);
        if (copiou) {
          q.SQL().SetText("UPDATE EMAILS SET IDSTATUS = :STATUS WHERE NUM_EMAIL = :NUM");
          q.ParamByName("STATUS")->SetAsInteger(IdStatus);
        } else {
          q.SQL().SetText("DELETE FROM EMAILS WHERE NUM_EMAIL = :NUM");
        }
        q.ParamByName("NUM")->SetAsString(FCodEMail);
        q.ExecSQL();
        Database->CommitRetaining();
      } catch (const std::exception& e) {
        if (erroCopia.empty()) erroCopia = String("Erro na Gravação do E-Mail : ") + e.what();
        ok = false;
      }
      if (!copiou) {
        ok = false;
        erro = erroCopia;
      }
    }
  }
  Informa(erro);
  return ok;
}

void TVXEmail::CarregaAnexosPath(TStrings& poAnexos) {
  if (poAnexos.Count() == 0) return;
  String erro;
  try {
    const String pasta = PastaDoEMail(IdEMail);
    std::error_code ec;
    fs::create_directories(std::string(pasta), ec);
    if (!fs::is_directory(std::string(pasta), ec)) {
      erro = "Pasta de Anexos inexistente!";
    } else {
      anexo_->Clear();
      for (auto& e : fs::directory_iterator(std::string(pasta)))
        if (e.is_regular_file()) anexo_->Add(e.path().string());
    }
  } catch (const std::exception& e) {
    erro = String("Erro ao carregar os nomes do(s) Anexo(s): \r") + e.what();
    IdStatus = 2;
  }
  if (!erro.empty()) MensagemErro = erro;
  Informa(erro);
}

bool TVXEmail::ApagaAnexos(String& psPastaAnexo) {
  psPastaAnexo = PastaDoEMail(IdEMail);
  bool ok = true;
  for (int i = 0; i < anexo_->Count(); ++i) {
    std::error_code ec;
    if (!fs::remove(std::string((*anexo_)[i]), ec)) ok = false;
  }
  return ok;
}
