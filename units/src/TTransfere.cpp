#include "TTransfere.h"

#include "vcl/memds.h"

namespace {

bool CurrencyFlag(const vcl::TField* f) {
  if (auto* fl = dynamic_cast<const vcl::TFloatField*>(f)) return fl->Currency();
  if (auto* bcd = dynamic_cast<const vcl::TBCDField*>(f)) return bcd->Currency();
  return false;
}

// Re-enables the data-aware controls of a dataset however the copy ends.
struct ControlsOff {
  explicit ControlsOff(vcl::TDataSet* ds) : ds_(ds) { ds_->DisableControls(); }
  ~ControlsOff() { ds_->EnableControls(); }
  vcl::TDataSet* ds_;
};

}  // namespace

void TTransDataSet::CriaCampos() {
  if (!origem_ || !destino_) return;
  if (!origem_->Active()) origem_->Open();
  if (!destino_->IsEmpty()) {
    destino_->First();
    while (!destino_->Eof()) {
      int antes = destino_->RecordCount();
      destino_->Delete();
      if (destino_->RecordCount() >= antes) break;  // a dataset that keeps its rows ends the loop
    }
  }
  destino_->Close();
  auto* cds = dynamic_cast<vcl::TClientDataSet*>(destino_);
  if (cds) cds->SetIndexFieldNames("");
  while (destino_->Fields().Count() > 0) delete destino_->Fields()[destino_->Fields().Count() - 1];
  destino_->FieldDefs().Clear();
  for (vcl::TField* f : origem_->Fields().List()) {
    int size = f->Size();
    if (size == 0 && (f->DataType() == vcl::ftString || f->DataType() == vcl::ftWideString ||
                      f->DataType() == vcl::ftFixedChar))
      size = 1;
    vcl::TFieldType type = f->DataType();
    if (type == vcl::ftCurrency && cds && !CurrencyFlag(f)) type = vcl::ftFloat;
    destino_->FieldDefs().Add(f->FieldName(), type, size, false);
  }
}

void TTransDataSet::TransfereDados() {
  if (!origem_ || !destino_) return;
  ControlsOff o(origem_), d(destino_);
  origem_->First();
  destino_->Open();
  const int n = origem_->FieldCount();
  while (!origem_->Eof()) {
    destino_->Append();
    for (int i = 0; i < n; ++i) destino_->Fields()[i]->SetAsString(origem_->Fields()[i]->AsString());
    destino_->Post();
    origem_->Next();
  }
}
