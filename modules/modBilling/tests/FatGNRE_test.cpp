// The GNRE guides: the lot messages of both layouts checked against the official schemas, the states'
// extra fields, the lot results of both layouts from fixtures; on the seeded company, the guide list,
// the generation of guide payables with their cost-centre split and accounting, the zeroing of the
// DIFAL, the printed guide, and lots sent to a stand-in GNRE service whose results write barcode,
// digitable line and interest to the guides.
#include <gtest/gtest.h>

#include <filesystem>

#include "Faturamento.h"
#include "Funcoes/Arquivos.h"
#include "Gnre/GnreServico.h"
#include "GnreFake.h"
#include "NFe/Esquema.h"
#include "support/certificado_teste.h"
#include "vcl/report.h"

using vcl::String;

namespace {

const char* const kChave101 = "41240212345678000195550010000001011000001012";
const char* const kChave102 = "41240212345678000195550010000001021000001029";

// The authorised NF-e of an invoice to a final consumer in Curitiba, with its DIFAL and FCP.
std::string NotaXml(const std::string& chave, const std::string& difal, const std::string& fcp,
                const std::string& dest = "<CPF>12345678909</CPF>") {
  return "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe><infNFe Id=\"NFe" + chave +
         "\" versao=\"4.00\"><emit><CNPJ>12345678000195</CNPJ><xNome>MALHARIA MODELO &amp; CIA LTDA</xNome><enderEmit>"
         "<xLgr>RUA DAS FIANDEIRAS</xLgr><nro>100</nro><xBairro>BRAS</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun>"
         "<UF>SP</UF><CEP>01001000</CEP></enderEmit><IE>110042490114</IE></emit><dest>" + dest +
         "<xNome>MARIA DA SILVA</xNome><enderDest><xLgr>RUA DAS FLORES</xLgr><nro>12</nro><xBairro>CENTRO</xBairro>"
         "<cMun>4106902</cMun><xMun>CURITIBA</xMun><UF>PR</UF><CEP>80010000</CEP></enderDest><indIEDest>9</indIEDest>"
         "</dest><total><ICMSTot><vBC>100.00</vBC><vFCPUFDest>" + fcp + "</vFCPUFDest><vICMSUFDest>" + difal +
         "</vICMSUFDest></ICMSTot></total></infNFe></NFe><protNFe versao=\"4.00\"><infProt><chNFe>" + chave +
         "</chNFe></infProt></protNFe></nfeProc>";
}

std::string Esquemas() { return std::string(VX_BILLING_DADOS) + "/gnre/"; }

// Every configuration flag required, the value as the principal.
std::string ConfigTudo(const char* valor = "P") {
  std::string r = "<ns1:TConfigUf xmlns:ns1=\"http://www.gnre.pe.gov.br\"><ns1:situacaoConsulta><ns1:codigo>450"
                  "</ns1:codigo></ns1:situacaoConsulta>";
  for (const char* f : {"exigeUfFavorecida", "exigeReceita", "exigeDetalhamentoReceita", "exigeProduto",
                        "exigeContribuinteEmitente", "exigeDocumentoOrigem", "exigeDataVencimento",
                        "exigeContribuinteDestinatario", "exigeDataPagamento", "exigePeriodoReferencia",
                        "exigePeriodoApuracao", "exigeParcela", "exigeConvenio"})
    r += std::string("<ns1:") + f + " campo=\"x\">S</ns1:" + f + ">";
  return r + "<ns1:valorExigido>" + valor + "</ns1:valorExigido><ns1:tiposDocumentosOrigem><ns1:tipoDocumentoOrigem>"
             "<ns1:codigo>24</ns1:codigo><ns1:descricao>Chave da NF-e</ns1:descricao></ns1:tipoDocumentoOrigem>"
             "</ns1:tiposDocumentosOrigem></ns1:TConfigUf>";
}

gnre::TLoteGnre Lote(const std::string& uf, bool v20, const std::string& ambiente = "2") {
  gnre::TLoteGnre l;
  l.Uf = uf;
  l.Ambiente = ambiente;
  l.V20 = v20;
  l.Fatura = "000101";
  l.NFe = NotaXml(kChave101, "30.00", "5.00");
  gnre::TGuiaLote g;
  g.Receita = "100102";
  g.NumAp = "000001";
  g.DtEmi = vcl::EncodeDate(2024, 3, 15);
  g.VenOri = vcl::EncodeDate(2024, 4, 10);
  g.DtVen = vcl::EncodeDate(2024, 4, 10);
  g.Valor = 30;
  l.Guias.push_back(g);
  return l;
}

// The lot as a document the schema reads (the data element alone).
std::string Valida(const std::string& lote, bool v20) {
  return std::string(NFe::ValidaXml(lote, Esquemas() + (v20 ? "lote_gnre_v2.00.xsd" : "lote_gnre_v1.00.xsd")));
}

}  // namespace

