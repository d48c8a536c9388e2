// Block C consumer sales documents: C300 to C495.
#include <gtest/gtest.h>

#include <functional>

#include "efd_bloco_c_util.h"

using namespace apurix;
using namespace efdteste;

TEST(EfdBlocoCConsumo, ResumoDiarioENotaAoConsumidor) {
  EscritaC e(Data(2023, 1, 1), vlVersao116);
  auto* r300 = e.c.RegistroC300New();
  r300->COD_MOD = "2";
  r300->SER = "D";
  r300->SUB = "1";
  r300->NUM_DOC_INI = "100";
  r300->NUM_DOC_FIN = "150";
  r300->DT_DOC = Data(2023, 1, 5);
  r300->VL_DOC = Cur(1500.5);
  r300->VL_PIS = Cur(9.9);
  r300->VL_COFINS = Cur(45.6);
  r300->COD_CTA = "3.01";
  e.c.RegistroC310New()->NUM_DOC_CANC = "120";
  auto* r320 = e.c.RegistroC320New();
  r320->CST_ICMS = "0";
  r320->CFOP = "5102";
  r320->ALIQ_ICMS = Cur(18);
  r320->VL_OPR = r320->VL_BC_ICMS = Cur(1500.5);
  r320->VL_ICMS = Cur(270.09);
  auto* r321 = e.c.RegistroC321New();
  r321->COD_ITEM = "MALHA01";
  r321->QTD = 10.5;
  r321->UNID = "KG";
  r321->VL_ITEM = r321->VL_BC_ICMS = Cur(1500.5);
  r321->VL_ICMS = Cur(270.09);
  r321->VL_PIS = Cur(9.9);
  r321->VL_COFINS = Cur(45.6);
  auto* r330 = e.c.RegistroC330New();  // the four optional values stay unset
  r330->COD_MOT_REST_COMPL = "SP10";
  r330->QUANT_CONV = Cur(2.5);
  r330->UNID = "UN";
  r330->VL_UNIT_CONV = Cur(12.3456);

  auto* r350 = e.c.RegistroC350New();
  r350->SER = "1";
  r350->NUM_DOC = "000123";
  r350->DT_DOC = Data(2023, 1, 6);
  r350->CNPJ_CPF = "52998224725";
  r350->VL_MERC = Cur(100);
  r350->VL_DOC = Cur(95);
  r350->VL_DESC = Cur(5);
  auto* r370 = e.c.RegistroC370New();
  r370->NUM_ITEM = "1";
  r370->COD_ITEM = "MALHA01";
  r370->QTD = 2;
  r370->UNID = "KG";
  r370->VL_ITEM = Cur(100);
  r370->VL_DESC = Cur(5);
  auto* r380 = e.c.RegistroC380New();
  r380->VL_UNIT_ICMS_ST_CONV_REST = TEfdVariant(1.5);
  r380->CST_ICMS = "060";
  r380->CFOP = "5405";
  auto* r390 = e.c.RegistroC390New();
  r390->CST_ICMS = "0";
  r390->CFOP = "5102";
  r390->ALIQ_ICMS = Cur(18);
  r390->VL_OPR = r390->VL_BC_ICMS = Cur(95);
  r390->VL_ICMS = Cur(17.1);
  auto* r495 = e.c.RegistroC495New();
  r495->ALIQ_ICMS = Cur(18);
  r495->COD_ITEM = "MALHA01";
  r495->QTD = 12.3456;
  r495->QTD_CANC = 0.5;
  r495->UNID = "KG";
  r495->VL_ITEM = Cur(800);
  r495->VL_CANC = Cur(20);
  r495->VL_BC_ICMS = Cur(780);
  r495->VL_ICMS = Cur(140.4);

  const std::vector<std::string> esperado = {
      "|C001|0|",
      "|C300|02|D|1|100|150|05012023|1500,50|9,90|45,60|3.01|",
      "|C310|120|",
      "|C320|000|5102|18,00|1500,50|1500,50|270,09|0,00||",
      "|C321|MALHA01|10,500|KG|1500,50|0,00|1500,50|270,09|9,90|45,60|",
      "|C330|SP10|2,50|UN|12,35|0,00|0,00|0,00|0,00|0,00|||||",
      "|C350|1||000123|06012023|52998224725|100,00|95,00|5,00|0,00|0,00||",
      "|C370|001|MALHA01|2,000|KG|100,00|5,00|",
      "|C380||0,00||0,00|0,00|0,00|0,00|0,00|0,00|1,500000||||060|5405|",
      "|C390|000|5102|18,00|95,00|95,00|17,10|0,00||",
      "|C495|18,00|MALHA01|12,346|0,500|KG|800,00|0,00|20,00|0,00|780,00|140,40|0,00|0,00|0,00|",
      "|C990|12|",
  };
  EXPECT_EQ(e.Escreve(), esperado);
  EXPECT_TRUE(e.erros.empty());
  const std::pair<int, int> contadores[] = {
      {e.c.RegistroC300Count, 1}, {e.c.RegistroC310Count, 1}, {e.c.RegistroC320Count, 1},
      {e.c.RegistroC321Count, 1}, {e.c.RegistroC330Count, 1}, {e.c.RegistroC350Count, 1},
      {e.c.RegistroC370Count, 1}, {e.c.RegistroC380Count, 1}, {e.c.RegistroC390Count, 1},
      {e.c.RegistroC495Count, 1}};
  for (const auto& [obtido, esperadoN] : contadores) EXPECT_EQ(obtido, esperadoN);
  EXPECT_EQ(e.c.RegistroC001()->RegistroC300.Count(), 0);
  EXPECT_EQ(e.c.RegistroC001()->RegistroC350.Count(), 0);
  EXPECT_EQ(e.c.RegistroC001()->RegistroC495.Count(), 0);
}

