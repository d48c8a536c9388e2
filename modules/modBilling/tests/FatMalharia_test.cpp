// The knitting service invoicing screen: customer 00101 sent yarn FIO1 in two lots (3 kg and 8 kg) and
// FIO2 in one (20 kg); the fabric MALHA2 is 40 % FIO1 and 60 % FIO2 and 20 kg of it were knitted. A
// return of 10 kg writes the yarn off by composition, smaller lots first, and keeps it with the entry
// until the confirmation writes the invoice; a failing confirmation leaves nothing.
#include <gtest/gtest.h>

#include "Faturamento.h"
#include "VXDBGrid.h"
#include "vcl/comctrls.h"
#include "vcl/controls.h"
#include "vcl/stdctrls.h"

namespace {

const char* const kSementeMalharia[] = {
    "INSERT INTO NATUREZA_001 (NATUREZA, CFOP, DESCRICAO, TIPO, TP_BASE, ATIVO, DUPLI, ICMS, PIS_COFINS, ALIQUOTA, "
    "SUBST_TRIB, NAT_CONT, MENSAGEM) VALUES ('6902', '6.902', 'RETORNO DE INDUSTRIALIZACAO', 'R', '1', 'S', 'N', "
    "'0', 'N', 0, 'N', 'F02', 'RETORNO DE MALHA INDUSTRIALIZADA')",
    "INSERT INTO NAT_CONTA_001 (CODIGO, TIPO, CONTA_D, CONTA_C) VALUES ('F02', 'VF', '', '316')",
    "INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, UNIDADE, CODFIS, CODTRI, ORIGEM, PRE_MEDIO) VALUES ('MALHA2', "
    "'MALHA MEIA MALHA', 'KG', '101', '00', '0', 10)",
    "INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, UNIDADE, CODFIS, CODTRI, ORIGEM, PRE_MEDIO) VALUES ('FIO1', "
    "'FIO ALGODAO 30/1', 'KG', '101', '00', '0', 7)",
    "INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, UNIDADE, CODFIS, CODTRI, ORIGEM, PRE_MEDIO) VALUES ('FIO2', "
    "'FIO POLIESTER 150', 'KG', '101', '00', '0', 8)",
    "INSERT INTO COMP_MATERIAL_001 (MATERIAL, COR, CODIGO, PERC, ORDEM) VALUES ('MALHA2', '01', 'FIO1', 40, 1)",
    "INSERT INTO COMP_MATERIAL_001 (MATERIAL, COR, CODIGO, PERC, ORDEM) VALUES ('MALHA2', '01', 'FIO2', 60, 2)",
    "INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, ATIVO) VALUES ('MALHA2', '01', '000000', 'FAT', 'S')",
    "INSERT INTO PA_MALHA_001 (CODIGO, NUM_OF, QTDE_TOTAL, FATURADO) VALUES ('MALHA2', '0', 20, 0)",
    "INSERT INTO OF_MALHA_001 (NUM_OF, MATERIAL, CLIENTE, LOTE) VALUES ('000500', 'MALHA2', '00101', 'CLI-77')",
    "INSERT INTO NFTERCEIROS_001 (DOCTO, CODCLI, DATA) VALUES ('Y1', '00101', '2024-03-01')",
    "INSERT INTO NFTERCEIROS_001 (DOCTO, CODCLI, DATA) VALUES ('Y2', '00101', '2024-03-02')",
    "INSERT INTO NFT_ITEN_001 (DOCTO, CODCLI, CODIGO, LOTE, MARCA, ESTOQUE_FISICO, QTDE_DEVOL, UNITARIO) VALUES "
    "('Y1', '00101', 'FIO1', 'A1', 'COATS', 3, 0, 10)",
    "INSERT INTO NFT_ITEN_001 (DOCTO, CODCLI, CODIGO, LOTE, MARCA, ESTOQUE_FISICO, QTDE_DEVOL, UNITARIO) VALUES "
    "('Y2', '00101', 'FIO1', 'A2', 'COATS', 8, 0, 10)",
    "INSERT INTO NFT_ITEN_001 (DOCTO, CODCLI, CODIGO, LOTE, MARCA, ESTOQUE_FISICO, QTDE_DEVOL, UNITARIO) VALUES "
    "('Y2', '00101', 'FIO2', 'B1', 'RHODIA', 20, 0, 12)",
};

}  // namespace

