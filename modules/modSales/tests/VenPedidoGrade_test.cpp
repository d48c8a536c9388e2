// The colour-by-size order screen driven as a user drives it: an order of two products of three colours
// by five sizes, one typed cell by cell and one dealt by its assortment rule, held by the screen until
// the save and then read back; a cancelled new order leaves nothing; a stored order edited product by
// product; the stock grid; the refusals of the product entry, the confirmation and the save.
#include <gtest/gtest.h>

#include <string>

#include "Funcoes/Login.h"
#include "PedidoSimples.h"
#include "vcl/grids.h"
#include "vcl/menus.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

const char* const kCores[] = {"AZ", "BR", "VM"};
const char* const kTams[] = {"P", "M", "G", "GG", "XG"};

class VenPedidoGradeTest : public PedidoSimplesTeste {
 protected:
  void SetUp() override {
    PedidoSimplesTeste::SetUp();
    if (IsSkipped()) return;
    Funcoes::sPedidoLocado.clear();  // a lock an earlier test's screen kept
    for (auto [tipo, codigo, valor] : std::initializer_list<std::tuple<const char*, int, const char*>>{
             {"VEN", 20, "N"}, {"VEN", 90, "N"}, {"VEN", 120, "G"}, {"VEN", 130, "N"}, {"VEN", 140, "N"},
             {"VEN", 170, "N"}, {"VEN", 200, "N"}, {"VEN", 220, "5"}, {"FAT", 160, "100"}})
      Parametro(tipo, codigo, valor);
    Sql("INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('VM', 'VERMELHO')");
    Sql("UPDATE TABPRZ_001 SET DT_FIM = '2024-07-15' WHERE PRAZO = '0001'");
    Sql("UPDATE PRODUTO_001 SET FAIXA = 'F5', COLECAO = '00' WHERE CODIGO IN ('CAM01', 'CAL01')");
    int pos = 0;
    for (const char* t : kTams)
      Sql(std::string("INSERT INTO FAIXA_ITEN_001 (FAIXA, TAMANHO, POSICAO) VALUES ('F5', '") + t + "', " +
          std::to_string(++pos) + ")");
    // Stock items of both products in every colour and size (CAM01's AZ and BR in P and M are seeded).
    int ordem = 0;
    for (const char* p : {"CAM01", "CAL01"})
      for (const char* c : kCores) {
        ++ordem;
        for (const char* t : kTams) {
          const std::string cor = c, tam = t;
          if (std::string(p) == "CAM01" && cor != "VM" && (tam == "P" || tam == "M")) {
            Sql("UPDATE PA_ITEN_001 SET ATIVO = 'S', ORDEM = " + std::to_string(ordem) + " WHERE CODIGO = 'CAM01' AND COR = '" +
                cor + "' AND TAM = '" + tam + "'");
            continue;
          }
          Sql(std::string("INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, ATIVO, ORDEM) "
                          "VALUES ('") + p + "', '" + cor + "', '" + tam + "', '01', '000000', '1', 0, 'S', " +
              std::to_string(ordem) + ")");
        }
      }
    // CAL01's assortment: one piece of every colour and size per pass, two of VM in G.
    int seq = 0;
    for (const char* c : kCores)
      for (const char* t : kTams) {
        const bool dois = std::string(c) == "VM" && std::string(t) == "G";
        Sql(std::string("INSERT INTO PRODUTO_ORDEM_001 (CODIGO, COR, ORDEM, TAM, TIPO, SEQUENCIA, PERCENTUAL, PARTIDA, "
                        "ATIVO) VALUES ('CAL01', '") + c + "', " + (dois ? "2" : "1") + ", '" + t + "', 'V', " +
            std::to_string(++seq) + ", 1, 0, 'S')");
      }
  }

