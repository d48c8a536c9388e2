#include "CC.h"

#include "CCTransConta.h"
#include "Comum.h"
#include "Contabil.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Datas.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Receber.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using Funcoes::consulta::Abre;
using Funcoes::consulta::Executa;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Parametros;
using Funcoes::consulta::Primeiro;
using Funcoes::consulta::Texto;
using tesouraria::Arred2;
using tesouraria::Dia;

VX_LAYOUT(TfmCC,
          VX_MEMBERS(PageControl1, TabAcesso, TabManutencao, dtInicio, dtFim, dtVencIni, dtVencFim, dtContIni,
                     dtContFim, DtBaixaComp, EdtValorDe, EdtValorAte, EdtConsConta, EdtConsEmp, EdtCodGrupo,
                     EdtNomeGrupo, edtCodHist, edtDescHist, EdtDocto, EdtConsLanc, EdtAObs, EdtDebito, EdtCredito,
                     EdtSaldo, PqConsConta, PqConsClasse, PqHist, PqConta, PqClasse, pqHistorico, RgTipo, RgBusca,
                     RgSituacao, BitBtn5, BitBtn6, SpeedButton8, SpeedButton6, SpeedButton2, SpeedButton1,
                     DBGridApagar, TbConsulta, TbContabil, TbCCusto, TbContas, EdtLancto, EdtConta, EdtCodBan,
                     EdtDesBan, EdtNumDoc, EdtTipoDocto, EdtValDoc, EdtTipo, EdtDesTipo, EdtHis, EdtDescHis,
                     EdtTipoLan, EdtLancConc, EdtObs, EdtDtLanc, EdtDtVencto, EdtDtCont, EdtValor, CbOper, Panel4,
                     Panel5, Panel6, PanelCont, GroupBox3, BitBtn1, BitBtn2, BitBtn3, btnConsulta, BitBtn7, BitBtn8,
                     BitBtn4, DbgFinanceiro, DbgContabilidade, DbgRateioCC, CbEmpFinan, QryFinan, prReport)
              VX_HANDLERS(FormCreate, FormClose, BitBtn5Click, SpeedButton8Click, SpeedButton6Click, FecharClick,
                          DBGridApagarDblClick, EdtConsContaChange, EdtConsContaExit, EdtCodGrupoChange,
                          edtCodHistChange, PesquisaFechaPesquisa, EdtLanctoChange, EdtContaChange, EdtContaExit,
                          EdtCodBanChange, EdtTipoChange, EdtTipoExit, EdtHisChange, EdtNumDocChange, EdtDtLancExit,
                          EdtDtContExit, EdtObsExit, CbEmpFinanClick, BitBtn1Click, BitBtn2Click, BitBtn3Click,
                          btnConsultaClick, BitBtn7Click, BitBtn8Click, SpeedButton2Click, SpeedButton1Click))

namespace {

String Desc(const char* raiz, const char* coluna, const char* chave, const String& valor) {
  return Funcoes::consulta::Descricao(raiz, coluna, chave, Trim(valor));
}

String Tabela_(const char* raiz) { return Funcoes::DBLocal(raiz); }

void Campos(TClientDataSet* t, std::initializer_list<std::tuple<const char*, TFieldType, int>> defs) {
  t->Close();
  t->FieldDefs().Clear();
  for (auto& [n, tipo, tam] : defs) t->FieldDefs().Add(n, tipo, tam);
  t->CreateDataSet();
}

double NumeroEdit(TEdit* e) { return Funcoes::consulta::NumeroTexto(Trim(e->Text())); }

// The line's result account: the debit when it is a result account, the credit when it is (the
// credit wins when both are).
String ContaRatLinha(const String& debita, const String& credita) {
  auto resultado = [](const String& c) {
    return !Trim(c).empty() && Trim(Desc("CONTA_CONT", "CT_RESULT", "CODIGO", c)) == "S";
  };
  String r;
  if (resultado(debita)) r = debita;
  if (resultado(credita)) r = credita;
  return r;
}

}  // namespace

