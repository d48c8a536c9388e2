// Tabs and buttons of the product screen: the e-commerce texts written with every confirmed product
// and shown with it, and the linked screens of other packages (process sequence, apportionment).
#include <gtest/gtest.h>

#include <algorithm>

#include "Catalogo.h"
#include "Contabil.h"
#include "CpoBusca.h"
#include "VXQuery.h"
#include "vcl/dbgrids.h"
#include "vcl/memds.h"
#include "vcl/richedit.h"
#include "Tabela.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/dbctrls.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class ProdutoAbasTest : public CatalogoTest {
protected:
  void SetUp() override {
    CatalogoTest::SetUp();
    if (IsSkipped()) return;
    Sql("UPDATE PRODUTO_001 SET GRUPO = '01', MARCA = 'AB', CODFIS = '001', CODSPED = '04', FAIXA = '01', "
        "PESO = 0, PESO_TALHADO = 0, STATUS = 'Desenvolvimento', UNI_VOZUV = 'UN', CODTRIB = '000'");
    for (const char* p : {"CAM01", "CAL01"})
      Sql(std::string("INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES ('") + p +
          "', 'AZ', 'P', '0001', '000000', '1', 0)");
    Entra("MASTER");
    f = AbreTela("modCatalog", "TfmProdutoCod");
    ASSERT_NE(f, nullptr);
  }
  void Altera(const char* codigo) {
    ASSERT_TRUE(Tabela->tbProduto->Locate("CODIGO", Variant(String(codigo))));
    UserClick(Comp<TBitBtn>(f, "BtnAltera"));
  }
  void Foca(const char* nome) {
    for (TControl* c = Comp<TControl>(f, nome); c; c = c->Parent())
      if (auto* aba = dynamic_cast<TTabSheet*>(c)) aba->PageControl()->SetActivePage(aba);
    f->SetActiveControl(Comp<TWinControl>(f, nome));
  }
  void Digita(const char* nome, const char* valor) {
    Foca(nome);
    Comp<TCustomEdit>(f, nome)->SetText(valor);
  }
  // The technical sheet printed, the print-mode box answered.
  void Busca() {
    driver->AnswerModal([](TCustomForm& m) {
      dynamic_cast<TComboBox*>(m.FindComponent("cbTipo"))->SelectByUser(1);
      UserClick(dynamic_cast<TControl*>(m.FindComponent("btOk")));
    });
    UserClick(Comp<TBitBtn>(f, "BitBtn2"));
  }
  void Confirma() { UserClick(Comp<TBitBtn>(f, "btconfirma")); }
  void Mostra(const char* codigo) {
    ASSERT_TRUE(Tabela->tbProduto->Locate("CODIGO", Variant(String(codigo))));
  }
  TForm* f = nullptr;
};

TEST_P(ProdutoAbasTest, DadosECommerceGravadosEMostrados) {
  Altera("CAL01");  // the tab never filled: a row of empty texts
  Confirma();
  EXPECT_EQ(Linhas("SELECT CODIGO, TITULO, DESC_DETALHADA, INTEGRA_MARKET FROM PRODUTO_ECOM_001"), "CAL01|||N\n");

  Altera("CAM01");
  Comp<TEdit>(f, "edtDEMetaTit")->SetText("Camiseta básica");
  Comp<TEdit>(f, "edtDEMarca")->SetText("Alfa");
  Comp<TMemo>(f, "mmDEDescDetalhada")->Lines().SetText("<p>Algodão</p>");
  Comp<TCheckBox>(f, "cbDEIntMarketplace")->SetChecked(true);
  Confirma();
  EXPECT_EQ(Linhas("SELECT TITULO, MARCA, DESC_DETALHADA, INTEGRA_MARKET FROM PRODUTO_ECOM_001 WHERE CODIGO = 'CAM01'"),
            "Camiseta básica|Alfa|<p>Algodão</p>\r\n|S\n");

  // Each product shows its own row.
  Mostra("CAL01");
  EXPECT_EQ(Comp<TEdit>(f, "edtDEMetaTit")->Text(), "");
  EXPECT_FALSE(Comp<TCheckBox>(f, "cbDEIntMarketplace")->Checked());
  Mostra("CAM01");
  EXPECT_EQ(Comp<TEdit>(f, "edtDEMetaTit")->Text(), "Camiseta básica");
  EXPECT_TRUE(Comp<TCheckBox>(f, "cbDEIntMarketplace")->Checked());

  // Deleting the product deletes its row.
  Mostra("CAL01");
  driver->Answer(mbYes);
  UserClick(Comp<TBitBtn>(f, "BtExcluir"));
  EXPECT_EQ(Linhas("SELECT CODIGO FROM PRODUTO_ECOM_001"), "CAM01\n");
}

