// The boleto issue screen on the seeded company: three open instalments selected and moved into
// the issue list, the Bradesco account's numbers assigned while another station holds the sequence,
// the printed PDF with each digitable line, the e-mail queue with one PDF per recipient, and a failed
// run that keeps no number. The nosso número rules and the claims of two stations at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "Boleto/NossoNumero.h"
#include "Faturamento.h"
#include "Funcoes/Arquivos.h"
#include "Funcoes/Login.h"
#include "VXDatabase.h"
#include "support/pdftexto.h"
#include "vcl/forms.h"
#include "vcl/menus.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using vcl::String;

namespace {

TEST(NossoNumero, DerivedFromTheInstalmentNumber) {
  struct Caso {
    const char* numero;
    const char* convenio;
    const char* esperado;
  };
  for (const Caso& c : {Caso{"001234-1/3", "1234567", "0000023413"}, Caso{"001234-1/3", "123456", "23413"},
                        Caso{"001234-1/3", "1234", "0023413"}, Caso{"001234-1/3", "12345", "23413"},
                        Caso{"12", "1234567", "0000000012"}, Caso{"ISENTO-9", "", "ENTO9"}})
    EXPECT_EQ(boleto::NossoNumeroDaDuplicata(c.numero, c.convenio), c.esperado) << c.numero << " " << c.convenio;
}

}  // namespace

class RelBloquetoTest : public FaturamentoTest {
protected:
  void SetUp() override {
    FaturamentoTest::SetUp();
    if (IsSkipped()) return;
    UsaRelatorios();
    const auto bin = std::filesystem::path(std::string(vcl::ExtractFilePath(vcl::ExeName())));
    std::filesystem::create_symlink(bin / "VXBOLETO.so", std::filesystem::path(pasta) / "VXBOLETO.so");
    std::filesystem::create_directories(pasta + "/Relatorio/Imagens");
    vcl::WriteFileBytes(pasta + "/Relatorio/Imagens/237.bmp", "BM");
    for (const char* s : {
             "INSERT INTO CADBAN_001 (BANCO, NOME_BANCO) VALUES ('237', 'BANCO BRADESCO')",
             "INSERT INTO CADCONTA_001 (CONTA, CODIGO, BANCO, AGENCIA, EMPRESA, PADRAO, NR_BANCO) VALUES ('12345', "
             "'001', '237', '1234-5', 'MALHARIA MODELO LTDA', 'S', '1000')",
             "UPDATE CADCONTA_001 SET CNPJ = (SELECT EMP_CNPJ FROM EMPRESA WHERE EMP_PAT = '_001')",
             "INSERT INTO CARTEIRA_001 (CARTEIRA, CONTA, BANCO, GERA_NOSSO, SITUA_BCO, TP_COB, TIPO, MULTA, DESCRICAO2, "
             "DESCRICAO3, IMP_BOLETO) VALUES ('09', '12345', '237', 'S', 'F1', '3', 'DM', 2, "
             "'APOS O VENCIMENTO MULTA DE R$ {VALORMULTA}', 'NAO RECEBER APOS 30 DIAS', 'N')",
             "INSERT INTO CONTATO_001 (TIPO, NOME, CODCLI, EMAIL) VALUES ('3', 'FINANCEIRO', '00101', "
             "'financeiro@parana.com.br')",
             "UPDATE ENTIDADE_001 SET EMAIL = 'modas@curitiba.com.br', CEP_COB = '80010000', END_COB = 'AV. SETE', "
             "NUM_COB = '700' WHERE CODCLI = '00102'",
         })
      Sql(s);
    Duplicata("000101-1", "00101", "2024-03-01", "2024-04-15", 100);
    Duplicata("000101-2", "00101", "2024-03-02", "2024-05-15", 250.5);
    Duplicata("000102-1", "00102", "2024-03-03", "2025-03-10", 80);  // due after the factor's restart
    Duplicata("000103-1", "00101", "2024-03-04", "2024-06-15", 40, "777");
  }
  void TearDown() override {
    vcl::ReportServices().Print = nullptr;
    vcl::ReportServices().Preview = nullptr;
    Funcoes::SetAbreDocumento(nullptr);
    FaturamentoTest::TearDown();
  }
  void Duplicata(const std::string& numero, const std::string& cli, const std::string& emissao,
                 const std::string& vencto, double valor, const std::string& nrbanco = "") {
    Sql("INSERT INTO RECEBER_001 (NUMERO, FATURA, CODCLI, VALOR2, VALOR, VALOR_PAGO, JUROS, DESCONTO, VAL_DEV, "
        "DT_EMISSAO, DT_VENCTO, STATUS, TAXA, BORDERO, VEZES, NRBANCO) VALUES ('" + numero + "', '" +
        numero.substr(0, 6) + "', '" + cli + "', " + std::to_string(valor) + ", " + std::to_string(valor) +
        ", 0, 0, 0, 0, '" + emissao + "', '" + vencto + "', 'N', 3, 0, 0, '" + nrbanco + "')");
  }
  vcl::TForm* Abre() {
    Entra("MASTER");
    vcl::TForm* f = AbreTela("modBilling", "TFmRelBloqueto");
    EXPECT_NE(f, nullptr) << Mensagens();
    return f;
  }
  // The three open titles without number moved into the issue list.
  void Seleciona(vcl::TForm* f) {
    Clica(f, "btnExecutaSQL");
    vcl::TClientDataSet* q = Dados(f, "Qry");
    ASSERT_EQ(q->RecordCount(), 3) << Mensagens() << Linhas("SELECT NUMERO, STATUS, DT_EMISSAO, VALOR2, NRBANCO FROM RECEBER_001");
    for (q->First(); !q->Eof(); q->Next()) {
      q->Edit();
      q->FieldByName("SEL")->SetAsString("S");
      q->Post();
    }
    ClicaNaAba(f, "BitBtn3");
    EXPECT_EQ(Dados(f, "tbRelatorio")->RecordCount(), 3);
    EXPECT_EQ(Dados(f, "Qry")->RecordCount(), 0);
  }
  std::string Numeros() {
    return Linhas("SELECT NUMERO, NRBANCO, BANCO, VEZES, SITUACAO FROM RECEBER_001 ORDER BY NUMERO");
  }
  std::string ListaNr(vcl::TForm* f) {
    std::string r;
    auto* t = Dados(f, "tbRelatorio");
    for (t->First(); !t->Eof(); t->Next()) r += std::string(t->FieldByName("NrBanco")->AsString()) + ";";
    return r;
  }
};

