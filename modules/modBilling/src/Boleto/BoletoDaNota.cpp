#include "Boleto/BoletoDaNota.h"

#include "Boleto/RelBloqueto.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"
#include "Funcoes/Telas.h"
#include "VXCurrencyEdit.h"
#include "vcl/comctrls.h"
#include "vcl/forms.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace fat {

void BoletoDaNota(const String& fatura, bool email) {
  if (!Funcoes::Acessa("TFmRelBloqueto", 'C', "0")) return;
  // The screen open in this session (none once it was closed), else a new one.
  if (!FmRelBloqueto) Funcoes::Carrega_Form("modBilling", "TFmRelBloqueto", "", false, true);
  TFmRelBloqueto* f = FmRelBloqueto;
  if (!f) return;  // refused by the rights check, which said so
  f->edtFaturaDe->SetText(fatura);
  f->edtFaturaAte->SetText(fatura);
  f->cbSemNossoNumero->SetChecked(false);
  if (f->tbRelatorio->Active()) f->tbRelatorio->EmptyDataSet();
  f->EdtValorTotal->SetValue(0);
  f->EdtNrDuplicatas->SetValue(0);
  f->btnExecutaSQLClick(nullptr);
  f->BitBtn4Click(nullptr);
  f->PageControl1->SetActivePage(f->TabEmissao);
  f->EdtConta->SetText(Trim(Funcoes::consulta::Primeiro(
      "SELECT CONTA FROM " + Funcoes::DBLocal("CADCONTA") + " WHERE PADRAO = 'S' ORDER BY CONTA")));
  if (!Trim(f->EdtConta->Text()).empty() && !Trim(f->CbCarteira->Text()).empty()) {
    if (email)
      f->BitBtn6Click(nullptr);
    else
      f->BtnImprimirClick(nullptr);
    f->Close();
  } else {
    f->EdtConta->SetFocus();
  }
}

}  // namespace fat
