// PostgreSQL driver over libpq. Results are read whole (client-side cursors); inside a transaction
// each statement runs under a savepoint, sent in one round trip through libpq's pipeline mode.
#include <libpq-fe.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <unordered_set>

#include "driver_internal.h"

namespace vcl::dbi {
namespace {

// Type oids of the built-in types.
enum : Oid {
  kBool = 16, kBytea = 17, kChar = 18, kName = 19, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kOid = 26,
  kFloat4 = 700, kFloat8 = 701, kMoney = 790, kBpchar = 1042, kVarchar = 1043, kDate = 1082, kTime = 1083,
  kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700,
};

constexpr const char* kStmtSavepoint = "vx_stmt";

inline bool WordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// Whether a statement may change data or take locks, so that it has to run in the transaction.
// Only a plain query (SELECT, WITH, VALUES, SHOW, TABLE) that names no writing or locking word
// (INSERT, UPDATE, DELETE, MERGE, INTO, FOR SHARE, nextval, setval, *lock*) outside literals, quoted
// names and comments runs on its own: it holds nothing once its result is read.
bool NeedsTransaction(std::string_view sql) {
  bool first = true;
  size_t i = 0;
  while (i < sql.size()) {
    const char c = sql[i];
    if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
      i = sql.find('\n', i);
      if (i == std::string_view::npos) break;
      continue;
    }
    if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
      i = sql.find("*/", i + 2);
      if (i == std::string_view::npos) break;
      i += 2;
      continue;
    }
    if (c == '\'' || c == '"') {
      i = sql.find(c, i + 1);
      if (i == std::string_view::npos) break;
      ++i;
      continue;
    }
    if (c == '$' && (i == 0 || !WordChar(sql[i - 1]))) {  // a dollar-quoted body
      const size_t close = sql.find('$', i + 1);
      if (close == std::string_view::npos) return true;
      const std::string_view tag = sql.substr(i, close - i + 1);
      const size_t end = sql.find(tag, close + 1);
      if (end == std::string_view::npos) return true;
      i = end + tag.size();
      continue;
    }
    if (!WordChar(c)) {
      ++i;
      continue;
    }
    size_t e = i;
    while (e < sql.size() && WordChar(sql[e])) ++e;
    const String w = UpperAscii(sql.substr(i, e - i));
    i = e;
    if (first) {
      first = false;
      if (w != "SELECT" && w != "WITH" && w != "VALUES" && w != "SHOW" && w != "TABLE") return true;
      continue;
    }
    if (w == "INSERT" || w == "UPDATE" || w == "DELETE" || w == "MERGE" || w == "INTO" || w == "SHARE" ||
        w == "NEXTVAL" || w == "SETVAL" || w.find("LOCK") != String::npos)
      return true;
  }
  return first;
}

EDbError MakeError(const PGresult* r, PGconn* conn, bool cancelRequested) {
  String state, msg;
  if (r) {
    const char* s = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    const char* m = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
    const char* d = PQresultErrorField(r, PG_DIAG_MESSAGE_DETAIL);
    state = s ? s : "";
    msg = m ? m : PQresultErrorMessage(r);
    if (d && *d) msg += String("\n") + d;
  }
  if (msg.empty() && conn) msg = PQerrorMessage(conn);
  while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
  TDbErrorKind kind = TDbErrorKind::Other;
  if (state == "40P01" || state == "40001" || state == "55P03") kind = TDbErrorKind::Deadlock;
  else if (state == "23505") kind = TDbErrorKind::UniqueViolation;
  else if (state == "23503") kind = TDbErrorKind::ForeignKey;
  else if (state == "57014") kind = cancelRequested ? TDbErrorKind::Cancelled : TDbErrorKind::Timeout;
  else if (state.rfind("08", 0) == 0 || state == "57P01" || state == "57P02" || state == "57P03" ||
           (conn && PQstatus(conn) == CONNECTION_BAD))
    kind = TDbErrorKind::ConnectionLost;
  String up = UpperAscii(msg);
  String text = msg;
  if (kind == TDbErrorKind::Timeout) text = "TIMEOUT EXPIRED: " + msg;
  else if (kind == TDbErrorKind::Deadlock && up.find("DEADLOCK") == String::npos) text = "DEADLOCK: " + msg;
  else if (kind == TDbErrorKind::UniqueViolation && up.find("PRIMARY") == String::npos)
    text = "PRIMARY or UNIQUE KEY violation: " + msg;
  return EDbError(text, kind, state, msg);
}

