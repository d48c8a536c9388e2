#include "CadCentroRateio.h"

#include "Contabilidade.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace Contabilidade;

VX_LAYOUT(TFmCadCentroRateio,
          VX_MEMBERS(PageControl1, TabAcesso, TabCadastro, EdtDataIni, EdtDataFim, EdtCentro, EdtDescCentro, EdtConta,
                     EdtDescConta, EdtLancto, EdtNumero, EdtOrdem, PqCentro, PqConta, CbDespesas, CbReceitas,
                     CbLancamentos, BtnConsultar, BtnImprimir, QryConsulta, GridConsulta, TbCentroRateio, PainelDados,
                     PainelControle, PainelConfirma, DBEdtLancto, DBEdtNumero, DBEdtOrdem, DBEdtCentro, DBEdtConta,
                     DBEdtPerc, DBEdtValor, DBEdtData, EdtDescCentroCad, EdtDescContaCad, PqCentroCad, PqContaCad,
                     RgTipo, DBGrid1, Btincluir, BtnAltera, BtExcluir, BtSaida, SbConfirmar, SbDesistir, prReport,
                     prTxReport)
              VX_HANDLERS(FormCreate, FormClose, DescricaoChange, PqFechaPesquisa, BtnConsultarClick,
                          BtnImprimirClick, GridConsultaDblClick, DBEdtLanctoExit, DBEdtOrdemExit, BtincluirClick,
                          BtnAlteraClick, BtExcluirClick, BtSaidaClick, SbConfirmarClick, SbDesistirClick))

namespace {

const char* const kTela = "CADASTRO DE CENTRO DE RATEIO";

}  // namespace

TFmCadCentroRateio::TFmCadCentroRateio(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TFmCadCentroRateio::FormCreate(TObject*) {
  Tabela->AbreTabela("tbCentroCusto");
  TbCentroRateio->SetDatabase(Tabela->IBDatabase);
  TbCentroRateio->TableName = Funcoes::DBLocal("CENTRO_RATEIO");
  TbCentroRateio->SetIndexFieldNames("LANCAMENTO;ORDEM");
  TbCentroRateio->Open();
  EdtDataIni->SetText("01/01/1800");
  EdtDataFim->SetText("31/12/2050");
  prReport->AddDataSet("QryConsulta", QryConsulta);
  prReport->AddDataSet("TbEmpresa", Tabela->tbEmpresa);
  prTxReport->AddDataSet("QryConsulta", QryConsulta);
  prTxReport->AddDataSet("TbEmpresa", Tabela->tbEmpresa);
  PageControl1->SetActivePage(TabAcesso);
}

void TFmCadCentroRateio::BeforeDestruction() {
  liberando_ = true;
  TForm::BeforeDestruction();
}

void TFmCadCentroRateio::FormClose(TObject*, TCloseAction& Action) {
  TbCentroRateio->Close();
  Tabela->FechaTabela("tbCentroCusto");
  Action = caFree;
}

void TFmCadCentroRateio::BtSaidaClick(TObject*) { Close(); }

int TFmCadCentroRateio::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags);
}

// The names beside the codes, looked up as they change.
void TFmCadCentroRateio::DescricaoChange(TObject* Sender) {
  if (liberando_) return;
  if (Sender == EdtCentro) EdtDescCentro->SetText(DescricaoCentro(Trim(EdtCentro->Text())));
  if (Sender == EdtConta) EdtDescConta->SetText(DescricaoConta(Trim(EdtConta->Text())));
  if (Sender == DBEdtCentro) EdtDescCentroCad->SetText(DescricaoCentro(Trim(DBEdtCentro->Text())));
  if (Sender == DBEdtConta) EdtDescContaCad->SetText(DescricaoConta(Trim(DBEdtConta->Text())));
}

