// Block C utility bills and electronic coupons: C500 to C897.
#include <gtest/gtest.h>

#include <functional>

#include "apurix/efd_estrutura.h"
#include "efd_bloco_c_util.h"

using namespace apurix;
using namespace efdteste;

namespace {
TRegistroC500* ContaDeLuz(TBloco_C& c) {
  auto* r = c.RegistroC500New();
  r->IND_OPER = tpSaidaPrestacao;
  r->COD_PART = "P1";
  r->COD_MOD = "06";
  r->SER = "U";
  r->COD_CONS = "01";
  r->NUM_DOC = "4567";
  r->DT_DOC = r->DT_E_S = Data(2022, 1, 10);
  r->VL_DOC = r->VL_FORN = r->VL_BC_ICMS = Cur(250);
  r->VL_ICMS = Cur(45);
  r->TP_LIGACAO = tlTrifasico;
  r->COD_GRUPO_TENSAO = gtB209;
  r->IND_DEST = iedaNaoContribuinte;
  r->COD_MUN_DEST = "3550308";
  r->COD_CTA = "1.1";
  r->ENER_INJET = TEfdVariant(Cur(12.5));
  return r;
}

// Field n (1 = first after the register code) of a line.
std::string Campo(const std::string& linha, int n) {
  size_t i = 0;
  for (int k = 0; k <= n; ++k) i = linha.find('|', i) + 1;
  return linha.substr(i, linha.find('|', i) - i);
}
}  // namespace

TEST(EfdBlocoCContas, LeiauteDaContaPorVersao) {
  const std::string v112 =
      "|C500|1|0|P1|06|00|U||01|000004567|10012022|10012022|250,00|0,00|250,00|0,00|0,00|0,00|250,00|45,00|0,00|"
      "0,00||||3|09|";
  struct Caso { TEfdVersaoLeiauteApurix ver; int campos; std::string linha; };
  const Caso casos[] = {
      {vlVersao112, 26, v112},
      {vlVersao113, 32, v112 + "|||9|3550308|1.1|"},
      {vlVersao114, 32, v112 + "|||9|3550308|1.1|"},
      {vlVersao115, 39, v112 + "|||9|3550308|1.1||||||12,50||"},
  };
  for (const auto& c : casos) {
    EscritaC e(Data(2022, 1, 1), c.ver);
    ContaDeLuz(e.c);
    auto l = DoRegistro(e.Escreve(), "C500");
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0], c.linha);
    EXPECT_EQ(CamposAposReg(l[0]), c.campos);
    EXPECT_TRUE(e.erros.empty()) << e.erros.front();
  }
}

TEST(EfdBlocoCContas, ChecagensDaContaEFinalidadeEDestinatario) {
  const std::string modelo =
      "Registro C500 : O código do modelo \"%s\" não está na lista de valores válidos \"[06, 28, 29]\" !";
  const std::string consumo =
      "Registro C500 : Se o modelo for 06 (energia elétrica) ou 28 (gás canalizado), os valores válidos são \"[01, "
      "02, 03, 04, 05, 06, 07, 08]\". Se o modelo for 29 (água canalizada), o valor deve constar da Tabela 4.4.2 do "
      "Ato COTEPE/ICMS nº 09, de 18 de abril de 2008. !";
  struct Caso {
    const char* mod; const char* cons; TEfdIndOper oper;
    const char* fin; const char* dest; std::vector<std::string> erros;
  };
  const Caso casos[] = {
      {"66", "01", tpSaidaPrestacao, "2", "9", {EfdFormat(modelo, {"66"}), consumo}},
      {"06", "09", tpSaidaPrestacao, "", "9", {consumo}},
      {"06", "01", tpEntradaAquisicao, "", "", {}},
      {"28", "08", tpSaidaPrestacao, "", "9", {}},
      {"29", "20", tpSaidaPrestacao, "", "9", {}},
      {"29", "08", tpSaidaPrestacao, "", "9", {consumo}},
  };
  for (const auto& c : casos) {
    EscritaC e(Data(2021, 1, 1), vlVersao114);
    auto* r = ContaDeLuz(e.c);
    r->COD_MOD = c.mod;
    r->COD_CONS = c.cons;
    r->IND_OPER = c.oper;
    r->FIN_DOCe = fedcSubstituicao;
    auto l = DoRegistro(e.Escreve(), "C500");
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(Campo(l[0], 28), c.fin) << c.mod;
    EXPECT_EQ(Campo(l[0], 30), c.dest) << c.mod;
    EXPECT_EQ(e.erros, c.erros) << c.mod;
  }
}

