// The dye-house service invoicing screen on the billing company: a FAL of customer 00101 with one
// roll group of 100 kg in colour AZ01, charged by the price table T01 with an extra service and a
// chargeable flow phase, and returned against the customer's fabric invoice 5001. The FAL list and its
// refusals, the two invoices written end to end, a confirmation that fails after both numbers were
// taken, and a payment term without a price column.
#include <gtest/gtest.h>

#include "Faturamento.h"
#include "vcl/comctrls.h"
#include "vcl/controls.h"
#include "vcl/dbgrids.h"
#include "vcl/extctrls.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"

namespace {

double NumTng(std::string s) {
  for (char& c : s)
    if (c == ',') c = '.';
  return s.empty() ? 0 : std::stod(s);
}

const char* const kSementeTinturaria[] = {
    // the charge nature bears receivables and ICMS; the return nature neither
    "INSERT INTO NATUREZA_001 (NATUREZA, CFOP, DESCRICAO, TIPO, TP_BASE, ATIVO, DUPLI, ICMS, PIS_COFINS, ALIQUOTA, "
    "SUBST_TRIB, NAT_CONT, MENSAGEM) VALUES ('6124', '6.124', 'INDUSTRIALIZACAO PARA OUTRA EMPRESA', 'S', '1', 'S', "
    "'S', '1', 'N', 12, 'N', 'F01', 'SERVICO DE TINGIMENTO')",
    "INSERT INTO NATUREZA_001 (NATUREZA, CFOP, DESCRICAO, TIPO, TP_BASE, ATIVO, DUPLI, ICMS, PIS_COFINS, ALIQUOTA, "
    "SUBST_TRIB, NAT_CONT, MENSAGEM, CLAFIS, CLATRIB) VALUES ('6902', '6.902', 'RETORNO DE INDUSTRIALIZACAO', 'R', "
    "'1', 'S', 'N', '0', 'N', 0, 'N', 'F02', 'RETORNO DA MALHA', '101', '41')",
    "INSERT INTO NAT_CONTA_001 (CODIGO, TIPO, CONTA_D, CONTA_C) VALUES ('F02', 'VF', '315', '')",
    "INSERT INTO CADCORTIN_001 (CODIGO, DESCRICAO, COD_CLAFIS, COD_CLATRIB, ORIGEM) VALUES ('AZ01', 'AZUL ROYAL', "
    "'101', '00', '0')",
    "INSERT INTO VARIANTE_001 (CODIGO, DESCRICAO) VALUES ('01', 'CLARO')",
    "INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, UNIDADE, UNI_VOZUV, ATIVO, CODFIS, CODTRIB, TRIB_IPI, TRIB_PIS, "
    "TRIB_COFINS, ORIGEM, CODSPED) VALUES ('MALHA1', 'MALHA PENTEADA', 'KG', 'KG', 'S', '101', '00', '99', '02', '02', "
    "'0', '01')",
    "INSERT INTO REGIAO_001 (REGIAO, DESCRICAO, COM1, COM2, PADRAO) VALUES ('T01', 'TABELA TINTURARIA', 2, 1, 'N')",
    "INSERT INTO REGIAO_001 (REGIAO, DESCRICAO, COM1, COM2, PADRAO) VALUES ('T02', 'TABELA ESPECIAL', 5, 1, 'N')",
    "INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO, PRECO_00, DATA) VALUES "
    "('T01', '01', '', 'AZ01', '', '', '', 8.5, '2024-03-01')",
    // the lot: concluded, one roll group of the customer's fabric invoice 5001
    "INSERT INTO FAL_001 (NUMERO, CLIENTE, DATA_INI, PARTIDA, COR, VARIANTE, TIPO, TABPRECO, PRAZO) VALUES "
    "('F000001', '00101', '2024-03-10', 'P001', 'AZ01', '01', '1', 'T01', '00')",
    "INSERT INTO FAL_ITEN_001 (FAL, CODIGO, LOTE, PESO, ROLO, NOTA, FLUXO, FATURADO) VALUES ('F000001', 'MALHA1', "
    "'L1', 100, 4, '5001', 'FL1', 'N')",
    "INSERT INTO PROCESSO_TIN_001 (FAL, FASE, CONCLUIDO) VALUES ('F000001', 'TI', 'S')",
    // a second concluded lot of the same customer, and a pending one
    "INSERT INTO FAL_001 (NUMERO, CLIENTE, DATA_INI, PARTIDA, COR, VARIANTE, TIPO, TABPRECO, PRAZO) VALUES "
    "('F000002', '00101', '2024-03-11', 'P002', 'AZ01', '01', '1', 'T02', '00')",
    "INSERT INTO FAL_ITEN_001 (FAL, CODIGO, LOTE, PESO, ROLO, NOTA, FATURADO) VALUES ('F000002', 'MALHA1', 'L2', 50, "
    "2, '5001', 'N')",
    "INSERT INTO PROCESSO_TIN_001 (FAL, FASE, CONCLUIDO) VALUES ('F000002', 'TI', 'S')",
    "INSERT INTO FAL_001 (NUMERO, CLIENTE, DATA_INI, PARTIDA, COR, VARIANTE, TIPO, TABPRECO, PRAZO) VALUES "
    "('F000003', '00101', '2024-03-12', 'P003', 'AZ01', '01', '1', 'T01', '00')",
    "INSERT INTO FAL_ITEN_001 (FAL, CODIGO, LOTE, PESO, ROLO, NOTA, FATURADO) VALUES ('F000003', 'MALHA1', 'L3', 30, "
    "1, '5001', 'N')",
    "INSERT INTO PROCESSO_TIN_001 (FAL, FASE, CONCLUIDO) VALUES ('F000003', 'TI', 'S')",
    "INSERT INTO PROCESSO_TIN_001 (FAL, FASE, CONCLUIDO) VALUES ('F000003', 'RA', 'N')",
    // a lot of another customer
    "INSERT INTO FAL_001 (NUMERO, CLIENTE, DATA_INI, PARTIDA, COR, VARIANTE, TIPO, TABPRECO, PRAZO) VALUES "
    "('F000009', '00102', '2024-03-10', 'P009', 'AZ01', '01', '1', 'T01', '00')",
    // the two services: one typed on the lot, one chargeable phase of the flow with the customer's price
    "INSERT INTO FASE_001 (CODIGO, DESCRICAO, COBRAR) VALUES ('LAV', 'LAVAGEM', 'N')",
    "INSERT INTO FASE_001 (CODIGO, DESCRICAO, COBRAR) VALUES ('RA', 'RAMAGEM', 'S')",
    "INSERT INTO TABELA_001 (NUMERO, CODIGO, PARTE, SETOR, PRECO) VALUES ('FAL', 'F000001', '01', 'LAV', 1.5)",
    "INSERT INTO ROTEIRO_001 (CODIGO, ORDEM, FASE) VALUES ('FL1', 1, 'RA')",
    "INSERT INTO TABPRE_SERV_001 (FASE, CODCLI, CUSTO) VALUES ('RA', '00101', 0.75)",
    // the customer's fabric invoice: 150 kg at 20.00, nothing returned yet
    "INSERT INTO NFTIN_001 (NOTA, CLIENTE, SERIE, DATA_LAN, NATUREZA, DANFE, EMISSOR) VALUES ('5001', '00101', '1', "
    "'2024-03-05', '5901', '41240344555666000177550010000050011000050010', '00101')",
    "INSERT INTO NFITIN_001 (NOTA, CODCLI, CODIGO, LOTE, ORDEM, DESCRICAO, PESO_NOTA, PESO_REAL, PESO_DEVOL, "
    "PESO_FATUR, VALOR, ROLOS, CLAFIS) VALUES ('5001', '00101', 'MALHA1', 'L1', 1, 'MALHA PENTEADA CRUA', 150, 0, 0, "
    "0, 20, 6, '101')",
};

}  // namespace

