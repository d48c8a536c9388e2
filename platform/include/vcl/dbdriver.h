// Physical database layer: Firebird 3 (fbclient, embedded or server) and PostgreSQL (libpq)
// behind one small set of interfaces. No client-library header is included here.
//
// Usage:
//   auto con = vcl::CreateDbConnection("FB");          // "FB" or "PG"
//   con->Open(params);                                 // or CreateDatabase(params) for a new FB file
//   auto st = con->Prepare("SELECT NOME FROM CLI WHERE CODIGO = :COD");
//   st->SetParam("COD", 10);
//   auto cur = st->Open();
//   std::vector<vcl::Variant> row;
//   while (cur->Fetch(row)) { ... }
//   con->DefaultTransaction().CommitRetaining();
//
// Parameters: ':NAME' (case-insensitive, one parameter per distinct name) and '?' (one parameter
// each) are recognised outside quotes, double-quoted identifiers, comments and PostgreSQL
// dollar-quoted bodies. PSQL/PL/pgSQL bodies hold ':var' references that are no parameters: run
// them with ExecuteDirect, or Prepare(sql, nullptr, false).
//
// Transactions: a statement runs in the transaction given to Prepare, or in the connection's
// default transaction, which starts by itself when work needs it and is never committed by
// itself. Result cursors survive Commit/Rollback: Firebird cursors buffer their remaining rows
// before a hard end of their transaction; PostgreSQL results are client-side. On PostgreSQL
// every statement inside a transaction runs under a savepoint, so a failing statement leaves
// the transaction usable. A PostgreSQL transaction is opened on the server only by the first
// statement that may write or lock (a plain query before it runs on its own) and is closed by
// every end, retaining ones too (they keep it active for the code): an idle connection holds no
// transaction and no lock.
//
// Column names: PostgreSQL's names folded to lower case come in upper case, as Firebird gives them.
//
// Errors: every failure raises EDbError (an EDatabaseError). Its message is the server's text with
// a marker in front where the server's own words lack it, so that text checks work on both
// servers: time-outs contain "TIMEOUT EXPIRED", lock conflicts and deadlocks "DEADLOCK", unique
// and primary key violations "PRIMARY".
//
// Threads: a connection and its objects belong to one thread; only Cancel may be called from another.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vcl/sysutils.h"
#include "vcl/variant.h"