class FatMalhariaTest : public FaturamentoTest {
protected:
  void SetUp() override {
    FaturamentoTest::SetUp();
    if (IsSkipped()) return;
    for (const char* s : kSementeMalharia) Sql(s);
    Parametro("MAL", 30, "N");
    Parametro("MAL", 40, "N");
    Parametro("MAT", 120, "N");
  }

  // "&Incluir", customer 00101 with nature 6902, and 10 kg of MALHA2 returned by "Baixa Auto.".
  vcl::TForm* Retorno() {
    Entra("MASTER");
    vcl::TForm* f = AbreTela("modBilling", "TfmFatMalharia");
    EXPECT_NE(f, nullptr) << Mensagens();
    if (!f) return nullptr;
    Clica(f, "btnMIncluir");
    Texto(f, "edtMCodCliente", "00101");
    Foca(f, "edtMNatureza");
    Texto(f, "edtMNatureza", "6902");
    Foca(f, "edtMEspecie");
    vcl::TClientDataSet* of = Comp<vcl::TClientDataSet>(f, "TbOf");
    EXPECT_TRUE(of->Locate("MATERIAL", vcl::Variant(vcl::String("MALHA2"))));
    Comp<TVXCurrEdit>(f, "edtQtdeOF")->SetValue(10);
    Clica(f, "SpeedButton2");
    return f;
  }
  std::string Itens(vcl::TForm* f) {
    std::string r;
    vcl::TClientDataSet* t = Comp<vcl::TClientDataSet>(f, "TbItens");
    for (t->First(); !t->Eof(); t->Next())
      r += std::string(t->FieldByName("Ordem")->AsString()) + "|" + std::string(t->FieldByName("Ord_Obs")->AsString()) +
           "|" + std::string(t->FieldByName("Codigo")->AsString()) + "|" +
           std::string(t->FieldByName("Empenho")->AsString()) + "|" + vcl::FormatFloat("0.00", t->FieldByName("Qtde")->AsFloat()) +
           "|" + vcl::FormatFloat("0.00", t->FieldByName("Valor")->AsFloat()) + "|" +
           std::string(t->FieldByName("Lote")->AsString()) + "\n";
    return r;
  }
  std::string Saldos() {
    return Linhas("SELECT LOTE, QTDE_DEVOL FROM NFT_ITEN_001 ORDER BY LOTE") +
           Valor("SELECT FATURADO FROM PA_MALHA_001");
  }
};

// 10 kg of fabric: FIO1 needs 4,00 (3,00 from the smaller lot, 1,00 from the other), FIO2 6,00. Nothing
// is written before "Confirmar"; then the invoice "M" with its priced yarn lines, reference lines and
// fabric text lines, the lots written off, the output charged and the accounting posted.
TEST_P(FatMalhariaTest, RetornoConsomeFioPelaComposicao) {
  vcl::TForm* f = Retorno();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Itens(f),
            "2|0|FIO1|N|3,00|30,00|A1\n2|2|FIO1|O|0,00|0,00|000000\n3|2|MALHA2|O|3,00|0,00|0\n"
            "3|0|FIO1|N|1,00|10,00|A2\n3|3|FIO1|O|0,00|0,00|000000\n4|3|MALHA2|O|1,00|0,00|0\n"
            "4|0|FIO2|N|6,00|72,00|B1\n4|4|FIO2|O|0,00|0,00|000000\n5|4|MALHA2|O|6,00|0,00|0\n")
      << Mensagens();
  // the entry holds the consumption: the lots and the output are untouched, the list shows it taken
  EXPECT_EQ(Saldos(), "A1|0\nA2|0\nB1|0\n0");
  EXPECT_DOUBLE_EQ(Comp<vcl::TClientDataSet>(f, "TbOf")->FieldByName("SALDO")->AsFloat(), 10);
  EXPECT_DOUBLE_EQ(Comp<TVXCurrEdit>(f, "edtMPeso_Bruto")->Value(), 10);

  driver->Clear();
  driver->Answer(vcl::mbYes);  // Faturar a Nota?
  Clica(f, "btnMConfirma");
  EXPECT_EQ(Mensagens(), "Faturar a Nota?\n");
  EXPECT_EQ(Linhas("SELECT FATURA, TIPFAT, NATUREZA, CODCLI, COBCLI, VALOR, PESOB FROM NOTA_001"),
            "000001|M|6902|00101|00101|112|10\n");
  EXPECT_EQ(Linhas("SELECT ORDEM, ORD_PED, CODIGO, EMPENHO, PEDIDO, NOTA_CLIENTE, DESCRICAO FROM NOTAITEN_001 WHERE "
                   "CODIGO <> '9999900' ORDER BY ORDEM, EMPENHO, CODIGO"),
            "2|0|FIO1|N|MAL100|Y1|FIO ALGODAO 30/1 (MALHA2)\n"
            "2|2|FIO1|O|||Ref. Sua N.F.: Y1 de: 01/03/2024. Lote: A1. Marca: COATS\n"
            "3|0|FIO1|N|MAL100|Y2|FIO ALGODAO 30/1 (MALHA2)\n"
            "3|3|FIO1|O|||Ref. Sua N.F.: Y2 de: 02/03/2024. Lote: A2. Marca: COATS\n"
            "3|2|MALHA2|O|MAL150|COBNAO|MALHA MEIA MALHA - Lote Cli.: CLI-77\n"
            "4|0|FIO2|N|MAL100|Y2|FIO POLIESTER 150 (MALHA2)\n"
            "4|4|FIO2|O|||Ref. Sua N.F.: Y2 de: 02/03/2024. Lote: B1. Marca: RHODIA\n"
            "4|3|MALHA2|O|MAL150|COBNAO|MALHA MEIA MALHA - Lote Cli.: CLI-77\n"
            "5|4|MALHA2|O|MAL150|COBNAO|MALHA MEIA MALHA - Lote Cli.: CLI-77\n");
  EXPECT_EQ(Saldos(), "A1|3\nA2|1\nB1|6\n10");
  EXPECT_EQ(Linhas("SELECT NUMERO, CONTA_D, CONTA_C, VALOR FROM CONTABIL_001"), "000001|112|316|112\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM RECEBER_001"), "0");
  EXPECT_FALSE(Comp<vcl::TControl>(f, "btnMConfirma")->Enabled());
}

