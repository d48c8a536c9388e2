#include "CtasPagar.h"

#include <cmath>

#include "Contabil.h"
#include "DataTela.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Conversoes.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Telas.h"
#include "AlteraPagar.h"
#include "PagCheque.h"
#include "Pesquisa.h"
#include "Regras/Alteracao.h"
#include "Regras/Baixa.h"
#include "Regras/Exclusao.h"
#include "Regras/ListaPagar.h"
#include "Regras/Titulos.h"
#include "Tabela.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dialogs.h"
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
                     PqGrupo, prReport, tsManutencao, txtNum_AP, EdtDup, txtDupli, dtDt_Emi, dtDt_Ven, DtCadastro,
                     txtValor, txtCodCre, EdtFornecedor, txtNum_OS, EdtClasse, txtHistorico, EdtHistorico, txtBanco,
                     EdtBanco, EdtSit, Edtsituacao, txtObs, txtVal_Pag, txtJuros, txtDesconto, TxtValDev, txtSaldo,
                     PanelSituacao, qryAPagar, qryAPagarBaixas, DBGridBaixas, BtBaixar, BtEstornar, BtIncluir,
                     BtExcluir, BtImprimirAP, BtRateio, BtAnterior, BtProximo, QryRelatorio, QryRateio,
                     BtLancamentos, BtAlterar, BtDuplicar)
              VX_HANDLERS(FormCreate, FormClose, txtCodFornecedorChange, txtCodGrupoChange, PqFechaPesquisa,
                          BtConsultarClick, DBGridApagarTitleClick, DBGridApagarDrawColumnCell, BtImprimirClick,
                          BtFecharClick, DBGridApagarDblClick, txtNum_APExit, BtBaixarClick, BtEstornarClick,
                          BtIncluirClick, BtExcluirClick, BtImprimirAPClick, BtRateioClick, BtSetaClick,
                          BtLancamentosClick, BtAlterarClick, BtDuplicarClick))

namespace {

double Numero(const String& texto, double padrao) {
  double v = 0;
  return TryStrToFloat(Trim(Funcoes::DeletaPonto(texto)), v) ? v : padrao;
}

String Campo(TDataSet* d, const char* campo) {
  TField* f = d && d->Active() ? d->FindField(campo) : nullptr;
  return f && !f->IsNull() ? Trim(f->AsString()) : String();
}
double Valor(TDataSet* d, const char* campo) {
  TField* f = d && d->Active() ? d->FindField(campo) : nullptr;
  return f && !f->IsNull() ? f->AsFloat() : 0.0;
}
String DataTexto(TDataSet* d, const char* campo) {
  TField* f = d && d->Active() ? d->FindField(campo) : nullptr;
  return f && !f->IsNull() && f->AsDateTime() > 0 ? DateToStr(f->AsDateTime()) : String();
}
String Dinheiro(double v) { return FormatFloat(",0.00;-,0.00", v); }

int Pergunta(const String& texto, const String& titulo, bool naoPadrao) {
  return Application->MessageBox(texto, titulo, MB_YESNO | MB_ICONQUESTION | (naoPadrao ? MB_DEFBUTTON2 : 0));
}

bool PosicionaConta(const String& conta) {
  if (!Tabela || !Tabela->TbCadConta || Trim(conta).empty()) return false;
  if (!Tabela->TbCadConta->Active()) Tabela->AbreTabela("tbCadConta");
  return Tabela->TbCadConta->Locate("CONTA", Variant(conta));
}

}  // namespace

