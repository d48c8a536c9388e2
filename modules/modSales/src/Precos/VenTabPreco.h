// "Tabela de Preços": the price rows (TABPRECO) of products and materials per price table and term.
// Tab "Preços" keeps the rows (look-ups, defaults, the item's own price from the default table, row
// duplication, filters); tab "Reajuste de Preços" readjusts the listed rows by term and imports rows
// from an .xlsx workbook (VenTabPrecoReajuste.cpp). Every write is one operation with its log rows.
// Runs on the UI thread only.
#pragma once

#include <vector>

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXDBGrid;
class TVXQuery;
namespace vcl {
class TBitBtn;
class TComboBox;
class TDataSource;
class TDBCheckBox;
class TDBEdit;
class TDBRadioGroup;
class TEdit;
class TGroupBox;
class TMenuItem;
class TOpenDialog;
class TPageControl;
class TPanel;
class TSpeedButton;
class TTabSheet;
}  // namespace vcl

class TfmVenTabPreco : public vcl::TForm {
public:
  explicit TfmVenTabPreco(vcl::TComponent* AOwner);
  void BeforeDestruction() override;

  // ---- tab "Preços"
  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *TabSheet1, *TabSheet2;
  vcl::TPanel *PainelDados, *PainelControle, *PainelConfirma, *Panel6;
  TVXDBGrid* DBGrid1;
  vcl::TDBEdit *EdtCodReg, *edtDesReg, *EdtCodArt, *EdtDesArt, *EdtCodGru, *EdtCodFaixaPreco, *edtPrecoMed,
      *edtQtdeMin;
  vcl::TDBEdit *edtPreco00, *edtPreco07, *edtPreco14, *edtPreco21, *edtPreco28, *edtPreco35, *edtPreco42,
      *edtPreco49, *edtPreco56, *edtPreco63, *edtPreco70, *edtPreco77, *edtPreco84, *edtPreco91;
  vcl::TEdit *EdtDesGru, *EdtDescFaixaPreco, *EdtCodCol, *EdtDesCol, *EdtPeso;
  vcl::TDBRadioGroup* RgTipo;
  vcl::TDBCheckBox* CbPromocao;
  TPesquisa *PqTabela, *PqProduto, *PqGrupoCor, *PqFaixaPreco, *PqCodigoPreco;
  vcl::TBitBtn *btnincluir, *BtnAltera, *BtExcluir, *BitBtn3, *btnConsultar, *BtSaida, *SbConfirmar, *SbDesistir;
  vcl::TSpeedButton *sbPrimeiro, *sbAnterior, *sbProximo, *sbUltimo;
  vcl::TEdit *EdtCodigoTabela, *EdtCDescTab, *EdtProd, *EdtDescProd, *EdtCol, *EdtDescCol;
  TPesquisa *PqTab_Preco, *PqProd, *PqCol;
  vcl::TBitBtn* BitBtn2;
  vcl::TMenuItem *DuplicarRegistro1, *DuplicarRegistrocomprecos1;

  // ---- tab "Reajuste de Preços"
  vcl::TPanel *Panel3, *Panel4;
  vcl::TEdit *edtRTabela, *edtRDescTabela, *edtRGrupo, *edtRDescGrupo, *edtRProduto, *edtRDescProduto, *EdtCodFor,
      *EdtDescFor, *edtCodLinha, *edtDescLinha, *edtColecao, *edtDescColecao, *EdtMarca, *EdtDescMarca,
      *edtCodGrupoProd, *edtDescGrupoProd;
  TPesquisa *pqRTabela, *pqRGrupo, *pqRProduto, *PqFornec, *PqLinha, *PqColecao, *PqMarca, *PqGrupoProd;
  vcl::TBitBtn *btnRConsultar, *bbtn_exclui, *btnAtualizar, *BitBtn4, *BitBtn1;
  TVXQuery* qryConsulta;
  vcl::TDataSource* dsRConsulta;
  TVXDBGrid* DBGrid2;
  vcl::TEdit *edtPerc1, *edtPerc2, *edtPerc3, *edtPerc4, *edtPerc5, *edtPerc6, *edtPerc7, *edtPerc8, *edtPerc9,
      *edtPerc10, *edtPerc11, *edtPerc12, *edtPerc13, *edtPerc14, *edtDecimais;
  vcl::TComboBox* CbTipo;
  vcl::TOpenDialog* OpenDialog1;

