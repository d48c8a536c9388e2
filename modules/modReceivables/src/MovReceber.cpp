#include "MovReceber.h"

#include <algorithm>
#include <cmath>

#include "Contabil.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Sql.h"
#include "Regras/Baixa.h"
#include "DesdobraDup.h"
#include "EnvioCheque.h"
#include "RecAgrupa.h"
#include "Funcoes/Log.h"
#include "Funcoes/Telas.h"
#include "VXDatabase.h"
#include "Regras/ListaReceber.h"
#include "Regras/Lote.h"
#include "Regras/Titulos.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dbgrids.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"

using namespace vcl;

VX_LAYOUT(TfmMovReceber,
          VX_MEMBERS(PageControl1, tsAcesso, tsManutencao, tsCheques, tsAntecipacao, tsLancamentos, edtCodCliente,
                     EdtCodBan, EdtCCodHis, EdtACodClasse, EdtBordero, EdtFatura, EdtPedido, EdtNrBanco, EdtNrCheque,
                     EdtObs, dtVenctoDe, dtVenctoAte, dtEmissaoDe, dtEmissaoAte, EdtValorDe, EdtValorAte, EdtTotDpl,
                     EdtTotDev, CbTodasEmpresas, CbDuplicatas, CbChequesDev, CbDevolucoes, CbCheque, BitBtn7, BitBtn1,
                     BitBtn2, BitBtn6, DBGrid2, edtConta, edtDesConta, EdtClasse, EdtHist, EdtDocto, EdtObservacao,
                     dtDataPag, dtDataContab, EdtValLote, EdtValDuplicata, EdtValCheque, EdtValAntecipa, EdtValSaldo,
                     EdtValDev, PnlAntecipa, EdtNumeroAnt, EdtCodClasseAnt, EdtSitDupAnt, edtCodClienteAnt,
                     dtEmissaoAnt, dtVencimentoAnt, EdtValorAnt, BitBtn3, BitBtn4, SbConfirmar, BitBtn15, BtSaida,
                     DBGrid1, EdtCodCliCh, EdtCodHisCh, EdtCodClasseCh, EdtCodSitCh, CbComCheque, EdtValDupCh,
                     EdtValCheqCh, DtVenctoMedCh, DBGrid3, EdtCodCliAnt, rgTipoAnt, CbTodasAnt, BitBtn8, EdtValDupAnt,
                     EdtValAntDevSel, wwDBGrid2, EdtContaLan, EdtLancLan, EdtDoctoLan, rgBuscarLan, BitBtn12,
                     BitBtn14, BitBtn16, DBGridLanc, DBGridFinan, BitBtn10, btnDesdobra, BitBtn9, TbConsulta, TbBaixa, TbCheque, TbAntec, QryLanc,
                     QryFinan)
              VX_HANDLERS(FormCreate, FormCloseQuery, FormClose, BtSaidaClick, BitBtn7Click, CbChequeClick,
                          DBGrid2DblClick, BitBtn1Click, BitBtn2Click, BitBtn3Click, BitBtn4Click, TbBaixaAfterEdit,
                          TbBaixaBeforePost, TbBaixaAfterPost, DBGrid1ColExit, DBGrid1Exit, EdtValLoteExit,
                          edtContaChange, EdtDoctoExit, dtDataContabEnter, dtDataContabExit, EdtValorAntChange,
                          SbConfirmarClick, BitBtn15Click, TbChequeBeforePost, TbChequeAfterPost, TbChequeAfterInsert,
                          DBGrid3ColExit, DBGrid3Exit, BitBtn8Click, TbAntecBeforePost, TbAntecAfterPost,
                          wwDBGrid2Exit, BitBtn12Click, QryLancAfterScroll, BitBtn14Click, BitBtn10Click, btnDesdobraClick, BitBtn9Click,
                          AplicarJurosCompostos1Click, AplicarparaTodos1Click, PopupMenu1Popup, Alterar1Click))

namespace {

using Funcoes::consulta::Abre;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Parametros;
using Funcoes::consulta::Primeiro;
using Funcoes::consulta::Texto;
using Receber::Arred2;

const char* const kTitulo = "Movimentações de Contas a Receber";

double V(TDataSet* d, const char* c) {
  TField* f = d->FindField(c);
  return f && !f->IsNull() ? f->AsFloat() : 0.0;
}
String S(TDataSet* d, const char* c) {
  TField* f = d->FindField(c);
  return f && !f->IsNull() ? f->AsString() : String();
}
void Poe(TDataSet* d, const char* c, const Variant& v) {
  if (TField* f = d->FindField(c)) f->SetValue(v);
}

String TipoDoStatus(const String& s) {
  const String t = Trim(s);
  if (t == "N") return "DUP";
  if (t == "O") return "ORC";
  if (t == "A") return "ANT";
  if (t == "CH") return "CHE";
  if (t == "CD") return "CHD";
  if (t == "DV") return "DEV";
  return {};
}

// The fields of a title shared by the search list and the work set.
void CamposTitulo(TClientDataSet* d) {
  auto& f = d->FieldDefs();
  f.Clear();
  for (const char* c : {"STATUS", "TIPO"}) f.Add(c, ftString, 3);
  f.Add("NUMERO", ftString, 12);
  f.Add("CHAVE", ftString, 16);
  f.Add("FATURA", ftString, 7);
  f.Add("EMISSAO", ftDate);
  f.Add("VENCTO", ftDate);
  f.Add("CODCLI", ftString, 5);
  f.Add("CLIENTE", ftString, 100);
  f.Add("SITUACAO", ftString, 2);
  f.Add("CLASSE", ftString, 6);
  f.Add("PEDIDO", ftString, 12);
  f.Add("BORDERO", ftInteger);
  f.Add("BANCO", ftString, 3);
  f.Add("NOME_BANCO", ftString, 30);
  f.Add("EMP", ftString, 4);
  f.Add("CODREP", ftString, 5);
  f.Add("HISTORICO", ftString, 4);
  f.Add("OBS", ftString, 250);
  f.Add("CHEQUE", ftString, 10);
  f.Add("BANCO_CH", ftString, 3);
  f.Add("AGENCIA", ftString, 7);
  f.Add("CONTA", ftString, 12);
  f.Add("EMISSOR", ftString, 50);
  f.Add("CNPJ", ftString, 18);
  for (const char* c : {"SALDO", "VALOR_PAGO", "JUROS", "DESCONTO", "DESCONTO2", "DESCONTO3", "ACRESCIMO", "VAL_DEV",
                        "VAL_CHEQUE", "VAL_ANT", "JUROS_COMP", "COM1", "COM2", "TAXA"})
    f.Add(c, ftFloat);
  f.Add("LANCTO", ftString, 7);
  d->CreateDataSet();
  for (const char* c : {"SALDO", "VALOR_PAGO", "JUROS", "DESCONTO", "DESCONTO2", "DESCONTO3", "ACRESCIMO", "VAL_DEV",
                        "VAL_CHEQUE", "VAL_ANT", "JUROS_COMP"})
    if (auto* n = dynamic_cast<TNumericField*>(d->FieldByName(c))) n->SetDisplayFormat(",0.00");
}

// The company's parameter, "" when not set.
String ParamEmp(const char* tipo, int codigo) {
  return Primeiro("SELECT VALOR FROM EMP_PARAM WHERE EMPRESA = :E AND TIPO = :T AND CODIGO = :C",
                  {{"E", Variant(Trim(Funcoes::DadosFuncoes().EmpPat()).substr(1))},
                   {"T", Variant(String(tipo))},
                   {"C", Variant(codigo)}});
}

}  // namespace

TfmMovReceber::TfmMovReceber(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

int TfmMovReceber::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, kTitulo, flags ? flags : MB_ICONINFORMATION);
}
void TfmMovReceber::Foco(TWinControl* c) {
  if (c && c->CanFocus()) SetActiveControl(c);
}

