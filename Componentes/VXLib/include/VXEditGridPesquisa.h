// The older type-ahead edit: half a second after the last key a drop-down grid lists the rows of
// the screen's SQL; choosing a row puts one of its columns into the edit as plain text and copies
// the whole row into field objects.
#pragma once

#include <memory>
#include <vector>

#include "VXEdGrid.h"

class TVXCustomEditGridPesquisa : public vcl::TEdit {
public:
  explicit TVXCustomEditGridPesquisa(vcl::TComponent* AOwner);
  ~TVXCustomEditGridPesquisa() override;

  TVXDatabase* Database = nullptr;
  vcl::TStringList& SQLConsulta() { return *sqlConsulta_; }
  void SetSQLConsulta(const vcl::TStrings& v) {
    if (!sqlConsulta_->Equals(v)) sqlConsulta_->Assign(v);
  }
  vcl::String SQLCampoRetorno;
  vcl::String SQLCampoPesquisa;
  int GridHeight = 200, GridWidth = 0;
  vcl::TDBGridColumns& GridColumns() { return grid_->Columns(); }
  TVXBoundLabel* EditLabel() const { return editLabel_; }
  vcl::TLabelPosition LabelPosition() const { return labelPosition_; }
  void SetLabelPosition(vcl::TLabelPosition p) { labelPosition_ = p; PlaceLabel(); }
  int LabelSpacing() const { return labelSpacing_; }
  void SetLabelSpacing(int s) { labelSpacing_ = s; PlaceLabel(); }
  vcl::TNotifyEvent BeforePesquisa, AfterPesquisa, FechaPesquisa, BeforeEnterGrid;

  TVXEditGridPesquisaField* FieldByName(const vcl::String& coluna);
  bool IsEmpty() const;
  void SetFieldFormat(const vcl::String& coluna, const vcl::String& display, const vcl::String& edit);
  TVXDBGridPesquisa* GridConsulta() const { return grid_; }
  TVXQuery* Query() const { return query_; }
  void SetupInternalLabel();
  void SetupInternalGrid();
  void Clear();
  bool GridAberto() const { return grid_->Visible() && grid_->Parent(); }

  void PesquisaDados();
  void IniciaPesquisa();
  void TerminaPesquisa();

  void SetParent(vcl::TWinControl* p) override;
  void SetBounds(int l, int t, int w, int h) override;
  void KeyUp(vcl::Word& key, vcl::TShiftState shift) override;
  void KeyPress(char32_t& key) override;
  void DoEnter() override;
  void DoExit() override;

protected:
  void Notification(vcl::TComponent* c, vcl::TOperation op) override;
  void PlaceLabel();

private:
  std::unique_ptr<vcl::TStringList> sqlConsulta_;
  TVXBoundLabel* editLabel_ = nullptr;
  vcl::TLabelPosition labelPosition_ = vcl::lpLeft;
  int labelSpacing_ = 3;
  TVXDBGridPesquisa* grid_ = nullptr;
  TVXQuery* query_ = nullptr;
  vcl::TDataSource* source_ = nullptr;
  std::vector<std::unique_ptr<TVXEditGridPesquisaField>> campos_;
  bool focoNoGrid_ = false, focoParaEdit_ = false;
};

class TVXEditGridPesquisa : public TVXCustomEditGridPesquisa {
public:
  using TVXCustomEditGridPesquisa::TVXCustomEditGridPesquisa;
};
