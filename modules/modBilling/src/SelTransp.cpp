#include "SelTransp.h"

#include "FatComum.h"
#include "Funcoes/Frete.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "VXDBGrid.h"
#include "vcl/db.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"

using namespace vcl;

thread_local TfmSelTransp* fmSelTransp = nullptr;

VX_LAYOUT(TfmSelTransp, VX_MEMBERS(VXDBGrid1, tbTransp, dsTransp, BitBtn1, BitBtn2)
                            VX_HANDLERS(FormShow, FormClose, FormKeyDown, BitBtn1Click, BitBtn2Click,
                                        VXDBGrid1DblClick, VXDBGrid1KeyDown))

TfmSelTransp::TfmSelTransp(TComponent* AOwner) : TForm(AOwner) {
  LoadLayout(this);
  fmSelTransp = this;
  tbTransp->FieldDefs().Add("CODTRAN", ftString, 4);
  tbTransp->FieldDefs().Add("NOME_TRAN", ftString, 80);
  tbTransp->FieldDefs().Add("OBS_TRAN", ftMemo);
  tbTransp->FieldDefs().Add("REGIAO", ftString, 5);
  tbTransp->FieldDefs().Add("OBS_REGIAO", ftMemo);
  tbTransp->FieldDefs().Add("PRECO_SUGERIDO", ftFloat);
  tbTransp->FieldDefs().Add("SELECIONADO", ftString, 1);
  tbTransp->CreateDataSet();
}

TfmSelTransp::~TfmSelTransp() {
  if (fmSelTransp == this) fmSelTransp = nullptr;
}

void TfmSelTransp::FormShow(TObject*) {
  dsTransp->SetDataSet(nullptr);
  tbTransp->EmptyDataSet();
  const String cep = Trim(CEPRedespacho);
  const String faixa = cep.empty() ? "E.CEP" : ":CEP";
  fat::Parametros p{{"CLI", CodCli},
                    {"VALOR", Valor},
                    {"VALOR2", Valor},
                    {"PESO", Peso},
                    {"VALOR3", Valor},
                    {"CUBAGEM", Cubagem}};
  if (!cep.empty()) p.push_back({"CEP", cep});
  const String sql =
      "SELECT T.CODIGO, T.NOME, T.OBSERVACAO, TR.TABELA, RG.OBS FROM " + Funcoes::DBLocal("ENTIDADE") +
      " E INNER JOIN " + Funcoes::DBLocal("TRANS_REGIAO") + " TR ON (TR.CEP <= " + faixa + " AND TR.CEP_FIM >= " +
      faixa + ") INNER JOIN " + Funcoes::DBLocal("TABTRAN") + " T ON (T.CODIGO = TR.CODTRAN) INNER JOIN " +
      Funcoes::DBLocal("TABPRE_TRAN") + " TP ON (TP.CODTRAN = TR.CODTRAN AND TP.REGIAO = TR.TABELA) INNER JOIN " +
      Funcoes::DBLocal("REGIAO") + " RG ON (RG.REGIAO = TR.TABELA) INNER JOIN " + Funcoes::DBLocal("CADCEP") +
      " C ON (C.CEP = E.CEP) INNER JOIN " + Funcoes::DBLocal("CIDADE") + " CI ON (CI.COD_CID = C.COD_CID) INNER JOIN " +
      Funcoes::DBLocal("TABUF") +
      " U ON (U.SIGLA_EST = CI.COD_EST) WHERE E.CODCLI = :CLI AND ((TP.VALOR_DE <= :VALOR AND TP.VALOR_ATE >= :VALOR2)"
      " OR (COALESCE(TP.VALOR_DE, 0) = 0 AND COALESCE(TP.VALOR_ATE, 0) = 0)) AND (CASE TP.TP_FAIXA"
      " WHEN 'P' THEN CAST(:PESO AS DOUBLE PRECISION) WHEN 'V' THEN CAST(:VALOR3 AS DOUBLE PRECISION)"
      " WHEN 'C' THEN CAST(:CUBAGEM AS DOUBLE PRECISION) END) BETWEEN TP.PESO_INI AND TP.PESO_FIM";
  for (const auto& l : fat::Abre(sql, p)) {
    const String codigo = fat::Texto(l[0]);
    const double frete = Funcoes::ValorFrete(CodCli, codigo, Valor, Peso, Cubagem, cep);
    tbTransp->Append();
    tbTransp->FieldByName("CODTRAN")->SetAsString(codigo);
    tbTransp->FieldByName("NOME_TRAN")->SetAsString(fat::Texto(l[1]));
    tbTransp->FieldByName("OBS_TRAN")->SetAsString(fat::Texto(l[2]));
    tbTransp->FieldByName("REGIAO")->SetAsString(fat::Texto(l[3]));
    tbTransp->FieldByName("OBS_REGIAO")->SetAsString(fat::Texto(l[4]));
    tbTransp->FieldByName("PRECO_SUGERIDO")->SetAsFloat(fat::Centavos(frete));
    tbTransp->Post();
  }
  tbTransp->SetIndexFieldNames("PRECO_SUGERIDO");
  tbTransp->First();
  dsTransp->SetDataSet(tbTransp);
}

void TfmSelTransp::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TfmSelTransp::BitBtn2Click(TObject*) {
  CodTransp = tbTransp->IsEmpty() ? String() : tbTransp->FieldByName("CODTRAN")->AsString();
  if (Modal())
    SetModalResult(mrOk);
  else
    Close();
}

void TfmSelTransp::BitBtn1Click(TObject*) {
  if (Modal())
    SetModalResult(mrCancel);
  else
    Close();
}

void TfmSelTransp::VXDBGrid1DblClick(TObject*) { BitBtn2Click(this); }

void TfmSelTransp::VXDBGrid1KeyDown(TObject*, Word& Key, TShiftState Shift) {
  if (Key == VK_DELETE && Shift.Contains(ssCtrl)) Key = 0;
  if (Key == VK_RETURN) {
    Key = 0;
    BitBtn2Click(this);
  }
}

void TfmSelTransp::FormKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key == VK_ESCAPE) {
    Key = 0;
    BitBtn1Click(this);
  }
}
