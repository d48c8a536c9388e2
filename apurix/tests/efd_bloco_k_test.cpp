#include <gtest/gtest.h>

#include "efd_bloco_teste.h"

using namespace apurix;
using namespace efdteste;

namespace {
std::vector<std::string> Linhas(TBloco_K& b) {
  return Escreve(b, &TBloco_K::WriteRegistroK001, &TBloco_K::WriteRegistroK990);
}
bool Tem(const std::vector<std::string>& l, const char* reg) {
  for (const auto& s : l)
    if (s.compare(1, 4, reg) == 0) return true;
  return false;
}
// A valid period of January 2023 with one record of every register.
void PreencheProducao(TBloco_K& b) {
  b.RegistroK001New()->IND_MOV = imComDados;
  auto* p = b.RegistroK100New();
  p->DT_INI = Data(2023, 1, 1);
  p->DT_FIN = Data(2023, 1, 31);
  auto* e = b.RegistroK200New();
  e->DT_EST = p->DT_FIN;
  e->COD_ITEM = "MALHA01";
  e->QTD = 10.25;
  e->IND_EST = estPropTerceirosInformante;
  e->COD_PART = "F1";
  auto* k210 = b.RegistroK210New();
  k210->COD_ITEM_ORI = "FIO";
  k210->QTD_ORI = 2.5;
  b.RegistroK215New()->QTD_DES = 2.5;
  auto* k220 = b.RegistroK220New();
  k220->DT_MOV = Data(2023, 1, 10);
  k220->QTD = 2.5;
  k220->QTD_DEST = 1;
  auto* op = b.RegistroK230New();
  op->DT_INI_OP = Data(2023, 1, 2);
  op->COD_DOC_OP = "OP1";
  op->COD_ITEM = "MALHA01";
  op->QTD_ENC = 100;
  auto* k235 = b.RegistroK235New();
  k235->DT_SAIDA = Data(2023, 1, 2);
  k235->COD_ITEM = "FIO";
  k235->QTD = 110;
  auto* k250 = b.RegistroK250New();
  k250->DT_PROD = Data(2023, 1, 31);
  k250->QTD = 1;
  b.RegistroK255New()->QTD = 1;
  auto* k260 = b.RegistroK260New();
  k260->DT_SAIDA = Data(2023, 1, 31);
  b.RegistroK265New();
  auto* k270 = b.RegistroK270New();
  k270->QTD_COR_NEG = 1.5;
  k270->ORIGEM = "1";
  b.RegistroK275New()->QTD_COR_POS = -2;
  auto* k280 = b.RegistroK280New();
  k280->DT_EST = Data(2022, 12, 31);
  k280->QTD_COR_POS = 2;
  b.RegistroK290New();
  b.RegistroK291New()->QTD = 0.001;
  b.RegistroK292New()->QTD = 1;
  b.RegistroK300New()->DT_PROD = Data(2023, 1, 15);
  b.RegistroK301New()->QTD = 1;
  b.RegistroK302New()->QTD = 1;
}
}  // namespace

TEST(EfdBlocoK, ProducaoCompletaNoLeiauteCompleto) {
  Componente comp(Data(2023, 1, 1), Data(2023, 1, 31), vlVersao116);
  auto& b = *comp.sped.Bloco_K();
  PreencheProducao(b);
  b.RegistroK010New()->IND_TIPO_LEIAUTE = itlCompleto;
  const std::vector<std::string> esperado = {
      "|K001|0|",
      "|K010|1|",
      "|K100|01012023|31012023|",
      "|K200|31012023|MALHA01|10,250|2|F1|",
      "|K210||||FIO|2,500000|",
      "|K215||2,500000|",
      "|K220|10012023|||2,500000|1,000000|",
      "|K230|02012023||OP1|MALHA01|100,000000|",
      "|K235|02012023|FIO|110,000000||",
      "|K250|31012023||1,000000|",
      "|K255|||1,000000||",
      "|K260|||31012023|0,000000||0,000000|",
      "|K265||0,000000|0,000000|",
      "|K270||||||1,500000|1|",
      "|K275||-2,000000|||",
      "|K280|31122022||2,000||0||",
      "|K290||||",
      "|K291||0,001000|",
      "|K292||1,000000|",
      "|K300|15012023|",
      "|K301||1,000000|",
      "|K302||1,000000|",
      "|K990|23|"};
  EXPECT_EQ(Linhas(b), esperado);
  EXPECT_EQ(b.RegistroK100Count + b.RegistroK200Count + b.RegistroK302Count, 3);
}

