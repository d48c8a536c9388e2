#include "Usuario.h"

#include "Dados.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXEmail.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/dbctrls.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

VX_LAYOUT(TfmUsuarios,
          VX_MEMBERS(tbUsuarios, tbCaixa, cdsEmpresas, PCDados, TabDados, TabEmail, TabEmpresas, TabCaixa, edtCodigo,
                     edtNome, EdtEmailUsu, EdtEMAIL, EdtUsuarioEMail, EdtCodRep, EdtCodFun, edtConta, edtDeposito,
                     EdtSenha_EMAIL, EdtNomeRep, EdtNomeFun, edtDescConta, edtDescDeposito, PqRepresen, PqPessoal,
                     PqConta, pqDeposito, PqPesquisa, CbTipo, CbOperadora, GridUsuarios, GridEmpresas, PainelControle,
                     PainelConfirma)
          VX_HANDLERS(FormCreate, FormClose, BtIncluirClick, BtAlterarClick, BtExcluirClick, BtRestSenhaClick,
                      BtSaidaClick, BtPrimeiroClick, BtAnteriorClick, BtProximoClick, BtUltimoClick,
                      SbConfirmarClick, SbDesistirClick, PCDadosChange, EmailExit, BtConsultarClick,
                      GridUsuariosTitleClick, EdtCodRepChange, EdtCodFunChange, edtContaChange, edtDepositoChange))

namespace {

String Campo(TDataSet* d, const char* nome) { return Trim(d->FieldByName(nome)->AsString()); }
void Poe(TDataSet* d, const char* nome, const String& v) { d->FieldByName(nome)->SetAsString(v); }
String Texto(const Variant& v) { return v.IsNull() ? String() : Trim(v.AsString()); }
String Literal(const String& s) { return "'" + StringReplace(s, "'", "''") + "'"; }

// The `coluna` of the company's row of `raiz` whose `chave` is the typed code ("" when none).
String Descricao(const char* raiz, const char* chave, const char* coluna, const String& codigo) {
  if (Trim(codigo).empty()) return String();
  return usuarios::Valor(String("SELECT ") + coluna + " FROM " + Funcoes::DBLocal(raiz) + " WHERE " + chave + " = :C",
                         {{"C", Trim(codigo)}});
}

}  // namespace

