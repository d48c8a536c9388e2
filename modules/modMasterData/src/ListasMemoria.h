// Registers kept through an in-memory list: the list is loaded from the table, the current row shown
// in the edits, every change written by statements. Members of the registration frame (Cadastro.h)
// with Memoria: certificates, instructions and production order types.
#pragma once

#include "Cadastro.h"

class TPesquisa;
namespace vcl {
class TCheckBox;
class TClientDataSet;
class TEdit;
class TRadioGroup;
}  // namespace vcl

class TFmCertificados : public TfmCadastro {
public:
  explicit TFmCertificados(vcl::TComponent* AOwner);
  vcl::TClientDataSet* cdsCertificados;
  vcl::TEdit *edtCodCert, *edtDescricao;
  vcl::TRadioGroup* RgTipo;
  void BuscaDados();
  void CarregaTela();
  void cdsCertificadosAfterScroll(vcl::TDataSet* DataSet);
  void edtCodCertExit(vcl::TObject* Sender);

protected:
  void CarregaLista() override { BuscaDados(); }
  void NovoRegistro() override;
  bool Valida() override;
  void Grava(bool inserindo) override;
  void Apaga() override;
  void TravaAlteracao(bool travar) override;
};

class TfmCadInstrucao : public TfmCadastro {
public:
  explicit TfmCadInstrucao(vcl::TComponent* AOwner);
  vcl::TClientDataSet* TbInstrucao;

protected:
  void CarregaLista() override;
  void Grava(bool inserindo) override;
  void Apaga() override;
};

class TfmTipoOP : public TfmCadastro {
public:
  explicit TfmTipoOP(vcl::TComponent* AOwner);
  vcl::TClientDataSet* TbTipo;
  vcl::TEdit *EdtCodigo, *EdtDescricao, *EdtDeposito, *EdtDescDeposito, *EdtTabela, *EdtDescTabela;
  vcl::TCheckBox* CbPadrao;
  TPesquisa *PqDeposito, *PqTabela;
  void BuscaDados();
  void LimpaTela();
  void TbTipoAfterScroll(vcl::TDataSet* DataSet);
  void EdtCodigoExit(vcl::TObject* Sender);
  void EdtDepositoChange(vcl::TObject* Sender);
  void EdtTabelaChange(vcl::TObject* Sender);
  void PqDepositoFechaPesquisa(vcl::TObject* Sender);
  void PqTabelaFechaPesquisa(vcl::TObject* Sender);

protected:
  void CarregaLista() override { BuscaDados(); }
  void NovoRegistro() override { LimpaTela(); }
  bool Valida() override;
  void Grava(bool inserindo) override;
  void Apaga() override;
  void TravaAlteracao(bool travar) override;
  Funcoes::TOperacaoLog OperacaoConfirma(bool) override;

private:
  bool existia_ = false;  // whether the confirmed code was in the table before the confirm
};
