#include "CadLancCont.h"

#include <cmath>

#include "Contabil.h"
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
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace Contabilidade;

VX_LAYOUT(TfmCadLancCont,
          VX_MEMBERS(PageControl1, TabAcesso, TabManutencao, DtLanIni, DtLanFim, DtContIni, DtContFim, EdtValorIni,
                     EdtValorFim, EdtDebito, EdtDescDebito, EdtCredito, EdtDescCredito, EdtDocto, EdtLancamento,
                     PqDebito, PqCredito, BtnConsultar, BtnImprimir, BtnFechar, QryConsulta, GridConsulta, PainelDados,
                     PainelControle, PainelConfirma, EdtLancto, EdtDoctoMan, EdtTipo, EdtObs, DtContabil, DtLancamento,
                     EdtValor, TbItens, TbCCusto, DBGrid1, DBGrid2, PqDebitoItem, PqCreditoItem, PqCentro, Btincluir,
                     BtnAltera, BtExcluir, BtSaida, SbConfirmar, SbDesistir, prReport, prTxReport)
              VX_HANDLERS(FormCreate, FormClose, BtnConsultarClick, GridConsultaTitleClick, GridConsultaDblClick,
                          ContaChange, PqContaFechaPesquisa, BtnImprimirClick, BtnFecharClick, BtincluirClick,
                          BtnAlteraClick, BtExcluirClick, SbConfirmarClick, SbDesistirClick, EdtValorExit,
                          DBGrid1Enter, DBGrid1Exit, DBGrid2Exit, DBGrid1KeyDown, DBGrid2KeyDown, PqItemFechaPesquisa,
                          PqCentroFechaPesquisa))

namespace {

// The columns of the consultation, in the order of its grid.
constexpr const char* kColunas[] = {"LANCAMENTO", "DATA",    "ORDEM",     "CONTA_C",  "DESCCONTAC",
                                    "CONTA_D",    "DESCCONTAD", "VALOR",  "NUMERO",   "OPERACAO",
                                    "DOCTO",      "DATA_LAN", "OBSERVACAO", "TIPO",   "CONTA_R"};

// A date edit's date; 0 when its text is no date.
double DataDe(TVXDateEdit* e) {
  TDateTime d = 0;
  return TryStrToDate(Trim(e->Text()), d) ? d : 0;
}
// A bound of a period: the date typed (before 1899 too); no date matches nothing.
Variant Limite(TVXDateEdit* e) {
  TDateTime d = 0;
  return TryStrToDate(Trim(e->Text()), d) ? Variant::FromDate(std::floor(d)) : Variant();
}

// A typed amount in the regional format ("1.234,56"); 0 when it is none.
double ValorDe(const TEdit* e) {
  String t;
  for (char c : Trim(e->Text()))
    if (c != '.') t += c;
  return StrToFloatDef(t, 0);
}
void MostraValor(TEdit* e, double v) { e->SetText(FormatFloat("0.00", v)); }

Variant DataParam(double d) { return d <= 0 ? Variant() : Variant::FromDate(std::floor(d)); }

}  // namespace

TfmCadLancCont::TfmCadLancCont(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmCadLancCont::BeforeDestruction() {
  liberando_ = true;
  TForm::BeforeDestruction();
}

int TfmCadLancCont::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags);
}

