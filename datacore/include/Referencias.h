// The public reference tables a fresh installation needs for its first invoices, seeded by the
// installer from the data files compiled in (data/referencia/): countries with their central-bank
// codes (PAIS), the 27 states with their IBGE codes (TABUF), the IBGE municipalities (CIDADE),
// the tax situation codes of ICMS, IPI, PIS and COFINS (TABTRI) and, for a company without natures
// of operation, one nature per CFOP of the list (NATUREZA). Rows already there are never changed.
#pragma once

#include <string>
#include <vector>

namespace vcl {
class IDbConnection;
}

namespace vx_datacore {

struct ResultadoReferencias {
  int Paises = 0, Estados = 0, Cidades = 0, Situacoes = 0, Naturezas = 0;
  int Total() const { return Paises + Estados + Cidades + Situacoes + Naturezas; }
};

struct Municipio {
  std::string Codigo;  // seven digits
  std::string Uf;      // "SP"
  std::string Nome;    // as IBGE writes it ("São Paulo")
};

struct Estado {
  std::string Codigo, Sigla, Nome, Regiao;
};

// The lists of the data files.
const std::vector<Municipio>& Municipios();
const std::vector<Estado>& Estados();
// The municipality of that name in that state (accents and case ignored); null when none.
const Municipio* BuscaMunicipio(const std::string& uf, const std::string& nome);

// Seeds every company's tables (the physical tables each company reads) on the open connection and
// commits; everything is rolled back on an error.
ResultadoReferencias SemeiaReferencias(vcl::IDbConnection& con);

}  // namespace vx_datacore
