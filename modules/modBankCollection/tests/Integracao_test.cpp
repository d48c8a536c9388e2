// The banks' web interfaces against fake banks on 127.0.0.1: the answer readers and the request
// bodies; a run that registers three boletos at each bank (Banco do Brasil with PIX, Banco Inter over
// its client certificate); a 401 that renews the token once; refusals in manual and automatic mode;
// paid boletos over two pages settled with one bank movement per credit date and class.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "BancosFake.h"
#include "Cobranca.h"
#include "Regras/BancoApi.h"
#include "Regras/Integracao.h"
#include "Regras/PagamentoApi.h"
#include "Funcoes/Parametros.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

TEST(BancoApiLeitura, CamposValoresEDigitos) {
  const String j = R"({"a":"x","n":null,"s":"NULL","v":150.25,"o":{"emv":"000201"},"q":"\"q\""})";
  struct {
    const char* membro;
    const char* esperado;
  } const casos[] = {{"a", "x"}, {"n", ""}, {"s", ""}, {"falta", ""}, {"v", "150.25"}, {"o.emv", "000201"}, {"q", "q"}};
  for (const auto& c : casos) EXPECT_EQ(bancoapi::TrataCampo(j, c.membro), c.esperado) << c.membro;
  EXPECT_EQ(bancoapi::TrataCampo("não é json", "a"), "");

  struct {
    const char* texto;
    double valor;
  } const valores[] = {{"150.25", 150.25}, {"150.", 150}, {"", 0}, {"abc", 0}, {"1.2.3", 0}, {"-3.5", -3.5}};
  for (const auto& v : valores) EXPECT_DOUBLE_EQ(bancoapi::TrataCampoValor(v.texto), v.valor) << v.texto;

  EXPECT_EQ(bancoapi::SeparaDigito("1234-5"), "1234");
  EXPECT_EQ(bancoapi::SeparaDigito("00012345.6"), "00012345");
  EXPECT_EQ(bancoapi::SeparaDigito("777/1"), "777");
  EXPECT_EQ(bancoapi::SeparaDigito("999"), "999");

  EXPECT_EQ(integracao::NumeroTituloCliente("1234567", "42"), "00012345670000000042");
  EXPECT_EQ(integracao::NossoNumeroDaParcela("000102/01", "1234567"), "0000010201");
  EXPECT_EQ(integracao::NossoNumeroDaParcela("000102/01", "12345"), "10201");
  EXPECT_EQ(integracao::NossoNumeroDaParcela("7/1", "1234"), "0000071");
}

TEST(BancoApiCorpo, InterEBancoDoBrasil) {
  integracao::TLinhaBordero l;
  l.Numero = "000102/01";
  l.VlrTit = 150;
  l.Taxa = 2;
  l.DtVencto = EncodeDate(2026, 12, 31);
  l.DtEmissao = EncodeDate(2026, 12, 5);
  l.Cnpj = "123.456.789-09";
  l.Tipo1 = "1";
  l.Cep = "01310-100";
  l.Multa = 2;
  integracao::TCarteiraEnvio w;
  w.DiasDevol = "30";
  w.Convenio = "1234567";
  w.Carteira = "17";
  w.Aceite = "N";
  w.Tipo = "DM";
  const auto inter = nlohmann::json::parse(integracao::CorpoInter(l, w));
  EXPECT_EQ(inter["seuNumero"], "00010201");
  EXPECT_EQ(inter["pagador"]["tipoPessoa"], "FISICA");
  EXPECT_EQ(inter["pagador"]["cpfCnpj"], "12345678909");
  EXPECT_EQ(inter["mora"]["codigoMora"], "VALORDIA");
  EXPECT_DOUBLE_EQ(inter["mora"]["valor"].get<double>(), 0.1);
  EXPECT_EQ(inter["mora"]["data"], "2027-01-01");
  EXPECT_EQ(inter["multa"]["data"], "2027-01-01");
  EXPECT_EQ(inter["desconto1"]["codigoDesconto"], "NAOTEMDESCONTO");
  EXPECT_EQ(inter["numDiasAgenda"], 30);
  EXPECT_EQ(integracao::CorpoInter(l, w).substr(0, 13), R"({"seuNumero":)");  // members in order

  integracao::TParamEnvio p;
  p.Variacao = "19";
  p.Modalidade = "1";
  p.DiasProtesto = "5";
  l.NrBanco = "42";
  l.Taxa = 3;
  l.VlrTit = 100;
  auto bb = nlohmann::json::parse(integracao::CorpoBancoBrasil(l, w, p));
  EXPECT_EQ(bb["numeroTituloCliente"], "00012345670000000042");
  EXPECT_EQ(bb["dataEmissao"], "05.12.2026");
  EXPECT_EQ(bb["multa"]["data"], "01.01.2027");
  EXPECT_EQ(bb["multa"]["tipo"], 2);
  EXPECT_DOUBLE_EQ(bb["jurosMora"]["valor"].get<double>(), 0.1);
  EXPECT_EQ(bb["valorOriginal"], 100);
  EXPECT_EQ(bb["pagador"]["numeroInscricao"], 12345678909);
  EXPECT_EQ(bb["pagador"]["cep"], 1310100);
  EXPECT_FALSE(bb.contains("indicadorPix"));
  p.Pix = true;
  EXPECT_EQ(nlohmann::json::parse(integracao::CorpoBancoBrasil(l, w, p))["indicadorPix"], "S");
  l.Cep = "";
  EXPECT_THROW(integracao::CorpoBancoBrasil(l, w, p), EConvertError);
}

