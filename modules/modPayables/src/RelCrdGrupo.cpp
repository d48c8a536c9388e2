#include "RelCrdGrupo.h"

#include <cmath>

#include "DataTela.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

VX_LAYOUT(TfmRelCrdGrupo,
          VX_MEMBERS(dteEmiIni, dteEmiFim, dteVctIni, dteVctFim, dteEntIni, dteEntFim, edtHistIni, edtHistFim,
                     edtGrupIni, edtGrupFim, edtFornecedor, EdtNomeFornec, edtGrupoFornec, EdtSituacao, EdtBanco,
                     EdtContaD, EdtClasse, PqHistorico, PqHistorico2, PqAClasse, PqAclasse2, PqAFornecedor,
                     pqGrupoFornec, PqSituacao, PqBanco, PqContaCont, PqClasse, sbClearGrupoFornec, SpeedButton1,
                     SpeedButton2, SpeedButton3, SpeedButton4, rdbTipoDuplicata, cbTipoAP, cbTipoAnt, cbTipoOrc,
                     cbResumo, cbRelEmpresa, cbOrdemMes, cbOrdemHist, CbOrdemFor, CbOrdDtEmi, cbOrdDtEnt,
                     BtnExecutaSQL, BtnImprimir, BitBtn5, tbRelatorio, DsRelatorio, DBGridRelatorio, prReport)
              VX_HANDLERS(FormCreate, FormClose, edtFornecedorChange, dteVctFimEnter, edtGrupFimEnter,
                          PqFechaPesquisa, LimpaClick, BtnExecutaSQLClick, BtnImprimirClick, BitBtn5Click))

namespace {

struct Campo {
  const char* nome;
  TFieldType tipo;
  int tamanho;
};
const Campo kCampos[] = {
    {"CODCRE", ftString, 5},     {"NOME", ftString, 80},     {"DOCUMENTO", ftString, 15}, {"EMISSAO", ftDate, 0},
    {"HISTORICO", ftString, 4},  {"STATUS", ftString, 2},    {"DESC_HIST", ftString, 50}, {"NUM_AP", ftString, 6},
    {"VENCTO", ftDate, 0},       {"OBSERVACAO", ftString, 100}, {"GRUPO", ftString, 6},   {"JUROS", ftFloat, 0},
    {"DESCRICAO", ftString, 50}, {"VAL_PAG", ftFloat, 0},    {"SALDO", ftFloat, 0},       {"VAL_ORIG", ftFloat, 0},
    {"VALOR", ftFloat, 0},       {"DT_ENTRADA", ftDate, 0},  {"VAL_DEV", ftFloat, 0},     {"DESCONTO", ftFloat, 0},
    {"CONTAD", ftString, 12},    {"DUPLI", ftString, 18},    {"TIPO_DOC", ftString, 3},   {"TITULO", ftString, 8},
    {"RESUMIDO", ftString, 1},   {"ORDEM", ftString, 3},     {"VI", ftDate, 0},           {"VF", ftDate, 0},
    {"EI", ftDate, 0},           {"EF", ftDate, 0},
};
constexpr size_t kDaConsulta = 22;  // CODCRE .. DUPLI

}  // namespace

