// The charge, return and remittance invoicing screen on the billing company: customer 00101's invoice
// 5001 of goods received (two open lines of MALHA1, 150 and 50 kg at 20,00) and a fully returned 5002;
// a production-order step sewn by workshop 00102, a weaving order of mill 00102 and a dye-house order
// of 00101. The document list, a return + charge pair written as two invoices, a confirmation that
// fails after both numbers were taken, a remittance that marks the workshop shipment, the combined
// invoice and the automatic run.
#include <gtest/gtest.h>

#include "CpoBusca.h"
#include "Faturamento.h"
#include "VXDBGrid.h"
#include "vcl/comctrls.h"
#include "vcl/controls.h"
#include "vcl/dbgrids.h"
#include "vcl/extctrls.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"

namespace {

double NumMet(std::string s) {
  for (char& c : s)
    if (c == ',') c = '.';
  return s.empty() ? 0 : std::stod(s);
}

const char* const kSementeRemessa[] = {
    // charge: receivables and ICMS; return and remittance: neither
    "INSERT INTO NATUREZA_001 (NATUREZA, CFOP, DESCRICAO, TIPO, TP_BASE, ATIVO, DUPLI, ICMS, PIS_COFINS, ALIQUOTA, "
    "SUBST_TRIB, NAT_CONT, MENSAGEM) VALUES ('6124', '6.124', 'INDUSTRIALIZACAO PARA OUTRA EMPRESA', 'S', '1', 'S', "
    "'S', '1', 'N', 12, 'N', 'F01', 'SERVICO DE BENEFICIAMENTO')",
    "INSERT INTO NATUREZA_001 (NATUREZA, CFOP, DESCRICAO, TIPO, TP_BASE, ATIVO, DUPLI, ICMS, PIS_COFINS, ALIQUOTA, "
    "SUBST_TRIB, NAT_CONT, MENSAGEM, CLATRIB) VALUES ('6902', '6.902', 'RETORNO DE INDUSTRIALIZACAO', 'R', '1', 'S', "
    "'N', '0', 'N', 0, 'N', 'F02', 'RETORNO DA MALHA', '41')",
    "INSERT INTO NATUREZA_001 (NATUREZA, CFOP, DESCRICAO, TIPO, TP_BASE, ATIVO, DUPLI, ICMS, PIS_COFINS, ALIQUOTA, "
    "SUBST_TRIB, MENSAGEM) VALUES ('5901', '5.901', 'REMESSA PARA INDUSTRIALIZACAO', 'R', '1', 'S', 'N', '0', 'N', 0, "
    "'N', 'REMESSA PARA CONFECCAO')",
    "INSERT INTO NAT_CONTA_001 (CODIGO, TIPO, CONTA_D, CONTA_C) VALUES ('F02', 'VF', '', '315')",
    "INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, UNIDADE, ATIVO, CODFIS, CODTRIB, TRIB_IPI, TRIB_PIS, TRIB_COFINS, "
    "ORIGEM, CODSPED) VALUES ('MALHA1', 'MALHA PENTEADA', 'KG', 'S', '101', '00', '99', '02', '02', '0', '01')",
    "INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, UNIDADE, CODFIS, CODTRI, ORIGEM, PRECO) VALUES ('FIO1', "
    "'FIO PENTEADO 30/1', 'KG', '101', '00', '0', 9)",
    "UPDATE PRODUTO_001 SET PRECO = 12 WHERE CODIGO = 'FAT01'",
    // the customer's invoice of goods received: two open lines; a second invoice already returned
    "INSERT INTO NFTIN_001 (NOTA, CLIENTE, SERIE, DATA, DATA_LAN, NATUREZA, EMISSOR) VALUES ('5001', '00101', '1', "
    "'2024-03-04', '2024-03-05', '5901', '00101')",
    "INSERT INTO NFITIN_001 (NOTA, CODCLI, CODIGO, LOTE, ORDEM, DESCRICAO, PESO_NOTA, PESO_DEVOL, PESO_FATUR, VALOR, "
    "CLAFIS) VALUES ('5001', '00101', 'MALHA1', 'L1', 1, 'MALHA PENTEADA CRUA', 150, 0, 0, 20, '101')",
    "INSERT INTO NFITIN_001 (NOTA, CODCLI, CODIGO, LOTE, ORDEM, DESCRICAO, PESO_NOTA, PESO_DEVOL, PESO_FATUR, VALOR, "
    "CLAFIS) VALUES ('5001', '00101', 'MALHA1', 'L2', 2, 'MALHA PENTEADA CRUA', 50, 0, 0, 20, '101')",
    "INSERT INTO NFTIN_001 (NOTA, CLIENTE, SERIE, DATA, DATA_LAN, NATUREZA, EMISSOR) VALUES ('5002', '00101', '1', "
    "'2024-03-04', '2024-03-05', '5901', '00101')",
    "INSERT INTO NFITIN_001 (NOTA, CODCLI, CODIGO, LOTE, ORDEM, DESCRICAO, PESO_NOTA, PESO_DEVOL, PESO_FATUR, VALOR, "
    "CLAFIS) VALUES ('5002', '00101', 'MALHA1', 'L3', 1, 'MALHA PENTEADA CRUA', 10, 10, 0, 20, '101')",
    // a production order whose sewing step went to workshop 00102 (shipment movement 1)
    "INSERT INTO OF1_001 (NUMERO, CODIGO, PEDIDO, DT_INICIO) VALUES ('000100', 'FAT01', '000000000777', "
    "'2024-03-10')",
    "INSERT INTO PCP_MOV_001 (NUMERO, PARTE, SETOR, CODIGO) VALUES ('000100', '01', 'COS', 'FAT01')",
    "INSERT INTO FACCAO_001 (CODCLI, COR, NUMERO, OP, TAM, CODIGO, PARTE, MOV, QT_ORIG) VALUES ('00102', '01', "
    "'000100', 'COS', 'M', 'FAT01', '01', 1, 30)",
    // a weaving order of mill 00102 and a dye-house order of 00101
    "INSERT INTO TECEL_001 (NUMERO, MALHARIA, DT_INICIO) VALUES ('000200', '00102', '2024-03-11')",
    "INSERT INTO TECEL_ITEN_001 (NUMERO, ITEM, CODIGO, QTDE, QTDE_B, CUSTO) VALUES ('000200', 1, 'FIO1', 100, 40, 5)",
    "INSERT INTO TINTUR_001 (NUMERO, TINTURARIA, DATS) VALUES ('000300', '00101', '2024-03-12')",
    "INSERT INTO TINTUR_ITEN_001 (FLUXO, NUMERO, COR, CODIGO, PESO_LIQUIDO, PRECO, CUSTO) VALUES ('A', '000300', "
    "'AZ', 'FIO1', 80, 0, 4)",
};

}  // namespace

