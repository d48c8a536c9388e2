// The reversal of an invoice's effects and the cancellation, deletion and return of an invoice.
#include "VoltaNota.h"

#include <cmath>
#include <vector>

#include "ClassesSis/Estoque.h"
#include "Contabil.h"
#include "FatComum.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Estoque.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Sql.h"
#include "Tabela.h"
#include "VXDatabase.h"
#include "VXTable.h"
#include "vcl/dialogs.h"
#include "vcl/forms.h"

using namespace vcl;

namespace fat {

namespace {

const char* const kTelaImpressao = "IMPRESSÃO DE NF";
const char* const kTelaTransmissao = "TRANSMISSÃO DE NFE";

Variant Hoje() { return Variant::FromDate(std::floor(Date())); }

String Param(const char* tipo, int codigo) { return Trim(Funcoes::BuscaParametro(tipo, codigo)); }

// A column of the current company's row, read fresh.
Variant ColunaEmpresa(const char* coluna) {
  const Linhas r = Abre(String("SELECT ") + coluna + " FROM EMPRESA WHERE EMP_PAT = :P",
                        {{"P", Tabela->tbEmpresa->FieldByName("EMP_PAT")->AsString()}}, 1);
  return r.empty() ? Variant() : r[0][0];
}

int Mensagem(const String& texto, const String& caption, unsigned flags = MB_ICONINFORMATION) {
  return Application->MessageBox(texto, caption, flags);
}

}  // namespace

struct TVoltaNota::Dados {
  String fatura, codcli, cobcli, tipo, natureza, baiEst, status, serie, protocolo, tipoFiscal, chave;
  double valor = 0;
  struct Linha {
    String codigo, cor, tam, lote, deposito, empenho, pedido, tpItem, unidade, notaCliente, natureza;
    int ordPed = 0;
    double qtde = 0, preco = 0, custo = 0;
  };
  std::vector<Linha> linhas;
  bool existe = false;
};

TVoltaNota::TVoltaNota(const String& fatura) : d_(std::make_unique<Dados>()) {
  d_->fatura = fatura;
  const Linhas n = Abre("SELECT CODCLI, COBCLI, TIPFAT, NATUREZA, BAI_EST, IMPRESSO, SERIE, PROTOCOLO_NFE, "
                        "TIPO_FISCAL, CHAVE_NFE, VALOR FROM " + Funcoes::DBLocal("NOTA") + " WHERE FATURA = :F",
                        {{"F", fatura}}, 1);
  if (n.empty()) return;
  d_->existe = true;
  const auto& r = n[0];
  d_->codcli = Trim(Texto(r[0]));
  d_->cobcli = Trim(Texto(r[1]));
  d_->tipo = Trim(Texto(r[2]));
  d_->natureza = Trim(Texto(r[3]));
  d_->baiEst = Trim(Texto(r[4]));
  d_->status = Trim(Texto(r[5]));
  d_->serie = Trim(Texto(r[6]));
  d_->protocolo = Trim(Texto(r[7]));
  d_->tipoFiscal = Trim(Texto(r[8]));
  d_->chave = Trim(Texto(r[9]));
  d_->valor = Numero(r[10]);
  for (const auto& l : Abre("SELECT CODIGO, COR, TAMANHO, LOTE, DEPOSITO, EMPENHO, PEDIDO, TIPO_IT, UNIDADE, "
                            "NOTA_CLIENTE, NATUREZA, ORD_PED, QTDE, PRECO, CUSTO FROM " +
                                Funcoes::DBLocal("NOTAITEN") + " WHERE FATURA = :F ORDER BY ORDEM",
                            {{"F", fatura}})) {
    Dados::Linha x;
    x.codigo = Texto(l[0]);
    x.cor = Texto(l[1]);
    x.tam = Texto(l[2]);
    x.lote = Texto(l[3]);
    x.deposito = Texto(l[4]);
    x.empenho = Trim(Texto(l[5]));
    x.pedido = Texto(l[6]);
    x.tpItem = Trim(Texto(l[7]));
    x.unidade = Trim(Texto(l[8]));
    x.notaCliente = Texto(l[9]);
    x.natureza = Trim(Texto(l[10]));
    x.ordPed = int(Numero(l[11]));
    x.qtde = Numero(l[12]);
    x.preco = Numero(l[13]);
    x.custo = Numero(l[14]);
    d_->linhas.push_back(std::move(x));
  }
}

TVoltaNota::~TVoltaNota() = default;

bool TVoltaNota::Existe() const { return d_->existe; }
const String& TVoltaNota::Tipo() const { return d_->tipo; }
const String& TVoltaNota::Fatura() const { return d_->fatura; }
const String& TVoltaNota::Status() const { return d_->status; }

// ---------------------------------------------------------------- checks

bool TVoltaNota::BuscaReceberB() const {
  return !Abre("SELECT R.NUMERO FROM " + Funcoes::DBLocal("RECEBER") + " R JOIN " + Funcoes::DBLocal("RECEBERB") +
                   " B ON B.NUMERO = R.NUMERO WHERE R.FATURA = :F AND R.STATUS = 'N'",
               {{"F", d_->fatura}}, 1)
              .empty();
}

bool TVoltaNota::EmBanco() const {
  const Linhas r = Abre("SELECT BORDERO FROM " + Funcoes::DBLocal("RECEBER") + " WHERE FATURA = :F AND STATUS = 'N'",
                        {{"F", d_->fatura}}, 1);
  return !r.empty() && Numero(r[0][0]) > 0;
}

bool TVoltaNota::Devolvida() const {
  return !Abre("SELECT DOCTO FROM " + Funcoes::DBLocal("NF_ENTRA_ITEN") + " WHERE DOCTO = :F AND CODCRE = :C",
               {{"F", d_->fatura}, {"C", d_->codcli}}, 1)
              .empty();
}

// ---------------------------------------------------------------- the reversal

void TVoltaNota::CancelaContabilidade() {
  Contabil::DeletaContabilidadeFiscal(d_->fatura, d_->tipo == "D" ? "DF" : "SF", "", "");
}

void TVoltaNota::VoltaConsignacao() {
  if (UpperCase(Trim(Coluna("NATUREZA", "NATUREZA", d_->natureza, "TIPO"))) != "C") return;
  Executa("DELETE FROM " + Funcoes::DBLocal("NFITIN") + " WHERE NOTA = :F", {{"F", d_->fatura}});
  Executa("DELETE FROM " + Funcoes::DBLocal("NFTIN") + " WHERE NOTA = :F", {{"F", d_->fatura}});
}

// The settlements a return invoice made against the supplier's payables (outgoing nature) or the
// customer's receivables (incoming nature). Those dated on or before the accounting closing date stay:
// the newest are visited first and the visit stops at the first closed one.
void TVoltaNota::VoltaBaixaDevolucao() {
  if (d_->tipo != "D") return;
  const Variant f = ColunaEmpresa("EMP_DTCONT");
  const double fecha = f.IsNull() ? 0 : std::floor(f.AsDateTime());
  const bool saida = Trim(Coluna("NATUREZA", "NATUREZA", d_->natureza, "TP_BASE")) != "2";
  if (saida) {
    const Linhas r = Abre("SELECT P.NUM_AP, P1.VAL_DEV, P1.LANCAMENTO, P1.DT_LAN FROM " + Funcoes::DBLocal("PAGTO") +
                              " P JOIN " + Funcoes::DBLocal("PAGTO1") + " P1 ON P1.NUM_AP = P.NUM_AP JOIN " +
                              Funcoes::DBLocal("NOTA") +
                              " N ON N.FATURA = P1.DOCTO AND N.NOTA_DEV = P.DOCTO WHERE N.FATURA = :F AND "
                              "P1.VAL_DEV > 0 ORDER BY P1.DT_LAN DESC, P1.LANCAMENTO DESC",
                          {{"F", d_->fatura}});
    for (const auto& l : r) {
      if (!l[3].IsNull() && std::floor(l[3].AsDateTime()) <= fecha) break;
      const String ap = Texto(l[0]);
      Executa("UPDATE " + Funcoes::DBLocal("PAGTO") + " SET VAL_DEV = COALESCE(VAL_DEV, 0) - :V WHERE NUM_AP = :A",
              {{"V", Numero(l[1])}, {"A", ap}});
      Executa("DELETE FROM " + Funcoes::DBLocal("PAGTO1") +
                  " WHERE NUM_AP = :A AND LANCAMENTO = :L AND DOCTO = :F AND VAL_DEV > 0",
              {{"A", ap}, {"L", l[2]}, {"F", d_->fatura}});
      Funcoes::GeraLog(kTelaImpressao, "ESTORNADA AP " + ap + " NA EXCLUSAO/CANC. DA NF " + d_->fatura,
                       Funcoes::oplExclusao, d_->fatura);
    }
  } else {
    const Linhas r = Abre("SELECT R.NUMERO, B.VAL_DEV, B.LANCAMENTO, B.DT_PAGTO FROM " + Funcoes::DBLocal("RECEBER") +
                              " R JOIN " + Funcoes::DBLocal("RECEBERB") + " B ON B.NUMERO = R.NUMERO JOIN " +
                              Funcoes::DBLocal("NOTA") +
                              " N ON N.FATURA = B.DOCTO AND N.NOTA_DEV = R.FATURA WHERE N.FATURA = :F AND "
                              "B.VAL_DEV > 0 ORDER BY B.DT_PAGTO DESC, B.LANCAMENTO DESC",
                          {{"F", d_->fatura}});
    for (const auto& l : r) {
      if (!l[3].IsNull() && std::floor(l[3].AsDateTime()) <= fecha) break;
      const String numero = Texto(l[0]);
      Executa("UPDATE " + Funcoes::DBLocal("RECEBER") +
                  " SET VAL_DEV = COALESCE(VAL_DEV, 0) - :V WHERE NUMERO = :N",
              {{"V", Numero(l[1])}, {"N", numero}});
      Executa("DELETE FROM " + Funcoes::DBLocal("RECEBERB") +
                  " WHERE NUMERO = :N AND LANCAMENTO = :L AND DOCTO = :F AND VAL_DEV > 0",
              {{"N", numero}, {"L", l[2]}, {"F", d_->fatura}});
      Funcoes::GeraLog(kTelaImpressao, "ESTORNADA DUPLICATA " + numero + " NA EXCLUSAO/CANC. DA NF " + d_->fatura,
                       Funcoes::oplExclusao, d_->fatura);
    }
  }
}

void TVoltaNota::VoltaEstoqueEntradaSaida(size_t linha, bool inverso) {
  const bool entradaNatureza = Trim(Coluna("NATUREZA", "NATUREZA", d_->natureza, "TP_BASE")) == "2";
  VoltaEstoque(linha, entradaNatureza != inverso);
}

void TVoltaNota::VoltaEstoque(size_t linha, bool saida) {
  const Dados::Linha& l = d_->linhas[linha];
  const double q = l.qtde;
  if (!(q > 0) || d_->baiEst != "S" || l.empenho == "S") return;
  TEstoque e;
  e.EOperacao = saida ? opSaida : opEntrada;
  e.ETipoBaixa = TEstoque::CodigoTipoMovEstoque(tmeSCNF);
  e.ETipo = "NF";
  e.EDocumento = d_->fatura;
  e.EData = std::floor(Date());
  e.EQuantidade = Decimais(q, 3);
  e.EPreco = Decimais(l.preco, 4);
  e.ECusto = Decimais(l.custo, 4);
  e.ECodigo = l.codigo;
  e.ECor = l.cor;
  e.ELote = l.lote;
  e.EDeposito = l.deposito;
  if (l.tpItem != "M") {
    e.ETamanho = l.tam;
    e.EQualidade = "1";
    e.ECliente = d_->codcli;
    e.EDescricao = Copy(Funcoes::vUsuario, 1, 15);
    e.EOrdem = int(Funcoes::SequenciaMovimentoPA_MOV());
    e.MovimentaEstoqueProduto(false);
    return;
  }
  if (d_->tipo == "D") {
    const String unMaterial = Trim(Coluna("MATERIAL", "CODIGO", l.codigo, "UNIDADE"));
    if (!l.unidade.empty() && UpperCase(l.unidade) != UpperCase(unMaterial)) {
      const double fator = Param("COM", 30) != "S"
                               ? Numero(Variant(Coluna("UNIDADE", "UNIDADE", l.unidade, "QTDE")))
                               : Numero(Variant(Coluna("MATERIAL", "CODIGO", l.codigo, "DIVISOR")));
      if (fator != 0) e.EQuantidade = Decimais(q * fator, 3);
    }
  }
  e.MovimentaEstoqueMaterial(false, false);
}

void TVoltaNota::VoltaNotaPedido(size_t linha, bool devolucao) {
  const Dados::Linha& l = d_->linhas[linha];
  if (Trim(l.pedido).empty()) return;
  const double q = Decimais(l.qtde, 4);
  const Parametros chave = {{"P", l.pedido}, {"C", l.codigo}, {"COR", l.cor}, {"T", l.tam},
                            {"O", Variant(int64_t(l.ordPed))}, {"Q", q}};
  if (!devolucao) {
    Executa("UPDATE " + Funcoes::DBLocal("PEDIDO3") +
                " SET QTDE = COALESCE(QTDE, 0) + COALESCE(QTDE_F, 0), QTDE_F = 0, NOTAFISCAL = '' WHERE NUMERO = :P "
                "AND NOTAFISCAL = :F AND CODIGO = :C AND COR = :COR AND TAM = :T AND ORDEM = :O",
            {{"P", l.pedido}, {"F", d_->fatura}, {"C", l.codigo}, {"COR", l.cor}, {"T", l.tam},
             {"O", Variant(int64_t(l.ordPed))}});
    Executa("UPDATE " + Funcoes::DBLocal("PED_ITEN") +
                " SET QTDE = COALESCE(QTDE, 0) + :Q, QTDE_F = COALESCE(QTDE_F, 0) - :Q WHERE NUMERO = :P AND "
                "CODIGO = :C AND COR = :COR AND TAM = :T AND ORDEM = :O",
            chave);
    const String anterior = Primeiro("SELECT MAX(FATURA) FROM " + Funcoes::DBLocal("NOTAITEN") +
                                         " WHERE PEDIDO = :P AND FATURA <> :F",
                                     {{"P", l.pedido}, {"F", d_->fatura}});
    Executa("UPDATE " + Funcoes::DBLocal("PEDIDO") + " SET NOTA = :N WHERE NUMERO = :P",
            {{"N", anterior.empty() ? Variant() : Variant(anterior)}, {"P", l.pedido}});
    return;
  }
  const String anterior = Primeiro("SELECT MAX(I.FATURA) FROM " + Funcoes::DBLocal("NOTAITEN") + " I JOIN " +
                                       Funcoes::DBLocal("NOTA") +
                                       " N ON N.FATURA = I.FATURA WHERE I.PEDIDO = :P AND I.FATURA <> :F AND "
                                       "N.TIPFAT = 'P'",
                                   {{"P", l.pedido}, {"F", d_->fatura}});
  if (anterior.empty()) return;
  Executa("UPDATE " + Funcoes::DBLocal("PED_ITEN") +
              " SET QTDE = COALESCE(QTDE, 0) - :Q, QTDE_F = COALESCE(QTDE_F, 0) + :Q WHERE NUMERO = :P AND "
              "CODIGO = :C AND COR = :COR AND TAM = :T AND ORDEM = :O",
          chave);
  Executa("UPDATE " + Funcoes::DBLocal("PEDIDO") + " SET NOTA = :N WHERE NUMERO = :P",
          {{"N", anterior}, {"P", l.pedido}});
}

void TVoltaNota::VoltaNotaTingimento(size_t linha) {
  const Dados::Linha& l = d_->linhas[linha];
  if (Trim(l.cor) != Param("TIN", 110)) VoltaCobrancaDevolucaoConsignada(linha);
  if (!Funcoes::ExisteChaves("FAL", {{"NUMERO", l.pedido}, {"COR", l.cor}})) return;
  Executa("UPDATE " + Funcoes::DBLocal("FAL_ITEN") +
              " SET PESO_DEV = COALESCE(PESO_DEV, 0) - :Q, PESO_FATUR = COALESCE(PESO_FATUR, 0) - :Q, "
              "FATURADO = 'A', DT_FATURA = NULL WHERE FAL = :P AND CODIGO = :C AND LOTE = :L",
          {{"Q", l.qtde}, {"P", l.pedido}, {"C", l.codigo}, {"L", l.lote}});
}

void TVoltaNota::VoltaCobrancaDevolucaoConsignada(size_t linha) {
  const Dados::Linha& l = d_->linhas[linha];
  const String tipo = UpperCase(Trim(Coluna("NATUREZA", "NATUREZA", l.natureza, "TIPO")));
  if (tipo == "V") {
    Executa("UPDATE " + Funcoes::DBLocal("NFITIN") +
                " SET PESO_FATUR = COALESCE(PESO_FATUR, 0) - :Q WHERE NOTA = :N AND CODCLI = :CLI AND CODIGO = :C",
            {{"Q", l.qtde}, {"N", l.notaCliente}, {"CLI", d_->codcli}, {"C", l.codigo}});
  } else if (tipo == "D" || tipo == "R") {
    Executa("UPDATE " + Funcoes::DBLocal("NFITIN") +
                " SET PESO_DEVOL = COALESCE(PESO_DEVOL, 0) - :Q WHERE NOTA = :N AND CODCLI = :CLI AND CODIGO = :C "
                "AND LOTE = :L",
            {{"Q", l.qtde},
             {"N", l.notaCliente},
             {"CLI", d_->cobcli.empty() ? d_->codcli : d_->cobcli},
             {"C", l.codigo},
             {"L", l.lote}});
  }
}

void TVoltaNota::VoltaNotaRemessa(size_t linha) {
  const Dados::Linha& l = d_->linhas[linha];
  Executa("UPDATE " + Funcoes::DBLocal("FACCAO") +
              " SET NOTA_REM = '' WHERE NUMERO = :N AND CODCLI = :CLI AND CODIGO = :C AND COR = :COR AND TAM = :T",
          {{"N", l.lote}, {"CLI", d_->codcli}, {"C", l.codigo}, {"COR", l.cor}, {"T", l.tam}});
}

void TVoltaNota::VoltaNotaMalharia() {
  const bool porOrdem = Param("MAL", 10) == "S";
  for (const auto& l : d_->linhas) {
    const auto tem = [&](const char* marca) { return Pos(marca, l.pedido) > 0; };
    const double q = Decimais(l.qtde, 3);
    if (tem("DEV100"))
      Executa("UPDATE " + Funcoes::DBLocal("NFT_ITEN") +
                  " SET QTDE_DEVOL = COALESCE(QTDE_DEVOL, 0) - :Q, QTDE_BAIXA = COALESCE(QTDE_BAIXA, 0) - :Q "
                  "WHERE DOCTO = :D AND CODIGO = :C AND LOTE = :L",
              {{"Q", q}, {"D", l.notaCliente}, {"C", l.codigo}, {"L", l.lote}});
    if (tem("MAL100"))
      Executa("UPDATE " + Funcoes::DBLocal("NFT_ITEN") +
                  " SET QTDE_DEVOL = COALESCE(QTDE_DEVOL, 0) - :Q WHERE DOCTO = :D AND CODIGO = :C AND LOTE = :L",
              {{"Q", q}, {"D", l.notaCliente}, {"C", l.codigo}, {"L", l.lote}});
    if (tem("MAL150")) {
      if (porOrdem)
        Executa("UPDATE " + Funcoes::DBLocal("PA_MALHA") +
                    " SET FATURADO = COALESCE(FATURADO, 0) - :Q WHERE CODIGO = :C AND NUM_OF = :L",
                {{"Q", q}, {"C", l.codigo}, {"L", l.lote}});
      else
        Executa("UPDATE " + Funcoes::DBLocal("PA_MALHA") + " SET FATURADO = COALESCE(FATURADO, 0) - :Q WHERE CODIGO = :C",
                {{"Q", q}, {"C", l.codigo}});
    }
  }
}

void TVoltaNota::VoltaFaturaCupom() {
  for (const auto& r : Abre("SELECT NUMERO FROM " + Funcoes::DBLocal("RECEBER") + " WHERE FATURA = :F",
                            {{"F", d_->fatura}})) {
    const String numero = Texto(r[0]);
    const int p = Pos("/", numero);
    Executa("UPDATE " + Funcoes::DBLocal("RECEBER") + " SET FATURA = :V WHERE NUMERO = :N",
            {{"V", p > 0 ? Copy(numero, 1, p - 1) : numero}, {"N", numero}});
  }
  Executa("UPDATE " + Funcoes::DBLocal("VOZUV") + " SET NOTA = '' WHERE NOTA = :A OR NOTA = :B",
          {{"A", Copy(d_->fatura, 1, 6)}, {"B", d_->fatura}});
}

void TVoltaNota::ExcluiPagar() {
  const String modo = Param("COM", 70);
  if (modo == "1") {
    Executa("DELETE FROM " + Funcoes::DBLocal("PAGTO") + " WHERE DUPLI = :F AND CODCRE = :C AND STATUS = 'DV'",
            {{"F", d_->fatura}, {"C", d_->codcli}});
  } else if (modo == "0" || modo.empty()) {
    for (const auto& r : Abre("SELECT DISTINCT P.NUM_AP FROM " + Funcoes::DBLocal("PAGTO") + " P JOIN " +
                                  Funcoes::DBLocal("PAGTO1") +
                                  " P1 ON P1.NUM_AP = P.NUM_AP WHERE P.CODCRE = :C AND P.VAL_DEV > 0 AND P1.DOCTO = :F",
                              {{"C", d_->codcli}, {"F", d_->fatura}})) {
      const String ap = Texto(r[0]);
      Executa("DELETE FROM " + Funcoes::DBLocal("PAGTO1") + " WHERE NUM_AP = :A AND DOCTO = :F AND VAL_DEV > 0",
              {{"A", ap}, {"F", d_->fatura}});
      Executa("UPDATE " + Funcoes::DBLocal("PAGTO") + " SET VAL_DEV = 0 WHERE NUM_AP = :A", {{"A", ap}});
      Contabil::DeletaCentroRateio(ap, "CP");
      Funcoes::GeraLog(kTelaImpressao, "EXCLUSAO DE BAIXA DA AP " + ap, Funcoes::oplExclusao, d_->fatura);
    }
  }
}

void TVoltaNota::ExcluiReceber() {
  for (const auto& r : Abre("SELECT NUMERO FROM " + Funcoes::DBLocal("RECEBER") +
                                " WHERE FATURA = :F AND STATUS IN ('N', 'C', 'DV')",
                            {{"F", d_->fatura}})) {
    const String numero = Texto(r[0]);
    Contabil::DeletaCentroRateio(numero, "CR");
    Executa("DELETE FROM " + Funcoes::DBLocal("REC_COM") + " WHERE NUMERO = :N", {{"N", numero}});
  }
  Executa("DELETE FROM " + Funcoes::DBLocal("RECEBER") + " WHERE FATURA = :F AND STATUS IN ('N', 'C', 'DV')",
          {{"F", d_->fatura}});
  Contabil::DeletaContabilidadeFiscal(d_->fatura, "SF", "", "");
}

void TVoltaNota::VoltaEfeitosNota() {
  CancelaContabilidade();
  VoltaConsignacao();
  VoltaBaixaDevolucao();
  const String& t = d_->tipo;
  for (size_t i = 0; i < d_->linhas.size(); ++i) {
    if (t == "G") {
      VoltaEstoqueEntradaSaida(i);
    } else if (t == "P") {
      VoltaNotaPedido(i, false);
      VoltaEstoque(i, false);
    } else if (t == "T") {
      VoltaNotaTingimento(i);
    } else if (t == "D") {
      VoltaNotaPedido(i, true);
      VoltaEstoqueEntradaSaida(i);
    } else if (t == "C") {
      VoltaCobrancaDevolucaoConsignada(i);
    } else if (t == "R") {
      VoltaNotaRemessa(i);
    }
  }
  if (t == "M") VoltaNotaMalharia();
  if (t == "L") VoltaFaturaCupom();
}

void TVoltaNota::MarcaCancelada() {
  Executa("UPDATE " + Funcoes::DBLocal("RECEBER") +
              " SET STATUS = 'C', DT_STATUS = :D WHERE FATURA = :F AND STATUS IN ('N', 'DV')",
          {{"D", Hoje()}, {"F", d_->fatura}});
  Executa("UPDATE " + Funcoes::DBLocal("NOTAITEN") + " SET PEDIDO = ' ' WHERE FATURA = :F", {{"F", d_->fatura}});
  Executa("UPDATE " + Funcoes::DBLocal("NOTA") + " SET IMPRESSO = 'C' WHERE FATURA = :F", {{"F", d_->fatura}});
}

// The deletions shared by both delete buttons (the reserved number freed last but one).
void TVoltaNota::ApagaNota() {
  Executa("DELETE FROM " + Funcoes::DBLocal("NOTAITEN") + " WHERE FATURA = :F", {{"F", d_->fatura}});
  const int numero = StrToIntDef(Trim(Copy(d_->fatura, 1, 6)), 0);
  Executa("DELETE FROM " + Funcoes::DBLocal("NOTA_NUMERO") + " WHERE NUMERO = :N AND SERIE = :S",
          {{"N", Variant(int64_t(numero))}, {"S", d_->serie}});
  ExcluiReceber();
  ExcluiPagar();
  Executa("DELETE FROM " + Funcoes::DBLocal("NOTA") + " WHERE FATURA = :F", {{"F", d_->fatura}});
  Executa("DELETE FROM " + Funcoes::DBLocal("NOTA_REF") + " WHERE FATURA = :F", {{"F", d_->fatura}});
}

// ---------------------------------------------------------------- the actions

namespace {

// Runs one operation; a failure rolls it all back and shows its message.
template <class F>
bool Operacao(const String& caption, F&& passos) {
  try {
    Funcoes::Ocupado(true);
    struct Fim {
      ~Fim() { Funcoes::Ocupado(false); }
    } fim;
    TVXOperacao op(Banco());
    passos();
    Banco().CommitRetaining();
    return true;
  } catch (const EAbort&) {
    return false;
  } catch (const std::exception& e) {
    Mensagem(e.what(), caption, MB_ICONERROR);
    return false;
  }
}

}  // namespace

bool TVoltaNota::Cancela(const TEmissaoNF& tela) {
  if (!Funcoes::Acessa("TFmFatImpressao", 'E', "0")) return false;
  if (!d_->existe) return false;
  if (EmBanco()) return Mensagem("As duplicatas desta NF estão em banco. Impossível cancelar.", tela.Caption), false;
  if (Devolvida()) return Mensagem("Nota Fiscal devolvida com outra NF. Impossivel cancelar.", tela.Caption), false;
  if (BuscaReceberB() && d_->tipo != "L")
    return Mensagem("Existem Baixas de Duplicatas referente a esta NF-e. Impossível Continuar.", tela.Caption), false;
  if (Mensagem("Atenção! Este procedimento é Irreverssível. Deseja Cancelar esta Nota Fiscal?",
               "Cancelamento de Registro", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  return Operacao(tela.Caption, [&] {
    if (d_->status != "C") VoltaEfeitosNota();
    MarcaCancelada();
    ExcluiPagar();
    Funcoes::GeraLog(kTelaImpressao, "CANCELAMENTO NFE E DUPLICATAS Nº " + d_->fatura, Funcoes::oplMovimentacao,
                     d_->fatura);
    d_->status = "C";
  });
}

bool TVoltaNota::ExcluiCancelada(const TEmissaoNF& tela) {
  if (!Funcoes::Acessa("TFmFatImpressao", 'E', "0")) return false;
  if (BuscaReceberB())
    return Mensagem("Existem Baixas de Duplicatas referente a esta NF-e. Impossível Continuar.", tela.Caption), false;
  if (!d_->existe || !d_->protocolo.empty()) return false;
  if (d_->status != "C") return Mensagem("Nota precisa ser cancelada primeiro.", tela.Caption), false;
  if (Mensagem("Deseja eliminar este Registro?", "Eliminação de Registro", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  return Operacao(tela.Caption, [&] {
    ApagaNota();
    Funcoes::GeraLog(kTelaImpressao,
                     "EXCLUSAO DA NFE Nº " + d_->fatura + " CODCLI " + d_->codcli + " VALOR " + FloatToStr(d_->valor),
                     Funcoes::oplExclusao, d_->fatura);
    d_->existe = false;
  });
}

bool TVoltaNota::ExcluiTransmissao(const TEmissaoNF& tela) {
  if (!Funcoes::Acessa("TFmFatImpressao", 'E', "0")) return false;
  if (!d_->existe) return false;
  if (d_->tipoFiscal == "65") return Mensagem("Tipo de documento NFCe inválido para esta operação.", tela.Caption), false;
  if (!d_->protocolo.empty() || (!d_->chave.empty() && tela.NotaTransmitida && tela.NotaTransmitida(d_->chave)))
    return Mensagem("Nota Fiscal já transmitida. Impossível excluir.", tela.Caption), false;
  if (d_->status == "D") return Mensagem("Nota Fiscal denegada. Impossível excluir.", tela.Caption), false;
  if (EmBanco()) return Mensagem("As duplicatas desta NF estão em Banco. Impossível cancelar.", tela.Caption), false;
  if (Devolvida()) return Mensagem("Nota Fiscal devolvida com outra NF. Impossível cancelar.", tela.Caption), false;
  if (BuscaReceberB() && d_->tipo != "L")
    return Mensagem("Existem Baixas de Duplicatas referente a esta NF-e. Impossível Continuar.", tela.Caption), false;
  if (Mensagem("Deseja realmente Excluir esta Nota Fiscal", "Emissão/Transmissão NFe", MB_YESNO | MB_ICONQUESTION) !=
      IDYES)
    return false;
  const bool ok = Operacao(tela.Caption, [&] {
    if (d_->status != "C") VoltaEfeitosNota();
    ApagaNota();
    Funcoes::GeraLog(kTelaTransmissao,
                     "EXCLUSÃO DE NFE " + d_->fatura + " CODCLI " + d_->codcli + " VALOR " + FloatToStr(d_->valor) +
                         " CHAVE " + d_->chave,
                     Funcoes::oplExclusao, d_->fatura);
  });
  if (!ok) return false;
  d_->existe = false;
  // Only in production: a later number already issued leaves a gap the authority must be told of.
  if (Trim(Texto(ColunaEmpresa("EMP_AMB_NFE"))) == "1" && tela.InutilizaNFe) {
    const String maior = Primeiro("SELECT MAX(FATURA) FROM " + Funcoes::DBLocal("NOTA") +
                                      " WHERE FATURA > :F AND SERIE = :S AND IMPRESSO = 'S'",
                                  {{"F", d_->fatura}, {"S", d_->serie}});
    const int proprio = StrToIntDef(Trim(Copy(d_->fatura, 1, 6)), 0);
    if (!maior.empty() && StrToIntDef(Trim(Copy(maior, 1, 6)), 0) > proprio &&
        Mensagem("Deseja inutilizar o número da NF excluída?", tela.Caption,
                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES) {
      String justificativa = "INUTILIZACAO DEVIDO A EXCLUSAO DA NF";
      if (InputQuery("NFe", "Justificativa (min. 15 caracteres)", justificativa))
        tela.InutilizaNFe(Copy(d_->fatura, 1, 6), d_->serie, justificativa);
    }
  }
  return true;
}

// Why the effects a cancellation reversed cannot be applied again ("" when they can): an NF-e cancelled
// at the authority is final; the order, balance and coupon links of the lines are gone; the fiscal
// postings are not kept.
String TVoltaNota::VoltaPossivel() const {
  if (!d_->protocolo.empty()) return "Nota Fiscal cancelada na SEFAZ. Impossível retornar.";
  const String& t = d_->tipo;
  if (t != "G")
    return "Os efeitos do cancelamento desta Nota Fiscal (pedidos, saldos e cupons) não podem ser refeitos. "
           "Impossível retornar.";
  const String conjunto = Trim(Coluna("NATUREZA", "NATUREZA", d_->natureza, "NAT_CONT"));
  if (!conjunto.empty() && Funcoes::ExisteChave("NAT_CONTA", "CODIGO", conjunto))
    return "A contabilização desta Nota Fiscal foi excluída no cancelamento. Impossível retornar.";
  if (UpperCase(Trim(Coluna("NATUREZA", "NATUREZA", d_->natureza, "TIPO"))) == "C")
    return "Os efeitos do cancelamento desta Nota Fiscal (pedidos, saldos e cupons) não podem ser refeitos. "
           "Impossível retornar.";
  return "";
}

bool TVoltaNota::VoltaCancelamento(const TEmissaoNF& tela) {
  if (!Funcoes::Acessa("TFmFatImpressao", 'E', "1")) return false;
  if (!d_->existe) return false;
  if (d_->status != "C") return Mensagem("Somente notas fiscais canceladas podem ser retornadas.", tela.Caption), false;
  if (const String motivo = VoltaPossivel(); !motivo.empty()) return Mensagem(motivo, tela.Caption), false;
  Mensagem("Este procedimento não movimenta quantidades no pedido.", tela.Caption);
  return Operacao(tela.Caption, [&] {
    // The stock the cancellation put back goes out again.
    for (size_t i = 0; i < d_->linhas.size(); ++i) VoltaEstoqueEntradaSaida(i, true);
    Executa("UPDATE " + Funcoes::DBLocal("NOTA") + " SET IMPRESSO = 'S' WHERE FATURA = :F", {{"F", d_->fatura}});
    Executa("UPDATE " + Funcoes::DBLocal("RECEBER") + " SET STATUS = 'N', DT_STATUS = NULL WHERE FATURA = :F",
            {{"F", d_->fatura}});
    Funcoes::GeraLog(kTelaImpressao, "RETORNO DA NFE Nº " + d_->fatura, Funcoes::oplAlteracao, d_->fatura);
    d_->status = "S";
  });
}

}  // namespace fat
