// The order list of the simple order screen (page "Acesso", "&Consultar") over 100 000 stored orders of
// 50 customers and 5 representatives, one line each, on Firebird embedded, as the menu opens the screen:
// - BM_ListaPendentes: every order listed (the default situation), with the totals;
// - BM_ListaCliente: the orders of one customer in a period (2 000 orders);
// - BM_ListaPorTitulo: every order again, ordered by the customer's name (a title click).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Funcoes/Login.h"
#include "Funcoes/Telas.h"
#include "Schema.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "support/testdb.h"
#include "teste/InstalacaoBench.h"
#include "vcl/comctrls.h"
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

  static void Sql(vcl::IDbConnection& con, const std::string& s) { con.ExecuteDirect(s); }

  Ambiente() {
    banco = vxtest::TestDatabase::Create(vcl::TServerKind::Firebird);
    const auto& p = banco->Params();
    {
      auto con = banco->Connect();
      vx_datacore::InstalaBanco(*con, "001");
      Sql(*con, "INSERT INTO ACESSO_USUARIOS (CODIGO, NOME, TIPO, ATIVO) VALUES ('0001', 'MASTER', '2', 'S')");
      Sql(*con, "INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, UNIDADE, ATIVO) VALUES ('P1', 'PRODUTO', 'UN', 'S')");
      Sql(*con, "INSERT INTO TABTRAN_001 (CODIGO, NOME, ATIVO) VALUES ('T01', 'TRANSPORTADORA', 'S')");
      Sql(*con, "INSERT INTO CIDADE_001 (COD_CID, NOME_CID, COD_EST) VALUES ('3550308', 'SAO PAULO', 'SP')");
      Sql(*con, "INSERT INTO CADCEP_001 (CEP, COD_CID) VALUES ('01001000', '3550308')");
      for (int r = 1; r <= 5; ++r)
        Sql(*con, "INSERT INTO REPRESEN_001 (CODREP, NOME, COMISSAO, COMISSAO2, ATIVO) VALUES ('R0" + std::to_string(r) +
                      "', 'REPRESENTANTE " + std::to_string(r) + "', 3, 1, 'S')");
      for (int c = 0; c < 50; ++c) {
        char cod[8];
        std::snprintf(cod, sizeof cod, "%05d", c);
        Sql(*con, std::string("INSERT INTO ENTIDADE_001 (CODCLI, NOME, TIPO, ATIVO, CEP, COM1, COM2) VALUES ('") + cod +
                      "', 'CLIENTE " + std::to_string(50 - c) + "', 'C', 'S', '01001000', 2, 1)");
      }
      for (auto [tipo, codigo, valor] : std::initializer_list<std::tuple<const char*, int, const char*>>{
               {"FAT", 10, "P"},  {"FAT", 30, "C"},  {"FAT", 230, "N"}, {"VEN", 10, "S"},   {"VEN", 70, "N"},
               {"VEN", 80, "N"},  {"VEN", 110, "S"}, {"VEN", 140, "N"}, {"VEN", 160, "1"},  {"VEN", 180, "N"},
               {"VEN", 190, "N"}, {"VEN", 210, "1"}, {"VEN", 230, "00"}, {"PRO", 100, "0"}, {"FIN", 10, "1"},
               {"CUS", 40, "0"},  {"FAC", 80, "00000"}, {"VEN", 30, "N"}, {"VEN", 40, "N"}, {"VEN", 50, "N"},
               {"VEN", 60, "365"}, {"VEN", 240, "0"}, {"FIN", 90, "N"}, {"FIN", 130, "S"}, {"SIS", 10, "P"}})
        Sql(*con, "INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', '" +
                      std::string(tipo) + "', " + std::to_string(codigo) + ", 'Bench', '" + valor + "')");
      Sql(*con, "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE N VARCHAR(12); BEGIN WHILE (I < " +
                    std::to_string(kPedidos) +
                    ") DO BEGIN N = LPAD(I, 7, '0'); "
                    "INSERT INTO PEDIDO_001 (NUMERO, CODCLI, CODREP, BLOQUEIO, FINANCEIRO, DT_EMISSAO, DT_FATURA, "
                    "PERIODO, TAB_PRE, TAB_TRANS, PGTO, LOCADO) VALUES (:N, LPAD(MOD(:I, 50), 5, '0'), "
                    "'R0' || (1 + MOD(:I, 5)), '1', '1', DATEADD(MOD(:I, 365) DAY TO DATE '2024-01-01'), "
                    "DATEADD(MOD(:I, 365) + 10 DAY TO DATE '2024-01-01'), '0001', '001', 'T01', '030', '0'); "
                    "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, TIPO, QTDE, QTDE_F, QTDE_CANC, PRECO) "
                    "VALUES (:N, 1, 'P1', '0', '0', 'P', 2, 1, 0, 10); I = I + 1; END END");
      con->DefaultTransaction().Commit();
      con->Close();
    }
    instalacao = std::make_unique<teste::TInstalacaoBench>(p, "modSales", "listaped");
    tela = instalacao->AbreTela("TfmVenPedSimples", "fmVenPedSimples");
  }

  template <class T>
  T* C(const char* nome) {
    return dynamic_cast<T*>(tela->FindComponent(nome));
  }
  // "&Consultar"; the number of orders listed.
  int Consulta() {
    vcl::UserClick(C<vcl::TControl>("BitBtn1"));
    if (!instalacao->Driver().Shown.empty()) throw std::runtime_error("mensagem: " + instalacao->Driver().Last().Text);
    return C<TVXQuery>("QryAcesso")->RecordCount();
  }
};

Ambiente& Amb() {
  static Ambiente ambiente;
  return ambiente;
}

void BM_ListaPendentes(benchmark::State& state) {
  Ambiente& a = Amb();
  for (auto _ : state)
    if (a.Consulta() != kPedidos) throw std::runtime_error("lista incompleta");
  state.counters["pedidos"] = kPedidos;
}
BENCHMARK(BM_ListaPendentes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListaCliente(benchmark::State& state) {
  Ambiente& a = Amb();
  a.C<vcl::TEdit>("EdtCodCli")->SetText("00007");
  int n = 0;
  for (auto _ : state) n = a.Consulta();
  a.C<vcl::TEdit>("EdtCodCli")->SetText("");
  state.counters["pedidos"] = n;
}
BENCHMARK(BM_ListaCliente)->Unit(benchmark::kMillisecond);

void BM_ListaPorTitulo(benchmark::State& state) {
  Ambiente& a = Amb();
  auto* grade = a.C<TVXDBGrid>("DBGridApagar");
  for (auto _ : state) grade->UserTitleClick(2);
}
BENCHMARK(BM_ListaPorTitulo)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
