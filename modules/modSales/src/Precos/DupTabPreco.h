// "Duplicar Tabela de Preço": copies the rows of one price table (TABPRECO) into another, optionally
// narrowed by items, colour, variant, colour group and a term price; either adds only the rows the
// target lacks or also overwrites the fourteen prices of the rows it has. The copy is one operation.
// Opened modally by the price screens, which set the source and the fields below before showing it.
#pragma once

#include <vector>

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXQuery;
namespace vcl {
class TBitBtn;
class TEdit;
}  // namespace vcl

class TFmDupTabPreco : public vcl::TForm {
public:
  explicit TFmDupTabPreco(vcl::TComponent* AOwner);

  vcl::TEdit *EdtTab1, *EdtDesc1, *EdtTab2, *EdtDesc2;
  TPesquisa* PqRegiao;
  vcl::TBitBtn *BitBtn1, *BitBtn2;
  TVXQuery *QryDup, *QryIns, *qryExisteItemTabela;

  // Set by the caller (all empty or 0 unless set).
  std::vector<vcl::String> oLstColecao;  // quoted item codes: only these are copied
  vcl::String sCor, sVariante, sGrupoCor;
  int iFiltroCampo = 0;       // 1..4: PRECO_00, PRECO_07, PRECO_14 or PRECO_21 equals sFiltroValor
  vcl::String sFiltroValor;   // with a decimal point
  vcl::String sFaixaPreco;    // kept, not otherwise used

  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void EdtTab1Change(vcl::TObject* Sender);
  void EdtTab2Change(vcl::TObject* Sender);
  void EdtTab2Exit(vcl::TObject* Sender);
  void PqRegiaoFechaPesquisa(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);

private:
  int Mensagem(const vcl::String& texto, unsigned flags);
};
