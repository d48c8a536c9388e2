// Helpers shared by the query, table and client dataset components.
#pragma once

#include "vcl/db.h"
#include "vcl/dbdriver.h"

namespace vxdata {

// The field type of a column as the driver hands it out (after the connection's mapping rules).
vcl::TFieldType FieldTypeOf(vcl::TDbDataType t);
// The field of a type: the platform's class, with currency as TVXFloatField and memo, formatted
// memo and Oracle CLOB as TVXBlobField.
vcl::TField* CreateVXField(vcl::TFieldType type, vcl::TComponent* owner);
// Adds a field definition per column; duplicate names get "_1", "_2"...
void DefineFields(vcl::TFieldDefs& defs, const std::vector<vcl::TDbColumn>& cols);
// Message of an exception (Portuguese texts of the system are UTF-8).
vcl::String Message(const std::exception& e);
bool ContainsNoCase(const vcl::String& text, const char* upperNeedle);
// Rebuilds `params` from the ":NAME" parameters of sql, keeping type and value of the names that stay;
// unnamed ("?") parameters are kept only with `positional`.
void RefazParams(vcl::TParams& params, const vcl::String& sql, bool positional);
// Re-raises e as a database error with message msg, keeping the driver's error kind.
[[noreturn]] void RaiseDatabaseError(const std::exception* e, const vcl::String& msg);

// Where the rows of a dataset are written: one table, the column of each field definition ("" for
// a field that is no column of the table) and the field definitions that locate a row (none: every
// comparable column). Statements carry the values as bound parameters.
struct TRowTarget {
  vcl::IDbConnection* driver = nullptr;
  vcl::IDbTransaction* tx = nullptr;  // null: the connection's own transaction
  vcl::String table;
  std::vector<vcl::String> columns;
  std::vector<int> keys;
};
// Field definition indexes of the data fields flagged pfInKey.
std::vector<int> KeyFieldsOf(const vcl::TDataSet& ds);
// INSERT of the non-null values; UPDATE of the changed values; DELETE. An UPDATE or DELETE that
// touches no row raises a database error (the row changed or vanished meanwhile).
void InsertRow(const TRowTarget& t, const vcl::TFieldDefs& defs, const vcl::TRecordValues& values);
void UpdateRow(const TRowTarget& t, const vcl::TFieldDefs& defs, const vcl::TRecordValues& oldValues,
               const vcl::TRecordValues& newValues);
void DeleteRow(const TRowTarget& t, const vcl::TFieldDefs& defs, const vcl::TRecordValues& oldValues);
// Names put into statements must be plain (optionally schema-qualified) identifiers.
void CheckIdentifier(const vcl::String& name);

}  // namespace vxdata
