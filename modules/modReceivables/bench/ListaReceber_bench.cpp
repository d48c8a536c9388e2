// The receivables screen listing 100 000 titles of two companies with their totals, on Firebird
// embedded, as a user asks it: "Todas Empresas", every type, situation "Todos", "&Consultar". The
// titles have customers with cities, banks, situations, classes, histories, representatives and, for
// four in ten, a settlement row. The screen is opened once; each iteration is one query. The batch
// movements screen's search over the same titles ("Todas Empresas", every "Buscar" box) is the second
// benchmark, the commission statement over them (every company, issue and receipt) the third.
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

constexpr int kTitulosPorEmpresa = 50000;
constexpr int kClientes = 2000;

void Semeia(vcl::IDbConnection& con, const std::string& e) {
  auto exec = [&](const std::string& s) { con.ExecuteDirect(s); };
  for (int i = 0; i < 10; ++i) {
    const std::string c = std::to_string(3550300 + i);
    exec("INSERT INTO CIDADE" + e + " (COD_CID, NOME_CID, COD_EST) VALUES ('" + c + "', 'CIDADE " + c + "', 'SP')");
    exec("INSERT INTO CADCEP" + e + " (CEP, COD_CID) VALUES ('0100000" + std::to_string(i) + "', '" + c + "')");
  }
  exec("INSERT INTO CADBAN" + e + " (BANCO, NOME_BANCO) VALUES ('001', 'BANCO UM')");
  exec("INSERT INTO TABSIT" + e + " (CODIGO, DESCRICAO) VALUES ('01', 'CARTEIRA')");
  exec("INSERT INTO SUBGRUPO" + e + " (CODIGO, DESCRICAO) VALUES ('000100', 'VENDAS')");
  exec("INSERT INTO HISTCP" + e + " (HISTORICO, DESCRICAO) VALUES ('0001', 'RECEBIMENTO')");
  exec("INSERT INTO GRUPO_CLI" + e + " (CODIGO, DESCRICAO) VALUES ('G1', 'ATACADO')");
  exec("INSERT INTO REPRESEN" + e + " (CODREP, NOME, CODCLI) VALUES ('R01', 'REPRESENTANTE', '00001')");
  exec("INSERT INTO BORDERO" + e + " (NUMERO, TIPO, CONTA) VALUES (1, 'R', 'CC1')");
  auto cli = con.Prepare("INSERT INTO ENTIDADE" + e +
                         " (CODCLI, NOME, CNPJ, CEP, GRUPO, EMAIL, TIPO, ATIVO) VALUES (:C, :N, :J, :P, 'G1', :M, 'C', 'S')");
  for (int i = 1; i <= kClientes; ++i) {
    char cod[8];
    snprintf(cod, sizeof cod, "%05d", i);
    cli->SetParam("C", vcl::Variant(cod));
    cli->SetParam("N", vcl::Variant("CLIENTE " + std::string(cod) + " CONFECCOES LTDA"));
    cli->SetParam("J", vcl::Variant("12.345.678/0001-" + std::to_string(10 + i % 89)));
    cli->SetParam("P", vcl::Variant("0100000" + std::to_string(i % 10)));
    cli->SetParam("M", vcl::Variant("financeiro" + std::string(cod) + "@cliente.com.br"));
    cli->Execute();
  }
  std::mt19937 rnd(42);
  const vcl::TDateTime hoje = vcl::Date();
  auto tit = con.Prepare("INSERT INTO RECEBER" + e +
                         " (NUMERO, FATURA, CODCLI, CODREP, VALOR2, VALOR, VAL_ORIGIN, VALOR_PAGO, JUROS, DESCONTO, "
                         "VAL_DEV, DT_EMISSAO, DT_VENCTO, ORIGINAL, STATUS, BANCO, SITUACAO, CLASSE, HISTORICO, TAXA, "
                         "BORDERO, NRBANCO, OBS) VALUES (:N, :F, :C, 'R01', :V, :V, :V, :P, 0, 0, 0, :E, :D, :D, :S, "
                         "'001', '01', '000100', '0001', 2, 1, :B, 'TITULO DE TESTE')");
  auto com = con.Prepare("INSERT INTO REC_COM" + e + " (NUMERO, CODREP, COM1, COM2) VALUES (:N, 'R01', 2, 1)");
  auto bx = con.Prepare("INSERT INTO RECEBERB" + e +
                        " (LANCAMENTO, NUMERO, DT_PAGTO, DT_CONT, VALOR_PAGO, COMISSAO) VALUES (:L, :N, :D, :D, :P, 'S')");
  const char* const status[] = {"N", "N", "N", "N", "N", "N", "CH", "A", "DV", "O"};
  for (int i = 0; i < kTitulosPorEmpresa; ++i) {
    const std::string numero = std::to_string(100000 + i / 3) + "/" + std::to_string(i % 3 + 1);
    const double valor = 50 + double(rnd() % 500000) / 100;
    const bool pago = rnd() % 10 < 4;
    const double parte = pago ? double(int(valor * 50)) / 100 : 0;
    const vcl::TDateTime emissao = hoje - 700 + double(rnd() % 700);
    char cod[8];
    snprintf(cod, sizeof cod, "%05d", int(rnd() % kClientes) + 1);
    tit->SetParam("N", vcl::Variant(numero));
    tit->SetParam("F", vcl::Variant(std::to_string(100000 + i / 3)));
    tit->SetParam("C", vcl::Variant(cod));
    tit->SetParam("V", vcl::Variant(valor));
    tit->SetParam("P", vcl::Variant(parte));
    tit->SetParam("E", vcl::Variant::FromDate(emissao));
    tit->SetParam("D", vcl::Variant::FromDate(emissao + 30 * (i % 3 + 1)));
    tit->SetParam("S", vcl::Variant(status[rnd() % 10]));
    tit->SetParam("B", vcl::Variant("NB" + numero));
    tit->Execute();
    com->SetParam("N", vcl::Variant(numero));
    com->Execute();
    if (pago) {
      bx->SetParam("L", vcl::Variant(std::to_string(100000 + i)));
      bx->SetParam("N", vcl::Variant(numero));
      bx->SetParam("D", vcl::Variant::FromDate(emissao + 20));
      bx->SetParam("P", vcl::Variant(parte));
      bx->Execute();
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
      vx_datacore::InstalaBanco(*con, "002");
      con->DefaultTransaction().Commit();
      for (const char* e : {"_001", "_002"}) {
        Semeia(*con, e);
        con->DefaultTransaction().Commit();
      }
      con->Close();
    }
    instalacao = std::make_unique<teste::TInstalacaoBench>(p, "modReceivables", "listareceber");
    tela = instalacao->AbreTela("TfmReceber", "fmReceber");
    dynamic_cast<vcl::TCheckBox*>(tela->FindComponent("cbTodasEmpresas"))->SetChecked(true);
    dynamic_cast<vcl::TRadioGroup*>(tela->FindComponent("rgSituacao"))->SetItemIndex(0);
    for (const char* c : {"cbAntecipacoes", "cbOrcamentos", "cbDevolucao", "cbDesdobradas", "cbAgrupadas",
                          "cbChequesDev"})
      dynamic_cast<vcl::TCheckBox*>(tela->FindComponent(c))->SetChecked(true);
  }
  // The batch movements screen, searching every company and every kind it lists.
  vcl::TForm* Movimentacao() {
    if (mov) return mov;
    mov = instalacao->AbreTela("TfmMovReceber", "fmMovReceber");
    for (const char* c : {"CbTodasEmpresas", "CbDevolucoes"})
      dynamic_cast<vcl::TCheckBox*>(mov->FindComponent(c))->SetChecked(true);
    return mov;
  }
  int ConsultaMovimentacao() {
    vcl::TForm* m = Movimentacao();
    vcl::UserClick(dynamic_cast<vcl::TControl*>(m->FindComponent("BitBtn7")));
    const int n = dynamic_cast<vcl::TClientDataSet*>(m->FindComponent("TbConsulta"))->RecordCount();
    if (n <= 0) throw std::runtime_error("a busca não trouxe títulos");
    return n;
  }
  vcl::TForm* mov = nullptr;

  // The commission statement of every company, issue and receipt, over the whole period.
  int ConsultaComissoes() {
    if (!com) {
      com = instalacao->AbreTela("TfmRelRepCom", "fmRelRepCom");
      dynamic_cast<vcl::TCheckBox*>(com->FindComponent("CbxTodasEmpresas"))->SetChecked(true);
      dynamic_cast<vcl::TRadioGroup*>(com->FindComponent("RgCom"))->SetItemIndex(2);
    }
    vcl::UserClick(dynamic_cast<vcl::TControl*>(com->FindComponent("btnExecutaSQL")));
    const int n = dynamic_cast<vcl::TClientDataSet*>(com->FindComponent("tbRelatorio"))->RecordCount();
    if (n <= 1) throw std::runtime_error("o relatório não trouxe comissões");
    return n;
  }
  vcl::TForm* com = nullptr;


  void Consulta() {
    vcl::UserClick(dynamic_cast<vcl::TControl*>(tela->FindComponent("BtConsultar")));
    auto* lista = dynamic_cast<vcl::TClientDataSet*>(tela->FindComponent("QryReceber"));
    if (lista->RecordCount() != 2 * kTitulosPorEmpresa)
      throw std::runtime_error("a lista trouxe " + std::to_string(lista->RecordCount()) + " títulos");
    if (dynamic_cast<vcl::TEdit*>(tela->FindComponent("EdtTotal"))->Text().empty())
      throw std::runtime_error("sem totais");
  }
};

// One seeded database and installation for both benchmarks.
Ambiente& Amb() {
  static Ambiente a;
  return a;
}

void BM_ListaReceber100MilTodasEmpresas(benchmark::State& state) {
  Ambiente& ambiente = Amb();
  ambiente.Consulta();  // cold: the first query of the screen
  for (auto _ : state) ambiente.Consulta();
  state.counters["titulos"] = 2 * kTitulosPorEmpresa;
}
BENCHMARK(BM_ListaReceber100MilTodasEmpresas)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MovReceberBusca100MilTodasEmpresas(benchmark::State& state) {
  Ambiente& ambiente = Amb();
  int n = ambiente.ConsultaMovimentacao();  // cold
  for (auto _ : state) n = ambiente.ConsultaMovimentacao();
  state.counters["titulos_listados"] = n;
}
BENCHMARK(BM_MovReceberBusca100MilTodasEmpresas)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RelRepCom100MilTodasEmpresas(benchmark::State& state) {
  Ambiente& ambiente = Amb();
  int n = ambiente.ConsultaComissoes();  // cold
  for (auto _ : state) n = ambiente.ConsultaComissoes();
  state.counters["linhas"] = n;
}
BENCHMARK(BM_RelRepCom100MilTodasEmpresas)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
