#include "VXQuery.h"

#include <cctype>
#include <chrono>
#include <optional>
#include <mutex>
#include <thread>

#include "VXDataInternal.h"
#include "vcl/props.h"
#include "VXDialect.h"
#include "VXFields.h"
#include "VXFuncoesDB.h"
#include "vcl/forms.h"

using vcl::String;

// ====================================================================== shared helpers
namespace vxdata {

vcl::TFieldType FieldTypeOf(vcl::TDbDataType t) {
  using D = vcl::TDbDataType;
  switch (t) {
    case D::dtBoolean: return vcl::ftBoolean;
    case D::dtInt16: return vcl::ftSmallint;
    case D::dtInt32: return vcl::ftInteger;
    case D::dtInt64: return vcl::ftLargeint;
    case D::dtSingle:
    case D::dtDouble: return vcl::ftFloat;
    case D::dtCurrency: return vcl::ftCurrency;
    case D::dtBCD: return vcl::ftBCD;
    case D::dtFmtBCD: return vcl::ftFMTBcd;
    case D::dtDate: return vcl::ftDate;
    case D::dtTime: return vcl::ftTime;
    case D::dtDateTime: return vcl::ftDateTime;
    case D::dtDateTimeStamp: return vcl::ftTimeStamp;
    case D::dtAnsiString: return vcl::ftString;
    case D::dtWideString: return vcl::ftWideString;
    case D::dtMemo: return vcl::ftMemo;
    case D::dtWideMemo: return vcl::ftWideMemo;
    case D::dtMemoHandle: return vcl::ftOraClob;
    case D::dtWideMemoHandle: return vcl::ftWideMemo;
    case D::dtBlob: return vcl::ftBlob;
    default: return vcl::ftString;
  }
}

vcl::TField* CreateVXField(vcl::TFieldType type, vcl::TComponent* owner) {
  switch (type) {
    case vcl::ftCurrency: return new TVXFloatField(owner);
    case vcl::ftMemo:
    case vcl::ftFmtMemo:
    case vcl::ftOraClob: return new TVXBlobField(owner);
    default: return vcl::CreateDefaultField(type, owner);
  }
}

void DefineFields(vcl::TFieldDefs& defs, const std::vector<vcl::TDbColumn>& cols) {
  defs.Clear();
  for (const auto& c : cols) {
    String name = c.Name;
    for (int n = 1; defs.IndexOf(name) >= 0; ++n) name = c.Name + "_" + std::to_string(n);
    vcl::TFieldType ft = FieldTypeOf(c.DataType);
    int size = 0;
    if (ft == vcl::ftString || ft == vcl::ftWideString) size = c.Size;
    else if (ft == vcl::ftBCD || ft == vcl::ftFMTBcd) size = c.Scale;
    vcl::TFieldDef* d = defs.Add(name, ft, size, false);
    d->Precision = c.Precision;
  }
}

String Message(const std::exception& e) { return e.what(); }

bool ContainsNoCase(const String& text, const char* upperNeedle) {
  return vcl::UpperCase(text).find(upperNeedle) != String::npos;
}

void RaiseDatabaseError(const std::exception* e, const String& msg) {
  if (auto* db = dynamic_cast<const vcl::EDbError*>(e))
    throw vcl::EDbError(msg, db->Kind, db->ServerCode, db->ServerMessage);
  throw vcl::EDatabaseError(msg);
}

void RefazParams(vcl::TParams& params, const vcl::String& sql, bool positional) {
  vcl::TParams fresh;
  auto parsed = vcl::ParseDbParams(sql, vcl::TServerKind::Firebird);
  for (const vcl::String& name : parsed.Names) {
    if (name.empty() && !positional) continue;
    vcl::TParam* p = fresh.Add(name);
    if (name.empty()) continue;
    if (vcl::TParam* old = params.FindParam(name)) {
      p->DataType = old->DataType;
      p->Value = old->Value;
    }
  }
  params.Clear();
  for (int i = 0; i < fresh.Count(); ++i) {
    vcl::TParam* p = params.Add(fresh[i]->Name);
    p->DataType = fresh[i]->DataType;
    p->Value = fresh[i]->Value;
  }
}

}  // namespace vxdata

