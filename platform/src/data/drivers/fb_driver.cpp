// Firebird 3 driver over the fbclient object API (embedded when no host is given).
#include <ibase.h>
#include <firebird/Interface.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "driver_internal.h"

namespace vcl::dbi {
namespace {

using namespace Firebird;

IMaster* Master() {
  static IMaster* m = fb_get_master_interface();
  return m;
}

constexpr int64_t kIscDateOffset = 15018;  // ISC_DATE of 1899-12-30
constexpr unsigned kCsNone = 0, kCsOctets = 1, kCsUtf8 = 4;

class FbConnection;
class FbTransaction;
class FbStatement;
class FbCursor;

// A status that owns its IStatus.
struct Status : CheckStatusWrapper {
  Status() : CheckStatusWrapper(Master()->getStatus()) {}
  ~Status() { dispose(); }
  bool Failed() const { return getState() & IStatus::STATE_ERRORS; }
};

std::vector<intptr_t> ErrorCodes(const intptr_t* v) {
  std::vector<intptr_t> codes;
  while (v && v[0] != isc_arg_end) {
    if (v[0] == isc_arg_gds) codes.push_back(v[1]);
    v += v[0] == isc_arg_cstring ? 3 : 2;
  }
  return codes;
}

EDbError MakeError(IStatus* s, bool timedOut) {
  char buf[4096];
  Master()->getUtilInterface()->formatStatus(buf, sizeof buf, s);
  String msg = buf;
  while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
  std::vector<intptr_t> codes = ErrorCodes(s->getErrors());
  TDbErrorKind kind = TDbErrorKind::Other;
  if (std::find(codes.begin(), codes.end(), intptr_t(isc_already_opened)) != codes.end()) kind = TDbErrorKind::InUse;
  for (intptr_t c : kind == TDbErrorKind::Other ? codes : std::vector<intptr_t>{}) {
    if (c == isc_deadlock || c == isc_lock_conflict || c == isc_update_conflict || c == isc_lock_timeout) {
      kind = TDbErrorKind::Deadlock;
      break;
    }
    if (c == isc_unique_key_violation || c == isc_no_dup) { kind = TDbErrorKind::UniqueViolation; break; }
    if (c == isc_foreign_key) { kind = TDbErrorKind::ForeignKey; break; }
    if (c == isc_not_valid && msg.find("*** null ***") != String::npos) { kind = TDbErrorKind::NotNull; break; }
    if (c == isc_cancelled) { kind = timedOut ? TDbErrorKind::Timeout : TDbErrorKind::Cancelled; break; }
    if (c == isc_network_error || c == isc_net_read_err || c == isc_net_write_err || c == isc_lost_db_connection ||
        c == isc_shutdown || c == isc_att_shutdown || c == isc_io_error || c == isc_unavailable) {
      kind = TDbErrorKind::ConnectionLost;
      break;
    }
  }
  String text = msg;
  String up = UpperAscii(msg);
  if (kind == TDbErrorKind::Timeout) text = "TIMEOUT EXPIRED: " + msg;
  else if (kind == TDbErrorKind::Deadlock && up.find("DEADLOCK") == String::npos) text = "DEADLOCK: " + msg;
  else if (kind == TDbErrorKind::UniqueViolation && up.find("PRIMARY") == String::npos)
    text = "PRIMARY or UNIQUE KEY violation: " + msg;
  return EDbError(text, kind, codes.empty() ? String() : std::to_string(codes.front()), msg);
}

// Layout of a message (input or output) described by IMessageMetadata.
struct Slot {
  unsigned type = 0;  // without the nullable bit
  unsigned length = 0, offset = 0, nullOffset = 0, charset = 0;
  int scale = 0, subType = 0;
};

struct RowLayout {
  std::vector<TDbColumn> columns;
  std::vector<Slot> slots;
  unsigned length = 0;
};

void ReadSlots(IMessageMetadata* meta, std::vector<Slot>& slots, unsigned& length) {
  Status st;
  unsigned n = meta->getCount(&st);
  slots.assign(n, Slot{});
  for (unsigned i = 0; i < n; ++i) {
    Slot& s = slots[i];
    s.type = meta->getType(&st, i) & ~1u;
    s.length = meta->getLength(&st, i);
    s.offset = meta->getOffset(&st, i);
    s.nullOffset = meta->getNullOffset(&st, i);
    s.charset = meta->getCharSet(&st, i);
    s.scale = meta->getScale(&st, i);
    s.subType = meta->getSubType(&st, i);
  }
  length = meta->getMessageLength(&st);
}

TDbColumn DescribeColumn(IMessageMetadata* meta, unsigned i, const Slot& s) {
  Status st;
  TDbColumn c;
  const char* alias = meta->getAlias(&st, i);
  c.Name = alias && *alias ? alias : meta->getField(&st, i);
  c.Nullable = meta->isNullable(&st, i);
  int bytesPerChar = s.charset == kCsUtf8 ? 4 : (s.charset == 3 ? 3 : 1);  // 3 = UNICODE_FSS
  switch (s.type) {
    case SQL_TEXT:
    case SQL_VARYING:
      c.SourceType = s.charset == kCsOctets ? TDbDataType::dtAnsiString : TDbDataType::dtWideString;
      c.Size = int(s.length) / bytesPerChar;
      break;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
      if (s.scale < 0 || s.subType == 1 || s.subType == 2) {
        c.Precision = s.type == SQL_SHORT ? 4 : s.type == SQL_LONG ? 9 : 18;
        c.Scale = -s.scale;
        c.SourceType = TDbDataType::dtBCD;
      } else {
        c.SourceType = s.type == SQL_SHORT ? TDbDataType::dtInt16
                     : s.type == SQL_LONG  ? TDbDataType::dtInt32
                                           : TDbDataType::dtInt64;
      }
      break;
    case SQL_FLOAT: c.SourceType = TDbDataType::dtSingle; break;
    case SQL_DOUBLE:
    case SQL_D_FLOAT: c.SourceType = TDbDataType::dtDouble; break;
    case SQL_TIMESTAMP: c.SourceType = TDbDataType::dtDateTimeStamp; break;
    case SQL_TYPE_DATE: c.SourceType = TDbDataType::dtDate; break;
    case SQL_TYPE_TIME: c.SourceType = TDbDataType::dtTime; break;
    case SQL_BOOLEAN: c.SourceType = TDbDataType::dtBoolean; break;
    case SQL_BLOB:
      c.SourceType = s.subType == 1 ? TDbDataType::dtWideMemo : TDbDataType::dtBlob;
      break;
    default: c.SourceType = TDbDataType::dtUnknown; break;
  }
  return c;
}

// ------------------------------------------------------------------ connection
class FbConnection final : public IDbConnection {
public:
  FbConnection();
  ~FbConnection() override;
  TServerKind ServerKind() const override { return TServerKind::Firebird; }
  void Open(const TDbConnectParams& p) override { Attach(p, false); }
  void CreateDatabase(const TDbConnectParams& p) override { Attach(p, true); }
  void Close() override;
  bool Connected() const override { return att_ != nullptr; }
  bool Ping() override;
  void Cancel() override;
  IDbTransaction& DefaultTransaction() override;
  std::unique_ptr<IDbTransaction> CreateTransaction() override;
  std::unique_ptr<IDbStatement> Prepare(const String& sql, IDbTransaction* tx, bool parseParams) override;
  void SetMapRules(std::vector<TDbMapRule> rules) override { rules_ = std::move(rules); }
  const std::vector<TDbMapRule>& MapRules() const override { return rules_; }

