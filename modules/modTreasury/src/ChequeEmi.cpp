#include "ChequeEmi.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "Comum.h"
#include "Contabil.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Conversoes.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Receber.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Sql.h"
#include "ImpCheque.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/registry.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using Funcoes::consulta::Abre;
using Funcoes::consulta::Executa;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Primeiro;
using Funcoes::consulta::Texto;

VX_LAYOUT(TfmEmissao,
          VX_MEMBERS(TbCheque, TbPagto, QryDup, QryConsulta, DsCheque, DsPagto, DsDup, DsConsulta, prReport,
                     prTxReport, PageControl1, TabAcesso, TabEmissao, DtCIni, DtCFim, EdtCCodBan, EdtCConta,
                     EdtCCodFor, EdtCCheque, RgCStatus, BitBtn3, DBGrid1, EdtConta, EdtBanco, EdtDocto, EdtCodClasse,
                     EdtDesClasse, EdtOpera, EdtHist, EdtDesHist, EdtDesNom, EdtObs, EdtHistAnt, EdtDesHistAnt,
                     EdtContaDep, PqConta, PqClasse, PqHist, PqFornecedor, PqHistAnt, PqContaDep, PqCliente, PqHist1,
                     DtEmissao, DtVencto, DtDeposito, EdtValor, EdtTotal, CbPendente, RgTipo, RgTpImpressora, BitBtn8,
                     BitBtn2, BitBtn7, BitBtn1, BitBtn9, BtnImprimir, BitBtn6, PnlAntecipado, PnlDeposito, DBGrid2,
                     GbSelecao, DtEmiIni, DtEmiFim, DtVenIni, DtVenFim, edtCodCliente, EdtNomeCliente, EdtHist1, EdtAP,
                     CbEmpresa, BitBtn5, BitBtn4, wwDBGrid1)
              VX_HANDLERS(FormCreate, FormClose, EdtContaChange, EdtContaExit, PqContaFechaPesquisa, EdtDoctoEnter,
                          EdtDoctoExit, DtEmissaoEnter, DtVenctoEnter, DtDepositoEnter, EdtCodClasseChange,
                          EdtCodClasseExit, PqClasseFechaPesquisa, EdtHistChange, EdtHistExit, PqHistFechaPesquisa,
                          EdtHistAntChange, EdtHistAntExit, PqHistAntFechaPesquisa, PqContaDepFechaPesquisa,
                          PqFornecedorFechaPesquisa, EdtDesNomExit, RgTipoClick, BitBtn8Click, BitBtn2Click,
                          BitBtn7Click, BitBtn1Click, BitBtn9Click, BtnImprimirClick, BitBtn6Click, BitBtn3Click,
                          DBGrid1DblClick, edtCodClienteChange, edtCodClienteExit, PqClienteFechaPesquisa,
                          PqHist1FechaPesquisa, BitBtn5Click, BitBtn4Click, TbPagtoBeforePost, TbPagtoAfterPost,
                          wwDBGrid1Exit))

namespace {
enum { kPagtoAP, kAntecipado, kSimples, kDeposito };
String T(TCustomEdit* e) { return Trim(e->Text()); }
String F(TDataSet* d, const char* n) { return d->FieldByName(n)->AsString(); }
double V(TDataSet* d, const char* n) { return d->FieldByName(n)->AsFloat(); }
void Foca(TForm* f, TWinControl* c) {
  if (c && c->CanFocus()) f->SetActiveControl(c);
}
String Sufixo() {
  const String t = Funcoes::DBLocal("PAGTO");
  return t.size() > 5 ? t.substr(5) : String();
}
// The suffixes of the companies open to the user ("_001", ...), those "Todas Empresas" lists.
std::vector<String> SufixosUsuario() {
  std::vector<String> r;
  for (auto& l : Abre(Funcoes::UnionTodasEmpresas("SELECT '{}' AS EMPRESA FROM EMPRESA WHERE EMP_PAT = '{}'", "PAGTO", true)))
    r.push_back(Trim(Texto(l[0])));
  return r;
}
// The physical table of a company given its suffix ("PAGTO" + "_001"). A suffix that is not one of
// the user's companies never becomes a table name.
String Tab(const String& raiz, const String& sufixo) {
  if (sufixo.empty() || sufixo == Sufixo()) return Funcoes::DBLocal(raiz);
  for (const String& s : SufixosUsuario())
    if (s == sufixo) return raiz + sufixo;
  throw std::runtime_error("Empresa " + sufixo + " não liberada para o usuário.");
}
// The text once per company of the user ("Todas Empresas") or for the current company.
String PorEmpresa(const String& sql, bool todas) {
  return todas ? Funcoes::UnionTodasEmpresas(sql, "PAGTO", true) : Funcoes::DBLocal_SQL(sql);
}
}  // namespace

