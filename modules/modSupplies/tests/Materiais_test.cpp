// The material register driven as a user drives it: include with its checks, the rows a confirmation
// keeps in step, duplicate, delete, the composition check, and the confirmation as one operation.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "TelasSuprimentos.h"
#include "Tabela.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/richedit.h"
#include "vcl/spin.h"
#include "vcl/stdctrls.h"
#include "VXDBGrid.h"

using namespace vcl;

namespace {

class MateriaisTest : public TelasSuprimentos {
protected:
  void SetUp() override {
    TelasSuprimentos::SetUp();
    if (IsSkipped()) return;
    Parametro("MAT", 40, "S");
  }

  template <class T = TControl>
  T* C(const char* nome) {
    return TelasSuprimentos::C<T>(f, nome);
  }
  void Clica(const char* nome) { TelasSuprimentos::Clica(f, nome); }
  void Texto(const char* edit, const char* texto) { C<TCustomEdit>(edit)->SetText(texto); }
  bool EmEntrada() { return C<TPanel>("Painelconfirma")->Visible() && !C<TPanel>("PainelControle")->Visible(); }
  TDataSet* Tb() { return dynamic_cast<TDataSet*>(Tabela->FindComponent("tbMateriais")); }
  void Abre() {
    f = AbreTela("modSupplies", "TfmMateriais");
    ASSERT_NE(f, nullptr) << Ultima();
  }
  void Vai(const char* codigo) { ASSERT_TRUE(Tb()->Locate("CODIGO", Variant(String(codigo)))); }
  // The fields a new material needs, as typed.
  void Preenche(const char* codigo) {
    for (auto [edit, texto] : std::initializer_list<std::pair<const char*, const char*>>{
             {"DBGrupo", "G01"}, {"DBSubgrupo_ma", "S0001"}, {"DBCodigo", codigo}, {"DBDescri", "FIO D'AGUA 20/1"},
             {"DBUnidade", "KG"}, {"EdtDivisor", "1"}, {"EdtPrecoVozuv", "7,5"}, {"DBFiscal", "001"},
             {"edtCodSped", "01"}})
      Texto(edit, texto);
  }

  void MostraTributacao() {
    auto* pc = dynamic_cast<TPageControl*>(C("PageControl1"));
    ASSERT_TRUE(pc->SelectTabByUser(dynamic_cast<TTabSheet*>(C("tsTributacao"))));
  }

  TForm* f = nullptr;
};

// A new material: the checks in their order, then the row with its defaults, the zero stock item of
// the default deposit, the knitted-output row, the price row and the log row.
TEST_P(MateriaisTest, IncluiComAsVerificacoes) {
  Abre();
  EXPECT_EQ(f->Caption(), "Cadastro de Materiais");
  Sql("UPDATE UNIDADE_001 SET QTDE = 0");  // the conversion factor is not filled from the unit
  Clica("Btincluir");
  ASSERT_TRUE(EmEntrada());
  EXPECT_EQ(f->ActiveControl(), C<TWinControl>("DBGrupo"));
  struct Passo {
    const char* edit;
    const char* texto;  // typed after the message
    const char* mensagem;
  } const passos[] = {
      {"DBCodigo", "FIO99", "Campo código é obrigatório."},
      {"DBDescri", "FIO D'AGUA 20/1", "Campo descrição é obrigatório."},
      {"DBUnidade", "KG", "Campo unidade é obrigatório."},
      {"DBGrupo", "G01", "Campo Grupo é obrigatório."},
      {"DBSubgrupo_ma", "S0001", "Campo Subgrupo é obrigatório."},
      {"EdtDivisor", "1", "Campo Fator Conversão é obrigatório."},
      {"DBFiscal", "001", "Classificação Fiscal(NCM) Inválida."},
      {"edtCodSped", "01", "Código Sped Inválido."},
  };
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.mensagem);
    Clica("SbConfirmar");
    EXPECT_EQ(Ultima(), p.mensagem);
    EXPECT_EQ(driver->Last().Caption, "Cadastro de Materiais");
    EXPECT_TRUE(EmEntrada());
    EXPECT_EQ(f->ActiveControl(), C<TWinControl>(p.edit));
    Texto(p.edit, p.texto);
  }
  EXPECT_EQ(C<TCustomEdit>("EdtNCM")->Text(), "52052200");
  EXPECT_EQ(Conta("MATERIAL_001", "CODIGO = 'FIO99'"), "0");
  Texto("EdtPrecoVozuv", "7,5");
  Clica("SbConfirmar");
  ASSERT_FALSE(EmEntrada()) << Ultima();
  EXPECT_EQ(Linhas("SELECT DESCRICAO, UNI_COM, CODTRI, ORIGEM, ATIVO, ESTOQUE, KG_HORA FROM MATERIAL_001 WHERE "
                   "CODIGO = 'FIO99'"),
            "FIO DAGUA 20/1|KG|00|0|S|S|0\n");
  EXPECT_EQ(Linhas("SELECT COR, DEPOSITO, LOTE, QTDE, ATIVO FROM MAT_ITEN_001 WHERE CODIGO = 'FIO99'"),
            "0|01|000000|0|S\n");
  EXPECT_EQ(Conta("PA_MALHA_001", "CODIGO = 'FIO99'"), "1");
  EXPECT_EQ(Linhas("SELECT REGIAO, PRECO_00, TIPO FROM TABPRECO_001 WHERE CODIGO = 'FIO99'"), "SUL|7,5|M\n");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'MATERIAL'"), "INCLUSAO CODIGO FIO99");
  EXPECT_EQ(Tb()->FieldByName("CODIGO")->AsString(), "FIO99");
}

// Field checks on leaving: a service group, an unknown subgroup, an origin out of the list; the
// code of an existing material turns the insert into a change of it.
TEST_P(MateriaisTest, VerificacoesDosCampos) {
  Abre();
  Clica("Btincluir");
  auto sai = [&](const char* edit, const char* texto, const char* para) {
    f->SetActiveControl(C<TWinControl>(edit));
    Texto(edit, texto);
    Clica(para);
  };
  Texto("DBSubgrupo_ma", "S0001");
  Texto("DBDescri", "FIO");
  sai("DBGrupo", "G02", "DBSubgrupo_ma");
  EXPECT_EQ(Ultima(), "Tipo do Grupo não Permitido Para o Cadastro de Materiais.");
  EXPECT_EQ(f->ActiveControl(), C<TWinControl>("DBGrupo"));
  sai("DBGrupo", "G01", "DBDescri");
  EXPECT_EQ(C<TCustomEdit>("EdtDesGrupo")->Text(), "FIOS");
  sai("DBSubgrupo_ma", "S7777", "DBDescri");
  EXPECT_EQ(Ultima(), "SubGrupo não encontrado.");
  EXPECT_EQ(f->ActiveControl(), C<TWinControl>("DBSubgrupo_ma"));
  Texto("DBSubgrupo_ma", "S0001");

  MostraTributacao();
  Texto("DBFiscal", "001");
  auto* origem = C<TComboBox>("CbOrigem");
  f->SetActiveControl(origem);
  origem->SelectByUser(3);
  Clica("EdtIPI");
  EXPECT_EQ(Tb()->FieldByName("ORIGEM")->AsString(), "3");

  // The code of an existing material: the insert becomes its change.
  dynamic_cast<TPageControl*>(C("PageControl1"))->SetActivePageIndex(0);
  sai("DBCodigo", "TEC01", "DBDescri");
  EXPECT_EQ(Tb()->State(), dsEdit);
  EXPECT_EQ(Tb()->FieldByName("CODIGO")->AsString(), "TEC01");
  EXPECT_FALSE(C<TWinControl>("DBCodigo")->Enabled());
  Clica("SbDesiste");
  EXPECT_FALSE(EmEntrada());
}

