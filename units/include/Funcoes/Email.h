// E-mail handed to the workstation's mail program. The mail program is a driver: the default writes
// each message as an .eml file in a folder; TDriverEmailComando hands it to a mail command (argument
// list, no shell); tests install a driver that records the messages.
#pragma once

#include <vector>

#include "vcl/sysutils.h"

namespace vcl {
class TStrings;
}

namespace Funcoes {

using vcl::String;

struct TMensagemEmail {
  std::vector<String> Para, Copia, CopiaOculta;  // addresses
  String Assunto, Corpo;
  bool CorpoHTML = false;
  std::vector<String> Anexos;  // file paths
  bool Exibir = true;          // show the composed mail instead of sending it
};

// Raises an exception with the mail program's message on failure; vcl::EAbort when the user cancels.
class TDriverEmail {
public:
  virtual ~TDriverEmail() = default;
  virtual void Envia(const TMensagemEmail& Mensagem) = 0;
};

// Writes "<Pasta>/<yyMMddHHmmsszzz>[-n].eml" (MIME, attachments in base64). Returns the file name.
class TDriverEmailEml : public TDriverEmail {
public:
  explicit TDriverEmailEml(String Pasta) : Pasta_(std::move(Pasta)) {}
  void Envia(const TMensagemEmail& Mensagem) override;
  const String& UltimoArquivo() const { return ultimo_; }

private:
  String Pasta_, ultimo_;
};

// Runs Programa (default "xdg-email") with --cc/--bcc/--subject/--body/--attach and the To addresses.
class TDriverEmailComando : public TDriverEmail {
public:
  explicit TDriverEmailComando(String Programa = "xdg-email") : Programa_(std::move(Programa)) {}
  void Envia(const TMensagemEmail& Mensagem) override;

private:
  String Programa_;
};

// The installed driver (default: TDriverEmailEml over InstallDir() + "email"). Not owned; nullptr
// restores the default. Returns the previous one.
TDriverEmail& DriverEmail();
TDriverEmail* SetDriverEmail(TDriverEmail* Driver);

// The MIME text of a message (used by TDriverEmailEml).
String MontaEml(const TMensagemEmail& Mensagem);

// Addresses separated by ";" (blanks trimmed, empty pieces skipped).
std::vector<String> ListaEnderecos(const String& Texto);

// Composes the mail and hands it to the driver; the driver's failure text comes back in Erro.
void EnviaOutLook(const String& Para, const String& Copia, const String& CopiaOculta, const String& Assunto,
                  const String& Corpo, const String& Anexos, bool Exibir, bool CorpoHTML, String& Erro);
// name=value list: "to", "CCo", "subject", "body", "attachment0", "attachment1" ... 0 = success,
// 1 = cancelled by the user, 2 = failure (after the "Error" box).
int SendEMail(void* Handle, const vcl::TStrings& Parametros);
// Older entry points over the same driver.
int EnviaEmail(const String& Assunto, const String& Corpo, const String& Anexo, const String& NomeRemetente,
               const String& EmailRemetente, const String& NomeDestinatario, const String& EmailDestinatario);
String SendMapiMail(const String& Para, const String& Copia, const String& CopiaOculta, const String& Assunto,
                    const String& Corpo, const vcl::TStrings& Anexos);

}  // namespace Funcoes
