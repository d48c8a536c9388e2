#include <gtest/gtest.h>

#include "apurix/apurix.h"
#include "apurix/efd_estrutura.h"
#include "efd_teste_util.h"

using namespace apurix;
using namespace efdteste;

namespace {
// A component whose blocks are written into memory (no flush) for golden lines.
struct Gerador {
  TEfdApurix sped;
  std::vector<std::string> erros;
  Gerador(TDateTime ini, TEfdVersaoLeiauteApurix ver, const char* uf = "SP") {
    sped.OnError([this](const String& m) { erros.push_back(m); });
    sped.DT_INI(ini);
    sped.DT_FIN(ini + 27);
    auto* r0 = sped.Bloco_0()->Registro0000New();
    r0->COD_VER = ver;
    r0->UF = uf;
  }
  std::vector<String> Bloco0() {
    auto& b = *sped.Bloco_0();
    b.WriteRegistro0000();
    b.WriteRegistro0001();
    b.WriteRegistro0990();
    return b.Conteudo;
  }
  std::vector<String> BlocoC() {
    auto& b = *sped.Bloco_C();
    b.WriteRegistroC001();
    b.WriteRegistroC990();
    return b.Conteudo;
  }
};
std::string Linha(const std::vector<String>& l, const std::string& reg, int n = 0) {
  for (const auto& s : l)
    if (s.compare(1, 4, reg) == 0 && n-- == 0) return s;
  return "(ausente)";
}
}  // namespace

TEST(EfdBloco0, SemDadosECondicoesDeData) {
  struct Caso { TDateTime ini; TEfdIndAtiv ativ; std::vector<std::string> esperado; };
  const Caso casos[] = {
      {Data(2019, 12, 1), atIndustrial, {"|0000|017|0|01122019|28122019||||||0000000|||A|0|", "|0001|1|", "|0990|3|"}},
      {Data(2020, 1, 1), atIndustrial,
       {"|0000|017|0|01012020|28012020||||||0000000|||A|0|", "|0001|1|", "|0002||", "|0990|4|"}},
      {Data(2020, 1, 1), atOutros, {"|0000|017|0|01012020|28012020||||||0000000|||A|1|", "|0001|1|", "|0990|3|"}},
  };
  for (const auto& c : casos) {
    Gerador g(c.ini, vlVersao116, "");
    g.sped.Bloco_0()->Registro0000New()->IND_ATIV = c.ativ;
    EXPECT_EQ(g.Bloco0(), c.esperado);
  }
}

TEST(EfdBloco0, ParticipantesItensEPortoesDeVersao) {
  struct Caso { TDateTime ini; TEfdVersaoLeiauteApurix ver; int campos0200; int campos0220; bool tem0221; };
  const Caso casos[] = {
      {Data(2016, 12, 1), vlVersao109, 11, 2, false},
      {Data(2017, 1, 1), vlVersao110, 12, 2, false},
      {Data(2022, 1, 1), vlVersao115, 12, 3, false},
      {Data(2023, 1, 1), vlVersao116, 12, 3, true},
  };
  for (const auto& c : casos) {
    Gerador g(c.ini, c.ver);
    auto& b = *g.sped.Bloco_0();
    b.Registro0001New()->IND_MOV = imComDados;
    auto* p = b.Registro0150New();
    p->COD_PART = "P1";
    p->COD_PAIS = "1058";
    auto* f = b.Registro0150New();
    f->COD_PAIS = "0249";
    f->COD_MUN = 3550308;
    auto* it = b.Registro0200New();
    it->COD_GEN = "5";
    b.Registro0220New()->FAT_CONV = 2;
    b.Registro0221New()->QTDE_CONTIDA = 1;
    b.Registro0300New()->COD_IND_BEM = "B1";
    b.Registro0305New()->COD_CCUS = "CC";  // no FUNC: not written
    auto l = g.Bloco0();
    EXPECT_EQ(Linha(l, "0150"), "|0150|P1||1058||||0000000||||||");
    EXPECT_EQ(Linha(l, "0150", 1), "|0150|||0249||||9999999||||||");
    EXPECT_EQ(CamposAposReg(Linha(l, "0200")), c.campos0200);
    EXPECT_EQ(it->COD_GEN, "05");
    EXPECT_EQ(CamposAposReg(Linha(l, "0220")), c.campos0220);
    EXPECT_EQ(Linha(l, "0221") != "(ausente)", c.tem0221);
    EXPECT_EQ(Linha(l, "0305"), "(ausente)");
    EXPECT_EQ(b.Registro0221Count, c.tem0221 ? 1 : 0);
    EXPECT_EQ(b.Registro0300Count, 1);
    EXPECT_EQ(b.Registro0305Count, 0);
    EXPECT_EQ(l.back(), "|0990|" + std::to_string(l.size()) + "|");
  }
}

