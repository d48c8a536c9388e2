// The package's screens driven as a user drives them: the registers of movement types, deposits,
// groups, subgroups and cost centres through one table of cases, what TEstoque reads back of them,
// and the material register (include, checks, duplicate, delete, composition, one operation).
#include <gtest/gtest.h>

#include <tuple>

#include "Cadastro.h"
#include "ClassesSis/Estoque.h"
#include "TelasSuprimentos.h"
#include "Tabela.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

struct Campo {
  const char* edit;
  const char* texto;  // nullptr: a check box, clicked
};

struct Caso {
  const char* classe;
  const char* titulo;
  const char* tabela;  // physical table
  const char* edChave, *edSeguinte;
  const char* semente;  // the row that exists, with key `existente`
  const char* existente;
  std::vector<Campo> campos;  // the include (a key left out comes from the next code)
  int larguraProximo;         // width of that next code; 0: the key is typed
  const char* novaChave;
  const char* duplicada;  // message on leaving the key edit with `existente`; "" none
  Campo alteracao;
  const char* colunaAlterada;
  const char* referencia;  // a row that refers to `existente`
  const char* recusa;
  bool iconeErro;
  const char* logTela, *logInclusao, *logAlteracao, *logExclusao;
  const char* tituloExclusao;  // "" the form's caption
  bool naoPadrao;
  bool imprime;
};

const std::vector<Caso>& Casos() {
  static const std::vector<Caso> casos = {
      {"TfmTabBai", "Cadastro de Tipos de Movimentos", "TABBAI_001", "DBEdit1", "DBEdit2",
       "INSERT INTO TABBAI_001 (CODIGO, DESCRICAO, TIPO) VALUES ('AB', 'AJUSTE', 'NNNNNNNNNNNNNNNNNNNN')", "AB",
       {{"DBEdit1", "EM"}, {"DBEdit2", "ENTRADA MANUAL"}, {"CbEMan", nullptr}}, 0, "EM", "",
       {"DBEdit2", "AJUSTE DE INVENTARIO"}, "DESCRICAO",
       "INSERT INTO MAT_MOV_001 (CODIGO, TIPO, QTDE) VALUES ('FIO01', 'AB', 1)",
       "Tipo de Baixa já usado na movimentação de Estoque de Material. Impossível Excluir.", false,
       "CADASTRO DE TIPO BAIXA", "INCLUSAO DO TIPO BAIXA ", "ALTERACAO DO TIPO BAIXA ", "EXCLUSAO DO TIPO BAIXA ",
       "Eliminação de Registro", false, false},
      {"TfmDeposito", "Cadastro de Depósitos", "DEPOSITO_001", "DBEdit1", "DBEdit2",
       "INSERT INTO DEPOSITO_001 (CODIGO, DESCRICAO, PRIORIDADE) VALUES ('ALM', 'ALMOXARIFADO', '0')", "ALM",
       {{"DBEdit1", "EXP"}, {"DBEdit2", "EXPEDICAO"}, {"cbTipo", "Expedição"}}, 0, "EXP", "Cadastro já existente.",
       {"DBEdit2", "ALMOXARIFADO CENTRAL"}, "DESCRICAO",
       "INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE) VALUES ('FIO01', '0', '000000', 'ALM', 0)",
       "Depósito sendo usado.", false, "CADASTRO DE DEPOSITO", "INCLUSAO DO DEPOSITO ", "ALTERACAO DO DEPOSITO ",
       "EXCLUSAO DO DEPOSITO ", "Eliminação de Registro", true, true},
      {"TfmGrupoMat", "Cadastro de Grupos de Materiais", "GRUPO_MA_001", "DBEdit1", "DBEdit2",
       "INSERT INTO GRUPO_MA_001 (CODIGO, DESCRICAO, TIPO) VALUES ('G99', 'AVIAMENTOS', 'M')", "G99",
       {{"DBEdit2", "FIOS"}, {"CbTipo", "Material"}}, 3, "", "", {"DBEdit2", "AVIAMENTOS DIVERSOS"}, "DESCRICAO",
       "UPDATE MATERIAL_001 SET GRUPO = 'G99' WHERE CODIGO = 'FIO01'", "Grupo sendo usado.", false,
       "CADASTRO DE GRUPO MATERIAL", "INCLUSAO DO GRUPO MATERIAL ", "ALTERACAO DO GRUPO MATERIAL ",
       "EXCLUSAO DO GRUPO MATERIAL ", "", true, true},
      {"Tfmsubgrupo_ma", "Cadastro de SubGrupos de Materiais", "SUBGRUPO_MA_001", "DBEdit1", "DBEdit2",
       "INSERT INTO SUBGRUPO_MA_001 (CODIGO, DESCRICAO, GRUPO) VALUES ('S9999', 'BOTOES', 'G01')", "S9999",
       {{"DBEdit2", " LINHAS "}, {"EdtGrupo", "G01"}}, 5, "", "Já existe Este Código Cadastrado.",
       {"DBEdit2", "BOTOES DE MASSA"}, "DESCRICAO",
       "UPDATE MATERIAL_001 SET SUB_GRUPO = 'S9999' WHERE CODIGO = 'FIO01'",
       "Sub-Grupo Utilizado no Cadastro de Materiais... Não é possível excluí-lo.", true,
       "CADASTRO DE SUBGRUPO MATERIAL", "INCLUSAO DO SUBGRUPO MATERIAL ", "ALTERACAO DO SUBGRUPO MATERIAL ",
       "EXCLUSAO DO SUBGRUPO MATERIAL ", "", false, true},
      {"TfmCentroCusto", "Cadastro de Centro de Custos", "CENTROCUSTO_001", "edCodigo", "edDescricao",
       "INSERT INTO CENTROCUSTO_001 (CODIGO, DESCRICAO, GRUPO, TIPO, ESTRUTURA) VALUES ('0001', 'ADM', '01', 'T', "
       "'1')",
       "0001", {{"edCodigo", "0002"}, {"edDescricao", "PRODUCAO"}, {"edFuncao", "1.2"}, {"edGrupo", "01"}}, 0, "0002",
       "Já existe este Código cadastrado.", {"edDescricao", "ADMINISTRACAO"}, "DESCRICAO",
       "UPDATE MATERIAL_001 SET CDCENTRO = '0001' WHERE CODIGO = 'FIO01'",
       "Centro de custos utilizado no cadastro de materiais, não poderá ser excluído.", false,
       "CADASTRO DE CENTRO CUSTO", "INCLUSAO DO CENTRO CUSTO ", "ALTERACAO DO CENTRO CUSTO ",
       "EXCLUSAO DO CENTRO CUSTO ", "Eliminação de Registro", false, true},
  };
  return casos;
}

