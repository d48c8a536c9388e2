// "Alteração de Grade": one product of a stored order as a grid of colours by sizes beside the stock
// available for the order; "&Confirmar" rewrites the product's lines. The tab "Substituir" replaces one
// colour-and-size line by another product, colour and size with stock. Created hidden by the opener
// (Carrega_Form, not modal, not shown), which sets vPedido, vCodigo, vDeposito, vCor, vTam on the form
// named "FmVenAlteraGrade" and shows it modally.
#pragma once

#include <vector>

#include "Grade/GradePedido.h"
#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXDBGrid;
namespace vcl {
class TBitBtn;
class TClientDataSet;
class TDataSource;
class TEdit;
class TPageControl;
class TStringGrid;
class TTabSheet;
}  // namespace vcl

class TFmVenAlteraGrade : public vcl::TForm, public grade::IAlteraGrade {
public:
  explicit TFmVenAlteraGrade(vcl::TComponent* AOwner);

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *tsGrade, *tsSubstituir;
  vcl::TEdit *EdtCodigo, *EdtDescricao, *edtGrupo, *edtLinha, *edtFamilia, *edtColecao, *edtCor, *edtTamanho;
  TPesquisa* PqProduto;
  vcl::TStringGrid *StgGrade, *StgGradeEstoque;
  vcl::TBitBtn *BitBtn10, *BitBtn1, *btnConsultar, *btnConfirmar, *btnFechar;
  TVXDBGrid* VXDBGrid1;
  vcl::TClientDataSet* tbEstoque;
  vcl::TDataSource* dsEstoque;

  vcl::String vPedido, vCodigo, vDeposito, vCor, vTam;
  vcl::String sParamVEN180, sParamVEN130;

  void Prepara(const vcl::String& Pedido, const vcl::String& Codigo, const vcl::String& Deposito, const vcl::String& Cor,
               const vcl::String& Tam) override;

  void FormCreate(vcl::TObject* Sender);
  void FormShow(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void EdtCodigoChange(vcl::TObject* Sender);
  void StgGradeKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void StgGradeKeyPress(vcl::TObject* Sender, char32_t& Key);
  void BitBtn10Click(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void PageControl1Change(vcl::TObject* Sender);
  void btnConsultarClick(vcl::TObject* Sender);
  void btnConfirmarClick(vcl::TObject* Sender);
  void btnFecharClick(vcl::TObject* Sender);

private:
  void MontaGrades();
  vcl::String Deposito() const;
  int Mensagem(const vcl::String& texto, unsigned flags);
  std::vector<std::vector<vcl::String>> oSGPedido;  // [col][row]: the order grid's cells as loaded
};
