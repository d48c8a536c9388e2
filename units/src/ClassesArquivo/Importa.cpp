#include "ClassesArquivo.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <optional>

#include "../Funcoes/Banco.h"
#include "../Funcoes/Negocio.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Login.h"
#include "Schema.h"
#include "VXDatabase.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/strings.h"
#include "vcl/uidriver.h"

using namespace Funcoes;
using namespace Funcoes::negocio;
using vcl::String;
using vcl::Variant;

namespace {

constexpr const char* kMarcaBlob = "\\Blob:";
// Width of the dataset field of a header's last column, which runs to the end of each line.
constexpr int kLarguraUltima = 255;

enum class Tipo { Texto, Inteiro, Numero, Data, Blob };

Tipo TipoDaColuna(const std::string& tipo) {
  switch (tipo.empty() ? 's' : tipo[0]) {
    case 'i':
      return Tipo::Inteiro;  // i, si
    case 'b':
      return tipo == "bi" ? Tipo::Inteiro : Tipo::Blob;
    case 'f':
    case 'n':
      return Tipo::Numero;
    case 'd':
    case 't':
      return Tipo::Data;  // d, t, ts
    default:
      return Tipo::Texto;  // s<N>, m
  }
}

// A number of the file: "." is the decimal separator when the text holds one, else ",".
double Numero(const String& texto) {
  String t = vcl::Trim(texto);
  if (t.find('.') != String::npos) std::replace(t.begin(), t.end(), '.', ',');
  return vcl::StrToFloat(t);
}

bool Secao(const String& linha) { return !linha.empty() && linha[0] == ';'; }

String SemAspas(String s) {
  s.erase(std::remove(s.begin(), s.end(), '\''), s.end());
  return s;
}

bool Contem(const std::vector<String>& lista, const String& nome) {
  for (const String& s : lista)
    if (vcl::SameText(vcl::Trim(s), nome)) return true;
  return false;
}

// A section of the file: table, key columns, header.
struct DefSecao {
  String raiz;                 // upper case
  std::vector<String> chaves;  // upper case
  int linha = 0;               // of the section line, from 1
  TPosicoes posicoes;          // column names upper case
  const vx_datacore::TabelaEsquema* tabela = nullptr;
  bool produtos() const { return raiz == "PA_MOV"; }
  bool materiais() const { return raiz == "MAT_MOV"; }
  bool estoque() const { return produtos() || materiais(); }
  int Indice(const String& coluna) const {
    for (size_t i = 0; i < posicoes.size(); ++i)
      if (posicoes[i].campo == coluna) return int(i);
    return -1;
  }
  bool Tem(const String& coluna) const { return Indice(coluna) >= 0; }
};

DefSecao LeSecao(const String& linha, int numero) {
  DefSecao s;
  s.linha = numero;
  const String resto = linha.substr(1);
  const size_t traco = resto.find('-');
  s.raiz = vcl::UpperCase(vcl::Trim(resto.substr(0, traco)));
  if (traco != String::npos) {
    const String chaves = resto.substr(traco + 1);
    size_t ini = 0;
    for (;;) {
      const size_t fim = chaves.find(',', ini);
      const String c = vcl::UpperCase(vcl::Trim(chaves.substr(ini, fim == String::npos ? String::npos : fim - ini)));
      if (!c.empty()) s.chaves.push_back(c);
      if (fim == String::npos) break;
      ini = fim + 1;
    }
  }
  return s;
}

// Columns a stock section may carry besides the movement table's own: the bar codes of the stock
// item (finished goods) and the movement type under the finished-goods name (materials).
bool ColunaExtra(const DefSecao& s, const String& coluna) {
  if (s.produtos()) return coluna == "BARRA" || coluna == "BARRA28" || coluna == "BARRACLI";
  if (s.materiais()) return coluna == "TIP_BAI";
  return false;
}

}  // namespace

// ====================================================================== one run of Importar
struct TSisImporta::Execucao {
  TSisImporta& imp;
  TVXDatabase& db;
  bd::Comandos sql;
  std::vector<String> linhas;
  std::vector<DefSecao> secoes;  // in file order
  std::string blob;
  size_t posBlob = 0;
  int importados = 0, alterados = 0;
  String docProdutos, docMateriais;

