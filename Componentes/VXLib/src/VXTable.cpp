#include "VXTable.h"

#include <cctype>

#include "VXDataInternal.h"
#include "vcl/props.h"

using vcl::String;

namespace {

String TrimBlanks(const String& s) { return vcl::Trim(s); }
using vxdata::CheckIdentifier;

// The primary key's columns of a table, in key order, from the server's catalogue (none for a
// table without one, or one named with its schema).
std::vector<String> ChavePrimaria(vcl::IDbConnection& con, const String& tabela) {
  std::vector<String> chave;
  if (tabela.find('.') != String::npos) return chave;
  const bool pg = con.ServerKind() == vcl::TServerKind::PostgreSQL;
  auto st = con.Prepare(
      pg ? "SELECT a.attname FROM pg_index i JOIN pg_class c ON c.oid = i.indrelid "
           "JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY(i.indkey) "
           "WHERE i.indisprimary AND c.relname = ? AND pg_table_is_visible(c.oid) "
           "ORDER BY array_position(i.indkey::int2[], a.attnum)"
         : "SELECT S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS C "
           "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
           "WHERE C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY S.RDB$FIELD_POSITION");
  st->SetParam(0, pg ? vcl::LowerCase(tabela) : vcl::UpperCase(tabela));
  auto cursor = st->Open();
  std::vector<vcl::Variant> linha;
  while (cursor->Fetch(linha)) chave.push_back(vcl::UpperCase(TrimBlanks(linha[0].AsString())));
  return chave;
}

}  // namespace

// The key order of the table last read, by table name.
struct TVXCustomTable::Impl {
  String tabela;
  std::vector<String> chave;
  vcl::IDbConnection* driver = nullptr;
};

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
  String lista = "*";
  if (const auto omitidos = vcl::SplitFieldNames(vcl::StringReplace(CamposOmitidos, ",", ";")); !omitidos.empty()) {
    // The table's columns, from a query that reads no row.
    auto st = db.Driver()->Prepare("SELECT * FROM " + TableName + " WHERE 1 = 0");
    auto vazio = st->Open();
    lista.clear();
    for (const auto& c : vazio->Columns()) {
      bool fora = false;
      for (const String& o : omitidos) fora = fora || vcl::SameText(vcl::Trim(o), c.Name);
      if (fora) continue;
      CheckIdentifier(c.Name);
      lista += (lista.empty() ? "" : ", ") + c.Name;
    }
    vazio->Close();
    if (lista.empty()) throw vcl::EDatabaseError("Nenhum campo a ler em " + TableName);
  }
  auto keys = vcl::SplitFieldNames(IndexFieldNames());
  for (const String& k : keys) CheckIdentifier(k);
  std::unique_ptr<vcl::IDbStatement> st;
  auto cursor = db.ComRecuperacao(this, [&] {  // runs again after a restored connection
    String sql = "SELECT " + lista + " FROM " + TableName;
    std::vector<String> ordem = keys;
    if (ordem.empty()) {  // no order asked: the key's, so that an altered row keeps its place
      if (d_->driver != db.Driver() || d_->tabela != TableName) {
        d_->chave = ChavePrimaria(*db.Driver(), TableName);
        d_->tabela = TableName;
        d_->driver = db.Driver();
      }
      ordem = d_->chave;
    }
    for (size_t i = 0; i < ordem.size(); ++i) sql += (i ? ", " : " ORDER BY ") + ordem[i];
    st = db.Driver()->Prepare(sql);
    return st->Open();
  });
  vxdata::DefineFields(FieldDefs(), cursor->Columns());
  // Persistent key fields that the table lacks fail here as in the first opening.
  for (vcl::TField* f : Fields().List())
    if (f->FieldKind() == vcl::fkData && FieldDefs().IndexOf(f->FieldName()) < 0)
      throw vcl::EDatabaseError("Campo '" + f->FieldName() + "' não encontrado");
  ClearRows();
  if (int64_t pending = cursor->PendingRows(); pending > 0) ReserveRows(size_t(pending));
  vcl::TDataSet::LoadRows(*cursor);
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

vxdata::TRowTarget TVXCustomTable::Target() {
  TVXDatabase& db = RequireDatabase();
  vxdata::TRowTarget t;
  t.driver = db.Driver();
  t.table = TableName;
  for (int i = 0; i < FieldDefs().Count(); ++i) t.columns.push_back(FieldDefs()[i]->Name);
  t.keys = vxdata::KeyFieldsOf(*this);
  return t;
}

void TVXCustomTable::ApplyInsert(vcl::TRecordValues& newValues) { vxdata::InsertRow(Target(), FieldDefs(), newValues); }

void TVXCustomTable::ApplyUpdate(const vcl::TRecordValues& oldValues, vcl::TRecordValues& newValues) {
  vxdata::UpdateRow(Target(), FieldDefs(), oldValues, newValues);
}

void TVXCustomTable::ApplyDelete(const vcl::TRecordValues& oldValues) {
  vxdata::DeleteRow(Target(), FieldDefs(), oldValues);
}