void TfmMovReceber::FormCreate(TObject*) {
  CamposTitulo(TbConsulta);
  CamposTitulo(TbBaixa);
  auto& ch = TbCheque->FieldDefs();
  ch.Clear();
  ch.Add("Numero", ftString, 35);
  ch.Add("Banco", ftString, 3);
  ch.Add("Conta", ftString, 11);
  ch.Add("Agencia", ftString, 6);
  ch.Add("Emissao", ftDate);
  ch.Add("Vencto", ftDate);
  ch.Add("Valor", ftFloat);
  ch.Add("CodSit", ftString, 2);
  ch.Add("Emissor", ftString, 50);
  ch.Add("CNPJ_Emi", ftString, 15);
  ch.Add("Barra", ftString, 34);
  ch.Add("Obs", ftString, 250);
  TbCheque->CreateDataSet();
  auto& an = TbAntec->FieldDefs();
  an.Clear();
  an.Add("STATUS", ftString, 3);
  an.Add("SEL", ftString, 1);
  an.Add("NUMERO", ftString, 12);
  an.Add("FATURA", ftString, 7);
  an.Add("CODCRE", ftString, 5);
  an.Add("NOME", ftString, 50);
  an.Add("EMISSAO", ftDate);
  an.Add("VENCTO", ftDate);
  an.Add("SALDO", ftFloat);
  an.Add("SALDO_ORIG", ftFloat);
  an.Add("HISTORICO", ftString, 4);
  an.Add("CLASSE", ftString, 6);
  an.Add("EMP", ftString, 4);
  TbAntec->CreateDataSet();
  auto& la = QryLanc->FieldDefs();
  la.Clear();
  for (const char* c : {"LANCAMENTO", "DOCTO", "BANCO", "CONTA", "TIPO", "OPERACAO", "PENDENTE", "OBSERVACAO",
                        "HISTORICO", "GRUPO", "LANC_CON"})
    la.Add(c, ftString, 100);
  la.Add("DT_CONT", ftDate);
  la.Add("DT_LAN", ftDate);
  la.Add("VALOR", ftFloat);
  QryLanc->CreateDataSet();
  auto& fi = QryFinan->FieldDefs();
  fi.Clear();
  fi.Add("NUMERO", ftString, 12);
  fi.Add("CODIGO", ftString, 5);
  fi.Add("NOME", ftString, 100);
  fi.Add("EMISSAO", ftDate);
  fi.Add("VENCTO", ftDate);
  for (const char* c : {"VALOR", "DESCONTO", "JUROS"}) fi.Add(c, ftFloat);
  fi.Add("EMPRESA", ftString, 4);
  QryFinan->CreateDataSet();
  EdtValorAte->SetValue(9999999.00);
  for (TVXDateEdit* d : {dtVenctoDe, dtEmissaoDe}) d->SetDate(EncodeDate(1980, 1, 1));
  for (TVXDateEdit* d : {dtVenctoAte, dtEmissaoAte}) d->SetDate(EncodeDate(2050, 12, 31));
  dtDataPag->SetDate(Date());
  dtDataContab->SetDate(Date());
  PageControl1->SetActivePage(tsAcesso);
  CbComCheque->SetChecked(ParamEmp("VEN", 100) == "S");
  PnlAntecipa->SetVisible(false);
}

void TfmMovReceber::FormCloseQuery(TObject*, bool& CanClose) {
  if (TbBaixa->Active() && !TbBaixa->IsEmpty())
    CanClose = Mensagem("Existem títulos carregados para baixa. Deseja cancelar o processo?",
                        MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}
void TfmMovReceber::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
void TfmMovReceber::BtSaidaClick(TObject*) { Close(); }

// ---------------------------------------------------------------- search

void TfmMovReceber::BitBtn7Click(TObject*) { ConsultaDuplicatas(); }

void TfmMovReceber::CbChequeClick(TObject*) {
  const bool ch = CbCheque->Checked();
  if (ch) {
    CbDuplicatas->SetChecked(false);
    CbChequesDev->SetChecked(false);
  }
  CbDuplicatas->SetEnabled(!ch);
  CbChequesDev->SetEnabled(!ch);
}

void TfmMovReceber::ConsultaDuplicatas(int ordem) {
  std::vector<String> status;
  if (CbDuplicatas->Checked()) status.push_back("N");
  if (CbChequesDev->Checked()) status.push_back("CD");
  if (CbDevolucoes->Checked()) status.push_back("DV");
  if (CbCheque->Checked()) status.push_back("CH");
  Parametros p;
  String onde = Receber::SaldoSQL("RECEBER") + " > 0.005";
  auto igual = [&](TEdit* e, const char* coluna, const char* nome) {
    const String v = Trim(e->Text());
    if (v.empty()) return;
    onde += String(" AND RECEBER.") + coluna + " = :" + nome;
    p.emplace_back(nome, Variant(v));
  };
  igual(edtCodCliente, "CODCLI", "CLI");
  igual(EdtCodBan, "BANCO", "BAN");
  igual(EdtCCodHis, "HISTORICO", "HIS");
  igual(EdtACodClasse, "CLASSE", "CLA");
  igual(EdtFatura, "FATURA", "FAT");
  igual(EdtPedido, "PEDIDO", "PED");
  igual(EdtNrBanco, "NRBANCO", "NRB");
  igual(EdtNrCheque, "NUMERO_CH", "NCH");
  if (!Trim(EdtBordero->Text()).empty()) {
    onde += " AND RECEBER.BORDERO = :BOR";
    p.emplace_back("BOR", Variant(StrToIntDef(Trim(EdtBordero->Text()), -1)));
  }
  if (!Trim(EdtObs->Text()).empty()) {
    onde += " AND RECEBER.OBS LIKE :OBS ESCAPE '!'";
    p.emplace_back("OBS", Variant(Receber::PadraoContem(Trim(EdtObs->Text()))));
  }
  onde += " AND RECEBER.VALOR2 >= :VL1 AND RECEBER.VALOR2 <= :VL2";
  p.emplace_back("VL1", Variant(EdtValorDe->Value()));
  p.emplace_back("VL2", Variant(EdtValorAte->Value()));
  auto dia = [](TVXDateEdit* e, double padrao) {
    const TDateTime d = e->Date();
    return Variant::FromDate(d > 0 ? std::floor(d) : padrao);
  };
  onde += " AND RECEBER.DT_EMISSAO BETWEEN :EM1 AND :EM2 AND RECEBER.DT_VENCTO BETWEEN :VE1 AND :VE2";
  p.emplace_back("EM1", dia(dtEmissaoDe, EncodeDate(1980, 1, 1)));
  p.emplace_back("EM2", dia(dtEmissaoAte, EncodeDate(2050, 12, 31)));
  p.emplace_back("VE1", dia(dtVenctoDe, EncodeDate(1980, 1, 1)));
  p.emplace_back("VE2", dia(dtVenctoAte, EncodeDate(2050, 12, 31)));
  onde += status.empty() ? String(" AND 1 = 0") : " " + Funcoes::consulta::CondicaoEm("RECEBER.STATUS", "ST", status, p);
  const String sql =
      "SELECT RECEBER.STATUS, RECEBER.NUMERO, RECEBER.FATURA, RECEBER.DT_EMISSAO, RECEBER.DT_VENCTO, RECEBER.CODCLI,"
      " CLIENTE.NOME, RECEBER.SITUACAO, RECEBER.CLASSE, RECEBER.JUROS, RECEBER.DESCONTO, " +
      Receber::SaldoSQL("RECEBER") +
      " AS SALDO, RECEBER.PEDIDO, RECEBER.BORDERO, RECEBER.BANCO, CADBAN.NOME_BANCO, '{}' AS EMP, RECEBER.CODREP,"
      " RECEBER.HISTORICO, RECEBER.OBS, RECEBER.NUMERO_CH, RECEBER.BANCO_CH, RECEBER.AGENCIA_CH, RECEBER.CONTA_CH,"
      " RECEBER.EMISSOR_CH, CLIENTE.CNPJ, RECEBER.COM1, RECEBER.COM2, RECEBER.TAXA FROM {RECEBER} RECEBER"
      " LEFT JOIN {ENTIDADE} CLIENTE ON (CLIENTE.CODCLI = RECEBER.CODCLI)"
      " LEFT JOIN {CADBAN} CADBAN ON (CADBAN.BANCO = RECEBER.BANCO) WHERE " +
      onde;
  const String texto = CbTodasEmpresas->Checked() ? Funcoes::UnionTodasEmpresas(sql, "RECEBER", true)
                                                  : Funcoes::DBLocal_SQL(sql);
  const int col = ordem > 0 ? ordem : 0;
  const auto linhas = Abre(texto + (col > 0 ? " ORDER BY " + IntToStr(col) : String(" ORDER BY 4, 6, 1, 2")), p);
  // Titles already in the work set stay out of the list.
  std::vector<String> naBaixa;
  {
    TClientDataSet c(nullptr);
    c.CloneCursor(TbBaixa, true);
    for (c.First(); !c.Eof(); c.Next()) naBaixa.push_back(Trim(S(&c, "NUMERO")));
  }
  TbConsulta->DisableControls();
  TbConsulta->EmptyDataSet();
  double total = 0, totalDev = 0;
  const char* campos[] = {"STATUS", "NUMERO", "FATURA", "EMISSAO", "VENCTO", "CODCLI", "CLIENTE", "SITUACAO",
                          "CLASSE", "JUROS", "DESCONTO", "SALDO", "PEDIDO", "BORDERO", "BANCO", "NOME_BANCO",
                          "EMP", "CODREP", "HISTORICO", "OBS", "CHEQUE", "BANCO_CH", "AGENCIA", "CONTA",
                          "EMISSOR", "CNPJ", "COM1", "COM2", "TAXA"};
  std::vector<TField*> destino;
  for (const char* c : campos) destino.push_back(TbConsulta->FindField(c));
  TField* chave = TbConsulta->FindField("CHAVE");
  TField* tipo = TbConsulta->FindField("TIPO");
  for (const auto& l : linhas) {
    if (!naBaixa.empty() && std::find(naBaixa.begin(), naBaixa.end(), Trim(Texto(l[1]))) != naBaixa.end()) continue;
    TbConsulta->Append();
    for (size_t i = 0; i < destino.size() && i < l.size(); ++i)
      if (destino[i] && !l[i].IsNull()) destino[i]->SetValue(l[i]);
    chave->SetValue(Variant(Trim(Texto(l[1])) + Texto(l[16])));
    tipo->SetValue(Variant(TipoDoStatus(Texto(l[0]))));
    TbConsulta->Post();
    (Trim(Texto(l[0])) == "DV" ? totalDev : total) += Numero(l[11]);
  }
  TbConsulta->First();
  TbConsulta->EnableControls();
  EdtTotDpl->SetValue(total);
  EdtTotDev->SetValue(totalDev);
}

// ---------------------------------------------------------------- work set

void TfmMovReceber::DBGrid2DblClick(TObject* s) { BitBtn1Click(s); }

void TfmMovReceber::BitBtn1Click(TObject*) {
  if (TbConsulta->IsEmpty()) return;
  if (Funcoes::consulta::TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("RECEBER") +
                                      " RECEBER WHERE RECEBER.CODCLI = :C AND RECEBER.STATUS IN ('A', 'DV') AND " +
                                      Receber::SaldoSQL("RECEBER") + " > 0.005",
                                  {{"C", Variant(S(TbConsulta, "CODCLI"))}}))
    Mensagem("Cliente com antecipação ou devolução em aberto.");
  TransfereDados('B');
}

