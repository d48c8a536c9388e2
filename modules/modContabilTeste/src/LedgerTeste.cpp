// Minimal screens with the class names of the accounting package's confirmation dialogs, as unit
// Contabil drives them: the entry form answers through the pending lines, the apportionment form
// through Contabil::oDadosRateioClasse. Tests change the pending lines before pressing a button.
#include "Contabil.h"
#include "VXDatabase.h"
#include "VXQuery.h"
#include "Funcoes/Login.h"
#include "vcl/memds.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

TButton* Botao(TForm* f, const char* nome, const char* texto) {
  auto* b = new TButton(f);
  b->SetName(nome);
  b->SetParent(f);
  b->SetCaption(texto);
  return b;
}

}  // namespace

class TfmLancCont : public TForm {
public:
  explicit TfmLancCont(TComponent* AOwner) : TForm(AOwner) {
    SetName("fmLancCont");
    SetCaption("Lançamentos Contábeis");
    btnConfirmar = Botao(this, "btnConfirmar", "&Confirmar");
    btnConfirmar->OnClick = [this](TObject*) { btnConfirmarClick(); };
    btnCancelar = Botao(this, "btnCancelar", "&Cancelar");
    btnCancelar->OnClick = [this](TObject*) { btnCancelarClick(); };
    OnClose = [](TObject*, TCloseAction& a) { a = caFree; };
  }
  // The lines as they stand (the test edited them) are confirmed one by one.
  void btnConfirmarClick() {
    TClientDataSet* d = Contabil::TbDadosContabeis;
    for (d->First(); !d->Eof(); d->Next()) {
      d->Edit();
      d->FieldByName("Confirma")->SetAsBoolean(true);
      d->Post();
    }
    SetModalResult(mrOk);
  }
  void btnCancelarClick() {
    TClientDataSet* d = Contabil::TbDadosContabeis;
    d->EmptyDataSet();
    d->Append();
    d->FieldByName("Confirma")->SetAsBoolean(false);
    d->Post();
    SetModalResult(mrCancel);
  }
  TButton* btnConfirmar;
  TButton* btnCancelar;
};

// Proposes the whole value on the document's class in cost centre "0001".
class TfmLancRateio : public TForm {
public:
  explicit TfmLancRateio(TComponent* AOwner) : TForm(AOwner) {
    SetName("fmLancRateio");
    SetCaption("Lançamentos de Rateio");
    btnConfirmar = Botao(this, "btnConfirmar", "&Confirmar");
    btnConfirmar->OnClick = [this](TObject*) { btnConfirmarClick(); };
    btnCancelar = Botao(this, "btnCancelar", "&Cancelar");
    btnCancelar->OnClick = [this](TObject*) {
      Contabil::oDadosRateioClasse.RetornoOK = false;
      SetModalResult(mrCancel);
    };
    btnCancelar->SetEnabled(Contabil::oDadosRateioClasse.BtnCancelar);
    OnClose = [](TObject*, TCloseAction& a) { a = caFree; };
    if (!Contabil::oDadosRateioClasse.ConfirmaRateio) {
      Confirma();
      Release();
    }
  }
  void btnConfirmarClick() {
    Confirma();
    SetModalResult(mrOk);
  }
  void Confirma() {
    const TDadosRateioClasse& r = Contabil::oDadosRateioClasse;
    Contabil::DeletaCentroRateio(r.Numero, r.Tipo);
    TVXDatabase& db = Funcoes::DadosFuncoes().Database();
    TVXQuery q(nullptr);
    q.SetDatabase(&db);
    q.SQL().SetText("INSERT INTO " + Funcoes::DBLocal("CENTRO_RATEIO") +
                    " (CONTA, CENTROCUSTO, NUMERO, TIPO, DATA, PERC_RAT, VALOR_RAT)"
                    " VALUES (:C, '0001', :N, :T, :D, 100, :V)");
    q.ParamByName("C")->SetAsString(r.Classe);
    q.ParamByName("N")->SetAsString(r.Numero);
    q.ParamByName("T")->SetAsString(r.Tipo);
    q.ParamByName("D")->SetAsDate(r.Data);
    q.ParamByName("V")->SetAsFloat(r.Valor.ToDouble());
    q.ExecSQL();
    db.CommitRetaining();
    Contabil::oDadosRateioClasse.RetornoOK = true;
  }
  TButton* btnConfirmar;
  TButton* btnCancelar;
};

extern "C" __attribute__((visibility("default"))) void VXPackageInit() {
  RegisterClass<TfmLancCont>("modLedger");
  RegisterClass<TfmLancRateio>("modLedger");
}

extern "C" __attribute__((visibility("default"))) void VXPackageFinal() { UnRegisterModuleClasses("modLedger"); }
