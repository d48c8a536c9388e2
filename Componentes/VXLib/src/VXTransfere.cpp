#include "VXTransfere.h"

#include "vcl/db.h"
#include "vcl/memds.h"

namespace vx {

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

void TCopiaDataSet::CriaCampos() {
  vcl::TDataSet* origem = origem_;
  vcl::TDataSet* destino = destino_;
  if (!origem || !destino) return;
  if (!origem->Active()) origem->Open();
  if (!destino->IsEmpty()) {
    destino->First();
    while (!destino->Eof()) {
      int antes = destino->RecordCount();
      destino->Delete();
      if (destino->RecordCount() >= antes) break;  // a dataset that keeps its rows ends the loop
    }
  }
  destino->Close();
  auto* cds = dynamic_cast<vcl::TClientDataSet*>(destino);
  if (cds) cds->SetIndexFieldNames("");
  while (destino->Fields().Count() > 0) delete destino->Fields()[destino->Fields().Count() - 1];
  destino->FieldDefs().Clear();
  for (vcl::TField* f : origem->Fields().List()) {
    int size = f->Size();
    if (size == 0 && (f->DataType() == vcl::ftString || f->DataType() == vcl::ftWideString ||
                      f->DataType() == vcl::ftFixedChar))
      size = 1;
    vcl::TFieldType type = f->DataType();
    if (type == vcl::ftCurrency &&
        (regra_ == TMoedaComoFloat::Sempre || (cds && !CurrencyFlag(f))))
      type = vcl::ftFloat;
    destino->FieldDefs().Add(f->FieldName(), type, size, false);
  }
}

void TCopiaDataSet::TransfereDados() {
  vcl::TDataSet* origem = origem_;
  vcl::TDataSet* destino = destino_;
  if (!origem || !destino) return;
  ControlsOff o(origem), d(destino);
  origem->First();
  destino->Open();
  const int n = origem->FieldCount();
  while (!origem->Eof()) {
    destino->Append();
    for (int i = 0; i < n; ++i) destino->Fields()[i]->SetAsString(origem->Fields()[i]->AsString());
    destino->Post();
    origem->Next();
  }
}

}  // namespace vx
