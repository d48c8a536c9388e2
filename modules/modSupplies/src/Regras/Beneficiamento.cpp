#include "Regras/Beneficiamento.h"

#include "Funcoes/Login.h"
#include "Regras/Consulta.h"

namespace Suprimentos {

const std::vector<const char*>& ColunasBeneficiamento() {
  static const std::vector<const char*> colunas = {
      "CODIGO",        "CORS",       "FLUXO",       "LARGURA_FINAL", "LMAX",          "LCRU",          "LTIN",
      "GRAMAT_CRUA",   "GRAMATURA",  "COMP_MIN",    "COMP_MAX",      "LARG_ROLO_MIN", "LARG_ROLO_MAX", "DESPERDICIO",
      "FATOR_MAL",     "OBSERVACAO", "DESCRICAO",   "UNI",           "ESTAMPA",       "PELUCIA",       "RAMA",
      "NAVALHAR",      "ALIMENTADORES", "KGROLO",   "LFA",           "QT_AGULHAS",    "COMPR_PONTO",   "PERC_TORCAO",
      "PERC_ENC_LARG", "PERC_ENC_COMP", "PERC_UMIDADE"};
  return colunas;
}

std::vector<LinhaBeneficiamento> BuscaBeneficiamento(const String& material) {
  String sql = "SELECT ";
  for (const char* c : ColunasBeneficiamento()) sql += String("T.") + c + ", ";
  sql += "CC.DESCRICAO AS DESC_CORS, (SELECT MAX(F.DESCRICAO) FROM " + Funcoes::DBLocal("FLUXOTIN") +
         " F WHERE F.CODIGO = T.FLUXO) AS DESC_FLUXO FROM " + Funcoes::DBLocal("CADMATTI") + " T LEFT JOIN " +
         Funcoes::DBLocal("CADCOR") + " CC ON (CC.COR = T.CORS) WHERE T.CODIGO2 = :M";
  std::vector<LinhaBeneficiamento> r;
  const auto& colunas = ColunasBeneficiamento();
  for (auto& l : Abre(sql, {{"M", material}})) {
    LinhaBeneficiamento linha;
    for (size_t i = 0; i < colunas.size(); ++i) linha[colunas[i]] = l[i];
    linha["DESC_CORS"] = l[colunas.size()];
    linha["DESC_FLUXO"] = l[colunas.size() + 1];
    r.push_back(std::move(linha));
  }
  return r;
}

namespace {

// One row per line: `fixa` (CODIGO2 or CODIGO) takes `valor`, the other columns come from the line.
void InsereLinhas(const String& fixa, const String& valor, const String& descricao,
                  const std::vector<LinhaBeneficiamento>& linhas) {
  const String tabela = Funcoes::DBLocal("CADMATTI");
  std::vector<String> colunas{"CODIGO2"};
  for (const char* c : ColunasBeneficiamento()) colunas.push_back(c);
  String cols, valores;
  for (auto& c : colunas) {
    cols += (cols.empty() ? "" : ", ") + c;
    valores += (valores.empty() ? ":" : ", :") + c;
  }
  for (const LinhaBeneficiamento& l : linhas) {
    Parametros p;
    for (auto& nome : colunas) {
      auto it = l.find(nome);
      vcl::Variant v = it == l.end() ? vcl::Variant() : it->second;
      if (nome == fixa) v = vcl::Variant(valor);
      if ((nome == "ESTAMPA" || nome == "PELUCIA" || nome == "RAMA" || nome == "NAVALHAR") && !v.IsNull())
        v = vcl::Variant(vcl::UpperCase(v.AsString()));
      if (nome == "DESCRICAO" && vcl::Trim(Texto(v)).empty()) v = vcl::Variant(descricao);
      p.emplace_back(nome, v);
    }
    Executa("INSERT INTO " + tabela + " (" + cols + ") VALUES (" + valores + ")", p);
  }
}

}  // namespace

void GravaBeneficiamento(const String& material, const String& descricao, const std::vector<LinhaBeneficiamento>& linhas) {
  if (linhas.empty()) return;
  Executa("DELETE FROM " + Funcoes::DBLocal("CADMATTI") + " WHERE CODIGO2 = :M", {{"M", material}});
  InsereLinhas("CODIGO2", material, descricao, linhas);
}

std::vector<LinhaBeneficiamento> BuscaRetorno(const String& material, bool produtos) {
  String sql = "SELECT T.CODIGO2, ";
  for (const char* c : ColunasBeneficiamento()) sql += String("T.") + c + ", ";
  sql += "CC.DESCRICAO AS DESC_CORS, (SELECT MAX(F.DESCRICAO) FROM " + Funcoes::DBLocal("FLUXOTIN") +
         " F WHERE F.CODIGO = T.FLUXO) AS DESC_FLUXO, E.DESCRICAO AS DESC_MAT FROM " + Funcoes::DBLocal("CADMATTI") +
         " T LEFT JOIN " + Funcoes::DBLocal("CADCOR") + " CC ON (CC.COR = T.CORS) LEFT JOIN " +
         Funcoes::DBLocal(produtos ? "PRODUTO" : "MATERIAL") +
         " E ON (E.CODIGO = T.CODIGO2) WHERE T.CODIGO = :M AND T.CODIGO2 IS NOT NULL AND T.CODIGO2 <> ''";
  std::vector<LinhaBeneficiamento> r;
  const auto& colunas = ColunasBeneficiamento();
  for (auto& l : Abre(sql, {{"M", material}})) {
    LinhaBeneficiamento linha;
    linha["CODIGO2"] = l[0];
    for (size_t i = 0; i < colunas.size(); ++i) linha[colunas[i]] = l[i + 1];
    linha["DESC_CORS"] = l[colunas.size() + 1];
    linha["DESC_FLUXO"] = l[colunas.size() + 2];
    linha["DESC_MAT"] = l[colunas.size() + 3];
    r.push_back(std::move(linha));
  }
  return r;
}

void GravaRetorno(const String& material, const String& descricao, const std::vector<LinhaBeneficiamento>& linhas) {
  Executa("DELETE FROM " + Funcoes::DBLocal("CADMATTI") +
              " WHERE CODIGO = :M AND CODIGO2 IS NOT NULL AND CODIGO2 <> ''",
          {{"M", material}});
  InsereLinhas("CODIGO", material, descricao, linhas);
}

String RecusaEntradaRetorno(const String& material, const String& entrada, int vezesNaGrade, bool produtos) {
  if (produtos) {
    if (!Usa("PRODUTO", "CODIGO", entrada)) return "Produto não encontrado!";
    if (Usa("CADMATTI", "CODIGO2", entrada)) return "Produto já pertence a um material de saída.";
    return {};
  }
  if (!Usa("MATERIAL", "CODIGO", entrada)) return "Material não encontrado!";
  const String dono = Primeiro("SELECT CODIGO FROM " + Funcoes::DBLocal("CADMATTI") + " WHERE CODIGO2 = :E", {{"E", entrada}});
  if (!Usa("CADMATTI", "CODIGO2", entrada)) return {};
  if (vezesNaGrade > 1) return "Material de Entrada já existe. Impossível Continuar.";
  if (vcl::Trim(dono) != vcl::Trim(material)) return "Material de Entrada já pertence a um material de saída.";
  return {};
}

}  // namespace Suprimentos