TEST(EfdBloco0, FilhoSemPaiEEventos) {
  TBloco_0 b;
  struct Caso { std::function<void()> f; const char* msg; };
  const Caso casos[] = {
      {[&] { b.Registro0205New(); }, "O registro 0205 deve ser filho do registro 0200, e não existe nenhum 0200 pai!"},
      {[&] { b.Registro0221New(); }, "O registro 0221 deve ser filho do registro 0200, e não existe nenhum 0200 pai!"},
      {[&] { b.Registro0175New(); }, "O registro 0175 deve ser filho do registro 0150, e não existe nenhum 0150 pai!"},
  };
  for (const auto& c : casos) {
    try {
      c.f();
      FAIL() << c.msg;
    } catch (const EEfdApurixException& e) {
      EXPECT_STREQ(e.what(), c.msg);
    }
  }
  EXPECT_THROW(b.Registro0305New(), EEfdListError);

  Gerador g(Data(2019, 1, 1), vlVersao112);
  g.sped.EventsBloco_0()->OnBeforeWriteRegistro0000([](String& s) { s = "|EXTRA"; });
  g.sped.EventsBloco_0()->OnWriteRegistro0990([](String& s) { s += "|X"; });
  auto l = g.Bloco0();
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0], "|EXTRA|");
  EXPECT_EQ(l[3], "|0990|3|X|");
}

TEST(EfdBloco0, ChecagensInformadas) {
  Gerador g(Data(2023, 1, 1), vlVersao116, "SP");
  auto& b = *g.sped.Bloco_0();
  auto* r0 = b.Registro0000New();
  r0->CNPJ = "11222333000182";
  r0->IE = "110042490115";
  r0->COD_MUN = 3550307;
  b.Registro0001New()->IND_MOV = imComDados;
  b.Registro0005New()->CEP = "20000000";
  b.Registro0100New()->COD_MUN = 3550308;
  auto* p = b.Registro0150New();
  p->COD_PART = "P1";
  p->NOME = "Cliente";
  p->CPF = "52998224724";
  auto* a = b.Registro0175New();
  a->DT_ALT = Data(2022, 12, 31);
  b.Registro0200New()->COD_GEN = "A";
  auto* c5 = b.Registro0500New();
  c5->COD_NAT_CC = "07";
  c5->IND_CTA = "X";
  g.Bloco0();
  const std::vector<std::string> esperado = {
      "(0-0000) ENTIDADE: O CNPJ \"11222333000182\" digitado é inválido!",
      "(0-0000) ENTIDADE: A inscrição estadual \"110042490115\" digitada é inválida!",
      "(0-0000) ENTIDADE: O código do município \"3550307\" digitado é inválido!",
      "(0-0002) Contribuinte Industrial ou equiparado a industrial deve ser informada a classificação do "
      "estabelecimento conforme tabela 4.5.5!",
      "(0-0005) COMPLEMENTO DA ENTIDADE \"\": O CEP \"20000000\" digitada é inválido para a unidade de federação \"SP\"!",
      "(0-0100) CONTADOR: O nome do contabilista/escritório é obrigatório!",
      "(0-0150) P1-Cliente, o CPF \"52998224724\" digitado é inválido!",
      "(0-150) O Endereço do participante \"P1 - Cliente - CPF/CNPJ 52998224724\" é obrigatório!",
      "(0-0175) ALTERAÇÃO NO CADASTRO DE CLIENTES/FORNECEDORES: A data da alteração deve estar no intervalo de: "
      "01/01/2023 a 28/01/2023!",
      "(0-0200) O código do gênero \"0A\" digitado é inválido! Produto  ",
      "(0-0500) O código da natureza da conta/grupo de contas \"07\" digitado é inválido!",
      "(0-0500) O indicador \"X\" do tipo de conta, deve ser informado  S ou A!",
  };
  EXPECT_EQ(g.erros, esperado);
}

