#include "Funcoes/Digitos.h"

#include "Banco.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Negocio.h"
#include "VXDatabase.h"
#include "vcl/uidriver.h"

namespace Funcoes {

using namespace negocio;

namespace {

// Weighted sum with the weights cycling from the rightmost digit.
int SomaPonderada(const String& digitos, int pesoMaximo) {
  ExigeDigitos(digitos);
  int soma = 0, peso = 2;
  for (auto i = digitos.size(); i-- > 0;) {
    soma += (digitos[i] - '0') * peso;
    if (++peso > pesoMaximo) peso = 2;
  }
  return soma;
}

// Sum with weights 3, 1, 3 ... from the rightmost digit; the modulo-10 digit of it.
int DigitoModulo10(const String& digitos) {
  ExigeDigitos(digitos);
  int soma = 0;
  bool tres = true;
  for (auto i = digitos.size(); i-- > 0;) {
    soma += (digitos[i] - '0') * (tres ? 3 : 1);
    tres = !tres;
  }
  return (10 - soma % 10) % 10;
}

}  // namespace

int CalculaSoma(const String& digitos, int pesoMaximo) {
  if (pesoMaximo < 2) throw vcl::EConvertError("Peso máximo inválido.");
  return 11 - SomaPonderada(digitos, pesoMaximo) % 11;
}

String CalculaDigito(const String& digitos, int banco) {
  String dez, onze;
  int peso;
  switch (banco) {
    case 1: peso = 9; dez = "X"; onze = "0"; break;
    case 237: peso = 7; dez = "P"; onze = "0"; break;
    case 399: peso = 7; dez = "0"; onze = "1"; break;
    default: return String();
  }
  const int d = CalculaSoma(digitos, peso);
  return d == 10 ? dez : d == 11 ? onze : vcl::IntToStr(d);
}

String DigitoVerificadorModulo11(const String& digitos, int pesoMaximo, const String& texto10) {
  const int d = CalculaSoma(digitos, pesoMaximo);
  if (d == 10) return texto10.empty() ? String("0") : texto10;
  if (d == 11) return texto10.empty() ? String("1") : String("0");
  return vcl::IntToStr(d);
}

String CalcDigitoCB(const String& digitos) { return digitos + vcl::IntToStr(DigitoModulo10(digitos)); }

String DigitoEAN14(const String& digitos) {
  return vcl::IntToStr(DigitoModulo10(vcl::Copy(vcl::Trim(digitos), 1, 13)));
}

String Calcula_digito_EAN13(const String& stem, const String&, const String&, const String&) {
  const String doze = vcl::Copy(stem, 1, 12);
  ExigeDigitos(doze);
  int soma = 0;
  for (size_t i = 0; i < doze.size(); ++i) soma += (doze[i] - '0') * (i % 2 == 0 ? 1 : 3);
  return stem + vcl::IntToStr((10 - soma % 10) % 10);
}

String DVEan13(const String& texto) {
  if (vcl::Trim(texto).empty()) return String();
  for (char c : texto)
    if (c < '0' || c > '9') return String();
  return Calcula_digito_EAN13(texto);
}

bool ExisteBarra(const String& campo, const String& codigo, const String& cor, const String& tam,
                 const String& origem) {
  ExigeNomeColuna(campo);
  TVXDatabase& db = DadosFuncoes().Database();
  bd::Resultado r;
  if (origem == "P")
    r = bd::Abre(db, "SELECT " + campo + " FROM " + DBLocal("PA_ITEN") +
                         " WHERE CODIGO = :C AND COR = :COR AND TAM = :T AND TIPO = '1'",
                 {{"C", codigo}, {"COR", cor}, {"T", tam}});
  else if (origem == "M")
    r = bd::Abre(db, "SELECT " + campo + " FROM " + DBLocal("MAT_ITEN") + " WHERE CODIGO = :C AND COR = :COR",
                 {{"C", codigo}, {"COR", cor}});
  for (auto& l : r.Linhas)
    if (!Txt(l[0]).empty()) return true;
  return false;
}

bool VerificaLimiteBarraEAN13(const String& limite) {
  if (limite.empty()) return true;
  auto r = bd::Abre(DadosFuncoes().Database(),
                    "SELECT BARRA FROM " + DBLocal("PA_ITEN") +
                        " WHERE SUBSTRING(BARRA FROM 1 FOR 12) >= :L AND SUBSTRING(BARRA FROM 1 FOR 8) = :P",
                    {{"L", vcl::Copy(limite, 1, 12)}, {"P", vcl::Copy(limite, 1, 8)}}, 1);
  if (!r.Vazio() && !Txt(r.Linhas[0][0]).empty()) {
    Informa("Número do código de barras ultrapassou o limite.");
    return false;
  }
  return true;
}

namespace {

String EAN13Produto(TVXDatabase& db, const String& codigo, const String& cor, const String& tam) {
  const String t = DBLocal("PA_ITEN");
  int64_t ultimo = 0;  // the last stem this call tried
  for (int tentativa = 0; tentativa < kMaxTentativas; ++tentativa) {
    const String prefixo = CampoEmpresa(db, "EMP_EAN13");
    const String p8 = vcl::Copy(prefixo, 1, 8);
    bd::Resultado r;
    try {
      String sql = "SELECT MAX(SUBSTRING(BARRA FROM 1 FOR 12)) AS BARRA FROM " + t;
      bd::Parametros p;
      if (!vcl::Trim(prefixo).empty()) {
        sql += " WHERE SUBSTRING(BARRA FROM 1 FOR 8) = :P";
        p.emplace_back("P", p8);
      }
      r = bd::Abre(db, sql, p, 1);
    } catch (const vcl::EDbError& e) {
      vcl::UIDriver().MessageBox(e.Message, "Atenção!", vcl::MB_ICONERROR);
      return String();
    }
    String stem = r.Vazio() ? String() : Txt(r.Linhas[0][0]);
    if (stem.empty()) stem = p8 + "0000";
    int64_t n = 0;
    if (!vcl::TryStrToInt(stem, n)) n = 0;
    const String chave = "P" + p8;
    n = std::max({n, ultimo, MaiorReservado(db, "EAN13", chave)}) + 1;
    stem = vcl::IntToStr(n);
    // Leading zeros of the prefix are lost in the sum; a stem past 12 digits would overflow the code.
    if (vcl::Length(stem) != 12) {
      Informa("Número de dígitos do código de barras incorreto.");
      return String();
    }
    ultimo = n;
    const String novo = Calcula_digito_EAN13(stem);
    if (!ReservaNumero(db, "EAN13", chave, n)) continue;
    if (!bd::Abre(db, "SELECT BARRA FROM " + t + " WHERE BARRA = :B", {{"B", novo}}, 1).Vazio()) continue;
    const bd::Parametros item{{"B", novo}, {"C", codigo}, {"COR", cor}, {"T", tam}};
    bd::Executa(db, "UPDATE " + t + " SET BARRA = :B WHERE CODIGO = :C AND COR = :COR AND TAM = :T", item);
    db.CommitRetaining();
    auto itens = bd::Abre(db, "SELECT DISTINCT CODIGO, COR, TAM FROM " + t + " WHERE BARRA = :B", {{"B", novo}});
    if (itens.Linhas.size() <= 1) return novo;
    // Written meanwhile by something that does not claim its numbers: withdraw ours and draw again.
    bd::Executa(db, "UPDATE " + t + " SET BARRA = '' WHERE CODIGO = :C AND COR = :COR AND TAM = :T", item);
    db.CommitRetaining();
  }
  throw vcl::EDatabaseError("Não foi possível obter um código de barras livre.");
}

String EAN13Material(TVXDatabase& db, const String& codigo, const String& cor) {
  const String t = DBLocal("MAT_ITEN");
  int64_t ultimo = 0;
  for (int tentativa = 0; tentativa < kMaxTentativas; ++tentativa) {
    auto r = bd::Abre(db, "SELECT MAX(SUBSTRING(BARRA FROM 1 FOR 12)) AS BARRA FROM " + t, {}, 1);
    int64_t n = 0;
    if (r.Vazio() || !vcl::TryStrToInt(Txt(r.Linhas[0][0]), n)) n = 0;  // none yet: the first stem is 1
    n = std::max({n, ultimo, MaiorReservado(db, "EAN13", "M")}) + 1;
    ultimo = n;
    const String stem = vcl::PadLeft(vcl::IntToStr(n), 12, U'0');
    if (vcl::Length(stem) != 12) {
      Informa("Número de dígitos do código de barras incorreto.");
      return String();
    }
    const String novo = Calcula_digito_EAN13(stem);
    if (!ReservaNumero(db, "EAN13", "M", n)) continue;
    if (Existe("MAT_ITEN", "BARRA", Aspas(novo), &db) || Existe("CODIGOSVALOR", "VALOR", Aspas(novo), &db)) continue;
    bd::Executa(db, " UPDATE " + t + " SET BARRA = :B WHERE CODIGO = :C AND COR = :COR",
                {{"B", novo}, {"C", codigo}, {"COR", cor}});
    db.CommitRetaining();
    return novo;
  }
  throw vcl::EDatabaseError("Não foi possível obter um código de barras livre.");
}

}  // namespace

String Gera_EAN13NaConexao(TVXDatabase& db, const String& codigo, const String& cor, const String& tam,
                           const String& origem) {
  if (origem == "P") return EAN13Produto(db, codigo, cor, tam);
  if (origem == "M") return EAN13Material(db, codigo, cor);
  return String();
}

String Gera_EAN13(const String& codigo, const String& cor, const String& tam, const String& origem) {
  return Gera_EAN13NaConexao(DadosFuncoes().Database(), codigo, cor, tam, origem);
}

String Gera_EAN28NaConexao(TVXDatabase& db, const String& codigo, const String& cor, const String& tam) {
  const String t = DBLocal("PA_ITEN");
  int64_t ultimo = 0;
  for (int tentativa = 0; tentativa < kMaxTentativas; ++tentativa) {
    // The numerically greatest code: the longest text first.
    auto r = bd::Abre(db,
                      "SELECT BARRA28 FROM " + t +
                          " WHERE BARRA28 IS NOT NULL AND BARRA28 <> '' ORDER BY CHAR_LENGTH(BARRA28) DESC, BARRA28 DESC",
                      {}, 1);
    int64_t n = 0;
    if (r.Vazio() || !vcl::TryStrToInt(Txt(r.Linhas[0][0]), n)) n = 0;
    n = std::max({n, ultimo, MaiorReservado(db, "BARRA28", "P")}) + 1;
    ultimo = n;
    if (!ReservaNumero(db, "BARRA28", "P", n)) continue;
    const String novo = vcl::PadLeft(vcl::IntToStr(n), 6, U'0');
    bd::Executa(db, "UPDATE " + t + " SET BARRA28 = :B WHERE CODIGO = :C AND COR = :COR AND TAM = :T",
                {{"B", novo}, {"C", codigo}, {"COR", cor}, {"T", tam}});
    db.CommitRetaining();
    return novo;
  }
  throw vcl::EDatabaseError("Não foi possível obter um código interno livre.");
}

String Gera_EAN28(const String& codigo, const String& cor, const String& tam) {
  return Gera_EAN28NaConexao(DadosFuncoes().Database(), codigo, cor, tam);
}

}  // namespace Funcoes
