// The trims and materials explosion of sales orders.
#include <gtest/gtest.h>

#include "ClassesSis/Aviamentos.h"
#include "support/estoque_base.h"
#include "vcl/memds.h"

using namespace vcl;

class ClassesAviamentosTest : public EstoqueDbTest {
protected:
  void SetUp() override {
    EstoqueDbTest::SetUp();
    if (IsSkipped()) return;
    for (const char* s : {
             "INSERT INTO PEDIDO_001 (NUMERO, DT_EMISSAO, ENTREGA, DT_FATURA, PED_CLI) VALUES"
             " ('000001', '2024-03-01', '2024-03-20', '2024-03-25', 'C-77')",
             "INSERT INTO PEDIDO_001 (NUMERO, DT_EMISSAO, ENTREGA, DT_FATURA, PED_CLI) VALUES"
             " ('000002', '2024-03-02', '2024-03-21', '2024-03-26', 'C-78')",
             "INSERT INTO PEDIDO_001 (NUMERO, DT_EMISSAO, ENTREGA, DT_FATURA) VALUES"
             " ('000003', '2023-01-02', '2023-01-21', '2023-01-26')",
             "INSERT INTO PED_ITEN_001 (NUMERO, CODIGO, COR, TAM, QTDE, QTDE_F, QTDE_CANC) VALUES"
             " ('000001', 'CAM01', 'AZ', 'P', 20, 0, 0)",
             "INSERT INTO PED_ITEN_001 (NUMERO, CODIGO, COR, TAM, QTDE, QTDE_F, QTDE_CANC) VALUES"
             " ('000001', 'CAM01', 'AZ', 'M', 10, 0, 0)",
             "INSERT INTO PED_ITEN_001 (NUMERO, CODIGO, COR, TAM, QTDE, QTDE_F, QTDE_CANC) VALUES"
             " ('000001', 'CAM01', 'VD', 'XG', 5, 0, 0)",  // a size outside the inputs' range
             "INSERT INTO PED_ITEN_001 (NUMERO, CODIGO, COR, TAM, QTDE, QTDE_F, QTDE_CANC) VALUES"
             " ('000002', 'CAM01', 'AZ', 'P', 4, 6, 1)",
             "INSERT INTO PED_ITEN_001 (NUMERO, CODIGO, COR, TAM, QTDE, QTDE_F, QTDE_CANC) VALUES"
             " ('000002', 'CAM02', 'AZ', 'P', 3, 0, 0)",
             "INSERT INTO PED_ITEN_001 (NUMERO, CODIGO, COR, TAM, QTDE, QTDE_F, QTDE_CANC) VALUES"
             " ('000003', 'CAM01', 'AZ', 'P', 100, 0, 0)",
             // technical sheets: button, thread, a label not used in blue, a print that follows the grid
             "INSERT INTO PCPFT2_001 (CODIGO, ID, INSUMO, CONSUMO, FAIXA, APLICACAO) VALUES ('CAM01', 1, 'BOT01', 0.5, 'PM', 'FR')",
             "INSERT INTO PCPFT2_001 (CODIGO, ID, INSUMO, CONSUMO, FAIXA, APLICACAO) VALUES ('CAM01', 2, 'LINHA', 2, 'PM', 'CO')",
             "INSERT INTO PCPFT2_001 (CODIGO, ID, INSUMO, CONSUMO, FAIXA, APLICACAO) VALUES ('CAM01', 3, 'ETQ', 1, 'PM', 'GO')",
             "INSERT INTO PCPFT2_001 (CODIGO, ID, INSUMO, CONSUMO, FAIXA, APLICACAO) VALUES ('CAM01', 4, 'EST', 0.25, 'PM', 'ES')",
             "INSERT INTO PCPFT2_001 (CODIGO, ID, INSUMO, CONSUMO, FAIXA, APLICACAO) VALUES ('CAM02', 1, 'EST', 0.25, 'PM', 'ES')",
             "INSERT INTO PCPFT3_001 (CODIGO, COR, ID, INSUMO, FAIXA, APLICACAO, COR_I) VALUES ('CAM01', 'AZ', 1, 'BOT01', 'PM', 'FR', 'BR')",
             "INSERT INTO PCPFT3_001 (CODIGO, COR, ID, INSUMO, FAIXA, APLICACAO, COR_I) VALUES ('CAM01', 'AZ', 2, 'LINHA', 'PM', 'CO', 'AZ')",
             "INSERT INTO PCPFT3_001 (CODIGO, COR, ID, INSUMO, FAIXA, APLICACAO, COR_I) VALUES ('CAM01', 'AZ', 3, 'ETQ', 'PM', 'GO', '*****')",
             "INSERT INTO PCPFT3_001 (CODIGO, COR, ID, INSUMO, FAIXA, APLICACAO, COR_I) VALUES ('CAM01', 'AZ', 4, 'EST', 'PM', 'ES', 'E')",
             "INSERT INTO PCPFT3_001 (CODIGO, COR, ID, INSUMO, FAIXA, APLICACAO, COR_I) VALUES ('CAM01', 'VD', 4, 'EST', 'PM', 'ES', 'VM')",
             "INSERT INTO PCPFT3_001 (CODIGO, COR, ID, INSUMO, FAIXA, APLICACAO, COR_I) VALUES ('CAM02', 'AZ', 1, 'EST', 'PM', 'ES', 'e')",
             "INSERT INTO PCPFAIXA_001 (FAIXA, TAM01, TAM02) VALUES ('PM', 'P', 'M')",
             // the percentage grid of CAM01 (quality 1 only)
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, PERCENTUAL) VALUES ('CAM01', 'VD', 'P', '01', '', '1', 30)",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, PERCENTUAL) VALUES ('CAM01', 'VD', 'M', '01', '', '1', 20)",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, PERCENTUAL) VALUES ('CAM01', 'PR', 'P', '01', '', '1', 50)",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, PERCENTUAL) VALUES ('CAM01', 'PR', 'P', '01', '', '2', 90)",
             "INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, GRUPO, UNIDADE) VALUES ('BOT01', 'BOTAO', 'AVI', 'UN')",
             "INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, GRUPO, UNIDADE) VALUES ('LINHA', 'LINHA 120', 'AVI', 'CN')",
             "INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, GRUPO, UNIDADE) VALUES ('ETQ', 'ETIQUETA', 'AVI', 'UN')",
             "INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, GRUPO, UNIDADE) VALUES ('EST', 'ESTAMPA', 'EST', 'M2')",
             "INSERT INTO MAT_PRECO_001 (CODIGO, PRECO_1) VALUES ('BOT01', 2)",
             "INSERT INTO MAT_PRECO_001 (CODIGO, PRECO_1) VALUES ('LINHA', 0.5)",
             "INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE, PRECO_MED) VALUES ('BOT01', 'BR', 'L1', '01', 100, 1.8)",
             "INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE, PRECO_MED) VALUES ('BOT01', 'BR', 'L2', '02', 50, 1.9)",
             "INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE, PRECO_MED) VALUES ('LINHA', 'AZ', 'L1', '01', 10, 0.4)",
             "INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE, PRECO_MED) VALUES ('EST', 'VM', 'L1', '01', 3, 5)",
             "INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('BR', 'BRANCO')",
             "INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('AZ', 'AZUL')",
             "INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('VM', 'VERMELHO')",
         })
      Sql(s);
  }
  // The exploded rows in the result's order; numbers to four decimals.
  static std::string Resultado(TClientDataSet& d) {
    std::string r;
    for (d.First(); !d.Eof(); d.Next()) {
      for (int i = 0; i < d.FieldCount(); ++i) {
        TField* f = d.Fields()[i];
        if (f->IsNull()) r += "~";
        else if (f->DataType() == ftFloat) r += FormatFloat("0.####", f->AsFloat());
        else r += f->AsString();
        r += i + 1 < d.FieldCount() ? "|" : "\n";
      }
    }
    return r;
  }
  static void Periodo(TFiltro& f, const char* de, const char* ate) {
    f.DtEmissaoI = f.DtEntregaI = f.DtFaturaI = de;
    f.DtEmissaoF = f.DtEntregaF = f.DtFaturaF = ate;
  }
};

