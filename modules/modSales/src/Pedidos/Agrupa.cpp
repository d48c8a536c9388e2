#include "Pedidos/Agrupa.h"

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "Funcoes/Consulta.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"

using namespace vcl;
namespace c = Funcoes::consulta;
using Funcoes::DBLocal;

namespace vendas::agrupa {

namespace {

double SomaPendente(const String& numero) {
  const auto r = c::Abre("SELECT SUM(QTDE) FROM " + DBLocal("PED_ITEN") + " WHERE NUMERO = :N", {{"N", numero}});
  return r.empty() ? 0 : c::Numero(r[0][0]);
}

bool TemReserva(const String& numero) {
  return c::TemLinha("SELECT NUMERO FROM " + DBLocal("PED_RESERVA") + " WHERE NUMERO = :N", {{"N", numero}});
}

// Takes the order's edit lock for the operation; another user's lock refuses.
void Trava(const String& numero) {
  const int64_t n = c::Executa("UPDATE " + DBLocal("PEDIDO") + " SET LOCADO = :U WHERE NUMERO = :N AND "
                               "(LOCADO = '0' OR LOCADO = '' OR LOCADO IS NULL)",
                               {{"U", Funcoes::vUsuario}, {"N", numero}});
  if (n == 1) return;
  const String dono =
      Trim(c::Primeiro("SELECT LOCADO FROM " + DBLocal("PEDIDO") + " WHERE NUMERO = :N", {{"N", numero}}));
  throw EAgrupa("Pedido " + numero + " em alteração por " + dono + ". Impossível agrupar.");
}

void Libera(const String& numero) {
  c::Executa("UPDATE " + DBLocal("PEDIDO") + " SET LOCADO = '0' WHERE NUMERO = :N", {{"N", numero}});
}

const char* const kColunas[] = {"CODIGO",   "COR",        "TAM",       "TIPO",          "BONIF",     "CUSTO",
                                "DESCONTO", "DESC_PACK",  "DT_ENTREGA", "EMBALAGEM",    "ESTAMPA",   "IMPOSTOS",
                                "INDICE",   "INDICE2",    "IPI",       "MARGEM",        "NR_ITEM",   "OBSERVACAO",
                                "PERC_COMISSAO", "PRECO", "PRECO_ORIG", "QTDE",         "QTDE_CANC", "QTDE_F",
                                "QTDE_ORIG", "QTDE_PACKS", "QUALIDADE"};

}  // namespace

void ValidaDestino(const String& destino) {
  if (SomaPendente(destino) <= 0) throw EAgrupa("Pedido sem quantidades pendentes. Impossível agrupar.");
  if (TemReserva(destino)) throw EAgrupa("Pedido com itens reservados. Impossível agrupar.");
}

String SqlCandidatos(const String& destino) {
  const auto r = c::Abre("SELECT CODCLI, CODREP, TAB_TRANS, PERIODO, COLECAO, PGTO, DESCONTO, PER_DESC, VLR_DESC, "
                         "COM1, COM2 FROM " + DBLocal("PEDIDO") + " WHERE NUMERO = :N",
                         {{"N", destino}}, 1);
  if (r.empty()) return {};
  const auto& d = r[0];
  auto texto = [&](int i) { return Funcoes::TextoSQL(c::Texto(d[i])); };
  auto numero = [&](int i) { return Funcoes::PermanecePonto(c::Numero(d[i])); };
  const String pedido = DBLocal("PEDIDO"), itens = DBLocal("PED_ITEN");
  return "SELECT PEDIDO.NUMERO, PEDIDO.DT_EMISSAO, PEDIDO.ENTREGA, PEDIDO.PED_CLI, PEDIDO.ART_CLI, PEDIDO.RIS FROM " +
         pedido + " PEDIDO LEFT JOIN " + DBLocal("ENTIDADE") + " ENTIDADE ON (ENTIDADE.CODCLI = PEDIDO.CODCLI) "
         "LEFT JOIN " + DBLocal("REPRESEN") + " REPRESEN ON (REPRESEN.CODREP = PEDIDO.CODREP) "
         "WHERE PEDIDO.CODCLI = " + texto(0) + " AND PEDIDO.CODREP = " + texto(1) + " AND PEDIDO.TAB_TRANS = " +
         texto(2) + " AND PEDIDO.PERIODO = " + texto(3) + " AND PEDIDO.COLECAO = " + texto(4) +
         " AND TRIM(PEDIDO.PGTO) = " + Funcoes::TextoSQL(Trim(c::Texto(d[5]))) +
         " AND TRIM(PEDIDO.DESCONTO) = " + Funcoes::TextoSQL(Trim(c::Texto(d[6]))) +
         " AND COALESCE(PEDIDO.PER_DESC, 0) = " + numero(7) + " AND COALESCE(PEDIDO.VLR_DESC, 0) = " + numero(8) +
         " AND COALESCE(PEDIDO.COM1, 0) = " + numero(9) + " AND COALESCE(PEDIDO.COM2, 0) = " + numero(10) +
         " AND (PEDIDO.NOTA IS NULL OR PEDIDO.NOTA = '') AND PEDIDO.NUMERO <> " + Funcoes::TextoSQL(destino) +
         " AND (SELECT SUM(I.QTDE) FROM " + itens + " I WHERE I.NUMERO = PEDIDO.NUMERO) > 0 AND NOT EXISTS "
         "(SELECT 1 FROM " + DBLocal("PED_RESERVA") + " R WHERE R.NUMERO = PEDIDO.NUMERO)";
}

void Agrupa(const String& destino, const String& origem) {
  if (Trim(origem).empty() || origem == destino) return;
  ValidaDestino(destino);
  if (SomaPendente(origem) <= 0) throw EAgrupa("Pedido sem quantidades pendentes. Impossível agrupar.");
  if (TemReserva(origem)) throw EAgrupa("Pedido com itens reservados. Impossível agrupar.");
  Trava(destino);
  Trava(origem);

  // Line check over the pending lines of both orders: one price per code, colour and size.
  const String itens = DBLocal("PED_ITEN");
  std::map<std::tuple<String, String, String>, double> precos;
  for (const auto& l : c::Abre("SELECT CODIGO, COR, TAM, PRECO FROM " + itens +
                               " WHERE NUMERO IN (:D, :O) AND QTDE > 0 ORDER BY NUMERO, ORDEM",
                               {{"D", destino}, {"O", origem}})) {
    const std::tuple<String, String, String> k{Trim(c::Texto(l[0])), Trim(c::Texto(l[1])), Trim(c::Texto(l[2]))};
    const double preco = std::round(c::Numero(l[3]) * 100000) / 100000;
    auto [it, novo] = precos.emplace(k, preco);
    if (!novo && it->second != preco)
      throw EAgrupa("Pedidos com itens iguais e preços diferentes. Impossível Continuar.");
  }

  String lista;
  for (const char* col : kColunas) lista += (lista.empty() ? "" : ", ") + String(col);
  const auto linhas = c::Abre("SELECT " + lista + " FROM " + itens + " WHERE NUMERO = :O AND QTDE > 0 ORDER BY ORDEM",
                              {{"O", origem}});
  for (const auto& l : linhas) {
    const int64_t somou = c::Executa("UPDATE " + itens + " SET QTDE = COALESCE(QTDE, 0) + :QTDE, "
                                     "QTDE_ORIG = COALESCE(QTDE_ORIG, 0) + :QTDE_ORIG WHERE NUMERO = :D AND "
                                     "CODIGO = :CODIGO AND COR = :COR AND TAM = :TAM AND ORDEM = (SELECT MIN(ORDEM) "
                                     "FROM " + itens + " WHERE NUMERO = :D AND CODIGO = :CODIGO AND COR = :COR AND "
                                     "TAM = :TAM)",
                                     {{"QTDE", l[21]}, {"QTDE_ORIG", l[24]}, {"D", destino}, {"CODIGO", l[0]},
                                      {"COR", l[1]}, {"TAM", l[2]}});
    if (somou > 0) continue;
    const auto m = c::Abre("SELECT MAX(ORDEM) FROM " + itens + " WHERE NUMERO = :D", {{"D", destino}});
    const int64_t ordem = (m.empty() || m[0][0].IsNull() ? 0 : int64_t(c::Numero(m[0][0]))) + 1;
    String nomes = "NUMERO, ORDEM", valores = ":NUMERO, :ORDEM";
    c::Parametros p{{"NUMERO", destino}, {"ORDEM", ordem}};
    for (size_t i = 0; i < std::size(kColunas); ++i) {
      nomes += String(", ") + kColunas[i];
      valores += String(", :") + kColunas[i];
      Variant v = l[i];
      if (String(kColunas[i]) == "NR_ITEM") {
        int64_t n = 0;
        v = TryStrToInt(Trim(c::Texto(l[i])), n) ? Variant(n) : Variant(int64_t(0));
      }
      p.emplace_back(kColunas[i], v);
    }
    c::Executa("INSERT INTO " + itens + " (" + nomes + ") VALUES (" + valores + ")", p);
  }

  c::Executa("UPDATE " + DBLocal("PEDIDO") + " SET OBS = COALESCE(OBS, '') || :NOTA_OBS, NOTA = 'AGP' "
             "WHERE NUMERO = :O",
             {{"NOTA_OBS", " Itens cancelados e agrupados com pedido " + destino}, {"O", origem}});
  // The pending quantity joins what the line had already cancelled.
  c::Executa("UPDATE " + itens + " SET QTDE_CANC = COALESCE(QTDE_CANC, 0) + COALESCE(QTDE, 0), QTDE = 0 "
             "WHERE NUMERO = :O",
             {{"O", origem}});
  const String cliente = c::Primeiro("SELECT CODCLI FROM " + DBLocal("PEDIDO") + " WHERE NUMERO = :O", {{"O", origem}});
  Funcoes::GeraLog("PEDIDO", "PEDIDO " + origem + " AGRUPADO COM PEDIDO " + destino + ", CLIENTE " + Trim(cliente),
                   Funcoes::oplMovimentacao, origem);
  Libera(destino);
  Libera(origem);
}

}  // namespace vendas::agrupa
