// The order-invoicing screen on Firebird embedded, as the menu opens it:
// - BM_GerarNotasFiscais: "Gerar Notas Fiscais" over 100 released orders of 20 lines each, one invoice
//   per order (loading, totals, taxes, instalments from the grid, the invoice, its lines and titles,
//   the order settlement, the stock exits and the log rows, each invoice one operation);
// - BM_InsercoesNuas: the same rows written as bare prepared statements in one transaction (100 NOTA,
//   2 000 NOTAITEN, 200 RECEBER, 2 000 PA_MOV rows and the 4 000 updates of PA_ITEN and PED_ITEN), the
//   floor the batch is measured against;
// - BM_ListaPedidos: "&Consultar" of the order list over 100 000 released orders (one line each).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Funcoes/Banco.h"
#include "Funcoes/Login.h"
#include "Funcoes/Telas.h"
#include "ParametrosPadrao.h"
#include "Schema.h"
#include "Tabela.h"
#include "VXDatabase.h"
#include "VXTable.h"
#include "support/testdb.h"
#include "teste/InstalacaoBench.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/forms.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

namespace {

constexpr int kPedidosLote = 100;
constexpr int kLinhas = 20;
constexpr int kPedidosLista = 100000;

struct Ambiente {
  std::unique_ptr<vxtest::TestDatabase> banco;
  std::unique_ptr<teste::TInstalacaoBench> instalacao;
  vcl::TForm* tela = nullptr;
  int proximoPedido = 1;

  Ambiente() {
    banco = vxtest::TestDatabase::Create(vcl::TServerKind::Firebird);
    const auto& p = banco->Params();
    {
      auto con = banco->Connect();
      vx_datacore::InstalaBanco(*con, "001");
      vx_datacore::SemeiaParametros(*con);
      for (const char* s : {
               "UPDATE EMPRESA SET EMP_ESTADO = 'SP', EMP_SERIENF = '1', EMP_CONTR_SERIE = 'N', EMP_QUALIDADE = '1', "
               "EMP_SITUACAO = 'F1' WHERE EMP_PAT = '_001'",
               "UPDATE EMP_PARAM SET VALOR = 'N' WHERE EMPRESA = '001' AND TIPO = 'FAT' AND CODIGO IN (40, 330)",
               "INSERT INTO ACESSO_USUARIOS (CODIGO, NOME, TIPO, ATIVO) VALUES ('0001', 'MASTER', '2', 'S')",
               "INSERT INTO TABUF_001 (CODIGO, SIGLA_EST, ALIQUOTA) VALUES ('41', 'PR', 12)",
               "INSERT INTO CIDADE_001 (COD_CID, NOME_CID, COD_EST) VALUES ('4106902', 'CURITIBA', 'PR')",
               "INSERT INTO CADCEP_001 (CEP, COD_CID) VALUES ('80010000', '4106902')",
               "INSERT INTO TABSIT_001 (CODIGO, DESCRICAO) VALUES ('F1', 'CARTEIRA')",
               "INSERT INTO HISTCP_001 (HISTORICO, DESCRICAO) VALUES ('F001', 'VENDAS')",
               "INSERT INTO SUBGRUPO_001 (CODIGO, DESCRICAO, TP_CONTA) VALUES ('F51000', 'RECEITA', 'A')",
               "INSERT INTO TABBAI_001 (CODIGO, DESCRICAO, TIPO) VALUES ('FN', 'SAIDA POR NOTA', 'NNNNNNNNNNNSNNNNNNN')",
               "INSERT INTO DEPOSITO_001 (CODIGO, DESCRICAO, PRIORIDADE) VALUES ('FAT', 'FATURAMENTO', '1')",
               "INSERT INTO NATUREZA_001 (NATUREZA, CFOP, DESCRICAO, TIPO, TP_BASE, ATIVO, DUPLI, ICMS, IPI, "
               "PIS_COFINS, ALIQUOTA, ALIQ_PIS, ALIQ_COFINS, COMP_BASE_ICMS, COMP_BASE_PICO, SUBST_TRIB, CONS_FINAL) "
               "VALUES ('6102', '6.102', 'VENDA', 'V', '1', 'S', 'S', '1', '1', 'S', 12, 1.65, 7.6, 'NNN', 'NNN', 'N', "
               "'N')",
               "INSERT INTO TABFIS_001 (CODIGO, DESCRICAO, TIPO) VALUES ('101', '6109.10.00', 'CAMISETAS')",
               "INSERT INTO TABTRI_001 (CODIGO, TIPO, DESCRICAO, TP_CALC) VALUES ('00', 'IC', 'TRIBUTADA', 'V')",
               "INSERT INTO TABTRI_001 (CODIGO, TIPO, DESCRICAO, TP_CALC) VALUES ('99', 'IP', 'OUTRAS', 'V')",
               "INSERT INTO TABTRI_001 (CODIGO, TIPO, DESCRICAO, TP_CALC) VALUES ('02', 'PI', 'PIS', 'V')",
               "INSERT INTO TABTRI_001 (CODIGO, TIPO, DESCRICAO, TP_CALC) VALUES ('02', 'CO', 'COFINS', 'V')",
               "INSERT INTO ENTIDADE_001 (CODCLI, NOME, TIPO, ATIVO, BLOQUEIO, CNPJ, CEP, NATUREZA, BANCO, CLASSE, "
               "SIT_DUP, HISTORICO, CREDITO) VALUES ('00001', 'CLIENTE DA LISTA', '2', 'S', 'N', '11.222.333/0001-81', "
               "'80010000', '6102', '000', 'F51000', 'F1', 'F001', 0)",
               "INSERT INTO ENTIDADE_001 (CODCLI, NOME, TIPO, ATIVO, BLOQUEIO, CNPJ, CEP, NATUREZA, BANCO, CLASSE, "
               "SIT_DUP, HISTORICO, CREDITO) VALUES ('00002', 'CLIENTE DO LOTE', '2', 'S', 'N', '44.555.666/0001-77', "
               "'80010000', '6102', '000', 'F51000', 'F1', 'F001', 99999999)",
           })
        con->ExecuteDirect(s);
      for (int i = 1; i <= kLinhas; ++i) {
        const std::string c = "B" + std::to_string(100 + i);
        con->ExecuteDirect("INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, UNIDADE, ATIVO, CODFIS, CODTRIB, TRIB_IPI, "
                           "TRIB_PIS, TRIB_COFINS, ORIGEM, IPI, PESO, PESO_TALHADO, CUSTO) VALUES ('" + c +
                           "', 'PRODUTO " + c + "', 'UN', 'S', '101', '00', '99', '02', '02', '0', 5, 0.3, 0.25, 10)");
        con->ExecuteDirect("INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES ('" + c +
                           "', '01', 'M', 'FAT', '000000', '1', 100000000)");
      }
      // The list's orders: released, one open line each, of another customer than the batch's.
      con->ExecuteDirect("EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE N VARCHAR(12); BEGIN WHILE (I < " +
                         std::to_string(kPedidosLista) +
                         ") DO BEGIN N = 'L' || LPAD(I, 11, '0'); "
                         "INSERT INTO PEDIDO_001 (NUMERO, CODCLI, BLOQUEIO, FINANCEIRO, DT_EMISSAO, DT_FATURA, PGTO) "
                         "VALUES (:N, '00001', '1', '1', '2024-03-01', '2024-03-10', '030'); "
                         "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, TIPO, QTDE, QTDE_F, PRECO) "
                         "VALUES (:N, 1, 'B101', '01', 'M', 'P', 2, 0, 10); I = I + 1; END END");
      con->DefaultTransaction().Commit();
      con->Close();
    }
    instalacao = std::make_unique<teste::TInstalacaoBench>(p, "modBilling", "fatpedido");
    tela = instalacao->AbreTela("TfmFatPedido", "fmFatPedido");
  }

