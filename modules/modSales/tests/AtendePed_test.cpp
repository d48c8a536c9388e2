// The attendance of orders driven as a user drives it: the order list with what the deposit can
// serve, the items' need, reserving an item and a whole order in each mode, removing, the release
// to shipping, the attendance report, the hand-set reservation dialog and two workstations
// reserving the same stock at once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "ClassesSis.h"
#include "Funcoes/Login.h"
#include "Funcoes/Telas.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXTable.h"
#include "VXTabs.h"
#include "teste/EmpresaTeste.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/eventloop.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/paths.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

class AtendePedTest : public EmpresaTeste {
protected:
  void SetUp() override {
    EmpresaTeste::SetUp();
    if (IsSkipped()) return;
    InstalaPacote("modSales");
    for (const char* s : {
             "INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', 'FIN', 90, 'Todas', 'N')",
             "INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', 'FIN', 130, 'Cheques', 'S')",
             "INSERT INTO DEPOSITO_001 (CODIGO, DESCRICAO, PRIORIDADE) VALUES ('01', 'EXPEDICAO', '1')",
             "INSERT INTO DEPOSITO_001 (CODIGO, DESCRICAO, PRIORIDADE) VALUES ('02', 'LOJA', '2')",
             "INSERT INTO FAIXA_ITEN_001 (FAIXA, TAMANHO, POSICAO) VALUES ('F1', 'P', 1)",
             "INSERT INTO FAIXA_ITEN_001 (FAIXA, TAMANHO, POSICAO) VALUES ('F1', 'M', 2)",
             "INSERT INTO FAIXA_ITEN_001 (FAIXA, TAMANHO, POSICAO) VALUES ('F1', 'G', 3)",
             "UPDATE PRODUTO_001 SET FAIXA = 'F1'",
             "INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('AZ', 'AZUL')",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES ('CAM01', 'AZ', 'M', '01', '000000', '1', 10)",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES ('CAM01', 'AZ', 'P', '01', '000000', '1', 2.6)",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES ('CAM01', 'AZ', 'M', '02', '000000', '1', 50)",
             // 000010: CAM01 AZ P 5 and M 8; 000011: M 6 with 4 reserved in 01; 000012: CAL01, nothing in stock
             "INSERT INTO PEDIDO_001 (NUMERO, CODCLI, BLOQUEIO, FINANCEIRO, DT_EMISSAO, DT_FATURA, ENTREGA, PROGRAMACAO, "
             "PER_DESC) VALUES ('000010', '00001', '1', '1', '2024-03-01', '2024-03-10', '2024-03-20', 'S1', 0)",
             "INSERT INTO PEDIDO_001 (NUMERO, CODCLI, BLOQUEIO, FINANCEIRO, DT_EMISSAO, DT_FATURA, ENTREGA, PROGRAMACAO, "
             "PER_DESC) VALUES ('000011', '00002', '1', '1', '2024-03-01', '2024-03-10', '2024-03-18', 'S1', 0)",
             "INSERT INTO PEDIDO_001 (NUMERO, CODCLI, BLOQUEIO, FINANCEIRO, DT_EMISSAO, DT_FATURA, ENTREGA, PROGRAMACAO, "
             "PER_DESC) VALUES ('000012', '00002', '0', '1', '2024-03-01', '2024-03-10', '2024-03-25', 'S1', 10)",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, TIPO, COR, TAM, QTDE, QTDE_F, PRECO, DT_ENTREGA) "
             "VALUES ('000010', 1, 'CAM01', 'P', 'AZ', 'P', 5, 0, 20, '2024-03-20')",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, TIPO, COR, TAM, QTDE, QTDE_F, PRECO, DT_ENTREGA) "
             "VALUES ('000010', 2, 'CAM01', 'P', 'AZ', 'M', 8, 0, 20, '2024-03-20')",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, TIPO, COR, TAM, QTDE, QTDE_F, PRECO, DT_ENTREGA) "
             "VALUES ('000011', 1, 'CAM01', 'P', 'AZ', 'M', 6, 0, 20, '2024-03-18')",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, TIPO, COR, TAM, QTDE, QTDE_F, PRECO, DT_ENTREGA) "
             "VALUES ('000012', 1, 'CAL01', 'P', 'AZ', 'M', 3, 0, 50, '2024-03-25')",
             "INSERT INTO PED_RESERVA_001 (NUMERO, RESERVA, CODIGO, COR, TAM, LOTE, DEPOSITO, QTDE, QTDE_EXP, QTDE_B) "
             "VALUES ('000011', 0, 'CAM01', 'AZ', 'M', '000000', '01', 4, 0, 0)",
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
  double Num(const std::string& s) {
    const std::string l = Linhas(s);
    return l.empty() || l[0] == '\n' ? 0 : std::stod(l.substr(0, l.find_first_of("|\n")));
  }
  template <class T>
  T* C(const char* nome) {
    auto* c = dynamic_cast<T*>(tela->FindComponent(nome));
    if (!c) ADD_FAILURE() << "componente " << nome;
    return c;
  }
  void Clica(const char* nome) { UserClick(C<TControl>(nome)); }
  // A command of the order list's menu or of the items' menu, with its tab shown as a user has it.
  void Menu(const char* nome) {
    const std::string n = nome;
    const bool itens = n != "Reservar1" && n != "ExcluirReserva1" && n != "N1" && n != "NotasFiscais1" &&
                       n != "LiberarExpedio1";
    C<TPageControl>("PageControl2")->SelectTabByUser(C<TTabSheet>(itens ? "tsItens" : "tsPedidos"));
    UserMenuClick(C<TMenuItem>(nome));
  }
  std::string Mensagens(size_t desde = 0) {
    std::string r;
    for (size_t i = desde; i < driver->Shown.size(); ++i) r += std::string(driver->Shown[i].Text) + "\n";
    return r;
  }
  TForm* Abre(const char* usuario = "MASTER") {
    Entra(usuario);
    tela = AbreTela("modSales", "TfmAtendePed");
    EXPECT_NE(tela, nullptr) << Mensagens();
    return tela;
  }
  TClientDataSet* Lista() { return C<TClientDataSet>("TbDados"); }
  TClientDataSet* Itens() { return C<TClientDataSet>("TbItens"); }
  double Campo(TDataSet* t, const char* c) { return t->FieldByName(c)->AsFloat(); }
  void Vai(const char* numero) { ASSERT_TRUE(Lista()->Locate("NUMERO", Variant(numero))) << numero; }
  void Marca(const char* numero, const char* atender) {
    Vai(numero);
    Lista()->Edit();
    Lista()->FieldByName("ATENDER")->SetAsString(atender);
    Lista()->Post();
  }
  std::string Reservas(const char* numero) {
    return Linhas(std::string("SELECT TAM, DEPOSITO, RESERVA, LOTE, CAST(QTDE AS INTEGER) FROM PED_RESERVA_001 WHERE NUMERO = '") + numero +
                  "' ORDER BY TAM, DEPOSITO");
  }
  TForm* tela = nullptr;
};