// The fiscal tab: the classification's whole IPI rate taken, descriptions of the kind of each tax
// situation only, the origin kept as its code and a wrong one refused.
TEST_P(ProdutoAbasTest, CamposFiscais) {
  for (const char* s : {"INSERT INTO TABFIS_001 (CODIGO, DESCRICAO, TIPO, IPI) VALUES ('002', '62034200', 'CALCAS', 6.5)",
                        "INSERT INTO TABFIS_001 (CODIGO, DESCRICAO, TIPO, IPI) VALUES ('003', '61051000', 'CAMISAS', 10)",
                        "INSERT INTO TABTRI_001 (CODIGO, TIPO, DESCRICAO) VALUES ('50', 'IP', 'SAIDA TRIBUTADA')"})
    Sql(s);
  Altera("CAM01");
  struct Caso {
    const char* codfis;
    double ipi;
    const char* ncm;
  };
  for (const Caso& c : {Caso{"002", 0, "62034200"}, Caso{"003", 10, "61051000"}}) {
    Digita("EdtCodFis", c.codfis);
    Foca("EdtCodICMS");
    EXPECT_EQ(Tabela->tbProduto->FieldByName("IPI")->AsFloat(), c.ipi) << c.codfis;
    EXPECT_EQ(Comp<TEdit>(f, "EdtNCM")->Text(), c.ncm);
  }
  Comp<TCustomEdit>(f, "EdtCodICMS")->SetText("50");
  EXPECT_EQ(Comp<TEdit>(f, "EdtDescICMS")->Text(), "");
  Digita("EdtCodIPI", "50");
  EXPECT_EQ(Comp<TEdit>(f, "EdtDescIPI")->Text(), "SAIDA TRIBUTADA");
  Comp<TCustomEdit>(f, "EdtCodICMS")->SetText("000");

  auto* origem = Comp<TDBComboBox>(f, "CbOrigem");
  Foca("CbOrigem");
  origem->SelectByUser(3);
  Foca("edtCustoImp");
  EXPECT_EQ(Tabela->tbProduto->FieldByName("ORIGEM")->AsString(), "3");
  Foca("CbOrigem");
  origem->SetText("X");
  Foca("edtCustoImp");
  EXPECT_EQ(driver->Last().Text, "Origem Inválida.");
  EXPECT_EQ(f->ActiveControl(), origem);
  origem->SelectByUser(0);
  Foca("CbTributacao");
  Comp<TDBComboBox>(f, "CbTributacao")->SelectByUser(1);
  Foca("edtCustoImp");
  Confirma();
  EXPECT_EQ(Linhas("SELECT CODFIS, IPI, TRIB_IPI, ORIGEM, TRIBUTACAO FROM PRODUTO_001 WHERE CODIGO = 'CAM01'"),
            "003|10|50|0|D\n");
}

