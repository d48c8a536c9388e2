#include "RelBloqueto.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "FatComum.h"
#include "Funcoes/Arquivos.h"
#include "Funcoes/Conversoes.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Pesquisas.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Interface.h"
#include "NossoNumero.h"
#include "Pesquisa.h"
#include "VXBoleto.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "VXEmail.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;

thread_local TFmRelBloqueto* FmRelBloqueto = nullptr;

VX_LAYOUT(TFmRelBloqueto,
          VX_MEMBERS(Qry, tbRelatorio, QryBanco, DsQry, DsRelatorio, PageControl1, TabAcesso, TabEmissao, PnlFiltro,
                     PnlEmissao, Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10,
                     Label11, Label12, Label13, Label14, Label15, Label16, Label17, Label18, Label19, Label20, Label21,
                     Label22, Label23, Label24, Label25, Label26, Label27, Label28, Label29, Label30, Label31, dtInicio, dtUltEmissao, dtVctode,
                     dtVctoAte, DtVenFatIni, DtVenFatFin, edtFaturaDe, edtFaturaAte, EdtCodCliente, EdtBordero,
                     EdtCodBan, EdtSerie, EdtCodClasse, edtClassifica, edtACodHist, EdtCodGrupoC, EdtSituacao,
                     edtEstado, EdtRep, EdtAValorDe, EdtAValorAte, EdtAcresc, EdtValorTotal, EdtNrDuplicatas,
                     CbSituacao, CbLayout, CbxTodasEmpresas, cbSemNossoNumero, CbNFImpressa, CbGeraNossoNumero,
                     CbIProtesto, CbObsDup, RgOrdem, EdtConta, EdtDescConta, edtCodBanco, edtNomBanco, CbCarteira,
                     edtLocPag, EdtMulta, edtMulta2, MmObs, prReport, prTxReport, btnImp, btnExecutaSQL, BitBtn3, BitBtn4, BtnFechar, BitBtn1,
                     BitBtn2, BitBtn5, BtnImprimir, BitBtn6, BtnGeraPDF, BitBtn7, DBGrid1, DBGrid2, EdtNomeCliente,
                     EdtNomeBan, EdtDescClasse, edtADescHist, EdtDescGrupoC, PqCliente, PqBanco, PqClasse, PqAHist,
                     PqGrupoC, PqSituacao, PqEstado, PqRepresentante, PqConta, Pesquisa1, SpeedButton2, SpeedButton3,
                     spdEstadoClear)
              VX_HANDLERS(FormClose, btnExecutaSQLClick, btnImpClick, BitBtn3Click, BitBtn4Click, BtnFecharClick, BitBtn1Click,
                          BitBtn2Click, BitBtn5Click, BtnImprimirClick, BitBtn6Click, BtnGeraPDFClick,
                          DBGrid2DblClick, edtFaturaDeExit, edtACodHistExit, EdtContaChange, CbCarteiraChange,
                          CbCarteiraExit, CbIProtestoClick, PqFechaPesquisa, PqListaFechaPesquisa, LimpaListaClick,
                          CodigoChange))