// The list: what the deposit can serve of each order, its need, reservations and totals; the items'
// need and balance per colour; a blank deposit stops the consult.
TEST_P(AtendePedTest, ListaCapacidadeENecessidade) {
  ASSERT_NE(Abre(), nullptr);
  EXPECT_EQ(C<TEdit>("EdtDeposito")->Text(), "01");  // the deposit of priority 1
  EXPECT_EQ(C<TEdit>("EdtDescDep")->Text(), "EXPEDICAO");
  C<TEdit>("EdtDeposito")->SetText(" ");
  Clica("btnConfirma");
  EXPECT_EQ(Mensagens(), "Depósito inválido.\n");
  C<TEdit>("EdtDeposito")->SetText("01");
  Clica("btnConfirma");
  ASSERT_EQ(Lista()->RecordCount(), 3);
  Lista()->First();  // by delivery date
  EXPECT_EQ(Lista()->FieldByName("NUMERO")->AsString(), "000011");
  // 000010: P 5 (stock 2.6) and M 8 (stock 10, 4 reserved by 000011): serves 2.6 + 6 of 13
  Vai("000010");
  EXPECT_DOUBLE_EQ(Campo(Lista(), "QTDE"), 13);
  EXPECT_DOUBLE_EQ(Campo(Lista(), "VALOR"), 260);
  EXPECT_DOUBLE_EQ(Campo(Lista(), "CAPACIDADE"), 66.15);
  EXPECT_DOUBLE_EQ(Campo(Lista(), "QTDE_NECES"), -4.4);  // P -2.4, M -2
  EXPECT_EQ(Lista()->FieldByName("COMERCIAL")->AsString(), "Liberado");
  // the items: one row per code and colour, the sizes summed; need only of the short sizes
  ASSERT_EQ(Itens()->RecordCount(), 1);
  EXPECT_DOUBLE_EQ(Campo(Itens(), "Qtde_Ped"), 13);
  EXPECT_DOUBLE_EQ(Campo(Itens(), "Qtde_Est"), 12.6);
  EXPECT_DOUBLE_EQ(Campo(Itens(), "Qtde_Res"), 4);
  EXPECT_DOUBLE_EQ(Campo(Itens(), "Saldo"), 8.6);
  EXPECT_DOUBLE_EQ(Campo(Itens(), "Qtde_Nec"), -4.4);
  // 000011: its 4 reserved and 2 more served
  Vai("000011");
  EXPECT_DOUBLE_EQ(Campo(Lista(), "QTDE_RES"), 4);
  EXPECT_DOUBLE_EQ(Campo(Lista(), "VALOR_ATEND"), 80);
  EXPECT_DOUBLE_EQ(Campo(Lista(), "PERC_ATEND"), 66.67);
  EXPECT_DOUBLE_EQ(Campo(Lista(), "CAPACIDADE"), 100);
  EXPECT_DOUBLE_EQ(Campo(Lista(), "QTDE_NECES"), 0);
  Vai("000012");
  EXPECT_DOUBLE_EQ(Campo(Lista(), "VALOR"), 135);  // less 10 %
  EXPECT_DOUBLE_EQ(Campo(Lista(), "CAPACIDADE"), 0);
  EXPECT_EQ(C<TEdit>("EdtTotPedido")->Text(), "22,00");
  EXPECT_EQ(C<TEdit>("EdtTotReserva")->Text(), "4,00");
  // the item tab's totals: 6 open, 4 reserved, 2 still to reserve
  Vai("000011");
  C<TPageControl>("PageControl2")->SelectTabByUser(C<TTabSheet>("tsItens"));
  EXPECT_EQ(C<TEdit>("EdtQtdePedido")->Text(), "6,00");
  EXPECT_EQ(C<TEdit>("EdtQtdeReserva")->Text(), "4,00");
  EXPECT_EQ(C<TEdit>("EdtSaldoQtdePedido")->Text(), "2,00");
  EXPECT_EQ(C<TEdit>("EdtValorReserva")->Text(), "80,00");
}

