#include <gtest/gtest.h>

#include <sstream>

#include "apurix/efd_estrutura.h"
#include "gerador_base.h"
#include "gerador_semente.h"
#include "linha_comando.h"

using namespace apurix;
using namespace geradorteste;

class GeradorArquivo : public GeradorDbTeste {
protected:
  void SetUp() override {
    GeradorDbTeste::SetUp();
    if (IsSkipped()) return;
    Sql(Cadastros());
    std::filesystem::copy_file(std::string(VX_TEST_DATA) + "/regras_sped.xml", pasta_ / "SPED/regras_sped.xml");
  }
  // The program's command line for the month; the settings file holds the options given.
  int Programa(const std::string& mes, const std::string& opcoes, std::string& saida, std::string& erros) {
    std::ofstream(pasta_ / "opcoes.ini") << opcoes;
    std::ostringstream out, err;
    int rc = ExecutaLinhaDeComando(
        {"--empresa", "001", "--mes", mes, "--arquivo", Arquivo(), "--config", pasta_ / "opcoes.ini"}, out, err);
    saida = out.str();
    erros = err.str();
    return rc;
  }
};

TEST_P(GeradorArquivo, MesSemeadoIgualAoGabaritoEAprovadoPelasVerificacoes) {
  Sql(Janeiro2023());
  std::string saida, erros;
  ASSERT_EQ(Programa("01/2023", kOpcoesJaneiro, saida, erros), kGerado) << erros;
  EXPECT_EQ(saida, "Arquivo gerado: " + Arquivo() + "\n");
  EXPECT_EQ(EfdVerificaArquivo(Arquivo()), std::vector<std::string>{});

  const std::string gabarito = std::string(VX_TEST_DATA) + "/gerador_janeiro_2023.txt";
  if (std::getenv("EFD_GRAVA_GABARITO") && IsFirebird())
    std::ofstream(gabarito, std::ios::binary) << efdteste::LeBytes(Arquivo());
  EXPECT_EQ(efdteste::LeBytes(Arquivo()), efdteste::LeBytes(gabarito));

  // The progress log of the run and the options of the screen, saved for the next start.
  auto log = efdteste::LeLinhas(pasta_ / "Logs/Log_0123.txt");
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.front().find("Buscando informações do banco de dados"), std::string::npos);
  EXPECT_EQ(log.back(), "----------------------");
  EXPECT_EQ(Valor("SELECT VALOR FROM OPCOES_USUARIO_001 WHERE TELA = 'SPED.EXE' AND USUARIO = '0000' AND "
                  "COMPONENTE = 'CbE500'"),
            "S");
  EXPECT_EQ(Valor("SELECT VALOR FROM OPCOES_USUARIO_001 WHERE COMPONENTE = 'rgPerfil'"), "0");
}

TEST_P(GeradorArquivo, MesSemDocumentosGeraEsqueletoValido) {
  auto f = Form();
  auto linhas = Gera(*f, 2023, 3);
  ASSERT_TRUE(f->ArquivoGerado());
  EXPECT_EQ(EfdVerificaArquivo(Arquivo()), std::vector<std::string>{});
  EXPECT_EQ(LogErros(*f), "");
  const std::vector<std::string> inicio = {
      "|0000|017|0|01032023|31032023|TECELAGEM MODELO LTDA|11222333000181||SP|110042490114|3550308|||A|1|",
      "|0001|0|",
      "|0005|TECELAGEM MODELO LTDA|01001000|RUA DAS FLORES|100||CENTRO|1133334444||fiscal@modelo.com.br|",
      "|0100|MARIA CONTADORA|52998224725|1SP123456O5||01001000|RUA DOS CONTADORES|7||SE|1155556666|||3550308|",
      "|0990|5|", "|B001|1|", "|B990|2|", "|C001|1|", "|C990|2|", "|D001|1|", "|D990|2|", "|E001|1|", "|E990|2|",
      "|G001|1|", "|G990|2|", "|H001|1|", "|H990|2|", "|K001|1|", "|K990|2|", "|1001|0|",
      "|1010|N|N|N|N|N|N|N|N|N|N|N|N|N|", "|1990|3|"};
  ASSERT_GT(linhas.size(), inicio.size());
  EXPECT_EQ(std::vector<std::string>(linhas.begin(), linhas.begin() + long(inicio.size())), inicio);
  EXPECT_EQ(ui_.Last().Text, "Arquivo Gerado.");
}

