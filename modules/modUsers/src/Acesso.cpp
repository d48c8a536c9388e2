#include "Acesso.h"

#include <memory>

#include "CopiaAcesso.h"
#include "Dados.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "vcl/comctrls.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

VX_LAYOUT(TfmAcesso,
          VX_MEMBERS(CBUsuarios, EdtObs, PageControl1, TabAcessos, TabOpcoes, cdsAcesso, cdsOpcoes, VXDBGrid4,
                     GridOpcoes, CbTodos, BtConfirmar, BtCancelar, BtCopiar, PqConsulta)
          VX_HANDLERS(FormCreate, FormShow, FormClose, CBUsuariosEnter, CBUsuariosChange, CbTodosClick,
                      BtConfirmarClick, BtCancelarClick, BtCopiarClick, BtConsultarClick, BtFecharClick,
                      BtPrimeiroClick, BtAnteriorClick, BtProximoClick, BtUltimoClick, MiOpcoesClick,
                      BtGravarOpcoesClick, BtCancelarOpcoesClick, VXDBGrid4DrawColumnCell, PageControl1MouseDown))

namespace {

String Campo(TDataSet* d, const char* nome) { return d->FieldByName(nome)->AsString(); }
void Poe(TDataSet* d, const char* nome, const String& v) { d->FieldByName(nome)->SetAsString(v); }
String Texto(const Variant& v) { return v.IsNull() ? String() : Trim(v.AsString()); }

// "123" -> "1.2.3"
String ComPontos(const String& nivel) {
  String r;
  for (int i = 1; i <= Length(nivel); ++i) r += (i > 1 ? "." : "") + Copy(nivel, i, 1);
  return r;
}

}  // namespace

