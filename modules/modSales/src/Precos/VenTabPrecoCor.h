// "Tabela de Preços de Beneficiamento": the prices of finishing services per dye colour and variant (rows
// of TABPRECO of type "C", four terms), the cost-based suggested price beside them, the readjustment of
// the rows shown, the duplication of a table and two price lists. Every write is one operation. Runs on
// the UI thread only.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXDBGrid;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TComboBox;
class TDBCheckBox;
class TDBEdit;
class TEdit;
class TGroupBox;
class TPageControl;
class TPanel;
class TSpeedButton;
class TTabSheet;
class TprReport;
class TprTxReport;
}  // namespace vcl

// The suggested price of a finishing service and its parts, as the "Custo" tab shows them.
struct TCustoServico {
  double quimico = 0, servico = 0, tempo = 0, preco = 0;
};

class TfmVenTabPrecoCor : public vcl::TForm {
public:
  explicit TfmVenTabPrecoCor(vcl::TComponent* AOwner);
  void BeforeDestruction() override;

  vcl::TGroupBox* GroupBox1;
  vcl::TEdit *EdtCodTab, *EdtDescTab, *EdtFCodCor, *EdtFDescCor, *EdtFCodVar, *EdtFDescVar, *edtCodGrupoCor,
      *edtDescGrupoCor, *edtPreco;
  TPesquisa *pqRegiao, *pqCor, *pqVariante, *PqGrupoCor;
  vcl::TComboBox* cbPrazo;
  TVXDBGrid* DBGrid1;
  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *TabPrecos, *TabReajuste, *TabCusto;
  vcl::TPanel* PainelPrecos;
  vcl::TDBEdit *EdtCodReg, *edtDesReg, *EdtCodCor, *EdtDesCor, *EdtCodVar, *EdtCodServ, *EdtCodPro, *edtPreco00,
      *edtPreco07, *edtPreco14, *edtPreco21, *DBDateEdit1, *DbPrecoMedio, *DbMargen, *EdtUltPreco;
  vcl::TEdit *EdtDesVar, *EdtDescServ, *EdtDesPro, *EdtObs, *EdtPrazo;
  TPesquisa *pqCadTab, *pqCadCor, *pqCadVar, *pqCadServ, *PqProduto, *pqPesTab;
  vcl::TDBCheckBox* DBCheckBox2;
  vcl::TComboBox *cbPrazos, *cbTipo;
  vcl::TEdit *edtPercPrazo, *edtValorPrazo;
  vcl::TBitBtn* BitBtn2;
  vcl::TEdit *EdtCustoQuim, *EdtCustoServ, *EdtCustoTempo, *EdtPrecoTab;
  vcl::TPanel *PainelControle, *PainelConfirma;
  vcl::TBitBtn *btnIncluir, *btnAlterar, *btnDuplicar, *btnExcluir, *btnConsultar, *btnImprimir, *btnFechar,
      *SbConfirmar, *SbDesistir;
  vcl::TCheckBox* CbGrupo;
  vcl::TSpeedButton *sbPrime, *sbAnte, *sbProx, *sbUlti;
  vcl::TClientDataSet* TbRel;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;

  void FormCreate(vcl::TObject* Sender);
  void FormShow(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void FormKeyPress(vcl::TObject* Sender, char32_t& Key);
  void FiltroChange(vcl::TObject* Sender);
  void FiltroExit(vcl::TObject* Sender);
  void cbPrazoChange(vcl::TObject* Sender);
  void PqFiltroFechaPesquisa(vcl::TObject* Sender);
  void PqCampoFechaPesquisa(vcl::TObject* Sender);
  void EdtCodRegChange(vcl::TObject* Sender);
  void EdtCodRegExit(vcl::TObject* Sender);
  void EdtCodCorChange(vcl::TObject* Sender);
  void EdtCodCorExit(vcl::TObject* Sender);
  void EdtCodVarChange(vcl::TObject* Sender);
  void EdtCodVarExit(vcl::TObject* Sender);
  void EdtCodServChange(vcl::TObject* Sender);
  void EdtCodProChange(vcl::TObject* Sender);
  void EdtCodProExit(vcl::TObject* Sender);
  void edtPercPrazoExit(vcl::TObject* Sender);
  void edtValorPrazoExit(vcl::TObject* Sender);
  void btnIncluirClick(vcl::TObject* Sender);
  void btnAlterarClick(vcl::TObject* Sender);
  void btnDuplicarClick(vcl::TObject* Sender);
  void btnExcluirClick(vcl::TObject* Sender);
  void btnConsultarClick(vcl::TObject* Sender);
  void pqPesTabFechaPesquisa(vcl::TObject* Sender);
  void btnImprimirClick(vcl::TObject* Sender);
  void btnFecharClick(vcl::TObject* Sender);
  void NavegaClick(vcl::TObject* Sender);
  void SbConfirmarClick(vcl::TObject* Sender);
  void SbDesistirClick(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);

  // The suggested price of the current row (table, colour, variant, service, margin); zeros on any failure.
  TCustoServico CalculaCusto();

private:
  int Mensagem(const vcl::String& texto, unsigned flags);
  void Entrada(bool entrada, bool alterando);
  void AplicaFiltro();
  void MostraCusto();
  bool Saindo() const;
  vcl::String ColunaFiltro() const;  // "" or PRECO_00 .. PRECO_21 by the filter's term
  bool tabelasAbertas_ = false;
};