namespace vcl {

enum class TServerKind { Firebird, PostgreSQL };

// Column data types, named as the platform's data-access layer names them.
enum class TDbDataType {
  dtUnknown,
  dtBoolean,
  dtInt16,
  dtInt32,
  dtInt64,
  dtSingle,
  dtDouble,
  dtCurrency,
  dtBCD,
  dtFmtBCD,
  dtDate,
  dtTime,
  dtDateTime,
  dtDateTimeStamp,
  dtAnsiString,
  dtWideString,
  dtMemo,
  dtWideMemo,
  dtMemoHandle,      // CLOB
  dtWideMemoHandle,  // wide CLOB
  dtBlob,
};
const char* DbDataTypeName(TDbDataType t);

// A data-type mapping rule. A range bound of -1 leaves that side open; a rule without ranges
// matches every column of its source type. The first matching rule of a list applies.
struct TDbMapRule {
  TDbDataType SourceDataType = TDbDataType::dtUnknown;
  TDbDataType TargetDataType = TDbDataType::dtUnknown;
  int PrecMin = -1, PrecMax = -1;
  int ScaleMin = -1, ScaleMax = -1;
  int SizeMin = -1, SizeMax = -1;
};

struct TDbColumn {
  String Name;
  TDbDataType DataType = TDbDataType::dtUnknown;    // after the connection's mapping rules
  TDbDataType SourceType = TDbDataType::dtUnknown;  // as the server describes the column
  int Size = 0;       // characters for text, bytes otherwise (0 when not applicable)
  int Precision = 0;  // digits of exact numerics
  int Scale = 0;      // decimals of exact numerics
  bool Nullable = true;
};

// How a value of each mapped type is handed out as a Variant:
//   boolean -> Bool; integers -> Int; single/double -> Float; currency -> Curr;
//   BCD/FmtBCD -> Int (scale 0), Curr (scale 1..4), Float (larger scale);
//   date/time/date-time -> Date (TDateTime); strings and memos -> Text (UTF-8; trailing blanks of
//   fixed-length CHAR removed); blob -> Blob (Bytes); SQL NULL -> Null.
TDbDataType ApplyMapRules(const std::vector<TDbMapRule>& rules, const TDbColumn& col);

enum class TDbErrorKind {
  Other,
  Connection,       // cannot connect
  Timeout,          // statement time-out ("TIMEOUT EXPIRED")
  Deadlock,         // deadlock, lock conflict, serialisation failure ("DEADLOCK")
  UniqueViolation,  // primary or unique key violation ("PRIMARY")
  ForeignKey,       // foreign key violation
  Cancelled,        // Cancel called from another thread
  Usage,            // misuse of this layer (unknown parameter, unsupported driver...)
  ConnectionLost,   // an open connection went away (server gone, backend terminated, shut down)
  InUse,            // the database file is held exclusively by another program (embedded Firebird)
};

class EDbError : public EDatabaseError {
public:
  EDbError(String message, TDbErrorKind kind, String serverCode = {}, String serverMessage = {})
      : EDatabaseError(std::move(message)), Kind(kind), ServerCode(std::move(serverCode)),
        ServerMessage(std::move(serverMessage)) {}
  TDbErrorKind Kind;
  String ServerCode;     // Firebird: first error code in decimal; PostgreSQL: SQLSTATE
  String ServerMessage;  // the server's text as it came
};

struct TDbConnectParams {
  String DriverID;  // "FB" or "PG"
  String Database;  // FB: file path (embedded when Server is empty); PG: database name
  String Server;    // host; empty = FB embedded / PG default (local socket)
  int Port = 0;     // 0 = the driver's default
  String UserName;
  String Password;  // handed to the client library only; never logged
  String CharacterSet = "UTF8";
  int PageSize = 0;  // FB CreateDatabase only; 0 = server default
  bool ForcedWrites = true;  // FB CreateDatabase only; false: pages are not synced at each commit
};

// A result of Open. Rows are fetched in order; Fetch reuses the caller's vector.
class IDbCursor {
public:
  virtual ~IDbCursor() = default;
  virtual const std::vector<TDbColumn>& Columns() const = 0;
  // Fills row (resized to the column count) and returns true, or returns false at the end.
  virtual bool Fetch(std::vector<Variant>& row) = 0;
  // Fills the values of the next row at values (one per column, holding anything before) and
  // returns true, or returns false at the end. Drivers decode straight into them.
  virtual bool FetchValues(Variant* values);
  // Appends every remaining row.
  virtual void FetchAll(std::vector<std::vector<Variant>>& rows);
  // Rows still to be fetched when the driver knows it (client-side results); -1 otherwise.
  virtual int64_t PendingRows() const { return -1; }
  virtual void Close() = 0;
};

class IDbTransaction {
public:
  virtual ~IDbTransaction() = default;
  virtual void StartTransaction() = 0;  // EDbError when already active
  virtual void Commit() = 0;            // no-op when not active
  virtual void Rollback() = 0;          // no-op when not active
  virtual void CommitRetaining() = 0;   // commits and stays active
  virtual void RollbackRetaining() = 0; // rolls back and stays active
  virtual bool InTransaction() const = 0;
  // Savepoints (the transaction is started when needed). Names are plain identifiers.
  virtual void Savepoint(const String& name) = 0;
  virtual void RollbackToSavepoint(const String& name) = 0;
  virtual void ReleaseSavepoint(const String& name) = 0;
  // When on, every statement of this transaction commits itself (no savepoints needed).
  virtual void SetAutoCommit(bool on) = 0;
  virtual bool AutoCommit() const = 0;
};

class IDbStatement {
public:
  virtual ~IDbStatement() = default;
  virtual const String& SQL() const = 0;
  virtual int ParamCount() const = 0;
  virtual String ParamName(int index) const = 0;  // "" for a '?' parameter
  virtual int ParamIndex(const String& name) const = 0;  // -1 when absent; case-insensitive
  virtual void SetParam(int index, const Variant& value) = 0;
  void SetParam(const String& name, const Variant& value);  // EDbError (Usage) when absent
  virtual void ClearParams() = 0;  // all to Null
  // Time-out of Execute/Open in milliseconds; 0 = none.
  virtual void SetTimeout(int ms) = 0;
  // Columns of the result (empty for statements without one).
  virtual const std::vector<TDbColumn>& Columns() = 0;
  // Runs the statement. The rows it affected are counted when RowsAffected asks (on a Firebird
  // server the count costs a message of its own).
  virtual void Run() = 0;
  // Rows affected by the last Run (0 for statements that affect none, and before any run).
  virtual int64_t RowsAffected() = 0;
  // Runs the statement and returns the rows affected.
  int64_t Execute() {
    Run();
    return RowsAffected();
  }
  // Runs the statement and returns its rows.
  virtual std::unique_ptr<IDbCursor> Open() = 0;
};

class IDbConnection {
public:
  virtual ~IDbConnection() = default;
  virtual TServerKind ServerKind() const = 0;
  virtual void Open(const TDbConnectParams& params) = 0;
  // Firebird: creates the database file (UTF8 default character set) and connects to it.
  // PostgreSQL: EDbError (Usage).
  virtual void CreateDatabase(const TDbConnectParams& params) = 0;
  virtual void Close() = 0;  // rolls back what is pending
  virtual bool Connected() const = 0;
  virtual bool Ping() = 0;  // false when the server does not answer
  // Aborts the statement running on this connection; callable from any thread.
  virtual void Cancel() = 0;
  virtual IDbTransaction& DefaultTransaction() = 0;
  // A further transaction (PostgreSQL: only one may be active per connection).
  virtual std::unique_ptr<IDbTransaction> CreateTransaction() = 0;
  // tx null = the default transaction. parseParams false: the text goes to the server as it is.
  virtual std::unique_ptr<IDbStatement> Prepare(const String& sql, IDbTransaction* tx = nullptr,
                                                bool parseParams = true) = 0;
  // Runs a text without parameters (DDL, PSQL bodies); returns rows affected.
  int64_t ExecuteDirect(const String& sql, IDbTransaction* tx = nullptr);
  // Data-type mapping rules applied to the columns of later statements.
  virtual void SetMapRules(std::vector<TDbMapRule> rules) = 0;
  virtual const std::vector<TDbMapRule>& MapRules() const = 0;
};

// "FB" or "PG" (case-insensitive). "Ora" and anything else: EDbError (Usage) with a Portuguese text.
std::unique_ptr<IDbConnection> CreateDbConnection(const String& driverId);

// Embedded Firebird opens a database file for itself alone unless its configuration says to share
// it. This prepares `dir` as the engine's root folder (a firebird.conf with ServerMode SuperClassic;
// the installed engine's plug-ins, messages and character sets linked in) and points this
// process's engine at it through FIREBIRD, unless FIREBIRD is already set. Every local program that
// opens the file (the host, its commands, isql-fb with FIREBIRD set to the same folder) then
// shares it. Call before the first connection; returns the root in use ("" when the installed
// engine was not found, and nothing changed).
String UseSharedFirebirdRoot(const String& dir);

// ':NAME' / '?' parameters of a text rewritten to the server's positional form.
struct TDbParsedSQL {
  String Text;                     // with '?' (Firebird) or '$n' (PostgreSQL)
  std::vector<String> Names;       // distinct parameters; "" for each '?'
  std::vector<int> Positions;      // for each placeholder in Text, its index into Names
};
TDbParsedSQL ParseDbParams(const String& sql, TServerKind kind);

}  // namespace vcl