// Duplicating copies the source's data, colours and price rows under the new code; an existing code
// is refused while duplicating.
TEST_P(MateriaisTest, DuplicaMaterial) {
  Sql("UPDATE MATERIAL_001 SET ATIVO = 'N', DESCRICAO2 = 'PENTEADO', PRE_COMPRA = 3 WHERE CODIGO = 'FIO01'");
  Sql("INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE, ATIVO) VALUES ('FIO01', 'AZ', '000000', '01', 0, "
      "'N')");
  Sql("INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE, ATIVO) VALUES ('FIO01', 'VM', 'L1', '01', 5, 'S')");
  Sql("INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, COR, FAIXA_PRECO, CODIGO, GRUPO_COR, TIPO, PRECO_00, DESCRICAO) "
      "VALUES ('SUL', '', '', '', 'FIO01', '00', 'M', 9, 'REGIAO SUL')");
  Abre();
  Vai("FIO01");
  Clica("BitBtn1");
  ASSERT_TRUE(EmEntrada());
  EXPECT_EQ(f->ActiveControl(), C<TWinControl>("DBCodigo"));
  Texto("DBCodigo", "TEC01");
  Clica("DBDescri");
  EXPECT_EQ(Ultima(), "Código informado já existe.");
  EXPECT_EQ(C<TCustomEdit>("DBCodigo")->Text(), "");
  Texto("DBCodigo", "FIO02");
  Clica("SbConfirmar");
  ASSERT_FALSE(EmEntrada()) << Ultima();
  EXPECT_EQ(Linhas("SELECT DESCRICAO, DESCRICAO2, ATIVO, GRUPO, PRE_COMPRA FROM MATERIAL_001 WHERE CODIGO = 'FIO02'"),
            "FIO ALGODAO 30/1|PENTEADO|N|G01|\n");
  EXPECT_EQ(Linhas("SELECT COR, DEPOSITO, LOTE, ATIVO FROM MAT_ITEN_001 WHERE CODIGO = 'FIO02' ORDER BY COR"),
            "AZ|01|000000|N\nVM|01|000000|S\n");
  EXPECT_EQ(Conta("TABPRECO_001", "CODIGO = 'FIO02' AND TIPO = 'M'"), "1");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'MATERIAL'"),
            "INCLUSAO CODIGO FIO02 DUPLICADO A PARTIR DO CODIGO FIO01");
}

// A material in use is not deleted; one that is not goes with its empty stock items and
// knitted-output rows, and the log row.
TEST_P(MateriaisTest, ExcluiMaterial) {
  Sql("INSERT INTO MAT_MOV_001 (CODIGO, TIPO, QTDE) VALUES ('FIO01', 'MV', 1)");
  Sql("INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE) VALUES ('TEC01', '0', '000000', '01', 0)");
  Sql("INSERT INTO PA_MALHA_001 (CODIGO, NUM_OF, QTDE_TOTAL) VALUES ('TEC01', '0', 0)");
  Abre();
  Vai("FIO01");
  Clica("BtExcluir");
  EXPECT_NE(Ultima().find("Material com movimentações."), std::string::npos) << Ultima();
  EXPECT_EQ(Conta("MATERIAL_001", "CODIGO = 'FIO01'"), "1");

  Vai("TEC01");
  driver->Answer(mbNo);
  Clica("BtExcluir");
  EXPECT_EQ(Ultima(), "Deseja eliminar este Registro?");
  EXPECT_EQ(Conta("MATERIAL_001", "CODIGO = 'TEC01'"), "1");
  driver->Answer(mbYes);
  Clica("BtExcluir");
  EXPECT_EQ(Conta("MATERIAL_001", "CODIGO = 'TEC01'"), "0");
  EXPECT_EQ(Conta("MAT_ITEN_001", "CODIGO = 'TEC01'"), "0");
  EXPECT_EQ(Conta("PA_MALHA_001", "CODIGO = 'TEC01'"), "0");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'MATERIAL'"), "EXCLUSAO CODIGO TEC01");

  // Delete in the list never deletes.
  Word k = VK_DELETE;
  auto* lista = C<TWinControl>("DBGrid1");
  ASSERT_TRUE(lista->OnKeyDown);
  lista->OnKeyDown(lista, k, {});
  EXPECT_EQ(k, VK_RETURN);
}

