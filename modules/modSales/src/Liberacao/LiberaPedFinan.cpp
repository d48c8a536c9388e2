#include "Liberacao/LiberaPedFinan.h"

#include "FuncaoFat.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/ConsultaLog.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Sql.h"
#include "Liberacao/LiberaComum.h"
#include "Pesquisa.h"
#include "SReport.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "VXQuery.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using Funcoes::consulta::Abre;
using Funcoes::consulta::Executa;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Parametros;
using Funcoes::consulta::Texto;

TfmLiberaPedFinan* fmLiberaPedFinan = nullptr;

namespace {

using liberacao::Coluna;

// The list's fields, each from a column of the order or of a look-up.
const Coluna kColunas[] = {
    {"NUMERO", "P.NUMERO", ftString, 12},           {"CODCLI", "E.CODCLI", ftString, 5},
    {"NOME", "E.NOME", ftString, 50},               {"PGTO", "P.PGTO", ftString, 20},
    {"Limite", "E.CREDITO", ftCurrency, 0},         {"MOTIVO", "P.MOTIVO", ftString, 3},
    {"DT_EMISSAO", "P.DT_EMISSAO", ftDate, 0},      {"DT_FATURA", "P.DT_FATURA", ftDate, 0},
    {"DT_ENTREGA", "P.ENTREGA", ftDate, 0},         {"FINANCEIRO", "P.FINANCEIRO", ftString, 1},
    {"DESCRICAO", "M.DESCRICAO", ftString, 50},     {"OBSCLI", "E.OBS", ftMemo, 0},
    {"CODREP", "P.CODREP", ftString, 5},            {"COM1", "P.COM1", ftFloat, 0},
    {"NOMEREP", "R.NOME", ftString, 50},            {"COM2", "P.COM2", ftFloat, 0},
    {"CODTRAN", "P.TAB_TRANS", ftString, 5},        {"NOMETRAN", "T.NOME", ftString, 50},
    {"DESCONTO", "P.DESCONTO", ftString, 20},       {"PER_DESC", "P.PER_DESC", ftFloat, 0},
    {"OBSPED", "P.OBS", ftMemo, 0},                 {"CODSIT", "P.SIT_DUP", ftString, 2},
    {"DESCSIT", "SI.DESCRICAO", ftString, 30},      {"RIS", "P.RIS", ftString, 20},
    {"PED_CLI", "P.PED_CLI", ftString, 15},         {"PERC_FAT", "P.FATURA", ftInteger, 0},
    {"VLR_DESC", "P.VLR_DESC", ftCurrency, 0},      {"ENDERECO", "E.ENDERECO", ftString, 50},
    {"CEP", "E.CEP", ftString, 8},                  {"NOME_CID", "CI.NOME_CID", ftString, 50},
    {"TELEFONE", "E.TELEFONE", ftString, 30},       {"EMAIL", "E.EMAIL", ftString, 100},
    {"BAIRRO", "E.BAIRRO", ftString, 35},           {"COD_EST", "CI.COD_EST", ftString, 2},
    {"INSCRICAO", "E.INSCRICAO", ftString, 18},     {"CNPJ", "E.CNPJ", ftString, 18},
    {"CODREP_CLI", "E.CODREP", ftString, 5},        {"TRANSP_CLI", "E.TRANSPORTE", ftString, 4},
    {"SIT_CLI", "E.SIT_CLI", ftString, 2},          {"CLASSE", "E.CLASSE", ftString, 6},
    {"CREDITO", "E.CREDITO", ftFloat, 0},           {"OBSCLIFINAN", "E.OBS_FINAN", ftMemo, 0},
    {"OBSCLINOTA", "E.OBS_NOTA", ftMemo, 0},        {"QTDE", "", ftFloat, 0},
    {"COLECAO", "P.COLECAO", ftString, 4},          {"DESC_COLECAO", "CO.DESCRICAO", ftString, 50},
    {"CLASSIFICA", "E.CLASSIFICA", ftString, 4},    {"GRUPO", "E.GRUPO", ftString, 6},
    {"DESC_GRUPO", "G.DESCRICAO", ftString, 50},    {"TAB_PRE", "P.TAB_PRE", ftString, 5},
    {"DESC_TAB_PRE", "RE.DESCRICAO", ftString, 50}, {"PERIODO", "P.PERIODO", ftString, 6},
    {"DESC_PERIODO", "PZ.DESCRICAO", ftString, 60}, {"COMERCIAL", "P.BLOQUEIO", ftString, 1},
    {"MOEDA", "MO.CODMOE", ftInteger, 0},           {"DESC_MOEDA", "MO.DESCRICAO", ftString, 25},
};
constexpr size_t kNColunas = sizeof kColunas / sizeof kColunas[0];

const liberacao::Juncao kJuncoes[] = {
    {"E", "ENTIDADE", "CODCLI", "P.CODCLI"}, {"PZ", "TABPRZ", "PRAZO", "P.PERIODO"},
    {"M", "MENSAGEM", "CODMEN", "P.MOTIVO"}, {"R", "REPRESEN", "CODREP", "P.CODREP"},
    {"T", "TABTRAN", "CODIGO", "P.TAB_TRANS"}, {"SI", "TABSIT", "CODIGO", "P.SIT_DUP"},
    {"G", "GRUPO_CLI", "CODIGO", "E.GRUPO"}, {"CE", "CADCEP", "CEP", "E.CEP"},
    {"CI", "CIDADE", "COD_CID", "CE.COD_CID"}, {"CO", "COLECAO", "CODIGO", "P.COLECAO"},
    {"RE", "REGIAO", "REGIAO", "P.TAB_PRE"}, {"MO", "MOEDA", "CAST(CODMOE AS VARCHAR(2))", "P.MOEDA"},
};

String TipoDoPedido(int item) { return item == 1 ? "P" : item == 2 ? "M" : ""; }
String Dinheiro(double v) { return FormatFloat("#,##0.00", v); }

}  // namespace