// A confirmation that fails writes nothing and frees its number, the entry stays to be confirmed again;
// a lot consumed elsewhere meanwhile is refused rather than written off below zero.
TEST_P(FatMalhariaTest, FalhaNaConfirmacaoNaoDeixaNada) {
  Sql("ALTER TABLE NOTAITEN_001 ADD CONSTRAINT CK_NOTAITEN_MAL CHECK (CODIGO <> 'FIO2')");
  vcl::TForm* f = Retorno();
  ASSERT_NE(f, nullptr);
  driver->Clear();
  driver->Answer(vcl::mbYes);
  Clica(f, "btnMConfirma");
  std::string m = Mensagens();
  EXPECT_EQ(m.rfind("Faturar a Nota?\nProblemas na Gravação da Nota Fiscal.\n\n", 0), 0u) << m;
  EXPECT_NE(m.find("Problema na ALIQUOTA da Natureza!"), std::string::npos) << m;
  for (const char* t : {"NOTA_001", "NOTAITEN_001", "CONTABIL_001", "NOTA_NUMERO_001"})
    EXPECT_EQ(Valor(std::string("SELECT COUNT(*) FROM ") + t), "0") << t;
  EXPECT_EQ(Saldos(), "A1|0\nA2|0\nB1|0\n0");
  EXPECT_TRUE(Comp<vcl::TControl>(f, "btnMConfirma")->Enabled());
  EXPECT_EQ(Comp<vcl::TClientDataSet>(f, "TbItens")->RecordCount(), 9);

  Sql("ALTER TABLE NOTAITEN_001 DROP CONSTRAINT CK_NOTAITEN_MAL");
  Sql("UPDATE NFT_ITEN_001 SET QTDE_DEVOL = 2 WHERE LOTE = 'A1'");  // another station took 2 of its 3 kg
  driver->Clear();
  driver->Answer(vcl::mbYes);
  Clica(f, "btnMConfirma");
  m = Mensagens();
  EXPECT_NE(m.find("Saldo insuficiente do fio FIO1, lote A1, nota Y1. Refaça o faturamento."), std::string::npos) << m;
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM NOTA_001"), "0");
  EXPECT_EQ(Saldos(), "A1|2\nA2|0\nB1|0\n0");

  Sql("UPDATE NFT_ITEN_001 SET QTDE_DEVOL = 0 WHERE LOTE = 'A1'");
  driver->Answer(vcl::mbYes);
  Clica(f, "btnMConfirma");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM NOTA_001"), "1") << Mensagens();
  EXPECT_EQ(Saldos(), "A1|3\nA2|1\nB1|6\n10");
}

