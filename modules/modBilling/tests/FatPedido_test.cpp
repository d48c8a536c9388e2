// The order-invoicing screen end to end: released orders invoiced one by one in a batch, with their
// invoice rows, order settlement, stock exits, receivables, accounting and NF-e; a confirmation that
// fails at its last step; two screens invoicing at once; a taken instalment number; the instalment
// dialog; the confirmation's checks; a consignment invoice.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <thread>

#include "ClassesSis.h"
#include "FuncaoFat/NFe.h"
#include "FuncaoFat/NotaFiscal.h"
#include "Faturamento.h"
#include "Funcoes/Login.h"
#include "Funcoes/Telas.h"
#include "VXTabs.h"
#include "vcl/eventloop.h"
#include "NFe/Assinatura.h"
#include "NFe/DataSets.h"
#include "VXQuery.h"
#include "support/certificado_teste.h"

using vcl::String;

namespace {

// A number read back as text has a point or a comma depending on the server: both compare as numbers.
double ComoNumero(const std::string& s) {
  std::string t = s;
  for (char& c : t)
    if (c == ',') c = '.';
  return t.empty() ? 0 : std::stod(t);
}

}  // namespace

class FatPedidoTest : public FaturamentoTest {
protected:
  // An inactive copy of the interstate sale.
  void Nat6199() {
    Sql("INSERT INTO NATUREZA_001 (NATUREZA, CFOP, DESCRICAO, TIPO, TP_BASE, ATIVO, DUPLI, ICMS, IPI, PIS_COFINS, "
        "ALIQUOTA, COMP_BASE_ICMS, COMP_BASE_PICO, CONS_FINAL) VALUES ('6199', '6.102', 'VENDA INATIVA', 'V', '1', "
        "'N', 'S', '1', '1', 'N', 12, 'NNN', 'NNN', 'N')");
  }
  // The columns of the first row, each text compared as written and each number as a number.
  void Confere(const std::string& sql, const std::vector<std::string>& esperado) {
    const std::string l = Linhas(sql);
    ASSERT_FALSE(l.empty()) << sql;
    std::vector<std::string> colunas;
    std::string atual;
    for (char c : l.substr(0, l.find('\n'))) {
      if (c == '|') {
        colunas.push_back(atual);
        atual.clear();
      } else {
        atual += c;
      }
    }
    colunas.push_back(atual);
    ASSERT_EQ(colunas.size(), esperado.size()) << sql;
    for (size_t i = 0; i < esperado.size(); ++i) {
      const std::string& e = esperado[i];
      const bool numero = !e.empty() && e.find_first_not_of("-0123456789.") == std::string::npos &&
                          e.find('.') != std::string::npos;
      if (numero)
        EXPECT_NEAR(ComoNumero(colunas[i]), std::stod(e), 0.0001) << sql << " coluna " << i;
      else
        EXPECT_EQ(colunas[i], e) << sql << " coluna " << i;
    }
  }
  // Runs `passos` in a session of its own on another thread, as the browser host runs each user's:
  // its data module, login and main form, with the order-invoicing screen open.
  void OutraSessao(const std::string& usuario, const std::function<void(vcl::TForm*)>& passos) {
    std::thread t([&] {
      Funcoes::SetDadosFuncoes(nullptr);
      ASSERT_TRUE(InicializaModDataCore());
      Tabela->ApontaEmpresa("_001");
      if (!Tabela->tbEmpresa->Active()) Tabela->AbreTabela("tbEmpresa");
      Tabela->tbEmpresa->Locate("EMP_PAT", vcl::Variant(vcl::String("_001")));
      Tabela->CarregaArqLocal();
      Entra(usuario);
      Direito(usuario, "5201", "Sim", "Sim", "Sim");
      vcl::TForm* principal = vcl::Application->CreateForm<vcl::TForm>();
      principal->SetName("fmPrincipal");
      principal->SetFormStyle(vcl::fsMDIForm);
      (new TVXTabs(principal))->SetName("VXTabs1");
      Funcoes::SetFormPrincipal(principal);
      Funcoes::Carrega_Form("modBilling", "TfmFatPedido", "", false, true);
      auto* tela = dynamic_cast<vcl::TForm*>(vcl::Application->FindComponent("fmFatPedido"));
      EXPECT_NE(tela, nullptr);
      if (tela) passos(tela);
      vcl::Application->Reset();
      vcl::ProcessMessages();
      FinalizaModDataCore();
      Funcoes::SetDadosFuncoes(nullptr);
      vcl::FreeThreadApplication();
      delete Funcoes::sysJanelas;
      Funcoes::sysJanelas = nullptr;
    });
    t.join();
  }
  // The NF-e of an invoice, signed and checked against the official schema: "" when valid.
  std::string NFeValida(const std::string& fatura) {
    auto dono = std::make_unique<vcl::TComponent>(nullptr);
    auto* qryNf = new TVXQuery(dono.get());
    auto* qryDup = new TVXQuery(dono.get());
    auto* dados = new vcl::TClientDataSet(dono.get());
    FuncaoFat::IFinNFe = FuncaoFat::ITpTrasNFe = FuncaoFat::ITpImpNFe = FuncaoFat::ITpEntrega = 1;
    FuncaoFat::ImprimeNotaFiscal(*qryDup, *qryNf, *dados, nullptr, nullptr, fatura, "", "", FuncaoFat::tcProduto);
    TspdNFeDataSets kit;
    kit.SetDiretorioEsquemas(VX_NFE_ESQUEMAS);
    String chave, xml;
    if (!FuncaoFat::GeraNFe(kit, *dados, chave, xml)) return "GeraNFe recusou";
    static const NFe::TCertificado cert(vxtest::CertificadoTeste(), vxtest::kSenhaCertificado);
    return kit.ValidaEsquema(cert.Assina(xml, "infNFe"));
  }
};

