// DDL text of the schema and the UDF_ stored functions, per server.
#include <algorithm>
#include <cctype>

#include "Schema.h"
#include "vcl/sysutils.h"

namespace vx_datacore {

namespace {

std::string Junta(const std::vector<std::string>& v, const char* sep) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    if (i) out += sep;
    out += v[i];
  }
  return out;
}

// A Firebird PSQL function: header and body as the server keeps it.
FuncaoUDF FB(const std::string& nome, const std::string& params, const std::string& retorno,
             const std::string& expr) {
  FuncaoUDF f;
  f.Assinatura = nome;
  f.Corpo = "BEGIN\n  RETURN " + expr + ";\nEND";
  f.DDL = "CREATE OR ALTER FUNCTION " + nome + " (" + params + ")\nRETURNS " + retorno + "\nAS\n" + f.Corpo;
  return f;
}

// A PL/pgSQL function. params: "name type" pairs; tipos: the same types as the catalogue names them.
FuncaoUDF PG(const std::string& nome, const std::vector<std::pair<std::string, std::string>>& params,
             const std::string& retorno, const std::string& expr) {
  std::vector<std::string> decl, tipos;
  for (auto& [n, t] : params) {
    decl.push_back(n + " " + t);
    tipos.push_back(t);
  }
  FuncaoUDF f;
  f.Assinatura = nome + "(" + Junta(tipos, ", ") + ")";
  f.Corpo = "\nBEGIN\n  RETURN " + expr + ";\nEND;\n";
  f.DDL = "CREATE OR REPLACE FUNCTION " + nome + "(" + Junta(decl, ", ") + ") RETURNS " + retorno +
          "\nLANGUAGE plpgsql IMMUTABLE AS $$" + f.Corpo + "$$";
  return f;
}

std::vector<FuncaoUDF> FuncoesFirebird() {
  const std::string T = "VARCHAR(8191)";
  return {
      // A start before 1 counts the positions before the text, as SQL SUBSTRING does elsewhere.
      FB("UDF_COPY", "S " + T + ", INICIO INTEGER, QTDE INTEGER", T,
         "CASE WHEN INICIO < 1 THEN SUBSTRING(S FROM 1 FOR MAXVALUE(INICIO + QTDE - 1, 0)) "
         "ELSE SUBSTRING(S FROM INICIO FOR QTDE) END"),
      FB("UDF_LEN", "S " + T, "INTEGER", "CHAR_LENGTH(S)"),
      FB("UDF_TRIM", "S " + T, T, "TRIM(S)"),
      FB("UDF_UPPER", "S " + T, T, "UPPER(S)"),
      FB("UDF_REPLACE", "S " + T + ", DE " + T + ", PARA " + T, T, "REPLACE(S, DE, PARA)"),
      FB("UDF_STRIP", "S " + T + ", C " + T, T, "REPLACE(S, C, '')"),
      FB("UDF_POS", "SUBTEXTO " + T + ", S " + T, "INTEGER", "POSITION(SUBTEXTO IN S)"),
      FB("UDF_DAY", "D DATE", "INTEGER", "EXTRACT(DAY FROM D)"),
      FB("UDF_MONTH", "D DATE", "INTEGER", "EXTRACT(MONTH FROM D)"),
      FB("UDF_YEAR", "D DATE", "INTEGER", "EXTRACT(YEAR FROM D)"),
      FB("UDF_WEEKDAY", "D DATE", "INTEGER", "EXTRACT(WEEKDAY FROM D)"),
      FB("UDF_DAYNAME", "D DATE", "VARCHAR(9)",
         "DECODE(EXTRACT(WEEKDAY FROM D), 0, 'SUNDAY   ', 1, 'MONDAY   ', 2, 'TUESDAY  ', "
         "3, 'WEDNESDAY', 4, 'THURSDAY ', 5, 'FRIDAY   ', 6, 'SATURDAY ')"),
      FB("UDF_DAYSBETWEEN", "A DATE, B DATE", "INTEGER", "A - B"),
      FB("UDF_DAYSPAN", "A DATE, B DATE", "INTEGER", "A - B"),
      FB("UDF_HOUR", "X TIME", "VARCHAR(2)", "LPAD(EXTRACT(HOUR FROM X), 2, '0')"),
      FB("UDF_MINUTE", "X TIME", "VARCHAR(2)", "LPAD(EXTRACT(MINUTE FROM X), 2, '0')"),
      FB("UDF_MINUTESBETWEEN", "A TIMESTAMP, B TIMESTAMP", "INTEGER", "DATEDIFF(SECOND FROM B TO A) / 60"),
      FB("UDF_NVL", "X DOUBLE PRECISION", "DOUBLE PRECISION", "COALESCE(X, 0)"),
      FB("UDF_TRUNC", "X DOUBLE PRECISION", "DOUBLE PRECISION", "TRUNC(X)"),
      FB("UDF_ROUNDDEC", "X DOUBLE PRECISION, N INTEGER", "DOUBLE PRECISION", "ROUND(X, N)"),
  };
}

