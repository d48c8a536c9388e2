// Writing into windows that other code owns: the user-guide window (LogVisual) and the
// notification window (Notifica), both found by name among the application's components.
#pragma once

#include <vector>

#include "vcl/forms.h"
#include "vcl/graphics.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"

// A multi-line text box whose ranges carry their own colour, styles and size. Positions count a
// line break as one character, as rich-text boxes do.
class TRichEdit : public vcl::TMemo {
public:
  using vcl::TMemo::TMemo;
  struct Formato {
    int Inicio = 0, Tamanho = 0;
    vcl::TColor Cor = vcl::clWindowText;
    vcl::TFontStyles Estilo;
    int TamanhoFonte = 8;
  };
  // Gives the selection (SelStart, SelLength) its colour, styles and size.
  void FormataSelecao(vcl::TColor cor, vcl::TFontStyles estilo, int tamanho);
  // The text with one character per line break.
  vcl::String TextoCorrido() const;
  std::vector<Formato> Formatos;
};

namespace Funcoes {

using vcl::String;

void LogVisual(const String& Texto, vcl::TColor Cor, vcl::TFontStyles Estilo, int Tamanho, bool NovaLinha,
               const String& Titulo, bool NoTopo);
void Notifica(const String& Titulo, const String& Texto, vcl::TPopupMenu* Menu, const vcl::TCloseEvent& AoFechar);

}  // namespace Funcoes
