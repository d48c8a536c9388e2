// The confirmation dialog of a document's entry lines, opened by name by the posting functions of
// modCommon (TContabil::ConfirmaDadosContabilidade): an invoice's lines completed and apportioned in
// it and written; the checks of its confirmation; its answers through the pending lines.
#include <gtest/gtest.h>

#include "Contabil.h"
#include "Contabilidade.h"
#include "vcl/db.h"
#include "vcl/memds.h"

using namespace vcl;

namespace {

class LancContTest : public ContabilidadeTest {
protected:
  const TDateTime dia = EncodeDate(2024, 6, 14);

  // A pending line queued as the posting functions queue them.
  static void Pendente(const char* numero, const char* debito, const char* credito, double valor) {
    TClientDataSet* d = Contabil::TbDadosContabeis;
    d->Append();
    d->FieldByName("Numero")->SetAsString(numero);
    d->FieldByName("Docto")->SetAsString(numero);
    d->FieldByName("Lancto")->SetAsString("000050");
    d->FieldByName("ContaD")->SetAsString(debito);
    d->FieldByName("ContaC")->SetAsString(credito);
    d->FieldByName("Observacao")->SetAsString("LINHA " + String(numero));
    d->FieldByName("Operacao")->SetAsString("+");
    d->FieldByName("Tipo")->SetAsString("CP");
    d->FieldByName("Valor")->SetAsFloat(valor);
    d->FieldByName("Data")->SetAsDateTime(EncodeDate(2024, 6, 14));
    d->FieldByName("CodCli")->SetAsString("00002");
    d->Post();
  }
  static void Parte(int ordem, const char* conta, const char* centro, double perc, double valor) {
    TClientDataSet* s = Contabil::TbContCentroCusto;
    s->Append();
    s->FieldByName("Ordem")->SetAsInteger(ordem);
    s->FieldByName("Conta")->SetAsString(conta);
    s->FieldByName("CentroCusto")->SetAsString(centro);
    s->FieldByName("Perc_Rat")->SetAsFloat(perc);
    s->FieldByName("Valor_Rat")->SetAsFloat(valor);
    s->Post();
  }
  // The pending lines as the dialog left them: "debit|credit|result account|value|confirmed".
  static std::string Pendentes() {
    std::string r;
    TClientDataSet* d = Contabil::TbDadosContabeis;
    for (d->First(); !d->Eof(); d->Next())
      r += d->FieldByName("ContaD")->AsString() + "|" + d->FieldByName("ContaC")->AsString() + "|" +
           d->FieldByName("ContaRat")->AsString() + "|" + Numero(d->FieldByName("Valor")->AsFloat()) + "|" +
           (d->FieldByName("Confirma")->AsBoolean() ? "S" : "N") + "\n";
    return r;
  }
  static std::string Partes() {
    std::string r;
    TClientDataSet* s = Contabil::TbContCentroCusto;
    for (s->First(); !s->Eof(); s->Next())
      r += s->FieldByName("Ordem")->AsString() + "|" + s->FieldByName("Conta")->AsString() + "|" +
           s->FieldByName("CentroCusto")->AsString() + "|" + Numero(s->FieldByName("Valor_Rat")->AsFloat()) + "\n";
    return r;
  }
  static void Clica(TForm& f, const char* botao) { UserClick(Comp<TControl>(&f, botao)); }
};

// The main path: FIN 70 asks for every posting; the user apportions both result lines of a sale over
// cost centres by typing in the lower grid (a line not yet apportioned is refused first), and the
// lines and their shares are written under the entry.
TEST_P(LancContTest, NotaConfirmadaERateadaNoDialogo) {
  Parametro("FIN", 70, "S");
  TContabil c;
  c.SetContabilidadeFiscal("000123", "S", "5101", "00001", "100", "VF", 1000, dia);
  c.SetContabilidadeFiscal("000123", "S", "5101", "00001", "100", "IC", 180, dia);
  driver->AnswerModal([&](TCustomForm& m) {
    auto& f = dynamic_cast<TForm&>(m);
    EXPECT_EQ(f.Caption(), "Lançamentos Contábeis");
    auto* linhas = Comp<TClientDataSet>(&f, "TbItens");
    auto* g1 = Comp<TVXDBGrid>(&f, "DBGrid1");
    auto* g2 = Comp<TVXDBGrid>(&f, "DBGrid2");
    ASSERT_EQ(linhas->RecordCount(), 2);
    EXPECT_EQ(Comp<TEdit>(&f, "EdtTotal")->Text(), "1.180,00");
    linhas->First();
    EXPECT_EQ(linhas->FieldByName("ContaRat")->AsString(), "3101");
    EXPECT_EQ(linhas->FieldByName("Desc_Deb")->AsString(), "CLIENTES");
    const size_t n = driver->Shown.size();
    Clica(f, "btnConfirmar");
    EXPECT_EQ(Mostrados(n), "Diferença nos lançamentos de Rateio -1000,00\n");
    // Line 1: 60 % typed, then 400,00 typed.
    f.SetActiveControl(g1);
    NovaLinha(&f, g2);
    Celula(&f, g2, "CentroCusto", "0001");
    Celula(&f, g2, "Per_Rat", "60");
    NovaLinha(&f, g2);
    Celula(&f, g2, "CentroCusto", "0002");
    Celula(&f, g2, "Valor_Rat", "400");
    auto* centros = Comp<TClientDataSet>(&f, "TbCCusto");
    EXPECT_EQ(centros->FieldByName("Per_Rat")->AsFloat(), 40);
    EXPECT_EQ(centros->FieldByName("Descricao")->AsString(), "PRODUCAO");
    // Line 2 on one centre; an unknown centre is refused on Tab.
    f.SetActiveControl(g1);
    Tecla(&f, g1, VK_DOWN);
    ASSERT_EQ(linhas->RecNo(), 2);
    EXPECT_EQ(centros->RecordCount(), 0);  // the lower grid shows the current line's centres only
    NovaLinha(&f, g2);
    const size_t n2 = driver->Shown.size();
    Celula(&f, g2, "CentroCusto", "0077");
    EXPECT_EQ(Mostrados(n2), "Centro de custo não encontrado.\n");
    Celula(&f, g2, "CentroCusto", "0003");
    Celula(&f, g2, "Per_Rat", "100");
    Clica(f, "btnConfirmar");
  });
  ASSERT_TRUE(c.ConfirmaDadosContabilidade(Currency(1180)));
  EXPECT_EQ(Pendentes(), "1201|3101|3101|1000|S\n4201|2201|4201|180|S\n");
  c.GravaContabilidadeFiscal("000010", true);
  EXPECT_EQ(Linhas("SELECT ORDEM, CONTA_D, CONTA_C, CONTA_R, VALOR, TIPO FROM CONTABIL_001 WHERE LANCAMENTO = '000010' "
                   "ORDER BY ORDEM"),
            "1|1201|3101|3101|1000|SF\n2|4201|2201|4201|180|SF\n");
  EXPECT_EQ(Linhas("SELECT ORDEM, CONTA, CENTROCUSTO, PERC_RAT, VALOR_RAT FROM CENTRO_RATEIO_001 "
                   "WHERE LANCAMENTO = '000010' ORDER BY ORDEM, CENTROCUSTO"),
            "1|3101|0001|60|600\n1|3101|0002|40|400\n2|4201|0003|100|180\n");
  ProcessMessages();
  EXPECT_EQ(Application->FindComponent("fmLancCont"), nullptr);  // freed once closed
}

// A line's shares against its value: a residue of up to 0.05 goes on the last centre, more is refused;
// the shares come back with their lines.
TEST_P(LancContTest, RateioDaLinhaAbsorveAteCincoCentavos) {
  Parametro("FIN", 70, "S");
  struct Caso {
    double a, b, c;
    const char* mensagem;
    const char* partes;
  };
  const Caso casos[] = {
      {33.33, 33.33, 33.33, "", "1|4101|0001|33.33\n1|4101|0002|33.33\n1|4101|0003|33.34\n"},
      {33.33, 33.33, 33.29, "", "1|4101|0001|33.33\n1|4101|0002|33.33\n1|4101|0003|33.34\n"},
      {33.33, 33.33, 33.28, "Diferença nos lançamentos de Rateio -0,06\n", ""},
      {33.34, 33.34, 33.38, "Diferença nos lançamentos de Rateio 0,06\n", ""},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.c);
    TContabil c;
    Pendente("AP1", "4101", "2101", 100);
    Parte(1, "4101", "0001", 33.33, k.a);
    Parte(1, "4101", "0002", 33.33, k.b);
    Parte(1, "4101", "0003", 33.33, k.c);
    const size_t n = driver->Shown.size();
    driver->AnswerModal([&](TCustomForm& f) {
      Clica(dynamic_cast<TForm&>(f), "btnConfirmar");
      if (*k.mensagem) Clica(dynamic_cast<TForm&>(f), "btnCancelar");
    });
    EXPECT_EQ(c.ConfirmaDadosContabilidade(Currency(0)), !*k.mensagem);
    EXPECT_EQ(Mostrados(n + 1), k.mensagem);
    if (!*k.mensagem) EXPECT_EQ(Partes(), k.partes);
    ProcessMessages();
  }
}