// Instructions: F4 and a typed code complete the row, a code not registered is refused, a delete
// renumbers, and the list with the history is stored in list order; a history without instructions
// is not stored.
TEST_P(ProdutoAbasTest, InstrucoesEHistorico) {
  InstalaPacote("modMasterData");  // the instruction search comes with its register
  for (const char* s : {"INSERT INTO INSTRUCAO_001 (CODIGO, DESCRICAO, OBSERVACAO) VALUES ('00001', 'LAVAR A MAO', 'AGUA FRIA')",
                        "INSERT INTO INSTRUCAO_001 (CODIGO, DESCRICAO) VALUES ('00002', 'NAO USAR ALVEJANTE')",
                        "INSERT INTO INSTRUCAO_001 (CODIGO, DESCRICAO) VALUES ('00003', 'SECAR A SOMBRA')"})
    Sql(s);
  Altera("CAL01");
  Comp<TDBRichEdit>(f, "MmHistorico")->SetText("SO HISTORICO");
  Confirma();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PRODUTO2_001"), "0");

  Altera("CAM01");
  auto* grid = Comp<TDBGrid>(f, "dbgInstrucao");
  auto* lista = Comp<TDataSet>(f, "TbProduto2");
  EXPECT_FALSE(grid->ReadOnly());
  Foca("dbgInstrucao");
  for (const char* codigo : {"00001", "00002", "00003"}) {
    driver->AnswerModal([codigo](TCustomForm& m) {
      auto& busca = dynamic_cast<TfrmCpoBusca&>(m);
      if (!busca.QryBusca->Active()) busca.Pesquisa(true);
      ASSERT_TRUE(busca.QryBusca->Locate("CODIGO", Variant(String(codigo))));
      UserClick(busca.BitBtn2);
    });
    lista->Append();
    Word f4 = VK_F4;
    grid->OnKeyDown(grid, f4, {});
  }
  ASSERT_EQ(lista->RecordCount(), 3);
  EXPECT_EQ(lista->FieldByName("DESC_INSTRUCAO")->AsString(), "SECAR A SOMBRA");
  EXPECT_EQ(lista->FieldByName("ORDEM")->AsInteger(), 3);
  lista->First();
  EXPECT_EQ(Comp<TMemo>(f, "MMObsInstrucao")->Lines().Text(), "AGUA FRIA\r\n");

  lista->Append();  // a code typed that the register lacks
  lista->FieldByName("COD_INSTRUCAO")->SetAsString("00009");
  grid->SetSelectedField(lista->FieldByName("COD_INSTRUCAO"));
  Word tab = VK_TAB;
  grid->OnKeyDown(grid, tab, {});
  EXPECT_EQ(driver->Last().Text, "Instrução inválida.");
  EXPECT_EQ(tab, 0);
  EXPECT_EQ(lista->FieldByName("COD_INSTRUCAO")->AsString(), "");
  lista->Cancel();
  lista->Delete();  // the refused row, posted before the check
  EXPECT_EQ(lista->RecordCount(), 3);

  ASSERT_TRUE(lista->Locate("COD_INSTRUCAO", Variant("00002")));
  lista->Delete();
  ASSERT_TRUE(lista->Locate("COD_INSTRUCAO", Variant("00003")));
  EXPECT_EQ(lista->FieldByName("ORDEM")->AsInteger(), 2);
  Comp<TDBRichEdit>(f, "MmHistorico")->SetText("AMOSTRA APROVADA");
  Confirma();
  EXPECT_EQ(Linhas("SELECT ORDEM, INSTRUCAO FROM PRODUTO2_001 WHERE CODIGO = 'CAM01' ORDER BY ORDEM"),
            "1|00001\n2|00003\n");
  for (const char* ordem : {"1", "2"}) {  // the formatted history in every row
    const std::string obs = Valor(std::string("SELECT OBS1 FROM PRODUTO2_001 WHERE CODIGO = 'CAM01' AND ORDEM = ") + ordem);
    EXPECT_EQ(obs.rfind("{\\rtf", 0), 0u) << obs;
    EXPECT_NE(obs.find("AMOSTRA APROVADA"), std::string::npos);
  }

  // An instruction gone from the register loads with an empty description.
  Sql("DELETE FROM INSTRUCAO_001 WHERE CODIGO = '00003'");
  Mostra("CAL01");
  EXPECT_EQ(Comp<TDBRichEdit>(f, "MmHistorico")->Text(), "");
  Mostra("CAM01");
  ASSERT_EQ(lista->RecordCount(), 2);
  lista->Last();
  EXPECT_EQ(lista->FieldByName("DESC_INSTRUCAO")->AsString(), "");
  EXPECT_EQ(Comp<TDBRichEdit>(f, "MmHistorico")->Text(), "AMOSTRA APROVADA");
}

