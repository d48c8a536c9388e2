#include "FatGNRE.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "Contabil.h"
#include "FatComum.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Arquivos.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Relatorios.h"
#include "GnreServico.h"
#include "Pesquisa.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "vcl/clock.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/graphics.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/paths.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using fat::Abre;
using fat::Executa;
using fat::Primeiro;

thread_local TfmFatGNRE* fmFatGNRE = nullptr;

VX_LAYOUT(TfmFatGNRE,
          VX_MEMBERS(TbNotas, TbGNRE, TbCCusto, DsNotas, DsGNRE, DsCCusto, prReport, prTxReport, pmNotas, pmGNRE,
                     ZerarDIFAL1, ImprimirGNRE1, PnlFiltro, PnlGNRE, PnlPagar, GbEmissao, GbRateio, Label1, Label2,
                     Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10, Label11, Label12, lblFornecedor,
                     lblGrupo, lblHistorico, lblbanco, LblSit, dtIni, dtFim, EdtVencto, EdtNota, EdtCliente, EdtNome,
                     EdtUF, txtCodCre, txtNum_OS, txtHistorico, txtBanco, EdtSit, rgSituacao, cbGNRE, cbFCP, CbReceita,
                     btnConsultar, btnFechar, BtnTransmitirGNRE, BtnConsRecibo, BtnGerarGNRE, Button1, PageControl1,
                     PageControl2, TabNotas, TabGNRE, TabRetorno, TabPagar, GridNotas, GridGNREs, DbgRateioCC,
                     mmRetorno, PqCliente, PqUF, PqAFornecedor, PqAClasse, PqHistorico, PqBanco, PqSituacao,
                     PqCCusto)
              VX_HANDLERS(FormClose, btnConsultarClick, btnFecharClick, Button1Click, ZerarDIFAL1Click,
                          ImprimirGNRE1Click, BtnGerarGNREClick, BtnTransmitirGNREClick, BtnConsReciboClick,
                          EdtClienteChange, txtCodCreChange, txtNum_OSChange, txtNum_OSExit, txtHistoricoChange,
                          txtBancoChange, EdtSitChange, GridGNREsDrawColumnCell, PqFechaPesquisa,
                          DbgRateioCCKeyDown))

namespace {

struct Campo {
  const char* nome;
  TFieldType tipo;
  int tam;
};

const Campo kNotas[] = {{"SEL", ftString, 1},       {"FATURA", ftString, 7},   {"SERIE", ftString, 3},
                        {"DT_EMISSAO", ftDate, 0},  {"CODCLI", ftString, 5},   {"NOME", ftString, 80},
                        {"COD_EST", ftString, 2},   {"NATUREZA", ftString, 7}, {"VALOR", ftFloat, 0},
                        {"VAL_FCP", ftFloat, 0},    {"VAL_ICMS_DEST", ftFloat, 0}, {"CHAVE_NFE", ftString, 45},
                        {"CNPJ", ftString, 18},     {"CIDADE", ftString, 50}};

const Campo kGuias[] = {{"Sel", ftString, 1},      {"NUM_AP", ftString, 6},     {"DT_EMI", ftDate, 0},
                        {"DT_VEN", ftDate, 0},     {"VAL_NOTA", ftFloat, 0},    {"VALOR", ftFloat, 0},
                        {"JUROS", ftFloat, 0},     {"DESCONTO", ftFloat, 0},    {"DESCSIT", ftString, 50},
                        {"SUBGRUPO", ftString, 50}, {"HISTORICO", ftString, 50}, {"OBS", ftString, 100},
                        {"BARRA", ftString, 50},   {"GNRE", ftString, 6},       {"DOCTO", ftString, 15},
                        {"NRBANCO", ftString, 60}, {"VEN_ORI", ftDate, 0},      {"NOSSONUM", ftString, 20},
                        {"LINHADIGITAVEL", ftString, 60}};

const char* const kReceitas[] = {"100102", "100129"};

void Cria(TClientDataSet* d, const Campo* campos, size_t n) {
  for (size_t i = 0; i < n; ++i) d->FieldDefs().Add(campos[i].nome, campos[i].tipo, campos[i].tam);
  d->CreateDataSet();
}

String S(TDataSet* d, const char* c) { return d->FieldByName(c)->AsString(); }
String T(TDataSet* d, const char* c) { return Trim(S(d, c)); }
double F(TDataSet* d, const char* c) { return d->FieldByName(c)->AsFloat(); }
String L(const char* raiz) { return Funcoes::DBLocal(raiz); }

void Poe(TDataSet* d, const char* c, const Variant& v) {
  if (v.IsNull()) d->FieldByName(c)->Clear();
  else d->FieldByName(c)->SetValue(v);
}

// The decimal value of an element of the NF-e's totals (0 when missing or unreadable).
double ValorTotal(const String& xml, const char* tag) {
  const String v = Trim(gnre::TextoNFe(xml, "total", tag));
  char* fim = nullptr;
  const double r = std::strtod(v.c_str(), &fim);
  return v.empty() || (fim && *fim) ? 0 : r;
}

}  // namespace