void TfmMovReceber::BitBtn2Click(TObject*) {
  TbConsulta->First();
  while (!TbConsulta->IsEmpty()) TransfereDados('B');
}
void TfmMovReceber::BitBtn3Click(TObject*) {
  if (!TbBaixa->IsEmpty()) TransfereDados('C');
}
void TfmMovReceber::BitBtn4Click(TObject*) {
  TbBaixa->First();
  while (!TbBaixa->IsEmpty()) TransfereDados('C');
}

void TfmMovReceber::TransfereDados(char modo) {
  TClientDataSet* de = modo == 'B' ? TbConsulta : TbBaixa;
  TClientDataSet* para = modo == 'B' ? TbBaixa : TbConsulta;
  if (de->IsEmpty()) return;
  const bool antes = recalcula_;
  recalcula_ = false;
  para->Append();
  for (const char* c : {"STATUS", "TIPO", "NUMERO", "CHAVE", "FATURA", "EMISSAO", "VENCTO", "CODCLI", "CLIENTE",
                        "SITUACAO", "CLASSE", "PEDIDO", "BORDERO", "BANCO", "NOME_BANCO", "EMP", "CODREP",
                        "HISTORICO", "OBS", "CHEQUE", "BANCO_CH", "AGENCIA", "CONTA", "EMISSOR", "CNPJ", "COM1",
                        "COM2", "SALDO"})
    if (TField* f = de->FindField(c); f && !f->IsNull()) Poe(para, c, f->Value());
  if (modo == 'B') {
    const double saldo = V(de, "SALDO");
    Poe(para, "VALOR_PAGO", Variant(saldo));
    for (const char* c : {"JUROS", "DESCONTO", "DESCONTO2", "DESCONTO3", "ACRESCIMO", "VAL_DEV", "VAL_CHEQUE", "VAL_ANT"})
      Poe(para, c, Variant(0.0));
    Poe(para, "TAXA", Variant(V(de, "TAXA")));
    const int dias = Receber::Dias(S(de, "VENCTO").empty() ? Date() : de->FieldByName("VENCTO")->AsDateTime(), Date());
    Poe(para, "JUROS_COMP",
        Variant(Arred2(Receber::JurosCompostos(saldo, V(de, "TAXA") / 100, dias) - saldo)));
  }
  para->Post();
  de->Delete();
  recalcula_ = antes;
  ConsultaTotalBaixadas();
  double total = 0, dev = 0;
  {
    TClientDataSet c(nullptr);
    c.CloneCursor(TbConsulta, true);
    for (c.First(); !c.Eof(); c.Next()) (Trim(S(&c, "STATUS")) == "DV" ? dev : total) += V(&c, "SALDO");
  }
  EdtTotDpl->SetValue(total);
  EdtTotDev->SetValue(dev);
}

void TfmMovReceber::TbBaixaAfterEdit(TDataSet*) {
  const String tipo = Trim(S(TbBaixa, "TIPO"));
  TField* f = DBGrid1->SelectedField();
  const String col = f ? f->FieldName() : String();
  if (tipo != "DUP" && tipo != "CHE" && tipo != "CHD" &&
      (col == "JUROS" || col == "DESCONTO" || col == "DESCONTO2" || col == "DESCONTO3" || col == "ACRESCIMO" ||
       col == "VAL_DEV"))
    TbBaixa->Cancel();
}

void TfmMovReceber::TbBaixaBeforePost(TDataSet*) {
  TField* f = DBGrid1->SelectedField();
  const String col = f ? f->FieldName() : String();
  if (col == "DESCONTO" || col == "DESCONTO2" || col == "DESCONTO3" || col == "ACRESCIMO" || col == "VAL_DEV" ||
      (col == "JUROS" && recalcula_))
    Poe(TbBaixa, "VALOR_PAGO",
        Variant(Arred2(V(TbBaixa, "SALDO") + V(TbBaixa, "ACRESCIMO") - V(TbBaixa, "DESCONTO") -
                       V(TbBaixa, "DESCONTO2") - V(TbBaixa, "DESCONTO3") - V(TbBaixa, "VAL_DEV") -
                       V(TbBaixa, "VAL_ANT"))));
  if (Trim(S(TbBaixa, "EMP")).empty()) {
    TbBaixa->Cancel();
    Abort();
  }
}

void TfmMovReceber::TbBaixaAfterPost(TDataSet*) {
  if (recalcula_) ConsultaTotalBaixadas();
}

void TfmMovReceber::DBGrid1ColExit(TObject*) {
  TField* f = DBGrid1->SelectedField();
  if (f && f->FieldName() == "VALOR_PAGO" && !TbBaixa->IsEmpty()) {
    const double limite = V(TbBaixa, "SALDO") + V(TbBaixa, "ACRESCIMO") - V(TbBaixa, "DESCONTO") -
                          V(TbBaixa, "DESCONTO2") - V(TbBaixa, "DESCONTO3") - V(TbBaixa, "VAL_DEV");
    if (Arred2(V(TbBaixa, "VALOR_PAGO") + V(TbBaixa, "VAL_ANT")) > Arred2(limite)) {
      Mensagem("O Valor pago não pode ser maior que o Saldo.");
      if (TbBaixa->State() == dsBrowse) TbBaixa->Edit();
      Poe(TbBaixa, "VALOR_PAGO", Variant(0.0));
    }
  }
  if (TbBaixa->State() == dsEdit || TbBaixa->State() == dsInsert) TbBaixa->Post();
}
void TfmMovReceber::DBGrid1Exit(TObject*) {
  if (TbBaixa->State() == dsEdit || TbBaixa->State() == dsInsert) TbBaixa->Post();
}

void TfmMovReceber::ConsultaTotalBaixadas() {
  double pag = 0, saldo = 0, dev = 0;
  TClientDataSet c(nullptr);
  c.CloneCursor(TbBaixa, true);
  for (c.First(); !c.Eof(); c.Next()) {
    pag += V(&c, "VALOR_PAGO") + V(&c, "JUROS");
    saldo += V(&c, "SALDO") + V(&c, "JUROS");
    dev += V(&c, "VAL_DEV");
  }
  EdtValDuplicata->SetValue(Arred2(pag));
  EdtValSaldo->SetValue(Arred2(saldo));
  EdtValDev->SetValue(Arred2(dev));
  EdtValDupCh->SetValue(Arred2(pag));
  EdtValDupAnt->SetValue(Arred2(saldo));
}

// A lot value spread over the titles in order; what it exceeds becomes an advance.
void TfmMovReceber::EdtValLoteExit(TObject*) {
  const double lote = EdtValLote->Value();
  if (lote <= 0 || TbBaixa->IsEmpty()) return;
  std::vector<double> saldos;
  for (TbBaixa->First(); !TbBaixa->Eof(); TbBaixa->Next()) saldos.push_back(V(TbBaixa, "SALDO"));
  const auto partes = Receber::DistribuiLote(lote, saldos);
  recalcula_ = false;
  size_t i = 0;
  for (TbBaixa->First(); !TbBaixa->Eof(); TbBaixa->Next(), ++i) {
    TbBaixa->Edit();
    Poe(TbBaixa, "VALOR_PAGO", Variant(partes[i]));
    TbBaixa->Post();
  }
  recalcula_ = true;
  TbBaixa->First();
  ConsultaTotalBaixadas();
  Sobra(lote);
}

void TfmMovReceber::Sobra(double recebido) {
  const double pag = EdtValDuplicata->Value();
  // The panel follows the value (EdtValorAntChange).
  EdtValorAnt->SetValue(Arred2(recebido) > Arred2(pag) ? Arred2(recebido - pag) : 0.0);
  EdtValorAntChange(EdtValorAnt);
}

