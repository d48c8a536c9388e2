// "Agrupar Documentos": the one receivable title that replaces several grouped titles. The batch
// movements screen fills it and hands the closing of the grouped titles (AoGravar), which runs in
// the same operation as the new title: all or nothing.
#pragma once

#include <functional>

#include "vcl/forms.h"
#include "vcl/layout.h"

class TVXCurrEdit;
class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TEdit;
}  // namespace vcl

class TFmRecAgrupa : public vcl::TForm {
public:
  explicit TFmRecAgrupa(vcl::TComponent* AOwner);

  vcl::TEdit *EdtNumero, *edtFatura, *EdtCodCli, *EdtNomeCli, *EdtCodClasse, *edtDesClasse, *EdtHist, *EdtDescHist,
      *edtCod_Banco, *edtNom_Banco, *edtStc_Duplicata, *edtNom_Situacao, *EdtObservacao, *EdtCodRep;
  TVXDateEdit *dteEmissao, *dteVencimento;
  TVXCurrEdit* EdtComissaoFat;
  vcl::TBitBtn *BtConfirmar, *BtCancelar;

  double vValor = 0;
  vcl::String sNumero, sAP, sLancamento;
  // The caller's writes for the grouped titles, run in the confirmation's operation with the new number.
  std::function<void(const vcl::String& numero)> AoGravar;

  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void EdtNumeroExit(vcl::TObject* Sender);
  void dteVencimentoExit(vcl::TObject* Sender);
  void EdtCodCliChange(vcl::TObject* Sender);
  void EdtCodClasseChange(vcl::TObject* Sender);
  void EdtHistChange(vcl::TObject* Sender);
  void edtCod_BancoChange(vcl::TObject* Sender);
  void edtStc_DuplicataChange(vcl::TObject* Sender);
  void BtConfirmarClick(vcl::TObject* Sender);
  void BtCancelarClick(vcl::TObject* Sender);

private:
  int Mensagem(const vcl::String& texto);
};

VX_LAYOUT_DECLARE(TFmRecAgrupa)
