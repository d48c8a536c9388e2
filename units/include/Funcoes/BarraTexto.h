// The formatting bar of a rich-text editor: font name, size, bold, italic, underline, text colour and
// the marker (background colour of the selection). The screen names its controls and calls these
// from its handlers; while the bar follows the selection the editor's Tag is 1 and no action runs.
#pragma once

namespace vcl {
class TColorBox;
class TColorDialog;
class TComboBox;
class TDBRichEdit;
class TSpeedButton;
class TSpinEdit;
class TWinControl;
}  // namespace vcl

namespace Funcoes {

struct TBarraTexto {
  vcl::TDBRichEdit* Editor = nullptr;
  vcl::TWinControl* Barra = nullptr;
  vcl::TComboBox* FontName = nullptr;
  vcl::TSpinEdit* FontSize = nullptr;
  vcl::TSpeedButton *Bold = nullptr, *Italic = nullptr, *Underline = nullptr;
  vcl::TSpeedButton* Mark = nullptr;  // none on bars without a marker
  vcl::TColorBox* FontColor = nullptr;
  vcl::TColorDialog* ColorDialog = nullptr;

  // The installed typefaces, sorted.
  void CarregaFontes() const;
  // The bar shows the attributes of the editor's selection.
  void Atualiza() const;
  // Bar and style buttons enabled, the editor writable, as one.
  void Ativa(bool ativo) const;
  void BoldClick() const;
  void ItalicClick() const;
  void UnderlineClick() const;
  void FontNameChange() const;
  void FontSizeChange() const;  // a size that is not a whole number changes nothing
  void FontColorChange() const;
  // The colour dialog; the chosen colour marks the selection, a cancel changes nothing.
  void MarkTextClick() const;
};

}  // namespace Funcoes
