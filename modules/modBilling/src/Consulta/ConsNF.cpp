#include "ConsNF.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "FatComum.h"
#include "Tabela.h"
#include "FuncaoFat/NotaFiscal.h"
#include "Funcoes/Arquivos.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/RelExporta.h"
#include "Funcoes/RelFuncoes.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Telas.h"
#include "Pesquisa.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXQuery.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dialogs.h"
#include "vcl/eventloop.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/webbrowser.h"

using namespace vcl;

VX_LAYOUT(TFmConsNF,
          VX_MEMBERS(tbCons, tbNFEntra, TbInut, QryNota, DsCons, DsNFEntra, DsInut, QryNf, QryDuplicatas, prNota,
                     prReport, prTxNota, prTxReport, PageControl1, TabEmitidas, TabRecebidas, EdtCodCli, EdtNome,
                     EdtPedido, EdtCodRep, EdtNomRep, EdtNatureza, Edtcodigo, EdtDescPro, edtPedCli, edtRis,
                     edtArtCli, EdtColecao, EdtDescColecao, edtGCliente, edtDescGCliente, edtDocto, edtBordero,
                     EdtNFDe, EdtNFAte, EdtQtdeTotal, EdtVolTotal, EdtValTotal, DtIni, DtFim, EdtEmiIni, EdtEmiFim,
                     RgStatusEmitidas, rgTipoFiscal, PqEntidade, pqRepresen, pqNatureza, PqProduto, PqColecao,
                     PqGCliente, PqForn, PqModelo, SpeedButton1, BitBtn1, BitBtn2, BitBtn6, BitBtn4, BtnExportaXML,
                     BitBtn7, BtnFechar, BitBtn5, BtnExportaXMLRec, BitBtn3, LblXMLArmazenado, LblXMLGravado,
                     LblRecebimento, LblXMLArmazenadoRec, LblXMLGravadoRec, LblRecebimentoRec, EdtNFEntra, EdtForn,
                     EdtDescForn, EdtModelo, EdtDescModelo, DBGrid1, DBGrid2)
              VX_HANDLERS(FormClose, BitBtn1Click, BitBtn5Click, BitBtn2Click, BitBtn6Click, BitBtn4Click,
                          BitBtn7Click, BtnExportaXMLClick, BtnExportaXMLRecClick, BtnFecharClick, SpeedButton1Click,
                          DBGrid1DblClick, DBGrid1DrawColumnCell, EdtNFDeExit, EdtNFAteExit, EdtCodCliChange,
                          EdtCodRepChange, EdtcodigoChange, EdtColecaoChange, edtGClienteChange, EdtFornChange,
                          EdtModeloChange, PqEntidadeFechaPesquisa, pqRepresenFechaPesquisa, pqNaturezaFechaPesquisa,
                          PqProdutoFechaPesquisa, PqColecaoFechaPesquisa, PqGClienteFechaPesquisa,
                          PqFornFechaPesquisa, PqModeloFechaPesquisa))

