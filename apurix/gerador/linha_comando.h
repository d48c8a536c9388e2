// The generator without a screen: the form driven from the command line.
//
//   Apurix --empresa 001 --mes 01/2023 --arquivo /caminho/SPED_Fiscal_0123.txt [--config opcoes.ini]
//
// The settings file holds, in section [Apurix], values by component name of the screen: check boxes
// "S"/"N", radio groups and drop-down lists by item index, edits by text (EdtContador, EdtTTD, EdtNota).
// Exit codes: 0 file written and every check passed; 3 file written, some check failed (listed on the
// error output); 1 file not written; 2 wrong usage.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "vcl/uidriver.h"

namespace apurix {

constexpr int kGerado = 0, kNaoGerado = 1, kUso = 2, kGeradoComFalhas = 3;

// Message boxes go to the error output as "caption: text" and answer their default button; input
// boxes are cancelled; modal forms are refused.
class TConsoleUIDriver : public vcl::TUIDriver {
public:
  explicit TConsoleUIDriver(std::ostream& erros) : erros_(erros) {}
  int MessageBox(const vcl::String& text, const vcl::String& caption, unsigned flags) override;
  vcl::TModalResult MessageDlg(const vcl::String& text, const vcl::String& caption, vcl::TMsgDlgType type,
                               vcl::TMsgDlgButtons buttons, vcl::TMsgDlgBtn defaultButton) override;
  bool InputQuery(const vcl::String& caption, const vcl::String& prompt, vcl::String& value) override;
  vcl::TModalResult ShowModal(vcl::TCustomForm& form) override;

private:
  std::ostream& erros_;
};

// Runs one generation for the arguments (without the program name); returns the exit code.
int ExecutaLinhaDeComando(const std::vector<std::string>& args, std::ostream& saida, std::ostream& erros);

}  // namespace apurix
