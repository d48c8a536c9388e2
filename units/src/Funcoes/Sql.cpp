#include "Funcoes/Sql.h"

#include <algorithm>

#include "Banco.h"
#include "Funcoes/Login.h"
#include "Negocio.h"
#include "VXDatabase.h"
#include "Pesquisa.h"
#include "VXQuery.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"
#include "vcl/forms.h"

namespace Funcoes {

namespace {

// Splits at ";"; a ";" in the last character stays part of the last element.
std::vector<String> SeparaLista(const String& s) {
  std::vector<String> r;
  String atual;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == ';' && i + 1 < s.size()) {
      r.push_back(atual);
      atual.clear();
    } else {
      atual += s[i];
    }
  }
  r.push_back(atual);
  return r;
}

bool ListaEmBranco(const String& valores) {
  return vcl::Trim(vcl::StringReplace(valores, "'", "")).empty();
}

vcl::Variant ValorDe(const vcl::Variant& v) {
  if (v.kind() == vcl::Variant::Kind::Blob) return vcl::Variant(String(v.AsBytes()));
  return v;
}

// A bound text parameter compared with a column. Firebird gives the parameter the column's width and
// refuses a longer value (string truncation), where a longer value simply matches no row: the value
// is cast to its own width there.
String ParametroTexto(const TVXDatabase& db, const String& nome, const String& valor) {
  if (db.DriverName != "FB") return ":" + nome;
  return "CAST(:" + nome + " AS VARCHAR(" + vcl::IntToStr(std::max<int>(1, int(valor.size()))) + "))";
}

}  // namespace

String Aspas(const String& texto) { return "'" + texto + "'"; }

String TextoSQL(const String& texto) { return vcl::QuotedStr(texto); }

String PermanecePonto(double valor) {
  String s = vcl::FloatToStr(valor);
  const size_t p = s.find(',');
  if (p != String::npos) s[p] = '.';
  return s;
}

String Cria_Where(const String& campos, const String& valores) {
  const auto f = SeparaLista(campos);
  const auto v = SeparaLista(valores);
  String r = " 1=1 ";
  for (size_t i = 0; i < f.size(); ++i) {
    const String valor = i < v.size() ? v[i] : String();
    r += (valor.find('%') == String::npos ? " and " + f[i] + " = " : " and " + f[i] + " like ") + valor;
  }
  return r;
}

String retorna_condicao(const String& valores, const String& operador, const String& conector,
                        const String& campo) {
  String r = "(";
  size_t ini = 0;
  for (size_t p = valores.find(';'); p != String::npos; p = valores.find(';', ini)) {
    r += " (" + campo + " " + operador + " '" + valores.substr(ini, p - ini) + "') " + conector;
    ini = p + 1;
  }
  r.erase(r.size() >= 3 ? r.size() - 3 : 0);
  return r + ")";
}

std::vector<vcl::Variant> Busca_Valores(const String& tabela, const String& chaves, const String& retornos,
                                        const String& valores, bool, bool porEmpresa) {
  if (ListaEmBranco(valores)) return {};
  const String sql = "select " + vcl::StringReplace(retornos, ";", ",") + " from " +
                     (porEmpresa ? DBLocal(tabela) : tabela) + " where " + Cria_Where(chaves, valores);
  auto r = bd::Abre(DadosFuncoes().Database(), sql, {}, 1);
  if (r.Vazio()) return {vcl::Variant()};
  std::vector<vcl::Variant> v;
  for (auto& c : r.Linhas[0]) v.push_back(ValorDe(c));
  return v;
}

vcl::Variant Busca_Valor(const String& tabela, const String& chaves, const String& retornos,
                         const String& valores, bool b, bool porEmpresa) {
  if (ListaEmBranco(valores)) return vcl::Variant(String());
  if (retornos.find(';') != String::npos) return Busca_Valores(tabela, chaves, retornos, valores, b, porEmpresa)[0];
  const String sql = "select " + retornos + " from " + (porEmpresa ? DBLocal(tabela) : tabela) + " where " +
                     Cria_Where(chaves, valores);
  auto r = bd::Abre(DadosFuncoes().Database(), sql, {}, 1);
  if (r.Vazio()) return vcl::Variant(String());
  return ValorDe(r.Linhas[0][0]);
}

