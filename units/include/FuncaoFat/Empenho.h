// An invoice's extra lines: free messages, additions, discounts and conditional discounts (fixed or
// in percent, optionally closing a subtotal), the customer's delivery and billing addresses, the
// Simples Nacional credit note and per-item notes. The invoicing screens keep them in an in-memory
// dataset with the fields Ordem (integer), Codigo, Descricao, TipoVal ("V" value, "P" percentage,
// "E" address, "O" note, "T" subtotal), SubTotal ("S"/"N"), Valor, Preco (the percentage of "P"
// lines), Tipo ("A" addition, "D" discount, "C" conditional discount, "O" note, "S" system text)
// and optionally Gravar ("S": kept among the customer's standing lines, table EMPENHO). Field names
// are matched without regard to case. Every line added here has Codigo "9999900", Valor 0, Preco 0
// and SubTotal "N".
//
// Statements run on the shared connection (GravaEmpenhoNota: on the one given) and commit nothing;
// database errors pass to the caller, which rolls its invoice back.
#pragma once

#include "vcl/sysutils.h"

class TVXDatabase;
class TVXQuery;
namespace vcl {
class TDataSet;
}

namespace FuncaoFat {

using vcl::String;

// The customer's delivery address when it differs from the main address or number: one line at
// position 10 of up to 100 characters, or two (10 and 11) when longer. False when nothing was added
// (same address, unknown customer). The query and invoice arguments are not read.
bool AddEnderecoEntrega(TVXQuery* Query, vcl::TDataSet& Linhas, const String& Fatura, const String& CodCli);
// The billing address the same way, at positions 20 and 21.
bool AddEnderecoCobranca(TVXQuery* Query, vcl::TDataSet& Linhas, const String& Fatura, const String& CodCli);
// The ICMS credit note of a Simples Nacional issuer (positions 30 and 31): only with a credit base
// above 0, a sale nature ("V") and a customer outside the Simples Nacional. ValorST and Data are not
// read.
void AddMenssagemSIMPLES(double BaseCredito, double ValorST, const String& CodCli, const String& Natureza,
                         vcl::TDateTime Data, vcl::TDataSet& Linhas);
// The import-content note of an item at its position, when the item has an FCI percentage above 0.
void AddMenssagemFCI(vcl::TDataSet& Linhas, const String& Codigo, const String& Origem, const String& Tipo,
                     const String& UF, int Ordem, double Valor);
// A note at the item's position, unless the text is blank.
void AddObservacaoItem(vcl::TDataSet& Linhas, int Ordem, const String& Texto);

// What the lines add to (positive) or take from (negative) the goods value B: additions minus
// discounts minus conditional discounts; Liquido receives additions minus discounts. Percentages
// apply to the running value, which the lines that close a subtotal move.
double DescontoAcrescimo(vcl::TDataSet& Linhas, double ValorMercadoria, double& Liquido);

// Replaces the lines with the customer's standing lines, in order. The query and invoice arguments
// are not read.
void Transfere_Empenho(TVXQuery* Query, vcl::TDataSet& Linhas, const String& CodCli, const String& Fatura = {});
// Replaces the customer's standing lines with the lines (only those with Gravar "S" when the field
// exists); address lines are never kept.
void Grava_Empenho(TVXQuery* Query, vcl::TDataSet& Linhas, const String& CodCli, const String& Fatura = {});
// Rebuilds the customer's standing lines from the lines of an invoice already written (EMPENHO "S",
// TIPO "O"), numbered 1, 2, ... The query is used and left closed (nullptr: one of its own).
void Grava_Empenho_Antigo(TVXQuery* Query, const String& CodCli, const String& Fatura);

// Writes the lines into the invoice's lines ("NOTAITEN" + Sufixo; blank: the current company's) as
// text lines, each line that closes a subtotal followed by a "SUB TOTAL" line at the same position.
// Conn: nullptr for the shared connection. Sufixo must be a table suffix ("_001").
void GravaEmpenhoNota(vcl::TDataSet& Linhas, double ValorMercadoria, const String& Fatura, const String& Sufixo,
                      TVXDatabase* Conn);

}  // namespace FuncaoFat