TEST(EfdBlocoCContas, ItensAnaliticoEObservacoesDaConta) {
  EscritaC e(Data(2023, 1, 1), vlVersao116, pfPerfilB);
  int antes = 0;
  e.sped.EventsBloco_C()->OnBeforeWriteRegistroC510 = [&](String& l) { ++antes; l = "|ANTES510"; };
  e.sped.EventsBloco_C()->OnWriteRegistroC510 = [](String& l) { l += "|X"; };
  ContaDeLuz(e.c);
  auto* i = e.c.RegistroC510New();
  i->NUM_ITEM = "1";
  i->COD_ITEM = "KWH";
  i->COD_CLASS = "101";
  i->QTD = 350.25;
  i->UNID = "KWH";
  i->VL_ITEM = i->VL_BC_ICMS = Cur(250);
  i->CST_ICMS = "0";
  i->CFOP = "1252";
  i->ALIQ_ICMS = Cur(18);
  i->VL_ICMS = Cur(45);
  i->IND_REC = trTerceiro;
  i->COD_PART = "P1";
  auto* a = e.c.RegistroC590New();
  a->CST_ICMS = "0";
  a->CFOP = "1252";
  a->ALIQ_ICMS = Cur(18);
  a->VL_OPR = a->VL_BC_ICMS = Cur(250);
  a->VL_ICMS = Cur(45);
  auto* f = e.c.RegistroC591New();
  f->VL_FCP_OP = Cur(5);
  auto* o = e.c.RegistroC595New();
  o->COD_OBS = "OBS1";
  o->TXT_COMPL = "Ajuste";
  auto* aj = e.c.RegistroC597New();
  aj->COD_AJ = "SP10090718";
  aj->VL_BC_ICMS = Cur(100);
  aj->ALIQ_ICMS = Cur(18);
  aj->VL_ICMS = Cur(18);
  ContaDeLuz(e.c);  // a second bill without items still gets the hook line
  auto l = e.Escreve();
  const std::vector<std::string> esperado = {
      "|ANTES510|",
      "|C510|001|KWH|0101|350,250|KWH|250,00|0,00|000|1252|250,00|18,00|45,00|0,00|0,00|0,00|1|P1|0,00|0,00||X|",
      "|C590|000|1252|18,00|250,00|250,00|45,00|0,00|0,00|0,00||",
      "|C591|5,00|0,00|",
      "|C595|OBS1|Ajuste|",
      "|C597|SP10090718|||100,00|18,00|18,00|0,00|",
  };
  EXPECT_EQ(std::vector<std::string>(l.begin() + 2, l.begin() + 8), esperado);
  EXPECT_EQ(l[9], "|ANTES510|");
  EXPECT_EQ(antes, 2);
  EXPECT_EQ(l.back(), "|C990|9|");  // the two hook lines are not counted
  const std::pair<int, int> contadores[] = {{e.c.RegistroC500Count, 2}, {e.c.RegistroC510Count, 1},
                                            {e.c.RegistroC590Count, 1}, {e.c.RegistroC591Count, 1},
                                            {e.c.RegistroC595Count, 1}, {e.c.RegistroC597Count, 1}};
  for (const auto& [obtido, esperadoN] : contadores) EXPECT_EQ(obtido, esperadoN);
  EXPECT_EQ(e.erros, std::vector<std::string>{"O RegistroC510, não deve ser gerado em movimentações de entrada nem "
                                               "saída, no PerfilB , conforme ATO COTEPE 09/08"});
}

