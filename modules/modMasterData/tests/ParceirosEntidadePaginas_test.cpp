// The partner register's pages "Acesso" (the filtered list, its colours, the contact recorded from
// it), "Histórico" (the report family with its template look-up, and the four charts) and
// "Documentos" (files named after the tax id, with the collision suffixes and the rename refusal).
#include <gtest/gtest.h>

#include <filesystem>

#include "Funcoes/Arquivos.h"
#include "ParceirosTeste.h"
#include "SReport.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXTable.h"
#include "vcl/chart.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/paths.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;
namespace fs = std::filesystem;
using Lista = std::vector<std::string>;

namespace {

class ParceirosEntidadePaginasTest : public ParceirosTeste {
protected:
  void SetUp() override {
    ParceirosTeste::SetUp();
    if (IsSkipped()) return;
    WriteFileBytes(pasta + "/VX.INI", ReadFileBytes(pasta + "/VX.INI") + "\n[Caminho]\npath=" + pasta + "\n", true);
    for (const char* s : {
             "INSERT INTO SITCLI_001 (CODIGO, DESCRICAO, COR) VALUES ('01', 'PREFERENCIAL', 32768)",
             "INSERT INTO ENTIDADE_001 (CODCLI, NOME, CNPJ, TIPO, ATIVO, BLOQUEIO, TIPO_ENTIDADE, DATA_CAD, SIT_CLI, CEP, "
             "CODREP, GRUPO) VALUES ('10001', 'ALFA MALHAS', '11.444.777/0001-61', '2', 'S', 'N', 'C', '2024-01-10', "
             "'01', '01001000', '00010', '0001')",
             "INSERT INTO ENTIDADE_001 (CODCLI, NOME, TIPO, ATIVO, BLOQUEIO, TIPO_ENTIDADE, DATA_CAD) "
             "VALUES ('10002', 'BETA FIOS', '2', 'S', 'S', 'CF', '2024-02-10')",
             "INSERT INTO ENTIDADE_001 (CODCLI, NOME, TIPO, ATIVO, BLOQUEIO, TIPO_ENTIDADE, DATA_CAD, SIT_CLI) "
             "VALUES ('10003', 'GAMA TECIDOS', '1', 'N', 'S', 'F', '2024-03-10', '01')",
             "INSERT INTO ENTIDADE_001 (CODCLI, NOME, TIPO, ATIVO, BLOQUEIO, TIPO_ENTIDADE, DATA_CAD) "
             "VALUES ('10004', 'DELTA MODAS', '2', 'S', 'N', 'C', '2024-04-10')",
             // an overdue open receivable of DELTA, a settled one of ALFA
             "INSERT INTO RECEBER_001 (NUMERO, CODCLI, STATUS, DT_EMISSAO, DT_VENCTO, VALOR2, JUROS, VALOR_PAGO, DESCONTO, "
             "VAL_DEV) VALUES ('D1', '10004', 'N', '2024-05-01', '2024-06-01', 100, 0, 0, 0, 0)",
             "INSERT INTO RECEBER_001 (NUMERO, CODCLI, STATUS, DT_EMISSAO, DT_VENCTO, VALOR2, JUROS, VALOR_PAGO, DESCONTO, "
             "VAL_DEV) VALUES ('A1', '10001', 'N', '2024-05-03', '2024-06-01', 100, 0, 100, 0, 0)",
             "INSERT INTO PEDIDO_001 (NUMERO, CODCLI, DT_EMISSAO) VALUES ('P1', '10001', '2024-05-02')",
             "INSERT INTO CONTATO_MOV_001 (NUMERO, CODCLI, DATA, DT_CONTATO) VALUES ('000001', '10001', '2024-05-05', "
             "'2024-05-05')",
             "INSERT INTO CONTATO_001 (CODCLI, ORDEM, NOME, TIPO) VALUES ('10001', 1, 'MARIA COMPRAS', '2')",
         })
      Sql(s);
  }

