// The component classes of the library that layouts create by name.
#include "DBFilterDialog.h"
#include "ImgList.h"
#include "Pesquisa.h"
#include "VXClientDataSet.h"
#include "VXCurrencyEdit.h"
#include "VXDBEdGrid.h"
#include "VXDBEdit.h"
#include "VXDBFilterDialog.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "VXEdGrid.h"
#include "VXEditGridPesquisa.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "VXTabs.h"

namespace {

template <class... T>
void Registra() {
  (vcl::RegisterClass<T>("modFoundation"), ...);
}

const bool registrado = [] {
  Registra<TImageList, TPesquisa, TVXClientDataSet, TVXCurrEdit, TVXDBEdGrid, TVXDBEdit, TVXEdit, TVXDBFilterDialog, TVXFileDialog,
           TVXEdtDate, TVXMemo, TVXDBGrid, TVXDatabase, TVXTransaction, TVXMonthCalendar, TVXDateEdit, TVXDBDateEdit,
           TVXDBGridPesquisa, TVXChip, TVXEdGrid, TVXEditGridPesquisa, TVXQuery, TVXTable, TVXTabs, TVXCurrEdit>();
  return true;
}();

}  // namespace
