#include "funcao.h"

#include <memory>

#include "VXQuery.h"
#include "vcl/inifiles.h"
#include "vcl/paths.h"

namespace apurix {

using namespace vcl;

String AspasSimples(const String& Texto) { return "'" + StringReplace(Texto, "'", "''") + "'"; }

namespace {
// Splits at ";"; a separator in the last position is part of the last item.
std::vector<String> PartesFiltro(const String& s) {
  std::vector<String> r;
  size_t ini = 0;
  for (;;) {
    size_t p = s.find(';', ini);
    if (p == String::npos || p + 1 == s.size()) {
      r.push_back(s.substr(ini));
      return r;
    }
    r.push_back(s.substr(ini, p - ini));
    ini = p + 1;
  }
}
}  // namespace

String MontaFiltroLike(const String& Campos, const String& Valores) {
  auto campos = PartesFiltro(Campos);
  auto valores = PartesFiltro(Valores);
  String r = " 1=1 ";
  for (size_t i = 0; i < campos.size(); ++i)
    r += " and " + campos[i] + " like " + (i < valores.size() ? valores[i] : String());
  return r;
}

TDateTime ProximoDiaUtil(int Dia, bool ProximoMes, bool DiaUtil, TDateTime Data) {
  TDateTime r;
  if (ProximoMes) {
    int a, m, d;
    DecodeDate(Data, a, m, d);
    if (++m > 12) {
      m = 1;
      ++a;
    }
    r = EncodeDate(a, m, Dia);
  } else {
    r = Data + Dia;
  }
  if (DiaUtil)
    while (DayOfWeek(r) == 1 || DayOfWeek(r) == 7) r += 1;
  return r;
}

String LeIni(const String& Pasta, const String& Secao, const String& Chave, const String& Arquivo) {
  const String nome = IncludeTrailingPathDelimiter(Pasta) + Arquivo;
  if (!FileExists(nome)) return {};
  TIniFile ini(nome);
  return ini.ReadString(Secao, Chave, "");
}

std::vector<String> SeparaTexto(const String& Texto, const String& Separador) {
  std::vector<String> r;
  if (Separador.empty()) {
    if (!Texto.empty()) r.push_back(Texto);
    return r;
  }
  String resto = Texto;
  for (size_t p; (p = resto.find(Separador)) != String::npos;) {
    r.push_back(resto.substr(0, p));
    resto.erase(0, p + Separador.size());
  }
  if (!resto.empty()) r.push_back(resto);
  return r;
}

String RaizTabela(const String& Nome) {
  const int n = int(Nome.size());
  if (n < 4 || Nome[size_t(n - 4)] != '_') return Nome;
  int64_t v = 0;
  if (!TryStrToInt(Nome.substr(size_t(n - 3)), v) || v == 999) return Nome;
  return Nome.substr(0, size_t(n - 4));
}

String LimpaTexto(const String& Valor) {
  String r;
  r.reserve(Valor.size());
  for (char c : Valor)
    if (c != ' ' && c != '(' && c != ')' && c != ',' && c != '-' && c != '.' && c != '/') r += c;
  return r;
}

double Arredonda2(double Valor) { return StrToFloatDef(FormatFloat("0.00", Valor), 0); }

String MesAno(TDateTime Data) {
  const String t = DateToStr(Data);
  return Copy(t, 4, 2) + Copy(t, 9, 2);
}

namespace {
std::unique_ptr<TVXQuery> Consulta(TVXDatabase& Db) {
  auto q = std::make_unique<TVXQuery>();
  q->SetDatabase(&Db);
  return q;
}
}  // namespace

String BuscaParametro(TVXDatabase& Db, const String& EmpPat, const String& Tipo, int Codigo) {
  auto q = Consulta(Db);
  q->SQL().Add("SELECT * FROM EMP_PARAM ");
  q->SQL().Add("WHERE CODIGO = " + IntToStr(Codigo));
  q->SQL().Add("AND TIPO = " + AspasSimples(Tipo));
  q->SQL().Add("AND EMPRESA = " + AspasSimples(Copy(EmpPat, 2, 3)));
  q->Open();
  return q->IsEmpty() ? String() : q->FieldByName("VALOR")->AsString();
}

String BuscaValorTabela(TVXDatabase& Db, const String& Tabela, const String& CamposFiltro,
                        const String& CamposRetorno, const String& ValoresFiltro) {
  auto q = Consulta(Db);
  q->SQL().Add("select " + CamposRetorno + " from " + Tabela + " where " +
               MontaFiltroLike(CamposFiltro, ValoresFiltro));
  q->Open();
  if (q->IsEmpty()) return {};
  return q->Fields().Fields(0)->AsString();
}

}  // namespace apurix
