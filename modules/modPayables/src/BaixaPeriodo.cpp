#include "BaixaPeriodo.h"

#include <cmath>

#include "Contabil.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Pesquisa.h"
#include "Regras/Lancamentos.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;

VX_LAYOUT(TfmBaixaPeriodo,
          VX_MEMBERS(PageControl1, tsAcesso, tsManutencao, tsCheques, tsAntecipacoes, tsLancamentos, DtEmissaoIni,
                     DtEmissaoFim, DtVenctoIni, DtVenctoFim, EdtValorIni, EdtValorFim, EdtTotAP, edtCObs, EdtCLote,
                     edtCNotaFiscal, edtCodCliente, edtNomeCliente, EdtGrupoCli, EdtDescGrupoCli, EdtCCodHist,
                     EdtCDescHist, EdtCCodClasse, EdtCDescClasse, edtCBanco, edtCNomeBanco, EdtCSit, PqCliente,
                     PqGrupoCli, PqCHist, PqCClasse, PqCBanco, PqCSit, CbEmpresa, RgStatus, RgTipo, BitBtn5, BitBtn4,
                     BitBtn1, BtFecharAcesso, BtLimpaCSit, TbConsulta, DsConsulta, DBGridConsulta, EdtConta,
                     EdtDescConta, EdtBanco, EdtClasse, EdtDescClasse, EdtHist, EdtDescHist, EdtDocto, EdtSit,
                     EdtDescSit, EdtObs, PqContaP, PqClasseP, PqHistP, PqSitP, dtDataPag, DtCont, CbPendente,
                     EdtValLote, EdtPercDesc, edtTotal, EdtValCheque, EdtValAntecipa, edtValSaldo, PanelAntecipa,
                     EdtNumeroAnt, edtCodFornAnt, EdtNomeFornAnt, EdtCodClasseAnt, EdtDescClasseAnt, EdtSitDupAnt,
                     EdtDescSitAnt, EdtValorAnt, dtEmissaoAnt, dtVencimentoAnt, PqFornAnt, PqClasseAnt, PqSitAnt,
                     BitBtn3, BitBtn2, SbConfirmar, SbDesistir, BitBtn7, BitBtn9, btnDesdobra, PqSitDup, pqClasse,
                     PopupBaixa, Alterar1, TbRel, qryCentroRateio, BtFecharManut, TbBaixa, DsBaixa, DBGridBaixa,
                     dtChequeIni, dtChequeFim, EdtSitCheque, EdtLocalizaCheque, PqSitCheque, BtLimpaSitCheque,
                     BtConsultaCheque, BtFecharCheque, edtValDupCheq, edtValChequesCheq, edtValSaldoCheq, TbCheque,
                     DsCheque, DBGridCheque, PopupCheque, BuscarCheque1, RgTipoAnt, BtConsultaAnt, BtFecharAnt,
                     TbAntec, DsAntec, DBGridAntec, DtLancIni, DtLancFim, dtVencIni, dtVencFim, dtContIni, dtContFim,
                     EdtValorDe, EdtValorAte, EdtConsConta, EdtDescConsConta, EdtCodGrupo, EdtDescGrupo, EdtAObs,
                     EdtDocLanc, edtLanc, PqConta, PqGrupo, RgBusca, BitBtn12, BitBtn13, BitBtn14, BtFechar, QryLanc,
                     QryFinan, TbContabil, TbCCusto, DsLanc, DsFinan, DsContabil, DsCCusto, DBGridLanc, DBGridFinan,
                     DBGridContabil, DBGridCCusto, PageControl2, prReport)
              VX_HANDLERS(FormCreate, FormClose, FormCloseQuery, FormKeyPress, PageControl1Change, CodigoChange,
                          BtLimpaCSitClick, BitBtn5Click, BitBtn4Click, BitBtn1Click, BitBtn3Click, BitBtn2Click,
                          SbConfirmarClick, SbDesistirClick, EdtContaChange, EdtContaExit, DtContEnter, DtContExit,
                          EdtClasseExit, EdtHistChange, EdtHistExit, EdtDoctoExit, EdtSitExit, EdtObsExit,
                          EdtValLoteChange, EdtValLoteExit, EdtPercDescExit, EdtValChequeChange, EdtValorAntChange,
                          DBGridBaixaColExit, DBGridBaixaExit, DBGridBaixaTitleClick, BtLimpaSitChequeClick,
                          BtConsultaChequeClick, EdtLocalizaChequeExit, BuscarCheque1Click, DBGridChequeExit,
                          BtConsultaAntClick, DBGridAntecExit, PopupBaixaPopup, Alterar1Click, BitBtn9Click, btnDesdobraClick,
                          BitBtn7Click, EdtConsContaChange, EdtCodGrupoChange, PqFechaPesquisa,
                          edtLancEnter, BitBtn12Click, BitBtn13Click, BitBtn14Click, BtFecharClick))