namespace {

struct CampoCons {
  const char* nome;
  TFieldType tipo;
  int tam;
};

// The issued invoices' columns, in the order the search selects them.
const CampoCons kCons[] = {
    {"ALIQUOTA", ftCurrency, 0},  {"BAI_EST", ftString, 1},     {"BASE_CALC", ftFloat, 0},
    {"BASE_IPI", ftFloat, 0},     {"BASE_SUBST", ftFloat, 0},   {"CHAVE_NFE", ftString, 45},
    {"CIF", ftString, 1},         {"COBCLI", ftString, 5},      {"CODCLI", ftString, 5},
    {"CODREP", ftString, 5},      {"CODVEN", ftInteger, 0},     {"DESCONTO", ftFloat, 0},
    {"DESPESAS", ftCurrency, 0},  {"DOCTO", ftString, 15},      {"DT_EMISSAO", ftDate, 0},
    {"DT_SAIDA", ftDate, 0},      {"ESPECIE", ftString, 25},    {"FATURA", ftString, 7},
    {"IMPRESSO", ftString, 1},    {"LOTE_NFE", ftString, 6},    {"MARCA", ftString, 30},
    {"MENSAGEM", ftString, 4000}, {"OBS", ftString, 4000},      {"MOTIVO", ftString, 3},
    {"NATUREZA", ftString, 7},    {"NOTA_DEV", ftString, 9},    {"PECAS", ftFloat, 0},
    {"NR_VOLUMES", ftString, 20}, {"PESOB", ftFloat, 0},        {"PESOL", ftFloat, 0},
    {"PLACA", ftString, 8},       {"PROTOCOLO_NFE", ftString, 20}, {"RECIBO_NFE", ftString, 20},
    {"REDESP", ftString, 4},      {"REDESP_CIF", ftString, 1},  {"SERIE", ftString, 3},
    {"TIPFAT", ftString, 1},      {"TRANSPORT", ftString, 4},   {"VALOR", ftFloat, 0},
    {"VAL_COFINS", ftFloat, 0},   {"VAL_FRETE", ftFloat, 0},    {"VAL_ICMS", ftFloat, 0},
    {"VAL_IMPORT", ftFloat, 0},   {"VAL_IPI", ftFloat, 0},      {"VAL_PIS", ftFloat, 0},
    {"VAL_PRODUTOS", ftFloat, 0}, {"VAL_SEGURO", ftFloat, 0},   {"VAL_SUBST", ftFloat, 0},
    {"VOLUMES", ftInteger, 0},    {"NOME", ftString, 80},       {"GRUPO", ftString, 6},
    {"DESC_GRUPO", ftString, 50}};

const CampoCons kNFEntra[] = {
    {"NOTAFISCAL", ftString, 9}, {"SERIE", ftString, 3},        {"DT_EMISSAO", ftDate, 0}, {"DT_ENTRADA", ftDate, 0},
    {"CREDOR", ftString, 5},     {"VAL_PRODUTOS", ftFloat, 0},  {"DESCONTO", ftFloat, 0},  {"VALOR", ftFloat, 0},
    {"NSU", ftString, 50},       {"NOME", ftString, 80},        {"SITUACAO", ftFixedChar, 1}, {"VOLUMES", ftFixedChar, 1},
    {"QTDE", ftFloat, 0}};

void Cria(TClientDataSet* d, const CampoCons* c, size_t n) {
  for (size_t i = 0; i < n; ++i) d->FieldDefs().Add(c[i].nome, c[i].tipo, c[i].tam, String(c[i].nome) == "FATURA");
  d->CreateDataSet();
}

String Campo(TDataSet* d, const char* nome) { return Trim(d->FieldByName(nome)->AsString()); }

// The natures of the list edit ("'5102','6102'"), each without its apostrophes.
std::vector<String> Naturezas(const String& texto) {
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

// A key fit to name an exported file: letters and digits only.
bool ChaveDeArquivo(const String& chave) {
  return !chave.empty() && std::all_of(chave.begin(), chave.end(), [](unsigned char c) { return std::isalnum(c); });
}

// The rows of the query copied into the data set, field by field of the same name, with the totals
// of the issued invoices when asked; the grid and the indicators are quiet meanwhile and come back
// at the end whatever happens.
class Copia {
public:
  Copia(TClientDataSet* d, std::function<void(TDataSet*)> aposRolar) : d_(d), aposRolar_(std::move(aposRolar)) {
    d_->AfterScroll = nullptr;
    d_->DisableControls();
  }
  ~Copia() {
    d_->AfterScroll = aposRolar_;
    d_->EnableControls();
    try {
      d_->First();
      if (aposRolar_) aposRolar_(d_);
    } catch (...) {
      // The search's own error is the one the user sees.
    }
  }

private:
  TClientDataSet* d_;
  std::function<void(TDataSet*)> aposRolar_;
};

}  // namespace

// The data module's tables the screen keeps open while it lives.
static const char* const kTabelasAbertas[] = {"TbEntidade", "TbRepresentante", "Tbfaturamento", "TbFat_Itens",
                                              "TbReceber",  "TbPedido",        "TbNatureza"};

TFmConsNF::TFmConsNF(TComponent* AOwner) : TForm(AOwner) {
  LoadLayout(this);
  Cria(tbCons, kCons, std::size(kCons));
  Cria(tbNFEntra, kNFEntra, std::size(kNFEntra));
  TbInut->FieldDefs().Add("Serie", ftString, 3);
  TbInut->FieldDefs().Add("Numero", ftString, 10);
  TbInut->FieldDefs().Add("Status", ftString, 20);
  TbInut->CreateDataSet();
  DsCons->SetDataSet(tbCons);
  DsNFEntra->SetDataSet(tbNFEntra);
  DsInut->SetDataSet(TbInut);
  tbCons->AfterScroll = [this](TDataSet* d) { tbConsAfterScroll(d); };
  tbNFEntra->AfterScroll = [this](TDataSet* d) { tbNFEntraAfterScroll(d); };
  for (TVXDateEdit* d : {DtIni, EdtEmiIni}) d->SetDate(EncodeDate(1900, 1, 1));
  for (TVXDateEdit* d : {DtFim, EdtEmiFim}) d->SetDate(EncodeDate(2050, 1, 1));
  EdtNFDe->SetText("0");
  EdtNFAte->SetText("9999999");
  RgStatusEmitidas->SetItemIndex(0);
  rgTipoFiscal->SetItemIndex(0);
  PageControl1->SetActivePage(TabEmitidas);
  for (const char* t : kTabelasAbertas) Tabela->AbreTabela(t);
  tabelasAbertas_ = true;
}

// The shared tables opened at creation are closed with the screen.
TFmConsNF::~TFmConsNF() {
  if (tabelasAbertas_ && Tabela)
    for (const char* t : kTabelasAbertas) Tabela->FechaTabela(t);
}

void TFmConsNF::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
void TFmConsNF::BtnFecharClick(TObject*) { Close(); }

// ---------------------------------------------------------------- issued invoices

void TFmConsNF::BitBtn1Click(TObject* Sender) {
  fat::Ocupado ocupado(Sender);
  const String emp = Trim(Funcoes::DadosFuncoes().EmpPat());
  auto t = [&](const char* raiz) { return String(raiz) + emp; };
  fat::Parametros p;
  auto param = [&](const Variant& v) {
    const String nome = "P" + IntToStr(int(p.size()) + 1);
    p.emplace_back(nome, v);
    return ":" + nome;
  };
  auto texto = [](TEdit* e) { return Trim(e->Text()); };

  // A bordero is a number; anything else stops the search with the list as it was.
  int64_t bordero = 0;
  if (!texto(edtBordero).empty() && !TryStrToInt(texto(edtBordero), bordero)) {
    Application->MessageBox("Borderô inválido.", Caption(), MB_OK | MB_ICONINFORMATION);
    edtBordero->SetFocus();
    return;
  }
  tbCons->EmptyDataSet();
  double qtde = 0, vol = 0, valor = 0;
  auto totais = [&] {
    EdtQtdeTotal->SetText(FormatFloat("0.00", qtde));
    EdtVolTotal->SetText(FormatFloat("0", vol));
    EdtValTotal->SetText(FormatFloat("#,##0.00", valor));
  };
  totais();

  // One row per invoice: the line, order and receivable conditions are asked of the invoice's own
  // rows, so that an invoice with many lines or receivables is listed once and one with none still is.
  String sql = "SELECT";
  bool primeiro = true;
  for (const CampoCons& c : kCons) {
    const String n = c.nome;
    if (n == "NOME" || n == "GRUPO" || n == "DESC_GRUPO") continue;
    // The two memo columns come as text of the list's width: read inline, not blob by blob.
    const String coluna = n == "MENSAGEM" || n == "OBS" ? "CAST(N." + n + " AS VARCHAR(4000))" : "N." + n;
    sql += String(primeiro ? " " : ", ") + coluna;
    primeiro = false;
  }
  sql += ", E.NOME, E.GRUPO, G.DESCRICAO AS DESC_GRUPO FROM " + t("NOTA") + " N LEFT JOIN " + t("ENTIDADE") +
         " E ON E.CODCLI = N.CODCLI LEFT JOIN " + t("GRUPO_CLI") + " G ON G.CODIGO = E.GRUPO WHERE N.DT_EMISSAO BETWEEN " +
         param(Variant::FromDate(DtIni->Date())) + " AND " + param(Variant::FromDate(DtFim->Date())) +
         " AND N.FATURA BETWEEN " + param(texto(EdtNFDe)) + " AND " + param(texto(EdtNFAte));
  // Conditions on a line of the invoice and on the order of that line.
  String linha, pedido;
  if (!texto(EdtPedido).empty()) linha += " AND I.PEDIDO = " + param(texto(EdtPedido));
  if (!texto(Edtcodigo).empty()) linha += " AND I.CODIGO = " + param(texto(Edtcodigo));
  if (!texto(edtPedCli).empty()) pedido += " AND P.PED_CLI = " + param(texto(edtPedCli));
  if (!texto(edtRis).empty()) pedido += " AND P.RIS = " + param(texto(edtRis));
  if (!texto(edtArtCli).empty()) pedido += " AND P.ART_CLI = " + param(texto(edtArtCli));
  if (!texto(EdtColecao).empty()) pedido += " AND P.COLECAO = " + param(texto(EdtColecao));
  if (!pedido.empty())
    sql += " AND EXISTS (SELECT 1 FROM " + t("NOTAITEN") + " I JOIN " + t("PEDIDO") +
           " P ON P.NUMERO = I.PEDIDO WHERE I.FATURA = N.FATURA" + linha + pedido + ")";
  else if (!linha.empty())
    sql += " AND EXISTS (SELECT 1 FROM " + t("NOTAITEN") + " I WHERE I.FATURA = N.FATURA" + linha + ")";
  if (!texto(EdtCodRep).empty()) sql += " AND N.CODREP = " + param(texto(EdtCodRep));
  const std::vector<String> naturezas = Naturezas(EdtNatureza->Text());
  if (!naturezas.empty()) {
    sql += " AND N.NATUREZA IN (";
    for (size_t i = 0; i < naturezas.size(); ++i) sql += (i ? ", " : "") + param(naturezas[i]);
    sql += ")";
  }
  if (!texto(EdtCodCli).empty()) sql += " AND N.CODCLI = " + param(texto(EdtCodCli));
  if (!texto(edtGCliente).empty()) sql += " AND E.GRUPO = " + param(texto(edtGCliente));
  if (!texto(edtDocto).empty()) sql += " AND N.DOCTO = " + param(texto(edtDocto));
  if (RgStatusEmitidas->ItemIndex() == 1) sql += " AND N.IMPRESSO = 'S'";
  if (RgStatusEmitidas->ItemIndex() == 2) sql += " AND N.IMPRESSO = 'C'";
  if (!texto(edtBordero).empty()) {
    sql += " AND EXISTS (SELECT 1 FROM " + t("RECEBER") + " R WHERE R.FATURA = N.FATURA AND R.BORDERO = " +
           param(Variant(int(bordero))) + ")";
  }
  if (rgTipoFiscal->ItemIndex() == 1) sql += " AND COALESCE(N.TIPO_FISCAL, '55') = '55'";
  if (rgTipoFiscal->ItemIndex() == 2) sql += " AND COALESCE(N.TIPO_FISCAL, '55') = '65'";
  sql += " ORDER BY N.DT_EMISSAO, N.FATURA";

  Copia copia(tbCons, tbCons->AfterScroll);
  const fat::Linhas linhas = fat::Abre(sql, p);
  std::vector<TField*> campos;
  for (const CampoCons& c : kCons) campos.push_back(tbCons->FieldByName(c.nome));
  // The select list follows kCons but for the three customer columns, which come last.
  std::vector<TField*> ordem;
  for (TField* f : campos)
    if (f->FieldName() != "NOME" && f->FieldName() != "GRUPO" && f->FieldName() != "DESC_GRUPO") ordem.push_back(f);
  for (const char* n : {"NOME", "GRUPO", "DESC_GRUPO"}) ordem.push_back(tbCons->FieldByName(n));
  TField* pecas = tbCons->FieldByName("PECAS");
  TField* volumes = tbCons->FieldByName("VOLUMES");
  TField* val = tbCons->FieldByName("VALOR");
  for (const auto& l : linhas) {
    tbCons->Append();
    for (size_t i = 0; i < ordem.size() && i < l.size(); ++i)
      if (!l[i].IsNull()) ordem[i]->SetValue(l[i]);
    tbCons->Post();
    qtde += pecas->AsFloat();
    vol += volumes->AsFloat();
    valor += val->AsFloat();
  }
  totais();
}

void TFmConsNF::Indicador(TLabel* Rotulo, bool Ok) {
  Rotulo->SetCaption(Ok ? "OK" : "Não");
  Rotulo->Font().SetColor(Ok ? clGreen : clRed);
}

void TFmConsNF::tbConsAfterScroll(TDataSet*) {
  const String chave = tbCons->IsEmpty() ? String() : Campo(tbCons, "CHAVE_NFE");
  bool gravado = false, armazenado = false;
  if (!chave.empty()) {
    gravado = !fat::Primeiro("SELECT 1 FROM " + Funcoes::DBLocal("NOTA_XML") +
                                 " WHERE CHAVE = :C AND XML IS NOT NULL",
                             {{"C", chave}})
                   .empty() &&
              !Trim(fat::Primeiro("SELECT XML FROM " + Funcoes::DBLocal("NOTA_XML") + " WHERE CHAVE = :C",
                                  {{"C", chave}}))
                   .empty();
    armazenado = ChaveDeArquivo(chave) &&
                 FileExists(Funcoes::PastaInstalacao() + "/NFe/XML" + Trim(Funcoes::DadosFuncoes().EmpPat()) + "/" +
                            chave + "-nfe.xml");
  }
  Indicador(LblXMLGravado, gravado);
  Indicador(LblXMLArmazenado, armazenado);
}

void TFmConsNF::DBGrid1DrawColumnCell(TObject*, const TRect&, int, TColumn*, TGridDrawState) {
  if (!tbCons->IsEmpty() && Campo(tbCons, "IMPRESSO") == "C") DBGrid1->CellFont().SetColor(clRed);
}

void TFmConsNF::EdtNFDeExit(TObject*) {
  String de = Trim(EdtNFDe->Text());
  if (de.empty()) de = "0";
  EdtNFDe->SetText(de);
  EdtNFAte->SetText(de == "0" ? String("9999999") : de);
}

void TFmConsNF::EdtNFAteExit(TObject*) {
  if (Trim(EdtNFAte->Text()).empty()) EdtNFAte->SetText("9999999");
}

// ---------------------------------------------------------------- name look-ups and searches

void TFmConsNF::EdtCodCliChange(TObject*) {
  EdtNome->SetText(fat::Coluna("ENTIDADE", "CODCLI", Trim(EdtCodCli->Text()), "NOME"));
}
void TFmConsNF::EdtCodRepChange(TObject*) {
  EdtNomRep->SetText(fat::Coluna("REPRESEN", "CODREP", Trim(EdtCodRep->Text()), "NOME"));
}
void TFmConsNF::EdtcodigoChange(TObject*) {
  EdtDescPro->SetText(fat::Coluna("PRODUTO", "CODIGO", Trim(Edtcodigo->Text()), "DESCRICAO"));
}
void TFmConsNF::EdtColecaoChange(TObject*) {
  EdtDescColecao->SetText(fat::Coluna("COLECAO", "CODIGO", Trim(EdtColecao->Text()), "DESCRICAO"));
}
void TFmConsNF::edtGClienteChange(TObject*) {
  edtDescGCliente->SetText(fat::Coluna("GRUPO_CLI", "CODIGO", Trim(edtGCliente->Text()), "DESCRICAO"));
}
void TFmConsNF::EdtFornChange(TObject*) {
  EdtDescForn->SetText(fat::Coluna("ENTIDADE", "CODCLI", Trim(EdtForn->Text()), "NOME"));
}
void TFmConsNF::EdtModeloChange(TObject*) {
  EdtDescModelo->SetText(fat::Coluna("TIPO_FISCAL", "CODIGO", Trim(EdtModelo->Text()), "DESCRICAO"));
}

void TFmConsNF::PqEntidadeFechaPesquisa(TObject*) { EdtCodCli->SetText(PqEntidade->RetornoPesquisa("CODCLI").AsString()); }
void TFmConsNF::pqRepresenFechaPesquisa(TObject*) { EdtCodRep->SetText(pqRepresen->RetornoPesquisa("CODREP").AsString()); }
void TFmConsNF::PqProdutoFechaPesquisa(TObject*) { Edtcodigo->SetText(PqProduto->RetornoPesquisa("CODIGO").AsString()); }
void TFmConsNF::PqColecaoFechaPesquisa(TObject*) { EdtColecao->SetText(PqColecao->RetornoPesquisa("CODIGO").AsString()); }
void TFmConsNF::PqGClienteFechaPesquisa(TObject*) { edtGCliente->SetText(PqGCliente->RetornoPesquisa("CODIGO").AsString()); }
void TFmConsNF::PqFornFechaPesquisa(TObject*) { EdtForn->SetText(PqForn->RetornoPesquisa("CODCLI").AsString()); }
void TFmConsNF::PqModeloFechaPesquisa(TObject*) { EdtModelo->SetText(PqModelo->RetornoPesquisa("CODIGO").AsString()); }

void TFmConsNF::pqNaturezaFechaPesquisa(TObject*) {
  const String escolhidas = Trim(pqNatureza->RetornoPesquisa("natureza").AsString());
  if (escolhidas.empty()) return;
  String lista;
  for (const String& n : Naturezas(escolhidas)) lista += (lista.empty() ? "" : ",") + Funcoes::Aspas(n);
  const String atual = Trim(EdtNatureza->Text());
  EdtNatureza->SetText(atual.empty() ? lista : atual + "," + lista);
}

void TFmConsNF::SpeedButton1Click(TObject*) { EdtNatureza->SetText(""); }

// ---------------------------------------------------------------- prints

bool TFmConsNF::PreparaNota() {
  Funcoes::AnexaFuncoesRelatorio(*prNota);
  // Template variables that nothing supplies print as empty text.
  prNota->OnUnknownVariable = [](TObject*, const String&, Variant& v, bool& feito) {
    v = Variant(String());
    feito = true;
  };
  FuncaoFat::ImprimeNotaFiscal(*QryDuplicatas, *QryNf, *QryNota, prTxNota, prNota, Campo(tbCons, "FATURA"), "SS",
                               "WNOTA", 0);
  return prNota->PrepareReport();
}

void TFmConsNF::BitBtn2Click(TObject*) {
  if (tbCons->IsEmpty()) return;
  if (PreparaNota()) prNota->PreviewPreparedReport(true);
}

void TFmConsNF::BitBtn6Click(TObject*) {
  if (tbCons->IsEmpty()) return;
  String impressora;
  try {
    Funcoes::SelecionaImpressora(impressora);
  } catch (const EAbort&) {
    return;
  }
  for (tbCons->First(); !tbCons->Eof(); tbCons->Next()) {
    if (!PreparaNota()) continue;
    prNota->PrinterName = impressora;
    prNota->PrintPreparedReport();
  }
}

void TFmConsNF::BitBtn4Click(TObject*) {
  if (tbCons->IsEmpty()) return;
  String impressora;
  try {
    Funcoes::SelecionaImpressora(impressora);
  } catch (const EAbort&) {
    return;
  }
  const String pasta =
      Funcoes::PastaInstalacao() + "/NFe/XML" + Trim(Funcoes::DadosFuncoes().EmpPat()) + "/PDF/";
  bool primeiro = true;
  for (tbCons->First(); !tbCons->Eof(); tbCons->Next()) {
    const String chave = Campo(tbCons, "CHAVE_NFE");
    if (!ChaveDeArquivo(chave) || !FileExists(pasta + chave + ".pdf")) continue;
    if (!primeiro) vcl::Sleep(2000);
    primeiro = false;
    TprPrintJob job;
    job.FileName = pasta + chave + ".pdf";
    job.PrinterName = impressora;
    if (ReportServices().Print) ReportServices().Print(job);
  }
}

// ---------------------------------------------------------------- number gaps

void TFmConsNF::BitBtn7Click(TObject* Sender) {
  fat::Ocupado ocupado(Sender);
  TbInut->EmptyDataSet();
  const String nota = Funcoes::DBLocal("NOTA");
  const bool comSerie = Trim(fat::Primeiro("SELECT EMP_CONTR_SERIE FROM EMPRESA WHERE EMP_PAT = :P",
                                           {{"P", Trim(Funcoes::DadosFuncoes().EmpPat())}})) == "S";
  const fat::Parametros datas{{"I", Variant::FromDate(DtIni->Date())}, {"F", Variant::FromDate(DtFim->Date())}};
  // Every number used in the range, by series; the series' smallest and largest number.
  std::map<String, std::set<String>> usadas;
  std::map<String, std::pair<String, String>> limites;
  for (const auto& l : fat::Abre("SELECT SERIE, FATURA FROM " + nota + " WHERE DT_EMISSAO BETWEEN :I AND :F", datas)) {
    const String serie = Trim(fat::Texto(l[0])), fatura = Trim(fat::Texto(l[1]));
    usadas[serie].insert(fatura);
    auto [it, novo] = limites.try_emplace(serie, fatura, fatura);
    if (!novo) {
      it->second.first = std::min(it->second.first, fatura);
      it->second.second = std::max(it->second.second, fatura);
    }
  }
  TbInut->DisableControls();
  for (const auto& [serie, lim] : limites) {
    const int64_t n1 = StrToIntDef(lim.first.substr(0, 6), 0), n2 = StrToIntDef(lim.second.substr(0, 6), 0);
    std::set<int64_t> reservadas;
    for (const auto& l : fat::Abre("SELECT NUMERO FROM " + Funcoes::DBLocal("NOTA_NUMERO") +
                                       " WHERE SERIE = :S AND NUMERO BETWEEN :A AND :B",
                                   {{"S", serie}, {"A", Variant(int(n1))}, {"B", Variant(int(n2))}}))
      reservadas.insert(int64_t(fat::Numero(l[0])));
    const std::set<String>& usos = usadas[serie];
    for (int64_t n = n1; n <= n2; ++n) {
      String numero = IntToStr(n);
      if (numero.size() < 6) numero = String(6 - numero.size(), '0') + numero;
      if (comSerie) numero += serie;
      if (usos.count(numero)) continue;
      TbInut->Append();
      TbInut->FieldByName("Serie")->SetAsString(serie);
      TbInut->FieldByName("Numero")->SetAsString(numero);
      TbInut->FieldByName("Status")->SetAsString(reservadas.count(n) ? "Inutilizada" : "Pendente");
      TbInut->Post();
    }
  }
  TbInut->EnableControls();
  TbInut->First();
  prReport->AddDataSet("TbInut", TbInut);
  prTxReport->AddDataSet("TbInut", TbInut);
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WConsNfInut", this, "", true, true, "W", "", false, false, false);
}

// ---------------------------------------------------------------- XML export

void TFmConsNF::ExportaXML(TDataSet* Dados, const char* CampoChave) {
  const String arquivo = Funcoes::PerguntaArquivoSalvar("XML-NFe.zip", ".zip");
  if (arquivo.empty()) return;
  {
    fat::Ocupado ocupado(this);
    int erro = 0;
    zip_t* z = zip_open(arquivo.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    if (!z) throw Exception("Não foi possível gravar o arquivo " + arquivo + ".");
    std::set<String> feitas;
    std::vector<String> conteudos;
    conteudos.reserve(size_t(Dados->RecordCount()));
    Dados->DisableControls();
    try {
      for (Dados->First(); !Dados->Eof(); Dados->Next()) {
        const String chave = Trim(Dados->FieldByName(CampoChave)->AsString());
        // The key names the file inside the archive: anything but letters and digits is left out.
        if (!ChaveDeArquivo(chave) || !feitas.insert(chave).second) continue;
        const String xml = fat::Primeiro("SELECT XML FROM " + Funcoes::DBLocal("NOTA_XML") + " WHERE CHAVE = :C",
                                         {{"C", chave}});
        if (Trim(xml).empty()) continue;
        conteudos.push_back(xml);
        zip_source_t* s = zip_source_buffer(z, conteudos.back().data(), conteudos.back().size(), 0);
        if (!s || zip_file_add(z, (chave + ".xml").c_str(), s, ZIP_FL_ENC_UTF_8) < 0) {
          if (s) zip_source_free(s);
          throw Exception("Não foi possível gravar o arquivo " + arquivo + ".");
        }
      }
    } catch (...) {
      Dados->EnableControls();
      zip_discard(z);
      throw;
    }
    Dados->EnableControls();
    Dados->First();
    if (zip_close(z) != 0) {
      zip_discard(z);
      throw Exception("Não foi possível gravar o arquivo " + arquivo + ".");
    }
  }
  Application->MessageBox("Operação concluída.", Caption(), MB_OK | MB_ICONINFORMATION);
}

void TFmConsNF::BtnExportaXMLClick(TObject*) { ExportaXML(tbCons, "CHAVE_NFE"); }
void TFmConsNF::BtnExportaXMLRecClick(TObject*) { ExportaXML(tbNFEntra, "NSU"); }

// ---------------------------------------------------------------- portal

void TFmConsNF::DBGrid1DblClick(TObject*) {
  if (tbCons->IsEmpty()) return;
  Funcoes::Carrega_Form("modFoundation", "TfmWebBrowser", "", false, false);
  auto* f = dynamic_cast<TForm*>(Application->FindComponent("fmWebBrowser"));
  if (!f) return;
  f->SetCaption("Consultar NF-e");
  if (auto* l = dynamic_cast<TLabel*>(f->FindComponent("Label1"))) l->SetCaption("Consultar NF-e");
  if (auto* e = dynamic_cast<TEdit*>(f->FindComponent("edtChaveNFe"))) e->SetText(Campo(tbCons, "CHAVE_NFE"));
  String portal = Trim(Funcoes::LeIni("NFe", "PortalNFe", "NFe.ini"));
  if (portal.empty()) portal = "https://www.nfe.fazenda.gov.br";
  while (!portal.empty() && portal.back() == '/') portal.pop_back();
  if (auto* w = dynamic_cast<TWebBrowser*>(f->FindComponent("WebBrowser1")))
    w->Navigate(portal + "/portal/consultaRecaptcha.aspx?tipoConsulta=completa&tipoConteudo=IuKiivM4qn3=");
  f->Show();
}

// ---------------------------------------------------------------- received invoices

void TFmConsNF::BitBtn5Click(TObject* Sender) {
  fat::Ocupado ocupado(Sender);
  tbNFEntra->EmptyDataSet();
  const String emp = Trim(Funcoes::DadosFuncoes().EmpPat());
  fat::Parametros p{{"I", Variant::FromDate(EdtEmiIni->Date())}, {"F", Variant::FromDate(EdtEmiFim->Date())}};
  String sql = "SELECT N.NOTAFISCAL, N.SERIE, N.DT_EMISSAO, N.DT_ENTRADA, N.CREDOR, N.VAL_PRODUTOS, N.DESCONTO, "
               "N.VALOR, N.NSU, E.NOME, 'S', '0', SUM(I.QTDE) FROM NOTA_ENTRA" + emp + " N LEFT JOIN NF_ENTRA_ITEN" +
               emp + " I ON I.NUMERO = N.NOTAFISCAL LEFT JOIN ENTIDADE" + emp +
               " E ON E.CODCLI = N.CREDOR WHERE N.DT_ENTRADA BETWEEN :I AND :F";
  if (!Trim(EdtNFEntra->Text()).empty()) {
    sql += " AND N.NOTAFISCAL = :NF";
    p.emplace_back("NF", Trim(EdtNFEntra->Text()));
  }
  if (!Trim(EdtForn->Text()).empty()) {
    sql += " AND N.CREDOR = :CR";
    p.emplace_back("CR", Trim(EdtForn->Text()));
  }
  if (!Trim(EdtModelo->Text()).empty()) {
    sql += " AND N.TIPO = :TP";
    p.emplace_back("TP", Trim(EdtModelo->Text()));
  }
  sql += " GROUP BY N.NOTAFISCAL, N.SERIE, N.DT_EMISSAO, N.DT_ENTRADA, N.CREDOR, N.VAL_PRODUTOS, N.DESCONTO, N.VALOR, "
         "N.NSU, E.NOME ORDER BY N.DT_EMISSAO, N.NOTAFISCAL";
  Copia copia(tbNFEntra, tbNFEntra->AfterScroll);
  const fat::Linhas linhas = fat::Abre(sql, p);
  std::vector<TField*> campos;
  for (const CampoCons& c : kNFEntra) campos.push_back(tbNFEntra->FieldByName(c.nome));
  for (const auto& l : linhas) {
    tbNFEntra->Append();
    for (size_t i = 0; i < campos.size() && i < l.size(); ++i)
      if (!l[i].IsNull()) campos[i]->SetValue(l[i]);
    tbNFEntra->Post();
  }
}

void TFmConsNF::tbNFEntraAfterScroll(TDataSet*) {
  const String chave = tbNFEntra->IsEmpty() ? String() : Campo(tbNFEntra, "NSU");
  bool gravado = false, armazenado = false;
  if (!chave.empty()) {
    gravado = !Trim(fat::Primeiro("SELECT XML FROM " + Funcoes::DBLocal("NOTA_XML") + " WHERE CHAVE = :C",
                                  {{"C", chave}}))
                   .empty();
    String cnpj;
    for (char c : fat::Coluna("ENTIDADE", "CODCLI", Campo(tbNFEntra, "CREDOR"), "CNPJ"))
      if (c != '.' && c != '-' && c != '/' && c != '(' && c != ')') cnpj += c;
    const String pasta = Funcoes::PastaInstalacao() + "/NFe/Recebidos/" + Trim(cnpj);
    const String inicio = chave.substr(0, 44);
    std::error_code ec;
    if (ChaveDeArquivo(Trim(cnpj)) && std::filesystem::is_directory(pasta, ec))
      for (const auto& e : std::filesystem::directory_iterator(pasta, ec))
        if (e.path().filename().string().rfind(inicio, 0) == 0) {
          armazenado = true;
          break;
        }
  }
  Indicador(LblXMLGravadoRec, gravado);
  Indicador(LblXMLArmazenadoRec, armazenado);
}
