// Documents built with the NF-e kit: 1 000 documents of 20 items each, filled tag by tag as GeraNFe
// fills them and saved (access key and XML), without signing; and 100 of them signed, sent to the
// stand-in authority on 127.0.0.1 (lot, receipt query), their nfeProc built and written to disk.
#include <benchmark/benchmark.h>

#include <string>

#include <filesystem>
#include <fstream>

#include "NFe/DataSets.h"
#include "NFe/Servico.h"
#include "support/documento_minimo.h"
#include "support/sefaz_teste.h"

namespace {

using vxtest::Preenche;

void Documento(TspdNFeDataSets& kit, int numero, int itens) {
  vxtest::DocumentoMinimo(kit);  // header, issuer, recipient and one item
  kit.Campo("nNF_B08").SetValue(std::to_string(numero));
  for (int i = 2; i <= itens; ++i) {
    kit.IncluirItem();
    const std::string n = std::to_string(i);
    Preenche(kit, {{"cEAN_I03", "SEM GTIN"}, {"xProd_I04", "CAMISETA MALHA PENTEADA"}, {"NCM_I05", "61091000"},
                   {"CFOP_I08", "5101"}, {"uCom_I09", "PC"}, {"qCom_I10", "2.0000"}, {"vUnCom_I10a", "50.000000"},
                   {"vProd_I11", "100.00"}, {"cEANTrib_I12", "SEM GTIN"}, {"uTrib_I13", "PC"}, {"qTrib_I14", "2.0000"},
                   {"vUnTrib_I14a", "50.000000"}, {"vFrete_I15", "5.00"}, {"indTot_I17b", "1"},
                   {"xPed_I60", "PC-1234"}, {"nItemPed_I61", "1"}, {"vTotTrib_M02", "27.25"}, {"orig_N11", "0"},
                   {"CST_N12", "00"}, {"modBC_N13", "3"}, {"vBC_N15", "105.00"}, {"pICMS_N16", "18.00"},
                   {"vICMS_N17", "18.90"}, {"cEnq_O06", "999"}, {"CST_O09", "53"}, {"CST_Q06", "01"},
                   {"vBC_Q07", "100.00"}, {"pPIS_Q08", "1.65"}, {"vPIS_Q09", "1.65"}, {"CST_S06", "01"},
                   {"vBC_S07", "100.00"}, {"pCOFINS_S08", "7.60"}, {"vCOFINS_S11", "7.60"},
                   {"infAdProd_V01", "LAVAR A MAO"}});
    kit.Campo("nItem_H02").SetValue(n);
    kit.Campo("cProd_I02").SetValue("CAM" + n);
    kit.SalvarItem();
  }
  for (const char* venc : {"2024-04-15", "2024-05-15"}) {
    kit.IncluirCobranca();
    Preenche(kit, {{"nDup_Y08", "001"}, {"dVenc_Y09", venc}, {"vDup_Y10", "1000.00"}});
    kit.SalvarCobranca();
  }
  Preenche(kit, {{"nFat_Y03", "000101"}, {"vOrig_Y04", "2000.00"}, {"vDesc_Y05", "0.00"}, {"vLiq_Y06", "2000.00"},
                 {"infCpl_Z03", "PEDIDO CLIENTE - PC-1234.\\CLIENTE - MALHARIA PAULISTA (00001)"}});
  kit.Salvar();
}

// 1 000 documents of 20 items per iteration; the rate is documents per second.
void BM_MilDocumentosDe20Itens(benchmark::State& state) {
  TspdNFeDataSets kit;
  size_t bytes = 0;
  for (auto _ : state) {
    for (int d = 1; d <= 1000; ++d) {
      kit.LoteNFe().Clear();
      Documento(kit, d, 20);
      bytes += kit.LoteNFe().Documento(0).size();
    }
  }
  state.counters["documentos/s"] = benchmark::Counter(double(state.iterations()) * 1000, benchmark::Counter::kIsRate);
  state.SetBytesProcessed(int64_t(bytes));
}
BENCHMARK(BM_MilDocumentosDe20Itens)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// 100 documents of 20 items per iteration: sign, send (asynchronous lot and receipt query over
// HTTPS with the client certificate, schema checked on both sides), nfeProc built and stored as the
// authorised file. Each iteration uses new numbers, so every note is a first authorisation.
void BM_AssinaEnviaGuarda100(benchmark::State& state) {
  vxtest::EstacaoNFe estacao(VX_NFE_ESQUEMAS);
  auto srv = estacao.Servico();
  srv->SemEspera();
  TspdNFeDataSets kit;
  int numero = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::string> notas;
    for (int d = 0; d < 100; ++d) {
      kit.LoteNFe().Clear();
      Documento(kit, ++numero, 20);
      notas.push_back(kit.LoteNFe().Documento(0));
    }
    state.ResumeTiming();
    for (auto& nota : notas) {
      const std::string assinada = estacao.cert->Assina(nota, "infNFe");
      const std::string envio = srv->EnviaLote("1", assinada, false);
      const std::string ret = srv->AguardaRecibo(NFe::ObterRetornoTag(envio, "nRec"));
      const std::string proc = NFe::MontaNFeProc(assinada, ret);
      std::ofstream((estacao.dir / (NFe::ObterRetornoTag(ret, "chNFe") + "-nfe.xml")).string()) << proc;
    }
  }
  state.counters["notas/s"] = benchmark::Counter(double(state.iterations()) * 100, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AssinaEnviaGuarda100)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
