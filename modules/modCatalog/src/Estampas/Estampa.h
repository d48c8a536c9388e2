// "Cadastro de Estampa": the prints (ESTAMPA), a member of the registration frame, with the print's
// standard colour layers (EST_QUADRO rows whose PRODUTO is "ESTAMPA"), its picture, and the screens
// of the products that carry it and of its workshop costs.
#pragma once

#include "Cadastro.h"

namespace vcl {
class TDataSource;
class TDBComboBox;
class TDBEdit;
class TDBGrid;
class TDBRadioGroup;
class TImage;
class TPageControl;
class TTabSheet;
}  // namespace vcl
class TVXTable;

class TfmCadEstampa : public TfmCadastro {
public:
  explicit TfmCadEstampa(vcl::TComponent* AOwner);

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *TabSheet1, *TabSheet2;
  vcl::TDBEdit *EdtCod, *EdtDescricao, *DBEdit1, *DBEdit2, *DBEdit3, *DtData;
  vcl::TDBComboBox* CbTam;
  vcl::TDBRadioGroup* RgTipo;
  vcl::TImage* Image1;
  vcl::TSpeedButton* SpeedButton5;
  vcl::TDBGrid* DBGrid;
  TVXTable* TbEstCor;
  vcl::TDataSource* DsEstCor;
  TPesquisa *PqProduto, *PqCor;
  vcl::TBitBtn *BitBtn1, *BitBtn2;

  void FormActivateEstampa(vcl::TObject* Sender);
  void FormCloseEstampa(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void EdtCodChange(vcl::TObject* Sender);
  void TbEstCorBeforePost(vcl::TDataSet* DataSet);
  void DBGridKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void DBGridExit(vcl::TObject* Sender);
  void PqCorFechaPesquisa(vcl::TObject* Sender);
  void PqProdutoFechaPesquisa(vcl::TObject* Sender);
  void SpeedButton5Click(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);

protected:
  void NovoRegistro() override;
  void TravaAlteracao(bool alterando) override;
  void MostraRegistro() override;
  bool Valida() override;

private:
  // Entry (true): the print's tab and the layer grid open to edits; browse: both locked, while the
  // tabs stay reachable to look at the layers.
  void Modo(bool entrada);
  void PostaCamada();
};
