#include "Negocio.h"

#include "Banco.h"
#include "Funcoes/Login.h"
#include "VXDatabase.h"
#include "vcl/uidriver.h"

namespace Funcoes::negocio {

String CampoEmpresa(TVXDatabase& db, const String& coluna) {
  ExigeNomeColuna(coluna);
  auto r = bd::Abre(db, "SELECT " + coluna + " FROM EMPRESA WHERE EMP_PAT = :P",
                    {{"P", vcl::Trim(DadosFuncoes().EmpPat())}}, 1);
  return r.Vazio() ? String() : Txt(r.Linhas[0][0]);
}

void Informa(const String& texto) {
  vcl::UIDriver().MessageBox(texto, "Quelvo Sistemas", vcl::MB_ICONINFORMATION);
}

double Num(const vcl::Variant& v) {
  if (v.IsNull()) return 0;
  if (v.IsNumeric()) return v.AsFloat();
  return vcl::StrToFloatDef(vcl::Trim(v.AsString()), 0);
}

String Txt(const vcl::Variant& v) { return v.IsNull() ? String() : vcl::Trim(v.AsString()); }

String DataSQL(vcl::TDateTime d) { return "'" + vcl::FormatDateTime("mm/dd/yyyy", d) + "'"; }

bool LeDataMDY(const String& texto, vcl::TDateTime& data) {
  int partes[3] = {0, 0, 0}, digitos[3] = {0, 0, 0}, i = 0;
  for (char c : vcl::Trim(texto)) {
    if (c == '/') {
      if (++i > 2) return false;
    } else if (c >= '0' && c <= '9') {
      partes[i] = partes[i] * 10 + (c - '0');
      if (++digitos[i] > 4) return false;
    } else {
      return false;
    }
  }
  if (i != 2 || digitos[0] == 0 || digitos[0] > 2 || digitos[1] == 0 || digitos[1] > 2 || digitos[2] != 4)
    return false;
  return vcl::TryEncodeDate(partes[2], partes[0], partes[1], data);
}

void ExigeDigitos(const String& texto) {
  for (char c : texto)
    if (c < '0' || c > '9') throw vcl::EConvertError("'" + texto + "' não é um número válido.");
}

void ExigeNomeColuna(const String& nome) {
  bool ok = !nome.empty();
  for (char c : nome) ok = ok && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_');
  if (!ok) throw vcl::EDatabaseError("Nome de coluna inválido: " + nome);
}

bool Conflito(const vcl::EDbError& e) {
  return e.Kind == vcl::TDbErrorKind::UniqueViolation || e.Kind == vcl::TDbErrorKind::Deadlock ||
         e.Kind == vcl::TDbErrorKind::Timeout;
}

void Autonomo(TVXDatabase& db, const std::function<void(TVXDatabase&)>& trabalho) {
  auto executa = [&](TVXDatabase& con) {
    try {
      trabalho(con);
      con.Commit();
    } catch (...) {
      con.Rollback();
      throw;
    }
  };
  if (db.Transaction()->AutoCommit && db.NivelOperacao() == 0) return executa(db);
  TVXDatabase privada;
  privada.Transaction()->AutoCommit = true;
  privada.GetDatabase(&db);
  executa(privada);
  privada.Close();
}

namespace {

bool Reserva(TVXDatabase& con, const String& tabela, const String& chave, int64_t numero, int validadeDias) {
  const String t = DBLocal("RESERVA_NUMERO");
  const bd::Parametros p{{"T", tabela}, {"C", chave}, {"N", numero}};
  try {
    bd::Executa(con, "INSERT INTO " + t + " (TABELA,CHAVE,NUMERO,DATA) VALUES (:T,:C,:N,CURRENT_DATE)", p);
    return true;
  } catch (const vcl::EDbError& e) {
    if (!Conflito(e)) throw;
  }
  if (validadeDias <= 0) return false;
  try {
    return bd::Executa(con,
                       "UPDATE " + t + " SET DATA = CURRENT_DATE WHERE TABELA = :T AND CHAVE = :C AND NUMERO = :N "
                       "AND DATA <= CURRENT_DATE-" + vcl::IntToStr(validadeDias),
                       p) == 1;
  } catch (const vcl::EDbError& e) {
    if (!Conflito(e)) throw;
    return false;
  }
}

}  // namespace

bool ReservaNumero(TVXDatabase& db, const String& tabela, const String& chave, int64_t numero, int validadeDias) {
  // A claim is committed at once, outside the caller's operation.
  bool r = false;
  Autonomo(db, [&](TVXDatabase& con) { r = Reserva(con, tabela, chave, numero, validadeDias); });
  return r;
}

int64_t MaiorReservado(TVXDatabase& db, const String& tabela, const String& chave, int validadeDias) {
  String sql = "SELECT MAX(NUMERO) FROM " + DBLocal("RESERVA_NUMERO") + " WHERE TABELA = :T AND CHAVE = :C";
  if (validadeDias > 0) sql += " AND DATA > CURRENT_DATE-" + vcl::IntToStr(validadeDias);
  auto r = bd::Abre(db, sql, {{"T", tabela}, {"C", chave}}, 1);
  return r.Vazio() || r.Linhas[0][0].IsNull() ? 0 : r.Linhas[0][0].AsInteger();
}

}  // namespace Funcoes::negocio
