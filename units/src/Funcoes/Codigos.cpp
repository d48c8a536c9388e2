#include "Funcoes/Codigos.h"

#include "Banco.h"
#include "Funcoes/Login.h"
#include "VXDatabase.h"

namespace Funcoes {

namespace {

bool ConflitoDeTrava(const vcl::EDbError& e) {
  return e.Kind == vcl::TDbErrorKind::Deadlock || e.Kind == vcl::TDbErrorKind::Timeout;
}

// Consecutive lock conflicts tolerated while claiming one code.
constexpr int kMaxConflitos = 200;

// The counter table of a root: a root used by every company (ARQLOCAL lists root + "_0...") counts
// in the counter table of the company that owns it.
String TabelaContador(TVXDatabase& db, const String& tabela) {
  auto r = bd::Abre(db, "SELECT ARQUIVO FROM ARQLOCAL WHERE ARQUIVO LIKE :P ORDER BY ARQUIVO",
                    {{"P", tabela + "_0%"}}, 1);
  if (r.Vazio()) return DBLocal("CODIGOS");
  const String a = vcl::Trim(r.Linhas[0][0].AsString());
  return "CODIGOS" + (vcl::Length(a) > 4 ? vcl::Copy(a, vcl::Length(a) - 3, 4) : a);
}

int64_t ValorReserva(const String& valor) {
  int64_t v = 0;
  if (!vcl::TryStrToInt(vcl::Trim(valor), v))
    throw vcl::EConvertError("'" + valor + "' não é um código válido para reserva.");
  return v;
}

}  // namespace

String ProximoNaConexao(TVXDatabase& db, const String& tabela, const String& campo, int tamanho) {
  // Queries run on the connection's own transaction; Handle() hands its auto-commit to the driver.
  db.Transaction()->Handle();
  const String contador = TabelaContador(db, tabela);
  const bd::Parametros chave{{"T", tabela}, {"C", campo}};

  // The counter row and its length; created with the length asked for.
  const String leTamanho = "SELECT TAMANHO FROM " + contador + " WHERE TABELA = :T AND CAMPO = :C";
  auto r = bd::Abre(db, leTamanho, chave, 1);
  if (r.Vazio()) {
    try {
      bd::Executa(db, "INSERT INTO " + contador + " (TABELA,CAMPO,PROXIMO,TAMANHO) VALUES (:T,:C,'1',:N)",
                  {{"T", tabela}, {"C", campo}, {"N", tamanho}});
    } catch (const vcl::EDbError& e) {
      if (e.Kind != vcl::TDbErrorKind::UniqueViolation && !ConflitoDeTrava(e)) throw;  // another station made it
    }
    r = bd::Abre(db, leTamanho, chave, 1);
  }
  if (!r.Vazio() && !r.Linhas[0][0].IsNull()) tamanho = int(r.Linhas[0][0].AsInteger());

  const String lePro = "SELECT PROXIMO FROM " + contador + " WHERE TABELA = :T AND CAMPO = :C";
  const String sobe = "UPDATE " + contador + " SET PROXIMO = :NOVO WHERE TABELA = :T AND CAMPO = :C AND ";
  const String usado = "SELECT " + campo + " FROM " + DBLocal(tabela) + " WHERE " + campo + " = :V";
  int conflitos = 0;
  for (;;) {
    // Claim: the counter moves from the value read to the next one, or another station was first.
    String codigo;
    try {
      auto p = bd::Abre(db, lePro, chave, 1);
      if (p.Vazio()) throw vcl::EDatabaseError("Contador de códigos de " + tabela + "." + campo + " não encontrado.");
      const vcl::Variant anterior = p.Linhas[0][0];
      int64_t n = 0;
      if (!vcl::TryStrToInt(vcl::Trim(anterior.AsString()), n)) n = 1;
      codigo = vcl::IntToStr(n);
      bd::Parametros q{{"NOVO", vcl::IntToStr(n + 1)}, {"T", tabela}, {"C", campo}};
      String cond = "PROXIMO IS NULL";
      if (!anterior.IsNull()) {
        cond = "PROXIMO = :ANT";
        q.emplace_back("ANT", anterior.AsString());
      }
      if (bd::Executa(db, sobe + cond, q) != 1) continue;
    } catch (const vcl::EDbError& e) {
      if (!ConflitoDeTrava(e) || ++conflitos > kMaxConflitos) throw;
      continue;
    }
    conflitos = 0;
    const String preenchido = vcl::PadLeft(codigo, tamanho, U'0');
    if (bd::Abre(db, usado, {{"V", preenchido}}, 1).Vazio()) return preenchido;
  }
}

String Proximo(const String& tabela, const String& campo, int tamanho, bool) {
  TVXDatabase privada;
  privada.Transaction()->AutoCommit = true;
  privada.GetDatabase(&DadosFuncoes().Database());
  String r = ProximoNaConexao(privada, tabela, campo, tamanho);
  privada.Close();
  return r;
}

void ReservaCodigo(const String& tabela, const String& campo, const String& valor) {
  TVXDatabase& db = DadosFuncoes().Database();
  const String t = DBLocal("CODIGOSVALOR");
  const bd::Parametros p{{"T", tabela}, {"C", campo}, {"V", ValorReserva(valor)}};
  if (bd::Abre(db, "SELECT VALOR FROM " + t + " WHERE TABELA = :T AND CAMPO = :C AND VALOR = :V", p, 1).Vazio()) {
    try {
      bd::Executa(db, "INSERT INTO " + t + " (TABELA,CAMPO,LIVRE,VALOR) VALUES (:T,:C,0,:V)", p);
    } catch (const vcl::EDbError& e) {
      if (e.Kind != vcl::TDbErrorKind::UniqueViolation) throw;  // reserved meanwhile by another station
    }
  }
  db.CommitRetaining();
}

bool CodigoReservado(const String& tabela, const String& campo, const String& valor) {
  return !bd::Abre(DadosFuncoes().Database(),
                   "SELECT VALOR FROM " + DBLocal("CODIGOSVALOR") + " WHERE TABELA = :T AND CAMPO = :C AND VALOR = :V",
                   {{"T", tabela}, {"C", campo}, {"V", ValorReserva(valor)}}, 1)
              .Vazio();
}

void LiberaCodigos(const String& tabela, const String& campo, const String& valor) {
  TVXDatabase& db = DadosFuncoes().Database();
  bd::Executa(db, "DELETE FROM " + DBLocal("CODIGOSVALOR") + " WHERE TABELA = :T AND CAMPO = :C AND VALOR = :V",
              {{"T", tabela}, {"C", campo}, {"V", ValorReserva(valor)}});
  db.CommitRetaining();
}

String ProximoRolo(const String& prefixo) {
  TVXDatabase& db = DadosFuncoes().Database();
  const String resto = "FROM " + DBLocal("MAT_ITEN") + "\r\nWHERE LOTE LIKE :P\r\nAND UDF_LEN(LOTE) >= 9";
  const bd::Parametros p{{"P", prefixo + "%"}};
  String lote;
  try {
    auto r = bd::Abre(db,
                      "SELECT MAX(CAST(COALESCE(LOTE,'0') AS NUMERIC(15,0))) LOTE, MAX(UDF_LEN(LOTE)) AS LOTE_LEN \r\n" +
                          resto, p, 1);
    if (!r.Vazio() && !r.Linhas[0][0].IsNull())
      lote = vcl::PadLeft(r.Linhas[0][0].AsString(), int(r.Linhas[0][1].AsInteger()), U'0');
  } catch (const vcl::EDatabaseError&) {
    // Lots that are no numbers: the plain maximum.
    auto r = bd::Abre(db, "SELECT MAX(LOTE) LOTE \r\n" + resto, p, 1);
    if (!r.Vazio()) lote = r.Linhas[0][0].AsString();
  }
  int64_t n = 0;
  if (vcl::Length(lote) > vcl::Length(prefixo))
    n = vcl::StrToInt("0" + vcl::Trim(vcl::Copy(lote, vcl::Length(prefixo) + 1, vcl::Length(lote))));
  return vcl::PadLeft(vcl::IntToStr(n + 1), 3, U'0');
}

String ProximaOrdemTecelB(const String& prefixo) {
  auto r = bd::Abre(DadosFuncoes().Database(),
                    "SELECT MAX( CAST( SUBSTRING(LOTE FROM 7 FOR 3) AS INTEGER) ) AS LOTE \r\n"
                    "FROM " + DBLocal("TECELB") + "\r\nWHERE LOTE LIKE :P\r\nAND UDF_LEN(LOTE) > 6 ",
                    {{"P", prefixo + "%"}}, 1);
  int64_t n = 0;
  if (!r.Vazio() && !r.Linhas[0][0].IsNull()) n = r.Linhas[0][0].AsInteger();
  return vcl::PadLeft(vcl::IntToStr(n + 1), 3, U'0');
}

String Proximo_FacMov(const String& numero, const String& op, const String& parte) {
  auto r = bd::Abre(DadosFuncoes().Database(),
                    "SELECT MAX(COALESCE(FACCAO.MOV,0))+1 AS QTDE\r\nFROM " + DBLocal("FACCAO") +
                        " FACCAO\r\nWHERE FACCAO.NUMERO = :NUMERO\r\nAND FACCAO.OP = :OP\r\nAND FACCAO.PARTE = :PARTE\r\n"
                        "GROUP BY FACCAO.NUMERO, FACCAO.OP",
                    {{"NUMERO", numero}, {"OP", op}, {"PARTE", parte}}, 1);
  return r.Vazio() ? String("1") : r.Linhas[0][0].AsString();
}

}  // namespace Funcoes