TfmFatGNRE::TfmFatGNRE(TComponent* AOwner) : TForm(AOwner) {
  LoadLayout(this);
  fmFatGNRE = this;
  const String inst = Funcoes::PastaInstalacao();
  sPath = inst + "/GNRE/Log/";
  sPathGuia = inst + "/GNRE/Guia/";
  sAmbGNRE = Trim(Primeiro("SELECT EMP_AMB_NFE FROM EMPRESA WHERE EMP_PAT = :P",
                           {{"P", Trim(Funcoes::DadosFuncoes().EmpPat())}}));
  Cria(TbNotas, kNotas, std::size(kNotas));
  TbNotas->SetIndexFieldNames("FATURA");
  Cria(TbGNRE, kGuias, std::size(kGuias));
  TbCCusto->FieldDefs().Add("Codigo", ftString, 4);
  TbCCusto->FieldDefs().Add("CentroCusto", ftString, 50);
  TbCCusto->FieldDefs().Add("Perc", ftFloat, 0);
  TbCCusto->CreateDataSet();
  TbCCusto->BeforePost = [](TDataSet* d) {
    d->FieldByName("CentroCusto")->SetAsString(fat::Coluna("CENTROCUSTO", "CODIGO", T(d, "Codigo"), "DESCRICAO"));
  };
  DsNotas->SetDataSet(TbNotas);
  DsGNRE->SetDataSet(TbGNRE);
  DsCCusto->SetDataSet(TbCCusto);
  TbNotas->AfterScroll = [this](TDataSet*) { BuscaGNREs(); };
  sParamFIN60 = Trim(Funcoes::BuscaParametro("FIN", 60));
  sParamFIN80 = Trim(Funcoes::BuscaParametro("FIN", 80));
  GbRateio->SetVisible(sParamFIN80 == "S");
  const TDateTime hoje = std::floor(Now());
  int a, m, d;
  DecodeDate(hoje, a, m, d);
  const TDateTime primeiro = EncodeDate(a, m, 1);
  dtFim->SetDate(primeiro - 1);
  DecodeDate(primeiro - 1, a, m, d);
  dtIni->SetDate(EncodeDate(a, m, 1));
  EdtVencto->SetText("");
  rgSituacao->SetItemIndex(0);
  CbReceita->SetItemIndex(0);
  PageControl1->SetActivePage(TabNotas);
  PageControl2->SetActivePage(TabGNRE);
}

TfmFatGNRE::~TfmFatGNRE() {
  if (fmFatGNRE == this) fmFatGNRE = nullptr;
}

int TfmFatGNRE::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags ? flags : MB_ICONINFORMATION);
}

void TfmFatGNRE::FormClose(TObject*, TCloseAction& Action) {
  if (fmFatGNRE == this) fmFatGNRE = nullptr;
  Action = caFree;
}

void TfmFatGNRE::btnFecharClick(TObject*) { Close(); }

// ---------------------------------------------------------------- lists

void TfmFatGNRE::btnConsultarClick(TObject* Sender) {
  fat::Ocupado ocupado(Sender);
  TbGNRE->SetFiltered(false);
  TbGNRE->EmptyDataSet();
  BuscaNFs();
}

void TfmFatGNRE::BuscaNFs() {
  fat::Parametros p{{"I", Variant::FromDate(std::floor(dtIni->Date()))}, {"F", Variant::FromDate(std::floor(dtFim->Date()))}};
  String sql = "SELECT N.FATURA, N.SERIE, N.DT_EMISSAO, N.CODCLI, E.NOME, C.COD_EST, N.NATUREZA, N.VALOR, N.VAL_FCP, "
               "N.VAL_ICMS_DEST, N.CHAVE_NFE, E.CNPJ, C.NOME_CID FROM " + L("NOTA") + " N JOIN " + L("ENTIDADE") +
               " E ON E.CODCLI = N.CODCLI JOIN " + L("NATUREZA") + " T ON T.NATUREZA = N.NATUREZA LEFT JOIN " +
               L("CADCEP") + " P ON P.CEP = E.CEP LEFT JOIN " + L("CIDADE") +
               " C ON C.COD_CID = P.COD_CID WHERE N.IMPRESSO = 'S' AND T.CONS_FINAL = 'S' AND T.TP_BASE = '1' "
               "AND N.DT_EMISSAO BETWEEN :I AND :F AND (N.VAL_FCP > 0 OR N.VAL_ICMS_DEST > 0)";
  if (!Trim(EdtCliente->Text()).empty()) {
    sql += " AND N.CODCLI = :C";
    p.emplace_back("C", Trim(EdtCliente->Text()));
  }
  if (!Trim(EdtNota->Text()).empty()) {
    sql += " AND N.FATURA = :N";
    p.emplace_back("N", Trim(EdtNota->Text()));
  }
  if (!Trim(EdtUF->Text()).empty()) {
    sql += " AND C.COD_EST = :U";
    p.emplace_back("U", Trim(EdtUF->Text()));
  }
  const String guia = "SELECT 1 FROM " + L("PAGTO") + " G WHERE G.DOCTO = N.FATURA AND COALESCE(G.GNRE, '') <> ''";
  switch (rgSituacao->ItemIndex()) {
    case 1: sql += " AND NOT EXISTS (" + guia + ")"; break;
    case 2: sql += " AND EXISTS (" + guia + " AND COALESCE(G.BARRA, '') = '')"; break;
    case 3: sql += " AND EXISTS (" + guia + " AND CHAR_LENGTH(G.BARRA) BETWEEN 1 AND 43)"; break;
    case 4: sql += " AND EXISTS (" + guia + " AND CHAR_LENGTH(G.BARRA) = 44)"; break;
    default: break;
  }
  sql += " ORDER BY N.FATURA";
  const auto linhas = Abre(sql, p);
  auto ev = TbNotas->AfterScroll;
  TbNotas->AfterScroll = nullptr;
  TbNotas->DisableControls();
  TbNotas->EmptyDataSet();
  for (const auto& r : linhas) {
    TbNotas->Append();
    Poe(TbNotas, "SEL", String("N"));
    const char* campos[] = {"FATURA", "SERIE", "DT_EMISSAO", "CODCLI", "NOME", "COD_EST", "NATUREZA", "VALOR",
                            "VAL_FCP", "VAL_ICMS_DEST", "CHAVE_NFE", "CNPJ", "CIDADE"};
    for (size_t i = 0; i < std::size(campos); ++i) Poe(TbNotas, campos[i], r[i]);
    TbNotas->Post();
  }
  TbNotas->EnableControls();
  TbNotas->AfterScroll = ev;
  TbNotas->First();
  BuscaGNREs();
}

