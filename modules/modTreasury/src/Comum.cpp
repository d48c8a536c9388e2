#include "Comum.h"

#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"
#include "Tabela.h"
#include "VXTable.h"
#include "vcl/forms.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace tesouraria {

void Aviso(TCustomForm* f, const String& texto) {
  Application->MessageBox(texto, f ? f->Caption() : String("Quelvo ERP"), MB_ICONINFORMATION);
}

bool Pergunta(TCustomForm* f, const String& texto) {
  return Application->MessageBox(texto, f ? f->Caption() : String("Quelvo ERP"),
                                 MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

void PosicionaConta(const String& conta) {
  TVXTable* t = Tabela ? Tabela->TbCadConta : nullptr;
  if (t && t->Active()) t->Locate("CONTA", Variant(conta));
}

String ContaContabil(const String& where, const std::vector<std::pair<String, Variant>>& p) {
  return Trim(Funcoes::consulta::Primeiro(
      "SELECT CONTA_CONT FROM " + Funcoes::DBLocal("CLASSE_CONTA") + " WHERE " + where, p));
}

}  // namespace tesouraria
