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

void GravaBeneficiamento(const String& material, const String& descricao, const std::vector<LinhaBeneficiamento>& linhas) {
  if (linhas.empty()) return;
  const String tabela = Funcoes::DBLocal("CADMATTI");
  Executa("DELETE FROM " + tabela + " WHERE CODIGO2 = :M", {{"M", material}});
  String cols = "CODIGO2", valores = ":CODIGO2";
  for (const char* c : ColunasBeneficiamento()) {
    cols += String(", ") + c;
    valores += String(", :") + c;
  }
  for (const LinhaBeneficiamento& l : linhas) {
    Parametros p{{"CODIGO2", material}};
    for (const char* c : ColunasBeneficiamento()) {
      auto it = l.find(c);
      vcl::Variant v = it == l.end() ? vcl::Variant() : it->second;
      const String nome = c;
      if ((nome == "ESTAMPA" || nome == "PELUCIA" || nome == "RAMA" || nome == "NAVALHAR") && !v.IsNull())
        v = vcl::Variant(vcl::UpperCase(v.AsString()));
      if (nome == "DESCRICAO" && vcl::Trim(Texto(v)).empty()) v = vcl::Variant(descricao);
      p.emplace_back(nome, v);
    }
    Executa("INSERT INTO " + tabela + " (" + cols + ") VALUES (" + valores + ")", p);
  }
}

}  // namespace Suprimentos