class IntegracaoBancos : public CobrancaTeste {
protected:
  void SetUp() override {
    CobrancaTeste::SetUp();
    if (IsSkipped()) return;
    for (const char* s : {
             "INSERT INTO CADBAN_001 (BANCO, NOME_BANCO, LAYOUT, NOME_ARQ) VALUES ('077', 'BANCO INTER', '', 'INTER')",
             "INSERT INTO CADCONTA_001 (CONTA, CODIGO, BANCO, AGENCIA, CNPJ, EMPRESA, DESCRICAO, PENDENTE)"
             " VALUES ('77001-1', '003', '077', '0001-9', '11.222.333/0001-81', 'MALHARIA MODELO LTDA', 'INTER', 'N')",
             "INSERT INTO CARTEIRA_001 (CARTEIRA, CONTA, BANCO, DESCRICAO, ACEITE, CONVENIO, DIAS_DEVOL, CHAVE_AUT,"
             " CHAVE_APL) VALUES ('112', '77001-1', '077', 'INTER API', 'N', '', '30', 'segredo-inter', 'app-inter')",
             "UPDATE CARTEIRA_001 SET CHAVE_AUT = 'Basic Y2xpZW50ZTpzZWdyZWRv', CHAVE_APL = 'chave-dev-bb',"
             " INSTRUCAO_1 = '19', INSTRUCAO_2 = '1', TIPO = 'DM' WHERE CONTA = '54321-0'",
             "UPDATE ENTIDADE_001 SET TIPO = '2' WHERE CODCLI = '00001'",
             "UPDATE ENTIDADE_001 SET TIPO = '1' WHERE CODCLI = '00002'",
         })
      Sql(s);
    Parcela("000201/01", "00001", 300.00, "2027-01-05", "", 8);
    Parcela("000201/02", "00001", 300.00, "2027-02-05", "", 8);
    Parcela("000202/01", "00002", 120.50, "2027-01-20", "", 8, 3.0);
    // The company's client certificate for Banco Inter.
    pastaCert = std::string(InstallDir()) + "Certificado";
    std::filesystem::create_directories(pastaCert);
    cliente.Grava(pastaCert + "/certificado_001.crt");
    teste::GravaChave(cliente, pastaCert + "/certificado_001.key");
  }

  bancoapi::TEnderecos Enderecos() {
    bancoapi::TEnderecos e;
    e.BBCobranca = bb.Base();
    e.BBToken = bb.Base() + "/oauth/token";
    e.InterCobranca = inter.Base() + "/cobranca/v2/boletos";
    e.InterToken = inter.Base() + "/oauth/v2/token";
    // Both fakes' certificates are trusted.
    const std::string ca = std::string(InstallDir()) + "bancos-ca.pem";
    std::ofstream(ca) << LeTexto(bb.Ca()) << LeTexto(inter.Ca());
    e.CAFile = ca;
    e.PastaCertificados = pastaCert;
    e.TempoLimite = 10;
    return e;
  }
  static std::string LeTexto(const std::string& f) {
    std::ifstream in(f);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  integracao::TParamEnvio EnvioBB() {
    integracao::TParamEnvio p;
    p.Bordero = "7";
    p.Conta = "54321-0";
    p.Carteira = "17";
    p.Banco = "001";
    p.Variacao = "19";
    p.Modalidade = "1";
    p.Pix = true;
    p.Hoje = EncodeDate(2026, 12, 18);
    return p;
  }
  integracao::TParamEnvio EnvioInter() {
    integracao::TParamEnvio p;
    p.Bordero = "8";
    p.Conta = "77001-1";
    p.Carteira = "112";
    p.Banco = "077";
    p.Hoje = EncodeDate(2026, 12, 18);
    return p;
  }

  teste::Certificado cliente;
  std::string pastaCert;
  teste::BancoFake bb;
  teste::BancoFake inter{&cliente};
};

TEST_P(IntegracaoBancos, RegistraTresBoletosEmCadaBanco) {
  bancoapi::TSessaoBanco s(Enderecos());
  auto p = EnvioBB();
  auto linhas = integracao::ConsultaBordero(p.Bordero, p.Conta, p.Carteira);
  ASSERT_EQ(linhas.size(), 3u);
  EXPECT_EQ(integracao::Transmite(s, p, linhas).Registrados, 3);
  // The third had no our-number: made from its number, it also starts the wallet's sequence.
  EXPECT_EQ(Linhas("SELECT NUMERO, NRBANCO, ID_REGISTRO, URL_PIX, BANCO, VEZES FROM RECEBER_001 WHERE BORDERO = 7"
                   " ORDER BY NUMERO"),
            "000101/01|00012345|00012345670000012345|00020101021226PIX00012345670000012345|001|1\n"
            "000101/02|00012346|00012345670000012346|00020101021226PIX00012345670000012346|001|1\n"
            "000102/01|0000010201|00012345670000010201|00020101021226PIX00012345670000010201|001|1\n");
  EXPECT_EQ(Linhas("SELECT NR_BANCO FROM CARTEIRA_001 WHERE CONTA = '54321-0'"), "0000010201\n");
  EXPECT_EQ(Linhas("SELECT CONTA, CARTEIRA, VARIACAO FROM BORDERO_001 WHERE NUMERO = 7 AND TIPO = 'R'"),
            "54321-0|17|19\n");
  auto posts = bb.Lista("POST", "/cobrancas/v2/boletos");
  ASSERT_EQ(posts.size(), 3u);
  for (const auto& q : posts) {
    EXPECT_EQ(q.Autorizacao, "Bearer bb-token-1");
    EXPECT_EQ(q.ChaveApp, "chave-dev-bb");  // in a header, never in the address
    EXPECT_EQ(q.Consulta, "");
  }
  EXPECT_EQ(nlohmann::json::parse(posts[2].Corpo)["pagador"]["tipoInscricao"], 1);
  // A second run refuses the registered instalments.
  try {
    integracao::Transmite(s, p, linhas);
    ADD_FAILURE() << "registrou de novo";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "Duplicata 000101/01 já registrada.\rImpossível continuar.");
  }

