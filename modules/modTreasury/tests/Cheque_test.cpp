// Received cheques by batch: the CMC-7 line read into the grid (check digits decoded or refused),
// the batch total, and the confirmation that writes register, link and bank entry of every cheque
// in one operation.
#include <gtest/gtest.h>

#include "Cmc7.h"
#include "Tesouraria.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "vcl/db.h"
#include "vcl/memds.h"

using namespace vcl;

namespace {

// Bank 341, branch 1234, clearing 018, cheque 000123, type 5, account 0000567890; digits worked
// by hand (field 1 -> 2, field 2 -> 1, field 3 -> 9).
const char* const kLinha = "<34112341<0180001235>200005678909:";

TEST(Cmc7, DecodificaOuRecusa) {
  tesouraria::TLinhaCmc7 r;
  ASSERT_TRUE(tesouraria::LeCmc7(kLinha, r));
  EXPECT_EQ(r.banco, "341");
  EXPECT_EQ(r.agencia, "1234");
  EXPECT_EQ(r.numero, "000123");
  EXPECT_EQ(r.conta, "056789");
  // Other separators a reader may type are accepted.
  EXPECT_TRUE(tesouraria::LeCmc7("[34112341[0180001235]200005678909]", r));
  struct {
    const char* linha;
    const char* porque;
  } recusadas[] = {
      {"<34112340<0180001235>200005678909:", "field 2 digit (in field 1) wrong"},
      {"<34112341<0180001235>300005678909:", "field 1 digit (head of field 3) wrong"},
      {"<34112341<0180001235>200005678908:", "field 3 digit wrong"},
      {"<34112341<0180001245>200005678909:", "cheque number changed"},
      {"<34112341<018000123A>200005678909:", "letter where a digit belongs"},
      {"<341123410<180001235>200005678909:", "separator out of place"},
      {"<34112341<0180001235>20000567890:", "33 characters"},
      {"<34112341<0180001235>2000056789099:", "35 characters"},
      {"", "empty"},
  };
  for (const auto& c : recusadas) EXPECT_FALSE(tesouraria::LeCmc7(c.linha, r)) << c.porque;
  EXPECT_EQ(r.numero, "000123");  // refused lines leave the result untouched
}

class ChequeLoteTest : public TesourariaTeste {
protected:
  TForm* Abre() {
    TForm* f = AbreTela("modTreasury", "TFmCadChequeLote");
    EXPECT_NE(f, nullptr) << Ultima();
    return f;
  }
  TClientDataSet* Lista(TForm* f) { return C<TClientDataSet>(f, "TbCheque"); }
  // Types text into a cell of the current row and leaves it with Tab.
  void Celula(TForm* f, const char* campo, const std::string& texto) {
    auto* g = C<TVXDBGrid>(f, "DBGrid1");
    g->SetSelectedField(Lista(f)->FieldByName(campo));
    g->SetEditText(texto);
    Word tab = VK_TAB;
    g->KeyDown(tab, {});
  }
  void NovaLinha(TForm* f) { Lista(f)->Append(); }
  void Cabecalho(TForm* f, const char* conta, const char* classe, const char* historico) {
    Escreve(f, "EdtConta", conta);
    Escreve(f, "EdtTipo", classe);
    Escreve(f, "EdtHis", historico);
  }
  double Total(TForm* f) { return C<TVXCurrEdit>(f, "EdtValCheque")->Value(); }
  bool Aberta(const char* classe) {
    Application->ProcessMessages();
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (Screen->Forms(i)->ClassName() == classe) return true;
    return false;
  }
};

// A line read by the reader and a typed cheque: the line fills the row, the total follows edits
// and deletions, and the batch writes each cheque's register row, "LOTE" link and account credit.
TEST_P(ChequeLoteTest, LoteComLinhaCmc7GravaCadaCheque) {
  Parametro("FAC", 80, "00077");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  NovaLinha(f);
  Celula(f, "Numero", kLinha);
  auto* t = Lista(f);
  EXPECT_EQ(std::string(t->FieldByName("Numero")->AsString()), "000123");
  EXPECT_EQ(std::string(t->FieldByName("Banco")->AsString()), "341");
  EXPECT_EQ(std::string(t->FieldByName("Agencia")->AsString()), "1234");
  EXPECT_EQ(std::string(t->FieldByName("Conta")->AsString()), "056789");
  EXPECT_EQ(std::string(t->FieldByName("Barra")->AsString()), kLinha);
  EXPECT_EQ(t->FieldByName("Emissao")->AsDateTime(), Date());
  Celula(f, "Valor", "150,25");
  NovaLinha(f);  // posts the row: the total follows
  EXPECT_DOUBLE_EQ(Total(f), 150.25);
  for (auto [campo, texto] : std::vector<std::pair<const char*, std::string>>{
           {"Numero", "9001"}, {"Banco", "001"}, {"Conta", "4455"}, {"Agencia", "0042"},
           {"Emissao", std::string(DateToStr(Date() - 2))}, {"Vencto", std::string(DateToStr(Date() + 30))},
           {"Valor", "99,75"}, {"Emissor", "FULANO"}})
    Celula(f, campo, texto);
  NovaLinha(f);
  EXPECT_DOUBLE_EQ(Total(f), 250.00);
  Celula(f, "Numero", "7");
  Celula(f, "Valor", "10");
  t->Post();
  EXPECT_DOUBLE_EQ(Total(f), 260.00);
  t->Edit();
  t->FieldByName("Valor")->SetAsFloat(12);
  t->Post();
  EXPECT_DOUBLE_EQ(Total(f), 262.00);
  t->Delete();
  EXPECT_DOUBLE_EQ(Total(f), 250.00);

  Cabecalho(f, "12345", "000100", "0002");
  Clica(f, "BtnConfirmar");
  EXPECT_FALSE(Aberta("TFmCadChequeLote")) << Ultima();
  const std::string hoje = std::string(DateToStr(Date()));
  EXPECT_EQ(Linhas("SELECT BANCO, AGENCIA, CONTA, NUMERO, VALOR, EMISSAO, VENCIMENTO, CLIENTE, FORNECEDOR, TIPO,"
                   " REPRESENTANTE, STATUS, OBS, BARRA, EMISSOR FROM CHEQUE_PRE_001 ORDER BY NUMERO"),
            "341|1234|056789|000123|150.25|" + hoje + "|" + hoje +
                "|00077|00077|R|0000|P|REF. LOTE DE CHEQUE.|" + kLinha + "|\n"
                "001|0042|4455|9001|99.75|" + std::string(DateToStr(Date() - 2)) + "|" +
                std::string(DateToStr(Date() + 30)) + "|00077|00077|R|0000|P|REF. LOTE DE CHEQUE.||FULANO\n");
  EXPECT_EQ(Linhas("SELECT BANCO, CONTA, NUMERO, DUPLI, JUROS, VALOR FROM CHEQUE_DUP_001 ORDER BY NUMERO"),
            "341|056789|000123|LOTE|0.00|150.25\n001|4455|9001|LOTE|0.00|99.75\n");
  // Each bank entry carries its cheque's own key.
  EXPECT_EQ(Conta("CONTACOR_001 C JOIN CHEQUE_PRE_001 P ON P.CHAVE = C.LANCAMENTO AND P.NUMERO = C.DOCTO",
                  "C.CONTA = '12345' AND C.TIPO = 'CH' AND C.OPERACAO = '+' AND C.GRUPO = '000100' AND"
                  " C.HISTORICO = '0002' AND C.VALOR = P.VALOR AND C.DT_CONT = P.VENCIMENTO"),
            2);
  EXPECT_EQ(Conta("CHEQUE_PRE_001", "1 = 1"), 2);
}

// Refusals keep the screen and its list and write nothing: a line whose check digits fail, an
// incomplete header, and a row the register cannot hold after an earlier good row (the whole
// batch is one operation). A history that clears gives cleared cheques.
TEST_P(ChequeLoteTest, RecusasNaoGravamNadaEHistoricoBaixado) {
  Sql("INSERT INTO HISTCP_001 (HISTORICO, DESCRICAO, SITUACAO, TIPO) VALUES ('0003', 'COMPENSADO', 'B', '01')");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  const std::string ruim = "<34112340<0180001235>200005678909:";
  NovaLinha(f);
  driver->Shown.clear();
  Celula(f, "Numero", ruim);
  EXPECT_EQ(Ultima(), "Leitura CMC-7 inválida. Confira a linha do cheque.");
  EXPECT_EQ(std::string(Lista(f)->FieldByName("Numero")->AsString()), ruim);
  EXPECT_EQ(std::string(Lista(f)->FieldByName("Banco")->AsString()), "");
  Celula(f, "Numero", "501");
  Celula(f, "Valor", "20");
  NovaLinha(f);
  Celula(f, "Numero", "502");
  Celula(f, "Conta", "123456789012345");  // longer than the register's account
  Celula(f, "Valor", "30");

  struct {
    const char *conta, *classe, *historico, *mensagem;
  } casos[] = {
      {"99999", "000100", "0003", "Conta inválida."},
      {"12345", "", "0003", "Classe inválida."},
      {"12345", "000100", "", "Histórico inválido."},
  };
  for (const auto& c : casos) {
    Cabecalho(f, c.conta, c.classe, c.historico);
    driver->Shown.clear();
    Clica(f, "BtnConfirmar");
    EXPECT_EQ(Ultima(), c.mensagem);
  }
  Cabecalho(f, "12345", "000100", "0003");
  driver->Shown.clear();
  Clica(f, "BtnConfirmar");
  EXPECT_FALSE(Ultima().empty());
  EXPECT_TRUE(Aberta("TFmCadChequeLote"));
  EXPECT_EQ(Lista(f)->RecordCount(), 2);
  EXPECT_EQ(Conta("CHEQUE_PRE_001"), 0);
  EXPECT_EQ(Conta("CHEQUE_DUP_001"), 0);
  EXPECT_EQ(Conta("CONTACOR_001"), 0);

  Lista(f)->Last();
  Celula(f, "Conta", "4455");
  Clica(f, "BtnConfirmar");
  EXPECT_FALSE(Aberta("TFmCadChequeLote")) << Ultima();
  EXPECT_EQ(Linhas("SELECT NUMERO, STATUS FROM CHEQUE_PRE_001 ORDER BY NUMERO"), "501|B\n502|B\n");
  EXPECT_EQ(Conta("CONTACOR_001", "TIPO = 'CH'"), 2);
}

TEST_P(ChequeLoteTest, LoteVazioFechaSemGravarEMenu) {
  EXPECT_EQ(Valor("SELECT NOME_FORM FROM ACESSO_MENU WHERE NIVEL = '84'"), "TFmCadChequeLote");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Cabecalho(f, "12345", "000100", "0002");
  Clica(f, "BtnConfirmar");
  EXPECT_FALSE(Aberta("TFmCadChequeLote"));
  EXPECT_EQ(Conta("CHEQUE_PRE_001"), 0);
}

}  // namespace

VX_DB_SERVERS(ChequeLoteTest);
