#include <gtest/gtest.h>

#include <tuple>

#include "apurix/efd_estrutura.h"
#include "efd_bloco_teste.h"

using namespace apurix;
using namespace efdteste;

namespace {
// A knitting mill in Pernambuco, January 2023: every block of the file with data.
void PreencheTodosOsBlocos(TEfdApurix& sped) {
  TBloco_0& b0 = *sped.Bloco_0();
  auto* r0 = b0.Registro0000New();
  r0->COD_VER = vlVersao116;
  r0->NOME = "Malharia Recife Ltda";
  r0->CNPJ = "11222333000181";
  r0->UF = "PE";
  r0->IE = "032141840";
  r0->COD_MUN = 2611606;
  r0->IND_PERFIL = pfPerfilB;
  r0->IND_ATIV = atOutros;
  b0.DT_INI = Data(2023, 1, 1);
  b0.DT_FIN = Data(2023, 1, 31);
  b0.Registro0001New()->IND_MOV = imComDados;
  b0.Registro0005New()->CEP = "50030230";
  auto* r100 = b0.Registro0100New();
  r100->NOME = "Maria Contadora";
  r100->CPF = "52998224725";
  r100->CRC = "PE012345";
  r100->COD_MUN = 2611606;
  // Every participant, unit, item and good named by the other blocks.
  for (auto [cod, nome, cnpj] : {std::tuple{"ADM01", "Administradora de Cartões SA", "11444777000161"},
                                 std::tuple{"BANCO1", "Banco de Pagamentos SA", "11222333000181"},
                                 std::tuple{"F1", "Fornecedor de Teares Ltda", "11444777000161"},
                                 std::tuple{"T1", "Transportadora Um Ltda", "11222333000181"},
                                 std::tuple{"TEL", "Telecomunicações SA", "11444777000161"}}) {
    auto* p = b0.Registro0150New();
    p->COD_PART = cod;
    p->NOME = nome;
    p->COD_PAIS = "1058";
    p->CNPJ = cnpj;
    p->COD_MUN = 2611606;
    p->ENDERECO = "Avenida Caxangá";
  }
  auto* u = b0.Registro0190New();
  u->UNID = "KG";
  u->DESCR = "Quilograma";
  auto* un = b0.Registro0190New();
  un->UNID = "UN";
  un->DESCR = "Unidade";
  auto* it = b0.Registro0200New();
  it->COD_ITEM = "TEAR01";
  it->DESCR_ITEM = "Tear circular";
  it->UNID_INV = "KG";
  it->TIPO_ITEM = tiAtivoImobilizado;
  auto* malha = b0.Registro0200New();
  malha->COD_ITEM = "MALHA01";
  malha->DESCR_ITEM = "Malha de algodão";
  malha->UNID_INV = "KG";
  malha->TIPO_ITEM = tiProdutoAcabado;
  auto* fio = b0.Registro0200New();
  fio->COD_ITEM = "FIO30";
  fio->DESCR_ITEM = "Fio de algodão 30/1";
  fio->UNID_INV = "KG";
  fio->TIPO_ITEM = tiMateriaPrima;
  auto* bem = b0.Registro0300New();
  bem->COD_IND_BEM = "TEAR01";
  bem->IDENT_MERC = 1;
  bem->DESCR_ITEM = "Tear circular";
  bem->NR_PARC = 48;

  TBloco_D& d = *sped.Bloco_D();
  d.RegistroD001New()->IND_MOV = imComDados;
  auto* cte = d.RegistroD100New();
  cte->IND_EMIT = edTerceiros;
  cte->COD_PART = "T1";
  cte->COD_MOD = "57";
  cte->SER = "1";
  cte->NUM_DOC = "900";
  cte->DT_DOC = Data(2023, 1, 4);
  cte->DT_A_P = Data(2023, 1, 5);
  cte->VL_DOC = Cur(350);
  cte->IND_FRT = tfPorContaDestinatario;
  cte->VL_SERV = Cur(350);
  cte->VL_BC_ICMS = Cur(350);
  cte->VL_ICMS = Cur(42);
  cte->COD_MUN_ORIG = "3550308";
  cte->COD_MUN_DEST = "2611606";
  auto* d190 = d.RegistroD190New();
  d190->CST_ICMS = "000";
  d190->CFOP("2.352");
  d190->ALIQ_ICMS = Cur(12);
  d190->VL_OPR = Cur(350);
  d190->VL_BC_ICMS = Cur(350);
  d190->VL_ICMS = Cur(42);
  auto* tel = d.RegistroD500New();
  tel->IND_EMIT = edTerceiros;
  tel->COD_PART = "TEL";
  tel->COD_MOD = "22";
  tel->NUM_DOC = "77";
  tel->DT_DOC = Data(2023, 1, 10);
  tel->DT_A_P = Data(2023, 1, 12);
  tel->VL_DOC = Cur(120);
  tel->VL_SERV = Cur(120);
  tel->TP_ASSINANTE = assComercialIndustrial;
  auto* d590 = d.RegistroD590New();
  d590->CST_ICMS = "90";
  d590->CFOP = "1303";
  d590->VL_OPR = Cur(120);
  auto* nfcom = d.RegistroD700New();
  nfcom->COD_PART = "TEL";
  nfcom->COD_MOD = "62";
  nfcom->NUM_DOC = "5";
  nfcom->DT_DOC = Data(2023, 1, 20);
  nfcom->VL_DOC = Cur(80);
  nfcom->FIN_DOCe = ffcNormal;
  auto* d730 = d.RegistroD730New();
  d730->CST_ICMS = "00";
  d730->CFOP = "1303";
  d730->VL_OPR = Cur(80);

  TBloco_E& e = *sped.Bloco_E();
  e.RegistroE001New()->IND_MOV = imComDados;
  auto* e100 = e.RegistroE100New();
  e100->DT_INI = Data(2023, 1, 1);
  e100->DT_FIN = Data(2023, 1, 31);
  auto* e110 = e.RegistroE110New();
  e110->VL_TOT_CREDITOS = Cur(42);
  e110->VL_SLD_CREDOR_TRANSPORTAR = Cur(42);
  auto* e116 = e.RegistroE116New();
  e116->COD_OR = "000";
  e116->DT_VCTO = Data(2023, 2, 15);
  e116->COD_REC = "0051";
  e116->IND_PROC = opNenhum;
  e116->MES_REF = "012023";
  auto* e500 = e.RegistroE500New();
  e500->DT_INI = Data(2023, 1, 1);
  e500->DT_FIN = Data(2023, 1, 31);
  auto* e510 = e.RegistroE510New();
  e510->CFOP = "5101";
  e510->CST_IPI = "50";
  e510->VL_CONT_IPI = Cur(1000);
  e.RegistroE520New();

  TBloco_G& g = *sped.Bloco_G();
  g.RegistroG001New()->IND_MOV = imComDados;
  auto* g110 = g.RegistroG110New();
  g110->DT_INI = Data(2023, 1, 1);
  g110->DT_FIN = Data(2023, 1, 31);
  g110->SALDO_IN_ICMS = Cur(4800);
  g110->SOM_PARC = Cur(100);
  g110->VL_TRIB_EXP = Cur(1000);
  g110->VL_TOTAL = Cur(1000);
  g110->IND_PER_SAI = 1;
  g110->ICMS_APROP = Cur(100);
  auto* g125 = g.RegistroG125New();
  g125->COD_IND_BEM = "TEAR01";
  g125->DT_MOV = Data(2023, 1, 3);
  g125->TIPO_MOV = mbcIM;
  g125->VL_IMOB_ICMS_OP = Cur(4800);
  g125->NUM_PARC = 1;
  g125->VL_PARC_PASS = Cur(100);
  auto* g130 = g.RegistroG130New();
  g130->IND_EMIT = edTerceiros;
  g130->COD_PART = "F1";
  g130->COD_MOD = "55";
  g130->SERIE = "1";
  g130->NUM_DOC = "321";
  g130->DT_DOC = Data(2023, 1, 3);
  auto* g140 = g.RegistroG140New();
  g140->NUM_ITEM = "1";
  g140->COD_ITEM = "TEAR01";
  g140->QTDE = 1;
  g140->UNID = "UN";
  g140->VL_ICMS_OP_APLICADO = 4800;

  TBloco_H& h = *sped.Bloco_H();
  h.RegistroH001New()->IND_MOV = imComDados;
  auto* inv = h.RegistroH005New();
  inv->DT_INV = Data(2022, 12, 31);
  inv->VL_INV = Cur(2000);
  auto* h010 = h.RegistroH010New();
  h010->COD_ITEM = "MALHA01";
  h010->UNID = "KG";
  h010->QTD = 100;
  h010->VL_UNIT = 20;
  h010->VL_ITEM = Cur(2000);
  h010->VL_ITEM_IR = 2000;
  auto* h020 = h.RegistroH020New();
  h020->CST_ICMS = "000";
  h020->BC_ICMS = Cur(2000);
  h020->VL_ICMS = Cur(360);

  TBloco_K& k = *sped.Bloco_K();
  k.RegistroK001New()->IND_MOV = imComDados;
  k.RegistroK010New()->IND_TIPO_LEIAUTE = itlCompleto;
  auto* k100 = k.RegistroK100New();
  k100->DT_INI = Data(2023, 1, 1);
  k100->DT_FIN = Data(2023, 1, 31);
  auto* k200 = k.RegistroK200New();
  k200->DT_EST = Data(2023, 1, 31);
  k200->COD_ITEM = "MALHA01";
  k200->QTD = 100;
  auto* k230 = k.RegistroK230New();
  k230->DT_INI_OP = Data(2023, 1, 5);
  k230->DT_FIN_OP = Data(2023, 1, 9);
  k230->COD_DOC_OP = "OP-15";
  k230->COD_ITEM = "MALHA01";
  k230->QTD_ENC = 250.5;
  auto* k235 = k.RegistroK235New();
  k235->DT_SAIDA = Data(2023, 1, 5);
  k235->COD_ITEM = "FIO30";
  k235->QTD = 260.125;

  TBloco_1& b1 = *sped.Bloco_1();
  b1.Registro1001New()->IND_MOV = imComDados;
  auto* f = b1.Registro1010New();
  for (String* s : {&f->IND_EXP, &f->IND_CCRF, &f->IND_COMB, &f->IND_USINA, &f->IND_VA, &f->IND_EE, &f->IND_FORM,
                    &f->IND_AER, &f->IND_GIAF1, &f->IND_GIAF3, &f->IND_GIAF4, &f->IND_REST_RESSARC_COMPL_ICMS})
    *s = "N";
  f->IND_CART = "S";
  f->IND_GIAF1 = "S";
  auto* cartao = b1.Registro1600New();
  cartao->COD_PART = "ADM01";
  cartao->TOT_CREDITO = Cur(530.9);
  auto* pix = b1.Registro1601New();
  pix->COD_PART_IP = "BANCO1";
  pix->TOT_VS = Cur(120);
  b1.Registro1960New()->IND_AP = "01";
}
}  // namespace

