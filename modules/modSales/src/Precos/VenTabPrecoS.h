// "Tabela de Preços" (simple): one price per item (PRECO_00 of TABPRECO) with its discount, promotion and
// release flags, the item's tax and cost data beside it, the delete of a whole table and the
// readjustment of the first price of a product group, line or brand. Every write is one operation.
// Runs on the UI thread only.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXDBGrid;
namespace vcl {
class TBitBtn;
class TDBCheckBox;
class TDBEdit;
class TDBRadioGroup;
class TEdit;
class TGroupBox;
class TMemo;
class TPageControl;
class TPanel;
class TSpeedButton;
class TTabSheet;
}  // namespace vcl

class TfmVenTabPrecoS : public vcl::TForm {
public:
  explicit TfmVenTabPrecoS(vcl::TComponent* AOwner);
  void BeforeDestruction() override;

  TVXDBGrid* DBGrid1;
  vcl::TGroupBox* GroupBox1;
  vcl::TEdit *EdtCodigoTabela, *EdtCDescTab, *EdtFiltraDesc;
  TPesquisa *PqTab_Preco, *Pq_Tab_Preco1, *PqProduto, *PqGrupo, *PqLinha, *PqMarca, *PqAProduto;
  vcl::TBitBtn* BitBtn2;
  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *TabSheet1, *TabSheet2;
  vcl::TDBEdit *EdtCodReg, *EdtDescTab, *EdtCodArt, *EdtDesArt, *edtPreco00, *EdtPercDesc, *DBDateEdit1;
  vcl::TDBCheckBox *CbPromocao, *CBLiberado;
  vcl::TDBRadioGroup* rgTipo;
  vcl::TEdit *EdtPercIPI, *EdtCusto, *DTAProduto;
  vcl::TMemo *mmOBS, *mmOBSTabela;
  vcl::TEdit *EdtCodGru, *EdtDescGru, *EdtCodLin, *EdtDescLin, *EdtCodMarca, *EdtDescMarca, *EdtPerc;
  vcl::TBitBtn* btnAtualizarPreco;
  vcl::TPanel *PainelControle, *PainelConfirma;
  vcl::TBitBtn *btnincluir, *BtnAltera, *BtExcluir, *BitBtn1, *BitBtn3, *BitBtn4, *BtSaida, *SbConfirmar, *SbDesistir;
  vcl::TSpeedButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4;

  vcl::String sParamFAT10;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void FormKeyPress(vcl::TObject* Sender, char32_t& Key);
  void btnincluirClick(vcl::TObject* Sender);
  void BtnAlteraClick(vcl::TObject* Sender);
  void BtExcluirClick(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn3Click(vcl::TObject* Sender);
  void BitBtn4Click(vcl::TObject* Sender);
  void PqAProdutoFechaPesquisa(vcl::TObject* Sender);
  void BtSaidaClick(vcl::TObject* Sender);
  void SpeedButton1Click(vcl::TObject* Sender);
  void SpeedButton2Click(vcl::TObject* Sender);
  void SpeedButton3Click(vcl::TObject* Sender);
  void SpeedButton4Click(vcl::TObject* Sender);
  void SbConfirmarClick(vcl::TObject* Sender);
  void SbDesistirClick(vcl::TObject* Sender);
  void DBGrid1KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void BitBtn2Click(vcl::TObject* Sender);
  void FiltroExit(vcl::TObject* Sender);
  void EdtCodigoTabelaChange(vcl::TObject* Sender);
  void PqTab_PrecoFechaPesquisa(vcl::TObject* Sender);
  void EdtCodRegChange(vcl::TObject* Sender);
  void EdtCodRegExit(vcl::TObject* Sender);
  void EdtCodArtChange(vcl::TObject* Sender);
  void EdtCodArtExit(vcl::TObject* Sender);
  void EdtPercDescExit(vcl::TObject* Sender);
  void rgTipoClick(vcl::TObject* Sender);
  void PqCampoFechaPesquisa(vcl::TObject* Sender);
  void ReajusteChange(vcl::TObject* Sender);
  void PqReajusteFechaPesquisa(vcl::TObject* Sender);
  void btnAtualizarPrecoClick(vcl::TObject* Sender);

private:
  int Mensagem(const vcl::String& texto, unsigned flags);
  void Entrada(bool entrada, bool alterando);
  void SemFiltro();
  bool Saindo() const;
  vcl::String TipoDoRadio() const;
  bool tabelasAbertas_ = false;
};
