// The return invoice screen end to end: a partial return of an authorised sales invoice (two of its
// five lines, one of them in part) written off its open instalment and authorised at the stand-in
// tax authority; a return to a supplier spread over its payables; a confirmation failing at its last
// write leaving nothing; the checks and the schedule.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "Faturamento.h"
#include "FuncaoFat/EmissaoNFe.h"
#include "Funcoes/Login.h"
#include "NFe/Servico.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "support/sefaz_teste.h"
#include "vcl/extctrls.h"
#include "vcl/grids.h"

namespace {

double Num(std::string s) {
  for (char& c : s)
    if (c == ',') c = '.';
  return s.empty() ? 0 : std::stod(s);
}

}  // namespace

class FatDevolucaoTest : public FaturamentoTest {
protected:
  void SetUp() override {
    FaturamentoTest::SetUp();
    if (IsSkipped()) return;
    estacao = std::make_unique<vxtest::EstacaoNFe>(VX_NFE_ESQUEMAS);
    std::filesystem::copy_file(estacao->dir / "NFe.ini", pasta + "/NFe.ini",
                               std::filesystem::copy_options::overwrite_existing);
    for (const char* s : {
             // returns of sales (an entry) and of purchases (an exit), the reason of a return
             "INSERT INTO NATUREZA_001 (NATUREZA, CFOP, DESCRICAO, TIPO, TP_BASE, ATIVO, DUPLI, ICMS, IPI, PIS_COFINS, "
             "ALIQUOTA, COMP_BASE_ICMS, COMP_BASE_PICO, SUBST_TRIB, CONS_FINAL, NAT_CONT, MENSAGEM) VALUES ('2202', "
             "'2.202', 'DEVOLUCAO DE VENDA', 'D', '2', 'S', 'N', '1', '1', 'S', 12, 'NNN', 'NNN', 'N', 'N', 'F02', "
             "'DEVOLUCAO DE MERCADORIA')",
             "INSERT INTO NATUREZA_001 (NATUREZA, CFOP, DESCRICAO, TIPO, TP_BASE, ATIVO, DUPLI, ICMS, IPI, PIS_COFINS, "
             "ALIQUOTA, COMP_BASE_ICMS, COMP_BASE_PICO, SUBST_TRIB, CONS_FINAL, NAT_CONT, MENSAGEM) VALUES ('6202', "
             "'6.202', 'DEVOLUCAO DE COMPRA', 'D', '1', 'S', 'N', '1', '1', 'N', 12, 'NNN', 'NNN', 'N', 'N', 'F02', "
             "'DEVOLUCAO AO FORNECEDOR')",
             "INSERT INTO NAT_CONTA_001 (CODIGO, TIPO, CONTA_D, CONTA_C) VALUES ('F02', 'VF', '311', '112')",
             "INSERT INTO CONTA_CONT_001 (CODIGO, DESCRICAO) VALUES ('311', 'RECEITA DE VENDAS')",
             "INSERT INTO CONTA_CONT_001 (CODIGO, DESCRICAO) VALUES ('112', 'CLIENTES')",
             "INSERT INTO MENSAGEM_001 (CODMEN, DESCRICAO) VALUES ('M01', 'DEFEITO DE FABRICACAO')",
             "INSERT INTO TABBAI_001 (CODIGO, DESCRICAO, TIPO) VALUES ('ED', 'ENTRADA POR DEVOLUCAO', "
             "'NNNSNNNNNNNNNNNNNNN')",
             "INSERT INTO TABBAI_001 (CODIGO, DESCRICAO, TIPO) VALUES ('SD', 'SAIDA POR DEVOLUCAO', "
             "'NNNNNNNNNNNNNSNNNNN')",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES ('FAT01', '01', "
             "'P', 'FAT', '000000', '1', 50)",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES ('FAT02', '01', "
             "'44', 'FAT', '000000', '1', 50)",
         })
      Sql(s);
    Parametro("COM", 70, "0");
    Sql(std::string("UPDATE EMPRESA SET EMP_CERT = '") + vxtest::kTitularCertificado + "' WHERE EMP_PAT = '_001'");
    Tabela->tbEmpresa->Refresh();
    Tabela->tbEmpresa->Locate("EMP_PAT", vcl::Variant(vcl::String("_001")));
  }
  void TearDown() override {
    estacao.reset();
    FaturamentoTest::TearDown();
  }

  // Invoice 000001 of order 000501 with five lines, authorised and marked transmitted.
  void NotaDeCinco(const std::string& pgto = "030") {
    Pedido("000501", {{"FAT01", "01", "P", 5, 20},
                      {"FAT01", "01", "M", 10, 20},
                      {"FAT01", "01", "G", 4, 20},
                      {"FAT02", "01", "42", 4, 55.5},
                      {"FAT02", "01", "44", 2, 55.5}},
           pgto);
    vcl::TForm* f = FaturamentoTest::Tela();
    ASSERT_NE(f, nullptr);
    Inclui(f);
    CarregaPedido(f, "000501");
    driver->Answer(vcl::mbYes);
    ConfirmaDuplicatas();
    Clica(f, "btnConfirmar");
    ASSERT_EQ(Valor("SELECT COUNT(*) FROM NOTAITEN_001 WHERE FATURA = '000001' AND EMPENHO = 'N'"), "5")
        << Mensagens();
    f->Close();
    Autoriza("000001", 0);
    Sql("UPDATE NOTA_001 SET IMPRESSO = 'S' WHERE FATURA = '000001'");
    driver->Clear();
  }
  void Autoriza(const std::string& nota, int finalidade) {
    FuncaoFat::TEmissaoNFe emissao;
    emissao.Servico().SemEspera();
    FuncaoFat::TOpcoesNFe op;
    op.Finalidade = finalidade;
    const FuncaoFat::TResultadoNFe r = emissao.Transmite(nota, op);
    ASSERT_EQ(int(r.Desfecho), int(FuncaoFat::TDesfecho::Autorizada)) << nota << ": " << r.Status;
  }

  vcl::TForm* Tela() {
    Entra("MASTER");
    vcl::TForm* f = AbreTela("modBilling", "TfmFatDevolucao");
    EXPECT_NE(f, nullptr) << Mensagens();
    return f;
  }
  // "&Incluir", the returned sales invoice, the return nature and the reason.
  void DevolucaoDeVenda(vcl::TForm* f) {
    ASSERT_TRUE(Comp<vcl::TControl>(f, "btnDIncluir")->Enabled()) << Mensagens();
    Clica(f, "btnDIncluir");
    Texto(f, "edtDNotaDevo", "000001");
    Texto(f, "edtDNatureza", "2202");
    Texto(f, "EdtCodMot", "M01");
  }
  // Quantities typed in the lines (code/size -> quantity), the grid then left.
  void Quantidades(vcl::TForm* f, const std::map<std::string, double>& q) {
    Foca(f, "dbgDNotatens");
    vcl::TClientDataSet* t = Dados(f, "TbNotaIten");
    for (t->First(); !t->Eof(); t->Next()) {
      const std::string k = std::string(t->FieldByName("Codigo")->AsString()) + "/" +
                            std::string(t->FieldByName("Tamanho")->AsString());
      t->Edit();
      t->FieldByName("Qtde")->SetAsFloat(q.count(k) ? q.at(k) : 0);
      t->Post();
    }
    Foca(f, "edtDEspecie");
  }
  std::string Contagens() {
    std::string r;
    for (const char* t : {"NOTA_001", "NOTAITEN_001", "NOTA_REF_001", "RECEBERB_001", "PA_MOV_001", "CONTABIL_001",
                          "NOTA_NUMERO_001"})
      r += std::string(t) + "=" + Valor(std::string("SELECT COUNT(*) FROM ") + t) + " ";
    return r;
  }
  std::unique_ptr<vxtest::EstacaoNFe> estacao;
};

// Two of five lines come back, one of them in part (4 of 10 M, all 4 of 42): the return invoice,
// its lines, its reference, the stock entries, the order quantities, the write-off of the open
// instalment and the authorisation of its XML.
TEST_P(FatDevolucaoTest, DevolucaoParcialDeVenda) {
  NotaDeCinco();
  const std::string chave = Valor("SELECT CHAVE_NFE FROM NOTA_001 WHERE FATURA = '000001'");
  ASSERT_EQ(chave.size(), 44u);
  const std::string estoqueM = Valor("SELECT QUANTIDADE FROM PA_ITEN_001 WHERE CODIGO = 'FAT01' AND TAM = 'M'");
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  DevolucaoDeVenda(f);
  EXPECT_EQ(Dados(f, "TbNotaIten")->RecordCount(), 5);
  EXPECT_EQ(Comp<vcl::TStringGrid>(f, "stgDDuplicatas")->RowCount(), 2);
  Quantidades(f, {{"FAT01/M", 4}, {"FAT02/42", 4}});
  // 4 x 20 + 4 x 55.50 = 302 of products, IPI 5 % on FAT01's 80
  EXPECT_NEAR(Numero(f, "EdtValProd"), 302, 1e-9);
  EXPECT_NEAR(Numero(f, "edtDTotalIPI"), 4, 1e-9);
  EXPECT_NEAR(Numero(f, "edtDTotalNota"), 306, 1e-9);
  EXPECT_NEAR(Numero(f, "edtDTotalPecas"), 8, 1e-9);

  driver->Clear();
  driver->Answer(vcl::mbYes);  // Gravar a Nota?
  driver->Answer(vcl::mbYes);  // Voltar Estoque?
  driver->Answer(vcl::mbYes);  // Devolver duplicatas?
  Clica(f, "btnDConfirma");
  ASSERT_EQ(Valor("SELECT COUNT(*) FROM NOTA_001 WHERE TIPFAT = 'D'"), "1") << Mensagens();
  EXPECT_EQ(driver->Pending(), 0) << Mensagens();
  EXPECT_EQ(Linhas("SELECT FATURA, TIPFAT, NATUREZA, CODCLI, NOTA_DEV, MOTIVO, BAI_EST, IMPRESSO FROM NOTA_001 "
                   "WHERE TIPFAT = 'D'"),
            "000002|D|2202|00101|000001|M01|S|N\n");
  EXPECT_NEAR(Num(Valor("SELECT VALOR FROM NOTA_001 WHERE FATURA = '000002'")), 306, 1e-6);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM NOTAITEN_001 WHERE FATURA = '000002' AND EMPENHO = 'N'"), "2");
  EXPECT_NEAR(Num(Valor("SELECT QTDE FROM NOTAITEN_001 WHERE FATURA = '000002' AND TAMANHO = 'M'")), 4, 1e-6);
  EXPECT_NEAR(Num(Valor("SELECT QTDE FROM NOTAITEN_001 WHERE FATURA = '000002' AND TAMANHO = '42'")), 4, 1e-6);
  EXPECT_EQ(Linhas("SELECT FATURA, DOCTO, CHAVE, MODELO FROM NOTA_REF_001"), "000002|000001|" + chave + "|55\n");
  // stock back by return for the returned quantities only
  EXPECT_EQ(Linhas("SELECT CODIGO, TAMANHO, OPERACAO FROM PA_MOV_001 WHERE NUM_DOCTO = '000002' ORDER BY CODIGO"),
            "FAT01|M|E\nFAT02|42|E\n");
  EXPECT_NEAR(Num(Valor("SELECT QUANTIDADE FROM PA_ITEN_001 WHERE CODIGO = 'FAT01' AND TAM = 'M'")),
              Num(estoqueM) + 4, 1e-6);
  // the order gets back only what came back
  EXPECT_NEAR(Num(Valor("SELECT QTDE_F FROM PED_ITEN_001 WHERE NUMERO = '000501' AND TAM = 'M'")), 6, 1e-6);
  EXPECT_NEAR(Num(Valor("SELECT QTDE_F FROM PED_ITEN_001 WHERE NUMERO = '000501' AND TAM = '42'")), 0, 1e-6);
  EXPECT_NEAR(Num(Valor("SELECT QTDE_F FROM PED_ITEN_001 WHERE NUMERO = '000501' AND TAM = 'G'")), 4, 1e-6);
  // the open instalment written off by the return value
  EXPECT_NEAR(Num(Valor("SELECT VAL_DEV FROM RECEBER_001 WHERE FATURA = '000001'")), 306, 1e-6);
  EXPECT_EQ(Linhas("SELECT DOCTO, COMISSAO FROM RECEBERB_001"), "000002|N\n");
  EXPECT_NEAR(Num(Valor("SELECT VAL_DEV FROM RECEBERB_001")), 306, 1e-6);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO = 'FATURA DE DEVOLUCAO 000002 VOLTOU ESTOQUE DA NF 000001'"),
            "1");
  EXPECT_TRUE(Comp<vcl::TControl>(f, "btnDIncluir")->Enabled());
  // the return's XML authorised, referencing the returned invoice
  Autoriza("000002", 3);
  EXPECT_EQ(Valor("SELECT CHAVE_NFE FROM NOTA_001 WHERE FATURA = '000002'").size(), 44u);
}

// A purchase invoice of supplier 00102 goes back in part: the payables take the amounts laid on
// them in the dialog, stock leaves by return, the reference carries the supplier's key.
TEST_P(FatDevolucaoTest, DevolucaoAoFornecedor) {
  const std::string chave = "41240355666777000100550010000012341000012345";
  for (const std::string& s : {
           std::string("INSERT INTO TIPO_FISCAL_001 (CODIGO, DESCRICAO, ABREVI) VALUES ('1', 'NOTA FISCAL "
                       "ELETRONICA', '55')"),
           "INSERT INTO NOTA_ENTRA_001 (NOTAFISCAL, SERIE, CREDOR, DT_ENTRADA, DT_EMISSAO, VALOR, VAL_PRODUTOS, "
           "BASE_ICM, ALIQUOTA, VALOR_ICM, DESCONTO, NSU, TIPO, NATUREZA) VALUES ('1234', '1', '00102', "
           "'2024-03-01', '2024-03-01', 300, 300, 300, 12, 36, 0, '" + chave + "', '1', '2102')",
           std::string("INSERT INTO NF_ENTRA_ITEN_001 (NUMERO, SERIE, CODCRE, ITEM, CODIGO, COR, TAM, VALOR, QTDE, "
                       "VALOR_TOT, DESCRICAO, UNIDADE, CLAFIS, CLATRIB, ORIGEM, ESTOQUE, TIPO, DEPOSITO, ICMS, "
                       "BASE_ICMS, LOTE) VALUES ('1234', '1', '00102', 1, 'FAT01', '01', 'M', 20, 10, 200, "
                       "'CAMISETA GOLA CARECA', 'UN', '101', '00', '0', 'S', 'P', 'FAT', 12, 200, '000000')"),
           std::string("INSERT INTO NF_ENTRA_ITEN_001 (NUMERO, SERIE, CODCRE, ITEM, CODIGO, COR, TAM, VALOR, QTDE, "
                       "VALOR_TOT, DESCRICAO, UNIDADE, CLAFIS, CLATRIB, ORIGEM, ESTOQUE, TIPO, DEPOSITO, ICMS, "
                       "BASE_ICMS, LOTE) VALUES ('1234', '1', '00102', 2, 'FAT01', '01', 'G', 20, 5, 100, "
                       "'CAMISETA GOLA CARECA', 'UN', '101', '00', '0', 'S', 'P', '', 12, 100, '000000')"),
           std::string("INSERT INTO PAGTO_001 (NUM_AP, CODCRE, DOCTO, SERIE, DT_VEN, VALOR, VAL_PAG, JUROS, DESCONTO, "
                       "VAL_DEV, STATUS) VALUES ('00901', '00102', '1234', '1', '2024-03-31', 150, 0, 0, 0, 0, 'N')"),
           std::string("INSERT INTO PAGTO_001 (NUM_AP, CODCRE, DOCTO, SERIE, DT_VEN, VALOR, VAL_PAG, JUROS, DESCONTO, "
                       "VAL_DEV, STATUS) VALUES ('00902', '00102', '1234', '1', '2024-04-30', 150, 0, 0, 0, 0, 'N')"),
       })
    Sql(s);
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Clica(f, "btnDIncluir");
  Comp<vcl::TRadioGroup>(f, "rgTpNota")->SetItemIndex(1);
  Texto(f, "edtDNotaDevo", "1234");
  Texto(f, "edtDCodCliente", "00102");
  Foca(f, "edtDNatureza");
  EXPECT_EQ(Comp<vcl::TCustomEdit>(f, "EdtSerieDev")->Text(), "1");
  EXPECT_EQ(Dados(f, "TbNotaIten")->RecordCount(), 2);
  EXPECT_EQ(Dados(f, "TbDupli")->RecordCount(), 2);
  Texto(f, "edtDNatureza", "6202");
  Texto(f, "EdtCodMot", "M01");
  Texto(f, "edtDPeso_Bruto", "2");
  Texto(f, "edtDPeso_Liquido", "1,8");
  Quantidades(f, {{"FAT01/M", 10}});
  EXPECT_NEAR(Numero(f, "edtDTotalNota"), 200, 1e-9);

  driver->Clear();
  // the return laid on the payables: the first dialog does not add up, the second does
  driver->AnswerModal([](vcl::TCustomForm& d) {
    EXPECT_EQ(std::string(d.Caption()), "Devolução APs");
    vcl::UserClick(dynamic_cast<vcl::TControl*>(d.FindComponent("btnConfirmar")));
  });
  driver->Answer(vcl::mbOK);
  driver->AnswerModal([this, f](vcl::TCustomForm& d) {
    vcl::TClientDataSet* t = Dados(f, "TbDupli");
    t->First();
    t->Edit();
    t->FieldByName("Devolver")->SetAsFloat(150);
    t->Post();
    t->Next();
    t->Edit();
    t->FieldByName("Devolver")->SetAsFloat(50);
    t->Post();
    vcl::UserClick(dynamic_cast<vcl::TControl*>(d.FindComponent("btnConfirmar")));
  });
  driver->Answer(vcl::mbYes);  // Gravar a Nota?
  driver->Answer(vcl::mbYes);  // Voltar Estoque?
  driver->Answer(vcl::mbYes);  // Devolver duplicatas?
  Clica(f, "btnDConfirma");
  ASSERT_EQ(Valor("SELECT COUNT(*) FROM NOTA_001"), "1") << Mensagens();
  EXPECT_NE(Mensagens().find("Valor da nota de devolução não pode ser diferente do valor devolvido nas duplicatas."),
            std::string::npos);
  EXPECT_EQ(Linhas("SELECT FATURA, TIPFAT, NATUREZA, CODCLI, NOTA_DEV, BAI_EST FROM NOTA_001"),
            "000001|D|6202|00102|1234|S\n");
  EXPECT_EQ(Linhas("SELECT CODIGO, TAMANHO, DEPOSITO FROM NOTAITEN_001 WHERE EMPENHO = 'N'"), "FAT01|M|FAT\n");
  EXPECT_EQ(Linhas("SELECT FATURA, DOCTO, CHAVE, MODELO FROM NOTA_REF_001"), "000001|1234|" + chave + "|55\n");
  EXPECT_EQ(Linhas("SELECT CODIGO, TAMANHO, OPERACAO FROM PA_MOV_001 WHERE NUM_DOCTO = '000001'"), "FAT01|M|S\n");
  EXPECT_NEAR(Num(Valor("SELECT QUANTIDADE FROM PA_ITEN_001 WHERE CODIGO = 'FAT01' AND TAM = 'M'")), 40, 1e-6);
  EXPECT_EQ(Linhas("SELECT NUM_AP FROM PAGTO1_001 ORDER BY NUM_AP"), "00901\n00902\n");
  EXPECT_NEAR(Num(Valor("SELECT VAL_DEV FROM PAGTO_001 WHERE NUM_AP = '00901'")), 150, 1e-6);
  EXPECT_NEAR(Num(Valor("SELECT VAL_DEV FROM PAGTO_001 WHERE NUM_AP = '00902'")), 50, 1e-6);
  Autoriza("000001", 3);
}

// The reference (the last write) fails: no invoice, line, stock movement, write-off or number is
// left, the order keeps its quantities, and the entry stays on the screen to be tried again.
TEST_P(FatDevolucaoTest, FalhaNaUltimaEtapaNaoMudaNada) {
  NotaDeCinco();
  Sql("ALTER TABLE NOTA_REF_001 ADD CONSTRAINT CK_NOTA_REF_DEV CHECK (FATURA <> '000002')");
  const std::string antes = Contagens(),
                    pedido = Linhas("SELECT ORDEM, QTDE, QTDE_F FROM PED_ITEN_001 ORDER BY ORDEM"),
                    estoque = Linhas("SELECT CODIGO, TAM, QUANTIDADE FROM PA_ITEN_001 ORDER BY CODIGO, TAM"),
                    receber = Linhas("SELECT NUMERO, VAL_DEV FROM RECEBER_001 ORDER BY NUMERO");
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  DevolucaoDeVenda(f);
  Quantidades(f, {{"FAT01/M", 4}, {"FAT02/42", 4}});
  driver->Clear();
  driver->Answer(vcl::mbYes);
  driver->Answer(vcl::mbYes);
  driver->Answer(vcl::mbYes);
  Clica(f, "btnDConfirma");
  const std::string m = Mensagens();
  EXPECT_NE(m.find("Inconsistências na gravação da Nota Fiscal! Operação Abortada!"), std::string::npos) << m;
  EXPECT_NE(m.find("Inconsistência da gravação da NF!"), std::string::npos) << m;
  EXPECT_EQ(Contagens(), antes);
  EXPECT_EQ(Linhas("SELECT ORDEM, QTDE, QTDE_F FROM PED_ITEN_001 ORDER BY ORDEM"), pedido);
  EXPECT_EQ(Linhas("SELECT CODIGO, TAM, QUANTIDADE FROM PA_ITEN_001 ORDER BY CODIGO, TAM"), estoque);
  EXPECT_EQ(Linhas("SELECT NUMERO, VAL_DEV FROM RECEBER_001 ORDER BY NUMERO"), receber);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO LIKE 'FATURA DE DEVOLUCAO%'"), "0");
  // still in entry, the returned quantities kept
  EXPECT_TRUE(Comp<vcl::TControl>(f, "btnDConfirma")->Enabled());
  EXPECT_NEAR(Numero(f, "edtDTotalNota"), 306, 1e-9);
  Sql("ALTER TABLE NOTA_REF_001 DROP CONSTRAINT CK_NOTA_REF_DEV");
  driver->Answer(vcl::mbYes);
  driver->Answer(vcl::mbYes);
  driver->Answer(vcl::mbYes);
  Clica(f, "btnDConfirma");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM NOTA_001 WHERE FATURA = '000002' AND TIPFAT = 'D'"), "1") << Mensagens();
}

// The cases below run on Firebird only: the behaviour does not depend on the server.
class FatDevolucaoFbTest : public FatDevolucaoTest {};

// The checks before anything is written: each refusal shows its message and leaves no row.
TEST_P(FatDevolucaoFbTest, ChecagensDaConfirmacao) {
  NotaDeCinco();
  const std::string antes = Contagens();
  struct Caso {
    const char* nome;
    std::function<void(vcl::TForm*)> prepara;
    std::vector<vcl::TMsgDlgBtn> respostas;
    const char* mensagem;
  };
  const std::vector<Caso> casos = {
      {"natureza de saída numa devolução de venda",
       [this](vcl::TForm* f) { Comp<vcl::TCustomEdit>(f, "edtDNatureza")->SetText("6102"); }, {},
       "Para devoluções de vendas, o tipo da Natureza de operação deve ser Entrada."},
      {"natureza inexistente", [this](vcl::TForm* f) { Comp<vcl::TCustomEdit>(f, "edtDNatureza")->SetText("9999"); },
       {}, "Especifique a Natureza de operação."},
      {"motivo inexistente", [this](vcl::TForm* f) { Comp<vcl::TCustomEdit>(f, "EdtCodMot")->SetText("X9"); }, {},
       "Motivo Inválido."},
      {"lançar devolução sem classe",
       [this](vcl::TForm* f) {
         Comp<vcl::TComboBox>(f, "cmbOperDupli")->SetItemIndex(1);
         Comp<vcl::TCustomEdit>(f, "EdtCodClasse")->SetText("");
       },
       {}, "Classe Gerencial inválida."},
      {"quantidades zeradas",
       [this](vcl::TForm* f) {
         Menu(f, "ZerarQuantidades1");
         Foca(f, "dbgDNotatens");
         Foca(f, "EdtCodMot");
       },
       {vcl::mbYes}, "Sem Itens para Faturar."},
  };
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    DevolucaoDeVenda(f);
    Quantidades(f, {{"FAT01/M", 4}});
    c.prepara(f);
    driver->Clear();
    for (auto r : c.respostas) driver->Answer(r);
    Clica(f, "btnDConfirma");
    EXPECT_NE(Mensagens().find(c.mensagem), std::string::npos) << Mensagens();
    EXPECT_EQ(Contagens(), antes);
    EXPECT_TRUE(Comp<vcl::TControl>(f, "btnDConfirma")->Enabled());
    driver->Clear();
    Clica(f, "btnDCancelar");
  }
}

