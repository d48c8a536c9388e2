#include "CadPedRep.h"

#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXTable.h"
#include "vcl/db.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

VX_LAYOUT(TfmCadPedRep, VX_MEMBERS(dsRepresen, DBGrid1, PqVend, BtnSaida)
                            VX_HANDLERS(FormCreate, FormDestroy, FormClose, FormCloseQuery, DBGrid1KeyDown,
                                        DBGrid1DrawColumnCell, PqVendFechaPesquisa, BtnSaidaClick))

TfmCadPedRep::TfmCadPedRep(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmCadPedRep::SetPedRepresen(TDataSet* lista) { dsRepresen->SetDataSet(lista); }

TDataSet* TfmCadPedRep::Lista() const {
  TDataSet* d = dsRepresen->DataSet();
  return d && d->Active() ? d : nullptr;
}

int TfmCadPedRep::Mensagem(const String& texto) { return Application->MessageBox(texto, Caption(), MB_ICONINFORMATION); }

void TfmCadPedRep::FormCreate(TObject*) {
  Tabela->AbreTabela("TbRepresentante");
  tabelaAberta_ = true;
}

// The shared table is closed here rather than on close: the opener replaces the close event.
void TfmCadPedRep::FormDestroy(TObject*) {
  if (tabelaAberta_) Tabela->FechaTabela("TbRepresentante");
  tabelaAberta_ = false;
}

void TfmCadPedRep::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

// Representatives that do not exist never leave the screen: each is removed with a message, and the
// close is refused once one was, so that the user sees the list that remains.
void TfmCadPedRep::FormCloseQuery(TObject*, bool& CanClose) {
  TDataSet* d = Lista();
  if (!d) return;
  if (d->State() == dsEdit || d->State() == dsInsert) d->Post();
  bool removeu = false;
  d->First();
  while (!d->Eof()) {
    const String codigo = Trim(d->FieldByName("CODREP")->AsString());
    if (codigo.empty() || !Tabela->tbRepresentante->Locate("CODREP", Variant(codigo))) {
      Mensagem("Representante inválido, excluindo das comissões.");
      d->Delete();
      removeu = true;
    } else {
      d->Next();
    }
  }
  if (removeu) CanClose = false;
}

void TfmCadPedRep::DBGrid1KeyDown(TObject*, Word& Key, TShiftState Shift) {
  TDataSet* d = Lista();
  TField* campo = DBGrid1->SelectedField();
  if (!d || !campo || campo->FieldName() != "CODREP") return;
  if (Key == VK_F4) {
    Key = 0;
    PqVend->AbrePesquisa();
    return;
  }
  if (Key != VK_TAB || Shift.Contains(ssShift)) return;
  if (d->State() == dsEdit || d->State() == dsInsert) d->Post();
  if (d->IsEmpty()) return;
  const String codigo = Trim(d->FieldByName("CODREP")->AsString());
  if (codigo.empty()) {
    d->Delete();
    Key = 0;
    if (BtnSaida->CanFocus()) SetActiveControl(BtnSaida);
    return;
  }
  TVXTable* reps = Tabela->tbRepresentante;
  if (!reps->Locate("CODREP", Variant(codigo))) {
    Mensagem("Código não encontrado.");
    d->Delete();
    Key = 0;
    return;
  }
  d->Edit();
  d->FieldByName("NOME")->SetAsString(reps->FieldByName("NOME")->AsString());
  if (d->FieldByName("COM1")->AsFloat() <= 0) d->FieldByName("COM1")->SetAsFloat(reps->FieldByName("COMISSAO")->AsFloat());
  if (d->FieldByName("COM2")->AsFloat() <= 0)
    d->FieldByName("COM2")->SetAsFloat(reps->FieldByName("COMISSAO2")->AsFloat());
}

// The main representative's row is bold.
void TfmCadPedRep::DBGrid1DrawColumnCell(TObject*, const TRect&, int, TColumn*, TGridDrawState) {
  TDataSet* d = Lista();
  if (d && d->FindField("PRIMEIRO") && d->FieldByName("PRIMEIRO")->AsBoolean()) {
    TFontStyles s = DBGrid1->CellFont().Style();
    s.Include(fsBold);
    DBGrid1->CellFont().SetStyle(s);
  }
}

void TfmCadPedRep::PqVendFechaPesquisa(TObject*) {
  TDataSet* d = Lista();
  if (!d) return;
  if (d->State() == dsBrowse) {
    if (d->IsEmpty())
      d->Append();
    else
      d->Edit();
  }
  d->FieldByName("CODREP")->SetAsString(PqVend->RetornoPesquisa("CODREP").AsString());
}

void TfmCadPedRep::BtnSaidaClick(TObject*) { Close(); }
