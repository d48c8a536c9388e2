// Undoing an issued invoice: an order invoice issued by the order-invoicing screen is cancelled and
// every row it wrote is checked back (stock, order, titles, postings); the refusals before anything is
// written; a failure that leaves everything as it was; the two deletions; the return from
// cancellation of a free invoice and its refusals; a return invoice's settlements and the closing date.
#include <gtest/gtest.h>

#include <optional>

#include "Faturamento.h"
#include "VoltaNota.h"

namespace {

using Acao = bool (fat::TVoltaNota::*)(const fat::TEmissaoNF&);

}  // namespace

class VoltaNotaTest : public FaturamentoTest {
protected:
  void SetUp() override {
    FaturamentoTest::SetUp();
    if (IsSkipped()) return;
    // the movement kind of a cancelled invoice's stock (exit flag of tmeSCNF)
    Sql("INSERT INTO TABBAI_001 (CODIGO, DESCRICAO, TIPO) VALUES ('CN', 'CANCELAMENTO NF', 'NNNNNNNNNNNNSNNNNNN')");
  }

  // What the invoice touches, as text, to compare before and after.
  std::string Estoque() { return Linhas("SELECT CODIGO, TAM, QUANTIDADE FROM PA_ITEN_001 ORDER BY CODIGO, TAM"); }
  std::string Pedidos() {
    return Linhas("SELECT I.NUMERO, I.ORDEM, CAST(I.QTDE AS INTEGER), CAST(I.QTDE_F AS INTEGER), COALESCE(P.NOTA, '') "
                  "FROM PED_ITEN_001 I JOIN "
                  "PEDIDO_001 P ON P.NUMERO = I.NUMERO ORDER BY I.NUMERO, I.ORDEM");
  }

  // One button of the issue screen on an invoice, its question answered `resposta` when one is asked.
  bool Executa(Acao acao, const std::string& fatura = "000001", std::optional<vcl::TMsgDlgBtn> resposta = {}) {
    driver->Clear();
    if (resposta) driver->Answer(*resposta);
    fat::TVoltaNota nota{vcl::String(fatura)};
    const bool r = (nota.*acao)(fat::TEmissaoNF{});
    EXPECT_EQ(driver->Pending(), 0);
    return r;
  }
  static constexpr vcl::TMsgDlgBtn kSim = vcl::mbYes;
  // The boxes shown, other than the question.
  std::string Avisos() {
    std::string r;
    for (const auto& s : driver->Shown)
      if (s.Type != vcl::mtConfirmation) r += std::string(s.Text) + "\n";
    return r;
  }
};