TfmCtasPagar::TfmCtasPagar(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmCtasPagar::FormCreate(TObject*) {
  PageControl1->SetActivePage(tsAcesso);
  for (TVXQuery* q : {qryAPagar, qryAPagarBaixas, QryRelatorio, QryRateio}) q->SetDatabase(Tabela->IBDatabase);
  BtBaixar->SetEnabled(false);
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
  f.VencimentoDe = pagar::DataDe(dtInicio);
  f.VencimentoAte = pagar::DataDe(dtFim);
  f.EmissaoDe = pagar::DataDe(DtEmiIni);
  f.EmissaoAte = pagar::DataDe(DtEmiFim);
  f.EntradaDe = pagar::DataDe(DtEntradaini);
  f.EntradaAte = pagar::DataDe(DtEntradafim);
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

// ---------------------------------------------------------------- maintenance of one title

void TfmCtasPagar::DBGridApagarDblClick(TObject*) {
  if (!QryConsulta->Active() || QryConsulta->IsEmpty()) return;
  PageControl1->SetActivePage(tsManutencao);
  txtNum_AP->SetText(QryConsulta->FieldByName("NUM_AP")->AsString());
  MostraTitulo();
  if (txtNum_AP->CanFocus()) SetActiveControl(txtNum_AP);
}

void TfmCtasPagar::txtNum_APExit(TObject*) { MostraTitulo(); }

void TfmCtasPagar::LimpaTitulo() {
  for (TEdit* e : {EdtDup, txtDupli, dtDt_Emi, dtDt_Ven, DtCadastro, txtCodCre, EdtFornecedor, txtNum_OS, EdtClasse,
                   txtHistorico, EdtHistorico, txtBanco, EdtBanco, EdtSit, Edtsituacao, txtObs})
    e->SetText("");
  for (TEdit* e : {txtValor, txtVal_Pag, txtJuros, txtDesconto, txtSaldo}) e->SetText(Dinheiro(0));
  qryAPagar->Close();
  qryAPagarBaixas->Close();
  BtBaixar->SetEnabled(false);
}

void TfmCtasPagar::MostraTitulo() {
  const String num = Trim(txtNum_AP->Text());
  qryAPagar->Close();
  qryAPagar->SQL().SetText("SELECT PAGTO.*, CADBAN.NOME_BANCO, FORNECED.NOME, SUBGRUPO.DESCRICAO, "
                           "HISTCP.DESCRICAO AS DESC_HIST, FORNECED.TELEFONE, TABSIT.DESCRICAO AS DESC_SIT FROM " +
                           Funcoes::DBLocal("PAGTO") + " PAGTO LEFT OUTER JOIN " + Funcoes::DBLocal("ENTIDADE") +
                           " FORNECED ON (PAGTO.CODCRE = FORNECED.CODCLI) LEFT OUTER JOIN " +
                           Funcoes::DBLocal("CADBAN") + " CADBAN ON (PAGTO.BANCO = CADBAN.BANCO) LEFT OUTER JOIN " +
                           Funcoes::DBLocal("HISTCP") + " HISTCP ON (PAGTO.HISTORICO = HISTCP.HISTORICO) "
                           "LEFT OUTER JOIN " + Funcoes::DBLocal("SUBGRUPO") +
                           " SUBGRUPO ON (PAGTO.NUM_OS = SUBGRUPO.CODIGO) LEFT OUTER JOIN " +
                           Funcoes::DBLocal("TABSIT") + " TABSIT ON (PAGTO.SITUACAO = TABSIT.CODIGO) "
                           "WHERE PAGTO.NUM_AP = :N");
  qryAPagar->ParamByName("N")->Value = Variant(num);
  try {
    qryAPagar->Open();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    LimpaTitulo();
    return;
  }
  if (qryAPagar->IsEmpty()) {
    if (!num.empty()) Application->MessageBox("AP não encontrada.", Caption(), MB_ICONINFORMATION);
    LimpaTitulo();
    return;
  }
  EdtDup->SetText(Campo(qryAPagar, "DUPLI"));
  txtDupli->SetText(Campo(qryAPagar, "DOCTO"));
  dtDt_Emi->SetText(DataTexto(qryAPagar, "DT_EMI"));
  dtDt_Ven->SetText(DataTexto(qryAPagar, "DT_VEN"));
  DtCadastro->SetText(DataTexto(qryAPagar, "DATA_ORIG"));
  txtCodCre->SetText(Campo(qryAPagar, "CODCRE"));
  EdtFornecedor->SetText(Campo(qryAPagar, "NOME"));
  txtNum_OS->SetText(Campo(qryAPagar, "NUM_OS"));
  EdtClasse->SetText(Campo(qryAPagar, "DESCRICAO"));
  txtHistorico->SetText(Campo(qryAPagar, "HISTORICO"));
  EdtHistorico->SetText(Campo(qryAPagar, "DESC_HIST"));
  txtBanco->SetText(Campo(qryAPagar, "BANCO"));
  EdtBanco->SetText(Campo(qryAPagar, "NOME_BANCO"));
  EdtSit->SetText(Campo(qryAPagar, "SITUACAO"));
  Edtsituacao->SetText(Campo(qryAPagar, "DESC_SIT"));
  txtObs->SetText(Campo(qryAPagar, "OBS"));
  const double valor = Valor(qryAPagar, "VALOR"), pago = Valor(qryAPagar, "VAL_PAG"),
               juros = Valor(qryAPagar, "JUROS"), desconto = Valor(qryAPagar, "DESCONTO"),
               devolvido = Valor(qryAPagar, "VAL_DEV");
  txtValor->SetText(Dinheiro(valor));
  txtVal_Pag->SetText(Dinheiro(pago));
  txtJuros->SetText(Dinheiro(juros));
  txtDesconto->SetText(Dinheiro(desconto));
  TxtValDev->SetText(Dinheiro(devolvido));
  txtSaldo->SetText(Dinheiro(Pagar::Saldo(valor, juros, pago, desconto, devolvido)));
  PanelSituacao->SetCaption(Pagar::CaptionStatus(Campo(qryAPagar, "STATUS"), Campo(qryAPagar, "BLOQUEIO")));
  BtBaixar->SetEnabled(true);
  MostraBaixas();
}

void TfmCtasPagar::MostraBaixas() {
  qryAPagarBaixas->Close();
  if (!qryAPagar->Active() || qryAPagar->IsEmpty()) return;
  qryAPagarBaixas->SQL().SetText("SELECT DISTINCT PAGTO1.*, CONTACOR.CONTA, HISTCP.DESCRICAO AS DESC_HIST, "
                                 "CONTACOR.DT_CONT FROM " + Funcoes::DBLocal("PAGTO1") + " PAGTO1 LEFT JOIN " +
                                 Funcoes::DBLocal("CONTACOR") + " CONTACOR ON (PAGTO1.LANCAMENTO = CONTACOR.LANCAMENTO) "
                                 "LEFT JOIN " + Funcoes::DBLocal("HISTCP") +
                                 " HISTCP ON (PAGTO1.HISTORICO = HISTCP.HISTORICO) WHERE PAGTO1.NUM_AP = :N "
                                 "ORDER BY PAGTO1.LANCAMENTO");
  qryAPagarBaixas->ParamByName("N")->Value = Variant(Campo(qryAPagar, "NUM_AP"));
  qryAPagarBaixas->Open();
  for (const char* c : {"JURO", "DESCONTO", "VAL_DEV", "VAL_PAG"})
    if (auto* f = dynamic_cast<TNumericField*>(qryAPagarBaixas->FindField(c))) f->SetDisplayFormat(",0.00");
}

void TfmCtasPagar::BtBaixarClick(TObject*) {
  MostraTitulo();  // the balance as stored now
  if (!qryAPagar->Active() || qryAPagar->IsEmpty()) return;
  const double saldo = Pagar::Saldo(Valor(qryAPagar, "VALOR"), Valor(qryAPagar, "JUROS"), Valor(qryAPagar, "VAL_PAG"),
                                    Valor(qryAPagar, "DESCONTO"), Valor(qryAPagar, "VAL_DEV"));
  if (Pagar::Arred2(saldo) <= 0) {
    Application->MessageBox("Não há Valor em aberto para Baixar.", Caption(), MB_ICONINFORMATION);
    return;
  }
  if (!Funcoes::Acessa("TfmCtasPagar", 'A', "0")) return;
  if (Campo(qryAPagar, "BLOQUEIO") != "N") {
    Application->MessageBox("Esta AP está bloqueada. Não é possível baixar.", "Contas a Pagar", MB_ICONWARNING);
    return;
  }
  const String status = Campo(qryAPagar, "STATUS");
  if (status == "O" && Pergunta("Este documento esta cadastrado com o tipo Orçamento. \r\nTem certeza que deseja baixar?",
                                Caption(), true) != IDYES)
    return;
  if (status == "D") {
    Application->MessageBox("Este Documento foi desdobrado para outro documento, impossível baixar.", Caption(),
                            MB_ICONINFORMATION);
    return;
  }
  if (status == "G") {
    Application->MessageBox("Este documento foi agrupado com outro(s) documento(s), impossível baixar.", Caption(),
                            MB_ICONINFORMATION);
    return;
  }
  Funcoes::Carrega_Form("modPayables", "TfmBaixaPagar", "", true, true);
}

void TfmCtasPagar::BtEstornarClick(TObject*) {
  if (!qryAPagar->Active() || qryAPagar->IsEmpty()) return;
  if (!qryAPagarBaixas->Active() || qryAPagarBaixas->IsEmpty()) {
    Application->MessageBox("Não há Baixas para excluir.", Caption(), MB_ICONINFORMATION);
    return;
  }
  const String num = Campo(qryAPagar, "NUM_AP");
  const String lancto = Campo(qryAPagarBaixas, "LANCAMENTO");
  TField* cont = qryAPagarBaixas->FindField("DT_CONT");
  const TDateTime data = cont && !cont->IsNull() ? cont->AsDateTime() : qryAPagarBaixas->FieldByName("DT_LAN")->AsDateTime();
  if (Contabil::PeriodoConciliado(data, PosicionaConta(Campo(qryAPagarBaixas, "CONTA")) ? "CT" : "CX")) return;
  if (!Funcoes::Acessa("TfmCtasPagar", 'E', "0")) return;
  if (!Trim(Funcoes::consulta::Primeiro("SELECT MAX(LANC_CON) FROM " + Funcoes::DBLocal("CONTACOR") +
                                        " WHERE LANCAMENTO = :L", {{"L", Variant(lancto)}}))
           .empty()) {
    Application->MessageBox("Lançamento conciliado. Impossível estornar.", Caption(), MB_ICONINFORMATION);
    return;
  }
  if (Pergunta("Deseja eliminar o item Posicionado?", "Eliminação de Registro", false) != IDYES) return;
  const String outras = Funcoes::consulta::Primeiro("SELECT COUNT(*) FROM " + Funcoes::DBLocal("PAGTO1") +
                                                    " WHERE LANCAMENTO = :L", {{"L", Variant(lancto)}});
  if (StrToIntDef(Trim(outras), 0) > 1 &&
      Pergunta("Atenção. Este Documento de Baixa esta sendo usado em outras Duplicatas. \r\nDeseja estornar Todas?",
               "Estorno de Baixa", true) != IDYES) {
    MostraBaixas();
    return;
  }
  try {
    Pagar::EstornaBaixa(lancto, num, this);
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
  MostraTitulo();
}

// ---------------------------------------------------------------- the other actions on one title

void TfmCtasPagar::BtIncluirClick(TObject*) {
  if (!Funcoes::Acessa("TfmCtasPagar", 'A', "0") || !Funcoes::Acessa("TfmIncluiPagar", 'A', "0")) return;
  Funcoes::Carrega_Form("modPayables", "TfmIncluiPagar", "", false, true);
}

void TfmCtasPagar::BtExcluirClick(TObject*) {
  const String num = Trim(txtNum_AP->Text());
  if (num.empty() || !qryAPagar->Active() || qryAPagar->IsEmpty()) {
    Application->MessageBox("Número de AP inválido.", Caption(), MB_ICONINFORMATION);
    return;
  }
  MostraTitulo();  // the title as stored now
  if (!qryAPagar->Active() || qryAPagar->IsEmpty()) return;
  const String status = Campo(qryAPagar, "STATUS");
  if (status == "A") {
    const String conta = Funcoes::consulta::Primeiro("SELECT MAX(CONTA) FROM " + Funcoes::DBLocal("CONTACOR") +
                                                         " WHERE DOCTO = :N AND TIPO = 'P'",
                                                     {{"N", Variant(num)}});
    TField* emi = qryAPagar->FieldByName("DT_EMI");
    if (Contabil::PeriodoConciliado(emi->IsNull() ? 0 : emi->AsDateTime(), PosicionaConta(conta) ? "CT" : "CX")) return;
  } else if (status != "O") {
    TField* dig = qryAPagar->FieldByName("DT_DIGITA");
    if (!dig->IsNull() && dig->AsDateTime() > 0 && Contabil::PeriodoConciliado(dig->AsDateTime(), "CX")) return;
  }
  if (!Funcoes::Acessa("TfmCtasPagar", 'E', "0")) return;
  const String recusa = Pagar::ChecaExclusao(num);
  if (!recusa.empty()) {
    Application->MessageBox(recusa, Caption(), MB_ICONINFORMATION);
    return;
  }
  if (Pergunta("Deseja eliminar a Autorização de Pagamento?", "Eliminação de Registro", false) != IDYES) return;
  try {
    Pagar::ExcluiTitulo(num, this);
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  txtNum_AP->SetText("");
  LimpaTitulo();
}

void TfmCtasPagar::BtImprimirAPClick(TObject*) {
  const String num = Trim(txtNum_AP->Text());
  if (num.empty()) return;
  QryRelatorio->Close();
  QryRelatorio->SQL().SetText(Funcoes::DBLocal_SQL(
      "SELECT PAGTO.STATUS, PAGTO.NUM_AP, PAGTO.DT_VEN, PAGTO.DT_EMI, PAGTO.DT_ATUAL, PAGTO.DATA_ORIG, PAGTO.CODCRE, "
      "FORNECED.CEP, CIDADE.NOME_CID AS NOMCEP, CIDADE.COD_EST AS ESTCEP, FORNECED.NOME, FORNECED.CNPJ, "
      "FORNECED.TELEFONE, HISTCP.DESCRICAO AS HISTORICO, PAGTO.DUPLI, PAGTO.JUROS, PAGTO.DESCONTO, "
      "PAGTO.VAL_PAG AS VALOR_PAGO, PAGTO.VALOR AS VALOR_ORIG, PAGTO.VAL_NOTA, SUBGRUPO.DESCRICAO AS SUBGRUPO, "
      "PAGTO.OBS, PAGTO.SITUACAO, TABSIT.DESCRICAO AS DESCSIT, FORNECED.BANCO, BANCO.NOME_BANCO, FORNECED.CONTA, "
      "FORNECED.AGENCIA, FORNECED.OBS_FINAN FROM {PAGTO} PAGTO "
      "LEFT JOIN {ENTIDADE} FORNECED ON (PAGTO.CODCRE = FORNECED.CODCLI) "
      "LEFT JOIN {HISTCP} HISTCP ON (PAGTO.HISTORICO = HISTCP.HISTORICO) "
      "LEFT JOIN {SUBGRUPO} SUBGRUPO ON (PAGTO.NUM_OS = SUBGRUPO.CODIGO) "
      "LEFT JOIN {CADCEP} CADCEP ON (FORNECED.CEP = CADCEP.CEP) "
      "LEFT JOIN {CIDADE} CIDADE ON (CADCEP.COD_CID = CIDADE.COD_CID) "
      "LEFT JOIN {TABSIT} TABSIT ON (PAGTO.SITUACAO = TABSIT.CODIGO) "
      "LEFT JOIN {CADBAN} BANCO ON (FORNECED.BANCO = BANCO.BANCO) "
      "WHERE PAGTO.NUM_AP = :N"));
  QryRelatorio->ParamByName("N")->Value = Variant(num);
  QryRateio->Close();
  QryRateio->SQL().SetText(Funcoes::DBLocal_SQL(
      "SELECT RATEIO.NUMERO AS NUM_AP, RATEIO.CONTA AS CLASSE, SUBGRUPO.DESCRICAO AS DESCCLASSE, "
      "RATEIO.CENTROCUSTO, CENTROCUSTO.DESCRICAO AS DESCCENTROCUSTO, RATEIO.PERC_RAT, RATEIO.VALOR_RAT "
      "FROM {CENTRO_RATEIO} RATEIO "
      "LEFT OUTER JOIN {SUBGRUPO} SUBGRUPO ON (RATEIO.CONTA = SUBGRUPO.CODIGO) "
      "LEFT OUTER JOIN {CENTROCUSTO} CENTROCUSTO ON (RATEIO.CENTROCUSTO = CENTROCUSTO.CODIGO) "
      "WHERE RATEIO.NUMERO = :N"));
  QryRateio->ParamByName("N")->Value = Variant(num);
  try {
    QryRelatorio->Open();
    QryRateio->Open();
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  if (!prTxReport) prTxReport = new TprTxReport(this);
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WPagEmiAp", this, "", true, false, "", "", false, false, false);
}

void TfmCtasPagar::BtRateioClick(TObject*) {
  if (!qryAPagar->Active() || qryAPagar->IsEmpty()) return;
  const String status = Campo(qryAPagar, "STATUS");
  TField* atual = qryAPagar->FieldByName("DT_ATUAL");
  Contabil::SetRateioClasse(Campo(qryAPagar, "NUM_AP"), Campo(qryAPagar, "NUM_OS"),
                            status == "A" ? "AP" : status == "O" ? "OP" : "CP",
                            Currency(Valor(qryAPagar, "VALOR")), "0", true,
                            atual->IsNull() ? Date() : atual->AsDateTime(), true);
}

void TfmCtasPagar::BtSetaClick(TObject* Sender) {
  if (!QryConsulta->Active()) Consulta("");
  if (!QryConsulta->Active() || QryConsulta->IsEmpty()) return;
  const String num = Trim(txtNum_AP->Text());
  if (!num.empty() && !QryConsulta->Locate("NUM_AP", Variant(num))) QryConsulta->First();
  else if (Sender == BtAnterior) QryConsulta->Prior();
  else QryConsulta->Next();
  txtNum_AP->SetText(QryConsulta->FieldByName("NUM_AP")->AsString());
  MostraTitulo();
}

void TfmCtasPagar::BtLancamentosClick(TObject*) {
  if (!qryAPagar->Active() || qryAPagar->IsEmpty()) return;
  Funcoes::Carrega_Form("modPayables", "TfmPagCheque", "", true, false);
  TfmPagCheque* t = fmPagCheque;
  if (!t) return;
  t->Docto = Campo(qryAPagar, "DOCTO");
  t->Numero = Campo(qryAPagar, "NUM_AP");
  t->Fornecedor = Campo(qryAPagar, "CODCRE");
  t->Lancto = Campo(qryAPagarBaixas, "LANCAMENTO");
  t->ShowModal();
  if (fmPagCheque == t) t->Release();
}

void TfmCtasPagar::BtAlterarClick(TObject*) {
  if (!qryAPagar->Active() || qryAPagar->IsEmpty()) return;
  if (!Funcoes::Acessa("TfmCtasPagar", 'A', "0")) return;
  const String status = Campo(qryAPagar, "STATUS");
  if (status == "D") {
    Application->MessageBox("Este Documento foi desdobrado para outro documento, impossível alterar.", "Contas a Pagar",
                            MB_ICONWARNING);
    return;
  }
  if (status == "G") {
    Application->MessageBox("Este documento foi agrupado com outro(s) documento(s), impossível alterar.",
                            "Contas a Pagar", MB_ICONWARNING);
    return;
  }
  Funcoes::Carrega_Form("modPayables", "TfmAlteraPagar", "", false, false);
  TfmAlteraPagar* a = fmAlteraPagar;
  if (!a) return;
  a->BuscaDados(this);
  a->ShowModal();
  if (fmAlteraPagar == a) a->Release();
  MostraTitulo();
}

void TfmCtasPagar::BtDuplicarClick(TObject*) {
  if (!qryAPagar->Active() || qryAPagar->IsEmpty()) return;
  const String status = Campo(qryAPagar, "STATUS");
  if (status == "A") {
    Application->MessageBox("Título de Antecipação. Impossível Duplicar.", Caption(), MB_ICONINFORMATION);
    return;
  }
  if (status == "DV") {
    Application->MessageBox("Título de Devolução. Impossível Duplicar.", Caption(), MB_ICONINFORMATION);
    return;
  }
  if (Pergunta("Tem certeza que deseja duplicar esta AP?", Caption(), false) != IDYES) return;
  String numero = Funcoes::Proximo("PAGTO", "NUM_AP", 6);
  if (!InputQuery("Duplicar AP", "Numero AP", numero)) return;
  numero = Trim(numero);
  const String recusa = Pagar::ChecaNumeroDuplicado(numero);
  if (!recusa.empty()) {
    Application->MessageBox(recusa, Caption(), MB_ICONINFORMATION);
    return;
  }
  try {
    Pagar::DuplicaTitulo(Campo(qryAPagar, "NUM_AP"), numero, this);
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  Application->MessageBox("AP Duplicada com Sucesso.", Caption(), MB_ICONINFORMATION);
  txtNum_AP->SetText(numero);
  MostraTitulo();
}