namespace {
// One fiscal printer day: two partial totalisers, a regular and a cancelled coupon, one analytic line.
void PreencheEcf(TBloco_C& c) {
  auto* r400 = c.RegistroC400New();
  r400->COD_MOD = "2D";
  r400->ECF_MOD = "ECF-IF";
  r400->ECF_FAB = "BE0123";
  r400->ECF_CX = "1";
  auto* r405 = c.RegistroC405New();
  r405->DT_DOC = Data(2013, 10, 1);
  r405->CRO = 7;
  r405->CRZ = 45;
  r405->NUM_COO_FIN = 123;
  r405->GT_FIN = Cur(100000);
  r405->VL_BRT = Cur(350);
  auto* r410 = c.RegistroC410New();
  r410->VL_PIS = Cur(2.28);
  r410->VL_COFINS = Cur(10.5);
  auto* t1 = c.RegistroC420New();
  t1->COD_TOT_PAR = "T18,00";
  t1->VLR_ACUM_TOT = Cur(300);
  t1->NR_TOT = 5;
  t1->DESCR_NR_TOT = "Tributado 18%";
  auto* r425 = c.RegistroC425New();
  r425->COD_ITEM = "MALHA01";
  r425->QTD = 3;
  r425->UNID = "KG";
  r425->VL_ITEM = Cur(300);
  r425->VL_PIS = Cur(1.95);
  r425->VL_COFINS = Cur(9);
  c.RegistroC430New()->CFOP = "5102";
  auto* t2 = c.RegistroC420New();
  t2->COD_TOT_PAR = "F1";
  t2->VLR_ACUM_TOT = Cur(50);
  auto* cf = c.RegistroC460New();
  cf->COD_MOD = "2D";
  cf->NUM_DOC = "123";
  cf->DT_DOC = Data(2013, 10, 1);
  cf->VL_DOC = Cur(300);
  cf->VL_PIS = Cur(1.95);
  cf->VL_COFINS = Cur(9);
  cf->CPF_CNPJ = "52998224725";
  cf->NOM_ADQ = "Maria";
  auto* r465 = c.RegistroC465New();
  r465->CHV_CFE = "35131011222333000181590000001230000001234567";
  r465->NUM_CCF = "000321";
  auto* i1 = c.registroC470New();
  i1->COD_ITEM = "MALHA01";
  i1->QTD = 3;
  i1->UNID = "KG";
  i1->VL_ITEM = Cur(300);
  i1->CST_ICMS = "0";
  i1->CFOP = "5102";
  i1->ALIQ_ICMS = Cur(18);
  i1->VL_PIS = Cur(1.95);
  i1->VL_COFINS = Cur(9);
  auto* r480 = c.registroC480New();
  r480->CST_ICMS = "000";
  r480->CFOP = "5102";
  auto* i2 = c.registroC470New();
  i2->COD_ITEM = "LINHA02";
  i2->QTD = 1;
  i2->QTD_CANC = 1;
  i2->UNID = "UN";
  auto* canc = c.RegistroC460New();
  canc->COD_MOD = "2D";
  canc->COD_SIT = sdCancelado;
  canc->NUM_DOC = "124";
  auto* r490 = c.RegistroC490New();
  r490->CST_ICMS = "0";
  r490->CFOP = "5102";
  r490->ALIQ_ICMS = Cur(18);
  r490->VL_OPR = r490->VL_BC_ICMS = Cur(300);
  r490->VL_ICMS = Cur(54);
}
}  // namespace

