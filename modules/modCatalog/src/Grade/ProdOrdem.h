// "Grade Padrão do Produto": per product and type, the usual quantity of each colour and size, and the
// sequence of each colour and size, kept in PRODUTO_ORDEM.
#pragma once

#include <vector>

#include "vcl/forms.h"

namespace vcl {
class TBitBtn;
class TClientDataSet;
class TComboBox;
class TDataSet;
class TDataSource;
class TDBGrid;
class TEdit;
class TMenuItem;
class TPopupMenu;
}  // namespace vcl
class TPesquisa;

class TfmProdOrdem : public vcl::TForm {
public:
  explicit TfmProdOrdem(vcl::TComponent* AOwner);
  ~TfmProdOrdem() override;

  vcl::TEdit *edtProd, *edtDescProd, *edtTotal;
  TPesquisa* PqProduto;
  vcl::TComboBox* cbTipo;
  vcl::TClientDataSet *TbProdutoOrdem, *TbSequencia;
  vcl::TDataSource *DsProdutoOrdem, *DsSequencia;
  vcl::TDBGrid *DBGridProdutoOrdem, *GridSequencia;
  vcl::TPopupMenu* PopupMenu1;
  vcl::TMenuItem *Inserirpercentualnacor1, *Aplicaratodos1;
  vcl::TBitBtn *btnincluir, *BtExcluir, *BtSaida;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void edtProdChange(vcl::TObject* Sender);
  void edtProdExit(vcl::TObject* Sender);
  void PqProdutoFechaPesquisa(vcl::TObject* Sender);
  void cbTipoChange(vcl::TObject* Sender);
  void btnincluirClick(vcl::TObject* Sender);
  void BtExcluirClick(vcl::TObject* Sender);
  void BtSaidaClick(vcl::TObject* Sender);
  void Inserirpercentualnacor1Click(vcl::TObject* Sender);
  void Aplicaratodos1Click(vcl::TObject* Sender);
  void PopupMenu1Popup(vcl::TObject* Sender);
  // "Ativo" takes S or N only, Tab there posts the row; moving through the grade recomputes the total.
  void DBGridProdutoOrdemKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void DBGridProdutoOrdemKeyPress(vcl::TObject* Sender, char32_t& Key);

  void MontaGrade();
  void BuscaDados();
  void CalculaTotais();

private:
  vcl::String Tipo() const;
  void Limpa();
  void Carrega();
  // The grids' columns: colour and description read-only and greyed, "Ativo" picked from Sim/Não.
  void MontaColunas();
  bool NaColunaAtivo() const;
  std::vector<vcl::String> tamanhos_;
  bool montando_ = false;
};
