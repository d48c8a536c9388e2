// The sales analysis on Firebird embedded over 10 000 open order lines (2 000 orders of five lines
// over 50 products of one collection, each in three colours and three sizes with stock, a production
// order for every fifth product): each iteration is one "&Consultar" (the product query with its
// sums per colour and size, the list, its totals and the grids of the first product).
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
#include "vcl/db.h"
#include "vcl/forms.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

namespace {

constexpr int kPedidos = 2000;
constexpr int kProdutos = 50;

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
           {"INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', 'FAC', 20, 'F', 'N')",
            "INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', 'FAC', 40, 'F', '000')",
            "INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', 'FAC', 80, 'F', '00001')",
            "INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', 'VEN', 20, 'F', 'S')",
            "INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', 'PCP', 150, 'F', 'N')",
            "INSERT INTO ENTIDADE_001 (CODCLI, NOME, CNPJ) VALUES ('00001', 'CLIENTE UM', '12.345.678/0001-95')",
            "INSERT INTO DEPOSITO_001 (CODIGO, DESCRICAO, PRIORIDADE) VALUES ('01', 'EXPEDICAO', '1')",
            "INSERT INTO COLECAO_001 (CODIGO, DESCRICAO, INDICE) VALUES ('C1', 'VERAO', 1)",
            "INSERT INTO TABPRZ_001 (PRAZO, DESCRICAO, ATIVO) VALUES ('3', 'MARCO', 'S')"})
        con->ExecuteDirect(s);
      con->ExecuteDirect(
          "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE C VARCHAR(15); BEGIN WHILE (I < " + std::to_string(kProdutos) +
          ") DO BEGIN C = 'P' || LPAD(I, 3, '0'); "
          "INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, UNIDADE, ATIVO, COLECAO) VALUES (:C, 'PRODUTO ' || :C, 'UN', 'S', 'C1'); "
          "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) SELECT :C, X.COR, Y.TAM, '01', "
          "'000000', '1', 20 FROM (SELECT 'AZ' AS COR FROM RDB$DATABASE UNION ALL SELECT 'BR' FROM RDB$DATABASE UNION ALL "
          "SELECT 'PT' FROM RDB$DATABASE) X CROSS JOIN (SELECT 'P' AS TAM FROM RDB$DATABASE UNION ALL SELECT 'M' FROM "
          "RDB$DATABASE UNION ALL SELECT 'G' FROM RDB$DATABASE) Y; "
          "IF (MOD(I, 5) = 0) THEN BEGIN INSERT INTO OF1_001 (NUMERO, CODIGO, PERIODO) VALUES (LPAD(:I, 6, '0'), :C, '3'); "
          "INSERT INTO OF_ITEN_001 (NUMERO, CODIGO, COR, TAM, QTDE, QTDE_B) VALUES (LPAD(:I, 6, '0'), :C, 'AZ', 'M', 30, 5); END "
          "I = I + 1; END END");
      con->ExecuteDirect(
          "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE J INTEGER; DECLARE N VARCHAR(12); BEGIN WHILE (I < " +
          std::to_string(kPedidos) + ") DO BEGIN N = LPAD(I, 12, '0'); "
          "INSERT INTO PEDIDO_001 (NUMERO, CODCLI, PERIODO, BLOQUEIO, FINANCEIRO, DT_EMISSAO) VALUES (:N, '00001', '3', '1', "
          "'1', '2026-01-10'); J = 0; WHILE (J < 5) DO BEGIN "
          "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, TIPO, COR, TAM, QTDE, QTDE_F, PRECO, DT_ENTREGA) VALUES (:N, :J + 1, "
          "'P' || LPAD(MOD(:I * 5 + :J, " + std::to_string(kProdutos) + "), 3, '0'), 'P', IIF(MOD(:J, 3) = 0, 'AZ', IIF(MOD(:J, 3) = 1, "
          "'BR', 'PT')), IIF(MOD(:I, 3) = 0, 'P', IIF(MOD(:I, 3) = 1, 'M', 'G')), 2, 1, 10, '2026-02-01'); J = J + 1; END "
          "I = I + 1; END END");
      con->DefaultTransaction().Commit();
      con->Close();
    }
    instalacao = std::make_unique<teste::TInstalacaoBench>(p, "modSales", "analiseped");
    tela = instalacao->AbreTela("TfmVenAnalisePed", "fmVenAnalisePed");
    static_cast<vcl::TEdit*>(tela->FindComponent("EdtColecao"))->SetText("'C1'");
  }
  void Consulta() { vcl::UserClick(static_cast<vcl::TControl*>(tela->FindComponent("btnExecutaSQL"))); }
  vcl::TDataSet* Lista() { return static_cast<vcl::TDataSet*>(tela->FindComponent("tbProdutos")); }
};

Ambiente& Banco() {
  static Ambiente a;
  return a;
}

void BM_AnaliseDeVendas(benchmark::State& state) {
  Ambiente& banco = Banco();
  for (auto _ : state) banco.Consulta();
  state.counters["produtos"] = banco.Lista()->RecordCount();
  banco.Lista()->First();
  state.counters["pedido"] = banco.Lista()->FieldByName("Qtde_Ped")->AsFloat();
}
BENCHMARK(BM_AnaliseDeVendas)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
