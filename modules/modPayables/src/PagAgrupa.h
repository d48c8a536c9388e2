// "Agrupar Documentos": replaces the titles of the maintenance by period's working list by one new
// payable of their total; opened by that screen, which fills supplier, observation and dates.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TEdit;
}  // namespace vcl

class TFmPagAgrupa : public vcl::TForm {
public:
  explicit TFmPagAgrupa(vcl::TComponent* AOwner);
  ~TFmPagAgrupa() override;

  vcl::TEdit *EdtNumero, *edtDupli, *edtCodForn, *edtNomeFornec, *EdtCodClasse, *edtDesClasse, *edtCod_Banco,
      *edtNom_Banco, *edtStc_Duplicata, *edtNom_Situacao, *EdtLinhaDig, *EdtBarra, *EdtObservacao;
  TVXDateEdit *DtEntrada, *dteEmissao, *dteVencimento;
  TPesquisa *pqFornec, *PqACla_Ger, *PqABanco, *PqASituacao;
  vcl::TBitBtn *BitBtn1, *BitBtn2;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void edtDupliExit(vcl::TObject* Sender);
  void dteVencimentoExit(vcl::TObject* Sender);
  void CodigoChange(vcl::TObject* Sender);
  void CodigoExit(vcl::TObject* Sender);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void EdtLinhaDigExit(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);

private:
  int Mensagem(const vcl::String& texto);
};

extern TFmPagAgrupa* FmPagAgrupa;

VX_LAYOUT_DECLARE(TFmPagAgrupa)
