// Repricing an order as a user does it: an index with rounding, a price table (with the products it
// lacks), the header and representative saved, a size changed; and the margin figures stored on
// request, from the company's cost parameters with the order's freight share or from the customer's
// own price-formation row.
#include <gtest/gtest.h>

#include <cmath>

#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "teste/EmpresaTeste.h"
#include "vcl/db.h"
#include "vcl/eventloop.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

class RecalPedidoTest : public EmpresaTeste {
protected:
  void SetUp() override {
    EmpresaTeste::SetUp();
    if (IsSkipped()) return;
    InstalaPacote("modSales");
    for (const char* s : {
             "INSERT INTO REPRESEN_001 (CODREP, NOME, ATIVO) VALUES ('R1', 'ANA', 'S')",
             "INSERT INTO REPRESEN_001 (CODREP, NOME, ATIVO) VALUES ('R2', 'BETO', 'S')",
             "INSERT INTO REGIAO_001 (REGIAO, DESCRICAO) VALUES ('T1', 'TABELA 1')",
             "INSERT INTO REGIAO_001 (REGIAO, DESCRICAO) VALUES ('T2', 'TABELA 2')",
             "INSERT INTO REGIAO_001 (REGIAO, DESCRICAO) VALUES ('T3', 'TABELA 3')",
             "INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO, PRECO_00) "
             "VALUES ('T2', '', '00', '', 'CAM01', '', 'P', 12)",
             "INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO, PRECO_00) "
             "VALUES ('T2', '', '00', '', 'CAL01', '', 'P', 60)",
             "INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO, PRECO_00) "
             "VALUES ('T3', '', '00', '', 'CAM01', '', 'P', 13)",
             "INSERT INTO PEDIDO_001 (NUMERO, CODCLI, CODREP, TAB_PRE, VLR_DESC, FATURA, PGTO, FRETE, DT_EMISSAO, ENTREGA) "
             "VALUES ('000020', '00001', 'R1', 'T1', 0, 100, '', 0, '2024-03-01', '2024-03-20')",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, TIPO, COR, TAM, QTDE, QTDE_F, PRECO, PERC_COMISSAO) "
             "VALUES ('000020', 1, 'CAM01', 'P', 'AZ', 'P', 2, 0, 10.05, 5)",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, TIPO, COR, TAM, QTDE, QTDE_F, PRECO, PERC_COMISSAO) "
             "VALUES ('000020', 2, 'CAM01', 'P', 'AZ', 'M', 0, 3, 10.05, 5)",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, TIPO, COR, TAM, QTDE, QTDE_F, PRECO, PERC_COMISSAO) "
             "VALUES ('000020', 3, 'CAL01', 'P', 'AZ', 'M', 1, 0, 50, 5)",
             "INSERT INTO PED_COM_001 (NUMERO, CODREP, COM1, COM2) VALUES ('000020', 'R1', 5, 0)",
         })
      Sql(s);
  }

  std::string Linhas(const std::string& s) {
    auto c = Connect();
    auto cur = c->Prepare(s)->Open();
    std::vector<Variant> row;
    std::string r;
    while (cur->Fetch(row)) {
      for (size_t i = 0; i < row.size(); ++i) r += (i ? "|" : "") + (row[i].IsNull() ? std::string() : row[i].AsString());
      r += "\n";
    }
    c->DefaultTransaction().Commit();
    return r;
  }
  template <class T>
  T* C(const char* nome) {
    auto* c = dynamic_cast<T*>(tela->FindComponent(nome));
    if (!c) ADD_FAILURE() << "componente " << nome;
    return c;
  }
  void Digita(const char* nome, const char* texto) {
    tela->SetActiveControl(C<TWinControl>(nome));
    C<TEdit>(nome)->SetText(texto);
    tela->SetActiveControl(C<TWinControl>("DBGrid1"));
  }
  void Abre() {
    Entra("MASTER");
    tela = AbreTela("modSales", "TfmRecalPedido");
    ASSERT_NE(tela, nullptr);
    Digita("edtPedido", "000020");
  }
  TClientDataSet* Itens() { return C<TClientDataSet>("CDSPedidoItens"); }
  // Prices of the grid, in order, as cents.
  std::string Precos() {
    std::string r;
    for (Itens()->First(); !Itens()->Eof(); Itens()->Next())
      r += std::to_string(std::llround(Itens()->FieldByName("PRECO")->AsFloat() * 100)) + " ";
    return r;
  }
  void Preco(int ordem, double preco) {
    ASSERT_TRUE(Itens()->Locate("ORDEM", Variant(ordem)));
    Itens()->Edit();
    Itens()->FieldByName("PRECO")->SetAsFloat(preco);
    Itens()->Post();
  }
  std::string Ultima() { return std::string(driver->Last().Text); }
  TForm* tela = nullptr;
};

