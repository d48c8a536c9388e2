// The list page of the customer relationship screen (filters, order, print, opening a contact) and
// the panels of the contact's customer: its data, contact persons, history and document folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "CpoBusca.h"
#include "ParceirosTeste.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXQuery.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/paths.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;
namespace fs = std::filesystem;

namespace {

class ParceirosContatoListaTest : public ParceirosTeste {
protected:
  void SetUp() override {
    ParceirosTeste::SetUp();
    if (IsSkipped()) return;
    WriteFileBytes(pasta + "/VX.INI", ReadFileBytes(pasta + "/VX.INI") + "\n[Caminho]\npath=" + pasta + "\n", true);
    Sql("INSERT INTO MENSAGEM_001 (CODMEN, PADRAO, DESCRICAO) VALUES ('07', '7', 'RETORNO DE AMOSTRA')");
    Sql("UPDATE ENTIDADE_001 SET BANCO = '001', CODREP = '00010', EMAIL = 'alfa@alfa.com' WHERE CODCLI = '00001'");
    struct Linha {
      const char *numero, *cliente, *data, *tipo, *tp, *usuario, *assunto, *docto;
    } linhas[] = {
        {"000001", "00001", "2024-03-01", "0", "A", "MASTER", "AMOSTRAS", "PED1"},
        {"000002", "00002", "2024-01-15", "1", "F", "JOAO", "COBRANCA", ""},
        {"000003", "00001", "1999-05-05", "0", "A", "MASTER", "ANTIGO", ""},
        {"000004", "00002", "2024-02-10", "2", "X", "MASTER", "VISITA TECNICA", "PED9"},
    };
    for (const Linha& l : linhas)
      Sql(std::string("INSERT INTO CONTATO_MOV_001 (NUMERO, CODCLI, DATA, TIPO, TP_CONTATO, USUARIO, ASSUNTO, DOCTO, "
                      "CONTATO, MOTIVO, OBSERVACAO) VALUES ('") +
          l.numero + "', '" + l.cliente + "', '" + l.data + "', '" + l.tipo + "', '" + l.tp + "', '" + l.usuario +
          "', '" + l.assunto + "', '" + l.docto + "', 'MARIA', '07', 'OBS " + l.numero + "')");
  }
  TForm* Abre() {
    TForm* f = AbreTela("modMasterData", "TfmContatoMov");
    EXPECT_NE(f, nullptr) << UltimaMensagem();
    return f;
  }
  // The numbers the list shows, in its order.
  std::string Lista(TForm* f) {
    Clica(f, "BitBtn8");
    auto* q = C<TVXQuery>(f, "QryRel");
    std::string r;
    for (q->First(); !q->Eof(); q->Next()) r += q->FieldByName("NUMERO")->AsString() + " ";
    return r;
  }
};

// Defaults list the contacts from 2000 to 2050 in date order; each filter narrows the list.
TEST_P(ParceirosContatoListaTest, FiltrosEOrdemDaLista) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(C<TVXDateEdit>(f, "DtInicio")->Text(), "01/01/2000");
  EXPECT_EQ(C<TVXDateEdit>(f, "DtFim")->Text(), "31/12/2050");
  EXPECT_EQ(Lista(f), "000002 000004 000001 ");
  auto* q = C<TVXQuery>(f, "QryRel");
  ASSERT_TRUE(q->Locate("NUMERO", Variant(String("000004"))));
  EXPECT_EQ(q->FieldByName("TP_CONTATO")->AsString(), "Aberto");  // any value but "F"
  EXPECT_EQ(q->FieldByName("MOTIVO")->AsString(), "RETORNO DE AMOSTRA");
  EXPECT_EQ(q->FieldByName("NOME")->AsString(), "TECIDOS BETA S.A.");
  ASSERT_TRUE(q->Locate("NUMERO", Variant(String("000001"))));
  EXPECT_EQ(q->FieldByName("NOME_REPRESEN")->AsString(), "JOSE VENDAS");

