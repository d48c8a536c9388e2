#include <gtest/gtest.h>

#include "apurix/apurix.h"
#include "apurix/efd_estrutura.h"
#include "efd_teste_util.h"

using namespace apurix;
using namespace efdteste;

namespace {
// A small company file of January 2023: block 0 with participants, units and items,
// one invoice with one item and its summary, and the empty blocks.
void PreencheArquivo(TEfdApurix& sped) {
  TBloco_0& b0 = *sped.Bloco_0();
  auto* r0 = b0.Registro0000New();
  r0->COD_VER = vlVersao116;
  r0->COD_FIN = raOriginal;
  r0->NOME = "Malharia Exemplo Ltda";
  r0->CNPJ = "11222333000181";
  r0->UF = "SP";
  r0->IE = "110042490114";
  r0->COD_MUN = 3550308;
  r0->IND_PERFIL = pfPerfilA;
  r0->IND_ATIV = atIndustrial;
  b0.Registro0001New()->IND_MOV = imComDados;
  b0.Registro0002New()->CLAS_ESTAB_IND = "06";
  auto* r5 = b0.Registro0005New();
  r5->FANTASIA = "Malharia Exemplo";
  r5->CEP = "01310100";
  r5->ENDERECO = "Avenida Paulista";
  r5->NUM = "1000";
  r5->BAIRRO = "Bela Vista";
  r5->FONE = "1133334444";
  r5->EMAIL = "fiscal@exemplo.com.br";
  auto* r100 = b0.Registro0100New();
  r100->NOME = "João Contador";
  r100->CPF = "52998224725";
  r100->CRC = "1SP123456";
  r100->CEP = "01310100";
  r100->ENDERECO = "Rua Augusta";
  r100->NUM = "50";
  r100->BAIRRO = "Consolação";
  r100->EMAIL = "contador@exemplo.com.br";
  r100->COD_MUN = 3550308;
  auto* p = b0.Registro0150New();
  p->COD_PART = "C0001";
  p->NOME = "Confecções Cliente S.A.";
  p->COD_PAIS = "01058";
  p->CNPJ = "11444777000161";
  p->IE = "110042490114";
  p->COD_MUN = 3550308;
  p->ENDERECO = "Rua das Flores";
  p->NUM = "10";
  p->BAIRRO = "Centro";
  auto* pe = b0.Registro0150New();
  pe->COD_PART = "F0002";
  pe->NOME = "Fibras del Sur";
  pe->COD_PAIS = "00639";
  pe->COD_MUN = 0;
  pe->ENDERECO = "Calle 1";
  auto* u = b0.Registro0190New();
  u->UNID = "KG";
  u->DESCR = "Quilograma";
  auto* u2 = b0.Registro0190New();
  u2->UNID = "M";
  u2->DESCR = "Metro";
  auto* it = b0.Registro0200New();
  it->COD_ITEM = "MALHA01";
  it->DESCR_ITEM = "Malha de algodão penteado";
  it->UNID_INV = "KG";
  it->TIPO_ITEM = tiProdutoAcabado;
  it->COD_NCM = "60063200";
  it->COD_GEN = "60";
  it->ALIQ_ICMS = TEfdVariant(Cur(18));
  auto* cv = b0.Registro0220New();
  cv->UNID_CONV = "M";
  cv->FAT_CONV = 0.25;
  auto* nat = b0.Registro0400New();
  nat->COD_NAT = "5101";
  nat->DESCR_NAT = "Venda de produção do estabelecimento";

  TBloco_C& bc = *sped.Bloco_C();
  bc.RegistroC001New()->IND_MOV = imComDados;
  auto* nf = bc.RegistroC100New();
  nf->IND_OPER = tpSaidaPrestacao;
  nf->IND_EMIT = edEmissaoPropria;
  nf->COD_PART = "C0001";
  nf->COD_MOD = "55";
  nf->COD_SIT = sdRegular;
  nf->SER = "1";
  nf->NUM_DOC = "1234";
  nf->CHV_NFE = "35230111222333000181550010000012341000012347";
  nf->DT_DOC = Data(2023, 1, 10);
  nf->DT_E_S = Data(2023, 1, 10);
  nf->VL_DOC = Cur(1180);
  nf->IND_PGTO = tpPrazo;
  nf->VL_MERC = Cur(1000);
  nf->IND_FRT = tfPorContaDestinatario;
  nf->VL_FRT = Cur(180);
  nf->VL_BC_ICMS = Cur(1180);
  nf->VL_ICMS = Cur(212.4);
  auto* c170 = bc.RegistroC170New();
  c170->NUM_ITEM = "1";
  c170->COD_ITEM = "MALHA01";
  c170->QTD = 250.5;
  c170->UNID = "KG";
  c170->VL_ITEM = Cur(1000);
  c170->IND_MOV = mfSim;
  c170->CST_ICMS = "0";
  c170->CFOP = "5101";
  c170->COD_NAT = "5101";
  c170->VL_BC_ICMS = Cur(1180);
  c170->ALIQ_ICMS = Cur(18);
  c170->VL_ICMS = Cur(212.4);
  c170->IND_APUR = iaNenhum;
  c170->CST_PIS = "1";
  c170->VL_BC_PIS = Cur(1000);
  c170->ALIQ_PIS_PERC = Cur(1.65);
  c170->VL_PIS = Cur(16.5);
  c170->CST_COFINS = "1";
  c170->VL_BC_COFINS = Cur(1000);
  c170->ALIQ_COFINS_PERC = Cur(7.6);
  c170->VL_COFINS = Cur(76);
  auto* c190 = bc.RegistroC190New();
  c190->CST_ICMS = "0";
  c190->CFOP = "5101";
  c190->ALIQ_ICMS = Cur(18);
  c190->VL_OPR = Cur(1180);
  c190->VL_BC_ICMS = Cur(1180);
  c190->VL_ICMS = Cur(212.4);

  // A day of the shop's fiscal printer and the electricity bill of the factory.
  auto* ecf = bc.RegistroC400New();
  ecf->COD_MOD = "2D";
  ecf->ECF_MOD = "ECF-IF";
  ecf->ECF_FAB = "BE091010100011200381";
  ecf->ECF_CX = "001";
  auto* z = bc.RegistroC405New();
  z->DT_DOC = Data(2023, 1, 20);
  z->CRO = 1;
  z->CRZ = 250;
  z->NUM_COO_FIN = 4321;
  z->GT_FIN = Cur(152340.5);
  z->VL_BRT = Cur(1250);
  auto* pis = bc.RegistroC410New();
  pis->VL_PIS = Cur(20.63);
  pis->VL_COFINS = Cur(95);
  auto* tot = bc.RegistroC420New();
  tot->COD_TOT_PAR = "T18,00";
  tot->VLR_ACUM_TOT = Cur(1250);
  tot->NR_TOT = 1;
  tot->DESCR_NR_TOT = "Tributado ICMS 18%";
  auto* cupom = bc.RegistroC460New();
  cupom->COD_MOD = "2D";
  cupom->NUM_DOC = "4320";
  cupom->DT_DOC = Data(2023, 1, 20);
  cupom->VL_DOC = Cur(1250);
  cupom->VL_PIS = Cur(20.63);
  cupom->VL_COFINS = Cur(95);
  cupom->CPF_CNPJ = "52998224725";
  cupom->NOM_ADQ = "Ana Costureira";
  auto* item = bc.registroC470New();
  item->COD_ITEM = "MALHA01";
  item->QTD = 5;
  item->UNID = "KG";
  item->VL_ITEM = Cur(1250);
  item->CST_ICMS = "000";
  item->CFOP = "5102";
  item->ALIQ_ICMS = Cur(18);
  item->VL_PIS = Cur(20.63);
  item->VL_COFINS = Cur(95);
  auto* c490 = bc.RegistroC490New();
  c490->CST_ICMS = "000";
  c490->CFOP = "5102";
  c490->ALIQ_ICMS = Cur(18);
  c490->VL_OPR = c490->VL_BC_ICMS = Cur(1250);
  c490->VL_ICMS = Cur(225);
  auto* luz = bc.RegistroC500New();
  luz->IND_OPER = tpEntradaAquisicao;
  luz->IND_EMIT = edTerceiros;
  luz->COD_PART = "C0001";
  luz->COD_MOD = "06";
  luz->SER = "U";
  luz->COD_CONS = "04";
  luz->NUM_DOC = "98765";
  luz->DT_DOC = Data(2023, 1, 15);
  luz->DT_E_S = Data(2023, 1, 16);
  luz->VL_DOC = luz->VL_FORN = luz->VL_BC_ICMS = Cur(3500);
  luz->VL_ICMS = Cur(630);
  luz->TP_LIGACAO = tlTrifasico;
  luz->COD_GRUPO_TENSAO = gtA4;
  auto* c590 = bc.RegistroC590New();
  c590->CST_ICMS = "000";
  c590->CFOP = "1252";
  c590->ALIQ_ICMS = Cur(18);
  c590->VL_OPR = c590->VL_BC_ICMS = Cur(3500);
  c590->VL_ICMS = Cur(630);
}
}  // namespace

