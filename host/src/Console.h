// The host's terminal: the UI driver of a run without windows, and the reading of passwords.
#pragma once

#include "vcl/uidriver.h"

namespace quelvo {

// Message boxes go to the error output as "caption: text" and answer their default button; input
// boxes read a line when the input is a terminal; modal forms are refused.
class TConsoleUIDriver : public vcl::TUIDriver {
public:
  int MessageBox(const vcl::String& text, const vcl::String& caption, unsigned flags) override;
  vcl::TModalResult MessageDlg(const vcl::String& text, const vcl::String& caption, vcl::TMsgDlgType type,
                               vcl::TMsgDlgButtons buttons, vcl::TMsgDlgBtn defaultButton) override;
  bool InputQuery(const vcl::String& caption, const vcl::String& prompt, vcl::String& value) override;
  vcl::TModalResult ShowModal(vcl::TCustomForm& form) override;
};

// Whether the standard input is a terminal.
bool EntradaTerminal();
// Reads a line from the terminal without echo, after showing the prompt on the error output.
// Raises vcl::Exception when the input ends.
vcl::String LeSenhaSemEco(const vcl::String& prompt);
// The first line of a file, without its line end. Raises vcl::Exception when it cannot be read.
vcl::String LeSenhaArquivo(const vcl::String& arquivo);
// The first line of the standard input (a pipe), without its line end.
vcl::String LeLinhaEntrada();

}  // namespace quelvo