// "Lançar Devolução": one "DV" receivable for the whole return, due 30 days after the day of
// confirmation, and the change of the company's default operation logged. A write-off never lets an
// instalment with a negative balance enlarge what the next ones take.
TEST_P(FatDevolucaoFbTest, DevolucaoLancadaEBaixaComSaldoNegativo) {
  NotaDeCinco("030060");
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  DevolucaoDeVenda(f);
  Quantidades(f, {{"FAT01/M", 4}, {"FAT02/42", 4}});
  Comp<vcl::TComboBox>(f, "cmbOperDupli")->SetItemIndex(1);
  Texto(f, "edtDVencimento0", "30");
  Texto(f, "EdtCodClasse", "F51000");
  Texto(f, "EdtCodHist", "F001");
  driver->Clear();
  driver->Answer(vcl::mbYes);  // Gravar a Nota?
  driver->Answer(vcl::mbNo);   // Voltar Estoque?
  Clica(f, "btnDConfirma");
  ASSERT_EQ(Valor("SELECT COUNT(*) FROM NOTA_001 WHERE TIPFAT = 'D'"), "1") << Mensagens();
  EXPECT_EQ(Linhas("SELECT FATURA, PEDIDO, STATUS, CODCLI, DT_VENCTO, CLASSE FROM RECEBER_001 WHERE STATUS = 'DV'"),
            "000002|000001|DV|00101|14/04/2024|F51000\n");
  EXPECT_NEAR(Num(Valor("SELECT VALOR2 FROM RECEBER_001 WHERE STATUS = 'DV'")), 306, 1e-6);
  EXPECT_EQ(Valor("SELECT BAI_EST FROM NOTA_001 WHERE FATURA = '000002'"), "N");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PA_MOV_001 WHERE NUM_DOCTO = '000002'"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO = 'OPERACAO DA DUPLICATA ALTERADA DE: DEVOLVER DUPLICATA "
                  "PARA LANCAR DEVOLUCAO DA NF: 000002'"),
            "1");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO = 'FATURA DE DEVOLUCAO 000002 NÃO VOLTOU ESTOQUE DA NF "
                  "000001'"),
            "1");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM RECEBERB_001"), "0");

  // The first instalment overpaid by 50: it takes nothing, the second takes the return alone.
  Sql("UPDATE RECEBER_001 SET VALOR_PAGO = VALOR2 + 50 WHERE NUMERO = (SELECT MIN(NUMERO) FROM RECEBER_001 WHERE "
      "FATURA = '000001')");
  driver->Clear();
  driver->Answer(vcl::mbYes);  // Nota Fiscal já Devolvida. Deseja continuar?
  DevolucaoDeVenda(f);
  Quantidades(f, {{"FAT01/M", 4}, {"FAT02/42", 4}});
  driver->Answer(vcl::mbYes);
  driver->Answer(vcl::mbNo);
  driver->Answer(vcl::mbYes);  // Devolver duplicatas?
  Clica(f, "btnDConfirma");
  ASSERT_EQ(Valor("SELECT COUNT(*) FROM NOTA_001 WHERE TIPFAT = 'D'"), "2") << Mensagens();
  EXPECT_EQ(Linhas("SELECT COALESCE(VAL_DEV, 0) FROM RECEBER_001 WHERE FATURA = '000001' ORDER BY NUMERO").substr(0, 1),
            "0");
  EXPECT_NEAR(Num(Valor("SELECT VAL_DEV FROM RECEBER_001 WHERE FATURA = '000001' AND NUMERO = (SELECT MAX(NUMERO) "
                        "FROM RECEBER_001 WHERE FATURA = '000001')")),
              306, 1e-6);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM RECEBERB_001"), "1");
}