  IAttachment* Att() {
    if (!att_) ThrowUsage("Conexão com o banco de dados não está aberta");
    return att_;
  }
  // Raises the error held by st (when any).
  void Check(Status& st) {
    if (st.Failed()) throw MakeError(&st, timedOut_.load());
  }
  void ArmTimeout(int ms);
  void DisarmTimeout();

  std::unordered_set<FbTransaction*> transactions;
  std::unordered_set<FbStatement*> statements;

private:
  void Attach(const TDbConnectParams& p, bool create);
  void WatchdogLoop();

  IAttachment* att_ = nullptr;
  std::unique_ptr<FbTransaction> default_;
  std::vector<TDbMapRule> rules_;
  std::mutex attMx_;  // guards att_ against Cancel from another thread
  // watchdog
  std::mutex wdMx_;
  std::condition_variable wdCv_;
  std::thread wdThread_;
  bool wdStop_ = false, wdArmed_ = false;
  bool wdTimed_ = false;  // the watchdog sleeps until wdWakeAt_ (not idle)
  std::chrono::steady_clock::time_point wdWakeAt_;
  std::chrono::steady_clock::time_point wdDeadline_;
  std::atomic<bool> timedOut_{false};
};

// ------------------------------------------------------------------ transaction
class FbTransaction final : public IDbTransaction {
public:
  explicit FbTransaction(FbConnection* con) : con_(con) { con_->transactions.insert(this); }
  ~FbTransaction() override {
    if (con_) {
      try { Rollback(); } catch (...) {}
      con_->transactions.erase(this);
    }
  }
  void StartTransaction() override;
  void Commit() override { End(true, false); }
  void Rollback() override { End(false, false); }
  void CommitRetaining() override { End(true, true); }
  void RollbackRetaining() override { End(false, true); }
  bool InTransaction() const override { return tra_ != nullptr; }
  void Savepoint(const String& name) override { Direct("SAVEPOINT " + name); }
  void RollbackToSavepoint(const String& name) override { Direct("ROLLBACK TO SAVEPOINT " + name); }
  void ReleaseSavepoint(const String& name) override { Direct("RELEASE SAVEPOINT " + name); }
  void SetAutoCommit(bool on) override { autoCommit_ = on; }
  bool AutoCommit() const override { return autoCommit_; }