  // Banco Inter numbers the boletos itself, over the company's client certificate.
  auto pi = EnvioInter();
  auto li = integracao::ConsultaBordero(pi.Bordero, pi.Conta, pi.Carteira);
  EXPECT_EQ(integracao::Transmite(s, pi, li).Registrados, 3);
  EXPECT_EQ(Linhas("SELECT NUMERO, NRBANCO, ID_REGISTRO, BANCO FROM RECEBER_001 WHERE BORDERO = 8 ORDER BY NUMERO"),
            "000201/01|00987651|00987651|077\n"
            "000201/02|00987652|00987652|077\n"
            "000202/01|00987653|00987653|077\n");
  auto tok = inter.Lista("POST", "/oauth/v2/token");
  ASSERT_EQ(tok.size(), 1u);
  EXPECT_EQ(tok[0].Autorizacao, "");
  for (const auto& q : inter.Lista("POST", "/cobranca/v2/boletos")) EXPECT_EQ(q.Autorizacao, "Bearer inter-token-1");
  // Banco do Brasil's token never went to Banco Inter, nor the other way round.
  for (const auto& q : inter.Lista()) EXPECT_EQ(q.Autorizacao.find("bb-"), std::string::npos);
  for (const auto& q : bb.Lista()) EXPECT_EQ(q.Autorizacao.find("inter-"), std::string::npos);
  EXPECT_EQ(Conta("LOG", "TELA = 'INTEGRACAO ESCRITURAL' AND DESCRICAO LIKE 'BOLETO REGISTRADO%'"), 6);
  EXPECT_EQ(Conta("LOG", "DESCRICAO LIKE '%segredo%' OR DESCRICAO LIKE '%chave-dev%'"), 0);
}

TEST_P(IntegracaoBancos, NossoNumeroPelaSequenciaDaConta) {
  Sql("UPDATE CADCONTA_001 SET NR_BANCO = '41' WHERE CONTA = '54321-0'");
  Sql("UPDATE CARTEIRA_001 SET NR_BANCO = '900', SITUA_BCO = '02' WHERE CONTA = '54321-0'");
  Sql("UPDATE RECEBER_001 SET NRBANCO = '' WHERE BORDERO = 7");
  bancoapi::TSessaoBanco s(Enderecos());
  auto p = EnvioBB();
  p.Pix = false;
  auto linhas = integracao::ConsultaBordero(p.Bordero, p.Conta, p.Carteira);
  EXPECT_EQ(integracao::Transmite(s, p, linhas).Registrados, 3);
  EXPECT_EQ(Linhas("SELECT NRBANCO, ID_REGISTRO, SITUACAO, URL_PIX FROM RECEBER_001 WHERE BORDERO = 7 ORDER BY NUMERO"),
            "42|00012345670000000042|02|\n43|00012345670000000043|02|\n44|00012345670000000044|02|\n");
  EXPECT_EQ(Linhas("SELECT K.NR_BANCO, C.NR_BANCO FROM CARTEIRA_001 K INNER JOIN CADCONTA_001 C ON (C.CONTA = K.CONTA)"
                   " WHERE K.CONTA = '54321-0'"),
            "44|44\n");
}

TEST_P(IntegracaoBancos, SemCertificadoOInterRecusaEONadaEGravado) {
  std::filesystem::remove(pastaCert + "/certificado_001.key");
  bancoapi::TSessaoBanco s(Enderecos());
  auto p = EnvioInter();
  auto li = integracao::ConsultaBordero(p.Bordero, p.Conta, p.Carteira);
  try {
    integracao::Transmite(s, p, li);
    ADD_FAILURE() << "transmitiu";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message.substr(0, 12), "TokenBoleto ");
  }
  EXPECT_EQ(Conta("RECEBER_001", "ID_REGISTRO IS NOT NULL AND ID_REGISTRO <> ''"), 0);
  EXPECT_TRUE(inter.Lista("POST", "/cobranca").empty());
}

TEST_P(IntegracaoBancos, Um401RenovaOTokenUmaVez) {
  bancoapi::TSessaoBanco s(Enderecos());
  auto p = EnvioBB();
  auto linhas = integracao::ConsultaBordero(p.Bordero, p.Conta, p.Carteira);
  bb.Recusa401 = 1;
  EXPECT_EQ(integracao::Transmite(s, p, linhas).Registrados, 3);
  EXPECT_EQ(bb.Tokens, 2);
  auto posts = bb.Lista("POST", "/cobrancas/v2/boletos");
  ASSERT_EQ(posts.size(), 4u);
  EXPECT_EQ(posts[1].Corpo, posts[0].Corpo);  // the same body again
  EXPECT_EQ(posts[1].Autorizacao, "Bearer bb-token-2");

  // Refused again after the renewal: the run ends, the instalment stays unregistered.
  Sql("UPDATE RECEBER_001 SET ID_REGISTRO = NULL, URL_PIX = NULL WHERE NUMERO = '000101/02'");
  linhas = integracao::ConsultaBordero(p.Bordero, p.Conta, p.Carteira);
  for (auto& l : linhas) l.Sel = l.Numero == "000101/02";
  bb.Recusa401 = 2;
  EXPECT_THROW(integracao::Transmite(s, p, linhas), Exception);
  EXPECT_EQ(bb.Tokens, 4);
  EXPECT_EQ(Conta("RECEBER_001", "NUMERO = '000101/02' AND ID_REGISTRO IS NULL"), 1);
}

