// What the accounting screens share: statements on the shared connection, the rounding of their
// money checks, and look-ups of accounts, management classes and cost centres.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Funcoes/Consulta.h"

namespace vcl {
class TDataSet;
class TField;
}  // namespace vcl

namespace Contabilidade {

using Funcoes::consulta::Abre;
using Funcoes::consulta::Banco;
using Funcoes::consulta::Descricao;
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

// The cost-centre shares (`centros`: CentroCusto, Valor_Rat) of the entry line shown (`itens`: Valor):
// every centre registered and their sum within 0.05 of the line; a smaller residue goes on the last
// centre. A refusal is shown through `aviso` ("Centro de custo inválido.", or `textoDiferenca` and the
// difference) and answers false.
bool ConfereRateioDaLinha(vcl::TDataSet* centros, vcl::TDataSet* itens, const String& textoDiferenca,
                          const std::function<void(const String&)>& aviso);

// A date as the "MM/DD/YYYY" literal the report statements write.
String DataSQL(double data);

// The sum of VALOR of the entry lines whose column (CONTA_C or CONTA_D) is the chart row CONTA's code,
// as a correlated sub-select with table roots in braces; `condicao` restricts the lines (alias L).
// Without the zeroing lines: only lines whose credit account is in the chart and not of type "ZR".
String SomaLinhas(const char* coluna, const String& condicao, bool semZeramento);
// A statement with table roots in braces, for the current company or repeated for every company of
// the user (UNION ALL).
String Empresas(const String& sql, bool todas);

// Title totals of a list ordered by its chart number ("Classe"): each row whose "Tipo" is "T", in
// that order, takes in each of the fields the sum of the rows whose number begins with its own (not
// equal to it), as they stand when it is reached (so a title is totalled before the titles beneath it).
void TotalizaTitulos(vcl::TDataSet* lista, const std::vector<const char*>& campos);

}  // namespace Contabilidade
