#include "Produtos/Grade.h"

#include "ClassesSis/Estoque.h"
#include "Funcoes/Login.h"
#include "Produtos/Consulta.h"

namespace Produtos {

namespace {

String Item() { return Funcoes::DBLocal("PA_ITEN"); }

void Cria(const String& codigo, const String& cor, const String& tam, int ordem, const String& composicao,
          const String& deposito) {
  TEstoque e;
  e.ECodigo = codigo;
  e.ECor = cor;
  e.ETamanho = tam;
  e.EOrdem = ordem;
  e.EComposicao = composicao;
  e.EDeposito = deposito;
  e.CadastraEstoque();
}

}  // namespace

String DepositoPadrao() {
  const String d = Primeiro("SELECT CODIGO FROM " + Funcoes::DBLocal("DEPOSITO") + " WHERE PRIORIDADE = '1'");
  return d.empty() ? String("0000") : d;
}

std::vector<String> TamanhosDaFaixa(const String& faixa) {
  std::vector<String> r;
  for (auto& l : Abre("SELECT TAMANHO FROM " + Funcoes::DBLocal("FAIXA_ITEN") + " WHERE FAIXA = :F ORDER BY POSICAO",
                      {{"F", faixa}}))
    r.push_back(Texto(l[0]));
  return r;
}

std::vector<TCorProduto> CoresDoProduto(const String& codigo) {
  std::vector<TCorProduto> r;
  for (auto& l : Abre("SELECT I.ATIVO, I.COR, C.DESCRICAO, MAX(I.ORDEM) AS ORDEM, MAX(I.COMPOSICAO) AS COMPOSICAO FROM " +
                          Item() + " I LEFT JOIN " + Funcoes::DBLocal("CADCOR") +
                          " C ON (C.COR = I.COR) WHERE I.CODIGO = :C GROUP BY I.COR, C.DESCRICAO, I.ATIVO"
                          " ORDER BY MAX(I.ORDEM), I.COR",
                      {{"C", codigo}})) {
    const String cor = Texto(l[1]);
    bool tem = false;
    for (auto& c : r) tem = tem || c.Cor == cor;
    if (tem) continue;
    r.push_back({cor, Texto(l[2]), Texto(l[4]), Texto(l[0]), int(Numero(l[3]))});
  }
  return r;
}

void GeraGrade(const String& codigo, char forma, const std::vector<TCorProduto>& cores, const String& faixa,
               const String& deposito) {
  auto existe = [&](const String& cor, const String& tam, bool noDeposito) {
    Parametros p{{"C", codigo}, {"T", tam}};
    String sql = "SELECT 1 FROM " + Item() + " WHERE CODIGO = :C AND TAM = :T AND TIPO = '1'";
    if (!cor.empty()) {
      sql += " AND COR = :COR";
      p.emplace_back("COR", cor);
    }
    if (noDeposito) {
      sql += " AND DEPOSITO = :D";
      p.emplace_back("D", deposito);
    }
    return TemLinha(sql, p);
  };
  switch (forma) {
    case '3': {
      const auto tamanhos = TamanhosDaFaixa(faixa);
      int ordem = 0;
      for (const auto& c : cores) {
        ++ordem;
        for (const auto& t : tamanhos)
          if (!existe(c.Cor, t, true)) Cria(codigo, c.Cor, t, ordem, c.Composicao, deposito);
        AtualizaComposicaoCor(codigo, c);
      }
      break;
    }
    case '2': {
      int ordem = 0;
      for (const auto& c : cores) {
        ++ordem;
        if (!TemLinha("SELECT 1 FROM " + Item() + " WHERE CODIGO = :C AND COR = :COR AND TIPO = '1' AND DEPOSITO = :D",
                      {{"C", codigo}, {"COR", c.Cor}, {"D", deposito}}))
          Cria(codigo, c.Cor, "0", ordem, c.Composicao, deposito);
        AtualizaComposicaoCor(codigo, c);
      }
      break;
    }
    case '1':
      for (const auto& t : TamanhosDaFaixa(faixa))
        if (!existe(String(), t, false)) Cria(codigo, "0", t, 0, String(), deposito);
      break;
    case '0':
      if (!TemLinha("SELECT 1 FROM " + Item() + " WHERE CODIGO = :C", {{"C", codigo}}))
        Cria(codigo, "0", "0", 0, String(), deposito);
      break;
    default: break;
  }
}

void DeletaEstoqueZero(const String& codigo, char forma, const String& faixa, const String& deposito) {
  Executa("DELETE FROM " + Item() +
              " WHERE CODIGO = :C AND COALESCE(QUANTIDADE, 0) <= 0 AND COALESCE(BARRA, '') = ''"
              " AND COALESCE(BARRA28, '') = '' AND COALESCE(BARRACLI, '') = '' AND DEPOSITO <> :D",
          {{"C", codigo}, {"D", deposito}});
  Executa("DELETE FROM " + Item() + " WHERE CODIGO = :C AND COALESCE(QUANTIDADE, 0) <= 0" +
              String(forma == '2' ? " AND TAM <> '0'" : "") + " AND TAM NOT IN (SELECT TAMANHO FROM " +
              Funcoes::DBLocal("FAIXA_ITEN") + " WHERE FAIXA = :F AND TAMANHO IS NOT NULL)",
          {{"C", codigo}, {"F", faixa}});
}

void AtualizaComposicaoCor(const String& codigo, const TCorProduto& cor) {
  Executa("UPDATE " + Item() + " SET COMPOSICAO = :K, ATIVO = :A WHERE CODIGO = :C AND COR = :COR",
          {{"K", cor.Composicao}, {"A", cor.Ativo.empty() ? String("S") : cor.Ativo}, {"C", codigo}, {"COR", cor.Cor}});
}

String SqlFaixasPossiveis(bool produto) {
  const String itens = Funcoes::DBLocal("FAIXA_ITEN");
  // A range qualifies when no used size of a source is missing from it.
  auto semTamanho = [&](const char* raiz, const char* tam, const String& condicao) {
    const String t = String("U.") + tam;
    return " AND NOT EXISTS (SELECT 1 FROM " + Funcoes::DBLocal(raiz) + " U WHERE U.CODIGO = :P AND " + condicao +
           " AND EXISTS (SELECT 1 FROM " + itens + " A WHERE A.TAMANHO = " + t + ") AND NOT EXISTS (SELECT 1 FROM " +
           itens + " I WHERE I.FAIXA = F.CODIGO AND I.TAMANHO = " + t + "))";
  };
  String sql = "SELECT F.CODIGO, F.DESCRICAO FROM " + Funcoes::DBLocal("FAIXA") + " F WHERE 1 = 1" +
               semTamanho("PED_ITEN", "TAM",
                          String("COALESCE(U.QTDE, 0) + COALESCE(U.QTDE_F, 0) > 0") + (produto ? " AND U.TIPO = 'P'" : "")) +
               semTamanho("PA_MOV", "TAMANHO", "1 = 1") +
               semTamanho("PA_ITEN", "TAM",
                          String("(COALESCE(U.QUANTIDADE, 0) > 0 OR COALESCE(U.BARRA, '') <> '' OR "
                                 "COALESCE(U.BARRA28, '') <> '' OR COALESCE(U.BARRACLI, '') <> ''") +
                              (produto ? " OR COALESCE(U.QTDE_MIN, 0) > 0)" : ")"));
  if (produto)
    sql += semTamanho("OF_ITEN", "TAM", "COALESCE(U.QTDE, 0) > 0") + semTamanho("PCP_MEDIDAS", "TAM", "1 = 1");
  return sql + " ORDER BY F.CODIGO";
}

}  // namespace Produtos
