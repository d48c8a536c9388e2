// The shared data module: the connection `IBDatabase` configured from VX.INI, its transaction, the
// ready-made table components over the company tables (named "tb" + table, fields named component +
// column), the shared work query `IBExecuta`, the scratch dataset `Tela` and the list of tables
// shared by all companies.
//
// modDataCore's initialization (InicializaModDataCore) creates the single instance `Tabela`, owned by
// the application object, which reads VX.INI of the installation folder and connects at once. A
// missing or wrong VX.INI shows its message box and asks the application to terminate
// (Application->Terminated()); the host ends the program then.
#pragma once

#include <exception>

#include "vcl/forms.h"
#include "vcl/strings.h"

class TVXDatabase;
class TVXTransaction;
class TVXQuery;
class TVXTable;
class TVXFloatField;
class TVXBlobField;
enum class TVXRecoverAction;

namespace vcl {
class TClientDataSet;
class TDataSet;
class TDataSource;
class TField;
class TStringField;
class TIntegerField;
class TSmallintField;
class TDateField;
class TTimeField;
class TFloatField;
class TMemoField;
class TBlobField;
}  // namespace vcl

// An entry of LstArqLocal: the physical name of a table used by every company.
class TObjStr : public vcl::TObject {
public:
  vcl::String Value;
};

class TTabela : public vcl::TDataModule {
public:
  explicit TTabela(vcl::TComponent* AOwner);
  ~TTabela() override;

  // "VX.INI": the configuration file, looked for in the installation folder.
  const vcl::String& ArquivoINI() const { return arquivoINI_; }
  // Shared tables: upper-case root -> TObjStr with the physical name. Owns its objects.
  vcl::TStringList* LstArqLocal = nullptr;
  // "banco" of VX.INI as written (trimmed).
  vcl::String vbanco;
  vcl::String vUser;

  TVXDatabase* IBDatabase = nullptr;
  // The shared transaction (the connection's own).
  TVXTransaction* VXTransaction = nullptr;
  TVXQuery* IBExecuta = nullptr;
  TVXQuery* IBPegaUltimoNumero = nullptr;
  vcl::TClientDataSet* Tela = nullptr;

  // Opens the table component named Nome (unless open) and adds 1 to its use count (Tag).
  // pIndexa has no effect. An unknown name or a failing open shows the message and aborts
  // (vcl::EAbort).
  void AbreTabela(const vcl::String& Nome, bool pIndexa = true);
  // Subtracts 1 from the count, closing the table when its last user leaves; the count never goes
  // below 0. An unknown name does nothing.
  void FechaTabela(const vcl::String& Nome);
  // (Re)loads LstArqLocal from table ARQLOCAL. Query errors pass to the caller.
  void CarregaArqLocal();
  // The root of a physical table name: "PEDIDO_001" -> "PEDIDO".
  vcl::String NmRaiz(const vcl::String& pNmArquivo) const;

  // Points the per-company table components at the company of suffix empPat ("_002"): a root listed
  // in LstArqLocal keeps its shared table. Open tables are reopened on the new table, keeping their
  // counts. Called by the host at login and on a change of company.
  void ApontaEmpresa(const vcl::String& empPat);

  // The table component by name (case-insensitive); nullptr when none.
  TVXTable* TabelaPorNome(const vcl::String& Nome) const;

  // A key of an ini file of the installation folder; empty when missing.
  vcl::String LeIni(const vcl::String& secao, const vcl::String& chave, const vcl::String& arquivo) const;
  // Driver of a database kind: "Ora" for "ORACLE", "PG" for "POSTGRES" (any case), else "FB".
  // Stores Banco in vbanco.
  vcl::String BuscaProtocolo(const vcl::String& Banco, const vcl::String& Versao);

  // Event handlers.
  void DataModuleCreate(vcl::TObject* Sender);
  void DataModuleDestroy(vcl::TObject* Sender);
  void IBDatabaseAfterConnect(vcl::TObject* Sender);
  // Lost connection: always answers "retry" (reconnect and repeat). The connection gives up after
  // its MaxReconexoes attempts and raises kMsgConexaoPerdida.
  void IBDatabaseRecover(vcl::TObject* ASender, vcl::TObject* AInitiator, const std::exception& AException,
                         TVXRecoverAction& AAction);
  // Restored connection: starts the shared transaction again when it is not active.
  void IBDatabaseRestored(vcl::TObject* Sender);
  // Error text of a lost connection that could not be restored.
  static const char* const kMsgConexaoPerdida;
  void tbPessoalAfterInsert(vcl::TDataSet* DataSet);
  void tbPessoalATIVOGetText(vcl::TField* Sender, vcl::String& Text, bool DisplayText);
  void TbCombBeforePost(vcl::TDataSet* DataSet);
  void TbEntidadeAfterScroll(vcl::TDataSet* DataSet);

  // The table components, their data sources and their fields.
#define VX_TABELA(n) TVXTable* n = nullptr;
#define VX_FONTE(n) vcl::TDataSource* n = nullptr;
#define VX_CAMPO(n, cls) cls* n = nullptr;
#include "TabelaMembros.inc"
#undef VX_TABELA
#undef VX_FONTE
#undef VX_CAMPO

private:
  void CriaTabelas();
  void LimpaLstaArqLocal();
  vcl::String arquivoINI_;
};

// The instance of the calling thread: each session of the host has its own (null before
// InicializaModDataCore and after the data module is freed).
extern thread_local TTabela* Tabela;

// Loading of modDataCore: creates `Tabela` and `MDados`, owned by the application object, which
// read their configuration and connect. Returns false when the start-up asked the application to
// terminate (missing or wrong VX.INI). Does nothing when they already exist.
bool InicializaModDataCore();
// Unloading: frees `Tabela` and `MDados` when they still exist.
void FinalizaModDataCore();
