// The generator form: controls, start-up, settings, saved user options, control handlers and the
// support routines of the form.
#include "frm_apurix.h"

#include <filesystem>
#include <fstream>

#include "VXDatabase.h"
#include "VXQuery.h"
#include "consulta_fluxo.h"
#include "funcao.h"
#include "vcl/dialogs.h"
#include "vcl/eventloop.h"
#include "vcl/layout.h"
#include "vcl/paths.h"

namespace apurix {

using namespace vcl;

TFrmApurix* FrmApurix = nullptr;

// ---------------------------------------------------------------- small components

TDateTime TDateEdit::Date() const { return StrToDateDef(Trim(Text()), 0); }
void TDateEdit::SetDate(TDateTime d) { SetText(d == 0 ? String() : DateToStr(d)); }

bool TSaveDialog::Execute() {
  String nome = IncludeTrailingPathDelimiter(InitialDir) + FileName;
  if (InitialDir.empty()) nome = FileName;
  if (!UIDriver().InputQuery(Title, "Arquivo", nome)) return false;
  FileName = nome;
  return true;
}

TMREnter::TMREnter(TCustomForm* AOwner) : TComponent(AOwner) {
  AOwner->SetKeyPreview(true);
  auto anterior = AOwner->OnKeyDown;
  AOwner->OnKeyDown = [this, AOwner, anterior](TObject* s, Word& key, TShiftState shift) {
    if (anterior) anterior(s, key, shift);
    TWinControl* ativo = AOwner->ActiveControl();
    if (Enabled && key == VK_RETURN && ativo && ClassList.IndexOf(ativo->ClassName()) >= 0) {
      key = 0;
      AOwner->SelectNext(ativo, true, true);
    }
  };
}

// ---------------------------------------------------------------- the form

}  // namespace apurix

// The screen's tree is its layout, frm_apurix.form, compiled into the program.
using apurix::TFrmApurix;
VX_LAYOUT(TFrmApurix,
          VX_MEMBERS(Panel1, CbEmpresa, PageControl1, TabSheet1, TabSheet2, dtEntIni, dtEntFim, DtInv, DtInvK, EdtArq,
                     EdtNota, EdtLocal, SpeedButton1, GbExportar, CbC100, cbC170ep, CbModelo65, CbC400, CbC500, CbD100,
                     CbD500, CbK100E, cbK100C, CbInv, CbDup, CbDupTodos, CbC113, CbE100, CbE500, Cb1600, Cb1601,
                     Button1, ProgressBar2, EdtContador, EdtNomeContador, CbCaixa, rgPerfil, CbAtividade,
                     cbCla_Industrial, EdtTTD, CbAcerto, CbNumItem, EdtSldICMS, EdtSldIPI, BtGravar)
          VX_HANDLERS(FormCreate, FormShow, FormClose, CbEmpresaChange, EdtContadorChange, BtGravarClick,
                      SpeedButton1Click, EdtArqEnter, EdtLocalExit, EdtLocalKeyDown, dtEntIniExit, CbInvClick,
                      CbK100EClick, CbC400Click, CbE500Click, Button1Click))

// The layout, embedded at build time.
#include "apurix_arquivos.cpp"

