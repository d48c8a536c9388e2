#include "Contabil.h"

#include <cmath>
#include <map>

#include "Banco.h"
#include "Funcoes/Documentos.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Telas.h"
#include "Negocio.h"
#include "VXDatabase.h"
#include "vcl/forms.h"
#include "vcl/memds.h"
#include "vcl/strings.h"
#include "vcl/uidriver.h"

using namespace vcl;
using Funcoes::DBLocal;
namespace bd = Funcoes::bd;
using Funcoes::negocio::Num;
using Funcoes::negocio::Txt;

namespace Contabil {

thread_local TClientDataSet* TbDadosContabeis = nullptr;
thread_local TClientDataSet* TbContCentroCusto = nullptr;
thread_local Currency FValorNF;
thread_local TDadosRateioClasse oDadosRateioClasse;
thread_local String sTipoRateio;

namespace {

const char* const kNaoConfirmado = "Lançamento contábil não confirmado.";
const char* const kSemDebito = "Atenção. Conta de débito não cadastrada.";
const char* const kSemCredito = "Atenção. Conta de crédito não cadastrada.";

TVXDatabase& Conexao(TVXDatabase* db) { return db ? *db : Funcoes::DadosFuncoes().Database(); }

void Avisa(const String& texto) { UIDriver().MessageBox(texto, "Quelvo ERP", MB_ICONINFORMATION); }

String Param(const char* modulo, int codigo) { return Trim(Funcoes::BuscaParametro(modulo, codigo)); }
bool Ativo(int fin) { return Param("FIN", fin) == "S"; }

// An account that is empty or "0" (none found).
bool SemConta(const String& conta) {
  const String t = Trim(conta);
  return t.empty() || t == "0";
}

double Arred2(double v) { return StrToFloat(FormatFloat("0.00", v)); }

// A date parameter; the empty date 0 is stored as null.
Variant DataParam(TDateTime d) { return d <= 0 ? Variant() : Variant::FromDate(std::floor(d)); }

// First column of the first row, trimmed ("" when none).
String Valor1(TVXDatabase& db, const String& sql, const bd::Parametros& p) {
  auto r = bd::Abre(db, sql, p, 1);
  return r.Vazio() ? String() : Txt(r.Linhas[0][0]);
}

bool ContaResultado(TVXDatabase& db, const String& conta) {
  if (Trim(conta).empty()) return false;
  return Valor1(db, "SELECT CT_RESULT FROM " + DBLocal("CONTA_CONT") + " WHERE CODIGO = :C", {{"C", conta}}) == "S";
}

bool ContaCadastrada(TVXDatabase& db, const String& conta) {
  return !bd::Abre(db, "SELECT CODIGO FROM " + DBLocal("CONTA_CONT") + " WHERE CODIGO = :C", {{"C", conta}}, 1)
              .Vazio();
}

String DescricaoConta(TVXDatabase& db, const String& conta) {
  return Valor1(db, "SELECT DESCRICAO FROM " + DBLocal("CONTA_CONT") + " WHERE CODIGO = :C", {{"C", conta}});
}

// The special account of an event code: the chart row whose TIPO is the code.
String ContaEspecial(TVXDatabase& db, const String& tipo) {
  return Valor1(db, "SELECT CODIGO FROM " + DBLocal("CONTA_CONT") + " WHERE TIPO = :T ORDER BY CODIGO", {{"T", tipo}});
}

String CampoEntidade(TVXDatabase& db, const String& codcli, const char* coluna) {
  return Valor1(db, String("SELECT ") + coluna + " FROM " + DBLocal("ENTIDADE") + " WHERE CODCLI = :C", {{"C", codcli}});
}

String DescricaoClasse(TVXDatabase& db, const String& classe) {
  return Valor1(db, "SELECT DESCRICAO FROM " + DBLocal("SUBGRUPO") + " WHERE CODIGO = :C", {{"C", classe}});
}

struct Estrutura {
  bool existe = false;
  String debito, credito;
};

Estrutura LeEstrutura(TVXDatabase& db, const String& codigo, const String& tipoValor) {
  Estrutura e;
  auto r = bd::Abre(db, "SELECT CONTA_D, CONTA_C FROM " + DBLocal("NAT_CONTA") + " WHERE CODIGO = :C AND TIPO = :T",
                    {{"C", codigo}, {"T", tipoValor}}, 1);
  if (r.Vazio()) return e;
  e.existe = true;
  e.debito = Txt(r.Linhas[0][0]);
  e.credito = Txt(r.Linhas[0][1]);
  return e;
}

// The entity's account in place of an empty side of a fiscal value. In the ordinary posting a return
// ("D") of a discount ("DB") takes it as debit; the apportionment takes it as credit for every return.
void ContasDaEntidade(TVXDatabase& db, const String& tipo, const String& tipoValor, const String& entidade,
                      bool devolucaoSempreCredito, String& credito, String& debito) {
  const bool desconto = tipoValor == "DB";
  if (tipo == "E") {
    if (SemConta(credito)) credito = CampoEntidade(db, entidade, "CONTAD");
  } else if (tipo == "S") {
    String& lado = desconto ? credito : debito;
    if (SemConta(lado)) lado = CampoEntidade(db, entidade, "CONTAC");
  } else if (tipo == "D") {
    String& lado = (desconto && !devolucaoSempreCredito) ? debito : credito;
    if (SemConta(lado)) lado = CampoEntidade(db, entidade, "CONTAC");
  }
}

// The class account of a financial event: each existing CLASSE_CONTA row of the steps replaces the
// one before. `entidade` is the movement's customer or supplier (step 7, when asked).
String ContaDaClasse(TVXDatabase& db, const String& a, const String& h, const String& k, const String& w,
                     const String& o, const String* entidade) {
  struct Passo {
    String conta, historico, classe, carteira, codcli;
    const String* ocorrencia;
  };
  const String z = "0";
  std::vector<Passo> passos = {{z, h, k, z, z, nullptr}, {a, z, z, z, z, nullptr}, {a, h, z, z, z, nullptr},
                               {a, h, k, z, z, nullptr}, {a, h, k, w, z, nullptr}, {a, h, k, w, z, &o}};
  if (entidade) passos.push_back({z, h, z, z, *entidade, nullptr});
  String resultado;
  const String tabela = DBLocal("CLASSE_CONTA");
  for (const Passo& p : passos) {
    String sql = "SELECT CONTA_CONT FROM " + tabela +
                 " WHERE CONTA = :A AND HISTORICO = :H AND CLASSE = :K AND CARTEIRA = :W AND CODCLI = :E";
    bd::Parametros par{{"A", p.conta}, {"H", p.historico}, {"K", p.classe}, {"W", p.carteira}, {"E", p.codcli}};
    if (p.ocorrencia) {
      sql += " AND OCORRENCIA = :O";
      par.emplace_back("O", *p.ocorrencia);
    }
    auto r = bd::Abre(db, sql, par, 1);
    if (!r.Vazio()) resultado = Txt(r.Linhas[0][0]);
  }
  return resultado;
}

// The accounts of a financial event's sides: 'K' the class account, 'C' the customer's account
// (ENTIDADE.CONTAC of EntidadeC), 'F' the supplier's (CONTAD of EntidadeD), 'E' the special account
// of the event code.
struct Lados {
  const char* codigos;
  char credito, debito;
};
// Queued postings (TContabil::SetContabilidadeFinan).
const Lados kLadosPendentes[] = {{"RR", 'C', 'K'},    {"RJ", 'E', 'K'}, {"RD RC RP RV RE", 'C', 'E'},
                                 {"RA RS", 'E', 'C'}, {"RT", 'K', 'E'}, {"RB", 'K', 'C'},
                                 {"PP", 'K', 'F'},    {"PJ", 'K', 'E'}, {"PD PV PC", 'E', 'F'},
                                 {"PA", 'F', 'E'},    {"PB", 'F', 'K'}, {nullptr, 0, 0}};
// One-shot postings (LancaContabilidade).
const Lados kLadosLancamento[] = {{"RR", 'C', 'K'},    {"RJ", 'E', 'K'}, {"RD RV", 'C', 'E'},
                                  {"RA", 'E', 'C'},    {"RT RC", 'K', 'E'}, {"PP", 'K', 'F'},
                                  {"PJ", 'K', 'E'},    {"PD PV", 'E', 'F'}, {nullptr, 0, 0}};

bool LadosDoEvento(const Lados* tabela, const String& tipo, Lados& achado) {
  for (const Lados* l = tabela; l->codigos; ++l)
    for (const String& codigo : SplitString(l->codigos, " "))
      if (codigo == tipo) {
        achado = *l;
        return true;
      }
  return false;
}

String ContaDoLado(TVXDatabase& db, char lado, const String& tipo, const String& classe, const String& entidadeC,
                   const String& entidadeD) {
  switch (lado) {
    case 'K': return classe;
    case 'C': return CampoEntidade(db, entidadeC, "CONTAC");
    case 'F': return CampoEntidade(db, entidadeD, "CONTAD");
    default: return ContaEspecial(db, tipo);
  }
}

// ---------------------------------------------------------------- pending lists

TField* F(TDataSet* d, const char* nome) { return d->FieldByName(nome); }

void CriaListas() {
  TbDadosContabeis = new TClientDataSet(nullptr);
  TbDadosContabeis->SetName("TbDadosContabeis");
  auto& l = TbDadosContabeis->FieldDefs();
  l.Add("Numero", ftString, 12);
  l.Add("Lancto", ftString, 7);
  l.Add("Docto", ftString, 12);
  l.Add("ContaC", ftString, 12);
  l.Add("ContaD", ftString, 12);
  l.Add("ContaRat", ftString, 12);
  l.Add("Observacao", ftString, 200);
  l.Add("Operacao", ftString, 1);
  l.Add("Tipo", ftString, 2);
  l.Add("Valor", ftFloat);
  l.Add("Data", ftDate);
  l.Add("Confirma", ftBoolean);
  l.Add("CodCli", ftString, 5);
  TbDadosContabeis->CreateDataSet();

  TbContCentroCusto = new TClientDataSet(nullptr);
  TbContCentroCusto->SetName("TbContCentroCusto");
  auto& c = TbContCentroCusto->FieldDefs();
  c.Add("Ordem", ftInteger);
  c.Add("Conta", ftString, 12);
  c.Add("CentroCusto", ftString, 4);
  c.Add("Descricao", ftString, 50);
  c.Add("Perc_Rat", ftFloat);
  c.Add("Valor_Rat", ftFloat);
  TbContCentroCusto->CreateDataSet();
}

void LiberaListas() {
  delete TbDadosContabeis;
  delete TbContCentroCusto;
  TbDadosContabeis = TbContCentroCusto = nullptr;
}

void EsvaziaListas() {
  TbDadosContabeis->EmptyDataSet();
  TbContCentroCusto->EmptyDataSet();
}

// A pending accounting line as the posting routines queue it.
struct LinhaPendente {
  String numero = {}, lancto = {}, docto = {}, contaC = {}, contaD = {}, observacao = {}, operacao = {}, tipo = {},
         codcli = {};
  double valor = 0;
  TDateTime data = 0;
};

void AcrescentaLinha(const LinhaPendente& l) {
  TClientDataSet* d = TbDadosContabeis;
  d->Append();
  F(d, "Numero")->SetAsString(l.numero);
  F(d, "Lancto")->SetAsString(l.lancto);
  F(d, "Docto")->SetAsString(l.docto);
  F(d, "ContaC")->SetAsString(l.contaC);
  F(d, "ContaD")->SetAsString(l.contaD);
  F(d, "Valor")->SetAsFloat(l.valor);
  F(d, "Observacao")->SetAsString(l.observacao);
  F(d, "Operacao")->SetAsString(l.operacao);
  F(d, "Tipo")->SetAsString(l.tipo);
  F(d, "Data")->SetAsDateTime(std::floor(l.data));
  F(d, "CodCli")->SetAsString(l.codcli);
  d->Post();
}

// Adds v to the pending line of those accounts and document, which becomes the current line; false
// when there is none.
bool SomaNaLinha(const String& contaC, const String& contaD, const String& numero, double v) {
  TClientDataSet* d = TbDadosContabeis;
  if (!d->Locate("ContaC;ContaD;Numero", std::vector<Variant>{contaC, contaD, numero})) return false;
  d->Edit();
  F(d, "Valor")->SetAsFloat(F(d, "Valor")->AsFloat() + v);
  d->Post();
  return true;
}

// The line the entry form leaves when the user confirms without accounting: no accounts and no
// value. The posting functions write nothing for it.
bool LinhaSemContabilidade(TDataSet* d) {
  return Trim(F(d, "ContaC")->AsString()).empty() && Trim(F(d, "ContaD")->AsString()).empty() &&
         F(d, "Valor")->AsFloat() == 0;
}

// The entry form was cancelled: it leaves a line whose Confirma is false (lines as queued carry none).
bool FormularioRecusado() {
  for (TbDadosContabeis->First(); !TbDadosContabeis->Eof(); TbDadosContabeis->Next()) {
    TField* c = F(TbDadosContabeis, "Confirma");
    if (!c->IsNull() && !c->AsBoolean()) return true;
  }
  return false;
}

// A pending line whose account is "0": the user completes it in the entry form first.
bool ContaZero(const String& conta) { return Trim(conta) == "0"; }

// Writes the cost-centre shares of pending line `posicao` (account ContaRat) under the entry's line.
void GravaRateiosDaLinha(TVXDatabase& db, int posicao, const String& lancamento, int ordem, const String& contaRat,
                         const String& numero, const String& tipo) {
  const String sql = "INSERT INTO " + DBLocal("CENTRO_RATEIO") +
                     " (LANCAMENTO, ORDEM, NUMERO, TIPO, CONTA, CENTROCUSTO, PERC_RAT, VALOR_RAT)"
                     " VALUES (:L, :O, :N, :T, :C, :CC, :P, :V)";
  TClientDataSet* s = TbContCentroCusto;
  for (s->First(); !s->Eof(); s->Next()) {
    const String conta = F(s, "Conta")->AsString(), centro = F(s, "CentroCusto")->AsString();
    if (conta != contaRat || F(s, "Ordem")->AsInteger() != posicao) continue;
    if (Trim(conta).empty() || Trim(centro).empty()) continue;
    bd::Executa(db, sql,
                {{"L", lancamento}, {"O", ordem}, {"N", numero}, {"T", tipo}, {"C", conta}, {"CC", centro},
                 {"P", F(s, "Perc_Rat")->AsFloat()}, {"V", F(s, "Valor_Rat")->AsFloat()}});
  }
}

// The result account of a line whose ContaRat is empty: the debit account when it is one, else the
// credit account when that one is.
void CompletaContaRat(TVXDatabase& db) {
  TClientDataSet* d = TbDadosContabeis;
  if (!Trim(F(d, "ContaRat")->AsString()).empty()) return;
  String conta;
  if (ContaResultado(db, F(d, "ContaD")->AsString()))
    conta = F(d, "ContaD")->AsString();
  else if (ContaResultado(db, F(d, "ContaC")->AsString()))
    conta = F(d, "ContaC")->AsString();
  if (conta.empty()) return;
  d->Edit();
  F(d, "ContaRat")->SetAsString(conta);
  d->Post();
}

// Numbers of an item line "kind;code;value": the value with a comma or a point as decimal separator.
double ValorItem(const String& texto) {
  String t = Trim(texto);
  if (t.find(',') == String::npos) t = StringReplace(t, ".", ",");
  return StrToFloatDef(t, 0);
}

struct Item {
  String tipo, codigo;
  double valor = 0;
};

Item LeItem(const String& linha) {
  auto partes = SplitString(linha, ";");
  Item i;
  if (partes.size() > 0) i.tipo = Trim(partes[0]);
  if (partes.size() > 1) i.codigo = Trim(partes[1]);
  if (partes.size() > 2) i.valor = ValorItem(partes[2]);
  return i;
}

// An apportionment rule of CONT_RATEIO (CODIGO, TIPO and, when given, TIPO_VAL).
struct Regra {
  String codigo, tipo, tipoVal;
  bool comTipoVal = false;
};

bool RegraExiste(TVXDatabase& db, const Regra& r) {
  String sql = "SELECT CODIGO FROM " + DBLocal("CONT_RATEIO") + " WHERE CODIGO = :C AND TIPO = :T";
  bd::Parametros p{{"C", r.codigo}, {"T", r.tipo}};
  if (r.comTipoVal) {
    sql += " AND TIPO_VAL = :V";
    p.emplace_back("V", r.tipoVal);
  }
  return !bd::Abre(db, sql, p, 1).Vazio();
}

}  // namespace

// ====================================================================== bank-account movements

void LancaContaCorrente(const String& Lancamento, const String& Docto, const String& Parcela, const String& Conta,
                        const String& Grupo, const String& Historico, const String& Tipo, const String& Pendente,
                        const String& Operacao, const String& Observacao, double Valor, TDateTime DtLan,
                        TDateTime DtCont, TDateTime DtVencto, const String& TipoDoc, TVXDatabase* Database) {
  TVXDatabase& db = Conexao(Database);
  const String cadconta = DBLocal("CADCONTA");
  auto conta = Trim(Conta).empty()
                   ? bd::Resultado{}
                   : bd::Abre(db, "SELECT BANCO FROM " + cadconta + " WHERE CONTA = :C", {{"C", Conta}}, 1);
  if (conta.Vazio()) throw EContabil("Conta inválida.");
  if (Trim(Docto).empty()) Avisa("Documento inválido.");
  TVXOperacao op(db);
  bd::Executa(db,
              "INSERT INTO " + DBLocal("CONTACOR") +
                  " (BANCO, CONTA, DOCTO, DT_LAN, DT_CONT, DT_VENCTO, GRUPO, OBSERVACAO, HISTORICO, LANCAMENTO,"
                  " VALOR, TIPO, PENDENTE, TIPO_DOC, OPERACAO)"
                  " VALUES (:BANCO, :CONTA, :DOCTO, :DT_LAN, :DT_CONT, :DT_VENCTO, :GRUPO, :OBSERVACAO, :HISTORICO,"
                  " :LANCAMENTO, :VALOR, :TIPO, :PENDENTE, :TIPO_DOC, :OPERACAO)",
              {{"BANCO", Txt(conta.Linhas[0][0])},
               {"CONTA", Conta},
               {"DOCTO", Docto},
               {"DT_LAN", DataParam(DtLan)},
               {"DT_CONT", DataParam(DtCont)},
               {"DT_VENCTO", DataParam(DtVencto)},
               {"GRUPO", Trim(Grupo).empty() ? String("1000") : Grupo},
               {"OBSERVACAO", Copy(Observacao, 1, 100)},
               {"HISTORICO", Trim(Historico).empty() ? String("0001") : Historico},
               {"LANCAMENTO", Lancamento},
               {"VALOR", Valor},
               {"TIPO", Tipo},
               {"PENDENTE", Pendente},
               {"TIPO_DOC", Trim(TipoDoc).empty() ? String("DP") : TipoDoc},
               {"OPERACAO", Operacao}});
  db.CommitRetaining();
}

void DeletaContaCorrente(const String& Lancamento, TVXDatabase* Database) {
  TVXDatabase& db = Conexao(Database);
  TVXOperacao op(db);
  for (const char* raiz : {"CONTACOR", "CONTABIL", "CENTRO_RATEIO"})
    bd::Executa(db, "DELETE FROM " + DBLocal(raiz) + " WHERE LANCAMENTO = :L", {{"L", Lancamento}});
  db.CommitRetaining();
}

bool PeriodoConciliado(TDateTime Data, const String& Modulo) {
  if (Data <= 0) {
    Avisa("Data inválida.");
    return true;
  }
  TVXDatabase& db = Funcoes::DadosFuncoes().Database();
  const int dia = int(std::floor(Data));
  // A closing date closes every day up to and including it; an empty one closes nothing.
  auto fechado = [&](TDateTime fecha) { return fecha > 0 && dia <= int(std::floor(fecha)); };
  auto dataEmpresa = [&](const char* coluna) -> TDateTime {
    auto r = bd::Abre(db, String("SELECT ") + coluna + " FROM EMPRESA WHERE EMP_PAT = :P",
                      {{"P", Trim(Funcoes::DadosFuncoes().EmpPat())}}, 1);
    return r.Vazio() || r.Linhas[0][0].IsNull() ? 0 : r.Linhas[0][0].AsDateTime();
  };
  const TDateTime conciliado = dataEmpresa("EMP_DTCONT");
  if ((Modulo == "CX" || Modulo == "CT") && fechado(conciliado)) {
    Avisa("Período já conciliado em " + DateToStr(conciliado) + " na Empresa. Impossível movimentar.");
    return true;
  }
  if (Modulo == "CT") {
    const TDateTime caixa = Funcoes::DadosFuncoes().DtCaixaConta();
    if (fechado(caixa)) {
      Avisa("Período já conciliado em " + DateToStr(caixa) + " na Conta Corrente. Impossível movimentar.");
      return true;
    }
  }
  if (Modulo == "IV") {
    const TDateTime inventario = dataEmpresa("EMP_DTINV");
    if (fechado(inventario)) {
      Avisa("Inventário já fechado em " + DateToStr(inventario) + " na Empresa. Impossível movimentar.");
      return true;
    }
  }
  if (Modulo == "FI") {
    const TDateTime fiscal = dataEmpresa("EMP_DTFISCAL");
    if (fechado(fiscal)) {
      Avisa("Período Fiscal já conciliado em " + DateToStr(fiscal) + " na Empresa. Impossível movimentar.");
      return true;
    }
  }
  return false;
}

TDateTime DataContabilizacaoBancaria(TDateTime Data, const String& Situacao, bool UsaDiasSituacao) {
  TVXDatabase& db = Funcoes::DadosFuncoes().Database();
  const String ano = DBLocal("ANO");
  std::map<int, bool> calendario;  // day -> not a business day
  auto naoUtil = [&](int d) {
    const int semana = DayOfWeek(d);
    if (semana == 1 || semana == 7) return true;
    auto it = calendario.find(d);
    if (it == calendario.end())
      it = calendario
               .emplace(d, Valor1(db, "SELECT DIA_UTIL FROM " + ano + " WHERE DATA = :D",
                                  {{"D", Variant::FromDate(d)}}) == "N")
               .first;
    return it->second;
  };

  const int data = int(std::floor(Data));
  int dias = 0;
  if (UsaDiasSituacao) {
    auto r = bd::Abre(db, "SELECT DIAS FROM " + DBLocal("TABSIT") + " WHERE CODIGO = :C", {{"C", Situacao}}, 1);
    dias = r.Vazio() ? 1 : int(Num(r.Linhas[0][0]));
  }
  int extra = 0;
  if (dias >= 2) {
    for (int d = data; d <= data + dias; ++d)
      if (naoUtil(d)) ++extra;
    if (DayOfWeek(data + dias + 1) == 1) ++extra;
  }
  int inicio = data;
  while (naoUtil(inicio)) ++inicio;
  int resultado = inicio + dias + extra;
  while (naoUtil(resultado)) ++resultado;
  return resultado;
}

// ====================================================================== accounting lines

int ProximoOrdemLancamento(const String& Lancamento, TVXDatabase* Database) {
  auto r = bd::Abre(Conexao(Database),
                    "SELECT MAX(ORDEM) AS ORDEM FROM " + DBLocal("CONTABIL") + " CONTABIL WHERE LANCAMENTO = :L",
                    {{"L", Lancamento}}, 1);
  return (r.Vazio() ? 0 : int(Num(r.Linhas[0][0]))) + 1;
}

void DeletaContabilidadeFiscal(const String& Numero, const String& Tipo, const String& Entidade,
                               const String& Lancamento, TVXDatabase* Database) {
  TVXDatabase& db = Conexao(Database);
  TVXOperacao op(db);
  String lancamento = Lancamento;
  if (Tipo == "AR" || Tipo == "AP") {
    if (Trim(lancamento).empty())
      lancamento = Valor1(db, "SELECT LANCAMENTO FROM " + DBLocal("CONTABIL") + " WHERE NUMERO = :N AND TIPO = :T",
                          {{"N", Numero}, {"T", Tipo}});
    if (!Trim(lancamento).empty())
      bd::Executa(db,
                  "DELETE FROM " + DBLocal("CONTACOR") +
                      " WHERE LANCAMENTO = :L AND (TIPO_DOC IS NULL OR TIPO_DOC <> 'CH')",
                  {{"L", lancamento}});
  }
  String sql = "DELETE FROM " + DBLocal("CONTABIL") + " WHERE NUMERO = :N AND TIPO = :T";
  bd::Parametros p{{"N", Numero}, {"T", Tipo}};
  if (!Trim(Entidade).empty()) {
    sql += " AND CODCLI = :E";
    p.emplace_back("E", Entidade);
  }
  bd::Executa(db, sql, p);
  Funcoes::GeraLog("FUNCAO CONTABIL", "EXCLUSAO DO LANCAMENTO " + lancamento, Funcoes::oplExclusao, lancamento);
  db.CommitRetaining();
}

void LancaContabilidade(const String& Lancto, const String& Docto, const String& Numero, const String& EntidadeC,
                        const String& EntidadeD, const String& Operacao, const String& Tipo, const String& Classe,
                        const String& Historico, double Valor, TDateTime Data, const String& Carteira,
                        const String& Observacao, TVXDatabase* Database) {
  TVXDatabase& db = Conexao(Database);
  if (Param("FIN", 30) == "N" || EntidadeC == "000" || EntidadeD == "000") return;  // the value is not tested
  String credito, debito, texto;
  if (Tipo == "CP" || Tipo == "CR" || Tipo == "CC") {
    if (Param("FIN", 40) == "N" && Tipo != "CC") return;
    credito = EntidadeC;
    debito = EntidadeD;
    texto = DescricaoClasse(db, Classe);
  }
  const int traco = Pos("-", Carteira);
  const String carteira = Trim(Funcoes::LimpaCpfCnpj(traco > 0 ? Copy(Carteira, 1, traco - 1) : Carteira));
  const String ocorrencia = Trim(Funcoes::LimpaCpfCnpj(traco > 0 ? Copy(Carteira, traco + 1, 2) : String()));

  const String inicial = Copy(Tipo, 1, 1);
  if (inicial == "R" || inicial == "P") {
    const bool receber = inicial == "R";
    const String classe =
        ContaDaClasse(db, receber ? EntidadeD : EntidadeC, Historico, Classe, carteira, ocorrencia, nullptr);
    const Estrutura e = LeEstrutura(db, classe, "VF");
    if (SemConta(credito)) credito = e.credito;
    if (SemConta(debito)) debito = e.debito;
    Lados l;
    if (LadosDoEvento(kLadosLancamento, Tipo, l)) {
      if (SemConta(credito)) credito = ContaDoLado(db, l.credito, Tipo, classe, EntidadeC, EntidadeD);
      if (SemConta(debito)) debito = ContaDoLado(db, l.debito, Tipo, classe, EntidadeC, EntidadeD);
    }
    texto = DescricaoConta(db, receber ? credito : debito);
  }
  // A missing account is reported and the line written all the same.
  if (SemConta(debito)) Avisa("Conta Débito não encontrada para lançamento Contábil. '" + EntidadeD + "'");
  if (SemConta(credito)) Avisa("Conta Crédito não encontrada para lançamento Contábil. '" + EntidadeC + "'");
  if (!Trim(Observacao).empty()) texto = Observacao;
  String contaR;
  if (ContaResultado(db, debito)) contaR = debito;
  if (ContaResultado(db, credito)) contaR = credito;

  TVXOperacao op(db);
  bd::Executa(db,
              "INSERT INTO " + DBLocal("CONTABIL") +
                  " (LANCAMENTO, ORDEM, DOCTO, NUMERO, DATA, DATA_LAN, VALOR, OPERACAO, CONTA_D, CONTA_C, CONTA_R,"
                  " TIPO, OBSERVACAO) VALUES (:L, :O, :DOC, :N, :D, :DL, :V, :OP, :CD, :CC, :CR, :T, :OBS)",
              {{"L", Lancto},
               {"O", ProximoOrdemLancamento(Lancto, &db)},
               {"DOC", Copy(Docto, 1, 12)},
               {"N", Copy(Numero, 1, 12)},
               {"D", DataParam(Data)},
               {"DL", DataParam(Date())},
               {"V", Valor},
               {"OP", Operacao},
               {"CD", debito},
               {"CC", credito},
               {"CR", contaR},
               {"T", Tipo},
               {"OBS", Copy(texto, 1, 200)}});
  db.CommitRetaining();
}

void DeletaContabilidadeFinan(const String& Lancamento, TVXDatabase* Database) {
  TVXDatabase& db = Conexao(Database);
  TVXOperacao op(db);
  bd::Executa(db, "DELETE FROM " + DBLocal("CONTABIL") + " WHERE LANCAMENTO = :L", {{"L", Lancamento}});
  db.CommitRetaining();
}

// ====================================================================== apportionment by class

bool SetRateioClasse(const String& Numero, const String& Classe, const String& Tipo, Currency Valor,
                     const String& NumeroAnt, bool BtnCancelar, TDateTime Data, bool ConfirmaRateio) {
  TDateTime data = Data;
  if (data == 0) {
    auto r = bd::Abre(Funcoes::DadosFuncoes().Database(),
                      "SELECT DATA FROM " + DBLocal("CENTRO_RATEIO") +
                          " WHERE NUMERO = :N AND TIPO = :T AND COALESCE(LANCAMENTO, '') = '' ORDER BY DATA",
                      {{"N", Numero}, {"T", Tipo}}, 1);
    data = r.Vazio() || r.Linhas[0][0].IsNull() ? 0 : r.Linhas[0][0].AsDateTime();
    if (data == 0) data = Date();
  }
  const Currency valor = Tipo == "DV" ? -Valor : Valor;
  if ((Tipo == "DV" || Tipo == "CR") && Param("FIN", 100) != "S") return true;
  if ((Tipo == "CP" || Tipo == "CC" || Tipo == "AP" || Tipo == "OP") && Param("FIN", 80) != "S") return true;

  oDadosRateioClasse.Numero = Numero;
  oDadosRateioClasse.Classe = Classe;
  oDadosRateioClasse.Tipo = Tipo;
  oDadosRateioClasse.Valor = valor;
  oDadosRateioClasse.NumeroAnt = NumeroAnt;
  oDadosRateioClasse.Data = data;
  oDadosRateioClasse.BtnCancelar = BtnCancelar;
  oDadosRateioClasse.ConfirmaRateio = ConfirmaRateio;
  // A form that ends without answering must not pass on the previous request's answer.
  oDadosRateioClasse.RetornoOK = false;
  Funcoes::Carrega_Form("modLedger", "TfmLancRateio", "", true, ConfirmaRateio);
  return oDadosRateioClasse.RetornoOK;
}

void DeletaCentroRateio(const String& Numero, const String& Tipo) {
  TVXDatabase& db = Funcoes::DadosFuncoes().Database();
  TVXOperacao op(db);  // the delete and its audit row go together
  bd::Executa(db,
              "DELETE FROM " + DBLocal("CENTRO_RATEIO") +
                  " WHERE NUMERO = :N AND TIPO = :T AND COALESCE(LANCAMENTO, '') = ''",
              {{"N", Numero}, {"T", Tipo}});
  Funcoes::GeraLog("FUNCAO CONTABIL", "EXCLUSAO DO CENTRO RATEIO: " + Numero + " TIPO: " + Tipo, Funcoes::oplExclusao,
                   Numero);
}

}  // namespace Contabil