void TfmCadLancCont::CriaListas() {
  TbItens->FieldDefs().Add("Numero", ftString, 12);
  TbItens->FieldDefs().Add("Valor", ftCurrency);
  TbItens->FieldDefs().Add("Credita", ftString, 12);
  TbItens->FieldDefs().Add("Desc_Cred", ftString, 50);
  TbItens->FieldDefs().Add("Debita", ftString, 12);
  TbItens->FieldDefs().Add("Desc_Deb", ftString, 50);
  TbItens->FieldDefs().Add("ContaRat", ftString, 12);
  TbItens->FieldDefs().Add("Obs", ftString, 200);
  TbItens->FieldDefs().Add("Ordem", ftInteger);
  TbItens->FieldDefs().Add("Codcli", ftString, 5);
  TbItens->FieldDefs().Add("Operacao", ftString, 1);
  TbItens->CreateDataSet();
  TbCCusto->FieldDefs().Add("CentroCusto", ftString, 4);
  TbCCusto->FieldDefs().Add("Descricao", ftString, 50);
  TbCCusto->FieldDefs().Add("Per_Rat", ftFloat);
  TbCCusto->FieldDefs().Add("Valor_Rat", ftCurrency);
  TbCCusto->FieldDefs().Add("Conta", ftString, 12);
  TbCCusto->FieldDefs().Add("Ordem", ftInteger);
  TbCCusto->CreateDataSet();

  TbItens->AfterScroll = [this](TDataSet*) { AtualizaVisao(); };
  TbItens->AfterInsert = [this](TDataSet*) { AtualizaVisao(); };
  TbItens->BeforePost = [this](TDataSet* d) { RegraLinha(d); };
  // A new line: the header's document and history, and the next free order of the entry (a line
  // added while altering never takes the order of a stored line, of this type or another).
  TbItens->OnNewRecord = [this](TDataSet* d) {
    if (carregando_) return;
    d->FieldByName("Numero")->SetAsString(Trim(EdtDoctoMan->Text()));
    d->FieldByName("Obs")->SetAsString(EdtObs->Text());
    const int gravada = int(Numero(Abre("SELECT MAX(ORDEM) FROM " + Funcoes::DBLocal("CONTABIL") +
                                            " WHERE LANCAMENTO = :L",
                                        {{"L", Trim(EdtLancto->Text())}})[0][0]));
    maiorOrdem_ = std::max(maiorOrdem_, gravada) + 1;
    d->FieldByName("Ordem")->SetAsInteger(maiorOrdem_);
  };
  TbCCusto->OnNewRecord = [this](TDataSet* d) {
    d->FieldByName("Conta")->SetAsString(TbItens->FieldByName("ContaRat")->AsString());
    d->FieldByName("Ordem")->SetAsInteger(OrdemLinha());
  };
  TbCCusto->OnFilterRecord = [this](TDataSet* d, bool& aceita) {
    const String conta = Campo(d, "Conta");
    aceita = d->FieldByName("Ordem")->AsInteger() == ordemVisao_ && (conta.empty() || conta == contaVisao_);
  };
  // The same centre twice on one line is refused; the row goes back to editing.
  TbCCusto->AfterPost = [this](TDataSet* d) {
    if (aplicandoRegra_) return;
    const String centro = Campo(d, "CentroCusto");
    if (centro.empty()) return;
    int vezes = 0;
    TClientDataSet c;
    c.CloneCursor(TbCCusto, true);
    for (c.First(); !c.Eof(); c.Next()) {
      const String conta = Campo(&c, "Conta");
      if (c.FieldByName("Ordem")->AsInteger() == ordemVisao_ && (conta.empty() || conta == contaVisao_) &&
          Campo(&c, "CentroCusto") == centro)
        ++vezes;
    }
    if (vezes <= 1) return;
    Mensagem("Centro de Custo duplicado. Verifique as Informações.", MB_OK | MB_ICONINFORMATION);
    d->Edit();
    Abort();
  };
  TbCCusto->SetFiltered(true);
}

void TfmCadLancCont::FormCreate(TObject*) {
  PageControl1->SetActivePage(TabAcesso);
  CriaListas();
  DBGrid2->SetVisible(Parametro("FIN", 50) != "N");
  PqCentro->Filtro().SetText("TIPO = 'A'");
  DtLanIni->SetText("01/01/1800");
  DtLanFim->SetText("31/12/2050");
  DtContIni->SetText("01/01/1800");
  DtContFim->SetText("31/12/2050");
  MostraValor(EdtValorIni, 0);
  MostraValor(EdtValorFim, 999999999);
  QryConsulta->SetDatabase(Tabela->IBDatabase);
  prReport->AddDataSet("QryConsulta", QryConsulta);
  prTxReport->AddDataSet("QryConsulta", QryConsulta);
  Edicao(false);
}

void TfmCadLancCont::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
void TfmCadLancCont::BtnFecharClick(TObject*) { Close(); }

// ---------------------------------------------------------------- consultation

