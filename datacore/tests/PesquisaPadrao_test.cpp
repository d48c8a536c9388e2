#include <gtest/gtest.h>

#include <algorithm>

#include "PesquisaPadrao.h"
#include "Schema.h"
#include "support/testdb.h"
#include "vcl/dbdriver.h"
#include "vcl/sysutils.h"

namespace {

using namespace vx_datacore;

class PesquisaPadrao : public vxtest::DbServerTest {};

std::vector<std::string> Itens(const std::string& linhas) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= linhas.size()) {
    size_t p = linhas.find("\r\n", start);
    out.push_back(linhas.substr(start, p == std::string::npos ? std::string::npos : p - start));
    if (p == std::string::npos) break;
    start = p + 2;
  }
  return out;
}

TEST_P(PesquisaPadrao, EveryDefinitionRunsOnANewDatabaseAndIsSeededOnce) {
  auto con = Connect();
  InstalaBanco(*con, "001");
  auto defs = PesquisasPadrao();
  ASSERT_FALSE(defs.empty());
  for (const auto& d : defs) {
    std::string sql = d.SQL;
    for (size_t a; (a = sql.find('{')) != std::string::npos;) {
      size_t b = sql.find('}', a);
      std::string raiz = sql.substr(a + 1, b - a - 1);
      ASSERT_NE(Esquema::Padrao().Tabela(raiz), nullptr) << raiz;
      sql.replace(a, b - a + 1, raiz + (Esquema::Padrao().Tabela(raiz)->PorEmpresa ? "_001" : ""));
    }
    auto cur = con->Prepare(sql)->Open();
    std::vector<std::string> colunas;
    for (auto& c : cur->Columns()) colunas.push_back(vcl::UpperCase(c.Name));
    cur->Close();
    EXPECT_EQ(Itens(d.Titulos).size(), colunas.size()) << d.Tabela;  // one caption per column
    auto tem = [&](const std::string& n) { return std::find(colunas.begin(), colunas.end(), n) != colunas.end(); };
    EXPECT_TRUE(tem(d.Chave)) << d.Tabela;
    for (auto& r : Itens(d.Retorno)) EXPECT_TRUE(tem(r)) << d.Tabela << " " << r;
  }
  con->DefaultTransaction().Commit();
  con->ExecuteDirect("UPDATE PESQUISA SET PESQ_DESC = 'Minha' WHERE PESQ_TAB = 'CADFLUXO'");
  con->ExecuteDirect("DELETE FROM PESQUISA WHERE PESQ_TAB = 'TIPO_APL'");
  con->DefaultTransaction().Commit();
  EXPECT_EQ(SemeiaPesquisa(*con), 1);  // only the missing one; a changed row is kept
  auto cur = con->Prepare("SELECT PESQ_DESC FROM PESQUISA WHERE PESQ_TAB = 'CADFLUXO'")->Open();
  std::vector<std::vector<vcl::Variant>> rows;
  cur->FetchAll(rows);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0].AsString(), "Minha");
  con->DefaultTransaction().Commit();
  EXPECT_THROW(LePesquisas("DESC sem tabela"), vcl::Exception);
}

VX_DB_SERVERS(PesquisaPadrao);

}  // namespace