  ITransaction* Handle() {
    if (!tra_) StartTransaction();
    return tra_;
  }
  void AfterStatement() {
    if (autoCommit_) End(true, false);
  }
  // Connection closing: forget the handle (the attachment is going away).
  void Detach();
  FbConnection* con_;
  std::unordered_set<FbCursor*> cursors;

private:
  void End(bool commit, bool retaining);
  void Direct(const String& sql);
  ITransaction* tra_ = nullptr;
  bool autoCommit_ = false;
};

// ------------------------------------------------------------------ cursor
class FbCursor final : public IDbCursor {
public:
  FbCursor(FbTransaction* tx, IResultSet* rs, std::shared_ptr<const RowLayout> layout)
      : tx_(tx), rs_(rs), layout_(std::move(layout)) {
    buf_.resize(layout_->length);
    if (rs_) tx_->cursors.insert(this);
  }
  // A cursor over rows already read.
  FbCursor(std::shared_ptr<const RowLayout> layout, std::deque<std::vector<Variant>> rows)
      : layout_(std::move(layout)), buffered_(std::move(rows)) {}
  ~FbCursor() override { Close(); }
  const std::vector<TDbColumn>& Columns() const override { return layout_->columns; }
  bool Fetch(std::vector<Variant>& row) override;
  bool FetchValues(Variant* values) override;
  void Close() override;
  // Reads the first row ahead (the server does most of a query's work there), so that the
  // statement's time-out covers it.
  void Prime(Status& st);
  // Reads every remaining row into memory and releases the server cursor.
  void Buffer();
  // Decodes one message buffer.
  void Decode(const unsigned char* buf, std::vector<Variant>& row, FbTransaction* tx) {
    row.resize(layout_->slots.size());
    Decode(buf, row.data(), tx);
  }
  void Decode(const unsigned char* buf, Variant* values, FbTransaction* tx);
  FbStatement* owner = nullptr;  // the statement whose live cursor this is

private:
  FbTransaction* tx_ = nullptr;
  IResultSet* rs_ = nullptr;
  std::shared_ptr<const RowLayout> layout_;
  std::vector<unsigned char> buf_;
  std::deque<std::vector<Variant>> buffered_;
  Status status_;  // of the fetches (a status of its own per row costs an allocation)
};

// ------------------------------------------------------------------ statement
class FbStatement final : public TDbStatementBase {
public:
  FbStatement(FbConnection* con, FbTransaction* tx, const String& sql, bool parseParams);
  ~FbStatement() override {
    Release();
    if (con_) con_->statements.erase(this);
  }
  void Orphan() {
    Release(true);
    con_ = nullptr;
  }
  const std::vector<TDbColumn>& Columns() override { return out_->columns; }
  void Run() override;
  int64_t RowsAffected() override;
  std::unique_ptr<IDbCursor> Open() override;
  // Connection closing (the count of the last run is read first, so that it outlives the
  // statement) or statement freed.
  void Release(bool keepCount = false);

private:
  FbTransaction* Tx() {
    if (!con_ || !stmt_) ThrowUsage("Comando liberado: a conexão foi fechada");
    return tx_ ? tx_ : static_cast<FbTransaction*>(&con_->DefaultTransaction());
  }
  void BuildInput(FbTransaction* tx);
  void RunGuarded(const std::function<void(Status&)>& fn);
  void FinishLiveCursor();