// An attended order is reserved (a size short in stock partly, 2.6 rounded to 3), released to
// shipping with the orders marked (one without reservation is named and left out), reserved
// again (back to unreleased) and printed in the attendance report with its size grid.
TEST_P(AtendePedTest, ReservaLiberaEImprime) {
  const auto layout = std::filesystem::path(std::string(ExtractFilePath(ExeName()))) / "layout";
  if (std::filesystem::exists(layout)) std::filesystem::create_symlink(layout, std::filesystem::path(pasta) / "layout");
  WriteFileBytes(pasta + "/VX.INI", ReadFileBytes(pasta + "/VX.INI") + "\n[Caminho]\npath=" + pasta + "\n", true);
  Sql("INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', 'SIS', 20, 'Graficos', 'S')");
  ASSERT_NE(Abre(), nullptr);
  Clica("btnConfirma");
  Vai("000010");
  Menu("Reservar2");
  EXPECT_EQ(Reservas("000010"), "M|01|0|000000|6\nP|01|0|000000|3\n");
  EXPECT_DOUBLE_EQ(Campo(Itens(), "Qtde_Ate"), 9);
  EXPECT_EQ(Linhas("SELECT TELA, DESCRICAO, OPERACAO, CHAVE FROM LOG"),
            "ATENDIMENTO DE PEDIDO|RESERVA EFETUADA PEDIDO 000010 CODIGO CAM01 COR AZ|Movimentação|000010\n");
  // the release: declined, then confirmed
  driver->Answer(mbNo);
  Menu("LiberarExpedio1");
  EXPECT_EQ(Num("SELECT SUM(RESERVA) FROM PED_RESERVA_001"), 0);
  const size_t n = driver->Shown.size();
  driver->Answer(mbYes);
  Menu("LiberarExpedio1");
  EXPECT_EQ(Mensagens(n), "Deseja liberar todos os pedidos selecionados para expedição?\n"
                          "Pedido 000012 não será liberado pois não possui reserva.\n"
                          "Reservas liberadas para expedição.\n");
  EXPECT_EQ(Reservas("000010"), "M|01|1|000000|6\nP|01|1|000000|3\n");
  EXPECT_EQ(Reservas("000011"), "M|01|1|000000|4\n");
  EXPECT_EQ(Lista()->FieldByName("NUMERO")->AsString(), "000010");  // back on the remembered row
  // reserving again rewrites the rows, unreleased
  Menu("Reservar2");
  EXPECT_EQ(Reservas("000010"), "M|01|0|000000|6\nP|01|0|000000|3\n");
  // the report of the current order
  driver->AnswerModal([](TCustomForm& m) {
    dynamic_cast<TComboBox*>(m.FindComponent("cbTipo"))->SelectByUser(1);
    dynamic_cast<TComboBox*>(m.FindComponent("cbLayout"))->SelectByUser(0);
    UserClick(dynamic_cast<TControl*>(m.FindComponent("btOk")));
  });
  Clica("BitBtn2");
  auto* rel = C<TClientDataSet>("TbRel");
  ASSERT_EQ(rel->RecordCount(), 1);
  const std::string tam = rel->FieldByName("Tamanhos")->AsString();
  EXPECT_EQ(tam.substr(0, 11), "P    M    G");
  EXPECT_EQ(tam.substr(59, 5), "Total");
  const std::string qt = rel->FieldByName("Quantidades")->AsString();
  EXPECT_EQ(qt.substr(0, 1), "5");
  EXPECT_EQ(qt.substr(5, 1), "8");
  EXPECT_EQ(qt.substr(59, 2), "13");  // the total at position 60
  const std::string nec = rel->FieldByName("Necessaria")->AsString();
  EXPECT_EQ(nec.substr(5, 2), "-2");   // P: 2.6 - 3 reserved - (5 - 3) = -2.4, at M's position
  EXPECT_EQ(nec.substr(10, 2), "-2");  // M: 10 - 4 of 000011 - 6 - (8 - 6), at G's position
  EXPECT_EQ(Num("SELECT COUNT(*) FROM LOG WHERE DESCRICAO = 'IMPRESSAO DO ATENDIMENTO'"), 1);
  auto* rep = C<TprReport>("prReport");
  ASSERT_GT(rep->GetEndPagesCount(), 0) << Mensagens();
  std::string texto;
  for (auto& o : rep->GetEndPage(0).Objects) texto += o.GetText() + "\n";
  for (const char* esperado : {"Relatório de Pedidos a Atender", "000010", "CAMISETA BASICA", "AZUL"})
    EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
}