  void AbreGrade() {
    Entra("MASTER");
    f = AbreTela("modSales", "TfmVenPedidoGrade");
    ASSERT_NE(f, nullptr) << (driver->Shown.empty() ? "" : driver->Last().Text);
  }
  TStringGrid* G(const char* nome = "stgGrade") { return C<TStringGrid>(nome); }
  void PaginaItens() {
    C<TPageControl>("PageControl5")->SelectTabByUser(C<TTabSheet>("TabSheet22"));
  }
  // The header of a new order for customer 00001, collection 00 and delivery period 0001.
  void Cabecalho() {
    Numero("");
    Campo("txtCod_Cliente", "00001");
    Campo("txtCod_Rep", "R01");
    Campo("edt_prazoent", "0001");
    Campo("EdtCodCol", "00");
  }
  // A button of the page "Pedido", clicked there.
  void Botao(const char* nome) {
    PaginaPedido();
    UserClick(C<TControl>(nome));
  }
  void Produto(const std::string& codigo) {
    PaginaItens();
    Campo("edt_codigo11", codigo);
  }
  // Types a quantity into the cell of a colour (row from 1) and size (column from 2).
  void Celula(int col, int row, const std::string& v) {
    f->SetActiveControl(G());
    G()->UserEditCell(col, row, v);
  }
  std::string Celulas(const char* nome = "stgGrade") {
    std::string s;
    auto* g = G(nome);
    for (int r = 0; r < g->RowCount(); ++r) {
      for (int c = 0; c < g->ColCount(); ++c) s += (c ? "," : "") + g->Cells(c, r);
      s += ";";
    }
    return s;
  }
  std::string Contagens(const std::string& numero) {
    std::string r;
    for (const char* t : {"PEDIDO_001", "PED_ITEN_001", "PED_COM_001", "PEDIDO4_001"})
      r += Valor(std::string("SELECT COUNT(*) FROM ") + t + " WHERE NUMERO = '" + numero + "'") + " ";
    return r;
  }
};

