#include "FuncaoFat.h"

#include <cmath>

#include "Funcoes/Banco.h"
#include "Funcoes/Conversoes.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Negocio.h"
#include "VXDatabase.h"

using namespace Funcoes;
using namespace Funcoes::negocio;
using vcl::String;

thread_local std::unique_ptr<TFatCliente> FatCliente;

namespace {

// Sums of money are compared at the precision of the Currency type.
double Arredonda4(double v) { return std::round(v * 10000) / 10000; }

// The customer's group when credit is analysed for the whole group ("" when not), and its CNPJ.
struct Cadastro {
  String grupo, cnpj;
};

Cadastro CadastroDe(bd::Comandos& q, const String& codcli) {
  auto r = q.Abre("SELECT ENTIDADE.GRUPO, ENTIDADE.CNPJ, GRUPO_CLI.ANALISE FROM " + DBLocal("ENTIDADE") +
                      " ENTIDADE LEFT JOIN " + DBLocal("GRUPO_CLI") +
                      " GRUPO_CLI ON (GRUPO_CLI.CODIGO = ENTIDADE.GRUPO) WHERE ENTIDADE.CODCLI = :C",
                  {{"C", codcli}}, 1);
  Cadastro c;
  if (r.Vazio()) return c;
  if (Txt(r.Linhas[0][2]) == "S") c.grupo = Txt(r.Linhas[0][0]);
  c.cnpj = Txt(r.Linhas[0][1]);
  return c;
}

// The text for several companies (every company, or the user's) when parameter FIN 90 is "S" and the
// root is not one physical table shared through ARQLOCAL; else for the current company.
// ("RECEBERB_001" does not name RECEBER: the "_" after the root is taken literally.)
String Empresas(bd::Comandos& q, const String& sql, const String& raiz, bool somenteDoUsuario) {
  if (vcl::Trim(BuscaParametro("FIN", 90)) != "S") return DBLocal_SQL(sql);
  for (auto& l : q.Abre("SELECT ARQUIVO FROM ARQLOCAL WHERE ARQUIVO LIKE :P", {{"P", raiz + "%"}}).Linhas)
    if (vcl::UpperCase(vcl::Copy(Txt(l[0]), 1, int(raiz.size()) + 1)) == raiz + "_") return DBLocal_SQL(sql);
  return UnionTodasEmpresas(sql, String(), somenteDoUsuario);
}

double Soma(bd::Comandos& q, const String& sql, const bd::Parametros& p) {
  double total = 0;
  for (auto& l : q.Abre(sql, p).Linhas) total += Num(l[0]);
  return Arredonda4(total);
}

const char* const kSaldo =
    "(COALESCE(RECEBER.VALOR2,0) + COALESCE(RECEBER.JUROS,0) - COALESCE(RECEBER.VALOR_PAGO,0)"
    " - COALESCE(RECEBER.VAL_DEV,0) - COALESCE(RECEBER.DESCONTO,0))";

// Open value of the customer's own instalments of one status, in every company.
double SaldoProprio(bd::Comandos& q, const String& codcli, const char* status) {
  const String sql = String("SELECT SUM(") + kSaldo +
                     ") FROM {RECEBER} RECEBER WHERE RECEBER.CODCLI = :C AND COALESCE(RECEBER.SITUACAO,'') <> 'P'"
                     " AND RECEBER.STATUS = :S";
  return Soma(q, Empresas(q, sql, "RECEBER", false), {{"C", codcli}, {"S", status}});
}

// A column of the customer's row as a number (null as 0).
double ColunaCliente(bd::Comandos& q, const String& coluna, const String& codcli) {
  auto r = q.Abre("SELECT " + coluna + " FROM " + DBLocal("ENTIDADE") + " WHERE CODCLI = :C", {{"C", codcli}}, 1);
  return r.Vazio() ? 0 : Num(r.Linhas[0][0]);
}

vcl::Variant Hoje() { return vcl::Variant::FromDate(std::floor(vcl::Date())); }

}  // namespace

TFatCliente::TFatCliente() : TFatCliente(DadosFuncoes().Database()) {}

TFatCliente::TFatCliente(TVXDatabase& db) : sql_(std::make_unique<bd::Comandos>()) { sql_->SetDatabase(&db); }

TFatCliente::~TFatCliente() = default;

TVXDatabase& TFatCliente::Database() const { return sql_->Database(); }

void TFatCliente::SetDatabase(TVXDatabase& db) { sql_->SetDatabase(&db); }

