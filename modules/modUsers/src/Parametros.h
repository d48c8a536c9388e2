// Company parameters (EMP_PARAM) by module and filter, the workstation settings, and the
// maintenance actions: menu icons, report templates and the corrections file.
#pragma once

#include "vcl/forms.h"

class TVXQuery;
class TVXDBGrid;
namespace vcl {
class TTreeView;
class TEdit;
class TComboBox;
class TCheckBox;
class TPanel;
class TDBMemo;
class TProgressBar;
class TDataSet;
class TColumn;
}  // namespace vcl

class TfmParametros : public vcl::TForm {
public:
  explicit TfmParametros(vcl::TComponent* AOwner);
  ~TfmParametros() override;
  vcl::TTreeView* TreeView1;
  vcl::TEdit* EdtFiltro;
  TVXQuery* qrParam;
  TVXDBGrid* GridParam;
  vcl::TDBMemo* MemoDetalhes;
  vcl::TPanel* PainelMaquina;
  vcl::TEdit *EdtPortaBal, *EdtDecimaisBal, *EdtEnderecoBal, *edtLeitura;
  vcl::TComboBox *CbProtocBal, *CbxPortaImpCheque, *CbxImpCheque, *CbImpPadrao;
  vcl::TCheckBox* CbLeituraAutomatica;
  vcl::TProgressBar* ProgressBar1;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void TreeView1Click(vcl::TObject* Sender);
  void EdtFiltroChange(vcl::TObject* Sender);
  // Sorts the parameters by the clicked column.
  void GridParamTitleClick(vcl::TColumn* Column);
  void BtGravarClick(vcl::TObject* Sender);
  void BtFecharClick(vcl::TObject* Sender);
  void BtImagensClick(vcl::TObject* Sender);
  void BtRelatoriosClick(vcl::TObject* Sender);
  void BtComandosClick(vcl::TObject* Sender);

  // Rewrites one report template: the maker's former names and telephone number replaced.
  static bool AtualizaModelo(const vcl::String& arquivo);

private:
  void Filtra();
  void ParamBeforePost(vcl::TDataSet* DataSet);
  void ParamAfterPost(vcl::TDataSet* DataSet);
  void LeMaquina();
  void GravaMaquina();
  vcl::String ordem_ = "TIPO, CODIGO";
};
