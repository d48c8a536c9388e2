#include <gtest/gtest.h>

#include "efd_bloco_teste.h"

using namespace apurix;
using namespace efdteste;

namespace {
std::vector<std::string> Linhas(TBloco_E& b) {
  return Escreve(b, &TBloco_E::WriteRegistroE001, &TBloco_E::WriteRegistroE990);
}
std::string Linha(const std::vector<std::string>& l, const std::string& reg, int n = 0) {
  for (const auto& s : l)
    if (s.compare(1, 4, reg) == 0 && n-- == 0) return s;
  return "(ausente)";
}
void PreencheIcms(TBloco_E& b) {
  b.RegistroE001New()->IND_MOV = imComDados;
  auto* e100 = b.RegistroE100New();
  e100->DT_INI = Data(2023, 1, 1);
  e100->DT_FIN = Data(2023, 1, 31);
  auto* e110 = b.RegistroE110New();
  e110->VL_TOT_DEBITOS = Cur(212.4);
  e110->VL_ICMS_RECOLHER = Cur(212.4);
  auto* aj = b.RegistroE111New();
  aj->COD_AJ_APUR = "SP000207";
  aj->VL_AJ_APUR = Cur(5);
  auto* p = b.RegistroE112New();
  p->NUM_PROC = "P1";
  p->IND_PROC = opNenhum;
  auto* d = b.RegistroE113New();
  d->COD_PART = "C1";
  d->NUM_DOC = "10";
  d->DT_DOC = Data(2023, 1, 5);
  d->CHV_NFE = "CH";
  d->COD_ITEM = "I1";
  d->VL_AJ_ITEM = Cur(5);
  b.RegistroE115New()->COD_INF_ADIC = "SP01";
  auto* o = b.RegistroE116New();
  o->COD_OR = "000";
  o->VL_OR = Cur(212.4);
  o->DT_VCTO = Data(2023, 2, 20);
  o->IND_PROC = opNenhum;
  o->MES_REF = "012023";
  b.RegistroE100New();  // an assessment whose E110 was never filled
}
}  // namespace

TEST(EfdBlocoE, ApuracaoIcmsCompleta) {
  Componente comp(Data(2023, 1, 1), Data(2023, 1, 31), vlVersao116);
  auto& b = *comp.sped.Bloco_E();
  PreencheIcms(b);
  const std::vector<std::string> esperado = {
      "|E001|0|",
      "|E100|01012023|31012023|",
      "|E110|212,40|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|212,40|0,00|0,00|",
      "|E111|SP000207||5,00|",
      "|E112||P1|9|||",
      "|E113|C1||||10|05012023|I1|5,00|CH|",
      "|E115|SP01|0,00||",
      "|E116|000|212,40|20022023||||||012023|",
      "|E100|||",
      "|E110|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
      "|E990|11|"};
  EXPECT_EQ(Linhas(b), esperado);
  EXPECT_EQ(b.RegistroE100Count, 2);
  EXPECT_EQ(b.RegistroE110Count, 2);
  EXPECT_EQ(b.RegistroE116Count, 1);
}

TEST(EfdBlocoE, E113EE116PorVersaoEPeriodo) {
  struct Caso { TEfdVersaoLeiauteApurix ver; TDateTime ini; const char* e113; const char* e116; int e116Count; };
  const Caso casos[] = {
      {vlVersao102, Data(2010, 1, 1), "|E113|C1||||10|05012023|CH|I1|5,00|", "|E116|000|212,40|20022023||||||", 1},
      {vlVersao102, Data(2017, 1, 1), "|E113|C1||||10|05012023|CH|I1|5,00|", "|E116|000|212,40|20022023||||||", 1},
      {vlVersao101, Data(2010, 1, 1), "|E113|C1||||10|05012023|I1|5,00|", "(ausente)", 0},
      {vlVersao100, Data(2010, 1, 1), "|E113|C1||||10|05012023|I1|5,00|", "|E116|000|212,40|20022023||||||", 1},
      {vlVersao110, Data(2016, 12, 31), "|E113|C1||||10|05012023|I1|5,00|",
       "|E116|000|212,40|20022023||||||012023|", 1},
      {vlVersao110, Data(2017, 1, 1), "|E113|C1||||10|05012023|I1|5,00|CH|",
       "|E116|000|212,40|20022023||||||012023|", 1},
  };
  for (const auto& c : casos) {
    Componente comp(c.ini, c.ini + 27, c.ver);
    auto& b = *comp.sped.Bloco_E();
    PreencheIcms(b);
    auto l = Linhas(b);
    EXPECT_EQ(Linha(l, "E113"), c.e113) << int(c.ver);
    EXPECT_EQ(Linha(l, "E116"), c.e116) << int(c.ver);
    EXPECT_EQ(b.RegistroE116Count, c.e116Count);
    EXPECT_EQ(l.back(), "|E990|" + std::to_string(l.size()) + "|");
  }
}

