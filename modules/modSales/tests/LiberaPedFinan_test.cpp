// The financial release screen: its own filters and flag, the blocked customer that cannot be
// released, the credit panel, the credit limit changed with its audit row (and refused to a user
// without the right or for a text that is no number), the automatic refill by the virtual clock, and
// the customer's receivables, documents and history report of the shared tabs.
#include <gtest/gtest.h>

#include <filesystem>

#include "Funcoes/Arquivos.h"
#include "Liberacao.h"
#include "SReport.h"
#include "VXDBGrid.h"
#include "VXQuery.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/eventloop.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

class LiberaPedFinanTest : public LiberacaoTest {
protected:
  TForm* Abre(const char* usuario = "MASTER") {
    Entra(usuario);
    TForm* f = AbreTela("modSales", "TfmLiberaPedFinan");
    EXPECT_NE(f, nullptr) << Mensagens();
    return f;
  }
  TClientDataSet* Lista(TForm* f) { return Comp<TClientDataSet>(f, "TbDados"); }
  std::string Numeros(TForm* f) {
    std::string r;
    auto* t = Lista(f);
    for (t->First(); !t->Eof(); t->Next()) r += std::string(t->FieldByName("NUMERO")->AsString()) + " ";
    return r;
  }
  // A double click on the list's customer name column: the credit limit.
  void LimiteDeCredito(TForm* f) {
    auto* g = Comp<TVXDBGrid>(f, "wwDBGrid1");
    g->SetSelectedField(Lista(f)->FieldByName("NOME"));
    vcl::UserDblClick(g);
  }
};

// The financially blocked orders whatever their commercial flag; a release written with its audit
// row; the customer's credit figures beside the list.
TEST_P(LiberaPedFinanTest, LiberaNoFinanceiro) {
  Sql("UPDATE ENTIDADE_001 SET CREDITO = 10000 WHERE CODCLI = '00001'");
  Sql("INSERT INTO RECEBER_001 (NUMERO, CODCLI, STATUS, SITUACAO, VALOR, VALOR2, JUROS, VALOR_PAGO, DESCONTO, VAL_DEV, "
      "DT_EMISSAO, DT_VENCTO) VALUES ('R1', '00001', 'N', '01', 2500, 2500, 0, 0, 0, 0, '2024-01-01', '2024-02-01')");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Clica(f, "btnConfirma");
  EXPECT_EQ(Numeros(f), "000001 000002 ");
  auto* t = Lista(f);
  ASSERT_TRUE(t->Locate("NUMERO", Variant("000001")));
  EXPECT_EQ(Comp<TEdit>(f, "edtValLimite")->Text(), "10.000,00");
  EXPECT_EQ(Comp<TEdit>(f, "edtValReceber")->Text(), "2.500,00");
  EXPECT_EQ(Comp<TEdit>(f, "EdtValAtrasado")->Text(), "2.500,00");
  EXPECT_DOUBLE_EQ(t->FieldByName("Saldo")->AsFloat(), 10000 - 560);
  t->Edit();
  t->FieldByName("LIBERAR")->SetAsString("S");
  t->Post();
  driver->Answer(mbYes);
  Clica(f, "BitBtn1");
  EXPECT_EQ(Linhas("SELECT NUMERO, BLOQUEIO, FINANCEIRO FROM PEDIDO_001 WHERE NUMERO IN ('000001', '000002') ORDER BY NUMERO"),
            "000001|0|1\n000002|1|0\n");
  EXPECT_EQ(Linhas("SELECT TELA, DESCRICAO FROM LOG"),
            "LIBERACAO DO PEDIDO NO FINAN. |PEDIDO NR. 000001 LIBERADO FINANCEIRO POR MASTER DATA FATURA 10/03/2024.\n");
  // "Inadimplentes": only the customer with the overdue open title.
  Comp<TRadioGroup>(f, "RgSituacaoRec")->SetItemIndex(1);
  Comp<TRadioGroup>(f, "rdgFiltro")->SetItemIndex(4);
  Clica(f, "btnConfirma");
  EXPECT_EQ(Numeros(f), "000001 ");
}