struct Result {
  PGresult* r = nullptr;
  Result() = default;
  explicit Result(PGresult* x) : r(x) {}
  Result(Result&& o) noexcept : r(o.r) { o.r = nullptr; }
  Result& operator=(Result&& o) noexcept {
    if (this != &o) { if (r) PQclear(r); r = o.r; o.r = nullptr; }
    return *this;
  }
  ~Result() { if (r) PQclear(r); }
  bool Ok() const {
    ExecStatusType s = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK || s == PGRES_EMPTY_QUERY;
  }
};

// Names as Firebird gives them: a name the server folded to lower case (written without quotes)
// in upper case; a quoted name with capitals as it was written.
String ColumnName(const char* name) {
  for (const char* p = name; *p; ++p)
    if (*p >= 'A' && *p <= 'Z') return name;
  return UpperAscii(name);
}

std::vector<TDbColumn> ColumnsOf(const PGresult* r, const std::vector<TDbMapRule>& rules) {
  std::vector<TDbColumn> cols;
  int n = PQnfields(r);
  cols.reserve(size_t(n));
  for (int i = 0; i < n; ++i) {
    TDbColumn c;
    c.Name = ColumnName(PQfname(r, i));
    Oid t = PQftype(r, i);
    int mod = PQfmod(r, i);
    switch (t) {
      case kBool: c.SourceType = TDbDataType::dtBoolean; break;
      case kInt2: c.SourceType = TDbDataType::dtInt16; break;
      case kInt4:
      case kOid: c.SourceType = TDbDataType::dtInt32; break;
      case kInt8: c.SourceType = TDbDataType::dtInt64; break;
      case kFloat4: c.SourceType = TDbDataType::dtSingle; break;
      case kFloat8: c.SourceType = TDbDataType::dtDouble; break;
      case kMoney: c.SourceType = TDbDataType::dtWideString; break;
      case kNumeric:
        if (mod >= 4) {
          c.Precision = ((mod - 4) >> 16) & 0xffff;
          c.Scale = (mod - 4) & 0xffff;
          c.SourceType = c.Precision <= 18 ? TDbDataType::dtBCD : TDbDataType::dtFmtBCD;
        } else {
          c.SourceType = TDbDataType::dtFmtBCD;
        }
        break;
      case kText: c.SourceType = TDbDataType::dtWideMemo; break;
      case kVarchar:
      case kBpchar:
        if (mod >= 4) {
          c.Size = mod - 4;
          c.SourceType = TDbDataType::dtWideString;
        } else {
          c.SourceType = t == kVarchar ? TDbDataType::dtWideMemo : TDbDataType::dtWideString;
        }
        break;
      case kChar: c.Size = 1; c.SourceType = TDbDataType::dtWideString; break;
      case kName: c.Size = 63; c.SourceType = TDbDataType::dtWideString; break;
      case kBytea: c.SourceType = TDbDataType::dtBlob; break;
      case kDate: c.SourceType = TDbDataType::dtDate; break;
      case kTime: c.SourceType = TDbDataType::dtTime; break;
      case kTimestamp:
      case kTimestampTz: c.SourceType = TDbDataType::dtDateTimeStamp; break;
      default: c.SourceType = TDbDataType::dtWideString; break;
    }
    c.DataType = ApplyMapRules(rules, c);
    cols.push_back(std::move(c));
  }
  return cols;
}

// "YYYY-MM-DD", "HH:MM:SS[.ffffff]", "YYYY-MM-DD HH:MM:SS[.ffffff][+tz]". The usual shapes are
// read by hand; anything else (long years, odd forms) goes through sscanf as before.
inline bool Digit(char c) { return c >= '0' && c <= '9'; }
constexpr int64_t kDays1970 = 25569;  // 1970-01-01 in days since 1899-12-30
inline int Two(const char* p) { return (p[0] - '0') * 10 + (p[1] - '0'); }

