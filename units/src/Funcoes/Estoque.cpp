#include "Funcoes/Estoque.h"

#include <algorithm>

#include "Banco.h"
#include "Funcoes/Login.h"
#include "Funcoes/RelFuncoes.h"
#include "Negocio.h"
#include "VXDatabase.h"

namespace Funcoes {

using namespace negocio;

namespace {

vcl::Variant Primeiro(const bd::Resultado& r) { return r.Vazio() ? vcl::Variant() : r.Linhas[0][0]; }

double Arredonda(double v, const char* padrao) { return vcl::StrToFloatDef(vcl::FormatFloat(padrao, v), 0); }

TVXDatabase& Db() { return DadosFuncoes().Database(); }

}  // namespace

double QtdeEstoque(const String& codigo, const String& cor, const String& tam, const String& lote,
                   const String& deposito, const String& qualidade, const String& origem) {
  bd::Parametros p{{"C", codigo}, {"COR", cor}};
  String sql;
  if (origem == "P") {
    sql = "SELECT SUM(QUANTIDADE) AS QTDE FROM " + DBLocal("PA_ITEN") + " WHERE CODIGO = :C AND COR = :COR AND TAM = :T";
    p.emplace_back("T", tam);
  } else {
    sql = "SELECT SUM(QTDE) AS QTDE FROM " + DBLocal("MAT_ITEN") + " WHERE CODIGO = :C AND COR = :COR";
  }
  if (!lote.empty()) sql += " AND LOTE = :L", p.emplace_back("L", lote);
  if (!deposito.empty()) sql += " AND DEPOSITO = :D", p.emplace_back("D", deposito);
  if (origem == "P" && !qualidade.empty()) sql += " AND TIPO = :Q", p.emplace_back("Q", qualidade);
  return Num(Primeiro(bd::Abre(Db(), sql, p, 1)));
}

double Ultimo_Preco(const String& codigo, const String& fornecedor) {
  double preco = Num(Primeiro(bd::Abre(
      Db(), "SELECT PRECO FROM " + DBLocal("CONV_MATERIAL") + " WHERE CODFOR = :F AND CODIGO_MAT = :C",
      {{"F", fornecedor}, {"C", codigo}}, 1)));
  if (preco <= 0) {
    auto r = bd::Abre(Db(),
                      "SELECT (ITEN.VALOR) PRECO FROM " + DBLocal("NF_ENTRA_ITEN") + " ITEN INNER JOIN " +
                          DBLocal("NOTA_ENTRA") +
                          " NOTA ON (NOTA.NOTAFISCAL = ITEN.NUMERO AND NOTA.CREDOR = ITEN.CODCRE AND NOTA.SERIE = ITEN.SERIE)"
                          " INNER JOIN " + DBLocal("NATUREZA") +
                          " NATUREZA ON (ITEN.NATUREZA = NATUREZA.NATUREZA) WHERE ITEN.CODCRE = :F AND ITEN.CODIGO = :C"
                          " AND NATUREZA.TIPO = 'V' ORDER BY NOTA.DT_ENTRADA",
                      {{"F", fornecedor}, {"C", codigo}});
    preco = r.Vazio() ? 0 : Num(r.Linhas.back()[0]);
  }
  return Arredonda(preco, "0.00000");
}

double Busca_Preco(const String& codigo, const String& fornecedor, const String& cor, const String& tipo,
                   const String& custoCor) {
  if (custoCor == "S") {
    String sql = "SELECT CUSTO FROM " + DBLocal("CADCORTI") + " WHERE CODIGO = :C AND CODCLI = :F";
    bd::Parametros p{{"C", codigo}, {"F", fornecedor}};
    if (!vcl::Trim(cor).empty()) sql += " AND COR = :COR", p.emplace_back("COR", cor);
    auto r = bd::Abre(Db(), sql, p, 1);
    if (!r.Vazio()) return Num(r.Linhas[0][0]);
    return Num(Primeiro(bd::Abre(
        Db(), "SELECT PRECO FROM " + DBLocal("CONV_MATERIAL") + " WHERE CODFOR = :F AND CODIGO_MAT = :C",
        {{"F", fornecedor}, {"C", codigo}}, 1)));
  }
  const double preco = Ultimo_Preco(codigo, fornecedor);
  if (preco != 0) return preco;
  if (tipo == "S") return 0;
  if (tipo == "M")
    return Num(Primeiro(
        bd::Abre(Db(), "SELECT PRE_COMPRA FROM " + DBLocal("MATERIAL") + " WHERE CODIGO = :C", {{"C", codigo}}, 1)));
  return Num(Primeiro(
      bd::Abre(Db(), "SELECT PRECO_COM FROM " + DBLocal("PRODUTO") + " WHERE CODIGO = :C", {{"C", codigo}}, 1)));
}

double PrecoMedioMaterial(const String& codigo, const String& cor, double valor, double quantidade,
                          const String& operacao, bool precoAtual, bool somentePositivos) {
  auto r = bd::Abre(Db(),
                    "SELECT SUM(QTDE) AS QTDE, MAX(PRECO_MED) AS PRECO_MED FROM " + DBLocal("MAT_ITEN") +
                        " WHERE CODIGO = :C AND COR = :COR" + (somentePositivos ? " AND QTDE > 0 " : ""),
                    {{"C", codigo}, {"COR", cor}}, 1);
  const double s = r.Vazio() ? 0 : Num(r.Linhas[0][0]);
  const double p = r.Vazio() ? 0 : Num(r.Linhas[0][1]);
  if (precoAtual) return p;
  return PrecoMedioDoSaldo(s, p, valor, quantidade, operacao);
}

double PrecoMedioDoSaldo(double s, double p, double valor, double quantidade, const String& operacao) {
  double v;
  if (s <= 0 || p <= 0) v = quantidade > 0 ? valor / quantidade : 0;
  else if (operacao == "E") {
    if (s + quantidade == 0) throw vcl::EZeroDivide("Quantidade zero no cálculo do preço médio.");
    v = (s * p + valor) / (s + quantidade);
  } else if (s * p - valor < 0.01 || s - quantidade == 0) v = 0;
  else v = (s * p - valor) / (s - quantidade);
  return Arredonda(v, "0.0000");
}

double CalculaPrecoMedio(const String& codigo, const String& unidade, const String& cor, const String&,
                         double quantidade, double preco) {
  double fator = Num(Primeiro(
      bd::Abre(Db(), "SELECT QTDE FROM " + DBLocal("UNIDADE") + " WHERE UNIDADE = :U", {{"U", unidade}}, 1)));
  if (fator == 0) fator = 1;
  const vcl::Currency qtde = vcl::Currency(quantidade * fator);
  const vcl::Currency valor = vcl::Currency(preco * qtde.ToDouble());
  auto r = bd::Abre(Db(),
                    "SELECT SUM(PA_ITEN.QUANTIDADE) AS QTDE, PRODUTO.CUSTO AS PRECO_MED FROM " + DBLocal("PRODUTO") +
                        " PRODUTO LEFT OUTER JOIN " + DBLocal("PA_ITEN") +
                        " PA_ITEN ON (PA_ITEN.CODIGO = PRODUTO.CODIGO) WHERE PRODUTO.CODIGO = :C AND PA_ITEN.COR = :COR"
                        " GROUP BY PRODUTO.CUSTO",
                    {{"C", codigo}, {"COR", cor}}, 1);
  const double estoque = r.Vazio() ? 0 : Num(r.Linhas[0][0]);
  const double custo = r.Vazio() ? 0 : Num(r.Linhas[0][1]);
  double num, den;
  if (estoque <= 0 || custo <= 0) num = valor.ToDouble(), den = qtde.ToDouble();
  else num = estoque * custo + valor.ToDouble(), den = estoque + qtde.ToDouble();
  if (den == 0) throw vcl::EZeroDivide("Quantidade zero no cálculo do preço médio.");
  return Arredonda(num / den, "0.0000");
}

int64_t SequenciaMovimentoNaConexao(TVXDatabase& db, const String& tabela) {
  const String coluna = tabela == "MAT_MOV" ? "DT_MOVTO" : "DT_MVTO";
  int64_t ultimo = 0;
  for (int tentativa = 0; tentativa < kMaxTentativas; ++tentativa) {
    auto r = bd::Abre(db, "SELECT MAX(ORDEM) AS ORDEM FROM " + DBLocal(tabela) + " WHERE " + coluna + " > CURRENT_DATE-30",
                      {}, 1);
    const int64_t n =
        std::max({int64_t(Num(Primeiro(r))), ultimo, MaiorReservado(db, tabela, "-", 30)}) + 1;
    ultimo = n;
    if (ReservaNumero(db, tabela, "-", n, 30)) return n;
  }
  throw vcl::EDatabaseError("Não foi possível obter o número do movimento.");
}

int64_t SequenciaMovimentoPA_MOV() { return SequenciaMovimentoNaConexao(Db(), "PA_MOV"); }
int64_t SequenciaMovimentoMAT_MOV() { return SequenciaMovimentoNaConexao(Db(), "MAT_MOV"); }

String SequenciaBaixa(const String& prefixo) {
  TVXDatabase& db = Db();
  int64_t ultimo = 0;
  for (int tentativa = 0; tentativa < kMaxTentativas; ++tentativa) {
    auto r = bd::Abre(db,
                      "SELECT MAX(PA_MOV.NUM_DOCTO) AS NUM_DOCTO FROM " + DBLocal("PA_MOV") +
                          " PA_MOV WHERE PA_MOV.NUM_DOCTO LIKE :P AND PA_MOV.OPERACAO = 'E'"
                          " AND (PA_MOV.TP_MOV = 'BO' OR PA_MOV.TP_MOV = 'EO')",
                      {{"P", prefixo + "%"}}, 1);
    int64_t n = 0;
    if (!vcl::TryStrToInt(vcl::Copy(Txt(Primeiro(r)), 7, 100), n)) n = 0;
    n = std::max({n, ultimo, MaiorReservado(db, "BAIXA", prefixo)}) + 1;
    ultimo = n;
    if (ReservaNumero(db, "BAIXA", prefixo, n)) return vcl::PadLeft(vcl::IntToStr(n), 3, U'0');
  }
  throw vcl::EDatabaseError("Não foi possível obter o número do documento de baixa.");
}

String DepositoPadrao(const String& prioridade) {
  if (prioridade == "1") {
    const String dep = Txt(Primeiro(bd::Abre(
        Db(), "SELECT DEPOSITO FROM " + DBLocal("VOZUV_CAIXA") + " WHERE USUARIO = :U", {{"U", vUsuario}}, 1)));
    if (!dep.empty() &&
        !bd::Abre(Db(), "SELECT CODIGO FROM " + DBLocal("DEPOSITO") + " WHERE CODIGO = :D", {{"D", dep}}, 1).Vazio())
      return dep;
  }
  return Txt(Primeiro(bd::Abre(
      Db(), "SELECT CODIGO FROM " + DBLocal("DEPOSITO") + " WHERE PRIORIDADE = :P ORDER BY CODIGO", {{"P", prioridade}},
      1)));
}

String BuscaDescricao(const String& raiz, const String& descricao, const String& chave, const String& valores) {
  return BuscaDescricaoRel(raiz, descricao, chave, valores);
}

}  // namespace Funcoes