void TfmCadLancCont::ConsultaDados(const String& Ordem) {
  String sql =
      "SELECT C.LANCAMENTO, C.DATA, C.ORDEM, C.CONTA_C, CONTAC.DESCRICAO AS DESCCONTAC, C.CONTA_D,"
      " CONTAD.DESCRICAO AS DESCCONTAD, C.VALOR, C.NUMERO, C.OPERACAO, C.DOCTO, C.DATA_LAN, C.OBSERVACAO, C.TIPO,"
      " C.CONTA_R FROM " + Funcoes::DBLocal("CONTABIL") + " C LEFT JOIN " + Funcoes::DBLocal("CONTA_CONT") +
      " CONTAC ON (CONTAC.CODIGO = C.CONTA_C) LEFT JOIN " + Funcoes::DBLocal("CONTA_CONT") +
      " CONTAD ON (CONTAD.CODIGO = C.CONTA_D)"
      " WHERE C.DATA >= :DCI AND C.DATA <= :DCF AND C.DATA_LAN >= :DLI AND C.DATA_LAN <= :DLF"
      " AND C.VALOR >= :VI AND C.VALOR <= :VF";
  Parametros p{{"DCI", Limite(DtContIni)}, {"DCF", Limite(DtContFim)},
               {"DLI", Limite(DtLanIni)},  {"DLF", Limite(DtLanFim)},
               {"VI", ValorDe(EdtValorIni)},          {"VF", ValorDe(EdtValorFim)}};
  auto igual = [&](const char* coluna, const char* nome, TEdit* e) {
    const String v = Trim(e->Text());
    if (v.empty()) return;
    sql += String(" AND ") + coluna + " = :" + nome;
    p.push_back({nome, Variant(v)});
  };
  igual("C.CONTA_C", "CC", EdtCredito);
  igual("C.CONTA_D", "CD", EdtDebito);
  igual("C.DOCTO", "DOC", EdtDocto);
  igual("C.LANCAMENTO", "LAN", EdtLancamento);
  // A leading order by one of the listed columns (by its position).
  String ordem;
  const String campo = Trim(StringReplace(Ordem, ",", ""));
  for (size_t i = 0; i < std::size(kColunas) && !campo.empty(); ++i)
    if (SameText(campo, kColunas[i])) ordem = IntToStr(int(i) + 1) + ", ";
  sql += " ORDER BY " + ordem + "2, 1, 3";
  QryConsulta->Close();
  QryConsulta->SQL().SetText(sql);
  for (auto& [nome, valor] : p) QryConsulta->ParamByName(nome)->Value = valor;
  QryConsulta->Open();
}

void TfmCadLancCont::BtnConsultarClick(TObject* Sender) {
  Funcoes::Ocupado(true, Sender, false, "");
  struct Fim {
    ~Fim() { Funcoes::Ocupado(false); }
  } fim;
  ConsultaDados("");
}

void TfmCadLancCont::GridConsultaTitleClick(TColumn* Column) {
  if (Column && !Column->FieldName().empty()) ConsultaDados(Column->FieldName() + ",");
}

void TfmCadLancCont::GridConsultaDblClick(TObject*) {
  if (!QryConsulta->Active() || QryConsulta->IsEmpty()) return;
  PageControl1->SetActivePage(TabManutencao);
  BuscaDados();
}

void TfmCadLancCont::ContaChange(TObject* Sender) {
  if (liberando_) return;
  if (Sender == EdtDebito) EdtDescDebito->SetText(DescricaoConta(Trim(EdtDebito->Text())));
  if (Sender == EdtCredito) EdtDescCredito->SetText(DescricaoConta(Trim(EdtCredito->Text())));
}

void TfmCadLancCont::PqContaFechaPesquisa(TObject* Sender) {
  auto* pq = dynamic_cast<TPesquisa*>(Sender);
  if (!pq) return;
  const String c = Trim(pq->RetornoPesquisa("CODIGO").AsString());
  (pq == PqDebito ? EdtDebito : EdtCredito)->SetText(c);
}

void TfmCadLancCont::BtnImprimirClick(TObject*) {
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WContCadLan", this, "", true, true, "", "", false, false, false);
}

// ---------------------------------------------------------------- the entry on screen

void TfmCadLancCont::LimpaDados() {
  EdtLancto->SetText("");
  EdtDoctoMan->SetText("");
  EdtTipo->SetText("");
  EdtObs->SetText("");
  DtContabil->SetText("");
  DtLancamento->SetText("");
  MostraValor(EdtValor, 0);
  dataCarregada_ = 0;
  maiorOrdem_ = 0;
  if (Editando(TbItens)) TbItens->Cancel();
  if (Editando(TbCCusto)) TbCCusto->Cancel();
  TbItens->EmptyDataSet();
  TbCCusto->EmptyDataSet();
}