// The nature typed on a returned line is checked on leaving the cell.
TEST_P(FatMalhariaTest, NaturezaDaLinha) {
  vcl::TForm* f = Retorno();
  ASSERT_NE(f, nullptr);
  auto* grade = Comp<TVXDBGrid>(f, "DBGrid2");
  vcl::TClientDataSet* it = Comp<vcl::TClientDataSet>(f, "TbItens");
  it->First();
  grade->SetSelectedField(it->FieldByName("Natureza"));
  struct Caso {
    const char* valor;
    const char* mensagem;
    const char* fica;
  };
  for (const Caso& c : {Caso{"9999", "Natureza inválida.\n", ""}, Caso{"6902", "", "6902"}}) {
    it->Edit();
    it->FieldByName("Natureza")->SetAsString(c.valor);
    driver->Clear();
    vcl::Word tab = vcl::VK_TAB;
    grade->OnKeyDown(grade, tab, {});
    EXPECT_EQ(Mensagens(), c.mensagem) << c.valor;
    EXPECT_EQ(std::string(it->FieldByName("Natureza")->AsString()), c.fica) << c.valor;
  }
  it->Post();
}

// "Cancelar" drops the entry with what it took; a fabric without active composition adds nothing.
TEST_P(FatMalhariaTest, CancelarEComposicaoAusente) {
  vcl::TForm* f = Retorno();
  ASSERT_NE(f, nullptr);
  driver->Answer(vcl::mbYes);
  Clica(f, "btnMCancelar");
  EXPECT_EQ(Comp<vcl::TClientDataSet>(f, "TbItens")->RecordCount(), 0);
  EXPECT_EQ(Saldos(), "A1|0\nA2|0\nB1|0\n0");
  Sql("UPDATE MAT_ITEN_001 SET ATIVO = 'N'");
  driver->Clear();
  Clica(f, "btnMIncluir");
  Texto(f, "edtMCodCliente", "00101");
  Foca(f, "edtMEspecie");
  ASSERT_TRUE(Comp<vcl::TClientDataSet>(f, "TbOf")->Locate("MATERIAL", vcl::Variant(vcl::String("MALHA2"))));
  Comp<TVXCurrEdit>(f, "edtQtdeOF")->SetValue(10);
  Clica(f, "SpeedButton2");
  EXPECT_NE(Mensagens().find("Composição da malha não cadastrada ou cor inativa.\r\nCódigo: MALHA2"), std::string::npos)
      << Mensagens();
  EXPECT_EQ(Comp<vcl::TClientDataSet>(f, "TbItens")->RecordCount(), 0);
}

// "Devolução de Fio": a quantity out of the lot's balance is refused; the yarn returned is priced at the
// customer's unit price, named by a reference line, and written off (returned and issued) on confirming.
TEST_P(FatMalhariaTest, DevolucaoDeFio) {
  Entra("MASTER");
  vcl::TForm* f = AbreTela("modBilling", "TfmFatMalharia");
  ASSERT_NE(f, nullptr);
  Clica(f, "btnMIncluir");
  Texto(f, "edtMCodCliente", "00101");
  Foca(f, "edtMNatureza");
  Texto(f, "edtMNatureza", "6902");
  Foca(f, "edtMEspecie");
  vcl::TClientDataSet* fio = Comp<vcl::TClientDataSet>(f, "TbFio");
  ASSERT_EQ(fio->RecordCount(), 3);
  ASSERT_TRUE(fio->Locate("LOTE", vcl::Variant(vcl::String("A1"))));
  for (double q : {0.0, 3.01}) {
    Comp<TVXCurrEdit>(f, "edtQtdeDevol")->SetValue(q);
    driver->Clear();
    ClicaNaAba(f, "BitBtn5");
    EXPECT_EQ(Mensagens(), "Quantidade inválida a ser devolvida.\n") << q;
  }
  EXPECT_EQ(Comp<vcl::TClientDataSet>(f, "TbItens")->RecordCount(), 0);
  Comp<TVXCurrEdit>(f, "edtQtdeDevol")->SetValue(2.5);
  ClicaNaAba(f, "BitBtn5");
  EXPECT_EQ(Itens(f), "2|0|FIO1|N|2,50|25,00|A1\n0|2|2|O|0,00|0,00|000000\n");
  ASSERT_TRUE(fio->Locate("LOTE", vcl::Variant(vcl::String("A1"))));
  EXPECT_DOUBLE_EQ(fio->FieldByName("SALDO")->AsFloat(), 0.5);
  EXPECT_FALSE(Comp<vcl::TTabSheet>(f, "TabCobranca")->TabVisible());
  driver->Clear();
  driver->Answer(vcl::mbYes);
  Clica(f, "btnMConfirma");
  EXPECT_EQ(Linhas("SELECT TIPFAT, VALOR, COBCLI FROM NOTA_001"), "M|25|00101\n") << Mensagens();
  EXPECT_EQ(Linhas("SELECT LOTE, QTDE_DEVOL, QTDE_BAIXA FROM NFT_ITEN_001 WHERE LOTE = 'A1'"), "A1|2,5|2,5\n");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM NOTAITEN_001 WHERE CODIGO = '2'"),
            "Ref. Sua N.F.: Y1 de: 01/03/2024. Lote: A1. Marca: COATS");
}