namespace {

struct Coluna {
  const char* nome;
  TFieldType tipo;
  int tamanho;
};

// Recreates a list with the given columns and fills it with the rows (one value per column).
void Preenche(TClientDataSet* d, std::initializer_list<Coluna> colunas, const Funcoes::consulta::Linhas& linhas) {
  d->DisableControls();
  d->Close();
  d->Fields().Clear();
  d->FieldDefs().Clear();
  for (const Coluna& c : colunas) d->FieldDefs().Add(c.nome, c.tipo, c.tamanho);
  d->CreateDataSet();
  for (TField* f : d->Fields().List())
    if (auto* n = dynamic_cast<TNumericField*>(f)) n->SetDisplayFormat("0.00");
  for (const auto& l : linhas) {
    d->Append();
    size_t i = 0;
    for (const Coluna& c : colunas) {
      if (i < l.size() && !l[i].IsNull()) {
        TField* f = d->FieldByName(c.nome);
        if (c.tipo == ftDate) {
          if (l[i].AsDateTime() > 0) f->SetAsDateTime(l[i].AsDateTime());
        } else if (c.tipo == ftFloat) {
          f->SetAsFloat(l[i].AsFloat());
        } else {
          f->SetAsString(l[i].AsString());
        }
      }
      ++i;
    }
    d->Post();
  }
  d->First();
  d->EnableControls();
}

TDateTime DataDe(const TVXDateEdit* e, TDateTime padrao) {
  TDateTime d = 0;
  return TVXDateEdit::TextoEhData(Trim(e->Text()), &d) ? d : padrao;
}

String Campo(TDataSet* d, const char* campo) {
  TField* f = d->Active() ? d->FindField(campo) : nullptr;
  return f && !f->IsNull() ? Trim(f->AsString()) : String();
}

}  // namespace

void TfmBaixaPeriodo::CriaLancamentos() {
  for (TVXDateEdit* d : {DtLancIni, dtVencIni, dtContIni}) d->SetDate(EncodeDate(1980, 1, 1));
  for (TVXDateEdit* d : {DtLancFim, dtVencFim, dtContFim}) d->SetDate(EncodeDate(2050, 12, 31));
  QryLanc->AfterScroll = [this](TDataSet* d) { QryLancAfterScroll(d); };
  TbContabil->AfterScroll = [this](TDataSet* d) { TbContabilAfterScroll(d); };
}

void TfmBaixaPeriodo::EdtConsContaChange(TObject*) {
  EdtDescConsConta->SetText(Funcoes::consulta::Descricao("CADCONTA", "EMPRESA", "CONTA", EdtConsConta->Text()));
}
void TfmBaixaPeriodo::EdtCodGrupoChange(TObject*) {
  EdtDescGrupo->SetText(Funcoes::consulta::Descricao("SUBGRUPO", "DESCRICAO", "CODIGO", EdtCodGrupo->Text()));
}

bool TfmBaixaPeriodo::PesquisaLancamentos(TObject* Sender) {
  if (Sender == PqConta) {
    const String v = Funcoes::consulta::Texto(PqConta->RetornoPesquisa("CONTA"));
    if (!v.empty()) EdtConsConta->SetText(v);
    return true;
  }
  if (Sender == PqGrupo) {
    const String v = Funcoes::consulta::Texto(PqGrupo->RetornoPesquisa("CODIGO"));
    if (!v.empty()) EdtCodGrupo->SetText(v);
    return true;
  }
  return false;
}

void TfmBaixaPeriodo::edtLancEnter(TObject*) {
  edtLanc->SetText(Funcoes::consulta::Primeiro("SELECT MAX(LANCAMENTO) AS LANCTO FROM " + Funcoes::DBLocal("CONTACOR")));
}