double TFatCliente::ValorEmAberto() const {
  const Cadastro c = CadastroDe(*sql_, Codcli);
  String filtro;
  bd::Parametros p;
  const String cnpj = vcl::Trim(TiraPontos(c.cnpj));
  if (!c.grupo.empty()) {
    filtro = "ENTIDADE.GRUPO = :GRUPO";
    p = {{"GRUPO", c.grupo}};
  } else if (!cnpj.empty() && c.cnpj != "__.___.___/____-__") {
    filtro = "ENTIDADE.CNPJ = :CNPJ";
    p = {{"CNPJ", c.cnpj}};
  } else {
    filtro = "RECEBER.CODCLI = :CODCLI";
    p = {{"CODCLI", Codcli}};
  }
  const String status = vcl::Trim(BuscaParametro("FIN", 130)) == "N" ? "('N')" : "('N','CH','CD')";
  const String sql = String("SELECT SUM(") + kSaldo +
                     ") FROM {RECEBER} RECEBER INNER JOIN {ENTIDADE} ENTIDADE ON (ENTIDADE.CODCLI = RECEBER.CODCLI)"
                     " WHERE " + filtro + " AND COALESCE(RECEBER.SITUACAO,'') <> 'P' AND RECEBER.STATUS IN " + status +
                     " AND COALESCE(RECEBER.VALOR2,0) + COALESCE(RECEBER.JUROS,0) > COALESCE(RECEBER.VALOR_PAGO,0)"
                     " + COALESCE(RECEBER.DESCONTO,0) + COALESCE(RECEBER.VAL_DEV,0)";
  return Soma(*sql_, Empresas(*sql_, sql, "RECEBER", false), p);
}

double TFatCliente::ValorAntecipa() const { return SaldoProprio(*sql_, Codcli, "A"); }

double TFatCliente::ValorDevol() const { return SaldoProprio(*sql_, Codcli, "DV"); }

double TFatCliente::ValorPedidos() const {
  const Cadastro c = CadastroDe(*sql_, Codcli);
  String filtro = "PEDIDO.CODCLI = :CODCLI";
  bd::Parametros p{{"CODCLI", Codcli}};
  if (!c.grupo.empty()) {
    filtro = "PEDIDO.CODCLI IN (SELECT CODCLI FROM {ENTIDADE} WHERE GRUPO = :GRUPO)";
    p = {{"GRUPO", c.grupo}};
  }
  const String sql =
      "SELECT SUM(PED_ITEN.QTDE * PED_ITEN.PRECO), SUM(PED_ITEN.QTDE * PED_ITEN.PRECO / 100 * COALESCE(PED_ITEN.IPI,0)),"
      " PEDIDO.PER_DESC FROM {PEDIDO} PEDIDO INNER JOIN {PED_ITEN} PED_ITEN ON (PED_ITEN.NUMERO = PEDIDO.NUMERO)"
      " WHERE " + filtro + " GROUP BY PEDIDO.NUMERO, PEDIDO.PER_DESC HAVING SUM(PED_ITEN.QTDE) > 0";
  double total = 0;
  for (auto& l : sql_->Abre(Empresas(*sql_, sql, "PEDIDO", true), p).Linhas) {
    const double bruto = Num(l[0]) + Num(l[1]);
    total += bruto - Num(l[2]) * (bruto / 100);
  }
  return Arredonda4(total);
}

bool TFatCliente::LimiteCredito(const String& Tipo) {
  double valor = 0;
  if (Tipo == "P")
    valor = ValorPedidos() + ValorFaturamento;
  else if (Tipo == "F")
    valor = ValorFaturamento;
  double credito = 0;
  try {
    credito = ColunaCliente(*sql_, "CREDITO", Codcli);
  } catch (const vcl::EDatabaseError&) {
    credito = 0;
  }
  VlrLimite = Arredonda4(ValorAntecipa() + credito + ValorDevol());
  return Arredonda4(ValorEmAberto() + valor) <= VlrLimite;
}

void TFatCliente::MaiorAcumulo() {
  const double acumulado = Arredonda4(ValorEmAberto()) + ValorFaturamento;
  if (ColunaCliente(*sql_, "MAIOR_ACUMULO", Codcli) < acumulado)
    sql_->Executa("UPDATE " + DBLocal("ENTIDADE") + " SET MAIOR_ACUMULO = :V, DATA_ACUMULO = :D WHERE CODCLI = :C",
                  {{"V", acumulado}, {"D", Hoje()}, {"C", Codcli}});
}

void TFatCliente::MaiorFaturamento() {
  if (ColunaCliente(*sql_, "MAIOR_FAT", Codcli) < ValorFaturamento)
    sql_->Executa("UPDATE " + DBLocal("ENTIDADE") + " SET MAIOR_FAT = :V, DT_MAIOR_FAT = :D WHERE CODCLI = :C",
                  {{"V", ValorFaturamento}, {"D", Hoje()}, {"C", Codcli}});
}

void TFatCliente::UltimoFaturamento() {
  sql_->Executa("UPDATE " + DBLocal("ENTIDADE") + " SET DT_ULTIMO_FAT = :D, ULTIMO_FAT = :V WHERE CODCLI = :C",
                {{"D", Hoje()}, {"V", ValorFaturamento}, {"C", Codcli}});
}
