#include "EscEnvio.h"

#include <cmath>
#include <fstream>

#include "FuncaoRec.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Log.h"
#include "Funcoes/Pesquisas.h"
#include "Funcoes/Login.h"
#include "Funcoes/RelExporta.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
#include "Regras/Cobranca.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dbgrids.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/paths.h"
#include "vcl/uidriver.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using Funcoes::consulta::Abre;
using Funcoes::consulta::Descricao;
using Funcoes::consulta::Executa;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Primeiro;
using Funcoes::consulta::Texto;

VX_LAYOUT(TfmEscEnvio,
          VX_MEMBERS(PageControl1, TabSelecao, TabEnvio, PnlFiltro, PnlTotais, PnlEnvio, edtBordero1, EdtEmiIni,
                     EdtEmiFim, EdtVenIni, EdtVenFim, EdtCliente, EdtNomeCliente, EdtBanco, EdtNomeBanco, EdtDescTitulo,
                     EdtTaxaTitulo, EdtIOF, EdtValorLiquido, EdtValorBruto, CbDuplicatas, CbOpcao, BitBtn2, BitBtn13,
                     BitBtn14, Button1, BitBtn3, BtnFechar1, GridGrava, TbGrava, DsGrava, edtBordero, edtConta, EdtDescConta,
                     edt_banco, EdtNomeBancoEnv, EdtSequencial, EdtCarteira, EdtDescCarteira, EdtVariacao1,
                     EdtVariacao2, EdtDiasProtesto, EdtSituacao, EdtDescSituacao, EdtOcorrencia, EdtDescOcorrencia,
                     EdtInstrucao1, EdtInstrucao2, EdtNomeArquivo, EdtModelo, EdtQtde, EdtTotal, CkInstrucao1,
                     CkInstrucao2, CkBancoEmite, CkEnviarInstrucoes, CbGeracao, BitBtn12, BitBtn6, BitBtn1, BtnFechar2,
                     GridBordero, tbBordero, DsBordero, prReport, PopupGrava, AplicarparaTodos1, EdtNFDe, EdtNFAte,
                     EdtVenNFIni, EdtVenNFFim, EdtValorDe, EdtValorAte, EdtClassifica, EdtRep, EdtNomeRep, EdtListaSit,
                     EdtListaHist, EdtListaClasse, CbStatusNF, CbConsSit, PqCliente, PqBanco, PqRep, PqSit, PqHist,
                     PqClasse, PqConta, PqCarteira, PqOcorrencia, BtLimpaSit, BtLimpaHist, BtLimpaClasse)
              VX_HANDLERS(FormCreate, FormClose, EdtClienteChange, EdtBancoChange, edtBordero1Exit, BitBtn2Click,
                          BitBtn13Click, BitBtn14Click, Button1Click, BitBtn3Click, FecharClick, edtBorderoExit, edtContaChange,
                          edt_bancoChange, EdtCarteiraChange, EdtCarteiraExit, EdtSituacaoChange, EdtOcorrenciaChange,
                          EdtDiasProtestoExit, BitBtn12Click, BitBtn6Click, BitBtn1Click, GridGravaColEnter,
                          GridGravaColExit, AplicarparaTodos1Click, EdtClienteExit, EdtRepChange, PqFechaPesquisa,
                          PqListaFechaPesquisa, LimpaListaClick))

namespace {

String RaizEnvio(const char* r) { return Funcoes::DBLocal(r); }

// The codes of a list edit ("'01','02'"), without their quotes.
std::vector<String> CodigosDaLista(const String& texto) {
  std::vector<String> r;
  String atual;
  for (char c : std::string(texto) + ",") {
    if (c == ',') {
      if (!Trim(atual).empty()) r.push_back(Trim(atual));
      atual.clear();
    } else if (c != '\'') {
      atual += c;
    }
  }
  return r;
}

struct TCampoEnvio {
  const char* Nome;
  TFieldType Tipo;
  int Tamanho;
};

void Cria(TClientDataSet* t, std::initializer_list<TCampoEnvio> campos) {
  t->Close();
  t->FieldDefs().Clear();
  for (const auto& c : campos) t->FieldDefs().Add(c.Nome, c.Tipo, c.Tamanho);
  t->CreateDataSet();
}

bool DataDoTexto(const String& texto, TDateTime& d) { return TryStrToDate(Trim(texto), d); }

double ValorTexto(const String& t) { return Funcoes::consulta::NumeroTexto(Trim(t)); }

void PoeCampo(TDataSet* t, const char* campo, const Variant& v) {
  if (v.IsNull()) return;
  TField* f = t->FieldByName(campo);
  if (f->DataType() == ftString)
    f->SetAsString(Trim(Texto(v)));
  else if (f->DataType() == ftDate)
    f->SetAsDateTime(v.AsDateTime());
  else
    f->SetAsFloat(Numero(v));
}

const char* const kSaldo = "R.VALOR2 + R.JUROS - R.VALOR_PAGO - R.DESCONTO - R.VAL_DEV";

}  // namespace