// The whole order: CAM01 typed cell by cell (colour row r, size column c: r + c - 2 pieces, XG left 0),
// CAL01 dealt 32 pieces by its assortment; nothing reaches the database before "&Gravar", which writes
// header, split and the 29 lines at once; loaded again, each product's grid shows its stored cells.
TEST_P(VenPedidoGradeTest, PedidoDeDoisProdutosDigitadoEDistribuidoGravadoELidoDeVolta) {
  ASSERT_NO_FATAL_FAILURE(AbreGrade());
  Cabecalho();
  const std::string numero = E("txtNum_Ped")->Text();
  EXPECT_EQ(numero, "00001");
  EXPECT_EQ(E("EdtNomeCliente")->Text(), "CONFECCOES ALFA LTDA");
  EXPECT_EQ(E("edt_transpor")->Text(), "T01");
  EXPECT_EQ(E("edt_tabpreco")->Text(), "001");
  EXPECT_EQ(C<TComboBox>("CbPrazo")->Text(), "28");
  EXPECT_EQ(E("EdtCom1")->Text(), "2,00");
  EXPECT_EQ(E("edtGVencimento1")->Text(), "60");
  EXPECT_EQ(E("EdtEntrega")->Text(), "15/07/2024");
  EXPECT_EQ(Mostrado(), "");

  Produto("CAM01");
  EXPECT_EQ(E("Edt11_descpro")->Text(), "CAMISETA BASICA");
  EXPECT_EQ(E("edt_preco11")->Text(), "27,5000");
  EXPECT_EQ(Celulas(), "Cor,Descricao,P,M,G,GG,XG;AZ,AZUL MARINHO,0,0,0,0,0;BR,BRANCO,0,0,0,0,0;VM,VERMELHO,0,0,0,0,0;");
  for (int r = 1; r <= 3; ++r)
    for (int c = 2; c <= 5; ++c) Celula(c, r, std::to_string(r + c - 2));
  Celula(6, 3, "x");  // letters are not taken
  f->PressKey(VK_RETURN);
  EXPECT_EQ(G("SgTotalTam")->Cells(2, 0), "6");
  EXPECT_EQ(G("sgTotalCor")->Cells(0, 3), "18");
  EXPECT_EQ(E("EdtQtdeItem")->Text(), "42");
  UserClick(C<TControl>("BitBtn10"));
  EXPECT_EQ(Mostrado(), "");
  EXPECT_EQ(E("edt_codigo11")->Text(), "");
  EXPECT_EQ(C<TClientDataSet>("QryItens")->RecordCount(), 12);

  Produto("CAL01");
  driver->AnswerModal([](TCustomForm& d) {
    dynamic_cast<TEdit*>(d.FindComponent("EdtQtde"))->SetText("32");
    UserClick(dynamic_cast<TControl*>(d.FindComponent("BtnAplicar")));
  });
  UserMenuClick(C<TMenuItem>("SortirQuantidade1"));
  EXPECT_EQ(Celulas(), "Cor,Descricao,P,M,G,GG,XG;AZ,AZUL MARINHO,2,2,2,2,2;BR,BRANCO,2,2,2,2,2;VM,VERMELHO,2,2,4,2,2;");
  EXPECT_EQ(E("EdtQtdeItem")->Text(), "32");
  UserClick(C<TControl>("BitBtn10"));
  EXPECT_EQ(Mostrado(), "");
  EXPECT_EQ(C<TClientDataSet>("QryItens")->RecordCount(), 27);
  EXPECT_EQ(E("Edt11_TotQuant")->Text(), "74");
  // Held by the screen only: no other screen reads an order being entered.
  EXPECT_EQ(Contagens(numero), "0 0 0 0 ");

  Botao("btnGrava");
  EXPECT_EQ(Mostrado(), "");
  EXPECT_EQ(Contagens(numero), "1 27 1 1 ");
  EXPECT_EQ(Linhas("SELECT CODCLI, CODREP, PERIODO, COLECAO, TAB_PRE, TAB_PRE2, CIF, TAB_TRANS, BLOQUEIO, FINANCEIRO, "
                   "ENTREGA, DT_FATURA, TIPO, PROGRAMACAO, LOCADO FROM PEDIDO_001 WHERE NUMERO = '" + numero + "'"),
            "00001|R01|0001|00|001|28|2|T01|1|1|15/07/2024|15/07/2024|P|5|0\n");
  EXPECT_EQ(Linhas("SELECT CODIGO, SUM(QTDE), COUNT(*), MIN(ORDEM), MAX(ORDEM), MIN(PRECO), MAX(PRECO) FROM PED_ITEN_001 "
                   "WHERE NUMERO = '" + numero + "' GROUP BY CODIGO ORDER BY CODIGO"),
            "CAL01|32|15|2|2|88|88\nCAM01|42|12|1|1|27,5|27,5\n");
  EXPECT_EQ(Linhas("SELECT COR, TAM, QTDE, QTDE_ORIG, QTDE_PACKS, QUALIDADE, DT_ENTREGA FROM PED_ITEN_001 WHERE NUMERO = '" +
                   numero + "' AND CODIGO = 'CAM01' AND COR = 'VM' ORDER BY QTDE"),
            "VM|P|3|3|1|1|15/07/2024\nVM|M|4|4|1|1|15/07/2024\nVM|G|5|5|1|1|15/07/2024\nVM|GG|6|6|1|1|15/07/2024\n");
  EXPECT_EQ(Valor("SELECT QTDE FROM PED_ITEN_001 WHERE NUMERO = '" + numero + "' AND CODIGO = 'CAL01' AND COR = 'VM' AND TAM = 'G'"),
            "4");
  EXPECT_FALSE(C<TControl>("btnGrava")->Enabled());
  EXPECT_TRUE(C<TControl>("txtNum_Ped")->Enabled());

  // Loaded again: the lines, the totals and the stored cells of a product.
  Numero(numero);
  EXPECT_EQ(Valor("SELECT LOCADO FROM PEDIDO_001 WHERE NUMERO = '" + numero + "'"), "MASTER");
  EXPECT_EQ(C<TClientDataSet>("QryItens")->RecordCount(), 27);
  EXPECT_EQ(E("Edt11_TotQuant")->Text(), "74");
  EXPECT_EQ(E("EdtNomeCliente")->Text(), "CONFECCOES ALFA LTDA");
  Produto("CAM01");
  EXPECT_EQ(Celulas(), "Cor,Descricao,P,M,G,GG,XG;AZ,AZUL MARINHO,1,2,3,4,0;BR,BRANCO,2,3,4,5,0;VM,VERMELHO,3,4,5,6,0;");
}

