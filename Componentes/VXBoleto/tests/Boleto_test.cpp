#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"
#include "Biblioteca.h"
#include "Regras.h"
#include "support/pdftexto.h"
#include "vcl/paths.h"
#include "vcl/report.h"

using namespace vcl;
using namespace vxboleto;

namespace {

// ---------------------------------------------------------------- the national rules

TEST(BoletoRegras, CheckDigitsAndDueFactor) {
  EXPECT_EQ(Modulo10("261533"), 4);  // from the right 3x2=6, 3x1, 5x2=10 (1+0), 1, 6x2=12 (1+2), 2: 16 -> 4
  EXPECT_EQ(Modulo10("0"), 0);
  EXPECT_EQ(Modulo11("001"), '9');  // 1x2 = 2; 11 - 2 = 9: "001-9"
  EXPECT_EQ(Modulo11("077"), '9');  // 7x2 + 7x3 = 35, remainder 2
  EXPECT_EQ(Modulo11("12345600012"), '2');
  EXPECT_EQ(Modulo11("6"), 'X');  // 6x2 = 12, remainder 1: 11 - 1 = 10
  EXPECT_EQ(Modulo11("0"), '0');  // remainder 0: 11
  struct Fator {
    int a, m, d;
    const char* fator;
  };
  for (const Fator& f : std::initializer_list<Fator>{{2000, 7, 3, "1000"},
                                                     {2024, 3, 15, "9656"},
                                                     {2025, 2, 21, "9999"},
                                                     {2025, 2, 22, "1000"},  // the factor starts again
                                                     {2025, 2, 23, "1001"}})
    EXPECT_EQ(FatorVencimento(EncodeDate(f.a, f.m, f.d)), f.fator) << f.a << "-" << f.m << "-" << f.d;
  EXPECT_EQ(FatorVencimento(0), "0000");
  EXPECT_THROW(FatorVencimento(EncodeDate(2000, 7, 2)), EBoleto);
}

struct Exemplo {
  const char* nome;
  const char* banco;
  Conta conta;
  const char* nossoNumero;
  TDateTime vencimento;
  int64_t centavos;
  const char* campoLivre;
  const char* nossoImpresso;
  const char* codigoBarras;
  const char* linha;
};

// Worked by hand. Banco do Brasil, agreement of 7 digits, wallet 17, due 15/03/2024 (factor 9656),
// R$ 1.234,56: free field "000000" + agreement + sequence of 10 + wallet. The 43 digits
// 0019 9656 0000123456 0000001234567000000008917 weigh 2..9 from the right to a sum whose
// remainder by 11 is 8: check digit 11 - 8 = 3. First field 001900000: from the right 0,0,0,0,0
// (weights 2,1,2,1,2), 9x1, 1x2, 0, 0 make 11: digit 9, "00190.00009".
const Exemplo kExemplos[] = {
    {"BB convênio 7", "001", {"1234", "5", "99999", "0", "1234567", "17"}, "89", EncodeDate(2024, 3, 15), 123456,
     "0000001234567000000008917", "12345670000000089", "00193965600001234560000001234567000000008917",
     "00190.00009 01234.567004 00000.089177 3 96560000123456"},
    // The agreement in front of the sequence is dropped; the nosso número of 11 digits gets its
    // check digit printed (modulus 11: 141 leaves 9, 11 - 9 = 2). Due 22/02/2025: factor 1000.
    {"BB convênio 6", "001", {"1234", "5", "56789", "X", "123456", "18-019"}, "12345600012", EncodeDate(2025, 2, 22), 10050,
     "1234560001212340005678918", "12345600012-2", "00196100000000100501234560001212340005678918",
     "00191.23454 60001.212343 00056.789183 6 10000000010050"},
    {"BB convênio 4", "001", {"42", "", "1234", "", "1234", "11"}, "5678", EncodeDate(2025, 2, 21), 99,
     "1234000567800420000123411", "12340005678-5", "00194999900000000991234000567800420000123411",
     "00191.23405 00567.800420 00001.234111 4 99990000000099"},
    // Banco Inter: branch 0001, wallet 112, operation 1234567 and the 11-digit number the bank issued.
    {"Inter", "077", {"0001", "9", "", "", "1234567", "112"}, "00012345678", EncodeDate(2024, 12, 31), 250000,
     "0001112123456700012345678", "0001234567-8", "07791994700002500000001112123456700012345678",
     "07790.00116 12123.456704 00123.456782 1 99470000250000"},
    // No due date ("contra apresentação"): factor 0000.
    {"Sem vencimento", "001", {"1234", "", "1", "", "1234567", "17"}, "1", 0, 5000, "0000001234567000000000117",
     "12345670000000001", "00199000000000050000000001234567000000000117",
     "00190.00009 01234.567004 00000.001172 9 00000000005000"},
};

TEST(BoletoRegras, BarCodeAndDigitableLineOfEachBank) {
  for (const Exemplo& e : kExemplos) {
    const CampoLivre cl = String(e.banco) == "001" ? CampoLivreBancoDoBrasil(e.conta, e.nossoNumero)
                                                   : CampoLivreInter(e.conta, e.nossoNumero);
    EXPECT_EQ(cl.Campo, e.campoLivre) << e.nome;
    EXPECT_EQ(cl.NossoNumero, e.nossoImpresso) << e.nome;
    const String barra = CodigoBarras(e.banco, FatorVencimento(e.vencimento), e.centavos, cl.Campo);
    EXPECT_EQ(barra, e.codigoBarras) << e.nome;
    EXPECT_EQ(barra.size(), 44u);
    EXPECT_EQ(LinhaDigitavel(barra), e.linha) << e.nome;
  }
}

// The other banks of the collection files, each worked from the bank's published layout: the
// free field, the nosso número as printed (with its own check digit), the bar code and the line,
// with due dates on both sides of the factor's restart.
struct ExemploBanco {
  const char* nome;
  const char* banco;
  Conta conta;
  const char* nossoNumero;
  int ano;
  TDateTime vencimento;
  int64_t centavos;
  const char* campoLivre;
  const char* nossoImpresso;
  const char* codigoBarras;
  const char* linha;
};

const ExemploBanco kOutrosBancos[] = {
    // Santander: "9", beneficiary 1234567, number 123456789012 (modulus 11: remainder 8, digit 3),
    // IOF 0, wallet 101; due 21/02/2025 is the last factor before the restart.
    {"Santander 101", "033", {"1234", "", "", "", "1234567", "101"}, "123456789012", 0, EncodeDate(2025, 2, 21), 12345,
     "9123456712345678901230101", "123456789012-3", "03392999900000123459123456712345678901230101",
     "03399.12347 56712.345679 89012.301019 2 99990000012345"},
    {"Santander 102", "033", {"0001", "", "", "", "282033", "102"}, "5666124578002", 0, EncodeDate(2025, 3, 10), 100000,
     "9028203356661245780020102", "566612457800-2", "03395101600001000009028203356661245780020102",
     "03399.02827 03356.661243 57800.201022 5 10160000100000"},
    // Caixa SIGCB: beneficiary 005507 (digit 7), number 14 + 000000000001234 (digit 9) spread as
    // 000 1 000 4 000001234, field digit 2.
    {"Caixa", "104", {"1234", "", "", "", "005507", "RG"}, "1234", 0, EncodeDate(2024, 6, 28), 35090,
     "0055077000100040000012342", "14000000000001234-9", "10492976100000350900055077000100040000012342",
     "10490.05505 77000.100048 00000.123422 2 97610000035090"},
    {"Caixa 17 dígitos", "104", {"1234", "", "", "", "123456", "RG"}, "14999999999999999", 0, EncodeDate(2025, 2, 22), 100,
     "1234560999199949999999990", "14999999999999999-0", "10496100000000001001234560999199949999999990",
     "10491.23456 60999.199940 99999.999909 6 10000000000100"},
    // Bradesco: wallet 19 and number 00000000002 give the digit 8 (the bank's own example); wallet 09
    // and number 2 leave remainder 1: digit "P".
    {"Bradesco 19", "237", {"1234", "5", "7654321", "0", "", "19"}, "2", 0, EncodeDate(2024, 7, 1), 200000,
     "1234190000000000276543210", "19/00000000002-8", "23791976400002000001234190000000000276543210",
     "23791.23413 90000.000001 02765.432105 1 97640000200000"},
    {"Bradesco P", "237", {"0001", "", "123", "", "", "09"}, "2", 0, EncodeDate(2025, 2, 24), 1,
     "0001090000000000200001230", "09/00000000002-P", "23799100200000000010001090000000000200001230",
     "23790.00108 90000.000001 02000.012308 9 10020000000001"},
    // Itaú: branch 0057, account 12345, wallet 110, number 12345678: digit 8 (the bank's example);
    // wallet 126 leaves branch and account out of the number's digit.
    {"Itaú 110", "341", {"0057", "", "12345", "7", "", "110"}, "12345678", 0, EncodeDate(2024, 4, 30), 7550,
     "1101234567880057123457000", "110/12345678-8", "34197970200000075501101234567880057123457000",
     "34191.10121 34567.880058 71234.570001 7 97020000007550"},
    {"Itaú 126", "341", {"1565", "", "13877", "", "", "126"}, "1234", 0, EncodeDate(2025, 12, 31), 9999999999LL,
     "1260000123471565138771000", "126/00001234-7", "34193131299999999991260000123471565138771000",
     "34191.26002 00123.471567 51387.710000 3 13129999999999"},
    // Sicredi: cooperative 0165, post 02, beneficiary 12345; the sequence 123 issued in 2024 becomes
    // 24/200123 with digit 5. Without value the flag is 0.
    {"Sicredi", "748", {"0165", "", "", "", "02.12345", "1"}, "123", 2024, EncodeDate(2024, 5, 10), 15075,
     "1124200123501650212345108", "24/200123-5", "74891971200000150751124200123501650212345108",
     "74891.12420 00123.501652 02123.451086 1 97120000015075"},
    {"Sicredi sem valor", "748", {"0100", "", "", "", "0112345", "1"}, "24/200004", 2025, EncodeDate(2025, 2, 22), 0,
     "1124200004001000112345007", "24/200004-0", "74899100000000000001124200004001000112345007",
     "74891.12420 00004.001004 01123.450072 9 10000000000000"},
    // Sicoob: wallet 1, cooperative 4327, modality 01, client 1234567, number 21 (weights 3197: digit 9),
    // instalment 001.
    {"Sicoob", "756", {"4327", "", "", "", "1234567", ""}, "21", 0, EncodeDate(2024, 8, 20), 45000,
     "1432701123456700000219001", "0000021-9", "75696981400000450001432701123456700000219001",
     "75691.43279 01123.456707 00002.190015 6 98140000045000"},
    {"Sicoob dígito 0", "756", {"0001", "", "", "", "19", "1", "01"}, "1", 0, EncodeDate(2025, 3, 1), 1000,
     "1000101000001900000010001", "0000001-0", "75698100700000010001000101000001900000010001",
     "75691.00014 01000.001907 00000.100016 8 10070000001000"},
};

TEST(BoletoRegras, EachBanksFreeFieldNumberDigitBarCodeAndLine) {
  for (const ExemploBanco& e : kOutrosBancos) {
    const CampoLivre cl = CampoLivreBanco(e.banco, e.conta, e.nossoNumero, e.ano, e.centavos > 0);
    EXPECT_EQ(cl.Campo, e.campoLivre) << e.nome;
    EXPECT_EQ(cl.NossoNumero, e.nossoImpresso) << e.nome;
    const String barra = CodigoBarras(e.banco, FatorVencimento(e.vencimento), e.centavos, cl.Campo);
    EXPECT_EQ(barra, e.codigoBarras) << e.nome;
    EXPECT_EQ(LinhaDigitavel(barra), e.linha) << e.nome;
    EXPECT_TRUE(BancoAtendido(e.banco)) << e.nome;
  }
  // The two banks of the first table through the same entry.
  EXPECT_EQ(CampoLivreBanco("1", kExemplos[0].conta, "89").Campo, kExemplos[0].campoLivre);
  EXPECT_EQ(CampoLivreBanco("077", kExemplos[3].conta, "00012345678").Campo, kExemplos[3].campoLivre);
  EXPECT_FALSE(BancoAtendido("399"));
  EXPECT_THROW(CampoLivreBanco("399", {}, "1"), EBoleto);
  EXPECT_THROW(CampoLivreSicredi({"0165", "", "", "", "12345", "1"}, "1", 2024, true), EBoleto);  // no post
  EXPECT_THROW(CampoLivreItau({"0057", "", "123456", "", "", "110"}, "1"), EBoleto);              // account of 6
}

TEST(BoletoRegras, DataThatDoNotFitAreRefused) {
  auto erro = [](auto f) -> String {
    try {
      f();
    } catch (const EBoleto& e) {
      return e.what();
    }
    return "(sem erro)";
  };
  const Conta bb{"1234", "", "1", "", "1234567", "17"};
  EXPECT_EQ(erro([&] { CampoLivreBancoDoBrasil({"1234", "", "1", "", "12345", "17"}, "1"); }),
            "Convênio do Banco do Brasil deve ter 4, 6 ou 7 dígitos: 12345");
  EXPECT_EQ(erro([&] { CampoLivreBancoDoBrasil(bb, "99345678901"); }), "Nosso número 99345678901 maior que 10 dígitos");
  EXPECT_EQ(erro([&] { CampoLivreBancoDoBrasil({"1234", "", "1", "", "1234567", "175"}, "1"); }),
            "Carteira 175 maior que 2 dígitos");
  EXPECT_EQ(erro([&] { CampoLivreInter({"0001", "", "", "", "1234567", "112"}, "123456789012"); }),
            "Nosso número 123456789012 maior que 11 dígitos");
  EXPECT_EQ(erro([&] { CodigoBarras("001", "1000", 10000000000LL, String(25, '0')); }),
            "Valor do documento fora do limite do boleto");
}

// ---------------------------------------------------------------- the library through its interface

class BoletoLib : public ::testing::Test {
protected:
  void SetUp() override { lib = NovaBiblioteca(); }
  void TearDown() override {
    lib->Release();
    ReportServices().Print = nullptr;
  }
  static WideString W(const String& s) { return Utf8ToUtf16(s); }
  static String U(const WideString& s) { return Utf16ToUtf8(s); }
  String Erro() { return U(lib->Get_MensagemErro()); }
  // The beneficiary of a Banco do Brasil account with a 7-digit agreement, as the billing screen
  // sets it before the titles.
  void Cedente() {
    lib->SetaBanco(W("001"));
    lib->SetaBancoEmiteBoleto(0);
    lib->Set_NomeCedente(W("Malharia Vale Azul Ltda"));
    lib->Set_CNPJCedente(W("12.345.678/0001-90"));
    lib->Set_EnderecoCedente(W("Rua das Fiandeiras"));
    lib->Set_NumeroEndereco(W("100"));
    lib->Set_CidadeCedente(W("Blumenau"));
    lib->Set_UFCedente(W("SC"));
    lib->Set_Agencia(W("1234"));
    lib->Set_DigitoAgencia(W("5"));
    lib->Set_NumeroContaCorrente(W("99999"));
    lib->Set_DigitoContaCorrente(W("0"));
    lib->Set_CodigoCedente(W("1234567"));
    lib->Set_Convenio(W("1234567"));
  }
  void Titulo(const String& doc, const String& nosso, const String& venc, const String& valor) {
    lib->CriarTituloNaLista();
    lib->Set_Carteira(W("17"));
    lib->Set_NumeroDocumento(W(doc));
    lib->Set_NomeSacado(W("Confecções Ipê S.A."));
    lib->Set_CNPJSacado(W("98.765.432/0001-10"));
    lib->Set_EnderecoSacado(W("Av. Brasil 500"));
    lib->Set_CidadeSacado(W("Gaspar"));
    lib->Set_UFSacado(W("SC"));
    lib->Set_DataDocumento(W("01/03/2024"));
    lib->Set_DataVencimento(W(venc));
    lib->Set_ValorDocumento(W(valor));
    lib->Set_NossoNumero(W(nosso));
  }
  vxtest::TempDir pasta{"vx_boleto"};
  const String dir_ = pasta.Path();
  IVXoBoleto* lib = nullptr;
};

TEST_F(BoletoLib, PdfHoldsEachTitlesDigitableLineAndData) {
  if (!vxtest::HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  Cedente();
  Titulo("123/01-A", "89", "15/03/2024", "1234,56");
  lib->Set_Instrucao1(W("Não receber após 30 dias."));
  lib->Set_ValorJurosDia(W("0,41"));
  Titulo("124/01-A", "1", "", "50");
  lib->Set_EmailNomeArquivo(W(dir_ + "boletos.pdf"));
  lib->GeraPDF();
  ASSERT_EQ(Erro(), "");
  const String texto = vxtest::PdfText(dir_ + "boletos.pdf");
  for (const char* parte :
       {"00190.00009 01234.567004 00000.089177 3 96560000123456", "00190.00009 01234.567004 00000.001172 9 00000000005000",
        "001-9", "Banco do Brasil S.A.", "12345670000000089", "1.234,56", "15/03/2024", "Contra Apresentação", "123/01-A",
        "Malharia Vale Azul Ltda", "Confecções Ipê S.A.", "1234-5 / 00099999-0", "Não receber após 30 dias.",
        "Juros de mora de R$ 0,41 por dia de atraso.", "Recibo do Pagador", "Ficha de Compensação"})
    EXPECT_NE(texto.find(parte), String::npos) << parte << "\n" << texto;
  EXPECT_EQ(std::count(texto.begin(), texto.end(), '\f'), 2);  // one page per title
}

TEST_F(BoletoLib, PrintingGoesToThePrinterServiceAndErrorsBecomeTheErrorText) {
  std::vector<String> impressos;
  ReportServices().Print = [&](const TprPrintJob& j) { impressos.push_back(j.FileName); };
  lib->Imprimir();
  EXPECT_EQ(Erro(), "Nenhum boleto na lista");
  Cedente();
  Titulo("1", "5", "10/04/2024", "10");
  lib->Imprimir();
  EXPECT_EQ(Erro(), "");
  EXPECT_EQ(impressos.size(), 1u);

  struct Caso {
    std::function<void()> muda;
    const char* erro;
  };
  const Caso casos[] = {
      {[&] { lib->SetaBanco(W("399")); }, "Banco 399 não atendido pela biblioteca de boletos"},
      {[&] { lib->Set_DataVencimento(W("31/02/2024")); }, "Data de vencimento inválida: 31/02/2024 (documento 1)"},
      {[&] { lib->Set_ValorDocumento(W("dez")); }, "Valor do documento inválido: dez"},
      {[&] { lib->Set_Convenio(W("12345")); }, "Convênio do Banco do Brasil deve ter 4, 6 ou 7 dígitos: 12345"},
      {[&] { lib->Set_EmailNomeArquivo(W("")); }, "Nome do arquivo PDF não informado"},
  };
  for (const Caso& c : casos) {
    lib->LimpaBoletos();
    Cedente();
    lib->Set_EmailNomeArquivo(W(dir_ + "x.pdf"));
    Titulo("1", "5", "10/04/2024", "10");
    c.muda();
    lib->GeraPDF();
    EXPECT_EQ(Erro(), c.erro);
    EXPECT_FALSE(FileExists(dir_ + "x.pdf")) << c.erro;
  }
  lib->Set_NossoNumero(W("12A"));
  EXPECT_EQ(Erro(), "Nosso número inválido: 12A");
  lib->Set_Instrucao1(W("ok"));  // each reporting call starts clean
  EXPECT_EQ(Erro(), "");
  lib->EnviaEmail();
  EXPECT_NE(Erro(), "");
}

TEST_F(BoletoLib, TitleDataBelongToTheirTitleAndBeneficiaryDataToAll) {
  Cedente();
  lib->Set_LocalPagamento(W("Pagável em qualquer banco"));  // before the first title: the default
  Titulo("1", "5", "10/04/2024", "10");
  lib->Set_CidadeSacado(W("Indaial"));
  EXPECT_EQ(U(lib->Get_CidadeSacado()), "Indaial");
  EXPECT_EQ(U(lib->Get_LocalPagamento()), "Pagável em qualquer banco");
  Titulo("2", "6", "10/04/2024", "20");
  EXPECT_EQ(U(lib->Get_CidadeSacado()), "Gaspar");
  EXPECT_EQ(U(lib->Get_NomeCedente()), "Malharia Vale Azul Ltda");
  lib->Set_EmailPorta(587);
  lib->Set_EmailSSL(-1);
  EXPECT_EQ(lib->Get_EmailPorta(), 587);
  EXPECT_EQ(lib->Get_EmailSSL(), -1);
  EXPECT_EQ(lib->Get_EmailTLS(), 0);
  void* p = nullptr;
  EXPECT_EQ(lib->QueryInterface(IID_IVXoBoleto, &p), 0);
  EXPECT_EQ(p, lib);
  lib->Release();
}

TEST_F(BoletoLib, RemittanceFileFromItsTextTemplateAndOwnSlipLayouts) {
  WriteFileBytes(dir_ + "remessa.prt",
                 "report text\nencoding windows-1252\n"
                 "band title\n  memo col=0 text=\"0[Banco][PadLeft(IntToStr(NumeroRemessa), 6, '0')][Cedente.NomeCedente]\"\n"
                 "band detail dataset=Titulos\n  memo col=0 width=10 text=\"1[Titulos.NumeroDocumento]\"\n"
                 "  memo col=10 text=\"[Titulos.NossoNumero]|[Titulos.Aceite]\"\n");
  Cedente();
  lib->SetaLayoutRemessa(W(dir_ + "remessa.prt"));
  lib->Set_DirArqRemessa(W(dir_));
  lib->Set_NomeArqRemessa(W("CB010101.REM"));
  Titulo("10", "7", "10/04/2024", "10");
  lib->SetaAceite(W("N"));
  Titulo("11", "8", "10/04/2024", "10");
  lib->GeraRemessa(42);
  ASSERT_EQ(Erro(), "");
  EXPECT_EQ(ReadFileBytes(dir_ + "CB010101.REM"),
            "0001000042Malharia Vale Azul Ltda\r\n110       7|N\r\n111       8|\r\n");
  lib->SetaLayoutRemessa(W("nao-existe.prt"));
  lib->GeraRemessa(43);
  EXPECT_EQ(Erro(), "Layout de remessa não encontrado: nao-existe.prt");

  // A layout of our own format replaces the built-in one; another maker's is ignored.
  WriteFileBytes(dir_ + "meu.prt", "report graphic\nband detail dataset=Boleto\n  memo left=0 top=0 width=700 height=20 "
                                   "text=\"LINHA [Boleto.LINHA]\"\n");
  lib->BuscaLayout(W(dir_ + "meu.prt"));
  lib->Set_EmailNomeArquivo(W(dir_ + "meu.pdf"));
  lib->GeraPDF();
  ASSERT_EQ(Erro(), "");
  if (vxtest::HavePdfToText()) {
    EXPECT_NE(vxtest::PdfText(dir_ + "meu.pdf").find("LINHA 00190.00009"), String::npos);
  }
  WriteFileBytes(dir_ + "BoletoFR.fr3", "<?xml version=\"1.0\"?><TfrxReport/>");
  lib->BuscaLayout(W(dir_ + "BoletoFR.fr3"));
  lib->GeraPDF();
  EXPECT_EQ(Erro(), "");
  WriteFileBytes(dir_ + "ruim.prt", "report graphic\nband detail dataset=Boleto\n  memo colour=1\n");
  lib->BuscaLayout(W(dir_ + "ruim.prt"));
  lib->GeraPDF();
  EXPECT_EQ(Erro().rfind("Layout inválido " + dir_ + "ruim.prt: ", 0), 0u) << Erro();
}

}  // namespace