  Execucao(TSisImporta& i, TVXDatabase& d) : imp(i), db(d) { sql.SetDatabase(&d); }

  bool EscreveTabelas(const DefSecao& s) const { return imp.FModo == imSQL || s.estoque(); }

  // Reads every section and header; the first fault found, or "" when the file may be imported.
  String Verifica() {
    const auto& esquema = vx_datacore::Esquema::Padrao();
    for (size_t i = 0; i < linhas.size(); ++i) {
      if (!Secao(linhas[i])) continue;
      DefSecao s = LeSecao(linhas[i], int(i + 1));
      const String onde = " (linha " + vcl::IntToStr(s.linha) + ").";
      s.tabela = esquema.Tabela(s.raiz);
      if (s.raiz.empty() || !s.tabela) return "Tabela desconhecida na importação: " + s.raiz + onde;
      if (EscreveTabelas(s) && !Contem(imp.TabelasPermitidas, s.raiz))
        return "Tabela não permitida na importação: " + s.raiz + onde;
      if (i + 1 < linhas.size() && !Secao(linhas[i + 1])) s.posicoes = Posicoes(linhas[i + 1]);
      for (auto& p : s.posicoes) {
        p.campo = vcl::UpperCase(p.campo);
        if (!s.tabela->Coluna(p.campo) && !ColunaExtra(s, p.campo))
          return "Coluna desconhecida na tabela " + s.raiz + ": " + p.campo + onde;
      }
      for (const String& c : s.chaves)
        if (!s.Tem(c)) return "Coluna de chave ausente no cabeçalho da tabela " + s.raiz + ": " + c + onde;
      secoes.push_back(std::move(s));
    }
    return {};
  }

  Tipo TipoDe(const DefSecao& s, const String& coluna) const {
    const auto* c = s.tabela->Coluna(coluna);
    return c ? TipoDaColuna(c->Tipo) : Tipo::Texto;
  }

  // The cells of a data row, trimmed; the last column runs to the end of the line.
  static std::vector<String> Celulas(const DefSecao& s, const String& linha) {
    std::vector<String> r;
    for (size_t i = 0; i < s.posicoes.size(); ++i) {
      const auto& p = s.posicoes[i];
      r.push_back(vcl::Trim(vcl::Copy(linha, p.ini, i + 1 == s.posicoes.size() ? INT_MAX : p.fim)));
    }
    return r;
  }

  // A cell as a bound value: blank cells give the column's default (empty text, 0, null).
  Variant Valor(const DefSecao& s, const String& coluna, const String& celula) {
    const Tipo t = TipoDe(s, coluna);
    if (celula.rfind(kMarcaBlob, 0) == 0) {
      const int64_t n = vcl::StrToInt(celula.substr(std::char_traits<char>::length(kMarcaBlob)));
      if (blob.empty() || n <= 0) return Variant();
      if (posBlob + size_t(n) > blob.size())
        throw vcl::EConvertError("O arquivo .Blob termina antes dos " + vcl::IntToStr(n) + " bytes da coluna " + coluna +
                                 ".");
      const std::string bytes = blob.substr(posBlob, size_t(n));
      Variant v = t == Tipo::Blob ? Variant(vcl::Bytes{bytes}) : Variant(vcl::DecodeText(bytes));
      posBlob += size_t(n);
      return v;
    }
    if (celula.empty()) {
      switch (t) {
        case Tipo::Inteiro: return Variant(0);
        case Tipo::Numero: return Variant(0.0);
        case Tipo::Data: return Variant();
        default: return Variant(String());
      }
    }
    switch (t) {
      case Tipo::Inteiro: return Variant(int64_t(Numero(celula)));
      case Tipo::Numero: return Variant(Numero(celula));
      case Tipo::Data: {
        vcl::TDateTime d = 0;
        if (!LeDataMDY(celula, d)) throw vcl::EConvertError("'" + celula + "' não é uma data válida (MM/DD/AAAA).");
        return Variant::FromDate(d);
      }
      default: return Variant(celula);
    }
  }