TfmAcesso::TfmAcesso(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmAcesso::FormCreate(TObject*) {
  struct Def {
    const char* nome;
    int tamanho;
  };
  static const Def defs[] = {{"CODIGO", 0},    {"USUARIO", 4},    {"LOCAL", 20},      {"CONSULTA", 3},
                             {"ALTERA", 3},    {"EXCLUI", 3},     {"CAPTION", 100},   {"DESCRICAO", 100},
                             {"NOME_FORM", 60}, {"OBSERVACAO", 50}, {"IDTELA", 1},      {"SEL", 1},
                             {"LOCAL1", 80},   {"DESCRICAO1", 180}};
  for (auto& d : defs) cdsAcesso->FieldDefs().Add(d.nome, d.tamanho ? ftString : ftInteger, d.tamanho);
  cdsAcesso->CreateDataSet();
  cdsAcesso->FieldByName("SEL")->OnChange = [this](TField* f) { SelChange(f); };
  cdsAcesso->AfterEdit = [this](TDataSet* d) { AcessoAfterEdit(d); };
  cdsAcesso->AfterPost = [this](TDataSet* d) { AcessoAfterPost(d); };
  cdsAcesso->AfterScroll = [this](TDataSet* d) { AcessoAfterScroll(d); };
  cdsOpcoes->FieldDefs().Add("COMPONENTE", ftString, 30);
  cdsOpcoes->FieldDefs().Add("VALOR", ftString, 1024);
  cdsOpcoes->CreateDataSet();

  for (auto& l : usuarios::Consulta("SELECT NOME FROM ACESSO_USUARIOS WHERE CODIGO <> '9999' AND "
                                    "(ATIVO IS NULL OR ATIVO <> 'N') ORDER BY NOME"))
    CBUsuarios->Items().Add(Texto(l[0]));
  TabOpcoes->SetTabVisible(false);
  PageControl1->SetActivePage(TabAcessos);
  PqConsulta->BuscaSQL().SetText(
      "SELECT DISTINCT ACESSO.LOCAL, ACESSO_MENU.DESCRICAO, ACESSO_MENU.CAPTION\n"
      "FROM ACESSO\n"
      "LEFT OUTER JOIN ACESSO_MENU ACESSO_MENU ON (ACESSO.LOCAL = ACESSO_MENU.NIVEL)");
  PqConsulta->OnFechaPesquisa = [this](TObject*) {
    cdsAcesso->Locate("LOCAL", Variant(Texto(PqConsulta->RetornoPesquisa("LOCAL"))));
  };
}

void TfmAcesso::FormShow(TObject*) {
  CBUsuarios->SetItemIndex(CBUsuarios->Items().IndexOf(Funcoes::vUsuario));
  CarregaUsuario();
}

void TfmAcesso::FormClose(TObject*, TCloseAction& Action) {
  cdsAcesso->Close();
  cdsOpcoes->Close();
  Action = caFree;
}

void TfmAcesso::Botoes(bool confirmar, bool cancelar, bool copiar) {
  BtConfirmar->SetEnabled(confirmar);
  BtCancelar->SetEnabled(cancelar);
  BtCopiar->SetEnabled(copiar);
}

void TfmAcesso::CBUsuariosEnter(TObject*) { Botoes(false, false, true); }
void TfmAcesso::CBUsuariosChange(TObject*) { CarregaUsuario(); }

void TfmAcesso::CarregaUsuario() {
  Funcoes::Ocupado(true, this, true);
  carregando_ = true;
  cdsAcesso->DisableControls();
  cdsAcesso->EmptyDataSet();
  auto linhas = usuarios::Consulta(
      "SELECT ACESSO.CODIGO, ACESSO.USUARIO, ACESSO.LOCAL, ACESSO.CONSULTA, ACESSO.ALTERA, ACESSO.EXCLUI, "
      "ACESSO_MENU.CAPTION, ACESSO_MENU.DESCRICAO, ACESSO_MENU.NOME_FORM, ACESSO_USUARIOS.OBSERVACAO "
      "FROM ACESSO "
      "INNER JOIN ACESSO_USUARIOS ON (ACESSO_USUARIOS.CODIGO = ACESSO.USUARIO) "
      "LEFT OUTER JOIN ACESSO_MENU ON (ACESSO.LOCAL = ACESSO_MENU.NIVEL) "
      "WHERE ACESSO_MENU.ATIVO = 'Sim' AND ACESSO_USUARIOS.NOME = :NOME ORDER BY ACESSO.LOCAL",
      {{"NOME", CBUsuarios->Text()}});
  for (auto& l : linhas) {
    const String local = Texto(l[2]), form = Texto(l[8]);
    const bool tela = !form.empty();
    const String recuo((Length(local) - 1) * (tela ? 4 : 2), ' ');
    cdsAcesso->Append();
    cdsAcesso->FieldByName("CODIGO")->SetAsInteger(l[0].AsInteger());
    Poe(cdsAcesso, "USUARIO", Texto(l[1]));
    Poe(cdsAcesso, "LOCAL", local);
    Poe(cdsAcesso, "CONSULTA", Texto(l[3]));
    Poe(cdsAcesso, "ALTERA", Texto(l[4]));
    Poe(cdsAcesso, "EXCLUI", Texto(l[5]));
    Poe(cdsAcesso, "CAPTION", Texto(l[6]));
    Poe(cdsAcesso, "DESCRICAO", Texto(l[7]));
    Poe(cdsAcesso, "NOME_FORM", form);
    Poe(cdsAcesso, "OBSERVACAO", Texto(l[9]));
    Poe(cdsAcesso, "IDTELA", tela ? "T" : "M");
    Poe(cdsAcesso, "SEL", Texto(l[3]) == "Sim" ? "S" : "N");
    Poe(cdsAcesso, "LOCAL1", recuo + ComPontos(local));
    Poe(cdsAcesso, "DESCRICAO1", recuo + Texto(l[7]));
    cdsAcesso->Post();
  }
  cdsAcesso->First();
  cdsAcesso->EnableControls();
  carregando_ = false;
  EdtObs->SetText(linhas.empty() ? String() : Texto(linhas[0][9]));
  Funcoes::Ocupado(false, this, true);
  Botoes(false, false, true);
  if (TabOpcoes->TabVisible()) CarregaOpcoes();
}

void TfmAcesso::SelChange(TField* f) {
  if (carregando_) return;
  const String v = f->AsString() == "S" ? "Sim" : "Não";
  Poe(cdsAcesso, "CONSULTA", v);
  Poe(cdsAcesso, "ALTERA", v);
  Poe(cdsAcesso, "EXCLUI", v);
}

void TfmAcesso::AcessoAfterEdit(TDataSet*) {
  if (!carregando_) Botoes(true, true, false);
}

// A right on an entry gives full rights on every entry above it.
void TfmAcesso::AcessoAfterPost(TDataSet*) {
  if (carregando_ || propagando_) return;
  if (Campo(cdsAcesso, "SEL") == "N" && Campo(cdsAcesso, "CONSULTA") != "Sim") return;
  propagando_ = true;
  const TBookmark marca = cdsAcesso->GetBookmark();
  String nivel = Trim(Campo(cdsAcesso, "LOCAL"));
  try {
    while (Length(nivel) > 1) {
      nivel = Trim(Copy(nivel, 1, Length(nivel) - 1));
      if (!cdsAcesso->Locate("LOCAL", Variant(nivel))) continue;
      cdsAcesso->Edit();
      Poe(cdsAcesso, "SEL", "S");
      Poe(cdsAcesso, "CONSULTA", "Sim");
      Poe(cdsAcesso, "ALTERA", "Sim");
      Poe(cdsAcesso, "EXCLUI", "Sim");
      cdsAcesso->Post();
    }
  } catch (...) {
    propagando_ = false;
    throw;
  }
  cdsAcesso->GotoBookmark(marca);
  propagando_ = false;
}

void TfmAcesso::AcessoAfterScroll(TDataSet*) {
  if (!carregando_ && !propagando_ && TabOpcoes->TabVisible()) CarregaOpcoes();
}

void TfmAcesso::CbTodosClick(TObject*) {
  if (cdsAcesso->IsEmpty()) return;
  const String valor = CbTodos->Checked() ? "S" : "N";
  cdsAcesso->CheckBrowseMode();
  const TBookmark marca = cdsAcesso->GetBookmark();
  cdsAcesso->DisableControls();
  for (cdsAcesso->First(); !cdsAcesso->Eof(); cdsAcesso->Next()) {
    if (Campo(cdsAcesso, "SEL") == valor) continue;
    cdsAcesso->Edit();
    Poe(cdsAcesso, "SEL", valor);
    cdsAcesso->Post();
  }
  cdsAcesso->GotoBookmark(marca);
  cdsAcesso->EnableControls();
}

void TfmAcesso::GravaDireitos(const String& usuario, bool porCodigo) {
  String sql = "UPDATE ACESSO SET CONSULTA = :CONSULTA, ALTERA = :ALTERA, EXCLUI = :EXCLUI "
               "WHERE LOCAL = :LOCAL AND USUARIO = :USUARIO";
  if (porCodigo) sql += " AND CODIGO = :CODIGO";
  const TBookmark marca = cdsAcesso->GetBookmark();
  cdsAcesso->DisableControls();
  for (cdsAcesso->First(); !cdsAcesso->Eof(); cdsAcesso->Next()) {
    usuarios::Parametros p{{"CONSULTA", Campo(cdsAcesso, "CONSULTA")},
                           {"ALTERA", Campo(cdsAcesso, "ALTERA")},
                           {"EXCLUI", Campo(cdsAcesso, "EXCLUI")},
                           {"LOCAL", Campo(cdsAcesso, "LOCAL")},
                           {"USUARIO", usuario}};
    if (porCodigo) p.emplace_back("CODIGO", Variant((long long)cdsAcesso->FieldByName("CODIGO")->AsInteger()));
    usuarios::Executa(sql, p);
  }
  if (!cdsAcesso->IsEmpty()) cdsAcesso->GotoBookmark(marca);
  cdsAcesso->EnableControls();
}

void TfmAcesso::BtConfirmarClick(TObject*) {
  // Rights change what a user may do: the user's own right on this screen is checked first.
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  cdsAcesso->CheckBrowseMode();
  const String nome = CBUsuarios->Text();
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    if (!cdsAcesso->IsEmpty()) GravaDireitos(Campo(cdsAcesso, "USUARIO"), true);
    db.CommitRetaining();
    Funcoes::GeraLog("ACESSO USUARIO", Copy("ALTERACAO ACESSO USUARIO DE " + nome, 1, 150), Funcoes::oplAlteracao,
                     Copy(nome, 1, 25));
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONINFORMATION);
    return;
  }
  Botoes(false, true, true);
}

