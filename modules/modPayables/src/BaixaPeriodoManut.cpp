// The consultation, working list, cheques and credits of "Manutenção de Duplicatas a Pagar", and the
// confirmation that settles the working list.
#include <algorithm>
#include <cmath>

#include "BaixaPeriodo.h"
#include "Contabil.h"
#include "DataTela.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Receber.h"
#include "Funcoes/Telas.h"
#include "Pesquisa.h"
#include "Regras/Periodo.h"
#include "Regras/Titulos.h"
#include "Tabela.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"

using namespace vcl;

TfmBaixaPeriodo* fmBaixaPeriodo = nullptr;

namespace {

using Funcoes::consulta::Descricao;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Texto;

struct Campo {
  const char* nome;
  TFieldType tipo;
  int tamanho;
};

const Campo kConsulta[] = {
    {"NUMERO", ftString, 12},   {"NOTA_FISCAL", ftString, 35}, {"EMISSAO", ftDate, 0},      {"ENTRADA", ftDate, 0},
    {"VENCTO", ftDate, 0},      {"CODCRE", ftString, 5},       {"NOME", ftString, 50},      {"GRUPO", ftString, 6},
    {"DESC_GRUPO", ftString, 50}, {"HISTORICO", ftString, 4},  {"SALDO", ftFloat, 0},       {"BANCO", ftString, 3},
    {"NOME_BANCO", ftString, 40}, {"SITUACAO", ftString, 2},   {"DESC_SIT", ftString, 50},  {"CIDADE", ftString, 50},
    {"ESTADO", ftString, 2},    {"OBS", ftString, 100},        {"EMP", ftString, 4},        {"DUPLI", ftString, 18},
    {"BLOQUEIO", ftString, 1},  {"CHAVE", ftString, 15},       {"VAL_PAGO", ftFloat, 0},    {"DT_PAGTO", ftDate, 0},
    {"STATUS", ftString, 2},    {"LOTE", ftString, 6},
};

const Campo kBaixa[] = {
    {"TIPO", ftString, 3},        {"NUMERO", ftString, 12},     {"DOCTO", ftString, 35},     {"JUROS", ftFloat, 0},
    {"PER_DESC", ftFloat, 0},     {"DESCONTO", ftFloat, 0},     {"VAL_DEV", ftFloat, 0},     {"VAL_CHEQUE", ftFloat, 0},
    {"VAL_ANT", ftFloat, 0},      {"VALOR_PAGO", ftFloat, 0},   {"SALDO", ftFloat, 0},       {"VENCTO", ftDate, 0},
    {"EMISSAO", ftDate, 0},       {"ENTRADA", ftDate, 0},       {"NOME", ftString, 50},      {"CODCRE", ftString, 5},
    {"OBS", ftString, 50},        {"OBS_PAGTO", ftString, 100}, {"CLASSE", ftString, 6},     {"HISTORICO", ftString, 4},
    {"SITUACAO", ftString, 2},    {"DESC_SIT", ftString, 50},   {"EMP", ftString, 4},        {"CHAVE", ftString, 15},
    {"DUPLI", ftString, 18},      {"BLOQUEIO", ftString, 1},    {"LOTE", ftString, 6},       {"STATUS", ftString, 2},
    {"BANCO", ftString, 3},       {"NOME_BANCO", ftString, 40}, {"LANCTO", ftString, 7},     {"DESC_GRUPO", ftString, 50},
    {"CIDADE", ftString, 50},     {"ESTADO", ftString, 2},      {"VAL_PAGO", ftFloat, 0},    {"DT_PAGTO", ftDate, 0},
};

const Campo kCheque[] = {
    {"Pagar", ftString, 1},    {"Numero", ftString, 10},  {"Banco", ftString, 3},     {"Conta", ftString, 15},
    {"Agencia", ftString, 6},  {"Emissao", ftDate, 0},    {"Vencto", ftDate, 0},      {"Valor", ftFloat, 0},
    {"Emissor", ftString, 50}, {"Empresa", ftString, 4},  {"Classe", ftString, 6},    {"Duplicata", ftString, 12},
    {"Codcli", ftString, 5},   {"NomeCli", ftString, 50}, {"Val_Pag", ftFloat, 0},
};

const Campo kAntec[] = {
    {"SEL", ftString, 1},       {"NUMERO", ftString, 12},   {"DOCTO", ftString, 15},  {"CODCRE", ftString, 5},
    {"NOME", ftString, 50},     {"EMISSAO", ftDate, 0},     {"VENCTO", ftDate, 0},    {"SALDO", ftFloat, 0},
    {"SALDO_ORIG", ftFloat, 0}, {"HISTORICO", ftString, 4}, {"CLASSE", ftString, 6},  {"EMP", ftString, 4},
    {"CHAVE", ftString, 15},
};

template <size_t N>
void Cria(TClientDataSet* d, const Campo (&campos)[N], const char* formato) {
  d->Close();
  d->Fields().Clear();
  d->FieldDefs().Clear();
  for (const Campo& c : campos) d->FieldDefs().Add(c.nome, c.tipo, c.tamanho);
  d->CreateDataSet();
  for (TField* f : d->Fields().List())
    if (auto* n = dynamic_cast<TNumericField*>(f)) n->SetDisplayFormat(formato);
}

// Only the named columns of a grid take typing.
void Editaveis(TVXDBGrid* g, std::initializer_list<const char*> nomes) {
  for (int i = 0; i < g->Columns().Count(); ++i) {
    TColumn* c = g->Columns().Items(i);
    bool livre = false;
    for (const char* n : nomes) livre = livre || SameText(c->FieldName(), n);
    c->SetReadOnly(!livre);
  }
}

void Define(TField* f, const Variant& v) {
  if (v.IsNull()) {
    f->Clear();
  } else if (f->DataType() == ftDate) {
    if (v.AsDateTime() > 0) f->SetAsDateTime(v.AsDateTime());
  } else if (f->DataType() == ftFloat) {
    f->SetAsFloat(v.AsFloat());
  } else {
    f->SetAsString(v.AsString());
  }
}

String S(TDataSet* d, const char* campo) {
  TField* f = d->FindField(campo);
  return f && !f->IsNull() ? Trim(f->AsString()) : String();
}
double F(TDataSet* d, const char* campo) {
  TField* f = d->FindField(campo);
  return f && !f->IsNull() ? f->AsFloat() : 0.0;
}
TDateTime D(TDataSet* d, const char* campo) {
  TField* f = d->FindField(campo);
  return f && !f->IsNull() ? f->AsDateTime() : 0.0;
}
void SetF(TDataSet* d, const char* campo, double v) { d->FieldByName(campo)->SetAsFloat(Pagar::Arred2(v)); }

// Adds a quoted code to a list of quoted codes.
String AcrescentaCodigo(const String& lista, const String& codigo) {
  const String c = Trim(codigo);
  if (c.empty()) return lista;
  const String q = "'" + c + "'";
  for (const String& x : Funcoes::consulta::CodigosDaLista(lista))
    if (x == c) return lista;
  return lista.empty() ? q : lista + "," + q;
}

// Keeps a dataset's current row across a walk over it.
struct Marca {
  TClientDataSet* d;
  int rec;
  explicit Marca(TClientDataSet* ds) : d(ds), rec(ds->RecNo()) { d->DisableControls(); }
  ~Marca() {
    if (rec > 0 && rec <= d->RecordCount()) d->SetRecNo(rec);
    d->EnableControls();
  }
};

}  // namespace