TEST_P(IntegracaoBancos, RecusaDoBancoManualParaAutomaticoAnotaESegue) {
  bancoapi::TSessaoBanco s(Enderecos());
  auto p = EnvioBB();
  bb.RecusaNumero = "00010102";
  auto linhas = integracao::ConsultaBordero(p.Bordero, p.Conta, p.Carteira);
  try {
    integracao::Transmite(s, p, linhas);
    ADD_FAILURE() << "sem recusa";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "Codigo: 400\r\n Msg: Bad Request\r\n Msg: {\"erros\":[{\"mensagem\":\"Pagador invalido\"}]}");
  }
  EXPECT_EQ(Conta("RECEBER_001", "BORDERO = 7 AND ID_REGISTRO IS NOT NULL"), 1);  // the one before it
  EXPECT_EQ(Conta("LOG", "DESCRICAO = 'REGISTRO BOLETO RESPOSTA 400-BAD REQUEST. DUPLICATA 000101/02 CONTA 54321-0"
                         " CARTEIRA 17'"),
            1);

  // Automatic mode: the registered one is unticked, the refusal goes to its row, the rest is sent.
  p.Automatico = true;
  linhas = integracao::ConsultaBordero(p.Bordero, p.Conta, p.Carteira);
  EXPECT_EQ(integracao::Transmite(s, p, linhas).Registrados, 1);
  EXPECT_FALSE(linhas[0].Sel);
  EXPECT_EQ(linhas[1].Alertas, "Codigo: 400\r\n Msg: Bad Request\r\n Msg: {\"erros\":[{\"mensagem\":\"Pagador invalido\"}]}");
  EXPECT_TRUE(linhas[2].Registrado());
  EXPECT_EQ(bb.Lista("POST", "/cobrancas/v2/boletos").size(), 4u);
}

TEST_P(IntegracaoBancos, CicloAutomaticoSoPegaNotasAutorizadas) {
  Sql("UPDATE TABSIT_001 SET REG_AUTO = 'S' WHERE CODIGO = '01'");
  Sql("INSERT INTO NOTA_001 (FATURA, PROTOCOLO_NFE, IMPRESSO) VALUES ('000103', '135260000001', 'S')");
  Sql("INSERT INTO NOTA_001 (FATURA, PROTOCOLO_NFE, IMPRESSO) VALUES ('000104', '', 'S')");
  Parcela("000104/01", "00002", 99.00, "2027-01-15", "", 0);
  Sql("UPDATE RECEBER_001 SET BANCO = '001' WHERE NUMERO IN ('000103/01', '000104/01')");
  bancoapi::TSessaoBanco s(Enderecos());
  auto p = EnvioBB();
  p.Bordero = "9";
  std::vector<integracao::TLinhaBordero> linhas;
  EXPECT_EQ(integracao::CicloAutomatico(s, p, linhas).Registrados, 1);
  ASSERT_EQ(linhas.size(), 1u);
  EXPECT_EQ(linhas[0].Numero, "000103/01");
  EXPECT_EQ(Linhas("SELECT NUMERO, BORDERO FROM RECEBER_001 WHERE NUMERO IN ('000103/01', '000104/01') ORDER BY NUMERO"),
            "000103/01|9\n000104/01|0\n");
}

class IntegracaoRetorno : public IntegracaoBancos {
protected:
  void SetUp() override {
    IntegracaoBancos::SetUp();
    if (IsSkipped()) return;
    Sql("INSERT INTO OCORRENCIA_001 (CODIGO, BANCO, TIPO, CARTEIRA, MOTIVO, DESCRICAO, OPERACAO, SITUACAO, HISTORICO,"
        " BAIXA, LANCA, CONTAB) VALUES ('06', '001', 'E', '17', '0', 'LIQUIDACAO', 'C', '05', '', 'S', 'S', 'S')");
    Parametro("FIN", 30, "S");
    Parametro("FIN", 40, "N");
    for (const char* s : {"000101/01|00012345670000010111", "000101/02|00012345670000010112",
                          "000102/01|00012345670000011021", "000201/01|I0101", "000201/02|I0102", "000202/01|I0201"}) {
      const std::string t(s);
      const std::string numero = t.substr(0, 9), id = t.substr(10);
      Sql("UPDATE RECEBER_001 SET BANCO = '" + std::string(id[0] == 'I' ? "077" : "001") + "', ID_REGISTRO = '" + id +
          "' WHERE NUMERO = '" + numero + "'");
    }
  }
  static std::string Boleto(const char* id, const char* mov, const char* cred, const char* valor, const char* estado) {
    return std::string(R"({"numeroBoletoBB":")") + id + R"(","dataMovimento":")" + mov + R"(","dataCredito":")" +
           cred + R"(","valorPago":)" + valor + R"(,"codigoEstadoTituloCobranca":)" + estado + "}";
  }
};

