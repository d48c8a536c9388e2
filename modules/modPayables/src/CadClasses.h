// The management classes ("Classe Gerencial ", SUBGRUPO through Tabela.tbSubGrupo) and the history
// codes ("Cadastro de Histórico", HISTCP through Tabela.tbHistorico): the codes that classify payables,
// receivables, bank movements and accounting rules. Members of the registration frame (Cadastro.h).
#pragma once

#include "Cadastro.h"

namespace vcl {
class TBitBtn;
class TComboBox;
class TDBComboBox;
class TDBEdit;
class TDBRadioGroup;
class TEdit;
}  // namespace vcl
class TPesquisa;

class TfmSubGrupo : public TfmCadastro {
public:
  explicit TfmSubGrupo(vcl::TComponent* AOwner);
  vcl::TDBEdit *DBEdit1, *DBEdit2;
  vcl::TDBComboBox* cbTipo;
  vcl::TDBRadioGroup *rgOperacao, *rgConta;
  vcl::TBitBtn* BtRateio;
  // Opens the account split of the classes (modLedger) by name.
  void BtRateioClick(vcl::TObject* Sender);

protected:
  void NovoRegistro() override;
  bool Valida() override;
  // Including and altering log the same text, as an alteration.
  vcl::String TextoLog(Funcoes::TOperacaoLog op, const vcl::String& chave) override;
  Funcoes::TOperacaoLog OperacaoConfirma(bool) override { return Funcoes::oplAlteracao; }
};

class TfmHistorico : public TfmCadastro {
public:
  explicit TfmHistorico(vcl::TComponent* AOwner);
  vcl::TDBEdit *DBEdit1, *DBEdit2, *edtOperadora;
  vcl::TComboBox* cbTipo;
  vcl::TDBRadioGroup* rgSituacao;
  vcl::TEdit* edtNomeOperadora;
  TPesquisa* PqOperadora;
  // The type list follows the row's two-digit TIPO.
  void DBEdit1Change(vcl::TObject* Sender);
  // Leaving the list writes the first two characters of the chosen item into TIPO.
  void cbTipoExit(vcl::TObject* Sender);
  void edtOperadoraChange(vcl::TObject* Sender);
  void edtOperadoraExit(vcl::TObject* Sender);
  void PqOperadoraFechaPesquisa(vcl::TObject* Sender);

protected:
  void MostraRegistro() override;
  bool Valida() override;

private:
  void SincronizaTipo();
};

VX_LAYOUT_DECLARE(TfmSubGrupo)
VX_LAYOUT_DECLARE(TfmHistorico)
