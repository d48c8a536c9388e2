#include "receber.h"

#include <cmath>

#include "Funcoes/Acesso.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/ConsultaLog.h"
#include "Funcoes/Conversoes.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/RelFuncoes.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
#include "Pesquisa.h"
#include "Regras/ListaReceber.h"
#include "Regras/Titulos.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXQuery.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

VX_LAYOUT(TfmReceber,
          VX_MEMBERS(PageControl1, tsAcesso, tsManutencao, EdtCliente, EdtNomeCliente, EdtRepresentante, EdtNomeRep,
                     EdtClasse, EdtDescClasse, EdtHistorico, EdtDescHistorico, EdtBanco, EdtNomeBanco, EdtSituacao,
                     EdtDescSituacao, EdtGrupoCli, EdtTipoCli, EdtCidade, EdtUF, EdtFatura, EdtPedido, EdtCheque,
                     EdtPedCliente, EdtNrBanco, EdtBordero, EdtObs, PqCliente, PqRepresentante, PqClasse,
                     PqHistorico, PqBanco, PqSituacao, PqGrupoCli, PqTipoCli, PqCidade, PqUF, dtEmissaoIni,
                     dtEmissaoFim, dtVenctoIni, dtVenctoFim, dtEnvioIni, dtEnvioFim, EdtValorIni, EdtValorFim, rgOpcao,
                     rgSituacao, cbDuplicatas, cbAntecipacoes, cbOrcamentos, cbCheques, cbDesdobradas, cbAgrupadas,
                     cbDevolucao, cbChequesDev, cbTodasEmpresas, BtConsultar, BtImprimir, BtFechar, BtObs, DBGrid1,
                     QryReceber, EdtTotal, EdtTotPago, EdtTotDesconto, EdtTotSaldo, PmLista, DevolverCheque1,
                     txtNum_Dup, txtFatura, txtPedido, txtEmissao, txtVencimento, txtOriginal, txtValorNF,
                     txtValorDup, txtCod_Cliente, txtCliente, txtCod_Representante, txtRepresentante, txtComissao1,
                     txtComissao2, txtDtComissao, EdtCodClasse, EdtDescClasseTit, txtTaxa, TxtBordero, txtCod_Banco,
                     txtNomeBanco, txtContaCob, txtNrBanco, EdtCodHist, EdtDescHist, txtCodSituacao, txtDescSituacao,
                     txtObs, PnlStatus, PnlCheque, txtValorPago, txtValorDevolvido, txtValorAcrescimo,
                     txtValorDescontos, txtJurosCompostos, txtSaldo, txtNumeroCheque, txtBancoCheque, txtContaCheque,
                     txtAgenciaCheque, txtEmissorCheque, BtLancamentos, BtHistorico, BtBaixar, BtEstornar, BtRateio,
                     BtDesdobrar, BtInstBanco, BtDevolver, BtReapresentar, BtIncluir, BtAlterar, BtDuplica,
                     BtExcluir, BtImprimirDup, BtFechar2, DBGrid2, qryaReceber, qryaReceberBaixas, QryImprime,
                     PmBaixas, ConsiderarComissao1, DesconsiderarComissao1, prReport)
              VX_HANDLERS(FormCreate, FormShow, FormClose, FormKeyDown, EdtClienteChange, EdtRepresentanteChange,
                          EdtClasseChange, EdtHistoricoChange, EdtBancoChange, EdtSituacaoChange, EdtCodigoExit,
                          PqFechaPesquisa, PqListaFechaPesquisa, BtLimpaClick, BtConsultarClick, BtImprimirClick,
                          BtFecharClick, BtObsClick, DBGrid1DblClick, DBGrid1DrawColumnCell, PmListaPopup,
                          DevolverCheque1Click, txtNum_DupExit, BtBaixarClick, BtEstornarClick, BtExcluirClick,
                          BtDuplicaClick, BtIncluirClick, BtAlterarClick, BtDesdobrarClick, BtInstBancoClick,
                          BtLancamentosClick, BtHistoricoClick, BtDevolverClick, BtReapresentarClick, BtRateioClick,
                          BtImprimirDupClick, DBGrid2TitleClick, ConsiderarComissao1Click,
                          DesconsiderarComissao1Click))

