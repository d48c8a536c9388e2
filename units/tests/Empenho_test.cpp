// An invoice's message and adjustment lines: standard lines, the discount cascade, the customer's
// standing lines and the lines written into the invoice.
#include <gtest/gtest.h>

#include <memory>

#include "FuncaoFat/Empenho.h"
#include "FuncaoFat/Fci.h"
#include "support/fatura_base.h"
#include "vcl/memds.h"

using namespace FuncaoFat;
using vcl::Variant;

namespace {

// The screens' in-memory lines (field names in mixed case on purpose).
std::unique_ptr<vcl::TClientDataSet> Linhas(bool gravar = true) {
  auto d = std::make_unique<vcl::TClientDataSet>();
  d->FieldDefs().Add("ORDEM", vcl::ftInteger);
  d->FieldDefs().Add("Codigo", vcl::ftString, 7);
  d->FieldDefs().Add("descricao", vcl::ftString, 200);
  d->FieldDefs().Add("TipoVal", vcl::ftString, 1);
  d->FieldDefs().Add("SubTotal", vcl::ftString, 1);
  d->FieldDefs().Add("Valor", vcl::ftFloat);
  d->FieldDefs().Add("Preco", vcl::ftFloat);
  d->FieldDefs().Add("Tipo", vcl::ftString, 1);
  if (gravar) d->FieldDefs().Add("Gravar", vcl::ftString, 1);
  d->CreateDataSet();
  return d;
}

// Ordem, Descricao, TipoVal, SubTotal, Valor, Preco, Tipo (Gravar "S").
void Linha(vcl::TClientDataSet& d, int ordem, const char* desc, const char* tipoVal, const char* sub, double valor,
           double preco, const char* tipo, const char* gravar = "S") {
  vcl::TRecordValues v{ordem, "9999900", desc, tipoVal, sub, valor, preco, tipo};
  if (d.FindField("Gravar")) v.push_back(gravar);
  d.AppendRecordValues(v);
}

std::vector<std::string> Descricoes(vcl::TDataSet& d) {
  std::vector<std::string> r;
  for (d.First(); !d.Eof(); d.Next())
    r.push_back(d.FieldByName("Ordem")->AsString() + "|" + d.FieldByName("Descricao")->AsString() + "|" +
                d.FieldByName("TipoVal")->AsString() + d.FieldByName("Tipo")->AsString());
  return r;
}

}  // namespace

TEST(Empenho, DiscountCascade) {
  struct Caso {
    const char* nome;
    std::vector<std::tuple<const char*, const char*, double, double, const char*>> linhas;  // TipoVal, SubTotal, Valor, Preco, Tipo
    double resultado, liquido;
  } casos[] = {
      {"10 % closing, then 50 added outside it", {{"P", "S", 0, 10, "D"}, {"V", "N", 50, 0, "A"}}, -50, -50},
      {"conditional discounts lower the running value by their sum so far",
       {{"V", "S", 10, 0, "C"}, {"V", "S", 20, 0, "C"}, {"P", "N", 0, 10, "D"}}, -96 - 30, -96},
      {"an addition that closes raises the base of later percentages",
       {{"P", "S", 0, 5, "A"}, {"P", "N", 0, 10, "D"}}, 50 - 105, 50 - 105},
      {"a percentage outside a subtotal does not move the base", {{"P", "N", 0, 10, "D"}, {"P", "N", 0, 10, "D"}}, -200, -200},
      {"notes, addresses and system lines count nothing",
       {{"O", "N", 5, 5, "O"}, {"E", "N", 5, 5, "S"}, {"V", "S", 7, 0, "S"}, {"P", "N", 0, 1.005, "D"}}, -10.05, -10.05},
      {"no lines", {}, 0, 0},
  };
  for (auto& c : casos) {
    auto d = Linhas();
    for (auto& [tv, sub, valor, preco, tipo] : c.linhas) Linha(*d, 1, "x", tv, sub, valor, preco, tipo);
    double liquido = 99;
    EXPECT_NEAR(DescontoAcrescimo(*d, 1000, liquido), c.resultado, 1e-9) << c.nome;
    EXPECT_NEAR(liquido, c.liquido, 1e-9) << c.nome;
  }
}

