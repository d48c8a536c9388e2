#include "Atendimento/Reserva.h"

#include <algorithm>

#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"

using namespace vcl;
using Funcoes::consulta::Abre;
using Funcoes::consulta::Executa;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Parametros;
using Funcoes::consulta::Primeiro;
using Funcoes::consulta::Texto;

namespace atendimento {

namespace {

String T(const char* raiz) { return Funcoes::DBLocal(raiz); }

double Soma(const String& sql, const Parametros& p) {
  auto l = Abre(sql, p, 1);
  return l.empty() ? 0 : Numero(l[0][0]);
}

}  // namespace

double Arredonda2(double v) { return StrToFloatDef(FormatFloat("0.00", v), 0); }

double QuantidadeEstoque(const String& codigo, const String& cor, const String& tam, const String& tipo,
                         const String& deposito) {
  Parametros p{{"COD", codigo}, {"COR", cor}};
  String dep;
  if (!Trim(deposito).empty()) {
    dep = " AND DEPOSITO = :DEP";
    p.emplace_back("DEP", deposito);
  }
  if (tipo == "M")
    return Soma("SELECT SUM(QTDE) FROM " + T("MAT_ITEN") + " WHERE CODIGO = :COD AND COR = :COR AND QTDE > 0" + dep, p);
  String sql = "SELECT SUM(QUANTIDADE) FROM " + T("PA_ITEN") +
               " WHERE CODIGO = :COD AND COR = :COR AND QUANTIDADE > 0" + dep;
  if (!Trim(tam).empty()) {
    sql += " AND TAM = :TAM";
    p.emplace_back("TAM", tam);
  }
  return Soma(sql, p);
}

double SaldoLivre(const String& numero, const String& codigo, const String& cor, const String& tam,
                  const String& tipo, const String& deposito) {
  const bool comDep = !Trim(deposito).empty();
  const String noDep = comDep ? " AND DEPOSITO = :DEP" : "";
  const String noDepP3 = comDep ? " AND P3.DEPOSITO = :DEP" : "";
  Parametros pt{{"NUM", numero}, {"COD", codigo}, {"COR", cor}, {"TAM", tam}};
  if (comDep) pt.emplace_back("DEP", deposito);
  const double reservaOutros = Soma("SELECT SUM(QTDE) FROM " + T("PED_RESERVA") +
                                        " WHERE NUMERO <> :NUM AND CODIGO = :COD AND COR = :COR AND TAM = :TAM "
                                        "AND QTDE > 0" + noDep, pt);
  const double expedidoProprio = Soma("SELECT SUM(QTDE) FROM " + T("PEDIDO3") +
                                          " WHERE NUMERO = :NUM AND CODIGO = :COD AND COR = :COR AND TAM = :TAM "
                                          "AND QTDE > 0" + noDep, pt);
  const double expedidoOutros =
      Soma("SELECT SUM(P3.QTDE) FROM " + T("PEDIDO3") + " P3 INNER JOIN " + T("PED_RESERVA") +
               " R ON R.NUMERO = P3.NUMERO AND R.CODIGO = P3.CODIGO AND R.COR = P3.COR AND R.TAM = P3.TAM "
               "AND R.QTDE > 0 WHERE P3.NUMERO <> :NUM AND P3.CODIGO = :COD AND P3.COR = :COR AND P3.TAM = :TAM "
               "AND P3.QTDE > 0" + noDepP3, pt);
  const double v = Arredonda2(QuantidadeEstoque(codigo, cor, tam, tipo, deposito) + expedidoProprio + expedidoOutros -
                              reservaOutros);
  return v < 0 ? 0 : v;
}

void TravaItem(const String& codigo, const String& cor, const String& deposito) {
  const Parametros p{{"COD", codigo}, {"COR", cor}, {"DEP", deposito}};
  try {
    if (Executa("UPDATE " + T("PED_RESERVA_TRAVA") +
                    " SET DEPOSITO = DEPOSITO WHERE CODIGO = :COD AND COR = :COR AND DEPOSITO = :DEP", p) == 0)
      Executa("INSERT INTO " + T("PED_RESERVA_TRAVA") + " (CODIGO, COR, DEPOSITO) VALUES (:COD, :COR, :DEP)", p);
  } catch (const Exception&) {
    throw Exception("Item em reserva por outro usuário. Produto " + codigo + " Cor " + cor +
                    ". Tente novamente.");
  }
}

double ReservaItem(const TItemReserva& item, bool parcial, bool minimo, String& outroDeposito) {
  outroDeposito = "";
  const String& d = item.deposito;
  const Parametros chave{{"NUM", item.numero}, {"COD", item.codigo}, {"COR", item.cor}};
  auto outro = Abre("SELECT DEPOSITO FROM " + T("PED_RESERVA") +
                        " WHERE NUMERO = :NUM AND CODIGO = :COD AND COR = :COR AND QTDE > 0 AND DEPOSITO <> :DEP",
                    {{"NUM", item.numero}, {"COD", item.codigo}, {"COR", item.cor}, {"DEP", d}}, 1);
  if (!outro.empty()) {
    outroDeposito = Texto(outro[0][0]);
    return 0;
  }
  TravaItem(item.codigo, item.cor, d);
  Executa("DELETE FROM " + T("PED_RESERVA") + " WHERE NUMERO = :NUM AND CODIGO = :COD AND COR = :COR", chave);

  auto tamanhos = Abre("SELECT TAM, TIPO, SUM(QTDE) FROM " + T("PED_ITEN") +
                           " WHERE NUMERO = :NUM AND CODIGO = :COD AND COR = :COR AND QTDE > 0 GROUP BY TAM, TIPO",
                       chave);

  double estoqueMinimo = 0;
  if (parcial && minimo) {
    auto m = Abre("SELECT PA.TAM, SUM(PA.QUANTIDADE) FROM " + T("PA_ITEN") +
                      " PA WHERE PA.CODIGO = :COD AND PA.COR = :COR AND PA.DEPOSITO = :DEP AND PA.TAM IN (SELECT I.TAM FROM " +
                      T("PED_ITEN") + " I WHERE I.NUMERO = :NUM AND I.CODIGO = :COD AND I.COR = :COR) GROUP BY PA.TAM",
                  {{"NUM", item.numero}, {"COD", item.codigo}, {"COR", item.cor}, {"DEP", d}});
    bool primeiro = true;
    for (auto& r : m) {
      const Parametros pt{{"NUM", item.numero}, {"COD", item.codigo}, {"COR", item.cor}, {"TAM", Texto(r[0])}};
      const double v = Numero(r[1]) +
                       Soma("SELECT SUM(QTDE) FROM " + T("PEDIDO3") +
                                " WHERE CODIGO = :COD AND COR = :COR AND TAM = :TAM AND QTDE > 0",
                            {pt[1], pt[2], pt[3]}) -
                       Soma("SELECT SUM(QTDE) FROM " + T("PED_RESERVA") +
                                " WHERE NUMERO <> :NUM AND CODIGO = :COD AND COR = :COR AND TAM = :TAM AND QTDE > 0",
                            pt);
      estoqueMinimo = primeiro ? v : std::min(estoqueMinimo, v);
      primeiro = false;
    }
  }

  double total = 0;
  for (auto& t : tamanhos) {
    const String tam = Texto(t[0]), tipo = Texto(t[1]);
    const double aberto = Numero(t[2]);
    const double disponivel = SaldoLivre(item.numero, item.codigo, item.cor, tam, tipo, d);
    double q;
    if (!parcial)
      q = (item.qtdeNec < 0 || aberto > disponivel) ? 0 : aberto;
    else if (!minimo)
      q = std::min(aberto, disponivel);
    else
      q = std::min(aberto, estoqueMinimo);
    if (q > 0) {
      q = StrToFloatDef(FormatFloat("0", q), 0);
      Executa("INSERT INTO " + T("PED_RESERVA") +
                  " (NUMERO, RESERVA, CODIGO, COR, TAM, LOTE, DEPOSITO, QTDE, QTDE_EXP, QTDE_B) "
                  "VALUES (:NUM, 0, :COD, :COR, :TAM, '000000', :DEPO, :QTD, 0, 0)",
              {{"NUM", item.numero}, {"COD", item.codigo}, {"COR", item.cor}, {"TAM", tam}, {"DEPO", d}, {"QTD", q}});
      total += q;
    }
  }
  return total;
}

void RemoveReservaItem(const String& numero, const String& codigo, const String& cor) {
  Executa("DELETE FROM " + T("PED_RESERVA") + " WHERE NUMERO = :NUM AND CODIGO = :COD AND COR = :COR",
          {{"NUM", numero}, {"COD", codigo}, {"COR", cor}});
}

}  // namespace atendimento