namespace {

using Funcoes::consulta::Abre;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Texto;

// A code filter: its edit, the table and key it names, the column shown beside it and the message
// of a code that does not exist.
struct FiltroCodigo {
  const char* edit;
  const char* raiz;
  const char* chave;
  const char* nome;
  const char* descricao;
  const char* invalido;
  const char* pesquisa;
};
const FiltroCodigo kFiltros[] = {
    {"EdtCliente", "ENTIDADE", "CODCLI", "NOME", "EdtNomeCliente", "Cliente Inválido.", "PqCliente"},
    {"EdtRepresentante", "REPRESEN", "CODREP", "NOME", "EdtNomeRep", "Representante Inválido.", "PqRepresentante"},
    {"EdtClasse", "SUBGRUPO", "CODIGO", "DESCRICAO", "EdtDescClasse", "Classe Inválida.", "PqClasse"},
    {"EdtHistorico", "HISTCP", "HISTORICO", "DESCRICAO", "EdtDescHistorico", "Histórico Inválido.", "PqHistorico"},
    {"EdtBanco", "CADBAN", "BANCO", "NOME_BANCO", "EdtNomeBanco", "Banco Inválido.", "PqBanco"},
    {"EdtSituacao", "TABSIT", "CODIGO", "DESCRICAO", "EdtDescSituacao", "Situação Inválida.", "PqSituacao"},
};

const FiltroCodigo* FiltroDe(const String& nome, bool porPesquisa) {
  for (const FiltroCodigo& f : kFiltros)
    if (SameText(porPesquisa ? f.pesquisa : f.edit, nome)) return &f;
  return nullptr;
}

// The multi-value filters: search button, edit, key column.
struct FiltroLista {
  const char* pesquisa;
  const char* edit;
  const char* chave;
  const char* limpa;
};
const FiltroLista kListas[] = {{"PqGrupoCli", "EdtGrupoCli", "CODIGO", "BtLimpaGrupo"},
                               {"PqTipoCli", "EdtTipoCli", "CODIGO", "BtLimpaTipo"},
                               {"PqCidade", "EdtCidade", "COD_CID", "BtLimpaCidade"},
                               {"PqUF", "EdtUF", "SIGLA_EST", "BtLimpaUF"}};

// The columns the settlement list may be ordered by (its grid's columns).
const char* const kOrdensBaixas[] = {"LANCAMENTO", "DT_PAGTO", "DT_CONT", "VALOR_PAGO", "VAL_DEV", "DESCONTO",
                                     "DESCONTO2", "DESCONTO3", "JUROS",  "DOCTO",    "CONTA", "HISTORICO",
                                     "DESC_HIST", "COMISSAO", "OBS"};

String Dinheiro(double v) { return FormatFloat("###,##0.00", v); }
String DataTexto(const TField* f) {
  if (!f || f->IsNull()) return {};
  const TDateTime d = f->AsDateTime();
  return d <= 0 ? String() : DateToStr(d);
}
double Valor(TDataSet* d, const char* campo) {
  TField* f = d->FindField(campo);
  return f && !f->IsNull() ? f->AsFloat() : 0.0;
}
String Campo(TDataSet* d, const char* campo) {
  TField* f = d->FindField(campo);
  return f && !f->IsNull() ? f->AsString() : String();
}

// A date of a range: the typed date, or 0 when the edit holds no date (the empty mask).
TDateTime DataDoFiltro(const TVXDateEdit* e, bool exigeCompleta) {
  const String t = Trim(e->Text());
  if (exigeCompleta ? t.size() <= 7 : (t.empty() || t == "/  /")) return 0;
  return StrToDate(t);
}

}  // namespace

// ---------------------------------------------------------------- creation

