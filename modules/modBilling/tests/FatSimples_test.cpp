// The free invoice screen end to end on the seeded billing company: an invoice typed by hand with two
// items, their taxes, two instalments and a referenced document, confirmed and read back row by row;
// a confirmation failing at its last write leaves nothing; the header checks refuse before writing.
#include <gtest/gtest.h>

#include "Faturamento.h"
#include "Funcoes/Login.h"
#include "vcl/grids.h"

namespace {

// A number read back as text has a point or a comma depending on the server.
double Num(std::string s) {
  for (char& c : s)
    if (c == ',') c = '.';
  return s.empty() ? 0 : std::stod(s);
}

struct ItemTeste {
  std::string codigo, cor, tam;
  double qtde, preco;
};

}  // namespace

class FatSimplesTest : public FaturamentoTest {
protected:
  // The screen as MASTER opens it from the menu.
  vcl::TForm* Tela() {
    Entra("MASTER");
    vcl::TForm* f = AbreTela("modBilling", "TfmFatSimples");
    EXPECT_NE(f, nullptr) << Mensagens();
    return f;
  }
  vcl::TClientDataSet* Dados(vcl::TForm* f, const char* nome) { return Comp<vcl::TClientDataSet>(f, nome); }
  double Numero(vcl::TForm* f, const char* nome) { return Comp<TVXCurrEdit>(f, nome)->Value(); }

  // "&Incluir", customer 00101 (its representative, carrier, nature and instalment data follow), the
  // weights, due days 0 and 30, then the items typed in the product grid.
  void Preenche(vcl::TForm* f, const std::vector<ItemTeste>& itens) {
    Clica(f, "btnGIncluir");
    Texto(f, "edtGCodCliente", "00101");
    Texto(f, "edtGPeso_Bruto", "5,000");
    Texto(f, "edtGPeso_Liquido", "4,300");
    Texto(f, "edtGVolumes", "2");
    Texto(f, "edtGVencimento1", "30");
    Foca(f, "edtGSomaDias");
    vcl::TClientDataSet* t = Dados(f, "TbItens");
    for (const ItemTeste& i : itens) {
      t->Append();
      t->FieldByName("Codigo")->SetAsString(i.codigo);
      t->FieldByName("Cor")->SetAsString(i.cor);
      t->FieldByName("Tam")->SetAsString(i.tam);
      t->FieldByName("Qtde")->SetAsFloat(i.qtde);
      t->FieldByName("Preco")->SetAsFloat(i.preco);
      t->Post();
    }
  }
  void Referencia(vcl::TForm* f) {
    vcl::TClientDataSet* r = Dados(f, "TbNFeRef");
    r->Append();
    r->FieldByName("Modelo")->SetAsString("55");
    r->FieldByName("Docto")->SetAsString("123");
    r->FieldByName("Chave")->SetAsString("35240311222333000181550010000001231000001234");
    r->Post();
  }
  std::string Contagens() {
    std::string r;
    for (const char* t : {"NOTA_001", "NOTAITEN_001", "RECEBER_001", "REC_COM_001", "CONTABIL_001", "PA_MOV_001",
                          "NOTA_REF_001", "NOTA_NUMERO_001"})
      r += std::string(t) + "=" + Valor(std::string("SELECT COUNT(*) FROM ") + t) + " ";
    return r;
  }
};