TEST(GnreLote, CamposExtrasPorEstadoLeiauteEAmbiente) {
  struct Caso {
    const char *uf, *amb;
    bool v20;
    const char *codigo, *tipo;
  };
  for (const Caso& c : {Caso{"AP", "1", false, "47", "T"}, Caso{"AP", "2", false, "49", "T"},
                        Caso{"RS", "1", false, "74", "T"}, Caso{"RS", "2", false, "91", "T"},
                        Caso{"RS", "1", true, "91", "T"}, Caso{"RJ", "1", false, "132", "D"},
                        Caso{"RJ", "1", true, "", ""}, Caso{"RN", "2", true, "97", "T"}, Caso{"AL", "1", true, "", ""},
                        Caso{"SP", "1", false, "", ""}, Caso{"DF", "2", false, "", ""}}) {
    const gnre::TCampoExtra e = gnre::CampoExtra(c.uf, c.v20, c.amb);
    EXPECT_EQ(e.Codigo, c.codigo) << c.uf << " " << c.amb << " " << c.v20;
    EXPECT_EQ(e.Tipo, c.tipo) << c.uf;
  }
}

// Layout 1.00: every field required and no registration in the state gives the emitter from the NF-e;
// a registration replaces it; an emitter not required leaves out value, due date and document.
TEST(GnreLote, Leiaute100ValidoNoEsquema) {
  gnre::TLoteGnre l = Lote("PR", false);
  int consultas = 0;
  const std::string tudo = gnre::MontaLote(l, [&](const String& r) {
    ++consultas;
    EXPECT_EQ(r, "100102");
    return ConfigTudo();
  });
  EXPECT_EQ(consultas, 1);
  EXPECT_EQ(Valida(tudo, false), "") << tudo;
  for (const char* parte : {"<c01_UfFavorecida>PR</c01_UfFavorecida><c02_receita>100102</c02_receita>"
                            "<c25_detalhamentoReceita>000055</c25_detalhamentoReceita><c26_produto>34</c26_produto>"
                            "<c27_tipoIdentificacaoEmitente>1</c27_tipoIdentificacaoEmitente>"
                            "<c03_idContribuinteEmitente><CNPJ>12345678000195</CNPJ></c03_idContribuinteEmitente>"
                            "<c28_tipoDocOrigem>10</c28_tipoDocOrigem><c04_docOrigem>000101</c04_docOrigem>"
                            "<c06_valorPrincipal>30.00</c06_valorPrincipal><c14_dataVencimento>2024-04-10"
                            "</c14_dataVencimento><c16_razaoSocialEmitente>MALHARIA MODELO &amp; CIA LTDA",
                            "<c19_municipioEmitente>50308</c19_municipioEmitente>",
                            "<c35_idContribuinteDestinatario><CPF>12345678909</CPF>",
                            "<c38_municipioDestinatario>06902</c38_municipioDestinatario>",
                            "<c05_referencia><periodo>0</periodo><mes>04</mes><ano>2024</ano><parcela>1</parcela>",
                            "<campoExtra><codigo>66</codigo><tipo>T</tipo><valor>" })
    EXPECT_NE(tudo.find(parte), std::string::npos) << parte << "\n" << tudo;
  EXPECT_NE(tudo.find(std::string("<valor>") + kChave101 + "</valor>"), std::string::npos);

  l.InscricaoUF = "9012345678";
  const std::string inscrito = gnre::MontaLote(l, [](const String&) { return ConfigTudo("T"); });
  EXPECT_EQ(Valida(inscrito, false), "") << inscrito;
  EXPECT_NE(inscrito.find("<c10_valorTotal>30.00</c10_valorTotal><c14_dataVencimento>2024-04-10</c14_dataVencimento>"
                          "<c17_inscricaoEstadualEmitente>9012345678</c17_inscricaoEstadualEmitente>"),
            std::string::npos)
      << inscrito;
  EXPECT_EQ(inscrito.find("c16_razaoSocialEmitente"), std::string::npos);

  const std::string semEmitente = gnre::MontaLote(l, [](const String&) {
    std::string c = ConfigTudo();
    return c.replace(c.find("exigeContribuinteEmitente campo=\"x\">S"), 38, "exigeContribuinteEmitente campo=\"x\">N");
  });
  for (const char* ausente : {"c04_docOrigem", "c06_valorPrincipal", "c14_dataVencimento", "c17_"})
    EXPECT_EQ(semEmitente.find(ausente), std::string::npos) << ausente;

  // Rio de Janeiro: extra field 132 of type "D" with the generation date.
  l = Lote("RJ", false);
  const std::string rj = gnre::MontaLote(l, [](const String&) { return ConfigTudo(); });
  EXPECT_NE(rj.find("<campoExtra><codigo>132</codigo><tipo>D</tipo><valor>2024-03-15</valor></campoExtra>"),
            std::string::npos)
      << rj;
  EXPECT_EQ(Valida(rj, false), "") << rj;
}

