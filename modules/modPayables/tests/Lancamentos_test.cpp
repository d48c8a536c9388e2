// The payment movements page as a user drives it: the movement filters, the payments of a movement
// gathered from both companies, its accounting and the apportionment of the debit account, the
// highest number on entering the number field, and the reversal: reconciled, closed-period and
// unanswered reversals change nothing; a reversal takes back each title's payment in its own company
// and leaves another company's own movement of the same number alone.
#include <gtest/gtest.h>

#include "Pagar.h"
#include "Schema.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"

using namespace vcl;

namespace {

class LancamentosTest : public PagarTeste {
protected:
  void SetUp() override {
    PagarTeste::SetUp();
    if (IsSkipped()) return;
    {
      auto con = Connect();
      vx_datacore::InstalaBanco(*con, "002");
      con->DefaultTransaction().Commit();
      con->Close();
    }
    const std::string pagto = "(NUM_AP, CODCRE, DOCTO, STATUS, BLOQUEIO, VALOR, JUROS, VAL_PAG, DESCONTO, VAL_DEV, "
                              "DT_EMI, DT_VEN) VALUES ";
    const std::string pagto1 = "(LANCAMENTO, NUM_AP, DT_LAN, VAL_PAG, JURO, DESCONTO, VAL_DEV) VALUES ";
    const std::string contacor = "(CONTA, LANCAMENTO, OPERACAO, DOCTO, BANCO, VALOR, TIPO, PENDENTE, DT_LAN, "
                                 "DT_VENCTO, DT_CONT, LANC_CON, OBSERVACAO) VALUES ";
    for (const std::string& s : std::vector<std::string>{
             "INSERT INTO ACESSO_EMPRESA (USUARIO, EMPRESA, ATIVO) VALUES ('0001', '001', 'S')",
             "INSERT INTO ACESSO_EMPRESA (USUARIO, EMPRESA, ATIVO) VALUES ('0001', '002', 'S')",
             "INSERT INTO CENTROCUSTO_001 (CODIGO, DESCRICAO) VALUES ('C1', 'PRODUCAO')",
             // 000100 paid company 001's title (110 with 10 of interest, 5 of discount, 20 returned)
             // and company 002's title from this company's account.
             "INSERT INTO PAGTO_001 " + pagto + "('000001', '00010', 'NF1', 'N', 'N', 135, 10, 110, 5, 20, "
             "'2024-01-02', '2024-02-02')",
             "INSERT INTO PAGTO1_001 " + pagto1 + "('000100', '000001', '2024-03-01', 110, 10, 5, 20)",
             "INSERT INTO PAGTO_002 " + pagto + "('000001', '00010', 'NF2', 'N', 'N', 50, 0, 50, 0, 0, "
             "'2024-01-02', '2024-02-02')",
             "INSERT INTO PAGTO1_002 " + pagto1 + "('000100', '000001', '2024-03-01', 50, 0, 0, 0)",
             "INSERT INTO CONTACOR_001 " + contacor + "('CC1', '000100', '-', 'D1', '001', 160, 'P', 'S', "
             "'2024-03-01', '2024-03-01', '2024-03-01', '', 'LOTE MARCO')",
             "INSERT INTO CONTABIL_001 (LANCAMENTO, ORDEM, CONTA_D, CONTA_C, VALOR, TIPO) "
             "VALUES ('000100', 1, '2.1.1', '1.1.1', 160, 'PP')",
             "INSERT INTO CENTRO_RATEIO_001 (LANCAMENTO, ORDEM, CONTA, CENTROCUSTO, PERC_RAT, VALOR_RAT) "
             "VALUES ('000100', 1, '2.1.1', 'C1', 100, 160)",
             "INSERT INTO CENTRO_RATEIO_001 (LANCAMENTO, ORDEM, CONTA, CENTROCUSTO, PERC_RAT, VALOR_RAT) "
             "VALUES ('000100', 2, '9.9.9', 'C1', 100, 1)",
             // 000200 is a movement of each company, each paying its own title.
             "INSERT INTO PAGTO_001 " + pagto + "('000003', '00010', 'NF3', 'N', 'N', 40, 0, 40, 0, 0, "
             "'2024-01-02', '2024-02-02')",
             "INSERT INTO PAGTO1_001 " + pagto1 + "('000200', '000003', '2024-03-02', 40, 0, 0, 0)",
             "INSERT INTO CONTACOR_001 " + contacor + "('CC1', '000200', '-', 'D2', '001', 40, 'P', 'N', "
             "'2024-03-02', '2024-03-02', '2024-03-02', '', '')",
             "INSERT INTO PAGTO_002 " + pagto + "('000002', '00010', 'NF4', 'N', 'N', 30, 0, 30, 0, 0, "
             "'2024-01-02', '2024-02-02')",
             "INSERT INTO PAGTO1_002 " + pagto1 + "('000200', '000002', '2024-03-02', 30, 0, 0, 0)",
             "INSERT INTO CONTACOR_002 " + contacor + "('CC1', '000200', '-', 'D9', '001', 30, 'P', 'N', "
             "'2024-03-02', '2024-03-02', '2024-03-02', '', '')",
             // 000300 is reconciled.
             "INSERT INTO CONTACOR_001 " + contacor + "('CC1', '000300', '-', 'D3', '001', 70, 'P', 'C', "
             "'2024-03-03', '2024-03-03', '2024-03-03', '0000009', '')",
         })
      Sql(s);
  }
  std::string Lista(TForm* f, const char* tabela, const char* campos) {
    auto* t = C<TClientDataSet>(f, tabela);
    std::string r;
    const auto marca = t->RecNo();
    for (t->First(); !t->Eof(); t->Next()) {
      std::string linha;
      for (const std::string& c : {std::string(campos)}) {
        size_t i = 0;
        while (i <= c.size()) {
          const size_t j = c.find(',', i);
          const std::string nome = c.substr(i, j == std::string::npos ? std::string::npos : j - i);
          TField* fld = t->FieldByName(nome);
          linha += (linha.empty() ? "" : "|") +
                   (fld->DataType() == ftFloat ? std::string(FormatFloat("0.00", fld->AsFloat())) : std::string(fld->AsString()));
          if (j == std::string::npos) break;
          i = j + 1;
        }
      }
      r += linha + "\n";
    }
    if (marca > 0) t->SetRecNo(marca);
    return r;
  }
  std::string Estado() {
    return Linhas("SELECT NUM_AP, VAL_PAG, JUROS, DESCONTO, VAL_DEV FROM PAGTO_001 ORDER BY NUM_AP") + "#" +
           Linhas("SELECT NUM_AP, VAL_PAG FROM PAGTO_002 ORDER BY NUM_AP") + "#" +
           Linhas("SELECT LANCAMENTO, NUM_AP FROM PAGTO1_001 ORDER BY 1") + "#" +
           Linhas("SELECT LANCAMENTO, NUM_AP FROM PAGTO1_002 ORDER BY 1") + "#" +
           Linhas("SELECT LANCAMENTO FROM CONTACOR_001 ORDER BY 1") + "#" +
           Linhas("SELECT LANCAMENTO FROM CONTACOR_002 ORDER BY 1") + "#" + Linhas("SELECT LANCAMENTO FROM CONTABIL_001") +
           "#" + Linhas("SELECT LANCAMENTO FROM CENTRO_RATEIO_001");
  }
  void Posiciona(TForm* f, const char* lanc) {
    ASSERT_TRUE(C<TClientDataSet>(f, "QryLanc")->Locate("LANCAMENTO", Variant(String(lanc))));
  }
};

TEST_P(LancamentosTest, ConsultaEDetalhesDoLancamento) {
  TForm* f = AbreTela("modPayables", "TfmBaixaPeriodo");
  ASSERT_NE(f, nullptr) << Ultima();
  C<TPageControl>(f, "PageControl1")->SelectTabByUser(C<TTabSheet>(f, "tsLancamentos"));
  struct Caso {
    int busca;
    const char* obs;
    const char* valor;
    const char* lista;
  } const casos[] = {
      {1, "", "", "000100|D1\n"},  // the default: pending
      {2, "", "", "000200|D2\n"},
      {3, "", "", "000300|D3\n"},
      {0, "", "", "000100|D1\n000200|D2\n000300|D3\n"},
      {0, "MARCO", "", "000100|D1\n"},
      {0, "%", "", ""},
      {0, "", "50", "000100|D1\n000300|D3\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lista);
    C<TRadioGroup>(f, "RgBusca")->SetItemIndex(c.busca);
    Escreve(f, "EdtAObs", c.obs);
    Escreve(f, "EdtValorDe", c.valor);
    Clica(f, "BitBtn12");
    EXPECT_EQ(Lista(f, "QryLanc", "LANCAMENTO,DOCTO"), c.lista);
  }
  Escreve(f, "EdtValorDe", "");
  Clica(f, "BitBtn12");
  Posiciona(f, "000100");
  EXPECT_EQ(Lista(f, "QryFinan", "NUMERO,DOCTO,VALOR,JUROS,DESCONTO,EMPRESA"),
            "000001|NF1|110,00|10,00|5,00|_001\n000001|NF2|50,00|0,00|0,00|_002\n");
  EXPECT_EQ(Lista(f, "TbContabil", "Debita,Desc_D,Credita,Desc_C,Valor"),
            "2.1.1|FORNECEDORES|1.1.1|BANCO UM|160,00\n");
  EXPECT_EQ(Lista(f, "TbCCusto", "Codigo,CentroCusto,Valor"), "C1|PRODUCAO|160,00\n");
  // Company 001's movement 000200 lists only its own title, not company 002's movement.
  Posiciona(f, "000200");
  EXPECT_EQ(Lista(f, "QryFinan", "NUMERO,EMPRESA"), "000003|_001\n");
  EXPECT_EQ(Lista(f, "TbContabil", "Debita"), "");

  // Entering the number takes the highest one, which then limits the list.
  Passa(f, "edtLanc", "EdtDocLanc");
  EXPECT_EQ(Le(f, "edtLanc"), "000300");
  Clica(f, "BitBtn12");
  EXPECT_EQ(Lista(f, "QryLanc", "LANCAMENTO"), "000300\n");
}

TEST_P(LancamentosTest, Estorno) {
  TForm* f = AbreTela("modPayables", "TfmBaixaPeriodo");
  ASSERT_NE(f, nullptr) << Ultima();
  C<TPageControl>(f, "PageControl1")->SelectTabByUser(C<TTabSheet>(f, "tsLancamentos"));
  C<TRadioGroup>(f, "RgBusca")->SetItemIndex(0);
  Clica(f, "BitBtn12");
  const std::string antes = Estado();

  Posiciona(f, "000300");
  Clica(f, "BitBtn14");
  EXPECT_EQ(Ultima(), "Lançamento já conciliado.");
  Posiciona(f, "000100");
  driver->Answer(mbNo);
  Clica(f, "BitBtn14");
  EXPECT_EQ(Ultima(), "Deseja estornar este Lançamento?");
  Sql("UPDATE EMPRESA SET EMP_DTCONT = '2024-03-31' WHERE EMP_PAT = '_001'");
  Clica(f, "BitBtn14");
  EXPECT_EQ(Ultima(), "Período já conciliado em 31/03/2024 na Empresa. Impossível movimentar.");
  EXPECT_EQ(Estado(), antes);
  EXPECT_EQ(Conta("LOG", "TELA = 'PAGAR'"), 0);
  Sql("UPDATE EMPRESA SET EMP_DTCONT = NULL WHERE EMP_PAT = '_001'");

  // 000100: both companies' titles get their payment back; the movement goes with its accounting.
  Posiciona(f, "000100");
  driver->Answer(mbYes);
  Clica(f, "BitBtn14");
  EXPECT_EQ(Linhas("SELECT NUM_AP, VAL_PAG, JUROS, DESCONTO, VAL_DEV FROM PAGTO_001 ORDER BY NUM_AP"),
            "000001|0,00|0,00|0,00|0,00\n000003|40,00|0,00|0,00|0,00\n");
  EXPECT_EQ(Linhas("SELECT NUM_AP, VAL_PAG FROM PAGTO_002 ORDER BY NUM_AP"), "000001|0,00\n000002|30,00\n");
  EXPECT_EQ(Linhas("SELECT LANCAMENTO, NUM_AP FROM PAGTO1_001"), "000200|000003\n");
  EXPECT_EQ(Linhas("SELECT LANCAMENTO, NUM_AP FROM PAGTO1_002"), "000200|000002\n");
  EXPECT_EQ(Conta("CONTABIL_001"), 0);
  EXPECT_EQ(Conta("CENTRO_RATEIO_001"), 0);
  EXPECT_EQ(Lista(f, "QryLanc", "LANCAMENTO"), "000200\n000300\n");
  EXPECT_EQ(Linhas("SELECT CHAVE, DESCRICAO FROM LOG WHERE TELA = 'PAGAR'"), "000100|ESTORNO DO LANCAMENTO 000100\n");

  // 000200 of company 001: company 002's own 000200 stays.
  Posiciona(f, "000200");
  driver->Answer(mbYes);
  Clica(f, "BitBtn14");
  EXPECT_EQ(Linhas("SELECT NUM_AP, VAL_PAG FROM PAGTO_001 ORDER BY NUM_AP"), "000001|0,00\n000003|0,00\n");
  EXPECT_EQ(Linhas("SELECT NUM_AP, VAL_PAG FROM PAGTO_002 ORDER BY NUM_AP"), "000001|0,00\n000002|30,00\n");
  EXPECT_EQ(Linhas("SELECT LANCAMENTO, NUM_AP FROM PAGTO1_002"), "000200|000002\n");
  EXPECT_EQ(Linhas("SELECT LANCAMENTO FROM CONTACOR_002"), "000200\n");
  EXPECT_EQ(Linhas("SELECT LANCAMENTO FROM CONTACOR_001"), "000300\n");
}

VX_DB_SERVERS(LancamentosTest);

}  // namespace
