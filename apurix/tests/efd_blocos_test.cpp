#include <gtest/gtest.h>

#include "apurix/efd_blocos.h"
#include "apurix/efd_validacao.h"
#include "efd_teste_util.h"

using namespace apurix;
using namespace efdteste;

TEST(EfdCodigos, VersaoPerfilSituacaoTensao) {
  EXPECT_EQ(VersaoLeiauteToStr(vlVersao100), "001");
  EXPECT_EQ(VersaoLeiauteToStr(vlVersao109), "010");
  EXPECT_EQ(VersaoLeiauteToStr(vlVersao115), "016");
  EXPECT_EQ(VersaoLeiauteToStr(vlVersao116), "017");
  EXPECT_EQ(VersaoLeiauteToStr(17), "");
  EXPECT_EQ(IndPerfilToStr(pfPerfilC), "C");
  EXPECT_EQ(IndPerfilToStr(pfNenhum), "");
  EXPECT_EQ(CodSitToStr(sdDoctoNumInutilizada), "05");
  EXPECT_EQ(GrupoTensaoToStr(gtB4b), "14");
  EXPECT_EQ(GrupoTensaoToStr(gtNenhum), "");
  EXPECT_EQ(IndEmitMaisUmToStr(edTerceiros), "2");
  EXPECT_EQ(MovimentoBensToStr(mbcOT), "OT");
  EXPECT_EQ(MotivoRessarcimentoToStr(mrNenhum), "");
  EXPECT_EQ(MotivoRessarcimentoToStr(mrMotivo6), "6");
  EXPECT_EQ(MotivoRessarcimentoToStr(mrMotivo7), "");
  EXPECT_EQ(MotivoRessarcimentoToStr(mrMotivo9), "9");
  EXPECT_EQ(TipoItemToStr(tiOutrosInsumos), "10");
  EXPECT_EQ(TipoItemToStr(tiOutras), "99");
  EXPECT_EQ(CstPisToStr(9), "49");
  EXPECT_EQ(CstPisToStr(32), "99");
  EXPECT_EQ(CstIpiToStr(6), "49");
  EXPECT_EQ(CstIpiToStr(13), "99");
  EXPECT_EQ(IndDeducaoToStr(tidOutros), "9");
}

TEST(EfdCodigos, ValoresForaDaEnumeracaoLevantamExcecao) {
  EXPECT_EQ(FinEmissaoFaturaToStr(ffcAjuste), "4");
  EXPECT_EQ(FinalidadeEmissaoToStr(fedcNormalComAjuste), "3");
  EXPECT_EQ(IndDestinatarioToInt(iedaNaoContribuinte), 9);
  try {
    FinEmissaoFaturaToStr(9);
    FAIL();
  } catch (const EEfdApurixException& e) {
    EXPECT_STREQ(e.what(), "TEfdFinEmissaoFaturaEletronica com valor inválido");
  }
  EXPECT_THROW(FinalidadeEmissaoToStr(7), EEfdApurixException);
  EXPECT_THROW(IndDestinatarioToInt(5), EEfdSPEDException);
}

TEST(EfdCodigos, FreteEPagamentoPorPeriodo) {
  struct Caso { TEfdIndFrt v; const char* em2011; const char* em2015; const char* em2019; };
  const Caso casos[] = {
      {tfPorContaEmitente, "1", "0", "0"},          {tfPorContaDestinatario, "2", "1", "1"},
      {tfPorContaTerceiros, "0", "2", "2"},         {tfProprioPorContaRemetente, "1", "0", "3"},
      {tfProprioPorContaDestinatario, "2", "1", "4"}, {tfSemCobrancaFrete, "9", "9", "9"},
      {tfNenhum, "", "", ""},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(IndFrtC100ToStr(c.v, Data(2011, 5, 1)), c.em2011);
    EXPECT_EQ(IndFrtC100ToStr(c.v, Data(2015, 5, 1)), c.em2015);
    EXPECT_EQ(IndFrtC100ToStr(c.v, Data(2019, 5, 1)), c.em2019);
  }
  EXPECT_EQ(IndFrtD100ToStr(tfProprioPorContaDestinatario, Data(2012, 6, 1)), "2");
  EXPECT_EQ(IndFrtD100ToStr(tfProprioPorContaDestinatario, Data(2012, 7, 1)), "1");
  struct Pg { TEfdIndPgto v; const char* antes; const char* depois; };
  const Pg pgs[] = {{tpVista, "0", "0"}, {tpPrazo, "1", "1"}, {tpOutros, "9", "2"},
                    {tpSemPagamento, "9", "2"}, {tpNenhum, "", ""}};
  for (const auto& p : pgs) {
    EXPECT_EQ(IndPgtoToStr(p.v, Data(2012, 6, 1)), p.antes);
    EXPECT_EQ(IndPgtoToStr(p.v, Data(2012, 7, 1)), p.depois);
  }
}

