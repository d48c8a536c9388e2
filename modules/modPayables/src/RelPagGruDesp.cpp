#include "RelPagGruDesp.h"

#include <cmath>

#include "DataTela.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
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

VX_LAYOUT(TfmRelPagGruDesp,
          VX_MEMBERS(DtIni, DtFim, DtVencIni, DtVencFim, Edt_Situa, EdtDesSituacao, edt_fornecedor, EdtNomeFornec,
                     edt_Grupo, EdtDesSubGrupo, PqSituacao, PqAFornecedor, PqAClasse, CbEmpresa, BtnExecutaSQL,
                     BtnImprimir, BitBtn5, tbRelatorio, DsRelatorio, DBGrid1, prReport)
              VX_HANDLERS(FormCreate, FormClose, CodigoChange, PqFechaPesquisa, BtnExecutaSQLClick, BtnImprimirClick,
                          BitBtn5Click))

namespace {

struct Campo {
  const char* nome;
  TFieldType tipo;
  int tamanho;
};
const Campo kCampos[] = {
    {"AP", ftString, 6},        {"DUPLI", ftString, 18},   {"CODCRE", ftString, 5},  {"CREDOR", ftString, 80},
    {"CODBAN", ftString, 3},    {"BANCO", ftString, 40},   {"CONTA", ftString, 12},  {"VALOR", ftFloat, 0},
    {"JURO", ftFloat, 0},       {"DESCONTO", ftFloat, 0},  {"OBS", ftString, 100},   {"EMISSAO", ftDate, 0},
    {"VENCTO", ftDate, 0},      {"STATUS", ftString, 2},   {"OPCOES", ftString, 10}, {"POSICAO", ftDate, 0},
    {"SITUACODIGO", ftString, 5}, {"SITUADESCRICAO", ftString, 50}, {"DIADASEMANA", ftString, 15},
    {"EMPRESA", ftString, 4},
};

const char* const kDias[] = {"Domingo", "Segunda-feira", "Terça-feira", "Quarta-feira", "Quinta-feira", "Sexta-feira",
                             "Sabado"};

}  // namespace

