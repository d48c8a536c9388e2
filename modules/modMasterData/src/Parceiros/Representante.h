// Register of sales representatives (REPRESEN): contact data, commissions, region, the firm as a
// business partner, and the postal code registered on the spot through the postal-code screen.
#pragma once

#include "Cadastro.h"

namespace vcl {
class TComboBox;
class TDBEdit;
class TEdit;
}  // namespace vcl

class TfmRepresentante : public TfmCadastro {
public:
  explicit TfmRepresentante(vcl::TComponent* AOwner);
  vcl::TDBEdit *dbcodigo, *dbrepres, *DbCPF, *dbicpf, *dbcep, *dbregiao, *EdtCodEnt, *EdtCodGrupo;
  vcl::TDBEdit *dbcomi1, *dbcomi2, *dbcomi3, *dbcomi4;
  vcl::TEdit *CidCliente, *UFCliente, *edt_regdesc, *EdtNomeEnt, *EdtDescGrupo;
  vcl::TComboBox* CbTipoRep;
  TPesquisa *PqCep, *PqRegiao, *PqEntidade, *PqGrupo;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void dbcodigoChange(vcl::TObject* Sender);
  void dbcodigoExit(vcl::TObject* Sender);
  void DbCPFExit(vcl::TObject* Sender);
  void dbcepChange(vcl::TObject* Sender);
  void dbcepExit(vcl::TObject* Sender);
  void PqCepFechaPesquisa(vcl::TObject* Sender);
  void dbregiaoChange(vcl::TObject* Sender);
  void dbregiaoExit(vcl::TObject* Sender);
  void PqRegiaoFechaPesquisa(vcl::TObject* Sender);
  void EdtCodEntChange(vcl::TObject* Sender);
  void EdtCodEntExit(vcl::TObject* Sender);
  void PqEntidadeFechaPesquisa(vcl::TObject* Sender);
  void EdtCodGrupoChange(vcl::TObject* Sender);
  void EdtCodGrupoExit(vcl::TObject* Sender);
  void PqGrupoFechaPesquisa(vcl::TObject* Sender);
  void CadastraCEP(const vcl::String& Cep);

protected:
  void NovoRegistro() override;
  bool Valida() override;
  vcl::String TextoLog(Funcoes::TOperacaoLog op, const vcl::String& chave) override;
  void MostraRegistro() override;
};
