// The outgoing e-mail queue: an e-mail composed for a system user is written as a row of EMAILS
// with its attachments copied into a folder of its own; a sender outside the system sends the
// rows of status 0 with the user's mail account and records the outcome.
//
//   TVXEmail m;
//   m.Database = Tabela->IBDatabase;
//   m.CodUsuario = Funcoes::vUsuarioCodigo;
//   m.Assunto = "Boleto";
//   m.EMailDestinos().Add("cliente@empresa.com.br");
//   m.Anexo().Add("/tmp/boleto.pdf");
//   if (m.SalvaEMail()) ...   // the row and <install>/EMails/E<NUM_EMAIL>/boleto.pdf
#pragma once

#include <functional>
#include <memory>

#include "vcl/classes.h"
#include "vcl/strings.h"
#include "vcl/sysutils.h"

class TVXDatabase;

// The address rule of the users' e-mail: a local part of atoms or quoted text, "@", and a domain of
// at least two labels of letters, digits and inner hyphens; characters above code 255 fit nowhere.
// An empty text is valid.
bool ValidaEmail(const vcl::String& email);

// The key of the reversible scrambling of the users' mail passwords (ACESSO_USUARIOS.SENHA_EMAIL):
// setting "ChaveEmail" of section "Senhas" of VX.INI, with the built-in default.
vcl::String ChaveSenhaEmail();

// The sender's mail account, from the user's row of ACESSO_USUARIOS.
class TRemetente : public vcl::TObject {
public:
  vcl::String Servidor, EmailUsuario;
  vcl::String Senha;  // SENHA_EMAIL as stored (scrambled)
  int Porta = 0;
  vcl::String IdAutenticacao, IdSeguro, Usuario;
};

class TVXEmail : public vcl::TComponent {
public:
  explicit TVXEmail(vcl::TComponent* AOwner = nullptr);
  ~TVXEmail() override;

  vcl::String IdEMail;  // number of a queued e-mail (reading side)
  TVXDatabase* Database = nullptr;
  vcl::String CodUsuario, Assunto;
  vcl::TStringList& EMailDestinos() { return *destinos_; }
  vcl::TStringList& EMailCC() { return *cc_; }
  vcl::TStringList& Corpo() { return *corpo_; }
  vcl::TStringList& Anexo() { return *anexo_; }
  vcl::TDateTime DtEnvio = 0;
  int IdStatus = 0;
  TRemetente& Remetente() { return *remetente_; }
  vcl::String MensagemErro;
  vcl::String PastaAnexos;  // base folder of the attachments (ending with "/"); blank = the installation folder
  bool Automatico = false;  // errors only stored in MensagemErro instead of shown

  // Clears the e-mail (status, account, lists, user, subject, connection).
  void NovoEMail();
  // Validates and queues; true when the row stays queued.
  bool SalvaEMail();
  // Reads the user's account and validates as SalvaEMail does, without queuing.
  bool ValidaEnvioEMail();
  vcl::String DescodificaSenha(const vcl::String& psSenha) const;
  // With at least one entry in poAnexos: Anexo becomes the files of the attachment folder of IdEMail.
  void CarregaAnexosPath(vcl::TStrings& poAnexos);
  // The attachment folder of IdEMail in psPastaAnexo; deletes the files listed in Anexo.
  bool ApagaAnexos(vcl::String& psPastaAnexo);

  // The attachment folder of an e-mail number.
  vcl::String PastaDoEMail(const vcl::String& numero) const;

  // The wait before a new number after 10000 attempts (tests install one that does not sleep).
  static void SetEspera(std::function<void(int ms)> espera);

private:
  bool LeConta(vcl::String& erro);
  bool Valida(vcl::String& erro);
  vcl::String NovoCodigo();
  bool CopiaAnexos(const vcl::String& numero, vcl::String& erro);
  void Informa(const vcl::String& erro);
  std::unique_ptr<TRemetente> remetente_;
  std::unique_ptr<vcl::TStringList> destinos_, cc_, corpo_, anexo_;
  vcl::String FCodEMail;
};
