// The single-value lookup edit bound to a field: the chosen row's key is written into the field,
// and a change of the field shows the matching row's description. It searches on every key release.
#pragma once

#include "VXEdGrid.h"
#include "vcl/db.h"

using TVXDBEditGridPesquisaField = TVXEditGridPesquisaField;

class TVXDBCustomEdGrid : public TVXCustomEdGrid {
public:
  explicit TVXDBCustomEdGrid(vcl::TComponent* AOwner);
  ~TVXDBCustomEdGrid() override;

  vcl::TDataSource* DataSource() const { return link_.DataSource(); }
  void SetDataSource(vcl::TDataSource* s);
  const vcl::String& DataField() const { return link_.FieldName(); }
  void SetDataField(const vcl::String& f);
  vcl::TField* Field() const { return link_.Field(); }
  vcl::TNotifyEvent AfterIncluirValor;

  vcl::String Text() const override;
  void IncluiValor(const vcl::String& chave) override;
  void SetTabela(const vcl::String& raiz) override;
  void PesquisaDados(bool palavras) override;
  void Loaded() override;
  void KeyDown(vcl::Word& key, vcl::TShiftState shift) override;
  void KeyUp(vcl::Word& key, vcl::TShiftState shift) override;
  void KeyPress(char32_t& key) override;
  // Either way, the wheel opens the list and enters it while the edit has the focus.
  void MouseWheelDown() override;
  void MouseWheelUp() override;
  // The clear image: removes the chip, the field keeps its value.
  void ClicaLimpar();

protected:
  void LayoutMultiSelecao(bool digitando) override;

private:
  void DataChange();
  void AbreLista();
  void EntraNaLista();
  vcl::TFieldDataLink link_;
  bool escrevendo_ = false;
};

class TVXDBEdGrid : public TVXDBCustomEdGrid {
public:
  using TVXDBCustomEdGrid::TVXDBCustomEdGrid;
};