// ====================================================================== TContabil

using namespace Contabil;

TContabil::TContabil() {
  FDatabase = &Funcoes::DadosFuncoes().Database();
  if (!TbDadosContabeis && (Ativo(40) || Ativo(30))) {
    CriaListas();
    FDonoListas = true;
  }
}

TContabil::~TContabil() {
  if (FDonoListas) LiberaListas();
}

TVXDatabase& TContabil::Db() const { return FDatabase ? *FDatabase : Funcoes::DadosFuncoes().Database(); }

void TContabil::SetContabilidadeFiscal(const String& NotaFiscal, const String& Tipo, const String& Natureza,
                                       const String& Entidade, const String& Classe, const String& TipoValor,
                                       double Valor, TDateTime Data, const TStrings* ItensRateio) {
  if (!Ativo(40) || !TbDadosContabeis) return;
  TVXDatabase& db = Db();
  const String estrutura =
      Valor1(db, "SELECT NAT_CONT FROM " + DBLocal("NATUREZA") + " WHERE NATUREZA = :N", {{"N", Natureza}});
  const String nome = CampoEntidade(db, Entidade, "NOME");
  if (Valor <= 0) return;
  const Estrutura e = LeEstrutura(db, estrutura, TipoValor);
  if (!e.existe) return;
  FValor += Valor;
  if (Tipo != "E" && Tipo != "S" && Tipo != "D") return;
  if (ExisteRateioContabilidade(Tipo, TipoValor, NotaFiscal, estrutura, Entidade, Classe, Data, Valor, ItensRateio))
    return;

  String credito = e.credito, debito = e.debito;
  ContasDaEntidade(db, Tipo, TipoValor, Entidade, false, credito, debito);
  String observacao, operacao;
  if (Tipo == "E") {
    observacao = "NF." + NotaFiscal + " de " + nome;
    operacao = "+";
  } else if (Tipo == "S") {
    observacao = "Nossa Fatura Nr." + NotaFiscal + " p\\ " + nome;
    operacao = "-";
  } else {
    observacao = "NF. de Devolucao Nr." + NotaFiscal + " de " + nome;
    operacao = "-";
  }
  AcrescentaLinha({.numero = NotaFiscal, .docto = NotaFiscal, .contaC = credito, .contaD = debito,
                   .observacao = observacao, .operacao = operacao, .tipo = Tipo + "F", .codcli = Entidade,
                   .valor = Valor, .data = Data});
  if (Tipo == "E" && ItensRateio) {
    const String texto = ItensRateio->Text();
    const int p = Pos(";", texto);
    BuscaRaterioCentroCusto(p > 0 ? Copy(texto, 1, p - 1) : texto, "EF", TbDadosContabeis->RecNo(), Valor);
  }
}

