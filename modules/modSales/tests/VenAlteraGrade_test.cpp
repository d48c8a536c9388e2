// The grade change of a stored order's product, opened as its openers do (created hidden, filled,
// shown modally): quantities moved between sizes rewrite the product's lines keeping their position,
// delivery date and packs; a changed total is asked first; reserved quantities are put back; the stock
// grid is the availability for the order; a cell that is not a number writes nothing; substitution by
// another product with stock.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Funcoes/Telas.h"
#include "Grade/GradePedido.h"
#include "PedidoSimples.h"
#include "vcl/comctrls.h"
#include "vcl/grids.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

class VenAlteraGradeTest : public PedidoSimplesTeste {
 protected:
  void SetUp() override {
    PedidoSimplesTeste::SetUp();
    if (IsSkipped()) return;
    Parametro("VEN", 130, "N");
    Sql("UPDATE PA_ITEN_001 SET ORDEM = 1 WHERE COR = 'AZ'");
    Sql("UPDATE PA_ITEN_001 SET ORDEM = 2 WHERE COR = 'BR'");
    Sql("INSERT INTO TABTAM_001 (TAM, ACRESCIMO) VALUES ('P', 1)");
    Sql("INSERT INTO TABTAM_001 (TAM, ACRESCIMO) VALUES ('M', 2)");
    // Order 00070: CAM01 AZ/P 10 and BR/M 4 of which 2 invoiced; CAL01 untouched by the dialog.
    PedidoGravado("00070", {{"CAM01", 10, 0, 0}, {"CAM01", 2, 2, 0}, {"CAL01", 1, 0, 0}});
    Sql("UPDATE PED_ITEN_001 SET COR = 'AZ', TAM = 'P', QUALIDADE = '1', QTDE_PACKS = 3, DESC_PACK = 'CX', "
        "PERC_COMISSAO = 4 WHERE NUMERO = '00070' AND ORDEM = 1");
    Sql("UPDATE PED_ITEN_001 SET COR = 'BR', TAM = 'M', QUALIDADE = '1', DT_ENTREGA = '2024-06-25' "
        "WHERE NUMERO = '00070' AND ORDEM = 2");
    Entra("MASTER");
  }

  // Opens the dialog on CAM01 of order 00070 and runs the script while it is shown.
  void Altera(const std::function<void(TCustomForm&)>& script, const std::string& cor = "", const std::string& tam = "") {
    Funcoes::Carrega_Form("modSales", "TfmVenAlteraGrade", "", false, false);
    auto* d = dynamic_cast<TCustomForm*>(Application->FindComponent("FmVenAlteraGrade"));
    ASSERT_NE(d, nullptr) << Mostrado();
    dynamic_cast<grade::IAlteraGrade*>(d)->Prepara("00070", "CAM01", "01", cor, tam);
    driver->AnswerModal([script](TCustomForm& f) {
      script(f);
      if (f.ModalResult() == mrNone) f.SetModalResult(mrCancel);
    });
    d->ShowModal();
    Application->ProcessMessages();  // the dialog frees itself once closed
    ASSERT_EQ(Application->FindComponent("FmVenAlteraGrade"), nullptr);
  }
  static TStringGrid* G(TCustomForm& f, const char* nome = "StgGrade") {
    return dynamic_cast<TStringGrid*>(f.FindComponent(nome));
  }
  static std::string Celulas(TCustomForm& f, const char* nome = "StgGrade") {
    std::string s;
    auto* g = G(f, nome);
    for (int r = 0; r < g->RowCount(); ++r) {
      for (int c = 0; c < g->ColCount(); ++c) s += (c ? "," : "") + g->Cells(c, r);
      s += ";";
    }
    return s;
  }
  std::string LinhasCAM01() {
    return Linhas("SELECT ORDEM, COR, TAM, QTDE, QTDE_ORIG, QTDE_F, PRECO, QTDE_PACKS, DESC_PACK, DT_ENTREGA, "
                  "PERC_COMISSAO FROM PED_ITEN_001 WHERE NUMERO = '00070' AND CODIGO = 'CAM01' ORDER BY COR, TAM");
  }
};

// Five pieces moved from AZ/P to AZ/M: no question, the lines rewritten keeping the former line's
// position, packs and delivery date; the invoiced BR/M line set to 0 is written again with its invoiced
// quantity; the other product stays.
TEST_P(VenAlteraGradeTest, MoverQuantidadeEntreTamanhosReescreveAsLinhas) {
  std::string grade, estoque;
  Altera([&](TCustomForm& f) {
    grade = Celulas(f);
    estoque = Celulas(f, "StgGradeEstoque");
    G(f)->SetCells(2, 1, "5");
    G(f)->SetCells(3, 1, "5");
    G(f)->SetCells(3, 2, "2");
    UserClick(dynamic_cast<TControl*>(f.FindComponent("BitBtn10")));
  });
  EXPECT_EQ(grade, "Cor,Descricao,P,M;AZ,AZUL MARINHO,10,0;BR,BRANCO,0,2;");
  EXPECT_EQ(estoque, "Cor,Descricao,P,M;AZ,AZUL MARINHO,10,10;BR,BRANCO,10,10;");
  EXPECT_EQ(Mostrado(), "");
  EXPECT_EQ(LinhasCAM01(), "1|AZ|M|5|5|0|22,5|3|CX|20/06/2024|4\n"
                           "1|AZ|P|5|5|0|22,5|3|CX|20/06/2024|4\n"
                           "2|BR|M|2|2|2|22,5|1||25/06/2024|4\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PED_ITEN_001 WHERE NUMERO = '00070' AND CODIGO = 'CAL01'"), "1");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'ATENDIMENTO DE PEDIDO' AND CHAVE = '00070'"),
            "ALTERACAO NO ITEM DO PEDIDO 00070, CODIGO CAM01");
}

