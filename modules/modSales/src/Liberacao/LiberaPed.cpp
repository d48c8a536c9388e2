#include "Liberacao/LiberaPed.h"

#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Liberacao/LiberaComum.h"
#include "Pesquisa.h"
#include "SReport.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXQuery.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using Funcoes::consulta::Abre;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Parametros;
using Funcoes::consulta::Texto;

TfmLiberaPed* fmLiberaPed = nullptr;

namespace {

using liberacao::Coluna;

// The list's fields, each from a column of the order or of a look-up.
const Coluna kColunas[] = {
    {"NUMERO", "P.NUMERO", ftString, 12},           {"CODCLI", "E.CODCLI", ftString, 5},
    {"NOME", "E.NOME", ftString, 50},               {"PGTO", "P.PGTO", ftString, 20},
    {"DT_EMISSAO", "P.DT_EMISSAO", ftDate, 0},      {"DT_FATURA", "P.DT_FATURA", ftDate, 0},
    {"DT_ENTREGA", "P.ENTREGA", ftDate, 0},         {"BLOQUEIO", "P.BLOQUEIO", ftString, 1},
    {"MOTIVO", "P.MOTIVO", ftString, 3},            {"DESCRICAO", "M.DESCRICAO", ftString, 50},
    {"OBSCLI", "E.OBS", ftMemo, 0},                 {"CODREP", "P.CODREP", ftString, 5},
    {"NOMEREP", "R.NOME", ftString, 50},            {"COM1", "P.COM1", ftFloat, 0},
    {"COM2", "P.COM2", ftFloat, 0},                 {"CODTRAN", "P.TAB_TRANS", ftString, 5},
    {"NOMETRAN", "T.NOME", ftString, 50},           {"REDESP_CIF", "P.REDESP_CIF", ftString, 1},
    {"NOME_REDES", "TR.NOME", ftString, 80},        {"TAB_REDES", "P.TAB_REDES", ftString, 4},
    {"FAX", "E.FAX", ftString, 18},                 {"FANTASIA", "E.FANTASIA", ftString, 80},
    {"DESCONTO", "P.DESCONTO", ftString, 20},       {"PER_DESC", "P.PER_DESC", ftFloat, 0},
    {"OBSPED", "P.OBS", ftMemo, 0},                 {"CODSIT", "P.SIT_DUP", ftString, 2},
    {"DESCSIT", "SI.DESCRICAO", ftString, 30},      {"RIS", "P.RIS", ftString, 20},
    {"PED_CLI", "P.PED_CLI", ftString, 15},         {"PERC_FAT", "P.FATURA", ftInteger, 0},
    {"VLR_DESC", "P.VLR_DESC", ftCurrency, 0},      {"ENDERECO", "E.ENDERECO", ftString, 50},
    {"CEP", "E.CEP", ftString, 8},                  {"NOME_CID", "CI.NOME_CID", ftString, 50},
    {"TELEFONE", "E.TELEFONE", ftString, 30},       {"EMAIL", "E.EMAIL", ftString, 100},
    {"BAIRRO", "E.BAIRRO", ftString, 35},           {"COD_EST", "CI.COD_EST", ftString, 2},
    {"CNPJ", "E.CNPJ", ftString, 18},               {"INSCRICAO", "E.INSCRICAO", ftString, 18},
    {"CODREP_CLI", "E.CODREP", ftString, 5},        {"CLASSE", "E.CLASSE", ftString, 6},
    {"TRANSP_CLI", "E.TRANSPORTE", ftString, 4},    {"SIT_CLI", "E.SIT_CLI", ftString, 2},
    {"OBSCLIFINAN", "E.OBS_FINAN", ftMemo, 0},      {"OBSCLINOTA", "E.OBS_NOTA", ftMemo, 0},
    {"QTDE", "", ftFloat, 0},          {"COLECAO", "P.COLECAO", ftString, 4},
    {"DESC_COLECAO", "CO.DESCRICAO", ftString, 50}, {"PERIODO", "P.PERIODO", ftString, 6},
    {"DESC_PERIODO", "PZ.DESCRICAO", ftString, 60}, {"COD_ATVD", "E.COD_ATVD", ftString, 4},
    {"DESC_ATVD", "A.DESCRICAO", ftString, 50},     {"COMPLEMENTO", "E.COMPLEMENTO", ftString, 50},
    {"NUM_END", "E.NUM_END", ftString, 15},
};

const liberacao::Juncao kJuncoes[] = {
    {"E", "ENTIDADE", "CODCLI", "P.CODCLI"}, {"M", "MENSAGEM", "CODMEN", "P.MOTIVO"},
    {"R", "REPRESEN", "CODREP", "P.CODREP"}, {"T", "TABTRAN", "CODIGO", "P.TAB_TRANS"},
    {"TR", "TABTRAN", "CODIGO", "P.TAB_REDES"}, {"SI", "TABSIT", "CODIGO", "P.SIT_DUP"},
    {"CE", "CADCEP", "CEP", "E.CEP"}, {"CI", "CIDADE", "COD_CID", "CE.COD_CID"},
    {"CO", "COLECAO", "CODIGO", "P.COLECAO"}, {"PZ", "TABPRZ", "PRAZO", "P.PERIODO"},
    {"A", "ATIVIDADE", "CODIGO", "E.COD_ATVD"},
};

String TipoDoPedido(int item) { return item == 1 ? "P" : item == 2 ? "M" : ""; }

}  // namespace