TEST(EfdBlocoE, SubstituicaoDifalEIpi) {
  struct Caso { TEfdVersaoLeiauteApurix ver; TDateTime fim; std::vector<std::string> esperado; };
  const std::vector<std::string> st = {
      "|E200|RJ|01122016|31122016|",
      "|E210|1|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
      "|E220|RJ01||1,00|",
      "|E230||P|0|||",
      "|E230|||9|||",
      "|E240|||||||I1|0,00|CH|",
      "|E250|000|0,00||||0||||"};
  const std::vector<std::string> ipi = {"|E500|2|01122016|31122016|", "|E510|5.10|50|0,00|0,00|0,00|",
                                        "|E510|0510||0,00|0,00|0,00|",
                                        "|E520|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
                                        "|E530|1|0,00||9|||", "|E531||||||||0,00||"};
  auto junta = [&](std::vector<std::string> meio) {
    std::vector<std::string> r = {"|E001|0|"};
    r.insert(r.end(), st.begin(), st.end());
    r.insert(r.end(), meio.begin(), meio.end());
    r.insert(r.end(), ipi.begin(), ipi.end());
    r.push_back("|E990|" + std::to_string(r.size() + 1) + "|");
    return r;
  };
  const Caso casos[] = {
      {vlVersao108, Data(2016, 12, 31), junta({})},
      {vlVersao109, Data(2016, 12, 31),
       junta({"|E300|PE|01122016|31122016|",
              "|E310|1|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|7,00|0,00|0,00|", "|E311|||0,00|",
              "|E312|||0|||", "|E313|||||10|CH2|05122016||0,00|", "|E316||0,00||||||||"})},
      {vlVersao109, Data(2017, 1, 31),
       junta({"|E300|PE|01122016|31122016|",
              "|E310|1|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
              "|E311|||0,00|", "|E312|||0|||", "|E313|||||10|CH2|05122016||0,00|", "|E316||0,00||||||||"})},
  };
  for (const auto& c : casos) {
    Componente comp(Data(2016, 12, 1), c.fim, c.ver);
    auto& b = *comp.sped.Bloco_E();
    b.RegistroE001New()->IND_MOV = imComDados;
    auto* e200 = b.RegistroE200New();
    e200->UF = "RJ";
    e200->DT_INI = Data(2016, 12, 1);
    e200->DT_FIN = Data(2016, 12, 31);
    b.RegistroE210New()->IND_MOV_ST = mstComOperacaoST;
    auto* aj = b.RegistroE220New();
    aj->COD_AJ_APUR = "RJ01";
    aj->VL_AJ_APUR = Cur(1);
    b.RegistroE250New()->COD_OR = "000";  // created before E230 and E240, written after them
    b.RegistroE230New()->NUM_PROC = "P";
    b.RegistroE230New();
    b.RegistroE001()->RegistroE200.Last()->RegistroE210.Last()->RegistroE220.Last()->RegistroE230.Last()->IND_PROC =
        opOutros;
    auto* d = b.RegistroE240New();
    d->COD_ITEM = "I1";
    d->CHV_NFE = "CH";
    auto* e300 = b.RegistroE300New();
    e300->UF = "PE";
    e300->DT_INI = Data(2016, 12, 1);
    e300->DT_FIN = Data(2016, 12, 31);
    auto* e310 = b.RegistroE310New();
    e310->IND_MOV_DIFAL = mDifalComOperacaoICMS;
    e310->VL_RECOL = Cur(7);
    b.RegistroE311New();
    b.RegistroE312New();
    auto* e313 = b.RegistroE313New();
    e313->NUM_DOC = "10";
    e313->CHV_DOCe = "CH2";
    e313->DT_DOC = Data(2016, 12, 5);
    b.RegistroE316New()->IND_PROC = opNenhum;
    auto* e500 = b.RegistroE500New();
    e500->IND_APUR = iaNenhum;
    e500->DT_INI = Data(2016, 12, 1);
    e500->DT_FIN = Data(2016, 12, 31);
    b.RegistroE520New();  // created first, written after every E510
    auto* e510 = b.RegistroE510New();
    e510->CFOP = "5.101";
    e510->CST_IPI = "50";
    b.RegistroE510New()->CFOP = "510";
    auto* e530 = b.RegistroE530New();
    e530->IND_AJ = ajCredito;
    e530->IND_DOC = odOutros;
    b.RegistroE531New();
    auto l = Linhas(b);
    EXPECT_EQ(l, c.esperado) << int(c.ver);
    EXPECT_EQ(b.RegistroE310Count, c.ver >= vlVersao109 ? 1 : 0);
    EXPECT_EQ(b.RegistroE510Count, 2);
    EXPECT_EQ(b.RegistroE250Count, 1);
  }
}

