// The screens as a user drives them from the menu: the occurrence register (blank reason stored as
// "0", its audit row, the bank filter), the reading positions register (an unknown bank refused),
// the bordero screen (marking refused without a billing postal code, recording into a new bordero,
// the remittance leaving as a download equal to the golden file) and the return screen (an uploaded
// file listed with its unreadable line, then settled).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Cadastro.h"
#include "Cobranca.h"
#include "CpoBusca.h"
#include "VXQuery.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dbgrids.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/paths.h"

using namespace vcl;

namespace {

class TelasCobranca : public CobrancaTeste {
protected:
  void SetUp() override {
    CobrancaTeste::SetUp();
    if (IsSkipped()) return;
    Entra("MASTER");
    char modelo[] = "/tmp/vx-cob-XXXXXX";
    ASSERT_NE(mkdtemp(modelo), nullptr);
    saida = modelo;
  }
  void TearDown() override {
    std::error_code ec;
    if (!saida.empty()) std::filesystem::remove_all(saida, ec);
    CobrancaTeste::TearDown();
  }
  TDataSet* Tabela(TForm* f, const char* nome) { return dynamic_cast<TDataSet*>(f->FindComponent(nome)); }
  std::string saida;
};

TEST_P(TelasCobranca, OcorrenciaComMotivoEmBrancoEFiltroPorBanco) {
  TForm* f = AbreTela("modBankCollection", "TfmEscCadastro");
  ASSERT_NE(f, nullptr);
  auto* tb = dynamic_cast<TfmCadastro*>(f)->Dados();
  ASSERT_NE(tb, nullptr);
  Clica(f, "Btincluir");
  EXPECT_EQ(tb->FieldByName("TIPO")->AsString(), "E");
  EXPECT_EQ(tb->FieldByName("OPERACAO")->AsString(), "C");
  tb->FieldByName("BANCO")->SetAsString("341");
  tb->FieldByName("CODIGO")->SetAsString("06");
  tb->FieldByName("CARTEIRA")->SetAsString("109");
  tb->FieldByName("DESCRICAO")->SetAsString("LIQUIDACAO");
  C<TComboBox>(f, "CbInstrucao")->SetText("02   - Solicitacao de Baixa.");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(Linhas("SELECT BANCO, CODIGO, TIPO, CARTEIRA, MOTIVO, OPERACAO, INSTRUCAO FROM OCORRENCIA_001"),
            "341|06|E|109|0|C|02\n");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'ESCRITURAL'"), "INCLUSAO / ALTERACAO BANCO.: 341 CODIGO: 06");

  Sql("INSERT INTO OCORRENCIA_001 (CODIGO, BANCO, TIPO, CARTEIRA, MOTIVO, DESCRICAO) VALUES ('02', '001', 'E', '17', '0', 'X')");
  tb->Close();
  tb->Open();
  Escreve(f, "EdtFiltroBanco", "001");
  Passa(f, "EdtFiltroBanco", "EdtFiltroNome");
  EXPECT_EQ(tb->RecordCount(), 1);
  Escreve(f, "EdtFiltroBanco", "999");  // an unknown bank shows every row
  Passa(f, "EdtFiltroBanco", "EdtFiltroNome");
  EXPECT_EQ(tb->RecordCount(), 2);
  f->Close();
}

TEST_P(TelasCobranca, PosicaoDeBancoInexistenteRecusada) {
  TForm* f = AbreTela("modBankCollection", "TfmEscConfig");
  ASSERT_NE(f, nullptr);
  auto* tb = dynamic_cast<TfmCadastro*>(f)->Dados();
  Clica(f, "Btincluir");
  EXPECT_EQ(tb->FieldByName("TIPO")->AsString(), "ES");
  tb->FieldByName("BANCO")->SetAsString("999");
  tb->FieldByName("CAMPO")->SetAsString("VALOR");
  tb->FieldByName("INICIO")->SetAsInteger(254);
  tb->FieldByName("TAMANHO")->SetAsInteger(13);
  tb->FieldByName("MASCARA")->SetAsString("");
  driver->Shown.clear();
  Clica(f, "SbConfirmar");
  EXPECT_EQ(Mostrados(), (std::vector<std::string>{"Banco Inexistente."}));
  EXPECT_EQ(Conta("POSICAO_001"), 0);
  tb->FieldByName("BANCO")->SetAsString("341");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(Linhas("SELECT BANCO, CAMPO, TIPO, INICIO, TAMANHO FROM POSICAO_001"), "341|VALOR|ES|254|13\n");
  f->Close();
}

TEST_P(TelasCobranca, BorderoGravadoERemessaBaixada) {
  // The customer of 000103/01 has no billing postal code: its title cannot be marked.
  Sql("UPDATE RECEBER_001 SET BORDERO = 0");
  Sql("UPDATE ENTIDADE_001 SET CEP_COB = '' WHERE CODCLI = '00002'");
  TForm* f = AbreTela("modBankCollection", "TfmEscEnvio");
  ASSERT_NE(f, nullptr);
  Escreve(f, "EdtEmiIni", "01/12/2026");
  Escreve(f, "EdtEmiFim", "01/12/2026");
  Clica(f, "BitBtn2");
  TDataSet* tb = Tabela(f, "TbGrava");
  ASSERT_EQ(tb->RecordCount(), 4);
  driver->Shown.clear();
  Clica(f, "BitBtn13");  // mark all
  EXPECT_EQ(Mostrados(),
            (std::vector<std::string>{
                "Atenção. CEP de cobrança do cliente TECIDOS BETA S.A. não cadastrado. Impossível selecionar duplicata.",
                "Atenção. CEP de cobrança do cliente TECIDOS BETA S.A. não cadastrado. Impossível selecionar duplicata."}));
  EXPECT_EQ(Le(f, "EdtValorBruto"), "3.000,00");
  driver->Answer(mbYes);
  Clica(f, "Button1");
  const std::string bordero = Valor("SELECT MAX(BORDERO) FROM RECEBER_001");
  EXPECT_EQ(Conta("RECEBER_001", "BORDERO = " + bordero), 2);
  EXPECT_EQ(Le(f, "edtBordero"), std::string(6 - bordero.size(), '0') + bordero);
  EXPECT_EQ(Le(f, "EdtQtde"), "2");

  Escreve(f, "edtConta", "12345-6");
  Escreve(f, "EdtCarteira", "109");
  Passa(f, "EdtCarteira", "EdtVariacao1");
  EXPECT_EQ(Le(f, "EdtModelo"), "REM341400");
  EXPECT_EQ(Le(f, "EdtSituacao"), "02");
  EXPECT_EQ(C<TComboBox>(f, "CbGeracao")->ItemIndex(), 1);  // a wallet without a kind: "CobreBem", by the template
  Escreve(f, "EdtOcorrencia", "01");
  const std::string arquivo = saida + "/ITAU.REM";
  driver->Answer(mbYes);  // titles of no bank yet go to this one
  driver->AnswerInput(arquivo);
  driver->Shown.clear();
  Clica(f, "BitBtn6");
  const std::string bytes = LeArquivo(arquivo);
  ASSERT_FALSE(bytes.empty()) << ::testing::PrintToString(Mostrados());
  EXPECT_EQ(bytes.size(), 4u * 402u);  // header, two titles, trailer: 400 characters and CR LF each
  EXPECT_NE(bytes.find("000101/01"), std::string::npos);
  EXPECT_EQ(bytes.find("000102/01"), std::string::npos);
  EXPECT_EQ(Valor("SELECT LOTE_SERVICO FROM CADCONTA_001 WHERE CONTA = '12345-6'"), "1");
  EXPECT_EQ(Conta("RECEBER_001", "DT_ENVIO IS NOT NULL AND SITUACAO = '02'"), 2);
  f->Close();
}

// "Aplicar para Todos" is offered only on the due date column; it gives every row the first row's
// due date, which "&Gravar" records.
TEST_P(TelasCobranca, VencimentoDoPrimeiroParaTodos) {
  Sql("UPDATE RECEBER_001 SET BORDERO = 0");
  Sql("UPDATE ENTIDADE_001 SET CEP_COB = '' WHERE CODCLI = '00002'");  // only the first customer's are marked
  TForm* f = AbreTela("modBankCollection", "TfmEscEnvio");
  ASSERT_NE(f, nullptr);
  Escreve(f, "EdtEmiIni", "01/12/2026");
  Escreve(f, "EdtEmiFim", "01/12/2026");
  Clica(f, "BitBtn2");
  TDataSet* tb = Tabela(f, "TbGrava");
  ASSERT_EQ(tb->RecordCount(), 4);
  auto* grade = C<TCustomDBGrid>(f, "GridGrava");
  auto* item = C<TMenuItem>(f, "AplicarparaTodos1");
  grade->SetSelectedField(tb->FieldByName("Nome"));
  EXPECT_FALSE(item->Enabled());
  grade->SetSelectedField(tb->FieldByName("Dt_Vencto"));
  EXPECT_TRUE(item->Enabled());
  UserMenuClick(item);
  for (tb->First(); !tb->Eof(); tb->Next())
    EXPECT_EQ(std::string(FormatDateTime("yyyy-mm-dd", tb->FieldByName("Dt_Vencto")->AsDateTime())), "2026-12-28");
  grade->SetSelectedField(tb->FieldByName("Numero"));
  EXPECT_FALSE(item->Enabled());
  Clica(f, "BitBtn13");
  driver->Answer(mbYes);
  Clica(f, "Button1");
  EXPECT_EQ(Linhas("SELECT NUMERO, DT_VENCTO FROM RECEBER_001 WHERE BORDERO <> 0 ORDER BY NUMERO"),
            "000101/01|2026-12-28\n000101/02|2026-12-28\n");
  f->Close();
}

// Before "&Gravar" the customers holding open advances or returns in any company are named; "No"
// records nothing.
TEST_P(TelasCobranca, AntecipacaoEmOutraEmpresaPerguntaAntesDeGravar) {
  {
    static const auto esquema = EsquemaDe({"RECEBER", "ENTIDADE"});
    auto con = Connect();
    vx_datacore::InstalaBanco(*con, "002", esquema);
    con->DefaultTransaction().Commit();
    con->Close();
  }
  Sql("INSERT INTO ENTIDADE_002 (CODCLI, NOME) VALUES ('00001', 'MALHAS ALFA NA FILIAL')");
  Sql("INSERT INTO RECEBER_002 (NUMERO, CODCLI, VALOR2, JUROS, VALOR_PAGO, DESCONTO, VAL_DEV, STATUS, DT_EMISSAO,"
      " DT_VENCTO) VALUES ('A-1', '00001', 300, 0, 0, 0, 0, 'A', '2026-11-01', '2026-11-01')");
  Sql("UPDATE RECEBER_001 SET BORDERO = 0");
  Sql("UPDATE ENTIDADE_001 SET CEP_COB = '' WHERE CODCLI = '00002'");
  TForm* f = AbreTela("modBankCollection", "TfmEscEnvio");
  ASSERT_NE(f, nullptr);
  Escreve(f, "EdtEmiIni", "01/12/2026");
  Escreve(f, "EdtEmiFim", "01/12/2026");
  Clica(f, "BitBtn2");
  Clica(f, "BitBtn13");
  driver->Shown.clear();
  driver->Answer(mbNo);
  Clica(f, "Button1");
  const auto m = Mostrados();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0], "Clientes com antecipações/devoluções. Deseja continuar?\r\r  MALHAS ALFA NA FILIAL\r");
  EXPECT_EQ(Conta("RECEBER_001", "BORDERO <> 0"), 0);
  f->Close();
}