bool TContabil::ExisteRateioContabilidade(const String& Tipo, const String& TipoValor, const String& NotaFiscal,
                                          const String& Estrutura, const String& Entidade, const String& Classe,
                                          TDateTime Data, double Valor, const TStrings* ItensRateio) {
  TVXDatabase& db = Db();
  const String nome = CampoEntidade(db, Entidade, "NOME");
  const ::Contabil::Estrutura e = LeEstrutura(db, Estrutura, TipoValor);
  String credito = e.credito, debito = e.debito;
  ContasDaEntidade(db, Tipo, TipoValor, Entidade, true, credito, debito);
  const bool rateiaDebito = Tipo == "E" || Tipo == "D";
  const String contaOriginal = rateiaDebito ? debito : credito;
  String r = contaOriginal;

  // Queues value v on the current accounts (merged with a line of the same accounts and document)
  // and spreads it over the cost centres of (codigo, kind).
  auto lanca = [&](double v, const String& codigoCC, const String& tipoCC, const String& tipoValor) {
    if (!SomaNaLinha(credito, debito, NotaFiscal, v))
      AcrescentaLinha({.numero = NotaFiscal, .docto = NotaFiscal, .contaC = credito, .contaD = debito,
                       .observacao = "NF." + NotaFiscal + " de " + nome, .operacao = "+", .tipo = Tipo + "F",
                       .codcli = Entidade, .valor = v, .data = Data});
    GravaRaterioCentroCusto(r, codigoCC, tipoCC, tipoValor, v);
  };
  // Posts v through the rule's accounts, in account order. The cost centres come from the rule of
  // (codigoCC, tipoCC); for an account rule ("CT") from the rule of the account each share goes to.
  auto lancaRegra = [&](const Regra& regra, double v, const String& codigoCC, const String& tipoCC,
                        const String& tipoValor) {
    String sql = "SELECT DISTINCT CONTA, PERC_CONTA FROM " + DBLocal("CONT_RATEIO") + " WHERE CODIGO = :C AND TIPO = :T";
    bd::Parametros p{{"C", regra.codigo}, {"T", regra.tipo}};
    if (regra.comTipoVal) {
      sql += " AND TIPO_VAL = :V";
      p.emplace_back("V", regra.tipoVal);
    }
    sql += " ORDER BY CONTA, PERC_CONTA";
    for (auto& par : bd::Abre(db, sql, p).Linhas) {
      const double parte = Arred2(v * Num(par[1]) / 100);
      r = Txt(par[0]);
      (rateiaDebito ? debito : credito) = r;
      lanca(parte, tipoCC == "CT" ? r : codigoCC, tipoCC, tipoValor);
    }
  };

  const Item primeiro = ItensRateio && ItensRateio->Count() > 0 ? LeItem(ItensRateio->Strings(0)) : Item{};
  const bool porItem = !primeiro.tipo.empty() && !primeiro.codigo.empty() && primeiro.codigo != "0" &&
                       primeiro.valor > 0;
  if (porItem) {
    for (int i = 0; i < ItensRateio->Count(); ++i) {
      const Item item = LeItem(ItensRateio->Strings(i));
      if (item.valor <= 0) continue;
      const String grupo =
          Valor1(db, "SELECT GRUPO FROM " + DBLocal("MATERIAL") + " WHERE CODIGO = :C", {{"C", item.codigo}});
      const Regra candidatas[] = {{item.codigo, item.tipo, "", false},
                                  {grupo, "GM", "", false},
                                  {Estrutura, "N", TipoValor, true},
                                  {Classe, "C", "", false},
                                  {r, "CT", "", false}};
      const Regra* achada = nullptr;
      for (const Regra& c : candidatas)
        if (!Trim(c.codigo).empty() && RegraExiste(db, c)) {
          achada = &c;
          break;
        }
      if (!achada) {
        if (i == 0) return false;
        // An item without a rule of its own is queued on the structure's accounts, so that the
        // whole value is posted.
        (rateiaDebito ? debito : credito) = contaOriginal;
        r = contaOriginal;
        lanca(item.valor, item.codigo, item.tipo, TipoValor);
        continue;
      }
      const Regra regra = *achada;  // `r` may change while it is posted
      lancaRegra(regra, item.valor, regra.codigo, regra.tipo, TipoValor);
    }
    return true;
  }

  const String tipoValor = TipoValor == "DP" ? String("VF") : TipoValor;
  if (Valor <= 0) return false;
  std::vector<Regra> candidatas = {{Estrutura, "N", tipoValor, true}, {r, "CT", "", false}};
  if (tipoValor == "VF") candidatas.push_back({Classe, "C", "VF", true});
  for (const Regra& c : candidatas) {
    if (Trim(c.codigo).empty() || !RegraExiste(db, c)) continue;
    lancaRegra(c, Valor, c.codigo, c.tipo, tipoValor);
    return true;
  }
  return false;
}

