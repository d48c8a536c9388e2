// The web-service client against the stand-in authority: settings, the company's certificate, the
// authorisation road and its answers, cancellation, voiding and the reply parsing.
#include <gtest/gtest.h>

#include "NFe/Assinatura.h"
#include "NFe/DataSets.h"
#include "NFe/Esquema.h"
#include "NFe/Servico.h"
#include "support/documento_minimo.h"
#include "support/sefaz_teste.h"

using vcl::String;

namespace {

const String kEsquemas = VX_NFE_ESQUEMAS;

String Valida(const String& xml, const char* esquema) { return NFe::ValidaXml(xml, kEsquemas + "/" + esquema); }

class ServicoTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { estacao = new vxtest::EstacaoNFe(kEsquemas); }
  static void TearDownTestSuite() {
    delete estacao;
    estacao = nullptr;
  }
  void SetUp() override {
    srv = estacao->Servico();
    srv->SemEspera();
  }
  // A signed note with its own number (so its own key).
  String Nota(int numero, String* chave = nullptr) {
    TspdNFeDataSets kit;
    vxtest::DocumentoMinimo(kit);
    kit.Campo("nNF_B08").SetValue(std::to_string(numero));
    kit.Salvar();
    if (chave) *chave = kit.Campo("Id_A03").Value().substr(3);
    return estacao->cert->Assina(kit.LoteNFe().Documento(0), "infNFe");
  }
  static vxtest::EstacaoNFe* estacao;
  std::unique_ptr<NFe::TServicoNFe> srv;
};
vxtest::EstacaoNFe* ServicoTest::estacao = nullptr;

}  // namespace

TEST(ConfigNFe, ChavesDoArquivo) {
  EXPECT_THROW(
      {
        try {
          NFe::TConfigNFe::Le("/nao/existe/NFe.ini");
        } catch (const vcl::Exception& e) {
          EXPECT_STREQ(e.what(), "Arquivo de configuração da NF-e não encontrado: /nao/existe/NFe.ini");
          throw;
        }
      },
      vcl::Exception);
  const auto dir = std::filesystem::temp_directory_path() / ("nfe-ini-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  struct Caso {
    const char* texto;
    long intervalo;
    int tipo;
  } casos[] = {
      {"[NFe]\nTransmissaoAuto= 10 \n[NFE]\nTipoCertificado=ActiveDiretory\n", 600000, 3},
      {"[NFE]\nTransmissaoAuto=x\nTipoCertificado=ActiveDirectory\n", 300000, -1},
      {"[nfe]\nTransmissaoAuto=\nTipoCertificado=File\n", 300000, 2},
      {"[NFe]\n", 300000, -1},
  };
  for (auto& c : casos) {
    vxtest::Grava(dir / "NFe.ini", c.texto);
    const auto cfg = NFe::TConfigNFe::Le((dir / "NFe.ini").string());
    EXPECT_EQ(cfg.IntervaloTransmissaoMs(), c.intervalo) << c.texto;
    EXPECT_EQ(cfg.TipoCertificado, c.tipo) << c.texto;
  }
  vxtest::Grava(dir / "NFe.ini", "[email]\nMensagemAdicional=Linha 1#13Linha 2\nAutentica=S\n[NFe]\nDiretorioLog=/tmp/log\n");
  const auto cfg = NFe::TConfigNFe::Le((dir / "NFe.ini").string());
  EXPECT_EQ(cfg.MensagemAdicional, "Linha 1\rLinha 2");
  EXPECT_TRUE(cfg.Autentica);
  EXPECT_EQ(cfg.DiretorioLog, "/tmp/log");
  std::filesystem::remove_all(dir);
}

TEST_F(ServicoTest, CertificadoDaEmpresaNuncaOPrimeiroDaLoja) {
  const auto lista = NFe::ListaCertificados(estacao->cfg);
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_EQ(lista[0].Titular, "OUTRA EMPRESA LTDA:99888777000166");
  EXPECT_EQ(NFe::CertificadoDaEmpresa(estacao->cfg, vxtest::kTitularCertificado)->Titular(),
            vxtest::kTitularCertificado);
  EXPECT_EQ(NFe::CertificadoDaEmpresa(estacao->cfg, "empresa")->Titular(), vxtest::kTitularCertificado);
  for (auto [nome, msg] : {std::pair{"  ", "Certificado digital da empresa não configurado."},
                           {"EMPRESA SEM CERTIFICADO:1", "Certificado não encontrado."}}) {
    try {
      NFe::CertificadoDaEmpresa(estacao->cfg, nome);
      ADD_FAILURE() << nome;
    } catch (const vcl::Exception& e) {
      EXPECT_STREQ(e.what(), msg);
    }
  }
  // A wrong password lists nothing rather than failing.
  auto outra = estacao->cfg;
  outra.SenhaCertificado = "errada";
  EXPECT_TRUE(NFe::ListaCertificados(outra).empty());
}

