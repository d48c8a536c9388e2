// The accounting list screens on Firebird embedded over 100 000 rows: the entries register's
// "Consultar" over 100 000 entry lines (every line, and one document's lines), a title click that
// orders the list by value, and the cost-centre share register: opening it (it holds the share table
// open for its maintenance page) and its "&Consultar" over 100 000 shares.
// Each iteration is what one click does: the query, its rows into the grid's dataset.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "Funcoes/Login.h"
#include "Funcoes/Telas.h"
#include "Schema.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXTable.h"
#include "support/testdb.h"
#include "teste/InstalacaoBench.h"
#include "vcl/db.h"
#include "vcl/forms.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

namespace {

constexpr int kLinhas = 100000;

struct Ambiente {
  std::unique_ptr<vxtest::TestDatabase> banco;
  std::unique_ptr<teste::TInstalacaoBench> instalacao;
  vcl::TForm *lancamentos = nullptr, *rateios = nullptr;

  Ambiente() {
    banco = vxtest::TestDatabase::Create(vcl::TServerKind::Firebird);
    const auto& p = banco->Params();
    {
      auto con = banco->Connect();
      vx_datacore::InstalaBanco(*con, "001");
      for (const char* s : {
               "INSERT INTO CONTA_CONT_001 (CODIGO, CONTA, DESCRICAO, TP_CONTA) VALUES ('1101', '1.1.01', 'BANCO', 'A')",
               "INSERT INTO CONTA_CONT_001 (CODIGO, CONTA, DESCRICAO, TP_CONTA) VALUES ('3101', '3.1.01', 'VENDAS', 'A')",
               "INSERT INTO CENTROCUSTO_001 (CODIGO, DESCRICAO, TIPO) VALUES ('0001', 'ADMINISTRACAO', 'A')",
           })
        con->ExecuteDirect(s);
      // Entry lines over a year, ten lines per entry (a document each); one share per line.
      con->ExecuteDirect(
          "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE L VARCHAR(7); DECLARE D DATE; BEGIN WHILE (I < " +
          std::to_string(kLinhas) +
          ") DO BEGIN L = LPAD(I / 10, 7, '0'); D = DATEADD(MOD(I / 10, 365) DAY TO DATE '2024-01-01'); "
          "INSERT INTO CONTABIL_001 (LANCAMENTO, ORDEM, DOCTO, DATA, DATA_LAN, VALOR, CONTA_D, CONTA_C, TIPO, "
          "OBSERVACAO) VALUES (:L, MOD(:I, 10) + 1, 'D' || :L, :D, :D, MOD(:I, 997) + 1, '1101', '3101', 'MN', "
          "'LANCAMENTO DE TESTE'); "
          "INSERT INTO CENTRO_RATEIO_001 (LANCAMENTO, ORDEM, CONTA, NUMERO, TIPO, CENTROCUSTO, PERC_RAT, VALOR_RAT, "
          "DATA) VALUES (:L, MOD(:I, 10) + 1, '3101', 'D' || :L, 'CP', '0001', 100, MOD(:I, 997) + 1, :D); "
          "I = I + 1; END END");
      con->DefaultTransaction().Commit();
      con->Close();
    }
    instalacao = std::make_unique<teste::TInstalacaoBench>(p, "modLedger", "ledger");
    lancamentos = Abre("TfmCadLancCont", "fmCadLancCont");
  }
  static vcl::TForm* Abre(const char* classe, const char* nome) {
    Funcoes::Carrega_Form("modLedger", classe, "", false, true);
    auto* f = static_cast<vcl::TForm*>(vcl::Application->FindComponent(nome));
    if (!f) throw std::runtime_error(std::string(nome) + " não abriu");
    return f;
  }
  static void Clica(vcl::TForm* f, const char* botao) {
    vcl::UserClick(static_cast<vcl::TControl*>(f->FindComponent(botao)));
  }
  static int Linhas(vcl::TForm* f) {
    return static_cast<vcl::TDataSet*>(f->FindComponent("QryConsulta"))->RecordCount();
  }
};

Ambiente& Banco() {
  static Ambiente a;
  return a;
}

void BM_LancamentosTodos(benchmark::State& state) {
  Ambiente& b = Banco();
  static_cast<vcl::TEdit*>(b.lancamentos->FindComponent("EdtDocto"))->SetText("");
  for (auto _ : state) Ambiente::Clica(b.lancamentos, "BtnConsultar");
  state.counters["linhas"] = Ambiente::Linhas(b.lancamentos);
}
BENCHMARK(BM_LancamentosTodos)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LancamentosOrdenaPorValor(benchmark::State& state) {
  Ambiente& b = Banco();
  auto* grade = static_cast<TVXDBGrid*>(b.lancamentos->FindComponent("GridConsulta"));
  vcl::TColumn* valor = nullptr;
  for (int i = 0; i < grade->Columns().Count(); ++i)
    if (grade->Columns()[i]->FieldName() == "VALOR") valor = grade->Columns()[i];
  for (auto _ : state) grade->OnTitleClick(valor);
  state.counters["linhas"] = Ambiente::Linhas(b.lancamentos);
}
BENCHMARK(BM_LancamentosOrdenaPorValor)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LancamentosUmDocumento(benchmark::State& state) {
  Ambiente& b = Banco();
  static_cast<vcl::TEdit*>(b.lancamentos->FindComponent("EdtDocto"))->SetText("D0004321");
  for (auto _ : state) Ambiente::Clica(b.lancamentos, "BtnConsultar");
  state.counters["linhas"] = Ambiente::Linhas(b.lancamentos);
  static_cast<vcl::TEdit*>(b.lancamentos->FindComponent("EdtDocto"))->SetText("");
}
BENCHMARK(BM_LancamentosUmDocumento)->Unit(benchmark::kMillisecond);

void BM_AbreRateios(benchmark::State& state) {
  Banco();
  for (auto _ : state) {
    Ambiente::Abre("TFmCadCentroRateio", "FmCadCentroRateio")->Close();
    vcl::Application->ProcessMessages();
  }
}
BENCHMARK(BM_AbreRateios)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RateiosTodos(benchmark::State& state) {
  Ambiente& b = Banco();
  if (!b.rateios) b.rateios = Ambiente::Abre("TFmCadCentroRateio", "FmCadCentroRateio");
  for (auto _ : state) Ambiente::Clica(b.rateios, "BtnConsultar");
  state.counters["linhas"] = Ambiente::Linhas(b.rateios);
}
BENCHMARK(BM_RateiosTodos)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