// Layout 2.00: the document of origin is the key when the state's type says so; two guides of two
// revenues query the configuration twice, two of one revenue once.
TEST(GnreLote, Leiaute200ValidoNoEsquema) {
  gnre::TLoteGnre l = Lote("PR", true);
  l.Guias.push_back(l.Guias[0]);
  l.Guias[1].Receita = "100129";
  l.Guias[1].Valor = 5;
  std::vector<std::string> consultas;
  const std::string lote = gnre::MontaLote(l, [&](const String& r) {
    consultas.push_back(r);
    return ConfigTudo();
  });
  EXPECT_EQ(consultas, (std::vector<std::string>{"100102", "100129"}));
  EXPECT_EQ(Valida(lote, true), "") << lote;
  for (const char* parte :
       {"<TLote_GNRE xmlns=\"http://www.gnre.pe.gov.br\" versao=\"2.00\"><guias><TDadosGNRE versao=\"2.00\">"
        "<ufFavorecida>PR</ufFavorecida><tipoGnre>0</tipoGnre><contribuinteEmitente><identificacao><CNPJ>"
        "12345678000195</CNPJ></identificacao>",
        "<cep>01001000</cep></contribuinteEmitente><itensGNRE><item><receita>100102</receita>",
        "<documentoOrigem tipo=\"24\">41240212345678000195550010000001011000001012</documentoOrigem><produto>34",
        "<referencia><periodo>1</periodo><mes>04</mes><ano>2024</ano><parcela>1</parcela></referencia>",
        "<valor tipo=\"11\">30.00</valor><convenio>123</convenio>",
        "<camposExtras><campoExtra><codigo>66</codigo><valor>",
        "</itensGNRE><valorGNRE>5.00</valorGNRE><dataPagamento>2024-04-10</dataPagamento>"})
    EXPECT_NE(lote.find(parte), std::string::npos) << parte << "\n" << lote;

  l.Guias[1].Receita = "100102";
  consultas.clear();
  gnre::MontaLote(l, [&](const String& r) {
    consultas.push_back(r);
    return ConfigTudo();
  });
  EXPECT_EQ(consultas.size(), 1u);
  // Rio de Janeiro carries no extra field in 2.00.
  l = Lote("RJ", true);
  EXPECT_EQ(gnre::MontaLote(l, [](const String&) { return ConfigTudo(); }).find("campoExtra"), std::string::npos);
}

TEST(GnreResultado, LeiautesDeRetorno) {
  const std::string texto = vcl::ReadFileBytes(std::string(VX_BILLING_DADOS) + "/gnre_resultado_v1.txt");
  std::string escapado;
  for (char c : texto) escapado += c == '&' ? "&amp;" : c == '<' ? "&lt;" : std::string(1, c);
  const std::string v1 = "<ns1:TResultLote_GNRE xmlns:ns1=\"http://www.gnre.pe.gov.br\"><ns1:situacaoProcess>"
                         "<ns1:codigo>402</ns1:codigo></ns1:situacaoProcess><ns1:resultado>" + escapado +
                         "</ns1:resultado></ns1:TResultLote_GNRE>";
  auto r1 = gnre::LeResultado(v1, false);
  ASSERT_EQ(r1.size(), 2u);  // the header is skipped, the trailer ends the reading
  EXPECT_EQ(r1[0].Receita, "100102");
  EXPECT_EQ(r1[0].Documento, "000101");
  EXPECT_EQ(r1[0].Linha, "858000000003000000000000000000000000000000000000");
  EXPECT_EQ(r1[0].Barra, "85800000000305000000000000000000000000000001");
  EXPECT_EQ(r1[1].Documento, "000000");
  EXPECT_DOUBLE_EQ(gnre::ValorDaBarra(r1[0].Barra), 30.5);
  EXPECT_DOUBLE_EQ(gnre::ValorDaBarra(r1[1].Barra), 5);

  const std::string v2 = vcl::ReadFileBytes(std::string(VX_BILLING_DADOS) + "/gnre_resultado_v2.xml");
  EXPECT_EQ(gnre::Codigo(v2), 402);
  auto r2 = gnre::LeResultado(v2, true);
  ASSERT_EQ(r2.size(), 3u);
  EXPECT_EQ(r2[0].Documento, "000102");  // the NF-e key's invoice number
  EXPECT_EQ(r2[0].Receita, "100102");
  EXPECT_EQ(r2[1].Barra, "123");
  EXPECT_EQ(r2[2].Documento, "000104");
  EXPECT_EQ(r2[2].Linha, "858000000001111111111111111111111111111111111111");

  EXPECT_EQ(gnre::LinhaEspacada("858000000003000000000000000000000000000000000001"),
            "85800000000 3 00000000000 0 00000000000 0 00000000000 1");
  try {
    gnre::Codigo("<a><codigo>x1</codigo></a>");
    ADD_FAILURE();
  } catch (const gnre::EGnre& e) {
    EXPECT_STREQ(e.what(), "Erro na leitura do XML.");
    EXPECT_TRUE(e.Erro);
  }
}

// ---------------------------------------------------------------- the screen

