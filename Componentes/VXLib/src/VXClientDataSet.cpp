#include "VXClientDataSet.h"

#include "VXDataInternal.h"
#include "VXQuery.h"

using vcl::String;

TVXClientDataSet::TVXClientDataSet(vcl::TComponent* AOwner)
    : vcl::TClientDataSet(AOwner),
      sql_(std::make_unique<vcl::TStringList>()),
      query_(std::make_unique<TVXQuery>()),
      memTable_(std::make_unique<vcl::TClientDataSet>()) {
  sql_->OnChange = [this](vcl::TObject*) { SQLChanged(); };
}

TVXClientDataSet::~TVXClientDataSet() {
  try {
    if (Active()) vcl::TClientDataSet::SetActive(false);
    memTable_->Close();
    query_->Close();
  } catch (...) {
  }
}

void TVXClientDataSet::SetDatabase(TVXDatabase* Value) {
  database_ = Value;
  query_->SetDatabase(Value);
}

void TVXClientDataSet::SetSQL(const vcl::TStrings& Value) {
  if (Value.Text() == sql_->Text()) return;
  sql_->Assign(Value);  // OnChange parses the parameters again
}

void TVXClientDataSet::ParseParams() { vxdata::RefazParams(params_, sql_->Text(), false); }

void TVXClientDataSet::SQLChanged() {
  text_ = sql_->Text();
  if (Loading) return;
  ParseParams();
  DataEvent(vcl::deLayoutChange);
}

void TVXClientDataSet::Open() {
  if (Active()) {
    Close();
    query_->Close();
  }
  SetActive(true);
}

void TVXClientDataSet::Close() {
  if (Active()) {
    memTable_->Close();
    query_->Close();
  }
  SetActive(false);
}

void TVXClientDataSet::SetActive(bool Value) {
  if (Value == Active()) return;
  if (Value) {
    try {
      query_->SQL().Assign(*sql_);
      for (int i = 0; i < params_.Count(); ++i)
        if (vcl::TParam* p = query_->FindParam(params_[i]->Name)) {
          p->DataType = params_[i]->DataType;
          p->Value = params_[i]->Value;
        }
      query_->Open();
      memTable_->Close();
      memTable_->Fields();
      memTable_->FieldDefs() = query_->FieldDefs();
      memTable_->CreateDataSet();
      for (query_->First(); !query_->Eof(); query_->Next()) {
        vcl::TRecordValues row;
        row.reserve(size_t(query_->FieldCount()));
        for (vcl::TField* f : query_->Fields().List()) row.push_back(f->Value());
        memTable_->AppendRecordValues(std::move(row));
      }
    } catch (const std::exception& e) {
      throw vcl::Exception(e.what());
    }
    loading_ = true;
    try {
      vcl::TClientDataSet::SetActive(true);
    } catch (...) {
      loading_ = false;
      throw;
    }
    loading_ = false;
  } else {
    vcl::TClientDataSet::SetActive(false);
    try {
      query_->Close();
      memTable_->Close();
    } catch (const std::exception& e) {
      throw vcl::Exception(e.what());
    }
  }
}

void TVXClientDataSet::InternalOpen() {
  if (!loading_) {
    vcl::TClientDataSet::InternalOpen();
    return;
  }
  // Reads the rows of the memory table through the provider.
  FieldDefs() = memTable_->FieldDefs();
  ClearRows();
  ReserveRows(size_t(memTable_->RecordCount()));
  for (memTable_->First(); !memTable_->Eof(); memTable_->Next()) {
    vcl::TRecordValues row;
    for (int i = 0; i < memTable_->FieldDefs().Count(); ++i)
      row.push_back(memTable_->FieldByName(memTable_->FieldDefs()[i]->Name)->Value());
    LoadRow(std::move(row));
  }
}
