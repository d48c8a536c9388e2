#include "Regras/ItensEstoque.h"

#include "Funcoes/Digitos.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Regras/Consulta.h"
#include "VXDatabase.h"

namespace Suprimentos {

namespace {

using Funcoes::DBLocal;

}  // namespace

std::vector<ItemCor> ItensDoMaterial(const String& material) {
  const String itens = DBLocal("MAT_ITEN");
  auto r = Abre("SELECT I.COR, C.DESCRICAO, MAX(I.BARRA), SUM(I.QTDE), MAX(I.QTD_MINIMA), MAX(I.QTD_MAXIMA),"
                " (SELECT MAX(MP.PRECO_MED) FROM " + itens + " MP WHERE MP.CODIGO = I.CODIGO AND MP.COR = I.COR AND"
                " MP.QTDE > 0) FROM " + itens + " I LEFT JOIN " + DBLocal("CADCOR") +
                    " C ON I.COR = C.COR WHERE I.CODIGO = :M GROUP BY I.CODIGO, I.COR, C.DESCRICAO ORDER BY I.COR",
                {{"M", material}});
  std::vector<ItemCor> lista;
  for (auto& v : r) {
    ItemCor i{Texto(v[0]), Texto(v[1]), Texto(v[2]), Numero(v[3]), Numero(v[6]), Numero(v[4]), Numero(v[5])};
    VerificaBarra(material, i);
    lista.push_back(std::move(i));
  }
  return lista;
}

std::vector<LoteCor> LotesDaCor(const String& material, const String& cor) {
  auto r = Abre("SELECT DEPOSITO, LOTE, LOCAL, BARRA, PRECO_MED, QTDE, QTD_MINIMA, QTD_MAXIMA FROM " + DBLocal("MAT_ITEN") +
                    " WHERE CODIGO = :M AND COR = :C AND QTDE > 0 ORDER BY DEPOSITO, LOTE",
                {{"M", material}, {"C", cor}});
  std::vector<LoteCor> lotes;
  for (auto& v : r) lotes.push_back({Texto(v[0]), Texto(v[1]), Texto(v[2]), Texto(v[3]), Numero(v[5]), Numero(v[4]), Numero(v[6]), Numero(v[7])});
  return lotes;
}

String VerificaBarra(const String& material, ItemCor& item) {
  if (vcl::Trim(item.Barra).empty()) return {};
  const String dono =
      Primeiro("SELECT CODIGO FROM " + DBLocal("MAT_ITEN") + " WHERE BARRA = :B AND CODIGO <> :M", {{"B", item.Barra}, {"M", material}});
  if (dono.empty()) return {};
  item.Barra.clear();
  return "Barra já cadastrada.";
}

void GeraBarras(const String& material, std::vector<ItemCor>& itens) {
  TVXDatabase& db = Banco();
  TVXOperacao op(db);
  std::vector<ItemCor> novos = itens;
  for (auto& i : novos)
    if (vcl::Trim(i.Barra).empty()) i.Barra = Funcoes::Gera_EAN13(material, i.Cor, "0", "M");
  Funcoes::GeraLog("CADASTRO DE MATERIAIS", "GERAR CODIGO DE BARRA DO MATERIAL " + material, Funcoes::oplAlteracao, material);
  db.CommitRetaining();
  itens = std::move(novos);
}

void GravaItens(const String& material, const std::vector<ItemCor>& itens) {
  TVXDatabase& db = Banco();
  TVXOperacao op(db);
  for (auto& i : itens)
    Executa("UPDATE " + DBLocal("MAT_ITEN") +
                " SET PRECO_MED = :P, QTD_MINIMA = :MI, QTD_MAXIMA = :MA, BARRA = :B WHERE CODIGO = :M AND COR = :C",
            {{"P", i.Preco}, {"MI", i.EstMin}, {"MA", i.EstMax}, {"B", i.Barra}, {"M", material}, {"C", i.Cor}});
  db.CommitRetaining();
  Funcoes::GeraLog("CADASTRO DE MATERIAIS", "ALTERACAO DE ESTOQUE DO MATERIAL " + material, Funcoes::oplAlteracao, material);
  db.CommitRetaining();
}

}  // namespace Suprimentos