  TForm* Abre() {
    TForm* f = AbreTela("modMasterData", "TFmEntidade");
    EXPECT_NE(f, nullptr) << UltimaMensagem();
    return f;
  }
  TDataSet* Resultado(TForm* f) { return C<TClientDataSet>(f, "TbConsulta"); }
  // The codes of the list, in its order.
  std::vector<std::string> Codigos(TForm* f) {
    std::vector<std::string> r;
    TDataSet* t = Resultado(f);
    for (t->First(); !t->Eof(); t->Next()) r.push_back(t->FieldByName("Codigo")->AsString());
    return r;
  }
  // A page of the screen chosen as a user does.
  void Aba(TForm* f, const char* aba) {
    auto* pc = C<TPageControl>(f, "PageControl");
    if (pc->ActivePage()->Name() != aba) ASSERT_TRUE(pc->SelectTabByUser(C<TTabSheet>(f, aba)));
  }
  void Consulta(TForm* f) {
    Aba(f, "TabAcesso");
    Clica(f, "BitBtn9");
  }
  void Seleciona(TForm* f, const char* radio, int i) { C<TRadioGroup>(f, radio)->SetItemIndex(i); }
  // Shows the partner as the search does.
  void Mostra(TForm* f, const char* codigo) { Tabela->TbEntidade->Locate("CODCLI", Variant(codigo)); }
};


TEST_P(ParceirosEntidadePaginasTest, ConsultaPorFiltros) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(C<TPageControl>(f, "PageControl")->Pages(0)->Caption(), "Acesso");
  EXPECT_EQ(C<TComboBox>(f, "cbAcessoTributacao")->Text(), "Todos");
  Sql("UPDATE ENTIDADE_001 SET SIMPLES = 'S' WHERE CODCLI = '10002'");
  struct Caso {
    const char* nome;
    std::function<void(TForm*)> filtra;
    Lista codigos;
  };
  const Caso casos[] = {
      // defaults: every partner registered up to 31/12/2050 by name; those without a date are left out
      {"padrao", [](TForm*) {}, {"10001", "10002", "10004", "10003"}},
      {"nome", [this](TForm* f) { C<TEdit>(f, "EdtNomeEnt")->SetText("MODA"); }, {"10004"}},
      {"bloqueado ou inadimplente", [this](TForm* f) { Seleciona(f, "RgBloq", 3); }, {"10002", "10004", "10003"}},
      {"liberado", [this](TForm* f) { Seleciona(f, "RgBloq", 2); }, {"10001", "10004"}},
      {"inativo", [this](TForm* f) { Seleciona(f, "RgAtivo", 2); }, {"10003"}},
      {"fornecedor", [this](TForm* f) { Seleciona(f, "RgTipoCons", 2); }, {"10002", "10003"}},
      {"física", [this](TForm* f) { C<TComboBox>(f, "CbTipoPessoa")->SetItemIndex(1); }, {"10003"}},
      {"contato", [this](TForm* f) { C<TEdit>(f, "EdtContEnt")->SetText("COMPRAS"); }, {"10001"}},
      {"cidade", [this](TForm* f) { C<TEdit>(f, "EdtCodCidEnt")->SetText("3550308"); }, {"10001"}},
      {"com compras", [this](TForm* f) {
         C<TEdit>(f, "DtComCompDe")->SetText("01/05/2024");
         C<TEdit>(f, "DtComCompAte")->SetText("31/05/2024");
       }, {"10001", "10004"}},
      {"sem compras", [this](TForm* f) {
         C<TEdit>(f, "DtSemCompDe")->SetText("01/05/2024");
         C<TEdit>(f, "DtSemCompAte")->SetText("31/05/2024");
       }, {"10002", "10003"}},
      {"cadastrados em fevereiro", [this](TForm* f) {
         C<TEdit>(f, "DtCadInicio")->SetText("01/02/2024");
         C<TEdit>(f, "DtCadFinal")->SetText("28/02/2024");
       }, {"10002"}},
      {"situação", [this](TForm* f) { C<TEdit>(f, "EdtTipoCli")->SetText("01"); }, {"10001", "10003"}},
      {"grupo", [this](TForm* f) { C<TEdit>(f, "edtCodGrupoCli")->SetText("0001"); }, {"10001"}},
      {"UF", [this](TForm* f) { C<TComboBox>(f, "CbUfEnt")->SetItemIndex(C<TComboBox>(f, "CbUfEnt")->Items().IndexOf("SP")); },
       {"10001"}},
      {"simples", [this](TForm* f) { C<TComboBox>(f, "cbAcessoTributacao")->SetItemIndex(4); }, {"10002"}},
      {"jurídica ativa cliente", [this](TForm* f) {
         C<TComboBox>(f, "CbTipoPessoa")->SetItemIndex(2);
         Seleciona(f, "RgAtivo", 1);
         Seleciona(f, "RgTipoCons", 1);
       }, {"10001", "10002", "10004"}},
      {"bloqueado", [this](TForm* f) { Seleciona(f, "RgBloq", 1); }, {"10002", "10003"}},
  };
  for (const Caso& c : casos) {
    for (const char* e : {"EdtNomeEnt", "EdtCodCidEnt", "EdtContEnt", "EdtTipoCli", "edtCodGrupoCli"})
      C<TEdit>(f, e)->SetText("");
    for (const char* r : {"RgAtivo", "RgBloq", "RgTipoCons", "RgOrdemCons"}) Seleciona(f, r, 0);
    for (const char* b : {"CbUfEnt", "cbAcessoTributacao", "CbTipoPessoa"}) C<TComboBox>(f, b)->SetItemIndex(0);
    for (const char* d : {"DtCadInicio", "DtSemCompDe", "DtComCompDe"}) C<TEdit>(f, d)->SetText("01/01/1500");
    for (const char* d : {"DtCadFinal", "DtSemCompAte", "DtComCompAte"}) C<TEdit>(f, d)->SetText("31/12/2050");
    c.filtra(f);
    Consulta(f);
    EXPECT_EQ(Codigos(f), c.codigos) << c.nome;
  }
  // the city's name and state come with its code
  C<TEdit>(f, "EdtCodCidEnt")->SetText("3550308");
  EXPECT_EQ(C<TEdit>(f, "Edit6")->Text(), "SAO PAULO");
  EXPECT_EQ(C<TComboBox>(f, "CbUfEnt")->Text(), "SP");
}