TEST_P(ClassesAviamentosTest, TwoOrdersExplodedIntoTheirInputs) {
  TClientDataSet d;
  TExpAviamentos x(d);
  Periodo(x.Filtro, "01/01/2024", "12/31/2024");
  x.Filtro.NumeroI = "000001";
  x.Filtro.NumeroF = "000002";
  x.Filtro.Percent = 10;
  x.Executa(d);
  // 20 pieces x 0.5 x 1.1 = 11 buttons at 2 = 22; the print follows the percentage grid
  // (PR 50 %: no colour in the sheet, 99999; VD 20 % + 30 %: VM) with the same 10 % of waste.
  EXPECT_EQ(Resultado(d),
            "000001|BOT01|BOTAO|BR|BRANCO|16,5|150|~|1,9|2|UN|33|AVI\n"
            "000001|EST|ESTAMPA|99999||4,125|0|~|0|0|M2|0|EST\n"
            "000001|EST|ESTAMPA|VM|VERMELHO|4,125|3|~|5|0|M2|0|EST\n"
            "000001|LINHA|LINHA 120|AZ|AZUL|66|10|~|0,4|0,5|CN|33|AVI\n"
            "000002|BOT01|BOTAO|BR|BRANCO|2,2|150|~|1,9|2|UN|4,4|AVI\n"
            "000002|CAM02|N. Cadastrado Percentuais.|~|~|~|~|42|~|~|~|~|~\n"
            "000002|EST|ESTAMPA|99999||0,55|0|~|0|0|M2|0|EST\n"
            "000002|EST|ESTAMPA|VM|VERMELHO|0,55|3|~|5|0|M2|0|EST\n"
            "000002|LINHA|LINHA 120|AZ|AZUL|8,8|10|~|0,4|0,5|CN|4,4|AVI\n");
}