// A search fills the edit it stands beside: the query page's edits, or the row's fields.
void TFmCadCentroRateio::PqFechaPesquisa(TObject* Sender) {
  auto* pq = dynamic_cast<TPesquisa*>(Sender);
  if (!pq) return;
  const String codigo = Trim(pq->RetornoPesquisa("CODIGO").AsString());
  if (codigo.empty()) return;
  if (pq == PqCentro) EdtCentro->SetText(codigo);
  if (pq == PqConta) EdtConta->SetText(codigo);
  const char* campo = pq == PqCentroCad ? "CENTROCUSTO" : pq == PqContaCad ? "CONTA" : "";
  if (*campo && Editando(TbCentroRateio)) TbCentroRateio->FieldByName(campo)->SetAsString(codigo);
}

void TFmCadCentroRateio::BtnConsultarClick(TObject* Sender) {
  Funcoes::Ocupado(true, Sender, false, "");
  struct Fim {
    ~Fim() { Funcoes::Ocupado(false); }
  } fim;
  TDateTime ini = 0, fim_ = 0;
  TryStrToDate(Trim(EdtDataIni->Text()), ini);
  TryStrToDate(Trim(EdtDataFim->Text()), fim_);
  String sql = "SELECT * FROM " + Funcoes::DBLocal("CENTRO_RATEIO") + " WHERE DATA >= :DI AND DATA <= :DF";
  Parametros p{{"DI", Variant::FromDate(ini)}, {"DF", Variant::FromDate(fim_)}};
  const struct {
    TCheckBox* caixa;
    const char* tipo;
  } tipos[] = {{CbDespesas, "CP"}, {CbReceitas, "CR"}, {CbLancamentos, "CC"}};
  for (const auto& t : tipos)
    if (!t.caixa->Checked()) sql += String(" AND COALESCE(TIPO, '') <> '") + t.tipo + "'";
  auto igual = [&](const char* coluna, TEdit* edit) {
    const String valor = Trim(edit->Text());
    if (valor.empty()) return;
    sql += String(" AND ") + coluna + " = :" + coluna;
    p.push_back({coluna, Variant(valor)});
  };
  igual("CENTROCUSTO", EdtCentro);
  if (!Trim(EdtOrdem->Text()).empty()) {
    sql += " AND ORDEM = :ORDEM";
    p.push_back({"ORDEM", Variant((long long)StrToInt(Trim(EdtOrdem->Text())))});
  }
  igual("CONTA", EdtConta);
  igual("LANCAMENTO", EdtLancto);
  igual("NUMERO", EdtNumero);
  sql += " ORDER BY DATA, LANCAMENTO, ORDEM, NUMERO, CONTA, CENTROCUSTO";
  QryConsulta->Close();
  QryConsulta->SetDatabase(Tabela->IBDatabase);
  QryConsulta->SQL().SetText(sql);
  for (auto& [nome, valor] : p) QryConsulta->ParamByName(nome)->Value = valor;
  QryConsulta->Open();
}

void TFmCadCentroRateio::BtnImprimirClick(TObject*) {
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WCentroRateio", this, "", true, true, "", "", false, false, false);
}

// The line of the query found in the register, an empty column matching an empty one.
void TFmCadCentroRateio::GridConsultaDblClick(TObject*) {
  if (!QryConsulta->Active() || QryConsulta->IsEmpty()) return;
  const char* const colunas[] = {"LANCAMENTO", "ORDEM", "NUMERO", "CONTA", "CENTROCUSTO"};
  std::vector<String> chave;
  for (const char* c : colunas) chave.push_back(Campo(QryConsulta, c));
  const TBookmark antes = TbCentroRateio->GetBookmark();
  bool achou = false;
  TbCentroRateio->DisableControls();
  struct Volta {
    TVXTable* t;
    ~Volta() { t->EnableControls(); }
  } volta{TbCentroRateio};
  for (TbCentroRateio->First(); !achou && !TbCentroRateio->Eof();) {
    achou = true;
    for (size_t i = 0; i < chave.size() && achou; ++i) achou = Campo(TbCentroRateio, colunas[i]) == chave[i];
    if (!achou) TbCentroRateio->Next();
  }
  if (!achou && TbCentroRateio->BookmarkValid(antes)) TbCentroRateio->GotoBookmark(antes);
  PageControl1->SetActivePage(TabCadastro);
}

