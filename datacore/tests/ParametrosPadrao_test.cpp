#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ParametrosPadrao.h"
#include "Schema.h"
#include "support/testdb.h"
#include "vcl/dbdriver.h"
#include "vcl/sysutils.h"

namespace {

using namespace vx_datacore;

class ParametrosPadraoTest : public vxtest::DbServerTest {
protected:
  // "EMPRESA TIPO NUMERO" -> value
  std::map<std::string, std::string> Parametros() {
    auto con = Connect();
    auto st = con->Prepare("SELECT EMPRESA, TIPO, CODIGO, VALOR FROM EMP_PARAM");
    auto cur = st->Open();
    std::vector<std::vector<vcl::Variant>> linhas;
    cur->FetchAll(linhas);
    cur->Close();
    std::map<std::string, std::string> out;
    for (auto& l : linhas)
      out[vcl::Trim(l[0].AsString()) + " " + vcl::Trim(l[1].AsString()) + " " + l[2].AsString()] = vcl::Trim(l[3].AsString());
    return out;
  }
  std::string Texto(const std::string& sql) {
    auto con = Connect();
    auto cur = con->Prepare(sql)->Open();
    std::vector<std::vector<vcl::Variant>> linhas;
    cur->FetchAll(linhas);
    cur->Close();
    return linhas.empty() || linhas[0][0].IsNull() ? std::string() : linhas[0][0].AsString();
  }
  void Sql(const std::string& s) {
    auto con = Connect();
    con->ExecuteDirect(s);
    con->DefaultTransaction().Commit();
  }
};

// Every company gets each parameter of the catalogue with its text and default; what is stored
// stays (a row without a text gets the catalogue's), what is missing comes back, and a company
// added later gets its own.
TEST_P(ParametrosPadraoTest, CadaEmpresaRecebeOsQueFaltam) {
  InstalaBanco(Db().Params(), "001");
  auto p = Parametros();
  EXPECT_EQ(p.size(), ParametrosPadrao().size());
  EXPECT_EQ(p["001 SIS 10"], "P");
  EXPECT_EQ(p["001 SIS 60"], "2");
  EXPECT_EQ(p["001 FAC 80"], "00000");
  EXPECT_EQ(p["001 VEN 240"], "365");
  EXPECT_EQ(p["001 FAT 330"], "S");
  EXPECT_EQ(p.size(), 262u);

  Sql("UPDATE EMP_PARAM SET VALOR = 'I' WHERE EMPRESA = '001' AND TIPO = 'SIS' AND CODIGO = 10");
  Sql("DELETE FROM EMP_PARAM WHERE EMPRESA = '001' AND TIPO = 'VEN' AND CODIGO = 60");
  Sql("UPDATE EMP_PARAM SET DESCRICAO = NULL WHERE EMPRESA = '001' AND TIPO = 'SIS' AND CODIGO = 10");
  Sql("INSERT INTO EMPRESA (EMP_PAT) VALUES ('_002')");
  auto con = Connect();
  EXPECT_EQ(SemeiaParametros(*con), int(ParametrosPadrao().size()) + 1);
  p = Parametros();
  EXPECT_EQ(p.size(), 2 * ParametrosPadrao().size());
  EXPECT_EQ(p["001 SIS 10"], "I");
  EXPECT_EQ(p["001 VEN 60"], "365");
  EXPECT_EQ(p["002 SIS 10"], "P");
  EXPECT_EQ(Texto("SELECT DESCRICAO FROM EMP_PARAM WHERE EMPRESA = '001' AND TIPO = 'SIS' AND CODIGO = 10"),
            "Código do idioma padrão da empresa no sistema P=Português, I=Inglês. ( P / I )");
  EXPECT_EQ(Texto("SELECT DESCRICAO FROM EMP_PARAM WHERE EMPRESA = '002' AND TIPO = 'FAC' AND CODIGO = 110"), "Livre");
  EXPECT_EQ(SemeiaParametros(*con), 0);
}

// The list holds each (module, number) once.
TEST(ParametrosPadrao, SemRepeticao) {
  std::map<std::string, int> vistos;
  for (const auto& p : ParametrosPadrao()) {
    const std::string chave = std::string(p.Modulo) + " " + std::to_string(p.Numero);
    EXPECT_EQ(++vistos[chave], 1) << chave;
  }
}

VX_DB_SERVERS(ParametrosPadraoTest);

}  // namespace