TEST(EfdArquivo, ArquivoCompletoIgualAoGabaritoEEstruturalmenteValido) {
  PastaTemp tmp;
  TEfdApurix sped;
  std::vector<std::string> erros;
  sped.OnError([&](const String& m) { erros.push_back(m); });
  PreencheArquivo(sped);
  sped.DT_INI(Data(2023, 1, 1));
  sped.DT_FIN(Data(2023, 1, 31));
  sped.Arquivo(tmp / "SPED.txt");
  sped.IniciaGeracao();
  sped.WriteBloco_9();
  sped.LinhasBuffer(100);
  sped.SaveFileTXT();

  std::string escrito = LeBytes(tmp / "SPED.txt");
  const std::string caminhoGabarito = std::string(VX_TEST_DATA) + "/efd_completo.txt";
  if (std::getenv("EFD_GRAVA_GABARITO")) std::ofstream(caminhoGabarito, std::ios::binary) << escrito;
  std::string gabarito = LeBytes(caminhoGabarito);
  EXPECT_EQ(escrito, gabarito);
  EXPECT_EQ(EfdVerificaArquivo(tmp / "SPED.txt"), std::vector<std::string>{});
  EXPECT_EQ(erros, std::vector<std::string>{});
  // The generation is over and the model is empty again.
  EXPECT_FALSE(sped.Inicializado());
  EXPECT_EQ(sped.Bloco_0()->Registro0001()->Registro0150.Count(), 0);
  EXPECT_EQ(sped.Bloco_C()->RegistroC170Count, 0);
}

