// The payables screen listing 100 000 titles on Firebird embedded, as a user asks it: situation
// "Todas", every kind, "&Consultar". The titles have suppliers with cities, banks, situations, classes
// and histories and, for four in ten, a payment row. The screen is opened once; each iteration is one
// query with its totals. The release list and the consultation of the maintenance by period are
// measured on the same titles.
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
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

namespace {

constexpr int kTitulos = 100000;
constexpr int kFornecedores = 2000;

void Semeia(vcl::IDbConnection& con) {
  auto exec = [&](const std::string& s) { con.ExecuteDirect(s); };
  for (int i = 0; i < 10; ++i) {
    const std::string c = std::to_string(3550300 + i);
    exec("INSERT INTO CIDADE_001 (COD_CID, NOME_CID, COD_EST) VALUES ('" + c + "', 'CIDADE " + c + "', 'SP')");
    exec("INSERT INTO CADCEP_001 (CEP, COD_CID) VALUES ('0100000" + std::to_string(i) + "', '" + c + "')");
  }
  exec("INSERT INTO CADBAN_001 (BANCO, NOME_BANCO) VALUES ('001', 'BANCO UM')");
  exec("INSERT INTO TABSIT_001 (CODIGO, DESCRICAO) VALUES ('01', 'CARTEIRA')");
  exec("INSERT INTO SUBGRUPO_001 (CODIGO, DESCRICAO) VALUES ('0200', 'MATERIA PRIMA')");
  exec("INSERT INTO HISTCP_001 (HISTORICO, DESCRICAO) VALUES ('0001', 'PAGAMENTO')");
  auto forn = con.Prepare("INSERT INTO ENTIDADE_001 (CODCLI, NOME, CNPJ, CEP, TIPO, ATIVO, BANCO, CONTA, AGENCIA) "
                          "VALUES (:C, :N, :J, :P, 'J', 'S', '001', '12345-6', '1234')");
  for (int i = 1; i <= kFornecedores; ++i) {
    char cod[8];
    snprintf(cod, sizeof cod, "%05d", i);
    forn->SetParam("C", vcl::Variant(cod));
    forn->SetParam("N", vcl::Variant("FORNECEDOR " + std::string(cod) + " TECIDOS LTDA"));
    forn->SetParam("J", vcl::Variant("12.345.678/0001-" + std::to_string(10 + i % 89)));
    forn->SetParam("P", vcl::Variant("0100000" + std::to_string(i % 10)));
    forn->Execute();
  }
  std::mt19937 rnd(42);
  const vcl::TDateTime hoje = vcl::Date();
  auto tit = con.Prepare("INSERT INTO PAGTO_001 (NUM_AP, CODCRE, DOCTO, DUPLI, SERIE, VALOR, VALOR_ORIG, VAL_PAG, JUROS, "
                         "DESCONTO, VAL_DEV, DT_EMI, DT_ATUAL, DT_DIGITA, DT_VEN, DATA_ORIG, STATUS, BLOQUEIO, BANCO, "
                         "SITUACAO, NUM_OS, HISTORICO, TAXA, OBS, NRBANCO, BARRA) VALUES (:N, :C, :D, :DU, '1', :V, :V, "
                         ":P, 0, 0, 0, :E, :E, :E, :VE, :VE, :S, 'N', '001', '01', '0200', '0001', 0, 'TITULO DE TESTE',"
                         " :L, :B)");
  auto pg = con.Prepare("INSERT INTO PAGTO1_001 (LANCAMENTO, NUM_AP, DT_LAN, VAL_PAG, JURO, DESCONTO, VAL_DEV) "
                        "VALUES (:L, :N, :D, :P, 0, 0, 0)");
  const char* const status[] = {"N", "N", "N", "N", "N", "N", "N", "A", "DV", "O"};
  for (int i = 0; i < kTitulos; ++i) {
    char num[8], cod[8];
    snprintf(num, sizeof num, "%06d", i + 1);
    snprintf(cod, sizeof cod, "%05d", int(rnd() % kFornecedores) + 1);
    const double valor = 50 + double(rnd() % 500000) / 100;
    const bool pago = rnd() % 10 < 4;
    const double parte = pago ? double(int(valor * 50)) / 100 : 0;
    const vcl::TDateTime emissao = hoje - 700 + double(rnd() % 700);
    tit->SetParam("N", vcl::Variant(num));
    tit->SetParam("C", vcl::Variant(cod));
    tit->SetParam("D", vcl::Variant(std::to_string(100000 + i / 3)));
    tit->SetParam("DU", vcl::Variant(std::to_string(100000 + i / 3) + "-0" + std::to_string(i % 3 + 1)));
    tit->SetParam("V", vcl::Variant(valor));
    tit->SetParam("P", vcl::Variant(parte));
    tit->SetParam("E", vcl::Variant::FromDate(emissao));
    tit->SetParam("VE", vcl::Variant::FromDate(emissao + 30 * (i % 3 + 1)));
    tit->SetParam("S", vcl::Variant(status[rnd() % 10]));
    tit->SetParam("L", vcl::Variant(std::string(47, '1')));
    tit->SetParam("B", vcl::Variant(std::string(44, '2')));
    tit->Execute();
    if (pago) {
      pg->SetParam("L", vcl::Variant(std::to_string(100000 + i)));
      pg->SetParam("N", vcl::Variant(num));
      pg->SetParam("D", vcl::Variant::FromDate(emissao + 20));
      pg->SetParam("P", vcl::Variant(parte));
      pg->Execute();
    }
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
    instalacao = std::make_unique<teste::TInstalacaoBench>(p, "modPayables", "listapagar");
    tela = instalacao->AbreTela("TfmCtasPagar", "fmCtasPagar");
    dynamic_cast<vcl::TRadioGroup*>(tela->FindComponent("RgSit"))->SetItemIndex(0);
    for (const char* c : {"cbTipoAnt", "cbTipoOrc", "cbTipoDes", "CbTipoAgrup", "CbTipoDev"})
      dynamic_cast<vcl::TCheckBox*>(tela->FindComponent(c))->SetChecked(true);
    // The release screen over every open title and return, whatever its block and due date.
    liberacao = instalacao->AbreTela("TfmPagLiberaAP", "fmPagLiberaAP");
    dynamic_cast<vcl::TRadioGroup*>(liberacao->FindComponent("RgTipo"))->SetItemIndex(0);
    dynamic_cast<vcl::TCheckBox*>(liberacao->FindComponent("CbTipoDev"))->SetChecked(true);
    dynamic_cast<vcl::TCustomEdit*>(liberacao->FindComponent("dtFim"))->SetText("31/12/2099");
    // The maintenance by period over every ordinary title, paid or not.
    periodo = instalacao->AbreTela("TfmBaixaPeriodo", "fmBaixaPeriodo");
    dynamic_cast<vcl::TRadioGroup*>(periodo->FindComponent("RgStatus"))->SetItemIndex(0);
  }
  vcl::TForm* liberacao = nullptr;
  vcl::TForm* periodo = nullptr;

  void Consulta() {
    vcl::UserClick(dynamic_cast<vcl::TControl*>(tela->FindComponent("BtConsultar")));
    auto* lista = dynamic_cast<vcl::TClientDataSet*>(tela->FindComponent("QryConsulta"));
    if (lista->RecordCount() != kTitulos)
      throw std::runtime_error("a lista trouxe " + std::to_string(lista->RecordCount()) + " títulos");
  }
};

Ambiente& Unico() {
  static Ambiente ambiente;
  return ambiente;
}

void BM_ListaPagar100Mil(benchmark::State& state) {
  Ambiente& ambiente = Unico();
  ambiente.Consulta();  // cold: the first query of the screen
  for (auto _ : state) ambiente.Consulta();
  state.counters["titulos"] = kTitulos;
}
BENCHMARK(BM_ListaPagar100Mil)->Unit(benchmark::kMillisecond)->Iterations(5);

// "Consultar" of the release screen over the open titles and returns of the same 100 000.
void BM_LiberacaoPagar(benchmark::State& state) {
  Ambiente& ambiente = Unico();
  auto* lista = dynamic_cast<vcl::TClientDataSet*>(ambiente.liberacao->FindComponent("tbDados"));
  auto consulta = [&] { vcl::UserClick(dynamic_cast<vcl::TControl*>(ambiente.liberacao->FindComponent("BtnConsulta"))); };
  consulta();
  for (auto _ : state) consulta();
  state.counters["titulos"] = lista->RecordCount();
}
BENCHMARK(BM_LiberacaoPagar)->Unit(benchmark::kMillisecond)->Iterations(5);

// "Consultar" of the maintenance by period over the ordinary titles of the same 100 000.
void BM_BaixaPeriodoConsulta(benchmark::State& state) {
  Ambiente& ambiente = Unico();
  auto* lista = dynamic_cast<vcl::TClientDataSet*>(ambiente.periodo->FindComponent("TbConsulta"));
  auto consulta = [&] { vcl::UserClick(dynamic_cast<vcl::TControl*>(ambiente.periodo->FindComponent("BitBtn5"))); };
  consulta();
  for (auto _ : state) consulta();
  state.counters["titulos"] = lista->RecordCount();
}
BENCHMARK(BM_BaixaPeriodoConsulta)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