TfmCC::TfmCC(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmCC::FormCreate(TObject*) {
  Tabela->AbreTabela("tbCadConta", false);
  Campos(TbConsulta, {{"LANCAMENTO", ftString, 7}, {"DOCTO", ftString, 15}, {"BANCO", ftString, 3},
                      {"CONTA", ftString, 13}, {"DT_LAN", ftDate, 0}, {"DT_CONT", ftDate, 0},
                      {"DT_VENCTO", ftDate, 0}, {"VALOR", ftFloat, 0}, {"OPERACAO", ftString, 1},
                      {"HISTORICO", ftString, 20}, {"PENDENTE", ftString, 1}, {"OBSERVACAO", ftString, 100},
                      {"GRUPO", ftString, 6}, {"DESC_GRUPO", ftString, 50}, {"LANC_CON", ftString, 7},
                      {"TIPO_DOC", ftString, 2}, {"TIPO", ftString, 3}});
  Campos(QryFinan, {{"NUMERO", ftString, 12}, {"CODIGO", ftString, 5}, {"NOME", ftString, 80},
                    {"EMISSAO", ftDate, 0}, {"VENCTO", ftDate, 0}, {"DESCONTO", ftFloat, 0}, {"JUROS", ftFloat, 0},
                    {"VALOR", ftFloat, 0}, {"EMPRESA", ftString, 4}});
  Campos(TbContabil, {{"Debita", ftString, 12}, {"Desc_D", ftString, 50}, {"Credita", ftString, 12},
                      {"Desc_C", ftString, 50}, {"Valor", ftFloat, 0}, {"ContaRat", ftString, 12}});
  Campos(TbCCusto, {{"Ordem", ftString, 2}, {"Codigo", ftString, 4}, {"CentroCusto", ftString, 50},
                    {"Perc", ftFloat, 0}, {"Valor", ftCurrency, 0}, {"Conta", ftString, 12}});
  Campos(TbContas, {{"Contas", ftString, 15}, {"Descricao", ftString, 50}, {"Empresa", ftString, 50},
                    {"Banco", ftString, 3}, {"Saldo", ftFloat, 0}, {"Pendente", ftFloat, 0},
                    {"Previsao", ftFloat, 0}, {"Codigo", ftString, 3}, {"Tipo", ftString, 1}});
  // A line added by the user takes the part of the entry the other lines leave; every post of a
  // line fills the descriptions and its result account. A cost centre belongs to the current line.
  TbContabil->BeforeInsert = [this](TDataSet* d) {
    if (preenchendo_) return;
    double soma = 0;
    for (d->First(); !d->Eof(); d->Next()) soma += d->FieldByName("Valor")->AsFloat();
    resto_ = Arred2(Arred2(EdtValor->Value()) - soma);
  };
  TbContabil->OnNewRecord = [this](TDataSet* d) {
    if (!preenchendo_) d->FieldByName("Valor")->SetAsFloat(resto_);
  };
  TbContabil->BeforePost = [](TDataSet* d) {
    const String deb = Trim(d->FieldByName("Debita")->AsString()), cre = Trim(d->FieldByName("Credita")->AsString());
    d->FieldByName("Desc_D")->SetAsString(Desc("CONTA_CONT", "DESCRICAO", "CODIGO", deb));
    d->FieldByName("Desc_C")->SetAsString(Desc("CONTA_CONT", "DESCRICAO", "CODIGO", cre));
    d->FieldByName("ContaRat")->SetAsString(ContaRatLinha(deb, cre));
  };
  TbCCusto->OnNewRecord = [this](TDataSet* d) {
    if (preenchendo_) return;
    d->FieldByName("Ordem")->SetAsString(IntToStr(TbContabil->RecNo()));
    d->FieldByName("Conta")->SetAsString(TbContabil->FieldByName("ContaRat")->AsString());
  };
  auto param = [](int n) {
    const String v = Trim(Funcoes::BuscaParametro("FIN", n));
    return v == "S" ? String("S") : String("N");
  };
  sParamFIN30 = param(30);
  sParamFIN40 = param(40);
  sParamFIN50 = param(50);
  sParamFIN80 = param(80);
  sParamFIN100 = param(100);
  const TDateTime de = EncodeDate(1980, 1, 1), ate = EncodeDate(2050, 12, 31);
  for (TVXDateEdit* d : {dtInicio, dtVencIni, dtContIni}) d->SetDate(de);
  for (TVXDateEdit* d : {dtFim, dtVencFim, dtContFim}) d->SetDate(ate);
  DtBaixaComp->SetDate(Date());
  PqClasse->Filtro().Add("TP_CONTA <> 'T'");
  PanelCont->SetVisible(!(sParamFIN30 == "N" && sParamFIN40 == "N" && sParamFIN50 == "N"));
  GroupBox3->SetVisible(sParamFIN50 == "S");
  PageControl1->SetActivePage(TabManutencao);
  criando_ = false;
  EdtLanctoChange(nullptr);
}

void TfmCC::FormClose(TObject*, TCloseAction& Action) {
  if (Tabela) Tabela->FechaTabela("tbCadConta");
  Action = caFree;
}

void TfmCC::FecharClick(TObject*) { Close(); }

// ------------------------------------------------------------------ list

void TfmCC::BitBtn5Click(TObject*) {
  Funcoes::Ocupado(true, this, true);
  try {
    ConsultaLancamentos();
  } catch (...) {
    Funcoes::Ocupado(false, this, true);
    throw;
  }
  Funcoes::Ocupado(false, this, true);
}

void TfmCC::ConsultaLancamentos() {
  Parametros p{{"LI", Dia(dtInicio->Date())}, {"LF", Dia(dtFim->Date())},   {"VI", Dia(dtVencIni->Date())},
               {"VF", Dia(dtVencFim->Date())}, {"CI", Dia(dtContIni->Date())}, {"CF", Dia(dtContFim->Date())}};
  String sql =
      "SELECT C.LANCAMENTO, C.DOCTO, C.BANCO, C.CONTA, C.DT_LAN, C.DT_CONT, C.DT_VENCTO, C.VALOR, C.OPERACAO,"
      " C.HISTORICO, C.PENDENTE, C.OBSERVACAO, C.GRUPO, S.DESCRICAO AS DESC_GRUPO, C.LANC_CON, C.TIPO_DOC, C.TIPO"
      " FROM " + Tabela_("CONTACOR") + " C INNER JOIN " + Tabela_("CADCONTA") + " K ON K.CONTA = C.CONTA" +
      " LEFT JOIN " + Tabela_("SUBGRUPO") + " S ON S.CODIGO = C.GRUPO" +
      " WHERE C.DT_LAN BETWEEN :LI AND :LF AND C.DT_VENCTO BETWEEN :VI AND :VF AND C.DT_CONT BETWEEN :CI AND :CF";
  const double de = NumeroEdit(EdtValorDe), ate = NumeroEdit(EdtValorAte);
  if (de > 0) {
    sql += " AND C.VALOR >= :VDE";
    p.emplace_back("VDE", Variant(de));
  }
  if (ate > 0) {
    sql += " AND C.VALOR <= :VATE";
    p.emplace_back("VATE", Variant(ate));
  }
  auto igual = [&](TEdit* e, const char* col, const char* nome) {
    if (e->Text().empty()) return;
    sql += String(" AND C.") + col + " = :" + nome;
    p.emplace_back(nome, Variant(e->Text()));
  };
  igual(EdtConsLanc, "LANCAMENTO", "LAN");
  igual(EdtConsConta, "CONTA", "CON");
  igual(EdtCodGrupo, "GRUPO", "GRU");
  igual(edtCodHist, "HISTORICO", "HIS");
  igual(EdtDocto, "DOCTO", "DOC");
  if (!EdtAObs->Text().empty()) {
    sql += " AND C.OBSERVACAO LIKE :OBS";
    p.emplace_back("OBS", Variant("%" + EdtAObs->Text() + "%"));
  }
  static const char* const kBusca[] = {"", "S", "N", "C"};
  if (RgBusca->ItemIndex() > 0) sql += String(" AND C.PENDENTE = '") + kBusca[RgBusca->ItemIndex()] + "'";
  if (RgTipo->ItemIndex() == 1) sql += " AND C.TIPO_DOC = 'DP'";
  if (RgTipo->ItemIndex() == 2) sql += " AND C.TIPO_DOC = 'CH'";
  sql += " ORDER BY C.BANCO, C.CONTA, C.DOCTO";
  auto linhas = Abre(sql, p);
  TbConsulta->DisableControls();
  TbConsulta->EmptyDataSet();
  double debito = 0, credito = 0, saldo = 0;
  for (auto& l : linhas) {
    const double v = Numero(l[7]);
    if (Texto(l[8]) == "-") {
      debito += v;
      saldo -= v;
    } else {
      credito += v;
      saldo += v;
    }
    TbConsulta->AppendRecordValues(std::move(l));
  }
  TbConsulta->First();
  TbConsulta->EnableControls();
  EdtDebito->SetText(FormatFloat("#,##0.00", debito));
  EdtCredito->SetText(FormatFloat("#,##0.00", credito));
  EdtSaldo->SetText(FormatFloat("#,##0.00", saldo));
}

void TfmCC::DBGridApagarDblClick(TObject*) {
  if (TbConsulta->IsEmpty()) return;
  BuscaLancamento(TbConsulta->FieldByName("LANCAMENTO")->AsString(), TbConsulta->FieldByName("DOCTO")->AsString(),
                  TbConsulta->FieldByName("OPERACAO")->AsString(), TbConsulta->FieldByName("CONTA")->AsString());
  PageControl1->SetActivePage(TabManutencao);
}

void TfmCC::EdtConsContaChange(TObject*) { EdtConsEmp->SetText(Desc("CADCONTA", "EMPRESA", "CONTA", EdtConsConta->Text())); }

void TfmCC::EdtConsContaExit(TObject*) {
  if (!Trim(EdtConsConta->Text()).empty() && !Funcoes::ExisteChave("CADCONTA", "CONTA", EdtConsConta->Text())) {
    tesouraria::Aviso(this, "Conta inexistente.");
    EdtConsConta->SetText("");
  }
}

void TfmCC::EdtCodGrupoChange(TObject*) { EdtNomeGrupo->SetText(Desc("SUBGRUPO", "DESCRICAO", "CODIGO", EdtCodGrupo->Text())); }
void TfmCC::edtCodHistChange(TObject*) { edtDescHist->SetText(Desc("HISTCP", "DESCRICAO", "HISTORICO", edtCodHist->Text())); }

void TfmCC::PesquisaFechaPesquisa(TObject* Sender) {
  auto* pq = dynamic_cast<TPesquisa*>(Sender);
  if (!pq) return;
  auto ret = [&](const char* c) { return Trim(pq->RetornoPesquisa(c).AsString()); };
  if (pq == PqConsConta) EdtConsConta->SetText(ret("CONTA"));
  else if (pq == PqConsClasse) EdtCodGrupo->SetText(ret("CODIGO"));
  else if (pq == PqHist) edtCodHist->SetText(ret("HISTORICO"));
  else if (pq == PqConta) EdtConta->SetText(ret("CONTA"));
  else if (pq == PqClasse) EdtTipo->SetText(ret("CODIGO"));
  else if (pq == pqHistorico) EdtHis->SetText(ret("HISTORICO"));
}

// "Compensar": clears the current row and every row of its entry and document.
void TfmCC::SpeedButton8Click(TObject*) {
  if (!Funcoes::ValidaData(DtBaixaComp->Text())) {
    tesouraria::Aviso(this, "Data de Compensação inválida.");
    SetActiveControl(DtBaixaComp);
    return;
  }
  if (TbConsulta->IsEmpty()) {
    tesouraria::Aviso(this, "Nenhum lançamento selecionado.");
    return;
  }
  const TDateTime data = DtBaixaComp->Date();
  tesouraria::PosicionaConta(TbConsulta->FieldByName("CONTA")->AsString());
  if (Contabil::PeriodoConciliado(data, "CT")) return;
  const String lancto = TbConsulta->FieldByName("LANCAMENTO")->AsString();
  TbConsulta->Next();
  const String proximo = TbConsulta->FieldByName("LANCAMENTO")->AsString();
  TbConsulta->Locate("LANCAMENTO", Variant(lancto));
  if (TbConsulta->FieldByName("PENDENTE")->AsString() != "S") {
    tesouraria::Aviso(this, "Lançamento já compensado.");
    return;
  }
  const String docto = TbConsulta->FieldByName("DOCTO")->AsString();
  const String conta = TbConsulta->FieldByName("CONTA")->AsString();
  const String oper = TbConsulta->FieldByName("OPERACAO")->AsString();
  const double valor = TbConsulta->FieldByName("VALOR")->AsFloat();
  String historico = Trim(TbConsulta->FieldByName("HISTORICO")->AsString());
  if (historico.empty()) historico = "0";
  const String tipoHist = Trim(Desc("HISTCP", "TIPO", "HISTORICO", historico));
  const bool cheque = TbConsulta->FieldByName("TIPO_DOC")->AsString() == "CH";
  const String numero = Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6);
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    if (cheque || tipoHist == "08") {
      const String banco = tesouraria::ContaContabil("CONTA = :C AND HISTORICO = '0'", {{"C", Variant(conta)}});
      const String hist = tesouraria::ContaContabil("CONTA = :C AND HISTORICO = :H",
                                                     {{"C", Variant(conta)}, {"H", Variant(historico)}});
      String credito = hist, debito = banco;
      if (cheque && oper == "-") std::swap(credito, debito);
      TContabil contabil;
      contabil.SetContabilidadeFinan(numero, docto, docto, credito, debito, oper, "CC", "",
                                     TbConsulta->FieldByName("HISTORICO")->AsString(), valor, data, "000",
                                     "COMPENSAÇÃO DOCTO NR: " + docto + ".");
      if (!contabil.ConfirmaDadosContabilidade(Currency(0))) return;
      contabil.GravaContabilidadeFinan();
      Executa("UPDATE " + Tabela_("CHEQUE_PRE") + " SET STATUS = 'B', DT_BAIXA = :D WHERE CHAVE = :L AND NUMERO = :N",
              {{"D", Dia(data)}, {"L", Variant(lancto)}, {"N", Variant(docto)}});
    }
    Executa("UPDATE " + Tabela_("CONTACOR") +
                " SET PENDENTE = 'N', DT_CONT = :D, LANC_CON = :NUM WHERE LANCAMENTO = :L AND DOCTO = :DOC",
            {{"D", Dia(data)}, {"NUM", Variant(numero)}, {"L", Variant(lancto)}, {"DOC", Variant(docto)}});
    Funcoes::GeraLog("CONTA CORRENTE", "COMPENSAÇÃO DO LANCAMENTO " + lancto, Funcoes::oplMovimentacao, lancto, this);
    Tabela->IBDatabase->CommitRetaining();
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  ConsultaLancamentos();
  TbConsulta->Locate("LANCAMENTO", Variant(proximo));
}