namespace apurix {

namespace {
// The date edit is the one class of the layout that the run time does not create by name.
const bool kClassesRegistradas = [] {
  RegisterClass<TDateEdit>("Apurix");
  return true;
}();
}  // namespace

TFrmApurix::TFrmApurix(TComponent* AOwner) : TForm(AOwner), FLogSis(std::make_unique<TStringList>()) {
  CriaControles();
  if (!FrmApurix) FrmApurix = this;
}

TFrmApurix::~TFrmApurix() {
  if (FrmApurix == this) FrmApurix = nullptr;
}

void TFrmApurix::CriaControles() {
  LoadLayout(this);

  // Non-visual parts.
  VXDatabase1 = new TVXDatabase(this);
  VXDatabase1->SetName("VXDatabase1");
  VXTransaction1 = VXDatabase1->Transaction();
  auto consulta = [this](const char* nome) {
    auto* q = new TVXQuery(this);
    q->SetName(nome);
    q->SetDatabase(VXDatabase1);
    return q;
  };
  QryNota = new TConsultaFluxo(this);
  QryNota->SetName("QryNota");
  QryNota->SetDatabase(VXDatabase1);
  QryEmpresa = consulta("QryEmpresa");
  QryAux = consulta("QryAux");
  QryAux2 = consulta("QryAux2");
  Qry0150 = consulta("Qry0150");
  QryCtaNatureza = consulta("QryCtaNatureza");
  QryCtaContabil = consulta("QryCtaContabil");
  QryUlt_Entrada = consulta("QryUlt_Entrada");
  QryDuplicata = consulta("QryDuplicata");
  QryNFFrete = consulta("QryNFFrete");
  qsCartao = consulta("qsCartao");
  SPED = new TEfdApurix(this);
  SPED->SetName("SPED");
  SPED->Delimitador("|");
  SPED->ReplaceDelimitador(false);
  SPED->TrimString(true);
  SPED->CurMascara("#0.00");
  SaveDialog1 = new TSaveDialog(this);
  SaveDialog1->SetName("SaveDialog1");
  MREnter1 = new TMREnter(this);
  MREnter1->SetName("MREnter1");
  for (const char* c : {"TMaskEdit", "TEdit", "TDBEdit", "TDBCheckBox", "TTabbedNoteBook", "TDBCheckDocEdit",
                        "TMRDBExtEdit", "TDBDateEdit", "TDateEdit", "TCurrencyEdit", "TComboBox", "TCheckBox",
                        "TDBGrid", "TLabeledEdit", "TGrid", "TDBLookupComboBox", "TWWDBLookupCombo", "TDBComboBox",
                        "TVXEditGridPesquisa"})
    MREnter1->ClassList.Add(c);
}

// ---------------------------------------------------------------- start-up

void TFrmApurix::FormCreate(TObject*) {
  sCaminho = InstallDir() + "Logs";
  ForceDirectories(sCaminho);

  try {
    int a, m, d;
    DecodeDate(vcl::Date(), a, m, d);
    if (--m == 0) {
      m = 12;
      --a;
    }
    dtEntIni->SetDate(EncodeDate(a, m, 1));
    dtEntFim->SetDate(EncodeDate(a, m, DaysInAMonth(a, m)));
    DtInv->SetDate(vcl::Date());
    DtInvK->SetDate(vcl::Date());
  } catch (const std::exception&) {
  }

  if (!ConectaBanco(VXDatabase1)) return;
  CarregaArqLocal();

  {
    std::unique_ptr<TVXQuery> q(NovaConsulta());
    Abre(*q, {"SELECT CODIGO FROM ACESSO_USUARIOS", "WHERE NOME = " + AspasSimples("VX")});
    FUsuarioVX = q->IsEmpty() ? String("0000") : q->FieldByName("CODIGO")->AsString();
  }

  CbEmpresa->Items().Clear();
  bTemCartao = false;
  {
    std::unique_ptr<TVXQuery> q(NovaConsulta());
    Abre(*q, {"SELECT EMP_IMP_ESP, EMP_PAT, EMP_NOME FROM EMPRESA", "ORDER BY EMP_PAT"});
    for (q->First(); !q->Eof(); q->Next())
      CbEmpresa->Items().Add(q->FieldByName("EMP_PAT")->AsString() + " - " + q->FieldByName("EMP_NOME")->AsString());
  }
  CbEmpresa->SetItemIndex(0);
  CbEmpresaChange(CbEmpresa);

  CriaTabelas();
  DefinePastaSPED();
  CarregaRegras();
  EdtLocal->SetText(FPastaSPED);
  VlTotDebitos = VlTotCreditos = VlAjDebitos = VlAjCreditos = VlDebIPI = VlCredIPI = Currency();
  FsCodSPEDFT = " '00', '01', '02', '03', '04', '05', '10' ";
  FsCodSPED = " '03', '04' ";
}

void TFrmApurix::CriaTabelas() {
  TbTotalNota.clear();
  TbE510.clear();
  TbC101.clear();
  CDSTabErros.clear();
  TabelasCriadas = true;
}

namespace {
// A file of the folder, its name compared without regard to case; "" when there is none.
String ArquivoDaPasta(const String& pasta, const String& nome) {
  if (FileExists(pasta + nome)) return pasta + nome;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(pasta.empty() ? "." : pasta, ec))
    if (e.is_regular_file(ec) && SameText(e.path().filename().string(), nome)) return pasta + e.path().filename().string();
  return {};
}
}  // namespace

