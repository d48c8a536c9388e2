// The correction letter of an invoice authorised by the stand-in tax authority: the letter of two
// lines sent as one, registered and stored with its file (valid and signed), a repeated sequence
// rejected and not stored, the list of letters, the print, and the mail at once or queued.
#include <gtest/gtest.h>

#include <filesystem>

#include "Consulta/CorrecNF.h"
#include "Faturamento.h"
#include "FuncaoFat/EmissaoNFe.h"
#include "Funcoes/Login.h"
#include "NFe/Assinatura.h"
#include "NFe/Esquema.h"
#include "support/sefaz_teste.h"
#include "vcl/report.h"

using vcl::String;

TEST(ObterTagNFe, TextoEntreAsMarcas) {
  struct Caso {
    const char* texto;
    const char* tag;
    const char* esperado;
  };
  for (const Caso& c : {Caso{"<a><nProt>123</nProt></a>", "<nProt>", "123"}, Caso{"<a></a>", "<nProt>", ""},
                        Caso{"<nProt>123", "<nProt>", ""}, Caso{"</nProt><nProt>1", "<nProt>", ""},
                        Caso{"<x>1</x><x>2</x>", "<x>", "1"}})
    EXPECT_EQ(std::string(TFmCorrecNF::ObterTagNFe(c.texto, c.tag)), c.esperado) << c.texto;
}

class CorrecNFTest : public FaturamentoTest {
protected:
  void SetUp() override {
    FaturamentoTest::SetUp();
    if (IsSkipped()) return;
    UsaRelatorios();
    estacao = std::make_unique<vxtest::EstacaoNFe>(VX_NFE_ESQUEMAS);
    std::filesystem::copy_file(estacao->dir / "NFe.ini", pasta + "/NFe.ini",
                               std::filesystem::copy_options::overwrite_existing);
    Sql(std::string("UPDATE EMPRESA SET EMP_CERT = '") + vxtest::kTitularCertificado + "' WHERE EMP_PAT = '_001'");
    // Invoice 000001 of an order, authorised.
    NotaDoPedido();
    FuncaoFat::TEmissaoNFe emissao;
    emissao.Servico().SemEspera();
    const FuncaoFat::TResultadoNFe r = emissao.Transmite("000001", FuncaoFat::TOpcoesNFe{});
    ASSERT_EQ(int(r.Desfecho), int(FuncaoFat::TDesfecho::Autorizada)) << r.Status;
    chave = r.Chave;
    Sql("UPDATE NOTA_001 SET IMPRESSO = 'S' WHERE FATURA = '000001'");
  }
  void TearDown() override {
    estacao.reset();
    FaturamentoTest::TearDown();
  }
  // The screen with invoice 000001 listed and its letter tab shown.
  vcl::TForm* Carta() {
    Entra("MASTER");
    vcl::TForm* f = AbreTela("modBilling", "TFmCorrecNF");
    EXPECT_NE(f, nullptr) << Mensagens();
    if (!f) return nullptr;
    Texto(f, "EdtNF", "000001");
    ClicaNaAba(f, "BitBtn1");
    vcl::UserDblClick(Comp<vcl::TControl>(f, "DBGrid1"));
    return f;
  }
  // Sends the letter with the text and sequence given; the reason box is acknowledged.
  void Transmite(vcl::TForm* f, const std::string& texto, const std::string& seq) {
    Comp<vcl::TCustomEdit>(f, "EdtSeqEvento")->SetText(seq);
    Comp<vcl::TMemo>(f, "MmConteudo")->SetText(texto);
    driver->Clear();
    ClicaNaAba(f, "BitBtn5");
  }
  std::string ArquivoCCe() const { return pasta + "/NFe/XMLCCe_001/" + chave + "-cce.xml"; }

  std::unique_ptr<vxtest::EstacaoNFe> estacao;
  std::string chave;
};

