// The remittance written by the boleto component: the seeded bordero with a value edited in the
// list and a pending bank instruction, read back by the CNAB 400 positions; the component's
// sequence; refusals and a file the component cannot write keep nothing; the screen's choice
// "Boleto VX" hands the file over as a download.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "Cobranca.h"
#include "Regras/RemessaBoleto.h"
#include "vcl/comctrls.h"
#include "vcl/memds.h"
#include "vcl/paths.h"

using namespace vcl;

namespace {

class RemessaBoleto : public CobrancaTeste {
protected:
  void SetUp() override {
    CobrancaTeste::SetUp();
    if (IsSkipped()) return;
    char modelo[] = "/tmp/vx-remvx-XXXXXX";
    ASSERT_NE(mkdtemp(modelo), nullptr);
    saida = modelo;
    const auto bin = std::filesystem::path(std::string(ExtractFilePath(ExeName())));
    std::filesystem::create_symlink(bin / "VXBOLETO.so", std::filesystem::path(pasta) / "VXBOLETO.so");
    // A pending instruction of the Itaú wallet for an instalment outside the bordero.
    Sql("INSERT INTO REC_MOV_001 (NUMERO, INSTRUCAO, BORDERO, CONTA, CARTEIRA, DATA) VALUES ('000103/01', '06', 0,"
        " '12345-6', '109', '2026-12-10')");
  }
  void TearDown() override {
    std::error_code ec;
    if (!saida.empty()) std::filesystem::remove_all(saida, ec);
    CobrancaTeste::TearDown();
  }
  cobranca::TGeracaoBoleto Itau() {
    cobranca::TGeracaoBoleto g;
    g.Bordero = "7";
    g.Conta = "12345-6";
    g.Carteira = "109";
    g.Banco = "341";
    g.Situacao = "02";
    g.Modelo = "REMVX341400";
    g.Ocorrencia = "01";
    g.Instrucao1 = "NAO RECEBER APOS VENCIMENTO";
    g.Instrucao2 = "MULTA DE 2%";
    g.Agora = EncodeDate(2026, 12, 18) + EncodeTime(10, 30, 5, 0);
    g.Arquivo = saida + "/ITAU7.REM";
    return g;
  }
  std::string saida;
};

TEST_P(RemessaBoleto, TitulosEInstrucaoNoArquivoDoComponente) {
  cobranca::TGeracaoBoleto g = Itau();
  cobranca::TAjusteTitulo a;
  a.PercDesconto = 2;
  a.Abatimento = 5;
  g.Ajustes["000102/01"] = a;
  const cobranca::TRemessa r = cobranca::GeraRemessaBoleto(g);
  EXPECT_EQ(r.Titulos, 3);
  EXPECT_EQ(std::string(r.Texto), LeArquivo(g.Arquivo));

  const auto regs = Registros(std::string(r.Texto));
  ASSERT_EQ(regs.size(), 6u);  // header, three titles, the instruction, trailer
  for (const auto& l : regs) EXPECT_EQ(l.size(), 400u);
  EXPECT_EQ(regs[0].substr(0, 19), "01REMESSA01COBRANCA");
  EXPECT_EQ(regs[0].substr(26, 12), "123400123456");
  EXPECT_EQ(regs[0].substr(94, 6), "181226");
  struct Esperado {
    const char* numero;
    const char* nossoNumero;
    const char* ocorrencia;
    const char* vencimento;
    const char* valor;
    const char* desconto;
    const char* dataDesconto;
  } const esperados[] = {
      {"000101/01", "00012345", "01", "281226", "0000000150000", "0000000000000", "000000"},
      {"000101/02", "00012346", "01", "270127", "0000000150000", "0000000000000", "000000"},
      // 2 % of 980,55 until five days after the issue; no bank number: the component's "0".
      {"000102/01", "00000000", "01", "100127", "0000000098055", "0000000001961", "061226"},
      // The instruction travels with its own occurrence code and the instalment's value.
      {"000103/01", "00099999", "06", "150127", "0000000025000", "0000000000000", "000000"},
  };
  for (size_t i = 0; i < 4; ++i) {
    const auto& l = regs[i + 1];
    const Esperado& e = esperados[i];
    SCOPED_TRACE(e.numero);
    EXPECT_EQ(Trim(String(l.substr(37, 25))), e.numero);
    EXPECT_EQ(l.substr(62, 8), e.nossoNumero);
    EXPECT_EQ(l.substr(108, 2), e.ocorrencia);
    EXPECT_EQ(l.substr(120, 6), e.vencimento);
    EXPECT_EQ(l.substr(126, 13), e.valor);
    EXPECT_EQ(l.substr(179, 13), e.desconto);
    EXPECT_EQ(l.substr(173, 6), e.dataDesconto);
    EXPECT_EQ(l.substr(394, 6), "00000" + std::to_string(i + 2));
  }
  EXPECT_EQ(regs[1].substr(218, 16), "0212345678000195");
  EXPECT_EQ(regs[3].substr(218, 16), "0100012345678909");
  EXPECT_EQ(regs[5].substr(0, 1), "9");
  EXPECT_EQ(regs[5].substr(394, 6), "000006");

  // Sent marks, the bordero row, the instruction linked to it; a blank stored sequence gives "0".
  EXPECT_EQ(Linhas("SELECT NUMERO, BANCO, SITUACAO, DT_ENVIO FROM RECEBER_001 ORDER BY NUMERO"),
            "000101/01|341|02|2026-12-18\n000101/02|341|02|2026-12-18\n000102/01|341|02|2026-12-18\n"
            "000103/01||01|\n");
  EXPECT_EQ(Linhas("SELECT NUMERO, TIPO, CONTA, CARTEIRA FROM BORDERO_001"), "7|R|12345-6|109\n");
  EXPECT_EQ(Valor("SELECT BORDERO FROM REC_MOV_001"), "7");
  EXPECT_EQ(Valor("SELECT LOTE_SERVICO FROM CADCONTA_001 WHERE CONTA = '12345-6'"), "0");
  EXPECT_EQ(Conta("LOG", "DESCRICAO LIKE 'ENVIO DA DUPLICATA %'"), 3);

  // The next file pads the sequence to the account's digits.
  Sql("UPDATE CADCONTA_001 SET CONTADOR = 3 WHERE CONTA = '12345-6'");
  EXPECT_EQ(cobranca::GeraRemessaBoleto(Itau()).Sequencia, 1);
  EXPECT_EQ(Valor("SELECT LOTE_SERVICO FROM CADCONTA_001 WHERE CONTA = '12345-6'"), "001");
}

TEST(RemessaBoletoSequencia, SequenciaDoComponente) {
  struct Caso {
    const char* armazenada;
    int digitos;
    const char* esperada;
  } const casos[] = {{"41", 3, "042"}, {"7", 6, "000008"}, {"", 0, "0"}, {"", 3, "000"},
                     {"A1", 2, "00"},  {"999", 2, "1000"}, {" 5 ", 0, "6"}};
  for (const Caso& c : casos)
    EXPECT_EQ(std::string(cobranca::SequenciaComponente(c.armazenada, c.digitos)), c.esperada) << c.armazenada;
}

TEST_P(RemessaBoleto, RecusaOuArquivoNaoGravadoNaoGuardaNada) {
  struct Caso {
    const char* quebra;
    std::function<void(cobranca::TGeracaoBoleto&)> muda;
    const char* mensagem;  // "" = the component showed its own error
  } const casos[] = {
      {"cep", [this](cobranca::TGeracaoBoleto&) {
         Sql("UPDATE ENTIDADE_001 SET CEP_COB = '99999999' WHERE CODCLI = '00002'");
       }, "CEP de cobrança do cliente não cadastrado. Impossível Continuar."},
      {"protesto", [](cobranca::TGeracaoBoleto& g) { g.DiasProtesto = "5x"; }, "Dias de protesto inválido."},
      {"pasta", [this](cobranca::TGeracaoBoleto& g) { g.Arquivo = saida + "/nao/existe/ITAU.REM"; }, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.quebra);
    cobranca::TGeracaoBoleto g = Itau();
    c.muda(g);
    driver->Shown.clear();
    try {
      cobranca::GeraRemessaBoleto(g);
      ADD_FAILURE() << "gerou";
    } catch (const EAbort&) {
      EXPECT_STREQ(c.mensagem, "");
      const auto m = Mostrados();
      ASSERT_EQ(m.size(), 1u);
      EXPECT_NE(m[0].find("ITAU.REM"), std::string::npos) << m[0];
    } catch (const Exception& e) {
      EXPECT_EQ(std::string(e.what()), c.mensagem);
    }
    EXPECT_EQ(Conta("BORDERO_001"), 0);
    EXPECT_EQ(Conta("RECEBER_001", "DT_ENVIO IS NOT NULL"), 0);
    EXPECT_EQ(Valor("SELECT BORDERO FROM REC_MOV_001"), "0");
    EXPECT_EQ(Valor("SELECT LOTE_SERVICO FROM CADCONTA_001 WHERE CONTA = '12345-6'"), "");
    Sql("UPDATE ENTIDADE_001 SET CEP_COB = '01310100'");
  }
}

TEST_P(RemessaBoleto, TelaGeraPeloBoletoVXEEntregaOArquivo) {
  Entra("MASTER");
  TForm* f = AbreTela("modBankCollection", "TfmEscEnvio");
  ASSERT_NE(f, nullptr);
  C<TPageControl>(f, "PageControl1")->SetActivePage(C<TTabSheet>(f, "TabEnvio"));
  Escreve(f, "edtBordero", "7");
  Passa(f, "edtBordero", "edtConta");
  Escreve(f, "edtConta", "12345-6");
  Escreve(f, "EdtCarteira", "109");
  Passa(f, "EdtCarteira", "EdtVariacao1");
  C<TComboBox>(f, "CbGeracao")->SetItemIndex(2);
  Escreve(f, "EdtModelo", "REMVX341400");
  // A discount typed in the list reaches the file.
  auto* tb = dynamic_cast<TDataSet*>(f->FindComponent("tbBordero"));
  ASSERT_NE(tb, nullptr);
  ASSERT_TRUE(tb->Locate("NUMERO", Variant("000101/02"), {}));
  tb->Edit();
  tb->FieldByName("PERC_DESCONTO")->SetAsFloat(10);
  tb->Post();
  const std::string arquivo = saida + "/ITAU7.REM";
  driver->Answer(mbYes);  // titles without a bank number
  driver->Answer(mbYes);  // titles of no bank yet
  driver->AnswerInput(arquivo);
  driver->Shown.clear();
  Clica(f, "BitBtn6");
  const auto regs = Registros(LeArquivo(arquivo));
  ASSERT_EQ(regs.size(), 6u) << ::testing::PrintToString(Mostrados());
  EXPECT_EQ(regs[2].substr(179, 13), "0000000015000");
  const auto m = Mostrados();
  ASSERT_FALSE(m.empty());
  EXPECT_EQ(m.back().rfind("Arquivo gerado ", 0), 0u) << m.back();
  EXPECT_EQ(Conta("RECEBER_001", "DT_ENVIO IS NOT NULL AND BANCO = '341'"), 3);
  f->Close();
}

VX_DB_SERVERS(RemessaBoleto);

}  // namespace
