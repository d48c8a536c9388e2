#include "RecCheque.h"

#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "vcl/db.h"
#include "vcl/memds.h"
#include "vcl/props.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;

VX_LAYOUT(TfmRecCheque, VX_MEMBERS(QryDocumento, QryBaixas, QryContTitulo, QryContBaixa, QryCheques, BtImprimir,
                                   BtFechar, prReport)
                            VX_HANDLERS(FormShow, FormClose, BtImprimirClick, BtFecharClick))

namespace {

using Funcoes::consulta::Parametros;

// The rows of a statement into an in-memory list with the statement's columns.
void Carrega(TClientDataSet* d, const String& sql, const Parametros& p) {
  const auto r = Funcoes::consulta::AbreComColunas(sql, p);
  d->Close();
  d->FieldDefs().Clear();
  for (size_t i = 0; i < r.colunas.size(); ++i) {
    const TFieldType t = r.tipos[i];
    if (t == ftString || t == ftWideString || t == ftFixedChar || t == ftMemo)
      d->FieldDefs().Add(r.colunas[i], ftString, 250);
    else if (t == ftDate || t == ftDateTime || t == ftTimeStamp)
      d->FieldDefs().Add(r.colunas[i], ftDate);
    else
      d->FieldDefs().Add(r.colunas[i], ftFloat);
  }
  d->CreateDataSet();
  std::vector<TField*> campos;
  for (const auto& c : r.colunas) campos.push_back(d->FieldByName(c));
  for (const auto& l : r.linhas) {
    d->Append();
    for (size_t i = 0; i < l.size() && i < campos.size(); ++i)
      if (!l[i].IsNull()) campos[i]->SetValue(l[i]);
    d->Post();
  }
  d->First();
}

String Form(const char* nome, const char* campo) {
  auto* f = dynamic_cast<TForm*>(Application->FindComponent(nome));
  auto* e = f ? dynamic_cast<TCustomEdit*>(f->FindComponent(campo)) : nullptr;
  return e ? Trim(e->Text()) : String();
}

}  // namespace

TfmRecCheque::TfmRecCheque(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmRecCheque::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TForm::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TfmRecCheque, "Lancto", o.Lancto, o.Lancto = v.AsString()),
      VX_PROP(TfmRecCheque, "Docto", o.Docto, o.Docto = v.AsString()),
      VX_PROP(TfmRecCheque, "Numero", o.Numero, o.Numero = v.AsString()),
  };
  for (const auto& p : props) out.push_back(&p);
}

