// The commercial release list on Firebird embedded over 100 000 orders (one line each), as a user
// fills it: the default filter ("Bloqueados Comercial", 1 000 blocked orders) and "Todos" (every
// order). Each iteration is one "Con&sultar": the list query, the rows into the list, the totals and
// the details of the first row.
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
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

namespace {

constexpr int kPedidos = 100000;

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
      con->ExecuteDirect(
          "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE N VARCHAR(12); BEGIN WHILE (I < " + std::to_string(kPedidos) +
          ") DO BEGIN N = LPAD(I, 12, '0'); "
          "INSERT INTO PEDIDO_001 (NUMERO, CODCLI, BLOQUEIO, FINANCEIRO, DT_EMISSAO, DT_FATURA, ENTREGA, PERIODO) "
          "VALUES (:N, '00001', IIF(MOD(:I, 100) = 0, '0', '1'), '0', '2024-03-01', '2024-03-10', '2024-03-20', '2403'); "
          "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, TIPO, QTDE, QTDE_F, PRECO) VALUES (:N, 1, 'P1', 'P', 2, 0, 10); "
          "I = I + 1; END END");
      con->DefaultTransaction().Commit();
      con->Close();
    }
    instalacao = std::make_unique<teste::TInstalacaoBench>(p, "modSales", "liberaped");
    tela = instalacao->AbreTela("TfmLiberaPed", "fmLiberaPed");
  }
  void Consulta(int filtro) {
    static_cast<vcl::TRadioGroup*>(tela->FindComponent("rdgFiltro"))->SetItemIndex(filtro);
    vcl::UserClick(static_cast<vcl::TControl*>(tela->FindComponent("btnConfirma")));
  }
};

Ambiente& Banco() {
  static Ambiente a;
  return a;
}

// The database is seeded before the first timed "Consultar".
void BM_ListaBloqueados(benchmark::State& state) {
  Ambiente& banco = Banco();
  for (auto _ : state) banco.Consulta(0);
}
BENCHMARK(BM_ListaBloqueados)->Unit(benchmark::kMillisecond);

void BM_ListaTodos(benchmark::State& state) {
  Ambiente& banco = Banco();
  for (auto _ : state) banco.Consulta(3);
}
BENCHMARK(BM_ListaTodos)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
