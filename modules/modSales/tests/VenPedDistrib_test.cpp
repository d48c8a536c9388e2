// The quantity distribution dialog over the colour-by-size grid of the order screen (a stand-in form
// with the screen's component names): opened by name, the percentages of the first colour shown,
// dealing by the assortment sequence writing where the next one starts, dealing by stock, and a
// product without rule rows refused.
#include <gtest/gtest.h>

#include "Funcoes/Telas.h"
#include "Grade/GradePedido.h"
#include "Vendas.h"
#include "vcl/eventloop.h"
#include "vcl/forms.h"
#include "vcl/grids.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

class TfmGradeFalsa : public TForm, public grade::IGradePedido {
public:
  explicit TfmGradeFalsa(TComponent* AOwner) : TForm(AOwner) {
    SetName("fmVenPedidoGrade");
    for (const char* nome : {"stgGrade", "StgEstoque"}) {
      auto* g = new TStringGrid(this);
      g->SetName(nome);
      g->SetParent(this);
      g->SetColCount(4);
      g->SetRowCount(3);
      g->SetFixedCols(2);
      const char* cab[] = {"Cor", "Descricao", "P", "M"};
      for (int c = 0; c < 4; ++c) g->SetCells(c, 0, cab[c]);
      g->SetCells(0, 1, "A");
      g->SetCells(0, 2, "B");
      for (int r = 1; r < 3; ++r)
        for (int c = 2; c < 4; ++c) g->SetCells(c, r, "0");
    }
    for (const char* nome : {"EdtQtdeItem", "Edt_Tot"}) {
      auto* e = new TEdit(this);
      e->SetName(nome);
      e->SetParent(this);
      e->SetText("9");
    }
  }
  TStringGrid* Grade(const char* nome) { return dynamic_cast<TStringGrid*>(FindComponent(nome)); }
  std::string Celulas() {
    std::string s;
    for (int r = 1; r < 3; ++r)
      for (int c = 2; c < 4; ++c) s += Grade("stgGrade")->Cells(c, r) + (c == 3 ? ";" : ",");
    return s;
  }
  void PreencheGradeTotal() override { ++totais; }
  int totais = 0;
};

class VenPedDistribTest : public VendasTeste {
protected:
  void SetUp() override {
    VendasTeste::SetUp();
    if (IsSkipped()) return;
    InstalaPacote("modSales");
    for (const char* s : {
             "UPDATE PRODUTO_001 SET FAIXA = 'F1' WHERE CODIGO = 'CAM01'",
             "INSERT INTO FAIXA_ITEN_001 (FAIXA, TAMANHO, POSICAO) VALUES ('F1', 'P', 1)",
             "INSERT INTO FAIXA_ITEN_001 (FAIXA, TAMANHO, POSICAO) VALUES ('F1', 'M', 2)",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, ATIVO) VALUES ('CAM01', 'A', 'P', '1', '', 'P', 'S')",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, ATIVO) VALUES ('CAM01', 'A', 'M', '1', '', 'P', 'S')",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, ATIVO) VALUES ('CAM01', 'B', 'P', '1', '', 'P', 'S')",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, ATIVO) VALUES ('CAM01', 'B', 'M', '1', '', 'P', 'N')",
             // Sequence 1: A/P 2 pieces; 2: A/M 1; 3: B/P 1; 4: B/M 5, whose stock item is inactive.
             "INSERT INTO PRODUTO_ORDEM_001 (CODIGO, COR, ORDEM, TAM, TIPO, SEQUENCIA, PERCENTUAL, PARTIDA) "
             "VALUES ('CAM01', 'A', 2, 'P', 'V', 1, 50, 0)",
             "INSERT INTO PRODUTO_ORDEM_001 (CODIGO, COR, ORDEM, TAM, TIPO, SEQUENCIA, PERCENTUAL, PARTIDA) "
             "VALUES ('CAM01', 'A', 1, 'M', 'V', 2, 25, 0)",
             "INSERT INTO PRODUTO_ORDEM_001 (CODIGO, COR, ORDEM, TAM, TIPO, SEQUENCIA, PERCENTUAL, PARTIDA) "
             "VALUES ('CAM01', 'B', 1, 'P', 'V', 3, 25, 0)",
             "INSERT INTO PRODUTO_ORDEM_001 (CODIGO, COR, ORDEM, TAM, TIPO, SEQUENCIA, PERCENTUAL, PARTIDA) "
             "VALUES ('CAM01', 'B', 5, 'M', 'V', 4, 10, 0)",
         })
      Sql(s);
    tela = new TfmGradeFalsa(Application);
  }
  void TearDown() override {
    delete tela;
    VendasTeste::TearDown();
  }
  // Opens the dialog as the order screen does and applies n pieces; whether applying closed it (else
  // "&Fechar" closes it). Either way closing frees it.
  bool Distribui(grade::TTipoSortimento tipo, const char* produto, const char* n, std::string* grade = nullptr) {
    Funcoes::Carrega_Form("modSales", "TfmVenPedDistrib", "", true, false);
    auto* f = dynamic_cast<TForm*>(Application->FindComponent("fmVenPedDistrib"));
    if (!f) ADD_FAILURE() << "dialog not open";
    if (!f) return false;
    EXPECT_EQ(f->Caption(), "Distribuição de quantidades");
    auto* d = dynamic_cast<grade::IDistribuicao*>(f);
    if (!d) ADD_FAILURE() << "no IDistribuicao";
    if (!d) return false;
    d->Prepara(produto, tipo);
    d->BuscaGrade();
    if (grade) *grade = dynamic_cast<TEdit*>(f->FindComponent("EdtGrade"))->Text();
    dynamic_cast<TEdit*>(f->FindComponent("EdtQtde"))->SetText(n);
    UserClick(dynamic_cast<TControl*>(f->FindComponent("BtnAplicar")));
    ProcessMessages();
    const bool fechou = Application->FindComponent("fmVenPedDistrib") == nullptr;
    if (!fechou) {
      UserClick(dynamic_cast<TControl*>(f->FindComponent("BtnFechar")));
      ProcessMessages();
    }
    EXPECT_EQ(Application->FindComponent("fmVenPedDistrib"), nullptr);
    return fechou;
  }
  TfmGradeFalsa* tela = nullptr;
};

