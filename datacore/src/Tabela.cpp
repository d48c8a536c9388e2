#include "Tabela.h"

#include <exception>
#include <memory>

#include "MDados.h"
#include "Schema.h"
#include "VXDatabase.h"
#include "VXFields.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "vcl/dbdriver.h"
#include "vcl/dialogs.h"
#include "vcl/inifiles.h"
#include "vcl/memds.h"
#include "vcl/paths.h"

using vcl::String;

thread_local TTabela* Tabela = nullptr;

namespace {

const char* const kCaption = "Quelvo ERP";

vcl::TField* NovoCampo(const vx_datacore::CampoComponente& c, vcl::TComponent* owner) {
  const String& t = c.Tipo;
  if (t[0] == 's' && t != "si") return new vcl::TStringField(owner);
  if (t == "i") return new vcl::TIntegerField(owner);
  if (t == "si") return new vcl::TSmallintField(owner);
  if (t == "d") return new vcl::TDateField(owner);
  if (t == "t") return new vcl::TTimeField(owner);
  if (t == "f") return new TVXFloatField(owner);
  if (t == "fp") return new vcl::TFloatField(owner);
  if (t == "m") return new TVXBlobField(owner);
  if (t == "mp") return new vcl::TMemoField(owner);
  if (t == "b") return new vcl::TBlobField(owner);
  throw vcl::Exception("Tipo de campo desconhecido \"" + t + "\" em " + c.Coluna);
}

void AplicaFormato(vcl::TField* f, const String& formato) {
  if (formato.empty()) return;
  if (auto* n = dynamic_cast<vcl::TNumericField*>(f))
    n->SetDisplayFormat(formato);
  else if (auto* d = dynamic_cast<vcl::TDateTimeField*>(f))
    d->SetDisplayFormat(formato);
}

// A member pointer bound to the component of its name, of the expected class.
template <class T>
void Liga(T*& membro, vcl::TComponent& dono, const char* nome) {
  membro = dynamic_cast<T*>(dono.FindComponent(nome));
  if (!membro) throw vcl::Exception(String("Componente do módulo de dados ausente ou de outra classe: ") + nome);
}

}  // namespace

// ---------------------------------------------------------------------- creation

TTabela::TTabela(vcl::TComponent* AOwner) : vcl::TDataModule(AOwner) {
  SetName("Tabela");
  IBDatabase = new TVXDatabase(this);
  IBDatabase->SetName("IBDatabase");
  IBDatabase->GravaLog = false;
  VXTransaction = IBDatabase->Transaction();
  VXTransaction->AutoStop = false;
  IBDatabase->MensagemPerdaConexao = kMsgConexaoPerdida;
  IBDatabase->OnRecover = [this](vcl::TObject* s, vcl::TObject* i, const std::exception& e, TVXRecoverAction& a) {
    IBDatabaseRecover(s, i, e, a);
  };
  IBDatabase->OnRestored = [this](vcl::TObject* s) {
    IBDatabaseAfterConnect(s);
    IBDatabaseRestored(s);
  };

  IBExecuta = new TVXQuery(this);
  IBExecuta->SetName("IBExecuta");
  IBPegaUltimoNumero = new TVXQuery(this);
  IBPegaUltimoNumero->SetName("IBPegaUltimoNumero");
  for (TVXQuery* q : {IBExecuta, IBPegaUltimoNumero}) {
    q->SetDatabase(IBDatabase);
    q->AutoTransacao = true;
    q->TempoLimite = true;
  }
  Tela = new vcl::TClientDataSet(this);
  Tela->SetName("Tela");

  CriaTabelas();

  OnCreate = [this](vcl::TObject* s) { DataModuleCreate(s); };
  OnDestroy = [this](vcl::TObject* s) { DataModuleDestroy(s); };
}

TTabela::~TTabela() {
  if (LstArqLocal) {
    LimpaLstaArqLocal();
    delete LstArqLocal;
    LstArqLocal = nullptr;
  }
  if (Tabela == this) Tabela = nullptr;
}