// "Cobrança de Indust.": fabric lines of earlier invoices charged at the price table's column; two rows
// of the same fabric make one service line, each invoice one reference line; the fabric lines are marked
// charged and the instalments written only by the confirmation.
// The charge of industrialisation: fabric lines of earlier invoices charged at the table's price, and
// the invoice with its instalment.
class FatMalhariaCobrancaTest : public FatMalhariaTest {
protected:
  void Cobra(bool revisa) {
    for (const char* s : {
             "UPDATE MATERIAL_001 SET GRUPO = '150' WHERE CODIGO = 'MALHA2'",
             "INSERT INTO NATUREZA_001 (NATUREZA, CFOP, DESCRICAO, TIPO, TP_BASE, ATIVO, DUPLI, ICMS, PIS_COFINS, "
             "ALIQUOTA, SUBST_TRIB, NAT_CONT) VALUES ('6124', '6.124', 'INDUSTRIALIZACAO', 'S', '1', 'S', 'S', '1', 'N', "
             "12, 'N', 'F01')",
             "INSERT INTO REGIAO_001 (REGIAO, DESCRICAO) VALUES ('T01', 'TABELA MALHARIA')",
             "INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO, PRECO_00, PRECO_28, DATA) "
             "VALUES ('T01', '', '', '', 'MALHA2', '', '', 3.5, 0, '2024-03-01')",
             "UPDATE ENTIDADE_001 SET TABELA = 'T01' WHERE CODCLI = '00101'",
             "INSERT INTO NOTA_001 (FATURA, CODCLI, COBCLI, IMPRESSO, TIPFAT) VALUES ('000090', '00101', '00101', 'S', "
             "'M')",
             "INSERT INTO NOTA_001 (FATURA, CODCLI, COBCLI, IMPRESSO, TIPFAT) VALUES ('000091', '00101', '00101', 'S', "
             "'M')",
             "INSERT INTO NOTAITEN_001 (FATURA, CODIGO, ORDEM, QTDE, TIPO, EMPENHO) VALUES ('000090', 'MALHA2', 1, 10, "
             "'N', 'N')",
             "INSERT INTO NOTAITEN_001 (FATURA, CODIGO, ORDEM, QTDE, TIPO, EMPENHO) VALUES ('000090', 'MALHA2', 2, 5, "
             "'N', 'N')",
             "INSERT INTO NOTAITEN_001 (FATURA, CODIGO, ORDEM, QTDE, TIPO, EMPENHO) VALUES ('000091', 'MALHA2', 1, 4, "
             "'N', 'N')",
         })
      Sql(s);
    Parametro("FAT", 40, revisa ? "S" : "N");
    Entra("MASTER");
    vcl::TForm* f = AbreTela("modBilling", "TfmFatMalharia");
    ASSERT_NE(f, nullptr);
    Clica(f, "btnMIncluir");
    Texto(f, "edtMCodCliente", "00101");
    Foca(f, "edtMNatureza");
    Texto(f, "edtMNatureza", "6124");
    Foca(f, "edtMEspecie");
    vcl::TClientDataSet* cob = Comp<vcl::TClientDataSet>(f, "TbCob");
    ASSERT_EQ(cob->RecordCount(), 3) << Mensagens();
    EXPECT_DOUBLE_EQ(Comp<TVXCurrEdit>(f, "EdtValorCob")->Value(), 66.5);
    // a term whose column holds no price
    Comp<vcl::TComboBox>(f, "dbPrazo")->SetItemIndex(4);
    Comp<vcl::TComboBox>(f, "dbPrazo")->OnChange(nullptr);
    driver->Clear();
    ClicaNaAba(f, "BitBtn3");
    EXPECT_EQ(Mensagens(), "Material sem preço.\n");
    Comp<vcl::TComboBox>(f, "dbPrazo")->SetItemIndex(0);
    Comp<vcl::TComboBox>(f, "dbPrazo")->OnChange(nullptr);
    for (int i = 0; i < 3; ++i) ClicaNaAba(f, "BitBtn3");
    EXPECT_EQ(cob->RecordCount(), 0);
    EXPECT_EQ(Itens(f),
              "1|0|MALHA2|N|19,00|66,50|000000\n0|1|9999900|O|15,00|0,00|000000\n0|1|9999900|O|4,00|0,00|000000\n");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM NOTAITEN_001 WHERE TIPO = 'S'"), "0");
    driver->Clear();
    driver->Answer(vcl::mbYes);
    if (revisa)  // the instalments shown before they are written: the user moves the due date
      driver->AnswerModal([](vcl::TCustomForm& m) {
        auto* t = dynamic_cast<vcl::TClientDataSet*>(m.FindComponent("TbDupli"));
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->RecordCount(), 1);
        EXPECT_DOUBLE_EQ(t->FieldByName("Valor")->AsFloat(), 66.5);
        t->First();
        t->Edit();
        t->FieldByName("Vencimento")->SetAsDateTime(vcl::EncodeDate(2030, 1, 15));
        t->Post();
        m.SetModalResult(vcl::mrOk);
      });
    Clica(f, "btnMConfirma");
    if (!revisa) EXPECT_EQ(Mensagens(), "Faturar a Nota?\n");
    if (revisa) EXPECT_EQ(Mensagens().find("Faturar a Nota?\n"), 0u) << Mensagens();
    EXPECT_EQ(Linhas("SELECT VALOR, VAL_ICMS, NATUREZA FROM NOTA_001 WHERE TIPFAT = 'M' AND FATURA NOT IN ('000090', "
                     "'000091')"),
              "66,5|7,98|6124\n");
    EXPECT_EQ(Linhas("SELECT DESCRICAO FROM NOTAITEN_001 WHERE EMPENHO = 'O' ORDER BY QTDE"),
              "Ref. NF:  - 000091\nRef. NF:  - 000090\n");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM NOTAITEN_001 WHERE TIPO = 'S' AND FATURA IN ('000090', '000091')"), "3");
    EXPECT_EQ(Linhas("SELECT VALOR2, CODREP FROM RECEBER_001"), "66,5|FR1\n");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM REC_COM_001"), "1");
    if (revisa) EXPECT_EQ(Valor("SELECT COUNT(*) FROM RECEBER_001 WHERE DT_VENCTO = '2030-01-15'"), "1");
  }
};