// The schedule of a purchase return: day offsets normalised to three digits, a gap skipped, the
// rounding remainder on the last instalment, the thousand separator; a sales return keeps its grid;
// due days must rise.
TEST_P(FatDevolucaoFbTest, AgendaDeDuplicatas) {
  Sql("UPDATE NATUREZA_001 SET DUPLI = 'S' WHERE NATUREZA = '6202'");
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Clica(f, "btnDIncluir");
  Comp<vcl::TRadioGroup>(f, "rgTpNota")->SetItemIndex(1);
  Comp<vcl::TCustomEdit>(f, "edtDNatureza")->SetText("6202");
  struct Caso {
    std::vector<std::string> dias;
    double total;
    std::string grade, edits;
  };
  const std::vector<Caso> casos = {
      {{"0", "30", "", "90"}, 100, "15/03/2024 33,33|14/04/2024 33,33|13/06/2024 33,34|", "000|030||090"},
      {{"", "7"}, 10, "15/03/2024 5,00|22/03/2024 5,00|", "000|007||"},
      {{"0"}, 1000, "15/03/2024 1.000,00|", "000|||"},
  };
  for (const Caso& c : casos) {
    for (int i = 0; i < 11; ++i)
      Comp<vcl::TCustomEdit>(f, ("edtDVencimento" + std::to_string(i)).c_str())
          ->SetText(i < int(c.dias.size()) ? c.dias[size_t(i)] : "");
    Comp<TVXCurrEdit>(f, "edtDTotalNota")->SetValue(c.total);
    Foca(f, "edtDSomaDias");
    Foca(f, "EdtBonif");
    auto* g = Comp<vcl::TStringGrid>(f, "stgDDuplicatas");
    std::string grade, edits;
    for (int r = 1; r < g->RowCount(); ++r)
      grade += std::string(g->Cells(0, r)) + " " + std::string(g->Cells(1, r)) + "|";
    for (int i = 0; i < 4; ++i)
      edits += (i ? "|" : "") + std::string(Comp<vcl::TCustomEdit>(f, ("edtDVencimento" + std::to_string(i)).c_str())->Text());
    EXPECT_EQ(grade, c.grade);
    EXPECT_EQ(edits, c.edits);
  }
  // the due days must rise
  Texto(f, "edtDVencimento1", "10");
  Texto(f, "edtDVencimento2", "30");
  driver->Clear();
  Texto(f, "edtDVencimento3", "30");
  Foca(f, "edtDVencimento4");
  EXPECT_EQ(Mensagens(), "Dias da Duplicata menor ou igual existente.\n");
  EXPECT_EQ(f->ActiveControl(), Comp<vcl::TWinControl>(f, "edtDVencimento3"));
  // a sales return keeps the grid it was given
  Comp<vcl::TRadioGroup>(f, "rgTpNota")->SetItemIndex(0);
  auto* g = Comp<vcl::TStringGrid>(f, "stgDDuplicatas");
  g->SetCells(1, 1, "77,00");
  Foca(f, "edtDSomaDias");
  Foca(f, "EdtBonif");
  EXPECT_EQ(std::string(g->Cells(1, 1)), "77,00");
}

