// The data grid of every list: striped and highlighted rows, check-box columns with a check-all
// box, memo text, a colour scale per column, title-click sorting of in-memory datasets, per-user
// column layouts, the filter dialog, printing, exports and import, and in-cell date and memo editors.
//
// Painting is headless: Paint() computes, for every cell shown, the state a renderer draws (brush
// colour, check box, text) and, for every title, its marks (sort arrow and position, check-all box,
// filter funnel). Tests and the host read them with PaintedCell and PaintedTitle.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "VXDateEdit.h"
#include "vcl/dbgrids.h"
#include "vcl/stdctrls.h"

class TVXDatabase;
class TVXTable;
class TVXDBFilterDialog;
class TVXDBGrid;
namespace vcl {
class TPopupMenu;
class TMenuItem;
class TClientDataSet;
class TFDMemTable;
}  // namespace vcl

// What one data cell looks like after painting.
struct TVXCellPaint {
  vcl::TColor Brush = vcl::clWindow;
  bool CheckBox = false;  // a check box is drawn
  bool Checked = false;
  bool TextByGrid = false;  // memo text drawn by the grid (Text holds it)
  bool Bold = false;        // the cell's font was bold (an OnDrawColumnCell handler's choice)
  vcl::String Text;         // the text shown
};

// The marks of one column title.
struct TVXTitlePaint {
  int SortArrow = 0;        // 0 none, 1 ascending, 2 descending
  vcl::String SortPos;      // position in the sort key, from "0"
  bool CheckAllBox = false;
  bool CheckAllChecked = false;
  bool FilterMark = false;
  int Right = 0;            // right edge of the title cell
};

// A file dialog of the grid. Execute goes through the UI driver as an input box (Ok with the file
// name, or cancel) unless a handler is installed.
class TVXFileDialog : public vcl::TComponent {
public:
  using vcl::TComponent::TComponent;
  vcl::String FileName;
  vcl::String DefaultExt;
  vcl::String Title;
  bool Save = true;
  bool Execute();
  // Process-wide replacement of the dialog (tests, the host); nullptr: the input box.
  static std::function<bool(TVXFileDialog&)> Executor;
};

class TVXColumn : public vcl::TColumn {
public:
  using vcl::TColumn::TColumn;
  bool CheckBox = false;
  bool MemoEditor = false;
  bool CheckAll = true;
  vcl::String ValueChecked;
  vcl::String ValueUnChecked;
  // run time
  bool CheckTodos = false;
  bool EscalaCor = false;
};

// The in-cell date editor.
class TVXEdtDate : public TVXDateEdit {
public:
  using TVXDateEdit::TVXDateEdit;
};

// The in-cell memo editor with its "+" button.
class TVXMemo : public vcl::TMemo {
public:
  explicit TVXMemo(vcl::TComponent* AOwner);
  vcl::TSpeedButton* oBtn = nullptr;
  vcl::TComponent* VXGrid = nullptr;
  int NrRow = 0;
  void oBtnClick();
};

class TVXDBGrid : public vcl::TDBGrid {
public:
  explicit TVXDBGrid(vcl::TComponent* AOwner);
  ~TVXDBGrid() override;

  // ---- published
  bool Filtrar = false;
  TVXDatabase* BaseDados = nullptr;
  TVXTable* Empresa = nullptr;
  bool Zebrado() const { return zebrado_; }
  void SetZebrado(bool v);
  vcl::TColor Zeb_Cor1 = 0, Zeb_Cor2 = 0;
  bool Exporta() const { return exporta_; }
  void SetExporta(bool v);
  bool Ordenacao() const { return ordenacao_; }
  void SetOrdenacao(bool v);
  bool DestacarLinha() const { return destacarLinha_; }
  void SetDestacarLinha(bool v);
  vcl::TColor DestL_Cor = 0;
  vcl::TNotifyEvent BeforeCheckAllClick, AfterCheckAllClick;
  bool TituloAutomatico = false;

  // ---- public state
  TVXEdtDate* oData = nullptr;
  TVXMemo* oMemo = nullptr;
  int NumeroRow = 0;
  // Height of a grid row (the default unless the memo editor enlarged it).
  int RowHeight(int row) const;
  void SetRowHeight(int row, int h);
  TVXDBFilterDialog* FilterDialog() const { return VXFilterDialog; }
  TVXFileDialog* sdExp = nullptr;
  TVXFileDialog* odImp = nullptr;
  vcl::TPopupMenu* PopupMenuGrid() const { return _PopupMenuGrid; }
  int ColumnIndex() const { return iColumnIndex; }
  int MouseOverRow() const { return fMouseOverRow; }
  // Footer text of the printed pages (software house and telephone).
  static vcl::String RodapeImpressao;

  // ---- operations
  TVXColumn* Coluna(int i) const;
  vcl::TColumn* GetColumn(const vcl::String& fieldName) const;
  static vcl::String AjustaTitulo(const vcl::String& titulo);
  void EscalaCor(vcl::TObject* Sender = nullptr);
  void LimparOrdenacao(vcl::TObject* Sender = nullptr);
  static void p_Ordena(TVXDBGrid* grid, vcl::TColumn* column, vcl::TClientDataSet* cds);
  static void p_Ordena(TVXDBGrid* grid, vcl::TColumn* column, vcl::TFDMemTable* fmt);
  void ExpDOC(vcl::TObject* Sender = nullptr);
  void ExpHTML(vcl::TObject* Sender = nullptr);
  void ExpTXT(vcl::TObject* Sender = nullptr);
  void ExpXLS(vcl::TObject* Sender = nullptr);
  void ExpXML(vcl::TObject* Sender = nullptr);
  void ExpPDF(bool paisagem);
  void ExpPDFRetrato(vcl::TObject* Sender = nullptr) { ExpPDF(false); }
  void ExpPDFPaisagem(vcl::TObject* Sender = nullptr) { ExpPDF(true); }
  void ImportarTXT(vcl::TObject* Sender = nullptr);
  static std::vector<vcl::String> Explode(const vcl::String& text, const vcl::String& sep);
  // Whether a column holds a password, key or token by its name ("SENHA", "SENHA_EMAIL",
  // "EMP_EMAIL_SENHA", "TOKEN", "CHAVE_AUT" ...): no export or print of the grid writes it.
  static bool CampoSecreto(const vcl::String& fieldName);
  // Removes the filter dialog's filter when flag is set (and clears it).
  void EmptyFilterDialog(bool& flag);

