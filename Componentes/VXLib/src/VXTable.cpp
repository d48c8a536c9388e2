#include "VXTable.h"

#include <cctype>

#include "VXDataInternal.h"

using vcl::String;

namespace {

String TrimBlanks(const String& s) { return vcl::Trim(s); }

// Names the component puts into its statements come from its own configuration; anything that is
// not a plain (optionally schema-qualified) identifier is refused.
void CheckIdentifier(const String& name) {
  bool ok = !name.empty();
  for (char c : name)
    if (!(std::isalnum((unsigned char)c) || c == '_' || c == '$' || c == '.')) ok = false;
  if (!ok) throw vcl::EDatabaseError("Nome de tabela ou campo inválido: " + name);
}

bool IsWhereColumn(vcl::TFieldType t) { return !vcl::IsBlobFieldType(t); }

}  // namespace

struct TVXCustomTable::Impl {};

TVXCustomTable::TVXCustomTable(vcl::TComponent* AOwner) : vcl::TDataSet(AOwner), d_(std::make_unique<Impl>()) {
  LiveWindowParanoic = true;
  SilentMode = true;
  StrsTrim = false;
}

TVXCustomTable::~TVXCustomTable() {
  try {
    Close();
  } catch (...) {
  }
}

void TVXCustomTable::SetDatabase(TVXDatabase* Value) {
  database_ = Value;
  if (Value && !TrimBlanks(Value->User).empty() && Value->DriverName == "Ora") schemaName_ = Value->User;
  else schemaName_.clear();
}

TVXDatabase& TVXCustomTable::RequireDatabase() {
  if (!database_) throw vcl::EDatabaseError("Conexão com o banco de dados não definida em " + Name());
  vcl::IDbConnection* drv = database_->Driver();
  if (!drv || !drv->Connected()) throw vcl::EDatabaseError("Conexão com o banco de dados não está aberta");
  return *database_;
}

void TVXCustomTable::SetPKFake() {
  for (vcl::TField* f : Fields().List())
    if (f->ProviderFlags & vcl::pfInKey) return;
  String names = TrimBlanks(IndexFieldNames());
  size_t start = 0;
  while (start <= names.size()) {
    size_t semi = names.find(';', start);
    String piece = names.substr(start, semi == String::npos ? String::npos : semi - start);
    if (!piece.empty()) FieldByName(piece)->ProviderFlags |= vcl::pfInKey;
    if (semi == String::npos) break;
    start = semi + 1;
  }
}

void TVXCustomTable::SetActive(bool Value) { vcl::TDataSet::SetActive(Value); }

void TVXCustomTable::OpenCursor(bool) {
  String idx = TrimBlanks(IndexFieldNames());
  if (idx.size() > 4 && vcl::UpperCase(idx.substr(idx.size() - 4)) == " ASC")
    SetIndexFieldNames(idx.substr(0, idx.size() - 4));
  if (!FbCarregado) {
    if (!TrimBlanks(IndexFieldNames()).empty() && FieldCount() > 0) {
      SetPKFake();
      if (CursorKind == TVXCursorKind::ckAutomatic) CursorKind = TVXCursorKind::ckDynamic;
    }
    FbCarregado = true;
  }
  LoadRows();
}

void TVXCustomTable::LoadRows() {
  TVXDatabase& db = RequireDatabase();
  CheckIdentifier(TableName);
  String sql = "SELECT * FROM " + TableName;
  auto keys = vcl::SplitFieldNames(IndexFieldNames());
  if (!keys.empty()) {
    sql += " ORDER BY ";
    for (size_t i = 0; i < keys.size(); ++i) {
      CheckIdentifier(keys[i]);
      sql += (i ? ", " : "") + keys[i];
    }
  }
  auto st = db.Driver()->Prepare(sql);
  auto cursor = st->Open();
  vxdata::DefineFields(FieldDefs(), cursor->Columns());
  // Persistent key fields that the table lacks fail here as in the first opening.
  for (vcl::TField* f : Fields().List())
    if (f->FieldKind() == vcl::fkData && FieldDefs().IndexOf(f->FieldName()) < 0)
      throw vcl::EDatabaseError("Campo '" + f->FieldName() + "' não encontrado");
  ClearRows();
  std::vector<vcl::Variant> row;
  while (cursor->Fetch(row)) LoadRow(std::move(row));
  cursor->Close();
}

void TVXCustomTable::InternalRefresh() {
  ClearRows();
  LoadRows();
}

vcl::TField* TVXCustomTable::CreateFieldForDef(const vcl::TFieldDef& def) {
  return vxdata::CreateVXField(def.DataType, this);
}