TfmBaixaPeriodo::TfmBaixaPeriodo(TComponent* AOwner) : TForm(AOwner) {
  LoadLayout(this);
  fmBaixaPeriodo = this;
}

TfmBaixaPeriodo::~TfmBaixaPeriodo() {
  if (fmBaixaPeriodo == this) fmBaixaPeriodo = nullptr;
}

int TfmBaixaPeriodo::Mensagem(const String& texto) { return Application->MessageBox(texto, Caption(), MB_ICONINFORMATION); }

void TfmBaixaPeriodo::FormCreate(TObject*) {
  CriaLancamentos();
  for (TVXDateEdit* d : {DtEmissaoIni, DtVenctoIni, dtChequeIni}) d->SetDate(EncodeDate(1980, 1, 1));
  for (TVXDateEdit* d : {DtEmissaoFim, DtVenctoFim, dtChequeFim}) d->SetDate(EncodeDate(2050, 12, 31));
  EdtValorIni->SetValue(0);
  EdtValorFim->SetValue(9999999);
  dtDataPag->SetDate(Date());
  DtCont->SetDate(Date());
  if (Tabela)
    for (const char* t : {"tbEntidade", "tbSubGrupo", "tbCadConta"}) Tabela->AbreTabela(t);
  Cria(TbConsulta, kConsulta, ",0.00");
  Cria(TbBaixa, kBaixa, ",0.00");
  Cria(TbCheque, kCheque, "#,##0.00");
  Cria(TbAntec, kAntec, ",0.00");
  TbCheque->SetIndexFieldNames("Vencto;Numero");
  Editaveis(DBGridBaixa, {"JUROS", "PER_DESC", "DESCONTO", "VAL_DEV", "VALOR_PAGO", "OBS"});
  Editaveis(DBGridCheque, {"Pagar", "Classe"});
  Editaveis(DBGridAntec, {"SEL", "SALDO"});
  TbBaixa->AfterPost = [this](TDataSet* d) { TbBaixaAfterPost(d); };
  TbCheque->AfterPost = [this](TDataSet* d) { TbChequeAfterPost(d); };
  TbAntec->BeforePost = [this](TDataSet* d) { TbAntecBeforePost(d); };
  TbAntec->AfterPost = [this](TDataSet* d) { TbAntecAfterPost(d); };
  PageControl1->SetActivePage(tsAcesso);
}

