#include "Funcoes/Locks.h"

#include "Banco.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "VXDatabase.h"
#include "vcl/uidriver.h"

namespace Funcoes {

namespace {

struct TipoLock {
  const char* raiz;
  String* locado;
  const char* mensagem;
  const char* textoLog;
};

bool Locado(const TipoLock& t, const String& numero, const String& modo) {
  TVXDatabase& db = DadosFuncoes().Database();
  const String tabela = DBLocal(t.raiz);
  const String libera = "UPDATE " + tabela + " SET LOCADO = '0' WHERE NUMERO = :NUMERO";
  if (modo == "1") {
    if (numero == *t.locado) {
      db.CommitRetaining();
      return false;
    }
    const int64_t n = bd::Executa(
        db, "UPDATE " + tabela + " SET LOCADO = :USUARIO WHERE NUMERO = :NUMERO "
            "AND (LOCADO = '0' OR LOCADO = '' OR LOCADO IS NULL)",
        {{"USUARIO", vUsuario}, {"NUMERO", numero}});
    if (n == 0) {
      auto r = bd::Abre(db, "SELECT LOCADO FROM " + tabela + " WHERE NUMERO = :NUMERO", {{"NUMERO", numero}}, 1);
      const String dono = r.Vazio() ? String() : vcl::Trim(r.Linhas[0][0].AsString());
      vcl::UIDriver().MessageBox(String(t.mensagem) + dono + ". Tente novamente mais tarde.", "Quelvo Sistemas",
                                 vcl::MB_ICONINFORMATION);
      return true;
    }
    if (!t.locado->empty()) bd::Executa(db, libera, {{"NUMERO", *t.locado}});
    *t.locado = numero;
    db.CommitRetaining();
    return false;
  }
  if (modo == "0") {
    bd::Executa(db, libera, {{"NUMERO", numero}});
    GeraLog(t.raiz, String(t.textoLog) + numero, oplMovimentacao, numero);
    t.locado->clear();
  }
  db.CommitRetaining();
  return false;
}

}  // namespace

bool PedidoLocado(const String& numero, const String& modo) {
  return Locado({"PEDIDO", &sPedidoLocado, "Pedido em alteracão por ", "DESALOCAÇÃO DO PEDIDO "}, numero, modo);
}

bool OrcamentoLocado(const String& numero, const String& modo) {
  return Locado({"ORCAMENTO", &sOrcamentoLocado, "Orçamento em alteracão por ", "DESALOCACAO DO ORCAMENTO "}, numero,
                modo);
}

}  // namespace Funcoes
