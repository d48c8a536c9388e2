// Invoice numbers: suggestion, the number dialog with the supervisor's approval, releases, and two
// workstations taking numbers at once.
#include <gtest/gtest.h>

#include <set>

#include "FuncaoFat.h"
#include "Funcoes/Acesso.h"
#include "support/faturamento_base.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

using namespace FuncaoFat;
using Funcoes::HashSenhaUsuario;

class NumeracaoNotasTest : public FaturamentoDbTest {
protected:
  void SetUp() override {
    FaturamentoDbTest::SetUp();
    if (IsSkipped()) return;
    Sql("UPDATE EMPRESA SET EMP_CONTR_SERIE = 'N', EMP_SERIENF = '1' WHERE EMP_PAT = '_001'");
    Parametro("FAT", 330, "S");
    Funcoes::SetMostraNegado([this](bool) { negados++; });
  }
  void TearDown() override {
    Funcoes::SetMostraNegado(nullptr);
    vPedidoFat.clear();
    Funcoes::vSupervisor.clear();
    FaturamentoDbTest::TearDown();
  }
  void Usuario(const char* codigo, const char* nome, const char* tipo, const char* senha) {
    Sql(std::string("INSERT INTO ACESSO_USUARIOS (CODIGO, NOME, TIPO, SENHA, ATIVO) VALUES ('") + codigo + "', '" +
        nome + "', '" + tipo + "', '" + HashSenhaUsuario(senha, nome) + "', 'S')");
  }
  // JOAO (a plain user) needs a supervisor to change the suggested number.
  void ExigeSupervisor() {
    Usuario("0001", "JOAO", "0", "joao");
    Usuario("0002", "ANA", "1", "ana123");
    Sql("INSERT INTO ACESSO_MENU (NIVEL, NOME_FORM, DESCRICAO) VALUES ('07.01', 'TfmFatImpressao', 'Impressão')");
    Sql("INSERT INTO ACESSO (CODIGO, USUARIO, LOCAL, CONSULTA, ALTERA, EXCLUI) VALUES (1, '0001', '07.01', 'Sim', "
        "'Sim', 'Sim')");
  }
  std::string Numeros(const std::string& serie = "1") {
    std::string r;
    auto c = Connect();
    auto cur = c->Prepare("SELECT NUMERO FROM NOTA_NUMERO_001 WHERE SERIE = '" + serie + "' ORDER BY NUMERO")->Open();
    std::vector<vcl::Variant> row;
    while (cur->Fetch(row)) r += (r.empty() ? "" : ",") + row[0].AsString();
    c->DefaultTransaction().Commit();
    return r;
  }
  // Answers the number dialog: records "prompt[value shown]" and types the text.
  vcl::TScriptedUIDriver::TModalScript Digita(const std::string& texto) {
    return [this, texto](vcl::TCustomForm& f) {
      auto* prompt = dynamic_cast<vcl::TLabel*>(f.FindComponent("Prompt"));
      auto* ed = dynamic_cast<vcl::TEdit*>(f.FindComponent("edtNumero"));
      ASSERT_TRUE(prompt && ed);
      prompts.push_back(prompt->Caption() + "[" + ed->Text() + "]");
      ed->SetText(texto);
      vcl::UserClick(dynamic_cast<vcl::TControl*>(f.FindComponent("OKButton")));
    };
  }
  static vcl::TScriptedUIDriver::TModalScript Senha(const std::string& senha) {
    return [senha](vcl::TCustomForm& f) {
      dynamic_cast<vcl::TEdit*>(f.FindComponent("edtSenha"))->SetText(senha);
      vcl::UserClick(dynamic_cast<vcl::TControl*>(f.FindComponent("btnOK")));
    };
  }
  // What the user saw, in order: number dialogs as "prompt[value]", the password prompt as "senha",
  // message boxes by their text.
  std::string Trilha() {
    std::string r;
    size_t k = 0;
    for (auto& s : ui.Shown) {
      std::string item;
      if (s.Kind == vcl::TScriptedUIDriver::dkModalForm)
        item = s.Caption == "Faturamento" ? (k < prompts.size() ? prompts[k++] : "?") : "senha";
      else
        item = s.Text + (s.Caption == "Quelvo ERP" && s.Type == vcl::mtInformation ? "" : " (" + s.Caption + ")");
      r += (r.empty() ? "" : " > ") + item;
    }
    return r;
  }
  vcl::TScriptedUIDriver ui;
  std::vector<std::string> prompts;
  int negados = 0;
};