class FatGNRETest : public FaturamentoTest {
protected:
  void SetUp() override {
    FaturamentoTest::SetUp();
    if (IsSkipped()) return;
    gnre::EsperaResultadoMs = 0;
    Parametro("FIN", 30, "S");  // financial accounting on
    fake = std::make_unique<gnretest::TGnreFake>();
    for (const char* f : {"exigeUfFavorecida", "exigeReceita", "exigeContribuinteEmitente", "exigeDocumentoOrigem",
                          "exigeDataVencimento", "exigeContribuinteDestinatario", "exigePeriodoReferencia"})
      fake->Flag(f, "S");
    const std::filesystem::path certs = std::filesystem::path(pasta) / "certificados";
    std::filesystem::create_directories(certs);
    vcl::WriteFileBytes((certs / "empresa.pfx").string(), vxtest::CertificadoTeste());
    vcl::WriteFileBytes(pasta + "/NFe.ini", "[NFe]\nFuso=-03:00\nDiretorioCertificados=" + certs.string() +
                                                "\nSenhaCertificado=" + vxtest::kSenhaCertificado +
                                                "\nArquivoCA=" + fake->ArquivoCA() + "\n[GNRE]\nHomologacao=" +
                                                fake->Base() + "\nProducao=https://127.0.0.1:9\n");
    for (const std::string& s : std::vector<std::string>{
             std::string("UPDATE EMPRESA SET EMP_CERT = '") + vxtest::kTitularCertificado + "' WHERE EMP_PAT = '_001'",
             "INSERT INTO NATUREZA_001 (NATUREZA, CFOP, DESCRICAO, TIPO, TP_BASE, ATIVO, CONS_FINAL) VALUES ('6108', "
             "'6.108', 'VENDA A NAO CONTRIBUINTE', 'V', '1', 'S', 'S')",
             "INSERT INTO ENTIDADE_001 (CODCLI, NOME, TIPO, ATIVO, BLOQUEIO, CEP, CLASSE, HISTORICO, BANCO, SIT_DUP, "
             "CONDICAO, CONTAD) VALUES ('00900', 'SECRETARIA DA FAZENDA PR', '1', 'S', 'N', '80010000', 'F51000', "
             "'F001', '001', 'F1', '010', '211')",
             "INSERT INTO CADBAN_001 (BANCO, NOME_BANCO) VALUES ('001', 'BANCO DO BRASIL')",
             "INSERT INTO CONTA_CONT_001 (CODIGO, DESCRICAO, CT_RESULT) VALUES ('211', 'ICMS A RECOLHER', 'N')",
             "INSERT INTO CONTA_CONT_001 (CODIGO, DESCRICAO, CT_RESULT) VALUES ('411', 'DIFAL', 'N')",
             "INSERT INTO CONT_RATEIO_001 (CODIGO, TIPO, CONTA, PERC_CONTA) VALUES ('F51000', 'C', '411', 100)",
             "INSERT INTO CENTROCUSTO_001 (CODIGO, DESCRICAO) VALUES ('01', 'FIACAO')",
             "INSERT INTO CENTROCUSTO_001 (CODIGO, DESCRICAO) VALUES ('02', 'TECELAGEM')",
             "INSERT INTO CENTROCUSTO_001 (CODIGO, DESCRICAO) VALUES ('03', 'CONFECCAO')",
             "INSERT INTO CONT_RATEIO_001 (CODIGO, TIPO, CCUSTO, PERC_CCUSTO) VALUES ('F51000', 'C', '01', 33.34)",
             "INSERT INTO CONT_RATEIO_001 (CODIGO, TIPO, CCUSTO, PERC_CCUSTO) VALUES ('F51000', 'C', '02', 33.33)",
             "INSERT INTO CONT_RATEIO_001 (CODIGO, TIPO, CCUSTO, PERC_CCUSTO) VALUES ('F51000', 'C', '03', 33.33)",
         })
      Sql(s);
    Nota("000101", "00101", "2024-02-10", 30, 5, kChave101);
    Nota("000102", "00102", "2024-02-20", 12.34, 0, kChave102);
    Nota("000103", "00101", "2024-03-01", 9, 0, "");  // March: out of the default range
  }
  void TearDown() override {
    vcl::ReportServices().Preview = nullptr;
    gnre::EsperaResultadoMs = 2000;
    fake.reset();
    FaturamentoTest::TearDown();
  }
  void Nota(const std::string& fatura, const std::string& cli, const std::string& emissao, double difal, double fcp,
            const std::string& chave) {
    Sql("INSERT INTO NOTA_001 (FATURA, SERIE, DT_EMISSAO, CODCLI, NATUREZA, VALOR, VAL_FCP, VAL_ICMS_DEST, CHAVE_NFE, "
        "IMPRESSO, TIPFAT) VALUES ('" + fatura + "', '1', '" + emissao + "', '" + cli + "', '6108', 250, " +
        std::to_string(fcp) + ", " + std::to_string(difal) + ", '" + chave + "', 'S', 'P')");
    if (!chave.empty()) {
      char d[16], f[16];
      std::snprintf(d, sizeof d, "%.2f", difal);
      std::snprintf(f, sizeof f, "%.2f", fcp);
      Sql("INSERT INTO NOTA_XML_001 (CHAVE, TIPO_EMISSAO, XML) VALUES ('" + chave + "', '0', '" + NotaXml(chave, d, f) + "')");
    }
  }
  vcl::TForm* Abre() {
    Entra("MASTER");
    vcl::TForm* f = AbreTela("modBilling", "TfmFatGNRE");
    EXPECT_NE(f, nullptr) << Mensagens();
    return f;
  }
  // Marks the invoices of the list.
  void Marca(vcl::TForm* f, const std::vector<std::string>& faturas) {
    auto* t = Dados(f, "TbNotas");
    for (const std::string& n : faturas) {
      ASSERT_TRUE(t->Locate("FATURA", vcl::Variant(String(n)))) << n;
      t->Edit();
      t->FieldByName("SEL")->SetAsString("S");
      t->Post();
    }
  }
  void Pagar(vcl::TForm* f) {
    Texto(f, "txtCodCre", "00900");
    Foca(f, "EdtVencto");
  }
  // A pending guide seeded as the generation writes it.
  void Guia(const std::string& ap, const std::string& fatura, const std::string& receita, double valor,
            const std::string& barra = "") {
    Sql("INSERT INTO PAGTO_001 (NUM_AP, CODCRE, DOCTO, DUPLI, DT_EMI, DATA_ORIG, DT_VEN, STATUS, VALOR, VALOR_ORIG, "
        "VAL_NOTA, VAL_PAG, HISTORICO, NUM_OS, SITUACAO, BARRA, NRBANCO, GNRE) VALUES ('" + ap + "', '00900', '" +
        fatura + "', '" + fatura + "00', '2024-03-15', '2024-04-10', '2024-04-10', 'N', " + std::to_string(valor) +
        ", " + std::to_string(valor) + ", 250, 0, 'F001', 'F51000', 'F1', '" + barra + "', '', '" + receita + "')");
  }
  std::string Guias() {
    return Linhas("SELECT NUM_AP, GNRE, BARRA, NRBANCO, JUROS FROM PAGTO_001 ORDER BY NUM_AP");
  }
  std::unique_ptr<gnretest::TGnreFake> fake;
};