  struct Caso {
    const char* descricao;
    std::function<void()> filtro;
    const char* esperado;
  } casos[] = {
      {"situação Aberto: só 'A'", [&] { C<TComboBox>(f, "cbASituacao")->SetItemIndex(0); }, "000001 "},
      {"situação Fechado", [&] { C<TComboBox>(f, "cbASituacao")->SetItemIndex(1); }, "000002 "},
      {"cliente", [&] { C<TEdit>(f, "edtACliente")->SetText("00002"); }, "000002 000004 "},
      {"forma E-mail", [&] { C<TComboBox>(f, "cbFormaPagto")->SetItemIndex(1); }, "000002 "},
      {"assunto contém", [&] { C<TEdit>(f, "edtAAssunto")->SetText("TECNI"); }, "000004 "},
      {"documento contém", [&] { C<TEdit>(f, "edtADocto")->SetText("PED"); }, "000004 000001 "},
      {"usuário", [&] { C<TEdit>(f, "edtAUsuario")->SetText("JOAO"); }, "000002 "},
      {"representante", [&] { C<TEdit>(f, "EdtRep")->SetText("00010"); }, "000001 "},
      {"bancos", [&] { C<TEdit>(f, "edtCodBanco")->SetText("'341','001'"); }, "000001 "},
      {"período", [&] { C<TVXDateEdit>(f, "DtInicio")->SetText("01/01/1990"); }, "000003 000002 000004 000001 "},
      {"fim do período", [&] { C<TVXDateEdit>(f, "DtFim")->SetText("31/01/2024"); }, "000002 "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.descricao);
    c.filtro();
    EXPECT_EQ(Lista(f), c.esperado);
    // back to the defaults
    C<TComboBox>(f, "cbASituacao")->SetItemIndex(2);
    C<TComboBox>(f, "cbFormaPagto")->SetItemIndex(7);
    C<TRadioGroup>(f, "RgOrdem")->SetItemIndex(0);
    C<TVXDateEdit>(f, "DtInicio")->SetText("01/01/2000");
    C<TVXDateEdit>(f, "DtFim")->SetText("31/12/2050");
    for (const char* e : {"edtACliente", "edtAAssunto", "edtADocto", "edtAUsuario", "EdtRep", "edtCodBanco"})
      C<TEdit>(f, e)->SetText("");
  }

  // By the customer's name: ALFA's contact before BETA's two.
  C<TRadioGroup>(f, "RgOrdem")->SetItemIndex(1);
  EXPECT_EQ(Lista(f).substr(0, 7), "000001 ");
  C<TRadioGroup>(f, "RgOrdem")->SetItemIndex(0);

  // Numbers: a lower number is copied into the upper one on entering it; blanks restore the bounds.
  Digita(f, "edtANumDe", "000002");
  Foca(f, "edtANumAte");
  EXPECT_EQ(C<TEdit>(f, "edtANumAte")->Text(), "000002");
  EXPECT_EQ(Lista(f), "000002 ");
  Digita(f, "edtANumAte", "");
  Foca(f, "edtANumDe");
  EXPECT_EQ(C<TEdit>(f, "edtANumAte")->Text(), "999999");
  C<TEdit>(f, "edtANumDe")->SetText("");
  Foca(f, "edtAContato");
  EXPECT_EQ(C<TEdit>(f, "edtANumDe")->Text(), "000000");

  // The list's rows can be printed and exported from the grid's menu.
  {
    TPopupMenu* menu = C<TVXDBGrid>(f, "DBGrid1")->RightClick(1);
    ASSERT_NE(menu, nullptr);
    std::vector<String> itens;
    for (int i = 0; i < menu->Items()->Count(); ++i) itens.push_back(menu->Items()->Items(i)->Caption());
    EXPECT_NE(std::find(itens.begin(), itens.end(), "Exportar para"), itens.end());
    EXPECT_NE(std::find(itens.begin(), itens.end(), "Imprimir"), itens.end());
  }

  // A double click opens the contact on the entry page.
  ASSERT_TRUE(q->Locate("NUMERO", Variant(String("000002"))));
  UserDblClick(C<TControl>(f, "DBGrid1"));
  EXPECT_EQ(C<TPageControl>(f, "PageControl1")->ActivePage(), C(f, "TabCadastro"));
  EXPECT_EQ(C<TEdit>(f, "edtNumero")->Text(), "000002");
  EXPECT_EQ(C<TEdit>(f, "edtAssunto")->Text(), "COBRANCA");
  EXPECT_TRUE(C(f, "PainelControle")->Visible());
  Clica(f, "BtSaida");
}

