// The charge, return and remittance invoicing screen on Firebird embedded, as the menu opens it:
// - BM_NotasDeEntrada: "Consultar" of "Notas de Entrada" over 100 000 incoming invoices of one customer,
//   each with one open line, every invoice listed.
// - BM_OrdensDeProducao: "Consultar" of "Ordens de Produção" over 100 000 production orders with one
//   workshop step and shipment each, every step listed.
#include <benchmark/benchmark.h>

#include <string>

#include "ParametrosPadrao.h"
#include "Schema.h"
#include "support/testdb.h"
#include "teste/InstalacaoBench.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

namespace {

constexpr int kDocumentos = 100000;

struct AmbienteMet {
  std::unique_ptr<vxtest::TestDatabase> banco;
  std::unique_ptr<teste::TInstalacaoBench> instalacao;
  vcl::TForm* tela = nullptr;

  AmbienteMet() {
    banco = vxtest::TestDatabase::Create(vcl::TServerKind::Firebird);
    const auto& p = banco->Params();
    {
      auto con = banco->Connect();
      vx_datacore::InstalaBanco(*con, "001");
      vx_datacore::SemeiaParametros(*con);
      for (const char* s : {
               "UPDATE EMPRESA SET EMP_ESTADO = 'SP', EMP_SERIENF = '1' WHERE EMP_PAT = '_001'",
               "INSERT INTO ACESSO_USUARIOS (CODIGO, NOME, TIPO, ATIVO) VALUES ('0001', 'MASTER', '2', 'S')",
               "INSERT INTO ENTIDADE_001 (CODCLI, NOME, TIPO, ATIVO, BLOQUEIO) VALUES ('00001', 'CLIENTE', '2', 'S', "
               "'N')",
               "INSERT INTO ENTIDADE_001 (CODCLI, NOME, TIPO, ATIVO, BLOQUEIO) VALUES ('00002', 'OFICINA', '2', 'S', "
               "'N')",
           })
        con->ExecuteDirect(s);
      con->ExecuteDirect("EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE N VARCHAR(9); DECLARE O VARCHAR(6); BEGIN "
                         "WHILE (I < " + std::to_string(kDocumentos) + ") DO BEGIN N = LPAD(I, 9, '0'); "
                         "O = LPAD(I, 6, '0'); "
                         "INSERT INTO NFTIN_001 (NOTA, CLIENTE, SERIE, DATA, DATA_LAN) VALUES (:N, '00001', '1', "
                         "CURRENT_DATE, CURRENT_DATE); "
                         "INSERT INTO NFITIN_001 (NOTA, CODCLI, CODIGO, LOTE, ORDEM, PESO_NOTA, PESO_DEVOL, VALOR) "
                         "VALUES (:N, '00001', 'MALHA1', 'L1', 1, 100, 0, 20); "
                         "INSERT INTO OF1_001 (NUMERO, CODIGO, DT_INICIO) VALUES (:O, 'FAT01', CURRENT_DATE); "
                         "INSERT INTO PCP_MOV_001 (NUMERO, PARTE, SETOR, CODIGO) VALUES (:O, '01', 'COS', 'FAT01'); "
                         "INSERT INTO FACCAO_001 (CODCLI, COR, NUMERO, OP, TAM, CODIGO, PARTE, MOV, QT_ORIG) VALUES "
                         "('00002', '01', :O, 'COS', 'M', 'FAT01', '01', 1, 30); "
                         "I = I + 1; END END");
      con->DefaultTransaction().Commit();
      con->Close();
    }
    instalacao = std::make_unique<teste::TInstalacaoBench>(p, "modBilling", "fatmet");
    tela = instalacao->AbreTela("TfmFatMetCobDev", "fmFatMetCobDev");
  }
};

AmbienteMet& AmbMet() {
  static AmbienteMet a;
  return a;
}

void Consulta(benchmark::State& state, int documento) {
  AmbienteMet& a = AmbMet();
  auto* lista = static_cast<vcl::TClientDataSet*>(a.tela->FindComponent("tbDocto"));
  static_cast<vcl::TRadioGroup*>(a.tela->FindComponent("rgDocumento"))->SetItemIndex(documento);
  for (auto _ : state) {
    vcl::UserClick(static_cast<vcl::TControl*>(a.tela->FindComponent("btnConsultar")));
    if (lista->RecordCount() != kDocumentos) throw std::runtime_error("lista incompleta");
  }
  state.counters["documentos"] = benchmark::Counter(kDocumentos, benchmark::Counter::kIsIterationInvariant);
}

void BM_NotasDeEntrada(benchmark::State& state) { Consulta(state, 0); }
void BM_OrdensDeProducao(benchmark::State& state) { Consulta(state, 1); }
BENCHMARK(BM_NotasDeEntrada)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OrdensDeProducao)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