// The reservation modes and the removal: a complete-grade reservation only of what is wholly
// available, an item held in another deposit, a removal refused while packed, and a user without
// the change right.
TEST_P(AtendePedTest, ModosExclusaoEDireitos) {
  ASSERT_NE(Abre(), nullptr);
  // "Produto/Cor Completo": 000010 (short in P and M) and 000012 (no stock) leave the list
  C<TRadioGroup>("RgReserva")->SetItemIndex(2);
  Clica("btnConfirma");
  ASSERT_EQ(Lista()->RecordCount(), 1);
  EXPECT_EQ(Lista()->FieldByName("NUMERO")->AsString(), "000011");
  EXPECT_EQ(C<TEdit>("EdtTotPedido")->Text(), "22,00");  // the totals still count them
  Menu("ReservarTodos1");
  EXPECT_EQ(Reservas("000011"), "M|01|0|000000|6\n");
  EXPECT_EQ(Num("SELECT COUNT(*) FROM LOG WHERE DESCRICAO IN ('RESERVA GRADE COMPLETA EFETUADA PEDIDO 000011', "
                "'RESERVA EFETUADA PEDIDO 000011')"), 2);
  // "Todos" on 000010 in the complete-grade mode reserves nothing of its short item
  C<TRadioGroup>("RgReserva")->SetItemIndex(0);
  Clica("btnConfirma");
  Vai("000010");
  C<TRadioGroup>("RgReserva")->SetItemIndex(2);
  Menu("ReservarTodos1");
  EXPECT_EQ(Reservas("000010"), "");
  C<TRadioGroup>("RgReserva")->SetItemIndex(0);
  // another deposit
  C<TEdit>("EdtDeposito")->SetText("02");
  Clica("btnConfirma");
  Vai("000011");
  const size_t n = driver->Shown.size();
  Menu("Reservar2");
  EXPECT_EQ(Mensagens(n), "Item já reservado no depósito 01, para reservar no depósito 02 é necessário excluir a "
                          "reserva anterior.\n");
  EXPECT_EQ(Reservas("000011"), "M|01|0|000000|6\n");
  // removal refused while packed, then done
  Sql("INSERT INTO PEDIDO3_001 (NUMERO, ORDEM, CODIGO, COR, TAM, LOTE, DEPOSITO, QTDE, QTDE_F) "
      "VALUES ('000011', 1, 'CAM01', 'AZ', 'M', '000000', '01', 1, 0)");
  Clica("btnConfirma");
  Vai("000011");
  Menu("Alterar1");
  EXPECT_EQ(driver->Last().Text, "Item com quantidade expedida. Impossível excluir reserva.");
  EXPECT_EQ(Reservas("000011"), "M|01|0|000000|6\n");
  Sql("DELETE FROM PEDIDO3_001");
  Clica("btnConfirma");
  Vai("000011");
  Menu("Alterar1");
  EXPECT_EQ(Reservas("000011"), "");
  EXPECT_EQ(Num("SELECT COUNT(*) FROM LOG WHERE DESCRICAO = 'RESERVA EXCLUIDA PEDIDO 000011 CODIGO CAM01 COR AZ'"), 1);
  EXPECT_DOUBLE_EQ(Campo(Itens(), "Qtde_Ate"), 0);
}

