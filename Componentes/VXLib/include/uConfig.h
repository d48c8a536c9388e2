// The settings dialog of a dashboard tile ("Configurações"): the title, and the settings of its gauge,
// web gauge, chart or web chart. It changes the tile in memory only.
//
//   auto* f = vcl::CreateForm<TFmWidConfig>(vcl::Application);   // freed when it closes
//   f->FWidget = widget;
//   f->ShowModal();
//   if (f->bAtualiza) ...                                         // read before the next ProcessMessages
#pragma once

#include "vcl/forms.h"
#include "vcl/stdctrls.h"

class TVXWidget;
class TVXDBGrid;
namespace vcl {
class TRadioGroup;
class TSpinEdit;
class TCheckListBox;
class TTabSheet;
class TPageControl;
class TClientDataSet;
class TDataSource;
class TColorDialog;
class TChartControl;
}  // namespace vcl

// An edit of the gauge's range: the number as plain text, shown with DisplayFormat.
class TVXNumeroEdit : public vcl::TEdit {
public:
  using vcl::TEdit::TEdit;
  vcl::String DisplayFormat = "#0.00";
  // The number through DisplayFormat; the text as it is when it is no number.
  vcl::String TextoFormatado() const;
};

class TFmWidConfig : public vcl::TForm {
public:
  explicit TFmWidConfig(vcl::TComponent* AOwner);

  TVXWidget* FWidget = nullptr;
  bool bAtualiza = false;

  vcl::TEdit* EdtTitulo;
  vcl::TPageControl* PageControl1;
  vcl::TTabSheet* TsGrafico;
  vcl::TCheckListBox* ClValores;
  vcl::TRadioGroup* RgEstilo;
  vcl::TSpinEdit* EdPontosPagina;
  vcl::TCheckBox* cbLegenda;
  vcl::TCheckBox* cbValores;
  vcl::TChartControl* Chart1;
  vcl::TTabSheet* TsGauge;
  vcl::TClientDataSet* TbGauge;  // Valor, Cor
  vcl::TDataSource* DsGauge;
  TVXDBGrid* DbgGauge;
  vcl::TEdit* EdtQtLegenda;
  vcl::TLabel* LbQtLegenda;
  vcl::TCheckBox* cbTemLegenda;
  vcl::TEdit* EdtMascara;
  vcl::TCheckBox* CbPercento;
  TVXNumeroEdit* EdtMinimo;
  TVXNumeroEdit* EdtMaximo;
  vcl::TBitBtn* BitBtn1;
  vcl::TBitBtn* BitBtn2;
  vcl::TColorDialog* ColorDialog1;

  void FormShow();
  void BitBtn1Click();
  void BitBtn2Click();
  void RgEstiloClick();
  void DbgGaugeDblClick();
  void EdtMascaraExit();

private:
  void Exemplo();
};
