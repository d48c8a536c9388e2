#include "Funcoes/Metalurgica.h"

#include <algorithm>
#include <vector>

#include "Banco.h"
#include "Funcoes/Login.h"
#include "Negocio.h"
#include "VXDatabase.h"

namespace Funcoes {

using namespace negocio;

namespace {

struct ItemLista {
  String Codigo, Codigo2, Tipo;
  int Ordem = 0;
  bool Buscado = false;
};

// Rounds through the text "0.0000", as the sheet prices are kept.
double Arredonda4(double v) { return vcl::StrToFloat(vcl::FormatFloat("0.0000", v)); }

class RollUp {
public:
  RollUp(TVXDatabase& db, bool porPosicao) : db_(db), porPosicao_(porPosicao) {}

  // Appends the products whose sheets use the item (an item already listed is not added again,
  // so circular structures end).
  void Usuarios(const String& item, const String& tipo) {
    String sql = "SELECT DISTINCT CODIGO, CODIGO2, TIPO FROM " + DBLocal("PCPFT") + " WHERE CODIGO2 = :C";
    bd::Parametros p{{"C", item}};
    if (!tipo.empty()) {
      sql += " AND TIPO = :T";
      p.emplace_back("T", tipo);
    }
    if (porPosicao_) sql += " AND POSICAO <> '0'";
    auto r = bd::Abre(db_, sql + " ORDER BY CODIGO", p);
    ++contador_;
    for (auto& l : r.Linhas) {
      const String codigo = Txt(l[0]);
      if (std::any_of(lista_.begin(), lista_.end(), [&](const ItemLista& i) { return i.Codigo == codigo; })) continue;
      lista_.push_back({codigo, Txt(l[1]), Txt(l[2]), contador_, false});
    }
  }

  void Expande() {
    for (;;) {
      auto it = std::find_if(lista_.begin(), lista_.end(), [](const ItemLista& i) { return !i.Buscado; });
      if (it == lista_.end()) break;
      it->Buscado = true;
      const String codigo = it->Codigo;  // the list may grow and move
      Usuarios(codigo, "P");
    }
  }

  double Total(const String& produto) {
    double total = 0;
    if (porPosicao_) {
      auto r = bd::Abre(db_,
                        "SELECT F.TIPO, F.PESO, F.QTDE, P.CUSTO, M.PRECO FROM " + DBLocal("PCPFT") + " F LEFT JOIN " +
                            DBLocal("PRODUTO") + " P ON P.CODIGO = F.CODIGO2 LEFT JOIN " + DBLocal("MATERIAL") +
                            " M ON M.CODIGO = F.CODIGO2 WHERE F.CODIGO = :C AND F.POSICAO <> '0'",
                        {{"C", produto}});
      if (r.Vazio()) return 0;
      for (auto& l : r.Linhas) {
        const double peso = Num(l[1]);
        const double base = peso > 0 ? peso : Num(l[2]);
        total += base * (Txt(l[0]) == "P" ? Num(l[3]) : Num(l[4]));
      }
      auto h = bd::Abre(db_, "SELECT SUM(QTDEHR * PRECOHR) FROM " + DBLocal("MAT_FLUXO") + " WHERE PRODUTO = :C",
                        {{"C", produto}});
      total += h.Vazio() ? 0 : Num(h.Linhas[0][0]);
    } else {
      auto r = bd::Abre(db_, "SELECT SUM(QTDE * PRECO) FROM " + DBLocal("PCPFT") + " WHERE CODIGO = :C",
                        {{"C", produto}});
      total += r.Vazio() ? 0 : Num(r.Linhas[0][0]);
      auto h = bd::Abre(db_, "SELECT SUM(PRECOHR * QTDEHR) FROM " + DBLocal("MAT_FLUXO") + " WHERE CODIGO = :C",
                        {{"C", produto}});
      total += h.Vazio() ? 0 : Num(h.Linhas[0][0]);
    }
    return Arredonda4(total);
  }

