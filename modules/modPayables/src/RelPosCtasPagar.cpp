#include "RelPosCtasPagar.h"

#include <cmath>

#include "Funcoes/Consulta.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "Regras/Titulos.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

VX_LAYOUT(TfmRelPosCtasPagar,
          VX_MEMBERS(DtIni, EdtDocto, edt_BAnco, EdtDesBanco, edt_fornecedor, EdtNomeFornec, edtTipoFornec,
                     edtDescTipoFornec, edt_Grupo, EdtDesSubGrupo, EdtCodHist, EdtDesSituacao, EdtGrpFornec, EdtContaD,
                     PqBanco, PqAFornecedor, pqTipoFornec, PqAClasse, PqHistorico, PqSituacao, PqGrupo, PqContaCont,
                     SpeedButton2, SBDelSit, SBGrupo, SpeedButton1, cbHistorico, cbSituacao, cbGrupo, cbConta, RgData,
                     RgPagamento, RgGrupo, cbResumido, cbEmpresa, cbTipoAP, cbTipoAnt, cbTipoOrc, cbTipoDevol,
                     CbAgrupadas, CbDesdobradas, BtnExecutaSQL, BtnImprimir, BitBtn5, TbRelatorio, DsRelatorio, DBGrid1,
                     prReport)
              VX_HANDLERS(FormCreate, FormClose, CodigoChange, PqFechaPesquisa, LimpaClick, BtnExecutaSQLClick,
                          BtnImprimirClick, BitBtn5Click))

namespace {

struct Campo {
  const char* nome;
  TFieldType tipo;
  int tamanho;
};
const Campo kCampos[] = {
    {"AP", ftString, 6},          {"Dupli", ftString, 10},     {"Codcre", ftString, 5},    {"Credor", ftString, 40},
    {"Codban", ftString, 3},      {"Banco", ftString, 20},     {"Classe", ftString, 6},    {"DescClasse", ftString, 30},
    {"Conta", ftString, 12},      {"Historico", ftString, 4},  {"Desc_Hist", ftString, 50}, {"Valor", ftFloat, 0},
    {"Juro", ftFloat, 0},         {"Desconto", ftFloat, 0},    {"Val_Dev", ftFloat, 0},    {"Val_Pag", ftFloat, 0},
    {"Valor_Orig", ftFloat, 0},   {"Obs", ftString, 50},       {"Emissao", ftDate, 0},     {"Entrada", ftDate, 0},
    {"Vencto", ftDate, 0},        {"Pagto", ftDate, 0},        {"Status", ftString, 2},    {"Opcoes", ftString, 10},
    {"Posicao", ftDate, 0},       {"Grupo", ftInteger, 0},     {"Empresa", ftString, 4},   {"GrupoFornec", ftString, 4},
    {"DescGrupoFornec", ftString, 50}, {"Conta_Cont", ftString, 20}, {"CNPJ", ftString, 18}, {"Situacao", ftString, 2},
    {"Desc_Situacao", ftString, 50}, {"Docto", ftString, 15},  {"Dt_Orig", ftDate, 0},
};

// The title's columns, read by both queries in this order.
const char* const kTitulo =
    "FORNECED.NOME, FORNECED.CONTAD, PAGTO.NUM_OS AS CLASSE, SUBGRUPO.DESCRICAO AS DESCCLASSE, PAGTO.STATUS, "
    "PAGTO.DUPLI, PAGTO.NUM_AP, PAGTO.DT_EMI AS EMISSAO, PAGTO.DT_ATUAL AS ENTRADA, PAGTO.DT_VEN AS VENCTO, "
    "PAGTO.CODCRE, PAGTO.OBS, PAGTO.BANCO, CADBAN.NOME_BANCO, PAGTO.HISTORICO, HISTCP.DESCRICAO AS DESC_HIST, "
    "CAST('{}' AS VARCHAR(4)) AS EMPRESA, PAGTO.VALOR AS VALOR2, FORNECED.GRUPO AS GRUPOFORNEC, "
    "GRUPOFOR.DESCRICAO AS DESCGRUPOFORNEC, CONTA_CONT.CONTA, FORNECED.CNPJ, PAGTO.SITUACAO, "
    "TABSIT.DESCRICAO AS DESC_SIT, PAGTO.DOCTO, PAGTO.DATA_ORIG ";
const char* const kJuncoes =
    "LEFT JOIN {ENTIDADE} FORNECED ON (PAGTO.CODCRE = FORNECED.CODCLI) "
    "LEFT JOIN {SUBGRUPO} SUBGRUPO ON (PAGTO.NUM_OS = SUBGRUPO.CODIGO) "
    "LEFT JOIN {CADBAN} CADBAN ON (PAGTO.BANCO = CADBAN.BANCO) "
    "LEFT JOIN {HISTCP} HISTCP ON (PAGTO.HISTORICO = HISTCP.HISTORICO) "
    "LEFT JOIN {GRUPO_CLI} GRUPOFOR ON (FORNECED.GRUPO = GRUPOFOR.CODIGO) "
    "LEFT JOIN {CONTA_CONT} CONTA_CONT ON (FORNECED.CONTAD = CONTA_CONT.CODIGO) "
    "LEFT JOIN {TABSIT} TABSIT ON (PAGTO.SITUACAO = TABSIT.CODIGO) ";

}  // namespace