// ====================================================================== TVXCustomQuery
namespace {

std::mutex gSettingsMx;
int gTempoFB = 60000;
int gTempoOutros = 30000;
std::function<void(int)> gEspera;

void Espera(int ms) {
  std::function<void(int)> f;
  {
    std::lock_guard lk(gSettingsMx);
    f = gEspera;
  }
  if (f) f(ms);
  else std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Logs a failed statement; a log that cannot be written must not hide the statement's error.
void LogFalha(TVXDatabase& db, const String& texto) {
  try {
    GravaLog(Func_getComputerName(), Func_getIP(), db.NmUsuario, texto);
  } catch (...) {
  }
}

}  // namespace

struct TVXCustomQuery::Impl {
  std::unique_ptr<vcl::IDbStatement> stmt;  // prepared statement of the last run
  // The statement of the last execute while its count of affected rows was not read (kept
  // past a change of text or connection until the next execute).
  std::unique_ptr<vcl::IDbStatement> counted;
  bool countPending = false;
  // Drops the prepared statement (keeping it while its count is unread).
  void Forget() {
    if (countPending && stmt) counted = std::move(stmt);
    stmt.reset();
  }
  String text;
  vcl::IDbConnection* driver = nullptr;
  vcl::IDbTransaction* tx = nullptr;
  String openText;                  // the text the rows were read with
  std::optional<vxdata::TRowTarget> target;  // where edits go (found at the first write)
};

namespace {

// Top-level words and marks of a statement: strings, comments and parenthesised parts left out
// (a parenthesis itself is kept as "(").
std::vector<String> TopLevelTokens(const String& sql) {
  std::vector<String> out;
  int depth = 0;
  size_t i = 0, n = sql.size();
  auto word = [](char c) { return std::isalnum((unsigned char)c) || c == '_' || c == '$' || c == '.'; };
  while (i < n) {
    char c = sql[i];
    if (std::isspace((unsigned char)c)) { ++i; continue; }
    if (c == '-' && i + 1 < n && sql[i + 1] == '-') { while (i < n && sql[i] != '\n') ++i; continue; }
    if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      size_t e = sql.find("*/", i + 2);
      i = e == String::npos ? n : e + 2;
      continue;
    }
    if (c == '\'' || c == '"') {
      size_t e = i + 1;
      while (e < n && sql[e] != c) ++e;
      if (depth == 0) out.push_back(String(1, c));
      i = e + 1;
      continue;
    }
    if (c == '(') { if (depth++ == 0) out.push_back("("); ++i; continue; }
    if (c == ')') { if (depth > 0) --depth; ++i; continue; }
    if (word(c)) {
      size_t s = i;
      while (i < n && word(sql[i])) ++i;
      if (depth == 0) out.push_back(vcl::UpperCase(sql.substr(s, i - s)));
      continue;
    }
    if (depth == 0) out.push_back(String(1, c));
    ++i;
  }
  return out;
}

bool IsPlainName(const String& t) {
  return !t.empty() && (std::isalpha((unsigned char)t[0]) || t[0] == '_');
}

// The table of a SELECT that reads exactly one table ("" otherwise), as written in the text.
String SingleTableOf(const String& sql) {
  std::vector<String> t = TopLevelTokens(sql);
  if (t.empty() || t[0] != "SELECT" || (t.size() > 1 && t[1] == "DISTINCT")) return {};
  size_t from = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    const String& w = t[i];
    if (w == "UNION" || w == "GROUP" || w == "HAVING" || w == "INTERSECT" || w == "EXCEPT") return {};
    if (w == "FROM" && !from) from = i;
  }
  if (!from || from + 1 >= t.size() || !IsPlainName(t[from + 1])) return {};
  size_t k = from + 2;
  if (k < t.size() && t[k] == "AS") ++k;
  static const char* kEnds[] = {"WHERE", "ORDER", "ROWS", "PLAN", "FOR", "LIMIT", "OFFSET", "FETCH"};
  auto isEnd = [](const String& w) {
    for (const char* e : kEnds)
      if (w == e) return true;
    return false;
  };
  if (k < t.size() && IsPlainName(t[k]) && !isEnd(t[k])) ++k;  // alias
  if (k < t.size() && !isEnd(t[k]) && t[k] != ";") return {};
  return t[from + 1];
}

}  // namespace