TEST(EfdArquivo, SemIniciaGeracaoNadaEhEscrito) {
  PastaTemp tmp;
  TEfdApurix sped;
  sped.Arquivo(tmp / "x.txt");
  try {
    sped.WriteBloco_9();
    FAIL();
  } catch (const EEfdApurixException& e) {
    EXPECT_STREQ(e.what(), "Métodos \"IniciaGeracao\" não foi executado");
  }
  EXPECT_FALSE(std::filesystem::exists(tmp / "x.txt"));
}

TEST(EfdArquivo, ValidacoesDaGeracaoEDasPropriedades) {
  TEfdApurix sped;
  EXPECT_THROW(sped.Delimitador(""), EEfdApurixException);
  try {
    sped.CurMascara("");
    FAIL();
  } catch (const EEfdApurixException& e) {
    EXPECT_STREQ(e.what(), "Campo não pode ser vazio! Para deixar sem mascara digite #");
  }
  EXPECT_EQ(sped.Arquivo(), "");
  sped.Arquivo("SPED.txt");
  EXPECT_EQ(sped.Path().back(), '/');
  sped.Arquivo("/tmp/pasta/SPED2.txt");
  EXPECT_EQ(sped.Path(), "/tmp/pasta/");
  EXPECT_EQ(sped.Arquivo(), "SPED2.txt");
  struct Caso { TDateTime ini, fim; const char* msg; };
  const Caso casos[] = {
      {0, Data(2023, 1, 31), "Informe a data inicial das informações contidas no arquivo!"},
      {Data(2023, 1, 1), 0, "Informe a data final das informações contidas no arquivo!"},
  };
  for (const auto& c : casos) {
    sped.DT_INI(c.ini);
    sped.DT_FIN(c.fim);
    try {
      sped.IniciaGeracao();
      FAIL();
    } catch (const EEfdApurixException& e) {
      EXPECT_STREQ(e.what(), c.msg);
    }
  }
  sped.DT_INI(Data(2023, 1, 1));
  sped.DT_FIN(Data(2023, 1, 31));
  sped.Path("   ");
  try {
    sped.IniciaGeracao();
    FAIL();
  } catch (const EEfdApurixException& e) {
    EXPECT_STREQ(e.what(), "Caminho ou nome do arquivo não informado!");
  }
}