// The selection's filters: customer by its search, invoice range, the invoice due-date window and the
// situation list built by its search ("Considerar" / "Desconsiderar") and cleared by its button.
TEST_P(TelasCobranca, FiltrosDaSelecao) {
  InstalaPacote("modMasterData");   // the customers' search
  InstalaPacote("modReceivables");  // the situations' search
  Sql("UPDATE RECEBER_001 SET BORDERO = 0");
  TForm* f = AbreTela("modBankCollection", "TfmEscEnvio");
  ASSERT_NE(f, nullptr);
  auto escolhe = [this](const char* coluna, const char* valor) {
    driver->AnswerModal([coluna, valor](TCustomForm& m) {
      auto& busca = dynamic_cast<TfrmCpoBusca&>(m);
      ASSERT_TRUE(busca.QryBusca->Active() && busca.QryBusca->Locate(coluna, Variant(String(valor))));
      UserClick(busca.BitBtn2);
    });
  };
  auto lista = [&] {
    Clica(f, "BitBtn2");
    std::string r;
    TDataSet* tb = Tabela(f, "TbGrava");
    for (tb->First(); !tb->Eof(); tb->Next()) r += std::string(tb->FieldByName("Numero")->AsString()) + " ";
    return r;
  };
  Escreve(f, "EdtEmiIni", "01/12/2026");
  Escreve(f, "EdtEmiFim", "01/12/2026");
  Escreve(f, "edtBordero1", "");
  EXPECT_EQ(lista(), "000101/01 000101/02 000102/01 000103/01 ");
  escolhe("CODCLI", "00002");
  Clica(f, "PqCliente");
  EXPECT_EQ(Le(f, "EdtCliente"), "00002");
  EXPECT_EQ(Le(f, "EdtNomeCliente"), "TECIDOS BETA S.A.");
  EXPECT_EQ(lista(), "000102/01 000103/01 ");
  Escreve(f, "EdtNFDe", "000103");
  EXPECT_EQ(lista(), "000103/01 ");
  Escreve(f, "EdtNFDe", "");
  Escreve(f, "EdtVenNFIni", "10/01/2027");
  Escreve(f, "EdtVenNFFim", "10/01/2027");
  EXPECT_EQ(lista(), "000102/01 ");
  Escreve(f, "EdtVenNFIni", "");
  escolhe("CODIGO", "02");
  Clica(f, "PqSit");
  escolhe("CODIGO", "05");
  Clica(f, "PqSit");
  EXPECT_EQ(Le(f, "EdtListaSit"), "'02','05'");
  EXPECT_EQ(lista(), "");
  C<TComboBox>(f, "CbConsSit")->SetItemIndex(1);  // "Desconsiderar"
  EXPECT_EQ(lista(), "000102/01 000103/01 ");
  Clica(f, "BtLimpaSit");
  EXPECT_EQ(Le(f, "EdtListaSit"), "");
  f->Close();
}