TfmEmissao::TfmEmissao(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

String TfmEmissao::Mes_Extenso(int mes) {
  static const char* nomes[] = {"JANEIRO", "FEVEREIRO", "MARCO",    "ABRIL",   "MAIO",     "JUNHO",
                                "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
  return mes >= 1 && mes <= 12 ? String(nomes[mes - 1]) : String();
}

void TfmEmissao::FormCreate(TObject*) {
  Tabela->AbreTabela("tbsubGrupo", false);
  Tabela->AbreTabela("tbBanco", false);
  Tabela->AbreTabela("TbCadConta", false);
  sParamFAC80 = Funcoes::BuscaParametro("FAC", 80);
  if (Trim(sParamFAC80).empty()) sParamFAC80 = "00000";
  sParamFIN80 = Funcoes::BuscaParametro("FIN", 80);
  sParamFIN100 = Funcoes::BuscaParametro("FIN", 100);
  auto& c = TbCheque->FieldDefs();
  c.Add("Lacto", ftString, 7);
  c.Add("Numero", ftString, 8);
  c.Add("Total", ftCurrency);
  c.Add("Descricao", ftString, 100);
  c.Add("Nome", ftString, 50);
  c.Add("Banco", ftString, 3);
  c.Add("Cidade", ftString, 30);
  c.Add("Classe", ftString, 6);
  c.Add("Dia", ftString, 2);
  c.Add("Mes", ftString, 10);
  c.Add("Ano", ftString, 4);
  c.Add("Dt_Ven", ftDate);
  c.Add("Conta", ftString, 13);
  c.Add("Agencia", ftString, 7);
  c.Add("Data", ftDate);
  c.Add("Historico", ftString, 4);
  c.Add("CNPJ", ftString, 20);
  c.Add("Obs", ftString, 100);
  TbCheque->CreateDataSet();
  auto& p = TbPagto->FieldDefs();
  p.Add("Baixar", ftString, 1);
  p.Add("Numero", ftString, 6);
  p.Add("CodCre", ftString, 5);
  p.Add("Nome", ftString, 50);
  p.Add("Dt_Vencto", ftDate);
  p.Add("Dt_Emissao", ftDate);
  p.Add("Valor", ftFloat);
  p.Add("Valor_Pago", ftCurrency);
  p.Add("Val_Pag_Cheque", ftCurrency);
  p.Add("NF", ftString, 15);
  p.Add("Dupli", ftString, 18);
  p.Add("Classe", ftString, 6);
  p.Add("Historico", ftString, 4);
  p.Add("Empresa", ftString, 4);
  p.Add("Saldo", ftCurrency);
  TbPagto->CreateDataSet();
  if (auto* f = dynamic_cast<TNumericField*>(TbPagto->FieldByName("Valor"))) f->SetDisplayFormat("#,##0.00");
  PqClasse->Filtro().Add("TP_CONTA <> 'T'");
  DtCIni->SetDate(EncodeDate(2000, 1, 1));
  DtCFim->SetDate(EncodeDate(2050, 1, 1));
  DtEmiIni->SetDate(EncodeDate(1980, 1, 1));
  DtEmiFim->SetDate(EncodeDate(2050, 12, 31));
  DtVenIni->SetDate(EncodeDate(1980, 1, 1));
  DtVenFim->SetDate(EncodeDate(2050, 12, 31));
  DtEmissao->SetDate(Date());
  DtVencto->SetDate(Date());
  ImpCheque = new TImpCheque(this);
  ImpCheque->SetModelo(chqChronos);
  PageControl1->SetActivePage(TabEmissao);
}

void TfmEmissao::FormClose(TObject*, TCloseAction& Action) {
  if (Tabela) {
    Tabela->FechaTabela("tbsubGrupo");
    Tabela->FechaTabela("tbBanco");
    Tabela->FechaTabela("TbCadConta");
  }
  Action = caFree;
}

// ---------------------------------------------------------------- the cheque panel

void TfmEmissao::EdtContaChange(TObject*) {
  EdtBanco->SetText(Trim(Primeiro("SELECT BANCO FROM " + Funcoes::DBLocal("CADCONTA") + " WHERE CONTA = :C",
                                  {{"C", Variant(T(EdtConta))}})));
}
void TfmEmissao::EdtContaExit(TObject*) {
  if (T(EdtConta).empty()) {
    PqConta->AbrePesquisa();
  } else if (!Funcoes::ExisteChave("CADCONTA", "CONTA", T(EdtConta))) {
    tesouraria::Aviso(this, "Conta Inválida.");
    Foca(this, EdtConta);
  }
}
void TfmEmissao::PqContaFechaPesquisa(TObject*) {
  EdtConta->SetText(Trim(PqConta->RetornoPesquisa("CONTA").AsString()));
  EdtBanco->SetText(Trim(PqConta->RetornoPesquisa("BANCO").AsString()));
  Foca(this, EdtConta);
}

String TfmEmissao::ProximoCheque() const {
  const String conta = T(EdtConta), banco = T(EdtBanco), tab = Funcoes::DBLocal("CHEQUE_PRE");
  const String chave = Primeiro("SELECT MAX(CHAVE) FROM " + tab + " WHERE CONTA = :C AND BANCO = :B",
                                {{"C", Variant(conta)}, {"B", Variant(banco)}});
  String ultimo = Trim(Primeiro("SELECT NUMERO FROM " + tab + " WHERE CHAVE = :K", {{"K", Variant(chave)}}));
  long long n = 0;
  for (char ch : ultimo)
    if (ch >= '0' && ch <= '9') n = n * 10 + (ch - '0');
    else break;
  auto pad = [](long long v) {
    String s = IntToStr(v);
    while (s.size() < 6) s = "0" + s;
    return s;
  };
  String r = pad(++n);
  while (Funcoes::consulta::TemLinha("SELECT 1 FROM " + tab + " WHERE CONTA = :C AND BANCO = :B AND NUMERO = :N",
                                     {{"C", Variant(conta)}, {"B", Variant(banco)}, {"N", Variant(r)}}))
    r = pad(++n);
  return r;
}

void TfmEmissao::EdtDoctoEnter(TObject*) { EdtDocto->SetText(ProximoCheque()); }
void TfmEmissao::EdtDoctoExit(TObject*) {
  if (T(EdtDocto).empty()) return Foca(this, EdtDocto);
  if (Funcoes::consulta::TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("CHEQUE_PRE") + " WHERE CONTA = :C AND NUMERO = :N",
                                  {{"C", Variant(T(EdtConta))}, {"N", Variant(T(EdtDocto))}})) {
    tesouraria::Aviso(this, "Cheque já Gerado.");
    EdtDocto->SetText("");
    Foca(this, EdtDocto);
  }
}
void TfmEmissao::DtEmissaoEnter(TObject*) { DtEmissao->SetDate(Date()); }
void TfmEmissao::DtVenctoEnter(TObject*) { DtVencto->SetDate(Date()); }
void TfmEmissao::DtDepositoEnter(TObject*) { DtDeposito->SetDate(Date()); }

void TfmEmissao::EdtCodClasseChange(TObject*) {
  auto r = Abre("SELECT DESCRICAO, OPERACAO FROM " + Funcoes::DBLocal("SUBGRUPO") + " WHERE CODIGO = :C",
                {{"C", Variant(T(EdtCodClasse))}}, 1);
  EdtDesClasse->SetText(r.empty() ? String() : Trim(Texto(r[0][0])));
  EdtOpera->SetText(r.empty() ? String() : Trim(Texto(r[0][1])));
}
void TfmEmissao::EdtCodClasseExit(TObject*) {
  if (T(EdtCodClasse).empty()) {
    PqClasse->AbrePesquisa();
  } else if (!Funcoes::ExisteChave("SUBGRUPO", "CODIGO", T(EdtCodClasse))) {
    tesouraria::Aviso(this, "Classe Gerencial Inválida.");
    Foca(this, EdtCodClasse);
  }
}
void TfmEmissao::PqClasseFechaPesquisa(TObject*) {
  EdtCodClasse->SetText(Trim(PqClasse->RetornoPesquisa("CODIGO").AsString()));
}

void TfmEmissao::EdtHistChange(TObject*) {
  EdtDesHist->SetText(Funcoes::consulta::Descricao("HISTCP", "DESCRICAO", "HISTORICO", T(EdtHist)));
  CbPendente->SetChecked(Funcoes::LancamentoPendente(T(EdtConta), T(EdtHist)) == "S");
}
void TfmEmissao::EdtHistExit(TObject*) {
  if (T(EdtHist).empty()) {
    PqHist->AbrePesquisa();
  } else if (!Funcoes::ExisteChave("HISTCP", "HISTORICO", T(EdtHist))) {
    tesouraria::Aviso(this, "Histórico Inválido.");
    Foca(this, EdtHist);
  }
}
void TfmEmissao::PqHistFechaPesquisa(TObject*) { EdtHist->SetText(Trim(PqHist->RetornoPesquisa("HISTORICO").AsString())); }

void TfmEmissao::EdtHistAntChange(TObject*) {
  EdtDesHistAnt->SetText(Funcoes::consulta::Descricao("HISTCP", "DESCRICAO", "HISTORICO", T(EdtHistAnt)));
}
void TfmEmissao::EdtHistAntExit(TObject*) {
  if (T(EdtHistAnt).empty()) {
    PqHistAnt->AbrePesquisa();
  } else if (!Funcoes::ExisteChave("HISTCP", "HISTORICO", T(EdtHistAnt))) {
    tesouraria::Aviso(this, "Histórico Inválido.");
    Foca(this, EdtHistAnt);
  }
}
void TfmEmissao::PqHistAntFechaPesquisa(TObject*) {
  EdtHistAnt->SetText(Trim(PqHistAnt->RetornoPesquisa("HISTORICO").AsString()));
}
void TfmEmissao::PqContaDepFechaPesquisa(TObject*) {
  EdtContaDep->SetText(Trim(PqContaDep->RetornoPesquisa("CONTA").AsString()));
}
void TfmEmissao::PqFornecedorFechaPesquisa(TObject*) {
  EdtDesNom->SetText(Trim(PqFornecedor->RetornoPesquisa("NOME").AsString()));
  vChequeCodCre = Trim(PqFornecedor->RetornoPesquisa("CODCLI").AsString());
}
void TfmEmissao::EdtDesNomExit(TObject*) { EdtObs->SetText("PAGTO DE CHEQUE A " + T(EdtDesNom)); }

void TfmEmissao::RgTipoClick(TObject*) {
  LimpaGrade();
  GbSelecao->SetEnabled(false);
  PnlAntecipado->SetVisible(false);
  PnlDeposito->SetVisible(false);
  switch (RgTipo->ItemIndex()) {
    case kPagtoAP: GbSelecao->SetEnabled(true); break;
    case kAntecipado: PnlAntecipado->SetVisible(true); break;
    case kDeposito:
      PnlDeposito->SetVisible(true);
      DtDeposito->SetDate(DtVencto->Date());
      break;
  }
}

String TfmEmissao::Agencia(const String& conta) const {
  String a = Trim(Primeiro("SELECT AGENCIA FROM " + Funcoes::DBLocal("CADCONTA") + " WHERE CONTA = :C AND BANCO = :B",
                           {{"C", Variant(conta)}, {"B", Variant(T(EdtBanco))}}));
  return a;
}

void TfmEmissao::AdicionaLista(const String& lanc, const String& numero, double valor, const String& nome,
                               const String& cnpj, const String& banco, const String& conta, TDateTime emissao,
                               TDateTime vencto, const String& classe, const String& historico, const String& obs) {
  const String dia = FormatDateTime("dd/mm/yyyy", emissao);
  const String agencia = Trim(Primeiro("SELECT AGENCIA FROM " + Funcoes::DBLocal("CADCONTA") +
                                           " WHERE CONTA = :C AND BANCO = :B",
                                       {{"C", Variant(conta)}, {"B", Variant(banco)}}));
  TbCheque->Append();
  auto s = [&](const char* n, const String& v) { TbCheque->FieldByName(n)->SetAsString(v); };
  s("Lacto", lanc);
  s("Numero", numero);
  TbCheque->FieldByName("Total")->SetAsFloat(valor);
  s("Descricao", UpperCase(Funcoes::Extenso(FormatFloat("0.00", valor))));
  s("Nome", nome.substr(0, 50));
  s("CNPJ", cnpj);
  s("Banco", banco);
  s("Cidade", Trim(Tabela->tbEmpresa->FieldByName("EMP_CIDADE")->AsString()));
  s("Classe", classe);
  s("Historico", historico);
  s("Dia", dia.substr(0, 2));
  s("Mes", Mes_Extenso(StrToIntDef(dia.substr(3, 2), 0)));
  s("Ano", dia.substr(6, 4));
  TbCheque->FieldByName("Data")->SetAsDateTime(emissao);
  if (vencto > 0) TbCheque->FieldByName("Dt_Ven")->SetAsDateTime(vencto);
  s("Conta", conta);
  s("Agencia", agencia);
  s("Obs", obs.substr(0, 100));
  TbCheque->Post();
}

// ---------------------------------------------------------------- issue

// The parts of the cheque amount applied to the ticked payables, in grid order.
std::vector<TfmEmissao::TParte> TfmEmissao::Partes(double total) {
  std::vector<TParte> r;
  double resto = tesouraria::Arred2(total);
  TbPagto->DisableControls();
  for (TbPagto->First(); !TbPagto->Eof(); TbPagto->Next()) {
    if (F(TbPagto, "Baixar") != "S") continue;
    TParte p{Trim(F(TbPagto, "Numero")), Trim(F(TbPagto, "Empresa")), Trim(F(TbPagto, "CodCre")),
             Trim(F(TbPagto, "Dupli")), 0, tesouraria::Arred2(V(TbPagto, "Valor"))};
    if (resto > 0) {
      p.valor = std::min(p.linha, resto);
      resto = tesouraria::Arred2(resto - p.valor);
    }
    r.push_back(p);
  }
  TbPagto->EnableControls();
  return r;
}

bool TfmEmissao::BaixaAP(const std::vector<TParte>& partes, double valor) {
  const String numero = T(EdtDocto), conta = T(EdtConta), classe = T(EdtCodClasse), hist = T(EdtHist);
  const TDateTime emissao = DtEmissao->Date(), vencto = DtVencto->Date();
  {
    TContabil c;
    for (const TParte& p : partes)
      if (p.valor > 0)
        c.SetContabilidadeFinan(vLanc, numero, p.dupli, conta, p.codcre, "+", "PP", classe, hist, p.valor, emissao, "000",
                                T(EdtObs));
    if (!c.ConfirmaDadosContabilidade(0)) return false;
    c.GravaContabilidadeFinan();
  }
  for (const TParte& p : partes) {
    if (p.valor <= 0) continue;
    Executa("UPDATE " + Tab("PAGTO", p.empresa) + " SET VAL_PAG = COALESCE(VAL_PAG, 0) + :V WHERE NUM_AP = :A",
            {{"V", Variant(p.valor)}, {"A", Variant(p.numero)}});
    Executa("INSERT INTO " + Tab("PAGTO1", p.empresa) +
                " (DOCTO, DT_LAN, NUM_AP, CLASSE, HISTORICO, LANCAMENTO, VAL_PAG, JURO, VAL_DEV, DESCONTO)"
                " VALUES (:D, :DL, :A, :C, :H, :L, :V, 0, 0, 0)",
            {{"D", Variant(numero)},
             {"DL", tesouraria::Dia(emissao)},
             {"A", Variant(p.numero)},
             {"C", Variant(classe)},
             {"H", Variant(hist)},
             {"L", Variant(vLanc)},
             {"V", Variant(p.valor)}});
    Funcoes::GeraLog("BAIXA PAGAR", "EMISSAO CHEQUE BAIXA A.P.  NR.: " + p.numero, Funcoes::oplMovimentacao, p.numero,
                     this);
  }
  Contabil::LancaContaCorrente(vLanc, numero, "", conta, classe, hist, "P", CbPendente->Checked() ? "S" : "N", "-",
                               T(EdtObs).substr(0, 100), valor, emissao, vencto, vencto, "CH");
  return true;
}

bool TfmEmissao::GeraAntecipacao(String& numAp) {
  const String numero = T(EdtDocto), conta = T(EdtConta), classe = T(EdtCodClasse), hist = T(EdtHist);
  const TDateTime emissao = DtEmissao->Date(), vencto = DtVencto->Date();
  const double valor = EdtValor->Value();
  numAp = Funcoes::Proximo("PAGTO", "NUM_AP", 6);
  const String where = "CONTA = :C AND HISTORICO = :H AND CLASSE = '0' AND CARTEIRA = '0'";
  const String debito = tesouraria::ContaContabil(where, {{"C", Variant(conta)}, {"H", Variant(T(EdtHistAnt))}});
  const String credito = tesouraria::ContaContabil(where, {{"C", Variant(conta)}, {"H", Variant(hist)}});
  // The advance is not written in part: a refused apportionment stops the issue.
  if (!Contabil::SetRateioClasse(numAp, classe, "CP", Currency(valor), "0", true, 0, true)) return false;
  {
    TContabil c;
    c.SetContabilidadeFinan(vLanc, numero, numAp, credito, debito, "+", "AP", classe, hist, valor, emissao, "000",
                            T(EdtObs));
    if (!c.ConfirmaDadosContabilidade(0)) return false;
    c.GravaContabilidadeFinan();
  }
  Executa("INSERT INTO " + Funcoes::DBLocal("PAGTO") +
              " (CODCRE, DT_EMI, DOCTO, DUPLI, DT_VEN, NUM_OS, NUM_AP, BANCO, VALOR, VAL_NOTA, VAL_DEV, DT_ATUAL, OBS,"
              " VAL_PAG, VALOR_ORIG, DATA_ORIG, ICM, IPI, VAL_IPI, STATUS, BLOQUEIO, JUROS, DESCONTO, VAL_ICM, SITUACAO,"
              " HISTORICO) VALUES (:CR, :DE, :DO, :DU, :DV, :OS, :AP, :BA, :V1, :V2, 0, :DA, :OB, 0, :V3, :DV2, 0, 0, 0,"
              " 'A', 'N', 0, 0, 0, '0', :HI)",
          {{"CR", Variant(fornecedor_)},
           {"DE", tesouraria::Dia(emissao)},
           {"DO", Variant(numero)},
           {"DU", Variant(numero)},
           {"DV", tesouraria::Dia(vencto)},
           {"OS", Variant(classe)},
           {"AP", Variant(numAp)},
           {"BA", Variant(T(EdtBanco))},
           {"V1", Variant(valor)},
           {"V2", Variant(valor)},
           {"DA", tesouraria::Dia(Date())},
           {"OB", Variant(T(EdtObs).substr(0, 100))},
           {"V3", Variant(valor)},
           {"DV2", tesouraria::Dia(vencto)},
           {"HI", Variant(hist)}});
  Contabil::LancaContaCorrente(vLanc, numero, "", conta, classe, hist, "P", CbPendente->Checked() ? "S" : "N", "-",
                               T(EdtObs).substr(0, 100), valor, emissao, vencto, vencto, "CH");
  return true;
}

bool TfmEmissao::BaixaSimples() {
  const String numero = T(EdtDocto), conta = T(EdtConta), classe = T(EdtCodClasse), hist = T(EdtHist);
  const TDateTime emissao = DtEmissao->Date(), vencto = DtVencto->Date();
  const double valor = EdtValor->Value();
  const String where = "CONTA = :C AND HISTORICO = :H AND CLASSE = '0' AND CARTEIRA = '0'";
  const String credito = tesouraria::ContaContabil(where, {{"C", Variant(conta)}, {"H", Variant(hist)}});
  const String debito = tesouraria::ContaContabil(where, {{"C", Variant(String("0"))}, {"H", Variant(hist)}});
  {
    TContabil c;
    c.SetContabilidadeFinan(vLanc, numero, numero, credito, debito, "-", "CC", classe, hist, valor, emissao, "000-00",
                            "");
    if (!c.ConfirmaDadosContabilidade(0)) return false;
    c.GravaContabilidadeFinan();
  }
  Contabil::LancaContaCorrente(vLanc, numero, "", conta, classe, hist, "P", CbPendente->Checked() ? "S" : "N", "-",
                               T(EdtObs).substr(0, 100), valor, emissao, vencto, vencto, "CH");
  if (Trim(sParamFIN80) == "S" && (T(EdtOpera) == "-" || Trim(sParamFIN100) == "S"))
    Contabil::SetRateioClasse(vLanc, classe, "CC", Currency(valor), "0", true, emissao, true);
  return true;
}

bool TfmEmissao::LancaDeposito() {
  const String numero = T(EdtDocto), conta = T(EdtConta), dep = T(EdtContaDep), classe = T(EdtCodClasse),
               hist = T(EdtHist);
  const TDateTime emissao = DtEmissao->Date(), vencto = DtVencto->Date(), deposito = DtDeposito->Date();
  const double valor = EdtValor->Value();
  auto lado = [&](const String& c) {
    String r = tesouraria::ContaContabil("CONTA = :C", {{"C", Variant(c)}});
    String h = tesouraria::ContaContabil("CONTA = :C AND HISTORICO = :H", {{"C", Variant(c)}, {"H", Variant(hist)}});
    return h.empty() ? r : h;
  };
  {
    TContabil c;
    c.SetContabilidadeFinan(vLanc, numero, numero, lado(conta), lado(dep), "-", "CC", classe, hist, valor, emissao, "000",
                            "EMISSÃO DE CHEQUE NR: " + numero + ".(DEPOSITO).");
    if (!c.ConfirmaDadosContabilidade(0)) return false;
    c.GravaContabilidadeFinan();
  }
  Contabil::LancaContaCorrente(vLanc, numero, "", conta, classe, hist, "P", CbPendente->Checked() ? "S" : "N", "-",
                               T(EdtObs).substr(0, 100), valor, emissao, vencto, vencto, "CH");
  Contabil::LancaContaCorrente(vLanc, numero, "", dep, classe, hist, "P", "N", "+", T(EdtObs).substr(0, 100), valor,
                               emissao, deposito, deposito, "CH");
  return true;
}

void TfmEmissao::GravaCheque(const String& lanc, const String& numero, double valor, const String& fornecedor,
                             const String& duplicata, const std::vector<TParte>& partes, bool comChave) {
  const String banco = T(EdtBanco), conta = T(EdtConta);
  const Funcoes::consulta::Parametros cheque{{"N", Variant(numero)}, {"B", Variant(banco)}, {"C", Variant(conta)}};
  Executa("DELETE FROM " + Funcoes::DBLocal("CHEQUE_PRE") + " WHERE NUMERO = :N AND BANCO = :B AND CONTA = :C", cheque);
  Executa("DELETE FROM " + Funcoes::DBLocal("CHEQUE_DUP") + " WHERE NUMERO = :N AND BANCO = :B AND CONTA = :C", cheque);
  String agencia = Agencia(conta);
  if (agencia.empty()) agencia = "0000";
  Executa("INSERT INTO " + Funcoes::DBLocal("CHEQUE_PRE") +
              " (CHAVE, BANCO, CONTA, NUMERO, AGENCIA, VALOR, EMISSOR, CLIENTE, TIPO, FORNECEDOR, EMISSAO, VENCIMENTO,"
              " DUPLICATA, STATUS, OBS) VALUES (:K, :B, :C, :N, :A, :V, :E, :CL, 'P', :F, :DE, :DV, :DU, 'P', :O)",
          {{"K", Variant(lanc)},
           {"B", Variant(banco)},
           {"C", Variant(conta)},
           {"N", Variant(numero)},
           {"A", Variant(agencia)},
           {"V", Variant(valor)},
           {"E", Variant(Trim(Tabela->tbEmpresa->FieldByName("EMP_NOME")->AsString()).substr(0, 50))},
           {"CL", Variant(Trim(sParamFAC80))},
           {"F", Variant(fornecedor)},
           {"DE", tesouraria::Dia(DtEmissao->Date())},
           {"DV", tesouraria::Dia(DtVencto->Date())},
           {"DU", Variant(duplicata)},
           {"O", Variant(T(EdtObs).substr(0, 50))}});
  for (const TParte& p : partes)
    Executa("INSERT INTO " + Funcoes::DBLocal("CHEQUE_DUP") +
                " (BANCO, CONTA, NUMERO, DUPLI, CHAVE, JUROS, VALOR) VALUES (:B, :C, :N, :D, :K, 0, :V)",
            {{"B", Variant(banco)},
             {"C", Variant(conta)},
             {"N", Variant(numero)},
             {"D", Variant(p.numero)},
             {"K", comChave ? Variant(lanc) : Variant()},
             {"V", Variant(p.linha)}});
}

void TfmEmissao::BitBtn8Click(TObject*) {
  if (TbPagto->State() == dsEdit || TbPagto->State() == dsInsert) TbPagto->Post();
  const TDateTime emissao = DtEmissao->Date(), vencto = DtVencto->Date();
  auto recusa = [&](TWinControl* c, const String& texto) {
    tesouraria::Aviso(this, texto);
    Foca(this, c);
  };
  if (Contabil::PeriodoConciliado(emissao, "CX")) return;
  if (vencto <= 0) return recusa(DtVencto, "Vencimento inválido.");
  const String conta = T(EdtConta), numero = T(EdtDocto), classe = T(EdtCodClasse), hist = T(EdtHist),
               nome = T(EdtDesNom);
  if (conta.empty() || !Funcoes::ExisteChave("CADCONTA", "CONTA", conta)) return recusa(EdtConta, "Conta Inválida.");
  if (numero.empty()) return recusa(EdtDocto, "Nº do Cheque Inválido.");
  if (classe.empty() || !Funcoes::ExisteChave("SUBGRUPO", "CODIGO", classe))
    return recusa(EdtCodClasse, "Classe Gerencial Inválida.");
  if (Trim(Primeiro("SELECT TP_CONTA FROM " + Funcoes::DBLocal("SUBGRUPO") + " WHERE CODIGO = :C",
                    {{"C", Variant(classe)}})) == "T")
    return recusa(EdtCodClasse, "Classe Inválida. Não é possível lançar com classe do tipo Título.");
  if (hist.empty() || !Funcoes::ExisteChave("HISTCP", "HISTORICO", hist)) return recusa(EdtHist, "Histórico Inválido.");
  if (nome.empty()) return recusa(EdtDesNom, "Credor Inválido.");
  const double valor = tesouraria::Arred2(EdtValor->Value());
  if (valor <= 0) return recusa(EdtValor, "O Valor deve ser maior que Zero.");
  const int tipo = RgTipo->ItemIndex();
  std::vector<TParte> partes;
  if (tipo == kPagtoAP) {
    partes = Partes(valor);
    if (partes.empty()) return recusa(nullptr, "Para Fazer Pagamento de AP é necessário selecionar ao menos uma AP.");
  }
  // The payee: the one picked with the search, else the registered entity of that exact name.
  String fornecedor = vChequeCodCre, cnpj;
  if (fornecedor.empty()) {
    auto r = Abre("SELECT CODCLI FROM " + Funcoes::DBLocal("ENTIDADE") + " WHERE NOME = :N", {{"N", Variant(nome)}}, 2);
    if (r.size() == 1) fornecedor = Trim(Texto(r[0][0]));
  }
  if (tipo == kAntecipado) {
    if (fornecedor.empty())
      return recusa(EdtDesNom, "Para Fazer Pagamento de Antecipação é necessário Selecionar um Fornecedor F4.");
    if (!Funcoes::ExisteChave("HISTCP", "HISTORICO", T(EdtHistAnt)))
      return recusa(EdtHistAnt, "Histórico de Antecipação Inválido.");
  }
  if (tipo == kDeposito) {
    if (T(EdtContaDep).empty()) return recusa(EdtContaDep, "Conta de Depósito não Encontrada. Operação Cancelada.");
    if (!Funcoes::ExisteChave("CADCONTA", "CONTA", T(EdtContaDep))) return recusa(EdtContaDep, "Conta Inválida.");
  }
  if (fornecedor.empty()) return recusa(EdtDesNom, "Credor não cadastrado. Escolha o credor pela pesquisa (F4).");
  fornecedor_ = fornecedor;
  cnpj = Trim(Primeiro("SELECT CNPJ FROM " + Funcoes::DBLocal("ENTIDADE") + " WHERE CODCLI = :C", {{"C", Variant(fornecedor)}}));
  if (tipo == kPagtoAP &&
      !tesouraria::Pergunta(this, "Essa Operação Irá Baixar as Duplicatas, Lançar o Cheque e Debitar o Valor da Conta "
                                  "Corrente.\nDeseja Continuar?"))
    return;

  String duplicata;
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    vLanc = Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6);
    bool ok = false;
    switch (tipo) {
      case kPagtoAP:
        ok = BaixaAP(partes, valor);
        for (const TParte& p : partes)
          if (p.valor > 0) {
            duplicata = p.numero;
            break;
          }
        break;
      case kAntecipado: ok = GeraAntecipacao(duplicata); break;
      case kSimples: ok = BaixaSimples(); break;
      default: ok = LancaDeposito(); break;
    }
    if (!ok) Abort();
    GravaCheque(vLanc, numero, valor, fornecedor, duplicata, partes, true);
    Funcoes::GeraLog("EMISSAO CHEQUE",
                     "CHEQUE EMITIDO NUMERO:" + numero + " BANCO:" + T(EdtBanco) + " VALOR:" + FormatFloat("0.00", valor),
                     Funcoes::oplInclusao, numero, this);
    Tabela->IBDatabase->CommitRetaining();
  } catch (const EAbort&) {
    TbCheque->EmptyDataSet();
    return;
  } catch (const std::exception& e) {
    tesouraria::Aviso(this, e.what());
    return;
  }
  AdicionaLista(vLanc, numero, valor, nome, cnpj, T(EdtBanco), conta, emissao, vencto, classe, hist, T(EdtObs));
  tesouraria::Aviso(this, "Concluído. Lançamento " + vLanc);
  vChequeCodCre = "";
  EdtDocto->SetText("");
  EdtDesNom->SetText("");
  EdtObs->SetText("");
  DtEmissao->SetDate(Date());
  DtVencto->SetDate(Date());
  EdtValor->SetValue(0);
  Foca(this, EdtDocto);
  if (tipo == kPagtoAP) {
    LimpaGrade();
    Consulta("");
  }
}

