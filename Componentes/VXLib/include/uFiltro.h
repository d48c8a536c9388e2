// The filter dialog of a dashboard tile ("Filtros"): the query's parameters with the comparison each
// takes part in, new values typed in the grid (dates with their own key handling), and on OK the
// values written into the tile's query. The tile's default values (Params) are not changed.
//
//   auto* f = vcl::CreateForm<TFFiltros>(vcl::Application);   // freed when it closes
//   f->FWidget = widget;
//   f->ShowModal();
//   if (f->bAtualiza) ...                                       // read before the next ProcessMessages
#pragma once

#include "vcl/forms.h"

class TVXWidget;
class TVXDBGrid;
namespace vcl {
class TClientDataSet;
class TDataSource;
class TBitBtn;
}  // namespace vcl

class TFFiltros : public vcl::TForm {
public:
  explicit TFFiltros(vcl::TComponent* AOwner);

  TVXWidget* FWidget = nullptr;
  bool bAtualiza = false;
  // Whether the most recently shown filter dialog of the process was confirmed (false before any).
  static bool UltimoConfirmado();

  TVXDBGrid* DbgFiltros;
  vcl::TClientDataSet* CdsFiltros;  // Parametro, Campo, Operador, Filtro
  vcl::TDataSource* DsFiltros;
  vcl::TBitBtn* BtnOK;
  vcl::TBitBtn* BtnRestaurar;
  vcl::TBitBtn* BtnDesistir;
  vcl::TBitBtn* BtnFechar;

  void FormShow();
  void BtnOKClick();
  void BtnRestauraClick();
  void BtnDesistirClick();
  void BtnFecharClick();

  // The key handling of a date cell's editor: the text, the caret and the selection length before
  // and after a key (8 backspace, 127 delete); the key is 0 when it was used or dropped.
  static void TeclaData(vcl::String& texto, int& pos, int& selecao, char32_t& key);
  // The comparison written before ":name" in the SQL text (empty when the name is not there).
  static vcl::String OperadorDe(const vcl::String& sql, const vcl::String& nome);

private:
  void Carrega();
  bool LinhaData() const;
  void GridKeyPress(char32_t& key);
  void GridKeyDown(vcl::Word& key);
  bool carregando_ = false;
  bool editando_ = false;  // the date editor holds typed text
  int caret_ = 0;
};