TfmUsuarios::TfmUsuarios(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

// A password column of the current user, as stored ("" when none).
String TfmUsuarios::SenhaGuardada(const char* coluna) const {
  if (tbUsuarios->IsEmpty()) return String();
  const auto r = usuarios::Consulta(String("SELECT ") + coluna + " FROM ACESSO_USUARIOS WHERE CODIGO = :CODIGO",
                                    {{"CODIGO", Campo(tbUsuarios, "CODIGO")}});
  return r.empty() || r[0][0].IsNull() ? String() : r[0][0].AsString();
}

// The code edits let go of their look-ups before the display edits they fill are freed.
TfmUsuarios::~TfmUsuarios() {
  for (TDBEdit* e : {EdtCodRep, EdtCodFun, edtConta, edtDeposito})
    if (e) e->OnChange = nullptr;
}

void TfmUsuarios::FormCreate(TObject*) {
  cdsEmpresas->FieldDefs().Add("IDSEL", ftString, 1);
  cdsEmpresas->FieldDefs().Add("EMP_PAT", ftString, 3);
  cdsEmpresas->FieldDefs().Add("EMP_NOME", ftString, 80);
  cdsEmpresas->FieldDefs().Add("PADRAO", ftString, 1);
  cdsEmpresas->CreateDataSet();
  cdsEmpresas->BeforeEdit = [this](TDataSet* d) { EmpresaBeforeEdit(d); };
  cdsEmpresas->AfterPost = [this](TDataSet* d) { EmpresaAfterPost(d); };

  tbCaixa->SetDatabase(Tabela->IBDatabase);
  tbCaixa->TableName = Funcoes::DBLocal("VOZUV_CAIXA");
  tbCaixa->SetIndexFieldNames("USUARIO");
  tbCaixa->SetFilter("USUARIO = ''");
  tbCaixa->SetFiltered(true);
  tbCaixa->Open();
  tbUsuarios->SetDatabase(Tabela->IBDatabase);
  tbUsuarios->TableName = "ACESSO_USUARIOS";
  // The list never holds the passwords: they are read and written by the user's code alone.
  tbUsuarios->CamposOmitidos = "SENHA;SENHA_EMAIL";
  tbUsuarios->SetIndexFieldNames("CODIGO");
  tbUsuarios->SetFilter("CODIGO <> '9999'");
  tbUsuarios->SetFiltered(true);
  tbUsuarios->AfterScroll = [this](TDataSet*) {
    if (tbUsuarios->State() == dsBrowse) SegueUsuario();
  };
  tbUsuarios->Open();
  // Each search button fills its own field from the chosen row.
  auto busca = [this](TPesquisa* pq, TDataSet* ds, const char* campo, const char* coluna) {
    pq->OnFechaPesquisa = [this, pq, ds, campo, coluna](TObject*) {
      if (ds->State() == dsBrowse) return;
      const String v = Trim(pq->RetornoPesquisa(coluna).AsString());
      if (!v.empty()) Poe(ds, campo, v);
    };
  };
  busca(PqRepresen, tbUsuarios, "CODREP", "CODREP");
  busca(PqPessoal, tbUsuarios, "CODFUN", "CODIGO");
  busca(PqConta, tbCaixa, "CONTA", "CONTA");
  busca(pqDeposito, tbCaixa, "DEPOSITO", "CODIGO");
  PqPessoal->BuscaSQL().SetText("SELECT CODIGO, NOME FROM " + Funcoes::DBLocal("PESSOAL"));
  PqConta->BuscaSQL().SetText("SELECT CONTA, DESCRICAO FROM " + Funcoes::DBLocal("CADCONTA"));
  PqPesquisa->BuscaSQL().SetText("SELECT CODIGO, NOME, OBSERVACAO FROM ACESSO_USUARIOS WHERE CODIGO <> '9999'");
  PqPesquisa->OnFechaPesquisa = [this](TObject*) {
    const String v = Trim(PqPesquisa->RetornoPesquisa("CODIGO").AsString());
    if (!v.empty()) tbUsuarios->Locate("CODIGO", Variant(v));
  };
  SegueUsuario();
  PCDados->SetActivePage(TabDados);
  Entrada(false);
}

void TfmUsuarios::EdtCodRepChange(TObject*) {
  EdtNomeRep->SetText(Descricao("REPRESEN", "CODREP", "NOME", EdtCodRep->Text()));
}
void TfmUsuarios::EdtCodFunChange(TObject*) {
  EdtNomeFun->SetText(Descricao("PESSOAL", "CODIGO", "NOME", EdtCodFun->Text()));
}
void TfmUsuarios::edtContaChange(TObject*) {
  edtDescConta->SetText(Descricao("CADCONTA", "CONTA", "DESCRICAO", edtConta->Text()));
}
void TfmUsuarios::edtDepositoChange(TObject*) {
  edtDescDeposito->SetText(Descricao("DEPOSITO", "CODIGO", "DESCRICAO", edtDeposito->Text()));
}

// "Consultar": the hidden search over the users; the chosen one becomes current.
void TfmUsuarios::BtConsultarClick(TObject*) { PqPesquisa->AbrePesquisa(); }

void TfmUsuarios::GridUsuariosTitleClick(TColumn* Column) {
  if (Column && !Column->FieldName().empty() && tbUsuarios->State() == dsBrowse)
    tbUsuarios->SetIndexFieldNames(Column->FieldName());
}

void TfmUsuarios::FormClose(TObject*, TCloseAction& Action) {
  tbCaixa->Close();
  tbUsuarios->Close();
  Action = caFree;
}

void TfmUsuarios::Entrada(bool sim) {
  for (TTabSheet* t : {TabDados, TabEmail, TabEmpresas, TabCaixa}) t->SetEnabled(sim);
  GridEmpresas->SetEnabled(sim);
  PainelConfirma->SetVisible(sim);
  PainelControle->SetVisible(!sim);
  GridUsuarios->SetEnabled(!sim);
  if (!sim) {
    edtCodigo->SetEnabled(true);
    edtNome->SetEnabled(true);
  }
}

// The companies, the mail password, the cash register and the type of the current user.
void TfmUsuarios::SegueUsuario() {
  CarregaEmpresas();
  const bool vazio = tbUsuarios->IsEmpty();
  const String senha = vazio ? String() : SenhaGuardada("SENHA_EMAIL");
  EdtSenha_EMAIL->SetText(senha.empty() ? String() : Funcoes::rtncodificar(senha, ChaveSenhaEmail()));
  tbCaixa->SetFilter("USUARIO = " + Literal(vazio ? String() : Campo(tbUsuarios, "NOME")));
  CbOperadora->SetItemIndex(int(StrToIntDef("0" + Campo(tbCaixa, "OPERADORA"), 0)));
  CbTipo->SetItemIndex(int(StrToIntDef("0" + (vazio ? String() : Campo(tbUsuarios, "TIPO")), 0)));
}

void TfmUsuarios::CarregaEmpresas() {
  carregando_ = true;
  cdsEmpresas->EmptyDataSet();
  const String codigo = tbUsuarios->IsEmpty() ? String() : Campo(tbUsuarios, "CODIGO");
  auto linhas = usuarios::Consulta(
      "SELECT E.EMP_PAT, E.EMP_NOME, A.USUARIO, A.PADRAO FROM EMPRESA E LEFT OUTER JOIN ACESSO_EMPRESA A "
      "ON (A.EMPRESA = SUBSTRING(E.EMP_PAT FROM 2 FOR 3) AND A.USUARIO = :USUARIO) ORDER BY E.EMP_PAT",
      {{"USUARIO", codigo}});
  for (auto& l : linhas) {
    cdsEmpresas->Append();
    Poe(cdsEmpresas, "EMP_PAT", Copy(Texto(l[0]), 2, 3));
    Poe(cdsEmpresas, "EMP_NOME", Texto(l[1]));
    const bool tem = !l[2].IsNull();
    Poe(cdsEmpresas, "IDSEL", tem ? "S" : "N");
    if (tem) Poe(cdsEmpresas, "PADRAO", Texto(l[3]) == "S" ? "S" : "N");
    cdsEmpresas->Post();
  }
  cdsEmpresas->First();
  carregando_ = false;
}

void TfmUsuarios::EmpresaBeforeEdit(TDataSet*) {
  sIdSelAnt = Campo(cdsEmpresas, "IDSEL");
  sPadraoAnt = Campo(cdsEmpresas, "PADRAO");
}

// A company chosen or dropped, or the default changed: written and committed at once.
void TfmUsuarios::EmpresaAfterPost(TDataSet*) {
  if (carregando_ || tbUsuarios->IsEmpty()) return;
  const String usuario = Campo(tbUsuarios, "CODIGO"), empresa = Campo(cdsEmpresas, "EMP_PAT");
  const String idsel = Campo(cdsEmpresas, "IDSEL"), padrao = Campo(cdsEmpresas, "PADRAO");
  TVXDatabase& db = *Tabela->IBDatabase;
  if (padrao != sPadraoAnt && padrao == "S") {
    // Another company already is the default: the change is undone without a word.
    const TBookmark marca = cdsEmpresas->GetBookmark();
    bool outra = false;
    for (cdsEmpresas->First(); !cdsEmpresas->Eof(); cdsEmpresas->Next())
      if (Campo(cdsEmpresas, "EMP_PAT") != empresa && Campo(cdsEmpresas, "PADRAO") == "S") outra = true;
    cdsEmpresas->GotoBookmark(marca);
    if (outra) {
      const String anterior = sPadraoAnt;
      carregando_ = true;
      cdsEmpresas->Edit();
      Poe(cdsEmpresas, "PADRAO", anterior);
      cdsEmpresas->Post();
      carregando_ = false;
      return;
    }
  }
  try {
    TVXOperacao op(db);
    if (idsel != sIdSelAnt) {
      if (idsel == "S")
        usuarios::Executa("INSERT INTO ACESSO_EMPRESA (USUARIO, EMPRESA) VALUES (:USUARIO, :EMPRESA)",
                          {{"USUARIO", usuario}, {"EMPRESA", empresa}});
      else
        usuarios::Executa("DELETE FROM ACESSO_EMPRESA WHERE USUARIO = :USUARIO AND EMPRESA = :EMPRESA",
                          {{"USUARIO", usuario}, {"EMPRESA", empresa}});
    }
    if (padrao != sPadraoAnt)
      usuarios::Executa("UPDATE ACESSO_EMPRESA SET PADRAO = :PADRAO WHERE USUARIO = :USUARIO AND EMPRESA = :EMPRESA",
                        {{"PADRAO", padrao == "S" ? "S" : "N"}, {"USUARIO", usuario}, {"EMPRESA", empresa}});
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONINFORMATION);
  }
}

