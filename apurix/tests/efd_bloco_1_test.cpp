#include <gtest/gtest.h>

#include "efd_bloco_teste.h"

using namespace apurix;
using namespace efdteste;

namespace {
std::vector<std::string> Linhas(TBloco_1& b) {
  return Escreve(b, &TBloco_1::WriteRegistro1001, &TBloco_1::WriteRegistro1990);
}
// One register of every family, each parent followed by its children.
void PreencheBloco1(TBloco_1& b) {
  b.Registro1001New()->IND_MOV = imComDados;
  auto* f = b.Registro1010New();
  for (String* s : {&f->IND_EXP, &f->IND_CCRF, &f->IND_COMB, &f->IND_USINA, &f->IND_VA, &f->IND_EE, &f->IND_CART,
                    &f->IND_FORM, &f->IND_AER, &f->IND_GIAF1, &f->IND_GIAF3, &f->IND_GIAF4,
                    &f->IND_REST_RESSARC_COMPL_ICMS})
    *s = "N";
  auto* ex = b.Registro1100New();
  ex->IND_DOC = docDeclaracaoUnicaExportacao;
  ex->NRO_DE = "DE1";
  ex->DT_DE = Data(2023, 1, 2);
  ex->NAT_EXP = exIndireta;
  ex->TP_CHC = ceComatBL;
  ex->PAIS = "249";
  b.Registro1105New()->NUM_DOC = "10";
  b.Registro1110New()->QTD = 2.5;
  b.Registro1200New()->SLD_CRED = Cur(10);
  b.Registro1210New()->VL_CRED_UTIL = Cur(1);
  b.Registro1250New();
  b.Registro1255New()->COD_MOT_REST_COMPL = "SP1";
  b.Registro1300New()->VOL_ENTR = 1000;
  b.Registro1310New()->NUM_TANQUE = "T1";
  b.Registro1320New()->NUM_BICO = "B1";
  b.Registro1350New()->TIPO_MEDICAO = medDigital;
  b.Registro1360New()->NUM_LACRE = "L1";
  b.Registro1360New()->NUM_LACRE = "L2";
  b.Registro1370New()->NUM_BICO = "B1";
  b.Registro1390New()->COD_PROD = "01";
  auto* usina = b.Registro1391New();
  usina->QTD_MOID = Cur(5);
  usina->TP_RESIDUO = 1;
  auto* va = b.Registro1400New();
  va->COD_ITEM = "I1";
  va->MUN = "3550308";
  va->VALOR = Cur(7.5);
  auto* ee = b.Registro1500New();
  ee->IND_OPER = "1";
  ee->COD_SIT = sdCancelado;
  ee->COD_CONS = ccResidencial;
  ee->VL_DOC = Cur(100);
  ee->VL_DESC = Cur(10);
  ee->COD_GRUPO_TENSAO = gtA4;
  auto* ei = b.Registro1510New();
  ei->CST_ICMS = "0";
  ei->CFOP = "5102";
  ei->IND_REC = trTerceiro;
  b.Registro1600New()->COD_PART = "ADM";
  b.Registro1601New()->TOT_VS = Cur(3);
  auto* fd = b.Registro1700New();
  fd->COD_DISP = cdaNFe;
  fd->COD_MOD = "55";
  fd->SER = "1";
  fd->NUM_DOC_INI = " 12";
  fd->NUM_DOC_FIN = "12A";
  fd->NUM_AUT = std::string(70, '7');
  auto* canc = b.Registro1710New();
  canc->NUM_DOC_INI = "5";
  canc->NUM_DOC_FIN = "6";
  b.Registro1800New();
  b.Registro1900New()->IND_APUR_ICMS = "34";
  auto* per = b.Registro1910New();
  per->DT_INI = Data(2023, 1, 1);
  b.Registro1920New();
  b.Registro1921New()->COD_AJ_APUR = "AJ";
  b.Registro1922New();
  b.Registro1922New();
  b.Registro1923New();
  b.Registro1925New();
  b.Registro1926New();
  b.Registro1960New()->IND_AP = "1";
  b.Registro1970New()->IND_AP = "2";
  b.Registro1975New();
  b.Registro1980New()->IND_AP = "3";
}
}  // namespace

TEST(EfdBloco1, ArvoreCompletaEmOrdemComCodigosEContagens) {
  Componente comp(Data(2023, 1, 1), Data(2023, 1, 31), vlVersao116, "PE");
  auto& b = *comp.sped.Bloco_1();
  PreencheBloco1(b);
  const std::vector<std::string> esperado = {
      "|1001|0|",
      "|1010|N|N|N|N|N|N|N|N|N|N|N|N|N|",
      "|1100|2|DE1|02012023|1||||||16|249|",
      "|1105|||10||||",
      "|1110||||||||2,500||",
      "|1200||10,00|0,00|0,00|0,00|0,00|",
      "|1210|||1,00||",
      "|1250|0,00|0,00|0,00|0,00|0,00|",
      "|1255|SP1|0,00|0,00|0,00|0,00|0,00|",
      "|1300|||0,000|1000,000|0,000|0,000|0,000|0,000|0,000|0,000|",
      "|1310|T1|0,000|0,000|0,000|0,000|0,000|0,000|0,000|0,000|",
      "|1320|B1||||||0,000|0,000|0,000|0,000|",
      "|1350||||1|",
      "|1360|L1||",
      "|1360|L2||",
      "|1370|B1|||",
      "|1390|01|",
      "|1391||5,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|||1|0,00|",
      "|1400|I1|3550308|7,50|",
      "|1500|1||||02|||06||||100,00|10,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||0,00|0,00|1|05|",
      "|1510||||0,000||0,00|0,00|000|5102|0,00|0,00|0,00|0,00|0,00|0,00|1||0,00|0,00||",
      "|1600|ADM|0,00|0,00|",
      "|1601|||3,00|0,00|0,00|",
      "|1700|02|55|0001|000|000000000012|00000000012A|" + std::string(60, '7') + "|",
      "|1710|000000000005|000000000006|",
      "|1800||||||||||",
      "|1900|3||",
      "|1910|01012023||",
      "|1920|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
      "|1921|AJ||0,00|",
      "|1922||||||",
      "|1922||||||",
      "|1923||||||||0,00||",
      "|1925||0,00||",
      "|1926||0,00||||||||",
      "|1960|1|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
      "|1970|2|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
      "|1975|0,00|0,00|0,00|0,00|",
      "|1980|3|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
      "|1990|40|"};
  EXPECT_EQ(Linhas(b), esperado);
  EXPECT_EQ(comp.erros, (std::vector<std::string>{
                            "(1-1700) Documento Fiscal: Numeração incorreta \"12A\" para Documento Final",
                        }));
  EXPECT_EQ(b.Registro1360Count, 2);
  EXPECT_EQ(b.Registro1922Count, 2);
  EXPECT_EQ(b.Registro1975Count, 1);
}