// ---------------------------------------------------------------- printing

void TfmEmissao::ImprimeSerial() {
  int tipo = 0;
  {
    TRegistry reg;
    if (reg.OpenKeyReadOnly("\\Vozuv\\Parametros") && reg.ValueExists("TpImpCheque")) tipo = reg.ReadInteger("TpImpCheque");
  }
  for (TbCheque->First(); !TbCheque->Eof(); TbCheque->Next()) {
    ImpCheque->Banco = Trim(F(TbCheque, "Banco"));
    ImpCheque->Cidade = Trim(F(TbCheque, "Cidade"));
    ImpCheque->Data = DateToStr(TbCheque->FieldByName("Data")->AsDateTime());
    ImpCheque->Favorecido = Trim(F(TbCheque, "Nome"));
    ImpCheque->Valor = V(TbCheque, "Total");
    if (tipo >= 1 && tipo <= 4) ImpCheque->SetModelo(TCHQModelos(tipo));
    ImpCheque->ImprimirCheque();
  }
}

void TfmEmissao::BtnImprimirClick(TObject*) {
  if (TbCheque->IsEmpty()) return;
  if (RgTpImpressora->ItemIndex() == 1) {
    ImprimeSerial();
  } else {
    const String lacto = Trim(F(TbCheque, "Lacto"));
    auto r = Funcoes::consulta::AbreComColunas(
        PorEmpresa("SELECT P.NUM_AP, P.DOCTO, P.DUPLI, P.DT_EMI, P.DT_VEN, P.VALOR, P.CODCRE, E.NOME, P1.VAL_PAG AS"
                   " VAL_CHEQUE FROM {PAGTO} P JOIN {PAGTO1} P1 ON P1.NUM_AP = P.NUM_AP LEFT JOIN {ENTIDADE} E ON"
                   " E.CODCLI = P.CODCRE WHERE P1.LANCAMENTO = :L", true) + " ORDER BY 1",
        {{"L", Variant(lacto)}});
    QryDup->Close();
    QryDup->FieldDefs().Clear();
    QryDup->FieldDefs().Add("NUM_AP", ftString, 6);
    QryDup->FieldDefs().Add("DOCTO", ftString, 15);
    QryDup->FieldDefs().Add("DUPLI", ftString, 18);
    QryDup->FieldDefs().Add("DT_EMI", ftDate);
    QryDup->FieldDefs().Add("DT_VEN", ftDate);
    QryDup->FieldDefs().Add("VALOR", ftFloat);
    QryDup->FieldDefs().Add("CODCRE", ftString, 5);
    QryDup->FieldDefs().Add("NOME", ftString, 60);
    QryDup->FieldDefs().Add("VAL_CHEQUE", ftFloat);
    QryDup->CreateDataSet();
    for (auto& l : r.linhas) QryDup->AppendRecordValues(TRecordValues(l.begin(), l.end()));
    QryDup->First();
    TbCheque->First();
    Funcoes::Chama_Relatorio(prReport, prTxReport, "WChequeEmi_" + Trim(F(TbCheque, "Banco")), this, "", true, false, "W",
                             "", false, false, false);
  }
  TbCheque->EmptyDataSet();
  LimpaGrade();
}

