// The GNRE screen on Firebird embedded, as the menu opens it: BM_ConsultaNotas is "Consultar" over
// 100 000 invoices of the previous month to final consumers that owe DIFAL (the whole invoice list filled, the first
// invoice's guides read); BM_SituacaoPendentes the same with "Pendentes p/ Envio" over 100 000 guides.
#include <benchmark/benchmark.h>

#include <string>

#include "Schema.h"
#include "support/testdb.h"
#include "teste/InstalacaoBench.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/memds.h"
#include "vcl/uidriver.h"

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
      for (const char* s : {
               "INSERT INTO ACESSO_USUARIOS (CODIGO, NOME, TIPO, ATIVO) VALUES ('0001', 'MASTER', '2', 'S')",
               "INSERT INTO TABUF_001 (CODIGO, SIGLA_EST, ALIQUOTA) VALUES ('41', 'PR', 12)",
               "INSERT INTO CIDADE_001 (COD_CID, NOME_CID, COD_EST) VALUES ('4106902', 'CURITIBA', 'PR')",
               "INSERT INTO CADCEP_001 (CEP, COD_CID) VALUES ('80010000', '4106902')",
               "INSERT INTO ENTIDADE_001 (CODCLI, NOME, TIPO, ATIVO, CNPJ, CEP) VALUES ('00001', 'CONSUMIDOR FINAL', "
               "'2', 'S', '123.456.789-09', '80010000')",
               "INSERT INTO NATUREZA_001 (NATUREZA, CFOP, DESCRICAO, TIPO, TP_BASE, ATIVO, CONS_FINAL) VALUES ('6108', "
               "'6.108', 'VENDA A NAO CONTRIBUINTE', 'V', '1', 'S', 'S')",
           })
        con->ExecuteDirect(s);
      con->ExecuteDirect("EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE F VARCHAR(7); BEGIN WHILE (I < " +
                         std::to_string(kNotas) +
                         ") DO BEGIN F = LPAD(I, 6, '0'); "
                         "INSERT INTO NOTA_001 (FATURA, SERIE, DT_EMISSAO, CODCLI, NATUREZA, VALOR, VAL_FCP, "
                         "VAL_ICMS_DEST, CHAVE_NFE, IMPRESSO, TIPFAT) VALUES (:F, '1', DATEADD(-1 MONTH TO CURRENT_DATE), '00001', '6108', "
                         "250, 2, 10, '', 'S', 'P'); "
                         "INSERT INTO PAGTO_001 (NUM_AP, DOCTO, STATUS, VALOR, GNRE, BARRA) VALUES (:F, :F, 'N', 10, "
                         "'100102', IIF(MOD(:I, 2) = 0, '', '2600000001')); I = I + 1; END END");
      con->DefaultTransaction().Commit();
      con->Close();
    }
    instalacao = std::make_unique<teste::TInstalacaoBench>(p, "modBilling", "gnre");
    tela = instalacao->AbreTela("TfmFatGNRE", "fmFatGNRE");
  }
};

Ambiente& Amb() {
  static Ambiente a;
  return a;
}

void Consulta(benchmark::State& state, int situacao, int esperado) {
  Ambiente& a = Amb();
  static_cast<vcl::TRadioGroup*>(a.tela->FindComponent("rgSituacao"))->SetItemIndex(situacao);
  for (auto _ : state) {
    vcl::UserClick(static_cast<vcl::TControl*>(a.tela->FindComponent("btnConsultar")));
    if (static_cast<vcl::TClientDataSet*>(a.tela->FindComponent("TbNotas"))->RecordCount() != esperado)
      throw std::runtime_error("lista");
  }
}

void BM_ConsultaNotas(benchmark::State& state) { Consulta(state, 0, kNotas); }
void BM_SituacaoPendentes(benchmark::State& state) { Consulta(state, 2, kNotas / 2); }
BENCHMARK(BM_ConsultaNotas)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SituacaoPendentes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