void TfmFatGNRE::BuscaGNREs() {
  const String fatura = TbNotas->IsEmpty() ? String() : T(TbNotas, "FATURA");
  TbGNRE->SetFiltered(false);
  TbGNRE->SetFilter("DOCTO = '" + fatura + "'");  // the invoice number is read from the database
  TbGNRE->SetFiltered(true);
  if (fatura.empty()) return;
  const auto linhas =
      Abre("SELECT P.NUM_AP, P.DT_EMI, P.DT_VEN, P.VAL_NOTA, P.VALOR, P.JUROS, P.DESCONTO, S.DESCRICAO, "
           "G.DESCRICAO, H.DESCRICAO, P.OBS, P.BARRA, P.GNRE, P.DOCTO, P.NRBANCO, P.DATA_ORIG FROM " + L("PAGTO") +
               " P LEFT JOIN " + L("HISTCP") + " H ON H.HISTORICO = P.HISTORICO LEFT JOIN " + L("SUBGRUPO") +
               " G ON G.CODIGO = P.NUM_OS LEFT JOIN " + L("TABSIT") +
               " S ON S.CODIGO = P.SITUACAO WHERE P.DOCTO = :D AND P.STATUS = 'N' AND COALESCE(P.GNRE, '') <> '' "
               "ORDER BY P.NUM_AP",
           {{"D", fatura}});
  const char* campos[] = {"NUM_AP", "DT_EMI", "DT_VEN", "VAL_NOTA", "VALOR", "JUROS", "DESCONTO", "DESCSIT",
                          "SUBGRUPO", "HISTORICO", "OBS", "BARRA", "GNRE", "DOCTO", "NRBANCO", "VEN_ORI"};
  for (const auto& r : linhas) {
    const bool existe = TbGNRE->Locate("NUM_AP", r[0]);
    if (existe) {
      TbGNRE->Edit();
    } else {
      TbGNRE->Append();
      Poe(TbGNRE, "Sel", String(Trim(fat::Texto(r[11])).empty() ? "S" : "N"));
    }
    for (size_t i = 0; i < std::size(campos); ++i) Poe(TbGNRE, campos[i], r[i]);
    TbGNRE->Post();
  }
  TbGNRE->First();
}

void TfmFatGNRE::GridGNREsDrawColumnCell(TObject*, const TRect&, int, TColumn*, TGridDrawState) {
  if (TbGNRE->IsEmpty()) return;
  const size_t n = T(TbGNRE, "BARRA").size();
  GridGNREs->CellFont().SetColor(n == 44 ? clGreen : n == 0 ? clRed : clBlue);
}

String TfmFatGNRE::XML_NFe() {
  const String chave = T(TbNotas, "CHAVE_NFE");
  String xml = chave.empty() ? String() : Primeiro("SELECT XML FROM " + L("NOTA_XML") + " WHERE CHAVE = :C", {{"C", chave}});
  if (Trim(xml).empty() && !chave.empty()) {
    const String arq = Funcoes::PastaInstalacao() + "/NFe/XML" + Trim(Funcoes::DadosFuncoes().EmpPat()) + "/" + chave +
                       "-nfe.xml";
    if (FileExists(arq)) xml = ReadFileBytes(arq);
  }
  if (Trim(xml).empty()) {
    Mensagem("XML da NF-e não localizado.");
    SemFiltro();
    PrimeiraMarcada();
    Abort();
  }
  return xml;
}

void TfmFatGNRE::SemFiltro() {
  TbNotas->SetFiltered(false);
}

void TfmFatGNRE::PrimeiraMarcada() {
  if (!TbNotas->Locate("SEL", Variant(String("S")))) TbNotas->First();
  BuscaGNREs();
}

// ---------------------------------------------------------------- descriptions

void TfmFatGNRE::EdtClienteChange(TObject*) {
  EdtNome->SetText(fat::Coluna("ENTIDADE", "CODCLI", Trim(EdtCliente->Text()), "NOME"));
}
void TfmFatGNRE::txtNum_OSChange(TObject*) {
  lblGrupo->SetCaption(fat::Coluna("SUBGRUPO", "CODIGO", Trim(txtNum_OS->Text()), "DESCRICAO"));
}
void TfmFatGNRE::txtHistoricoChange(TObject*) {
  lblHistorico->SetCaption(fat::Coluna("HISTCP", "HISTORICO", Trim(txtHistorico->Text()), "DESCRICAO"));
}
void TfmFatGNRE::txtBancoChange(TObject*) {
  lblbanco->SetCaption(fat::Coluna("CADBAN", "BANCO", Trim(txtBanco->Text()), "NOME_BANCO"));
}
void TfmFatGNRE::EdtSitChange(TObject*) {
  LblSit->SetCaption(fat::Coluna("TABSIT", "CODIGO", Trim(EdtSit->Text()), "DESCRICAO"));
}

