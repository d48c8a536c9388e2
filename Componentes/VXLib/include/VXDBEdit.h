// The data-aware edit with its own caption label and a field kind that sets a Brazilian input
// mask and a fitting width; and the plain edit with a drag handle used by the dashboard widget.
#pragma once

#include "VXBoundLabel.h"
#include "vcl/dbctrls.h"

enum TVXTipoCampo { tcNormal, tcTelefone, tcCep, tcHoraSimples, tcHoraCompleto, tcCpf, tcCnpj };

class TVXCustomDBEdit : public vcl::TDBEdit {
public:
  explicit TVXCustomDBEdit(vcl::TComponent* AOwner);

  TVXBoundLabel* EditLabel() const { return editLabel_; }
  vcl::TLabelPosition LabelPosition() const { return labelPosition_; }
  void SetLabelPosition(vcl::TLabelPosition p);
  int LabelSpacing() const { return labelSpacing_; }
  void SetLabelSpacing(int s);
  TVXTipoCampo TipoCampo() const { return tipoCampo_; }
  void SetTipoCampo(TVXTipoCampo t);
  // The mask chosen by TipoCampo (empty for tcNormal).
  const vcl::String& Mascara() const { return mascara_; }

  void SetupInternalLabel();
  void SetParent(vcl::TWinControl* p) override;
  void SetBounds(int l, int t, int w, int h) override;
  void SetVisible(bool v) override;
  void SetEnabled(bool v) override;
  void DoEnter() override;

protected:
  void Notification(vcl::TComponent* c, vcl::TOperation op) override;
  void PlaceLabel();

private:
  TVXBoundLabel* editLabel_ = nullptr;
  vcl::TLabelPosition labelPosition_ = vcl::lpLeft;
  int labelSpacing_ = 3;
  TVXTipoCampo tipoCampo_ = tcNormal;
  vcl::String mascara_;
};

class TVXDBEdit : public TVXCustomDBEdit {
public:
  using TVXCustomDBEdit::TVXCustomDBEdit;
};

// A plain edit with a 10 x 10 drag handle; TabelaCampo names the query parameter it supplies.
class TVXEdit : public vcl::TEdit {
public:
  explicit TVXEdit(vcl::TComponent* AOwner);
  vcl::String TabelaCampo;
  vcl::TPanel* Handle() const { return panel_; }
  void SetEditRect();
  vcl::TRect EditRect() const { return editRect_; }
  void SetBounds(int l, int t, int w, int h) override;

private:
  vcl::TPanel* panel_ = nullptr;
  vcl::TRect editRect_;
};