TEST_P(NumeracaoNotasTest, SuggestionSkipsInvoicedAndTakenNumbers) {
  struct Caso {
    const char* nome;
    std::vector<std::string> dados;
    const char *serie, *controle, *pedido, *esperado, *numeros;
  } casos[] = {
      {"empty series", {}, "1", "N", "", "000001", "1"},
      {"invoices 5 and 6 above the counter",
       {"INSERT INTO NOTA_NUMERO_001 (NUMERO, SERIE) VALUES (4, '1')",
        "INSERT INTO NOTA_001 (FATURA, SERIE) VALUES ('000005', '1')",
        "INSERT INTO NOTA_001 (FATURA, SERIE) VALUES ('000006', '1')"},
       "1", "N", "", "000007", "4,7"},
      {"an invoice of another series does not count",
       {"INSERT INTO NOTA_001 (FATURA, SERIE) VALUES ('000001', '2')"}, "1", "N", "", "000001", "1"},
      {"series blanks trimmed", {}, " 1 ", "N", "", "000001", "1"},
      {"packed for the order, series control on",
       {"INSERT INTO NOTA_NUMERO_001 (NUMERO, SERIE) VALUES (123, '1')",
        "INSERT INTO NOTA_NUMERO_001 (NUMERO, SERIE) VALUES (200, '1')",
        "INSERT INTO PEDIDO3_001 (NUMERO, QTDE, NOTAFISCAL) VALUES ('P1', 0, '0009991')",
        "INSERT INTO PEDIDO3_001 (NUMERO, QTDE, NOTAFISCAL) VALUES ('P1', 5, '0001231')"},
       "1", "S", "P1", "0001231", "123,200"},
      {"packed number already invoiced: the next free one",
       {"INSERT INTO NOTA_NUMERO_001 (NUMERO, SERIE) VALUES (123, '1')",
        "INSERT INTO NOTA_001 (FATURA, SERIE) VALUES ('000123', '1')",
        "INSERT INTO PEDIDO3_001 (NUMERO, QTDE, NOTAFISCAL) VALUES ('P1', 5, '000123')"},
       "1", "N", "P1", "000124", "123,124"},
      {"invoice written with its series is skipped too",
       {"INSERT INTO NOTA_001 (FATURA, SERIE) VALUES ('0000011', '1')"}, "1", "S", "", "0000021", "2"},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* t : {"NOTA_NUMERO_001", "NOTA_001", "PEDIDO3_001"}) Sql(std::string("DELETE FROM ") + t);
    for (auto& s : c.dados) Sql(s);
    Sql(std::string("UPDATE EMPRESA SET EMP_CONTR_SERIE = '") + c.controle + "' WHERE EMP_PAT = '_001'");
    vPedidoFat = c.pedido;
    ui.Clear();
    EXPECT_EQ(ProximaNotaFiscal(c.serie, true), c.esperado);
    EXPECT_TRUE(ui.Shown.empty());
    EXPECT_EQ(Numeros(), c.numeros);  // committed at once
  }
}

