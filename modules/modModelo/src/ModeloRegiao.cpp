#include "ModeloRegiao.h"

#include "Funcoes/Acesso.h"
#include "Funcoes/Log.h"
#include "Funcoes/Telas.h"
#include "Tabela.h"
#include "VXDatabase.h"
#include "VXTable.h"
#include "vcl/dbctrls.h"
#include "vcl/dialogs.h"
#include "vcl/layout.h"

using namespace vcl;

VX_LAYOUT(TfmModeloRegiao,
          VX_MEMBERS(PainelDados, PainelControle, PainelConfirma, edtRegiao)
          VX_HANDLERS(FormCreate, FormClose, BtIncluirClick, SbConfirmarClick, SbDesistirClick, BtSenhaClick,
                      BtSaidaClick))

TfmModeloRegiao::TfmModeloRegiao(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmModeloRegiao::FormCreate(TObject*) { Tabela->AbreTabela("tbRegiao"); }

void TfmModeloRegiao::FormClose(TObject*, TCloseAction& Action) {
  Tabela->FechaTabela("tbRegiao");
  Action = caFree;
}

// Entry mode: the data panel and the confirmation bar; browse mode: the button bar.
void TfmModeloRegiao::Entrada(bool sim) {
  PainelDados->SetEnabled(sim);
  PainelConfirma->SetVisible(sim);
  PainelControle->SetVisible(!sim);
}

void TfmModeloRegiao::BtIncluirClick(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  Entrada(true);
  Tabela->tbRegiao->Append();
  SetActiveControl(edtRegiao);
}

void TfmModeloRegiao::SbConfirmarClick(TObject*) {
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    const String regiao = Trim(Tabela->tbRegiao->FieldByName("REGIAO")->AsString());
    Tabela->tbRegiao->Post();
    Funcoes::GeraLog("CADASTRO DE REGIAO", "INCLUSAO DA REGIAO " + regiao, Funcoes::oplInclusao, regiao);
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONINFORMATION);
    return;  // stays in entry mode with the user's input
  }
  Entrada(false);
}

void TfmModeloRegiao::SbDesistirClick(TObject*) {
  Tabela->tbRegiao->Cancel();
  Entrada(false);
}

// Another package's screen, by package and class name only.
void TfmModeloRegiao::BtSenhaClick(TObject*) { Funcoes::Carrega_Form("modUsers", "TfmSenha", "", false, true); }

void TfmModeloRegiao::BtSaidaClick(TObject*) { Close(); }
