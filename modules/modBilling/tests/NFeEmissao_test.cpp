// Invoices made by the order-invoicing screen transmitted to the stand-in tax authority: authorised
// with their nfeProc stored and valid, duplicate, denied, rejected, still in processing; then
// cancelled, numbers voided; the settings that stop the road with a clear message.
#include <gtest/gtest.h>

#include <filesystem>

#include "Faturamento.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"
#include "Funcoes/Arquivos.h"
#include "vcl/stdctrls.h"
#include "NFe/Assinatura.h"
#include "NFe/Esquema.h"
#include "NFe/Servico.h"
#include "FuncaoFat/EmissaoNFe.h"
#include "support/sefaz_teste.h"

using vcl::String;

class NFeEmissaoTest : public FaturamentoTest {
protected:
  void SetUp() override {
    FaturamentoTest::SetUp();
    if (IsSkipped()) return;
    estacao = std::make_unique<vxtest::EstacaoNFe>(VX_NFE_ESQUEMAS);
    std::filesystem::copy_file(estacao->dir / "NFe.ini", pasta + "/NFe.ini",
                               std::filesystem::copy_options::overwrite_existing);
    Sql(std::string("UPDATE EMPRESA SET EMP_CERT = '") + vxtest::kTitularCertificado + "' WHERE EMP_PAT = '_001'");
  }
  void TearDown() override {
    estacao.reset();
    FaturamentoTest::TearDown();
  }
  // Invoices 000001 and 000002 of two released orders, as the order-invoicing tests make them.
  void Fatura() {
    Pedido("000501", {{"FAT01", "01", "M", 10, 20}, {"FAT02", "01", "42", 4, 55.5}});
    Pedido("000502", {{"FAT01", "01", "G", 3, 20}}, "030");
    vcl::TForm* f = Tela();
    ASSERT_NE(f, nullptr);
    Marca(f, {"000501", "000502"});
    ConfirmaDuplicatas();
    ConfirmaDuplicatas();
    driver->Answer(vcl::mbNo);
    Menu(f, "GerarNotasFiscais1");
    ASSERT_EQ(Valor("SELECT COUNT(*) FROM NOTA_001"), "2");
  }
  std::string Erro(const std::function<void()>& passo) {
    try {
      passo();
    } catch (const vcl::Exception& e) {
      return e.what();
    }
    return "";
  }
  // The stored document of a key (whole, line breaks included).
  static String Guardado(const String& chave) {
    return Funcoes::consulta::Primeiro("SELECT XML FROM NOTA_XML_001 WHERE CHAVE = :C AND TIPO_EMISSAO = '0'",
                                       {{"C", chave}});
  }
  std::unique_ptr<vxtest::EstacaoNFe> estacao;
};