TEST(EfdBlocoCConsumo, EquipamentoEmissorDeCupomFiscal) {
  EscritaC e(Data(2013, 10, 1), vlVersao107);
  e.sped.Bloco_0()->Registro0200New()->COD_ITEM = "MALHA01";
  PreencheEcf(e.c);
  const std::vector<std::string> esperado = {
      "|C001|0|",
      "|C400|2D|ECF-IF|BE0123|1|",
      "|C405|01102013|007|000045|000000123|100000,00|350,00|",
      "|C410|2,28|10,50|",
      "|C420|T18,00|300,00|05|Tributado 18%|",
      "|C425|MALHA01|3,000|KG|300,00|1,95|9,00|",
      "|C430||0,00||0,00|0,00|0,00|0,00|0,00|0,00||||||5102|",
      "|C420|F1|50,00|||",
      "|C460|2D|00|000000123|01102013|300,00|1,95|9,00|52998224725|Maria|",
      "|C465|35131011222333000181590000001230000001234567|000321|",
      "|C470|MALHA01|3,000|0,000|KG|300,00|000|5102|18,00|1,95|9,00|",
      "|C480||0,00||0,00|0,00|0,00|0,00|0,00|0,00|||||000|5102|",
      "|C470|LINHA02|1,000|1,000|UN|0,00|000|0000|0,00|0,00|0,00|",
      "|C460|2D|02|000000124|||||||",
      "|C490|000|5102|18,00|300,00|300,00|54,00||",
      "|C990|16|",
  };
  EXPECT_EQ(e.Escreve(), esperado);
  EXPECT_TRUE(e.erros.empty());
  const std::pair<int, int> contadores[] = {
      {e.c.RegistroC400Count, 1}, {e.c.RegistroC405Count, 1}, {e.c.RegistroC410Count, 1},
      {e.c.RegistroC420Count, 2}, {e.c.RegistroC425Count, 1}, {e.c.RegistroC430Count, 1},
      {e.c.RegistroC460Count, 2}, {e.c.RegistroC465Count, 1}, {e.c.RegistroC470Count, 2},
      {e.c.RegistroC480Count, 1}, {e.c.RegistroC490Count, 1}};
  for (const auto& [obtido, esperadoN] : contadores) EXPECT_EQ(obtido, esperadoN);
  EXPECT_EQ(e.c.RegistroC001()->RegistroC400.Count(), 0);
}

