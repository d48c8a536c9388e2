// The table component over one database table: rows read in the order of IndexFieldNames (of the
// primary key when it names none, so that an altered row keeps its place on every server),
// edits written back by key (the index fields, even where the database defines no primary key),
// Append that inserts after the last row, and post/delete failures as database errors.
//
//   TVXTable t;
//   t.SetDatabase(&db);
//   t.TableName = "CLIENTE_001";
//   t.SetIndexFieldNames("CODIGO");
//   t.Open();
//   t.Edit(); t.FieldByName("NOME")->SetAsString("X"); t.Post();   // UPDATE ... WHERE CODIGO = :old
#pragma once

#include <memory>

#include "VXDatabase.h"
#include "vcl/db.h"

namespace vxdata {
struct TRowTarget;
}

enum class TVXCursorKind { ckAutomatic, ckDefault, ckDynamic, ckStatic, ckForwardOnly };

class TVXCustomTable : public vcl::TDataSet {
public:
  explicit TVXCustomTable(vcl::TComponent* AOwner = nullptr);
  ~TVXCustomTable() override;

  TVXDatabase* Database() const { return database_; }
  void SetDatabase(TVXDatabase* Value);
  // Schema of the table: the connection's user on Oracle, else empty.
  const vcl::String& SchemaName() const { return schemaName_; }

  vcl::String TableName;
  // Columns never read nor written, separated by ";" or "," (passwords a screen's list must not
  // hold); the others are read as "SELECT *" would.
  vcl::String CamposOmitidos;
  TVXCursorKind CursorKind = TVXCursorKind::ckAutomatic;
  // Fetch, resource and format options the component sets on construction.
  bool LiveWindowParanoic = true;
  bool SilentMode = true;
  bool StrsTrim = false;

  // Marks the index fields as key fields (pfInKey) unless some field already is one.
  void SetPKFake();
  bool Carregado() const { return FbCarregado; }

  void SetActive(bool Value) override;
  // Published to layouts: Database, TableName.
  void GetPropInfos(std::vector<const vcl::TPropInfo*>& out) const override;

protected:
  void OpenCursor(bool InfoQuery = false) override;
  void InternalRefresh() override;
  void InternalPost() override;
  void InternalDelete() override;
  void ApplyInsert(vcl::TRecordValues& newValues) override;
  void ApplyUpdate(const vcl::TRecordValues& oldValues, vcl::TRecordValues& newValues) override;
  void ApplyDelete(const vcl::TRecordValues& oldValues) override;
  vcl::TField* CreateFieldForDef(const vcl::TFieldDef& def) override;

private:
  void LoadRows();
  vxdata::TRowTarget Target();  // where edits are written
  TVXDatabase& RequireDatabase();
  TVXDatabase* database_ = nullptr;
  vcl::String schemaName_;
  bool FbCarregado = false;
  struct Impl;
  std::unique_ptr<Impl> d_;
};

class TVXTable : public TVXCustomTable {
public:
  using TVXCustomTable::TVXCustomTable;
  // Moves to the last row and starts an insert there.
  void Append();
};
