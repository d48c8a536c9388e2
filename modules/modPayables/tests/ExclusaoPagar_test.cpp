// The other actions of the "Manutenção" tab: the delete with its refusals and the grouped titles given
// back, the arrows over the list, and the print of one title.
#include <gtest/gtest.h>

#include "Pagar.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class ExclusaoPagarTest : public PagarTeste {
protected:
  void Titulo(const std::string& num, const std::string& status, double valor, double pago = 0,
              const std::string& lanc = "", const std::string& nrbanco = "") {
    char v[64];
    snprintf(v, sizeof v, "%.2f, %.2f", valor, pago);
    Sql("INSERT INTO PAGTO_001 (NUM_AP, CODCRE, DUPLI, DOCTO, STATUS, BLOQUEIO, VALOR, VAL_PAG, JUROS, DESCONTO, "
        "VAL_DEV, DT_EMI, DT_VEN, DT_ATUAL, DT_DIGITA, NUM_OS, HISTORICO, SITUACAO, LANCAMENTO, NRBANCO) VALUES ('" +
        num + "', '00010', 'D" + num + "', 'NF" + num + "', '" + status + "', 'N', " + v +
        ", 0, 0, 0, '2024-01-02', '2024-02-02', '2024-01-02', '2024-01-02', '0200', '0001', '01', '" + lanc + "', '" +
        nrbanco + "')");
  }
  TForm* Carrega(const std::string& num) {
    TForm* f = AbreTela("modPayables", "TfmCtasPagar");
    EXPECT_NE(f, nullptr) << Ultima();
    if (!f) return nullptr;
    C<TPageControl>(f, "PageControl1")->SetActivePage(C<TTabSheet>(f, "tsManutencao"));
    Escreve(f, "txtNum_AP", num);
    Passa(f, "txtNum_AP", "BtEstornar");
    return f;
  }
};

TEST_P(ExclusaoPagarTest, RecusasEDesagrupamento) {
  Titulo("000001", "N", 100, 10);
  Sql("INSERT INTO PAGTO1_001 (LANCAMENTO, NUM_AP, DT_LAN, VAL_PAG) VALUES ('000900', '000001', '2024-03-01', 10)");
  Titulo("000002", "N", 100);
  Sql("INSERT INTO NOTA_ENTRA_001 (NOTAFISCAL, SERIE, CREDOR) VALUES ('NF000002', '1', '00010')");
  // 000020 grouped 000021 and 000022, settling them internally under its movement 000500.
  Titulo("000020", "N", 70, 0, "000500");
  Titulo("000021", "G", 30, 30, "", "000020");
  Titulo("000022", "G", 40, 40, "", "000020");
  Titulo("000023", "N", 5, 0, "", "");
  for (const char* s : {"INSERT INTO PAGTO1_001 (LANCAMENTO, NUM_AP, DT_LAN, VAL_PAG) VALUES ('000500', '000021', '2024-03-01', 30)",
                        "INSERT INTO PAGTO1_001 (LANCAMENTO, NUM_AP, DT_LAN, VAL_PAG) VALUES ('000500', '000022', '2024-03-01', 40)",
                        "INSERT INTO CONTABIL_001 (LANCAMENTO, ORDEM, NUMERO, TIPO, CONTA_D, CONTA_C, VALOR) "
                        "VALUES ('000600', 1, '000020', 'CP', '0', '2.1.1', 70)"})
    Sql(s);

  TForm* f = Carrega("000001");
  ASSERT_NE(f, nullptr);
  Clica(f, "BtExcluir");
  EXPECT_EQ(Ultima(), "AP possui Baixas.");
  Escreve(f, "txtNum_AP", "000002");
  Passa(f, "txtNum_AP", "BtEstornar");
  Clica(f, "BtExcluir");
  EXPECT_EQ(Ultima(), "AP possui Nota fiscal de entrada, impossível excluir.");
  Escreve(f, "txtNum_AP", "000020");
  Passa(f, "txtNum_AP", "BtEstornar");
  driver->Answer(mbNo);
  Clica(f, "BtExcluir");
  EXPECT_EQ(Ultima(), "Deseja eliminar a Autorização de Pagamento?");
  EXPECT_EQ(Conta("PAGTO_001"), 6);

  driver->Answer(mbYes);
  Clica(f, "BtExcluir");
  EXPECT_EQ(Le(f, "txtNum_AP"), "");
  EXPECT_EQ(Linhas("SELECT NUM_AP, STATUS, COALESCE(NRBANCO, ''), VAL_PAG FROM PAGTO_001 ORDER BY NUM_AP"),
            "000001|N||10,00\n000002|N||0,00\n000021|N||0,00\n000022|N||0,00\n000023|N||0,00\n");
  EXPECT_EQ(Linhas("SELECT LANCAMENTO, NUM_AP FROM PAGTO1_001"), "000900|000001\n");
  EXPECT_EQ(Conta("CONTABIL_001"), 0);
  EXPECT_EQ(Conta("LOG", "TELA = 'PAGAR' AND DESCRICAO = 'EXCLUIR PAGAR AP 000020, NF NF000020'"), 1);

  // The arrows walk the list from the title shown; the print previews the title.
  Escreve(f, "txtNum_AP", "000021");
  Passa(f, "txtNum_AP", "BtEstornar");
  Clica(f, "BtProximo");
  EXPECT_EQ(Le(f, "txtNum_AP"), "000022");
  Clica(f, "BtAnterior");
  Clica(f, "BtAnterior");
  EXPECT_EQ(Le(f, "txtNum_AP"), "000002");
  driver->AnswerModal([](TCustomForm& m) {
    auto* tipo = dynamic_cast<TComboBox*>(m.FindComponent("cbTipo"));
    tipo->SelectByUser(tipo->Items().IndexOf("Gráfico"));
    UserClick(dynamic_cast<TControl*>(m.FindComponent("btOk")));
  });
  Clica(f, "BtImprimirAP");
  EXPECT_NE(f->FindComponent("FmSReport"), nullptr) << Ultima();
}

VX_DB_SERVERS(ExclusaoPagarTest);

}  // namespace