TEST_P(AtendePedTest, UsuarioSemDireitoNaoReserva) {
  Direito("JOAO", "4320", "Sim", "Não", "Não");
  ASSERT_NE(Abre("JOAO"), nullptr);
  Clica("btnConfirma");
  Vai("000010");
  Menu("Reservar2");
  Menu("ReservarTodos1");
  EXPECT_EQ(Num("SELECT COUNT(*) FROM PED_RESERVA_001 WHERE NUMERO = '000010'"), 0);
  Vai("000011");
  Menu("Alterar1");
  EXPECT_EQ(Reservas("000011"), "M|01|0|000000|4\n");
  Menu("Alterartodos1");  // the grade change needs the change right too
  EXPECT_EQ(Application->FindComponent("FmVenAlteraGrade"), nullptr);
}

// "Alterar" of the items opens the grade change of the current item's product in the order, the
// product fixed and without the substitution tab.
TEST_P(AtendePedTest, AlterarAbreAGradeDoItem) {
  ASSERT_NE(Abre(), nullptr);
  Clica("btnConfirma");
  Vai("000011");
  std::string codigo;
  bool produtoLivre = true, substitui = true;
  driver->AnswerModal([&](TCustomForm& f) {
    codigo = dynamic_cast<TEdit*>(f.FindComponent("EdtCodigo"))->Text();
    produtoLivre = dynamic_cast<TControl*>(f.FindComponent("EdtCodigo"))->Enabled();
    substitui = dynamic_cast<TTabSheet*>(f.FindComponent("tsSubstituir"))->TabVisible();
    f.SetModalResult(mrCancel);
  });
  Menu("Alterartodos1");
  Application->ProcessMessages();
  EXPECT_EQ(codigo, "CAM01");
  EXPECT_FALSE(produtoLivre);
  EXPECT_FALSE(substitui);
  EXPECT_EQ(Application->FindComponent("FmVenAlteraGrade"), nullptr);
}