void TfmEmissao::BitBtn6Click(TObject*) {
  TbCheque->First();
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WEmiRecCheque", this, "", true, false, "W", "", false, false, false);
}

void TfmEmissao::BitBtn1Click(TObject*) {
  for (TCustomEdit* e : {static_cast<TCustomEdit*>(EdtBanco), static_cast<TCustomEdit*>(EdtCodClasse),
                         static_cast<TCustomEdit*>(EdtHist), static_cast<TCustomEdit*>(EdtConta),
                         static_cast<TCustomEdit*>(EdtDocto), static_cast<TCustomEdit*>(EdtDesNom),
                         static_cast<TCustomEdit*>(EdtObs), static_cast<TCustomEdit*>(EdtAP)})
    e->SetText("");
  DtEmissao->SetDate(Date());
  DtVencto->SetDate(Date());
  EdtValor->SetValue(0);
  LimpaGrade();
  TbCheque->EmptyDataSet();
}

void TfmEmissao::BitBtn9Click(TObject*) { Close(); }

// ---------------------------------------------------------------- payables selection

void TfmEmissao::LimpaGrade() {
  carregando_ = true;
  TbPagto->EmptyDataSet();
  carregando_ = false;
  EdtTotal->SetValue(0);
}

void TfmEmissao::edtCodClienteChange(TObject*) {
  EdtNomeCliente->SetText(
      Trim(Primeiro("SELECT NOME FROM " + Funcoes::DBLocal("ENTIDADE") + " WHERE CODCLI = :C", {{"C", Variant(T(edtCodCliente))}})));
}
void TfmEmissao::edtCodClienteExit(TObject*) {
  if (!T(edtCodCliente).empty() &&
      !Funcoes::consulta::TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("ENTIDADE") + " WHERE CODCLI = :C", {{"C", Variant(T(edtCodCliente))}})) {
    tesouraria::Aviso(this, "Fornecedor Inválido.");
    Foca(this, edtCodCliente);
  }
}
void TfmEmissao::PqClienteFechaPesquisa(TObject*) {
  edtCodCliente->SetText(Trim(PqCliente->RetornoPesquisa("CODCLI").AsString()));
}
void TfmEmissao::PqHist1FechaPesquisa(TObject*) {
  EdtHist1->SetText(Trim(PqHist1->RetornoPesquisa("HISTORICO").AsString()));
}

