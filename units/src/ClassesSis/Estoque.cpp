#include "ClassesSis/Estoque.h"

#include <functional>

#include "../Funcoes/Banco.h"
#include "../Funcoes/Negocio.h"
#include "Funcoes/Estoque.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "VXDatabase.h"
#include "vcl/uidriver.h"

using namespace Funcoes;
using namespace Funcoes::negocio;
using vcl::String;
using vcl::Variant;

namespace {

constexpr const char* kTelaLog = "OBJETO ESTOQUE";

double Valor(const bd::Resultado& r, int coluna) { return r.Vazio() ? 0 : Num(r.Linhas[0][size_t(coluna)]); }
String Texto(const bd::Resultado& r, int coluna) { return r.Vazio() ? String() : Txt(r.Linhas[0][size_t(coluna)]); }

// Adds to a balance row through `soma` (rows changed) or creates the row through `cria`; a row
// another workstation created in the meantime (key conflict on the insert) gets the addition.
void Acrescenta(const std::function<int64_t()>& soma, const std::function<void()>& cria) {
  if (soma() > 0) return;
  try {
    cria();
  } catch (const vcl::EDbError& e) {
    if (e.Kind != vcl::TDbErrorKind::UniqueViolation) throw;
    soma();
  }
}

// The current time of day for the HORA columns.
Variant Hora() { return Variant::FromDate(vcl::Time()); }

// Resets what a movement reads from the item again on the next call.
struct ZeraCustos {
  TEstoque& e;
  ~ZeraCustos() { e.EPreco = e.ECusto = 0; }
};

}  // namespace

TEstoque::TEstoque() : EDatabase(&DadosFuncoes().Database()), comandos_(std::make_unique<bd::Comandos>()) {}

TEstoque::~TEstoque() = default;

bd::Comandos& TEstoque::Sql() {
  comandos_->SetDatabase(EDatabase);
  return *comandos_;
}

int TEstoque::PosicaoTipoMovEstoque(TTipoMovimentoEstoque Tipo) {
  const int ordem = int(Tipo);
  return ordem <= int(tmeEREC) ? ordem + 1 : ordem + 2;
}

String TEstoque::CodigoTipoMovEstoque(TTipoMovimentoEstoque Tipo) {
  auto r = bd::Abre(DadosFuncoes().Database(),
                    "SELECT CODIGO FROM " + DBLocal("TABBAI") + " WHERE SUBSTRING(TIPO FROM " +
                        vcl::IntToStr(PosicaoTipoMovEstoque(Tipo)) + " FOR 1) = 'S'",
                    {}, 1);
  return Texto(r, 0);
}

int TEstoque::SequenciaMovimento() { return int(SequenciaMovimentoPA_MOV()); }

double TEstoque::QtdeConvertida() const {
  double fator = !EUnidade.empty() && EUnidade != EUnCad ? EUnQtde : 0;
  if (fator == 0) fator = 1;
  return EQuantidade * fator;
}

bool TEstoque::ControlaEstoque(const String& tabela, const String& item) {
  auto r = Sql().Abre("SELECT ESTOQUE FROM " + DBLocal(tabela) + " WHERE CODIGO = :C", {{"C", ECodigo}}, 1);
  if (Texto(r, 0) != "N") return true;
  GeraLog(kTelaLog, "MOVIMENTO DE " + item + " SEM CONTROLE DE ESTOQUE - " + ECodigo + " TIPO - " + ETipo + ".",
          oplMovimentacao, ECodigo);
  return false;
}

void TEstoque::CommitSe(bool comita) {
  if (comita) EDatabase->CommitRetaining();
}

void TEstoque::AvisaSaidaSemSaldo(const String& texto) {
  vcl::UIDriver().MessageBox(texto, "Movimentação de estoque", vcl::MB_OK | vcl::MB_ICONWARNING);
}

