#include "CtasPagar.h"

#include <cmath>

#include "Funcoes/Consulta.h"
#include "Funcoes/Conversoes.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Telas.h"
#include "Pesquisa.h"
#include "Regras/ListaPagar.h"
#include "Regras/Titulos.h"
#include "Tabela.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

VX_LAYOUT(TfmCtasPagar,
          VX_MEMBERS(PageControl1, tsAcesso, txtCodFornecedor, txtCodGrupo, edtACodHist, edtACodSit, edtCodBanco,
                     EdtNota, EdtCObs, EdtNomeFornecedor, EdtDescGrupo, EdtAValorDe, EdtAValorAte, dtInicio, dtFim,
                     DtEmiIni, DtEmiFim, DtEntradaini, DtEntradafim, RgVenc, RgSit, RgStatus, cbTipoAP, cbTipoAnt,
                     cbTipoOrc, cbTipoDes, CbTipoAgrup, CbTipoDev, QryConsulta, DsConsulta, DBGridApagar, EdtTotal,
                     EdtTotPago, EdtTotDesconto, EdtTotSaldo, BtConsultar, BtImprimir, BtFechar, PqFornecedor,
                     PqGrupo, prReport)
              VX_HANDLERS(FormCreate, FormClose, txtCodFornecedorChange, txtCodGrupoChange, PqFechaPesquisa,
                          BtConsultarClick, DBGridApagarTitleClick, DBGridApagarDrawColumnCell, BtImprimirClick,
                          BtFecharClick))

namespace {

TDateTime DataDe(const TVXDateEdit* e) {
  TDateTime d = 0;
  return TVXDateEdit::TextoEhData(Trim(e->Text()), &d) ? d : 0;
}

double Numero(const String& texto, double padrao) {
  double v = 0;
  return TryStrToFloat(Trim(Funcoes::DeletaPonto(texto)), v) ? v : padrao;
}

}  // namespace

TfmCtasPagar::TfmCtasPagar(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmCtasPagar::FormCreate(TObject*) {
  PageControl1->SetActivePage(tsAcesso);
  Tabela->AbreTabela("tbCadConta");
  dtInicio->SetDate(EncodeDate(1980, 1, 1));
  dtFim->SetDate(Trim(Funcoes::BuscaParametro("FAC", 20)) == "D" ? std::floor(Date()) + 10000 : EncodeDate(2050, 12, 31));
  for (TVXDateEdit* d : {DtEmiIni, DtEntradaini}) d->SetDate(EncodeDate(1980, 1, 1));
  for (TVXDateEdit* d : {DtEmiFim, DtEntradafim}) d->SetDate(EncodeDate(2050, 12, 31));
}

void TfmCtasPagar::FormClose(TObject*, TCloseAction& Action) {
  Tabela->FechaTabela("tbCadConta");
  Action = caFree;
}

void TfmCtasPagar::txtCodFornecedorChange(TObject*) {
  EdtNomeFornecedor->SetText(Funcoes::consulta::Descricao("ENTIDADE", "NOME", "CODCLI", txtCodFornecedor->Text()));
}
void TfmCtasPagar::txtCodGrupoChange(TObject*) {
  EdtDescGrupo->SetText(Funcoes::consulta::Descricao("SUBGRUPO", "DESCRICAO", "CODIGO", txtCodGrupo->Text()));
}

void TfmCtasPagar::PqFechaPesquisa(TObject* Sender) {
  if (Sender == PqFornecedor) {
    const String v = Funcoes::consulta::Texto(PqFornecedor->RetornoPesquisa("CODCLI"));
    if (!v.empty()) txtCodFornecedor->SetText(v);
  } else if (Sender == PqGrupo) {
    const String v = Funcoes::consulta::Texto(PqGrupo->RetornoPesquisa("CODIGO"));
    if (!v.empty()) txtCodGrupo->SetText(v);
  }
}

void TfmCtasPagar::Consulta(const String& ordem) {
  Pagar::TFiltroPagar f;
  f.Fornecedor = txtCodFornecedor->Text();
  f.Classe = txtCodGrupo->Text();
  f.Historico = edtACodHist->Text();
  f.Situacao = edtACodSit->Text();
  f.Banco = edtCodBanco->Text();
  f.Nota = Trim(EdtNota->Text());
  f.Observacao = Trim(EdtCObs->Text());
  f.ValorDe = Numero(EdtAValorDe->Text(), 0);
  f.ValorAte = Numero(EdtAValorAte->Text(), 9999999);
  f.VencimentoDe = DataDe(dtInicio);
  f.VencimentoAte = DataDe(dtFim);
  f.EmissaoDe = DataDe(DtEmiIni);
  f.EmissaoAte = DataDe(DtEmiFim);
  f.EntradaDe = DataDe(DtEntradaini);
  f.EntradaAte = DataDe(DtEntradafim);
  f.Opcao = std::max(RgVenc->ItemIndex(), 0);
  f.Situacao_ = std::max(RgSit->ItemIndex(), 0);
  f.Status = std::max(RgStatus->ItemIndex(), 0);
  f.AP = cbTipoAP->Checked();
  f.Antecipacao = cbTipoAnt->Checked();
  f.Orcamento = cbTipoOrc->Checked();
  f.Desdobradas = cbTipoDes->Checked();
  f.Agrupadas = CbTipoAgrup->Checked();
  f.Devolucao = CbTipoDev->Checked();
  f.Ordem = ordem;
  Funcoes::Ocupado(true, this);
  try {
    const Pagar::TTotaisPagar t = Pagar::CarregaListaPagar(QryConsulta, f);
    EdtTotal->SetValue(t.Total);
    EdtTotPago->SetValue(t.Pago);
    EdtTotDesconto->SetValue(t.Desconto);
    EdtTotSaldo->SetValue(t.Saldo);
  } catch (const std::exception& e) {
    Funcoes::Ocupado(false);
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  Funcoes::Ocupado(false);
}

void TfmCtasPagar::BtConsultarClick(TObject*) { Consulta(""); }

void TfmCtasPagar::DBGridApagarTitleClick(TColumn* Column) {
  if (Column) Consulta(Column->FieldName());
}

void TfmCtasPagar::DBGridApagarDrawColumnCell(TObject*, const TRect&, int, TColumn* Column, TGridDrawState) {
  if (!QryConsulta->Active() || QryConsulta->IsEmpty()) return;
  TField* saldo = QryConsulta->FieldByName("SALDO");
  TField* vencto = QryConsulta->FieldByName("DT_VEN");
  const bool vencida = !vencto->IsNull() && vencto->AsDateTime() < std::floor(Date()) && !saldo->IsNull() &&
                       Pagar::Arred2(saldo->AsFloat()) > 0;
  if (vencida || (Column && SameText(Column->FieldName(), "SALDO"))) DBGridApagar->CellFont().SetColor(clRed);
}

void TfmCtasPagar::BtImprimirClick(TObject*) {
  if (!prTxReport) prTxReport = new TprTxReport(this);
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WPagAcesso", this, "", true, false, "", "", false, false, false);
}

void TfmCtasPagar::BtFecharClick(TObject*) { Close(); }