// "Estornar": the clearing of the current row undone.
void TfmCC::SpeedButton6Click(TObject*) {
  if (TbConsulta->IsEmpty()) {
    tesouraria::Aviso(this, "Nenhum lançamento selecionado.");
    return;
  }
  const String lancto = TbConsulta->FieldByName("LANCAMENTO")->AsString();
  const String docto = TbConsulta->FieldByName("DOCTO")->AsString();
  const String lancCon = TbConsulta->FieldByName("LANC_CON")->AsString();
  if (!Trim(lancCon).empty() &&
      Funcoes::consulta::TemLinha("SELECT LANCTO FROM " + Tabela_("EXTRATO") +
                                      " WHERE LANC_CON = :C AND CONCILIADO = 'S'",
                                  {{"C", Variant(lancCon)}})) {
    tesouraria::Aviso(this, "Lançamento conciliado com o extrato. Impossível continuar.");
    return;
  }
  if (!ValidaLancamento(lancto, TbConsulta->FieldByName("DT_CONT")->AsDateTime(),
                        TbConsulta->FieldByName("DT_LAN")->AsDateTime(), false))
    return;
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    Executa("UPDATE " + Tabela_("CHEQUE_PRE") + " SET STATUS = 'P' WHERE CHAVE = :L AND NUMERO = :N",
            {{"L", Variant(lancto)}, {"N", Variant(docto)}});
    // Only the clearing's own accounting: an empty clearing number deletes nothing.
    if (!Trim(lancCon).empty()) Contabil::DeletaContabilidadeFinan(lancCon);
    Executa("UPDATE " + Tabela_("CONTACOR") +
                " SET PENDENTE = 'S', LANC_CON = '' WHERE LANCAMENTO = :L AND DOCTO = :DOC",
            {{"L", Variant(lancto)}, {"DOC", Variant(docto)}});
    Funcoes::GeraLog("CONTA CORRENTE", "ESTORNO DE COMPENSAÇÃO LANC. " + lancto, Funcoes::oplMovimentacao, lancto, this);
    Tabela->IBDatabase->CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  ConsultaLancamentos();
}