TfmRelPagGruDesp::TfmRelPagGruDesp(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmRelPagGruDesp::FormCreate(TObject*) {
  for (TVXDateEdit* d : {DtIni, DtVencIni}) d->SetDate(EncodeDate(2000, 1, 1));
  for (TVXDateEdit* d : {DtFim, DtVencFim}) d->SetDate(EncodeDate(2050, 1, 1));
  tbRelatorio->FieldDefs().Clear();
  for (const Campo& c : kCampos) tbRelatorio->FieldDefs().Add(c.nome, c.tipo, c.tamanho);
  tbRelatorio->CreateDataSet();
  for (const char* c : {"VALOR", "JURO", "DESCONTO"})
    if (auto* n = dynamic_cast<TNumericField*>(tbRelatorio->FindField(c))) n->SetDisplayFormat("###,##0.00");
}

void TfmRelPagGruDesp::FormClose(TObject*, TCloseAction& Action) {
  tbRelatorio->Close();
  Action = caFree;
}

void TfmRelPagGruDesp::CodigoChange(TObject* Sender) {
  using Funcoes::consulta::Descricao;
  if (Sender == Edt_Situa) EdtDesSituacao->SetText(Descricao("TABSIT", "DESCRICAO", "CODIGO", Edt_Situa->Text()));
  if (Sender == edt_fornecedor)
    EdtNomeFornec->SetText(Descricao("ENTIDADE", "NOME", "CODCLI", edt_fornecedor->Text()));
  if (Sender == edt_Grupo) EdtDesSubGrupo->SetText(Descricao("SUBGRUPO", "DESCRICAO", "CODIGO", edt_Grupo->Text()));
}

void TfmRelPagGruDesp::PqFechaPesquisa(TObject* Sender) {
  const std::pair<TPesquisa*, std::pair<TEdit*, const char*>> pares[] = {
      {PqSituacao, {Edt_Situa, "CODIGO"}}, {PqAFornecedor, {edt_fornecedor, "CODCLI"}}, {PqAClasse, {edt_Grupo, "CODIGO"}}};
  for (const auto& [pq, alvo] : pares)
    if (Sender == pq) {
      const String v = Trim(Funcoes::consulta::Texto(pq->RetornoPesquisa(alvo.second)));
      if (!v.empty()) alvo.first->SetText(v);
    }
}

void TfmRelPagGruDesp::BtnExecutaSQLClick(TObject*) {
  const TDateTime posicao = pagar::DiaDe(DtIni);
  Funcoes::consulta::Parametros p{{"EMI1", Variant::FromDate(posicao)},
                                  {"EMI2", Variant::FromDate(pagar::DiaDe(DtFim))},
                                  {"VEN1", Variant::FromDate(pagar::DiaDe(DtVencIni))},
                                  {"VEN2", Variant::FromDate(pagar::DiaDe(DtVencFim))}};
  String filtros = "AND PAGTO.DT_EMI >= :EMI1 AND PAGTO.DT_EMI <= :EMI2 AND PAGTO.DT_VEN >= :VEN1 "
                   "AND PAGTO.DT_VEN <= :VEN2 ";
  String comuns;
  const String classe = edt_Grupo->Text();
  if (Trim(classe).empty()) {
    comuns += "AND PAGTO.NUM_OS <> 'ADTO' ";
  } else {
    comuns += "AND PAGTO.NUM_OS = :CLASSE ";
    if (UpperCase(Trim(classe)) != "ADTO") comuns += "AND PAGTO.NUM_OS <> 'ADTO' ";
    p.push_back({"CLASSE", Variant(classe)});
  }
  if (!Trim(edt_fornecedor->Text()).empty()) {
    comuns += "AND PAGTO.CODCRE = :FORN ";
    p.push_back({"FORN", Variant(Trim(edt_fornecedor->Text()))});
  }
  if (!Trim(Edt_Situa->Text()).empty()) {
    comuns += "AND PAGTO.SITUACAO = :SIT ";
    p.push_back({"SIT", Variant(Trim(Edt_Situa->Text()))});
  }
  const String juncoes = "LEFT OUTER JOIN {CADBAN} CADBAN ON (PAGTO.BANCO = CADBAN.BANCO) "
                         "LEFT OUTER JOIN {ENTIDADE} FORNECED ON (PAGTO.CODCRE = FORNECED.CODCLI) "
                         "LEFT OUTER JOIN {SUBGRUPO} SUBGRUPO ON (PAGTO.NUM_OS = SUBGRUPO.CODIGO) "
                         "LEFT OUTER JOIN {TABSIT} SITUACAO ON (PAGTO.SITUACAO = SITUACAO.CODIGO) ";
  // Both lists give, in this order: NUM_AP, DUPLI, CODCRE, NOME, BANCO, NOME_BANCO, CONTAD, amount, interest,
  // discount, OBS, DT_EMI, DT_VEN, STATUS, situation code and description, company.
  const String colunas = "PAGTO.NUM_AP, PAGTO.DUPLI, PAGTO.CODCRE, FORNECED.NOME, PAGTO.BANCO, CADBAN.NOME_BANCO, "
                         "FORNECED.CONTAD, ";
  const String resto = "PAGTO.OBS, PAGTO.DT_EMI, PAGTO.DT_VEN, PAGTO.STATUS, SITUACAO.CODIGO, SITUACAO.DESCRICAO, "
                       "CAST('{}' AS VARCHAR(4)) AS EMPRESA ";
  String abertos = "SELECT " + colunas +
                   "(PAGTO.VALOR + PAGTO.JUROS) - (PAGTO.DESCONTO + PAGTO.VAL_PAG) AS VALOR, "
                   "CAST(0 AS DOUBLE PRECISION) AS JURO, CAST(0 AS DOUBLE PRECISION) AS DESCONTO, " + resto +
                   "FROM {PAGTO} PAGTO " + juncoes + "WHERE 1 = 1 " + filtros +
                   "AND ((PAGTO.VALOR + PAGTO.JUROS) - (PAGTO.DESCONTO + PAGTO.VAL_PAG)) > 0 AND PAGTO.STATUS = 'N' " +
                   comuns;
  String pagamentos = "SELECT " + colunas + "PAGTO1.VAL_PAG, PAGTO1.JURO, PAGTO1.DESCONTO, " + resto +
                      "FROM {PAGTO1} PAGTO1 LEFT OUTER JOIN {PAGTO} PAGTO ON (PAGTO1.NUM_AP = PAGTO.NUM_AP) " + juncoes +
                      "WHERE (PAGTO1.VAL_PAG + PAGTO1.JURO + PAGTO1.DESCONTO) > 0 " + filtros + comuns;
  const bool todas = CbEmpresa->Checked();
  abertos = (todas ? Funcoes::UnionTodasEmpresas(abertos, "PAGTO", true) : Funcoes::DBLocal_SQL(abertos)) +
            " ORDER BY 13, 15, 4";
  pagamentos = (todas ? Funcoes::UnionTodasEmpresas(pagamentos, "PAGTO1", true) : Funcoes::DBLocal_SQL(pagamentos)) +
               " ORDER BY 13, 15, 4";

  using Funcoes::consulta::Numero;
  using Funcoes::consulta::Texto;
  Funcoes::Ocupado(true, this);
  tbRelatorio->DisableControls();
  try {
    tbRelatorio->SetIndexFieldNames("");
    tbRelatorio->EmptyDataSet();
    auto preenche = [&](const std::vector<Variant>& l) {
      const char* const textos[] = {"AP", "DUPLI", "CODCRE", "CREDOR", "CODBAN", "BANCO", "CONTA"};
      for (int i = 0; i < 7; ++i) tbRelatorio->FieldByName(textos[i])->SetAsString(Texto(l[i]));
      tbRelatorio->FieldByName("VALOR")->SetAsFloat(Pagar::Arred2(Numero(l[7])));
      tbRelatorio->FieldByName("JURO")->SetAsFloat(Pagar::Arred2(Numero(l[8])));
      tbRelatorio->FieldByName("DESCONTO")->SetAsFloat(Pagar::Arred2(Numero(l[9])));
      tbRelatorio->FieldByName("OBS")->SetAsString(Texto(l[10]));
      if (!l[11].IsNull()) tbRelatorio->FieldByName("EMISSAO")->SetAsDateTime(std::floor(l[11].AsDateTime()));
      if (!l[12].IsNull()) {
        const TDateTime v = std::floor(l[12].AsDateTime());
        tbRelatorio->FieldByName("VENCTO")->SetAsDateTime(v);
        tbRelatorio->FieldByName("DIADASEMANA")->SetAsString(kDias[DayOfWeek(v) - 1]);
      }
      tbRelatorio->FieldByName("STATUS")->SetAsString(Texto(l[13]));
      tbRelatorio->FieldByName("OPCOES")->SetAsString("");
      tbRelatorio->FieldByName("POSICAO")->SetAsDateTime(posicao);
      tbRelatorio->FieldByName("SITUACODIGO")->SetAsString(Texto(l[14]));
      tbRelatorio->FieldByName("SITUADESCRICAO")->SetAsString(Texto(l[15]));
      tbRelatorio->FieldByName("EMPRESA")->SetAsString(Trim(Texto(l[16])));
    };
    for (const auto& l : Funcoes::consulta::Abre(abertos, p)) {
      tbRelatorio->Append();
      preenche(l);
      tbRelatorio->Post();
    }
    // A payment joins its payable's row of the same company, else makes its own.
    for (const auto& l : Funcoes::consulta::Abre(pagamentos, p)) {
      if (tbRelatorio->Locate("AP;EMPRESA", std::vector<Variant>{Variant(Texto(l[0])), Variant(Trim(Texto(l[16])))})) {
        tbRelatorio->Edit();
        for (const auto& [campo, i] : {std::pair{"VALOR", 7}, {"JURO", 8}, {"DESCONTO", 9}})
          tbRelatorio->FieldByName(campo)->SetAsFloat(Pagar::Arred2(tbRelatorio->FieldByName(campo)->AsFloat() + Numero(l[i])));
      } else {
        tbRelatorio->Append();
        preenche(l);
      }
      tbRelatorio->Post();
    }
    tbRelatorio->SetIndexFieldNames("VENCTO;SITUADESCRICAO;CREDOR");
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

void TfmRelPagGruDesp::BtnImprimirClick(TObject*) {
  if (!prTxReport) prTxReport = new TprTxReport(this);
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WRelPagGruDesp", this, "", true, false, "", "", false, false, false);
}

void TfmRelPagGruDesp::BitBtn5Click(TObject*) { Close(); }