void TContabil::GravaRaterioCentroCusto(const String& Conta, const String& Material, const String& Tipo,
                                        const String& TipoValor, double Valor) {
  if (!TbContCentroCusto) return;
  TVXDatabase& db = Db();
  String sql = "SELECT CONT_RATEIO.CCUSTO, CONT_RATEIO.PERC_CCUSTO, CENTROCUSTO.DESCRICAO FROM " +
               DBLocal("CONT_RATEIO") + " CONT_RATEIO LEFT OUTER JOIN " + DBLocal("CENTROCUSTO") +
               " CENTROCUSTO ON (CENTROCUSTO.CODIGO = CONT_RATEIO.CCUSTO)"
               " WHERE CONT_RATEIO.CODIGO = :M AND CONT_RATEIO.CONTA = :C AND CONT_RATEIO.TIPO = :T";
  bd::Parametros p{{"M", Material}, {"C", Conta}, {"T", Tipo}};
  if (Tipo != "CT") {
    sql += " AND CONT_RATEIO.TIPO_VAL = :V";
    p.emplace_back("V", TipoValor);
  }
  sql += " ORDER BY CONT_RATEIO.CCUSTO";
  auto linhas = bd::Abre(db, sql, p).Linhas;
  const int ordem = TbDadosContabeis->RecNo();
  TClientDataSet* s = TbContCentroCusto;
  auto acrescenta = [&](const String& centro, const String& descricao, double perc, double valor) {
    s->Append();
    F(s, "Conta")->SetAsString(Conta);
    F(s, "Ordem")->SetAsInteger(ordem);
    F(s, "CentroCusto")->SetAsString(centro);
    F(s, "Descricao")->SetAsString(descricao);
    F(s, "Perc_Rat")->SetAsFloat(perc);
    F(s, "Valor_Rat")->SetAsFloat(valor);
    s->Post();
  };
  if (linhas.empty()) {
    const String centro =
        Valor1(db, "SELECT CDCENTRO FROM " + DBLocal("MATERIAL") + " WHERE CODIGO = :C", {{"C", Material}});
    const String descricao =
        centro.empty() ? String()
                       : Valor1(db, "SELECT DESCRICAO FROM " + DBLocal("CENTROCUSTO") + " WHERE CODIGO = :C",
                                {{"C", centro}});
    acrescenta(centro, descricao, 100, Valor);
    return;
  }
  for (auto& l : linhas) {
    const String centro = Txt(l[0]);
    const double perc = Num(l[1]);
    if (s->Locate("Conta;CentroCusto;Ordem", std::vector<Variant>{Conta, centro, ordem})) {
      s->Edit();
      F(s, "Valor_Rat")->SetAsFloat(F(s, "Valor_Rat")->AsFloat() + perc * Valor / 100);
      s->Post();
    } else {
      acrescenta(centro, Txt(l[2]), perc, perc * Valor / 100);
    }
  }
}