// The composition of a fabric: a total off 100 is recalculated on request and saved per colour and
// line; a total consumption of 0 stops the confirmation with its message and changes nothing.
TEST_P(MateriaisTest, ComposicaoTotaisEErro) {
  Sql("INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, UNIDADE, ATIVO, GRUPO, SUB_GRUPO, DIVISOR, CODFIS, CODSPED) VALUES "
      "('MAL01', 'MALHA', 'KG', 'S', 'G01', 'S0001', 1, '001', '01')");
  Sql("INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE, ATIVO) VALUES ('MAL01', 'AZ', '000000', '01', 0, "
      "'S')");
  Abre();
  Vai("MAL01");
  Clica("BtnAltera");
  auto* pc = dynamic_cast<TPageControl*>(C("PageControl1"));
  ASSERT_TRUE(pc->SelectTabByUser(dynamic_cast<TTabSheet*>(C("tsComposicao"))));
  EXPECT_EQ(dynamic_cast<TComboBox*>(C("CbComposicao"))->Text(), "Produção");
  auto* mat = dynamic_cast<TClientDataSet*>(C<TComponent>("TbMat"));
  ASSERT_NE(mat->FindField("AZ"), nullptr);  // one column per colour of the fabric
  auto linha = [&](const char* codigo, double lfa, double roca, int ne, double perc) {
    mat->Append();
    mat->FieldByName("Codigo")->SetAsString(codigo);
    mat->FieldByName("LFA")->SetAsFloat(lfa);
    mat->FieldByName("ROCA")->SetAsFloat(roca);
    mat->FieldByName("NE")->SetAsInteger(ne);
    mat->FieldByName("Perc")->SetAsFloat(perc);
    mat->FieldByName("AZ")->SetAsString("AZ");
    mat->Post();
  };
  linha("FIO01", 300, 2, 30, 50);
  linha("TEC01", 100, 2, 30, 10);
  Texto("edtDiametro", "30");
  driver->Answer(mbYes);
  Clica("SbConfirmar");
  EXPECT_NE(std::find_if(driver->Shown.begin(), driver->Shown.end(),
                         [](auto& s) { return s.Text == "Composição incorreta. Deseja recalcular?"; }),
            driver->Shown.end());
  ASSERT_FALSE(EmEntrada()) << Ultima();
  EXPECT_EQ(Linhas("SELECT CODIGO, ORDEM, COR, COR_I, PERC, DIAMETRO FROM COMP_MATERIAL_001 WHERE MATERIAL = 'MAL01' "
                   "ORDER BY ORDEM"),
            "FIO01|1|AZ|AZ|75|30\nTEC01|2|AZ|AZ|25|30\n");

  // Lines whose LFA and ROCA round to 0: the recalculation fails, the entry stays open, nothing is written.
  const std::string antes = Linhas("SELECT CODIGO, PERC FROM COMP_MATERIAL_001 ORDER BY ORDEM");
  const std::string logs = Valor("SELECT COUNT(*) FROM LOG");
  Clica("BtnAltera");
  ASSERT_TRUE(pc->SelectTabByUser(dynamic_cast<TTabSheet*>(C("tsComposicao"))));
  mat->EmptyDataSet();
  linha("FIO01", 0.4, 0.4, 1, 10);
  driver->Answer(mbYes);
  Clica("SbConfirmar");
  EXPECT_EQ(Ultima(), "Problemas no cálculo, verifique os dados.");
  EXPECT_TRUE(EmEntrada());
  EXPECT_EQ(Linhas("SELECT CODIGO, PERC FROM COMP_MATERIAL_001 ORDER BY ORDEM"), antes);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG"), logs);

  // The composition cannot be saved: the confirmation stops with the message and the error, and
  // nothing of it is stored (the material row neither).
  mat->EmptyDataSet();
  linha("FIO01", 3e10, 2, 30, 100);  // LFA is an integer column: the insert overflows
  Texto("edtDiametro", "31");
  Clica("SbConfirmar");
  const std::string prefixo = "Problemas na Inclusão da Composição da Malha.\rErro: ";
  EXPECT_EQ(Ultima().substr(0, prefixo.size()), prefixo) << Ultima();
  EXPECT_GT(Ultima().size(), prefixo.size());
  EXPECT_EQ(driver->Last().Caption, "Cadastro de Materiais");
  EXPECT_EQ(driver->Last().Type, mtInformation);
  EXPECT_TRUE(EmEntrada());
  EXPECT_EQ(Linhas("SELECT CODIGO, PERC FROM COMP_MATERIAL_001 ORDER BY ORDEM"), antes);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG"), logs);
  Clica("SbDesiste");
}

// A confirmation that fails at the end (another station took the code meanwhile) leaves nothing of
// it: no stock item, knitted-output, price or log row; the entry stays open with the input.
TEST_P(MateriaisTest, ConfirmacaoEUmaOperacao) {
  Abre();
  Clica("Btincluir");
  Preenche("FIO77");
  Sql("INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO) VALUES ('FIO77', 'DE OUTRA ESTACAO')");
  Clica("SbConfirmar");
  EXPECT_TRUE(EmEntrada());
  EXPECT_EQ(Tb()->State(), dsInsert);
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM MATERIAL_001 WHERE CODIGO = 'FIO77'"), "DE OUTRA ESTACAO");
  EXPECT_EQ(Conta("MAT_ITEN_001", "CODIGO = 'FIO77'"), "0");
  EXPECT_EQ(Conta("PA_MALHA_001", "CODIGO = 'FIO77'"), "0");
  EXPECT_EQ(Conta("TABPRECO_001", "CODIGO = 'FIO77'"), "0");
  EXPECT_EQ(Conta("LOG", "TELA = 'MATERIAL'"), "0");
  // Another code: the same input is saved.
  Texto("DBCodigo", "FIO78");
  Clica("SbConfirmar");
  EXPECT_FALSE(EmEntrada()) << Ultima();
  EXPECT_EQ(Conta("MAT_ITEN_001", "CODIGO = 'FIO78'"), "1");
}

// An ordinary user without the right is refused include, duplicate and delete.
TEST_P(MateriaisTest, DireitosDaTela) {
  Entra("JOAO");
  Abre();
  for (const char* botao : {"Btincluir", "BitBtn1", "BtnAltera"}) {
    Clica(botao);
    EXPECT_FALSE(EmEntrada()) << botao;
  }
  Clica("BtExcluir");
  EXPECT_EQ(Conta("MATERIAL_001", "1 = 1"), "2");
  EXPECT_NE(Application->FindComponent("fmNegado"), nullptr);
}