TfmReceber::TfmReceber(TComponent* AOwner) : TForm(AOwner) {
  // A second receivables screen takes its own name, so that it can tell the user and close.
  TComponent* dono = Owner();
  if (!dono || !dono->FindComponent("fmReceber")) {
    LoadLayout(this);
    return;
  }
  duplicada_ = true;
  dono->RemoveComponent(this);
  try {
    LoadLayout(this);
  } catch (...) {
    dono->InsertComponent(this);
    throw;
  }
  String nome;
  for (int i = 1; nome.empty() || dono->FindComponent(nome); ++i) nome = "fmReceber_" + IntToStr(i);
  SetName(nome);
  dono->InsertComponent(this);
}

void TfmReceber::FormCreate(TObject*) {
  for (TVXQuery* q : {qryaReceber, qryaReceberBaixas, QryImprime}) q->SetDatabase(Tabela->IBDatabase);
  Receber::CriaListaReceber(QryReceber);
  Tabela->AbreTabela("tbcadconta");
  const String fim = DateToStr(Now() + 50000);
  dtEmissaoIni->SetText("01/01/1980");
  dtEmissaoFim->SetText(fim);
  dtVenctoIni->SetText("01/01/1980");
  dtVenctoFim->SetText(fim);
  dtEnvioIni->SetText("");
  dtEnvioFim->SetText("");
  SetHeight(485);
  SetWidth(696);
  BtDuplica->SetEnabled(Trim(Funcoes::BuscaParametro("FIN", 30)) != "S");
  PageControl1->SetActivePage(tsAcesso);
  prReport->AddDataSet("QryReceber", QryReceber);
  prReport->AddDataSet("QryImprime", QryImprime);
  // The template functions of the screen; the others are the shared ones.
  prReport->OnUnknownFunction = [](TObject* s, const String& nome, const TprValues& p, int n, Variant& v, bool& feito) {
    if (SameText(nome, "Extenso") && n >= 1) {
      v = Variant(Funcoes::Extenso(FormatFloat("0.00", p[0].IsNull() ? 0.0 : p[0].AsFloat())));
      feito = true;
    } else if (SameText(nome, "JuroComposto") && n >= 3) {
      v = Variant(Funcoes::JurosCompostos(p[0].AsFloat(), p[1].AsFloat() / 100, int(p[2].AsFloat())));
      feito = true;
    } else {
      Funcoes::prReport1UnknownFunction(s, nome, p, n, v, feito);
    }
  };
}

void TfmReceber::FormShow(TObject*) {
  if (!duplicada_) return;
  Mensagem("Já Existe uma Tela do Contas a Receber Aberta.", MB_ICONINFORMATION);
  Close();
}

void TfmReceber::FormClose(TObject*, TCloseAction& Action) {
  if (Tabela) Tabela->FechaTabela("tbcadconta");
  Action = caFree;
}

void TfmReceber::FormKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key != VK_F3) return;
  Key = 0;
  Funcoes::AcessaLog("RECEBER;IMPRESSAO BOLETO;INSTRUCAO BANCARIA", Trim(txtNum_Dup->Text()), false);
}

int TfmReceber::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags);
}

// ---------------------------------------------------------------- filters

namespace {

void MostraNome(TForm* f, const char* edit) {
  const FiltroCodigo* c = FiltroDe(edit, false);
  auto* e = dynamic_cast<TCustomEdit*>(f->FindComponent(c->edit));
  auto* d = dynamic_cast<TCustomEdit*>(f->FindComponent(c->descricao));
  if (!e || !d) return;
  const String codigo = Trim(e->Text());
  d->SetText(codigo.empty() ? String() : Texto(Funcoes::BuscaChave(c->raiz, c->chave, c->nome, codigo)));
}

}  // namespace

void TfmReceber::EdtClienteChange(TObject*) { MostraNome(this, "EdtCliente"); }
void TfmReceber::EdtRepresentanteChange(TObject*) { MostraNome(this, "EdtRepresentante"); }
void TfmReceber::EdtClasseChange(TObject*) { MostraNome(this, "EdtClasse"); }
void TfmReceber::EdtHistoricoChange(TObject*) { MostraNome(this, "EdtHistorico"); }
void TfmReceber::EdtBancoChange(TObject*) { MostraNome(this, "EdtBanco"); }
void TfmReceber::EdtSituacaoChange(TObject*) { MostraNome(this, "EdtSituacao"); }