TEST(EfdBlocoCConsumo, TamanhoDoCooEDoCupomPelaDataInicial) {
  struct Caso { TDateTime ini; const char* c405; const char* c460; };
  const Caso casos[] = {
      {Data(2013, 9, 30), "|C405|01102013|007|000045|000123|100000,00|350,00|", "|C460|2D|02|000124|||||||"},
      {Data(2013, 10, 1), "|C405|01102013|007|000045|000000123|100000,00|350,00|", "|C460|2D|02|000000124|||||||"},
  };
  for (const auto& c : casos) {
    EscritaC e(c.ini, vlVersao107);
    PreencheEcf(e.c);
    auto l = e.Escreve();
    EXPECT_EQ(DoRegistro(l, "C405"), std::vector<std::string>{c.c405});
    EXPECT_EQ(DoRegistro(l, "C460").back(), c.c460);
  }
}

// A number wider than its field stops the writing with a clear error instead of being cut.
TEST(EfdBlocoCConsumo, NumeroMaiorQueOCampoEhErro) {
  struct Caso { std::function<void(TBloco_C&)> altera; const char* msg; };
  const Caso casos[] = {
      {[](TBloco_C& c) { c.RegistroC001()->RegistroC400.Last()->RegistroC405.Last()->NUM_COO_FIN = 1234567; },
       "O valor numérico \"1234567\" não cabe no campo de 6 posições."},
      {[](TBloco_C& c) { c.RegistroC001()->RegistroC400.Last()->RegistroC405.Last()->RegistroC460.Last()->NUM_DOC =
                             "1234567"; },
       "O valor numérico \"1234567\" não cabe no campo de 6 posições."},
      {[](TBloco_C& c) { c.RegistroC001()->RegistroC400.Last()->RegistroC405.Last()->CRO = 1000; },
       "O valor numérico \"1000\" não cabe no campo de 3 posições."},
      {[](TBloco_C& c) { c.RegistroC001()->RegistroC400.Last()->RegistroC405.Last()->RegistroC420.Last()->NR_TOT =
                             100; },
       "O valor numérico \"100\" não cabe no campo de 2 posições."},
      {[](TBloco_C& c) { c.RegistroC350New(); c.RegistroC370New()->NUM_ITEM = "1000"; },
       "O valor numérico \"1000\" não cabe no campo de 3 posições."},
  };
  for (const auto& c : casos) {
    EscritaC e(Data(2013, 9, 1), vlVersao107);
    PreencheEcf(e.c);
    c.altera(e.c);
    try {
      e.Escreve();
      ADD_FAILURE() << c.msg;
    } catch (const EEfdTXTClassErro& erro) {
      EXPECT_STREQ(erro.what(), c.msg);
    }
  }
}