// Cancelling the order invoice returns the goods to stock with the cancellation movement, gives the
// order its quantities back and its previous invoice, marks the titles and the invoice cancelled,
// deletes the postings and blanks the lines' order; a second cancellation repeats only the marking.
// Deleting it afterwards removes the invoice, its titles and commissions, and frees the number.
TEST_P(VoltaNotaTest, CancelamentoVoltaCadaEfeito) {
  const std::string estoqueAntes = Estoque();
  Pedido("000400", {{"FAT02", "01", "42", 1, 55.5}});  // another order, not touched
  NotaDoPedido();
  const std::string pedidosAntes = "000400|1|1|0|\n000501|1|10|0|\n000501|2|4|0|\n";
  ASSERT_NE(Estoque(), estoqueAntes);
  ASSERT_NE(Valor("SELECT COUNT(*) FROM CONTABIL_001 WHERE NUMERO = '000001'"), "0");

  EXPECT_TRUE(Executa(&fat::TVoltaNota::Cancela, "000001", kSim));
  EXPECT_EQ(driver->Shown.at(0).Text, "Atenção! Este procedimento é Irreverssível. Deseja Cancelar esta Nota Fiscal?");
  EXPECT_EQ(driver->Shown.at(0).Caption, "Cancelamento de Registro");
  EXPECT_EQ(Estoque(), estoqueAntes);
  EXPECT_EQ(Pedidos(), pedidosAntes);
  EXPECT_EQ(Linhas("SELECT NUM_DOCTO, CODIGO, TAMANHO, OPERACAO, TIP_BAI, TP_MOV, CODCLI FROM PA_MOV_001 WHERE "
                   "OPERACAO = 'E' ORDER BY CODIGO"),
            "000001|FAT01|M|E|CN|NF|00101\n000001|FAT02|42|E|CN|NF|00101\n");
  EXPECT_EQ(Linhas("SELECT NUMERO, STATUS, DT_STATUS FROM RECEBER_001 WHERE FATURA = '000001' ORDER BY NUMERO"),
            "000001/1|C|15/03/2024\n000001/2|C|15/03/2024\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM CONTABIL_001 WHERE NUMERO = '000001'"), "0");
  EXPECT_EQ(Valor("SELECT IMPRESSO FROM NOTA_001 WHERE FATURA = '000001'"), "C");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM NOTAITEN_001 WHERE FATURA = '000001' AND PEDIDO <> ' '"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM REC_COM_001 WHERE NUMERO LIKE '000001/%'"), "2");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO = 'CANCELAMENTO NFE E DUPLICATAS Nº 000001' AND "
                  "TELA = 'IMPRESSÃO DE NF'"),
            "1");

  // Again: the marking only, no second stock entry.
  EXPECT_TRUE(Executa(&fat::TVoltaNota::Cancela, "000001", kSim));
  EXPECT_EQ(Estoque(), estoqueAntes);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PA_MOV_001 WHERE OPERACAO = 'E'"), "2");

  // An order invoice cannot have its order and postings redone: the return is refused.
  EXPECT_FALSE(Executa(&fat::TVoltaNota::VoltaCancelamento));
  EXPECT_EQ(Avisos(),
            "Os efeitos do cancelamento desta Nota Fiscal (pedidos, saldos e cupons) não podem ser refeitos. "
            "Impossível retornar.\n");
  EXPECT_EQ(Valor("SELECT IMPRESSO FROM NOTA_001 WHERE FATURA = '000001'"), "C");

  EXPECT_TRUE(Executa(&fat::TVoltaNota::ExcluiCancelada, "000001", kSim)) << Mensagens();
  EXPECT_EQ(driver->Shown.at(0).Text, "Deseja eliminar este Registro?");
  for (const char* t : {"NOTA_001", "NOTAITEN_001", "RECEBER_001", "REC_COM_001", "NOTA_NUMERO_001"})
    EXPECT_EQ(Valor(std::string("SELECT COUNT(*) FROM ") + t), "0") << t;
  EXPECT_EQ(Estoque(), estoqueAntes);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO LIKE 'EXCLUSAO DA NFE Nº 000001 CODCLI 00101 VALOR 432%'"),
            "1");
}