TEST_P(FatMalhariaCobrancaTest, CobrancaDeIndustrializacao) { Cobra(false); }

// FAT 40 "S": the instalments are shown in their dialog before the invoice is written, as the user
// leaves them.
TEST_P(FatMalhariaCobrancaTest, CobrancaComRevisaoDasDuplicatas) { Cobra(true); }

// "Baixa Man.": the user picks each lot in the yarn balance dialog; a lot issued to the order must be
// used before the others, and a lot already taken by the entry is no longer offered.
TEST_P(FatMalhariaTest, BaixaManualPeloDialogo) {
  Sql("INSERT INTO BAIXA_FIO_001 (NUMERO, DOCTO, CODIGO, LOTE, QTDE) VALUES ('0', 'Y1', 'FIO1', 'A1', 3)");
  Entra("MASTER");
  vcl::TForm* f = AbreTela("modBilling", "TfmFatMalharia");
  ASSERT_NE(f, nullptr);
  Clica(f, "btnMIncluir");
  Texto(f, "edtMCodCliente", "00101");
  Foca(f, "edtMNatureza");
  Texto(f, "edtMNatureza", "6902");
  Foca(f, "edtMEspecie");
  ASSERT_TRUE(Comp<vcl::TClientDataSet>(f, "TbOf")->Locate("MATERIAL", vcl::Variant(vcl::String("MALHA2"))));
  Comp<TVXCurrEdit>(f, "edtQtdeOF")->SetValue(10);
  std::vector<std::string> listas;
  // picks the lot `lote` of the dialog (and records what it offered)
  auto escolhe = [&](const char* lote, bool confirma = true) {
    driver->AnswerModal([&listas, lote, confirma](vcl::TCustomForm& m) {
      auto* q = dynamic_cast<vcl::TClientDataSet*>(m.FindComponent("qryNotaEntrada"));
      ASSERT_NE(q, nullptr);
      std::string l;
      for (q->First(); !q->Eof(); q->Next())
        l += std::string(q->FieldByName("LOTE")->AsString()) + ":" + std::string(q->FieldByName("RESERVA")->AsString()) +
             ":" + vcl::FormatFloat("0.00", q->FieldByName("SALDO")->AsFloat()) + " ";
      listas.push_back(l);
      ASSERT_TRUE(q->Locate("LOTE", vcl::Variant(vcl::String(lote))));
      vcl::UserClick(dynamic_cast<vcl::TControl*>(m.FindComponent("btnConfirma")));
      if (!confirma) {
        // refused: the reserved lot is taken instead
        ASSERT_TRUE(q->Locate("LOTE", vcl::Variant(vcl::String("A1"))));
        vcl::UserClick(dynamic_cast<vcl::TControl*>(m.FindComponent("btnConfirma")));
      }
    });
  };
  driver->Clear();
  escolhe("A2", false);  // FIO1: 4,00, of which the reserved A1 gives 3,00
  escolhe("A2");         // the remaining 1,00 from A2
  escolhe("B1");         // FIO2: 6,00
  ClicaNaAba(f, "BitBtn8");
  const std::string m = Mensagens();
  EXPECT_NE(m.find("OP 0 com fios reservados. Utilize o lote reservado.\n"), std::string::npos) << m;
  EXPECT_EQ(listas, (std::vector<std::string>{"A1:S:3,00 A2:N:8,00 ", "A2:N:8,00 ", "B1:N:20,00 "}));
  EXPECT_EQ(Itens(f),
            "1|0|FIO1|N|3,00|30,00|A1\n1|1|FIO1|O|0,00|0,00|000000\n2|1|MALHA2|O|3,00|0,00|0\n"
            "2|0|FIO1|N|1,00|10,00|A2\n2|2|FIO1|O|0,00|0,00|000000\n3|2|MALHA2|O|1,00|0,00|0\n"
            "3|0|FIO2|N|6,00|72,00|B1\n3|3|FIO2|O|0,00|0,00|000000\n4|3|MALHA2|O|6,00|0,00|0\n");
}