  FbConnection* con_;
  FbTransaction* tx_;
  IStatement* stmt_ = nullptr;
  unsigned type_ = 0;
  IMessageMetadata* inDescribed_ = nullptr;
  IMessageMetadata* outMeta_ = nullptr;
  std::shared_ptr<RowLayout> out_;
  std::vector<Slot> inDescribedSlots_;
  // message actually sent (types follow the bound values)
  IMessageMetadata* inMeta_ = nullptr;
  std::vector<Slot> inSlots_;
  unsigned inLength_ = 0;
  std::vector<unsigned char> inBuf_;
  std::vector<unsigned char> outBuf_;
  FbCursor* live_ = nullptr;
  int64_t affected_ = 0;
  bool countPending_ = false;  // affected_ not yet asked of the server for the last run
  Status status_;              // of the runs
  friend class FbCursor;

public:
  void CursorGone(FbCursor* c) {
    if (live_ == c) live_ = nullptr;
  }
};

// ================================================================== FbConnection
FbConnection::FbConnection() { default_ = std::make_unique<FbTransaction>(this); }

FbConnection::~FbConnection() {
  try { Close(); } catch (...) {}
  {
    std::lock_guard<std::mutex> g(wdMx_);
    wdStop_ = true;
  }
  wdCv_.notify_all();
  if (wdThread_.joinable()) wdThread_.join();
  default_.reset();
  for (FbTransaction* t : transactions) t->con_ = nullptr;
  for (FbStatement* s : statements) s->Orphan();
}

void FbConnection::Attach(const TDbConnectParams& p, bool create) {
  if (att_) Close();
  Status st;
  IUtil* util = Master()->getUtilInterface();
  IXpbBuilder* dpb = util->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
  auto add = [&](unsigned char tag, const String& v) {
    if (!v.empty()) dpb->insertString(&st, tag, v.c_str());
  };
  add(isc_dpb_user_name, p.UserName.empty() ? String("SYSDBA") : p.UserName);
  add(isc_dpb_password, p.Password);
  add(isc_dpb_lc_ctype, p.CharacterSet.empty() ? String("UTF8") : p.CharacterSet);
  if (create) {
    add(isc_dpb_set_db_charset, "UTF8");
    if (p.PageSize > 0) dpb->insertInt(&st, isc_dpb_page_size, p.PageSize);
    if (!p.ForcedWrites) dpb->insertInt(&st, isc_dpb_force_write, 0);
  }
  String target = p.Database;
  if (!p.Server.empty()) target = p.Server + (p.Port ? "/" + std::to_string(p.Port) : String()) + ":" + p.Database;
  IProvider* prov = Master()->getDispatcher();
  IAttachment* att = nullptr;
  if (!st.Failed()) {
    const unsigned char* b = dpb->getBuffer(&st);
    unsigned len = dpb->getBufferLength(&st);
    att = create ? prov->createDatabase(&st, target.c_str(), len, b) : prov->attachDatabase(&st, target.c_str(), len, b);
  }
  dpb->dispose();
  prov->release();
  if (st.Failed()) {
    EDbError e = MakeError(&st, false);
    if (e.Kind == TDbErrorKind::Other || e.Kind == TDbErrorKind::ConnectionLost) e.Kind = TDbErrorKind::Connection;
    throw e;
  }
  std::lock_guard<std::mutex> g(attMx_);
  att_ = att;
}

void FbConnection::Close() {
  if (!att_) return;
  for (FbStatement* s : statements) s->Release(true);
  for (FbTransaction* t : std::vector<FbTransaction*>(transactions.begin(), transactions.end())) {
    try { t->Rollback(); } catch (...) {}
    t->Detach();
  }
  Status st;
  IAttachment* a;
  {
    std::lock_guard<std::mutex> g(attMx_);
    a = att_;
    att_ = nullptr;
  }
  a->detach(&st);
  if (st.Failed()) a->release();
}

bool FbConnection::Ping() {
  if (!att_) return false;
  Status st;
  att_->ping(&st);
  return !st.Failed();
}

void FbConnection::Cancel() {
  std::lock_guard<std::mutex> g(attMx_);
  if (!att_) return;
  Status st;
  att_->cancelOperation(&st, fb_cancel_raise);
}

IDbTransaction& FbConnection::DefaultTransaction() { return *default_; }

std::unique_ptr<IDbTransaction> FbConnection::CreateTransaction() { return std::make_unique<FbTransaction>(this); }

std::unique_ptr<IDbStatement> FbConnection::Prepare(const String& sql, IDbTransaction* tx, bool parseParams) {
  FbTransaction* t = tx ? dynamic_cast<FbTransaction*>(tx) : nullptr;
  if (tx && !t) ThrowUsage("Transação de outro driver");
  return std::make_unique<FbStatement>(this, t, sql, parseParams);
}

void FbConnection::ArmTimeout(int ms) {
  timedOut_ = false;
  if (ms <= 0) return;
  std::lock_guard<std::mutex> g(wdMx_);
  if (!wdThread_.joinable()) wdThread_ = std::thread([this] { WatchdogLoop(); });
  wdArmed_ = true;
  wdDeadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  // A watchdog already asleep until an earlier time wakes then and waits on for this deadline:
  // no wake-up (a thread switch) per statement.
  if (!wdTimed_ || wdDeadline_ < wdWakeAt_) wdCv_.notify_all();
}

void FbConnection::DisarmTimeout() {
  std::lock_guard<std::mutex> g(wdMx_);
  wdArmed_ = false;
}

void FbConnection::WatchdogLoop() {
  std::unique_lock<std::mutex> lk(wdMx_);
  while (!wdStop_) {
    if (!wdArmed_) {
      wdTimed_ = false;
      wdCv_.wait(lk);
      continue;
    }
    wdTimed_ = true;
    wdWakeAt_ = wdDeadline_;
    if (wdCv_.wait_until(lk, wdWakeAt_) == std::cv_status::timeout && wdArmed_ &&
        std::chrono::steady_clock::now() >= wdDeadline_) {
      wdArmed_ = false;
      timedOut_ = true;
      Cancel();
    }
  }
}

// ================================================================== FbTransaction
void FbTransaction::StartTransaction() {
  if (tra_) ThrowUsage("A transação já está ativa");
  static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                      isc_tpb_rec_version, isc_tpb_wait};
  if (!con_) ThrowUsage("Conexão com o banco de dados não está aberta");
  Status st;
  ITransaction* t = con_->Att()->startTransaction(&st, sizeof tpb, tpb);
  con_->Check(st);
  tra_ = t;
}

void FbTransaction::End(bool commit, bool retaining) {
  if (!tra_) return;
  if (!retaining)
    for (FbCursor* c : std::vector<FbCursor*>(cursors.begin(), cursors.end())) c->Buffer();
  Status st;
  if (commit) retaining ? tra_->commitRetaining(&st) : tra_->commit(&st);
  else retaining ? tra_->rollbackRetaining(&st) : tra_->rollback(&st);
  if (st.Failed()) {
    EDbError e = MakeError(&st, false);
    if (!commit && !retaining) {  // a failed rollback leaves nothing to keep
      tra_->release();
      tra_ = nullptr;
    }
    throw e;
  }
  if (!retaining) tra_ = nullptr;
}

void FbTransaction::Detach() {
  for (FbCursor* c : std::vector<FbCursor*>(cursors.begin(), cursors.end())) c->Close();
  if (tra_) {
    tra_->release();
    tra_ = nullptr;
  }
}

void FbTransaction::Direct(const String& sql) {
  if (!con_) ThrowUsage("Conexão com o banco de dados não está aberta");
  ITransaction* t = Handle();
  Status st;
  con_->Att()->execute(&st, t, 0, sql.c_str(), SQL_DIALECT_V6, nullptr, nullptr, nullptr, nullptr);
  con_->Check(st);
}

// ================================================================== FbCursor
void FbCursor::Decode(const unsigned char* buf, Variant* values, FbTransaction* tx) {
  const size_t n = layout_->slots.size();
  for (size_t i = 0; i < n; ++i) {
    const Slot& s = layout_->slots[i];
    const TDbDataType m = layout_->columns[i].DataType;
    Variant& out = values[i];
    if (*reinterpret_cast<const short*>(buf + s.nullOffset)) {
      out = Variant();
      continue;
    }
    const unsigned char* p = buf + s.offset;
    switch (s.type) {
      case SQL_VARYING: {
        uint16_t len;
        std::memcpy(&len, p, 2);
        if (m == TDbDataType::dtBlob) out = Variant(Bytes{String(reinterpret_cast<const char*>(p + 2), len)});
        else if (out.kind() == Variant::Kind::Text) {
          String& t = const_cast<String&>(out.GetText());
          t.assign(reinterpret_cast<const char*>(p + 2), len);
        } else {
          Put(out, String(reinterpret_cast<const char*>(p + 2), len));
        }
        break;
      }
      case SQL_TEXT: {
        size_t len = s.length;
        if (s.charset != kCsOctets)
          while (len > 0 && p[len - 1] == ' ') --len;
        Put(out, String(reinterpret_cast<const char*>(p), len));
        break;
      }
      case SQL_SHORT: { int16_t v; std::memcpy(&v, p, 2); Put(out, ExactToVariant(m, v, -s.scale)); break; }
      case SQL_LONG: { int32_t v; std::memcpy(&v, p, 4); Put(out, ExactToVariant(m, v, -s.scale)); break; }
      case SQL_INT64: { int64_t v; std::memcpy(&v, p, 8); Put(out, ExactToVariant(m, v, -s.scale)); break; }
      case SQL_FLOAT: { float v; std::memcpy(&v, p, 4); Put(out, double(v)); break; }
      case SQL_DOUBLE:
      case SQL_D_FLOAT: {
        double v;
        std::memcpy(&v, p, 8);
        if (m == TDbDataType::dtCurrency) Put(out, Currency::FromRaw(int64_t(std::llround(v * 10000.0))));
        else Put(out, v);
        break;
      }
      case SQL_TIMESTAMP: {
        ISC_TIMESTAMP ts;
        std::memcpy(&ts, p, sizeof ts);
        int64_t days = int64_t(ts.timestamp_date) - kIscDateOffset;
        int64_t ms = int64_t(ts.timestamp_time) / 10;
        if (m == TDbDataType::dtDate) ms = 0;
        else if (m == TDbDataType::dtTime) days = 0;
        Put(out, DateValue{MakeDateTime(days, ms)});
        break;
      }
      case SQL_TYPE_DATE: {
        ISC_DATE d;
        std::memcpy(&d, p, sizeof d);
        Put(out, DateValue{MakeDateTime(int64_t(d) - kIscDateOffset, 0)});
        break;
      }
      case SQL_TYPE_TIME: {
        ISC_TIME t;
        std::memcpy(&t, p, sizeof t);
        Put(out, DateValue{MakeDateTime(0, int64_t(t) / 10)});
        break;
      }
      case SQL_BOOLEAN: Put(out, *p != 0); break;
      case SQL_BLOB: {
        ISC_QUAD id;
        std::memcpy(&id, p, sizeof id);
        Status st;
        FbConnection* con = tx->con_;
        IBlob* blob = con->Att()->openBlob(&st, tx->Handle(), &id, 0, nullptr);
        con->Check(st);
        String data;
        char chunk[32768];
        for (;;) {
          unsigned got = 0;
          int r = blob->getSegment(&st, sizeof chunk, chunk, &got);
          if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT) data.append(chunk, got);
          else break;
        }
        if (st.Failed()) {
          EDbError e = MakeError(&st, false);
          blob->release();
          throw e;
        }
        blob->close(&st);
        if (st.Failed()) blob->release();
        bool text = s.subType == 1 && m != TDbDataType::dtBlob;
        out = text ? Variant(std::move(data)) : Variant(Bytes{std::move(data)});
        break;
      }
      default: out = Variant(); break;
    }
  }
}