// A raised total is asked first (No writes nothing); a cell lowered below its reservation is put back
// and listed; a cell that is not a number stops before anything is deleted.
TEST_P(VenAlteraGradeTest, TotalAlteradoReservaEValorInvalido) {
  const std::string antes = LinhasCAM01();
  Altera([&](TCustomForm& f) {
    G(f)->SetCells(2, 1, "12");
    driver->Answer(mbNo);
    UserClick(dynamic_cast<TControl*>(f.FindComponent("BitBtn10")));
  });
  EXPECT_EQ(Mostrado(), "Houve alteração nas quantidades do pedido.\r\rDeseja Continuar?");
  EXPECT_EQ(LinhasCAM01(), antes);

  Altera([&](TCustomForm& f) {
    G(f)->SetCells(2, 1, "-1");
    UserClick(dynamic_cast<TControl*>(f.FindComponent("BitBtn10")));
  });
  EXPECT_EQ(Mostrado(), "Quantidade inválida.\rCor: AZ Tamanho: P");
  EXPECT_EQ(LinhasCAM01(), antes);

  Sql("INSERT INTO PED_RESERVA_001 (NUMERO, CODIGO, COR, TAM, DEPOSITO, QTDE) VALUES ('00070', 'CAM01', 'AZ', 'P', '01', 6)");
  Altera([&](TCustomForm& f) {
    G(f)->SetCells(2, 1, "4");
    G(f)->SetCells(3, 1, "6");  // the same total: nothing asked
    UserClick(dynamic_cast<TControl*>(f.FindComponent("BitBtn10")));
  });
  EXPECT_EQ(Mostrado(), "Itens com quantidades inválidas (Ajustado automaticamente):\r    Reserva do item na Cor AZ, Tamanho P\r");
  EXPECT_EQ(Valor("SELECT QTDE FROM PED_ITEN_001 WHERE NUMERO = '00070' AND COR = 'AZ' AND TAM = 'P'"), "10");
  EXPECT_EQ(Valor("SELECT QTDE FROM PED_ITEN_001 WHERE NUMERO = '00070' AND COR = 'AZ' AND TAM = 'M'"), "6");
}

// The stock grid: stock 10, reserved by another order 4, packed for this order 2 gives 8; stock 10
// with 13 reserved elsewhere shows 0.
TEST_P(VenAlteraGradeTest, EstoqueDisponivelParaOPedido) {
  Sql("INSERT INTO PED_RESERVA_001 (NUMERO, CODIGO, COR, TAM, DEPOSITO, QTDE, QTDE_B) VALUES ('00099', 'CAM01', 'AZ', 'P', '01', 5, 1)");
  Sql("INSERT INTO PED_RESERVA_001 (NUMERO, CODIGO, COR, TAM, DEPOSITO, QTDE) VALUES ('00099', 'CAM01', 'BR', 'P', '01', 13)");
  Sql("INSERT INTO PEDIDO3_001 (NUMERO, ORDEM, CODIGO, COR, TAM, DEPOSITO, QTDE) VALUES ('00070', 1, 'CAM01', 'AZ', 'P', '01', 2)");
  std::string estoque;
  Altera([&](TCustomForm& f) { estoque = Celulas(f, "StgGradeEstoque"); });
  EXPECT_EQ(estoque, "Cor,Descricao,P,M;AZ,AZUL MARINHO,8,10;BR,BRANCO,0,10;");
}

// "Substituir": the line AZ/P replaced by BR/P of the same product, listed with its availability; a line
// with a reservation is refused.
TEST_P(VenAlteraGradeTest, SubstituicaoPorItemComEstoque) {
  Sql("UPDATE PRODUTO_001 SET GRUPO = 'G1', LINHA = 'L1', FAMILIA = 'F1', COLECAO = '00' WHERE CODIGO IN ('CAM01', 'CAL01')");
  Sql("UPDATE PA_ITEN_001 SET QUANTIDADE = 30 WHERE CODIGO = 'CAM01' AND COR = 'BR' AND TAM = 'P'");
  Altera([&](TCustomForm& f) {
    EXPECT_EQ(dynamic_cast<TEdit*>(f.FindComponent("edtGrupo"))->Text(), "G1");
    // The tab's first look runs the search with the line's own colour: nothing else in AZ/P.
    dynamic_cast<TPageControl*>(f.FindComponent("PageControl1"))
        ->SelectTabByUser(dynamic_cast<TTabSheet*>(f.FindComponent("tsSubstituir")));
    EXPECT_TRUE(dynamic_cast<TDataSet*>(f.FindComponent("tbEstoque"))->IsEmpty());
    dynamic_cast<TEdit*>(f.FindComponent("edtCor"))->SetText("BR");
    UserClick(dynamic_cast<TControl*>(f.FindComponent("btnConsultar")));
    auto* t = dynamic_cast<TDataSet*>(f.FindComponent("tbEstoque"));
    ASSERT_EQ(t->RecordCount(), 1);
    EXPECT_EQ(t->FieldByName("Cor")->AsString(), "BR");
    EXPECT_DOUBLE_EQ(t->FieldByName("Qtde")->AsFloat(), 30);
    UserClick(dynamic_cast<TControl*>(f.FindComponent("btnConfirmar")));
  }, "AZ", "P");
  EXPECT_EQ(Mostrado(), "");
  EXPECT_EQ(Linhas("SELECT COR, TAM, QTDE, PRECO FROM PED_ITEN_001 WHERE NUMERO = '00070' AND ORDEM = 1"), "BR|P|10|25\n");
}

VX_DB_SERVERS(VenAlteraGradeTest);

}  // namespace
