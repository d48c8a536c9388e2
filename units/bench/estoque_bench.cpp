// Posting 100 000 product movements (entries and exits over 1 000 balance rows, committed every
// 100 movements) through TEstoque on Firebird embedded, and the same statements sent straight to
// fbclient: the stock-control read, the product defaults, the average-cost read, the balance
// update, the cost update and the movement insert, inside one savepoint per movement.
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ClassesSis/Estoque.h"
#include "Funcoes/Login.h"
#include "Schema.h"
#include "VXDatabase.h"
#include "vcl/dbdriver.h"

namespace {

constexpr int kMovimentos = 100000;
constexpr int kProdutos = 100, kCores = 10, kPorCommit = 100;

std::string FbPath() {
  static std::string path = [] {
    auto dir = std::filesystem::temp_directory_path() / ("vx-estoque-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return (dir / "estoque.fdb").string();
  }();
  return path;
}

std::string Produto(int i) { return "P" + std::to_string(1000 + i % kProdutos); }
std::string Cor(int i) { return "C" + std::to_string((i / kProdutos) % kCores); }

// The schema's tables the movements use.
vx_datacore::Esquema EsquemaDoEstoque() {
  const std::vector<std::string> tabelas{"EMPRESA", "ARQLOCAL", "PESQUISA", "ACESSO_USUARIOS", "PRODUTO",
                                         "PA_ITEN", "PA_MOV",   "UNIDADE",  "DEPOSITO",        "RESERVA_NUMERO"};
  std::vector<std::pair<std::string, std::string>> arquivos;
  for (auto& [nome, texto] : vx_datacore::ArquivosEsquema()) {
    std::istringstream in(texto);
    std::string linha, saida;
    bool dentro = false;
    while (std::getline(in, linha)) {
      std::istringstream palavras(linha);
      std::string p1, p2;
      palavras >> p1 >> p2;
      if (p1 == "TABLE") dentro = std::find(tabelas.begin(), tabelas.end(), p2) != tabelas.end();
      if (dentro) saida += linha + "\n";
    }
    arquivos.emplace_back(nome, saida);
  }
  return vx_datacore::Esquema::Carrega(arquivos);
}

// A fresh database: 100 products in 10 colours, 1 000 pieces of each.
void CriaBanco() {
  std::filesystem::remove(FbPath());
  vcl::TDbConnectParams p;
  p.DriverID = "FB";
  p.Database = FbPath();
  p.UserName = "SYSDBA";
  p.PageSize = 8192;
  p.ForcedWrites = false;
  auto con = vcl::CreateDbConnection("FB");
  con->CreateDatabase(p);
  vx_datacore::InstalaBanco(*con, "001", EsquemaDoEstoque());
  con->DefaultTransaction().Commit();
  auto& tx = con->DefaultTransaction();
  con->ExecuteDirect("INSERT INTO UNIDADE_001 (UNIDADE, QTDE) VALUES ('PC', 1)", &tx);
  con->ExecuteDirect("INSERT INTO DEPOSITO_001 (CODIGO, PRIORIDADE) VALUES ('01', '1')", &tx);
  con->ExecuteDirect("INSERT INTO ACESSO_USUARIOS (CODIGO, NOME, CODFUN) VALUES ('0001', 'JOAO', '00007')", &tx);
  auto produto = con->Prepare("INSERT INTO PRODUTO_001 (CODIGO, CUSTO, PRECO, UNIDADE, ESTOQUE) VALUES (?, 10, 20, 'PC', 'S')", &tx);
  auto item = con->Prepare(
      "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, BARRA, QTDE_BRUTO) VALUES"
      " (?, ?, 'M', '01', '000000', '1', 1000, '7890000000001', 0)",
      &tx);
  for (int i = 0; i < kProdutos; ++i) {
    produto->SetParam(0, Produto(i));
    produto->Execute();
    for (int c = 0; c < kCores; ++c) {
      item->SetParam(0, Produto(i));
      item->SetParam(1, Cor(c * kProdutos));
      item->Execute();
    }
  }
  tx.Commit();
}

// ------------------------------------------------------------------ TEstoque
void BM_TEstoque(benchmark::State& state) {
  CriaBanco();
  TVXDatabase db;
  db.DriverName = "FB";
  db.Database = FbPath();
  db.User = "SYSDBA";
  db.Open();
  Funcoes::TDadosFixos dados(db);
  Funcoes::SetDadosFuncoes(&dados);
  Funcoes::vUsuario = "JOAO";
  for (auto _ : state) {
    TEstoque e;
    for (int i = 0; i < kMovimentos; ++i) {
      const bool entrada = i % 2 == 0;
      e.ECodigo = Produto(i);
      e.ECor = Cor(i);
      e.ETamanho = "M";
      e.EUnidade = "PC";
      e.EOperacao = entrada ? opEntrada : opSaida;
      e.EQuantidade = 1;
      e.ECusto = entrada ? 12 : 0;
      e.EDocumento = "B" + std::to_string(i / kPorCommit);
      e.ETipo = "MN";
      e.MovimentaEstoqueProduto(false);
      if (i % kPorCommit == kPorCommit - 1) db.CommitRetaining();
    }
    db.CommitRetaining();
  }
  state.SetItemsProcessed(state.iterations() * kMovimentos);
  Funcoes::SetDadosFuncoes(nullptr);
}

// ------------------------------------------------------------------ bare fbclient
using namespace Firebird;

// A prepared statement with its input and output messages, values in the described types.
struct Comando {
  ThrowStatusWrapper& st;
  IStatement* stmt = nullptr;
  IMessageMetadata* in = nullptr;
  IMessageMetadata* out = nullptr;
  std::vector<unsigned char> ent, sai;

  Comando(ThrowStatusWrapper& s, IAttachment* att, ITransaction* tra, const char* sql) : st(s) {
    stmt = att->prepare(&st, tra, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA);
    in = stmt->getInputMetadata(&st);
    out = stmt->getOutputMetadata(&st);
    ent.assign(in->getMessageLength(&st), 0);
    sai.assign(out->getMessageLength(&st), 0);
  }
  ~Comando() {
    in->release();
    out->release();
    stmt->free(&st);
  }
  void Texto(unsigned i, const std::string& v) {
    unsigned char* p = &ent[in->getOffset(&st, i)];
    std::memset(&ent[in->getNullOffset(&st, i)], 0, 2);
    if (in->getType(&st, i) == SQL_TEXT) {
      const unsigned n = in->getLength(&st, i);
      std::memset(p, ' ', n);
      std::memcpy(p, v.data(), std::min<size_t>(n, v.size()));
      return;
    }
    const uint16_t n = uint16_t(v.size());
    std::memcpy(p, &n, 2);
    std::memcpy(p + 2, v.data(), n);
  }
  void Numero(unsigned i, double v) {
    unsigned char* p = &ent[in->getOffset(&st, i)];
    std::memset(&ent[in->getNullOffset(&st, i)], 0, 2);
    switch (in->getType(&st, i)) {
      case SQL_DOUBLE: std::memcpy(p, &v, 8); break;
      case SQL_LONG: { int32_t x = int32_t(v); std::memcpy(p, &x, 4); break; }
      case SQL_INT64: {
        int64_t x = int64_t(std::llround(v * std::pow(10.0, -in->getScale(&st, i))));
        std::memcpy(p, &x, 8);
        break;
      }
      default: throw std::runtime_error("tipo de parâmetro inesperado");
    }
  }
  void Data(unsigned i, ISC_DATE d) {
    std::memcpy(&ent[in->getOffset(&st, i)], &d, 4);
    std::memset(&ent[in->getNullOffset(&st, i)], 0, 2);
  }
  void Hora(unsigned i, ISC_TIME t) {
    std::memcpy(&ent[in->getOffset(&st, i)], &t, 4);
    std::memset(&ent[in->getNullOffset(&st, i)], 0, 2);
  }
  unsigned Executa(ITransaction* tra) {
    stmt->execute(&st, tra, in, ent.data(), nullptr, nullptr);
    return unsigned(stmt->getAffectedRecords(&st));
  }
  // The first row (false when none).
  bool Abre(ITransaction* tra) {
    IResultSet* rs = stmt->openCursor(&st, tra, in, ent.data(), out, 0);
    const bool tem = rs->fetchNext(&st, sai.data()) == IStatus::RESULT_OK;
    rs->close(&st);
    return tem;
  }
  bool Nulo(unsigned i) {
    int16_t n;
    std::memcpy(&n, &sai[out->getNullOffset(&st, i)], 2);
    return n != 0;
  }
  double Valor(unsigned i) {
    if (Nulo(i)) return 0;
    const unsigned char* p = &sai[out->getOffset(&st, i)];
    switch (out->getType(&st, i)) {
      case SQL_DOUBLE: { double v; std::memcpy(&v, p, 8); return v; }
      case SQL_LONG: { int32_t v; std::memcpy(&v, p, 4); return v * std::pow(10.0, out->getScale(&st, i)); }
      case SQL_INT64: { int64_t v; std::memcpy(&v, p, 8); return double(v) * std::pow(10.0, out->getScale(&st, i)); }
      default: throw std::runtime_error("tipo de coluna inesperado");
    }
  }
  std::string Texto(unsigned i) {
    if (Nulo(i)) return {};
    const unsigned char* p = &sai[out->getOffset(&st, i)];
    if (out->getType(&st, i) == SQL_TEXT) return std::string(reinterpret_cast<const char*>(p), out->getLength(&st, i));
    uint16_t n;
    std::memcpy(&n, p, 2);
    return std::string(reinterpret_cast<const char*>(p + 2), n);
  }
};

void BM_FirebirdBare(benchmark::State& state) {
  CriaBanco();
  IMaster* master = fb_get_master_interface();
  ThrowStatusWrapper st(master->getStatus());
  IProvider* prov = master->getDispatcher();
  IXpbBuilder* dpb = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
  dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
  dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
  IAttachment* att = prov->attachDatabase(&st, FbPath().c_str(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
  dpb->dispose();
  prov->release();
  static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                      isc_tpb_wait};
  ITransaction* tra = att->startTransaction(&st, sizeof tpb, tpb);
  {
    Comando estoque(st, att, tra, "SELECT ESTOQUE FROM PRODUTO_001 WHERE CODIGO = ?");
    Comando padroes(st, att, tra,
                    "SELECT P.CUSTO, P.PRECO, P.UNIDADE, U.QTDE, MAX(PA.COMPOSICAO), MAX(PA.BARRA), MAX(PA.BARRA28),"
                    " MAX(PA.BARRACLI), MAX(PA.ORDEM), MAX(PA.QTDE_MIN), MAX(PA.QTDE_MAX) FROM PRODUTO_001 P"
                    " INNER JOIN PA_ITEN_001 PA ON (PA.CODIGO = P.CODIGO) LEFT OUTER JOIN UNIDADE_001 U ON"
                    " (U.UNIDADE = ?) WHERE P.CODIGO = ? AND PA.COR = ? AND PA.TAM = ?"
                    " GROUP BY P.CUSTO, P.PRECO, P.UNIDADE, U.QTDE");
    Comando medio(st, att, tra,
                  "SELECT SUM(PA.QUANTIDADE), P.CUSTO, P.UNIDADE, U.QTDE FROM PRODUTO_001 P INNER JOIN PA_ITEN_001 PA"
                  " ON (PA.CODIGO = P.CODIGO) LEFT OUTER JOIN UNIDADE_001 U ON (U.UNIDADE = ?) WHERE P.CODIGO = ?"
                  " GROUP BY P.CUSTO, P.UNIDADE, U.QTDE");
    const char* chave = " WHERE CODIGO = ? AND COR = ? AND TAM = ? AND TIPO = ? AND DEPOSITO = ? AND LOTE = ?";
    Comando saida(st, att, tra,
                  (std::string("UPDATE PA_ITEN_001 SET QUANTIDADE = COALESCE(QUANTIDADE, 0) - ?,"
                               " QTDE_BRUTO = COALESCE(QTDE_BRUTO, 0) - ?") + chave).c_str());
    Comando entrada(st, att, tra,
                    (std::string("UPDATE PA_ITEN_001 SET QUANTIDADE = COALESCE(QUANTIDADE, 0) + ?,"
                                 " QTDE_BRUTO = COALESCE(QTDE_BRUTO, 0) + ?, BARRA = ?") + chave).c_str());
    Comando custo(st, att, tra, "UPDATE PRODUTO_001 SET CUSTO = ? WHERE CODIGO = ?");
    Comando movimento(st, att, tra,
                      "INSERT INTO PA_MOV_001 (ORDEM, NUM_DOCTO, CODIGO, COR, TAMANHO, LOTE, DEPOSITO, TIPO, QTDE,"
                      " TIP_BAI, OPERACAO, DT_MVTO, DESCRICAO, OBSERVACAO, TURNO, PRECO, CUSTO, CODCLI, CODFUN, TP_MOV,"
                      " HORA) VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const ISC_DATE hoje = ISC_DATE(45361 + 15018);
    for (auto _ : state) {
      for (int i = 0; i < kMovimentos; ++i) {
        const bool ent = i % 2 == 0;
        const std::string codigo = Produto(i), cor = Cor(i), docto = "B" + std::to_string(i / kPorCommit);
        estoque.Texto(0, codigo);
        if (estoque.Abre(tra) && estoque.Texto(0) == "N") continue;
        att->execute(&st, tra, 0, "SAVEPOINT VX_OP_1", 3, nullptr, nullptr, nullptr, nullptr);
        padroes.Texto(0, "PC");
        padroes.Texto(1, codigo);
        padroes.Texto(2, cor);
        padroes.Texto(3, "M");
        double c = ent ? 12 : 0, preco = 0;
        std::string barra;
        if (padroes.Abre(tra)) {
          if (c == 0) c = padroes.Valor(0);
          preco = padroes.Valor(1);
          barra = padroes.Texto(5);
        }
        double k = 0;
        if (c > 0) {
          medio.Texto(0, "PC");
          medio.Texto(1, codigo);
          if (medio.Abre(tra)) {
            const double s = medio.Valor(0), atual = medio.Valor(1), v = c;
            if (s <= 0 || atual <= 0) k = c;
            else if (ent) k = (s * atual + v) / (s + 1);
            else k = s - 1 <= 0.01 ? atual : (s * atual - v < 0.01 ? 0 : (s * atual - v) / (s - 1));
          }
        }
        Comando& saldo = ent ? entrada : saida;
        unsigned j = 0;
        saldo.Numero(j++, 1);
        saldo.Numero(j++, 0);
        if (ent) saldo.Texto(j++, barra);
        for (const std::string& v : {codigo, cor, std::string("M"), std::string("1"), std::string("01"),
                                     std::string("000000")})
          saldo.Texto(j++, v);
        if (saldo.Executa(tra) == 0) throw std::runtime_error("saldo não encontrado");
        custo.Numero(0, k);
        custo.Texto(1, codigo);
        custo.Executa(tra);
        j = 0;
        for (const std::string& v : {docto, codigo, cor, std::string("M"), std::string("000000"), std::string("01"),
                                     std::string("1")})
          movimento.Texto(j++, v);
        movimento.Numero(j++, 1);
        movimento.Texto(j++, "0");
        movimento.Texto(j++, ent ? "E" : "S");
        movimento.Data(j++, hoje);
        movimento.Texto(j++, "JOAO");
        movimento.Texto(j++, "");
        movimento.Texto(j++, "1");
        movimento.Numero(j++, preco);
        movimento.Numero(j++, c);
        movimento.Texto(j++, "");
        movimento.Texto(j++, "00007");
        movimento.Texto(j++, "MN");
        movimento.Hora(j++, ISC_TIME(12 * 3600 * 10000));
        movimento.Executa(tra);
        att->execute(&st, tra, 0, "RELEASE SAVEPOINT VX_OP_1", 3, nullptr, nullptr, nullptr, nullptr);
        if (i % kPorCommit == kPorCommit - 1) tra->commitRetaining(&st);
      }
      tra->commitRetaining(&st);
    }
  }
  tra->commit(&st);
  att->detach(&st);
  st.dispose();
  state.SetItemsProcessed(state.iterations() * kMovimentos);
}

}  // namespace

BENCHMARK(BM_FirebirdBare)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_TEstoque)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(std::filesystem::path(FbPath()).parent_path());
  return 0;
}
