// The type-ahead lookup edit: half a second after the last key a drop-down grid lists the rows of
// a search (a PESQUISA definition or SQL the screen gives); Enter or a double click takes the
// current row as a chip inside the edit. Multi-selection collects several chips.
#pragma once

#include <memory>
#include <vector>

#include "VXBoundLabel.h"
#include "vcl/dbgrids.h"
#include "vcl/stdctrls.h"

class TVXDatabase;
class TVXTable;
class TVXQuery;
class TPesquisa;
namespace vcl {
class TTimer;
}

// One column of the last chosen row.
class TVXEditGridPesquisaField {
public:
  vcl::String Campo;
  vcl::String Valor;
  vcl::String AsString() const { return Valor; }
  double AsFloat() const;
  int64_t AsInteger() const;
  // 0 when the value is no date (TVXEditGridPesquisa raises instead, see StrictDate).
  vcl::TDateTime AsDate() const;
  void SetAsString(const vcl::String& v) { Valor = v; }
  void SetAsFloat(double v);
  void SetAsInteger(int64_t v);
  void SetAsDate(vcl::TDateTime v);
  bool StrictDate = false;
};

// The drop-down grid.
class TVXDBGridPesquisa : public vcl::TDBGrid {
public:
  using vcl::TDBGrid::TDBGrid;
  vcl::TNotifyEvent OnEnterKey, OnUpFirst, OnEscapeKey, OnF4;
  void DefaultKeyDown(vcl::Word& key, vcl::TShiftState shift) override;
  void DefaultKeyPress(char32_t& key) override;
  void DoExit() override;
  bool Resizable = true;
  // Rows whose key is already chosen are drawn grey (multi-value edit).
  bool GreyRows = true;
};

// A chosen value shown inside the edit.
class TVXChip : public vcl::TEdit {
public:
  explicit TVXChip(vcl::TComponent* AOwner);
  vcl::String Chave() const;  // the key the chip stands for
  bool Borda = false;
  bool BotaoVisivel = false;
  vcl::String BotaoHint;
  vcl::TNotifyEvent OnRemove;
  void ClicaBotao() { if (OnRemove) OnRemove(this); }
  bool ChaveNoHint = false;  // single selection: text = description, hint = key
};

class TVXCustomEdGrid : public vcl::TEdit {
public:
  explicit TVXCustomEdGrid(vcl::TComponent* AOwner);
  ~TVXCustomEdGrid() override;

  TVXDatabase* Database = nullptr;
  TVXTable* Empresa = nullptr;
  const vcl::String& Tabela() const { return tabela_; }
  virtual void SetTabela(const vcl::String& raiz);
  vcl::TStringList& SQLConsulta() { return *sqlConsulta_; }
  vcl::TStringList& SQLFiltro() { return *sqlFiltro_; }
  vcl::String SQLCampoChave;
  vcl::TStringList& SQLCampoRetorno() { return *sqlRetorno_; }
  vcl::String SQLCampoPesquisa;
  bool MultiSelecao() const { return multi_; }
  void SetMultiSelecao(bool v) { multi_ = v; if (!v) MultiSelecaoBox = false; }
  bool MultiSelecaoBox = false;
  bool AspasText = false;
  bool Required() const { return required_; }
  void SetRequired(bool v) { required_ = v; }
  int BuscaTipo = 1;
  int GridHeight = 200;
  int GridWidth = 0;
  vcl::TDBGridOptions GridOptions{vcl::dgTitles,    vcl::dgColumnResize, vcl::dgTabs, vcl::dgRowSelect,
                                  vcl::dgAlwaysShowSelection, vcl::dgConfirmDelete, vcl::dgCancelOnExit};
  vcl::TDBGridColumns& GridColumns();
  TVXBoundLabel* EditLabel() const { return editLabel_; }
  vcl::TLabelPosition LabelPosition() const { return labelPosition_; }
  void SetLabelPosition(vcl::TLabelPosition p) { labelPosition_ = p; PlaceLabel(); }
  int LabelSpacing() const { return labelSpacing_; }
  void SetLabelSpacing(int s) { labelSpacing_ = s; PlaceLabel(); }
  vcl::TNotifyEvent BeforePesquisa, AfterPesquisa, FechaPesquisa, BeforeEnterGrid;

  // Keys chosen (see the class comment); writing chooses a value by its key.
  vcl::String Text() const override;
  void SetText(const vcl::String& v) override;
  vcl::String TextDesc();
  virtual void IncluiValor(const vcl::String& chave);
  void Limpar();
  void Clear();
  bool IsEmpty() const;
  TVXEditGridPesquisaField* FieldByName(const vcl::String& coluna);
  const std::vector<std::unique_ptr<TVXEditGridPesquisaField>>& Campos() const { return campos_; }
  void SetFieldFormat(const vcl::String& coluna, const vcl::String& display, const vcl::String& edit);
  void SetEditFontSize(int size);
  TVXDBGridPesquisa* GridConsulta() const { return grid_; }
  TVXQuery* Query() const { return query_; }
  void SetupInternalLabel();
  void SetupInternalGrid();
  // After the screen's form has been read (creates the hidden search button and the images).
  virtual void Loaded();

