// E-mail through the mail driver.
#include "Funcoes/Email.h"

#include <sys/stat.h>

#include "Funcoes/RelExporta.h"
#include "vcl/clock.h"
#include "vcl/paths.h"
#include "vcl/strings.h"
#include "vcl/uidriver.h"

namespace Funcoes {

namespace {

TDriverEmail* g_driver = nullptr;

String Base64(const String& dados) {
  static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  String out;
  size_t i = 0, linha = 0;
  auto poe = [&](char c) {
    out += c;
    if (++linha == 76) {
      out += "\r\n";
      linha = 0;
    }
  };
  for (; i + 2 < dados.size(); i += 3) {
    const unsigned v = (unsigned(uint8_t(dados[i])) << 16) | (unsigned(uint8_t(dados[i + 1])) << 8) | uint8_t(dados[i + 2]);
    poe(t[v >> 18]), poe(t[(v >> 12) & 63]), poe(t[(v >> 6) & 63]), poe(t[v & 63]);
  }
  if (i < dados.size()) {
    unsigned v = unsigned(uint8_t(dados[i])) << 16;
    if (i + 1 < dados.size()) v |= unsigned(uint8_t(dados[i + 1])) << 8;
    poe(t[v >> 18]), poe(t[(v >> 12) & 63]);
    poe(i + 1 < dados.size() ? t[(v >> 6) & 63] : '=');
    poe('=');
  }
  if (linha) out += "\r\n";
  return out;
}

// RFC 2047 encoded word for header texts outside ASCII.
String Cabecalho(const String& texto) {
  for (unsigned char c : texto)
    if (c >= 0x80 || c < 0x20) {
      String b = Base64(texto);
      b = vcl::StringReplace(b, "\r\n", "");
      return "=?UTF-8?B?" + b + "?=";
    }
  return texto;
}

String Junta(const std::vector<String>& l) {
  String r;
  for (const auto& s : l) r += (r.empty() ? "" : ", ") + s;
  return r;
}

// Header values never carry line breaks from outside input.
String Linha(const String& s) { return vcl::StringReplace(vcl::StringReplace(s, "\r", " "), "\n", " "); }

void AvisoFalhaFallback() {
  vcl::UIDriver().MessageBox("Ocorreu um erro ao criar o e-mail ou foi cancelado pelo usuário.", "EMAIL",
                             vcl::MB_OK | vcl::MB_ICONWARNING);
}

}  // namespace

std::vector<String> ListaEnderecos(const String& Texto) {
  std::vector<String> r;
  for (const auto& p : vcl::SplitString(Texto, ";"))
    if (!vcl::Trim(p).empty()) r.push_back(vcl::Trim(p));
  return r;
}

String MontaEml(const TMensagemEmail& m) {
  const String limite = "=_vx_limite_0001";
  String e = "MIME-Version: 1.0\r\n";
  if (!m.Para.empty()) e += "To: " + Linha(Junta(m.Para)) + "\r\n";
  if (!m.Copia.empty()) e += "Cc: " + Linha(Junta(m.Copia)) + "\r\n";
  if (!m.CopiaOculta.empty()) e += "Bcc: " + Linha(Junta(m.CopiaOculta)) + "\r\n";
  e += "Subject: " + Cabecalho(Linha(m.Assunto)) + "\r\n";
  if (m.Exibir) e += "X-Unsent: 1\r\n";
  e += "Content-Type: multipart/mixed; boundary=\"" + limite + "\"\r\n\r\n";
  e += "--" + limite + "\r\n";
  e += String("Content-Type: ") + (m.CorpoHTML ? "text/html" : "text/plain") + "; charset=UTF-8\r\n";
  e += "Content-Transfer-Encoding: base64\r\n\r\n" + Base64(m.Corpo);
  for (const auto& a : m.Anexos) {
    const String nome = Linha(vcl::ExtractFileName(a));
    e += "--" + limite + "\r\n";
    e += "Content-Type: application/octet-stream; name=\"" + Cabecalho(nome) + "\"\r\n";
    e += "Content-Disposition: attachment; filename=\"" + Cabecalho(nome) + "\"\r\n";
    e += "Content-Transfer-Encoding: base64\r\n\r\n" + Base64(vcl::ReadFileBytes(a));
  }
  e += "--" + limite + "--\r\n";
  return e;
}

void TDriverEmailEml::Envia(const TMensagemEmail& Mensagem) {
  const String texto = MontaEml(Mensagem);
  vcl::ForceDirectories(Pasta_);
  const String base = vcl::IncludeTrailingPathDelimiter(Pasta_) + vcl::FormatDateTime("yymmddhhnnsszzz", vcl::ClockNow());
  String nome = base + ".eml";
  for (int n = 1; vcl::FileExists(nome); ++n) nome = base + "-" + vcl::IntToStr(n) + ".eml";
  vcl::WriteFileBytes(nome, texto);
  ::chmod(nome.c_str(), 0600);
  ultimo_ = nome;
}

void TDriverEmailComando::Envia(const TMensagemEmail& m) {
  std::vector<String> args;
  for (const auto& c : m.Copia) args.insert(args.end(), {"--cc", c});
  for (const auto& c : m.CopiaOculta) args.insert(args.end(), {"--bcc", c});
  if (!m.Assunto.empty()) args.insert(args.end(), {"--subject", m.Assunto});
  if (!m.Corpo.empty()) args.insert(args.end(), {"--body", m.Corpo});
  for (const auto& a : m.Anexos) args.insert(args.end(), {"--attach", a});
  args.insert(args.end(), m.Para.begin(), m.Para.end());
  RelServicos().Executa(Programa_, args);
}

TDriverEmail& DriverEmail() {
  if (g_driver) return *g_driver;
  static TDriverEmailEml padrao(vcl::InstallDir() + "email");
  return padrao;
}

TDriverEmail* SetDriverEmail(TDriverEmail* Driver) {
  TDriverEmail* anterior = g_driver;
  g_driver = Driver;
  return anterior;
}

void EnviaOutLook(const String& Para, const String& Copia, const String& CopiaOculta, const String& Assunto,
                  const String& Corpo, const String& Anexos, bool Exibir, bool CorpoHTML, String& Erro) {
  Erro.clear();
  TMensagemEmail m;
  m.Para = ListaEnderecos(Para);
  m.Copia = ListaEnderecos(Copia);
  m.CopiaOculta = ListaEnderecos(CopiaOculta);
  m.Assunto = Assunto;
  m.Corpo = Corpo;
  m.CorpoHTML = CorpoHTML;
  m.Exibir = Exibir;
  for (const auto& a : vcl::SplitString(Anexos, ";"))
    if (!a.empty()) m.Anexos.push_back(a);
  try {
    DriverEmail().Envia(m);
  } catch (const vcl::EAbort&) {
    AvisoFalhaFallback();
  } catch (const std::exception& e) {
    Erro = e.what();
  }
}

int SendEMail(void*, const vcl::TStrings& P) {
  TMensagemEmail m;
  m.Para = ListaEnderecos(P.Values("to"));
  m.CopiaOculta = ListaEnderecos(P.Values("CCo"));
  m.Assunto = P.Values("subject");
  m.Corpo = P.Values("body");
  for (int i = 0;; ++i) {
    const String a = P.Values("attachment" + vcl::IntToStr(i));
    if (a.empty()) break;
    m.Anexos.push_back(a);
  }
  try {
    DriverEmail().Envia(m);
    return 0;
  } catch (const vcl::EAbort&) {
    return 1;
  } catch (const std::exception& e) {
    vcl::UIDriver().MessageBox("Error while trying to send email" + String(1, '\n') + e.what(), "Error",
                               vcl::MB_OK | vcl::MB_ICONERROR);
    return 2;
  }
}

int EnviaEmail(const String& Assunto, const String& Corpo, const String& Anexo, const String&, const String&,
               const String&, const String& EmailDestinatario) {
  vcl::TStringList p;
  p.Add("to=" + EmailDestinatario);
  p.Add("subject=" + Assunto);
  p.Add("body=" + Corpo);
  if (!Anexo.empty()) p.Add("attachment0=" + Anexo);
  const int r = SendEMail(nullptr, p);
  if (r != 0)
    vcl::UIDriver().MessageBox("Error sending mail (" + vcl::IntToStr(r) + ").", "Error", vcl::MB_OK | vcl::MB_ICONERROR);
  return r;
}

String SendMapiMail(const String& Para, const String& Copia, const String& CopiaOculta, const String& Assunto,
                    const String& Corpo, const vcl::TStrings& Anexos) {
  TMensagemEmail m;
  m.Para = ListaEnderecos(Para);
  m.Copia = ListaEnderecos(Copia);
  m.CopiaOculta = ListaEnderecos(CopiaOculta);
  m.Assunto = Assunto;
  m.Corpo = Corpo;
  m.Exibir = false;
  for (int i = 0; i < Anexos.Count(); ++i) m.Anexos.push_back(Anexos[i]);
  try {
    DriverEmail().Envia(m);
  } catch (const std::exception& e) {
    return "Erro (" + String(e.what()) + ") desconhecido !";
  }
  return {};
}

}  // namespace Funcoes