// A knitting invoice returned in part: only what comes back is reversed in the customer's yarn
// balance; a line not returned keeps its balance.
TEST_P(FatDevolucaoFbTest, MalhariaDevolveSoOQueVolta) {
  for (const char* q : {
           "INSERT INTO NOTA_001 (FATURA, TIPFAT, CODCLI, NATUREZA, DT_EMISSAO, IMPRESSO, BAI_EST, VALOR, PESOB, "
           "PESOL) VALUES ('000050', 'M', '00101', '6102', '2024-03-10', 'S', 'N', 300, 5, 4)",
           "INSERT INTO NOTAITEN_001 (FATURA, ORDEM, CODIGO, COR, TAMANHO, LOTE, PEDIDO, QTDE, PRECO, VALOR, "
           "NOTA_CLIENTE, EMPENHO, TIPO_IT, CLA_FIS, CLA_TRIB) VALUES ('000050', 1, 'FAT01', '01', 'M', 'L1', "
           "'DEV100', 10, 20, 200, 'NC1', 'N', 'P', '101', '00')",
           "INSERT INTO NOTAITEN_001 (FATURA, ORDEM, CODIGO, COR, TAMANHO, LOTE, PEDIDO, QTDE, PRECO, VALOR, "
           "NOTA_CLIENTE, EMPENHO, TIPO_IT, CLA_FIS, CLA_TRIB) VALUES ('000050', 2, 'FAT02', '01', '42', 'L2', "
           "'MAL100', 5, 20, 100, 'NC1', 'N', 'P', '101', '00')",
           "INSERT INTO NFT_ITEN_001 (DOCTO, CODCLI, CODIGO, LOTE, MARCA, ESTOQUE_FISICO, QTDE_DEVOL, QTDE_BAIXA) "
           "VALUES "
           "('NC1', '00101', 'FAT01', 'L1', '1', 20, 10, 10)",
           "INSERT INTO NFT_ITEN_001 (DOCTO, CODCLI, CODIGO, LOTE, MARCA, ESTOQUE_FISICO, QTDE_DEVOL, QTDE_BAIXA) "
           "VALUES "
           "('NC1', '00101', 'FAT02', 'L2', '1', 20, 5, 0)",
       })
    Sql(q);
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Clica(f, "btnDIncluir");
  Texto(f, "edtDNotaDevo", "000050");
  Texto(f, "edtDNatureza", "2202");
  Texto(f, "EdtCodMot", "M01");
  Quantidades(f, {{"FAT01/M", 4}});
  driver->Clear();
  driver->Answer(vcl::mbYes);  // Gravar a Nota?
  driver->Answer(vcl::mbYes);  // Devolver duplicatas?
  Clica(f, "btnDConfirma");
  ASSERT_EQ(Valor("SELECT COUNT(*) FROM NOTA_001 WHERE TIPFAT = 'D'"), "1") << Mensagens();
  EXPECT_NEAR(Num(Valor("SELECT QTDE_DEVOL FROM NFT_ITEN_001 WHERE CODIGO = 'FAT01'")), 6, 1e-6);
  EXPECT_NEAR(Num(Valor("SELECT QTDE_BAIXA FROM NFT_ITEN_001 WHERE CODIGO = 'FAT01'")), 6, 1e-6);
  EXPECT_NEAR(Num(Valor("SELECT QTDE_DEVOL FROM NFT_ITEN_001 WHERE CODIGO = 'FAT02'")), 5, 1e-6);
}