TEST(EfdArquivoTodosBlocos, ArquivoComTodosOsBlocosIgualAoGabarito) {
  PastaTemp tmp;
  std::string gerado[2];
  for (int vez = 0; vez < 2; ++vez) {  // the same component, twice: the model and counters start over
    TEfdApurix sped;
    std::vector<std::string> erros;
    sped.OnError([&](const String& m) { erros.push_back(m); });
    for (const std::string& nome : {"SPED" + std::to_string(vez) + ".txt", std::string("SPED_2.txt")}) {
      PreencheTodosOsBlocos(sped);
      sped.DT_INI(Data(2023, 1, 1));
      sped.DT_FIN(Data(2023, 1, 31));
      sped.Arquivo(tmp / nome);
      sped.SaveFileTXT();
    }
    EXPECT_EQ(LeBytes(tmp / ("SPED" + std::to_string(vez) + ".txt")), LeBytes(tmp / "SPED_2.txt"));
    gerado[vez] = LeBytes(tmp / "SPED_2.txt");
    EXPECT_EQ(erros, std::vector<std::string>{});
    EXPECT_EQ(EfdVerificaArquivo(tmp / "SPED_2.txt"), std::vector<std::string>{});
    EXPECT_EQ(sped.Bloco_K()->RegistroK100Count, 0);
    EXPECT_EQ(sped.Bloco_D()->RegistroD001()->IND_MOV, imSemDados);
  }
  const std::string caminhoGabarito = std::string(VX_TEST_DATA) + "/efd_todos_blocos.txt";
  if (std::getenv("EFD_GRAVA_GABARITO")) std::ofstream(caminhoGabarito, std::ios::binary) << gerado[0];
  EXPECT_EQ(gerado[0], LeBytes(caminhoGabarito));
  EXPECT_EQ(gerado[0], gerado[1]);
}

