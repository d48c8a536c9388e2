// "Emissão de Codigo de Barras": the stock items chosen by product attributes, colours, customer,
// barcode or sales orders, with their three codes, listed and printed on the labels' template.
#pragma once

#include "vcl/forms.h"

namespace vcl {
class TBitBtn;
class TDataSource;
class TDBGrid;
class TEdit;
class TRadioGroup;
class TprReport;
class TprTxReport;
}  // namespace vcl
class TVXQuery;

class TfmRelCodBar : public vcl::TForm {
public:
  explicit TfmRelCodBar(vcl::TComponent* AOwner);
  ~TfmRelCodBar() override;

  vcl::TEdit *EdtCodigo, *EdtColecao, *EdtLinha, *EdtGrupo, *EdtMarca, *EdtCliente, *EdtCor, *EdtPedido, *EdtBarra;
  vcl::TEdit *EdtDesCodigo, *EdtDesColecao, *EdtDesLinha, *EdtDesGrupo, *EdtDesMarca, *EdtDesCliente;
  vcl::TRadioGroup *RgOrdenar, *RgProdutos, *RgCores;
  vcl::TBitBtn *BtnConsultar, *BtnImprimir, *BtnFechar;
  TVXQuery* qryRelatorio;
  vcl::TDataSource* dsRelatorio;
  vcl::TDBGrid* DBGrid1;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;

  void EdtFiltroChange(vcl::TObject* Sender);
  void BtnConsultarClick(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void BtnFecharClick(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
};