// Each row's look-ups: the customer, its city through its CEP, its group, the reason, the period,
// the currency by its code as text, the open quantity; an order of a customer that is not registered
// is listed without them and is outside every group.
TEST_P(LiberaPedFinanTest, DadosDaLinha) {
  for (const char* s :
       {"INSERT INTO CADCEP_001 (CEP, COD_CID) VALUES ('01001000', '3550308')",
        "INSERT INTO CIDADE_001 (COD_CID, NOME_CID, COD_EST) VALUES ('3550308', 'SAO PAULO', 'SP')",
        "INSERT INTO GRUPO_CLI_001 (CODIGO, DESCRICAO) VALUES ('G1', 'ATACADO')",
        "INSERT INTO MOEDA_001 (CODMOE, DESCRICAO) VALUES (1, 'REAL')",
        "UPDATE ENTIDADE_001 SET CEP = '01001000', GRUPO = 'G1' WHERE CODCLI = '00001'",
        "UPDATE PEDIDO_001 SET MOEDA = '1', MOTIVO = '01' WHERE NUMERO = '000001'",
        "INSERT INTO PEDIDO_001 (NUMERO, CODCLI, BLOQUEIO, FINANCEIRO, DT_EMISSAO, DT_FATURA, ENTREGA, PERIODO) "
        "VALUES ('000004', '99999', '1', '0', '2024-03-04', '2024-03-13', '2024-03-23', '2403')",
        "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, TIPO, COR, TAM, QTDE, QTDE_F, PRECO) "
        "VALUES ('000004', 1, 'CAM01', 'P', 'AZ', 'M', 2, 0, 20)"})
    Sql(s);
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Clica(f, "btnConfirma");
  EXPECT_EQ(Numeros(f), "000001 000002 000004 ");
  struct Caso {
    const char *numero, *campo, *valor;
  };
  const Caso casos[] = {
      {"000001", "CODCLI", "00001"},        {"000001", "NOME", "CONFECCOES ALFA LTDA"},
      {"000001", "NOME_CID", "SAO PAULO"},  {"000001", "COD_EST", "SP"},
      {"000001", "DESC_GRUPO", "ATACADO"},  {"000001", "DESCRICAO", "AGUARDANDO PAGAMENTO"},
      {"000001", "DESC_PERIODO", "MARCO 2024"}, {"000001", "DESC_MOEDA", "REAL"},
      {"000001", "QTDE", "20"},             {"000002", "NOME", "TECIDOS BETA S.A."},
      {"000002", "NOME_CID", ""},           {"000002", "DESC_MOEDA", ""},
      {"000004", "CODCLI", ""},             {"000004", "NOME", ""},
      {"000004", "DESC_PERIODO", "MARCO 2024"}, {"000004", "ValorBruto", "40"},
  };
  auto* t = Lista(f);
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.numero) + " " + c.campo);
    ASSERT_TRUE(t->Locate("NUMERO", Variant(c.numero)));
    EXPECT_EQ(std::string(t->FieldByName(c.campo)->AsString()), c.valor);
  }
  Comp<TEdit>(f, "edtCodGrupoCli")->SetText("'G1'");
  Clica(f, "btnConfirma");
  EXPECT_EQ(Numeros(f), "000001 ");
  Comp<TComboBox>(f, "cbGrupoCli")->SetItemIndex(1);
  Clica(f, "btnConfirma");
  EXPECT_EQ(Numeros(f), "000002 000004 ");
}

// A user whose rights row says "Não" cannot release financially; given the right, can.
TEST_P(LiberaPedFinanTest, SemDireitoNaoLibera) {
  TForm* f = Abre("JOAO");
  ASSERT_NE(f, nullptr);
  Clica(f, "btnConfirma");
  auto* t = Lista(f);
  ASSERT_TRUE(t->Locate("NUMERO", Variant("000001")));
  t->Edit();
  t->FieldByName("LIBERAR")->SetAsString("S");
  t->Post();
  Clica(f, "BitBtn1");
  EXPECT_EQ(Valor("SELECT FINANCEIRO FROM PEDIDO_001 WHERE NUMERO = '000001'"), "0");
  Direito("JOAO", "4302", "Sim", "Sim", "Não");
  driver->Answer(mbYes);
  Clica(f, "BitBtn1");
  EXPECT_EQ(Valor("SELECT FINANCEIRO FROM PEDIDO_001 WHERE NUMERO = '000001'"), "1");
  EXPECT_EQ(Valor("SELECT USUARIO FROM LOG"), "JOAO");
}

// A blocked customer's order cannot be ticked: the message and the tick back to "N".
TEST_P(LiberaPedFinanTest, ClienteBloqueado) {
  Sql("UPDATE ENTIDADE_001 SET BLOQUEIO = 'S' WHERE CODCLI = '00002'");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Clica(f, "btnConfirma");
  auto* t = Lista(f);
  ASSERT_TRUE(t->Locate("NUMERO", Variant("000002")));
  t->Edit();
  t->FieldByName("LIBERAR")->SetAsString("S");
  t->Post();
  EXPECT_EQ(driver->Last().Text, "Cliente bloqueado, não é possível liberar pedido.");
  EXPECT_EQ(t->FieldByName("LIBERAR")->AsString(), "N");
}

