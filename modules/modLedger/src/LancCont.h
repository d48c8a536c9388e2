// "Lançamentos Contábeis": the confirmation of a document's pending entry lines. Unit Contabil of
// modCommon opens it modally by its registered name over the pending lines (Contabil::TbDadosContabeis)
// and their cost-centre shares (Contabil::TbContCentroCusto); the dialog copies them into its own
// lists, lets the user complete accounts, values and shares, and writes the corrected lines back with
// its answer (Confirma) when it closes.
#pragma once

#include "vcl/forms.h"

class TPesquisa;
class TVXDBGrid;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TDataSet;
class TEdit;
}  // namespace vcl

class TfmLancCont : public vcl::TForm {
public:
  explicit TfmLancCont(vcl::TComponent* AOwner);

  vcl::TClientDataSet *TbItens, *TbCCusto;
  TVXDBGrid *DBGrid1, *DBGrid2;
  vcl::TBitBtn *btnConfirmar, *btnCancelar;
  vcl::TCheckBox* cbGerarContabilidade;
  vcl::TEdit* EdtTotal;
  TPesquisa *PqCredito, *PqDebito, *PqCentro;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void btnConfirmarClick(vcl::TObject* Sender);
  void btnCancelarClick(vcl::TObject* Sender);
  void DBGrid1KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void DBGrid2KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void DBGrid1Exit(vcl::TObject* Sender);
  void DBGrid2Exit(vcl::TObject* Sender);
  void PqCreditoFechaPesquisa(vcl::TObject* Sender);
  void PqDebitoFechaPesquisa(vcl::TObject* Sender);
  void PqCentroFechaPesquisa(vcl::TObject* Sender);

  // The total the lines must add up to ("Valor Total dos Lançamentos").
  double Total() const { return total_; }

private:
  void CriaListas();
  void Carrega();
  // The line rule: the apportionment account of the line being posted.
  void RegraLinha(vcl::TDataSet* d);
  // A line appended in the grid takes the amount not yet assigned.
  void NovaLinha(vcl::TDataSet* d);
  // The cost-centre rows of the current line only.
  void AtualizaVisao();
  bool Confirma();
  void ConfirmaSemContabilidade();
  // Removes line `posicao` (from 1) with its cost-centre rows; the later lines' rows move up one.
  void ApagaLinha(int posicao);
  int Mensagem(const vcl::String& texto, unsigned flags);

  bool carregando_ = false;
  double total_ = 0;
  // The entry's constants, from the first pending line.
  vcl::String tipo_, operacao_, lancto_;
  double data_ = 0;
  // The line the cost-centre view shows: its position and apportionment account.
  int ordemVisao_ = 0;
  vcl::String contaVisao_;
};