// Two items (10 x FAT01 at 20.00 with IPI 5 %, 4 x FAT02 at 55.50), ICMS 12 % of the nature, PIS
// and COFINS at the company's rates, two instalments: every row written is checked.
TEST_P(FatSimplesTest, NotaLivreConfirmadaEGravadaInteira) {
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Preenche(f, {{"FAT01", "01", "M", 10, 20}, {"FAT02", "01", "42", 4, 55.5}});
  Referencia(f);
  // header defaults of the customer, totals and item taxes on the screen
  EXPECT_EQ(Comp<vcl::TCustomEdit>(f, "edtGNatureza")->Text(), "6102");
  EXPECT_EQ(Comp<vcl::TCustomEdit>(f, "edtGCodRepresenante")->Text(), "FR1");
  EXPECT_DOUBLE_EQ(Numero(f, "edtGTotalProd"), 422);
  EXPECT_DOUBLE_EQ(Numero(f, "edtGTotalIPI"), 10);
  EXPECT_DOUBLE_EQ(Numero(f, "edtGTotalNota"), 432);
  EXPECT_DOUBLE_EQ(Numero(f, "edtGValorICMS"), 50.64);
  EXPECT_NEAR(Numero(f, "edtGValorPIS"), 2.74, 1e-9);
  EXPECT_NEAR(Numero(f, "edtGValorCofins"), 12.66, 1e-9);

  driver->Clear();
  driver->Answer(vcl::mbYes);  // Faturar a Nota?
  Clica(f, "btnConfirma");
  ASSERT_EQ(Valor("SELECT COUNT(*) FROM NOTA_001"), "1") << Mensagens();
  EXPECT_EQ(driver->Pending(), 0) << Mensagens();

  EXPECT_EQ(Linhas("SELECT FATURA, TIPFAT, NATUREZA, CODCLI, CODREP, TRANSPORT, SERIE, VOLUMES, BAI_EST, IMPRESSO "
                   "FROM NOTA_001"),
            "000001|G|6102|00101|FR1|FT1|1|2|S|N\n");
  for (const auto& [sql, esperado] : std::vector<std::pair<std::string, double>>{
           {"SELECT VALOR FROM NOTA_001", 432},       {"SELECT VAL_PRODUTOS FROM NOTA_001", 422},
           {"SELECT BASE_CALC FROM NOTA_001", 422},   {"SELECT VAL_ICMS FROM NOTA_001", 50.64},
           {"SELECT VAL_IPI FROM NOTA_001", 10},      {"SELECT PESOB FROM NOTA_001", 5},
           {"SELECT PESOL FROM NOTA_001", 4.3},       {"SELECT PECAS FROM NOTA_001", 14},
           {"SELECT VAL_PIS FROM NOTA_001", 2.74},    {"SELECT VAL_COFINS FROM NOTA_001", 12.66}})
    EXPECT_NEAR(Num(Valor(sql)), esperado, 1e-6) << sql;
  EXPECT_EQ(Linhas("SELECT ORDEM, CODIGO, COR, TAMANHO, DEPOSITO, LOTE, NATUREZA, TIPO_IT, CLA_FIS, CLA_TRIB, "
                   "UNIDADE, EMPENHO FROM NOTAITEN_001 WHERE EMPENHO = 'N' ORDER BY ORDEM"),
            "1|FAT01|01|M|FAT|000000|6102|P|101|00|UN|N\n"
            "2|FAT02|01|42|FAT|000000|6102|P|101|00|UN|N\n");
  EXPECT_NEAR(Num(Valor("SELECT VALOR FROM NOTAITEN_001 WHERE ORDEM = 2 AND EMPENHO = 'N'")), 222, 1e-6);
  EXPECT_NEAR(Num(Valor("SELECT PERC_IPI FROM NOTAITEN_001 WHERE ORDEM = 1 AND EMPENHO = 'N'")), 5, 1e-6);
  EXPECT_NEAR(Num(Valor("SELECT PERC_ICMS FROM NOTAITEN_001 WHERE ORDEM = 2 AND EMPENHO = 'N'")), 12, 1e-6);
  // two instalments of 216.00, the first on the issue date, the second 30 days later
  EXPECT_EQ(Linhas("SELECT NUMERO, FATURA, DT_VENCTO, SITUACAO, HISTORICO, CLASSE, CODREP, TIPFAT FROM RECEBER_001 "
                   "ORDER BY NUMERO"),
            "000001/1|000001|15/03/2024|F1|F001|F51000|FR1|G\n"
            "000001/2|000001|14/04/2024|F1|F001|F51000|FR1|G\n");
  EXPECT_NEAR(Num(Valor("SELECT SUM(VALOR2) FROM RECEBER_001")), 432, 1e-6);
  EXPECT_EQ(Linhas("SELECT FATURA, MODELO, DOCTO FROM NOTA_REF_001"), "000001|55|123\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM CONTABIL_001 WHERE NUMERO = '000001' AND CONTA_C = '311'"), "1");
  EXPECT_EQ(Linhas("SELECT NUM_DOCTO, CODIGO, TAMANHO, OPERACAO FROM PA_MOV_001 ORDER BY CODIGO"),
            "000001|FAT01|M|S\n000001|FAT02|42|S\n");
  EXPECT_NEAR(Num(Valor("SELECT QUANTIDADE FROM PA_ITEN_001 WHERE CODIGO = 'FAT01' AND TAM = 'M'")), 40, 1e-6);
  EXPECT_NEAR(Num(Valor("SELECT QUANTIDADE FROM PA_ITEN_001 WHERE CODIGO = 'FAT02'")), 46, 1e-6);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO LIKE 'INCLUSAO DE NOTA NR.: 000001%'"), "1");
  // back to browse, the entry cleared
  EXPECT_TRUE(Comp<vcl::TControl>(f, "btnGIncluir")->Enabled());
  EXPECT_EQ(Dados(f, "TbItens")->RecordCount(), 0);
}

