// Accounting postings, bank-account movements, cost-centre apportionment and the closing-date and
// bank-availability rules of unit Contabil, on both servers. The dialogs of the accounting package
// modLedger, built beside the test program, are opened by name and driven as a user does.
#include <gtest/gtest.h>

#include "Contabil.h"
#include "FuncaoRec.h"
#include "Funcoes/Telas.h"
#include "support/negocio_base.h"
#include "vcl/eventloop.h"
#include "vcl/forms.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"
#include "vcl/strings.h"

using namespace vcl;

namespace {

TDateTime D(int y, int m, int d) { return EncodeDate(y, m, d); }

class ContabilDbTest : public NegocioDbTest {
protected:
  const vx_datacore::Esquema& EsquemaDoTeste() const override {
    static const vx_datacore::Esquema e = [] {
      auto t = Tabelas();
      t.insert({"CONTABIL", "CENTRO_RATEIO", "CONTA_CONT", "NAT_CONTA", "CONT_RATEIO", "CLASSE_CONTA", "CENTROCUSTO",
                "SUBGRUPO", "CONTACOR", "ACESSO_MENU"});
      return EsquemaDe(t);
    }();
    return e;
  }

  void SetUp() override {
    NegocioDbTest::SetUp();
    if (IsSkipped()) return;
    UseVirtualClock(D(2024, 6, 15) + 0.5);
    ui = std::make_unique<TScriptedUIDriver>();
    SetInstallDir(ExtractFilePath(ExeName()));
    Funcoes::SetPastaPacotes(ExtractFilePath(ExeName()));
    for (auto [tipo, codigo, valor] : std::vector<std::tuple<const char*, int, const char*>>{
             {"FIN", 30, "S"}, {"FIN", 40, "S"}, {"FIN", 50, "N"}, {"FIN", 70, "N"}, {"FIN", 80, "N"}, {"FIN", 100, "N"},
             {"PRO", 230, "S"}, {"SIS", 10, "P"}})
      Parametro(tipo, codigo, valor);
    for (const char* s : {
             "UPDATE ENTIDADE_001 SET NOME = 'CONFECCOES ALFA', CONTAC = '1201' WHERE CODCLI = '00001'",
             "UPDATE ENTIDADE_001 SET NOME = 'FIACAO BETA', CONTAC = '1202', CONTAD = '2101' WHERE CODCLI = '00002'",
             "UPDATE ENTIDADE_001 SET NOME = 'SEM CONTAS' WHERE CODCLI = '00003'",
             "UPDATE NATUREZA_001 SET NAT_CONT = 'V01' WHERE NATUREZA = '5101'",
             "UPDATE NATUREZA_001 SET NAT_CONT = 'D01' WHERE NATUREZA = '1202'",
             "INSERT INTO NATUREZA_001 (NATUREZA, CFOP, TIPO, NAT_CONT) VALUES ('1101', '1.101', 'C', 'E01')",
             "INSERT INTO CADCONTA_001 (CONTA, CODIGO, BANCO) VALUES ('C1', '001', '237')",
             "INSERT INTO CADCONTA_001 (CONTA, CODIGO, BANCO) VALUES ('C2', '001', '341')",
             "INSERT INTO CENTROCUSTO_001 (CODIGO, DESCRICAO) VALUES ('0001', 'ADMINISTRACAO')",
             "INSERT INTO CENTROCUSTO_001 (CODIGO, DESCRICAO) VALUES ('0002', 'PRODUCAO')",
             "INSERT INTO CENTROCUSTO_001 (CODIGO, DESCRICAO) VALUES ('0003', 'COMERCIAL')",
             "INSERT INTO SUBGRUPO_001 (CODIGO, DESCRICAO) VALUES ('100', 'VENDAS')",
             "INSERT INTO SUBGRUPO_001 (CODIGO, DESCRICAO) VALUES ('200', 'DESPESAS')",
         })
      Sql(s);
    struct Conta {
      const char *codigo, *descricao, *tipo, *resultado;
    } contas[] = {{"1101", "BANCO BRADESCO", "", "N"},    {"1102", "BANCO ITAU", "", "N"},
                  {"1103", "CAIXA", "", "N"},             {"1199", "BANCOS A CLASSIFICAR", "", "N"},
                  {"1201", "CLIENTES", "", "N"},          {"1202", "CLIENTES BETA", "", "N"},
                  {"2101", "FORNECEDORES", "", "N"},      {"2201", "ICMS A RECOLHER", "", "N"},
                  {"3101", "RECEITA DE VENDAS", "", "S"}, {"3201", "JUROS RECEBIDOS", "RJ", "S"},
                  {"4101", "MATERIAIS", "", "S"},         {"4102", "SERVICOS DE TERCEIROS", "", "S"},
                  {"4103", "MANUTENCAO", "", "S"},        {"4199", "COMPRAS", "", "S"},
                  {"4201", "ICMS SOBRE VENDAS", "", "S"}, {"4301", "DESCONTOS CONCEDIDOS", "RD", "S"}};
    for (auto& c : contas)
      Sql(std::string("INSERT INTO CONTA_CONT_001 (CODIGO, DESCRICAO, TIPO, CT_RESULT, TP_CONTA) VALUES ('") +
          c.codigo + "', '" + c.descricao + "', '" + c.tipo + "', '" + c.resultado + "', 'A')");
    // Posting structures: exit invoices, entries, returns, and one named by a class rule.
    for (const char* s : {"('V01', 'VF', '', '3101')", "('V01', 'IC', '4201', '2201')", "('V01', 'DB', '4301', '0')",
                          "('E01', 'VF', '4199', '')", "('D01', 'VF', '3101', '')", "('R01', 'VF', '1103', '')"})
      Sql(std::string("INSERT INTO NAT_CONTA_001 (CODIGO, TIPO, CONTA_D, CONTA_C) VALUES ") + s);
    // Accounts per bank account, history, class and entity.
    for (const char* s : {"('0', '0001', '100', '0', '0', '0', '1199')", "('C1', '0001', '100', '0', '0', '0', '1101')",
                          "('0', '0001', '0', '0', '00002', '0', '1102')",
                          "('C2', '0002', '100', '0', '0', '0', 'R01')"})
      Sql(std::string("INSERT INTO CLASSE_CONTA_001 (CONTA, HISTORICO, CLASSE, CARTEIRA, CODCLI, OCORRENCIA, "
                      "CONTA_CONT) VALUES ") + s);
  }