// The searches of the filters put the chosen row's value into their edit, with its name beside it;
// banks are ticked, and a second choice is appended to the first, narrowing the list to their
// customers.
TEST_P(ParceirosContatoListaTest, PesquisasDosFiltros) {
  if (GetParam() == TServerKind::PostgreSQL) return;  // the screens' path; Firebird covers it
  Sql("INSERT INTO CADBAN_001 (BANCO, NOME_BANCO) VALUES ('001', 'BANCO DO BRASIL')");
  Sql("INSERT INTO CADBAN_001 (BANCO, NOME_BANCO) VALUES ('237', 'BRADESCO')");
  Sql("INSERT INTO CADBAN_001 (BANCO, NOME_BANCO) VALUES ('341', 'ITAU')");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  auto escolhe = [&](const char* coluna, const char* valor) {
    driver->AnswerModal([=](TCustomForm& m) {
      auto& busca = dynamic_cast<TfrmCpoBusca&>(m);
      ASSERT_TRUE(busca.QryBusca->Active());
      ASSERT_TRUE(busca.QryBusca->Locate(coluna, Variant(String(valor)))) << coluna << " " << valor;
      UserClick(busca.BitBtn2);
    });
  };
  struct Caso {
    const char *botao, *coluna, *valor, *edit, *nome, *esperado;
  } casos[] = {
      {"pqACliente", "CODCLI", "00002", "edtACliente", "edtADescCliente", "TECIDOS BETA S.A."},
      {"PqRep", "CODREP", "00010", "EdtRep", "EdtDescRep", "JOSE VENDAS"},
      {"PqMot", "CODMEN", "07", "edtCodMotivo", "edtDescMot", "RETORNO DE AMOSTRA"},
      {"PqUsuario", "NOME", "JOAO", "edtAUsuario", nullptr, nullptr},
      {"pqAUsuarioDest", "NOME", "MARIA", "edtAUsuarioDest", nullptr, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.botao);
    escolhe(c.coluna, c.valor);
    Clica(f, c.botao);
    EXPECT_EQ(driver->Pending(), 0);
    EXPECT_EQ(C<TEdit>(f, c.edit)->Text(), c.valor);
    if (c.nome) EXPECT_EQ(C<TEdit>(f, c.nome)->Text(), c.esperado);
    C<TEdit>(f, c.edit)->SetText("");
  }

  auto marca = [&](std::vector<const char*> bancos) {
    driver->AnswerModal([=](TCustomForm& m) {
      auto& busca = dynamic_cast<TfrmCpoBusca&>(m);
      for (const char* b : bancos) {
        ASSERT_TRUE(busca.TbBusca->Locate("BANCO", Variant(String(b)))) << b;
        busca.DBGrid1->ClickCell(0, busca.DBGrid1->CurrentRow());
      }
      UserClick(busca.BitBtn2);
    });
    Clica(f, "pqBanco");
    EXPECT_EQ(driver->Pending(), 0);
  };
  marca({"237", "341"});
  EXPECT_EQ(C<TEdit>(f, "edtCodBanco")->Text(), "'237','341'");
  EXPECT_EQ(Lista(f), "");  // no customer of those banks
  marca({"001"});
  EXPECT_EQ(C<TEdit>(f, "edtCodBanco")->Text(), "'237','341','001'");
  EXPECT_EQ(Lista(f), "000001 ");  // ALFA's contact in the period
  Clica(f, "SpeedButton1");
  EXPECT_EQ(C<TEdit>(f, "edtCodBanco")->Text(), "");
  Clica(f, "BitBtn21");
}

// The print asks how to print and renders the rows of the list; the contact on screen prints alone.
TEST_P(ParceirosContatoListaTest, ImprimeALista) {
  if (GetParam() == TServerKind::PostgreSQL) return;  // the screens' path; Firebird covers it
  ComRelatorio("WContatoCli");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  auto grafico = [](TCustomForm& m) {
    EXPECT_EQ(m.Caption(), "Modo de Impressão");
    dynamic_cast<TComboBox*>(m.FindComponent("cbTipo"))->SetItemIndex(1);
    UserClick(dynamic_cast<TControl*>(m.FindComponent("btOk")));
  };
  auto texto = [&] {
    std::string t;
    auto* rep = C<TprReport>(f, "prReport");
    for (int p = 0; p < rep->GetEndPagesCount(); ++p)
      for (auto& o : rep->GetEndPage(p).Objects) t += o.GetText() + "\n";
    return t;
  };
  EXPECT_EQ(Lista(f), "000002 000004 000001 ");
  driver->AnswerModal(grafico);
  Clica(f, "BitBtn18");
  EXPECT_EQ(driver->Pending(), 0);
  std::string t = texto();
  EXPECT_FALSE(t.empty()) << UltimaMensagem();
  for (const char* esperado : {"REGISTRO DE CONTATOS", "COBRANCA", "VISITA TECNICA", "AMOSTRAS", "TECIDOS BETA S.A.",
                               "Telefone", "E-mail", "Visita"})
    EXPECT_NE(t.find(esperado), std::string::npos) << esperado << "\n" << t;

  auto* q = C<TVXQuery>(f, "QryRel");
  ASSERT_TRUE(q->Locate("NUMERO", Variant(String("000004"))));
  UserDblClick(C<TControl>(f, "DBGrid1"));
  driver->AnswerModal(grafico);
  Clica(f, "BitBtn1");
  EXPECT_EQ(q->RecordCount(), 1);
  t = texto();
  EXPECT_NE(t.find("VISITA TECNICA"), std::string::npos) << t;
  EXPECT_EQ(t.find("COBRANCA"), std::string::npos) << t;
  Clica(f, "BtSaida");
}