// Two released orders of one customer in one batch: two invoices, one per order, numbered in turn;
// every row they write checked against the worked values; their NF-e valid.
TEST_P(FatPedidoTest, LoteGeraUmaNotaPorPedido) {
  Pedido("000501", {{"FAT01", "01", "M", 10, 20}, {"FAT02", "01", "42", 4, 55.5}});
  Pedido("000502", {{"FAT01", "01", "G", 3, 20}}, "030");
  Sql("UPDATE PEDIDO_001 SET VLR_DESC = 5 WHERE NUMERO = '000502'");
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Marca(f, {"000501", "000502"});
  ConfirmaDuplicatas();
  ConfirmaDuplicatas();
  driver->Answer(vcl::mbNo);  // transmit now?
  Menu(f, "GerarNotasFiscais1");
  EXPECT_EQ(Caixas(), "2 NFe(s) gerada(s) com sucesso! Deseja transmitir as NFes?\n");
  EXPECT_EQ(driver->Pending(), 0);

  // Invoice 000001: 10 x 20.00 with IPI 5 % and 4 x 55.50; ICMS 12 %, PIS 1.65 %, COFINS 7.6 %.
  Confere("SELECT FATURA, DT_EMISSAO, TIPFAT, VALOR, BASE_CALC, ALIQUOTA, VAL_ICMS, NATUREZA, CODREP, CODCLI, "
          "VOLUMES, TRANSPORT, CIF, REDESP_CIF, PECAS, VAL_IPI, BASE_IPI, PESOL, PESOB, MENSAGEM, SERIE, IMPRESSO, "
          "DESCONTO, VAL_PRODUTOS, VAL_SUBST, VAL_PIS, VAL_COFINS, ESPECIE, DESPESAS, NR_VOLUMES, BAI_EST "
          "FROM NOTA_001 WHERE FATURA = '000001'",
          {"000001", "15/03/2024", "P", "432.0", "422.0", "12.0", "50.64", "6102", "FR1", "00101", "2", "FT1", "1",
           "2", "14.0", "10.0", "200.0", "4.3", "5.0", "VENDA PARA OUTRO ESTADO", "1", "N", "0.0", "422.0", "0.0",
           "6.96", "32.07", "CAIXA", "0.0", "14", "S"});
  EXPECT_EQ(Linhas("SELECT ORDEM, CODIGO, COR, TAMANHO, LOTE, PEDIDO, ORD_PED, CLA_FIS, CLA_TRIB, TRIB_IPI, TRIB_PIS, "
                   "TRIB_COFINS, UNIDADE, TIPO, DEPOSITO, NATUREZA, TIPO_IT, ORIGEM, EMPENHO FROM NOTAITEN_001 "
                   "WHERE FATURA = '000001' AND EMPENHO = 'N' ORDER BY ORDEM"),
            "1|FAT01|01|M|000000|000501|1|101|00|99|02|02|UN|1|FAT|6102|P|0|N\n"
            "2|FAT02|01|42|000000|000501|2|101|00|99|02|02|UN|1|FAT|6102|P|0|N\n");
  Confere("SELECT QTDE, PRECO, VALOR, CUSTO, PERC_IPI, BASE_IPI, PERC_ICMS, BASE_ICMS, PERC_PIS, BASE_PIS, "
          "PERC_COFINS, BASE_COFINS, DESCONTO FROM NOTAITEN_001 WHERE FATURA = '000001' AND ORDEM = 1",
          {"10.0", "20.0", "200.0", "10.0", "5.0", "200.0", "12.0", "200.0", "1.65", "200.0", "7.6", "200.0", "0.0"});
  Confere("SELECT QTDE, PRECO, VALOR, CUSTO, PERC_IPI, BASE_IPI, PERC_ICMS, BASE_ICMS, BASE_PIS, BASE_COFINS "
          "FROM NOTAITEN_001 WHERE FATURA = '000001' AND ORDEM = 2",
          {"4.0", "55.5", "222.0", "25.0", "0.0", "0.0", "12.0", "222.0", "222.0", "222.0"});
  // Its two instalments of 216.00 at 30 and 60 days, each with half the IPI.
  EXPECT_EQ(Linhas("SELECT NUMERO, FATURA, DT_EMISSAO, DT_VENCTO, SITUACAO, HISTORICO, CLASSE, BANCO, CODREP, "
                   "TIPFAT, PEDIDO, STATUS, TRANSPORT FROM RECEBER_001 WHERE FATURA = '000001' ORDER BY NUMERO"),
            "000001/1|000001|15/03/2024|14/04/2024|F1|F001|F51000|000|FR1|P|000501|N|FT1\n"
            "000001/2|000001|15/03/2024|14/05/2024|F1|F001|F51000|000|FR1|P|000501|N|FT1\n");
  for (const char* n : {"000001/1", "000001/2"})
    Confere(std::string("SELECT VALOR2, VALOR, VAL_IPI, VAL_SUBST, FRETE, DESCONTO, COM1, QUANT, ALIQUOTA, NUM_CX, "
                        "PESOL, PESOB FROM RECEBER_001 WHERE NUMERO = '") + n + "'",
            {"216.0", "432.0", "5.0", "0.0", "0.0", "0.0", "3.0", "14.0", "12.0", "2", "4.3", "5.0"});
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM REC_COM_001 WHERE NUMERO LIKE '000001/%' AND CODREP = 'FR1'"), "2");
  // The fiscal accounting: the customer's account against sales, the ICMS against the tax payable.
  Confere("SELECT CONTA_D, CONTA_C, VALOR, TIPO, CODCLI FROM CONTABIL_001 WHERE NUMERO = '000001' AND CONTA_C = '311'",
          {"112", "311", "432.0", "SF", "00101"});
  Confere("SELECT CONTA_D, CONTA_C, VALOR FROM CONTABIL_001 WHERE NUMERO = '000001' AND CONTA_C = '211'",
          {"321", "211", "50.64"});
  // The orders settled, the goods out of stock.
  EXPECT_EQ(Linhas("SELECT NUMERO, ORDEM FROM PED_ITEN_001 WHERE QTDE <> 0"), "");
  Confere("SELECT SUM(QTDE_F) FROM PED_ITEN_001 WHERE NUMERO = '000501'", {"14.0"});
  EXPECT_EQ(Linhas("SELECT NUMERO, NOTA FROM PEDIDO_001 ORDER BY NUMERO"), "000501|000001\n000502|000002\n");
  EXPECT_EQ(Linhas("SELECT NUM_DOCTO, CODIGO, COR, TAMANHO, DEPOSITO, LOTE, TIPO, OPERACAO, TIP_BAI, TP_MOV, CODCLI "
                   "FROM PA_MOV_001 ORDER BY NUM_DOCTO, CODIGO, TAMANHO"),
            "000001|FAT01|01|M|FAT|000000|1|S|FN|NF|00101\n"
            "000001|FAT02|01|42|FAT|000000|1|S|FN|NF|00101\n"
            "000002|FAT01|01|G|FAT|000000|1|S|FN|NF|00101\n");
  Confere("SELECT QTDE, PRECO, CUSTO FROM PA_MOV_001 WHERE NUM_DOCTO = '000001' AND CODIGO = 'FAT02'",
          {"4.0", "55.5", "25.0"});
  Confere("SELECT QUANTIDADE FROM PA_ITEN_001 WHERE CODIGO = 'FAT01' AND TAM = 'M'", {"40.0"});
  Confere("SELECT QUANTIDADE FROM PA_ITEN_001 WHERE CODIGO = 'FAT01' AND TAM = 'G'", {"47.0"});
  Confere("SELECT QUANTIDADE FROM PA_ITEN_001 WHERE CODIGO = 'FAT02' AND TAM = '42'", {"46.0"});

  // Invoice 000002: 3 x 20.00 less the order's discount of 5.00, which also lowers the IPI base.
  Confere("SELECT VALOR, VAL_PRODUTOS, DESCONTO, BASE_CALC, VAL_ICMS, BASE_IPI, VAL_IPI, VAL_PIS, VAL_COFINS, "
          "VOLUMES FROM NOTA_001 WHERE FATURA = '000002'",
          {"57.75", "60.0", "5.0", "55.0", "6.6", "55.0", "2.75", "0.91", "4.18", "1"});
  Confere("SELECT DESCONTO, BASE_ICMS, BASE_IPI FROM NOTAITEN_001 WHERE FATURA = '000002' AND EMPENHO = 'N'",
          {"5.0", "55.0", "55.0"});
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM NOTAITEN_001 WHERE FATURA = '000002' AND EMPENHO <> 'N' AND "
                  "DESCRICAO LIKE 'DESCONTO%'"),
            "DESCONTO CONCEDIDO EM VALOR.");
  Confere("SELECT NUMERO, VALOR2, VAL_IPI, DT_VENCTO FROM RECEBER_001 WHERE FATURA = '000002'",
          {"000002/1", "57.75", "2.75", "14/04/2024"});
  EXPECT_EQ(Linhas("SELECT DESCRICAO FROM LOG WHERE TELA = 'FATURAMENTO DE PEDIDOS' AND (DESCRICAO LIKE 'NOTA FISCAL%' "
                   "OR DESCRICAO LIKE 'INCLUSAO DE DUPLICATAS%') ORDER BY DESCRICAO"),
            "INCLUSAO DE DUPLICATAS PARA NOTA: 000001 SITUACAO: F1\n"
            "INCLUSAO DE DUPLICATAS PARA NOTA: 000002 SITUACAO: F1\n"
            "NOTA FISCAL FATURA: 000001 PED.NR: 000501 BONIFICACAO: 0%\n"
            "NOTA FISCAL FATURA: 000002 PED.NR: 000502 BONIFICACAO: 0%\n");
  // The locks are released and the screen is idle again.
  EXPECT_EQ(Linhas("SELECT NUMERO FROM PEDIDO_001 WHERE LOCADO IS NOT NULL AND LOCADO <> '0' AND LOCADO <> ''"), "");
  EXPECT_TRUE(Comp<vcl::TControl>(f, "btnPIncluir")->Enabled());

  EXPECT_EQ(NFeValida("000001"), "");
  EXPECT_EQ(NFeValida("000002"), "");
}