class EmpenhoDbTest : public FaturaDbTest {
protected:
  void SetUp() override {
    FaturaDbTest::SetUp();
    if (IsSkipped()) return;
    Sql("INSERT INTO CIDADE_001 (COD_CID, NOME_CID, COD_EST) VALUES ('3549805', 'SÃO JOSÉ DO RIO PRETO', 'SP')");
    Sql("INSERT INTO CADCEP_001 (CEP, COD_CID) VALUES ('15015000', '3549805')");
    Sql("UPDATE ENTIDADE_001 SET ENDERECO = 'RUA DAS FLORES', NUM_END = '10', END_ENT = 'RUA DAS FLORES', "
        "NUM_ENT = '10', END_COB = 'RUA DAS FLORES', NUM_COB = '10' WHERE CODCLI = '00001'");
  }
  // Rows of the invoice's lines as "ORDEM|DESCRICAO|COR|TAMANHO|VALOR|PRECO|EMPENHO|ORD_PED|TIPO".
  std::vector<std::string> Gravadas(const std::string& fatura) {
    std::vector<std::string> r;
    auto c = Connect();
    auto cur = c->Prepare("SELECT ORDEM, DESCRICAO, COR, TAMANHO, VALOR, PRECO, EMPENHO, ORD_PED, TIPO, CODIGO FROM "
                          "NOTAITEN_001 WHERE FATURA = '" + fatura + "' ORDER BY ORDEM, TIPO")->Open();
    std::vector<Variant> row;
    while (cur->Fetch(row)) {
      std::string s;
      for (size_t i = 0; i < row.size(); ++i)
        s += (i ? "|" : "") + (row[i].IsNull() ? std::string("null")
                               : row[i].IsNumeric() ? vcl::FormatFloat("0.##", row[i].AsFloat())
                                                    : row[i].AsString());
      r.push_back(s);
    }
    c->DefaultTransaction().Commit();
    return r;
  }
};

TEST_P(EmpenhoDbTest, AddressLinesOnlyWhenTheyDifferAndSplitPast100Characters) {
  auto d = Linhas();
  EXPECT_FALSE(AddEnderecoEntrega(nullptr, *d, "", "00001"));
  EXPECT_FALSE(AddEnderecoCobranca(nullptr, *d, "", "00001"));
  EXPECT_FALSE(AddEnderecoEntrega(nullptr, *d, "", "99999"));
  EXPECT_TRUE(d->IsEmpty());

  // The fixed part of the delivery text, in characters (the city has accented letters).
  Sql("UPDATE ENTIDADE_001 SET END_ENT = '', NUM_ENT = '7', BAIRRO_ENT = 'CENTRO', CEP_ENT = '15015000', "
      "CNPJ_ENT = '12.345.678/0001-95', COMP_ENT = 'F' WHERE CODCLI = '00001'");
  ASSERT_TRUE(AddEnderecoEntrega(nullptr, *d, "", "00001"));
  const std::string fixo = " *** END. ENTREGA -  Nr 7, CENTRO, 15015000, SÃO JOSÉ DO RIO PRETO, SP, "
                           "12.345.678/0001-95, F. *** ";
  EXPECT_EQ(Descricoes(*d), std::vector<std::string>{"10|" + fixo + "|ES"});
  const int n = vcl::Length(fixo);

  for (int total : {100, 101}) {
    d = Linhas();
    const std::string rua(size_t(total - n), 'R');
    Sql("UPDATE ENTIDADE_001 SET END_ENT = '" + rua + "' WHERE CODCLI = '00001'");
    ASSERT_TRUE(AddEnderecoEntrega(nullptr, *d, "", "00001"));
    if (total == 100) {
      EXPECT_EQ(Descricoes(*d).size(), 1u);
    } else {
      EXPECT_EQ(Descricoes(*d), (std::vector<std::string>{
                                    "10| *** END. ENTREGA - " + rua + " Nr 7, CENTRO. *** |ES",
                                    "11| *** 15015000, SÃO JOSÉ DO RIO PRETO, SP, 12.345.678/0001-95, F. *** |ES"}));
    }
  }

  Sql("UPDATE ENTIDADE_001 SET END_COB = 'AVENIDA BRASIL', NUM_COB = '2000', BAIRRO_COB = 'JARDIM', "
      "CEP_COB = '15015000' WHERE CODCLI = '00001'");
  d = Linhas();
  ASSERT_TRUE(AddEnderecoCobranca(nullptr, *d, "", "00001"));
  EXPECT_EQ(Descricoes(*d), std::vector<std::string>{
                                "20| *** END. COBRANCA - AVENIDA BRASIL Nr 2000, JARDIM, 15015000, SÃO JOSÉ "
                                "DO RIO PRETO, SP. *** |ES"});
  Sql("UPDATE ENTIDADE_001 SET END_COB = 'AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK' WHERE CODCLI = '00001'");
  d = Linhas();
  ASSERT_TRUE(AddEnderecoCobranca(nullptr, *d, "", "00001"));
  EXPECT_EQ(Descricoes(*d), (std::vector<std::string>{
                                "20| *** END. COBRANCA - AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK Nr 2000, JARDIM. *** |ES",
                                "21| *** 15015000 SÃO JOSÉ DO RIO PRETO SP|ES"}));
}