bool TfmUsuarios::PodeMexer() {
  if (tbUsuarios->IsEmpty() || Campo(tbUsuarios, "TIPO") != "2" || usuarios::UsuarioMaster()) return true;
  Application->MessageBox("Somente um usuário Master pode alterar um usuário Master.", Caption(), MB_ICONWARNING);
  return false;
}

bool TfmUsuarios::CaixaEmEdicao() const { return tbCaixa->State() == dsInsert || tbCaixa->State() == dsEdit; }

void TfmUsuarios::BtIncluirClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  const String maior = usuarios::Valor("SELECT MAX(CODIGO) FROM ACESSO_USUARIOS WHERE CODIGO <> '9999'");
  const int64_t proximo = maior.empty() ? 1 : StrToIntDef(maior, 0) + 1;
  tbUsuarios->Append();
  String codigo = IntToStr(proximo);
  while (codigo.size() < 4) codigo = "0" + codigo;
  Poe(tbUsuarios, "CODIGO", codigo);
  Poe(tbUsuarios, "ATIVO", "S");
  // A new user is an ordinary one unless a master chooses otherwise (not the type last shown).
  Poe(tbUsuarios, "TIPO", "0");
  CbTipo->SetItemIndex(0);
  CarregaEmpresas();
  PCDados->SetActivePage(TabDados);
  Entrada(true);
  SetActiveControl(edtCodigo);
}