// The technical sheet's sets: the frames of the prints linked to the product with the description of
// every layer's colour, a print not linked left out; the flows per part; the sample route without the
// movements of production orders.
TEST_P(ProdutoAbasTest, ConjuntosDaFichaTecnica) {
  for (const char* s : {"INSERT INTO ESTAMPA_001 (CODIGO, DESCRICAO) VALUES ('E1', 'FLORAL')",
                        "INSERT INTO ESTAMPA_001 (CODIGO, DESCRICAO) VALUES ('E2', 'LISTRAS')",
                        "INSERT INTO EST_PROD_001 (PRODUTO, ESTAMPA, OBSERVACAO) VALUES ('CAM01', 'E1', 'FRENTE')",
                        "INSERT INTO EST_QUADRO_001 (PRODUTO, ESTAMPA, ORDEM, FUNDO, CAMADA1, CAMADA11, CAMADA20) "
                        "VALUES ('CAM01', 'E1', 2, 'BR', 'AZ', 'PR', 'AZ')",
                        "INSERT INTO EST_QUADRO_001 (PRODUTO, ESTAMPA, ORDEM, FUNDO) VALUES ('CAM01', 'E1', 1, 'PR')",
                        "INSERT INTO EST_QUADRO_001 (PRODUTO, ESTAMPA, ORDEM, FUNDO) VALUES ('CAM01', 'E2', 1, 'PR')",
                        "INSERT INTO TIPO_APL_001 (CODIGO, DESCRICAO) VALUES ('01', 'FRENTE')",
                        "INSERT INTO ROTEIRO_001 (CODIGO, ORDEM, DESCRICAO) VALUES ('R01', 1, 'COSTURA')",
                        "INSERT INTO FLUXO_001 (CODIGO, SETOR, DESCRICAO, ORDEM) VALUES ('R01', '010', 'CORTE', 1)",
                        "INSERT INTO PRO_FLUXO_001 (CODIGO, PARTE, FLUXO, PADRAO) VALUES ('CAM01', '01', 'R01', 'S')",
                        "INSERT INTO PCP_MOV_001 (CODIGO, SETOR, PARTE, ORDEM, OBS) VALUES ('CAM01', '010', '01', 1, 'AMOSTRA')",
                        "INSERT INTO PCP_MOV_001 (CODIGO, SETOR, PARTE, ORDEM, NUMERO) VALUES ('CAM01', '010', '01', 2, '000123')",
                        "INSERT INTO COMB_PARTE_001 (CODIGO, PARTE, COR, COR_PARTE, COMPOSICAO) VALUES ('CAM01', '01', 'AZ', 'PR', '100% ALGODAO')",
                        "INSERT INTO COMB_PARTE_001 (CODIGO, PARTE, COR, COR_PARTE) VALUES ('CAM01', '09', 'AZ', 'PR')"})
    Sql(s);
  Mostra("CAM01");
  Busca();
  auto* etp = Comp<TDataSet>(f, "QryEtp");
  ASSERT_EQ(etp->RecordCount(), 2);
  etp->First();
  EXPECT_EQ(etp->FieldByName("DESCFUNDO")->AsString(), "PRETO");
  etp->Next();
  EXPECT_EQ(etp->FieldByName("OBS_ESTAMPA")->AsString(), "FRENTE");
  EXPECT_EQ(etp->FieldByName("DESCOR1")->AsString(), "AZUL");
  EXPECT_EQ(etp->FieldByName("DESCOR11")->AsString(), "PRETO");
  EXPECT_EQ(etp->FieldByName("DESCOR20")->AsString(), "AZUL");
  EXPECT_EQ(etp->FieldByName("DESCOR2")->AsString(), "");
  auto* fluxos = Comp<TDataSet>(f, "tbFluxos");
  ASSERT_EQ(fluxos->RecordCount(), 1);
  EXPECT_EQ(fluxos->FieldByName("DESC_PARTE")->AsString(), "FRENTE");
  EXPECT_EQ(fluxos->FieldByName("DESC_SETOR")->AsString(), "CORTE");
  auto* mov = Comp<TDataSet>(f, "QryMov");
  ASSERT_EQ(mov->RecordCount(), 1);
  EXPECT_EQ(mov->FieldByName("OBS")->AsString(), "AMOSTRA");
  EXPECT_TRUE(Comp<TDataSet>(f, "QryComb")->IsEmpty());
  EXPECT_TRUE(Comp<TDataSet>(f, "QryTempos")->IsEmpty());
  // Part colours: a part that is not registered is left out.
  auto* partes = Comp<TDataSet>(f, "QryCombParte");
  ASSERT_EQ(partes->RecordCount(), 1);
  EXPECT_EQ(partes->FieldByName("DESC_PARTE")->AsString(), "FRENTE");
  EXPECT_EQ(partes->FieldByName("DESC_COR")->AsString(), "AZUL");
  EXPECT_EQ(partes->FieldByName("COMPOSICAO")->AsString(), "100% ALGODAO");
  // The print pictures follow the print list.
  etp->First();
  EXPECT_EQ(Comp<TDataSet>(f, "TbImagens")->FieldByName("Codigo")->AsString(), "E1");

  // Label composition: each flow part by first-quality colour, with the part's colour where mapped;
  // the subcontractors of this product with their sector and part.
  for (const char* s : {"INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) "
                        "VALUES ('CAM01', 'PR', 'P', '0001', '000000', '1', 0)",
                        "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) "
                        "VALUES ('CAM01', 'BR', 'P', '0001', '000000', '2', 0)",
                        "INSERT INTO CADFLUXO_001 (CODIGO, DESCRICAO, ORDEM) VALUES ('010', 'CORTE', 1)",
                        "INSERT INTO FAC_PROD_001 (PRODUTO, CODCLI, PARTE, SETOR, PRINCIPAL, OBS) "
                        "VALUES ('CAM01', '00003', '01', '010', 'S', 'SO FRENTE')",
                        "INSERT INTO FAC_PROD_001 (PRODUTO, CODCLI, PARTE, SETOR) VALUES ('CAL01', '00003', '01', '010')"})
    Sql(s);
  Busca();
  auto linhas = [&](const char* nome) {
    auto* d = Comp<TDataSet>(f, nome);
    std::string r;
    for (d->First(); !d->Eof(); d->Next()) {
      for (int i = 0; i < d->FieldCount(); ++i) r += (i ? "|" : "") + std::string(d->Fields()[i]->AsString());
      r += "\n";
    }
    return r;
  };
  EXPECT_EQ(linhas("QryEtq"), "01|FRENTE|AZ|AZUL|PR|PRETO|100% ALGODAO\n01|FRENTE|PR|PRETO|||\n");
  EXPECT_EQ(linhas("QryTerceiros"), "00003|FACCAO GAMA|S|010|CORTE|01|FRENTE|SO FRENTE\n");
  Mostra("CAL01");  // no flow parts: no label composition
  Busca();
  EXPECT_EQ(linhas("QryEtq"), "");
  EXPECT_EQ(linhas("QryTerceiros"), "00003|FACCAO GAMA||010|CORTE|01|FRENTE|\n");
}

