// Sample screens: an MDI child with option controls that reads its parameter while it is created,
// and a screen whose creation fails. The package requires modUsers through its exported list.
#include "Funcoes/Telas.h"
#include "VXDBGrid.h"
#include "vcl/comctrls.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"

using namespace vcl;

class TfmExemplo : public TForm {
public:
  explicit TfmExemplo(TComponent* AOwner) : TForm(AOwner) {
    SetName("fmExemplo");
    SetCaption("Tela de Exemplo");
    SetFormStyle(fsMDIChild);
    Parametro = Funcoes::sRelatorio;
    lblParametro = new TLabel(this);
    lblParametro->SetName("lblParametro");
    lblParametro->SetParent(this);
    lblParametro->SetCaption(Parametro);
    CheckBox1 = new TCheckBox(this);
    CheckBox1->SetName("CheckBox1");
    CheckBox1->SetParent(this);
    CheckBox1->SetChecked(true);
    ComboBox1 = new TComboBox(this);
    ComboBox1->SetName("ComboBox1");
    ComboBox1->SetParent(this);
    ComboBox1->Items().SetText("A\nB\nC\n");
    PageControl1 = new TPageControl(this);
    PageControl1->SetName("PageControl1");
    PageControl1->SetParent(this);
    for (int i = 0; i < 3; ++i) {
      auto* t = new TTabSheet(this);
      t->SetName("TabSheet" + IntToStr(i + 1));
      t->SetPageControl(PageControl1);
    }
    btnConsultar = new TBitBtn(this);
    btnConsultar->SetName("btnConsultar");
    btnConsultar->SetParent(this);
    btnConsultar->SetCaption("&Consultar");
    btnConsultar->Tag = 3;
    btnConsultar->SetWidth(80);
    DBGrid1 = new TVXDBGrid(this);
    DBGrid1->SetName("DBGrid1");
    DBGrid1->SetParent(this);
    for (const char* campo : {"A", "B", "C"}) DBGrid1->Columns().Add()->SetFieldName(campo);
  }
  String Parametro;
  TLabel* lblParametro;
  TCheckBox* CheckBox1;
  TComboBox* ComboBox1;
  TPageControl* PageControl1;
  TBitBtn* btnConsultar;
  TVXDBGrid* DBGrid1;
};

class TfmFalha : public TForm {
public:
  explicit TfmFalha(TComponent* AOwner) : TForm(AOwner) {
    SetName("fmFalha");
    throw Exception("Tabela EXEMPLO não encontrada");
  }
};

extern "C" __attribute__((visibility("default"))) const char* const* VXPackageRequires() {
  static const char* const requeridos[] = {"modUsers", nullptr};
  return requeridos;
}

extern "C" __attribute__((visibility("default"))) void VXPackageInit() {
  RegisterClass<TfmExemplo>("modExemplo");
  RegisterClass<TfmFalha>("modExemplo");
}

extern "C" __attribute__((visibility("default"))) void VXPackageFinal() { UnRegisterModuleClasses("modExemplo"); }