void TfmBaixaPeriodo::BitBtn12Click(TObject*) {
  Pagar::TFiltroLancamentos f;
  f.LancDe = DataDe(DtLancIni, EncodeDate(1980, 1, 1));
  f.LancAte = DataDe(DtLancFim, EncodeDate(2050, 12, 31));
  f.VencDe = DataDe(dtVencIni, EncodeDate(1980, 1, 1));
  f.VencAte = DataDe(dtVencFim, EncodeDate(2050, 12, 31));
  f.ContDe = DataDe(dtContIni, EncodeDate(1980, 1, 1));
  f.ContAte = DataDe(dtContFim, EncodeDate(2050, 12, 31));
  f.ValorDe = Funcoes::consulta::NumeroTexto(EdtValorDe->Text());
  f.ValorAte = Funcoes::consulta::NumeroTexto(EdtValorAte->Text());
  f.Conta = EdtConsConta->Text();
  f.Grupo = EdtCodGrupo->Text();
  f.Obs = EdtAObs->Text();
  f.Documento = EdtDocLanc->Text();
  f.Lancamento = edtLanc->Text();
  f.Busca = RgBusca->ItemIndex();
  QryLanc->Tag = 1;
  try {
    Funcoes::consulta::Parametros p;
    const String sql = Pagar::SqlLancamentos(f, p);
    Preenche(QryLanc,
             {{"LANCAMENTO", ftString, 10}, {"DOCTO", ftString, 15}, {"BANCO", ftString, 3}, {"CONTA", ftString, 15},
              {"DT_CONT", ftDate, 0}, {"VALOR", ftFloat, 0}, {"TIPO", ftString, 1}, {"OPERACAO", ftString, 1},
              {"PENDENTE", ftString, 1}, {"OBSERVACAO", ftString, 100}, {"HISTORICO", ftString, 4},
              {"GRUPO", ftString, 6}, {"DT_LAN", ftDate, 0}, {"LANC_CON", ftString, 20}},
             Funcoes::consulta::Abre(sql, p));
  } catch (const std::exception& e) {
    QryLanc->Tag = 0;
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  QryLanc->Tag = 0;
  QryLancAfterScroll(QryLanc);
}

void TfmBaixaPeriodo::QryLancAfterScroll(TDataSet*) {
  if (QryLanc->Tag == 1) return;
  const String lanc = Campo(QryLanc, "LANCAMENTO");
  Funcoes::consulta::Linhas financeiro, contabil, rateio;
  if (!lanc.empty()) {
    const Funcoes::consulta::Parametros p{{"LANC", Variant(lanc)}};
    financeiro = Funcoes::consulta::Abre(Pagar::SqlPagamentosDoLancamento(), p);
    contabil = Funcoes::consulta::Abre(
        "SELECT CONTABIL.CONTA_D, CONTA_D.DESCRICAO AS DESC_D, CONTABIL.CONTA_C, CONTA_C.DESCRICAO AS DESC_C, "
        "CONTABIL.VALOR FROM " + Funcoes::DBLocal("CONTABIL") + " CONTABIL LEFT OUTER JOIN " +
            Funcoes::DBLocal("CONTA_CONT") + " CONTA_C ON (CONTABIL.CONTA_C = CONTA_C.CODIGO) LEFT OUTER JOIN " +
            Funcoes::DBLocal("CONTA_CONT") + " CONTA_D ON (CONTABIL.CONTA_D = CONTA_D.CODIGO) "
            "WHERE CONTABIL.LANCAMENTO = :LANC",
        p);
    rateio = Funcoes::consulta::Abre(
        "SELECT CENTRO_RATEIO.CENTROCUSTO, CENTROCUSTO.DESCRICAO, CENTRO_RATEIO.PERC_RAT, CENTRO_RATEIO.VALOR_RAT, "
        "CENTRO_RATEIO.CONTA FROM " + Funcoes::DBLocal("CENTRO_RATEIO") + " CENTRO_RATEIO LEFT OUTER JOIN " +
            Funcoes::DBLocal("CENTROCUSTO") + " CENTROCUSTO ON (CENTRO_RATEIO.CENTROCUSTO = CENTROCUSTO.CODIGO) "
            "WHERE CENTRO_RATEIO.LANCAMENTO = :LANC",
        p);
  }
  // Payments: the columns of the grid first, then what the report may print.
  Funcoes::consulta::Linhas pagamentos;
  for (const auto& l : financeiro)
    pagamentos.push_back({l[0], l[1], l[2], l[3], l[12], l[13], l[14], l[15], l[4], l[17], l[16], l[5], l[6], l[7],
                          l[8], l[9], l[10], l[11]});
  Preenche(QryFinan,
           {{"NUMERO", ftString, 6}, {"DOCTO", ftString, 15}, {"CODIGO", ftString, 5}, {"NOME", ftString, 80},
            {"EMISSAO", ftDate, 0}, {"VENCTO", ftDate, 0}, {"DESCONTO", ftFloat, 0}, {"JUROS", ftFloat, 0},
            {"VALOR", ftFloat, 0}, {"EMPRESA", ftString, 4}, {"VAL_DEV", ftFloat, 0}, {"ENDERECO", ftString, 80},
            {"CEP", ftString, 9}, {"ESTADO", ftString, 2}, {"CIDADE", ftString, 50}, {"BAIRRO", ftString, 50},
            {"CNPJ", ftString, 18}, {"INSCRICAO", ftString, 20}},
           pagamentos);
  TbContabil->Tag = 1;
  Preenche(TbContabil,
           {{"Debita", ftString, 12}, {"Desc_D", ftString, 50}, {"Credita", ftString, 12}, {"Desc_C", ftString, 50},
            {"Valor", ftFloat, 0}},
           contabil);
  TbContabil->Tag = 0;
  TbCCusto->SetFiltered(false);
  Preenche(TbCCusto,
           {{"Codigo", ftString, 4}, {"CentroCusto", ftString, 50}, {"Perc", ftFloat, 0}, {"Valor", ftFloat, 0},
            {"Conta", ftString, 12}},
           rateio);
  TbContabilAfterScroll(TbContabil);
}

void TfmBaixaPeriodo::TbContabilAfterScroll(TDataSet*) {
  if (TbContabil->Tag == 1 || !TbCCusto->Active()) return;
  String conta = Campo(TbContabil, "Debita");
  String literal = "'";
  for (char c : conta) literal += c == '\'' ? String("''") : String(1, c);
  TbCCusto->SetFilter("Conta = " + literal + "'");
  TbCCusto->SetFiltered(true);
}

void TfmBaixaPeriodo::BitBtn13Click(TObject*) {
  Funcoes::Chama_RelatorioWin(prReport, "WPagLanc", true, this, "", false, "", false, false, false, false);
}

void TfmBaixaPeriodo::BitBtn14Click(TObject*) {
  if (!QryLanc->Active() || QryLanc->IsEmpty()) return;
  const String lanc = Campo(QryLanc, "LANCAMENTO");
  // The movement as stored now, not as listed.
  const auto r = Funcoes::consulta::Abre("SELECT DT_LAN, DT_CONT, LANC_CON FROM " + Funcoes::DBLocal("CONTACOR") +
                                             " WHERE LANCAMENTO = :L AND TIPO = 'P'",
                                         {{"L", Variant(lanc)}}, 1);
  if (r.empty()) {
    Application->MessageBox("Lançamento não encontrado.", Caption(), MB_ICONINFORMATION);
    BitBtn12Click(nullptr);
    return;
  }
  const TDateTime dtLan = r[0][0].IsNull() ? 0 : r[0][0].AsDateTime();
  const TDateTime dtCont = r[0][1].IsNull() ? 0 : r[0][1].AsDateTime();
  if (Contabil::PeriodoConciliado(dtLan, "CX")) return;
  if (dtCont > 0 && Contabil::PeriodoConciliado(dtCont, "CX")) return;
  if (!Funcoes::Acessa("TfmBaixaPeriodo", 'E', "0")) return;
  if (!Trim(Funcoes::consulta::Texto(r[0][2])).empty()) {
    Application->MessageBox("Lançamento já conciliado.", Caption(), MB_ICONINFORMATION);
    return;
  }
  if (Application->MessageBox("Deseja estornar este Lançamento?", "Estorno de Lançamento", MB_YESNO | MB_ICONQUESTION) !=
      IDYES)
    return;
  try {
    Pagar::EstornaLancamento(lanc, this);
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  BitBtn12Click(nullptr);
}