TEST_P(ParceirosEntidadePaginasTest, DatasCoresEAbertura) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Consulta(f);
  TDataSet* t = Resultado(f);
  ASSERT_TRUE(t->Locate("Codigo", Variant("10001")));
  EXPECT_EQ(DateToStr(t->FieldByName("Ultimo Pedido")->AsDateTime()), "02/05/2024");
  EXPECT_EQ(DateToStr(t->FieldByName("Ultimo Contato")->AsDateTime()), "05/05/2024");
  EXPECT_EQ(DateToStr(t->FieldByName("Ultima Compra")->AsDateTime()), "03/05/2024");
  EXPECT_EQ(t->FieldByName("Contato")->AsString(), "MARIA COMPRAS");
  EXPECT_EQ(t->FieldByName("Cidade")->AsString(), "SAO PAULO");
  EXPECT_EQ(t->FieldByName("Inadimplente")->AsString(), "N");
  ASSERT_TRUE(t->Locate("Codigo", Variant("10004")));
  EXPECT_EQ(t->FieldByName("Ultimo Pedido")->AsDateTime(), 0.0) << "no order: the zero date";
  EXPECT_EQ(t->FieldByName("Inadimplente")->AsString(), "S");

  // grey when inactive even if blocked, red when blocked, else the situation's colour
  auto* grade = C<TVXDBGrid>(f, "DBGrid1");
  struct {
    const char* codigo;
    TColor cor;
  } cores[] = {{"10003", clGray}, {"10002", clRed}, {"10001", TColor(32768)}};
  for (auto& c : cores) {
    ASSERT_TRUE(t->Locate("Codigo", Variant(c.codigo)));
    EXPECT_EQ(grade->CellFontOf(1).Color(), c.cor) << c.codigo;
  }

  // a double click opens the partner on "Dados Gerais"
  ASSERT_TRUE(t->Locate("Codigo", Variant("10002")));
  UserDblClick(grade);
  EXPECT_EQ(C<TPageControl>(f, "PageControl")->ActivePage()->Name(), "TabDados");
  EXPECT_EQ(Tabela->TbEntidade->FieldByName("CODCLI")->AsString(), "10002");
  EXPECT_EQ(C<TCustomEdit>(f, "EdtNome")->Text(), "BETA FIOS");
}

TEST_P(ParceirosEntidadePaginasTest, RepresentanteVeSoSeusClientes) {
  Sql("UPDATE ACESSO_USUARIOS SET CODREP = '00010' WHERE NOME = 'MASTER'");
  // CLI_COM empty: the partner whose own representative it is still shows
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Consulta(f);
  EXPECT_EQ(Codigos(f), (Lista{"10001"}));
  Sql("INSERT INTO CLI_COM_001 (CODCLI, CODREP, COM1, COM2) VALUES ('10004', '00010', 1, 0)");
  Consulta(f);
  EXPECT_EQ(Codigos(f), (Lista{"10001", "10004"}));
}

