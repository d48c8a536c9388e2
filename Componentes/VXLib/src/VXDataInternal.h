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
// Re-raises e as a database error with message msg, keeping the driver's error kind.
[[noreturn]] void RaiseDatabaseError(const std::exception* e, const vcl::String& msg);

}  // namespace vxdata
