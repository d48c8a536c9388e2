// Commission splits: loading by kind, overriding rates and writing one split per instalment (the
// representatives screen of the sales package has its tests there).
#include <gtest/gtest.h>

#include "FuncaoRec.h"
#include "Funcoes/Sql.h"
#include "support/faturamento_base.h"
#include "vcl/db.h"
#include "vcl/memds.h"

class ComissoesTest : public FaturamentoDbTest {
protected:
  void SetUp() override {
    FaturamentoDbTest::SetUp();
    if (IsSkipped()) return;
    Sql("INSERT INTO REPRESEN_001 (CODREP, NOME) VALUES ('R1', 'ANA')");
    Sql("INSERT INTO REPRESEN_001 (CODREP, NOME) VALUES ('R2', 'BETO')");
    Sql("INSERT INTO REPRESEN_001 (CODREP, NOME) VALUES ('R3', 'CAIO')");
    Sql("UPDATE ENTIDADE_001 SET COM1 = 3, COM2 = 1 WHERE CODCLI = '00001'");
    Sql("UPDATE ENTIDADE_001 SET COM1 = 2.5, COM2 = NULL WHERE CODCLI = '00002'");
    Sql("INSERT INTO CLI_COM_001 (CODCLI, CODREP, COM1, COM2) VALUES ('00001', 'R1', 2, 1)");
    Sql("INSERT INTO CLI_COM_001 (CODCLI, CODREP, COM1, COM2) VALUES ('00001', 'R2', 1.5, 0)");
    Sql("INSERT INTO PED_COM_001 (NUMERO, CODREP, COM1, COM2) VALUES ('P9', 'R3', 4, 0)");
    Sql("INSERT INTO REC_COM_001 (NUMERO, CODREP, COM1, COM2, DT_COMISSAO) VALUES ('000050/1', 'R1', 1, 2, "
        "'2024-05-10')");
  }
  // The split in index order: "CODREP:COM1/COM2" with "*" for the main row and "@date" when set.
  static std::string Linhas(TRecComissoes& c) {
    std::string r;
    auto& ds = c.Comissoes();
    for (ds.First(); !ds.Eof(); ds.Next()) {
      r += (r.empty() ? "" : ";") + ds.FieldByName("CODREP")->AsString() + ":" +
           ds.FieldByName("COM1")->DisplayText() + "/" + ds.FieldByName("COM2")->DisplayText();
      if (ds.FieldByName("PRIMEIRO")->AsBoolean()) r += "*";
      if (!ds.FieldByName("DT_COMISSAO")->IsNull())
        r += "@" + vcl::FormatDateTime("dd/mm/yyyy", ds.FieldByName("DT_COMISSAO")->AsDateTime());
    }
    return r;
  }
  std::string Gravadas(const std::string& tabela, const std::string& chave, const std::string& valor) {
    std::string r;
    auto c = Connect();
    auto cur = c->Prepare("SELECT CODREP, COM1, COM2, " + std::string(tabela == "CLI_COM_001" ? "NULL" : "DT_COMISSAO") +
                          " FROM " + tabela + " WHERE " + chave + " = '" + valor + "' ORDER BY CODREP")
                   ->Open();
    std::vector<vcl::Variant> row;
    while (cur->Fetch(row))
      r += (r.empty() ? "" : ";") + row[0].AsString() + ":" + Funcoes::PermanecePonto(row[1].AsFloat()) + "/" +
           Funcoes::PermanecePonto(row[2].AsFloat()) + (row[3].IsNull() ? "" : "@" + row[3].AsString());
    c->DefaultTransaction().Commit();
    return r;
  }
};

TEST_P(ComissoesTest, LoadsBySplitKind) {
  struct Caso {
    const char* nome;
    TComissoesTipo tipo;
    const char *codigo, *codcli, *codrep;
    bool preposto;
    const char* esperado;
  } casos[] = {
      {"customer", ctCliente, "00001", "", "R1", true, "R1:2,00/1,00*;R2:1,50/0,00"},
      {"order without rows: the customer's main representative", ctVendas, "P1", "00001", "R2", false,
       "R2:1,50/0,00*"},
      {"order without rows: every representative of the customer", ctFatPedido, "P1", "00001", "R2", true,
       // R1 is posted first, alone, and so becomes a main row as well
       "R2:1,50/0,00*;R1:2,00/1,00*"},
      {"order with its own rows", ctVendas, "P9", "00001", "R1", true, "R3:4,00/0,00*"},
      {"customer without rows: its main representative at the customer's rates", ctVendas, "P1", "00002", "R3",
       true, "R3:2,50/0,00*"},
      {"unknown representative: empty", ctVendas, "P1", "00002", "R9", true, ""},
      {"unknown customer: empty", ctCliente, "00077", "00077", "R1", true, ""},
      {"instalment", ctDuplicata, "000050/1", "", "R2", true, "R1:1,00/2,00*@10/05/2024"},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TRecComissoes com(c.tipo);
    com.SetCodigo(c.codigo);
    com.CodCli = c.codcli;
    com.CodRep = c.codrep;
    com.BuscaComissoes(c.preposto);
    EXPECT_EQ(Linhas(com), c.esperado);
  }
}

