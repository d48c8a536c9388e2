#include <gtest/gtest.h>

#include <fstream>

#include "efd_teste_util.h"
#include "frm_apurix.h"
#include "funcao.h"
#include "vcl/clock.h"
#include "vcl/paths.h"
#include "vcl/uidriver.h"

using namespace apurix;
using namespace efdteste;
using vcl::String;

TEST(GeradorFuncao, TextosDeSQLFiltrosEDivisoes) {
  EXPECT_EQ(AspasSimples("D'Ávila"), "'D''Ávila'");
  EXPECT_EQ(AspasSimples(""), "''");
  EXPECT_EQ(MontaFiltroLike("CNPJ;NOME", "'1';'A'"), " 1=1  and CNPJ like '1' and NOME like 'A'");
  EXPECT_EQ(MontaFiltroLike("CNPJ", "'11.222'"), " 1=1  and CNPJ like '11.222'");
  EXPECT_EQ(SeparaTexto("a;;b;", ";"), (std::vector<String>{"a", "", "b"}));
  EXPECT_EQ(SeparaTexto("C:\\SPED\\arq.txt", "\\"), (std::vector<String>{"C:", "SPED", "arq.txt"}));
  struct {
    const char* nome;
    const char* raiz;
  } raizes[] = {{"NOTA_001", "NOTA"}, {"NOTA_999", "NOTA_999"}, {"NOTA_ABC", "NOTA_ABC"}, {"ENTIDADE_000", "ENTIDADE"},
                {"NOTA", "NOTA"}};
  for (const auto& c : raizes) EXPECT_EQ(RaizTabela(c.nome), c.raiz) << c.nome;
  EXPECT_EQ(LimpaTexto(" (11) 3333-4444 / 1.2,3"), "1133334444123");
}

TEST(GeradorFuncao, VencimentoNoDiaUtil) {
  struct {
    TDateTime base;
    TDateTime esperado;
  } casos[] = {
      {Data(2024, 11, 30), Data(2024, 12, 10)},  // a Tuesday
      {Data(2025, 7, 31), Data(2025, 8, 11)},    // the 10th is a Sunday
      {Data(2025, 4, 30), Data(2025, 5, 12)},    // the 10th is a Saturday
      {Data(2023, 12, 31), Data(2024, 1, 10)},   // December goes to January of the next year
  };
  for (const auto& c : casos) EXPECT_EQ(ProximoDiaUtil(10, true, true, c.base), c.esperado) << c.base;
  EXPECT_EQ(ProximoDiaUtil(3, false, false, Data(2025, 8, 8)), Data(2025, 8, 11));
  EXPECT_THROW(ProximoDiaUtil(31, true, false, Data(2023, 3, 15)), vcl::EConvertError);  // no 31 April
}

TEST(GeradorFuncao, CodigosDoLeiaute) {
  struct {
    const char* codigo;
    const char* tipFat;
    TEfdTipoItem tipo;
  } itens[] = {{"00", "", tiMercadoriaRevenda}, {"04", "P", tiProdutoAcabado}, {"10", "", tiOutrosInsumos},
               {"99", "", tiOutras},          {"", "", tiOutras},           {"07", "T ", tiProdutoAcabado},
               {"7", "", tiOutras}};
  for (const auto& c : itens) EXPECT_EQ(TFrmApurix::TipoItem(c.codigo, c.tipFat), c.tipo) << c.codigo;
  struct {
    const char* codigo;
    TEfdIndFrt frete;
  } fretes[] = {{"1", tfPorContaEmitente},         {"2", tfPorContaDestinatario},       {"3", tfPorContaTerceiros},
                {"4", tfSemCobrancaFrete},         {"5", tfProprioPorContaRemetente},  {"6", tfProprioPorContaDestinatario},
                {"", tfSemCobrancaFrete}};
  for (const auto& c : fretes) EXPECT_EQ(TFrmApurix::TipoFrete(c.codigo), c.frete) << c.codigo;
  EXPECT_EQ(TFrmApurix::SitTribIPI("50"), "50");
  EXPECT_EQ(TFrmApurix::SitTribIPI("06"), "");
  EXPECT_EQ(TFrmApurix::SitTribPIS("75"), "75");
  EXPECT_EQ(TFrmApurix::SitTribPIS("7"), "");
  EXPECT_EQ(TFrmApurix::SitTribCOFINS("98"), "98");
  struct {
    const char* banco;
    const char* driver;
  } drivers[] = {{"ORACLE", "Ora"}, {"postgres", "PG"}, {"FIREBIRD", "FB"}, {"", "FB"}, {"MSSQL", "FB"}};
  for (const auto& c : drivers) EXPECT_EQ(TFrmApurix::DriverDoBanco(c.banco, "3"), c.driver) << c.banco;
}