TEST_P(VenPedDistribTest, PelaSequenciaGravaOndeAProximaComeca) {
  std::string percentuais;
  EXPECT_TRUE(Distribui(grade::tpGrade, "CAM01", "5", &percentuais));
  EXPECT_EQ(percentuais, "50 25 ");
  EXPECT_EQ(tela->Celulas(), "3,1;1,0;");
  EXPECT_EQ(Valor("SELECT MIN(PARTIDA) || '/' || MAX(PARTIDA) FROM PRODUTO_ORDEM_001 WHERE CODIGO = 'CAM01'"), "2/2");
  EXPECT_EQ(tela->totais, 1);
  EXPECT_EQ(dynamic_cast<TEdit*>(tela->FindComponent("Edt_Tot"))->Text(), "0");
  Distribui(grade::tpGrade, "CAM01", "2");
  EXPECT_EQ(tela->Celulas(), "0,1;1,0;");
  EXPECT_EQ(Valor("SELECT MAX(PARTIDA) FROM PRODUTO_ORDEM_001 WHERE CODIGO = 'CAM01'"), "4");
}

TEST_P(VenPedDistribTest, PorDisponibilidadeESemRegras) {
  TStringGrid* est = tela->Grade("StgEstoque");
  est->SetCells(2, 1, "1");
  est->SetCells(2, 2, "1");
  est->SetCells(3, 1, "4");
  Distribui(grade::tpSaldoEstoque, "CAM01", "7");
  // P 5 (2,2,1), M 2: P over stocks 1 and 1 gives 2 and 2 plus the missing piece to A; M all to A.
  EXPECT_EQ(tela->Celulas(), "3,2;2,0;");
  EXPECT_EQ(Valor("SELECT MAX(PARTIDA) FROM PRODUTO_ORDEM_001 WHERE CODIGO = 'CAM01'"), "0");

  EXPECT_FALSE(Distribui(grade::tpGrade, "CAL01", "4"));
  EXPECT_EQ(driver->Last().Text, "Produto sem grade de distribuição cadastrada.\rImpossível continuar.");
  EXPECT_EQ(tela->Celulas(), "0,0;0,0;");
}

VX_DB_SERVERS(VenPedDistribTest);

}  // namespace