TEST(EfdBlocoK, RegraDoTipoDeLeiauteEDecimaisPorVersao) {
  struct Caso {
    TEfdVersaoLeiauteApurix ver;
    TEfdIndTipoLeiaute tipo;
    TDateTime ini;
    bool completos;  // K210, K215, K235, K255, K260, K265, K275, K292, K302 written and counted
    const char* k220;
    const char* k010;
  };
  const Caso casos[] = {
      {vlVersao116, itlSimplificado, Data(2023, 1, 1), false, "|K220|10012023|||2,500000|1,000000|", "|K010|0|"},
      {vlVersao116, itlRestritoSaldoEstoque, Data(2023, 1, 1), false, "|K220|10012023|||2,500000|1,000000|",
       "|K010|2|"},
      {vlVersao116, itlCompleto, Data(2023, 1, 1), true, "|K220|10012023|||2,500000|1,000000|", "|K010|1|"},
      {vlVersao115, itlSimplificado, Data(2023, 1, 1), true, "|K220|10012023|||2,500000|1,000000|", nullptr},
      {vlVersao112, itlSimplificado, Data(2018, 1, 1), true, "|K220|10012023|||2,500000|1,000000|", nullptr},
      {vlVersao111, itlSimplificado, Data(2018, 1, 1), true, "|K220|10012023|||2,500|1,000|", nullptr},
      {vlVersao111, itlSimplificado, Data(2017, 12, 1), true, "|K220|10012023|||2,500|", nullptr},
  };
  for (const auto& c : casos) {
    // Block 0 holds the period the K100 dates are checked against; the block's own start picks the K220 form.
    Componente comp(Data(2023, 1, 1), Data(2023, 1, 31), c.ver);
    auto& b = *comp.sped.Bloco_K();
    b.DT_INI = c.ini;
    PreencheProducao(b);
    b.RegistroK010New()->IND_TIPO_LEIAUTE = c.tipo;
    auto l = Linhas(b);
    for (const char* reg : {"K210", "K215", "K235", "K255", "K260", "K265", "K275", "K292", "K302"})
      EXPECT_EQ(Tem(l, reg), c.completos) << reg << " " << int(c.ver);
    for (const char* reg : {"K200", "K220", "K230", "K250", "K270", "K280", "K290", "K291", "K300", "K301"})
      EXPECT_TRUE(Tem(l, reg)) << reg;
    const int n = c.completos ? 1 : 0;
    EXPECT_EQ(b.RegistroK210Count + b.RegistroK215Count + b.RegistroK235Count + b.RegistroK255Count +
                  b.RegistroK260Count + b.RegistroK265Count + b.RegistroK275Count + b.RegistroK292Count +
                  b.RegistroK302Count,
              9 * n);
    EXPECT_NE(std::find(l.begin(), l.end(), c.k220), l.end()) << c.k220;
    EXPECT_EQ(l[1], c.k010 ? c.k010 : "|K100|01012023|31012023|");
    EXPECT_NE(std::find(l.begin(), l.end(), "|K200|31012023|MALHA01|10,250|2|F1|"), l.end());
    EXPECT_EQ(l.back(), "|K990|" + std::to_string(l.size()) + "|");
  }
}

