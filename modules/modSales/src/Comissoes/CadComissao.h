// "Cadastro de Regras de Comissão": the commission rules (GRUPO_COMISSAO) by product, line, group, brand,
// price table and term band, for one representative or for all ("*"), within a discount band; a
// commission of -1 blocks the band. Tab "Acesso" looks rules up, tab "Manutenção" keeps them (one
// operation per confirm or delete, with its log row). The order screens search the rules through
// Comissoes/RegraComissao.h. Runs on the UI thread only.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXDBGrid;
class TVXQuery;
namespace vcl {
class TBitBtn;
class TColumn;
class TDataSource;
class TDBEdit;
class TEdit;
class TPageControl;
class TPanel;
class TSpeedButton;
class TTabSheet;
}  // namespace vcl

class TfmCadComissao : public vcl::TForm {
public:
  explicit TfmCadComissao(vcl::TComponent* AOwner);
  void BeforeDestruction() override;

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *TabSheet1, *TabSheet2;
  // tab "Acesso"
  vcl::TEdit *EdtConsGrupo, *EdtConsLinha, *EdtConsProd, *EdtConsTab, *EdtConsRep, *EdtConsMarca;
  vcl::TEdit *EdtDescConsGrupo, *EdtDescConsLinha, *EdtDescConsProd, *EdtDescConsTab, *EdtDescConsRep,
      *EdtDescConsMarca;
  TPesquisa *PqConsGrupo, *PqConsLinha, *PqConsProd, *PqConsTab, *PqConsRep, *PqConsMarca;
  vcl::TBitBtn *BitBtn1, *BitBtn2;
  TVXQuery* QryConsulta;
  vcl::TDataSource* DsConsulta;
  TVXDBGrid* DBGrid2;
  // tab "Manutenção"
  vcl::TPanel *PainelDados, *PainelControle, *PainelConfirma;
  vcl::TDBEdit *DBEdit12, *DBEdit6, *DBEdit5, *DBEdit1, *DBEdit11, *DBEdit7, *DBEdit8, *DBEdit2, *DBEdit3, *DBEdit9,
      *DBEdit10, *DBEdit4;
  vcl::TEdit *EdtDescProduto, *EdtDescLinha, *EdtDescGrupo, *EdtDescMarca, *EdtDescTabela, *EdtDescRep;
  TPesquisa *PqCodProduto, *Pqlinha, *PqGrupo, *PqMarca, *PqTabPrec, *PqRep, *PqGrupoComissao;
  vcl::TBitBtn *btnincluir, *BtnAltera, *btnConsultar, *BtExcluir, *BtSaida, *SbConfirmar, *SbDesistir;
  vcl::TSpeedButton *sbPrimeiro, *sbAnterior, *sbProximo, *sbUltimo;
  TVXDBGrid* DBGrid1;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);
  void DBGrid2DblClick(vcl::TObject* Sender);
  void ConsultaChange(vcl::TObject* Sender);
  void ConsultaExit(vcl::TObject* Sender);
  void PqConsultaFechaPesquisa(vcl::TObject* Sender);
  void btnincluirClick(vcl::TObject* Sender);
  void BtnAlteraClick(vcl::TObject* Sender);
  void btnConsultarClick(vcl::TObject* Sender);
  void PqGrupoComissaoFechaPesquisa(vcl::TObject* Sender);
  void BtExcluirClick(vcl::TObject* Sender);
  void BtSaidaClick(vcl::TObject* Sender);
  void sbPrimeiroClick(vcl::TObject* Sender);
  void sbAnteriorClick(vcl::TObject* Sender);
  void sbProximoClick(vcl::TObject* Sender);
  void sbUltimoClick(vcl::TObject* Sender);
  void SbConfirmarClick(vcl::TObject* Sender);
  void SbDesistirClick(vcl::TObject* Sender);
  void DBEdit12Exit(vcl::TObject* Sender);
  void DBEdit6Exit(vcl::TObject* Sender);
  void DBEdit4Exit(vcl::TObject* Sender);
  void CodigoChange(vcl::TObject* Sender);
  void CodigoExit(vcl::TObject* Sender);
  void PqCampoFechaPesquisa(vcl::TObject* Sender);
  void DBGrid1TitleClick(vcl::TColumn* Column);

private:
  int Mensagem(const vcl::String& texto, unsigned flags);
  void Entrada(bool entrada);
  void LinhaGrupoMarca(bool habilitados);
  bool Saindo() const;
  bool tabelasAbertas_ = false;
};
