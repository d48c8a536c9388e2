// The payable entry as a user drives it from the menu: header filled from the supplier, instalments
// generated and recomputed by a Price table, a typed boleto line turned into its barcode, and the
// save of the titles with their log; the refusals of generation and save; an advance paid from a
// bank account at once; an accounting confirmation refused leaves nothing written.
#include <gtest/gtest.h>

#include "CpoBusca.h"
#include "Pagar.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXQuery.h"
#include "vcl/stdctrls.h"
#include "vcl/db.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/paths.h"

using namespace vcl;

namespace {

class IncluiPagarTest : public PagarTeste {
protected:
  TForm* Abre() {
    TForm* f = AbreTela("modPayables", "TfmIncluiPagar");
    EXPECT_NE(f, nullptr) << Ultima();
    return f;
  }
  TDataSet* Grade(TForm* f) { return C<TDataSet>(f, "TbParcelas"); }
  // The header of a document of supplier 00010, total and count, first due date 10 days ahead.
  void Cabecalho(TForm* f, const std::string& doc, double total, const std::string& parcelas) {
    Escreve(f, "txtDupli", doc);
    Escreve(f, "EdtSerie", "1");
    Escreve(f, "txtCodCre", "00010");
    Passa(f, "txtCodCre", "txtObs");
    C<TVXCurrEdit>(f, "txtValor")->SetValue(total);
    Escreve(f, "EdtNParc", parcelas);
    C<TVXDateEdit>(f, "EdtVencto")->SetDate(Date() + 10);
  }
  void Gera(TForm* f) {
    driver->Answer(mbYes);
    Clica(f, "BtGerar");
  }
  std::vector<double> Valores(TForm* f) {
    std::vector<double> r;
    TDataSet* t = Grade(f);
    for (t->First(); !t->Eof(); t->Next()) r.push_back(t->FieldByName("Valor")->AsFloat());
    return r;
  }
  // A cell of the current row typed and left with Tab.
  void Celula(TForm* f, const char* campo, const std::string& texto) {
    TDataSet* t = Grade(f);
    t->Edit();
    t->FieldByName(campo)->SetAsString(texto);
    auto* g = C<TVXDBGrid>(f, "DBGrid1");
    g->SetSelectedField(t->FieldByName(campo));
    Word tab = VK_TAB;
    g->KeyDown(tab, {});
  }
  void EscolheConta(const char* conta) {
    driver->AnswerModal([conta](TCustomForm& m) {
      auto& busca = dynamic_cast<TfrmCpoBusca&>(m);
      if (!busca.QryBusca->Active()) busca.Pesquisa(true);
      ASSERT_TRUE(busca.QryBusca->Locate("CONTA", Variant(String(conta))));
      UserClick(busca.BitBtn2);
    });
  }
};

// Six instalments of a Price table at 2% from a typed boleto line: the header takes the supplier's
// class, bank, history and situation; generation splits the total; the plan recomputes each row and
// the total; the line becomes the barcode; the save writes six titles with their log.
TEST_P(IncluiPagarTest, SeisParcelasPriceComBoleto) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Cabecalho(f, "NF100", 1000.00, "6");
  EXPECT_EQ(Le(f, "txtNum_OS"), "0200");
  EXPECT_EQ(Le(f, "txtBanco"), "001");
  EXPECT_EQ(Le(f, "txtHistorico"), "0001");
  EXPECT_EQ(Le(f, "EdtSit"), "01");
  EXPECT_EQ(Le(f, "EdtNomeCre"), "FIACAO DELTA LTDA");
  Gera(f);
  EXPECT_EQ(Valores(f), (std::vector<double>{166.67, 166.67, 166.67, 166.67, 166.67, 166.65}));
  TDataSet* t = Grade(f);
  t->First();
  EXPECT_EQ(t->FieldByName("Duplicata")->AsString(), "NF100-01");
  EXPECT_EQ(t->FieldByName("Num A.P")->AsString(), "000001");

  driver->AnswerInput("2");
  UserMenuClick(C<TMenuItem>(f, "ParcelamentoPrice1"));
  EXPECT_EQ(Valores(f), std::vector<double>(6, 178.53));
  EXPECT_DOUBLE_EQ(C<TVXCurrEdit>(f, "txtValor")->Value(), 1071.18);
  // A cancelled rate question recomputes nothing.
  driver->CancelInput();
  UserMenuClick(C<TMenuItem>(f, "ParcelamentoSAC1"));
  EXPECT_EQ(Valores(f), std::vector<double>(6, 178.53));

