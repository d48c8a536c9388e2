// Stock-take generation and the inventory closing date.
#include <gtest/gtest.h>

#include "Contabil.h"
#include "Funcoes/Inventario.h"
#include "support/negocio_base.h"
#include "vcl/clock.h"
#include "vcl/forms.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"

using namespace Funcoes;
using namespace vcl;

class InventarioDbTest : public NegocioDbTest {
protected:
  void SetUp() override {
    NegocioDbTest::SetUp();
    if (IsSkipped()) return;
    SetClockSource([] { return EncodeDate(2024, 3, 10) + 0.5; });
    Parametro("FAC", 80, "00000");
    Sql("UPDATE CADFLUXO_001 SET INVENTARIO = 'S', CONTA = '1.10' WHERE CODIGO = 'CORT'");
    Sql("INSERT INTO CADFLUXO_001 (CODIGO, DESCRICAO, INVENTARIO, CONTA) VALUES ('EXPE', 'EXPEDICAO', 'S', '1.20')");
    dados.FieldDefs().Add("COD", ftString, 15);
    dados.FieldDefs().Add("COR", ftString, 6);
    dados.FieldDefs().Add("LOTE", ftString, 15);
    dados.FieldDefs().Add("DESCR", ftString, 50);
    dados.FieldDefs().Add("UN", ftString, 3);
    dados.FieldDefs().Add("CLI", ftString, 5);
    dados.FieldDefs().Add("QT", ftFloat);
    dados.FieldDefs().Add("PR", ftFloat);
    dados.FieldDefs().Add("IND", ftString, 1);
    dados.FieldDefs().Add("DEP", ftString, 6);
    dados.CreateDataSet();
  }
  void TearDown() override {
    SetClockSource(nullptr);
    NegocioDbTest::TearDown();
  }
  void Linha(const char* cod, const char* cli, double qt, double pr, const char* ind) {
    dados.AppendRecordValues({cod, "AZ", "L1", "ITEM " + String(cod), "PC", cli, qt, pr, ind, "01"});
  }
  // Answers the dialog: date text, sector item (-1 none), close box; OK or Cancel.
  void Dialogo(const String& data, int setor, bool fecha, bool ok = true) {
    ui.AnswerModal([=, this](TCustomForm& f) {
      caption = f.Caption();
      auto* cb = dynamic_cast<TComboBox*>(f.FindComponent("CbSetor"));
      ASSERT_NE(cb, nullptr);
      itens = cb->Items().Text();
      dataInicial = dynamic_cast<TMaskEdit*>(f.FindComponent("EdData"))->Text();
      dynamic_cast<TMaskEdit*>(f.FindComponent("EdData"))->SetText(data);
      if (setor >= 0) cb->SelectByUser(setor);
      dynamic_cast<TCheckBox*>(f.FindComponent("CkFecha"))->SetChecked(fecha);
      UserClick(dynamic_cast<TControl*>(f.FindComponent(ok ? "BtnOK" : "BtnCancelar")));
    });
  }
  void Gera(bool comDeposito = false) {
    GeraInventario("COD", "COR", "", "LOTE", comDeposito ? "DEP" : "", "DESCR", "UN", "CLI", "QT", "PR", "IND", dados,
                   "");
  }
  std::string Linhas() {
    auto c = Connect();
    auto cur = c->Prepare("SELECT LANCAMENTO, CODIGO, DESCRICAO, UNIDADE, COR, QTDE, DT_MES, DEPOSITO, LOTE, SETOR, "
                          "PRECO, TAM, VALOR, USUARIO, CODCLI, IND_PROP, CONTA, PARTE FROM INVENTARIO_001 "
                          "ORDER BY CODIGO")->Open();
    std::vector<Variant> row;
    std::string r;
    while (cur->Fetch(row)) {
      for (size_t i = 0; i < row.size(); ++i) {
        if (i == 6) r += DateToStr(row[i].AsDateTime());
        else if (row[i].IsNumeric()) r += PermanecePonto(row[i].AsFloat());
        else r += Trim(row[i].AsString());
        r += i + 1 < row.size() ? "|" : "\n";
      }
    }
    c->DefaultTransaction().Commit();
    return r;
  }
  std::string DtInv() {
    auto c = Connect();
    auto cur = c->Prepare("SELECT EMP_DTINV FROM EMPRESA WHERE EMP_PAT = '_001'")->Open();
    std::vector<Variant> row;
    std::string r = cur->Fetch(row) && !row[0].IsNull() ? DateToStr(row[0].AsDateTime()) : "";
    c->DefaultTransaction().Commit();
    return r;
  }
  TClientDataSet dados;
  TScriptedUIDriver ui;
  String caption, itens, dataInicial;
};