class TelasTest : public TelasSuprimentos {
protected:
  using TelasSuprimentos::Clica;
  bool EmEntrada(TForm* f, const char* confirma = "PainelConfirma") {
    return C<TPanel>(f, confirma)->Visible() && !C<TPanel>(f, "PainelControle")->Visible();
  }
  void Preenche(TForm* f, const Campo& c) {
    if (auto* cb = dynamic_cast<TComboBox*>(f->FindComponent(c.edit)))
      cb->SelectByUser(cb->Items().IndexOf(c.texto));
    else if (c.texto)
      C<TCustomEdit>(f, c.edit)->SetText(c.texto);
    else
      Clica(f, c.edit);
  }
  std::string Logs(const std::string& tela, const std::string& texto) {
    return Valor("SELECT COUNT(*) FROM LOG WHERE TELA = '" + tela + "' AND DESCRICAO LIKE '" + texto + "%'");
  }

  void Percorre(const Caso& c) {
    SCOPED_TRACE(c.classe);
    Sql(c.semente);
    TForm* f = AbreTela("modSupplies", c.classe);
    ASSERT_NE(f, nullptr) << Ultima();
    auto* cad = dynamic_cast<TfmCadastro*>(f);
    ASSERT_NE(cad, nullptr);
    EXPECT_EQ(f->Caption(), c.titulo);
    EXPECT_EQ(C(f, "BtnImprimir")->Visible(), c.imprime);
    auto linhas = [&](const std::string& k) { return Conta(c.tabela, "CODIGO = '" + k + "'"); };

    // Include: the row and its log row.
    Clica(f, "Btincluir");
    ASSERT_TRUE(EmEntrada(f));
    for (const Campo& x : c.campos) Preenche(f, x);
    Clica(f, "SbConfirmar");
    ASSERT_FALSE(EmEntrada(f)) << Ultima();
    const std::string nova = cad->CampoChave()->AsString();
    if (c.larguraProximo)
      EXPECT_EQ(int(nova.size()), c.larguraProximo) << nova;
    else
      EXPECT_EQ(nova, c.novaChave);
    EXPECT_EQ(linhas(nova), "1");
    EXPECT_EQ(Logs(c.logTela, c.logInclusao + nova), "1");

    // A key that exists: refused on leaving the key edit where the register checks it, and by the
    // Post when confirmed anyway; the entry stays open and no log row is written.
    Clica(f, "Btincluir");
    auto* chave = C<TCustomEdit>(f, c.edChave);
    f->SetActiveControl(chave);
    chave->SetText(c.existente);
    const size_t mostrados = driver->Shown.size();
    Clica(f, c.edSeguinte);
    if (*c.duplicada) {
      ASSERT_GT(driver->Shown.size(), mostrados);
      EXPECT_EQ(Ultima(), c.duplicada);
      EXPECT_EQ(f->ActiveControl(), chave);
    }
    for (const Campo& x : c.campos)
      if (x.texto && std::string(x.edit) != c.edChave && std::string(x.edit) != "EdtGrupo") Preenche(f, x);
    Clica(f, "SbConfirmar");
    EXPECT_TRUE(EmEntrada(f));
    EXPECT_EQ(linhas(c.existente), "1");
    EXPECT_EQ(Logs(c.logTela, std::string(c.logInclusao) + c.existente), "0");
    Clica(f, "SbDesistir");
    EXPECT_FALSE(EmEntrada(f));

    // Alter.
    ASSERT_TRUE(cad->Dados()->Locate("CODIGO", Variant(String(c.existente))));
    Clica(f, "BtnAltera");
    ASSERT_TRUE(EmEntrada(f));
    Preenche(f, c.alteracao);
    Clica(f, "SbConfirmar");
    ASSERT_FALSE(EmEntrada(f)) << Ultima();
    EXPECT_EQ(Valor(std::string("SELECT ") + c.colunaAlterada + " FROM " + c.tabela + " WHERE CODIGO = '" +
                    c.existente + "'"),
              c.alteracao.texto);
    EXPECT_EQ(Logs(c.logTela, c.logAlteracao + std::string(c.existente)), "1");

    // A delete refused while the key is used.
    Sql(c.referencia);
    ASSERT_TRUE(cad->Dados()->Locate("CODIGO", Variant(String(c.existente))));
    Clica(f, "BtExcluir");
    EXPECT_EQ(Ultima(), c.recusa);
    EXPECT_EQ(driver->Last().Caption, c.titulo);
    EXPECT_EQ(driver->Last().Type, c.iconeErro ? mtError : mtInformation);
    EXPECT_EQ(linhas(c.existente), "1");

    // A delete confirmed.
    ASSERT_TRUE(cad->Dados()->Locate("CODIGO", Variant(String(nova))));
    driver->Answer(mbYes);
    Clica(f, "BtExcluir");
    EXPECT_EQ(Ultima(), "Deseja eliminar este Registro?");
    EXPECT_EQ(driver->Last().Caption, *c.tituloExclusao ? c.tituloExclusao : c.titulo);
    EXPECT_EQ(driver->Last().DefaultButton, c.naoPadrao ? mbNo : mbYes);
    EXPECT_EQ(linhas(nova), "0");
    EXPECT_EQ(Logs(c.logTela, c.logExclusao + nova), "1");

    if (c.imprime) {
      const size_t n = driver->Shown.size();
      Clica(f, "BtnImprimir");
      EXPECT_NE(f->FindComponent("FmSReport"), nullptr);
      EXPECT_EQ(driver->Shown.size(), n) << Ultima();
    }
    Clica(f, "BtSaida");
  }
};

