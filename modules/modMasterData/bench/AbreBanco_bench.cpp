// Opening the bank register with its table on Firebird embedded, as the menu opens it (the package
// loaded, the layout applied, the shared table opened over 200 banks), then closing it. The first
// opening is cold; the rate of the later ones is the warm time.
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
#include "vcl/forms.h"
#include "vcl/paths.h"
#include "vcl/uidriver.h"

namespace {

struct Ambiente {
  std::unique_ptr<vxtest::TestDatabase> banco;
  std::unique_ptr<teste::TInstalacaoBench> instalacao;

  Ambiente() {
    banco = vxtest::TestDatabase::Create(vcl::TServerKind::Firebird);
    const auto& p = banco->Params();
    {
      auto con = banco->Connect();
      vx_datacore::InstalaBanco(*con, "001");
      for (int i = 0; i < 200; ++i)
        con->ExecuteDirect("INSERT INTO CADBAN_001 (BANCO, NOME_BANCO) VALUES ('" + std::to_string(100 + i) +
                           "', 'BANCO " + std::to_string(i) + "')");
      con->DefaultTransaction().Commit();
      con->Close();
    }
    instalacao = std::make_unique<teste::TInstalacaoBench>(p, "modMasterData", "abrebanco");
  }
};

void AbreFecha() {
  Funcoes::Carrega_Form("modMasterData", "TfmBanco", "", false, true);
  auto* f = vcl::Application->FindComponent("fmBanco");
  if (!f) throw std::runtime_error("fmBanco não abriu");
  static_cast<vcl::TForm*>(f)->Close();
  vcl::Application->ProcessMessages();
}

void BM_AbreCadastroDeBancos(benchmark::State& state) {
  static Ambiente ambiente;
  AbreFecha();  // cold: the package's first screen
  for (auto _ : state) AbreFecha();
}
BENCHMARK(BM_AbreCadastroDeBancos)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
