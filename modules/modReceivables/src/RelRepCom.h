// "Relatório de comissão": the commission earned by representatives on receivable titles in a
// period (on issue, on receipt or both), with their open ledger entries, listed and printed; its
// "Gerar Pagamento de Comissões" turns the listed commissions into payables ("Gera Comissão").
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXDBGrid;
class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TEdit;
class TRadioGroup;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TfmRelRepCom : public vcl::TForm {
public:
  explicit TfmRelRepCom(vcl::TComponent* AOwner);

  TVXDateEdit *dtEmiIni, *dtEmiFim;
  vcl::TEdit *edtRepIni, *edtRepFim, *edtRepresentanteIni, *edtRepresentanteFim;
  TPesquisa *PqARepresentante, *PqARepresentante2;
  vcl::TRadioGroup *rdgTIpo, *RgCom, *RgOrdem;
  vcl::TCheckBox *ckbSaltaFolha, *CbxTodasEmpresas, *CbPagto, *ckbImprimeEmissao21, *cbLancto;
  vcl::TBitBtn *btnExecutaSQL, *btnImprimir, *BitBtn5, *BtGeraPagto;
  TVXDBGrid* DBGridReceber;
  vcl::TClientDataSet* tbRelatorio;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;

  vcl::String Dupli;
  double Valor = 0;

  void FormCreate(vcl::TObject* Sender);
  void FormShow(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void edtRepIniChange(vcl::TObject* Sender);
  void edtRepFimChange(vcl::TObject* Sender);
  void edtRepFimEnter(vcl::TObject* Sender);
  void dtEmiFimEnter(vcl::TObject* Sender);
  void PqARepresentanteFechaPesquisa(vcl::TObject* Sender);
  void PqARepresentante2FechaPesquisa(vcl::TObject* Sender);
  void btnExecutaSQLClick(vcl::TObject* Sender);
  void btnImprimirClick(vcl::TObject* Sender);
  void BitBtn5Click(vcl::TObject* Sender);
  void BtGeraPagtoClick(vcl::TObject* Sender);

  void BuscaDados();

private:
  void BuscarLancamentosRep();
  void AcertaComissoes();
};

VX_LAYOUT_DECLARE(TfmRelRepCom)
