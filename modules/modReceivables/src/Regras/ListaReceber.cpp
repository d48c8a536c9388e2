#include "Regras/ListaReceber.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"
#include "Regras/Titulos.h"
#include "VXDatabase.h"
#include "VXDialect.h"
#include "vcl/dbdriver.h"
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

namespace {

// The titles' own columns the list shows, in this order.
enum ColTitulo {
  tCODCLI, tNUMERO, tDT_EMISSAO, tDT_VENCTO, tVALOR2, tVALOR_PAGO, tFATURA, tNUMERO_CH, tVALOR, tBANCO, tSITUACAO,
  tOBS, tDT_COMISSAO, tSTATUS, tTAXA, tNRBANCO, tDT_ENVIO, tBORDERO, tCLASSE, tCODREP, tHISTORICO, tORIGINAL,
  tDESCONTO, tJUROS, tVAL_DEV, tEMPRESA
};
const char* const kColunasTitulo =
    "SELECT RECEBER.CODCLI, RECEBER.NUMERO, RECEBER.DT_EMISSAO, RECEBER.DT_VENCTO, RECEBER.VALOR2, "
    "RECEBER.VALOR_PAGO, RECEBER.FATURA, RECEBER.NUMERO_CH, RECEBER.VALOR, RECEBER.BANCO, RECEBER.SITUACAO, "
    "RECEBER.OBS, RECEBER.DT_COMISSAO, RECEBER.STATUS, RECEBER.TAXA, RECEBER.NRBANCO, RECEBER.DT_ENVIO, "
    "RECEBER.BORDERO, RECEBER.CLASSE, RECEBER.CODREP, RECEBER.HISTORICO, RECEBER.ORIGINAL, RECEBER.DESCONTO, "
    "RECEBER.JUROS, RECEBER.VAL_DEV, '{}' AS EMPRESA\nFROM {RECEBER} RECEBER\n";

// The statement of the titles (once per company of the user with "Todas Empresas"), without order:
// the rows are ordered in memory, which spares the server a sort of every row of the list.
String SqlTitulos(const TFiltroReceber& f, Parametros& p) {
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
  if (!Trim(f.PedCliente).empty()) {
    onde += "\nAND RECEBER.PEDIDO IN (SELECT PEDIDO.NUMERO FROM {PEDIDO} PEDIDO WHERE PEDIDO.PED_CLI = :PED_CLI)";
    p.emplace_back("PED_CLI", Variant(Trim(f.PedCliente)));
  }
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
  if (f.Opcao == 1 || f.Opcao == 2) {
    onde += String("\nAND RECEBER.DT_VENCTO ") + (f.Opcao == 1 ? "<" : ">=") + " :HOJE";
    p.emplace_back("HOJE", Data(f.Hoje > 0 ? f.Hoje : Date()));
  }
  if (!Trim(f.Observacao).empty()) {
    onde += "\nAND RECEBER.OBS LIKE :OBS ESCAPE '!'";
    p.emplace_back("OBS", Variant(PadraoContem(Trim(f.Observacao))));
  }
  return String(kColunasTitulo) + onde + "\n";
}

// Statements of a list over one company or all of the user's, run on the shared connection straight
// through the driver (the rows go once into the list, not through a query's own copy of them).
class Leitor {
public:
  explicit Leitor(bool todas) : todas_(todas), db_(Funcoes::consulta::Banco()) {}
  // The statement over the companies ("{ROOT}" tables, "'{}'" for the company), opened.
  std::unique_ptr<IDbCursor> Abre(const String& sql, const Parametros& p) {
    const String texto = todas_ ? Funcoes::UnionTodasEmpresas(sql, "RECEBER", true) : Funcoes::DBLocal_SQL(sql);
    st_ = db_.Driver()->Prepare(vx::dialect::RewriteSQL(std::string(texto) + "\r\n", std::string(db_.DriverName)),
                                &db_.Transaction()->Handle());
    for (const auto& [nome, valor] : p) st_->SetParam(nome, valor);
    return st_->Open();
  }
  // The same, row by row.
  template <class F>
  void Le(const String& sql, const Parametros& p, F&& linha) {
    auto cursor = Abre(sql, p);
    std::vector<Variant> v;
    while (cursor->Fetch(v)) linha(v);
  }

private:
  bool todas_;
  TVXDatabase& db_;
  std::unique_ptr<IDbStatement> st_;
};

// A key read from a statement: its text as it stands (a copy only for another kind of value or for
// blanks around it, which the server's comparisons ignore).
class Chave {
public:
  explicit Chave(const Variant& v) {
    if (v.kind() == Variant::Kind::Text) {
      const String& t = v.GetText();
      if (t.empty() || (t.front() != ' ' && t.back() != ' ')) {
        ref_ = &t;
        return;
      }
      copia_ = Trim(t);
    } else if (!v.IsNull()) {
      copia_ = Trim(v.AsString());
    }
    ref_ = &copia_;
  }
  const String& operator*() const { return *ref_; }

private:
  const String* ref_ = nullptr;
  String copia_;
};

// A small table of each company by its key: the columns after the company and the key.
class Tabela {
public:
  void Le(Leitor& l, const String& sql) {
    l.Le(sql, {}, [&](std::vector<Variant>& v) {
      auto& m = Empresa(*Chave(v[0]));
      m[*Chave(v[1])] = std::vector<Variant>(std::make_move_iterator(v.begin() + 2), std::make_move_iterator(v.end()));
    });
  }
  // The rows of a company; a table that one company shares with the others answers for all.
  const std::unordered_map<String, std::vector<Variant>>* DaEmpresa(const String& empresa) const {
    for (const auto& [e, m] : empresas_)
      if (e == empresa) return &m;
    return empresas_.size() == 1 ? &empresas_.front().second : nullptr;
  }

private:
  std::unordered_map<String, std::vector<Variant>>& Empresa(const String& e) {
    for (auto& [x, m] : empresas_)
      if (x == e) return m;
    empresas_.emplace_back(e, std::unordered_map<String, std::vector<Variant>>{});
    return empresas_.back().second;
  }
  std::vector<std::pair<String, std::unordered_map<String, std::vector<Variant>>>> empresas_;
};

// One table's rows of the company of the row being filled.
class Linhas {
public:
  void Empresa(const Tabela& t, const String& empresa) { m_ = t.DaEmpresa(empresa); }
  const std::vector<Variant>* Busca(const String& chave) const {
    if (!m_ || chave.empty()) return nullptr;
    auto r = m_->find(chave);
    return r == m_->end() ? nullptr : &r->second;
  }
  Variant Coluna(const String& chave, size_t i) const {
    const auto* r = Busca(chave);
    return r && i < r->size() ? (*r)[i] : Variant();
  }

private:
  const std::unordered_map<String, std::vector<Variant>>* m_ = nullptr;
};

std::unordered_set<String> Conjunto(const String& lista) {
  std::unordered_set<String> r;
  for (const String& c : Funcoes::consulta::CodigosDaLista(lista)) r.insert(Trim(c));
  return r;
}

}  // namespace