void TfmCadLancCont::BuscaDados() {
  LimpaDados();
  const String lancto = QryConsulta->FieldByName("LANCAMENTO")->AsString();
  const String tipo = QryConsulta->FieldByName("TIPO")->AsString();
  EdtLancto->SetText(lancto);
  dataCarregada_ = QryConsulta->FieldByName("DATA")->IsNull() ? 0 : QryConsulta->FieldByName("DATA")->AsDateTime();
  DtContabil->SetText(dataCarregada_ > 0 ? DateToStr(dataCarregada_) : String());
  EdtDoctoMan->SetText(QryConsulta->FieldByName("DOCTO")->AsString());
  DtLancamento->SetText(QryConsulta->FieldByName("DATA_LAN")->IsNull()
                            ? String()
                            : DateToStr(QryConsulta->FieldByName("DATA_LAN")->AsDateTime()));
  EdtTipo->SetText(tipo);
  const Parametros chave{{"L", lancto}, {"T", tipo}};
  const double total =
      Numero(Abre("SELECT SUM(VALOR) FROM " + Funcoes::DBLocal("CONTABIL") + " WHERE LANCAMENTO = :L AND TIPO = :T",
                  chave)[0][0]);
  MostraValor(EdtValor, total);
  const Linhas linhas = Abre(
      "SELECT C.NUMERO, C.ORDEM, C.CONTA_C, CC.DESCRICAO, C.CONTA_D, CD.DESCRICAO, C.VALOR, C.CONTA_R, C.OBSERVACAO,"
      " C.CODCLI, C.OPERACAO FROM " + Funcoes::DBLocal("CONTABIL") + " C LEFT JOIN " + Funcoes::DBLocal("CONTA_CONT") +
          " CC ON (CC.CODIGO = C.CONTA_C) LEFT JOIN " + Funcoes::DBLocal("CONTA_CONT") +
          " CD ON (CD.CODIGO = C.CONTA_D) WHERE C.LANCAMENTO = :L AND C.TIPO = :T ORDER BY C.ORDEM",
      chave);
  carregando_ = true;  // the rows as stored: the line rule stays out
  struct Volta {
    bool& b;
    ~Volta() { b = false; }
  } volta{carregando_};
  TbCCusto->SetFiltered(false);
  for (const auto& l : linhas) {
    TbItens->Append();
    const char* campos[] = {"Numero", "Ordem", "Credita", "Desc_Cred", "Debita", "Desc_Deb",
                            "Valor",  "ContaRat", "Obs", "Codcli", "Operacao"};
    for (size_t i = 0; i < std::size(campos); ++i) TbItens->FieldByName(campos[i])->SetValue(l[i]);
    TbItens->Post();
    maiorOrdem_ = std::max(maiorOrdem_, int(Numero(l[1])));
    for (const auto& r :
         Abre("SELECT R.CENTROCUSTO, C.DESCRICAO, R.PERC_RAT, R.VALOR_RAT FROM " + Funcoes::DBLocal("CENTRO_RATEIO") +
                  " R LEFT JOIN " + Funcoes::DBLocal("CENTROCUSTO") +
                  " C ON (C.CODIGO = R.CENTROCUSTO) WHERE R.LANCAMENTO = :L AND R.CONTA = :C AND R.ORDEM = :O"
                  " ORDER BY R.CENTROCUSTO",
              {{"L", lancto}, {"C", Trim(Texto(l[7]))}, {"O", l[1]}})) {
      TbCCusto->Append();
      TbCCusto->FieldByName("Ordem")->SetValue(l[1]);
      TbCCusto->FieldByName("Conta")->SetAsString(Trim(Texto(l[7])));
      TbCCusto->FieldByName("CentroCusto")->SetValue(r[0]);
      TbCCusto->FieldByName("Descricao")->SetValue(r[1]);
      TbCCusto->FieldByName("Per_Rat")->SetAsFloat(Numero(r[2]));
      TbCCusto->FieldByName("Valor_Rat")->SetAsFloat(Numero(r[3]));
      TbCCusto->Post();
    }
  }
  TbCCusto->SetFiltered(true);
  TbItens->First();
  AcertaValoresRateio(total);
}

int TfmCadLancCont::OrdemLinha() {
  if (TbItens->IsEmpty() && !Editando(TbItens)) return 0;
  const int ordem = int(TbItens->FieldByName("Ordem")->AsInteger());
  return ordem > 0 ? ordem : TbItens->RecNo();
}

