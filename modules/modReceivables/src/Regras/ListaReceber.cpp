#include "Regras/ListaReceber.h"

#include <cmath>

#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"
#include "Regras/Titulos.h"
#include "VXQuery.h"
#include "vcl/memds.h"

using namespace vcl;

namespace Receber {

namespace {

using Funcoes::consulta::Parametros;

// The fields of the list in the screen's order: name, type, text size.
struct CampoLista {
  const char* nome;
  TFieldType tipo;
  int tamanho;
};
const CampoLista kCampos[] = {
    {"CODCLI", ftString, 5},         {"NOME", ftString, 80},           {"NUMERO", ftString, 12},
    {"DT_EMISSAO", ftDate, 0},       {"DT_VENCTO", ftDate, 0},         {"VALOR2", ftFloat, 0},
    {"VALOR_PAGO", ftFloat, 0},      {"FATURA", ftString, 9},          {"NUMERO_CH", ftString, 10},
    {"VALOR", ftFloat, 0},           {"BANCO", ftString, 3},           {"SITUACAO", ftString, 2},
    {"OBS", ftString, 250},          {"NOME_BANCO", ftString, 40},     {"DESCSIT", ftString, 50},
    {"DT_COMISSAO", ftDate, 0},      {"CONTA_COB", ftString, 13},      {"SALDO", ftFloat, 0},
    {"TIPO_DOC", ftString, 3},       {"DT_PAGTOB", ftDate, 0},         {"NOMCEP", ftString, 50},
    {"ESTCEP", ftString, 2},         {"TAXA", ftFloat, 0},             {"CNPJ", ftString, 18},
    {"GRUPO", ftString, 4},          {"DESC_GRUPO", ftString, 50},     {"SITCLI", ftString, 2},
    {"DESC_SITCLI", ftString, 50},   {"NRBANCO", ftString, 20},        {"DT_ENVIO", ftDate, 0},
    {"EMAIL", ftString, 100},        {"BORDERO", ftInteger, 0},        {"SITE", ftString, 50},
    {"CLASSE", ftString, 6},         {"DESC_CLASSE", ftString, 50},    {"DIAS", ftInteger, 0},
    {"CODREP", ftString, 5},         {"NOME_REP", ftString, 100},      {"CODCLI_REP", ftString, 5},
    {"NOME_CLI_REP", ftString, 100}, {"RESPON_REP", ftString, 40},     {"COD_HISTORICO", ftString, 4},
    {"DESC_HISTORICO", ftString, 50}, {"ORIGINAL", ftDate, 0},         {"DESCONTO", ftFloat, 0},
    {"JUROS", ftFloat, 0},           {"VAL_DEV", ftFloat, 0},          {"STATUS", ftString, 2},
    {"EMPRESA", ftString, 4},
};
constexpr int kTipoDoc = 18, kDias = 35;

// The statement's columns, one per field; the list type comes from STATUS and the days are counted
// afterwards (their places select nothing of their own).
const char* const kColunas =
    "SELECT RECEBER.CODCLI, CLIENTE.NOME, RECEBER.NUMERO, RECEBER.DT_EMISSAO, RECEBER.DT_VENCTO, RECEBER.VALOR2, "
    "RECEBER.VALOR_PAGO, RECEBER.FATURA, RECEBER.NUMERO_CH, RECEBER.VALOR, RECEBER.BANCO, RECEBER.SITUACAO, "
    "RECEBER.OBS, CADBAN.NOME_BANCO, TABSIT.DESCRICAO AS DESCSIT, RECEBER.DT_COMISSAO, BORDERO.CONTA AS CONTA_COB, "
    "%SALDO% AS SALDO, RECEBER.STATUS AS TIPO_DOC, "
    "(SELECT MAX(B.DT_PAGTO) FROM {RECEBERB} B WHERE B.NUMERO = RECEBER.NUMERO) AS DT_PAGTOB, "
    "CIDADE.NOME_CID AS NOMCEP, CIDADE.COD_EST AS ESTCEP, RECEBER.TAXA, CLIENTE.CNPJ, CLIENTE.GRUPO, "
    "GRUPO.DESCRICAO AS DESC_GRUPO, CLIENTE.SIT_CLI AS SITCLI, SITCLI.DESCRICAO AS DESC_SITCLI, RECEBER.NRBANCO, "
    "RECEBER.DT_ENVIO, CLIENTE.EMAIL, RECEBER.BORDERO, CLIENTE.SITE, RECEBER.CLASSE, "
    "SUBGRUPO.DESCRICAO AS DESC_CLASSE, 0 AS DIAS, RECEBER.CODREP, REPRESEN.NOME AS NOME_REP, "
    "REPRESEN.CODCLI AS CODCLI_REP, ENT_REP.NOME AS NOME_CLI_REP, REPRESEN.RESPON AS RESPON_REP, "
    "RECEBER.HISTORICO AS COD_HISTORICO, HISTCP.DESCRICAO AS DESC_HISTORICO, RECEBER.ORIGINAL, RECEBER.DESCONTO, "
    "RECEBER.JUROS, RECEBER.VAL_DEV, RECEBER.STATUS, '{}' AS EMPRESA\n"
    "FROM {RECEBER} RECEBER\n"
    "LEFT JOIN {ENTIDADE} CLIENTE ON (CLIENTE.CODCLI = RECEBER.CODCLI)\n"
    "LEFT JOIN {CADBAN} CADBAN ON (CADBAN.BANCO = RECEBER.BANCO)\n"
    "LEFT JOIN {TABSIT} TABSIT ON (TABSIT.CODIGO = RECEBER.SITUACAO)\n"
    "LEFT JOIN {CADCEP} CADCEP ON (CADCEP.CEP = CLIENTE.CEP)\n"
    "LEFT JOIN {CIDADE} CIDADE ON (CIDADE.COD_CID = CADCEP.COD_CID)\n"
    "LEFT JOIN {BORDERO} BORDERO ON (BORDERO.NUMERO = RECEBER.BORDERO AND BORDERO.TIPO = 'R')\n"
    "LEFT JOIN {GRUPO_CLI} GRUPO ON (GRUPO.CODIGO = CLIENTE.GRUPO)\n"
    "LEFT JOIN {SITCLI} SITCLI ON (SITCLI.CODIGO = CLIENTE.SIT_CLI)\n"
    "LEFT JOIN {SUBGRUPO} SUBGRUPO ON (SUBGRUPO.CODIGO = RECEBER.CLASSE)\n"
    "LEFT JOIN {REPRESEN} REPRESEN ON (REPRESEN.CODREP = RECEBER.CODREP)\n"
    "LEFT JOIN {ENTIDADE} ENT_REP ON (ENT_REP.CODCLI = REPRESEN.CODCLI)\n"
    "LEFT JOIN {HISTCP} HISTCP ON (HISTCP.HISTORICO = RECEBER.HISTORICO)\n";

Variant Data(TDateTime d) { return Variant::FromDate(std::floor(d)); }

// A date read from the statement: the empty date (30/12/1899 or earlier) and null stay empty.
Variant DataLida(const Variant& v) {
  if (v.IsNull()) return Variant();
  const TDateTime d = v.AsDateTime();
  return d <= 0 ? Variant() : Variant::FromDate(d);
}

double Num(const Variant& v) { return v.IsNull() ? 0.0 : v.AsFloat(); }

}  // namespace

String PadraoContem(const String& texto) {
  String r = "%";
  for (char c : texto) {
    if (c == '!' || c == '%' || c == '_') r += '!';
    r += c;
  }
  return r + "%";
}

void CriaListaReceber(TClientDataSet* lista) {
  lista->Close();
  lista->Fields().Clear();
  lista->FieldDefs().Clear();
  for (const CampoLista& c : kCampos) lista->FieldDefs().Add(c.nome, c.tipo, c.tamanho);
  lista->CreateDataSet();
  for (const CampoLista& c : kCampos)
    if (c.tipo == ftFloat)
      if (auto* f = dynamic_cast<TNumericField*>(lista->FieldByName(c.nome))) f->SetDisplayFormat("###,##0.00");
}

String SqlListaReceber(const TFiltroReceber& f, Parametros& p) {
  String onde = "WHERE ";
  // The types ticked; a cancelled title is never listed.
  String tipos;
  const std::pair<bool, const char*> caixas[] = {
      {f.Duplicatas, "N"}, {f.Antecipacoes, "A"}, {f.Orcamentos, "O"}, {f.Desdobradas, "D"},
      {f.Agrupadas, "G"},  {f.Devolucao, "DV"},   {f.Cheques, "CH"},   {f.ChequesDev, "CD"}};
  for (auto [marcada, codigo] : caixas)
    if (marcada) tipos += String(tipos.empty() ? "" : ", ") + "'" + codigo + "'";
  onde += tipos.empty() ? String("1 <> 1") : "RECEBER.STATUS IN (" + tipos + ")";

  auto igual = [&](const char* coluna, const char* nome, const String& valor) {
    if (Trim(valor).empty()) return;
    onde += String("\nAND ") + coluna + " = :" + nome;
    p.emplace_back(nome, Variant(Trim(valor)));
  };
  igual("RECEBER.CODCLI", "CODCLI", f.Cliente);
  igual("RECEBER.SITUACAO", "SITUACAO", f.Situacao);
  igual("RECEBER.FATURA", "FATURA", f.Fatura);
  igual("RECEBER.CODREP", "CODREP", f.Representante);
  igual("RECEBER.BANCO", "BANCO", f.Banco);
  igual("RECEBER.CLASSE", "CLASSE", f.Classe);
  if (!Trim(f.Bordero).empty()) {
    // A number that is not one matches no title.
    int64_t b = 0;
    const bool numero = TryStrToInt(Trim(f.Bordero), b);
    onde += "\nAND RECEBER.BORDERO = :BORDERO";
    p.emplace_back("BORDERO", Variant(numero ? b : int64_t(-1)));
  }
  if (!Trim(f.NrBanco).empty()) {
    onde += "\nAND RECEBER.NRBANCO LIKE :NRBANCO ESCAPE '!'";
    p.emplace_back("NRBANCO", Variant(PadraoContem(Trim(f.NrBanco))));
  }
  igual("RECEBER.PEDIDO", "PEDIDO", f.Pedido);
  igual("RECEBER.NUMERO_CH", "NUMERO_CH", f.Cheque);
  igual("RECEBER.HISTORICO", "HISTORICO", f.Historico);
  const bool pedCliente = !Trim(f.PedCliente).empty();
  igual("PEDIDO.PED_CLI", "PED_CLI", f.PedCliente);

  if (f.VencimentoDe > 0) {
    onde += "\nAND RECEBER.DT_VENCTO >= :VENCDE";
    p.emplace_back("VENCDE", Data(f.VencimentoDe));
  }
  if (f.VencimentoAte > 0) {
    onde += "\nAND RECEBER.DT_VENCTO <= :VENCATE";
    p.emplace_back("VENCATE", Data(f.VencimentoAte));
  }
  onde += "\nAND RECEBER.VALOR2 BETWEEN :VALORDE AND :VALORATE";
  p.emplace_back("VALORDE", Variant(f.ValorDe));
  p.emplace_back("VALORATE", Variant(f.ValorAte));
  onde += "\nAND RECEBER.DT_EMISSAO BETWEEN :EMISDE AND :EMISATE";
  p.emplace_back("EMISDE", Data(f.EmissaoDe));
  p.emplace_back("EMISATE", Data(f.EmissaoAte));
  if (f.EnvioDe > 0) {
    onde += "\nAND RECEBER.DT_ENVIO >= :ENVIODE";
    p.emplace_back("ENVIODE", Data(f.EnvioDe));
  }
  if (f.EnvioAte > 0) {
    onde += "\nAND RECEBER.DT_ENVIO <= :ENVIOATE";
    p.emplace_back("ENVIOATE", Data(f.EnvioAte));
  }

  const String saldo = kSaldoSQL;
  switch (f.Situacao_) {
    case 1: onde += "\nAND " + saldo + " > 0.005 AND COALESCE(RECEBER.SITUACAO, '') <> 'P'"; break;
    case 2: onde += "\nAND " + saldo + " > 0.005 AND RECEBER.SITUACAO = 'P'"; break;
    case 3: onde += "\nAND " + saldo + " <= 0.005"; break;
    case 4: onde += "\nAND " + saldo + " > 0.005"; break;
    default: break;
  }
  const TDateTime hoje = f.Hoje > 0 ? f.Hoje : Date();
  if (f.Opcao == 1 || f.Opcao == 2) {
    onde += String("\nAND RECEBER.DT_VENCTO ") + (f.Opcao == 1 ? "<" : ">=") + " :HOJE";
    p.emplace_back("HOJE", Data(hoje));
  }
  if (!Trim(f.Observacao).empty()) {
    onde += "\nAND RECEBER.OBS LIKE :OBS ESCAPE '!'";
    p.emplace_back("OBS", Variant(PadraoContem(Trim(f.Observacao))));
  }
  using Funcoes::consulta::CodigosDaLista;
  using Funcoes::consulta::CondicaoEm;
  String listas = CondicaoEm("CLIENTE.GRUPO", "GRP", CodigosDaLista(f.Grupos), p) +
                  CondicaoEm("CLIENTE.SIT_CLI", "TPC", CodigosDaLista(f.TiposCliente), p) +
                  CondicaoEm("CIDADE.COD_CID", "CID", CodigosDaLista(f.Cidades), p) +
                  CondicaoEm("CIDADE.COD_EST", "UF", CodigosDaLista(f.Estados), p);
  if (!listas.empty()) onde += "\n" + listas;

  String sql = StringReplace(kColunas, "%SALDO%", saldo);
  if (pedCliente) sql += "LEFT JOIN {PEDIDO} PEDIDO ON (PEDIDO.NUMERO = RECEBER.PEDIDO)\n";
  sql += onde + "\n";
  sql = f.TodasEmpresas ? Funcoes::UnionTodasEmpresas(sql, "RECEBER", true) : Funcoes::DBLocal_SQL(sql);
  // DT_VENCTO and NUMERO by position: the same over a union.
  return sql + "ORDER BY 5, 3";
}

TTotaisReceber CarregaListaReceber(TClientDataSet* lista, const TFiltroReceber& filtro) {
  Parametros p;
  const String sql = SqlListaReceber(filtro, p);
  TVXQuery q;
  q.SetDatabase(&Funcoes::consulta::Banco());
  q.SQL().SetText(sql);
  for (auto& [nome, valor] : p) q.ParamByName(nome)->Value = valor;
  q.Open();

  const TDateTime hoje = std::floor(filtro.Hoje > 0 ? filtro.Hoje : Date());
  const int n = int(std::size(kCampos));
  std::vector<TField*> campos(static_cast<size_t>(n), nullptr);
  for (int i = 0; i < n && i < q.FieldCount(); ++i) campos[size_t(i)] = q.Fields().Fields(i);
  std::vector<bool> data(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) data[size_t(i)] = kCampos[i].tipo == ftDate;

  TTotaisReceber t;
  lista->DisableControls();
  try {
    if (!lista->Active()) CriaListaReceber(lista);
    lista->EmptyDataSet();
    for (; !q.Eof(); q.Next()) {
      TRecordValues v(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) {
        if (!campos[size_t(i)]) continue;
        Variant x = campos[size_t(i)]->Value();
        v[size_t(i)] = data[size_t(i)] ? DataLida(x) : std::move(x);
      }
      const String status = v[kTipoDoc].IsNull() ? String() : v[kTipoDoc].AsString();
      v[kTipoDoc] = Variant(TipoDoc(status));
      const double valor2 = Num(v[5]), pago = Num(v[6]), desconto = Num(v[44]), saldo = Num(v[17]);
      const TDateTime vencto = v[4].IsNull() ? 0 : v[4].AsDateTime();
      const TDateTime pagto = v[19].IsNull() ? 0 : v[19].AsDateTime();
      auto dias = DiasVencimento(vencto, pagto, saldo, hoje);
      v[kDias] = dias ? Variant(*dias) : Variant();
      t.Total += Currency(valor2);
      t.Pago += Currency(pago);
      t.Desconto += Currency(desconto);
      t.Saldo += Currency(Arred2(saldo));
      ++t.Titulos;
      lista->AppendRecordValues(std::move(v));
    }
    lista->First();
  } catch (...) {
    lista->EnableControls();
    throw;
  }
  lista->EnableControls();
  return t;
}

}  // namespace Receber