  void Recalcula(const String& produto) {
    const double total = Total(produto);
    auto prod = bd::Abre(db_, "SELECT PRECO_MED, PRECO FROM " + DBLocal("PRODUTO") + " WHERE CODIGO = :C",
                         {{"C", produto}}, 1);
    const bool temLinha =
        !bd::Abre(db_, "SELECT CODIGO FROM " + DBLocal("PCPFT") + " WHERE CODIGO = :C", {{"C", produto}}, 1).Vazio();
    const bool aplica = !prod.Vazio() && temLinha;
    double preco = 0;
    if (aplica) {
      const double precoMed = Num(prod.Linhas[0][0]);
      preco = precoMed > 0 ? total / (precoMed / 100) : Num(prod.Linhas[0][1]);
    }
    bd::Executa(db_, "UPDATE " + DBLocal("PCPFT") + " SET PRECO = :P WHERE CODIGO2 = :C AND TIPO = 'P'",
                {{"P", porPosicao_ ? 0.0 : total}, {"C", produto}});
    if (aplica)
      bd::Executa(db_, "UPDATE " + DBLocal("PRODUTO") + " SET CUSTO = :CU, PRECO = :P WHERE CODIGO = :C",
                  {{"CU", total}, {"P", preco}, {"C", produto}});
    db_.CommitRetaining();
  }

  std::vector<ItemLista>& Lista() { return lista_; }

private:
  TVXDatabase& db_;
  bool porPosicao_;
  int contador_ = 0;
  std::vector<ItemLista> lista_;
};

}  // namespace

void AtualizaPrecoFichaTecnicaMetalurgica(const String& Codigo, const String& Tipo, double Preco, bool PorPosicao) {
  TVXDatabase& db = DadosFuncoes().Database();
  RollUp r(db, PorPosicao);
  r.Usuarios(Codigo, Tipo);
  r.Expande();

  const double preco = Arredonda4(Preco);
  bd::Executa(db, "UPDATE " + DBLocal("PCPFT") + " SET PRECO = :P WHERE CODIGO2 = :C AND TIPO = :T",
              {{"P", PorPosicao ? 0.0 : preco}, {"C", Codigo}, {"T", Tipo}});
  if (Tipo == "P") {
    auto m = bd::Abre(db, "SELECT PRECO_MED FROM " + DBLocal("PRODUTO") + " WHERE CODIGO = :C", {{"C", Codigo}}, 1);
    const double precoMed = m.Vazio() ? 0 : Num(m.Linhas[0][0]);
    if (precoMed > 0)
      bd::Executa(db, "UPDATE " + DBLocal("PRODUTO") + " SET CUSTO = :CU, PRECO = :P / (PRECO_MED / 100) WHERE CODIGO = :C",
                  {{"CU", preco}, {"P", preco}, {"C", Codigo}});
    else
      bd::Executa(db, "UPDATE " + DBLocal("PRODUTO") + " SET CUSTO = :CU WHERE CODIGO = :C",
                  {{"CU", preco}, {"C", Codigo}});
  }
  db.CommitRetaining();

  auto& lista = r.Lista();
  if (lista.empty()) lista.push_back({Codigo, String(), Tipo, 0, true});
  std::stable_sort(lista.begin(), lista.end(), [](const ItemLista& a, const ItemLista& b) { return a.Ordem < b.Ordem; });
  const std::vector<ItemLista> ordem = lista;
  for (auto& item : ordem) r.Recalcula(item.Codigo);
}

double CustoFluxo(const String& Setor, double Espessura) {
  auto r = bd::Abre(DadosFuncoes().Database(),
                    "SELECT CUSTO FROM " + DBLocal("PRE_CORTE") +
                        " WHERE SETOR = :S AND ESP_INI <= :E AND ESP_FIM >= :E2 ORDER BY ESP_INI",
                    {{"S", Setor}, {"E", Espessura}, {"E2", Espessura}}, 1);
  return r.Vazio() ? 0 : Num(r.Linhas[0][0]);
}

}  // namespace Funcoes
