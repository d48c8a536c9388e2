// Customer relationship contacts: one recorded with a follow-up and its attachment after being opened
// by name from the partner register, the refusals of Confirm, the follow-up written for an empty
// list, the rules of an entry, the delete, and the import of a fixed-width file that names the lines it skipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CpoBusca.h"
#include "Funcoes/Arquivos.h"
#include "ParceirosTeste.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"

using namespace vcl;
namespace fs = std::filesystem;

namespace {

class ParceirosContatoMovTest : public ParceirosTeste {
protected:
  void SetUp() override {
    ParceirosTeste::SetUp();
    if (IsSkipped()) return;
    Sql("INSERT INTO MENSAGEM_001 (CODMEN, PADRAO, DESCRICAO) VALUES ('07', '7', 'RETORNO DE AMOSTRA')");
    WriteFileBytes(pasta + "/VX.INI", ReadFileBytes(pasta + "/VX.INI") + "\n[Caminho]\npath=" + pasta + "\n", true);
  }
  TForm* Tela() { return dynamic_cast<TForm*>(Application->FindComponent("fmContatoMov")); }
  bool EmEntrada(TForm* f) { return C<TPanel>(f, "PainelConfirma")->Visible(); }
  // Starts a contact for partner 00001 as the callers do.
  TForm* Novo() {
    TForm* f = AbreTela("modMasterData", "TfmContatoMov");
    EXPECT_NE(f, nullptr) << UltimaMensagem();
    if (!f) return nullptr;
    C<TPageControl>(f, "PageControl1")->SelectTabByUser(C<TTabSheet>(f, "TabCadastro"));
    Clica(f, "Btincluir");
    C<TEdit>(f, "edtCliente")->SetText("00001");
    return f;
  }
};

TEST_P(ParceirosContatoMovTest, AbertoPeloCadastroDeEntidadesComAnexo) {
  TForm* ent = AbreTela("modMasterData", "TFmEntidade");
  ASSERT_NE(ent, nullptr) << UltimaMensagem();
  ASSERT_TRUE(Tabela->TbEntidade->Locate("CODCLI", Variant(String("00001"))));
  Clica(ent, "BitBtn6");
  TForm* f = Tela();
  ASSERT_NE(f, nullptr) << UltimaMensagem();
  EXPECT_EQ(C<TEdit>(f, "edtACliente")->Text(), "00001");

  // The caller's steps: the entry page, include, its own values.
  EXPECT_FALSE(C(f, "PainelConfirma")->Visible());
  C<TPageControl>(f, "PageControl1")->SetActivePageIndex(1);
  C<TBitBtn>(f, "Btincluir")->Click();  // the caller's hand-off, by component name
  ASSERT_TRUE(EmEntrada(f));
  const std::string numero = C<TEdit>(f, "edtNumero")->Text();
  EXPECT_EQ(numero.size(), 6u);
  EXPECT_EQ(C<TEdit>(f, "edtCliente")->Text(), "00001");
  EXPECT_EQ(C<TEdit>(f, "edtNome")->Text(), "CONFECCOES ALFA LTDA");
  EXPECT_EQ(C<TEdit>(f, "edtUsuarioDest")->Text(), "MASTER");
  C<TEdit>(f, "edtDocto")->SetText("PED123");
  C<TEdit>(f, "edtContato")->SetText("MARIA");
  Digita(f, "EdtMotivo", "07");
  Foca(f, "edtAssunto");
  EXPECT_EQ(C<TEdit>(f, "EdtDescMotivo")->Text(), "RETORNO DE AMOSTRA");
  C<TEdit>(f, "edtAssunto")->SetText("AMOSTRAS");
  C<TMemo>(f, "mObs")->SetText("Cliente pediu 'amostras'");

  // A follow-up with a description and an attached file.
  C<TPageControl>(f, "PageControl2")->SetActivePage(C<TTabSheet>(f, "TabContatos"));
  Foca(f, "VXDBGridContatos");
  auto* itens = C<TClientDataSet>(f, "TbContatos");
  ASSERT_EQ(itens->State(), dsInsert);
  EXPECT_EQ(itens->FieldByName("ORDEM")->AsInteger(), 1);
  Foca(f, "mmDescContatos");
  ASSERT_EQ(itens->State(), dsInsert) << itens->RecordCount();
  itens->FieldByName("DESCRICAO")->SetAsString(std::string(51, 'X'));
  Foca(f, "VXDBGridContatos");
  ASSERT_EQ(itens->RecordCount(), 1);
  EXPECT_EQ(itens->FieldByName("DESC")->AsString(), std::string(50, 'X') + "...");
  const std::string origem = pasta + "/proposta.pdf";
  WriteFileBytes(origem, "%PDF-1.4 proposta", true);
  auto* menu = C<TPopupMenu>(f, "PmContatos");
  menu->Popup(0, 0);
  ASSERT_TRUE(C<TMenuItem>(f, "Anexardocumento1")->Enabled());
  EXPECT_FALSE(C<TMenuItem>(f, "VerAnexo1")->Visible());
  driver->AnswerInput(origem);
  UserMenuClick(C<TMenuItem>(f, "Anexardocumento1"));
  EXPECT_EQ(ReadFileBytes(pasta + "/arquivos/documentos/" + numero + "/1.pdf"), "%PDF-1.4 proposta");
  EXPECT_EQ(itens->FieldByName("ANEXO")->AsString(), "S");

  Clica(f, "SBConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << UltimaMensagem();
  EXPECT_EQ(Valor("SELECT CODCLI || '|' || DOCTO || '|' || MOTIVO || '|' || TP_CONTATO || '|' || USUARIO || '|' || "
                  "USUARIO_DEST FROM CONTATO_MOV_001 WHERE NUMERO = '" + numero + "'"),
            "00001|PED123|07|A|MASTER|MASTER");
  EXPECT_EQ(Valor("SELECT OBSERVACAO FROM CONTATO_MOV_001 WHERE NUMERO = '" + numero + "'"),
            "Cliente pediu \"amostras\"");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM CONTATO_ITEM_001 WHERE NUMERO = '" + numero + "' AND ORDEM = 1"), "1");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE TELA = 'CONTATO_MOV' AND CHAVE = '" + numero + "'"), "2");

