#include "Pedidos/Reserva.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"
#include "VXDatabase.h"
#include "vcl/db.h"

using namespace vcl;
namespace c = Funcoes::consulta;

namespace vendas::reserva {

TTabelas TTabelas::DaEmpresa() {
  using Funcoes::DBLocal;
  return {DBLocal("PA_ITEN"),  DBLocal("MAT_ITEN"), DBLocal("PED_RESERVA"), DBLocal("MAT_RESERVA"),
          DBLocal("PEDIDO3"),  DBLocal("DEPOSITO"), DBLocal("PRODUTO"),     DBLocal("MATERIAL"),
          DBLocal("OF2"),      DBLocal("TABQUL")};
}

double Arred3(double x) { return StrToFloat(FormatFloat("0.000", x)); }

namespace {

String SqlPosicoesProduto(const TTabelas& t) {
  const String chave = "R.CODIGO = PA.CODIGO AND R.COR = PA.COR AND R.TAM = PA.TAM AND R.LOTE = PA.LOTE AND "
                       "R.TIPO = PA.TIPO AND R.DEPOSITO = PA.DEPOSITO";
  return "SELECT PA.CODIGO, PA.COR, PA.TAM, PA.LOTE, PA.DEPOSITO, PA.TIPO, PA.QUANTIDADE, "
         "COALESCE((SELECT SUM(R.QTDE) FROM " + t.PedReserva + " R WHERE R.NUMERO <> :NUMERO AND " + chave + "), 0) - "
         "COALESCE((SELECT SUM(COALESCE(P3.QTDE, 0)) FROM " + t.Pedido3 + " P3 WHERE P3.NUMERO <> :NUMERO AND "
         "P3.CODIGO = PA.CODIGO AND P3.COR = PA.COR AND P3.TAM = PA.TAM AND P3.LOTE = PA.LOTE AND "
         "P3.DEPOSITO = PA.DEPOSITO AND P3.TCAIXA = PA.TIPO AND EXISTS (SELECT 1 FROM " + t.PedReserva +
         " R WHERE R.NUMERO = P3.NUMERO AND " + chave + ")), 0) AS RESERVADO, "
         "(SELECT MAX(O.DATA2) FROM " + t.Of2 + " O WHERE O.CODIGO = PA.CODIGO AND O.NUMERO = PA.LOTE) AS VALIDADE, "
         "PRODUTO.COMP1, Q.DESCRICAO FROM " + t.PaIten + " PA INNER JOIN " + t.Produto +
         " PRODUTO ON (PRODUTO.CODIGO = PA.CODIGO) INNER JOIN " + t.Deposito +
         " D ON (D.CODIGO = PA.DEPOSITO) LEFT JOIN " + t.TabQul + " Q ON (Q.CODIGO = PA.TIPO) "
         "WHERE PA.CODIGO = :CODIGO AND PA.COR = :COR AND PA.TAM = :TAM AND PA.QUANTIDADE > 0 AND "
         "D.PRIORIDADE IS NOT NULL AND D.PRIORIDADE <> '' AND D.PRIORIDADE NOT IN ('6', '8', '9')";
}

String SqlPosicoesMaterial(const TTabelas& t) {
  return "SELECT M.CODIGO, M.COR, '0', M.LOTE, M.DEPOSITO, M.QUALIDADE, M.QTDE, "
         "COALESCE((SELECT SUM(R.QTDE - COALESCE(R.QTDE_B, 0)) FROM " + t.MatReserva +
         " R WHERE R.NUMERO <> :NUMERO AND R.CODIGO = M.CODIGO AND R.COR = M.COR AND R.LOTE = M.LOTE AND "
         "R.TIPO = M.QUALIDADE AND R.DEPOSITO = M.DEPOSITO), 0) AS RESERVADO, NULL AS VALIDADE, "
         "MATERIAL.DESCRICAO2, Q.DESCRICAO FROM " + t.MatIten + " M INNER JOIN " + t.Material +
         " MATERIAL ON (MATERIAL.CODIGO = M.CODIGO) INNER JOIN " + t.Deposito +
         " D ON (D.CODIGO = M.DEPOSITO) LEFT JOIN " + t.TabQul + " Q ON (Q.CODIGO = M.QUALIDADE) "
         "WHERE M.CODIGO = :CODIGO AND M.COR = :COR AND M.QTDE > 0 AND "
         "D.PRIORIDADE IS NOT NULL AND D.PRIORIDADE <> '' AND D.PRIORIDADE NOT IN ('6', '8', '9')";
}

}  // namespace

std::vector<TPosicao> Posicoes(TVXDatabase& db, const TTabelas& t, const String& numero, bool material,
                               const String& codigo, const String& cor, const String& tam, const String& deposito,
                               const String* lote, const String* qualidade) {
  String sql = material ? SqlPosicoesMaterial(t) : SqlPosicoesProduto(t);
  const char* a = material ? "M" : "PA";
  c::Parametros p{{"NUMERO", numero}, {"CODIGO", codigo}, {"COR", cor}};
  if (!material) p.emplace_back("TAM", tam);
  if (!Trim(deposito).empty()) {
    sql += String(" AND ") + a + ".DEPOSITO = :DEPOSITO";
    p.emplace_back("DEPOSITO", Trim(deposito));
  }
  if (lote) {
    sql += String(" AND ") + a + ".LOTE = :LOTE";
    p.emplace_back("LOTE", *lote);
  }
  if (qualidade) {
    sql += String(" AND ") + a + (material ? ".QUALIDADE" : ".TIPO") + " = :QUALIDADE";
    p.emplace_back("QUALIDADE", *qualidade);
  }
  sql += material ? " ORDER BY M.CODIGO, M.COR, M.LOTE, M.DEPOSITO"
                  : " ORDER BY PA.CODIGO, PA.COR, PA.TAM, 9, PA.LOTE, PA.DEPOSITO";
  std::vector<TPosicao> r;
  for (const auto& l : c::Abre(sql, p, -1, &db)) {
    TPosicao x;
    x.Codigo = Trim(c::Texto(l[0]));
    x.Cor = Trim(c::Texto(l[1]));
    x.Tam = Trim(c::Texto(l[2]));
    x.Lote = Trim(c::Texto(l[3]));
    x.Deposito = Trim(c::Texto(l[4]));
    x.Qualidade = Trim(c::Texto(l[5]));
    x.Estoque = c::Numero(l[6]);
    x.Reservado = c::Numero(l[7]);
    x.Validade = l[8].IsNull() ? 0 : l[8].AsDateTime();
    x.Complemento = Trim(c::Texto(l[9]));
    x.DescQualidade = Trim(c::Texto(l[10]));
    r.push_back(x);
  }
  return r;
}

std::vector<TLinha> Propoe(TVXDatabase& db, const TTabelas& t, const String& numero,
                           const std::vector<TItemPedido>& itens, const String& deposito) {
  // Keys in code, colour and size order, each with its ordered quantity (every line counts).
  using Chave = std::tuple<String, String, String>;
  std::map<Chave, std::pair<double, const TItemPedido*>> chaves;
  std::set<Chave> abertas;
  for (const auto& i : itens) {
    const Chave k{i.Codigo, i.Cor, i.Tam};
    auto& [q, item] = chaves[k];
    q += i.Qtde;
    if (!item) item = &i;
    if (i.Qtde > 0) abertas.insert(k);
  }
  std::vector<TLinha> r;
  for (const auto& k : abertas) {
    const auto& [q, item] = chaves[k];
    double alocado = 0;
    for (const auto& pos : Posicoes(db, t, numero, item->Material, item->Codigo, item->Cor, item->Tam, deposito)) {
      if (Arred3(alocado) == Arred3(q)) break;
      if (pos.Saldo() <= 0) continue;
      TLinha l;
      l.Material = item->Material;
      l.Codigo = item->Codigo;
      l.Descricao = item->Descricao;
      l.Cor = item->Cor;
      l.DescCor = item->DescCor;
      l.Tam = item->Material ? "0" : pos.Tam;
      l.Lote = pos.Lote;
      l.Deposito = pos.Deposito;
      l.Qualidade = pos.Qualidade;
      l.DescQualidade = pos.DescQualidade;
      l.Complemento = pos.Complemento;
      l.QtdePed = q;
      l.Saldo = pos.Saldo();
      const double resta = Arred3(q - alocado);
      l.QtdeAte = l.Saldo < resta ? l.Saldo : resta;
      l.Estoque = pos.Estoque;
      l.Reservado = pos.Reservado;
      l.Validade = pos.Validade;
      alocado += Arred3(l.QtdeAte);
      r.push_back(l);
    }
  }
  return r;
}

void Grava(TVXDatabase& db, const TTabelas& t, const String& numero, const std::vector<TLinha>& linhas,
           const String& deposito) {
  // The stock rows of every key, taken in key order: a second workstation waits here for this
  // save to end (or fails on the conflict), then reads the reservations this one wrote.
  std::set<std::tuple<bool, String, String, String>> chaves;
  for (const auto& l : linhas)
    if (!Trim(l.Codigo).empty()) chaves.emplace(l.Material, l.Codigo, l.Cor, l.Material ? String("0") : l.Tam);
  try {
    for (const auto& [material, codigo, cor, tam] : chaves) {
      if (material)
        c::Executa("UPDATE " + t.MatIten + " SET QTDE = QTDE WHERE CODIGO = :CODIGO AND COR = :COR",
                   {{"CODIGO", codigo}, {"COR", cor}}, &db);
      else
        c::Executa("UPDATE " + t.PaIten + " SET QUANTIDADE = QUANTIDADE WHERE CODIGO = :CODIGO AND COR = :COR AND "
                   "TAM = :TAM",
                   {{"CODIGO", codigo}, {"COR", cor}, {"TAM", tam}}, &db);
    }
  } catch (const EDbError&) {
    throw EReserva("O estoque deste pedido está sendo reservado em outra estação. Tente novamente.");
  }

  // Each position must cover the sum of the lines on it, against the balance read now.
  using Posicao = std::tuple<bool, String, String, String, String, String, String>;
  std::map<Posicao, double> somas;
  for (const auto& l : linhas)
    if (!Trim(l.Codigo).empty())
      somas[{l.Material, l.Codigo, l.Cor, l.Material ? String("0") : l.Tam, l.Lote, l.Qualidade, l.Deposito}] +=
          l.QtdeAte;
  for (const auto& l : linhas) {
    if (Trim(l.Codigo).empty()) continue;
    const String tam = l.Material ? String("0") : l.Tam;
    const String dep = Trim(l.Deposito).empty() ? deposito : l.Deposito;
    const auto pos = Posicoes(db, t, numero, l.Material, l.Codigo, l.Cor, tam, dep, &l.Lote, &l.Qualidade);
    const double saldo = pos.empty() ? 0 : pos.front().Saldo();
    const double soma = somas[{l.Material, l.Codigo, l.Cor, tam, l.Lote, l.Qualidade, l.Deposito}];
    if (Arred3(soma) > Arred3(saldo)) {
      const TPosicao vazia;
      const TPosicao& p = pos.empty() ? vazia : pos.front();
      throw EReserva("Saldo insuficiente para o item:\rCódigo: " + l.Codigo + "\rCor: " + l.Cor + "\rTamanho: " + l.Tam +
                     "\rLote: " + p.Lote + "\rQualidade: " + p.Qualidade + "\rDepósito: " + p.Deposito);
    }
  }

  c::Executa("DELETE FROM " + t.MatReserva + " WHERE NUMERO = :NUMERO", {{"NUMERO", numero}}, &db);
  c::Executa("DELETE FROM " + t.PedReserva + " WHERE NUMERO = :NUMERO", {{"NUMERO", numero}}, &db);
  const Variant hoje = Variant::FromDate(Date());
  for (const auto& l : linhas) {
    if (Trim(l.Codigo).empty()) continue;
    if (l.Material)
      c::Executa("INSERT INTO " + t.MatReserva + " (DT_CAD, TIPO, NUMERO, CODIGO, COR, DEPOSITO, LOTE, QTDE, QTDE_B) "
                 "VALUES (:DATA, :TIPO, :NUMERO, :CODIGO, :COR, :DEPOSITO, :LOTE, :QTDE, 0)",
                 {{"DATA", hoje}, {"TIPO", l.Qualidade}, {"NUMERO", numero}, {"CODIGO", l.Codigo}, {"COR", l.Cor},
                  {"DEPOSITO", l.Deposito}, {"LOTE", l.Lote}, {"QTDE", l.QtdeAte}},
                 &db);
    else
      c::Executa("INSERT INTO " + t.PedReserva + " (DT_CAD, TIPO, NUMERO, RESERVA, CODIGO, COR, TAM, LOTE, DEPOSITO, "
                 "QTDE) VALUES (:DATA, :TIPO, :NUMERO, 0, :CODIGO, :COR, :TAM, :LOTE, :DEPOSITO, :QTDE)",
                 {{"DATA", hoje}, {"TIPO", l.Qualidade}, {"NUMERO", numero}, {"CODIGO", l.Codigo}, {"COR", l.Cor},
                  {"TAM", l.Tam}, {"LOTE", l.Lote}, {"DEPOSITO", l.Deposito}, {"QTDE", l.QtdeAte}},
                 &db);
  }
}

}  // namespace vendas::reserva