TEST(EfdBlocoE, FilhoSemPai) {
  auto msg = [](const char* f, const char* p) {
    return std::string("O registro ") + f + " deve ser filho do registro " + p + ", e não existe nenhum " + p + " pai!";
  };
  TBloco_E b;
  EXPECT_THROW(b.RegistroE110New(), EEfdListError);
  struct Caso { std::function<void()> f; std::string msg; };
  const Caso semRaiz[] = {
      {[&] { b.RegistroE111New(); }, msg("E111", "E110")}, {[&] { b.RegistroE115New(); }, msg("E115", "E110")},
      {[&] { b.RegistroE116New(); }, msg("E116", "E110")}, {[&] { b.RegistroE210New(); }, msg("E210", "E200")},
      {[&] { b.RegistroE310New(); }, msg("E310", "E300")}, {[&] { b.RegistroE510New(); }, msg("E510", "E500")},
      {[&] { b.RegistroE520New(); }, msg("E520", "E500")},
  };
  for (const auto& c : semRaiz) EXPECT_EQ(Mensagem<vcl::Exception>(c.f), c.msg);
  // Only the level just above is named; a higher empty level is the list's index error.
  EXPECT_THROW(b.RegistroE112New(), EEfdListError);
  EXPECT_THROW(b.RegistroE113New(), EEfdListError);
  EXPECT_THROW(b.RegistroE220New(), EEfdListError);
  EXPECT_THROW(b.RegistroE530New(), EEfdListError);
  b.RegistroE100New();
  b.RegistroE200New();
  b.RegistroE210New();
  b.RegistroE300New();
  b.RegistroE500New();
  const Caso casos[] = {
      {[&] { b.RegistroE112New(); }, msg("E112", "E111")}, {[&] { b.RegistroE113New(); }, msg("E113", "E111")},
      {[&] { b.RegistroE230New(); }, msg("E230", "E220")}, {[&] { b.RegistroE240New(); }, msg("E240", "E220")},
      {[&] { b.RegistroE311New(); }, msg("E311", "E310")}, {[&] { b.RegistroE316New(); }, msg("E316", "E310")},
      {[&] { b.RegistroE530New(); }, msg("E530", "E520")},
  };
  for (const auto& c : casos) EXPECT_EQ(Mensagem<vcl::Exception>(c.f), c.msg);
  EXPECT_THROW(b.RegistroE312New(), EEfdListError);
  EXPECT_THROW(b.RegistroE531New(), EEfdListError);
}

TEST(EfdBlocoE, EventosDoE990NaoEntramNaContagem) {
  struct Caso { const char* antes; const char* depois; bool apaga; std::vector<std::string> esperado; };
  const Caso casos[] = {
      {"", "", false, {"|E001|1|", "|E990|2|"}},
      {"|ANTES", "|DEPOIS", false, {"|E001|1|", "|ANTES|", "|E990|2|X|", "|DEPOIS|"}},
      {"", "", true, {"|E001|1|"}},
  };
  for (const auto& c : casos) {
    Componente comp(Data(2023, 1, 1), Data(2023, 1, 31), vlVersao116);
    auto* ev = comp.sped.EventsBloco_E();
    ev->OnBeforeWriteRegistroE990([&](String& s) {
      EXPECT_EQ(s, "");
      s = c.antes;
    });
    ev->OnWriteRegistroE990([&](String& s) {
      if (c.apaga) s.clear();
      else if (*c.antes) s += "|X";
    });
    ev->OnAfterWriteRegistroE990([&](String& s) { s = c.depois; });
    auto& b = *comp.sped.Bloco_E();
    EXPECT_EQ(Linhas(b), c.esperado);
    EXPECT_EQ(b.RegistroE990()->QTD_LIN_E, 2);
  }
}