// "Remessa de Malha": fabric of an earlier invoice shipped, then priced as the yarn its knitting order
// used per kilo plus the service price; an order without total weight is reported, not divided by.
TEST_P(FatMalhariaTest, RemessaDeMalhaComPrecoDoFio) {
  for (const char* s : {
           "INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, UNIDADE, CODFIS, CODTRI, ORIGEM, PRECO) VALUES ('150001', "
           "'MALHA RIBANA', 'KG', '101', '00', '0', 5)",
           "INSERT INTO OF_MALHA_001 (NUM_OF, MATERIAL, CLIENTE, KG_TOTAL) VALUES ('000600', '150001', '00101', 100)",
           "INSERT INTO BAIXA_FIO_001 (NUMERO, DOCTO, CODIGO, LOTE, QTDE) VALUES ('000600', 'Y2', 'FIO2', 'B1', 50)",
           "INSERT INTO REGIAO_001 (REGIAO, DESCRICAO) VALUES ('T01', 'TABELA MALHARIA')",
           "INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO, PRECO_00, DATA) "
           "VALUES ('T01', '', '', '', '150001', '', '', 2, '2024-03-01')",
           "UPDATE ENTIDADE_001 SET TABELA = 'T01' WHERE CODCLI = '00101'",
           "INSERT INTO NOTA_001 (FATURA, CODCLI, COBCLI, IMPRESSO, TIPFAT) VALUES ('000080', '00101', '00101', 'S', "
           "'M')",
           "INSERT INTO NOTAITEN_001 (FATURA, CODIGO, ORDEM, QTDE, TIPO, EMPENHO, LOTE, DESCRICAO) VALUES ('000080', "
           "'150001', 1, 20, 'N', 'N', '000600', 'MALHA RIBANA AZUL')",
       })
    Sql(s);
  Entra("MASTER");
  vcl::TForm* f = AbreTela("modBilling", "TfmFatMalharia");
  ASSERT_NE(f, nullptr);
  Clica(f, "btnMIncluir");
  Texto(f, "edtMCodCliente", "00101");
  Foca(f, "edtMNatureza");
  Texto(f, "edtMNatureza", "6902");
  Foca(f, "edtMEspecie");
  ASSERT_EQ(Comp<vcl::TClientDataSet>(f, "TbBenef")->RecordCount(), 1);
  ClicaNaAba(f, "BitBtn1");
  vcl::TClientDataSet* it = Comp<vcl::TClientDataSet>(f, "TbItens");
  ASSERT_EQ(it->RecordCount(), 1);
  EXPECT_EQ(std::string(it->FieldByName("Descricao")->AsString()), "MALHA RIBANA AZUL");
  EXPECT_DOUBLE_EQ(it->FieldByName("Valor")->AsFloat(), 100);  // 20 at the material's price
  EXPECT_FALSE(Comp<vcl::TTabSheet>(f, "TabTecelagem")->TabVisible());
  Menu(f, "BuscarCusto1");
  EXPECT_DOUBLE_EQ(it->FieldByName("Preco")->AsFloat(), 8);  // 50 / 100 x 12,00 + 2,00
  EXPECT_DOUBLE_EQ(it->FieldByName("Valor")->AsFloat(), 160);
  Sql("UPDATE OF_MALHA_001 SET KG_TOTAL = 0 WHERE NUM_OF = '000600'");
  driver->Clear();
  Menu(f, "BuscarCusto1");
  EXPECT_EQ(Mensagens(), "Peso total da OF 000600 não informado. Impossível calcular o custo do fio.\n");
  EXPECT_DOUBLE_EQ(it->FieldByName("Preco")->AsFloat(), 8);
}

