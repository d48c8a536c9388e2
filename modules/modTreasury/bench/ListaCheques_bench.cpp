// The cheque register over 100 000 cheques, on Firebird embedded: the register opened from the
// menu shows the whole table in its grid; each iteration re-reads the table (as after a batch) and
// paints the grid's visible rows. Also the issued-cheque look-up of the cheque issue (every status,
// about half the cheques) and the cheque control report (every cheque) with their grids painted.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "Funcoes/Login.h"
#include "Funcoes/Telas.h"
#include "Schema.h"
#include "Tabela.h"
#include "VXTable.h"
#include "support/testdb.h"
#include "teste/InstalacaoBench.h"
#include "vcl/dbdriver.h"
#include "vcl/comctrls.h"
#include "vcl/dbgrids.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

namespace {

constexpr int kCheques = 100000;

void Semeia(vcl::IDbConnection& con) {
  con.ExecuteDirect("INSERT INTO CADBAN_001 (BANCO, NOME_BANCO) VALUES ('001', 'BANCO UM')");
  std::mt19937 rnd(42);
  const vcl::TDateTime hoje = vcl::Date();
  auto ch = con.Prepare("INSERT INTO CHEQUE_PRE_001 (CHAVE, BANCO, AGENCIA, CONTA, NUMERO, VALOR, EMISSAO, VENCIMENTO,"
                        " CLIENTE, FORNECEDOR, REPRESENTANTE, STATUS, TIPO, OBS) VALUES (:K, '001', '0042', :C, :N, :V,"
                        " :E, :D, :CL, '00077', '0000', :S, :T, 'CHEQUE DE TESTE')");
  const char* const st[] = {"P", "B", "C", "D"};
  for (int i = 0; i < kCheques; ++i) {
    char k[8], n[9], cl[6];
    snprintf(k, sizeof k, "%06d", i + 1);
    snprintf(n, sizeof n, "%06d", int(rnd() % 999999));
    snprintf(cl, sizeof cl, "%05d", int(rnd() % 3000));
    const vcl::TDateTime e = hoje - double(rnd() % 730);
    ch->SetParam("K", vcl::Variant(k));
    ch->SetParam("C", vcl::Variant(std::to_string(10000 + rnd() % 500)));
    ch->SetParam("N", vcl::Variant(n));
    ch->SetParam("V", vcl::Variant(double(rnd() % 1000000) / 100));
    ch->SetParam("E", vcl::Variant::FromDate(e));
    ch->SetParam("D", vcl::Variant::FromDate(e + rnd() % 60));
    ch->SetParam("CL", vcl::Variant(cl));
    ch->SetParam("S", vcl::Variant(st[rnd() % 4]));
    ch->SetParam("T", vcl::Variant(rnd() % 2 ? "R" : "P"));
    ch->Execute();
  }
}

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
      con->DefaultTransaction().Commit();
      Semeia(*con);
      con->DefaultTransaction().Commit();
      con->Close();
    }
    instalacao = std::make_unique<teste::TInstalacaoBench>(p, "modTreasury", "cheques");
    tela = instalacao->AbreTela("TfmChequePre", "fmChequePre");
  }

  void Relista() {
    Tabela->TbCheque_pre->Refresh();
    Tabela->TbCheque_pre->Last();
    if (Tabela->TbCheque_pre->RecordCount() != kCheques)
      throw std::runtime_error("o cadastro trouxe " + std::to_string(Tabela->TbCheque_pre->RecordCount()) + " cheques");
    Tabela->TbCheque_pre->First();
    dynamic_cast<vcl::TCustomDBGrid*>(tela->FindComponent("DBGrid1"))->Paint();
  }
};

Ambiente& Unico() {
  static Ambiente a;
  return a;
}

void BM_CadastroCheques100Mil(benchmark::State& state) {
  Ambiente& ambiente = Unico();
  ambiente.Relista();  // cold
  for (auto _ : state) ambiente.Relista();
  state.counters["cheques"] = kCheques;
}
BENCHMARK(BM_CadastroCheques100Mil)->Unit(benchmark::kMillisecond)->Iterations(5);

// A screen opened from the menu, its selection button pressed, its result grid painted.
void Consulta(benchmark::State& state, const char* classe, const char* nome, const char* preparo, const char* botao,
              const char* grade) {
  Unico();
  Funcoes::Carrega_Form("modTreasury", classe, "", false, true);
  auto* f = dynamic_cast<vcl::TForm*>(vcl::Application->FindComponent(nome));
  if (!f) throw std::runtime_error(std::string(nome) + " não abriu");
  if (auto* rg = dynamic_cast<vcl::TRadioGroup*>(f->FindComponent(preparo))) rg->SetItemIndex(0);
  auto* b = dynamic_cast<vcl::TControl*>(f->FindComponent(botao));
  auto* g = dynamic_cast<vcl::TCustomDBGrid*>(f->FindComponent(grade));
  int linhas = 0;
  for (auto _ : state) {
    if (std::string(classe) == "TfmRelContCheq") {
      auto* d = g->DataSource()->DataSet();
      if (!d->IsEmpty()) Unico().instalacao->Driver().Answer(vcl::mbYes);
    }
    b->Click();
    g->Paint();
    linhas = g->DataSource()->DataSet()->RecordCount();
  }
  if (linhas < kCheques / 3) throw std::runtime_error(std::string(classe) + " listou " + std::to_string(linhas));
  state.counters["linhas"] = linhas;
}
void BM_ConsultaEmitidos(benchmark::State& state) {
  Consulta(state, "TfmEmissao", "fmEmissao", "RgCStatus", "BitBtn3", "DBGrid1");
}
void BM_RelatorioControle(benchmark::State& state) {
  Consulta(state, "TfmRelContCheq", "fmRelContCheq", "RgBusca", "BtnConfirmar", "DBGrid1");
}
BENCHMARK(BM_ConsultaEmitidos)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RelatorioControle)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
