#include "Concilia.h"

#include "CCLancFluxo.h"
#include "Comum.h"
#include "Contabil.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
#include "Pesquisa.h"
#include "Posicao.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "vcl/comctrls.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using Funcoes::consulta::Abre;
using Funcoes::consulta::Executa;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Parametros;
using Funcoes::consulta::Texto;
using tesouraria::Dia;

VX_LAYOUT(TFmConcilia,
          VX_MEMBERS(PageControl1, TabExtrato, TabCheques, TabCartoes, DtInicio, DtFinal, DtIniArq, DtFimArq, EdtConta,
                     EdtDescConta, EdtCodBan, EdtBanco, EdtDocto, EdtConcilia, EdtSaldoMov, EdtSaldoConcMov,
                     EdtTotalMov, EdtSaldoExt, EdtSaldoConcExt, EdtTotalExt, EdtDiferenca, EdtContaArq,
                     EdtDescContaArq, EdtBancoArq, EdtCam, EdtArq, PqConta, PqContaArq, RgTipo, RgBusca, CbDias,
                     BtnConsultar, BtnLancaCaixa, BtnLancaExtrato, BtnConciliar, BtnVoltar, BtnImprimir, BtnFechar,
                     BtnArquivo, BtnCarregar, BtnConfirmar, BtnImprimirArq, BtnFecharArq, BtnFecharCartao, TbMov,
                     TbArq, TbArquivo, TbVendas, GridMov, GridArq, GridArquivo, prReport, prTxReport, DtCartao_Ini,
                     DtCartao_Fim, cbCartao_Operadora, CbCartao_TipoConcilia, EdCartao_Conciliacao, EdtCodBanco,
                     EdtDescBanco, EdtContaMoeda, EdtDescContaMoeda, EdCartao_Arquivo, PqBanco, PqContaMoeda,
                     RgCartao_Busca, CbTodasEmpresas, SpeedButton2, BtCartao_Consultar, BitBtn13, TbCartao_Arq, GridCC,
                     GridCartaoArq)
              VX_HANDLERS(FormCreate, FormClose, EdtContaChange, EdtCodBanChange, EdtContaArqChange,
                          PesquisaFechaPesquisa, BtnConsultarClick, BtnLancaCaixaClick, BtnLancaExtratoClick,
                          BtnConciliarClick, BtnVoltarClick, BtnImprimirClick, BtnFecharClick, BtnArquivoClick,
                          BtnCarregarClick, BtnConfirmarClick, cbCartao_OperadoraChange, EdtCodBancoChange,
                          EdtContaMoedaChange, PqBancoFechaPesquisa, PqContaMoedaFechaPesquisa, SpeedButton2Click,
                          BtCartao_ConsultarClick, BitBtn13Click))

namespace {

void CamposConcilia(TClientDataSet* t, std::initializer_list<std::tuple<const char*, TFieldType, int>> defs) {
  t->FieldDefs().Clear();
  for (auto& [n, tipo, tam] : defs) t->FieldDefs().Add(n, tipo, tam);
  t->CreateDataSet();
}

String Fmt(double v) { return FormatFloat("#,##0.00", v); }

bool EhCheque(const String& lancto, const String& docto) {
  return Funcoes::consulta::TemLinha("SELECT CHAVE FROM " + Funcoes::DBLocal("CHEQUE_PRE") +
                                         " WHERE CHAVE = :L AND NUMERO = :N",
                                     {{"L", Variant(lancto)}, {"N", Variant(docto)}});
}

}  // namespace

