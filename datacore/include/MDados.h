// The optional second database connection, through which screens write to an outside weighing and
// picking system. Configured by "C:\VX\Banco2.ini" (mapped into the installation folder), section
// "Banco2"; without the file or its key "banco" nothing connects.
#pragma once

#include "vcl/forms.h"

class TVXDatabase;
class TVXTransaction;
class TVXQuery;

class TMDados : public vcl::TDataModule {
public:
  explicit TMDados(vcl::TComponent* AOwner);
  ~TMDados() override;

  TVXDatabase* VXDatabase2 = nullptr;
  TVXTransaction* VXTransaction1 = nullptr;
  TVXQuery* QueryIns = nullptr;
  TVXQuery* QuerySel = nullptr;

  // The configuration file as the system names it, and where it is read from.
  static constexpr const char* ArqIniPadrao = "C:\\VX\\Banco2.ini";
  const vcl::String& ArqIni() const { return FArqIni; }

  // (Re)connects from the configuration file. "Firebird" connects (errors pass to the caller);
  // "MSSQL" and "Oracle", which this system cannot reach, show a message box with the reason and
  // stay unconnected; any other value connects nothing.
  void Conecta();
  // A key of an ini file given by its full name; empty when missing.
  vcl::String LeIni(const vcl::String& secao, const vcl::String& chave, const vcl::String& arquivo) const;

  void DataModuleCreate(vcl::TObject* Sender);

private:
  vcl::String FArqIni;
};

extern thread_local TMDados* MDados;  // the calling thread's, as Tabela