VX_LAYOUT(TfmLiberaPed,
          VX_MEMBERS(EdtNumero, EdtCodPro, EdtDescPro, EdtCodCli, EdtNomeCli, EdtCodRep, edtCodCol, edtCodGrupoCli,
                     EdtPerIni, EdtPerFim, PqProduto, PqCliente, PqRepresen, PqColecao, PqGrupoCli, PqPerIni, PqPerFim,
                     PqMotivo, dtInicio, dtFim, DtEmiIni, DtEmiFim, rgTipoPedido, rdgFiltro, TbDados, wwDBGrid1,
                     btnConfirma, BitBtn1, BitBtn8, BitBtn19, IncluirObservaonoPedido1, EdtTotLiquido, EdtTotBruto,
                     PageControl1, tsDetalhes, tsReceber, tsHistorico, tsObservacoes, tsDocumentos, QryItens,
                     EdtValorTotalDetalhes, EdtTotQtde, EdtTotValBruto, EdtTotValLiq, EdtTotMargem, QryReceber,
                     RgReceber, CbEmpresas, EdtValor, EdtValorPago, EdtSaldo, DtIni, DtFin, RgSituacao, RgOrdem, QryRel,
                     prReport, prTxReport, prPreviewPanel1, TbArquivos, DBGrid3, edtDescCol, edtDescGrupoCli, EdtObs)
              VX_HANDLERS(FormCreate, FormClose, FormKeyPress, EdtCodProChange, EdtCodCliChange, EdtCodCliExit,
                          rgTipoPedidoClick, PqCodigoFechaPesquisa, PqListaFechaPesquisa, LimpaListaClick,
                          bntConsultaClick, BitBtn1Click, BitBtn8Click, BitBtn19Click, IncluirObservaonoPedido1Click,
                          wwDBGrid1KeyDown, wwDBGrid1DrawColumnCell, PqMotivoFechaPesquisa, PageControl1Change,
                          RgReceberClick, BitBtn3Click, BitBtn4Click, BitBtn6Click, BitBtn9Click, BitBtn7Click,
                          BitBtn2Click, ExportaClick, BitBtn10Click, BitBtn11Click, DBGrid3DblClick, edtCodColChange,
                          edtCodGrupoCliChange))

TfmLiberaPed::TfmLiberaPed(TComponent* AOwner) : TfmLiberaBase(AOwner) {
  LoadLayout(this);
  fmLiberaPed = this;
}

void TfmLiberaPed::edtCodColChange(TObject*) {
  edtDescCol->SetText(Funcoes::consulta::Descricao("COLECAO", "DESCRICAO", "CODIGO", Trim(edtCodCol->Text())));
}

void TfmLiberaPed::edtCodGrupoCliChange(TObject*) {
  edtDescGrupoCli->SetText(Funcoes::consulta::Descricao("GRUPO_CLI", "DESCRICAO", "CODIGO", Trim(edtCodGrupoCli->Text())));
}

void TfmLiberaPed::MontaLista() {
  CampoLista("ValorLiq", ftCurrency);
  CampoLista("LIBERAR", ftString, 1);
  for (const Coluna& c : kColunas) CampoLista(c.campo, c.tipo, c.tamanho);
  CampoLista("FRETE", ftString, 3);
  CampoLista("MOTIVO_ORI", ftString, 3);
  CampoLista("DT_FATURA_ORI", ftDate);
  CampoLista("ValorBruto", ftCurrency);
}