// Finds the table, its columns among the fields and the key that locates a row.
static vxdata::TRowTarget FindTarget(TVXDatabase& db, vcl::IDbTransaction* tx, const vcl::TDataSet& ds,
                                     const String& explicitTable, const String& text) {
  vxdata::TRowTarget t;
  t.driver = db.Driver();
  t.tx = tx;
  t.table = vcl::Trim(explicitTable);
  if (t.table.empty()) t.table = SingleTableOf(text);
  if (t.table.empty())
    throw vcl::EDatabaseError("Não é possível gravar as alterações: a consulta não lê uma única tabela");
  vxdata::CheckIdentifier(t.table);
  auto st = t.driver->Prepare("SELECT * FROM " + t.table + " WHERE 1 = 0", tx);
  std::vector<String> tableCols;
  for (const auto& c : st->Columns()) tableCols.push_back(c.Name);
  const vcl::TFieldDefs& defs = ds.FieldDefs();
  for (int i = 0; i < defs.Count(); ++i) {
    String col;
    for (const String& c : tableCols)
      if (vcl::SameText(c, defs[i]->Name)) col = c;
    t.columns.push_back(col);
  }
  t.keys = vxdata::KeyFieldsOf(ds);
  if (t.keys.empty()) {
    // the table's primary key, when every column of it is among the fields
    const bool pg = t.driver->ServerKind() == vcl::TServerKind::PostgreSQL;
    auto pk = t.driver->Prepare(
        pg ? "SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid "
             "AND a.attnum = ANY(i.indkey) WHERE i.indrelid = to_regclass(?) AND i.indisprimary"
           : "SELECT TRIM(s.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS rc JOIN RDB$INDEX_SEGMENTS s "
             "ON s.RDB$INDEX_NAME = rc.RDB$INDEX_NAME WHERE rc.RDB$RELATION_NAME = ? "
             "AND rc.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'",
        tx);
    pk->SetParam(0, pg ? t.table : vcl::UpperCase(t.table));
    auto cur = pk->Open();
    std::vector<vcl::Variant> row;
    std::vector<int> keys;
    bool all = true;
    while (cur->Fetch(row)) {
      String name = row[0].AsString();
      int found = -1;
      for (size_t i = 0; i < t.columns.size(); ++i)
        if (!t.columns[i].empty() && vcl::SameText(t.columns[i], name)) found = int(i);
      if (found < 0) all = false;
      else keys.push_back(found);
    }
    cur->Close();
    if (all) t.keys = keys;
  }
  return t;
}

TVXCustomQuery::TVXCustomQuery(vcl::TComponent* AOwner)
    : vcl::TDataSet(AOwner), sql_(std::make_unique<vcl::TStringList>()), d_(std::make_unique<Impl>()) {
  sql_->OnChange = [this](vcl::TObject*) { SQLChanged(); };
}

TVXCustomQuery::~TVXCustomQuery() {
  try {
    Close();
  } catch (...) {
  }
  d_->stmt.reset();
  d_->counted.reset();
  if (database_) database_->RemoveFreeNotification(this);
  if (connection_ && connection_ != database_) connection_->RemoveFreeNotification(this);
}

void TVXCustomQuery::SetDatabase(TVXDatabase* Value) {
  if (database_ && database_ != Value && database_ != connection_) database_->RemoveFreeNotification(this);
  database_ = Value;
  d_->Forget();
  if (Value) {
    Value->FreeNotification(this);
    if (connection_ && connection_ != Value) connection_->RemoveFreeNotification(this);
    connection_ = Value;
    Transaction = nullptr;
    UpdateTransaction = nullptr;
  }
}

void TVXCustomQuery::SetConnection(TVXCustomDatabase* Value) {
  if (connection_ && connection_ != Value && connection_ != database_) connection_->RemoveFreeNotification(this);
  connection_ = Value;
  d_->Forget();
  if (Value) Value->FreeNotification(this);
}

void TVXCustomQuery::Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) {
  vcl::TDataSet::Notification(AComponent, Operation);
  if (Operation != vcl::TOperation::opRemove) return;
  if (AComponent == database_ || AComponent == connection_) {
    d_->Forget();
    d_->driver = nullptr;
    d_->tx = nullptr;
    if (AComponent == database_) database_ = nullptr;
    if (AComponent == connection_) connection_ = nullptr;
  }
}

String TVXCustomQuery::DriverName() const { return database_ ? database_->DriverName : String(); }

