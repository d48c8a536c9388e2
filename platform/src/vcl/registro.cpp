// The component classes of the run time that layouts create by name.
#include "vcl/chart.h"
#include "vcl/comctrls.h"
#include "vcl/dbctrls.h"
#include "vcl/dbgrids.h"
#include "vcl/extctrls.h"
#include "vcl/grids.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/report.h"
#include "vcl/richedit.h"
#include "vcl/spin.h"
#include "vcl/stdctrls.h"
#include "vcl/webbrowser.h"

namespace vcl {

namespace {

template <class... T>
void Registra() {
  (RegisterClass<T>("vxplatform"), ...);
}

const bool registrado = [] {
  Registra<TLabel, TEdit, TMaskEdit, TMemo, TButton, TBitBtn, TSpeedButton, TCheckBox, TRadioButton, TComboBox,
           TListBox, TColorBox, TGroupBox, TPanel, TRadioGroup, TImage, TBevel, TScrollBox, TLabeledEdit, TTimer, TPageControl,
           TTabSheet, TToolBar, TToolButton, TProgressBar, TTrackBar, TStatusBar, TTreeView, TStringGrid, TDBGrid, TDBEdit, TDBDateEdit,
           TDBText, TDBMemo, TDBRichEdit, TDBCheckBox, TDBComboBox, TDBRadioGroup, TDataSource, TClientDataSet, TFDMemTable,
           TMainMenu, TPopupMenu, TMenuItem, TprReport, TprTxReport, TSpinEdit, TWebBrowser, TChartControl>();
  return true;
}();

}  // namespace

}  // namespace vcl
