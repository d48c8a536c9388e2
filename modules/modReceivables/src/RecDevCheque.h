// "Devolução de Cheques": a received cheque (a title of status "CH") returned unpaid by the bank
// ("D") or presented again ("R"): its bank movement, accounting, settlement row and the title's new
// status and returned amount, in one operation. The receivables screen sets the cheque by name.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TEdit;
}  // namespace vcl

class TFmRecDevCheque : public vcl::TForm {
public:
  explicit TFmRecDevCheque(vcl::TComponent* AOwner);
  void GetPropInfos(std::vector<const vcl::TPropInfo*>& out) const override;

  TVXDateEdit* DtDevolucao;
  vcl::TEdit *EdtClasse, *EdtDesTipo, *EdtHis, *EdtDescHist, *EdtCodConta, *EdtNomeConta, *EdtObs;
  vcl::TBitBtn *BitBtn1, *BitBtn2;

  vcl::String sTipo, sNumero, sNumeroCH, sCodCli, sLancto;
  double vValor = 0;

  void FormShow(vcl::TObject* Sender);
  void EdtClasseChange(vcl::TObject* Sender);
  void EdtHisChange(vcl::TObject* Sender);
  void EdtCodContaChange(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);

private:
  void Mensagem(const vcl::String& texto, vcl::TWinControl* foco);
};

VX_LAYOUT_DECLARE(TFmRecDevCheque)