void TVXCustomQuery::SetTemposLimite(int firebirdMs, int outrosMs) {
  std::lock_guard lk(gSettingsMx);
  gTempoFB = firebirdMs;
  gTempoOutros = outrosMs;
}
int TVXCustomQuery::TempoLimiteFB() {
  std::lock_guard lk(gSettingsMx);
  return gTempoFB;
}
int TVXCustomQuery::TempoLimiteOutros() {
  std::lock_guard lk(gSettingsMx);
  return gTempoOutros;
}

void TVXCustomQuery::SQLChanged() {
  d_->Forget();
  vxdata::RefazParams(params_, sql_->Text(), true);
}

void TVXCustomQuery::ResolveDatabase() {
  if (database_) return;
  if (connection_) {
    auto* db = dynamic_cast<TVXDatabase*>(connection_);
    if (!db)
      throw vcl::EDatabaseError("A conexão de " + Name() + " não é um TVXDatabase");
    SetDatabase(db);
    return;
  }
  if (!vcl::Application) return;
  vcl::TComponent* tabela = vcl::Application->FindComponent("Tabela");
  if (!tabela) return;
  if (auto* db = dynamic_cast<TVXDatabase*>(tabela->FindComponent("IBDatabase"))) SetDatabase(db);
}

TVXDatabase& TVXCustomQuery::RequireDatabase() {
  ResolveDatabase();
  if (!database_) throw vcl::EDatabaseError("Conexão com o banco de dados não definida em " + Name());
  return *database_;
}

vcl::IDbTransaction* TVXCustomQuery::PhysicalTransaction(bool forUpdate) {
  TVXTransaction* t = forUpdate && UpdateTransaction ? UpdateTransaction : Transaction;
  if (t && t->Connection() == database_) return &t->Handle();
  return nullptr;  // the connection's own transaction
}

void TVXCustomQuery::SetActive(bool Value) {
  if (Value && !Active()) ResolveDatabase();
  vcl::TDataSet::SetActive(Value);
}

String TVXCustomQuery::TextoExecucao() { return sql_->Text(); }

namespace {
void BindParams(vcl::IDbStatement& st, const vcl::TParams& params) {
  for (int i = 0; i < st.ParamCount(); ++i) {
    String name = st.ParamName(i);
    const vcl::TParam* p = nullptr;
    if (!name.empty()) {
      p = params.FindParam(name);
      if (!p) throw vcl::EDatabaseError("Parâmetro '" + name + "' não encontrado");
    } else if (i < params.Count()) {
      p = params[i];
    }
    st.SetParam(i, p ? p->Value : vcl::Variant());
  }
}
}  // namespace

// Prepares text (reusing the statement of the last run when nothing changed), binds the
// parameters and hands it to run. A statement orphaned by a reconnection is prepared again.
template <class Run>
static auto RunStatement(TVXDatabase& db, vcl::IDbTransaction* tx, const String& text, const vcl::TParams& params,
                         int timeout, std::unique_ptr<vcl::IDbStatement>& stmt, String& stmtText,
                         vcl::IDbConnection*& stmtDriver, vcl::IDbTransaction*& stmtTx, Run run) {
  vcl::IDbConnection* drv = db.Driver();
  if (!drv || !drv->Connected()) throw vcl::EDatabaseError("Conexão com o banco de dados não está aberta");
  bool reused = stmt && stmtText == text && stmtDriver == drv && stmtTx == tx;
  for (;;) {
    if (!reused) {
      stmt.reset();
      stmt = drv->Prepare(text, tx);
      stmtText = text;
      stmtDriver = drv;
      stmtTx = tx;
    }
    try {
      BindParams(*stmt, params);
      stmt->SetTimeout(timeout);
      return run(*stmt);
    } catch (const vcl::EDbError& e) {
      if (!reused || e.Kind != vcl::TDbErrorKind::Usage) {
        if (e.Kind == vcl::TDbErrorKind::Usage || e.Kind == vcl::TDbErrorKind::Connection) stmt.reset();
        throw;
      }
      reused = false;  // stale statement: prepare once more
    }
  }
}