// The last write of the confirmation (the stock exit) fails: no invoice, line, title, posting, stock
// exit or settlement remains, the number is free again and the screen keeps the invoice; the next
// attempt writes it under that number.
TEST_P(FatPedidoTest, FalhaNaUltimaEtapaNaoDeixaNada) {
  Pedido("000501", {{"FAT01", "01", "M", 10, 20}, {"FAT02", "01", "42", 4, 55.5}});
  Sql("ALTER TABLE PA_MOV_001 ADD CONSTRAINT CK_PA_MOV_TESTE CHECK (NUM_DOCTO <> '000001')");
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Inclui(f);
  CarregaPedido(f, "000501");
  driver->Clear();
  driver->Answer(vcl::mbYes);  // Faturar o pedido?
  ConfirmaDuplicatas();
  Clica(f, "btnConfirmar");
  const std::string caixas = Caixas();
  EXPECT_EQ(caixas.rfind("Faturar o pedido?\nInconsistências na gravação da Nota Fiscal. Operação Abortada. \n"
                         "Confira os dados e tente Novamente.\n", 0),
            0u)
      << caixas;
  EXPECT_NE(caixas.find("Estatisticas Cliente."), std::string::npos);
  for (const char* t : {"NOTA_001", "NOTAITEN_001", "RECEBER_001", "REC_COM_001", "CONTABIL_001", "PA_MOV_001",
                        "NOTA_NUMERO_001"})
    EXPECT_EQ(Valor(std::string("SELECT COUNT(*) FROM ") + t), "0") << t;
  Confere("SELECT SUM(QUANTIDADE) FROM PA_ITEN_001 WHERE DEPOSITO = 'FAT'", {"150.0"});
  Confere("SELECT SUM(QTDE), SUM(QTDE_F) FROM PED_ITEN_001 WHERE NUMERO = '000501'", {"14.0", "0.0"});
  EXPECT_EQ(Valor("SELECT COALESCE(NOTA, '') FROM PEDIDO_001 WHERE NUMERO = '000501'"), "");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO LIKE 'NOTA FISCAL FATURA%' OR "
                  "DESCRICAO LIKE 'INCLUSAO DE DUPLICATAS%'"),
            "0");
  // The invoice is still on the screen, ready for another attempt.
  EXPECT_TRUE(Comp<vcl::TControl>(f, "btnConfirmar")->Enabled());
  EXPECT_EQ(Dados(f, "TbPedItens")->RecordCount(), 2);

  Sql("ALTER TABLE PA_MOV_001 DROP CONSTRAINT CK_PA_MOV_TESTE");
  driver->Answer(vcl::mbYes);
  ConfirmaDuplicatas();
  Clica(f, "btnConfirmar");
  EXPECT_EQ(Linhas("SELECT FATURA FROM NOTA_001"), "000001\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PA_MOV_001 WHERE NUM_DOCTO = '000001'"), "2");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM RECEBER_001 WHERE FATURA = '000001'"), "2");
}

