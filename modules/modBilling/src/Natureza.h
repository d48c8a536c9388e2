// "Cadastro de Natureza de Operação": the company's natures of operation (NATUREZA), with their
// CFOP, kind, receivable and stock switches, default tax situation codes and rates, and the switches
// that form the ICMS and PIS/COFINS bases (two composed columns kept by six unbound check boxes).
#pragma once

#include "Cadastro.h"

namespace vcl {
class TBitBtn;
class TCheckBox;
class TComboBox;
class TDBComboBox;
}  // namespace vcl

class TfmNatureza : public TfmCadastro {
public:
  explicit TfmNatureza(vcl::TComponent* AOwner);

  vcl::TCheckBox *CbIPIBaseICMS, *CbFreteBaseICMS, *CbSomaDespesa, *CbIPIBasePICO, *CbDespBasePICO, *CbICMSBasePICO;
  vcl::TComboBox* CbAntecipa;
  vcl::TDBComboBox *CbTpBase, *CbDupli;
  vcl::TBitBtn* BtDuplicar;

  void DBEdit1Change(vcl::TObject* Sender);
  void CbAntecipaChange(vcl::TObject* Sender);
  void BtDuplicarClick(vcl::TObject* Sender);
  void EdtCodAjusteExit(vcl::TObject* Sender);
  // The code edits of the tax and accounting tables: the description beside each, a check on
  // leaving it and the search button that writes the chosen code.
  void CodigoChange(vcl::TObject* Sender);
  void CodigoExit(vcl::TObject* Sender);
  void PqCodigoFechaPesquisa(vcl::TObject* Sender);

protected:
  void NovoRegistro() override;
  bool Valida() override;
  void MostraRegistro() override;
  vcl::String TextoLog(Funcoes::TOperacaoLog op, const vcl::String& chave) override;
  Funcoes::TOperacaoLog OperacaoConfirma(bool inserindo) override;

private:
  // The "S"/"N" composition of the two base columns from the boxes.
  void CompoeBases();
  void MostraBases(const vcl::String& icms, const vcl::String& pico);
  void MostraTipo();
};
