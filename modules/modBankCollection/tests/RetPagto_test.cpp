// Payment return files: payments matched by bar code or payable number (an unknown one dropped, a
// payable not open not listed), settled with one bank movement per payment date, the excess refused
// without stopping the run, and a payable gone since the load stopping everything with nothing written.
#include <gtest/gtest.h>

#include "Cobranca.h"
#include "vcl/report.h"
#include "Regras/RetPagto.h"
#include "vcl/comctrls.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"

#include <fstream>

using namespace vcl;

namespace {

class RetornoPagamento : public CobrancaTeste {
protected:
  void SetUp() override {
    CobrancaTeste::SetUp();
    if (IsSkipped()) return;
    const char* campos[][3] = {{"ORDEM", "9", "5"},       {"OCORRENCIA", "15", "2"}, {"NUMERO", "18", "44"},
                               {"DOCTO", "62", "12"},     {"VALOR_PAGO", "74", "15"}, {"JURO", "89", "15"},
                               {"DESCONTO", "104", "15"}, {"DATA_PAG", "119", "8"},  {"OBSERVACAO", "130", "20"}};
    for (auto& c : campos)
      Sql(std::string("INSERT INTO POSICAO_001 (BANCO, TIPO, CAMPO, INICIO, TAMANHO, LINHA) VALUES ('001', 'PG', '") +
          c[0] + "', " + c[1] + ", " + c[2] + ", 1)");
    Sql("INSERT INTO HISTCP_001 (HISTORICO, DESCRICAO, SITUACAO, TIPO) VALUES ('0020', 'FORNECEDORES', 'N', '01')");
    Sql("INSERT INTO OCORRENCIA_001 (CODIGO, BANCO, TIPO, CARTEIRA, MOTIVO, DESCRICAO, OPERACAO, SITUACAO, HISTORICO,"
        " BAIXA, LANCA, CONTAB) VALUES ('00', '001', 'E', 'PG', '0', 'PAGAMENTO EFETUADO', 'P', '05', '0020', 'S', 'S', 'S')");
    Sql("INSERT INTO OCORRENCIA_001 (CODIGO, BANCO, TIPO, CARTEIRA, MOTIVO, DESCRICAO, OPERACAO, SITUACAO, HISTORICO,"
        " BAIXA, LANCA, CONTAB) VALUES ('BD', '001', 'E', 'PG', '0', 'AGENDADO', 'P', '02', '', 'N', 'N', 'N')");
    Parametro("FIN", 30, "S");
    Titulo("000701", 500.00, std::string(44, '7'), "N");
    Titulo("000702", 300.00, "", "N");
    Titulo("000703", 120.00, "", "N");
    Titulo("000704", 90.00, "", "N");
    Titulo("000705", 60.00, "", "P");  // not open: never listed
  }
  void Titulo(const std::string& ap, double valor, const std::string& barra, const std::string& status) {
    char v[32];
    snprintf(v, sizeof v, "%.2f", valor);
    Sql("INSERT INTO PAGTO_001 (NUM_AP, CODCRE, DT_EMI, DT_VEN, VALOR, DESCONTO, JUROS, VAL_PAG, VAL_DEV, BARRA, DUPLI,"
        " HISTORICO, STATUS, BLOQUEIO, SITUACAO) VALUES ('" + ap + "', '00003', '2026-12-01', '2026-12-20', " + v +
        ", 0, 0, 0, 0, '" + barra + "', 'NF" + ap + "', '0020', '" + status + "', 'N', '01')");
  }
  static std::string Linha(const std::string& ocorr, const std::string& numero, const std::string& pago,
                           const std::string& juro, const std::string& data, const std::string& obs = "") {
    std::string l(240, ' ');
    l.replace(0, 3, "001");
    l[7] = '3';
    l.replace(8, 5, "00001");
    l.replace(14, 2, ocorr);
    l.replace(17, numero.size(), numero);
    l.replace(61, 5, "DOC-1");
    l.replace(73, 15, pago);
    l.replace(88, 15, juro);
    l.replace(103, 15, std::string(15, '0'));
    l.replace(118, 8, data);
    l.replace(129, obs.size(), obs);
    return l;
  }
  std::vector<String> Arquivo() {
    const std::string z(15, '0');
    return {std::string(240, '0'),
            Linha("00", std::string(44, '7'), "000000000050000", z, "21122026"),
            Linha("00", "000702", "000000000030500", "000000000000500", "21122026", "PAGO COM JUROS"),
            Linha("00", "000703", "000000000012000", z, "22122026"),
            Linha("BD", "000704", "000000000009000", z, "22122026"),
            Linha("00", "000705", "000000000006000", z, "22122026"),
            Linha("00", "999999", "000000000001000", z, "22122026"),
            std::string(7, '0') + "5" + std::string(232, ' ')};
  }
};

TEST_P(RetornoPagamento, BaixaComUmMovimentoPorDia) {
  EXPECT_TRUE(retpagto::Carrega("001", {std::string(240, '0')}).empty());
  auto lista = retpagto::Carrega("001", Arquivo());
  std::string s;
  for (const auto& t : lista)
    s += std::string(t.CodOcorr + "|" + t.Num_AP + "|" + FormatFloat("0.00", t.VlrPago) + "|" +
                     FormatFloat("0.00", t.Juro) + "|" + FormatDateTime("yyyy-mm-dd", t.Data_Pagto) + "|" + t.Situacao) +
         "\n";
  EXPECT_EQ(s,
            "00|000701|500,00|0,00|2026-12-21|05\n00|000702|305,00|5,00|2026-12-21|05\n"
            "00|000703|120,00|0,00|2026-12-22|05\nBD|000704|90,00|0,00|2026-12-22|02\n");
  EXPECT_EQ(lista[0].Observacao, "PAGO COM JUROS");  // read from the next line

  // Paid elsewhere in full meanwhile: its settlement is refused, the rest goes on.
  Sql("UPDATE PAGTO_001 SET VAL_PAG = 120 WHERE NUM_AP = '000703'");
  const auto r = retpagto::Confirma({"001", "54321-0", "000100"}, lista);
  EXPECT_EQ(r.Avisos, (std::vector<String>{"Valor Excedido. Duplicata 000703."}));
  EXPECT_EQ(r.Baixados, 2);
  EXPECT_EQ(Linhas("SELECT NUM_AP, VAL_PAG, JUROS, SITUACAO, BANCO FROM PAGTO_001 ORDER BY NUM_AP"),
            "000701|500,00|0,00|01|001\n000702|305,00|5,00|01|001\n000703|120,00|0,00|01|\n"
            "000704|0,00|0,00|02|\n000705|0,00|0,00|01|\n");
  EXPECT_EQ(Linhas("SELECT DT_CONT, VALOR, OPERACAO, OBSERVACAO FROM CONTACOR_001 ORDER BY DT_CONT"),
            "2026-12-21|805,00|-|PAGAMENTO ESCRITURAL.\n");
  EXPECT_EQ(Linhas("SELECT NUM_AP, VAL_PAG, JURO FROM PAGTO1_001 ORDER BY NUM_AP, COALESCE(VAL_PAG, 0)"),
            "000701|500,00|\n000702||5,00\n000702|305,00|\n");
  EXPECT_EQ(Conta("PAGTO1_001", "LANCAMENTO NOT IN (SELECT LANCAMENTO FROM CONTACOR_001)"), 0);
  EXPECT_EQ(Linhas("SELECT TIPO, VALOR FROM CONTABIL_001 ORDER BY TIPO, VALOR"), "PJ|5,00\nPP|305,00\nPP|500,00\n");
}

TEST_P(RetornoPagamento, ApSumidaNaoGravaNada) {
  auto lista = retpagto::Carrega("001", Arquivo());
  Sql("DELETE FROM PAGTO_001 WHERE NUM_AP = '000704'");
  try {
    retpagto::Confirma({"001", "54321-0", "000100"}, lista);
    ADD_FAILURE() << "confirmou";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "Duplicata não encontrada. Número 000704.");
  }
  EXPECT_EQ(Conta("PAGTO_001", "VAL_PAG <> 0"), 0);
  EXPECT_EQ(Conta("CONTACOR_001"), 0);
  EXPECT_EQ(Conta("PAGTO1_001"), 0);
}