// Deposit, quality, movement type, date, description and employee (both kinds of item).
void TEstoque::ValoresPadroesComuns() {
  if (ELote.empty()) ELote = "000000";
  if (vcl::Trim(EDeposito).empty()) {
    auto r = Sql().Abre("SELECT CODIGO FROM " + DBLocal("DEPOSITO") + " WHERE PRIORIDADE = '1' ORDER BY CODIGO", {}, 1);
    EDeposito = r.Vazio() ? String("0000") : Texto(r, 0);
  }
  if (EQualidade.empty()) EQualidade = "1";
  if (ETipoBaixa.empty()) ETipoBaixa = "0";
  if (EData == 0) EData = vcl::Date();
  if (EDescricao.empty()) EDescricao = vUsuario;
  if (vcl::Trim(EFuncionario).empty())
    EFuncionario =
        Texto(Sql().Abre("SELECT CODFUN FROM ACESSO_USUARIOS WHERE NOME = :N", {{"N", vUsuario}}, 1), 0);
}

void TEstoque::CriaValoresPadroes() {
  if (ECor.empty()) ECor = "0";
  if (ETamanho.empty()) ETamanho = "0";
  auto r = Sql().Abre(
      "SELECT P.CUSTO, P.PRECO, P.UNIDADE, U.QTDE, MAX(PA.COMPOSICAO), MAX(PA.BARRA), MAX(PA.BARRA28), "
      "MAX(PA.BARRACLI), MAX(PA.ORDEM), MAX(PA.QTDE_MIN), MAX(PA.QTDE_MAX) FROM " +
          DBLocal("PRODUTO") + " P INNER JOIN " + DBLocal("PA_ITEN") + " PA ON (PA.CODIGO = P.CODIGO) LEFT OUTER JOIN " +
          DBLocal("UNIDADE") +
          " U ON (U.UNIDADE = :UN) WHERE P.CODIGO = :C AND PA.COR = :COR AND PA.TAM = :TAM"
          " GROUP BY P.CUSTO, P.PRECO, P.UNIDADE, U.QTDE",
      {{"UN", EUnidade}, {"C", ECodigo}, {"COR", ECor}, {"TAM", ETamanho}}, 1);
  if (!r.Vazio()) {
    EBarra = Texto(r, 5);
    EBarra28 = Texto(r, 6);
    EBarraCli = Texto(r, 7);
    EUnCad = Texto(r, 2);
    EUnQtde = Valor(r, 3);
    if (Valor(r, 8) > 0) EOrdem = int(Valor(r, 8));
    if (EPreco == 0) EPreco = Valor(r, 1);
    if (ECusto == 0) ECusto = Valor(r, 0);
    if (EComposicao.empty()) EComposicao = Texto(r, 4);
    if (EQtdeMin == 0) EQtdeMin = Valor(r, 9);
    if (EQtdeMax == 0) EQtdeMax = Valor(r, 10);
  }
  if (ETurno.empty()) ETurno = "1";
  ValoresPadroesComuns();
}

void TEstoque::CriaValoresPadroesMaterial() {
  if (ECor.empty()) ECor = "0";
  if (ELote.empty()) ELote = "000000";
  auto le = [&](bool positivos) {
    return Sql().Abre("SELECT MAX(M.PRECO), MAX(MI.PRECO_MED), MAX(MI.LOCAL), MAX(MI.QTD_MINIMA), MAX(MI.QTD_MAXIMA) FROM " +
                          DBLocal("MAT_ITEN") + " MI INNER JOIN " + DBLocal("MATERIAL") +
                          " M ON (M.CODIGO = MI.CODIGO) WHERE MI.CODIGO = :C AND MI.COR = :COR" +
                          (positivos ? " AND MI.QTDE > 0" : "") + " GROUP BY MI.CODIGO",
                      {{"C", ECodigo}, {"COR", ECor}}, 1);
  };
  auto r = le(true);
  if (r.Vazio()) r = le(false);
  if (!r.Vazio()) {
    if (EPreco == 0) EPreco = Valor(r, 0);
    if (ECusto == 0) ECusto = Valor(r, 1);
    if (ELocal.empty()) ELocal = Texto(r, 2);
    if (EQtdeMin == 0) EQtdeMin = Valor(r, 3);
    if (EQtdeMax == 0) EQtdeMax = Valor(r, 4);
    ECustoAtual = Valor(r, 1);
  }
  ValoresPadroesComuns();
}