void TVXCustomTable::InternalPost() {
  try {
    vcl::TDataSet::InternalPost();
  } catch (const vcl::EAbort&) {
    throw;
  } catch (const vcl::EDatabaseError&) {
    throw;
  } catch (const std::exception& e) {
    throw vcl::EDatabaseError(e.what());
  }
}

void TVXCustomTable::InternalDelete() {
  try {
    vcl::TDataSet::InternalDelete();
  } catch (const vcl::EAbort&) {
    throw;
  } catch (const vcl::EDatabaseError&) {
    throw;
  } catch (const std::exception& e) {
    throw vcl::EDatabaseError(e.what());
  }
}

namespace {

struct Where {
  String text;
  std::vector<vcl::Variant> values;
};

}  // namespace

// WHERE over the key fields (pfInKey), or over every comparable column when there is none.
static Where BuildWhere(const vcl::TDataSet& ds, const vcl::TRecordValues& oldValues) {
  const vcl::TFieldDefs& defs = ds.FieldDefs();
  std::vector<int> cols;
  for (vcl::TField* f : ds.Fields().List())
    if (f->FieldKind() == vcl::fkData && (f->ProviderFlags & vcl::pfInKey)) cols.push_back(defs.IndexOf(f->FieldName()));
  if (cols.empty())
    for (int i = 0; i < defs.Count(); ++i)
      if (IsWhereColumn(defs[i]->DataType)) cols.push_back(i);
  Where w;
  for (int c : cols) {
    if (c < 0) continue;
    CheckIdentifier(defs[c]->Name);
    w.text += w.text.empty() ? " WHERE " : " AND ";
    const vcl::Variant& v = oldValues[size_t(c)];
    if (v.IsNull()) {
      w.text += defs[c]->Name + " IS NULL";
    } else {
      w.text += defs[c]->Name + " = ?";
      w.values.push_back(v);
    }
  }
  return w;
}

static void CheckOneRow(int64_t n) {
  if (n == 0)
    throw vcl::EDatabaseError("Registro não encontrado ou alterado por outro usuário. Atualize os dados e tente novamente.");
}

void TVXCustomTable::ApplyInsert(vcl::TRecordValues& newValues) {
  TVXDatabase& db = RequireDatabase();
  CheckIdentifier(TableName);
  const vcl::TFieldDefs& defs = FieldDefs();
  String cols, marks;
  std::vector<vcl::Variant> values;
  for (int i = 0; i < defs.Count(); ++i) {
    if (newValues[size_t(i)].IsNull()) continue;
    CheckIdentifier(defs[i]->Name);
    cols += (cols.empty() ? "" : ", ") + defs[i]->Name;
    marks += marks.empty() ? "?" : ", ?";
    values.push_back(newValues[size_t(i)]);
  }
  String sql = values.empty() ? "INSERT INTO " + TableName + " DEFAULT VALUES"
                              : "INSERT INTO " + TableName + " (" + cols + ") VALUES (" + marks + ")";
  auto st = db.Driver()->Prepare(sql);
  for (size_t i = 0; i < values.size(); ++i) st->SetParam(int(i), values[i]);
  st->Execute();
}

void TVXCustomTable::ApplyUpdate(const vcl::TRecordValues& oldValues, vcl::TRecordValues& newValues) {
  TVXDatabase& db = RequireDatabase();
  CheckIdentifier(TableName);
  const vcl::TFieldDefs& defs = FieldDefs();
  String set;
  std::vector<vcl::Variant> values;
  for (int i = 0; i < defs.Count(); ++i) {
    const vcl::Variant &o = oldValues[size_t(i)], &n = newValues[size_t(i)];
    if (o.IsNull() == n.IsNull() && (o.IsNull() || o == n)) continue;
    CheckIdentifier(defs[i]->Name);
    set += (set.empty() ? "" : ", ") + defs[i]->Name + " = ?";
    values.push_back(n);
  }
  if (set.empty()) return;
  Where w = BuildWhere(*this, oldValues);
  auto st = db.Driver()->Prepare("UPDATE " + TableName + " SET " + set + w.text);
  int k = 0;
  for (auto& v : values) st->SetParam(k++, v);
  for (auto& v : w.values) st->SetParam(k++, v);
  CheckOneRow(st->Execute());
}

void TVXCustomTable::ApplyDelete(const vcl::TRecordValues& oldValues) {
  TVXDatabase& db = RequireDatabase();
  CheckIdentifier(TableName);
  Where w = BuildWhere(*this, oldValues);
  auto st = db.Driver()->Prepare("DELETE FROM " + TableName + w.text);
  int k = 0;
  for (auto& v : w.values) st->SetParam(k++, v);
  CheckOneRow(st->Execute());
}

void TVXTable::Append() {
  Last();
  Insert();
}
