// "Controle de Cheques": the register of received and issued cheques (CHEQUE_PRE) on the shared
// table component, with the bank entry of a new cheque recorded through the cash-flow entry, and
// the status actions: cancel an own pending cheque, return a cleared received one, present a
// returned one again. "Cad. &Lote" opens the batch entry of received cheques.
#pragma once

#include "Cadastro.h"

class TFmCCLancFluxo;
namespace vcl {
class TBitBtn;
class TComboBox;
class TLabel;
class TDBEdit;
class TDBRadioGroup;
}  // namespace vcl

class TfmChequePre : public TfmCadastro {
public:
  explicit TfmChequePre(vcl::TComponent* AOwner);

  vcl::TDBEdit *DBEdChave, *DBEdNumero, *DBEdBanco, *DBEdConta, *DBEdAgencia, *DBEdValor, *DBEdEmissao,
      *DBEdVencimento, *DBEdBaixa, *DBEdLote, *DBEdCliente, *DBEdFornecedor, *DBEdRepresentante, *DBEdBarra,
      *DBEdCnpjEmi, *DBEdObs;
  vcl::TDBRadioGroup *RgTipo, *RgStatus;
  vcl::TBitBtn *BtCancelaCheque, *BtDevolver, *BtReapresentar, *BtLote, *BtTransferir;
  vcl::TLabel* lblEmpresa;
  vcl::TComboBox* CBEmpresa;

  void DBEdLoteExit(vcl::TObject* Sender);
  void BtCancelaChequeClick(vcl::TObject* Sender);
  void BtDevolverClick(vcl::TObject* Sender);
  void BtReapresentarClick(vcl::TObject* Sender);
  void BtLoteClick(vcl::TObject* Sender);
  void BtTransferirClick(vcl::TObject* Sender);
  void SbConfirmarChequeClick(vcl::TObject* Sender);
  void SbDesistirChequeClick(vcl::TObject* Sender);

protected:
  bool Valida() override;
  void NovoRegistro() override;
  void Grava(bool inserindo) override;
  vcl::String TextoLog(Funcoes::TOperacaoLog op, const vcl::String& chave) override;
  Funcoes::TOperacaoLog OperacaoConfirma(bool) override { return Funcoes::oplMovimentacao; }
  void TravaAlteracao(bool trava) override;
  bool PodeExcluir() override;
  void Apaga() override;

private:
  bool transferindo_ = false;
  void MostraEmpresa(bool mostra);
  void Transfere();
  // The cash-flow entry of the current cheque, preset; true when it recorded the movement.
  bool LancaFluxo(const vcl::String& obs, const vcl::String& codCli);
  // Return and re-presentation: the bank entry and the new status in one operation.
  void MudaComLancamento(const vcl::String& pergunta, const vcl::String& obs, const vcl::String& codCli,
                         const char* status);
};

VX_LAYOUT_DECLARE(TfmChequePre)