TEST_P(NFeEmissaoTest, NotaAutorizadaGuardadaCanceladaEDuplicada) {
  Fatura();
  FuncaoFat::TEmissaoNFe emissao;
  emissao.Servico().SemEspera();
  estacao->sefaz->Processamentos(1);
  const FuncaoFat::TResultadoNFe r = emissao.Transmite("000001", FuncaoFat::TOpcoesNFe{});
  estacao->sefaz->Processamentos(0);
  ASSERT_EQ(int(r.Desfecho), int(FuncaoFat::TDesfecho::Autorizada)) << r.Status;
  EXPECT_EQ(r.Status, "100 - Autorizado o uso da NF-e");
  EXPECT_EQ(Linhas("SELECT LOTE_NFE, CHAVE_NFE, RECIBO_NFE, PROTOCOLO_NFE, IMPRESSO FROM NOTA_001 WHERE FATURA = '000001'"),
            "000001|" + r.Chave + "|" + r.Recibo + "|" + r.Protocolo + "|N\n");
  EXPECT_EQ(r.Chave.size(), 44u);
  EXPECT_EQ(r.Recibo.size(), 15u);
  EXPECT_EQ(r.Protocolo.size(), 15u);
  // The distribution document stored and in the XML folder: valid, signature intact.
  const String proc = Guardado(r.Chave);
  EXPECT_EQ(NFe::ValidaXml(proc, String(VX_NFE_ESQUEMAS) + "/procNFe_v4.00.xsd"), "");
  String erro;
  EXPECT_TRUE(NFe::AssinaturaValida(proc, &erro)) << erro;
  EXPECT_EQ(vcl::ReadFileBytes(emissao.PastaXML() + r.Chave + "-nfe.xml"), proc);
  EXPECT_EQ(emissao.PastaXML(), pasta + "/NFe/XML_001/");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE TELA = 'TRANSMISSÃO DE NFE' AND DESCRICAO = 'TRANSMISSÃO DA NFE 000001'"),
            "1");
  // A lost file is rebuilt from the table.
  std::filesystem::remove(emissao.PastaXML() + r.Chave + "-nfe.xml");
  EXPECT_EQ(vcl::ReadFileBytes(emissao.ArquivoXML(r.Chave)), proc);

  // Sent again: the authority knows it; its protocol is taken and the document rebuilt.
  Sql("UPDATE NOTA_001 SET PROTOCOLO_NFE = NULL, RECIBO_NFE = NULL WHERE FATURA = '000001'");
  const FuncaoFat::TResultadoNFe d = emissao.Transmite("000001", FuncaoFat::TOpcoesNFe{});
  EXPECT_EQ(int(d.Desfecho), int(FuncaoFat::TDesfecho::Duplicada)) << d.Status;
  EXPECT_EQ(Linhas("SELECT RECIBO_NFE, PROTOCOLO_NFE FROM NOTA_001 WHERE FATURA = '000001'"),
            r.Recibo + "|" + r.Protocolo + "\n");
  EXPECT_EQ(NFe::ValidaXml(Guardado(r.Chave),
                           String(VX_NFE_ESQUEMAS) + "/procNFe_v4.00.xsd"),
            "");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM NOTA_XML_001"), "1");

  // Cancelled at the authority and in the system.
  Sql("UPDATE NOTA_001 SET IMPRESSO = 'S' WHERE FATURA = '000001'");
  EXPECT_EQ(emissao.Cancela("000001", "Cliente desistiu da compra"), "135 - Evento registrado e vinculado a NF-e");
  EXPECT_TRUE(estacao->sefaz->Cancelada(r.Chave));
  EXPECT_EQ(Valor("SELECT IMPRESSO FROM NOTA_001 WHERE FATURA = '000001'"), "C");
  EXPECT_EQ(Linhas("SELECT DISTINCT STATUS FROM RECEBER_001 WHERE FATURA = '000001'"), "C\n");
  EXPECT_EQ(Linhas("SELECT DISTINCT PEDIDO FROM NOTAITEN_001 WHERE FATURA = '000001'"), " \n");
  EXPECT_TRUE(vcl::FileExists(emissao.PastaXML() + "Canceladas/" + r.Chave + "-caneve.xml"));
  EXPECT_EQ(NFe::ValidaXml(vcl::ReadFileBytes(emissao.PastaXML() + r.Chave + "-caneve.xml"),
                           String(VX_NFE_ESQUEMAS) + "/procEventoCancNFe_v1.00.xsd"),
            "");
  // Only its event can be sent again; the other invoice is not yet authorised.
  EXPECT_EQ(Erro([&] { emissao.Cancela("000001", "Cliente desistiu da compra"); }),
            "Nota Fiscal não disponível para Cancelamento. Status C");
  EXPECT_EQ(Erro([&] { emissao.Cancela("000002", "Cliente desistiu da compra"); }), "NF não liberada p/ cancelamento.");
}

