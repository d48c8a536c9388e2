#include "FuncaoFat.h"

#include <cmath>

#include "Banco.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Negocio.h"

using namespace Funcoes;
using namespace Funcoes::negocio;
using vcl::String;

thread_local std::unique_ptr<TFatCliente> FatCliente;

namespace {

double Centavos(double v) { return std::round(v * 100) / 100; }

// Which customers are one debtor with Codcli: the customer group when the group is analysed as a
// whole, else the customers sharing the CNPJ, else the customer alone. `coluna` is the customer
// column of the caller's query; the sub-select reads the ENTIDADE of the company of each branch.
struct Devedor {
  String filtro;
  bd::Parametros parametros;
  bool grupo = false;
};

Devedor DevedorDe(TVXDatabase& db, const String& codcli, const String& coluna, bool porCnpj) {
  auto e = bd::Abre(db, "SELECT GRUPO, CNPJ FROM " + DBLocal("ENTIDADE") + " WHERE CODCLI = :C", {{"C", codcli}}, 1);
  const String grupo = e.Vazio() ? String() : Txt(e.Linhas[0][0]);
  const String cnpj = e.Vazio() ? String() : Txt(e.Linhas[0][1]);
  Devedor d;
  if (!grupo.empty()) {
    auto g = bd::Abre(db, "SELECT ANALISE FROM " + DBLocal("GRUPO_CLI") + " WHERE CODIGO = :G", {{"G", grupo}}, 1);
    if (!g.Vazio() && Txt(g.Linhas[0][0]) == "S") {
      d.filtro = coluna + " IN (SELECT CODCLI FROM {ENTIDADE} WHERE GRUPO = :GRUPO)";
      d.parametros = {{"GRUPO", grupo}};
      d.grupo = true;
      return d;
    }
  }
  if (porCnpj && !cnpj.empty() && cnpj != "__.___.___/____-__") {
    d.filtro = coluna + " IN (SELECT CODCLI FROM {ENTIDADE} WHERE CNPJ = :CNPJ)";
    d.parametros = {{"CNPJ", cnpj}};
    return d;
  }
  d.filtro = coluna + " = :CODCLI";
  d.parametros = {{"CODCLI", codcli}};
  return d;
}

// The text for every company of the user when parameter FIN 90 is "S" (once when the root is
// shared), else for the current company.
String Empresas(const String& sql, const String& raiz) {
  if (vcl::Trim(BuscaParametro("FIN", 90)) == "S") return UnionTodasEmpresas(sql, raiz, true);
  return DBLocal_SQL(sql);
}

double Soma(TVXDatabase& db, const String& sql, const bd::Parametros& p, int coluna = 0) {
  double total = 0;
  for (auto& l : bd::Abre(db, sql, p).Linhas) total += Num(l[size_t(coluna)]);
  return total;
}

const char* const kSaldo =
    "(COALESCE(RECEBER.VALOR2,0) + COALESCE(RECEBER.JUROS,0) - COALESCE(RECEBER.VALOR_PAGO,0)"
    " - COALESCE(RECEBER.VAL_DEV,0) - COALESCE(RECEBER.DESCONTO,0))";

}  // namespace

TFatCliente::TFatCliente() : db_(&DadosFuncoes().Database()) {}
TFatCliente::TFatCliente(TVXDatabase& db) : db_(&db) {}
TFatCliente::~TFatCliente() = default;

double TFatCliente::VlrEmAberto() const {
  const Devedor d = DevedorDe(*db_, Codcli, "RECEBER.CODCLI", true);
  const String status = vcl::Trim(BuscaParametro("FIN", 130)) == "N" ? "('N')" : "('N','CH','CD')";
  const String sql = String("SELECT SUM(") + kSaldo + ") FROM {RECEBER} RECEBER WHERE " + d.filtro +
                     " AND COALESCE(RECEBER.SITUACAO,'') <> 'P' AND RECEBER.STATUS IN " + status + " AND " + kSaldo +
                     " > 0";
  return Centavos(Soma(*db_, Empresas(sql, "RECEBER"), d.parametros));
}

double TFatCliente::VlrPedidos() const {
  const Devedor d = DevedorDe(*db_, Codcli, "PEDIDO.CODCLI", false);
  const String sql =
      "SELECT PEDIDO.NUMERO, SUM(PED_ITEN.QTDE * PED_ITEN.PRECO + PED_ITEN.QTDE * PED_ITEN.PRECO / 100 * "
      "COALESCE(PED_ITEN.IPI,0)), MAX(COALESCE(PEDIDO.PER_DESC,0)) FROM {PEDIDO} PEDIDO INNER JOIN {PED_ITEN} PED_ITEN "
      "ON (PED_ITEN.NUMERO = PEDIDO.NUMERO) WHERE " + d.filtro +
      " GROUP BY PEDIDO.NUMERO HAVING SUM(PED_ITEN.QTDE) > 0";
  double total = 0;
  for (auto& l : bd::Abre(*db_, Empresas(sql, "PEDIDO"), d.parametros).Linhas)
    total += Num(l[1]) - Num(l[1]) * Num(l[2]) / 100;
  return Centavos(total);
}

bool TFatCliente::LimiteCredito(const String& Tipo) {
  const double valor = Tipo == "P" ? VlrPedidos() + ValorFaturamento : ValorFaturamento;
  auto c = bd::Abre(*db_, "SELECT CREDITO FROM " + DBLocal("ENTIDADE") + " WHERE CODCLI = :C", {{"C", Codcli}}, 1);
  const double credito = c.Vazio() ? 0 : Num(c.Linhas[0][0]);
  const double adiantamentos =
      Soma(*db_,
           String("SELECT SUM(") + kSaldo + ") FROM " + DBLocal("RECEBER") +
               " RECEBER WHERE RECEBER.CODCLI = :C AND RECEBER.STATUS IN ('A','DV')"
               " AND COALESCE(RECEBER.SITUACAO,'') <> 'P'",
           {{"C", Codcli}});
  VlrLimite = Centavos(credito + adiantamentos);
  return Centavos(VlrEmAberto() + valor) <= VlrLimite;
}