bool TFrmApurix::ConectaBanco(TVXDatabase* Banco) {
  String arquivo = ArquivoDaPasta(InstallDir(), "VX.ini");
  if (arquivo.empty()) arquivo = ArquivoDaPasta(InstallDir(), "Vendrik.ini");
  if (arquivo.empty()) return false;
  const String nome = ExtractFileName(arquivo);
  auto le = [&](const char* chave) { return LeIni(InstallDir(), "Banco", chave, nome); };

  const String driver = DriverDoBanco(le("Banco"), le("versao"));
  const String servidor = le("Servidor");
  const String base = le("Base");
  String host = servidor, porta;
  if (auto p = servidor.find(':'); p != String::npos) {
    host = servidor.substr(0, p);
    porta = servidor.substr(p + 1);
  }
  Banco->DriverName = driver;
  Banco->Database = base;
  Banco->SetDatabaseName(host + ":" + base);
  Banco->User = le("usuario");
  Banco->Password = le("senha");
  if (driver == "Ora") {
    Banco->SetDatabaseName(base);
    Banco->Port = int(StrToIntDef(Trim(porta), 1521));
  } else if (driver == "PG") {
    Banco->SetDatabaseName(base);
    Banco->Database = base;
    Banco->Port = int(StrToIntDef(Trim(porta), 5432));
  }
  Banco->HostName = host;
  try {
    Banco->Open();
  } catch (const std::exception& e) {
    ShowMessage(String("Erro ao Conectar a Base de Dados") + "\r\n" + e.what());
    return false;
  }
  return Banco->Connected();
}

String TFrmApurix::DriverDoBanco(const String& Banco, const String& Versao) {
  const String b = UpperCase(Banco);
  if (b == "ORACLE") return "Ora";
  if (b == "POSTGRES") return "PG";
  return "FB";
}

void TFrmApurix::DefinePastaSPED() {
  const String pasta = InstallDir() + "SPED/";
  FPastaSPED = (DirectoryExists(pasta) || ForceDirectories(pasta)) ? pasta : InstallDir();
}

void TFrmApurix::FormShow(TObject*) {
  SetBounds(Left(), Top(), 755, 435);
  if (dtEntIni->CanFocus()) SetActiveControl(dtEntIni);
  CarregaOpcoesUsuario();
}

void TFrmApurix::FormClose(TObject*, TCloseAction&) {
  GravaOpcoesUsuario();
  LimpaLstaArqLocal();
  CDSTabErros.clear();
}

// ---------------------------------------------------------------- settings

void TFrmApurix::CbEmpresaChange(TObject*) {
  try {
    std::unique_ptr<TVXQuery> q(NovaConsulta());
    Abre(*q, {"SELECT * FROM SPED_CONFIG", "WHERE EMPRESA = " + AspasSimples(GetEmpPat())});
    EdtContador->SetText(q->IsEmpty() ? String() : q->FieldByName("CONTADOR")->AsString());
  } catch (const std::exception&) {
  }
  try {
    CbCaixa->Items().Clear();
    std::unique_ptr<TVXQuery> q(NovaConsulta());
    Abre(*q, {"SELECT ESTCODIGO FROM " + DBLocalECF("ECFESTACAO"), "ORDER BY ESTCODIGO"});
    CbCaixa->Items().Add("Todos");
    for (q->First(); !q->Eof(); q->Next()) CbCaixa->Items().Add(q->FieldByName("ESTCODIGO")->AsString());
    CbCaixa->SetItemIndex(0);
  } catch (const std::exception&) {
  }
}

void TFrmApurix::EdtContadorChange(TObject*) {
  Abre(*QryAux2, {"SELECT NOME FROM " + DBLocalECF("ENTIDADE") + " ENTIDADE ",
                  "WHERE ENTIDADE.CODCLI = " + AspasSimples(EdtContador->Text())});
  EdtNomeContador->SetText(QryAux2->IsEmpty() ? String() : QryAux2->FieldByName("NOME")->AsString());
}