  // Reloaded, the follow-up shows its attachment, which opens with the workstation's program.
  ASSERT_EQ(itens->RecordCount(), 1);
  EXPECT_EQ(itens->FieldByName("ANEXO")->AsString(), "S");
  std::string aberto;
  Funcoes::SetAbreDocumento([&](const String& a) { aberto = a; });
  menu->Popup(0, 0);
  ASSERT_TRUE(C<TMenuItem>(f, "VerAnexo1")->Visible());
  UserMenuClick(C<TMenuItem>(f, "VerAnexo1"));
  Funcoes::SetAbreDocumento(nullptr);
  EXPECT_EQ(aberto, pasta + "/arquivos/documentos/" + numero + "/1.pdf");
  Clica(f, "BtSaida");
  Clica(ent, "BtSaida");
}

TEST_P(ParceirosContatoMovTest, ConfirmacaoRecusadaEAcompanhamentoDaObservacao) {
  TForm* f = Novo();
  ASSERT_NE(f, nullptr);
  const std::string numero = C<TEdit>(f, "edtNumero")->Text();
  struct Caso {
    const char* cliente;
    const char* motivo;
    const char* mensagem;
  };
  for (const Caso& c : {Caso{"", "07", "Informe o cliente."}, Caso{"00001", "   ", "Informe o motivo."}}) {
    C<TEdit>(f, "edtCliente")->SetText(c.cliente);
    C<TEdit>(f, "EdtMotivo")->SetText(c.motivo);
    Clica(f, "SBConfirmar");
    EXPECT_EQ(UltimaMensagem(), c.mensagem);
    EXPECT_TRUE(EmEntrada(f));
  }
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM CONTATO_MOV_001"), "0");
  // No follow-up typed: one is written from the observation, returning on the next contact date.
  C<TEdit>(f, "EdtMotivo")->SetText("07");
  C<TMemo>(f, "mObs")->SetText("LIGAR NA SEMANA QUE VEM");
  C<TVXDateEdit>(f, "EdtDtContato")->SetText("20/03/2026");
  C<TVXDateEdit>(f, "dtConclusao")->SetText(TVXDateEdit::MascaraVazia);  // not concluded
  C<TMaskEdit>(f, "edtHoraContato")->SetText("99:99");
  Clica(f, "SBConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << UltimaMensagem();
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM CONTATO_ITEM_001 WHERE NUMERO = '" + numero + "' AND ORDEM = 1"),
            "LIGAR NA SEMANA QUE VEM");
  EXPECT_EQ(Valor("SELECT EXTRACT(DAY FROM DT_RETORNO) FROM CONTATO_ITEM_001 WHERE NUMERO = '" + numero + "'"), "20");
  EXPECT_EQ(Valor("SELECT EXTRACT(HOUR FROM HR_CONTATO) FROM CONTATO_MOV_001 WHERE NUMERO = '" + numero + "'"), "0");
  // The conclusion date left empty is stored as the zero date and shows empty again.
  EXPECT_EQ(Valor("SELECT CAST(EXTRACT(YEAR FROM DT_CONCLUSAO) AS INTEGER) || '-' || CAST(EXTRACT(MONTH FROM "
                  "DT_CONCLUSAO) AS INTEGER) || '-' || CAST(EXTRACT(DAY FROM DT_CONCLUSAO) AS INTEGER) FROM "
                  "CONTATO_MOV_001 WHERE NUMERO = '" + numero + "'"),
            "1899-12-30");
  EXPECT_EQ(C<TVXDateEdit>(f, "dtConclusao")->Text(), TVXDateEdit::MascaraVazia);

  // Delete: the contact and its follow-ups.
  driver->Answer(mbYes);
  Clica(f, "BtExcluir");
  EXPECT_EQ(UltimaMensagem(), "Deseja excluir este registro?");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM CONTATO_MOV_001"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM CONTATO_ITEM_001"), "0");
  Clica(f, "BtSaida");
}

