// The company's bank and cash accounts and the collection wallets of those accounts. Members of the
// registration frame (Cadastro.h), each with its layout (<Tela>.form).
#pragma once

#include "Cadastro.h"

class TPesquisa;
namespace vcl {
class TComboBox;
class TDBEdit;
class TEdit;
}  // namespace vcl

class TfmCadConta : public TfmCadastro {
public:
  explicit TfmCadConta(vcl::TComponent* AOwner);
  vcl::TDBEdit *DBEdit1, *DBEdit3, *DBEdit4, *DBEdit5;
  vcl::TEdit* edtBanco;
  vcl::TComboBox* cbTipo;
  TPesquisa* PqBanco;
  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void DBEdit1Change(vcl::TObject* Sender);
  void DBEdit5Change(vcl::TObject* Sender);
  void DBEdit18Exit(vcl::TObject* Sender);
  void PqBancoFechaPesquisa(vcl::TObject* Sender);

protected:
  void MostraRegistro() override;
  bool Valida() override;
  void TravaAlteracao(bool travar) override;
  Funcoes::TOperacaoLog OperacaoConfirma(bool inserindo) override;
  vcl::String TextoLog(Funcoes::TOperacaoLog op, const vcl::String& chave) override;
  bool PodeExcluir() override;
};

class TfmCarteira : public TfmCadastro {
public:
  explicit TfmCarteira(vcl::TComponent* AOwner);
  vcl::TDBEdit *DBEdit3, *DBEdit4;
  vcl::TEdit *edtConta, *edtSituacao;
  TPesquisa *PqConta, *PqSituacao, *PqASituacao;
  void DBEdit3Change(vcl::TObject* Sender);
  void DBEdit4Change(vcl::TObject* Sender);
  void PqCarteiraFechaPesquisa(vcl::TObject* Sender);
  void PqContaFechaPesquisa(vcl::TObject* Sender);
  void PqSituacaoFechaPesquisa(vcl::TObject* Sender);
  void PqASituacaoFechaPesquisa(vcl::TObject* Sender);

protected:
  void MostraRegistro() override;
  void TravaAlteracao(bool travar) override;
  vcl::String TextoLog(Funcoes::TOperacaoLog op, const vcl::String& chave) override;
  vcl::String ChaveDoLog(Funcoes::TOperacaoLog op, const vcl::String& chave) override;

private:
  // The account, agreement and document number when the alteration began: its log shows them.
  vcl::String conta_, convenio_, nrBanco_;
};