void TfmAcesso::BtCancelarClick(TObject*) {
  cdsAcesso->Cancel();
  CarregaUsuario();
}

void TfmAcesso::BtCopiarClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  cdsAcesso->CheckBrowseMode();
  const String origem = CBUsuarios->Text();
  std::unique_ptr<TFmCopiaAcesso> dlg(new TFmCopiaAcesso(Application));
  for (int i = 0; i < CBUsuarios->Items().Count(); ++i)
    if (CBUsuarios->Items()[i] != origem) dlg->CBUsuarios->Items().Add(CBUsuarios->Items()[i]);
  dlg->CBUsuarios->SetItemIndex(-1);
  dlg->SetCaption(dlg->Caption() + " (Usuário Origem: " + origem + ")");
  dlg->ShowModal();
  if (dlg->sCdUsuario == "-1") return;
  const String destino = dlg->CBUsuarios->Text();
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    GravaDireitos(dlg->sCdUsuario, false);
    db.CommitRetaining();
    Funcoes::GeraLog("ACESSO USUARIO", Copy("COPIA DE ACESSO USUARIO ORIGEM: " + origem + " DESTINO: " + destino, 1, 150),
                     Funcoes::oplAlteracao, Copy(destino, 1, 25));
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONINFORMATION);
    return;
  }
  CBUsuarios->SetItemIndex(CBUsuarios->Items().IndexOf(destino));
  CarregaUsuario();
  Application->MessageBox("Acesso Copiado", Caption(), MB_ICONINFORMATION);
}

