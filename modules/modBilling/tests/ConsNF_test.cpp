// The invoice look-up on a seeded set of issued and received invoices: the filters (one row per
// invoice whatever its lines and receivables, natures and bordero bound), the totals, the stored-XML
// indicators, the gap list of a series with a hole, a reservation and a full series, the XML export
// as one archive, the stored DANFE files printed, and the portal's page for the current key.
#include <gtest/gtest.h>

#include <filesystem>

#include "Faturamento.h"
#include "Funcoes/RelExporta.h"
#include "vcl/report.h"
#include "vcl/webbrowser.h"

using vcl::String;

namespace {

const std::string kChave1 = "35240312345678000199550010000000011000000011";
const std::string kChave2 = "35240312345678000199550010000000021000000022";
const std::string kChaveRec = "41240344555666000177550010000009991000009991";

}  // namespace

class ConsNFTest : public FaturamentoTest {
protected:
  void SetUp() override {
    FaturamentoTest::SetUp();
    if (IsSkipped()) return;
    UsaRelatorios();
    for (const char* s : {
             "INSERT INTO GRUPO_CLI_001 (CODIGO, DESCRICAO) VALUES ('G1', 'ATACADO SUL')",
             "UPDATE ENTIDADE_001 SET GRUPO = 'G1' WHERE CODCLI = '00101'",
             "INSERT INTO NATUREZA_001 (NATUREZA, DESCRICAO, TIPO, TP_BASE, ATIVO) VALUES ('5102', 'VENDA', 'V', '1', 'S')",
             "INSERT INTO PEDIDO_001 (NUMERO, CODCLI, PED_CLI, RIS, ART_CLI, COLECAO) VALUES ('000701', '00101', "
             "'PC-77', 'R9', 'ART-1', 'V24')",
         })
      Sql(s);
    // 000001: two lines of order 000701 and two receivables; 000002: no lines, cancelled;
    // 000004: NFC-e of the other customer; 000007: another series; 000003 dated outside the range.
    Nota("000001", "1", "2024-03-01", "00101", "6102", 100, 10, 2, "S", kChave1, "55", "DOC-1");
    Nota("000002", "1", "2024-03-02", "00102", "6102", 50, 5, 1, "C", kChave2, "", "DOC-2");
    Nota("000004", "1", "2024-03-04", "00102", "5102", 30, 3, 1, "S", "", "65", "");
    Nota("000007", "1", "2024-03-05", "00101", "5102", 70, 7, 1, "S", "", "55", "");
    Nota("000003", "1", "2023-12-31", "00101", "6102", 10, 1, 1, "S", "", "55", "");
    Nota("000010", "2", "2024-03-06", "00101", "6102", 1, 1, 1, "S", "", "55", "");
    Nota("000011", "2", "2024-03-06", "00101", "6102", 1, 1, 1, "S", "", "55", "");
    for (const char* s : {
             "INSERT INTO NOTAITEN_001 (FATURA, ORDEM, CODIGO, PEDIDO) VALUES ('000001', 1, 'FAT01', '000701')",
             "INSERT INTO NOTAITEN_001 (FATURA, ORDEM, CODIGO, PEDIDO) VALUES ('000001', 2, 'FAT02', '000701')",
             "INSERT INTO NOTAITEN_001 (FATURA, ORDEM, CODIGO, PEDIDO) VALUES ('000004', 1, 'FAT02', '')",
             "INSERT INTO RECEBER_001 (NUMERO, FATURA, CODCLI, STATUS, BORDERO, VALOR2) VALUES ('000001-1', '000001', "
             "'00101', 'N', 12, 50)",
             "INSERT INTO RECEBER_001 (NUMERO, FATURA, CODCLI, STATUS, BORDERO, VALOR2) VALUES ('000001-2', '000001', "
             "'00101', 'N', 12, 50)",
             "INSERT INTO NOTA_NUMERO_001 (NUMERO, SERIE) VALUES (5, '1')",
             "INSERT INTO NOTA_XML_001 (CHAVE, TIPO_EMISSAO, XML) VALUES ('" "35240312345678000199550010000000011000000011"
             "', '0', '<nfeProc>um</nfeProc>')",
         })
      Sql(s);
    Sql("INSERT INTO NOTA_XML_001 (CHAVE, TIPO_EMISSAO, XML) VALUES ('" + kChaveRec + "', '0', '<nfeProc>rec</nfeProc>')");
  }
  void TearDown() override {
    vcl::ReportServices().Print = nullptr;
    vcl::ReportServices().Preview = nullptr;
    Funcoes::RelServicos().ArquivoSalvar = nullptr;
    FaturamentoTest::TearDown();
  }
  void Nota(const std::string& fatura, const std::string& serie, const std::string& data, const std::string& cli,
            const std::string& nat, double valor, double pecas, int volumes, const std::string& impresso,
            const std::string& chave, const std::string& tipoFiscal, const std::string& docto) {
    Sql("INSERT INTO NOTA_001 (FATURA, SERIE, DT_EMISSAO, CODCLI, NATUREZA, VALOR, PECAS, VOLUMES, IMPRESSO, "
        "CHAVE_NFE, TIPO_FISCAL, DOCTO, CODREP) VALUES ('" + fatura + "', '" + serie + "', '" + data + "', '" + cli +
        "', '" + nat + "', " + std::to_string(valor) + ", " + std::to_string(pecas) + ", " + std::to_string(volumes) +
        ", '" + impresso + "', " + (chave.empty() ? "NULL" : "'" + chave + "'") + ", " +
        (tipoFiscal.empty() ? "NULL" : "'" + tipoFiscal + "'") + ", '" + docto + "', 'FR1')");
  }
  vcl::TForm* Tela() {
    Entra("MASTER");
    vcl::TForm* f = AbreTela("modBilling", "TFmConsNF");
    EXPECT_NE(f, nullptr) << Mensagens();
    if (f) {
      // The issue-date range of the seeded invoices.
      Comp<TVXDateEdit>(f, "DtIni")->SetDate(vcl::EncodeDate(2024, 1, 1));
      Comp<TVXDateEdit>(f, "DtFim")->SetDate(vcl::EncodeDate(2024, 12, 31));
    }
    return f;
  }
  // The invoice numbers listed, joined by ",".
  std::string Lista(vcl::TForm* f) {
    auto* d = Dados(f, "tbCons");
    std::string r;
    for (d->First(); !d->Eof(); d->Next()) r += (r.empty() ? "" : ",") + d->FieldByName("FATURA")->AsString();
    d->First();
    return r;
  }
};