// While the session of one user reviews the instalments of its invoice (its number taken), the
// session of another user, on its own thread as the browser host runs it, invoices another order:
// each invoice gets its own number and both are written.
TEST_P(FatPedidoTest, DuasSessoesNuncaDividemONumero) {
  Pedido("000501", {{"FAT01", "01", "M", 10, 20}});
  Pedido("000502", {{"FAT01", "01", "G", 3, 20}}, "030");
  vcl::TForm* a = Tela();
  ASSERT_NE(a, nullptr);
  Inclui(a);
  CarregaPedido(a, "000501");
  std::string notaDeB;
  driver->Answer(vcl::mbYes);  // session A: Faturar o pedido?
  driver->AnswerModal([&](vcl::TCustomForm& dup) {
    EXPECT_EQ(Valor("SELECT MAX(NUMERO) FROM NOTA_NUMERO_001"), "1");  // A holds 000001
    OutraSessao("MARIA", [&](vcl::TForm* b) {
      Inclui(b);
      CarregaPedido(b, "000502");
      driver->Answer(vcl::mbYes);
      ConfirmaDuplicatas();
      Clica(b, "btnConfirmar");
      notaDeB = Valor("SELECT FATURA FROM NOTA_001");
    });
    vcl::UserClick(dynamic_cast<vcl::TControl*>(dup.FindComponent("btnPConfirma")));
  });
  Clica(a, "btnConfirmar");
  EXPECT_EQ(driver->Pending(), 0) << Mensagens();
  EXPECT_EQ(notaDeB, "000002");
  EXPECT_EQ(Linhas("SELECT DISTINCT N.FATURA, N.CODCLI, I.PEDIDO FROM NOTA_001 N INNER JOIN NOTAITEN_001 I ON "
                   "(I.FATURA = N.FATURA AND I.EMPENHO = 'N') ORDER BY N.FATURA"),
            "000001|00101|000501\n000002|00101|000502\n");
  EXPECT_EQ(Linhas("SELECT NUMERO, FATURA FROM RECEBER_001 ORDER BY NUMERO"),
            "000001/1|000001\n000001/2|000001\n000002/1|000002\n");
}

