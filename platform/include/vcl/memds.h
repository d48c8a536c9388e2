// In-memory datasets: a client dataset built from field definitions (or persistent fields),
// clone cursors over the same rows, indexes, filters and master-detail links of the base.
#pragma once

#include "vcl/db.h"

namespace vcl {

class TClientDataSet : public TDataSet {
public:
  explicit TClientDataSet(TComponent* AOwner = nullptr);
  ~TClientDataSet() override;

  // Creates the empty dataset from FieldDefs (or, when they are empty, from the persistent
  // fields) and opens it.
  void CreateDataSet();
  // Removes every row (of every cursor sharing them).
  void EmptyDataSet();
  // Makes this dataset a second cursor over the rows of source. With reset the clone starts
  // without filter, order and range; without it, it takes the source's filter and order
  // unless keepSettings keeps its own.
  void CloneCursor(TClientDataSet* source, bool reset, bool keepSettings = false);
  bool IsClone() const { return clone_; }
  // Appends a row with the given values in field-definition order (no events besides the store).
  void AppendRecordValues(TRecordValues values);
  bool LogChanges = false;  // kept for callers; changes are not logged

protected:
  void InternalOpen() override;
  void InternalClose() override;

private:
  bool created_ = false;
  bool clone_ = false;
};

// The in-memory table of the other data-access library; the same dataset with an index switch.
class TFDMemTable : public TClientDataSet {
public:
  using TClientDataSet::TClientDataSet;
  bool IndexesActive() const { return indexesActive_; }
  void SetIndexesActive(bool v);

private:
  bool indexesActive_ = true;
  String savedIndexName_;
};

}  // namespace vcl