VX_LAYOUT(TfmLiberaPedFinan,
          VX_MEMBERS(EdtNumero, EdtCodPro, EdtDescPro, EdtCodCli, EdtNomeCli, EdtCodRep, edtCodCol, edtCodGrupoCli,
                     EdtPerIni, EdtPerFim, PqProduto, PqCliente, PqRepresen, PqColecao, PqGrupoCli, PqPerIni, PqPerFim,
                     PqMotivo, dtInicio, dtFim, DtEmiIni, DtEmiFim, rgTipoPedido, rdgFiltro, TbDados, wwDBGrid1,
                     btnConfirma, BitBtn1, BitBtn8, BitBtn19, IncluirObservaonoPedido1, EdtTotLiquido, EdtTotBruto,
                     PageControl1, tsDetalhes, tsReceber, tsHistorico, tsObservacoes, tsDocumentos, QryItens,
                     EdtValorTotalDetalhes, EdtTotQtde, EdtTotValBruto, EdtTotValLiq, EdtTotMargem, QryReceber,
                     RgReceber, CbEmpresas, EdtValor, EdtValorPago, EdtSaldo, DtIni, DtFin, RgSituacao, RgOrdem, QryRel,
                     prReport, prTxReport, prPreviewPanel1, TbArquivos, DBGrid3, DtFatIni, DtFatFim, RGMotivo,
                     RgSituacaoRec, EdtCodMot, EdtDescMot, PqMotivoFiltro, cbGrupoCli, cbAtuCons, TimerConsulta,
                     edtValLimite, edtValReceber, edtValPedidos, edtValSaldo, EdtValAtrasado, EdtTotQtd, MemoObsFinan,
                     btnConfOBSFinan)
              VX_HANDLERS(FormCreate, FinanClose, FormKeyPress, FormKeyDown, EdtCodProChange, EdtCodCliChange,
                          EdtCodCliExit, rgTipoPedidoClick, PqCodigoFechaPesquisa, PqListaFechaPesquisa,
                          LimpaListaClick, bntConsultaClick, BitBtn1Click, BitBtn8Click, BitBtn19Click,
                          IncluirObservaonoPedido1Click, wwDBGrid1KeyDown, wwDBGrid1DrawColumnCell,
                          PqMotivoFechaPesquisa, PageControl1Change, RgReceberClick, BitBtn3Click, BitBtn4Click,
                          BitBtn6Click, BitBtn9Click, BitBtn7Click, BitBtn2Click, ExportaClick, BitBtn10Click,
                          BitBtn11Click, DBGrid3DblClick, EdtCodMotChange, PqMotivoFiltroFechaPesquisa, cbAtuConsClick,
                          TimerConsultaTimer, wwDBGrid1DblClick, btnConfOBSFinanClick, DBGrid2DrawColumnCell))

