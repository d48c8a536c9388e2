#include "ChequeCop.h"

#include "ChequeEmi.h"
#include "Comum.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Conversoes.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "ImpCheque.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/registry.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

VX_LAYOUT(TfmChequeCop,
          VX_MEMBERS(tbTemp1, dsTemp1, prReport, prTxReport, EdtCheque, EdtBanco, EdtNomeBanco, EdtNominal, DtData,
                     EdtValor, PqBanco, TpImpressora, RgTipo, BtnIncluir, BtnImprimir, BtnExcluir, BtnFechar, DBGrid1)
              VX_HANDLERS(FormCreate, FormClose, DtDataEnter, EdtChequeExit, EdtBancoChange, PqBancoFechaPesquisa,
                          BtnIncluirClick, BtnImprimirClick, BtnExcluirClick, BtnFecharClick))

TfmChequeCop::TfmChequeCop(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmChequeCop::FormCreate(TObject*) {
  for (const char* t : {"tbsubGrupo", "tbBanco", "TbCadConta", "tbContaCor"}) Tabela->AbreTabela(t, false);
  auto& d = tbTemp1->FieldDefs();
  d.Add("TOTAL", ftCurrency);
  d.Add("DESCRICAO", ftString, 100);
  d.Add("NOME", ftString, 50);
  d.Add("CIDADE", ftString, 50);
  d.Add("DIA", ftString, 2);
  d.Add("MES", ftString, 10);
  d.Add("ANO", ftString, 4);
  d.Add("BANCO", ftString, 20);
  d.Add("CHEQUE", ftString, 8);
  d.Add("DATA", ftDate);
  d.Add("CODBAN", ftString, 3);
  tbTemp1->CreateDataSet();
  DtData->SetDate(Date());
  ImpCheque = new TImpCheque(this);
  ImpCheque->SetModelo(chqChronos);
}

void TfmChequeCop::FormClose(TObject*, TCloseAction& Action) {
  if (Tabela)
    for (const char* t : {"tbsubGrupo", "tbBanco", "TbCadConta", "tbContaCor"}) Tabela->FechaTabela(t);
  Action = caFree;
}

void TfmChequeCop::DtDataEnter(TObject*) { DtData->SetDate(Date()); }

void TfmChequeCop::EdtChequeExit(TObject*) {
  DtData->SetDate(Date());
  if (Trim(EdtCheque->Text()).empty() && ActiveControl() != BtnFechar && EdtCheque->CanFocus())
    SetActiveControl(EdtCheque);
}

void TfmChequeCop::EdtBancoChange(TObject*) {
  EdtNomeBanco->SetText(Funcoes::consulta::Descricao("CADBAN", "NOME_BANCO", "BANCO", Trim(EdtBanco->Text())));
}
void TfmChequeCop::PqBancoFechaPesquisa(TObject*) {
  EdtBanco->SetText(Trim(PqBanco->RetornoPesquisa("BANCO").AsString()));
}

void TfmChequeCop::BtnIncluirClick(TObject*) {
  if (Trim(EdtCheque->Text()).empty()) {
    tesouraria::Aviso(this, "Nº do cheque inválido.");
    if (EdtCheque->CanFocus()) SetActiveControl(EdtCheque);
    return;
  }
  if (Trim(EdtNominal->Text()).empty()) {
    tesouraria::Aviso(this, "Credor inválido.");
    if (EdtNominal->CanFocus()) SetActiveControl(EdtNominal);
    return;
  }
  const double valor = EdtValor->Value();
  const String dia = FormatDateTime("dd/mm/yyyy", DtData->Date());
  auto emp = [](const char* c) { return Trim(Tabela->tbEmpresa->FieldByName(c)->AsString()); };
  const String banco = Trim(EdtBanco->Text());
  tbTemp1->Append();
  auto s = [&](const char* n, const String& v) { tbTemp1->FieldByName(n)->SetAsString(v); };
  tbTemp1->FieldByName("TOTAL")->SetAsFloat(valor);
  s("DESCRICAO", UpperCase(Funcoes::Extenso(FormatFloat("0.00", valor))).substr(0, 100));
  s("NOME", (RgTipo->ItemIndex() == 1 ? emp("EMP_NOME") : Trim(EdtNominal->Text())).substr(0, 50));
  s("CIDADE", emp("EMP_CIDADE"));
  s("DIA", dia.substr(0, 2));
  s("MES", TfmEmissao::Mes_Extenso(StrToIntDef(dia.substr(3, 2), 0)));
  s("ANO", dia.substr(6, 4));
  s("BANCO", (banco + " - " + Trim(EdtNomeBanco->Text())).substr(0, 20));
  s("CHEQUE", Trim(EdtCheque->Text()));
  tbTemp1->FieldByName("DATA")->SetAsDateTime(DtData->Date());
  s("CODBAN", banco);
  tbTemp1->Post();
}

void TfmChequeCop::BtnImprimirClick(TObject*) {
  const String banco = Trim(EdtBanco->Text());
  tbTemp1->First();
  switch (TpImpressora->ItemIndex()) {
    case 0: Funcoes::Chama_RelatorioTxt(prTxReport, "TCheque" + banco, true, false, "", false); break;
    case 1:
      Funcoes::Chama_RelatorioWin(prReport, "WCheque" + banco, true, this, "", false, "", false, false, false, false);
      break;
    default: {
      int tipo = 0;
      {
        TRegistry reg;
        if (reg.OpenKeyReadOnly("\\Vozuv\\Parametros") && reg.ValueExists("TpImpCheque"))
          tipo = reg.ReadInteger("TpImpCheque");
      }
      for (tbTemp1->First(); !tbTemp1->Eof(); tbTemp1->Next()) {
        Application->MessageBox("Confirme a impressão do cheque.", Caption(), MB_ICONINFORMATION | MB_OK);
        ImpCheque->Banco = Trim(tbTemp1->FieldByName("CODBAN")->AsString());
        ImpCheque->Cidade = Trim(tbTemp1->FieldByName("CIDADE")->AsString());
        ImpCheque->Data = DateToStr(tbTemp1->FieldByName("DATA")->AsDateTime());
        ImpCheque->Favorecido = Trim(tbTemp1->FieldByName("NOME")->AsString());
        ImpCheque->Valor = tbTemp1->FieldByName("TOTAL")->AsFloat();
        if (tipo >= 1 && tipo <= 4) ImpCheque->SetModelo(TCHQModelos(tipo));
        ImpCheque->ImprimirCheque();
      }
    }
  }
}

void TfmChequeCop::BtnExcluirClick(TObject*) {
  if (!tbTemp1->IsEmpty()) tbTemp1->Delete();
}
void TfmChequeCop::BtnFecharClick(TObject*) { Close(); }
