// Small registers over a table of their own or of the data module: reasons, measures, SPED codes,
// kinds of fiscal document, lines of business and places. Members of the registration frame
// (Cadastro.h), each with its layout (<Tela>.form).
#pragma once

#include "Cadastro.h"

namespace vcl {
class TComboBox;
}

class TFmMotivo : public TfmCadastro {
public:
  explicit TFmMotivo(vcl::TComponent* AOwner);
  vcl::TComboBox* cbTipo;
  void TbMotivoAfterScroll(vcl::TDataSet* DataSet);

protected:
  void NovoRegistro() override;
  bool Valida() override;
  vcl::String TextoLog(Funcoes::TOperacaoLog op, const vcl::String& chave) override;
  void MostraRegistro() override { TbMotivoAfterScroll(Dados()); }
};

class TFmMedidas : public TfmCadastro {
public:
  explicit TFmMedidas(vcl::TComponent* AOwner);
};

class TfmCadSped : public TfmCadastro {
public:
  explicit TfmCadSped(vcl::TComponent* AOwner);
};

class TFmTipoFiscal : public TfmCadastro {
public:
  explicit TFmTipoFiscal(vcl::TComponent* AOwner);
};

class TfmAtividade : public TfmCadastro {
public:
  explicit TfmAtividade(vcl::TComponent* AOwner);
};

class TfmLocal : public TfmCadastro {
public:
  explicit TfmLocal(vcl::TComponent* AOwner);
  vcl::TComboBox* cbTipo;
  void DBEdit1Change(vcl::TObject* Sender);
  void cbTipoChange(vcl::TObject* Sender);

protected:
  void MostraRegistro() override { DBEdit1Change(nullptr); }
  bool Valida() override;
  vcl::String TextoLog(Funcoes::TOperacaoLog op, const vcl::String& chave) override;
};

class TfmFluxo : public TfmCadastro {
public:
  explicit TfmFluxo(vcl::TComponent* AOwner);

protected:
  bool Valida() override;
};