void TfmReceber::EdtCodigoExit(TObject* Sender) {
  auto* e = dynamic_cast<TCustomEdit*>(Sender);
  const FiltroCodigo* c = e ? FiltroDe(e->Name(), false) : nullptr;
  if (!c) return;
  const String codigo = Trim(e->Text());
  if (codigo.empty() || Funcoes::ExisteChave(c->raiz, c->chave, codigo)) return;
  Mensagem(c->invalido, MB_ICONINFORMATION);
  if (auto* w = dynamic_cast<TWinControl*>(e); w && w->CanFocus()) SetActiveControl(w);
}

void TfmReceber::PqFechaPesquisa(TObject* Sender) {
  auto* pq = dynamic_cast<TPesquisa*>(Sender);
  const FiltroCodigo* c = pq ? FiltroDe(pq->Name(), true) : nullptr;
  if (!c) return;
  const String v = Trim(pq->RetornoPesquisa(c->chave).AsString());
  if (auto* e = dynamic_cast<TCustomEdit*>(FindComponent(c->edit)); e && !v.empty()) e->SetText(v);
}

void TfmReceber::PqListaFechaPesquisa(TObject* Sender) {
  for (const FiltroLista& l : kListas) {
    if (!SameText(dynamic_cast<TComponent*>(Sender)->Name(), l.pesquisa)) continue;
    const String v = Trim(static_cast<TPesquisa*>(Sender)->RetornoPesquisa(l.chave).AsString());
    auto* e = dynamic_cast<TCustomEdit*>(FindComponent(l.edit));
    if (v.empty() || !e) return;
    e->SetText(Trim(e->Text()).empty() ? Funcoes::Aspas(v) : e->Text() + "," + Funcoes::Aspas(v));
  }
}

void TfmReceber::BtLimpaClick(TObject* Sender) {
  for (const FiltroLista& l : kListas)
    if (SameText(dynamic_cast<TComponent*>(Sender)->Name(), l.limpa))
      if (auto* e = dynamic_cast<TCustomEdit*>(FindComponent(l.edit))) e->SetText("");
}

// ---------------------------------------------------------------- the list

void TfmReceber::BtConsultarClick(TObject*) {
  Receber::TFiltroReceber f;
  Receber::TTotaisReceber t;
  try {
    f.Cliente = EdtCliente->Text();
    f.Representante = EdtRepresentante->Text();
    f.Classe = EdtClasse->Text();
    f.Historico = EdtHistorico->Text();
    f.Banco = EdtBanco->Text();
    f.Situacao = EdtSituacao->Text();
    f.Fatura = EdtFatura->Text();
    f.Pedido = EdtPedido->Text();
    f.Cheque = EdtCheque->Text();
    f.PedCliente = EdtPedCliente->Text();
    f.NrBanco = EdtNrBanco->Text();
    f.Bordero = EdtBordero->Text();
    f.Observacao = EdtObs->Text();
    f.Grupos = EdtGrupoCli->Text();
    f.TiposCliente = EdtTipoCli->Text();
    f.Cidades = EdtCidade->Text();
    f.Estados = EdtUF->Text();
    f.EmissaoDe = StrToDate(Trim(dtEmissaoIni->Text()));
    f.EmissaoAte = StrToDate(Trim(dtEmissaoFim->Text()));
    f.VencimentoDe = DataDoFiltro(dtVenctoIni, true);
    f.VencimentoAte = DataDoFiltro(dtVenctoFim, true);
    f.EnvioDe = DataDoFiltro(dtEnvioIni, false);
    f.EnvioAte = DataDoFiltro(dtEnvioFim, false);
    f.ValorDe = Funcoes::consulta::NumeroTexto(Funcoes::DeletaPonto(EdtValorIni->Text()));
    f.ValorAte = Funcoes::consulta::NumeroTexto(Funcoes::DeletaPonto(EdtValorFim->Text()));
    f.Opcao = rgOpcao->ItemIndex();
    f.Situacao_ = rgSituacao->ItemIndex();
    f.Duplicatas = cbDuplicatas->Checked();
    f.Antecipacoes = cbAntecipacoes->Checked();
    f.Orcamentos = cbOrcamentos->Checked();
    f.Cheques = cbCheques->Checked();
    f.Desdobradas = cbDesdobradas->Checked();
    f.Agrupadas = cbAgrupadas->Checked();
    f.Devolucao = cbDevolucao->Checked();
    f.ChequesDev = cbChequesDev->Checked();
    f.TodasEmpresas = cbTodasEmpresas->Checked();
    Funcoes::Ocupado(true, this);
    DBGrid1->LimparOrdenacao();
    t = Receber::CarregaListaReceber(QryReceber, f);
  } catch (const std::exception& e) {
    Funcoes::Ocupado(false, this);
    Application->ShowException(e);
    return;
  }
  Funcoes::Ocupado(false, this);
  EdtTotal->SetText(Dinheiro(t.Total.ToDouble()));
  EdtTotPago->SetText(Dinheiro(t.Pago.ToDouble()));
  EdtTotDesconto->SetText(Dinheiro(t.Desconto.ToDouble()));
  EdtTotSaldo->SetText(Dinheiro(t.Saldo.ToDouble()));
}