TEST_P(GeradorArquivo, DocumentoSemParticipanteCadastradoEhRelatado) {
  Sql({"INSERT INTO NOTA_ENTRA_001 (NOTAFISCAL, SERIE, CREDOR, TIPO, DT_EMISSAO, DT_ENTRADA, NATUREZA, VALOR, "
       "VAL_PRODUTOS, BASE_ICM, VALOR_ICM) VALUES ('5001', '1', '99999', '01', '2023-01-05', '2023-01-06', '2101', "
       "100, 100, 100, 12)",
       "INSERT INTO NF_ENTRA_ITEN_001 (NUMERO, SERIE, CODCRE, ORDEM, CODIGO, QTDE, VALOR, VALOR_TOT, BASE_ICMS, ICMS, "
       "VAL_ICMS, CLATRIB, ORIGEM, NATUREZA, UNIDADE, TIPO) VALUES ('5001', '1', '99999', 1, 'FIO30', 20, 5, 100, 100, "
       "12, 12, '00', '0', '2101', 'KG', 'M')"});
  std::string saida, erros;
  EXPECT_EQ(Programa("01/2023", "", saida, erros), kGeradoComFalhas);
  // The participant the document names is in block 0, without the name the rules require.
  EXPECT_EQ(EfdVerificaArquivo(Arquivo()), std::vector<std::string>{});
  EXPECT_NE(erros.find("Registro : 0150"), std::string::npos) << erros;
  EXPECT_NE(erros.find("Número do Campo : 3 Campo :NOME"), std::string::npos);
  EXPECT_NE(erros.find("Erro : Campo obrigatório"), std::string::npos);
}

TEST_P(GeradorArquivo, ErroDeUmaLinhaEhRegistradoEAGeracaoContinua) {
  Sql(Janeiro2023());
  // An item of a second purchase without its ICMS rate: its document gets no analytic totals.
  Sql({"INSERT INTO NOTA_ENTRA_001 (NOTAFISCAL, SERIE, CREDOR, TIPO, DT_EMISSAO, DT_ENTRADA, NATUREZA, VALOR, "
       "VAL_PRODUTOS, BASE_ICM, VALOR_ICM) VALUES ('4502', '1', '00020', '01', '2023-01-07', '2023-01-07', '2101', "
       "100, 100, 100, 12)",
       "INSERT INTO NF_ENTRA_ITEN_001 (NUMERO, SERIE, CODCRE, ORDEM, CODIGO, QTDE, VALOR, VALOR_TOT, BASE_ICMS, "
       "VAL_ICMS, CLATRIB, ORIGEM, NATUREZA, UNIDADE, TIPO) VALUES ('4502', '1', '00020', 1, 'FIO30', 20, 5, 100, 100, "
       "12, '00', '0', '2101', 'KG', 'M')"});
  auto f = Form();
  auto linhas = Gera(*f, 2023, 1);
  EXPECT_TRUE(f->ArquivoGerado());
  const std::string log = LogErros(*f);
  EXPECT_EQ(log.rfind("Inconsistência encontrada na Nota: 4502 Produto: FIO30\r\n", 0), 0u) << log;
  auto conta = [&](const std::string& inicio) {
    return std::count_if(linhas.begin(), linhas.end(), [&](const std::string& l) { return l.rfind(inicio, 0) == 0; });
  };
  EXPECT_EQ(conta("|C100|0|1|00020|55|00|001|4502|"), 1);
  EXPECT_EQ(conta("|C100|1|0|00010|55|00|001|000101|"), 1);  // the documents after it are there
}

TEST_P(GeradorArquivo, LinhaDeComandoRecusaUsoErradoEEmpresaDesconhecida) {
  std::string saida, erros;
  std::ostringstream out, err;
  EXPECT_EQ(ExecutaLinhaDeComando({"--empresa", "001"}, out, err), kUso);
  EXPECT_NE(err.str().find("Uso: Apurix"), std::string::npos);
  EXPECT_EQ(ExecutaLinhaDeComando({"--empresa", "001", "--mes", "13/2023", "--arquivo", Arquivo()}, out, err), kUso);
  EXPECT_EQ(ExecutaLinhaDeComando({"--empresa", "777", "--mes", "01/2023", "--arquivo", Arquivo()}, out, err),
            kNaoGerado);
  EXPECT_NE(err.str().find("Empresa não encontrada: 777"), std::string::npos);
  EXPECT_FALSE(vcl::FileExists(Arquivo()));
  // An option the screen does not have stops before anything is written.
  EXPECT_EQ(Programa("01/2023", "[Apurix]\r\nCbNada=S\r\n", saida, erros), kNaoGerado);
  EXPECT_NE(erros.find("Opção desconhecida no arquivo de configuração: \"CbNada\""), std::string::npos);
  EXPECT_FALSE(vcl::FileExists(Arquivo()));
  // A folder that does not exist: the writer's error, and no file.
  std::ostringstream out2, err2;
  EXPECT_EQ(ExecutaLinhaDeComando({"--empresa", "_001", "--mes", "01/2023", "--arquivo", pasta_ / "nao/existe.txt"},
                                  out2, err2),
            kNaoGerado);
  EXPECT_NE(err2.str().find("Erro: "), std::string::npos);
}

VX_DB_SERVERS(GeradorArquivo);