TEST_P(CorrecNFTest, CartaAutorizadaEGuardada) {
  vcl::TForm* f = Carta();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(TextoDe(f, "EdtNota"), "000001");
  EXPECT_EQ(TextoDe(f, "EdtOrgao"), "35");
  EXPECT_EQ(TextoDe(f, "EdtCodCli"), "00101");
  EXPECT_EQ(TextoDe(f, "EdtNome"), "CONFECCOES PARANA LTDA");
  // An item of the list joins the text as a line of its own.
  Comp<vcl::TComboBox>(f, "CbCodCorr")->SetItemIndex(1);
  ClicaNaAba(f, "SpeedButton1");
  EXPECT_EQ(std::string(Comp<vcl::TMemo>(f, "MmConteudo")->Lines()[0]), "02 - ENDERECO");

  Transmite(f, "02 - ENDERECO\r\nRUA DAS FLORES, 12 - SALA 3", "1");
  EXPECT_EQ(Mensagens(), "Evento registrado e vinculado a NF-e\n");
  EXPECT_EQ(std::string(driver->Shown.back().Caption), "Transmissão de CCe");
  const std::string texto = "02 - ENDERECO\\RUA DAS FLORES, 12 - SALA 3";
  EXPECT_EQ(estacao->sefaz->Correcoes(chave), std::vector<std::string>{texto});
  const std::string prot = TextoDe(f, "EdtNumProt");
  EXPECT_EQ(prot.size(), 15u);
  EXPECT_EQ(Linhas("SELECT NOTA, SERIE, ORGAO, NUM_EVENTO, CONTEUDO, PROTOCOLO, ID_EVENTO, RETORNO FROM NOTA_EVENTO_001"),
            "000001|1|35|1|" + texto + "|" + prot + "|000001|Evento registrado e vinculado a NF-e\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE TELA = 'CARTA DE CORRECAO' AND DESCRICAO = "
                  "'TRANSMISSÃO DE CCE - NOTA: 000001 EVENTO 1' AND CHAVE = '000001'"),
            "1");
  // The registered letter with the answer: valid, its signature intact.
  const String proc = vcl::ReadFileBytes(ArquivoCCe());
  EXPECT_EQ(NFe::ValidaXml(proc, String(VX_NFE_ESQUEMAS) + "/procCCeNFe_v1.00.xsd"), "");
  String erro;
  EXPECT_TRUE(NFe::AssinaturaValida(proc, &erro)) << erro;

  // The same sequence again: the authority refuses it, nothing more is stored.
  Transmite(f, "32 - DADOS ADICIONAIS CORRIGIDOS", "1");
  EXPECT_EQ(Mensagens(), "Rejeicao: Duplicidade de Evento\n");
  EXPECT_EQ(TextoDe(f, "EdtNumProt"), "");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM NOTA_EVENTO_001"), "1");
  // The next sequence is a second letter.
  Transmite(f, "32 - DADOS ADICIONAIS CORRIGIDOS", "2");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM NOTA_EVENTO_001"), "2");
  // A sequence the authority cannot take is refused before signing.
  Transmite(f, "32 - DADOS ADICIONAIS CORRIGIDOS", "21");
  EXPECT_EQ(Mensagens(), "Nr. Evento inválido.\n");

  // "CCe" lists one row per letter; the current row shows its letter.
  Comp<vcl::TRadioGroup>(f, "RgBusca")->SetItemIndex(1);
  ClicaNaAba(f, "BitBtn1");
  auto* lista = Dados(f, "QryCons");
  EXPECT_EQ(lista->RecordCount(), 2);
  lista->First();
  EXPECT_EQ(TextoDe(f, "EdtNumProt").empty(), false);
  EXPECT_EQ(TextoDe(f, "EdtSeqEvento"), std::string(lista->FieldByName("NUM_EVENTO")->AsString()));
  // Prints of the letter and of the list.
  ClicaNaAba(f, "BitBtn2");
  EXPECT_TRUE(Comp<vcl::TprReport>(f, "prReport")->Prepared()) << Mensagens();
  ClicaNaAba(f, "BitBtn8");
  EXPECT_TRUE(Comp<vcl::TprReport>(f, "prReport")->Prepared()) << Mensagens();
}