void TfmReceber::DBGrid1DrawColumnCell(TObject*, const TRect&, int, TColumn* Column, TGridDrawState) {
  if (QryReceber->IsEmpty()) return;
  const double saldo = Valor(QryReceber, "SALDO");
  TField* vencto = QryReceber->FieldByName("DT_VENCTO");
  const bool vencida = !vencto->IsNull() && std::floor(Date()) > vencto->AsDateTime() && Receber::Positivo(saldo);
  if (vencida || (Column && SameText(Column->FieldName(), "SALDO"))) DBGrid1->CellFont().SetColor(clRed);
}

void TfmReceber::DBGrid1DblClick(TObject*) {
  if (!QryReceber->Active() || QryReceber->IsEmpty()) return;
  const String empresa = Trim(Campo(QryReceber, "EMPRESA"));
  if (!empresa.empty() && empresa != Trim(Tabela->tbEmpresaEMP_PAT->AsString())) {
    Mensagem("A duplicata " + Campo(QryReceber, "NUMERO") + " é da empresa " + empresa +
                 ". Entre nessa empresa para movimentá-la.",
             MB_ICONINFORMATION);
    return;
  }
  PageControl1->SetActivePage(tsManutencao);
  txtNum_Dup->SetText(Campo(QryReceber, "NUMERO"));
  MostraTitulo(true);
}

void TfmReceber::BtObsClick(TObject*) {
  const String texto = Trim(EdtObs->Text());
  if (texto.empty() || !QryReceber->Active() || QryReceber->IsEmpty()) return;
  const String numero = Campo(QryReceber, "NUMERO");
  const String tabela = Receber::TabelaDaEmpresa("RECEBER", Campo(QryReceber, "EMPRESA"));
  String nova;
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    auto atual = Abre("SELECT OBS FROM " + tabela + " WHERE NUMERO = :N", {{"N", Variant(numero)}}, 1);
    if (atual.empty()) return;
    nova = Texto(atual[0][0]) + " " + texto;
    if (Utf8ToU32(nova).size() > 250) {
      Mensagem("A observação da duplicata " + numero + " passaria de 250 caracteres.", MB_ICONINFORMATION);
      return;
    }
    Funcoes::consulta::Executa("UPDATE " + tabela + " SET OBS = COALESCE(OBS, '') || ' ' || :T WHERE NUMERO = :N",
                               {{"T", Variant(texto)}, {"N", Variant(numero)}});
    Funcoes::GeraLog("RECEBER", Copy("ALTERACAO DA DUPLICATA: " + numero + " OBS: " + texto, 1, 150),
                     Funcoes::oplAlteracao, numero, this);
    Tabela->IBDatabase->CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  QryReceber->Edit();
  QryReceber->FieldByName("OBS")->SetAsString(nova);
  QryReceber->Post();
}

void TfmReceber::BtImprimirClick(TObject*) { ImprimeRelatorio("WRecAcesso"); }
void TfmReceber::BtFecharClick(TObject*) { Close(); }