TEST_F(ServicoTest, LoteAssincronoAutorizadoComRetornoEmProcessamento) {
  String chave;
  const String nfe = Nota(101, &chave);
  estacao->sefaz->Processamentos(2);
  const int antes = estacao->sefaz->Chamadas("NFeRetAutorizacao");
  const String envio = srv->EnviaLote("000001", nfe, false);
  estacao->sefaz->Processamentos(0);
  EXPECT_EQ(Valida(envio, "retEnviNFe_v4.00.xsd"), "");
  EXPECT_EQ(NFe::StatusRetorno(envio), "103 - Lote recebido com sucesso");
  const String recibo = NFe::ObterRetornoTag(envio, "<nRec");
  ASSERT_EQ(recibo.size(), 15u);
  // The lot went out schema-valid and signed.
  EXPECT_EQ(Valida(estacao->sefaz->UltimoRecebido("NFeAutorizacao"), "enviNFe_v4.00.xsd"), "");

  const String ret = srv->AguardaRecibo(recibo);
  EXPECT_EQ(estacao->sefaz->Chamadas("NFeRetAutorizacao") - antes, 3);
  EXPECT_EQ(Valida(ret, "retConsReciNFe_v4.00.xsd"), "");
  EXPECT_EQ(NFe::StatusRetorno(ret), "100 - Autorizado o uso da NF-e");
  EXPECT_EQ(NFe::ObterRetornoTag(ret, "nProt").size(), 15u);

  const String proc = NFe::MontaNFeProc(nfe, ret);
  EXPECT_EQ(Valida(proc, "procNFe_v4.00.xsd"), "");
  String erro;
  EXPECT_TRUE(NFe::AssinaturaValida(proc, &erro)) << erro;
  EXPECT_TRUE(estacao->sefaz->Autorizada(chave));

  // The same note again: duplicate, with the first receipt in the text.
  const String dup = srv->EnviaLote("000002", nfe, true);
  EXPECT_EQ(NFe::CodigoStatus(NFe::StatusRetorno(dup)), 204);
  EXPECT_NE(NFe::StatusRetorno(dup).find("[nRec:" + recibo + "]"), String::npos);
  // The query gives what the duplicate road stores; the distribution document built from its parts
  // is valid too.
  const String sit = srv->ConsultaNF(chave);
  EXPECT_EQ(Valida(sit, "retConsSitNFe_v4.00.xsd"), "");
  const String proc2 = NFe::EstruturaXML(nfe, "2", chave, NFe::ObterRetornoTag(sit, "dhRecbto"),
                                         NFe::ObterRetornoTag(sit, "nProt"), NFe::ObterRetornoTag(sit, "digVal"),
                                         NFe::ObterRetornoTag(sit, "verAplic"));
  EXPECT_EQ(Valida(proc2, "procNFe_v4.00.xsd"), "");
}

TEST_F(ServicoTest, RespostasDeDenegacaoERejeicao) {
  struct Caso {
    int cStat;
    bool protocolo;
  } casos[] = {{110, true}, {301, true}, {302, true}, {539, false}, {999, false}};
  int numero = 200;
  for (auto& c : casos) {
    estacao->sefaz->Proxima(c.cStat);
    const String ret = srv->EnviaLote("000003", Nota(++numero), true);
    EXPECT_EQ(Valida(ret, "retEnviNFe_v4.00.xsd"), "") << c.cStat;
    EXPECT_EQ(NFe::CodigoStatus(NFe::StatusRetorno(ret)), c.cStat);
    EXPECT_EQ(NFe::ObterRetornoTag(ret, "nProt").empty(), !c.protocolo) << c.cStat;
  }
}

TEST_F(ServicoTest, EsperaDoReciboTemLimite) {
  estacao->sefaz->Processamentos(50);
  const String envio = srv->EnviaLote("000004", Nota(301), false);
  estacao->sefaz->Processamentos(0);
  auto cfg = estacao->cfg;
  cfg.ConsultasRecibo = 3;
  NFe::TServicoNFe s(cfg, *estacao->cert, "SP", 2, "12345678000195");
  s.SemEspera();
  const int antes = estacao->sefaz->Chamadas("NFeRetAutorizacao");
  const String ret = s.AguardaRecibo(NFe::ObterRetornoTag(envio, "nRec"));
  EXPECT_TRUE(NFe::TServicoNFe::EmProcessamento(ret));
  EXPECT_EQ(estacao->sefaz->Chamadas("NFeRetAutorizacao") - antes, 3);
}

