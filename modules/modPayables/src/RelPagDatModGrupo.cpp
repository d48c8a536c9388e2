#include "RelPagDatModGrupo.h"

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

TfmRelPagDatModGrupo* fmRelPagDatModGrupo = nullptr;

VX_LAYOUT(TfmRelPagDatModGrupo,
          VX_MEMBERS(edtDatIni, edtDatFim, edtVencIni, edtVencFim, edt_Fornec, EdtNomeFornec, edt_Grupo, EdtDesGrupo,
                     edt40_situac, PqAFornecedor, PqAClasse, PqSituacao, SpeedButton3, cbResumido, cbRelEmpresa,
                     BtnExecutaSQL, BtnImprimir, BitBtn5, tbRelatorio, DsRelatorio, DBGrid1, prReport)
              VX_HANDLERS(FormCreate, FormClose, CodigoChange, PqFechaPesquisa, SpeedButton3Click, BtnExecutaSQLClick,
                          BtnImprimirClick, BitBtn5Click))

namespace {
struct Campo {
  const char* nome;
  TFieldType tipo;
  int tamanho;
};
const Campo kCampos[] = {
    {"NUM_AP", ftString, 6},    {"PAGTO", ftDate, 0},       {"VAL_PAG", ftFloat, 0},    {"JURO", ftFloat, 0},
    {"DESCONTO", ftFloat, 0},   {"DUPLI", ftString, 18},    {"DOCTO", ftString, 15},    {"VENCTO", ftDate, 0},
    {"DT_EMI", ftDate, 0},      {"VALOR", ftFloat, 0},      {"GRUPO", ftString, 6},     {"CODCRE", ftString, 5},
    {"BANCO", ftString, 3},     {"OBS", ftString, 100},     {"NOME", ftString, 80},     {"DESC_HIST", ftString, 50},
    {"HISTORICO", ftString, 4}, {"STATUS", ftString, 2},    {"DESCGRUPO", ftString, 50}, {"OPCOES", ftString, 10},
    {"LI", ftDate, 0},          {"LF", ftDate, 0},
};
constexpr size_t kDaConsulta = 19;  // NUM_AP .. DESCGRUPO

}  // namespace

TfmRelPagDatModGrupo::TfmRelPagDatModGrupo(TComponent* AOwner) : TForm(AOwner) {
  LoadLayout(this);
  fmRelPagDatModGrupo = this;
}

void TfmRelPagDatModGrupo::FormCreate(TObject*) {
  edtDatIni->SetDate(std::floor(Date()));
  edtDatFim->SetDate(EncodeDate(2050, 1, 1));
  edtVencIni->SetDate(EncodeDate(1980, 1, 1));
  edtVencFim->SetDate(EncodeDate(2050, 1, 1));
  tbRelatorio->FieldDefs().Clear();
  for (const Campo& c : kCampos) tbRelatorio->FieldDefs().Add(c.nome, c.tipo, c.tamanho);
  tbRelatorio->CreateDataSet();
  for (const char* c : {"VAL_PAG", "JURO", "DESCONTO", "VALOR"})
    if (auto* n = dynamic_cast<TNumericField*>(tbRelatorio->FindField(c))) n->SetDisplayFormat("###,##0.00");
}

void TfmRelPagDatModGrupo::FormClose(TObject*, TCloseAction& Action) {
  tbRelatorio->Close();
  if (fmRelPagDatModGrupo == this) fmRelPagDatModGrupo = nullptr;
  Action = caFree;
}

void TfmRelPagDatModGrupo::CodigoChange(TObject* Sender) {
  using Funcoes::consulta::Descricao;
  if (Sender == edt_Fornec) EdtNomeFornec->SetText(Descricao("ENTIDADE", "NOME", "CODCLI", edt_Fornec->Text()));
  if (Sender == edt_Grupo) EdtDesGrupo->SetText(Descricao("SUBGRUPO", "DESCRICAO", "CODIGO", edt_Grupo->Text()));
}

void TfmRelPagDatModGrupo::PqFechaPesquisa(TObject* Sender) {
  if (Sender == PqAFornecedor || Sender == PqAClasse) {
    auto* pq = static_cast<TPesquisa*>(Sender);
    const String v = Trim(Funcoes::consulta::Texto(pq->RetornoPesquisa(pq == PqAFornecedor ? "CODCLI" : "CODIGO")));
    if (!v.empty()) (pq == PqAFornecedor ? edt_Fornec : edt_Grupo)->SetText(v);
  } else if (Sender == PqSituacao) {
    const String v = Trim(Funcoes::consulta::Texto(PqSituacao->RetornoPesquisa("CODIGO")));
    if (!v.empty())
      edt40_situac->SetText(Trim(edt40_situac->Text()).empty() ? Funcoes::Aspas(v)
                                                               : edt40_situac->Text() + "," + Funcoes::Aspas(v));
  }
}