TFmConcilia::TFmConcilia(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TFmConcilia::FormCreate(TObject*) {
  Tabela->AbreTabela("TbCadConta", false);
  sParamFIN110 = Trim(Funcoes::BuscaParametro("FIN", 110));
  CamposConcilia(TbMov, {{"Conciliar", ftString, 1}, {"Operacao", ftString, 1}, {"Lancto", ftString, 7},
                         {"Lanc_Con", ftString, 7}, {"Docto", ftString, 15}, {"Data_Lancto", ftDate, 0},
                         {"Data", ftDate, 0}, {"Data_Vencto", ftDate, 0}, {"Valor", ftCurrency, 0},
                         {"Classe", ftString, 6}, {"DescClasse", ftString, 30}, {"Historico", ftString, 4},
                         {"Observacao", ftString, 100}, {"Saldo_Ini", ftCurrency, 0}});
  CamposConcilia(TbArq, {{"Concilia", ftString, 1}, {"Operacao", ftString, 1}, {"Lancto", ftString, 7},
                         {"Lanc_Con", ftString, 7}, {"Docto", ftString, 10}, {"Data", ftDate, 0},
                         {"Valor", ftCurrency, 0}, {"Classe", ftString, 6}, {"Historico", ftString, 4},
                         {"Observacao", ftString, 100}, {"Arquivo", ftString, 8}, {"Saldo_Ini", ftCurrency, 0}});
  CamposConcilia(TbArquivo, {{"Compensar", ftString, 1}, {"Dt_Comp", ftDate, 0}, {"Lancto", ftString, 7},
                             {"Docto", ftString, 15}, {"Dt_lan", ftDate, 0}, {"Classe", ftString, 5},
                             {"DescClasse", ftString, 30}, {"Historico", ftString, 4}, {"DescHist", ftString, 30},
                             {"Operacao", ftString, 1}, {"Valor", ftCurrency, 0}});
  CriaVendas();
  TbMov->AfterPost = [this](TDataSet*) { Totais(); };
  TbArq->AfterPost = [this](TDataSet*) { Totais(); };
  TbArquivo->OnFilterRecord = [](TDataSet* d, bool& aceita) { aceita = d->FieldByName("Compensar")->AsString() == "S"; };
  DtInicio->SetDate(EncodeDate(2000, 1, 1));
  DtIniArq->SetDate(EncodeDate(2000, 1, 1));
  DtFinal->SetDate(Date());
  DtFimArq->SetDate(Date());
  PageControl1->SetActivePage(TabExtrato);
}

void TFmConcilia::FormClose(TObject*, TCloseAction& Action) {
  if (Tabela) Tabela->FechaTabela("TbCadConta");
  Action = caFree;
}

void TFmConcilia::BtnFecharClick(TObject*) { Close(); }

void TFmConcilia::EdtContaChange(TObject*) {
  const String conta = Trim(EdtConta->Text());
  double saldo = 0, conc = 0;
  String desc, banco;
  for (auto& l : Abre("SELECT SUM(C.VALOR), K.DESCRICAO, K.BANCO, C.OPERACAO, C.PENDENTE FROM " +
                          Funcoes::DBLocal("CONTACOR") + " C INNER JOIN " + Funcoes::DBLocal("CADCONTA") +
                          " K ON K.CONTA = C.CONTA WHERE C.DT_CONT <= :ATE AND C.CONTA = :C"
                          " GROUP BY K.DESCRICAO, K.BANCO, C.OPERACAO, C.PENDENTE",
                      {{"ATE", Dia(DtFinal->Date())}, {"C", Variant(conta)}})) {
    const double v = Numero(l[0]) * (Texto(l[3]) == "-" ? -1 : 1);
    saldo += v;
    if (Texto(l[4]) == "N") conc += v;
    desc = Texto(l[1]);
    banco = Texto(l[2]);
  }
  EdtSaldoMov->SetText(Fmt(saldo));
  EdtSaldoConcMov->SetText(Fmt(conc));
  EdtDescConta->SetText(desc);
  EdtCodBan->SetText(banco);
  double se = 0, sce = 0;
  for (auto& l : Abre("SELECT SUM(VALOR), OPERACAO, CONCILIADO FROM " + Funcoes::DBLocal("EXTRATO") +
                          " WHERE DT_CONT <= :ATE AND CONTA = :C GROUP BY OPERACAO, CONCILIADO",
                      {{"ATE", Dia(DtFinal->Date())}, {"C", Variant(conta)}})) {
    const double v = Numero(l[0]) * (Texto(l[1]) == "C" ? 1 : Texto(l[1]) == "D" ? -1 : 0);
    se += v;
    if (Texto(l[2]) == "S") sce += v;
  }
  EdtSaldoExt->SetText(Fmt(se));
  EdtSaldoConcExt->SetText(Fmt(sce));
}

void TFmConcilia::EdtCodBanChange(TObject*) {
  EdtBanco->SetText(Funcoes::consulta::Descricao("CADBAN", "NOME_BANCO", "BANCO", Trim(EdtCodBan->Text())));
  EdtArq->SetText(Funcoes::consulta::Descricao("CADBAN", "ENTRADA", "BANCO", Trim(EdtCodBan->Text())));
}

void TFmConcilia::EdtContaArqChange(TObject*) {
  EdtDescContaArq->SetText(Funcoes::consulta::Descricao("CADCONTA", "DESCRICAO", "CONTA", Trim(EdtContaArq->Text())));
  EdtBancoArq->SetText(Funcoes::consulta::Descricao("CADCONTA", "BANCO", "CONTA", Trim(EdtContaArq->Text())));
}

void TFmConcilia::PesquisaFechaPesquisa(TObject* Sender) {
  auto* pq = dynamic_cast<TPesquisa*>(Sender);
  if (!pq) return;
  const String c = Trim(pq->RetornoPesquisa("CONTA").AsString());
  (pq == PqConta ? EdtConta : EdtContaArq)->SetText(c);
}

void TFmConcilia::BtnConsultarClick(TObject*) {
  const String conta = Trim(EdtConta->Text());
  if (conta.empty()) {
    tesouraria::Aviso(this, "Selecione uma Conta.");
    SetActiveControl(EdtConta);
    return;
  }
  Funcoes::Ocupado(true, this, true);
  enchendo_ = true;
  try {
    Parametros p{{"C", Variant(conta)}, {"DI", Dia(DtInicio->Date())}, {"DF", Dia(DtFinal->Date())}};
    String cond;
    if (!EdtDocto->Text().empty()) {
      cond += " AND C.DOCTO = :DOC";
      p.emplace_back("DOC", Variant(EdtDocto->Text()));
    }
    if (!EdtConcilia->Text().empty()) {
      cond += " AND C.LANC_CON = :LC";
      p.emplace_back("LC", Variant(EdtConcilia->Text()));
    }
    String mov = cond, ext = cond;
    if (RgTipo->ItemIndex() == 0) mov += " AND C.OPERACAO = '-'", ext += " AND C.OPERACAO = 'D'";
    if (RgTipo->ItemIndex() == 1) mov += " AND C.OPERACAO = '+'", ext += " AND C.OPERACAO = 'C'";
    if (RgBusca->ItemIndex() == 0) mov += " AND C.PENDENTE = 'N'", ext += " AND C.CONCILIADO = 'S'";
    if (RgBusca->ItemIndex() == 1) mov += " AND C.PENDENTE = 'S'", ext += " AND C.CONCILIADO = 'N'";
    TbMov->EmptyDataSet();
    for (auto& l : Abre("SELECT C.PENDENTE, C.OPERACAO, C.LANCAMENTO, C.LANC_CON, C.DOCTO, C.DT_LAN, C.DT_CONT,"
                        " C.DT_VENCTO, C.VALOR, C.GRUPO, S.DESCRICAO, C.HISTORICO, C.OBSERVACAO FROM " +
                            Funcoes::DBLocal("CONTACOR") + " C LEFT JOIN " + Funcoes::DBLocal("SUBGRUPO") +
                            " S ON C.GRUPO = S.CODIGO WHERE C.CONTA = :C AND C.DT_CONT BETWEEN :DI AND :DF" + mov +
                            " ORDER BY C.DT_CONT, C.LANCAMENTO",
                        p))
      TbMov->AppendRecordValues({Variant(Texto(l[0]) == "S" ? "S" : "N"), Variant(Texto(l[1]) == "+" ? "C" : "D"), l[2],
                                 l[3], l[4], l[5], l[6], l[7], Variant(Currency(Numero(l[8]))), l[9],
                                 Variant(Copy(Texto(l[10]), 1, 30)), Variant(Copy(Texto(l[11]), 1, 4)), l[12],
                                 Variant()});
    TbArq->EmptyDataSet();
    for (auto& l : Abre("SELECT C.CONCILIADO, C.OPERACAO, C.LANCTO, C.LANC_CON, C.DOCTO, C.DT_CONT, C.VALOR,"
                        " C.OBSERVACAO, C.ARQUIVO FROM " + Funcoes::DBLocal("EXTRATO") +
                            " C WHERE C.CONTA = :C AND C.DT_CONT BETWEEN :DI AND :DF" + ext +
                            " ORDER BY C.DT_CONT, C.LANCTO",
                        p))
      TbArq->AppendRecordValues({Variant(Texto(l[0]) == "S" ? "S" : "N"), l[1], l[2], l[3], l[4], l[5],
                                 Variant(Currency(Numero(l[6]))), Variant(), Variant(), l[7],
                                 Variant(Copy(Texto(l[8]), 1, 8)), Variant()});
    BtnConciliar->SetEnabled(RgBusca->ItemIndex() == 1);
    BtnVoltar->SetEnabled(RgBusca->ItemIndex() == 0);
  } catch (...) {
    enchendo_ = false;
    Funcoes::Ocupado(false, this, true);
    throw;
  }
  enchendo_ = false;
  Funcoes::Ocupado(false, this, true);
  Totais();
  TbMov->First();
  TbArq->First();
}

void TFmConcilia::Totais() {
  if (enchendo_) return;
  for (TClientDataSet* t : {TbMov, TbArq})
    if (t->State() == dsEdit || t->State() == dsInsert) t->Post();
  auto soma = [](TClientDataSet* t, const char* marca, const char* marcado) {
    double s = 0;
    const TBookmark b = t->GetBookmark();
    for (t->First(); !t->Eof(); t->Next())
      if (t->FieldByName(marca)->AsString() == marcado)
        s += t->FieldByName("Operacao")->AsString() == "D" ? -t->FieldByName("Valor")->AsFloat()
                                                           : t->FieldByName("Valor")->AsFloat();
    if (!t->IsEmpty()) t->GotoBookmark(b);
    return tesouraria::Arred2(s);
  };
  const double mov = soma(TbMov, "Conciliar", "N"), ext = soma(TbArq, "Concilia", "S");
  EdtTotalMov->SetText(Fmt(mov));
  EdtTotalExt->SetText(Fmt(ext));
  EdtDiferenca->SetText(Fmt(mov - ext));
}

void TFmConcilia::BtnConciliarClick(TObject*) {
  Totais();
  if (EdtTotalMov->Text() != EdtTotalExt->Text()) {
    tesouraria::Aviso(this, "Valores diferentes no Extrato. Impossível conciliar.");
    return;
  }
  struct TMarcado {
    String lancto, docto, historico;
    double valor;
  };
  std::vector<TMarcado> entradas;
  for (TbMov->First(); !TbMov->Eof(); TbMov->Next())
    if (TbMov->FieldByName("Conciliar")->AsString() == "N" && Trim(TbMov->FieldByName("Lanc_Con")->AsString()).empty())
      entradas.push_back({TbMov->FieldByName("Lancto")->AsString(), TbMov->FieldByName("Docto")->AsString(),
                          TbMov->FieldByName("Historico")->AsString(), TbMov->FieldByName("Valor")->AsFloat()});
  std::vector<String> linhas;
  TDateTime data = 0;
  for (TbArq->First(); !TbArq->Eof(); TbArq->Next())
    if (TbArq->FieldByName("Concilia")->AsString() == "S" && Trim(TbArq->FieldByName("Lanc_Con")->AsString()).empty()) {
      if (linhas.empty()) data = TbArq->FieldByName("Data")->AsDateTime();
      linhas.push_back(TbArq->FieldByName("Lancto")->AsString());
    }
  if (entradas.size() > 1)
    for (const auto& e : entradas)
      if (EhCheque(e.lancto, e.docto)) {
        tesouraria::Aviso(this, "Impossível fazer a conciliação de múltiplos cheques ao mesmo tempo.");
        return;
      }
  // Nothing ticked: nothing to reconcile, and no number is taken.
  if (entradas.empty() && linhas.empty()) return;
  const String conta = Trim(EdtConta->Text());
  const String numero = Funcoes::Proximo("CONTACOR", "LANC_CON", 6);
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    for (const auto& e : entradas) {
      if (EhCheque(e.lancto, e.docto)) {
        TContabil contabil;
        const String credito = tesouraria::ContaContabil("(CODCLI IS NULL OR CODCLI = '') AND (HISTORICO IS NULL OR HISTORICO = '')", {});
        const String debito = tesouraria::ContaContabil("CONTA = :C AND (HISTORICO IS NULL OR HISTORICO = '')",
                                                        {{"C", Variant(conta)}});
        contabil.SetContabilidadeFinan(numero, e.docto, e.docto, credito, debito, "-", "CC", "", e.historico, e.valor,
                                       data, "000-00", "COMPENSACAO DO CHEQUE NR: " + e.docto);
        if (!contabil.ConfirmaDadosContabilidade(Currency(0))) Abort();
        contabil.GravaContabilidadeFinan();
      }
      String sql = "UPDATE " + Funcoes::DBLocal("CONTACOR") + " SET PENDENTE = 'N', LANC_CON = :NUM";
      Parametros p{{"NUM", Variant(numero)}, {"L", Variant(e.lancto)}, {"D", Variant(e.docto)}, {"C", Variant(conta)}};
      if (sParamFIN110 == "S") {
        sql += ", DT_CONT = :DT";
        p.emplace_back("DT", Dia(data));
      }
      Executa(sql + " WHERE LANCAMENTO = :L AND DOCTO = :D AND CONTA = :C", p);
      Executa("UPDATE " + Funcoes::DBLocal("CHEQUE_PRE") +
                  " SET STATUS = 'B', DT_BAIXA = :DT WHERE CHAVE = :L AND NUMERO = :D AND STATUS = 'P'",
              {{"DT", Dia(data)}, {"L", Variant(e.lancto)}, {"D", Variant(e.docto)}});
      Funcoes::GeraLog("CONCILIACAO", "CONCILIACAO DO LANCAMENTO " + e.lancto, Funcoes::oplMovimentacao, e.lancto, this);
    }
    for (const auto& l : linhas)
      Executa("UPDATE " + Funcoes::DBLocal("EXTRATO") + " SET CONCILIADO = 'S', LANC_CON = :NUM WHERE LANCTO = :L",
              {{"NUM", Variant(numero)}, {"L", Variant(l)}});
    Tabela->IBDatabase->CommitRetaining();
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  BtnConsultarClick(nullptr);
}

void TFmConcilia::BtnVoltarClick(TObject*) {
  EdtConcilia->SetText(TbMov->IsEmpty() ? String() : TbMov->FieldByName("Lanc_Con")->AsString());
  BtnConsultarClick(nullptr);
  const String numero = Trim(EdtConcilia->Text());
  if (TbMov->IsEmpty() || numero.empty()) {
    tesouraria::Aviso(this, "Lançamento sem conciliação. Impossível continuar.");
    return;
  }
  if (!tesouraria::Pergunta(this, "Tem certeza que deseja voltar conciliação?")) return;
  TbMov->First();
  const String lancto = TbMov->FieldByName("Lancto")->AsString(), docto = TbMov->FieldByName("Docto")->AsString();
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    Executa("UPDATE " + Funcoes::DBLocal("CONTACOR") + " SET PENDENTE = 'S', LANC_CON = '' WHERE LANC_CON = :N",
            {{"N", Variant(numero)}});
    Executa("UPDATE " + Funcoes::DBLocal("CHEQUE_PRE") + " SET STATUS = 'P' WHERE CHAVE = :L AND STATUS = 'B'",
            {{"L", Variant(lancto)}});
    Executa("UPDATE " + Funcoes::DBLocal("EXTRATO") + " SET CONCILIADO = 'N', LANC_CON = '' WHERE LANC_CON = :N",
            {{"N", Variant(numero)}});
    if (EhCheque(lancto, docto)) Contabil::DeletaContabilidadeFinan(numero);
    Funcoes::GeraLog("CONCILIACAO", "VOLTA CONCILIACAO DO LANCAMENTO " + lancto, Funcoes::oplMovimentacao, lancto, this);
    Tabela->IBDatabase->CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  EdtConcilia->SetText("");
  BtnConsultarClick(nullptr);
}

void TFmConcilia::BtnLancaCaixaClick(TObject*) {
  // One dialog at a time, owned by this screen; the last one stays until the next (or the screen) goes.
  delete FindComponent("FmCCLancFluxo");
  auto* f = new TFmCCLancFluxo(this);
  f->AfterConstruction();
  f->EdtConta->SetText(EdtConta->Text());
  f->ShowModal();
  if (!Trim(EdtConta->Text()).empty()) BtnConsultarClick(nullptr);
}

void TFmConcilia::BtnLancaExtratoClick(TObject*) {
  Funcoes::Carrega_Form("modTreasury", "TFmCadExtrato", "", false, true);
}

void TFmConcilia::BtnImprimirClick(TObject* Sender) {
  if (Sender == BtnImprimir) {
    TbMov->OnFilterRecord = [](TDataSet* d, bool& a) { a = d->FieldByName("Conciliar")->AsString() == "N"; };
    TbArq->OnFilterRecord = [](TDataSet* d, bool& a) { a = d->FieldByName("Concilia")->AsString() == "S"; };
    TbMov->SetFiltered(true);
    TbArq->SetFiltered(true);
  }
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WCCExtConc", this, "", true, false, "", "", false, false, false);
  TbMov->SetFiltered(false);
  TbArq->SetFiltered(false);
}

void TFmConcilia::BtnArquivoClick(TObject*) {
  TOpenDialog dlg(this);
  if (dlg.Execute()) {
    EdtCam->SetText(ExtractFilePath(dlg.FileName));
    EdtArq->SetText(ExtractFileName(dlg.FileName));
  }
}

void TFmConcilia::BtnCarregarClick(TObject*) {
  String cam = EdtCam->Text();
  if (!cam.empty() && cam.back() != '/' && cam.back() != '\\') cam += "/";
  const String arquivo = cam + EdtArq->Text();
  if (Trim(EdtArq->Text()).empty() || !FileExists(arquivo)) {
    tesouraria::Aviso(this, "Arquivo não encontrado.");
    return;
  }
  const String conta = Trim(EdtContaArq->Text());
  if (!Funcoes::ExisteChave("CADCONTA", "CONTA", conta)) {
    tesouraria::Aviso(this, "Conta não encontrada.");
    return;
  }
  TbArquivo->SetFiltered(false);
  TbArquivo->EmptyDataSet();
  for (auto& l : Abre("SELECT C.LANCAMENTO, C.DOCTO, C.DT_LAN, C.GRUPO, CL.DESCRICAO, C.HISTORICO, H.DESCRICAO,"
                      " C.OPERACAO, C.VALOR FROM " + Funcoes::DBLocal("CONTACOR") + " C LEFT JOIN " +
                          Funcoes::DBLocal("HISTCP") + " H ON C.HISTORICO = H.HISTORICO LEFT JOIN " +
                          Funcoes::DBLocal("SUBGRUPO") + " CL ON C.GRUPO = CL.CODIGO"
                          " WHERE C.DT_LAN BETWEEN :DI AND :DF AND C.PENDENTE = 'S' AND C.CONTA = :C",
                      {{"DI", Dia(DtIniArq->Date())}, {"DF", Dia(DtFimArq->Date())}, {"C", Variant(conta)}}))
    TbArquivo->AppendRecordValues({Variant("N"), Variant(), l[0], l[1], l[2], Variant(Copy(Texto(l[3]), 1, 5)),
                                   Variant(Copy(Texto(l[4]), 1, 30)), Variant(Copy(Texto(l[5]), 1, 4)),
                                   Variant(Copy(Texto(l[6]), 1, 30)), l[7], Variant(Currency(Numero(l[8])))});
  TStringList linhas;
  linhas.LoadFromFile(arquivo);
  const String banco = Trim(EdtBancoArq->Text());
  try {
    for (int i = 1; i + 1 < linhas.Count(); ++i) {
      const String linha = linhas[i];
      const String bch = posicao::Campo(banco, "BANCO_CH", linha), ach = posicao::Campo(banco, "AGENCIA_CH", linha),
                   cch = posicao::Campo(banco, "CONTA_CH", linha), nch = posicao::Campo(banco, "NUMERO_CH", linha);
      const TDateTime credito = posicao::DataMascara(posicao::Campo(banco, "DATA_CONT", linha), "");
      auto r = Abre("SELECT RB.LANCAMENTO FROM " + Funcoes::DBLocal("RECEBER") + " R INNER JOIN " +
                        Funcoes::DBLocal("RECEBERB") + " RB ON RB.NUMERO = R.NUMERO WHERE R.BANCO_CH = :B AND"
                        " R.AGENCIA_CH = :A AND R.CONTA_CH = :C AND R.NUMERO_CH = :N",
                    {{"B", Variant(bch)}, {"A", Variant(ach)}, {"C", Variant(cch)}, {"N", Variant(nch)}}, 1);
      if (r.empty() || !TbArquivo->Locate("Lancto", r[0][0])) continue;
      int dias = 0;
      if (CbDias->Checked()) {
        const int semana = DayOfWeek(credito);  // 1 Sunday ... 7 Saturday
        dias = semana == 6 ? 3 : semana == 7 ? 2 : 1;
      }
      TbArquivo->Edit();
      TbArquivo->FieldByName("Compensar")->SetAsString("S");
      TbArquivo->FieldByName("Dt_Comp")->SetAsDateTime(credito + dias);
      TbArquivo->Post();
    }
  } catch (const std::exception& e) {
    tesouraria::Aviso(this, String("Arquivo não carregado. ") + e.what());
    return;
  }
  TbArquivo->SetFiltered(true);
  TbArquivo->First();
  tesouraria::Aviso(this, "Arquivo Carregado Com Sucesso.");
}

void TFmConcilia::BtnConfirmarClick(TObject*) {
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    for (TbArquivo->First(); !TbArquivo->Eof(); TbArquivo->Next())
      if (TbArquivo->FieldByName("Compensar")->AsString() == "S")
        Executa("UPDATE " + Funcoes::DBLocal("CONTACOR") + " SET PENDENTE = 'N', DT_CONT = :D WHERE LANCAMENTO = :L",
                {{"D", Dia(TbArquivo->FieldByName("Dt_Comp")->AsDateTime())},
                 {"L", TbArquivo->FieldByName("Lancto")->AsVariant()}});
    Tabela->IBDatabase->CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  Application->MessageBox("Conciliação concluída com sucesso!", "Conciliação", MB_ICONINFORMATION);
}