void TfmMovReceber::EdtValorAntChange(TObject*) {
  if (EdtValorAnt->Value() <= 0) {
    PnlAntecipa->SetVisible(false);
    for (TEdit* e : {EdtNumeroAnt, EdtCodClasseAnt, edtCodClienteAnt}) e->SetText("");
    dtEmissaoAnt->SetText("");
    dtVencimentoAnt->SetText("");
    return;
  }
  PnlAntecipa->SetVisible(true);
  EdtNumeroAnt->SetText(Funcoes::Proximo("RECEBER", "NUMERO", 6));
  dtEmissaoAnt->SetDate(dtDataPag->Date());
  if (!TbBaixa->IsEmpty()) {
    if (!S(TbBaixa, "VENCTO").empty()) dtVencimentoAnt->SetDate(TbBaixa->FieldByName("VENCTO")->AsDateTime());
    EdtCodClasseAnt->SetText(Trim(S(TbBaixa, "CLASSE")));
    edtCodClienteAnt->SetText(Trim(S(TbBaixa, "CODCLI")));
  }
}

// ---------------------------------------------------------------- posting header

void TfmMovReceber::edtContaChange(TObject*) {
  const String c = Trim(edtConta->Text());
  auto l = c.empty() ? Funcoes::consulta::Linhas{}
                     : Abre("SELECT EMPRESA, DESCRICAO FROM " + Funcoes::DBLocal("CADCONTA") + " WHERE CONTA = :C",
                            {{"C", Variant(c)}}, 1);
  edtDesConta->SetText(l.empty() ? String() : Texto(l[0][0]) + " - " + Texto(l[0][1]));
}
void TfmMovReceber::EdtDoctoExit(TObject*) {
  if (Trim(EdtDocto->Text()).empty()) EdtDocto->SetText(Funcoes::Proximo("CONTACOR", "DOCTO", 8));
}
void TfmMovReceber::dtDataContabEnter(TObject*) { dtDataContab->SetDate(dtDataPag->Date()); }
void TfmMovReceber::dtDataContabExit(TObject*) {
  if (dtDataContab->Date() < dtDataPag->Date()) {
    Mensagem("A data de Contabilização não pode ser menor que a data de Lançamento.");
    Foco(dtDataContab);
  }
}

// ---------------------------------------------------------------- cheques

void TfmMovReceber::TbChequeAfterInsert(TDataSet*) {
  if (!Trim(EdtCodSitCh->Text()).empty()) Poe(TbCheque, "CodSit", Variant(Trim(EdtCodSitCh->Text())));
}

void TfmMovReceber::TbChequeBeforePost(TDataSet*) {
  if (Trim(S(TbCheque, "Numero")).empty() && Trim(S(TbCheque, "Banco")).empty() &&
      Trim(S(TbCheque, "Conta")).empty() && Trim(S(TbCheque, "Agencia")).empty()) {
    TbCheque->Cancel();
    Abort();
  }
  for (auto [campo, texto] : {std::pair{"Emissao", "Data Emissão inválida."}, {"Vencto", "Data Vencimento inválida."}}) {
    TField* f = TbCheque->FieldByName(campo);
    if (!f->IsNull() && f->AsDateTime() < EncodeDate(2000, 1, 1)) {
      Mensagem(texto);
      DBGrid3->SetSelectedField(f);
      Abort();
    }
  }
}

void TfmMovReceber::TbChequeAfterPost(TDataSet*) {
  // A cheque typed twice is taken out at once.
  {
    const String chave = Trim(S(TbCheque, "Numero")) + "|" + Trim(S(TbCheque, "Banco")) + "|" +
                         Trim(S(TbCheque, "Conta")) + "|" + Trim(S(TbCheque, "Agencia"));
    int iguais = 0;
    TClientDataSet c(nullptr);
    c.CloneCursor(TbCheque, true);
    for (c.First(); !c.Eof(); c.Next())
      if (Trim(S(&c, "Numero")) + "|" + Trim(S(&c, "Banco")) + "|" + Trim(S(&c, "Conta")) + "|" +
              Trim(S(&c, "Agencia")) ==
          chave)
        ++iguais;
    if (iguais > 1) {
      Mensagem("Cheque já cadastrado.");
      TbCheque->Delete();
    }
  }
  RecalculaCheques();
}

void TfmMovReceber::RecalculaCheques() {
  std::vector<Receber::TChequeLote> cheques;
  {
    TClientDataSet c(nullptr);
    c.CloneCursor(TbCheque, true);
    for (c.First(); !c.Eof(); c.Next()) {
      Receber::TChequeLote l;
      l.Numero = S(&c, "Numero");
      l.Valor = V(&c, "Valor");
      l.Vencto = S(&c, "Vencto").empty() ? Date() : c.FieldByName("Vencto")->AsDateTime();
      cheques.push_back(l);
    }
  }
  double total = 0;
  for (const auto& c : cheques)
    if (c.Titulo()) total += c.Valor;
  total = Arred2(total);
  EdtValCheqCh->SetValue(total);
  EdtValCheque->SetValue(total);
  DtVenctoMedCh->SetDate(Receber::VencimentoMedio(cheques, Date()));
  std::vector<double> pagamentos;
  for (TbBaixa->First(); !TbBaixa->Eof(); TbBaixa->Next())
    pagamentos.push_back(V(TbBaixa, "VALOR_PAGO") + V(TbBaixa, "JUROS"));
  const auto partes = Receber::DistribuiCheques(total, pagamentos);
  size_t i = 0;
  for (TbBaixa->First(); !TbBaixa->Eof(); TbBaixa->Next(), ++i) {
    TbBaixa->Edit();
    Poe(TbBaixa, "VAL_CHEQUE", Variant(partes[i]));
    TbBaixa->Post();
  }
  TbBaixa->First();
  if (total > 0) Sobra(total);
}

void TfmMovReceber::DBGrid3ColExit(TObject*) {
  TField* f = DBGrid3->SelectedField();
  if (f && f->FieldName() == "Numero") {
    Receber::TBandaCheque b;
    if (Receber::LeBandaCheque(S(TbCheque, "Numero"), b)) {
      if (TbCheque->State() == dsBrowse) TbCheque->Edit();
      Poe(TbCheque, "Barra", Variant(S(TbCheque, "Numero")));
      Poe(TbCheque, "Banco", Variant(b.Banco));
      Poe(TbCheque, "Agencia", Variant(b.Agencia));
      Poe(TbCheque, "Conta", Variant(b.Conta));
      Poe(TbCheque, "Numero", Variant(b.Numero));
      Poe(TbCheque, "Emissao", Variant::FromDate(Date()));
      Poe(TbCheque, "Vencto", Variant::FromDate(Date()));
    }
    return;
  }
  if (TbCheque->State() == dsEdit || TbCheque->State() == dsInsert) TbCheque->Post();
}
void TfmMovReceber::DBGrid3Exit(TObject*) {
  if (TbCheque->State() == dsEdit || TbCheque->State() == dsInsert) TbCheque->Post();
}

// ---------------------------------------------------------------- advances and returns

void TfmMovReceber::BitBtn8Click(TObject*) { BuscaAntecipacao(); }

void TfmMovReceber::BuscaAntecipacao() {
  const bool dev = rgTipoAnt->ItemIndex() == 1;
  Parametros p{{"ST", Variant(String(dev ? "DV" : "A"))}};
  String sql = "SELECT RECEBER.NUMERO, RECEBER.DT_EMISSAO, RECEBER.DT_VENCTO, RECEBER.CLASSE, RECEBER.FATURA,"
               " RECEBER.HISTORICO, RECEBER.CODCLI, ENTIDADE.NOME, RECEBER.STATUS, '{}' AS EMP, " +
               Receber::SaldoSQL("RECEBER") +
               " AS SALDO FROM {RECEBER} RECEBER LEFT JOIN {ENTIDADE} ENTIDADE ON (ENTIDADE.CODCLI = RECEBER.CODCLI)"
               " WHERE RECEBER.STATUS = :ST AND " +
               Receber::SaldoSQL("RECEBER") + " > 0.005";
  if (!Trim(EdtCodCliAnt->Text()).empty()) {
    sql += " AND RECEBER.CODCLI = :C";
    p.emplace_back("C", Variant(Trim(EdtCodCliAnt->Text())));
  }
  const String texto =
      CbTodasAnt->Checked() ? Funcoes::UnionTodasEmpresas(sql, "RECEBER", true) : Funcoes::DBLocal_SQL(sql);
  const auto linhas = Abre(texto + " ORDER BY 1", p);
  TbAntec->DisableControls();
  TbAntec->EmptyDataSet();
  for (const auto& l : linhas) {
    TbAntec->Append();
    Poe(TbAntec, "NUMERO", l[0]);
    Poe(TbAntec, "EMISSAO", l[1]);
    Poe(TbAntec, "VENCTO", l[2]);
    Poe(TbAntec, "CLASSE", l[3]);
    Poe(TbAntec, "FATURA", l[4]);
    Poe(TbAntec, "HISTORICO", l[5]);
    Poe(TbAntec, "CODCRE", l[6]);
    Poe(TbAntec, "NOME", l[7]);
    Poe(TbAntec, "STATUS", Variant(String(Trim(Texto(l[8])) == "A" ? "ANT" : "DEV")));
    Poe(TbAntec, "EMP", l[9]);
    Poe(TbAntec, "SEL", Variant(String("N")));
    Poe(TbAntec, "SALDO", Variant(Arred2(Numero(l[10]))));
    Poe(TbAntec, "SALDO_ORIG", Variant(Arred2(Numero(l[10]))));
    TbAntec->Post();
  }
  TbAntec->First();
  TbAntec->EnableControls();
}