TEST_P(InventarioDbTest, GeneratesOwnershipDefaultsAndClosesTheStock) {
  Linha("A1", "", 10, 2.5, "");         // own goods in own hands
  Linha("A2", "00000", 4, 1, "1");      // the company itself as holder: own goods in own hands
  Linha("A3", "00000", 3, 2, "2");      // a third party's goods stay so
  Linha("A4", "00002", 2, 1.5, "1");    // held by a third party
  Linha("A5", "00002", 5, 1, "");       // no indicator: own goods
  Linha("A6", "", 0, 9, "");            // not stored
  Linha("A7", "", -3, 9, "");           // not stored
  Dialogo("08/03/2024", 0, true);
  Gera();
  EXPECT_EQ(caption, "Geração de Inventário");
  EXPECT_EQ(itens, "CORT| CORTE\r\nEXPE| EXPEDICAO\r\n");
  EXPECT_EQ(dataInicial, "10/03/2024");
  EXPECT_EQ(Linhas(),
            "000001|A1|ITEM A1|PC|AZ|10|08/03/2024|0000|L1|CORT|2.5|0|25|JOAO||0|1.10|00\n"
            "000001|A2|ITEM A2|PC|AZ|4|08/03/2024|0000|L1|CORT|1|0|4|JOAO||0|1.10|00\n"
            "000001|A3|ITEM A3|PC|AZ|3|08/03/2024|0000|L1|CORT|2|0|6|JOAO|00000|2|1.10|00\n"
            "000001|A4|ITEM A4|PC|AZ|2|08/03/2024|0000|L1|CORT|1.5|0|3|JOAO|00002|1|1.10|00\n"
            "000001|A5|ITEM A5|PC|AZ|5|08/03/2024|0000|L1|CORT|1|0|5|JOAO||0|1.10|00\n");
  EXPECT_EQ(ui.Last().Text, "Inventário gerado com sucesso! Lançamento 000001");
  EXPECT_EQ(ui.Last().Caption, "Gerar Inventário");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'INVENTARIO' AND CHAVE = '000001'"),
            "GERACAO INVENTARIO, DATA 08/03/2024, SETOR CORT, FECHA INV S");
  EXPECT_EQ(DtInv(), "08/03/2024");

  // The closing date now refuses stock movements on or before it.
  struct Caso {
    TDateTime data;
    const char *modulo, *aviso;
  } casos[] = {
      {EncodeDate(2024, 3, 8) + 0.9, "IV", "Inventário já fechado em 08/03/2024 na Empresa. Impossível movimentar."},
      {EncodeDate(2024, 1, 1), "IV", "Inventário já fechado em 08/03/2024 na Empresa. Impossível movimentar."},
      {EncodeDate(2024, 3, 9), "IV", nullptr},
      {EncodeDate(2024, 1, 1), "FI", nullptr},
      {0, "IV", "Data inválida."},
      {-1, "FI", "Data inválida."},
  };
  for (auto& c : casos) {
    ui.Clear();
    EXPECT_EQ(Contabil::PeriodoConciliado(c.data, c.modulo), c.aviso != nullptr) << c.data << c.modulo;
    ASSERT_EQ(ui.Shown.size(), c.aviso ? 1u : 0u);
    if (c.aviso) {
      EXPECT_EQ(ui.Last().Text, c.aviso);
      EXPECT_EQ(ui.Last().Caption, "Quelvo ERP");
      EXPECT_EQ(ui.Last().Type, mtInformation);
    }
  }
}

