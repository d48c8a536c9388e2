#include "Referencias.h"

#include <map>
#include <set>
#include <sstream>

#include "DadosPacote.h"
#include "vcl/dbdriver.h"
#include "vcl/sysutils.h"

namespace vx_datacore {

// The data files, compiled in (data/referencia/).
const std::string& TextoPaises();
const std::string& TextoEstados();
const std::string& TextoMunicipios();
const std::string& TextoCst();
const std::string& TextoCfop();

namespace {

// The lines of a data file split at tabs; comments and blank lines left out.
std::vector<std::vector<std::string>> Linhas(const std::string& texto, size_t campos) {
  std::vector<std::vector<std::string>> out;
  std::istringstream in(texto);
  std::string linha;
  while (std::getline(in, linha)) {
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    if (linha.empty() || linha[0] == '#') continue;
    std::vector<std::string> f;
    size_t p = 0;
    for (;;) {
      const size_t t = linha.find('\t', p);
      f.push_back(linha.substr(p, t == std::string::npos ? std::string::npos : t - p));
      if (t == std::string::npos) break;
      p = t + 1;
    }
    if (f.size() != campos) throw vcl::Exception("Arquivo de referência com linha inválida: " + linha);
    out.push_back(std::move(f));
  }
  return out;
}

std::string Chave(const std::string& s) { return vcl::UpperCase(vcl::RemoveAcentos(vcl::Trim(s))); }

// The values already in a column of a table (trimmed), to leave those rows alone.
std::set<std::string> Existentes(vcl::IDbConnection& con, const std::string& tabela, const std::string& coluna) {
  std::set<std::string> out;
  auto cur = con.Prepare("SELECT " + coluna + " FROM " + tabela)->Open();
  std::vector<vcl::Variant> r;
  while (cur->Fetch(r))
    if (!r[0].IsNull()) out.insert(vcl::Trim(r[0].AsString()));
  cur->Close();
  return out;
}

// Every physical table of the root once.
std::vector<std::string> Fisicas(vcl::IDbConnection& con, const std::string& raiz) {
  std::vector<std::string> out;
  std::set<std::string> vistas;
  for (auto& [fisica, empresa] : TabelasDasEmpresas(con, raiz))
    if (vistas.insert(fisica).second) out.push_back(fisica);
  return out;
}

int Insere(vcl::IDbConnection& con, const std::string& sql, const std::vector<std::vector<vcl::Variant>>& linhas) {
  if (linhas.empty()) return 0;
  auto st = con.Prepare(sql);
  for (auto& l : linhas) {
    for (size_t i = 0; i < l.size(); ++i) st->SetParam(int(i), l[i]);
    st->Run();
  }
  return int(linhas.size());
}

vcl::Variant V(const std::string& s) { return vcl::Variant(s); }

// A nature's defaults by its CFOP: entries (1, 2, 3) and exits (5, 6, 7); returns, shipments and
// returns of shipments, and the operations that are no sale or purchase of goods.
struct Natureza {
  std::string tipo, tpBase, dupli, movEst, consFinal;
};

Natureza NaturezaDoCfop(const std::string& cfop, const std::string& descricao) {
  Natureza n;
  const char grupo = cfop[0];
  const std::string resto = cfop.substr(1);
  n.tpBase = grupo >= '5' ? "1" : "2";
  const bool devolucao = descricao.rfind("DEVOLUÇÃO", 0) == 0;
  n.tipo = devolucao ? "D" : resto[0] == '9' ? "R" : "V";
  const bool compraOuVenda = !devolucao && (resto[0] == '1' || resto[0] == '4') && resto != "124" && resto != "151" &&
                             resto != "152";
  n.dupli = compraOuVenda || resto == "551" ? "S" : "N";
  n.movEst = resto == "124" || resto == "252" || resto == "253" || resto == "352" || resto == "353" || resto == "922"
                 ? "N"
                 : "S";
  n.consFinal = resto == "107" || resto == "108" ? "S" : "N";
  return n;
}

}  // namespace

const std::vector<Municipio>& Municipios() {
  static const std::vector<Municipio> lista = [] {
    std::vector<Municipio> out;
    for (auto& l : Linhas(TextoMunicipios(), 3)) out.push_back({l[0], l[1], l[2]});
    return out;
  }();
  return lista;
}

const std::vector<Estado>& Estados() {
  static const std::vector<Estado> lista = [] {
    std::vector<Estado> out;
    for (auto& l : Linhas(TextoEstados(), 4)) out.push_back({l[0], l[1], l[2], l[3]});
    return out;
  }();
  return lista;
}

const Municipio* BuscaMunicipio(const std::string& uf, const std::string& nome) {
  static const std::map<std::string, const Municipio*> porNome = [] {
    std::map<std::string, const Municipio*> m;
    for (const Municipio& x : Municipios()) m[x.Uf + "|" + Chave(x.Nome)] = &x;
    return m;
  }();
  auto it = porNome.find(vcl::UpperCase(vcl::Trim(uf)) + "|" + Chave(nome));
  return it == porNome.end() ? nullptr : it->second;
}

ResultadoReferencias SemeiaReferencias(vcl::IDbConnection& con) {
  ResultadoReferencias r;
  auto& tx = con.DefaultTransaction();
  try {
    for (const std::string& t : Fisicas(con, "PAIS")) {
      const auto ja = Existentes(con, t, "COD_PAIS");
      std::vector<std::vector<vcl::Variant>> novas;
      for (auto& l : Linhas(TextoPaises(), 2))
        if (!ja.count(l[0])) novas.push_back({V(l[0]), V(l[1])});
      r.Paises += Insere(con, "INSERT INTO " + t + " (COD_PAIS, NOME_PAIS) VALUES (?, ?)", novas);
    }
    for (const std::string& t : Fisicas(con, "TABUF")) {
      // A state is there by its code or by its abbreviation.
      const auto codigos = Existentes(con, t, "CODIGO");
      const auto siglas = Existentes(con, t, "SIGLA_EST");
      std::vector<std::vector<vcl::Variant>> novas;
      for (const Estado& e : Estados())
        if (!codigos.count(e.Codigo) && !siglas.count(e.Sigla))
          novas.push_back({V(e.Codigo), V(e.Sigla), V(e.Nome), V("1058")});
      r.Estados += Insere(con, "INSERT INTO " + t + " (CODIGO, SIGLA_EST, DESCRICAO, COD_PAIS, ALERTA, GERA_ST) "
                          "VALUES (?, ?, ?, ?, 'N', 'S')", novas);
    }
    for (const std::string& t : Fisicas(con, "CIDADE")) {
      const auto ja = Existentes(con, t, "COD_CID");
      std::vector<std::vector<vcl::Variant>> novas;
      // Names upper case, an apostrophe as the city register stores it ("´").
      for (const Municipio& m : Municipios())
        if (!ja.count(m.Codigo))
          novas.push_back({V(m.Codigo), V(vcl::StringReplace(vcl::AnsiUpperCase(m.Nome), "'", "´")), V(m.Uf)});
      r.Cidades += Insere(con, "INSERT INTO " + t + " (COD_CID, NOME_CID, COD_EST) VALUES (?, ?, ?)", novas);
    }
    for (const std::string& t : Fisicas(con, "TABTRI")) {
      std::set<std::string> ja;
      auto cur = con.Prepare("SELECT TIPO, CODIGO FROM " + t)->Open();
      std::vector<vcl::Variant> l;
      while (cur->Fetch(l)) ja.insert(vcl::Trim(l[0].AsString()) + "|" + vcl::Trim(l[1].AsString()));
      cur->Close();
      std::vector<std::vector<vcl::Variant>> novas;
      for (auto& c : Linhas(TextoCst(), 3))
        if (!ja.count(c[0] + "|" + c[1])) novas.push_back({V(c[1]), V(c[0]), V(c[2])});
      r.Situacoes += Insere(con, "INSERT INTO " + t + " (CODIGO, TIPO, DESCRICAO, PADRAO, TP_CALC) "
                            "VALUES (?, ?, ?, 'N', 'V')", novas);
    }
    // Natures are the company's own: a company that has any keeps its list as it is.
    for (const std::string& t : Fisicas(con, "NATUREZA")) {
      if (!Existentes(con, t, "NATUREZA").empty()) continue;
      std::vector<std::vector<vcl::Variant>> novas;
      for (auto& c : Linhas(TextoCfop(), 2)) {
        const Natureza n = NaturezaDoCfop(c[0], c[1]);
        novas.push_back({V(c[0]), V(c[1]), V(c[0]), V(n.tipo), V(n.tpBase), V(n.dupli), V(n.movEst), V(n.consFinal)});
      }
      r.Naturezas += Insere(con,
                            "INSERT INTO " + t + " (NATUREZA, DESCRICAO, CFOP, TIPO, TP_BASE, DUPLI, MOV_EST, "
                            "CONS_FINAL, ICMS, IPI, PIS_COFINS, ATIVO, SUBST_TRIB, COMP_BASE_ICMS, COMP_BASE_PICO) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '1', '1', 'S', 'S', 'N', 'NNNN', 'NNN')",
                            novas);
    }
  } catch (...) {
    tx.Rollback();
    throw;
  }
  tx.Commit();
  return r;
}

}  // namespace vx_datacore
