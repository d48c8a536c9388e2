#include "RelDupGeral.h"

#include "Contabilidade.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Telas.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXQuery.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace Contabilidade;

VX_LAYOUT(TfmRelDupGeral,
          VX_MEMBERS(DtEmiIni, EdtEmiFim, EdtSel, EdtSel2, EdtPagina, RgBusca, BtnConfirmar, BtnImprimir, BtnFechar,
                     QryDup, DBGrid1, prReport, prTxReport)
              VX_HANDLERS(FormCreate, FormClose, FormKeyPress, EdtEmiFimEnter, BtnConfirmarClick, BtnImprimirClick,
                          BtnFecharClick))

TfmRelDupGeral::TfmRelDupGeral(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmRelDupGeral::FormCreate(TObject*) {
  DtEmiIni->SetText("01/01/1980");
  EdtEmiFim->SetText("31/12/2050");
  EdtPagina->SetText("1");
  RgBusca->SetItemIndex(0);
  QryDup->SetDatabase(Tabela->IBDatabase);
  prReport->AddDataSet("QryDup", QryDup);
  prTxReport->AddDataSet("QryDup", QryDup);
}

void TfmRelDupGeral::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
void TfmRelDupGeral::BtnFecharClick(TObject*) { Close(); }
void TfmRelDupGeral::FormKeyPress(TObject*, char32_t& Key) { Key = Funcoes::pSetFocus(this, Key); }
void TfmRelDupGeral::EdtEmiFimEnter(TObject*) { EdtEmiFim->SetText(DtEmiIni->Text()); }

void TfmRelDupGeral::BtnConfirmarClick(TObject* Sender) {
  const int pagina = StrToInt(Trim(EdtPagina->Text()));  // a page that is no number stops here
  Funcoes::Ocupado(true, Sender, false, "");
  struct Fim {
    ~Fim() { Funcoes::Ocupado(false); }
  } fim;
  TDateTime ini = 0, fimData = 0;
  TryStrToDate(Trim(DtEmiIni->Text()), ini);
  TryStrToDate(Trim(EdtEmiFim->Text()), fimData);
  String sql = Funcoes::DBLocal_SQL(
      "SELECT DISTINCT R.NUMERO, R.DT_EMISSAO, R.DT_VENCTO, R.VALOR2, R.CODCLI, R.VALOR_PAGO,"
      " CAST(:PAGINA AS INTEGER) AS PAGINA, B.DT_PAGTO, CAST(:SEL AS VARCHAR(100)) AS SELECAO,"
      " CAST(:SEL2 AS VARCHAR(100)) AS SELECAO2, E.NOME, C.NOME_CID AS NOMCEP, C.COD_EST AS ESTCEP, S.DESCRICAO,"
      " S.CODIGO FROM {RECEBER} R LEFT JOIN {RECEBERB} B ON (B.NUMERO = R.NUMERO)"
      " LEFT JOIN {ENTIDADE} E ON (E.CODCLI = R.CODCLI) LEFT JOIN {CADCEP} CE ON (CE.CEP = E.CEP)"
      " LEFT JOIN {CIDADE} C ON (C.COD_CID = CE.COD_CID) LEFT JOIN {TABSIT} S ON (S.CODIGO = R.SITUACAO)"
      " WHERE R.DT_EMISSAO >= :DI AND R.DT_EMISSAO <= :DF");
  if (RgBusca->ItemIndex() == 1) sql += " AND R.VALOR2 < R.VALOR_PAGO";
  if (RgBusca->ItemIndex() == 2) sql += " AND R.VALOR2 > R.VALOR_PAGO";
  QryDup->Close();
  QryDup->SQL().SetText(sql);
  QryDup->ParamByName("PAGINA")->SetAsInteger(pagina);
  QryDup->ParamByName("SEL")->SetAsString(Copy(EdtSel->Text(), 1, 100));
  QryDup->ParamByName("SEL2")->SetAsString(Copy(EdtSel2->Text(), 1, 100));
  QryDup->ParamByName("DI")->SetAsDate(ini);
  QryDup->ParamByName("DF")->SetAsDate(fimData);
  QryDup->Open();
}

void TfmRelDupGeral::BtnImprimirClick(TObject*) {
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WRecLivro", this, "", true, true, "", "", false, false, false);
}