TEST(GeradorRegras, TamanhosValoresECampos) {
  EXPECT_EQ(TFrmApurix::ExtraiTamanho(" 060* "), 60);
  EXPECT_EQ(TFrmApurix::ExtraiTamanho("-"), 0);
  EXPECT_EQ(TFrmApurix::MontaValoresValidos("0=Não;1=Sim"), "0;1;");
  EXPECT_EQ(TFrmApurix::MontaValoresValidos(" 00;01 "), "00;01");
  EXPECT_EQ(TFrmApurix::MontaValoresValidos("A=Um"), "A;");
  const String linha = "|C100|1|0||55|02|001|";
  EXPECT_EQ(TFrmApurix::PegaCampo(linha, 1), "C100");
  EXPECT_EQ(TFrmApurix::PegaCampo(linha, 6), "02");
  EXPECT_EQ(TFrmApurix::PegaCampo(linha, 4), "");
  EXPECT_EQ(TFrmApurix::PegaCampo(linha, 20), "");
  EXPECT_EQ(TFrmApurix::PegaCampo("|9999|51", 2), "51");

  auto regra = [](const char* reg, const char* id) {
    TRegraCampo r;
    r.NRREGISTRO = reg;
    r.IDCAMPO = id;
    return r;
  };
  struct {
    const char* linha;
    TRegraCampo regra;
    bool exigido;
  } casos[] = {
      {"|C100|1|0||55|02|", regra("C100", "COD_PART"), false},  // cancelled: no participant, dates, values
      {"|C100|1|0||55|02|", regra("C100", "VL_DOC"), false},
      {"|C100|1|0||55|02|", regra("C100", "COD_MOD"), true},
      {"|C100|1|0||55|00|", regra("C100", "COD_PART"), true},
      {"|C460|65|02||", regra("C460", "VL_DOC"), false},
      {"|C460|65|02||", regra("C460", "NUM_DOC"), true},
      {"|C500|0|1|X|06|", regra("C500", "COD_GRUPO_TENSAO"), false},  // inbound: never
      {"|C500|1|0|X|06|", regra("C500", "COD_GRUPO_TENSAO"), true},
      {"|C500|1|0|X|06|", regra("C500", "COD_PART"), false},
      {"|0150|A||", regra("0150", "NOME"), true},
  };
  for (const auto& c : casos)
    EXPECT_EQ(TFrmApurix::ValidaObrigatorio(c.linha, c.regra), c.exigido) << c.linha << " " << c.regra.IDCAMPO;
}

// The form without a database: no VX.ini in the installation folder.
class GeradorTela : public ::testing::Test {
protected:
  void SetUp() override {
    vcl::SetInstallDir(pasta_.dir.string());
    vcl::SetClockSource([] { return Data(2024, 1, 17) + 0.5; });
    f_.reset(vcl::CreateForm<TFrmApurix>(nullptr));
  }
  void TearDown() override {
    f_.reset();
    vcl::SetClockSource(nullptr);
    vcl::SetInstallDir("");
  }
  PastaTemp pasta_;
  vcl::TScriptedUIDriver ui_;
  std::unique_ptr<TFrmApurix> f_;
};