std::vector<FuncaoUDF> FuncoesPostgres() {
  const std::string TS = "timestamp without time zone", TM = "time without time zone",
                    DP = "double precision";
  return {
      PG("udf_copy", {{"s", "text"}, {"inicio", "integer"}, {"qtde", "integer"}}, "text",
         "substring(s from inicio for qtde)"),
      PG("udf_len", {{"s", "text"}}, "integer", "char_length(s)"),
      PG("udf_trim", {{"s", "text"}}, "text", "trim(s)"),
      PG("udf_upper", {{"s", "text"}}, "text", "upper(s)"),
      PG("udf_replace", {{"s", "text"}, {"de", "text"}, {"para", "text"}}, "text", "replace(s, de, para)"),
      PG("udf_strip", {{"s", "text"}, {"c", "text"}}, "text", "replace(s, c, '')"),
      PG("udf_pos", {{"subtexto", "text"}, {"s", "text"}}, "integer", "position(subtexto in s)"),
      PG("udf_day", {{"d", TS}}, "integer", "extract(day from d)::integer"),
      PG("udf_month", {{"d", TS}}, "integer", "extract(month from d)::integer"),
      PG("udf_year", {{"d", TS}}, "integer", "extract(year from d)::integer"),
      PG("udf_weekday", {{"d", TS}}, "integer", "extract(dow from d)::integer"),
      PG("udf_dayname", {{"d", TS}}, "text", "to_char(d, 'DAY')"),
      PG("udf_daysbetween", {{"a", TS}, {"b", TS}}, "integer", "a::date - b::date"),
      PG("udf_dayspan", {{"a", TS}, {"b", TS}}, "integer", "a::date - b::date"),
      PG("udf_hour", {{"x", TM}}, "text", "lpad(extract(hour from x)::integer::text, 2, '0')"),
      PG("udf_hour", {{"x", TS}}, "text", "lpad(extract(hour from x)::integer::text, 2, '0')"),
      PG("udf_minute", {{"x", TM}}, "text", "lpad(extract(minute from x)::integer::text, 2, '0')"),
      PG("udf_minute", {{"x", TS}}, "text", "lpad(extract(minute from x)::integer::text, 2, '0')"),
      PG("udf_minutesbetween", {{"a", TM}, {"b", TM}}, "integer", "trunc(extract(epoch from (a - b)) / 60)::integer"),
      PG("udf_minutesbetween", {{"a", TS}, {"b", TS}}, "integer", "trunc(extract(epoch from (a - b)) / 60)::integer"),
      PG("udf_nvl", {{"x", "numeric"}}, "numeric", "coalesce(x, 0)"),
      PG("udf_nvl", {{"x", DP}}, DP, "coalesce(x, 0)"),
      PG("udf_trunc", {{"x", DP}}, DP, "trunc(x)"),
      PG("udf_rounddec", {{"x", "numeric"}, {"n", "integer"}}, "numeric", "round(x, n)"),
      PG("udf_rounddec", {{"x", DP}, {"n", "integer"}}, DP, "round(x::numeric, n)::double precision"),
      // The portable text turns UDF_STRIP into a two-argument REPLACE and UDF_ROUNDDEC into ROUND,
      // which PostgreSQL lacks for these argument types.
      PG("replace", {{"s", "text"}, {"c", "text"}}, "text", "pg_catalog.replace(s, c, '')"),
      PG("round", {{"x", DP}, {"n", "integer"}}, DP, "pg_catalog.round(x::numeric, n)::double precision"),
  };
}

}  // namespace