  // The dataset's fields for a header (rows of earlier sections are kept).
  void CriaCampos(const DefSecao& s) {
    vcl::TClientDataSet& ds = *imp.FDataSet;
    std::vector<std::vector<std::pair<String, Variant>>> guardadas;
    if (ds.Active()) {
      for (ds.First(); !ds.Eof(); ds.Next()) {
        std::vector<std::pair<String, Variant>> l;
        for (auto* f : ds.Fields().List()) l.emplace_back(f->FieldName(), f->Value());
        guardadas.push_back(std::move(l));
      }
      ds.Close();
    }
    for (size_t i = 0; i < s.posicoes.size(); ++i) {
      const auto& p = s.posicoes[i];
      const int largura = std::max(1, i + 1 == s.posicoes.size() ? std::max(p.fim, kLarguraUltima) : p.fim);
      const int k = ds.FieldDefs().IndexOf(p.campo);
      if (k < 0) ds.FieldDefs().Add(p.campo, vcl::ftString, largura);
      else ds.FieldDefs().Items(k)->Size = std::max(ds.FieldDefs().Items(k)->Size, largura);
    }
    ds.CreateDataSet();
    for (auto& l : guardadas) {
      ds.Append();
      for (auto& [nome, valor] : l) ds.FieldByName(nome)->SetValue(valor);
      ds.Post();
    }
  }

  void LinhaDataSet(const DefSecao& s, const std::vector<String>& celulas) {
    vcl::TClientDataSet& ds = *imp.FDataSet;
    ds.Append();
    for (size_t i = 0; i < s.posicoes.size(); ++i) {
      String v = celulas[i];
      if (v.empty()) {
        const Tipo t = TipoDe(s, s.posicoes[i].campo);
        v = t == Tipo::Inteiro || t == Tipo::Numero || t == Tipo::Data ? "0" : "";
      }
      ds.FieldByName(s.posicoes[i].campo)->SetAsString(SemAspas(v));
    }
    ds.Post();
    ++importados;
  }

  void LinhaTabela(const DefSecao& s, const std::vector<String>& celulas) {
    std::vector<Variant> valores;
    for (size_t i = 0; i < s.posicoes.size(); ++i) valores.push_back(Valor(s, s.posicoes[i].campo, celulas[i]));
    const String tabela = DBLocal(s.raiz);
    // Keys that are all an empty text (or none at all) never match a row.
    bool semChave = true;
    for (const String& c : s.chaves) semChave = semChave && valores[size_t(s.Indice(c))] == Variant(String());
    String onde;
    bd::Parametros chave;
    for (size_t k = 0; k < s.chaves.size(); ++k) {
      const String nome = "K" + vcl::IntToStr(int(k));
      onde += (k ? " AND " : " WHERE ") + s.chaves[k] + " = :" + nome;
      chave.emplace_back(nome, valores[size_t(s.Indice(s.chaves[k]))]);
    }
    if (!semChave && !sql.Abre("SELECT 1 FROM " + tabela + onde, chave, 1).Vazio()) {
      String sets;
      bd::Parametros p;
      for (size_t i = 0; i < s.posicoes.size(); ++i) {
        if (Contem(s.chaves, s.posicoes[i].campo)) continue;
        const String nome = "P" + vcl::IntToStr(int(i));
        sets += (sets.empty() ? "" : ", ") + s.posicoes[i].campo + " = :" + nome;
        p.emplace_back(nome, valores[i]);
      }
      if (sets.empty()) return;  // nothing but keys: nothing to change
      p.insert(p.end(), chave.begin(), chave.end());
      sql.Executa("UPDATE " + tabela + " SET " + sets + onde, p);
      ++alterados;
      return;
    }
    String colunas, marcas;
    bd::Parametros p;
    for (size_t i = 0; i < s.posicoes.size(); ++i) {
      const String nome = "P" + vcl::IntToStr(int(i));
      colunas += (i ? ", " : "") + s.posicoes[i].campo;
      marcas += (i ? ", :" : ":") + nome;
      p.emplace_back(nome, valores[i]);
    }
    sql.Executa("INSERT INTO " + tabela + " (" + colunas + ") VALUES (" + marcas + ")", p);
    ++importados;
  }