TEST_P(FatGNRETest, ListaFiltraPorSituacaoDaGuia) {
  vcl::TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Comp<vcl::TCustomEdit>(f, "dtIni")->Text(), "01/02/2024");
  EXPECT_EQ(Comp<vcl::TCustomEdit>(f, "dtFim")->Text(), "29/02/2024");
  Guia("000050", "000102", "100102", 12.34, "2600000001");
  struct Caso {
    int situacao;
    const char* esperado;
  };
  for (const Caso& c : {Caso{0, "000101;000102;"}, Caso{1, "000101;"}, Caso{2, ""}, Caso{3, "000102;"},
                        Caso{4, ""}}) {
    Comp<vcl::TRadioGroup>(f, "rgSituacao")->SetItemIndex(c.situacao);
    Clica(f, "btnConsultar");
    std::string lista;
    auto* t = Dados(f, "TbNotas");
    for (t->First(); !t->Eof(); t->Next()) lista += std::string(t->FieldByName("FATURA")->AsString()) + ";";
    EXPECT_EQ(lista, c.esperado) << c.situacao;
  }
  // The guide list follows the invoice list's cursor; the guide in processing comes unmarked.
  Comp<vcl::TRadioGroup>(f, "rgSituacao")->SetItemIndex(0);
  Clica(f, "btnConsultar");
  auto* t = Dados(f, "TbNotas");
  auto* g = Dados(f, "TbGNRE");
  EXPECT_EQ(g->RecordCount(), 0);
  t->Locate("FATURA", vcl::Variant(String("000102")));
  ASSERT_EQ(g->RecordCount(), 1);
  EXPECT_EQ(g->FieldByName("Sel")->AsString(), "N");
  EXPECT_EQ(g->FieldByName("BARRA")->AsString(), "2600000001");
  // The state filter and the customer's name.
  Texto(f, "EdtCliente", "00102");
  EXPECT_EQ(Comp<vcl::TCustomEdit>(f, "EdtNome")->Text(), "MODAS CURITIBA ME");
  Texto(f, "EdtUF", "SP");
  Clica(f, "btnConsultar");
  EXPECT_EQ(t->RecordCount(), 0);
  EXPECT_EQ(Mensagens(), "");
}

