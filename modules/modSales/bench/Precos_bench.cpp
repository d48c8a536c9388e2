// The price-table screens on Firebird embedded over 100 000 price rows (10 tables of 10 000 products):
// opening the price-table screen, "Filtrar" by one table on the simple screen, and the report's
// "Consultar" of one table (10 000 rows into its list).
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

constexpr int kProdutos = 10000, kTabelas = 10;

struct Ambiente {
  std::unique_ptr<vxtest::TestDatabase> banco;
  std::unique_ptr<teste::TInstalacaoBench> instalacao;

  Ambiente() {
    banco = vxtest::TestDatabase::Create(vcl::TServerKind::Firebird);
    const auto& p = banco->Params();
    {
      auto con = banco->Connect();
      vx_datacore::InstalaBanco(*con, "001");
      con->ExecuteDirect(
          "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE T INTEGER; DECLARE C VARCHAR(15); BEGIN "
          "T = 1; WHILE (T <= " + std::to_string(kTabelas) + ") DO BEGIN "
          "INSERT INTO REGIAO_001 (REGIAO, DESCRICAO, PADRAO, LIBERADO) VALUES (LPAD(:T, 3, '0'), 'TABELA ' || :T, "
          "IIF(:T = 1, 'S', 'N'), 'S'); T = T + 1; END "
          "WHILE (I < " + std::to_string(kProdutos) + ") DO BEGIN C = 'P' || LPAD(I, 6, '0'); "
          "INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, UNIDADE, ATIVO, PRECO) VALUES (:C, 'PRODUTO ' || :I, 'UN', 'S', 10); "
          "T = 1; WHILE (T <= " + std::to_string(kTabelas) + ") DO BEGIN "
          "INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO, PRECO_00, DESC_PRODUTO, "
          "DESCRICAO) VALUES (LPAD(:T, 3, '0'), '0', '00', '0', :C, '00', 'P', 10 + :T, 'PRODUTO ' || :I, 'TABELA ' || :T); "
          "T = T + 1; END I = I + 1; END END");
      con->DefaultTransaction().Commit();
      con->Close();
    }
    instalacao = std::make_unique<teste::TInstalacaoBench>(p, "modSales", "precos");
  }
  vcl::TForm* Abre(const char* classe, const char* nome) {
    return instalacao->AbreTela(classe, nome);
  }
  void Fecha(vcl::TForm* f) {
    f->Close();
    vcl::Application->ProcessMessages();
  }
  template <class T>
  static T* C(vcl::TForm* f, const char* nome) {
    return static_cast<T*>(f->FindComponent(nome));
  }
};

Ambiente& Banco() {
  static Ambiente a;
  return a;
}

// Opening and closing the price-table screen (its grid over the shared price rows).
void BM_AbreTabelaDePrecos(benchmark::State& state) {
  Ambiente& b = Banco();
  for (auto _ : state) b.Fecha(b.Abre("TfmVenTabPreco", "fmVenTabPreco"));
}
BENCHMARK(BM_AbreTabelaDePrecos)->Unit(benchmark::kMillisecond)->Iterations(3);

// "Filtrar" by one table of 10 000 rows on the simple screen, then to the last row of the grid.
void BM_FiltraUmaTabela(benchmark::State& state) {
  Ambiente& b = Banco();
  vcl::TForm* f = b.Abre("TfmVenTabPrecoS", "fmVenTabPrecoS");
  Ambiente::C<vcl::TEdit>(f, "EdtCodigoTabela")->SetText("005");
  for (auto _ : state) {
    vcl::UserClick(Ambiente::C<vcl::TControl>(f, "BitBtn2"));
    Tabela->tbTabPreco->Last();
  }
  b.Fecha(f);
}
BENCHMARK(BM_FiltraUmaTabela)->Unit(benchmark::kMillisecond)->Iterations(3);

// The report's "Consultar" of one table: 10 000 rows with their joins into the list, sorted.
void BM_RelatorioUmaTabela(benchmark::State& state) {
  Ambiente& b = Banco();
  vcl::TForm* f = b.Abre("TfmRelTabPre", "fmRelTabPre");
  Ambiente::C<vcl::TEdit>(f, "edtTabPre_CodReg")->SetText("'005'");
  for (auto _ : state) vcl::UserClick(Ambiente::C<vcl::TControl>(f, "ComfirmaRepresen"));
  b.Fecha(f);
}
BENCHMARK(BM_RelatorioUmaTabela)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