class FatTngCobDevTest : public FaturamentoTest {
protected:
  void SetUp() override {
    FaturamentoTest::SetUp();
    if (IsSkipped()) return;
    for (const char* s : kSementeTinturaria) Sql(s);
  }

  vcl::TForm* Tela() {
    Entra("MASTER");
    vcl::TForm* f = AbreTela("modBilling", "TfmFatTngCobDev");
    EXPECT_NE(f, nullptr) << Mensagens();
    return f;
  }
  vcl::TClientDataSet* Dados(vcl::TForm* f, const char* nome) { return Comp<vcl::TClientDataSet>(f, nome); }
  double Numero(vcl::TForm* f, const char* nome) { return Comp<TVXCurrEdit>(f, nome)->Value(); }

  // The FAL numbers listed for the customer, "|"-joined.
  std::string Lista(vcl::TForm* f) {
    std::string r;
    vcl::TClientDataSet* t = Dados(f, "TbConsulta");
    for (t->First(); !t->Eof(); t->Next())
      r += std::string(r.empty() ? "" : "|") + std::string(t->FieldByName("NUMERO")->AsString()) +
           std::string(t->FieldByName("SEL")->AsString());
    return r;
  }
  // Consults customer 00101's concluded FALs and ticks the first one.
  void Seleciona(vcl::TForm* f) {
    Texto(f, "EdtCodConsCli", "00101");
    Clica(f, "BitBtn7");
    vcl::TClientDataSet* t = Dados(f, "TbConsulta");
    ASSERT_TRUE(t->Locate("NUMERO", vcl::Variant(vcl::String("F000001"))));
    t->Edit();
    t->FieldByName("SEL")->SetAsString("S");
    t->Post();
  }
  // "Faturar", then the two natures and due days 0 and 30.
  void Fatura(vcl::TForm* f) {
    Clica(f, "BitBtn8");
    Texto(f, "edtGNatureza", "6124");
    Texto(f, "EdtNatDev", "6902");
    Texto(f, "edtGVencimento1", "30");
    Foca(f, "edtGEspecie");
  }
  std::string Contagens() {
    std::string r;
    for (const char* t : {"NOTA_001", "NOTAITEN_001", "NOTA_REF_001", "RECEBER_001", "REC_COM_001", "CONTABIL_001",
                          "NOTA_NUMERO_001"})
      r += std::string(t) + "=" + Valor(std::string("SELECT COUNT(*) FROM ") + t) + " ";
    r += "FATURADOS=" + Valor("SELECT COUNT(*) FROM FAL_ITEN_001 WHERE FATURADO = 'S'");
    r += " DEVOLVIDO=" + Valor("SELECT PESO_DEVOL FROM NFITIN_001");
    return r;
  }
};