bool ParseDate(const char*& p, int64_t& days) {
  if (Digit(p[0]) && Digit(p[1]) && Digit(p[2]) && Digit(p[3]) && p[4] == '-' && Digit(p[5]) && Digit(p[6]) &&
      p[7] == '-' && Digit(p[8]) && Digit(p[9]) && !Digit(p[10])) {
    int y = Two(p) * 100 + Two(p + 2);
    days = DaysFromCivil(y, Two(p + 5), Two(p + 8)) + kDays1970;
    p += 10;
    return true;
  }
  int y, m, d, n = 0;
  if (std::sscanf(p, "%d-%d-%d%n", &y, &m, &d, &n) != 3) return false;
  p += n;
  days = DaysFromCivil(y, m, d) + kDays1970;
  return true;
}
bool ParseTime(const char*& p, int64_t& ms) {
  if (Digit(p[0]) && Digit(p[1]) && p[2] == ':' && Digit(p[3]) && Digit(p[4]) && p[5] == ':' && Digit(p[6]) &&
      Digit(p[7])) {
    const char* q = p + 8;
    int frac = 0, digits = 0;
    if (*q == '.')
      for (++q; Digit(*q); ++q, ++digits)
        if (digits < 3) frac = frac * 10 + (*q - '0');
    if (digits <= 3 && (*q == 0 || *q == '+' || *q == '-' || *q == ' ')) {
      while (digits < 3) { frac *= 10; ++digits; }
      ms = int64_t(Two(p)) * 3600000 + int64_t(Two(p + 3)) * 60000 + int64_t(Two(p + 6)) * 1000 + frac;
      p = q;
      return true;
    }
  }
  int h, mi, n = 0;
  double s;
  if (std::sscanf(p, "%d:%d:%lf%n", &h, &mi, &s, &n) != 3) return false;
  p += n;
  ms = int64_t(h) * 3600000 + int64_t(mi) * 60000 + int64_t(std::llround(s * 1000.0));
  return true;
}

// Integer text as the server writes it (optional '-', digits); strtoll for anything else.
int64_t ParseInt(const char* v) {
  const char* p = v;
  bool neg = *p == '-';
  if (neg) ++p;
  uint64_t acc = 0;
  int n = 0;
  for (; Digit(*p) && n < 18; ++p, ++n) acc = acc * 10 + uint64_t(*p - '0');
  if (*p || n == 0) return std::strtoll(v, nullptr, 10);
  return neg ? -int64_t(acc) : int64_t(acc);
}

int HexVal(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// How the text of a column is read, from its type.
enum class PgRead : uint8_t { Bool, Int, Float, Numeric, Bytea, Date, Time, Timestamp, Bpchar, Text };

PgRead ReadOf(Oid type) {
  switch (type) {
    case kBool: return PgRead::Bool;
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid: return PgRead::Int;
    case kFloat4:
    case kFloat8: return PgRead::Float;
    case kNumeric: return PgRead::Numeric;
    case kBytea: return PgRead::Bytea;
    case kDate: return PgRead::Date;
    case kTime: return PgRead::Time;
    case kTimestamp:
    case kTimestampTz: return PgRead::Timestamp;
    case kBpchar: return PgRead::Bpchar;
    default: return PgRead::Text;
  }
}

template <class Out>
void DecodeValue(const PGresult* r, int row, int col, PgRead how, const TDbColumn& c, Out& out) {
  const char* v = PQgetvalue(r, row, col);
  if (!*v && PQgetisnull(r, row, col)) {  // a null reads as ""
    out.Null();
    return;
  }
  const TDbDataType m = c.DataType;
  switch (how) {
    case PgRead::Bool: out.Bool(v[0] == 't'); return;
    case PgRead::Int:
      if (m == TDbDataType::dtInt32 || m == TDbDataType::dtInt64 || m == TDbDataType::dtInt16) out.Int(ParseInt(v));
      else PutExact(out, m, ParseInt(v), 0);
      return;
    case PgRead::Float: {
      double d = std::strtod(v, nullptr);
      if (m == TDbDataType::dtCurrency) out.Curr(int64_t(std::llround(d * 10000.0)));
      else out.Float(d);
      return;
    }
    case PgRead::Numeric: PutDecimalText(out, m, v, c.Scale); return;
    case PgRead::Bytea: {
      const int len = PQgetlength(r, row, col);
      String bytes;
      if (len >= 2 && v[0] == '\\' && v[1] == 'x') {
        bytes.resize(size_t(len - 2) / 2);
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(HexVal(v[2 + 2 * i]) * 16 + HexVal(v[3 + 2 * i]));
      } else {
        size_t n = 0;
        unsigned char* u = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &n);
        bytes.assign(reinterpret_cast<const char*>(u), n);
        PQfreemem(u);
      }
      out.Blob(std::move(bytes));
      return;
    }
    case PgRead::Date: {
      int64_t days;
      const char* p = v;
      if (ParseDate(p, days)) out.Date(MakeDateTime(days, 0));
      else out.Null();
      return;
    }
    case PgRead::Time: {
      int64_t ms;
      const char* p = v;
      if (ParseTime(p, ms)) out.Date(MakeDateTime(0, ms));
      else out.Null();
      return;
    }
    case PgRead::Timestamp: {
      int64_t days = 0, ms = 0;
      const char* p = v;
      if (!ParseDate(p, days)) {
        out.Null();
        return;
      }
      while (*p == ' ' || *p == 'T') ++p;
      ParseTime(p, ms);
      if (m == TDbDataType::dtDate) ms = 0;
      else if (m == TDbDataType::dtTime) days = 0;
      out.Date(MakeDateTime(days, ms));
      return;
    }
    case PgRead::Bpchar: {
      int len = PQgetlength(r, row, col);
      while (len > 0 && v[len - 1] == ' ') --len;
      out.Text(v, size_t(len));
      return;
    }
    case PgRead::Text: {
      const int len = PQgetlength(r, row, col);
      if (m == TDbDataType::dtBlob) out.Blob(String(v, size_t(len)));
      else out.Text(v, size_t(len));
      return;
    }
  }
}