void TfmFatGNRE::PqFechaPesquisa(TObject* Sender) {
  struct Busca {
    TPesquisa* pq;
    const char* coluna;
    TEdit* ed;
  };
  for (const Busca& b : {Busca{PqCliente, "CODCLI", EdtCliente}, Busca{PqUF, "SIGLA_EST", EdtUF},
                         Busca{PqAFornecedor, "CODCLI", txtCodCre}, Busca{PqAClasse, "CODIGO", txtNum_OS},
                         Busca{PqHistorico, "HISTORICO", txtHistorico}, Busca{PqBanco, "BANCO", txtBanco},
                         Busca{PqSituacao, "CODIGO", EdtSit}})
    if (Sender == b.pq) {
      const String v = Trim(fat::Texto(b.pq->RetornoPesquisa(b.coluna)));
      if (!v.empty()) b.ed->SetText(v);
      if (b.ed == txtNum_OS) txtNum_OSExit(txtNum_OS);
      return;
    }
  if (Sender == PqCCusto) {
    const String v = Trim(fat::Texto(PqCCusto->RetornoPesquisa("CODIGO")));
    if (v.empty()) return;
    if (TbCCusto->State() != dsEdit && TbCCusto->State() != dsInsert) TbCCusto->Edit();
    TbCCusto->FieldByName("Codigo")->SetAsString(v);
    TbCCusto->FieldByName("CentroCusto")->SetAsString(Trim(fat::Texto(PqCCusto->RetornoPesquisa("DESCRICAO"))));
  }
}

void TfmFatGNRE::DbgRateioCCKeyDown(TObject*, Word& Key, TShiftState) {
  TField* f = DbgRateioCC->SelectedField();
  if (!f || !SameText(f->FieldName(), "Codigo")) return;
  if (Key == VK_F4) {
    PqCCusto->AbrePesquisa();
    return;
  }
  if (Key != VK_TAB) return;
  if (TbCCusto->State() == dsEdit || TbCCusto->State() == dsInsert) TbCCusto->Post();
  if (!TbCCusto->IsEmpty()) TbCCusto->Edit();
}

void TfmFatGNRE::txtCodCreChange(TObject*) {
  const auto r = Abre("SELECT NOME, CLASSE, HISTORICO, BANCO, SIT_DUP, CONDICAO FROM " + L("ENTIDADE") +
                          " WHERE CODCLI = :C",
                      {{"C", Trim(txtCodCre->Text())}}, 1);
  lblFornecedor->SetCaption(r.empty() ? String() : fat::Texto(r[0][0]));
  if (r.empty()) return;
  if (Trim(txtNum_OS->Text()).empty() && !Trim(fat::Texto(r[0][1])).empty()) {
    txtNum_OS->SetText(Trim(fat::Texto(r[0][1])));
    txtNum_OSExit(txtNum_OS);
  }
  if (Trim(txtHistorico->Text()).empty()) txtHistorico->SetText(Trim(fat::Texto(r[0][2])));
  if (Trim(txtBanco->Text()).empty()) txtBanco->SetText(Trim(fat::Texto(r[0][3])));
  if (Trim(EdtSit->Text()).empty()) EdtSit->SetText(Trim(fat::Texto(r[0][4])));
  const String cond = Trim(fat::Texto(r[0][5]).substr(0, 3));
  const int64_t dia = StrToIntDef(cond, 0);
  if (dia >= 1 && dia <= 31) {
    int a, m, d;
    DecodeDate(Now(), a, m, d);
    if (++m > 12) m = 1, ++a;
    TDateTime venc = 0;
    // A day the next month lacks gives its last day.
    for (int dd = int(dia); dd >= 28 && !TryEncodeDate(a, m, dd, venc); --dd) {}
    if (venc == 0) TryEncodeDate(a, m, int(dia), venc);
    if (venc > 0) EdtVencto->SetDate(venc);
  }
}

void TfmFatGNRE::txtNum_OSExit(TObject*) {
  const String classe = Trim(txtNum_OS->Text());
  if (classe.empty() || sParamFIN80 != "S") return;
  TbCCusto->EmptyDataSet();
  for (const auto& r : Abre("SELECT DISTINCT R.CCUSTO, R.PERC_CCUSTO, C.DESCRICAO FROM " + L("CONT_RATEIO") +
                                " R LEFT JOIN " + L("CENTROCUSTO") +
                                " C ON C.CODIGO = R.CCUSTO WHERE R.CODIGO = :C AND R.TIPO = 'C' AND R.CCUSTO IS NOT NULL",
                            {{"C", classe}})) {
    TbCCusto->Append();
    Poe(TbCCusto, "Codigo", r[0]);
    Poe(TbCCusto, "Perc", r[1]);
    TbCCusto->Post();
  }
  TbCCusto->First();
}

// ---------------------------------------------------------------- generation

void TfmFatGNRE::BtnGerarGNREClick(TObject* Sender) {
  fat::Ocupado ocupado(Sender);
  try {
    Gera();
  } catch (const EAbort&) {
  }
}

