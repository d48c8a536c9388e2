#include "VXDBFilterDialog.h"

#include "DBFilterDialog.h"
#include "VXDBGrid.h"
#include "vcl/forms.h"

using namespace vcl;

TVXDBFilterDialog::TVXDBFilterDialog(TComponent* AOwner)
    : TComponent(AOwner), campos_(std::make_unique<TStringList>()) {
  fmFiltro_ = new TFmDBFilterDialog(this);
  RunAfterConstruction(fmFiltro_);
  fmFiltro_->oDBFilter = this;
  fmFiltro_->FreeNotification(this);
}

TVXDBFilterDialog::~TVXDBFilterDialog() = default;

void TVXDBFilterDialog::SetDBGrid(TVXDBGrid* g) {
  if (dbGrid_) dbGrid_->RemoveFreeNotification(this);
  dbGrid_ = g;
  if (g) g->FreeNotification(this);
}

void TVXDBFilterDialog::Notification(TComponent* c, TOperation op) {
  TComponent::Notification(c, op);
  if (op != TOperation::opRemove) return;
  if (c == dbGrid_) dbGrid_ = nullptr;
  if (c == fmFiltro_) fmFiltro_ = nullptr;
}

bool TVXDBFilterDialog::Execute() {
  if (!fmFiltro_) {
    fmFiltro_ = new TFmDBFilterDialog(this);
    RunAfterConstruction(fmFiltro_);
    fmFiltro_->FreeNotification(this);
  }
  fmFiltro_->oDBFilter = this;
  return fmFiltro_->ShowModal() == mrOk;
}

void TVXDBFilterDialog::EmptyFilter() {
  if (fmFiltro_) {
    fmFiltro_->TbColunas->EmptyDataSet();
    fmFiltro_->CbColuna->Items().Clear();
    fmFiltro_->oListColumns.clear();
  }
  TDataSet* ds = dbGrid_ ? dbGrid_->DataSet() : nullptr;
  if (ds) {
    ds->DisableControls();
    ds->SetFiltered(false);
    ds->SetFilter("");
    ds->EnableControls();
  }
  Colunas.clear();
  campos_->Clear();
}
