// Planned fabric consumption of a sheet line ("Cálculo de Consumo Previsto"): the weight of one piece
// from the fabric's grammage and width and the spread, stored per product, fabric, application,
// part and band (CONS_MALHA).
#pragma once

#include "Fichas/FichaConsumo.h"
#include "vcl/forms.h"

namespace vcl {
class TEdit;
class TComboBox;
class TBitBtn;
}  // namespace vcl

class TFmConsumoPrev : public vcl::TForm {
 public:
  explicit TFmConsumoPrev(vcl::TComponent* AOwner);

  vcl::TEdit *EdtGram, *EdtLarg, *EdtComp, *EdtTol, *EdtPecas, *EdtInfesto, *EdtQtdeFolhas, *EdtKg, *EdtGr;
  vcl::TComboBox* CbTub;
  vcl::TBitBtn *BtGravar, *BtFechar;
  vcl::String fCodigo, fAplicacao, fParte, fFaixa, fProduto;

  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void CalculaConsumoKG(vcl::TObject* Sender);
  void BtGravarClick(vcl::TObject* Sender);
  void BtFecharClick(vcl::TObject* Sender);
  // Loads the stored row of the key in the public fields.
  void CarregaDados();
  // "Peso por Peça" as a number.
  double PesoPeca() const;

private:
  // The stored row's key: the public fields.
  Fichas::ConsMalha Chave() const;
};