// The process times: the sequence in its order with the operation's and the sectors' data, and the
// same steps by machine.
TEST_P(ProdutoAbasTest, TemposDaFichaTecnica) {
  for (const char* s : {"INSERT INTO MAQUINA_001 (MAQUINA, DESCRICAO, SETOR) VALUES ('M2', 'OVERLOQUE', '020')",
                        "INSERT INTO MAQUINA_001 (MAQUINA, DESCRICAO) VALUES ('M1', 'RETA')",
                        "INSERT INTO CADFLUXO_001 (CODIGO, DESCRICAO, ORDEM) VALUES ('020', 'COSTURA', 1)",
                        "INSERT INTO OPERACAO_001 (CODIGO, DESCRICAO, MAQUINA, TEMPO) VALUES ('OP1', 'FECHAR LATERAL', 'M2', 0.5)",
                        "INSERT INTO OPERACAO_001 (CODIGO, DESCRICAO, MAQUINA, TEMPO) VALUES ('OP2', 'BAINHA', 'M1', 0.3)",
                        "INSERT INTO PCPSEQPROC_001 (PRODUTO, ORDEM, OPERACAO, GRUPO) VALUES ('CAM01', 1, 'OP1', '020')",
                        "INSERT INTO PCPSEQPROC_001 (PRODUTO, ORDEM, OPERACAO) VALUES ('CAM01', 2, 'OP2')"})
    Sql(s);
  Mostra("CAM01");
  Busca();
  auto* tempos = Comp<TDataSet>(f, "QryTempos");
  ASSERT_EQ(tempos->RecordCount(), 2);
  tempos->First();
  EXPECT_EQ(tempos->FieldByName("DESC_MAQ")->AsString(), "OVERLOQUE");
  EXPECT_EQ(tempos->FieldByName("MAQ_DESC_SETOR")->AsString(), "COSTURA");
  EXPECT_EQ(tempos->FieldByName("DESC_SETOR")->AsString(), "COSTURA");
  auto* maq = Comp<TDataSet>(f, "QryMaq");
  maq->First();
  EXPECT_EQ(maq->FieldByName("OPERACAO")->AsString(), "OP2");
}