void TFrmApurix::BtGravarClick(TObject*) {
  const String empresa = GetEmpPat();
  TVXOperacao op(*VXDatabase1);
  std::unique_ptr<TVXQuery> q(NovaConsulta());
  Abre(*q, {"DELETE FROM SPED_CONFIG", "WHERE EMPRESA = " + AspasSimples(empresa)});
  Abre(*q, {"INSERT INTO SPED_CONFIG (EMPRESA,CONTADOR)",
            "VALUES( " + AspasSimples(empresa) + "," + AspasSimples(EdtContador->Text()) + ") "});
  VXTransaction1->CommitRetaining();
}

void TFrmApurix::GravaOpcoesUsuario() {
  if (!VXDatabase1->Connected()) return;
  const String tabela = DBLocalECF("OPCOES_USUARIO");
  TVXOperacao op(*VXDatabase1);
  std::unique_ptr<TVXQuery> q(NovaConsulta());
  Abre(*q, {"DELETE FROM " + tabela, "WHERE USUARIO = " + AspasSimples(FUsuarioVX),
            "AND TELA = " + AspasSimples("SPED.EXE")});
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* c = Components(i);
    String valor;
    if (auto* cb = dynamic_cast<TCheckBox*>(c)) valor = cb->Checked() ? "S" : "N";
    else if (auto* rg = dynamic_cast<TCustomRadioGroup*>(c)) valor = IntToStr(rg->ItemIndex());
    else if (auto* rb = dynamic_cast<TRadioButton*>(c)) valor = rb->Checked() ? "S" : "N";
    else continue;
    if (c->Name().empty() || valor.empty()) continue;
    Abre(*q, {"INSERT INTO " + tabela + " (TELA, USUARIO, COMPONENTE, VALOR) VALUES ( ",
              AspasSimples("SPED.EXE") + ",", AspasSimples(FUsuarioVX) + ",", AspasSimples(c->Name()) + ",",
              AspasSimples(valor) + ")"});
  }
  VXDatabase1->Commit();
}

void TFrmApurix::CarregaOpcoesUsuario() {
  if (!VXDatabase1->Connected()) return;
  std::unique_ptr<TVXQuery> q(NovaConsulta());
  Abre(*q, {"SELECT COMPONENTE, VALOR FROM " + DBLocalECF("OPCOES_USUARIO"),
            "WHERE USUARIO = " + AspasSimples(FUsuarioVX), "AND TELA = " + AspasSimples("SPED.EXE")});
  for (q->First(); !q->Eof(); q->Next()) {
    const String nome = q->FieldByName("COMPONENTE")->AsString();
    const String valor = q->FieldByName("VALOR")->AsString();
    for (int i = 0; i < ComponentCount(); ++i) {
      TComponent* c = Components(i);
      if (c->Name() != nome) continue;
      if (auto* cb = dynamic_cast<TCheckBox*>(c)) cb->SetChecked(valor == "S");
      else if (auto* rb = dynamic_cast<TRadioButton*>(c)) rb->SetChecked(valor == "S");
      else if (auto* rg = dynamic_cast<TCustomRadioGroup*>(c)) rg->SetItemIndex(int(StrToInt(valor)));
    }
  }
}

// ---------------------------------------------------------------- control handlers

void TFrmApurix::SpeedButton1Click(TObject*) {
  SaveDialog1->FileName = EdtArq->Text();
  SaveDialog1->InitialDir = EdtLocal->Text();
  if (!SaveDialog1->Execute()) return;
  const String nome = SaveDialog1->FileName;
  const String arquivo = ExtractFileName(nome);
  EdtArq->SetText(arquivo);
  String pasta = nome;
  if (auto p = pasta.find(arquivo); p != String::npos && !arquivo.empty()) pasta.erase(p, arquivo.size());
  EdtLocal->SetText(pasta);
}

void TFrmApurix::EdtArqEnter(TObject*) { EdtArq->SetText("SPED_Fiscal_" + MesAno(dtEntFim->Date()) + ".txt"); }

void TFrmApurix::EdtLocalExit(TObject*) {
  if (Trim(EdtLocal->Text()).empty()) EdtLocal->SetText(FPastaSPED);
}