std::string TipoSQL(const std::string& tipo, TipoServidor servidor) {
  bool fb = servidor == TipoServidor::Firebird;
  if (tipo == "i") return "INTEGER";
  if (tipo == "si") return "SMALLINT";
  if (tipo == "bi") return "BIGINT";
  if (tipo == "d") return "DATE";
  if (tipo == "t") return "TIME";
  if (tipo == "ts") return "TIMESTAMP";
  if (tipo == "f") return "DOUBLE PRECISION";
  if (tipo == "m") return fb ? "BLOB SUB_TYPE TEXT" : "TEXT";
  if (tipo == "b") return fb ? "BLOB SUB_TYPE BINARY" : "BYTEA";
  if (tipo.size() > 1 && tipo[0] == 's') return "VARCHAR(" + tipo.substr(1) + ")";
  if (tipo.size() > 1 && tipo[0] == 'n') {
    auto p = tipo.find('_');
    if (p != std::string::npos) return "NUMERIC(" + tipo.substr(1, p - 1) + "," + tipo.substr(p + 1) + ")";
  }
  throw vcl::Exception("Tipo de coluna desconhecido: " + tipo);
}

std::string DDLCriaTabela(const TabelaEsquema& t, const std::string& fisico, TipoServidor servidor) {
  std::vector<std::string> itens;
  for (auto& c : t.Colunas) itens.push_back("  " + c.Nome + " " + TipoSQL(c.Tipo, servidor) + (c.NotNull ? " NOT NULL" : ""));
  if (!t.ChavePrimaria.empty())
    itens.push_back("  CONSTRAINT PK_" + fisico + " PRIMARY KEY (" + Junta(t.ChavePrimaria, ", ") + ")");
  return "CREATE TABLE " + fisico + " (\n" + Junta(itens, ",\n") + "\n)";
}

std::string NomeIndice(const TabelaEsquema& t, const IndiceEsquema& i, const std::string& sufixo) {
  return t.PorEmpresa ? i.Nome + sufixo : i.Nome;
}

std::string DDLCriaIndice(const TabelaEsquema& t, const IndiceEsquema& i, const std::string& fisico,
                          const std::string& sufixo, TipoServidor) {
  return std::string("CREATE ") + (i.Unico ? "UNIQUE " : "") + "INDEX " + NomeIndice(t, i, sufixo) + " ON " +
         fisico + " (" + Junta(i.Colunas, ", ") + ")";
}

std::string DDLAdicionaColuna(const std::string& fisico, const ColunaEsquema& c, TipoServidor servidor) {
  // Columns added to an existing table are nullable: its rows have no value for them.
  return "ALTER TABLE " + fisico + (servidor == TipoServidor::Firebird ? " ADD " : " ADD COLUMN ") + c.Nome + " " +
         TipoSQL(c.Tipo, servidor);
}

std::string DDLAlargaColuna(const std::string& fisico, const ColunaEsquema& c, TipoServidor servidor) {
  return "ALTER TABLE " + fisico + (servidor == TipoServidor::Firebird ? " ALTER " : " ALTER COLUMN ") + c.Nome +
         " TYPE " + TipoSQL(c.Tipo, servidor);
}

const std::vector<FuncaoUDF>& FuncoesUDF(TipoServidor servidor) {
  static const std::vector<FuncaoUDF> fb = FuncoesFirebird();
  static const std::vector<FuncaoUDF> pg = FuncoesPostgres();
  return servidor == TipoServidor::Firebird ? fb : pg;
}

}  // namespace vx_datacore
