// The invoice look-up on Firebird embedded, as the menu opens it: BM_ConsultaEmitidas is "&Consultar"
// on "Emitidas" over 100 000 issued invoices of 50 customers (the whole list filled, with its totals);
// BM_ConsultaPorCliente the same with one customer typed (2 000 invoices).
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "Schema.h"
#include "VXDateEdit.h"
#include "support/testdb.h"
#include "teste/InstalacaoBench.h"
#include "vcl/forms.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"

namespace {

constexpr int kNotas = 100000;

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
      con->ExecuteDirect("INSERT INTO ACESSO_USUARIOS (CODIGO, NOME, TIPO, ATIVO) VALUES ('0001', 'MASTER', '2', 'S')");
      con->ExecuteDirect("INSERT INTO GRUPO_CLI_001 (CODIGO, DESCRICAO) VALUES ('G1', 'ATACADO')");
      con->ExecuteDirect(
          "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 50) DO BEGIN INSERT INTO ENTIDADE_001 (CODCLI, "
          "NOME, TIPO, ATIVO, GRUPO) VALUES (LPAD(:I, 5, '0'), 'CLIENTE ' || :I, '2', 'S', 'G1'); I = I + 1; END END");
      con->ExecuteDirect(
          "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < " + std::to_string(kNotas) +
          ") DO BEGIN INSERT INTO NOTA_001 (FATURA, SERIE, DT_EMISSAO, DT_SAIDA, CODCLI, CODREP, NATUREZA, VALOR, "
          "VAL_PRODUTOS, PECAS, VOLUMES, IMPRESSO, CHAVE_NFE, PROTOCOLO_NFE, LOTE_NFE, TIPO_FISCAL, ESPECIE, "
          "MENSAGEM) VALUES (LPAD(:I, 7, '0'), '1', DATEADD(MOD(:I, 365) DAY TO DATE '2024-01-01'), "
          "DATEADD(MOD(:I, 365) DAY TO DATE '2024-01-01'), LPAD(MOD(:I, 50), 5, '0'), 'R1', '5102', 150.25, 150.25, "
          "12, 1, 'S', '3524031234567800019955001' || LPAD(:I, 9, '0') || '1' || LPAD(:I, 9, '0'), "
          "'135240000000001', '000001', '55', 'CAIXA', 'PEDIDO ' || :I); I = I + 1; END END");
      con->DefaultTransaction().Commit();
      con->Close();
    }
    instalacao = std::make_unique<teste::TInstalacaoBench>(p, "modBilling", "consulta");
    tela = instalacao->AbreTela("TFmConsNF", "FmConsNF");
    static_cast<TVXDateEdit*>(tela->FindComponent("DtIni"))->SetDate(vcl::EncodeDate(2024, 1, 1));
    static_cast<TVXDateEdit*>(tela->FindComponent("DtFim"))->SetDate(vcl::EncodeDate(2024, 12, 31));
  }
};

Ambiente& Amb() {
  static Ambiente a;
  return a;
}

void Consulta(Ambiente& a, const char* cliente, int esperado) {
  static_cast<vcl::TEdit*>(a.tela->FindComponent("EdtCodCli"))->SetText(cliente);
  vcl::UserClick(static_cast<vcl::TControl*>(a.tela->FindComponent("BitBtn1")));
  if (static_cast<vcl::TClientDataSet*>(a.tela->FindComponent("tbCons"))->RecordCount() != esperado)
    throw std::runtime_error("lista");
}

void BM_ConsultaEmitidas(benchmark::State& state) {
  Ambiente& a = Amb();
  for (auto _ : state) Consulta(a, "", kNotas);
}
BENCHMARK(BM_ConsultaEmitidas)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ConsultaPorCliente(benchmark::State& state) {
  Ambiente& a = Amb();
  for (auto _ : state) Consulta(a, "00007", kNotas / 50);
}
BENCHMARK(BM_ConsultaPorCliente)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
