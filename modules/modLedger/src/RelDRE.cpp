#include "RelDRE.h"

#include "Contabilidade.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Telas.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXQuery.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace Contabilidade;

VX_LAYOUT(TfmRelDRE,
          VX_MEMBERS(EdtDataIni, EdtDataFim, CbMes, CbZeramento, CbEmpresas, BtnConfirmar, BtnImprimir, BtnFechar, TbDRE,
                     DBGrid1, prReport, prTxReport)
              VX_HANDLERS(FormCreate, FormClose, FormKeyPress, BtnConfirmarClick, BtnImprimirClick, BtnFecharClick))

TfmRelDRE::TfmRelDRE(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmRelDRE::FormCreate(TObject*) {
  EdtDataIni->SetText("01/01/1980");
  EdtDataFim->SetText("31/12/2050");
  CriaLista();
  prReport->AddDataSet("TbDRE", TbDRE);
  prTxReport->AddDataSet("TbDRE", TbDRE);
}

void TfmRelDRE::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
void TfmRelDRE::BtnFecharClick(TObject*) { Close(); }
void TfmRelDRE::FormKeyPress(TObject*, char32_t& Key) { Key = Funcoes::pSetFocus(this, Key); }

void TfmRelDRE::CriaLista() {
  TbDRE->Close();
  TbDRE->Fields().Clear();
  TbDRE->FieldDefs().Clear();
  TbDRE->FieldDefs().Add("Imp", ftString, 1);
  TbDRE->FieldDefs().Add("Classe", ftString, 20);
  TbDRE->FieldDefs().Add("Codigo", ftString, 12);
  TbDRE->FieldDefs().Add("Descricao", ftString, 50);
  TbDRE->FieldDefs().Add("Grupo", ftString, 2);
  TbDRE->FieldDefs().Add("Tipo", ftString, 1);
  for (const char* c : {"Debito", "Credito", "Saldo"}) TbDRE->FieldDefs().Add(c, ftCurrency);
  for (const char* c : {"Debito", "Credito", "Saldo"})
    for (int m = 1; m <= 12; ++m) TbDRE->FieldDefs().Add(c + IntToStr(m), ftFloat);
  TbDRE->CreateDataSet();
}

void TfmRelDRE::BuscaDados(int mes) {
  const bool zeramento = CbZeramento->Checked();
  String condicao = "L.DATA >= :DI AND L.DATA <= :DF";
  if (mes > 0) condicao += " AND UDF_MONTH(L.DATA) = " + IntToStr(mes);
  const String sql = "SELECT CONTA.CODIGO, CONTA.CONTA, CONTA.DESCRICAO, CONTA.TP_CONTA, CONTA.GRUPO, CONTA.CT_RESULT, " +
                     SomaLinhas("CONTA_C", condicao, zeramento) + " AS VAL_CRED, " +
                     SomaLinhas("CONTA_D", condicao, zeramento) + " AS VAL_DEB FROM {CONTA_CONT} CONTA" +
                     " WHERE CONTA.CT_RESULT = 'S'";
  TDateTime ini = 0, fim = 0;
  TryStrToDate(Trim(EdtDataIni->Text()), ini);
  TryStrToDate(Trim(EdtDataFim->Text()), fim);
  const Linhas linhas = Abre(Empresas(sql, CbEmpresas->Checked()),
                             {{"DI", Variant::FromDate(ini)}, {"DF", Variant::FromDate(fim)}});
  const String sufixo = mes > 0 ? IntToStr(mes) : String();
  for (const auto& l : linhas) {
    const String codigo = Trim(Texto(l[0]));
    const double credito = Numero(l[6]), debito = Numero(l[7]);
    if (TbDRE->Locate("Codigo", Variant(codigo))) {
      TbDRE->Edit();
      TbDRE->FieldByName("Credito" + sufixo)->SetAsFloat(TbDRE->FieldByName("Credito" + sufixo)->AsFloat() + credito);
      TbDRE->FieldByName("Debito" + sufixo)->SetAsFloat(TbDRE->FieldByName("Debito" + sufixo)->AsFloat() + debito);
    } else {
      if (mes > 0) continue;  // the months fill the accounts of the whole period
      TbDRE->Append();
      TbDRE->FieldByName("Imp")->SetAsString(Trim(Texto(l[3])) == "T" ? "S" : "N");
      TbDRE->FieldByName("Classe")->SetAsString(Trim(Texto(l[1])));
      TbDRE->FieldByName("Codigo")->SetAsString(codigo);
      TbDRE->FieldByName("Descricao")->SetAsString(Texto(l[2]));
      TbDRE->FieldByName("Tipo")->SetAsString(Trim(Texto(l[3])));
      TbDRE->FieldByName("Grupo")->SetAsString(Trim(Texto(l[4])));
      TbDRE->FieldByName("Credito")->SetAsFloat(credito);
      TbDRE->FieldByName("Debito")->SetAsFloat(debito);
    }
    TbDRE->FieldByName("Saldo" + sufixo)
        ->SetAsFloat(TbDRE->FieldByName("Credito" + sufixo)->AsFloat() - TbDRE->FieldByName("Debito" + sufixo)->AsFloat());
    TbDRE->Post();
  }
  TbDRE->SetIndexFieldNames("Classe");
  TotalizaTitulos(TbDRE, {("Debito" + sufixo).c_str(), ("Credito" + sufixo).c_str(), ("Saldo" + sufixo).c_str()});
}

void TfmRelDRE::BtnConfirmarClick(TObject* Sender) {
  Funcoes::Ocupado(true, Sender, false, "");
  struct Fim {
    ~Fim() { Funcoes::Ocupado(false); }
  } fim;
  const int mesIni = StrToIntDef(Copy(EdtDataIni->Text(), 4, 2), 0);
  const int mesFim = StrToIntDef(Copy(EdtDataFim->Text(), 4, 2), 0);
  TbDRE->DisableControls();
  struct Libera {
    TClientDataSet* t;
    ~Libera() { t->EnableControls(); }
  } libera{TbDRE};
  TbDRE->SetIndexFieldNames("");
  TbDRE->EmptyDataSet();
  BuscaDados(0);
  if (CbMes->Checked() && mesFim >= mesIni)
    for (int m = std::max(mesIni, 1); m <= std::min(mesFim, 12); ++m) BuscaDados(m);
  TbDRE->First();
}

void TfmRelDRE::BtnImprimirClick(TObject*) {
  Funcoes::Chama_Relatorio(prReport, prTxReport, CbMes->Checked() ? "WContDRE1" : "WContDRE", this, "", true, true, "",
                           "", false, false, false);
}
