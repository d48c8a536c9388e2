// The form "Filtrar dados" of the grid's filter dialog.
#pragma once

#include <vector>

#include "vcl/dbctrls.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/memds.h"

class TVXDBFilterDialog;

class TFmDBFilterDialog : public vcl::TForm {
public:
  explicit TFmDBFilterDialog(vcl::TComponent* AOwner);
  ~TFmDBFilterDialog() override;

  vcl::TPanel* Panel1;
  vcl::TBitBtn* BitBtn2;  // confirm
  vcl::TBitBtn* BitBtn3;  // cancel
  vcl::TScrollBox* DBCtrlGrid1;
  vcl::TComboBox* CbCondicao;
  vcl::TComboBox* CbColuna;
  vcl::TComboBox* CbOperador;
  vcl::TEdit* EdValor;
  vcl::TImage* Image1;  // add
  vcl::TImage* Image2;  // remove
  vcl::TClientDataSet* TbColunas;
  vcl::TClientDataSet* TbOri;
  vcl::TDataSource* DsColunas;
  std::vector<vcl::String> oListColumns;
  vcl::String sFiltrosOriginais;
  TVXDBFilterDialog* oDBFilter = nullptr;

  static const char* const Operadores[10];

  // Adds a condition (Image1) and removes the current one (Image2).
  void Image1Click();
  void Image2Click();
  // Sets the current condition: join word, column title, operator text, value.
  void SetCondicao(const vcl::String& condicao, const vcl::String& coluna, const vcl::String& operador,
                   const vcl::String& valor);
  void BitBtn2Click();
  void BitBtn3Click();
  void FormShow();
  void CopiaCondicoes(vcl::TClientDataSet* de, vcl::TClientDataSet* para);

private:
  bool confirmado_ = false;
};