// Every register on Firebird; the first and the last on PostgreSQL.
TEST_P(TelasTest, CadaRegistroDoInicioAoFim) {
  const auto& casos = Casos();
  for (size_t i = 0; i < casos.size(); ++i) {
    if (GetParam() == TServerKind::PostgreSQL && i != 0 && i + 1 != casos.size()) continue;
    Percorre(casos[i]);
    if (HasFatalFailure()) return;
  }
}

// A movement type and a default deposit entered on their screens are what TEstoque uses for a stock
// issue; a second default deposit is refused and a role typed in the list is what is stored.
TEST_P(TelasTest, TiposEDepositosDasTelasServemAoEstoque) {
  TForm* t = AbreTela("modSupplies", "TfmTabBai");
  ASSERT_NE(t, nullptr) << Ultima();
  Clica(t, "Btincluir");
  for (const Campo& x : std::vector<Campo>{{"DBEdit1", "MV"}, {"DBEdit2", "MANUAL"}, {"CbEMan", nullptr}, {"CbSMan", nullptr}})
    Preenche(t, x);
  Clica(t, "SbConfirmar");
  EXPECT_EQ(Valor("SELECT TIPO FROM TABBAI_001 WHERE CODIGO = 'MV'"), "SNNNNNNNNNSNNNNNNNNN");
  // A type shown with a short flag string keeps the boxes; saved again it is written in full.
  Sql("INSERT INTO TABBAI_001 (CODIGO, DESCRICAO, TIPO) VALUES ('XX', 'CURTO', 'S')");
  auto* tb = dynamic_cast<TfmCadastro*>(t)->Dados();
  tb->Refresh();
  ASSERT_TRUE(tb->Locate("CODIGO", Variant(String("XX"))));
  EXPECT_TRUE(C<TCheckBox>(t, "CbSMan")->Checked());
  Clica(t, "BtnAltera");
  Clica(t, "SbConfirmar");
  EXPECT_EQ(Valor("SELECT TIPO FROM TABBAI_001 WHERE CODIGO = 'XX'"), "SNNNNNNNNNSNNNNNNNNN");
  Clica(t, "BtSaida");

  Sql("UPDATE DEPOSITO_001 SET PRIORIDADE = '0' WHERE CODIGO = '01'");
  TForm* d = AbreTela("modSupplies", "TfmDeposito");
  ASSERT_NE(d, nullptr) << Ultima();
  Clica(d, "Btincluir");
  for (const Campo& x : std::vector<Campo>{{"DBEdit1", "CEN"}, {"DBEdit2", "CENTRAL"}, {"cbTipo", "Padrão"},
                                           {"cbPosse", "1 - Item de propriedade do informante em posse de terceiros"}})
    Preenche(d, x);
  Clica(d, "SbConfirmar");
  ASSERT_FALSE(EmEntrada(d)) << Ultima();
  EXPECT_EQ(Valor("SELECT PRIORIDADE || POSSE FROM DEPOSITO_001 WHERE CODIGO = 'CEN'"), "11");
  EXPECT_EQ(Logs("CADASTRO DE DEPOSITO", "INCLUSAO DO DEPOSITO CEN PRIORIDADE PADRÃO"), "1");
  // Only one deposit plays the default role.
  Clica(d, "Btincluir");
  for (const Campo& x : std::vector<Campo>{{"DBEdit1", "OUT"}, {"DBEdit2", "OUTRO"}, {"cbTipo", "Padrão"}}) Preenche(d, x);
  Clica(d, "SbConfirmar");
  EXPECT_EQ(Ultima(), "Já existe um depósito com o tipo selecionado.");
  EXPECT_TRUE(EmEntrada(d));
  Clica(d, "SbDesistir");
  EXPECT_EQ(Conta("DEPOSITO_001", "CODIGO = 'OUT'"), "0");
  Clica(d, "BtSaida");

  // An entry, then the issue: both name no deposit and take their type from the kind.
  for (auto [operacao, qtde, tipo] : {std::tuple{opEntrada, 10.0, tmeEMAN}, std::tuple{opSaida, 4.0, tmeSMAN}}) {
    TEstoque e;
    e.ECodigo = "FIO01";
    e.ECor = "CRU";
    e.EOperacao = operacao;
    e.EQuantidade = qtde;
    e.ECusto = 5;
    e.ETipo = "MN";
    e.EDocumento = "D1";
    e.ETipoBaixa = TEstoque::CodigoTipoMovEstoque(tipo);
    e.MovimentaEstoqueMaterial(true, true);
  }
  EXPECT_EQ(Linhas("SELECT DEPOSITO, TIPO FROM MAT_MOV_001"), "CEN|MV\nCEN|MV\n");
  EXPECT_EQ(Linhas("SELECT DEPOSITO, QTDE FROM MAT_ITEN_001 WHERE CODIGO = 'FIO01'"), "CEN|6\n");
}

