// Statement import (OFX in its three forms, a bank layout file through POSICAO), the refusal of a
// file already imported, and the reconciliation of an account's entries with the imported lines,
// with the balances that follow and its undoing.
#include <gtest/gtest.h>

#include <cmath>

#include "Tesouraria.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"

using namespace vcl;

namespace {

class ExtratoTest : public TesourariaTeste {
protected:
  TForm* Abre() {
    TForm* f = AbreTela("modTreasury", "TFmCadExtrato");
    EXPECT_NE(f, nullptr) << Ultima();
    return f;
  }
  // Picks the fixture file in the file dialog, loads it and confirms; the two messages shown.
  std::vector<std::string> Importa(TForm* f, const std::string& arquivo, const std::string& conta = "12345") {
    Aba(f, "TabImportacao");
    Escreve(f, "EdtIConta", conta);
    driver->AnswerInput(std::string(VX_TEST_DATA) + "/" + arquivo);
    Clica(f, "BtnArquivo");
    driver->Shown.clear();
    Clica(f, "BtnCarregar");
    Clica(f, "BtnConfirmar");
    return Mostrados();
  }
  // The POSICAO rows of bank 001's fixed-position statement.
  void Layout001() {
    const char* campos[][4] = {{"CONTA", "1", "10", ""},      {"DIG_CONTA", "11", "1", ""}, {"CHAVE", "12", "8", ""},
                               {"DOCTO", "20", "10", ""},     {"DT_CONT", "30", "8", ""},   {"VALOR", "38", "12", ""},
                               {"OPERACAO", "50", "1", ""},   {"OBSERVACAO", "51", "20", ""},
                               {"IMPORTA", "71", "1", ""}};
    for (auto& c : campos)
      Sql(std::string("INSERT INTO POSICAO_001 (BANCO, TIPO, CAMPO, INICIO, TAMANHO, MASCARA) VALUES ('001', 'EX', '") +
          c[0] + "', " + c[1] + ", " + c[2] + ", '" + c[3] + "')");
  }
};

TEST_P(ExtratoTest, ImportaOfxNasTresFormasUmaVezCada) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  int linhas = 0;
  for (const char* arquivo : {"extrato_sgml.ofx", "extrato_xml.ofx", "extrato_linha.ofx"}) {
    SCOPED_TRACE(arquivo);
    EXPECT_EQ(Importa(f, arquivo), (std::vector<std::string>{"Arquivo carregado: 3 lançamentos lidos, 0 ignorados.",
                                                             "3 lançamentos importados, 0 ignorados."}));
    linhas += 3;
    EXPECT_EQ(Conta("EXTRATO_001"), linhas);
    // The same file again, under the same account, is refused whatever its name.
    EXPECT_EQ(Importa(f, arquivo), (std::vector<std::string>{"Arquivo Já Carregado.",
                                                             "0 lançamentos importados, 0 ignorados."}));
    EXPECT_EQ(Conta("EXTRATO_001"), linhas);
  }
  // Every form gave the same lines: document (cut to 10), date, amount, operation, description.
  EXPECT_EQ(Linhas("SELECT DOCTO, DT_CONT, VALOR, OPERACAO, OBSERVACAO, BANCO, CONCILIADO, COUNT(*) FROM EXTRATO_001 "
                   "GROUP BY DOCTO, DT_CONT, VALOR, OPERACAO, OBSERVACAO, BANCO, CONCILIADO ORDER BY DT_CONT"),
            "000123|05/03/2024|250.50|D|PAGAMENTO FORNECEDOR|001|N|3\n"
            "|06/03/2024|1500.00|C|DEPÓSITO DE CLIENTE|001|N|3\n"
            "1234567890|07/03/2024|99.90|D|TARIFA & JUROS|001|N|3\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM EXTRATO_001 WHERE CHAVE = LANCTO"), "9");
  // "Saldo Conta" of the import tab: credits minus debits of the account's lines.
  EXPECT_EQ(std::string(C<TEdit>(f, "EdtISaldo")->Text()), "3.448,80");
}

TEST_P(ExtratoTest, ImportaArquivoDeLayoutPelasPosicoes) {
  Layout001();
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  // Lines of another account, marked "*" or without a key are passed over and counted.
  EXPECT_EQ(Importa(f, "extrato_001.txt"), (std::vector<std::string>{"Arquivo carregado: 2 lançamentos lidos, 2 ignorados.",
                                                                     "2 lançamentos importados, 2 ignorados."}));
  EXPECT_EQ(Linhas("SELECT CONTA, DOCTO, DT_CONT, VALOR, OPERACAO, OBSERVACAO, CHAVE, ARQUIVO FROM EXTRATO_001 "
                   "ORDER BY DOCTO"),
            "12345|DOC001|05/03/2024|250.50|D|PAGAMENTO FORN.|K0000001|extrato_001.txt\n"
            "12345|DOC004|06/03/2024|1500.00|C|DEPOSITO CLIENTE.|K0000004|extrato_001.txt\n");
  EXPECT_EQ(Importa(f, "extrato_001.txt")[0], "Arquivo Já Carregado.");
}