TfmLiberaPedFinan::TfmLiberaPedFinan(TComponent* AOwner) : TfmLiberaBase(AOwner) {
  LoadLayout(this);
  fmLiberaPedFinan = this;
}

void TfmLiberaPedFinan::Cria() {
  sParamFIN90 = Funcoes::BuscaParametro("FIN", 90);
  sParamFIN130 = Funcoes::BuscaParametro("FIN", 130);
  for (TVXDateEdit* d : {DtFatIni}) d->SetDate(EncodeDate(1980, 1, 1));
  for (TVXDateEdit* d : {DtFatFim}) d->SetDate(EncodeDate(2050, 12, 31));
  TimerConsulta->SetEnabled(false);
}

void TfmLiberaPedFinan::FinanClose(TObject* Sender, TCloseAction& Action) {
  TimerConsulta->SetEnabled(false);
  FormClose(Sender, Action);
}

void TfmLiberaPedFinan::FormKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key != VK_F3 || PageControl1->ActivePage() != tsDetalhes || TbDados->IsEmpty()) return;
  Funcoes::AcessaLog(ListaLog(), TbDados->FieldByName("NUMERO")->AsString(), true);
}

void TfmLiberaPedFinan::EdtCodMotChange(TObject*) {
  EdtDescMot->SetText(Funcoes::consulta::Descricao("MENSAGEM", "DESCRICAO", "CODMEN", Trim(EdtCodMot->Text())));
}

void TfmLiberaPedFinan::PqMotivoFiltroFechaPesquisa(TObject*) {
  EdtCodMot->SetText(PqMotivoFiltro->RetornoPesquisa("CODMEN").AsString());
}

void TfmLiberaPedFinan::MontaLista() {
  CampoLista("LIBERAR", ftString, 1);
  for (const Coluna& c : kColunas) CampoLista(c.campo, c.tipo, c.tamanho);
  CampoLista("ValorLiq", ftCurrency);
  CampoLista("Saldo", ftCurrency);
  CampoLista("FRETE", ftString, 3);
  CampoLista("OBS_PED", ftMemo);
  CampoLista("DT_FATURA_ORI", ftDate);
  CampoLista("MOTIVO_ORI", ftString, 3);
  CampoLista("ValorBruto", ftCurrency);
}

void TfmLiberaPedFinan::Condicoes(String& onde, Parametros& p) {
  auto data = [](TVXDateEdit* e) { return Variant::FromDate(Trunc(e->Date())); };
  onde += " AND P.ENTREGA BETWEEN :ENT1 AND :ENT2 AND P.DT_FATURA BETWEEN :FAT1 AND :FAT2";
  p.insert(p.end(), {{"ENT1", data(dtInicio)}, {"ENT2", data(dtFim)}, {"FAT1", data(DtFatIni)}, {"FAT2", data(DtFatFim)}});
  switch (rdgFiltro->ItemIndex()) {
    case 0: onde += " AND P.BLOQUEIO = '0'"; break;
    case 1: onde += " AND P.FINANCEIRO = '0'"; break;
    case 2: onde += " AND P.BLOQUEIO = '1' AND P.FINANCEIRO = '0'"; break;
    case 3: onde += " AND P.FINANCEIRO = '1' AND P.BLOQUEIO = '1'"; break;
    default: break;
  }
  if (RGMotivo->ItemIndex() == 0) onde += " AND COALESCE(P.MOTIVO, '') <> ''";
  if (RGMotivo->ItemIndex() == 1) onde += " AND COALESCE(P.MOTIVO, '') = ''";
  if (RGMotivo->ItemIndex() != 1 && !Trim(EdtCodMot->Text()).empty()) {
    onde += " AND P.MOTIVO = :MOT";
    p.emplace_back("MOT", Trim(EdtCodMot->Text()));
  }
  CondicoesComuns(onde, p, false);
  onde += " " + Funcoes::consulta::CondicaoEm("P.COLECAO", "COL", Funcoes::consulta::CodigosDaLista(edtCodCol->Text()), p);
  const auto grupos = Funcoes::consulta::CodigosDaLista(edtCodGrupoCli->Text());
  if (!grupos.empty()) {
    String em = " " + Funcoes::consulta::CondicaoEm("E.GRUPO", "GRU", grupos, p);
    if (cbGrupoCli->ItemIndex() == 1) em = " AND (E.GRUPO IS NULL OR NOT (" + em.substr(5) + "))";
    onde += em;
  }
}