TEST(EfdBlocoCContas, ContaConsolidada) {
  EscritaC e(Data(2023, 1, 1), vlVersao116, pfPerfilA);
  auto* r = e.c.RegistroC600New();
  r->COD_MOD = "6";
  r->COD_MUN = "123";
  r->SER = "U";
  r->COD_CONS = "1";
  r->QTD_CONS = Cur(120);
  r->QTD_CANC = Cur(2);
  r->DT_DOC = Data(2023, 1, 31);
  r->VL_DOC = r->VL_FORN = Cur(9000);
  r->CONS = Cur(30000);
  e.c.RegistroC601New()->NUM_DOC_CANC = "77";
  auto* i = e.c.RegistroC610New();
  i->COD_CLASS = "101";
  i->COD_ITEM = "KWH";
  i->QTD = 30000.125;
  i->UNID = "KWH";
  i->VL_ITEM = Cur(9000);
  i->CST_ICMS = "40";
  i->CFOP = "5258";
  i->ALIQ_ICMS = Cur(12.5);
  auto* a = e.c.RegistroC690New();
  a->CST_ICMS = "40";
  a->CFOP = "5258";
  a->VL_OPR = Cur(9000);
  a->VL_RED_BC = Cur(1);
  a->VL_BC_ICMS_ST = Cur(2);
  a->VL_ICMS_ST = Cur(3);
  a->COD_OBS = "O1";
  auto l = e.Escreve();
  const std::vector<std::string> esperado = {
      "|C001|0|",
      "|C600|06|0000123|000U|000|01|120,00|2,00|31012023|9000,00|0,00|30000,00|9000,00|0,00|0,00|0,00|0,00|0,00|0,00|"
      "0,00|0,00|0,00|",
      "|C601|77|",
      "|C610|0101|KWH|30000,12|KWH|9000,00|0,00|040|5258|12,50|0,00|0,00|0,00|0,00|0,00|0,00||",
      "|C690|040|5258|0,00|9000,00|0,00|0,00|1,00|2,00|3,00|O1|",
      "|C990|6|",
  };
  EXPECT_EQ(l, esperado);
  EXPECT_EQ(CamposAposReg(l[4]) + 1, 11);
  const char* texto = "O Registro%s, não deve ser gerado em movimentações de entrada nem saída, no PerfilA , conforme "
                      "ATO COTEPE 09/08";
  std::vector<std::string> erros;
  for (const char* reg : {"C600", "C601", "C610", "C690"}) erros.push_back(EfdFormat(texto, {reg}));
  EXPECT_EQ(e.erros, erros);
  // A municipality code longer than its seven positions is an error, never cut.
  EscritaC longo(Data(2023, 1, 1), vlVersao116);
  longo.c.RegistroC600New()->COD_MUN = "12345678";
  try {
    longo.Escreve();
    ADD_FAILURE();
  } catch (const EEfdTXTClassErro& erro) {
    EXPECT_STREQ(erro.what(), "O valor numérico \"12345678\" não cabe no campo de 7 posições.");
  }
}

TEST(EfdBlocoCContas, ConsolidacaoComArquivoMestre) {
  EscritaC e(Data(2023, 1, 1), vlVersao116);
  auto* r = e.c.RegistroC700New();
  r->COD_MOD = "6";
  r->SER = "U";
  r->NRO_ORD_INI = 1;
  r->NRO_ORD_FIN = 5000;
  r->DT_DOC_INI = Data(2023, 1, 1);
  r->DT_DOC_FIN = Data(2023, 1, 31);
  r->NOM_MEST = "SP0123U 23010N01.001";
  r->CHV_COD_DIG = "0123456789abcdef0123456789abcdef";
  auto* a = e.c.RegistroC790New();
  a->CST_ICMS = "10";
  a->CFOP = "5253";
  a->ALIQ_ICMS = Cur(18);
  a->VL_OPR = Cur(1000);
  auto* st = e.c.registroC791New();
  st->UF = "MG";
  st->VL_BC_ICMS_ST = Cur(100);
  st->VL_ICMS_ST = Cur(18);
  const std::vector<std::string> esperado = {
      "|C001|0|",
      "|C700|06|000U|000000001|000005000|01012023|31012023|SP0123U 23010N01.001|0123456789abcdef0123456789abcdef|",
      "|C790|010|5253|18,00|1000,00|0,00|0,00|0,00|0,00|0,00||",
      "|C791|MG|100,00|18,00|",
      "|C990|5|",
  };
  EXPECT_EQ(e.Escreve(), esperado);
  EXPECT_EQ(e.c.RegistroC700Count + e.c.RegistroC790Count + e.c.RegistroC791Count, 3);
  EXPECT_EQ(e.c.RegistroC001()->RegistroC700.Count(), 0);
}