void TfmCadLancCont::AtualizaVisao() {
  if (liberando_ || !TbItens->Active() || !TbCCusto->Active()) return;
  ordemVisao_ = OrdemLinha();
  contaVisao_ = TbItens->IsEmpty() && !Editando(TbItens) ? String() : Campo(TbItens, "ContaRat");
  Posta(TbCCusto);
  TbCCusto->SetFiltered(false);
  TbCCusto->SetFiltered(true);
}

void TfmCadLancCont::AcertaValoresRateio(double Total) {
  if (TbItens->IsEmpty()) return;
  double soma = 0;
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) soma += TbItens->FieldByName("Valor")->AsFloat();
  if (DezMil(soma) != DezMil(Total)) {
    TbItens->Last();
    TbItens->Edit();
    TbItens->FieldByName("Valor")->SetAsFloat(TbItens->FieldByName("Valor")->AsFloat() - (soma - Total));
    TbItens->Post();
  }
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
    const String conta = Campo(TbItens, "ContaRat");
    const double valor = TbItens->FieldByName("Valor")->AsFloat();
    double rateado = 0;
    bool algum = false;
    for (TbCCusto->First(); !TbCCusto->Eof(); TbCCusto->Next())
      if (Campo(TbCCusto, "Conta") == conta) {
        rateado += TbCCusto->FieldByName("Valor_Rat")->AsFloat();
        algum = true;
      }
    if (!algum || DezMil(rateado) == DezMil(valor)) continue;
    TbCCusto->Last();
    TbCCusto->Edit();
    TbCCusto->FieldByName("Valor_Rat")->SetAsFloat(TbCCusto->FieldByName("Valor_Rat")->AsFloat() - (rateado - valor));
    TbCCusto->Post();
  }
  TbItens->First();
}

// The apportionment account of the line; on a new entry the account's rule gives its centres.
void TfmCadLancCont::RegraLinha(TDataSet* d) {
  if (carregando_) return;
  const String debito = Campo(d, "Debita"), credito = Campo(d, "Credita");
  if (ContaResultado(debito)) d->FieldByName("ContaRat")->SetAsString(debito);
  if (ContaResultado(credito)) d->FieldByName("ContaRat")->SetAsString(credito);
  if (!editando_) return;
  const String lancto = Trim(EdtLancto->Text());
  if (TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("CONTABIL") + " WHERE LANCAMENTO = :L", {{"L", lancto}})) return;
  const String conta = Campo(d, "ContaRat");
  if (conta.empty()) return;
  const Linhas regras = Abre("SELECT R.CCUSTO, R.PERC_CCUSTO, C.DESCRICAO FROM " + Funcoes::DBLocal("CONT_RATEIO") +
                                 " R LEFT JOIN " + Funcoes::DBLocal("CENTROCUSTO") +
                                 " C ON (C.CODIGO = R.CCUSTO) WHERE R.CODIGO = :C AND R.TIPO = 'CT' ORDER BY R.CCUSTO",
                             {{"C", conta}});
  if (regras.empty()) return;
  const int ordem = int(d->FieldByName("Ordem")->AsInteger());
  const double valor = d->FieldByName("Valor")->AsFloat();
  aplicandoRegra_ = true;
  struct Volta {
    bool& b;
    ~Volta() { b = false; }
  } volta{aplicandoRegra_};
  TbCCusto->SetFiltered(false);
  for (const auto& r : regras) {
    const String centro = Trim(Texto(r[0]));
    const double rat = Arred2(valor / 100 * Numero(r[1]));
    if (TbCCusto->Locate("Ordem;Conta;CentroCusto", std::vector<Variant>{Variant((long long)ordem), Variant(conta),
                                                                           Variant(centro)})) {
      TbCCusto->Edit();
    } else {
      TbCCusto->Append();
      TbCCusto->FieldByName("Conta")->SetAsString(conta);
      TbCCusto->FieldByName("CentroCusto")->SetAsString(centro);
      TbCCusto->FieldByName("Descricao")->SetAsString(Texto(r[2]));
      TbCCusto->FieldByName("Per_Rat")->SetAsFloat(Numero(r[1]));
      TbCCusto->FieldByName("Ordem")->SetAsInteger(ordem);
    }
    TbCCusto->FieldByName("Valor_Rat")->SetAsFloat(rat);
    TbCCusto->Post();
  }
  AtualizaVisao();
}

// ---------------------------------------------------------------- edit mode