// The micro-operations: a step whose operation has two sub-steps gives two rows with each
// micro-operation's description and time, a step without sub-steps one row with them empty; steps
// in their order, then by operation.
TEST_P(ProdutoAbasTest, MicroOperacoesDaFichaTecnica) {
  for (const char* s : {"INSERT INTO OPERACAO_001 (CODIGO, DESCRICAO) VALUES ('OP1', 'FECHAR LATERAL')",
                        "INSERT INTO OPERACAO_001 (CODIGO, DESCRICAO) VALUES ('OP2', 'BAINHA')",
                        "INSERT INTO OPERACAO_001 (CODIGO, DESCRICAO) VALUES ('OP3', 'PREGAR ETIQUETA')",
                        "INSERT INTO MICROOPERACAO_001 (CODIGO, DESCRICAO, TEMPO, MAQ) VALUES ('00001', 'PEGAR PECA', 0.05, 'Não')",
                        "INSERT INTO MICROOPERACAO_001 (CODIGO, DESCRICAO, TEMPO, MAQ) VALUES ('00002', 'COSTURAR 10CM', 0.12, 'Sim')",
                        "INSERT INTO SUBOPERACAO_001 (OPERACAO, CODIGO, MAQ, FREQ, QTDE) VALUES ('OP1', '00001', 'N', 1, 2)",
                        "INSERT INTO SUBOPERACAO_001 (OPERACAO, CODIGO, MAQ, FREQ, QTDE) VALUES ('OP1', '00002', 'S', 3, 4.5)",
                        "INSERT INTO SUBOPERACAO_001 (OPERACAO, CODIGO, MAQ, FREQ, QTDE) VALUES ('OP9', '00001', 'N', 1, 1)",
                        "INSERT INTO PCPSEQPROC_001 (PRODUTO, ORDEM, OPERACAO, PARTE) VALUES ('CAM01', 2, 'OP1', '01')",
                        "INSERT INTO PCPSEQPROC_001 (PRODUTO, ORDEM, OPERACAO, PARTE) VALUES ('CAM01', 1, 'OP3', '02')",
                        "INSERT INTO PCPSEQPROC_001 (PRODUTO, ORDEM, OPERACAO) VALUES ('CAM01', 1, 'OP2')",
                        "INSERT INTO PCPSEQPROC_001 (PRODUTO, ORDEM, OPERACAO) VALUES ('CAL01', 1, 'OP1')"})
    Sql(s);
  Mostra("CAM01");
  Busca();
  auto* micro = Comp<TDataSet>(f, "QryMicroOper");
  std::vector<std::string> linhas;
  for (micro->First(); !micro->Eof(); micro->Next()) {
    std::string l;
    for (const char* c : {"ORDEM", "COD_OPER", "DESC_OPER", "PARTE", "COD_MICROOPER", "DESC_MICROOPER", "MAQ", "QTDE",
                          "TEMPO", "FREQ"})
      l += std::string(micro->FieldByName(c)->AsString()) + "|";
    linhas.push_back(l);
  }
  // The sub-steps of one operation carry no order of their own.
  ASSERT_EQ(linhas.size(), 4u);
  std::sort(linhas.begin() + 2, linhas.end());
  EXPECT_EQ(linhas[0], "1|OP2|BAINHA||||||||");
  EXPECT_EQ(linhas[1], "1|OP3|PREGAR ETIQUETA|02|||||||");
  EXPECT_EQ(linhas[2], "2|OP1|FECHAR LATERAL|01|00001|PEGAR PECA|N|2|0,05|1|");
  EXPECT_EQ(linhas[3], "2|OP1|FECHAR LATERAL|01|00002|COSTURAR 10CM|S|4,5|0,12|3|");
}

