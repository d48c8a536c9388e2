#include "ParametrosPadrao.h"

#include <map>
#include <sstream>
#include <string>
#include <tuple>

#include "vcl/dbdriver.h"
#include "vcl/sysutils.h"

namespace vx_datacore {

const std::string& TextoCatalogoParametros();  // data/parametros.txt, compiled in

const std::vector<ParametroPadrao>& ParametrosPadrao() {
  static const std::vector<ParametroPadrao> lista = [] {
    std::vector<ParametroPadrao> r;
    std::istringstream in(TextoCatalogoParametros());
    std::string linha;
    for (int n = 1; std::getline(in, linha); ++n) {
      if (!linha.empty() && linha.back() == '\r') linha.pop_back();
      if (vcl::Trim(linha).empty() || linha[0] == '#') continue;
      const auto partes = vcl::SplitString(linha, "|");
      int64_t numero = 0;
      if (partes.size() != 4 || !vcl::TryStrToInt(partes[1], numero))
        throw vcl::Exception("Catálogo de parâmetros, linha " + std::to_string(n) + ": esperado módulo|número|texto|valor.");
      r.push_back({vcl::Trim(partes[0]), int(numero), vcl::Trim(partes[2]), vcl::Trim(partes[3])});
    }
    return r;
  }();
  return lista;
}

int SemeiaParametros(vcl::IDbConnection& con) {
  auto& tx = con.DefaultTransaction();
  std::vector<std::string> empresas;
  {
    auto st = con.Prepare("SELECT EMP_PAT FROM EMPRESA");
    auto cur = st->Open();
    std::vector<std::vector<vcl::Variant>> linhas;
    cur->FetchAll(linhas);
    cur->Close();
    for (auto& l : linhas) {
      const std::string pat = vcl::Trim(l[0].AsString());
      if (pat.size() > 1 && pat[0] == '_') empresas.push_back(pat.substr(1));
    }
  }
  // (company, module, number) -> whether the stored row has a text
  std::map<std::tuple<std::string, std::string, int64_t>, bool> existentes;
  {
    auto st = con.Prepare("SELECT EMPRESA, TIPO, CODIGO, DESCRICAO FROM EMP_PARAM");
    auto cur = st->Open();
    std::vector<std::vector<vcl::Variant>> linhas;
    cur->FetchAll(linhas);
    cur->Close();
    for (auto& l : linhas)
      existentes[{vcl::Trim(l[0].AsString()), vcl::Trim(l[1].AsString()), l[2].AsInteger()}] =
          !l[3].IsNull() && !vcl::Trim(l[3].AsString()).empty();
  }
  int inseridos = 0;
  try {
    auto ins = con.Prepare(
        "INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES (:EMPRESA, :TIPO, :CODIGO, :DESCRICAO, :VALOR)");
    auto texto = con.Prepare(
        "UPDATE EMP_PARAM SET DESCRICAO = :DESCRICAO WHERE EMPRESA = :EMPRESA AND TIPO = :TIPO AND CODIGO = :CODIGO");
    for (const std::string& e : empresas)
      for (const ParametroPadrao& p : ParametrosPadrao()) {
        auto it = existentes.find({e, p.Modulo, p.Numero});
        if (it != existentes.end() && it->second) continue;
        auto& st = it == existentes.end() ? ins : texto;
        st->SetParam("EMPRESA", vcl::Variant(e));
        st->SetParam("TIPO", vcl::Variant(p.Modulo));
        st->SetParam("CODIGO", vcl::Variant(int64_t(p.Numero)));
        st->SetParam("DESCRICAO", vcl::Variant(p.Descricao));
        if (it == existentes.end()) {
          st->SetParam("VALOR", vcl::Variant(p.Valor));
          ++inseridos;
        }
        st->Execute();
      }
    tx.Commit();
  } catch (...) {
    tx.Rollback();
    throw;
  }
  return inseridos;
}

}  // namespace vx_datacore