TEST_P(NFeEmissaoTest, RejeitadaEmProcessamentoEDenegada) {
  Fatura();
  FuncaoFat::TEmissaoNFe emissao;
  emissao.Servico().SemEspera();
  // Rejected: only the batch and the key stay, committed before sending.
  estacao->sefaz->Proxima(999, "Rejeicao: IE do destinatario nao cadastrada");
  FuncaoFat::TResultadoNFe r = emissao.Transmite("000002", FuncaoFat::TOpcoesNFe{});
  EXPECT_EQ(int(r.Desfecho), int(FuncaoFat::TDesfecho::Rejeitada));
  EXPECT_EQ(r.Status, "999 - Rejeicao: IE do destinatario nao cadastrada");
  EXPECT_EQ(Linhas("SELECT LOTE_NFE, CHAVE_NFE, PROTOCOLO_NFE, IMPRESSO FROM NOTA_001 WHERE FATURA = '000002'"),
            "000001|" + r.Chave + "||N\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM NOTA_XML_001"), "0");

  // Denied: "N" with the start of the status as protocol; the document among the denied ones.
  estacao->sefaz->Proxima(302);
  r = emissao.Transmite("000002", FuncaoFat::TOpcoesNFe{});
  EXPECT_EQ(int(r.Desfecho), int(FuncaoFat::TDesfecho::Denegada));
  EXPECT_EQ(Linhas("SELECT PROTOCOLO_NFE, IMPRESSO FROM NOTA_001 WHERE FATURA = '000002'"), "302 - Uso Denegado|N\n");
  EXPECT_TRUE(vcl::FileExists(emissao.PastaXML() + "Denegadas/" + r.Chave + "-den.xml"));

  // The authority still processing after the allowed queries: the receipt is kept, nothing else.
  estacao->sefaz->Processamentos(50);
  r = emissao.Transmite("000001", FuncaoFat::TOpcoesNFe{});
  estacao->sefaz->Processamentos(0);
  EXPECT_EQ(int(r.Desfecho), int(FuncaoFat::TDesfecho::EmProcessamento));
  EXPECT_NE(r.Status.find("Lote em processamento na SEFAZ"), String::npos);
  EXPECT_EQ(Linhas("SELECT RECIBO_NFE, PROTOCOLO_NFE, IMPRESSO FROM NOTA_001 WHERE FATURA = '000001'"),
            r.Recibo + "||N\n");
}

