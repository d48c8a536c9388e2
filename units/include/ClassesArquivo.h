// Import of positional text files (TSisImporta): sections of fixed-width columns, one per table,
// written into the company tables (insert, or update by key) or loaded into an in-memory dataset.
// Sections of PA_MOV and MAT_MOV adjust the stock items and, with Estoque on, write a movement.
//
// File layout:
//   ;ROOT - KEY1,KEY2        a section: table root and its key columns
//   CODIGO   NOME      PRECO a header: each word is a column starting at its first character
//   0001     CAMISA    12.50 data rows, values at the columns' places (trimmed)
// A value "\Blob:<n>" takes the next n bytes of the companion file (same name, extension ".Blob").
//
// Table and column names come from the file: every section is checked against the schema, and a
// section that writes must name one of TabelasPermitidas. A file that fails the check is refused
// as a whole before anything is written. Values are bound as parameters.
#pragma once

#include <memory>
#include <vector>

#include "vcl/dbtypes.h"
#include "vcl/classes.h"
#include "vcl/variant.h"

namespace vcl {
class TClientDataSet;
}

enum TImpModo { imSQL, imDataSet };

// One column of a header: first character (from 1), width in characters, name.
struct PPosicao {
  int ini = 0;
  int fim = 0;
  vcl::String campo;
};
using TPosicoes = std::vector<PPosicao>;

class TSisImporta : public vcl::TObject {
public:
  TSisImporta();
  ~TSisImporta() override;
  TSisImporta(const TSisImporta&) = delete;
  TSisImporta& operator=(const TSisImporta&) = delete;

  const vcl::String& Arquivo() const { return FArquivo; }
  void SetArquivo(const vcl::String& Value) { FArquivo = Value; }
  TImpModo Modo() const { return FModo; }
  void SetModo(TImpModo Value) { FModo = Value; }
  // The rows of imDataSet: one text field per column of the file's headers.
  vcl::TClientDataSet* DataSet() const { return FDataSet.get(); }
  // Stock sections adjust quantities and write movements.
  bool Estoque() const { return FEstoque; }
  void SetEstoque(bool Value) { FEstoque = Value; }
  // When not blank: the quality written for finished goods instead of the file's TIPO.
  const vcl::String& Qualidade() const { return FQualidade; }
  void SetQualidade(const vcl::String& Value) { FQualidade = Value; }
  // When not blank: the deposit written instead of the file's DEPOSITO.
  const vcl::String& Deposito() const { return FDeposito; }
  void SetDeposito(const vcl::String& Value) { FDeposito = Value; }

  // Table roots a section may write (imSQL sections, and the stock sections in either mode).
  std::vector<vcl::String> TabelasPermitidas{"PA_MOV", "MAT_MOV"};

  // Imports Arquivo on the shared connection: each data line is committed (or, inside an operation
  // scope, kept for its end) on its own; a failing line is reported with its number, leaves
  // nothing behind and the import goes on. Ends with the count of rows imported and changed.
  void Importar();
  // A column of the current DataSet row converted to the type asked: numbers with "." as decimal
  // separator when the text holds one, else ","; dates "MM/DD/YYYY"; other types as stored.
  vcl::Variant Valor(const vcl::String& FieldName, vcl::TFieldType FieldType);

  // The columns of a header line; the last one runs to the end of the line.
  static TPosicoes Posicoes(const vcl::String& cabecalho);

private:
  struct Execucao;
  vcl::String FArquivo;
  TImpModo FModo = imSQL;
  std::unique_ptr<vcl::TClientDataSet> FDataSet;
  bool FEstoque = false;
  vcl::String FQualidade;
  vcl::String FDeposito;
};