// IPI per quantity on lines of value 0 with freight spread into the IPI base: no division by a
// products total of 0, a message instead, and the IPI by quantity still computed.
TEST_P(FatDevolucaoFbTest, IPIComProdutosZerados) {
  Parametro("FAT", 230, "S");
  for (const char* q : {
           "INSERT INTO TABTRI_001 (CODIGO, TIPO, DESCRICAO, TP_CALC) VALUES ('IQ', 'IP', 'IPI POR UNIDADE', 'Q')",
           "INSERT INTO NOTA_001 (FATURA, TIPFAT, CODCLI, NATUREZA, DT_EMISSAO, IMPRESSO, BAI_EST, VALOR, VAL_FRETE, "
           "PESOB, PESOL) VALUES ('000060', 'G', '00101', '6102', '2024-03-10', 'S', 'N', 10, 10, 1, 1)",
           "INSERT INTO NOTAITEN_001 (FATURA, ORDEM, CODIGO, COR, TAMANHO, QTDE, PRECO, VALOR, EMPENHO, TIPO_IT, "
           "CLA_FIS, CLA_TRIB, TRIB_IPI, PERC_IPI, BASE_IPI) VALUES ('000060', 1, 'FAT01', '01', 'M', 3, 0, 0, 'N', "
           "'P', '101', '00', 'IQ', 1.5, 3)",
       })
    Sql(q);
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Clica(f, "btnDIncluir");
  Texto(f, "edtDNotaDevo", "000060");
  Texto(f, "edtDNatureza", "2202");
  driver->Clear();
  Quantidades(f, {{"FAT01/M", 3}});
  EXPECT_NE(Mensagens().find("Valor dos produtos zerado"), std::string::npos) << Mensagens();
  EXPECT_NEAR(Numero(f, "edtDTotalIPI"), 4.5, 1e-9);
  EXPECT_NEAR(Numero(f, "edtDTotalNota"), 14.5, 1e-9);
}

