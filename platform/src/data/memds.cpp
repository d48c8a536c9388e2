#include "vcl/memds.h"

namespace vcl {

TClientDataSet::TClientDataSet(TComponent* AOwner) : TDataSet(AOwner) {}
TClientDataSet::~TClientDataSet() = default;

void TClientDataSet::InternalOpen() {
  if (!created_ && !clone_) DatabaseError("Provedor de dados ou pacote de dados ausente");
}

void TClientDataSet::InternalClose() {
  created_ = false;
  clone_ = false;
  NewStore();
}

void TClientDataSet::CreateDataSet() {
  Close();
  if (FieldDefs().Count() == 0) {
    for (TField* f : Fields().List())
      if (f->FieldKind() == fkData) FieldDefs().Add(f->FieldName(), f->DataType(), f->Size(), f->Required());
  }
  if (FieldDefs().Count() == 0) DatabaseError("Nenhum campo definido para o conjunto de dados");
  NewStore();
  created_ = true;
  try {
    Open();
  } catch (...) {
    created_ = false;
    throw;
  }
}

void TClientDataSet::EmptyDataSet() {
  CheckActive();
  if (State() == dsEdit || State() == dsInsert) Cancel();
  ClearRows();
  RebuildView();
  First();
}

void TClientDataSet::AppendRecordValues(TRecordValues values) {
  CheckActive();
  CheckBrowseMode();
  AddRow(std::move(values));
  DataEvent(deDataSetChange);
}

void TClientDataSet::CloneCursor(TClientDataSet* source, bool reset, bool keepSettings) {
  if (!source || !source->Active()) DatabaseError("Não é possível executar esta operação em um conjunto de dados fechado");
  if (source->State() == dsEdit || source->State() == dsInsert) source->CheckBrowseMode();
  Close();
  ShareStore(*source);
  if (reset) {
    SetFilter("");
    SetFiltered(false);
    SetIndexFieldNames("");
    IndexDefs().Clear();
  } else if (!keepSettings) {
    SetFilter(source->Filter());
    SetFilterOptions(source->FilterOptions());
    SetFiltered(source->Filtered());
    IndexDefs() = source->IndexDefs();
    if (!source->IndexName().empty()) SetIndexName(source->IndexName());
    else SetIndexFieldNames(source->IndexFieldNames());
  }
  clone_ = true;
  try {
    Open();
  } catch (...) {
    clone_ = false;
    throw;
  }
}

void TFDMemTable::SetIndexesActive(bool v) {
  if (v == indexesActive_) return;
  indexesActive_ = v;
  if (!v) {
    savedIndexName_ = IndexName();
    if (!savedIndexName_.empty()) SetIndexName("");
  } else if (!savedIndexName_.empty() && IndexDefs().IndexOf(savedIndexName_) >= 0) {
    SetIndexName(savedIndexName_);
  }
}

}  // namespace vcl