class FatMetCobDevTest : public FaturamentoTest {
protected:
  void SetUp() override {
    FaturamentoTest::SetUp();
    if (IsSkipped()) return;
    for (const char* s : kSementeRemessa) Sql(s);
    Parametro("TIN", 160, "N");
    Parametro("FAT", 50, "S");
  }

  vcl::TForm* Tela() {
    Entra("MASTER");
    vcl::TForm* f = AbreTela("modBilling", "TfmFatMetCobDev");
    EXPECT_NE(f, nullptr) << Mensagens();
    return f;
  }
  vcl::TClientDataSet* Dados(vcl::TForm* f, const char* nome) { return Comp<vcl::TClientDataSet>(f, nome); }
  double Numero(vcl::TForm* f, const char* nome) { return Comp<TVXCurrEdit>(f, nome)->Value(); }

  // The document list: kind, number, partner, sector, part, movement.
  std::string Lista(vcl::TForm* f) {
    std::string r;
    vcl::TClientDataSet* t = Dados(f, "tbDocto");
    for (t->First(); !t->Eof(); t->Next())
      r += std::string(t->FieldByName("TipoDoc")->AsString()) + "|" + std::string(t->FieldByName("Numero")->AsString()) +
           "|" + std::string(t->FieldByName("CodCli")->AsString()) + "|" +
           std::string(t->FieldByName("Setor")->AsString()) + "|" + std::string(t->FieldByName("Mov")->AsString()) +
           "\n";
    return r;
  }
  void Consulta(vcl::TForm* f, int documento, int status = 0) {
    Comp<vcl::TRadioGroup>(f, "rgDocumento")->SetItemIndex(documento);
    Comp<vcl::TRadioGroup>(f, "rgStatus")->SetItemIndex(status);
    ClicaNaAba(f, "btnConsultar");
  }
  void Marca(vcl::TForm* f, const char* numero, const char* campo = "Sel", const char* valor = "S") {
    vcl::TClientDataSet* t = Dados(f, "tbDocto");
    ASSERT_TRUE(t->Locate("Numero", vcl::Variant(vcl::String(numero)))) << numero;
    t->Edit();
    t->FieldByName(campo)->SetAsString(valor);
    t->Post();
  }
  void DuploClique(vcl::TForm* f, const char* numero) {
    ASSERT_TRUE(Dados(f, "tbDocto")->Locate("Numero", vcl::Variant(vcl::String(numero))));
    auto* g = Comp<TVXDBGrid>(f, "DBGridAcesso");
    g->OnDblClick(g);
  }
  // A charge line picked from the customer's invoice line of lot `lote`, then priced as a service.
  void LinhaDeCobranca(vcl::TForm* f, const char* lote, double preco) {
    auto* grade = Comp<TVXDBGrid>(f, "DBGrid1");
    vcl::TClientDataSet* d = Dados(f, "TbItens");
    grade->SetSelectedField(d->FieldByName("Nota"));
    Escolhe("LOTE", lote);
    vcl::Word f4 = vcl::VK_F4;
    grade->OnKeyDown(grade, f4, {});
    d->Edit();
    d->FieldByName("Preco")->SetAsFloat(preco);
    d->Post();
  }
  std::string Contagens() {
    std::string r;
    for (const char* t : {"NOTA_001", "NOTAITEN_001", "RECEBER_001", "REC_COM_001", "CONTABIL_001", "NOTA_NUMERO_001"})
      r += std::string(t) + "=" + Valor(std::string("SELECT COUNT(*) FROM ") + t) + " ";
    r += "DEVOL=" + Valor("SELECT SUM(PESO_DEVOL) FROM NFITIN_001 WHERE NOTA = '5001'");
    r += " FATUR=" + Valor("SELECT SUM(PESO_FATUR) FROM NFITIN_001 WHERE NOTA = '5001'");
    return r;
  }
};