TEST(EfdBlocoC, DocumentoRegularCanceladoENfce) {
  struct Caso { TEfdCodSit sit; const char* mod; const char* chave; const char* esperado; size_t erros; };
  const Caso casos[] = {
      {sdRegular, "55", " ",
       "|C100|0|1|F1|55|00|1|10||05012019|06012019|0,00|0|0,00|0,00|0,00|3|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|||||", 1},
      {sdDoctoNumInutilizada, "55", "",
       "|C100|0|1|F1|55|05|1|10||||||||||||||||||||||", 0},
      {sdRegular, "65", "",
       "|C100|0|1|F1|65|00|1|10||05012019|06012019|0,00|0|0,00|0,00|0,00|3|0,00|0,00|0,00|0,00|0,00||||||||", 0},
  };
  for (const auto& c : casos) {
    Gerador g(Data(2019, 1, 1), vlVersao112);
    auto& b = *g.sped.Bloco_C();
    b.RegistroC001New()->IND_MOV = imComDados;
    auto* d = b.RegistroC100New();
    d->IND_EMIT = edTerceiros;
    d->COD_PART = "F1";
    d->COD_MOD = c.mod;
    d->COD_SIT = c.sit;
    d->SER = "1";
    d->NUM_DOC = "10";
    d->CHV_NFE = c.chave;
    d->DT_DOC = Data(2019, 1, 5);
    d->DT_E_S = Data(2019, 1, 6);
    d->IND_FRT = tfProprioPorContaRemetente;
    auto l = g.BlocoC();
    EXPECT_EQ(Linha(l, "C100"), c.esperado);
    EXPECT_EQ(g.erros.size(), c.erros);
    if (c.erros) {
      EXPECT_EQ(g.erros[0],
                "(C-C100) Nota: 10\r\n         Série: 1\r\n         Emitida no dia: 05/01/2019\r\n         Modelo: 55\r\n"
                "         ChaveNF:  \r\n");
    }
    EXPECT_EQ(l.back(), "|C990|3|");
    EXPECT_EQ(b.RegistroC001()->RegistroC100.Count(), 0);
  }
}

TEST(EfdBlocoC, ItensPorVersaoEPeriodo) {
  struct Caso { TDateTime ini; TEfdVersaoLeiauteApurix ver; const char* uf; int c170; int c176; const char* c177; };
  const Caso casos[] = {
      {Data(2011, 1, 1), vlVersao104, "PE", 36, 8, "|C177|S1|3|"},
      {Data(2016, 1, 1), vlVersao111, "PE", 36, 8, "|C177|S1|3|"},
      {Data(2017, 1, 1), vlVersao111, "PE", 36, 25, "|C177|S1|3|"},
      {Data(2019, 1, 1), vlVersao112, "PE", 37, 26, "|C177|INF|"},
      {Data(2019, 1, 1), vlVersao112, "SP", 37, 26, "(ausente)"},
  };
  for (const auto& c : casos) {
    Gerador g(c.ini, c.ver, c.uf);
    auto& b = *g.sped.Bloco_C();
    b.RegistroC001New()->IND_MOV = imComDados;
    b.RegistroC100New()->IND_OPER = tpEntradaAquisicao;
    auto* it = b.RegistroC170New();
    it->QTD = 1.23456;
    it->CST_ICMS = "10";
    it->CST_PIS = "5";
    it->ALIQ_PIS_PERC = Cur(1.65);
    it->IND_APUR = iaDecendial;
    b.RegistroC171New()->NUM_TANQUE = "7";
    auto* r176 = b.RegistroC176New();
    r176->COD_MOT_RES = mrMotivo2;
    auto* r177 = b.RegistroC177New();
    r177->COD_SELO_IPI = "S1";
    r177->QT_SELO_IPI = Cur(3);
    r177->COD_INF_ITEM = "INF";
    b.RegistroC180New();
    auto l = g.BlocoC();
    std::string c170 = Linha(l, "C170");
    EXPECT_EQ(CamposAposReg(c170), c.c170) << c170;
    EXPECT_NE(c170.find("|1,23460|"), std::string::npos);
    EXPECT_NE(c170.find("|010|0000|"), std::string::npos);
    EXPECT_NE(c170.find(c.ini < Data(2012, 1, 1) ? "|05||1,65|" : "|05||1,6500|"), std::string::npos) << c170;
    EXPECT_EQ(Linha(l, "C171"), "|C171|007|0,000|");
    EXPECT_EQ(CamposAposReg(Linha(l, "C176")), c.c176);
    EXPECT_EQ(Linha(l, "C177"), c.c177);
    EXPECT_EQ(b.RegistroC177Count, std::string(c.uf) == "PE" ? 1 : 0);
    EXPECT_TRUE(g.erros.empty());  // C180 on an entry in profile A
    EXPECT_EQ(l.back(), "|C990|" + std::to_string(l.size()) + "|");
  }
}

