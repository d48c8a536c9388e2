#include "PagCheque.h"

#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXQuery.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

TfmPagCheque* fmPagCheque = nullptr;

VX_LAYOUT(TfmPagCheque,
          VX_MEMBERS(QryCheque, QryBaixas, QryCont1, QryCont, QryCH, DsCheque, DsBaixas, DsCont1, DsCont, DsCH,
                     DBGridCheque, DBGridBaixas, DBGridCont1, DBGridCont, DBGridCH, BitBtn2)
              VX_HANDLERS(FormShow, FormClose, BitBtn2Click))

namespace {

const char* const kContabil =
    "SELECT CONTABIL.DOCTO, CONTABIL.CONTA_D, CONTA_D.DESCRICAO AS DESC_CONTA_D, CONTABIL.CONTA_C, "
    "CONTA_C.DESCRICAO AS DESC_CONTA_C, CONTABIL.VALOR, CONTABIL.DATA, CONTABIL.OBSERVACAO "
    "FROM {CONTABIL} CONTABIL "
    "LEFT OUTER JOIN {CONTA_CONT} CONTA_D ON (CONTABIL.CONTA_D = CONTA_D.CODIGO) "
    "LEFT OUTER JOIN {CONTA_CONT} CONTA_C ON (CONTABIL.CONTA_C = CONTA_C.CODIGO) ";

void Abre(TVXQuery* q, const String& sql, const Funcoes::consulta::Parametros& p) {
  q->Close();
  q->SQL().SetText(sql);
  for (const auto& [nome, valor] : p) q->ParamByName(nome)->Value = valor;
  q->Open();
  for (TField* f : q->Fields().List())
    if (auto* n = dynamic_cast<TNumericField*>(f)) n->SetDisplayFormat(",0.00");
}

}  // namespace

TfmPagCheque::TfmPagCheque(TComponent* AOwner) : TForm(AOwner) {
  LoadLayout(this);
  fmPagCheque = this;
  for (TVXQuery* q : {QryCheque, QryBaixas, QryCont1, QryCont, QryCH}) q->SetDatabase(Tabela->IBDatabase);
}

void TfmPagCheque::AbreConsultas() {
  const Variant lancto(Trim(Lancto)), numero(Trim(Numero)), docto(Trim(Docto));
  Abre(QryCheque,
       Funcoes::DBLocal_SQL("SELECT CONTACOR.DOCTO, CONTACOR.CONTA, CONTACOR.BANCO, CONTACOR.DT_LAN, CONTACOR.VALOR, "
                            "CONTACOR.DT_CONT, CONTACOR.DT_VENCTO, CONTACOR.OBSERVACAO FROM {CONTACOR} CONTACOR "
                            "WHERE (CONTACOR.LANCAMENTO = :L) OR (CONTACOR.DOCTO = :N AND CONTACOR.TIPO = 'P' "
                            "AND CONTACOR.TIPO_DOC = 'DP')"),
       {{"L", lancto}, {"N", numero}});
  Abre(QryCH,
       Funcoes::DBLocal_SQL(
           "SELECT CON.LANCAMENTO, REC.NUMERO, REC.NUMERO_CH, REC.EMISSOR_CH, ENT.NOME AS CLIENTE, REC.VALOR "
           "FROM {PAGTO} PG INNER JOIN {PAGTO1} PG1 ON (PG1.NUM_AP = PG.NUM_AP) "
           "INNER JOIN {CONTACOR} CON ON (CON.LANCAMENTO = PG1.LANCAMENTO) "
           "INNER JOIN {RECEBERB} RECB ON (CON.LANCAMENTO = RECB.LANCAMENTO) "
           "INNER JOIN {RECEBER} REC ON (RECB.NUMERO = REC.NUMERO) "
           "INNER JOIN {ENTIDADE} ENT ON (ENT.CODCLI = REC.CODCLI) "
           "WHERE PG.NUM_AP = :N AND REC.STATUS = 'CH' "
           "GROUP BY CON.LANCAMENTO, REC.NUMERO, REC.NUMERO_CH, REC.EMISSOR_CH, ENT.NOME, REC.VALOR "
           "ORDER BY CON.LANCAMENTO, REC.NUMERO, REC.NUMERO_CH, REC.EMISSOR_CH, ENT.NOME, REC.VALOR"),
       {{"N", numero}});
  Abre(QryBaixas,
       Funcoes::UnionTodasEmpresas("SELECT PAGTO1.DOCTO, PAGTO1.NUM_AP, PAGTO1.DT_LAN, PAGTO1.VAL_PAG, "
                                   "PAGTO1.DESCONTO, PAGTO1.JURO, PAGTO1.OBS, CAST('{}' AS VARCHAR(4)) AS EMPRESA "
                                   "FROM {PAGTO1} PAGTO1 WHERE PAGTO1.LANCAMENTO = :L",
                                   "", true),
       {{"L", lancto}});
  String titulo = String(kContabil) + "WHERE (CONTABIL.NUMERO = :N AND CONTABIL.TIPO = 'CP') "
                                      "OR (CONTABIL.NUMERO = :D AND CONTABIL.TIPO = 'EF'";
  Funcoes::consulta::Parametros p{{"N", numero}, {"D", docto}};
  if (!Trim(Fornecedor).empty()) {
    titulo += " AND CONTABIL.CODCLI = :F";
    p.push_back({"F", Variant(Trim(Fornecedor))});
  }
  Abre(QryCont1, Funcoes::DBLocal_SQL(titulo + ")"), p);
  const String m = Funcoes::consulta::Primeiro(
      "SELECT MAX(LANCAMENTO) FROM " + Funcoes::DBLocal("CONTACOR") + " WHERE DOCTO = :N AND TIPO = 'P' AND TIPO_DOC = 'DP'",
      {{"N", numero}});
  Abre(QryCont,
       Funcoes::DBLocal_SQL(String(kContabil) + "WHERE (CONTABIL.LANCAMENTO = :L) OR (CONTABIL.LANCAMENTO = :M)"),
       {{"L", lancto}, {"M", Variant(m)}});
}

void TfmPagCheque::FormShow(TObject*) {
  try {
    AbreConsultas();
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
  }
  if (BitBtn2->CanFocus()) SetActiveControl(BitBtn2);
}

void TfmPagCheque::FormClose(TObject*, TCloseAction& Action) {
  if (fmPagCheque == this) fmPagCheque = nullptr;
  Action = caFree;
}

void TfmPagCheque::BitBtn2Click(TObject*) { Close(); }