// The customer of the contact: its data, contact persons, history (newest first) and documents, to
// which a file is added under a free name and from which one is removed.
TEST_P(ParceirosContatoListaTest, PaineisDoCliente) {
  Sql("INSERT INTO CONTATO_001 (CODCLI, NOME, FONE, EMAIL, TIPO, ORDEM) VALUES ('00001', 'CARLOS', '1199', 'c@alfa.com', '2', 1)");
  const fs::path docs = fs::path(pasta) / "arquivos" / "documentos" / "12345678000195";
  fs::create_directories(docs);
  WriteFileBytes((docs / "contrato.pdf").string(), "pdf", true);
  WriteFileBytes((docs / "contrato(1).pdf").string(), "pdf 1", true);
  const std::string origem = pasta + "/novo.pdf";
  WriteFileBytes(origem, std::string(2048, 'x'), true);

  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  C<TPageControl>(f, "PageControl1")->SelectTabByUser(C<TTabSheet>(f, "TabCadastro"));
  Clica(f, "Btincluir");
  C<TEdit>(f, "edtCliente")->SetText("00001");
  EXPECT_EQ(C<TDBEdit>(f, "DBEditEmail")->Text(), "alfa@alfa.com");
  auto* contatos = C<TVXQuery>(f, "QryContato");
  ASSERT_EQ(contatos->RecordCount(), 1);
  EXPECT_EQ(contatos->FieldByName("NOME")->AsString(), "CARLOS");
  auto* hist = C<TVXQuery>(f, "QryHist");
  ASSERT_EQ(hist->RecordCount(), 2);
  hist->First();
  EXPECT_EQ(hist->FieldByName("NUMERO")->AsString(), "000001");  // 2024 before 1999
  EXPECT_EQ(hist->FieldByName("TIPO")->AsString(), "Telefone");
  EXPECT_EQ(hist->FieldByName("TP_CONTATO")->AsString(), "Aberto");
  auto* paineis = C<TScrollBox>(f, "ScrollHist");
  ASSERT_EQ(paineis->ControlCount(), 2);
  std::string textos;
  for (TControl* c : dynamic_cast<TWinControl*>(paineis->Controls(0))->ControlList()) textos += c->Caption() + "|";
  EXPECT_EQ(textos.substr(0, textos.find("|Contato:")),
            "Usuário: MASTER|Data: 01/03/2024|Forma: Telefone|Número: 000001|Situação: Aberto");
  EXPECT_NE(textos.find("|Contato: MARIA|Motivo: RETORNO DE AMOSTRA|Observação|"), std::string::npos) << textos;
  auto* arquivos = C<TClientDataSet>(f, "TbArquivos");
  ASSERT_EQ(arquivos->RecordCount(), 2);

  // name, name(1) taken: the new one is name(1)(2).
  EXPECT_TRUE(C(f, "PainelArquivos")->Enabled());
  C<TPageControl>(f, "PageControl1")->SetActivePage(C<TTabSheet>(f, "TabDocumentos"));
  driver->AnswerInput(origem);
  driver->AnswerInput("contrato");
  Clica(f, "SBDocInclui");
  EXPECT_EQ(driver->Pending(), 0);
  EXPECT_TRUE(fs::exists(docs / "contrato(1)(2).pdf"));
  ASSERT_EQ(arquivos->RecordCount(), 3);
  // A title click sorts the list by that column, a second one the other way.
  auto* grade = C<TVXDBGrid>(f, "DBGrid3");
  grade->UserTitleClick(grade->GetColumn("Tamanho")->Index());
  arquivos->Last();
  EXPECT_EQ(arquivos->FieldByName("Tamanho")->AsString(), "2,00 KB");
  grade->UserTitleClick(grade->GetColumn("Tamanho")->Index());
  arquivos->First();
  EXPECT_EQ(arquivos->FieldByName("Tamanho")->AsString(), "2,00 KB");
  ASSERT_TRUE(arquivos->Locate("Nome", Variant(String("contrato(1)(2).pdf"))));
  EXPECT_EQ(arquivos->FieldByName("Tamanho")->AsString(), "2,00 KB");
  driver->Answer(mbYes);
  Clica(f, "SBDocTira");
  EXPECT_EQ(UltimaMensagem(), "Deseja realmente excluir este arquivo?");
  EXPECT_FALSE(fs::exists(docs / "contrato(1)(2).pdf"));
  EXPECT_EQ(arquivos->RecordCount(), 2);

  // A customer without a tax id has no document list.
  C<TEdit>(f, "edtCliente")->SetText("00003");
  EXPECT_EQ(arquivos->RecordCount(), 0);
  driver->Answer(mbYes);
  Clica(f, "BtnDesistir");
  EXPECT_FALSE(C(f, "PainelArquivos")->Enabled());
  Clica(f, "BtSaida");
}

VX_DB_SERVERS(ParceirosContatoListaTest);

}  // namespace