TEST_P(NumeracaoNotasTest, NumberDialogPaths) {
  ExigeSupervisor();
  Sql("INSERT INTO NOTA_NUMERO_001 (NUMERO, SERIE) VALUES (4, '1')");  // suggestion: 5
  Sql("INSERT INTO NOTA_001 (FATURA, SERIE) VALUES ('000009', '1')");
  Sql("INSERT INTO NOTA_NUMERO_001 (NUMERO, SERIE) VALUES (20, '2')");
  const std::string pergunta = "Número da Nota Fiscal[000005]";
  struct Caso {
    const char* nome;
    std::vector<std::string> dados;
    std::vector<std::string> digitado;  // "#senha" answers the password prompt
    std::string trilha;
    const char *esperado, *numeros, *log;
  } casos[] = {
      {"suggestion confirmed", {}, {"000005"}, pergunta, "000005", "4,5", ""},
      {"suggestion typed without zeros", {}, {"5"}, pergunta, "000005", "4,5", ""},
      {"another free number with the supervisor's password",
       {},
       {"12", "#ana123"},
       pergunta + " > senha",
       "000012",
       "4,12",
       "ALTERAÇÃO DA SEQUÊNCIA DA NOTA. DIGITADA : 12, SUGERIDA: 5 LIBERADO POR: ANA|12"},
      {"wrong password: back to the suggestion",
       {},
       {"12", "#errada", "000005"},
       pergunta + " > senha > Numero da Nota Fiscal[000005]",
       "000005",
       "4,5",
       ""},
      {"already invoiced",
       {},
       {"9", "000005"},
       pergunta + " > Número da Nota Fiscal já Existente. > Numero da Nota Fiscal[9]",
       "000005",
       "4,5",
       ""},
      {"not a number",
       {},
       {"1A", "", "5"},
       pergunta + " > Número da Nota Fiscal inválido. > Numero da Nota Fiscal[1A] > Número da Nota Fiscal "
                  "inválido. > Numero da Nota Fiscal[]",
       "000005",
       "4,5",
       ""},
      {"taken by another workstation",
       {"INSERT INTO NOTA_NUMERO_001 (NUMERO, SERIE) VALUES (3, '1')"},
       {"3", "8", "#ana123"},
       pergunta + " > Número da Nota Fiscal já reservado. > Numero da Nota Fiscal[3] > senha",
       "000008",
       "3,4,8",
       "ALTERAÇÃO DA SEQUÊNCIA DA NOTA. DIGITADA : 8, SUGERIDA: 5 LIBERADO POR: ANA|8"},
      {"packed for another order",
       {"INSERT INTO PEDIDO3_001 (NUMERO, QTDE, NOTAFISCAL) VALUES ('P2', 3, '000006')"},
       {"6", "5"},
       pergunta + " > Número da Nota Fiscal já reservado. > Numero da Nota Fiscal[000005]",
       "000005",
       "4,5",
       ""},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("DELETE FROM NOTA_NUMERO_001 WHERE SERIE = '1' AND NUMERO <> 4");
    Sql("DELETE FROM PEDIDO3_001");
    Sql("DELETE FROM LOG");
    for (auto& s : c.dados) Sql(s);
    ui.Clear();
    prompts.clear();
    Funcoes::vSupervisor.clear();
    for (auto& d : c.digitado)
      ui.AnswerModal(d.rfind("#", 0) == 0 ? Senha(d.substr(1)) : Digita(d));
    EXPECT_EQ(ProximaNotaFiscal("1", false), c.esperado);
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(Trilha(), c.trilha);
    EXPECT_EQ(Numeros(), c.numeros);
    EXPECT_EQ(Numeros("2"), "20");
    const std::string log = Valor("SELECT DESCRICAO FROM LOG");
    EXPECT_EQ(log.empty() ? "" : log + "|" + Valor("SELECT CHAVE FROM LOG"), c.log);
    if (!log.empty()) {
      EXPECT_EQ(Valor("SELECT TELA FROM LOG"), "DIGITAÇÃO DA NOTA");
      EXPECT_EQ(Valor("SELECT OPERACAO FROM LOG"), "Alteração");
    }
  }
  EXPECT_EQ(negados, 1);  // the wrong password
}

TEST_P(NumeracaoNotasTest, DialogOnlyWhenAskedFor) {
  // FAT 330 "N" or the no-dialog switch: no dialog, unless the number is packed for another order.
  Parametro("FAT", 330, "N");
  EXPECT_EQ(ProximaNotaFiscal("1", false), "000001");
  Parametro("FAT", 330, "S");
  EXPECT_EQ(ProximaNotaFiscal("1", true), "000002");
  EXPECT_TRUE(ui.Shown.empty());
  Sql("INSERT INTO PEDIDO3_001 (NUMERO, QTDE, NOTAFISCAL) VALUES ('P2', 3, '000003')");
  vPedidoFat = "P1";
  ui.AnswerModal(Digita("4"));  // no rights row for the screen: allowed without a password
  EXPECT_EQ(ProximaNotaFiscal("1", true), "000004");
  EXPECT_EQ(Trilha(), "Número da Nota Fiscal já reservado. > Numero da Nota Fiscal[000003]");
  EXPECT_EQ(Numeros(), "1,2,4");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG"), "1");
}