void TfmBaixaPeriodo::FormCloseQuery(TObject*, bool& CanClose) {
  if (TbBaixa->Active() && !TbBaixa->IsEmpty() &&
      Application->MessageBox("Existem títulos carregados para baixa. Deseja cancelar o processo?", Caption(),
                              MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    CanClose = false;
}

void TfmBaixaPeriodo::FormClose(TObject*, TCloseAction& Action) {
  if (fmBaixaPeriodo == this) fmBaixaPeriodo = nullptr;
  if (Tabela)
    for (const char* t : {"tbEntidade", "tbSubGrupo", "tbCadConta"}) Tabela->FechaTabela(t);
  Action = caFree;
}

void TfmBaixaPeriodo::FormKeyPress(TObject*, char32_t& Key) { Key = Funcoes::pSetFocus(this, Key); }

void TfmBaixaPeriodo::BtFecharClick(TObject*) { Close(); }

// ---------------------------------------------------------------- lookups

void TfmBaixaPeriodo::CodigoChange(TObject* Sender) {
  struct Par {
    TEdit *codigo, *descricao;
    const char *raiz, *coluna, *chave;
  } const pares[] = {
      {edtCodCliente, edtNomeCliente, "ENTIDADE", "NOME", "CODCLI"},
      {EdtGrupoCli, EdtDescGrupoCli, "GRUPO_CLI", "DESCRICAO", "CODIGO"},
      {EdtCCodHist, EdtCDescHist, "HISTCP", "DESCRICAO", "HISTORICO"},
      {EdtCCodClasse, EdtCDescClasse, "SUBGRUPO", "DESCRICAO", "CODIGO"},
      {edtCBanco, edtCNomeBanco, "CADBAN", "NOME_BANCO", "BANCO"},
      {EdtClasse, EdtDescClasse, "SUBGRUPO", "DESCRICAO", "CODIGO"},
      {EdtSit, EdtDescSit, "TABSIT", "DESCRICAO", "CODIGO"},
      {edtCodFornAnt, EdtNomeFornAnt, "ENTIDADE", "NOME", "CODCLI"},
      {EdtCodClasseAnt, EdtDescClasseAnt, "SUBGRUPO", "DESCRICAO", "CODIGO"},
      {EdtSitDupAnt, EdtDescSitAnt, "TABSIT", "DESCRICAO", "CODIGO"},
  };
  for (const Par& p : pares)
    if (Sender == p.codigo) p.descricao->SetText(Descricao(p.raiz, p.coluna, p.chave, Trim(p.codigo->Text())));
}

void TfmBaixaPeriodo::PqFechaPesquisa(TObject* Sender) {
  if (PesquisaLancamentos(Sender)) return;
  struct Par {
    TPesquisa* pesquisa;
    TEdit* edit;
    const char* campo;
  } const pares[] = {
      {PqCliente, edtCodCliente, "CODCLI"},  {PqGrupoCli, EdtGrupoCli, "CODIGO"},   {PqCHist, EdtCCodHist, "HISTORICO"},
      {PqCClasse, EdtCCodClasse, "CODIGO"},  {PqCBanco, edtCBanco, "BANCO"},        {PqContaP, EdtConta, "CONTA"},
      {PqClasseP, EdtClasse, "CODIGO"},      {PqHistP, EdtHist, "HISTORICO"},       {PqSitP, EdtSit, "CODIGO"},
      {PqFornAnt, edtCodFornAnt, "CODCLI"},  {PqClasseAnt, EdtCodClasseAnt, "CODIGO"}, {PqSitAnt, EdtSitDupAnt, "CODIGO"},
  };
  for (const Par& p : pares)
    if (Sender == p.pesquisa) {
      const String v = Trim(Texto(p.pesquisa->RetornoPesquisa(p.campo)));
      if (!v.empty()) p.edit->SetText(v);
      return;
    }
  if (Sender == PqSitDup) {
    const String v = Trim(Texto(PqSitDup->RetornoPesquisa("CODIGO")));
    if (!v.empty()) AlteraTodos("SITUACAO", v, Descricao("TABSIT", "DESCRICAO", "CODIGO", v));
    return;
  }
  if (Sender == pqClasse) {
    const String v = Trim(Texto(pqClasse->RetornoPesquisa("CODIGO")));
    if (!v.empty()) AlteraTodos("CLASSE", v, "");
    return;
  }
  if (Sender == PqCSit) EdtCSit->SetText(AcrescentaCodigo(EdtCSit->Text(), Texto(PqCSit->RetornoPesquisa("CODIGO"))));
  if (Sender == PqSitCheque)
    EdtSitCheque->SetText(AcrescentaCodigo(EdtSitCheque->Text(), Texto(PqSitCheque->RetornoPesquisa("CODIGO"))));
}

void TfmBaixaPeriodo::BtLimpaCSitClick(TObject*) { EdtCSit->SetText(""); }
void TfmBaixaPeriodo::BtLimpaSitChequeClick(TObject*) { EdtSitCheque->SetText(""); }

// ---------------------------------------------------------------- consultation

void TfmBaixaPeriodo::Consulta() {
  Pagar::TFiltroPeriodo f;
  f.EmissaoDe = pagar::DataDe(DtEmissaoIni);
  f.EmissaoAte = pagar::DataDe(DtEmissaoFim);
  f.VencDe = pagar::DataDe(DtVenctoIni);
  f.VencAte = pagar::DataDe(DtVenctoFim);
  f.ValorDe = EdtValorIni->Value();
  f.ValorAte = EdtValorFim->Value();
  f.Fornecedor = edtCodCliente->Text();
  f.Historico = EdtCCodHist->Text();
  f.Classe = EdtCCodClasse->Text();
  f.Banco = edtCBanco->Text();
  f.Obs = edtCObs->Text();
  f.Nota = edtCNotaFiscal->Text();
  f.Lote = EdtCLote->Text();
  f.GrupoCli = EdtGrupoCli->Text();
  f.Situacoes = Funcoes::consulta::CodigosDaLista(EdtCSit->Text());
  f.Pendentes = RgStatus->ItemIndex() == 1;
  f.Busca = RgTipo->ItemIndex();
  f.TodasEmpresas = CbEmpresa->Checked();
  Funcoes::consulta::Parametros p;
  const String sql = Pagar::SqlConsultaPeriodo(f, p);
  const auto linhas = Funcoes::consulta::Abre(sql, p);  // a failure leaves the lists as they were
  TbConsulta->DisableControls();
  TbConsulta->EmptyDataSet();
  int64_t total = 0;
  for (const auto& l : linhas) {
    const String num = Trim(Texto(l[0]));
    if (std::find(ListaAps.begin(), ListaAps.end(), num) != ListaAps.end()) continue;
    TbConsulta->Append();
    const int origem[] = {0, 1, 2, 23, 3, 4, 5, 6, 21, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 24, 25};
    for (size_t i = 0; i < std::size(kConsulta); ++i) Define(TbConsulta->FieldByName(kConsulta[i].nome), l[origem[i]]);
    TbConsulta->Post();
    total += std::llround(Numero(l[8]) * 100.0);
  }
  TbConsulta->First();
  TbConsulta->EnableControls();
  EdtTotAP->SetValue(total / 100.0);
}

void TfmBaixaPeriodo::BitBtn5Click(TObject*) {
  Funcoes::Ocupado(true, this);
  try {
    Consulta();
  } catch (const std::exception& e) {
    Funcoes::Ocupado(false);
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  Funcoes::Ocupado(false);
  if (DBGridConsulta->CanFocus()) SetActiveControl(DBGridConsulta);
}

// ---------------------------------------------------------------- moving titles

bool TfmBaixaPeriodo::ChecaVencimento() {
  try {
    String par = Trim(Funcoes::BuscaParametro("FIN", 20));
    if (par.empty()) par = "10";
    if (par == "S" || par == "N") return true;
    char* fim = nullptr;
    const long dias = std::strtol(par.c_str(), &fim, 10);
    if (fim == par.c_str() || *fim != '\0' || dias == 0) return true;
    const double atraso = std::floor(pagar::DataDe(dtDataPag)) - std::floor(D(TbConsulta, "VENCTO"));
    if (atraso > double(dias) &&
        Application->MessageBox("Data do Pagamento superior ao vencimento .Continuar?", Caption(),
                                MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
      PageControl1->SetActivePage(tsManutencao);
      if (dtDataPag->CanFocus()) SetActiveControl(dtDataPag);
      return false;
    }
  } catch (const std::exception&) {
  }
  return true;
}

bool TfmBaixaPeriodo::Movimenta(bool mostraRecusa) {
  if (S(TbConsulta, "BLOQUEIO") == "S") {
    if (mostraRecusa) Mensagem("Duplicata bloqueada. Impossível efetuar a baixa.");
    return false;
  }
  const double saldo = Pagar::Arred2(F(TbConsulta, "SALDO"));
  if (saldo == 0) {
    if (mostraRecusa) Mensagem("Saldo zerado. Impossível efetuar a baixa.");
    return false;
  }
  TbBaixa->Tag = 1;
  TbBaixa->Append();
  for (const char* c : {"NUMERO", "EMISSAO", "ENTRADA", "VENCTO", "CODCRE", "NOME", "HISTORICO", "SALDO", "BANCO",
                        "NOME_BANCO", "SITUACAO", "DESC_SIT", "EMP", "CHAVE", "DUPLI", "BLOQUEIO", "LOTE", "STATUS",
                        "DESC_GRUPO", "CIDADE", "ESTADO", "VAL_PAGO", "DT_PAGTO"})
    TbBaixa->FieldByName(c)->SetAsVariant(TbConsulta->FieldByName(c)->AsVariant());
  TbBaixa->FieldByName("DOCTO")->SetAsString(S(TbConsulta, "NOTA_FISCAL"));
  TbBaixa->FieldByName("CLASSE")->SetAsString(S(TbConsulta, "GRUPO"));
  TbBaixa->FieldByName("OBS_PAGTO")->SetAsString(S(TbConsulta, "OBS"));
  const String st = S(TbConsulta, "STATUS");
  TbBaixa->FieldByName("TIPO")->SetAsString(st == "O" ? "ORC" : st == "A" ? "ANT" : "DUP");
  SetF(TbBaixa, "VALOR_PAGO", saldo);
  for (const char* c : {"JUROS", "DESCONTO", "VAL_DEV", "PER_DESC", "VAL_CHEQUE", "VAL_ANT"}) SetF(TbBaixa, c, 0);
  TbBaixa->Post();
  TbBaixa->Tag = 0;
  ListaDuplicatas.push_back(S(TbConsulta, "CHAVE"));
  ListaAps.push_back(S(TbConsulta, "NUMERO"));
  EdtTotAP->SetValue(Pagar::Arred2(EdtTotAP->Value() - saldo));
  edtTotal->SetValue(Pagar::Arred2(edtTotal->Value() + saldo));
  edtValSaldo->SetValue(Pagar::Arred2(edtValSaldo->Value() + saldo));
  TbConsulta->Delete();
  return true;
}

void TfmBaixaPeriodo::PreencheTotaisCheque() {
  edtValDupCheq->SetValue(edtTotal->Value());
  edtValSaldoCheq->SetValue(Pagar::Arred2(edtValDupCheq->Value() - edtValChequesCheq->Value()));
}

void TfmBaixaPeriodo::BitBtn4Click(TObject*) {
  if (!TbConsulta->Active() || TbConsulta->IsEmpty()) return;
  if (!ChecaVencimento()) return;
  Movimenta(true);
  PreencheTotaisCheque();
}

void TfmBaixaPeriodo::BitBtn1Click(TObject*) {
  if (!TbConsulta->Active()) return;
  Funcoes::Ocupado(true, this);
  TbConsulta->DisableControls();
  TbConsulta->First();
  while (!TbConsulta->Eof())
    if (!Movimenta(true)) TbConsulta->Next();  // a moved row is deleted: the next one is current
  TbConsulta->EnableControls();
  Funcoes::Ocupado(false);
  PreencheTotaisCheque();
}

void TfmBaixaPeriodo::Volta() {
  const String st = S(TbBaixa, "TIPO");
  TbConsulta->Append();
  for (const char* c : {"NUMERO", "EMISSAO", "ENTRADA", "VENCTO", "CODCRE", "NOME", "HISTORICO", "SALDO", "BANCO",
                        "NOME_BANCO", "SITUACAO", "DESC_SIT", "EMP", "CHAVE", "DUPLI", "BLOQUEIO", "LOTE",
                        "DESC_GRUPO", "CIDADE", "ESTADO", "VAL_PAGO", "DT_PAGTO"})
    TbConsulta->FieldByName(c)->SetAsVariant(TbBaixa->FieldByName(c)->AsVariant());
  TbConsulta->FieldByName("NOTA_FISCAL")->SetAsString(S(TbBaixa, "DOCTO"));
  TbConsulta->FieldByName("GRUPO")->SetAsString(S(TbBaixa, "CLASSE"));
  TbConsulta->FieldByName("OBS")->SetAsString(S(TbBaixa, "OBS_PAGTO"));
  TbConsulta->FieldByName("STATUS")->SetAsString(st == "ORC" ? "O" : st == "ANT" ? "A" : "N");
  TbConsulta->Post();
  const String chave = S(TbBaixa, "CHAVE"), num = S(TbBaixa, "NUMERO");
  if (auto it = std::find(ListaDuplicatas.begin(), ListaDuplicatas.end(), chave); it != ListaDuplicatas.end())
    ListaDuplicatas.erase(it);
  if (auto it = std::find(ListaAps.begin(), ListaAps.end(), num); it != ListaAps.end()) ListaAps.erase(it);
  const double saldo = F(TbBaixa, "SALDO");
  EdtTotAP->SetValue(Pagar::Arred2(EdtTotAP->Value() + saldo));
  edtTotal->SetValue(Pagar::Arred2(edtTotal->Value() - F(TbBaixa, "VALOR_PAGO")));
  edtValSaldo->SetValue(Pagar::Arred2(edtValSaldo->Value() - saldo));
  TbBaixa->Tag = 1;
  TbBaixa->Delete();
  TbBaixa->Tag = 0;
}

void TfmBaixaPeriodo::BitBtn3Click(TObject*) {
  if (!TbBaixa->Active() || TbBaixa->IsEmpty()) return;
  TbBaixa->CheckBrowseMode();
  Volta();
  PreencheTotaisCheque();
}

void TfmBaixaPeriodo::BitBtn2Click(TObject*) {
  if (!TbBaixa->Active()) return;
  TbBaixa->CheckBrowseMode();
  Funcoes::Ocupado(true, this);
  TbBaixa->DisableControls();
  TbBaixa->First();
  while (!TbBaixa->IsEmpty()) Volta();
  TbBaixa->EnableControls();
  Funcoes::Ocupado(false);
  PreencheTotaisCheque();
}

// ---------------------------------------------------------------- the working list's arithmetic

void TfmBaixaPeriodo::CalculaTotais() {
  if (TbBaixa->Tag == 1 || !TbBaixa->Active()) return;
  int64_t pago = 0, saldo = 0;
  {
    Marca m(TbBaixa);
    for (TbBaixa->First(); !TbBaixa->Eof(); TbBaixa->Next()) {
      pago += std::llround(F(TbBaixa, "VALOR_PAGO") * 100.0);
      saldo += std::llround(F(TbBaixa, "SALDO") * 100.0);
    }
  }
  edtTotal->SetValue(pago / 100.0);
  edtValSaldo->SetValue(saldo / 100.0);
  PreencheTotaisCheque();
}

void TfmBaixaPeriodo::TbBaixaAfterPost(TDataSet*) { CalculaTotais(); }

void TfmBaixaPeriodo::DBGridBaixaColExit(TObject*) {
  TField* f = DBGridBaixa->SelectedField();
  if (!f || !TbBaixa->Active() || TbBaixa->IsEmpty()) return;
  const String nome = UpperCase(f->FieldName());
  if (nome != "PER_DESC" && nome != "DESCONTO" && nome != "JUROS" && nome != "VAL_DEV") return;
  if (TbBaixa->State() != dsEdit && TbBaixa->State() != dsInsert) TbBaixa->Edit();
  const double saldo = F(TbBaixa, "SALDO");
  if (nome == "PER_DESC") SetF(TbBaixa, "DESCONTO", saldo / 100.0 * F(TbBaixa, "PER_DESC"));
  if (nome == "DESCONTO")
    TbBaixa->FieldByName("PER_DESC")->SetAsFloat(saldo != 0 ? Pagar::Arred2(F(TbBaixa, "DESCONTO") * 100.0 / saldo) : 0.0);
  SetF(TbBaixa, "VALOR_PAGO",
       saldo + F(TbBaixa, "JUROS") - F(TbBaixa, "DESCONTO") - F(TbBaixa, "VAL_DEV") - F(TbBaixa, "VAL_ANT"));
  TbBaixa->Post();
}

void TfmBaixaPeriodo::DBGridBaixaExit(TObject*) {
  if (TbBaixa->Active()) TbBaixa->CheckBrowseMode();
}

void TfmBaixaPeriodo::DBGridBaixaTitleClick(TColumn* Column) {
  if (Column && TbBaixa->Active() && TbBaixa->FindField(Column->FieldName()))
    TbBaixa->SetIndexFieldNames(Column->FieldName());
}

void TfmBaixaPeriodo::EdtValLoteExit(TObject*) {
  if (!TbBaixa->Active()) return;
  TbBaixa->CheckBrowseMode();
  std::vector<double> saldos;
  {
    Marca m(TbBaixa);
    for (TbBaixa->First(); !TbBaixa->Eof(); TbBaixa->Next()) saldos.push_back(F(TbBaixa, "SALDO"));
    const auto partes = Pagar::RateiaLote(saldos, EdtValLote->Value());
    TbBaixa->Tag = 1;
    size_t i = 0;
    for (TbBaixa->First(); !TbBaixa->Eof(); TbBaixa->Next(), ++i) {
      TbBaixa->Edit();
      SetF(TbBaixa, "VALOR_PAGO", partes[i]);
      TbBaixa->Post();
    }
    TbBaixa->Tag = 0;
  }
  CalculaTotais();
}

void TfmBaixaPeriodo::EdtPercDescExit(TObject*) {
  if (!TbBaixa->Active()) return;
  TbBaixa->CheckBrowseMode();
  const double taxa = EdtPercDesc->Value();
  const TDateTime hoje = Date();
  TbBaixa->DisableControls();
  for (TbBaixa->First(); !TbBaixa->Eof(); TbBaixa->Next()) {
    const double saldo = F(TbBaixa, "SALDO");
    TbBaixa->Edit();
    const double desconto = Pagar::DescontoMensal(taxa, saldo, D(TbBaixa, "VENCTO"), hoje);
    SetF(TbBaixa, "DESCONTO", desconto);
    TbBaixa->FieldByName("PER_DESC")->SetAsFloat(saldo != 0 ? Pagar::Arred2(desconto / (saldo / 100.0)) : 0.0);
    SetF(TbBaixa, "VALOR_PAGO", saldo + F(TbBaixa, "JUROS") - desconto - F(TbBaixa, "VAL_DEV") - F(TbBaixa, "VAL_ANT"));
    TbBaixa->Post();
  }
  TbBaixa->First();
  TbBaixa->EnableControls();
}

// ---------------------------------------------------------------- the payment header

void TfmBaixaPeriodo::EdtContaChange(TObject*) {
  const String conta = Trim(EdtConta->Text());
  EdtDescConta->SetText(Descricao("CADCONTA", "EMPRESA", "CONTA", conta));
  EdtBanco->SetText(Descricao("CADCONTA", "BANCO", "CONTA", conta));
}

void TfmBaixaPeriodo::EdtContaExit(TObject*) {
  if (Trim(EdtConta->Text()).empty()) PqContaP->AbrePesquisa();
  if (Trim(EdtConta->Text()).empty()) return;
  if (!Funcoes::consulta::Usa("CADCONTA", "CONTA", Trim(EdtConta->Text()))) {
    Mensagem("Código da conta não encontrado.");
    if (EdtConta->CanFocus()) SetActiveControl(EdtConta);
  }
}

void TfmBaixaPeriodo::DtContEnter(TObject*) { DtCont->SetDate(pagar::DataDe(dtDataPag)); }

void TfmBaixaPeriodo::DtContExit(TObject*) {
  if (pagar::DiaDe(DtCont) < pagar::DiaDe(dtDataPag)) {
    Mensagem("A data de contabilização não pode ser menor que a data de lançamento.");
    if (DtCont->CanFocus()) SetActiveControl(DtCont);
  }
}

void TfmBaixaPeriodo::EdtClasseExit(TObject*) {
  const String c = Trim(EdtClasse->Text());
  if (c.empty()) {
    PqClasseP->AbrePesquisa();
    return;
  }
  const auto r = Funcoes::consulta::Abre("SELECT TP_CONTA FROM " + Funcoes::DBLocal("SUBGRUPO") + " WHERE CODIGO = :C",
                                         {{"C", Variant(c)}}, 1);
  String msg;
  if (r.empty())
    msg = "Classe inválida.";
  else if (Trim(Texto(r[0][0])) == "T")
    msg = "Não é possível fazer lançamentos em classe do tipo título.";
  if (!msg.empty()) {
    Mensagem(msg);
    if (EdtClasse->CanFocus()) SetActiveControl(EdtClasse);
  }
}

void TfmBaixaPeriodo::EdtHistChange(TObject*) {
  const String h = Trim(EdtHist->Text());
  EdtDescHist->SetText(Descricao("HISTCP", "DESCRICAO", "HISTORICO", h));
  CbPendente->SetChecked(Funcoes::LancamentoPendente(Trim(EdtConta->Text()), h) == "S");
}

void TfmBaixaPeriodo::EdtHistExit(TObject*) {
  if (Trim(EdtHist->Text()).empty()) PqHistP->AbrePesquisa();
  if (Trim(EdtHist->Text()).empty()) return;
  if (!Funcoes::consulta::Usa("HISTCP", "HISTORICO", Trim(EdtHist->Text()))) Mensagem("Código do histórico não encontrado.");
}

void TfmBaixaPeriodo::EdtDoctoExit(TObject*) {
  if (Trim(EdtDocto->Text()).empty()) EdtDocto->SetText(Funcoes::Proximo("CONTACOR", "DOCTO", 8));
}

void TfmBaixaPeriodo::EdtSitExit(TObject*) {
  const String s = Trim(EdtSit->Text());
  if (!s.empty() && !Funcoes::consulta::Usa("TABSIT", "CODIGO", s)) {
    Mensagem("Situação inválida.");
    EdtSit->SetText("");
  }
}

void TfmBaixaPeriodo::EdtObsExit(TObject*) {
  if (DBGridBaixa->CanFocus()) SetActiveControl(DBGridBaixa);
}

// ---------------------------------------------------------------- the excess and the new advance

void TfmBaixaPeriodo::EdtValLoteChange(TObject*) {
  EdtValorAnt->SetValue(0);
  const double excesso = Pagar::Arred2(EdtValLote->Value() - edtTotal->Value());
  if (excesso > 0) EdtValorAnt->SetValue(excesso);
}

void TfmBaixaPeriodo::EdtValChequeChange(TObject*) {
  EdtValorAnt->SetValue(0);
  const double excesso = Pagar::Arred2(EdtValCheque->Value() - edtTotal->Value());
  if (excesso > 0) EdtValorAnt->SetValue(excesso);
}

void TfmBaixaPeriodo::EdtValorAntChange(TObject*) {
  const bool comTitulos = edtTotal->Value() > 0;
  if (EdtValorAnt->Value() <= 0) {
    PanelAntecipa->SetVisible(false);
    if (comTitulos) {
      for (TEdit* e : {EdtNumeroAnt, edtCodFornAnt, EdtCodClasseAnt}) e->SetText("");
      dtEmissaoAnt->SetText("");
      dtVencimentoAnt->SetText("");
    }
    return;
  }
  PanelAntecipa->SetVisible(true);
  if (Trim(EdtNumeroAnt->Text()).empty()) EdtNumeroAnt->SetText(Funcoes::Proximo("PAGTO", "NUM_AP", 6));
  if (comTitulos && TbBaixa->Active() && !TbBaixa->IsEmpty()) {
    dtEmissaoAnt->SetDate(D(TbBaixa, "EMISSAO"));
    dtVencimentoAnt->SetDate(D(TbBaixa, "VENCTO"));
    EdtCodClasseAnt->SetText(S(TbBaixa, "CLASSE"));
    edtCodFornAnt->SetText(S(TbBaixa, "CODCRE"));
  }
}

// ---------------------------------------------------------------- cheques

void TfmBaixaPeriodo::BtConsultaChequeClick(TObject*) {
  Funcoes::Ocupado(true, this);
  try {
    Funcoes::consulta::Parametros p;
    const String sql = Pagar::SqlChequesPeriodo(pagar::DataDe(dtChequeIni), pagar::DataDe(dtChequeFim),
                                                Funcoes::consulta::CodigosDaLista(EdtSitCheque->Text()),
                                                CbEmpresa->Checked(), p);
    const auto linhas = Funcoes::consulta::Abre(sql, p);
    TbBaixa->Tag = 1;
    TbCheque->DisableControls();
    TbCheque->EmptyDataSet();
    EdtValCheque->SetValue(0);
    edtValChequesCheq->SetValue(0);
    edtValSaldoCheq->SetValue(edtValDupCheq->Value());
    for (const auto& l : linhas) {
      TbCheque->Append();
      TbCheque->FieldByName("Pagar")->SetAsString("N");
      const char* const nomes[] = {"Banco", "Conta", "Numero", "Agencia", "Emissor", "Vencto", "Emissao", "Valor",
                                   "Duplicata", "Codcli", "Empresa", "Classe", "NomeCli"};
      for (size_t i = 0; i < std::size(nomes); ++i) Define(TbCheque->FieldByName(nomes[i]), l[i]);
      TbCheque->FieldByName("Val_Pag")->SetAsFloat(0);
      TbCheque->Post();
    }
    TbCheque->First();
    TbCheque->EnableControls();
    TbBaixa->Tag = 0;
  } catch (const std::exception& e) {
    TbCheque->EnableControls();
    TbBaixa->Tag = 0;
    Funcoes::Ocupado(false);
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  Funcoes::Ocupado(false);
}

void TfmBaixaPeriodo::AtualizaCheque() {
  int64_t soma = 0;
  {
    Marca m(TbCheque);
    for (TbCheque->First(); !TbCheque->Eof(); TbCheque->Next())
      if (S(TbCheque, "Pagar") == "S") soma += std::llround(F(TbCheque, "Valor") * 100.0);
  }
  EdtValCheque->SetValue(soma / 100.0);
  edtValChequesCheq->SetValue(EdtValCheque->Value());
  edtValSaldoCheq->SetValue(Pagar::Arred2(edtValDupCheq->Value() - edtValChequesCheq->Value()));
}

void TfmBaixaPeriodo::TbChequeAfterPost(TDataSet*) {
  if (TbBaixa->Tag == 1) return;
  AtualizaCheque();
}

void TfmBaixaPeriodo::DBGridChequeExit(TObject*) {
  if (TbCheque->Active()) TbCheque->CheckBrowseMode();
}

void TfmBaixaPeriodo::EdtLocalizaChequeExit(TObject*) {
  const String t = EdtLocalizaCheque->Text();
  if (!TbCheque->Active()) return;
  if (t.size() == 34) {
    // CMC-7: bank 2-4, branch 5-8, cheque 14-19, account 26-32.
    const std::vector<Variant> chave{Variant(t.substr(13, 6)), Variant(t.substr(1, 3)), Variant(t.substr(25, 7)),
                                     Variant(t.substr(4, 4))};
    if (TbCheque->Locate("Numero;Banco;Conta;Agencia", chave)) {
      TbCheque->Edit();
      TbCheque->FieldByName("Pagar")->SetAsString("S");
      TbCheque->Post();
      EdtLocalizaCheque->SetText("");
      if (EdtLocalizaCheque->CanFocus()) SetActiveControl(EdtLocalizaCheque);
    } else {
      Mensagem("Cheque não encontrado.");
    }
    return;
  }
  if (Trim(t).empty()) return;
  if (!TbCheque->Locate("Numero", Variant(Trim(t)))) Mensagem("Cheque não encontrado.");
}

void TfmBaixaPeriodo::BuscarCheque1Click(TObject*) {
  String numero;
  if (!InputQuery("Busca de Cheques", "Numero do cheque", numero) || Trim(numero).empty()) return;
  if (TbCheque->Active()) TbCheque->Locate("Numero", Variant(Trim(numero)));
}

void TfmBaixaPeriodo::ParteDosCheques() {
  if (!TbBaixa->Active() || !TbCheque->Active()) return;
  TbBaixa->CheckBrowseMode();
  String texto = "Cheques: ";
  {
    Marca m(TbCheque);
    for (TbCheque->First(); !TbCheque->Eof(); TbCheque->Next())
      if (S(TbCheque, "Pagar") == "S") texto += S(TbCheque, "Numero") + " - ";
  }
  Marca m(TbBaixa);
  TbBaixa->Tag = 1;
  std::vector<double> pagos;
  for (TbBaixa->First(); !TbBaixa->Eof(); TbBaixa->Next()) pagos.push_back(F(TbBaixa, "VALOR_PAGO"));
  const double total = EdtValCheque->Value();
  const auto partes = Pagar::ParteCheques(pagos, total);
  size_t i = 0;
  for (TbBaixa->First(); !TbBaixa->Eof(); TbBaixa->Next(), ++i) {
    TbBaixa->Edit();
    SetF(TbBaixa, "VAL_CHEQUE", partes[i]);
    if (partes[i] > 0) TbBaixa->FieldByName("OBS")->SetAsString(texto.substr(0, 50));
    TbBaixa->Post();
  }
  TbBaixa->Tag = 0;
}

// ---------------------------------------------------------------- advances and returns

void TfmBaixaPeriodo::BtConsultaAntClick(TObject*) {
  TbBaixa->CheckBrowseMode();
  TbBaixa->Tag = 1;
  try {
    TbAntec->SetFiltered(false);
    TbAntec->EmptyDataSet();
    EdtValAntecipa->SetValue(0);
    {
      Marca m(TbBaixa);
      for (TbBaixa->First(); !TbBaixa->Eof(); TbBaixa->Next()) {
        TbBaixa->Edit();
        SetF(TbBaixa, "VAL_ANT", 0);
        if (F(TbBaixa, "VALOR_PAGO") == 0) SetF(TbBaixa, "VALOR_PAGO", F(TbBaixa, "SALDO"));
        TbBaixa->Post();
      }
    }
    Funcoes::consulta::Parametros p;
    const String sql =
        Pagar::SqlCreditosPeriodo(RgTipoAnt->ItemIndex() == 1, edtCodCliente->Text(), CbEmpresa->Checked(), p);
    const auto linhas = Funcoes::consulta::Abre(sql, p);
    TbAntec->DisableControls();
    for (const auto& l : linhas) {
      TbAntec->Append();
      TbAntec->FieldByName("SEL")->SetAsString("N");
      const char* const nomes[] = {"NUMERO", "EMISSAO", "VENCTO", "CLASSE", "HISTORICO", "CODCRE", "NOME", "EMP", "SALDO", "DOCTO"};
      for (size_t i = 0; i < std::size(nomes); ++i) Define(TbAntec->FieldByName(nomes[i]), l[i]);
      TbAntec->FieldByName("SALDO_ORIG")->SetAsFloat(Numero(l[8]));
      TbAntec->Post();
    }
    TbAntec->First();
    TbAntec->EnableControls();
  } catch (const std::exception& e) {
    TbAntec->EnableControls();
    TbBaixa->Tag = 0;
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  TbBaixa->Tag = 0;
  CalculaTotais();
}

void TfmBaixaPeriodo::TbAntecBeforePost(TDataSet*) {
  const double orig = F(TbAntec, "SALDO_ORIG");
  if (Pagar::Arred2(F(TbAntec, "SALDO")) > Pagar::Arred2(orig)) {
    Mensagem("O saldo não pode ser maior que R$" + FormatFloat("0.00", orig));
    TbAntec->FieldByName("SALDO")->SetAsFloat(orig);
  }
}

void TfmBaixaPeriodo::TbAntecAfterPost(TDataSet*) {
  if (TbBaixa->Tag == 1) return;
  ParteDosCreditos();
}

void TfmBaixaPeriodo::ParteDosCreditos() {
  if (!TbBaixa->Active()) return;
  const String prefixo = RgTipoAnt->ItemIndex() == 1 ? "Dev. " : "Ant. ";
  TbBaixa->CheckBrowseMode();
  TbBaixa->Tag = 1;
  EdtValAntecipa->SetValue(0);
  int64_t soma = 0;
  String texto = prefixo;
  bool algum = false;
  {
    Marca m(TbAntec);
    for (TbAntec->First(); !TbAntec->Eof(); TbAntec->Next())
      if (S(TbAntec, "SEL") == "S") {
        algum = true;
        soma += std::llround(F(TbAntec, "SALDO") * 100.0);
        texto += S(TbAntec, "NUMERO") + " - ";
      }
  }
  EdtValAntecipa->SetValue(soma / 100.0);
  {
    Marca m(TbBaixa);
    std::vector<double> saldos;
    for (TbBaixa->First(); !TbBaixa->Eof(); TbBaixa->Next()) saldos.push_back(F(TbBaixa, "SALDO"));
    const auto partes = Pagar::ParteCreditos(saldos, EdtValAntecipa->Value());
    size_t i = 0;
    for (TbBaixa->First(); !TbBaixa->Eof(); TbBaixa->Next(), ++i) {
      TbBaixa->Edit();
      SetF(TbBaixa, "VALOR_PAGO", algum ? 0.0 : F(TbBaixa, "SALDO"));
      SetF(TbBaixa, "VAL_ANT", partes[i]);
      TbBaixa->FieldByName("OBS")->SetAsString(texto.substr(0, 50));
      TbBaixa->Post();
    }
  }
  TbBaixa->Tag = 0;
  CalculaTotais();
}

void TfmBaixaPeriodo::DBGridAntecExit(TObject*) {
  if (TbAntec->Active()) TbAntec->CheckBrowseMode();
}

void TfmBaixaPeriodo::PageControl1Change(TObject*) {
  TTabSheet* p = PageControl1->ActivePage();
  if (p == tsAcesso && RgTipoAnt->ItemIndex() == 1) {
    RgTipoAnt->SetItemIndex(0);
    BtConsultaAntClick(nullptr);
  } else if (p == tsManutencao) {
    ParteDosCheques();
  }
}

// ---------------------------------------------------------------- clearing and confirming

void TfmBaixaPeriodo::Limpa() {
  TbBaixa->Tag = 1;
  EdtDocto->SetText("");
  EdtObs->SetText("");
  for (TClientDataSet* d : {TbAntec, TbCheque, TbBaixa})
    if (d->Active()) {
      d->CheckBrowseMode();
      d->SetFiltered(false);
      d->EmptyDataSet();
    }
  ListaDuplicatas.clear();
  ListaAps.clear();
  for (TVXCurrEdit* e : {EdtValAntecipa, EdtValCheque, edtTotal, edtValSaldo, edtValDupCheq, edtValSaldoCheq,
                         edtValChequesCheq, EdtValLote})
    e->SetValue(0);
  TbBaixa->Tag = 0;
}

void TfmBaixaPeriodo::SbDesistirClick(TObject*) {
  Limpa();
  for (TEdit* e : {EdtConta, EdtClasse, EdtHist, EdtSit}) e->SetText("");
}

void TfmBaixaPeriodo::SbConfirmarClick(TObject*) {
  for (TClientDataSet* d : {TbBaixa, TbCheque, TbAntec})
    if (d->Active()) d->CheckBrowseMode();
  {
    String obs = EdtObs->Text();
    std::replace(obs.begin(), obs.end(), '\'', '"');
    if (obs != EdtObs->Text()) EdtObs->SetText(obs);
  }
  Pagar::TBaixaPeriodo b;
  b.Conta = Trim(EdtConta->Text());
  b.Banco = Trim(EdtBanco->Text());
  b.Classe = Trim(EdtClasse->Text());
  b.Historico = Trim(EdtHist->Text());
  b.Documento = Trim(EdtDocto->Text());
  b.Situacao = Trim(EdtSit->Text());
  b.Obs = EdtObs->Text();
  b.FornecedorFiltro = Trim(edtCodCliente->Text());
  b.Pendente = CbPendente->Checked();
  b.Devolucoes = RgTipoAnt->ItemIndex() == 1;
  b.DataPag = pagar::DataDe(dtDataPag);
  b.DataCont = pagar::DataDe(DtCont);
  b.ValorCheques = EdtValCheque->Value();
  b.Lote = EdtValLote->Value();
  b.Total = edtTotal->Value();
  {
    Marca m(TbBaixa);
    for (TbBaixa->First(); !TbBaixa->Eof(); TbBaixa->Next()) {
      Pagar::TTituloPeriodo t;
      t.Numero = S(TbBaixa, "NUMERO");
      t.Emp = S(TbBaixa, "EMP");
      t.CodCre = S(TbBaixa, "CODCRE");
      t.Nome = S(TbBaixa, "NOME");
      t.Classe = S(TbBaixa, "CLASSE");
      t.Dupli = S(TbBaixa, "DUPLI");
      t.Obs = TbBaixa->FieldByName("OBS")->AsString();
      t.Bloqueio = S(TbBaixa, "BLOQUEIO");
      t.Entrada = D(TbBaixa, "ENTRADA");
      t.Saldo = F(TbBaixa, "SALDO");
      t.Juros = F(TbBaixa, "JUROS");
      t.Desconto = F(TbBaixa, "DESCONTO");
      t.ValDev = F(TbBaixa, "VAL_DEV");
      t.ValAnt = F(TbBaixa, "VAL_ANT");
      t.ValorPago = F(TbBaixa, "VALOR_PAGO");
      b.Titulos.push_back(t);
    }
  }
  if (TbCheque->Active()) {
    Marca m(TbCheque);
    for (TbCheque->First(); !TbCheque->Eof(); TbCheque->Next())
      if (S(TbCheque, "Pagar") == "S")
        b.Cheques.push_back({S(TbCheque, "Numero"), S(TbCheque, "Empresa"), S(TbCheque, "Classe"),
                             S(TbCheque, "Duplicata"), S(TbCheque, "Codcli"), D(TbCheque, "Emissao"),
                             F(TbCheque, "Valor")});
  }
  if (TbAntec->Active()) {
    Marca m(TbAntec);
    for (TbAntec->First(); !TbAntec->Eof(); TbAntec->Next())
      if (S(TbAntec, "SEL") == "S")
        b.Creditos.push_back({S(TbAntec, "NUMERO"), S(TbAntec, "EMP"), D(TbAntec, "EMISSAO"), F(TbAntec, "SALDO")});
  }
  if (PanelAntecipa->Visible()) {
    b.Antecipacao.Ativa = true;
    b.Antecipacao.Numero = Trim(EdtNumeroAnt->Text());
    b.Antecipacao.CodCre = Trim(edtCodFornAnt->Text());
    b.Antecipacao.Classe = Trim(EdtCodClasseAnt->Text());
    b.Antecipacao.Situacao = Trim(EdtSitDupAnt->Text());
    b.Antecipacao.Emissao = pagar::DataDe(dtEmissaoAnt);
    b.Antecipacao.Vencto = pagar::DataDe(dtVencimentoAnt);
    b.Antecipacao.Valor = EdtValorAnt->Value();
  }

  // The closed-period check of "CT" reads the current row of the shared account table.
  if (!b.Conta.empty() && Tabela && Tabela->TbCadConta && Tabela->TbCadConta->Active())
    Tabela->TbCadConta->Locate("CONTA", Variant(b.Conta));
  if (Contabil::PeriodoConciliado(b.DataCont, "CX") || Contabil::PeriodoConciliado(b.DataCont, "CT")) return;
  const Pagar::TRecusa r = Pagar::ChecaBaixaPeriodo(b);
  if (!r.Mensagem.empty()) {
    Mensagem(r.Mensagem);
    if (!r.Foco.empty())
      if (auto* c = dynamic_cast<TWinControl*>(FindComponent(r.Foco)); c && c->CanFocus()) SetActiveControl(c);
    return;
  }
  String lanc;
  try {
    lanc = Pagar::GravaBaixaPeriodo(b, this);
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  for (TEdit* e : {EdtNumeroAnt, edtCodFornAnt, EdtCodClasseAnt, EdtSitDupAnt}) e->SetText("");
  dtEmissaoAnt->SetText("");
  dtVencimentoAnt->SetText("");
  Mensagem("Concluído. Lançamento " + lanc);
  Limpa();
}