TEST_P(ConsNFTest, FiltrosListamCadaNotaUmaVez) {
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  struct Caso {
    const char* edit;
    std::string valor;
    std::string esperado;
  };
  const std::vector<Caso> casos = {
      {nullptr, "", "000001,000002,000004,000007,000010,000011"},
      {"EdtPedido", "000701", "000001"},
      {"Edtcodigo", "FAT02", "000001,000004"},
      {"edtPedCli", "PC-77", "000001"},
      {"edtRis", "R9", "000001"},
      {"edtArtCli", "ART-1", "000001"},
      {"EdtColecao", "V24", "000001"},
      {"EdtColecao", "V99", ""},
      {"EdtCodCli", "00102", "000002,000004"},
      {"EdtCodRep", "FR1", "000001,000002,000004,000007,000010,000011"},
      {"edtGCliente", "G1", "000001,000007,000010,000011"},
      {"edtDocto", "DOC-2", "000002"},
      {"edtBordero", "12", "000001"},
      {"EdtNatureza", "'5102'", "000004,000007"},
      {"EdtNatureza", "'5102','6102'", "000001,000002,000004,000007,000010,000011"},
      // A typed list reaches SQL bound: the apostrophes and the OR stay inside the value.
      {"EdtNatureza", "'5102') OR ('1'='1", ""},
  };
  for (const Caso& c : casos) {
    for (const char* e : {"EdtPedido", "Edtcodigo", "edtPedCli", "edtRis", "edtArtCli", "EdtColecao", "EdtCodCli",
                          "EdtCodRep", "edtGCliente", "edtDocto", "edtBordero", "EdtNatureza"})
      Comp<vcl::TCustomEdit>(f, e)->SetText("");
    if (c.edit) Comp<vcl::TCustomEdit>(f, c.edit)->SetText(c.valor);
    Clica(f, "BitBtn1");
    EXPECT_EQ(Lista(f), c.esperado) << (c.edit ? c.edit : "-") << " " << c.valor << Mensagens();
  }
  // Totals of every invoice of the range.
  Comp<vcl::TCustomEdit>(f, "EdtNatureza")->SetText("");
  Clica(f, "BitBtn1");
  EXPECT_EQ(TextoDe(f, "EdtQtdeTotal"), "27,00");
  EXPECT_EQ(TextoDe(f, "EdtVolTotal"), "7");
  EXPECT_EQ(TextoDe(f, "EdtValTotal"), "252,00");
  // The names follow the codes.
  Comp<vcl::TCustomEdit>(f, "EdtCodCli")->SetText("00101");
  EXPECT_EQ(TextoDe(f, "EdtNome"), "CONFECCOES PARANA LTDA");
  Comp<vcl::TCustomEdit>(f, "edtGCliente")->SetText("G1");
  EXPECT_EQ(TextoDe(f, "edtDescGCliente"), "ATACADO SUL");
}

