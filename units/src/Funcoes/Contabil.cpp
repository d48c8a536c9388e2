#include "Contabil.h"

#include "Banco.h"
#include "Funcoes/Login.h"
#include "VXDatabase.h"
#include "vcl/uidriver.h"

namespace Contabil {

namespace {
void Avisa(const vcl::String& texto) {
  vcl::UIDriver().MessageBox(texto, "Quelvo ERP", vcl::MB_ICONINFORMATION);
}
}  // namespace

bool PeriodoConciliado(vcl::TDateTime Data, const vcl::String& Modulo) {
  if (Data <= 0) {
    Avisa("Data inválida.");
    return true;
  }
  if (Modulo == "IV") {
    auto r = Funcoes::bd::Abre(Funcoes::DadosFuncoes().Database(), "SELECT EMP_DTINV FROM EMPRESA WHERE EMP_PAT = :P",
                               {{"P", vcl::Trim(Funcoes::DadosFuncoes().EmpPat())}}, 1);
    if (!r.Vazio() && !r.Linhas[0][0].IsNull()) {
      const vcl::TDateTime fechado = r.Linhas[0][0].AsDateTime();
      if (fechado > 0 && int(Data) <= int(fechado)) {
        Avisa("Inventário já fechado em " + vcl::DateToStr(fechado) + " na Empresa. Impossível movimentar.");
        return true;
      }
    }
  }
  return false;
}

}  // namespace Contabil