// An instalment number already taken in the receivables refuses the invoice before anything is
// written, and the invoice number is released.
TEST_P(FatPedidoTest, DuplicataJaExistenteRecusaANota) {
  Parametro("FAT", 40, "N");  // the instalments of the grid, written without review
  Pedido("000501", {{"FAT01", "01", "M", 10, 20}});
  Sql("INSERT INTO RECEBER_001 (NUMERO, FATURA, STATUS, DT_EMISSAO, DT_VENCTO, VALOR2, CODCLI) VALUES "
      "('000001/2', '000001', 'N', '2024-01-10', '2024-02-10', 99, '00102')");
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Inclui(f);
  CarregaPedido(f, "000501");
  driver->Clear();
  driver->Answer(vcl::mbYes);
  Clica(f, "btnConfirmar");
  EXPECT_EQ(Caixas(), "Faturar o pedido?\nAtenção. Já existe uma duplicata com o Número 000001/2. Pedido 000501 não "
                      "Faturado.\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM NOTA_001"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM NOTA_NUMERO_001"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM RECEBER_001"), "1");
  // Without the old title the same screen writes the invoice and its titles from the grid.
  Sql("DELETE FROM RECEBER_001");
  driver->Answer(vcl::mbYes);
  Clica(f, "btnConfirmar");
  EXPECT_EQ(Linhas("SELECT NUMERO, DT_VENCTO FROM RECEBER_001 ORDER BY NUMERO"),
            "000001/1|14/04/2024\n000001/2|14/05/2024\n");
  Confere("SELECT SUM(VALOR2), SUM(VAL_IPI) FROM RECEBER_001", {"210.0", "10.0"});
}

