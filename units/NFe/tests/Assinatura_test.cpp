// Signing with a throw-away certificate, verifying, and the official schema check.
#include <gtest/gtest.h>

#include <openssl/ssl.h>

#include "NFe/Assinatura.h"
#include "NFe/DataSets.h"
#include "NFe/Esquema.h"
#include "support/certificado_teste.h"
#include "support/documento_minimo.h"
#include "vcl/sysutils.h"

using vcl::String;

namespace {

String Substitui(String s, const String& de, const String& para) {
  const size_t p = s.find(de);
  return p == String::npos ? s : s.replace(p, de.size(), para);
}

class AssinaturaTest : public ::testing::Test {
protected:
  void SetUp() override {
    kit.SetDiretorioEsquemas(VX_NFE_ESQUEMAS);
    vxtest::DocumentoMinimo(kit);
    kit.Salvar();
    cert = std::make_unique<NFe::TCertificado>(vxtest::CertificadoTeste(), vxtest::kSenhaCertificado);
  }
  TspdNFeDataSets kit;
  std::unique_ptr<NFe::TCertificado> cert;
};

}  // namespace

TEST_F(AssinaturaTest, DocumentoAssinadoPassaNoEsquemaEConfere) {
  const String xml = kit.LoteNFe().Text();
  // Unsigned, the schema misses the signature.
  EXPECT_NE(kit.ValidaEsquema(xml).find("/NFe: "), String::npos) << kit.ValidaEsquema(xml);
  EXPECT_NE(kit.ValidaEsquema(xml).find("Signature"), String::npos);

  const String assinado = cert->Assina(xml, "infNFe");
  EXPECT_EQ(kit.ValidaEsquema(assinado), "");
  String erro;
  EXPECT_TRUE(NFe::AssinaturaValida(assinado, &erro)) << erro;
  EXPECT_NE(assinado.find("<Reference URI=\"#" + kit.Campo("Id_A03").Value() + "\">"), String::npos);
  EXPECT_NE(assinado.find("<X509Certificate>" + cert->CertificadoBase64() + "</X509Certificate>"), String::npos);
  EXPECT_EQ(assinado.rfind("</Signature></NFe>"), assinado.size() - 18);

  // Inside the authorisation lot the signature still holds.
  const String lote = "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><idLote>1</idLote>"
                      "<indSinc>1</indSinc>" + assinado + "</enviNFe>";
  EXPECT_EQ(NFe::ValidaXml(lote, String(VX_NFE_ESQUEMAS) + "/enviNFe_v4.00.xsd"), "");
  EXPECT_TRUE(NFe::AssinaturaValida(lote, &erro)) << erro;

  // A value changed after signing, or a signature value tampered with, no longer verifies.
  EXPECT_FALSE(NFe::AssinaturaValida(Substitui(assinado, "<vNF>100.00</vNF>", "<vNF>10.00</vNF>"), &erro));
  const size_t sv = assinado.find("<SignatureValue>") + 16;
  String trocado = assinado;
  trocado[sv] = trocado[sv] == 'A' ? 'B' : 'A';
  EXPECT_FALSE(NFe::AssinaturaValida(trocado, &erro));
  EXPECT_FALSE(NFe::AssinaturaValida(xml, &erro));
  EXPECT_EQ(erro, "documento sem assinatura");
}

TEST_F(AssinaturaTest, PrimeiroErroDoEsquemaComOCaminho) {
  const String assinado = cert->Assina(kit.LoteNFe().Text(), "infNFe");
  // The schema reads the document as signed; the signature is not checked here.
  const String ncm = kit.ValidaEsquema(Substitui(assinado, "<NCM>61091000</NCM>", "<NCM>6109</NCM>"));
  EXPECT_EQ(ncm.rfind("/NFe/infNFe/det/prod/NCM: ", 0), 0u) << ncm;
  EXPECT_NE(ncm.find("'6109'"), String::npos) << ncm;
  const String falta = kit.ValidaEsquema(Substitui(assinado, "<cEAN>SEM GTIN</cEAN>", ""));
  EXPECT_EQ(falta.rfind("/NFe/infNFe/det/prod/xProd: ", 0), 0u) << falta;
  EXPECT_EQ(kit.ValidaEsquema("<NFe").rfind("XML malformado", 0), 0u);
  EXPECT_THROW(NFe::ValidaXml(assinado, "/nao/existe.xsd"), vcl::Exception);
}

TEST_F(AssinaturaTest, CertificadoEErros) {
  EXPECT_EQ(cert->Titular(), vxtest::kTitularCertificado);
  EXPECT_EQ(cert->Cnpj(), "12345678000195");
  EXPECT_LT(cert->ValidoDe(), vcl::Now());
  EXPECT_GT(cert->ValidoAte(), vcl::Now() + 300);
  try {
    NFe::TCertificado errado(vxtest::CertificadoTeste(), "outra");
    FAIL();
  } catch (const vcl::Exception& e) {
    EXPECT_STREQ(e.what(), "Certificado digital inválido ou senha incorreta.");
  }
  EXPECT_THROW(NFe::TCertificado("lixo", "x"), vcl::Exception);
  EXPECT_THROW(cert->Assina(kit.LoteNFe().Text(), "infEvento"), vcl::Exception);
  EXPECT_THROW(cert->Assina("<NFe><infNFe/></NFe>", "infNFe"), vcl::Exception);  // no Id

  SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
  EXPECT_NO_THROW(cert->UsaEmTls(ctx));
  SSL_CTX_free(ctx);
}