void TfmLiberaPedFinan::PreencheLista() {
  EdtTotQtd->SetText(FormatFloat("0.00", 0));
  const bool produto = !Trim(EdtCodPro->Text()).empty();
  const String tipo = TipoDoPedido(rgTipoPedido->ItemIndex());
  String onde = " WHERE 1 = 1";
  Parametros p;
  Condicoes(onde, p);
  if (produto) p.emplace_back("PROD", Trim(EdtCodPro->Text()));
  if (RgSituacaoRec->ItemIndex() != 2) {
    onde += String(RgSituacaoRec->ItemIndex() == 0 ? " AND NOT" : " AND") + " EXISTS (SELECT 1 FROM " +
            Funcoes::DBLocal("RECEBER") + " RV WHERE RV.CODCLI = P.CODCLI AND RV.STATUS = 'N' AND RV.DT_VENCTO < :HOJE AND "
            "RV.VALOR2 + COALESCE(RV.JUROS, 0) - COALESCE(RV.VALOR_PAGO, 0) - COALESCE(RV.DESCONTO, 0) - "
            "COALESCE(RV.VAL_DEV, 0) > 0)";
    p.emplace_back("HOJE", Variant::FromDate(Date()));
  }
  std::vector<TField*> campos(kNColunas);
  for (size_t i = 0; i < kNColunas; ++i) campos[i] = TbDados->FieldByName(kColunas[i].campo);
  TField *liq = TbDados->FieldByName("ValorLiq"), *bru = TbDados->FieldByName("ValorBruto");
  TField *saldo = TbDados->FieldByName("Saldo"), *limite = TbDados->FieldByName("Limite");
  TField *liberar = TbDados->FieldByName("LIBERAR"), *frete = TbDados->FieldByName("FRETE");
  TField *financeiro = TbDados->FieldByName("FINANCEIRO"), *motivo = TbDados->FieldByName("MOTIVO");
  TField *motivoOri = TbDados->FieldByName("MOTIVO_ORI"), *fatura = TbDados->FieldByName("DT_FATURA");
  TField *faturaOri = TbDados->FieldByName("DT_FATURA_ORI"), *perDesc = TbDados->FieldByName("PER_DESC");
  TField *vlrDesc = TbDados->FieldByName("VLR_DESC"), *quantidade = TbDados->FieldByName("QTDE");
  double qtde = 0;
  for (const auto& l : liberacao::LeLista(kColunas, kNColunas, kJuncoes, sizeof kJuncoes / sizeof kJuncoes[0], onde, p,
                                          produto, tipo)) {
    TbDados->Append();
    const double valor = l.valor;
    for (size_t i = 0; i < kNColunas; ++i) {
      TField* f = campos[i];
      if (l.valores[i].IsNull()) f->Clear();
      else if (kColunas[i].tipo == ftString) f->SetAsString(Copy(Texto(l.valores[i]), 1, kColunas[i].tamanho));
      else f->SetValue(l.valores[i]);
    }
    const double liquido = valor - valor / 100 * perDesc->AsFloat() - vlrDesc->AsFloat();
    liq->SetAsFloat(liquido);
    saldo->SetAsFloat(limite->AsFloat() - liquido);
    bru->SetAsFloat(valor);
    liberar->SetAsString(financeiro->AsString() == "1" ? "S" : "N");
    frete->SetAsString(Texto(l.cif) == "1" ? "CIF" : "FOB");
    motivoOri->SetAsString(motivo->AsString());
    faturaOri->SetValue(fatura->Value());
    TbDados->Post();
    qtde += quantidade->AsFloat();
  }
  EdtTotQtd->SetText(FormatFloat("0.00", qtde));
}