void TfmUsuarios::BtAlterarClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  if (tbUsuarios->IsEmpty() || !PodeMexer()) return;
  const String nome = Campo(tbUsuarios, "NOME");
  if (Funcoes::HashSenhaUsuario(usuarios::SenhaPadrao(), nome) == Trim(SenhaGuardada("SENHA"))) {
    Application->MessageBox("Impossível alterar usuário.\r\nSolicite ao usuário " + nome + " que recadastre sua senha.",
                            Caption(), MB_ICONWARNING);
    return;
  }
  tbUsuarios->Edit();
  Entrada(true);
  edtCodigo->SetEnabled(false);
  edtNome->SetEnabled(false);
  PCDados->SetActivePage(TabDados);
}

void TfmUsuarios::BtRestSenhaClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'E', "0")) return;
  if (tbUsuarios->IsEmpty() || !PodeMexer()) return;
  if (Application->MessageBox("Deseja restaurar a senha do usuário selecionado para senha padrão?", Caption(),
                              MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
    return;
  const String nome = Campo(tbUsuarios, "NOME");
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    usuarios::Executa("UPDATE ACESSO_USUARIOS SET SENHA = :SENHA WHERE CODIGO = :CODIGO",
                      {{"SENHA", Funcoes::HashSenhaUsuario(usuarios::SenhaPadrao(), nome)},
                       {"CODIGO", Campo(tbUsuarios, "CODIGO")}});
    Funcoes::GeraLog("USUARIOS", "RESTAURADO A SENHA PADRAO DO USUARIO " + nome, Funcoes::oplAlteracao,
                     Campo(tbUsuarios, "CODIGO"));
    db.CommitRetaining();
  } catch (const std::exception& e) {
    if (tbUsuarios->State() != dsBrowse) tbUsuarios->Cancel();
    tbUsuarios->Refresh();
    Application->MessageBox(e.what(), Caption(), MB_ICONINFORMATION);
  }
}

