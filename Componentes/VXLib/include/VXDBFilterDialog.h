// The filter dialog of the data grid: up to three conditions (column, operator, value, joined by
// "E" or "Ou") turned into a client-side filter appended to the screen's own filter.
#pragma once

#include <memory>
#include <vector>

#include "vcl/classes.h"
#include "vcl/forms.h"
#include "vcl/strings.h"

class TVXDBGrid;
class TFmDBFilterDialog;

class TVXDBFilterDialog : public vcl::TComponent {
public:
  explicit TVXDBFilterDialog(vcl::TComponent* AOwner);
  ~TVXDBFilterDialog() override;

  TVXDBGrid* DBGrid() const { return dbGrid_; }
  void SetDBGrid(TVXDBGrid* g);
  // The complete filter text the dialog last applied.
  vcl::String Colunas;
  // "*FIELD*" per condition of that filter.
  vcl::TStringList& Campos() { return *campos_; }
  TFmDBFilterDialog* FmFiltro() const { return fmFiltro_; }

  bool Execute();
  void EmptyFilter();

protected:
  void Notification(vcl::TComponent* c, vcl::TOperation op) override;

private:
  TVXDBGrid* dbGrid_ = nullptr;
  std::unique_ptr<vcl::TStringList> campos_;
  TFmDBFilterDialog* fmFiltro_ = nullptr;
};
