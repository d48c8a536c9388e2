#include <gtest/gtest.h>

#include "efd_bloco_teste.h"

using namespace apurix;
using namespace efdteste;

TEST(EfdBlocoG, CiapPorVersaoComItensConferidosNoBloco0) {
  struct Caso {
    TEfdVersaoLeiauteApurix ver;
    std::vector<std::string> esperado;
    int g126;
  };
  const Caso casos[] = {
      {vlVersao102,
       {"|G001|0|", "|G110|01012019|31012019|A|0,00|0,00|0,00|0,00|0,00|0,50000000|0,00|0,00|",
        "|G125|BEM1|15012019|IM|100,00|0,00|0,00|0,00|007|0,00|0,00|", "|G130|1|F1|55|1|10|CHAVE|10012019|",
        "|G140|001|X|", "|G140|002|Y|", "|G990|7|"},
       0},
      {vlVersao103,
       {"|G001|0|", "|G110|01012019|31012019|0,00|0,00|0,00|0,00|0,50000000|0,00|0,00|",
        "|G125|BEM1|15012019|IM|100,00|0,00|0,00|0,00|007|0,00|",
        "|G126|01012019|31012019|007|0,00|0,00|0,00|0,50000000|0,00|", "|G130|1|F1|55|1|10|CHAVE|10012019|",
        "|G140|001|X|", "|G140|002|Y|", "|G990|8|"},
       1},
      {vlVersao113,
       {"|G001|0|", "|G110|01012019|31012019|0,00|0,00|0,00|0,00|0,50000000|0,00|0,00|",
        "|G125|BEM1|15012019|IM|100,00|0,00|0,00|0,00|007|0,00|",
        "|G126|01012019|31012019|007|0,00|0,00|0,00|0,50000000|0,00|", "|G130|1|F1|55|1|10|CHAVE|10012019|DA1|",
        "|G140|001|X|2,00|UN|1,00|0,00|0,00|0,00|", "|G140|002|Y|0,00||0,00|0,00|0,00|0,00|", "|G990|8|"},
       1},
  };
  for (const auto& c : casos) {
    Componente comp(Data(2019, 1, 1), Data(2019, 1, 31), c.ver);
    comp.sped.Bloco_0()->Registro0200New()->COD_ITEM = "Y";
    auto& b = *comp.sped.Bloco_G();
    b.RegistroG001New()->IND_MOV = imComDados;
    auto* per = b.RegistroG110New();
    per->DT_INI = Data(2019, 1, 1);
    per->DT_FIN = Data(2019, 1, 31);
    per->MODO_CIAP = "A";
    per->IND_PER_SAI = 0.5;
    auto* bem = b.RegistroG125New();
    bem->COD_IND_BEM = "BEM1";
    bem->DT_MOV = Data(2019, 1, 15);
    bem->TIPO_MOV = mbcIM;
    bem->VL_IMOB_ICMS_OP = Cur(100);
    bem->NUM_PARC = 7;
    auto* doc = b.RegistroG130New();  // created before the G126: still written after it
    doc->IND_EMIT = edTerceiros;
    doc->COD_PART = "F1";
    doc->COD_MOD = "55";
    doc->SERIE = "1";
    doc->NUM_DOC = "10";
    doc->CHV_NFE_CTE = "CHAVE";
    doc->DT_DOC = Data(2019, 1, 10);
    doc->NUM_DA = "DA1";
    auto* ap = b.RegistroG126New();
    ap->DT_INI = Data(2019, 1, 1);
    ap->DT_FIN = Data(2019, 1, 31);
    ap->NUM_PARC = 7;
    ap->IND_PER_SAI = 0.5;
    auto* it = b.RegistroG140New();
    it->NUM_ITEM = "1";
    it->COD_ITEM = "X";
    it->QTDE = 2;
    it->UNID = "UN";
    it->VL_ICMS_OP_APLICADO = 1;
    auto* it2 = b.RegistroG140New();
    it2->NUM_ITEM = "2";
    it2->COD_ITEM = "Y";
    EXPECT_EQ(Escreve(b, &TBloco_G::WriteRegistroG001, &TBloco_G::WriteRegistroG990), c.esperado);
    EXPECT_EQ(comp.erros, std::vector<std::string>{"(G-G140) ITENS: O código do item \"X\" não existe no registro 0200!"});
    EXPECT_EQ(b.RegistroG126Count, c.g126);
    EXPECT_EQ(b.RegistroG140Count, 2);
  }
}

TEST(EfdBlocoG, FilhoSemPaiNadaAcrescenta) {
  TBloco_G b;
  auto msg = [](const char* f, const char* p) {
    return std::string("O registro ") + f + " deve ser filho do registro " + p + ", e não existe nenhum " + p + " pai!";
  };
  // Without any G110 every deeper level names its own parent.
  EXPECT_EQ(Mensagem<vcl::Exception>([&] { b.RegistroG125New(); }), msg("G125", "G110"));
  EXPECT_EQ(Mensagem<vcl::Exception>([&] { b.RegistroG126New(); }), msg("G126", "G125"));
  EXPECT_EQ(Mensagem<vcl::Exception>([&] { b.RegistroG130New(); }), msg("G130", "G125"));
  EXPECT_EQ(Mensagem<vcl::Exception>([&] { b.RegistroG140New(); }), msg("G140", "G130"));
  b.RegistroG110New();
  b.RegistroG125New();
  EXPECT_EQ(Mensagem<vcl::Exception>([&] { b.RegistroG140New(); }), msg("G140", "G130"));
  EXPECT_EQ(b.RegistroG001()->RegistroG110.Last()->RegistroG125.Last()->RegistroG130.Count(), 0);
}

TEST(EfdBlocoG, NumeroMaiorQueOCampoEhRecusado) {
  Componente comp(Data(2019, 1, 1), Data(2019, 1, 31), vlVersao113);
  auto& b = *comp.sped.Bloco_G();
  b.RegistroG001New()->IND_MOV = imComDados;
  b.RegistroG110New();
  b.RegistroG125New()->NUM_PARC = 1234;
  EXPECT_EQ(Mensagem<EEfdTXTClassErro>([&] { b.WriteRegistroG001(); }),
            "O valor numérico \"1234\" não cabe no campo de 3 posições.");
}
