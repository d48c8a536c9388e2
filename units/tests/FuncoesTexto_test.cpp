// Text pieces of SQL, the password hash and the mail-password scrambling.
#include <gtest/gtest.h>

#include "Funcoes/Acesso.h"
#include "Funcoes/Sql.h"
#include "vcl/paths.h"

using namespace Funcoes;

TEST(FuncoesTexto, AspasEnclosesWithoutDoublingAndTextoSQLDoubles) {
  EXPECT_EQ(Aspas("A','B"), "'A','B'");  // a list of two literals
  EXPECT_EQ(Aspas(""), "''");
  EXPECT_EQ(Aspas("ABC"), "'ABC'");
  EXPECT_EQ(TextoSQL("O'Brien"), "'O''Brien'");
  EXPECT_EQ(TextoSQL("x' OR '1'='1"), "'x'' OR ''1''=''1'");
}

TEST(FuncoesTexto, PermanecePontoUsesAPointAndShortestDigits) {
  const std::pair<double, const char*> casos[] = {
      {3.0, "3"}, {1.5, "1.5"}, {-0.25, "-0.25"}, {1234567.89, "1234567.89"}, {0.1 + 0.2, "0.3"}};
  for (auto& [v, esperado] : casos) EXPECT_EQ(PermanecePonto(v), esperado) << v;
}

TEST(FuncoesTexto, CriaWhereJoinsParallelListsAndUsesLikeForPercent) {
  EXPECT_EQ(Cria_Where("CODIGO", "'001'"), " 1=1  and CODIGO = '001'");
  EXPECT_EQ(Cria_Where("NOME;CIDADE", "'JO%';'X'"), " 1=1  and NOME like 'JO%' and CIDADE = 'X'");
  // A ";" in the very last character stays part of the last value.
  EXPECT_EQ(Cria_Where("A;B", "1;2;"), " 1=1  and A = 1 and B = 2;");
}

TEST(FuncoesTexto, RetornaCondicaoIgnoresALastValueWithoutSeparator) {
  EXPECT_EQ(retorna_condicao("A;B;C", "=", "or", "COR"), "( (COR = 'A') or (COR = 'B'))");
  // A three-letter connector leaves its leading blank.
  EXPECT_EQ(retorna_condicao("X;", "<>", "and", "F"), "( (F <> 'X') )");
}

TEST(FuncoesTexto, GeraFbPassFollowsTheTwoStageDesCrypt) {
  // Values computed independently with the system's crypt(3) and salts "9z".
  const std::string texto = std::string("segredo") + "!*)@^*!" + "MARIA" + "qwoprutz37m2x";
  EXPECT_EQ(Gera_FB_PASS(texto), "A9TxIumadtE");
  EXPECT_EQ(HashSenhaUsuario("segredo", "MARIA"), "A9TxIumadtE");
  EXPECT_EQ(Gera_FB_PASS("abc"), "BBnhRVZakV6");            // 8 characters or fewer: empty second part
  EXPECT_EQ(Gera_FB_PASS("ação12345678"), "lXYLF.maE6Q");  // accented text hashed as Windows-1252
  // Only the first 15 characters take part.
  EXPECT_EQ(Gera_FB_PASS("123456789012345XYZ"), Gera_FB_PASS("123456789012345ABC"));
  EXPECT_EQ(Gera_FB_PASS("12345678901234X"), Gera_FB_PASS("12345678901234Y"));  // 15 characters: 8 to 14
  EXPECT_NE(Gera_FB_PASS("12345678901234X6"), Gera_FB_PASS("12345678901234Y6"));
}

TEST(FuncoesTexto, PasswordSettingsChangeTheHash) {
  TConfigSenha c;
  c.SaltA = "ab";
  c.SaltB = "cd";
  SetConfigSenha(&c);
  const std::string texto = std::string("segredo") + "!*)@^*!" + "MARIA" + "qwoprutz37m2x";
  EXPECT_EQ(Gera_FB_PASS(texto), "tCoNuvajPnM");
  c.SaltA = "!!";  // not of the crypt alphabet
  SetConfigSenha(&c);
  EXPECT_THROW(Gera_FB_PASS(texto), vcl::Exception);
  SetConfigSenha(nullptr);
  EXPECT_EQ(Gera_FB_PASS(texto), "A9TxIumadtE");

  // The installation's values come from section "Senhas" of VX.INI.
  const std::string pasta = vcl::InstallDir();
  const std::string dir = ::testing::TempDir() + "funcoes_senhas/";
  vcl::ForceDirectories(dir);
  vcl::WriteFileBytes(dir + "VX.INI", "[Senhas]\nSaltA=ab\nSaltB=cd\n", true);
  vcl::SetInstallDir(dir);
  SetConfigSenha(nullptr);
  EXPECT_EQ(ConfigSenha().Pimenta1, "!*)@^*!");
  EXPECT_EQ(Gera_FB_PASS(texto), "tCoNuvajPnM");
  vcl::SetInstallDir(pasta);
  vcl::DeleteFile(dir + "VX.INI");
  SetConfigSenha(nullptr);
  EXPECT_EQ(Gera_FB_PASS(texto), "A9TxIumadtE");
}

TEST(FuncoesTexto, RtncodificarIsItsOwnInverse) {
  const std::string chave = "ABCDEFGHIJKL";
  const std::string senha = "minha senha 123";
  const std::string cod = rtncodificar(senha, chave);
  EXPECT_NE(cod, senha);
  EXPECT_EQ(rtncodificar(cod, chave), senha);
  EXPECT_EQ(rtncodificar("AXC", "ABC"), std::string("A") + char('X' ^ 'B') + "C");  // equal characters stay
  EXPECT_THROW(rtncodificar("x", ""), vcl::Exception);
}