namespace {

const char* const kTela = "IMPRESSAO BOLETO";
const char* const kLayouts[] = {"Pre-Impresso", "Cobrebem", "Boleto VX", "Personalizado", "Personalizado1",
                                "Personalizado2"};

struct Campo {
  const char* nome;
  TFieldType tipo;
  int tam;
};

// The query list: the instalment's columns as the selection names them.
const Campo kQry[] = {
    {"SEL", ftString, 1},        {"FATURA", ftString, 8},     {"NUMERO", ftString, 12},    {"CODCLI", ftString, 5},
    {"NOME", ftString, 80},      {"VALOR", ftFloat, 0},       {"JUROS", ftFloat, 0},       {"DT_EMISSAO", ftDate, 0},
    {"DT_VENCTO", ftDate, 0},    {"BANCO", ftString, 3},      {"NOME_BANCO", ftString, 40}, {"NRBANCO", ftString, 20},
    {"OBSDUP", ftString, 250},   {"TAXA", ftFloat, 0},        {"BORDERO", ftInteger, 0},   {"CNPJ", ftString, 18},
    {"INSCRICAO", ftString, 18}, {"END_COB", ftString, 50},   {"ENDERECO", ftString, 50},  {"NUM_COB", ftString, 7},
    {"BAIRRO_COB", ftString, 35}, {"TELEFONE", ftString, 30}, {"FONE_COB", ftString, 30},  {"CEP", ftString, 8},
    {"ESTCEP", ftString, 2},     {"NOMCEP", ftString, 50},    {"DESPESAS", ftFloat, 0},    {"DESCONTO", ftFloat, 0},
    {"TAXAVEN", ftFloat, 0},     {"EMAIL", ftString, 300},    {"SITUACAO", ftString, 2},   {"DESC_SIT", ftString, 50},
    {"EMPRESA", ftString, 4},    {"HISTORICO", ftString, 4},  {"DESC_HIST", ftString, 50}, {"URL_PIX", ftString, 300}};

// The issue list, in the order the reports read it.
const Campo kRelatorio[] = {
    {"Fatura", ftString, 8},      {"Numero", ftString, 12},     {"dt_Emissao", ftDate, 0},   {"dt_Vencto", ftDate, 0},
    {"codcli", ftString, 5},      {"nome", ftString, 80},       {"Valor", ftFloat, 0},       {"Juros", ftFloat, 0},
    {"taxa", ftFloat, 0},         {"NrBanco", ftString, 20},    {"Banco", ftString, 3},      {"Nome_Banco", ftString, 40},
    {"cnpj", ftString, 20},       {"inscricao", ftString, 20},  {"end_cob", ftString, 50},   {"endereco", ftString, 50},
    {"Numero_Cob", ftString, 7},  {"Bairro_Cob", ftString, 35}, {"Telefone", ftString, 30},  {"Fone_Cob", ftString, 30},
    {"cep", ftString, 20},        {"estcep", ftString, 2},      {"nomcep", ftString, 50},    {"taxaven", ftFloat, 0},
    {"despesas", ftFloat, 0},     {"desconto", ftFloat, 0},     {"Obs", ftString, 250},      {"ObsDup", ftString, 250},
    {"Empresa", ftString, 4},     {"Bordero", ftInteger, 0},    {"Email", ftString, 300},    {"Situacao", ftString, 2},
    {"Desc_Sit", ftString, 50},   {"URL_PIX", ftString, 300}};

String S(TDataSet* d, const char* campo) { return d->FieldByName(campo)->AsString(); }
double F(TDataSet* d, const char* campo) { return d->FieldByName(campo)->AsFloat(); }
String Q(TDataSet* d, const char* campo) { return Trim(S(d, campo)); }

// The codes of a list edit ("'01','02'" or "01, 02"), without quotes.
// The company suffix of a title ("_001") as it goes into a table name; the issue list's grid is
// editable, so anything else is refused.
String Sufixo(TDataSet* d) {
  const String e = Trim(d->FieldByName("Empresa")->AsString());
  bool ok = !e.empty() && e.size() <= 4;
  for (char c : e) ok = ok && (c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
  if (!ok) throw EDatabaseError("Empresa inválida na duplicata " + d->FieldByName("Numero")->AsString() + ": " + e);
  return e;
}

std::vector<String> Lista(const String& texto) {
  std::vector<String> r;
  String atual;
  for (char c : texto + ",") {
    if (c == ',') {
      if (!Trim(atual).empty()) r.push_back(Trim(atual));
      atual.clear();
    } else if (c != '\'') {
      atual += c;
    }
  }
  return r;
}

}  // namespace

TFmRelBloqueto::TFmRelBloqueto(TComponent* AOwner) : TForm(AOwner) {
  LoadLayout(this);
  FmRelBloqueto = this;
  for (const Campo& c : kQry) Qry->FieldDefs().Add(c.nome, c.tipo, c.tam);
  Qry->CreateDataSet();
  DsQry->SetDataSet(Qry);
  CriaTabela();
  DsRelatorio->SetDataSet(tbRelatorio);
  dtInicio->SetDate(EncodeDate(2000, 1, 1));
  dtUltEmissao->SetDate(EncodeDate(2050, 12, 31));
  dtVctode->SetDate(EncodeDate(2000, 1, 1));
  dtVctoAte->SetDate(EncodeDate(2050, 12, 31));
  DtVenFatIni->SetText("");
  DtVenFatFin->SetText("");
  EdtAValorDe->SetValue(0);
  EdtAValorAte->SetValue(9999999);
  CbSituacao->SetItemIndex(0);
  RgOrdem->SetItemIndex(0);
  CbLayout->SetItemIndex(1);
  edtLocPag->SetText("PAGÁVEL EM QUALQUER BANCO");
  PageControl1->SetActivePage(TabAcesso);
  Totais(0, 0);
  bArqLocalBordero = !fat::Abre("SELECT ARQUIVO FROM ARQLOCAL WHERE ARQUIVO LIKE 'BORDERO_%'", {}, 1).empty();
}

TFmRelBloqueto::~TFmRelBloqueto() {
  if (FmRelBloqueto == this) FmRelBloqueto = nullptr;
}

int TFmRelBloqueto::Mensagem(const String& texto, int flags) {
  return Application->MessageBox(texto, Caption(), flags ? flags : MB_ICONINFORMATION);
}

void TFmRelBloqueto::FormClose(TObject*, TCloseAction& Action) {
  if (FmRelBloqueto == this) FmRelBloqueto = nullptr;
  Action = caFree;
}

void TFmRelBloqueto::BtnFecharClick(TObject*) { Close(); }

void TFmRelBloqueto::btnImpClick(TObject*) {
  if (!prTxReport->OnUnknownFunction) prTxReport->OnUnknownFunction = prReport->OnUnknownFunction;
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WFatBloqueto", this, "", true, false, "", "", false, false, false);
}

void TFmRelBloqueto::CriaTabela() {
  tbRelatorio->Close();
  tbRelatorio->FieldDefs().Clear();
  for (const Campo& c : kRelatorio) tbRelatorio->FieldDefs().Add(c.nome, c.tipo, c.tam);
  tbRelatorio->CreateDataSet();
}

void TFmRelBloqueto::Totais(double valor, int quantidade) {
  EdtValorTotal->SetValue(valor);
  EdtNrDuplicatas->SetValue(quantidade);
}

// ---------------------------------------------------------------- selection

void TFmRelBloqueto::btnExecutaSQLClick(TObject* Sender) {
  fat::Ocupado ocupado(Sender);
  const String emp = Trim(Funcoes::DadosFuncoes().EmpPat());
  auto t = [&](const char* raiz) { return String(raiz) + emp; };
  // The selection's tables as placeholders, resolved for the current company or once per company.
  auto r = [](const char* raiz) { return "{" + String(raiz) + "}"; };
  fat::Parametros p;
  int n = 0;
  auto param = [&](const Variant& v) {
    const String nome = "P" + IntToStr(++n);
    p.emplace_back(nome, v);
    return ":" + nome;
  };
  auto lista = [&](const String& coluna, const String& texto, bool negada) -> String {
    String in;
    for (const String& v : Lista(texto)) in += (in.empty() ? "" : ",") + param(v);
    return in.empty() ? String() : " AND " + coluna + (negada ? " NOT IN (" : " IN (") + in + ")";
  };
  // The open balance, the optional conditions and the joins, under alias prefix x ("" or "X"), so
  // that the invoice due-date sub-selection repeats them over its own instalments.
  auto aberto = [](const String& x) {
    return "(" + x + "R.VALOR2 + COALESCE(" + x + "R.JUROS,0)) > (COALESCE(" + x + "R.VALOR_PAGO,0) + COALESCE(" + x +
           "R.DESCONTO,0) + COALESCE(" + x + "R.VAL_DEV,0))";
  };
  auto opcionais = [&](const String& x, bool comRep) {
    const String R = x + "R.", C = x + "C.", CI = x + "CI.", N = x + "N.";
    String w;
    if (!Trim(edtFaturaDe->Text()).empty()) w += " AND " + R + "FATURA >= " + param(Trim(edtFaturaDe->Text()));
    if (!Trim(edtFaturaAte->Text()).empty()) w += " AND " + R + "FATURA <= " + param(Trim(edtFaturaAte->Text()));
    if (!Trim(EdtBordero->Text()).empty())
      w += " AND " + R + "BORDERO = " + param(StrToIntDef(Trim(EdtBordero->Text()), 0));
    if (!Trim(EdtCodCliente->Text()).empty()) w += " AND " + R + "CODCLI = " + param(Trim(EdtCodCliente->Text()));
    if (!Trim(edtClassifica->Text()).empty())
      w += " AND " + C + "CLASSIFICA LIKE " + param(Trim(edtClassifica->Text()) + "%");
    if (!Trim(EdtCodBan->Text()).empty()) w += " AND " + R + "BANCO = " + param(Trim(EdtCodBan->Text()));
    if (!Trim(EdtCodClasse->Text()).empty()) w += " AND " + R + "CLASSE = " + param(Trim(EdtCodClasse->Text()));
    if (!Trim(EdtSerie->Text()).empty()) w += " AND " + N + "SERIE = " + param(Trim(EdtSerie->Text()));
    w += lista(R + "SITUACAO", EdtSituacao->Text(), CbSituacao->ItemIndex() == 1);
    w += lista(CI + "COD_EST", edtEstado->Text(), false);
    if (cbSemNossoNumero->Checked()) w += " AND COALESCE(TRIM(" + R + "NRBANCO),'') = ''";
    if (CbNFImpressa->Checked()) w += " AND " + N + "IMPRESSO = 'S'";
    if (!Trim(edtACodHist->Text()).empty()) w += " AND " + R + "HISTORICO = " + param(Trim(edtACodHist->Text()));
    if (!Trim(EdtCodGrupoC->Text()).empty()) w += " AND " + C + "GRUPO = " + param(Trim(EdtCodGrupoC->Text()));
    if (comRep) w += lista(R + "CODREP", EdtRep->Text(), false);
    return w;
  };
  auto juncoes = [&](const String& x) {
    return " FROM " + r("RECEBER") + " " + x + "R LEFT JOIN " + r("ENTIDADE") + " " + x + "C ON " + x + "C.CODCLI = " +
           x + "R.CODCLI LEFT JOIN " + r("CADCEP") + " " + x + "CE ON " + x + "CE.CEP = " + x + "C.CEP_COB LEFT JOIN " +
           r("CIDADE") + " " + x + "CI ON " + x + "CI.COD_CID = " + x + "CE.COD_CID LEFT JOIN " + r("NOTA") + " " + x +
           "N ON " + x + "N.FATURA = " + x + "R.FATURA";
  };
  String sql =
      "SELECT R.FATURA, R.NUMERO, R.CODCLI, C.NOME, (R.VALOR2 + COALESCE(R.JUROS,0)) - (COALESCE(R.VALOR_PAGO,0) + "
      "COALESCE(R.DESCONTO,0) + COALESCE(R.VAL_DEV,0)), R.JUROS, R.DT_EMISSAO, R.DT_VENCTO, R.BANCO, C.BAIRRO_COB, "
      "B.NOME_BANCO, R.NRBANCO, R.OBS, R.TAXA, R.BORDERO, C.CNPJ, C.INSCRICAO, C.END_COB, C.ENDERECO, C.NUM_COB, "
      "C.TELEFONE, C.FONE_COB, C.CEP_COB, CI.COD_EST, CI.NOME_CID, R.DESPESAS, R.DESCONTO, R.SITUACAO, S.DESCRICAO, "
      "C.EMAIL, R.HISTORICO, H.DESCRICAO, R.URL_PIX, '{}'" +
      juncoes("") + " LEFT JOIN " + r("CADBAN") + " B ON B.BANCO = R.BANCO LEFT JOIN " + r("TABSIT") +
      " S ON S.CODIGO = R.SITUACAO LEFT JOIN " + r("HISTCP") +
      " H ON H.HISTORICO = R.HISTORICO WHERE R.DT_EMISSAO BETWEEN " + param(Variant::FromDate(dtInicio->Date())) +
      " AND " + param(Variant::FromDate(dtUltEmissao->Date())) + " AND R.DT_VENCTO BETWEEN " +
      param(Variant::FromDate(dtVctode->Date())) + " AND " + param(Variant::FromDate(dtVctoAte->Date())) +
      " AND R.VALOR2 BETWEEN " + param(EdtAValorDe->Value()) + " AND " + param(EdtAValorAte->Value()) +
      " AND R.STATUS = 'N' AND " + aberto("") + opcionais("", true);
  // The invoice due dates count only when both edits hold a date.
  TDateTime fatIni = 0, fatFin = 0;
  if (TryStrToDate(Trim(DtVenFatIni->Text()), fatIni) && TryStrToDate(Trim(DtVenFatFin->Text()), fatFin))
    sql += " AND R.FATURA IN (SELECT XR.FATURA" + juncoes("X") + " WHERE XR.DT_VENCTO BETWEEN " +
           param(Variant::FromDate(fatIni)) + " AND " + param(Variant::FromDate(fatFin)) +
           " AND XR.STATUS = 'N' AND " + aberto("X") + opcionais("X", false) + ")";
  // "Todas empresas": the same selection over every company of the user, each row with its suffix.
  sql = CbxTodasEmpresas->Checked() ? Funcoes::UnionTodasEmpresas(sql, "RECEBER", true) : Funcoes::DBLocal_SQL(sql);
  static const char* const ordens[] = {"7, 2", "8, 2", "2, 8", "4, 2, 8"};
  static const char* const indices[] = {"dt_Emissao;Numero", "dt_Vencto;Numero", "Numero;dt_Vencto",
                                        "nome;Numero;dt_Vencto"};
  const int ordem = std::clamp(RgOrdem->ItemIndex(), 0, 3);
  sql += " ORDER BY " + String(ordens[ordem]);
  const fat::Linhas linhas = fat::Abre(sql, p);
  if (!CbGeraNossoNumero->Checked()) tbRelatorio->SetIndexFieldNames(indices[ordem]);

  // The contacts that receive boletos (kind 3) of the customers found.
  std::map<String, String> emails;
  for (const auto& l : fat::Abre("SELECT CODCLI, EMAIL FROM " + t("CONTATO") + " WHERE TIPO = '3' ORDER BY CODCLI, NOME")) {
    const String e = Trim(fat::Texto(l[1]));
    if (e.empty()) continue;
    String& lista = emails[Trim(fat::Texto(l[0]))];
    lista += (lista.empty() ? "" : ",") + e;
  }
  std::set<String> naLista;
  for (tbRelatorio->First(); !tbRelatorio->Eof(); tbRelatorio->Next())
    naLista.insert(Q(tbRelatorio, "Numero") + "|" + Q(tbRelatorio, "Empresa"));

  static const char* const colunas[] = {"FATURA",    "NUMERO",   "CODCLI",   "NOME",       "VALOR",     "JUROS",
                                        "DT_EMISSAO", "DT_VENCTO", "BANCO",   "BAIRRO_COB", "NOME_BANCO", "NRBANCO",
                                        "OBSDUP",    "TAXA",     "BORDERO",  "CNPJ",       "INSCRICAO", "END_COB",
                                        "ENDERECO",  "NUM_COB",  "TELEFONE", "FONE_COB",   "CEP",       "ESTCEP",
                                        "NOMCEP",    "DESPESAS", "DESCONTO", "SITUACAO",   "DESC_SIT",  "EMAIL",
                                        "HISTORICO", "DESC_HIST", "URL_PIX"};
  Qry->DisableControls();
  Qry->EmptyDataSet();
  std::vector<TField*> campos;
  for (const char* c : colunas) campos.push_back(Qry->FieldByName(c));
  TField* sel = Qry->FieldByName("SEL");
  TField* taxaven = Qry->FieldByName("TAXAVEN");
  TField* empresa = Qry->FieldByName("EMPRESA");
  TField* email = Qry->FieldByName("EMAIL");
  for (const auto& l : linhas) {
    const String empresaLinha = Trim(fat::Texto(l[33]));
    if (!naLista.empty() && naLista.count(Trim(fat::Texto(l[1])) + "|" + empresaLinha)) continue;
    Qry->Append();
    sel->SetAsString("N");
    for (size_t i = 0; i < campos.size(); ++i)
      if (!l[i].IsNull()) campos[i]->SetValue(l[i]);
    taxaven->SetValue(l[13]);
    empresa->SetAsString(empresaLinha);
    const auto e = emails.empty() ? emails.end() : emails.find(Trim(fat::Texto(l[2])));
    if (e != emails.end()) email->SetAsString(e->second);
    Qry->Post();
  }
  Qry->EnableControls();
  Qry->First();
}

// ---------------------------------------------------------------- moving titles

bool TFmRelBloqueto::ClienteComDevolucao(const String& codcli) {
  return !fat::Abre("SELECT NUMERO FROM " + Funcoes::DBLocal("RECEBER") +
                        " WHERE CODCLI = :C AND STATUS IN ('DV','A') AND (VALOR2 + COALESCE(JUROS,0)) > "
                        "(COALESCE(VALOR_PAGO,0) + COALESCE(DESCONTO,0) + COALESCE(VAL_DEV,0))",
                    {{"C", codcli}}, 1)
              .empty();
}

void TFmRelBloqueto::Transfere_dados() {
  double total = EdtValorTotal->Value();
  int quantidade = int(EdtNrDuplicatas->Value());
  const std::pair<const char*, const char*> nomes[] = {
      {"FATURA", "Fatura"},        {"NUMERO", "Numero"},         {"DT_EMISSAO", "dt_Emissao"}, {"DT_VENCTO", "dt_Vencto"},
      {"CODCLI", "codcli"},        {"NOME", "nome"},             {"VALOR", "Valor"},           {"JUROS", "Juros"},
      {"TAXA", "taxa"},            {"NRBANCO", "NrBanco"},       {"BANCO", "Banco"},           {"NOME_BANCO", "Nome_Banco"},
      {"CNPJ", "cnpj"},            {"INSCRICAO", "inscricao"},   {"END_COB", "end_cob"},       {"ENDERECO", "endereco"},
      {"NUM_COB", "Numero_Cob"},   {"BAIRRO_COB", "Bairro_Cob"}, {"TELEFONE", "Telefone"},     {"FONE_COB", "Fone_Cob"},
      {"CEP", "cep"},              {"ESTCEP", "estcep"},         {"NOMCEP", "nomcep"},         {"TAXAVEN", "taxaven"},
      {"DESPESAS", "despesas"},    {"DESCONTO", "desconto"},     {"OBSDUP", "ObsDup"},         {"EMPRESA", "Empresa"},
      {"BORDERO", "Bordero"},      {"EMAIL", "Email"},           {"SITUACAO", "Situacao"},     {"DESC_SIT", "Desc_Sit"},
      {"URL_PIX", "URL_PIX"}};
  for (Qry->First(); !Qry->Eof(); Qry->Next()) {
    tbRelatorio->Append();
    for (const auto& [de, para] : nomes) tbRelatorio->FieldByName(para)->SetValue(Qry->FieldByName(de)->Value());
    tbRelatorio->FieldByName("Obs")->SetAsString(MmObs->Lines().Text());
    tbRelatorio->Post();
    total += F(Qry, "VALOR");
    ++quantidade;
  }
  Totais(total, quantidade);
}

void TFmRelBloqueto::ContaPadrao() {
  const String conta = fat::Primeiro("SELECT CONTA FROM " + Funcoes::DBLocal("CADCONTA") + " WHERE PADRAO = 'S'");
  if (!conta.empty()) EdtConta->SetText(Trim(conta));
}

void TFmRelBloqueto::BitBtn3Click(TObject* Sender) {
  Qry->SetFilter("SEL = 'S'");
  Qry->SetFiltered(true);
  for (Qry->First(); !Qry->Eof(); Qry->Next())
    if (ClienteComDevolucao(Q(Qry, "CODCLI")) &&
        Mensagem("Atenção. Cliente com Devoluções e/ou Antecipadas. Deseja continuar? Numero: " + Q(Qry, "NUMERO"),
                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
      Qry->SetFiltered(false);
      return;
    }
  Transfere_dados();
  Qry->SetFiltered(false);
  btnExecutaSQLClick(Sender);
  ContaPadrao();
}

void TFmRelBloqueto::BitBtn4Click(TObject* Sender) {
  std::set<String> aceitos;
  bool todos = false;
  for (Qry->First(); !Qry->Eof() && !todos; Qry->Next()) {
    const String cli = Q(Qry, "CODCLI");
    if (aceitos.count(cli) || !ClienteComDevolucao(cli)) continue;
    const int r = Funcoes::MessageDlgPortugues("Atenção. Cliente com Devoluções e/ou Antecipadas. Deseja continuar?",
                                               mtConfirmation, {mbYes, mbNo, mbYesToAll}, 0, mbNo, "Sim", "Não",
                                               "Sim Todos", "");
    if (r == 10) todos = true;
    else if (r == 6) aceitos.insert(cli);
    else {
      btnExecutaSQLClick(Sender);
      return;
    }
  }
  Transfere_dados();
  btnExecutaSQLClick(Sender);
}

void TFmRelBloqueto::DBGrid2DblClick(TObject* Sender) {
  if (Qry->IsEmpty()) return;
  Qry->Edit();
  Qry->FieldByName("SEL")->SetAsString("S");
  Qry->Post();
  BitBtn3Click(Sender);
}

void TFmRelBloqueto::BitBtn1Click(TObject* Sender) {
  tbRelatorio->EmptyDataSet();
  Totais(0, 0);
  btnExecutaSQLClick(Sender);
}

void TFmRelBloqueto::BitBtn2Click(TObject* Sender) {
  if (tbRelatorio->IsEmpty()) return;
  const int pos = tbRelatorio->RecNo();
  Totais(EdtValorTotal->Value() - F(tbRelatorio, "Valor"), int(EdtNrDuplicatas->Value()) - 1);
  tbRelatorio->Delete();
  btnExecutaSQLClick(Sender);
  if (tbRelatorio->RecordCount() > pos) tbRelatorio->SetRecNo(pos);
}

void TFmRelBloqueto::BitBtn5Click(TObject*) {
  for (tbRelatorio->First(); !tbRelatorio->Eof(); tbRelatorio->Next()) {
    tbRelatorio->Edit();
    tbRelatorio->FieldByName("Obs")->SetAsString(MmObs->Lines().Text());
    tbRelatorio->Post();
  }
  tbRelatorio->First();
}

void TFmRelBloqueto::edtFaturaDeExit(TObject*) { edtFaturaAte->SetText(edtFaturaDe->Text()); }

void TFmRelBloqueto::edtACodHistExit(TObject*) {
  const String h = Trim(edtACodHist->Text());
  if (h.empty() || !fat::Coluna("HISTCP", "HISTORICO", h, "HISTORICO").empty()) return;
  Mensagem("Histórico Inválido.");
  edtACodHist->SetFocus();
}

void TFmRelBloqueto::CbIProtestoClick(TObject*) {
  EdtMulta->SetEnabled(CbIProtesto->Checked());
  edtMulta2->SetEnabled(CbIProtesto->Checked());
}

// ---------------------------------------------------------------- account and portfolio

void TFmRelBloqueto::EdtContaChange(TObject*) {
  const String conta = Trim(EdtConta->Text());
  EdtDescConta->SetText(Trim(fat::Coluna("CADCONTA", "CONTA", conta, "EMPRESA")));
  const String banco = Trim(fat::Coluna("CADCONTA", "CONTA", conta, "BANCO"));
  edtCodBanco->SetText(banco);
  edtNomBanco->SetText(Trim(fat::Coluna("CADBAN", "BANCO", banco, "NOME_BANCO")));
  CbCarteira->SetText("");
  Pesquisa1->Filtro().Clear();
  Pesquisa1->Filtro().Add("CONTA = " + Funcoes::Aspas(conta));
  BuscaDadosBanco();
  if (!QryBanco->IsEmpty()) {
    QryBanco->First();
    CbCarteira->SetText(Q(QryBanco, "CARTEIRA"));
  }
}

// ---------------------------------------------------------------- searches

namespace {

const std::initializer_list<Funcoes::TLigaPesquisa> kBuscas = {
    {"PqCliente", "EdtCodCliente", "CODCLI"}, {"PqBanco", "EdtCodBan", "BANCO"}, {"PqClasse", "EdtCodClasse", "CODIGO"},
    {"PqAHist", "edtACodHist", "HISTORICO"},  {"PqGrupoC", "EdtCodGrupoC", "CODIGO"}, {"PqConta", "EdtConta", "CONTA"},
    {"Pesquisa1", "CbCarteira", "CARTEIRA"}};
const std::initializer_list<Funcoes::TLigaPesquisa> kListasBusca = {
    {"PqSituacao", "EdtSituacao", "CODIGO", "SpeedButton2"},
    {"PqEstado", "edtEstado", "SIGLA_EST", "spdEstadoClear"},
    {"PqRepresentante", "EdtRep", "CODREP", "SpeedButton3"}};
// A code edit and the name shown beside it.
struct NomeCodigo {
  const char* edit;
  const char* raiz;
  const char* chave;
  const char* coluna;
  const char* nome;
};
const NomeCodigo kNomes[] = {{"EdtCodCliente", "ENTIDADE", "CODCLI", "NOME", "EdtNomeCliente"},
                             {"EdtCodBan", "CADBAN", "BANCO", "NOME_BANCO", "EdtNomeBan"},
                             {"EdtCodClasse", "SUBGRUPO", "CODIGO", "DESCRICAO", "EdtDescClasse"},
                             {"edtACodHist", "HISTCP", "HISTORICO", "DESCRICAO", "edtADescHist"},
                             {"EdtCodGrupoC", "GRUPO_CLI", "CODIGO", "DESCRICAO", "EdtDescGrupoC"}};

}  // namespace

void TFmRelBloqueto::PqFechaPesquisa(TObject* Sender) {
  TCustomEdit* e = Funcoes::PreencheDaPesquisa(*this, Sender, kBuscas);
  if (e == EdtConta && EdtConta->CanFocus()) EdtConta->SetFocus();
  if (e == CbCarteira) CbCarteiraExit(CbCarteira);
}

void TFmRelBloqueto::PqListaFechaPesquisa(TObject* Sender) { Funcoes::AnexaDaPesquisa(*this, Sender, kListasBusca); }

void TFmRelBloqueto::LimpaListaClick(TObject* Sender) { Funcoes::LimpaListaDaPesquisa(*this, Sender, kListasBusca); }

void TFmRelBloqueto::CodigoChange(TObject* Sender) {
  auto* c = dynamic_cast<TComponent*>(Sender);
  for (const NomeCodigo& n : kNomes) {
    if (!c || !SameText(c->Name(), n.edit)) continue;
    const String codigo = Trim(dynamic_cast<TCustomEdit*>(c)->Text());
    if (auto* nome = dynamic_cast<TCustomEdit*>(FindComponent(n.nome)))
      nome->SetText(codigo.empty() ? String() : Trim(fat::Coluna(n.raiz, n.chave, codigo, n.coluna)));
    return;
  }
}

void TFmRelBloqueto::BuscaDadosBanco() {
  const String emp = Trim(Funcoes::DadosFuncoes().EmpPat());
  String sql = "SELECT A.CONTA, A.AGENCIA, A.BANCO, A.AVALISTA, A.MENSAGEM_1, A.MENSAGEM_2, A.NR_BANCO, K.GERA_NOSSO, "
               "K.CARTEIRA, K.ACEITE, K.DESCRICAO2, K.DESCRICAO3, K.CONVENIO, K.NR_BANCO, K.TIPO, K.INSTRUCAO_1, "
               "K.INSTRUCAO_2, K.OBSERVACAO, K.MULTA, K.TP_COB, K.IMP_BOLETO FROM CADCONTA" + emp +
               " A INNER JOIN CARTEIRA" + emp + " K ON K.CONTA = A.CONTA WHERE A.CONTA = :C";
  fat::Parametros p{{"C", Trim(EdtConta->Text())}};
  if (!Trim(CbCarteira->Text()).empty()) {
    sql += " AND K.CARTEIRA = :K";
    p.emplace_back("K", Trim(CbCarteira->Text()));
  }
  sql += " ORDER BY A.CONTA, K.CARTEIRA";
  static const char* const nomes[] = {"CONTA",      "AGENCIA",    "BANCO",      "AVALISTA",  "MENSAGEM_1",
                                      "MENSAGEM_2", "SEQNRBANCO_CONTA", "GERA_NOSSO", "CARTEIRA", "ACEITE",
                                      "DESCRICAO2", "DESCRICAO3", "CONVENIO",   "SEQNRBANCO", "TIPO",
                                      "INSTRUCAO_1", "INSTRUCAO_2", "OBSERVACAO", "MULTA",   "TP_COB",
                                      "IMP_BOLETO"};
  if (QryBanco->FieldDefs().Count() == 0) {
    for (const char* n : nomes) QryBanco->FieldDefs().Add(n, String(n) == "MULTA" ? ftFloat : ftString, 1000);
    QryBanco->CreateDataSet();
  }
  QryBanco->EmptyDataSet();
  for (const auto& l : fat::Abre(sql, p)) {
    QryBanco->Append();
    for (size_t i = 0; i < std::size(nomes); ++i)
      if (!l[i].IsNull()) QryBanco->FieldByName(nomes[i])->SetValue(l[i]);
    QryBanco->Post();
  }
  QryBanco->First();
  if (!QryBanco->IsEmpty() && !Q(QryBanco, "MENSAGEM_2").empty()) edtLocPag->SetText(Q(QryBanco, "MENSAGEM_2"));
  if (!MmObs->Lines().Text().empty()) MmObs->Lines().Clear();
}

void TFmRelBloqueto::CbCarteiraChange(TObject*) {
  if (QryBanco->FieldDefs().Count() == 0 || !QryBanco->Locate("CARTEIRA", Variant(Trim(CbCarteira->Text())))) return;
  CbGeraNossoNumero->SetChecked(Q(QryBanco, "GERA_NOSSO") == "S");
  edtMulta2->SetText(S(QryBanco, "DESCRICAO3"));
  EdtMulta->SetText(S(QryBanco, "DESCRICAO2"));
  MmObs->Lines().SetText(S(QryBanco, "OBSERVACAO"));
  AlimentaLayout();
  BuscaTpCob(Q(QryBanco, "TP_COB"));
}

void TFmRelBloqueto::CbCarteiraExit(TObject*) {
  const String carteira = Trim(CbCarteira->Text()), conta = Trim(EdtConta->Text());
  if (carteira.empty()) return;
  const auto r = fat::Abre("SELECT IMP_BOLETO, TP_COB FROM " + Funcoes::DBLocal("CARTEIRA") +
                               " WHERE CONTA = :C AND CARTEIRA = :K",
                           {{"C", conta}, {"K", carteira}}, 1);
  if (r.empty()) {
    Mensagem("Carteira inválida para esta conta.");
    CbCarteira->SetText("");
    Abort();
  }
  if (Trim(fat::Texto(r[0][0])) == "S") {
    if (Mensagem("Atenção. A impressão dos Boletos desta Carteira deve ser feita pelo Banco. Deseja Continuar?",
                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
      CbLayout->Items().Clear();
      return;
    }
    TVXOperacao op(fat::Banco());
    Funcoes::GeraLog("IMPRESSAO DE BOLETOS",
                     "IMPRESSAO DE BOLETOS COM CARTEIRA DE IMPRESSAO PELO BANCO. CONTA " + conta + ", CARTEIRA " +
                         carteira + ".",
                     Funcoes::oplAlteracao, conta);
  }
  AlimentaLayout();
  BuscaTpCob(Trim(fat::Texto(r[0][1])));
}

void TFmRelBloqueto::AlimentaLayout() {
  if (CbLayout->Items().Count() > 0) return;
  for (const char* l : kLayouts) CbLayout->Items().Add(l);
  CbLayout->SetItemIndex(1);
}

void TFmRelBloqueto::BuscaTpCob(const String& tipo) {
  if (Trim(tipo).empty()) return CbLayout->SetItemIndex(CbLayout->Items().IndexOf("Cobrebem"));
  const char c = Trim(tipo)[0];
  const char* l = c == '0' || c == '1' ? "Cobrebem" : c == '2' ? "Personalizado" : c == '3' ? "Boleto VX" : nullptr;
  if (l) CbLayout->SetItemIndex(CbLayout->Items().IndexOf(l));
}

// ---------------------------------------------------------------- issue

namespace {

// The issue buttons need an account and a portfolio.
bool ContaECarteira(TFmRelBloqueto& f) {
  if (!Trim(f.EdtConta->Text()).empty() && !Trim(f.CbCarteira->Text()).empty()) return true;
  Application->MessageBox("Conta ou Carteira Inválida.", f.Caption(), MB_ICONINFORMATION);
  if (f.EdtConta->CanFocus()) f.EdtConta->SetFocus();
  return false;
}

// The layouts of the outside engine that have no equivalent here; "Cobrebem" is laid out by the
// boleto component.
bool LayoutSemEquivalente(TFmRelBloqueto& f, const String& layout, bool preImpresso = false) {
  if (layout == "Boleto VX" || layout == "Cobrebem" || (preImpresso && layout == "Pre-Impresso")) return false;
  Application->MessageBox("Leiaute " + layout + " não disponível. Utilize o leiaute Boleto VX.", f.Caption(),
                          MB_ICONINFORMATION);
  return true;
}

}  // namespace

void TFmRelBloqueto::BtnImprimirClick(TObject* Sender) {
  if (!ContaECarteira(*this)) return;
  fat::Ocupado ocupado(Sender);
  BuscaDadosBanco();
  if (LayoutSemEquivalente(*this, CbLayout->Text(), true)) return;
  if (CbLayout->Text() == "Pre-Impresso") {
    // The bank's pre-printed form on the text printer, over the issue list.
    if (!prTxReport->OnUnknownFunction) prTxReport->OnUnknownFunction = prReport->OnUnknownFunction;
    Funcoes::Chama_RelatorioTxt(prTxReport, "TFatBol" + Trim(edtCodBanco->Text()), true, false, "", false);
  } else if (!GeraVXBoleto(true, false, false)) {
    return;
  }
  AtualizaDados();
}

void TFmRelBloqueto::BitBtn6Click(TObject* Sender) {
  if (!ContaECarteira(*this)) return;
  fat::Ocupado ocupado(Sender);
  BuscaDadosBanco();
  if (LayoutSemEquivalente(*this, CbLayout->Text()) || !GeraVXBoleto(false, true, false)) return;
  AtualizaDados();
  {
    TVXOperacao op(fat::Banco());
    Funcoes::GeraLog(kTela, "EFETUADO ENVIO DO EMAIL", Funcoes::oplMovimentacao, Trim(EdtConta->Text()));
  }
  Mensagem("Email adicionado na fila de envio com sucesso.");
}

void TFmRelBloqueto::BtnGeraPDFClick(TObject* Sender) {
  if (!ContaECarteira(*this)) return;
  if (CbLayout->Text() != "Boleto VX") {
    Mensagem("Funcionalidade não disponível para o leiaute CobreBem. Impossível continuar.");
    return;
  }
  fat::Ocupado ocupado(Sender);
  BuscaDadosBanco();
  if (!GeraVXBoleto(false, false, true)) return;
  AtualizaDados();
  Mensagem("Processo concluído.");
}

void TFmRelBloqueto::AtualizaDados() {
  const double acrescimo = EdtAcresc->Value();
  if (acrescimo <= 0 || Mensagem("Lançar acréscimo no Receber?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  try {
    TVXOperacao op(fat::Banco());
    for (tbRelatorio->First(); !tbRelatorio->Eof(); tbRelatorio->Next()) {
      fat::Executa("UPDATE RECEBER" + Sufixo(tbRelatorio) +
                       " SET VALOR2 = VALOR2 + :A, VALOR = VALOR + :A WHERE NUMERO = :N",
                   {{"A", acrescimo}, {"N", S(tbRelatorio, "Numero")}});
      Funcoes::GeraLog(kTela,
                       "INCLUSAO DE ACRESCIMO DE " + EdtAcresc->Text() + " NO VALOR DA DPL:" + S(tbRelatorio, "Numero"),
                       Funcoes::oplAlteracao, S(tbRelatorio, "Numero"));
    }
    fat::Banco().CommitRetaining();
  } catch (const Exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
  }
}

bool TFmRelBloqueto::VerificaNossoNumero(bool Envio) {
  String banco = Q(tbRelatorio, "Banco"), nomeBanco = Q(tbRelatorio, "Nome_Banco");
  const String empresa = Sufixo(tbRelatorio);
  const String bordero = bArqLocalBordero ? Funcoes::DBLocal("BORDERO") : "BORDERO" + empresa;
  const auto lote = fat::Abre("SELECT BO.CONTA, BO.CARTEIRA, B.BANCO, B.NOME_BANCO FROM " + bordero +
                                  " BO LEFT JOIN CADCONTA" + empresa + " A ON A.CONTA = BO.CONTA LEFT JOIN CADBAN" +
                                  empresa + " B ON B.BANCO = A.BANCO WHERE BO.NUMERO = :N AND BO.TIPO = 'R'",
                              {{"N", tbRelatorio->FieldByName("Bordero")->AsInteger()}}, 1);
  bool ok = true;
  String contaLote, carteiraLote;
  if (!lote.empty()) {
    contaLote = fat::Texto(lote[0][0]);
    carteiraLote = fat::Texto(lote[0][1]);
    ok = contaLote == EdtConta->Text() && carteiraLote == CbCarteira->Text();
    banco = Trim(fat::Texto(lote[0][2]));
    nomeBanco = Trim(fat::Texto(lote[0][3]));
  }
  if (ok && banco != Trim(edtCodBanco->Text())) ok = Q(tbRelatorio, "NrBanco").empty();
  if (ok) return true;
  String texto = "A Duplicata " + S(tbRelatorio, "Numero") + " foi enviada para cobrança:\r";
  if (!contaLote.empty()) texto += "Conta " + contaLote + "\r";
  texto += "Banco " + banco + " - " + nomeBanco + ".\rCarteira " + carteiraLote + ".\r\r";
  texto += Envio ? "Tem certeza que deseja enviar o boleto para cobrança: \r"
                 : "Tem certeza que deseja emitir o boleto para cobrança: \r";
  if (!contaLote.empty()) texto += "Conta " + EdtConta->Text() + "\r";
  texto += "Banco " + edtCodBanco->Text() + " - " + edtNomBanco->Text() + "\rCarteira " + CbCarteira->Text() + "?\r";
  if (Mensagem(texto, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return false;
  tbRelatorio->Edit();
  tbRelatorio->FieldByName("NrBanco")->SetAsString("");
  tbRelatorio->Post();
  return true;
}

bool TFmRelBloqueto::GravaNossoNumero(bool Novo) {
  const String numero = S(tbRelatorio, "Numero"), nr = S(tbRelatorio, "NrBanco");
  if (nr == "0") {
    Mensagem("Atenção. Nosso Número zerado na duplicata " + numero + ". Verifique.");
    return false;
  }
  const auto outro = fat::Abre("SELECT NUMERO, NRBANCO FROM " + Funcoes::DBLocal("RECEBER") +
                                   " WHERE NRBANCO = :R AND BANCO = :B AND NUMERO <> :N",
                               {{"R", nr}, {"B", Trim(edtCodBanco->Text())}, {"N", numero}}, 1);
  if (!outro.empty()) {
    Mensagem("Atenção. Nosso Número já utilizado na duplicata " + fat::Texto(outro[0][0]) + " - NN " +
             fat::Texto(outro[0][1]) + ". Verifique.");
    tbRelatorio->Edit();
    tbRelatorio->FieldByName("NrBanco")->SetAsString("");
    tbRelatorio->Post();
    return false;
  }
  const String conta = Trim(EdtConta->Text()), carteira = Trim(CbCarteira->Text());
  String sql = "UPDATE RECEBER" + Sufixo(tbRelatorio) + " SET VEZES = COALESCE(VEZES,0) + 1, BANCO = :B, NRBANCO = :R";
  fat::Parametros p{{"B", Trim(edtCodBanco->Text())}, {"R", nr}, {"N", numero}};
  if (Novo) {
    sql += ", SITUACAO = :S";
    const auto s = fat::Abre("SELECT SITUA_BCO FROM " + Funcoes::DBLocal("CARTEIRA") + " WHERE CONTA = :C AND CARTEIRA = :K",
                             {{"C", conta}, {"K", carteira}}, 1);
    p.emplace_back("S", s.empty() ? String() : Trim(fat::Texto(s[0][0])));
  }
  fat::Executa(sql + " WHERE NUMERO = :N", p);
  Funcoes::GeraLog(kTela,
                   "ATUALIZACAO DO NUMERO DO BANCO " + nr + " NA DUPLICATA " + numero + " CONTA " + conta + " CARTEIRA " +
                       carteira,
                   Funcoes::oplAlteracao, numero);
  fat::Banco().CommitRetaining();
  return true;
}

bool TFmRelBloqueto::GeraVXBoleto(bool Imprime, bool EnviaEmail, bool GeraPDF) {
  // The issue list as it stood: a failed run gives it back (its numbers were not kept either).
  struct Antes {
    String nr, banco, nome;
  };
  std::vector<Antes> antes;
  for (tbRelatorio->First(); !tbRelatorio->Eof(); tbRelatorio->Next())
    antes.push_back({S(tbRelatorio, "NrBanco"), S(tbRelatorio, "Banco"), S(tbRelatorio, "Nome_Banco")});
  pdfs_.clear();
  bool ok = false;
  try {
    ok = Emite(Imprime, EnviaEmail, GeraPDF);
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    Application->MessageBox("Não foi possível terminar o processo. " + String(e.what()), "Atenção", MB_ICONERROR);
  }
  if (!ok) {
    for (const String& arq : pdfs_) DeleteFile(arq);
    pdfs_.clear();
    size_t i = 0;
    for (tbRelatorio->First(); !tbRelatorio->Eof() && i < antes.size(); tbRelatorio->Next(), ++i) {
      tbRelatorio->Edit();
      tbRelatorio->FieldByName("NrBanco")->SetAsString(antes[i].nr);
      tbRelatorio->FieldByName("Banco")->SetAsString(antes[i].banco);
      tbRelatorio->FieldByName("Nome_Banco")->SetAsString(antes[i].nome);
      tbRelatorio->Post();
    }
    tbRelatorio->First();
    return false;
  }
  for (const String& arq : pdfs_) Funcoes::AbreDocumento(arq);
  tbRelatorio->First();
  return true;
}

namespace {

// A fresh folder for the files of one run.
String PastaTemporaria() {
  std::string modelo = (std::filesystem::temp_directory_path() / "vx-boletos-XXXXXX").string();
  if (!mkdtemp(modelo.data())) throw EInOutError("Não foi possível criar a pasta temporária dos boletos.");
  return modelo + "/";
}

std::vector<String> Enderecos(const String& texto) {
  std::vector<String> r;
  for (const String& e : Lista(texto)) r.push_back(e);
  return r;
}

// The library's error, already shown by the component, ends the run.
void Verifica(TVXBoleto& b) {
  if (!Trim(b.MensagemErro()).empty()) Abort();
}

}  // namespace

bool TFmRelBloqueto::Emite(bool Imprime, bool EnviaEmail, bool GeraPDF) {
  TVXBoleto b;
  if (!b.bDLLOK()) return false;
  String modelo;
  if (!Funcoes::LocalizaTemplate("wBloqEmailCli", modelo)) {
    Mensagem("Layout do PRT inválido wBloqEmailCli.prt.");
    return false;
  }
  const String emp = Trim(Funcoes::DadosFuncoes().EmpPat());
  const String conta = Trim(EdtConta->Text()), carteira = Trim(CbCarteira->Text());
  b.SetaBanco(Q(QryBanco, "BANCO"));
  b.SetaBancoEmiteBoleto(false);

  // The beneficiary: the registered entity of the account's tax id, else the company.
  auto cedente = fat::Abre("SELECT E.NOME, E.CNPJ, E.ENDERECO, E.BAIRRO, E.CEP, CI.NOME_CID, CI.COD_EST, E.NUM_END FROM ENTIDADE" +
                               emp + " E LEFT JOIN CADCEP" + emp + " CE ON CE.CEP = E.CEP LEFT JOIN CIDADE" + emp +
                               " CI ON CI.COD_CID = CE.COD_CID INNER JOIN CADCONTA" + emp +
                               " A ON A.CNPJ = E.CNPJ WHERE A.CONTA = :C",
                           {{"C", conta}}, 1);
  if (cedente.empty())
    cedente = fat::Abre("SELECT EMP_NOME, EMP_CNPJ, EMP_ENDERECO, EMP_BAIRRO, EMP_CEP, EMP_CIDADE, EMP_ESTADO, EMP_NUMERO "
                        "FROM EMPRESA INNER JOIN CADCONTA" + emp + " A ON A.CNPJ = EMP_CNPJ WHERE A.CONTA = :C",
                        {{"C", conta}}, 1);
  if (!cedente.empty()) {
    const auto& c = cedente[0];
    b.SetNomeCedente(Trim(fat::Texto(c[0])));
    b.SetCNPJCedente(Trim(fat::Texto(c[1])));
    b.SetEnderecoCedente(Trim(fat::Texto(c[2])));
    b.SetBairroCedente(Trim(fat::Texto(c[3])));
    b.SetCEPCedente(Trim(fat::Texto(c[4])));
    b.SetCidadeCedente(Trim(fat::Texto(c[5])));
    b.SetUFCedente(Trim(fat::Texto(c[6])));
    b.SetNumeroEndereco(Trim(fat::Texto(c[7])));
  }

  if (EnviaEmail) {
    // The sender's account; its password stays with the queue, which sends with it.
    String erro;
    try {
      const auto r = fat::Abre("SELECT EMAIL, SERVIDOR, PORTA, SEGURO_EMAIL FROM ACESSO_USUARIOS WHERE CODIGO = :USUARIO",
                               {{"USUARIO", Funcoes::vUsuarioCodigo}}, 1);
      if (r.empty() || Trim(fat::Texto(r[0][1])).empty()) {
        erro = "Não encontrou dados do E-Mail do remetente do usuário";
      } else {
        b.SetEmailSMTP(Trim(fat::Texto(r[0][1])));
        b.SetEmailFrom(Trim(fat::Texto(r[0][0])));
        b.SetEmailUserName(Trim(fat::Texto(r[0][0])));
        b.SetEmailPorta(int(fat::Numero(r[0][2])));
        b.SetEmailSSL(Trim(fat::Texto(r[0][3])) == "S");
        b.SetEmailTLS(Trim(fat::Texto(r[0][3])) == "S");
        b.SetEmailAssunto("Boleto de Cobrança - " + b.NomeCedente());
      }
    } catch (const Exception& e) {
      erro = "Erro na Leitura dos Dados do Remetente : " + String(e.what());
    }
    if (!Trim(erro).empty()) {
      Mensagem(erro);
      return false;
    }
  }

  const String convenio = Trim(Q(QryBanco, "CONVENIO"));
  b.SetAgencia(Q(QryBanco, "AGENCIA"));
  b.SetNumeroContaCorrente(Q(QryBanco, "CONTA"));
  b.SetCodigoCedente(Funcoes::SomenteNumeros(convenio));
  b.SetConvenio(Funcoes::SomenteNumeros(convenio));
  const String inst = Funcoes::PastaInstalacao();
  // Without the bank's logo file (none ships with a fresh install) the slip carries the bank's name.
  if (FileExists(inst + "/Relatorio/Imagens/" + Trim(Q(QryBanco, "BANCO")) + ".bmp") && !b.BuscaLogotipo(inst + "/Relatorio/Imagens/"))
    return false;
  b.BuscaLayout(FileExists(inst + "/layout/BoletoFR.fr3") ? inst + "/layout/BoletoFR.fr3" : inst + "/Relatorio/BoletoFR.fr3");

  if (EnviaEmail)
    for (tbRelatorio->First(); !tbRelatorio->Eof(); tbRelatorio->Next()) {
      if (Pos("@", Q(tbRelatorio, "Email")) == 0) continue;  // asked for in the pass
      TVXEmail m;
      m.NovoEMail();
      m.Database = &fat::Banco();
      m.CodUsuario = Funcoes::vUsuarioCodigo;
      for (const String& e : Enderecos(Q(tbRelatorio, "Email"))) m.EMailDestinos().Add(e);
      m.Assunto = b.EmailAssunto();
      if (!m.ValidaEnvioEMail()) return false;
    }

  const String pasta = GeraPDF || EnviaEmail ? PastaTemporaria() : String();
  const double acrescimo = EdtAcresc->Value();
  const bool semSequencia = Q(QryBanco, "SEQNRBANCO").empty() && Q(QryBanco, "SEQNRBANCO_CONTA").empty();
  TVXOperacao op(fat::Banco());
  boleto::TravaSequencias(fat::Banco(), emp, conta, carteira);
  String emailTo, cnpjGrupo;
  std::vector<int> grupo;
  for (tbRelatorio->First(); !tbRelatorio->Eof(); tbRelatorio->Next()) {
    if (EnviaEmail) {
      const String email = Q(tbRelatorio, "Email");
      if (email.empty() || email != emailTo || Q(tbRelatorio, "cnpj") != cnpjGrupo) {
        if (!Trim(emailTo).empty()) EnfileiraGrupo(b, modelo, pasta, grupo);
        grupo.clear();
        b.LimpaBoletos();
        emailTo = email;
        cnpjGrupo = Q(tbRelatorio, "cnpj");
        if (Pos("@", emailTo) == 0) {
          String e = emailTo;
          emailTo = InputQuery("Envio de Email", "Confirme o Email do cliente", e) ? Trim(e) : String();
        }
        if (emailTo.empty()) Abort();
        b.SetEmailTo(emailTo);
      }
      grupo.push_back(tbRelatorio->RecNo());
    }
    if (!VerificaNossoNumero(EnviaEmail)) Abort();
    if (Q(tbRelatorio, "NrBanco").empty() && !CbGeraNossoNumero->Checked()) {
      Mensagem("Boleto sem Nosso Número. Impossível continuar.");
      Abort();
    }
    if (!Q(tbRelatorio, "NrBanco").empty()) {
      if (!GravaNossoNumero(false)) Abort();
    } else {
      const String nn =
          boleto::ProximoNossoNumero(fat::Banco(), emp, conta, carteira, convenio, S(tbRelatorio, "Numero"));
      tbRelatorio->Edit();
      tbRelatorio->FieldByName("NrBanco")->SetAsString(nn);
      tbRelatorio->Post();
      if (!GravaNossoNumero(true)) Abort();
      Funcoes::GeraLog(kTela, "ATUALIZACAO DE NOSSO NUMERO " + nn + " CONTA " + conta + " CARTEIRA " + carteira,
                       Funcoes::oplAlteracao, nn);
    }

    b.CriarTituloNaLista();
    b.SetCarteiraEnvio(CbGeraNossoNumero->Checked() ? "S" : "N");
    b.SetCarteira(carteira);
    // The agreement in front of a number is the library's to add.
    String nn = Q(tbRelatorio, "NrBanco");
    if (!convenio.empty() && nn.size() > convenio.size() && nn.rfind(convenio, 0) == 0) nn = nn.substr(convenio.size());
    b.SetNossoNumero(nn);
    Verifica(b);
    const double valor = F(tbRelatorio, "Valor") + acrescimo;
    b.SetCNPJSacado(Q(tbRelatorio, "cnpj"));
    b.SetNumeroDocumento(Q(tbRelatorio, "Numero"));
    b.SetNomeSacado(Q(tbRelatorio, "nome"));
    b.SetEnderecoSacado(Q(tbRelatorio, "end_cob") + " " + Q(tbRelatorio, "Numero_Cob"));
    b.SetBairroSacado(Q(tbRelatorio, "Bairro_Cob"));
    b.SetCidadeSacado(Q(tbRelatorio, "nomcep"));
    b.SetUFSacado(Q(tbRelatorio, "estcep"));
    b.SetCEPSacado(Q(tbRelatorio, "cep") + ".   Fone:" + Q(tbRelatorio, "Fone_Cob"));
    b.SetDataProcessamento(FormatDateTime("dd/mm/yyyy", Date()));
    b.SetDataDocumento(FormatDateTime("dd/mm/yyyy", tbRelatorio->FieldByName("dt_Emissao")->AsDateTime()));
    b.SetDataVencimento(FormatDateTime("dd/mm/yyyy", tbRelatorio->FieldByName("dt_Vencto")->AsDateTime()));
    b.SetValorDocumento(FloatToStr(valor));
    b.SetValorJurosDia(FloatToStr(F(tbRelatorio, "taxa") / 30 * valor * 0.01));
    b.SetEspecieDocumento(Q(QryBanco, "TIPO"));
    b.SetAvalista(Q(QryBanco, "AVALISTA"));
    b.SetURL_PIX(Q(tbRelatorio, "URL_PIX"));
    b.SetNF(Q(tbRelatorio, "Fatura"));
    b.SetLocalPagamento(edtLocPag->Text());
    if (CbIProtesto->Checked()) {
      const String multa = FormatFloat("0.00", valor * F(QryBanco, "MULTA") / 100);
      b.SetMensagem(StringReplace(EdtMulta->Text(), "{VALORMULTA}", multa) + "\r\n" +
                    StringReplace(edtMulta2->Text(), "{VALORMULTA}", multa));
    }
    b.SetModalidade(Q(QryBanco, "INSTRUCAO_1"));
    String mensagem = b.Mensagem();
    if (!Trim(mensagem).empty()) mensagem += "\r\n";
    b.SetMensagem(mensagem + (CbObsDup->Checked() ? S(tbRelatorio, "ObsDup") : S(tbRelatorio, "Obs")));
    if (semSequencia) {
      tbRelatorio->Edit();
      tbRelatorio->FieldByName("NrBanco")->SetAsString(b.NossoNumero());
      tbRelatorio->Post();
    }
    if (GeraPDF) {
      String doc = b.NumeroDocumento();
      for (const char* c : {"\\", "/", "-"}) doc = StringReplace(doc, c, "");
      const String arq = pasta + doc + "-" + b.NossoNumero() + ".pdf";
      b.SetEmailNomeArquivo(arq);
      b.GeraPDF();
      Verifica(b);
      pdfs_.push_back(arq);
      b.LimpaBoletos();
    }
    tbRelatorio->Edit();
    tbRelatorio->FieldByName("Banco")->SetAsString(edtCodBanco->Text());
    tbRelatorio->FieldByName("Nome_Banco")->SetAsString(edtNomBanco->Text());
    tbRelatorio->Post();
  }
  if (Imprime) {
    b.Imprimir();
    Verifica(b);
  }
  if (EnviaEmail && !Trim(emailTo).empty()) EnfileiraGrupo(b, modelo, pasta, grupo);
  fat::Banco().CommitRetaining();
  return true;
}

void TFmRelBloqueto::EnfileiraGrupo(TVXBoleto& b, const String& modelo, const String& pasta,
                                    const std::vector<int>& titulos) {
  const int volta = tbRelatorio->RecNo();
  // The body: the template over the group's titles.
  TClientDataSet grupo;
  for (const Campo& c : kRelatorio) grupo.FieldDefs().Add(c.nome, c.tipo, c.tam);
  grupo.CreateDataSet();
  for (int n : titulos) {
    tbRelatorio->SetRecNo(n);
    grupo.Append();
    for (const Campo& c : kRelatorio) grupo.FieldByName(c.nome)->SetValue(tbRelatorio->FieldByName(c.nome)->Value());
    grupo.Post();
  }
  tbRelatorio->SetRecNo(volta);
  TprTxReport corpo;
  corpo.LoadTemplateFromFile(modelo);
  corpo.AddDataSet("tbRelatorio", &grupo);
  corpo.Variables().AddVariable("NomeCedente")->SetAsString(b.NomeCedente());
  corpo.PrepareReport();

  const String anexo = pasta + "Boleto_" + b.NossoNumero() + ".pdf";
  b.SetEmailNomeArquivo(anexo);
  b.GeraPDF();
  Verifica(b);
  TVXEmail m;
  m.NovoEMail();
  m.Database = &fat::Banco();
  m.CodUsuario = Funcoes::vUsuarioCodigo;
  for (const String& e : Enderecos(b.EmailTo())) m.EMailDestinos().Add(e);
  m.Assunto = b.EmailAssunto();
  m.Corpo().SetText(corpo.ExportText());
  m.Anexo().Add(anexo);
  const bool ok = m.SalvaEMail();
  DeleteFile(anexo);
  if (!ok) Abort();
}