// "&Cancelar" on a new order with confirmed products leaves no row of it anywhere; on a stored order
// the lines changed on the screen stay as stored and the lock is given back.
TEST_P(VenPedidoGradeTest, CancelarNaoDeixaLinhasNemMudancas) {
  ASSERT_NO_FATAL_FAILURE(AbreGrade());
  Cabecalho();
  const std::string numero = E("txtNum_Ped")->Text();
  Produto("CAM01");
  Celula(2, 1, "5");
  UserClick(C<TControl>("BitBtn10"));
  EXPECT_EQ(C<TClientDataSet>("QryItens")->RecordCount(), 1);
  Botao("BtnCancela");
  EXPECT_EQ(Mostrado(), "Alterações Canceladas.");
  EXPECT_EQ(Contagens(numero), "0 0 0 0 ");
  EXPECT_EQ(Linhas("SELECT TELA, DESCRICAO FROM LOG WHERE CHAVE = '" + numero + "'"), "");
  EXPECT_TRUE(C<TClientDataSet>("QryItens")->IsEmpty());

  // A stored order: one product's grid changed and its lines deleted, then cancelled.
  PedidoGravado("00050", {{"CAM01", 3, 0, 0}});
  Sql("UPDATE PED_ITEN_001 SET COR = 'AZ', TAM = 'P', QUALIDADE = '1' WHERE NUMERO = '00050'");
  Numero("00050");
  EXPECT_EQ(Valor("SELECT LOCADO FROM PEDIDO_001 WHERE NUMERO = '00050'"), "MASTER");
  driver->Answer(mbYes);
  PaginaItens();
  UserClick(C<TControl>("BitBtn7"));
  EXPECT_TRUE(C<TClientDataSet>("QryItens")->IsEmpty());
  Botao("BtnCancela");
  Mostrado();
  EXPECT_EQ(Linhas("SELECT CODIGO, COR, TAM, QTDE FROM PED_ITEN_001 WHERE NUMERO = '00050'"), "CAM01|AZ|P|3\n");
  EXPECT_EQ(Valor("SELECT LOCADO FROM PEDIDO_001 WHERE NUMERO = '00050'"), "0");
}