// The list of documents: an incoming invoice once however many lines are open, never one all
// returned; the production, weaving and dye-house orders with their partners; the status filters;
// two documents of different partners are not loaded together; nothing ticked does nothing.
TEST_P(FatMetCobDevTest, ListaDeDocumentos) {
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(Comp<vcl::TCheckBox>(f, "CbBaixaEstoqueCob")->Checked());
  Consulta(f, 0);
  EXPECT_EQ(Lista(f), "NF|5001|00101||0\n");
  struct Caso {
    int status;
    const char* lista;
  };
  for (const Caso& c : {Caso{0, "OB|000300|00101||0\nOP|000100|00102|COS|1\nOT|000200|00102||0\n"},
                        Caso{1, "OB|000300|00101||0\nOP|000100|00102|COS|1\nOT|000200|00102||0\n"}, Caso{2, ""}}) {
    Consulta(f, 1, c.status);
    EXPECT_EQ(Lista(f), c.lista) << c.status;
  }
  Consulta(f, 1);
  driver->Clear();
  Menu(f, "Carregar1");  // nothing ticked
  EXPECT_EQ(Mensagens(), "");
  EXPECT_FALSE(Comp<vcl::TControl>(f, "BitBtn1")->Enabled());
  Marca(f, "000300");
  Marca(f, "000100");
  Menu(f, "Carregar1");
  EXPECT_EQ(Mensagens(), "Para que possa faturar mais de um documento é preciso que\r\ntodos tenham o mesmo cliente.\n");
  EXPECT_EQ(Dados(f, "TbItens")->RecordCount(), 0);
  EXPECT_FALSE(Comp<vcl::TControl>(f, "BitBtn1")->Enabled());
  EXPECT_EQ(Comp<vcl::TPageControl>(f, "PageControl2")->ActivePage(), Comp<vcl::TTabSheet>(f, "TabAcesso"));
  EXPECT_EQ(Dados(f, "tbDocto")->RecordCount(), 3);  // the list is whole again

  // the return CFOP of a row is checked and copied to every row
  Consulta(f, 0);
  Marca(f, "5001", "NatDevol", "9999");
  auto* g = Comp<TVXDBGrid>(f, "DBGridAcesso");
  g->SetSelectedField(Dados(f, "tbDocto")->FieldByName("NatDevol"));
  vcl::Word tab = vcl::VK_TAB;
  driver->Clear();
  g->OnKeyDown(g, tab, {});
  EXPECT_EQ(Mensagens(), "Natureza inválida.\n");
  EXPECT_EQ(Dados(f, "tbDocto")->FieldByName("NatDevol")->AsString(), "");
}

