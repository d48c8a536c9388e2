// The query component of every screen: portable SQL rewritten for the connected server before
// each run, ':NAME' parameters bound (never spliced into the text), fixed command time-outs,
// retries of time-outs and deadlocks (TryExecSQL), failures as database errors and the
// statement log.
//
//   TVXQuery q;                       // finds Tabela.IBDatabase by itself when no Database is set
//   q.SetDatabase(&db);
//   q.SQL().SetText("SELECT NOME FROM CLIENTE WHERE CODIGO = :COD");
//   q.ParamByName("COD")->SetAsInteger(10);
//   q.Open();                         // texts starting with UPDATE/INSERT/DELETE are executed
//   q.FieldByName("NOME")->AsString();
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "VXDatabase.h"
#include "vcl/db.h"
#include "vcl/strings.h"

namespace vx::dialect {
class TDialectCache;
}
namespace vxdata {
struct TRowTarget;
}

class TVXCustomQuery : public vcl::TDataSet {
public:
  explicit TVXCustomQuery(vcl::TComponent* AOwner = nullptr);
  ~TVXCustomQuery() override;

  // The connection; setting it also sets Connection and clears Transaction/UpdateTransaction.
  TVXDatabase* Database() const { return database_; }
  void SetDatabase(TVXDatabase* Value);
  // The platform connection (taken as Database on activation when Database is empty).
  TVXCustomDatabase* Connection() const { return connection_; }
  void SetConnection(TVXCustomDatabase* Value);
  // Transactions of the query; none = the connection's own transaction.
  TVXTransaction* Transaction = nullptr;
  TVXTransaction* UpdateTransaction = nullptr;

  bool AutoTransacao = true;   // stored only
  bool TempoLimite = true;     // command time-out of executes
  bool BloqueiaDelete = true;  // deleting rows through the dataset is refused silently
  bool TimeOutOpen = false;    // opening keeps the time-out in force (not on PostgreSQL)
  // Table that Post and Delete write to; empty: the one table of the SELECT (a statement over
  // several tables, or with DISTINCT, GROUP BY or UNION, cannot write). Rows are located by the
  // fields flagged pfInKey, else by the table's primary key, else by every comparable column.
  vcl::String UpdateTableName;

  // The statement (every line ends with CR LF). Changing it re-reads the parameter names,
  // keeping the values of parameters whose names stay.
  vcl::TStringList& SQL() { return *sql_; }
  const vcl::TStringList& SQL() const { return *sql_; }
  vcl::TParams& Params() { return params_; }
  const vcl::TParams& Params() const { return params_; }
  vcl::TParam* ParamByName(std::string_view name) const { return params_.ParamByName(name); }
  vcl::TParam* FindParam(std::string_view name) const { return params_.FindParam(name); }
  int ParamCount() const { return params_.Count(); }

  // Rows affected by the last execute (asked of the server on the first read after it).
  int64_t RowsAffected() const;
  // Command time-out in milliseconds for the next run; 0 = none.
  int CommandTimeout() const { return timeout_; }
  void SetCommandTimeout(int ms) { timeout_ = ms; }

  // Driver identifier of Database ("" when none).
  vcl::String DriverName() const;

  void SetActive(bool Value) override;

  // Command time-outs of executes with TempoLimite on: Firebird and every other server
  // (defaults 60000 and 30000 ms). Process-wide settings.
  static void SetTemposLimite(int firebirdMs, int outrosMs);
  static int TempoLimiteFB();
  static int TempoLimiteOutros();

protected:
  void DoBeforeDelete() override;
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
  vcl::TField* CreateFieldForDef(const vcl::TFieldDef& def) override;
  void OpenCursor(bool InfoQuery = false) override;
  void InternalClose() override;
  void ApplyInsert(vcl::TRecordValues& newValues) override;
  void ApplyUpdate(const vcl::TRecordValues& oldValues, vcl::TRecordValues& newValues) override;
  void ApplyDelete(const vcl::TRecordValues& oldValues) override;
  virtual vcl::TFieldType GetFieldType(vcl::TDbDataType t) const;
  // The field class of a field type: the platform's, with currency as TVXFloatField and memo,
  // formatted memo and Oracle CLOB as TVXBlobField.
  virtual vcl::TField* GetFieldClass(vcl::TFieldType FieldType);

  // The text to run: the SQL list as it stands (TVXQuery rewrites it first).
  virtual vcl::String TextoExecucao();
  // Executes text with the parameters (RowsAffected counts its rows). Raises the driver's errors.
  void Executa(const vcl::String& text);
  // Finds the shared connection when none is set (Tabela.IBDatabase).
  void ResolveDatabase();
  // Database, or a database error when there is none.
  TVXDatabase& RequireDatabase();
  vcl::IDbTransaction* PhysicalTransaction(bool forUpdate);

  TVXDatabase* database_ = nullptr;
  TVXCustomDatabase* connection_ = nullptr;
  std::unique_ptr<vcl::TStringList> sql_;
  vcl::TParams params_;
  mutable int64_t rowsAffected_ = 0;
  int timeout_ = 0;

private:
  void SQLChanged();
  const vxdata::TRowTarget& WriteTarget();
  struct Impl;
  std::unique_ptr<Impl> d_;
};

class TVXQuery : public TVXCustomQuery {
public:
  explicit TVXQuery(vcl::TComponent* AOwner = nullptr);
  ~TVXQuery() override;

  // Opens (or, for a text beginning with UPDATE, INSERT or DELETE, executes) the statement.
  // Errors: database error "Erro VXQuery.Open: " + message.
  void Open();
  // Executes the statement once; time-outs become "ERRO PROVÁVEL DE DEADLOCK :".
  void ExecSQL();
  // Executes, retrying time-outs and deadlocks up to three times one second apart.
  void TryExecSQL();

  // Rewrites the SQL list for the server (cache, dialect passes, macros, final pass) and writes
  // the statement log line when the connection's log is on.
  void CheckSQLQuery();
  // The final rewrite pass over the SQL list.
  void ArrumaStringsSQL();
  // Whether the text counts as a query (its first six characters hold no UPDATE/INSERT/DELETE).
  static bool EhSelect(const vcl::String& text);
  // Occurrences of piece in text (overlapping ones counted).
  static int CountChar(const vcl::String& piece, const vcl::String& text);

  const vcl::String& SQLOriginal() const { return FSQLOriginal; }
  const vcl::String& SQLAnterior() const { return FSQLAnterior; }
  bool Carregado() const { return FbCarregado; }
  // Whether the last CheckSQLQuery was answered from the cache.
  bool UltimaReescritaDoCache() const { return cacheHit_; }

  // The wait between tries of TryExecSQL (tests install a virtual one; nullptr restores sleeping).
  static void SetEspera(std::function<void(int ms)> espera);

protected:
  void OpenCursor(bool InfoQuery = false) override;
  vcl::String TextoExecucao() override;

private:
  vcl::String FSQLOriginal;
  vcl::String FSQLAnterior;
  bool FbCarregado = false;
  bool cacheHit_ = false;
  std::unique_ptr<vx::dialect::TDialectCache> cache_;
  vcl::String rewritten_;  // the text the last rewrite produced (what runs)
};
