// Small interface services of the screens: busy indicator, input boxes, centring for the configured
// width, outside programs, the user and version, published properties by name, and small helpers.
#pragma once

#include <cstdint>
#include <vector>

#include "vcl/dialogs.h"
#include "vcl/forms.h"
#include "vcl/strings.h"
#include "vcl/variant.h"

namespace vcl {
class TPanel;
class TComboBox;
class TEdit;
class TLabel;
}  // namespace vcl

namespace Funcoes {

using vcl::String;

// On with message: the wait window; on without: the hourglass cursor. Off closes the one that
// the message flag names. Calls are not counted.
void Ocupado(bool on, vcl::TObject* sender = nullptr, bool comMensagem = false, const String& texto = {});

// Modal input boxes shown through the UI driver; true on OK with the value changed.
bool InputBoxData(const String& caption, const String& prompt, String& valor);
bool InputComboBox(const String& caption, const String& prompt, const vcl::TStrings& itens, String& valor);
bool InputBoxMemo(const String& caption, const String& prompt, String& valor, int tamanhoMaximo);

// Content panel as wide as sResolucao (1024 when not a number); side panel takes half the rest.
void ResizeTela(vcl::TControl* painelLateral, vcl::TControl* painelConteudo, vcl::TControl* form);

// Starts the command line (split at blanks, double quotes group) as a new process in the folder
// of the running executable, without a shell, and waits for it. False when it cannot be started.
// A program still running after the time limit is stopped and the answer is false.
bool ExecutaEXE(const String& linhaComando);
// The same with the program and its arguments apart.
bool ExecutaPrograma(const String& programa, const std::vector<String>& argumentos, const String& pasta);
// Time limit of ExecutaEXE in milliseconds (default 30 minutes); 0 waits without limit.
void SetLimiteExecutaEXE(int64_t ms);
int64_t LimiteExecutaEXE();

// The user logged on to the system, in upper case.
String GetWindowsUser();
// "major.minor.release.build" of the program; empty when it has none.
String VersaoDoPrograma();
// The program's version set by the host ("1.2.3.4"); empty clears it.
void SetVersaoDoPrograma(const String& versao);

// Published property by name: the integer 1 when the component or the property is absent.
vcl::Variant GetVlrPropriedade(vcl::TComponent* componente, const String& propriedade);
// Nothing when the component or the property is absent.
void SetVlrPropriedade(vcl::TComponent* componente, const String& propriedade, const vcl::Variant& valor);

// Asks before clearing a filled edit.
void ConfirmaLimparCampo(vcl::TControl* rotulo, vcl::TControl* edit);

// The sector list and account edit of the stock-take dialog, and the list's change handler: the
// account (CADFLUXO.CONTA) of the sector code before the first "|".
extern thread_local vcl::TComboBox* ComboSetor;
extern thread_local vcl::TEdit* EditConta;
struct TEvento {
  static void ComboChange(vcl::TObject* Sender);
};

vcl::TDateTime DateNull();
int BoolToInt(bool valor);

// The platform's message box with Portuguese button captions; 6 Yes, 7 No, 9 No to all,
// 10 Yes to all, 0 otherwise.
int MessageDlgPortugues(const String& Msg, vcl::TMsgDlgType DlgType, vcl::TMsgDlgButtons Buttons, int HelpCtx,
                        vcl::TMsgDlgBtn DefaultButton, const String& CapYes, const String& CapNo,
                        const String& CapYesToAll, const String& CapNoToAll);

}  // namespace Funcoes