TfmRelPosCtasPagar::TfmRelPosCtasPagar(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmRelPosCtasPagar::FormCreate(TObject*) { DtIni->SetDate(std::floor(Date())); }

void TfmRelPosCtasPagar::FormClose(TObject*, TCloseAction& Action) {
  TbRelatorio->Close();
  Action = caFree;
}

void TfmRelPosCtasPagar::CodigoChange(TObject* Sender) {
  using Funcoes::consulta::Descricao;
  if (Sender == edt_BAnco) EdtDesBanco->SetText(Descricao("CADBAN", "NOME_BANCO", "BANCO", edt_BAnco->Text()));
  if (Sender == edt_fornecedor)
    EdtNomeFornec->SetText(Descricao("ENTIDADE", "NOME", "CODCLI", edt_fornecedor->Text()));
  if (Sender == edtTipoFornec)
    edtDescTipoFornec->SetText(Descricao("SITCLI", "DESCRICAO", "CODIGO", edtTipoFornec->Text()));
  if (Sender == edt_Grupo) EdtDesSubGrupo->SetText(Descricao("SUBGRUPO", "DESCRICAO", "CODIGO", edt_Grupo->Text()));
}

void TfmRelPosCtasPagar::PqFechaPesquisa(TObject* Sender) {
  const std::pair<TPesquisa*, std::pair<TEdit*, const char*>> codigos[] = {
      {PqBanco, {edt_BAnco, "BANCO"}}, {PqAFornecedor, {edt_fornecedor, "CODCLI"}},
      {pqTipoFornec, {edtTipoFornec, "CODIGO"}}, {PqAClasse, {edt_Grupo, "CODIGO"}}};
  for (const auto& [pq, alvo] : codigos)
    if (Sender == pq) {
      const String v = Trim(Funcoes::consulta::Texto(pq->RetornoPesquisa(alvo.second)));
      if (!v.empty()) alvo.first->SetText(v);
      return;
    }
  const std::pair<TPesquisa*, std::pair<TEdit*, const char*>> listas[] = {
      {PqHistorico, {EdtCodHist, "HISTORICO"}}, {PqSituacao, {EdtDesSituacao, "CODIGO"}},
      {PqGrupo, {EdtGrpFornec, "CODIGO"}}, {PqContaCont, {EdtContaD, "CODIGO"}}};
  for (const auto& [pq, alvo] : listas)
    if (Sender == pq) {
      const String v = Trim(Funcoes::consulta::Texto(pq->RetornoPesquisa(alvo.second)));
      if (!v.empty())
        alvo.first->SetText(Trim(alvo.first->Text()).empty() ? Funcoes::Aspas(v)
                                                             : alvo.first->Text() + "," + Funcoes::Aspas(v));
    }
}

void TfmRelPosCtasPagar::LimpaClick(TObject* Sender) {
  if (Sender == SpeedButton2) EdtCodHist->SetText("");
  if (Sender == SBDelSit) EdtDesSituacao->SetText("");
  if (Sender == SBGrupo) EdtGrpFornec->SetText("");
  if (Sender == SpeedButton1) EdtContaD->SetText("");
}

void TfmRelPosCtasPagar::BtnExecutaSQLClick(TObject*) {
  TDateTime posicao = 0;
  if (!TVXDateEdit::TextoEhData(Trim(DtIni->Text()), &posicao)) {
    Application->MessageBox("Data inválida.", Caption(), MB_ICONINFORMATION);
    return;
  }
  posicao = std::floor(posicao);
  Funcoes::consulta::Parametros p{{"POSICAO", Variant::FromDate(posicao)}};
  String filtros;
  auto igual = [&](const String& v, const char* coluna, const char* nome) {
    if (Trim(v).empty()) return;
    filtros += String("AND ") + coluna + " = :" + nome + " ";
    p.push_back({nome, Variant(Trim(v))});
  };
  igual(edt_Grupo->Text(), "PAGTO.NUM_OS", "CLASSE");
  igual(edt_BAnco->Text(), "PAGTO.BANCO", "BANCO");
  igual(edt_fornecedor->Text(), "PAGTO.CODCRE", "FORN");
  auto lista = [&](TEdit* e, TComboBox* chave, const char* coluna, const char* prefixo) {
    const String c = Funcoes::consulta::CondicaoEm(coluna, prefixo, Funcoes::consulta::CodigosDaLista(e->Text()), p);
    if (c.empty()) return;
    filtros += chave->ItemIndex() == 1 ? "AND NOT (" + c.substr(4, c.size() - 5) + ") " : c;
  };
  lista(EdtDesSituacao, cbSituacao, "PAGTO.SITUACAO", "SI");
  lista(EdtCodHist, cbHistorico, "PAGTO.HISTORICO", "HI");
  lista(EdtGrpFornec, cbGrupo, "FORNECED.GRUPO", "GR");
  lista(EdtContaD, cbConta, "FORNECED.CONTAD", "CD");
  igual(EdtDocto->Text(), "PAGTO.DOCTO", "DOCTO");
  igual(edtTipoFornec->Text(), "FORNECED.SIT_CLI", "TIPOF");
  String tipos = "AND (PAGTO.STATUS IS NULL OR PAGTO.STATUS = ''";
  const std::pair<TCheckBox*, const char*> caixas[] = {{cbTipoAP, "N"},    {cbTipoAnt, "A"},   {cbTipoOrc, "O"},
                                                       {cbTipoDevol, "DV"}, {CbAgrupadas, "G"}, {CbDesdobradas, "D"}};
  for (const auto& [c, status] : caixas)
    if (c->Checked()) tipos += String(" OR PAGTO.STATUS = '") + status + "'";
  tipos += ") ";
  const String dataTitulo = RgData->ItemIndex() == 1 ? "PAGTO.DT_ATUAL" : "PAGTO.DT_EMI";
  String abertos = String("SELECT ") + kTitulo +
                   ", ((PAGTO.VALOR + PAGTO.JUROS) - (PAGTO.DESCONTO + PAGTO.VAL_PAG + PAGTO.VAL_DEV)) AS VALOR "
                   "FROM {PAGTO} PAGTO " + kJuncoes + "WHERE " + dataTitulo + " <= :POSICAO " + tipos +
                   "AND ((PAGTO.VALOR + PAGTO.JUROS) - (PAGTO.DESCONTO + PAGTO.VAL_PAG + PAGTO.VAL_DEV)) > 0 " + filtros;
  const String depois = RgPagamento->ItemIndex() == 1
                            ? "(SELECT MIN(C.DT_CONT) FROM {CONTACOR} C WHERE C.LANCAMENTO = PAGTO1.LANCAMENTO) > :POSICAO "
                            : "PAGTO1.DT_LAN > :POSICAO ";
  String pagamentos = String("SELECT ") + kTitulo +
                      ", PAGTO1.VAL_PAG, PAGTO1.JURO, PAGTO1.DESCONTO, PAGTO1.VAL_DEV FROM {PAGTO1} PAGTO1 "
                      "LEFT JOIN {PAGTO} PAGTO ON (PAGTO1.NUM_AP = PAGTO.NUM_AP) " + kJuncoes +
                      "WHERE (PAGTO1.VAL_PAG + PAGTO1.JURO + PAGTO1.DESCONTO + PAGTO1.VAL_DEV) > 0 " + tipos + "AND " +
                      dataTitulo + " <= :POSICAO AND " + depois + filtros;
  const bool todas = cbEmpresa->Checked();
  abertos = todas ? Funcoes::UnionTodasEmpresas(abertos, "PAGTO", true) : Funcoes::DBLocal_SQL(abertos);
  pagamentos = todas ? Funcoes::UnionTodasEmpresas(pagamentos, "PAGTO1", true) : Funcoes::DBLocal_SQL(pagamentos);

  using Funcoes::consulta::Numero;
  using Funcoes::consulta::Texto;
  Funcoes::Ocupado(true, this);
  TbRelatorio->DisableControls();
  try {
    TbRelatorio->Close();
    TbRelatorio->Fields().Clear();
    TbRelatorio->FieldDefs().Clear();
    for (const Campo& c : kCampos) TbRelatorio->FieldDefs().Add(c.nome, c.tipo, c.tamanho);
    TbRelatorio->CreateDataSet();
    for (const char* c : {"Valor", "Juro", "Desconto", "Val_Dev", "Val_Pag", "Valor_Orig"})
      if (auto* n = dynamic_cast<TNumericField*>(TbRelatorio->FindField(c))) n->SetDisplayFormat("###,##0.00");
    auto texto = [&](const char* campo, const Variant& v) {
      TField* f = TbRelatorio->FieldByName(campo);
      f->SetAsString(Copy(Texto(v), 1, f->Size()));
    };
    auto data = [&](const char* campo, const Variant& v) {
      if (!v.IsNull() && v.AsDateTime() > 0) TbRelatorio->FieldByName(campo)->SetAsDateTime(std::floor(v.AsDateTime()));
    };
    auto titulo = [&](const std::vector<Variant>& l) {
      texto("Credor", l[0]);
      texto("Conta", l[1]);
      texto("Classe", l[2]);
      texto("DescClasse", l[3]);
      texto("Status", l[4]);
      texto("Dupli", l[5]);
      texto("AP", l[6]);
      data("Emissao", l[7]);
      data("Entrada", l[8]);
      data("Vencto", l[9]);
      texto("Codcre", l[10]);
      texto("Obs", l[11]);
      texto("Codban", l[12]);
      texto("Banco", l[13]);
      texto("Historico", l[14]);
      texto("Desc_Hist", l[15]);
      texto("Empresa", Variant(Trim(Texto(l[16]))));
      TbRelatorio->FieldByName("Valor_Orig")->SetAsFloat(Numero(l[17]));
      texto("GrupoFornec", l[18]);
      texto("DescGrupoFornec", l[19]);
      texto("Conta_Cont", l[20]);
      texto("CNPJ", l[21]);
      texto("Situacao", l[22]);
      texto("Desc_Situacao", l[23]);
      texto("Docto", l[24]);
      data("Dt_Orig", l[25]);
      TbRelatorio->FieldByName("Opcoes")->SetAsString(cbResumido->Checked() ? "S" : "N");
      TbRelatorio->FieldByName("Posicao")->SetAsDateTime(posicao);
      TbRelatorio->FieldByName("Grupo")->SetAsInteger(std::max(RgGrupo->ItemIndex(), 0));
      for (const char* c : {"Valor", "Juro", "Desconto", "Val_Dev", "Val_Pag"}) TbRelatorio->FieldByName(c)->SetAsFloat(0);
    };
    for (const auto& l : Funcoes::consulta::Abre(abertos, p)) {
      TbRelatorio->Append();
      titulo(l);
      TbRelatorio->FieldByName("Valor")->SetAsFloat(Pagar::Arred2(Numero(l[26])));
      TbRelatorio->Post();
    }
    // A later payment joins its title's row of the same company, else makes its own with nothing open today.
    for (const auto& l : Funcoes::consulta::Abre(pagamentos, p)) {
      if (TbRelatorio->Locate("AP;Empresa", std::vector<Variant>{Variant(Texto(l[6])), Variant(Trim(Texto(l[16])))})) {
        TbRelatorio->Edit();
      } else {
        TbRelatorio->Append();
        titulo(l);
      }
      for (const auto& [campo, i] : {std::pair{"Val_Pag", 26}, {"Juro", 27}, {"Desconto", 28}, {"Val_Dev", 29}})
        TbRelatorio->FieldByName(campo)->SetAsFloat(Pagar::Arred2(TbRelatorio->FieldByName(campo)->AsFloat() + Numero(l[i])));
      TbRelatorio->Post();
    }
    const char* const indices[] = {"Codcre;Emissao;AP", "Credor;Emissao;AP", "Classe;Emissao;AP", "Vencto;Emissao;AP"};
    const int g = RgGrupo->ItemIndex();
    TbRelatorio->SetIndexFieldNames(indices[g >= 0 && g <= 3 ? g : 0]);
    TbRelatorio->First();
  } catch (const std::exception& e) {
    TbRelatorio->EnableControls();
    Funcoes::Ocupado(false);
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  TbRelatorio->EnableControls();
  Funcoes::Ocupado(false);
}

void TfmRelPosCtasPagar::BtnImprimirClick(TObject*) {
  if (!prTxReport) prTxReport = new TprTxReport(this);
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WPagPos", this, "", true, false, "", "", false, false, false);
}

void TfmRelPosCtasPagar::BitBtn5Click(TObject*) { Close(); }