class PgConnection;
class PgStatement;

// ------------------------------------------------------------------ transaction
class PgTransaction final : public IDbTransaction {
public:
  explicit PgTransaction(PgConnection* con);
  ~PgTransaction() override;
  void StartTransaction() override;
  void Commit() override { End("COMMIT", false); }
  void Rollback() override { End("ROLLBACK", false); }
  void CommitRetaining() override { End("COMMIT", true); }
  void RollbackRetaining() override { End("ROLLBACK", true); }
  // Active for the code from its start (explicit, or by the first statement) to its end; on the
  // server only from the first statement that needs it to the next end, so that an idle
  // connection holds no transaction and no lock. A retaining end keeps it active for the code.
  bool InTransaction() const override { return active_; }
  void Savepoint(const String& name) override;
  void RollbackToSavepoint(const String& name) override;
  void ReleaseSavepoint(const String& name) override;
  void SetAutoCommit(bool on) override { autoCommit_ = on; }
  bool AutoCommit() const override { return autoCommit_; }
  // Makes the transaction active for a statement and begins it on the server when the statement
  // needs it; whether the statement runs inside the server's transaction.
  bool Prepare(bool needsTx);
  // Whether the transaction is open on the server.
  bool Begun() const { return begun_; }
  void Forget() { active_ = begun_ = false; }
  PgConnection* con_;

private:
  void Begin();
  void End(const char* verb, bool retaining);
  bool active_ = false;
  bool begun_ = false;
  bool autoCommit_ = false;
};

// ------------------------------------------------------------------ connection
class PgConnection final : public IDbConnection {
public:
  PgConnection() { default_ = std::make_unique<PgTransaction>(this); }
  ~PgConnection() override;
  TServerKind ServerKind() const override { return TServerKind::PostgreSQL; }
  void Open(const TDbConnectParams& p) override;
  void CreateDatabase(const TDbConnectParams&) override {
    ThrowUsage("Criação de banco de dados pelo driver só no Firebird");
  }
  void Close() override;
  bool Connected() const override { return conn_ != nullptr; }
  bool Ping() override;
  void Cancel() override;
  IDbTransaction& DefaultTransaction() override { return *default_; }
  std::unique_ptr<IDbTransaction> CreateTransaction() override { return std::make_unique<PgTransaction>(this); }
  std::unique_ptr<IDbStatement> Prepare(const String& sql, IDbTransaction* tx, bool parseParams) override;
  void SetMapRules(std::vector<TDbMapRule> rules) override { rules_ = std::move(rules); }
  const std::vector<TDbMapRule>& MapRules() const override { return rules_; }

  PGconn* Conn() {
    if (!conn_) ThrowUsage("Conexão com o banco de dados não está aberta");
    return conn_;
  }
  [[noreturn]] void Fail(const PGresult* r) {
    bool c = cancelRequested_.exchange(false);
    throw MakeError(r, conn_, c);
  }
  // One simple-protocol text (may hold several commands).
  void Simple(const String& sql) {
    Result r(PQexec(Conn(), sql.c_str()));
    if (!r.Ok()) Fail(r.r);
  }
  // Sends the commands in one round trip. Results: one per command (null when the server skipped
  // it after an earlier error). Returns the index of the first failed command, or -1.
  int Pipeline(const std::vector<std::function<int(PGconn*)>>& sends, std::vector<Result>& results);
  // Runs one command, under the statement savepoint when inTx, with the time-out (ms, 0 none).
  Result Run(const std::function<int(PGconn*)>& send, bool inTx, int timeoutMs);
  void InvalidateTimeout() { timeoutSet_ = -1; }

  PgTransaction* activeTx = nullptr;
  std::unordered_set<PgTransaction*> transactions;
  std::unordered_set<PgStatement*> statements;
  uint64_t nextStmt = 0;

private:
  PGconn* conn_ = nullptr;
  PGcancel* cancel_ = nullptr;
  std::mutex cancelMx_;
  std::atomic<bool> cancelRequested_{false};
  int timeoutSet_ = -1;  // statement_timeout in force (ms); -1 unknown
  std::unique_ptr<PgTransaction> default_;
  std::vector<TDbMapRule> rules_;
};