TEST_P(ConsNFTest, StatusTipoNumeroEBorderoInvalido) {
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  auto* status = Comp<vcl::TRadioGroup>(f, "RgStatusEmitidas");
  auto* tipo = Comp<vcl::TRadioGroup>(f, "rgTipoFiscal");
  struct Caso {
    int status, tipo;
    const char* esperado;
  };
  for (const Caso& c : {Caso{1, 0, "000001,000004,000007,000010,000011"}, Caso{2, 0, "000002"},
                        Caso{0, 1, "000001,000002,000007,000010,000011"}, Caso{0, 2, "000004"}}) {
    status->SetItemIndex(c.status);
    tipo->SetItemIndex(c.tipo);
    Clica(f, "BitBtn1");
    EXPECT_EQ(Lista(f), c.esperado) << c.status << " " << c.tipo;
  }
  status->SetItemIndex(0);
  tipo->SetItemIndex(0);
  // One number typed in "De" lists that invoice alone; "0" goes back to the whole range.
  Texto(f, "EdtNFDe", "000004");
  Foca(f, "EdtNFAte");
  EXPECT_EQ(TextoDe(f, "EdtNFAte"), "000004");
  Clica(f, "BitBtn1");
  EXPECT_EQ(Lista(f), "000004");
  Texto(f, "EdtNFDe", "");
  Foca(f, "EdtNFAte");
  EXPECT_EQ(TextoDe(f, "EdtNFDe"), "0");
  EXPECT_EQ(TextoDe(f, "EdtNFAte"), "9999999");
  // A bordero must be a number: the list stays as it was.
  Clica(f, "BitBtn1");
  Texto(f, "edtBordero", "12 OR 1=1");
  driver->Clear();
  Clica(f, "BitBtn1");
  EXPECT_EQ(Mensagens(), "Borderô inválido.\n");
  EXPECT_EQ(Lista(f), "000001,000002,000004,000007,000010,000011");
}

TEST_P(ConsNFTest, IndicadoresDoXmlGuardado) {
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  std::filesystem::create_directories(pasta + "/NFe/XML_001");
  vcl::WriteFileBytes(pasta + "/NFe/XML_001/" + kChave1 + "-nfe.xml", "<nfeProc/>");
  Clica(f, "BitBtn1");
  auto rotulo = [&](const char* n) { return std::string(Comp<vcl::TLabel>(f, n)->Caption()); };
  // The first row (000001): stored in the table and in the folder.
  EXPECT_EQ(rotulo("LblXMLGravado"), "OK");
  EXPECT_EQ(rotulo("LblXMLArmazenado"), "OK");
  EXPECT_EQ(Comp<vcl::TLabel>(f, "LblXMLGravado")->Font().Color(), vcl::clGreen);
  Dados(f, "tbCons")->Next();  // 000002: a key with neither
  EXPECT_EQ(rotulo("LblXMLGravado"), "Não");
  EXPECT_EQ(rotulo("LblXMLArmazenado"), "Não");
  EXPECT_EQ(Comp<vcl::TLabel>(f, "LblXMLArmazenado")->Font().Color(), vcl::clRed);
  EXPECT_EQ(rotulo("LblRecebimento"), "Não");
}