// ------------------------------------------------------------------ one entry

bool TfmCC::Armazenado() const {
  return !Trim(EdtLancto->Text()).empty() &&
         Funcoes::consulta::TemLinha("SELECT LANCAMENTO FROM " + Tabela_("CONTACOR") + " WHERE LANCAMENTO = :L",
                                     {{"L", Variant(EdtLancto->Text())}});
}

void TfmCC::BuscaLancamento(const String& Lancamento, const String& Docto, const String& Operacao, const String& Conta) {
  auto r = Abre("SELECT LANCAMENTO, CONTA, BANCO, DOCTO, DT_LAN, DT_VENCTO, DT_CONT, GRUPO, OPERACAO, HISTORICO, TIPO,"
                " OBSERVACAO, VALOR, LANC_CON, TIPO_DOC, PENDENTE FROM " + Tabela_("CONTACOR") +
                    " WHERE LANCAMENTO = :L AND DOCTO = :D AND OPERACAO = :O AND CONTA = :C",
                {{"L", Variant(Lancamento)}, {"D", Variant(Docto)}, {"O", Variant(Operacao)}, {"C", Variant(Conta)}}, 1);
  if (r.empty()) {
    LimpaTela();
    return;
  }
  auto& l = r[0];
  auto data = [](const Variant& v) { return v.IsNull() ? TDateTime(0) : v.AsDateTime(); };
  criando_ = true;  // the entry number's change runs once, after every field is in place
  EdtConta->SetText(Texto(l[1]));
  EdtCodBan->SetText(Texto(l[2]));
  EdtNumDoc->SetText(Texto(l[3]));
  EdtDtLanc->SetDate(data(l[4]));
  EdtDtVencto->SetDate(data(l[5]));
  EdtDtCont->SetDate(data(l[6]));
  EdtTipo->SetText(Texto(l[7]));
  CbOper->SetItemIndex(Texto(l[8]) == "-" ? 1 : 0);
  EdtHis->SetText(Texto(l[9]));
  EdtTipoLan->SetText(Texto(l[10]));
  EdtObs->SetText(Texto(l[11]));
  EdtValor->SetValue(Numero(l[12]));
  EdtLancConc->SetText(Texto(l[13]));
  EdtTipoDocto->SetText(Texto(l[14]));
  const String pend = Texto(l[15]);
  RgSituacao->SetItemIndex(pend == "C" ? 2 : pend == "S" ? 0 : 1);
  EdtLancto->SetText(Texto(l[0]));
  criando_ = false;
  EdtLanctoChange(nullptr);
  ValorDocumento();
}

void TfmCC::EdtLanctoChange(TObject*) {
  if (criando_) return;
  for (TControl* c : {static_cast<TControl*>(BitBtn3), static_cast<TControl*>(BitBtn2), static_cast<TControl*>(EdtConta),
                      static_cast<TControl*>(PqConta), static_cast<TControl*>(EdtNumDoc),
                      static_cast<TControl*>(EdtDtLanc), static_cast<TControl*>(EdtValor),
                      static_cast<TControl*>(CbOper)})
    c->SetEnabled(true);
  const String lancto = Trim(EdtLancto->Text());
  if (!lancto.empty()) {
    BuscaFinanceiro();
    BuscaContabil();
  } else {
    BitBtn2->SetEnabled(false);
    BitBtn3->SetEnabled(false);
  }
  if (Armazenado())
    for (TControl* c : {static_cast<TControl*>(EdtNumDoc), static_cast<TControl*>(EdtConta),
                        static_cast<TControl*>(PqConta), static_cast<TControl*>(CbOper)})
      c->SetEnabled(false);
  const String tipo = Trim(EdtTipoLan->Text());
  if (!Trim(EdtLancConc->Text()).empty()) {
    for (TControl* c : {static_cast<TControl*>(BitBtn3), static_cast<TControl*>(BitBtn2),
                        static_cast<TControl*>(EdtConta), static_cast<TControl*>(PqConta),
                        static_cast<TControl*>(EdtNumDoc), static_cast<TControl*>(EdtDtLanc),
                        static_cast<TControl*>(EdtValor), static_cast<TControl*>(CbOper)})
      c->SetEnabled(false);
  } else if (!lancto.empty() && tipo != "L" && tipo != "TR") {
    for (TControl* c : {static_cast<TControl*>(BitBtn3), static_cast<TControl*>(EdtConta),
                        static_cast<TControl*>(PqConta), static_cast<TControl*>(EdtNumDoc),
                        static_cast<TControl*>(EdtDtLanc), static_cast<TControl*>(EdtValor),
                        static_cast<TControl*>(CbOper)})
      c->SetEnabled(false);
    if (sParamFIN30 == "S" || sParamFIN80 == "S") BitBtn2->SetEnabled(false);
  }
}

void TfmCC::BuscaFinanceiro() {
  QryFinan->EmptyDataSet();
  const String tipo = Trim(EdtTipoLan->Text());
  String sql;
  if (tipo == "R")
    sql = "SELECT R.NUMERO, R.CODCLI AS CODIGO, E.NOME, R.DT_EMISSAO AS EMISSAO, R.DT_VENCTO AS VENCTO,"
          " RB.DESCONTO, R.JUROS, RB.VALOR_PAGO AS VALOR, '{}' AS EMPRESA FROM {RECEBERB} RB"
          " LEFT JOIN {RECEBER} R ON R.NUMERO = RB.NUMERO LEFT JOIN {ENTIDADE} E ON E.CODCLI = R.CODCLI"
          " WHERE RB.LANCAMENTO = :L";
  else if (tipo == "P")
    sql = "SELECT P.NUM_AP AS NUMERO, P.CODCRE AS CODIGO, E.NOME, P.DT_EMI AS EMISSAO, P.DT_VEN AS VENCTO,"
          " P1.DESCONTO, P1.JURO AS JUROS, P1.VAL_PAG AS VALOR, '{}' AS EMPRESA FROM {PAGTO1} P1"
          " LEFT JOIN {PAGTO} P ON P.NUM_AP = P1.NUM_AP LEFT JOIN {ENTIDADE} E ON E.CODCLI = P.CODCRE"
          " WHERE P1.LANCAMENTO = :L";
  else
    return;
  sql = CbEmpFinan->Checked() ? Funcoes::UnionTodasEmpresas(sql, tipo == "R" ? "RECEBERB" : "PAGTO1", true)
                              : Funcoes::DBLocal_SQL(sql);
  for (auto& l : Abre(sql, {{"L", Variant(EdtLancto->Text())}})) QryFinan->AppendRecordValues(std::move(l));
  QryFinan->First();
}

