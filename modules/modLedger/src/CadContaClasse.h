// "Cadastro de Conta Contabil Por Classe": the accounts (or posting structures) that stand for the
// bank side of a financial movement, by bank account, history, management class, wallet, occurrence
// and entity, "0" standing for any value (CLASSE_CONTA).
#pragma once

#include "Cadastro.h"

class TPesquisa;
namespace vcl {
class TComboBox;
class TDBEdit;
class TEdit;
}  // namespace vcl

class TFmCadContaClasse : public TfmCadastro {
public:
  explicit TFmCadContaClasse(vcl::TComponent* AOwner);

  vcl::TDBEdit *DBEdtConta, *DBEdtHistorico, *DBEdtClasse, *DBEdtCarteira, *DBEdtOcorrencia, *DBEdtCodCli,
      *DBEdtContaCont;
  vcl::TEdit *EdtDescHistorico, *EdtDescClasse, *EdtDescCarteira, *EdtDescOcorrencia, *EdtNomeEntidade,
      *EdtDescContaCont;
  vcl::TComboBox* CbTipoConta;
  TPesquisa *PqConta, *PqHistorico, *PqClasse, *PqCarteira, *PqOcorrencia, *PqEntidade, *PqContaCont;

  void CampoChange(vcl::TObject* Sender);
  void CampoExit(vcl::TObject* Sender);
  void DBEdtContaContChange(vcl::TObject* Sender);
  void DBEdtContaContExit(vcl::TObject* Sender);
  void CbTipoContaChange(vcl::TObject* Sender);
  void PqCampoFechaPesquisa(vcl::TObject* Sender);
  void PqRegraFechaPesquisa(vcl::TObject* Sender);
  void DBGrid1TitleClickTodas(vcl::TColumn* Column);

protected:
  void MostraRegistro() override;
};