bool TfmFatGNRE::Gera() {
  const String fornecedor = Trim(txtCodCre->Text()), classe = Trim(txtNum_OS->Text()),
               historico = Trim(txtHistorico->Text()), banco = Trim(txtBanco->Text()), sit = Trim(EdtSit->Text());
  auto recusa = [&](const char* texto, TWinControl* foco) {
    Mensagem(texto);
    if (foco && foco->CanFocus()) foco->SetFocus();
    return false;
  };
  if (fornecedor.empty()) return recusa("Fornecedor Inválido.", txtCodCre);
  if (classe.empty()) return recusa("Classe Gerencial Inválida.", txtNum_OS);
  if (historico.empty()) return recusa("Histórico Inválido.", txtHistorico);
  if (banco.empty()) return recusa("Banco Inválido.", txtBanco);
  if (sit.empty()) return recusa("Situação Inválida.", EdtSit);
  if (Trim(EdtVencto->Text()).empty() || EdtVencto->Date() <= 0) return recusa("Data de Vencimento Inválida.", EdtVencto);
  const TDateTime vencto = std::floor(EdtVencto->Date());
  const int posicao = std::max(0, CbReceita->ItemIndex());
  const String receita = kReceitas[posicao];

  // The marked invoices, checked against their open guides.
  std::vector<String> marcadas, repetidas;
  bool fcpZerado = false;
  for (TbNotas->First(); !TbNotas->Eof(); TbNotas->Next()) {
    if (T(TbNotas, "SEL") != "S") continue;
    marcadas.push_back(T(TbNotas, "FATURA"));
    if (receita == "100129" && F(TbNotas, "VAL_FCP") == 0) fcpZerado = true;
    for (TbGNRE->First(); !TbGNRE->Eof(); TbGNRE->Next())
      if (T(TbGNRE, "GNRE") == receita) repetidas.push_back(T(TbNotas, "FATURA"));
  }
  if (!repetidas.empty() || fcpZerado) {
    String lista;
    for (const String& r : repetidas) lista += (lista.empty() ? "" : ", ") + r;
    PrimeiraMarcada();
    Mensagem(!repetidas.empty() ? "As NF´s a seguir já possuem GNRE´s geradas. Impossível continuar.\r" + lista
                                : String("GNRE com valor FCP zerado. Impossível continuar."));
    return false;
  }
  if (marcadas.empty()) return false;
  if (sParamFIN80 == "S" && TbCCusto->IsEmpty())
    return recusa("Rateio do Centro de Custo não informado. Impossível continuar.", nullptr);
  double soma = 0;
  for (TbCCusto->First(); !TbCCusto->Eof(); TbCCusto->Next()) soma += F(TbCCusto, "Perc");
  const long double s = soma;
  if (sParamFIN80 == "S" && soma > 0 && !(s > 99.99L && s < 100.01L)) {
    Mensagem("Diferença no percentual de Rateio de Centro de Custo de " + FormatFloat("0.00", 100 - soma) + "%");
    return false;
  }

  const String bloqueio = sParamFIN60 == "S" ? "S" : sParamFIN60 == "A" ? "A" : "N";
  const String contaD = Trim(fat::Coluna("ENTIDADE", "CODCLI", fornecedor, "CONTAD"));
  const auto contas = Abre("SELECT DISTINCT CONTA, PERC_CONTA FROM " + L("CONT_RATEIO") +
                               " WHERE CODIGO = :C AND TIPO = 'C' AND CONTA IS NOT NULL AND CONTA <> ''",
                           {{"C", classe}});
  const TDateTime hoje = std::floor(Now());
  for (const String& fatura : marcadas) {
    TbNotas->Locate("FATURA", Variant(fatura));
    const String xml = XML_NFe();
    const double difal = ValorTotal(xml, "vICMSUFDest"), fcp = ValorTotal(xml, "vFCPUFDest");
    double valor = difal;
    if (cbFCP->Checked() && fcp > 0) valor += fcp;
    if (receita == "100129") valor = fcp;
    valor = fat::Centavos(valor);
    const String serie = T(TbNotas, "SERIE");
    const double totalNota = F(TbNotas, "VALOR");
    // The guide, its split and its accounting are one operation per invoice.
    try {
      TVXOperacao op(fat::Banco());
      const String numAp = Funcoes::Proximo("PAGTO", "NUM_AP", 6);
      const String lancto = Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6);
      const String texto = (Trim(lblFornecedor->Caption()) + " - GNRE da NF. " + fatura).substr(0, 100);
      {
        TContabil contabil;
        if (contas.empty()) {
          contabil.SetContabilidadeFinan(lancto, fatura, numAp, contaD, "0", "+", "CP", classe, historico, valor, hoje,
                                         "000", texto);
        } else {
          double acumulado = 0;
          for (size_t i = 0; i < contas.size(); ++i) {
            double parte = fat::Centavos(valor * fat::Numero(contas[i][1]) / 100);
            if (i + 1 == contas.size()) parte = fat::Centavos(valor - acumulado);
            acumulado += parte;
            contabil.SetContabilidadeFinan(lancto, fatura, numAp, contaD, Trim(fat::Texto(contas[i][0])), "+", "CP",
                                           classe, historico, parte, hoje, "000", texto);
          }
        }
        if (!contabil.ConfirmaDadosContabilidade(Currency(valor))) Abort();
        contabil.GravaContabilidadeFinan();
      }
      Executa("INSERT INTO " + L("PAGTO") +
                  " (CODCRE, DOCTO, DT_ATUAL, DT_EMI, DT_DIGITA, DATA_ORIG, ICM, IPI, OBS, STATUS, BANCO, BLOQUEIO, "
                  "LANCAMENTO, SERIE, NUM_AP, NUM_OS, HISTORICO, DUPLI, SITUACAO, VALOR, VALOR_ORIG, VAL_NOTA, VAL_PAG, "
                  "NRBANCO, BARRA, GNRE, DT_VEN) VALUES (:CODCRE, :DOCTO, :HOJE, :HOJE2, :HOJE3, :VENC, 0, 0, :OBS, 'N', "
                  ":BANCO, :BLOQ, :LANC, :SERIE, :NUMAP, :CLASSE, :HIST, :DUPLI, :SIT, :VALOR, :VALOR2, :VALNOTA, 0, '', "
                  "'', :GNRE, :VENC2)",
              {{"CODCRE", fornecedor},
               {"DOCTO", fatura},
               {"HOJE", Variant::FromDate(hoje)},
               {"HOJE2", Variant::FromDate(hoje)},
               {"HOJE3", Variant::FromDate(hoje)},
               {"VENC", Variant::FromDate(vencto)},
               {"OBS", "GNRE da NF. " + fatura},
               {"BANCO", banco},
               {"BLOQ", bloqueio},
               {"LANC", lancto},
               {"SERIE", serie},
               {"NUMAP", numAp},
               {"CLASSE", classe},
               {"HIST", historico},
               {"DUPLI", fatura + (posicao == 0 ? "00" : "01")},
               {"SIT", sit},
               {"VALOR", valor},
               {"VALOR2", valor},
               {"VALNOTA", totalNota},
               {"GNRE", receita},
               {"VENC2", Variant::FromDate(vencto)}});
      if (sParamFIN80 == "S") {
        double acumulado = 0;
        int n = 0;
        const int total = TbCCusto->RecordCount();
        for (TbCCusto->First(); !TbCCusto->Eof(); TbCCusto->Next()) {
          ++n;
          if (T(TbCCusto, "Codigo").empty()) continue;
          double parte = fat::Centavos(F(TbCCusto, "Perc") * valor / 100);
          acumulado += parte;
          if (n == total && fat::Centavos(acumulado) != valor) parte = fat::Centavos(parte + valor - acumulado);
          Executa("INSERT INTO " + L("CENTRO_RATEIO") +
                      " (CONTA, TIPO, NUMERO, CENTROCUSTO, PERC_RAT, VALOR_RAT, DATA) VALUES (:C, 'CP', :N, :CC, :P, :V, :D)",
                  {{"C", classe},
                   {"N", numAp.substr(0, 12)},
                   {"CC", T(TbCCusto, "Codigo")},
                   {"P", F(TbCCusto, "Perc")},
                   {"V", parte},
                   {"D", Variant::FromDate(hoje)}});
        }
      }
      fat::Banco().CommitRetaining();
    } catch (const EAbort&) {
      PrimeiraMarcada();
      throw;
    } catch (const std::exception& e) {
      PrimeiraMarcada();
      Mensagem(String("Inconsistências na gravação da GNRE da NF. ") + fatura + "\n" + e.what(), MB_ICONERROR);
      return false;
    }
  }
  PrimeiraMarcada();
  Mensagem("GNRE´s geradas com sucesso.");
  PageControl1->SetActivePage(TabNotas);
  return true;
}