TEST(EfdBlocoCContas, CupomEletronicoPorSituacao) {
  struct Caso { TEfdCodSit sit; std::string linha; bool nulos; };
  const Caso casos[] = {
      {sdCancelado, "|C800|59|02|000321|||||52998224725|900001234|CHAVE|||||||", true},
      {sdDoctoNumInutilizada, "|C800|59|05|000321|||||52998224725|900001234|CHAVE|||||||", true},
      {sdRegular, "|C800|59|00|000321|05012023|0,00|1,65|7,60|52998224725|900001234|CHAVE|0,00|0,00|0,00|0,00|||",
       false},
      {sdExtempRegular,
       "|C800|59|01|000321|05012023|0,00|1,65|7,60|52998224725|900001234|CHAVE|0,00|0,00|0,00|0,00|||", false},
  };
  for (const auto& c : casos) {
    EscritaC e(Data(2023, 1, 1), vlVersao116);
    auto* r = e.c.RegistroC800New();
    r->COD_MOD = "59";
    r->COD_SIT = c.sit;
    r->NUM_CFE = "321";
    r->DT_DOC = c.nulos ? 0 : Data(2023, 1, 5);
    r->VL_PIS = TEfdVariant(Cur(1.65));
    r->VL_COFINS = TEfdVariant(Cur(7.6));
    r->CNPJ_CPF = "52998224725";
    r->NR_SAT = "900001234";
    r->CHV_CFE = "CHAVE";
    e.c.WriteRegistroC001();
    EXPECT_EQ(DoRegistro({e.c.Conteudo.begin(), e.c.Conteudo.end()}, "C800"), std::vector<std::string>{c.linha});
    EXPECT_EQ(r->VL_PIS.IsNull(), c.nulos);  // cleared in the record itself
  }
}