// The small rules of the group, subgroup and cost-centre screens.
TEST_P(TelasTest, GrupoSubgrupoECentroDeCusto) {
  TForm* g = AbreTela("modSupplies", "TfmGrupoMat");
  ASSERT_NE(g, nullptr) << Ultima();
  Clica(g, "Btincluir");
  C<TCustomEdit>(g, "DBEdit1")->SetText("G05");
  C<TCustomEdit>(g, "DBEdit2")->SetText("LAVANDERIA");
  Preenche(g, {"CbTipo", "Servico"});
  Clica(g, "SbConfirmar");
  EXPECT_EQ(Valor("SELECT TIPO || '[' || C_CONTABIL || ']' FROM GRUPO_MA_001 WHERE CODIGO = 'G05'"), "S[ ]");
  Clica(g, "BtSaida");

  Parametro("MAT", 150, "S");
  TForm* s = AbreTela("modSupplies", "Tfmsubgrupo_ma");
  ASSERT_NE(s, nullptr) << Ultima();
  Clica(s, "Btincluir");
  C<TCustomEdit>(s, "DBEdit1")->SetText("S0002");
  C<TCustomEdit>(s, "DBEdit2")->SetText("POLIESTER");
  Clica(s, "SbConfirmar");
  EXPECT_EQ(Ultima(), "Grupo Inválido.");
  EXPECT_TRUE(EmEntrada(s));
  // A group that does not exist is refused on leaving its edit.
  C<TCustomEdit>(s, "EdtGrupo")->SetText("ZZZ");
  s->SetActiveControl(C<TWinControl>(s, "EdtGrupo"));
  Clica(s, "DBEdit2");
  EXPECT_EQ(Ultima(), "Grupo não encontrado.");
  C<TCustomEdit>(s, "EdtGrupo")->SetText("G01");
  EXPECT_EQ(C<TCustomEdit>(s, "EdtDescGrupo")->Text(), "FIOS");
  Clica(s, "SbConfirmar");
  EXPECT_FALSE(EmEntrada(s)) << Ultima();
  EXPECT_EQ(Valor("SELECT GRUPO FROM SUBGRUPO_MA_001 WHERE CODIGO = 'S0002'"), "G01");
  Clica(s, "BtSaida");

  Sql("INSERT INTO CONT_RATEIO_001 (CCUSTO) VALUES ('0009')");
  Sql("INSERT INTO CENTROCUSTO_001 (CODIGO, DESCRICAO, GRUPO, TIPO, ESTRUTURA) VALUES ('0009', 'RATEADO', '01', 'A', "
      "'1')");
  TForm* c = AbreTela("modSupplies", "TfmCentroCusto");
  ASSERT_NE(c, nullptr) << Ultima();
  Clica(c, "Btincluir");
  EXPECT_EQ(C<TComboBox>(c, "CbTipo")->Text(), "Analitica");
  // An empty code and an empty description keep the focus, each with its message.
  Clica(c, "edDescricao");
  EXPECT_EQ(Ultima(), "Informe um código.");
  C<TCustomEdit>(c, "edCodigo")->SetText("0010");
  Clica(c, "edDescricao");
  Clica(c, "edFuncao");
  EXPECT_EQ(Ultima(), "O campo necessita ser preenchido.");
  for (const Campo& x : std::vector<Campo>{{"edDescricao", "VENDAS"}, {"edFuncao", "2"}, {"edGrupo", "02"}}) Preenche(c, x);
  Clica(c, "SbConfirmar");
  EXPECT_EQ(Valor("SELECT TIPO FROM CENTROCUSTO_001 WHERE CODIGO = '0010'"), "A");
  auto* tb = dynamic_cast<TfmCadastro*>(c)->Dados();
  ASSERT_TRUE(tb->Locate("CODIGO", Variant(String("0009"))));
  Clica(c, "BtExcluir");
  EXPECT_EQ(Ultima(), "Centro de custos utilizado para Rateio de Despesas.");
  ASSERT_TRUE(tb->Locate("CODIGO", Variant(String("0010"))));
  Clica(c, "BtnAltera");
  Preenche(c, {"CbTipo", "Titulo"});
  Clica(c, "SbConfirmar");
  EXPECT_EQ(Valor("SELECT TIPO FROM CENTROCUSTO_001 WHERE CODIGO = '0010'"), "T");
  Clica(c, "BtSaida");
}