TEST_P(ConsNFTest, InutilizadasDaSerie) {
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Clica(f, "BitBtn7");
  // Series 1 from 000001 to 000007 lacks 3, 5 (reserved) and 6 (000003 is outside the dates);
  // series 2 (000010, 000011) has no gap.
  auto* inut = Dados(f, "TbInut");
  std::string r;
  for (inut->First(); !inut->Eof(); inut->Next())
    r += std::string(inut->FieldByName("Serie")->AsString()) + " " + std::string(inut->FieldByName("Numero")->AsString()) +
         " " + std::string(inut->FieldByName("Status")->AsString()) + "\n";
  EXPECT_EQ(r, "1 000003 Pendente\n1 000005 Inutilizada\n1 000006 Pendente\n") << Mensagens();
  EXPECT_TRUE(Comp<vcl::TprReport>(f, "prReport")->Prepared()) << Mensagens();
  // With the series control on, the number carries the series.
  Sql("UPDATE EMPRESA SET EMP_CONTR_SERIE = 'S' WHERE EMP_PAT = '_001'");
  Sql("UPDATE NOTA_001 SET FATURA = FATURA || SERIE");
  Clica(f, "BitBtn7");
  inut->Last();
  EXPECT_EQ(std::string(inut->FieldByName("Numero")->AsString()), "0000061");
}

TEST_P(ConsNFTest, ExportaXmlComoArquivoUnico) {
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  // A key that would name a path is not a file name: it is left out of the archive.
  Sql("UPDATE NOTA_001 SET CHAVE_NFE = '../../etc/passwd' WHERE FATURA = '000007'");
  Sql("INSERT INTO NOTA_XML_001 (CHAVE, TIPO_EMISSAO, XML) VALUES ('../../etc/passwd', '0', '<x/>')");
  Clica(f, "BitBtn1");
  const std::string zip = pasta + "/exportado.zip";
  Funcoes::RelServicos().ArquivoSalvar = [&](const String&, const String&) { return String(zip); };
  driver->Clear();
  Clica(f, "BtnExportaXML");
  EXPECT_EQ(Mensagens(), "Operação concluída.\n");
  const std::string bytes = vcl::ReadFileBytes(zip);
  EXPECT_NE(bytes.find(kChave1 + ".xml"), std::string::npos);
  EXPECT_EQ(bytes.find(kChave2 + ".xml"), std::string::npos);  // nothing stored for it
  EXPECT_EQ(bytes.find("passwd"), std::string::npos);
  // The received invoices export their NSU's document the same way.
  Sql("INSERT INTO NOTA_ENTRA_001 (NOTAFISCAL, SERIE, CREDOR, DT_ENTRADA, DT_EMISSAO, NSU, VALOR) VALUES ('999', "
      "'1', '00101', '2024-03-10', '2024-03-09', '" + kChaveRec + "', 10)");
  ClicaNaAba(f, "BitBtn5");
  ClicaNaAba(f, "BtnExportaXMLRec");
  EXPECT_NE(vcl::ReadFileBytes(zip).find(kChaveRec + ".xml"), std::string::npos);
}

TEST_P(ConsNFTest, ImprimeCopiasDosDanfesGuardados) {
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  std::vector<std::string> impressos;
  vcl::ReportServices().Print = [&](const vcl::TprPrintJob& j) { impressos.push_back(j.FileName); };
  // An empty list prints nothing and asks nothing.
  const size_t antes = driver->Shown.size();
  Clica(f, "BitBtn4");
  Clica(f, "BitBtn6");
  EXPECT_TRUE(impressos.empty());
  EXPECT_EQ(driver->Shown.size(), antes);
  std::filesystem::create_directories(pasta + "/NFe/XML_001/PDF");
  vcl::WriteFileBytes(pasta + "/NFe/XML_001/PDF/" + kChave1 + ".pdf", "%PDF-1.4");
  Clica(f, "BitBtn1");
  // Cancelled print dialog: nothing.
  driver->AnswerModal([](vcl::TCustomForm& m) { m.SetModalResult(vcl::mrCancel); });
  Clica(f, "BitBtn4");
  EXPECT_TRUE(impressos.empty());
  driver->AnswerModal([](vcl::TCustomForm& m) { m.SetModalResult(vcl::mrOk); });
  Clica(f, "BitBtn4");
  EXPECT_EQ(impressos, std::vector<std::string>{pasta + "/NFe/XML_001/PDF/" + kChave1 + ".pdf"});

  // "Imp. &Todas": every listed invoice through the invoice template, on the printer chosen.
  impressos.clear();
  driver->AnswerModal([](vcl::TCustomForm& m) { m.SetModalResult(vcl::mrOk); });
  Clica(f, "BitBtn6");
  EXPECT_EQ(impressos.size(), 6u) << Mensagens();
  // "&Imprimir": the current invoice previewed.
  int previas = 0;
  vcl::ReportServices().Preview = [&](vcl::TprCustomReport& r, bool) {
    ++previas;
    EXPECT_NE(std::string(r.FormatTemplate("[QryNota.NOTA_FATURA]")).find("000001"), std::string::npos);
  };
  Dados(f, "tbCons")->First();
  Clica(f, "BitBtn2");
  EXPECT_EQ(previas, 1) << Mensagens();
}

