#include "Fichas/Estampas.h"

#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "VXDatabase.h"

namespace Fichas {

namespace {

String T(const char* raiz) { return Funcoes::DBLocal(raiz); }
String Txt(const vcl::Variant& v) { return vcl::Trim(Texto(v)); }
String Camada(int i) { return "CAMADA" + vcl::IntToStr(int64_t(i + 1)); }
String DescricaoCor(const String& cor) {
  return Primeiro("SELECT DESCRICAO FROM " + T("CADCOR") + " WHERE COR = :C", {{"C", cor}});
}
bool ECor(const String& cor) { return !cor.empty() && Usa("CADCOR", "COR", cor); }

}  // namespace

std::vector<LinhaEstampa> LeCoresEstampa(const String& produto, const String& estampa) {
  String sql = "SELECT PRODUTO, ESTAMPA, ORDEM, PARTE, FUNDO, QUADRO, OBS, CONSUMO, VARIANTE";
  for (int i = 0; i < kCamadas; ++i) sql += ", " + Camada(i);
  for (int i = 0; i < kCamadas; ++i)
    sql += ", (SELECT MAX(C.DESCRICAO) FROM " + T("CADCOR") + " C WHERE C.COR = E." + Camada(i) + ")";
  sql += " FROM " + T("EST_QUADRO") + " E WHERE 1 = 1";
  Parametros p;
  if (!vcl::Trim(produto).empty()) {
    sql += " AND PRODUTO = :P";
    p.push_back({"P", produto});
  }
  if (!vcl::Trim(estampa).empty()) {
    sql += " AND ESTAMPA = :E";
    p.push_back({"E", estampa});
  }
  std::vector<LinhaEstampa> r;
  for (auto& l : Abre(sql + " ORDER BY ESTAMPA, QUADRO, FUNDO, ORDEM", p)) {
    LinhaEstampa e;
    e.Produto = Txt(l[0]);
    e.Estampa = Txt(l[1]);
    e.Ordem = int64_t(Numero(l[2]));
    e.Parte = Txt(l[3]);
    e.Fundo = Txt(l[4]);
    e.Quadro = Txt(l[5]);
    e.Obs = Txt(l[6]);
    e.Consumo = Numero(l[7]);
    e.Variante = Txt(l[8]);
    for (int i = 0; i < kCamadas; ++i) {
      const String v = Txt(l[9 + i]), d = Txt(l[9 + kCamadas + i]);
      e.Camadas[size_t(i)] = d.empty() ? v : v + "|" + d;
    }
    r.push_back(std::move(e));
  }
  return r;
}

std::vector<ConsumoEstampa> LeConsumosEstampa(const String& produto) {
  std::vector<ConsumoEstampa> r;
  for (auto& l : Abre("SELECT COR_I, CODIGO, MEDIDA, MATERIAL, COR, DESPERDICIO, ALIMENTADORES, PERC FROM " +
                          T("COMP_MATERIAL") + " WHERE PRODUTO = :P ORDER BY COR_I, CODIGO, MEDIDA, MATERIAL",
                      {{"P", produto}}))
    r.push_back(
        {Txt(l[0]), Txt(l[1]), Txt(l[2]), Txt(l[3]), Txt(l[4]), Numero(l[5]), Numero(l[7]), int64_t(Numero(l[6]))});
  return r;
}

String CamadaDigitada(const String& valor) {
  const String t = vcl::Trim(valor);
  const size_t bar = t.find('|');
  const String cor = bar == String::npos ? vcl::Copy(t, 1, 6) : t.substr(0, bar);
  if (cor != t || !ECor(cor)) return valor;
  return cor + "|" + vcl::Copy(DescricaoCor(cor), 1, int(20 - cor.size()));
}

String CodigoCamada(const String& valor, String& recusa) {
  const String t = vcl::Trim(valor);
  if (t.empty()) return {};
  const String cor = vcl::Trim(t.substr(0, t.find('|')));
  if (ECor(cor)) return cor;
  recusa = "Cor " + cor + " não cadastrada.";
  return {};
}

String GravaEstCor(const String& produto, const String& estampa, std::vector<LinhaEstampa> linhas,
                   const String& observacao, const std::vector<ConsumoEstampa>& consumos) {
  for (size_t n = 0; n < linhas.size(); ++n)
    for (int i = 0; i < kCamadas; ++i) {
      String recusa;
      linhas[n].Camadas[size_t(i)] = CodigoCamada(linhas[n].Camadas[size_t(i)], recusa);
      if (!recusa.empty())
        return "Linha " + vcl::IntToStr(int64_t(n + 1)) + ", camada " + vcl::IntToStr(int64_t(i + 1)) + ": " + recusa;
    }
  const Parametros chave{{"P", produto}, {"E", estampa}};
  const bool tinha = TemLinha("SELECT 1 FROM " + T("EST_QUADRO") + " WHERE PRODUTO = :P AND ESTAMPA = :E", chave);
  TVXOperacao operacao(Banco());
  Executa("DELETE FROM " + T("COMP_MATERIAL") + " WHERE PRODUTO = :P", {{"P", produto}});
  // ORDEM is part of the material register's key: the rows of a product are numbered in order.
  for (size_t i = 0; i < consumos.size(); ++i) {
    const auto& c = consumos[i];
    Executa("INSERT INTO " + T("COMP_MATERIAL") +
                " (PRODUTO, ORDEM, CODIGO, MEDIDA, MATERIAL, DESPERDICIO, ALIMENTADORES, PERC, COR_I, COR) VALUES (:P,"
                " :O, :E, :M, :MAT, :R, :REP, :C, :CP, :CM)",
            {{"P", produto},
             {"O", int64_t(i + 1)},
             {"E", c.Estampa},
             {"M", c.Medida},
             {"MAT", c.Material},
             {"R", c.Rendimento},
             {"REP", c.Repeticao},
             {"C", c.Consumo},
             {"CP", c.CorProduto},
             {"CM", c.CorMaterial}});
  }
  Executa("DELETE FROM " + T("EST_QUADRO") + " WHERE PRODUTO = :P AND ESTAMPA = :E", chave);
  String colunas = "PRODUTO, ESTAMPA, FUNDO, ORDEM, CONSUMO, QUADRO, VARIANTE, OBS, PARTE",
         valores = ":P, :E, :FUNDO, :ORDEM, :CONSUMO, :QUADRO, :VARIANTE, :OBS, :PARTE";
  for (int i = 0; i < kCamadas; ++i) {
    colunas += ", " + Camada(i);
    valores += ", :" + Camada(i);
  }
  const String ins = "INSERT INTO " + T("EST_QUADRO") + " (" + colunas + ") VALUES (" + valores + ")";
  for (auto& l : linhas) {
    Parametros p{{"P", produto},           {"E", estampa},         {"FUNDO", l.Fundo},
                 {"ORDEM", l.Ordem},       {"CONSUMO", l.Consumo}, {"QUADRO", l.Quadro},
                 {"VARIANTE", l.Variante}, {"OBS", l.Obs},         {"PARTE", l.Parte}};
    for (int i = 0; i < kCamadas; ++i) p.push_back({Camada(i), l.Camadas[size_t(i)]});
    Executa(ins, p);
  }
  Executa("UPDATE " + T("EST_PROD") + " SET OBSERVACAO = :O WHERE PRODUTO = :P AND ESTAMPA = :E",
          {{"O", observacao}, {"P", produto}, {"E", estampa}});
  Banco().CommitRetaining();
  if (tinha)
    Funcoes::GeraLog("CADASTRO DE ESTAMPA", "ALTERACAO NO CADASTRO DE ESTAMPA " + estampa + " PRODUTO " + produto,
                     Funcoes::oplAlteracao, estampa);
  else
    Funcoes::GeraLog("CADASTRO DE ESTAMPA", "INCLUSAO DE CADASTRO DE ESTAMPA " + estampa + " PRODUTO " + produto,
                     Funcoes::oplInclusao, estampa);
  return {};
}

void ExcluiCoresEstampa(const String& produto, const String& estampa) {
  TVXOperacao operacao(Banco());
  Executa("DELETE FROM " + T("EST_QUADRO") + " WHERE PRODUTO = :P AND ESTAMPA = :E", {{"P", produto}, {"E", estampa}});
  Funcoes::GeraLog("CADASTRO DE ESTAMPA", "EXCLUSAO DAS COMBINACOES ESTAMPA " + estampa + " PRODUTO " + produto,
                   Funcoes::oplExclusao, estampa);
}

void ImportaEstampas(const String& origem, const String& destino) {
  String colunas = "CONSUMO, CONSUMO_BOMBA, ESTAMPA, FUNDO, OBS, ORDEM, PRESSAO, QUADRO, VARIANTE";
  for (int i = 0; i < kCamadas; ++i) colunas += ", " + Camada(i);
  const auto estampas = Abre("SELECT ESTAMPA, OBSERVACAO FROM " + T("EST_PROD") + " WHERE PRODUTO = :P", {{"P", origem}});
  const auto linhas = Abre("SELECT " + colunas + " FROM " + T("EST_QUADRO") + " WHERE PRODUTO = :P", {{"P", origem}});
  TVXOperacao operacao(Banco());
  for (auto& e : estampas)
    if (!TemLinha("SELECT 1 FROM " + T("EST_PROD") + " WHERE PRODUTO = :P AND ESTAMPA = :E",
                  {{"P", destino}, {"E", Txt(e[0])}}))
      Executa("INSERT INTO " + T("EST_PROD") + " (PRODUTO, ESTAMPA, OBSERVACAO) VALUES (:P, :E, :O)",
              {{"P", destino}, {"E", Txt(e[0])}, {"O", Txt(e[1])}});
  String marcas = ":CONSUMO, :CONSUMO_BOMBA, :ESTAMPA, :FUNDO, :OBS, :ORDEM, :PRESSAO, :QUADRO, :VARIANTE";
  for (int i = 0; i < kCamadas; ++i) marcas += ", :" + Camada(i);
  for (auto& l : linhas) {
    // Checked before each insert, so of several source lines of one print and background only the
    // first is copied.
    if (TemLinha("SELECT 1 FROM " + T("EST_QUADRO") + " WHERE PRODUTO = :P AND ESTAMPA = :E AND COALESCE(FUNDO, '') = :F",
                 {{"P", destino}, {"E", Txt(l[2])}, {"F", Txt(l[3])}}))
      continue;
    Parametros p{{"CONSUMO", Numero(l[0])}, {"CONSUMO_BOMBA", Numero(l[1])}, {"ESTAMPA", Txt(l[2])},
                 {"FUNDO", Txt(l[3])},      {"OBS", Txt(l[4])},             {"ORDEM", int64_t(Numero(l[5]))},
                 {"PRESSAO", Numero(l[6])}, {"QUADRO", Txt(l[7])},          {"VARIANTE", Txt(l[8])},
                 {"PRODUTO", destino}};
    for (int i = 0; i < kCamadas; ++i) p.push_back({Camada(i), Txt(l[9 + size_t(i)])});
    Executa("INSERT INTO " + T("EST_QUADRO") + " (" + colunas + ", PRODUTO) VALUES (" + marcas + ", :PRODUTO)", p);
  }
  Banco().CommitRetaining();
}

}  // namespace Fichas