  const std::string linha = "00190373001000000001223456789012398765000017853";
  t->First();
  Celula(f, "LinhaDig", linha.substr(1));
  EXPECT_EQ(Ultima(), "Linha digitável inválida.");
  EXPECT_EQ(t->FieldByName("LinhaDig")->AsString(), "");
  Celula(f, "LinhaDig", linha);
  EXPECT_EQ(t->FieldByName("BarraBoleto")->AsString(), "0019" + linha.substr(32) + linha.substr(4, 5) +
                                                            linha.substr(10, 10) + linha.substr(21, 10));
  Mostrados();
  Clica(f, "BtGravar");
  EXPECT_EQ(Mostrados(), std::vector<std::string>{});
  EXPECT_EQ(Linhas("SELECT COUNT(*), SUM(VALOR), MIN(VAL_NOTA), MIN(STATUS), MIN(BLOQUEIO), MIN(CODCRE), MIN(NUM_OS),"
                   " MIN(SITUACAO), MIN(HISTORICO), MIN(BANCO), SUM(VAL_PAG + JUROS + DESCONTO + VAL_DEV) FROM PAGTO_001"),
            "6|1071,18|1071,18|N|N|00010|0200|01|0001|001|0,00\n");
  EXPECT_EQ(Linhas("SELECT DUPLI, NRBANCO, BARRA, TAXA FROM PAGTO_001 WHERE NUM_AP = '000001'"),
            "NF100-01|" + linha + "|" +
                ("0019" + linha.substr(32) + linha.substr(4, 5) + linha.substr(10, 10) + linha.substr(21, 10)) + "|2,00\n");
  EXPECT_EQ(Conta("PAGTO_001", "LANCAMENTO IS NULL OR DATA_ORIG <> DT_VEN OR VALOR_ORIG <> VALOR"), 0);
  EXPECT_EQ(Conta("LOG", "TELA = 'PAGAR' AND DESCRICAO LIKE 'INCLUSAO MANUAL DE AP. %'"), 6);
  // The screen is cleared for the next document.
  EXPECT_EQ(Le(f, "txtDupli"), "");
  EXPECT_TRUE(Grade(f)->IsEmpty());
}

// Generation and save refuse what is missing or does not add up, writing nothing.
TEST_P(IncluiPagarTest, Recusas) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Escreve(f, "EdtNParc", "x");
  Clica(f, "BtGerar");
  EXPECT_EQ(Ultima(), "Corrija os dados inválidos para gerar a(s) A.P(s):\n  - Fornecedor vazio.\n  - Valor total "
                      "inválido.\n  - Número de parcela(s) inválido.\n  - Vencimento inválido.\n  - Classe Gerencial "
                      "vazia.");
  Escreve(f, "txtCodCre", "00011");
  Passa(f, "txtCodCre", "txtObs");
  EXPECT_EQ(Ultima(), "Fornecedor Bloqueado.");
  EXPECT_EQ(Le(f, "txtCodCre"), "");

  Cabecalho(f, "NF200", 100.00, "3");
  Gera(f);
  EXPECT_EQ(Valores(f), (std::vector<double>{33.33, 33.33, 33.34}));
  TDataSet* t = Grade(f);
  t->Last();
  t->Edit();
  t->FieldByName("Valor")->SetAsFloat(33.33);
  t->Post();
  Clica(f, "BtGravar");
  EXPECT_EQ(Ultima(), "O Valor das Parcelas deve ser igual ao do Documento. \r\nValor do Documento R$ 100,00 Total "
                      "das Parcelas R$ 99,99 Diferença R$ 0,01");
  // A row without a number whose instalment name repeats another row's: one message, both lines.
  t->Edit();
  t->FieldByName("Valor")->SetAsFloat(33.34);
  t->FieldByName("Num A.P")->SetAsString("");
  t->FieldByName("Duplicata")->SetAsString("NF200-01");
  t->Post();
  Clica(f, "BtGravar");
  EXPECT_EQ(Ultima(), "Corrija os dados inválidos na A.P selecionada para prosseguir:\n  - Não é possível gerar mais "
                      "de uma vez a mesma Duplicata.");
  t->First();
  Celula(f, "Num_OS", "0002");
  EXPECT_EQ(Ultima(), "Não é possível fazer lançamentos em classe do Tipo Título.");
  EXPECT_EQ(t->FieldByName("Num_OS")->AsString(), "");
  EXPECT_EQ(Conta("PAGTO_001"), 0);
}