// The entry's rules: the control bar only off the list page, the grid's typed columns only in an
// entry, a cancelled number left unused, the code checks and searches, the destination user, follow-ups of 50 characters or
// none, and a closed contact altered only with a supervisor's password.
TEST_P(ParceirosContatoMovTest, RegrasDaEntrada) {
  TForm* f = AbreTela("modMasterData", "TfmContatoMov");
  ASSERT_NE(f, nullptr) << UltimaMensagem();
  auto* paginas = C<TPageControl>(f, "PageControl1");
  EXPECT_EQ(paginas->ActivePage(), C(f, "TabAcesso"));
  EXPECT_FALSE(C(f, "PainelControle")->Visible());  // the list has its own buttons
  ASSERT_TRUE(paginas->SelectTabByUser(C<TTabSheet>(f, "TabCadastro")));
  EXPECT_TRUE(C(f, "PainelControle")->Visible());

  auto* grade = C<TVXDBGrid>(f, "VXDBGridContatos");
  auto editaveis = [&] {
    std::string r;
    for (int i = 0; i < grade->Columns().Count(); ++i) r += grade->Columns()[i]->ReadOnly() ? "-" : "E";
    return r;
  };
  EXPECT_EQ(editaveis(), "------");
  Clica(f, "Btincluir");
  ASSERT_TRUE(EmEntrada(f));
  EXPECT_EQ(editaveis(), "EEEE--");
  const int primeiro = std::stoi(C<TEdit>(f, "edtNumero")->Text());
  driver->Answer(mbYes);
  Clica(f, "BtnDesistir");
  EXPECT_EQ(UltimaMensagem(), "Deseja realmente cancelar o cadastro?");
  EXPECT_FALSE(EmEntrada(f));
  EXPECT_EQ(editaveis(), "------");
  Clica(f, "Btincluir");
  EXPECT_EQ(std::stoi(C<TEdit>(f, "edtNumero")->Text()), primeiro + 1);  // the cancelled one stays a gap

  // An inactive destination user keeps the focus; an empty one is stored as the current user.
  Sql("UPDATE ACESSO_USUARIOS SET ATIVO = 'N' WHERE NOME = 'MARIA'");
  Digita(f, "edtUsuarioDest", "MARIA");
  Foca(f, "edtAssunto");
  EXPECT_EQ(UltimaMensagem(), "Usuário inativo.");
  EXPECT_EQ(f->ActiveControl(), C(f, "edtUsuarioDest"));
  C<TEdit>(f, "edtUsuarioDest")->SetText("");

  // A customer or reason that does not exist is refused and emptied; a blank one opens its search.
  struct Codigo {
    const char *edit, *invalido, *mensagem, *coluna, *escolhido, *proximo;
  } codigos[] = {{"edtCliente", "99999", "Cliente Inválido.", "CODCLI", "00002", "edtContato"},
                 {"EdtMotivo", "99", "Motivo Inválido.", "CODMEN", "07", "edtAssunto"}};
  for (const Codigo& c : codigos) {
    SCOPED_TRACE(c.edit);
    Digita(f, c.edit, c.invalido);
    Foca(f, c.proximo);
    EXPECT_EQ(UltimaMensagem(), c.mensagem);
    EXPECT_EQ(C<TEdit>(f, c.edit)->Text(), "");
    EXPECT_EQ(f->ActiveControl(), C(f, c.edit));
    driver->AnswerModal([&](TCustomForm& m) {
      auto& busca = dynamic_cast<TfrmCpoBusca&>(m);
      ASSERT_TRUE(busca.QryBusca->Locate(c.coluna, Variant(String(c.escolhido))));
      UserClick(busca.BitBtn2);
    });
    Foca(f, c.proximo);
    EXPECT_EQ(driver->Pending(), 0);
    EXPECT_EQ(C<TEdit>(f, c.edit)->Text(), c.escolhido);
  }
  EXPECT_EQ(C<TEdit>(f, "edtNome")->Text(), "TECIDOS BETA S.A.");
  EXPECT_EQ(C<TEdit>(f, "EdtDescMotivo")->Text(), "RETORNO DE AMOSTRA");

  // Follow-ups: 50 characters show whole, one left empty is dropped when posted.
  C<TPageControl>(f, "PageControl2")->SetActivePage(C<TTabSheet>(f, "TabContatos"));
  auto* itens = C<TClientDataSet>(f, "TbContatos");
  Foca(f, "VXDBGridContatos");
  Foca(f, "mmDescContatos");
  itens->FieldByName("DESCRICAO")->SetAsString(std::string(50, 'Y'));
  Foca(f, "VXDBGridContatos");
  EXPECT_EQ(itens->FieldByName("DESC")->AsString(), std::string(50, 'Y'));
  itens->Append();
  EXPECT_EQ(itens->FieldByName("ORDEM")->AsInteger(), 2);
  itens->Post();
  EXPECT_EQ(itens->RecordCount(), 1);
  Clica(f, "SBConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << UltimaMensagem();
  const std::string numero = C<TEdit>(f, "edtNumero")->Text();
  EXPECT_EQ(Valor("SELECT USUARIO_DEST FROM CONTATO_MOV_001 WHERE NUMERO = '" + numero + "'"), "MASTER");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM CONTATO_ITEM_001 WHERE NUMERO = '" + numero + "'"), "1");

  // Altering: an ordinary user with the right enters an open contact at once; a closed one asks for
  // a supervisor's password, and without it the contact stays as it is.
  const std::string nivel = Valor("SELECT NIVEL FROM ACESSO_MENU WHERE NOME_FORM = 'TfmContatoMov'");
  Direito("JOAO", nivel, "Sim", "Sim", "Sim");
  Entra("JOAO");
  Clica(f, "BtnAltera");
  EXPECT_TRUE(EmEntrada(f));
  C<TComboBox>(f, "cbTpContato")->SetItemIndex(1);
  Clica(f, "SBConfirmar");
  ASSERT_FALSE(EmEntrada(f)) << UltimaMensagem();
  EXPECT_EQ(Valor("SELECT TP_CONTATO FROM CONTATO_MOV_001 WHERE NUMERO = '" + numero + "'"), "F");
  std::string pedido;
  driver->AnswerModal([&](TCustomForm& m) {
    pedido = m.Caption();
    UserClick(dynamic_cast<TControl*>(m.FindComponent("btnCancelar")));
  });
  Clica(f, "BtnAltera");
  EXPECT_EQ(pedido, "Controle de Acesso");
  EXPECT_FALSE(EmEntrada(f));
  Entra("MASTER");
  // "Consultar" goes back to the list, whose own buttons replace the bar.
  Clica(f, "PqCor");
  EXPECT_EQ(paginas->ActivePage(), C(f, "TabAcesso"));
  EXPECT_FALSE(C(f, "PainelControle")->Visible());
  Clica(f, "BitBtn21");
}

TEST_P(ParceirosContatoMovTest, ImportaArquivoENomeiaLinhasIgnoradas) {
  TForm* f = AbreTela("modMasterData", "TfmContatoMov");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(C<TPageControl>(f, "PageControl1")->SelectTabByUser(C<TTabSheet>(f, "TabCadastro")));
  ASSERT_TRUE(C(f, "btnImportar")->Visible());
  driver->AnswerInput(std::string(VX_TEST_DATA) + "/ContatosImporta.txt");
  Clica(f, "btnImportar");
  EXPECT_EQ(UltimaMensagem(), "Arquivo importado com sucesso.\nLinhas ignoradas (CNPJ sem cadastro): 2");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM CONTATO_MOV_001"), "2");
  EXPECT_EQ(Valor("SELECT CONTATO || '|' || TRIM(ASSUNTO) || '|' || MOTIVO || '|' || TIPO || '|' || TP_CONTATO || '|' || "
                  "EXTRACT(DAY FROM DATA) || '|' || EXTRACT(HOUR FROM HR_CONTATO) FROM CONTATO_MOV_001 WHERE CODCLI = '00001'"),
            "JOÃO SILVA|VISITA|07|3|A|5|14");
  EXPECT_EQ(Valor("SELECT COALESCE(CONTATO, '') FROM CONTATO_MOV_001 WHERE CODCLI = '00002'"), "");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE TELA = 'CONTATO_MOV' AND DESCRICAO LIKE 'IMPORTACAO DE ARQUIVO %'"), "1");

  // Blank lines are passed over; a line without a tax id is skipped even though a partner was saved
  // without one.
  Sql("UPDATE ENTIDADE_001 SET CNPJ = '' WHERE CODCLI = '00003'");
  const std::string comBrancos = pasta + "/brancos.txt";
  WriteFileBytes(comBrancos, "\r\n" + std::string(14, 'A') + std::string(14, ' ') + "VISITA\r\n   \r\n", true);
  driver->AnswerInput(comBrancos);
  Clica(f, "btnImportar");
  EXPECT_EQ(UltimaMensagem(), "Arquivo importado com sucesso.\nLinhas ignoradas (CNPJ sem cadastro): 2");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM CONTATO_MOV_001"), "2");

  // A line with a date that cannot be read stops the import; nothing of it stays.
  const std::string ruim = pasta + "/ruim.txt";
  std::string linha = ReadFileBytes(std::string(VX_TEST_DATA) + "/ContatosImporta.txt");
  linha = linha.substr(0, linha.find("\r\n"));
  std::string errada = linha;
  errada.replace(126, 2, "41");
  WriteFileBytes(ruim, linha + "\r\n" + errada + "\r\n", true);
  driver->AnswerInput(ruim);
  Clica(f, "btnImportar");
  EXPECT_EQ(UltimaMensagem().rfind("Não foi possível importar o arquivo\n\n", 0), 0u) << UltimaMensagem();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM CONTATO_MOV_001"), "2");
  Clica(f, "BtSaida");
}

VX_DB_SERVERS(ParceirosContatoMovTest);

}  // namespace
