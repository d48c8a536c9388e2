// The measure chart of a product ("Medidas"): lines per part with one measure per size, grading,
// storing, duplicating onto another product and importing another product's chart.
#pragma once

#include <vector>

#include "vcl/forms.h"

class TVXDBGrid;
class TPesquisa;
namespace vcl {
class TEdit;
class TComboBox;
class TBitBtn;
class TClientDataSet;
class TDataSet;
class TPageControl;
class TTabSheet;
class TPopupMenu;
class TMenuItem;
class TImage;
}  // namespace vcl

class TFmCadMedidas : public vcl::TForm {
 public:
  explicit TFmCadMedidas(vcl::TComponent* AOwner);

  vcl::TEdit *EdtCodigo, *EdtDescricao, *EdtTipo;
  vcl::TComboBox* CbParte;
  TVXDBGrid* DBGrid1;
  vcl::TClientDataSet* tbMed;
  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *TabMedidas, *TabImagem;
  vcl::TImage* Image1;
  vcl::TPopupMenu* PopupMenu1;
  vcl::TMenuItem* Graduao1;
  vcl::TBitBtn *BitBtn1, *btDuplicar, *btImportar, *BtFechar;
  TPesquisa *PqMed, *PqParte;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void EdtCodigoChange(vcl::TObject* Sender);
  void EdtCodigoExit(vcl::TObject* Sender);
  void CbParteChange(vcl::TObject* Sender);
  void DBGrid1KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void DBGrid1ColEnter(vcl::TObject* Sender);
  void PqMedFechaPesquisa(vcl::TObject* Sender);
  void PqParteFechaPesquisa(vcl::TObject* Sender);
  void Graduao1Click(vcl::TObject* Sender);
  void PageControl1Change(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void btDuplicarClick(vcl::TObject* Sender);
  void btImportarClick(vcl::TObject* Sender);
  void BtFecharClick(vcl::TObject* Sender);

  void Grade_Medidas(const vcl::String& Origem);
  void GravaGraduacao(int Coluna, double Passo);
  void CarregaPartes();

 private:
  vcl::String Produto() const;
  vcl::String Chave() const;
  int Mensagem(const vcl::String& texto, unsigned flags);
  void Edita();
  std::vector<vcl::String> tamanhos_;
};