// The FAL list: by status, by typed FAL numbers (ticked), refusing a FAL of another customer.
TEST_P(FatTngCobDevTest, ListaDeFALs) {
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  driver->Clear();
  Clica(f, "BitBtn7");
  EXPECT_EQ(Mensagens(), "Escolha um cliente para fazer a consulta.\n");
  Texto(f, "EdtCodConsCli", "00101");
  EXPECT_EQ(Comp<vcl::TCustomEdit>(f, "EdtNomeConsCli")->Text(), "CONFECCOES PARANA LTDA");
  struct Caso {
    int status;
    const char* lista;
  };
  for (const Caso& c : {Caso{0, "F000001N|F000002N"}, Caso{1, "F000001N|F000002N|F000003N"}, Caso{2, ""},
                        Caso{3, ""}}) {
    Comp<vcl::TRadioGroup>(f, "RgStatus")->SetItemIndex(c.status);
    Clica(f, "BitBtn7");
    EXPECT_EQ(Lista(f), c.lista) << c.status;
  }
  Comp<vcl::TRadioGroup>(f, "RgStatus")->SetItemIndex(0);
  // a typed FAL narrows the list to it, ticked; one of another customer is refused
  Texto(f, "EdtFAL", "F000002");
  Foca(f, "DtEmiIni");
  EXPECT_EQ(Lista(f), "F000002S");
  driver->Clear();
  Texto(f, "EdtFAL", "F000009");
  Foca(f, "DtEmiIni");
  EXPECT_EQ(Mensagens(), "FAL com cliente diferente do selecionado. \r\nImpossível continuar.\n");
  EXPECT_EQ(Lista(f), "F000002S");
  // two FALs whose price tables pay other commissions are not invoiced together
  Clica(f, "BitBtn7");
  vcl::TClientDataSet* t = Dados(f, "TbConsulta");
  for (t->First(); !t->Eof(); t->Next()) {
    t->Edit();
    t->FieldByName("SEL")->SetAsString("S");
    t->Post();
  }
  driver->Clear();
  Clica(f, "BitBtn8");
  EXPECT_EQ(Mensagens(), "Impossível faturar FALs com Tabelas de preços diferentes.\n");
  EXPECT_TRUE(Comp<vcl::TTabSheet>(f, "TabSheet1")->TabVisible());
  EXPECT_FALSE(Comp<vcl::TTabSheet>(f, "TabSheet2")->TabVisible());
}