TEST_P(ParceirosEntidadePaginasTest, RegistraContatoDaLista) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Consulta(f);
  ASSERT_TRUE(Resultado(f)->Locate("Codigo", Variant("10002")));
  UserMenuClick(C<TMenuItem>(f, "RegistrarContato1"));
  EXPECT_EQ(UltimaMensagem(), "Contato registrado com Sucesso.");
  const std::string numero =
      Valor("SELECT NUMERO FROM CONTATO_MOV_001 WHERE CODCLI = '10002' AND CONTATO = '10002' AND TIPO = '0' AND "
            "TP_CONTATO = '0' AND USUARIO = 'MASTER' AND OBSERVACAO LIKE 'CONTATO GERADO AUTOMATICAMENTE PELO ACESSO DA "
            "ENTIDADE.%'");
  EXPECT_EQ(numero.size(), 6u) << numero;
  // the customer relationship screen lists it
  TForm* crm = AbreTela("modMasterData", "TfmContatoMov");
  ASSERT_NE(crm, nullptr);
}

// Each order of "Ordem" sorts the list by its own column.
TEST_P(ParceirosEntidadePaginasTest, OrdemDaLista) {
  for (const char* s : {
           "INSERT INTO CIDADE_001 (COD_CID, NOME_CID, COD_EST) VALUES ('3304557', 'RIO DE JANEIRO', 'RJ')",
           "INSERT INTO CIDADE_001 (COD_CID, NOME_CID, COD_EST) VALUES ('2800308', 'ARACAJU', 'SE')",
           "INSERT INTO CIDADE_001 (COD_CID, NOME_CID, COD_EST) VALUES ('3106200', 'BELO HORIZONTE', 'MG')",
           "INSERT INTO CADCEP_001 (CEP, COD_CID) VALUES ('20010000', '3304557')",
           "INSERT INTO CADCEP_001 (CEP, COD_CID) VALUES ('49010000', '2800308')",
           "INSERT INTO CADCEP_001 (CEP, COD_CID) VALUES ('30110000', '3106200')",
           "UPDATE ENTIDADE_001 SET CEP = '20010000' WHERE CODCLI = '10002'",
           "UPDATE ENTIDADE_001 SET CEP = '49010000' WHERE CODCLI = '10003'",
           "UPDATE ENTIDADE_001 SET CEP = '30110000' WHERE CODCLI = '10004'",
           "INSERT INTO CONTATO_MOV_001 (NUMERO, CODCLI, DATA, DT_CONTATO) VALUES ('000002', '10002', '2024-03-01', "
           "'2024-03-01')",
           "INSERT INTO CONTATO_MOV_001 (NUMERO, CODCLI, DATA, DT_CONTATO) VALUES ('000003', '10003', '2024-04-01', "
           "'2024-04-01')",
           "INSERT INTO CONTATO_MOV_001 (NUMERO, CODCLI, DATA, DT_CONTATO) VALUES ('000004', '10004', '2024-01-01', "
           "'2024-01-01')",
       })
    Sql(s);
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  const std::pair<int, Lista> ordens[] = {
      {0, {"10001", "10002", "10004", "10003"}},  // name
      {1, {"10004", "10002", "10003", "10001"}},  // last contact
      {2, {"10003", "10004", "10002", "10001"}},  // city: Aracaju, Belo Horizonte, Rio, São Paulo
      {3, {"10004", "10002", "10003", "10001"}},  // state: MG, RJ, SE, SP
  };
  for (const auto& [ordem, codigos] : ordens) {
    Seleciona(f, "RgOrdemCons", ordem);
    Consulta(f);
    EXPECT_EQ(Codigos(f), codigos) << C<TRadioGroup>(f, "RgOrdemCons")->Items()[ordem];
  }
}

// The tax-id look-up is offered for companies only and receives the partner's CNPJ.
TEST_P(ParceirosEntidadePaginasTest, ConsultaReceitaSoParaEmpresas) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Mostra(f, "10003");
  EXPECT_FALSE(C(f, "btnReceita")->Enabled()) << "a person";
  Mostra(f, "10001");
  Clica(f, "BtnAltera");
  ASSERT_TRUE(C(f, "btnReceita")->Enabled());
  Clica(f, "btnReceita");
  if (auto* receita = dynamic_cast<TForm*>(Application->FindComponent("FmConsultaReceita"))) {
    EXPECT_EQ(C<TCustomEdit>(receita, "EdtCNPJ")->Text(), C<TCustomEdit>(f, "EdtCNPJ")->Text());
    receita->Close();
  } else {
    EXPECT_EQ(UltimaMensagem(), "Não foi possível encontrar a classe da Tela!");
  }
  Clica(f, "SbDesistir");
}