TEST(EfdArquivoTodosBlocos, FalhaNoBlocoKLimpaOModeloEDeixaOArquivoIncompleto) {
  PastaTemp tmp;
  TEfdApurix sped;
  PreencheTodosOsBlocos(sped);
  sped.DT_INI(Data(2023, 1, 1));
  sped.DT_FIN(Data(2023, 1, 31));
  sped.Arquivo(tmp / "SPED.txt");
  sped.Bloco_K()->RegistroK001()->RegistroK100.Last()->RegistroK200.Last()->DT_EST = Data(2023, 1, 30);
  EXPECT_EQ(Mensagem<vcl::Exception>([&] { sped.SaveFileTXT(); }),
            "A data do estoque deve ser igual à data final do período de apuração – campo DT_FIN do Registro K100");
  auto linhas = LeLinhas(tmp / "SPED.txt");
  EXPECT_EQ(linhas.back(), "|H990|5|");  // blocks before K were written, K and what follows were not
  EXPECT_FALSE(sped.Inicializado());
  EXPECT_EQ(sped.Bloco_K()->RegistroK001()->RegistroK100.Count(), 0);
  EXPECT_EQ(sped.Bloco_K()->RegistroK990()->QTD_LIN_K, 0);
  EXPECT_TRUE(sped.Bloco_K()->Conteudo.empty());
  EXPECT_EQ(sped.Bloco_G()->RegistroG110Count, 0);
  EXPECT_EQ(sped.Bloco_H()->Bloco_0, sped.Bloco_0());
}