// A stored order edited on the screen: one product's grid changed is the only product rewritten, the
// other keeps its stored lines; the release states are kept when the value did not grow.
TEST_P(VenPedidoGradeTest, PedidoGravadoReescreveSoOProdutoAlterado) {
  PedidoGravado("00060", {{"CAM01", 3, 0, 0}, {"CAL01", 2, 1, 0}});
  Sql("UPDATE PED_ITEN_001 SET COR = 'AZ', TAM = 'P', QUALIDADE = '1', NR_ITEM = 7 WHERE NUMERO = '00060'");
  Sql("UPDATE PEDIDO_001 SET BLOQUEIO = '0', SIT_DUP = '01' WHERE NUMERO = '00060'");
  ASSERT_NO_FATAL_FAILURE(AbreGrade());
  Numero("00060");
  EXPECT_EQ(Mostrado(), "");
  EXPECT_EQ(C<TComboBox>("CbBloqueio")->Text(), "Bloqueado");
  EXPECT_FALSE(C<TControl>("edt_tabpreco")->Enabled());
  Produto("CAM01");
  EXPECT_EQ(E("edt_preco11")->Text(), "22,5000");  // the stored price replaces the table's
  EXPECT_EQ(G()->Cells(2, 1), "3");
  Celula(2, 1, "2");
  Celula(3, 2, "1");
  UserClick(C<TControl>("BitBtn10"));
  EXPECT_EQ(Mostrado(), "");
  Botao("btnGrava");
  EXPECT_EQ(Mostrado(), "");
  EXPECT_EQ(Linhas("SELECT CODIGO, COR, TAM, QTDE, QTDE_F, PRECO, ORDEM, NR_ITEM FROM PED_ITEN_001 WHERE NUMERO = '00060' "
                   "ORDER BY CODIGO, COR"),
            "CAL01|AZ|P|2|1|22,5|2|7\nCAM01|AZ|P|2|0|22,5|1|7\nCAM01|BR|M|1|0|22,5|1|1\n");
  EXPECT_EQ(Valor("SELECT BLOQUEIO FROM PEDIDO_001 WHERE NUMERO = '00060'"), "0");
  EXPECT_EQ(Valor("SELECT LOCADO FROM PEDIDO_001 WHERE NUMERO = '00060'"), "0");
}

// Refusals: an unknown product, a grid without quantity, a save without lines; a product without stock
// items gives an empty read-only grid.
TEST_P(VenPedidoGradeTest, RecusasDoProdutoDaGradeEDaGravacao) {
  ASSERT_NO_FATAL_FAILURE(AbreGrade());
  Cabecalho();
  Botao("btnGrava");
  EXPECT_EQ(Mostrado(), "Pedido não pode ser gravado sem itens.");
  Produto("XXX99");
  EXPECT_EQ(Mostrado(), "Artigo não Cadastrado.");
  E("edt_codigo11")->SetText("");
  Produto("CAM01");
  UserClick(C<TControl>("BitBtn10"));
  EXPECT_EQ(Mostrado(), "Quantidade do item inválida.");
  driver->Answer(mbYes);  // BER01 is not of the order's collection
  Produto("BER01");        // and has no stock items
  EXPECT_EQ(Mostrado(), "Produto não pertence a coleção selecionada. Deseja Continuar?");
  EXPECT_EQ(G()->RowCount(), 1);
  EXPECT_FALSE(G()->Options.Contains(goEditing));
  UserClick(C<TControl>("BitBtn10"));
  EXPECT_EQ(Mostrado(), "Quantidade do item inválida.");
  EXPECT_EQ(Contagens(E("txtNum_Ped")->Text()), "0 0 0 0 ");
}

// Entry by packs ("VEN" 130 = "S"): the grid starts from the standard composition; a grid that differs
// from it is asked about; the lines hold packs × pieces; the product entered again (Yes) adds a further
// group of lines at the next position.
TEST_P(VenPedidoGradeTest, EntradaPorPacks) {
  Parametro("VEN", 130, "S");
  ASSERT_NO_FATAL_FAILURE(AbreGrade());
  Cabecalho();
  const std::string numero = E("txtNum_Ped")->Text();
  Produto("CAL01");
  EXPECT_TRUE(C<TControl>("edt_qtdDePacks")->Visible());
  EXPECT_EQ(Celulas(), "Cor,Descricao,P,M,G,GG,XG;AZ,AZUL MARINHO,1,1,1,1,1;BR,BRANCO,1,1,1,1,1;VM,VERMELHO,1,1,1,1,1;");
  E("edt_qtdDePacks")->SetText("3");
  E("EdtDescPack")->SetText("CAIXA");
  UserClick(C<TControl>("BitBtn10"));  // the standard composition: nothing asked
  EXPECT_EQ(Mostrado(), "");
  driver->Answer(mbYes);
  Produto("CAL01");
  EXPECT_EQ(Mostrado(), "Este produto já está cadastrado no Pedido. Deseja cadastrar novamente?");
  Celula(2, 1, "2");
  driver->Answer(mbNo);
  UserClick(C<TControl>("BitBtn10"));
  EXPECT_EQ(Mostrado(), "As informações desta grade são divergentes da grade padrão cadastrada para o produto.\r"
                        "Deseja continuar?");
  EXPECT_EQ(C<TClientDataSet>("QryItens")->RecordCount(), 15);
  driver->Answer(mbYes);
  UserClick(C<TControl>("BitBtn10"));
  EXPECT_EQ(Mostrado(), "As informações desta grade são divergentes da grade padrão cadastrada para o produto.\r"
                        "Deseja continuar?");
  Botao("btnGrava");
  EXPECT_EQ(Mostrado(), "");
  EXPECT_EQ(Linhas("SELECT ORDEM, COUNT(*), SUM(QTDE), MAX(QTDE_PACKS), MAX(DESC_PACK) FROM PED_ITEN_001 WHERE NUMERO = '" +
                   numero + "' GROUP BY ORDEM ORDER BY ORDEM"),
            "1|15|45|3|CAIXA\n2|15|16|1|\n");
}

