#include "VXDatabase.h"

#include "VXFuncoesDB.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <mutex>
#include <thread>

using vcl::String;
using vcl::TDbDataType;
using vcl::TDbMapRule;

namespace {

String TrimBlanks(const String& s) {
  size_t b = 0, e = s.size();
  while (b < e && (unsigned char)s[b] <= ' ') ++b;
  while (e > b && (unsigned char)s[e - 1] <= ' ') --e;
  return s.substr(b, e - b);
}

TDbMapRule Rule(TDbDataType from, TDbDataType to, int pMin = -1, int pMax = -1, int sMin = -1, int sMax = -1,
                int zMin = -1, int zMax = -1) {
  return TDbMapRule{from, to, pMin, pMax, sMin, sMax, zMin, zMax};
}

const char* kSavepointPrefix = "VX_OP";

std::mutex gEsperaMx;
std::function<void(int)> gEsperaReconexao;

void EsperaReconexao(int ms) {
  if (ms <= 0) return;
  std::function<void(int)> espera;
  {
    std::lock_guard lk(gEsperaMx);
    espera = gEsperaReconexao;
  }
  if (espera) espera(ms);
  else std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

// ====================================================================== TVXCustomDatabase
TVXCustomDatabase::TVXCustomDatabase(vcl::TComponent* AOwner) : vcl::TComponent(AOwner) {
  GravaLog = false;
  Port = 0;
  transaction_ = new TVXTransaction(nullptr);
  transaction_->own_ = true;
  transaction_->connection_ = static_cast<TVXDatabase*>(this);
}

TVXCustomDatabase::~TVXCustomDatabase() {
  try {
    SetConnected(false);
  } catch (...) {
  }
  delete transaction_;
  transaction_ = nullptr;
}

void TVXCustomDatabase::SetDatabaseName(const String& Value) {
  databaseName_ = Value;
  if (TrimBlanks(Value).empty()) return;
  auto colon = Value.find(':');
  if (colon != String::npos && DriverName != "SQLite") {
    HostName = Value.substr(0, colon);
    Database = TrimBlanks(Value.substr(colon + 1));
  } else {
    Database = Value;
    HostName.clear();
  }
}

bool TVXCustomDatabase::Connected() const { return driver_ && driver_->Connected(); }

void TVXCustomDatabase::LimpaMapaRules() {
  rules_.clear();
  useOwnRules_ = false;
}

// A time stamp column keeps its date: the stamp rules map to date-time (a time target would drop
// the date part of every time-stamp value).
void TVXCustomDatabase::SetMapaRules_FB() {
  LimpaMapaRules();
  useOwnRules_ = true;
  rules_ = {
      Rule(TDbDataType::dtBCD, TDbDataType::dtDouble, 2, 21, 2, 15),
      Rule(TDbDataType::dtFmtBCD, TDbDataType::dtDouble, 2, 21, 2, 15),
      Rule(TDbDataType::dtDateTimeStamp, TDbDataType::dtDateTime),
  };
}

void TVXCustomDatabase::SetMapaRules_Ora() {
  LimpaMapaRules();
  useOwnRules_ = true;
  rules_ = {
      Rule(TDbDataType::dtBCD, TDbDataType::dtCurrency, 0, 18, 2, 4, 2, 8),
      Rule(TDbDataType::dtFmtBCD, TDbDataType::dtDouble, 0, 38, 0, 38, 2, 8),
      Rule(TDbDataType::dtBCD, TDbDataType::dtInt32, 0, 9, 0, 0, 0, 0),
      Rule(TDbDataType::dtDateTime, TDbDataType::dtDate),
      Rule(TDbDataType::dtDateTimeStamp, TDbDataType::dtDateTime),
      Rule(TDbDataType::dtWideMemoHandle, TDbDataType::dtMemoHandle),
  };
}

void TVXCustomDatabase::SetMapaRules_PG() {
  LimpaMapaRules();
  useOwnRules_ = true;
  rules_ = {
      Rule(TDbDataType::dtBCD, TDbDataType::dtCurrency),
      Rule(TDbDataType::dtFmtBCD, TDbDataType::dtDouble),
      Rule(TDbDataType::dtDateTime, TDbDataType::dtDate),
      Rule(TDbDataType::dtDateTimeStamp, TDbDataType::dtDateTime),
      Rule(TDbDataType::dtWideMemo, TDbDataType::dtMemo),
      Rule(TDbDataType::dtWideMemoHandle, TDbDataType::dtMemoHandle),
      Rule(TDbDataType::dtWideString, TDbDataType::dtAnsiString),
  };
}

void TVXCustomDatabase::SetConnected(bool Value) {
  if (!Value) {
    GravaLog = false;
    scopes_.clear();
    pendingCommit_ = 0;
    if (driver_ && driver_->Connected()) driver_->Close();  // rolls back what is pending
    return;
  }
  if (Connected()) return;
  LimpaMapaRules();
  params_.clear();
  params_.push_back("DriverID=" + DriverName);
  const String host = TrimBlanks(HostName), db = TrimBlanks(Database), user = TrimBlanks(User),
               pass = TrimBlanks(Password);
  if (!host.empty()) params_.push_back("Server=" + host);
  params_.push_back("Database=" + db);
  if (!user.empty()) params_.push_back("User_name=" + user);
  if (!pass.empty()) params_.push_back("Password=" + pass);
  if (Port != 0) params_.push_back("Port=" + std::to_string(Port));
  if (DriverName == "Ora") {
    params_.push_back("AuthMode=NORMAL");
    SetMapaRules_Ora();
  } else if (DriverName == "PG") {
    SetMapaRules_PG();
  } else if (DriverName == "FB") {
    if (!host.empty()) params_.push_back("Protocol=TCPIP");
    params_.push_back("PageSize=4096");
    SetMapaRules_FB();
  }
  DoConnect();
}

void TVXCustomDatabase::DoConnect() {
  if (!driver_ || driverKind_ != DriverName) {
    auto fresh = vcl::CreateDbConnection(DriverName);  // "Ora" and unknown drivers: EDbError
    transaction_->tx_.reset();
    transaction_->txDriver_ = nullptr;
    driver_ = std::move(fresh);
    driverKind_ = DriverName;
  }
  vcl::TDbConnectParams p;
  p.DriverID = DriverName;
  p.Server = TrimBlanks(HostName);
  p.Database = TrimBlanks(Database);
  p.UserName = TrimBlanks(User);
  p.Password = TrimBlanks(Password);
  p.Port = Port;
  driver_->SetMapRules(rules_);
  driver_->Open(p);
}

void TVXCustomDatabase::GetDatabase(TVXDatabase* ADatabase) {
  if (!ADatabase) throw vcl::EDatabaseError("Conexão pai não existe.");
  if (Connected()) SetConnected(false);
  DriverName = ADatabase->DriverName;
  SetDatabaseName(ADatabase->DatabaseName());
  Database = ADatabase->Database;
  HostName = ADatabase->HostName;
  Port = ADatabase->Port;
  User = ADatabase->User;
  Password = ADatabase->Password;
  try {
    SetConnected(true);
  } catch (const std::exception& e) {
    throw vcl::EDatabaseError(String("Erro ao abrir a base \r") + e.what());
  }
}

void TVXCustomDatabase::SetGravaLog(bool Value) {
  if (Value) {
    GravaLog = true;
    if (!dadosGravaLog_) {
      dadosGravaLog_ = std::make_unique<TVXGravaLog>();
      dadosGravaLog_->NmMaquina = Func_getComputerName();
      dadosGravaLog_->NrIP = Func_getIP();
    } else if (!TrimBlanks(dadosGravaLog_->NmMaquina).empty()) {
      dadosGravaLog_->NmMaquina = Func_getComputerName();
      dadosGravaLog_->NrIP = Func_getIP();
    }
  } else {
    GravaLog = false;
    dadosGravaLog_.reset();
  }
}

void TVXCustomDatabase::StartTransaction() { transaction_->StartTransaction(); }
void TVXCustomDatabase::Commit() { transaction_->Commit(); }
void TVXCustomDatabase::CommitRetaining() { transaction_->CommitRetaining(); }
void TVXCustomDatabase::Rollback() { transaction_->Rollback(); }
void TVXCustomDatabase::RollbackRetaining() { transaction_->RollbackRetaining(); }
bool TVXCustomDatabase::InTransaction() const { return transaction_->Active(); }

// ---------------------------------------------------------------------- lost connection
void TVXCustomDatabase::SetEsperaReconexao(std::function<void(int ms)> espera) {
  std::lock_guard lk(gEsperaMx);
  gEsperaReconexao = std::move(espera);
}

// Drops the dead physical connection; the server already rolled back what was pending.
void TVXCustomDatabase::FechaPerdida() {
  for (Scope& sc : scopes_) sc.perdido = true;
  if (!driver_) return;
  try {
    driver_->Close();
  } catch (...) {
  }
}

bool TVXCustomDatabase::TrataPerdaConexao(vcl::TObject* AInitiator, const std::exception& AError) {
  auto* lost = dynamic_cast<const vcl::EDbError*>(&AError);
  if (!lost || lost->Kind != vcl::TDbErrorKind::ConnectionLost || recuperando_ || !driver_) return false;
  struct Guard {
    bool& flag;
    explicit Guard(bool& f) : flag(f) { flag = true; }
    ~Guard() { flag = false; }
  } guard(recuperando_);

  const bool repete = scopes_.empty();
  FechaPerdida();
  vcl::EDbError ultimo = *lost;
  const int tentativas = std::max(1, MaxReconexoes);
  for (int tentativa = 1;; ++tentativa) {
    TVXRecoverAction acao = TVXRecoverAction::faDefault;
    if (OnRecover) OnRecover(this, AInitiator, ultimo, acao);
    if (acao == TVXRecoverAction::faDefault) acao = AutoReconnect ? TVXRecoverAction::faRetry : TVXRecoverAction::faFail;
    if (acao != TVXRecoverAction::faRetry) {
      GravaLog = false;
      if (OnLost) OnLost(this);
      if (acao == TVXRecoverAction::faFail) return false;
      vcl::Abort();
    }
    if (tentativa > 1) EsperaReconexao(IntervaloReconexao);
    try {
      DoConnect();
    } catch (const vcl::EDbError& e) {
      ultimo = e;
    } catch (const std::exception& e) {
      ultimo = vcl::EDbError(e.what(), vcl::TDbErrorKind::Connection);
    }
    if (Connected()) break;
    FechaPerdida();
    if (tentativa >= tentativas) {
      GravaLog = false;
      if (OnLost) OnLost(this);
      const vcl::String texto = MensagemPerdaConexao.empty() ? vcl::String(ultimo.what()) : MensagemPerdaConexao;
      throw vcl::EDbError(texto, vcl::TDbErrorKind::ConnectionLost, ultimo.ServerCode, ultimo.ServerMessage);
    }
  }
  if (OnRestored) OnRestored(this);
  return repete;
}

// ---------------------------------------------------------------------- operation scope
void TVXCustomDatabase::BeginScope() {
  vcl::IDbTransaction& tx = transaction_->Handle();
  scopes_.push_back(Scope{pendingCommit_});
  try {
    tx.Savepoint(kSavepointPrefix + std::to_string(scopes_.size()));
  } catch (...) {
    scopes_.pop_back();
    throw;
  }
}

void TVXCustomDatabase::EndScope(bool ok) {
  if (scopes_.empty()) return;
  const String name = kSavepointPrefix + std::to_string(scopes_.size());
  const Scope scope = scopes_.back();
  scopes_.pop_back();
  vcl::IDbTransaction* tx = transaction_->Physical(false);
  if (!tx || !tx->InTransaction()) {  // the transaction ended under the scope (disconnect)
    pendingCommit_ = scope.pending;
    return;
  }
  if (scope.perdido) {  // its savepoint died with the lost connection
    if (!ok) {
      pendingCommit_ = scope.pending;
      tx->RollbackRetaining();  // what ran after the reconnect belongs to the failed operation
      return;
    }
  } else if (!ok) {
    pendingCommit_ = scope.pending;
    tx->RollbackToSavepoint(name);
    tx->ReleaseSavepoint(name);
    return;
  } else {
    tx->ReleaseSavepoint(name);
  }
  if (scopes_.empty() && pendingCommit_) {
    int kind = pendingCommit_;
    pendingCommit_ = 0;
    if (kind == 2) tx->Commit();
    else tx->CommitRetaining();
  }
}

bool TVXCustomDatabase::DeferCommit(bool retaining) {
  if (scopes_.empty()) return false;
  pendingCommit_ = std::max(pendingCommit_, retaining ? 1 : 2);
  return true;
}

// A rollback asked inside a scope undoes the innermost scope's work and keeps the scope open.
bool TVXCustomDatabase::RollbackInScope() {
  if (scopes_.empty()) return false;
  vcl::IDbTransaction* tx = transaction_->Physical(false);
  if (!tx || !tx->InTransaction()) return false;
  pendingCommit_ = scopes_.back().pending;
  if (scopes_.back().perdido) tx->RollbackRetaining();
  else tx->RollbackToSavepoint(kSavepointPrefix + std::to_string(scopes_.size()));
  return true;
}

// ====================================================================== TVXCustomTransaction
TVXCustomTransaction::TVXCustomTransaction(vcl::TComponent* AOwner) : vcl::TComponent(AOwner) {
  AutoCommit = false;
  AutoStop = false;
  AutoStart = true;
}

TVXCustomTransaction::~TVXCustomTransaction() {
  if (!own_ && connection_) connection_->RemoveFreeNotification(this);
  // The driver transaction rolls back what is pending.
}

void TVXCustomTransaction::SetConnection(TVXDatabase* Value) {
  if (own_ || Value == connection_) return;
  if (connection_) connection_->RemoveFreeNotification(this);
  tx_.reset();
  txDriver_ = nullptr;
  connection_ = Value;
  if (connection_) connection_->FreeNotification(this);
}

void TVXCustomTransaction::Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) {
  vcl::TComponent::Notification(AComponent, Operation);
  if (Operation == vcl::TOperation::opRemove && AComponent == connection_) {
    tx_.reset();
    txDriver_ = nullptr;
    connection_ = nullptr;
  }
}

vcl::IDbTransaction* TVXCustomTransaction::Physical(bool create) {
  if (!connection_) {
    if (!create) return nullptr;
    throw vcl::EDatabaseError("Transação sem conexão");
  }
  vcl::IDbConnection* drv = connection_->Driver();
  if (!drv || !drv->Connected()) {
    if (!create) return nullptr;
    throw vcl::EDatabaseError("Conexão com o banco de dados não está aberta");
  }
  if (own_) return &drv->DefaultTransaction();
  if (!tx_ || txDriver_ != drv) {
    tx_ = drv->CreateTransaction();
    txDriver_ = drv;
  }
  tx_->SetAutoCommit(AutoCommit);
  return tx_.get();
}

vcl::IDbTransaction& TVXCustomTransaction::Handle() {
  vcl::IDbTransaction* tx = Physical(true);
  tx->SetAutoCommit(AutoCommit);
  if (AutoStart && !AutoCommit && !tx->InTransaction()) tx->StartTransaction();
  return *tx;
}

void TVXCustomTransaction::StartTransaction() { Physical(true)->StartTransaction(); }

void TVXCustomTransaction::Commit() {
  if (own_ && connection_->DeferCommit(false)) return;
  if (auto* tx = Physical(false)) tx->Commit();
}

void TVXCustomTransaction::CommitRetaining() {
  if (own_ && connection_->DeferCommit(true)) return;
  if (auto* tx = Physical(false)) tx->CommitRetaining();
}

void TVXCustomTransaction::Rollback() {
  if (own_ && connection_->RollbackInScope()) return;
  if (auto* tx = Physical(false)) tx->Rollback();
}

void TVXCustomTransaction::RollbackRetaining() {
  if (own_ && connection_->RollbackInScope()) return;
  if (auto* tx = Physical(false)) tx->RollbackRetaining();
}

bool TVXCustomTransaction::Active() const {
  auto* self = const_cast<TVXCustomTransaction*>(this);
  vcl::IDbTransaction* tx = self->Physical(false);
  return tx && tx->InTransaction();
}

// ====================================================================== TVXOperacao
TVXOperacao::TVXOperacao(TVXCustomDatabase& db) : db_(db), uncaught_(std::uncaught_exceptions()) {
  db_.BeginScope();
}

TVXOperacao::~TVXOperacao() noexcept(false) {
  const bool failing = std::uncaught_exceptions() > uncaught_;
  if (failing) {
    try {
      db_.EndScope(false);
    } catch (...) {
    }
    return;
  }
  db_.EndScope(true);
}
