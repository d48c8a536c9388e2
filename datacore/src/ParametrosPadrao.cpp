#include "ParametrosPadrao.h"

#include <set>
#include <string>
#include <tuple>

#include "vcl/dbdriver.h"
#include "vcl/sysutils.h"

namespace vx_datacore {

const std::vector<ParametroPadrao>& ParametrosPadrao() {
  // (module, number, default), by module and number.
  static const std::vector<ParametroPadrao> lista = {
      {"COM", 30, "N"},     // a material's own divisor replaces the unit factor
      {"FAC", 50, "N"},     // consumption copied to an order keeps only the order's flow sectors
      {"FAC", 80, "00000"}, // the company itself as the workshop owner
      {"FAC", 100, "N"},    // expected return date from the order's schedule
      {"FAC", 120, "I"},    // production forecast rule
      {"FIN", 90, "N"},     // customer figures summed over every company
      {"FIN", 130, "S"},    // returned cheques count as open
      {"SIS", 10, "P"},     // language of the screens ("I": translated)
      {"SIS", 20, "S"},     // reports start on the graphic layout
      {"SIS", 60, "2"},     // password strength required
      {"VEN", 30, "N"},     // block orders of customers with overdue titles
      {"VEN", 40, "N"},     // block orders of customers never invoiced
      {"VEN", 50, "N"},     // block orders over the credit limit
      {"VEN", 60, "365"},   // days a credit analysis is valid
      {"VEN", 240, "365"},  // days after the last purchase before a new analysis
  };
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
  std::set<std::tuple<std::string, std::string, int64_t>> existentes;
  {
    auto st = con.Prepare("SELECT EMPRESA, TIPO, CODIGO FROM EMP_PARAM");
    auto cur = st->Open();
    std::vector<std::vector<vcl::Variant>> linhas;
    cur->FetchAll(linhas);
    cur->Close();
    for (auto& l : linhas)
      existentes.emplace(vcl::Trim(l[0].AsString()), vcl::Trim(l[1].AsString()), l[2].AsInteger());
  }
  int inseridos = 0;
  try {
    auto ins = con.Prepare("INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, VALOR) VALUES (:EMPRESA, :TIPO, :CODIGO, :VALOR)");
    for (const std::string& e : empresas)
      for (const ParametroPadrao& p : ParametrosPadrao()) {
        if (existentes.count({e, p.Modulo, p.Numero})) continue;
        ins->SetParam("EMPRESA", vcl::Variant(e));
        ins->SetParam("TIPO", vcl::Variant(std::string(p.Modulo)));
        ins->SetParam("CODIGO", vcl::Variant(int64_t(p.Numero)));
        ins->SetParam("VALOR", vcl::Variant(std::string(p.Valor)));
        ins->Execute();
        ++inseridos;
      }
    tx.Commit();
  } catch (...) {
    tx.Rollback();
    throw;
  }
  return inseridos;
}

}  // namespace vx_datacore
