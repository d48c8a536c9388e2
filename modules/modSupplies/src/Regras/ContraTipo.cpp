#include "Regras/ContraTipo.h"

#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Regras/Consulta.h"
#include "VXDatabase.h"

namespace Suprimentos {

namespace {

using Funcoes::DBLocal;

bool OutraCom(const std::vector<Substituto>& linhas, size_t i, String Substituto::*campo) {
  for (size_t j = 0; j < linhas.size(); ++j)
    if (j != i && linhas[j].*campo == "S") return true;
  return false;
}

}  // namespace

String RegrasSubstituto(std::vector<Substituto>& linhas, size_t i, bool& parou) {
  Substituto& l = linhas.at(i);
  parou = true;
  if (l.Ativo != "S" && l.Imediato == "S") {
    l.Imediato = "N";
    return {};
  }
  const bool outraAtiva = l.Ativo == "S" && OutraCom(linhas, i, &Substituto::Ativo);
  if (outraAtiva || (l.Imediato == "S" && OutraCom(linhas, i, &Substituto::Imediato))) {
    l.Ativo = "N";
    l.Imediato = "N";
    return outraAtiva ? "Apenas um contratipo pode estar ativo por material."
                      : "Apenas um uso imediato pode estar ativo por material.";
  }
  parou = false;
  return {};
}

std::vector<Substituto> BuscaSubstitutos(const String& chave, char tipo) {
  const bool material = tipo == 'M';
  const String item = material ? DBLocal("MATERIAL") : DBLocal("PRODUTO");
  const String estoque = material ? "SUM(E.QTDE)" : "SUM(E.QUANTIDADE)";
  const String fornecedor = material ? "I.CODCLI" : "I.FORNECEDOR";
  auto r = Abre("SELECT C.CODIGO, C.CONCENT, I.DESCRICAO, " + estoque +
                    ", C.ATIVO, F.CODCLI, F.NOME, C.COMPENSAR, C.IMEDIATO FROM " + DBLocal("CONTRATIPO") +
                    " C LEFT JOIN " + item + " I ON C.CODIGO = I.CODIGO LEFT JOIN " +
                    (material ? DBLocal("MAT_ITEN") : DBLocal("PA_ITEN")) + " E ON C.CODIGO = E.CODIGO LEFT JOIN " +
                    DBLocal("ENTIDADE") + " F ON " + fornecedor +
                    " = F.CODCLI WHERE C.MATERIAL = :K GROUP BY C.CODIGO, C.CONCENT, I.DESCRICAO, C.ATIVO, F.CODCLI,"
                    " F.NOME, C.COMPENSAR, C.IMEDIATO",
                {{"K", chave}});
  std::vector<Substituto> linhas;
  for (auto& v : r) {
    Substituto s;
    s.Codigo = Texto(v[0]);
    s.Conc = Numero(v[1]);
    s.Descricao = Texto(v[2]);
    s.Estoque = Numero(v[3]);
    s.Ativo = Texto(v[4]);
    s.Codfor = Texto(v[5]);
    s.Fornecedor = Texto(v[6]);
    s.Compensar = Texto(v[7]);
    s.Imediato = Texto(v[8]);
    linhas.push_back(std::move(s));
  }
  return linhas;
}

double ConcentracaoChave(const String& chave) {
  auto r = Abre("SELECT CONC_MAT FROM " + DBLocal("CONTRATIPO") + " WHERE MATERIAL = :K", {{"K", chave}}, 1);
  return r.empty() ? 0.0 : Numero(r[0][0]);
}

void GravaSubstitutos(const String& chave, char tipo, double concentracao, const std::vector<Substituto>& linhas) {
  TVXDatabase& db = Banco();
  TVXOperacao op(db);
  const String tabela = DBLocal("CONTRATIPO");
  const bool existia = Usa("CONTRATIPO", "MATERIAL", chave);
  Executa("DELETE FROM " + tabela + " WHERE MATERIAL = :K", {{"K", chave}});
  String ativo;
  for (auto& l : linhas) {
    Executa("INSERT INTO " + tabela +
                " (MATERIAL, CODIGO, CONC_MAT, CONCENT, ATIVO, IMEDIATO, TIPO, COMPENSAR) VALUES (:K, :C, :CM, :CO, :A,"
                " :I, :T, :CP)",
            {{"K", chave},
             {"C", l.Codigo},
             {"CM", concentracao},
             {"CO", l.Conc},
             {"A", l.Ativo},
             {"I", l.Imediato},
             {"T", String(1, tipo)},
             {"CP", l.Compensar}});
    if (l.Ativo == "S") ativo = l.Codigo;
  }
  Funcoes::GeraLog("CADASTRO DE CONTRATIPO",
                   String(existia ? "ALTERACAO" : "INCLUSAO") + " DE CONTRATIPO MATERIAL: " + chave +
                       " CONTRATIPO ATIVO: " + ativo,
                   existia ? Funcoes::oplAlteracao : Funcoes::oplInclusao, chave);
  db.CommitRetaining();
}

}  // namespace Suprimentos
