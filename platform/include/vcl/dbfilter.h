// Client-side filter expressions of datasets, usable on their own.
//
// Grammar (keywords and names without regard to case):
//   expr    := or
//   or      := and { OR and }
//   and     := not { AND not }
//   not     := NOT not | cmp
//   cmp     := sum [ (= | <> | != | < | <= | > | >=) sum
//                  | [NOT] LIKE sum | [NOT] IN ( sum {, sum} ) | IS [NOT] NULL ]
//   sum     := term { (+ | -) term };  term := unary { (* | /) unary };  unary := [-] primary
//   primary := number | 'text' | NULL | TRUE | FALSE | name | [name] | "name"
//            | UPPER(e) | LOWER(e) | TRIM(e) | LTRIM(e) | RTRIM(e) | ( expr )
// A text compared with a numeric or date field is read as a number (regional "1.234,5" or
// "1234.5") or a date ("dd/mm/yyyy", "yyyy-mm-dd", with an optional time). Comparisons with
// NULL are unknown (neither true nor false); a row passes when the whole expression is true.
// Text comparisons ignore trailing blanks; "= 'AB*'" matches the prefix AB unless partial
// compare is off. LIKE takes % (any text) and _ (one character).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "vcl/dbtypes.h"
#include "vcl/sysutils.h"
#include "vcl/variant.h"

namespace vcl {

// What an expression reads: field names resolved once, values read per row.
class TFilterFieldSource {
public:
  virtual ~TFilterFieldSource() = default;
  virtual int FindFilterField(std::string_view name) const = 0;  // -1 when unknown
  virtual TFieldType FilterFieldType(int index) const = 0;
  virtual const Variant& FilterFieldValue(int index) const = 0;
};

class TFilterExpression {
public:
  TFilterExpression();
  ~TFilterExpression();
  TFilterExpression(TFilterExpression&&) noexcept;
  TFilterExpression& operator=(TFilterExpression&&) noexcept;

  // Parses the text; EDatabaseError "Expressão de filtro inválida: ..." on a syntax error.
  // A blank text gives an empty expression, which accepts every row.
  void Parse(std::string_view text);
  // Resolves field names and converts literals to the types of the fields they meet.
  // EDatabaseError "Campo 'X' não encontrado" or a conversion error.
  void Bind(const TFilterFieldSource& source, bool caseInsensitive = false, bool partialCompare = true);
  bool Evaluate(const TFilterFieldSource& source) const;
  bool Empty() const;
  // Names of the fields the expression reads (after Parse).
  bool UsesField(std::string_view name) const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vcl