// The credit limit: a text that is no number changes nothing; a number asked for confirmation is
// written with its audit row of old and new values; a user without the right is refused.
TEST_P(LiberaPedFinanTest, LimiteDeCreditoRegistrado) {
  Sql("UPDATE ENTIDADE_001 SET CREDITO = 1000 WHERE CODCLI = '00001'");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Clica(f, "btnConfirma");
  ASSERT_TRUE(Lista(f)->Locate("NUMERO", Variant("000001")));
  driver->AnswerInput("doze mil");
  LimiteDeCredito(f);
  EXPECT_EQ(driver->Last().Text, "Limite de crédito inválido.");
  driver->AnswerInput("12500,50").Answer(mbYes);
  LimiteDeCredito(f);
  EXPECT_EQ(Valor("SELECT CAST(CREDITO * 100 AS INTEGER) FROM ENTIDADE_001 WHERE CODCLI = '00001'"), "1250050");
  EXPECT_EQ(Linhas("SELECT TELA, DESCRICAO, OPERACAO, CHAVE FROM LOG"),
            "LIMITE DE CREDITO|ALTERACAO DO LIMITE DE CREDITO DO CLIENTE 00001 DE 1000 PARA 12500.5|Alteração|00001\n");
  f->Close();
  ProcessMessages();
  TForm* g = Abre("JOAO");
  ASSERT_NE(g, nullptr);
  Clica(g, "btnConfirma");
  ASSERT_TRUE(Lista(g)->Locate("NUMERO", Variant("000001")));
  const size_t antes = driver->Shown.size();
  try {
    LimiteDeCredito(g);  // refused before anything is asked (the refusal notice is another package's)
  } catch (const std::exception&) {
  }
  for (size_t i = antes; i < driver->Shown.size(); ++i) EXPECT_NE(driver->Shown[i].Kind, TScriptedUIDriver::dkInputQuery);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG"), "1");
}

// "Atualização Automática" refills the list every five minutes of the clock, not before.
TEST_P(LiberaPedFinanTest, AtualizacaoAutomatica) {
  UseVirtualClock(EncodeDate(2024, 3, 15));
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Clica(f, "btnConfirma");
  EXPECT_EQ(Numeros(f), "000001 000002 ");
  Clica(f, "cbAtuCons");
  Sql("UPDATE PEDIDO_001 SET FINANCEIRO = '1' WHERE NUMERO = '000002'");
  AdvanceClock(299000);
  EXPECT_EQ(Numeros(f), "000001 000002 ");
  AdvanceClock(1000);
  EXPECT_EQ(Numeros(f), "000001 ");
  Clica(f, "cbAtuCons");
  Sql("UPDATE PEDIDO_001 SET FINANCEIRO = '1' WHERE NUMERO = '000001'");
  AdvanceClock(300000);
  EXPECT_EQ(Numeros(f), "000001 ");
  UseWallClock();
}

