// The field classes of the system's numeric and memo columns.
#pragma once

#include "vcl/db.h"

// A numeric column: a currency field shown as a plain number; declared sizes 0 to 32.
class TVXFloatField : public vcl::TCurrencyField {
public:
  explicit TVXFloatField(vcl::TComponent* AOwner = nullptr);
  void CheckTypeSize(int size) override;
};

// A memo or text-LOB column; an Oracle CLOB type is recorded as memo.
class TVXBlobField : public vcl::TMemoField {
public:
  explicit TVXBlobField(vcl::TComponent* AOwner = nullptr);
  void SetFieldType(vcl::TFieldType t) override;
};
