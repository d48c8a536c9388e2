#include "Menu.h"

#include "Dados.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Log.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDatabase.h"
#include "VXTable.h"
#include "vcl/dbctrls.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/uidriver.h"

using namespace vcl;

VX_LAYOUT(TfmMenu,
          VX_MEMBERS(tbMenu, dsMenu, PainelDados, PainelControle, PainelConfirma, edtNivel, PqMenu)
          VX_HANDLERS(FormCreate, FormClose, BtIncluirClick, BtAlterarClick, BtConsultaClick, BtExcluirClick,
                      BtSaidaClick, SbConfirmarClick, SbDesistirClick, BtPrimeiroClick, BtAnteriorClick,
                      BtProximoClick, BtUltimoClick))

namespace {

String Campo(TVXTable* t, const char* nome) { return Trim(t->FieldByName(nome)->AsString()); }

}  // namespace

TfmMenu::TfmMenu(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmMenu::FormCreate(TObject*) {
  tbMenu->SetDatabase(Tabela->IBDatabase);
  tbMenu->TableName = "ACESSO_MENU";
  tbMenu->SetIndexFieldNames("NIVEL");
  tbMenu->Open();
  PqMenu->BuscaSQL().SetText("SELECT MENU.NIVEL, MENU.DESCRICAO, MENU.CAPTION\nFROM ACESSO_MENU MENU");
  PqMenu->OnFechaPesquisa = [this](TObject* s) { PqMenuFechaPesquisa(s); };
}

void TfmMenu::FormClose(TObject*, TCloseAction& Action) {
  tbMenu->Close();
  Action = caFree;
}

void TfmMenu::Entrada(bool sim) {
  PainelDados->SetEnabled(sim);
  PainelConfirma->SetVisible(sim);
  PainelControle->SetVisible(!sim);
}

void TfmMenu::BtIncluirClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  bplAnterior_.clear();
  formAnterior_.clear();
  tbMenu->Append();
  tbMenu->FieldByName("ONCLICK")->SetAsString("Não");
  tbMenu->FieldByName("ATIVO")->SetAsString("Sim");
  Entrada(true);
  SetActiveControl(edtNivel);
}

void TfmMenu::BtAlterarClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  if (tbMenu->IsEmpty()) return;
  bplAnterior_ = Campo(tbMenu, "NOME_BPL");
  formAnterior_ = Campo(tbMenu, "NOME_FORM");
  tbMenu->Edit();
  Entrada(true);
}

void TfmMenu::SbConfirmarClick(TObject*) {
  tbMenu->UpdateRecord();
  const bool inclusao = tbMenu->State() == dsInsert;
  const String nivel = UpperCase(Campo(tbMenu, "NIVEL"));
  const String bpl = Campo(tbMenu, "NOME_BPL"), form = Campo(tbMenu, "NOME_FORM");
  // The package and screen an entry opens are trusted configuration: only a master sets them.
  if (bpl != bplAnterior_ || form != formAnterior_) {
    if (bpl.find('/') != String::npos || bpl.find('\\') != String::npos) {
      Application->MessageBox("Nome BPL inválido.", Caption(), MB_ICONINFORMATION);
      return;
    }
    if (!usuarios::UsuarioMaster()) {
      Application->MessageBox("Somente um usuário Master pode definir o pacote e a tela de uma entrada do menu.",
                              Caption(), MB_ICONINFORMATION);
      return;
    }
  }
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    tbMenu->FieldByName("NIVEL")->SetAsString(nivel);
    tbMenu->Post();
    if (Campo(tbMenu, "ATIVO") == "Não")
      usuarios::Executa("UPDATE ACESSO_MENU SET ATIVO = 'Não' WHERE NIVEL LIKE :NIVEL", {{"NIVEL", nivel + "%"}});
    if (inclusao) usuarios::CriaDireitos(nivel);
    db.CommitRetaining();
    const String texto = (inclusao ? "INCLUSAO DO MENU " : "ALTERACAO DO MENU ") + nivel + " - " + Campo(tbMenu, "CAPTION");
    Funcoes::GeraLog("MENU", Copy(texto, 1, 100), inclusao ? Funcoes::oplInclusao : Funcoes::oplAlteracao, nivel);
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONINFORMATION);
    if (tbMenu->State() == dsBrowse) {  // posted, then rolled back: show what the database holds
      tbMenu->Refresh();
      Entrada(false);
    }
    return;
  }
  tbMenu->Refresh();
  tbMenu->Locate("NIVEL", Variant(nivel));
  Entrada(false);
}

void TfmMenu::SbDesistirClick(TObject*) {
  tbMenu->Cancel();
  Entrada(false);
}

void TfmMenu::BtExcluirClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'E', "0")) return;
  if (tbMenu->IsEmpty()) return;
  if (Application->MessageBox("Deseja eliminar este Registro?", "Eliminação de Registro", MB_YESNO | MB_ICONQUESTION) !=
      IDYES)
    return;
  const String nivel = Campo(tbMenu, "NIVEL");
  const String texto = "EXCLUSAO DO MENU " + nivel + " - " + Campo(tbMenu, "CAPTION");
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    usuarios::Executa("DELETE FROM ACESSO WHERE LOCAL = :NIVEL", {{"NIVEL", nivel}});
    tbMenu->Delete();
    db.CommitRetaining();
    Funcoes::GeraLog("MENU", Copy(texto, 1, 100), Funcoes::oplExclusao, nivel);
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONINFORMATION);
    tbMenu->Refresh();
  }
}

void TfmMenu::BtConsultaClick(TObject*) { PqMenu->AbrePesquisa(); }

void TfmMenu::PqMenuFechaPesquisa(TObject*) {
  tbMenu->Locate("NIVEL", Variant(Trim(PqMenu->RetornoPesquisa("NIVEL").AsString())));
}

void TfmMenu::BtPrimeiroClick(TObject*) { tbMenu->First(); }
void TfmMenu::BtAnteriorClick(TObject*) { tbMenu->Prior(); }
void TfmMenu::BtProximoClick(TObject*) { tbMenu->Next(); }
void TfmMenu::BtUltimoClick(TObject*) { tbMenu->Last(); }
void TfmMenu::BtSaidaClick(TObject*) { Close(); }