// ------------------------------------------------------------------ cursor
class PgCursor final : public IDbCursor, public ICellCursor {
public:
  PgCursor(Result r, std::vector<TDbColumn> cols) : r_(std::move(r)), cols_(std::move(cols)) {
    rows_ = r_.r ? PQntuples(r_.r) : 0;
    reads_.resize(cols_.size());
    for (size_t i = 0; i < cols_.size(); ++i) reads_[i] = ReadOf(PQftype(r_.r, int(i)));
  }
  const std::vector<TDbColumn>& Columns() const override { return cols_; }
  bool FetchValues(Variant* values) override {
    if (next_ >= rows_) return false;
    for (size_t c = 0; c < cols_.size(); ++c) {
      TVariantOut out{values[c]};
      DecodeValue(r_.r, next_, int(c), reads_[c], cols_[c], out);
    }
    ++next_;
    return true;
  }
  bool FetchCells(TCellWriter& row) override {
    if (next_ >= rows_) return false;
    for (size_t c = 0; c < row.Count(); ++c) {
      TCellOut out{row, c};
      DecodeValue(r_.r, next_, int(c), reads_[c], cols_[c], out);
    }
    ++next_;
    return true;
  }
  bool Fetch(std::vector<Variant>& row) override {
    if (next_ >= rows_) return false;
    row.resize(cols_.size());  // a reused row: values (and text buffers) are overwritten in place
    return FetchValues(row.data());
  }
  void FetchAll(std::vector<std::vector<Variant>>& rows) override {
    rows.reserve(rows.size() + size_t(rows_ - next_));
    std::vector<Variant> row;
    while (Fetch(row)) rows.push_back(std::move(row));
  }
  int64_t PendingRows() const override { return rows_ - next_; }
  void Close() override {
    r_ = Result();
    rows_ = next_ = 0;
  }

private:
  Result r_;
  std::vector<TDbColumn> cols_;
  std::vector<PgRead> reads_;
  int rows_ = 0, next_ = 0;
};

// ------------------------------------------------------------------ statement
class PgStatement final : public TDbStatementBase {
public:
  PgStatement(PgConnection* con, PgTransaction* tx, const String& sql, bool parseParams);
  ~PgStatement() override {
    Release();
    if (con_) con_->statements.erase(this);
  }
  const std::vector<TDbColumn>& Columns() override { return cols_; }
  void Run() override {
    affected_ = 0;
    Result r = Send();
    const char* n = PQcmdTuples(r.r);  // in the answer to the command itself
    affected_ = n && *n ? std::strtoll(n, nullptr, 10) : 0;
  }
  int64_t RowsAffected() override { return affected_; }
  std::unique_ptr<IDbCursor> Open() override {
    affected_ = 0;
    Result r = Send();
    std::vector<TDbColumn> cols = PQresultStatus(r.r) == PGRES_TUPLES_OK ? ColumnsOf(r.r, con_->MapRules())
                                                                         : std::vector<TDbColumn>{};
    return std::make_unique<PgCursor>(std::move(r), std::move(cols));
  }
  void Release() {
    if (con_ && prepared_ && con_->Connected()) {
      Result r(PQexec(con_->Conn(), ("DEALLOCATE " + name_).c_str()));
    }
    prepared_ = false;
  }
  void Orphan() {
    prepared_ = false;
    con_ = nullptr;
  }
  void Forget() { prepared_ = false; }

private:
  PgTransaction* Tx() {
    if (!con_ || !prepared_) ThrowUsage("Comando liberado: a conexão foi fechada");
    return tx_ ? tx_ : static_cast<PgTransaction*>(&con_->DefaultTransaction());
  }
  void BindValues();
  Result Send();

  PgConnection* con_;
  PgTransaction* tx_;
  String name_;
  bool prepared_ = false;
  std::vector<Oid> paramTypes_;
  std::vector<TDbColumn> cols_;
  std::vector<String> text_;
  std::vector<const char*> ptrs_;
  std::vector<int> lens_, formats_;
  int64_t affected_ = 0;
  bool needsTx_ = true;
};

// ================================================================== PgTransaction
PgTransaction::PgTransaction(PgConnection* con) : con_(con) { con_->transactions.insert(this); }

PgTransaction::~PgTransaction() {
  if (!con_) return;
  try { Rollback(); } catch (...) {}
  if (con_->activeTx == this) con_->activeTx = nullptr;
  con_->transactions.erase(this);
}