void TfmEmissao::Consulta(const String& numAp) {
  Funcoes::consulta::Parametros p{{"E1", tesouraria::Dia(DtEmiIni->Date())},
                                  {"E2", tesouraria::Dia(DtEmiFim->Date())},
                                  {"V1", tesouraria::Dia(DtVenIni->Date())},
                                  {"V2", tesouraria::Dia(DtVenFim->Date())}};
  const String aberto =
      "(COALESCE(P.VALOR, 0) - COALESCE(P.VAL_PAG, 0) - COALESCE(P.DESCONTO, 0) + COALESCE(P.JUROS, 0) - "
      "COALESCE(P.VAL_DEV, 0))";
  String sql = "SELECT P.NUM_AP, P.CODCRE, E.NOME, P.DT_VEN, P.DT_EMI, " + aberto +
               ", P.VAL_PAG, P.DOCTO, P.DUPLI, P.NUM_OS, P.HISTORICO, '{}' AS EMPRESA FROM {PAGTO} P LEFT JOIN"
               " {ENTIDADE} E ON E.CODCLI = P.CODCRE WHERE P.DT_EMI BETWEEN :E1 AND :E2 AND P.DT_VEN BETWEEN :V1 AND :V2"
               " AND P.STATUS = 'N' AND P.BLOQUEIO = 'N'";
  if (!T(edtCodCliente).empty()) {
    sql += " AND P.CODCRE = :CR";
    p.push_back({"CR", Variant(T(edtCodCliente))});
  }
  if (!T(EdtHist1).empty()) {
    sql += " AND P.HISTORICO = :H";
    p.push_back({"H", Variant(T(EdtHist1))});
  }
  if (!numAp.empty()) {
    sql += " AND P.NUM_AP = :A";
    p.push_back({"A", Variant(numAp)});
  } else {
    sql += " AND " + aberto + " > 0";
  }
  auto linhas = Abre(PorEmpresa(sql, CbEmpresa->Checked()), p);
  carregando_ = true;
  TbPagto->DisableControls();
  try {
    for (TbPagto->First(); !TbPagto->Eof();)
      if (F(TbPagto, "Baixar") != "S") TbPagto->Delete();
      else TbPagto->Next();
    for (auto& l : linhas) {
      const String num = Trim(Texto(l[0])), suf = Trim(Texto(l[11]));
      bool tem = false;
      for (TbPagto->First(); !TbPagto->Eof() && !tem; TbPagto->Next())
        tem = Trim(F(TbPagto, "Numero")) == num && Trim(F(TbPagto, "Empresa")) == suf;
      if (tem) continue;
      const double saldo = tesouraria::Arred2(Numero(l[5]));
      TbPagto->Append();
      auto s = [&](const char* n, const Variant& v) {
        if (!v.IsNull()) TbPagto->FieldByName(n)->SetAsVariant(v);
      };
      s("Baixar", Variant(String("N")));
      s("Numero", Variant(num));
      s("CodCre", Variant(Trim(Texto(l[1]))));
      s("Nome", Variant(Trim(Texto(l[2]))));
      s("Dt_Vencto", l[3]);
      s("Dt_Emissao", l[4]);
      s("Valor", Variant(saldo));
      s("Saldo", Variant(saldo));
      s("Valor_Pago", Variant(Numero(l[6])));
      s("Val_Pag_Cheque", Variant(0.0));
      s("NF", Variant(Trim(Texto(l[7]))));
      s("Dupli", Variant(Trim(Texto(l[8]))));
      s("Classe", Variant(Trim(Texto(l[9]))));
      s("Historico", Variant(Trim(Texto(l[10]))));
      s("Empresa", Variant(suf));
      TbPagto->Post();
    }
  } catch (...) {
    carregando_ = false;
    TbPagto->EnableControls();
    throw;
  }
  carregando_ = false;
  TbPagto->EnableControls();
  TbPagto->First();
}