  // The stock item of `chave`: with Estoque an existing one gets `ajuste` (:Q the signed quantity,
  // counted as changed) and a missing one is inserted with it; without, only a missing one is
  // inserted, with :Q 0 (counted as imported).
  void AjustaItem(const String& item, const String& onde, const bd::Parametros& chave, double quantidade,
                  const bd::Parametros& extras, const String& ajuste, const String& insercao) {
    bd::Parametros p = chave;
    p.insert(p.end(), extras.begin(), extras.end());
    p.emplace_back("Q", imp.FEstoque ? quantidade : 0.0);
    if (imp.FEstoque ? sql.TentaExecutar("UPDATE " + item + " SET " + ajuste + onde, p) > 0
                     : !sql.Abre("SELECT 1 FROM " + item + onde, chave, 1).Vazio()) {
      if (imp.FEstoque) ++alterados;
      return;
    }
    sql.Executa(insercao, p);
    ++importados;
  }

  // A row of PA_MOV or MAT_MOV: a stock adjustment of the item and, with Estoque, a movement.
  void LinhaEstoque(const DefSecao& s, const std::vector<String>& celulas) {
    auto celula = [&](const char* coluna) {
      const int i = s.Indice(coluna);
      return i < 0 ? String() : SemAspas(celulas[size_t(i)]);
    };
    auto numero = [&](const char* coluna) {
      const String c = celula(coluna);
      return c.empty() ? 0.0 : Numero(c);
    };
    // An exit in the file enters stock here.
    const double sinal = celula("OPERACAO") == "S" ? 1 : -1;
    const String operacao = sinal > 0 ? "E" : "S";
    const double qtde = numero("QTDE");
    const String deposito = vcl::Trim(imp.FDeposito).empty() ? celula("DEPOSITO") : imp.FDeposito;
    const String codigo = celula("CODIGO"), cor = celula("COR"), lote = celula("LOTE"), docto = celula("NUM_DOCTO");
    const Variant hoje = Variant::FromDate(vcl::Date());
    const bool estoque = imp.FEstoque;
    if (s.produtos()) {
      const String qualidade = vcl::Trim(imp.FQualidade).empty() ? celula("TIPO") : imp.FQualidade;
      const String tam = celula("TAMANHO");
      const int64_t ordem = int64_t(numero("ORDEM"));
      if (estoque && !sql.Abre("SELECT 1 FROM " + DBLocal("PA_MOV") +
                                   " WHERE CODIGO = :C AND COR = :COR AND TAMANHO = :TAM AND LOTE = :LOTE"
                                   " AND DESCRICAO = :DOC AND ORDEM = :ORDEM AND TIPO = :TIPO AND DEPOSITO = :DEP"
                                   " AND TP_MOV = 'IT'",
                               {{"C", codigo}, {"COR", cor}, {"TAM", tam}, {"LOTE", lote}, {"DOC", docto},
                                {"ORDEM", ordem}, {"TIPO", qualidade}, {"DEP", deposito}},
                               1)
                         .Vazio())
        return;  // imported before
      const String item = DBLocal("PA_ITEN");
      const bd::Parametros chave{{"C", codigo},      {"COR", cor},    {"TAM", tam},
                                 {"TIPO", qualidade}, {"DEP", deposito}, {"LOTE", lote}};
      const String onde = " WHERE CODIGO = :C AND COR = :COR AND TAM = :TAM AND TIPO = :TIPO AND DEPOSITO = :DEP"
                          " AND LOTE = :LOTE";
      AjustaItem(item, onde, chave, sinal * qtde, {}, "QUANTIDADE = COALESCE(QUANTIDADE, 0) + :Q",
                 "INSERT INTO " + item + " (CODIGO, COR, TAM, TIPO, DEPOSITO, LOTE, QUANTIDADE)"
                                         " VALUES (:C, :COR, :TAM, :TIPO, :DEP, :LOTE, :Q)");
      String barras;
      bd::Parametros p{{"C", codigo}, {"COR", cor}, {"TAM", tam}};
      for (const char* b : {"BARRA", "BARRA28", "BARRACLI"}) {
        if (!s.Tem(b)) continue;
        barras += (barras.empty() ? "" : ", ") + String(b) + " = :" + b;
        p.emplace_back(b, celula(b));
      }
      if (!barras.empty())
        sql.TentaExecutar("UPDATE " + item + " SET " + barras + " WHERE CODIGO = :C AND COR = :COR AND TAM = :TAM", p);
      if (estoque) {
        sql.Executa("INSERT INTO " + DBLocal("PA_MOV") +
                        " (CODIGO, COR, TAMANHO, DEPOSITO, TIPO, DT_MVTO, LOTE, NUM_DOCTO, QTDE, CUSTO, PRECO, TIP_BAI,"
                        " DESCRICAO, ORDEM, TP_MOV, OPERACAO) VALUES (:C, :COR, :TAM, :DEP, :TIPO, :DATA, :LOTE, :NUM,"
                        " :Q, :CUSTO, :PRECO, :TIPBAI, :DOC, :ORDEM, 'IT', :OP)",
                    {{"C", codigo},
                     {"COR", cor},
                     {"TAM", tam},
                     {"DEP", deposito},
                     {"TIPO", qualidade},
                     {"DATA", hoje},
                     {"LOTE", lote},
                     {"NUM", docProdutos},
                     {"Q", qtde},
                     {"CUSTO", numero("CUSTO")},
                     {"PRECO", numero("PRECO")},
                     {"TIPBAI", celula("TIP_BAI")},
                     {"DOC", docto},
                     {"ORDEM", ordem},
                     {"OP", operacao}});
        ++importados;
      }
      return;
    }
    // Materials: the movement type goes to MAT_MOV.TIPO (TIP_BAI when the file names it so).
    const String tipo = s.Tem("TIP_BAI") ? celula("TIP_BAI") : celula("TIPO");
    const double preco = numero("PRECO");
    if (estoque && !sql.Abre("SELECT 1 FROM " + DBLocal("MAT_MOV") +
                                 " WHERE CODIGO = :C AND COR = :COR AND LOTE = :LOTE AND DESCRICAO = :DOC"
                                 " AND DEPOSITO = :DEP AND TP_MOV = 'IT'",
                             {{"C", codigo}, {"COR", cor}, {"LOTE", lote}, {"DOC", docto}, {"DEP", deposito}}, 1)
                       .Vazio())
      return;  // imported before
    const String item = DBLocal("MAT_ITEN");
    const bd::Parametros chave{{"C", codigo}, {"COR", cor}, {"LOTE", lote}, {"DEP", deposito}};
    const String onde = " WHERE CODIGO = :C AND COR = :COR AND LOTE = :LOTE AND DEPOSITO = :DEP";
    AjustaItem(item, onde, chave, sinal * qtde, {{"PRECO", preco}}, "QTDE = COALESCE(QTDE, 0) + :Q, PRECO_MED = :PRECO",
               "INSERT INTO " + item + " (CODIGO, COR, DEPOSITO, LOTE, QTDE, PRECO_MED)"
                                       " VALUES (:C, :COR, :DEP, :LOTE, :Q, :PRECO)");
    if (estoque) {
      sql.Executa("INSERT INTO " + DBLocal("MAT_MOV") +
                      " (CODIGO, COR, DEPOSITO, TIPO, DT_MOVTO, LOTE, NUM_DOCTO, QTDE, CUSTO, PRECO, DESCRICAO, TP_MOV,"
                      " OPERACAO) VALUES (:C, :COR, :DEP, :TIPO, :DATA, :LOTE, :NUM, :Q, :CUSTO, :PRECO, :DOC, 'IT', :OP)",
                  {{"C", codigo},
                   {"COR", cor},
                   {"DEP", deposito},
                   {"TIPO", tipo},
                   {"DATA", hoje},
                   {"LOTE", lote},
                   {"NUM", docMateriais},
                   {"Q", qtde},
                   {"CUSTO", numero("CUSTO")},
                   {"PRECO", preco},
                   {"DOC", docto},
                   {"OP", operacao}});
      ++importados;
    }
  }