double TEstoque::PrecoMedioProduto(double Quantidade, double Custo, bool Entrada) {
  if (Custo <= 0) return 0;
  auto r = Sql().Abre("SELECT SUM(PA.QUANTIDADE), P.CUSTO, P.UNIDADE, U.QTDE FROM " + DBLocal("PRODUTO") +
                          " P INNER JOIN " + DBLocal("PA_ITEN") + " PA ON (PA.CODIGO = P.CODIGO) LEFT OUTER JOIN " +
                          DBLocal("UNIDADE") + " U ON (U.UNIDADE = :UN) WHERE P.CODIGO = :C"
                          " GROUP BY P.CUSTO, P.UNIDADE, U.QTDE",
                      {{"UN", EUnidade}, {"C", ECodigo}}, 1);
  const double s = Valor(r, 0), k = Valor(r, 1);
  double f = 1;
  const String unidade = vcl::Trim(EUnidade);
  if (!unidade.empty() && unidade != Texto(r, 2)) f = Valor(r, 3);
  const double q = Quantidade * f, v = q * Custo;
  if (s <= 0 || k <= 0) return q > 0 ? v / q : 0;
  if (Entrada) return (s * k + v) / (s + q);
  const double resto = s - q;
  if (resto <= 0.01) return k;
  const double w = s * k - v;
  return w < 0.01 ? 0 : w / resto;
}

void TEstoque::CadastraEstoque() {
  CriaValoresPadroes();
  if (!vcl::Trim(EBarraMat).empty()) EBarra = EBarraMat;
  Sql().Executa("INSERT INTO " + DBLocal("PA_ITEN") +
                    " (CODIGO, COR, TAM, TIPO, LOTE, DEPOSITO, BARRA, BARRA28, BARRACLI, QUANTIDADE, ORDEM, COMPOSICAO,"
                    " QTDE_MIN, QTDE_MAX, QTDE_BRUTO, ATIVO) VALUES (:C, :COR, :TAM, :TIPO, :LOTE, :DEP, :BARRA,"
                    " :BARRA28, :BARRACLI, :Q, :ORDEM, :COMPOSICAO, :QMIN, :QMAX, :QB, 'S')",
                {{"C", ECodigo},
                 {"COR", ECor},
                 {"TAM", ETamanho},
                 {"TIPO", EQualidade},
                 {"LOTE", ELote},
                 {"DEP", EDeposito},
                 {"BARRA", EBarra},
                 {"BARRA28", EBarra28},
                 {"BARRACLI", EBarraCli},
                 {"Q", QtdeConvertida()},
                 {"ORDEM", EOrdem},
                 {"COMPOSICAO", EComposicao},
                 {"QMIN", EQtdeMin},
                 {"QMAX", EQtdeMax},
                 {"QB", EQuant_Bruto}});
}

