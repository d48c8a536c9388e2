// "Cadastro de Ocorrências": the banks' occurrence codes (OCORRENCIA) and what each does to a title
// reported in a return file or sent in a remittance, with a filter by bank.
#pragma once

#include "Cadastro.h"

namespace vcl {
class TComboBox;
class TEdit;
class TGroupBox;
}  // namespace vcl

class TfmEscCadastro : public TfmCadastro {
public:
  explicit TfmEscCadastro(vcl::TComponent* AOwner);

  vcl::TGroupBox* GbFiltro;
  vcl::TEdit *EdtFiltroBanco, *EdtFiltroNome, *EdtNomeBanco, *EdtDescCarteira, *EdtDescSituacao, *EdtDescHistorico;
  vcl::TComboBox* CbInstrucao;

  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void EdtFiltroBancoChange(vcl::TObject* Sender);
  void EdtFiltroBancoExit(vcl::TObject* Sender);
  void DBEdit1Exit(vcl::TObject* Sender);
  void DescricaoChange(vcl::TObject* Sender);

protected:
  void NovoRegistro() override;
  void MostraRegistro() override;
  bool Valida() override;
  vcl::String TextoLog(Funcoes::TOperacaoLog op, const vcl::String& chave) override;
  Funcoes::TOperacaoLog OperacaoConfirma(bool) override { return Funcoes::oplAlteracao; }
};
