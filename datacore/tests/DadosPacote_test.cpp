// A package's data files: the parser's refusals, and seeding that inserts what is missing (menu
// entries with their rights rows, search definitions, seed rows per company) and nothing else.
#include "DadosPacote.h"

#include <gtest/gtest.h>

#include "Schema.h"
#include "support/testdb.h"
#include "vcl/dbdriver.h"

using namespace vx_datacore;

namespace {

TEST(DadosPacote, ErrosNomeiamPacoteArquivoELinha) {
  struct Caso {
    const char *texto, *erro;
  } casos[] = {
      {"CAPTION Solto\n", "Dados do pacote modX, menu.data, linha 1: dado fora de um bloco MENU, PESQUISA ou LINHA."},
      {"MENU\n", "Dados do pacote modX, menu.data, linha 1: MENU pede o nível da entrada."},
      {"# grupo\nMENU 9\nCAPTION X\nFORMA TfmX\n", "Dados do pacote modX, menu.data, linha 4: chave desconhecida FORMA."},
      {"MENU 91\nCAPTION X\nDIREITOS C X\n", "Dados do pacote modX, menu.data, linha 3: DIREITOS aceita C, A e E."},
      {"MENU 91\nCAPTION X\nIMAGEM dez\n", "Dados do pacote modX, menu.data, linha 3: IMAGEM pede um número."},
      {"MENU 91\nFORM TfmX\n", "Dados do pacote modX, menu.data, linha 1: entrada de menu sem CAPTION."},
      {"LINHA EMP_PARAM\n", "Dados do pacote modX, menu.data, linha 1: LINHA pede a tabela e as colunas da chave."},
      {"LINHA EMP_PARAM TIPO\nvalor 3\n", "Dados do pacote modX, menu.data, linha 2: coluna inválida valor."},
      {"PESQUISA CADBAN\nTITULO x\n", "Dados do pacote modX, menu.data, linha 2: chave desconhecida TITULO."},
  };
  for (const Caso& c : casos) {
    try {
      LeDadosPacote("modX", {{"menu.data", c.texto}});
      ADD_FAILURE() << "sem erro: " << c.erro;
    } catch (const vcl::Exception& e) {
      EXPECT_EQ(e.Message, c.erro);
    }
  }
  // An entry with a form opens a screen of its own package unless it says otherwise.
  auto d = LeDadosPacote("modX", {{"a.data", "MENU 8\nCAPTION &Grupo\n\nMENU 81\nCAPTION Tela\nFORM TfmX\n"},
                                  {"b.data", "MENU 82\nCAPTION Outra\nFORM TfmY\nBPL modY\n"}});
  ASSERT_EQ(d.Menu.size(), 3u);
  EXPECT_EQ(d.Menu[0].Bpl, "");
  EXPECT_EQ(d.Menu[1].Bpl, "modX");
  EXPECT_EQ(d.Menu[2].Bpl, "modY");
  EXPECT_EQ(d.Menu[1].Origem, "modX, a.data, linha 4");
}

class SementePacote : public vxtest::DbServerTest {
protected:
  std::string Valor(vcl::IDbConnection& con, const std::string& sql) {
    auto cur = con.Prepare(sql)->Open();
    std::vector<vcl::Variant> row;
    std::string r = cur->Fetch(row) && !row[0].IsNull() ? vcl::Trim(row[0].AsString()) : "";
    cur->Close();
    con.DefaultTransaction().Commit();
    return r;
  }
};

const char* const kDados =
    "MENU 9\nCAPTION &Sistema\n\n"
    "MENU 91\nCAPTION Alteração de Senha\nFORM TfmSenha\nDIREITOS C A\n\n"
    "PESQUISA REGIAO\nDESC Regiões\nSQL SELECT REGIAO, DESCRICAO FROM {REGIAO}\nCAPT Região|Descrição\n"
    "RETORNO DESCRICAO\nCHAVE REGIAO\n\n"
    "LINHA EMP_PARAM EMPRESA TIPO CODIGO\nEMPRESA {EMPRESA}\nTIPO SIS\nCODIGO 60\nVALOR 3\n\n"
    "LINHA UNIDADE UNIDADE\nUNIDADE KG\nDESCRICAO QUILO\nQTDE 1.5\n";

TEST_P(SementePacote, InsereOQueFaltaEMaisNada) {
  auto con = Connect();
  InstalaBanco(*con, "001");
  InstalaBanco(*con, "002");
  con->ExecuteDirect("INSERT INTO ACESSO_USUARIOS (CODIGO, NOME, TIPO) VALUES ('0001', 'MASTER', '2')");
  con->ExecuteDirect("INSERT INTO ACESSO_USUARIOS (CODIGO, NOME, TIPO) VALUES ('0002', 'JOAO', '0')");
  con->DefaultTransaction().Commit();
  const DadosPacote dados = LeDadosPacote("modUsers", {{"menu.data", kDados}});

  ResultadoSemente r = SemeiaDadosPacote(*con, dados);
  EXPECT_EQ(r.Menus, 2);
  EXPECT_EQ(r.Direitos, 2);  // one row per user for the entry with a form
  EXPECT_EQ(r.Pesquisas, 1);
  EXPECT_EQ(r.Linhas, 4);    // the parameter of each company, the unit in each company's table
  EXPECT_TRUE(r.Avisos.empty());
  EXPECT_EQ(Valor(*con, "SELECT NOME_BPL FROM ACESSO_MENU WHERE NIVEL = '91'"), "modUsers");
  EXPECT_EQ(Valor(*con, "SELECT ATIVO FROM ACESSO_MENU WHERE NIVEL = '9'"), "Sim");
  EXPECT_EQ(Valor(*con, "SELECT CONSULTA || ALTERA || EXCLUI FROM ACESSO WHERE USUARIO = '0001' AND LOCAL = '91'"),
            "SimSimNão");
  EXPECT_EQ(Valor(*con, "SELECT CONSULTA || ALTERA || EXCLUI FROM ACESSO WHERE USUARIO = '0002' AND LOCAL = '91'"),
            "NãoNãoNão");
  EXPECT_EQ(Valor(*con, "SELECT VALOR FROM EMP_PARAM WHERE EMPRESA = '002' AND TIPO = 'SIS' AND CODIGO = 60"), "3");
  EXPECT_EQ(Valor(*con, "SELECT QTDE FROM UNIDADE_002 WHERE UNIDADE = 'KG'"), "1,5");
  EXPECT_EQ(Valor(*con, "SELECT PESQ_DESC FROM PESQUISA WHERE PESQ_TAB = 'REGIAO'"), "Regiões");

  // Rows the users changed stay; an entry moved to another level is not added again.
  con->ExecuteDirect("UPDATE EMP_PARAM SET VALOR = '5' WHERE EMPRESA = '001' AND TIPO = 'SIS' AND CODIGO = 60");
  con->ExecuteDirect("UPDATE ACESSO_MENU SET NIVEL = '95' WHERE NIVEL = '91'");
  con->DefaultTransaction().Commit();
  r = SemeiaDadosPacote(*con, dados);
  EXPECT_EQ(r.Menus + r.Direitos + r.Pesquisas + r.Linhas, 0);
  EXPECT_EQ(Valor(*con, "SELECT VALOR FROM EMP_PARAM WHERE EMPRESA = '001' AND TIPO = 'SIS' AND CODIGO = 60"), "5");
  EXPECT_EQ(Valor(*con, "SELECT COUNT(*) FROM ACESSO_MENU"), "2");

  // Another package's entry on a level already taken is left out with a warning.
  r = SemeiaDadosPacote(*con, LeDadosPacote("modY", {{"menu.data", "MENU 95\nCAPTION Outra\nFORM TfmOutra\n"}}));
  EXPECT_EQ(r.Menus, 0);
  ASSERT_EQ(r.Avisos.size(), 1u);
  EXPECT_EQ(r.Avisos[0],
            "modY, menu.data, linha 1: o nível 95 já é de \"Alteração de Senha\"; \"Outra\" não foi incluída no menu.");

  // A seed row naming a column the schema lacks fails whole: the entry before it is not kept.
  try {
    SemeiaDadosPacote(*con, LeDadosPacote("modZ", {{"z.data", "MENU 7\nCAPTION Z\n\nLINHA UNIDADE UNIDADE\nUNIDADE M\nCOR X\n"}}));
    ADD_FAILURE();
  } catch (const vcl::Exception& e) {
    EXPECT_EQ(e.Message, "modZ, z.data, linha 4: coluna desconhecida COR em UNIDADE.");
  }
  EXPECT_EQ(Valor(*con, "SELECT COUNT(*) FROM ACESSO_MENU WHERE NIVEL = '7'"), "0");
}

VX_DB_SERVERS(SementePacote);

}  // namespace
