// "Cadastro de Cor": the company's colours (CADCOR), a member of the registration frame, with the
// code proposed from the colour group, the base colour and the group filter.
#pragma once

#include "Cadastro.h"

class TVXQuery;

namespace vcl {
class TDBEdit;
class TEdit;
class TGroupBox;
}  // namespace vcl

class TfmCor : public TfmCadastro {
public:
  explicit TfmCor(vcl::TComponent* AOwner);

  vcl::TGroupBox* gbFiltro;
  vcl::TEdit *edtFGrupo, *edtFDescGrupo, *EdtDesGrupo, *EdtDescCorBase;
  vcl::TDBEdit *EdtCodGrupo, *DBEdit1, *DBEdit2, *EdtCodCorBase;
  TPesquisa *pqFGrupo, *Pesquisa1, *PqCorBase, *PqCor;
  vcl::TBitBtn* BitBtn2;
  TVXQuery* QryEmpresa;

  void EdtCodGrupoChange(vcl::TObject* Sender);
  void EdtCodGrupoExit(vcl::TObject* Sender);
  void Pesquisa1FechaPesquisa(vcl::TObject* Sender);
  void DBEdit1Enter(vcl::TObject* Sender);
  void EdtCodCorBaseChange(vcl::TObject* Sender);
  void EdtCodCorBaseExit(vcl::TObject* Sender);
  void PqCorBaseFechaPesquisa(vcl::TObject* Sender);
  void PqCorFechaPesquisa(vcl::TObject* Sender);
  void edtFGrupoChange(vcl::TObject* Sender);
  void pqFGrupoFechaPesquisa(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void btImprimirClick(vcl::TObject* Sender);
  void FormCloseCor(vcl::TObject* Sender, vcl::TCloseAction& Action);
  // Whether the colour may be deleted (asks when a technical sheet uses it).
  bool Exclui_cor(const vcl::String& cor);

protected:
  void NovoRegistro() override;
  bool Valida() override;
  vcl::String TextoLog(Funcoes::TOperacaoLog op, const vcl::String& chave) override;
  bool PodeExcluir() override;
  void MostraRegistro() override;

private:
  void Filtro(bool ligado);
};
