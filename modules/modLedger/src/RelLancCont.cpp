#include "RelLancCont.h"

#include "Contabilidade.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace Contabilidade;

VX_LAYOUT(TFmRelLancCont,
          VX_MEMBERS(EdtContIni, EdtContFim, EdtLanIni, EdtLanFim, EdtContaIni, EdtContaFim, EdtCCIni, EdtCCFim, EdtConta,
                     EdtDescConta, EdtContaCodigo, EdtDescContaCodigo, EdtContaResultado, EdtDescContaResultado,
                     PqContaIni, PqContaFim, PqCCIni, PqCCFim, PqConta, PqContaCodigo, PqContaResultado, CbEmpresas,
                     CbTodasContas, RgTipo, RgOrdem, BtnConfirmar, BtnImprimir, BtnFechar, TbCont, TbCCusto, DBGrid1,
                     DBGrid2, prReport, prTxReport)
              VX_HANDLERS(FormCreate, FormClose, BtnConfirmarClick, BtnImprimirClick, BtnFecharClick, EdtContIniExit,
                          EdtLanIniExit, EdtContaIniExit, EdtCCIniExit, DescricaoChange, PqFechaPesquisa))

namespace {

// The listing's order for each choice of "Ordem".
constexpr const char* kOrdens[] = {"Codigo;Data;Numero", "Data;Classe;Codigo;Numero", "Classe;Codigo;Data;Numero",
                                   "Classe;Codigo;Descricao;Data", "Classe;Codigo;Data;Lancto;Numero"};

}  // namespace

TFmRelLancCont::TFmRelLancCont(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TFmRelLancCont::BeforeDestruction() {
  liberando_ = true;
  TForm::BeforeDestruction();
}

void TFmRelLancCont::FormCreate(TObject*) {
  EdtContIni->SetText(DateToStr(Date()));
  EdtContFim->SetText(DateToStr(Date()));
  EdtLanIni->SetText("01/01/1900");
  EdtLanFim->SetText("01/01/2050");
  CriaListas();
  for (const char* n : {"TbCont", "TbCCusto"}) {
    prReport->AddDataSet(n, dynamic_cast<TDataSet*>(FindComponent(n)));
    prTxReport->AddDataSet(n, dynamic_cast<TDataSet*>(FindComponent(n)));
  }
}

void TFmRelLancCont::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
void TFmRelLancCont::BtnFecharClick(TObject*) { Close(); }

void TFmRelLancCont::CriaListas() {
  struct TCampo {
    const char* nome;
    TFieldType tipo;
    int tamanho;
  };
  for (const TCampo& c : {TCampo{"Lancto", ftString, 7}, {"Classe", ftString, 20}, {"Codigo", ftString, 12},
                          {"Descricao", ftString, 50}, {"Credito", ftCurrency, 0}, {"Debito", ftCurrency, 0},
                          {"Historico", ftString, 200}, {"Numero", ftString, 12}, {"Data", ftDate, 0},
                          {"Tipo", ftString, 1}, {"SaldoIni", ftCurrency, 0}, {"Saldo", ftCurrency, 0},
                          {"ContraPartida", ftString, 12}, {"DescContraPartida", ftString, 50},
                          {"ContaRateio", ftString, 12}})
    TbCont->FieldDefs().Add(c.nome, c.tipo, c.tamanho);
  TbCont->CreateDataSet();
  for (const TCampo& c : {TCampo{"Lancto", ftString, 7}, {"Codigo", ftString, 4}, {"Descricao", ftString, 30},
                          {"Valor", ftCurrency, 0}, {"Perc", ftFloat, 0}, {"Conta", ftString, 12}})
    TbCCusto->FieldDefs().Add(c.nome, c.tipo, c.tamanho);
  TbCCusto->CreateDataSet();
  // The lower grid: the shares of the current line's entry and apportionment account.
  TbCCusto->SetIndexFieldNames("Lancto;Conta");
  TbCCusto->SetMasterFields("Lancto;ContaRateio");
  TbCCusto->SetMasterSource(dynamic_cast<TDataSource*>(FindComponent("dsCont")));
}

// Leaving a "from" field copies it into its "to" field.
void TFmRelLancCont::EdtContIniExit(TObject*) { EdtContFim->SetText(EdtContIni->Text()); }
void TFmRelLancCont::EdtLanIniExit(TObject*) { EdtLanFim->SetText(EdtLanIni->Text()); }
void TFmRelLancCont::EdtContaIniExit(TObject*) { EdtContaFim->SetText(EdtContaIni->Text()); }
void TFmRelLancCont::EdtCCIniExit(TObject*) { EdtCCFim->SetText(EdtCCIni->Text()); }

void TFmRelLancCont::DescricaoChange(TObject* Sender) {
  if (liberando_) return;
  if (Sender == EdtContaCodigo) EdtDescContaCodigo->SetText(DescricaoConta(Trim(EdtContaCodigo->Text())));
  if (Sender == EdtContaResultado) EdtDescContaResultado->SetText(DescricaoConta(Trim(EdtContaResultado->Text())));
  if (Sender == EdtConta) {
    const String conta = Trim(EdtConta->Text());
    EdtDescConta->SetText(conta.empty() ? String()
                                        : Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal("CONTA_CONT") +
                                                       " WHERE CONTA = :C",
                                                   {{"C", conta}}));
  }
}