TEST_P(NFeEmissaoTest, DanfeEEmailComOsDoisArquivos) {
  UsaRelatorios();
  Fatura();
  FuncaoFat::TEmissaoNFe emissao;
  emissao.Servico().SemEspera();
  const FuncaoFat::TResultadoNFe r = emissao.Transmite("000001", FuncaoFat::TOpcoesNFe{});
  ASSERT_EQ(int(r.Desfecho), int(FuncaoFat::TDesfecho::Autorizada)) << r.Status;
  for (bool paisagem : {false, true}) {
    const String pdf = emissao.ExportaDanfe("000001", paisagem);
    EXPECT_EQ(pdf, emissao.PastaXML() + "PDF/" + r.Chave + ".pdf");
    const std::string txt = pasta + "/danfe.txt";
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + txt + "'").c_str()), 0);
    const std::string texto = vcl::ReadFileBytes(txt);
    String grupos;
    for (size_t i = 0; i < r.Chave.size(); i += 4) grupos += (i ? " " : "") + r.Chave.substr(i, 4);
    EXPECT_NE(texto.find(grupos), std::string::npos) << texto;
    for (const char* total : {"432,00", "422,00", "50,64", "10,00", "CAMISETA GOLA CARECA", "BERMUDA MOLETOM",
                              "CONFECCOES PARANA LTDA", r.Protocolo.c_str()})
      EXPECT_NE(texto.find(total), std::string::npos) << total << "\n" << texto;
  }
  // The customer's e-mail with the XML and the DANFE, and the carrier's copy; the XML stays.
  Sql("UPDATE TABTRAN_001 SET EMAIL = 'expedicao@sul.com.br' WHERE CODIGO = 'FT1'");
  Sql("UPDATE ACESSO_USUARIOS SET EMAIL = 'faturamento@malharia.com.br', SERVIDOR = 'smtp.malharia.com.br', "
      "USUARIO_EMAIL = 'faturamento@malharia.com.br' WHERE CODIGO = '" + std::string(Funcoes::vUsuarioCodigo) + "'");
  emissao.EnviaEmailAutomatico("000001", 'E');
  EXPECT_EQ(Linhas("SELECT DSDESTINOS, DSASSUNTO, IDSTATUS FROM EMAILS ORDER BY NUM_EMAIL"),
            "compras@parana.com.br|DANFE e NF-e 000001 de MALHARIA MODELO LTDA|0\n"
            "expedicao@sul.com.br|DANFE e NF-e 000001 de MALHARIA MODELO LTDA|0\n");
  const String anexos = Funcoes::consulta::Primeiro("SELECT DSANEXOS FROM EMAILS ORDER BY NUM_EMAIL");
  EXPECT_NE(anexos.find(r.Chave + "-nfe.xml"), String::npos) << anexos;
  EXPECT_NE(anexos.find(r.Chave + ".pdf"), String::npos) << anexos;
  EXPECT_TRUE(vcl::FileExists(emissao.PastaXML() + r.Chave + "-nfe.xml"));
  EXPECT_EQ(Guardado(r.Chave).empty(), false);
  // No address for the customer: a clear message, nothing queued.
  Sql("UPDATE ENTIDADE_001 SET EMAIL = '' WHERE CODCLI = '00101'");
  EXPECT_EQ(Erro([&] { emissao.EnviaEmailAutomatico("000001", 'E'); }), "Destinatário inválido.");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM EMAILS"), "2");
}

TEST_P(NFeEmissaoTest, InutilizacaoReservaONumero) {
  Fatura();
  FuncaoFat::TEmissaoNFe emissao;
  EXPECT_EQ(Erro([&] { emissao.Inutiliza("000001", "000003", "Numeracao pulada por falha"); }),
            "Nota já faturada. Impossível inutilizar.");
  EXPECT_EQ(Erro([&] { emissao.Inutiliza("9", "7", "Numeracao pulada por falha"); }),
            "Número da Nota final deve ser maior que número da Nota inicial. Impossível inutilizar.");
  EXPECT_EQ(emissao.Inutiliza("000005", "000007", "Numeracao pulada por falha"),
            "102 - Inutilizacao de numero homologado");
  ASSERT_EQ(estacao->sefaz->Inutilizadas().size(), 1u);
  EXPECT_EQ(estacao->sefaz->Inutilizadas()[0], "1:5-7");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM NOTA_NUMERO_001 WHERE NUMERO = 7 AND SERIE = '1'"), "1");
  EXPECT_TRUE(vcl::FileExists(emissao.PastaXML() + "Inutilizadas/7-inu.xml"));
}

TEST_P(NFeEmissaoTest, ConfiguracaoAusenteParaComMensagemClara) {
  struct Caso {
    const char* sql;
    bool semIni;
    const char* mensagem;
  } casos[] = {
      {"UPDATE EMPRESA SET EMP_CERT = '' WHERE EMP_PAT = '_001'", false,
       "Certificado digital da empresa não configurado."},
      {"UPDATE EMPRESA SET EMP_CERT = 'OUTRA' WHERE EMP_PAT = '_001'", false, "Certificado não encontrado."},
      {"UPDATE EMPRESA SET EMP_AMB_NFE = '' WHERE EMP_PAT = '_001'", false,
       "Ambiente de NFe não configurado no cadastro da Empresa."},
      {nullptr, true, nullptr},
  };
  const std::string ini = vcl::ReadFileBytes(pasta + "/NFe.ini");
  for (auto& c : casos) {
    Sql(std::string("UPDATE EMPRESA SET EMP_AMB_NFE = '2', EMP_CERT = '") + vxtest::kTitularCertificado +
        "' WHERE EMP_PAT = '_001'");
    if (c.sql) Sql(c.sql);
    if (c.semIni) std::filesystem::remove(pasta + "/NFe.ini");
    const std::string esperado =
        c.mensagem ? c.mensagem : "Arquivo de configuração da NF-e não encontrado: " + pasta + "/NFe.ini";
    EXPECT_EQ(Erro([] { FuncaoFat::TEmissaoNFe e; }), esperado);
  }
  vcl::WriteFileBytes(pasta + "/NFe.ini", ini);
}

