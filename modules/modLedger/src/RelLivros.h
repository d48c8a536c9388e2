// The auxiliary books of the partners' accounts: the journals ("Diário") list day by day every issue
// of a title and every settlement movement of a period; the ledgers ("Razão") list partner by partner
// the titles issued and settled in the period with the partner's balance at its start. One journal
// and one ledger for receivables (RECEBER, RECEBERB) and for payables (PAGTO, PAGTO1).
#pragma once

#include "vcl/forms.h"

class TPesquisa;
class TVXDBGrid;
class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TClientDataSet;
class TEdit;
class TProgressBar;
class TRadioGroup;
class TprReport;
class TprTxReport;
}  // namespace vcl

// What the four screens share: the period, the partner, the first page, the list and its print.
class TfmRelLivro : public vcl::TForm {
public:
  TVXDateEdit *EdtDataIni, *EdtDataFim;
  vcl::TEdit *edt_fornecedor, *EdtNome, *EdtPagina;
  TPesquisa* PqFornecedor;
  vcl::TBitBtn *BtnConfirmar, *BtnImprimir, *BtnFechar;
  vcl::TClientDataSet* TbTemp;
  TVXDBGrid* DBGrid1;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void EdtDataFimEnter(vcl::TObject* Sender);
  void edt_fornecedorChange(vcl::TObject* Sender);
  void edt_fornecedorEnter(vcl::TObject* Sender);
  void PqFornecedorFechaPesquisa(vcl::TObject* Sender);
  void BtnConfirmarClick(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void BtnFecharClick(vcl::TObject* Sender);
  void BeforeDestruction() override;

protected:
  TfmRelLivro(vcl::TComponent* AOwner, const char* relatorio);
  // The list's fields (made again at every run) and its rows.
  virtual void CriaLista() = 0;
  virtual void Monta() = 0;
  double Inicio() const;
  double Fim() const;
  int Pagina() const;  // the first page number less one
  vcl::String Parceiro() const;
  bool liberando_ = false;

private:
  const char* relatorio_;
};

class TfmRelCRDiario : public TfmRelLivro {
public:
  explicit TfmRelCRDiario(vcl::TComponent* AOwner);

protected:
  void CriaLista() override;
  void Monta() override;
};

class TfmRelCPDiario : public TfmRelLivro {
public:
  explicit TfmRelCPDiario(vcl::TComponent* AOwner);

protected:
  void CriaLista() override;
  void Monta() override;
};

class TfmRelCRRazao : public TfmRelLivro {
public:
  explicit TfmRelCRRazao(vcl::TComponent* AOwner);
  vcl::TRadioGroup* RgBusca;
  vcl::TProgressBar* ProgressBar1;

  // The customer's balance at the start date: today's open balance of the titles issued before it
  // with every later settlement rolled back.
  double SaldoInicial(const vcl::String& cliente);

protected:
  void CriaLista() override;
  void Monta() override;
};

class TfmRelCPRazao : public TfmRelLivro {
public:
  explicit TfmRelCPRazao(vcl::TComponent* AOwner);
  vcl::TRadioGroup* RgBusca;
  vcl::TProgressBar* ProgressBar1;

  // The supplier's titles issued before the start date less their settlements before it.
  double SaldoInicial(const vcl::String& fornecedor);

protected:
  void CriaLista() override;
  void Monta() override;
};