void TTabela::CriaTabelas() {
  const auto& componentes = vx_datacore::Esquema::Padrao().Componentes();
  const auto& esquema = vx_datacore::Esquema::Padrao();
  for (const auto& c : componentes) {
    auto* t = new TVXTable(this);
    t->SetName(c.Nome);
    t->SetDatabase(IBDatabase);
    const vx_datacore::TabelaEsquema* te = esquema.Tabela(c.Raiz);
    t->TableName = te && te->PorEmpresa ? te->NomeFisico("_001") : c.Raiz;
    t->StrsTrim = false;
    t->SilentMode = true;
    t->Tag = 0;
    if (c.CursorDinamico) t->CursorKind = TVXCursorKind::ckDynamic;
    String indice;
    for (const auto& i : c.CamposIndice) indice += (indice.empty() ? "" : ";") + i;
    if (!indice.empty()) t->SetIndexFieldNames(indice);
    if (c.Filtrado) t->SetFiltered(true);
    for (const auto& ds : c.DataSources) {
      auto* fonte = new vcl::TDataSource(this);
      fonte->SetName(ds);
      fonte->SetDataSet(t);
    }
    for (const auto& cp : c.Campos) {
      vcl::TField* f = NovoCampo(cp, this);
      f->SetName(cp.NomeComponente.empty() ? c.Nome + cp.Coluna : cp.NomeComponente);
      f->SetFieldName(cp.Coluna);
      if (cp.Tipo[0] == 's' && cp.Tipo != "si") f->SetSize(cp.Tamanho);
      if (cp.Calculado) f->SetFieldKind(vcl::fkCalculated);
      if (cp.Chave) f->ProviderFlags |= vcl::pfInKey;
      if (cp.Oculto) f->SetVisible(false);
      if (cp.Obrigatorio) f->SetRequired(true);
      if (!cp.Rotulo.empty()) f->SetDisplayLabel(cp.Rotulo);
      AplicaFormato(f, cp.Formato);
      if (!cp.Mascara.empty()) f->SetEditMask(cp.Mascara);
      f->SetDataSet(t);
    }
  }
  // Master links, once every data source exists.
  for (const auto& c : componentes) {
    if (c.MasterDataSource.empty()) continue;
    auto* t = static_cast<TVXTable*>(FindComponent(c.Nome));
    auto* fonte = dynamic_cast<vcl::TDataSource*>(FindComponent(c.MasterDataSource));
    if (!fonte) throw vcl::Exception("Fonte de dados mestre ausente: " + c.MasterDataSource);
    String campos;
    for (const auto& m : c.CamposMaster) campos += (campos.empty() ? "" : ";") + m;
    t->SetMasterSource(fonte);
    t->SetMasterFields(campos);
  }

#define VX_TABELA(n) Liga(n, *this, #n);
#define VX_FONTE(n) Liga(n, *this, #n);
#define VX_CAMPO(n, cls) Liga(n, *this, #n);
#include "TabelaMembros.inc"
#undef VX_TABELA
#undef VX_FONTE
#undef VX_CAMPO

  tbPessoal->AfterInsert = [this](vcl::TDataSet* d) { tbPessoalAfterInsert(d); };
  tbPessoalATIVO->OnGetText = [this](vcl::TField* f, String& s, bool dt) { tbPessoalATIVOGetText(f, s, dt); };
  TbComb->BeforePost = [this](vcl::TDataSet* d) { TbCombBeforePost(d); };
  TbEntidade->AfterScroll = [this](vcl::TDataSet* d) { TbEntidadeAfterScroll(d); };
}

