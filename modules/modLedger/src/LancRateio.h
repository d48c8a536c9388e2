// "Lançamentos de Rateio": the split of a document's value over management classes and, within each
// class, over cost centres. Contabil::SetRateioClasse of modCommon opens it by its registered name
// over the request in Contabil::oDadosRateioClasse; the dialog proposes a split (copied from an earlier
// document, the document's own stored split, the class's rule, or the whole value on the class), lets
// the user change it when shown, checks it, replaces the document's rows in CENTRO_RATEIO and answers
// through RetornoOK. Created without being shown, it confirms its proposal by itself and shows itself
// only when the proposal does not pass its checks.
#pragma once

#include "vcl/forms.h"

class TPesquisa;
class TVXDBGrid;
namespace vcl {
class TBitBtn;
class TClientDataSet;
class TDataSet;
class TEdit;
}  // namespace vcl

class TfmLancRateio : public vcl::TForm {
public:
  explicit TfmLancRateio(vcl::TComponent* AOwner);

  vcl::TClientDataSet *TbItens, *TbCCusto;
  TVXDBGrid *DBGrid1, *DBGrid2;
  vcl::TBitBtn *btnConfirmar, *btnCancelar;
  vcl::TEdit* EdtTotal;
  TPesquisa *PqClasse, *PqCentro;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void btnConfirmarClick(vcl::TObject* Sender);
  void btnCancelarClick(vcl::TObject* Sender);
  void DBGrid1KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void DBGrid2KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void DBGrid1Exit(vcl::TObject* Sender);
  void PqClasseFechaPesquisa(vcl::TObject* Sender);
  void PqCentroFechaPesquisa(vcl::TObject* Sender);

private:
  void CriaListas();
  void Proposta();
  bool CopiaRateio(const vcl::String& numero, bool reescala);
  bool RegraDaClasse();
  // Appends a class row, or returns the existing one (current either way); false when it existed.
  bool ClasseNova(const vcl::String& classe);
  void NovoCentro(const vcl::String& classe, const vcl::String& centro, double perc, double valor);
  void FiltraCentros();
  // Every cost-centre row shown (all classes) while `todos` holds.
  void MostraTodosCentros(bool todos);
  void RegraClasse(vcl::TDataSet* d);
  bool Confirma();
  void Grava();
  void Fecha(vcl::TModalResult r);
  // A box titled with the caption, only while the dialog is shown.
  void Mensagem(const vcl::String& texto);

  double valor_ = 0;
  vcl::String classeAntiga_;  // the class of the row being edited, before the edit
  int linhaAntiga_ = 0;
  vcl::String classeVisao_;   // the class whose centres are shown
  bool todosCentros_ = false;
};
