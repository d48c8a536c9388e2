// "Cadastro de Classificação Fiscal": the company's NCM classifications (TABFIS), with the IBPT
// rate import and the CEST workbook import, and on its second tab the ICMS rules of the NCM shown
// (REDUCAO), edited in an in-memory list of every NCM's rules and saved with the NCM.
#pragma once

#include "Cadastro.h"

class TVXDBGrid;
namespace vcl {
class TBitBtn;
class TClientDataSet;
class TComboBox;
class TDataSource;
class TMenuItem;
class TPageControl;
class TPopupMenu;
class TSpeedButton;
class TTabSheet;
}  // namespace vcl

class TfmClaFis : public TfmCadastro {
public:
  explicit TfmClaFis(vcl::TComponent* AOwner);
  ~TfmClaFis() override;

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *tabClaFis, *tabReducao;
  vcl::TComboBox *CbEscala, *CbEspFis;
  vcl::TBitBtn* btnAbrirArq;
  vcl::TSpeedButton* SbImportaCest;  // the CEST import (the frame's SpeedButton1 is "first row")
  // The rules of the tab "Regras de Tributação".
  vcl::TClientDataSet* TbReducao;
  vcl::TDataSource* DsReducao;
  TVXDBGrid* DbgReducao;
  vcl::TPopupMenu* pmReducao;
  vcl::TMenuItem* DuplicarCadastro1;
  vcl::TComboBox *CbModalidade, *CbTipoOper, *CbEstado, *CbTributacao, *CbTipoEnt;
  TPesquisa *PqEstado, *PqNatureza, *PqTabTrib;

  void DBEdit1Change(vcl::TObject* Sender);
  void DBEdit2Exit(vcl::TObject* Sender);
  void EdtAliquotaExit(vcl::TObject* Sender);
  void btnAbrirArqClick(vcl::TObject* Sender);
  void SbImportaCestClick(vcl::TObject* Sender);
  void BtnConsultaRegrasClick(vcl::TObject* Sender);
  void FiltroExit(vcl::TObject* Sender);
  void DbgReducaoKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void DbgReducaoExit(vcl::TObject* Sender);
  void PqRegraFechaPesquisa(vcl::TObject* Sender);
  void DuplicarCadastro1Click(vcl::TObject* Sender);

  // The rule list: every NCM's rules reloaded from REDUCAO, and narrowed to the code shown.
  void CarregaRegras();
  void FiltraRegras(bool comBarra);

protected:
  bool Valida() override;
  void Grava(bool inserindo) override;
  void Apaga() override;
  void NovoRegistro() override;
  void TravaAlteracao(bool entrada) override;
  void MostraRegistro() override;
  vcl::String TextoLog(Funcoes::TOperacaoLog op, const vcl::String& chave) override;

private:
  vcl::String CodigoMostrado() const;
  void RegrasEditaveis(bool sim);
  // Whether every rule shown has its four key columns.
  bool ChavesPreenchidas();
  // REDUCAO of the code rewritten from the list (inside the caller's operation).
  void GravaRegras(const vcl::String& codigo);
  bool carregando_ = false;
  bool ipiProdutos_ = false, ipiMateriais_ = false;
};