void TfmReceber::ImprimeRelatorio(const String& nome) {
  if (!prTxReport) prTxReport = new TprTxReport(this);
  if (!prTxReport->OnUnknownFunction) prTxReport->OnUnknownFunction = prReport->OnUnknownFunction;
  Funcoes::Chama_Relatorio(prReport, prTxReport, nome, this, "", true, false, "", "", false, false, false);
}

// ---------------------------------------------------------------- the shown title

void TfmReceber::txtNum_DupExit(TObject*) {
  const String numero = Trim(txtNum_Dup->Text());
  if (numero.empty()) return;
  // Leaving the number of the title already shown reloads it where the user was going.
  const bool mesmo = qryaReceber->Active() && !qryaReceber->IsEmpty() && Trim(Campo(qryaReceber, "NUMERO")) == numero;
  MostraTitulo(!mesmo);
}

void TfmReceber::LimpaTitulo() {
  for (TEdit* e : {txtFatura, txtPedido, txtEmissao, txtVencimento, txtOriginal, txtValorNF, txtValorDup,
                   txtCod_Cliente, txtCliente, txtCod_Representante, txtRepresentante, txtComissao1, txtComissao2,
                   txtDtComissao, EdtCodClasse, EdtDescClasseTit, txtTaxa, TxtBordero, txtCod_Banco, txtNomeBanco,
                   txtContaCob, txtNrBanco, EdtCodHist, EdtDescHist, txtCodSituacao, txtDescSituacao, txtObs,
                   txtValorPago, txtValorDevolvido, txtValorAcrescimo, txtValorDescontos, txtJurosCompostos, txtSaldo,
                   txtNumeroCheque, txtBancoCheque, txtContaCheque, txtAgenciaCheque, txtEmissorCheque})
    e->SetText("");
  PnlStatus->SetCaption("");
  PnlCheque->SetVisible(false);
  BtDevolver->SetEnabled(false);
  BtReapresentar->SetEnabled(false);
  qryaReceber->Close();
  qryaReceberBaixas->Close();
}

