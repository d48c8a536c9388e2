// What the accounting screens share: statements on the shared connection, the rounding of their
// money checks, and look-ups of accounts, management classes and cost centres.
#pragma once

#include <cstdint>

#include "Funcoes/Consulta.h"

namespace vcl {
class TDataSet;
class TField;
}  // namespace vcl

namespace Contabilidade {

using Funcoes::consulta::Abre;
using Funcoes::consulta::Banco;
using Funcoes::consulta::Executa;
using Funcoes::consulta::Linhas;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Parametros;
using Funcoes::consulta::Primeiro;
using Funcoes::consulta::TemLinha;
using Funcoes::consulta::Texto;
using vcl::String;

// Rounding of the screens: formatted with "0.00" ("0.0000") and read back.
double Arred2(double v);
double Arred4(double v);
// A money value in whole ten-thousandths (fixed-point money), so sums compare exactly.
int64_t DezMil(double v);
double DeDezMil(int64_t v);
// "0.00" with the regional decimal comma.
String Formata2(double v);

// The chart of accounts (CONTA_CONT) of the current company.
bool ContaExiste(const String& codigo);
bool ContaAnalitica(const String& codigo);  // TP_CONTA "A"
bool ContaResultado(const String& codigo);  // CT_RESULT "S"
String DescricaoConta(const String& codigo);
// Management classes (SUBGRUPO) and cost centres (CENTROCUSTO).
bool ClasseExiste(const String& codigo);
String DescricaoClasse(const String& codigo);
String TipoContaClasse(const String& codigo);  // TP_CONTA of the class ("" when none)
bool CentroExiste(const String& codigo);
String DescricaoCentro(const String& codigo);
String TipoCentro(const String& codigo);  // TIPO of the centre ("" when none)

// A company parameter ("S"/"N" switches of module FIN and the like).
String Parametro(const String& tipo, int codigo);

// Dataset helpers: a field's trimmed text; the dataset put in edit unless it already edits.
String Campo(vcl::TDataSet* d, const char* nome);
void Edita(vcl::TDataSet* d);
void Posta(vcl::TDataSet* d);  // posts when editing or inserting
bool Editando(vcl::TDataSet* d);

// A date as the "MM/DD/YYYY" literal the report statements write.
String DataSQL(double data);

}  // namespace Contabilidade