  void Linha(const DefSecao* s, const String& linha) {
    if (!s) throw vcl::Exception("Linha fora de uma seção de tabela.");
    const auto celulas = Celulas(*s, linha);
    TVXOperacao operacao(db);  // the line's rows, all or none
    if (s->estoque()) LinhaEstoque(*s, celulas);
    else if (imp.FModo == imDataSet) LinhaDataSet(*s, celulas);
    else LinhaTabela(*s, celulas);
    db.CommitRetaining();
  }

  void Executa() {
    size_t proxima = 0;  // next section of `secoes`
    const DefSecao* atual = nullptr;
    for (size_t i = 0; i < linhas.size(); ++i) {
      const String& linha = linhas[i];
      if (Secao(linha)) {
        atual = &secoes[proxima++];
        if (i + 1 < linhas.size() && !Secao(linhas[i + 1])) {
          if (imp.FModo == imDataSet) CriaCampos(*atual);
          ++i;  // the header
        }
        continue;
      }
      if (vcl::TrimRight(linha).empty()) continue;
      const int antesImportados = importados, antesAlterados = alterados;
      try {
        Linha(atual, linha);
      } catch (const std::exception& e) {
        importados = antesImportados;  // the line's rows were undone
        alterados = antesAlterados;
        vcl::UIDriver().MessageBox(String(e.what()) + "\r\rErro na linha: " + vcl::IntToStr(int(i + 1)), "Erro.",
                                   vcl::MB_ICONERROR);
      }
    }
  }
};

