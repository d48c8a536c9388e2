// Opening a stored order of 200 lines on the simple order screen (the number left: the lock, the
// header, the lines with their stock figures and the totals with ICMS-ST) and saving it again (header,
// commission split, lines with their margins, log rows and the lock's release in one operation), on
// Firebird embedded, as the menu opens the screen.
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
#include "vcl/comctrls.h"
#include "vcl/forms.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

namespace {

constexpr int kLinhas = 200;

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
      for (const char* s : {
               "INSERT INTO ACESSO_USUARIOS (CODIGO, NOME, TIPO, ATIVO) VALUES ('0001', 'MASTER', '2', 'S')",
               "INSERT INTO ENTIDADE_001 (CODCLI, NOME, TIPO, ATIVO, BLOQUEIO, CODREP, TABELA, PRAZO, CONDICAO, "
               "TRANSPORTE) VALUES ('00001', 'CLIENTE', 'C', 'S', 'N', 'R01', '001', '28', '30 60 90 ', 'T01')",
               "INSERT INTO REPRESEN_001 (CODREP, NOME, COMISSAO, COMISSAO2, ATIVO) VALUES ('R01', 'ANA', 3, 1, 'S')",
               "INSERT INTO TABTRAN_001 (CODIGO, NOME, ATIVO) VALUES ('T01', 'TRANSPORTADORA', 'S')",
               "INSERT INTO REGIAO_001 (REGIAO, DESCRICAO, PADRAO, LIBERADO) VALUES ('001', 'PADRAO', 'S', 'S')",
               "INSERT INTO TABPRZ_001 (PRAZO, DESCRICAO, ATIVO) VALUES ('0001', 'QUINZENA', 'S')",
               "INSERT INTO MOEDA_001 (CODMOE, DESCRICAO) VALUES (0, 'BOLETO')",
               "INSERT INTO COLECAO_001 (CODIGO, DESCRICAO) VALUES ('00', 'NORMAL')",
               "INSERT INTO DEPOSITO_001 (CODIGO, DESCRICAO, PRIORIDADE) VALUES ('01', 'PRINCIPAL', '1')",
               "INSERT INTO PEDIDO_001 (NUMERO, CODCLI, CODREP, TAB_PRE, TAB_PRE2, PGTO, CIF, REDESP_CIF, BLOQUEIO, "
               "FINANCEIRO, DESCONTO, COM1, COM2, ENTREGA, DT_EMISSAO, DTDIGITA, DT_FATURA, PERIODO, MOEDA, TAB_TRANS, "
               "COLECAO, FATURA, LOCADO) VALUES ('00001', '00001', 'R01', '001', '28', '30 60 90 ', '1', '2', '1', "
               "'1', '10,00 0,00 0,00 0,00 ', 3, 1, CURRENT_DATE, CURRENT_DATE, CURRENT_DATE, CURRENT_DATE, '0001', "
               "'0', 'T01', '00', 100, '0')",
           })
        Sql(*con, s);
      for (auto [tipo, codigo, valor] : std::initializer_list<std::tuple<const char*, int, const char*>>{
               {"FAT", 10, "P"},  {"FAT", 30, "C"},  {"FAT", 230, "N"}, {"VEN", 10, "S"},   {"VEN", 70, "N"},
               {"VEN", 80, "N"},  {"VEN", 110, "S"}, {"VEN", 140, "N"}, {"VEN", 160, "1"},  {"VEN", 180, "N"},
               {"VEN", 190, "N"}, {"VEN", 210, "1"}, {"VEN", 230, "00"}, {"PRO", 100, "0"}, {"FIN", 10, "1"},
               {"CUS", 40, "0"},  {"FAC", 80, "00000"}, {"VEN", 30, "N"}, {"VEN", 40, "N"}, {"VEN", 50, "N"},
               {"VEN", 60, "365"}, {"VEN", 240, "0"}, {"FIN", 90, "N"}, {"FIN", 130, "S"}, {"SIS", 10, "P"}})
        Sql(*con, "INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', '" +
                      std::string(tipo) + "', " + std::to_string(codigo) + ", 'Bench', '" + valor + "')");
      for (int i = 1; i <= kLinhas; ++i) {
        const std::string codigo = "P" + std::to_string(1000 + i);
        Sql(*con, "INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, CODIGO2, UNIDADE, ATIVO, IPI, CUSTO, PESO, PESO_TALHADO, "
                  "PRECO) VALUES ('" + codigo + "', 'PRODUTO " + std::to_string(i) + "', 'C" + std::to_string(i) +
                  "', 'UN', 'S', 5, 10, 0.3, 0.25, 20)");
        Sql(*con, "INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO, PRECO_00, "
                  "PRECO_28) VALUES ('001', '0', '00', '0', '" + codigo + "', '00', 'P', 20, 22)");
        Sql(*con, "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES ('" + codigo +
                  "', '0', '0', '01', '000000', '1', 50)");
        Sql(*con, "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, TIPO, QTDE, QTDE_F, QTDE_CANC, QTDE_ORIG, "
                  "PRECO, PRECO_ORIG, DESCONTO, IPI, QTDE_PACKS, DT_ENTREGA) VALUES ('00001', " + std::to_string(i) +
                  ", '" + codigo + "', '0', '0', 'P', 3, 0, 0, 3, 22, 22, '00', 5, 1, CURRENT_DATE)");
      }
      con->DefaultTransaction().Commit();
      con->Close();
    }
    instalacao = std::make_unique<teste::TInstalacaoBench>(p, "modSales", "pedido");
    tela = instalacao->AbreTela("TfmVenPedSimples", "fmVenPedSimples");
    auto* paginas = dynamic_cast<vcl::TPageControl*>(tela->FindComponent("PageControl5"));
    paginas->SelectTabByUser(dynamic_cast<vcl::TTabSheet*>(tela->FindComponent("TabSheet21")));
  }

  template <class T>
  T* C(const char* nome) {
    return dynamic_cast<T*>(tela->FindComponent(nome));
  }
  // "&Incluir": a clear screen, the lock of the order shown released.
  void Limpa() { vcl::UserClick(C<vcl::TControl>("BitBtn2")); }
  // Leaves the number field with the stored order: loads it with its lock.
  void Abre() {
    auto* numero = C<vcl::TEdit>("txtNum_Ped");
    numero->SetText("00001");
    numero->OnExit(nullptr);
    if (C<vcl::TClientDataSet>("TbItens")->RecordCount() != kLinhas) throw std::runtime_error("pedido não carregado");
  }
  void Grava() {
    vcl::UserClick(C<vcl::TControl>("bbtn_grava"));
    if (!instalacao->Driver().Shown.empty()) throw std::runtime_error("mensagem: " + instalacao->Driver().Last().Text);
    if (!C<vcl::TClientDataSet>("TbItens")->IsEmpty()) throw std::runtime_error("pedido não gravado");
  }
};

Ambiente& Amb() {
  static Ambiente ambiente;
  return ambiente;
}

void BM_AbrePedido200Linhas(benchmark::State& state) {
  Ambiente& a = Amb();
  a.Limpa();
  a.Abre();  // cold
  for (auto _ : state) {
    state.PauseTiming();
    a.Limpa();
    state.ResumeTiming();
    a.Abre();
  }
}
BENCHMARK(BM_AbrePedido200Linhas)->Unit(benchmark::kMillisecond);

void BM_GravaPedido200Linhas(benchmark::State& state) {
  Ambiente& a = Amb();
  for (auto _ : state) {
    state.PauseTiming();
    a.Limpa();
    a.Abre();
    state.ResumeTiming();
    a.Grava();
  }
}
BENCHMARK(BM_GravaPedido200Linhas)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
