#include <gtest/gtest.h>

#include "efd_bloco_teste.h"

using namespace apurix;
using namespace efdteste;

namespace {
std::vector<std::string> Linhas(TBloco_D& b) {
  return Escreve(b, &TBloco_D::WriteRegistroD001, &TBloco_D::WriteRegistroD990);
}
std::string Linha(const std::vector<std::string>& l, const std::string& reg, int n = 0) {
  for (const auto& s : l)
    if (s.compare(1, 4, reg) == 0 && n-- == 0) return s;
  return "(ausente)";
}
}  // namespace

TEST(EfdBlocoD, TextosAuxiliares) {
  struct Caso { const char* texto; bool digitos; const char* semSeparadores; };
  const Caso casos[] = {
      {"", false, ""},          {" 12", false, "12"},     {"0012", true, "0012"},
      {"5.102", false, "5102"}, {"(5 102)", false, "5102"}, {"a-b/c,d", false, "abcd"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(EhSomenteDigitos(c.texto), c.digitos) << c.texto;
    EXPECT_EQ(RemoveSeparadores(c.texto), c.semSeparadores) << c.texto;
    EXPECT_EQ(ConverteTexto(c.texto), c.texto);
  }
  TRegistroD190 r;
  for (const char* cfop : {"5.353", "(5-353)"}) {
    r.CFOP(cfop);
    EXPECT_EQ(r.CFOP(), "5353");
  }
}

TEST(EfdBlocoD, ConhecimentoPorSituacaoFretePeriodo) {
  struct Caso { TEfdCodSit sit; TDateTime ini; TEfdIndFrt frt; double vlDoc; const char* esperado; };
  const Caso casos[] = {
      {sdRegular, Data(2018, 1, 1), tfPorContaEmitente, 0,
       "|D100|0|1|T1|57|00|1||55|CHAVE|05012018||0||0,00|0,00|0|0,00|0,00|0,00|0,00|||3550308|3304557|"},
      {sdCancelado, Data(2018, 1, 1), tfNenhum, 0, "|D100|0|1|T1|57|02|1||55|CHAVE|05012018||0|||||||||||3550308|3304557|"},
      {sdCancelado, Data(2018, 1, 1), tfNenhum, 10,
       "|D100|0|1|T1|57|02|1||55|CHAVE|05012018||0||10,00|||||||||3550308|3304557|"},
      {sdDoctoNumInutilizada, Data(2017, 12, 31), tfSemCobrancaFrete, 0,
       "|D100|0|1|T1|57|05|1||55||05012018||0||||9|||||||"},
      {sdRegular, Data(2012, 6, 30), tfPorContaEmitente, 0,
       "|D100|0|1|T1|57|00|1||55|CHAVE|05012018||0||0,00|0,00|1|0,00|0,00|0,00|0,00|||"},
      {sdRegular, Data(2012, 7, 1), tfPorContaTerceiros, 0,
       "|D100|0|1|T1|57|00|1||55|CHAVE|05012018||0||0,00|0,00|2|0,00|0,00|0,00|0,00|||"},
  };
  for (const auto& c : casos) {
    Componente comp(c.ini, c.ini + 27, vlVersao116);
    auto& b = *comp.sped.Bloco_D();
    b.RegistroD001New()->IND_MOV = imComDados;
    auto* d = b.RegistroD100New();
    d->IND_EMIT = edTerceiros;
    d->COD_PART = "T1";
    d->COD_MOD = "57";
    d->COD_SIT = c.sit;
    d->SER = "1";
    d->NUM_DOC = "55";
    d->CHV_CTE = "CHAVE";
    d->DT_DOC = Data(2018, 1, 5);
    d->TP_CT_e = "0";
    d->VL_DOC = Cur(c.vlDoc);
    d->IND_FRT = c.frt;
    d->COD_MUN_ORIG = "3550308";
    d->COD_MUN_DEST = "3304557";
    auto l = Linhas(b);
    EXPECT_EQ(Linha(l, "D100"), c.esperado);
    EXPECT_EQ(l, (std::vector<std::string>{"|D001|0|", c.esperado, "|D990|3|"}));
  }
}

TEST(EfdBlocoD, FilhosDoConhecimentoEEventos) {
  Componente comp(Data(2023, 1, 1), Data(2023, 1, 31), vlVersao116);
  auto* ev = comp.sped.EventsBloco_D();
  std::vector<std::string> chamadas;
  ev->OnBeforeWriteRegistroD100([&](String& s) { chamadas.push_back("antes D100"); s = "|ANTES"; });
  ev->OnWriteRegistroD100([&](String& s) { s += "|X"; });
  ev->OnAfterWriteRegistroD100([&](String&) { chamadas.push_back("depois D100"); });
  ev->OnBeforeWriteRegistroD110([&](String&) { chamadas.push_back("antes D110"); });
  ev->OnAfterWriteRegistroD110([&](String&) { chamadas.push_back("depois D110"); });
  auto& b = *comp.sped.Bloco_D();
  EXPECT_EQ(Mensagem<EEfdApurixException>([&] { b.RegistroD110New(); }),
            "O registro D110 deve ser filho do registro D100, e não existe nenhum D100 pai!");
  b.RegistroD001New()->IND_MOV = imComDados;
  b.RegistroD100New()->COD_MOD = "57";
  b.RegistroD101New()->VL_ICMS_UF_DEST = Cur(1);
  b.RegistroD110New()->NUN_ITEM = 7;
  b.RegistroD120New()->UF_ID = "SP";
  b.RegistroD130New()->IND_FRT_RED = frOutros;
  b.RegistroD140New()->IND_NAV = tnCabotagem;
  b.RegistroD150New()->IND_TFA = tipOutra;
  b.RegistroD160New()->DESPACHO = "D1";
  b.RegistroD161New()->IND_CARGA = ttOutros;
  b.RegistroD162New()->QTD_VOL = 3;
  b.RegistroD170New()->IND_NAT_FRT = nfNaoNegociavel;
  b.RegistroD180New()->IND_EMIT = edTerceiros;
  auto* a = b.RegistroD190New();
  a->CST_ICMS = "000";
  a->CFOP("5.353");
  a->ALIQ_ICMS = Cur(12);
  b.RegistroD195New()->COD_OBS = "OBS";
  b.RegistroD197New()->ALIQ_ICMS = Cur(12);
  b.RegistroD100New();  // a second document without items
  const std::vector<std::string> esperado = {
      "|D001|0|",
      "|ANTES|",
      "|D100|0|0||57|00|||||||||0,00|0,00|0|0,00|0,00|0,00|0,00|||||X|",
      "|D101|0,00|1,00|0,00|",
      "|D110|007||0,00|0,00|",
      "|D120||||SP|",
      "|D130|||9||||0,00|0,00|0,00|0,00|0,00|0,00||",
      "|D140||||0||1||0,00|0,00|0,00|0,00|0,00|0,00|",
      "|D150|||||9|0,00|0,00|0,00|0,00|0,00|",
      "|D160|D1|||||||",
      "|D161|9|||||||",
      "|D162|||||0,00|0,00|3|0,00|0,00|",
      "|D170||||||1|0,00|0,00|0,00|0,00|0,00|||",
      "|D180||1||||||||||||||0,00|",
      "|D190|000|5353|12,00|0,00|0,00|0,00|0,00||",
      "|D195|OBS||",
      "|D197||||0,00|12,00|0,00|0,00|",
      "|D100|0|0|||00|||||||||0,00|0,00|0|0,00|0,00|0,00|0,00|||||X|",
      "|D990|18|"};
  EXPECT_EQ(Linhas(b), esperado);
  EXPECT_EQ(chamadas, (std::vector<std::string>{"antes D100", "antes D110", "depois D110", "antes D110", "depois D110",
                                                "depois D100"}));
  EXPECT_EQ(b.RegistroD100Count, 2);
  EXPECT_EQ(b.RegistroD110Count, 1);
  EXPECT_EQ(b.RegistroD197Count, 1);
  EXPECT_EQ(b.RegistroD990()->QTD_LIN_D, 18);  // the "|ANTES|" line is not counted
}

TEST(EfdBlocoD, FilhoSemPaiEhErroDeIndiceDaLista) {
  TBloco_D b;
  for (auto* f : {+[](TBloco_D& d) { d.RegistroD101New(); }, +[](TBloco_D& d) { d.RegistroD301New(); },
                  +[](TBloco_D& d) { d.RegistroD360New(); }, +[](TBloco_D& d) { d.RegistroD411New(); },
                  +[](TBloco_D& d) { d.RegistroD510New(); }, +[](TBloco_D& d) { d.RegistroD697New(); },
                  +[](TBloco_D& d) { d.RegistroD737New(); }, +[](TBloco_D& d) { d.RegistroD761New(); }})
    EXPECT_THROW(f(b), EEfdListError);
  b.RegistroD100New();
  EXPECT_THROW(b.RegistroD120New(), EEfdListError);
  b.RegistroD350New();
  b.RegistroD355New();
  EXPECT_THROW(b.RegistroD370New(), EEfdListError);
  EXPECT_EQ(b.RegistroD001()->RegistroD100.Last()->RegistroD110.Count(), 0);
}

TEST(EfdBlocoD, TransportePassageirosEImpressoresFiscais) {
  Componente comp(Data(2023, 1, 1), Data(2023, 1, 31), vlVersao116);
  auto& b = *comp.sped.Bloco_D();
  b.RegistroD001New()->IND_MOV = imComDados;
  auto* r = b.RegistroD300New();
  r->COD_MOD = "13";
  r->CST_ICMS = "000";
  r->CFOP = "5357";
  r->DT_DOC = Data(2023, 1, 3);
  b.RegistroD301New()->NUM_DOC_CANC = "7";
  b.RegistroD301New()->NUM_DOC_CANC = "8";
  b.RegistroD310New()->COD_MUN_ORIG = "3550308";
  b.RegistroD350New()->ECF_FAB = "FAB";
  auto* z = b.RegistroD355New();
  z->CRO = 5;
  z->CRZ = 12;
  z->NUM_COO_FIN = 345;
  b.RegistroD360New();
  b.RegistroD365New()->NR_TOT = "01";
  b.RegistroD370New()->QTD_BILH = 4;
  b.RegistroD390New();
  auto* m = b.RegistroD400New();
  m->COD_SIT = sdCancelado;
  b.RegistroD410New();
  b.RegistroD411New()->NUM_DOC_CANC = "9";
  b.RegistroD420New();
  const std::vector<std::string> esperado = {
      "|D001|0|",
      "|D300|13|||||000|5357|0,00|03012023|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|||",
      "|D301|7|",
      "|D301|8|",
      "|D310|3550308|0,00|0,00|0,00|",
      "|D350|||FAB||",
      "|D355||005|000012|000345|0,00|0,00|",
      "|D360|0,00|0,00|",
      "|D365||0,00|01||",
      "|D370||0,00|4|0,00|0,00|",
      "|D390|||0,00|0,00|0,00|0,00|0,00|0,00|0,00||",
      "|D400|||02|||||0,00|0,00|0,00|0,00|0,00|0,00|0,00||",
      "|D410|||||||||0,00|0,00|0,00|0,00|0,00|0,00|",
      "|D411|9|",
      "|D420||0,00|0,00|0,00|",
      "|D990|16|"};
  EXPECT_EQ(Linhas(b), esperado);
  EXPECT_EQ(b.RegistroD301Count, 2);
  EXPECT_EQ(b.RegistroD370Count, 1);
}

TEST(EfdBlocoD, NumeroMaiorQueOCampoEhRecusado) {
  struct Caso { std::function<void(TBloco_D&)> f; const char* msg; };
  const Caso casos[] = {
      {[](TBloco_D& b) {
         b.RegistroD100New();
         b.RegistroD110New()->NUN_ITEM = 1234;
       },
       "O valor numérico \"1234\" não cabe no campo de 3 posições."},
      {[](TBloco_D& b) {
         b.RegistroD350New();
         b.RegistroD355New()->CRZ = 1234567;
       },
       "O valor numérico \"1234567\" não cabe no campo de 6 posições."},
  };
  for (const auto& c : casos) {
    Componente comp(Data(2023, 1, 1), Data(2023, 1, 31), vlVersao116);
    auto& b = *comp.sped.Bloco_D();
    b.RegistroD001New()->IND_MOV = imComDados;
    c.f(b);
    EXPECT_EQ(Mensagem<EEfdTXTClassErro>([&] { b.WriteRegistroD001(); }), c.msg);
  }
}

TEST(EfdBlocoD, ServicosDeComunicacaoEPerfil) {
  struct Caso { TEfdCodSit sit; TEfdTpAssinante ass; TEfdIndPerfil perfil; const char* d500; std::string erro; };
  const Caso casos[] = {
      {sdCanceladoExtemp, assNenhum, pfPerfilB, "|D500|1|0|||03|||||||||||||||||||", ""},
      {sdRegular, assResidencial, pfPerfilB,
       "|D500|1|0|||00||||||0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|||||3|", ""},
      {sdRegular, assOutros, pfPerfilA, "|D500|1|0|||00||||||0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|||||6|",
       "O RegistroD600, não deve ser gerado em movimentações de entrada nem saída, no PerfilA"},
  };
  for (const auto& c : casos) {
    Componente comp(Data(2023, 1, 1), Data(2023, 1, 31), vlVersao116, "SP", c.perfil);
    int antes = 0, depois = 0;
    comp.sped.EventsBloco_D()->OnBeforeWriteRegistroD510([&](String&) { ++antes; });
    comp.sped.EventsBloco_D()->OnAfterWriteRegistroD510([&](String&) { ++depois; });
    auto& b = *comp.sped.Bloco_D();
    b.RegistroD001New()->IND_MOV = imComDados;
    auto* nf = b.RegistroD500New();
    nf->IND_OPER = tpSaidaPrestacao;
    nf->COD_SIT = c.sit;
    nf->TP_ASSINANTE = c.ass;
    auto* it = b.RegistroD510New();
    it->QTD = Cur(2.5);
    it->CST_ICMS = "90";
    it->CFOP = "53531";
    it->IND_REC = recTerceiroOutras;
    b.RegistroD530New()->IND_SERV = spOutros;
    b.RegistroD590New()->CFOP = "5.30";
    b.RegistroD500New();  // an invoice without items still runs the D510 events
    b.RegistroD600New();
    b.RegistroD610New();
    b.RegistroD690New();
    auto* c695 = b.RegistroD695New();
    c695->NRO_ORD_INI = 15;
    b.RegistroD696New()->CST_ICMS = "90";
    b.RegistroD697New()->UF = "SPX";
    if (!c.erro.empty()) {
      EXPECT_EQ(Mensagem<EEfdApurixException>([&] { b.WriteRegistroD001(); }), c.erro);
      EXPECT_EQ(Linha(std::vector<std::string>(b.Conteudo.begin(), b.Conteudo.end()), "D600"), "(ausente)");
      continue;
    }
    auto l = Linhas(b);
    EXPECT_EQ(Linha(l, "D500"), c.d500);
    EXPECT_EQ(Linha(l, "D510"), "|D510||||2,50||0,00|0,00|090|5353|0,00|0,00|0,00|0,00|0,00|9||0,00|0,00||");
    EXPECT_EQ(Linha(l, "D530"), "|D530|9||||||");
    EXPECT_EQ(Linha(l, "D590"), "|D590|000|5.30|0,00|0,00|0,00|0,00|0,00|0,00|0,00||");
    EXPECT_EQ(Linha(l, "D600"), "|D600|");
    EXPECT_EQ(Linha(l, "D610"), "|D610|");
    EXPECT_EQ(Linha(l, "D690"), "|D690|");
    EXPECT_EQ(Linha(l, "D695"), "|D695|||000000015|000000000|||||");
    EXPECT_EQ(Linha(l, "D696"), "|D696|090|0000|0,00|0,00|0,00|0,00|0,00|0,00|0,00||");
    EXPECT_EQ(Linha(l, "D697"), "|D697|SP|0,00|0,00|");
    EXPECT_EQ(antes, 2);
    EXPECT_EQ(depois, 2);
    EXPECT_EQ(l.back(), "|D990|" + std::to_string(l.size()) + "|");
  }
  // Profile A with an empty D600 list raises nothing.
  Componente comp(Data(2023, 1, 1), Data(2023, 1, 31), vlVersao116, "SP", pfPerfilA);
  comp.sped.Bloco_D()->RegistroD001New()->IND_MOV = imComDados;
  EXPECT_NO_THROW(Linhas(*comp.sped.Bloco_D()));
}

TEST(EfdBlocoD, FaturasEletronicasSoNoLeiaute017) {
  for (auto ver : {vlVersao115, vlVersao116}) {
    Componente comp(Data(2023, 1, 1), Data(2023, 1, 31), ver);
    auto& b = *comp.sped.Bloco_D();
    b.RegistroD001New()->IND_MOV = imComDados;
    auto* f = b.RegistroD700New();
    f->IND_EMIT = edTerceiros;
    f->COD_MOD = "57";
    f->COD_SIT = sdCancelado;
    f->NUM_DOC = "123";
    f->FIN_DOCe = ffcNaoDefinida;
    b.RegistroD730New()->CST_ICMS = "0";
    b.RegistroD731New()->VL_FCP_OP = Cur(1);
    b.RegistroD735New()->COD_OBS = "O1";
    b.RegistroD737New()->ALIQ_ICMS = Cur(18);
    auto* g = b.RegistroD700New();
    g->COD_MOD = "6";
    g->NUM_DOC = "1234567890";
    g->FIN_DOCe = ffcAjuste;
    g->TIP_FAT = tfdeCofaturamento;
    auto* c = b.RegistroD750New();
    c->COD_MOD = "62";
    c->QTD_CONS = Cur(3);
    c->IND_PREPAGO = fpgPosPago;
    for (int k = 0; k < 2; ++k) {
      b.RegistroD760New();
      b.RegistroD761New();
    }
    auto l = Linhas(b);
    if (ver == vlVersao115) {
      EXPECT_EQ(l, (std::vector<std::string>{"|D001|0|", "|D990|2|"}));
      EXPECT_EQ(b.RegistroD700Count + b.RegistroD730Count + b.RegistroD750Count + b.RegistroD761Count, 0);
      EXPECT_EQ(b.RegistroD001()->RegistroD700.Count(), 2);
      EXPECT_TRUE(comp.erros.empty());
      continue;
    }
    const std::vector<std::string> esperado = {
        "|D001|0|",
        "|D700|0|1||57|02||000000123|||0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||||||0||||||||",
        "|D730|000|0000|0,00|0,00|0,00|0,00|0,00||",
        "|D731|1,00|",
        "|D735|O1||",
        "|D737||||0,00|18,00|0,00|0,00|",
        "|D700|0|0||06|00||123456789|||0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|||||4|2||||||||",
        "|D750|62|||3,00|1|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|||",
        "|D760|000|0000|0,00|0,00|0,00|0,00|0,00||",
        "|D761|0,00|",
        "|D760|000|0000|0,00|0,00|0,00|0,00|0,00||",
        "|D761|0,00|",
        "|D990|13|"};
    EXPECT_EQ(l, esperado);
    EXPECT_EQ(comp.erros,
              (std::vector<std::string>{
                  "Registro D700: O código do modelo \"57\" não está na lista de valores válidos \"[62]\"!",
                  "Registro D700: O código da situação do documento fiscal \"02\" não está na lista de valores válidos "
                  "\"[00, 08]\"!",
                  "Registro D700: O código do modelo \"6\" não está na lista de valores válidos \"[62]\"!"}));
    EXPECT_EQ(b.RegistroD700Count, 2);
    EXPECT_EQ(b.RegistroD761Count, 2);
    EXPECT_EQ(b.RegistroD001()->RegistroD700.Count(), 0);
    EXPECT_EQ(b.RegistroD001()->RegistroD750.Count(), 0);
  }
}

TEST(EfdBlocoD, SemDadosNaoDisparaEventos) {
  struct Caso { TEfdIndMov mov; std::vector<std::string> esperado; int chamadas; };
  const Caso casos[] = {
      {imSemDados, {"|D001|1|", "|D990|2|"}, 0},
      {imComDados, {"|D001|0|", "|EVENTO|", "|EVENTO|", "|D990|2|"}, 2},
  };
  for (const auto& c : casos) {
    Componente comp(Data(2023, 1, 1), Data(2023, 1, 31), vlVersao116);
    int chamadas = 0;
    auto evento = [&](String& s) {
      ++chamadas;
      s = "|EVENTO";
    };
    comp.sped.EventsBloco_D()->OnBeforeWriteRegistroD100(evento);
    comp.sped.EventsBloco_D()->OnAfterWriteRegistroD100(evento);
    auto& b = *comp.sped.Bloco_D();
    b.RegistroD001New()->IND_MOV = c.mov;
    if (c.mov == imSemDados) b.RegistroD100New();
    EXPECT_EQ(Linhas(b), c.esperado);
    EXPECT_EQ(chamadas, c.chamadas);
    EXPECT_EQ(b.RegistroD100Count, 0);
  }
}