  // ---- fields of the screen object
  vcl::String sParamVEN190, sParamVEN180, sParamFAT10;
  std::vector<vcl::String> oLstColecao;  // quoted codes of the collection filtered, for the duplication
  vcl::String sRegioesEmpAtual;

  void FormCreate(vcl::TObject* Sender);
  void FormShow(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void FormKeyPress(vcl::TObject* Sender, char32_t& Key);
  void btnincluirClick(vcl::TObject* Sender);
  void BtnAlteraClick(vcl::TObject* Sender);
  void BtExcluirClick(vcl::TObject* Sender);
  void BitBtn3Click(vcl::TObject* Sender);
  void btnConsultarClick(vcl::TObject* Sender);
  void PqCodigoPrecoFechaPesquisa(vcl::TObject* Sender);
  void BtSaidaClick(vcl::TObject* Sender);
  void sbPrimeiroClick(vcl::TObject* Sender);
  void sbAnteriorClick(vcl::TObject* Sender);
  void sbProximoClick(vcl::TObject* Sender);
  void sbUltimoClick(vcl::TObject* Sender);
  void SbConfirmarClick(vcl::TObject* Sender);
  void SbDesistirClick(vcl::TObject* Sender);
  void DuplicarRegistro1Click(vcl::TObject* Sender);
  void DuplicarRegistrocomprecos1Click(vcl::TObject* Sender);
  void DuplicarRegistro(bool comPrecos);
  void BitBtn2Click(vcl::TObject* Sender);
  void DBGrid1KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void EdtCodRegChange(vcl::TObject* Sender);
  void EdtCodRegExit(vcl::TObject* Sender);
  void EdtCodArtChange(vcl::TObject* Sender);
  void EdtCodArtExit(vcl::TObject* Sender);
  void EdtDesArtEnter(vcl::TObject* Sender);
  void EdtDesArtExit(vcl::TObject* Sender);
  void RgTipoClick(vcl::TObject* Sender);
  void EdtCodGruChange(vcl::TObject* Sender);
  void EdtCodGruExit(vcl::TObject* Sender);
  void EdtCodFaixaPrecoChange(vcl::TObject* Sender);
  void EdtCodFaixaPrecoExit(vcl::TObject* Sender);
  void EdtCodColChange(vcl::TObject* Sender);
  void edtPrecoMedExit(vcl::TObject* Sender);
  void EdtCodigoTabelaChange(vcl::TObject* Sender);
  void EdtProdChange(vcl::TObject* Sender);
  void EdtColChange(vcl::TObject* Sender);
  void PqCampoFechaPesquisa(vcl::TObject* Sender);
  void PqFiltroFechaPesquisa(vcl::TObject* Sender);

  // tab "Reajuste de Preços" (VenTabPrecoReajuste.cpp)
  void ReajusteCodigoChange(vcl::TObject* Sender);
  void PqReajusteFechaPesquisa(vcl::TObject* Sender);
  void btnRConsultarClick(vcl::TObject* Sender);
  void bbtn_excluiClick(vcl::TObject* Sender);
  void btnAtualizarClick(vcl::TObject* Sender);
  void BitBtn4Click(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void ImportarArquivo(const vcl::String& arquivo);

  // The current row follows the grid: the collection and weight displays.
  void MostraItem();

private:
  int Mensagem(const vcl::String& texto, unsigned flags);
  void Entrada(bool entrada, bool alterando);
  bool Saindo() const;
  vcl::String TipoDoRadio() const;
  vcl::TEdit* Percentual(int k) const;
  bool tabelasAbertas_ = false;
};
