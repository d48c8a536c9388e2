// The whole generation run on a generated month: the form connects to an embedded Firebird database,
// reads the documents (half sales, half purchases) and writes and checks the file.
//
//   gerador_bench [--itens N] [--itens-por-nota N] [--pasta DIR]
//
// Defaults: 100000 invoice items, 5 items per invoice, the database and the file in $TMPDIR (removed
// afterwards). Reports the seconds of the run (connection and database reading included), the lines
// written per second and the peak resident memory; filling the database is not timed.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "../tests/gerador_esquema.h"
#include "../tests/gerador_semente.h"
#include "frm_apurix.h"
#include "vcl/dbdriver.h"
#include "vcl/paths.h"
#include "vcl/uidriver.h"

using namespace apurix;

namespace {

long PicoRssKb() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return ru.ru_maxrss;
}

// Sales and purchases of January 2023 with `itens` item lines in all.
void GeraMes(vcl::IDbConnection& con, long itens, long porNota) {
  auto venda = con.Prepare(
      "INSERT INTO NOTA_001 (FATURA, SERIE, CODCLI, DT_EMISSAO, DT_SAIDA, NATUREZA, CHAVE_NFE, PROTOCOLO_NFE, IMPRESSO, "
      "CIF, VAL_PRODUTOS, VAL_FRETE, VALOR, BASE_CALC, VAL_ICMS, BAI_EST, TIPFAT, TIPO_FISCAL) VALUES (:F, '1', "
      "'00010', :D, :D, '6101', :C, '1', 'S', '1', :V, 0, :V, :V, :I, 'S', 'P', '01')");
  auto itemVenda = con.Prepare(
      "INSERT INTO NOTAITEN_001 (FATURA, ORDEM, CODIGO, DESCRICAO, QTDE, PRECO, VALOR, BASE_ICMS, PERC_ICMS, "
      "CLA_TRIB, ORIGEM, NATUREZA, UNIDADE, EMPENHO, TIPO_IT, TRIB_PIS, PERC_PIS, BASE_PIS, TRIB_COFINS, PERC_COFINS, "
      "BASE_COFINS) VALUES (:F, :O, :P, 'MALHA DE ALGODAO', 10, 10, 100, 100, 12, '00', '0', '6101', 'KG', 'N', 'P', "
      "'01', 1.65, 100, '01', 7.6, 100)");
  auto compra = con.Prepare(
      "INSERT INTO NOTA_ENTRA_001 (NOTAFISCAL, SERIE, CREDOR, TIPO, DT_EMISSAO, DT_ENTRADA, NATUREZA, NSU, VALOR, "
      "VAL_PRODUTOS, BASE_ICM, VALOR_ICM, TP_FRETE) VALUES (:F, '1', '00020', '01', :D, :D, '2101', :C, :V, :V, :V, "
      ":I, '2')");
  auto itemCompra = con.Prepare(
      "INSERT INTO NF_ENTRA_ITEN_001 (NUMERO, SERIE, CODCRE, ORDEM, CODIGO, DESCRICAO, QTDE, VALOR, VALOR_TOT, "
      "BASE_ICMS, ICMS, VAL_ICMS, CLATRIB, ORIGEM, NATUREZA, UNIDADE, TIPO, ESTOQUE, TRIB_PIS, TRIB_COFINS, BASE_PIS, "
      "BASE_COFINS) VALUES (:F, '1', '00020', :O, 'FIO30', 'FIO DE ALGODAO', 20, 5, 100, 100, 12, 12, '00', '0', "
      "'2101', 'KG', 'M', 'S', '50', '50', 100, 100)");
  const long notas = (itens + porNota - 1) / porNota;
  long feitos = 0;
  for (long n = 0; n < notas; ++n) {
    const bool saida = n % 2 == 0;
    char numero[24], chave[64];
    std::snprintf(numero, sizeof numero, "%07ld", n + 1);
    // A sound access key of the document: its issuer, model, series and number, and the check digit.
    std::snprintf(chave, sizeof chave, "%s2301%s55001%09ld1%08ld", saida ? "35" : "41",
                  saida ? "11222333000181" : "33444555000181", n + 1, n + 1);
    int soma = 0, peso = 2;
    for (int i = 42; i >= 0; --i, peso = peso == 9 ? 2 : peso + 1) soma += (chave[i] - '0') * peso;
    chave[43] = char('0' + (soma % 11 < 2 ? 0 : 11 - soma % 11));
    chave[44] = 0;
    const long nItens = std::min(porNota, itens - feitos);
    const double valor = 100.0 * double(nItens);
    const vcl::TDateTime dia = vcl::EncodeDate(2023, 1, int(1 + n % 28));
    auto& capa = saida ? venda : compra;
    capa->SetParam("F", vcl::Variant(saida ? std::string(numero + 1) : std::string(numero)));
    capa->SetParam("D", vcl::Variant(vcl::DateValue{dia}));
    capa->SetParam("C", vcl::Variant(std::string(chave)));
    capa->SetParam("V", vcl::Variant(valor));
    capa->SetParam("I", vcl::Variant(valor * 0.12));
    capa->Execute();
    auto& item = saida ? itemVenda : itemCompra;
    for (long i = 0; i < nItens; ++i) {
      item->SetParam("F", vcl::Variant(saida ? std::string(numero + 1) : std::string(numero)));
      item->SetParam("O", vcl::Variant(int64_t(i + 1)));
      if (saida) item->SetParam("P", vcl::Variant(std::string(i % 2 ? "MALHA01" : "MALHA02")));
      item->Execute();
    }
    feitos += nItens;
  }
  con.DefaultTransaction().Commit();
}

}  // namespace