// ---------------------------------------------------------------- zeroing the DIFAL

void TfmFatGNRE::ZerarDIFAL1Click(TObject* Sender) {
  if (TbNotas->IsEmpty()) return;
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  const String fatura = T(TbNotas, "FATURA");
  if (Mensagem("Deseja mesmo zerar o DIFAL da nota " + fatura + "?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
      IDYES)
    return;
  try {
    TVXOperacao op(fat::Banco());
    Executa("UPDATE " + L("NOTA") + " SET VAL_ICMS_DEST = 0 WHERE FATURA = :F", {{"F", fatura}});
    Funcoes::GeraLog("GNRE", "ZERADO DIFAL DA NOTA FISCAL NR.: " + fatura, Funcoes::oplAlteracao, fatura);
    fat::Banco().CommitRetaining();
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
    return;
  }
  fat::Ocupado ocupado(Sender);
  TbGNRE->SetFiltered(false);
  TbGNRE->EmptyDataSet();
  BuscaNFs();
}

// ---------------------------------------------------------------- printing

void TfmFatGNRE::ImprimirGNRE1Click(TObject*) {
  if (TbGNRE->IsEmpty()) return;
  const String fatura = T(TbNotas, "FATURA"), receita = T(TbGNRE, "GNRE"), numAp = T(TbGNRE, "NUM_AP");
  TbGNRE->SetFiltered(false);
  TbGNRE->SetFilter("DOCTO = '" + fatura + "' AND GNRE = '" + receita + "'");
  TbGNRE->SetFiltered(true);
  TbGNRE->Locate("NUM_AP", Variant(numAp));
  const String barra = T(TbGNRE, "BARRA"), linha = T(TbGNRE, "NRBANCO");
  if (barra.size() != 44 || linha.size() != 48) {
    Mensagem("GNRE faltando informações.");
  } else if (gnre::ValorDaBarra(barra) != fat::Centavos(F(TbGNRE, "VALOR") + F(TbGNRE, "JUROS"))) {
    Mensagem("Valor do registro diferente do valor da barra.");
  } else {
    TbGNRE->Edit();
    Poe(TbGNRE, "NOSSONUM", barra.substr(26, 16));
    Poe(TbGNRE, "LINHADIGITAVEL", gnre::LinhaEspacada(linha));
    TbGNRE->Post();
    Funcoes::Chama_Relatorio(prReport, prTxReport, "wGNRE", this, "", true, false, "", "", false, false, false);
  }
  TbGNRE->SetFiltered(false);
  TbGNRE->SetFilter("DOCTO = '" + fatura + "'");
  TbGNRE->SetFiltered(true);
}

// ---------------------------------------------------------------- web service

gnre::TServicoGnre& TfmFatGNRE::Servico() {
  if (!servico_ || servicoV20_ != cbGNRE->Checked()) {
    servico_ = std::make_unique<gnre::TServicoGnre>(sAmbGNRE, cbGNRE->Checked(), sPath);
    servicoV20_ = cbGNRE->Checked();
    servico_->Memo = [this](const String& t) { Retorno(t); };
  }
  return *servico_;
}

void TfmFatGNRE::Retorno(const String& texto) {
  mmRetorno->Lines().SetText(texto);
}

void TfmFatGNRE::Button1Click(TObject* Sender) {
  if (Trim(EdtUF->Text()).empty()) return;
  fat::Ocupado ocupado(Sender);
  try {
    Servico().ConsultaUF(Trim(EdtUF->Text()), CbReceita->Text().substr(0, 6));
  } catch (const gnre::EGnre& e) {
    Mensagem(e.what(), e.Erro ? MB_ICONERROR : MB_ICONINFORMATION);
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
  }
}

String TfmFatGNRE::EnviarGNRE(const String& uf, const String& receita) {
  gnre::TServicoGnre& srv = Servico();
  gnre::TLoteGnre lote;
  lote.Uf = uf;
  lote.Ambiente = srv.Ambiente();
  lote.V20 = srv.V20();
  lote.Fatura = T(TbNotas, "FATURA");
  lote.NFe = XML_NFe();
  if (!lote.V20) lote.InscricaoUF = Trim(fat::Coluna("TABUF", "SIGLA_EST", uf, "INSCRICAO"));
  std::vector<String> aps;
  for (TbGNRE->First(); !TbGNRE->Eof(); TbGNRE->Next()) {
    if (T(TbGNRE, "Sel") != "S") continue;
    gnre::TGuiaLote g;
    g.Receita = T(TbGNRE, "GNRE");
    g.NumAp = T(TbGNRE, "NUM_AP");
    g.DtEmi = TbGNRE->FieldByName("DT_EMI")->AsDateTime();
    g.VenOri = TbGNRE->FieldByName("VEN_ORI")->AsDateTime();
    g.DtVen = TbGNRE->FieldByName("DT_VEN")->AsDateTime();
    g.Valor = F(TbGNRE, "VALOR");
    lote.Guias.push_back(g);
    aps.push_back(g.NumAp);
  }
  const String dados = gnre::MontaLote(lote, [&](const String& r) { return srv.ConsultaUF(uf, r); });
  const String resposta = srv.Troca("GnreLoteRecepcao", dados, "EnvGNRE-", "RetGNRE-");
  const int cod = gnre::Codigo(resposta);
  if (cod != 100)
    throw gnre::EGnre("Erro ao enviar a GNRE (UF " + uf + " / Receita " + receita + ")\r" + std::to_string(cod) +
                          " - " + gnre::Texto(resposta, "descricao"),
                      false);
  const String recibo = Trim(gnre::Texto(resposta, "numero"));
  TVXOperacao op(fat::Banco());
  for (const String& ap : aps)
    Executa("UPDATE " + L("PAGTO") + " SET BARRA = :B WHERE NUM_AP = :A", {{"B", recibo}, {"A", ap}});
  fat::Banco().CommitRetaining();
  return recibo;
}

void TfmFatGNRE::ConsultaRecibo(const String& recibo) {
  if (recibo.empty() || recibo.size() == 44) return;
  gnre::TServicoGnre& srv = Servico();
  const String resposta = srv.Troca("GnreResultadoLote", gnre::ConsultaLote(srv.Ambiente(), recibo), "ConsRec-", "RetRec-");
  const int cod = gnre::Codigo(resposta);
  const String resultado = gnre::TextoResultado(resposta);
  if (cod == 402) {
    mmRetorno->Font().SetColor(clBlack);
    std::vector<String> duplicados;
    {
      TVXOperacao op(fat::Banco());
      for (const gnre::TResultadoGuia& g : gnre::LeResultado(resposta, srv.V20())) {
        if (g.Barra.size() != 44) continue;
        const double valorBarra = gnre::ValorDaBarra(g.Barra);
        String sql = "SELECT VALOR, HISTORICO, NUM_AP, DUPLI FROM " + L("PAGTO") + " WHERE BARRA = :B AND GNRE = :G";
        fat::Parametros p{{"B", recibo}, {"G", g.Receita}};
        auto linhas = Abre(sql, p);
        const bool documento = srv.V20() ? !g.Documento.empty() : !g.Documento.empty() && g.Documento != "000000";
        if (linhas.size() > 1 && documento) {
          p.emplace_back("D", g.Documento);
          linhas = Abre(sql + " AND SUBSTRING(DOCTO FROM 1 FOR 6) = :D", p);
        }
        if (linhas.size() > 1) {
          duplicados.push_back(g.Documento);
          continue;
        }
        if (linhas.empty()) continue;
        const double juros = fat::Centavos(valorBarra - fat::Numero(linhas[0][0]));
        const String numAp = Trim(fat::Texto(linhas[0][2]));
        fat::Parametros u{{"BARRA", g.Barra}, {"NR", g.Linha}, {"B", recibo}, {"G", g.Receita}, {"A", numAp}};
        String upd = "UPDATE " + L("PAGTO") + " SET BARRA = :BARRA, NRBANCO = :NR";
        if (juros > 0) {
          upd += ", JUROS = :J";
          u.emplace_back("J", juros);
        }
        Executa(upd + " WHERE BARRA = :B AND GNRE = :G AND NUM_AP = :A", u);
        if (juros > 0)
          Executa("INSERT INTO " + L("PAGTO1") +
                      " (LANCAMENTO, NUM_AP, DOCTO, DT_LAN, JURO, DESCONTO, VAL_DEV, HISTORICO, OBS, VAL_PAG) VALUES "
                      "(:L, :A, :D, :H, :J, 0, 0, :HIST, '', 0)",
                  {{"L", Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6)},
                   {"A", numAp},
                   {"D", Trim(fat::Texto(linhas[0][3]))},
                   {"H", Variant::FromDate(std::floor(Now()))},
                   {"J", juros},
                   {"HIST", Trim(fat::Texto(linhas[0][1]))}});
      }
      fat::Banco().CommitRetaining();
    }
    for (size_t i = 0; i < duplicados.size(); ++i)
      Mensagem("Não foi possível localizar o registro de retorno", MB_ICONERROR);
    Retorno(resultado);
    if (ForceDirectories(sPathGuia))
      WriteFileBytes(sPathGuia + "GuiaGNRE-" + FormatDateTime("yyyymmdd-hhnnsszzz", Now()) + ".txt", resultado);
    Retorno(resposta);
    return;
  }
  if (cod != 401) {
    TVXOperacao op(fat::Banco());
    Executa("UPDATE " + L("PAGTO") + " SET BARRA = '' WHERE BARRA = :B", {{"B", recibo}});
    fat::Banco().CommitRetaining();
  }
  // The detail: the result's third line from its sixth character, or the whole result.
  String detalhe = Trim(resultado);
  std::vector<String> linhas{String()};
  for (char c : resultado)
    if (c == '\n') linhas.emplace_back();
    else if (c != '\r') linhas.back() += c;
  if (linhas.size() >= 3) detalhe = Trim(linhas[2].size() > 5 ? linhas[2].substr(5) : String());
  Mensagem(std::to_string(cod) + " - " + gnre::Texto(resposta, "descricao") + "\r\r" + detalhe, MB_ICONERROR);
}

