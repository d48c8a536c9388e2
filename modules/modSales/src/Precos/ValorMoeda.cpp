#include "Precos/ValorMoeda.h"

#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"
#include "Pesquisa.h"
#include "Precos/Cotacoes.h"
#include "Precos/Telas.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXTable.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

VX_LAYOUT(TfmValorMoeda,
          VX_MEMBERS(Panel1, PainelControle, PainelConfirma, DtData, EdtCodMoe, EdtValor, EdtDescMoe, DBCtrlGrid, DBGrid1,
                     Btincluir, BtnAltera, BtExcluir, btnConsultar, BtSaida, SBConfirmar, btnDesistir, PqMoeda)
              VX_HANDLERS(FormCreate, FormClose, BtincluirClick, BtnAlteraClick, BtExcluirClick, btnConsultarClick,
                          PqMoedaFechaPesquisa, BtSaidaClick, SBConfirmarClick, btnDesistirClick, EdtCodMoeChange,
                          EdtValorExit))

namespace {

TDataSet& Cotacoes() { return *Tabela->TbValor_Moeda; }
bool EmEntrada() { return Cotacoes().State() == dsInsert || Cotacoes().State() == dsEdit; }

}  // namespace

TfmValorMoeda::TfmValorMoeda(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmValorMoeda::BeforeDestruction() {
  precos::DesligaEventos(*this);
  TForm::BeforeDestruction();
}

int TfmValorMoeda::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags);
}

void TfmValorMoeda::FormCreate(TObject*) {
  Tabela->AbreTabela("TbMoeda");
  Tabela->AbreTabela("TbValor_Moeda");
  tabelasAbertas_ = true;
  // The list of currencies as tall as its rows.
  DBCtrlGrid->SetHeight(std::max(60, 22 + 20 * Tabela->TbMoeda->RecordCount()));
  Entrada(false);
}

void TfmValorMoeda::FormClose(TObject*, TCloseAction& Action) {
  if (tabelasAbertas_) {
    if (EmEntrada()) Cotacoes().Cancel();
    Tabela->FechaTabela("TbMoeda");
    Tabela->FechaTabela("TbValor_Moeda");
    tabelasAbertas_ = false;
  }
  Action = caFree;
}

void TfmValorMoeda::Entrada(bool entrada) {
  PainelConfirma->SetVisible(entrada);
  PainelControle->SetVisible(!entrada);
  Panel1->SetEnabled(entrada);
  DBGrid1->SetEnabled(!entrada);
}

void TfmValorMoeda::BtincluirClick(TObject*) {
  Cotacoes().Append();
  Cotacoes().FieldByName("DATA")->SetAsString(precos::TextoDataCotacao(Date()));
  Entrada(true);
  if (DtData->CanFocus()) SetActiveControl(DtData);
}

void TfmValorMoeda::BtnAlteraClick(TObject*) {
  if (Cotacoes().IsEmpty()) return;
  Cotacoes().Edit();
  Entrada(true);
  if (DtData->CanFocus()) SetActiveControl(DtData);
}

void TfmValorMoeda::BtExcluirClick(TObject*) {
  if (Cotacoes().IsEmpty()) return;
  if (Application->MessageBox("Deseja realmente excluir esse registro?", "Confirmação",
                              MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    Cotacoes().Delete();
    db.CommitRetaining();
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
  }
}

void TfmValorMoeda::btnConsultarClick(TObject*) { PqMoeda->AbrePesquisa(); }

void TfmValorMoeda::PqMoedaFechaPesquisa(TObject*) {
  Cotacoes().Locate("MOEDA;DATA",
                    std::vector<Variant>{PqMoeda->RetornoPesquisa("MOEDA"), PqMoeda->RetornoPesquisa("DATA")});
}

void TfmValorMoeda::BtSaidaClick(TObject*) { Close(); }

// A day that is a date, stored as "dd/mm/yyyy"; one quote per currency and day, also when an existing
// quote is moved to another day or currency.
void TfmValorMoeda::SBConfirmarClick(TObject*) {
  TDataSet& c = Cotacoes();
  if (!EmEntrada()) return;
  c.UpdateRecord();
  String dia;
  if (!precos::NormalizaDataCotacao(c.FieldByName("DATA")->AsString(), dia)) {
    Mensagem("Data inválida.", MB_ICONINFORMATION);
    if (DtData->CanFocus()) SetActiveControl(DtData);
    return;
  }
  const String moeda = Trim(c.FieldByName("MOEDA")->AsString());
  const bool mesma = c.State() == dsEdit && Trim(c.FieldByName("MOEDA")->OldValue().AsString()) == moeda &&
                     c.FieldByName("DATA")->OldValue().AsString() == dia;
  if (!mesma && Funcoes::consulta::TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("VALOR_MOEDA") +
                                                " WHERE MOEDA = :M AND DATA = :D",
                                            {{"M", moeda}, {"D", dia}})) {
    Mensagem("Valor da Cotação para esta data já cadastrado.", MB_ICONINFORMATION);
    return;
  }
  c.FieldByName("DATA")->SetAsString(dia);
  c.FieldByName("MOEDA")->SetAsString(moeda);
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    c.Post();
    db.CommitRetaining();
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
    return;
  }
  Entrada(false);
}

void TfmValorMoeda::btnDesistirClick(TObject*) {
  if (EmEntrada()) Cotacoes().Cancel();
  Entrada(false);
}

void TfmValorMoeda::EdtCodMoeChange(TObject*) {
  int64_t codigo = 0;
  EdtDescMoe->SetText(TryStrToInt(Trim(EdtCodMoe->Text()), codigo)
                          ? Funcoes::consulta::Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal("MOEDA") +
                                                            " WHERE CODMOE = :C",
                                                        {{"C", Variant(codigo)}})
                          : String());
}

void TfmValorMoeda::EdtValorExit(TObject*) {
  if (FocusTarget() == btnDesistir || !EmEntrada()) return;
  if (SBConfirmar->CanFocus()) SetActiveControl(SBConfirmar);
}