// Each refusal shows its text and writes nothing: the invoice stays issued with its stock exit,
// titles and postings.
TEST_P(VoltaNotaTest, RecusasNaoEscrevemNada) {
  NotaDoPedido();
  const std::string estoque = Estoque(), contabil = Valor("SELECT COUNT(*) FROM CONTABIL_001");
  struct Caso {
    const char* nome;
    std::vector<const char*> prepara, desfaz;
    Acao acao;
    std::optional<vcl::TMsgDlgBtn> resposta;
    const char* aviso;
  };
  const Caso casos[] = {
      {"em banco", {"UPDATE RECEBER_001 SET BORDERO = 7 WHERE FATURA = '000001'"},
       {"UPDATE RECEBER_001 SET BORDERO = 0"}, &fat::TVoltaNota::Cancela, std::nullopt,
       "As duplicatas desta NF estão em banco. Impossível cancelar.\n"},
      {"devolvida", {"INSERT INTO NF_ENTRA_ITEN_001 (NUMERO, SERIE, CODCRE, ITEM, DOCTO) VALUES ('9001', '1', '00101', 1, '000001')"},
       {"DELETE FROM NF_ENTRA_ITEN_001"}, &fat::TVoltaNota::Cancela, std::nullopt,
       "Nota Fiscal devolvida com outra NF. Impossivel cancelar.\n"},
      {"baixada", {"INSERT INTO RECEBERB_001 (NUMERO, LANCAMENTO, DT_PAGTO, VALOR_PAGO) VALUES ('000001/1', '000091', '2024-03-20', 10)"},
       {"DELETE FROM RECEBERB_001"}, &fat::TVoltaNota::Cancela, std::nullopt,
       "Existem Baixas de Duplicatas referente a esta NF-e. Impossível Continuar.\n"},
      {"resposta nao", {}, {}, &fat::TVoltaNota::Cancela, vcl::mbNo, ""},
      {"excluir nao cancelada", {}, {}, &fat::TVoltaNota::ExcluiCancelada, std::nullopt,
       "Nota precisa ser cancelada primeiro.\n"},
      {"voltar nao cancelada", {}, {}, &fat::TVoltaNota::VoltaCancelamento, std::nullopt,
       "Somente notas fiscais canceladas podem ser retornadas.\n"},
      {"transmitida", {"UPDATE NOTA_001 SET PROTOCOLO_NFE = '135240000000001'"}, {"UPDATE NOTA_001 SET PROTOCOLO_NFE = NULL"},
       &fat::TVoltaNota::ExcluiTransmissao, std::nullopt, "Nota Fiscal já transmitida. Impossível excluir.\n"},
      {"denegada", {"UPDATE NOTA_001 SET IMPRESSO = 'D'"}, {"UPDATE NOTA_001 SET IMPRESSO = 'N'"},
       &fat::TVoltaNota::ExcluiTransmissao, std::nullopt, "Nota Fiscal denegada. Impossível excluir.\n"},
      {"nfce", {"UPDATE NOTA_001 SET TIPO_FISCAL = '65'"}, {"UPDATE NOTA_001 SET TIPO_FISCAL = NULL"},
       &fat::TVoltaNota::ExcluiTransmissao, std::nullopt, "Tipo de documento NFCe inválido para esta operação.\n"},
  };
  for (const Caso& c : casos) {
    for (const char* s : c.prepara) Sql(s);
    EXPECT_FALSE(Executa(c.acao, "000001", c.resposta)) << c.nome;
    EXPECT_EQ(Avisos(), c.aviso) << c.nome;
    for (const char* s : c.desfaz) Sql(s);
    EXPECT_EQ(Valor("SELECT IMPRESSO FROM NOTA_001"), "N") << c.nome;
    EXPECT_EQ(Estoque(), estoque) << c.nome;
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM CONTABIL_001"), contabil) << c.nome;
    EXPECT_EQ(Linhas("SELECT DISTINCT STATUS FROM RECEBER_001"), "N\n") << c.nome;
  }
}

// The last step of the cancellation fails: the stock entries, order quantities, titles and postings
// reversed before it are all back, and the error is shown.
TEST_P(VoltaNotaTest, FalhaDoCancelamentoDesfazTudo) {
  NotaDoPedido();
  const std::string estoque = Estoque(), pedidos = Pedidos(),
                    contabil = Linhas("SELECT CONTA_D, CONTA_C, VALOR FROM CONTABIL_001 ORDER BY CONTA_C");
  Sql("ALTER TABLE NOTA_001 ADD CONSTRAINT CK_NOTA_TESTE CHECK (IMPRESSO <> 'C')");
  EXPECT_FALSE(Executa(&fat::TVoltaNota::Cancela, "000001", kSim));
  ASSERT_EQ(driver->Shown.size(), 2u);
  EXPECT_NE(std::string(vcl::UpperCase(driver->Shown[1].Text)).find("CK_NOTA_TESTE"), std::string::npos)
      << driver->Shown[1].Text;
  EXPECT_EQ(Estoque(), estoque);
  EXPECT_EQ(Pedidos(), pedidos);
  EXPECT_EQ(Linhas("SELECT CONTA_D, CONTA_C, VALOR FROM CONTABIL_001 ORDER BY CONTA_C"), contabil);
  EXPECT_EQ(Linhas("SELECT DISTINCT STATUS FROM RECEBER_001"), "N\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PA_MOV_001 WHERE OPERACAO = 'E'"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM NOTAITEN_001 WHERE PEDIDO = '000501'"), "2");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO LIKE 'CANCELAMENTO NFE%'"), "0");
}