TEST_P(TelasCobranca, InstrucoesSoParaTitulosEnviados) {
  TForm* f = AbreTela("modBankCollection", "TfmEscEnvio");
  ASSERT_NE(f, nullptr);
  Escreve(f, "edtBordero1", "7");
  Escreve(f, "EdtEmiIni", "");
  Clica(f, "BitBtn2");
  ASSERT_EQ(Tabela(f, "TbGrava")->RecordCount(), 4);  // the bordero's three, marked, and 000103/01
  driver->Shown.clear();
  Clica(f, "BitBtn3");  // 000102/01 has no bank number: nothing opens
  EXPECT_EQ(Mostrados(), (std::vector<std::string>{"Duplicata : 000102/01 ainda não enviada para Banco"}));
  Sql("UPDATE RECEBER_001 SET NRBANCO = '00012399' WHERE NUMERO = '000102/01'");
  std::string lista;
  driver->AnswerModal([&](TCustomForm& d) {
    lista = std::string(d.GetProp("LstNumeros").AsString());
    d.SetModalResult(mrCancel);
  });
  Clica(f, "BitBtn3");
  EXPECT_EQ(lista, "000101/01\r\n000101/02\r\n000102/01\r\n");
  EXPECT_EQ(Mostrados(), (std::vector<std::string>{"Processo concluído."}));
  f->Close();
}

