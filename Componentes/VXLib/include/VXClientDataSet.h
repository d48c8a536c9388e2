// An editable in-memory dataset filled from its own SQL through an internal TVXQuery. Changes
// stay in memory; nothing is written back to the database.
#pragma once

#include <memory>

#include "VXDatabase.h"
#include "vcl/memds.h"
#include "vcl/strings.h"

class TVXQuery;

class TVXClientDataSet : public vcl::TClientDataSet {
public:
  explicit TVXClientDataSet(vcl::TComponent* AOwner = nullptr);
  ~TVXClientDataSet() override;

  TVXDatabase* Database() const { return database_; }
  void SetDatabase(TVXDatabase* Value);

  // The statement; changing it re-reads the parameters, keeping same-named values.
  vcl::TStringList& SQL() { return *sql_; }
  void SetSQL(const vcl::TStrings& Value);
  // The statement after parameter parsing.
  const vcl::String& Text() const { return text_; }
  vcl::TParams& Params() { return params_; }
  vcl::TParam* ParamByName(std::string_view name) const { return params_.ParamByName(name); }
  // While set, SQL changes refresh Text only (reading the stored component).
  bool Loading = false;

  void Open();
  void Close();
  void SetActive(bool Value) override;

  TVXQuery* Query() const { return query_.get(); }
  vcl::TClientDataSet* MemTable() const { return memTable_.get(); }

protected:
  void InternalOpen() override;

private:
  void SQLChanged();
  void ParseParams();
  TVXDatabase* database_ = nullptr;
  std::unique_ptr<vcl::TStringList> sql_;
  vcl::String text_;
  vcl::TParams params_;
  std::unique_ptr<TVXQuery> query_;
  std::unique_ptr<vcl::TClientDataSet> memTable_;
  bool loading_ = false;
};