void TfmCadLancCont::Edicao(bool editando) {
  editando_ = editando;
  PainelControle->SetVisible(!editando);
  PainelConfirma->SetVisible(editando);
  PainelDados->SetEnabled(editando);
  DBGrid1->SetReadOnly(!editando);
  DBGrid2->SetReadOnly(!editando);
}

bool TfmCadLancCont::PeriodoFechado(double data) { return data > 0 && Contabil::PeriodoConciliado(data, "CX"); }

void TfmCadLancCont::BtincluirClick(TObject*) {
  PageControl1->SetActivePage(TabManutencao);
  LimpaDados();
  EdtLancto->SetText(Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6));
  DtLancamento->SetText(DateToStr(Date()));
  DtContabil->SetText(DateToStr(Date()));
  EdtTipo->SetText("MN");
  Edicao(true);
  if (EdtDoctoMan->CanFocus()) SetActiveControl(EdtDoctoMan);
}

// Any entry may be altered, unless it lies in a closed period.
void TfmCadLancCont::BtnAlteraClick(TObject*) {
  if (Trim(EdtLancto->Text()).empty()) {
    Mensagem("Impossível alterar este lançamento.", MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (PeriodoFechado(dataCarregada_)) return;
  Edicao(true);
  if (EdtDoctoMan->CanFocus()) SetActiveControl(EdtDoctoMan);
}

void TfmCadLancCont::SbDesistirClick(TObject*) {
  LimpaDados();
  Edicao(false);
}

void TfmCadLancCont::EdtValorExit(TObject*) {
  if (liberando_ || !editando_ || FocusTarget() == SbDesistir) return;
  if (ValorDe(EdtValor) <= 0 && EdtValor->CanFocus()) SetActiveControl(EdtValor);
}

void TfmCadLancCont::DBGrid1Enter(TObject*) {
  if (editando_ && TbItens->IsEmpty()) TbItens->Append();
}

void TfmCadLancCont::DBGrid1Exit(TObject*) {
  if (liberando_ || !TbItens->Active()) return;
  Posta(TbItens);
  AtualizaVisao();
}

void TfmCadLancCont::DBGrid2Exit(TObject*) {
  if (!liberando_ && TbCCusto->Active()) Posta(TbCCusto);
}

void TfmCadLancCont::DBGrid1KeyDown(TObject*, Word& Key, TShiftState) {
  TField* f = DBGrid1->SelectedField();
  if (!f || !editando_) return;
  const String campo = f->FieldName();
  if (campo != "Credita" && campo != "Debita") return;
  const bool credito = campo == "Credita";
  if (Key == VK_F4) {
    Edita(TbItens);
    (credito ? PqCreditoItem : PqDebitoItem)->AbrePesquisa();
  } else if (Key == VK_TAB) {
    Posta(TbItens);
    TbItens->Edit();
    const String conta = Campo(TbItens, credito ? "Credita" : "Debita");
    if (!conta.empty() && !ContaAnalitica(conta)) {
      Key = 0;
      Mensagem(credito ? "Conta inválida." : "Conta não encontrada.", MB_OK | MB_ICONINFORMATION);
    } else {
      TbItens->FieldByName(credito ? "Desc_Cred" : "Desc_Deb")->SetAsString(DescricaoConta(conta));
    }
  }
}

void TfmCadLancCont::DBGrid2KeyDown(TObject*, Word& Key, TShiftState) {
  TField* f = DBGrid2->SelectedField();
  if (!f || !editando_) return;
  const String campo = f->FieldName();
  if (campo == "CentroCusto") {
    if (Key == VK_F4) {
      Edita(TbCCusto);
      PqCentro->AbrePesquisa();
    } else if (Key == VK_TAB) {
      Posta(TbCCusto);
      TbCCusto->Edit();
      const String centro = Campo(TbCCusto, "CentroCusto");
      if (!CentroExiste(centro)) {
        Key = 0;
        Mensagem("Centro de custo não encontrado.", MB_OK | MB_ICONINFORMATION);
      } else {
        TbCCusto->FieldByName("Descricao")->SetAsString(DescricaoCentro(centro));
      }
    }
  } else if (Key == VK_TAB && campo == "Per_Rat") {
    Posta(TbCCusto);
    TbCCusto->Edit();
    TbCCusto->FieldByName("Valor_Rat")
        ->SetAsFloat(Arred2(TbItens->FieldByName("Valor")->AsFloat() / 100 * TbCCusto->FieldByName("Per_Rat")->AsFloat()));
    TbCCusto->Post();
  }
}

void TfmCadLancCont::PqItemFechaPesquisa(TObject* Sender) {
  auto* pq = dynamic_cast<TPesquisa*>(Sender);
  if (!pq) return;
  const String c = Trim(pq->RetornoPesquisa("CODIGO").AsString());
  if (c.empty()) return;
  Edita(TbItens);
  TbItens->FieldByName(pq == PqCreditoItem ? "Credita" : "Debita")->SetAsString(c);
  TbItens->FieldByName(pq == PqCreditoItem ? "Desc_Cred" : "Desc_Deb")->SetAsString(DescricaoConta(c));
}

void TfmCadLancCont::PqCentroFechaPesquisa(TObject*) {
  const String c = Trim(PqCentro->RetornoPesquisa("CODIGO").AsString());
  if (c.empty()) return;
  Edita(TbCCusto);
  TbCCusto->FieldByName("CentroCusto")->SetAsString(c);
  TbCCusto->FieldByName("Descricao")->SetAsString(DescricaoCentro(c));
}

// ---------------------------------------------------------------- confirmation and writing

bool TfmCadLancCont::Confirma() {
  Posta(TbItens);
  Posta(TbCCusto);
  const int64_t total = DezMil(Arred2(ValorDe(EdtValor)));
  if (Contabil::PeriodoConciliado(DataDe(DtContabil), "CX")) return false;
  int64_t soma = 0;
  auto coluna = [&](const char* campo) {
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i)
      if (SameText(DBGrid1->Columns()[i]->FieldName(), campo)) DBGrid1->SetSelectedIndex(i);
  };
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
    if (!ContaExiste(Campo(TbItens, "Credita")) && !ContaExiste(Campo(TbItens, "Debita"))) {
      Mensagem("Conta inválida.", MB_OK | MB_ICONINFORMATION);
      return false;
    }
    if (Campo(TbItens, "Numero").empty()) {
      Mensagem("Informe um número para o registro selecionado.", MB_OK | MB_ICONINFORMATION);
      coluna("Numero");
      return false;
    }
    if (Campo(TbItens, "Obs").empty()) {
      Mensagem("Informe a observação para o registro selecionado.", MB_OK | MB_ICONINFORMATION);
      coluna("Obs");
      return false;
    }
    soma += DezMil(Arred2(TbItens->FieldByName("Valor")->AsFloat()));
  }
  if (soma != total) {
    Mensagem("Diferença nos lançamentos " + Formata2(DeDezMil(soma - total)), MB_OK | MB_ICONINFORMATION);
    return false;
  }
  if (DBGrid2->Visible())
    for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
      if (contaVisao_.empty()) continue;
      if (!ConfereRateioDaLinha(TbCCusto, TbItens, "Diferença nos lançamentos de rateio ",
                                [this](const String& t) { Mensagem(t, MB_OK | MB_ICONINFORMATION); }))
        return false;
    }
  if (Trim(DtContabil->Text()).size() < 7) {
    Mensagem("Informe a data de lançamento.", MB_OK | MB_ICONINFORMATION);
    if (DtContabil->CanFocus()) SetActiveControl(DtContabil);
    return false;
  }
  if (ValorDe(EdtValor) <= 0) {
    Mensagem("Informe o valor.", MB_OK | MB_ICONINFORMATION);
    if (EdtValor->CanFocus()) SetActiveControl(EdtValor);
    return false;
  }
  return true;
}