// ---------------------------------------------------------------- history

class ParceirosHistoricoTest : public ParceirosEntidadePaginasTest {
protected:
  void Modelo(const std::string& pastaModelo, const std::string& nome, const std::string& titulo) {
    fs::create_directories(pasta + "/" + pastaModelo);
    WriteFileBytes(pasta + "/" + pastaModelo + "/" + nome + ".prt",
                   "report graphic\nband title height=20\n  memo left=0 top=0 width=300 height=18 text=\"" + titulo +
                       "\"\nband detail dataset=QryRel height=18\n  memo left=0 top=0 width=300 height=18 "
                       "text=\"[QryRel.NUMERO]\"\n",
                   false);
  }
  TprPreviewPanel* Previa(TForm* f) { return C<TprPreviewPanel>(f, "prPreviewPanel1"); }
  String PrimeiroTexto(TForm* f) {
    auto* r = Previa(f)->Report();
    return r && r->GetEndPagesCount() > 0 && !r->GetEndPage(0).Objects.empty() ? r->GetEndPage(0).Objects[0].GetText()
                                                                                : String();
  }
};

TEST_P(ParceirosHistoricoTest, ModeloDeLayoutAntesDeRelatorio) {
  Sql("INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, PRECO, QTDE, QTDE_F) VALUES ('P1', 1, 'CAM01', 10, 2, 3)");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Mostra(f, "10001");
  Aba(f, "TabHistorico");
  // neither file in the installation: the template installed with the program, buttons enabled again
  Clica(f, "BitBtn4");
  ASSERT_NE(Previa(f)->Report(), nullptr);
  EXPECT_GT(Previa(f)->PageCount(), 0);
  EXPECT_TRUE(C(f, "BitBtn4")->Enabled());
  EXPECT_EQ(C<TPageControl>(f, "PageControl1")->ActivePage()->Name(), "TabRelatorios");

  Modelo("Relatorio", "WCliPedido", "DE RELATORIO");
  Clica(f, "BitBtn4");
  EXPECT_EQ(PrimeiroTexto(f), "DE RELATORIO");
  Modelo("layout", "WCliPedido", "DE LAYOUT");
  Clica(f, "BitBtn4");
  EXPECT_EQ(PrimeiroTexto(f), "DE LAYOUT");
  EXPECT_EQ(C<TDataSet>(f, "QryRel")->FieldByName("NUMERO")->AsString(), "P1");

  // another partner shown: the prepared report is cleared
  Mostra(f, "10002");
  EXPECT_EQ(Previa(f)->Report(), nullptr);
  EXPECT_FALSE(C<TprReport>(f, "prReport")->Prepared());
}