void TTabela::DataModuleCreate(vcl::TObject*) {
  arquivoINI_ = "VX.INI";
  LstArqLocal = new vcl::TStringList(true);

  const String arquivo = vcl::InstallDir() + arquivoINI_;
  if (!vcl::FileExists(arquivo)) {
    vcl::Application->MessageBox("Arquivo " + arquivoINI_ + " não encontrado.", kCaption, vcl::MB_ICONINFORMATION);
    vcl::Application->Terminate();
    return;
  }

  vcl::TIniFile ini(arquivo);
  const String servidor = ini.ReadString("Banco", "servidor", "");
  const String base = ini.ReadString("Banco", "base", "");
  try {
    IBDatabase->SetDatabaseName(servidor + base);
    if (!vcl::Trim(IBDatabase->Database).empty() && !IBDatabase->Connected()) {
      IBDatabase->User = ini.ReadString("Banco", "usuario", "");
      IBDatabase->Password = ini.ReadString("Banco", "senha", "");
      IBDatabase->DriverName =
          BuscaProtocolo(vcl::Trim(ini.ReadString("Banco", "banco", "")), vcl::Trim(ini.ReadString("Banco", "versao", "")));
      if (IBDatabase->DriverName == "Ora") {
        IBDatabase->Database = base;
        IBDatabase->HostName = servidor;
        IBDatabase->Port = 1521;
      } else if (IBDatabase->DriverName == "PG") {
        String host = servidor;
        int porta = 5432;
        auto dois = servidor.find(':');
        if (dois != String::npos) {
          host = servidor.substr(0, dois);
          porta = int(vcl::StrToIntDef(vcl::Trim(servidor.substr(dois + 1)), 5432));
        }
        IBDatabase->Database = base;
        IBDatabase->HostName = host;
        IBDatabase->Port = porta;
      }
    }
    if (IBDatabase->DriverName.empty()) IBDatabase->DriverName = "FB";
    IBDatabase->Open();
    IBDatabaseAfterConnect(IBDatabase);
  } catch (const vcl::EDbError& e) {
    // A database file another program holds for itself is no fault of VX.INI.
    if (e.Kind == vcl::TDbErrorKind::InUse)
      vcl::Application->MessageBox("O banco de dados " + vcl::Trim(servidor + base) +
                                       " está aberto com exclusividade por outro programa.\r"
                                       "Feche esse programa, ou abra-o com a mesma pasta FIREBIRD do sistema, e tente "
                                       "novamente.\r\r" + e.what(),
                                   kCaption, vcl::MB_ICONWARNING);
    else
      vcl::Application->MessageBox("Arquivo de configuração " + arquivoINI_ + " incorreto.\r\r" + e.what(), kCaption,
                                   vcl::MB_ICONINFORMATION);
    vcl::Application->Terminate();
  } catch (const std::exception& e) {
    vcl::Application->MessageBox("Arquivo de configuração " + arquivoINI_ + " incorreto.\r\r" + e.what(), kCaption,
                                 vcl::MB_ICONINFORMATION);
    vcl::Application->Terminate();
  }
}

void TTabela::DataModuleDestroy(vcl::TObject*) {
  if (LstArqLocal) LimpaLstaArqLocal();
}

void TTabela::IBDatabaseAfterConnect(vcl::TObject*) {
  if (IBDatabase->DriverName == "Ora") IBDatabase->Driver()->ExecuteDirect("alter session set nls_sort = BINARY");
}

const char* const TTabela::kMsgConexaoPerdida =
    "A conexão com o banco de dados foi perdida e não pôde ser recuperada.\r\nFeche o sistema e abra novamente.";

void TTabela::IBDatabaseRecover(vcl::TObject*, vcl::TObject*, const std::exception&, TVXRecoverAction& AAction) {
  AAction = TVXRecoverAction::faRetry;
}

void TTabela::IBDatabaseRestored(vcl::TObject*) {
  if (!VXTransaction->Active()) VXTransaction->StartTransaction();
}

String TTabela::BuscaProtocolo(const String& Banco, const String& Versao) {
  vbanco = Banco;
  const String b = vcl::UpperCase(Banco);
  if (b == "ORACLE") return "Ora";
  if (b == "POSTGRES") return "PG";
  return "FB";
}

String TTabela::LeIni(const String& secao, const String& chave, const String& arquivo) const {
  vcl::TIniFile ini(vcl::InstallDir() + arquivo);
  return ini.ReadString(secao, chave, "");
}

// ---------------------------------------------------------------------- reference counts

TVXTable* TTabela::TabelaPorNome(const String& Nome) const { return dynamic_cast<TVXTable*>(FindComponent(Nome)); }

void TTabela::AbreTabela(const String& Nome, bool) {
  TVXTable* t = TabelaPorNome(Nome);
  if (!t) {
    vcl::ShowMessage("Problema ao abrir tabela de dados:" + Nome + "Janela será fechada!");
    vcl::Abort();
  }
  try {
    if (!t->Active()) t->Open();
  } catch (const vcl::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    vcl::ShowMessage("Problema ao abrir tabela de dados:" + Nome + "\n" + e.what() + "\n\nJanela será fechada!");
    vcl::Abort();
  }
  ++t->Tag;
}

void TTabela::FechaTabela(const String& Nome) {
  TVXTable* t = TabelaPorNome(Nome);
  if (!t) return;
  try {
    // A close without a matching open changes nothing: the count stays at 0, so the next open
    // counts from there and the table is never closed under a user that still holds it.
    if (t->Tag > 0 && --t->Tag == 0) t->Close();
  } catch (const std::exception& e) {
    vcl::ShowMessage("Problema ao fechar tabela de dados:" + Nome + "\n" + e.what() + "\n\nJanela será fechada!");
    vcl::Abort();
  }
}

