#include "DadosPacote.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "Schema.h"
#include "vcl/dbdriver.h"
#include "vcl/sysutils.h"

namespace vx_datacore {

namespace {

using Linha = std::vector<vcl::Variant>;

std::vector<Linha> Consulta(vcl::IDbConnection& con, const std::string& sql,
                            const std::vector<std::pair<std::string, vcl::Variant>>& params = {}) {
  auto st = con.Prepare(sql);
  for (auto& [n, v] : params) st->SetParam(n, v);
  auto cur = st->Open();
  std::vector<Linha> out;
  cur->FetchAll(out);
  cur->Close();
  return out;
}

void Executa(vcl::IDbConnection& con, const std::string& sql, const std::vector<std::pair<std::string, vcl::Variant>>& params) {
  auto st = con.Prepare(sql);
  for (auto& [n, v] : params) st->SetParam(n, v);
  st->Execute();
}

std::string Texto(const vcl::Variant& v) { return v.IsNull() ? std::string() : vcl::Trim(v.AsString()); }
vcl::Variant TextoOuNulo(const std::string& s) { return s.empty() ? vcl::Variant() : vcl::Variant(s); }

bool NomeValido(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// ---------------------------------------------------------------- menu entries and rights

// A rights row for every user on a new entry: masters "Sim" on the entry's checks, everyone else "Não".
int DireitosDaEntrada(vcl::IDbConnection& con, const EntradaMenu& e) {
  auto usuarios = Consulta(con, "SELECT CODIGO, TIPO FROM ACESSO_USUARIOS ORDER BY CODIGO");
  if (usuarios.empty()) return 0;
  auto maior = Consulta(con, "SELECT MAX(CODIGO) FROM ACESSO");
  int64_t codigo = maior.empty() || maior[0][0].IsNull() ? 0 : maior[0][0].AsInteger();
  for (auto& u : usuarios) {
    const bool master = Texto(u[1]) == "2";
    auto direito = [&](char letra) {
      return vcl::Variant(master && e.Direitos.find(letra) != std::string::npos ? "Sim" : "Não");
    };
    Executa(con,
            "INSERT INTO ACESSO (CODIGO, USUARIO, LOCAL, CONSULTA, ALTERA, EXCLUI) "
            "VALUES (:COD, :USU, :LOC, :C, :A, :E)",
            {{"COD", vcl::Variant((long long)++codigo)},
             {"USU", vcl::Variant(Texto(u[0]))},
             {"LOC", vcl::Variant(e.Nivel)},
             {"C", direito('C')},
             {"A", direito('A')},
             {"E", direito('E')}});
  }
  return int(usuarios.size());
}

void SemeiaMenu(vcl::IDbConnection& con, const EntradaMenu& e, ResultadoSemente& r) {
  if (!e.Form.empty()) {
    auto ja = Consulta(con,
                       "SELECT COUNT(*) FROM ACESSO_MENU WHERE UPPER(NOME_FORM) = :F "
                       "AND UPPER(COALESCE(NOME_BPL, '')) = :B AND COALESCE(RELATORIO, '') = :R",
                       {{"F", vcl::Variant(vcl::UpperCase(e.Form))},
                        {"B", vcl::Variant(vcl::UpperCase(e.Bpl))},
                        {"R", vcl::Variant(e.Relatorio)}});
    if (ja[0][0].AsInteger() > 0) return;
  }
  auto nivel = Consulta(con, "SELECT CAPTION FROM ACESSO_MENU WHERE NIVEL = :N", {{"N", vcl::Variant(e.Nivel)}});
  if (!nivel.empty()) {
    if (!e.Form.empty())
      r.Avisos.push_back(e.Origem + ": o nível " + e.Nivel + " já é de \"" + Texto(nivel[0][0]) + "\"; \"" + e.Caption +
                         "\" não foi incluída no menu.");
    return;
  }
  Executa(con,
          "INSERT INTO ACESSO_MENU (NIVEL, CAPTION, CAPTION2, DESCRICAO, NOME_BPL, NOME_FORM, RELATORIO, ONCLICK, "
          "ATIVO, SALVAR_TELA, IMAGEM) VALUES (:NIV, :CAP, :CAP2, :DSC, :BPL, :FRM, :REL, :ONC, :ATV, :SAL, :IMG)",
          {{"NIV", vcl::Variant(e.Nivel)},
           {"CAP", TextoOuNulo(e.Caption)},
           {"CAP2", TextoOuNulo(e.Caption2)},
           {"DSC", TextoOuNulo(e.Descricao)},
           {"BPL", TextoOuNulo(e.Bpl)},
           {"FRM", TextoOuNulo(e.Form)},
           {"REL", TextoOuNulo(e.Relatorio)},
           {"ONC", TextoOuNulo(e.OnClick)},
           {"ATV", TextoOuNulo(e.Ativo)},
           {"SAL", TextoOuNulo(e.SalvarTela)},
           {"IMG", e.Imagem.empty() ? vcl::Variant() : vcl::Variant((long long)vcl::StrToInt(e.Imagem))}});
  ++r.Menus;
  if (!e.Form.empty()) r.Direitos += DireitosDaEntrada(con, e);
}

// ---------------------------------------------------------------- seed rows

// A value for a column of that schema type: numbers as numbers, an empty text as null.
vcl::Variant ValorDaColuna(const std::string& tipo, const std::string& valor) {
  if (valor.empty()) return vcl::Variant();
  if (tipo == "i" || tipo == "si" || tipo == "bi") return vcl::Variant((long long)vcl::StrToInt(valor));
  if (tipo == "f" || tipo[0] == 'n') return vcl::Variant(vcl::StrToFloat(vcl::StringReplace(valor, ".", ",")));
  return vcl::Variant(valor);
}

// (physical table, company code) pairs a row of this table goes to: a shared table once (once per
// company when the row names the company), a company table in every company's table.
std::vector<std::pair<std::string, std::string>> Destinos(vcl::IDbConnection& con, const TabelaEsquema& t,
                                                          bool porEmpresa) {
  std::vector<std::pair<std::string, std::string>> out;
  if (!t.PorEmpresa && !porEmpresa) return {{t.Raiz, ""}};
  std::vector<std::string> empresas;
  for (auto& l : Consulta(con, "SELECT EMP_PAT FROM EMPRESA ORDER BY EMP_PAT")) {
    const std::string pat = Texto(l[0]);
    if (pat.size() > 1 && pat[0] == '_') empresas.push_back(pat.substr(1));
  }
  if (!t.PorEmpresa) {
    for (auto& e : empresas) out.emplace_back(t.Raiz, e);
    return out;
  }
  for (auto& l : Consulta(con, "SELECT ARQUIVO FROM ARQLOCAL"))
    if (vcl::UpperCase(RaizDoFisico(vcl::UpperCase(Texto(l[0])))) == t.Raiz) {
      for (auto& e : empresas) out.emplace_back(vcl::UpperCase(Texto(l[0])), e);
      return out;
    }
  for (auto& e : empresas) out.emplace_back(t.Raiz + "_" + vcl::UpperCase(e), e);
  return out;
}

void SemeiaLinha(vcl::IDbConnection& con, const LinhaSemente& l, const Esquema& esquema, ResultadoSemente& r) {
  const TabelaEsquema* t = esquema.Tabela(l.Tabela);
  if (!t) throw vcl::Exception(l.Origem + ": tabela desconhecida " + l.Tabela + ".");
  std::map<std::string, std::string> tipos;
  for (auto& [col, v] : l.Valores) {
    const ColunaEsquema* c = t->Coluna(col);
    if (!c) throw vcl::Exception(l.Origem + ": coluna desconhecida " + col + " em " + l.Tabela + ".");
    tipos[col] = c->Tipo;
  }
  for (auto& k : l.Chave)
    if (!tipos.count(k)) throw vcl::Exception(l.Origem + ": a chave " + k + " não tem valor.");
  const bool porEmpresa = std::any_of(l.Valores.begin(), l.Valores.end(), [](auto& cv) {
    return cv.second.find("{EMPRESA}") != std::string::npos;
  });
  std::set<std::string> feitas;  // physical table + key values: a table shared by companies gets one row
  for (auto& [fisico, empresa] : Destinos(con, *t, porEmpresa)) {
    std::vector<std::pair<std::string, vcl::Variant>> params, paramsChave;
    std::string chave = fisico, where, colunas, valores;
    for (size_t i = 0; i < l.Valores.size(); ++i) {
      const auto& [col, bruto] = l.Valores[i];
      const std::string v = vcl::StringReplace(bruto, "{EMPRESA}", empresa);
      const std::string p = "P" + std::to_string(i);
      params.emplace_back(p, ValorDaColuna(tipos[col], v));
      colunas += (i ? ", " : "") + col;
      valores += (i ? ", :" : ":") + p;
      if (std::find(l.Chave.begin(), l.Chave.end(), col) != l.Chave.end()) {
        where += (where.empty() ? " WHERE " : " AND ") + col + " = :" + p;
        paramsChave.push_back(params.back());
        chave += "|" + v;
      }
    }
    if (!feitas.insert(chave).second) continue;
    auto ja = Consulta(con, "SELECT COUNT(*) FROM " + fisico + where, paramsChave);
    if (ja[0][0].AsInteger() == 0) {
      Executa(con, "INSERT INTO " + fisico + " (" + colunas + ") VALUES (" + valores + ")", params);
      ++r.Linhas;
    }
  }
}

}  // namespace

// ---------------------------------------------------------------- parser

DadosPacote LeDadosPacote(const std::string& pacote, const std::vector<std::pair<std::string, std::string>>& arquivos) {
  DadosPacote d;
  d.Pacote = pacote;
  for (auto& [nome, texto] : arquivos) {
    enum { Nenhum, Menu, Pesquisa, Semente } bloco = Nenhum;
    std::istringstream in(texto);
    std::string linha;
    int n = 0;
    auto erro = [&](const std::string& t) {
      throw vcl::Exception("Dados do pacote " + pacote + ", " + nome + ", linha " + std::to_string(n) + ": " + t + ".");
    };
    while (std::getline(in, linha)) {
      ++n;
      if (!linha.empty() && linha.back() == '\r') linha.pop_back();
      const std::string t = vcl::Trim(linha);
      if (t.empty() || t[0] == '#') continue;
      size_t sp = t.find(' ');
      const std::string chave = t.substr(0, sp), valor = sp == std::string::npos ? "" : vcl::Trim(t.substr(sp + 1));
      const std::string origem = pacote + ", " + nome + ", linha " + std::to_string(n);
      if (chave == "MENU") {
        if (valor.empty() || valor.find(' ') != std::string::npos) erro("MENU pede o nível da entrada");
        bloco = Menu;
        d.Menu.push_back({});
        d.Menu.back().Nivel = vcl::UpperCase(valor);
        d.Menu.back().Origem = origem;
        continue;
      }
      if (chave == "PESQUISA") {
        if (!NomeValido(valor)) erro("PESQUISA pede a raiz da tabela");
        bloco = Pesquisa;
        d.Pesquisas.push_back({});
        d.Pesquisas.back().Tabela = valor;
        continue;
      }
      if (chave == "LINHA") {
        std::istringstream palavras(valor);
        LinhaSemente l;
        palavras >> l.Tabela;
        for (std::string k; palavras >> k;) l.Chave.push_back(k);
        if (!NomeValido(l.Tabela) || l.Chave.empty()) erro("LINHA pede a tabela e as colunas da chave");
        for (auto& k : l.Chave)
          if (!NomeValido(k)) erro("coluna inválida " + k);
        l.Origem = origem;
        bloco = Semente;
        d.Linhas.push_back(std::move(l));
        continue;
      }
      if (bloco == Nenhum) erro("dado fora de um bloco MENU, PESQUISA ou LINHA");
      if (bloco == Pesquisa) {
        if (!CampoPesquisa(d.Pesquisas.back(), chave, valor)) erro("chave desconhecida " + chave);
      } else if (bloco == Semente) {
        if (!NomeValido(chave)) erro("coluna inválida " + chave);
        d.Linhas.back().Valores.emplace_back(chave, valor);
      } else {
        EntradaMenu& e = d.Menu.back();
        if (chave == "CAPTION") e.Caption = valor;
        else if (chave == "CAPTION2") e.Caption2 = valor;
        else if (chave == "DESCRICAO") e.Descricao = valor;
        else if (chave == "FORM") e.Form = valor;
        else if (chave == "BPL") e.Bpl = valor;
        else if (chave == "RELATORIO") e.Relatorio = valor;
        else if (chave == "ONCLICK") e.OnClick = valor;
        else if (chave == "ATIVO") e.Ativo = valor;
        else if (chave == "SALVAR_TELA") e.SalvarTela = valor;
        else if (chave == "IMAGEM") {
          int64_t i = 0;
          if (!vcl::TryStrToInt(valor, i)) erro("IMAGEM pede um número");
          e.Imagem = valor;
        } else if (chave == "DIREITOS") {
          for (char c : valor)
            if (c != 'C' && c != 'A' && c != 'E' && c != ' ') erro("DIREITOS aceita C, A e E");
          e.Direitos = valor;
        } else {
          erro("chave desconhecida " + chave);
        }
      }
    }
  }
  for (auto& e : d.Menu) {
    if (!e.Form.empty() && e.Bpl.empty()) e.Bpl = pacote;
    if (e.Caption.empty()) throw vcl::Exception("Dados do pacote " + e.Origem + ": entrada de menu sem CAPTION.");
  }
  return d;
}

// ---------------------------------------------------------------- seeding

ResultadoSemente SemeiaDadosPacote(vcl::IDbConnection& con, const DadosPacote& dados, const Esquema& esquema) {
  ResultadoSemente r;
  auto& tx = con.DefaultTransaction();
  try {
    for (const auto& e : dados.Menu) SemeiaMenu(con, e, r);
    r.Pesquisas = InserePesquisas(con, dados.Pesquisas);
    for (const auto& l : dados.Linhas) SemeiaLinha(con, l, esquema, r);
  } catch (...) {
    tx.Rollback();
    throw;
  }
  tx.Commit();
  return r;
}

ResultadoSemente SemeiaDadosPacote(vcl::IDbConnection& con, const DadosPacote& dados) {
  return SemeiaDadosPacote(con, dados, Esquema::Padrao());
}

std::vector<std::pair<std::string, std::string>> TabelasDasEmpresas(vcl::IDbConnection& con, const std::string& raiz) {
  const TabelaEsquema* t = Esquema::Padrao().Tabela(raiz);
  if (!t) throw vcl::Exception("Tabela desconhecida: " + raiz + ".");
  return Destinos(con, *t, false);
}

}  // namespace vx_datacore