TEST_P(IntegracaoRetorno, PagosEmDuasPaginasBaixamComUmMovimentoPorDataEClasse) {
  EXPECT_EQ(Linhas("SELECT ID_REGISTRO FROM RECEBER_001 WHERE NUMERO = '000102/01'"), "00012345670000011021\n");
  bb.Paginas[""] = R"({"indicadorContinuidade":"S","proximoIndice":300,"boletos":[)" +
                   Boleto("00012345670000010111", "15.12.2026", "16.12.2026", "1500", "6") + "," +
                   Boleto("00012345670000010112", "15.12.2026", "16.12.2026", "1500.00", "6") + "]}";
  bb.Paginas["300"] = R"({"indicadorContinuidade":"N","proximoIndice":0,"boletos":[)" +
                      Boleto("00012345670000011021", "16.12.2026", "17.12.2026", "990.00", "6") + "," +
                      Boleto("00012345670000099999", "16.12.2026", "17.12.2026", "10.00", "6") + "," +
                      Boleto("00012345670000010111", "16.12.2026", "17.12.2026", "1500", "7") + "]}";
  bb.Recusa401 = 1;  // the first query also renews the token
  bancoapi::TSessaoBanco s(Enderecos());
  integracao::TParamRetornoApi p{"54321-0", "17", EncodeDate(2026, 12, 15), EncodeDate(2026, 12, 20)};
  auto r = integracao::Sincroniza(s, p);
  EXPECT_TRUE(r.Avisos.empty());
  EXPECT_EQ(r.Baixados, 3);
  EXPECT_EQ(r.Movimentos, 2);
  std::string lista;
  for (const auto& l : r.Linhas)
    lista += std::string(l.CodOcorr + "|" + l.Numero + "|" + l.Nr_Banco + "|" + FormatFloat("0.00", l.VlrPago)) + "\n";
  EXPECT_EQ(lista,
            "06|000101/01|10111|1500,00\n06|000101/02|10112|1500,00\n06|000102/01|11021|990,00\n"
            "00||99999|10,00\n");
  EXPECT_EQ(r.Linhas[3].Ocorrencia, "NOSSO NUMERO NAO ENCONTRADO");
  // The excess over the open value becomes interest.
  EXPECT_EQ(Linhas("SELECT NUMERO, VALOR_PAGO, JUROS, SITUACAO FROM RECEBER_001 WHERE BORDERO = 7 ORDER BY NUMERO"),
            "000101/01|1500,00|0,00|05\n000101/02|1500,00|0,00|05\n000102/01|990,00|9,45|05\n");
  EXPECT_EQ(Linhas("SELECT NUMERO, JUROS, VALOR_PAGO, COMISSAO, DT_CONT, DT_PAGTO FROM RECEBERB_001"
                   " WHERE NUMERO = '000102/01' ORDER BY COMISSAO, JUROS"),
            "000102/01|0,00|9,45|N|2026-12-17|2026-12-16\n"
            "000102/01|9,45|0,00|N|2026-12-17|2026-12-16\n"
            "000102/01|0,00|980,55|S|2026-12-17|2026-12-16\n");
  EXPECT_EQ(Linhas("SELECT DT_CONT, VALOR, GRUPO, DOCTO FROM CONTACOR_001 ORDER BY DT_CONT"),
            "2026-12-16|3000,00|000100|API\n2026-12-17|990,00|000100|API\n");
  // Both settlements of a day share their movement's number.
  EXPECT_EQ(Conta("RECEBERB_001", "LANCAMENTO NOT IN (SELECT LANCAMENTO FROM CONTACOR_001)"), 0);
  EXPECT_EQ(Linhas("SELECT TIPO, VALOR FROM CONTABIL_001 ORDER BY VALOR"), "RR|980,55\nRR|1500,00\nRR|1500,00\n");
  auto gets = bb.Lista("GET", "/cobrancas/v2/boletos");
  ASSERT_EQ(gets.size(), 3u);
  EXPECT_NE(gets[0].Consulta.find("agenciaBeneficiario=4321&"), std::string::npos) << gets[0].Consulta;
  EXPECT_NE(gets[0].Consulta.find("contaBeneficiario=54321&"), std::string::npos);
  EXPECT_EQ(gets[2].Caminho, "/cobrancas/v2/boletos/");
  EXPECT_NE(gets[2].Consulta.find("indice=300"), std::string::npos);

  // Asking again settles nothing twice.
  auto r2 = integracao::Sincroniza(s, p);
  EXPECT_EQ(r2.Baixados, 0);
  EXPECT_EQ(Conta("CONTACOR_001"), 2);
  EXPECT_EQ(Conta("RECEBERB_001"), 5);
}

