// The boleto issue screen on Firebird embedded, as the menu opens it: BM_SelecaoBoletos is
// "&Consultar" over 100 000 open instalments without nosso número (the whole query list filled).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Funcoes/Login.h"
#include "Funcoes/Telas.h"
#include "Schema.h"
#include "Tabela.h"
#include "VXTable.h"
#include "support/testdb.h"
#include "teste/InstalacaoBench.h"
#include "vcl/db.h"
#include "vcl/forms.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/uidriver.h"

namespace {

constexpr int kTitulos = 100000;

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
      for (const char* s : {
               "INSERT INTO ACESSO_USUARIOS (CODIGO, NOME, TIPO, ATIVO) VALUES ('0001', 'MASTER', '2', 'S')",
               "INSERT INTO TABUF_001 (CODIGO, SIGLA_EST, ALIQUOTA) VALUES ('41', 'PR', 12)",
               "INSERT INTO CIDADE_001 (COD_CID, NOME_CID, COD_EST) VALUES ('4106902', 'CURITIBA', 'PR')",
               "INSERT INTO CADCEP_001 (CEP, COD_CID) VALUES ('80010000', '4106902')",
               "INSERT INTO ENTIDADE_001 (CODCLI, NOME, TIPO, ATIVO, CNPJ, CEP, CEP_COB, END_COB, EMAIL) VALUES "
               "('00001', 'CLIENTE DA LISTA', '2', 'S', '11.222.333/0001-81', '80010000', '80010000', 'RUA A', "
               "'cliente@lista.com.br')",
           })
        con->ExecuteDirect(s);
      con->ExecuteDirect("EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE N VARCHAR(12); DECLARE F VARCHAR(8); BEGIN WHILE (I < " +
                         std::to_string(kTitulos) +
                         ") DO BEGIN N = 'D' || LPAD(I, 11, '0'); F = LPAD(I, 6, '0'); "
                         "INSERT INTO RECEBER_001 (NUMERO, FATURA, CODCLI, STATUS, DT_EMISSAO, DT_VENCTO, VALOR2, "
                         "VALOR, VALOR_PAGO, JUROS, DESCONTO, VAL_DEV, TAXA, NRBANCO) VALUES (:N, :F, "
                         "'00001', 'N', '2024-03-01', '2024-04-01', 100, 100, 0, 0, 0, 0, 3, ''); I = I + 1; END END");
      con->DefaultTransaction().Commit();
      con->Close();
    }
    instalacao = std::make_unique<teste::TInstalacaoBench>(p, "modBilling", "boleto");
    tela = instalacao->AbreTela("TFmRelBloqueto", "FmRelBloqueto");
  }
};

Ambiente& Amb() {
  static Ambiente a;
  return a;
}

void BM_SelecaoBoletos(benchmark::State& state) {
  Ambiente& a = Amb();
  for (auto _ : state) {
    vcl::UserClick(static_cast<vcl::TControl*>(a.tela->FindComponent("btnExecutaSQL")));
    if (static_cast<vcl::TClientDataSet*>(a.tela->FindComponent("Qry"))->RecordCount() < kTitulos)
      throw std::runtime_error("lista");
  }
}
BENCHMARK(BM_SelecaoBoletos)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