TEST_P(FatGNRETest, GeraGuiasComRateioEContabilidade) {
  Parametro("FIN", 80, "S");
  vcl::TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Clica(f, "btnConsultar");
  Marca(f, {"000101", "000102"});
  // The checks, in order, each stopping the generation.
  size_t desde = driver->Shown.size();
  ClicaNaAba(f, "BtnGerarGNRE");
  EXPECT_EQ(Mensagens(desde), "Fornecedor Inválido.\n");
  Pagar(f);
  EXPECT_EQ(Comp<vcl::TCustomEdit>(f, "txtNum_OS")->Text(), "F51000");
  EXPECT_EQ(Comp<vcl::TCustomEdit>(f, "EdtSit")->Text(), "F1");
  EXPECT_EQ(Comp<vcl::TCustomEdit>(f, "EdtVencto")->Text(), "10/04/2024");  // day 10 of the next month
  auto* cc = Dados(f, "TbCCusto");
  ASSERT_EQ(cc->RecordCount(), 3);
  // FCP on an invoice without FCP is refused, even beside one that has it.
  Comp<vcl::TComboBox>(f, "CbReceita")->SetItemIndex(1);
  desde = driver->Shown.size();
  ClicaNaAba(f, "BtnGerarGNRE");
  EXPECT_EQ(Mensagens(desde), "GNRE com valor FCP zerado. Impossível continuar.\n");
  Comp<vcl::TComboBox>(f, "CbReceita")->SetItemIndex(0);
  // A split of 99.98 % is refused with its difference.
  cc->Last();
  cc->Edit();
  cc->FieldByName("Perc")->SetAsFloat(33.31);
  cc->Post();
  desde = driver->Shown.size();
  ClicaNaAba(f, "BtnGerarGNRE");
  EXPECT_EQ(Mensagens(desde), "Diferença no percentual de Rateio de Centro de Custo de 0,02%\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PAGTO_001"), "0");
  cc->Edit();
  cc->FieldByName("Perc")->SetAsFloat(33.33);
  cc->Post();

  Comp<vcl::TCheckBox>(f, "cbFCP")->SetChecked(true);
  desde = driver->Shown.size();
  ClicaNaAba(f, "BtnGerarGNRE");
  EXPECT_EQ(Mensagens(desde), "GNRE´s geradas com sucesso.\n");
  // The DIFAL guide takes the FCP too; the invoice without FCP only its DIFAL.
  EXPECT_EQ(Linhas("SELECT DOCTO, DUPLI, GNRE, VALOR, VALOR_ORIG, VAL_NOTA, CODCRE, NUM_OS, HISTORICO, BANCO, "
                   "SITUACAO, BLOQUEIO, STATUS, OBS, DT_VEN, DATA_ORIG, COALESCE(BARRA, '') FROM PAGTO_001 ORDER BY DOCTO"),
            "000101|00010100|100102|35|35|250|00900|F51000|F001|001|F1|N|N|GNRE da NF. 000101|10/04/2024|10/04/2024|\n"
            "000102|00010200|100102|12,34|12,34|250|00900|F51000|F001|001|F1|N|N|GNRE da NF. 000102|10/04/2024|"
            "10/04/2024|\n");
  const std::string ap = Valor("SELECT NUM_AP FROM PAGTO_001 WHERE DOCTO = '000101'");
  EXPECT_EQ(Linhas("SELECT CENTROCUSTO, PERC_RAT, VALOR_RAT, TIPO, CONTA FROM CENTRO_RATEIO_001 WHERE NUMERO = '" + ap +
                   "' AND TIPO = 'CP' ORDER BY CENTROCUSTO"),
            "01|33,34|11,67|CP|F51000\n02|33,33|11,67|CP|F51000\n03|33,33|11,66|CP|F51000\n");
  EXPECT_EQ(Valor("SELECT SUM(VALOR) FROM CONTABIL_001 WHERE NUMERO = '" + ap + "'"), "35");
  EXPECT_EQ(Valor("SELECT LANCAMENTO FROM PAGTO_001 WHERE NUM_AP = '" + ap + "'"),
            Valor("SELECT LANCAMENTO FROM CONTABIL_001 WHERE NUMERO = '" + ap + "'"));
  // The new guides come marked in the guide list; the same revenue again is refused.
  auto* g = Dados(f, "TbGNRE");
  ASSERT_EQ(g->RecordCount(), 1);
  EXPECT_EQ(g->FieldByName("Sel")->AsString(), "S");
  desde = driver->Shown.size();
  ClicaNaAba(f, "BtnGerarGNRE");
  EXPECT_EQ(Mensagens(desde), "As NF´s a seguir já possuem GNRE´s geradas. Impossível continuar.\r000101, 000102\n");
  // The FCP of the first invoice still makes a guide of its own.
  Dados(f, "TbNotas")->Locate("FATURA", vcl::Variant(String("000102")));
  auto* t = Dados(f, "TbNotas");
  t->Edit();
  t->FieldByName("SEL")->SetAsString("N");
  t->Post();
  Comp<vcl::TComboBox>(f, "CbReceita")->SetItemIndex(1);
  desde = driver->Shown.size();
  ClicaNaAba(f, "BtnGerarGNRE");
  EXPECT_EQ(Mensagens(desde), "GNRE´s geradas com sucesso.\n");
  EXPECT_EQ(Valor("SELECT VALOR FROM PAGTO_001 WHERE DUPLI = '00010101'"), "5");
}

// Cost centres 33.34 / 33.33 / 33.33 of a guide of 10.00; no split written when it is off; an invoice
// whose NF-e is missing stops the run there, the invoices before it keep their guides.
TEST_P(FatGNRETest, RateioArredondadoEXmlAusente) {
  Sql("UPDATE NOTA_XML_001 SET XML = '" + NotaXml(kChave101, "10.00", "5.00") + "' WHERE CHAVE = '" + kChave101 + "'");
  Sql("UPDATE NOTA_001 SET CHAVE_NFE = 'X' WHERE FATURA = '000102'");
  Parametro("FIN", 80, "S");
  vcl::TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Clica(f, "btnConsultar");
  Marca(f, {"000101", "000102"});
  Pagar(f);
  const size_t desde = driver->Shown.size();
  ClicaNaAba(f, "BtnGerarGNRE");
  EXPECT_EQ(Mensagens(desde), "XML da NF-e não localizado.\n");
  EXPECT_EQ(Linhas("SELECT C.CENTROCUSTO, C.VALOR_RAT FROM CENTRO_RATEIO_001 C JOIN PAGTO_001 P ON P.NUM_AP = "
                   "C.NUMERO ORDER BY C.CENTROCUSTO"),
            "01|3,33\n02|3,33\n03|3,34\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PAGTO_001"), "1");
}

