// The collection files: the remittance templates' functions; the remittance of a seeded bordero in
// CNAB 400 and CNAB 240 against golden files, read back field by field, with the bordero row, the
// titles marked as sent and the account's remittance number; a return file with paid, rejected,
// unmatched and unreadable lines, and its settlement as one operation.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "Cobranca.h"
#include "Regras/Cobranca.h"

using namespace vcl;

namespace {

std::vector<String> LinhasDe(const std::string& texto) {
  std::vector<String> r;
  std::string l;
  for (char c : texto) {
    if (c == '\n') {
      r.push_back(l);
      l.clear();
    } else if (c != '\r') {
      l += c;
    }
  }
  if (!l.empty()) r.push_back(l);
  return r;
}

TDateTime Momento() { return EncodeDate(2026, 12, 18) + EncodeTime(10, 30, 5, 0); }

TEST(CobrancaFuncoes, FuncoesDoModelo) {
  EXPECT_EQ(cobranca::DVModulo10("0"), "0");
  EXPECT_EQ(cobranca::DVModulo10("261533"), "4");
  EXPECT_EQ(cobranca::DVModulo10("01230067896"), "3");
  EXPECT_THROW(cobranca::DVModulo10("12A4"), EConvertError);
  EXPECT_EQ(cobranca::ZeroE("123", 5), "00123");
  EXPECT_EQ(cobranca::ZeroE("123", 2), "123");
  EXPECT_EQ(cobranca::Formata("", 2), "0,00");
  EXPECT_EQ(cobranca::TiraPontos(cobranca::Formata("", 2)), "000");
  EXPECT_EQ(cobranca::Formata("1234,567", 2), "1234,57");
  EXPECT_EQ(cobranca::TiraPontos("12.345.678/0001-95,"), "12345678000195");

  // Through the template handler, as a template calls them.
  struct Caso {
    const char* funcao;
    TprValues p;
    const char* esperado;
  } const casos[] = {
      {"dvmodulo10", {Variant("261533")}, "4"},
      {"ZEROE", {Variant("7"), Variant(3.0)}, "007"},
      {"valorint", {Variant("42"), Variant("6")}, "000042"},
      {"Formata", {Variant(12.5), Variant(2.0)}, "12,50"},
      {"DVModulo11", {Variant("1")}, "9"},                               // 11 - 2
      {"DVModulo11", {Variant("6"), Variant(9.0), Variant("X")}, "X"},  // 11 - (12 mod 11) = 10
      {"DVModulo11", {Variant("0"), Variant(9.0), Variant("X")}, "0"},  // 11 - 0 = 11
      {"ParteConta", {Variant("12345-6")}, "12345"},
      {"DigitoConta", {Variant("12345-6")}, "6"},
      {"DigitoConta", {Variant("12345")}, ""},
  };
  for (const Caso& c : casos) {
    Variant v;
    bool feito = false;
    cobranca::FuncaoRemessa(nullptr, c.funcao, c.p, int(c.p.size()), v, feito);
    EXPECT_TRUE(feito) << c.funcao;
    EXPECT_EQ(v.AsString(), c.esperado) << c.funcao;
  }
  Variant v;
  bool feito = false;
  cobranca::FuncaoRemessa(nullptr, "Desconhecida", {Variant("1")}, 1, v, feito);
  EXPECT_FALSE(feito);
}

class CobrancaArquivos : public CobrancaTeste {
protected:
  cobranca::TGeracao Itau() {
    cobranca::TGeracao g;
    g.Bordero = "7";
    g.Conta = "12345-6";
    g.Carteira = "109";
    g.Banco = "341";
    g.Situacao = "02";
    g.Modelo = "REM341400";
    g.Ocorrencia = "01";
    g.Agora = Momento();
    return g;
  }
  cobranca::TGeracao Brasil() {
    cobranca::TGeracao g;
    g.Bordero = "7";
    g.Conta = "54321-0";
    g.Carteira = "17";
    g.Banco = "001";
    g.Modelo = "REM001240";
    g.Ocorrencia = "01";
    g.DiasProtesto = "5";
    g.Agora = Momento();
    return g;
  }
  // Compares with the golden file of tests/data (written when missing, so that it can be reviewed).
  void Dourado(const std::string& nome, const std::string& texto) {
    const std::string caminho = std::string(VX_TEST_DATA) + "/" + nome;
    const std::string esperado = LeArquivo(caminho);
    if (esperado.empty()) {
      std::ofstream(caminho, std::ios::binary) << texto;
      ADD_FAILURE() << "arquivo dourado criado: " << caminho;
      return;
    }
    EXPECT_EQ(texto, esperado) << nome;
  }
};

// The instalments as the file carries them, read back by the layout's own positions.
struct TituloLido {
  std::string numero, nossoNumero, vencimento, valor;
  bool operator==(const TituloLido&) const = default;
};

TEST_P(CobrancaArquivos, RemessaCnab400DoBordero) {
  const cobranca::TRemessa r = cobranca::GeraRemessa(Itau());
  EXPECT_EQ(r.Sequencia, 1);
  EXPECT_EQ(r.Titulos, 3);
  Dourado("remessa_341_400.rem", std::string(r.Texto));

  const auto regs = Registros(std::string(r.Texto));
  ASSERT_EQ(regs.size(), 5u);
  for (const auto& l : regs) EXPECT_EQ(l.size(), 400u);
  EXPECT_EQ(regs[0].substr(0, 19), "01REMESSA01COBRANCA");
  EXPECT_EQ(regs[0].substr(94, 6), "181226");
  std::vector<TituloLido> lidos;
  for (size_t i = 1; i + 1 < regs.size(); ++i) {
    const auto& l = regs[i];
    EXPECT_EQ(l[0], '1');
    EXPECT_EQ(l.substr(394, 6), "00000" + std::to_string(i + 1));
    lidos.push_back({Trim(String(l.substr(37, 25))), l.substr(62, 8), l.substr(120, 6), l.substr(126, 13)});
  }
  EXPECT_EQ(lidos, (std::vector<TituloLido>{{"000101/01", "00012345", "281226", "0000000150000"},
                                            {"000101/02", "00012346", "270127", "0000000150000"},
                                            {"000102/01", "00000000", "100127", "0000000098055"}}));
  EXPECT_EQ(regs[4].substr(0, 1), "9");
  EXPECT_EQ(regs[4].substr(394, 6), "000005");
  // A CPF payer is written as kind 01, a CNPJ as 02.
  EXPECT_EQ(regs[1].substr(218, 2), "02");
  EXPECT_EQ(regs[3].substr(218, 16), "0100012345678909");
  // The daily interest of 2 % a month on 980,55: 65 cents.
  EXPECT_EQ(regs[3].substr(160, 13), "0000000000065");

  EXPECT_EQ(Linhas("SELECT NUMERO, TIPO, CONTA, CARTEIRA, OCORRENCIA, DATA FROM BORDERO_001"),
            "7|R|12345-6|109|01|2026-12-18\n");
  EXPECT_EQ(Linhas("SELECT NUMERO, BANCO, SITUACAO, DT_ENVIO FROM RECEBER_001 ORDER BY NUMERO"),
            "000101/01|341|02|2026-12-18\n000101/02|341|02|2026-12-18\n000102/01|341|02|2026-12-18\n"
            "000103/01||01|\n");
  EXPECT_EQ(Valor("SELECT LOTE_SERVICO FROM CADCONTA_001 WHERE CONTA = '12345-6'"), "1");

  // A second generation replaces the bordero row and takes the next number.
  EXPECT_EQ(cobranca::GeraRemessa(Itau()).Sequencia, 2);
  EXPECT_EQ(Conta("BORDERO_001"), 1);
  EXPECT_EQ(Valor("SELECT LOTE_SERVICO FROM CADCONTA_001 WHERE CONTA = '12345-6'"), "2");
}

TEST_P(CobrancaArquivos, RemessaCnab240DoBordero) {
  const cobranca::TRemessa r = cobranca::GeraRemessa(Brasil());
  EXPECT_EQ(r.Sequencia, 42);
  Dourado("remessa_001_240.rem", std::string(r.Texto));

  const auto regs = Registros(std::string(r.Texto));
  ASSERT_EQ(regs.size(), 10u);  // file and batch headers, 3 x (P, Q), batch and file trailers
  for (const auto& l : regs) EXPECT_EQ(l.size(), 240u);
  EXPECT_EQ(regs[0].substr(0, 8), "00100000");
  EXPECT_EQ(regs[0].substr(143, 20), "18122026103005000042");
  EXPECT_EQ(regs[1].substr(0, 9), "00100011R");
  std::vector<TituloLido> lidos;
  for (size_t i = 2; i < 8; i += 2) {
    const auto& p = regs[i];
    const auto& q = regs[i + 1];
    EXPECT_EQ(p.substr(7, 7), "3" + std::string(std::string(5 - std::to_string(i - 1).size(), '0')) +
                                  std::to_string(i - 1) + "P");
    EXPECT_EQ(q.substr(13, 1), "Q");
    EXPECT_EQ(p.substr(17, 19), "04321" "5" "000000054321" "0");
    lidos.push_back({Trim(String(p.substr(62, 15))), Trim(String(p.substr(37, 20))), p.substr(77, 8),
                     p.substr(85, 15)});
  }
  EXPECT_EQ(lidos, (std::vector<TituloLido>{{"000101/01", "00012345", "28122026", "000000000150000"},
                                            {"000101/02", "00012346", "27012027", "000000000150000"},
                                            {"000102/01", "", "10012027", "000000000098055"}}));
  EXPECT_EQ(regs[2].substr(220, 3), "105");  // protest after 5 days
  EXPECT_EQ(regs[8].substr(7, 1), "5");
  EXPECT_EQ(regs[8].substr(17, 29), "000008" "000003" "00000000000398055");
  EXPECT_EQ(regs[9].substr(0, 29), "00199999         000001000010");
  EXPECT_EQ(Valor("SELECT LOTE_SERVICO FROM CADCONTA_001 WHERE CONTA = '54321-0'"), "42");
}

TEST_P(CobrancaArquivos, RemessaRecusadaNaoGravaNada) {
  struct Caso {
    const char* quebra;
    std::function<void(cobranca::TGeracao&)> muda;
    const char* mensagem;
  } const casos[] = {
      {"sem modelo", [](cobranca::TGeracao& g) { g.Modelo = "REM999"; }, "Modelo de arquivo não encontrado: REM999."},
      {"conta", [](cobranca::TGeracao& g) { g.Conta = "99999"; }, "Conta inválida."},
      {"carteira", [](cobranca::TGeracao& g) { g.Carteira = "17"; }, "Carteira não cadastrada para esta conta."},
      {"sem banco", [](cobranca::TGeracao& g) { g.Banco = ""; }, "Informe o Número do Bordero + Banco + Conta + Carteira."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.quebra);
    cobranca::TGeracao g = Itau();
    c.muda(g);
    try {
      cobranca::GeraRemessa(g);
      ADD_FAILURE() << "gerou";
    } catch (const Exception& e) {
      EXPECT_EQ(std::string(e.what()), c.mensagem);
    }
    EXPECT_EQ(Conta("BORDERO_001"), 0);
    EXPECT_EQ(Conta("RECEBER_001", "DT_ENVIO IS NOT NULL"), 0);
    EXPECT_EQ(Valor("SELECT LOTE_SERVICO FROM CADCONTA_001 WHERE CONTA = '12345-6'"), "");
  }
}

class CobrancaRetorno : public CobrancaArquivos {
protected:
  void SetUp() override {
    CobrancaArquivos::SetUp();
    if (IsSkipped()) return;
    const char* campos[][4] = {{"CONTA", "33", "5", ""},         {"DIG_CONTA", "38", "1", ""},
                               {"OCORRENCIA", "109", "2", ""},   {"NUMERO", "38", "25", ""},
                               {"NR_BANCO", "63", "8", ""},      {"CARTEIRA", "83", "3", ""},
                               {"VALOR", "254", "13", ""},       {"JURO", "267", "13", ""},
                               {"DESCONTO", "241", "13", ""},    {"TARIFA_BAIXA", "176", "13", ""},
                               {"DATA", "111", "6", "DDMMAA"},   {"DATA_CONT", "296", "6", "DDMMAA"}};
    for (auto& c : campos)
      Sql(std::string("INSERT INTO POSICAO_001 (BANCO, TIPO, CAMPO, INICIO, TAMANHO, LINHA, MASCARA) VALUES ('341', "
                      "'ES', '") + c[0] + "', " + c[1] + ", " + c[2] + ", 1, '" + c[3] + "')");
    Sql("INSERT INTO OCORRENCIA_001 (CODIGO, BANCO, TIPO, CARTEIRA, MOTIVO, DESCRICAO, OPERACAO, SITUACAO, HISTORICO,"
        " BAIXA, LANCA, CONTAB) VALUES ('06', '341', 'E', '109', '0', 'LIQUIDACAO', 'C', '05', '', 'S', 'S', 'S')");
    Sql("INSERT INTO OCORRENCIA_001 (CODIGO, BANCO, TIPO, CARTEIRA, MOTIVO, DESCRICAO, OPERACAO, SITUACAO, HISTORICO,"
        " BAIXA, LANCA, CONTAB) VALUES ('03', '341', 'E', '109', '0', 'ENTRADA REJEITADA', 'C', '', '', 'N', 'N', 'N')");
    Parametro("FIN", 30, "S");
    Parametro("FIN", 40, "N");
  }
  cobranca::TParamRetorno Param() {
    cobranca::TParamRetorno p;
    p.Banco = "341";
    p.NomeBanco = "BANCO ITAU";
    p.Historico = "0010";
    p.Arquivo = "RETORNO_341.RET";
    p.DataCont = EncodeDate(2026, 12, 18);
    return p;
  }
  cobranca::TLeituraRetorno Le() {
    return cobranca::LeRetorno(Param(), LinhasDe(LeArquivo(std::string(VX_TEST_DATA) + "/retorno_341.ret")));
  }
};

TEST_P(CobrancaRetorno, LeituraListaPagosRecusadosEIlegiveis) {
  const auto r = Le();
  EXPECT_EQ(r.TotalLinhas, 7);
  EXPECT_EQ(r.Importados, 6);
  ASSERT_EQ(r.Ilegiveis.size(), 1u);
  EXPECT_EQ(r.Ilegiveis[0].substr(0, 9), "Linha 5: ");
  std::string lista;
  for (const auto& t : r.Titulos)
    lista += std::string(t.CodOcorr + "|" + t.Numero + "|" + t.Ocorrencia + "|" + t.Conta + "|" + t.Carteira + "|" +
                         FormatFloat("0.00", t.VlrPago) + "|" + FormatFloat("0.00", t.Acrescimo) + "|" +
                         FormatFloat("0.00", t.Tarifa_Baixa) + "|" + FormatDateTime("yyyy-mm-dd", t.Data_Cont)) +
             "\n";
  // Sorted by occurrence, wallet and number; the title named only by its bank number is found by it,
  // its excess over value and interest becomes a surcharge; an unknown number matches nothing.
  EXPECT_EQ(lista,
            "03|000101/02|ENTRADA REJEITADA|12345-6|109|0,00|0,00|0,00|2026-12-21\n"
            "06||LIQUIDACAO|12345-6|109|100,00|0,00|0,00|2026-12-21\n"
            "06|000101/01|LIQUIDACAO|12345-6|109|1500,00|0,00|2,50|2026-12-21\n"
            "06|000103/01|LIQUIDACAO|12345-6|109|253,00|3,00|0,00|2026-12-21\n");
  EXPECT_FALSE(r.Cancelada);
}

TEST_P(CobrancaRetorno, BaixaSoOsPagosComBancoEContabilidade) {
  const auto r = Le();
  const auto b = cobranca::ConfirmaRetorno(Param(), r.Titulos);
  EXPECT_EQ(b.Mensagens, (std::vector<String>{"Duplicata não encontrada. Número ."}));
  EXPECT_EQ(b.Baixados, 2);
  EXPECT_EQ(Linhas("SELECT NUMERO, VALOR_PAGO, JUROS, SITUACAO, BANCO FROM RECEBER_001 ORDER BY NUMERO"),
            "000101/01|1500,00|0,00|05|341\n"
            "000101/02|0,00|0,00|01|\n"
            "000102/01|0,00|0,00|01|\n"
            "000103/01|253,00|3,00|05|341\n");
  EXPECT_EQ(Linhas("SELECT NUMERO, JUROS, VALOR_PAGO, COMISSAO, DT_CONT, DT_PAGTO FROM RECEBERB_001"
                   " ORDER BY NUMERO, COMISSAO, JUROS"),
            "000101/01|0,00|1500,00|S|2026-12-21|2026-12-20\n"
            "000103/01|0,00|3,00|N|2026-12-21|2026-12-20\n"
            "000103/01|3,00|0,00|N|2026-12-21|2026-12-20\n"
            "000103/01|0,00|250,00|S|2026-12-21|2026-12-20\n");
  // One deposit for the day and class: the two payments less the settlement fee.
  EXPECT_EQ(Linhas("SELECT CONTA, OPERACAO, VALOR, DT_CONT, GRUPO, OBSERVACAO FROM CONTACOR_001"),
            "12345-6|+|1750,50|2026-12-21|000100|COBRANCA ESCRITURAL.\n");
  EXPECT_EQ(Linhas("SELECT TIPO, VALOR FROM CONTABIL_001 ORDER BY TIPO, VALOR"),
            "RJ|3,00\nRR|250,00\nRR|1500,00\nRT|2,50\n");
  // Every bank entry carries the entry number of its postings.
  EXPECT_EQ(Conta("CONTABIL_001", "LANCAMENTO NOT IN (SELECT LANCAMENTO FROM CONTACOR_001)"), 0);
  EXPECT_EQ(Conta("LOG", "TELA = 'RECEBER'"), 4);
}

TEST_P(CobrancaRetorno, BaixaQueFalhaNaoDeixaNadaPelaMetade) {
  auto r = Le();
  // No account in the file nor on the screen: the bank movement is refused at the end of the run.
  for (auto& t : r.Titulos) t.Conta = "";
  try {
    cobranca::ConfirmaRetorno(Param(), r.Titulos);
    ADD_FAILURE() << "baixou";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Conta inválida."), std::string::npos) << e.what();
  }
  EXPECT_EQ(Conta("RECEBER_001", "VALOR_PAGO <> 0"), 0);
  EXPECT_EQ(Conta("RECEBERB_001"), 0);
  EXPECT_EQ(Conta("CONTACOR_001"), 0);
  EXPECT_EQ(Conta("CONTABIL_001"), 0);
}

TEST_P(CobrancaRetorno, NumeroDoBancoRepetidoNaoEscolheAoAcaso) {
  // A second instalment with the bank number the file names: the line matches none.
  Parcela("000104/01", "00002", 250.00, "2027-01-15", "00099999", 0);
  const auto r = Le();
  for (const auto& t : r.Titulos) EXPECT_NE(t.Numero, "000103/01");
  const auto b = cobranca::ConfirmaRetorno(Param(), r.Titulos);
  EXPECT_EQ(b.Baixados, 1);
  EXPECT_EQ(Conta("RECEBER_001", "VALOR_PAGO <> 0"), 1);
}

VX_DB_SERVERS(CobrancaArquivos);
VX_DB_SERVERS(CobrancaRetorno);

}  // namespace
