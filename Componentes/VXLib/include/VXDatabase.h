// Connection and transaction components of the system, over the drivers of vcl/dbdriver.h.
//
// TVXDatabase builds the driver parameters and the per-server data-type mapping rules when it
// connects, carries the statement-log switch and can clone itself (GetDatabase).
// TVXTransaction is a transaction on a TVXDatabase; the connection's own transaction
// (Transaction()) is the shared one that screens commit with CommitRetaining.
//
// A lost connection is offered to OnRecover; a restored one fires OnRestored and the statement
// that met the loss runs again (TVXQuery, TVXTable reads), except inside an operation scope.
//
// Operation scope: TVXOperacao marks one user operation that writes. Commits requested on the
// connection's transaction while a scope is open take effect when the outermost scope ends
// normally; a scope left by an exception rolls the transaction back to the scope's start.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "vcl/classes.h"
#include "vcl/dbdriver.h"

class TVXDatabase;
class TVXTransaction;

// What the connection does about a lost connection (OnRecover):
//   faDefault      faRetry when AutoReconnect is on, else faFail;
//   faFail         close the connection and pass the error on;
//   faRetry        reconnect (and repeat the failed operation, see TrataPerdaConexao);
//   faCloseAbort   close the connection and abort the operation silently (vcl::EAbort);
//   faOfflineAbort the same as faCloseAbort (there is no offline mode).
enum class TVXRecoverAction { faDefault, faFail, faRetry, faCloseAbort, faOfflineAbort };
using TVXRecoverEvent = std::function<void(vcl::TObject* ASender, vcl::TObject* AInitiator,
                                           const std::exception& AException, TVXRecoverAction& AAction)>;

// The workstation record of the statement log.
class TVXGravaLog : public vcl::TObject {
public:
  vcl::String NmMaquina;
  vcl::String NrIP;
};

class TVXCustomDatabase : public vcl::TComponent {
public:
  explicit TVXCustomDatabase(vcl::TComponent* AOwner = nullptr);
  ~TVXCustomDatabase() override;

  // Driver identifier: "FB", "PG", "Ora" (connecting to Oracle is refused), others.
  vcl::String DriverName;
  vcl::String HostName;
  vcl::String Database;
  vcl::String User;
  vcl::String Password;  // goes to the driver only
  int Port = 0;
  vcl::String NmUsuario;
  // Published log switch: writing it alone sets the flag only (see SetGravaLog).
  bool GravaLog = false;

  const vcl::String& DatabaseName() const { return databaseName_; }
  // Splits "host:path" into HostName and Database (see the implementation).
  void SetDatabaseName(const vcl::String& Value);

  bool Connected() const;
  void SetConnected(bool Value);
  void Open() { SetConnected(true); }
  void Close() { SetConnected(false); }

  // Makes this connection a copy of ADatabase and connects it.
  void GetDatabase(TVXDatabase* ADatabase);

  void SetGravaLog(bool Value);
  TVXGravaLog* DadosGravaLog() const { return dadosGravaLog_.get(); }

  // Driver parameters built by the last connect ("DriverID=FB", "Server=...", ...).
  const std::vector<vcl::String>& Params() const { return params_; }
  // Mapping rules in use; UseOwnRules is false when none are installed.
  const std::vector<vcl::TDbMapRule>& MapRules() const { return rules_; }
  bool UseOwnRules() const { return useOwnRules_; }

  // The physical connection (null before the first connect).
  vcl::IDbConnection* Driver() const { return driver_.get(); }
  // The connection's own transaction.
  TVXTransaction* Transaction() const { return transaction_; }
  // Shortcuts on the connection's own transaction.
  void StartTransaction();
  void Commit();
  void CommitRetaining();
  void Rollback();
  void RollbackRetaining();
  bool InTransaction() const;

  // Operation scope depth (TVXOperacao).
  int NivelOperacao() const { return int(scopes_.size()); }

  // ---- lost connection
  // A statement that fails because the connection went away (EDbError kind ConnectionLost) fires
  // OnRecover, once for each attempt, with the error of the loss or of the last failed reconnect.
  // After a successful reconnect OnRestored fires; the transactions are then inactive (the server
  // rolled back what was pending). Giving up closes the connection and fires OnLost.
  bool AutoReconnect = false;
  // Reconnect attempts of one loss; after the last the loss is final. At least 1.
  int MaxReconexoes = 5;
  // Pause between two reconnect attempts, in milliseconds (through the injectable wait).
  int IntervaloReconexao = 1000;
  // Text of the error raised when the connection could not be restored (empty: the driver's message).
  vcl::String MensagemPerdaConexao;
  TVXRecoverEvent OnRecover;
  vcl::TNotifyEvent OnRestored;
  vcl::TNotifyEvent OnLost;
  // The wait between reconnect attempts (default: sleep the thread); nullptr restores the default.
  static void SetEsperaReconexao(std::function<void(int ms)> espera);

