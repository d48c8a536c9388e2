// The bordero selection list over 100 000 open instalments, on Firebird embedded, as a user asks it:
// a year of issue dates, every due date, "Consultar". The screen is opened once; each iteration is
// one query with the list filled and its totals.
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

constexpr int kParcelas = 100000;

void Semeia(vcl::IDbConnection& con) {
  auto exec = [&](const std::string& s) { con.ExecuteDirect(s); };
  exec("INSERT INTO CADBAN_001 (BANCO, NOME_BANCO) VALUES ('341', 'BANCO ITAU')");
  exec("INSERT INTO CIDADE_001 (COD_CID, NOME_CID, COD_EST) VALUES ('3550308', 'SAO PAULO', 'SP')");
  exec("INSERT INTO CADCEP_001 (CEP, LOGR_CEP, COD_CID, BAIRRO) VALUES ('01310100', 'AV PAULISTA', '3550308', 'CENTRO')");
  exec("INSERT INTO TABSIT_001 (CODIGO, DESCRICAO) VALUES ('01', 'CARTEIRA')");
  for (int i = 1; i <= 500; ++i) {
    char cod[8];
    snprintf(cod, sizeof cod, "%05d", i);
    exec(std::string("INSERT INTO ENTIDADE_001 (CODCLI, NOME, TIPO, ATIVO, CEP, CEP_COB) VALUES ('") + cod +
         "', 'CLIENTE " + cod + "', 'C', 'S', '01310100', '01310100')");
  }
  std::mt19937 rnd(42);
  const vcl::TDateTime hoje = vcl::Date();
  auto par = con.Prepare("INSERT INTO RECEBER_001 (NUMERO, CODCLI, FATURA, VALOR, VALOR2, JUROS, DESCONTO, VALOR_PAGO,"
                         " VAL_DEV, DT_EMISSAO, DT_VENCTO, NRBANCO, BORDERO, STATUS, SITUACAO, BANCO) VALUES (:N, :C, :F,"
                         " :V, :V, 0, 0, 0, 0, :DE, :DV, '', 0, 'N', '01', '341')");
  for (int i = 0; i < kParcelas; ++i) {
    char num[16], cli[8];
    snprintf(num, sizeof num, "%06d/%02d", i / 3 + 1, i % 3 + 1);
    snprintf(cli, sizeof cli, "%05d", int(rnd() % 500 + 1));
    const vcl::TDateTime de = hoje - double(rnd() % 365);
    par->SetParam("N", vcl::Variant(num));
    par->SetParam("C", vcl::Variant(cli));
    par->SetParam("F", vcl::Variant(std::string(num).substr(0, 6)));
    par->SetParam("V", vcl::Variant(double(rnd() % 1000000) / 100 + 1));
    par->SetParam("DE", vcl::Variant::FromDate(de));
    par->SetParam("DV", vcl::Variant::FromDate(de + 30 + rnd() % 60));
    par->Execute();
  }
}

struct Ambiente {
  std::unique_ptr<vxtest::TestDatabase> banco;
  std::unique_ptr<teste::TInstalacaoBench> instalacao;
  vcl::TForm* tela = nullptr;
  vcl::TForm* integra = nullptr;  // "Integração Bancária", page "Seleção"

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
    instalacao = std::make_unique<teste::TInstalacaoBench>(p, "modBankCollection", "listabordero");
    tela = instalacao->AbreTela("TfmEscEnvio", "fmEscEnvio");
    dynamic_cast<vcl::TEdit*>(tela->FindComponent("EdtEmiIni"))->SetText(vcl::DateToStr(vcl::Date() - 400));
    dynamic_cast<vcl::TEdit*>(tela->FindComponent("EdtEmiFim"))->SetText(vcl::DateToStr(vcl::Date()));
    integra = instalacao->AbreTela("TFmEscIntegra", "FmEscIntegra");
    dynamic_cast<vcl::TEdit*>(integra->FindComponent("DatEmiIni"))->SetText(vcl::DateToStr(vcl::Date() - 400));
  }

  void ConsultaIntegra() {
    vcl::UserClick(dynamic_cast<vcl::TControl*>(integra->FindComponent("BtnConsultar")));
    auto* lista = dynamic_cast<vcl::TClientDataSet*>(integra->FindComponent("TbGrava"));
    if (lista->RecordCount() != kParcelas)
      throw std::runtime_error("a lista trouxe " + std::to_string(lista->RecordCount()) + " parcelas");
  }

  void Consulta() {
    vcl::UserClick(dynamic_cast<vcl::TControl*>(tela->FindComponent("BitBtn2")));
    auto* lista = dynamic_cast<vcl::TClientDataSet*>(tela->FindComponent("TbGrava"));
    if (lista->RecordCount() != kParcelas)
      throw std::runtime_error("a lista trouxe " + std::to_string(lista->RecordCount()) + " parcelas");
  }
};

// One seeded database and installation for both lists.
Ambiente& Compartilhado() {
  static Ambiente a;
  return a;
}

void BM_ListaBordero100Mil(benchmark::State& state) {
  Ambiente& ambiente = Compartilhado();
  ambiente.Consulta();  // cold: the first query of the screen
  for (auto _ : state) ambiente.Consulta();
  state.counters["parcelas"] = kParcelas;
}
BENCHMARK(BM_ListaBordero100Mil)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SelecaoIntegracao100Mil(benchmark::State& state) {
  Ambiente& ambiente = Compartilhado();
  ambiente.ConsultaIntegra();
  for (auto _ : state) ambiente.ConsultaIntegra();
  state.counters["parcelas"] = kParcelas;
}
BENCHMARK(BM_SelecaoIntegracao100Mil)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