// The templates of the installation prepare over their option's rows (a template error shows nothing).
TEST_P(ParceirosHistoricoTest, ModelosDaInstalacao) {
  const fs::path layout = fs::path(std::string(ExtractFilePath(ExeName()))) / "layout";
  ASSERT_TRUE(fs::exists(layout / "WCliTitulo.prt"));
  fs::create_symlink(layout, fs::path(pasta) / "layout");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Mostra(f, "10001");
  Aba(f, "TabHistorico");
  C<TRadioGroup>(f, "RgSituacao")->SetItemIndex(1);
  for (const char* botao : {"BitBtn2", "BitBtn3", "BitBtn4", "BitBtn8", "BitBtn7", "BitBtn1", "BitBtn10"}) {
    Previa(f)->SetReport(nullptr);
    Clica(f, botao);
    ASSERT_NE(Previa(f)->Report(), nullptr) << botao;
    EXPECT_GT(Previa(f)->PageCount(), 0) << botao;
  }
  // the titles print the partner's city, representative and situation from the positioned rows
  Clica(f, "BitBtn2");
  ASSERT_NE(Previa(f)->Report(), nullptr);
  String titulos;
  for (const auto& o : Previa(f)->Report()->GetEndPage(0).Objects) titulos += o.GetText() + "|";
  for (const char* esperado : {"ALFA MALHAS", "SAO PAULO / SP", "JOSE VENDAS", "PREFERENCIAL"})
    EXPECT_NE(titulos.find(esperado), String::npos) << esperado << "\n" << titulos;
  // the registration sheet prints the partner with its representative's name
  Aba(f, "TabDados");
  Clica(f, "BtnImprimir");
  auto* rel = dynamic_cast<TFmSReport*>(f->FindComponent("FmSReport"));
  std::string vistos;
  for (auto& m : driver->Shown) vistos += m.Text + "|";
  ASSERT_NE(rel, nullptr) << vistos;
  vistos.clear();
  for (auto& m : driver->Shown) vistos += m.Text + "|";
  ASSERT_GT(rel->vReport()->GetEndPagesCount(), 0) << vistos;
  String texto;
  for (const auto& o : rel->vReport()->GetEndPage(0).Objects) texto += o.GetText() + "|";
  for (const char* esperado : {"ALFA MALHAS", "JOSE VENDAS", "SAO PAULO / SP", "ATACADO", "PREFERENCIAL"})
    EXPECT_NE(texto.find(esperado), String::npos) << esperado << "\n" << texto;
  // a partner without those codes prints no other partner's names
  Mostra(f, "10002");
  Clica(f, "BtnImprimir");
  rel = dynamic_cast<TFmSReport*>(f->FindComponent("FmSReport"));
  ASSERT_NE(rel, nullptr);
  ASSERT_GT(rel->vReport()->GetEndPagesCount(), 0);
  texto.clear();
  for (const auto& o : rel->vReport()->GetEndPage(0).Objects) texto += o.GetText() + "|";
  EXPECT_NE(texto.find("BETA FIOS"), String::npos) << texto;
  for (const char* ausente : {"JOSE VENDAS", "SAO PAULO", "ATACADO", "PREFERENCIAL"})
    EXPECT_EQ(texto.find(ausente), String::npos) << ausente << "\n" << texto;
}

TEST_P(ParceirosHistoricoTest, GraficosDoCliente) {
  for (const char* s : {
           "INSERT INTO GRUPO_PA_001 (CODIGO, DESCRICAO) VALUES ('01', 'CAMISETAS')",
           "UPDATE PRODUTO_001 SET GRUPO = '01' WHERE CODIGO = 'CAM01'",
           "INSERT INTO PEDIDO_001 (NUMERO, CODCLI, DT_EMISSAO) VALUES ('P2', '10001', '2024-06-20')",
           "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, PRECO, QTDE, QTDE_F) VALUES ('P1', 1, 'CAM01', 10, 2, 3)",
           "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, PRECO, QTDE, QTDE_F) VALUES ('P2', 1, 'CAL01', 100, 1, 0)",
           "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, PRECO, QTDE, QTDE_F) VALUES ('P2', 2, 'CAM01', 10, 1, 0)",
           // June: A1 paid in two payments within the month; July: A2 not paid in its month
           "INSERT INTO RECEBERB_001 (NUMERO, DT_PAGTO, VALOR_PAGO, JUROS, DESCONTO, VAL_DEV) "
           "VALUES ('A1', '2024-06-01', 60, 0, 0, 0)",
           "INSERT INTO RECEBERB_001 (NUMERO, DT_PAGTO, VALOR_PAGO, JUROS, DESCONTO, VAL_DEV) "
           "VALUES ('A1', '2024-06-15', 40, 0, 0, 0)",
           "INSERT INTO RECEBER_001 (NUMERO, CODCLI, STATUS, DT_EMISSAO, DT_VENCTO, VALOR2, JUROS, VALOR_PAGO, DESCONTO, "
           "VAL_DEV) VALUES ('A2', '10001', 'N', '2024-06-03', '2024-07-01', 200, 0, 200, 0, 0)",
           "INSERT INTO RECEBERB_001 (NUMERO, DT_PAGTO, VALOR_PAGO, JUROS, DESCONTO, VAL_DEV) "
           "VALUES ('A2', '2024-08-10', 200, 0, 0, 0)",
       })
    Sql(s);
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Mostra(f, "10001");
  auto* abas = C<TPageControl>(f, "PageControl");
  ASSERT_TRUE(abas->SelectTabByUser(C<TTabSheet>(f, "TabHistorico")));
  ASSERT_TRUE(C<TPageControl>(f, "PageControl1")->SelectTabByUser(C<TTabSheet>(f, "TabGraficos")));
  auto pontos = [&](const char* grafico) {
    std::vector<std::pair<std::string, double>> r;
    auto* g = C<TChartControl>(f, grafico);
    if (g->SeriesCount() == 1)
      for (const auto& p : g->Series(0)->Points) r.emplace_back(p.Label, p.Y);
    return r;
  };
  using Pontos = std::vector<std::pair<std::string, double>>;
  EXPECT_EQ(pontos("DBChart2"), (Pontos{{"2024-05", 50}, {"2024-06", 110}}));
  EXPECT_EQ(pontos("DBChart1"), (Pontos{{"2024-06", 0}, {"2024-07", 100}}));
  EXPECT_EQ(pontos("DBChart3"), (Pontos{{"", 100}, {"CAMISETAS", 60}}));
  EXPECT_EQ(pontos("DBChart4"), (Pontos{{"CALCA JEANS", 100}, {"CAMISETA BASICA", 60}}));
  EXPECT_EQ(C<TChartControl>(f, "DBChart3")->Series(0)->Kind, skPie);
  const String png = C<TChartControl>(f, "DBChart2")->PaintToPng(400, 300);
  EXPECT_EQ(png.substr(1, 3), "PNG");

  // a partner without orders: empty sales charts, recomputed on the move
  Mostra(f, "10002");
  EXPECT_TRUE(pontos("DBChart2").empty());
  EXPECT_TRUE(pontos("DBChart4").empty());
}