  // The typed text (plain read and write).
  vcl::String Digitado() const { return vcl::TEdit::Text(); }
  // The selected part of the typed text (a proposed completion).
  vcl::String SelecaoDigitada() const;
  void SelecionaDigitado(int start, int length);
  void SetDigitado(const vcl::String& s);
  std::vector<TVXChip*> Chips() const;
  TPesquisa* BotaoPesquisa() const { return pesquisa_; }
  vcl::TSpeedButton* ImgPesquisa() const { return imgPesquisa_; }
  vcl::TSpeedButton* ImgLimpar() const { return imgLimpar_; }
  // "Requerido" painted in the empty, unfocused edit.
  bool MostraRequerido() const;
  // The grey text painted at (1, 1): "Requerido" or empty.
  vcl::String TextoRequerido() const;
  // The balloon hint shown over a chip or button (empty when hidden).
  const vcl::String& HintVisivel() const { return hintVisivel_; }
  // Base heights captured at load.
  int AlturaBase() const { return alturaBase_; }
  // Drop-down shown.
  bool GridAberto() const;
  vcl::TRect FormatRect() const { return formatRect_; }

  // The operations of the edit.
  virtual void PesquisaDados(bool palavras);
  void IniciaPesquisa();
  void TerminaPesquisa();
  void AbrePesquisaCompleta();
  // Turning the mouse wheel towards the user (down) or away from the user (up).
  virtual void MouseWheelDown();
  virtual void MouseWheelUp() {}

  void SetParent(vcl::TWinControl* p) override;
  void SetBounds(int l, int t, int w, int h) override;
  void SetVisible(bool v) override;
  void SetEnabled(bool v) override;
  void KeyDown(vcl::Word& key, vcl::TShiftState shift) override;
  void KeyUp(vcl::Word& key, vcl::TShiftState shift) override;
  void KeyPress(char32_t& key) override;
  void DoEnter() override;
  void DoExit() override;

protected:
  void Notification(vcl::TComponent* c, vcl::TOperation op) override;
  void PlaceLabel();
  virtual void LayoutMultiSelecao(bool digitando);
  vcl::String DBLocal_SQL(const vcl::String& texto);
  vcl::String MontaDescricao();
  void SetaValores();
  void RemoveChips();
  void AdicionaChip(const vcl::String& texto, const vcl::String& hint, bool multi);
  void BuscaAdiada();
  void PosicionaGrid();
  void EntraNoGrid();
  void FechaPesquisaBotao();
  virtual void Completa(bool palavras, const vcl::String& digitado);
  vcl::TCustomForm* FormAtivo() const;
  void PreparaGrid();
  void ProximoControle();

  vcl::String tabela_;
  std::unique_ptr<vcl::TStringList> sqlConsulta_, sqlFiltro_, sqlRetorno_;
  bool multi_ = false, required_ = false;
  TVXBoundLabel* editLabel_ = nullptr;
  vcl::TLabelPosition labelPosition_ = vcl::lpLeft;
  int labelSpacing_ = 3;
  TVXDBGridPesquisa* grid_ = nullptr;
  TVXQuery* query_ = nullptr;
  vcl::TDataSource* source_ = nullptr;
  TPesquisa* pesquisa_ = nullptr;
  vcl::TSpeedButton* imgPesquisa_ = nullptr;
  vcl::TSpeedButton* imgLimpar_ = nullptr;
  std::vector<std::unique_ptr<TVXEditGridPesquisaField>> campos_;
  bool focoNoGrid_ = false, focoParaEdit_ = true;
  vcl::Word ultimaTecla_ = 0;
  vcl::String textoAntes_;
  int64_t deleteDesde_ = -1;
  bool adicionandoLote_ = false;
  int alturaBase_ = 0, alturaPaiBase_ = 0;
  vcl::String hintVisivel_;
  vcl::TRect formatRect_;
  int linhas_ = 1;
  bool loaded_ = false;
  int imgLargura_ = 16;
  bool strictDate_ = false;
  // Plain-read mode: Text gives the typed text (the platform's own editing reads it).
  mutable int plainRead_ = 0;
  struct PlainRead {
    const TVXCustomEdGrid* e;
    explicit PlainRead(const TVXCustomEdGrid* x) : e(x) { ++e->plainRead_; }
    ~PlainRead() { --e->plainRead_; }
  };
};

class TVXEdGrid : public TVXCustomEdGrid {
public:
  using TVXCustomEdGrid::TVXCustomEdGrid;
};