  void TearDown() override {
    if (!IsSkipped()) {
      Application->Reset();
      ProcessMessages();
      while (Funcoes::ContagemPacote("modLedger") > 0) Funcoes::DescarregaPacote("modLedger");
      SetInstallDir("");
      Funcoes::SetPastaPacotes("");
      ui.reset();
      UseWallClock();
    }
    NegocioDbTest::TearDown();
  }

  // Committed rows, one line each, values joined by "|": dates dd/mm/yyyy, numbers with a point.
  std::string Linhas(const std::string& sql) {
    auto c = Connect();
    auto cur = c->Prepare(sql)->Open();
    std::vector<Variant> row;
    std::string r;
    while (cur->Fetch(row)) {
      for (size_t i = 0; i < row.size(); ++i) {
        if (i) r += "|";
        const Variant& v = row[i];
        if (v.IsNull()) continue;
        if (v.kind() == Variant::Kind::Date)
          r += FormatDateTime("dd/mm/yyyy", v.AsDateTime());
        else if (v.IsNumeric())
          r += Funcoes::PermanecePonto(v.AsFloat());
        else
          r += v.AsString();
      }
      r += "\n";
    }
    c->DefaultTransaction().Commit();
    return r;
  }
  std::string LinhasContabil(const std::string& lancamento) {
    return Linhas("SELECT ORDEM, CONTA_D, CONTA_C, CONTA_R, VALOR, OPERACAO, TIPO, NUMERO, DOCTO, CODCLI, DATA, "
                  "DATA_LAN, OBSERVACAO FROM CONTABIL_001 WHERE LANCAMENTO = '" + lancamento + "' ORDER BY ORDEM");
  }
  std::string LinhasRateio(const std::string& lancamento) {
    return Linhas("SELECT ORDEM, CONTA, NUMERO, TIPO, CENTROCUSTO, PERC_RAT, VALOR_RAT FROM CENTRO_RATEIO_001 "
                  "WHERE LANCAMENTO = '" + lancamento + "' ORDER BY ORDEM, CENTROCUSTO");
  }
  std::string Pendentes() {
    std::string r;
    TClientDataSet* d = Contabil::TbDadosContabeis;
    for (d->First(); !d->Eof(); d->Next())
      r += d->FieldByName("ContaD")->AsString() + "|" + d->FieldByName("ContaC")->AsString() + "|" +
           Funcoes::PermanecePonto(d->FieldByName("Valor")->AsFloat()) + "\n";
    return r;
  }
  // The message of the EContabil that f raises; "" when it raises none.
  template <class Fn>
  static std::string Erro(Fn f) {
    try {
      f();
    } catch (const EContabil& e) {
      return e.what();
    }
    return "";
  }
  // Presses a button of the modal form after running `antes` (the user's edits in the form).
  void RespondeForm(const char* botao, std::function<void(TCustomForm&)> antes = {}) {
    ui->AnswerModal([botao, antes](TCustomForm& f) {
      if (antes) antes(f);
      if (f.ModalResult() == mrNone) UserClick(dynamic_cast<TButton*>(f.FindComponent(botao)));
    });
  }
  // Sets a field of line n (from 1) of the form's list.
  static void Muda(TCustomForm& f, const char* lista, int n, const char* campo, const String& valor) {
    auto* d = dynamic_cast<TClientDataSet*>(f.FindComponent(lista));
    d->SetRecNo(n);
    d->Edit();
    d->FieldByName(campo)->SetAsString(valor);
    d->Post();
  }