// "&Excluir" of the transmission tab on an invoice never authorised: the reversal and the deletion
// in one operation; the number is free again.
TEST_P(VoltaNotaTest, ExclusaoNaTransmissaoVoltaEApaga) {
  const std::string estoqueAntes = Estoque();
  NotaDoPedido();
  EXPECT_TRUE(Executa(&fat::TVoltaNota::ExcluiTransmissao, "000001", kSim)) << Mensagens();
  EXPECT_EQ(driver->Shown.at(0).Text, "Deseja realmente Excluir esta Nota Fiscal");
  EXPECT_EQ(Estoque(), estoqueAntes);
  for (const char* t : {"NOTA_001", "NOTAITEN_001", "RECEBER_001", "REC_COM_001", "NOTA_NUMERO_001", "CONTABIL_001"})
    EXPECT_EQ(Valor(std::string("SELECT COUNT(*) FROM ") + t), "0") << t;
  EXPECT_EQ(Linhas("SELECT SUM(QTDE), SUM(QTDE_F), COALESCE(MAX(P.NOTA), '') FROM PED_ITEN_001 I JOIN PEDIDO_001 P "
                   "ON P.NUMERO = I.NUMERO")
                .substr(0, 2),
            "14");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO LIKE 'EXCLUSÃO DE NFE 000001 CODCLI 00101%' AND "
                  "TELA = 'TRANSMISSÃO DE NFE'"),
            "1");
}