// The hand-set reservation of one order, opened from the order list: "Atender" fills the free
// balance, a reservation above it is refused with nothing written, a valid one replaces the
// order's reservation and the list is consulted again on the order.
TEST_P(AtendePedTest, DialogoDeReserva) {
  ASSERT_NE(Abre(), nullptr);
  Clica("btnConfirma");
  Vai("000010");
  std::string etapas;
  driver->AnswerModal([&](TCustomForm& d) {
    auto* t = dynamic_cast<TClientDataSet*>(d.FindComponent("TbItens"));
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->RecordCount(), 2);
    auto poe = [&](const char* tam, double q) {
      ASSERT_TRUE(t->Locate("Tam", Variant(tam)));
      t->Edit();
      t->FieldByName("Qtde_Ate")->SetAsFloat(q);
      t->Post();
    };
    dynamic_cast<TVXDBGrid*>(d.FindComponent("DBGrid1"))->SetSelectedField(t->FieldByName("Qtde_Ate"));
    UserMenuClick(dynamic_cast<TMenuItem*>(d.FindComponent("Atender")));
    for (const char* tam : {"M", "P"}) {
      ASSERT_TRUE(t->Locate("Tam", Variant(tam)));
      etapas += std::string(tam) + "=" + FormatFloat("0.0", t->FieldByName("Qtde_Ate")->AsFloat()) + " ";
    }
    poe("M", 7);  // the balance is 6: 10 less the 4 of 000011
    UserClick(dynamic_cast<TControl*>(d.FindComponent("BitBtn1")));
    etapas += std::string(driver->Last().Text) + "|" + Reservas("000010");
    poe("M", 6);
    poe("P", 2);
    UserClick(dynamic_cast<TControl*>(d.FindComponent("BitBtn1")));
  });
  Menu("Reservar1");
  EXPECT_EQ(etapas, "M=6,0 P=2,6 Quantidade maior que o saldo em estoque.|") << Mensagens();
  EXPECT_EQ(Reservas("000010"), "M|01|0|000000|6\nP|01|0|000000|2\n");
  EXPECT_EQ(Num("SELECT COUNT(*) FROM LOG WHERE DESCRICAO = 'RESERVA EFETUADA/ALTERADA PEDIDO 000010'"), 1);
  EXPECT_EQ(Lista()->FieldByName("NUMERO")->AsString(), "000010");
  EXPECT_DOUBLE_EQ(Campo(Lista(), "QTDE_RES"), 8);
}