TEST(EfdBloco1, PortoesDeVersaoEDaUF) {
  struct Caso { TEfdVersaoLeiauteApurix ver; const char* uf; int campos1010; int campos1391; bool pe; };
  const Caso casos[] = {
      {vlVersao110, "PE", 9, 16, false},
      {vlVersao111, "PE", 9, 16, false},
      {vlVersao112, "PE", 12, 16, true},
      {vlVersao112, "RJ", 12, 16, false},
      {vlVersao113, "PB", 13, 19, false},
      {vlVersao116, "PE", 13, 19, true},
  };
  for (const auto& c : casos) {
    Componente comp(Data(2023, 1, 1), Data(2023, 1, 31), c.ver, c.uf);
    auto& b = *comp.sped.Bloco_1();
    PreencheBloco1(b);
    auto l = Linhas(b);
    auto linha = [&](const char* reg) {
      for (const auto& s : l)
        if (s.compare(1, 4, reg) == 0) return s;
      return std::string();
    };
    EXPECT_EQ(CamposAposReg(linha("1010")), c.campos1010) << c.ver;
    EXPECT_EQ(CamposAposReg(linha("1391")), c.campos1391) << c.ver;
    EXPECT_EQ(!linha("1960").empty(), c.pe);
    EXPECT_EQ(b.Registro1960Count + b.Registro1970Count + b.Registro1975Count + b.Registro1980Count, c.pe ? 4 : 0);
    EXPECT_EQ(l.back(), "|1990|" + std::to_string(l.size()) + "|");
  }
}

TEST(EfdBloco1, SoAbreEFechaSemDadosEFlagsVazias) {
  Componente comp(Data(2023, 1, 1), Data(2023, 1, 31), vlVersao116);
  auto& b = *comp.sped.Bloco_1();
  b.Registro1010New();
  EXPECT_EQ(Linhas(b), (std::vector<std::string>{"|1001|1|", "|1990|2|"}));
  b.LimpaRegistros();
  b.Registro1001New()->IND_MOV = imComDados;
  b.Registro1010New();
  EXPECT_EQ(Linhas(b), (std::vector<std::string>{"|1001|0|", "|1010||||||||||||||", "|1990|3|"}));
  EXPECT_EQ(b.Registro1010Count, 1);
}

TEST(EfdBloco1, FilhoSemPai) {
  auto msg = [](const char* f, const char* p) {
    return std::string("O registro ") + f + " deve ser filho do registro " + p + ", e não existe nenhum " + p + " pai!";
  };
  TBloco_1 b;
  struct Caso { std::function<void()> f; std::string msg; };
  const Caso casos[] = {
      {[&] { b.Registro1105New(); }, msg("1105", "1100")}, {[&] { b.Registro1110New(); }, msg("1110", "1105")},
      {[&] { b.Registro1210New(); }, msg("1210", "1200")}, {[&] { b.Registro1255New(); }, msg("1255", "1250")},
      {[&] { b.Registro1310New(); }, msg("1310", "1300")}, {[&] { b.Registro1320New(); }, msg("1320", "1310")},
      {[&] { b.Registro1360New(); }, msg("1360", "1350")}, {[&] { b.Registro1370New(); }, msg("1370", "1350")},
      {[&] { b.Registro1391New(); }, msg("1391", "1390")}, {[&] { b.Registro1510New(); }, msg("1510", "1500")},
      {[&] { b.Registro1710New(); }, msg("1710", "1700")}, {[&] { b.Registro1910New(); }, msg("1910", "1900")},
      {[&] { b.Registro1975New(); }, msg("1975", "1970")},
  };
  for (const auto& c : casos) EXPECT_EQ(Mensagem<vcl::Exception>(c.f), c.msg);
  // The last 1100 counts, not an earlier one with documents.
  b.Registro1100New();
  b.Registro1105New();
  b.Registro1100New();
  EXPECT_EQ(Mensagem<vcl::Exception>([&] { b.Registro1110New(); }), msg("1110", "1105"));
  // Below 1910 a missing level is the list's index error, and nothing is appended.
  b.Registro1900New();
  EXPECT_THROW(b.Registro1920New(), EEfdListError);
  b.Registro1910New();
  EXPECT_THROW(b.Registro1921New(), EEfdListError);
  EXPECT_EQ(b.Registro1001()->Registro1900.Last()->Registro1910.Last()->Registro1920.Count(), 0);
}