// ====================================================================== row writing
namespace vxdata {

// Names the components put into their statements come from their own configuration; anything
// that is not a plain (optionally schema-qualified) identifier is refused.
void CheckIdentifier(const String& name) {
  bool ok = !name.empty();
  for (char c : name)
    if (!(std::isalnum((unsigned char)c) || c == '_' || c == '$' || c == '.')) ok = false;
  if (!ok) throw vcl::EDatabaseError("Nome de tabela ou campo inválido: " + name);
}

std::vector<int> KeyFieldsOf(const vcl::TDataSet& ds) {
  std::vector<int> keys;
  for (vcl::TField* f : ds.Fields().List())
    if (f->FieldKind() == vcl::fkData && (f->ProviderFlags & vcl::pfInKey)) {
      int i = ds.FieldDefs().IndexOf(f->FieldName());
      if (i >= 0) keys.push_back(i);
    }
  return keys;
}

namespace {

struct Where {
  String text;
  std::vector<vcl::Variant> values;
};

// WHERE over the key columns, or over every comparable column when there is none.
Where BuildWhere(const TRowTarget& t, const vcl::TFieldDefs& defs, const vcl::TRecordValues& oldValues) {
  std::vector<int> cols = t.keys;
  if (cols.empty())
    for (int i = 0; i < defs.Count(); ++i)
      if (!vcl::IsBlobFieldType(defs[i]->DataType)) cols.push_back(i);
  Where w;
  for (int c : cols) {
    const String& name = t.columns[size_t(c)];
    if (name.empty()) continue;
    CheckIdentifier(name);
    w.text += w.text.empty() ? " WHERE " : " AND ";
    const vcl::Variant& v = oldValues[size_t(c)];
    if (v.IsNull()) {
      w.text += name + " IS NULL";
    } else {
      w.text += name + " = ?";
      w.values.push_back(v);
    }
  }
  return w;
}

void CheckOneRow(int64_t n) {
  if (n == 0)
    throw vcl::EDatabaseError("Registro não encontrado ou alterado por outro usuário. Atualize os dados e tente novamente.");
}

int64_t Run(const TRowTarget& t, const String& sql, const std::vector<vcl::Variant>& a,
            const std::vector<vcl::Variant>& b = {}) {
  auto st = t.driver->Prepare(sql, t.tx);
  int k = 0;
  for (auto& v : a) st->SetParam(k++, v);
  for (auto& v : b) st->SetParam(k++, v);
  return st->Execute();
}

}  // namespace

void InsertRow(const TRowTarget& t, const vcl::TFieldDefs& defs, const vcl::TRecordValues& values) {
  CheckIdentifier(t.table);
  String cols, marks;
  std::vector<vcl::Variant> params;
  for (int i = 0; i < defs.Count(); ++i) {
    const String& name = t.columns[size_t(i)];
    if (name.empty() || values[size_t(i)].IsNull()) continue;
    CheckIdentifier(name);
    cols += (cols.empty() ? "" : ", ") + name;
    marks += marks.empty() ? "?" : ", ?";
    params.push_back(values[size_t(i)]);
  }
  String sql = params.empty() ? "INSERT INTO " + t.table + " DEFAULT VALUES"
                              : "INSERT INTO " + t.table + " (" + cols + ") VALUES (" + marks + ")";
  Run(t, sql, params);
}

void UpdateRow(const TRowTarget& t, const vcl::TFieldDefs& defs, const vcl::TRecordValues& oldValues,
               const vcl::TRecordValues& newValues) {
  CheckIdentifier(t.table);
  String set;
  std::vector<vcl::Variant> params;
  for (int i = 0; i < defs.Count(); ++i) {
    const String& name = t.columns[size_t(i)];
    const vcl::Variant &o = oldValues[size_t(i)], &n = newValues[size_t(i)];
    if (name.empty() || (o.IsNull() == n.IsNull() && (o.IsNull() || o == n))) continue;
    CheckIdentifier(name);
    set += (set.empty() ? "" : ", ") + name + " = ?";
    params.push_back(n);
  }
  if (set.empty()) return;
  Where w = BuildWhere(t, defs, oldValues);
  CheckOneRow(Run(t, "UPDATE " + t.table + " SET " + set + w.text, params, w.values));
}

void DeleteRow(const TRowTarget& t, const vcl::TFieldDefs& defs, const vcl::TRecordValues& oldValues) {
  CheckIdentifier(t.table);
  Where w = BuildWhere(t, defs, oldValues);
  CheckOneRow(Run(t, "DELETE FROM " + t.table + w.text, w.values));
}

}  // namespace vxdata

void TVXTable::Append() {
  Last();
  Insert();
}

void TVXCustomTable::GetPropInfos(std::vector<const vcl::TPropInfo*>& out) const {
  vcl::TDataSet::GetPropInfos(out);
  static const vcl::TPropInfo props[] = {
      VX_PROP_REF(TVXCustomTable, "Database", TVXDatabase, Database, SetDatabase),
      VX_PROP(TVXCustomTable, "TableName", o.TableName, o.TableName = v.AsString()),
  };
  vcl::AppendInfos(out, props);
}