TEST(EfdValidacao, CnpjCpf) {
  struct Caso { const char* v; bool cnpj; bool ok; };
  const Caso casos[] = {
      {"", true, true},  {"11222333000181", true, true}, {"11.222.333/0001-81", true, true},
      {"11222333000182", true, false}, {"00000000000000", true, false}, {"1122233300018", true, false},
      {"", false, true}, {"52998224725", false, true}, {"529.982.247-25", false, true},
      {"52998224724", false, false}, {"11111111111", false, false}, {"5299822472a", false, false},
  };
  for (const auto& c : casos)
    EXPECT_EQ(c.cnpj ? EfdCNPJValido(c.v) : EfdCPFValido(c.v), c.ok) << c.v;
}

TEST(EfdValidacao, InscricaoEstadualPorUF) {
  struct Caso { const char* ie; const char* uf; bool ok; };
  const Caso casos[] = {
      {"110.042.490.114", "SP", true},   {"110042490115", "SP", false}, {"P-01100424.3/002", "SP", true},
      {"062.307.904/0081", "MG", true},  {"0623079040082", "MG", false},
      {"123.45678-50", "PR", true},      {"1234567851", "PR", false},
      {"224/3658792", "RS", true},       {"2243658793", "RS", false},
      {"123456-63", "BA", true},         {"1000003-06", "BA", true},      {"12345664", "BA", false},
      {"1623456-51", "BA", true},        {"1623456-15", "BA", false},     {"6034567-72", "BA", true},
      {"20.0.040.040-0", "RN", true},    {"20.0.040.040-1", "RN", false}, {"21.0.040.040-0", "RN", false},
      {"01.004.823/001-12", "AC", true}, {"240000048", "AL", true},       {"030123459", "AP", true},
      {"06000001-5", "CE", true},        {"06000001-5", "PB", true},      {"0730000100109", "DF", true},
      {"99.999.99-3", "RJ", true},       {"251.040.852", "SC", true},     {"20.040.040-1", "RN", true},
      {"0321418-40", "PE", true},        {"18.1.001.0000004-9", "PE", true},
      {"ISENTO", "SP", true},            {"", "SP", true},                {"110042490114", "XX", false},
      {"ABC", "MG", false},
  };
  for (const auto& c : casos) EXPECT_EQ(EfdIEValida(c.ie, c.uf), c.ok) << c.ie << " " << c.uf;
}

TEST(EfdValidacao, CepMunicipioUfGenero) {
  EXPECT_TRUE(EfdCEPValido("01310-100", "SP"));
  EXPECT_TRUE(EfdCEPValido("70040010", "DF"));
  EXPECT_TRUE(EfdCEPValido("73010000", "DF"));
  EXPECT_FALSE(EfdCEPValido("72900000", "DF"));
  EXPECT_TRUE(EfdCEPValido("72900000", "GO"));
  EXPECT_FALSE(EfdCEPValido("01310100", "RJ"));
  EXPECT_FALSE(EfdCEPValido("", "SP"));
  EXPECT_FALSE(EfdCEPValido("0131010", "SP"));
  for (int64_t c : {3550308, 3304557, 5300108, 4106902, 1100015, 4305871})
    EXPECT_TRUE(EfdCodMunicipioValido(c)) << c;
  for (int64_t c : {3550307, 9950308, 0, 355030, 35503080}) EXPECT_FALSE(EfdCodMunicipioValido(c)) << c;
  EXPECT_TRUE(EfdUFValida("SP"));
  EXPECT_FALSE(EfdUFValida("sp"));
  EXPECT_FALSE(EfdUFValida("EX"));
  EXPECT_TRUE(EfdGeneroValido("05"));
  EXPECT_FALSE(EfdGeneroValido("5"));
  EXPECT_FALSE(EfdGeneroValido("5a"));
}