// The material report: filters and "Completo" (one row per material and colour), breaks ordering the
// result, the print of its template; the colour report; the colour usage look-up.
TEST_P(MateriaisTest, RelatoriosEConsultaDeCor) {
  Sql("INSERT INTO CADCOR_001 (COR, DESCRICAO, GRUPO) VALUES ('AZ', 'AZUL', '01')");
  Sql("INSERT INTO CADCOR_001 (COR, DESCRICAO, GRUPO) VALUES ('VM', 'VERMELHO', '02')");
  Sql("INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE) VALUES ('FIO01', 'AZ', '000000', '01', 0)");
  Sql("INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE) VALUES ('FIO01', 'AZ', 'L1', '02', 3)");
  Sql("INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE) VALUES ('FIO01', 'VM', '000000', '01', 0)");
  Sql("INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES ('CAM01', 'AZ', 'P', '01', '1', '1', 0)");
  Sql("UPDATE MATERIAL_001 SET ATIVO = 'N' WHERE CODIGO = 'TEC01'");

  f = AbreTela("modSupplies", "TfmRelMatCadastro");
  ASSERT_NE(f, nullptr) << Ultima();
  EXPECT_EQ(f->Caption(), "Relatório de cadastro");
  auto* rel = dynamic_cast<TClientDataSet*>(C<TComponent>("tbRelatorio"));
  auto linhas = [&] {
    std::string r;
    for (rel->First(); !rel->Eof(); rel->Next())
      r += std::string(rel->FieldByName("CODIGO")->AsString()) + "/" + std::string(rel->FieldByName("COR")->AsString()) +
           "/" + std::string(rel->FieldByName("VGRUPO")->AsString()) + " ";
    return r;
  };
  Clica("BtConfirmar");
  EXPECT_EQ(linhas(), "FIO01/0/NN TEC01/0/NN ") << Ultima();
  Clica("cbCompleto");
  Clica("cbQuebraGrupo");
  C<TCustomEdit>("EdtCodCor")->SetText("'AZ','VM'");
  Clica("BtConfirmar");
  EXPECT_EQ(linhas(), "FIO01/AZ/NS FIO01/VM/NS ");
  dynamic_cast<TRadioGroup*>(C("rgBuscar"))->SetItemIndex(2);  // inactive only
  C<TCustomEdit>("EdtCodCor")->SetText("");
  Clica("BtConfirmar");
  EXPECT_EQ(linhas(), "TEC01//NS ");
  RespondeGrafico();
  Clica("BtImprimir");
  EXPECT_NE(f->FindComponent("FmSReport"), nullptr) << Ultima();
  Clica("BtFechar");

  f = AbreTela("modSupplies", "TfmRelCores");
  ASSERT_NE(f, nullptr) << Ultima();
  EXPECT_FALSE(C("BtImprimir")->Enabled());
  C<TCustomEdit>("EdtCodGrupo")->SetText("02");
  Clica("BtConfirmar");
  rel = dynamic_cast<TClientDataSet*>(C<TComponent>("tbRelatorio"));
  EXPECT_EQ(rel->RecordCount(), 1);
  EXPECT_EQ(rel->FieldByName("COR")->AsString(), "VM");
  RespondeGrafico();
  Clica("BtImprimir");
  EXPECT_NE(f->FindComponent("FmSReport"), nullptr) << Ultima();
  Clica("BtFechar");

  // Colour usage: the colour current in the shared colour table.
  Tabela->AbreTabela("tbCor");
  auto* cores = dynamic_cast<TDataSet*>(Tabela->FindComponent("tbCor"));
  cores->Refresh();
  ASSERT_TRUE(cores->Locate("COR", Variant(String("AZ"))));
  f = AbreTela("modSupplies", "TFmConsMatCor");
  ASSERT_NE(f, nullptr) << Ultima();
  f->Activate();
  auto* mat = dynamic_cast<TClientDataSet*>(C<TComponent>("tbMaterial"));
  auto* pa = dynamic_cast<TClientDataSet*>(C<TComponent>("tbProduto"));
  EXPECT_EQ(mat->RecordCount(), 1);  // listed once over deposits and lots
  EXPECT_EQ(mat->FieldByName("DESCRICAO")->AsString(), "FIO ALGODAO 30/1");
  EXPECT_EQ(pa->RecordCount(), 1);
  Clica("BtFechar");
  Tabela->FechaTabela("tbCor");
}

// "&Substituto" opens the substitute register on the current material with its stored rows; a second
// active row is refused, and saving rewrites the key's rows with the log; the consultation prints.
TEST_P(MateriaisTest, SubstitutosPeloCadastroDeMateriais) {
  Sql("INSERT INTO CONTRATIPO_001 (MATERIAL, CODIGO, CONC_MAT, CONCENT, ATIVO, IMEDIATO, TIPO) VALUES ('FIO01', "
      "'TEC01', 80, 90, 'S', 'N', 'M')");
  Abre();
  Vai("FIO01");
  Clica("BtSubstituto");
  auto* ct = dynamic_cast<TForm*>(Application->FindComponent("fmCadContraTipo"));
  ASSERT_NE(ct, nullptr) << Ultima();
  f = ct;
  EXPECT_EQ(dynamic_cast<TPageControl*>(C("PageControl1"))->ActivePageIndex(), 1);
  EXPECT_EQ(dynamic_cast<TRadioGroup*>(C("RgTipo"))->ItemIndex(), 1);
  EXPECT_EQ(C<TCustomEdit>("EdtConc")->Text(), "80,00");
  auto* tb = dynamic_cast<TClientDataSet*>(C<TComponent>("TbMat"));
  ASSERT_EQ(tb->RecordCount(), 1);
  EXPECT_EQ(tb->FieldByName("Descricao")->AsString(), "MALHA PENTEADA");
  auto linha = [&](const char* codigo, const char* ativo, const char* imediato) {
    tb->Append();
    tb->FieldByName("Codigo")->SetAsString(codigo);
    tb->FieldByName("Ativo")->SetAsString(ativo);
    tb->FieldByName("Imediato")->SetAsString(imediato);
    tb->FieldByName("Conc")->SetAsFloat(50);
    tb->Post();
  };
  linha("CAM01", "S", "N");
  EXPECT_EQ(Ultima(), "Apenas um contratipo pode estar ativo por material.");
  EXPECT_EQ(tb->FieldByName("Ativo")->AsString(), "N");
  linha("CAL01", "N", "S");  // immediate use on an inactive row is undone silently
  EXPECT_EQ(tb->FieldByName("Imediato")->AsString(), "N");
  Clica("BitBtn1");
  EXPECT_EQ(Linhas("SELECT CODIGO, CONC_MAT, ATIVO, IMEDIATO, TIPO FROM CONTRATIPO_001 ORDER BY CODIGO"),
            "CAL01|80|N|N|M\nCAM01|80|N|N|M\nTEC01|80|S|N|M\n");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'CADASTRO DE CONTRATIPO'"),
            "ALTERACAO DE CONTRATIPO MATERIAL: FIO01 CONTRATIPO ATIVO: TEC01");

  dynamic_cast<TPageControl*>(C("PageControl1"))->SetActivePageIndex(0);
  C<TCustomEdit>("edtAMaterial")->SetText("FIO01");
  Clica("btnConfirma");
  auto* rel = dynamic_cast<TDataSet*>(C<TComponent>("qryRel"));
  EXPECT_EQ(rel->RecordCount(), 3);
  RespondeGrafico();
  Clica("btnImprime");
  EXPECT_NE(ct->FindComponent("FmSReport"), nullptr) << Ultima();
}