TEST_P(IntegracaoRetorno, InterPaginasIntervaloEErros) {
  Sql("INSERT INTO OCORRENCIA_001 (CODIGO, BANCO, TIPO, CARTEIRA, MOTIVO, DESCRICAO, OPERACAO, SITUACAO, HISTORICO,"
      " BAIXA, LANCA, CONTAB) VALUES ('06', '077', 'E', '112', '0', 'LIQUIDACAO', 'C', '', '', 'S', 'S', 'N')");
  inter.Paginas[""] = R"({"totalPages":2,"content":[{"nossoNumero":"I0101","situacao":"PAGO",)"
                      R"("dataHoraSituacao":"2026-12-16T10:00:00","valorTotalRecebimento":"300.00"}]})";
  inter.Paginas["1"] = R"({"totalPages":2,"content":[{"nossoNumero":"I0201","situacao":"PAGO",)"
                       R"("dataHoraSituacao":"2026-12-16T11:00:00","valorTotalRecebimento":120.5},)"
                       R"({"nossoNumero":"I0102","situacao":"A_RECEBER","valorTotalRecebimento":300}]})";
  bancoapi::TSessaoBanco s(Enderecos());
  integracao::TParamRetornoApi p{"77001-1", "112", EncodeDate(2026, 12, 15), EncodeDate(2026, 12, 21)};
  try {
    integracao::Sincroniza(s, p);
    ADD_FAILURE() << "aceitou 6 dias";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "Intervalo de pagamentos maior que 5 dias.\rImpossível continuar.");
  }
  p.Ate = EncodeDate(2026, 12, 20);
  auto r = integracao::Sincroniza(s, p);
  EXPECT_EQ(r.Baixados, 2);
  EXPECT_EQ(Linhas("SELECT DT_CONT, VALOR FROM CONTACOR_001"), "2026-12-16|420,50\n");
  EXPECT_EQ(Conta("CONTABIL_001"), 0);
  auto gets = inter.Lista("GET", "/cobranca/v2/boletos");
  ASSERT_EQ(gets.size(), 2u);
  EXPECT_EQ(gets[0].Consulta.find("paginaAtual"), std::string::npos);
  EXPECT_NE(gets[1].Consulta.find("paginaAtual=1"), std::string::npos);

  // A bank error is a notice; nothing is settled.
  inter.Paginas.erase("");
  auto r2 = integracao::Sincroniza(s, p);
  ASSERT_EQ(r2.Avisos.size(), 1u);
  EXPECT_EQ(r2.Avisos[0].substr(0, 12), "Codigo: 404\r");
  EXPECT_EQ(Conta("CONTACOR_001"), 1);
}

class PagamentoLoteApi : public IntegracaoBancos {
protected:
  void SetUp() override {
    IntegracaoBancos::SetUp();
    if (IsSkipped()) return;
    cliente.Grava(pastaCert + "/certificado_001.pem");
    Sql("UPDATE ENTIDADE_001 SET CNPJ = '33.444.555/0001-66', TIPO = '2' WHERE CODCLI = '00003'");
    Sql("INSERT INTO HISTCP_001 (HISTORICO, DESCRICAO, SITUACAO, TIPO) VALUES ('0020', 'FORNECEDORES', 'N', '01')");
    Sql("INSERT INTO HISTCP_001 (HISTORICO, DESCRICAO, SITUACAO, TIPO) VALUES ('0030', 'IMPOSTOS', 'N', '02')");
    Titulo("000501", 1200.00, "00193373700000001000500940144816060680935031", "2027-01-05", "0020");
    Titulo("000502", 350.40, "23791373700000350400500940144816060680935031", "2027-01-06", "0020");
    Titulo("000503", 80.00, "23791373700000080000500940144816060680935031", "2027-01-07", "0020");
  }
  void Titulo(const std::string& ap, double valor, const std::string& barra, const std::string& vencto,
              const std::string& hist) {
    char v[32];
    snprintf(v, sizeof v, "%.2f", valor);
    Sql("INSERT INTO PAGTO_001 (NUM_AP, CODCRE, DT_EMI, DT_VEN, VALOR, DESCONTO, JUROS, VAL_PAG, VAL_DEV, BARRA, DUPLI,"
        " HISTORICO, STATUS, BLOQUEIO, SITUACAO, LOTE) VALUES ('" + ap + "', '00003', '2026-12-01', '" + vencto + "', " +
        v + ", 0, 0, 0, 0, '" + barra + "', 'NF" + ap + "', '" + hist + "', 'N', 'N', '01', '12')");
  }
  bancoapi::TEnderecos EnderecosPagamento() {
    auto e = Enderecos();
    e.BBToken = pag.Base() + "/oauth/token";
    e.BBPagamentos = pag.Base() + "/pagamentos-lote/v1";
    const std::string ca = std::string(InstallDir()) + "pag-ca.pem";
    std::ofstream(ca) << LeTexto(pag.Ca());
    e.CAFile = ca;
    return e;
  }
  pagamentoapi::TParamLoteApi Lote() {
    return {"12", "54321-0", "4321-5", "05", EncodeDate(2026, 12, 18)};
  }
  teste::BancoFake pag{&cliente};
};

TEST_P(PagamentoLoteApi, LoteAceitoEhLiberadoComOVereditoDeCadaAp) {
  pag.RecusaNumero = "000503";
  bancoapi::TSessaoBanco s(EnderecosPagamento());
  const auto r = pagamentoapi::TransmiteLote(s, Lote());
  EXPECT_TRUE(r.Liberado);
  EXPECT_EQ(r.Mensagem, "Processo concluído.\r\nEnviadas: 2\r\nRejeitadas: 1");
  EXPECT_EQ(Linhas("SELECT NUM_AP, REGISTRO, SITUACAO FROM PAGTO_001 ORDER BY NUM_AP"),
            "000501|0|05\n000502|0|05\n000503|5|01\n");
  auto lotes = pag.Lista("POST", "/pagamentos-lote/v1/lotes-boletos");
  ASSERT_EQ(lotes.size(), 1u);
  const auto j = nlohmann::json::parse(lotes[0].Corpo);
  EXPECT_EQ(j["numeroRequisicao"], 12);
  EXPECT_EQ(j["codigoContrato"], 1234567);
  EXPECT_EQ(j["numeroAgenciaDebito"], 4321);
  EXPECT_EQ(j["numeroContaCorrenteDebito"], 54321);
  EXPECT_EQ(j["digitoVerificadorContaCorrenteDebito"], "0");
  ASSERT_EQ(j["lancamentos"].size(), 3u);
  EXPECT_EQ(j["lancamentos"][0]["dataPagamento"], 5012027);  // 05/01/2027 loses the day's zero
  EXPECT_DOUBLE_EQ(j["lancamentos"][2]["valorPagamento"].get<double>(), 350.4);  // by barcode
  EXPECT_EQ(j["lancamentos"][0]["documentoBeneficiario"], 33444555000166);
  EXPECT_EQ(lotes[0].ChaveApp, "chave-dev-bb");
  auto lib = pag.Lista("POST", "/pagamentos-lote/v1/liberar-pagamentos");
  ASSERT_EQ(lib.size(), 1u);
  EXPECT_EQ(lib[0].Corpo, R"({"numeroRequisicao":12,"indicadorFloat":"N"})");
  // The accepted ones cannot be sent again.
  try {
    pagamentoapi::TransmiteLote(s, Lote());
    ADD_FAILURE() << "reenviou";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "Remessa com AP já registrada. Impossível continuar.");
  }
}