void TfmFatGNRE::BtnTransmitirGNREClick(TObject* Sender) {
  fat::Ocupado ocupado(Sender);
  if (!TbNotas->Locate("SEL", Variant(String("S")))) return;
  std::vector<String> marcadas;
  for (TbNotas->First(); !TbNotas->Eof(); TbNotas->Next())
    if (T(TbNotas, "SEL") == "S") marcadas.push_back(T(TbNotas, "FATURA"));
  // Checks: one destination state, no guide already processed.
  String uf;
  for (const String& f : marcadas) {
    TbNotas->Locate("FATURA", Variant(f));
    if (uf.empty()) uf = T(TbNotas, "COD_EST");
    const char* erro = nullptr;
    if (T(TbNotas, "COD_EST") != uf) erro = "Impossível transmitir GNREs de NFs destinadas a UFs diferentes.";
    TbGNRE->Last();
    if (!erro && !TbGNRE->IsEmpty() && T(TbGNRE, "Sel") == "S" && T(TbGNRE, "BARRA").size() == 44)
      erro = "Impossível retransmitir uma GNRE.";
    if (erro) {
      Mensagem(erro);
      PrimeiraMarcada();
      return;
    }
  }
  try {
    TbNotas->Locate("FATURA", Variant(marcadas.back()));
    uf = Trim(gnre::TextoNFe(XML_NFe(), "enderDest", "UF"));
    for (const String& f : marcadas) {
      TbNotas->Locate("FATURA", Variant(f));
      // An invoice without marked guides sends no (empty) lot.
      if (!TbGNRE->Locate("Sel", Variant(String("S")))) continue;
      mmRetorno->Lines().Clear();
      mmRetorno->Font().SetColor(clRed);
      const String recibo = EnviarGNRE(uf, "");
      std::this_thread::sleep_for(std::chrono::milliseconds(gnre::EsperaResultadoMs));
      ConsultaRecibo(recibo);
    }
    BuscaGNREs();
    Mensagem("Processo concluído.");
  } catch (const gnre::EGnre& e) {
    Mensagem(e.what(), e.Erro ? MB_ICONERROR : MB_ICONINFORMATION);
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
  }
  SemFiltro();
  PrimeiraMarcada();
}

void TfmFatGNRE::BtnConsReciboClick(TObject* Sender) {
  fat::Ocupado ocupado(Sender);
  std::vector<String> marcadas;
  for (TbNotas->First(); !TbNotas->Eof(); TbNotas->Next())
    if (T(TbNotas, "SEL") == "S") marcadas.push_back(T(TbNotas, "FATURA"));
  if (!marcadas.empty()) {
    try {
      for (const String& f : marcadas) {
        TbNotas->Locate("FATURA", Variant(f));
        std::vector<String> recibos;
        for (TbGNRE->First(); !TbGNRE->Eof(); TbGNRE->Next()) {
          const String b = T(TbGNRE, "BARRA");
          if (!b.empty() && b.size() < 44) recibos.push_back(b);
        }
        for (const String& r : recibos) ConsultaRecibo(r);
      }
      Mensagem("Operação concluída.");
    } catch (const gnre::EGnre& e) {
      Mensagem(e.what(), e.Erro ? MB_ICONERROR : MB_ICONINFORMATION);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
      Mensagem(e.what(), MB_ICONERROR);
    }
  }
  SemFiltro();
  PrimeiraMarcada();
}