void TfmCadLancCont::GravaDados() {
  const String lancto = Trim(EdtLancto->Text()), tipo = Trim(EdtTipo->Text()), docto = Trim(EdtDoctoMan->Text());
  const Parametros chave{{"L", lancto}, {"T", tipo}};
  Executa("DELETE FROM " + Funcoes::DBLocal("CONTABIL") + " WHERE LANCAMENTO = :L AND TIPO = :T", chave);
  Executa("DELETE FROM " + Funcoes::DBLocal("CENTRO_RATEIO") + " WHERE LANCAMENTO = :L AND TIPO = :T", chave);
  const String linha = "INSERT INTO " + Funcoes::DBLocal("CONTABIL") +
                       " (CONTA_C, CONTA_D, DATA, DOCTO, LANCAMENTO, OBSERVACAO, TIPO, VALOR, NUMERO, DATA_LAN,"
                       " CONTA_R, CODCLI, OPERACAO, ORDEM)"
                       " VALUES (:CC, :CD, :D, :DOC, :L, :OBS, :T, :V, :N, :DL, :CR, :CLI, :OP, :O)";
  const String parte = "INSERT INTO " + Funcoes::DBLocal("CENTRO_RATEIO") +
                       " (LANCAMENTO, ORDEM, CONTA, NUMERO, CENTROCUSTO, PERC_RAT, VALOR_RAT, TIPO)"
                       " VALUES (:L, :O, :C, :N, :CC, :P, :V, :T)";
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
    const int ordem = OrdemLinha();
    Executa(linha, {{"CC", Campo(TbItens, "Credita")},
                    {"CD", Campo(TbItens, "Debita")},
                    {"D", DataParam(DataDe(DtContabil))},
                    {"DOC", docto},
                    {"L", lancto},
                    {"OBS", TbItens->FieldByName("Obs")->AsString()},
                    {"T", tipo},
                    {"V", Arred2(TbItens->FieldByName("Valor")->AsFloat())},
                    {"N", Campo(TbItens, "Numero")},
                    {"DL", DataParam(DataDe(DtLancamento))},
                    {"CR", Campo(TbItens, "ContaRat")},
                    {"CLI", Campo(TbItens, "Codcli")},
                    {"OP", Campo(TbItens, "Operacao")},
                    {"O", Variant((long long)ordem)}});
    for (TbCCusto->First(); !TbCCusto->Eof(); TbCCusto->Next()) {
      const String centro = Campo(TbCCusto, "CentroCusto");
      if (centro.empty()) continue;
      Executa(parte, {{"L", lancto},
                      {"O", Variant((long long)ordem)},
                      {"C", Campo(TbCCusto, "Conta")},
                      {"N", docto},
                      {"CC", centro},
                      {"P", TbCCusto->FieldByName("Per_Rat")->AsFloat()},
                      {"V", Arred2(TbCCusto->FieldByName("Valor_Rat")->AsFloat())},
                      {"T", tipo}});
    }
  }
  Banco().CommitRetaining();
}