TEST(EfdBlocoK, ChecagensInterrompemAEscrita) {
  using Ajuste = std::function<void(TBloco_K&)>;
  struct Caso { Ajuste ajuste; std::string msg; bool apurix; };
  auto k100 = [](TBloco_K& b) { return b.RegistroK001()->RegistroK100.Last(); };
  const Caso casos[] = {
      {[&](TBloco_K& b) { k100(b)->DT_INI = Data(2022, 12, 31); }, "A data inicial está fora do periodo do EFD!", false},
      {[&](TBloco_K& b) { k100(b)->DT_FIN = Data(2023, 2, 1); }, "A data final está fora do periodo do EFD!", false},
      {[&](TBloco_K& b) { k100(b)->RegistroK200.Last()->DT_EST = Data(2023, 1, 30); },
       "A data do estoque deve ser igual à data final do período de apuração – campo DT_FIN do Registro K100", false},
      {[&](TBloco_K& b) { k100(b)->RegistroK200.Last()->COD_PART = "  "; },
       "O campo COD_PART será obrigatório conforme informação do campo IND_EST", false},
      {[&](TBloco_K& b) { k100(b)->RegistroK210.Last()->COD_DOC_OS = "OS"; },
       "O campo DT_INI_OS será obrigatório quando informado o campo COD_DOC_OS ou DT_FIN_OS", true},
      {[&](TBloco_K& b) { k100(b)->RegistroK210.Last()->DT_INI_OS = Data(2023, 1, 2); },
       "O campo COD_DOC_OS será obrigatório quando informado o campo DT_INI_OS.", true},
      {[&](TBloco_K& b) {
         auto* r = k100(b)->RegistroK210.Last();
         r->COD_DOC_OS = "OS";
         r->DT_INI_OS = Data(2023, 2, 2);
       },
       "O campo DT_INI_OS deve ser menor ou igual a DT_FIN do registro K100.", true},
      {[&](TBloco_K& b) {  // an open order cannot be reported with a document
         auto* r = k100(b)->RegistroK210.Last();
         r->COD_DOC_OS = "OS";
         r->DT_INI_OS = Data(2023, 1, 2);
       },
       "O campo DT_FIN_OS deve estar compreendido no período de apuração do Registro K100", true},
      {[&](TBloco_K& b) {
         auto* r = k100(b)->RegistroK210.Last();
         r->DT_INI_OS = Data(2023, 1, 9);
         r->COD_DOC_OS = "X";
         r->DT_FIN_OS = Data(2023, 1, 8);
       },
       "O campo DT_INI_OS não pode ser maior do que o campo DT_FIN_OS", true},
      {[&](TBloco_K& b) { k100(b)->RegistroK220.Last()->DT_MOV = Data(2023, 2, 1); },
       "A data deve estar compreendida no período informado nos campos DT_INI e DT_FIN do Registro K100", false},
      {[&](TBloco_K& b) { k100(b)->RegistroK230.Last()->DT_INI_OP = 0; },
       "O campo DT_INI_OP será obrigatório conforme informação do campo COD_DOC_OP ou DT_FIN_OP", false},
      {[&](TBloco_K& b) { k100(b)->RegistroK230.Last()->COD_DOC_OP = ""; },
       "O campo COD_DOC_OP será obrigatório conforme informação do campo DT_INI_OP ou DT_FIN_OP", false},
      {[&](TBloco_K& b) { k100(b)->RegistroK230.Last()->RegistroK235.Last()->DT_SAIDA = Data(2023, 1, 1); },
       "A data de saída deve ser igual ou posterior ao início da produção, informado em DT_INI_OP do Registro K230",
       false},
      {[&](TBloco_K& b) { k100(b)->RegistroK250.Last()->DT_PROD = Data(2023, 2, 1); },
       "A data deve estar compreendida no período informado nos campos DT_INI e DT_FIN do Registro K100", false},
      {[&](TBloco_K& b) { k100(b)->RegistroK260.Last()->DT_SAIDA = Data(2023, 2, 1); },
       "A data de saída deve ser menor ou igual a DT_FIN do Registro K100", false},
      {[&](TBloco_K& b) { k100(b)->RegistroK280.Last()->DT_EST = Data(2023, 1, 1); },
       "A data do estoque que está sendo corrigido deve ser anterior à data informada no campo DT_INI do Registro "
       "K100",
       false},
      {[&](TBloco_K& b) { k100(b)->RegistroK290.Last()->COD_DOC_OP = "OP"; },
       "O campo DT_INI_OP será obrigatório conforme informação do campo COD_DOC_OP ou DT_FIN_OP", false},
      {[&](TBloco_K& b) { k100(b)->RegistroK290.Last()->RegistroK291.Last()->QTD = 0; },
       "Não é admitida quantidade negativa, valor deve ser maior que zero, informado em QTD do Registro K291", false},
      {[&](TBloco_K& b) { k100(b)->RegistroK290.Last()->RegistroK292.Last()->QTD = -1; },
       "Não é admitida quantidade negativa, valor deve ser maior que zero, informado em QTD do Registro K292", false},
      {[&](TBloco_K& b) { k100(b)->RegistroK300.Last()->DT_PROD = Data(2022, 12, 31); },
       "A data deve estar compreendida no período informado nos campos DT_INI e DT_FIN do Registro K100", false},
      {[&](TBloco_K& b) { k100(b)->RegistroK300.Last()->RegistroK301.Last()->QTD = 0; },
       "Não é admitida quantidade negativa, valor deve ser maior que zero, informado em QTD do Registro K301", false},
      {[&](TBloco_K& b) { k100(b)->RegistroK300.Last()->RegistroK302.Last()->QTD = 0; },
       "Não é admitida quantidade negativa, valor deve ser maior que zero, informado em QTD do Registro K302", false},
  };
  for (const auto& c : casos) {
    Componente comp(Data(2023, 1, 1), Data(2023, 1, 31), vlVersao115);
    auto& b = *comp.sped.Bloco_K();
    PreencheProducao(b);
    c.ajuste(b);
    const std::string obtido = c.apurix ? Mensagem<EEfdApurixException>([&] { b.WriteRegistroK001(); })
                                        : Mensagem<vcl::Exception>([&] { b.WriteRegistroK001(); });
    EXPECT_EQ(obtido, c.msg);  // K210 raises the writer's own exception class
  }
  // The failing record writes no line: a bad K100 leaves only K001's line in the buffer.
  Componente comp(Data(2023, 1, 1), Data(2023, 1, 31), vlVersao115);
  auto& b = *comp.sped.Bloco_K();
  PreencheProducao(b);
  b.RegistroK001()->RegistroK100.Last()->DT_INI = Data(2022, 12, 31);
  EXPECT_THROW(b.WriteRegistroK001(), vcl::Exception);
  EXPECT_EQ(b.Conteudo, (std::vector<String>{"|K001|0|"}));
}

