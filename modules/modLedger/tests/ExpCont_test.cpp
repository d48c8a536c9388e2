// The accounting export: the lines of a payment of two payables, a receipt and a bank movement
// written through the standard template, byte for byte against the golden file; the fiscal lines left
// out; the debit side only, with the cost centres of each line.
#include <gtest/gtest.h>

#include "Contabilidade.h"
#include "VXDateEdit.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"

using namespace vcl;

namespace {

class ExpContTest : public ContabilidadeTest {
protected:
  void SetUp() override {
    ContabilidadeTest::SetUp();
    if (IsSkipped()) return;
    UsaRelatorios();
    for (const char* s : {
             "UPDATE CONTA_CONT_001 SET CONTA2 = '1' || CODIGO WHERE CODIGO IN ('1101', '1201', '2101', '3101', '4101')",
             "INSERT INTO PAGTO_001 (NUM_AP, CODCRE, DOCTO, HISTORICO) VALUES ('000001', '00002', 'D1', '0005')",
             "INSERT INTO PAGTO_001 (NUM_AP, CODCRE, DOCTO, HISTORICO) VALUES ('000002', '00002', 'D2', '0005')",
             "INSERT INTO PAGTO1_001 (NUM_AP, LANCAMENTO, VAL_PAG) VALUES ('000001', '000201', 100)",
             "INSERT INTO PAGTO1_001 (NUM_AP, LANCAMENTO, VAL_PAG) VALUES ('000002', '000201', 50)",
             "INSERT INTO RECEBER_001 (NUMERO, CODCLI, VALOR2) VALUES ('R1', '00001', 300)",
             "INSERT INTO CENTRO_RATEIO_001 (LANCAMENTO, ORDEM, CONTA, CENTROCUSTO, PERC_RAT, VALOR_RAT, TIPO) VALUES "
             "('000204', 1, '4101', '0001', 60, 48, 'CC')",
             "INSERT INTO CENTRO_RATEIO_001 (LANCAMENTO, ORDEM, CONTA, CENTROCUSTO, PERC_RAT, VALOR_RAT, TIPO) VALUES "
             "('000204', 1, '4101', '0002', 40, 32, 'CC')",
         })
      Sql(s);
    struct Linha {
      const char *lancto, *ordem, *data, *debito, *credito, *valor, *operacao, *tipo, *numero, *docto, *obs, *contaR;
    } linhas[] = {
        {"000201", "1", "2024-06-10", "2101", "1101", "100", "-", "PP", "D1", "BX0001", "PAGAMENTO D1", ""},
        {"000201", "2", "2024-06-10", "2101", "1101", "50", "-", "PP", "D2", "BX0001", "PAGAMENTO D2", ""},
        {"000202", "1", "2024-06-11", "1101", "1201", "300", "+", "RR", "R1", "CR0001", "RECEBIMENTO R1", ""},
        {"000203", "1", "2024-06-12", "1201", "3101", "1000", "-", "SF", "000123", "000123", "NOSSA FATURA", "3101"},
        {"000204", "1", "2024-06-12", "4101", "1101", "80", "-", "CC", "X", "CC0001", "MATERIAL DE LIMPEZA", "4101"},
    };
    for (const Linha& l : linhas)
      Sql(std::string("INSERT INTO CONTABIL_001 (LANCAMENTO, ORDEM, DATA, DATA_LAN, CONTA_D, CONTA_C, VALOR, OPERACAO, "
                      "TIPO, NUMERO, DOCTO, OBSERVACAO, CONTA_R) VALUES ('") +
          l.lancto + "', " + l.ordem + ", '" + l.data + "', '" + l.data + "', '" + l.debito + "', '" + l.credito +
          "', " + l.valor + ", '" + l.operacao + "', '" + l.tipo + "', '" + l.numero + "', '" + l.docto + "', '" +
          l.obs + "', '" + l.contaR + "')");
    f = AbreTela("modLedger", "TfmExpCont");
    ASSERT_NE(f, nullptr);
    f->SetActiveControl(Comp<TVXDateEdit>(f, "DtBaixaIni"));
    Comp<TVXDateEdit>(f, "DtBaixaIni")->SetText("01/06/2024");
    Comp<TVXDateEdit>(f, "DtBaixaFim")->SetText("30/06/2024");
    f->SetActiveControl(Comp<TVXDateEdit>(f, "DtBaixaFim"));
    f->SetActiveControl(Comp<TVXDateEdit>(f, "EdtDataIni"));  // leaving an end date proposes the name
    char modelo[] = "/tmp/vx-exp-XXXXXX";
    ASSERT_NE(mkdtemp(modelo), nullptr);
    saida = modelo;
  }
  void TearDown() override {
    std::error_code ec;
    if (!saida.empty()) std::filesystem::remove_all(saida, ec);
    ContabilidadeTest::TearDown();
  }
  // Exports and answers the download's name with a file of the test; its bytes.
  std::string Exporta(const std::string& nome) {
    const std::string arquivo = saida + "/" + nome;
    driver->AnswerInput(arquivo);
    UserClick(Comp<TControl>(f, "BtnExportar"));
    return std::filesystem::exists(arquivo) ? std::string(ReadFileBytes(arquivo)) : std::string("(nenhum arquivo)");
  }
  TForm* f = nullptr;
  std::string saida;
};

TEST_P(ExpContTest, ArquivoPadraoIgualAoModelo) {
  EXPECT_EQ(f->Caption(), "Exportação de Arquivo Contabil");
  EXPECT_TRUE(Comp<TCheckBox>(f, "CbFiscal")->Checked());  // FIN 40 is "S"
  EXPECT_EQ(Comp<TEdit>(f, "EdtArquivo")->Text(), "Exp0101.txt");  // the posting period's end
  Comp<TCheckBox>(f, "CbFiscal")->SetChecked(false);
  const std::string texto = Exporta("Exp3006.txt");
  EXPECT_EQ(texto, std::string(ReadFileBytes(std::string(VX_TEST_DATA) + "/TExpPagar_padrao.txt"))) << texto;
  EXPECT_EQ(driver->Last().Kind, TScriptedUIDriver::dkInputQuery);  // only the file's name was asked
  EXPECT_EQ(Comp<TClientDataSet>(f, "TbPagto")->RecordCount(), 7);

  // The fiscal lines with the box ticked; the types listed take the place of the single type.
  Comp<TCheckBox>(f, "CbFiscal")->SetChecked(true);
  Comp<TComboBox>(f, "CbTipo")->SetItemIndex(12);  // "SF"
  UserClick(Comp<TControl>(f, "BtnAddTipo"));
  Comp<TComboBox>(f, "CbTipo")->SetItemIndex(5);  // "PP", not added
  EXPECT_EQ(Comp<TEdit>(f, "EdtTipo")->Text(), "'SF'");
  const std::string fiscal = Exporta("fiscal.txt");
  EXPECT_EQ(fiscal, "12/06/2024;C;13101;1000.00;;000123;;000123 - NOSSA FATURA\r\n"
                    "12/06/2024;D;11201;1000.00;;000123;;000123 - NOSSA FATURA\r\n9;2;1000.00;1000.00\r\n");
}

TEST_P(ExpContTest, DebitosComCentrosDeCusto) {
  Comp<TCheckBox>(f, "CbFiscal")->SetChecked(false);
  Comp<TCheckBox>(f, "CbCentro")->SetChecked(true);
  Comp<TRadioGroup>(f, "RgExp")->SetItemIndex(1);  // "Débitos"
  const std::string texto = Exporta("debitos.txt");
  EXPECT_EQ(texto,
            "10/06/2024;D;12101;100.00;0005;BX0001;98765432000198;D1 - PAGAMENTO D1\r\n"
            "10/06/2024;D;12101;50.00;0005;BX0001;98765432000198;D2 - PAGAMENTO D2\r\n"
            "11/06/2024;D;11101;300.00;;CR0001;12345678000195;CR0001 - RECEBIMENTO R1\r\n"
            "12/06/2024;D;14101;80.00;;CC0001;;X - MATERIAL DE LIMPEZA;0001=48.00;0002=32.00\r\n"
            "9;4;530.00;0.00\r\n");
  // The credit lines stay in the list, hidden, with their centres.
  auto* lista = Comp<TClientDataSet>(f, "TbPagto");
  lista->SetFiltered(false);
  EXPECT_EQ(lista->RecordCount(), 7);
  ASSERT_TRUE(lista->Locate("Lancto;Operacao", std::vector<Variant>{Variant("000204"), Variant("+")}));
  EXPECT_EQ(lista->FieldByName("CentroCusto2")->AsString(), "0002");
}

VX_DB_SERVERS(ExpContTest);

}  // namespace