// Selection, the account's defaults, a failed print that keeps nothing, the print while another
// station holds the sequence, and the e-mails queued per recipient with their PDF.
TEST_P(RelBloquetoTest, SelecionaNumeraImprimeEEnfileira) {
  if (!vxtest::HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  vcl::TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Seleciona(f);
  EXPECT_EQ(Comp<vcl::TCustomEdit>(f, "EdtConta")->Text(), "12345");
  EXPECT_EQ(Comp<vcl::TCustomEdit>(f, "edtCodBanco")->Text(), "237");
  EXPECT_EQ(Comp<vcl::TCustomEdit>(f, "edtNomBanco")->Text(), "BANCO BRADESCO");
  EXPECT_EQ(Comp<vcl::TCustomEdit>(f, "CbCarteira")->Text(), "09");
  EXPECT_TRUE(Comp<vcl::TCheckBox>(f, "CbGeraNossoNumero")->Checked());
  EXPECT_EQ(Comp<vcl::TComboBox>(f, "CbLayout")->Text(), "Boleto VX");
  EXPECT_EQ(Numero(f, "EdtValorTotal"), 430.5);
  EXPECT_EQ(Numero(f, "EdtNrDuplicatas"), 3);
  const std::string antes = Numeros();

  // The printer fails after the numbers were taken: nothing of the run stays.
  vcl::ReportServices().Print = [](const vcl::TprPrintJob&) { throw vcl::Exception("Impressora desligada"); };
  size_t desde = driver->Shown.size();
  ClicaNaAba(f, "BtnImprimir");
  EXPECT_NE(Mensagens(desde).find("Impressora desligada"), std::string::npos) << Mensagens(desde);
  EXPECT_EQ(Numeros(), antes);
  EXPECT_EQ(Valor("SELECT NR_BANCO FROM CADCONTA_001"), "1000");
  EXPECT_EQ(ListaNr(f), ";;;");

  // Another station takes two numbers of the account while the user prints: it holds the sequence
  // until it commits, and the screen continues after it.
  std::vector<String> impressos;
  vcl::ReportServices().Print = [&](const vcl::TprPrintJob& j) {
    const String copia = pasta + "/impresso.pdf";
    vcl::WriteFileBytes(copia, vcl::ReadFileBytes(j.FileName));
    impressos.push_back(copia);
  };
  std::atomic<bool> travado{false};
  std::vector<String> daOutra;
  std::string erroOutra;
  std::thread outra([&] {
    try {
      auto con = NovaConexao();  // a station's connection: its operation commits at its end
      TVXOperacao op(*con);
      boleto::TravaSequencias(*con, "_001", "12345", "09");
      travado = true;
      for (int i = 0; i < 2; ++i) daOutra.push_back(boleto::ProximoNossoNumero(*con, "_001", "12345", "09", "", "X"));
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      con->CommitRetaining();
    } catch (const std::exception& e) {
      erroOutra = e.what();
      travado = true;
    }
  });
  while (!travado) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  desde = driver->Shown.size();
  ClicaNaAba(f, "BtnImprimir");
  outra.join();
  ASSERT_EQ(erroOutra, "");
  EXPECT_EQ(daOutra, (std::vector<String>{"1001", "1002"}));
  EXPECT_EQ(Mensagens(desde), "");
  EXPECT_EQ(Numeros(), "000101-1|1003|237|1|F1\n000101-2|1004|237|1|F1\n000102-1|1005|237|1|F1\n000103-1|777||0|\n");
  EXPECT_EQ(Valor("SELECT NR_BANCO FROM CADCONTA_001"), "1005");
  EXPECT_EQ(Valor("SELECT NR_BANCO FROM CARTEIRA_001"), "1005");
  EXPECT_EQ(ListaNr(f), "1003;1004;1005;");
  ASSERT_EQ(impressos.size(), 1u);
  const String texto = vxtest::PdfText(impressos[0]);
  for (const char* parte : {"23791.23405 90000.000100 03001.234503 8 96870000010000",
                            "23791.23405 90000.000100 04001.234501 6 97170000025050",
                            "23791.23405 90000.000100 05001.234508 6 10160000008000", "09/00000001005-P",
                            "APOS O VENCIMENTO MULTA DE R$ 2,00", "MALHARIA MODELO LTDA", "MODAS CURITIBA ME"})
    EXPECT_NE(texto.find(parte), String::npos) << parte << "\n" << texto;
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM LOG WHERE DESCRICAO LIKE 'ATUALIZACAO DE NOSSO NUMERO%'"), "3\n");

  // The e-mails: one per recipient and tax id, the group's boletos in one PDF; the numbers are
  // recorded again.
  Sql("UPDATE ACESSO_USUARIOS SET EMAIL = 'cobranca@malharia.com.br', SERVIDOR = 'smtp.malharia.com.br', PORTA = 587, "
      "USUARIO_EMAIL = 'cobranca@malharia.com.br' WHERE CODIGO = '" + std::string(Funcoes::vUsuarioCodigo) + "'");
  desde = driver->Shown.size();
  ClicaNaAba(f, "BitBtn6");
  EXPECT_EQ(Mensagens(desde), "Email adicionado na fila de envio com sucesso.\n");
  EXPECT_EQ(Linhas("SELECT DSDESTINOS, DSASSUNTO, IDSTATUS FROM EMAILS ORDER BY NUM_EMAIL"),
            "financeiro@parana.com.br|Boleto de Cobrança - MALHARIA MODELO LTDA|0\n"
            "modas@curitiba.com.br|Boleto de Cobrança - MALHARIA MODELO LTDA|0\n");
  EXPECT_EQ(Valor("SELECT MAX(VEZES) FROM RECEBER_001"), "2");
  const std::string corpo = Valor("SELECT DSCORPO FROM EMAILS ORDER BY NUM_EMAIL");
  EXPECT_NE(corpo.find("000101-2"), std::string::npos) << corpo;
  EXPECT_EQ(corpo.find("000102-1"), std::string::npos) << corpo;
  const std::string anexos = Linhas("SELECT NUM_EMAIL, DSANEXOS FROM EMAILS ORDER BY NUM_EMAIL");
  std::vector<std::string> pdfs;
  for (const auto& e : std::filesystem::recursive_directory_iterator(pasta))
    if (e.path().extension() == ".pdf" && e.path().filename().string().rfind("Boleto_", 0) == 0)
      pdfs.push_back(e.path().string());
  ASSERT_EQ(pdfs.size(), 2u) << anexos;
  std::sort(pdfs.begin(), pdfs.end());
  std::string todos;
  for (const auto& p : pdfs) todos += vxtest::PdfText(p) + "\n----\n";
  for (const char* linha : {"23791.23405 90000.000100 03001.234503 8 96870000010000",
                            "23791.23405 90000.000100 04001.234501 6 97170000025050",
                            "23791.23405 90000.000100 05001.234508 6 10160000008000"})
    EXPECT_NE(todos.find(linha), std::string::npos) << linha << "\n" << todos;
}

// One PDF per title handed to the workstation; a layout of the outside engine without equivalent and
// an issue without portfolio only say why.
TEST_P(RelBloquetoTest, PdfPorTituloELeiautesSemEquivalente) {
  vcl::TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Seleciona(f);
  std::vector<String> abertos;
  Funcoes::SetAbreDocumento([&](const String& a) { abertos.push_back(vcl::ExtractFileName(a)); });
  size_t desde = driver->Shown.size();
  ClicaNaAba(f, "BtnGeraPDF");
  EXPECT_EQ(Mensagens(desde), "Processo concluído.\n");
  EXPECT_EQ(abertos, (std::vector<String>{"0001011-1001.pdf", "0001012-1002.pdf", "0001021-1003.pdf"}));

  // The issue list is editable: a company typed into it never reaches a statement.
  auto* lista = Dados(f, "tbRelatorio");
  lista->Last();
  lista->Edit();
  lista->FieldByName("Empresa")->SetAsString("_0;");
  lista->Post();
  abertos.clear();
  desde = driver->Shown.size();
  ClicaNaAba(f, "BtnGeraPDF");
  EXPECT_NE(Mensagens(desde).find("Empresa inválida na duplicata 000102-1: _0;"), std::string::npos) << Mensagens(desde);
  EXPECT_TRUE(abertos.empty());
  EXPECT_EQ(Valor("SELECT MAX(VEZES) FROM RECEBER_001"), "1");
  lista->Edit();
  lista->FieldByName("Empresa")->SetAsString("_001");
  lista->Post();

  // The issue list's listing, graphic kind chosen in the print-mode box.
  Parametro("SIS", 20, "S");
  driver->AnswerModal([](vcl::TCustomForm& m) {
    EXPECT_EQ(m.Caption(), "Modo de Impressão");
    vcl::UserClick(dynamic_cast<vcl::TControl*>(m.FindComponent("btOk")));
  });
  ClicaNaAba(f, "btnImp");
  auto* rep = Comp<vcl::TprReport>(f, "prReport");
  std::string listagem;
  for (int p = 0; p < rep->GetEndPagesCount(); ++p)
    for (auto& o : rep->GetEndPage(p).Objects) listagem += o.GetText() + "\n";
  for (const char* parte : {"EMISSÃO DE BOLETOS", "000102-1", "MODAS CURITIBA ME", "1003", "430,50", "Títulos: 3"})
    EXPECT_NE(listagem.find(parte), std::string::npos) << parte << "\n" << listagem;

  auto* layout = Comp<vcl::TComboBox>(f, "CbLayout");
  layout->SetItemIndex(layout->Items().IndexOf("Personalizado"));
  desde = driver->Shown.size();
  ClicaNaAba(f, "BtnImprimir");
  ClicaNaAba(f, "BtnGeraPDF");
  EXPECT_EQ(Mensagens(desde),
            "Leiaute Personalizado não disponível. Utilize o leiaute Boleto VX.\n"
            "Funcionalidade não disponível para o leiaute CobreBem. Impossível continuar.\n");
  // The bank's pre-printed form: one form of 24 lines per title on the text printer.
  int previas = 0;
  vcl::ReportServices().Preview = [&](vcl::TprCustomReport&, bool) { ++previas; };
  layout->SetItemIndex(layout->Items().IndexOf("Pre-Impresso"));
  desde = driver->Shown.size();
  ClicaNaAba(f, "BtnImprimir");
  EXPECT_EQ(Mensagens(desde), "");
  EXPECT_EQ(previas, 1);
  const std::string formularios(Comp<vcl::TprTxReport>(f, "prTxReport")->ExportText());
  for (const char* parte : {"000101-1", "000101-2", "000102-1", "MODAS CURITIBA ME", "250,50", "15/04/2024", "1003"})
    EXPECT_NE(formularios.find(parte), std::string::npos) << parte << "\n" << formularios;
  EXPECT_EQ(std::count(formularios.begin(), formularios.end(), '\f'), 3) << formularios;

  Comp<vcl::TCustomEdit>(f, "CbCarteira")->SetText("");
  desde = driver->Shown.size();
  ClicaNaAba(f, "BitBtn6");
  EXPECT_EQ(Mensagens(desde), "Conta ou Carteira Inválida.\n");
  EXPECT_EQ(Valor("SELECT NR_BANCO FROM CADCONTA_001"), "1003");
}

// A fresh install has no bank logo files: the slips are still made, with the bank's name in its place.
TEST_P(RelBloquetoTest, SemLogotipoOBoletoSaiComONomeDoBanco) {
  std::filesystem::remove(pasta + "/Relatorio/Imagens/237.bmp");
  vcl::TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Seleciona(f);
  std::vector<String> abertos;
  Funcoes::SetAbreDocumento([&](const String& a) { abertos.push_back(a); });
  const size_t desde = driver->Shown.size();
  ClicaNaAba(f, "BtnGeraPDF");
  EXPECT_EQ(Mensagens(desde), "Processo concluído.\n");
  ASSERT_EQ(abertos.size(), 3u);
  const std::string texto = vxtest::PdfText(abertos[0]);
  EXPECT_NE(texto.find("23791.23405 90000.000100"), std::string::npos) << texto;
}

// The invoice issue screen hands its invoice to the boleto screen: with the default account and its
// portfolio the invoice's boletos print and the boleto screen closes; without a default account it
// stays open on the account; a cancelled invoice's e-mail is refused.
TEST_P(RelBloquetoTest, BoletoPelaTelaDeEmissaoDaNota) {
  Sql("UPDATE EMPRESA SET EMP_REGIME_TRIB = '3' WHERE EMP_PAT = '_001'");
  Sql("INSERT INTO NOTA_001 (FATURA, CODCLI, DT_EMISSAO, IMPRESSO, VALOR) VALUES ('000101', '00101', CURRENT_DATE, "
      "'N', 350.5)");
  Sql("INSERT INTO NOTA_001 (FATURA, CODCLI, DT_EMISSAO, IMPRESSO, VALOR) VALUES ('000102', '00102', CURRENT_DATE, "
      "'C', 80)");
  int impressos = 0;
  vcl::ReportServices().Print = [&](const vcl::TprPrintJob&) { ++impressos; };
  Entra("MASTER");
  vcl::TForm* f = AbreTela("modBilling", "TfmFatImpressao");
  ASSERT_NE(f, nullptr) << Mensagens();
  Comp<vcl::TComboBox>(f, "CbStatus")->SetItemIndex(6);  // all invoices, cancelled ones too
  Foca(f, "EdtNF");
  Foca(f, "DBGrid1");  // leaving a filter reloads the list
  vcl::TClientDataSet* lista = Dados(f, "TbNota");
  ASSERT_TRUE(lista->Locate("Fatura", vcl::Variant(String("000102"))));
  size_t desde = driver->Shown.size();
  ClicaNaAba(f, "btnEmailBoleto");
  EXPECT_EQ(Mensagens(desde), "Nota Fiscal Cancelada ou Denegada. Impossível continuar.\n");
  EXPECT_EQ(vcl::Application->FindComponent("FmRelBloqueto"), nullptr);

  ASSERT_TRUE(lista->Locate("Fatura", vcl::Variant(String("000101"))));
  desde = driver->Shown.size();
  Menu(f, "ImprimirBoleto1");
  EXPECT_EQ(Mensagens(desde), "");
  EXPECT_EQ(impressos, 1);
  EXPECT_EQ(Numeros(), "000101-1|1001|237|1|F1\n000101-2|1002|237|1|F1\n000102-1|||0|\n000103-1|777||0|\n");
  auto* b = dynamic_cast<vcl::TForm*>(vcl::Application->FindComponent("FmRelBloqueto"));
  EXPECT_TRUE(b == nullptr || !b->Visible());  // closed after the print

  vcl::Application->ProcessMessages();  // the closed screen is released
  Sql("UPDATE CADCONTA_001 SET PADRAO = 'N'");
  desde = driver->Shown.size();
  Menu(f, "ImprimirBoleto1");
  EXPECT_EQ(Mensagens(desde), "");
  EXPECT_EQ(impressos, 1);
  b = dynamic_cast<vcl::TForm*>(vcl::Application->FindComponent("FmRelBloqueto"));
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->Visible());
  EXPECT_EQ(Comp<vcl::TCustomEdit>(b, "EdtConta")->Text(), "");
  EXPECT_EQ(Dados(b, "tbRelatorio")->RecordCount(), 2);
  b->Close();
  f->Close();
}