// Header fields refused on exit, each with its message, the field keeping the focus.
TEST_P(VenPedidoGradeTest, RecusasDoCabecalho) {
  ASSERT_NO_FATAL_FAILURE(AbreGrade());
  Numero("");
  struct Caso {
    const char *campo, *valor, *mensagem, *valido;
  } casos[] = {
      {"txtCod_Cliente", "99999", "Cliente não Cadastrado.", "00001"},
      {"txtCod_Rep", "R02", "Representante Não Está Ativo, Pedido Não Pode Continuar.", "R01"},
      {"txtCod_Rep", "R99", "Representante não cadastrado.", "R01"},
      {"edt_transpor", "T99", "Transportadora Inválida.", "T01"},
      {"edt_prazoent", "9999", "Prazo Não Cadastrado.", "0001"},
      {"edt_prazoent", "0002", "Prazo de entrega escolhido está inativo, não é possível continuar.", "0001"},
      {"EdtCodCol", "XX", "Coleção Inválida.", "00"},
      {"EdtSitDup", "99", "Situação não Cadastrada.", "01"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.campo + std::string(" ") + c.valor);
    Campo(c.campo, c.valor);
    EXPECT_EQ(Mostrado(), c.mensagem);
    EXPECT_EQ(f->ActiveControl(), C<TWinControl>(c.campo));
    Campo(c.campo, c.valido);
    EXPECT_EQ(Mostrado(), "");
  }
}

// Deleting a stored order: refused while it shows lines; once they are removed, its header, split,
// additional information and lines go in one operation and the screen is cleared.
TEST_P(VenPedidoGradeTest, ExcluirPedido) {
  PedidoGravado("00090", {{"CAM01", 3, 0, 0}});
  ASSERT_NO_FATAL_FAILURE(AbreGrade());
  Numero("00090");
  Botao("bbtn_exclui");
  EXPECT_EQ(Mostrado(), "Para excluir o pedido é necessário excluir os itens.");
  EXPECT_EQ(Contagens("00090"), "1 1 1 0 ");
  PaginaItens();
  driver->Answer(mbYes);
  UserClick(C<TControl>("BitBtn7"));
  Mostrado();
  Botao("bbtn_exclui");
  EXPECT_EQ(Mostrado(), "");
  EXPECT_EQ(Contagens("00090"), "0 0 0 0 ");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO LIKE 'EXCLUSÃO DO PEDIDO 00090 CNPJ %'"), "1");
  EXPECT_EQ(E("txtCod_Cliente")->Text(), "");
}

// The stock grid with parameter "VEN" 20 = "E": the deposit stock of the quality per colour and size.
TEST_P(VenPedidoGradeTest, GradeDeEstoque) {
  Parametro("VEN", 20, "E");
  ASSERT_NO_FATAL_FAILURE(AbreGrade());
  Cabecalho();
  Produto("CAM01");
  EXPECT_TRUE(C<TControl>("PnlGradeEst")->Visible());
  EXPECT_EQ(Celulas("StgEstoque"),
            "Cor,Descricao,P,M,G,GG,XG;AZ,AZUL MARINHO,10,10,0,0,0;BR,BRANCO,10,10,0,0,0;VM,VERMELHO,0,0,0,0,0;");
}