// Index 1.1 at 2 decimals rounds half up and skips items without quantity; the save writes prices,
// the header and moves the commission row to the new representative, with the log text.
TEST_P(RecalPedidoTest, IndiceEGravacao) {
  Abre();
  EXPECT_EQ(C<TEdit>("edtCodCliente")->Text(), "00001");
  EXPECT_EQ(C<TEdit>("edtCodTabela")->Text(), "T1");
  EXPECT_EQ(C<TEdit>("EdtValorTotal")->Text(), "R$ 70,10");
  C<TEdit>("EdtIndice")->SetText("1,1");
  UserClick(C<TControl>("BitBtn1"));
  EXPECT_EQ(Ultima(), "Concluído.");
  EXPECT_EQ(Precos(), "1106 1005 5500 ");
  C<TEdit>("edtCodRep")->SetText("R2");
  C<TEdit>("edtDescValor")->SetText("5");
  driver->Answer(mbNo);
  UserClick(C<TControl>("BitBtn3"));
  EXPECT_EQ(Ultima(), "Deseja recalcular a margem dos itens do pedido?");
  EXPECT_EQ(Linhas("SELECT CAST(PRECO * 100 AS INTEGER), MARGEM FROM PED_ITEN_001 WHERE NUMERO = '000020' ORDER BY ORDEM"),
            "1106|\n1005|\n5500|\n");
  EXPECT_EQ(Linhas("SELECT CODREP, TAB_PRE, CAST(VLR_DESC AS INTEGER) FROM PEDIDO_001 WHERE NUMERO = '000020'"), "R2|T1|5\n");
  EXPECT_EQ(Linhas("SELECT CODREP FROM PED_COM_001 WHERE NUMERO = '000020'"), "R2\n");
  EXPECT_EQ(Linhas("SELECT DESCRICAO FROM LOG WHERE CHAVE = '000020'"),
            "RECALCULO DO PEDIDO Nº 000020 REPRESEN. ALTERADO DE R1 PARA R2 DESCONTO ALTERADO DE 0,00 PARA 5,00\n");
  EXPECT_EQ(C<TEdit>("edtPedido")->Text(), "");
  EXPECT_EQ(C<TEdit>("EdtIndice")->Text(), "1,000000");
}

// A table lacking a product aborts with the one-product message, then (two colours missing) with the
// list; a table with every product reprices the items with quantity.
TEST_P(RecalPedidoTest, TabelaDePrecos) {
  Abre();
  Digita("edtCodTabela", "T3");
  EXPECT_EQ(Ultima(), "O Produto não consta na Tabela T3 - TABELA 3: CAL01\r\nOperação Abortada.");
  EXPECT_EQ(C<TEdit>("edtCodTabela")->Text(), "T1");
  EXPECT_EQ(Precos(), "1005 1005 5000 ");
  Sql("INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, TIPO, COR, TAM, QTDE, QTDE_F, PRECO) "
      "VALUES ('000020', 4, 'CAL01', 'P', 'PR', 'M', 1, 0, 50)");
  Digita("edtPedido", "000020");
  Digita("edtCodTabela", "T3");
  EXPECT_EQ(Ultima(), "Os seguintes Produtos não constam na Tabela T3 - TABELA 3: \r\nCAL01\r\nOperação Abortada.");
  Digita("edtCodTabela", "T2");
  EXPECT_EQ(Precos(), "1200 1005 6000 6000 ");
  EXPECT_FALSE(C<TEdit>("EdtCodPro")->Enabled());  // the product filter waits for the order's own table
  Sql("INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO, PRECO_00) "
      "VALUES ('T1', '', '00', '', 'CAM01', '', 'P', 11)");
  Sql("INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO, PRECO_00) "
      "VALUES ('T1', '', '00', '', 'CAL01', '', 'P', 51)");
  Digita("edtCodTabela", "T1");  // the order's own table again: repriced from it
  EXPECT_TRUE(C<TEdit>("EdtCodPro")->Enabled());
  EXPECT_EQ(Precos(), "1100 1005 5100 5100 ");
}