TEST_F(GeradorTela, PartidaSemBancoEPeriodoPadrao) {
  EXPECT_EQ(f_->CbEmpresa->Items().Count(), 0);
  EXPECT_FALSE(f_->TabelasCriadas);
  EXPECT_EQ(f_->dtEntIni->Text(), "01/12/2023");  // January: December of the year before
  EXPECT_EQ(f_->dtEntFim->Text(), "31/12/2023");
  EXPECT_EQ(f_->DtInv->Text(), "17/01/2024");
  EXPECT_FALSE(f_->DtInv->Enabled());
  EXPECT_TRUE(vcl::DirectoryExists(pasta_ / "Logs"));
  EXPECT_EQ(f_->Caption(), "Exportação SPED Fiscal - Quelvo Sistemas");
  EXPECT_TRUE(f_->CbC100->Checked() && f_->CbC400->Checked() && f_->CbC500->Checked() && f_->CbD100->Checked() &&
              f_->CbD500->Checked());
  EXPECT_FALSE(f_->CbE100->Checked() || f_->CbDup->Checked() || f_->Cb1601->Checked());
  EXPECT_EQ(f_->CbAtividade->ItemIndex(), 1);
  EXPECT_EQ(f_->cbCla_Industrial->Text(), "09 - Outros");
  f_->Show();  // the saved options need a connection: nothing is read
  EXPECT_EQ(f_->Width(), 755);
  EXPECT_EQ(f_->Height(), 435);
}

TEST_F(GeradorTela, ControlesDaTela) {
  // Driven as a user drives them: typing, leaving with Tab, entering, clicking.
  f_->Show();
  f_->SetActiveControl(f_->dtEntIni);
  f_->dtEntIni->SetText("15/02/2024");
  f_->PressKey(vcl::VK_TAB);
  EXPECT_EQ(f_->dtEntFim->Text(), "29/02/2024");
  f_->EdtArq->SetText("outro.txt");
  f_->SetActiveControl(f_->EdtArq);
  EXPECT_EQ(f_->EdtArq->Text(), "SPED_Fiscal_0224.txt");

  f_->CbInv->SetChecked(true);
  EXPECT_TRUE(f_->DtInv->Enabled());
  f_->cbK100C->SetChecked(true);
  EXPECT_TRUE(f_->DtInvK->Enabled());
  f_->cbK100C->SetChecked(false);
  EXPECT_FALSE(f_->DtInvK->Enabled());
  f_->CbC400->SetChecked(false);
  EXPECT_FALSE(f_->CbCaixa->Enabled());

  f_->CbE500->SetChecked(true);
  EXPECT_EQ(f_->CbAtividade->ItemIndex(), 0);
  f_->CbAtividade->SetItemIndex(1);
  f_->Cb1600->SetChecked(true);  // the same rule on the card box
  EXPECT_EQ(f_->CbAtividade->ItemIndex(), 0);

  f_->DefinePastaSPED();  // the start-up sets it once connected
  f_->SetActiveControl(f_->EdtLocal);
  f_->EdtLocal->SetText("  ");
  f_->PressKey(vcl::VK_TAB);
  EXPECT_EQ(f_->EdtLocal->Text(), f_->PastaSPED());
  EXPECT_EQ(f_->PastaSPED(), pasta_ / "SPED/");

  ui_.AnswerInput("/srv/fiscal/SPED_0224.txt");
  UserClick(f_->SpeedButton1);
  EXPECT_EQ(f_->EdtArq->Text(), "SPED_0224.txt");
  EXPECT_EQ(f_->EdtLocal->Text(), "/srv/fiscal/");
  ui_.CancelInput();
  UserClick(f_->SpeedButton1);
  EXPECT_EQ(f_->EdtArq->Text(), "SPED_0224.txt");
}