// A free invoice of a nature without postings: cancelled (goods back in stock), returned (goods out
// again, titles open, status "S"); once the NF-e was cancelled at the authority the return is refused.
TEST_P(VoltaNotaTest, NotaLivreVoltaDoCancelamento) {
  for (const char* s : {
           "INSERT INTO NATUREZA_001 (NATUREZA, CFOP, DESCRICAO, TIPO, TP_BASE, ATIVO, DUPLI) VALUES ('5949', "
           "'5.949', 'OUTRAS SAIDAS', 'V', '1', 'S', 'S')",
           "INSERT INTO NOTA_001 (FATURA, SERIE, TIPFAT, NATUREZA, CODCLI, IMPRESSO, BAI_EST, VALOR, DT_EMISSAO) "
           "VALUES ('000007', '1', 'G', '5949', '00101', 'S', 'S', 60, '2024-03-15')",
           "INSERT INTO NOTAITEN_001 (FATURA, ORDEM, CODIGO, COR, TAMANHO, LOTE, DEPOSITO, QTDE, PRECO, CUSTO, "
           "EMPENHO, TIPO_IT, PEDIDO) VALUES ('000007', 1, 'FAT01', '01', 'G', '000000', 'FAT', 3, 20, 10, 'N', 'P', '')",
           "INSERT INTO NOTAITEN_001 (FATURA, ORDEM, CODIGO, COR, TAMANHO, QTDE, EMPENHO, DESCRICAO) VALUES "
           "('000007', 2, '9999900', 'O', 'N', 1, 'S', 'MENSAGEM')",
           "INSERT INTO RECEBER_001 (NUMERO, FATURA, STATUS, CODCLI, VALOR2, DT_EMISSAO, DT_VENCTO) VALUES "
           "('000007/1', '000007', 'N', '00101', 60, '2024-03-15', '2024-04-15')",
           "UPDATE PA_ITEN_001 SET QUANTIDADE = 47 WHERE CODIGO = 'FAT01' AND TAM = 'G'",
       })
    Sql(s);
  auto saldo = [&] { return Valor("SELECT QUANTIDADE FROM PA_ITEN_001 WHERE CODIGO = 'FAT01' AND TAM = 'G'").substr(0, 2); };
  Entra("MASTER");
  EXPECT_TRUE(Executa(&fat::TVoltaNota::Cancela, "000007", kSim));
  EXPECT_EQ(saldo(), "50");
  EXPECT_EQ(Valor("SELECT STATUS FROM RECEBER_001 WHERE NUMERO = '000007/1'"), "C");

  EXPECT_TRUE(Executa(&fat::TVoltaNota::VoltaCancelamento, "000007"));
  EXPECT_EQ(Avisos(), "Este procedimento não movimenta quantidades no pedido.\n");
  EXPECT_EQ(saldo(), "47");
  EXPECT_EQ(Linhas("SELECT OPERACAO, TIP_BAI FROM PA_MOV_001 WHERE NUM_DOCTO = '000007' ORDER BY OPERACAO"),
            "E|CN\nS|CN\n");
  EXPECT_EQ(Valor("SELECT IMPRESSO FROM NOTA_001 WHERE FATURA = '000007'"), "S");
  EXPECT_EQ(Linhas("SELECT STATUS, DT_STATUS FROM RECEBER_001 WHERE NUMERO = '000007/1'"), "N|\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO = 'RETORNO DA NFE Nº 000007'"), "1");

  // Authorised, then cancelled at the authority: no way back.
  Sql("UPDATE NOTA_001 SET PROTOCOLO_NFE = '135240000000007' WHERE FATURA = '000007'");
  EXPECT_TRUE(Executa(&fat::TVoltaNota::Cancela, "000007", kSim));
  EXPECT_EQ(saldo(), "50");
  EXPECT_FALSE(Executa(&fat::TVoltaNota::VoltaCancelamento, "000007"));
  EXPECT_EQ(Avisos(), "Nota Fiscal cancelada na SEFAZ. Impossível retornar.\n");
  EXPECT_EQ(saldo(), "50");
  EXPECT_EQ(Valor("SELECT IMPRESSO FROM NOTA_001 WHERE FATURA = '000007'"), "C");
  // ... nor can it be deleted.
  EXPECT_FALSE(Executa(&fat::TVoltaNota::ExcluiCancelada, "000007"));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM NOTA_001 WHERE FATURA = '000007'"), "1");
}

