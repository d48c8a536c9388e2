// The payment remittance: the payment kind of each payable, the barcode of a typeable line, payables
// recorded in a batch, and the batch's CNAB 240 file against its golden file, with the payables'
// situation and the batch row; an unknown operation writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Cobranca.h"
#include "vcl/report.h"
#include "Regras/Pagamento.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"

using namespace vcl;

namespace {

TEST(PagamentoRegras, TipoCalculadoEBarra) {
  struct Caso {
    const char *tipo, *barra, *esperado;
  } const casos[] = {{"04", "", "1A"},     {"01", "0019123", "2J"}, {"02", "2379123", "3J"},
                     {"03", "8460000", "4O"}, {"03", "", "5N"},     {"05", "0019", "99"}};
  for (const Caso& c : casos) EXPECT_EQ(cobranca::TipoCalculado(c.tipo, c.barra, "001"), c.esperado) << c.tipo << c.barra;
  const String linha = "00190500954014481606906809350314337370000000100";
  ASSERT_EQ(linha.size(), 47u);
  EXPECT_EQ(cobranca::BarraDaLinha(linha), "00193373700000001000500940144816060680935031");
  EXPECT_EQ(cobranca::BarraDaLinha(linha.substr(0, 46)), linha.substr(0, 46));
  EXPECT_EQ(cobranca::BarraDaLinha(linha + "1"), linha + "1");
}

class PagamentoArquivo : public CobrancaTeste {
protected:
  void SetUp() override {
    CobrancaTeste::SetUp();
    if (IsSkipped()) return;
    Sql("UPDATE ENTIDADE_001 SET CNPJ = '33.444.555/0001-66', ENDERECO = 'Rua Um', BAIRRO = 'Centro' WHERE CODCLI = '00003'");
    Sql("INSERT INTO HISTCP_001 (HISTORICO, DESCRICAO, SITUACAO, TIPO) VALUES ('0020', 'FORNECEDORES', 'N', '01')");
    Sql("INSERT INTO OCORRENCIA_001 (CODIGO, BANCO, TIPO, CARTEIRA, MOTIVO, DESCRICAO, OPERACAO) VALUES ('01', '001', 'S',"
        " '17', '0', 'PAGAMENTO DE TITULOS', 'P')");
    Titulo("000501", 1200.00, 0, 0, "00193373700000001000500940144816060680935031", "2026-12-22");
    Titulo("000502", 350.40, 10.00, 5.25, "23791373700000350400500940144816060680935031", "2026-12-23");
    Titulo("000503", 99.00, 0, 0, "", "2026-12-24");  // not in the batch
  }
  void Titulo(const std::string& ap, double valor, double desconto, double juros, const std::string& barra,
              const std::string& vencto) {
    char v[96];
    snprintf(v, sizeof v, "%.2f, %.2f, %.2f", valor, desconto, juros);
    Sql("INSERT INTO PAGTO_001 (NUM_AP, CODCRE, DT_EMI, DT_VEN, VALOR, DESCONTO, JUROS, VAL_PAG, VAL_DEV, BARRA, DUPLI,"
        " HISTORICO, STATUS, BLOQUEIO, SITUACAO, LOTE) VALUES ('" + ap + "', '00003', '2026-12-01', '" + vencto + "', " +
        v + ", 0, 0, '" + barra + "', 'NF" + ap + "', '0020', 'N', 'N', '01', '')");
  }
  cobranca::TPagamento Lote() {
    cobranca::TPagamento p;
    p.Lote = "000009";
    p.Conta = "54321-0";
    p.Operacao = "01";
    p.Situacao = "05";
    p.DataPagto = EncodeDate(2026, 12, 21);
    p.Ordem = 1;
    p.Agora = EncodeDate(2026, 12, 18) + EncodeTime(9, 15, 0, 0);
    return p;
  }
};

TEST_P(PagamentoArquivo, LoteGravadoEArquivoCnab240) {
  cobranca::GravaLote("000009",
                      {{"000501", "00193373700000001000500940144816060680935031", ""},
                       {"000502", "23791373700000350400500940144816060680935031", ""}},
                      "54321-0");
  EXPECT_EQ(Linhas("SELECT NUM_AP, LOTE FROM PAGTO_001 ORDER BY NUM_AP"), "000501|9\n000502|9\n000503|\n");
  const std::string texto(cobranca::GeraRemessaPagamento(Lote()));
  const std::string caminho = std::string(VX_TEST_DATA) + "/pagamento_001_240.rem";
  std::ifstream in(caminho, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  if (s.str().empty()) {
    std::ofstream(caminho, std::ios::binary) << texto;
    ADD_FAILURE() << "arquivo dourado criado: " << caminho;
  }
  EXPECT_EQ(texto, s.str());
  ASSERT_EQ(texto.size(), 6u * 242u);  // two headers, two segments J, two trailers
  const std::string j2 = texto.substr(3 * 242, 240);
  EXPECT_EQ(j2.substr(13, 1), "J");
  EXPECT_EQ(j2.substr(17, 44), "23791373700000350400500940144816060680935031");
  EXPECT_EQ(j2.substr(99, 45), "000000000035040" "000000000001000" "000000000000525");
  EXPECT_EQ(j2.substr(144, 23), "21122026" "000000000034565");
  EXPECT_EQ(texto.substr(4 * 242 + 17, 24), "000004" "000000000000154565");
  EXPECT_EQ(Linhas("SELECT NUM_AP, SITUACAO FROM PAGTO_001 ORDER BY NUM_AP"), "000501|05\n000502|05\n000503|01\n");
  EXPECT_EQ(Linhas("SELECT NUMERO, TIPO, CONTA, OCORRENCIA, CARTEIRA, DATA FROM BORDERO_001"),
            "9|P|54321-0|01|05|2026-12-21\n");
}

TEST_P(PagamentoArquivo, OperacaoDesconhecidaNaoGravaNada) {
  cobranca::GravaLote("9", {{"000501", "00193373700000001000500940144816060680935031", ""}}, "54321-0");
  cobranca::TPagamento p = Lote();
  p.Operacao = "77";
  try {
    cobranca::GeraRemessaPagamento(p);
    ADD_FAILURE() << "gerou";
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()), "Operação Inválida.");
  }
  EXPECT_EQ(Conta("PAGTO_001", "SITUACAO = '05'"), 0);
  EXPECT_THROW(cobranca::GravaLote("", {{"000501", "", ""}}, "54321-0"), Exception);
}