// An advance is paid at once from the account picked; without an account nothing is written.
TEST_P(IncluiPagarTest, AntecipacaoLancaContaCorrente) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  C<TComboBox>(f, "CbTipo")->SelectByUser(1);
  Cabecalho(f, "ADT1", 250.00, "1");
  Gera(f);
  driver->AnswerModal([](TCustomForm& m) { m.SetModalResult(mrCancel); });
  Clica(f, "BtGravar");
  EXPECT_EQ(Ultima(), "Conta Inválida. Impossível Continuar.");
  EXPECT_EQ(Conta("PAGTO_001"), 0);

  EscolheConta("CC1");
  Mostrados();
  Clica(f, "BtGravar");
  EXPECT_EQ(Mostrados(), std::vector<std::string>{});
  EXPECT_EQ(Linhas("SELECT STATUS, BLOQUEIO, VALOR FROM PAGTO_001"), "A|N|250,00\n");
  const std::string lancto = Valor("SELECT LANCAMENTO FROM PAGTO_001");
  EXPECT_EQ(Linhas("SELECT CONTA, DOCTO, OPERACAO, TIPO, VALOR, GRUPO FROM CONTACOR_001 WHERE LANCAMENTO = '" + lancto +
                   "'"),
            "CC1|" + Valor("SELECT NUM_AP FROM PAGTO_001") + "|-|P|250,00|0200\n");
}

// With the accounting on and its confirmation always shown, refusing it writes neither titles nor
// accounting lines; confirming writes both with the titles' movement numbers.
TEST_P(IncluiPagarTest, ContabilidadeComOsTitulos) {
  Parametro("FIN", 30, "S");
  Parametro("FIN", 40, "S");
  Parametro("FIN", 70, "S");
  Sql("INSERT INTO CONTA_CONT_001 (CODIGO, DESCRICAO) VALUES ('3.1.1', 'MATERIA PRIMA')");
  Sql("INSERT INTO CONT_RATEIO_001 (CODIGO, TIPO, CONTA, PERC_CONTA) VALUES ('0200', 'C', '3.1.1', 100)");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Cabecalho(f, "NF300", 90.00, "2");
  Gera(f);
  auto botao = [](const char* nome) {
    return [nome](TCustomForm& m) { UserClick(dynamic_cast<TControl*>(m.FindComponent(nome))); };
  };
  driver->AnswerModal(botao("btnCancelar"));
  Clica(f, "BtGravar");
  EXPECT_EQ(Conta("PAGTO_001"), 0);
  EXPECT_EQ(Conta("CONTABIL_001"), 0);
  EXPECT_EQ(Grade(f)->RecordCount(), 2);  // the input stays for another try

  driver->AnswerModal(botao("btnConfirmar"));
  Clica(f, "BtGravar");
  EXPECT_EQ(Conta("PAGTO_001"), 2) << Ultima();
  EXPECT_EQ(Conta("CONTABIL_001", "TIPO = 'CP'"), 2) << Linhas("SELECT LANCAMENTO, NUMERO, TIPO, CONTA_D, CONTA_C, VALOR FROM CONTABIL_001") << Linhas("SELECT NUM_AP, LANCAMENTO FROM PAGTO_001");
  EXPECT_EQ(Conta("CONTABIL_001 C", "NOT EXISTS (SELECT 1 FROM PAGTO_001 P WHERE P.NUM_AP = C.NUMERO)"),
            0) << Linhas("SELECT LANCAMENTO, NUMERO, TIPO, CONTA_D, CONTA_C, VALOR FROM CONTABIL_001") << Linhas("SELECT NUM_AP, LANCAMENTO FROM PAGTO_001");
}

// CSV import: the header line skipped, amounts with thousands points and a decimal comma read
// whole, a text that is no amount read as 0, the count and the total taken from the file; a file that
// is not ".csv" is refused.
TEST_P(IncluiPagarTest, ImportaCsv) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Escreve(f, "txtDupli", "LOTE7");
  C<TVXDateEdit>(f, "EdtVencto")->SetDate(Date() + 3);
  const std::string txt = pasta + "/parcelas.txt", csv = pasta + "/parcelas.csv";
  WriteFileBytes(txt, "x\n", true);
  WriteFileBytes(csv, "FORNECEDOR;CLASSE;VALOR;OBS\n00010;0200;R$ 1.234.567,89;ENERGIA\n00010;0200;abc;AGUA\n",
                 true);
  driver->AnswerInput(txt);
  Clica(f, "BtImportar");
  EXPECT_EQ(Ultima(), "Arquivo inválido. Tente novamente com um arquivo .csv");
  driver->AnswerInput(csv);
  Clica(f, "BtImportar");
  EXPECT_EQ(Valores(f), (std::vector<double>{1234567.89, 0}));
  TDataSet* t = Grade(f);
  t->First();
  EXPECT_EQ(t->FieldByName("Duplicata")->AsString(), "LOTE7-01");
  EXPECT_EQ(t->FieldByName("Obs")->AsString(), "ENERGIA");
  EXPECT_EQ(t->FieldByName("Vencimento")->AsString(), Le(f, "EdtVencto"));
  EXPECT_EQ(Le(f, "EdtNParc"), "2");
  EXPECT_DOUBLE_EQ(C<TVXCurrEdit>(f, "txtValor")->Value(), 1234567.89);
}

VX_DB_SERVERS(IncluiPagarTest);

}  // namespace