void PgTransaction::StartTransaction() {
  if (active_) ThrowUsage("A transação já está ativa");
  if (!con_) ThrowUsage("Conexão com o banco de dados não está aberta");
  if (con_->activeTx && con_->activeTx != this)
    ThrowUsage("O PostgreSQL não admite duas transações ativas na mesma conexão");
  if (!con_->Connected()) ThrowUsage("Conexão com o banco de dados não está aberta");
  active_ = true;
  con_->activeTx = this;
}

void PgTransaction::Begin() {
  if (begun_) return;
  con_->Simple("BEGIN");
  begun_ = true;
}

bool PgTransaction::Prepare(bool needsTx) {
  if (autoCommit_ && !active_) return false;
  if (!active_) StartTransaction();
  if (needsTx) Begin();
  return begun_;
}

void PgTransaction::End(const char* verb, bool retaining) {
  if (!active_ || !con_) return;
  if (begun_) {
    if (verb[0] == 'R') con_->InvalidateTimeout();
    try {
      con_->Simple(verb);
    } catch (...) {
      begun_ = con_->Connected() && PQtransactionStatus(con_->Conn()) != PQTRANS_IDLE;
      if (!begun_ && !retaining) {
        active_ = false;
        con_->activeTx = nullptr;
      }
      throw;
    }
    begun_ = false;
  }
  if (!retaining) {
    active_ = false;
    con_->activeTx = nullptr;
  }
}

void PgTransaction::Savepoint(const String& name) {
  if (!active_) StartTransaction();
  Begin();
  con_->Simple("SAVEPOINT " + name);
}
void PgTransaction::RollbackToSavepoint(const String& name) {
  if (!active_) ThrowUsage("Transação não está ativa");
  con_->InvalidateTimeout();
  con_->Simple("ROLLBACK TO SAVEPOINT " + name);
}
void PgTransaction::ReleaseSavepoint(const String& name) {
  if (!active_) ThrowUsage("Transação não está ativa");
  con_->Simple("RELEASE SAVEPOINT " + name);
}

// ================================================================== PgConnection
PgConnection::~PgConnection() {
  try { Close(); } catch (...) {}
  default_.reset();
  for (PgTransaction* t : transactions) t->con_ = nullptr;
  for (PgStatement* s : statements) s->Orphan();
}

void PgConnection::Open(const TDbConnectParams& p) {
  if (conn_) Close();
  std::vector<const char*> keys;
  std::vector<String> vals;
  vals.reserve(8);
  String port = p.Port ? std::to_string(p.Port) : String();
  auto add = [&](const char* k, const String& v) {
    if (!v.empty()) { keys.push_back(k); vals.push_back(v); }
  };
  add("host", p.Server);
  add("port", port);
  add("dbname", p.Database);
  add("user", p.UserName);
  add("password", p.Password);
  add("client_encoding", p.CharacterSet.empty() ? String("UTF8") : p.CharacterSet);
  add("application_name", "Quelvo");
  keys.push_back(nullptr);
  std::vector<const char*> values;
  for (const String& v : vals) values.push_back(v.c_str());
  values.push_back(nullptr);
  PGconn* c = PQconnectdbParams(keys.data(), values.data(), 0);
  if (!c || PQstatus(c) != CONNECTION_OK) {
    String msg = c ? PQerrorMessage(c) : "sem memória";
    while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
    if (c) PQfinish(c);
    throw EDbError(msg, TDbErrorKind::Connection, "08001", msg);
  }
  conn_ = c;
  Simple("SET DateStyle = ISO; SET bytea_output = hex; SET statement_timeout = 0");
  timeoutSet_ = 0;
  std::lock_guard<std::mutex> g(cancelMx_);
  cancel_ = PQgetCancel(conn_);
}

void PgConnection::Close() {
  if (!conn_) return;
  for (PgStatement* s : statements) s->Forget();
  for (PgTransaction* t : transactions) t->Forget();
  activeTx = nullptr;
  {
    std::lock_guard<std::mutex> g(cancelMx_);
    if (cancel_) PQfreeCancel(cancel_);
    cancel_ = nullptr;
  }
  PQfinish(conn_);  // the server rolls back what is pending
  conn_ = nullptr;
}

bool PgConnection::Ping() {
  if (!conn_) return false;
  Result r(PQexec(conn_, ""));
  return r.r && PQresultStatus(r.r) == PGRES_EMPTY_QUERY && PQstatus(conn_) == CONNECTION_OK;
}