TEST(EfdBlocoC, FilhosDoDocumentoEVersaoDoC191) {
  for (auto ver : {vlVersao111, vlVersao112}) {
    Gerador g(Data(2019, 1, 1), ver);
    auto& b = *g.sped.Bloco_C();
    b.RegistroC001New()->IND_MOV = imComDados;
    b.RegistroC100New()->IND_OPER = tpSaidaPrestacao;
    b.RegistroC105New()->UF = "s.p";
    b.RegistroC105New()->UF = "XX";
    b.RegistroC110New();
    b.RegistroC113New();
    auto* t = b.RegistroC140New();
    t->QTD_PARC = 3;
    b.RegistroC141New()->VL_PARC = Cur(10);
    b.RegistroC120New();
    auto* e = b.RegistroC185New();
    e->VL_UNIT_ICMS_OP_ESTOQUE_CONV = TEfdVariant::Null();
    auto* r190 = b.RegistroC190New();
    r190->CST_ICMS = "10";
    b.RegistroC191New();
    auto l = g.BlocoC();
    EXPECT_EQ(Linha(l, "C105", 0), "|C105|0|s.p|");
    EXPECT_EQ(CamposAposReg(Linha(l, "C113")), ver >= vlVersao110 ? 9 : 8);
    EXPECT_EQ(Linha(l, "C140"), "|C140|0|00|||03|0,00|");
    EXPECT_EQ(Linha(l, "C185"), "|C185||||||0,000000||0,000000||||0,000000|0,000000|||||");
    EXPECT_EQ(Linha(l, "C190"), "|C190|010|0000|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||");
    EXPECT_EQ(Linha(l, "C191") != "(ausente)", ver >= vlVersao112);
    EXPECT_EQ(b.RegistroC191Count, ver >= vlVersao112 ? 1 : 0);
    const std::vector<std::string> erros = {
        "(C-C105) UF DESTINO: A UF \"XX\" informada é inválida!",
        "O RegistroC120, não deve ser gerado em movimentações de saída, no PerfilA e no PerfilB, conforme ATO COTEPE 09/08"};
    EXPECT_EQ(g.erros, erros);
  }
}

TEST(EfdBlocoC, DocumentoPuladoEventosEEscritaEmPartes) {
  Gerador g(Data(2019, 1, 1), vlVersao112);
  auto& b = *g.sped.Bloco_C();
  b.RegistroC001New()->IND_MOV = imComDados;
  g.sped.ChecksBloco_C()->OnCheckRegistroC100 = [](const TEfdRegistro& r, bool& abortar) {
    abortar = dynamic_cast<const TRegistroC100&>(r).NUM_DOC == "2";
  };
  int antes = 0;
  g.sped.EventsBloco_C()->OnBeforeWriteRegistroC170 = [&](String& s) { ++antes; s = "|EXTRA"; };
  g.sped.EventsBloco_C()->OnWriteRegistroC170 = [](String& s) { s.clear(); };
  for (const char* n : {"1", "2"}) {
    b.RegistroC100New()->NUM_DOC = n;
    b.RegistroC170New();
    b.RegistroC171New();
  }
  b.WriteRegistroC001();
  b.RegistroC100New()->NUM_DOC = "3";
  b.WriteRegistroC001();
  b.WriteRegistroC990();
  EXPECT_EQ(antes, 2);  // documents 1 and 3
  EXPECT_EQ(b.RegistroC100Count, 2);
  EXPECT_EQ(b.RegistroC170Count, 1);
  EXPECT_EQ(b.RegistroC171Count, 1);
  // C001, C100(1), C170 (emptied but counted), C171, C100(3), C990
  EXPECT_EQ(b.RegistroC990()->QTD_LIN_C, 6);
  std::vector<String> esperado = {"|C001|0|", "|EXTRA|", "|C171|000|0,000|", "|EXTRA|", "|C990|6|"};
  std::vector<String> obtido;
  for (const auto& s : b.Conteudo)
    if (s.compare(0, 5, "|C100") != 0) obtido.push_back(s);
  EXPECT_EQ(obtido, esperado);
  EXPECT_THROW(b.RegistroC105New(), EEfdApurixException);
  EXPECT_THROW(b.RegistroC170New(), EEfdListError);
  b.LimpaRegistros();
  EXPECT_EQ(b.RegistroC100Count, 0);
  EXPECT_EQ(b.RegistroC990()->QTD_LIN_C, 0);
  EXPECT_EQ(b.RegistroC001()->IND_MOV, imSemDados);
}