// One FAL charged with its colour and two services, and its fabric returned: two invoices (the
// return first), the receivables with their commissions, the accounting of both, the references and
// the marks on the lot and on the customer's invoice line.
TEST_P(FatTngCobDevTest, FALCobradaEDevolvida) {
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Seleciona(f);
  Fatura(f);
  EXPECT_TRUE(Comp<vcl::TTabSheet>(f, "TabSheet2")->TabVisible()) << Mensagens();
  std::string linhas;
  vcl::TClientDataSet* c = Dados(f, "TbAFaturar");
  for (c->First(); !c->Eof(); c->Next())
    linhas += std::string(c->FieldByName("Ordem")->AsString()) + "|" + std::string(c->FieldByName("Cor")->AsString()) +
              "|" + std::string(c->FieldByName("Tipo")->AsString()) + "|" +
              std::string(c->FieldByName("Natureza")->AsString()) + "|" + vcl::FormatFloat("0.00", c->FieldByName("Valor")->AsFloat()) + "\n";
  EXPECT_EQ(linhas, "0|AZ01|C|6124|850,00\n3|LAV|S|6124|150,00\n3|RA|S|6124|75,00\n");
  ASSERT_EQ(Dados(f, "TbDevol")->RecordCount(), 1);
  EXPECT_EQ(Dados(f, "TbDevol")->FieldByName("Natureza")->AsString(), "6902");
  EXPECT_DOUBLE_EQ(Numero(f, "EdtComFat"), 3);  // the customer's own
  EXPECT_DOUBLE_EQ(Numero(f, "EdtComRec"), 1);  // the price table's, the customer having none

  driver->Clear();
  driver->Answer(vcl::mbYes);  // Faturar a Nota?
  Clica(f, "BitBtn1");
  EXPECT_EQ(Mensagens(), "Faturar a Nota?\n");
  EXPECT_EQ(Linhas("SELECT FATURA, TIPFAT, NATUREZA, CODCLI, COBCLI, CODREP, IMPRESSO FROM NOTA_001 ORDER BY FATURA"),
            "000001|C|6902|00101|00101|FR1|N\n"
            "000002|T|6124|00101||FR1|N\n");
  for (const auto& [sql, esperado] : std::vector<std::pair<std::string, double>>{
           {"SELECT VALOR FROM NOTA_001 WHERE FATURA = '000001'", 2000},
           {"SELECT VALOR FROM NOTA_001 WHERE FATURA = '000002'", 1075},
           {"SELECT BASE_CALC FROM NOTA_001 WHERE FATURA = '000002'", 1075},
           {"SELECT VAL_ICMS FROM NOTA_001 WHERE FATURA = '000002'", 129},
           {"SELECT PESOL FROM NOTA_001 WHERE FATURA = '000002'", 100},
           {"SELECT SUM(VALOR2) FROM RECEBER_001", 1075}})
    EXPECT_NEAR(NumTng(Valor(sql)), esperado, 1e-6) << sql;
  EXPECT_EQ(Linhas("SELECT ORDEM, CODIGO, COR, PEDIDO, LOTE, CLA_FIS, CLA_TRIB, NATUREZA, NOTA_CLIENTE FROM "
                   "NOTAITEN_001 WHERE FATURA = '000002' AND EMPENHO = 'N' ORDER BY ORDEM"),
            "1|MALHA1|AZ01|F000001|L1|101|00|6124|5001\n"
            "2|MALHA1|LAV|F000001|L1|101|00|6124|5001\n"
            "3|MALHA1|RA|F000001|L1|101|00|6124|5001\n");
  EXPECT_EQ(Linhas("SELECT ORDEM, CODIGO, COR, LOTE, CLA_FIS, CLA_TRIB, ORD_PED, NATUREZA FROM NOTAITEN_001 "
                   "WHERE FATURA = '000001' AND EMPENHO = 'N'"),
            "1|MALHA1|0|L1|101|41|1|6902\n");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM NOTAITEN_001 WHERE FATURA = '000001' AND CODIGO = '79000'"),
            "Devol. Ref. NF. 5001 Série 1 De 05/03/2024 - CONFECCOES PARANA LTDA - 44555666000177 - 9012345678");
  EXPECT_EQ(Linhas("SELECT FATURA, DOCTO, MODELO FROM NOTA_REF_001"), "000001|5001|55\n");
  EXPECT_EQ(Linhas("SELECT NUMERO, FATURA, DT_VENCTO, CODREP, TIPFAT FROM RECEBER_001 ORDER BY NUMERO"),
            "000002/1|000002|15/03/2024|FR1|H\n"
            "000002/2|000002|14/04/2024|FR1|H\n");
  EXPECT_EQ(Linhas("SELECT NUMERO, CODREP, COM1, COM2 FROM REC_COM_001 ORDER BY NUMERO"),
            "000002/1|FR1|3|1\n000002/2|FR1|3|1\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM CONTABIL_001 WHERE NUMERO = '000002' AND CONTA_C = '311'"), "1");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM CONTABIL_001 WHERE NUMERO = '000001' AND CONTA_D = '315'"), "1");
  EXPECT_EQ(Linhas("SELECT FATURADO, PESO_DEV, PESO_FATUR FROM FAL_ITEN_001 WHERE FAL = 'F000001'"), "S|100|100\n");
  EXPECT_NEAR(NumTng(Valor("SELECT PESO_DEVOL FROM NFITIN_001")), 100, 1e-6);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO = 'NF 000002 CLIENTE 00101 CFOP 6124 FAL F000001'"), "1");
  // back to the selection with a fresh list: the billed FAL is gone
  EXPECT_TRUE(Comp<vcl::TTabSheet>(f, "TabSheet1")->TabVisible());
  EXPECT_EQ(Lista(f), "F000002N");
}