// The attendance of an order: every size of the band (the seventh included), this order's open plus
// invoiced quantities beside all orders of kind "P" and "F" of the collection and period, open plus
// done production and the stock of items ordered in the period; empty positions stay null.
TEST_P(VenPedidoGradeTest, AtendimentoDoPedidoComTodosOsTamanhos) {
  Sql("INSERT INTO FAIXA_ITEN_001 (FAIXA, TAMANHO, POSICAO) VALUES ('F5', 'XXG', 6)");
  Sql("INSERT INTO FAIXA_ITEN_001 (FAIXA, TAMANHO, POSICAO) VALUES ('F5', 'EXG', 7)");
  Sql("INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, ATIVO) VALUES ('CAM01', 'AZ', 'EXG', "
      "'01', '000000', '1', 7, 'S')");
  for (auto [numero, tipo] : {std::pair{"00080", "P"}, {"00081", "P"}, {"00082", "F"}, {"00083", "P"}})
    Sql(std::string("INSERT INTO PEDIDO_001 (NUMERO, CODCLI, CODREP, TIPO, COLECAO, PERIODO, LOCADO) VALUES ('") + numero +
        "', '00001', 'R01', '" + tipo + "', '00', '" + (std::string(numero) == "00083" ? "0002" : "0001") + "', '0')");
  for (auto [numero, tam, qtde, fat] : {std::tuple{"00080", "EXG", 3, 1}, {"00080", "P", 2, 0}, {"00081", "EXG", 2, 0},
                                        {"00082", "P", 5, 0}, {"00083", "EXG", 50, 0}})
    Sql(std::string("INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, TIPO, QTDE, QTDE_F, PRECO) VALUES ('") +
        numero + "', 1, 'CAM01', 'AZ', '" + tam + "', 'P', " + std::to_string(qtde) + ", " + std::to_string(fat) + ", 1)");
  Sql("INSERT INTO OF1_001 (NUMERO, CODIGO, PERIODO) VALUES ('000001', 'CAM01', '0001')");
  Sql("INSERT INTO OF_ITEN_001 (NUMERO, CODIGO, COR, TAM, QTDE, QTDE_B) VALUES ('000001', 'CAM01', 'AZ', 'EXG', 4, 6)");
  ASSERT_NO_FATAL_FAILURE(AbreGrade());
  Numero("00080");
  C<TPageControl>("PageControl5")->SelectTabByUser(C<TTabSheet>("TabSheet1"));
  driver->AnswerModal([](TCustomForm& d) { d.SetModalResult(mrCancel); });  // the print-mode box
  UserClick(C<TControl>("BtnAtendimento"));
  auto* t = C<TClientDataSet>("qryAtend");
  std::string r;
  for (t->First(); !t->Eof(); t->Next()) {
    if (t->FieldByName("CODIGO")->AsString() != "CAM01") continue;
    r += t->FieldByName("TAM")->AsString();
    for (const char* c : {"QTD", "PT_QTD", "PF_QTD", "P_QTD", "E_QTD"})
      r += "|" + (t->FieldByName(c)->IsNull() ? std::string("-") : t->FieldByName(c)->AsString());
    r += ";";
  }
  EXPECT_EQ(r, "P|2|2|5|-|10;M|-|-|-|-|-;G|-|-|-|-|-;GG|-|-|-|-|-;XG|-|-|-|-|-;XXG|-|-|-|-|-;EXG|4|6|-|10|7;");
  EXPECT_EQ(t->RecordCount(), 14);  // CAL01's seven sizes as well
}

VX_DB_SERVERS(VenPedidoGradeTest);

}  // namespace
