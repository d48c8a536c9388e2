// Register of freight carriers (TABTRAN): postal code required, a head-office carrier, and the
// address copied from the partner register by tax id.
#pragma once

#include "Cadastro.h"

namespace vcl {
class TDBEdit;
class TEdit;
class TprTxReport;
}  // namespace vcl

class TfmTransporte : public TfmCadastro {
public:
  explicit TfmTransporte(vcl::TComponent* AOwner);
  vcl::TDBEdit *DBEdit1, *DBEdit2, *EdtCGC, *EdtCep, *EdtMatriz, *EdtSite;
  vcl::TEdit *EdtCidade, *EdtUF, *EdtNomeMatriz;
  TPesquisa *wwcep, *PqMatrizTrans;
  vcl::TprTxReport* prTxReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void DBEdit1Exit(vcl::TObject* Sender);
  void EdtCGCExit(vcl::TObject* Sender);
  void EdtCepChange(vcl::TObject* Sender);
  void EdtCepExit(vcl::TObject* Sender);
  void wwcepFechaPesquisa(vcl::TObject* Sender);
  void EdtMatrizChange(vcl::TObject* Sender);
  void EdtMatrizExit(vcl::TObject* Sender);
  void PqMatrizTransFechaPesquisa(vcl::TObject* Sender);
  void EdtSiteExit(vcl::TObject* Sender);
  void BtImprimirClick(vcl::TObject* Sender);
  // The tax id formatted: 11 characters as a CPF, any other length as a CNPJ.
  static vcl::String FormatarCPF_CNPJ(const vcl::String& Texto);
  // Whether a partner has the formatted tax id; its address then goes into the carrier.
  bool BuscaDadosEntidade(const vcl::String& Cnpj);

protected:
  void NovoRegistro() override;
  bool Valida() override;
  bool PodeExcluir() override;
  void MostraRegistro() override;
};