// The last write (the stock movement) fails: nothing of the invoice remains, the number is free, the
// entry stays on the screen; the next attempt writes it under the same number.
TEST_P(FatSimplesTest, FalhaNaConfirmacaoNaoDeixaNada) {
  Sql("ALTER TABLE PA_MOV_001 ADD CONSTRAINT CK_PA_MOV_SIMPLES CHECK (NUM_DOCTO <> '000001')");
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Preenche(f, {{"FAT01", "01", "M", 10, 20}, {"FAT02", "01", "42", 4, 55.5}});
  Referencia(f);
  driver->Clear();
  driver->Answer(vcl::mbYes);
  Clica(f, "btnConfirma");
  const std::string m = Mensagens();
  EXPECT_NE(m.find("Inconsistências na gravação da Nota Fiscal. Operação Abortada."), std::string::npos) << m;
  EXPECT_EQ(Contagens(),
            "NOTA_001=0 NOTAITEN_001=0 RECEBER_001=0 REC_COM_001=0 CONTABIL_001=0 PA_MOV_001=0 NOTA_REF_001=0 "
            "NOTA_NUMERO_001=0 ");
  EXPECT_NEAR(Num(Valor("SELECT SUM(QUANTIDADE) FROM PA_ITEN_001")), 150, 1e-6);
  EXPECT_TRUE(Comp<vcl::TControl>(f, "btnConfirma")->Enabled());
  EXPECT_EQ(Dados(f, "TbItens")->RecordCount(), 2);

  Sql("ALTER TABLE PA_MOV_001 DROP CONSTRAINT CK_PA_MOV_SIMPLES");
  driver->Answer(vcl::mbYes);
  Clica(f, "btnConfirma");
  EXPECT_EQ(Linhas("SELECT FATURA FROM NOTA_001"), "000001\n") << Mensagens();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM RECEBER_001"), "2");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PA_MOV_001"), "2");
}

// Refusals before anything is written: each leaves the entry on the screen and no row behind.
TEST_P(FatSimplesTest, RecusasAntesDeGravar) {
  struct Caso {
    const char* campo;
    const char* valor;
    const char* mensagem;
  };
  const Caso casos[] = {
      {"edtGPeso_Bruto", "cinco", "Peso bruto inválido: \"cinco\". Informe um número.\n"},
      {"edtGPeso_Liquido", "4,3kg", "Peso líquido inválido: \"4,3kg\". Informe um número.\n"},
      {"edtGVolumes", "dois", "Volume inválido: \"dois\". Informe um número.\n"},
      {"EdtSerie", "", "Preencha o campo da série da Nota Fiscal.\n"},
      {"edtGNatureza", "9999", "Natureza Inválida.\n"},
  };
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Preenche(f, {{"FAT01", "01", "M", 10, 20}});
  for (const Caso& c : casos) {
    const std::string antes = Comp<vcl::TCustomEdit>(f, c.campo)->Text();
    Comp<vcl::TCustomEdit>(f, c.campo)->SetText(c.valor);
    driver->Clear();
    Clica(f, "btnConfirma");
    EXPECT_EQ(Mensagens(), c.mensagem) << c.campo;
    EXPECT_EQ(Comp<vcl::TCustomEdit>(f, c.campo)->Text(), c.valor) << c.campo;
    Comp<vcl::TCustomEdit>(f, c.campo)->SetText(antes);
  }
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM NOTA_001"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM NOTA_NUMERO_001"), "0");
  EXPECT_TRUE(Comp<vcl::TControl>(f, "btnConfirma")->Enabled());
}

