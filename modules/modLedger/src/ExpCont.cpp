#include "ExpCont.h"

#include "Contabilidade.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/RelExporta.h"
#include "Funcoes/Relatorios.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXQuery.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace Contabilidade;

VX_LAYOUT(TfmExpCont,
          VX_MEMBERS(EdtDataIni, EdtDataFim, DtBaixaIni, DtBaixaFim, CbTipo, CbLayout, EdtTipo, EdtArquivo, BtnAddTipo,
                     BtnLimpaTipo, BtnExportar, BtnImprimir, BtnFechar, CbCentro, CbFiscal, RgExp, TbPagto, QryAux,
                     DBGrid1, prReport, prTxReport)
              VX_HANDLERS(FormCreate, FormClose, BtnAddTipoClick, BtnLimpaTipoClick, DataFimExit, BtnExportarClick,
                          BtnImprimirClick, BtnFecharClick))

namespace {

Variant Limite(TVXDateEdit* e) {
  TDateTime d = 0;
  return TryStrToDate(Trim(e->Text()), d) ? Variant::FromDate(d) : Variant();
}

}  // namespace

TfmExpCont::TfmExpCont(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmExpCont::FormCreate(TObject*) {
  EdtDataIni->SetText("01/01/1900");
  EdtDataFim->SetText("01/01/2050");
  DtBaixaIni->SetText(DateToStr(Date()));
  DtBaixaFim->SetText(DateToStr(Date()));
  CbTipo->SetItemIndex(0);
  CbLayout->SetItemIndex(0);
  CbFiscal->SetChecked(Parametro("FIN", 40) == "S");
  QryAux->SetDatabase(Tabela->IBDatabase);
  for (const char* n : {"TbPagto", "QryAux"}) {
    prReport->AddDataSet(n, dynamic_cast<TDataSet*>(FindComponent(n)));
    prTxReport->AddDataSet(n, dynamic_cast<TDataSet*>(FindComponent(n)));
  }
  prTxReport->AddDataSet("fmExpCont.QryAux", QryAux);
}

void TfmExpCont::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
void TfmExpCont::BtnFecharClick(TObject*) { Close(); }

void TfmExpCont::BtnAddTipoClick(TObject*) {
  if (CbTipo->ItemIndex() <= 0) return;
  const String codigo = "'" + Copy(CbTipo->Text(), 1, 2) + "'";
  EdtTipo->SetText(Trim(EdtTipo->Text()).empty() ? codigo : EdtTipo->Text() + "," + codigo);
  CbTipo->SetItemIndex(0);
}

void TfmExpCont::BtnLimpaTipoClick(TObject*) { EdtTipo->SetText(""); }

// The file's name proposed from the posting period's end (day and month): it is the name the file
// is offered for download under.
void TfmExpCont::DataFimExit(TObject*) {
  const String fim = EdtDataFim->Text();
  EdtArquivo->SetText("Exp" + Copy(fim, 1, 2) + Copy(fim, 4, 2) + ".txt");
}

String TfmExpCont::NomeTemplate() const {
  const int layout = CbLayout->ItemIndex();
  return layout > 0 ? "TExpPagar" + IntToStr(layout) : String("TExpPagar");
}

void TfmExpCont::CriaLista(bool centros) {
  TbPagto->Close();
  TbPagto->SetFiltered(false);
  TbPagto->SetFilter("");
  TbPagto->SetIndexFieldNames("");
  TbPagto->Fields().Clear();
  TbPagto->FieldDefs().Clear();
  struct TCampo {
    const char* nome;
    TFieldType tipo;
    int tamanho;
  };
  for (const TCampo& c : {TCampo{"Lancto", ftString, 7}, {"Docto", ftString, 10}, {"ContaD", ftString, 8},
                          {"ContaD2", ftString, 50}, {"ContaC", ftString, 8}, {"ContaC2", ftString, 50},
                          {"Valor", ftFloat, 0}, {"Data", ftDateTime, 0}, {"Historico", ftString, 200},
                          {"Cod_Hist", ftString, 4}, {"Tipo", ftString, 2}, {"Operacao", ftString, 1},
                          {"Conta_R", ftString, 8}, {"ParCCusto", ftString, 1}, {"CodCli", ftString, 5},
                          {"Nome", ftString, 100}, {"Numero", ftString, 12}, {"CNPJ", ftString, 18}})
    TbPagto->FieldDefs().Add(c.nome, c.tipo, c.tamanho);
  if (centros)
    for (int n = 1; n <= 15; ++n) {
      TbPagto->FieldDefs().Add("CentroCusto" + IntToStr(n), ftString, 4);
      TbPagto->FieldDefs().Add("Val_CCusto" + IntToStr(n), ftFloat);
    }
  TbPagto->CreateDataSet();
}

void TfmExpCont::MontaLinhas() {
  const bool centros = CbCentro->Checked();
  CriaLista(centros);
  String sql =
      "SELECT CONTABIL.*, SD.DESCRICAO AS DESC_CONTAD, SC.DESCRICAO AS DESC_CONTAC, RECEBER.CODCLI AS COD_CLI_REC,"
      " CLI.NOME AS NOME_REC, CLI.CNPJ AS CNPJ_REC, PG.NUM_AP, PG.HISTORICO, PG.CODCRE, PG.NOME_ENT, PG.CNPJ_PGTO,"
      " CC.CONTA2 AS CONTA_C2, CD.CONTA2 AS CONTA_D2 FROM {CONTABIL} CONTABIL"
      " LEFT JOIN {SUBGRUPO} SD ON (SD.CODIGO = CONTABIL.CONTA_D)"
      " LEFT JOIN {SUBGRUPO} SC ON (SC.CODIGO = CONTABIL.CONTA_C)"
      " LEFT JOIN {RECEBER} RECEBER ON (RECEBER.NUMERO = CONTABIL.NUMERO)"
      " LEFT JOIN {ENTIDADE} CLI ON (CLI.CODCLI = RECEBER.CODCLI)"
      " LEFT JOIN {CONTA_CONT} CC ON (CC.CODIGO = CONTABIL.CONTA_C)"
      " LEFT JOIN {CONTA_CONT} CD ON (CD.CODIGO = CONTABIL.CONTA_D)"
      " LEFT JOIN (SELECT P.HISTORICO, P.CODCRE, E.NOME AS NOME_ENT, P.DOCTO, P.DUPLI, P1.LANCAMENTO,"
      " E.CNPJ AS CNPJ_PGTO, MAX(P.NUM_AP) AS NUM_AP FROM {PAGTO1} P1 INNER JOIN {PAGTO} P ON (P.NUM_AP = P1.NUM_AP)"
      " LEFT JOIN {ENTIDADE} E ON (E.CODCLI = P.CODCRE)"
      " GROUP BY P.HISTORICO, P.CODCRE, E.NOME, P.DOCTO, P.DUPLI, P1.LANCAMENTO, E.CNPJ) PG"
      " ON ((PG.DOCTO = CONTABIL.NUMERO OR PG.DUPLI = CONTABIL.NUMERO) AND PG.LANCAMENTO = CONTABIL.LANCAMENTO)"
      " WHERE CONTABIL.DATA_LAN >= :LI AND CONTABIL.DATA_LAN <= :LF AND CONTABIL.DATA >= :CI AND CONTABIL.DATA <= :CF";
  Parametros p{{"LI", Limite(EdtDataIni)}, {"LF", Limite(EdtDataFim)}, {"CI", Limite(DtBaixaIni)},
               {"CF", Limite(DtBaixaFim)}};
  if (!CbFiscal->Checked()) sql += " AND CONTABIL.TIPO NOT IN ('DF', 'EF', 'SF', 'CR', 'CP')";
  if (!Trim(EdtTipo->Text()).empty())
    sql += " " + Funcoes::consulta::CondicaoEm("CONTABIL.TIPO", "TP",
                                               Funcoes::consulta::CodigosDaLista(EdtTipo->Text()), p);
  else if (CbTipo->ItemIndex() > 0) {
    sql += " AND CONTABIL.TIPO = :TIPO";
    p.push_back({"TIPO", Variant(Copy(CbTipo->Text(), 1, 2))});
  }
  sql += " ORDER BY CONTABIL.DOCTO, CONTABIL.LANCAMENTO, CONTABIL.ORDEM";
  QryAux->Close();
  QryAux->SQL().SetText(Funcoes::DBLocal_SQL(sql));
  for (auto& [nome, valor] : p) QryAux->ParamByName(nome)->Value = valor;
  QryAux->Open();

  const String parCentro = centros ? "S" : "N";
  auto txt = [&](const char* campo) { return Trim(QryAux->FieldByName(campo)->AsString()); };
  for (QryAux->First(); !QryAux->Eof(); QryAux->Next()) {
    const String lancto = txt("LANCAMENTO"), tipo = txt("TIPO"), operacao = txt("OPERACAO"), obs = txt("OBSERVACAO");
    const Variant data = QryAux->FieldByName("DATA")->Value();
    const double valor = QryAux->FieldByName("VALOR")->AsFloat();
    const String descDebito = txt("DESC_CONTAD").empty() ? obs : txt("DESC_CONTAD");
    const String descCredito = tipo == "RR" ? txt("NOME_REC") : txt("DESC_CONTAC").empty() ? obs : txt("DESC_CONTAC");
    const bool receita = operacao == "+";
    const String docCredito = receita ? txt("NUMERO") : txt("DOCTO");
    const String docDebito = receita ? txt("DOCTO") : txt("NUMERO");
    const String codcli = receita ? txt("COD_CLI_REC") : txt("CODCRE");
    const String nome = receita ? txt("NOME_REC") : txt("NOME_ENT");
    const String cnpj = receita ? txt("CNPJ_REC") : txt("CNPJ_PGTO");
    auto soma = [&](const String& historico) {
      TbPagto->Edit();
      TbPagto->FieldByName("Valor")->SetAsFloat(TbPagto->FieldByName("Valor")->AsFloat() + valor);
      TbPagto->FieldByName("Historico")->SetAsString(historico);
      TbPagto->Post();
    };
    auto nova = [&](bool credito, const String& historico) {
      TbPagto->Append();
      TbPagto->FieldByName("Lancto")->SetAsString(lancto);
      TbPagto->FieldByName("Docto")->SetAsString(txt("DOCTO"));
      TbPagto->FieldByName("Valor")->SetAsFloat(valor);
      TbPagto->FieldByName("Data")->SetValue(data);
      TbPagto->FieldByName("Numero")->SetAsString(txt("NUMERO"));
      TbPagto->FieldByName("Tipo")->SetAsString(tipo);
      TbPagto->FieldByName("Historico")->SetAsString(historico);
      TbPagto->FieldByName("Cod_Hist")->SetAsString(txt("HISTORICO"));
      TbPagto->FieldByName("CodCli")->SetAsString(codcli);
      TbPagto->FieldByName("Nome")->SetAsString(nome);
      TbPagto->FieldByName("CNPJ")->SetAsString(cnpj);
      TbPagto->FieldByName("Operacao")->SetAsString(credito ? "+" : "-");
      TbPagto->FieldByName("ContaD")->SetAsString(credito ? String("0") : txt("CONTA_D"));
      TbPagto->FieldByName("ContaD2")->SetAsString(credito ? String("0") : txt("CONTA_D2"));
      TbPagto->FieldByName("ContaC")->SetAsString(credito ? txt("CONTA_C") : String("0"));
      TbPagto->FieldByName("ContaC2")->SetAsString(credito ? txt("CONTA_C2") : String("0"));
      TbPagto->FieldByName("Conta_R")->SetAsString(txt("CONTA_R"));
      TbPagto->FieldByName("ParCCusto")->SetAsString(parCentro);
      TbPagto->Post();
    };
    // The credit line: the bank side of a payment merged per entry, account, type and day.
    const String histCredito = docCredito + " - " + descCredito;
    if (operacao == "-" &&
        TbPagto->Locate("Lancto;ContaC;Tipo;Operacao;Data",
                        std::vector<Variant>{Variant(lancto), Variant(txt("CONTA_C")), Variant(tipo), Variant("+"), data}))
      soma(histCredito);
    else
      nova(true, histCredito);
    // The debit line: the bank side of a receipt merged per entry, account, type and day; a
    // collection document ("CBR") merged across entries.
    const String histDebito = docDebito + " - " + descDebito;
    if (receita &&
        TbPagto->Locate("Lancto;ContaD;Tipo;Operacao;Data",
                        std::vector<Variant>{Variant(lancto), Variant(txt("CONTA_D")), Variant(tipo), Variant("-"), data}))
      soma(histDebito);
    else if (Pos("CBR", txt("DOCTO")) > 0 &&
             TbPagto->Locate("Docto;ContaD;Tipo;Operacao;Data",
                             std::vector<Variant>{Variant(Copy(txt("DOCTO"), 1, 10)), Variant(txt("CONTA_D")),
                                                  Variant(tipo), Variant("-"), data}))
      soma(histDebito);
    else
      nova(false, histDebito);
  }
  // The cost centres of each line's apportionment account in its entry (15 pairs at most).
  if (centros)
    for (TbPagto->First(); !TbPagto->Eof(); TbPagto->Next()) {
      const Linhas partes = Abre("SELECT CENTROCUSTO, VALOR_RAT FROM " + Funcoes::DBLocal("CENTRO_RATEIO") +
                                     " WHERE CONTA = :C AND LANCAMENTO = :L ORDER BY ORDEM, CENTROCUSTO",
                                 {{"C", Campo(TbPagto, "Conta_R")}, {"L", Campo(TbPagto, "Lancto")}});
      if (partes.empty()) continue;
      TbPagto->Edit();
      int n = 0;
      for (const auto& r : partes) {
        ++n;
        TbPagto->FieldByName("CentroCusto" + IntToStr(n))->SetAsString(Trim(Texto(r[0])));
        TbPagto->FieldByName("Val_CCusto" + IntToStr(n))->SetAsFloat(Numero(r[1]));
      }
      TbPagto->Post();
    }
  // The side written; then the file's order.
  if (RgExp->ItemIndex() == 1) TbPagto->SetFilter("ContaD <> '0'");
  if (RgExp->ItemIndex() == 2) TbPagto->SetFilter("ContaC <> '0'");
  TbPagto->SetFiltered(RgExp->ItemIndex() > 0);
  TbPagto->SetIndexFieldNames("Data;Docto;Operacao");
  TbPagto->First();
}

void TfmExpCont::BtnExportarClick(TObject* Sender) {
  Funcoes::Ocupado(true, Sender, false, "");
  DBGrid1->DataSource()->SetEnabled(false);
  struct Fim {
    TfmExpCont* f;
    ~Fim() {
      f->DBGrid1->DataSource()->SetEnabled(true);
      Funcoes::Ocupado(false);
    }
  } fim{this};
  MontaLinhas();
  // The file leaves as a download under the name proposed; without a name the text is printed.
  String arquivo;
  if (!Trim(EdtArquivo->Text()).empty()) {
    arquivo = Funcoes::PerguntaArquivoSalvar(ExtractFileName(Trim(EdtArquivo->Text())), ".txt");
    if (arquivo.empty()) return;
  }
  Funcoes::Chama_Relatorio(prReport, prTxReport, NomeTemplate(), this, "", false, false, "T", arquivo, false, false,
                           false);
}

void TfmExpCont::BtnImprimirClick(TObject*) {
  Funcoes::Chama_RelatorioWin(prReport, "WCCExpPagar", true, this, "", false, "", false, false, false, false);
}
