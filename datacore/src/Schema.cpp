// Parser of the schema files and the schema model.
#include "Schema.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "vcl/sysutils.h"

namespace vx_datacore {

namespace {

std::string Maiusculas(std::string s) {
  for (auto& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool IgualSemCaixa(const std::string& a, const std::string& b) {
  return a.size() == b.size() && Maiusculas(a) == Maiusculas(b);
}

bool IdentificadorSQL(const std::string& s) {
  if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

bool IdentificadorComponente(const std::string& s) {
  if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
}

// Size of a string type "s<N>", 0 for other types.
int TamanhoTexto(const std::string& tipo) {
  if (tipo.size() < 2 || tipo[0] != 's' || !std::isdigit(static_cast<unsigned char>(tipo[1]))) return 0;
  for (size_t i = 1; i < tipo.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(tipo[i]))) return 0;
  return std::stoi(tipo.substr(1));
}

bool TipoColunaValido(const std::string& t) {
  static const std::set<std::string> simples = {"i", "si", "bi", "d", "t", "ts", "f", "m", "b"};
  if (simples.count(t)) return true;
  if (int n = TamanhoTexto(t); n > 0) return n <= 8191;
  if (t.size() >= 4 && t[0] == 'n') {
    auto p = t.find('_');
    if (p == std::string::npos || p < 2 || p + 1 >= t.size()) return false;
    auto digitos = [](const std::string& s) {
      return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    std::string a = t.substr(1, p - 1), b = t.substr(p + 1);
    if (!digitos(a) || !digitos(b)) return false;
    int prec = std::stoi(a), esc = std::stoi(b);
    return prec >= 1 && prec <= 18 && esc >= 0 && esc <= prec;
  }
  return false;
}

bool TipoCampoValido(const std::string& t) {
  static const std::set<std::string> simples = {"i", "si", "d", "t", "f", "fp", "m", "mp", "b"};
  return simples.count(t) || TamanhoTexto(t) > 0;
}

std::string TipoColunaDoCampo(const std::string& tipoCampo) {
  if (tipoCampo == "fp") return "f";
  if (tipoCampo == "mp") return "m";
  return tipoCampo;
}

// Splits a line at blanks; a double-quoted part stays whole (quotes removed).
std::vector<std::string> Tokens(const std::string& linha, bool& aspasAbertas) {
  std::vector<std::string> out;
  std::string cur;
  bool emAspas = false, tem = false;
  for (char c : linha) {
    if (c == '"') {
      emAspas = !emAspas;
      tem = true;
    } else if (!emAspas && (c == ' ' || c == '\t')) {
      if (tem) out.push_back(cur);
      cur.clear();
      tem = false;
    } else {
      cur += c;
      tem = true;
    }
  }
  if (tem) out.push_back(cur);
  aspasAbertas = emAspas;
  return out;
}

std::vector<std::string> Divide(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

class Leitor {
public:
  std::vector<TabelaEsquema> tabelas;
  std::vector<ComponenteTabela> componentes;

  void Arquivo(const std::string& nome, const std::string& texto) {
    arquivo_ = nome;
    linha_ = 0;
    tabela_ = -1;
    componente_ = -1;
    std::istringstream in(texto);
    std::string l;
    while (std::getline(in, l)) {
      ++linha_;
      if (!l.empty() && l.back() == '\r') l.pop_back();
      size_t p = l.find_first_not_of(" \t");
      if (p == std::string::npos || l[p] == '#') continue;
      bool aberto = false;
      auto tk = Tokens(l, aberto);
      if (aberto) Erro("aspas não fechadas");
      Linha(tk);
    }
  }

  void Finaliza() {
    for (auto& t : tabelas) {
      auto exige = [&](const std::string& col, const std::string& onde) {
        if (!t.Coluna(col))
          throw vcl::Exception("Esquema: coluna " + col + " de " + onde + " não existe na tabela " + t.Raiz);
      };
      for (auto& c : t.ChavePrimaria) {
        exige(c, "chave primária");
        for (auto& col : t.Colunas)
          if (col.Nome == c) col.NotNull = true;
      }
      for (auto& i : t.Indices)
        for (auto& c : i.Colunas) exige(c, "índice " + i.Nome);
      if (t.Colunas.empty()) throw vcl::Exception("Esquema: tabela " + t.Raiz + " sem colunas");
      size_t maxRaiz = t.PorEmpresa ? 27 : 31;
      if (t.Raiz.size() > maxRaiz) throw vcl::Exception("Esquema: nome de tabela longo demais: " + t.Raiz);
      for (auto& i : t.Indices)
        if (i.Nome.size() > maxRaiz) throw vcl::Exception("Esquema: nome de índice longo demais: " + i.Nome);
    }
  }

private:
  std::string arquivo_;
  int linha_ = 0;
  int tabela_ = -1, componente_ = -1;

  [[noreturn]] void Erro(const std::string& msg) {
    throw vcl::Exception("Esquema " + arquivo_ + " linha " + std::to_string(linha_) + ": " + msg);
  }

  TabelaEsquema& Atual() {
    if (tabela_ < 0) Erro("linha fora de uma tabela (falta TABLE)");
    return tabelas[size_t(tabela_)];
  }

  void Nome(const std::string& s) {
    if (!IdentificadorSQL(s)) Erro("nome inválido: " + s);
  }

  ColunaEsquema& Coluna(const std::string& nome, const std::string& tipo) {
    auto& t = Atual();
    for (auto& c : t.Colunas) {
      if (c.Nome != nome) continue;
      if (c.Tipo != tipo) {
        int a = TamanhoTexto(c.Tipo), b = TamanhoTexto(tipo);
        if (a > 0 && b > 0)
          c.Tipo = "s" + std::to_string(std::max(a, b));
        else
          Erro("coluna " + nome + " declarada com tipos diferentes: " + c.Tipo + " e " + tipo);
      }
      return c;
    }
    t.Colunas.push_back({nome, tipo, false});
    return t.Colunas.back();
  }

  void Linha(const std::vector<std::string>& tk) {
    const std::string& cmd = tk[0];
    if (cmd == "TABLE") {
      if (tk.size() != 3 || (tk[2] != "shared" && tk[2] != "company")) Erro("uso: TABLE <RAIZ> shared|company");
      Nome(tk[1]);
      bool porEmpresa = tk[2] == "company";
      componente_ = -1;
      for (size_t i = 0; i < tabelas.size(); ++i) {
        if (tabelas[i].Raiz == tk[1]) {
          if (tabelas[i].PorEmpresa != porEmpresa) Erro("tabela " + tk[1] + " declarada shared e company");
          tabela_ = int(i);
          return;
        }
      }
      TabelaEsquema t;
      t.Raiz = tk[1];
      t.PorEmpresa = porEmpresa;
      tabelas.push_back(std::move(t));
      tabela_ = int(tabelas.size() - 1);
    } else if (cmd == "COL") {
      if (tk.size() < 3 || tk.size() > 4 || (tk.size() == 4 && tk[3] != "notnull"))
        Erro("uso: COL <NOME> <tipo> [notnull]");
      Nome(tk[1]);
      if (!TipoColunaValido(tk[2])) Erro("tipo de coluna inválido: " + tk[2]);
      auto& c = Coluna(tk[1], tk[2]);
      if (tk.size() == 4) c.NotNull = true;
    } else if (cmd == "PK") {
      if (tk.size() < 2) Erro("uso: PK <COLUNA>...");
      auto& t = Atual();
      std::vector<std::string> cols(tk.begin() + 1, tk.end());
      for (auto& c : cols) Nome(c);
      if (!t.ChavePrimaria.empty() && t.ChavePrimaria != cols) Erro("chave primária redefinida em " + t.Raiz);
      t.ChavePrimaria = cols;
    } else if (cmd == "OLDPK") {
      if (tk.size() < 2) Erro("uso: OLDPK <COLUNA>...");
      std::vector<std::string> cols(tk.begin() + 1, tk.end());
      for (auto& c : cols) Nome(c);
      Atual().ChavesAntigas.push_back(cols);
    } else if (cmd == "INDEX" || cmd == "UNIQUE") {
      if (tk.size() < 3) Erro("uso: " + cmd + " <NOME> <COLUNA>...");
      Nome(tk[1]);
      for (size_t i = 2; i < tk.size(); ++i) Nome(tk[i]);
      for (auto& t : tabelas)
        for (auto& i : t.Indices)
          if (i.Nome == tk[1]) Erro("índice repetido: " + tk[1]);
      Atual().Indices.push_back({tk[1], std::vector<std::string>(tk.begin() + 2, tk.end()), cmd == "UNIQUE"});
    } else if (cmd == "COMPONENT") {
      Componente(tk);
    } else if (cmd == "FIELD") {
      Campo(tk);
    } else {
      Erro("comando desconhecido: " + cmd);
    }
  }

  void Componente(const std::vector<std::string>& tk) {
    if (tk.size() < 2 || !IdentificadorComponente(tk[1])) Erro("uso: COMPONENT <nome> [opções]");
    for (auto& c : componentes)
      if (IgualSemCaixa(c.Nome, tk[1])) Erro("componente repetido: " + tk[1]);
    auto& t = Atual();
    ComponenteTabela c;
    c.Nome = tk[1];
    c.Raiz = t.Raiz;
    for (size_t i = 2; i < tk.size(); ++i) {
      const std::string& o = tk[i];
      auto eq = o.find('=');
      std::string k = o.substr(0, eq), v = eq == std::string::npos ? "" : o.substr(eq + 1);
      if (o == "dynamic") c.CursorDinamico = true;
      else if (o == "sortlocale0") c.SortLocale0 = true;
      else if (o == "filtered") c.Filtrado = true;
      else if (k == "index") c.CamposIndice = Divide(v, ';');
      else if (k == "ds") c.DataSources = Divide(v, ',');
      else if (k == "afterscroll") c.AfterScroll = v;
      else if (k == "beforepost") c.BeforePost = v;
      else if (k == "afterinsert") c.AfterInsert = v;
      else if (k == "master") {
        auto barra = v.find('/'), dois = v.find(':');
        if (barra == std::string::npos || dois == std::string::npos || dois < barra)
          Erro("uso: master=<componente>/<datasource>:<CAMPO>;...");
        c.MasterTabela = v.substr(0, barra);
        c.MasterDataSource = v.substr(barra + 1, dois - barra - 1);
        c.CamposMaster = Divide(v.substr(dois + 1), ';');
      } else {
        Erro("opção de componente desconhecida: " + o);
      }
    }
    t.Componentes.push_back(c.Nome);
    componentes.push_back(std::move(c));
    componente_ = int(componentes.size() - 1);
  }

  void Campo(const std::vector<std::string>& tk) {
    if (componente_ < 0) Erro("FIELD fora de um componente");
    if (tk.size() < 3) Erro("uso: FIELD <COLUNA> <tipo> [opções]");
    Nome(tk[1]);
    if (!TipoCampoValido(tk[2])) Erro("tipo de campo inválido: " + tk[2]);
    CampoComponente f;
    f.Coluna = tk[1];
    f.Tipo = tk[2];
    f.Tamanho = TamanhoTexto(tk[2]);
    std::string tipoColuna = TipoColunaDoCampo(tk[2]);
    for (size_t i = 3; i < tk.size(); ++i) {
      const std::string& o = tk[i];
      auto eq = o.find('=');
      std::string k = o.substr(0, eq), v = eq == std::string::npos ? "" : o.substr(eq + 1);
      if (o == "key") f.Chave = true;
      else if (o == "nullkey") f.Chave = f.ChaveNula = true;
      else if (o == "hidden") f.Oculto = true;
      else if (o == "required") f.Obrigatorio = true;
      else if (o == "calculated") f.Calculado = true;
      else if (k == "label") f.Rotulo = v;
      else if (k == "shown") f.Formato = v;
      else if (k == "mask") f.Mascara = v;
      else if (k == "comp") f.NomeComponente = v;
      else if (k == "gettext") f.GetText = v;
      else if (k == "col") {
        if (!TipoColunaValido(v)) Erro("tipo de coluna inválido: " + v);
        tipoColuna = v;
      } else {
        Erro("opção de campo desconhecida: " + o);
      }
    }
    if (!f.Calculado) {
      auto& c = Coluna(f.Coluna, tipoColuna);
      if (f.Chave && !f.ChaveNula) c.NotNull = true;
    }
    componentes[size_t(componente_)].Campos.push_back(std::move(f));
  }
};

}  // namespace

std::string TabelaEsquema::NomeFisico(const std::string& sufixo) const {
  return PorEmpresa ? Raiz + sufixo : Raiz;
}

const ColunaEsquema* TabelaEsquema::Coluna(const std::string& nome) const {
  for (auto& c : Colunas)
    if (IgualSemCaixa(c.Nome, nome)) return &c;
  return nullptr;
}

Esquema Esquema::Carrega(const std::vector<std::pair<std::string, std::string>>& arquivos) {
  Leitor l;
  for (auto& [nome, texto] : arquivos) l.Arquivo(nome, texto);
  l.Finaliza();
  Esquema e;
  e.tabelas_ = std::move(l.tabelas);
  e.componentes_ = std::move(l.componentes);
  return e;
}

const Esquema& Esquema::Padrao() {
  static const Esquema e = Carrega(ArquivosEsquema());
  return e;
}

const TabelaEsquema* Esquema::Tabela(const std::string& raiz) const {
  for (auto& t : tabelas_)
    if (IgualSemCaixa(t.Raiz, raiz)) return &t;
  return nullptr;
}

const ComponenteTabela* Esquema::Componente(const std::string& nome) const {
  for (auto& c : componentes_)
    if (IgualSemCaixa(c.Nome, nome)) return &c;
  return nullptr;
}

std::string SufixoEmpresa(const std::string& empresa) {
  bool ok = !empresa.empty() && empresa.size() <= 3 &&
            std::all_of(empresa.begin(), empresa.end(),
                        [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
  if (!ok) throw vcl::Exception("Código de empresa inválido: \"" + empresa + "\".");
  return "_" + Maiusculas(empresa);
}

}  // namespace vx_datacore