TEST(EfdArquivo, ChecagensIniciaisEBlocosPorPeriodo) {
  struct Caso { TDateTime ini, fim; bool blocoB, blocoK; size_t avisos; };
  const Caso casos[] = {
      {Data(2018, 12, 1), Data(2018, 12, 31), false, true, 0},
      {Data(2019, 1, 1), Data(2019, 1, 31), true, true, 0},
      {Data(2015, 3, 1), Data(2015, 3, 31), false, false, 0},
      {Data(2023, 1, 15), Data(2023, 1, 30), true, true, 2},
  };
  for (const auto& c : casos) {
    PastaTemp tmp;
    TEfdApurix sped;
    std::vector<std::string> avisos;
    sped.OnError([&](const String& m) { avisos.push_back(m); });
    sped.Bloco_0()->Registro0000New()->COD_VER = vlVersao116;
    sped.Bloco_0()->Registro0000New()->IND_ATIV = atOutros;
    sped.DT_INI(c.ini);
    sped.DT_FIN(c.fim);
    sped.Arquivo(tmp / "p.txt");
    sped.SaveFileTXT();
    auto linhas = LeLinhas(tmp / "p.txt");
    auto tem = [&](const std::string& s) { return std::find(linhas.begin(), linhas.end(), s) != linhas.end(); };
    EXPECT_EQ(tem("|B001|1|"), c.blocoB);
    EXPECT_EQ(tem("|9900|B001|1|"), c.blocoB);
    EXPECT_EQ(tem("|K001|1|"), c.blocoK);
    EXPECT_TRUE(tem("|C001|1|") && tem("|C990|2|") && tem("|E990|2|"));
    EXPECT_EQ(linhas.back(), "|9999|" + std::to_string(linhas.size()) + "|");
    ASSERT_EQ(avisos.size() >= c.avisos, true);
    if (c.avisos == 2) {
      EXPECT_EQ(avisos[0], "CHECAGEM INICIAL: A data inicial deve corresponder ao primeiro dia do mês informado!");
      EXPECT_EQ(avisos[1], "CHECAGEM INICIAL: A data final deve corresponder ao último dia do mês informado!");
    }
    // The layout version must match the period for the field counts; only counts are checked here.
    auto erros = EfdVerificaEstrutura(linhas);
    for (const auto& e : erros) EXPECT_EQ(e.find("9900"), std::string::npos) << e;
  }
}