// An NF-e XML with items numbered 1, 2 and 4: all three load with the document's values and taxes,
// the transport data and totals follow, and the invoice confirms with three lines.
TEST_P(FatSimplesTest, ImportaItensDoXML) {
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Preenche(f, {});
  driver->Clear();
  driver->AnswerInput(std::string(VX_BILLING_DADOS) + "/nfe_tres_itens.xml");
  Clica(f, "BtnImportaXML");
  EXPECT_EQ(Mensagens(), "Arquivo:\n");  // the file dialog only
  vcl::TClientDataSet* t = Dados(f, "TbItens");
  ASSERT_EQ(t->RecordCount(), 3);
  std::string itens;
  for (t->First(); !t->Eof(); t->Next())
    itens += std::string(t->FieldByName("Codigo")->AsString()) + "|" + std::to_string(t->FieldByName("Qtde")->AsFloat()) +
             "|" + std::to_string(t->FieldByName("Valor")->AsFloat()) + "|" +
             std::to_string(t->FieldByName("IPI")->AsFloat()) + "|" +
             std::string(t->FieldByName("Trib_IPI")->AsString()) + "\n";
  EXPECT_EQ(itens,
            "FAT01|10.000000|200.000000|5.000000|50\n"
            "FAT02|4.000000|222.000000|0.000000|\n"
            "FAT01|2.000000|40.000000|5.000000|50\n");
  EXPECT_EQ(Comp<vcl::TCustomEdit>(f, "edtGCodTransportadora")->Text(), "FT1");
  EXPECT_EQ(Comp<vcl::TCustomEdit>(f, "edtGPeso_Bruto")->Text(), "6,000");
  EXPECT_DOUBLE_EQ(Numero(f, "edtGTotalNota"), 474);
  EXPECT_FALSE(Comp<vcl::TCheckBox>(f, "CbCalculaTotais")->Checked());

  Sql("UPDATE PA_ITEN_001 SET COR = '0', TAM = '0' WHERE CODIGO = 'FAT02'");
  Sql("INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES ('FAT01', '0', '0', "
      "'FAT', '000000', '1', 50)");
  driver->Clear();
  driver->Answer(vcl::mbYes);
  Clica(f, "btnConfirma");
  EXPECT_EQ(Linhas("SELECT ORDEM, CODIGO FROM NOTAITEN_001 WHERE EMPENHO = 'N' ORDER BY ORDEM"),
            "1|FAT01\n2|FAT02\n3|FAT01\n")
      << Mensagens();
  EXPECT_NEAR(Num(Valor("SELECT VAL_PRODUTOS FROM NOTA_001")), 462, 1e-6);
}

// A code the registers do not know stops the import before any item is added.
TEST_P(FatSimplesTest, XMLComCodigoNaoCadastradoNaoCarregaNada) {
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Preenche(f, {});
  std::string xml = vcl::ReadFileBytes(std::string(VX_BILLING_DADOS) + "/nfe_tres_itens.xml");
  const size_t p = xml.find("<cProd>FAT02</cProd>");
  ASSERT_NE(p, std::string::npos);
  xml.replace(p, 20, "<cProd>ZZ999</cProd>");
  const std::string arquivo = pasta + "/nota.xml";
  vcl::WriteFileBytes(arquivo, xml);
  driver->Clear();
  driver->AnswerInput(arquivo);
  Clica(f, "BtnImportaXML");
  EXPECT_EQ(Mensagens(), "Arquivo:\nAtenção! Produto da Nota não cadastrado ZZ999 - BERMUDA MOLETOM.\n");
  EXPECT_EQ(Dados(f, "TbItens")->RecordCount(), 0);
  EXPECT_EQ(Comp<vcl::TCustomEdit>(f, "edtGPeso_Bruto")->Text(), "5,000");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM NOTAITEN_001"), "0");
}

VX_DB_SERVERS(FatSimplesTest);
