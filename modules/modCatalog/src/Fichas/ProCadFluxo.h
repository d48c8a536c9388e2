// The process flow of the current product of Tabela.tbProduto ("Cadastro de Fluxos do Produto"):
// its parts with their flows, the piece rates per price table and sector, the workshops of each
// part and sector, reference parts and sectors, and the import of another product's flow.
#pragma once

#include "Fichas/FluxoProduto.h"
#include "vcl/forms.h"

class TVXDBGrid;
class TPesquisa;
namespace vcl {
class TEdit;
class TComboBox;
class TBitBtn;
class TClientDataSet;
class TDataSource;
class TDataSet;
class TPageControl;
class TTabSheet;
class TPopupMenu;
class TMenuItem;
}  // namespace vcl

class TFmProCadFluxo : public vcl::TForm {
 public:
  explicit TFmProCadFluxo(vcl::TComponent* AOwner);

  vcl::TClientDataSet *TbFluxo, *TbSetores, *tbTerceiros;
  TVXDBGrid *DBGrid1, *DbGridSetor, *DBGridTerc, *GridReferencia;
  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *TabPrecos, *TabPrecosCT, *TabTerceiros, *TabReferencia;
  vcl::TEdit *EdtTabela, *EdtDescTab;
  vcl::TComboBox* cbSetores;
  vcl::TBitBtn *BitBtn1, *btImportar, *BtSaida;
  TPesquisa *PqParte, *PqFluxo, *PqDuplica, *PqParteRef, *PqSetorRef, *PqTabela, *pqTerceiro;
  // Page "Preços ": rates per colour and size ("FAC" 270 "S").
  vcl::TEdit *EdtCodTabCT, *EdtDescTabCT, *EdtSetor, *edtDescSetor;
  TPesquisa *PqTabelaCT, *PqSetor;
  TVXDBGrid* DBGridPreco;
  vcl::TClientDataSet* tbPreco;
  vcl::TMenuItem *Aplicarparatodos1, *AplicarparatodosCor1, *Aplicarparatodos2;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void DBGrid1KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void GridReferenciaKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void DBGridTercKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void DBGridTercExit(vcl::TObject* Sender);
  void EdtTabelaChange(vcl::TObject* Sender);
  void EdtTabelaExit(vcl::TObject* Sender);
  void cbSetoresChange(vcl::TObject* Sender);
  void PqParteFechaPesquisa(vcl::TObject* Sender);
  void PqFluxoFechaPesquisa(vcl::TObject* Sender);
  void PqParteRefFechaPesquisa(vcl::TObject* Sender);
  void PqSetorRefFechaPesquisa(vcl::TObject* Sender);
  void PqTabelaFechaPesquisa(vcl::TObject* Sender);
  void pqTerceiroFechaPesquisa(vcl::TObject* Sender);
  void PqDuplicaFechaPesquisa(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void btImportarClick(vcl::TObject* Sender);
  void BtSaidaClick(vcl::TObject* Sender);
  void EdtCodTabCTChange(vcl::TObject* Sender);
  void EdtCodTabCTExit(vcl::TObject* Sender);
  void PqTabelaCTFechaPesquisa(vcl::TObject* Sender);
  void EdtSetorChange(vcl::TObject* Sender);
  void EdtSetorExit(vcl::TObject* Sender);
  void PqSetorFechaPesquisa(vcl::TObject* Sender);
  void Aplicarparatodos1Click(vcl::TObject* Sender);
  void AplicarparatodosCor1Click(vcl::TObject* Sender);
  void Aplicarparatodos2Click(vcl::TObject* Sender);

  void BuscaFluxo();
  void BuscaTerceiros();
  void AddSetores(const vcl::String& Produto);
  bool ExisteFacCons(const vcl::String& Produto, const vcl::String& Parte, vcl::String& Mensagem);
  void CriaTbPreco();
  void PreencheCorTam(const vcl::String& Produto);
  void GravaPrecoCorTam();

 private:
  vcl::String Produto() const;
  int Mensagem(const vcl::String& texto, unsigned flags);
  void TbFluxoAfterInsert(vcl::TDataSet* d);
  void TbFluxoBeforeScroll(vcl::TDataSet* d);
  void TbFluxoAfterScroll(vcl::TDataSet* d);
  void TbFluxoParteValidate();
  void tbTerceirosAfterInsert(vcl::TDataSet* d);
  void tbTerceirosAfterPost(vcl::TDataSet* d);
  void FiltraTerceiros();
  void ApagaParte(vcl::Word& Key);
  std::vector<Fichas::ParteFluxo> Partes();
  std::vector<Fichas::Terceiro> Terceiros();
  void Anexa(const Fichas::ParteFluxo& p);
  bool CorTam() const { return sParamFAC270 == "S"; }
  vcl::String SetorCT() const;
  void AplicaPreco(bool todasCores, bool todosTamanhos);
  std::vector<vcl::String> tamanhos_;  // the size fields of tbPreco, in band order
  vcl::String sParamFAC270, sParteAnt, sDupProduto;
  bool carregando_ = false;
};
