#include <gtest/gtest.h>

#include "efd_bloco_teste.h"

using namespace apurix;
using namespace efdteste;

namespace {
void PreencheInventario(TBloco_H& b) {
  b.RegistroH001New()->IND_MOV = imComDados;
  auto* inv = b.RegistroH005New();
  inv->DT_INV = Data(2014, 12, 31);
  inv->VL_INV = Cur(1500);
  inv->MOT_INV = miMudancaTributacao;
  auto* it = b.RegistroH010New();
  it->COD_ITEM = "MALHA01";
  it->UNID = "KG";
  it->QTD = 100.5;
  it->VL_UNIT = 14.925373;
  it->VL_ITEM = Cur(1500);
  it->IND_PROP = piInformanteNoTerceiro;
  it->COD_PART = "F1";
  it->VL_ITEM_IR = 1500;
  b.RegistroH011New()->CNPJ = "11222333000181";
  auto* st = b.RegistroH020New();
  st->CST_ICMS = "060";
  st->BC_ICMS = Cur(10);
  st->VL_ICMS = Cur(1.8);
  b.RegistroH030New()->VL_ICMS_ST = 0.5;
  b.RegistroH005New();  // an inventory without items
}
}  // namespace

TEST(EfdBlocoH, InventarioPorVersaoPerfilEPeriodo) {
  struct Caso {
    TDateTime ini, fim;
    TEfdVersaoLeiauteApurix ver;
    TEfdIndPerfil perfil;
    std::vector<std::string> esperado;
  };
  const std::string h010 = "|H010|MALHA01|KG|100,500|14,925373|1500,00|1|F1|||";
  const Caso casos[] = {
      {Data(2012, 6, 1), Data(2012, 6, 30), vlVersao115, pfPerfilA,
       {"|H001|0|", "|H005|31122014|1500,00|", h010, "|H005||0,00|", "|H990|5|"}},
      {Data(2015, 1, 1), Data(2015, 1, 31), vlVersao115, pfPerfilA,
       {"|H001|0|", "|H005|31122014|1500,00|02|", h010 + "1500,00|", "|H011|11222333000181|", "|H020|060|10,00|1,80|",
        "|H030|0,000000|0,000000|0,500000|0,000000|", "|H005||0,00|01|", "|H990|8|"}},
      {Data(2014, 12, 1), Data(2014, 12, 31), vlVersao103, pfPerfilD,
       {"|H001|0|", "|H005|31122014|1500,00|05|", h010, "|H011|11222333000181|", "|H005||0,00|05|", "|H990|6|"}},
  };
  for (const auto& c : casos) {
    Componente comp(c.ini, c.fim, c.ver, "SP", c.perfil);
    auto& b = *comp.sped.Bloco_H();
    PreencheInventario(b);
    EXPECT_EQ(Escreve(b, &TBloco_H::WriteRegistroH001, &TBloco_H::WriteRegistroH990), c.esperado);
    const bool novo = c.ini >= Data(2015, 1, 1);
    EXPECT_EQ(b.RegistroH005Count, 2);
    EXPECT_EQ(b.RegistroH010Count, 1);
    EXPECT_EQ(b.RegistroH011Count, c.ini >= Data(2012, 7, 1) ? 1 : 0);
    EXPECT_EQ(b.RegistroH020Count, novo ? 1 : 0);
    EXPECT_EQ(b.RegistroH030Count, novo ? 1 : 0);
  }
}

TEST(EfdBlocoH, SemDadosFilhosSemPaiELimpeza) {
  Componente comp(Data(2023, 1, 1), Data(2023, 1, 31), vlVersao116);
  auto& b = *comp.sped.Bloco_H();
  const char* msgs[] = {"O registro H010 deve ser filho do registro H005, e não existe nenhum H005 pai!",
                        "O registro H011 deve ser filho do registro H010, e não existe nenhum H010 pai!"};
  EXPECT_EQ(Mensagem<vcl::Exception>([&] { b.RegistroH010New(); }), msgs[0]);
  b.RegistroH005New();
  EXPECT_EQ(Mensagem<vcl::Exception>([&] { b.RegistroH011New(); }), msgs[1]);
  EXPECT_EQ(Mensagem<vcl::Exception>([&] { b.RegistroH020New(); }),
            "O registro H020 deve ser filho do registro H010, e não existe nenhum H010 pai!");
  EXPECT_EQ(Mensagem<vcl::Exception>([&] { b.RegistroH030New(); }),
            "O registro H030 deve ser filho do registro H010, e não existe nenhum H010 pai!");
  EXPECT_EQ(b.RegistroH001()->RegistroH005.Last()->RegistroH010.Count(), 0);
  b.RegistroH010New()->COD_ITEM = "A";
  EXPECT_TRUE(b.RegistroH001()->RegistroH005.Last()->RegistroH010.LocalizaRegistro("A"));
  EXPECT_FALSE(b.RegistroH001()->RegistroH005.Last()->RegistroH010.LocalizaRegistro("a"));
  // Without data the filled tree is not written.
  EXPECT_EQ(Escreve(b, &TBloco_H::WriteRegistroH001, &TBloco_H::WriteRegistroH990),
            (std::vector<std::string>{"|H001|1|", "|H990|2|"}));
  b.LimpaRegistros();
  EXPECT_EQ(b.RegistroH001()->RegistroH005.Count(), 0);
  EXPECT_EQ(b.RegistroH990()->QTD_LIN_H, 0);
  EXPECT_TRUE(b.Conteudo.empty());
  EXPECT_EQ(b.Bloco_0, comp.sped.Bloco_0());
}