// The customer's goods go back and the service is charged as two invoices (the return first): each
// posts its own accounting once, the charge has receivables and commissions, the customer's invoice
// lines take the returned and charged quantities, and the return names the customer's invoice.
TEST_P(FatMetCobDevTest, DevolucaoECobrancaSeparadas) {
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Consulta(f, 0);
  Marca(f, "5001", "NatDevol", "6902");
  DuploClique(f, "5001");
  vcl::TClientDataSet* dev = Dados(f, "TbDevol");
  ASSERT_EQ(dev->RecordCount(), 2) << Mensagens();
  EXPECT_EQ(dev->FieldByName("Natureza")->AsString(), "6902");
  EXPECT_EQ(Comp<vcl::TCustomEdit>(f, "EdtCliDev")->Text(), "00101");
  // more than the open balance is refused
  dev->Last();
  dev->Edit();
  dev->FieldByName("Qtde")->SetAsFloat(60);
  driver->Clear();
  EXPECT_ANY_THROW(dev->Post());
  EXPECT_EQ(Mensagens(), "Quantidade maior que o saldo.\n");
  dev->FieldByName("Qtde")->SetAsFloat(50);
  dev->Post();

  Texto(f, "edtGNatureza", "6124");
  LinhaDeCobranca(f, "L1", 2.5);
  Texto(f, "edtGVencimento1", "30");
  driver->Clear();
  driver->Answer(vcl::mbYes);  // Faturar a Nota?
  Clica(f, "BitBtn1");
  EXPECT_EQ(Mensagens(), "Faturar a Nota?\n");
  EXPECT_EQ(Linhas("SELECT FATURA, TIPFAT, NATUREZA, CODCLI, COBCLI, CODREP, IMPRESSO FROM NOTA_001 ORDER BY FATURA"),
            "000001|C|6902|00101|00101|FR1|N\n"
            "000002|C|6124|00101||FR1|N\n");
  for (const auto& [sql, esperado] : std::vector<std::pair<std::string, double>>{
           {"SELECT VALOR FROM NOTA_001 WHERE FATURA = '000001'", 4000},
           {"SELECT VALOR FROM NOTA_001 WHERE FATURA = '000002'", 375},
           {"SELECT VAL_ICMS FROM NOTA_001 WHERE FATURA = '000002'", 45},
           {"SELECT PECAS FROM NOTA_001 WHERE FATURA = '000001'", 200},
           {"SELECT SUM(VALOR2) FROM RECEBER_001", 375}})
    EXPECT_NEAR(NumMet(Valor(sql)), esperado, 1e-6) << sql;
  EXPECT_EQ(Linhas("SELECT ORDEM, CODIGO, LOTE, ORD_PED, NATUREZA, NOTA_CLIENTE FROM NOTAITEN_001 WHERE FATURA = "
                   "'000001' AND EMPENHO = 'N' ORDER BY ORDEM"),
            "1|MALHA1|L1|1|6902|5001\n3|MALHA1|L2|2|6902|5001\n");
  EXPECT_EQ(Linhas("SELECT CODIGO, DESCRICAO FROM NOTAITEN_001 WHERE FATURA = '000001' AND EMPENHO = 'O' ORDER BY "
                   "CODIGO"),
            "79000|Devol. Ref. NF. 5001 Série 1 De 05/03/2024 - CONFECCOES PARANA LTDA\n"
            "79002|Devol. Ref. NF. 5001 Série 1 De 05/03/2024 - CONFECCOES PARANA LTDA\n");
  EXPECT_EQ(Linhas("SELECT CODIGO, QTDE, PRECO, NATUREZA, NOTA_CLIENTE, ORD_PED FROM NOTAITEN_001 WHERE FATURA = "
                   "'000002' AND EMPENHO = 'N'"),
            "MALHA1|150|2,5|6124|5001|1\n");
  EXPECT_EQ(Linhas("SELECT NUMERO, DT_VENCTO, CODREP FROM RECEBER_001 ORDER BY NUMERO"),
            "000002/1|15/03/2024|FR1\n000002/2|14/04/2024|FR1\n");
  EXPECT_EQ(Linhas("SELECT NUMERO, CODREP, COM1 FROM REC_COM_001 ORDER BY NUMERO"), "000002/1|FR1|3\n000002/2|FR1|3\n");
  // each invoice posts its own value once: the return its goods, the charge the service
  EXPECT_EQ(Linhas("SELECT NUMERO, CONTA_D, CONTA_C, VALOR FROM CONTABIL_001 ORDER BY NUMERO, CONTA_D, CONTA_C"),
            "000001|112|315|4000\n000002|112|311|375\n000002|321|211|45\n");
  EXPECT_EQ(Linhas("SELECT ORDEM, PESO_DEVOL, PESO_FATUR FROM NFITIN_001 WHERE NOTA = '5001' ORDER BY ORDEM"),
            "1|150|150\n2|50|150\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO LIKE 'FATURAMENTO DA NF 00000%, CLIENTE 00101, NATUREZA %'"),
            "2");
  // back to idle with the screen cleared
  EXPECT_FALSE(Comp<vcl::TControl>(f, "BitBtn1")->Enabled());
  EXPECT_TRUE(Comp<vcl::TControl>(f, "BitBtn4")->Enabled());
  EXPECT_EQ(Dados(f, "TbDevol")->RecordCount(), 0);
}