void TfmRelPagDatModGrupo::SpeedButton3Click(TObject*) { edt40_situac->SetText(""); }

void TfmRelPagDatModGrupo::BtnExecutaSQLClick(TObject*) {
  const TDateTime li = pagar::DiaDe(edtDatIni), lf = pagar::DiaDe(edtDatFim);
  String s =
      "SELECT PAGTO1.NUM_AP, PAGTO1.DT_LAN AS PAGTO, PAGTO1.VAL_PAG, PAGTO1.JURO, PAGTO1.DESCONTO, PAGTO.DUPLI, "
      "PAGTO.DOCTO, PAGTO.DT_VEN AS VENCTO, PAGTO.DT_EMI, PAGTO.VALOR, PAGTO.NUM_OS AS GRUPO, PAGTO.CODCRE, "
      "PAGTO.BANCO, PAGTO.OBS, FORNECED.NOME, HISTCP.DESCRICAO AS DESC_HIST, PAGTO.HISTORICO, PAGTO.STATUS, "
      "SUBGRUPO.DESCRICAO AS DESCGRUPO FROM {PAGTO1} PAGTO1 "
      "LEFT OUTER JOIN {PAGTO} PAGTO ON (PAGTO1.NUM_AP = PAGTO.NUM_AP) "
      "LEFT OUTER JOIN {SUBGRUPO} SUBGRUPO ON (PAGTO.NUM_OS = SUBGRUPO.CODIGO) "
      "LEFT OUTER JOIN {HISTCP} HISTCP ON (PAGTO.HISTORICO = HISTCP.HISTORICO) "
      "LEFT OUTER JOIN {ENTIDADE} FORNECED ON (PAGTO.CODCRE = FORNECED.CODCLI) "
      "WHERE PAGTO1.DT_LAN >= :LI AND PAGTO1.DT_LAN <= :LF AND PAGTO.DT_VEN >= :VI AND PAGTO.DT_VEN <= :VF "
      "AND PAGTO.STATUS = 'N' ";
  Funcoes::consulta::Parametros p{{"LI", Variant::FromDate(li)},
                                  {"LF", Variant::FromDate(lf)},
                                  {"VI", Variant::FromDate(pagar::DiaDe(edtVencIni))},
                                  {"VF", Variant::FromDate(pagar::DiaDe(edtVencFim))}};
  if (!Trim(edt_Fornec->Text()).empty()) {
    s += "AND PAGTO.CODCRE = :FORN ";
    p.push_back({"FORN", Variant(Trim(edt_Fornec->Text()))});
  }
  const String classe = Trim(edt_Grupo->Text());
  if (classe.empty()) {
    s += "AND PAGTO.NUM_OS <> 'ADTO' ";
  } else {
    s += "AND PAGTO.NUM_OS = :CLASSE ";
    if (UpperCase(classe) != "ADTO") s += "AND PAGTO.NUM_OS <> 'ADTO' ";
    p.push_back({"CLASSE", Variant(classe)});
  }
  s += Funcoes::consulta::CondicaoEm("FORNECED.SIT_CLI", "SI", Funcoes::consulta::CodigosDaLista(edt40_situac->Text()), p);
  s = cbRelEmpresa->Checked() ? Funcoes::UnionTodasEmpresas(s, "PAGTO1", true) : Funcoes::DBLocal_SQL(s);
  s += " ORDER BY 11, 17, 1";
  Funcoes::Ocupado(true, this);
  tbRelatorio->DisableControls();
  try {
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
      tbRelatorio->FieldByName("OPCOES")->SetAsString(cbResumido->Checked() ? "S" : "N");
      tbRelatorio->FieldByName("LI")->SetAsDateTime(li);
      tbRelatorio->FieldByName("LF")->SetAsDateTime(lf);
      tbRelatorio->Post();
    }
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

void TfmRelPagDatModGrupo::BtnImprimirClick(TObject*) {
  if (!prTxReport) prTxReport = new TprTxReport(this);
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WPagDataModGrupo", this, "", true, false, "", "", false, false, false);
}

void TfmRelPagDatModGrupo::BitBtn5Click(TObject*) { Close(); }
