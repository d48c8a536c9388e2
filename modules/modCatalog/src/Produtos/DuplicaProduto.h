// "Duplicar Produto": a product or prototype copied, with the rows chosen, into a company the user may
// enter, or imported into an existing one.
#pragma once

#include "vcl/forms.h"

namespace vcl {
class TBitBtn;
class TCheckBox;
class TComboBox;
class TEdit;
class TRadioGroup;
class TSpeedButton;
}  // namespace vcl
class TPesquisa;

class TfmDuplicaProduto : public vcl::TForm {
public:
  explicit TfmDuplicaProduto(vcl::TComponent* AOwner);
  ~TfmDuplicaProduto() override;

  vcl::TEdit *edtProduto, *edtDescProduto, *edtNovo;
  TPesquisa* PqProduto;
  vcl::TSpeedButton* btnGeraNovo;
  vcl::TComboBox* CbEmpresa;
  vcl::TRadioGroup* RgTipo;
  vcl::TCheckBox *CbCores, *CbDupOBS, *CbDupTabPreco, *cbDupPartes, *cbDupEstampas, *cbConsumos, *CbMedidas, *CbTempos,
      *cbEspecificacoes, *cbCombinacoes, *cbImagem, *cbBarras, *CbGrade, *CbComposicaoParte;
  vcl::TBitBtn *BitBtn1, *BitBtn2;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void edtProdutoChange(vcl::TObject* Sender);
  void edtProdutoExit(vcl::TObject* Sender);
  void edtNovoEnter(vcl::TObject* Sender);
  void PqProdutoFechaPesquisa(vcl::TObject* Sender);
  void btnGeraNovoClick(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);

private:
  bool Prototipo() const;
  void Mensagem(const vcl::String& texto);
};