TEST_P(InventarioDbTest, ReplacingAskesFirstAndAFailureLeavesTheEarlierStockTake) {
  Linha("A1", "", 10, 1, "");
  Dialogo("08/03/2024", 1, false);
  Gera(true);
  const std::string primeiro = "000001|A1|ITEM A1|PC|AZ|10|08/03/2024|01|L1|EXPE|1|0|10|JOAO||0|1.20|00\n";
  ASSERT_EQ(Linhas(), primeiro);
  EXPECT_EQ(DtInv(), "");

  // No keeps the first one and takes no number.
  dados.EmptyDataSet();
  Linha("B1", "", 7, 1, "");
  ui.Clear();
  Dialogo("08/03/2024", 1, false);
  ui.Answer(mbNo);
  Gera(true);
  EXPECT_EQ(Linhas(), primeiro);
  ASSERT_EQ(ui.Shown.size(), 2u);
  EXPECT_EQ(ui.Shown[1].Text, "Inventário já gerado para o dia 08/03/2024 no setor EXPE. Deseja substituir?");
  EXPECT_EQ(ui.Shown[1].Type, mtConfirmation);

  // A row the database refuses undoes the whole generation: the first stock-take stays.
  Linha("CODIGO-LONGO-DEMAIS-PARA-A-COLUNA", "", 1, 1, "");
  Dialogo("08/03/2024", 1, true);
  ui.Answer(mbYes);
  EXPECT_ANY_THROW(Gera(true));
  EXPECT_EQ(Linhas(), primeiro);
  EXPECT_EQ(DtInv(), "");
  EXPECT_NE(ui.Last().Text.rfind("Inventário gerado", 0), 0u);

  // A confirmed replacement with nothing to write keeps the earlier stock-take.
  TClientDataSet vazio;
  vazio.FieldDefs().Add("X", ftString, 1);
  vazio.CreateDataSet();
  ui.Clear();
  Dialogo("08/03/2024", 1, true);
  ui.Answer(mbYes);
  GeraInventario("X", "X", "", "X", "", "X", "X", "X", "X", "X", "X", vazio, "");
  EXPECT_EQ(Linhas(), primeiro);
  EXPECT_EQ(ui.Shown.size(), 2u) << ui.Last().Text;

  // Yes replaces it under a new number.
  dados.EmptyDataSet();
  Linha("B1", "", 7, 1, "");
  Dialogo("08/03/2024", 1, false);
  ui.Answer(mbYes);
  Gera(true);
  EXPECT_EQ(Linhas(), "000003|B1|ITEM B1|PC|AZ|7|08/03/2024|01|L1|EXPE|1|0|7|JOAO||0|1.20|00\n");
}

TEST_P(InventarioDbTest, BadDialogInputAndUnknownColumnsWriteNothing) {
  Linha("A1", "", 10, 1, "");
  struct Caso {
    const char* data;
    int setor;
    bool ok;
    const char* aviso;  // nullptr: nothing shown
    bool lanca;         // raises
  } casos[] = {
      {"08/03/2024", -1, true, "Setor do inventário inválido.", false},
      {"  /  /    ", 0, true, "Data do inventário inválida.", false},
      {"08/  /2024", 0, true, nullptr, true},
      {"08/03/2024", 0, false, nullptr, false},
  };
  for (auto& c : casos) {
    ui.Clear();
    Dialogo(c.data, c.setor, true, c.ok);
    if (c.lanca) EXPECT_THROW(Gera(), EConvertError) << c.data;
    else Gera();
    ASSERT_EQ(ui.Shown.size(), c.aviso ? 2u : 1u) << c.data << ui.Last().Text;
    if (c.aviso) {
      EXPECT_EQ(ui.Last().Text, c.aviso);
      EXPECT_EQ(ui.Last().Caption, "Gerar Inventário");
      EXPECT_EQ(ui.Last().Type, mtInformation);
    }
  }
  ui.Clear();
  Dialogo("08/03/2024", 0, true);
  EXPECT_ANY_THROW(GeraInventario("COD", "COR", "TAMANHO", "LOTE", "", "DESCR", "UN", "CLI", "QT", "PR", "IND", dados, ""));
  EXPECT_EQ(Linhas(), "");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG"), "0");
  EXPECT_EQ(DtInv(), "");
}

VX_DB_SERVERS(InventarioDbTest);