void TfmCC::CbEmpFinanClick(TObject*) {
  if (!criando_ && !Trim(EdtLancto->Text()).empty()) BuscaFinanceiro();
}

void TfmCC::ValorDocumento() {
  if (criando_) return;
  const String v = Primeiro("SELECT SUM(VALOR) FROM " + Tabela_("CONTACOR") +
                                " WHERE DOCTO = :D AND CONTA = :C AND OPERACAO = :O AND DT_LAN = :DT",
                            {{"D", Variant(EdtNumDoc->Text())},
                             {"C", Variant(EdtConta->Text())},
                             {"O", Variant(CbOper->Text())},
                             {"DT", Dia(EdtDtLanc->Date())}});
  EdtValDoc->SetText(FormatFloat("#,##0.00", Funcoes::consulta::NumeroTexto(v)));
}

void TfmCC::LimpaTela() {
  const bool antes = criando_;
  criando_ = true;
  for (TEdit* e : {EdtConta, EdtCodBan, EdtDesBan, EdtNumDoc, EdtTipoDocto, EdtTipo, EdtDesTipo, EdtHis, EdtDescHis,
                   EdtObs, EdtValDoc, EdtLancConc, EdtTipoLan})
    e->SetText("");
  for (TVXDateEdit* d : {EdtDtLanc, EdtDtVencto, EdtDtCont}) d->SetDate(0);
  EdtValor->SetValue(0);
  EdtLancto->SetText("");
  for (TClientDataSet* t : {TbContabil, TbCCusto, TbContas, QryFinan})
    if (t->Active()) t->EmptyDataSet();
  criando_ = antes;
}

void TfmCC::EdtContaChange(TObject*) { EdtCodBan->SetText(Desc("CADCONTA", "BANCO", "CONTA", EdtConta->Text())); }
void TfmCC::EdtCodBanChange(TObject*) { EdtDesBan->SetText(Desc("CADBAN", "NOME_BANCO", "BANCO", EdtCodBan->Text())); }

void TfmCC::EdtContaExit(TObject*) {
  if (Trim(EdtConta->Text()).empty()) {
    PqConta->AbrePesquisa();
  } else if (!Funcoes::ExisteChave("CADCONTA", "CONTA", EdtConta->Text())) {
    tesouraria::Aviso(this, "Conta inexistente.");
    SetActiveControl(EdtConta);
  }
}

void TfmCC::EdtTipoChange(TObject*) {
  EdtDesTipo->SetText(Desc("SUBGRUPO", "DESCRICAO", "CODIGO", EdtTipo->Text()));
  if (!criando_ && !Armazenado())
    CbOper->SetItemIndex(Trim(Desc("SUBGRUPO", "OPERACAO", "CODIGO", EdtTipo->Text())) == "-" ? 1 : 0);
}

void TfmCC::EdtTipoExit(TObject*) {
  if (Trim(EdtTipo->Text()).empty()) {
    PqClasse->AbrePesquisa();
  } else if (!Funcoes::ExisteChave("SUBGRUPO", "CODIGO", EdtTipo->Text())) {
    tesouraria::Aviso(this, "Classe Gerencial Inválida.");
    SetActiveControl(EdtTipo);
  }
}

void TfmCC::EdtHisChange(TObject*) {
  EdtDescHis->SetText(Desc("HISTCP", "DESCRICAO", "HISTORICO", EdtHis->Text()));
  if (!criando_ && !Armazenado())
    RgSituacao->SetItemIndex(Funcoes::LancamentoPendente(EdtConta->Text(), EdtHis->Text()) == "S" ? 0 : 1);
}

void TfmCC::EdtNumDocChange(TObject*) { ValorDocumento(); }

void TfmCC::EdtDtLancExit(TObject*) {
  if (Armazenado()) return;
  EdtDtVencto->SetDate(EdtDtLanc->Date());
  EdtDtCont->SetDate(EdtDtLanc->Date());
}

void TfmCC::EdtDtContExit(TObject*) {
  if (std::floor(EdtDtCont->Date()) < std::floor(EdtDtLanc->Date())) {
    tesouraria::Aviso(this, "A Data de Contabilização deve ser maior que a Data de Lançamento.");
    SetActiveControl(EdtDtCont);
  }
}

void TfmCC::EdtObsExit(TObject*) {
  if (Armazenado() || Trim(EdtLancto->Text()).empty()) return;
  PartidaContabil();
}

void TfmCC::Edicao(bool editando) {
  Panel4->SetEnabled(editando);
  Panel5->SetVisible(editando);
  Panel6->SetVisible(!editando);
  DbgContabilidade->SetReadOnly(!editando);
  DbgRateioCC->SetReadOnly(!editando);
}

void TfmCC::BitBtn1Click(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  LimpaTela();
  RgSituacao->SetItemIndex(0);
  EdtTipoLan->SetText("L");
  EdtLancto->SetText(Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6));
  for (TVXDateEdit* d : {EdtDtLanc, EdtDtVencto, EdtDtCont}) d->SetDate(Date());
  EdtTipoDocto->SetText("DP");
  Edicao(true);
  if (EdtConta->CanFocus()) SetActiveControl(EdtConta);
}

void TfmCC::BitBtn2Click(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  if (!ValidaLancamento(EdtLancto->Text(), EdtDtCont->Date(), EdtDtLanc->Date(), true)) return;
  Edicao(true);
  if (EdtNumDoc->CanFocus()) SetActiveControl(EdtNumDoc);
  else if (EdtDtVencto->CanFocus()) SetActiveControl(EdtDtVencto);
}

void TfmCC::SpeedButton1Click(TObject*) {
  Edicao(false);
  BuscaLancamento(EdtLancto->Text(), EdtNumDoc->Text(), CbOper->Text(), EdtConta->Text());
}

bool TfmCC::ValidaLancamento(const String& Lancamento, TDateTime DtCont, TDateTime DtLan, bool Conciliacao) {
  bool ok = !Contabil::PeriodoConciliado(DtCont, "CX");
  for (auto& l : Abre("SELECT CONTA, LANC_CON FROM " + Tabela_("CONTACOR") + " WHERE LANCAMENTO = :L",
                      {{"L", Variant(Lancamento)}})) {
    TVXTable* t = Tabela->TbCadConta;
    if (t->Locate("CONTA", l[0]) && Contabil::PeriodoConciliado(DtLan, "CT")) ok = false;
    if (Conciliacao && !Trim(Texto(l[1])).empty()) {
      tesouraria::Aviso(this, "Lançamento já conciliado.");
      ok = false;
    }
  }
  return ok;
}

