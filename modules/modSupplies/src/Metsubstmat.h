// "Substituição de Materiais": one material replaced by another in the technical sheets of many
// products at once and in the records that follow them; the metalwork or the textile page, as the
// company keeps its sheets (parameter PRO 200).
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXDBGrid;
class TVXQuery;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TEdit;
class TPageControl;
class TTabSheet;
}  // namespace vcl

class TFmMetSubstMat : public vcl::TForm {
public:
  explicit TFmMetSubstMat(vcl::TComponent* AOwner);
  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *TabSheet1, *TabSheet2;
  vcl::TEdit *EdtCodMat1, *EdtDescMat1, *EdtCodMat, *EdtDescMat, *EdtCodPro;
  vcl::TEdit *EdtMatOrigem, *EdtDescMatOrigem, *EdtCorOrigem, *EdtDesCorOrigem;
  vcl::TEdit *EdtMatDestino, *EdtDescMatDestino, *EdtCorDestino, *EdtDescCorDestino, *EdtColecao, *EdtDescColecao;
  TPesquisa *PqMaterial1, *PqMaterial, *PqProduto, *PqMatOrigem, *PqCorOrigem, *PqMatDestino, *PqCorDestino, *PqColecao;
  vcl::TCheckBox *cbMatAtivo, *CbSubstOC;
  vcl::TClientDataSet* tbConsTextil;
  TVXQuery* QryConsulta;
  TVXDBGrid *TIDBGrid1, *TIDBGrid2;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void PageControl1Changing(vcl::TObject* Sender, bool& AllowChange);
  void BitBtn5Click(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn4Click(vcl::TObject* Sender);
  void PqProdutoFechaPesquisa(vcl::TObject* Sender);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void btnConsultaClick(vcl::TObject* Sender);
  void BtnConfirmarClick(vcl::TObject* Sender);
  void DescricaoChange(vcl::TObject* Sender);
  void EdtMatOrigemExit(vcl::TObject* Sender);
  void EdtCorOrigemExit(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);

private:
  int Mensagem(const vcl::String& texto, unsigned flags);
  void Foca(vcl::TWinControl* c);
};

VX_LAYOUT_DECLARE(TFmMetSubstMat)