void TfmLiberaPedFinan::TotalPedidos() {
  String onde = " WHERE 1 = 1";
  Parametros p;
  Condicoes(onde, p);
  String itens = onde;
  Parametros pi = p;
  if (!Trim(EdtCodPro->Text()).empty()) {
    itens += " AND I.CODIGO = :PROD";
    pi.emplace_back("PROD", Trim(EdtCodPro->Text()));
  }
  const String pedido = Funcoes::DBLocal("PEDIDO"), entidade = Funcoes::DBLocal("ENTIDADE");
  const auto t = Abre("SELECT SUM(I.PRECO * I.QTDE - I.PRECO * I.QTDE * COALESCE(P.PER_DESC, 0) / 100), "
                      "SUM(I.PRECO * I.QTDE) FROM " + pedido + " P LEFT JOIN " + Funcoes::DBLocal("PED_ITEN") +
                          " I ON (I.NUMERO = P.NUMERO) LEFT JOIN " + entidade + " E ON (E.CODCLI = P.CODCLI)" + itens,
                      pi);
  const auto d = Abre("SELECT SUM(P.VLR_DESC) FROM " + pedido + " P LEFT JOIN " + entidade + " E ON (E.CODCLI = P.CODCLI)" +
                          onde,
                      p);
  const double liquido = t.empty() ? 0 : Numero(t[0][0]), bruto = t.empty() ? 0 : Numero(t[0][1]);
  EdtTotBruto->SetText(Dinheiro(bruto));
  EdtTotLiquido->SetText(Dinheiro(liquido - (d.empty() ? 0 : Numero(d[0][0]))));
}

void TfmLiberaPedFinan::AoMudarLinha() {
  TfmLiberaBase::AoMudarLinha();
  CarregaLimiteCredito();
  CarregaValorVencido();
  MemoObsFinan->SetText(TbDados->IsEmpty() ? String() : TbDados->FieldByName("OBSCLIFINAN")->AsString());
}

// A row to release of a blocked customer is not released.
void TfmLiberaPedFinan::AntesDeGravarLinha() {
  if (TbDados->FieldByName("LIBERAR")->AsString() != "S") return;
  const String cliente = TbDados->FieldByName("CODCLI")->AsString();
  if (Funcoes::consulta::Descricao("ENTIDADE", "BLOQUEIO", "CODCLI", cliente) != "S") return;
  Mensagem("Cliente bloqueado, não é possível liberar pedido.", MB_ICONINFORMATION);
  TbDados->FieldByName("LIBERAR")->SetAsString("N");
}

void TfmLiberaPedFinan::CarregaLimiteCredito() {
  if (TbDados->IsEmpty() || Trim(TbDados->FieldByName("CODCLI")->AsString()).empty()) return;
  FatCliente = std::make_unique<TFatCliente>();
  FatCliente->Codcli = TbDados->FieldByName("CODCLI")->AsString();
  const double limite = TbDados->FieldByName("Limite")->AsFloat();
  const double receber = FatCliente->VlrEmAberto(), pedidos = FatCliente->VlrPedidos();
  FatCliente.reset();
  edtValLimite->SetText(Dinheiro(limite));
  edtValReceber->SetText(Dinheiro(receber));
  edtValPedidos->SetText(Dinheiro(pedidos));
  edtValSaldo->SetText(Dinheiro(limite - receber - pedidos));
}