bool Existe(const String& raiz, const String& campos, const String& valores, TVXDatabase* db) {
  if (ListaEmBranco(valores)) return false;
  const String sql = "SELECT DISTINCT 1 FROM " + DBLocal(raiz) + " WHERE " +
                     Cria_Where(vcl::StringReplace(campos, ",", ";"), vcl::StringReplace(valores, ",", ";"));
  return !bd::Abre(db ? *db : DadosFuncoes().Database(), sql, {}, 1).Vazio();
}

bool ExisteChaves(const String& raiz, const std::vector<std::pair<String, String>>& colunas, TVXDatabase* db) {
  TVXDatabase& banco = db ? *db : DadosFuncoes().Database();
  String onde;
  bd::Parametros p;
  for (const auto& [campo, valor] : colunas) {
    if (valor.empty()) return false;
    negocio::ExigeNomeColuna(campo);
    const String nome = "V" + vcl::IntToStr(int(p.size()));
    onde += (onde.empty() ? "" : " AND ") + campo + " = " + ParametroTexto(banco, nome, valor);
    p.emplace_back(nome, vcl::Variant(valor));
  }
  if (p.empty()) return false;
  const String sql = "SELECT 1 FROM " + DBLocal(raiz) + " WHERE " + onde;
  return !bd::Abre(banco, sql, p, 1).Vazio();
}

bool ExisteChave(const String& raiz, const String& campo, const String& valor, TVXDatabase* db) {
  return ExisteChaves(raiz, {{campo, valor}}, db);
}

vcl::Variant BuscaChave(const String& raiz, const String& campo, const String& retorno, const String& valor) {
  if (valor.empty()) return vcl::Variant(String());
  negocio::ExigeNomeColuna(campo);
  negocio::ExigeNomeColuna(retorno);
  TVXDatabase& banco = DadosFuncoes().Database();
  const String sql =
      "SELECT " + retorno + " FROM " + DBLocal(raiz) + " WHERE " + campo + " = " + ParametroTexto(banco, "V", valor);
  auto r = bd::Abre(banco, sql, {{"V", vcl::Variant(valor)}}, 1);
  if (r.Vazio()) return vcl::Variant(String());
  return ValorDe(r.Linhas[0][0]);
}

void ConfiguraQuery(TVXQuery*& query, TVXTransaction*& transacao, TVXDatabase*& conexao) {
  query = new TVXQuery(vcl::Application);
  if (!transacao) {
    conexao = new TVXDatabase(vcl::Application);
    transacao = new TVXTransaction(vcl::Application);
    transacao->AutoCommit = true;
    conexao->Transaction()->AutoCommit = true;
    transacao->SetConnection(conexao);
    conexao->GetDatabase(&DadosFuncoes().Database());
    conexao->Transaction()->Handle();  // the driver's transaction takes the auto-commit
  }
  query->SetDatabase(conexao);
}

void ValidaCampo(bool abrePesquisa, vcl::TCustomEdit* edit, TPesquisa* pesquisa) {
  if (!edit || !pesquisa) return;
  const String texto = edit->Text();
  if (!texto.empty()) {
    // The typed text goes to the statement as a parameter.
    const bool existe = !bd::Abre(DadosFuncoes().Database(),
                                  "SELECT DISTINCT 1 FROM " + DBLocal(pesquisa->BuscaTabela) + " WHERE " +
                                      pesquisa->BuscaCampo + " = :VALOR",
                                  {{"VALOR", texto}}, 1)
                             .Vazio();
    if (!existe) {
      vcl::UIDriver().MessageBox("Código digitado inválido. Consulte.", "Quelvo Sistemas", vcl::MB_ICONINFORMATION);
      if (edit->CanFocus()) edit->SetFocus();
    }
  } else if (abrePesquisa) {
    pesquisa->AbrePesquisa();
  }
}

void GetConection(TVXDatabase*& conexao) { conexao = &DadosFuncoes().Database(); }

void ExecutaRefresh(vcl::TDataSet& dataset) {
  const int registro = dataset.RecNo();
  dataset.Refresh();
  if (registro > 0 && dataset.RecordCount() > 0) dataset.SetRecNo(std::min(registro, dataset.RecordCount()));
}

}  // namespace Funcoes