// The customer's titles: pending or all; the financial screen lists a settled situation and its
// open balance; a cheque "CD" never.
TEST_P(LiberaPedFinanTest, ReceberDoCliente) {
  for (const char* s : {
           "INSERT INTO RECEBER_001 (NUMERO, CODCLI, STATUS, SITUACAO, VALOR, VALOR2, JUROS, VALOR_PAGO, DESCONTO, "
           "VAL_DEV, DT_VENCTO) VALUES ('R1', '00001', 'N', '01', 100, 100, 5, 100, 0, 0, '2024-01-10')",
           "INSERT INTO RECEBER_001 (NUMERO, CODCLI, STATUS, SITUACAO, VALOR, VALOR2, JUROS, VALOR_PAGO, DESCONTO, "
           "VAL_DEV, DT_VENCTO) VALUES ('R2', '00001', 'N', 'P', 50, 50, 0, 0, 0, 0, '2024-01-20')",
           "INSERT INTO RECEBER_001 (NUMERO, CODCLI, STATUS, SITUACAO, VALOR, VALOR2, JUROS, VALOR_PAGO, DESCONTO, "
           "VAL_DEV, DT_VENCTO) VALUES ('R3', '00001', 'CD', '01', 70, 70, 0, 0, 0, 0, '2024-01-30')",
       })
    Sql(s);
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Clica(f, "btnConfirma");
  ASSERT_TRUE(Lista(f)->Locate("NUMERO", Variant("000001")));
  auto* pc = Comp<TPageControl>(f, "PageControl1");
  ASSERT_TRUE(pc->SelectTabByUser(Comp<TTabSheet>(f, "tsReceber")));
  auto* q = Comp<TVXQuery>(f, "QryReceber");
  std::string titulos;
  for (q->First(); !q->Eof(); q->Next()) titulos += std::string(q->FieldByName("NUMERO")->AsString()) + " ";
  EXPECT_EQ(titulos, "R1 R2 ");
  EXPECT_EQ(Comp<TEdit>(f, "EdtValor")->Text(), "150,00");
  Sql("UPDATE RECEBER_001 SET DESCONTO = 5 WHERE NUMERO = 'R1'");
  Clica(f, "RgReceber");
  EXPECT_EQ(q->RecordCount(), 1);
  // Leaving the tab and coming back reads the titles again.
  Sql("UPDATE RECEBER_001 SET DESCONTO = 0 WHERE NUMERO = 'R1'");
  ASSERT_TRUE(pc->SelectTabByUser(Comp<TTabSheet>(f, "tsDetalhes")));
  ASSERT_TRUE(pc->SelectTabByUser(Comp<TTabSheet>(f, "tsReceber")));
  EXPECT_EQ(q->RecordCount(), 2);
}

// Documents: a file uploaded twice under one name keeps both, the second with "(1)"; opening hands
// the file over; deleting removes it. The history report prepares its template into the tab.
TEST_P(LiberaPedFinanTest, DocumentosEHistorico) {
  Sql("UPDATE ENTIDADE_001 SET CNPJ = '12.345.678/0001-95' WHERE CODCLI = '00001'");
  vcl::WriteFileBytes(pasta + "/VX.INI", vcl::ReadFileBytes(pasta + "/VX.INI") + "\n[Caminho]\npath=" + pasta + "\n", true);
  std::filesystem::create_directories(pasta + "/arquivos");
  std::filesystem::create_directories(pasta + "/layout");
  std::filesystem::copy_file(VX_SALES_DADOS "/WCliTitulo.prt", pasta + "/layout/WCliTitulo.prt");
  const std::string origem = pasta + "/contrato.pdf";
  vcl::WriteFileBytes(origem, std::string(1536, 'x'), false);
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Clica(f, "btnConfirma");
  ASSERT_TRUE(Lista(f)->Locate("NUMERO", Variant("000001")));
  auto* pc = Comp<TPageControl>(f, "PageControl1");
  ASSERT_TRUE(pc->SelectTabByUser(Comp<TTabSheet>(f, "tsDocumentos")));
  for (int i = 0; i < 2; ++i) {
    driver->AnswerInput(origem).AnswerInput("contrato");
    Clica(f, "BitBtn10");
  }
  auto* arquivos = Comp<TClientDataSet>(f, "TbArquivos");
  std::string nomes;
  for (arquivos->First(); !arquivos->Eof(); arquivos->Next())
    nomes += std::string(arquivos->FieldByName("Nome")->AsString()) + "=" +
             std::string(arquivos->FieldByName("Tamanho")->AsString()) + " ";
  EXPECT_EQ(nomes, "contrato(1).pdf=1,50 KB contrato.pdf=1,50 KB ");
  EXPECT_TRUE(std::filesystem::exists(pasta + "/arquivos/documentos/12345678000195/contrato(1).pdf"));
  String aberto;
  Funcoes::SetAbreDocumento([&](const String& a) { aberto = a; });
  ASSERT_TRUE(arquivos->Locate("Nome", Variant("contrato.pdf")));
  UserDblClick(Comp<TVXDBGrid>(f, "DBGrid3"));
  Funcoes::SetAbreDocumento(nullptr);
  EXPECT_EQ(aberto, pasta + "/arquivos/documentos/12345678000195/contrato.pdf");
  driver->Answer(mbYes);
  Clica(f, "BitBtn11");
  EXPECT_EQ(arquivos->RecordCount(), 1);
  ASSERT_TRUE(pc->SelectTabByUser(Comp<TTabSheet>(f, "tsHistorico")));
  Clica(f, "BitBtn3");
  EXPECT_TRUE(Comp<TprReport>(f, "prReport")->Prepared()) << Mensagens();
}

VX_DB_SERVERS(LiberaPedFinanTest);

}  // namespace
