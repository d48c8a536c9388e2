// Commercial terms: delivery terms with their delivery schedules, and payment conditions. Members
// of the registration frame (Cadastro.h), each with its layout (<Tela>.form).
#pragma once

#include "Cadastro.h"

class TPesquisa;
namespace vcl {
class TClientDataSet;
class TComboBox;
class TDBEdit;
class TEdit;
class TPageControl;
}  // namespace vcl

class TfmTabPrz : public TfmCadastro {
public:
  explicit TfmTabPrz(vcl::TComponent* AOwner);
  vcl::TDBEdit *DBEdit1, *DBEdit2, *DBDateEdit1, *DBDateEdit2;
  vcl::TComboBox* cbTipo;
  vcl::TClientDataSet* TbPrzItem;
  TVXDBGrid* VXDBGridEnt;
  vcl::TPageControl* PGPrazos;  // "Período" (the terms) and "Entrega" (the schedule)
  void FormCreate(vcl::TObject* Sender);
  void DBEdit1Change(vcl::TObject* Sender);
  // The schedule of a term into TbPrzItem; the schedule's rows of the code edit's term rewritten.
  void BuscaPrzItem(const vcl::String& prazo);
  void GravarPrzItem();

protected:
  void NovoRegistro() override;
  void TravaAlteracao(bool travar) override;
  bool Valida() override;
  void Grava(bool inserindo) override;
  Funcoes::TOperacaoLog OperacaoConfirma(bool) override { return Funcoes::oplAlteracao; }
};

class TfmCadCondiPagto : public TfmCadastro {
public:
  explicit TfmCadCondiPagto(vcl::TComponent* AOwner);
  vcl::TDBEdit* EDTTABELA;
  vcl::TEdit* EDITDESCREGIAO;
  TPesquisa* PqRegiao;
  void EDTTABELAChange(vcl::TObject* Sender);
  void PqRegiaoFechaPesquisa(vcl::TObject* Sender);

protected:
  void NovoRegistro() override;
  void MostraRegistro() override { EDTTABELAChange(nullptr); }
};