TEST_F(GeradorTela, GerarSemArquivoOuPastaNaoFazNada) {
  f_->EdtArq->SetText(" ");
  f_->Button1Click(nullptr);
  EXPECT_EQ(ui_.Last().Text, "Arquivo Inválido.");
  EXPECT_TRUE(f_->Button1->Enabled());
  f_->EdtArq->SetText("SPED.txt");
  f_->EdtLocal->SetText("");
  f_->Button1Click(nullptr);
  EXPECT_EQ(ui_.Last().Text, "Local Inválido.");
  EXPECT_TRUE(f_->Panel1->Enabled());
  EXPECT_FALSE(f_->ArquivoGerado());
}

TEST_F(GeradorTela, RegistrosDoBloco0SaoCriadosUmaVez) {
  TBloco_0& b0 = *f_->SPED->Bloco_0();
  f_->Grava0150("ab1", "Cliente", "1058", "11.222.333/0001-81", "isento ", "", "Rua", "1", "", "Centro", "2", "3550308");
  f_->Grava0150("AB1", "Outro", "", "", "", "", "", "", "", "", "", "");  // the same code in other letters
  f_->Grava0150("P2", "Pessoa", "1058", "529.982.247-25", "12.345", "ZF-1", "", "", "", "", "1", "x");
  auto& p = b0.Registro0001()->Registro0150;
  ASSERT_EQ(p.Count(), 2);
  EXPECT_EQ(p[0]->CNPJ, "11222333000181");
  EXPECT_EQ(p[0]->CPF, "");
  EXPECT_EQ(p[0]->IE, "");
  EXPECT_EQ(p[0]->COD_MUN, 3550308);
  EXPECT_EQ(p[1]->CPF, "52998224725");
  EXPECT_EQ(p[1]->IE, "12345");
  EXPECT_EQ(p[1]->SUFRAMA, "ZF1");
  EXPECT_EQ(p[1]->COD_MUN, 0);

  f_->Grava0190("UN", "UN");
  f_->Grava0190("KG", " Quilo ");
  f_->Grava0190("KG", "outra");
  auto& u = b0.Registro0001()->Registro0190;
  ASSERT_EQ(u.Count(), 2);
  EXPECT_EQ(u[0]->DESCR, "Descricao UN");
  EXPECT_EQ(u[1]->DESCR, "Quilo");

  // A conversion without its item goes under the last item; the item's own unit needs none.
  EXPECT_THROW(f_->Grava0220("X", "CX", "", "KG", "", "P", 12), EEfdApurixException);
  b0.Registro0200New()->COD_ITEM = "A";
  b0.Registro0200New()->COD_ITEM = "B";
  f_->Grava0220("A", "CX", "", "KG", "", "P", 12);
  f_->Grava0220("A", "CX", "", "KG", "", "P", 12);
  f_->Grava0220("Z", "DZ", "", "KG", "", "Q", 12);  // any other kind compares with the product's unit
  f_->Grava0220("B", "KG", "", "KG", "", "x", 1);
  auto& itens = b0.Registro0001()->Registro0200;
  ASSERT_EQ(itens[0]->Registro0220.Count(), 1);
  EXPECT_EQ(itens[0]->Registro0220[0]->UNID_CONV, "CX");
  EXPECT_EQ(itens[0]->Registro0220[0]->FAT_CONV, 12);
  ASSERT_EQ(itens[1]->Registro0220.Count(), 1);
  EXPECT_EQ(itens[1]->Registro0220[0]->UNID_CONV, "DZ");

  f_->Grava0450("D");
  f_->Grava0450("Q");
  f_->Grava0450("Q");
  f_->Grava0460("01");
  auto& inf = b0.Registro0001()->Registro0450;
  ASSERT_EQ(inf.Count(), 2);
  EXPECT_EQ(inf[0]->TXT, "DEVOLUÇÃO DE MERCADORIA");
  EXPECT_EQ(inf[1]->TXT, "");
  EXPECT_EQ(b0.Registro0001()->Registro0460[0]->TXT, "Observação Ajuste de ICMS");
  EXPECT_TRUE(f_->Locate2("0150", "Ab1", false));
  EXPECT_FALSE(f_->Locate2("C100", "1", false));
  EXPECT_FALSE(f_->Locate2("C100", "1", true));
  EXPECT_TRUE(f_->Locate2("c100", "1", true));
}