// "Itens Est." opens the stock items of the current material: one line per colour; a bar code of
// another material is emptied; the settings confirmed reach every deposit and lot of the colour.
TEST_P(MateriaisTest, ItensDeEstoquePeloCadastro) {
  Sql("INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE, PRECO_MED) VALUES ('FIO01', 'AZ', 'L1', '01', 2, 4)");
  Sql("INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE, PRECO_MED) VALUES ('FIO01', 'AZ', 'L2', '02', 3, 5)");
  Sql("INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE, BARRA) VALUES ('TEC01', 'PT', 'L1', '01', 1, "
      "'7890000000017')");
  Abre();
  Vai("FIO01");
  std::string cores, lotes, recusa;
  driver->AnswerModal([&](TCustomForm& d) {
    auto* itens = dynamic_cast<TDataSet*>(d.FindComponent("TbIten"));
    auto* lt = dynamic_cast<TDataSet*>(d.FindComponent("tbLote"));
    cores = std::string(itens->FieldByName("Cor")->AsString()) + "|" + std::string(itens->FieldByName("Qtde")->AsString()) +
            "|" + std::string(itens->FieldByName("Preco")->AsString());
    lotes = std::to_string(lt->RecordCount());
    itens->Edit();
    itens->FieldByName("Barra")->SetAsString("7890000000017");
    itens->Post();
    recusa = Ultima();
    itens->Edit();
    itens->FieldByName("Preco")->SetAsFloat(6);
    itens->FieldByName("Est_Min")->SetAsFloat(1);
    itens->Post();
    UserClick(dynamic_cast<TControl*>(d.FindComponent("BtConfirmar")));
  });
  Clica("BtItens");
  EXPECT_EQ(cores, "AZ|5|5");
  EXPECT_EQ(lotes, "2");
  EXPECT_EQ(recusa, "Barra já cadastrada.");
  EXPECT_EQ(Linhas("SELECT DEPOSITO, PRECO_MED, QTD_MINIMA, BARRA FROM MAT_ITEN_001 WHERE CODIGO = 'FIO01' ORDER BY "
                   "DEPOSITO"),
            "01|6|1|\n02|6|1|\n");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'CADASTRO DE MATERIAIS'"),
            "ALTERACAO DE ESTOQUE DO MATERIAL FIO01");
}

// Finishing data: a material of a group that controls waste shows "Beneficiamento"; its lines (several
// output materials for one entry material) are saved by the confirmation and shown again.
TEST_P(MateriaisTest, DadosDeBeneficiamento) {
  Sql("INSERT INTO GRUPO_MA_001 (CODIGO, DESCRICAO, TIPO, DESP, ESTAMPA) VALUES ('G03', 'MALHAS', 'M', 'S', 'N')");
  Sql("INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, UNIDADE, ATIVO, GRUPO, SUB_GRUPO, DIVISOR, CODFIS, CODSPED) VALUES "
      "('MAL01', 'MALHA CRUA', 'KG', 'S', 'G03', 'S0001', 1, '001', '01')");
  Abre();
  Vai("MAL01");
  Clica("BtnAltera");
  auto* pc = dynamic_cast<TPageControl*>(C("PageControl1"));
  ASSERT_TRUE(pc->SelectTabByUser(dynamic_cast<TTabSheet*>(C("tsComposicao"))));
  EXPECT_EQ(dynamic_cast<TComboBox*>(C("CbComposicao"))->Text(), "Beneficiamento");
  EXPECT_TRUE(C("gbDadosBenef")->Visible());
  auto* benef = dynamic_cast<TClientDataSet*>(C<TComponent>("TbCompTint"));
  for (const char* saida : {"TEC01", "FIO01"}) {
    benef->Append();
    benef->FieldByName("CODIGO")->SetAsString(saida);
    benef->FieldByName("CORS")->SetAsString("AZ");
    benef->FieldByName("ESTAMPA")->SetAsString("s");
    benef->FieldByName("LCRU")->SetAsFloat(1.8);
    benef->Post();
  }
  Clica("SbConfirmar");
  ASSERT_FALSE(EmEntrada()) << Ultima();
  EXPECT_EQ(Linhas("SELECT CODIGO, CODIGO2, CORS, ESTAMPA, LCRU, DESCRICAO FROM CADMATTI_001 ORDER BY CODIGO"),
            "FIO01|MAL01|AZ|S|1,8|MALHA CRUA\nTEC01|MAL01|AZ|S|1,8|MALHA CRUA\n");
  ASSERT_TRUE(pc->SelectTabByUser(dynamic_cast<TTabSheet*>(C("tsMaterial"))));
  ASSERT_TRUE(pc->SelectTabByUser(dynamic_cast<TTabSheet*>(C("tsComposicao"))));
  EXPECT_EQ(benef->RecordCount(), 2);
}

// The colour list: a colour without code or twice is refused; a colour with stock cannot be deleted;
// the confirmation writes one empty item per new colour in the default deposit.
TEST_P(MateriaisTest, CoresDoMaterial) {
  Sql("INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('AZ', 'AZUL')");
  Sql("INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('VM', 'VERMELHO')");
  Sql("INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE, ATIVO) VALUES ('FIO01', 'AZ', 'L1', '01', 4, '')");
  Parametro("MAT", 50, "S");
  Abre();
  Vai("FIO01");
  auto* cores = dynamic_cast<TClientDataSet*>(C<TComponent>("TbCor"));
  ASSERT_EQ(cores->RecordCount(), 1);
  EXPECT_EQ(cores->FieldByName("Ativo")->AsString(), "S");  // a blank stored flag shows active
  Clica("BtnAltera");
  auto* grade = C<TWinControl>("DBGrid2");
  Word del = VK_DELETE;
  grade->OnKeyDown(grade, del, {});
  EXPECT_EQ(Ultima(), "Há quantidades estocadas com esta Cor.");
  EXPECT_EQ(del, 0);
  cores->Append();
  EXPECT_THROW(cores->Post(), EAbort);
  EXPECT_EQ(Ultima(), "Informe o código da cor.");
  cores->FieldByName("Cor")->SetAsString("AZ");
  EXPECT_THROW(cores->Post(), EAbort);
  EXPECT_EQ(Ultima(), "Cor já cadastrada no material.");
  EXPECT_EQ(cores->FieldByName("Cor")->AsString(), "");
  cores->FieldByName("Cor")->SetAsString("VM");
  Word tab = VK_TAB;
  grade->OnKeyDown(grade, tab, {});
  EXPECT_EQ(cores->FieldByName("Descricao")->AsString(), "VERMELHO");
  Clica("SbConfirmar");
  ASSERT_FALSE(EmEntrada()) << Ultima();
  EXPECT_EQ(Linhas("SELECT COR, DEPOSITO, LOTE, QTDE FROM MAT_ITEN_001 WHERE CODIGO = 'FIO01' ORDER BY COR, LOTE"),
            "AZ|01|000000|0\nAZ|01|L1|4\nVM|01|000000|0\n");
}