TEST(EfdBlocoB, DistritoFederalEOutrasUFs) {
  struct Caso { const char* uf; std::vector<std::string> esperado; int b035; };
  const Caso casos[] = {
      {"SP", {"|B001|0|", "|B990|2|"}, 0},
      {"DF",
       {"|B001|0|", "|B030||||||0,00||||||", "|B035|0,00|0,00|0,00|0,00|0,00||", "|B035|0,00|0,00|0,00|0,00|0,00||",
        "|B350|||00000123|0,00|0000|0,00|0,00|0,00|0,00||", "|B990|6|"},
       2},
  };
  for (const auto& c : casos) {
    TBloco_0 b0;
    b0.Registro0000New()->UF = c.uf;
    TBloco_B b;
    b.Delimitador = "|";
    b.TrimString = true;
    b.CurMascara = "#0.00";
    b.Bloco_0 = &b0;
    b.RegistroB001New()->IND_MOV = imComDados;
    b.RegistroB030New();
    b.RegistroB035New();
    b.RegistroB035New();
    b.RegistroB350New()->CTA_COSIF = "123";
    b.WriteRegistroB001();
    EXPECT_EQ(b.RegistroB001()->IND_MOV, std::string(c.uf) == "DF" ? imComDados : imSemDados);
    b.WriteRegistroB990();
    EXPECT_EQ(b.Conteudo, c.esperado);
    EXPECT_EQ(b.RegistroB035Count, c.b035);
    EXPECT_EQ(b.RegistroB001()->RegistroB030.Count(), 0 + (std::string(c.uf) == "DF" ? 0 : 1));
  }
}

TEST(EfdEstrutura, DetectaFalhasDeEstrutura) {
  const std::vector<std::string> base = {
      "|0000|017|0|01012023|31012023|N|11222333000181||SP|110042490114|3550308|||A|1|", "|0001|1|", "|0990|3|",
      "|9001|0|", "|9900|0000|1|", "|9900|0001|1|", "|9900|0990|1|", "|9900|9001|1|", "|9900|9900|7|",
      "|9900|9990|1|", "|9900|9999|1|", "|9990|10|", "|9999|13|"};
  EXPECT_EQ(EfdVerificaEstrutura(base), std::vector<std::string>{});
  struct Caso { size_t linha; std::string nova; std::string erro; };
  const Caso casos[] = {
      {2, "|0990|4|", "Linha 3: Registro 0990 informa 4 linhas; o bloco tem 3."},
      {1, "|0001|1|x|", "Linha 2: Registro 0001 com 3 campos; o leiaute tem 2."},
      {1, "|0005|||||||||", "Linha 2: Registro 0005 sem o registro pai 0001."},
      {1, "|0001|1", "Linha 2: Linha deve começar e terminar pelo delimitador \"|\"."},
      {4, "|9900|0000|2|", "9900 do registro 0000 informa 2; o arquivo tem 1."},
      {11, "|9990|9|", "Registro 9990 informa 9 linhas; o bloco 9 tem 10."},
      {12, "|9999|12|", "Registro 9999 informa 12 linhas; o arquivo tem 13."},
      {1, "|ZZZZ|1|", "Linha 2: Registro \"ZZZZ\" desconhecido."},
      // The taxpayer of a fresh installation, still without name, tax id or state.
      {0, "|0000|017|0|01012023|31012023||11222333000181||SP|110042490114|3550308|||A|1|",
       "Linha 1: Registro 0000 sem o nome da empresa (campo NOME)."},
      {0, "|0000|017|0|01012023|31012023|N|||SP|110042490114|3550308|||A|1|",
       "Linha 1: Registro 0000 sem o CNPJ da empresa (campos CNPJ e CPF)."},
      {0, "|0000|017|0|01012023|31012023|N|11222333000181|||110042490114|3550308|||A|1|",
       "Linha 1: Registro 0000 sem a UF da empresa (campo UF)."},
  };
  for (const auto& c : casos) {
    auto l = base;
    l[c.linha] = c.nova;
    auto erros = EfdVerificaEstrutura(l);
    EXPECT_NE(std::find(erros.begin(), erros.end(), c.erro), erros.end()) << c.erro;
  }
  // Order: a child of 0200 before 0200's sibling 0190 comes back.
  const std::vector<std::string> fora = {"|0000|017|0|||||||||||A|1|", "|0001|0|", "|0200|||||||||||||",
                                         "|0190|||", "|0990|5|"};
  auto erros = EfdVerificaEstrutura(fora);
  EXPECT_NE(std::find(erros.begin(), erros.end(), "Linha 4: Registro 0190 fora de ordem sob o registro 0001."),
            erros.end());
}