// ====================================================================== TSisImporta
TSisImporta::TSisImporta() : FDataSet(std::make_unique<vcl::TClientDataSet>()) {}

TSisImporta::~TSisImporta() = default;

TPosicoes TSisImporta::Posicoes(const String& cabecalho) {
  TPosicoes r;
  const int n = vcl::Length(cabecalho);
  for (int i = 1; i <= n;) {
    if (vcl::Copy(cabecalho, i, 1) == " ") {
      ++i;
      continue;
    }
    int j = i;
    while (j <= n && vcl::Copy(cabecalho, j, 1) != " ") ++j;
    r.push_back({i, 0, vcl::Copy(cabecalho, i, j - i)});
    i = j;
  }
  for (size_t k = 0; k < r.size(); ++k) r[k].fim = (k + 1 < r.size() ? r[k + 1].ini : n + 1) - r[k].ini;
  return r;
}

void TSisImporta::Importar() {
  if (!vcl::FileExists(FArquivo)) {
    vcl::UIDriver().MessageBox("Arquivo não Existe", "Importação", vcl::MB_ICONERROR);
    return;
  }
  try {
    Execucao ex(*this, DadosFuncoes().Database());
    const String companheiro = vcl::ChangeFileExt(FArquivo, ".Blob");
    if (vcl::FileExists(companheiro)) {
      std::ifstream in(companheiro, std::ios::binary);
      ex.blob.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    vcl::TStringList texto;
    texto.LoadFromFile(FArquivo);
    ex.linhas = texto.ToVector();
    if (const String erro = ex.Verifica(); !erro.empty()) {
      vcl::UIDriver().MessageBox(erro, "Importação", vcl::MB_ICONERROR);
      return;
    }
    if (FEstoque) {
      ex.docProdutos = Proximo("PA_MOV", "NUM_DOCTO", 6);
      ex.docMateriais = Proximo("MAT_MOV", "NUM_DOCTO", 6);
    }
    ex.Executa();
    vcl::UIDriver().MessageBox("Importação Concluída.\r" + vcl::IntToStr(ex.importados) + " registros importados.\n" +
                                   vcl::IntToStr(ex.alterados) + " registros alterados.",
                               "Importação", vcl::MB_ICONINFORMATION);
  } catch (const std::exception& e) {
    vcl::UIDriver().MessageBox(e.what(), "Erro.", vcl::MB_ICONERROR);
  }
}

Variant TSisImporta::Valor(const String& FieldName, vcl::TFieldType FieldType) {
  const String texto = vcl::Trim(FDataSet->FieldByName(FieldName)->AsString());
  switch (FieldType) {
    case vcl::ftFloat:
    case vcl::ftCurrency:
    case vcl::ftBCD:
    case vcl::ftFMTBcd:
      return Variant(Numero(texto));
    case vcl::ftDate:
    case vcl::ftDateTime:
    case vcl::ftTimeStamp: {
      vcl::TDateTime d = 0;
      if (texto.empty() || texto == "0") return Variant::FromDate(0);
      if (!LeDataMDY(texto, d)) throw vcl::EConvertError("'" + texto + "' não é uma data válida (MM/DD/AAAA).");
      return Variant::FromDate(d);
    }
    default:
      return FDataSet->FieldByName(FieldName)->Value();
  }
}