TEST_P(NumeracaoNotasTest, ReleasesAndTheOlderFunctions) {
  // Series control on: the series is read from the text; off: the company's series.
  Sql("UPDATE EMPRESA SET EMP_CONTR_SERIE = 'S' WHERE EMP_PAT = '_001'");
  EXPECT_EQ(ReservaNotaFiscal("2"), "0000012");
  EXPECT_EQ(ReservaNotaFiscal("2"), "0000022");
  DeletaNumeroNotaFiscal("0000012");
  EXPECT_EQ(Numeros("2"), "2");
  Sql("UPDATE EMPRESA SET EMP_CONTR_SERIE = 'N' WHERE EMP_PAT = '_001'");
  Sql("INSERT INTO NOTA_NUMERO_001 (NUMERO, SERIE) VALUES (2, '1')");
  DeletaNumeroNotaFiscal("000002");  // company series "1"
  EXPECT_EQ(Numeros("1"), "");
  EXPECT_EQ(Numeros("2"), "2");
  DeletaNumeroNotaFiscal("abc");  // no number: nothing
  DeletaNumeroNotaFiscal("000099");

  // The older trio does not look at invoices.
  Sql("INSERT INTO NOTA_001 (FATURA, SERIE) VALUES ('000001', '3')");
  EXPECT_EQ(ProximaNota(" 3"), "000001");
  EXPECT_EQ(ProximaNota("3"), "000002");
  EXPECT_EQ(ProximaNota("3"), "000003");
  Sql("INSERT INTO NOTA_NUMERO_001 (NUMERO, SERIE) VALUES (8, '3')");
  AtualizaNota("2", "2", "3");  // equal: nothing changes
  EXPECT_EQ(Numeros("3"), "1,2,3,8");
  AtualizaNota("1", "3", "3");  // above 1 and 3 itself released, 1 kept
  EXPECT_EQ(Numeros("3"), "1");
  AtualizaNota("5", "1", "3");  // 1 released, 5 taken
  EXPECT_EQ(Numeros("3"), "5");
  EXPECT_EQ(ProximaNota("3"), "000006");
  VoltaNota("000006", "3");
  EXPECT_EQ(Numeros("3"), "5");
  EXPECT_THROW(AtualizaNota("x", "1", "3"), vcl::EConvertError);
  EXPECT_EQ(Numeros("3"), "5");
}

TEST_P(NumeracaoNotasTest, InputBoxNota) {
  vcl::String valor = "000005";
  ui.AnswerModal([](vcl::TCustomForm& f) {
    EXPECT_EQ(f.Caption(), "Faturamento");
    EXPECT_TRUE(f.BorderIcons().Empty());
    EXPECT_EQ(f.FindComponent("CancelButton"), nullptr);
    auto* ed = dynamic_cast<vcl::TEdit*>(f.FindComponent("edtNumero"));
    EXPECT_EQ(ed->MaxLength(), 7);
    EXPECT_EQ(ed->Text(), "000005");
    ed->SetText("12");
    f.Close();  // not with OK
  });
  EXPECT_EQ(InputBoxNota("Faturamento", "Número da Nota Fiscal", valor), "");
  EXPECT_EQ(valor, "000005");
  ui.AnswerModal(Digita("12"));
  EXPECT_EQ(InputBoxNota("Faturamento", "Número da Nota Fiscal", valor), "12");
  EXPECT_EQ(valor, "12");
}

TEST_P(NumeracaoNotasTest, TwoConnectionsNeverTakeTheSameNumber) {
  constexpr int kVezes = 500;
  const auto numeros = DuasEstacoes<std::string>([](TVXDatabase& con, int, std::vector<std::string>& saida) {
    for (int i = 0; i < kVezes; ++i) saida.push_back(ProximaNotaFiscal("1", true, &con));
  });
  const std::set<std::string> todos(numeros.begin(), numeros.end());
  EXPECT_EQ(todos.size(), size_t(2 * kVezes));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM NOTA_NUMERO_001"), std::to_string(2 * kVezes));
}

VX_DB_SERVERS(NumeracaoNotasTest);