// Left empty while entering: a new entry number from the counter, order 1.
void TFmCadCentroRateio::DBEdtLanctoExit(TObject*) {
  if (liberando_ || !Editando(TbCentroRateio)) return;
  if (Trim(DBEdtLancto->Text()).empty())
    TbCentroRateio->FieldByName("LANCAMENTO")->SetAsString(Funcoes::Proximo("CENTRO_RATEIO", "LANCAMENTO", 6));
}

void TFmCadCentroRateio::DBEdtOrdemExit(TObject*) {
  if (liberando_ || !Editando(TbCentroRateio)) return;
  if (Trim(DBEdtOrdem->Text()).empty()) TbCentroRateio->FieldByName("ORDEM")->SetAsInteger(1);
}

void TFmCadCentroRateio::Entrada(bool entrada) {
  PainelDados->SetEnabled(entrada);
  PainelConfirma->SetVisible(entrada);
  PainelControle->SetVisible(!entrada);
  DBGrid1->SetEnabled(!entrada);
  if (entrada && DBEdtLancto->CanFocus()) SetActiveControl(DBEdtLancto);
}

void TFmCadCentroRateio::BtincluirClick(TObject*) {
  PageControl1->SetActivePage(TabCadastro);
  TbCentroRateio->Append();
  TbCentroRateio->FieldByName("LANCAMENTO")->SetAsString(Funcoes::Proximo("CENTRO_RATEIO", "LANCAMENTO", 6));
  TbCentroRateio->FieldByName("ORDEM")->SetAsInteger(1);
  TbCentroRateio->FieldByName("PERC_RAT")->SetAsFloat(100);
  TbCentroRateio->FieldByName("TIPO")->SetAsString("CP");
  Entrada(true);
}

void TFmCadCentroRateio::BtnAlteraClick(TObject*) {
  if (TbCentroRateio->IsEmpty()) return;
  PageControl1->SetActivePage(TabCadastro);
  TbCentroRateio->Edit();
  Entrada(true);
}

void TFmCadCentroRateio::SbConfirmarClick(TObject*) {
  TbCentroRateio->UpdateRecord();
  const String numero = Campo(TbCentroRateio, "NUMERO");
  if (numero.empty()) {
    Mensagem("Número inválido.", MB_OK | MB_ICONINFORMATION);
    if (DBEdtNumero->CanFocus()) SetActiveControl(DBEdtNumero);
    return;
  }
  const bool inserindo = TbCentroRateio->State() == dsInsert;
  const String lancto = Campo(TbCentroRateio, "LANCAMENTO");
  const String texto = String(inserindo ? "INCLUSÃO" : "ALTERAÇÃO") + " : LANÇAMENTO - " + lancto + " NUMERO - " + numero;
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    Funcoes::GeraLog(kTela, texto, inserindo ? Funcoes::oplInclusao : Funcoes::oplAlteracao, lancto, this);
    TbCentroRateio->Post();
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);  // the row stays under entry with what was typed
    return;
  }
  Entrada(false);
}

void TFmCadCentroRateio::SbDesistirClick(TObject*) {
  TbCentroRateio->Cancel();
  Entrada(false);
}

void TFmCadCentroRateio::BtExcluirClick(TObject*) {
  if (TbCentroRateio->IsEmpty()) return;
  if (Application->MessageBox("Deseja eliminar este Registro?", "Eliminação de Registro",
                              MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  const String lancto = Campo(TbCentroRateio, "LANCAMENTO");
  const String texto = "EXCLUSÃO : LANÇAMENTO - " + lancto + " NUMERO - " + Campo(TbCentroRateio, "NUMERO");
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    Funcoes::GeraLog(kTela, texto, Funcoes::oplExclusao, lancto, this);
    TbCentroRateio->Delete();
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
}