TEST_P(PagamentoLoteApi, RecusasAntesDoEnvioELoteRejeitado) {
  bancoapi::TSessaoBanco s(EnderecosPagamento());
  auto p = Lote();
  p.Situacao = "";
  struct Caso {
    std::string sql, msg;
  } const casos[] = {
      {"", "Situação inválida. Impossível continuar."},
      {"UPDATE PAGTO_001 SET HISTORICO = '0030' WHERE NUM_AP = '000503'", "Remessa com Boletos e Guias. Impossível continuar."},
      {"UPDATE PAGTO_001 SET DT_VEN = '2026-12-17' WHERE NUM_AP = '000503'", "Registro no lote vencido. Impossível continuar."},
      {"UPDATE PAGTO_001 SET BARRA = '' WHERE NUM_AP = '000503'", "Registro com barra em branco. Impossível continuar."},
  };
  for (const auto& c : casos) {
    if (!c.sql.empty()) {
      Sql(c.sql);
      p = Lote();
    }
    try {
      pagamentoapi::TransmiteLote(s, p);
      ADD_FAILURE() << c.msg;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message, c.msg);
    }
    Sql("UPDATE PAGTO_001 SET HISTORICO = '0020', DT_VEN = '2027-01-07', BARRA = '237913737' WHERE NUM_AP = '000503'");
  }
  EXPECT_TRUE(pag.Lista().empty());  // nothing was sent
  pag.EstadoLote = 7;
  const auto r = pagamentoapi::TransmiteLote(s, Lote());
  EXPECT_EQ(r.Mensagem, "Lote rejeitado.");
  EXPECT_FALSE(r.Liberado);
  EXPECT_EQ(Conta("PAGTO_001", "REGISTRO IS NOT NULL AND REGISTRO <> ''"), 0);
  EXPECT_TRUE(pag.Lista("POST", "/pagamentos-lote/v1/liberar").empty());
}