TEST_P(EmpenhoDbTest, SimplesNacionalNoteFciNoteAndItemNotes) {
  Sql("UPDATE EMPRESA SET EMP_REGIME_TRIB = '1', EMP_IMP_ESP = 1.25 WHERE EMP_PAT = '_001'");
  Sql("UPDATE ENTIDADE_001 SET SIMPLES = 'S' WHERE CODCLI = '00001'");
  struct Caso {
    double base;
    const char *cliente, *natureza;
    size_t linhas;
  } casos[] = {{1000, "00002", "5101", 2}, {0, "00002", "5101", 0}, {1000, "00001", "5101", 0},
               {1000, "00002", "1202", 0}, {1000, "00003", "5101", 2}};
  for (auto& c : casos) {
    auto d = Linhas();
    AddMenssagemSIMPLES(c.base, 5, c.cliente, c.natureza, 0, *d);
    EXPECT_EQ(Descricoes(*d).size(), c.linhas) << c.cliente << " " << c.natureza << " " << c.base;
  }
  auto d = Linhas();
  AddMenssagemSIMPLES(1000, 0, "00002", "5101", 0, *d);
  EXPECT_EQ(Descricoes(*d), (std::vector<std::string>{
                                "30|PERMITE APROVEITAMENTO DO CREDITO DE ICMS NO VALOR DE R$ 12,50|OS",
                                "31|CORRESPONDENTE A ALIQUOTA DE 1,25%, NOS TERMOS DO ARTIGO 23 dA LC 123|OS"}));
  Sql("UPDATE EMPRESA SET EMP_REGIME_TRIB = '3' WHERE EMP_PAT = '_001'");
  d = Linhas();
  AddMenssagemSIMPLES(1000, 0, "00002", "5101", 0, *d);
  EXPECT_TRUE(d->IsEmpty());

  // FCI: the latest month that has a number; only for other states, origins 3, 4, 5, 8 and FAT 130 "S".
  const char* fci = "B01F70AF-10BF-4B1F-848C-65FF57F616FE";
  Sql(std::string("INSERT INTO NOTA_FCI_001 (TIPO, CODIGO, NRANO_MES, NRFCI, PCFCI) VALUES ('P', 'CAM01', '202401', '") +
      fci + "', 45.5)");
  Sql("INSERT INTO NOTA_FCI_001 (TIPO, CODIGO, NRANO_MES, NRFCI, PCFCI) VALUES ('P', 'CAM01', '202402', NULL, 60)");
  Sql("INSERT INTO NOTA_FCI_001 (TIPO, CODIGO, NRANO_MES, NRFCI, PCFCI) VALUES ('P', 'CAM02', '202401', "
      "'B01F70AF10BF-4B1F-848C-65FF57F616FE-', 30)");
  Parametro("FAT", 130, "S");
  struct Fci {
    const char *tipo, *codigo, *origem, *uf, *numero;
    double perc;
  } fcis[] = {
      {"P", "CAM01", "3", "PR", fci, 45.5}, {"P", "CAM01", "8", "PR", fci, 45.5}, {"P", "CAM01", "1", "PR", "", 0},
      {"P", "CAM01", "", "PR", "", 0},      {"P", "CAM01", "3", "SP", "", 0},     {"M", "CAM01", "3", "PR", "", 0},
      {"P", "CAM02", "5", "PR", "", 0},  // a "-" out of place
  };
  for (auto& f : fcis) {
    double perc = -1;
    EXPECT_EQ(BuscaNrFCI(f.tipo, f.codigo, f.origem, f.uf, perc), f.numero) << f.codigo << f.origem << f.uf;
    EXPECT_EQ(perc, f.perc) << f.codigo << f.origem << f.uf;
  }
  d = Linhas();
  AddMenssagemFCI(*d, "CAM01", "3", "P", "PR", 2, 0);
  AddMenssagemFCI(*d, "CAM01", "0", "P", "PR", 3, 0);
  AddObservacaoItem(*d, 4, "  ");
  AddObservacaoItem(*d, 1, "Lote 7");
  EXPECT_EQ(Descricoes(*d), (std::vector<std::string>{
                                std::string("2|Resolucao do Senado Federal Nr 13/2012. Nr FCI ") + fci + ", C.I 45,50 %|OO",
                                "1|Lote 7|OO"}));
  for (d->First(); !d->Eof(); d->Next()) {
    EXPECT_EQ(d->FieldByName("Gravar")->AsString(), "N");
    EXPECT_EQ(d->FieldByName("Codigo")->AsString(), "9999900");
    EXPECT_EQ(d->FieldByName("SubTotal")->AsString(), "N");
  }
  Parametro("FAT", 130, "N");
  d = Linhas(false);
  AddMenssagemFCI(*d, "CAM01", "3", "P", "PR", 2, 0);
  EXPECT_TRUE(d->IsEmpty());
}