void TVXCustomQuery::Executa(const String& text) {
  TVXDatabase& db = RequireDatabase();
  rowsAffected_ = 0;
  d_->countPending = false;
  d_->counted.reset();
  db.ComRecuperacao(this, [&] {  // runs again after a restored connection
    RunStatement(db, PhysicalTransaction(true), text, params_, timeout_, d_->stmt, d_->text, d_->driver, d_->tx,
                 [](vcl::IDbStatement& st) { st.Run(); });
  });
  d_->countPending = true;  // the count is a message of its own on a Firebird server: asked when read
}

int64_t TVXCustomQuery::RowsAffected() const {
  if (d_->countPending) {
    vcl::IDbStatement* st = d_->counted ? d_->counted.get() : d_->stmt.get();
    rowsAffected_ = st ? st->RowsAffected() : 0;
    d_->countPending = false;
    d_->counted.reset();
  }
  return rowsAffected_;
}

void TVXCustomQuery::OpenCursor(bool) {
  TVXDatabase& db = RequireDatabase();
  String text = TextoExecucao();
  if (d_->countPending && !d_->counted) d_->Forget();  // opening would clear the unread count
  auto cursor = db.ComRecuperacao(this, [&] {  // runs again after a restored connection
    return RunStatement(db, PhysicalTransaction(false), text, params_, timeout_, d_->stmt, d_->text, d_->driver,
                        d_->tx, [](vcl::IDbStatement& st) { return st.Open(); });
  });
  vxdata::DefineFields(FieldDefs(), cursor->Columns());
  d_->openText = text;
  d_->target.reset();
  ClearRows();
  if (int64_t pending = cursor->PendingRows(); pending > 0) ReserveRows(size_t(pending));
  LoadRows(*cursor);
  cursor->Close();
}

void TVXCustomQuery::InternalClose() {
  d_->target.reset();
  vcl::TDataSet::InternalClose();
}

// Edits of an open query are written to its table in the update transaction.
const vxdata::TRowTarget& TVXCustomQuery::WriteTarget() {
  TVXDatabase& db = RequireDatabase();
  if (!d_->target || d_->target->driver != db.Driver())
    d_->target = FindTarget(db, PhysicalTransaction(true), *this, UpdateTableName, d_->openText);
  return *d_->target;
}

void TVXCustomQuery::ApplyInsert(vcl::TRecordValues& newValues) {
  vxdata::InsertRow(WriteTarget(), FieldDefs(), newValues);
}

void TVXCustomQuery::ApplyUpdate(const vcl::TRecordValues& oldValues, vcl::TRecordValues& newValues) {
  vxdata::UpdateRow(WriteTarget(), FieldDefs(), oldValues, newValues);
}

void TVXCustomQuery::ApplyDelete(const vcl::TRecordValues& oldValues) {
  vxdata::DeleteRow(WriteTarget(), FieldDefs(), oldValues);
}

void TVXCustomQuery::DoBeforeDelete() {
  if (BloqueiaDelete) vcl::Abort();
}

vcl::TField* TVXCustomQuery::CreateFieldForDef(const vcl::TFieldDef& def) { return GetFieldClass(def.DataType); }

vcl::TFieldType TVXCustomQuery::GetFieldType(vcl::TDbDataType t) const { return vxdata::FieldTypeOf(t); }

vcl::TField* TVXCustomQuery::GetFieldClass(vcl::TFieldType FieldType) {
  return vxdata::CreateVXField(FieldType, this);
}

// ====================================================================== TVXQuery
TVXQuery::TVXQuery(vcl::TComponent* AOwner) : TVXCustomQuery(AOwner), cache_(std::make_unique<vx::dialect::TDialectCache>()) {}

TVXQuery::~TVXQuery() {
  try {
    Close();
  } catch (...) {
  }
}

void TVXQuery::SetEspera(std::function<void(int)> espera) {
  std::lock_guard lk(gSettingsMx);
  gEspera = std::move(espera);
}

bool TVXQuery::EhSelect(const String& text) {
  String head = vcl::UpperCase(text.substr(0, 6));
  return head.find("UPDATE") == String::npos && head.find("INSERT") == String::npos &&
         head.find("DELETE") == String::npos;
}

int TVXQuery::CountChar(const String& piece, const String& text) {
  if (piece.empty()) return 0;
  int n = 0;
  for (size_t p = text.find(piece); p != String::npos; p = text.find(piece, p + 1)) ++n;
  return n;
}