  std::unique_ptr<TScriptedUIDriver> ui;
};

// ---------------------------------------------------------------- fiscal postings

TEST_P(ContabilDbTest, InvoicePostsOneLinePerValueKindWithTheCustomersAccount) {
  const TDateTime emissao = D(2024, 6, 14);
  {
    TContabil c;
    c.SetContabilidadeFiscal("000123", "S", "5101", "00001", "100", "VF", 100, emissao);
    c.SetContabilidadeFiscal("000123", "S", "5101", "00001", "100", "IC", 18, emissao);
    c.SetContabilidadeFiscal("000123", "S", "5101", "00001", "100", "DB", 5, emissao);  // customer on the credit side
    c.SetContabilidadeFiscal("000123", "S", "5101", "00001", "100", "IP", 7, emissao);  // no structure row
    c.SetContabilidadeFiscal("000123", "S", "5101", "00001", "100", "VF", 0, emissao);  // nothing to post
    c.SetContabilidadeFiscal("000123", "X", "5101", "00001", "100", "VF", 9, emissao);  // counted, not queued
    EXPECT_DOUBLE_EQ(c.Valor(), 132);
    EXPECT_TRUE(c.ConfirmaDadosContabilidade(Currency(123)));
    c.GravaContabilidadeFiscal("000010", true);
  }
  const std::string obs = "Nossa Fatura Nr.000123 p\\ CONFECCOES ALFA";
  EXPECT_EQ(LinhasContabil("000010"), "1|1201|3101|3101|100|-|SF|000123|000123|00001|14/06/2024|15/06/2024|" + obs + "\n" +
                                    "2|4201|2201|4201|18|-|SF|000123|000123|00001|14/06/2024|15/06/2024|" + obs + "\n" +
                                    "3|4301|1201|4301|5|-|SF|000123|000123|00001|14/06/2024|15/06/2024|" + obs + "\n");
  EXPECT_EQ(LinhasRateio("000010"), "");
  EXPECT_TRUE(ui->Shown.empty());

  // A return and an entry of the same entry number continue its numbering; without Comita the lines
  // wait for the caller's commit.
  {
    TContabil c;
    c.SetContabilidadeFiscal("000077", "D", "1202", "00002", "100", "VF", 40, emissao);
    c.SetContabilidadeFiscal("000078", "E", "1101", "00002", "200", "VF", 25, emissao);
    c.GravaContabilidadeFiscal("000010", false);
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM CONTABIL_001"), "3\n");
    db->CommitRetaining();
  }
  EXPECT_EQ(Linhas("SELECT ORDEM, CONTA_D, CONTA_C, OPERACAO, TIPO, OBSERVACAO FROM CONTABIL_001 WHERE ORDEM > 3"),
            "4|3101|1202|-|DF|NF. de Devolucao Nr.000077 de FIACAO BETA\n"
            "5|4199|2101|+|EF|NF.000078 de FIACAO BETA\n");
}

TEST_P(ContabilDbTest, ApportionedExpenseRoundsToTheDocumentValueAndItsCostCentres) {
  // One structure rule: three accounts at 33.33 %, the first over two cost centres.
  for (const char* s : {"'4101', 33.33, '0001', 60)", "'4101', 33.33, '0002', 40)", "'4102', 33.33, '0003', 100)",
                        "'4103', 33.33, '0001', 100)"})
    Sql(std::string("INSERT INTO CONT_RATEIO_001 (CODIGO, TIPO, TIPO_VAL, CONTA, PERC_CONTA, CCUSTO, PERC_CCUSTO) "
                    "VALUES ('E01', 'N', 'VF', ") + s);
  TContabil c;
  c.SetContabilidadeFiscal("000500", "E", "1101", "00002", "200", "VF", 10, D(2024, 6, 14));
  EXPECT_EQ(Pendentes(), "4101|2101|3.33\n4102|2101|3.33\n4103|2101|3.33\n");
  EXPECT_TRUE(c.ConfirmaDadosContabilidade(Currency(10)));
  EXPECT_EQ(Pendentes(), "4101|2101|3.33\n4102|2101|3.33\n4103|2101|3.34\n");
  c.GravaContabilidadeFiscal("000011", true);
  EXPECT_EQ(Linhas("SELECT ORDEM, CONTA_D, CONTA_C, CONTA_R, VALOR, TIPO, OBSERVACAO FROM CONTABIL_001 ORDER BY ORDEM"),
            "1|4101|2101|4101|3.33|EF|NF.000500 de FIACAO BETA\n"
            "2|4102|2101|4102|3.33|EF|NF.000500 de FIACAO BETA\n"
            "3|4103|2101|4103|3.34|EF|NF.000500 de FIACAO BETA\n");
  EXPECT_EQ(LinhasRateio("000011"),
            "1|4101|000500|EF|0001|60|2\n"
            "1|4101|000500|EF|0002|40|1.33\n"
            "2|4102|000500|EF|0003|100|3.33\n"
            "3|4103|000500|EF|0001|100|3.34\n");
  EXPECT_TRUE(Contabil::TbDadosContabeis->IsEmpty());
  EXPECT_TRUE(Contabil::TbContCentroCusto->IsEmpty());

  // Stored shares reloaded for a line: the percentage as a whole number, rounded.
  Sql("INSERT INTO CENTRO_RATEIO_001 (LANCAMENTO, ORDEM, CONTA, NUMERO, TIPO, CENTROCUSTO, PERC_RAT) "
      "VALUES ('000011', 1, '4101', '000500', 'EF', '0003', 33.5)");
  c.BuscaRaterioCentroCusto("000500", "EF", 1, 10);
  std::string partes;
  TClientDataSet* s = Contabil::TbContCentroCusto;
  for (s->First(); !s->Eof(); s->Next())
    partes += s->FieldByName("CentroCusto")->AsString() + "|" + s->FieldByName("Descricao")->AsString() + "|" +
              Funcoes::PermanecePonto(s->FieldByName("Perc_Rat")->AsFloat()) + "|" +
              Funcoes::PermanecePonto(s->FieldByName("Valor_Rat")->AsFloat()) + "\n";
  EXPECT_EQ(partes, "0001|ADMINISTRACAO|60|6\n0002|PRODUCAO|40|4\n0003|COMERCIAL|34|3.4\n");
  Contabil::TbContCentroCusto->EmptyDataSet();

  // The correction takes differences below 0.50 only.
  struct Caso {
    double documento;
    const char* depois;
  } casos[] = {{10.1, "4199|2101|10.1\n"}, {10, "4199|2101|10.5\n"}};
  for (auto& k : casos) {
    Contabil::TbDadosContabeis->EmptyDataSet();
    Contabil::TbDadosContabeis->AppendRecordValues(
        {Variant("000501"), Variant(), Variant("000501"), Variant("2101"), Variant("4199"), Variant(), Variant(),
         Variant("+"), Variant("EF"), Variant(10.5), Variant::FromDate(D(2024, 6, 14)), Variant(), Variant("00002")});
    c.SetValor(k.documento);
    EXPECT_TRUE(c.ConfirmaDadosContabilidade(Currency(k.documento)));
    EXPECT_EQ(Pendentes(), k.depois) << k.documento;
  }
}

TEST_P(ContabilDbTest, InvoiceItemsFollowTheirOwnOrTheirGroupsRule) {
  Sql("INSERT INTO MATERIAL_001 (CODIGO, GRUPO, CDCENTRO) VALUES ('FIO02', 'G1', '0002')");
  Sql("INSERT INTO MATERIAL_001 (CODIGO, GRUPO, CDCENTRO) VALUES ('FIO03', 'G9', '0003')");
  Sql("INSERT INTO CONT_RATEIO_001 (CODIGO, TIPO, TIPO_VAL, CONTA, PERC_CONTA, CCUSTO, PERC_CCUSTO) "
      "VALUES ('FIO01', 'M', 'VF', '4101', 100, '0001', 100)");
  Sql("INSERT INTO CONT_RATEIO_001 (CODIGO, TIPO, TIPO_VAL, CONTA, PERC_CONTA, CCUSTO, PERC_CCUSTO) "
      "VALUES ('G1', 'GM', 'VF', '4102', 100, '0002', 100)");
  struct Caso {
    const char* itens;
    const char *linhas, *rateio;
  } casos[] = {
      // the material's rule, the group's rule, and an item without a rule on the structure's account
      // (its own cost centre)
      {"M;FIO01;60,0000\nM;FIO02;30,0000\nM;FIO03;10,0000\n", "1|4101|60\n2|4102|30\n3|4199|10\n",
       "1|4101|NF|EF|0001|100|60\n2|4102|NF|EF|0002|100|30\n3|4199|NF|EF|0003|100|10\n"},
      // a first item without a rule: the ordinary posting
      {"M;FIO03;100\n", "1|4199|100\n", ""},
  };
  int n = 20;
  for (auto& k : casos) {
    TStringList itens;
    itens.SetText(k.itens);
    TContabil c;
    c.SetContabilidadeFiscal("NF", "E", "1101", "00002", "200", "VF", 100, D(2024, 6, 14), &itens);
    c.GravaContabilidadeFiscal("0000" + std::to_string(n), true);
    EXPECT_EQ(Linhas("SELECT ORDEM, CONTA_D, VALOR FROM CONTABIL_001 WHERE LANCAMENTO = '0000" + std::to_string(n) +
                     "' ORDER BY ORDEM"),
              k.linhas)
        << k.itens;
    EXPECT_EQ(LinhasRateio("0000" + std::to_string(n)), k.rateio) << k.itens;
    ++n;
  }
}

// ---------------------------------------------------------------- the entry form

TEST_P(ContabilDbTest, EntryFormCompletesConfirmsOrRefusesThePosting) {
  Sql("UPDATE ENTIDADE_001 SET CONTAC = '0' WHERE CODCLI = '00003'");  // "0": no account found
  auto fila = [&] {
    TContabil* c = new TContabil;
    c->SetContabilidadeFiscal("000123", "S", "5101", "00001", "100", "VF", 100, D(2024, 6, 14));
    c->SetContabilidadeFiscal("000123", "S", "5101", "00003", "100", "DB", 5, D(2024, 6, 14));  // credit "0"
    return std::unique_ptr<TContabil>(c);
  };
  // Cancelled: an error, and nothing of the document is written.
  {
    auto c = fila();
    RespondeForm("btnCancelar");
    EXPECT_EQ(Erro([&] { c->GravaContabilidadeFiscal("000010", true); }), "Lançamento contábil não confirmado.");
    ASSERT_EQ(ui->Shown.size(), 1u);
    EXPECT_EQ(ui->Shown[0].FormClass, "TfmLancCont");
  }
  ProcessMessages();
  // Confirmed with the account still missing: the form refuses and is cancelled; nothing written.
  {
    auto c = fila();
    RespondeForm("btnCancelar", [&](TCustomForm& f) {
      UserClick(dynamic_cast<TButton*>(f.FindComponent("btnConfirmar")));
      EXPECT_EQ(ui->Last().Text, "Conta inválida.");
    });
    EXPECT_EQ(Erro([&] { c->GravaContabilidadeFiscal("000010", true); }), "Lançamento contábil não confirmado.");
  }
  ProcessMessages();
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM CONTABIL_001"), "0\n");
  // Completed by the user: written.
  {
    auto c = fila();
    RespondeForm("btnConfirmar", [](TCustomForm& f) { Muda(f, "TbItens", 2, "Credita", "1202"); });
    c->GravaContabilidadeFiscal("000011", true);
  }
  EXPECT_EQ(Linhas("SELECT ORDEM, CONTA_D, CONTA_C, VALOR FROM CONTABIL_001 WHERE LANCAMENTO = '000011' ORDER BY ORDEM"),
            "1|1201|3101|100\n2|4301|1202|5\n");
  ProcessMessages();
  EXPECT_EQ(Application->FindComponent("fmLancCont"), nullptr);  // the form freed itself

  // An empty account opens no form here: both sides are reported and the line is written; the line
  // the form leaves for "no accounting" (no accounts, no value) is not.
  ui->Clear();
  {
    TContabil c;
    Contabil::TbDadosContabeis->AppendRecordValues(
        {Variant("000125"), Variant(), Variant("000125"), Variant(""), Variant(""), Variant(), Variant("SEM CONTAS"),
         Variant("-"), Variant("SF"), Variant(3.0), Variant::FromDate(D(2024, 6, 14)), Variant(), Variant("00003")});
    Contabil::TbDadosContabeis->AppendRecordValues({Variant(), Variant(), Variant(), Variant(), Variant(), Variant(),
                                                    Variant(), Variant(), Variant(), Variant(0.0), Variant(), Variant(true),
                                                    Variant()});
    c.GravaContabilidadeFiscal("000012", true);
  }
  ASSERT_EQ(ui->Shown.size(), 2u);
  EXPECT_EQ(ui->Shown[0].Text, "Atenção. Conta de débito não cadastrada.");
  EXPECT_EQ(ui->Shown[1].Text, "Atenção. Conta de crédito não cadastrada.");
  EXPECT_EQ(Linhas("SELECT ORDEM, CONTA_D, CONTA_C, VALOR, OBSERVACAO FROM CONTABIL_001 WHERE LANCAMENTO = '000012'"),
            "1|||3|SEM CONTAS\n");

  // FIN 70: every posting with lines is confirmed in the form; without lines nothing is asked.
  Parametro("FIN", 70, "S");
  ui->Clear();
  {
    TContabil c;
    EXPECT_TRUE(c.ConfirmaDadosContabilidade(Currency(0)));
    EXPECT_TRUE(ui->Shown.empty());
    c.SetContabilidadeFiscal("000124", "S", "5101", "00001", "100", "VF", 50, D(2024, 6, 14));
    RespondeForm("btnConfirmar", [&](TCustomForm&) {
      EXPECT_EQ(Contabil::FValorNF, Currency(50.01));
      ui->Answer(mbYes);  // the lines differ from the document's value
    });
    EXPECT_TRUE(c.ConfirmaDadosContabilidade(Currency(50.0061)));
    ProcessMessages();  // the closed form frees itself
    RespondeForm("btnCancelar");
    EXPECT_FALSE(c.ConfirmaDadosContabilidade(Currency(50)));
    EXPECT_EQ(ui->Shown.size(), 3u);  // the two forms and the question on the document's value
  }
}

// ---------------------------------------------------------------- financial postings

TEST_P(ContabilDbTest, SettlementEventsTakeTheClassAccountsAndSplitResultAccounts) {
  Sql("INSERT INTO CONT_RATEIO_001 (CODIGO, TIPO, TIPO_VAL, CONTA, PERC_CONTA, CCUSTO, PERC_CCUSTO) "
      "VALUES ('4301', 'CT', 'RD', '4301', 100, '0001', 50)");
  Sql("INSERT INTO CONT_RATEIO_001 (CODIGO, TIPO, TIPO_VAL, CONTA, PERC_CONTA, CCUSTO, PERC_CCUSTO) "
      "VALUES ('4301', 'CT', 'RD', '4301', 100, '0002', 50)");
  const TDateTime dia = D(2024, 6, 14);
  {
    TContabil c;
    // The bank account's own row wins over the row for any account; two receipts of one title merge.
    c.SetContabilidadeFinan("000020", "DOC1", "100/1", "00001", "C1", "+", "RR", "100", "0001", 90, dia, "000", "");
    c.SetContabilidadeFinan("000020", "DOC1", "100/1", "00001", "C1", "+", "RR", "100", "0001", 10, dia, "000", "");
    c.SetContabilidadeFinan("000020", "DOC1", "100/2", "00001", "C1", "+", "RR", "100", "0001", 50, dia, "000", "");
    c.SetContabilidadeFinan("000020", "DOC1", "100/1", "00001", "C1", "+", "RJ", "100", "0001", 5, dia, "000", "");
    c.SetContabilidadeFinan("000020", "DOC1", "100/1", "00001", "C1", "-", "RD", "100", "0001", 3, dia, "000", "");
    // The entity's rule wins over every other.
    c.SetContabilidadeFinan("000020", "DOC2", "200/1", "00002", "C1", "+", "RR", "100", "0001", 40, dia, "000",
                            "RECEBIMENTO BETA");
    // Nothing for a zero value or an entity "000".
    c.SetContabilidadeFinan("000020", "DOC3", "300/1", "00001", "C1", "+", "RR", "100", "0001", 0, dia, "000", "");
    c.SetContabilidadeFinan("000020", "DOC3", "300/1", "000", "C1", "+", "RR", "100", "0001", 8, dia, "000", "");
    EXPECT_TRUE(c.ConfirmaDadosContabilidade(Currency(0)));
    c.GravaContabilidadeFinan();
  }
  EXPECT_EQ(Linhas("SELECT ORDEM, CONTA_D, CONTA_C, CONTA_R, VALOR, OPERACAO, TIPO, NUMERO, DOCTO, DATA, "
                   "OBSERVACAO FROM CONTABIL_001 WHERE LANCAMENTO = '000020' ORDER BY ORDEM"),
            "1|1101|1201||100|+|RR|100/1|DOC1|14/06/2024|CLIENTES\n"
            "2|1101|1201||50|+|RR|100/2|DOC1|14/06/2024|CLIENTES\n"
            "3|1101|3201|3201|5|+|RJ|100/1|DOC1|14/06/2024|JUROS RECEBIDOS\n"
            "4|4301|1201|4301|3|-|RD|100/1|DOC1|14/06/2024|CLIENTES\n"
            "5|1102|1202||40|+|RR|200/1|DOC2|14/06/2024|RECEBIMENTO BETA\n");
  EXPECT_EQ(LinhasRateio("000020"), "4|4301|100/1|RD|0001|50|1.5\n4|4301|100/1|RD|0002|50|1.5\n");

  // Stock movements follow PRO 230; without fiscal postings only "CC", "AP" and "AR" of the
  // caller-given codes are queued.
  Parametro("PRO", 230, "N");
  Parametro("FIN", 40, "N");
  {
    TContabil c;
    for (const char* tipo : {"ES", "OP", "CP", "CR", "CC", "AP", "AR"})
      c.SetContabilidadeFinan("000021", "DOC", tipo, "1103", "4103", "+", tipo, "200", "0001", 1, dia, "000", "");
    c.GravaContabilidadeFinan();
  }
  EXPECT_EQ(Linhas("SELECT TIPO, CONTA_D, CONTA_C, OBSERVACAO FROM CONTABIL_001 WHERE LANCAMENTO = '000021' "
                   "ORDER BY ORDEM"),
            "CC|4103|1103|DESPESAS\nAP|4103|1103|DESPESAS\nAR|4103|1103|DESPESAS\n");
}

TEST_P(ContabilDbTest, OneShotPostingWritesAtOnceAndReportsAMissingAccount) {
  struct Caso {
    const char *tipo, *entC, *entD, *hist, *classe;
    double valor;
    const char *obs, *aviso;
  } casos[] = {
      {"RR", "00001", "C1", "0001", "100", 100, "", nullptr},
      // a class account that is a posting structure gives its debit; the event fills the credit
      {"RR", "00001", "C2", "0002", "100", 20, "", nullptr},
      {"RJ", "00001", "C1", "0001", "100", 2.5, "", nullptr},
      {"CC", "1103", "4103", "0001", "200", 7, "", nullptr},
      {"CC", "1103", "4103", "0001", "200", 8, "TARIFA", nullptr},
      {"RR", "00001", "C1", "0001", "100", 0, "", nullptr},  // zero: written all the same
      {"RR", "000", "C1", "0001", "100", 9, "", nullptr},    // no entity: nothing
      // a side without an account: the warning, and the line is written
      {"RR", "00003", "C1", "0001", "100", 9, "", "Conta Crédito não encontrada para lançamento Contábil. '00003'"},
      {"PP", "C1", "00003", "0001", "100", 6, "", "Conta Débito não encontrada para lançamento Contábil. '00003'"},
  };
  for (auto& k : casos) {
    ui->Clear();
    EXPECT_EQ(Erro([&] {
                Contabil::LancaContabilidade("000030", "DOC", "100/1", k.entC, k.entD, "+", k.tipo, k.classe, k.hist,
                                             k.valor, D(2024, 6, 14), "000-00", k.obs);
              }),
              "")
        << k.tipo << k.entC;
    if (k.aviso) {
      ASSERT_EQ(ui->Shown.size(), 1u) << k.tipo;
      EXPECT_EQ(ui->Shown[0].Text, k.aviso);
      EXPECT_EQ(ui->Shown[0].Caption, "Quelvo ERP");
    } else {
      EXPECT_TRUE(ui->Shown.empty()) << k.tipo << k.entC;
    }
  }
  EXPECT_EQ(Linhas("SELECT ORDEM, CONTA_D, CONTA_C, CONTA_R, VALOR, TIPO, DATA_LAN, OBSERVACAO, CODCLI "
                   "FROM CONTABIL_001 ORDER BY ORDEM"),
            "1|1101|1201||100|RR|15/06/2024|CLIENTES|\n"
            "2|1103|1201||20|RR|15/06/2024|CLIENTES|\n"
            "3|1101|3201|3201|2.5|RJ|15/06/2024|JUROS RECEBIDOS|\n"
            "4|4103|1103|4103|7|CC|15/06/2024|DESPESAS|\n"
            "5|4103|1103|4103|8|CC|15/06/2024|TARIFA|\n"
            "6|1101|1201||0|RR|15/06/2024|CLIENTES|\n"
            "7|1101|||9|RR|15/06/2024||\n"
            "8||1101||6|PP|15/06/2024||\n");

  Parametro("FIN", 30, "N");
  Contabil::LancaContabilidade("000031", "DOC", "1", "1103", "4103", "+", "CC", "200", "0001", 7, D(2024, 6, 14),
                               "000-00", "");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM CONTABIL_001 WHERE LANCAMENTO = '000031'"), "0\n");
}

// ---------------------------------------------------------------- bank-account movements

TEST_P(ContabilDbTest, BankMovementStoresTheCallersValuesWithDefaults) {
  const std::string nota150(150, 'N');
  Contabil::LancaContaCorrente("000040", "CH-1", "1/1", "C1", "200", "0010", "R", "N", "+", "RECEBIMENTO", 100.5,
                               D(2024, 6, 10), D(2024, 6, 11), D(2024, 6, 12), "CH");
  Contabil::LancaContaCorrente("000041", "DOC2", "", "C2", " ", "", "P", "S", "+", nota150, -20, D(2024, 6, 10),
                               D(2024, 6, 10), D(2024, 6, 10), "");
  EXPECT_TRUE(ui->Shown.empty());
  Contabil::LancaContaCorrente("000042", " ", "", "C1", "", "", "L", "N", "-", "", 5, D(2024, 6, 10), D(2024, 6, 10),
                               D(2024, 6, 10), "");
  ASSERT_EQ(ui->Shown.size(), 1u);
  EXPECT_EQ(ui->Last().Text, "Documento inválido.");
  EXPECT_EQ(ui->Last().Caption, "Quelvo ERP");
  for (const char* conta : {"", "  ", "ZZ"})
    EXPECT_EQ(Erro([&] {
                Contabil::LancaContaCorrente("000043", "D", "", conta, "", "", "R", "N", "+", "", 5, D(2024, 6, 10),
                                             D(2024, 6, 10), D(2024, 6, 10), "");
              }),
              "Conta inválida.")
        << "'" << conta << "'";
  EXPECT_EQ(ui->Shown.size(), 1u);
  EXPECT_EQ(Linhas("SELECT LANCAMENTO, BANCO, CONTA, DOCTO, DT_LAN, DT_CONT, DT_VENCTO, GRUPO, HISTORICO, VALOR, "
                   "TIPO, PENDENTE, TIPO_DOC, OPERACAO, OBSERVACAO FROM CONTACOR_001 ORDER BY LANCAMENTO"),
            "000040|237|C1|CH-1|10/06/2024|11/06/2024|12/06/2024|200|0010|100.5|R|N|CH|+|RECEBIMENTO\n"
            "000041|341|C2|DOC2|10/06/2024|10/06/2024|10/06/2024|1000|0001|-20|P|S|DP|+|" + std::string(100, 'N') +
                "\n"
                "000042|237|C1| |10/06/2024|10/06/2024|10/06/2024|1000|0001|5|L|N|DP|-|\n");
}

TEST_P(ContabilDbTest, DeletingAnEntryOrADocumentRemovesWhatBelongsToIt) {
  for (const char* s : {
           "INSERT INTO CONTACOR_001 (CONTA, LANCAMENTO, OPERACAO, DOCTO, TIPO_DOC) VALUES ('C1', '000050', '+', 'A', 'DP')",
           "INSERT INTO CONTACOR_001 (CONTA, LANCAMENTO, OPERACAO, DOCTO, TIPO_DOC) VALUES ('C1', '000050', '+', 'B', 'CH')",
           "INSERT INTO CONTACOR_001 (CONTA, LANCAMENTO, OPERACAO, DOCTO) VALUES ('C1', '000050', '+', 'C')",
           "INSERT INTO CONTACOR_001 (CONTA, LANCAMENTO, OPERACAO, DOCTO) VALUES ('C1', '000051', '+', 'D')",
           "INSERT INTO CONTABIL_001 (LANCAMENTO, ORDEM, NUMERO, TIPO, CODCLI) VALUES ('000050', 1, '100/1', 'AR', '00001')",
           "INSERT INTO CONTABIL_001 (LANCAMENTO, ORDEM, NUMERO, TIPO, CODCLI) VALUES ('000051', 1, '100/2', 'RR', '00001')",
           "INSERT INTO CONTABIL_001 (LANCAMENTO, ORDEM, NUMERO, TIPO, CODCLI) VALUES ('000052', 1, 'NF9', 'SF', '00001')",
           "INSERT INTO CONTABIL_001 (LANCAMENTO, ORDEM, NUMERO, TIPO, CODCLI) VALUES ('000052', 2, 'NF9', 'SF', '00002')",
           "INSERT INTO CENTRO_RATEIO_001 (LANCAMENTO, ORDEM, NUMERO, TIPO, CENTROCUSTO) VALUES ('000051', 1, '100/2', 'RR', '0001')",
           "INSERT INTO CENTRO_RATEIO_001 (LANCAMENTO, NUMERO, TIPO, CONTA, CENTROCUSTO) VALUES ('000051', 'T1', 'CR', '100', '0001')",
           "INSERT INTO CENTRO_RATEIO_001 (NUMERO, TIPO, CONTA, CENTROCUSTO) VALUES ('T1', 'CR', '100', '0002')",
       })
    Sql(s);
  auto resto = [&] {
    return Linhas("SELECT 'M', LANCAMENTO, DOCTO FROM CONTACOR_001 UNION ALL SELECT 'C', LANCAMENTO, NUMERO "
                  "FROM CONTABIL_001 UNION ALL SELECT 'R', COALESCE(LANCAMENTO, ''), CENTROCUSTO "
                  "FROM CENTRO_RATEIO_001 ORDER BY 1, 2, 3");
  };
  // A receivable's accounting found through its number; the cheque movement stays.
  Contabil::DeletaContabilidadeFiscal("100/1", "AR", "", "");
  EXPECT_EQ(Linhas("SELECT TELA, DESCRICAO, CHAVE, OPERACAO FROM LOG"),
            "FUNCAO CONTABIL|EXCLUSAO DO LANCAMENTO 000050|000050|Exclusão\n");
  // An invoice's accounting of one entity.
  Contabil::DeletaContabilidadeFiscal("NF9", "SF", "00002", "000052");
  // The entry's accounting lines only.
  Contabil::DeletaContabilidadeFinan("000051");
  EXPECT_EQ(resto(), "C|000052|NF9\nM|000050|B\nM|000051|D\nR||0002\nR|000051|0001\nR|000051|0001\n");
  // The class apportionment of a document, not the shares of entry lines.
  Contabil::DeletaCentroRateio("T1", "CR");
  Contabil::DeletaCentroRateio("T2", "CR");  // nothing to remove, audited all the same
  EXPECT_EQ(Linhas("SELECT DESCRICAO, CHAVE FROM LOG WHERE DESCRICAO LIKE '%RATEIO%' ORDER BY CHAVE"),
            "EXCLUSAO DO CENTRO RATEIO: T1 TIPO: CR|T1\nEXCLUSAO DO CENTRO RATEIO: T2 TIPO: CR|T2\n");
  // The whole entry with its bank movement, cheques included.
  Contabil::DeletaContaCorrente("000051");
  Contabil::DeletaContaCorrente("000050");
  EXPECT_EQ(resto(), "C|000052|NF9\n");
}

// ---------------------------------------------------------------- dates

TEST_P(ContabilDbTest, ClosedPeriodsRefuseMovementsOnOrBeforeTheirDate) {
  Sql("UPDATE EMPRESA SET EMP_DTCONT = '2024-05-31', EMP_DTFISCAL = '2024-04-30', EMP_DTINV = '2024-03-31' "
      "WHERE EMP_PAT = '_001'");
  dados->dtCaixaConta = D(2024, 6, 10);
  const char* empresa = "Período já conciliado em 31/05/2024 na Empresa. Impossível movimentar.";
  const char* conta = "Período já conciliado em 10/06/2024 na Conta Corrente. Impossível movimentar.";
  struct Caso {
    TDateTime data;
    const char *modulo, *aviso;
  } casos[] = {
      {D(2024, 5, 31) + 0.7, "CX", empresa},
      {D(2024, 6, 1), "CX", nullptr},  // the account's date does not apply to cash
      {D(2024, 5, 31), "CT", empresa}, // the company's date first
      {D(2024, 6, 10), "CT", conta},
      {D(2024, 6, 11), "CT", nullptr},
      {D(2024, 4, 30), "FI", "Período Fiscal já conciliado em 30/04/2024 na Empresa. Impossível movimentar."},
      {D(2024, 5, 1), "FI", nullptr},
      {D(2024, 3, 31), "IV", "Inventário já fechado em 31/03/2024 na Empresa. Impossível movimentar."},
      {D(2024, 4, 1), "IV", nullptr},
      {D(2020, 1, 1), "XX", nullptr},
      {0, "XX", "Data inválida."},
      {-3, "CX", "Data inválida."},
  };
  for (auto& c : casos) {
    ui->Clear();
    EXPECT_EQ(Contabil::PeriodoConciliado(c.data, c.modulo), c.aviso != nullptr) << c.data << c.modulo;
    ASSERT_EQ(ui->Shown.size(), c.aviso ? 1u : 0u) << c.data << c.modulo;
    if (c.aviso) {
      EXPECT_EQ(ui->Last().Text, c.aviso);
      EXPECT_EQ(ui->Last().Caption, "Quelvo ERP");
      EXPECT_EQ(ui->Last().Type, mtInformation);
    }
  }
  // An empty closing date closes nothing.
  Sql("UPDATE EMPRESA SET EMP_DTCONT = NULL WHERE EMP_PAT = '_001'");
  dados->dtCaixaConta = 0;
  ui->Clear();
  EXPECT_FALSE(Contabil::PeriodoConciliado(D(2000, 1, 1), "CT"));
  EXPECT_TRUE(ui->Shown.empty());
}

TEST_P(ContabilDbTest, BankAvailabilityCountsBusinessDaysOnTheCalendar) {
  Sql("INSERT INTO TABSIT_001 (CODIGO, DIAS) VALUES ('01', 2)");
  Sql("INSERT INTO TABSIT_001 (CODIGO, DIAS) VALUES ('02', NULL)");
  Sql("INSERT INTO ANO_001 (DATA, DIA_UTIL) VALUES ('2024-06-17', 'N')");  // a Monday holiday
  Sql("INSERT INTO ANO_001 (DATA, DIA_UTIL) VALUES ('2024-06-18', 'S')");
  // June 2024: the 5th is a Wednesday.
  struct Caso {
    TDateTime data;
    const char* situacao;
    bool usaDias;
    TDateTime esperado;
  } casos[] = {
      {D(2024, 6, 8), "01", false, D(2024, 6, 10)},   // Saturday: Monday
      {D(2024, 6, 15), "01", false, D(2024, 6, 18)},  // Saturday before the holiday: Tuesday
      {D(2024, 6, 5), "01", false, D(2024, 6, 5)},    // a business day stays
      {D(2024, 6, 5), "01", true, D(2024, 6, 7)},     // 2 days from Wednesday: Friday
      {D(2024, 6, 6), "01", true, D(2024, 6, 10)},    // from Thursday: Monday
      {D(2024, 6, 8), "01", true, D(2024, 6, 14)},    // from Saturday: Friday
      {D(2024, 6, 13), "01", true, D(2024, 6, 18)},   // from Thursday over the holiday
      {D(2024, 6, 7), "ZZ", true, D(2024, 6, 10)},    // unknown situation: 1 day
      {D(2024, 6, 10), "", true, D(2024, 6, 11)},
      {D(2024, 6, 10) + 0.75, "02", true, D(2024, 6, 10)},  // no days
  };
  for (auto& c : casos)
    EXPECT_EQ(DateToStr(Contabil::DataContabilizacaoBancaria(c.data, c.situacao, c.usaDias)), DateToStr(c.esperado))
        << DateToStr(c.data) << " " << c.situacao << c.usaDias;
}

// ---------------------------------------------------------------- connections and operations

TEST_P(ContabilDbTest, PostingsCommitTheirOwnConnectionOnly) {
  auto fatura = NovaConexao();
  // The shared connection holds a write of its own screen, not yet committed.
  db->Driver()->ExecuteDirect("INSERT INTO CENTROCUSTO_001 (CODIGO, DESCRICAO) VALUES ('0009', 'PENDENTE')",
                              &db->Transaction()->Handle());
  {
    TContabil c;
    c.SetDatabase(fatura.get());
    c.SetContabilidadeFiscal("000123", "S", "5101", "00001", "100", "VF", 100, D(2024, 6, 14));
    c.GravaContabilidadeFiscal("000010", true);
  }
  Contabil::LancaContaCorrente("000010", "000123", "", "C1", "", "", "R", "N", "+", "", 100, D(2024, 6, 14),
                               D(2024, 6, 14), D(2024, 6, 14), "", fatura.get());
  Contabil::LancaContabilidade("000010", "000123", "000123", "00001", "C1", "+", "RR", "100", "0001", 100,
                               D(2024, 6, 14), "000-00", "", fatura.get());
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM CONTABIL_001"), "2\n");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM CONTACOR_001"), "1\n");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM CENTROCUSTO_001 WHERE CODIGO = '0009'"), "0\n");
  db->Rollback();
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM CENTROCUSTO_001 WHERE CODIGO = '0009'"), "0\n");
}

