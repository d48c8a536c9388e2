// The attendance list on Firebird embedded over 100 000 open order lines (20 000 orders of five
// lines, two products in three colours and sizes, stock in the deposit, a reservation for every
// tenth order), as a user fills it: each iteration is one "&Consultar" (the order query, the
// availability of every line, the rows into the list and the items of the first order); then the
// items of one order as moving in the list loads them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "Funcoes/Login.h"
#include "Funcoes/Telas.h"
#include "Schema.h"
#include "Tabela.h"
#include "VXTable.h"
#include "support/testdb.h"
#include "teste/InstalacaoBench.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

namespace {

constexpr int kPedidos = 20000;

struct Ambiente {
  std::unique_ptr<vxtest::TestDatabase> banco;
  std::unique_ptr<teste::TInstalacaoBench> instalacao;
  vcl::TForm* tela = nullptr;

  Ambiente() {
    banco = vxtest::TestDatabase::Create(vcl::TServerKind::Firebird);
    const auto& p = banco->Params();
    {
      auto con = banco->Connect();
      vx_datacore::InstalaBanco(*con, "001");
      for (const char* s :
           {"INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', 'FAT', 230, 'F', 'N')",
            "INSERT INTO ENTIDADE_001 (CODCLI, NOME, CNPJ) VALUES ('00001', 'CLIENTE UM', '12.345.678/0001-95')"})
        con->ExecuteDirect(s);
      con->ExecuteDirect("INSERT INTO DEPOSITO_001 (CODIGO, DESCRICAO, PRIORIDADE) VALUES ('01', 'EXPEDICAO', '1')");
      for (const char* p : {"P1", "P2"})
        for (const char* c : {"AZ", "BR", "PT"})
          for (const char* t : {"P", "M", "G"})
            con->ExecuteDirect(std::string("INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES ('") +
                               p + "', '" + c + "', '" + t + "', '01', '000000', '1', 5000)");
      con->ExecuteDirect(
          "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE N VARCHAR(12); BEGIN WHILE (I < " + std::to_string(kPedidos) +
          ") DO BEGIN N = LPAD(I, 12, '0'); "
          "INSERT INTO PEDIDO_001 (NUMERO, CODCLI, BLOQUEIO, FINANCEIRO, DT_EMISSAO, DT_FATURA, ENTREGA, PROGRAMACAO) "
          "VALUES (:N, '00001', '1', '1', '2024-03-01', '2024-03-10', '2024-03-20', 'S'); "
          "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, TIPO, COR, TAM, QTDE, QTDE_F, PRECO, DT_ENTREGA) "
          "VALUES (:N, 1, 'P1', 'P', 'AZ', 'P', 2, 0, 10, '2024-03-20'); "
          "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, TIPO, COR, TAM, QTDE, QTDE_F, PRECO, DT_ENTREGA) "
          "VALUES (:N, 2, 'P1', 'P', 'AZ', 'M', 3, 0, 10, '2024-03-20'); "
          "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, TIPO, COR, TAM, QTDE, QTDE_F, PRECO, DT_ENTREGA) "
          "VALUES (:N, 3, 'P1', 'P', 'BR', 'G', 1, 0, 10, '2024-03-20'); "
          "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, TIPO, COR, TAM, QTDE, QTDE_F, PRECO, DT_ENTREGA) "
          "VALUES (:N, 4, 'P2', 'P', 'PT', 'M', 4, 0, 25, '2024-03-20'); "
          "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, TIPO, COR, TAM, QTDE, QTDE_F, PRECO, DT_ENTREGA) "
          "VALUES (:N, 5, 'P2', 'P', 'BR', 'P', 2, 0, 25, '2024-03-20'); "
          "IF (MOD(I, 10) = 0) THEN INSERT INTO PED_RESERVA_001 (NUMERO, RESERVA, CODIGO, COR, TAM, LOTE, DEPOSITO, "
          "QTDE, QTDE_EXP, QTDE_B) VALUES (:N, 0, 'P1', 'AZ', 'M', '000000', '01', 3, 0, 0); "
          "I = I + 1; END END");
      con->DefaultTransaction().Commit();
      con->Close();
    }
    instalacao = std::make_unique<teste::TInstalacaoBench>(p, "modSales", "atendeped");
    tela = instalacao->AbreTela("TfmAtendePed", "fmAtendePed");
  }
  void Consulta() { vcl::UserClick(static_cast<vcl::TControl*>(tela->FindComponent("btnConfirma"))); }
  vcl::TDataSet* Lista() { return static_cast<vcl::TDataSet*>(tela->FindComponent("TbDados")); }
};

Ambiente& Banco() {
  static Ambiente a;
  return a;
}

// The database is seeded before the first timed "Consultar".
void BM_ListaAtendimento(benchmark::State& state) {
  Ambiente& banco = Banco();
  for (auto _ : state) banco.Consulta();
  state.counters["pedidos"] = banco.Lista()->RecordCount();
}
BENCHMARK(BM_ListaAtendimento)->Unit(benchmark::kMillisecond)->Iterations(3);

// Moving to the next order loads its items.
void BM_ItensDoPedido(benchmark::State& state) {
  Ambiente& banco = Banco();
  if (banco.Lista()->IsEmpty()) banco.Consulta();
  for (auto _ : state) {
    banco.Lista()->Next();
    if (banco.Lista()->Eof()) banco.Lista()->First();
  }
}
BENCHMARK(BM_ItensDoPedido)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
