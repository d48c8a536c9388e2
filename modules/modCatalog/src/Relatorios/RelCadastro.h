// "Relatorio de Cadastro Produtos": products and prototypes selected by registration date and
// classification, with their fiscal, commercial and classification data, optionally their colours
// and ordered quantities, listed in tbRelatorio and printed through a template the user picks.
#pragma once

#include "vcl/forms.h"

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
class TPesquisa;
class TVXDateEdit;
class TVXDBGrid;

class TfmRelCadastro : public vcl::TForm {
public:
  explicit TfmRelCadastro(vcl::TComponent* AOwner);

  TVXDateEdit *dtDe, *dtAte;
  vcl::TEdit *edtCliente, *edtNomeCliente, *edtGrupo, *edtDescGrupo, *edtFornec, *edtNomeFornec, *edtTabela,
      *edtDescTabela, *edtFluxo, *edtDescFluxo, *edtParte, *edtDescParte, *edtFamilia, *edtMarca, *edtColecao,
      *edtLinha, *edtEtiqueta, *edtUnidade, *edtUniVozuv;
  TPesquisa *PqCliente, *PqGrupo, *PqFornec, *PqTabela, *PqFluxo, *PqParte, *PqFamilia, *PqMarca, *PqColecao,
      *PqLinha, *PqEtiqueta, *PqUnidade, *PqUniVozuv;
  vcl::TComboBox *cbPrazo, *cbStatus;
  vcl::TRadioGroup *rgOrdem, *rgBuscar, *rgTipo;
  vcl::TCheckBox *cbComplemento, *cbQtdeVendida, *cbPorCores, *cbDesperdicios;
  vcl::TBitBtn *btLimpaFamilia, *btLimpaMarca, *btLimpaColecao, *btLimpaLinha, *btLimpaEtiqueta, *btnConsultar,
      *btnImprimir, *btnFechar;
  TVXDBGrid* DBGridProduto;
  vcl::TClientDataSet* tbRelatorio;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void DescricaoChange(vcl::TObject* Sender);
  void edtGrupoExit(vcl::TObject* Sender);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void PqListaFechaPesquisa(vcl::TObject* Sender);
  void btLimpaClick(vcl::TObject* Sender);
  void btnConsultarClick(vcl::TObject* Sender);
  void btnImprimirClick(vcl::TObject* Sender);
  void btnFecharClick(vcl::TObject* Sender);

private:
  void CriaLista();
};