TEST_P(ExtratoTest, ValorQueNaoConverteParaOArquivoComALinha) {
  Layout001();
  const std::string arquivo = pasta + "/ruim.txt";
  std::string texto = std::string(ReadFileBytes(std::string(VX_TEST_DATA) + "/extrato_001.txt"));
  texto.replace(texto.find("000000150000+DEPOSITO CLIENTE"), 12, "00000015000X");
  WriteFileBytes(arquivo, texto, false);
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Aba(f, "TabImportacao");
  Escreve(f, "EdtIConta", "12345");
  driver->AnswerInput(arquivo);
  Clica(f, "BtnArquivo");
  driver->Shown.clear();
  Clica(f, "BtnCarregar");
  EXPECT_EQ(Ultima(), "Arquivo não carregado. Linha 5: '00000015000X' não é um valor válido.");
  Clica(f, "BtnConfirmar");
  EXPECT_EQ(Conta("EXTRATO_001"), 0);
}

TEST_P(ExtratoTest, ConciliaMovimentosComOExtratoEVolta) {
  TForm* e = Abre();
  ASSERT_NE(e, nullptr);
  Importa(e, "extrato_sgml.ofx");
  Movimento("000501", "12345", "000123", "-", 250.50, "S");
  Movimento("000502", "12345", "DEP", "+", 1500, "S");
  Movimento("000503", "12345", "OUTRO", "+", 10, "S");
  TForm* f = AbreTela("modTreasury", "TFmConcilia");
  ASSERT_NE(f, nullptr) << Ultima();
  Escreve(f, "EdtConta", "12345");
  Clica(f, "BtnConsultar");
  auto* mov = C<TClientDataSet>(f, "TbMov");
  auto* arq = C<TClientDataSet>(f, "TbArq");
  ASSERT_EQ(mov->RecordCount(), 3);
  ASSERT_EQ(arq->RecordCount(), 3);
  auto marca = [](TClientDataSet* t, const char* chave, const char* valor, const char* campo, const char* marca) {
    ASSERT_TRUE(t->Locate(chave, Variant(valor)));
    t->Edit();
    t->FieldByName(campo)->SetAsString(marca);
    t->Post();
  };
  marca(mov, "Lancto", "000501", "Conciliar", "N");
  marca(mov, "Lancto", "000502", "Conciliar", "N");
  auto marcaValor = [](TClientDataSet* t, double valor) {
    for (t->First(); !t->Eof(); t->Next())
      if (std::abs(t->FieldByName("Valor")->AsFloat() - valor) < 0.001) {
        t->Edit();
        t->FieldByName("Concilia")->SetAsString("S");
        t->Post();
        return;
      }
    ADD_FAILURE() << valor;
  };
  marcaValor(arq, 250.50);
  // Unequal totals are refused.
  driver->Shown.clear();
  Clica(f, "BtnConciliar");
  EXPECT_EQ(Ultima(), "Valores diferentes no Extrato. Impossível conciliar.");
  marcaValor(arq, 1500.00);
  EXPECT_EQ(std::string(C<TEdit>(f, "EdtTotalMov")->Text()), "1.249,50");
  EXPECT_EQ(std::string(C<TEdit>(f, "EdtTotalExt")->Text()), "1.249,50");
  Clica(f, "BtnConciliar");
  const std::string numero = Valor("SELECT LANC_CON FROM CONTACOR_001 WHERE LANCAMENTO = '000501'");
  EXPECT_EQ(numero.size(), 6u);
  EXPECT_EQ(Linhas("SELECT LANCAMENTO, PENDENTE FROM CONTACOR_001 WHERE LANC_CON = '" + numero + "' ORDER BY 1"),
            "000501|N\n000502|N\n");
  EXPECT_EQ(Linhas("SELECT VALOR, CONCILIADO FROM EXTRATO_001 WHERE LANC_CON = '" + numero + "' ORDER BY 1"),
            "250.50|S\n1500.00|S\n");
  EXPECT_EQ(Conta("LOG", "TELA = 'CONCILIACAO'"), 2);
  EXPECT_EQ(mov->RecordCount(), 1);  // the list refilled: only what is still to reconcile

  // The balances: the reconciled entries count as cleared, the third as pending.
  TForm* cc = AbreTela("modTreasury", "TfmCC");
  ASSERT_NE(cc, nullptr);
  Aba(cc, "TabManutencao");
  Clica(cc, "BitBtn8");
  auto* contas = C<TClientDataSet>(cc, "TbContas");
  ASSERT_TRUE(contas->Locate("Contas", Variant("12345")));
  EXPECT_NEAR(contas->FieldByName("Saldo")->AsFloat(), 1249.50, 1e-9);
  EXPECT_NEAR(contas->FieldByName("Pendente")->AsFloat(), 10.00, 1e-9);
  EXPECT_NEAR(contas->FieldByName("Previsao")->AsFloat(), 0, 1e-9);

  // Undo: every entry and line of the number back to pending.
  C<TRadioGroup>(f, "RgBusca")->SetItemIndex(0);
  Clica(f, "BtnConsultar");
  ASSERT_EQ(mov->RecordCount(), 2);
  driver->Answer(mbYes);
  Clica(f, "BtnVoltar");
  EXPECT_EQ(Conta("CONTACOR_001", "PENDENTE = 'S' AND (LANC_CON = '' OR LANC_CON IS NULL)"), 3);
  EXPECT_EQ(Conta("EXTRATO_001", "CONCILIADO = 'N' AND (LANC_CON = '' OR LANC_CON IS NULL)"), 3);
}