TEST(EfdArquivoTodosBlocos, VerificadorConheceOsNovosBlocosEAsReferenciasDoBloco0) {
  std::vector<std::string> base;
  {
    const std::string texto = EfdWin1252ParaUtf8(LeBytes(std::string(VX_TEST_DATA) + "/efd_todos_blocos.txt"));
    size_t i = 0;
    for (size_t j; (j = texto.find("\r\n", i)) != std::string::npos; i = j + 2) base.push_back(texto.substr(i, j - i));
  }
  ASSERT_EQ(EfdVerificaEstrutura(base), std::vector<std::string>{});
  auto indice = [&](const std::string& inicio) {
    return size_t(std::find_if(base.begin(), base.end(), [&](const std::string& l) { return l.rfind(inicio, 0) == 0; }) -
                  base.begin());
  };
  struct Caso { std::string linha; std::string nova; std::string erro; };
  const Caso casos[] = {
      {"|D190|", "|D190|000|2352|12,00|350,00|350,00|42,00|0,00|",
       "Registro D190 com 8 campos; o leiaute tem 9."},
      {"|E116|", "|E116|000|0,00|15022023|0051|||||", "Registro E116 com 9 campos; o leiaute tem 10."},
      {"|G990|", "|G990|5|", "Registro G990 informa 5 linhas; o bloco tem 6."},
      {"|9900|H020|", "|9900|H020|2|", "9900 do registro H020 informa 2; o arquivo tem 1."},
      {"|K100|", "|K200|31012023|MALHA01|100,000|0||", "Registro K200 sem o registro pai K100."},
      {"|1600|", "|1960|01|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
       "Registro 1601 fora de ordem sob o registro 1001."},
      // not a register of the published layout
      {"|H020|", "|H011|11444777000161|", "Registro \"H011\" desconhecido."},
      // codes that block 0 must define
      {"|0150|T1|", "|0150|T2|Transportadora Dois Ltda|1058|11222333000181|||2611606|||||",
       "Linha 22: Registro D100 campo 4 \"T1\" sem registro 0150 no bloco 0."},
      {"|0200|MALHA01|", "|0200|MALHA01|Malha|||MT|04|||||||", "Registro 0200 campo 6 \"MT\" sem registro 0190"},
      {"|K235|", "|K235|05012023|FIO31|260,125000||", "Registro K235 campo 3 \"FIO31\" sem registro 0200"},
      {"|G125|", "|G125|TEAR02|03012023|IM|4800,00|0,00|0,00|0,00|001|100,00|",
       "Registro G125 campo 2 \"TEAR02\" sem registro 0300"},
      {"|H010|", "|H010|MALHA01|KG|100,000|20,000000|2000,00|0|||1.1.01|2000,00|",
       "Registro H010 campo 10 \"1.1.01\" sem registro 0500"},
      // the registers the indicators of 1010 declare
      {"|1010|", "|1010|N|N|N|N|N|N|N|N|N|S|N|N|N|", "1010 informa IND_CART \"N\", mas o arquivo tem registro 1600/1601."},
      {"|1010|", "|1010|S|N|N|N|N|N|S|N|N|S|N|N|N|", "1010 informa IND_EXP \"S\", mas o arquivo não tem registro 1100."},
      {"|1010|", "|1010|N|N|N|N|N|N|S|N|N|N|N|N|N|", "1010 informa IND_GIAF1 \"N\", mas o arquivo tem registro 1960."},
  };
  for (const auto& c : casos) {
    auto l = base;
    l[indice(c.linha)] = c.nova;
    auto erros = EfdVerificaEstrutura(l);
    EXPECT_NE(std::find_if(erros.begin(), erros.end(), [&](const std::string& e) { return e.find(c.erro) != std::string::npos; }),
              erros.end())
        << c.erro;
  }
}
