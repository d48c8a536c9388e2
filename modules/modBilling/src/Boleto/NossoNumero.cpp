#include "NossoNumero.h"

#include "Funcoes/Banco.h"
#include "VXDatabase.h"
#include "vcl/dbdriver.h"

using namespace vcl;
namespace bd = Funcoes::bd;

namespace boleto {

namespace {

String Texto(const Variant& v) { return v.IsNull() ? String() : Trim(v.AsString()); }

// The decimal text of a stored sequence plus one ("000123" gives "124").
String Seguinte(const String& valor) {
  int64_t n = 0;
  if (!TryStrToInt(Trim(valor), n)) throw EConvertError("Sequência de nosso número inválida: " + valor);
  return IntToStr(n + 1);
}

}  // namespace

String NossoNumeroDaDuplicata(const String& numero, const String& convenio) {
  String limpo;
  for (char c : numero)
    if ((c >= '0' && c <= '9') || String("ISENTO").find(char(std::toupper(static_cast<unsigned char>(c)))) != String::npos)
      limpo += c;
  if (limpo.size() > 5) limpo = limpo.substr(limpo.size() - 5);
  const int n = Length(convenio);
  const int largura = n == 7 ? 10 : n == 6 ? 5 : n == 4 ? 7 : 0;
  return largura ? PadLeft(limpo, largura, '0') : limpo;
}

void TravaSequencias(TVXDatabase& db, const String& sufixo, const String& conta, const String& carteira) {
  const bd::Parametros p{{"C", conta}, {"K", carteira}};
  for (int tentativa = 0;; ++tentativa) {
    try {
      bd::Executa(db, "UPDATE CADCONTA" + sufixo + " SET NR_BANCO = NR_BANCO WHERE CONTA = :C", {{"C", conta}});
      bd::Executa(db, "UPDATE CARTEIRA" + sufixo + " SET NR_BANCO = NR_BANCO WHERE CONTA = :C AND CARTEIRA = :K", p);
      return;
    } catch (const EDbError& e) {
      // Firebird reports the other station's commit as a conflict: the rows are free now.
      const bool conflito = e.Kind == TDbErrorKind::Deadlock || e.Kind == TDbErrorKind::Timeout;
      if (!conflito || tentativa >= 20) throw;
    }
  }
}

String ProximoNossoNumero(TVXDatabase& db, const String& sufixo, const String& conta, const String& carteira,
                          const String& convenio, const String& numeroDuplicata) {
  const bd::Parametros p{{"C", conta}, {"K", carteira}};
  const auto seqConta = bd::Abre(db, "SELECT NR_BANCO FROM CADCONTA" + sufixo + " WHERE CONTA = :C", {{"C", conta}}, 1);
  const auto seqCarteira =
      bd::Abre(db, "SELECT NR_BANCO FROM CARTEIRA" + sufixo + " WHERE CONTA = :C AND CARTEIRA = :K", p, 1);
  const String daConta = seqConta.Vazio() ? String() : Texto(seqConta.Linhas[0][0]);
  const String daCarteira = seqCarteira.Vazio() ? String() : Texto(seqCarteira.Linhas[0][0]);
  const String numero = !daConta.empty()      ? Seguinte(daConta)
                        : !daCarteira.empty() ? Seguinte(daCarteira)
                                              : NossoNumeroDaDuplicata(numeroDuplicata, Trim(convenio));
  if (numero.empty()) return numero;
  bd::Executa(db, "UPDATE CARTEIRA" + sufixo + " SET NR_BANCO = :N WHERE CONTA = :C AND CARTEIRA = :K",
              {{"N", numero}, {"C", conta}, {"K", carteira}});
  if (!daConta.empty())
    bd::Executa(db, "UPDATE CADCONTA" + sufixo + " SET NR_BANCO = :N WHERE CONTA = :C", {{"N", numero}, {"C", conta}});
  return numero;
}

}  // namespace boleto