// The material substitution screen: the textile page needs the right and a "Yes", refuses a colour
// the substitute lacks before writing anything, and changes only the ticked products; the metalwork
// page (PRO 200 "M") asks the same question.
TEST_P(TelasTest, SubstituicaoDeMateriais) {
  for (const char* s : {"INSERT INTO PCPFT2_001 (CODIGO, ID, TIPO, INSUMO) VALUES ('CAM01', 1, 'M', 'FIO01')",
                        "INSERT INTO PCPFT2_001 (CODIGO, ID, TIPO, INSUMO) VALUES ('CAL01', 1, 'M', 'FIO01')",
                        "INSERT INTO PCPFT3_001 (CODIGO, INSUMO, ID, COR, COR_I) VALUES ('CAM01', 'FIO01', 1, 'AZ', 'BR')",
                        "INSERT INTO PCPFT3_001 (CODIGO, INSUMO, ID, COR, COR_I) VALUES ('CAL01', 'FIO01', 1, 'AZ', 'BR')"})
    Sql(s);
  const std::string antes = Linhas("SELECT CODIGO, INSUMO FROM PCPFT2_001 ORDER BY CODIGO");
  auto abre = [&] {
    TForm* f = AbreTela("modSupplies", "TFmMetSubstMat");
    EXPECT_NE(f, nullptr) << Ultima();
    return f;
  };
  Entra("JOAO");
  TForm* f = abre();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(dynamic_cast<TPageControl*>(C(f, "PageControl1"))->ActivePage(), C<TTabSheet>(f, "TabSheet2"));
  C<TCustomEdit>(f, "EdtMatOrigem")->SetText("FIO01");
  C<TCustomEdit>(f, "EdtMatDestino")->SetText("TEC01");
  Clica(f, "BtnConfirmar");
  EXPECT_NE(Application->FindComponent("fmNegado"), nullptr);
  Clica(f, "BitBtn8");

  Entra("MASTER");
  f = abre();
  ASSERT_NE(f, nullptr);
  C<TCustomEdit>(f, "EdtMatOrigem")->SetText("FIO01");
  Clica(f, "btnConsulta");
  auto* lista = dynamic_cast<TClientDataSet*>(f->FindComponent("tbConsTextil"));
  ASSERT_EQ(lista->RecordCount(), 2);
  ASSERT_TRUE(lista->Locate("Produto", Variant(String("CAM01"))));
  lista->Edit();
  lista->FieldByName("Sel")->SetAsString("S");
  lista->Post();
  C<TCustomEdit>(f, "EdtMatDestino")->SetText("TEC01");
  driver->Answer(mbNo);
  Clica(f, "BtnConfirmar");
  EXPECT_EQ(driver->Last().DefaultButton, mbNo);
  EXPECT_EQ(Linhas("SELECT CODIGO, INSUMO FROM PCPFT2_001 ORDER BY CODIGO"), antes);
  driver->Answer(mbYes);
  Clica(f, "BtnConfirmar");
  EXPECT_EQ(Ultima(), "Cor 'BR' do consumo no produto CAM01 não cadastrada para Material Substituto.");
  EXPECT_EQ(Linhas("SELECT CODIGO, INSUMO FROM PCPFT2_001 ORDER BY CODIGO"), antes);
  Sql("INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE, ATIVO) VALUES ('TEC01', 'BR', '000000', '01', 0, "
      "'S')");
  driver->Answer(mbYes);
  Clica(f, "BtnConfirmar");
  EXPECT_EQ(Ultima(), "Processo efetuado com Sucesso.");
  EXPECT_EQ(Linhas("SELECT CODIGO, INSUMO FROM PCPFT2_001 ORDER BY CODIGO"), "CAL01|FIO01\nCAM01|TEC01\n");
  EXPECT_EQ(lista->RecordCount(), 1);  // the list is run again: only CAL01 still uses the origin
  Clica(f, "BitBtn8");
  Application->ProcessMessages();  // the closed screen is freed before it is opened again

  Parametro("PRO", 200, "M");
  Sql("INSERT INTO PCPFT_001 (CODIGO, CODIGO2, TIPO) VALUES ('CAM01', 'FIO01', 'M')");
  f = abre();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(dynamic_cast<TPageControl*>(C(f, "PageControl1"))->ActivePage(), C<TTabSheet>(f, "TabSheet1"));
  C<TCustomEdit>(f, "EdtCodMat1")->SetText("FIO01");
  C<TCustomEdit>(f, "EdtCodMat")->SetText("TEC01");
  Clica(f, "cbMatAtivo");
  driver->Answer(mbNo);
  Clica(f, "BitBtn1");
  EXPECT_EQ(Valor("SELECT CODIGO2 FROM PCPFT_001"), "FIO01");
  driver->Answer(mbYes);
  Clica(f, "BitBtn1");
  EXPECT_EQ(Ultima(), "Processo Concluído.");
  EXPECT_EQ(Valor("SELECT CODIGO2 FROM PCPFT_001"), "TEC01");
  EXPECT_EQ(Valor("SELECT ATIVO FROM MATERIAL_001 WHERE CODIGO = 'FIO01'"), "N");
  Clica(f, "BitBtn2");
}