// "Todas empresas": the titles of every company of the user are listed with their company, and the
// issue numbers and records each title in its own company's tables.
TEST_P(RelBloquetoTest, TodasAsEmpresas) {
  {
    static const auto esquema =
        EsquemaDe({"RECEBER", "ENTIDADE", "CADBAN", "TABSIT", "CADCEP", "CIDADE", "NOTA", "HISTCP", "BORDERO",
                   "CADCONTA", "CARTEIRA", "CONTATO"});
    auto con = Connect();
    vx_datacore::InstalaBanco(*con, "002", esquema);
    con->DefaultTransaction().Commit();
    con->Close();
  }
  Sql("INSERT INTO ENTIDADE_002 (CODCLI, NOME, CEP_COB, END_COB, NUM_COB) VALUES ('00009', 'CLIENTE DA FILIAL', "
      "'80010000', 'RUA XV', '10')");
  Sql("INSERT INTO RECEBER_002 (NUMERO, FATURA, CODCLI, VALOR2, VALOR, VALOR_PAGO, JUROS, DESCONTO, VAL_DEV, "
      "DT_EMISSAO, DT_VENCTO, STATUS, TAXA, BORDERO, VEZES, NRBANCO) VALUES ('000900-1', '000900', '00009', 70, 70, 0, "
      "0, 0, 0, '2024-03-05', '2024-07-15', 'N', 0, 0, 0, '')");
  int impressos = 0;
  vcl::ReportServices().Print = [&](const vcl::TprPrintJob&) { ++impressos; };
  vcl::TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Clica(f, "btnExecutaSQL");
  EXPECT_EQ(Dados(f, "Qry")->RecordCount(), 3);  // the current company's only
  Comp<vcl::TCheckBox>(f, "CbxTodasEmpresas")->SetChecked(true);
  Clica(f, "btnExecutaSQL");
  vcl::TClientDataSet* q = Dados(f, "Qry");
  ASSERT_EQ(q->RecordCount(), 4) << Mensagens();
  ASSERT_TRUE(q->Locate("NUMERO", vcl::Variant(String("000900-1"))));
  EXPECT_EQ(q->FieldByName("EMPRESA")->AsString(), "_002");
  EXPECT_EQ(q->FieldByName("NOME")->AsString(), "CLIENTE DA FILIAL");
  ClicaNaAba(f, "BitBtn4");
  EXPECT_EQ(Dados(f, "tbRelatorio")->RecordCount(), 4);
  Comp<vcl::TCustomEdit>(f, "EdtConta")->SetText("12345");  // "&Imp Todas" leaves the account to the user
  const size_t desde = driver->Shown.size();
  ClicaNaAba(f, "BtnImprimir");
  EXPECT_EQ(Mensagens(desde), "");
  EXPECT_EQ(impressos, 1);
  EXPECT_EQ(Linhas("SELECT NUMERO, NRBANCO, BANCO, VEZES FROM RECEBER_002"), "000900-1|1004|237|1\n");
  EXPECT_EQ(Valor("SELECT NRBANCO FROM RECEBER_001 WHERE NUMERO = '000101-1'"), "1001");
}

