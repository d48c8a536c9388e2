#include <cmath>
#include <set>

#include "FuncaoRec.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Login.h"
#include "Funcoes/Negocio.h"
#include "VXDatabase.h"

using namespace Funcoes;
using namespace Funcoes::negocio;
using vcl::String;

namespace {

vcl::Variant Dia(vcl::TDateTime d) { return vcl::Variant::FromDate(std::floor(d)); }

}  // namespace

TRecDuplicata::TRecDuplicata(TStatusDuplicata Status_) : Status(Status_), sql_(std::make_unique<bd::Comandos>()) {
  sql_->SetDatabase(&DadosFuncoes().Database());
}

TRecDuplicata::~TRecDuplicata() = default;

TVXDatabase& TRecDuplicata::Database() const { return sql_->Database(); }

void TRecDuplicata::SetDatabase(TVXDatabase& db) { sql_->SetDatabase(&db); }

String TRecDuplicata::StatusDuplicata() const {
  switch (Status) {
    case tpDuplicata: return "N";
    case tpAntecipacao: return "A";
    case tpOrcamento: return "O";
    case tpCheque: return "CH";
    case tpCancelada: return "C";
    case tpDesdobrada: return "D";
    case tpAgrupada: return "G";
    case tpDevolucao: return "DV";
    case tpChequeDev: return "CD";
  }
  return "N";
}

String TRecDuplicata::Tabela() const {
  if (Empresa.empty()) return DBLocal("RECEBER");
  const String t = "RECEBER" + Empresa;
  ExigeNomeColuna(t);  // a suffix that is no plain name never reaches the statement
  return t;
}

// The columns each writer sets, in statement order.
const char* const kColunasInclusao[] = {
    "NUMERO",    "CODCLI",   "CODREP",    "CODREP2",   "FATURA",     "VALOR2",     "VALOR",       "VALOR_PAGO",
    "JUROS",     "VAL_DEV",  "DESCONTO",  "DT_VENCTO", "DT_EMISSAO", "QUANT",      "HISTORICO",   "CLASSE",
    "BANCO",     "SITUACAO", "COM1",      "COM2",      "COM3",       "COM4",       "VAL_IPI",     "DESPESAS",
    "VAL_SUBST", "PEDIDO",   "NRO_CUPOM", "TAXA",      "VAL_ORIGIN", "ORIGINAL",   "DT_PREVISAO", "OBS",
    "NRBANCO",   "TIPFAT",   "NUMERO_CH", "BANCO_CH",  "CONTA_CH",   "AGENCIA_CH", "EMISSOR_CH",  "STATUS",
    "NUM_CX",    "PESOL",    "PESOB",     "ALIQUOTA",  "TRANSPORT",  "LANCAMENTO", "FRETE"};
const char* const kColunasAlteracao[] = {
    "CODCLI",      "CODREP", "CODREP2",   "FATURA",    "VALOR2",   "VALOR",     "DT_VENCTO",  "DT_EMISSAO",
    "DT_PREVISAO", "QUANT",  "CLASSE",    "HISTORICO", "BANCO",    "SITUACAO",  "COM1",       "COM2",
    "COM3",        "COM4",   "DESPESAS",  "VAL_SUBST", "PEDIDO",   "NRO_CUPOM", "TAXA",       "OBS",
    "NRBANCO",     "NUM_CX", "DT_STATUS", "NUMERO_CH", "BANCO_CH", "CONTA_CH",  "AGENCIA_CH", "EMISSOR_CH",
    "PESOL",       "PESOB",  "ALIQUOTA",  "TRANSPORT", "FRETE",    "VAL_IPI"};

