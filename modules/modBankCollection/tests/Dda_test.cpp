// DDA titles: a file whose two titles pair with two payables of the same supplier, value and due
// date and whose third (its supplier named on the H line) is kept; importing again updates the kept
// title in place; pairing it by hand takes it off the reconciliation list.
#include <gtest/gtest.h>

#include "Cobranca.h"
#include "Regras/Dda.h"

using namespace vcl;

namespace {

class DdaTitulos : public CobrancaTeste {
protected:
  void SetUp() override {
    CobrancaTeste::SetUp();
    if (IsSkipped()) return;
    const char* campos[][3] = {{"BANCO", "1", "3"},    {"BARRA", "18", "44"},  {"CNPJ", "62", "14"},
                               {"DATA", "76", "8"},    {"NUMERO", "84", "15"}, {"DATA_VENCTO", "99", "8"},
                               {"VALOR", "107", "15"}, {"CNPJ2", "18", "14"}};
    for (auto& c : campos)
      Sql(std::string("INSERT INTO POSICAO_001 (BANCO, TIPO, CAMPO, INICIO, TAMANHO, LINHA) VALUES ('001', 'DA', '") +
          c[0] + "', " + c[1] + ", " + c[2] + ", 1)");
    Sql("UPDATE ENTIDADE_001 SET CNPJ = '33.444.555/0001-66' WHERE CODCLI = '00003'");
    Titulo("000601", 1200.00, "2027-01-05");
    Titulo("000602", 1200.00, "2027-01-05");
    Titulo("000603", 80.00, "2027-01-09");
  }
  void Titulo(const std::string& ap, double valor, const std::string& vencto) {
    char v[32];
    snprintf(v, sizeof v, "%.2f", valor);
    Sql("INSERT INTO PAGTO_001 (NUM_AP, CODCRE, DT_EMI, DT_VEN, VALOR, DESCONTO, JUROS, VAL_PAG, VAL_DEV, BARRA, DUPLI,"
        " HISTORICO, STATUS, BLOQUEIO, SITUACAO) VALUES ('" + ap + "', '00003', '2026-12-01', '" + vencto + "', " + v +
        ", 0, 0, 0, 0, '', 'NF" + ap + "', '', 'N', 'N', '01')");
  }
  static std::string Linha(char segmento, std::initializer_list<std::pair<int, std::string>> campos) {
    std::string l(240, ' ');
    l.replace(0, 3, "001");
    l[7] = '3';
    l[13] = segmento;
    for (const auto& [pos, texto] : campos) l.replace(size_t(pos - 1), texto.size(), texto);
    return l;
  }
  static std::string G(const std::string& barra, const std::string& cnpj, const std::string& vencto,
                       const std::string& valor, const std::string& doc) {
    return Linha('G', {{18, barra}, {62, cnpj}, {76, "01122026"}, {84, doc}, {99, vencto}, {107, valor}});
  }
  std::vector<String> Arquivo() {
    const std::string b1(44, '1'), b2(44, '2'), b3(44, '3');
    return {Linha('A', {}),
            G(b1, "33444555000166", "05012027", "000000000120000", "DOC1"),
            Linha('H', {{18, "00000000000000"}}),
            G(b2, "33444555000166", "05012027", "000000000120000", "DOC2"),
            G(b3, "00000000000000", "09012027", "000000000007777", "DOC3"),
            Linha('H', {{18, "33444555000166"}}),
            Linha('Z', {})};  // another segment: no title
  }
};

TEST_P(DdaTitulos, DoisPagamDuasApsETerceiroFicaGuardado) {
  EXPECT_THROW(dda::CarregaDDA("", Arquivo()), Exception);
  const auto t = dda::CarregaDDA("001", Arquivo());
  ASSERT_EQ(t.size(), 3u);
  std::string lista;
  for (const auto& x : t)
    lista += std::string(x.CodCre + "|" + x.AP + "|" + x.ExisteAP + "|" + FormatFloat("0.00", x.ValorTitulo) + "|" +
                         x.DtVencimento + "|" + x.NrDocumento) + "\n";
  EXPECT_EQ(lista,
            "00003|000601|S|1200,00|05/01/2027|DOC1\n00003|000602|S|1200,00|05/01/2027|DOC2\n"
            "00003||N|77,77|09/01/2027|DOC3\n");
  EXPECT_EQ(t[2].Cedente.substr(0, 17), "33444555000166 - ");

  try {
    dda::ConfirmaDDA("001", "", t);
    ADD_FAILURE() << "sem situação";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "É necessário o preenchimento de todos os campos para realizar a importação.");
  }
  dda::ConfirmaDDA("001", "01", t);
  dda::ConfirmaDDA("001", "01", dda::CarregaDDA("001", Arquivo()));  // again: updated in place
  EXPECT_EQ(Linhas("SELECT NUM_AP, BARRA FROM PAGTO_001 ORDER BY NUM_AP"),
            "000601|" + std::string(44, '1') + "\n000602|" + std::string(44, '2') + "\n000603|\n");
  EXPECT_EQ(Linhas("SELECT CODCLI, VALOR, DT_EMISSAO, DT_VENCTO, DOCTO FROM PAGTO_DDA_001"),
            "00003|77,77|2026-12-01|2027-01-09|DOC3\n");

  // Reconciliation by hand: the kept title with the payable of another value.
  const auto titulos = dda::TitulosSemPar(EncodeDate(2000, 1, 1), EncodeDate(2050, 12, 30));
  const auto pagtos = dda::PagtosSemBarra(EncodeDate(2026, 12, 18), EncodeDate(2050, 12, 30));
  ASSERT_EQ(titulos.size(), 1u);
  ASSERT_EQ(pagtos.size(), 1u);
  EXPECT_EQ(pagtos[0].Docto, "000603");
  EXPECT_TRUE(dda::ParDiferente(titulos[0], pagtos[0]));
  dda::Concilia(titulos[0], pagtos[0].Docto);
  EXPECT_TRUE(dda::TitulosSemPar(EncodeDate(2000, 1, 1), EncodeDate(2050, 12, 30)).empty());
  EXPECT_TRUE(dda::PagtosSemBarra(EncodeDate(2026, 12, 18), EncodeDate(2050, 12, 30)).empty());
  EXPECT_EQ(Conta("PAGTO_DDA_001"), 1);  // kept: the pairing shows in PAGTO.BARRA
  EXPECT_EQ(Conta("LOG", "DESCRICAO LIKE 'CONCILIACAO DDA FORN. 00003 VALOR 77%COM AP 000603'"), 1);
}

}  // namespace

VX_DB_SERVERS(DdaTitulos);