// The filter searches: a code with its name beside it, a list of quoted codes built pick by pick and
// cleared by its button.
TEST_P(RelBloquetoTest, PesquisasDosFiltros) {
  InstalaPacote("modMasterData");  // the searches of customers and states
  Sql("DELETE FROM TABUF_001 WHERE CODIGO IN ('41', '42')");
  Sql("INSERT INTO TABUF_001 (CODIGO, SIGLA_EST, DESCRICAO, COD_PAIS) VALUES ('41', 'PR', 'PARANA', '1058')");
  Sql("INSERT INTO TABUF_001 (CODIGO, SIGLA_EST, DESCRICAO, COD_PAIS) VALUES ('42', 'SC', 'SANTA CATARINA', '1058')");
  vcl::TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Escolhe("CODCLI", "00102");
  Clica(f, "PqCliente");
  EXPECT_EQ(Comp<vcl::TCustomEdit>(f, "EdtCodCliente")->Text(), "00102") << Mensagens();
  EXPECT_EQ(Comp<vcl::TCustomEdit>(f, "EdtNomeCliente")->Text(), "MODAS CURITIBA ME");
  Escolhe("SIGLA_EST", "SC");
  Clica(f, "PqEstado");
  Clica(f, "btnExecutaSQL");
  EXPECT_EQ(Dados(f, "Qry")->RecordCount(), 0);  // the customer bills in Curitiba (PR)
  Escolhe("SIGLA_EST", "PR");
  Clica(f, "PqEstado");
  EXPECT_EQ(Comp<vcl::TCustomEdit>(f, "edtEstado")->Text(), "'SC','PR'") << Mensagens();
  Clica(f, "btnExecutaSQL");
  EXPECT_EQ(Dados(f, "Qry")->RecordCount(), 1);
  Clica(f, "spdEstadoClear");
  EXPECT_EQ(Comp<vcl::TCustomEdit>(f, "edtEstado")->Text(), "");
  Clica(f, "btnExecutaSQL");
  ASSERT_EQ(Dados(f, "Qry")->RecordCount(), 1);
  EXPECT_EQ(Dados(f, "Qry")->FieldByName("NUMERO")->AsString(), "000102-1");
}

// Two stations taking numbers of the same account at once never get the same one.
TEST_P(RelBloquetoTest, DuasEstacoesNuncaRepetemNumero) {
  const auto numeros = DuasEstacoes<String>([](TVXDatabase& con, int, std::vector<String>& saida) {
    con.Transaction()->AutoCommit = false;  // as a station's connection: the operation commits at its end
    for (int i = 0; i < 10; ++i) {
      TVXOperacao op(con);
      boleto::TravaSequencias(con, "_001", "12345", "09");
      saida.push_back(boleto::ProximoNossoNumero(con, "_001", "12345", "09", "", "X"));
      con.CommitRetaining();
    }
  });
  EXPECT_EQ(std::set<String>(numeros.begin(), numeros.end()).size(), 20u);
  EXPECT_EQ(Valor("SELECT NR_BANCO FROM CADCONTA_001"), "1020");
}

VX_DB_SERVERS(RelBloquetoTest);