// The checks and answers of the confirmation, each on its own pending lines.
TEST_P(LancContTest, ConferenciaERespostas) {
  Parametro("FIN", 70, "S");
  Parametro("FIN", 50, "N");  // no apportionment here
  struct Caso {
    const char* nome;
    std::function<void()> pendentes;
    double valorNF;
    std::function<void(TForm&)> usuario;
    bool resposta;
    const char* mostrados;  // boxes after the dialog
    const char* depois;     // the pending lines afterwards
  };
  auto confirma = [](TForm& f) { Clica(f, "btnConfirmar"); };
  const Caso casos[] = {
      {"linha vazia sem valor sai", [] { Pendente("1", "", "", 0); Pendente("2", "4101", "2101", 50); }, 0, confirma,
       true, "", "4101|2101|4101|50|S\n"},
      {"linha vazia com valor barra",
       [] { Pendente("1", "", "", 0.01); Pendente("2", "4101", "2101", 50); }, 0,
       [](TForm& f) { Clica(f, "btnConfirmar"); Clica(f, "btnCancelar"); }, false, "Conta inválida.\n", "|||0|N\n"},
      {"so a conta de debito", [] { Pendente("1", "4101", "", 50); }, 0,
       [](TForm& f) { Clica(f, "btnConfirmar"); Clica(f, "btnCancelar"); }, false, "Conta inválida.\n", "|||0|N\n"},
      {"valor da nota difere: nao", [] { Pendente("1", "4101", "2101", 50); }, 50.01,
       [&](TForm& f) {
         driver->Answer(mbNo);
         Clica(f, "btnConfirmar");
         EXPECT_TRUE(f.Visible());
         Clica(f, "btnCancelar");
       },
       false, "Valor contabilizado difere do valor da Nota Fiscal. Deseja continuar?\n", "|||0|N\n"},
      {"valor da nota difere: sim", [] { Pendente("1", "4101", "2101", 50); }, 50.01,
       [&](TForm& f) {
         driver->Answer(mbYes);
         Clica(f, "btnConfirmar");
       },
       true, "Valor contabilizado difere do valor da Nota Fiscal. Deseja continuar?\n", "4101|2101|4101|50|S\n"},
      {"sem gerar contabilidade", [] { Pendente("1", "4101", "2101", 50); }, 0,
       [](TForm& f) {
         Comp<TCheckBox>(&f, "cbGerarContabilidade")->SetChecked(false);
         Clica(f, "btnConfirmar");
       },
       true, "", "|||0|S\n"},
      {"cancelado", [] { Pendente("1", "4101", "2101", 50); }, 0, [](TForm& f) { Clica(f, "btnCancelar"); }, false,
       "", "|||0|N\n"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    TContabil c;
    k.pendentes();
    const size_t n = driver->Shown.size();
    driver->AnswerModal([&](TCustomForm& f) { k.usuario(dynamic_cast<TForm&>(f)); });
    EXPECT_EQ(c.ConfirmaDadosContabilidade(Currency(k.valorNF)), k.resposta);
    EXPECT_EQ(Mostrados(n + 1), k.mostrados);
    EXPECT_EQ(Pendentes(), k.depois);
    ProcessMessages();
  }
  EXPECT_EQ(Linhas("SELECT TELA, DESCRICAO FROM LOG WHERE TELA = 'CONTABILIDADE'"),
            "CONTABILIDADE|CONFIRMACAO DE LANCAMENTOS S/ GERAR CONTABILIDADE\n");
}

// Lines the user completes: a missing account is refused on Tab and taken from the chart; what the
// dialog holds narrower than the pending lines comes back cut.
TEST_P(LancContTest, ContasCompletadasNaGrade) {
  Parametro("FIN", 50, "N");
  TContabil c;
  Pendente("123456789012", "4101", "", 80);
  driver->AnswerModal([&](TCustomForm& m) {
    auto& f = dynamic_cast<TForm&>(m);
    auto* g1 = Comp<TVXDBGrid>(&f, "DBGrid1");
    const size_t n = driver->Shown.size();
    Celula(&f, g1, "Credita", "3");  // a title account
    Celula(&f, g1, "Debita", "");
    EXPECT_EQ(Mostrados(n), "Conta inválida.\nConta não encontrada.\n");
    Celula(&f, g1, "Credita", "2101");
    auto* linhas = Comp<TClientDataSet>(&f, "TbItens");
    EXPECT_EQ(linhas->FieldByName("Desc_Cred")->AsString(), "FORNECEDORES");
    Celula(&f, g1, "Debita", "4101");
    Clica(f, "btnConfirmar");
  });
  ASSERT_TRUE(c.ConfirmaDadosContabilidade(Currency(0)));  // a line without an account opens the dialog
  EXPECT_EQ(Pendentes(), "4101|2101|4101|80|S\n");
  EXPECT_EQ(Contabil::TbDadosContabeis->FieldByName("Numero")->AsString(), "1234567890");
  EXPECT_EQ(Contabil::TbDadosContabeis->FieldByName("Lancto")->AsString(), "000050");
  EXPECT_EQ(Contabil::TbDadosContabeis->FieldByName("Tipo")->AsString(), "CP");
}

VX_DB_SERVERS(LancContTest);

}  // namespace