void TfmMovReceber::TbAntecBeforePost(TDataSet*) {
  if (Arred2(V(TbAntec, "SALDO")) > Arred2(V(TbAntec, "SALDO_ORIG"))) {
    Mensagem("O saldo não pode ser maior que R$" + FormatFloat("0.00", V(TbAntec, "SALDO_ORIG")), MB_ICONWARNING);
    Poe(TbAntec, "SALDO", Variant(V(TbAntec, "SALDO_ORIG")));
  }
}

void TfmMovReceber::TbAntecAfterPost(TDataSet*) {
  const bool dev = rgTipoAnt->ItemIndex() == 1;
  double selecionado = 0;
  String texto = "Ant. ";
  {
    TClientDataSet c(nullptr);
    c.CloneCursor(TbAntec, true);
    for (c.First(); !c.Eof(); c.Next())
      if (S(&c, "SEL") == "S") {
        selecionado += V(&c, "SALDO");
        texto += Trim(S(&c, "NUMERO")) + " - ";
      }
  }
  selecionado = Arred2(selecionado);
  EdtValAntDevSel->SetValue(selecionado);
  EdtValAntecipa->SetValue(selecionado);
  double resta = selecionado;
  for (TbBaixa->First(); !TbBaixa->Eof(); TbBaixa->Next()) {
    TbBaixa->Edit();
    const double parte = std::max(0.0, std::min(Arred2(V(TbBaixa, "SALDO")), resta));
    Poe(TbBaixa, "VAL_ANT", Variant(dev ? 0.0 : parte));
    Poe(TbBaixa, "VAL_DEV", Variant(dev ? parte : 0.0));
    // What the advance or return does not cover stays to be paid.
    const double limite = V(TbBaixa, "SALDO") + V(TbBaixa, "ACRESCIMO") - V(TbBaixa, "DESCONTO") -
                          V(TbBaixa, "DESCONTO2") - V(TbBaixa, "DESCONTO3");
    Poe(TbBaixa, "VALOR_PAGO", Variant(std::max(0.0, Arred2(limite - parte))));
    if (selecionado > 0) Poe(TbBaixa, "OBS", Variant(texto));
    TbBaixa->Post();
    resta = Arred2(resta - parte);
  }
  TbBaixa->First();
  ConsultaTotalBaixadas();
}

void TfmMovReceber::wwDBGrid2Exit(TObject*) {
  if (TbAntec->State() == dsEdit || TbAntec->State() == dsInsert) TbAntec->Post();
}

// ---------------------------------------------------------------- confirmation

void TfmMovReceber::SbConfirmarClick(TObject*) {
  if (TbBaixa->IsEmpty()) return;
  if (TbBaixa->State() == dsEdit || TbBaixa->State() == dsInsert) TbBaixa->Post();
  const TDateTime dataCont = dtDataContab->Date(), dataPag = dtDataPag->Date();
  if (Contabil::PeriodoConciliado(dataCont, "CX") || Contabil::PeriodoConciliado(dataCont, "CT")) return;
  if (dataPag <= 0) {
    Mensagem("Data de pagamento inválida.");
    Foco(dtDataPag);
    return;
  }
  Receber::TLote lote;
  for (TbBaixa->First(); !TbBaixa->Eof(); TbBaixa->Next()) {
    Receber::TTituloLote t;
    t.Numero = Trim(S(TbBaixa, "NUMERO"));
    t.Emp = Trim(S(TbBaixa, "EMP"));
    t.Status = Trim(S(TbBaixa, "STATUS"));
    t.Tipo = Trim(S(TbBaixa, "TIPO"));
    t.CodCli = Trim(S(TbBaixa, "CODCLI"));
    t.NomeCli = S(TbBaixa, "CLIENTE");
    t.Obs = S(TbBaixa, "OBS");
    t.CodRep = Trim(S(TbBaixa, "CODREP"));
    t.Emissao = S(TbBaixa, "EMISSAO").empty() ? 0 : TbBaixa->FieldByName("EMISSAO")->AsDateTime();
    t.Saldo = Arred2(V(TbBaixa, "SALDO"));
    t.Pago = Arred2(V(TbBaixa, "VALOR_PAGO"));
    t.Juros = Arred2(V(TbBaixa, "JUROS"));
    t.Acrescimo = Arred2(V(TbBaixa, "ACRESCIMO"));
    t.Desconto = Arred2(V(TbBaixa, "DESCONTO"));
    t.Desconto2 = Arred2(V(TbBaixa, "DESCONTO2"));
    t.Desconto3 = Arred2(V(TbBaixa, "DESCONTO3"));
    t.ValDev = Arred2(V(TbBaixa, "VAL_DEV"));
    t.ValAnt = Arred2(V(TbBaixa, "VAL_ANT"));
    t.ValCheque = Arred2(V(TbBaixa, "VAL_CHEQUE"));
    t.Com1 = V(TbBaixa, "COM1");
    t.Com2 = V(TbBaixa, "COM2");
    if (dataCont < std::floor(t.Emissao)) {
      Mensagem("A data de contabilização não pode ser menor que a de Emissão.");
      return;
    }
    if (t.Pago > Arred2(t.Limite())) {
      Mensagem("Valor pago não pode ser maior que o saldo.");
      return;
    }
    if (t.Tipo == "DEV") {
      Mensagem("Não é permitido baixar documentos do Tipo Devolução.");
      return;
    }
    lote.Titulos.push_back(t);
  }
  TbBaixa->First();
  const double pagamento = Receber::TotalPagamento(lote);
  if (pagamento <= 0 && Mensagem("Valor do documento zerado. \r\nDeseja continuar?",
                                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  lote.Conta = Trim(edtConta->Text());
  lote.Classe = Trim(EdtClasse->Text());
  lote.Historico = Trim(EdtHist->Text());
  lote.Docto = Trim(EdtDocto->Text());
  lote.Observacao = EdtObservacao->Text();
  lote.DataPag = dataPag;
  lote.DataCont = dataCont;
  // A bank movement is written whenever something is paid: its account must exist.
  if (pagamento > 0) {
    struct Exige {
      TEdit* e;
      const char* texto;
    };
    for (const Exige& x : {Exige{edtConta, "Conta inválida."}, Exige{EdtClasse, "Classe inválida."},
                           Exige{EdtDocto, "Documento da Cobrança inválido."}, Exige{EdtHist, "Histórico inválido."}})
      if (Trim(x.e->Text()).empty()) {
        Mensagem(x.texto);
        Foco(x.e);
        return;
      }
    if (!Funcoes::consulta::TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("CADCONTA") + " WHERE CONTA = :C",
                                     {{"C", Variant(lote.Conta)}})) {
      Mensagem("Conta Inválida.");
      Foco(edtConta);
      return;
    }
  }
  if (PnlAntecipa->Visible()) {
    struct Exige {
      TEdit* e;
      const char* texto;
    };
    for (const Exige& x : {Exige{EdtNumeroAnt, "Número da Antecipação não é válido."},
                           Exige{edtCodClienteAnt, "Cliente da Antecipação não é válido."},
                           Exige{EdtCodClasseAnt, "Classe Gerencial da Antecipação não é válida."},
                           Exige{EdtSitDupAnt, "Situação da Antecipação não é válida."}})
      if (Trim(x.e->Text()).empty()) {
        Mensagem(x.texto);
        Foco(x.e);
        return;
      }
    lote.Nova.Numero = Trim(EdtNumeroAnt->Text());
    lote.Nova.CodCli = Trim(edtCodClienteAnt->Text());
    lote.Nova.Classe = Trim(EdtCodClasseAnt->Text());
    lote.Nova.Situacao = Trim(EdtSitDupAnt->Text());
    lote.Nova.Emissao = dtEmissaoAnt->Date();
    lote.Nova.Vencto = dtVencimentoAnt->Date();
    lote.Nova.Valor = Arred2(EdtValorAnt->Value());
  }
  // Cheques received.
  if (EdtValCheque->Value() > 0) {
    lote.ChCliente = Trim(EdtCodCliCh->Text());
    lote.ChClasse = Trim(EdtCodClasseCh->Text());
    lote.ChHistorico = Trim(EdtCodHisCh->Text());
    lote.ComissaoCheque = CbComCheque->Checked();
    if (lote.ChCliente.empty()) {
      Mensagem("Cliente Inválido.");
      PageControl1->SetActivePage(tsCheques);
      Foco(EdtCodCliCh);
      return;
    }
    for (TbCheque->First(); !TbCheque->Eof(); TbCheque->Next()) {
      Receber::TChequeLote c;
      c.Numero = Trim(S(TbCheque, "Numero"));
      c.Banco = Trim(S(TbCheque, "Banco"));
      c.Conta = Trim(S(TbCheque, "Conta"));
      c.Agencia = Trim(S(TbCheque, "Agencia"));
      c.CodSit = Trim(S(TbCheque, "CodSit"));
      c.Emissor = S(TbCheque, "Emissor");
      c.CnpjEmi = Trim(S(TbCheque, "CNPJ_Emi"));
      c.Obs = S(TbCheque, "Obs");
      c.Emissao = S(TbCheque, "Emissao").empty() ? Date() : TbCheque->FieldByName("Emissao")->AsDateTime();
      c.Vencto = S(TbCheque, "Vencto").empty() ? Date() : TbCheque->FieldByName("Vencto")->AsDateTime();
      c.Valor = Arred2(V(TbCheque, "Valor"));
      const String linhas = "\r   Número: " + c.Numero + "\r   Banco: " + c.Banco + "\r   Conta: " + c.Conta +
                            "\r   Agência: " + c.Agencia;
      if (Funcoes::consulta::TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("RECEBER") +
                                          " WHERE NUMERO_CH = :N AND BANCO_CH = :B AND CONTA_CH = :C AND AGENCIA_CH = :A",
                                      {{"N", Variant(c.Numero)},
                                       {"B", Variant(c.Banco)},
                                       {"C", Variant(c.Conta)},
                                       {"A", Variant(c.Agencia)}})) {
        Mensagem("Cheque já cadastrado no contas a receber." + linhas);
        return;
      }
      if (Funcoes::consulta::TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("CHEQUE_DUP") +
                                          " WHERE NUMERO = :N AND BANCO = :B AND CONTA = :C AND AGENCIA = :A AND DUPLI = :D",
                                      {{"N", Variant(c.Numero)},
                                       {"B", Variant(c.Banco)},
                                       {"C", Variant(c.Conta)},
                                       {"A", Variant(c.Agencia)},
                                       {"D", Variant(lote.Titulos.back().Numero)}})) {
        Mensagem("Cheque já cadastrado para este documento." + linhas);
        return;
      }
      lote.Cheques.push_back(c);
    }
    TbCheque->First();
    for (const auto& t : lote.Titulos) {
      if (Arred2(t.ValCheque) < Arred2(t.Pago)) {
        Mensagem("O Valor Pago da Duplicata não pode ser superior ao valor dos Cheques.");
        return;
      }
      if (t.Juros > 0 && Arred2(t.ValCheque - t.Juros) < Arred2(t.Pago) &&
          Mensagem("O valor pago da duplicata é superior a composição do valor recebido. Deseja continuar?",
                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    }
  }
  // Advances and returns marked for use.
  {
    TClientDataSet c(nullptr);
    c.CloneCursor(TbAntec, true);
    for (c.First(); !c.Eof(); c.Next())
      if (S(&c, "SEL") == "S") lote.Antecipacoes.push_back({Trim(S(&c, "NUMERO")), Trim(S(&c, "EMP")),
                                                             Trim(S(&c, "STATUS")), Arred2(V(&c, "SALDO"))});
  }

  const String lancto = Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6);
  try {
    Receber::GravaLote(lote, lancto, this);
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    Mensagem(e.what());
    return;
  }
  sLanc = lancto;
  Mensagem("Processo Concluído. Lançamento " + sLanc + ".", MB_ICONINFORMATION);
  LimpaTela();
}