void TContabil::BuscaRaterioCentroCusto(const String& Numero, const String& TipoValor, int Ordem, double Valor) {
  if (!TbContCentroCusto || Trim(Numero).empty()) return;
  auto linhas = bd::Abre(Db(),
                         "SELECT CENTRO_RATEIO.CONTA, CENTRO_RATEIO.ORDEM, CENTRO_RATEIO.CENTROCUSTO,"
                         " CENTROCUSTO.DESCRICAO, CENTRO_RATEIO.PERC_RAT FROM " +
                             DBLocal("CENTRO_RATEIO") + " CENTRO_RATEIO LEFT OUTER JOIN " + DBLocal("CENTROCUSTO") +
                             " CENTROCUSTO ON (CENTROCUSTO.CODIGO = CENTRO_RATEIO.CENTROCUSTO)"
                             " WHERE CENTRO_RATEIO.NUMERO = :N AND CENTRO_RATEIO.TIPO = :T AND CENTRO_RATEIO.ORDEM = :O"
                             " ORDER BY CENTRO_RATEIO.CENTROCUSTO",
                         {{"N", Numero}, {"T", TipoValor}, {"O", Ordem}})
                    .Linhas;
  TClientDataSet* s = TbContCentroCusto;
  for (auto& l : linhas) {
    // The stored percentage as a whole number, rounded half away from zero.
    const double perc = std::round(Num(l[4]));
    s->Append();
    F(s, "Conta")->SetAsString(Txt(l[0]));
    F(s, "Ordem")->SetAsInteger(int64_t(Num(l[1])));
    F(s, "CentroCusto")->SetAsString(Txt(l[2]));
    F(s, "Descricao")->SetAsString(Txt(l[3]));
    F(s, "Perc_Rat")->SetAsFloat(perc);
    F(s, "Valor_Rat")->SetAsFloat(Arred2(perc * Valor / 100));
    s->Post();
  }
}