TTotaisReceber CarregaListaReceber(TClientDataSet* lista, const TFiltroReceber& filtro) {
  Leitor leitor(filtro.TodasEmpresas);
  // What the titles show of other tables, then the titles (a failing statement leaves the list as it was).
  enum { CLI, CEP, CID, BAN, SIT, BOR, GRU, TPC, CLA, REP, HIS, PAG, N };
  Tabela tabelas[N];
  const char* const sql[N] = {
      "SELECT '{}', CODCLI, NOME, CNPJ, GRUPO, SIT_CLI, EMAIL, SITE, CEP FROM {ENTIDADE}",
      "SELECT '{}', CEP, COD_CID FROM {CADCEP}",
      "SELECT '{}', COD_CID, NOME_CID, COD_EST FROM {CIDADE}",
      "SELECT '{}', BANCO, NOME_BANCO FROM {CADBAN}",
      "SELECT '{}', CODIGO, DESCRICAO FROM {TABSIT}",
      "SELECT '{}', NUMERO, CONTA FROM {BORDERO} WHERE TIPO = 'R'",
      "SELECT '{}', CODIGO, DESCRICAO FROM {GRUPO_CLI}",
      "SELECT '{}', CODIGO, DESCRICAO FROM {SITCLI}",
      "SELECT '{}', CODIGO, DESCRICAO FROM {SUBGRUPO}",
      "SELECT '{}', CODREP, NOME, CODCLI, RESPON FROM {REPRESEN}",
      "SELECT '{}', HISTORICO, DESCRICAO FROM {HISTCP}",
      "SELECT '{}', NUMERO, MAX(DT_PAGTO) FROM {RECEBERB} GROUP BY NUMERO",
  };
  for (int i = 0; i < N; ++i) tabelas[i].Le(leitor, sql[i]);
  Parametros p;
  auto cursor = leitor.Abre(SqlTitulos(filtro, p), p);

  // Filters on the customer's group, type, city and state.
  const auto fGrupos = Conjunto(filtro.Grupos), fTipos = Conjunto(filtro.TiposCliente),
             fCidades = Conjunto(filtro.Cidades), fEstados = Conjunto(filtro.Estados);

  const TDateTime hoje = std::floor(filtro.Hoje > 0 ? filtro.Hoje : Date());
  TTotaisReceber t;
  int64_t centavos[4] = {0, 0, 0, 0};  // the totals, exact
  Linhas l[N];
  String empresa = "\x01";
  lista->DisableControls();
  try {
    if (!lista->Active()) CriaListaReceber(lista);
    lista->SetIndexName("");  // an order a user picked on the grid ends with the query
    lista->IndexDefs().Clear();
    lista->SetIndexFieldNames("");
    lista->EmptyDataSet();
    std::vector<Variant> r;
    while (cursor->Fetch(r)) {
      if (const String& e = *Chave(r[tEMPRESA]); e != empresa) {
        empresa = e;
        for (int i = 0; i < N; ++i) l[i].Empresa(tabelas[i], empresa);
      }
      const auto* cli = l[CLI].Busca(*Chave(r[tCODCLI]));
      auto c = [&](size_t k) { return cli && k < cli->size() ? (*cli)[k] : Variant(); };
      const Variant vGrupo = c(2), vTipoCli = c(3), vCep = c(6);  // the keys below refer to these
      const Chave grupo(vGrupo), tipoCli(vTipoCli), cep(vCep);
      const auto* cid = l[CID].Busca(*Chave(l[CEP].Coluna(*cep, 0)));
      const Variant nomeCid = cid ? (*cid)[0] : Variant(), estado = cid ? (*cid)[1] : Variant();
      if (!fGrupos.empty() && !fGrupos.count(*grupo)) continue;
      if (!fTipos.empty() && !fTipos.count(*tipoCli)) continue;
      if (!fCidades.empty() && !fCidades.count(*Chave(l[CEP].Coluna(*cep, 0)))) continue;
      if (!fEstados.empty() && !fEstados.count(*Chave(estado))) continue;

      const double valor2 = Num(r[tVALOR2]), pago = Num(r[tVALOR_PAGO]), desconto = Num(r[tDESCONTO]);
      const double saldo = Saldo(valor2, Num(r[tJUROS]), pago, desconto, Num(r[tVAL_DEV]));
      Variant vencto = DataLida(r[tDT_VENCTO]);
      Variant pagamento = DataLida(l[PAG].Coluna(*Chave(r[tNUMERO]), 0));
      const auto dias = DiasVencimento(vencto.IsNull() ? 0 : vencto.AsDateTime(),
                                       pagamento.IsNull() ? 0 : pagamento.AsDateTime(), saldo, hoje);
      const auto* rep = l[REP].Busca(*Chave(r[tCODREP]));
      auto cr = [&](size_t k) { return rep && k < rep->size() ? (*rep)[k] : Variant(); };
      const Variant codcliRep = cr(1);

      // What the row shows of other tables, before its own values move into the list.
      Variant nomeBanco = l[BAN].Coluna(*Chave(r[tBANCO]), 0), descSit = l[SIT].Coluna(*Chave(r[tSITUACAO]), 0);
      Variant contaCob = l[BOR].Coluna(r[tBORDERO].IsNull() ? String() : IntToStr(r[tBORDERO].AsInteger()), 0);
      Variant descClasse = l[CLA].Coluna(*Chave(r[tCLASSE]), 0), descHist = l[HIS].Coluna(*Chave(r[tHISTORICO]), 0);
      Variant tipoDoc(TipoDoc(*Chave(r[tSTATUS])));
      TRecordValues v;
      v.reserve(std::size(kCampos));
      auto mv = [&](int coluna) { v.push_back(std::move(r[size_t(coluna)])); };
      auto dt = [&](int coluna) { v.push_back(DataLida(r[size_t(coluna)])); };
      auto vl = [&](Variant x) { v.push_back(std::move(x)); };
      mv(tCODCLI);           // CODCLI
      vl(c(0));              // NOME
      mv(tNUMERO);           // NUMERO
      dt(tDT_EMISSAO);       // DT_EMISSAO
      vl(std::move(vencto)); // DT_VENCTO
      mv(tVALOR2);
      mv(tVALOR_PAGO);
      mv(tFATURA);
      mv(tNUMERO_CH);
      mv(tVALOR);
      mv(tBANCO);
      mv(tSITUACAO);
      mv(tOBS);
      vl(std::move(nomeBanco));  // NOME_BANCO
      vl(std::move(descSit));    // DESCSIT
      dt(tDT_COMISSAO);
      vl(std::move(contaCob));   // CONTA_COB
      vl(Variant(saldo));        // SALDO
      vl(std::move(tipoDoc));    // TIPO_DOC
      vl(std::move(pagamento));  // DT_PAGTOB
      vl(nomeCid);               // NOMCEP
      vl(estado);                // ESTCEP
      mv(tTAXA);
      vl(c(1));                  // CNPJ
      vl(c(2));                  // GRUPO
      vl(l[GRU].Coluna(*grupo, 0));    // DESC_GRUPO
      vl(c(3));                  // SITCLI
      vl(l[TPC].Coluna(*tipoCli, 0));  // DESC_SITCLI
      mv(tNRBANCO);
      dt(tDT_ENVIO);
      vl(c(4));                  // EMAIL
      mv(tBORDERO);
      vl(c(5));                  // SITE
      mv(tCLASSE);
      vl(std::move(descClasse)); // DESC_CLASSE
      vl(dias ? Variant(*dias) : Variant());  // DIAS
      mv(tCODREP);
      vl(cr(0));                 // NOME_REP
      vl(codcliRep);             // CODCLI_REP
      vl(l[CLI].Coluna(*Chave(codcliRep), 0));  // NOME_CLI_REP
      vl(cr(2));                 // RESPON_REP
      mv(tHISTORICO);            // COD_HISTORICO
      vl(std::move(descHist));   // DESC_HISTORICO
      dt(tORIGINAL);
      mv(tDESCONTO);
      mv(tJUROS);
      mv(tVAL_DEV);
      mv(tSTATUS);
      mv(tEMPRESA);
      centavos[0] += std::llround(valor2 * 100);
      centavos[1] += std::llround(pago * 100);
      centavos[2] += std::llround(desconto * 100);
      centavos[3] += std::llround(saldo * 100);
      ++t.Titulos;
      lista->AppendRecordValues(std::move(v));
    }
    // In due-date order (no date first), then by number: one sort of the whole list.
    lista->SetIndexFieldNames("DT_VENCTO;NUMERO");
    lista->First();
  } catch (...) {
    lista->EnableControls();
    throw;
  }
  lista->EnableControls();
  t.Total = Currency::FromRaw(centavos[0] * 100);
  t.Pago = Currency::FromRaw(centavos[1] * 100);
  t.Desconto = Currency::FromRaw(centavos[2] * 100);
  t.Saldo = Currency::FromRaw(centavos[3] * 100);
  return t;
}

}  // namespace Receber