void TfmMovReceber::BitBtn15Click(TObject*) {
  if (Mensagem("Deseja Cancelar as Movimentações Feitas?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  TbBaixa->First();
  while (!TbBaixa->IsEmpty()) TransfereDados('C');
  LimpaTela();
}

void TfmMovReceber::LimpaTela() {
  TbBaixa->EmptyDataSet();
  TbCheque->EmptyDataSet();
  TbAntec->EmptyDataSet();
  recalcula_ = true;
  for (TVXCurrEdit* e : {EdtValLote, EdtValDuplicata, EdtValSaldo, EdtValCheque, EdtValAntecipa, EdtValDev,
                         EdtValCheqCh, EdtValDupCh, EdtValDupAnt, EdtValAntDevSel})
    e->SetValue(0);
  for (TEdit* e : {EdtDocto, edtConta, edtDesConta, EdtClasse, EdtHist, EdtCodCliCh, EdtCodHisCh, EdtCodClasseCh,
                   EdtCodSitCh, EdtCodCliAnt, EdtSitDupAnt})
    e->SetText("");
  EdtValorAnt->SetValue(0);
  EdtValorAntChange(EdtValorAnt);
  rgTipoAnt->SetItemIndex(0);
}

// ---------------------------------------------------------------- launches

void TfmMovReceber::BitBtn12Click(TObject*) {
  Parametros p;
  String sql = "SELECT LANCAMENTO, DOCTO, BANCO, CONTA, TIPO, OPERACAO, PENDENTE, OBSERVACAO, HISTORICO, GRUPO,"
               " LANC_CON, DT_CONT, DT_LAN, VALOR FROM " +
               Funcoes::DBLocal("CONTACOR") + " WHERE TIPO = 'R'";
  auto igual = [&](TEdit* e, const char* coluna) {
    const String v = Trim(e->Text());
    if (v.empty()) return;
    sql += String(" AND ") + coluna + " = :" + coluna;
    p.emplace_back(coluna, Variant(v));
  };
  igual(EdtContaLan, "CONTA");
  igual(EdtLancLan, "LANCAMENTO");
  igual(EdtDoctoLan, "DOCTO");
  const int b = rgBuscarLan->ItemIndex();
  if (b >= 1 && b <= 3) {
    sql += " AND PENDENTE = :PEN";
    p.emplace_back("PEN", Variant(String(b == 1 ? "S" : b == 2 ? "N" : "C")));
  }
  const auto linhas = Abre(sql + " ORDER BY BANCO, CONTA, DOCTO, LANCAMENTO", p);
  QryLanc->DisableControls();
  QryLanc->EmptyDataSet();
  const char* campos[] = {"LANCAMENTO", "DOCTO",    "BANCO",   "CONTA",  "TIPO",   "OPERACAO", "PENDENTE",
                          "OBSERVACAO", "HISTORICO", "GRUPO",  "LANC_CON", "DT_CONT", "DT_LAN",  "VALOR"};
  String ultimo;
  for (const auto& l : linhas) {
    // One row per launch: a batch paid by cheques has a bank row per title.
    if (Texto(l[0]) == ultimo) {
      QryLanc->Edit();
      Poe(QryLanc, "VALOR", Variant(Arred2(V(QryLanc, "VALOR") + Numero(l[13]))));
      QryLanc->Post();
      continue;
    }
    ultimo = Texto(l[0]);
    QryLanc->Append();
    for (size_t i = 0; i < std::size(campos); ++i)
      if (!l[i].IsNull()) Poe(QryLanc, campos[i], l[i]);
    QryLanc->Post();
  }
  QryLanc->First();
  QryLanc->EnableControls();
  BuscaFinanceiro();
}

void TfmMovReceber::QryLancAfterScroll(TDataSet*) { BuscaFinanceiro(); }

void TfmMovReceber::BuscaFinanceiro() {
  if (!QryFinan->Active()) return;
  QryFinan->EmptyDataSet();
  if (QryLanc->IsEmpty()) return;
  const String sql =
      "SELECT RECEBERB.NUMERO, RECEBER.CODCLI, ENTIDADE.NOME, RECEBER.DT_EMISSAO, RECEBER.DT_VENCTO,"
      " RECEBERB.VALOR_PAGO, COALESCE(RECEBERB.DESCONTO, 0) + COALESCE(RECEBERB.DESCONTO2, 0) +"
      " COALESCE(RECEBERB.DESCONTO3, 0), RECEBERB.JUROS, '{}' FROM {RECEBERB} RECEBERB LEFT JOIN {RECEBER} RECEBER ON"
      " (RECEBER.NUMERO = RECEBERB.NUMERO) LEFT JOIN {ENTIDADE} ENTIDADE ON (ENTIDADE.CODCLI = RECEBER.CODCLI)"
      " WHERE RECEBERB.LANCAMENTO = :L";
  const auto linhas = Abre(Funcoes::DBLocal_SQL(sql) + " ORDER BY 1", {{"L", Variant(S(QryLanc, "LANCAMENTO"))}});
  const char* campos[] = {"NUMERO", "CODIGO", "NOME", "EMISSAO", "VENCTO", "VALOR", "DESCONTO", "JUROS", "EMPRESA"};
  for (const auto& l : linhas) {
    QryFinan->Append();
    for (size_t i = 0; i < std::size(campos); ++i)
      if (!l[i].IsNull()) Poe(QryFinan, campos[i], l[i]);
    QryFinan->Post();
  }
  QryFinan->First();
}

void TfmMovReceber::BitBtn14Click(TObject*) {
  if (QryLanc->IsEmpty()) return;
  const String lancto = Trim(S(QryLanc, "LANCAMENTO"));
  const TDateTime dtLan = S(QryLanc, "DT_LAN").empty() ? 0 : QryLanc->FieldByName("DT_LAN")->AsDateTime();
  const TDateTime dtCont = S(QryLanc, "DT_CONT").empty() ? 0 : QryLanc->FieldByName("DT_CONT")->AsDateTime();
  if (Contabil::PeriodoConciliado(dtLan, "CX") || Contabil::PeriodoConciliado(dtCont, "CX")) return;
  if (!Funcoes::Acessa("TfmMovReceber", 'E', "0")) return;
  const String impede = Receber::ImpedimentoEstorno(lancto);
  if (!impede.empty()) {
    Mensagem(impede);
    return;
  }
  if (Mensagem("Deseja estornar este Lançamento?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  try {
    Receber::EstornaLote(lancto, this);
  } catch (const std::exception& e) {
    Mensagem(e.what());
    return;
  }
  BitBtn12Click(BitBtn12);
}

// ---------------------------------------------------------------- grouping

bool TfmMovReceber::PermiteAgrupaDesdobra() {
  TClientDataSet c(nullptr);
  c.CloneCursor(TbBaixa, true);
  for (c.First(); !c.Eof(); c.Next())
    for (const char* campo : {"JUROS", "DESCONTO", "DESCONTO2", "DESCONTO3", "ACRESCIMO", "VAL_DEV"})
      if (V(&c, campo) > 0) {
        Mensagem("Não é possível agrupar/desdobrar duplicatas com os campos Juros, Desconto, Desc. Contr., Desp. "
                 "Antec., Acréscimo ou Valor Dev. preenchidos.");
        return false;
      }
  return true;
}

void TfmMovReceber::BitBtn10Click(TObject*) {
  if (TbBaixa->State() == dsEdit || TbBaixa->State() == dsInsert) TbBaixa->Post();
  if (TbBaixa->RecordCount() <= 1) {
    Mensagem("É preciso duas ou mais duplicatas para poder agrupar.");
    return;
  }
  if (Arred2(EdtValDuplicata->Value()) == 0) {
    Mensagem("Valor da AP zerada. Impossível continuar.");
    return;
  }
  if (!PermiteAgrupaDesdobra()) return;
  const String cliente = Trim(S(TbBaixa, "CODCLI"));
  const String rep = Trim(Primeiro("SELECT CODREP FROM " + Funcoes::DBLocal("RECEBER") + " WHERE NUMERO = :N",
                                   {{"N", Variant(Trim(S(TbBaixa, "NUMERO")))}}));
  const String emp = Trim(Funcoes::DadosFuncoes().EmpPat());
  struct Titulo {
    String numero, emp;
    double saldo;
  };
  std::vector<Titulo> titulos;
  String referencia, lista;
  bool perguntouEmpresa = false;
  auto aviso = [&](const String& texto) {
    return Mensagem(texto, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
  };
  {
    TClientDataSet c(nullptr);
    c.CloneCursor(TbBaixa, true);
    for (c.First(); !c.Eof(); c.Next()) {
      const String numero = Trim(S(&c, "NUMERO")), e = Trim(S(&c, "EMP"));
      if (e != emp && !perguntouEmpresa) {
        perguntouEmpresa = true;
        if (!aviso("Você está tentando agrupar duplicatas de diferentes empresas. Deseja continuar? \rEste processo é "
                   "irreversível."))
          return;
      }
      referencia += " - " + numero;
      if (Trim(S(&c, "CODCLI")) != cliente &&
          !aviso("Atenção, Duplicatas com Clientes diferentes. Deseja continuar?"))
        return;
      if (Trim(S(&c, "CODREP")) != rep && !aviso("Atenção, Duplicatas com Representantes diferentes. Deseja continuar?"))
        return;
      if (Trim(S(&c, "TIPO")) == "CHE") {
        Mensagem("As duplicatas devem ser do tipo \"Duplicata\" ou \"Orçamento\".");
        return;
      }
      lista += " / " + numero;
      titulos.push_back({numero, e, Arred2(V(&c, "SALDO"))});
    }
  }
  TbBaixa->Last();
  const String lancto = Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6);
  Funcoes::Carrega_Form("modReceivables", "TFmRecAgrupa", "", false, false);
  auto* g = dynamic_cast<TFmRecAgrupa*>(Application->FindComponent("FmRecAgrupa"));
  if (!g) return;
  g->vValor = Arred2(EdtValDuplicata->Value());
  g->sNumero = Trim(S(TbBaixa, "NUMERO"));
  g->sAP = lista;
  g->sLancamento = lancto;
  if (!S(TbBaixa, "EMISSAO").empty()) g->dteEmissao->SetDate(TbBaixa->FieldByName("EMISSAO")->AsDateTime());
  if (!S(TbBaixa, "VENCTO").empty()) g->dteVencimento->SetDate(TbBaixa->FieldByName("VENCTO")->AsDateTime());
  g->EdtCodClasse->SetText(Trim(S(TbBaixa, "CLASSE")));
  g->EdtHist->SetText(Trim(S(TbBaixa, "HISTORICO")));
  g->EdtCodCli->SetText(Trim(S(TbBaixa, "CODCLI")));
  g->EdtCodRep->SetText(Trim(S(TbBaixa, "CODREP")));
  g->EdtObservacao->SetText(("REF. DPL: " + referencia).substr(0, 250));
  g->edtFatura->SetText(Trim(S(TbBaixa, "FATURA")).substr(0, 6) + "G");
  g->EdtComissaoFat->SetValue(Funcoes::consulta::NumeroTexto(
      Primeiro("SELECT COM1 FROM " + Funcoes::DBLocal("RECEBER") + " WHERE NUMERO = :N", {{"N", Variant(g->sNumero)}})));
  // The grouped titles are closed in the dialog's own operation, with the new title.
  g->AoGravar = [this, titulos, lancto, emp](const String& agrupada) {
    for (const Titulo& t : titulos) {
      const String receber = Receber::TabelaDaEmpresa("RECEBER", t.emp);
      const int64_t n = Funcoes::consulta::Executa(
          "UPDATE " + receber + " SET STATUS = 'G', NRBANCO = :G, DT_STATUS = :D, VALOR_PAGO = COALESCE(VALOR_PAGO, 0)"
                                " + :S WHERE NUMERO = :N AND ABS(" + Receber::SaldoSQL("") + " - :S) < 0.005",
          {{"G", Variant(agrupada)}, {"D", Variant::FromDate(Date())}, {"S", Variant(t.saldo)}, {"N", Variant(t.numero)}});
      if (n != 1)
        throw Receber::ETituloAlterado("A duplicata " + t.numero +
                                           " foi movimentada por outro usuário. Confira os valores e confirme novamente.",
                                       t.numero);
      Funcoes::consulta::Executa(
          "INSERT INTO " + Receber::TabelaDaEmpresa("RECEBERB", t.emp) +
              " (LANCAMENTO, NUMERO, VALOR2, DT_PAGTO, DT_CONT, HISTORICO, VALOR_PAGO, JUROS, VAL_DEV, QT_DEV, DESCONTO,"
              " DESCONTO2, DESCONTO3, DOCTO, OBS, COMISSAO) VALUES (:L, :N, :S, :D, :D, '', :S, 0, 0, 0, 0, 0, 0, '',"
              " 'BAIXA REFERENTE A AGRUPAMENTO', 'N')",
          {{"L", Variant(lancto)}, {"N", Variant(t.numero)}, {"S", Variant(t.saldo)}, {"D", Variant::FromDate(Date())}});
      if (t.emp != emp)
        Funcoes::GeraLog("RECEBER",
                         "DUPLICATA AGRUPADA: " + agrupada + " DUPLICATA ORIGINAL: " + t.numero + " EMPRESA: " + t.emp,
                         Funcoes::oplMovimentacao, agrupada, this);
    }
  };
  if (g->ShowModal() != mrOk) return;
  TbBaixa->EmptyDataSet();
  ConsultaDuplicatas();
  for (TVXCurrEdit* e : {EdtValDuplicata, EdtValSaldo, EdtValCheque, EdtValAntecipa}) e->SetValue(0);
}

// ---------------------------------------------------------------- splitting

void TfmMovReceber::btnDesdobraClick(TObject*) {
  if (!Funcoes::Acessa("TfmMovReceber", 'E', "0")) return;
  if (TbBaixa->State() == dsEdit || TbBaixa->State() == dsInsert) TbBaixa->Post();
  if (TbBaixa->IsEmpty() || !PermiteAgrupaDesdobra()) return;
  if (TbBaixa->RecordCount() > 1 &&
      Mensagem("Tem certeza que deseja desdobrar as Duplicatas ?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  String numeros;
  bool ok = true;
  {
    TClientDataSet c(nullptr);
    c.CloneCursor(TbBaixa, true);
    c.First();
    const String cliente = Trim(S(&c, "CODCLI")), emp = Trim(S(&c, "EMP"));
    for (; !c.Eof() && ok; c.Next()) {
      const String st = Trim(S(&c, "STATUS"));
      ok = V(&c, "SALDO") > 0 && (st == "N" || st == "O") && Trim(S(&c, "CODCLI")) == cliente &&
           Trim(S(&c, "EMP")) == emp && Trim(S(&c, "TIPO")) != "CHE" &&
           emp == Trim(Funcoes::DadosFuncoes().EmpPat());
      numeros += (numeros.empty() ? "" : ",") + ("'" + Trim(S(&c, "NUMERO")) + "'");
    }
  }
  if (!ok) {
    Mensagem("Para desdobrar verifique as seguintes condições:\n\r - O cliente deve ser o mesmo em todas as "
             "duplicatas.\n\r - A empresa deve ser a mesma em todas as duplicatas.\n\r - As duplicatas devem ser "
             "do tipo \"Duplicata\" ou \"Orçamento\".\n\r - As duplicatas devem possuir saldo.",
             MB_ICONERROR);
    return;
  }
  Funcoes::Carrega_Form("modReceivables", "TfmDesdobraDup", "", false, false);
  auto* d = dynamic_cast<TfmDesdobraDup*>(Application->FindComponent("fmDesdobraDup"));
  if (!d) return;
  d->NumeroDup = numeros;
  const int r = d->ShowModal();
  d->Release();
  if (r != mrOk) return;
  TbBaixa->EmptyDataSet();
  for (TVXCurrEdit* e : {EdtValDuplicata, EdtValSaldo, EdtValCheque, EdtValAntecipa}) e->SetValue(0);
}

// ---------------------------------------------------------------- work-set menu

// The compound interest proposed becomes the surcharge of every title with a positive proposal.
void TfmMovReceber::AplicarJurosCompostos1Click(TObject*) {
  if (TbBaixa->IsEmpty()) return;
  const int coluna = DBGrid1->SelectedIndex();
  DBGrid1->SetSelectedField(TbBaixa->FieldByName("ACRESCIMO"));  // stored under the surcharge's rules
  for (TbBaixa->First(); !TbBaixa->Eof(); TbBaixa->Next()) {
    const double juros = V(TbBaixa, "JUROS_COMP");
    if (juros <= 0) continue;
    TbBaixa->Edit();
    Poe(TbBaixa, "ACRESCIMO", Variant(juros));
    TbBaixa->Post();
  }
  TbBaixa->First();
  DBGrid1->SetSelectedIndex(coluna);
  ConsultaTotalBaixadas();
}

// The current title's value of the selected column copied into every title, each stored under the
// editing rules.
void TfmMovReceber::AplicarparaTodos1Click(TObject*) {
  TField* f = DBGrid1->SelectedField();
  if (!f || TbBaixa->IsEmpty()) return;
  if (TbBaixa->State() == dsEdit || TbBaixa->State() == dsInsert) TbBaixa->Post();
  const String texto = f->AsString(), atual = S(TbBaixa, "CHAVE");
  for (TbBaixa->First(); !TbBaixa->Eof(); TbBaixa->Next()) {
    TbBaixa->Edit();
    TbBaixa->FieldByName(f->FieldName())->SetAsString(texto);
    TbBaixa->Post();
  }
  if (!TbBaixa->Locate("CHAVE", Variant(atual))) TbBaixa->First();
  if (recalcula_) ConsultaTotalBaixadas();
}

// "Alterar" is offered for the due date and the observation: the value asked is written to every title.
void TfmMovReceber::PopupMenu1Popup(TObject*) {
  TField* f = DBGrid1->SelectedField();
  sColuna = f ? UpperCase(f->FieldName()) : String();
  auto* item = dynamic_cast<TMenuItem*>(FindComponent("Alterar1"));
  if (!item) return;
  String titulo;
  for (int i = 0; i < DBGrid1->Columns().Count(); ++i)
    if (DBGrid1->Columns().Items(i)->Field() == f) titulo = DBGrid1->Columns().Items(i)->Title().Caption();
  item->SetVisible(sColuna == "VENCTO" || sColuna == "OBS");
  item->SetCaption("Alterar " + titulo + " para todos");
}

void TfmMovReceber::Alterar1Click(TObject*) {
  PopupMenu1Popup(nullptr);
  if ((sColuna != "VENCTO" && sColuna != "OBS") || TbBaixa->IsEmpty()) return;
  if (!Funcoes::Acessa("TfmMovReceber", 'A', "0")) return;
  if (Mensagem("Este procedimento irá alterar todos os registros listados. Deseja continuar?",
               MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  String valor;
  TDateTime data = 0;
  if (sColuna == "VENCTO") {
    if (!Funcoes::InputBoxData("Alteração de pedido", "Novo vencimento", valor) || !TryStrToDate(Trim(valor), data))
      return;
  } else if (!InputQuery("Alteração de Pedido.", "Nova Obs.", valor)) {
    return;
  }
  if (TbBaixa->State() == dsEdit || TbBaixa->State() == dsInsert) TbBaixa->Post();
  TVXDatabase& db = Funcoes::consulta::Banco();
  try {
    TVXOperacao op(db);
    for (TbBaixa->First(); !TbBaixa->Eof(); TbBaixa->Next()) {
      const String numero = Trim(S(TbBaixa, "NUMERO"));
      const String tabela = Receber::TabelaDaEmpresa("RECEBER", Trim(S(TbBaixa, "EMP")));
      if (sColuna == "VENCTO") {
        if (!S(TbBaixa, "EMISSAO").empty() && TbBaixa->FieldByName("EMISSAO")->AsDateTime() > data) continue;
        Funcoes::consulta::Executa("UPDATE " + tabela + " SET DT_VENCTO = :D WHERE NUMERO = :N",
                                   {{"D", Variant::FromDate(data)}, {"N", Variant(numero)}});
        Funcoes::GeraLog("RECEBER", "ALTERACAO DA DATA DE VENCIMENTO " + valor + " DA DUPLICATA " + numero,
                         Funcoes::oplAlteracao, numero, this);
        TbBaixa->Edit();
        Poe(TbBaixa, "VENCTO", Variant::FromDate(data));
        TbBaixa->Post();
      } else {
        const String atual = Trim(S(TbBaixa, "OBS"));
        const String obs = (atual.empty() ? valor : atual + " / " + valor).substr(0, 250);
        Funcoes::consulta::Executa("UPDATE " + tabela + " SET OBS = :O WHERE NUMERO = :N",
                                   {{"O", Variant(obs)}, {"N", Variant(numero)}});
        TbBaixa->Edit();
        Poe(TbBaixa, "OBS", Variant(obs));
        TbBaixa->Post();
      }
    }
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Mensagem(e.what());
  }
  TbBaixa->First();
}

// "&Envio Cheq.": a work set of cheque titles handed to the cheque-sending screen.
void TfmMovReceber::BitBtn9Click(TObject*) {
  if (TbBaixa->State() == dsEdit || TbBaixa->State() == dsInsert) TbBaixa->Post();
  {
    TClientDataSet c(nullptr);
    c.CloneCursor(TbBaixa, true);
    for (c.First(); !c.Eof(); c.Next())
      if (Trim(S(&c, "STATUS")) != "CH") {
        Mensagem("A Seleção para envio deve ter apenas Cheques.");
        return;
      }
  }
  Funcoes::Carrega_Form("modReceivables", "TFmEnvioCheque", "", false, false);
  auto* e = dynamic_cast<TFmEnvioCheque*>(Application->FindComponent("FmEnvioCheque"));
  if (!e) return;
  e->CriaListas();
  e->CDSEnvio->EmptyDataSet();
  double total = 0;
  TClientDataSet c(nullptr);
  c.CloneCursor(TbBaixa, true);
  for (c.First(); !c.Eof(); c.Next()) {
    TClientDataSet* d = e->CDSEnvio;
    d->Append();
    auto poe = [&](const char* campo, const char* origem) {
      TField* f = c.FieldByName(origem);
      if (!f->IsNull()) d->FieldByName(campo)->SetValue(f->Value());
    };
    d->FieldByName("Sel")->SetAsString("S");
    poe("Numero", "NUMERO");
    poe("Codcli", "CODCLI");
    poe("NomeCli", "CLIENTE");
    poe("Emissao", "EMISSAO");
    poe("Vencimento", "VENCTO");
    poe("Valor", "VALOR_PAGO");
    poe("Cheque", "CHEQUE");
    poe("CodBan", "BANCO_CH");
    poe("Agencia", "AGENCIA");
    poe("Conta", "CONTA");
    poe("Empresa", "EMP");
    poe("Emissor", "EMISSOR");
    poe("Cnpj", "CNPJ");
    d->FieldByName("Banco")->SetAsString(Trim(Primeiro("SELECT NOME_BANCO FROM " + Funcoes::DBLocal("CADBAN") +
                                                           " WHERE BANCO = :B",
                                                       {{"B", Variant(Trim(S(&c, "BANCO_CH")))}})));
    d->Post();
    total += V(&c, "VALOR_PAGO");
  }
  e->CDSEnvio->SetIndexFieldNames("Numero");
  e->sgDoctoMovReceber = Trim(EdtDocto->Text());
  e->EdtTotCheque->SetValue(Arred2(total));
  e->ShowModal();
}