void TContabil::AcertaValoresRateio(double Valor) {
  if (!TbDadosContabeis) return;
  TVXDatabase& db = Db();
  TClientDataSet* d = TbDadosContabeis;
  double total = 0;
  for (d->First(); !d->Eof(); d->Next()) total += F(d, "Valor")->AsFloat();
  const double diferenca = RoundTo(total - Valor, -4);
  if (diferenca != 0 && diferenca > -0.5 && diferenca < 0.5 && !d->IsEmpty()) {
    d->Last();
    d->Edit();
    F(d, "Valor")->SetAsFloat(Arred2(F(d, "Valor")->AsFloat() - diferenca));
    d->Post();
  }

  // The shares of each line's result account, rounded to cents, make up the line's value; the last
  // share of the line takes the difference.
  TClientDataSet* s = TbContCentroCusto;
  int posicao = 0;
  for (d->First(); !d->Eof(); d->Next()) {
    ++posicao;
    const String contaC = F(d, "ContaC")->AsString(), contaD = F(d, "ContaD")->AsString();
    String conta;
    if (ContaResultado(db, contaC))
      conta = contaC;
    else if (ContaResultado(db, contaD))
      conta = contaD;
    if (conta.empty()) continue;
    double soma = 0;
    int ultima = 0;
    for (s->First(); !s->Eof(); s->Next()) {
      if (F(s, "Conta")->AsString() != conta || F(s, "Ordem")->AsInteger() != posicao) continue;
      const double v = Arred2(F(s, "Valor_Rat")->AsFloat());
      s->Edit();
      F(s, "Valor_Rat")->SetAsFloat(v);
      s->Post();
      soma += v;
      ultima = s->RecNo();
    }
    const double sobra = RoundTo(soma - F(d, "Valor")->AsFloat(), -2);
    if (ultima == 0 || sobra == 0) continue;
    s->SetRecNo(ultima);
    s->Edit();
    F(s, "Valor_Rat")->SetAsFloat(Arred2(F(s, "Valor_Rat")->AsFloat() - sobra));
    s->Post();
  }
}