// The charge's last instalment cannot be written: nothing of either invoice remains, both numbers are
// free again and the entry stays as it was; once the fault is gone the same entry confirms.
TEST_P(FatMetCobDevTest, FalhaNaConfirmacaoNaoDeixaNada) {
  Sql("ALTER TABLE RECEBER_001 ADD CONSTRAINT CK_RECEBER_MET CHECK (NUMERO <> '000002/2')");
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Consulta(f, 0);
  Marca(f, "5001", "NatDevol", "6902");
  DuploClique(f, "5001");
  Texto(f, "edtGNatureza", "6124");
  LinhaDeCobranca(f, "L1", 2.5);
  Texto(f, "edtGVencimento1", "30");
  driver->Clear();
  driver->Answer(vcl::mbYes);
  Clica(f, "BitBtn1");
  const std::string m = Mensagens();
  EXPECT_NE(m.find("Inconsistências na gravação da Nota Fiscal. Operação Abortada. \nConfira os dados e tente "
                   "Novamente.\n"),
            std::string::npos)
      << m;
  EXPECT_NE(m.find("Gravando Duplicatas..."), std::string::npos) << m;
  EXPECT_EQ(Contagens(),
            "NOTA_001=0 NOTAITEN_001=0 RECEBER_001=0 REC_COM_001=0 CONTABIL_001=0 NOTA_NUMERO_001=0 DEVOL=0 FATUR=0");
  EXPECT_TRUE(Comp<vcl::TControl>(f, "BitBtn1")->Enabled());
  EXPECT_EQ(Dados(f, "TbDevol")->RecordCount(), 2);
  EXPECT_EQ(Dados(f, "TbItens")->RecordCount(), 1);

  Sql("ALTER TABLE RECEBER_001 DROP CONSTRAINT CK_RECEBER_MET");
  driver->Answer(vcl::mbYes);
  Clica(f, "BitBtn1");
  EXPECT_EQ(Linhas("SELECT FATURA FROM NOTA_001 ORDER BY FATURA"), "000001\n000002\n") << Mensagens();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM RECEBER_001"), "2");
}