// The return page: an entry stored for another output is refused; a new one is filled from its
// record; "&Gravar" writes the output's relations at once, only during an entry.
TEST_P(MateriaisTest, RetornoDoBeneficiamento) {
  Sql("INSERT INTO CADMATTI_001 (CODIGO, CODIGO2, DESCRICAO) VALUES ('OUTRA', 'TEC01', 'OUTRA SAIDA')");
  Sql("UPDATE MATERIAL_001 SET LARGURA = 1.6, GRAMATURA = 180, PESO = 20 WHERE CODIGO = 'FIO01'");
  Abre();
  Vai("TEC01");
  auto* pc = dynamic_cast<TPageControl*>(C("PageControl1"));
  ASSERT_TRUE(pc->SelectTabByUser(dynamic_cast<TTabSheet*>(C("tsRetorno"))));
  Clica("BtnGravarRetorno");
  EXPECT_EQ(Ultima(), "O cadastro não está em modo de Inserção/Alteração.");
  Clica("BtnAltera");
  ASSERT_TRUE(pc->SelectTabByUser(dynamic_cast<TTabSheet*>(C("tsRetorno"))));
  auto* ret = dynamic_cast<TClientDataSet*>(C<TComponent>("tbMatRet"));
  auto* grade = dynamic_cast<TVXDBGrid*>(C("GridRetorno"));
  auto entrada = [&](const char* codigo) {
    ret->Append();
    ret->FieldByName("CODIGO2")->SetAsString(codigo);
    grade->SetSelectedField(ret->FieldByName("CODIGO2"));
    Word tab = VK_TAB;
    grade->OnKeyDown(grade, tab, {});
    ret->Post();
  };
  entrada("TEC01");
  EXPECT_EQ(Ultima(), "Material de Entrada já pertence a um material de saída.");
  EXPECT_EQ(ret->FieldByName("CODIGO2")->AsString(), "");
  ret->Delete();
  entrada("FIO01");
  EXPECT_EQ(ret->FieldByName("DESC_MAT")->AsString(), "FIO ALGODAO 30/1");
  EXPECT_EQ(ret->FieldByName("LCRU")->AsString(), "1,6");
  Clica("BtnGravarRetorno");
  EXPECT_EQ(Linhas("SELECT CODIGO, CODIGO2, LCRU, GRAMAT_CRUA, KGROLO, DESCRICAO FROM CADMATTI_001 ORDER BY CODIGO"),
            "OUTRA|TEC01||||OUTRA SAIDA\nTEC01|FIO01|1,6|180|20|MALHA PENTEADA\n");
  Clica("SbDesiste");  // a saved return stays
  EXPECT_EQ(Conta("CADMATTI_001", "CODIGO = 'TEC01'"), "1");
}

// "Perc. FCI": with FAT 130 "S", on the tax page, the percentage of the latest month that has an FCI
// number; 0 without the parameter.
TEST_P(MateriaisTest, PercentualFCI) {
  Sql("INSERT INTO NOTA_FCI_001 (TIPO, CODIGO, NRANO_MES, NRFCI, PCFCI) VALUES ('M', 'FIO01', '202601', 'ABC', 35.5)");
  Sql("INSERT INTO NOTA_FCI_001 (TIPO, CODIGO, NRANO_MES, NRFCI, PCFCI) VALUES ('M', 'FIO01', '202602', NULL, 60)");
  for (const char* fat130 : {"N", "S"}) {
    Parametro("FAT", 130, fat130);
    Abre();
    Vai("FIO01");
    auto* pc = dynamic_cast<TPageControl*>(C("PageControl1"));
    ASSERT_TRUE(pc->SelectTabByUser(dynamic_cast<TTabSheet*>(C("tsTributacao"))));
    EXPECT_EQ(C<TCustomEdit>("EdtFCI")->Text(), std::string(fat130) == "S" ? "35,50" : "0,00") << fat130;
    Clica("BtSaida");
    Application->ProcessMessages();
  }
}

// "Observação 1" is rich text: its bar works only during an entry, formats the selection and follows
// it; the document is stored with the material and read back with its formats.
TEST_P(MateriaisTest, ObservacaoFormatadaGuardadaComOMaterial) {
  Abre();
  Vai("FIO01");
  auto* obs = C<TDBRichEdit>("mmOBS1");
  EXPECT_FALSE(C("StandardToolBar")->Enabled());
  EXPECT_FALSE(C("BoldButton")->Enabled());
  EXPECT_TRUE(obs->ReadOnly());
  EXPECT_GT(dynamic_cast<TComboBox*>(C("FontName"))->Items().Count(), -1);
  Clica("BtnAltera");
  auto* pc = dynamic_cast<TPageControl*>(C("PageControl1"));
  ASSERT_TRUE(pc->SelectTabByUser(dynamic_cast<TTabSheet*>(C("tsObservacoes"))));
  ASSERT_TRUE(dynamic_cast<TPageControl*>(C("PageControl2"))->SelectTabByUser(dynamic_cast<TTabSheet*>(C("tsObs1"))));
  ASSERT_TRUE(C("StandardToolBar")->Enabled());
  EXPECT_FALSE(obs->ReadOnly());
  obs->SetText("fio penteado");
  obs->Select(4, 8);
  Clica("BoldButton");
  EXPECT_TRUE(obs->SelAttributes().Style.Contains(fsBold));
  auto* cor = dynamic_cast<TColorBox*>(C("FontColor"));
  cor->SelectByUser(cor->Items().IndexOf("clRed"));
  C<TSpinEdit>("FontSize")->SetText("14");
  Clica("SbConfirmar");
  ASSERT_FALSE(EmEntrada()) << Ultima();
  const TRichText gravado = TRichText::FromRtf(Valor("SELECT OBS1 FROM MATERIAL_001 WHERE CODIGO = 'FIO01'"));
  EXPECT_EQ(gravado.Text(), "fio penteado");
  EXPECT_FALSE(gravado.Format(0).Style.Contains(fsBold));
  EXPECT_TRUE(gravado.Format(4).Style.Contains(fsBold));
  EXPECT_EQ(gravado.Format(11).Color, clRed);
  EXPECT_EQ(gravado.Format(11).Size, 14);

  // Another material and back: the text and its formats come from the row; the bar follows the selection.
  Vai("TEC01");
  EXPECT_EQ(obs->Text(), "");
  Vai("FIO01");
  EXPECT_EQ(obs->Text(), "fio penteado");
  obs->Select(5, 3);
  EXPECT_TRUE(C<TSpeedButton>("BoldButton")->Down());
  EXPECT_EQ(C<TSpinEdit>("FontSize")->Text(), "14");
  EXPECT_EQ(dynamic_cast<TColorBox*>(C("FontColor"))->Selected(), clRed);
  obs->Select(0, 2);
  EXPECT_FALSE(C<TSpeedButton>("BoldButton")->Down());
  EXPECT_EQ(Valor("SELECT OBS1 FROM MATERIAL_001 WHERE CODIGO = 'FIO01'"), gravado.ToRtf());  // reading wrote nothing
}

