// Portable SQL: the text rewrite that turns one Firebird-dialect statement (with the UDF_ names of
// the Firebird function library, month-first date literals and the bracket macros FIRST, LIST,
// HORA, WEEK_NUMBER) into the shape of the connected server, before every open or execute.
//
// Everything here is pure text work on UTF-8 strings; positions are byte positions, which equal
// character positions for every token the rules look for (all of them are ASCII). The statement
// text of a query always ends with carriage return and line feed.
//
// Driver identifiers are those of the connection: "FB", "Ora", "PG".
//
// A query's CheckSQLQuery is its TDialectCache::Rewrite over its SQL text (driver of its Database,
// column query on its own connection), followed by the statement log. The cache keys on the text
// it was given: a query should hand it the portable text assigned by its user, not a text it has
// already rewritten (rewriting twice swaps day and month of Oracle date literals again).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vx::dialect {

// Runs a column query on the caller's connection (the text is portable SQL: run it through the
// same rewrite) and returns the first column of every row. Used by the Oracle star expansion.
using ColumnQuery = std::function<std::vector<std::string>(const std::string& sql)>;

// The whole rewrite of a query's text (every step but the cache and the statement log).
// driver: the identifier of the query's database. platformDriver: the identifier of the query's
// platform connection, asked for the Oracle/PostgreSQL passes when driver names neither.
// Raises vcl::EDatabaseError for a macro without its closing "]" and vcl::EConvertError for a
// HORA macro whose second part is no Boolean; errors of the column query pass through.
std::string RewriteSQL(std::string_view sql, std::string_view driver,
                       const ColumnQuery& columns = nullptr, std::string_view platformDriver = {});

// The bracket macros LIST, HORA, WEEK_NUMBER and FIRST, expanded in that order.
std::string ExpandeMacros(std::string_view sql, std::string_view driver);

// The final pass: date and date-time literals, day differences, weekdays and VX_BLOB.
std::string ArrumaStringsSQL(std::string_view sql, std::string_view driver);

// Oracle's empty-string rule: comparisons with '' become IS NULL / IS NOT NULL.
std::string InsereNull(std::string_view sql);

// n in decimal, left-padded with "0" to at least width characters.
std::string StrNumb(int64_t n, int width);

// True when ch occurs exactly count times in s.
bool HasCaracter(std::string_view s, char ch, int count);

// "MM/DD/YYYY" (10 characters) and "MM/DD/YYYY HH:NN:SS" (19 characters) readers.
bool IsData(std::string_view s, int& month, int& day, int& year);
bool IsDataHora(std::string_view s, int& month, int& day, int& year, int& hour, int& minute,
                int& second);

// The column query of the Oracle star expansion for one table.
std::string SQLColunasOracle(std::string_view table);

// The rewrite cache of one query: the portable text rewritten last and what it became.
// Safe to use from several threads; the rewrite itself runs outside the lock.
class TDialectCache {
public:
  TDialectCache();
  ~TDialectCache();
  TDialectCache(const TDialectCache&) = delete;
  TDialectCache& operator=(const TDialectCache&) = delete;

  // The rewritten text of sql: from the cache when sql is exactly the text rewritten last for the
  // same driver, else a fresh RewriteSQL (which then becomes the cached pair).
  std::string Rewrite(std::string_view sql, std::string_view driver,
                      const ColumnQuery& columns = nullptr, std::string_view platformDriver = {});
  // Whether the last Rewrite call was answered without rewriting.
  bool LastWasHit() const;
  std::string SQLOriginal() const;  // FSQLOriginal
  std::string SQLAnterior() const;  // FSQLAnterior
  void Clear();

private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace vx::dialect