bool TContabil::ConfirmaDadosContabilidade(Currency vValorNF) {
  FValorNF = Currency(Arred2(vValorNF.ToDouble()));
  if (!Ativo(30) && !Ativo(40)) {
    FValor = 0;
    return true;
  }
  if (FValor > 0) AcertaValoresRateio(FValor);
  if (!TbDadosContabeis || TbDadosContabeis->IsEmpty()) {
    FValor = 0;
    return true;
  }
  TVXDatabase& db = Db();
  bool mostra = Ativo(70);
  for (TbDadosContabeis->First(); !mostra && !TbDadosContabeis->Eof(); TbDadosContabeis->Next()) {
    const String c = F(TbDadosContabeis, "ContaC")->AsString(), d = F(TbDadosContabeis, "ContaD")->AsString();
    mostra = Trim(c).empty() || Trim(d).empty() || !ContaCadastrada(db, c) || !ContaCadastrada(db, d);
  }
  if (!mostra) {
    FValor = 0;
    return true;
  }
  Funcoes::CarregaPacote("modLedger");
  if (!FindClassInfo("TfmLancCont")) throw EContabil("Não foi possível encontrar a classe da Tela!");
  TComponent* c = Application->CreateForm("TfmLancCont");
  auto* form = dynamic_cast<TCustomForm*>(c);
  if (!form) {
    c->Free();
    throw EContabil("A classe TfmLancCont não é uma tela.");
  }
  form->ShowModal();
  if (TbDadosContabeis->IsEmpty()) return false;
  return F(TbDadosContabeis, "Confirma")->AsBoolean();
}

