// The account movements list over 100 000 movements of four accounts, on Firebird embedded, as a
// user asks it: every situation ("Todos"), every type, the default date ranges, "&Consultar". The
// screen is opened once; each iteration is one query with its totals.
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
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

namespace {

constexpr int kMovimentos = 100000;

void Semeia(vcl::IDbConnection& con) {
  auto exec = [&](const std::string& s) { con.ExecuteDirect(s); };
  exec("INSERT INTO CADBAN_001 (BANCO, NOME_BANCO) VALUES ('001', 'BANCO UM')");
  const char* const contas[] = {"12345", "23456", "34567", "CX1"};
  int k = 0;
  for (const char* c : contas)
    exec(std::string("INSERT INTO CADCONTA_001 (CONTA, CODIGO, BANCO, DESCRICAO, EMPRESA, IMP_FLUXO) VALUES ('") + c +
         "', '00" + std::to_string(++k) + "', '001', 'CONTA " + c + "', 'EMPRESA', 'S')");
  for (int i = 1; i <= 20; ++i) {
    char cod[8];
    snprintf(cod, sizeof cod, "%06d", i * 100);
    exec(std::string("INSERT INTO SUBGRUPO_001 (CODIGO, DESCRICAO, OPERACAO) VALUES ('") + cod + "', 'CLASSE " + cod +
         "', '" + (i % 2 ? "+" : "-") + "')");
  }
  std::mt19937 rnd(42);
  const vcl::TDateTime hoje = vcl::Date();
  auto mov = con.Prepare("INSERT INTO CONTACOR_001 (LANCAMENTO, CONTA, BANCO, DOCTO, DT_LAN, DT_CONT, DT_VENCTO, VALOR,"
                         " OPERACAO, PENDENTE, GRUPO, HISTORICO, OBSERVACAO, TIPO, TIPO_DOC, LANC_CON) VALUES (:L, :C,"
                         " '001', :D, :DL, :DC, :DL, :V, :O, :P, :G, '0001', 'MOVIMENTO DE TESTE', 'L', 'DP', '')");
  const char* const pend[] = {"S", "N", "N", "C"};
  for (int i = 0; i < kMovimentos; ++i) {
    char lan[8], grupo[8];
    snprintf(lan, sizeof lan, "%06d", i + 1);
    snprintf(grupo, sizeof grupo, "%06d", int(rnd() % 20 + 1) * 100);
    const vcl::TDateTime dl = hoje - 700 + double(rnd() % 730);
    mov->SetParam("L", vcl::Variant(lan));
    mov->SetParam("C", vcl::Variant(contas[rnd() % 4]));
    mov->SetParam("D", vcl::Variant("DOC" + std::to_string(rnd() % 50000)));
    mov->SetParam("DL", vcl::Variant::FromDate(dl));
    mov->SetParam("DC", vcl::Variant::FromDate(dl + rnd() % 3));
    mov->SetParam("V", vcl::Variant(double(rnd() % 1000000) / 100));
    mov->SetParam("O", vcl::Variant(rnd() % 2 ? "+" : "-"));
    mov->SetParam("P", vcl::Variant(pend[rnd() % 4]));
    mov->SetParam("G", vcl::Variant(grupo));
    mov->Execute();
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
    instalacao = std::make_unique<teste::TInstalacaoBench>(p, "modTreasury", "listacc");
    tela = instalacao->AbreTela("TfmCC", "fmCC");
    dynamic_cast<vcl::TRadioGroup*>(tela->FindComponent("RgBusca"))->SetItemIndex(0);
    auto* aba = dynamic_cast<vcl::TTabSheet*>(tela->FindComponent("TabAcesso"));
    aba->PageControl()->SetActivePage(aba);
  }

  void Consulta() {
    vcl::UserClick(dynamic_cast<vcl::TControl*>(tela->FindComponent("BitBtn5")));
    auto* lista = dynamic_cast<vcl::TClientDataSet*>(tela->FindComponent("TbConsulta"));
    if (lista->RecordCount() < kMovimentos * 9 / 10)
      throw std::runtime_error("a lista trouxe " + std::to_string(lista->RecordCount()) + " movimentos");
    if (dynamic_cast<vcl::TEdit*>(tela->FindComponent("EdtSaldo"))->Text().empty())
      throw std::runtime_error("sem totais");
  }
};

void BM_ListaMovimentos100Mil(benchmark::State& state) {
  static Ambiente ambiente;
  ambiente.Consulta();  // cold: the first query of the screen
  for (auto _ : state) ambiente.Consulta();
  state.counters["movimentos"] = kMovimentos;
}
BENCHMARK(BM_ListaMovimentos100Mil)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