// Two workstations reserve the same stock at once: while the first one's reservation of size M is
// not yet committed, the second waits for it and never reserves more than the free balance.
TEST_P(AtendePedTest, DuasEstacoesNaoPassamDoSaldo) {
  Sql("DELETE FROM PED_RESERVA_001");
  ASSERT_NE(Abre(), nullptr);
  Clica("btnConfirma");
  Vai("000010");
  auto* op = new TVXOperacao(*Tabela->IBDatabase);
  Menu("Reservar2");  // M 8 of the 10, not committed yet
  std::atomic<bool> pronto{false}, terminou{false};
  std::thread b([&] {
    Funcoes::SetDadosFuncoes(nullptr);
    ASSERT_TRUE(InicializaModDataCore());
    Tabela->ApontaEmpresa("_001");
    if (!Tabela->tbEmpresa->Active()) Tabela->AbreTabela("tbEmpresa");
    Tabela->tbEmpresa->Locate("EMP_PAT", Variant(String("_001")));
    Tabela->CarregaArqLocal();
    Entra("MASTER");
    TForm* principalB = Application->CreateForm<TForm>();
    principalB->SetName("fmPrincipal");
    principalB->SetFormStyle(fsMDIForm);
    (new TVXTabs(principalB))->SetName("VXTabs1");
    Funcoes::SetFormPrincipal(principalB);
    Funcoes::Carrega_Form("modSales", "TfmAtendePed", "", false, true);
    auto* outra = dynamic_cast<TForm*>(Application->FindComponent("fmAtendePed"));
    EXPECT_NE(outra, nullptr);
    if (outra) {
      UserClick(dynamic_cast<TControl*>(outra->FindComponent("btnConfirma")));
      auto* lista = dynamic_cast<TClientDataSet*>(outra->FindComponent("TbDados"));
      EXPECT_TRUE(lista->Locate("NUMERO", Variant("000011")));
      dynamic_cast<TPageControl*>(outra->FindComponent("PageControl2"))
          ->SelectTabByUser(dynamic_cast<TTabSheet*>(outra->FindComponent("tsItens")));
      pronto = true;
      try {
        UserMenuClick(dynamic_cast<TMenuItem*>(outra->FindComponent("Reservar2")));
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
      }
    }
    pronto = true;
    terminou = true;
    Application->Reset();
    ProcessMessages();
    FinalizaModDataCore();
    Funcoes::SetDadosFuncoes(nullptr);
    FreeThreadApplication();
    delete Funcoes::sysJanelas;
    Funcoes::sysJanelas = nullptr;
  });
  while (!pronto.load()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  EXPECT_FALSE(terminou.load());  // waiting for the first workstation
  delete op;                      // the first one commits
  b.join();
  EXPECT_EQ(Reservas("000010"), "M|01|0|000000|8\nP|01|0|000000|3\n");
  EXPECT_LE(Num("SELECT SUM(QTDE) FROM PED_RESERVA_001 WHERE TAM = 'M' AND DEPOSITO = '01'"), 10);
}

// The order movement: a cancellation beyond what reservations leave free is refused with nothing
// written; a valid one moves the quantities, sets the reason and writes the audit row; the
// reversal puts every cancelled quantity back and clears the reason. The row check resets an
// excess, and a user without the change right is refused.
TEST_P(AtendePedTest, MovimentacaoCancelaEVolta) {
  Sql("INSERT INTO MENSAGEM_001 (CODMEN, DESCRICAO) VALUES ('01', 'CANCELADO PELO CLIENTE')");
  Sql("INSERT INTO PED_RESERVA_001 (NUMERO, RESERVA, CODIGO, COR, TAM, LOTE, DEPOSITO, QTDE, QTDE_EXP, QTDE_B) "
      "VALUES ('000010', 0, 'CAM01', 'AZ', 'M', '000000', '01', 4, 0, 0)");
  Entra("MASTER");
  tela = AbreTela("modSales", "TfmVenCancelPed");
  ASSERT_NE(tela, nullptr) << Mensagens();
  auto* linhas = C<TClientDataSet>("TbCancela");
  auto carrega = [&] {  // the number typed and left for the grid
    tela->SetActiveControl(C<TWinControl>("EdtNumero"));
    C<TEdit>("EdtNumero")->SetText("000010");
    tela->SetActiveControl(C<TWinControl>("DBGrid3"));
  };
  auto poe = [&](const char* tam, double cancelar, double faturada) {
    ASSERT_TRUE(linhas->Locate("Tam", Variant(tam)));
    linhas->Edit();
    linhas->FieldByName("Cancelar")->SetAsFloat(cancelar);
    linhas->FieldByName("Faturada")->SetAsFloat(faturada);
    linhas->Post();
  };
  const std::string itens = "SELECT TAM, CAST(QTDE AS INTEGER), CAST(COALESCE(QTDE_CANC, 0) AS INTEGER) FROM PED_ITEN_001 "
                            "WHERE NUMERO = '000010' ORDER BY TAM";
  carrega();
  ASSERT_EQ(linhas->RecordCount(), 2);
  EXPECT_EQ(C<TEdit>("edtcodcli")->Text(), "00001");
  EXPECT_EQ(C<TEdit>("EdtCodDep")->Text(), "01");
  // the row check
  size_t n = driver->Shown.size();
  poe("P", 3, 3);
  EXPECT_EQ(Mensagens(n), "Quantidade excedida.\n");
  EXPECT_DOUBLE_EQ(Campo(linhas, "Cancelar"), 0);
  // the reason is required
  poe("M", 5, 0);
  n = driver->Shown.size();
  Clica("bbtn_grava");
  EXPECT_EQ(Mensagens(n), "Código do motivo não encontrado.\n");
  C<TEdit>("EdtCodMov")->SetText("01");
  EXPECT_EQ(C<TEdit>("EdtDescMov")->Text(), "CANCELADO PELO CLIENTE");
  // 5 of the 8 open in M while 4 are reserved: refused, nothing written
  n = driver->Shown.size();
  Clica("bbtn_grava");
  EXPECT_EQ(Mensagens(n), "Existem quantidades Reservadas/Expedidas. Impossível Cancelar.\n");
  EXPECT_EQ(Linhas(itens), "M|8|0\nP|5|0\n");
  EXPECT_EQ(Linhas("SELECT COALESCE(MOTIVO, '') FROM PEDIDO_001 WHERE NUMERO = '000010'"), "\n");
  EXPECT_EQ(Num("SELECT COUNT(*) FROM LOG"), 0);
  // 4 in M and 2 in P
  carrega();
  poe("M", 4, 0);
  poe("P", 2, 0);
  EXPECT_EQ(C<TEdit>("edtQtdeCanc")->Text(), "6,00");
  EXPECT_EQ(C<TEdit>("EdtTotCanc")->Text(), "120,00");
  Clica("bbtn_grava");
  EXPECT_EQ(Linhas(itens), "M|4|4\nP|3|2\n");
  EXPECT_EQ(Linhas("SELECT MOTIVO FROM PEDIDO_001 WHERE NUMERO = '000010'"), "01\n");
  EXPECT_EQ(Linhas("SELECT DESCRICAO, CHAVE FROM LOG"),
            "CANCELAMENTO DE PEDIDO NR. 000010 CODIGO:  CANCELA(N) FATURA(N) EXPEDICAO(N) ESTOQUE(N) ROMANEIO(N)|000010\n");
  EXPECT_EQ(linhas->RecordCount(), 0);
  // the reversal
  carrega();
  driver->Answer(mbYes);
  Clica("BitBtn1");
  EXPECT_EQ(Linhas(itens), "M|8|0\nP|5|0\n");
  EXPECT_EQ(Linhas("SELECT COALESCE(MOTIVO, '') FROM PEDIDO_001 WHERE NUMERO = '000010'"), "\n");
  EXPECT_EQ(Num("SELECT COUNT(*) FROM LOG WHERE DESCRICAO = 'VOLTA PEDIDO CANCELADO NR.: 000010 CODIGO.: '"), 1);
  EXPECT_EQ(C<TEdit>("EdtNumero")->Text(), "");
  // a user without the change right
  Direito("JOAO", "4322", "Sim", "Não", "Não");
  Entra("JOAO");
  carrega();
  poe("P", 1, 0);
  Clica("bbtn_grava");
  EXPECT_EQ(Linhas(itens), "M|8|0\nP|5|0\n");
}

// Invoicing by hand with the shop sale and the stock write-off: the open quantity of a reserved
// line is invoiced (no invoice check with the shop sale), the stock leaves the deposit, the
// reservation is removed and an open sale with its item is left for the point of sale.
TEST_P(AtendePedTest, MovimentacaoFaturaComVendaEBaixa) {
  Sql("INSERT INTO MENSAGEM_001 (CODMEN, DESCRICAO) VALUES ('02', 'FATURADO NA LOJA')");
  Sql("INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', 'LOJ', 30, 'Vozuv', 'N')");
  Sql("UPDATE PEDIDO_001 SET PER_DESC = 10 WHERE NUMERO = '000011'");
  Entra("MASTER");
  tela = AbreTela("modSales", "TfmVenCancelPed");
  ASSERT_NE(tela, nullptr) << Mensagens();
  tela->SetActiveControl(C<TWinControl>("EdtNumero"));
  C<TEdit>("EdtNumero")->SetText("000011");
  tela->SetActiveControl(C<TWinControl>("DBGrid3"));
  C<TEdit>("EdtCodMov")->SetText("02");
  UserClick(C<TCheckBox>("CbRomaneio"));
  EXPECT_TRUE(C<TCheckBox>("CbBaixar")->Checked());  // nothing packed
  EXPECT_EQ(C<TEdit>("edtQtdeFat")->Text(), "6,00");
  Clica("bbtn_grava");
  EXPECT_EQ(Linhas("SELECT CAST(QTDE AS INTEGER), CAST(QTDE_F AS INTEGER) FROM PED_ITEN_001 WHERE NUMERO = '000011'"),
            "0|6\n");
  EXPECT_EQ(Num("SELECT COUNT(*) FROM PED_RESERVA_001 WHERE NUMERO = '000011'"), 0);
  EXPECT_EQ(Num("SELECT SUM(QUANTIDADE) FROM PA_ITEN_001 WHERE CODIGO = 'CAM01' AND TAM = 'M' AND DEPOSITO = '01'"), 4);
  EXPECT_EQ(Linhas("SELECT CODCLI, CAST(VALOR_BRUTO * 100 AS INTEGER), CAST(VALOR * 100 AS INTEGER), "
                   "CAST(DESCO * 100 AS INTEGER), FECHADA FROM VOZUV_001"),
            "00002|12000|10800|1200|0\n");
  EXPECT_EQ(Linhas("SELECT CODIGO, COR, TAM, DEPOSITO, CAST(QUANTIDADE AS INTEGER) FROM ITVENDA_001"),
            "CAM01|AZ|M|01|6\n");
}

VX_DB_SERVERS(AtendePedTest);

}  // namespace