TEST_P(TelasCobranca, RetornoEnviadoListadoEBaixado) {
  const char* campos[][3] = {{"CONTA", "33", "5"},   {"DIG_CONTA", "38", "1"}, {"OCORRENCIA", "109", "2"},
                             {"NUMERO", "38", "25"}, {"NR_BANCO", "63", "8"},  {"CARTEIRA", "83", "3"},
                             {"VALOR", "254", "13"}};
  for (auto& c : campos)
    Sql(std::string("INSERT INTO POSICAO_001 (BANCO, TIPO, CAMPO, INICIO, TAMANHO, LINHA, MASCARA) VALUES ('341', 'ES', '") +
        c[0] + "', " + c[1] + ", " + c[2] + ", 1, '')");
  Sql("INSERT INTO OCORRENCIA_001 (CODIGO, BANCO, TIPO, CARTEIRA, MOTIVO, DESCRICAO, OPERACAO, SITUACAO, HISTORICO,"
      " BAIXA, LANCA, CONTAB) VALUES ('06', '341', 'E', '109', '0', 'LIQUIDACAO', 'C', '05', '0010', 'S', 'S', 'N')");
  TForm* f = AbreTela("modBankCollection", "TfmEscRetorno");
  ASSERT_NE(f, nullptr);
  Escreve(f, "edtConta", "12345-6");
  EXPECT_EQ(Le(f, "EdtBanArq"), "341");
  EXPECT_EQ(Le(f, "EdtHist"), "0010");
  driver->AnswerInput(std::string(VX_TEST_DATA) + "/retorno_341.ret");
  Clica(f, "BtnArquivo");
  EXPECT_EQ(Le(f, "EdtArq"), "RETORNO_341.RET");
  driver->Shown.clear();
  Clica(f, "BitBtn5");
  EXPECT_EQ(Mostrados(), (std::vector<std::string>{"1 linha(s) do arquivo não puderam ser lidas."}));
  EXPECT_EQ(Tabela(f, "TbLer")->RecordCount(), 4);
  EXPECT_EQ(Le(f, "EdtTotRec"), "7");
  EXPECT_EQ(C<TMemo>(f, "MemoIlegiveis")->Lines().Count(), 1);
  Clica(f, "BitBtn7");
  EXPECT_EQ(Mostrados(), (std::vector<std::string>{"Duplicata não encontrada. Número .", "Concluído"}));
  EXPECT_EQ(Linhas("SELECT NUMERO, VALOR_PAGO, SITUACAO FROM RECEBER_001 WHERE VALOR_PAGO <> 0 ORDER BY NUMERO"),
            "000101/01|1500,00|05\n000103/01|253,00|05\n");
  EXPECT_EQ(Linhas("SELECT VALOR, OPERACAO FROM CONTACOR_001"), "1753,00|+\n");
  EXPECT_EQ(Tabela(f, "TbLer")->RecordCount(), 0);

  // The bordero's instalments, listed for printing.
  C<TPageControl>(f, "PageControl1")->SetActivePage(C<TTabSheet>(f, "TabRelatorio"));
  Escreve(f, "edt_bordero", "7");
  Passa(f, "edt_bordero", "BtnConsultarBordero");
  EXPECT_EQ(Tabela(f, "QryBordero")->RecordCount(), 3);
  EXPECT_TRUE(C<TBitBtn>(f, "BtnImprimirBordero")->Enabled());
  f->Close();
}

VX_DB_SERVERS(TelasCobranca);

}  // namespace
