#include "Console.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "vcl/paths.h"

namespace quelvo {

using vcl::String;

namespace {

String SemFimDeLinha(String s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// Line breaks of message boxes ("\r", "\r\n") as the terminal's.
String Linhas(const String& s) {
  String out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      out += '\n';
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

int TConsoleUIDriver::MessageBox(const String& text, const String& caption, unsigned flags) {
  std::cerr << caption << ": " << Linhas(text) << std::endl;
  return vcl::MessageBoxResultOf(vcl::MessageBoxLayout(flags).DefaultButton);
}

vcl::TModalResult TConsoleUIDriver::MessageDlg(const String& text, const String& caption, vcl::TMsgDlgType,
                                               vcl::TMsgDlgButtons, vcl::TMsgDlgBtn defaultButton) {
  std::cerr << caption << ": " << Linhas(text) << std::endl;
  return vcl::ModalResultOf(defaultButton);
}

bool TConsoleUIDriver::InputQuery(const String& caption, const String& prompt, String& value) {
  if (!EntradaTerminal()) return false;
  std::cerr << caption << " - " << prompt << ": " << std::flush;
  std::string line;
  if (!std::getline(std::cin, line)) return false;
  value = SemFimDeLinha(line);
  return true;
}

vcl::TModalResult TConsoleUIDriver::ShowModal(vcl::TCustomForm&) {
  throw vcl::Exception("Telas não estão disponíveis no modo de linha de comando.");
}

bool EntradaTerminal() { return isatty(STDIN_FILENO) == 1; }

String LeSenhaSemEco(const String& prompt) {
  std::cerr << prompt << std::flush;
  termios antes{};
  const bool terminal = tcgetattr(STDIN_FILENO, &antes) == 0;
  if (terminal) {
    termios sem = antes;
    sem.c_lflag &= ~tcflag_t(ECHO);
    sem.c_lflag |= ECHONL;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &sem);
  }
  std::string line;
  const bool ok = bool(std::getline(std::cin, line));
  if (terminal) tcsetattr(STDIN_FILENO, TCSAFLUSH, &antes);
  if (!ok) throw vcl::Exception("Entrada encerrada antes da senha.");
  return SemFimDeLinha(line);
}

String LeSenhaArquivo(const String& arquivo) {
  String texto;
  if (!vcl::TryReadFileBytes(arquivo, texto)) throw vcl::Exception("Não foi possível ler o arquivo " + arquivo + ".");
  auto fim = texto.find('\n');
  if (fim != String::npos) texto.resize(fim);
  return SemFimDeLinha(texto);
}

String LeLinhaEntrada() {
  std::string line;
  if (!std::getline(std::cin, line)) return {};
  return SemFimDeLinha(line);
}

}  // namespace quelvo