// ---------------------------------------------------------------- documents

TEST_P(ParceirosEntidadePaginasTest, DocumentosDoParceiro) {
  const std::string origem = pasta + "/contrato.pdf", outro = pasta + "/ficha.txt";
  WriteFileBytes(origem, "%PDF-1.4 contrato", false);
  WriteFileBytes(outro, "ficha", false);
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Mostra(f, "10001");
  Aba(f, "TabDocumentos");
  const std::string doctos = pasta + "/arquivos/documentos/11444777000161";
  auto nomes = [&] {
    std::vector<std::string> r;
    TDataSet* t = C<TClientDataSet>(f, "TbArquivos");
    for (t->First(); !t->Eof(); t->Next()) r.push_back(t->FieldByName("Nome")->AsString());
    return r;
  };
  // browsing: the file buttons are off and "Renomear" disabled
  EXPECT_FALSE(C(f, "PainelArquivos")->Enabled());
  C<TPopupMenu>(f, "PopupMenu1")->Popup(0, 0);
  EXPECT_FALSE(C<TMenuItem>(f, "Renomear1")->Enabled());

  Clica(f, "BtnAltera");
  fs::create_directories(doctos);
  WriteFileBytes(doctos + "/contrato.pdf", "antigo", false);
  // twice the same name: (1), then (1)(2); a cancelled name adds nothing
  for (int i = 0; i < 2; ++i) {
    driver->AnswerInput(origem).AnswerInput("contrato");
    Clica(f, "SpeedButton7");
  }
  driver->AnswerInput(outro).CancelInput();
  Clica(f, "SpeedButton7");
  EXPECT_TRUE(FileExists(doctos + "/contrato(1).pdf"));
  EXPECT_TRUE(FileExists(doctos + "/contrato(1)(2).pdf"));
  EXPECT_EQ(ReadFileBytes(doctos + "/contrato(1).pdf"), "%PDF-1.4 contrato");
  EXPECT_EQ(nomes().size(), 3u);
  // rename onto an existing name is refused; a new name keeps the extension
  C<TClientDataSet>(f, "TbArquivos")->Locate("Nome", Variant("contrato(1)(2).pdf"));
  C<TPopupMenu>(f, "PopupMenu1")->Popup(0, 0);
  EXPECT_TRUE(C<TMenuItem>(f, "Renomear1")->Enabled());
  driver->AnswerInput("contrato");
  UserMenuClick(C<TMenuItem>(f, "Renomear1"));
  EXPECT_EQ(UltimaMensagem(), "Já existe um arquivo com este nome.");
  driver->AnswerInput("../fora");
  UserMenuClick(C<TMenuItem>(f, "Renomear1"));
  EXPECT_EQ(UltimaMensagem(), "Nome de arquivo inválido.");
  EXPECT_FALSE(FileExists(pasta + "/arquivos/documentos/fora.pdf"));
  // the newest first, as the list reloads after the rename
  fs::last_write_time(std::string(doctos + "/contrato.pdf"), fs::file_time_type::clock::now() + std::chrono::hours(1));
  driver->AnswerInput("aditivo");
  UserMenuClick(C<TMenuItem>(f, "Renomear1"));
  EXPECT_TRUE(FileExists(doctos + "/aditivo.pdf"));
  ASSERT_FALSE(nomes().empty());
  EXPECT_EQ(nomes().front(), "contrato.pdf");

  // delete after the question
  C<TClientDataSet>(f, "TbArquivos")->Locate("Nome", Variant("aditivo.pdf"));
  driver->Answer(mbYes);
  Clica(f, "SpeedButton8");
  EXPECT_FALSE(FileExists(doctos + "/aditivo.pdf"));

  // a file removed outside the system
  std::vector<String> abertos;
  Funcoes::SetAbreDocumento([&](const String& a) { abertos.push_back(a); });
  C<TClientDataSet>(f, "TbArquivos")->Locate("Nome", Variant("contrato(1).pdf"));
  UserDblClick(C<TVXDBGrid>(f, "VXDBGrid2"));
  ASSERT_EQ(abertos.size(), 1u);
  EXPECT_EQ(abertos[0], doctos + "/contrato(1).pdf");
  fs::remove(std::string(doctos + "/contrato(1).pdf"));
  UserDblClick(C<TVXDBGrid>(f, "VXDBGrid2"));
  EXPECT_EQ(UltimaMensagem(), "Arquivo não encontrado.");
  Funcoes::SetAbreDocumento(nullptr);
  Clica(f, "SbDesistir");
}