bool FbCursor::Fetch(std::vector<Variant>& row) {
  if (!buffered_.empty()) {
    row = std::move(buffered_.front());
    buffered_.pop_front();
    return true;
  }
  row.resize(layout_->slots.size());
  return FetchValues(row.data());
}

bool FbCursor::FetchValues(Variant* values) {
  if (!buffered_.empty()) {
    std::move(buffered_.front().begin(), buffered_.front().end(), values);
    buffered_.pop_front();
    return true;
  }
  if (!rs_) return false;
  Status& st = status_;
  st.init();
  int r = rs_->fetchNext(&st, buf_.data());
  if (r == IStatus::RESULT_OK) {
    Decode(buf_.data(), values, tx_);
    return true;
  }
  if (st.Failed()) {
    EDbError e = MakeError(&st, false);
    Close();
    throw e;
  }
  Close();
  return false;
}

void FbCursor::Buffer() {
  if (!rs_) return;
  std::vector<Variant> row;
  Status st;
  while (rs_->fetchNext(&st, buf_.data()) == IStatus::RESULT_OK) {
    Decode(buf_.data(), row, tx_);
    buffered_.push_back(row);
  }
  bool failed = st.Failed();
  EDbError e = failed ? MakeError(&st, false) : EDbError("", TDbErrorKind::Other);
  IResultSet* rs = rs_;
  rs_ = nullptr;
  Status cst;
  rs->close(&cst);
  if (cst.Failed()) rs->release();
  tx_->cursors.erase(this);
  if (owner) owner->CursorGone(this);
  owner = nullptr;
  if (failed) throw e;
}

