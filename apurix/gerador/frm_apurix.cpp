// The generator form: controls, start-up, settings, saved user options, control handlers and the
// support routines of the form.
#include "frm_apurix.h"

#include <filesystem>
#include <fstream>

#include "VXDatabase.h"
#include "VXQuery.h"
#include "funcao.h"
#include "vcl/dialogs.h"
#include "vcl/eventloop.h"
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

namespace {
template <class T>
T* Cria(TComponent* dono, TWinControl* pai, const char* nome, const String& titulo = {}) {
  auto* c = new T(dono);
  c->SetName(nome);
  if (pai) c->SetParent(pai);
  if (!titulo.empty()) c->SetCaption(titulo);
  return c;
}

const char* const kCaption = "Exportação SPED Fiscal - Quelvo Sistemas";
}  // namespace

TFrmApurix::TFrmApurix(TComponent* AOwner) : TForm(AOwner), FLogSis(std::make_unique<TStringList>()) {
  SetName("FrmApurix");
  SetCaption(kCaption);
  CriaControles();
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  if (!FrmApurix) FrmApurix = this;
}

TFrmApurix::~TFrmApurix() {
  if (FrmApurix == this) FrmApurix = nullptr;
}

void TFrmApurix::CriaControles() {
  Panel1 = Cria<TPanel>(this, this, "Panel1");
  Cria<TLabel>(this, Panel1, "LblEmpresa", "Empresa");
  CbEmpresa = Cria<TComboBox>(this, Panel1, "CbEmpresa");
  CbEmpresa->SetStyle(csDropDownList);
  PageControl1 = Cria<TPageControl>(this, Panel1, "PageControl1");
  TabSheet1 = Cria<TTabSheet>(this, nullptr, "TabSheet1", "Gerar Arquivo");
  TabSheet1->SetPageControl(PageControl1);
  TabSheet2 = Cria<TTabSheet>(this, nullptr, "TabSheet2", "Configurações");
  TabSheet2->SetPageControl(PageControl1);
  PageControl1->SetActivePage(TabSheet1);

  auto* gbPeriodo = Cria<TGroupBox>(this, TabSheet1, "GbPeriodo", "Período Entrada/Saída");
  Cria<TLabel>(this, gbPeriodo, "LblDe", "De");
  dtEntIni = Cria<TDateEdit>(this, gbPeriodo, "dtEntIni");
  Cria<TLabel>(this, gbPeriodo, "LblAte", "Até");
  dtEntFim = Cria<TDateEdit>(this, gbPeriodo, "dtEntFim");
  auto* gbInv = Cria<TGroupBox>(this, TabSheet1, "GbInventario", "Data Inventário");
  Cria<TLabel>(this, gbInv, "LblBlocoH", "Bloco H");
  DtInv = Cria<TDateEdit>(this, gbInv, "DtInv");
  Cria<TLabel>(this, gbInv, "LblBlocoK", "Bloco K");
  DtInvK = Cria<TDateEdit>(this, gbInv, "DtInvK");
  DtInv->SetEnabled(false);
  DtInvK->SetEnabled(false);
  Cria<TLabel>(this, TabSheet1, "LblArquivo", "Arquivo");
  EdtArq = Cria<TEdit>(this, TabSheet1, "EdtArq");
  Cria<TLabel>(this, TabSheet1, "LblNota", "Nota");
  EdtNota = Cria<TEdit>(this, TabSheet1, "EdtNota");
  Cria<TLabel>(this, TabSheet1, "LblLocal", "Local");
  EdtLocal = Cria<TEdit>(this, TabSheet1, "EdtLocal");
  SpeedButton1 = Cria<TSpeedButton>(this, TabSheet1, "SpeedButton1");
  SpeedButton1->SetFlat(true);

  GbExportar = Cria<TGroupBox>(this, TabSheet1, "GbExportar", "Exportar");
  auto caixa = [this](const char* nome, const char* titulo, bool marcada) {
    auto* c = Cria<TCheckBox>(this, GbExportar, nome, titulo);
    c->SetChecked(marcada);
    c->SetTabStop(false);
    return c;
  };
  CbC100 = caixa("CbC100", "Nota Fiscal (Registros C100, C170, C176, C190, C195, C197)", true);
  cbC170ep = caixa("cbC170ep", "Itens Nota Fiscal p/ Emissão própria (C170)", false);
  CbModelo65 = caixa("CbModelo65", "Código do Participante para o modelo 65 (C100)", false);
  CbC400 = caixa("CbC400", "ECF (Registros C400, C405, C420, C425, C460, C470, C490)", true);
  CbC500 = caixa("CbC500", "Faturas Água/Luz (Registros C500, C590)", true);
  CbD100 = caixa("CbD100", "CTe (Registros D100, D190)", true);
  CbD500 = caixa("CbD500", "Serviços Telecom. (Registros D500, D590)", true);
  CbK100E = caixa("CbK100E", "Produção - Estoque (K200)", false);
  cbK100C = caixa("cbK100C", "Produção - Completo (K200, K220, K230, K235, K250)", false);
  CbInv = caixa("CbInv", "Inventário (Registros H005, H010)", false);
  CbDup = caixa("CbDup", "Duplicatas (Registros C140, C141)", false);
  CbDupTodos = caixa("CbDupTodos", "Todos modelos", false);
  CbC113 = caixa("CbC113", "Documento Fiscal Referenciado (C110, C112, C113)", false);
  CbE100 = caixa("CbE100", "Apuração de ICMS (E100, E110, E116)", false);
  CbE500 = caixa("CbE500", "Apuração de IPI (E500, E510, E520)", false);
  Cb1600 = caixa("Cb1600", "Operações com Cartão (1600)", false);
  Cb1601 = caixa("Cb1601", "Operações Pagamentos Eletrônicos (1601)", false);

  Button1 = Cria<TButton>(this, TabSheet1, "Button1", "&Gerar");
  ProgressBar2 = Cria<TProgressBar>(this, TabSheet1, "ProgressBar2");

  Cria<TLabel>(this, TabSheet2, "LblContador", "Contador");
  EdtContador = Cria<TEdit>(this, TabSheet2, "EdtContador");
  EdtNomeContador = Cria<TEdit>(this, TabSheet2, "EdtNomeContador");
  EdtNomeContador->SetEnabled(false);
  Cria<TLabel>(this, TabSheet2, "LblCaixa", "Caixa");
  CbCaixa = Cria<TComboBox>(this, TabSheet2, "CbCaixa");
  CbCaixa->SetStyle(csDropDownList);
  CbCaixa->Items().Add("Todos");
  CbCaixa->SetItemIndex(0);
  rgPerfil = Cria<TRadioGroup>(this, TabSheet2, "rgPerfil", "Perfil");
  rgPerfil->Items().Add("A - Gera registros C460 C470 .(Exportação ECF)");
  rgPerfil->Items().Add("B - Gera registro C425.(Exportação ECF)");
  rgPerfil->Items().Add("C - Não Definido");
  rgPerfil->SetItemIndex(0);
  Cria<TLabel>(this, TabSheet2, "LblAtividade", "Atividade");
  CbAtividade = Cria<TComboBox>(this, TabSheet2, "CbAtividade");
  CbAtividade->SetStyle(csDropDownList);
  CbAtividade->Items().Add("0 - Industrial ou equiparado a industrial");
  CbAtividade->Items().Add("1 - Outros");
  CbAtividade->SetItemIndex(1);
  Cria<TLabel>(this, TabSheet2, "LblClasse", "Class. Ind.");
  cbCla_Industrial = Cria<TComboBox>(this, TabSheet2, "cbCla_Industrial");
  cbCla_Industrial->SetStyle(csDropDownList);
  for (const char* t : {"00 - Industrial - Transformação", "01 - Industrial - Beneficiamento",
                        "02 - Industrial - Montagem", "03 - Industrial - Acondicionamento ou Reacondicionamento",
                        "04 - Industrial - Renovação ou Recondicionamento",
                        "05 - Equiparado a industrial - Por opção",
                        "06 - Equiparado a industrial - Importação Direta",
                        "07 - Equiparado a industrial - Por lei específica",
                        "08 - Equiparado a industrial - Não enquadrado nos códigos 05, 06 ou 07", "09 - Outros"})
    cbCla_Industrial->Items().Add(t);
  cbCla_Industrial->SetItemIndex(9);
  Cria<TLabel>(this, TabSheet2, "LblTTD", "T.T.D.");
  EdtTTD = Cria<TEdit>(this, TabSheet2, "EdtTTD");
  CbAcerto = Cria<TCheckBox>(this, TabSheet2, "CbAcerto", "Acerto de ICMS");
  CbNumItem = Cria<TCheckBox>(this, TabSheet2, "CbNumItem", "Gerar sequência dos itens");
  BtGravar = Cria<TButton>(this, TabSheet2, "BtGravar", "&Gravar");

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
  QryNota = consulta("QryNota");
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

  // Handlers.
  CbEmpresa->OnChange = [this](TObject* s) { CbEmpresaChange(s); };
  EdtContador->OnChange = [this](TObject* s) { EdtContadorChange(s); };
  BtGravar->OnClick = [this](TObject* s) { BtGravarClick(s); };
  SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
  EdtArq->OnEnter = [this](TObject* s) { EdtArqEnter(s); };
  EdtLocal->OnExit = [this](TObject* s) { EdtLocalExit(s); };
  EdtLocal->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { EdtLocalKeyDown(s, k, sh); };
  dtEntIni->OnExit = [this](TObject* s) { dtEntIniExit(s); };
  CbInv->OnClick = [this](TObject* s) { CbInvClick(s); };
  CbK100E->OnClick = [this](TObject* s) { CbK100EClick(s); };
  cbK100C->OnClick = [this](TObject* s) { CbK100EClick(s); };
  CbC400->OnClick = [this](TObject* s) { CbC400Click(s); };
  CbE500->OnClick = [this](TObject* s) { CbE500Click(s); };
  Cb1600->OnClick = [this](TObject* s) { CbE500Click(s); };
  cbC170ep->OnClick = [this](TObject* s) { CbE500Click(s); };
  Button1->OnClick = [this](TObject* s) { Button1Click(s); };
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