// The consumption lines: one row per line with the colours of the product (an inactive colour left
// out) and of the material, a product used as input described as the product, ordered by sector and
// material.
TEST_P(ProdutoAbasTest, ConsumosDaFichaTecnica) {
  for (const char* s : {
           "INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, UNIDADE) VALUES ('AAA01', 'ETIQUETA', 'UN')",
           "INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('VM', 'VERMELHO')",
           "INSERT INTO PCPFAIXA_001 (FAIXA, TAM01, TAM02) VALUES ('01', 'P', 'M')",
           "INSERT INTO PCPFT2_001 (CODIGO, INSUMO, APLICACAO, FAIXA, ID, CONSUMO, TIPO, SETOR) "
           "VALUES ('CAM01', 'FIO01', '01', '01', 1, 0.5, 'M', '020')",
           "INSERT INTO PCPFT2_001 (CODIGO, INSUMO, APLICACAO, FAIXA, ID, CONSUMO, TIPO, SETOR) "
           "VALUES ('CAM01', 'AAA01', '01', '01', 2, 1, 'M', '030')",
           "INSERT INTO PCPFT2_001 (CODIGO, INSUMO, APLICACAO, FAIXA, ID, CONSUMO, TIPO, SETOR) "
           "VALUES ('CAM01', 'CAL01', '01', '01', 3, 1, 'P', '020')",
           "INSERT INTO PCPFT3_001 (CODIGO, INSUMO, APLICACAO, FAIXA, ID, COR, COR_I) VALUES ('CAM01', 'FIO01', '01', '01', 1, 'AZ', 'BR')",
           "INSERT INTO PCPFT3_001 (CODIGO, INSUMO, APLICACAO, FAIXA, ID, COR, COR_I) VALUES ('CAM01', 'FIO01', '01', '01', 1, 'PR', 'PR')",
           "INSERT INTO PCPFT3_001 (CODIGO, INSUMO, APLICACAO, FAIXA, ID, COR, COR_I) VALUES ('CAM01', 'FIO01', '01', '01', 1, 'VM', 'VM')",
           "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, ATIVO) "
           "VALUES ('CAM01', 'VM', 'P', '0001', '000000', '1', 0, 'N')"})
    Sql(s);
  Mostra("CAM01");
  Busca();
  auto* cons = Comp<TDataSet>(f, "TbCons");
  std::string ordem;
  for (cons->First(); !cons->Eof(); cons->Next()) ordem += cons->FieldByName("Codigo")->AsString() + ";";
  EXPECT_EQ(ordem, "CAL01;FIO01;AAA01;");
  ASSERT_TRUE(cons->Locate("Codigo", Variant("FIO01")));
  EXPECT_EQ(cons->FieldByName("Cor_P")->AsString(), "AZ       - PR       - ");
  EXPECT_EQ(cons->FieldByName("DescCor_M")->AsString(), "BRANCO          - PRETO           - ");
  EXPECT_EQ(cons->FieldByName("DesCor_P")->AsString(), "AZUL     - PRETO    - ");
  EXPECT_EQ(cons->FieldByName("Tamanhos")->AsString(), "*P*M*");
  EXPECT_EQ(cons->FieldByName("Unidade")->AsString(), "KG");
  ASSERT_TRUE(cons->Locate("Codigo", Variant("CAL01")));
  EXPECT_EQ(cons->FieldByName("Descricao")->AsString(), "CALCA JEANS");
  EXPECT_EQ(cons->FieldByName("Unidade")->AsString(), "UN");
}

// "Rateio" opens the apportionment rules of the ledger for the product shown, without a right check;
// "P&rocessos" names the time study's screen, absent here: it tells so and the screen stays.
TEST_P(ProdutoAbasTest, TelasDeOutrosPacotes) {
  ASSERT_TRUE(Tabela->tbProduto->Locate("CODIGO", Variant("CAM01")));
  Contabil::sTipoRateio = "";
  UserClick(Comp<TBitBtn>(f, "BitBtn11"));
  EXPECT_EQ(Contabil::sTipoRateio, "P");
  auto* rateio = dynamic_cast<TForm*>(Application->FindComponent("FmCadRateio"));
  ASSERT_NE(rateio, nullptr);
  EXPECT_EQ(Comp<TEdit>(rateio, "EdtCodigo")->Text(), "CAM01");
  EXPECT_EQ(Comp<TEdit>(rateio, "EdtNome")->Text(), "CAMISETA BASICA");
  rateio->Close();
  const size_t m = driver->Shown.size();
  UserClick(Comp<TBitBtn>(f, "BitBtn10"));
  EXPECT_GT(driver->Shown.size(), m);
  EXPECT_EQ(Application->FindComponent("FmCadProcesso"), nullptr);
}

VX_DB_SERVERS(ProdutoAbasTest);

}  // namespace