TEST_P(ClassesAviamentosTest, FilterChoosesOrdersItemsAndQuantity) {
  struct Caso {
    int pendente;
    const char *de, *ate, *lista, *um, *pedCli, *codigo;
    const char* botoes;  // order:consumption of BOT01 per order
    double pecas;  // of the orders chosen by number alone (all orders without a number filter)
  } casos[] = {
      {0, "01/01/2024", "12/31/2024", "", "", "", "", "000001:15 000002:2", 142},
      {1, "01/01/2024", "12/31/2024", "", "", "", "", "000002:0,5", 142},
      {2, "01/01/2024", "12/31/2024", "", "", "", "", "000002:3", 142},
      {3, "01/01/2024", "12/31/2024", "", "", "", "", "000001:0 000002:0", 142},
      {4, "01/01/2024", "12/31/2024", "", "", "", "", "000001:15 000002:5,5", 142},
      {0, "01/01/2024", "12/31/2024", "", "", "C-77", "", "000001:15", 142},
      {0, "01/01/2023", "12/31/2024", "'000003', 000002", "", "", "", "000002:2 000003:50", 107},
      {0, "01/01/2023", "12/31/2024", "", "000003", "", "", "000003:50", 100},
      {0, "01/01/2024", "12/31/2024", "", "", "", "CAM02", "", 142},
      {0, "01/01/2025", "12/31/2025", "", "", "", "", "", 142},
  };
  for (auto& c : casos) {
    TClientDataSet d;
    TExpAviamentos x(d);
    Periodo(x.Filtro, c.de, c.ate);
    x.Filtro.Pendente = c.pendente;
    x.Filtro.NumeroL = c.lista;
    x.Filtro.NumeroUn = c.um;
    x.Filtro.PedCli = c.pedCli;
    x.Filtro.Codigo = c.codigo;
    x.Executa(d);
    std::string botoes;
    double pecas = 0;
    int comPecas = 0;
    for (d.First(); !d.Eof(); d.Next()) {
      if (d.FieldByName("CODIGO")->AsString() == "BOT01")
        botoes += (botoes.empty() ? "" : " ") + d.FieldByName("NUMERO")->AsString() + ":" +
                  FormatFloat("0.####", d.FieldByName("CONSUMO")->AsFloat());
      if (!d.FieldByName("PECAS")->IsNull()) pecas += d.FieldByName("PECAS")->AsFloat(), ++comPecas;
    }
    EXPECT_EQ(botoes, c.botoes) << c.pendente << c.lista << c.um << c.pedCli << c.codigo;
    EXPECT_EQ(pecas, c.pecas) << c.pendente << c.lista << c.um << c.pedCli << c.codigo;
    EXPECT_EQ(comPecas, 1);
  }
}

TEST_P(ClassesAviamentosTest, AFailedExplosionStillWritesThePieces) {
  TClientDataSet d;
  TExpAviamentos x(d);
  Periodo(x.Filtro, "01/01/2024", "31/12/2024");  // not MM/DD/YYYY
  x.Filtro.NumeroUn = "000001";
  EXPECT_THROW(x.Executa(d), EConvertError);
  EXPECT_EQ(d.RecordCount(), 1);
  EXPECT_EQ(d.FieldByName("PECAS")->AsFloat(), 35);

  Tlocal l;
  l.Informa("almoxarifado");
  EXPECT_EQ(l.Recebe(), "ALMOXARIFADO");
  EXPECT_EQ(ui.Shown.size(), 0u);
  l.Informa(" ");
  EXPECT_EQ(l.Recebe(), " ");
  EXPECT_EQ(ui.Last().Text, "Aviso: vLocal nulo.");
  EXPECT_EQ(ui.Last().Caption, "Quelvo ERP");
}

VX_DB_SERVERS(ClassesAviamentosTest);