void TfmReceber::MostraTitulo(bool focaBaixar) {
  const String numero = Trim(txtNum_Dup->Text());
  qryaReceber->Close();
  qryaReceber->SQL().SetText("SELECT * FROM " + Funcoes::DBLocal("RECEBER") + " WHERE NUMERO = :N");
  qryaReceber->ParamByName("N")->Value = Variant(numero);
  qryaReceber->Open();
  if (qryaReceber->IsEmpty()) {
    LimpaTitulo();
    if (!numero.empty()) {
      Mensagem("Duplicata não Cadastrada!", MB_ICONINFORMATION);
      if (txtNum_Dup->CanFocus()) SetActiveControl(txtNum_Dup);
    }
    return;
  }
  TDataSet* q = qryaReceber;
  txtFatura->SetText(Campo(q, "FATURA"));
  txtPedido->SetText(Campo(q, "PEDIDO"));
  txtEmissao->SetText(DataTexto(q->FieldByName("DT_EMISSAO")));
  txtVencimento->SetText(DataTexto(q->FieldByName("DT_VENCTO")));
  txtOriginal->SetText(DataTexto(q->FieldByName("ORIGINAL")));
  txtValorNF->SetText(Dinheiro(Valor(q, "VALOR")));
  txtValorDup->SetText(Dinheiro(Valor(q, "VALOR2")));
  txtCod_Cliente->SetText(Campo(q, "CODCLI"));
  txtCliente->SetText(Texto(Funcoes::BuscaChave("ENTIDADE", "CODCLI", "NOME", Campo(q, "CODCLI"))));
  txtCod_Representante->SetText(Campo(q, "CODREP"));
  txtRepresentante->SetText(Texto(Funcoes::BuscaChave("REPRESEN", "CODREP", "NOME", Campo(q, "CODREP"))));
  txtComissao1->SetText(FormatFloat("0.00", Valor(q, "COM1")));
  txtComissao2->SetText(FormatFloat("0.00", Valor(q, "COM2")));
  txtDtComissao->SetText(DataTexto(q->FieldByName("DT_COMISSAO")));
  EdtCodClasse->SetText(Campo(q, "CLASSE"));
  EdtDescClasseTit->SetText(Texto(Funcoes::BuscaChave("SUBGRUPO", "CODIGO", "DESCRICAO", Campo(q, "CLASSE"))));
  txtTaxa->SetText(FormatFloat("0.00", Valor(q, "TAXA")));
  TxtBordero->SetText(Campo(q, "BORDERO"));
  txtCod_Banco->SetText(Campo(q, "BANCO"));
  txtNomeBanco->SetText(Texto(Funcoes::BuscaChave("CADBAN", "BANCO", "NOME_BANCO", Campo(q, "BANCO"))));
  txtNrBanco->SetText(Campo(q, "NRBANCO"));
  EdtCodHist->SetText(Campo(q, "HISTORICO"));
  EdtDescHist->SetText(Texto(Funcoes::BuscaChave("HISTCP", "HISTORICO", "DESCRICAO", Campo(q, "HISTORICO"))));
  txtCodSituacao->SetText(Campo(q, "SITUACAO"));
  txtDescSituacao->SetText(Texto(Funcoes::BuscaChave("TABSIT", "CODIGO", "DESCRICAO", Campo(q, "SITUACAO"))));
  txtObs->SetText(Campo(q, "OBS"));
  txtObs->SetHint(Campo(q, "OBS"));
  const String bordero = Campo(q, "BORDERO");
  txtContaCob->SetText(
      bordero.empty()
          ? String()
          : Funcoes::consulta::Primeiro("SELECT CONTA FROM " + Funcoes::DBLocal("BORDERO") +
                                            " WHERE NUMERO = :N AND TIPO = 'R'",
                                        {{"N", Variant(int64_t(Valor(q, "BORDERO")))}}));
  const double saldo = Receber::Saldo(Valor(q, "VALOR2"), Valor(q, "JUROS"), Valor(q, "VALOR_PAGO"),
                                      Valor(q, "DESCONTO"), Valor(q, "VAL_DEV"));
  txtValorPago->SetText(Dinheiro(Valor(q, "VALOR_PAGO")));
  txtValorDevolvido->SetText(Dinheiro(Valor(q, "VAL_DEV")));
  txtValorAcrescimo->SetText(Dinheiro(Valor(q, "JUROS")));
  txtValorDescontos->SetText(Dinheiro(Valor(q, "DESCONTO")));
  const TField* vencto = q->FieldByName("DT_VENCTO");
  txtJurosCompostos->SetText(Dinheiro(Receber::JurosTitulo(saldo, Valor(q, "TAXA"),
                                                            vencto->IsNull() ? 0 : vencto->AsDateTime(),
                                                            std::floor(Date()))));
  txtSaldo->SetText(Dinheiro(saldo));
  const String status = Trim(Campo(q, "STATUS"));
  PnlStatus->SetCaption(Receber::CaptionStatus(status));
  txtNumeroCheque->SetText(Campo(q, "NUMERO_CH"));
  txtBancoCheque->SetText(Campo(q, "BANCO_CH"));
  txtContaCheque->SetText(Campo(q, "CONTA_CH"));
  txtAgenciaCheque->SetText(Campo(q, "AGENCIA_CH"));
  txtEmissorCheque->SetText(Campo(q, "EMISSOR_CH"));
  AbreBaixas();
  BtDevolver->SetEnabled(false);
  BtReapresentar->SetEnabled(false);
  PnlCheque->SetVisible(false);
  const bool baixas = !qryaReceberBaixas->IsEmpty();
  if (status == "CH") {
    PnlCheque->SetVisible(true);
    BtDevolver->SetEnabled(baixas);
  } else if (status == "CD") {
    PnlCheque->SetVisible(true);
    BtReapresentar->SetEnabled(baixas);
  }
  if (focaBaixar && BtBaixar->CanFocus()) SetActiveControl(BtBaixar);
}