// The checks, then the audit row and the entry rewritten as one operation: a failure leaves the
// screen in edit mode with what was typed.
void TfmCadLancCont::SbConfirmarClick(TObject*) {
  try {
    if (!Confirma()) return;
  } catch (const EAbort&) {
    return;
  }
  const String lancto = Trim(EdtLancto->Text());
  const String texto = lancto + " DOCTO " + Trim(EdtDoctoMan->Text()) + " TIPO " + Trim(EdtTipo->Text());
  TVXDatabase& db = Banco();
  try {
    TVXOperacao op(db);
    if (TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("CONTABIL") + " WHERE LANCAMENTO = :L", {{"L", lancto}}))
      Funcoes::GeraLog("LANCAMENTOS CONTABEIS", "ALTERACAO DO LANCAMENTO " + texto, Funcoes::oplAlteracao, lancto);
    else
      Funcoes::GeraLog("LANCAMENTOS CONTABEIS", "INCLUSAO DO LANCAMENTO " + texto, Funcoes::oplInclusao, lancto);
    GravaDados();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  dataCarregada_ = DataDe(DtContabil);
  Edicao(false);
  TbItens->First();
}

// The whole entry of the screen's type goes, with its shares, unless it lies in a closed period.
void TfmCadLancCont::BtExcluirClick(TObject*) {
  const String lancto = Trim(EdtLancto->Text()), tipo = Trim(EdtTipo->Text());
  if (lancto.empty()) return;
  if (Mensagem("Deseja excluir o lançamento?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
  if (PeriodoFechado(dataCarregada_)) return;
  TVXDatabase& db = Banco();
  try {
    TVXOperacao op(db);
    const Parametros chave{{"L", lancto}, {"T", tipo}};
    Executa("DELETE FROM " + Funcoes::DBLocal("CONTABIL") + " WHERE LANCAMENTO = :L AND TIPO = :T", chave);
    Executa("DELETE FROM " + Funcoes::DBLocal("CENTRO_RATEIO") + " WHERE LANCAMENTO = :L AND TIPO = :T", chave);
    Funcoes::GeraLog("LANCAMENTOS CONTABEIS",
                     "EXCLUSAO DO LANCAMENTO " + lancto + " DOCTO " + Trim(EdtDoctoMan->Text()) + " TIPO " + tipo,
                     Funcoes::oplExclusao, lancto);
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  LimpaDados();
}