// The screen from its menu entry: the file uploaded, listed with its totals, settled; the DDA page
// asks for a bank first.
TEST_P(RetornoPagamento, TelaCarregaEConfirma) {
  Entra("MASTER");
  const std::string arquivo = std::string(InstallDir()) + "PAG001.RET";
  {
    std::ofstream out(arquivo, std::ios::binary);
    for (const auto& l : Arquivo()) out << std::string(l) << "\r\n";
  }
  TForm* f = AbreTela("modBankCollection", "TfmEscRetPagto");
  ASSERT_NE(f, nullptr);
  Escreve(f, "edtConta", "54321-0");
  EXPECT_EQ(Le(f, "EdtBanArq"), "001");
  Escreve(f, "EdtCodClasse", "000100");
  driver->AnswerInput(arquivo);
  Clica(f, "BtnCarregar");
  EXPECT_EQ(Le(f, "EdtQtde"), "4");
  EXPECT_EQ(Le(f, "EdtTotPago"), "1.015,00");
  // The list printed by occurrence, before it is confirmed; the graphic kind chosen in the print-mode box.
  Parametro("SIS", 20, "S");
  driver->AnswerModal([](TCustomForm& m) {
    EXPECT_EQ(m.Caption(), "Modo de Impressão");
    UserClick(dynamic_cast<TControl*>(m.FindComponent("btOk")));
  });
  driver->Shown.clear();
  Clica(f, "BtnImprimir");
  EXPECT_EQ(Mostrados(), std::vector<std::string>{});
  auto* rep = dynamic_cast<TprReport*>(f->FindComponent("prReport"));
  ASSERT_NE(rep, nullptr);
  ASSERT_GT(rep->GetEndPagesCount(), 0);
  std::string texto;
  for (auto& o : rep->GetEndPage(0).Objects) texto += o.GetText() + "\n";
  for (const char* esperado : {"CONCILIAÇÃO DE PAGAMENTOS", "Total da ocorrência", "Pagamentos: 4"})
    EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
  driver->Shown.clear();
  Clica(f, "BtnConfirmar");
  const auto m = Mostrados();
  ASSERT_FALSE(m.empty());
  EXPECT_EQ(m.back(), "Concluído.");
  EXPECT_EQ(Le(f, "EdtQtde"), "0");
  EXPECT_EQ(Conta("PAGTO_001", "VAL_PAG > 0"), 3);

  C<TPageControl>(f, "PageControl1")->SetActivePage(C<TTabSheet>(f, "TabDDA"));
  Clica(f, "BtnCarregarDDA");
  EXPECT_EQ(Mostrados(), (std::vector<std::string>{"É necessário selecionar um banco para carregar o arquivo."}));
  f->Close();
}

}  // namespace

VX_DB_SERVERS(RetornoPagamento);