// Totals follow the returned quantities; a change of nature reloads the lines (the lowered quantities
// are undone); with "Calcular Totais" off the header keeps its values whatever the lines say.
TEST_P(FatDevolucaoFbTest, TotaisSeguemQuantidadesENatureza) {
  for (const char* q : {
           "INSERT INTO NOTA_001 (FATURA, TIPFAT, CODCLI, NATUREZA, DT_EMISSAO, IMPRESSO, BAI_EST, VALOR, "
           "VAL_PRODUTOS, PESOB, PESOL) VALUES ('000070', 'G', '00101', '6102', '2024-03-10', 'S', 'N', 230, 230, 1, 1)",
           "INSERT INTO NOTAITEN_001 (FATURA, ORDEM, CODIGO, COR, TAMANHO, QTDE, PRECO, VALOR, EMPENHO, TIPO_IT, "
           "CLA_FIS, CLA_TRIB, PERC_ICMS, BASE_ICMS) VALUES ('000070', 1, 'FAT01', '01', 'M', 10, 20, 200, 'N', 'P', "
           "'101', '00', 12, 200)",
           "INSERT INTO NOTAITEN_001 (FATURA, ORDEM, CODIGO, COR, TAMANHO, QTDE, PRECO, VALOR, EMPENHO, TIPO_IT, "
           "CLA_FIS, CLA_TRIB, PERC_ICMS, BASE_ICMS) VALUES ('000070', 2, 'FAT02', '01', '42', 3, 10, 30, 'N', 'P', "
           "'101', '00', 12, 30)",
       })
    Sql(q);
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Clica(f, "btnDIncluir");
  Texto(f, "edtDNotaDevo", "000070");
  Texto(f, "edtDNatureza", "2202");
  Quantidades(f, {{"FAT01/M", 5}, {"FAT02/42", 3}});
  EXPECT_NEAR(Numero(f, "EdtValProd"), 130, 1e-9);
  EXPECT_NEAR(Numero(f, "EdtValICMS"), 15.6, 1e-9);
  EXPECT_NEAR(Numero(f, "edtDTotalNota"), 130, 1e-9);
  // the nature again: the lines come back as loaded
  Texto(f, "edtDNatureza", "2202");
  Foca(f, "edtDEspecie");
  vcl::TClientDataSet* t = Dados(f, "TbNotaIten");
  t->First();
  EXPECT_NEAR(t->FieldByName("Qtde")->AsFloat(), 10, 1e-9);
  EXPECT_NE(std::string(Comp<vcl::TMemo>(f, "MmDadosAdic")->Text()).find("Devolucao Ref. NF:000070 de 10/03/2024."),
            std::string::npos);
  // totals switched off: the header stays as it was
  Comp<vcl::TCheckBox>(f, "CbCalculaTotais")->SetChecked(false);
  const double total = Numero(f, "edtDTotalNota");
  Quantidades(f, {{"FAT01/M", 1}});
  EXPECT_NEAR(Numero(f, "edtDTotalNota"), total, 1e-9);
  // Tab on the deposit column checks the code
  Foca(f, "dbgDNotatens");
  auto* grade = Comp<TVXDBGrid>(f, "dbgDNotatens");
  grade->SetSelectedField(t->FieldByName("Deposito"));
  for (const auto& [deposito, mensagem] : std::vector<std::pair<std::string, std::string>>{
           {"XX", "Depósito Inválido.\n"}, {"FAT", ""}}) {
    t->Edit();
    t->FieldByName("Deposito")->SetAsString(deposito);
    driver->Clear();
    f->PressKey(vcl::VK_TAB);
    EXPECT_EQ(Mensagens(), mensagem) << deposito;
  }
}