// The instalment dialog of an invoice: the value and the IPI spread over the order's three terms,
// the remainder on the last; instalments made again by a due day (a day before the counts
// from the next month, a day past the month's end is its last day); the refusals of its
// confirmation; a difference from the invoice asked about; the titles written as confirmed.
TEST_P(FatPedidoTest, DialogoDeDuplicatas) {
  Pedido("000501", {{"FAT01", "01", "M", 10, 20}}, "030060090");
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Inclui(f);
  CarregaPedido(f, "000501");
  driver->Clear();
  driver->Answer(vcl::mbYes);  // Faturar o pedido?
  driver->AnswerModal([&](vcl::TCustomForm& m) {
    auto* d = dynamic_cast<vcl::TClientDataSet*>(m.FindComponent("TbDupli"));
    ASSERT_NE(d, nullptr);
    auto linhas = [d] {
      std::string r;
      for (d->First(); !d->Eof(); d->Next())
        r += std::string(d->FieldByName("Duplicata")->AsString()) + " " +
             std::string(vcl::DateToStr(d->FieldByName("Vencimento")->AsDateTime())) + " " +
             std::string(vcl::FormatFloat("0.00", d->FieldByName("Valor")->AsFloat())) + " " +
             std::string(vcl::FormatFloat("0.00", d->FieldByName("IPI")->AsFloat())) + "\n";
      d->First();
      return r;
    };
    auto texto = [&m](const char* nome, const char* t) {
      dynamic_cast<vcl::TCustomEdit*>(m.FindComponent(nome))->SetText(t);
    };
    auto clica = [&m](const char* nome) { vcl::UserClick(dynamic_cast<vcl::TControl*>(m.FindComponent(nome))); };
    EXPECT_DOUBLE_EQ(dynamic_cast<TVXCurrEdit*>(m.FindComponent("EdtTotal"))->Value(), 210);
    EXPECT_EQ(linhas(), "000001/1 14/04/2024 70,00 3,33\n000001/2 14/05/2024 70,00 3,33\n"
                        "000001/3 13/06/2024 70,00 3,34\n");
    struct Caso {
      const char *dia, *parcelas, *esperado;
    };
    const Caso casos[] = {
        {"10", "2", "000001/1 10/04/2024 105,00 5,00\n000001/2 10/05/2024 105,00 5,00\n"},
        {"31", "3", "000001/1 31/03/2024 70,00 3,33\n000001/2 30/04/2024 70,00 3,33\n000001/3 31/05/2024 70,00 3,34\n"},
        {"15", "1", "000001/1 15/03/2024 210,00 10,00\n"},
    };
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.dia);
      texto("EdtDiaVenc", c.dia);
      texto("edtParcelas", c.parcelas);
      clica("BitBtn3");
      EXPECT_EQ(linhas(), c.esperado);
    }
    texto("EdtDiaVenc", "10");
    texto("edtParcelas", "2");
    clica("BitBtn3");
    const size_t antes = driver->Shown.size();
    // A due date before the issue, then a value of 0, each refused with the row kept.
    d->First();
    d->Edit();
    d->FieldByName("Vencimento")->SetAsDateTime(vcl::EncodeDate(2024, 3, 1));
    d->Post();
    clica("btnPConfirma");
    d->First();
    d->Edit();
    d->FieldByName("Vencimento")->SetAsDateTime(vcl::EncodeDate(2024, 4, 10));
    d->FieldByName("Valor")->SetAsFloat(0);
    d->Post();
    clica("btnPConfirma");
    // 100.00 less than the invoice: the question answered No keeps the dialog open.
    d->First();
    d->Edit();
    d->FieldByName("Valor")->SetAsFloat(5);
    d->Post();
    driver->Answer(vcl::mbNo);
    clica("btnPConfirma");
    EXPECT_EQ(m.ModalResult(), vcl::mrNone);
    EXPECT_EQ(Caixas(antes),
              "Data de vencimento menor que a emissão.\nValor da Duplicata inválido.\n"
              "Atenção. Valor das duplicatas difere do valor da Nota Fiscal.\r\nValor da Nota: R$ 210,00\r\n"
              "Valor das Duplicatas: R$ 110,00\r\nDiferença: R$ 100,00\r\n\r\nDeseja continuar?\n");
    // "Excluir Dpl." removes an instalment but never the only one; "Recalcular" spreads again.
    d->Last();
    clica("BitBtn2");
    clica("BitBtn2");
    EXPECT_EQ(d->RecordCount(), 1);
    EXPECT_NE(Caixas(antes).find("Única duplicata. Impossível excluir."), std::string::npos);
    texto("edtParcelas", "2");
    clica("BitBtn3");
    clica("BitBtn1");
    clica("btnPConfirma");
    EXPECT_EQ(m.ModalResult(), vcl::mrOk);
  });
  Clica(f, "btnConfirmar");
  EXPECT_EQ(driver->Pending(), 0) << Mensagens();
  EXPECT_EQ(Linhas("SELECT NUMERO, DT_VENCTO, SITUACAO, HISTORICO FROM RECEBER_001 ORDER BY NUMERO"),
            "000001/1|10/04/2024|F1|F001\n000001/2|10/05/2024|F1|F001\n");
  Confere("SELECT SUM(VALOR2), SUM(VAL_IPI) FROM RECEBER_001", {"210.0", "10.0"});
  EXPECT_EQ(Linhas("SELECT DESCRICAO FROM LOG WHERE TELA = 'FATURAMENTO DUPLICATAS' AND DESCRICAO LIKE "
                   "'ALTERACAO DA DUPLICATA%' ORDER BY DESCRICAO"),
            "ALTERACAO DA DUPLICATA 000001/1 SITUACAO: F1 DATA VENC.: 10/04/2024\n"
            "ALTERACAO DA DUPLICATA 000001/2 SITUACAO: F1 DATA VENC.: 10/05/2024\n");
}

