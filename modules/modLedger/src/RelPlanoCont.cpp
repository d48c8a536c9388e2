#include "RelPlanoCont.h"

#include "Contabilidade.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Relatorios.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace Contabilidade;

VX_LAYOUT(TFmRelPlanoCont,
          VX_MEMBERS(EdtDataIni, EdtDataFim, EdtContaIni, EdtContaFim, CbZerado, CbZeramento, CbEmpresas, CbFechar,
                     BtnConfirmar, BtnImprimir, BtnFechar, TbPlano, DBGrid1, prReport, prTxReport)
              VX_HANDLERS(FormCreate, FormClose, BtnConfirmarClick, BtnImprimirClick, BtnFecharClick))

TFmRelPlanoCont::TFmRelPlanoCont(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TFmRelPlanoCont::FormCreate(TObject*) {
  Tabela->AbreTabela("tbSubGrupo");
  EdtDataIni->SetText(DateToStr(Date()));
  EdtDataFim->SetText(DateToStr(Date()));
  CriaLista();
  prReport->AddDataSet("TbPlano", TbPlano);
  prTxReport->AddDataSet("TbPlano", TbPlano);
}

void TFmRelPlanoCont::FormClose(TObject*, TCloseAction& Action) {
  Tabela->FechaTabela("tbSubGrupo");
  Action = caFree;
}

void TFmRelPlanoCont::BtnFecharClick(TObject*) { Close(); }

void TFmRelPlanoCont::CriaLista() {
  TbPlano->FieldDefs().Add("Classe", ftString, 20);
  TbPlano->FieldDefs().Add("Codigo", ftString, 12);
  TbPlano->FieldDefs().Add("Descricao", ftString, 50);
  for (const char* c : {"Saldo_Ant", "Credito", "Debito"}) TbPlano->FieldDefs().Add(c, ftCurrency);
  TbPlano->FieldDefs().Add("Tipo", ftString, 1);
  TbPlano->CreateDataSet();
}

void TFmRelPlanoCont::BtnConfirmarClick(TObject* Sender) {
  TDateTime ini = 0, fim = 0;
  TryStrToDate(Trim(EdtDataIni->Text()), ini);
  TryStrToDate(Trim(EdtDataFim->Text()), fim);
  {
    Funcoes::Ocupado(true, Sender, false, "");
    struct Fim {
      ~Fim() { Funcoes::Ocupado(false); }
    } fimOcupado;
    const bool zeramento = CbZeramento->Checked();
    const String periodo = "L.DATA >= :DI AND L.DATA <= :DF", antes = "L.DATA < :DI";
    String sql = "SELECT CONTA.CODIGO, CONTA.CONTA, CONTA.DESCRICAO, CONTA.TP_CONTA, " +
                 SomaLinhas("CONTA_C", periodo, zeramento) + " AS VAL_CRED, " +
                 SomaLinhas("CONTA_D", periodo, zeramento) + " AS VAL_DEB, " +
                 SomaLinhas("CONTA_D", antes, zeramento) + " AS DEB_ANT, " +
                 SomaLinhas("CONTA_C", antes, zeramento) + " AS CRED_ANT FROM {CONTA_CONT} CONTA WHERE 1 = 1";
    Parametros p{{"DI", Variant::FromDate(ini)}, {"DF", Variant::FromDate(fim)}};
    if (!Trim(EdtContaIni->Text()).empty()) {
      sql += " AND CONTA.CONTA >= :CI";
      p.push_back({"CI", Variant(Trim(EdtContaIni->Text()))});
    }
    if (!Trim(EdtContaFim->Text()).empty()) {
      sql += " AND CONTA.CONTA <= :CF";
      p.push_back({"CF", Variant(Trim(EdtContaFim->Text()))});
    }
    const Linhas linhas = Abre(Empresas(sql, CbEmpresas->Checked()), p);
    TbPlano->DisableControls();
    struct Libera {
      TClientDataSet* t;
      ~Libera() { t->EnableControls(); }
    } libera{TbPlano};
    TbPlano->SetFiltered(false);
    TbPlano->SetIndexFieldNames("");
    TbPlano->EmptyDataSet();
    for (const auto& l : linhas) {
      const String codigo = Trim(Texto(l[0]));
      const double credito = Numero(l[4]), debito = Numero(l[5]), anterior = Numero(l[7]) - Numero(l[6]);
      if (TbPlano->Locate("Codigo", Variant(codigo))) {
        TbPlano->Edit();
        TbPlano->FieldByName("Saldo_Ant")->SetAsFloat(TbPlano->FieldByName("Saldo_Ant")->AsFloat() + anterior);
        TbPlano->FieldByName("Credito")->SetAsFloat(TbPlano->FieldByName("Credito")->AsFloat() + credito);
        TbPlano->FieldByName("Debito")->SetAsFloat(TbPlano->FieldByName("Debito")->AsFloat() + debito);
      } else {
        TbPlano->Append();
        TbPlano->FieldByName("Classe")->SetAsString(Trim(Texto(l[1])));
        TbPlano->FieldByName("Codigo")->SetAsString(codigo);
        TbPlano->FieldByName("Descricao")->SetAsString(Texto(l[2]));
        TbPlano->FieldByName("Tipo")->SetAsString(Trim(Texto(l[3])));
        TbPlano->FieldByName("Saldo_Ant")->SetAsFloat(anterior);
        TbPlano->FieldByName("Credito")->SetAsFloat(credito);
        TbPlano->FieldByName("Debito")->SetAsFloat(debito);
      }
      TbPlano->Post();
    }
    TbPlano->SetIndexFieldNames("Classe");
    TotalizaTitulos(TbPlano, {"Saldo_Ant", "Credito", "Debito"});
    if (!CbZerado->Checked()) {
      TbPlano->SetFilter("((saldo_ant + credito - debito) <> 0) or (tipo = 'T')");
      TbPlano->SetFiltered(true);
    }
    TbPlano->First();
  }
  if (CbFechar->Checked()) FechaPeriodo(fim);
}

// The company's accounting closing date moves to the period's end: nothing dated on or before it may
// be posted any more. Closing (or reopening, by an earlier date) needs the change right of the screen.
void TFmRelPlanoCont::FechaPeriodo(double data) {
  if (Application->MessageBox("Se o periodo contabil for encerrado não será mais possivel lancamentos\n"
                              "com datas anteriores a esta. Tem certeza?",
                              "Relatorio de Contas", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  TVXTable* empresa = Tabela->tbEmpresa;
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    empresa->Edit();
    empresa->FieldByName("EMP_DTCONT")->SetAsDateTime(data);
    empresa->Post();
    db.CommitRetaining();
  } catch (const std::exception& e) {
    if (empresa->State() == dsEdit) empresa->Cancel();
    Application->ShowException(e);
  }
}

void TFmRelPlanoCont::BtnImprimirClick(TObject*) {
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WPlanoCont", this, "", true, true, "", "", false, false, false);
}