TEST(EfdBlocoCContas, ItensObservacoesEResumoDoCupomPorVersao) {
  struct Caso { TEfdVersaoLeiauteApurix ver; std::vector<std::string> linhas; int c855, c895; };
  const std::vector<std::string> comuns = {
      "|C001|0|",
      "|C800|59|00|000321|05012023|100,00||||900001234||0,00|0,00|0,00|0,00|||",
      "|C810|1|MALHA01|2,50|KG|100,00|000|5102|",
      "|C815||0,00||0,00||||||||||",
      "|C850|000|5102|18,00|100,00|100,00|18,00||",
  };
  const std::vector<std::string> c855 = {"|C855|OBS1|Texto|", "|C857|SP01|||0,00|18,00|0,00|0,00|"};
  const std::vector<std::string> c860 = {
      "|C860|59|900001234|05012023|000100|000200|",
      "|C870|MALHA01|10,00|KG|000|5102|",
      "|C880|SP10|2,00|UN|3,50|1,25|||||||||",
      "|C890|000|5102|18,00|400,00|400,00|72,00||",
  };
  const std::vector<std::string> c895 = {"|C895|OBS2||", "|C897||||0,00|0,00|0,00|0,00|"};
  auto junta = [](std::initializer_list<std::vector<std::string>> partes, const std::string& fim) {
    std::vector<std::string> r;
    for (const auto& p : partes) r.insert(r.end(), p.begin(), p.end());
    r.push_back(fim);
    return r;
  };
  const Caso casos[] = {
      {vlVersao115, junta({comuns, c860}, "|C990|10|"), 0, 0},
      {vlVersao116, junta({comuns, c855, c860, c895}, "|C990|14|"), 1, 1},
  };
  for (const auto& c : casos) {
    EscritaC e(Data(2023, 1, 1), c.ver);
    auto* cf = e.c.RegistroC800New();
    cf->COD_MOD = "59";
    cf->NUM_CFE = "321";
    cf->DT_DOC = Data(2023, 1, 5);
    cf->VL_CFE = Cur(100);
    cf->NR_SAT = "900001234";
    auto* it = e.c.RegistroC810New();  // its C815 is never filled
    it->NUM_ITEM = "1";
    it->COD_ITEM = "MALHA01";
    it->QTD = 2.5;
    it->UNID = "KG";
    it->VL_ITEM = Cur(100);
    it->CST_ICMS = "000";
    it->CFOP = "5102";
    auto* a = e.c.RegistroC850New();
    a->CST_ICMS = "0";
    a->CFOP = "5102";
    a->ALIQ_ICMS = Cur(18);
    a->VL_OPR = a->VL_BC_ICMS = Cur(100);
    a->VL_ICMS = Cur(18);
    auto* o = e.c.RegistroC855New();
    o->COD_OBS = "OBS1";
    o->TXT_COMPL = "Texto";
    auto* aj = e.c.RegistroC857New();
    aj->COD_AJ = "SP01";
    aj->ALIQ_ICMS = Cur(18);
    auto* res = e.c.RegistroC860New();
    res->COD_MOD = "59";
    res->NR_SAT = "900001234";
    res->DT_DOC = Data(2023, 1, 5);
    res->DOC_INI = "000100";
    res->DOC_FIN = "000200";
    auto* ri = res->RegistroC870.New();
    ri->COD_ITEM = "MALHA01";
    ri->QTD = 10;
    ri->UNID = "KG";
    ri->CST_ICMS = "000";
    ri->CFOP = "5102";
    ri->RegistroC880->COD_MOT_REST_COMPL = "SP10";
    ri->RegistroC880->QUANT_CONV = 2;
    ri->RegistroC880->UNID = "UN";
    ri->RegistroC880->VL_UNIT_CONV = 3.5;
    ri->RegistroC880->VL_UNIT_ICMS_NA_OPERACAO_CONV = TEfdVariant(1.25);
    auto* ra = e.c.RegistroC890New();
    ra->CST_ICMS = "0";
    ra->CFOP = "5102";
    ra->ALIQ_ICMS = Cur(18);
    ra->VL_OPR = ra->VL_BC_ICMS = Cur(400);
    ra->VL_ICMS = Cur(72);
    e.c.RegistroC895New()->COD_OBS = "OBS2";
    e.c.RegistroC897New();
    EXPECT_EQ(e.Escreve(), c.linhas);
    EXPECT_EQ(e.c.RegistroC800Count + e.c.RegistroC810Count + e.c.RegistroC850Count, 3);
    EXPECT_EQ(e.c.RegistroC855Count, c.c855);
    EXPECT_EQ(e.c.RegistroC857Count, c.c855);
    EXPECT_EQ(e.c.RegistroC860Count + e.c.RegistroC870Count + e.c.RegistroC890Count, 3);
    EXPECT_EQ(e.c.RegistroC895Count, c.c895);
    EXPECT_EQ(e.c.RegistroC897Count, c.c895);
    EXPECT_EQ(e.c.RegistroC001()->RegistroC800.Count() + e.c.RegistroC001()->RegistroC860.Count(), 0);
  }
}

TEST(EfdBlocoCContas, FilhoSemPaiNaoCriaNada) {
  const auto nada = [](TBloco_C&) {};
  ConfereSemPai({
      {nada, [](TBloco_C& c) { c.RegistroC510New(); },
       "O registro C510 deve ser filho do registro C500, e não existe nenhum C500 pai!"},
      {nada, [](TBloco_C& c) { c.RegistroC591New(); },
       "O registro C591 deve ser filho do registro C590, e não existe nenhum C500 pai!"},
      {[](TBloco_C& c) { c.RegistroC500New(); }, [](TBloco_C& c) { c.RegistroC591New(); },
       "O registro C591 deve ser filho do registro C590, e não existe nenhum C590 pai!"},
      {[](TBloco_C& c) { c.RegistroC500New(); }, [](TBloco_C& c) { c.RegistroC597New(); },
       "O registro C597 deve ser filho do registro C595, e não existe nenhum C595 pai!"},
      {nada, [](TBloco_C& c) { c.RegistroC610New(); },
       "O registro C610 deve ser filho do registro C600, e não existe nenhum C600 pai!"},
      {[](TBloco_C& c) { c.RegistroC700New(); }, [](TBloco_C& c) { c.registroC791New(); },
       "O registro C791 deve ser filho do registro C790, e não existe nenhum C790 pai!"},
      {nada, [](TBloco_C& c) { c.RegistroC810New(); },
       "O registro C810 deve ser filho do registro C800, e não existe nenhum C800 pai!"},
      {[](TBloco_C& c) { c.RegistroC800New(); }, [](TBloco_C& c) { c.RegistroC857New(); },
       "O registro C857 deve ser filho do registro C855, e não existe nenhum C855 pai!"},
      {nada, [](TBloco_C& c) { c.RegistroC890New(); },
       "O registro C890 deve ser filho do registro C860, e não existe nenhum C860 pai!"},
      {[](TBloco_C& c) { c.RegistroC860New(); }, [](TBloco_C& c) { c.RegistroC897New(); },
       "O registro C897 deve ser filho do registro C895, e não existe nenhum C895 pai!"},
  });
}

