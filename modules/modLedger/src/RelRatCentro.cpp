#include "RelRatCentro.h"

#include "Contabilidade.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Relatorios.h"
#include "Tabela.h"
#include "VXTable.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace Contabilidade;

VX_LAYOUT(TFmRelRatCentro,
          VX_MEMBERS(EdtDataIni, EdtDataFim, Cbempresas, BtnConfirmar, BtnImprimir, BtnFechar, TbCont, DBGrid1, prReport)
              VX_HANDLERS(FormCreate, FormClose, BtnConfirmarClick, BtnImprimirClick, BtnFecharClick))

TFmRelRatCentro::TFmRelRatCentro(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TFmRelRatCentro::FormCreate(TObject*) {
  Tabela->AbreTabela("TbSubGrupo");
  EdtDataIni->SetText(DateToStr(Date()));
  EdtDataFim->SetText(DateToStr(Date()));
  TbCont->FieldDefs().Add("Centro", ftString, 4);
  TbCont->FieldDefs().Add("DescCentro", ftString, 30);
  TbCont->FieldDefs().Add("Classe", ftString, 20);
  TbCont->FieldDefs().Add("Codigo", ftString, 12);
  TbCont->FieldDefs().Add("Descricao", ftString, 50);
  TbCont->FieldDefs().Add("Valor", ftCurrency);
  TbCont->CreateDataSet();
  prReport->AddDataSet("TbCont", TbCont);
  prReport->AddDataSet("TbEmpresa", Tabela->tbEmpresa);
}

void TFmRelRatCentro::FormClose(TObject*, TCloseAction& Action) {
  Tabela->FechaTabela("TbSubGrupo");
  Action = caFree;
}

void TFmRelRatCentro::BtnFecharClick(TObject*) { Close(); }

void TFmRelRatCentro::BtnConfirmarClick(TObject* Sender) {
  Funcoes::Ocupado(true, Sender, false, "");
  struct Fim {
    ~Fim() { Funcoes::Ocupado(false); }
  } fim;
  TDateTime ini = 0, fimData = 0;
  TryStrToDate(Trim(EdtDataIni->Text()), ini);
  TryStrToDate(Trim(EdtDataFim->Text()), fimData);
  // The shares of the entries whose first line is dated in the period.
  const String sql =
      "SELECT R.CENTROCUSTO, CC.DESCRICAO AS DESCCENTRO, CT.CONTA, R.CONTA AS CODIGO, CT.DESCRICAO AS DESCCONTA,"
      " R.VALOR_RAT AS VALOR FROM {CENTRO_RATEIO} R INNER JOIN {CONTA_CONT} CT ON (CT.CODIGO = R.CONTA)"
      " INNER JOIN {CENTROCUSTO} CC ON (CC.CODIGO = R.CENTROCUSTO)"
      " INNER JOIN {CONTABIL} L ON (L.LANCAMENTO = R.LANCAMENTO AND L.ORDEM = 1)"
      " WHERE L.DATA >= :DI AND L.DATA <= :DF";
  const Linhas linhas =
      Abre(Empresas(sql, Cbempresas->Checked()), {{"DI", Variant::FromDate(ini)}, {"DF", Variant::FromDate(fimData)}});
  TbCont->DisableControls();
  struct Libera {
    TClientDataSet* t;
    ~Libera() { t->EnableControls(); }
  } libera{TbCont};
  TbCont->SetIndexFieldNames("");
  TbCont->EmptyDataSet();
  for (const auto& l : linhas) {
    const String codigo = Trim(Texto(l[3])), centro = Trim(Texto(l[0]));
    if (TbCont->Locate("Codigo;Centro", std::vector<Variant>{Variant(codigo), Variant(centro)})) {
      TbCont->Edit();
      TbCont->FieldByName("Valor")->SetAsFloat(TbCont->FieldByName("Valor")->AsFloat() + Numero(l[5]));
    } else {
      TbCont->Append();
      TbCont->FieldByName("Centro")->SetAsString(centro);
      TbCont->FieldByName("DescCentro")->SetAsString(Copy(Texto(l[1]), 1, 30));
      TbCont->FieldByName("Classe")->SetAsString(Trim(Texto(l[2])));
      TbCont->FieldByName("Codigo")->SetAsString(codigo);
      TbCont->FieldByName("Descricao")->SetValue(l[4]);
      TbCont->FieldByName("Valor")->SetAsFloat(Numero(l[5]));
    }
    TbCont->Post();
  }
  TbCont->SetIndexFieldNames("Centro;Classe");
  TbCont->First();
}

void TFmRelRatCentro::BtnImprimirClick(TObject*) {
  Funcoes::Chama_RelatorioWin(prReport, "WPlanoCentro", true, this, "", false, "", false, false, false, false);
}
