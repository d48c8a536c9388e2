#include "Regras/Exclusao.h"

#include "Contabil.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Regras/Titulos.h"
#include "VXDatabase.h"

using namespace vcl;

namespace Pagar {

namespace {
using Funcoes::consulta::Abre;
using Funcoes::consulta::Executa;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Texto;
using Funcoes::consulta::TemLinha;
}  // namespace

String ChecaExclusao(const String& numAp) {
  const auto t = Abre("SELECT LANCAMENTO, CODCRE, DOCTO FROM " + Funcoes::DBLocal("PAGTO") + " WHERE NUM_AP = :N",
                      {{"N", Variant(numAp)}}, 1);
  if (t.empty()) return "AP não encontrada.";
  const String lanc = Trim(Texto(t[0][0]));
  if (!lanc.empty() && TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("CONTACOR") +
                                    " WHERE LANCAMENTO = :L AND LANC_CON IS NOT NULL AND LANC_CON <> ''",
                                {{"L", Variant(lanc)}}))
    return "Lançamento conciliado. Impossível excluir.";
  if (TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("PAGTO1") + " WHERE NUM_AP = :N", {{"N", Variant(numAp)}}))
    return "AP possui Baixas.";
  if (TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("NOTA_ENTRA") + " WHERE CREDOR = :C AND NOTAFISCAL = :D",
               {{"C", Variant(Texto(t[0][1]))}, {"D", Variant(Texto(t[0][2]))}}))
    return "AP possui Nota fiscal de entrada, impossível excluir.";
  return {};
}

void ExcluiTitulo(const String& numAp, TObject* form) {
  TVXDatabase& db = Funcoes::consulta::Banco();
  TVXOperacao op(db);
  const auto t = Abre("SELECT STATUS, LANCAMENTO, DOCTO FROM " + Funcoes::DBLocal("PAGTO") + " WHERE NUM_AP = :N",
                      {{"N", Variant(numAp)}}, 1);
  if (t.empty()) throw Exception("AP não encontrada.");
  const String status = Trim(Texto(t[0][0])), lanc = Trim(Texto(t[0][1])), docto = Trim(Texto(t[0][2]));
  Executa("DELETE FROM " + Funcoes::DBLocal("PAGTO") + " WHERE NUM_AP = :N", {{"N", Variant(numAp)}});
  Funcoes::GeraLog("PAGAR", "EXCLUIR PAGAR AP " + numAp + ", NF " + docto, Funcoes::oplExclusao, numAp, form);
  // A title made by grouping gives its grouped titles back.
  if (status == "N" && !lanc.empty() &&
      TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("PAGTO") + " WHERE NRBANCO = :N AND STATUS = 'G'",
               {{"N", Variant(numAp)}})) {
    for (const auto& l : Abre("SELECT NUM_AP, VAL_PAG FROM " + Funcoes::DBLocal("PAGTO1") + " WHERE LANCAMENTO = :L",
                              {{"L", Variant(lanc)}}))
      Executa("UPDATE " + Funcoes::DBLocal("PAGTO") +
                  " SET NRBANCO = '', STATUS = 'N', VAL_PAG = VAL_PAG - :P WHERE NUM_AP = :N",
              {{"P", Variant(Arred2(Numero(l[1])))}, {"N", Variant(Texto(l[0]))}});
    Executa("DELETE FROM " + Funcoes::DBLocal("PAGTO1") + " WHERE LANCAMENTO = :L", {{"L", Variant(lanc)}});
  }
  if (status == "A" || status == "DV") {
    Contabil::DeletaCentroRateio(numAp, "AP");
    Contabil::DeletaContabilidadeFiscal(numAp, "AP", "", lanc, &db);
  } else {
    const String tipo = status == "O" ? "OP" : "CP";
    Contabil::DeletaCentroRateio(numAp, tipo);
    Contabil::DeletaContabilidadeFiscal(numAp, tipo, "", "", &db);
  }
  db.CommitRetaining();
}

}  // namespace Pagar
