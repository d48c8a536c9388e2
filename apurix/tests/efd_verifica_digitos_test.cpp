#include <gtest/gtest.h>

#include <algorithm>

#include "apurix/efd_estrutura.h"

using namespace apurix;

namespace {
// The check-digit findings of the checker for the lines (the structural ones are left out).
std::vector<std::string> Achados(const std::vector<std::string>& linhas) {
  std::vector<std::string> r;
  for (const auto& e : EfdVerificaEstrutura(linhas))
    if (e.find("dígito") != std::string::npos || e.find("chave de acesso") != std::string::npos) r.push_back(e);
  return r;
}
const char* const k0000 = "|0000|017|0|01012023|31012023|MALHARIA|11222333000181||SP|110042490114|3550308|||A|0|";
const char* const k0150 = "|0150|F01|FIACAO|1058|33444555000181||9076543210|4106902||RUA|1||CENTRO|";
// Own sale 1234, series 1, of 10/01/2023, and a purchase of participant F01 (number 4501, February key).
const char* const kVenda =
    "|C100|1|0|C01|55|00|1|1234|35230111222333000181550010000012341000012347|10012023|10012023|1,00|";
}  // namespace

TEST(EfdVerificaDigitos, DocumentosEChavesConferidos) {
  struct Caso {
    std::vector<std::string> linhas;
    std::vector<std::string> achados;
  };
  const Caso casos[] = {
      {{k0000, k0150, kVenda}, {}},
      // CNPJ and CPF with wrong digits
      {{"|0000|017|0|01012023|31012023|MALHARIA|11222333000182||SP||3550308|||A|0|", k0150},
       {"Linha 1: Registro 0000 com CNPJ \"11222333000182\" de dígito verificador inválido."}},
      {{k0000, "|0150|P01|JOSE|1058||52998224724||3550308||RUA|1||CENTRO|"},
       {"Linha 2: Registro 0150 com CPF \"52998224724\" de dígito verificador inválido."}},
      // a key with a wrong check digit
      {{k0000, "|C100|1|0|C01|55|00|1|1234|35230111222333000181550010000012341000012345|10012023|10012023|"},
       {"Linha 2: Registro C100 com chave de acesso \"35230111222333000181550010000012341000012345\" inválida."}},
      // a sound key of another document: number, series and model differ
      {{k0000, "|C100|1|0|C01|65|00|2|1235|35230111222333000181550010000012341000012347|10012023|10012023|"},
       {"Linha 2: Registro C100 com chave de acesso \"35230111222333000181550010000012341000012347\" que não "
        "confere com o documento (modelo, série, número)."}},
      // a third party's key must name the participant; the date's month must be the key's
      {{k0000, k0150,
        "|C100|0|1|F01|55|00|1|4501|41230233444555000181550010000045011000045016|05012023|06012023|"},
       {"Linha 3: Registro C100 com chave de acesso \"41230233444555000181550010000045011000045016\" que não "
        "confere com o documento (mês)."}},
      {{k0000, k0150, "|C100|0|0|F01|55|00|1|4501|41230233444555000181550010000045011000045016|05022023|06022023|"},
       {"Linha 3: Registro C100 com chave de acesso \"41230233444555000181550010000045011000045016\" que não "
        "confere com o documento (emitente)."}},
      // D100 carries a SUB field before the number; an empty key (a cancelled or paper document) passes
      {{k0000, k0150,
        "|D100|0|1|F01|57|00|2||7001|41230133444555000181570020000070011000070017|20012023|20012023|0|"},
       {}},
      {{k0000, k0150, "|D100|0|1|F01|57|00|2||7002|41230133444555000181570020000070011000070017|20012023|20012023|0|"},
       {"Linha 3: Registro D100 com chave de acesso \"41230133444555000181570020000070011000070017\" que não "
        "confere com o documento (número)."}},
      {{k0000, "|C100|1|0||55|02|1|1234||||"}, {}},
  };
  for (const auto& c : casos) EXPECT_EQ(Achados(c.linhas), c.achados) << c.linhas.back();
}