int main(int argc, char** argv) {
  long itens = 100000, porNota = 5;
  std::string pasta;
  for (int i = 1; i < argc; ++i) {
    auto valor = [&] { return i + 1 < argc ? argv[++i] : ""; };
    if (!std::strcmp(argv[i], "--itens")) itens = std::atol(valor());
    else if (!std::strcmp(argv[i], "--itens-por-nota")) porNota = std::atol(valor());
    else if (!std::strcmp(argv[i], "--pasta")) pasta = valor();
  }
  const bool temporaria = pasta.empty();
  if (temporaria) {
    std::string modelo = (std::filesystem::temp_directory_path() / "apurix-bench-XXXXXX").string();
    pasta = ::mkdtemp(modelo.data());
  }
  std::filesystem::create_directories(pasta + "/SPED");
  const std::string banco = pasta + "/bench.fdb";

  vcl::TDbConnectParams p;
  p.DriverID = "FB";
  p.Database = banco;
  p.UserName = "SYSDBA";
  p.PageSize = 8192;
  p.ForcedWrites = false;
  {
    auto con = vcl::CreateDbConnection("FB");
    con->CreateDatabase(p);
    vx_datacore::InstalaBanco(*con, "001", geradorteste::EsquemaDoGerador());
    for (const auto& s : geradorteste::Cadastros()) con->ExecuteDirect(s);
    con->DefaultTransaction().Commit();
    const auto t0 = std::chrono::steady_clock::now();
    GeraMes(*con, itens, porNota);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("banco preparado: %ld itens em %.1f s (não medido na geração)\n", itens, s);
    con->Close();
  }
  std::ofstream(pasta + "/VX.ini") << "[Banco]\r\nBanco=FIREBIRD\r\nServidor=\r\nBase=" << banco
                                   << "\r\nusuario=SYSDBA\r\n";
  vcl::SetInstallDir(pasta);
  vcl::TScriptedUIDriver ui;

  const long rssAntes = PicoRssKb();
  const auto t0 = std::chrono::steady_clock::now();
  long linhas = 0;
  {
    std::unique_ptr<TFrmApurix> f(vcl::CreateForm<TFrmApurix>(nullptr));
    f->Show();
    for (auto* c : {f->cbC170ep, f->CbE100, f->CbE500}) c->SetChecked(true);
    f->dtEntIni->SetDate(vcl::EncodeDate(2023, 1, 1));
    f->dtEntFim->SetDate(vcl::EncodeDate(2023, 1, 31));
    f->EdtArq->SetText("SPED.txt");
    f->EdtLocal->SetText(pasta + "/SPED");
    f->Button1Click(f->Button1);
    if (!f->ArquivoGerado()) {
      std::fprintf(stderr, "o arquivo não foi gerado\n");
      return 1;
    }
    std::ifstream in(pasta + "/SPED/SPED.txt", std::ios::binary);
    for (std::string l; std::getline(in, l);) ++linhas;
  }
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("geração: %ld itens de nota, %ld linhas em %.2f s = %.0f linhas/s; pico de memória %ld MB (antes %ld MB)\n",
              itens, linhas, s, double(linhas) / s, PicoRssKb() / 1024, rssAntes / 1024);
  vcl::SetInstallDir("");
  if (temporaria) std::filesystem::remove_all(pasta);
  return 0;
}
