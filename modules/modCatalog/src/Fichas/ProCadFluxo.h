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

  void BuscaFluxo();
  void BuscaTerceiros();
  void AddSetores(const vcl::String& Produto);
  bool ExisteFacCons(const vcl::String& Produto, const vcl::String& Parte, vcl::String& Mensagem);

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
  vcl::String sParamFAC270, sParteAnt, sDupProduto;
  bool carregando_ = false;
};