TfmEscEnvio::TfmEscEnvio(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmEscEnvio::Aviso(const String& texto) { Application->MessageBox(texto, Caption(), MB_ICONINFORMATION); }

bool TfmEscEnvio::Pergunta(const String& texto) {
  return Application->MessageBox(texto, Caption(), MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

void TfmEscEnvio::FormCreate(TObject*) {
  Cria(TbGrava, {{"Grava", ftString, 1},      {"Nome", ftString, 70},      {"Codcli", ftString, 5},
                 {"Numero", ftString, 12},    {"Dt_Emissao", ftDate, 0},   {"Dt_Vencto", ftDate, 0},
                 {"Vlr_Tit", ftFloat, 0},     {"Bordero", ftString, 7},    {"Banco", ftString, 6},
                 {"CodSit", ftString, 2},     {"Situacao", ftString, 30},  {"CEP", ftString, 8},
                 {"NrBanco", ftString, 20},   {"Fatura", ftString, 7},     {"Historico", ftString, 4},
                 {"Cidade", ftString, 50},    {"UF", ftString, 2}});
  TbGrava->AfterPost = [this](TDataSet* d) { TbGravaAfterPost(d); };
  EdtValorDe->SetText("0");
  EdtValorAte->SetText("9999999");
  Cria(tbBordero, {{"Sel", ftString, 1},        {"NUMERO", ftString, 12},   {"NOME", ftString, 70},
                   {"DT_EMISSAO", ftDate, 0},   {"DT_VENCTO", ftDate, 0},   {"DT_SAIDA", ftDate, 0},
                   {"VALOR2", ftFloat, 0},      {"VLR_TIT", ftFloat, 0},    {"DESCONTO", ftFloat, 0},
                   {"JUROS", ftFloat, 0},       {"TAXA", ftFloat, 0},       {"TXCOMPRA", ftFloat, 0},
                   {"TXVENDA", ftFloat, 0},     {"ACRESCIMO", ftFloat, 0},  {"ABATIMENTO", ftFloat, 0},
                   {"PERC_DESCONTO", ftFloat, 0}, {"MULTA", ftFloat, 0},    {"BANCO", ftString, 3},
                   {"NRBANCO", ftString, 20},   {"CEP", ftString, 8},       {"CONTA", ftString, 13},
                   {"CARTEIRA", ftString, 3},   {"VARIACAO", ftString, 20}, {"DIAS_PRO", ftFloat, 0},
                   {"OCORRENCIA", ftString, 2}, {"NOME_BANCO", ftString, 40}});
  prReport->AddDataSet("IBQ_Bordero", tbBordero);
  EdtEmiIni->SetText(DateToStr(Date()));
  EdtEmiFim->SetText(DateToStr(Date()));
  PageControl1->SetActivePage(TabSelecao);
}

void TfmEscEnvio::FormClose(TObject*, TCloseAction& Action) {
  if (Tabela && Tabela->FindComponent("TbOcorrencia"))
    if (auto* t = dynamic_cast<TDataSet*>(Tabela->FindComponent("TbOcorrencia"))) t->SetFiltered(false);
  Action = caFree;
}

void TfmEscEnvio::EdtClienteChange(TObject*) {
  EdtNomeCliente->SetText(Descricao("ENTIDADE", "NOME", "CODCLI", Trim(EdtCliente->Text())));
}

void TfmEscEnvio::EdtBancoChange(TObject*) {
  EdtNomeBanco->SetText(Descricao("CADBAN", "NOME_BANCO", "BANCO", Trim(EdtBanco->Text())));
}

void TfmEscEnvio::EdtClienteExit(TObject*) {
  const String cli = Trim(EdtCliente->Text());
  if (cli.empty() || Funcoes::ExisteChave("ENTIDADE", "CODCLI", cli)) return;
  Aviso("Cliente Inválido.");
  EdtCliente->SetFocus();
}

void TfmEscEnvio::EdtRepChange(TObject*) {
  EdtNomeRep->SetText(Descricao("REPRESEN", "NOME", "CODREP", Trim(EdtRep->Text())));
}

// ---------------------------------------------------------------- searches

namespace {

const std::initializer_list<Funcoes::TLigaPesquisa> kBuscas = {
    {"PqCliente", "EdtCliente", "CODCLI"}, {"PqBanco", "EdtBanco", "BANCO"},           {"PqRep", "EdtRep", "CODREP"},
    {"PqConta", "edtConta", "CONTA"},      {"PqCarteira", "EdtCarteira", "CARTEIRA"}, {"PqOcorrencia", "EdtOcorrencia", "CODIGO"}};
const std::initializer_list<Funcoes::TLigaPesquisa> kListas = {{"PqSit", "EdtListaSit", "CODIGO", "BtLimpaSit"},
                                                               {"PqHist", "EdtListaHist", "HISTORICO", "BtLimpaHist"},
                                                               {"PqClasse", "EdtListaClasse", "CODIGO", "BtLimpaClasse"}};

}  // namespace

void TfmEscEnvio::PqFechaPesquisa(TObject* Sender) {
  if (Funcoes::PreencheDaPesquisa(*this, Sender, kBuscas) == EdtCarteira) {
    EdtCarteiraExit(EdtCarteira);
    if (EdtCarteira->CanFocus()) EdtCarteira->SetFocus();
  }
}

// Each pick appends the code as a quoted literal after a comma.
void TfmEscEnvio::PqListaFechaPesquisa(TObject* Sender) { Funcoes::AnexaDaPesquisa(*this, Sender, kListas); }

void TfmEscEnvio::LimpaListaClick(TObject* Sender) { Funcoes::LimpaListaDaPesquisa(*this, Sender, kListas); }

void TfmEscEnvio::FecharClick(TObject*) { Close(); }

// ---------------------------------------------------------------- selection

void TfmEscEnvio::edtBordero1Exit(TObject*) {
  const String numero = Trim(edtBordero1->Text());
  if (numero.empty()) {
    TbGrava->EmptyDataSet();
    edtBordero1->SetText(FuncaoRec::ProximoNumeroBordero("R"));
    return;
  }
  if (Funcoes::consulta::TemLinha("SELECT NUMERO FROM " + RaizEnvio("RECEBER") + " WHERE BORDERO = :B",
                                  {{"B", Variant(StrToIntDef(numero, -1))}})) {
    Aviso("Número de borderô já cadastrado.");
    BitBtn2Click(nullptr);
  }
}

void TfmEscEnvio::BitBtn2Click(TObject*) {
  Funcoes::consulta::Parametros p;
  String onde = String("R.STATUS = 'N' AND ") + kSaldo + " > 0";
  TDateTime d1 = 0, d2 = 0;
  if (DataDoTexto(EdtEmiIni->Text(), d1)) onde += " AND R.DT_EMISSAO >= :EI", p.push_back({"EI", Variant::FromDate(d1)});
  if (DataDoTexto(EdtEmiFim->Text(), d2)) onde += " AND R.DT_EMISSAO <= :EF", p.push_back({"EF", Variant::FromDate(d2)});
  if (DataDoTexto(EdtVenIni->Text(), d1)) onde += " AND R.DT_VENCTO >= :VI", p.push_back({"VI", Variant::FromDate(d1)});
  if (DataDoTexto(EdtVenFim->Text(), d2)) onde += " AND R.DT_VENCTO <= :VF", p.push_back({"VF", Variant::FromDate(d2)});
  double v1 = 0, v2 = 9999999;
  TryStrToFloat(Trim(EdtValorDe->Text()), v1);
  TryStrToFloat(Trim(EdtValorAte->Text()), v2);
  onde += " AND R.VALOR2 BETWEEN :VD AND :VA", p.push_back({"VD", Variant(v1)}), p.push_back({"VA", Variant(v2)});
  // The conditions an instalment's invoice window repeats over its own instalments (alias x).
  int n = 0;
  auto condicoes = [&](const String& x) {
    const String R = x + "R.", C = x + "C.";
    String w;
    auto par = [&](const Variant& v) {
      const String nome = "P" + IntToStr(++n);
      p.push_back({nome, v});
      return ":" + nome;
    };
    auto lista = [&](const String& coluna, const String& texto, bool negada) {
      String in;
      for (const String& c : CodigosDaLista(texto)) in += (in.empty() ? "" : ",") + par(Variant(c));
      if (!in.empty()) w += " AND " + coluna + (negada ? " NOT IN (" : " IN (") + in + ")";
    };
    if (!Trim(EdtCliente->Text()).empty()) w += " AND " + R + "CODCLI = " + par(Variant(Trim(EdtCliente->Text())));
    if (!Trim(EdtClassifica->Text()).empty())
      w += " AND " + C + "CLASSIFICA LIKE " + par(Variant(Trim(EdtClassifica->Text()) + "%"));
    lista(R + "SITUACAO", EdtListaSit->Text(), CbConsSit->ItemIndex() == 1);
    lista(R + "HISTORICO", EdtListaHist->Text(), false);
    lista(R + "CLASSE", EdtListaClasse->Text(), false);
    if (!Trim(EdtNFDe->Text()).empty()) w += " AND " + R + "FATURA >= " + par(Variant(Trim(EdtNFDe->Text())));
    if (!Trim(EdtNFAte->Text()).empty()) w += " AND " + R + "FATURA <= " + par(Variant(Trim(EdtNFAte->Text())));
    if (!Trim(EdtBanco->Text()).empty()) w += " AND " + R + "BANCO = " + par(Variant(Trim(EdtBanco->Text())));
    if (CbDuplicatas->ItemIndex() == 1) w += " AND (" + R + "BORDERO IS NULL OR " + R + "BORDERO = 0)";
    if (CbOpcao->ItemIndex() == 1) w += " AND (" + R + "NRBANCO IS NULL OR " + R + "NRBANCO = '')";
    if (CbOpcao->ItemIndex() == 2) w += " AND " + R + "NRBANCO <> ''";
    return w;
  };
  onde += condicoes("");
  if (CbStatusNF->ItemIndex() == 1) onde += " AND N.IMPRESSO = 'S'";
  if (CbStatusNF->ItemIndex() == 2) onde += " AND N.IMPRESSO = 'N'";
  if (!Trim(EdtRep->Text()).empty()) onde += " AND R.CODREP = :REP", p.push_back({"REP", Variant(Trim(EdtRep->Text()))});
  // An instalment is listed when its invoice has some open instalment due in the invoice window.
  TDateTime n1 = 0, n2 = 0;
  if (DataDoTexto(EdtVenNFIni->Text(), n1) && DataDoTexto(EdtVenNFFim->Text(), n2)) {
    String sub = "SELECT DISTINCT XR.FATURA FROM " + RaizEnvio("RECEBER") + " XR LEFT JOIN " + RaizEnvio("ENTIDADE") +
                 " XC ON (XC.CODCLI = XR.CODCLI) WHERE XR.STATUS = 'N' AND XR.VALOR2 + XR.JUROS - XR.VALOR_PAGO - "
                 "XR.DESCONTO - XR.VAL_DEV > 0 AND XR.DT_VENCTO BETWEEN :NI AND :NF" + condicoes("X");
    if (!Trim(EdtRep->Text()).empty()) sub += " AND XR.CODREP = :REP";
    onde += " AND R.FATURA IN (" + sub + ")";
    p.push_back({"NI", Variant::FromDate(n1)});
    p.push_back({"NF", Variant::FromDate(n2)});
  }
  const int bordero = StrToIntDef(Trim(edtBordero1->Text()), 0);
  if (bordero > 0) onde = "(" + onde + ") OR R.BORDERO = :BD", p.push_back({"BD", Variant(bordero)});
  auto linhas = Abre(String("SELECT R.NUMERO, C.NOME, R.CODCLI, R.DT_EMISSAO, R.DT_VENCTO, ") + kSaldo +
                         ", R.BORDERO, R.BANCO, R.SITUACAO, S.DESCRICAO, C.CEP_COB, R.NRBANCO, R.FATURA, R.HISTORICO,"
                         " CI.NOME_CID, CI.COD_EST FROM " + RaizEnvio("RECEBER") + " R LEFT JOIN " +
                         RaizEnvio("ENTIDADE") + " C ON (C.CODCLI = R.CODCLI) LEFT JOIN " + RaizEnvio("CADCEP") +
                         " CE ON (CE.CEP = C.CEP) LEFT JOIN " + RaizEnvio("CIDADE") +
                         " CI ON (CI.COD_CID = CE.COD_CID) LEFT JOIN " + RaizEnvio("TABSIT") +
                         " S ON (S.CODIGO = R.SITUACAO) LEFT JOIN " + RaizEnvio("NOTA") +
                         " N ON (N.FATURA = R.FATURA) WHERE " + onde + " ORDER BY R.NUMERO",
                     p);
  TbGrava->Tag = 1;
  TbGrava->DisableControls();
  TbGrava->EmptyDataSet();
  const char* campos[] = {"Numero", "Nome", "Codcli", "Dt_Emissao", "Dt_Vencto", "Vlr_Tit", "Bordero", "Banco",
                          "CodSit", "Situacao", "CEP", "NrBanco", "Fatura", "Historico", "Cidade", "UF"};
  TField* f[16];
  for (int i = 0; i < 16; ++i) f[i] = TbGrava->FieldByName(campos[i]);
  TField* grava = TbGrava->FieldByName("Grava");
  for (const auto& l : linhas) {
    TbGrava->Append();
    for (int i = 0; i < 16; ++i) {
      const Variant& v = l[size_t(i)];
      if (v.IsNull()) continue;
      if (f[i]->DataType() == ftString)
        f[i]->SetAsString(Trim(Texto(v)));
      else if (f[i]->DataType() == ftDate)
        f[i]->SetAsDateTime(v.AsDateTime());
      else
        f[i]->SetAsFloat(Numero(v));
    }
    const bool doBordero = bordero > 0 && int(Numero(l[6])) == bordero;
    grava->SetAsString(doBordero && !Trim(Texto(l[10])).empty() ? "S" : "N");
    TbGrava->Post();
  }
  TbGrava->EnableControls();
  TbGrava->Tag = 0;
  TbGrava->First();
  Totais();
}

// A title is marked only when its customer has a billing postal code.
void TfmEscEnvio::TbGravaAfterPost(TDataSet*) {
  if (TbGrava->Tag == 1) return;
  if (TbGrava->FieldByName("Grava")->AsString() == "S" && Trim(TbGrava->FieldByName("CEP")->AsString()).empty()) {
    Application->MessageBox("Atenção. CEP de cobrança do cliente " + TbGrava->FieldByName("Nome")->AsString() +
                                " não cadastrado. Impossível selecionar duplicata.",
                            Caption(), MB_ICONINFORMATION);
    TbGrava->Tag = 1;
    TbGrava->Edit();
    TbGrava->FieldByName("Grava")->SetAsString("N");
    TbGrava->Post();
    TbGrava->Tag = 0;
  }
  Totais();
}

void TfmEscEnvio::Totais() {
  double bruto = 0, liquido = 0;
  const double desc = ValorTexto(EdtDescTitulo->Text()), taxa = ValorTexto(EdtTaxaTitulo->Text()),
               iofTaxa = ValorTexto(EdtIOF->Text());
  TbGrava->DisableControls();
  const int atual = TbGrava->RecNo();
  for (TbGrava->First(); !TbGrava->Eof(); TbGrava->Next()) {
    if (TbGrava->FieldByName("Grava")->AsString() != "S") continue;
    const double v = TbGrava->FieldByName("Vlr_Tit")->AsFloat();
    bruto += v;
    const double dias = std::round(TbGrava->FieldByName("Dt_Vencto")->AsDateTime() - Date());
    const double base = v / 100 / 30;
    const double iof = std::round(iofTaxa * base * dias * 10000) / 10000;
    const double encargos = std::round((desc + iof + taxa * base * dias) * 10000) / 10000;
    liquido += v - encargos;
  }
  if (atual > 0 && atual <= TbGrava->RecordCount()) TbGrava->SetRecNo(atual);
  TbGrava->EnableControls();
  EdtValorBruto->SetText(FormatFloat("#,##0.00", bruto));
  EdtValorLiquido->SetText(FormatFloat("#,##0.00", liquido));
}

void TfmEscEnvio::Marca(const char* valor) {
  for (TbGrava->First(); !TbGrava->Eof(); TbGrava->Next()) {
    TbGrava->Edit();
    TbGrava->FieldByName("Grava")->SetAsString(valor);
    TbGrava->Post();
  }
  TbGrava->First();
}

// "Aplicar para Todos" is offered only while the due date is the current column.
void TfmEscEnvio::GridGravaColEnter(TObject*) {
  TField* f = GridGrava->SelectedField();
  AplicarparaTodos1->SetEnabled(f && SameText(f->FieldName(), "Dt_Vencto"));
}

void TfmEscEnvio::GridGravaColExit(TObject*) { AplicarparaTodos1->SetEnabled(false); }

// The due date of the list's first row goes into every row ("&Gravar" writes it).
void TfmEscEnvio::AplicarparaTodos1Click(TObject*) {
  if (TbGrava->IsEmpty()) return;
  TbGrava->First();
  const TDateTime vencto = TbGrava->FieldByName("Dt_Vencto")->AsDateTime();
  TbGrava->DisableControls();
  TbGrava->Tag = 1;
  for (; !TbGrava->Eof(); TbGrava->Next()) {
    TbGrava->Edit();
    TbGrava->FieldByName("Dt_Vencto")->SetAsDateTime(vencto);
    TbGrava->Post();
  }
  TbGrava->Tag = 0;
  TbGrava->First();
  TbGrava->EnableControls();
  Totais();
}

void TfmEscEnvio::BitBtn13Click(TObject*) { Marca("S"); }
void TfmEscEnvio::BitBtn14Click(TObject*) { Marca("N"); }

// "&Gravar": the marked titles stamped with the bordero number and their due dates, in one operation.
void TfmEscEnvio::Button1Click(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  // Customers holding open advances or returns, named before the titles go to the bank.
  String nomes;
  int coletados = 0;
  String ultimo;
  for (TbGrava->First(); !TbGrava->Eof() && coletados < 16; TbGrava->Next()) {
    if (TbGrava->FieldByName("Grava")->AsString() != "S") continue;
    const String cli = TbGrava->FieldByName("Codcli")->AsString();
    if (cli == ultimo) continue;
    ultimo = cli;
    // Sought in every company of the user.
    const String nome = Primeiro(
        Funcoes::UnionTodasEmpresas("SELECT E.NOME FROM {RECEBER} R INNER JOIN {ENTIDADE} E ON (E.CODCLI = R.CODCLI)"
                                    " WHERE R.CODCLI = :C AND R.STATUS IN ('DV', 'A')"
                                    " AND R.VALOR2 + R.JUROS > R.VALOR_PAGO + R.DESCONTO + R.VAL_DEV",
                                    "RECEBER", true),
        {{"C", Variant(cli)}});
    if (nome.empty() || Pos(nome, nomes) > 0) continue;
    ++coletados;
    nomes += coletados <= 15 ? "  " + nome + "\r" : String("  ...");
  }
  if (!nomes.empty() && !Pergunta("Clientes com antecipações/devoluções. Deseja continuar?\r\r" + nomes)) return;
  if (Trim(edtBordero1->Text()).empty()) edtBordero1->SetText(FuncaoRec::ProximoNumeroBordero("R"));
  const String numero = Trim(edtBordero1->Text());
  if (!Pergunta("Deseja processar estes registros neste bordero " + numero + "?")) return;
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    for (TbGrava->First(); !TbGrava->Eof(); TbGrava->Next()) {
      if (TbGrava->FieldByName("Grava")->AsString() != "S") continue;
      const String dup = TbGrava->FieldByName("Numero")->AsString();
      const TDateTime vencto = TbGrava->FieldByName("Dt_Vencto")->AsDateTime();
      Executa("UPDATE " + RaizEnvio("RECEBER") + " SET BORDERO = :B, DT_VENCTO = :V WHERE NUMERO = :N",
              {{"B", Variant(StrToInt(numero))}, {"V", Variant::FromDate(vencto)}, {"N", Variant(dup)}});
      Funcoes::GeraLog("RECEBER",
                       "GRAVACAO DA DUPLICATA " + dup + " NO BORDERO " + numero + " VENCTO " + DateToStr(vencto),
                       Funcoes::oplMovimentacao, dup, this);
    }
    Tabela->IBDatabase->CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  PageControl1->SetActivePage(TabEnvio);
  edtBordero->SetText(numero);
  edtBorderoExit(nullptr);
}

// "&Instr. Banco": the marked titles handed to the bank instructions screen of the receivables package,
// once every one of them was sent to a bank.
void TfmEscEnvio::BitBtn3Click(TObject*) {
  std::vector<String> numeros;
  for (TbGrava->First(); !TbGrava->Eof(); TbGrava->Next()) {
    if (TbGrava->FieldByName("Grava")->AsString() != "S") continue;
    const String numero = TbGrava->FieldByName("Numero")->AsString();
    if (Trim(Primeiro("SELECT NRBANCO FROM " + RaizEnvio("RECEBER") + " WHERE NUMERO = :N", {{"N", Variant(numero)}}))
            .empty()) {
      Aviso("Duplicata : " + numero + " ainda não enviada para Banco");
      return;
    }
    numeros.push_back(numero);
  }
  if (numeros.empty()) return;
  if (!Application->FindComponent("FmRecInstBanco")) Funcoes::Carrega_Form("modReceivables", "TFmRecInstBanco", "", false, false);
  auto* f = dynamic_cast<TForm*>(Application->FindComponent("FmRecInstBanco"));
  if (!f) {
    Aviso("Problema ao Abrir a Tela de Instruções.");
    return;
  }
  if (!f->HasProp("LstNumeros")) {
    Aviso("Problema ao Preencher a Lista de Duplicatas.");
    return;
  }
  String lista = f->GetProp("LstNumeros").AsString();
  for (const String& n : numeros) lista += n + "\r\n";
  f->SetProp("LstNumeros", Variant(lista));
  f->ShowModal();
  Aviso("Processo concluído.");
  f->Free();
}

// ---------------------------------------------------------------- dispatch

void TfmEscEnvio::ConsultaBordero() {
  tbBordero->EmptyDataSet();
  const int numero = StrToIntDef(Trim(edtBordero->Text()), -1);
  double multa = 0;
  if (!Trim(edtConta->Text()).empty() && !Trim(EdtCarteira->Text()).empty())
    multa = ValorTexto(Primeiro("SELECT MULTA FROM " + RaizEnvio("CARTEIRA") + " WHERE CONTA = :C AND CARTEIRA = :K",
                                {{"C", Variant(Trim(edtConta->Text()))}, {"K", Variant(Trim(EdtCarteira->Text()))}}));
  auto linhas = Abre(String("SELECT R.NUMERO, C.NOME, R.DT_EMISSAO, R.DT_VENCTO, N.DT_SAIDA, R.VALOR2, ") + kSaldo +
                         ", R.DESCONTO, R.JUROS, R.TAXA, R.BANCO, R.NRBANCO, C.CEP_COB, B.CONTA, B.CARTEIRA, B.VARIACAO,"
                         " B.DIAS_PRO, B.OCORRENCIA, BA.NOME_BANCO FROM " + RaizEnvio("RECEBER") + " R LEFT JOIN " +
                         RaizEnvio("ENTIDADE") + " C ON (C.CODCLI = R.CODCLI) LEFT JOIN " + RaizEnvio("NOTA") +
                         " N ON (N.FATURA = R.FATURA) LEFT JOIN " + RaizEnvio("BORDERO") +
                         " B ON (B.NUMERO = R.BORDERO AND B.TIPO = 'R') LEFT JOIN " + RaizEnvio("CADBAN") +
                         " BA ON (BA.BANCO = R.BANCO) WHERE R.BORDERO = :N AND R.STATUS = 'N' ORDER BY R.NUMERO",
                     {{"N", Variant(numero)}});
  double total = 0;
  for (const auto& l : linhas) {
    tbBordero->Append();
    tbBordero->FieldByName("Sel")->SetAsString("N");
    const char* campos[] = {"NUMERO", "NOME",     "DT_EMISSAO", "DT_VENCTO", "DT_SAIDA", "VALOR2",
                            "VLR_TIT", "DESCONTO", "JUROS",      "TAXA",      "BANCO",    "NRBANCO",
                            "CEP",     "CONTA",   "CARTEIRA",   "VARIACAO",  "DIAS_PRO", "OCORRENCIA", "NOME_BANCO"};
    for (int i = 0; i < 19; ++i) PoeCampo(tbBordero, campos[i], l[size_t(i)]);
    tbBordero->FieldByName("MULTA")->SetAsFloat(multa);
    tbBordero->Post();
    total += Numero(l[6]);
  }
  tbBordero->First();
  EdtTotal->SetText(FormatFloat("#,##0.00", total));
  EdtQtde->SetText(IntToStr(int(linhas.size())));
}

void TfmEscEnvio::edtBorderoExit(TObject*) {
  if (Trim(edtBordero->Text()).empty()) {
    edtBordero->SetText(FuncaoRec::ProximoNumeroBordero("R"));
    return;
  }
  ConsultaBordero();
  const bool vazio = tbBordero->IsEmpty();
  edtConta->SetText("");
  edtConta->SetText(vazio ? String() : tbBordero->FieldByName("CONTA")->AsString());
  EdtCarteira->SetText(vazio ? String() : tbBordero->FieldByName("CARTEIRA")->AsString());
  EdtCarteiraExit(nullptr);
  if (!vazio) {
    EdtVariacao1->SetText(tbBordero->FieldByName("VARIACAO")->AsString());
    EdtDiasProtesto->SetText(FormatFloat("0", tbBordero->FieldByName("DIAS_PRO")->AsFloat()));
    EdtOcorrencia->SetText(tbBordero->FieldByName("OCORRENCIA")->AsString());
  } else {
    EdtVariacao1->SetText("");
    EdtDiasProtesto->SetText("0");
    EdtOcorrencia->SetText("");
  }
}

void TfmEscEnvio::edtContaChange(TObject*) {
  auto r = Abre("SELECT DESCRICAO, BANCO, LOTE_SERVICO FROM " + RaizEnvio("CADCONTA") + " WHERE CONTA = :C",
                {{"C", Variant(Trim(edtConta->Text()))}}, 1);
  if (r.empty()) {
    EdtDescConta->SetText("");
    return;
  }
  EdtDescConta->SetText(Texto(r[0][0]));
  PqCarteira->Filtro().Clear();
  PqCarteira->Filtro().Add("CONTA = " + Funcoes::Aspas(Trim(edtConta->Text())));
  edt_banco->SetText("");
  edt_banco->SetText(Texto(r[0][1]));
  EdtSequencial->SetText(Texto(r[0][2]));
}

void TfmEscEnvio::edt_bancoChange(TObject*) {
  auto r = Abre("SELECT NOME_BANCO, LAYOUT, NOME_ARQ FROM " + RaizEnvio("CADBAN") + " WHERE BANCO = :B",
                {{"B", Variant(Trim(edt_banco->Text()))}}, 1);
  if (r.empty()) return;
  EdtNomeBancoEnv->SetText(Texto(r[0][0]));
  EdtModelo->SetText(Trim(Texto(r[0][1])));
  EdtNomeArquivo->SetText(Trim(Texto(r[0][2])) + Trim(edtBordero->Text()) + ".REM");
  PqOcorrencia->Filtro().Clear();
  PqOcorrencia->Filtro().Add("banco = " + Funcoes::Aspas(Trim(edt_banco->Text())) + " and tipo = " + Funcoes::Aspas("S"));
}

void TfmEscEnvio::EdtCarteiraChange(TObject*) {
  const String conta = Trim(edtConta->Text()), carteira = Trim(EdtCarteira->Text());
  EdtDescCarteira->SetText(
      conta.empty() ? Descricao("CARTEIRA", "DESCRICAO", "CARTEIRA", carteira)
                    : Primeiro("SELECT DESCRICAO FROM " + RaizEnvio("CARTEIRA") + " WHERE CONTA = :C AND CARTEIRA = :K",
                               {{"C", Variant(conta)}, {"K", Variant(carteira)}}));
}

void TfmEscEnvio::EdtCarteiraExit(TObject*) {
  auto r = Abre("SELECT SITUA_BCO, DIASPROTESTO, INSTRUCAO_1, INSTRUCAO_2, DESCRICAO2, DESCRICAO3, LAYOUT, IMP_BOLETO,"
                " TP_COB FROM " + RaizEnvio("CARTEIRA") + " WHERE CONTA = :C AND CARTEIRA = :K",
                {{"C", Variant(Trim(edtConta->Text()))}, {"K", Variant(Trim(EdtCarteira->Text()))}}, 1);
  if (r.empty()) return;
  const auto& l = r[0];
  EdtSituacao->SetText(Trim(Texto(l[0])));
  EdtDiasProtesto->SetText(FormatFloat("0", Numero(l[1])));
  EdtVariacao1->SetText(Texto(l[2]));
  EdtVariacao2->SetText(Texto(l[3]));
  EdtInstrucao1->SetText(Texto(l[4]));
  EdtInstrucao2->SetText(Texto(l[5]));
  if (!Trim(Texto(l[6])).empty()) EdtModelo->SetText(Trim(Texto(l[6])));
  CkBancoEmite->SetChecked(Trim(Texto(l[7])) == "S");
  const String tp = Trim(Texto(l[8]));
  if (tp.empty() || tp[0] == '1' || tp[0] == '2') CbGeracao->SetItemIndex(1);
  else if (tp[0] == '0') CbGeracao->SetItemIndex(0);
  else if (tp[0] == '3') CbGeracao->SetItemIndex(2);
  ConsultaBordero();
}

void TfmEscEnvio::EdtSituacaoChange(TObject*) {
  EdtDescSituacao->SetText(Descricao("TABSIT", "DESCRICAO", "CODIGO", Trim(EdtSituacao->Text())));
}

void TfmEscEnvio::EdtOcorrenciaChange(TObject*) {
  EdtDescOcorrencia->SetText(Primeiro("SELECT DESCRICAO FROM " + RaizEnvio("OCORRENCIA") +
                                          " WHERE CODIGO = :C AND BANCO = :B AND TIPO = 'S' ORDER BY CARTEIRA",
                                      {{"C", Variant(Trim(EdtOcorrencia->Text()))}, {"B", Variant(Trim(edt_banco->Text()))}}));
}

void TfmEscEnvio::EdtDiasProtestoExit(TObject*) {
  if (Trim(EdtDiasProtesto->Text()).empty()) EdtDiasProtesto->SetText("0");
}

// "Excluir Dup.": the marked titles (or the current one) leave the bordero, in one operation.
void TfmEscEnvio::BitBtn12Click(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'E', "0") || tbBordero->IsEmpty()) return;
  std::vector<String> dups;
  for (tbBordero->First(); !tbBordero->Eof(); tbBordero->Next())
    if (tbBordero->FieldByName("Sel")->AsString() == "S") dups.push_back(tbBordero->FieldByName("NUMERO")->AsString());
  if (dups.empty()) {
    tbBordero->First();
    dups.push_back(tbBordero->FieldByName("NUMERO")->AsString());
  }
  const String bordero = Trim(edtBordero->Text());
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    for (const String& dup : dups) {
      auto c = Abre("SELECT E.SIT_DUP, E.BANCO FROM " + RaizEnvio("RECEBER") + " R LEFT JOIN " + RaizEnvio("ENTIDADE") +
                        " E ON (E.CODCLI = R.CODCLI) WHERE R.NUMERO = :N",
                    {{"N", Variant(dup)}}, 1);
      String sit = c.empty() ? String() : Trim(Texto(c[0][0]));
      String banco = c.empty() ? String() : Trim(Texto(c[0][1]));
      if (sit.empty()) sit = "0";
      Executa("UPDATE " + RaizEnvio("RECEBER") + " SET BORDERO = 0, BANCO = :B, SITUACAO = :S WHERE NUMERO = :N",
              {{"B", Variant(banco)}, {"S", Variant(sit)}, {"N", Variant(dup)}});
      Funcoes::GeraLog("RECEBER", "EXCLUIR DUPLICATA DO BORDERO. DPL:" + dup + ", BORDERO: " + bordero,
                       Funcoes::oplMovimentacao, dup, this);
    }
    Tabela->IBDatabase->CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  ConsultaBordero();
}

// "&Gerar Arq.": the remittance file by the template, offered as a download.
void TfmEscEnvio::BitBtn6Click(TObject*) {
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  const String conta = Trim(edtConta->Text()), carteira = Trim(EdtCarteira->Text());
  if (conta.empty() || !Funcoes::ExisteChave("CADCONTA", "CONTA", conta)) {
    Aviso("Conta inválida.");
    return;
  }
  if (!Funcoes::consulta::TemLinha("SELECT CONTA FROM " + RaizEnvio("CARTEIRA") + " WHERE CONTA = :C AND CARTEIRA = :K",
                                   {{"C", Variant(conta)}, {"K", Variant(carteira)}})) {
    Aviso("Carteira não cadastrada para esta conta.");
    return;
  }
  const String imprime = Primeiro("SELECT IMP_BOLETO FROM " + RaizEnvio("CARTEIRA") + " WHERE CARTEIRA = :K",
                                  {{"K", Variant(carteira)}});
  if (Trim(imprime) != "S") {
    bool semNumero = false, outroBanco = false;
    for (tbBordero->First(); !tbBordero->Eof(); tbBordero->Next()) {
      if (Trim(tbBordero->FieldByName("NRBANCO")->AsString()).empty()) semNumero = true;
      if (Trim(tbBordero->FieldByName("BANCO")->AsString()) != Trim(edt_banco->Text())) outroBanco = true;
    }
    if (semNumero && !Pergunta("Existem duplicatas sem nosso número nesta remessa. Continuar?")) return;
    if (outroBanco && !Pergunta("Existem duplicatas para outros bancos nesta remessa. Continuar?")) return;
  }
  // The outside CobreBemX engine is not part of this installation: its choice is written by the
  // template of "Modelo Arquivo" as well.
  if (CbGeracao->ItemIndex() == 2) {
    GeraArquivoBoleto(conta, carteira);
    return;
  }
  cobranca::TGeracao g;
  g.Bordero = Trim(edtBordero->Text());
  g.Conta = conta;
  g.Carteira = carteira;
  g.Banco = Trim(edt_banco->Text());
  g.Situacao = Trim(EdtSituacao->Text());
  g.Modelo = Trim(EdtModelo->Text());
  g.Variacao = Trim(EdtVariacao1->Text());
  g.Ocorrencia = Trim(EdtOcorrencia->Text());
  g.DiasProtesto = Trim(EdtDiasProtesto->Text()).empty() ? String("0") : Trim(EdtDiasProtesto->Text());
  g.EnviaInstrucoes = CkEnviarInstrucoes->Checked();
  if (StrToIntDef(g.DiasProtesto, -1) < 0) {
    Aviso("Dias de protesto inválido.");
    return;
  }
  String nome = Trim(EdtNomeArquivo->Text());
  if (nome.empty()) nome = "REM" + g.Bordero + ".REM";
  const String arquivo = Funcoes::PerguntaArquivoSalvar(nome, ".REM");
  if (arquivo.empty()) return;
  cobranca::TRemessa r;
  try {
    r = cobranca::GeraRemessa(g);
    std::ofstream out(std::string(arquivo), std::ios::binary | std::ios::trunc);
    out << std::string(r.Texto);
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  EdtSequencial->SetText(IntToStr(r.Sequencia));
  Aviso("Arquivo gerado " + nome);
  ConsultaBordero();
  edtBordero->SetFocus();
}

void TfmEscEnvio::BitBtn1Click(TObject*) {
  Funcoes::Chama_RelatorioWin(prReport, "WEscDupEnv", true, this, "", false, "", false, false, false, false);
}