void PgConnection::Cancel() {
  std::lock_guard<std::mutex> g(cancelMx_);
  if (!cancel_) return;
  cancelRequested_ = true;
  char err[256];
  PQcancel(cancel_, err, sizeof err);
}

std::unique_ptr<IDbStatement> PgConnection::Prepare(const String& sql, IDbTransaction* tx, bool parseParams) {
  PgTransaction* t = tx ? dynamic_cast<PgTransaction*>(tx) : nullptr;
  if (tx && !t) ThrowUsage("Transação de outro driver");
  return std::make_unique<PgStatement>(this, t, sql, parseParams);
}

int PgConnection::Pipeline(const std::vector<std::function<int(PGconn*)>>& sends, std::vector<Result>& results) {
  PGconn* c = Conn();
  results.clear();
  results.resize(sends.size());
  if (!PQenterPipelineMode(c)) Fail(nullptr);
  size_t sent = 0;
  for (; sent < sends.size(); ++sent)
    if (!sends[sent](c)) break;
  bool syncOk = PQpipelineSync(c) == 1;
  int failed = -1;
  for (size_t i = 0; i < sent; ++i) {
    while (PGresult* r = PQgetResult(c)) {
      Result keep(r);
      ExecStatusType s = PQresultStatus(r);
      if (s == PGRES_PIPELINE_ABORTED) continue;
      if (s == PGRES_FATAL_ERROR && failed < 0) failed = int(i);
      results[i] = std::move(keep);
    }
  }
  if (syncOk) {
    while (PGresult* r = PQgetResult(c)) {
      ExecStatusType s = PQresultStatus(r);
      PQclear(r);
      if (s == PGRES_PIPELINE_SYNC) break;
    }
  }
  PQexitPipelineMode(c);
  if (sent < sends.size() || !syncOk) Fail(nullptr);
  return failed;
}

Result PgConnection::Run(const std::function<int(PGconn*)>& send, bool inTx, int timeoutMs) {
  const bool setTimeout = timeoutMs != timeoutSet_;
  if (!inTx && !setTimeout) {
    PGconn* c = Conn();
    if (!send(c)) Fail(nullptr);
    Result last;
    while (PGresult* r = PQgetResult(c)) last = Result(r);
    if (!last.Ok()) Fail(last.r);
    return last;
  }
  std::vector<std::function<int(PGconn*)>> sends;
  String timeoutText = std::to_string(timeoutMs < 0 ? 0 : timeoutMs);
  if (setTimeout)
    sends.push_back([&](PGconn* c) {
      const char* v[1] = {timeoutText.c_str()};
      return PQsendQueryParams(c, "SELECT set_config('statement_timeout', $1, false)", 1, nullptr, v, nullptr,
                               nullptr, 0);
    });
  if (inTx)
    sends.push_back([](PGconn* c) {
      return PQsendQueryParams(c, "SAVEPOINT vx_stmt", 0, nullptr, nullptr, nullptr, nullptr, 0);
    });
  const size_t main = sends.size();
  sends.push_back(send);
  if (inTx)
    sends.push_back([](PGconn* c) {
      return PQsendQueryParams(c, "RELEASE SAVEPOINT vx_stmt", 0, nullptr, nullptr, nullptr, nullptr, 0);
    });
  std::vector<Result> results;
  int failed = Pipeline(sends, results);
  if (failed < 0) {
    if (setTimeout) timeoutSet_ = timeoutMs;
    return std::move(results[main]);
  }
  timeoutSet_ = -1;
  EDbError err = MakeError(results[size_t(failed)].r, conn_, cancelRequested_.exchange(false));
  if (inTx && int(main) >= failed - (setTimeout ? 0 : 0)) {
    Result r(PQexec(conn_, "ROLLBACK TO SAVEPOINT vx_stmt; RELEASE SAVEPOINT vx_stmt"));
    (void)r;
  }
  throw err;
}