// The charge's last instalment cannot be written: nothing of either invoice remains, both numbers are
// free again and the screen keeps its lines; once the fault is gone the same entry confirms.
TEST_P(FatTngCobDevTest, FalhaNaConfirmacaoNaoDeixaNada) {
  Sql("ALTER TABLE RECEBER_001 ADD CONSTRAINT CK_RECEBER_TNG CHECK (NUMERO <> '000002/2')");
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Seleciona(f);
  Fatura(f);
  driver->Clear();
  driver->Answer(vcl::mbYes);
  Clica(f, "BitBtn1");
  const std::string m = Mensagens();
  EXPECT_NE(m.find("Inconsistências na gravação da Nota fiscal. Operação abortada. \nConfira os dados e tente "
                   "Novamente.\n"),
            std::string::npos)
      << m;
  EXPECT_EQ(Contagens(),
            "NOTA_001=0 NOTAITEN_001=0 NOTA_REF_001=0 RECEBER_001=0 REC_COM_001=0 CONTABIL_001=0 NOTA_NUMERO_001=0 "
            "FATURADOS=0 DEVOLVIDO=0");
  EXPECT_TRUE(Comp<vcl::TControl>(f, "BitBtn1")->Enabled());
  EXPECT_EQ(Dados(f, "TbAFaturar")->RecordCount(), 3);
  EXPECT_EQ(Dados(f, "TbEmpenho")->RecordCount(), 0);

  Sql("ALTER TABLE RECEBER_001 DROP CONSTRAINT CK_RECEBER_TNG");
  driver->Answer(vcl::mbYes);
  Clica(f, "BitBtn1");
  EXPECT_EQ(Linhas("SELECT FATURA FROM NOTA_001 ORDER BY FATURA"), "000001\n000002\n") << Mensagens();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM RECEBER_001"), "2");
}