TEST_P(EmpenhoDbTest, StandingLinesRoundTrip) {
  auto d = Linhas();
  Linha(*d, 1, "DESCONTO ESPECIAL", "P", "S", 0, 10, "D");
  Linha(*d, 2, "FRETE", "V", "N", 50, 0, "A");
  Linha(*d, 3, "SO NESTA NOTA", "V", "N", 5, 0, "A", "N");
  Linha(*d, 10, "ENDERECO", "E", "N", 0, 0, "S");
  Linha(*d, 2, "MENSAGEM NA MESMA POSICAO", "O", "N", 0, 0, "O");
  Grava_Empenho(nullptr, *d, "00002");
  db->CommitRetaining();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM EMPENHO_001 WHERE CODCLI = '00002'"), "3");
  EXPECT_EQ(Valor("SELECT VALOR FROM EMPENHO_001 WHERE ORDEM = 1"), "10");  // the percentage is kept in VALOR

  auto t = Linhas();
  Linha(*t, 99, "VELHA", "V", "N", 1, 0, "A");
  Transfere_Empenho(nullptr, *t, "00002");
  std::vector<std::string> v;
  for (t->First(); !t->Eof(); t->Next())
    v.push_back(t->FieldByName("Ordem")->AsString() + " " + t->FieldByName("Descricao")->AsString() + " " +
                t->FieldByName("Valor")->AsString() + "/" + t->FieldByName("Preco")->AsString() + " " +
                t->FieldByName("SubTotal")->AsString() + t->FieldByName("Tipo")->AsString() +
                t->FieldByName("Gravar")->AsString() + t->FieldByName("Codigo")->AsString());
  std::sort(v.begin() + 1, v.end());
  EXPECT_EQ(v, (std::vector<std::string>{"1 DESCONTO ESPECIAL 0/10 SDS9999900", "2 FRETE 50/0 NAS9999900",
                                         "2 MENSAGEM NA MESMA POSICAO 0/0 NOS9999900"}));

  // Without a Gravar field every line but the addresses is kept.
  auto s = Linhas(false);
  Linha(*s, 1, "UM", "V", "N", 1, 0, "A");
  Linha(*s, 20, "COBRANCA", "E", "N", 0, 0, "S");
  Linha(*s, 30, "SIMPLES", "O", "N", 0, 0, "S");
  Grava_Empenho(nullptr, *s, "00002");
  db->CommitRetaining();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM EMPENHO_001 WHERE CODCLI = '00002'"), "2");

  // Rebuilt from an invoice already written: its note lines of the old form, numbered from 1.
  Sql("INSERT INTO NOTAITEN_001 (FATURA, ORDEM, CODIGO, DESCRICAO, COR, TAMANHO, VALOR, PRECO, EMPENHO, TIPO) "
      "VALUES ('000500', 7, '9999900', 'ANTIGA P', 'P', 'S', 25, 2.5, 'S', 'O')");
  Sql("INSERT INTO NOTAITEN_001 (FATURA, ORDEM, CODIGO, DESCRICAO, COR, TAMANHO, VALOR, PRECO, EMPENHO, TIPO) "
      "VALUES ('000500', 9, '9999900', 'ANTIGA V', 'V', 'N', 12, 0, 'S', 'O')");
  Sql("INSERT INTO NOTAITEN_001 (FATURA, ORDEM, CODIGO, DESCRICAO, EMPENHO, TIPO) VALUES ('000500', 1, 'CAM01', 'X', 'N', 'P')");
  Grava_Empenho_Antigo(nullptr, "00002", "000500");
  db->CommitRetaining();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM EMPENHO_001 WHERE CODCLI = '00002'"), "2");
  EXPECT_EQ(Valor("SELECT MENSAGEM || '/' || TIPO_V || '/' || SUBTOTAL FROM EMPENHO_001 WHERE ORDEM = 1"), "ANTIGA P/P/S");
  EXPECT_EQ(Valor("SELECT VALOR FROM EMPENHO_001 WHERE ORDEM = 1"), "2,5");
  EXPECT_EQ(Valor("SELECT VALOR FROM EMPENHO_001 WHERE ORDEM = 2"), "12");
}