// The screen, from its menu entry: a batch registered with PIX at Banco do Brasil, then its paid
// boletos brought back on "Retorno".
TEST_P(IntegracaoRetorno, TelaRegistraESincroniza) {
  Entra("MASTER");
  auto e = Enderecos();
  for (const auto& [k, v] : std::vector<std::pair<const char*, std::string>>{{"BB_COBRANCA", e.BBCobranca},
                                                                             {"BB_TOKEN", e.BBToken},
                                                                             {"BANCOS_CA", e.CAFile}})
    Funcoes::GravaIni("Servicos", k, v, "VX.INI");
  Sql("UPDATE RECEBER_001 SET ID_REGISTRO = NULL WHERE BORDERO = 7");
  Sql("UPDATE RECEBER_001 SET DT_VENCTO = '" + std::string(FormatDateTime("yyyy-mm-dd", Date() + 10)) +
      "' WHERE BORDERO = 7");
  TForm* f = AbreTela("modBankCollection", "TFmEscIntegra");
  ASSERT_NE(f, nullptr);
  auto* paginas = C<TPageControl>(f, "PageControl1");
  paginas->SetActivePage(C<TTabSheet>(f, "TabRegistro"));
  Escreve(f, "EdtBordero", "7");
  Passa(f, "EdtBordero", "EdtConta");
  Escreve(f, "EdtConta", "54321-0");
  EXPECT_EQ(Le(f, "Edt_banco"), "001");
  Escreve(f, "EdtCarteira", "17");
  Passa(f, "EdtCarteira", "EdtProtesto");
  EXPECT_EQ(Le(f, "EdtVarCart1"), "19");
  auto* tb = dynamic_cast<TDataSet*>(f->FindComponent("TbBordero"));
  ASSERT_EQ(tb->RecordCount(), 3);
  C<TCheckBox>(f, "CbPixAuto")->SetChecked(true);
  driver->Shown.clear();
  Clica(f, "BtnEnviar");
  EXPECT_EQ(Mostrados(), (std::vector<std::string>{"Duplicatas registradas com sucesso!"}));
  tb->First();
  EXPECT_EQ(std::string(tb->FieldByName("REGISTRO")->AsString()), "Sim");
  EXPECT_EQ(std::string(tb->FieldByName("PIX")->AsString()), "Sim");
  EXPECT_EQ(Conta("RECEBER_001", "BORDERO = 7 AND ID_REGISTRO IS NOT NULL AND URL_PIX IS NOT NULL"), 3);
  EXPECT_EQ(Linhas("SELECT CONTA, CARTEIRA FROM BORDERO_001 WHERE NUMERO = 7"), "54321-0|17\n");

  // Automatic registration: a cycle at once (the registered rows are left alone), the manual buttons
  // off and the 15-minute timer on until the box is unticked.
  auto* automatico = C<TCheckBox>(f, "CbRegistroAut");
  Clica(f, "CbRegistroAut");
  EXPECT_TRUE(automatico->Checked());
  EXPECT_FALSE(C<TControl>(f, "BtnEnviar")->Enabled());
  auto* timer = dynamic_cast<TTimer*>(f->FindComponent("Timer1"));
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->Enabled());
  EXPECT_EQ(timer->Interval(), 900000);
  EXPECT_EQ(bb.Lista("POST", "/cobrancas/v2/boletos").size(), 3u);  // nothing sent again
  Clica(f, "CbRegistroAut");
  EXPECT_FALSE(timer->Enabled());
  EXPECT_TRUE(C<TControl>(f, "BtnEnviar")->Enabled());

  bb.Paginas[""] = R"({"indicadorContinuidade":"N","boletos":[)" +
                   Boleto("00012345670000012345", "15.12.2026", "16.12.2026", "1500", "6") + "]}";
  paginas->SetActivePage(C<TTabSheet>(f, "TabRetorno"));
  Escreve(f, "EdtPagIni", "15/12/2026");
  Escreve(f, "EdtPagFim", "20/12/2026");
  Escreve(f, "EdtRetConta", "54321-0");
  Escreve(f, "EdtRetCarteira", "17");
  EXPECT_EQ(Le(f, "EdtRetBanco"), "001");
  Clica(f, "BtnVerBaixas");
  // No accounting accounts in this company: the posting says so and the settlement goes on.
  EXPECT_EQ(Mostrados(), (std::vector<std::string>{"Conta Débito não encontrada para lançamento Contábil. '54321-0'",
                                                   "Conta Crédito não encontrada para lançamento Contábil. '00001'"}));
  auto* ler = dynamic_cast<TDataSet*>(f->FindComponent("TbLer"));
  ASSERT_EQ(ler->RecordCount(), 1);
  EXPECT_EQ(std::string(ler->FieldByName("Numero")->AsString()), "000101/01");
  EXPECT_EQ(std::string(ler->FieldByName("Ocorrencia")->AsString()), "LIQUIDACAO");
  EXPECT_EQ(Conta("CONTACOR_001"), 1);
  // A range above five days is refused before any request.
  Escreve(f, "EdtPagFim", "21/12/2026");
  Clica(f, "BtnVerBaixas");
  EXPECT_EQ(Mostrados(), (std::vector<std::string>{"Intervalo de pagamentos maior que 5 dias.\rImpossível continuar."}));
  f->Close();
}

// "Seleção": an instalment without a batch joins a new one; "Excluir Dup." with nothing ticked takes
// the current row out again, and a registered one is refused.
TEST_P(IntegracaoBancos, TelaSelecaoGravaEExclui) {
  Entra("MASTER");
  TForm* f = AbreTela("modBankCollection", "TFmEscIntegra");
  ASSERT_NE(f, nullptr);
  Escreve(f, "DatEmiIni", "01/12/2026");
  Escreve(f, "DatEmiFin", "01/12/2026");
  Clica(f, "BtnConsultar");
  auto* tb = dynamic_cast<TDataSet*>(f->FindComponent("TbGrava"));
  ASSERT_EQ(tb->RecordCount(), 1);  // "Sem Bordero"
  EXPECT_EQ(std::string(tb->FieldByName("Numero")->AsString()), "000103/01");
  tb->Edit();
  tb->FieldByName("Grava")->SetAsString("S");
  tb->Post();
  driver->Answer(mbYes);
  Clica(f, "BtnGravar");
  const std::string bordero = Valor("SELECT BORDERO FROM RECEBER_001 WHERE NUMERO = '000103/01'");
  EXPECT_NE(bordero, "0");
  EXPECT_EQ(std::stoi(Le(f, "EdtBordero")), std::stoi(bordero));
  auto* lista = dynamic_cast<TDataSet*>(f->FindComponent("TbBordero"));
  ASSERT_EQ(lista->RecordCount(), 1);
  lista->Edit();
  lista->FieldByName("SEL")->SetAsString("N");
  lista->Post();
  Clica(f, "BtnExcluir");
  EXPECT_EQ(Valor("SELECT BORDERO FROM RECEBER_001 WHERE NUMERO = '000103/01'"), "0");
  EXPECT_EQ(lista->RecordCount(), 0);

  // A registered instalment stays.
  Sql("UPDATE RECEBER_001 SET ID_REGISTRO = 'X1' WHERE NUMERO = '000101/01'");
  Escreve(f, "EdtBordero", "7");
  Passa(f, "EdtBordero", "EdtConta");
  ASSERT_EQ(lista->RecordCount(), 3);
  lista->First();
  driver->Shown.clear();
  Clica(f, "BtnExcluir");
  EXPECT_EQ(Mostrados(), (std::vector<std::string>{"Duplicata 000101/01 já registrada.\rImpossível excluir."}));
  EXPECT_EQ(Conta("RECEBER_001", "BORDERO = 7"), 3);
  f->Close();
}

}  // namespace

VX_DB_SERVERS(PagamentoLoteApi);
VX_DB_SERVERS(IntegracaoBancos);
VX_DB_SERVERS(IntegracaoRetorno);