void TfmReceber::AbreBaixas() {
  qryaReceberBaixas->Close();
  qryaReceberBaixas->SQL().SetText(
      "SELECT RECEBERB.*, HISTCP.DESCRICAO AS DESC_HIST, (SELECT MAX(C.CONTA) FROM " + Funcoes::DBLocal("CONTACOR") +
      " C WHERE C.LANCAMENTO = RECEBERB.LANCAMENTO) AS CONTA FROM " + Funcoes::DBLocal("RECEBERB") +
      " RECEBERB LEFT JOIN " + Funcoes::DBLocal("HISTCP") +
      " HISTCP ON (HISTCP.HISTORICO = RECEBERB.HISTORICO) WHERE RECEBERB.NUMERO = :N ORDER BY " +
      (ordemBaixas_ == "CONTA" || ordemBaixas_ == "DESC_HIST" ? ordemBaixas_ : "RECEBERB." + ordemBaixas_) +
      ", RECEBERB.LANCAMENTO");
  qryaReceberBaixas->ParamByName("N")->Value = Variant(Trim(txtNum_Dup->Text()));
  qryaReceberBaixas->Open();
  for (const char* c : {"VALOR_PAGO", "VAL_DEV", "DESCONTO", "DESCONTO2", "DESCONTO3", "JUROS", "VALOR2"})
    if (auto* f = dynamic_cast<TNumericField*>(qryaReceberBaixas->FindField(c))) f->SetDisplayFormat("0.00");
}

void TfmReceber::DBGrid2TitleClick(TColumn* Column) {
  if (!Column || !qryaReceber->Active() || qryaReceber->IsEmpty()) return;
  for (const char* c : kOrdensBaixas)
    if (SameText(Column->FieldName(), c)) {
      ordemBaixas_ = c;
      AbreBaixas();
      return;
    }
}

void TfmReceber::BtImprimirDupClick(TObject*) {
  const String numero = Trim(txtNum_Dup->Text());
  if (!qryaReceber->Active() || qryaReceber->IsEmpty()) return;
  QryImprime->Close();
  QryImprime->SQL().SetText(Funcoes::DBLocal_SQL(
      "SELECT RECEBER.NUMERO, RECEBER.VEZES, RECEBER.CODCLI, RECEBER.QUANT, RECEBER.VALOR, RECEBER.VALOR2, "
      "RECEBER.TAXA, RECEBER.CODREP, RECEBER.DESCONTO, RECEBER.DESPESAS, RECEBER.DT_EMISSAO, RECEBER.DT_VENCTO, "
      "RECEBER.FATURA, RECEBER.OBS, RECEBER.BORDERO, CLIENTE.NOME, CLIENTE.ENDERECO, CLIENTE.END_COB, CLIENTE.CEP, "
      "CLIENTE.CEP_COB, CLIENTE.CNPJ, CLIENTE.BAIRRO, CLIENTE.INSCRICAO, CLIENTE.TELEFONE, CLIENTE.BAIRRO_COB, "
      "CLIENTE.OBS AS OBSAUX, CLIENTE.NUM_END, CLIENTE.EMAIL, CLIENTE.SITE, CLIENTE.NUM_COB, "
      "REPRESEN.NOME AS NOMEREP, CIDADE.NOME_CID AS CIDADE, CIDADE.COD_EST AS ESTADO, "
      "CID_COB.NOME_CID AS COB_CIDADE, CID_COB.COD_EST AS COB_ESTADO "
      "FROM {RECEBER} RECEBER "
      "LEFT JOIN {ENTIDADE} CLIENTE ON (CLIENTE.CODCLI = RECEBER.CODCLI) "
      "LEFT JOIN {REPRESEN} REPRESEN ON (REPRESEN.CODREP = RECEBER.CODREP) "
      "LEFT JOIN {CADCEP} CADCEP ON (CADCEP.CEP = CLIENTE.CEP) "
      "LEFT JOIN {CIDADE} CIDADE ON (CIDADE.COD_CID = CADCEP.COD_CID) "
      "LEFT JOIN {CADCEP} CEP_COB ON (CEP_COB.CEP = CLIENTE.CEP_COB) "
      "LEFT JOIN {CIDADE} CID_COB ON (CID_COB.COD_CID = CEP_COB.COD_CID) "
      "WHERE RECEBER.NUMERO = :N"));
  QryImprime->ParamByName("N")->Value = Variant(numero);
  try {
    QryImprime->Open();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  ImprimeRelatorio("WRecDup");
}