// The checks of the confirmation refuse before the number is taken: an unknown NCM or tax situation
// of an item, an inactive nature of an item, nothing to invoice, an interstate item of imported
// content without its FCI number; a tax situation that does not fit the company's regime only warns.
// The invoice is then written as usual.
TEST_P(FatPedidoTest, VerificacoesDaConfirmacao) {
  Parametro("FAT", 130, "S");
  Nat6199();
  Pedido("000501", {{"FAT01", "01", "M", 10, 20}});
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Inclui(f);
  CarregaPedido(f, "000501");
  vcl::TClientDataSet* itens = Dados(f, "TbPedItens");
  auto item = [&](const char* campo, const char* valor) {
    itens->First();
    itens->Edit();
    itens->FieldByName(campo)->SetAsString(valor);
    itens->Post();
  };
  struct Caso {
    const char *campo, *valor, *original, *mensagem;
  };
  const Caso casos[] = {
      {"codFis", "999", "101", "Classificação fiscal inválida. Pedido 000501 não faturado."},
      {"CodTri", "77", "00", "Classificação tributária inválida. Pedido 000501 não faturado."},
      {"Natureza", "6199", "6102", "Natureza Inativa no Item FAT01."},
      {"Faturar", "0", "10", "Pedido sem quantidades para faturar. \r\nImpossível continuar."},
      {"Origem", "3", "0", "Número de FCI não encontrado para o Produto FAT01."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.campo);
    item(c.campo, c.valor);
    driver->Clear();
    Clica(f, "btnConfirmar");
    EXPECT_EQ(Caixas(), std::string(c.mensagem) + "\n");
    EXPECT_EQ(driver->Pending(), 0);
    for (const char* t : {"NOTA_001", "NOTA_NUMERO_001", "RECEBER_001", "PA_MOV_001"})
      EXPECT_EQ(Valor(std::string("SELECT COUNT(*) FROM ") + t), "0") << t;
    item(c.campo, c.original);
  }
  // Simples Nacional with a two-digit tax situation: a warning, and the invoice is written.
  Sql("UPDATE EMPRESA SET EMP_REGIME_TRIB = '1' WHERE EMP_PAT = '_001'");
  Tabela->tbEmpresa->Refresh();
  Tabela->tbEmpresa->Locate("EMP_PAT", vcl::Variant(vcl::String("_001")));
  driver->Clear();
  driver->Answer(vcl::mbOK).Answer(vcl::mbYes);  // the warning; Faturar o pedido?
  ConfirmaDuplicatas();
  Clica(f, "btnConfirmar");
  EXPECT_EQ(Caixas().rfind("CST de ICMS incompatível com regime Simples.\nFaturar o pedido?\n", 0), 0u) << Caixas();
  EXPECT_EQ(Linhas("SELECT FATURA FROM NOTA_001"), "000001\n");
}