void TfmEmissao::BitBtn5Click(TObject*) {
  if (TbPagto->State() == dsEdit || TbPagto->State() == dsInsert) TbPagto->Post();
  try {
    Consulta(T(EdtAP));
  } catch (const std::exception& e) {
    tesouraria::Aviso(this, e.what());
  }
}

void TfmEmissao::TbPagtoBeforePost(TDataSet*) {
  if (carregando_) return;
  if (V(TbPagto, "Saldo") < V(TbPagto, "Valor")) {
    Application->MessageBox("O valor do Cheque não pode ser maior que o Saldo da Duplicata.", Caption(),
                            MB_ICONEXCLAMATION);
    TbPagto->FieldByName("Valor")->SetAsFloat(V(TbPagto, "Saldo"));
  }
}

void TfmEmissao::TbPagtoAfterPost(TDataSet*) {
  if (carregando_) return;
  long long centesimos = 0;
  TBookmark b = TbPagto->GetBookmark();
  TbPagto->DisableControls();
  for (TbPagto->First(); !TbPagto->Eof(); TbPagto->Next())
    if (F(TbPagto, "Baixar") == "S") centesimos += std::llround(V(TbPagto, "Valor") * 100);
  TbPagto->GotoBookmark(b);
  TbPagto->FreeBookmark(b);
  TbPagto->EnableControls();
  EdtTotal->SetValue(centesimos / 100.0);
  EdtValor->SetValue(centesimos / 100.0);
}

