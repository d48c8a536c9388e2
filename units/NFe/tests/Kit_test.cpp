// The NF-e kit: fields, items and repeatable groups, the access key and the XML it writes.
#include <gtest/gtest.h>

#include "NFe/Chave.h"
#include "NFe/DataSets.h"
#include "support/documento_minimo.h"

using vcl::String;
using vxtest::DocumentoMinimo;
using vxtest::Preenche;

namespace {

// The text between <tag> and </tag> of the first occurrence ("" when absent).
String Tag(const String& xml, const String& tag) {
  const size_t a = xml.find("<" + tag + ">");
  if (a == String::npos) return "<ausente>";
  const size_t b = xml.find("</" + tag + ">", a);
  return xml.substr(a + tag.size() + 2, b - a - tag.size() - 2);
}

int Conta(const String& xml, const String& texto) {
  int n = 0;
  for (size_t p = xml.find(texto); p != String::npos; p = xml.find(texto, p + 1)) ++n;
  return n;
}

}  // namespace

TEST(ChaveAcesso, DigitoModulo11) {
  // The first is a published sample key; the others cover remainders 0 and 1 (digit 0) and 10.
  for (auto [chave, digito] : {std::pair{"3508059999909091027055001000000001518005127", 3},
                               {"3524031234567800019555001000000123110047514", 0},
                               {"3524031234567800019555001000000123110031676", 0},
                               {"3524031234567800019555001000000123110071271", 1},
                               {"3524031234567800019555001000000123110007919", 9}})
    EXPECT_EQ(NFe::DigitoChave(chave), digito) << chave;
  EXPECT_THROW(NFe::DigitoChave("123"), vcl::Exception);
  EXPECT_TRUE(NFe::ChaveValida("35080599999090910270550010000000015180051273"));
  EXPECT_FALSE(NFe::ChaveValida("35080599999090910270550010000000015180051274"));
}

TEST(ChaveAcesso, PartesPreenchidasComZeros) {
  EXPECT_EQ(NFe::MontaChave("35", "2403", "12345678000195", "55", "1", "123", "1", "10047514"),
            "35240312345678000195550010000001231100475140");
  // A CPF issuer fills the CNPJ positions with zeros on the left.
  EXPECT_EQ(NFe::MontaChave("35", "2403", "12345678909", "55", "1", "1", "1", "1").substr(6, 14), "00012345678909");
  EXPECT_THROW(NFe::MontaChave("35", "2403", "12345678000195", "55", "1", "1234567890", "1", "1"), vcl::Exception);
  EXPECT_THROW(NFe::MontaChave("", "2403", "12345678000195", "55", "1", "1", "1", "1"), vcl::Exception);
  EXPECT_THROW(NFe::MontaChave("35", "2403", "12.345.678/0001-95", "55", "1", "1", "1", "1"), vcl::Exception);
}

TEST(KitNFe, CamposPorNomeSemDiferencaDeCaixa) {
  TspdNFeDataSets kit;
  kit.Incluir();
  kit.Campo("NATOP_b04").SetValue("VENDA");
  EXPECT_EQ(kit.Campo("natOp_B04").Value(), "VENDA");
  EXPECT_TRUE(TspdNFeDataSets::ExisteCampo("nlote_I81"));  // the layout's nLote
  EXPECT_TRUE(TspdNFeDataSets::ExisteCampo("uf_X20"));
  try {
    kit.Campo("natOp_B4");
    FAIL();
  } catch (const vcl::Exception& e) {
    EXPECT_NE(String(e.what()).find("natOp_B4"), String::npos);
  }
}

TEST(KitNFe, ItensEGruposRepetidos) {
  TspdNFeDataSets kit;
  kit.Incluir();
  EXPECT_THROW(kit.Campo("cProd_I02").SetValue("X"), vcl::Exception);  // no item yet
  EXPECT_THROW(kit.SalvarItem(), vcl::Exception);
  for (const char* codigo : {"A", "B"}) {
    kit.IncluirItem();
    kit.Campo("cProd_I02").SetValue(codigo);
    kit.SalvarItem();
  }
  EXPECT_EQ(kit.QuantidadeItens(), 2);
  EXPECT_EQ(kit.Campo("cProd_I02").Value(), "B");  // the item opened last

  // Two references, the second not an NF-e: reading back outside gives the last key written.
  kit.IncluirPart("NRef");
  kit.Campo("refNFe_BA02").SetValue("K1");
  kit.SalvarPart("NRef");
  kit.IncluirPart("nref");
  kit.Campo("mod_BA21").SetValue("2D");
  EXPECT_EQ(kit.Campo("refNFe_BA02").Value(), "");  // the open occurrence's own value
  kit.SalvarPart("NRef");
  EXPECT_EQ(kit.Campo("refNFe_BA02").Value(), "K1");
  EXPECT_EQ(kit.Campo("mod_BA21").Value(), "2D");

  EXPECT_THROW(kit.IncluirPart("XX"), vcl::Exception);
  EXPECT_THROW(kit.SalvarPart("YA"), vcl::Exception);
  kit.IncluirCobranca();
  EXPECT_THROW(kit.IncluirCobranca(), vcl::Exception);
  EXPECT_THROW(kit.Salvar(), vcl::Exception);  // an occurrence is still open
}