// A settlement as a screen does it: one operation that marks the title paid, posts the accounting and
// the bank movement; a failing step leaves nothing.
TEST_P(ContabilDbTest, SettlementIsAllOrNothing) {
  TRecDuplicata titulo(tpDuplicata);
  titulo.Numero = "100/1";
  titulo.CodCli = "00001";
  titulo.Fatura = "100";
  titulo.Valor = Currency(100);
  titulo.ValorFatura = Currency(100);
  titulo.DataVencimento = D(2024, 6, 14);
  titulo.DataEmissao = D(2024, 5, 15);
  titulo.Situacao = "A";
  titulo.IncluiDuplicata();
  db->CommitRetaining();
  struct Caso {
    const char* conta;
    const char* erro;
  } casos[] = {{"ZZ", "Conta inválida."}, {"C1", nullptr}};
  for (auto& k : casos) {
    auto baixa = [&] {
      TVXOperacao op(*db);
      titulo.Situacao = "P";
      titulo.AlteraDuplicata();
      db->Driver()->ExecuteDirect("UPDATE RECEBER_001 SET VALOR_PAGO = 100 WHERE NUMERO = '100/1'",
                                  &db->Transaction()->Handle());
      db->Driver()->ExecuteDirect("INSERT INTO RECEBERB_001 (NUMERO, DT_PAGTO, VALOR_PAGO, HISTORICO) "
                                  "VALUES ('100/1', '2024-06-14', 100, '0001')",
                                  &db->Transaction()->Handle());
      TContabil c;
      c.SetContabilidadeFinan("000060", "100/1", "100/1", "00001", "C1", "+", "RR", "100", "0001", 100,
                              D(2024, 6, 14), "000", "");
      ASSERT_TRUE(c.ConfirmaDadosContabilidade(Currency(0)));
      c.GravaContabilidadeFinan();
      Contabil::LancaContaCorrente("000060", "100/1", "1", k.conta, "100", "0001", "R", "N", "+",
                                   "RECEBIMENTO 100/1", 100, D(2024, 6, 14), D(2024, 6, 14), D(2024, 6, 14), "");
      db->CommitRetaining();
    };
    if (k.erro) {
      EXPECT_EQ(Erro(baixa), k.erro);
      EXPECT_EQ(Linhas("SELECT VALOR_PAGO, SITUACAO, STATUS, DT_STATUS FROM RECEBER_001"), "0|A|N|\n");
      EXPECT_EQ(Linhas("SELECT COUNT(*) FROM RECEBERB_001"), "0\n");
      EXPECT_EQ(Linhas("SELECT COUNT(*) FROM CONTABIL_001"), "0\n");
      EXPECT_EQ(Linhas("SELECT COUNT(*) FROM CONTACOR_001"), "0\n");
    } else {
      baixa();
      EXPECT_EQ(Linhas("SELECT VALOR_PAGO, SITUACAO, STATUS, DT_STATUS FROM RECEBER_001"), "100|P|N|15/06/2024\n");
      EXPECT_EQ(Linhas("SELECT NUMERO, VALOR_PAGO FROM RECEBERB_001"), "100/1|100\n");
      EXPECT_EQ(Linhas("SELECT LANCAMENTO, ORDEM, CONTA_D, CONTA_C, VALOR FROM CONTABIL_001"),
                "000060|1|1101|1201|100\n");
      EXPECT_EQ(Linhas("SELECT LANCAMENTO, CONTA, VALOR, OPERACAO FROM CONTACOR_001"), "000060|C1|100|+\n");
    }
  }
}