  // ---- a user's mouse (col: index into Columns, -1 outside the data columns)
  void MouseDown(bool rightButton, vcl::TShiftState shift, int col);
  void MouseUp();
  void MouseMove(int gridRow);
  // Press, title click and release, as a user's click on a title.
  void UserTitleClick(int col, vcl::TShiftState shift = {});
  // Right-click: builds the context menu and returns it.
  vcl::TPopupMenu* RightClick(int col);
  // A user dragging a column.
  void UserMoveColumn(int fromIndex, int toIndex);
  // Shift state of the last mouse press (Ctrl adds a sort column).
  vcl::TShiftState MouseShift() const { return mouseShift_; }

  // ---- painting results
  const TVXCellPaint* PaintedCell(int col, int row) const;
  // The brush of the cell being drawn, set by an OnDrawColumnCell handler (a banded row); the
  // handler's colour stays also on the selected row.
  void SetCellBrush(vcl::TColor c) {
    brush_ = c;
    brushDoManipulador_ = true;
  }
  const TVXTitlePaint* PaintedTitle(int col) const;
  bool SortMarkPainted() const { return sortMark_; }
  // Vertical scroll bar: shown, min, max, page, position.
  struct ScrollInfo {
    bool Visible = false;
    int Min = 0, Max = 0, Page = 0, Pos = 0;
  };
  const ScrollInfo& ScrollBar() const { return scroll_; }

  void SetOptions(vcl::TDBGridOptions o) override;
  // Published: Columns with the check-box settings of TVXColumn (CheckBox, ValueChecked,
  // ValueUnChecked, CheckAll, MemoEditor) besides the base column's.
  void GetPropInfos(std::vector<const vcl::TPropInfo*>& out) const override;
  void KeyDown(vcl::Word& key, vcl::TShiftState shift) override;
  void KeyUp(vcl::Word& key, vcl::TShiftState shift) override;
  void KeyPress(char32_t& key) override;
  void DoEnter() override;
  void DoExit() override;

  // The physical name of every {ROOT} in the text (ARQLOCAL on BaseDados).
  vcl::String DBLocal_SQL(const vcl::String& texto);
  // Saves the visible columns of the grid for the user (OPCOES_USUARIO).
  void CustomizaUsuario();
  // The column hiding and showing of the menu.
  void OcultarColuna(vcl::TObject* Sender = nullptr);
  void ExibirColuna(vcl::TObject* Sender);
  void FiltrarColuna(vcl::TObject* Sender = nullptr);

protected:
  vcl::TColumn* CreateColumn() override;
  void TitleClick(vcl::TColumn* column) override;
  void CellClick(vcl::TColumn* column) override;
  void ColExit() override;
  void ColumnMoved(int fromIndex, int toIndex) override;
  void DrawColumnCell(const vcl::TRect& rect, int dataCol, vcl::TColumn* column, vcl::TGridDrawState state) override;
  void UpdateScrollBar() override;
  void Notification(vcl::TComponent* c, vcl::TOperation op) override;

private:
  friend class TVXDBGridTestAccess;
  void Relayout();
  void Ocupado(bool on);
  vcl::TColumn* ColunaSelecionada() const;
  void CheckAllClick(TVXColumn* col);
  void CheckClick();
  void RestauraOpcoes();
  bool SortFields(vcl::String& fields, vcl::String& desc) const;
  void PaintTitle(int col, vcl::TColumn* column, bool arrowDrawnBefore);
  void AbreEditorData();
  void AbreEditorMemo();
  void AjustaTabOrder(vcl::TWinControl* editor, bool shift);
  void DateEditExit();
  void DateEditKeyPress(char32_t& key);
  void MemoExit();
  void MemoKeyPress(char32_t& key);
  bool CampoData(vcl::TField* f) const;
  void ExportFrame(const char* ext, const std::function<void(const vcl::String&)>& write);
  vcl::String SelectedFieldText() const;

  bool zebrado_ = false, exporta_ = true, ordenacao_ = false, destacarLinha_ = false;
  TVXDBFilterDialog* VXFilterDialog = nullptr;
  vcl::TClientDataSet* ogCDS = nullptr;
  vcl::TFDMemTable* ogFMT = nullptr;
  vcl::TPopupMenu* _PopupMenuGrid = nullptr;
  bool popupOwn_ = false;
  int iColumnIndex = -1;
  int fMouseOverRow = 0;
  bool oOpcoesSalvas_ = false;
  vcl::TDBGridOptions oOpcoes;
  bool bMoveuColuna = false, bMouseDown = false;
  bool FbEmptyGrid = false;
  vcl::TShiftState mouseShift_;
  vcl::TShiftState keyShift_;
  int layouts_ = 0;
  // painting
  std::map<std::pair<int, int>, TVXCellPaint> cells_;
  std::map<int, TVXTitlePaint> titles_;
  bool sortMark_ = false;
  ScrollInfo scroll_;
  vcl::TColor brush_ = vcl::clWindow;
  bool brushDoManipulador_ = false;
  std::map<int, int> rowHeights_;
};