void TfmCC::SpeedButton2Click(TObject*) {
  auto foco = [&](TWinControl* c, const char* texto) {
    tesouraria::Aviso(this, texto);
    if (c->CanFocus()) SetActiveControl(c);
  };
  tesouraria::PosicionaConta(EdtConta->Text());
  if (Contabil::PeriodoConciliado(EdtDtCont->Date(), "CX")) return;
  if (Contabil::PeriodoConciliado(EdtDtCont->Date(), "CT")) return;
  if (std::floor(EdtDtCont->Date()) < std::floor(EdtDtLanc->Date()))
    return foco(EdtDtCont, "A Data de Contabilização deve ser maior que a Data de Lançamento.");
  if (Arred2(EdtValor->Value()) == 0) return foco(EdtValor, "Valor Inválido.");
  if (Trim(EdtTipo->Text()).empty()) return foco(EdtTipo, "Classe Gerencial Inválida.");
  if (Trim(Desc("SUBGRUPO", "TP_CONTA", "CODIGO", EdtTipo->Text())) == "T")
    return foco(EdtTipo, "Classe Inválida, Não é possível lançar com classe do tipo Título.");
  if (Trim(EdtHis->Text()).empty()) return foco(EdtHis, "Histórico Inválido.");
  if (Trim(EdtConta->Text()).empty()) return foco(EdtConta, "Conta Inexistente.");
  if (Trim(EdtNumDoc->Text()).empty()) return foco(EdtNumDoc, "Documento Inexistente.");
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    if (!ConfereContabil()) Abort();
    GravaLancamento();
    Funcoes::GeraLog("CONTACOR",
                     "INC. ALT. DOCTO: " + EdtNumDoc->Text() + " LANCTO: " + EdtLancto->Text() +
                         " VALOR: " + FormatFloat("#,##0.00", EdtValor->Value()),
                     Funcoes::oplAlteracao, EdtNumDoc->Text(), this);
    Tabela->IBDatabase->CommitRetaining();
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  Edicao(false);
  LimpaTela();
}

void TfmCC::GravaLancamento() {
  const int s = RgSituacao->ItemIndex();
  const String pendente = s == 2 ? "C" : s == 0 ? "S" : "N";
  const String contacor = Tabela_("CONTACOR");
  Parametros chave{{"L", Variant(EdtLancto->Text())}, {"D", Variant(EdtNumDoc->Text())},
                   {"C", Variant(EdtConta->Text())}, {"O", Variant(CbOper->Text())}};
  Executa("DELETE FROM " + contacor + " WHERE LANCAMENTO = :L AND DOCTO = :D AND CONTA = :C AND OPERACAO = :O", chave);
  Parametros p = chave;
  p.insert(p.end(), {{"BANCO", Variant(EdtCodBan->Text())},
                     {"DL", Dia(EdtDtLanc->Date())},
                     {"DC", Dia(EdtDtCont->Date())},
                     {"DV", Dia(EdtDtVencto->Date())},
                     {"GRUPO", Variant(EdtTipo->Text())},
                     {"OBS", Variant(EdtObs->Text())},
                     {"HIS", Variant(EdtHis->Text())},
                     {"VALOR", Variant(Arred2(EdtValor->Value()))},
                     {"TIPO", Variant(EdtTipoLan->Text())},
                     {"PEND", Variant(pendente)},
                     {"TD", Variant(EdtTipoDocto->Text())},
                     {"LC", Variant(EdtLancConc->Text())}});
  Executa("INSERT INTO " + contacor +
              " (BANCO, CONTA, DOCTO, DT_LAN, DT_CONT, DT_VENCTO, GRUPO, OBSERVACAO, HISTORICO, LANCAMENTO, VALOR,"
              " TIPO, PENDENTE, TIPO_DOC, LANC_CON, OPERACAO) VALUES (:BANCO, :C, :D, :DL, :DC, :DV, :GRUPO, :OBS,"
              " :HIS, :L, :VALOR, :TIPO, :PEND, :TD, :LC, :O)",
          p);
}

void TfmCC::BitBtn3Click(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'E', "0")) return;
  if (!ValidaLancamento(EdtLancto->Text(), EdtDtCont->Date(), EdtDtLanc->Date(), true)) return;
  if (!tesouraria::Pergunta(this, "Deseja eliminar este Registro?")) {
    LimpaTela();
    return;
  }
  const String lancto = EdtLancto->Text(), docto = EdtNumDoc->Text();
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    Contabil::DeletaContaCorrente(lancto);
    Executa("DELETE FROM " + Tabela_("CENTRO_RATEIO") + " WHERE NUMERO = :N AND TIPO = 'CC'", {{"N", Variant(lancto)}});
    Funcoes::GeraLog("CONTACOR",
                     "EXCLUSAO LANCTO. " + lancto + ", DOCTO. " + docto + " VALOR " +
                         FormatFloat("#,##0.00", EdtValor->Value()),
                     Funcoes::oplExclusao, lancto, this);
    const Parametros ch{{"L", Variant(lancto)}, {"N", Variant(docto)}};
    if (Funcoes::consulta::TemLinha("SELECT CHAVE FROM " + Tabela_("CHEQUE_PRE") + " WHERE CHAVE = :L AND NUMERO = :N", ch)) {
      Executa("UPDATE " + Tabela_("CHEQUE_PRE") + " SET STATUS = 'C' WHERE CHAVE = :L AND NUMERO = :N", ch);
      tesouraria::Aviso(this, "Cheque Cancelado.");
      Funcoes::GeraLog("CONTACOR", "CANCELAMENTO DE CHEQUE " + docto + " LANCTO. " + lancto, Funcoes::oplAlteracao,
                       docto, this);
    }
    Tabela->IBDatabase->CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  LimpaTela();
}

void TfmCC::btnConsultaClick(TObject*) {
  auto* pq = new TPesquisa(this);
  pq->BaseDados = Tabela->IBDatabase;
  pq->TabelaEmpresa = Tabela->tbEmpresa;
  pq->BuscaTabela = "CONTACOR";
  pq->BuscaCampo = "LANCAMENTO";
  pq->OnFechaPesquisa = [this, pq](TObject*) {
    BuscaLancamento(Trim(pq->RetornoPesquisa("LANCAMENTO").AsString()), pq->RetornoPesquisa("DOCTO").AsString(),
                    pq->RetornoPesquisa("OPERACAO").AsString(), pq->RetornoPesquisa("CONTA").AsString());
  };
  pq->AbrePesquisa();
  delete pq;
}