TEST_P(CorrecNFTest, EmailNaFilaOuImediato) {
  Sql("UPDATE ACESSO_USUARIOS SET EMAIL = 'fiscal@malharia.com.br', SERVIDOR = 'smtp.malharia.com.br', PORTA = 587, "
      "USUARIO_EMAIL = 'fiscal@malharia.com.br', SENHA_EMAIL = 'x' WHERE NOME = 'MASTER'");
  Sql("UPDATE TABTRAN_001 SET EMAIL = 'expedicao@transul.com.br' WHERE CODIGO = 'FT1'");
  vcl::TForm* f = Carta();
  ASSERT_NE(f, nullptr);
  auto* aguardar = Comp<vcl::TCheckBox>(f, "CbEnvEmail");
  // No letter file yet: nothing is queued.
  aguardar->SetChecked(false);
  driver->Clear();
  driver->AnswerInput("compras@parana.com.br");
  ClicaNaAba(f, "BitBtn7");
  EXPECT_EQ(Mensagens(1), "Carta de correção referente NF-e: 000001 não encontrado.\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM EMAILS"), "0");

  Transmite(f, "02 - ENDERECO RUA DAS FLORES 12", "1");
  // Queued: one to the customer's recipients, one to the carrier.
  driver->Clear();
  driver->AnswerInput("compras@parana.com.br");
  ClicaNaAba(f, "BitBtn7");
  EXPECT_EQ(driver->Shown[0].Text, "Destinatário - CONFECCOES PARANA LTDA");
  EXPECT_EQ(driver->Shown[0].Caption, "Envio de Email NFe");
  EXPECT_EQ(Mensagens(1), "E-mail adicionado na fila.\n");
  EXPECT_EQ(Linhas("SELECT DSDESTINOS, DSASSUNTO FROM EMAILS ORDER BY NUM_EMAIL"),
            "compras@parana.com.br|Carta de correção referente NF-e 000001 de MALHARIA MODELO LTDA\n"
            "expedicao@transul.com.br|Carta de correção referente NF-e 000001 de MALHARIA MODELO LTDA\n");
  EXPECT_NE(Valor("SELECT DSANEXOS FROM EMAILS").find(chave + "-cce.xml"), std::string::npos);

  // At once: the first recipient, the carrier and the other recipients in copy.
  aguardar->SetChecked(true);
  driver->Clear();
  driver->AnswerInput("compras@parana.com.br;fiscal@parana.com.br");
  ClicaNaAba(f, "BitBtn7");
  EXPECT_EQ(Mensagens(1), "E-mail adicionado na fila.\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM EMAILS"), "3");
  const std::string linha = Linhas("SELECT DSDESTINOS, DSCC FROM EMAILS WHERE DSCC LIKE '%@%'");
  EXPECT_NE(linha.find("compras@parana.com.br|"), std::string::npos) << linha;
  EXPECT_NE(linha.find("expedicao@transul.com.br"), std::string::npos) << linha;
  EXPECT_NE(linha.find("fiscal@parana.com.br"), std::string::npos) << linha;
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO = 'ENVIO DE CARTA DE CORREÇÃO VIA E-MAIL - NOTA: 000001 "
                  "PARA: COMPRAS@PARANA.COM.BR'"),
            "2");
  // An empty recipient box.
  driver->Clear();
  driver->AnswerInput("");
  ClicaNaAba(f, "BitBtn7");
  EXPECT_EQ(Mensagens(1), "Destinatário inválido.\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM EMAILS"), "3");
}

VX_DB_SERVERS(CorrecNFTest);