TEST_P(ComissoesTest, RatesOverrideOnlyTheNextLoad) {
  TRecComissoes com(ctCliente);
  com.SetCodigo("00001");
  com.CodRep = "R1";
  com.Com1 = 5;
  com.BuscaComissoes(true);
  EXPECT_EQ(Linhas(com), "R1:5,00/1,00*;R2:5,00/0,00");
  EXPECT_EQ(com.Com1, 0);
  com.Com2 = 7;
  com.BuscaComissoes(true);  // rows present: nothing happens
  EXPECT_EQ(Linhas(com), "R1:5,00/1,00*;R2:5,00/0,00");
  EXPECT_EQ(com.Com2, 7);
  com.SetCodigo("00001");  // the same key keeps the rows
  EXPECT_EQ(com.Comissoes().RecordCount(), 2);
  com.SetCodigo("00002");  // another key empties them
  EXPECT_EQ(com.Comissoes().RecordCount(), 0);
  com.SetCodigo("00001");
  com.BuscaComissoes(true);
  EXPECT_EQ(Linhas(com), "R1:2,00/7,00*;R2:1,50/7,00");  // the rate left from before
  EXPECT_EQ(com.Com2, 0);
}

TEST_P(ComissoesTest, TheOnlyRowIsTheMainOne) {
  TRecComissoes com(ctVendas);
  com.CodRep = "R1";
  auto& ds = com.Comissoes();
  ds.Append();
  ds.FieldByName("CODREP")->SetAsString("R3");
  ds.Post();
  ds.Append();
  ds.FieldByName("CODREP")->SetAsString("R2");
  ds.FieldByName("COM1")->SetAsFloat(1.5);
  ds.Post();
  EXPECT_EQ(Linhas(com), "R3:/*;R2:1,50/");
  // Two rates of 2 + 1 and 1.5 + 0.
  ds.First();
  ds.Edit();
  ds.FieldByName("COM1")->SetAsFloat(2);
  ds.FieldByName("COM2")->SetAsFloat(1);
  ds.Post();
  EXPECT_DOUBLE_EQ(com.ValorTotalComissoes().ToDouble(), 4.5);
}

TEST_P(ComissoesTest, InvoicingWritesTheOrdersSplitForEveryInstalment) {
  TRecComissoes com(ctFatPedido);
  com.SetCodigo("P1");
  com.CodCli = "00001";
  com.CodRep = "R1";
  com.BuscaComissoes(true);
  auto& ds = com.Comissoes();
  ds.First();
  ds.Edit();
  ds.FieldByName("DT_COMISSAO")->SetAsDateTime(vcl::EncodeDate(2024, 6, 1) + 0.5);
  ds.Post();
  Sql("INSERT INTO REC_COM_001 (NUMERO, CODREP, COM1, COM2) VALUES ('000123/1', 'R9', 9, 9)");  // replaced
  for (const char* parcela : {"000123/1", "000123/2", "000123/1"}) com.GravarDados(parcela);
  db->CommitRetaining();  // the caller commits
  EXPECT_EQ(com.Codigo(), "000123/1");
  for (const char* parcela : {"000123/1", "000123/2"})
    EXPECT_EQ(Gravadas("REC_COM_001", "NUMERO", parcela), "R1:2/1@01/06/2024;R2:1.5/0") << parcela;
  EXPECT_EQ(Gravadas("PED_COM_001", "NUMERO", "P1"), "");

  // An empty split still deletes the key's rows, and only those.
  TRecComissoes dup(ctDuplicata);
  dup.SetCodigo("000123/2");
  dup.GravarDados();
  db->CommitRetaining();
  EXPECT_EQ(Gravadas("REC_COM_001", "NUMERO", "000123/2"), "");
  EXPECT_EQ(Gravadas("REC_COM_001", "NUMERO", "000050/1"), "R1:1/2@10/05/2024");

  // The customer's split under its own key.
  TRecComissoes cli(ctCliente);
  cli.SetCodigo("00002");
  cli.CodCli = "00002";
  cli.CodRep = "R3";
  cli.BuscaComissoes(true);
  cli.GravarDados();
  db->CommitRetaining();
  EXPECT_EQ(Gravadas("CLI_COM_001", "CODCLI", "00002"), "R3:2.5/0");
  cli.Empresa = "_001; DELETE FROM X";
  EXPECT_THROW(cli.GravarDados(), vcl::EDatabaseError);
  EXPECT_EQ(Gravadas("CLI_COM_001", "CODCLI", "00002"), "R3:2.5/0");
}

VX_DB_SERVERS(ComissoesTest);
