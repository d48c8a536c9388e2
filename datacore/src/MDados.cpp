#include "MDados.h"

#include "VXDatabase.h"
#include "VXQuery.h"
#include "vcl/dialogs.h"
#include "vcl/inifiles.h"
#include "vcl/paths.h"

using vcl::String;

thread_local TMDados* MDados = nullptr;

TMDados::TMDados(vcl::TComponent* AOwner) : vcl::TDataModule(AOwner) {
  SetName("MDados");
  VXDatabase2 = new TVXDatabase(this);
  VXDatabase2->SetName("VXDatabase2");
  VXDatabase2->GravaLog = false;
  VXDatabase2->Port = 0;
  VXTransaction1 = VXDatabase2->Transaction();
  VXTransaction1->AutoStart = false;
  VXTransaction1->AutoStop = false;
  QueryIns = new TVXQuery(this);
  QueryIns->SetName("QueryIns");
  QuerySel = new TVXQuery(this);
  QuerySel->SetName("QuerySel");
  for (TVXQuery* q : {QueryIns, QuerySel}) {
    q->SetDatabase(VXDatabase2);
    q->AutoTransacao = true;
    q->TempoLimite = true;
  }
  OnCreate = [this](vcl::TObject* s) { DataModuleCreate(s); };
}

TMDados::~TMDados() {
  if (MDados == this) MDados = nullptr;
}

void TMDados::DataModuleCreate(vcl::TObject*) {
  FArqIni = vcl::MapWindowsPath(ArqIniPadrao);
  try {
    Conecta();
  } catch (...) {
    // The application's error box; the module stays, unconnected.
    vcl::Application->HandleException(this);
  }
}

String TMDados::LeIni(const String& secao, const String& chave, const String& arquivo) const {
  vcl::TIniFile ini(arquivo);
  return ini.ReadString(secao, chave, "");
}

void TMDados::Conecta() {
  if (VXDatabase2->Connected()) VXDatabase2->Close();
  if (!vcl::FileExists(FArqIni)) return;
  const String banco = LeIni("Banco2", "banco", FArqIni);
  if (banco.empty()) return;
  const String servidor = LeIni("Banco2", "servidor", FArqIni);
  const String base = LeIni("Banco2", "base", FArqIni);
  VXDatabase2->SetDatabaseName(servidor + base);

  if (banco == "Firebird") {
    VXDatabase2->User = LeIni("Banco2", "usuario", FArqIni);
    VXDatabase2->Password = LeIni("Banco2", "senha", FArqIni);
    VXDatabase2->DriverName = "FB";
    VXDatabase2->Open();
  } else if (banco == "MSSQL" || banco == "Oracle") {
    // Neither server has a client on this platform: the workstation is told why the second
    // database stays unconnected.
    const bool mssql = banco == "MSSQL";
    VXDatabase2->DriverName = mssql ? "MSSQL" : "Ora";
    VXDatabase2->Database = base;
    VXDatabase2->HostName = servidor;
    VXDatabase2->User = LeIni("Banco2", "usuario", FArqIni);
    VXDatabase2->Password = LeIni("Banco2", "senha", FArqIni);
    VXDatabase2->Port = mssql ? 1433 : 1521;
    try {
      VXDatabase2->Open();
      QueryIns->SQL().SetText("set language english");
      QueryIns->ExecSQL();
    } catch (const std::exception& e) {
      vcl::Application->MessageBox(String("Não foi possível conectar ao banco ") +
                                       (mssql ? "Microsoft SQL Server" : "Oracle") + " configurado em " +
                                       ArqIniPadrao + ": este servidor não é atendido nesta plataforma.\r\r" +
                                       e.what(),
                                   "Quelvo ERP", vcl::MB_ICONINFORMATION);
    }
  }
}
