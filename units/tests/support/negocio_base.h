// A small seeded company database for the business functions of Funcoes: customers in two states
// with postal codes, products with colours and sizes in stock, materials with units, carriers, natures
// of operation, sectors and a production order with its flow. Company "_001", state "SP".
//
//   class MyTest : public NegocioDbTest {};
//   TEST_P(MyTest, X) { ... Sql("INSERT ..."); EXPECT_EQ(Valor("SELECT ..."), "1"); }
//   VX_DB_SERVERS(MyTest);
#pragma once

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Funcoes.h"
#include "Schema.h"
#include "VXDatabase.h"
#include "support/funcoes_db.h"
#include "vcl/uidriver.h"

class NegocioDbTest : public FuncoesDbBase {
protected:
  void SetUp() override {
    if (!InstalaEConecta(EsquemaDoTeste())) return;
    for (const char* s : Semente()) Sql(s);
  }
  void TearDown() override { DesconectaUsuario(); }

  // The tables of the seeded database.
  static const std::set<std::string>& Tabelas() {
    static const std::set<std::string> t{
        "EMPRESA", "ARQLOCAL", "EMP_PARAM", "ACESSO_USUARIOS", "CODIGOSVALOR", "RESERVA_NUMERO", "ENTIDADE",
        "CADCEP", "CIDADE", "TABUF", "NATUREZA", "TABTRI", "TABTRAN", "TRANS_REGIAO", "TABPRE_TRAN",
        "PRODUTO", "PA_ITEN", "PA_MOV", "MATERIAL", "MAT_ITEN", "MAT_MOV", "UNIDADE", "MARCA_CERT",
        "CERTIFICADOS", "ENTIDADE_CERT", "ANO", "CADFLUXO", "PCP_MOV", "PRO_FLUXO", "PEDIDO", "PED_ITEN",
        "PCPSEQPROC", "OPERACAO", "TABPRZ", "RECEBER", "CONV_MATERIAL", "NOTA_ENTRA", "NF_ENTRA_ITEN",
        "CADCORTI", "VOZUV_CAIXA", "DEPOSITO",
        "ACESSO_EMPRESA", "GRUPO_CLI", "MENSAGEM", "VALIDA_CAMPO", "BORDERO", "REC_MOV", "CADCONTA",
        "OCORRENCIA", "HISTCP", "PAGTO", "PESQUISA",
        "OUT_MOV", "OF2", "PCPFT2", "CADMATTI", "CO_ITEN", "INVENTARIO", "CODIGOS", "LOG",
        "RECEBERB", "TABSIT", "CHEQUE_PRE", "CONTATO_MOV",
        "NOTA", "NOTAITEN", "REPRESEN", "REGIAO", "COLECAO", "CAIXA", "CADCOR", "MARCA", "VOZUV", "ITVENDA"};
    return t;
  }
  // The schema a suite installs: the seeded tables, or more of them (seeded the same).
  virtual const vx_datacore::Esquema& EsquemaDoTeste() const { return Esquema(); }
  static const vx_datacore::Esquema& Esquema() {
    static const vx_datacore::Esquema e = EsquemaDe(Tabelas());
    return e;
  }
  static std::vector<const char*> Semente() {
    return {
        "UPDATE EMPRESA SET EMP_NOME = 'TECELAGEM MODELO', EMP_ESTADO = 'SP', EMP_EAN13 = '' WHERE EMP_PAT = '_001'",
        "INSERT INTO TABUF_001 (CODIGO, SIGLA_EST, ALIQUOTA) VALUES ('SP', 'SP', 18)",
        "INSERT INTO TABUF_001 (CODIGO, SIGLA_EST, ALIQUOTA) VALUES ('PR', 'PR', 12)",
        "INSERT INTO CIDADE_001 (COD_CID, COD_EST) VALUES ('3550308', 'SP')",
        "INSERT INTO CIDADE_001 (COD_CID, COD_EST) VALUES ('4106902', 'PR')",
        "INSERT INTO CADCEP_001 (CEP, COD_CID) VALUES ('01001000', '3550308')",
        "INSERT INTO CADCEP_001 (CEP, COD_CID) VALUES ('80010000', '4106902')",
        // customers: 00001 in São Paulo, 00002 in Curitiba, 00003 without a postal code
        "INSERT INTO ENTIDADE_001 (CODCLI, CEP, CEP_ENT) VALUES ('00001', '01001000', '01001000')",
        "INSERT INTO ENTIDADE_001 (CODCLI, CEP, CEP_ENT) VALUES ('00002', '80010000', '80010000')",
        "INSERT INTO ENTIDADE_001 (CODCLI) VALUES ('00003')",
        "INSERT INTO NATUREZA_001 (NATUREZA, CFOP, TIPO) VALUES ('5101', '5.101', 'V')",
        "INSERT INTO NATUREZA_001 (NATUREZA, CFOP, TIPO) VALUES ('6101', '6.101', 'V')",
        "INSERT INTO NATUREZA_001 (NATUREZA, CFOP, TIPO) VALUES ('1202', '1.202', 'D')",
        "INSERT INTO TABTRAN_001 (CODIGO, ATIVO) VALUES ('0001', 'S')",
        // products with colours and sizes (quality 1 in two deposits, quality 2 in one)
        "INSERT INTO PRODUTO_001 (CODIGO, CUSTO, PRECO_COM) VALUES ('CAM01', 0, 12.5)",
        "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES ('CAM01', 'AZ', 'P', '01', '', '1', 10)",
        "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES ('CAM01', 'AZ', 'P', '02', '', '1', 5)",
        "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES ('CAM01', 'AZ', 'P', '01', '', '2', 2)",
        "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES ('CAM01', 'AZ', 'M', '01', '', '1', 7)",
        "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES ('CAM01', 'VD', 'P', '01', '', '1', 3)",
        // materials and units
        "INSERT INTO UNIDADE_001 (UNIDADE, QTDE) VALUES ('KG', 1)",
        "INSERT INTO UNIDADE_001 (UNIDADE, QTDE) VALUES ('CX', 12)",
        "INSERT INTO UNIDADE_001 (UNIDADE, QTDE) VALUES ('ZERO', 0)",
        "INSERT INTO MATERIAL_001 (CODIGO, DIVISOR, PRE_COMPRA) VALUES ('FIO01', 25, 3.5)",
        "INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE, PRECO_MED) VALUES ('FIO01', 'CRU', 'L1', '01', 10, 5)",
        "INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE, PRECO_MED) VALUES ('FIO01', 'CRU', 'L2', '02', 4, 5)",
        // sectors and a production order with its flow
        "INSERT INTO CADFLUXO_001 (CODIGO, DESCRICAO, DIAS, DIAS_SEMANA) VALUES ('CORT', 'CORTE', 2, 5)",
        "INSERT INTO CADFLUXO_001 (CODIGO, DESCRICAO, DIAS, DIAS_SEMANA) VALUES ('COST', 'COSTURA', 0, 6)",
        "INSERT INTO PRO_FLUXO_001 (CODIGO, PARTE, SETOR, PARTE_REF, SETOR_REF) VALUES ('CAM01', '01', 'CORT', '02', 'COST')",
        "INSERT INTO PCP_MOV_001 (NUMERO, PARTE, SETOR, DT_INICIO, DT_FIM) VALUES ('000100', '02', 'COST', '2024-03-04', '2024-03-08')",
        "INSERT INTO PCP_MOV_001 (NUMERO, PARTE, SETOR, DT_INICIO, DT_FIM) VALUES ('000100', '02', 'COST', '2024-03-05', '2024-03-07')",
    };
  }

  // Sets a company parameter.
  void Parametro(const std::string& tipo, int codigo, const std::string& valor) {
    Sql("DELETE FROM EMP_PARAM WHERE EMPRESA = '001' AND TIPO = '" + tipo + "' AND CODIGO = " + std::to_string(codigo));
    Sql("INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, VALOR) VALUES ('001', '" + tipo + "', " +
        std::to_string(codigo) + ", '" + valor + "')");
  }

};