TEST_P(FatGNRETest, ZerarDifalPerguntaGravaELoga) {
  vcl::TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Clica(f, "btnConsultar");
  Dados(f, "TbNotas")->Locate("FATURA", vcl::Variant(String("000102")));
  driver->Answer(vcl::mbNo);
  Menu(f, "ZerarDIFAL1");
  EXPECT_EQ(std::string(driver->Last().Text), "Deseja mesmo zerar o DIFAL da nota 000102?");
  EXPECT_EQ(driver->Last().DefaultButton, vcl::mbNo);
  EXPECT_EQ(Valor("SELECT VAL_ICMS_DEST FROM NOTA_001 WHERE FATURA = '000102'"), "12,34");
  driver->Answer(vcl::mbYes);
  Menu(f, "ZerarDIFAL1");
  EXPECT_EQ(Valor("SELECT VAL_ICMS_DEST FROM NOTA_001 WHERE FATURA = '000102'"), "0");
  EXPECT_EQ(Linhas("SELECT TELA, DESCRICAO, CHAVE FROM LOG WHERE DESCRICAO LIKE 'ZERADO DIFAL%'"),
            "GNRE|ZERADO DIFAL DA NOTA FISCAL NR.: 000102|000102\n");
  // Without FCP it leaves the list.
  EXPECT_EQ(Dados(f, "TbNotas")->RecordCount(), 1);
}

// A lot in layout 1.00: the receipt is stored, the result writes barcode, line and the interest of
// 0.50 with its movement; the exchange files are kept.
TEST_P(FatGNRETest, TransmiteLeiaute100EGravaResultado) {
  Guia("000001", "000101", "100102", 30);
  fake->Acrescimo(50);
  vcl::TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Clica(f, "btnConsultar");
  Marca(f, {"000101", "000102"});  // the second has no guide: no lot of its own
  const size_t desde = driver->Shown.size();
  Clica(f, "BtnTransmitirGNRE");
  EXPECT_EQ(Mensagens(desde), "Processo concluído.\n");
  EXPECT_EQ(fake->Chamadas("GnreLoteRecepcao"), 1);
  EXPECT_EQ(fake->Chamadas("GnreConfigUF"), 1);
  EXPECT_EQ(fake->Versao("GnreLoteRecepcao"), "1.00");
  EXPECT_EQ(Valida(fake->UltimoRecebido("GnreLoteRecepcao"), false), "") << fake->UltimoRecebido("GnreLoteRecepcao");
  EXPECT_NE(fake->UltimoRecebido("GnreResultadoLote").find("<numeroRecibo>2600000001</numeroRecibo>"), std::string::npos);
  EXPECT_EQ(Guias(), "000001|100102|85800000000305000000000000000000000000000001|"
                     "000000000000000000000000000000000000000000000001|0,5\n");
  EXPECT_EQ(Linhas("SELECT NUM_AP, DOCTO, JURO, DESCONTO, VAL_DEV, HISTORICO, VAL_PAG FROM PAGTO1_001"),
            "000001|00010100|0,5|0|0|F001|0\n");
  std::set<std::string> prefixos;
  for (auto& e : std::filesystem::directory_iterator(pasta + "/GNRE/Log"))
    prefixos.insert(e.path().filename().string().substr(0, e.path().filename().string().find('-')));
  EXPECT_EQ(prefixos, (std::set<std::string>{"ConsRec", "ConsUF", "EnvGNRE", "RetGNRE", "RetRec", "RetUF"}));
  EXPECT_FALSE(std::filesystem::is_empty(pasta + "/GNRE/Guia"));
  // Processed: the guide is not sent again.
  EXPECT_EQ(Dados(f, "TbGNRE")->FieldByName("BARRA")->AsString().size(), 44u);
  const size_t d2 = driver->Shown.size();
  Clica(f, "BtnTransmitirGNRE");
  EXPECT_EQ(Mensagens(d2), "Impossível retransmitir uma GNRE.\n");
  EXPECT_FALSE(fake->SemCertificado());
}

