// "Faixas de Produtos": the size ranges (FAIXA) and their sizes in order (FAIXA_ITEN), and the pass
// that gives every product of an altered range the stock items it lacks.
#pragma once

#include "vcl/forms.h"

namespace vcl {
class TBitBtn;
class TDataSource;
class TDBEdit;
class TDBGrid;
class TGroupBox;
class TLabel;
class TPanel;
}  // namespace vcl
class TPesquisa;
class TVXQuery;
class TVXTable;

class TfmFaixasProdutos : public vcl::TForm {
public:
  explicit TfmFaixasProdutos(vcl::TComponent* AOwner);
  ~TfmFaixasProdutos() override;

  TVXTable *tbFaixa, *tbFaixa_Itens;
  TVXQuery* VXQuery1;
  vcl::TDataSource *dsFaixa, *dsFaixa_Itens, *dsTamanhos;
  vcl::TGroupBox *GroupBox1, *GroupBox2;
  vcl::TDBEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4;
  TPesquisa* PqTam;
  vcl::TLabel* Label5;
  vcl::TDBGrid *dbgTamanhos, *DBGrid1;
  vcl::TPanel *Panel1, *PainelConfirma, *PainelControle;
  vcl::TBitBtn *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *SbConfirmar, *SbDesistir, *btnincluir, *BtnAltera, *BtExcluir,
      *BtSaida;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void btnincluirClick(vcl::TObject* Sender);
  void BtnAlteraClick(vcl::TObject* Sender);
  void SbConfirmarClick(vcl::TObject* Sender);
  void SbDesistirClick(vcl::TObject* Sender);
  void BtExcluirClick(vcl::TObject* Sender);
  void sbPrimeiroClick(vcl::TObject* Sender);
  void sbAnteriorClick(vcl::TObject* Sender);
  void sbProximoClick(vcl::TObject* Sender);
  void sbUltimoClick(vcl::TObject* Sender);
  void BtSaidaClick(vcl::TObject* Sender);
  void DBEdit1Change(vcl::TObject* Sender);
  void DBEdit1Exit(vcl::TObject* Sender);
  void DBEdit2Exit(vcl::TObject* Sender);
  void DBEdit4Exit(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);
  void BitBtn3Click(vcl::TObject* Sender);
  void BitBtn4Click(vcl::TObject* Sender);
  void DBEdit3Exit(vcl::TObject* Sender);
  void PqTamFechaPesquisa(vcl::TObject* Sender);
  void DBGrid1KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);

private:
  void Entrada(bool sim);
  void BarraTamanho(bool incluindo);
  void ListaTamanhos();
  void CriaItensFaltantes(const vcl::String& faixa);
  bool Saindo() const;
  void Mensagem(const vcl::String& texto);
  vcl::String Codigo() const;
};