// The issue screen from the menu: the day's invoices listed; the one under the cursor transmitted
// attended; a queue where the first fails leaves its reason on the row and the second authorised.
TEST_P(NFeEmissaoTest, TelaDeEmissaoTransmiteAFilaEUmaNota) {
  Fatura();
  vcl::TForm* f = AbreTela("modBilling", "TfmFatImpressao");
  ASSERT_NE(f, nullptr) << Mensagens();
  EXPECT_EQ(std::string(f->Caption()), "Emissão/Transmissão de NF");
  vcl::TClientDataSet* lista = Dados(f, "TbNota");
  ASSERT_EQ(lista->RecordCount(), 2);
  EXPECT_EQ(lista->FieldByName("Desc_Status")->AsString(), "Não Impressa");

  // Both queued from the list (the user is on the grid); the authority refuses the first.
  Foca(f, "DBGrid1");
  for (lista->First(); !lista->Eof(); lista->Next()) {
    lista->Edit();
    lista->FieldByName("Selecao")->SetAsString("S");
    lista->Post();
  }
  estacao->sefaz->Proxima(999, "Rejeicao: IE do destinatario nao cadastrada");
  const size_t antes = driver->Shown.size();
  ClicaNaAba(f, "btnGeraNFe");
  EXPECT_EQ(Caixas(antes), "");  // unattended: no box
  ASSERT_TRUE(lista->Locate("Fatura", vcl::Variant(String("000001"))));
  EXPECT_EQ(lista->FieldByName("Motivo")->AsString(),
            "Motivo: Inconsistencia:  999 - Rejeicao: IE do destinatario nao cadastrada");
  EXPECT_EQ(lista->FieldByName("Selecao")->AsString(), "N");
  EXPECT_EQ(Valor("SELECT PROTOCOLO_NFE FROM NOTA_001 WHERE FATURA = '000001'"), "");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM NOTA_001 WHERE FATURA = '000002' AND PROTOCOLO_NFE IS NOT NULL"), "1");

  // The first again, attended, from the row under the cursor.
  ASSERT_TRUE(lista->Locate("Fatura", vcl::Variant(String("000001"))));
  ClicaNaAba(f, "btnGeraNFe");
  EXPECT_EQ(Caixas(antes), "NFe Autorizada com Sucesso.\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM NOTA_001 WHERE PROTOCOLO_NFE IS NOT NULL"), "2");
  ASSERT_TRUE(lista->Locate("Fatura", vcl::Variant(String("000001"))));
  EXPECT_EQ(lista->FieldByName("Motivo")->AsString(), "");
  EXPECT_EQ(lista->FieldByName("Protocolo_NFe")->AsString().size(), 15u);

  // Status filter: none printed yet; after the DANFE the invoice moves to "Impressas/Transmitidas".
  UsaRelatorios();
  std::string aberto;
  Funcoes::SetAbreDocumento([&](const String& a) { aberto = a; });
  ClicaNaAba(f, "btnImpDanfe");
  Funcoes::SetAbreDocumento(nullptr);
  EXPECT_NE(aberto.find("/NFe/XML_001/PDF/"), std::string::npos) << Caixas(antes);
  EXPECT_EQ(Valor("SELECT IMPRESSO FROM NOTA_001 WHERE FATURA = '000001'"), "S");
  EXPECT_EQ(lista->RecordCount(), 1);  // reloaded: only 000002 is still "Não Impressas/Transmitidas"
  Comp<vcl::TComboBox>(f, "CbStatus")->SetItemIndex(1);
  Foca(f, "EdtNF");
  Foca(f, "EdtSerie");  // leaving a filter reloads the list
  ASSERT_EQ(lista->RecordCount(), 1);
  EXPECT_EQ(lista->FieldByName("Fatura")->AsString(), "000001");
  EXPECT_EQ(lista->FieldByName("Desc_Status")->AsString(), "Impressa");
}