// Documents: added under a typed name (suffixes for names in use), listed, removed after the question;
// the material picture chosen in the dialog is stored under the code and shown.
TEST_P(MateriaisTest, DocumentosEImagens) {
  namespace fs = std::filesystem;
  const fs::path origem = fs::path(pasta) / "origem";
  fs::create_directories(origem);
  WriteFileBytes((origem / "laudo.pdf").string(), "PDF", true);
  WriteFileBytes((origem / "foto.jpg").string(), "JPG1", true);
  Abre();
  Vai("FIO01");
  EXPECT_FALSE(C("pnArquivos")->Enabled());
  Clica("BtnAltera");
  auto* pc = dynamic_cast<TPageControl*>(C("PageControl1"));
  ASSERT_TRUE(pc->SelectTabByUser(dynamic_cast<TTabSheet*>(C("tsDocumentos"))));
  auto* lista = dynamic_cast<TClientDataSet*>(C<TComponent>("tbArquivos"));
  for (int i = 0; i < 3; ++i) {
    driver->AnswerInput((origem / "laudo.pdf").string());
    driver->AnswerInput("laudo");
    Clica("SpeedButton5");
  }
  driver->AnswerInput((origem / "laudo.pdf").string());
  driver->AnswerInput("../fora");
  Clica("SpeedButton5");
  EXPECT_EQ(Ultima(), "Nome de arquivo inválido.");
  driver->CancelInput();
  Clica("SpeedButton5");  // a cancelled dialog adds nothing
  const fs::path docs = fs::path(pasta) / "arquivos/documentos/material/FIO01";
  for (const char* nome : {"laudo.pdf", "laudo(1).pdf", "laudo(1)(2).pdf"}) EXPECT_TRUE(fs::exists(docs / nome)) << nome;
  EXPECT_FALSE(fs::exists(fs::path(pasta) / "arquivos/documentos/material/fora.pdf"));
  EXPECT_EQ(lista->RecordCount(), 3);
  EXPECT_EQ(lista->FieldByName("Tamanho")->AsString(), "0,00 KB");
  EXPECT_EQ(lista->FieldByName("Data")->AsDateTime(), Date());
  ASSERT_TRUE(lista->Locate("Nome", Variant(String("laudo(1).pdf"))));
  driver->Answer(mbNo);
  Clica("SpeedButton6");
  EXPECT_EQ(lista->RecordCount(), 3);
  ASSERT_TRUE(lista->Locate("Nome", Variant(String("laudo(1).pdf"))));
  driver->Answer(mbYes);
  Clica("SpeedButton6");
  EXPECT_EQ(lista->RecordCount(), 2);
  EXPECT_FALSE(fs::exists(docs / "laudo(1).pdf"));

  ASSERT_TRUE(pc->SelectTabByUser(dynamic_cast<TTabSheet*>(C("tsMaterial"))));
  driver->AnswerInput((origem / "foto.jpg").string());
  Clica("BitBtn5");
  EXPECT_EQ(ReadFileBytes(pasta + "/arquivos/imagens/material/FIO01.jpg"), "JPG1");
  EXPECT_EQ(C<TImage>("Image")->Picture().Data, "JPG1");
  driver->AnswerInput((origem / "foto.jpg").string());
  Clica("BitBtn6");
  EXPECT_EQ(ReadFileBytes(pasta + "/arquivos/imagens/instrucao/FIO01.jpg"), "JPG1");
  Clica("SbDesiste");
  // Another material shows its own (here: no) picture; back on FIO01 its picture returns.
  Vai("TEC01");
  EXPECT_NE(C<TImage>("Image")->Picture().Data, "JPG1");
  Vai("FIO01");
  EXPECT_EQ(C<TImage>("Image")->Picture().Data, "JPG1");
  const int largura = C("pnImagens")->Width();
  UserDblClick(C<TImage>("Image"));
  EXPECT_EQ(C("pnImagens")->Width(), largura + 200);
  UserDblClick(C<TImage>("Image"));
  EXPECT_EQ(C("pnImagens")->Width(), largura);
}

// Keys of the composition grid: Tab checks the component and a colour cell (creating the missing
// stock item when asked), Ctrl+Delete removes the stored rows of the line at once, with its log row.
TEST_P(MateriaisTest, TeclasDaComposicao) {
  Sql("INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('AZ', 'AZUL')");
  Sql("INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, UNIDADE, ATIVO, GRUPO, SUB_GRUPO, DIVISOR, CODFIS, CODSPED) VALUES "
      "('MAL01', 'MALHA', 'KG', 'S', 'G01', 'S0001', 1, '001', '01')");
  Sql("INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE, ATIVO) VALUES ('MAL01', 'AZ', '000000', '01', 0, "
      "'S')");
  for (const char* l : {"('MAL01', 'FIO01', 2, 'AZ', 'AZ', 100)", "('MAL01', 'TEC01', 1, 'AZ', 'AZ', 0)"})
    Sql(std::string("INSERT INTO COMP_MATERIAL_001 (MATERIAL, CODIGO, ORDEM, COR, COR_I, PERC) VALUES ") + l);
  Abre();
  Vai("MAL01");
  auto* pc = dynamic_cast<TPageControl*>(C("PageControl1"));
  ASSERT_TRUE(pc->SelectTabByUser(dynamic_cast<TTabSheet*>(C("tsComposicao"))));
  auto* grade = C<TVXDBGrid>("DBGrid");
  auto* mat = dynamic_cast<TClientDataSet*>(C<TComponent>("TbMat"));
  auto tecla = [&](Word k, TShiftState s = {}) {
    grade->OnKeyDown(grade, k, s);
    return k;
  };
  // Browsing: keys do nothing.
  EXPECT_EQ(tecla(VK_DELETE, TShiftState{ssCtrl}), 0);
  EXPECT_EQ(Conta("COMP_MATERIAL_001", "MATERIAL = 'MAL01'"), "2");
  Clica("BtnAltera");
  ASSERT_TRUE(pc->SelectTabByUser(dynamic_cast<TTabSheet*>(C("tsComposicao"))));
  ASSERT_EQ(mat->RecordCount(), 2);
  ASSERT_TRUE(mat->Locate("Codigo", Variant(String("TEC01"))));
  grade->SetSelectedField(mat->FieldByName("Codigo"));
  mat->Edit();
  mat->FieldByName("Codigo")->SetAsString("NAOHA");
  EXPECT_EQ(tecla(VK_TAB), 0);
  EXPECT_EQ(Ultima(), "Material não cadastrado.");
  EXPECT_EQ(mat->FieldByName("Codigo")->AsString(), "");
  mat->FieldByName("Codigo")->SetAsString("TEC01");
  EXPECT_EQ(tecla(VK_TAB), VK_TAB);
  EXPECT_EQ(mat->FieldByName("Descricao")->AsString(), "MALHA PENTEADA");
  EXPECT_EQ(mat->FieldByName("NE")->AsInteger(), 30);

  // A colour cell: empty becomes "*****", an unknown colour is refused, a colour without a stock item
  // of the component gets one on request.
  grade->SetSelectedField(mat->FieldByName("AZ"));
  mat->FieldByName("AZ")->SetAsString("");
  tecla(VK_TAB);
  EXPECT_EQ(mat->FieldByName("AZ")->AsString(), "*****");
  mat->FieldByName("AZ")->SetAsString("XX");
  EXPECT_EQ(tecla(VK_TAB), 0);
  EXPECT_EQ(Ultima(), "Cor Inválida.");
  mat->FieldByName("AZ")->SetAsString("AZ");
  driver->Answer(mbYes);
  tecla(VK_TAB);
  EXPECT_EQ(Ultima(), "Cor não cadastrada no Material. Deseja cadastrar?");
  mat->Cancel();

  // Ctrl+Delete: No keeps everything; Yes removes the stored rows of that line and logs it.
  ASSERT_TRUE(mat->Locate("Codigo", Variant(String("FIO01"))));
  driver->Answer(mbNo);
  EXPECT_EQ(tecla(VK_DELETE, TShiftState{ssCtrl}), 0);
  EXPECT_EQ(mat->RecordCount(), 2);
  driver->Answer(mbYes);
  tecla(VK_DELETE, TShiftState{ssCtrl});
  EXPECT_EQ(mat->RecordCount(), 1);
  EXPECT_EQ(Linhas("SELECT CODIGO FROM COMP_MATERIAL_001 WHERE MATERIAL = 'MAL01'"), "TEC01\n");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'MATERIAL'"),
            "EXCLUSAO DE COMPOSICAO DE PRODUCAO DO MATERIAL MAL01 INSUMO FIO01 ORDEM 2");
  // The stock item created on the colour's Tab went with that commit.
  EXPECT_EQ(Linhas("SELECT LOTE, ATIVO, DEPOSITO FROM MAT_ITEN_001 WHERE CODIGO = 'TEC01' AND COR = 'AZ'"),
            "000000|S|01\n");
  Clica("SbDesiste");
  EXPECT_EQ(Linhas("SELECT CODIGO FROM COMP_MATERIAL_001 WHERE MATERIAL = 'MAL01'"), "TEC01\n");  // stays deleted
}