// A workshop step is sent with a remittance invoice ("R") that marks the shipment; the step then
// counts as invoiced in the status filters. A CFOP without receivables writes none.
TEST_P(FatMetCobDevTest, RemessaParaOficina) {
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Consulta(f, 1);
  DuploClique(f, "000100");
  vcl::TClientDataSet* it = Dados(f, "TbItens");
  ASSERT_EQ(it->RecordCount(), 1) << Mensagens();
  EXPECT_EQ(std::string(it->FieldByName("TipoDoc")->AsString()) + "|" + std::string(it->FieldByName("Lote")->AsString()) +
                "|" + std::string(it->FieldByName("Cor")->AsString()) + "|" + std::string(it->FieldByName("Tam")->AsString()) +
                "|" + std::string(it->FieldByName("Pedido")->AsString()),
            "OP|000100|01|M|000000000777");
  EXPECT_DOUBLE_EQ(it->FieldByName("Qtde")->AsFloat(), 30);
  Texto(f, "edtGNatureza", "5901");
  driver->Clear();
  driver->Answer(vcl::mbNo);   // the nature's rate (none), not the state's
  driver->Answer(vcl::mbYes);  // Faturar a Nota?
  Clica(f, "BitBtn1");
  EXPECT_EQ(Mensagens(), "Aliquota da Natureza diferente da aliquota do Estado. Usar aliquota do estado?\nFaturar a Nota?\n");
  EXPECT_EQ(Linhas("SELECT FATURA, TIPFAT, NATUREZA, CODCLI, BAI_EST FROM NOTA_001"), "000001|R|5901|00102|S\n")
      << Mensagens();
  EXPECT_EQ(Linhas("SELECT CODIGO, COR, TAMANHO, LOTE, QTDE FROM NOTAITEN_001 WHERE EMPENHO = 'N'"),
            "FAT01|01|M|000100|30\n");
  EXPECT_EQ(Valor("SELECT NOTA_REM FROM FACCAO_001"), "000001");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM RECEBER_001"), "0");
  // the sector filter narrows the production orders only
  Comp<vcl::TEdit>(f, "edtCodSetor")->SetText("COS");
  Consulta(f, 1, 1);
  EXPECT_EQ(Lista(f), "OB|000300|00101||0\nOT|000200|00102||0\n");
  Consulta(f, 1, 2);
  EXPECT_EQ(Lista(f), "OP|000100|00102|COS|1\n");
}

// "Cobrança e Devolução na mesma NF": one invoice holds the charge and the return lines, to the
// return's recipient with the billed customer as COBCLI; the automatic run always writes them apart.
TEST_P(FatMetCobDevTest, CobrancaEDevolucaoNaMesmaNota) {
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Consulta(f, 0);
  Marca(f, "5001", "NatDevol", "6902");
  DuploClique(f, "5001");
  Texto(f, "edtGNatureza", "6124");
  LinhaDeCobranca(f, "L2", 4);
  Comp<vcl::TCheckBox>(f, "cbTIN160")->SetChecked(true);
  driver->Clear();
  driver->Answer(vcl::mbYes);
  Clica(f, "BitBtn1");
  EXPECT_EQ(Linhas("SELECT FATURA, TIPFAT, NATUREZA, CODCLI, COBCLI FROM NOTA_001"), "000001|C|6124|00101|00101\n")
      << Mensagens();
  EXPECT_NEAR(NumMet(Valor("SELECT VALOR FROM NOTA_001")), 200 + 4000, 1e-6);
  EXPECT_EQ(Linhas("SELECT ORDEM, NATUREZA FROM NOTAITEN_001 WHERE EMPENHO = 'N' ORDER BY ORDEM"),
            "1|6124\n2|6902\n4|6902\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM RECEBER_001"), "1");
}