// A double click on an invoice of the list opens its alteration on that invoice; a user without the
// change right of the screen gets nothing.
TEST_P(NFeEmissaoTest, DuploCliqueAbreAAlteracaoDaNota) {
  Fatura();
  vcl::TForm* f = AbreTela("modBilling", "TfmFatImpressao");
  ASSERT_NE(f, nullptr) << Mensagens();
  vcl::TClientDataSet* lista = Dados(f, "TbNota");
  Foca(f, "DBGrid1");  // leaving the filters reloads the list
  ASSERT_TRUE(lista->Locate("Fatura", vcl::Variant(String("000002"))));
  std::string titulo, numero;
  driver->AnswerModal([&](vcl::TCustomForm& d) {
    titulo = d.Caption();
    numero = dynamic_cast<vcl::TLabel*>(d.FindComponent("LbNumero"))->Caption();
    d.SetModalResult(vcl::mrCancel);
  });
  vcl::UserDblClick(Comp<vcl::TControl>(f, "DBGrid1"));
  vcl::Application->ProcessMessages();
  EXPECT_EQ(titulo, "Alteração Nota Fiscal");
  EXPECT_EQ(numero, "Nº 000002");
  EXPECT_EQ(vcl::Application->FindComponent("fmFatAlteraNF"), nullptr);  // freed: it opens again
  ASSERT_TRUE(lista->Locate("Fatura", vcl::Variant(String("000001"))));
  driver->AnswerModal([&](vcl::TCustomForm& d) {
    numero = dynamic_cast<vcl::TLabel*>(d.FindComponent("LbNumero"))->Caption();
    d.SetModalResult(vcl::mrCancel);
  });
  vcl::UserDblClick(Comp<vcl::TControl>(f, "DBGrid1"));
  vcl::Application->ProcessMessages();
  EXPECT_EQ(numero, "Nº 000001");
  // Without the change right of the issue screen nothing opens.
  Direito("JOAO", "5202", "Sim", "Não", "Não");
  Entra("JOAO");
  numero.clear();
  driver->AnswerModal([&](vcl::TCustomForm& d) { numero = d.Name(); d.SetModalResult(vcl::mrCancel); });
  vcl::UserDblClick(Comp<vcl::TControl>(f, "DBGrid1"));
  vcl::Application->ProcessMessages();
  EXPECT_NE(numero, "fmFatAlteraNF");
}