// Under a consignment nature the invoice enters the register of goods at the customer: one header,
// and one line per product summing the quantities of its invoice lines, the first line's order,
// price and rates; a line with nothing to invoice adds nothing.
TEST_P(FatPedidoTest, NotaDeConsignacao) {
  Sql("INSERT INTO NATUREZA_001 (NATUREZA, CFOP, DESCRICAO, TIPO, TP_BASE, ATIVO, DUPLI, ICMS, IPI, PIS_COFINS, "
      "ALIQUOTA, COMP_BASE_ICMS, COMP_BASE_PICO, CONS_FINAL) VALUES ('6917', '6.917', 'REMESSA EM CONSIGNACAO', 'C', "
      "'1', 'S', 'N', '1', '1', 'N', 12, 'NNN', 'NNN', 'N')");
  Pedido("000501", {{"FAT01", "01", "M", 10, 20}, {"FAT01", "01", "G", 3, 21}, {"FAT02", "01", "42", 4, 55.5}});
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Inclui(f);
  CarregaPedido(f, "000501");
  Comp<vcl::TEdit>(f, "edtPNatureza")->SetText("6917");
  vcl::TClientDataSet* itens = Dados(f, "TbPedItens");
  ASSERT_TRUE(itens->Locate("Codigo", vcl::Variant(String("FAT02"))));
  itens->Edit();
  itens->FieldByName("Faturar")->SetAsFloat(0);
  itens->Post();
  driver->Clear();
  driver->Answer(vcl::mbYes);  // Faturar o pedido?
  Clica(f, "btnConfirmar");
  EXPECT_EQ(driver->Pending(), 0) << Mensagens();
  EXPECT_EQ(Linhas("SELECT FATURA, NATUREZA FROM NOTA_001"), "000001|6917\n");
  Confere("SELECT NOTA, CLIENTE, NATUREZA, OBSERVACAO, DESCONTO, SALDO, DATA FROM NFTIN_001",
          {"000001", "00101", "6917", "NOTA DE CONSIGNACAO.", "0.0", "13.0", "15/03/2024"});
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM NFITIN_001"), "1");
  Confere("SELECT NOTA, CODCLI, CODIGO, LOTE, ROLOS, PESO, PESO_NOTA, PESO_DEVOL, VALOR, PERC_ICMS, PERC_IPI, ORDEM "
          "FROM NFITIN_001",
          {"000001", "00101", "FAT01", "000501", "1.0", "13.0", "13.0", "0.0", "20.0", "12.0", "5.0", "1"});
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM RECEBER_001"), "0");
}

VX_DB_SERVERS(FatPedidoTest);