TEST_P(EmpenhoDbTest, LinesWrittenIntoTheInvoiceWithSubtotals) {
  auto d = Linhas();
  Linha(*d, 1, "FRETE", "V", "N", 50, 0, "A");
  Linha(*d, 2, "DESCONTO 10%", "P", "S", 0, 10, "D");
  Linha(*d, 3, "DESCONTO COMBINADO", "P", "S", 30, 10, "D");  // a filled value is kept
  Linha(*d, 4, "PAGAMENTO ANTECIPADO", "V", "S", 20, 0, "C");
  Linha(*d, 10, "ENDERECO", "E", "N", 0, 0, "S");
  Linha(*d, 5, "OBSERVACAO", "O", "N", 0, 0, "O");
  GravaEmpenhoNota(*d, 1000, "000600", "", nullptr);
  db->CommitRetaining();  // the writer commits nothing: the caller does
  EXPECT_EQ(Gravadas("000600"), (std::vector<std::string>{
                                    "1|FRETE|V|N|50|0|S|1|A|9999900",
                                    "2|DESCONTO 10%|P|S|100|10|S|2|D|9999900",
                                    "2|SUB TOTAL...............:|T| |950|0|S|0|T|9999900",
                                    "3|DESCONTO COMBINADO|P|S|30|10|S|3|D|9999900",
                                    "3|SUB TOTAL...............:|T| |920|0|S|0|T|9999900",
                                    "4|PAGAMENTO ANTECIPADO|V|S|20|0|S|4|C|9999900",
                                    "4|SUB TOTAL...............:|T| |900|0|S|0|T|9999900",
                                    "5|OBSERVACAO|O|N|0|0|O|5|O|9999900",
                                    "10|ENDERECO|E|N|0|0|S|10|S|9999900",
                                }));
  EXPECT_THROW(GravaEmpenhoNota(*d, 1000, "000601", "_001 X", nullptr), vcl::EDatabaseError);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM NOTAITEN_001 WHERE FATURA = '000601'"), "0");
}

VX_DB_SERVERS(EmpenhoDbTest);