// "Lançar material aplicado": 2,00 of a service priced 10,00 for 50 units moves to a line of the applied
// material (its classification from the colour register named by TIN 110, the state's ICMS rate); the
// invoice value stays 500,00.
TEST_P(FatMalhariaTest, MaterialAplicado) {
  for (const char* s : {
           "UPDATE MATERIAL_001 SET GRUPO = '150' WHERE CODIGO = 'MALHA2'",
           "INSERT INTO NATUREZA_001 (NATUREZA, CFOP, DESCRICAO, TIPO, TP_BASE, ATIVO, DUPLI, ICMS, PIS_COFINS, "
           "ALIQUOTA, SUBST_TRIB) VALUES ('6124', '6.124', 'INDUSTRIALIZACAO', 'S', '1', 'S', 'N', '1', 'N', 12, 'N')",
           "INSERT INTO REGIAO_001 (REGIAO, DESCRICAO) VALUES ('T01', 'TABELA MALHARIA')",
           "INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO, PRECO_00, DATA) "
           "VALUES ('T01', '', '', '', 'MALHA2', '', '', 10, '2024-03-01')",
           "UPDATE ENTIDADE_001 SET TABELA = 'T01' WHERE CODCLI = '00101'",
           "INSERT INTO CADCORTIN_001 (CODIGO, DESCRICAO, COD_CLAFIS, COD_CLATRIB, ORIGEM) VALUES ('AP01', "
           "'ACABAMENTO APLICADO', '101', '00', '0')",
           "INSERT INTO NOTA_001 (FATURA, CODCLI, COBCLI, IMPRESSO, TIPFAT) VALUES ('000090', '00101', '00101', 'S', "
           "'M')",
           "INSERT INTO NOTAITEN_001 (FATURA, CODIGO, ORDEM, QTDE, TIPO, EMPENHO, DESCRICAO) VALUES ('000090', 'MALHA2', "
           "1, 50, 'N', 'N', 'MALHA MEIA MALHA')",
       })
    Sql(s);
  Parametro("TIN", 110, "AP01");
  Entra("MASTER");
  vcl::TForm* f = AbreTela("modBilling", "TfmFatMalharia");
  ASSERT_NE(f, nullptr);
  Clica(f, "btnMIncluir");
  Texto(f, "edtMCodCliente", "00101");
  Foca(f, "edtMNatureza");
  Texto(f, "edtMNatureza", "6124");
  Foca(f, "edtMEspecie");
  driver->AnswerInput("2,00");
  Menu(f, "Lanarmaterialaplicado1");
  vcl::TClientDataSet* it = Comp<vcl::TClientDataSet>(f, "TbItens");
  std::string r;
  for (it->First(); !it->Eof(); it->Next())
    if (it->FieldByName("Empenho")->AsString() == "N")
      r += std::string(it->FieldByName("Mat_Apl")->AsString()) + "|" +
           vcl::FormatFloat("0.00", it->FieldByName("Preco")->AsFloat()) + "|" +
           vcl::FormatFloat("0.00", it->FieldByName("Valor")->AsFloat()) + "|" +
           vcl::FormatFloat("0.00", it->FieldByName("Perc_ICMS")->AsFloat()) + "|" +
           std::string(it->FieldByName("Descricao")->AsString()) + "\n";
  EXPECT_EQ(r, "N|8,00|400,00|0,00|MALHA MEIA MALHA - SERVICO DE INDUSTRIALIZACAO\n"
               "S|2,00|100,00|12,00|MALHA MEIA MALHA - ACABAMENTO APLICADO\n")
      << Mensagens();
}

VX_DB_SERVERS(FatMalhariaTest);
VX_DB_SERVERS(FatMalhariaCobrancaTest);