TEST_F(GeradorTela, ApuracaoDoICMSEDoIPI) {
  struct {
    TDateTime fim;
    double debitos, creditos;
    const char* vencimento;
    const char* mesRef;
  } casos[] = {
      {Data(2024, 11, 30), 1500, 1000, "10/12/2024", "112024"},
      {Data(2025, 7, 31), 1000.5, 0, "11/08/2025", "072025"},
      {Data(2025, 7, 31), 1000, 1000, nullptr, nullptr},  // nothing due: no E116
  };
  for (const auto& c : casos) {
    TFrmApurix f(nullptr);
    f.dtEntIni->SetDate(vcl::StartOfTheMonth(c.fim));
    f.dtEntFim->SetDate(c.fim);
    f.ApuracaoICMS_E100(Cur(c.debitos * 0.8), Cur(c.creditos), Cur(c.debitos * 0.2), Cur(0));
    f.GravaApuracaoICMS();
    const auto* e110 = f.SPED->Bloco_E()->RegistroE001()->RegistroE100[0]->RegistroE110();
    const double saldo = c.debitos - c.creditos;
    EXPECT_EQ(e110->VL_SLD_APURADO, Cur(saldo > 0 ? saldo : 0));
    EXPECT_EQ(e110->VL_ICMS_RECOLHER, e110->VL_SLD_APURADO);
    if (!c.vencimento) {
      EXPECT_EQ(e110->RegistroE116.Count(), 0);
      continue;
    }
    ASSERT_EQ(e110->RegistroE116.Count(), 1);
    EXPECT_EQ(vcl::DateToStr(e110->RegistroE116[0]->DT_VCTO), c.vencimento);
    EXPECT_EQ(e110->RegistroE116[0]->MES_REF, c.mesRef);
    EXPECT_EQ(e110->RegistroE116[0]->COD_REC, "144910014");
  }

  TFrmApurix f(nullptr);
  f.BuscaTotalNotaE500("5101", "50", 0, 100, 10);
  f.BuscaTotalNotaE500("5101", "50", 0, 50, 5);
  f.BuscaTotalNotaE500("5101", "99", 0, 1, 1);
  f.BuscaTotalNotaE500("5101", "", 0, 1, 1);
  f.ApuracaoIPI_E500(Cur(50), Cur(0));
  f.ApuracaoIPI_E500(Cur(0), Cur(80));
  f.GravaApuracaoIPI();
  const auto* e500 = f.SPED->Bloco_E()->RegistroE001()->RegistroE500[0];
  ASSERT_EQ(e500->RegistroE510.Count(), 2);
  EXPECT_EQ(e500->RegistroE510[0]->VL_BC_IPI, Cur(150));
  EXPECT_EQ(e500->RegistroE510[0]->VL_IPI, Cur(15));
  EXPECT_EQ(e500->RegistroE520[0]->VL_SC_IPI, Cur(30));
  EXPECT_EQ(e500->RegistroE520[0]->VL_SD_IPI, Cur(0));
  f.ApuracaoIPI_E500(Cur(60), Cur(0));  // debits 110, credits 80
  f.GravaApuracaoIPI();
  const auto* e520 = f.SPED->Bloco_E()->RegistroE001()->RegistroE500[1]->RegistroE520[0];
  EXPECT_EQ(e520->VL_SC_IPI, Cur(0));
  EXPECT_EQ(e520->VL_SD_IPI, Cur(30));
}

