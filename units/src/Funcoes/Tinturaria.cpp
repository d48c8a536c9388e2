#include "Funcoes/Tinturaria.h"

#include <map>

#include "Banco.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Negocio.h"
#include "VXDatabase.h"
#include "vcl/comctrls.h"
#include "vcl/eventloop.h"
#include "vcl/strings.h"
#include "vcl/uidriver.h"

namespace Funcoes {

using namespace negocio;

namespace {

TVXDatabase& Db() { return DadosFuncoes().Database(); }

// QTDE_R of the first band row of the rule (ordered by ORDEM); with a figure, the band must hold it.
double Faixa(const String& regra, const String& tipo, const String& linha, const double* valor) {
  String sql = "SELECT QTDE_R FROM " + DBLocal("TNG_REGRA") + " WHERE CODIGO = :R AND TIPO = :T AND LINHA = :L";
  bd::Parametros p{{"R", regra}, {"T", tipo}, {"L", linha}};
  if (valor) {
    sql += " AND QTDE_DE <= :V AND QTDE_ATE >= :V2";
    p.emplace_back("V", *valor);
    p.emplace_back("V2", *valor);
  }
  auto r = bd::Abre(Db(), sql + " ORDER BY ORDEM", p, 1);
  return r.Vazio() ? 0 : Num(r.Linhas[0][0]);
}

String LinhaRegra(const String& regra, const String& tipo) {
  auto r = bd::Abre(Db(), "SELECT LINHA FROM " + DBLocal("TNG_REGRA") + " WHERE CODIGO = :R AND TIPO = :T ORDER BY ORDEM",
                    {{"R", regra}, {"T", tipo}}, 1);
  return r.Vazio() ? String() : Txt(r.Linhas[0][0]);
}

void Repinta() { vcl::ProcessMessages(); }

}  // namespace

double CalculaQtdeRegra(const String& Receita, const String& Variante, const String& Regra, double PercFibra1,
                        double PercFibra2, double Peso, const String& Maquina, const String& Produto,
                        const String& Cliente) {
  TVXDatabase& db = Db();
  const String linha = LinhaRegra(Regra, "L");
  auto rec = bd::Abre(db, "SELECT PREPARACAO FROM " + DBLocal("RECEITA") + " WHERE CODIGO = :C AND VARIANTE = :V",
                      {{"C", Receita}, {"V", Variante}}, 1);
  const String preparacao = rec.Vazio() ? String() : Txt(rec.Linhas[0][0]);

  // Concentration-weighted quantity per fibre. The recipe's and the preparation's halves are both
  // counted in full, even when their sums happen to be equal.
  std::map<String, double> porFibra;
  auto soma = [&](const bd::Resultado& r) {
    for (auto& l : r.Linhas) porFibra[Txt(l[0])] += Num(l[1]) / 100 * Num(l[2]);
  };
  soma(bd::Abre(db,
                "SELECT T.FIBRA, T.QTDE, M.CONCENTRACAO FROM " + DBLocal("MAT_TIN") + " T LEFT JOIN " +
                    DBLocal("MATERIAL") + " M ON M.CODIGO = T.CODIGO WHERE T.RECEITA = :C AND T.VARIANTE = :V AND M.LINHA = :L",
                {{"C", Receita}, {"V", Variante}, {"L", linha}}));
  if (!preparacao.empty())
    soma(bd::Abre(db,
                  "SELECT P.FIBRA, P.QTDE, M.CONCENTRACAO FROM " + DBLocal("PREPARACAO") + " P LEFT JOIN " +
                      DBLocal("MATERIAL") + " M ON M.CODIGO = P.MATERIAL WHERE P.CODIGO = :P AND M.LINHA = :L",
                  {{"P", preparacao}, {"L", linha}}));
  double s = 0;
  for (auto& [fibra, q] : porFibra) {
    if (fibra == "1" && PercFibra1 > 0) s += q * PercFibra1 / 100;
    else if (fibra == "2" && PercFibra2 > 0) s += q * PercFibra2 / 100;
    else s += q;
  }

  double r = Faixa(Regra, "L", linha, &s);
  if (r == 0 && Peso > 0 && !Maquina.empty()) r = Faixa(Regra, "M", Maquina, &Peso);
  if (r == 0 && !Produto.empty()) r = Faixa(Regra, "P", Produto, nullptr);
  if (r == 0 && !Cliente.empty()) r = Faixa(Regra, "C", Cliente, nullptr);
  return r;
}

double CalculaPercRegra(const String& Material, const String& Regra) {
  const String grupo = LinhaRegra(Regra, "G");
  auto r = bd::Abre(Db(),
                    "SELECT SUM(C.PERC) FROM " + DBLocal("COMP_MATERIAL") + " C LEFT JOIN " + DBLocal("MATERIAL") +
                        " M ON M.CODIGO = C.CODIGO WHERE C.MATERIAL = :F AND M.GRUPO = :G",
                    {{"F", Material}, {"G", grupo}});
  const double p = r.Vazio() ? 0 : Num(r.Linhas[0][0]);
  return Faixa(Regra, "G", grupo, &p) / 100 * (1000 - p);
}

bool RecalculaReceitas(const String& Material, const String& Variante, const String& Preparacoes,
                       vcl::TStrings* Lista, vcl::TProgressBar* Barra) {
  TVXDatabase& db = Db();
  String lista = Preparacoes;
  if (!Material.empty()) {
    if (vcl::Trim(lista).empty()) lista = TextoSQL("X");
    auto r = bd::Abre(db, "SELECT DISTINCT CODIGO FROM " + DBLocal("PREPARACAO") + " WHERE MATERIAL = :M",
                      {{"M", Material}});
    for (auto& l : r.Linhas) lista += "," + TextoSQL(Txt(l[0]));
  }

  String a, b, c;
  bd::Parametros p;
  if (!Material.empty()) {
    a = "T.CODIGO = :M";
    p.emplace_back("M", Material);
  }
  if (!Variante.empty()) {
    b = "R.VARIANTE = :V";
    p.emplace_back("V", Variante);
  }
  if (!vcl::Trim(lista).empty()) c = "R.PREPARACAO IN (" + lista + ")";
  String onde;
  if (!a.empty() || !b.empty()) {
    onde = "(" + a + (!a.empty() && !b.empty() ? " AND " : "") + b + ")";
    if (!c.empty()) onde += " OR " + c;
  } else {
    onde = c;
  }
  String sql = "SELECT DISTINCT R.CODIGO, R.PREPARACAO, R.VARIANTE, B.PROPORCAO, V.INDICE FROM " + DBLocal("RECEITA") +
               " R LEFT JOIN " + DBLocal("MAT_TIN") + " T ON T.RECEITA = R.CODIGO AND T.VARIANTE = R.VARIANTE LEFT JOIN " +
               DBLocal("BANHO") + " B ON B.CODIGO = R.COD_BANHO LEFT JOIN " + DBLocal("VARIANTE") +
               " V ON V.CODIGO = R.VARIANTE";
  if (!onde.empty()) sql += " WHERE " + onde;
  auto receitas = bd::Abre(db, sql + " ORDER BY 1, 3", p);

  if (Lista && Barra) {
    Barra->SetMax(int(receitas.Linhas.size()));
    Barra->SetPosition(0);
    Lista->Clear();
    Repinta();
  }

  // Active substitute of a material: its concentration and price (none when absent).
  std::map<String, std::pair<bool, std::pair<double, double>>> substitutos;
  auto substituto = [&](const String& material) {
    auto it = substitutos.find(material);
    if (it != substitutos.end()) return it->second;
    auto r = bd::Abre(db,
                      "SELECT C.CONCENT, M.REPOSICAO FROM " + DBLocal("CONTRATIPO") + " C LEFT JOIN " +
                          DBLocal("MATERIAL") + " M ON M.CODIGO = C.CODIGO WHERE C.MATERIAL = :M AND C.ATIVO = 'S'",
                      {{"M", material}}, 1);
    std::pair<bool, std::pair<double, double>> v{!r.Vazio(), {0, 0}};
    if (!r.Vazio()) v.second = {Num(r.Linhas[0][0]), Num(r.Linhas[0][1])};
    return substitutos[material] = v;
  };

  for (auto& rec : receitas.Linhas) {
    const String codigo = Txt(rec[0]), preparacao = Txt(rec[1]), variante = Txt(rec[2]);
    const double proporcao = Num(rec[3]);
    const double indice = vcl::StrToFloatDef(vcl::Trim("0" + Txt(rec[4])), 0);
    if (Lista) {
      Lista->Add("Atualizado Receita " + codigo + " Variante " + variante);
      Repinta();
    }
    auto linhas = bd::Abre(db,
                           "SELECT T.CODIGO, T.QTDE, T.UNIDADE, T.FIBRA, T.REGRA, M.REPOSICAO, M.CONCENTRACAO FROM " +
                               DBLocal("MAT_TIN") + " T LEFT JOIN " + DBLocal("MATERIAL") +
                               " M ON M.CODIGO = T.CODIGO WHERE T.RECEITA = :C AND T.VARIANTE = :V",
                           {{"C", codigo}, {"V", variante}});
    if (!preparacao.empty()) {
      auto prep = bd::Abre(db,
                           "SELECT P.MATERIAL, P.QTDE, P.UNIDADE, P.FIBRA, P.REGRA, M.REPOSICAO, M.CONCENTRACAO FROM " +
                               DBLocal("PREPARACAO") + " P LEFT JOIN " + DBLocal("MATERIAL") +
                               " M ON M.CODIGO = P.MATERIAL WHERE P.CODIGO = :P",
                           {{"P", preparacao}});
      linhas.Linhas.insert(linhas.Linhas.end(), prep.Linhas.begin(), prep.Linhas.end());
    }
    double total = 0;
    for (auto& l : linhas.Linhas) {
      const String material = Txt(l[0]), unidade = Txt(l[2]), fibra = Txt(l[3]), regra = Txt(l[4]);
      double preco = Num(l[5]);
      const double concentracao = Num(l[6]);
      double f = 1;
      if (fibra == "1") f = indice / 100;
      else if (fibra == "2") f = (100 - indice) / 100;
      double q = Num(l[1]);
      if (!regra.empty()) q = CalculaQtdeRegra(codigo, variante, regra, 0, 0, 0, {}, {}, {});
      auto sub = substituto(material);
      if (sub.first) {
        q = sub.second.first * q / 100;
        preco = sub.second.second;
      }
      double v = 0;
      if (unidade == "GL") v = proporcao * 100 * q * f;
      else if (unidade == "%") v = q * f * 1000;
      if (concentracao > 0) v = concentracao * v / 100;
      total += v / 1000 * preco;
    }
    const double custo = vcl::StrToFloat(vcl::FormatFloat("0.00", total / 100));
    if (custo != 0)
      bd::Executa(db, "UPDATE " + DBLocal("RECEITA") + " SET CUSTO = :CU WHERE CODIGO = :C AND VARIANTE = :V",
                  {{"CU", custo}, {"C", codigo}, {"V", variante}});
    if (Barra) {
      Barra->StepBy(1);
      Repinta();
    }
  }
  db.CommitRetaining();
  return !receitas.Linhas.empty();
}

double CustoFluxoTin(const String& Codigo, const String& CodCli) {
  String sql = "SELECT CUSTO FROM " + DBLocal("FLUXOTIN") + " WHERE CODIGO = :C";
  bd::Parametros p{{"C", Codigo}};
  if (!CodCli.empty()) {
    sql += " AND (CODCLI = :F OR CODCLI = '0')";
    p.emplace_back("F", CodCli);
  } else {
    sql += " AND CODCLI = '0'";
  }
  auto r = bd::Abre(Db(), sql + " ORDER BY CODCLI DESC", p, 1);
  return r.Vazio() ? 0 : Num(r.Linhas[0][0]);
}

vcl::TDateTime BuscaDtRetorno_Tin(const String& Numero, const String& Codigo, const String& Cor, const String& Ficha,
                                  const String& CorT, const String& Fluxo, const String& Situacao) {
  String sql = "SELECT DT_RETORNO FROM " + DBLocal("TINTUR_ITEN") +
               " WHERE NUMERO = :N AND CODIGO = :C AND COR = :COR AND FICHA = :F";
  bd::Parametros p{{"N", Numero}, {"C", Codigo}, {"COR", Cor}, {"F", Ficha}};
  if (!Fluxo.empty()) {
    sql += " AND FLUXO = :FL";
    p.emplace_back("FL", Fluxo);
  } else {
    sql += " AND CORT = :CT";
    p.emplace_back("CT", CorT);
  }
  if (!Situacao.empty()) {
    sql += " AND SITUACAO = :S";
    p.emplace_back("S", Situacao);
  }
  auto r = bd::Abre(Db(), sql, p, 1);
  return r.Vazio() || r.Linhas[0][0].IsNull() ? 0 : r.Linhas[0][0].AsDateTime();
}

bool VerificaStatusLaudo(const String& Codigo, const String& Lote, const String& Tela) {
  auto r = bd::Abre(Db(), "SELECT STATUS, OBS FROM " + DBLocal("OF2") + " WHERE CODIGO = :C AND NUMERO = :N",
                    {{"C", Codigo}, {"N", Lote}}, 1);
  if (r.Vazio()) return true;
  const String status = Txt(r.Linhas[0][0]), obs = Txt(r.Linhas[0][1]);
  const unsigned info = vcl::MB_ICONINFORMATION;
  if (status == "1") {
    if (vcl::UIDriver().MessageBox("Lote Aprovado com Restrições " + obs + ". Deseja continuar?", "Quelvo Sistemas",
                                   vcl::MB_YESNO | vcl::MB_DEFBUTTON2 | vcl::MB_ICONQUESTION) != vcl::IDYES)
      return false;
    return Acessa(Tela, 'A', "1");
  }
  if (status == "2") {
    vcl::UIDriver().MessageBox("Lote Reprovado " + obs + ".", "Quelvo Sistemas", info);
    return false;
  }
  if (status == "3") {
    vcl::UIDriver().MessageBox("Lote Em Análise.", "Quelvo Sistemas", info);
    return false;
  }
  return true;
}

}  // namespace Funcoes
