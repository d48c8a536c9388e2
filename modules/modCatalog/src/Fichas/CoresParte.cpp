#include "Fichas/CoresParte.h"

#include <map>
#include <utility>

#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "VXDatabase.h"

namespace Fichas {

namespace {
String T(const char* raiz) { return Funcoes::DBLocal(raiz); }
String Txt(const vcl::Variant& v) { return vcl::Trim(Texto(v)); }
}  // namespace

std::vector<CorParte> LeCoresParte(const String& produto) {
  // The pictures apart: a blob cannot be grouped.
  std::map<std::pair<String, String>, String> imagens;
  for (auto& l : Abre("SELECT PARTE, COR, IMAGEM FROM " + T("COMB_PARTE") + " WHERE CODIGO = :P AND IMAGEM IS NOT NULL",
                      {{"P", produto}}))
    imagens[{Txt(l[0]), Txt(l[1])}] = l[2].AsBytes();
  std::vector<CorParte> r;
  for (auto& l : Abre("SELECT F.PARTE, T.DESCRICAO, I.COR, C.DESCRICAO, CP.COR_PARTE, "
                      "CC.DESCRICAO, CP.COMPOSICAO FROM " +
                          T("PRO_FLUXO") + " F INNER JOIN " + T("TIPO_APL") + " T ON (T.CODIGO = F.PARTE) INNER JOIN " +
                          T("PA_ITEN") + " I ON (I.CODIGO = F.CODIGO AND I.TIPO = '1') INNER JOIN " + T("CADCOR") +
                          " C ON (C.COR = I.COR) LEFT JOIN " + T("COMB_PARTE") +
                          " CP ON (CP.CODIGO = F.CODIGO AND CP.COR = I.COR AND CP.PARTE "
                          "= F.PARTE) LEFT JOIN " +
                          T("CADCOR") +
                          " CC ON (CC.COR = CP.COR_PARTE) WHERE F.CODIGO = :P GROUP BY "
                          "F.PARTE, T.DESCRICAO, F.CODIGO, I.COR, "
                          "C.DESCRICAO, CP.COR_PARTE, CC.DESCRICAO, CP.COMPOSICAO ORDER "
                          "BY F.PARTE, I.COR",
                      {{"P", produto}})) {
    CorParte c;
    c.Parte = Txt(l[0]);
    c.DescParte = Txt(l[1]);
    c.CorProd = Txt(l[2]);
    c.DescCorProd = Txt(l[3]);
    c.Cor = Txt(l[4]);
    c.DescCor = Txt(l[5]);
    if (c.Cor.empty()) {
      c.Cor = c.CorProd;
      c.DescCor = c.DescCorProd;
    }
    c.Composicao = Txt(l[6]);
    if (auto i = imagens.find({c.Parte, c.CorProd}); i != imagens.end()) c.Imagem = i->second;
    r.push_back(std::move(c));
  }
  return r;
}

void GravaCoresParte(const String& produto, const std::vector<CorParte>& linhas) {
  TVXOperacao operacao(Banco());
  Executa("DELETE FROM " + T("COMB_PARTE") + " WHERE CODIGO = :P", {{"P", produto}});
  for (auto& l : linhas)
    Executa("INSERT INTO " + T("COMB_PARTE") +
                " (CODIGO, PARTE, COR, COR_PARTE, COMPOSICAO, IMAGEM) VALUES "
                "(:P, :PARTE, :COR, :COR_PARTE, :COMP, :IMG)",
            {{"P", produto},
             {"PARTE", l.Parte},
             {"COR", l.CorProd},
             {"COR_PARTE", l.Cor},
             {"COMP", l.Composicao},
             {"IMG", l.Imagem.empty() ? vcl::Variant() : vcl::Variant(vcl::Bytes{l.Imagem})}});
  Banco().CommitRetaining();
  Funcoes::GeraLog("COMBINACAO CORES PARTE", "INCLUSAO/ALTERACAO DE CORES DO PRODUTO:" + produto, Funcoes::oplAlteracao,
                   produto);
}

}  // namespace Fichas