void TEstoque::MovimentaEstoqueProduto(bool Comita) {
  if (!ControlaEstoque("PRODUTO", "PRODUTO")) return;
  {
    TVXOperacao movimento(*EDatabase);
    CriaValoresPadroes();
    const bool entrada = EOperacao == opEntrada;
    const double custo = PrecoMedioProduto(EQuantidade, ECusto, entrada);
    const double q = QtdeConvertida();
    const String item = DBLocal("PA_ITEN");
    const String chave = " WHERE CODIGO = :C AND COR = :COR AND TAM = :TAM AND TIPO = :TIPO AND DEPOSITO = :DEP"
                         " AND LOTE = :LOTE";
    bd::Parametros p{{"Q", q},          {"QB", EQuant_Bruto}, {"C", ECodigo},  {"COR", ECor},
                     {"TAM", ETamanho}, {"TIPO", EQualidade}, {"DEP", EDeposito}, {"LOTE", ELote}};
    if (!entrada) {
      // No balance row: only the warning; nothing is written and the caller goes on with its next
      // item (the cost, price, minimum, maximum and composition read for it stay on the object).
      if (Sql().TentaExecutar("UPDATE " + item +
                                  " SET QUANTIDADE = COALESCE(QUANTIDADE, 0) - :Q, QTDE_BRUTO = COALESCE(QTDE_BRUTO, 0) - :QB" +
                                  chave,
                              p) == 0) {
        AvisaSaidaSemSaldo("Saída de Estoque não encontrada. Produto " + ECodigo + ", Cor " + ECor + ", Tamanho " +
                           ETamanho + ", Qualidade " + EQualidade + ", Deposito " + EDeposito + ", Lote " + ELote);
        return;
      }
    } else {
      p.emplace_back("BARRA", EBarra);
      Acrescenta(
          [&] {
            return Sql().TentaExecutar("UPDATE " + item +
                                           " SET QUANTIDADE = COALESCE(QUANTIDADE, 0) + :Q, QTDE_BRUTO ="
                                           " COALESCE(QTDE_BRUTO, 0) + :QB, BARRA = :BARRA" + chave,
                                       p);
          },
          [&] { CadastraEstoque(); });
    }
    CommitSe(Comita);
    Sql().TentaExecutar("UPDATE " + DBLocal("PRODUTO") + " SET CUSTO = :K WHERE CODIGO = :C",
                        {{"K", custo}, {"C", ECodigo}});
    CommitSe(Comita);
    Sql().Executa("INSERT INTO " + DBLocal("PA_MOV") +
                      " (ORDEM, NUM_DOCTO, CODIGO, COR, TAMANHO, LOTE, DEPOSITO, TIPO, QTDE, TIP_BAI, OPERACAO, DT_MVTO,"
                      " DESCRICAO, OBSERVACAO, TURNO, PRECO, CUSTO, CODCLI, CODFUN, TP_MOV, HORA) VALUES (0, :DOC, :C,"
                      " :COR, :TAM, :LOTE, :DEP, :TIPO, :Q, :TIPBAI, :OP, :DATA, :DESCR, :OBS, :TURNO, :PRECO, :CUSTO,"
                      " :CLI, :FUN, :TPMOV, :HORA)",
                  {{"DOC", EDocumento},
                   {"C", ECodigo},
                   {"COR", ECor},
                   {"TAM", ETamanho},
                   {"LOTE", ELote},
                   {"DEP", EDeposito},
                   {"TIPO", EQualidade},
                   {"Q", q},
                   {"TIPBAI", ETipoBaixa},
                   {"OP", entrada ? "E" : "S"},
                   {"DATA", Variant::FromDate(EData)},
                   {"DESCR", EDescricao},
                   {"OBS", EObservacao},
                   {"TURNO", ETurno},
                   {"PRECO", EPreco},
                   {"CUSTO", ECusto},
                   {"CLI", ECliente},
                   {"FUN", EFuncionario},
                   {"TPMOV", ETipo},
                   {"HORA", Hora()}});
    CommitSe(Comita);
  }
  EPreco = ECusto = EQtdeMin = EQtdeMax = 0;
  EComposicao.clear();
}

void TEstoque::CadastraEstoqueMaterial(double PrecoMedio) {
  Sql().Executa("INSERT INTO " + DBLocal("MAT_ITEN") +
                    " (CODIGO, COR, DEPOSITO, LOTE, LOCAL, QTD_MINIMA, PRECO_MED, QTDE, QTDE_R, BARRA, QTD_MAXIMA,"
                    " LARGURA, ATIVO, QUALIDADE) VALUES (:C, :COR, :DEP, :LOTE, :LOCAL, :QMIN, :PRECO, :Q, 0, :BARRA,"
                    " :QMAX, :LARGURA, 'S', :QUAL)",
                {{"C", ECodigo},
                 {"COR", ECor},
                 {"DEP", EDeposito},
                 {"LOTE", ELote},
                 {"LOCAL", ELocal},
                 {"QMIN", EQtdeMin},
                 {"PRECO", PrecoMedio},
                 {"Q", QtdeConvertida()},
                 {"BARRA", EBarra},
                 {"QMAX", EQtdeMax},
                 {"LARGURA", ELargura},
                 {"QUAL", EQualidade}});
}