TEST(KitNFe, SalvarPreencheIdentificadorEDigito) {
  TspdNFeDataSets kit;
  DocumentoMinimo(kit);
  kit.Salvar();
  const String id = kit.Campo("Id_A03").Value();
  ASSERT_EQ(id.size(), 47u);
  EXPECT_EQ(id, "NFe35240312345678000195550010000001231012345679");
  EXPECT_TRUE(NFe::ChaveValida(id.substr(3)));
  EXPECT_EQ(kit.Campo("cDV_B23").Value(), id.substr(46));
  EXPECT_EQ(kit.Campo("cNF_B03").Value(), "01234567");  // padded to its 8 digits
  EXPECT_THROW(kit.Campo("natOp_B04").SetValue("X"), vcl::Exception);  // saved documents are closed
  ASSERT_EQ(kit.LoteNFe().Count(), 1);
  const String xml = kit.LoteNFe().Text();
  EXPECT_EQ(xml.rfind("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"" + id + "\">", 0), 0u);
  EXPECT_EQ(Tag(xml, "cDV"), id.substr(46));

  // A key part that is not made of digits stops the save.
  DocumentoMinimo(kit);
  kit.Campo("cUF_B02").SetValue("SP");
  EXPECT_THROW(kit.Salvar(), vcl::Exception);
  EXPECT_EQ(kit.LoteNFe().Count(), 1);
  kit.LoteNFe().Clear();
  EXPECT_EQ(kit.LoteNFe().Text(), "");
}

TEST(KitNFe, OrdemDoLeiauteEGruposVazios) {
  TspdNFeDataSets kit;
  DocumentoMinimo(kit);
  // Set out of order; a "Null" text and empty texts leave their tags out, and a group with nothing
  // filled (transporta, vol) is left out too.
  Preenche(kit, {{"fone_E16", "4133334444"}, {"email_E19", "a&b@x.com"}, {"xCpl_E08", ""},
                 {"xNome_X06", ""}, {"CPF_X05", ""}, {"qVol_X27", ""}, {"infCpl_Z03", "A < B"}});
  kit.Salvar();
  const String xml = kit.LoteNFe().Text();
  EXPECT_NE(xml.find("<CNPJ>11222333000181</CNPJ><xNome>CLIENTE TESTE</xNome><enderDest><xLgr>RUA B</xLgr>"
                     "<nro>20</nro><xBairro>CENTRO</xBairro>"),
            String::npos);
  EXPECT_NE(xml.find("<xPais>BRASIL</xPais><fone>4133334444</fone></enderDest><indIEDest>1</indIEDest>"),
            String::npos);
  EXPECT_EQ(Tag(xml, "email"), "a&amp;b@x.com");
  EXPECT_EQ(Tag(xml, "infCpl"), "A &lt; B");
  EXPECT_EQ(Conta(xml, "<CPF>"), 0);
  EXPECT_EQ(Conta(xml, "<transporta>"), 0);
  EXPECT_EQ(Conta(xml, "<vol>"), 0);
  EXPECT_NE(xml.find("<transp><modFrete>9</modFrete></transp><pag><detPag><tPag>90</tPag><vPag>0.00</vPag>"
                     "</detPag></pag><infAdic><infCpl>"),
            String::npos);
  EXPECT_NE(xml.find("<det nItem=\"1\"><prod><cProd>CAM01</cProd>"), String::npos);
}