TEST(EfdBlocoCConsumo, ChecagensDePerfilItemEBahia) {
  struct Caso {
    TEfdIndPerfil perfil;
    const char* uf;
    TDateTime ini;
    std::function<void(TBloco_C&)> preenche;
    std::vector<std::string> erros;
  };
  const auto saida = [](const char* reg, const char* perfil) {
    return std::string("O Registro") + reg + ", não deve ser gerado em movimentações de saída, no " + perfil +
           ", conforme ATO COTEPE 09/08";
  };
  const Caso casos[] = {
      {pfPerfilA, "SP", Data(2023, 1, 1),
       [](TBloco_C& c) {
         for (int i = 0; i < 3; ++i) {
           c.RegistroC300New();
           c.RegistroC310New();
         }
       },
       {saida("C300", "PerfilA"), saida("C310", "PerfilA"), saida("C310", "PerfilA"), saida("C310", "PerfilA")}},
      {pfPerfilB, "SP", Data(2023, 1, 1),
       [](TBloco_C& c) {
         c.RegistroC350New();
         c.RegistroC370New();
         c.RegistroC390New();
         c.RegistroC400New();
         c.RegistroC405New();
         c.RegistroC460New();
         c.RegistroC465New();
         c.registroC470New();
       },
       {saida("C350", "PerfilB"), saida("C370", "PerfilB"), saida("C390", "PerfilB"), saida("C460", "PerfilB"),
        saida("C465", "PerfilB"), saida("C470", "PerfilB")}},
      {pfPerfilA, "SP", Data(2023, 1, 1),
       [](TBloco_C& c) {
         c.RegistroC400New();
         c.RegistroC405New();
         c.RegistroC420New();
         c.RegistroC425New()->COD_ITEM = "X9";
       },
       {"O RegistroC425, não é obrigatório no PerfilA.",
        "(C-C425) ITENS: O código do item \"X9\" não existe no registro 0200!"}},
      {pfPerfilC, "BA", Data(2014, 1, 1), [](TBloco_C&) {},
       {"A partir de 01/01/2014, os contribuintes situados na Bahia obrigados a este registro devem apresentar o "
        "registro C425."}},
      {pfPerfilC, "BA", Data(2013, 12, 1), [](TBloco_C&) {}, {}},
      {pfPerfilC, "SP", Data(2014, 1, 1), [](TBloco_C&) {}, {}},
  };
  for (const auto& c : casos) {
    EscritaC e(c.ini, vlVersao116, c.perfil, c.uf);
    c.preenche(e.c);
    auto l = e.Escreve();
    EXPECT_EQ(e.erros, c.erros);
    EXPECT_EQ(l.back(), "|C990|" + std::to_string(l.size()) + "|");  // reported lines are written all the same
  }
}

TEST(EfdBlocoCConsumo, GanchosDoCupomEEscritaEmPartes) {
  EscritaC e(Data(2023, 1, 1), vlVersao116);
  auto* ev = e.sped.EventsBloco_C();
  int antes465 = 0, depois470 = 0;
  ev->OnWriteRegistroC460 = [](String& l) { l += "|X"; };
  ev->OnBeforeWriteRegistroC465 = [&](String& l) { ++antes465; l = "|ANTES465"; };
  ev->OnAfterWriteRegistroC470 = [&](String& l) { ++depois470; l = depois470 == 1 ? "|DEPOIS470" : ""; };
  ev->OnWriteRegistroC470 = [](String& l) {
    if (l.find("APAGAR") != String::npos) l.clear();
  };
  e.c.RegistroC400New();
  e.c.RegistroC405New();
  e.c.RegistroC460New()->NUM_DOC = "1";
  e.c.registroC470New()->COD_ITEM = "APAGAR";
  e.c.registroC480New();
  e.c.RegistroC460New()->NUM_DOC = "2";
  e.c.WriteRegistroC001();
  // A second pass writes only what was added since the first.
  e.c.RegistroC400New();
  e.c.RegistroC405New();
  e.c.RegistroC460New()->NUM_DOC = "3";
  auto l = e.Escreve();
  const std::vector<std::string> esperado = {
      "|C001|0|",
      "|C400|||||",
      "|C405||000|000000|000000000|0,00|0,00|",
      "|C460||00|000000001|||||||X|",
      "|ANTES465|",
      "|C480||0,00||0,00|0,00|0,00|0,00|0,00|0,00|||||||",
      "|DEPOIS470|",
      "|C460||00|000000002|||||||X|",
      "|ANTES465|",
      "|C400|||||",
      "|C405||000|000000|000000000|0,00|0,00|",
      "|C460||00|000000003|||||||X|",
      "|ANTES465|",
      "|C990|11|",  // hook lines counted nowhere; the emptied C470 line is
  };
  EXPECT_EQ(l, esperado);
  EXPECT_EQ(antes465, 3);
  EXPECT_EQ(depois470, 3);
  EXPECT_EQ(e.c.RegistroC400Count, 2);
  EXPECT_EQ(e.c.RegistroC460Count, 3);
  EXPECT_EQ(e.c.RegistroC470Count, 1);
  EXPECT_EQ(e.c.RegistroC480Count, 1);
  e.c.LimpaRegistros();
  EXPECT_EQ(e.c.RegistroC460Count, 0);
  EXPECT_EQ(e.c.RegistroC990()->QTD_LIN_C, 0);
}

