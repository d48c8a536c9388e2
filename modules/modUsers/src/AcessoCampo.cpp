#include "AcessoCampo.h"

#include "Dados.h"
#include "Funcoes/Acesso.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXTable.h"
#include "vcl/dbctrls.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

VX_LAYOUT(TFmValidaCampo,
          VX_MEMBERS(tbValida, PainelDados, PainelControle, PainelConfirma, DBEdit7, DBEdit1, edtUsuario, DBComboBox1,
                     DBGrid1, PqUsuario)
          VX_HANDLERS(FormCreate, FormClose, BtIncluirClick, BtAlterarClick, BtConsultaClick, BtExcluirClick,
                      BtSaidaClick, SbConfirmarClick, SbDesistirClick, BtPrimeiroClick, BtAnteriorClick,
                      BtProximoClick, BtUltimoClick, DBEdit7Change, DBEdit7Exit, DBComboBox1Change))

TFmValidaCampo::TFmValidaCampo(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TFmValidaCampo::FormCreate(TObject*) {
  tbValida->SetDatabase(Tabela->IBDatabase);
  tbValida->TableName = "VALIDA_CAMPO";
  tbValida->SetIndexFieldNames("USUARIO;TIPO");
  tbValida->AfterScroll = [this](TDataSet*) { MostraTipo(); };
  tbValida->Open();
  PqUsuario->BuscaTabela = "ACESSO_USUARIOS";
  PqUsuario->BuscaCampo = "CODIGO";
  PqUsuario->OnFechaPesquisa = [this](TObject*) {
    if (tbValida->State() == dsBrowse) return;
    tbValida->FieldByName("USUARIO")->SetAsString(Trim(PqUsuario->RetornoPesquisa("CODIGO").AsString()));
    DBEdit7Change(DBEdit7);
  };
  MostraTipo();
  Entrada(false);
}

void TFmValidaCampo::FormClose(TObject*, TCloseAction& Action) {
  tbValida->Close();
  Action = caFree;
}

void TFmValidaCampo::Entrada(bool sim) {
  PainelDados->SetEnabled(sim);
  PainelConfirma->SetVisible(sim);
  PainelControle->SetVisible(!sim);
  DBGrid1->SetEnabled(!sim);
}

// The type box shows item ("0" + TIPO) - 1: no item for an empty type.
void TFmValidaCampo::MostraTipo() {
  const String tipo = tbValida->IsEmpty() && tbValida->State() == dsBrowse
                          ? String()
                          : Trim(tbValida->FieldByName("TIPO")->AsString());
  DBComboBox1->SetItemIndex(int(StrToIntDef("0" + tipo, 0)) - 1);
  DBEdit7Change(DBEdit7);
}

void TFmValidaCampo::DBComboBox1Change(TObject*) {
  if (tbValida->State() == dsBrowse || DBComboBox1->ItemIndex() < 0) return;
  tbValida->FieldByName("TIPO")->SetAsString(Copy(DBComboBox1->Text(), 1, 1));
}

void TFmValidaCampo::DBEdit7Change(TObject*) {
  const String codigo = Trim(DBEdit7->Text());
  edtUsuario->SetText(codigo.empty() ? String()
                                     : usuarios::Valor("SELECT NOME FROM ACESSO_USUARIOS WHERE CODIGO = :C",
                                                       {{"C", codigo}}));
}

void TFmValidaCampo::DBEdit7Exit(TObject*) {
  const String codigo = Trim(DBEdit7->Text());
  if (codigo.empty() || tbValida->State() == dsBrowse) return;
  if (usuarios::Valor("SELECT CODIGO FROM ACESSO_USUARIOS WHERE CODIGO = :C", {{"C", codigo}}).empty()) {
    Application->MessageBox("Usuário inválido.", Caption(), MB_ICONINFORMATION);
    tbValida->FieldByName("USUARIO")->SetAsString("");
    edtUsuario->SetText("");
    if (DBEdit7->CanFocus()) SetActiveControl(DBEdit7);
  }
}

void TFmValidaCampo::BtIncluirClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  tbValida->Append();
  MostraTipo();
  Entrada(true);
  if (DBEdit7->CanFocus()) SetActiveControl(DBEdit7);
}

void TFmValidaCampo::BtAlterarClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  if (tbValida->IsEmpty()) return;
  tbValida->Edit();
  Entrada(true);
}

void TFmValidaCampo::SbConfirmarClick(TObject*) {
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    tbValida->UpdateRecord();
    for (const char* campo : {"USUARIO", "DESCRICAO", "VALOR"})
      tbValida->FieldByName(campo)->SetAsString(UpperCase(tbValida->FieldByName(campo)->AsString()));
    tbValida->Post();
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONINFORMATION);
    return;
  }
  Entrada(false);
}

void TFmValidaCampo::SbDesistirClick(TObject*) {
  tbValida->Cancel();
  Entrada(false);
  MostraTipo();
}

void TFmValidaCampo::BtExcluirClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'E', "0")) return;
  if (tbValida->IsEmpty()) return;
  if (Application->MessageBox("Deseja eliminar este Registro?", "Eliminação de Registro", MB_YESNO | MB_ICONQUESTION) !=
      IDYES)
    return;
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    tbValida->Delete();
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONINFORMATION);
    tbValida->Refresh();
  }
}

void TFmValidaCampo::BtConsultaClick(TObject*) {}
void TFmValidaCampo::BtSaidaClick(TObject*) { Close(); }
void TFmValidaCampo::BtPrimeiroClick(TObject*) { tbValida->First(); }
void TFmValidaCampo::BtAnteriorClick(TObject*) { tbValida->Prior(); }
void TFmValidaCampo::BtProximoClick(TObject*) { tbValida->Next(); }
void TFmValidaCampo::BtUltimoClick(TObject*) { tbValida->Last(); }