// Keys of the finishing grid: codes checked on Tab; Ctrl+Delete removes a stored relation at once,
// a line added since the load only from the grid.
TEST_P(MateriaisTest, TeclasDoBeneficiamento) {
  Sql("UPDATE GRUPO_MA_001 SET DESP = 'S' WHERE CODIGO = 'G01'");
  Sql("INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('AZ', 'AZUL')");
  Sql("INSERT INTO FLUXOTIN_001 (CODIGO, DESCRICAO, CODCLI) VALUES ('F1', 'TINGIMENTO', '')");
  Sql("INSERT INTO CADMATTI_001 (CODIGO, CODIGO2, DESCRICAO) VALUES ('TEC01', 'FIO01', 'MALHA')");
  Abre();
  Vai("FIO01");
  Clica("BtnAltera");
  auto* pc = dynamic_cast<TPageControl*>(C("PageControl1"));
  ASSERT_TRUE(pc->SelectTabByUser(dynamic_cast<TTabSheet*>(C("tsComposicao"))));
  auto* grade = C<TVXDBGrid>("DBGrid3");
  auto* tb = dynamic_cast<TClientDataSet*>(C<TComponent>("TbCompTint"));
  ASSERT_EQ(tb->RecordCount(), 1);
  auto tecla = [&](const char* campo, const char* valor, Word k = VK_TAB) {
    grade->SetSelectedField(tb->FieldByName(campo));
    if (valor) {
      if (tb->State() == dsBrowse) tb->Edit();
      tb->FieldByName(campo)->SetAsString(valor);
    }
    TShiftState s;
    if (k == VK_DELETE) s.Include(ssCtrl);
    grade->OnKeyDown(grade, k, s);
    return k;
  };
  struct Caso {
    const char *campo, *ruim, *mensagem, *bom, *descricao, *valorDescricao;
  } const casos[] = {{"CODIGO", "NAOHA", "Material não encontrado.", "TEC01", "UNIDADE", "MT"},
                     {"CORS", "XX", "Cor não encontrada.", "AZ", "DESC_CORS", "AZUL"},
                     {"FLUXO", "F9", "Fluxo não encontrado.", "F1", "DESC_FLUXO", "TINGIMENTO"}};
  for (const Caso& c : casos) {
    EXPECT_EQ(tecla(c.campo, c.ruim), 0) << c.campo;
    EXPECT_EQ(Ultima(), c.mensagem);
    EXPECT_EQ(tb->FieldByName(c.campo)->AsString(), "");
    EXPECT_EQ(tecla(c.campo, c.bom), VK_TAB);
    EXPECT_EQ(tb->FieldByName(c.descricao)->AsString(), c.valorDescricao) << c.campo;
  }
  tb->Post();
  // A new line: removed from the grid only.
  tb->Append();
  tb->FieldByName("CODIGO")->SetAsString("CAM01");
  tb->Post();
  driver->Answer(mbYes);
  tecla("CODIGO", nullptr, VK_DELETE);
  EXPECT_EQ(tb->RecordCount(), 1);
  EXPECT_EQ(Conta("CADMATTI_001", "CODIGO2 = 'FIO01'"), "1");
  driver->Answer(mbYes);
  tecla("CODIGO", nullptr, VK_DELETE);
  EXPECT_EQ(tb->RecordCount(), 0);
  EXPECT_EQ(Conta("CADMATTI_001", "CODIGO2 = 'FIO01'"), "0");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'MATERIAL'"),
            "EXCLUSAO DE COMPOSICAO DE BENEFICIAMENTO DO MATERIAL FIO01 CODIGO DE SAIDA TEC01");

  // The return page checks its output colour and flow the same way.
  ASSERT_TRUE(pc->SelectTabByUser(dynamic_cast<TTabSheet*>(C("tsRetorno"))));
  auto* ret = dynamic_cast<TClientDataSet*>(C<TComponent>("tbMatRet"));
  auto* gret = C<TVXDBGrid>("GridRetorno");
  ret->Append();
  for (auto [campo, ruim, mensagem, bom, desc, valor] :
       {std::tuple{"CORS", "XX", "Cor não encontrada.", "AZ", "DESC_CORS", "AZUL"},
        std::tuple{"FLUXO", "F9", "Fluxo não encontrado!", "F1", "DESC_FLUXO", "TINGIMENTO"}}) {
    gret->SetSelectedField(ret->FieldByName(campo));
    if (ret->State() == dsBrowse) ret->Edit();
    ret->FieldByName(campo)->SetAsString(ruim);
    Word k = VK_TAB;
    gret->OnKeyDown(gret, k, {});
    EXPECT_EQ(k, 0);
    EXPECT_EQ(Ultima(), mensagem);
    ret->FieldByName(campo)->SetAsString(bom);
    k = VK_TAB;
    gret->OnKeyDown(gret, k, {});
    EXPECT_EQ(k, VK_TAB);
    EXPECT_EQ(ret->FieldByName(desc)->AsString(), valor);
  }
  Clica("SbDesiste");
}

VX_DB_SERVERS(MateriaisTest);

}  // namespace