// A return to a supplier settled two of its payables: the settlement after the accounting closing
// date is reversed, the one on the closing date stays; the payables of COM 70 "2" are untouched.
TEST_P(VoltaNotaTest, DevolucaoEstornaBaixasDepoisDoFechamento) {
  for (const char* s : {
           "UPDATE EMPRESA SET EMP_DTCONT = '2024-02-29' WHERE EMP_PAT = '_001'",
           "INSERT INTO NATUREZA_001 (NATUREZA, CFOP, DESCRICAO, TIPO, TP_BASE, ATIVO, DUPLI) VALUES ('5202', "
           "'5.202', 'DEVOLUCAO DE COMPRA', 'D', '1', 'S', 'N')",
           "INSERT INTO NOTA_001 (FATURA, SERIE, TIPFAT, NATUREZA, CODCLI, IMPRESSO, BAI_EST, VALOR, NOTA_DEV) "
           "VALUES ('000009', '1', 'D', '5202', '00102', 'S', 'N', 80, 'E100')",
           "INSERT INTO PAGTO_001 (NUM_AP, DOCTO, CODCRE, VALOR, VAL_DEV) VALUES ('AP0001', 'E100', '00102', 100, 30)",
           "INSERT INTO PAGTO_001 (NUM_AP, DOCTO, CODCRE, VALOR, VAL_DEV) VALUES ('AP0002', 'E100', '00102', 100, 50)",
           "INSERT INTO PAGTO1_001 (NUM_AP, LANCAMENTO, DOCTO, VAL_DEV, DT_LAN) VALUES ('AP0001', '000501', '000009', "
           "30, '2024-02-29')",
           "INSERT INTO PAGTO1_001 (NUM_AP, LANCAMENTO, DOCTO, VAL_DEV, DT_LAN) VALUES ('AP0002', '000502', '000009', "
           "50, '2024-03-10')",
       })
    Sql(s);
  Parametro("COM", 70, "2");
  Entra("MASTER");
  EXPECT_TRUE(Executa(&fat::TVoltaNota::Cancela, "000009", kSim));
  EXPECT_EQ(Linhas("SELECT NUM_AP, LANCAMENTO FROM PAGTO1_001 ORDER BY NUM_AP"), "AP0001|000501\n");
  EXPECT_EQ(Linhas("SELECT NUM_AP, CAST(VAL_DEV AS INTEGER) FROM PAGTO_001 ORDER BY NUM_AP"), "AP0001|30\nAP0002|0\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO = 'ESTORNADA AP AP0002 NA EXCLUSAO/CANC. DA NF 000009'"),
            "1");
  EXPECT_EQ(Valor("SELECT IMPRESSO FROM NOTA_001 WHERE FATURA = '000009'"), "C");
}

// A coupon invoice of two shop sales: each title gets its sale's number back and stays open (a
// settled title does not stop it), the sales lose the invoice, and the invoice is cancelled.
TEST_P(VoltaNotaTest, NotaDeCuponsDevolveAsVendas) {
  for (const char* s : {
           "INSERT INTO NOTA_001 (FATURA, SERIE, TIPFAT, NATUREZA, CODCLI, IMPRESSO, BAI_EST, VALOR) VALUES "
           "('000011', '1', 'L', '6102', '00101', 'S', 'N', 90)",
           "INSERT INTO RECEBER_001 (NUMERO, FATURA, STATUS, CODCLI, VALOR2) VALUES ('V00012/1', '000011', 'N', "
           "'00101', 40)",
           "INSERT INTO RECEBER_001 (NUMERO, FATURA, STATUS, CODCLI, VALOR2) VALUES ('V00013/1', '000011', 'N', "
           "'00101', 50)",
           "INSERT INTO RECEBERB_001 (NUMERO, LANCAMENTO, DT_PAGTO, VALOR_PAGO) VALUES ('V00012/1', '000031', "
           "'2024-03-14', 40)",
           "INSERT INTO VOZUV_001 (CODVEN, CODCLI, NOTA) VALUES (12, '00101', '000011')",
           "INSERT INTO VOZUV_001 (CODVEN, CODCLI, NOTA) VALUES (13, '00101', '000011')",
           "INSERT INTO VOZUV_001 (CODVEN, CODCLI, NOTA) VALUES (14, '00101', '000010')",
       })
    Sql(s);
  Entra("MASTER");
  EXPECT_TRUE(Executa(&fat::TVoltaNota::Cancela, "000011", kSim)) << Mensagens();
  EXPECT_EQ(Linhas("SELECT NUMERO, FATURA, STATUS FROM RECEBER_001 ORDER BY NUMERO"),
            "V00012/1|V00012|N\nV00013/1|V00013|N\n");
  EXPECT_EQ(Linhas("SELECT CODVEN, COALESCE(NOTA, '') FROM VOZUV_001 ORDER BY CODVEN"), "12|\n13|\n14|000010\n");
  EXPECT_EQ(Valor("SELECT IMPRESSO FROM NOTA_001 WHERE FATURA = '000011'"), "C");
}

VX_DB_SERVERS(VoltaNotaTest);