void TfmCC::BitBtn7Click(TObject*) {
  Funcoes::Carrega_Form("modTreasury", "TFmCCTransConta", "", false, false);
  if (FmCCTransConta) FmCCTransConta->ShowModal();
}

// ------------------------------------------------------------------ accounting of the entry

void TfmCC::BuscaContabil() {
  preenchendo_ = true;
  TbContabil->EmptyDataSet();
  const String cc = Tabela_("CONTA_CONT");
  for (auto& l : Abre("SELECT C.CONTA_C, KC.DESCRICAO, C.CONTA_D, KD.DESCRICAO, C.VALOR FROM " + Tabela_("CONTABIL") +
                          " C LEFT JOIN " + cc + " KC ON KC.CODIGO = C.CONTA_C LEFT JOIN " + cc +
                          " KD ON KD.CODIGO = C.CONTA_D WHERE C.LANCAMENTO = :L ORDER BY C.ORDEM",
                      {{"L", Variant(EdtLancto->Text())}}))
    TbContabil->AppendRecordValues({l[2], l[3], l[0], l[1], l[4], Variant("")});
  TbCCusto->EmptyDataSet();
  for (auto& l : Abre("SELECT R.ORDEM, R.CENTROCUSTO, C.DESCRICAO, R.PERC_RAT, R.VALOR_RAT, R.CONTA FROM " +
                          Tabela_("CENTRO_RATEIO") + " R LEFT JOIN " + Tabela_("CENTROCUSTO") +
                          " C ON C.CODIGO = R.CENTROCUSTO WHERE R.LANCAMENTO = :L ORDER BY R.ORDEM",
                      {{"L", Variant(EdtLancto->Text())}}))
    TbCCusto->AppendRecordValues({Variant(Texto(l[0])), l[1], l[2], l[3], l[4], l[5]});
  TbContabil->First();
  preenchendo_ = false;
}


void TfmCC::PartidaContabil() {
  if (Armazenado()) return;
  preenchendo_ = true;
  TbContabil->EmptyDataSet();
  TbCCusto->EmptyDataSet();
  const String conta = EdtConta->Text(), classe = EdtTipo->Text();
  String banco = tesouraria::ContaContabil("CONTA = :C AND CLASSE = '0' AND CARTEIRA = '0'", {{"C", Variant(conta)}});
  const String porClasse = tesouraria::ContaContabil("CONTA = :C AND CLASSE = :K AND CARTEIRA = '0'",
                                                     {{"C", Variant(conta)}, {"K", Variant(classe)}});
  if (!porClasse.empty()) banco = porClasse;
  const double valor = Arred2(EdtValor->Value());
  const bool entrada = CbOper->Text() != "-";
  auto desc = [](const String& c) { return Desc("CONTA_CONT", "DESCRICAO", "CODIGO", c); };
  auto linha = [&](const String& contra, double v) {
    const String deb = entrada ? banco : contra, cre = entrada ? contra : banco;
    TbContabil->AppendRecordValues({Variant(deb), Variant(desc(deb)), Variant(cre), Variant(desc(cre)), Variant(v),
                                    Variant(ContaRatLinha(deb, cre))});
  };
  auto regras = Abre("SELECT CONTA, PERC_CONTA, CCUSTO, PERC_CCUSTO FROM " + Tabela_("CONT_RATEIO") +
                         " WHERE CODIGO = :C AND TIPO = 'C' AND TIPO_VAL = 'VF'",
                     {{"C", Variant(classe)}});
  if (regras.empty()) {
    linha("", valor);
  } else {
    String anterior;
    bool primeiro = true;
    double valorLinha = 0;
    String rat;
    for (auto& r : regras) {
      const String c = Texto(r[0]);
      if (primeiro || c != anterior) {
        valorLinha = Numero(r[1]) / 100.0 * valor;
        linha(c, valorLinha);
        TbContabil->Last();
        rat = TbContabil->FieldByName("ContaRat")->AsString();
        primeiro = false;
      }
      anterior = c;
      const double perc = Numero(r[3]);
      TbCCusto->AppendRecordValues({Variant(IntToStr(TbContabil->RecordCount())), Variant(Texto(r[2])),
                                    Variant(Desc("CENTROCUSTO", "DESCRICAO", "CODIGO", Texto(r[2]))), Variant(perc),
                                    Variant(Currency(perc / 100.0 * valorLinha)), Variant(rat)});
    }
  }
  TbContabil->First();
  preenchendo_ = false;
}

// The cost-centre, apportionment and accounting checks of "C&onfirmar", and the postings when they
// pass. False: refused (the message shown).
bool TfmCC::ConfereContabil() {
  const String lancto = EdtLancto->Text(), oper = CbOper->Text();
  // Rows of the cost-centre list of one line (by position).
  auto linhasCC = [&](int ordem) {
    std::vector<int> r;
    int i = 0;
    for (TbCCusto->First(); !TbCCusto->Eof(); TbCCusto->Next(), ++i)
      if (Trim(TbCCusto->FieldByName("Ordem")->AsString()) == IntToStr(ordem)) r.push_back(i);
    return r;
  };
  if (sParamFIN50 == "S") {
    for (TbCCusto->First(); !TbCCusto->Eof(); TbCCusto->Next()) {
      const String c = Trim(TbCCusto->FieldByName("Codigo")->AsString());
      if (c.empty() || !Funcoes::ExisteChave("CENTROCUSTO", "CODIGO", c)) {
        tesouraria::Aviso(this, "Centro de Custo Inválido.");
        return false;
      }
    }
  }
  if (sParamFIN80 == "S" && Trim(EdtTipoLan->Text()) != "TR" && (oper == "-" || sParamFIN100 == "S")) {
    if (!Contabil::SetRateioClasse(lancto, EdtTipo->Text(), "CC", Currency(Arred2(EdtValor->Value())), "0", true,
                                   EdtDtCont->Date(), true))
      return false;
  }
  if (sParamFIN30 != "S") return true;
  int64_t total = 0;
  int ordem = 0;
  for (TbContabil->First(); !TbContabil->Eof(); TbContabil->Next()) {
    ++ordem;
    const String deb = Trim(TbContabil->FieldByName("Debita")->AsString());
    const String cre = Trim(TbContabil->FieldByName("Credita")->AsString());
    if (deb.empty() || cre.empty() || !Funcoes::ExisteChave("CONTA_CONT", "CODIGO", deb) ||
        !Funcoes::ExisteChave("CONTA_CONT", "CODIGO", cre)) {
      tesouraria::Aviso(this, "Conta Contábil Inválida.");
      return false;
    }
    const String rat = ContaRatLinha(deb, cre);
    TbContabil->Edit();
    TbContabil->FieldByName("ContaRat")->SetAsString(rat);
    TbContabil->Post();
    const double vLinha = TbContabil->FieldByName("Valor")->AsFloat();
    if (sParamFIN50 == "S" && !rat.empty()) {
      int64_t P = 0, V = 0;
      const auto rows = linhasCC(ordem);
      auto vai = [&](int idx) {
        TbCCusto->First();
        TbCCusto->MoveBy(idx);
      };
      for (int idx : rows) {
        vai(idx);
        P += int64_t(std::llround(TbCCusto->FieldByName("Perc")->AsFloat() * 10000));
        V += int64_t(std::llround(Arred2(TbCCusto->FieldByName("Valor")->AsFloat()) * 10000));
      }
      const int64_t L = std::llround(vLinha * 10000), D = L - V;
      const bool saida = oper == "-";
      if ((saida || P > 0) && (P < 999900 || P > 1000100)) {
        tesouraria::Aviso(this, "Diferença no percentual de Rateio de Centro de Custo de " +
                                    FormatFloat("0.00", double(1000000 - P) / 10000) + "%");
        return false;
      }
      if ((saida || V > 0) && D != 0 && (D < -500 || D > 500)) {
        tesouraria::Aviso(this, "Percentual Por Centro de Custo Incorreto.");
        return false;
      }
      if (D != 0 && !rows.empty()) {
        vai(rows.back());
        TbCCusto->Edit();
        TbCCusto->FieldByName("Valor")->SetAsFloat(TbCCusto->FieldByName("Valor")->AsFloat() + double(D) / 10000);
        TbCCusto->Post();
      }
    }
    total += std::llround(Arred2(vLinha) * 10000);
  }
  const int64_t esperado = std::llround(EdtValor->Value() * 10000);
  if (total != esperado) {
    tesouraria::Aviso(this, "Diferença nos Lançamentos " + FormatFloat("0.00", double(total - esperado) / 10000) + ".");
    PartidaContabil();
    return false;
  }
  Contabil::DeletaContabilidadeFinan(lancto);
  GravaContabilidade();
  return true;
}