void TfmUsuarios::PCDadosChange(TObject*) {
  if (PCDados->ActivePage() != TabCaixa || !TabCaixa->Enabled() || CaixaEmEdicao()) return;
  tbUsuarios->UpdateRecord();
  tbCaixa->SetFilter("USUARIO = " + Literal(UpperCase(Campo(tbUsuarios, "NOME"))));
  if (tbCaixa->IsEmpty()) {
    int64_t n = 0;
    for (auto& l : usuarios::Consulta("SELECT NRCAIXA FROM " + Funcoes::DBLocal("VOZUV_CAIXA")))
      n = std::max<int64_t>(n, StrToIntDef(Texto(l[0]), 0));
    tbCaixa->Append();
    Poe(tbCaixa, "USUARIO", Campo(tbUsuarios, "NOME"));
    Poe(tbCaixa, "NRCAIXA", IntToStr(n + 1));
  } else {
    tbCaixa->Edit();
  }
}

void TfmUsuarios::EmailExit(TObject*) {
  if (tbUsuarios->State() != dsBrowse) tbUsuarios->UpdateRecord();
  if (tbUsuarios->Active() && !ValidaEmail(Trim(tbUsuarios->FieldByName("EMAIL")->AsString()))) {
    Application->MessageBox("Endereço de e-mail inválido.", Caption(), MB_ICONINFORMATION);
    if (EdtEMAIL->CanFocus()) SetActiveControl(EdtEMAIL);
  }
}

void TfmUsuarios::SbConfirmarClick(TObject*) {
  tbUsuarios->UpdateRecord();
  const bool inclusao = tbUsuarios->State() == dsInsert;
  const String nome = UpperCase(Campo(tbUsuarios, "NOME")), codigo = Campo(tbUsuarios, "CODIGO");
  const bool caixa = CaixaEmEdicao();
  if (caixa) {
    tbCaixa->UpdateRecord();
    const String outro = usuarios::Valor("SELECT USUARIO FROM " + Funcoes::DBLocal("VOZUV_CAIXA") +
                                             " WHERE NRCAIXA = :NR AND USUARIO <> :USUARIO",
                                         {{"NR", Campo(tbCaixa, "NRCAIXA")}, {"USUARIO", nome}});
    if (!outro.empty()) {
      Application->MessageBox("Nr. Caixa já utilizado pelo usuário " + outro, Caption(), MB_ICONINFORMATION);
      return;
    }
  }
  if (Trim(EdtEmailUsu->Text()).empty()) {
    Application->MessageBox("E-mail inválido.", Caption(), MB_ICONINFORMATION);
    if (EdtEmailUsu->CanFocus()) SetActiveControl(EdtEmailUsu);
    return;
  }
  // Only a master makes a master.
  if (CbTipo->ItemIndex() == 2 && Campo(tbUsuarios, "TIPO") != "2" && !usuarios::UsuarioMaster()) {
    Application->MessageBox("Somente um usuário Master pode cadastrar um usuário Master.", Caption(), MB_ICONWARNING);
    return;
  }
  if (inclusao &&
      !usuarios::Valor("SELECT NOME FROM ACESSO_USUARIOS WHERE NOME = :NOME", {{"NOME", nome}}).empty()) {
    Application->MessageBox("Nome de Usuário ja cadastrado!", Caption(), MB_ICONINFORMATION);
    return;
  }
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    Poe(tbUsuarios, "NOME", nome);
    if (inclusao) {
      Funcoes::GeraLog("USUARIOS", "INCLUSÃO DE USUARIO " + nome, Funcoes::oplInclusao, codigo);
    } else {
      Funcoes::GeraLog("USUARIOS", "ALTERAÇÃO DE USUARIO " + nome, Funcoes::oplAlteracao, codigo);
    }
    if (Campo(tbUsuarios, "EMPRESA").empty()) Poe(tbUsuarios, "EMPRESA", " ");
    if (Campo(tbUsuarios, "EMPRESA2").empty()) Poe(tbUsuarios, "EMPRESA2", " ");
    Poe(tbUsuarios, "TIPO", IntToStr(std::max(0, CbTipo->ItemIndex())));
    tbUsuarios->Post();
    // The passwords, which the list does not hold, by the user's code in the same operation.
    const String senhaEmail = EdtSenha_EMAIL->Text();
    usuarios::Executa("UPDATE ACESSO_USUARIOS SET SENHA_EMAIL = :EMAIL WHERE CODIGO = :CODIGO",
                      {{"EMAIL", senhaEmail.empty() ? String() : Funcoes::rtncodificar(senhaEmail, ChaveSenhaEmail())},
                       {"CODIGO", codigo}});
    if (inclusao)
      usuarios::Executa("UPDATE ACESSO_USUARIOS SET SENHA = :SENHA WHERE CODIGO = :CODIGO",
                        {{"SENHA", Funcoes::HashSenhaUsuario(usuarios::SenhaPadrao(), nome)}, {"CODIGO", codigo}});
    if (inclusao) usuarios::CriaDireitosUsuario(codigo, CbTipo->ItemIndex() == 2);
    if (caixa) {
      Poe(tbCaixa, "USUARIO", nome);
      Poe(tbCaixa, "OPERADORA", IntToStr(std::max(0, CbOperadora->ItemIndex())));
      tbCaixa->Post();
    }
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONINFORMATION);
    if (tbUsuarios->State() == dsBrowse) {
      tbUsuarios->Refresh();
      Entrada(false);
    }
    return;
  }
  Entrada(false);
  PCDados->SetActivePage(TabDados);
  SegueUsuario();
  if (inclusao)
    Application->MessageBox("Usuário " + nome + " incluído com a senha inicial \"" + usuarios::SenhaPadrao() +
                                "\". Ele deve trocá-la ao entrar pela primeira vez.",
                            Caption(), MB_ICONINFORMATION);
}