void TContabil::GravaContabilidadeFiscal(const String& Lancamento, bool Comita) {
  if (!Ativo(40) || !TbDadosContabeis) return;
  TVXDatabase& db = Db();
  bool zero = false;
  for (TbDadosContabeis->First(); !zero && !TbDadosContabeis->Eof(); TbDadosContabeis->Next())
    zero = ContaZero(F(TbDadosContabeis, "ContaC")->AsString()) || ContaZero(F(TbDadosContabeis, "ContaD")->AsString());
  if (zero && !ConfirmaDadosContabilidade(Currency(0))) throw EContabil(kNaoConfirmado);
  if (FormularioRecusado()) throw EContabil(kNaoConfirmado);

  TVXOperacao op(db);
  const String sql = "INSERT INTO " + DBLocal("CONTABIL") +
                     " (CONTA_C, CONTA_D, DATA, DATA_LAN, DOCTO, LANCAMENTO, ORDEM, OBSERVACAO, OPERACAO, VALOR,"
                     " NUMERO, CONTA_R, CODCLI, TIPO)"
                     " VALUES (:CC, :CD, :D, :DL, :DOC, :L, :O, :OBS, :OP, :V, :N, :CR, :CLI, :T)";
  TClientDataSet* d = TbDadosContabeis;
  int posicao = 0;
  for (d->First(); !d->Eof(); d->Next()) {
    ++posicao;
    if (LinhaSemContabilidade(d)) continue;
    CompletaContaRat(db);
    // A missing account is reported and the line written all the same: the accountant completes it.
    if (SemConta(F(d, "ContaD")->AsString())) Avisa(kSemDebito);
    if (SemConta(F(d, "ContaC")->AsString())) Avisa(kSemCredito);
    const int ordem = ProximoOrdemLancamento(Lancamento, &db);
    const String numero = F(d, "Numero")->AsString(), tipo = F(d, "Tipo")->AsString();
    const String contaRat = F(d, "ContaRat")->AsString();
    bd::Executa(db, sql,
                {{"CC", F(d, "ContaC")->AsString()},
                 {"CD", F(d, "ContaD")->AsString()},
                 {"D", DataParam(F(d, "Data")->AsDateTime())},
                 {"DL", DataParam(Date())},
                 {"DOC", F(d, "Docto")->AsString()},
                 {"L", Lancamento},
                 {"O", ordem},
                 {"OBS", F(d, "Observacao")->AsString()},
                 {"OP", F(d, "Operacao")->AsString()},
                 {"V", F(d, "Valor")->AsFloat()},
                 {"N", numero},
                 {"CR", contaRat},
                 {"CLI", F(d, "CodCli")->AsString()},
                 {"T", tipo}});
    GravaRateiosDaLinha(db, posicao, Lancamento, ordem, contaRat, numero, tipo);
  }
  EsvaziaListas();
  if (Comita) db.CommitRetaining();
}

void TContabil::SetContabilidadeFinan(const String& Lancto, const String& Docto, const String& Numero,
                                      const String& EntidadeC, const String& EntidadeD, const String& Operacao,
                                      const String& Tipo, const String& Classe, const String& Historico,
                                      double Valor, TDateTime Data, const String& Carteira,
                                      const String& Observacao) {
  if ((!Ativo(40) && !Ativo(30)) || !TbDadosContabeis) return;
  if ((Tipo == "OP" || Tipo == "ES") && Param("PRO", 230) == "N") return;
  if (EntidadeC == "000" || EntidadeD == "000" || Valor <= 0) return;
  TVXDatabase& db = Db();
  String credito, debito, texto;
  if (Tipo == "CP" || Tipo == "CR" || Tipo == "CC" || Tipo == "OP" || Tipo == "ES" || Tipo == "AP" || Tipo == "AR") {
    if (Param("FIN", 40) == "N" && Tipo != "CC" && Tipo != "AP" && Tipo != "AR") return;
    credito = EntidadeC;
    debito = EntidadeD;
    texto = DescricaoClasse(db, Classe);
  }
  const String carteira = Copy(Carteira, 1, 3), ocorrencia = Copy(Carteira, 5, 2);
  const String inicial = Copy(Tipo, 1, 1);
  if (inicial == "R" || inicial == "P") {
    const bool receber = inicial == "R";
    // The bank side is the account that receives (R) or pays (P); the entity is the other side.
    const String& banco = receber ? EntidadeD : EntidadeC;
    const String& entidade = receber ? EntidadeC : EntidadeD;
    const String classe = ContaDaClasse(db, banco, Historico, Classe, carteira, ocorrencia, &entidade);
    Lados l;
    if (LadosDoEvento(kLadosPendentes, Tipo, l)) {
      credito = ContaDoLado(db, l.credito, Tipo, classe, EntidadeC, EntidadeD);
      debito = ContaDoLado(db, l.debito, Tipo, classe, EntidadeC, EntidadeD);
    }
    texto = DescricaoConta(db, receber ? credito : debito);
  }
  if (!Trim(Observacao).empty()) texto = Observacao;

  if (Trim(credito).empty() || Trim(debito).empty() || !SomaNaLinha(credito, debito, Numero, Valor))
    AcrescentaLinha({.numero = Numero, .lancto = Lancto, .docto = Docto, .contaC = credito, .contaD = debito,
                     .observacao = texto, .operacao = Operacao, .tipo = Tipo, .valor = Valor, .data = Data});
  if (ContaResultado(db, debito))
    GravaRaterioCentroCusto(debito, debito, "CT", Tipo, Valor);
  else if (ContaResultado(db, credito))
    GravaRaterioCentroCusto(credito, credito, "CT", Tipo, Valor);
  db.CommitRetaining();
}

void TContabil::GravaContabilidadeFinan() {
  if (!Ativo(30) || !TbDadosContabeis) return;
  TVXDatabase& db = Db();
  if (FormularioRecusado()) throw EContabil(kNaoConfirmado);

  TVXOperacao op(db);
  const String sql = "INSERT INTO " + DBLocal("CONTABIL") +
                     " (LANCAMENTO, ORDEM, DOCTO, NUMERO, DATA, DATA_LAN, VALOR, OPERACAO, CONTA_D, CONTA_C, CONTA_R,"
                     " TIPO, OBSERVACAO) VALUES (:L, :O, :DOC, :N, :D, :DL, :V, :OP, :CD, :CC, :CR, :T, :OBS)";
  TClientDataSet* d = TbDadosContabeis;
  int posicao = 0;
  for (d->First(); !d->Eof(); d->Next()) {
    ++posicao;
    const String lancto = F(d, "Lancto")->AsString();
    if (Trim(lancto).empty()) continue;
    CompletaContaRat(db);
    const int ordem = ProximoOrdemLancamento(lancto, &db);
    const String numero = F(d, "Numero")->AsString(), tipo = F(d, "Tipo")->AsString();
    const String contaRat = F(d, "ContaRat")->AsString();
    bd::Executa(db, sql,
                {{"L", lancto},
                 {"O", ordem},
                 {"DOC", F(d, "Docto")->AsString()},
                 {"N", numero},
                 {"D", DataParam(F(d, "Data")->AsDateTime())},
                 {"DL", DataParam(Date())},
                 {"V", F(d, "Valor")->AsFloat()},
                 {"OP", F(d, "Operacao")->AsString()},
                 {"CD", F(d, "ContaD")->AsString()},
                 {"CC", F(d, "ContaC")->AsString()},
                 {"CR", contaRat},
                 {"T", tipo},
                 {"OBS", F(d, "Observacao")->AsString()}});
    GravaRateiosDaLinha(db, posicao, lancto, ordem, contaRat, numero, tipo);
  }
  EsvaziaListas();
  db.CommitRetaining();
}