void TVXQuery::CheckSQLQuery() {
  TVXDatabase& db = RequireDatabase();
  const String text = sql_->Text();
  vx::dialect::ColumnQuery columns = [&db](const std::string& sql) {
    TVXQuery q;
    q.SetDatabase(&db);
    q.SQL().SetText(sql);
    q.Open();
    std::vector<std::string> out;
    for (q.First(); !q.Eof(); q.Next()) out.push_back(q.Fields()[0]->AsString());
    return out;
  };
  String platformDriver = connection_ ? connection_->DriverName : String();
  rewritten_ = cache_->Rewrite(text, db.DriverName, columns, platformDriver);
  cacheHit_ = cache_->LastWasHit();
  if (!cacheHit_) {
    FSQLOriginal = cache_->SQLOriginal();
    FSQLAnterior = cache_->SQLAnterior();
  }
  if (db.GravaLog && db.DadosGravaLog())
    GravaLog(db.DadosGravaLog()->NmMaquina, db.DadosGravaLog()->NrIP, db.NmUsuario, rewritten_);
}

void TVXQuery::ArrumaStringsSQL() {
  TVXDatabase& db = RequireDatabase();
  sql_->SetText(vx::dialect::ArrumaStringsSQL(sql_->Text(), db.DriverName));
}

String TVXQuery::TextoExecucao() {
  CheckSQLQuery();
  return rewritten_;
}

void TVXQuery::OpenCursor(bool InfoQuery) {
  FbCarregado = true;
  TVXCustomQuery::OpenCursor(InfoQuery);
}

void TVXQuery::Open() {
  try {
    ResolveDatabase();
    if (!TimeOutOpen || DriverName() == "PG") timeout_ = 0;
    Transaction = nullptr;
    UpdateTransaction = nullptr;
    if (!EhSelect(sql_->Text())) ExecSQL();
    else vcl::TDataSet::Open();
  } catch (const vcl::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    vxdata::RaiseDatabaseError(&e, "Erro VXQuery.Open: " + vxdata::Message(e));
  }
}

static int TempoDoDriver(const TVXDatabase& db, bool tempoLimite) {
  if (!tempoLimite) return 0;
  return db.DriverName == "FB" ? TVXCustomQuery::TempoLimiteFB() : TVXCustomQuery::TempoLimiteOutros();
}

void TVXQuery::ExecSQL() {
  TVXDatabase& db = RequireDatabase();
  CheckSQLQuery();
  timeout_ = TempoDoDriver(db, TempoLimite);
  try {
    Executa(rewritten_);
  } catch (const std::exception& e) {
    String msg = vxdata::Message(e);
    LogFalha(db, "ExecSQL (" + msg + "): " + rewritten_);
    if (vxdata::ContainsNoCase(msg, "TIMEOUT EXPIRED")) msg = "ERRO PROVÁVEL DE DEADLOCK :\r\r" + rewritten_;
    vxdata::RaiseDatabaseError(&e, msg);
  }
}

void TVXQuery::TryExecSQL() {
  TVXDatabase& db = RequireDatabase();
  CheckSQLQuery();
  timeout_ = TempoDoDriver(db, TempoLimite);
  int tentativas = 0;
  for (;;) {
    if (tentativas > 0) Espera(1000);
    try {
      Executa(rewritten_);
      return;
    } catch (const std::exception& e) {
      ++tentativas;
      String msg = vxdata::Message(e);
      bool retry = vxdata::ContainsNoCase(msg, "TIMEOUT EXPIRED") || vxdata::ContainsNoCase(msg, "DEADLOCK");
      if (!retry || tentativas > 3) {
        LogFalha(db, "TryExecSQL (Tentativa: " + std::to_string(tentativas) + ") (" + msg + "): " + rewritten_);
        vxdata::RaiseDatabaseError(&e, msg);
      }
    }
  }
}

void TVXCustomQuery::GetPropInfos(std::vector<const vcl::TPropInfo*>& out) const {
  vcl::TDataSet::GetPropInfos(out);
  static const vcl::TPropInfo props[] = {
      VX_PROP_REF(TVXCustomQuery, "Database", TVXDatabase, Database, SetDatabase),
      VX_PROP(TVXCustomQuery, "SQL", o.SQL().Text(), o.SQL().SetText(v.AsString())),
  };
  vcl::AppendInfos(out, props);
}
