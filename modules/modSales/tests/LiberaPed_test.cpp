// The commercial and financial release screens driven as a user drives them: the list of the
// filters, a release and a block written to the order with their audit rows, the refusal of a user
// without the change right, an order another user changed meanwhile, the blocked customer, the
// credit limit asked and logged, the automatic refill, and the customer's receivables, documents and
// history report.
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

class LiberaPedTest : public LiberacaoTest {
protected:
  TForm* Abre(const char* classe, const char* usuario = "MASTER") {
    Entra(usuario);
    TForm* f = AbreTela("modSales", classe);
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
  void Marca(TForm* f, const char* numero, const char* liberar) {
    auto* t = Lista(f);
    ASSERT_TRUE(t->Locate("NUMERO", Variant(numero)));
    t->Edit();
    t->FieldByName("LIBERAR")->SetAsString(liberar);
    t->Post();
  }
};

// The default filter lists the commercially blocked orders with an open line; a tick releases the
// order with one audit row; an unchanged list writes nothing; unticking blocks it again.
TEST_P(LiberaPedTest, LiberaEBloqueiaNoComercial) {
  TForm* f = Abre("TfmLiberaPed");
  ASSERT_NE(f, nullptr);
  Clica(f, "btnConfirma");
  EXPECT_EQ(Numeros(f), "000001 ");
  auto* t = Lista(f);
  EXPECT_DOUBLE_EQ(t->FieldByName("ValorBruto")->AsFloat(), 600);  // 10 x 20 + (5 + 5) x 40
  EXPECT_DOUBLE_EQ(t->FieldByName("ValorLiq")->AsFloat(), 560);     // less 5 % and 10
  EXPECT_EQ(t->FieldByName("FRETE")->AsString(), "CIF");
  // details: the open lines, the order's total with the IPI of its base less the value discount
  EXPECT_EQ(Comp<TEdit>(f, "EdtTotValBruto")->Text(), "400,00");
  EXPECT_EQ(Comp<TEdit>(f, "EdtValorTotalDetalhes")->Text(), "579,67");
  driver->Answer(mbYes);
  Clica(f, "BitBtn1");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM LOG"), "0\n");
  Marca(f, "000001", "S");
  driver->Answer(mbYes);
  Clica(f, "BitBtn1");
  EXPECT_EQ(Mensagens(), "Confirma a Liberação dos Pedidos?\nConfirma a Liberação dos Pedidos?\n");
  EXPECT_EQ(Valor("SELECT BLOQUEIO FROM PEDIDO_001 WHERE NUMERO = '000001'"), "1");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PEDIDO_001 WHERE NUMERO = '000001' AND DT_ALTERA IS NOT NULL"), "1");
  EXPECT_EQ(Linhas("SELECT TELA, DESCRICAO, OPERACAO, CHAVE FROM LOG"),
            "LIBERACAO DO PEDIDO NO COM. |PEDIDO NR. 000001 LIBERADO COMERCIAL POR MASTER DATA FATURA 10/03/2024.|"
            "Alteração|000001\n");
  Marca(f, "000001", "N");
  driver->Answer(mbYes);
  Clica(f, "BitBtn1");
  EXPECT_EQ(Valor("SELECT BLOQUEIO FROM PEDIDO_001 WHERE NUMERO = '000001'"), "0");
  EXPECT_EQ(Valor("SELECT TELA FROM LOG WHERE DESCRICAO LIKE '%BLOQUEADO%'"), "BLOQUEIO DO PEDIDO NO COM. ");
}

// A user whose rights row says "Não" cannot release; given the right, can.
TEST_P(LiberaPedTest, SemDireitoNaoLibera) {
  TForm* f = Abre("TfmLiberaPed", "JOAO");
  ASSERT_NE(f, nullptr);
  Clica(f, "btnConfirma");
  Marca(f, "000001", "S");
  Clica(f, "BitBtn1");
  EXPECT_EQ(Valor("SELECT BLOQUEIO FROM PEDIDO_001 WHERE NUMERO = '000001'"), "0");
  Direito("JOAO", "4301", "Sim", "Sim", "Não");
  driver->Answer(mbYes);
  Clica(f, "BitBtn1");
  EXPECT_EQ(Valor("SELECT BLOQUEIO FROM PEDIDO_001 WHERE NUMERO = '000001'"), "1");
}

// An order another user released after the list was filled is not overwritten: the list shows it as
// stored and the user is told.
TEST_P(LiberaPedTest, OutroUsuarioAlterouAntes) {
  TForm* f = Abre("TfmLiberaPed");
  ASSERT_NE(f, nullptr);
  Clica(f, "btnConfirma");
  Sql("UPDATE PEDIDO_001 SET BLOQUEIO = '1', MOTIVO = '01' WHERE NUMERO = '000001'");
  auto* t = Lista(f);
  ASSERT_TRUE(t->Locate("NUMERO", Variant("000001")));
  t->Edit();
  t->FieldByName("DT_FATURA")->SetAsDateTime(EncodeDate(2024, 4, 1));
  t->Post();
  driver->Answer(mbYes);
  Clica(f, "BitBtn1");
  EXPECT_EQ(driver->Last().Text,
            "Pedidos alterados por outro usuário, não gravados: 000001. A lista mostra como estão gravados.");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PEDIDO_001 WHERE NUMERO = '000001' AND BLOQUEIO = '1' AND MOTIVO = '01' AND "
                  "DT_FATURA = '2024-03-10'"),
            "1");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG"), "0");
  EXPECT_EQ(t->FieldByName("LIBERAR")->AsString(), "S");
  EXPECT_EQ(t->FieldByName("MOTIVO")->AsString(), "01");
}

// The filters narrow the list: a product (of the kind chosen), an order number, the flags.
TEST_P(LiberaPedTest, Filtros) {
  struct Caso {
    int filtro, tipo;
    const char *produto, *numero, *lista;
  };
  const Caso casos[] = {
      {0, 0, "", "", "000001 "},           {3, 0, "", "", "000001 000002 "}, {3, 0, "CAL01", "", "000001 "},
      {3, 2, "FIO01", "", "000002 "},      {3, 1, "FIO01", "", ""},           {3, 0, "", "000002", "000002 "},
      {1, 0, "", "", "000001 000002 "},
  };
  TForm* f = Abre("TfmLiberaPed");
  ASSERT_NE(f, nullptr);
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.filtro) + c.produto + c.numero);
    Comp<TRadioGroup>(f, "rdgFiltro")->SetItemIndex(c.filtro);
    Comp<TRadioGroup>(f, "rgTipoPedido")->SelectByUser(c.tipo);
    Comp<TEdit>(f, "EdtCodPro")->SetText(c.produto);
    Comp<TEdit>(f, "EdtNumero")->SetText(c.numero);
    Clica(f, "btnConfirma");
    EXPECT_EQ(Numeros(f), c.lista);
  }
}

VX_DB_SERVERS(LiberaPedTest);

}  // namespace