void TfmLiberaPed::Condicoes(String& onde, Parametros& p, bool comProduto) {
  onde += " AND P.DT_FATURA BETWEEN :FAT1 AND :FAT2";
  p.emplace_back("FAT1", Variant::FromDate(Trunc(dtInicio->Date())));
  p.emplace_back("FAT2", Variant::FromDate(Trunc(dtFim->Date())));
  switch (rdgFiltro->ItemIndex()) {
    case 0: onde += " AND P.BLOQUEIO = '0'"; break;
    case 1: onde += " AND P.FINANCEIRO = '0'"; break;
    case 2: onde += " AND P.BLOQUEIO = '0' AND P.FINANCEIRO = '1'"; break;
    default: break;
  }
  CondicoesComuns(onde, p, false);
  if (!Trim(EdtObs->Text()).empty()) {
    onde += " AND UPPER(P.OBS) LIKE :OBS";
    p.emplace_back("OBS", "%" + UpperCase(Trim(EdtObs->Text())) + "%");
  }
  if (!Trim(edtCodCol->Text()).empty()) {
    onde += " AND P.COLECAO = :COL";
    p.emplace_back("COL", Trim(edtCodCol->Text()));
  }
  if (!Trim(edtCodGrupoCli->Text()).empty()) {
    onde += " AND E.GRUPO = :GRU";
    p.emplace_back("GRU", Trim(edtCodGrupoCli->Text()));
  }
  if (comProduto && !Trim(EdtCodPro->Text()).empty()) p.emplace_back("PROD", Trim(EdtCodPro->Text()));
}

void TfmLiberaPed::PreencheLista() {
  const bool produto = !Trim(EdtCodPro->Text()).empty();
  const String tipo = TipoDoPedido(rgTipoPedido->ItemIndex());
  String onde = " WHERE 1 = 1";
  Parametros p;
  Condicoes(onde, p, produto);
  const size_t n = sizeof kColunas / sizeof kColunas[0];
  std::vector<TField*> campos(n);
  for (size_t i = 0; i < n; ++i) campos[i] = TbDados->FieldByName(kColunas[i].campo);
  TField *liq = TbDados->FieldByName("ValorLiq"), *bru = TbDados->FieldByName("ValorBruto");
  TField *liberar = TbDados->FieldByName("LIBERAR"), *frete = TbDados->FieldByName("FRETE");
  TField *bloqueio = TbDados->FieldByName("BLOQUEIO"), *motivo = TbDados->FieldByName("MOTIVO");
  TField *motivoOri = TbDados->FieldByName("MOTIVO_ORI"), *fatura = TbDados->FieldByName("DT_FATURA");
  TField *faturaOri = TbDados->FieldByName("DT_FATURA_ORI"), *perDesc = TbDados->FieldByName("PER_DESC");
  TField* vlrDesc = TbDados->FieldByName("VLR_DESC");
  for (const auto& l : liberacao::LeLista(kColunas, n, kJuncoes, sizeof kJuncoes / sizeof kJuncoes[0], onde, p, produto,
                                          tipo)) {
    TbDados->Append();
    const double valor = l.valor;
    for (size_t i = 0; i < n; ++i) {
      TField* f = campos[i];
      if (l.valores[i].IsNull()) f->Clear();
      else if (kColunas[i].tipo == ftString) f->SetAsString(Copy(Texto(l.valores[i]), 1, kColunas[i].tamanho));
      else f->SetValue(l.valores[i]);
    }
    liq->SetAsFloat(valor - valor / 100 * perDesc->AsFloat() - vlrDesc->AsFloat());
    bru->SetAsFloat(valor);
    liberar->SetAsString(bloqueio->AsString() == "1" ? "S" : "N");
    frete->SetAsString(Texto(l.cif) == "1" ? "CIF" : "FOB");
    motivoOri->SetAsString(motivo->AsString());
    faturaOri->SetValue(fatura->Value());
    TbDados->Post();
  }
}

// "Total Líquido" and "Total Bruto" of the open quantity of the orders the filters give (without the
// kind of item and the rule of an open line).
void TfmLiberaPed::TotalPedidos() {
  const bool produto = !Trim(EdtCodPro->Text()).empty();
  String onde = " WHERE 1 = 1";
  Parametros p;
  Condicoes(onde, p, false);
  String itens = onde;
  Parametros pi = p;
  if (produto) {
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
  EdtTotBruto->SetText(FormatFloat("#,##0.00", bruto));
  EdtTotLiquido->SetText(FormatFloat("#,##0.00", liquido - (d.empty() ? 0 : Numero(d[0][0]))));
}