// One pick of several files: each gets its own name, the collision counter runs on across the pick,
// and a file that cannot be copied is left out without losing the others.
TEST_P(ParceirosEntidadePaginasTest, DocumentosVariosNumaEscolha) {
  fs::create_directories(pasta + "/origem/outra");
  const std::string a = pasta + "/origem/contrato.pdf", b = pasta + "/origem/outra/contrato.pdf",
                    ficha = pasta + "/origem/ficha.txt", sumido = pasta + "/origem/sumido.pdf",
                    planilha = pasta + "/origem/planilha.xls";
  WriteFileBytes(a, "A", false);
  WriteFileBytes(b, "B", false);
  WriteFileBytes(ficha, "ficha", false);
  WriteFileBytes(planilha, "xls", false);
  const std::string doctos = pasta + "/arquivos/documentos/11444777000161";
  fs::create_directories(doctos);
  WriteFileBytes(doctos + "/contrato.pdf", "antigo", false);
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Mostra(f, "10001");
  Aba(f, "TabDocumentos");
  Clica(f, "BtnAltera");
  auto* lista = C<TClientDataSet>(f, "TbArquivos");

  driver->CancelInput();
  Clica(f, "SpeedButton7");
  EXPECT_EQ(lista->RecordCount(), 1);
  EXPECT_EQ(driver->Pending(), 0);

  driver->Clear();
  driver->AnswerFiles({a, b, ficha, sumido, planilha});
  driver->AnswerInput("contrato").AnswerInput("contrato").CancelInput().AnswerInput("sumido").AnswerInput(" planilha ");
  Clica(f, "SpeedButton7");
  EXPECT_EQ(driver->Pending(), 0);
  // a name box per file, in the pick's order (the cancelled one kept its proposal); no message of
  // the failed copy
  std::vector<std::string> nomes;
  for (const auto& s : driver->Shown) {
    EXPECT_EQ(s.Kind, TScriptedUIDriver::dkInputQuery) << s.Text;
    if (s.Text == "Nome do arquivo:") nomes.push_back(s.Caption + ":" + std::string(s.Value));
  }
  ASSERT_FALSE(driver->Shown.empty());
  EXPECT_EQ(driver->Shown[0].Text, "Arquivos:");
  EXPECT_EQ(nomes, (Lista{"Arquivo:contrato", "Arquivo:contrato", "Arquivo:ficha", "Arquivo:sumido",
                          "Arquivo: planilha "}));
  EXPECT_EQ(ReadFileBytes(doctos + "/contrato(1).pdf"), "A");
  EXPECT_EQ(ReadFileBytes(doctos + "/contrato(2).pdf"), "B");
  EXPECT_EQ(ReadFileBytes(doctos + "/planilha.xls"), "xls");
  EXPECT_FALSE(FileExists(doctos + "/ficha.txt"));
  EXPECT_FALSE(FileExists(doctos + "/sumido.pdf"));
  EXPECT_EQ(lista->RecordCount(), 4);
  Clica(f, "SbDesistir");
}

VX_DB_SERVERS(ParceirosEntidadePaginasTest);
VX_DB_SERVERS(ParceirosHistoricoTest);

}  // namespace