TfmRelCrdGrupo::TfmRelCrdGrupo(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmRelCrdGrupo::FormCreate(TObject*) {
  for (TVXDateEdit* d : {dteEmiIni, dteVctIni, dteEntIni}) d->SetDate(EncodeDate(1980, 1, 1));
  for (TVXDateEdit* d : {dteEmiFim, dteVctFim, dteEntFim}) d->SetDate(EncodeDate(2050, 12, 31));
  tbRelatorio->FieldDefs().Clear();
  for (const Campo& c : kCampos) tbRelatorio->FieldDefs().Add(c.nome, c.tipo, c.tamanho);
  tbRelatorio->CreateDataSet();
  for (const char* c : {"JUROS", "VAL_PAG", "SALDO", "VAL_ORIG", "VALOR", "VAL_DEV", "DESCONTO"})
    if (auto* n = dynamic_cast<TNumericField*>(tbRelatorio->FindField(c))) n->SetDisplayFormat("###,##0.00");
}

void TfmRelCrdGrupo::FormClose(TObject*, TCloseAction& Action) {
  tbRelatorio->Close();
  Action = caFree;
}

void TfmRelCrdGrupo::edtFornecedorChange(TObject*) {
  EdtNomeFornec->SetText(Funcoes::consulta::Descricao("ENTIDADE", "NOME", "CODCLI", edtFornecedor->Text()));
}
void TfmRelCrdGrupo::dteVctFimEnter(TObject*) { dteVctFim->SetDate(pagar::DiaDe(dteVctIni)); }
void TfmRelCrdGrupo::edtGrupFimEnter(TObject*) { edtGrupFim->SetText(edtGrupIni->Text()); }

void TfmRelCrdGrupo::PqFechaPesquisa(TObject* Sender) {
  auto* pq = dynamic_cast<TPesquisa*>(Sender);
  if (!pq) return;
  const std::pair<TPesquisa*, std::pair<TEdit*, const char*>> codigos[] = {
      {PqHistorico, {edtHistIni, "HISTORICO"}}, {PqHistorico2, {edtHistFim, "HISTORICO"}},
      {PqAClasse, {edtGrupIni, "CODIGO"}},      {PqAclasse2, {edtGrupFim, "CODIGO"}},
      {PqAFornecedor, {edtFornecedor, "CODCLI"}}};
  for (const auto& [p, alvo] : codigos)
    if (p == pq) {
      const String v = Trim(Funcoes::consulta::Texto(pq->RetornoPesquisa(alvo.second)));
      if (!v.empty()) alvo.first->SetText(v);
      return;
    }
  const std::pair<TPesquisa*, std::pair<TEdit*, const char*>> listas[] = {
      {pqGrupoFornec, {edtGrupoFornec, "CODIGO"}}, {PqSituacao, {EdtSituacao, "CODIGO"}},
      {PqBanco, {EdtBanco, "BANCO"}},              {PqContaCont, {EdtContaD, "CODIGO"}},
      {PqClasse, {EdtClasse, "CODIGO"}}};
  for (const auto& [p, alvo] : listas)
    if (p == pq) {
      const String v = Trim(Funcoes::consulta::Texto(pq->RetornoPesquisa(alvo.second)));
      if (v.empty()) return;
      const String sep = pq == pqGrupoFornec ? ", " : ",";
      alvo.first->SetText(Trim(alvo.first->Text()).empty() ? Funcoes::Aspas(v)
                                                           : alvo.first->Text() + sep + Funcoes::Aspas(v));
    }
}

void TfmRelCrdGrupo::LimpaClick(TObject* Sender) {
  if (Sender == sbClearGrupoFornec) edtGrupoFornec->SetText("");
  if (Sender == SpeedButton1) EdtSituacao->SetText("");
  if (Sender == SpeedButton2) EdtBanco->SetText("");
  if (Sender == SpeedButton3) EdtContaD->SetText("");
  if (Sender == SpeedButton4) EdtClasse->SetText("");
}

void TfmRelCrdGrupo::BtnExecutaSQLClick(TObject*) {
  const TDateTime ei = pagar::DiaDe(dteEmiIni), ef = pagar::DiaDe(dteEmiFim), vi = pagar::DiaDe(dteVctIni), vf = pagar::DiaDe(dteVctFim);
  const int situacao = rdbTipoDuplicata->ItemIndex();
  String ordem;
  for (TCheckBox* c : {cbOrdemMes, cbOrdemHist, CbOrdemFor}) ordem += c->Checked() ? "S" : "N";
  String s =
      "SELECT DISTINCT PAGTO.CODCRE, FORNECED.NOME, PAGTO.DOCTO AS DOCUMENTO, PAGTO.DT_EMI AS EMISSAO, "
      "PAGTO.HISTORICO, PAGTO.STATUS, HISTCP.DESCRICAO AS DESC_HIST, PAGTO.NUM_AP, PAGTO.DT_VEN AS VENCTO, "
      "PAGTO.OBS AS OBSERVACAO, PAGTO.NUM_OS AS GRUPO, PAGTO.JUROS, SUBGRUPO.DESCRICAO, PAGTO.VAL_PAG, "
      "(PAGTO.VALOR + PAGTO.JUROS - (PAGTO.VAL_PAG + PAGTO.DESCONTO + PAGTO.VAL_DEV)) AS SALDO, "
      "PAGTO.VALOR AS VAL_ORIG, PAGTO.VALOR, PAGTO.DT_ATUAL AS DT_ENTRADA, PAGTO.VAL_DEV, PAGTO.DESCONTO, "
      "FORNECED.CONTAD, PAGTO.DUPLI "
      "FROM {PAGTO} PAGTO "
      "LEFT JOIN {ENTIDADE} FORNECED ON (PAGTO.CODCRE = FORNECED.CODCLI) "
      "LEFT JOIN {SUBGRUPO} SUBGRUPO ON (PAGTO.NUM_OS = SUBGRUPO.CODIGO) "
      "LEFT JOIN {HISTCP} HISTCP ON (PAGTO.HISTORICO = HISTCP.HISTORICO) "
      "WHERE PAGTO.DT_EMI >= :EMI1 AND PAGTO.DT_EMI <= :EMI2 AND PAGTO.DT_VEN >= :VEN1 AND PAGTO.DT_VEN <= :VEN2 "
      "AND PAGTO.DT_ATUAL >= :ENT1 AND PAGTO.DT_ATUAL <= :ENT2 ";
  Funcoes::consulta::Parametros p{{"EMI1", Variant::FromDate(ei)}, {"EMI2", Variant::FromDate(ef)},
                                  {"VEN1", Variant::FromDate(vi)}, {"VEN2", Variant::FromDate(vf)},
                                  {"ENT1", Variant::FromDate(pagar::DiaDe(dteEntIni))},
                                  {"ENT2", Variant::FromDate(pagar::DiaDe(dteEntFim))}};
  auto cond = [&](const String& v, const char* expr, const char* nome) {
    if (Trim(v).empty()) return;
    s += String(expr) + " :" + nome + " ";
    p.push_back({nome, Variant(Trim(v))});
  };
  using Funcoes::consulta::CodigosDaLista;
  using Funcoes::consulta::CondicaoEm;
  cond(edtFornecedor->Text(), "AND PAGTO.CODCRE =", "FORN");
  s += CondicaoEm("FORNECED.GRUPO", "GR", CodigosDaLista(edtGrupoFornec->Text()), p);
  cond(edtGrupIni->Text(), "AND PAGTO.NUM_OS >=", "CL1");
  cond(edtGrupFim->Text(), "AND PAGTO.NUM_OS <=", "CL2");
  s += CondicaoEm("PAGTO.NUM_OS", "CL", CodigosDaLista(EdtClasse->Text()), p);
  s += "AND (PAGTO.STATUS IS NULL OR PAGTO.STATUS = ''";
  if (cbTipoAP->Checked()) s += " OR PAGTO.STATUS = 'N'";
  if (cbTipoAnt->Checked()) s += " OR PAGTO.STATUS = 'A'";
  if (cbTipoOrc->Checked()) s += " OR PAGTO.STATUS = 'O'";
  s += ") ";
  if (situacao == 1) s += "AND (PAGTO.VALOR + PAGTO.JUROS - (PAGTO.VAL_PAG + PAGTO.DESCONTO + PAGTO.VAL_DEV)) > 0 ";
  if (situacao == 2) s += "AND (PAGTO.VALOR + PAGTO.JUROS - (PAGTO.VAL_PAG + PAGTO.DESCONTO + PAGTO.VAL_DEV)) <= 0 ";
  s += CondicaoEm("PAGTO.SITUACAO", "SI", CodigosDaLista(EdtSituacao->Text()), p);
  s += CondicaoEm("PAGTO.BANCO", "BA", CodigosDaLista(EdtBanco->Text()), p);
  cond(edtHistIni->Text(), "AND PAGTO.HISTORICO >=", "HI1");
  cond(edtHistFim->Text(), "AND PAGTO.HISTORICO <=", "HI2");
  s += CondicaoEm("FORNECED.CONTAD", "CD", CodigosDaLista(EdtContaD->Text()), p);
  s = cbRelEmpresa->Checked() ? Funcoes::UnionTodasEmpresas(s, "PAGTO", true) : Funcoes::DBLocal_SQL(s);
  const char* const titulos[] = {"TOTAL", "PENDENTE", "PAGAS"};

  Funcoes::Ocupado(true, this);
  tbRelatorio->DisableControls();
  try {
    tbRelatorio->SetIndexFieldNames("");
    tbRelatorio->EmptyDataSet();
    for (const auto& l : Funcoes::consulta::Abre(s, p)) {
      tbRelatorio->Append();
      for (size_t i = 0; i < kDaConsulta && i < l.size(); ++i) {
        TField* f = tbRelatorio->FieldByName(kCampos[i].nome);
        if (kCampos[i].tipo == ftFloat)
          f->SetAsFloat(Funcoes::consulta::Numero(l[i]));
        else if (kCampos[i].tipo == ftDate) {
          if (!l[i].IsNull() && l[i].AsDateTime() > 0) f->SetAsDateTime(std::floor(l[i].AsDateTime()));
        } else
          f->SetAsString(Funcoes::consulta::Texto(l[i]));
      }
      const String status = Trim(Funcoes::consulta::Texto(l[5]));
      tbRelatorio->FieldByName("TIPO_DOC")->SetAsString(status == "N" ? "DUP" : status == "A" ? "ANT" : status == "O" ? "ORC" : "");
      tbRelatorio->FieldByName("TITULO")->SetAsString(situacao >= 0 && situacao <= 2 ? titulos[situacao] : "TOTAL");
      tbRelatorio->FieldByName("RESUMIDO")->SetAsString(cbResumo->Checked() ? "S" : "N");
      tbRelatorio->FieldByName("ORDEM")->SetAsString(ordem);
      tbRelatorio->FieldByName("VI")->SetAsDateTime(vi);
      tbRelatorio->FieldByName("VF")->SetAsDateTime(vf);
      tbRelatorio->FieldByName("EI")->SetAsDateTime(ei);
      tbRelatorio->FieldByName("EF")->SetAsDateTime(ef);
      tbRelatorio->Post();
    }
    String indice = "GRUPO";
    const std::pair<TCheckBox*, const char*> ordens[] = {{cbOrdemMes, "VENCTO"},   {cbOrdemHist, "HISTORICO"},
                                                         {CbOrdemFor, "CODCRE"},   {CbOrdDtEmi, "EMISSAO"},
                                                         {cbOrdDtEnt, "DT_ENTRADA"}};
    for (const auto& [c, campo] : ordens)
      if (c->Checked()) indice += String(";") + campo;
    tbRelatorio->SetIndexFieldNames(indice);
    tbRelatorio->First();
  } catch (const std::exception& e) {
    tbRelatorio->EnableControls();
    Funcoes::Ocupado(false);
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  tbRelatorio->EnableControls();
  Funcoes::Ocupado(false);
}

void TfmRelCrdGrupo::BtnImprimirClick(TObject*) {
  if (!prTxReport) prTxReport = new TprTxReport(this);
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WPagGrupo", this, "", true, false, "", "", false, false, false);
}

void TfmRelCrdGrupo::BitBtn5Click(TObject*) { Close(); }