  template <class T>
  T* C(const char* nome) {
    return static_cast<T*>(tela->FindComponent(nome));
  }
  void Sql(const std::string& s) {
    TVXDatabase& d = *Tabela->IBDatabase;
    d.Driver()->ExecuteDirect(s, &d.Transaction()->Handle());
    d.CommitRetaining();
  }
  // 100 new released orders of the batch's customer, 20 lines each.
  std::string SemeiaLote() {
    const std::string primeiro = "B" + std::to_string(100000 + proximoPedido);
    Sql("EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE J INTEGER; DECLARE N VARCHAR(12); BEGIN WHILE (I < " +
        std::to_string(kPedidosLote) + ") DO BEGIN N = 'B' || (100000 + " + std::to_string(proximoPedido) +
        " + I); INSERT INTO PEDIDO_001 (NUMERO, CODCLI, BLOQUEIO, FINANCEIRO, DT_EMISSAO, DT_FATURA, PGTO, CIF, "
        "REDESP_CIF, FATURA) VALUES (:N, '00002', '1', '1', '2024-03-01', '2024-03-10', '030060', '1', '2', 100); "
        "J = 1; WHILE (J <= " + std::to_string(kLinhas) +
        ") DO BEGIN INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, TIPO, QTDE, QTDE_F, QTDE_CANC, PRECO, "
        "QTDE_PACKS) VALUES (:N, :J, 'B' || (100 + :J), '01', 'M', 'P', 3, 0, 0, 12.5, 1); J = J + 1; END "
        "I = I + 1; END END");
    proximoPedido += kPedidosLote;
    return primeiro;
  }
  // The list of the batch's customer, every order marked.
  void MarcaLote() {
    C<vcl::TEdit>("EdtCodCli")->SetText("00002");
    vcl::UserClick(C<vcl::TControl>("BtnConsultar"));
    auto* l = C<vcl::TClientDataSet>("QryAcesso");
    if (l->RecordCount() != kPedidosLote) throw std::runtime_error("lista do lote");
    for (l->First(); !l->Eof(); l->Next()) {
      l->Edit();
      l->FieldByName("Sel")->SetAsString("S");
      l->Post();
    }
  }
  void GeraNotas() {
    instalacao->Driver().Clear();
    instalacao->Driver().Answer(vcl::mbNo);  // transmit?
    C<vcl::TMenuItem>("GerarNotasFiscais1")->Click();
    if (instalacao->Driver().Shown.size() != 1)
      throw std::runtime_error("mensagem: " + std::string(instalacao->Driver().Shown.front().Text));
  }
};

Ambiente& Amb() {
  static Ambiente a;
  return a;
}

void BM_GerarNotasFiscais(benchmark::State& state) {
  Ambiente& a = Amb();
  for (auto _ : state) {
    state.PauseTiming();
    a.SemeiaLote();
    a.MarcaLote();
    state.ResumeTiming();
    a.GeraNotas();
  }
  state.counters["notas"] = benchmark::Counter(kPedidosLote, benchmark::Counter::kIsIterationInvariant);
}
BENCHMARK(BM_GerarNotasFiscais)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_InsercoesNuas(benchmark::State& state) {
  Ambiente& a = Amb();
  TVXDatabase& db = *Tabela->IBDatabase;
  int lote = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string primeiro = a.SemeiaLote();
    state.ResumeTiming();
    Funcoes::bd::Comandos sql;
    sql.SetDatabase(&db);
    {
      TVXOperacao op(db);
      for (int i = 0; i < kPedidosLote; ++i) {
        const std::string pedido = "B" + std::to_string(std::stoi(primeiro.substr(1)) + i);
        const vcl::String fatura = vcl::String("X") + std::to_string(++lote);
        sql.Executa("INSERT INTO NOTA_001 (FATURA, DT_EMISSAO, TIPFAT, VALOR, CODCLI, NATUREZA, SERIE, IMPRESSO) "
                    "VALUES (:F, CURRENT_DATE, 'P', 787.5, '00002', '6102', '1', 'N')",
                    {{"F", fatura}});
        for (int j = 1; j <= kLinhas; ++j) {
          const vcl::String codigo = "B" + std::to_string(100 + j);
          sql.Executa("INSERT INTO NOTAITEN_001 (FATURA, ORDEM, CODIGO, COR, TAMANHO, QTDE, PRECO, VALOR, EMPENHO, "
                      "PEDIDO, ORD_PED, NATUREZA) VALUES (:F, :O, :C, '01', 'M', 3, 12.5, 37.5, 'N', :P, :O2, '6102')",
                      {{"F", fatura}, {"O", vcl::Variant(int64_t(j))}, {"C", codigo}, {"P", vcl::String(pedido)},
                       {"O2", vcl::Variant(int64_t(j))}});
          sql.Executa("UPDATE PED_ITEN_001 SET QTDE_F = QTDE_F + 3, QTDE = QTDE - 3 WHERE NUMERO = :P AND ORDEM = :O",
                      {{"P", vcl::String(pedido)}, {"O", vcl::Variant(int64_t(j))}});
          sql.Executa("UPDATE PA_ITEN_001 SET QUANTIDADE = QUANTIDADE - 3 WHERE CODIGO = :C AND COR = '01' AND "
                      "TAM = 'M' AND TIPO = '1' AND DEPOSITO = 'FAT' AND LOTE = '000000'",
                      {{"C", codigo}});
          sql.Executa("INSERT INTO PA_MOV_001 (ORDEM, NUM_DOCTO, CODIGO, COR, TAMANHO, LOTE, DEPOSITO, TIPO, QTDE, "
                      "TIP_BAI, OPERACAO, DT_MVTO, TP_MOV) VALUES (0, :F, :C, '01', 'M', '000000', 'FAT', '1', 3, "
                      "'FN', 'S', CURRENT_DATE, 'NF')",
                      {{"F", fatura}, {"C", codigo}});
        }
        for (int k = 1; k <= 2; ++k)
          sql.Executa("INSERT INTO RECEBER_001 (NUMERO, FATURA, CODCLI, STATUS, DT_EMISSAO, DT_VENCTO, VALOR2) "
                      "VALUES (:N, :F, '00002', 'N', CURRENT_DATE, CURRENT_DATE + 30, 393.75)",
                      {{"N", fatura + "/" + std::to_string(k)}, {"F", fatura}});
      }
      db.CommitRetaining();
    }
  }
  state.counters["notas"] = benchmark::Counter(kPedidosLote, benchmark::Counter::kIsIterationInvariant);
}
BENCHMARK(BM_InsercoesNuas)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListaPedidos(benchmark::State& state) {
  Ambiente& a = Amb();
  a.C<vcl::TEdit>("EdtCodCli")->SetText("");
  for (auto _ : state) {
    vcl::UserClick(a.C<vcl::TControl>("BtnConsultar"));
    if (a.C<vcl::TClientDataSet>("QryAcesso")->RecordCount() < kPedidosLista) throw std::runtime_error("lista");
  }
}
BENCHMARK(BM_ListaPedidos)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