void TfmEmissao::wwDBGrid1Exit(TObject*) {
  if (TbPagto->State() == dsEdit || TbPagto->State() == dsInsert) TbPagto->Post();
}

// One cheque per ticked payable; each cheque is its own operation (an error leaves the earlier ones).
void TfmEmissao::BitBtn4Click(TObject*) {
  if (TbPagto->State() == dsEdit || TbPagto->State() == dsInsert) TbPagto->Post();
  if (Application->MessageBox("Deseja realmente gerar Cheques para as APs Selecionadas?", Caption(),
                              MB_ICONQUESTION | MB_YESNO) != IDYES)
    return;
  const String conta = T(EdtConta);
  if (conta.empty() || !Funcoes::ExisteChave("CADCONTA", "CONTA", conta)) {
    tesouraria::Aviso(this, "Conta Inválida.");
    return Foca(this, EdtConta);
  }
  for (TbPagto->First(); !TbPagto->Eof(); TbPagto->Next()) {
    const double valor = tesouraria::Arred2(V(TbPagto, "Valor"));
    if (F(TbPagto, "Baixar") != "S" || valor <= 0) continue;
    TParte p{Trim(F(TbPagto, "Numero")), Trim(F(TbPagto, "Empresa")), Trim(F(TbPagto, "CodCre")),
             Trim(F(TbPagto, "Dupli")), valor, valor};
    const String classe = Trim(F(TbPagto, "Classe")), hist = Trim(F(TbPagto, "Historico"));
    EdtValor->SetValue(valor);
    EdtDesNom->SetText(Trim(F(TbPagto, "Nome")));
    EdtDocto->SetText(ProximoCheque());
    const String numero = T(EdtDocto);
    const TDateTime emissao = DtEmissao->Date(), vencto = DtVencto->Date();
    try {
      TVXOperacao op(*Tabela->IBDatabase);
      vLanc = Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6);
      Executa("UPDATE " + Tab("PAGTO", p.empresa) + " SET VAL_PAG = COALESCE(VAL_PAG, 0) + :V WHERE NUM_AP = :A",
              {{"V", Variant(valor)}, {"A", Variant(p.numero)}});
      Executa("INSERT INTO " + Tab("PAGTO1", p.empresa) +
                  " (DOCTO, DT_LAN, NUM_AP, CLASSE, HISTORICO, LANCAMENTO, VAL_PAG, JURO, VAL_DEV, DESCONTO)"
                  " VALUES (:D, :DL, :A, :C, :H, :L, :V, 0, 0, 0)",
              {{"D", Variant(numero)},
               {"DL", tesouraria::Dia(emissao)},
               {"A", Variant(p.numero)},
               {"C", Variant(T(EdtCodClasse))},
               {"H", Variant(T(EdtHist))},
               {"L", Variant(vLanc)},
               {"V", Variant(valor)}});
      Contabil::LancaContabilidade(vLanc, numero, p.dupli, conta, p.codcre, "-", "PP", classe, hist, valor, emissao,
                                   "000-00", "");
      Funcoes::GeraLog("BAIXA PAGAR", "EMISSAO CHEQUE BAIXA A.P.  NR.: " + p.numero, Funcoes::oplMovimentacao, numero,
                       this);
      Contabil::LancaContaCorrente(vLanc, numero, "", conta, T(EdtCodClasse), hist, "P", "N", "-",
                                   T(EdtObs).substr(0, 100), valor, emissao, vencto, vencto, "CH");
      // The batch cheque names its payable's supplier.
      GravaCheque(vLanc, numero, valor, p.codcre, p.numero, {p}, false);
      Tabela->IBDatabase->CommitRetaining();
    } catch (const std::exception& e) {
      tesouraria::Aviso(this, e.what());
      break;
    }
    const String cnpj = Trim(Primeiro("SELECT CNPJ FROM " + Funcoes::DBLocal("ENTIDADE") + " WHERE CODCLI = :C", {{"C", Variant(p.codcre)}}));
    TBookmark b = TbPagto->GetBookmark();
    AdicionaLista(vLanc, numero, valor, T(EdtDesNom), cnpj, T(EdtBanco), conta, emissao, vencto, T(EdtCodClasse),
                  T(EdtHist), T(EdtObs));
    TbPagto->GotoBookmark(b);
    TbPagto->FreeBookmark(b);
    auto r = Abre("SELECT COALESCE(VALOR, 0) - COALESCE(VAL_PAG, 0) - COALESCE(DESCONTO, 0) + COALESCE(JUROS, 0) - "
                  "COALESCE(VAL_DEV, 0) FROM " + Tab("PAGTO", p.empresa) + " WHERE NUM_AP = :A",
                  {{"A", Variant(p.numero)}}, 1);
    if (!r.empty()) {
      const double saldo = tesouraria::Arred2(Numero(r[0][0]));
      TbPagto->Edit();
      TbPagto->FieldByName("Valor_Pago")->SetAsFloat(V(TbPagto, "Valor_Pago") + valor);
      TbPagto->FieldByName("Val_Pag_Cheque")->SetAsFloat(V(TbPagto, "Valor_Pago"));
      TbPagto->FieldByName("Valor")->SetAsFloat(saldo);
      TbPagto->FieldByName("Saldo")->SetAsFloat(saldo);
      TbPagto->Post();
    }
  }
}

// ---------------------------------------------------------------- issued cheques: look-up, delete, cancel

void TfmEmissao::BitBtn3Click(TObject*) {
  Funcoes::consulta::Parametros p{{"D1", tesouraria::Dia(DtCIni->Date())}, {"D2", tesouraria::Dia(DtCFim->Date())}};
  String sql = "SELECT C.NUMERO, C.EMISSAO, C.VENCIMENTO, C.VALOR, C.BANCO, C.CONTA, C.FORNECEDOR, C.CHAVE, C.OBS,"
               " K.AGENCIA, E.NOME, E.CNPJ, C.STATUS FROM " +
               Funcoes::DBLocal("CHEQUE_PRE") + " C LEFT JOIN " + Funcoes::DBLocal("CADCONTA") +
               " K ON K.BANCO = C.BANCO AND K.CONTA = C.CONTA LEFT JOIN " + Funcoes::DBLocal("ENTIDADE") + " E ON E.CODCLI = C.FORNECEDOR"
               " WHERE C.TIPO = 'P' AND C.EMISSAO BETWEEN :D1 AND :D2";
  if (RgCStatus->ItemIndex() == 1) sql += " AND C.STATUS <> 'C'";
  if (RgCStatus->ItemIndex() == 2) sql += " AND C.STATUS = 'C'";
  auto filtro = [&](TEdit* e, const char* col, const char* par) {
    if (T(e).empty()) return;
    sql += String(" AND C.") + col + " = :" + par;
    p.push_back({par, Variant(T(e))});
  };
  filtro(EdtCCodBan, "BANCO", "B");
  filtro(EdtCConta, "CONTA", "C");
  filtro(EdtCCodFor, "FORNECEDOR", "F");
  filtro(EdtCCheque, "NUMERO", "N");
  try {
    auto r = Funcoes::consulta::AbreComColunas(sql + " ORDER BY C.CHAVE", p);
    QryConsulta->Close();
    QryConsulta->FieldDefs().Clear();
    for (size_t i = 0; i < r.colunas.size(); ++i) {
      const TFieldType t = r.tipos[i];
      if (t == ftDate || t == ftDateTime) QryConsulta->FieldDefs().Add(r.colunas[i], ftDate);
      else if (t == ftFloat || t == ftCurrency || t == ftBCD || t == ftFMTBcd) QryConsulta->FieldDefs().Add(r.colunas[i], ftFloat);
      else QryConsulta->FieldDefs().Add(r.colunas[i], ftString, 100);
    }
    QryConsulta->CreateDataSet();
    for (auto& l : r.linhas) QryConsulta->AppendRecordValues(TRecordValues(l.begin(), l.end()));
    QryConsulta->First();
  } catch (const std::exception& e) {
    tesouraria::Aviso(this, e.what());
  }
}

