// "Transportadora": the carriers that serve an invoice's destination, with the freight each charges
// for its value, weight and cubage, cheapest first. The caller opens it hidden
// (Funcoes::Carrega_Form("modBilling", "TfmSelTransp", "", false, false)), finds it as
// "fmSelTransp", sets CodCli, CEPRedespacho, Valor, Peso and Cubagem, shows it modally and reads
// CodTransp (empty when the user cancelled). Closing frees the dialog.
#pragma once

#include "vcl/forms.h"

class TVXDBGrid;
namespace vcl {
class TBitBtn;
class TClientDataSet;
class TDataSource;
}  // namespace vcl

class TfmSelTransp : public vcl::TForm {
public:
  explicit TfmSelTransp(vcl::TComponent* AOwner);
  ~TfmSelTransp() override;

  TVXDBGrid* VXDBGrid1;
  vcl::TClientDataSet* tbTransp;
  vcl::TDataSource* dsTransp;
  vcl::TBitBtn *BitBtn1, *BitBtn2;

  vcl::String CodCli, CEPRedespacho, CodTransp;
  double Valor = 0, Peso = 0, Cubagem = 0;

  void FormShow(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void FormKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);
  void VXDBGrid1DblClick(vcl::TObject* Sender);
  void VXDBGrid1KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
};

extern thread_local TfmSelTransp* fmSelTransp;