// A size changed at once (items and shipping lines), logged; the grid reloads.
TEST_P(RecalPedidoTest, AlteraTamanho) {
  Sql("INSERT INTO PEDIDO3_001 (NUMERO, ORDEM, CODIGO, COR, TAM, QTDE) VALUES ('000020', 3, 'CAL01', 'AZ', 'M', 1)");
  Abre();
  ASSERT_TRUE(Itens()->Locate("ORDEM", Variant(3)));
  driver->AnswerInput("G");
  driver->Answer(mbYes);  // G is no stock item of CAL01 AZ
  UserMenuClick(C<TMenuItem>("AlterarTamanho1"));
  EXPECT_EQ(Ultima(), "Atenção. Tamanho definido não está cadastrado no Produto. Deseja Continuar?");
  EXPECT_EQ(Linhas("SELECT TAM FROM PED_ITEN_001 WHERE NUMERO = '000020' AND ORDEM = 3"), "G\n");
  EXPECT_EQ(Linhas("SELECT TAM FROM PEDIDO3_001 WHERE NUMERO = '000020'"), "G\n");
  EXPECT_EQ(Linhas("SELECT DESCRICAO FROM LOG WHERE CHAVE = '000020'"),
            "ALTERACAO DE TAMANHO DO PEDIDO 000020, CODIGO CAL01, COR AZ, TAMANHO M PARA G\n");
  ASSERT_TRUE(Itens()->Locate("ORDEM", Variant(3)));
  EXPECT_EQ(Itens()->FieldByName("TAM")->AsString(), "G");
}

// Margins on request: the company's cost row with the freight share (10 of 90 gross) and the order's
// commission; the customer's own row ignores both; a price of 0 gives 0 after an item with figures.
TEST_P(RecalPedidoTest, Margem) {
  for (const char* s : {
           "UPDATE PEDIDO_001 SET FRETE = 10 WHERE NUMERO = '000020'",
           "UPDATE PED_ITEN_001 SET PRECO = 10 WHERE NUMERO = '000020' AND ORDEM < 3",
           "UPDATE PED_ITEN_001 SET QTDE_F = 2 WHERE NUMERO = '000020' AND ORDEM = 2",
           "UPDATE PED_ITEN_001 SET QTDE = 0 WHERE NUMERO = '000020' AND ORDEM = 2",
           "INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', 'FAC', 80, 'Empresa', 'EMP')",
           "INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', 'CUS', 40, 'Custo', '0')",
           "UPDATE PRODUTO_001 SET CUSTO = 5 WHERE CODIGO = 'CAM01'",
           "UPDATE PRODUTO_001 SET CUSTO = 20 WHERE CODIGO = 'CAL01'",
           "UPDATE ENTIDADE_001 SET CEP = '01000000' WHERE CODCLI = '00001'",
           "INSERT INTO CADCEP_001 (CEP, COD_CID) VALUES ('01000000', '3550308')",
           "INSERT INTO CIDADE_001 (COD_CID, COD_EST) VALUES ('3550308', 'SP')",
           "INSERT INTO TABUF_001 (CODIGO, SIGLA_EST, ALIQUOTA) VALUES ('SP', 'SP', 3)",
           "INSERT INTO PRECO_PARAM_001 (CODIGO, TAXA, COFINS, IRPJ, CONTR_SOCIAL, FIXO, MARKTING, INDICE_N, FINANCEIRO) "
           "VALUES ('EMP', 0, 3, 2, 1.25, 5, 0, 0, 1)",
           "INSERT INTO PRECO_001 (CLIENTE, TAMANHO, CODIGO, COFINS, IRPJ, CONTR_SOCIAL, ICM, FRETE, FIXO, COMISAO, "
           "MARKETING, INDICE_N, FINANCEIRO) VALUES ('00001', 'U', 'CAL01', 1, 1, 1, 7, 2, 3, 4, 1, 0, 2)",
       })
    Sql(s);
  Abre();
  Preco(2, 0);
  driver->Answer(mbYes);
  UserClick(C<TControl>("BitBtn3"));
  EXPECT_EQ(Linhas("SELECT ORDEM, CAST(MARGEM * 100 AS INTEGER), CAST(IMPOSTOS * 100 AS INTEGER), "
                   "CAST(INDICE * 100 AS INTEGER), CAST(INDICE2 * 100 AS INTEGER) FROM PED_ITEN_001 "
                   "WHERE NUMERO = '000020' ORDER BY ORDEM"),
            "1|2075|925|2000|100\n2|0|0|0|0\n3|4000|1000|1000|200\n");
}

VX_DB_SERVERS(RecalPedidoTest);

}  // namespace
