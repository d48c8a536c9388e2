// "Geração de Código p/ Produto": a prototype row of Tabela.tbProduto becomes a product with a code,
// and its technical-sheet rows are copied to the new code.
#pragma once

#include <vector>

#include "Produtos/CampoBusca.h"
#include "vcl/forms.h"

namespace vcl {
class TBitBtn;
class TComboBox;
class TEdit;
class TPanel;
}  // namespace vcl
class TPesquisa;

class TfmGeraProduto : public vcl::TForm {
public:
  explicit TfmGeraProduto(vcl::TComponent* AOwner);

  vcl::TPanel *pnlColecao, *pnlEtiqueta, *pnlLinha, *pnlMarca, *pnlGrupo, *pnlFamilia;
  vcl::TEdit *EdtCodColecao, *EdtCodEtiqueta, *EdtCodLin, *EdtCodMarca, *EdtCodGrupo, *EdtCodFamilia, *EdtSPED, *EdtNCM,
      *EdtCodigo;
  vcl::TEdit *EdtDesColecao, *EdtDesEtiqueta, *EdtDesLin, *EdtDesMarca, *EdtDesGrupo, *EdtDesFamilia, *EdtDesSPED,
      *EdtDesNCM;
  TPesquisa *PqColecao, *PqEtiqueta, *PqLinha, *PqMarca, *PqGrupo, *PqFamilia, *PqSPED, *PqNCM;
  vcl::TComboBox* CbStatus;
  vcl::TBitBtn *BitBtn1, *BitBtn2;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void EdtCodigoChange(vcl::TObject* Sender);
  void EdtCodigoEnter(vcl::TObject* Sender);
  void EdtCodigoExit(vcl::TObject* Sender);
  void PesquisaFecha(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);

private:
  std::vector<Produtos::TCampoBusca> campos_;
};