// ---------------------------------------------------------------------- shared tables

void TTabela::LimpaLstaArqLocal() { LstArqLocal->Clear(); }

void TTabela::CarregaArqLocal() {
  LimpaLstaArqLocal();
  std::unique_ptr<TVXQuery> q(new TVXQuery(nullptr));
  q->SetDatabase(IBDatabase);
  q->SQL().SetText("SELECT ARQUIVO FROM ARQLOCAL ORDER BY ARQUIVO");
  q->Open();
  while (!q->Eof()) {
    auto* o = new TObjStr;
    o->Value = q->FieldByName("ARQUIVO")->AsString();
    LstArqLocal->AddObject(vcl::UpperCase(NmRaiz(o->Value)), o);
    q->Next();
  }
  q->Close();
}

String TTabela::NmRaiz(const String& pNmArquivo) const {
  const int n = vcl::Length(pNmArquivo);
  if (n >= 4 && vcl::Copy(pNmArquivo, n - 3, 1) == "_") {
    int64_t v = 0;
    if (vcl::TryStrToInt(vcl::Copy(pNmArquivo, n - 2, 3), v) && v != 999) return vcl::Copy(pNmArquivo, 1, n - 4);
  }
  return pNmArquivo;
}

// ---------------------------------------------------------------------- company

void TTabela::ApontaEmpresa(const String& empPat) {
  const String sufixo = vcl::Trim(empPat);
  const auto& esquema = vx_datacore::Esquema::Padrao();
  for (const auto& c : esquema.Componentes()) {
    const vx_datacore::TabelaEsquema* te = esquema.Tabela(c.Raiz);
    if (!te || !te->PorEmpresa) continue;
    String fisico = te->NomeFisico(sufixo);
    int i = LstArqLocal ? LstArqLocal->IndexOf(vcl::UpperCase(c.Raiz)) : -1;
    if (i >= 0) fisico = static_cast<TObjStr*>(LstArqLocal->Objects(i))->Value;
    TVXTable* t = TabelaPorNome(c.Nome);
    if (vcl::SameText(t->TableName, fisico)) continue;
    const bool aberta = t->Active();
    if (aberta) t->Close();
    t->TableName = fisico;
    if (aberta) t->Open();
  }
}

// ---------------------------------------------------------------------- table events

void TTabela::tbPessoalAfterInsert(vcl::TDataSet*) {
  tbPessoalDATA_CAD->SetAsDateTime(vcl::Date());
  tbPessoalATIVO->SetAsString("S");
}

void TTabela::tbPessoalATIVOGetText(vcl::TField* Sender, String& Text, bool) {
  if (Sender->IsNull())
    Text.clear();
  else
    Text = Sender->AsString() == "S" ? "Sim" : "Não";
}

void TTabela::TbCombBeforePost(vcl::TDataSet* DataSet) {
  // A row being inserted has no record number yet: it takes the one it gets once posted.
  int n = DataSet->RecNo();
  if (DataSet->State() == vcl::dsInsert && n < 1) n = DataSet->RecordCount() + 1;
  TbCombORDEM->SetAsInteger(n);
}

void TTabela::TbEntidadeAfterScroll(vcl::TDataSet*) {
  const String tipo = TbEntidadeTIPO->AsString();
  if (tipo == "2")
    TbEntidadeCNPJ->SetEditMask("##.###.###/####-##");
  else if (tipo == "1")
    TbEntidadeCNPJ->SetEditMask("###.###.###-##");
}

// ---------------------------------------------------------------------- package loading

bool InicializaModDataCore() {
  if (!Tabela) Tabela = vcl::CreateComponent<TTabela>(vcl::Application);
  if (!MDados) MDados = vcl::CreateComponent<TMDados>(vcl::Application);
  return !vcl::Application->Terminated();
}

// Both modules go even when freeing the first raises; the first error is raised after.
void FinalizaModDataCore() {
  std::exception_ptr erro;
  if (MDados) {
    try {
      MDados->Free();
    } catch (...) {
      erro = std::current_exception();
    }
    MDados = nullptr;
  }
  if (Tabela) {
    try {
      Tabela->Free();
    } catch (...) {
      if (!erro) erro = std::current_exception();
    }
    Tabela = nullptr;
  }
  if (erro) std::rethrow_exception(erro);
}