// Every column value either writer may set: a new instalment starts without interest, with its value
// and due date as the original ones.
std::vector<std::pair<String, vcl::Variant>> TRecDuplicata::Valores() const {
  return {{"NUMERO", Numero},
          {"CODCLI", CodCli},
          {"CODREP", CodRep},
          {"CODREP2", CodRep2},
          {"FATURA", Fatura},
          {"VALOR2", Valor},
          {"VALOR", ValorFatura},
          {"VALOR_PAGO", ValorPago},
          {"JUROS", 0},
          {"VAL_DEV", Devolucao},
          {"DESCONTO", Desconto},
          {"DT_VENCTO", Dia(DataVencimento)},
          {"DT_EMISSAO", Dia(DataEmissao)},
          {"QUANT", QtdePecas},
          {"HISTORICO", Historico},
          {"CLASSE", Classe},
          {"BANCO", Banco},
          {"SITUACAO", Situacao},
          {"COM1", Comissao1},
          {"COM2", Comissao2},
          {"COM3", Comissao3},
          {"COM4", Comissao4},
          {"VAL_IPI", ValorIPI},
          {"DESPESAS", Despesas},
          {"VAL_SUBST", ValorSubst},
          {"PEDIDO", Pedido},
          {"NRO_CUPOM", NumeroCupom},
          {"TAXA", Taxa},
          {"VAL_ORIGIN", Valor},
          {"ORIGINAL", Dia(DataVencimento)},
          {"DT_PREVISAO", Dia(DataPrevisao)},
          {"OBS", Observacao},
          {"NRBANCO", NrBanco},
          {"TIPFAT", TipoFat},
          {"NUMERO_CH", CH_Numero},
          {"BANCO_CH", CH_Banco},
          {"CONTA_CH", CH_Conta},
          {"AGENCIA_CH", CH_Agencia},
          {"EMISSOR_CH", CH_Emissor},
          {"STATUS", StatusDuplicata()},
          {"NUM_CX", NumeroCaixas},
          {"PESOL", PesoLiquido},
          {"PESOB", PesoBruto},
          {"ALIQUOTA", Aliquota},
          {"TRANSPORT", Transporte},
          {"LANCAMENTO", Lancamento},
          {"FRETE", Frete},
          {"DT_STATUS", Dia(vcl::Date())}};
}

namespace {

// The values of the named columns, bound under the column's name.
template <size_t N>
bd::Parametros Escolhe(const bd::Parametros& valores, const char* const (&colunas)[N]) {
  bd::Parametros p;
  for (const char* c : colunas)
    for (auto& v : valores)
      if (v.first == c) p.push_back(v);
  return p;
}

}  // namespace

void TRecDuplicata::IncluiDuplicata() {
  String colunas, marcadores;
  for (const char* c : kColunasInclusao) {
    colunas += String(colunas.empty() ? "" : ", ") + c;
    marcadores += String(marcadores.empty() ? ":" : ", :") + c;
  }
  sql_->Executa("INSERT INTO " + Tabela() + " (" + colunas + ") VALUES (" + marcadores + ")",
                Escolhe(Valores(), kColunasInclusao));
}

void TRecDuplicata::AlteraDuplicata() {
  String atribuicoes;
  for (const char* c : kColunasAlteracao) atribuicoes += String(atribuicoes.empty() ? "" : ", ") + c + " = :" + c;
  bd::Parametros p = Escolhe(Valores(), kColunasAlteracao);
  p.emplace_back("NUMERO", Numero);
  sql_->Executa("UPDATE " + Tabela() + " SET " + atribuicoes + " WHERE NUMERO = :NUMERO", p);
}

namespace FuncaoRec {

String ProximoNumeroBordero(const String& Tipo, TVXDatabase* Conexao) {
  TVXDatabase& db = Conexao ? *Conexao : DadosFuncoes().Database();
  const String tipo = vcl::UpperCase(Tipo);
  auto maior = bd::Abre(db, "SELECT MAX(NUMERO) FROM " + DBLocal("BORDERO") + " WHERE TIPO = :T", {{"T", tipo}}, 1);
  int64_t n = maior.Vazio() ? 0 : int64_t(Num(maior.Linhas[0][0]));

  // Batch numbers of payables already written (LOTE is text; texts that are no numbers are no batch).
  std::set<int64_t> lotes;
  if (tipo == "P")
    for (auto& l : bd::Abre(db, "SELECT DISTINCT LOTE FROM " + DBLocal("PAGTO") + " WHERE LOTE > '0'").Linhas) {
      int64_t lote = 0;
      if (vcl::TryStrToInt(Txt(l[0]), lote)) lotes.insert(lote);
    }
  auto usado = [&](int64_t numero) {
    if (tipo == "R")
      return !bd::Abre(db, "SELECT BORDERO FROM " + DBLocal("RECEBER") + " WHERE BORDERO = :N", {{"N", numero}}, 1)
                  .Vazio();
    return tipo == "P" && lotes.count(numero) > 0;
  };

  for (int tentativa = 0; tentativa < kMaxTentativas; ++tentativa) {
    n = std::max(n, MaiorReservado(db, "BORDERO", tipo)) + 1;
    while (usado(n)) ++n;
    if (ReservaNumero(db, "BORDERO", tipo, n)) return vcl::PadLeft(vcl::IntToStr(n), 6, U'0');
  }
  throw vcl::EDatabaseError("Não foi possível obter o número do borderô.");
}

}  // namespace FuncaoRec