// Codes left empty: the carrier and the reason open their searches and take the row chosen; an empty
// second carrier opens nothing.
TEST_P(FatDevolucaoFbTest, CodigosVaziosAbremAPesquisa) {
  InstalaPacote("modMasterData");  // the searches of carriers and reasons
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Clica(f, "btnDIncluir");
  driver->Clear();
  Foca(f, "edtDTransportadora");
  Escolhe("CODIGO", "FT1");
  Foca(f, "edtDRedespacho");
  EXPECT_EQ(Comp<vcl::TCustomEdit>(f, "edtDTransportadora")->Text(), "FT1");
  EXPECT_EQ(Comp<vcl::TCustomEdit>(f, "edtDNom_Transportadora")->Text(), "TRANSPORTES SUL LTDA");
  Foca(f, "EdtCodMot");
  Escolhe("CODMEN", "M01");
  Foca(f, "edtDEspecie");
  EXPECT_EQ(Comp<vcl::TCustomEdit>(f, "EdtDescMot")->Text(), "DEFEITO DE FABRICACAO");
  EXPECT_EQ(driver->Pending(), 0);
}

VX_DB_SERVERS(FatDevolucaoTest);
INSTANTIATE_TEST_SUITE_P(Firebird, FatDevolucaoFbTest, ::testing::Values(vcl::TServerKind::Firebird),
                         vxtest::ServerName);