// Cancelled from the screen: at the authority and, in the same operation, every effect undone (stock
// back with the cancellation movement, the order open again, titles "C", postings gone), the other
// invoice untouched. A failure in the system after the authority agreed leaves every row as it was;
// sent again, the authority's duplicate answer is taken and the reversal done. "&Voltar Canc." is then
// refused. The "Impressão" buttons cancel the invoice never transmitted and delete it.
TEST_P(NFeEmissaoTest, TelaCancelaNaSefazEVoltaOsEfeitos) {
  Sql("INSERT INTO TABBAI_001 (CODIGO, DESCRICAO, TIPO) VALUES ('CN', 'CANCELAMENTO NF', 'NNNNNNNNNNNNSNNNNNN')");
  auto estoque = [&] { return Linhas("SELECT CODIGO, TAM, QUANTIDADE FROM PA_ITEN_001 ORDER BY CODIGO, TAM"); };
  auto pedidos = [&] {
    return Linhas("SELECT I.NUMERO, I.ORDEM, CAST(I.QTDE AS INTEGER), CAST(I.QTDE_F AS INTEGER), "
                  "COALESCE(P.NOTA, '') FROM PED_ITEN_001 I JOIN PEDIDO_001 P ON P.NUMERO = I.NUMERO "
                  "ORDER BY I.NUMERO, I.ORDEM");
  };
  auto contabil = [&](const char* nota) {
    return Linhas(std::string("SELECT CONTA_D, CONTA_C, VALOR FROM CONTABIL_001 WHERE NUMERO = '") + nota +
                  "' ORDER BY CONTA_D, CONTA_C, VALOR");
  };
  const std::string estoqueAntes = estoque();
  Fatura();
  const std::string estoqueFaturado = estoque(), pedidosFaturados = pedidos(), contabil1 = contabil("000001"),
                    contabil2 = contabil("000002");
  const std::string pedido502 = pedidosFaturados.substr(pedidosFaturados.find("000502|"));
  ASSERT_NE(contabil1, "");
  ASSERT_NE(estoqueFaturado, estoqueAntes);

  vcl::TForm* f = AbreTela("modBilling", "TfmFatImpressao");
  ASSERT_NE(f, nullptr) << Mensagens();
  vcl::TClientDataSet* lista = Dados(f, "TbNota");
  auto posiciona = [&](int status, const char* fatura) {
    Comp<vcl::TComboBox>(f, "CbStatus")->SetItemIndex(status);
    Foca(f, "EdtNF");
    Foca(f, "DBGrid1");  // leaving a filter reloads the list; the user picks the row on the grid
    return lista->Locate("Fatura", vcl::Variant(String(fatura)));
  };
  ASSERT_TRUE(posiciona(0, "000001"));
  ClicaNaAba(f, "btnGeraNFe");
  const String chave = Valor("SELECT CHAVE_NFE FROM NOTA_001 WHERE FATURA = '000001'");
  ASSERT_EQ(Valor("SELECT COUNT(*) FROM NOTA_001 WHERE FATURA = '000001' AND PROTOCOLO_NFE IS NOT NULL"), "1")
      << Caixas();

  // The authority agrees, the marking fails: nothing of the reversal stays.
  Sql("ALTER TABLE NOTA_001 ADD CONSTRAINT CK_NOTA_TESTE CHECK (IMPRESSO <> 'C')");
  ASSERT_TRUE(posiciona(0, "000001"));
  size_t antes = driver->Shown.size();
  driver->Answer(vcl::mbYes).AnswerInput("Cliente desistiu da compra");
  ClicaNaAba(f, "btnCancelarNFe");
  EXPECT_EQ(driver->Pending(), 0);
  EXPECT_TRUE(estacao->sefaz->Cancelada(chave));
  EXPECT_NE(std::string(vcl::UpperCase(Caixas(antes))).find("CK_NOTA_TESTE"), std::string::npos) << Caixas(antes);
  EXPECT_EQ(estoque(), estoqueFaturado);
  EXPECT_EQ(pedidos(), pedidosFaturados);
  EXPECT_EQ(contabil("000001"), contabil1);
  EXPECT_EQ(Linhas("SELECT DISTINCT STATUS FROM RECEBER_001"), "N\n");
  EXPECT_EQ(Valor("SELECT IMPRESSO FROM NOTA_001 WHERE FATURA = '000001'"), "N");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PA_MOV_001 WHERE OPERACAO = 'E'"), "0");
  Sql("ALTER TABLE NOTA_001 DROP CONSTRAINT CK_NOTA_TESTE");

  // Again: the authority already holds the cancellation; the user agrees to cancel in the system.
  ASSERT_TRUE(posiciona(0, "000001"));
  antes = driver->Shown.size();
  driver->Answer(vcl::mbYes).AnswerInput("Cliente desistiu da compra").Answer(vcl::mbYes);
  ClicaNaAba(f, "btnCancelarNFe");
  EXPECT_EQ(driver->Pending(), 0);
  EXPECT_EQ(Caixas(antes),
            "Deseja realmente cancelar esta Nota Fiscal?\nInsira a justificativa(Min. 15 caracteres)\n"
            "NF-e já esta cancelada na base de dados da SEFAZ. Deseja cancelar no sistema?\n"
            "Cancelamento da NFe concluído.\n");
  EXPECT_EQ(Valor("SELECT IMPRESSO FROM NOTA_001 WHERE FATURA = '000001'"), "C");
  EXPECT_EQ(Linhas("SELECT NUM_DOCTO, CODIGO, TAMANHO, OPERACAO, TIP_BAI, TP_MOV, CODCLI FROM PA_MOV_001 WHERE "
                   "OPERACAO = 'E' ORDER BY CODIGO"),
            "000001|FAT01|M|E|CN|NF|00101\n000001|FAT02|42|E|CN|NF|00101\n");
  EXPECT_EQ(pedidos(), "000501|1|10|0|\n000501|2|4|0|\n" + pedido502);
  EXPECT_EQ(Linhas("SELECT FATURA, STATUS FROM RECEBER_001 GROUP BY FATURA, STATUS ORDER BY FATURA"),
            "000001|C\n000002|N\n");
  EXPECT_EQ(contabil("000001"), "");
  EXPECT_EQ(contabil("000002"), contabil2);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM NOTAITEN_001 WHERE FATURA = '000001' AND PEDIDO <> ' '"), "0");

  // Cancelled at the authority: no return, and no deletion of an authorised invoice.
  ASSERT_TRUE(posiciona(4, "000001"));
  antes = driver->Shown.size();
  ClicaNaAba(f, "BitBtn1");
  EXPECT_EQ(Caixas(antes), "Nota Fiscal cancelada na SEFAZ. Impossível retornar.\n");
  ASSERT_TRUE(lista->Locate("Fatura", vcl::Variant(String("000001"))));
  ClicaNaAba(f, "BtExcluir");
  EXPECT_EQ(Caixas(antes), "Nota Fiscal cancelada na SEFAZ. Impossível retornar.\n");
  EXPECT_EQ(Valor("SELECT IMPRESSO FROM NOTA_001 WHERE FATURA = '000001'"), "C");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PA_MOV_001 WHERE OPERACAO = 'E'"), "2");

  // The invoice never transmitted: "&Cancelar N.F." then "&Excluir N.F." from the "Impressão" tab.
  ASSERT_TRUE(posiciona(0, "000002"));
  antes = driver->Shown.size();
  driver->Answer(vcl::mbYes);
  ClicaNaAba(f, "BitBtn2");
  EXPECT_EQ(Caixas(antes), "Atenção! Este procedimento é Irreverssível. Deseja Cancelar esta Nota Fiscal?\n");
  EXPECT_EQ(estoque(), estoqueAntes);
  EXPECT_EQ(pedidos(), "000501|1|10|0|\n000501|2|4|0|\n000502|1|3|0|\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM CONTABIL_001"), "0");
  EXPECT_EQ(lista->RecordCount(), 0);  // reloaded: nothing left to transmit
  ASSERT_TRUE(posiciona(4, "000002"));
  antes = driver->Shown.size();
  driver->Answer(vcl::mbYes);
  ClicaNaAba(f, "BtExcluir");
  EXPECT_EQ(driver->Pending(), 0);
  EXPECT_EQ(Caixas(antes), "Deseja eliminar este Registro?\n");
  EXPECT_EQ(Linhas("SELECT FATURA FROM NOTA_001"), "000001\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM RECEBER_001 WHERE FATURA = '000002'"), "0");
  EXPECT_EQ(lista->RecordCount(), 1);
}

VX_DB_SERVERS(NFeEmissaoTest);
