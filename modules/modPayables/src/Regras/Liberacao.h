// The release of payables: the list of open titles by the release filters, the block held as a text
// in the list, and the confirmation that writes each listed row's block with its audit row.
#pragma once

#include <vector>

#include "vcl/sysutils.h"
#include "vcl/variant.h"

namespace vcl {
class TObject;
}

namespace Pagar {

using vcl::String;
using vcl::TDateTime;

struct TFiltroLiberacao {
  TDateTime VencimentoDe = 0, VencimentoAte = 0, EmissaoDe = 0, EmissaoAte = 0, EntradaDe = 0, EntradaAte = 0;
  String Fornecedor, GrupoFornecedor, Classe, Historico, Situacao, Nota, NumAp;
  bool AP = true, Devolucao = false;
  int Busca = 2;  // 0 all, 1 released, 2 blocked, 3 under analysis
  bool TodasEmpresas = false;
};

// The list's statement (company placeholders resolved) and its parameters.
String SqlLiberacao(const TFiltroLiberacao& f, std::vector<std::pair<String, vcl::Variant>>& p);

// "Não Bloqueia", "Sim Bloqueia", "Análise" by the first letter (any case), else empty.
String TextoBloqueio(const String& texto);
// The stored code of a block text: its first letter, empty for an empty text.
String CodigoBloqueio(const String& texto);

struct TLinhaLiberacao {
  String NumAp, Emp, Bloqueio, BloqueioOrig;
  double Saldo = 0;
  TDateTime Vencto = 0;
};

// Writes every row's block to its company's table and logs the changed ones; one operation.
void GravaLiberacao(const std::vector<TLinhaLiberacao>& linhas, vcl::TObject* form);

// The observation with the new text in front (one blank between, when the former is not blank),
// cut to 100 characters.
String ObservacaoComTexto(const String& texto, const String& anterior);
// Writes a title's observation in its company's table.
void GravaObservacao(const String& numAp, const String& emp, const String& obs);

// Whether a company suffix read from the list is one ("_" and three digits).
bool SufixoEmpresa(const String& emp);

}  // namespace Pagar
