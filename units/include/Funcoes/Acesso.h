// Access rights of screens, supervisor passwords and the users' password hash.
#pragma once

#include <functional>
#include <vector>

#include "vcl/sysutils.h"

namespace Funcoes {

using vcl::String;

// Settings of the password hash. Stored hashes depend on them; the defaults are the installation's.
struct TConfigSenha {
  String Pimenta1 = "!*)@^*!";
  String Pimenta2 = "qwoprutz37m2x";
  String SaltA = "9z";
  String SaltB = "9z";
};
// The settings in use: read once from section "Senhas" of VX.INI in the installation folder
// (keys "Pimenta1", "Pimenta2", "SaltA", "SaltB"), each defaulting to the built-in value.
const TConfigSenha& ConfigSenha();
// Replaces the settings (nullptr: read VX.INI again on next use).
void SetConfigSenha(const TConfigSenha* config);

// Whether the logged-in user is a master (ACESSO_USUARIOS.TIPO "2").
bool UsuarioMaster();

// Whether the logged-in user may do operation "A" (change), "C" (query) or "E" (delete) on the form;
// a user of a type below tipoMinimo needs a supervisor's password.
bool Acessa(const String& nomeForm, char operacao, const String& tipoMinimo, const String& relatorio = {});
// The rights row that decides Acessa for one screen: none (Acessa allows), "Sim", anything else, or
// a user type below the one required (Acessa asks a supervisor's password).
enum class TDireitoTela { SemLinha, Sim, Nao, Supervisor };
// A screen as the menu names it: form class and report code.
struct TTelaMenu {
  String Form, Relatorio;
};
// The rights row of the logged-in user for operation "A", "C" or "E" on each screen, as Acessa
// reads it (the first row of the screen, with the report code when it is not blank), in one query;
// nothing is asked or shown.
std::vector<TDireitoTela> DireitosTelas(const std::vector<TTelaMenu>& telas, char operacao, const String& tipoMinimo);
// Whether the screen changes what every user gets (company, users, rights and value limits,
// parameters, menu, search definitions, shared tables, the EFD program): opened from the host only
// by a master or with a rights row that grants it.
bool TelaRestrita(const String& nomeForm);

// Whether the password is that of an active user of at least the given type ("#" ignored); sets
// vSupervisor to that user's name, or clears it.
bool ValidaSenha(const String& tipoMinimo, const String& senha);
// The 11-character hash of the first 15 characters of the text (traditional DES crypt).
String Gera_FB_PASS(const String& texto);
// The hash stored for a user: Gera_FB_PASS(password + pepper 1 + name + pepper 2).
String HashSenhaUsuario(const String& senha, const String& nome);
// Name of the first user of type "1" or more whose password is vSenha; "" when none.
String NomeUsuarioSenha();
// The password prompt: true with valor set to the typed text on OK; false (valor unchanged) otherwise.
bool InputBoxSenha(const String& caption, const String& prompt, String& valor);
// Reversible scrambling with a key (bitwise exclusive or where the characters differ). The key must not
// be empty.
String rtncodificar(const String& texto, const String& chave);

// How the refusal notice "Operação não permitida." is shown (modal after a wrong supervisor password).
// By default the form TfmNegado of package modUsers through Carrega_Form; a message box through the UI
// driver while neither the package nor the class is there. SetMostraNegado replaces it (nullptr: default).
using TMostraNegado = std::function<void(bool modal)>;
void SetMostraNegado(TMostraNegado f);
void MostraNegado(bool modal);

}  // namespace Funcoes