// Refusals before anything is written, and a payment term with no price column stops the loading.
TEST_P(FatTngCobDevTest, RecusasAntesDeGravar) {
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Seleciona(f);
  Fatura(f);
  struct Caso {
    const char* campo;
    const char* valor;
    const char* mensagem;
  };
  for (const Caso& c : {Caso{"EdtSerie", "", "Preencha o campo Série da Nota Fiscal.\n"},
                        Caso{"EdtClasse", "ZZZ", "Classe gerencial das duplicatas inválida.\n"},
                        Caso{"EdtCodRep", "ZZ9", "Representante inválido.\n"}}) {
    const std::string antes = Comp<vcl::TCustomEdit>(f, c.campo)->Text();
    Comp<vcl::TCustomEdit>(f, c.campo)->SetText(c.valor);
    driver->Clear();
    Clica(f, "BitBtn1");
    EXPECT_EQ(Mensagens(), c.mensagem) << c.campo;
    Comp<vcl::TCustomEdit>(f, c.campo)->SetText(antes);
  }
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM NOTA_001"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM NOTA_NUMERO_001"), "0");
  Clica(f, "BitBtn2");
  EXPECT_TRUE(Comp<vcl::TTabSheet>(f, "TabSheet1")->TabVisible());

  // a term of 10 days names no price column: the loading stops with a message
  Sql("UPDATE FAL_001 SET PRAZO = '10' WHERE NUMERO = 'F000001'");
  Seleciona(f);
  driver->Clear();
  Clica(f, "BitBtn8");
  EXPECT_EQ(Mensagens(),
            "Prazo de pagamento 10 sem coluna de preço na tabela de preços T01. Impossível continuar.\n");
  EXPECT_FALSE(Comp<vcl::TTabSheet>(f, "TabSheet2")->TabVisible());
  EXPECT_EQ(Dados(f, "TbAFaturar")->RecordCount(), 0);
}

// "Reprocesso": only the return invoice is written (its lines carry the FAL); the FAL is marked billed
// without a charge, receivable or charge posting.
TEST_P(FatTngCobDevTest, ReprocessoSoDevolve) {
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Seleciona(f);
  Fatura(f);
  Comp<vcl::TCheckBox>(f, "CbReproc")->SetChecked(true);
  driver->Clear();
  driver->Answer(vcl::mbYes);  // the reprocess warning
  driver->Answer(vcl::mbYes);  // Faturar a Nota?
  Clica(f, "BitBtn1");
  EXPECT_EQ(Mensagens(),
            "Atenção, você está emitindo a NF com a opção de Reprocesso. Esta opção não gera cobrança. Deseja "
            "Continuar?\nFaturar a Nota?\n");
  EXPECT_EQ(Linhas("SELECT FATURA, TIPFAT FROM NOTA_001"), "000001|C\n");
  EXPECT_EQ(Linhas("SELECT PEDIDO FROM NOTAITEN_001 WHERE EMPENHO = 'N'"), "F000001\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM RECEBER_001"), "0");
  EXPECT_EQ(Linhas("SELECT FATURADO, PESO_DEV FROM FAL_ITEN_001 WHERE FAL = 'F000001'"), "S|100\n");
}

// "Considerar Faturada": with nothing ticked the current FAL is marked without a question; with ticked
// FALs the question comes once and marks them all. No invoice is written.
TEST_P(FatTngCobDevTest, ConsiderarFaturada) {
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Comp<vcl::TRadioGroup>(f, "RgStatus")->SetItemIndex(1);
  Texto(f, "EdtCodConsCli", "00101");
  Clica(f, "BitBtn7");
  vcl::TClientDataSet* t = Dados(f, "TbConsulta");
  ASSERT_TRUE(t->Locate("NUMERO", vcl::Variant(vcl::String("F000002"))));
  driver->Clear();
  Comp<vcl::TMenuItem>(f, "BaixarFAL1")->Click();
  EXPECT_EQ(Mensagens(), "");
  EXPECT_EQ(Linhas("SELECT FAL, FATURADO, PESO_FATUR FROM FAL_ITEN_001 WHERE FATURADO = 'S'"), "F000002|S|50\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO = 'FAL CONSIDERADA FATURADA CLIENTE 00101 FAL F000002'"),
            "1");
  for (const char* fal : {"F000001", "F000003"}) {
    ASSERT_TRUE(t->Locate("NUMERO", vcl::Variant(vcl::String(fal))));
    t->Edit();
    t->FieldByName("SEL")->SetAsString("S");
    t->Post();
  }
  driver->Clear();
  driver->Answer(vcl::mbYes);
  Comp<vcl::TMenuItem>(f, "BaixarFAL1")->Click();
  EXPECT_EQ(Mensagens(), "Todas FALs selecionadas serão consideradas faturadas. Deseja continuar?\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM FAL_ITEN_001 WHERE FATURADO = 'S'"), "3");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM NOTA_001"), "0");
}

