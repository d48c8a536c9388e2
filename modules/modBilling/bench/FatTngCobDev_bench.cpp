// The dye-house invoicing screen on Firebird embedded, as the menu opens it:
// - BM_ListaFALs: "Consultar" of the FAL list of one customer over 100 000 concluded FALs (one roll
//   group each, two process steps each), every FAL listed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Funcoes/Login.h"
#include "Funcoes/Telas.h"
#include "ParametrosPadrao.h"
#include "Schema.h"
#include "Tabela.h"
#include "VXDatabase.h"
#include "VXTable.h"
#include "support/testdb.h"
#include "teste/InstalacaoBench.h"
#include "vcl/db.h"
#include "vcl/forms.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

namespace {

constexpr int kFals = 100000;

struct AmbienteTng {
  std::unique_ptr<vxtest::TestDatabase> banco;
  std::unique_ptr<teste::TInstalacaoBench> instalacao;
  vcl::TForm* tela = nullptr;

  AmbienteTng() {
    banco = vxtest::TestDatabase::Create(vcl::TServerKind::Firebird);
    const auto& p = banco->Params();
    {
      auto con = banco->Connect();
      vx_datacore::InstalaBanco(*con, "001");
      vx_datacore::SemeiaParametros(*con);
      for (const char* s : {
               "UPDATE EMPRESA SET EMP_ESTADO = 'SP', EMP_SERIENF = '1' WHERE EMP_PAT = '_001'",
               "INSERT INTO ACESSO_USUARIOS (CODIGO, NOME, TIPO, ATIVO) VALUES ('0001', 'MASTER', '2', 'S')",
               "INSERT INTO CIDADE_001 (COD_CID, NOME_CID, COD_EST) VALUES ('4106902', 'CURITIBA', 'PR')",
               "INSERT INTO CADCEP_001 (CEP, COD_CID) VALUES ('80010000', '4106902')",
               "INSERT INTO ENTIDADE_001 (CODCLI, NOME, TIPO, ATIVO, BLOQUEIO, CEP) VALUES ('00001', "
               "'CLIENTE DA TINTURARIA', '2', 'S', 'N', '80010000')",
               "INSERT INTO CADCORTIN_001 (CODIGO, DESCRICAO, COD_CLAFIS) VALUES ('AZ01', 'AZUL', '101')",
               "INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, UNIDADE, ATIVO) VALUES ('MALHA1', 'MALHA', 'KG', 'S')",
           })
        con->ExecuteDirect(s);
      con->ExecuteDirect("EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE N VARCHAR(8); BEGIN WHILE (I < " +
                         std::to_string(kFals) +
                         ") DO BEGIN N = 'F' || LPAD(I, 7, '0'); "
                         "INSERT INTO FAL_001 (NUMERO, CLIENTE, DATA_INI, PARTIDA, COR, VARIANTE, TIPO, TABPRECO, "
                         "PRAZO) VALUES (:N, '00001', '2024-03-01', 'P1', 'AZ01', '01', '1', 'T01', '00'); "
                         "INSERT INTO FAL_ITEN_001 (FAL, CODIGO, LOTE, PESO, ROLO, NOTA, FATURADO) VALUES "
                         "(:N, 'MALHA1', 'L1', 100, 4, '5001', 'N'); "
                         "INSERT INTO PROCESSO_TIN_001 (FAL, FASE, CONCLUIDO) VALUES (:N, 'TI', 'S'); "
                         "INSERT INTO PROCESSO_TIN_001 (FAL, FASE, CONCLUIDO) VALUES (:N, 'RA', 'S'); "
                         "I = I + 1; END END");
      con->DefaultTransaction().Commit();
      con->Close();
    }
    instalacao = std::make_unique<teste::TInstalacaoBench>(p, "modBilling", "fattng");
    tela = instalacao->AbreTela("TfmFatTngCobDev", "fmFatTngCobDev");
    static_cast<vcl::TEdit*>(tela->FindComponent("EdtCodConsCli"))->SetText("00001");
  }
};

AmbienteTng& AmbTng() {
  static AmbienteTng a;
  return a;
}

void BM_ListaFALs(benchmark::State& state) {
  AmbienteTng& a = AmbTng();
  auto* lista = static_cast<vcl::TClientDataSet*>(a.tela->FindComponent("TbConsulta"));
  for (auto _ : state) {
    vcl::UserClick(static_cast<vcl::TControl*>(a.tela->FindComponent("BitBtn7")));
    if (lista->RecordCount() != kFals) throw std::runtime_error("lista incompleta");
  }
  state.counters["fals"] = benchmark::Counter(kFals, benchmark::Counter::kIsIterationInvariant);
}
BENCHMARK(BM_ListaFALs)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
