// "Cadastro Lançamentos Contábeis": the accounting entry lines of the company (CONTABIL) with their
// cost-centre shares (CENTRO_RATEIO): consulted on the page "Acesso", and on the page "Manutenção" an
// entry made by hand, altered or deleted as a whole.
#pragma once

#include "vcl/forms.h"

class TPesquisa;
class TVXDBGrid;
class TVXDateEdit;
class TVXQuery;
namespace vcl {
class TBitBtn;
class TClientDataSet;
class TColumn;
class TDataSet;
class TEdit;
class TPageControl;
class TPanel;
class TTabSheet;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TfmCadLancCont : public vcl::TForm {
public:
  explicit TfmCadLancCont(vcl::TComponent* AOwner);

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *TabAcesso, *TabManutencao;
  // Page "Acesso".
  TVXDateEdit *DtLanIni, *DtLanFim, *DtContIni, *DtContFim;
  vcl::TEdit *EdtValorIni, *EdtValorFim;
  vcl::TEdit *EdtDebito, *EdtDescDebito, *EdtCredito, *EdtDescCredito, *EdtDocto, *EdtLancamento;
  TPesquisa *PqDebito, *PqCredito;
  vcl::TBitBtn *BtnConsultar, *BtnImprimir, *BtnFechar;
  TVXQuery* QryConsulta;
  TVXDBGrid* GridConsulta;
  // Page "Manutenção".
  vcl::TPanel *PainelDados, *PainelControle, *PainelConfirma;
  vcl::TEdit *EdtLancto, *EdtDoctoMan, *EdtTipo, *EdtObs;
  TVXDateEdit *DtContabil, *DtLancamento;
  vcl::TEdit* EdtValor;
  vcl::TClientDataSet *TbItens, *TbCCusto;
  TVXDBGrid *DBGrid1, *DBGrid2;
  TPesquisa *PqDebitoItem, *PqCreditoItem, *PqCentro;
  vcl::TBitBtn *Btincluir, *BtnAltera, *BtExcluir, *BtSaida, *SbConfirmar, *SbDesistir;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void BtnConsultarClick(vcl::TObject* Sender);
  void GridConsultaTitleClick(vcl::TColumn* Column);
  void GridConsultaDblClick(vcl::TObject* Sender);
  void ContaChange(vcl::TObject* Sender);
  void PqContaFechaPesquisa(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void BtnFecharClick(vcl::TObject* Sender);
  void BtincluirClick(vcl::TObject* Sender);
  void BtnAlteraClick(vcl::TObject* Sender);
  void BtExcluirClick(vcl::TObject* Sender);
  void SbConfirmarClick(vcl::TObject* Sender);
  void SbDesistirClick(vcl::TObject* Sender);
  void EdtValorExit(vcl::TObject* Sender);
  void DBGrid1Enter(vcl::TObject* Sender);
  void DBGrid1Exit(vcl::TObject* Sender);
  void DBGrid2Exit(vcl::TObject* Sender);
  void DBGrid1KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void DBGrid2KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void PqItemFechaPesquisa(vcl::TObject* Sender);
  void PqCentroFechaPesquisa(vcl::TObject* Sender);

  // Fills the consultation; Ordem is a leading sort expression ("VALOR,") or empty.
  void ConsultaDados(const vcl::String& Ordem);
  // Loads the entry of the current consultation row.
  void BuscaDados();
  void LimpaDados();
  // Rewrites the entry (inside the caller's operation).
  void GravaDados();
  // Rounding residues: on the last line against the total, on the last centre of each line.
  void AcertaValoresRateio(double Total);

  void BeforeDestruction() override;

private:
  void CriaListas();
  void Edicao(bool editando);
  // A line's order: its stored ORDEM, or its position for a line added here.
  int OrdemLinha();
  void AtualizaVisao();
  void RegraLinha(vcl::TDataSet* d);
  bool Confirma();
  // The entry is in a closed accounting period (told to the user): nothing of it may change.
  bool PeriodoFechado(double data);
  int Mensagem(const vcl::String& texto, unsigned flags);

  bool editando_ = false;
  bool liberando_ = false;
  bool carregando_ = false;
  bool aplicandoRegra_ = false;
  int ordemVisao_ = 0;
  vcl::String contaVisao_;
  double dataCarregada_ = 0;
  int maiorOrdem_ = 0;  // the highest order of the entry's lines on screen  // the accounting date the entry had when it was loaded
};