TEST_P(ExtratoTest, ArquivoDeChequesCompensaComFloatBancario) {
  const char* campos[][3] = {{"BANCO_CH", "1", "3"}, {"AGENCIA_CH", "4", "4"}, {"CONTA_CH", "8", "6"},
                             {"NUMERO_CH", "14", "6"}, {"DATA_CONT", "20", "8"}};
  for (auto& c : campos)
    Sql(std::string("INSERT INTO POSICAO_001 (BANCO, TIPO, CAMPO, INICIO, TAMANHO) VALUES ('001', 'EX', '") + c[0] +
        "', " + c[1] + ", " + c[2] + ")");
  Movimento("000601", "12345", "R1", "+", 500, "S", -10);
  Movimento("000602", "12345", "R2", "+", 70, "S", -10);
  Sql("INSERT INTO RECEBER_001 (NUMERO, BANCO_CH, AGENCIA_CH, CONTA_CH, NUMERO_CH) "
      "VALUES ('R1/1', '237', '1234', '567890', '000111')");
  Sql("INSERT INTO RECEBERB_001 (LANCAMENTO, NUMERO, VALOR_PAGO) VALUES ('000601', 'R1/1', 500)");
  // Heading and trailer are not read; the second cheque matches no receivable. 08/03/2024 is a Friday.
  const std::string arquivo = pasta + "/cheques.ret";
  WriteFileBytes(arquivo,
                 "CABECALHO\r\n237123456789000011120240308\r\n237999988888800022220240308\r\nTRAILER\r\n", false);
  TForm* f = AbreTela("modTreasury", "TFmConcilia");
  ASSERT_NE(f, nullptr) << Ultima();
  Aba(f, "TabCheques");
  Escreve(f, "EdtContaArq", "12345");
  EXPECT_EQ(std::string(C<TEdit>(f, "EdtBancoArq")->Text()), "001");
  driver->AnswerInput(arquivo);
  Clica(f, "BtnArquivo");
  C<TCheckBox>(f, "CbDias")->SetChecked(true);
  driver->Shown.clear();
  Clica(f, "BtnCarregar");
  EXPECT_EQ(Ultima(), "Arquivo Carregado Com Sucesso.");
  auto* lista = C<TClientDataSet>(f, "TbArquivo");
  ASSERT_EQ(lista->RecordCount(), 1);  // only the matched entry is shown
  EXPECT_EQ(std::string(lista->FieldByName("Lancto")->AsString()), "000601");
  EXPECT_EQ(lista->FieldByName("Dt_Comp")->AsDateTime(), EncodeDate(2024, 3, 11));  // Friday + 3: Monday
  Clica(f, "BtnConfirmar");
  EXPECT_EQ(Ultima(), "Conciliação concluída com sucesso!");
  EXPECT_EQ(Linhas("SELECT LANCAMENTO, PENDENTE, DT_CONT FROM CONTACOR_001 ORDER BY LANCAMENTO"),
            "000601|N|11/03/2024\n000602|S|" + std::string(DateToStr(Date() - 10)) + "\n");
}

TEST_P(ExtratoTest, TelasAbremPeloMenu) {
  for (const char* nivel : {"81", "82", "83"}) {
    SCOPED_TRACE(nivel);
    EXPECT_EQ(Valor(std::string("SELECT NOME_BPL FROM ACESSO_MENU WHERE NIVEL = '") + nivel + "'"), "modTreasury");
    const std::string form = Valor(std::string("SELECT NOME_FORM FROM ACESSO_MENU WHERE NIVEL = '") + nivel + "'");
    EXPECT_NE(AbreTela("modTreasury", form.c_str()), nullptr) << Ultima();
  }
  // A user without the right is refused on "&Incluir".
  Entra("JOAO");
  TForm* f = AbreTela("modTreasury", "TfmCC");
  ASSERT_NE(f, nullptr);
  driver->Shown.clear();
  Clica(f, "BitBtn1");
  EXPECT_EQ(std::string(C<TEdit>(f, "EdtLancto")->Text()), "");
}

}  // namespace

VX_DB_SERVERS(ExtratoTest);