TEST_P(ConsNFTest, RecebidasSomamLinhasEIndicadores) {
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  for (const std::string& s : {
           "INSERT INTO NOTA_ENTRA_001 (NOTAFISCAL, SERIE, CREDOR, DT_ENTRADA, DT_EMISSAO, NSU, VALOR) VALUES ('999', "
           "'1', '00101', '2024-03-10', '2024-03-09', '" + kChaveRec + "', 10)",
           std::string("INSERT INTO NOTA_ENTRA_001 (NOTAFISCAL, SERIE, CREDOR, DT_ENTRADA, DT_EMISSAO, VALOR) VALUES "
                       "('999', '1', '00102', '2024-03-11', '2024-03-10', 20)"),
           std::string("INSERT INTO NF_ENTRA_ITEN_001 (NUMERO, SERIE, CODCRE, ITEM, QTDE) VALUES ('999', '1', '00101', "
                       "1, 4)"),
           std::string("INSERT INTO NF_ENTRA_ITEN_001 (NUMERO, SERIE, CODCRE, ITEM, QTDE) VALUES ('999', '1', '00102', "
                       "1, 6)"),
       })
    Sql(s);
  Comp<TVXDateEdit>(f, "EdtEmiIni")->SetDate(vcl::EncodeDate(2024, 1, 1));
  ClicaNaAba(f, "BitBtn5");
  auto* d = Dados(f, "tbNFEntra");
  ASSERT_EQ(d->RecordCount(), 2);
  // The lines are joined by number only: each header sums the lines of both suppliers.
  for (d->First(); !d->Eof(); d->Next()) EXPECT_EQ(d->FieldByName("QTDE")->AsFloat(), 10);
  d->First();
  EXPECT_EQ(std::string(d->FieldByName("NOME")->AsString()), "CONFECCOES PARANA LTDA");
  EXPECT_EQ(std::string(Comp<vcl::TLabel>(f, "LblXMLGravadoRec")->Caption()), "OK");
  EXPECT_EQ(std::string(Comp<vcl::TLabel>(f, "LblXMLArmazenadoRec")->Caption()), "Não");
  // The supplier's folder holds a file named by the key.
  std::filesystem::create_directories(pasta + "/NFe/Recebidos/44555666000177");
  vcl::WriteFileBytes(pasta + "/NFe/Recebidos/44555666000177/" + kChaveRec + "-procNFe.xml", "<x/>");
  ClicaNaAba(f, "BitBtn5");
  EXPECT_EQ(std::string(Comp<vcl::TLabel>(f, "LblXMLArmazenadoRec")->Caption()), "OK");
  Texto(f, "EdtForn", "00102");
  EXPECT_EQ(TextoDe(f, "EdtDescForn"), "MODAS CURITIBA ME");
  ClicaNaAba(f, "BitBtn5");
  EXPECT_EQ(d->RecordCount(), 1);
}

TEST_P(ConsNFTest, PortalDaChaveAtual) {
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Clica(f, "BitBtn1");
  vcl::UserDblClick(Comp<vcl::TControl>(f, "DBGrid1"));
  auto* b = dynamic_cast<vcl::TForm*>(vcl::Application->FindComponent("fmWebBrowser"));
  ASSERT_NE(b, nullptr) << Mensagens();
  EXPECT_EQ(std::string(b->Caption()), "Consultar NF-e");
  EXPECT_EQ(std::string(dynamic_cast<vcl::TEdit*>(b->FindComponent("edtChaveNFe"))->Text()), kChave1);
  EXPECT_EQ(std::string(dynamic_cast<vcl::TWebBrowser*>(b->FindComponent("WebBrowser1"))->LocationURL()),
            "https://www.nfe.fazenda.gov.br/portal/consultaRecaptcha.aspx?tipoConsulta=completa&tipoConteudo="
            "IuKiivM4qn3=");
  b->Close();
}

VX_DB_SERVERS(ConsNFTest);