void TFrmApurix::EdtLocalKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key == VK_RETURN && CbEmpresa->CanFocus()) SetActiveControl(CbEmpresa);
}

void TFrmApurix::dtEntIniExit(TObject*) {
  if (dtEntIni->Date() != 0) dtEntFim->SetDate(EndOfTheMonth(dtEntIni->Date()));
}

void TFrmApurix::CbInvClick(TObject*) { DtInv->SetEnabled(CbInv->Checked()); }
void TFrmApurix::CbK100EClick(TObject*) { DtInvK->SetEnabled(CbK100E->Checked() || cbK100C->Checked()); }
void TFrmApurix::CbC400Click(TObject*) { CbCaixa->SetEnabled(CbC400->Checked()); }
void TFrmApurix::CbE500Click(TObject*) {
  if (CbE500->Checked()) CbAtividade->SetItemIndex(0);
}

// ---------------------------------------------------------------- support routines

String TFrmApurix::GetEmpPat() const { return Copy(CbEmpresa->Text(), 1, 4); }

String TFrmApurix::DBLocalECF(const String& Tab, bool) const {
  auto it = LstArqLocal.find(UpperCase(Tab));
  if (it != LstArqLocal.end()) return it->second;
  return Tab + Trim(GetEmpPat());
}

void TFrmApurix::CarregaArqLocal() {
  LimpaLstaArqLocal();
  std::unique_ptr<TVXQuery> q(NovaConsulta());
  Abre(*q, {"SELECT ARQUIVO FROM ARQLOCAL ORDER BY ARQUIVO"});
  for (q->First(); !q->Eof(); q->Next()) {
    const String arquivo = q->FieldByName("ARQUIVO")->AsString();
    LstArqLocal.emplace(UpperCase(RaizTabela(arquivo)), arquivo);
  }
}

void TFrmApurix::MudaCursor(bool Espera) { Screen->SetCursor(Espera ? crSQLWait : crDefault); }

void TFrmApurix::GravaLogSis(int Modo, const String& Texto) {
  vcl::ProcessMessages();
  switch (Modo) {
    case 0: FLogSis->Clear(); break;
    case 1: FLogSis->Add(FormatDateTime("dd/mm/yyyy hh:nn:ss", Now()) + " " + Texto); break;
    case 2:
      FLogSis->Add(FormatDateTime("dd/mm/yyyy hh:nn:ss", Now()) + " " + Texto);
      FLogSis->Add("----------------------");
      break;
    case 3: FLogSis->SaveToFile(sCaminho + "/Log_" + MesAno(dtEntFim->Date()) + ".txt", TTextEncoding::Ansi); break;
    default: break;
  }
}

void TFrmApurix::GravaLogErro(const String& Texto) {
  try {
    std::ofstream f(FArqLog, std::ios::binary | std::ios::app);
    f << Utf8ToWin1252(Texto) << "\r\n";
  } catch (...) {
  }
}

String TFrmApurix::BuscaParametro(const String& Tipo, int Codigo) {
  return apurix::BuscaParametro(*VXDatabase1, GetEmpPat(), Tipo, Codigo);
}

TVXQuery* TFrmApurix::NovaConsulta() {
  auto* q = new TVXQuery();
  q->SetDatabase(VXDatabase1);
  return q;
}

void TFrmApurix::Abre(TVXQuery& q, const std::vector<String>& linhas) {
  q.Close();
  q.SQL().Clear();
  for (const auto& l : linhas) q.SQL().Add(l);
  q.Open();
}

// ---------------------------------------------------------------- the current document row

TField* TFrmApurix::Campo(std::string_view nome) {
  String chave = UpperCase(nome);
  auto it = campos_.find(chave);
  if (it != campos_.end()) return it->second;
  TField* f = QryNota->FieldByName(nome);
  campos_.emplace(std::move(chave), f);
  return f;
}
String TFrmApurix::S(std::string_view nome) { return Campo(nome)->AsString(); }
double TFrmApurix::F(std::string_view nome) { return Campo(nome)->AsFloat(); }
TDateTime TFrmApurix::D(std::string_view nome) { return Campo(nome)->AsDateTime(); }

}  // namespace apurix