void TEstoque::MovimentaEstoqueMaterial(bool Comita, bool AtualizaPreco) {
  ZeraCustos zera{*this};
  if (!ControlaEstoque("MATERIAL", "MATERIAL")) return;
  TVXOperacao movimento(*EDatabase);
  CriaValoresPadroesMaterial();
  const bool entrada = EOperacao == opEntrada;
  const String operacao = entrada ? "E" : "S";
  if (Comita && ECustoAtual + ECustoAtual * 0.5 < ECusto)
    GeraLog(kTelaLog,
            vcl::Copy("CUSTO FORA DOS PADROES DOCTO:" + EDocumento + " LOTE:" + ELote + " MATERIAL:" + ECodigo +
                          " COR:" + ECor + " CUSTO ATUAL:" + vcl::FloatToStr(ECustoAtual) +
                          " CUSTO NOVO:" + vcl::FloatToStr(ECusto) + " QTDE:" + vcl::FloatToStr(EQuantidade) +
                          " OPERACAO:" + operacao,
                      1, 150),
            oplMovimentacao, ECodigo);
  const String item = DBLocal("MAT_ITEN");
  auto saldo = Sql().Abre("SELECT SUM(QTDE), MAX(PRECO_MED) FROM " + item + " WHERE CODIGO = :C AND COR = :COR AND QTDE > 0",
                          {{"C", ECodigo}, {"COR", ECor}}, 1);
  const double preco = PrecoMedioDoSaldo(Valor(saldo, 0), Valor(saldo, 1), ECusto * EQuantidade, EQuantidade, operacao);
  const double q = QtdeConvertida();
  const String chave = " WHERE CODIGO = :C AND COR = :COR AND DEPOSITO = :DEP AND LOTE = :LOTE";
  bd::Parametros p{{"Q", q}, {"C", ECodigo}, {"COR", ECor}, {"DEP", EDeposito}, {"LOTE", ELote}};
  if (!entrada) {
    if (Sql().TentaExecutar("UPDATE " + item + " SET QTDE = COALESCE(QTDE, 0) - :Q" + chave, p) == 0) {
      AvisaSaidaSemSaldo("Saída de Estoque não encontrada. Material " + ECodigo + ", Cor " + ECor + ", Deposito " +
                         EDeposito + ", Lote " + ELote);
      return;
    }
  } else {
    p.emplace_back("LOCAL", ELocal);
    Acrescenta(
        [&] {
          return Sql().TentaExecutar("UPDATE " + item + " SET QTDE = COALESCE(QTDE, 0) + :Q, LOCAL = :LOCAL" + chave, p);
        },
        [&] { CadastraEstoqueMaterial(preco); });
  }
  CommitSe(Comita);
  if (AtualizaPreco) {
    Sql().TentaExecutar("UPDATE " + item + " SET PRECO_MED = :P WHERE CODIGO = :C AND COR = :COR AND QTDE > 0",
                        {{"P", preco}, {"C", ECodigo}, {"COR", ECor}});
    CommitSe(Comita);
  }
  Sql().Executa("INSERT INTO " + DBLocal("MAT_MOV") +
                    " (ORDEM, NUM_DOCTO, CODIGO, COR, LOTE, DEPOSITO, TIPO, QTDE, OPERACAO, DT_MOVTO, DESCRICAO, CODCRE,"
                    " PRECO, CUSTO, C_CUSTO, MAQUINA, FUNCIONARIO, TP_MOV, GRUPO, HORA) VALUES (:ORDEM, :DOC, :C, :COR,"
                    " :LOTE, :DEP, :TIPO, :Q, :OP, :DATA, :DESCR, :CLI, :PRECO, :CUSTO, :CC, :MAQ, :FUN, :TPMOV, :GRUPO,"
                    " :HORA)",
                {{"ORDEM", EOrdem},
                 {"DOC", EDocumento},
                 {"C", ECodigo},
                 {"COR", ECor},
                 {"LOTE", ELote},
                 {"DEP", EDeposito},
                 {"TIPO", ETipoBaixa},
                 {"Q", q},
                 {"OP", operacao},
                 {"DATA", Variant::FromDate(EData)},
                 {"DESCR", EDescricao},
                 {"CLI", ECliente},
                 {"PRECO", EPreco},
                 {"CUSTO", ECusto},
                 {"CC", ECentroCusto},
                 {"MAQ", EMaquina},
                 {"FUN", EFuncionario},
                 {"TPMOV", ETipo},
                 {"GRUPO", EParte},
                 {"HORA", Hora()}});
  CommitSe(Comita);
}