void TfmEmissao::DBGrid1DblClick(TObject*) {
  if (!QryConsulta->Active() || QryConsulta->IsEmpty()) return;
  const String chave = Trim(F(QryConsulta, "CHAVE"));
  for (TbCheque->First(); !TbCheque->Eof(); TbCheque->Next())
    if (Trim(F(TbCheque, "Lacto")) == chave) return tesouraria::Aviso(this, "Cheque já selecionado.");
  LimpaGrade();
  AdicionaLista(chave, Trim(F(QryConsulta, "NUMERO")), V(QryConsulta, "VALOR"), Trim(F(QryConsulta, "OBS")),
                Trim(F(QryConsulta, "CNPJ")), Trim(F(QryConsulta, "BANCO")), Trim(F(QryConsulta, "CONTA")),
                QryConsulta->FieldByName("EMISSAO")->AsDateTime(), QryConsulta->FieldByName("VENCIMENTO")->AsDateTime(),
                "", "", Trim(F(QryConsulta, "OBS")));
  auto dups = Abre("SELECT DUPLI FROM " + Funcoes::DBLocal("CHEQUE_DUP") + " WHERE NUMERO = :N AND CONTA = :C",
                   {{"N", Variant(Trim(F(QryConsulta, "NUMERO")))}, {"C", Variant(Trim(F(QryConsulta, "CONTA")))}});
  // The companies whose payables the cheque paid: another company than the current one lists
  // every company of the user.
  std::vector<std::pair<String, String>> pagos;
  for (auto& l : Abre(PorEmpresa("SELECT NUM_AP, '{}' AS EMPRESA FROM {PAGTO1} WHERE LANCAMENTO = :L", true),
                      {{"L", Variant(chave)}}))
    pagos.emplace_back(Trim(Texto(l[0])), Trim(Texto(l[1])));
  for (auto& pg : pagos)
    if (pg.second != Sufixo()) CbEmpresa->SetChecked(true);
  for (auto& d : dups) {
    const String ap = Trim(Texto(d[0]));
    bool pago = false;
    for (auto& pg : pagos) pago = pago || pg.first == ap;
    if (!pago) pagos.emplace_back(ap, Sufixo());
  }
  for (auto& pg : pagos) {
    Consulta(pg.first);
    if (TbPagto->Locate("Numero;Empresa", std::vector<Variant>{Variant(pg.first), Variant(pg.second)})) {
      TbPagto->Edit();
      TbPagto->FieldByName("Baixar")->SetAsString("S");
      TbPagto->Post();
    }
  }
  PageControl1->SetActivePage(TabEmissao);
}

// Deletion and cancellation of the cheque of the current list row, on the current company's rows
// (the cheque's own) and the payments it made in any company, each one operation.
void TfmEmissao::RemoveCheque(bool cancelar) {
  if (TbCheque->IsEmpty()) return;
  const String lacto = Trim(F(TbCheque, "Lacto")), numero = Trim(F(TbCheque, "Numero"));
  const Funcoes::consulta::Parametros pl{{"L", Variant(lacto)}};
  const String dt = Primeiro("SELECT MIN(DT_CONT) FROM " + Funcoes::DBLocal("CONTACOR") + " WHERE LANCAMENTO = :L", pl);
  TDateTime data = Date();
  if (!dt.empty()) {
    auto r = Abre("SELECT MIN(DT_CONT) FROM " + Funcoes::DBLocal("CONTACOR") + " WHERE LANCAMENTO = :L", pl, 1);
    if (!r.empty() && !r[0][0].IsNull()) data = r[0][0].AsDateTime();
  }
  tesouraria::PosicionaConta(Trim(F(TbCheque, "Conta")));
  if (Contabil::PeriodoConciliado(data, "CT")) return;
  String motivo;
  if (!cancelar) {
    if (!tesouraria::Pergunta(this, "Tem certeza que deseja Excluir este cheque?")) return;
  } else {
    if (!tesouraria::Pergunta(this, "Tem certeza que deseja Cancelar este cheque?")) return;
    if (!InputQuery("Cancelamento de Cheque", "Motivo do Cancelamento", motivo)) return;
  }
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    Executa("DELETE FROM " + Funcoes::DBLocal("CONTABIL") + " WHERE LANCAMENTO = :L", pl);
    if (cancelar) {
      const String obs = Trim(Primeiro("SELECT OBS FROM " + Funcoes::DBLocal("CHEQUE_PRE") + " WHERE CHAVE = :L", pl));
      Executa("UPDATE " + Funcoes::DBLocal("CHEQUE_PRE") + " SET STATUS = 'C', OBS = :O WHERE CHAVE = :L",
              {{"O", Variant((obs + " / " + motivo).substr(0, 50))}, {"L", Variant(lacto)}});
    } else {
      Executa("DELETE FROM " + Funcoes::DBLocal("CHEQUE_PRE") + " WHERE CHAVE = :L", pl);
    }
    Executa("DELETE FROM " + Funcoes::DBLocal("CONTACOR") + " WHERE LANCAMENTO = :L", pl);
    Funcoes::GeraLog("EMISSAO DE CHEQUES",
                     cancelar ? "EXCLUSAO DO LANCAMENTO " + lacto + ", CANCELAMENTO DO CHEQUE " + numero
                              : "EXCLUSAO DO LANCAMENTO " + lacto + " CHEQUE " + numero,
                     Funcoes::oplExclusao, lacto, this);
    // The payments of the cheque in every company of the user ("Todas Empresas" pays other
    // companies' payables in their own tables).
    std::vector<String> empresas;
    for (auto& s : Abre(PorEmpresa("SELECT NUM_AP, VAL_PAG, '{}' AS EMPRESA FROM {PAGTO1} WHERE LANCAMENTO = :L", true),
                        pl)) {
      const String suf = Trim(Texto(s[2]));
      Executa("UPDATE " + Tab("PAGTO", suf) + " SET VAL_PAG = COALESCE(VAL_PAG, 0) - :V WHERE NUM_AP = :A",
              {{"V", Variant(Numero(s[1]))}, {"A", s[0]}});
      if (std::find(empresas.begin(), empresas.end(), suf) == empresas.end()) empresas.push_back(suf);
    }
    for (const String& suf : empresas) Executa("DELETE FROM " + Tab("PAGTO1", suf) + " WHERE LANCAMENTO = :L", pl);
    Tabela->IBDatabase->CommitRetaining();
  } catch (const std::exception& e) {
    tesouraria::Aviso(this, e.what());
    return;
  }
  TbCheque->Delete();
}

void TfmEmissao::BitBtn2Click(TObject*) { RemoveCheque(false); }
void TfmEmissao::BitBtn7Click(TObject*) { RemoveCheque(true); }