void FbCursor::Prime(Status& st) {
  if (!rs_) return;
  int r = rs_->fetchNext(&st, buf_.data());
  if (r == IStatus::RESULT_OK) {
    std::vector<Variant> row;
    Decode(buf_.data(), row, tx_);
    buffered_.push_back(std::move(row));
  } else if (!st.Failed()) {
    Close();  // no rows: the server cursor goes at once
  }
}

void FbCursor::Close() {
  buffered_.clear();
  if (rs_) {
    IResultSet* rs = rs_;
    rs_ = nullptr;
    Status st;
    rs->close(&st);
    if (st.Failed()) rs->release();
    tx_->cursors.erase(this);
  }
  if (owner) owner->CursorGone(this);
  owner = nullptr;
}

// ================================================================== FbStatement
FbStatement::FbStatement(FbConnection* con, FbTransaction* tx, const String& sql, bool parseParams)
    : TDbStatementBase(sql), con_(con), tx_(tx) {
  if (parseParams) parsed_ = ParseDbParams(sql, TServerKind::Firebird);
  else parsed_.Text = sql;
  values_.resize(parsed_.Names.size());
  FbTransaction* t = tx_ ? tx_ : static_cast<FbTransaction*>(&con_->DefaultTransaction());
  Status st;
  stmt_ = con_->Att()->prepare(&st, t->Handle(), 0, parsed_.Text.c_str(), SQL_DIALECT_V6,
                               IStatement::PREPARE_PREFETCH_METADATA);
  con_->Check(st);
  con_->statements.insert(this);
  values_.resize(parsed_.Names.size());
  type_ = stmt_->getType(&st);
  inDescribed_ = stmt_->getInputMetadata(&st);
  outMeta_ = stmt_->getOutputMetadata(&st);
  con_->Check(st);
  unsigned dummy;
  ReadSlots(inDescribed_, inDescribedSlots_, dummy);
  if (inDescribedSlots_.size() != parsed_.Positions.size() && parseParams)
    ThrowUsage("Número de parâmetros não confere com o comando SQL");
  out_ = std::make_shared<RowLayout>();
  ReadSlots(outMeta_, out_->slots, out_->length);
  for (unsigned i = 0; i < out_->slots.size(); ++i) {
    TDbColumn c = DescribeColumn(outMeta_, i, out_->slots[i]);
    c.DataType = ApplyMapRules(con_->MapRules(), c);
    out_->columns.push_back(std::move(c));
  }
  outBuf_.resize(out_->length);
}

void FbStatement::Release(bool keepCount) {
  if (keepCount && countPending_ && stmt_ && con_ && con_->Connected()) {
    try {
      RowsAffected();
    } catch (const EDbError&) {  // the connection is going: the count goes with it
    }
  }
  countPending_ = false;
  if (live_) {
    FbCursor* c = live_;
    live_ = nullptr;
    try { c->Buffer(); } catch (...) { c->Close(); }
    c->owner = nullptr;  // the cursor may outlive this statement
  }
  if (inMeta_) { inMeta_->release(); inMeta_ = nullptr; }
  if (inDescribed_) { inDescribed_->release(); inDescribed_ = nullptr; }
  if (outMeta_) { outMeta_->release(); outMeta_ = nullptr; }
  if (stmt_) {
    Status st;
    if (con_ && con_->Connected()) stmt_->free(&st);
    if (!con_ || !con_->Connected() || st.Failed()) stmt_->release();
    stmt_ = nullptr;
  }
}