// Layout 2.00 with the DIFAL and FCP guides of one invoice: one lot, two configurations; an amount
// equal to the value writes no interest. Printing a processed guide gives its page.
TEST_P(FatGNRETest, TransmiteLeiaute200EImprime) {
  UsaRelatorios();
  Guia("000001", "000101", "100102", 30);
  Guia("000002", "000101", "100129", 5);
  vcl::TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Comp<vcl::TCheckBox>(f, "cbGNRE")->SetChecked(true);
  Clica(f, "btnConsultar");
  Marca(f, {"000101"});
  // A pending guide cannot be printed.
  size_t desde = driver->Shown.size();
  Menu(f, "ImprimirGNRE1");
  EXPECT_EQ(Mensagens(desde), "GNRE faltando informações.\n");
  Clica(f, "BtnTransmitirGNRE");
  EXPECT_EQ(Mensagens(desde + 1), "Processo concluído.\n");
  EXPECT_EQ(fake->Chamadas("GnreConfigUF"), 2);
  EXPECT_EQ(fake->Chamadas("GnreLoteRecepcao"), 1);
  EXPECT_EQ(fake->Versao("GnreLoteRecepcao"), "2.00");
  EXPECT_EQ(Valida(fake->UltimoRecebido("GnreLoteRecepcao"), true), "") << fake->UltimoRecebido("GnreLoteRecepcao");
  EXPECT_EQ(Guias(), "000001|100102|85800000000300000000000000000000000000000001|"
                     "000000000000000000000000000000000000000000000001|\n"
                     "000002|100129|85800000000050000000000000000000000000000002|"
                     "000000000000000000000000000000000000000000000002|\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PAGTO1_001"), "0");

  auto* g = Dados(f, "TbGNRE");
  ASSERT_TRUE(g->Locate("NUM_AP", vcl::Variant(String("000001"))));
  desde = driver->Shown.size();
  Parametro("SIS", 20, "S");
  driver->AnswerModal([](vcl::TCustomForm& m) {
    EXPECT_EQ(m.Caption(), "Modo de Impressão");
    vcl::UserClick(dynamic_cast<vcl::TControl*>(m.FindComponent("btOk")));
  });
  Menu(f, "ImprimirGNRE1");
  EXPECT_EQ(Mensagens(desde), "\n");  // only the print-mode box
  auto* rep = Comp<vcl::TprReport>(f, "prReport");
  std::string pagina;
  for (int p = 0; p < rep->GetEndPagesCount(); ++p)
    for (auto& o : rep->GetEndPage(p).Objects) pagina += o.GetText() + String(o.BarCodeText) + "\n";
  EXPECT_NE(pagina.find("00000000000 0 00000000000 0 00000000000 0 00000000000 1"), std::string::npos) << pagina;
  EXPECT_NE(pagina.find("85800000000300000000000000000000000000000001"), std::string::npos) << pagina;
  EXPECT_EQ(g->RecordCount(), 2);  // back to the invoice's guides
  // A guide whose barcode amount differs from its value is not printed.
  Sql("UPDATE PAGTO_001 SET VALOR = 31 WHERE NUM_AP = '000001'");
  Clica(f, "btnConsultar");
  ASSERT_TRUE(g->Locate("NUM_AP", vcl::Variant(String("000001"))));
  desde = driver->Shown.size();
  Menu(f, "ImprimirGNRE1");
  EXPECT_EQ(Mensagens(desde), "Valor do registro diferente do valor da barra.\n");
}

// A refused lot leaves the guides pending; a lot still in processing keeps its receipt; a refused
// result takes the guides back to pending; the certificate that is not the company's sends nothing.
TEST_P(FatGNRETest, RecusasDoServico) {
  Guia("000001", "000101", "100102", 30);
  vcl::TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Clica(f, "btnConsultar");
  Marca(f, {"000101"});
  fake->CodigoLote(203, "Rejeicao: UF nao habilitada");
  size_t desde = driver->Shown.size();
  Clica(f, "BtnTransmitirGNRE");
  EXPECT_EQ(Mensagens(desde), "Erro ao enviar a GNRE (UF PR / Receita )\r203 - Rejeicao: UF nao habilitada\n");
  EXPECT_EQ(Valor("SELECT COALESCE(BARRA, '') FROM PAGTO_001"), "");

  fake->CodigoResultado(401, "Lote em processamento");
  desde = driver->Shown.size();
  Clica(f, "BtnTransmitirGNRE");
  EXPECT_EQ(Mensagens(desde), "401 - Lote em processamento\r\r\nProcesso concluído.\n");
  const std::string recibo = Valor("SELECT BARRA FROM PAGTO_001");
  EXPECT_EQ(recibo.size(), 10u);
  EXPECT_EQ(Dados(f, "TbGNRE")->FieldByName("Sel")->AsString(), "S");  // marks survive the refresh

  fake->CodigoResultado(604, "Lote com erros", "0 CABECALHO\n1 linha\n1    Guia sem valor informado  \n");
  desde = driver->Shown.size();
  Clica(f, "BtnConsRecibo");
  EXPECT_EQ(Mensagens(desde), "604 - Lote com erros\r\rGuia sem valor informado\nOperação concluída.\n");
  EXPECT_EQ(Valor("SELECT COALESCE(BARRA, '') FROM PAGTO_001"), "");

}

// A certificate that is not in the store: nothing goes out, the guide stays pending.
TEST_P(FatGNRETest, SemCertificadoNadaEnvia) {
  Sql("UPDATE EMPRESA SET EMP_CERT = 'OUTRA' WHERE EMP_PAT = '_001'");
  Guia("000001", "000101", "100102", 30);
  vcl::TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Clica(f, "btnConsultar");
  Marca(f, {"000101"});
  const size_t desde = driver->Shown.size();
  Clica(f, "BtnTransmitirGNRE");
  EXPECT_EQ(Mensagens(desde), "Certificado não encontrado.\n");
  EXPECT_EQ(fake->Chamadas("GnreLoteRecepcao") + fake->Chamadas("GnreConfigUF"), 0);
  EXPECT_EQ(Valor("SELECT COALESCE(BARRA, '') FROM PAGTO_001"), "");
}

VX_DB_SERVERS(FatGNRETest);