void TfmCC::GravaContabilidade() {
  const String lancto = EdtLancto->Text(), docto = Copy(EdtNumDoc->Text(), 1, 12);
  Executa("DELETE FROM " + Tabela_("CENTRO_RATEIO") + " WHERE LANCAMENTO = :L", {{"L", Variant(lancto)}});
  int ordem = 0;
  for (TbContabil->First(); !TbContabil->Eof(); TbContabil->Next()) {
    ++ordem;
    Contabil::LancaContabilidade(lancto, docto, docto, TbContabil->FieldByName("Credita")->AsString(),
                                 TbContabil->FieldByName("Debita")->AsString(), CbOper->Text(), "CC", EdtTipo->Text(),
                                 EdtHis->Text(), TbContabil->FieldByName("Valor")->AsFloat(), EdtDtCont->Date(), "",
                                 EdtObs->Text());
    // GravaCentroCusto: the cost centres of this line.
    for (TbCCusto->First(); !TbCCusto->Eof(); TbCCusto->Next()) {
      if (Trim(TbCCusto->FieldByName("Ordem")->AsString()) != IntToStr(ordem)) continue;
      const String codigo = Trim(TbCCusto->FieldByName("Codigo")->AsString());
      if (codigo.empty()) continue;
      Executa("INSERT INTO " + Tabela_("CENTRO_RATEIO") +
                  " (LANCAMENTO, ORDEM, CONTA, NUMERO, CENTROCUSTO, TIPO, PERC_RAT, VALOR_RAT)"
                  " VALUES (:L, :O, :C, :N, :CC, 'CC', :P, :V)",
              {{"L", Variant(lancto)},
               {"O", Variant(ordem)},
               {"C", Variant(TbContabil->FieldByName("ContaRat")->AsString())},
               {"N", Variant(docto)},
               {"CC", Variant(codigo)},
               {"P", Variant(TbCCusto->FieldByName("Perc")->AsFloat())},
               {"V", Variant(Arred2(TbCCusto->FieldByName("Valor")->AsFloat()))}});
    }
  }
  Tabela->IBDatabase->CommitRetaining();
}

// ------------------------------------------------------------------ balances

double TfmCC::SomaConta(const String& conta, const String& condicao) {
  const String base = "SELECT SUM(VALOR) AS VALOR FROM {CONTACOR} WHERE CONTA = :C AND OPERACAO = :O AND " + condicao;
  bool compartilhada = false;
  for (const auto& [raiz, fisica] : Funcoes::DadosFuncoes().ArqLocal())
    if (raiz == "CONTACOR") compartilhada = true;
  const String sql = compartilhada ? Funcoes::DBLocal_SQL(base) : Funcoes::UnionTodasEmpresas(base, "CONTACOR", true);
  double r = 0;
  for (const char* op : {"+", "-"}) {
    double s = 0;
    for (auto& l : Abre(sql, {{"C", Variant(conta)}, {"O", Variant(op)}, {"HOJE", Dia(Date())}})) s += Numero(l[0]);
    r += String(op) == "+" ? s : -s;
  }
  return r;
}

double TfmCC::ValorSaldoConta() {
  return SomaConta(Tabela->TbCadConta->FieldByName("CONTA")->AsString(), "PENDENTE IN ('N', 'C') AND DT_CONT <= :HOJE");
}
double TfmCC::ValorPendenteConta() {
  return SomaConta(Tabela->TbCadConta->FieldByName("CONTA")->AsString(), "PENDENTE = 'S' AND DT_CONT <= :HOJE");
}
double TfmCC::ValorPrevisaoConta() {
  return SomaConta(Tabela->TbCadConta->FieldByName("CONTA")->AsString(), "DT_CONT > :HOJE");
}

void TfmCC::BitBtn8Click(TObject*) {
  TbContas->EmptyDataSet();
  TVXTable* t = Tabela->TbCadConta;
  t->DisableControls();
  std::vector<TRecordValues> linhas;
  for (t->First(); !t->Eof(); t->Next()) {
    if (Trim(t->FieldByName("IMP_FLUXO")->AsString()) != "S") continue;
    linhas.push_back({Variant(t->FieldByName("CONTA")->AsString()), Variant(t->FieldByName("DESCRICAO")->AsString()),
                      Variant(t->FieldByName("EMPRESA")->AsString()), Variant(t->FieldByName("BANCO")->AsString()),
                      Variant(ValorSaldoConta()), Variant(ValorPendenteConta()), Variant(ValorPrevisaoConta()),
                      Variant(t->FieldByName("CODIGO")->AsString()), Variant(t->FieldByName("TIPO")->AsString())});
  }
  t->EnableControls();
  std::stable_sort(linhas.begin(), linhas.end(),
                   [](const TRecordValues& a, const TRecordValues& b) { return a[1].AsString() < b[1].AsString(); });
  for (auto& l : linhas) TbContas->AppendRecordValues(std::move(l));
  TbContas->First();
  Funcoes::Chama_RelatorioWin(prReport, "WCCSaldoConta", true, this, "", false, "", false, false, false, false);
}
