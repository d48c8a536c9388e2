// "Cheques Recebidos": a batch of received cheques typed or read (CMC-7) into a grid, with one bank
// account, management class and history for the whole batch. Each cheque becomes a register row
// (CHEQUE_PRE), a "LOTE" link (CHEQUE_DUP) and a credit of the account (CONTACOR); the whole batch
// is one operation.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXCurrEdit;
class TVXDBGrid;
namespace vcl {
class TBitBtn;
class TClientDataSet;
class TDataSource;
class TDataSet;
class TEdit;
}  // namespace vcl

class TFmCadChequeLote : public vcl::TForm {
public:
  explicit TFmCadChequeLote(vcl::TComponent* AOwner);

  vcl::TClientDataSet* TbCheque;
  vcl::TDataSource* DsCheque;
  TVXDBGrid* DBGrid1;
  vcl::TEdit *EdtConta, *EdtDescConta, *EdtTipo, *EdtDesTipo, *EdtHis, *EdtDescHist;
  TPesquisa *PqConta, *wwTipo, *pqHistorico;
  TVXCurrEdit* EdtValCheque;
  vcl::TBitBtn *BtnConfirmar, *BtnCancelar;

  vcl::String sParamFAC80;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void DBGrid1ColExit(vcl::TObject* Sender);
  void TbChequeAfterPost(vcl::TDataSet* DataSet);
  void TbChequeBeforeDelete(vcl::TDataSet* DataSet);
  void EdtContaChange(vcl::TObject* Sender);
  void EdtContaExit(vcl::TObject* Sender);
  void PqContaFechaPesquisa(vcl::TObject* Sender);
  void EdtTipoChange(vcl::TObject* Sender);
  void EdtTipoExit(vcl::TObject* Sender);
  void wwTipoFechaPesquisa(vcl::TObject* Sender);
  void EdtHisChange(vcl::TObject* Sender);
  void EdtHisExit(vcl::TObject* Sender);
  void pqHistoricoFechaPesquisa(vcl::TObject* Sender);
  void BtnConfirmarClick(vcl::TObject* Sender);
  void BtnCancelarClick(vcl::TObject* Sender);

private:
  void Totaliza(double menos);
  bool LeLinha();
};

VX_LAYOUT_DECLARE(TFmCadChequeLote)