  // Handles the error of a failed operation started by AInitiator. False when it is no lost
  // connection, or when the recovery asked to pass it on (faFail): the caller raises it again.
  // True when the connection was restored and the operation may run again: only outside an
  // operation scope, since the writes already done in a scope died with the old connection (the
  // caller then raises the error and the operation fails as a whole). Raises vcl::EAbort for the
  // abort actions, and an EDbError (ConnectionLost) with MensagemPerdaConexao when every
  // reconnect attempt failed.
  bool TrataPerdaConexao(vcl::TObject* AInitiator, const std::exception& AError);
  // Runs f, repeating it after a restored connection.
  template <class F>
  auto ComRecuperacao(vcl::TObject* AInitiator, F&& f) -> decltype(f()) {
    for (;;) {
      try {
        return f();
      } catch (const vcl::EDbError& e) {
        if (!TrataPerdaConexao(AInitiator, e)) throw;
      }
    }
  }
  // True while a loss is being handled (statements of the event handlers are not recovered again).
  bool Recuperando() const { return recuperando_; }

protected:
  virtual void DoConnect();

private:
  friend class TVXCustomTransaction;
  friend class TVXOperacao;
  void LimpaMapaRules();
  void SetMapaRules_FB();
  void SetMapaRules_Ora();
  void SetMapaRules_PG();
  void BeginScope();
  void EndScope(bool ok);
  // Called by the own transaction: true when a commit was deferred to the end of the scope.
  bool DeferCommit(bool retaining);
  bool RollbackInScope();
  void FechaPerdida();

  vcl::String databaseName_;
  std::vector<vcl::String> params_;
  std::vector<vcl::TDbMapRule> rules_;
  bool useOwnRules_ = false;
  std::unique_ptr<TVXGravaLog> dadosGravaLog_;
  std::unique_ptr<vcl::IDbConnection> driver_;
  vcl::String driverKind_;  // identifier driver_ was made for
  TVXTransaction* transaction_ = nullptr;
  struct Scope {
    int pending;          // pending commit when the scope began: 0 none, 1 retaining, 2 hard
    bool perdido = false; // its savepoint died with a lost connection
  };
  std::vector<Scope> scopes_;
  int pendingCommit_ = 0;
  bool recuperando_ = false;
};

class TVXDatabase : public TVXCustomDatabase {
public:
  using TVXCustomDatabase::TVXCustomDatabase;
};

class TVXCustomTransaction : public vcl::TComponent {
public:
  explicit TVXCustomTransaction(vcl::TComponent* AOwner = nullptr);
  ~TVXCustomTransaction() override;

  TVXDatabase* Connection() const { return connection_; }
  void SetConnection(TVXDatabase* Value);

  // Options: a transaction starts by itself when work needs it and is never ended by itself;
  // disconnecting rolls back.
  bool AutoStart = true;
  bool AutoStop = false;
  bool AutoCommit = false;

  void StartTransaction();
  void Commit();
  void CommitRetaining();
  void Rollback();
  void RollbackRetaining();
  bool Active() const;

  // The driver transaction (started when AutoStart and not active).
  vcl::IDbTransaction& Handle();

protected:
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

private:
  friend class TVXCustomDatabase;
  vcl::IDbTransaction* Physical(bool create);
  TVXDatabase* connection_ = nullptr;
  bool own_ = false;  // the connection's own transaction
  std::unique_ptr<vcl::IDbTransaction> tx_;
  vcl::IDbConnection* txDriver_ = nullptr;  // the driver tx_ was made on
};

class TVXTransaction : public TVXCustomTransaction {
public:
  using TVXCustomTransaction::TVXCustomTransaction;
};

// One user operation that writes: all or nothing.
//   { TVXOperacao op(db); ...writes...; db.CommitRetaining(); }   // commit happens at the end
// Leaving the block by an exception rolls back to the scope's start.
class TVXOperacao {
public:
  explicit TVXOperacao(TVXCustomDatabase& db);
  ~TVXOperacao() noexcept(false);
  TVXOperacao(const TVXOperacao&) = delete;
  TVXOperacao& operator=(const TVXOperacao&) = delete;

private:
  TVXCustomDatabase& db_;
  int uncaught_;
};