// Every register of C300 to C897 in one file: block 9 counts (C815 and C880 with their parents)
// and the structure of the published layout.
TEST(EfdBlocoCContas, ArquivoComTodosOsRegistrosEhEstruturalmenteValido) {
  PastaTemp tmp;
  TEfdApurix sped;
  auto* r0 = sped.Bloco_0()->Registro0000New();
  r0->COD_VER = vlVersao116;
  r0->IND_PERFIL = pfPerfilC;
  r0->IND_ATIV = atOutros;
  r0->NOME = "Malharia Exemplo Ltda";  // the company's name, CNPJ and state are checked
  r0->CNPJ = "11222333000181";
  r0->UF = "SP";
  TBloco_C& c = *sped.Bloco_C();
  c.RegistroC001New()->IND_MOV = imComDados;
  for (int i = 0; i < 2; ++i) {
    c.RegistroC300New();
    c.RegistroC310New();
    c.RegistroC320New();
    c.RegistroC321New();
    c.RegistroC330New();
  }
  c.RegistroC350New();
  c.RegistroC370New();
  c.RegistroC380New();
  c.RegistroC390New();
  c.RegistroC400New();
  c.RegistroC405New();
  c.RegistroC410New();
  c.RegistroC420New();
  c.RegistroC425New();
  c.RegistroC430New();
  c.RegistroC460New();
  c.RegistroC465New();
  c.registroC470New();
  c.registroC480New();
  c.RegistroC490New();
  c.RegistroC495New();
  c.RegistroC500New()->COD_MOD = "06";
  c.RegistroC510New();
  c.RegistroC590New();
  c.RegistroC591New();
  c.RegistroC595New();
  c.RegistroC597New();
  c.RegistroC600New();
  c.RegistroC601New();
  c.RegistroC610New();
  c.RegistroC690New();
  c.RegistroC700New();
  c.RegistroC790New();
  c.registroC791New();
  c.RegistroC800New();
  c.RegistroC810New();
  c.RegistroC810New();
  c.RegistroC850New();
  c.RegistroC855New();
  c.RegistroC857New();
  auto* res = c.RegistroC860New();
  for (int i = 0; i < 3; ++i) res->RegistroC870.New();
  c.RegistroC890New();
  c.RegistroC895New();
  c.RegistroC897New();
  sped.DT_INI(Data(2023, 1, 1));
  sped.DT_FIN(Data(2023, 1, 31));
  sped.Arquivo(tmp / "SPED.txt");
  sped.SaveFileTXT();

  EXPECT_EQ(EfdVerificaArquivo(tmp / "SPED.txt"), std::vector<std::string>{});
  auto linhas = LeLinhas(tmp / "SPED.txt");
  auto tem = [&](const std::string& s) { return std::find(linhas.begin(), linhas.end(), s) != linhas.end(); };
  for (const char* s : {"|9900|C300|2|", "|9900|C330|2|", "|9900|C810|2|", "|9900|C815|2|", "|9900|C870|3|",
                        "|9900|C880|3|", "|9900|C897|1|", "|C990|59|"})
    EXPECT_TRUE(tem(s)) << s;
}