// ================================================================== PgStatement
PgStatement::PgStatement(PgConnection* con, PgTransaction* tx, const String& sql, bool parseParams)
    : TDbStatementBase(sql), con_(con), tx_(tx) {
  if (parseParams) parsed_ = ParseDbParams(sql, TServerKind::PostgreSQL);
  else parsed_.Text = sql;
  values_.resize(parsed_.Names.size());
  name_ = "vx_s" + std::to_string(++con_->nextStmt);
  needsTx_ = NeedsTransaction(parsed_.Text);
  PgTransaction* t = tx_ ? tx_ : static_cast<PgTransaction*>(&con_->DefaultTransaction());
  bool inTx = t->Begun();
  std::vector<std::function<int(PGconn*)>> sends;
  if (inTx)
    sends.push_back([](PGconn* c) {
      return PQsendQueryParams(c, "SAVEPOINT vx_stmt", 0, nullptr, nullptr, nullptr, nullptr, 0);
    });
  size_t prep = sends.size();
  sends.push_back([&](PGconn* c) { return PQsendPrepare(c, name_.c_str(), parsed_.Text.c_str(), 0, nullptr); });
  sends.push_back([&](PGconn* c) { return PQsendDescribePrepared(c, name_.c_str()); });
  if (inTx)
    sends.push_back([](PGconn* c) {
      return PQsendQueryParams(c, "RELEASE SAVEPOINT vx_stmt", 0, nullptr, nullptr, nullptr, nullptr, 0);
    });
  std::vector<Result> results;
  int failed = con_->Pipeline(sends, results);
  if (failed >= 0) {
    EDbError err = MakeError(results[size_t(failed)].r, con_->Conn(), false);
    if (inTx) Result r(PQexec(con_->Conn(), "ROLLBACK TO SAVEPOINT vx_stmt; RELEASE SAVEPOINT vx_stmt"));
    throw err;
  }
  prepared_ = true;
  con_->statements.insert(this);
  const PGresult* d = results[prep + 1].r;
  int np = PQnparams(d);
  paramTypes_.resize(size_t(np));
  for (int i = 0; i < np; ++i) paramTypes_[size_t(i)] = PQparamtype(d, i);
  cols_ = ColumnsOf(d, con_->MapRules());
  text_.resize(size_t(np));
  ptrs_.resize(size_t(np));
  lens_.resize(size_t(np));
  formats_.resize(size_t(np));
}

static void FormatDate(TDateTime dt, Oid type, String& out) {
  int64_t days, ms;
  SplitDateTime(dt, days, ms);
  int y, m, d;
  CivilFromDays(days - kDays1970, y, m, d);
  char buf[64];
  int h = int(ms / 3600000), mi = int(ms / 60000 % 60), s = int(ms / 1000 % 60), f = int(ms % 1000);
  if (type == kDate) std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
  else if (type == kTime) std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", h, mi, s, f);
  else std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", y, m, d, h, mi, s, f);
  out = buf;
}

void PgStatement::BindValues() {
  const size_t n = paramTypes_.size();
  for (size_t i = 0; i < n; ++i) {
    const Variant& v = values_[size_t(parsed_.Positions.empty() ? i : size_t(i))];
    const Oid t = paramTypes_[i];
    String& s = text_[i];
    formats_[i] = 0;
    switch (v.kind()) {
      case Variant::Kind::Null: ptrs_[i] = nullptr; lens_[i] = 0; continue;
      case Variant::Kind::Bool:
        s = t == kBool ? (v.GetBool() ? "t" : "f") : (v.GetBool() ? "1" : "0");
        break;
      case Variant::Kind::Int: s = std::to_string(v.GetInt()); break;
      case Variant::Kind::Float: {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", v.GetFloat());
        s = buf;
        break;
      }
      case Variant::Kind::Curr: {
        int64_t raw = v.GetCurr().raw;
        if (raw % 10000 == 0) s = std::to_string(raw / 10000);
        else {
          char buf[40];
          uint64_t a = raw < 0 ? uint64_t(-(raw + 1)) + 1 : uint64_t(raw);
          std::snprintf(buf, sizeof buf, "%s%llu.%04llu", raw < 0 ? "-" : "", (unsigned long long)(a / 10000),
                        (unsigned long long)(a % 10000));
          s = buf;
        }
        break;
      }
      case Variant::Kind::Text: s = v.GetText(); if (t == kBytea) formats_[i] = 1; break;
      case Variant::Kind::Date: FormatDate(v.GetDate(), t, s); break;
      case Variant::Kind::Blob:
        s = v.AsBytes();
        formats_[i] = t == kBytea ? 1 : 0;
        break;
    }
    ptrs_[i] = s.data();
    lens_[i] = int(s.size());
  }
}

Result PgStatement::Send() {
  PgTransaction* t = Tx();
  bool inTx = t->Prepare(needsTx_);
  BindValues();
  const int n = int(paramTypes_.size());
  Result r = con_->Run(
      [&](PGconn* c) {
        return PQsendQueryPrepared(c, name_.c_str(), n, ptrs_.data(), lens_.data(), formats_.data(), 0);
      },
      inTx, timeoutMs_);
  if (t->AutoCommit() && t->InTransaction()) t->Commit();
  return r;
}

}  // namespace

std::unique_ptr<IDbConnection> CreatePgConnection() { return std::make_unique<PgConnection>(); }

}  // namespace vcl::dbi
