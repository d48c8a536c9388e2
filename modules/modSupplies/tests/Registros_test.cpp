// The small registers stock movements and materials rely on: movement types read back by TEstoque,
// deposits and their roles, groups, subgroups and cost centres.
#include <gtest/gtest.h>

#include "ClassesSis/Estoque.h"
#include "Regras/Cadastros.h"
#include "Regras/CamposMaterial.h"
#include "Regras/Depositos.h"
#include "Regras/TiposMovimento.h"
#include "Suprimentos.h"

using namespace Suprimentos;

namespace {

MarcasTipo Marcas(std::initializer_list<TTipoMovimentoEstoque> tipos) {
  MarcasTipo m{};
  for (auto t : tipos) m[size_t(t)] = true;
  return m;
}

TEST(TiposMovimento, FlagStringPositions) {
  struct Caso {
    MarcasTipo marcas;
    const char* tipo;
  } casos[] = {
      {Marcas({}), "NNNNNNNNNNNNNNNNNNNN"},
      {Marcas({tmeEMAN, tmeSFNF}), "SNNNNNNNNNNSNNNNNNNN"},
      {Marcas({tmeEREC, tmeSMAN, tmeSREC}), "NNNNNNNNSNSNNNNNNNSN"},
  };
  for (auto& c : casos) {
    EXPECT_EQ(MontaTipoBaixa(c.marcas), c.tipo);
    MarcasTipo lidas{};
    EXPECT_TRUE(LeTipoBaixa(c.tipo, lidas));
    EXPECT_EQ(lidas, c.marcas) << c.tipo;
  }
  MarcasTipo todas;
  todas.fill(true);
  EXPECT_EQ(MontaTipoBaixa(todas), "SSSSSSSSSNSSSSSSSSSN");  // 10 and 20 carry no kind

  // A value shorter than 20 characters leaves the marks as they were.
  MarcasTipo m = Marcas({tmeSDEV});
  EXPECT_FALSE(LeTipoBaixa("S", m));
  EXPECT_EQ(m, Marcas({tmeSDEV}));
}

class RegistrosTest : public SuprimentosTest {};

// A type saved from the marks is what TEstoque picks for a kind, and a material movement that names
// no deposit lands in the deposit of role "1".
TEST_P(RegistrosTest, TEstoqueReadsMovementTypesAndDefaultDeposit) {
  Sql("INSERT INTO TABBAI_001 (CODIGO, DESCRICAO, TIPO) VALUES ('EM', 'ENTRADA MANUAL', '" +
      MontaTipoBaixa(Marcas({tmeEMAN, tmeSFNF})) + "')");
  Sql("INSERT INTO TABBAI_001 (CODIGO, DESCRICAO, TIPO) VALUES ('SD', 'SAIDA DEVOLUCAO', '" +
      MontaTipoBaixa(Marcas({tmeSDEV})) + "')");
  Sql("INSERT INTO DEPOSITO_001 (CODIGO, DESCRICAO, PRIORIDADE) VALUES ('EXP', 'EXPEDICAO', '4')");
  Sql("INSERT INTO DEPOSITO_001 (CODIGO, DESCRICAO, PRIORIDADE) VALUES ('PAD', 'PADRAO', '1')");
  EXPECT_EQ(TEstoque::CodigoTipoMovEstoque(tmeEMAN), "EM");
  EXPECT_EQ(TEstoque::CodigoTipoMovEstoque(tmeSFNF), "EM");
  EXPECT_EQ(TEstoque::CodigoTipoMovEstoque(tmeSDEV), "SD");
  EXPECT_EQ(TEstoque::CodigoTipoMovEstoque(tmeEDEV), "");
  EXPECT_EQ(DepositoPadrao(), "PAD");

  TEstoque e;
  e.ECodigo = "FIO01";
  e.ECor = "CRU";
  e.EOperacao = opEntrada;
  e.EQuantidade = 10;
  e.ECusto = 5;
  e.ETipo = "MN";
  e.EDocumento = "D1";
  e.ETipoBaixa = TEstoque::CodigoTipoMovEstoque(tmeEMAN);
  e.MovimentaEstoqueMaterial(true, true);
  EXPECT_EQ(Linhas("SELECT CODIGO, COR, DEPOSITO, TIPO FROM MAT_MOV_001"), "FIO01|CRU|PAD|EM\n");
  EXPECT_EQ(Linhas("SELECT DEPOSITO, QTDE FROM MAT_ITEN_001"), "PAD|10\n");
}

TEST_P(RegistrosTest, MovementTypeDeleteRefusals) {
  Sql("INSERT INTO PA_MOV_001 (CODIGO, TIP_BAI, QTDE) VALUES ('CAM01', 'AB', 1)");
  Sql("INSERT INTO MAT_MOV_001 (CODIGO, TIPO, QTDE) VALUES ('FIO01', 'AB', 1)");
  Sql("INSERT INTO MAT_MOV_001 (CODIGO, TIPO, QTDE) VALUES ('FIO01', 'MT', 1)");
  EXPECT_EQ(RecusaExclusaoTipoBaixa("AB"),
            "Tipo de Baixa já usado na movimentação de Estoque de Produto. Impossível Excluir.");
  EXPECT_EQ(RecusaExclusaoTipoBaixa("MT"),
            "Tipo de Baixa já usado na movimentação de Estoque de Material. Impossível Excluir.");
  EXPECT_EQ(RecusaExclusaoTipoBaixa("ZZ"), "");
}

TEST_P(RegistrosTest, DepositRolesAndDeleteRefusals) {
  Sql("INSERT INTO DEPOSITO_001 (CODIGO, DESCRICAO, PRIORIDADE) VALUES ('01', 'PADRAO', '1')");
  Sql("INSERT INTO DEPOSITO_001 (CODIGO, DESCRICAO, PRIORIDADE) VALUES ('02', 'REPROVADO', '8')");
  struct Caso {
    const char *codigo, *prioridade, *recusa;
  } casos[] = {
      {"03", "1", "Já existe um depósito com o tipo selecionado."},
      {"01", "1", ""},  // the holder of the role saved again
      {"03", "8", ""},  // any other role may repeat
      {"03", "0", ""},
  };
  for (auto& c : casos) EXPECT_EQ(RecusaPrioridade(c.codigo, c.prioridade), c.recusa) << c.codigo << c.prioridade;

  EXPECT_EQ(IndicePrioridade("7"), 7);
  EXPECT_EQ(IndicePrioridade(""), 0);
  EXPECT_EQ(IndicePrioridade("X"), 0);
  EXPECT_STREQ(kPrioridades[size_t(IndicePrioridade("1"))], "Padrão");
  EXPECT_EQ(IndicePosse("2"), 2);

  Sql("INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES ('CAM01', '0', 'P', '01', '000000', '1', 0)");
  Sql("INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE) VALUES ('FIO01', '0', '000000', '02', 0)");
  EXPECT_EQ(RecusaExclusaoDeposito("01"), "Depósito sendo usado.");
  EXPECT_EQ(RecusaExclusaoDeposito("02"), "Depósito sendo usado.");
  EXPECT_EQ(RecusaExclusaoDeposito("03"), "");
}

TEST_P(RegistrosTest, GroupsSubgroupsAndCostCentres) {
  Sql("INSERT INTO GRUPO_MA_001 (CODIGO, DESCRICAO, TIPO) VALUES ('001', 'FIOS', 'M')");
  Sql("INSERT INTO GRUPO_MA_001 (CODIGO, DESCRICAO, TIPO) VALUES ('002', 'TECIDOS', 'M')");
  Sql("INSERT INTO SUBGRUPO_MA_001 (CODIGO, DESCRICAO, GRUPO) VALUES ('AL', 'ALGODAO', '002')");
  Sql("INSERT INTO SUBGRUPO_MA_001 (CODIGO, DESCRICAO, GRUPO) VALUES ('PO', 'POLIESTER', '002')");
  Sql("UPDATE MATERIAL_001 SET GRUPO = '001', SUB_GRUPO = 'AL', ATIVO = 'N', CDCENTRO = 'C1' WHERE CODIGO = 'FIO01'");
  EXPECT_EQ(RecusaExclusaoGrupo("001"), "Grupo sendo usado.");
  EXPECT_EQ(RecusaExclusaoGrupo("002"), "");  // named only by subgroups
  EXPECT_TRUE(SubgrupoExiste("AL"));          // a duplicate whatever the group
  EXPECT_FALSE(SubgrupoExiste("XX"));
  EXPECT_EQ(RecusaExclusaoSubgrupo("AL"), "Sub-Grupo Utilizado no Cadastro de Materiais... Não é possível excluí-lo.");
  EXPECT_EQ(RecusaExclusaoSubgrupo("PO"), "");

  Parametro("MAT", 150, "S");
  EXPECT_EQ(RecusaSubgrupo("  "), "Grupo Inválido.");
  EXPECT_EQ(RecusaSubgrupo("001"), "");
  Parametro("MAT", 150, "N");
  EXPECT_EQ(RecusaSubgrupo(""), "");

  Sql("INSERT INTO CONT_RATEIO_001 (CODIGO, TIPO, CCUSTO) VALUES ('001', 'GM', 'C1')");
  Sql("INSERT INTO CONT_RATEIO_001 (CODIGO, TIPO, CCUSTO) VALUES ('001', 'GM', 'C2')");
  EXPECT_EQ(RecusaExclusaoCentroCusto("C1"),
            "Centro de custos utilizado no cadastro de materiais, não poderá ser excluído.");
  EXPECT_EQ(RecusaExclusaoCentroCusto("C2"), "Centro de custos utilizado para Rateio de Despesas.");
  EXPECT_EQ(RecusaExclusaoCentroCusto("C3"), "");
}

TEST(CamposMaterial, Origem) {
  struct Caso {
    const char* texto;
    std::optional<int> origem;
  } casos[] = {{"3 - Nacional, mercadoria", 3}, {"0", 0}, {"8", 8}, {"9", std::nullopt}, {"A", std::nullopt}, {"", std::nullopt}};
  for (auto& c : casos) EXPECT_EQ(OrigemMaterial(c.texto), c.origem) << c.texto;
}

// The group and subgroup of a material, and its stock over every item.
TEST_P(RegistrosTest, MaterialGroupSubgroupAndStock) {
  Sql("INSERT INTO GRUPO_MA_001 (CODIGO, DESCRICAO, TIPO) VALUES ('001', 'FIOS', 'M')");
  Sql("INSERT INTO GRUPO_MA_001 (CODIGO, DESCRICAO, TIPO) VALUES ('900', 'SERVICOS', 'S')");
  Sql("INSERT INTO SUBGRUPO_MA_001 (CODIGO, DESCRICAO, GRUPO) VALUES ('AL', 'ALGODAO', '002')");
  EXPECT_EQ(RecusaGrupoMaterial("001"), "");
  EXPECT_EQ(RecusaGrupoMaterial("900"), "Tipo do Grupo não Permitido Para o Cadastro de Materiais.");
  EXPECT_EQ(RecusaGrupoMaterial("777"), "Grupo Inválido.");
  bool paraGrupo = true;
  Parametro("MAT", 150, "N");
  EXPECT_EQ(RecusaSubgrupoMaterial("AL", "001", paraGrupo), "");  // another group's subgroup passes
  EXPECT_EQ(RecusaSubgrupoMaterial("XX", "001", paraGrupo), "SubGrupo não encontrado.");
  EXPECT_FALSE(paraGrupo);
  Parametro("MAT", 150, "S");
  EXPECT_EQ(RecusaSubgrupoMaterial("AL", "001", paraGrupo), "Subgrupo não permitido para o Grupo selecionado.");
  EXPECT_TRUE(paraGrupo);

  EXPECT_EQ(EstoqueAtual("FIO01"), 0);
  Sql("INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE) VALUES ('FIO01', 'AZ', '1', '01', 4.5)");
  Sql("INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE) VALUES ('FIO01', 'VM', '2', '02', 1)");
  EXPECT_EQ(EstoqueAtual("FIO01"), 5.5);
}

VX_DB_SERVERS(RegistrosTest);

}  // namespace