// Account numbers come back as numbers, codes as codes, cost centres as codes.
void TFmRelLancCont::PqFechaPesquisa(TObject* Sender) {
  struct TDestino {
    TPesquisa* pq;
    TEdit* edit;
    const char* coluna;
  };
  const TDestino destinos[] = {{PqContaIni, EdtContaIni, "CONTA"},     {PqContaFim, EdtContaFim, "CONTA"},
                               {PqConta, EdtConta, "CONTA"},           {PqContaCodigo, EdtContaCodigo, "CODIGO"},
                               {PqContaResultado, EdtContaResultado, "CODIGO"}, {PqCCIni, EdtCCIni, "CODIGO"},
                               {PqCCFim, EdtCCFim, "CODIGO"}};
  for (const TDestino& d : destinos)
    if (d.pq == Sender) d.edit->SetText(Trim(d.pq->RetornoPesquisa(d.coluna).AsString()));
}

void TFmRelLancCont::Passo() {
  TDateTime ini = 0, fim = 0;
  TryStrToDate(Trim(EdtContIni->Text()), ini);
  TryStrToDate(Trim(EdtContFim->Text()), fim);
  const bool todas = CbEmpresas->Checked();
  // Opening balances: debits minus credits of the lines before the period.
  saldos_.clear();
  for (const char* lado : {"CONTA_D", "CONTA_C"}) {
    const String sql = String("SELECT L.") + lado + ", SUM(L.VALOR) FROM {CONTABIL} L WHERE L.DATA < :DI GROUP BY L." +
                       lado;
    for (const auto& l : Abre(Empresas(sql, todas), {{"DI", Variant::FromDate(ini)}}))
      saldos_[Trim(Texto(l[0]))] += (String(lado) == "CONTA_D" ? 1 : -1) * Numero(l[1]);
  }
  const String ccIni = Trim(EdtCCIni->Text()), ccFim = Trim(EdtCCFim->Text());
  const String contaIni = Trim(EdtContaIni->Text()), contaFim = Trim(EdtContaFim->Text());
  const String conta = Trim(EdtConta->Text()), codigo = Trim(EdtContaCodigo->Text());
  const String resultado = Trim(EdtContaResultado->Text());
  Parametros p{{"DI", Variant::FromDate(ini)}, {"DF", Variant::FromDate(fim)}};
  String centros;
  if (!ccIni.empty()) {
    centros += " AND R.CENTROCUSTO >= :CCI";
    p.push_back({"CCI", Variant(ccIni)});
  }
  if (!ccFim.empty()) {
    centros += " AND R.CENTROCUSTO <= :CCF";
    p.push_back({"CCF", Variant(ccFim)});
  }
  String sql =
      "SELECT DISTINCT L.CONTA_C, CC.DESCRICAO, CC.CONTA, L.CONTA_D, CD.DESCRICAO, CD.CONTA, L.DATA, L.VALOR,"
      " L.LANCAMENTO, L.CONTA_R, L.DOCTO, L.NUMERO, L.OBSERVACAO, L.ORDEM FROM {CONTABIL} L"
      " INNER JOIN {CONTA_CONT} CC ON (CC.CODIGO = L.CONTA_C) INNER JOIN {CONTA_CONT} CD ON (CD.CODIGO = L.CONTA_D)";
  if (!centros.empty())
    sql += " INNER JOIN {CENTRO_RATEIO} R ON (R.LANCAMENTO = L.LANCAMENTO AND R.CONTA = L.CONTA_R" + centros + ")";
  sql += " WHERE L.DATA >= :DI AND L.DATA <= :DF";
  if (!conta.empty()) {
    sql += " AND (CC.CONTA LIKE :PREF OR CD.CONTA LIKE :PREF)";
    p.push_back({"PREF", Variant(conta + "%")});
  }
  if (!codigo.empty()) {
    sql += " AND (L.CONTA_C = :COD OR L.CONTA_D = :COD)";
    p.push_back({"COD", Variant(codigo)});
  }
  if (!resultado.empty()) {
    sql += " AND L.CONTA_R = :CR";
    p.push_back({"CR", Variant(resultado)});
  }
  // The number range: the credit account's number within it, or the debit account's (each bound on
  // its own when only one is filled).
  if (!contaIni.empty() || !contaFim.empty()) {
    auto dentro = [&](const char* alias) {
      String c = "(1 = 1";
      if (!contaIni.empty()) c += String(" AND ") + alias + ".CONTA >= :AI";
      if (!contaFim.empty()) c += String(" AND ") + alias + ".CONTA <= :AF";
      return c + ")";
    };
    sql += " AND (" + dentro("CC") + " OR " + dentro("CD") + ")";
    if (!contaIni.empty()) p.push_back({"AI", Variant(contaIni)});
    if (!contaFim.empty()) p.push_back({"AF", Variant(contaFim)});
  }
  const Linhas linhas = Abre(Funcoes::DBLocal_SQL(sql), p);
  const String tipo = RgTipo->ItemIndex() == 0 ? "0" : "1";
  auto saldo = [&](const String& c) {
    auto it = saldos_.find(c);
    return it == saldos_.end() ? 0.0 : it->second;
  };
  // Credit pass, then debit pass.
  for (int lado = 0; lado < 2; ++lado)
    for (const auto& l : linhas) {
      const int eu = lado == 0 ? 0 : 3, outro = lado == 0 ? 3 : 0;
      const String codigoConta = Trim(Texto(l[eu])), numero = Trim(Texto(l[eu + 2]));
      if (!conta.empty() && Pos(conta, numero) == 0) continue;
      if (!contaIni.empty() && contaIni > numero) continue;
      if (!contaFim.empty() && contaFim < numero) continue;
      if (!resultado.empty() && resultado != codigoConta) continue;
      TbCont->Append();
      TbCont->FieldByName("Lancto")->SetValue(l[8]);
      TbCont->FieldByName("Classe")->SetAsString(numero);
      TbCont->FieldByName("Codigo")->SetAsString(codigoConta);
      TbCont->FieldByName("Descricao")->SetValue(l[eu + 1]);
      TbCont->FieldByName(lado == 0 ? "Credito" : "Debito")->SetAsFloat(Numero(l[7]));
      TbCont->FieldByName("Historico")->SetValue(l[12]);
      TbCont->FieldByName("Numero")->SetValue(l[11]);
      TbCont->FieldByName("Data")->SetValue(l[6]);
      TbCont->FieldByName("ContraPartida")->SetValue(l[outro]);
      TbCont->FieldByName("DescContraPartida")->SetValue(l[outro + 1]);
      TbCont->FieldByName("ContaRateio")->SetValue(l[9]);
      TbCont->FieldByName("SaldoIni")->SetAsFloat(saldo(codigoConta));
      TbCont->FieldByName("Tipo")->SetAsString(tipo);
      TbCont->Post();
    }
  // Cost-centre shares of the lines of the period.
  String rateio =
      "SELECT DISTINCT R.CENTROCUSTO, R.VALOR_RAT, R.PERC_RAT, R.LANCAMENTO, R.CONTA, R.ORDEM, C.DESCRICAO"
      " FROM {CENTRO_RATEIO} R INNER JOIN {CONTABIL} L ON (L.LANCAMENTO = R.LANCAMENTO AND L.CONTA_R = R.CONTA"
      " AND L.DATA >= :DI AND L.DATA <= :DF) LEFT JOIN {CENTROCUSTO} C ON (C.CODIGO = R.CENTROCUSTO) WHERE 1 = 1" +
      centros;
  Parametros pr{{"DI", Variant::FromDate(ini)}, {"DF", Variant::FromDate(fim)}};
  if (!ccIni.empty()) pr.push_back({"CCI", Variant(ccIni)});
  if (!ccFim.empty()) pr.push_back({"CCF", Variant(ccFim)});
  for (const auto& r : Abre(Funcoes::DBLocal_SQL(rateio), pr)) {
    TbCCusto->Append();
    TbCCusto->FieldByName("Lancto")->SetValue(r[3]);
    TbCCusto->FieldByName("Codigo")->SetValue(r[0]);
    TbCCusto->FieldByName("Descricao")->SetAsString(Copy(Texto(r[6]), 1, 30));
    TbCCusto->FieldByName("Valor")->SetAsFloat(Numero(r[1]));
    TbCCusto->FieldByName("Perc")->SetAsFloat(Numero(r[2]));
    TbCCusto->FieldByName("Conta")->SetValue(r[4]);
    TbCCusto->Post();
  }
}