TEST_F(ServicoTest, EsquemaEAssinaturaConferidos) {
  const String nfe = Nota(401);
  // Our own check stops a broken note before it leaves.
  const String quebrada = String(nfe).replace(nfe.find("<NCM>"), 5, "<NCM>X");
  try {
    srv->EnviaLote("000005", quebrada, true);
    ADD_FAILURE();
  } catch (const vcl::Exception& e) {
    EXPECT_NE(String(e.what()).find("Informativo"), String::npos) << e.what();
  }
  // Without it, the authority refuses the lot (schema) or the note (signature).
  srv->ValidarEsquemaAntesEnvio = false;
  EXPECT_EQ(NFe::CodigoStatus(NFe::StatusRetorno(srv->EnviaLote("000005", quebrada, true))), 225);
  String adulterada = nfe;
  adulterada.replace(adulterada.find("CAMISETA"), 8, "CAMISOLA");
  EXPECT_EQ(NFe::CodigoStatus(NFe::StatusRetorno(srv->EnviaLote("000005", adulterada, true))), 297);
}

TEST_F(ServicoTest, CancelamentoInutilizacaoEStatus) {
  String chave;
  const String ret = srv->EnviaLote("000006", Nota(501, &chave), true);
  const String prot = NFe::ObterRetornoTag(ret, "nProt");
  ASSERT_FALSE(prot.empty());

  String evento;
  const String errado = srv->CancelarNFeEvento(chave, "135000000000000", "Cliente desistiu da compra",
                                               "2024-03-15T11:00:00-03:00");
  EXPECT_EQ(NFe::CodigoStatus(NFe::StatusRetorno(errado)), 222);
  const String canc = srv->CancelarNFeEvento(chave, prot, "Cliente desistiu da compra",
                                             "2024-03-15T11:00:00-03:00", 1, &evento);
  EXPECT_EQ(Valida(canc, "retEnvEventoCancNFe_v1.00.xsd"), "");
  EXPECT_EQ(NFe::StatusRetorno(canc), "135 - Evento registrado e vinculado a NF-e");
  EXPECT_TRUE(NFe::AssinaturaValida(evento));
  EXPECT_TRUE(estacao->sefaz->Cancelada(chave));
  // The reply's own status says cancelled; its protNFe still carries the authorisation.
  EXPECT_EQ(NFe::ObterRetornoTag(srv->ConsultaNF(chave), "cStat"), "101");

  String pedido;
  const String inut = srv->InutilizarNF("24", "55", "1", 5, 7, "Numeracao pulada por falha do sistema", &pedido);
  EXPECT_EQ(Valida(inut, "retInutNFe_v4.00.xsd"), "");
  EXPECT_EQ(NFe::CodigoStatus(NFe::StatusRetorno(inut)), 102);
  EXPECT_EQ(Valida(pedido, "inutNFe_v4.00.xsd"), "");
  ASSERT_FALSE(estacao->sefaz->Inutilizadas().empty());
  EXPECT_EQ(estacao->sefaz->Inutilizadas().back(), "1:5-7");

  const String st = srv->StatusDoServico();
  EXPECT_EQ(Valida(st, "retConsStatServ_v4.00.xsd"), "");
  EXPECT_EQ(NFe::StatusRetorno(st), "107 - Servico em Operacao");
}

TEST_F(ServicoTest, SemCertificadoAceitoOuSemServidorAFalhaEClara) {
  // Another company's certificate is refused by the authority.
  auto outro = std::make_unique<NFe::TCertificado>(vxtest::EstacaoNFe::OutraEmpresa(), vxtest::kSenhaCertificado);
  NFe::TServicoNFe s(estacao->cfg, *outro, "SP", 2, "99888777000166");
  try {
    s.StatusDoServico();
    ADD_FAILURE();
  } catch (const vcl::Exception& e) {
    EXPECT_STREQ(e.what(), "Falha na comunicação com a SEFAZ: HTTP 403");
  }
  auto cfg = estacao->cfg;
  cfg.ArquivoServidoresHom = "";
  NFe::TServicoNFe sem(cfg, *estacao->cert, "SP", 2, "12345678000195");
  EXPECT_THROW(sem.StatusDoServico(), vcl::Exception);
  EXPECT_THROW(NFe::TServicoNFe(estacao->cfg, *estacao->cert, "SP", 3, "1"), vcl::Exception);
}

TEST(RetornoNFe, LeituraDasTags) {
  const String r = "<ret><nRecibo>9</nRecibo><nRec>351234567890123</nRec><cStat>104</cStat><xMotivo>Lote processado"
                   "</xMotivo><protNFe><infProt Id=\"x\"><cStat>302</cStat><xMotivo>Uso Denegado</xMotivo></infProt>"
                   "</protNFe></ret>";
  EXPECT_EQ(NFe::ObterRetornoTag(r, "<nRec"), "351234567890123");
  EXPECT_EQ(NFe::ObterRetornoTag(r, "nProt"), "");
  EXPECT_EQ(NFe::StatusRetorno(r), "302 - Uso Denegado");
  EXPECT_EQ(NFe::StatusRetorno("<r><cStat>105</cStat><xMotivo>Lote em processamento</xMotivo></r>"),
            "105 - Lote em processamento");
  // Compared as numbers: "99" is below "199" though it sorts above it as text.
  EXPECT_EQ(NFe::CodigoStatus("99 - x"), 99);
  EXPECT_EQ(NFe::CodigoStatus(""), 0);
}