TEST_P(PagamentoArquivo, TelaGravaLoteEBaixaArquivo) {
  TForm* f = AbreTela("modBankCollection", "TFmEscEnvPagto");
  ASSERT_NE(f, nullptr);
  Clica(f, "BtnConsultar");
  auto* ap = dynamic_cast<TDataSet*>(f->FindComponent("TbAP"));
  ASSERT_EQ(ap->RecordCount(), 3);
  EXPECT_EQ(Le(f, "EdtValorSel"), "1.550,40");  // the payables with a barcode come chosen
  Passa(f, "EdtLote", "dtInicio");
  EXPECT_EQ(Le(f, "EdtLote"), "000001");
  driver->Answer(mbYes);
  Clica(f, "BtnGravar");
  EXPECT_EQ(Linhas("SELECT NUM_AP, LOTE FROM PAGTO_001 ORDER BY NUM_AP"), "000501|1\n000502|1\n000503|\n");
  C<TPageControl>(f, "PageControl1")->SetActivePage(C<TTabSheet>(f, "TabEnvio"));
  Escreve(f, "EdtLoteEnv", "1");
  Passa(f, "EdtLoteEnv", "EdtConta");
  EXPECT_EQ(Le(f, "EdtQtde"), "2");
  Escreve(f, "EdtConta", "54321-0");
  EXPECT_EQ(Le(f, "EdtCodBanEnv"), "001");
  Escreve(f, "EdtOperacao", "01");
  Escreve(f, "EdtCodSit", "05");
  char modelo[] = "/tmp/vx-pag-XXXXXX";
  ASSERT_NE(mkdtemp(modelo), nullptr);
  const std::string arquivo = std::string(modelo) + "/1.REM";
  driver->AnswerInput(arquivo);
  driver->Shown.clear();
  Clica(f, "BtnGerar");
  EXPECT_EQ(Mostrados(), (std::vector<std::string>{"Arquivo gerado 1.REM"}));
  std::ifstream in(arquivo, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str().size(), 6u * 242u);
  EXPECT_NE(bytes.str().find("23791373700000350400500940144816060680935031"), std::string::npos);
  std::filesystem::remove_all(modelo);
  EXPECT_EQ(Conta("PAGTO_001", "SITUACAO = '05'"), 2);

  // The batch's print: the same rows the file carries, with the count.
  driver->Shown.clear();
  Clica(f, "BtnImprimir");
  EXPECT_EQ(Mostrados(), std::vector<std::string>{});
  EXPECT_NE(f->FindComponent("FmSReport"), nullptr);
  auto* rep = dynamic_cast<TprReport*>(f->FindComponent("prReport"));
  ASSERT_NE(rep, nullptr);
  ASSERT_GT(rep->GetEndPagesCount(), 0);
  std::string texto;
  for (auto& o : rep->GetEndPage(0).Objects) texto += o.GetText() + "\n";
  for (const char* esperado : {"LOTE DE PAGAMENTO 1 - 001", "23791373700000350400500940144816060680935031", "000502",
                               "Títulos: 2"})
    EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
  EXPECT_EQ(texto.find("000503"), std::string::npos) << texto;
  f->Close();
}

VX_DB_SERVERS(PagamentoArquivo);

}  // namespace