void TFmRelLancCont::BtnConfirmarClick(TObject* Sender) {
  Funcoes::Ocupado(true, Sender, false, "");
  TbCont->DisableControls();
  TbCCusto->DisableControls();
  struct Fim {
    TFmRelLancCont* f;
    ~Fim() {
      f->TbCont->EnableControls();
      f->TbCCusto->EnableControls();
      Funcoes::Ocupado(false);
    }
  } fim{this};
  TbCCusto->SetMasterSource(nullptr);
  TbCont->SetIndexFieldNames("");
  TbCont->EmptyDataSet();
  TbCCusto->EmptyDataSet();
  const int ordem = std::clamp(RgOrdem->ItemIndex(), 0, 4);
  if (CbEmpresas->Checked()) {
    TVXTable* empresas = Tabela->tbEmpresa;
    const String atual = Trim(empresas->FieldByName("EMP_PAT")->AsString());
    struct Volta {
      TVXTable* t;
      String pat;
      ~Volta() { t->Locate("EMP_PAT", Variant(pat)); }
    } volta{empresas, atual};
    for (empresas->First(); !empresas->Eof(); empresas->Next()) Passo();
  } else {
    Passo();
  }
  // Accounts without lines.
  if (CbTodasContas->Checked()) {
    const String ini = Trim(EdtContaIni->Text()), fimNum = Trim(EdtContaFim->Text());
    const String codigo = Trim(EdtContaCodigo->Text()), conta = Trim(EdtConta->Text());
    String sql = "SELECT CODIGO, CONTA, DESCRICAO FROM " + Funcoes::DBLocal("CONTA_CONT") + " WHERE TP_CONTA = 'A'";
    Parametros p;
    if (!ini.empty()) {
      sql += " AND CONTA LIKE :INI";
      p.push_back({"INI", Variant(ini + "%")});
    }
    if (!fimNum.empty()) {
      sql += " AND CONTA LIKE :FIM";
      p.push_back({"FIM", Variant(fimNum + "%")});
    }
    if (!codigo.empty()) {
      sql += " AND CODIGO = :COD";
      p.push_back({"COD", Variant(codigo)});
    }
    if (!conta.empty()) {
      sql += " AND CONTA = :NUM";
      p.push_back({"NUM", Variant(conta)});
    }
    for (const auto& l : Abre(sql, p)) {
      const String c = Trim(Texto(l[0]));
      if (TbCont->Locate("Codigo", Variant(c))) continue;
      TbCont->Append();
      TbCont->FieldByName("Classe")->SetAsString(Trim(Texto(l[1])));
      TbCont->FieldByName("Codigo")->SetAsString(c);
      TbCont->FieldByName("Descricao")->SetValue(l[2]);
      TbCont->FieldByName("Credito")->SetAsFloat(0);
      TbCont->FieldByName("Data")->SetAsDateTime(Date());
      auto it = saldos_.find(c);
      TbCont->FieldByName("SaldoIni")->SetAsFloat(it == saldos_.end() ? 0 : it->second);
      TbCont->FieldByName("Tipo")->SetAsString(RgTipo->ItemIndex() == 0 ? "0" : "1");
      TbCont->Post();
    }
  }
  // Running balances along the listing's order, restarting at each account (rows added for accounts
  // without lines keep theirs empty).
  TbCont->SetIndexFieldNames(kOrdens[ordem]);
  String anterior;
  double saldo = 0;
  bool primeiro = true;
  for (TbCont->First(); !TbCont->Eof(); TbCont->Next()) {
    if (Campo(TbCont, "Lancto").empty()) continue;
    const String codigo = Campo(TbCont, "Codigo");
    if (primeiro || codigo != anterior) saldo = TbCont->FieldByName("SaldoIni")->AsFloat();
    primeiro = false;
    anterior = codigo;
    saldo += TbCont->FieldByName("Debito")->AsFloat() - TbCont->FieldByName("Credito")->AsFloat();
    TbCont->Edit();
    TbCont->FieldByName("Saldo")->SetAsFloat(saldo);
    TbCont->Post();
  }
  TbCont->First();
  TbCCusto->SetMasterSource(dynamic_cast<TDataSource*>(FindComponent("dsCont")));
}

void TFmRelLancCont::BtnImprimirClick(TObject*) {
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WContLanc", this, "", true, true, "", "", false, false, false);
}