TEST(KitNFe, GrupoDoImpostoPeloCodigoDeSituacao) {
  struct Caso {
    const char* campo;
    const char* codigo;
    const char* familia;  // the tax's element
    const char* grupo;    // the alternative written inside it ("" none: the tax is left out)
  };
  for (const Caso& c : {Caso{"CST_N12", "00", "ICMS", "ICMS00"}, {"CST_N12", "41", "ICMS", "ICMS40"},
                        {"CST_N12", "50", "ICMS", "ICMS40"}, {"CST_N12", "60", "ICMS", "ICMS60"},
                        {"CST_N12", "99", "ICMS", ""}, {"CSOSN_N12a", "101", "ICMS", "ICMSSN101"},
                        {"CSOSN_N12a", "400", "ICMS", "ICMSSN102"}, {"CSOSN_N12a", "900", "ICMS", "ICMSSN900"},
                        {"CST_Q06", "01", "PIS", "PISAliq"}, {"CST_Q06", "03", "PIS", "PISQtde"},
                        {"CST_Q06", "08", "PIS", "PISNT"}, {"CST_Q06", "99", "PIS", "PISOutr"},
                        {"CST_S06", "02", "COFINS", "COFINSAliq"}, {"CST_S06", "49", "COFINS", "COFINSOutr"},
                        {"CST_O09", "50", "IPI", "IPITrib"}, {"CST_O09", "53", "IPI", "IPINT"}}) {
    TspdNFeDataSets kit;
    DocumentoMinimo(kit);
    for (const char* cst : {"CST_N12", "CST_Q06", "CST_S06"}) kit.Campo(cst).SetValue("");
    kit.Campo(c.campo).SetValue(c.codigo);
    kit.Salvar();
    const String imposto = Tag(kit.LoteNFe().Text(), "imposto");
    const String familia = c.familia, grupo = c.grupo;
    if (grupo.empty()) {
      EXPECT_EQ(imposto, "<ausente>") << c.codigo;  // nothing to write
      continue;
    }
    EXPECT_EQ(imposto.rfind("<" + familia + ">" + (familia == "IPI" ? "" : "<" + grupo + ">"), 0), 0u) << imposto;
    EXPECT_EQ(Conta(imposto, "<" + familia), 2) << imposto;  // the tax and one alternative
    EXPECT_NE(imposto.find("<" + grupo + ">"), String::npos) << imposto;
  }
}

TEST(KitNFe, RepasseDoICMSRetidoSoComValorDeDestino) {
  for (auto [destino, grupo] : {std::pair{"0.00", "ICMS60"}, {"", "ICMS60"}, {"12.50", "ICMSST"}}) {
    TspdNFeDataSets kit;
    DocumentoMinimo(kit);
    Preenche(kit, {{"CST_N12", "60"}, {"vBCSTRet_N26", "100.00"}, {"vICMSSTRet_N27", "8.00"},
                   {"vBCSTDest_N31", destino}, {"vICMSSTDest_N32", destino}});
    kit.Salvar();
    const String icms = Tag(kit.LoteNFe().Text(), "ICMS");
    EXPECT_EQ(icms.rfind("<" + String(grupo) + "><orig>0</orig><CST>60</CST><vBCSTRet>100.00</vBCSTRet>", 0), 0u) << icms;
    EXPECT_EQ(Conta(icms, "<vBCSTDest>"), String(grupo) == "ICMSST" ? 1 : 0);
  }
}

TEST(KitNFe, GrupoUnicoSemOcorrenciasEValorDoTroco) {
  TspdNFeDataSets kit;
  DocumentoMinimo(kit);
  kit.Campo("vTroco_YA09").SetValue("0.00");
  kit.Salvar();
  EXPECT_NE(kit.LoteNFe().Text().find("<pag><detPag><tPag>90</tPag><vPag>0.00</vPag></detPag><vTroco>0.00</vTroco></pag>"),
            String::npos);

  // With occurrences the single line is not written; the change is written once after them.
  DocumentoMinimo(kit);
  for (auto [tipo, valor] : {std::pair{"15", "100.00"}, {"90", "0.00"}}) {
    kit.IncluirPart("YA");
    Preenche(kit, {{"tPag_YA02", tipo}, {"vPag_YA03", valor}, {"vTroco_YA09", "0.00"}});
    kit.SalvarPart("YA");
  }
  kit.Salvar();
  EXPECT_NE(kit.LoteNFe().Documento(1).find("<pag><detPag><tPag>15</tPag><vPag>100.00</vPag></detPag><detPag>"
                                            "<tPag>90</tPag><vPag>0.00</vPag></detPag><vTroco>0.00</vTroco></pag>"),
            String::npos);
}