// F4 on the return grid searches the customer's open invoice lines: the line chosen replaces the
// return line with its whole open balance; the line already on the return is refused.
TEST_P(FatTngCobDevTest, DevolucaoApontaOutraLinhaDaNota) {
  Sql("INSERT INTO NFITIN_001 (NOTA, CODCLI, CODIGO, LOTE, ORDEM, DESCRICAO, PESO_NOTA, PESO_REAL, PESO_DEVOL, "
      "PESO_FATUR, VALOR, ROLOS, CLAFIS) VALUES ('5001', '00101', 'MALHA1', 'L9', 2, 'MALHA PENTEADA LOTE 9', 40, 0, "
      "10, 0, 22, 2, '101')");
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Seleciona(f);
  Fatura(f);
  auto* grade = Comp<vcl::TDBGrid>(f, "DBGrid3");
  vcl::TClientDataSet* d = Dados(f, "TbDevol");
  ASSERT_EQ(d->RecordCount(), 1);
  grade->SetSelectedField(d->FieldByName("Nota"));
  driver->Clear();
  Escolhe("LOTE", "L9");
  vcl::Word f4 = vcl::VK_F4;
  grade->OnKeyDown(grade, f4, {});
  EXPECT_EQ(std::string(d->FieldByName("Lote")->AsString()) + "|" + std::string(d->FieldByName("Ord_NF")->AsString()) +
                "|" + vcl::FormatFloat("0.00", d->FieldByName("Peso")->AsFloat()) + "|" +
                vcl::FormatFloat("0.00", d->FieldByName("Preco")->AsFloat()) + "|" +
                std::string(d->FieldByName("Natureza")->AsString()),
            "L9|2|30,00|22,00|6902")
      << Mensagens();
  Escolhe("LOTE", "L9");
  f4 = vcl::VK_F4;
  grade->OnKeyDown(grade, f4, {});
  EXPECT_NE(Mensagens().find("Item já selecionado para devolução.\n"), std::string::npos) << Mensagens();
}

// Leaving a cell of the charge grid checks what was typed: a nature that does not exist is emptied, a
// unit that does not exist goes back to the product's, a colour is checked only on supplementary lines.
TEST_P(FatTngCobDevTest, CelulasDaCobrancaConferidas) {
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Seleciona(f);
  Fatura(f);
  auto* grade = Comp<vcl::TDBGrid>(f, "DBGrid1");
  vcl::TClientDataSet* d = Dados(f, "TbAFaturar");
  struct Caso {
    int linha;
    const char* campo;
    const char* valor;
    const char* mensagem;
    const char* fica;
  };
  for (const Caso& c : {Caso{1, "Natureza", "9999", "Natureza inválida.\n", ""},
                        Caso{1, "Natureza", "6124", "", "6124"},
                        Caso{1, "Unidade", "XX", "Unidade inválida.\n", "KG"},
                        Caso{1, "Cor", "ZZ", "", "ZZ"},
                        Caso{2, "Cor", "ZZ", "Cor Inválida.\n", "ZZ"}}) {
    d->SetRecNo(c.linha);
    d->Edit();
    d->FieldByName(c.campo)->SetAsString(c.valor);
    grade->SetSelectedField(d->FieldByName(c.campo));
    driver->Clear();
    vcl::Word tab = vcl::VK_TAB;
    grade->OnKeyDown(grade, tab, {});
    EXPECT_EQ(Mensagens(), c.mensagem) << c.campo << " " << c.valor;
    EXPECT_EQ(d->FieldByName(c.campo)->AsString(), c.fica) << c.campo << " " << c.valor;
  }
}

VX_DB_SERVERS(FatTngCobDevTest);