void TfmAcesso::BtConsultarClick(TObject*) {
  VXDBGrid4->SetFocus();
  if (TColumn* local = VXDBGrid4->GetColumn("LOCAL1")) VXDBGrid4->SetSelectedIndex(local->Index());
  PqConsulta->AbrePesquisa();
}

void TfmAcesso::BtFecharClick(TObject*) { Close(); }
void TfmAcesso::BtPrimeiroClick(TObject*) { cdsAcesso->First(); }
void TfmAcesso::BtAnteriorClick(TObject*) { cdsAcesso->Prior(); }
void TfmAcesso::BtProximoClick(TObject*) { cdsAcesso->Next(); }
void TfmAcesso::BtUltimoClick(TObject*) { cdsAcesso->Last(); }

// ---------------------------------------------------------------- screen options of the user

void TfmAcesso::CarregaOpcoes() {
  cdsOpcoes->EmptyDataSet();
  if (!cdsAcesso->IsEmpty()) {
    auto linhas = usuarios::Consulta(
        "SELECT COMPONENTE, VALOR FROM " + Funcoes::DBLocal("OPCOES_USUARIO") +
            " WHERE USUARIO = :USUARIO AND UPPER(TELA) = :TELA",
        {{"USUARIO", CBUsuarios->Text()}, {"TELA", UpperCase(Trim(Campo(cdsAcesso, "NOME_FORM")))}});
    for (auto& l : linhas) {
      cdsOpcoes->Append();
      Poe(cdsOpcoes, "COMPONENTE", Texto(l[0]));
      Poe(cdsOpcoes, "VALOR", l[1].IsNull() ? String() : l[1].AsString());
      cdsOpcoes->Post();
    }
    cdsOpcoes->First();
  }
}

void TfmAcesso::MiOpcoesClick(TObject*) {
  CarregaOpcoes();
  TabOpcoes->SetTabVisible(true);
  PageControl1->SetActivePage(TabOpcoes);
  if (GridOpcoes->CanFocus()) GridOpcoes->SetFocus();
}

void TfmAcesso::BtGravarOpcoesClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  cdsOpcoes->CheckBrowseMode();
  const String tela = Trim(Campo(cdsAcesso, "NOME_FORM")), usuario = CBUsuarios->Text();
  const String tabela = Funcoes::DBLocal("OPCOES_USUARIO");
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    usuarios::Executa("DELETE FROM " + tabela + " WHERE USUARIO = :USUARIO AND UPPER(TELA) = :TELA",
                      {{"USUARIO", usuario}, {"TELA", UpperCase(tela)}});
    for (cdsOpcoes->First(); !cdsOpcoes->Eof(); cdsOpcoes->Next())
      usuarios::Executa("INSERT INTO " + tabela + " (TELA, USUARIO, COMPONENTE, VALOR) VALUES (:TELA, :USUARIO, :C, :V)",
                        {{"TELA", tela},
                         {"USUARIO", usuario},
                         {"C", Campo(cdsOpcoes, "COMPONENTE")},
                         {"V", Campo(cdsOpcoes, "VALOR")}});
    if (!cdsOpcoes->IsEmpty())
      usuarios::Executa("UPDATE ACESSO_MENU SET SALVAR_TELA = 'S' WHERE NOME_FORM = :TELA", {{"TELA", tela}});
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONINFORMATION);
    return;
  }
  TabOpcoes->SetTabVisible(false);
  PageControl1->SetActivePage(TabAcessos);
}

void TfmAcesso::BtCancelarOpcoesClick(TObject*) {
  TabOpcoes->SetTabVisible(false);
  PageControl1->SetActivePage(TabAcessos);
}

void TfmAcesso::VXDBGrid4DrawColumnCell(TObject*, const TRect&, int, TColumn*, TGridDrawState) {
  if (Campo(cdsAcesso, "IDTELA") != "T") VXDBGrid4->CellFont().SetStyle(VXDBGrid4->CellFont().Style() + TFontStyles{fsBold});
}

void TfmAcesso::PageControl1MouseDown(TObject*, TMouseButton Button, TShiftState, int, int) {
  if (Button == mbMiddle) BtCancelarOpcoesClick(PageControl1);
}
