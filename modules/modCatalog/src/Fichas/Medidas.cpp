#include "Fichas/Medidas.h"

#include <map>

#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "VXDatabase.h"

namespace Fichas {

namespace {
String T(const char* raiz) { return Funcoes::DBLocal(raiz); }
String Txt(const vcl::Variant& v) { return vcl::Trim(Texto(v)); }
}  // namespace

std::vector<String> TamanhosDaFaixa(const String& faixa) {
  std::vector<String> r;
  for (auto& l :
       Abre("SELECT TAMANHO, MIN(POSICAO) FROM " + T("FAIXA_ITEN") + " WHERE FAIXA = :F GROUP BY TAMANHO ORDER BY 2, 1",
            {{"F", faixa}}))
    r.push_back(Txt(l[0]));
  return r;
}

std::vector<LinhaMedida> LeMedidas(const String& produto, const std::vector<String>& tamanhos) {
  std::map<std::pair<int64_t, String>, double> medidas;
  for (auto& l : Abre("SELECT ORDEM, TAM, MEDIDA FROM " + T("PCP_MEDIDAS") + " WHERE CODIGO = :P", {{"P", produto}}))
    medidas[{int64_t(Numero(l[0])), Txt(l[1])}] = Numero(l[2]);
  std::vector<LinhaMedida> r;
  for (auto& l : Abre("SELECT DISTINCT PARTE, ABREV, DESCRICAO, TOLERANCIA, ORDEM FROM " + T("PCP_MEDIDAS") +
                          " WHERE CODIGO = :P ORDER BY ORDEM",
                      {{"P", produto}})) {
    LinhaMedida m{Txt(l[0]), Txt(l[1]), Txt(l[2]), Numero(l[3]), {}};
    const int64_t ordem = int64_t(Numero(l[4]));
    for (auto& t : tamanhos) {
      auto it = medidas.find({ordem, vcl::Copy(t, 1, 4)});
      m.Medidas.push_back(it == medidas.end() ? 0.0 : it->second);
    }
    r.push_back(std::move(m));
  }
  return r;
}

void Gradua(std::vector<double>& medidas, size_t coluna, double passo) {
  if (coluna >= medidas.size() || medidas[coluna] <= 0) return;
  const double base = medidas[coluna];
  for (size_t i = coluna + 1, n = 1; i < medidas.size(); ++i, ++n) medidas[i] = base + double(n) * passo;
  for (size_t i = coluna, n = 1; i-- > 0; ++n) {
    const double v = base - double(n) * passo;
    medidas[i] = v < 0 ? 0 : v;
  }
}

void GravaMedidas(const String& produto, const std::vector<String>& tamanhos, const std::vector<LinhaMedida>& linhas) {
  TVXOperacao operacao(Banco());
  Executa("DELETE FROM " + T("PCP_MEDIDAS") +
              " WHERE CODIGO = :P OR CODIGO IS NULL OR CODIGO = '' OR DESCRICAO IS NULL OR DESCRICAO = ''",
          {{"P", produto}});
  const String ins = "INSERT INTO " + T("PCP_MEDIDAS") +
                     " (ORDEM, PARTE, ABREV, TOLERANCIA, CODIGO, DESCRICAO, TAM, MEDIDA) VALUES (:O, :PA, :A, :T, :P,"
                     " :D, :TAM, :M)";
  for (size_t i = 0; i < linhas.size(); ++i)
    for (size_t t = 0; t < tamanhos.size(); ++t)
      Executa(ins, {{"O", int64_t(i + 1)},
                    {"PA", linhas[i].Parte},
                    {"A", linhas[i].Abrev},
                    {"T", linhas[i].Tolerancia},
                    {"P", produto},
                    {"D", linhas[i].Descricao},
                    {"TAM", vcl::Copy(tamanhos[t], 1, 4)},
                    {"M", t < linhas[i].Medidas.size() ? linhas[i].Medidas[t] : 0.0}});
  Funcoes::GeraLog("CADASTRO DE MEDIDAS", "INCLUSAO DE MEDIDAS DO PRODUTO " + produto, Funcoes::oplInclusao, produto);
  Banco().CommitRetaining();
}

bool TemMedidas(const String& produto) {
  return TemLinha("SELECT 1 FROM " + T("PCP_MEDIDAS") + " WHERE CODIGO = :P", {{"P", produto}});
}

void DuplicaMedidas(const String& origem, const String& destino) {
  const auto linhas = Abre(
      "SELECT ORDEM, PARTE, ABREV, DESCRICAO, TOLERANCIA, TAM, MEDIDA FROM " + T("PCP_MEDIDAS") + " WHERE CODIGO = :P",
      {{"P", origem}});
  TVXOperacao operacao(Banco());
  Executa("DELETE FROM " + T("PCP_MEDIDAS") + " WHERE CODIGO = :P", {{"P", destino}});
  for (auto& l : linhas)
    Executa(
        "INSERT INTO " + T("PCP_MEDIDAS") +
            " (CODIGO, ORDEM, PARTE, ABREV, DESCRICAO, TOLERANCIA, TAM, MEDIDA) VALUES (:C, :O, :PA, :A, :D, :T,"
            " :TAM, :M)",
        {{"C", destino}, {"O", l[0]}, {"PA", l[1]}, {"A", l[2]}, {"D", l[3]}, {"T", l[4]}, {"TAM", l[5]}, {"M", l[6]}});
  Banco().CommitRetaining();
}

}  // namespace Fichas