void TfmRecCheque::FormShow(TObject*) {
  const String codcli = Form("fmReceber", "txtCod_Cliente"), nome = Form("fmReceber", "txtCliente");
  const String L = Funcoes::DBLocal("RECEBER"), B = Funcoes::DBLocal("RECEBERB");
  Parametros p{{"L", Variant(Lancto)}, {"CLI", Variant(codcli)}, {"NOME", Variant(nome)}};
  const String cli = " CAST(:CLI AS VARCHAR(5)) AS CODCLI, CAST(:NOME AS VARCHAR(100)) AS NOME";
  Carrega(QryDocumento,
          "SELECT DOCTO, CONTA, BANCO, VALOR, DT_LAN, DT_CONT, DT_VENCTO, OBSERVACAO," + cli + ", PENDENTE FROM " +
              Funcoes::DBLocal("CONTACOR") + " WHERE LANCAMENTO = :L",
          p);
  Carrega(QryCheques,
          "SELECT RECEBER.NUMERO, CHEQUE_DUP.BANCO, CHEQUE_DUP.AGENCIA, CHEQUE_DUP.CONTA, CHEQUE_DUP.NUMERO AS CHEQUE,"
          " RECEBER.EMISSOR_CH AS EMISSOR, RECEBER.VALOR2 AS VALOR, CAST(LIST[CHEQUE_DUP.DUPLI, ','] AS VARCHAR(250))"
          " AS DUPLICATAS FROM " +
              Funcoes::DBLocal("CHEQUE_DUP") + " CHEQUE_DUP LEFT JOIN " + L +
              " RECEBER ON (RECEBER.NUMERO_CH = CHEQUE_DUP.NUMERO AND RECEBER.BANCO_CH = CHEQUE_DUP.BANCO AND"
              " RECEBER.AGENCIA_CH = CHEQUE_DUP.AGENCIA AND RECEBER.CONTA_CH = CHEQUE_DUP.CONTA) WHERE CHEQUE_DUP.CHAVE"
              " = :L GROUP BY RECEBER.NUMERO, CHEQUE_DUP.BANCO, CHEQUE_DUP.AGENCIA, CHEQUE_DUP.CONTA,"
              " CHEQUE_DUP.NUMERO, RECEBER.EMISSOR_CH, RECEBER.VALOR2",
          // A blank entry has no cheques.
          {{"L", Variant(Trim(Lancto).empty() ? String("-") : Lancto)}});
  Carrega(QryBaixas,
          "SELECT CAST('R' AS VARCHAR(1)) AS TIPO, RECEBERB.DOCTO, RECEBERB.NUMERO, RECEBERB.DT_PAGTO,"
          " RECEBERB.VALOR_PAGO, RECEBERB.JUROS, RECEBERB.DESCONTO, RECEBERB.DESCONTO2, RECEBERB.DESCONTO3,"
          " RECEBERB.VAL_DEV, RECEBERB.OBS, RECEBER.STATUS," + cli + " FROM " + B + " RECEBERB INNER JOIN " + L +
              " RECEBER ON (RECEBER.NUMERO = RECEBERB.NUMERO) WHERE RECEBERB.LANCAMENTO = :L"
              " UNION ALL SELECT CAST('R' AS VARCHAR(1)), FATURA, NUMERO, DT_VENCTO, VALOR2, JUROS, DESCONTO, 0, 0,"
              " VAL_DEV, OBS, STATUS," + cli + " FROM " + L + " WHERE FATURA = :L AND STATUS = 'A' AND CODCLI = :CLI"
              " UNION ALL SELECT CAST('P' AS VARCHAR(1)), PAGTO1.DOCTO, PAGTO1.NUM_AP, PAGTO1.DT_LAN, PAGTO1.VAL_PAG,"
              " PAGTO1.JURO, PAGTO1.DESCONTO, 0, 0, PAGTO1.VAL_DEV, PAGTO1.OBS, PAGTO.STATUS," + cli + " FROM " + B +
              " RECEBERB INNER JOIN " + L + " RECEBER ON (RECEBER.NUMERO = RECEBERB.NUMERO) INNER JOIN " +
              Funcoes::DBLocal("PAGTO1") + " PAGTO1 ON (PAGTO1.LANCAMENTO = RECEBERB.LANCAMENTO) INNER JOIN " +
              Funcoes::DBLocal("PAGTO") + " PAGTO ON (PAGTO.NUM_AP = PAGTO1.NUM_AP) WHERE PAGTO1.LANCAMENTO = :L AND"
              " PAGTO.STATUS = 'N' AND RECEBER.STATUS = 'CH'",
          p);
  const String contabil =
      "SELECT CONTABIL.DOCTO, CONTABIL.CONTA_D, D.DESCRICAO AS DESC_CONTA_D, CONTABIL.CONTA_C, C.DESCRICAO AS"
      " DESC_CONTA_C, CONTABIL.VALOR, CONTABIL.DATA, CONTABIL.OBSERVACAO FROM " +
      Funcoes::DBLocal("CONTABIL") + " CONTABIL LEFT JOIN " + Funcoes::DBLocal("CONTA_CONT") +
      " D ON (D.CODIGO = CONTABIL.CONTA_D) LEFT JOIN " + Funcoes::DBLocal("CONTA_CONT") +
      " C ON (C.CODIGO = CONTABIL.CONTA_C) WHERE ";
  Carrega(QryContTitulo,
          contabil + "(CONTABIL.NUMERO = :DOC AND CONTABIL.TIPO = 'SF') OR (CONTABIL.NUMERO = :N AND CONTABIL.TIPO IN"
                     " ('AR', 'CR'))",
          {{"DOC", Variant(Docto)}, {"N", Variant(Numero)}});
  Carrega(QryContBaixa, contabil + "CONTABIL.LANCAMENTO = :L", {{"L", Variant(Lancto)}});
}

void TfmRecCheque::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
void TfmRecCheque::BtFecharClick(TObject*) { Close(); }
void TfmRecCheque::BtImprimirClick(TObject*) {
  Funcoes::Chama_RelatorioWin(prReport, "WRecChequeDup", true, this, "", false, "", false, false, false, false);
}
