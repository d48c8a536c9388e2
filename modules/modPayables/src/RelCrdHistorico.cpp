#include "RelCrdHistorico.h"

#include <cmath>

#include "Funcoes/Consulta.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXQuery.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

VX_LAYOUT(TfmRelCrdHistorico,
          VX_MEMBERS(dteEmiIni, dteEmiFim, dteVctIni, dteVctFim, DtEntIni, DtEntFim, edtFornecedor, EdtNomeFornec,
                     edt_Hist, PqAFornecedor, PqHistorico, SpeedButton1, rdbTipoDuplicata, rgOrdem, cbTipoAP,
                     cbTipoAnt, cbTipoOrc, cbTotalMes, cbResumo, cbRelEmpresa, BtnExecutaSQL, BtnImprimir, BitBtn5,
                     TbRelatorio, DsRelatorio, DBGridRelatorio, prReport)
              VX_HANDLERS(FormCreate, FormClose, edtFornecedorChange, PqFechaPesquisa, SpeedButton1Click,
                          BtnExecutaSQLClick, BtnImprimirClick, BitBtn5Click))

TfmRelCrdHistorico::TfmRelCrdHistorico(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmRelCrdHistorico::FormCreate(TObject*) {
  TbRelatorio->SetDatabase(Tabela->IBDatabase);
  for (TVXDateEdit* d : {dteEmiIni, dteVctIni, DtEntIni}) d->SetDate(EncodeDate(1980, 1, 1));
  for (TVXDateEdit* d : {dteEmiFim, dteVctFim, DtEntFim}) d->SetDate(EncodeDate(2050, 12, 31));
}

void TfmRelCrdHistorico::FormClose(TObject*, TCloseAction& Action) {
  TbRelatorio->Close();
  Action = caFree;
}

void TfmRelCrdHistorico::edtFornecedorChange(TObject*) {
  EdtNomeFornec->SetText(Funcoes::consulta::Descricao("ENTIDADE", "NOME", "CODCLI", edtFornecedor->Text()));
}

void TfmRelCrdHistorico::PqFechaPesquisa(TObject* Sender) {
  if (Sender == PqAFornecedor) {
    const String v = Trim(Funcoes::consulta::Texto(PqAFornecedor->RetornoPesquisa("CODCLI")));
    if (!v.empty()) edtFornecedor->SetText(v);
  } else if (Sender == PqHistorico) {
    const String v = Trim(Funcoes::consulta::Texto(PqHistorico->RetornoPesquisa("HISTORICO")));
    if (!v.empty()) edt_Hist->SetText(Trim(edt_Hist->Text()).empty() ? v : edt_Hist->Text() + "," + v);
  }
}

void TfmRelCrdHistorico::SpeedButton1Click(TObject*) { edt_Hist->SetText(""); }

void TfmRelCrdHistorico::BtnExecutaSQLClick(TObject*) {
  TbRelatorio->Close();
  TDateTime datas[6];
  TVXDateEdit* const edits[6] = {dteVctIni, dteVctFim, dteEmiIni, dteEmiFim, DtEntIni, DtEntFim};
  for (int i = 0; i < 6; ++i)
    if (!TVXDateEdit::TextoEhData(Trim(edits[i]->Text()), &datas[i])) {
      Application->MessageBox("Data inválida.", Caption(), MB_ICONINFORMATION);
      if (edits[i]->CanFocus()) SetActiveControl(edits[i]);
      return;
    }
  const String opcoes = String(cbTotalMes->Checked() ? "S" : "N") + (cbResumo->Checked() ? "S" : "N");
  String s =
      "SELECT PAGTO.CODCRE, FORNECED.NOME, PAGTO.STATUS, PAGTO.DUPLI, PAGTO.NUM_AP, PAGTO.DT_ATUAL AS DT_ENTRADA, "
      "PAGTO.DT_EMI AS EMISSAO, PAGTO.DT_VEN AS VENCTO, PAGTO.OBS AS OBSERVACAO, PAGTO.HISTORICO, HISTCP.DESCRICAO, "
      "PAGTO.VALOR, (PAGTO.VALOR + PAGTO.JUROS - PAGTO.VAL_PAG - PAGTO.DESCONTO - PAGTO.VAL_DEV) AS SALDO, "
      "PAGTO.DESCONTO, PAGTO.JUROS, PAGTO.VAL_DEV, CAST(:OPCOES AS VARCHAR(2)) AS OPCOES, "
      "CAST('{}' AS VARCHAR(4)) AS EMPRESA, CAST(:VI AS VARCHAR(8)) AS VI, CAST(:VF AS VARCHAR(8)) AS VF, "
      "CAST(:EI AS VARCHAR(8)) AS EI, CAST(:EF AS VARCHAR(8)) AS EF "
      "FROM {PAGTO} PAGTO "
      "LEFT OUTER JOIN {ENTIDADE} FORNECED ON (PAGTO.CODCRE = FORNECED.CODCLI) "
      "LEFT OUTER JOIN {HISTCP} HISTCP ON (PAGTO.HISTORICO = HISTCP.HISTORICO) "
      "WHERE 1 = 1 ";
  Funcoes::consulta::Parametros p{{"OPCOES", Variant(opcoes)}};
  const char* const nomes[4] = {"VI", "VF", "EI", "EF"};
  for (int i = 0; i < 4; ++i) p.push_back({nomes[i], Variant(FormatDateTime("dd/mm/yy", datas[i]))});
  const int situacao = rdbTipoDuplicata->ItemIndex();
  if (situacao == 1) s += "AND (PAGTO.VALOR + PAGTO.JUROS - (PAGTO.VAL_PAG + PAGTO.DESCONTO + PAGTO.VAL_DEV)) > 0 ";
  if (situacao == 2) s += "AND (PAGTO.VALOR + PAGTO.JUROS - (PAGTO.VAL_PAG + PAGTO.DESCONTO + PAGTO.VAL_DEV)) <= 0 ";
  if (!Trim(edtFornecedor->Text()).empty()) {
    s += "AND PAGTO.CODCRE = :FORN ";
    p.push_back({"FORN", Variant(Trim(edtFornecedor->Text()))});
  }
  std::vector<String> historicos;
  String resto = edt_Hist->Text();
  while (!resto.empty()) {
    const size_t v = resto.find(',');
    String codigo = Trim(resto.substr(0, v));
    if (codigo.size() >= 2 && codigo.front() == '\'' && codigo.back() == '\'') codigo = codigo.substr(1, codigo.size() - 2);
    if (!codigo.empty()) historicos.push_back(codigo);
    resto = v == String::npos ? String() : resto.substr(v + 1);
  }
  s += Funcoes::consulta::CondicaoEm("PAGTO.HISTORICO", "HI", historicos, p);
  s += "AND PAGTO.DT_EMI >= :EMI1 AND PAGTO.DT_EMI <= :EMI2 AND PAGTO.DT_VEN >= :VEN1 AND PAGTO.DT_VEN <= :VEN2 "
       "AND PAGTO.DT_ATUAL >= :ENT1 AND PAGTO.DT_ATUAL <= :ENT2 ";
  const char* const datasNomes[6] = {"VEN1", "VEN2", "EMI1", "EMI2", "ENT1", "ENT2"};
  for (int i = 0; i < 6; ++i) p.push_back({datasNomes[i], Variant::FromDate(std::floor(datas[i]))});
  s += "AND (PAGTO.STATUS IS NULL OR PAGTO.STATUS = ''";
  if (cbTipoAP->Checked()) s += " OR PAGTO.STATUS = 'N'";
  if (cbTipoAnt->Checked()) s += " OR PAGTO.STATUS = 'A'";
  if (cbTipoOrc->Checked()) s += " OR PAGTO.STATUS = 'O'";
  s += ") ";
  s = cbRelEmpresa->Checked() ? Funcoes::UnionTodasEmpresas(s, "PAGTO", true) : Funcoes::DBLocal_SQL(s);
  s += rgOrdem->ItemIndex() == 1 ? " ORDER BY 10, 2" : " ORDER BY 10, 8, 6";
  Funcoes::Ocupado(true, this);
  try {
    TbRelatorio->SQL().SetText(s);
    for (const auto& [nome, valor] : p) TbRelatorio->ParamByName(nome)->Value = valor;
    TbRelatorio->Open();
    for (const char* c : {"VALOR", "SALDO", "DESCONTO", "JUROS", "VAL_DEV"})
      if (auto* n = dynamic_cast<TNumericField*>(TbRelatorio->FindField(c))) n->SetDisplayFormat("###,##0.00");
  } catch (const std::exception& e) {
    Funcoes::Ocupado(false);
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  Funcoes::Ocupado(false);
}

void TfmRelCrdHistorico::BtnImprimirClick(TObject*) {
  if (!prTxReport) prTxReport = new TprTxReport(this);
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WPagHistorico", this, "", true, false, "", "", false, false, false);
}

void TfmRelCrdHistorico::BitBtn5Click(TObject*) { Close(); }