TEST_F(GeradorTela, ConferenciaContraOArquivoDeRegras) {
  f_->DefinePastaSPED();
  std::ofstream(pasta_ / "SPED/regras_sped.xml") << R"(<?xml version="1.0" encoding="UTF-8"?>
<regras><bloco id="C"><registro id="C100">
  <campo id="COD_PART" n="4" tipo="C" obrigatorio="1" rotulo="P"/>
  <campo id="COD_MOD" n="5" tipo="C" tamanho="2" obrigatorio="1" rotulo="M"><valores-validos valores="#01;#55"/></campo>
  <campo id="VL_DOC" n="12" tipo="N" tamanho="6" obrigatorio="1" rotulo="V"><validador id="REGRA_MAIOR_ZERO"/></campo>
  <campo id="SER" n="7" tipo="C" rotulo="S"/>
  <registro id="C500"><campo id="IND_OPER" n="2" tipo="N" obrigatorio="1" rotulo="O"><valores-validos valores="0=Entrada;1=Saída"/></campo>
    <campo id="COD_PART" n="4" tipo="C" obrigatorio="1" rotulo="P"/></registro>
</registro></bloco>
<bloco id="9"><registro id="9999"><campo id="QTD_LIN" n="2" tipo="N" obrigatorio="1" rotulo="Q"><validador id="REGRA_MAIOR_ZERO"/></campo></registro></bloco>
</regras>)";
  f_->CarregaRegras();
  ASSERT_EQ(f_->CDSTabErros.size(), 6u);  // the series rule is neither mandatory, numeric nor listed
  EXPECT_EQ(f_->CDSTabErros[1].DSVALIDACAO, "#01;#55");
  EXPECT_EQ(f_->CDSTabErros[3].NRREGISTRO, "C500");
  EXPECT_EQ(f_->CDSTabErros[3].DSVALIDACAO, "0;1;");

  std::ofstream(pasta_ / "SPED/t.txt", std::ios::binary)
      << "|C100|0|1|P1|55|00|001|1||||0,00|\r\n"      // 0,00 with the validator
      << "|C100|0|1|P1|04|00|001|2||||-1,00|\r\n"     // invalid model; negative value only
      << "|C100|0|1|P1|550|00|001|3||||1234567|\r\n"  // sizes before the lists
      << "|C100|0|1||55|02|001|4||||||\r\n"           // cancelled: no participant, no value
      << "|C500|0|1|||\r\n"                           // inbound bill: nothing mandatory
      << "|C500|2|1|||\r\n"
      << "|9999|0|\r\n";                              // the last line too
  f_->EdtLocal->SetText((pasta_.dir / "SPED").string());
  f_->EdtArq->SetText("t.txt");
  f_->ArqLog(pasta_ / "Logs/erros.txt");
  f_->ConfereArquivo();
  const auto log = LeLinhas(pasta_ / "Logs/erros.txt");
  std::vector<std::string> erros;
  for (size_t i = 0; i < log.size(); ++i)
    if (log[i].rfind("Registro : ", 0) == 0) erros.push_back(log[i] + " / " + log[i + 4] + " / " + log[i + 6]);
  EXPECT_EQ(erros, (std::vector<std::string>{
                       "Registro : C100  (Linha : 1) / Número do Campo : 12 Campo :VL_DOC / Erro : Valor deve maior que zero para o Campo",
                       "Registro : C100  (Linha : 2) / Número do Campo : 5 Campo :COD_MOD / Erro : Valor inválido para o Campo",
                       "Registro : C100  (Linha : 2) / Número do Campo : 12 Campo :VL_DOC / Erro : Valor não pode ser negativo",
                       "Registro : C100  (Linha : 3) / Número do Campo : 5 Campo :COD_MOD / Erro : Tamanho do campo maior que o permitido",
                       "Registro : C100  (Linha : 3) / Número do Campo : 12 Campo :VL_DOC / Erro : Tamanho do campo maior que o permitido",
                       "Registro : C500  (Linha : 6) / Número do Campo : 2 Campo :IND_OPER / Erro : Valor inválido para o Campo",
                       "Registro : 9999  (Linha : 7) / Número do Campo : 2 Campo :QTD_LIN / Erro : Valor deve maior que zero para o Campo",
                   }));
  EXPECT_EQ(log[2], "|C100|0|1|P1|55|00|001|1||||0,00|");
  EXPECT_EQ(log[7], "Conteúdo Atual :0,00");
  EXPECT_EQ(log[10], std::string(77, '='));
}