// "Gerar Notas Fiscais": each ticked document is invoiced on its own, without questions, even of
// different partners; the count is offered for transmission.
TEST_P(FatMetCobDevTest, GerarNotasFiscais) {
  Sql("UPDATE ENTIDADE_001 SET NATUREZA = '5901'");
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Comp<vcl::TCheckBox>(f, "cbTIN160")->SetChecked(true);
  Consulta(f, 1);
  driver->Clear();
  Menu(f, "GerarNotas1");  // nothing ticked
  EXPECT_EQ(Mensagens(), "");
  Marca(f, "000200");
  Marca(f, "000300");
  driver->Answer(vcl::mbNo);
  Menu(f, "GerarNotas1");
  EXPECT_EQ(Mensagens(), "2 NFe(s) gerada(s) com sucesso! Deseja transmitir as NFes?\n");
  EXPECT_EQ(Linhas("SELECT N.TIPFAT, N.CODCLI, I.CODIGO, I.LOTE, I.QTDE, I.PRECO FROM NOTA_001 N INNER JOIN "
                   "NOTAITEN_001 I ON I.FATURA = N.FATURA WHERE I.EMPENHO = 'N' ORDER BY N.FATURA"),
            "R|00101|FIO1|000300|80|9\nR|00102|FIO1|000200|60|5\n");
  Consulta(f, 1, 1);
  EXPECT_EQ(Lista(f), "OP|000100|00102|COS|1\n");
}

// "Buscar Insumos da NF": the inputs the company's invoice consumed (10 kg of MALHA1) are covered by the
// customer's invoice lines in order, 6 from the first and 4 from the next; lines that cannot cover the
// need leave the return list empty.
TEST_P(FatMetCobDevTest, InsumosDaNota) {
  for (const char* s : {
           "INSERT INTO NOTA_001 (FATURA, CODCLI, IMPRESSO, TIPFAT, DT_EMISSAO, VALOR) VALUES ('000070', '00101', 'S', "
           "'P', '2024-03-14', 100)",
           "INSERT INTO NOTAITEN_001 (FATURA, CODIGO, ORDEM, QTDE, EMPENHO) VALUES ('000070', 'FAT01', 1, 5, 'N')",
           "INSERT INTO PCPFT2_001 (CODIGO, ID, INSUMO, CONSUMO, PRECO) VALUES ('FAT01', 1, 'MALHA1', 2, 'N')",
           "UPDATE NFITIN_001 SET PESO_DEVOL = 144 WHERE NOTA = '5001' AND ORDEM = 1",
           "UPDATE NFITIN_001 SET PESO_DEVOL = 42 WHERE NOTA = '5001' AND ORDEM = 2",
       })
    Sql(s);
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Consulta(f, 0);
  Marca(f, "5001", "NatDevol", "6902");
  DuploClique(f, "5001");
  auto escolheNota = [&] {
    driver->AnswerModal([](vcl::TCustomForm& m) {
      auto& busca = dynamic_cast<TfrmCpoBusca&>(m);
      ASSERT_TRUE(busca.TbBusca->Locate("FATURA", vcl::Variant(vcl::String("000070"))));
      busca.TbBusca->Edit();
      busca.TbBusca->FieldByName("Sel")->SetAsBoolean(true);
      busca.TbBusca->Post();
      vcl::UserClick(busca.BitBtn2);
    });
  };
  escolheNota();
  Menu(f, "BuscarInsumos1");
  std::string linhas;
  vcl::TClientDataSet* dev = Dados(f, "TbDevol");
  for (dev->First(); !dev->Eof(); dev->Next())
    linhas += std::string(dev->FieldByName("Lote")->AsString()) + "|" +
              vcl::FormatFloat("0.00", dev->FieldByName("Qtde")->AsFloat()) + "|" +
              vcl::FormatFloat("0.00", dev->FieldByName("Saldo")->AsFloat()) + "\n";
  EXPECT_EQ(linhas, "L1|6,00|6,00\nL2|4,00|4,00\n") << Mensagens();
  Sql("UPDATE NFITIN_001 SET PESO_DEVOL = 50 WHERE NOTA = '5001' AND ORDEM = 2");
  driver->Clear();
  escolheNota();
  Menu(f, "BuscarInsumos1");
  EXPECT_NE(Mensagens().find("Insumo MALHA1-MALHA PENTEADA sem saldo suficiente.\n"), std::string::npos) << Mensagens();
  EXPECT_EQ(dev->RecordCount(), 0);
}

VX_DB_SERVERS(FatMetCobDevTest);