void TfmUsuarios::SbDesistirClick(TObject*) {
  if (CaixaEmEdicao()) tbCaixa->Cancel();
  const bool inclusao = tbUsuarios->State() == dsInsert;
  const String codigo = Campo(tbUsuarios, "CODIGO");
  tbUsuarios->Cancel();
  // An abandoned new user leaves nothing behind for the code.
  if (inclusao && !codigo.empty()) {
    TVXDatabase& db = *Tabela->IBDatabase;
    try {
      TVXOperacao op(db);
      usuarios::Executa("DELETE FROM ACESSO_EMPRESA WHERE USUARIO = :USUARIO", {{"USUARIO", codigo}});
      usuarios::Executa("DELETE FROM ACESSO WHERE USUARIO = :USUARIO", {{"USUARIO", codigo}});
      db.CommitRetaining();
    } catch (const std::exception& e) {
      Application->MessageBox(e.what(), Caption(), MB_ICONINFORMATION);
    }
  }
  Entrada(false);
  PCDados->SetActivePage(TabDados);
  SegueUsuario();
}

void TfmUsuarios::BtExcluirClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'E', "0")) return;
  if (tbUsuarios->IsEmpty() || !PodeMexer()) return;
  if (Application->MessageBox("Deseja eliminar este Registro?", Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  const String nome = Campo(tbUsuarios, "NOME"), codigo = Campo(tbUsuarios, "CODIGO");
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    Funcoes::GeraLog("USUARIOS", "EXCLUSÃO DE USUARIO " + nome, Funcoes::oplExclusao, codigo);
    usuarios::Executa("DELETE FROM ACESSO_EMPRESA WHERE USUARIO = :USUARIO", {{"USUARIO", codigo}});
    usuarios::Executa("DELETE FROM ACESSO WHERE USUARIO = :USUARIO", {{"USUARIO", codigo}});
    usuarios::Executa("DELETE FROM " + Funcoes::DBLocal("VOZUV_CAIXA") + " WHERE USUARIO = :NOME", {{"NOME", nome}});
    tbUsuarios->Delete();
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONINFORMATION);
  }
  tbUsuarios->Refresh();
  tbCaixa->Refresh();
  SegueUsuario();
}

void TfmUsuarios::BtSaidaClick(TObject*) { Close(); }
void TfmUsuarios::BtPrimeiroClick(TObject*) { tbUsuarios->First(); }
void TfmUsuarios::BtAnteriorClick(TObject*) { tbUsuarios->Prior(); }
void TfmUsuarios::BtProximoClick(TObject*) { tbUsuarios->Next(); }
void TfmUsuarios::BtUltimoClick(TObject*) { tbUsuarios->Last(); }