// Material tags: the active colours of the material, the tag type's columns, one tag per unit laid
// out side by side, a bar code generated for a colour without one; no tag type, no run.
TEST_P(TelasTest, EtiquetasDeMateriais) {
  Sql("INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('AZ', 'AZUL')");
  Sql("INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('VM', 'VERMELHO')");
  Sql("INSERT INTO CADTAG_001 (CODIGO, DESCRICAO, QTDE, COLUNAS) VALUES ('01', 'ROLO', 1, 2)");
  Sql("INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE, ATIVO, BARRA) VALUES ('FIO01', 'AZ', '000000', "
      "'01', 0, 'S', '7890000000017')");
  Sql("INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE, ATIVO) VALUES ('FIO01', 'VM', '000000', '01', 0, "
      "'S')");
  Sql("INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE, ATIVO) VALUES ('FIO01', 'PT', '000000', '01', 0, "
      "'N')");
  TForm* f = AbreTela("modSupplies", "TfmRelTagMat");
  ASSERT_NE(f, nullptr) << Ultima();
  f->SetActiveControl(C<TWinControl>(f, "EdtCodPro"));
  C<TCustomEdit>(f, "EdtCodPro")->SetText("FIO01");
  Clica(f, "EdtCodFor");
  auto* cores = dynamic_cast<TDataSet*>(f->FindComponent("TbmTag"));
  ASSERT_EQ(cores->RecordCount(), 2);  // the inactive colour is left out
  Clica(f, "BtConfirmar");
  EXPECT_EQ(Ultima(), "Informe o Tipo de tag.");
  C<TCustomEdit>(f, "EdtCodTag")->SetText("01");
  EXPECT_EQ(C<TCustomEdit>(f, "EdtCol")->Text(), "2");
  for (cores->First(); !cores->Eof(); cores->Next()) {
    cores->Edit();
    cores->FieldByName("Qtde")->SetAsInteger(cores->FieldByName("Cor")->AsString() == "AZ" ? 2 : 1);
    cores->Post();
  }
  C<TCustomEdit>(f, "EdtPeso")->SetText("30");
  Clica(f, "BtConfirmar");
  auto* rotulos = dynamic_cast<TDataSet*>(f->FindComponent("TbmMascara"));
  ASSERT_EQ(rotulos->RecordCount(), 2);
  rotulos->First();
  EXPECT_EQ(std::string(rotulos->FieldByName("COR1")->AsString()) + "/" + std::string(rotulos->FieldByName("COR2")->AsString()),
            "AZ/AZ");
  EXPECT_EQ(rotulos->FieldByName("BARRA1")->AsString(), "7890000000017");
  EXPECT_EQ(rotulos->FieldByName("PESOUNIT1")->AsFloat(), 15);
  rotulos->Next();
  EXPECT_EQ(rotulos->FieldByName("COR1")->AsString(), "VM");
  EXPECT_EQ(rotulos->FieldByName("ORDEM1")->AsInteger(), 3);
  const std::string barra = rotulos->FieldByName("BARRA1")->AsString();
  EXPECT_EQ(barra.size(), 13u);
  EXPECT_EQ(Valor("SELECT BARRA FROM MAT_ITEN_001 WHERE CODIGO = 'FIO01' AND COR = 'VM'"), barra);
  Clica(f, "BtFechar");
}

VX_DB_SERVERS(TelasTest);

}  // namespace
