// "Exportação de Arquivo Contabil": the entry lines of a period written to a text file for an outside
// accounting system. Every double-entry line becomes a credit line and a debit line of the work list
// TbPagto (the bank side of one payment or one receipt merged), optionally with its cost centres; a
// text template ("TExpPagar", its variants "TExpPagar1" to "3") lays the file out.
#pragma once

#include "vcl/forms.h"

class TVXDBGrid;
class TVXDateEdit;
class TVXQuery;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TComboBox;
class TEdit;
class TRadioGroup;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TfmExpCont : public vcl::TForm {
public:
  explicit TfmExpCont(vcl::TComponent* AOwner);

  TVXDateEdit *EdtDataIni, *EdtDataFim, *DtBaixaIni, *DtBaixaFim;
  vcl::TComboBox *CbTipo, *CbLayout;
  vcl::TEdit *EdtTipo, *EdtArquivo;
  vcl::TBitBtn *BtnAddTipo, *BtnLimpaTipo, *BtnExportar, *BtnImprimir, *BtnFechar;
  vcl::TCheckBox *CbCentro, *CbFiscal;
  vcl::TRadioGroup* RgExp;
  vcl::TClientDataSet* TbPagto;
  TVXQuery* QryAux;
  TVXDBGrid* DBGrid1;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void BtnAddTipoClick(vcl::TObject* Sender);
  void BtnLimpaTipoClick(vcl::TObject* Sender);
  void DataFimExit(vcl::TObject* Sender);
  void BtnExportarClick(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void BtnFecharClick(vcl::TObject* Sender);

  // Builds the work list from the entry lines of the selection (the file is not written).
  void MontaLinhas();
  // The template of the chosen layout ("TExpPagar", "TExpPagar1" ...).
  vcl::String NomeTemplate() const;

private:
  void CriaLista(bool centros);
};