// ---------------------------------------------------------------- apportionment by class

TEST_P(ContabilDbTest, ClassApportionmentAsksTheFormWhenTheCompanyUsesIt) {
  const TDateTime dia = D(2024, 6, 14);
  auto linhas = [&] {
    return Linhas("SELECT NUMERO, TIPO, CONTA, CENTROCUSTO, DATA, VALOR_RAT FROM CENTRO_RATEIO_001 ORDER BY NUMERO");
  };
  // Switched off: answered without a form.
  EXPECT_TRUE(Contabil::SetRateioClasse("D1", "100", "DV", Currency(150), "0", true, dia, true));
  EXPECT_TRUE(Contabil::SetRateioClasse("P1", "200", "CP", Currency(80), "0", true, dia, true));
  EXPECT_TRUE(ui->Shown.empty());

  Parametro("FIN", 100, "S");
  Parametro("FIN", 80, "S");
  // A return is apportioned negated; the form shown, its class put on one centre and confirmed.
  RespondeForm("btnConfirmar", [](TCustomForm& f) {
    EXPECT_EQ(Contabil::oDadosRateioClasse.Valor, Currency(-150));
    EXPECT_EQ(Contabil::oDadosRateioClasse.Classe, "100");
    auto* centros = dynamic_cast<TClientDataSet*>(f.FindComponent("TbCCusto"));
    centros->Append();
    centros->FieldByName("CentroCusto")->SetAsString("0001");
    centros->FieldByName("Per_Rat")->SetAsFloat(100);
    centros->FieldByName("Valor_Rat")->SetAsFloat(-150);
    centros->Post();
  });
  EXPECT_TRUE(Contabil::SetRateioClasse("D1", "100", "DV", Currency(150), "0", true, dia, true));
  // Confirmed without being shown, by the class's rule; dated from the earlier rows when no date is
  // given.
  Sql("INSERT INTO CONT_RATEIO_001 (CODIGO, TIPO, TIPO_VAL, CONTA, PERC_CONTA, CCUSTO, PERC_CCUSTO) "
      "VALUES ('200', 'C', 'VF', '200', 100, '0001', 100)");
  ProcessMessages();
  EXPECT_TRUE(Contabil::SetRateioClasse("P1", "200", "CP", Currency(80), "0", true, dia, false));
  ProcessMessages();
  // Asked again, the document's stored split is the proposal.
  EXPECT_TRUE(Contabil::SetRateioClasse("P1", "200", "CP", Currency(80), "0", true, 0, false));
  EXPECT_EQ(ui->Shown.size(), 1u);
  ProcessMessages();
  // Cancelled, and closed without an answer: the earlier answer does not count.
  RespondeForm("btnCancelar");
  EXPECT_FALSE(Contabil::SetRateioClasse("X1", "200", "XX", Currency(10), "0", true, dia, true));
  ProcessMessages();
  ui->AnswerModal([](TCustomForm& f) { f.Close(); });
  Contabil::oDadosRateioClasse.RetornoOK = true;
  EXPECT_FALSE(Contabil::SetRateioClasse("X2", "200", "XX", Currency(10), "0", false, dia, true));
  EXPECT_EQ(ui->Shown.size(), 3u);
  ProcessMessages();
  EXPECT_EQ(linhas(), "D1|DV|100|0001|14/06/2024|-150\nP1|CP|200|0001|14/06/2024|80\n");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM LOG WHERE TELA = 'FUNCAO CONTABIL'"), "3\n");
}

VX_DB_SERVERS(ContabilDbTest);

}  // namespace
