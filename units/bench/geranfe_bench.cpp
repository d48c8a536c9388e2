// GeraNFe end to end: an invoice of 20 items in an embedded Firebird database, its print dataset
// built once, then 1 000 NF-e documents built from it (every look-up of the builders runs), without
// signing. The rate is documents per second.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include "FuncaoFat/NFe.h"
#include "FuncaoFat/NotaFiscal.h"
#include "NFe/DataSets.h"
#include "VXQuery.h"
#include "support/nfe_base.h"
#include "vcl/memds.h"
#include "vcl/paths.h"

namespace {

// The seeded tables and rows of the test fixtures.
struct Semente : NFeDbTest {
  using FuncoesDbBase::EsquemaDe;
  using NegocioDbTest::Tabelas;
  static std::vector<const char*> Negocio() { return NegocioDbTest::Semente(); }
  static std::vector<const char*> NotaFiscal() { return NFeDbTest::Semente(); }
};

struct Ambiente {
  std::unique_ptr<vxtest::TestDatabase> banco;
  std::unique_ptr<TVXDatabase> db;
  std::unique_ptr<Funcoes::TDadosFixos> dados;
  std::unique_ptr<vcl::TComponent> dono;
  vcl::TClientDataSet* nota = nullptr;
  std::string pasta;

  void Sql(const std::string& s) {
    db->Driver()->ExecuteDirect(s, &db->Transaction()->Handle());
    db->CommitRetaining();
  }

  Ambiente() {
    banco = vxtest::TestDatabase::Create(vcl::TServerKind::Firebird);
    auto t = Semente::Tabelas();
    t.insert({"REDUCAO", "TABFIS", "TABTAM", "CADBAN", "PAIS", "NOTA_FCI", "EMPENHO", "NOTA_REF", "TRIBCST", "MOEDA",
              "TIPO_FISCAL"});
    {
      auto con = banco->Connect();
      vx_datacore::InstalaBanco(*con, "001", Semente::EsquemaDe(t));
      con->DefaultTransaction().Commit();
    }
    db = std::make_unique<TVXDatabase>();
    const auto& p = banco->Params();
    db->DriverName = p.DriverID;
    db->Database = p.Database;
    db->Open();
    dados = std::make_unique<Funcoes::TDadosFixos>(*db);
    Funcoes::SetDadosFuncoes(dados.get());
    pasta = "/tmp/vx_geranfe_bench_" + std::to_string(::getpid()) + "/";
    vcl::ForceDirectories(pasta);
    vcl::SetInstallDir(pasta);
    vcl::WriteFileBytes(pasta + "NFe.ini", "[NFe]\r\nFuso=-03:00\r\n");
    for (const char* s : Semente::Negocio()) Sql(s);
    for (const char* s : Semente::NotaFiscal()) Sql(s);
    for (auto [tipo, codigo, valor] : {std::tuple{"COM", 110, "N"}, {"FAT", 270, "00009"}, {"FAT", 280, "S"},
                                       {"FAT", 130, "S"}})
      Sql(std::string("INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, VALOR) VALUES ('001', '") + tipo + "', " +
          std::to_string(codigo) + ", '" + valor + "')");
    // 20 items of 100.00 with ICMS 18 %, PIS and COFINS, freight 100.00 and two instalments.
    Sql("INSERT INTO NOTA_001 (FATURA, SERIE, DT_EMISSAO, NATUREZA, CODCLI, TRANSPORT, CIF, TIPFAT, VALOR, "
        "VAL_PRODUTOS, VAL_FRETE, BASE_CALC, VAL_ICMS, VAL_PIS, VAL_COFINS, VOLUMES, ESPECIE, PESOL, PESOB) VALUES "
        "('000101', '1', '2024-03-15', '5102', '00001', '0001', '1', 'N', 2100, 2000, 100, 2100, 378, 33, 152, 20, "
        "'CAIXA', 20, 22)");
    for (int i = 1; i <= 20; ++i)
      Sql("INSERT INTO NOTAITEN_001 (FATURA, ORDEM, CODIGO, DESCRICAO, NATUREZA, QTDE, PRECO, VALOR, EMPENHO, TIPO_IT, "
          "UNIDADE, CLA_FIS, CLA_TRIB, ORIGEM, PERC_ICMS, BASE_ICMS, TRIB_PIS, BASE_PIS, PERC_PIS, TRIB_COFINS, "
          "BASE_COFINS, PERC_COFINS, TRIB_IPI, PEDIDO, ORD_PED) VALUES ('000101', " + std::to_string(i) +
          ", 'CAM01', 'CAMISETA MALHA " + std::to_string(i) + "', '5102', 4, 25, 100, 'N', 'P', 'PC', '001', '00', "
          "'0', 18, 105, '01', 100, 1.65, '01', 100, 7.6, '53', '000777', " + std::to_string(i) + ")");
    for (auto [numero, venc] : {std::pair{"000101/1", "2024-04-15"}, {"000101/2", "2024-05-15"}})
      Sql(std::string("INSERT INTO RECEBER_001 (NUMERO, FATURA, STATUS, DT_EMISSAO, DT_VENCTO, VALOR2, SITUACAO) "
                      "VALUES ('") + numero + "', '000101', 'N', '2024-03-15', '" + venc + "', 1050, 'C')");
    dono = std::make_unique<vcl::TComponent>(nullptr);
    auto* qryNf = new TVXQuery(dono.get());
    qryNf->SetDatabase(db.get());
    auto* qryDup = new TVXQuery(dono.get());
    qryDup->SetDatabase(db.get());
    nota = new vcl::TClientDataSet(dono.get());
    FuncaoFat::ImprimeNotaFiscal(*qryDup, *qryNf, *nota, nullptr, nullptr, "000101", "", "", FuncaoFat::tcProduto);
  }
  ~Ambiente() {
    dono.reset();
    Funcoes::SetDadosFuncoes(nullptr);
    dados.reset();
    db.reset();
    vcl::SetInstallDir("");
    std::system(("rm -rf '" + pasta + "'").c_str());
  }
};

void BM_GeraNFe_MilDocumentosDe20Itens(benchmark::State& state) {
  Ambiente a;
  TspdNFeDataSets kit;
  vcl::String chave, xml;
  for (auto _ : state)
    for (int d = 0; d < 1000; ++d)
      if (!FuncaoFat::GeraNFe(kit, *a.nota, chave, xml)) state.SkipWithError("GeraNFe returned False");
  state.counters["documentos/s"] = benchmark::Counter(double(state.iterations()) * 1000, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GeraNFe_MilDocumentosDe20Itens)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