void FbStatement::FinishLiveCursor() {
  if (live_) {
    FbCursor* c = live_;
    live_ = nullptr;
    c->owner = nullptr;  // buffered: no longer this statement's live cursor
    c->Buffer();
  }
}

static unsigned RoundUpLen(size_t need) {
  unsigned cap = 32;
  while (cap < need && cap < 32765) cap *= 2;
  return std::min(cap, 32765u);
}

void FbStatement::BuildInput(FbTransaction* tx) {
  const size_t n = inDescribedSlots_.size();
  std::vector<Slot> want(n);
  for (size_t k = 0; k < n; ++k) {
    const Slot& d = inDescribedSlots_[k];
    const Variant& v = values_[size_t(parsed_.Positions[k])];
    Slot s = d;
    switch (v.kind()) {
      case Variant::Kind::Null: break;
      case Variant::Kind::Bool:
        if (d.type != SQL_BOOLEAN) { s.type = SQL_INT64; s.length = 8; s.scale = 0; s.subType = 0; }
        break;
      case Variant::Kind::Int: s.type = SQL_INT64; s.length = 8; s.scale = 0; s.subType = 0; break;
      case Variant::Kind::Float: s.type = SQL_DOUBLE; s.length = 8; s.scale = 0; s.subType = 0; break;
      case Variant::Kind::Curr: s.type = SQL_INT64; s.length = 8; s.scale = -4; s.subType = 0; break;
      case Variant::Kind::Date:
        if (d.type != SQL_TYPE_DATE && d.type != SQL_TYPE_TIME) { s.type = SQL_TIMESTAMP; s.length = 8; }
        s.scale = 0; s.subType = 0;
        break;
      case Variant::Kind::Text:
      case Variant::Kind::Blob: {
        bool bytes = v.kind() == Variant::Kind::Blob;
        if (d.type == SQL_BLOB) break;
        size_t need = v.AsBytes().size();
        if (need > 32765)
          ThrowUsage("Texto longo demais para o parâmetro " + std::to_string(k + 1) + " (" + std::to_string(need) + " bytes)");
        unsigned described = (d.type == SQL_VARYING || d.type == SQL_TEXT) ? d.length : 0;
        s.type = SQL_VARYING;
        s.length = std::max(described, RoundUpLen(need));
        s.scale = 0;
        s.subType = 0;
        s.charset = bytes ? kCsOctets : kCsUtf8;
        break;
      }
    }
    want[k] = s;
  }
  bool same = inMeta_ && want.size() == inSlots_.size();
  for (size_t k = 0; same && k < n; ++k) {
    const Slot &a = want[k], &b = inSlots_[k];
    same = a.type == b.type && a.length == b.length && a.scale == b.scale && a.charset == b.charset &&
           a.subType == b.subType;
  }
  if (!same) {
    Status st;
    IMetadataBuilder* b = inDescribed_->getBuilder(&st);
    con_->Check(st);
    for (unsigned k = 0; k < n; ++k) {
      const Slot& s = want[k];
      b->setType(&st, k, s.type | 1);
      b->setLength(&st, k, s.length);
      b->setScale(&st, k, s.scale);
      b->setSubType(&st, k, s.subType);
      b->setCharSet(&st, k, s.charset);
    }
    IMessageMetadata* m = b->getMetadata(&st);
    b->release();
    con_->Check(st);
    if (inMeta_) inMeta_->release();
    inMeta_ = m;
    ReadSlots(inMeta_, inSlots_, inLength_);
    inBuf_.assign(inLength_, 0);
  }
  unsigned char* buf = inBuf_.data();
  for (size_t k = 0; k < n; ++k) {
    const Slot& s = inSlots_[k];
    const Variant& v = values_[size_t(parsed_.Positions[k])];
    short nul = v.IsNull() ? -1 : 0;
    std::memcpy(buf + s.nullOffset, &nul, 2);
    if (nul) continue;
    unsigned char* p = buf + s.offset;
    switch (s.type) {
      case SQL_BOOLEAN: *p = v.AsBoolean() ? 1 : 0; break;
      case SQL_INT64: {
        int64_t x = v.kind() == Variant::Kind::Curr ? v.GetCurr().raw
                  : v.kind() == Variant::Kind::Bool ? int64_t(v.GetBool())
                                                    : v.GetInt();
        std::memcpy(p, &x, 8);
        break;
      }
      case SQL_DOUBLE: { double x = v.GetFloat(); std::memcpy(p, &x, 8); break; }
      case SQL_TIMESTAMP:
      case SQL_TYPE_DATE:
      case SQL_TYPE_TIME: {
        if (v.kind() != Variant::Kind::Date) ThrowUsage("Valor de data inválido para o parâmetro");
        int64_t days, ms;
        SplitDateTime(v.GetDate(), days, ms);
        ISC_DATE d = ISC_DATE(days + kIscDateOffset);
        ISC_TIME t = ISC_TIME(ms * 10);
        if (s.type == SQL_TIMESTAMP) {
          ISC_TIMESTAMP ts{d, t};
          std::memcpy(p, &ts, sizeof ts);
        } else if (s.type == SQL_TYPE_DATE) std::memcpy(p, &d, sizeof d);
        else std::memcpy(p, &t, sizeof t);
        break;
      }
      case SQL_VARYING: {
        const std::string& t = v.AsBytes();
        uint16_t len = uint16_t(t.size());
        std::memcpy(p, &len, 2);
        std::memcpy(p + 2, t.data(), t.size());
        break;
      }
      case SQL_BLOB: {
        const std::string& data = v.AsBytes();
        Status st;
        ISC_QUAD id;
        IBlob* blob = con_->Att()->createBlob(&st, tx->Handle(), &id, 0, nullptr);
        con_->Check(st);
        for (size_t off = 0; off < data.size() && !st.Failed(); off += 32768)
          blob->putSegment(&st, unsigned(std::min<size_t>(32768, data.size() - off)), data.data() + off);
        if (!st.Failed()) blob->close(&st);
        if (st.Failed()) {
          EDbError e = MakeError(&st, false);
          blob->release();
          throw e;
        }
        std::memcpy(p, &id, sizeof id);
        break;
      }
      default:
        ThrowUsage("Tipo de parâmetro não suportado");
    }
  }
}

