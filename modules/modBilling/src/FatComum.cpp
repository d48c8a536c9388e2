#include "FatComum.h"

#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "VXCurrencyEdit.h"
#include "vcl/memds.h"

using namespace vcl;

namespace fat {

double Centavos(double v) { return StrToFloat(FormatFloat("0.00", v)); }

double CentavosC(double v) { return StrToFloat(FormatFloatC("0.00", v)); }

double Decimais(double v, int n) { return StrToFloat(FormatFloat("0." + String(size_t(n), '0'), v)); }

String Texto(const Variant& v) { return Funcoes::consulta::Texto(v); }

double Numero(const Variant& v) { return Funcoes::consulta::Numero(v); }

double NumeroTexto(const String& s) { return TVXCustomCurrEdit::TextToNumber(s); }

TVXDatabase& Banco() { return Funcoes::consulta::Banco(); }

Linhas Abre(const String& sql, const Parametros& p, int maxLinhas) { return Funcoes::consulta::Abre(sql, p, maxLinhas); }

String Primeiro(const String& sql, const Parametros& p) { return Funcoes::consulta::Primeiro(sql, p); }

int64_t Executa(const String& sql, const Parametros& p) { return Funcoes::consulta::Executa(sql, p); }

String Coluna(const char* raiz, const char* chave, const String& valor, const char* coluna) {
  if (Trim(valor).empty()) return {};
  return Texto(Funcoes::BuscaChave(raiz, chave, coluna, valor));
}

String DataTexto(TDateTime d) { return FormatDateTime("dd/mm/yyyy", d); }

String DiaSemana(TDateTime d) {
  static const char* const nomes[] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};
  const int w = DayOfWeek(d);
  return w >= 1 && w <= 7 ? nomes[w - 1] : "";
}

}  // namespace fat

#include "Funcoes/Interface.h"

namespace fat {

Ocupado::Ocupado(vcl::TObject* sender) : sender_(sender) { Funcoes::Ocupado(true, sender_); }

Ocupado::~Ocupado() { Funcoes::Ocupado(false, sender_); }

OrdemUnica::OrdemUnica(vcl::TClientDataSet& d, const String& campos) : d_(d), antes_(d.IndexFieldNames()) {
  if (antes_ != campos) d_.SetIndexFieldNames(campos);
}

OrdemUnica::~OrdemUnica() {
  try {
    if (d_.IndexFieldNames() != antes_) d_.SetIndexFieldNames(antes_);
  } catch (const std::exception&) {
  }
}

void InsereLinha(const char* raiz, const Parametros& p) {
  String colunas, marcas;
  for (const auto& [nome, v] : p) {
    colunas += (colunas.empty() ? "" : ", ") + nome;
    marcas += (marcas.empty() ? ":" : ", :") + nome;
  }
  Executa("INSERT INTO " + Funcoes::DBLocal(raiz) + " (" + colunas + ") VALUES (" + marcas + ")", p);
}

int InteiroTexto(const String& s) {
  const std::string t = Trim(s);
  if (t.empty()) return 0;
  char* fim = nullptr;
  const long v = std::strtol(t.c_str(), &fim, 10);
  return fim && *fim == '\0' ? int(v) : 0;
}

}  // namespace fat