TEST(EfdBlocoCConsumo, FilhoSemPaiNaoCriaNada) {
  const auto nada = [](TBloco_C&) {};
  ConfereSemPai({
      {nada, [](TBloco_C& c) { c.RegistroC310New(); },
       "O registro C310 deve ser filho do registro C300, e não existe nenhum C300 pai!"},
      {nada, [](TBloco_C& c) { c.RegistroC320New(); },
       "O registro C320 deve ser filho do registro C300, e não existe nenhum C300 pai!"},
      {nada, [](TBloco_C& c) { c.RegistroC321New(); },
       "O registro C321 deve ser filho de um registro C320 filho de um registro C300, e não existe nenhum C300 pai!"},
      {[](TBloco_C& c) { c.RegistroC300New(); }, [](TBloco_C& c) { c.RegistroC321New(); },
       "O registro C321 deve ser filho do registro C320, e não existe nenhum C320 pai!"},
      {nada, [](TBloco_C& c) { c.RegistroC330New(); },
       "O registro C330 deve ser filho de um registro C321 filho de um registro C320 filho de um registro C300, e não "
       "existe nenhum C300 pai!"},
      {[](TBloco_C& c) { c.RegistroC300New(); }, [](TBloco_C& c) { c.RegistroC330New(); },
       "O registro C330 deve ser filho do registro C321 filho de um registro C320, e não existe nenhum C320 pai!"},
      {[](TBloco_C& c) { c.RegistroC300New(); c.RegistroC320New(); }, [](TBloco_C& c) { c.RegistroC330New(); },
       "O registro C330 deve ser filho do registro C321, e não existe nenhum C321 pai!"},
      {nada, [](TBloco_C& c) { c.RegistroC380New(); },
       "O registro C380 deve ser filho do registro C370, e não existe nenhum C350 pai!"},
      {[](TBloco_C& c) { c.RegistroC350New(); }, [](TBloco_C& c) { c.RegistroC380New(); },
       "O registro C380 deve ser filho do registro C370, e não existe nenhum C370 pai!"},
      {nada, [](TBloco_C& c) { c.RegistroC405New(); },
       "O registro C405 deve ser filho do registro C400, e não existe nenhum C400 pai!"},
      {[](TBloco_C& c) { c.RegistroC400New(); }, [](TBloco_C& c) { c.RegistroC460New(); },
       "O registro C460 deve ser filho do registro C405, e não existe nenhum C405 pai!"},
      {[](TBloco_C& c) { c.RegistroC400New(); c.RegistroC405New(); }, [](TBloco_C& c) { c.RegistroC430New(); },
       "O registro C430 deve ser filho do registro C425, e não existe nenhum C420 pai!"},
      {[](TBloco_C& c) { c.RegistroC400New(); c.RegistroC405New(); }, [](TBloco_C& c) { c.registroC480New(); },
       "O registro C480 deve ser filho do registro C470, e não existe nenhum C460 pai!"},
  });
}

TEST(EfdBlocoCConsumo, LocalizaEquipamentoPeloNumeroDeFabricacao) {
  TBloco_C c;
  c.RegistroC400New()->ECF_FAB = "BE0123";
  c.RegistroC400New()->ECF_FAB = "BE0456";
  auto& l = c.RegistroC001()->RegistroC400;
  EXPECT_TRUE(l.LocalizaRegistro("BE0456"));
  EXPECT_FALSE(l.LocalizaRegistro("be0456"));
  EXPECT_FALSE(l.LocalizaRegistro("BE04"));
}