void FbStatement::RunGuarded(const std::function<void(Status&)>& fn) {
  Status& st = status_;
  st.init();
  con_->ArmTimeout(timeoutMs_);
  try {
    fn(st);
  } catch (...) {
    con_->DisarmTimeout();
    throw;
  }
  con_->DisarmTimeout();
  con_->Check(st);
}

void FbStatement::Run() {
  if (!stmt_) ThrowUsage("Comando liberado: a conexão foi fechada");
  affected_ = 0;
  countPending_ = false;
  FbTransaction* tx = Tx();
  FinishLiveCursor();
  ITransaction* t = tx->Handle();
  BuildInput(tx);
  if (type_ == isc_info_sql_stmt_select || type_ == isc_info_sql_stmt_select_for_upd) {
    RunGuarded([&](Status& st) {
      IResultSet* rs = stmt_->openCursor(&st, t, inMeta_, inBuf_.data(), outMeta_, 0);
      if (rs) {
        Status cst;
        rs->close(&cst);
        if (cst.Failed()) rs->release();
      }
    });
  } else {
    RunGuarded([&](Status& st) {
      stmt_->execute(&st, t, inMeta_, inBuf_.data(), outMeta_, out_->slots.empty() ? nullptr : outBuf_.data());
    });
    countPending_ = true;
  }
  tx->AfterStatement();
}

// The server keeps the counts of a statement's last run until it runs again, past the end of
// its transaction.
int64_t FbStatement::RowsAffected() {
  if (countPending_ && stmt_) {
    Status st;
    int64_t n = int64_t(stmt_->getAffectedRecords(&st));
    con_->Check(st);
    affected_ = n;
    countPending_ = false;
  }
  return affected_;
}

std::unique_ptr<IDbCursor> FbStatement::Open() {
  if (!stmt_) ThrowUsage("Comando liberado: a conexão foi fechada");
  affected_ = 0;
  countPending_ = false;
  FbTransaction* tx = Tx();
  FinishLiveCursor();
  ITransaction* t = tx->Handle();
  BuildInput(tx);
  if (type_ == isc_info_sql_stmt_select || type_ == isc_info_sql_stmt_select_for_upd) {
    std::unique_ptr<FbCursor> cur;
    RunGuarded([&](Status& st) {
      IResultSet* rs = stmt_->openCursor(&st, t, inMeta_, inBuf_.data(), outMeta_, 0);
      cur = std::make_unique<FbCursor>(tx, st.Failed() ? nullptr : rs, out_);
      if (!st.Failed()) cur->Prime(st);
    });
    cur->owner = this;
    live_ = cur.get();
    if (tx->AutoCommit()) tx->AfterStatement();  // buffers the rows first
    return cur;
  }
  // Statements with a single output row (RETURNING, procedures) or none.
  std::deque<std::vector<Variant>> rows;
  RunGuarded([&](Status& st) {
    stmt_->execute(&st, t, inMeta_, inBuf_.data(), outMeta_, out_->slots.empty() ? nullptr : outBuf_.data());
  });
  if (!out_->slots.empty()) {
    FbCursor decoder(out_, {});
    std::vector<Variant> row;
    decoder.Decode(outBuf_.data(), row, tx);
    rows.push_back(std::move(row));
  }
  tx->AfterStatement();
  return std::make_unique<FbCursor>(out_, std::move(rows));
}

}  // namespace

std::unique_ptr<IDbConnection> CreateFbConnection() { return std::make_unique<FbConnection>(); }

}  // namespace vcl::dbi