// What the customer owes past its due dates, of the current company or, with FIN 90, of every
// company of the user whose receivables are their own.
void TfmLiberaPedFinan::CarregaValorVencido() {
  if (TbDados->IsEmpty() || Trim(TbDados->FieldByName("CODCLI")->AsString()).empty()) return;
  const String status = sParamFIN130 == "N" ? "('N')" : "('N', 'CH', 'CD')";
  String sql = "SELECT SUM(R.VALOR2 + COALESCE(R.JUROS, 0) - COALESCE(R.VALOR_PAGO, 0) - COALESCE(R.VAL_DEV, 0) - "
               "COALESCE(R.DESCONTO, 0)) AS VENCIDO FROM {RECEBER} R INNER JOIN {ENTIDADE} E ON (E.CODCLI = R.CODCLI) "
               "WHERE R.CODCLI = :CLI AND COALESCE(R.SITUACAO, '') <> 'P' AND R.DT_VENCTO < :HOJE AND R.VALOR2 + "
               "COALESCE(R.JUROS, 0) > COALESCE(R.VALOR_PAGO, 0) + COALESCE(R.DESCONTO, 0) + COALESCE(R.VAL_DEV, 0) AND "
               "R.STATUS IN " + status;
  const bool todas = sParamFIN90 == "S" &&
                     !Funcoes::consulta::TemLinha("SELECT 1 FROM ARQLOCAL WHERE ARQUIVO LIKE 'RECEBER_%'");
  sql = todas ? Funcoes::UnionTodasEmpresas(sql, "RECEBER", true) : Funcoes::DBLocal_SQL(sql);
  double vencido = 0;
  for (const auto& l : Abre(sql, {{"CLI", TbDados->FieldByName("CODCLI")->AsString()}, {"HOJE", Variant::FromDate(Date())}}))
    vencido += Numero(l[0]);
  EdtValAtrasado->SetText(Dinheiro(vencido));
}

void TfmLiberaPedFinan::cbAtuConsClick(TObject*) { TimerConsulta->SetEnabled(cbAtuCons->Checked()); }

void TfmLiberaPedFinan::TimerConsultaTimer(TObject* Sender) { bntConsultaClick(Sender); }

// The customer's credit limit: asked, confirmed, written with its audit row (old and new values) as
// one operation. An answer that is no number changes nothing.
void TfmLiberaPedFinan::wwDBGrid1DblClick(TObject*) {
  if (TbDados->IsEmpty()) return;
  TField* f = wwDBGrid1->SelectedField();
  if (f && SameText(f->FieldName(), "LIBERAR")) return;
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  const String cliente = TbDados->FieldByName("CODCLI")->AsString();
  const double antigo = TbDados->FieldByName("CREDITO")->AsFloat();
  String texto = FormatFloat("0.00", antigo);
  if (!InputQuery("Liberação de Pedidos", "Limite de Credito", texto)) return;
  String limpo = Trim(StringReplace(texto, ".", ""));
  double novo = 0;
  if (!TryStrToFloat(limpo, novo) || novo < 0) {
    Mensagem("Limite de crédito inválido.", MB_ICONINFORMATION);
    return;
  }
  if (novo == antigo) return;
  if (Mensagem("Alterar o limite de crédito do cliente " + cliente + " de " + FormatFloat("#,##0.00", antigo) + " para " +
                   FormatFloat("#,##0.00", novo) + "?",
               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    Executa("UPDATE " + Funcoes::DBLocal("ENTIDADE") + " SET CREDITO = :V WHERE CODCLI = :C", {{"V", novo}, {"C", cliente}});
    Funcoes::GeraLog("LIMITE DE CREDITO",
                     "ALTERACAO DO LIMITE DE CREDITO DO CLIENTE " + cliente + " DE " + Funcoes::PermanecePonto(antigo) +
                         " PARA " + Funcoes::PermanecePonto(novo),
                     Funcoes::oplAlteracao, cliente);
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
}

void TfmLiberaPedFinan::btnConfOBSFinanClick(TObject*) {
  if (TbDados->IsEmpty()) return;
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    Executa("UPDATE " + Funcoes::DBLocal("ENTIDADE") + " SET OBS_FINAN = :O WHERE CODCLI = :C",
            {{"O", MemoObsFinan->Text()}, {"C", TbDados->FieldByName("CODCLI")->AsString()}});
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
}

void TfmLiberaPedFinan::DBGrid2DrawColumnCell(TObject* Sender, const TRect&, int, TColumn*, TGridDrawState) {
  if (!QryReceber->Active() || QryReceber->IsEmpty()) return;
  const bool atrasado = QryReceber->FieldByName("DT_VENCTO")->AsDateTime() < Date() &&
                        QryReceber->FieldByName("SALDO")->AsFloat() > 0;
  static_cast<TVXDBGrid*>(Sender)->CellFont().SetColor(atrasado ? clRed : clBlack);
}