TEST(EfdBlocoK, FilhoSemPai) {
  auto msg = [](const char* f, const char* p) {
    return std::string("O registro ") + f + " deve ser filho do registro " + p + ", e não existe nenhum " + p + " pai!";
  };
  TBloco_K b;
  struct Caso { std::function<void()> f; std::string msg; };
  const Caso semK100[] = {
      {[&] { b.RegistroK200New(); }, msg("K200", "K100")}, {[&] { b.RegistroK210New(); }, msg("K210", "K100")},
      {[&] { b.RegistroK220New(); }, msg("K220", "K100")}, {[&] { b.RegistroK230New(); }, msg("K230", "K100")},
      {[&] { b.RegistroK250New(); }, msg("K250", "K100")}, {[&] { b.RegistroK260New(); }, msg("K260", "K100")},
      {[&] { b.RegistroK270New(); }, msg("K270", "K100")}, {[&] { b.RegistroK280New(); }, msg("K280", "K100")},
      {[&] { b.RegistroK290New(); }, msg("K290", "K100")}, {[&] { b.RegistroK300New(); }, msg("K300", "K100")},
  };
  for (const auto& c : semK100) EXPECT_EQ(Mensagem<vcl::Exception>(c.f), c.msg);
  EXPECT_THROW(b.RegistroK215New(), EEfdListError);
  EXPECT_THROW(b.RegistroK302New(), EEfdListError);
  b.RegistroK100New();
  const Caso casos[] = {
      {[&] { b.RegistroK215New(); }, msg("K215", "K210")}, {[&] { b.RegistroK235New(); }, msg("K235", "K230")},
      {[&] { b.RegistroK255New(); }, msg("K255", "K250")}, {[&] { b.RegistroK265New(); }, msg("K265", "K260")},
      {[&] { b.RegistroK275New(); }, msg("K275", "K270")}, {[&] { b.RegistroK291New(); }, msg("K291", "K290")},
      {[&] { b.RegistroK292New(); }, msg("K292", "K290")}, {[&] { b.RegistroK301New(); }, msg("K301", "K300")},
      {[&] { b.RegistroK302New(); }, msg("K302", "K300")},
  };
  for (const auto& c : casos) EXPECT_EQ(Mensagem<vcl::Exception>(c.f), c.msg);
  EXPECT_EQ(b.RegistroK001()->RegistroK100.Last()->RegistroK210.Count(), 0);
}
