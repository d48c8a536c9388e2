// The seeded company with what sales orders need: representative R01 (rates 3 and 1) and an inactive
// R02, carrier T01 and an inactive T02, the default price table 001 and an inactive 002 with prices
// of CAM01, CAL01 and BER01 by term, delivery period 0001, payment methods 0 and 1, instalment
// situation 01, order type 00, colours AZ and BR, the default deposit 01 with finished-goods stock,
// the customer 00001 with its commercial defaults in state SP; helpers to read committed rows and
// set parameters.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "teste/EmpresaTeste.h"
#include "vcl/controls.h"
#include "vcl/dbgrids.h"
#include "vcl/forms.h"

class VendasTeste : public EmpresaTeste {
 protected:
  void SetUp() override {
    EmpresaTeste::SetUp();
    if (IsSkipped()) return;
    for (const char* l : {
             "INSERT INTO REPRESEN_001 (CODREP, NOME, COMISSAO, COMISSAO2, ATIVO) VALUES ('R01', 'ANA VENDAS', 3, 1, 'S')",
             "INSERT INTO REPRESEN_001 (CODREP, NOME, COMISSAO, COMISSAO2, ATIVO) VALUES ('R02', 'BETO', 2, 0, 'N')",
             "INSERT INTO TABTRAN_001 (CODIGO, NOME, ATIVO) VALUES ('T01', 'TRANSPORTES RAPIDO', 'S')",
             "INSERT INTO TABTRAN_001 (CODIGO, NOME, ATIVO) VALUES ('T02', 'TRANSPORTES LENTO', 'N')",
             "INSERT INTO REGIAO_001 (REGIAO, DESCRICAO, PADRAO, LIBERADO, COM1, COM2) VALUES ('001', 'TABELA PADRAO', "
             "'S', 'S', 0, 0)",
             "INSERT INTO REGIAO_001 (REGIAO, DESCRICAO, PADRAO, LIBERADO) VALUES ('002', 'TABELA ANTIGA', 'N', 'N')",
             "INSERT INTO TABPRZ_001 (PRAZO, DESCRICAO, ATIVO) VALUES ('0001', 'PRIMEIRA QUINZENA', 'S')",
             "INSERT INTO TABPRZ_001 (PRAZO, DESCRICAO, ATIVO) VALUES ('0002', 'PERIODO FECHADO', 'N')",
             "INSERT INTO MOEDA_001 (CODMOE, DESCRICAO) VALUES (0, 'BOLETO')",
             "INSERT INTO MOEDA_001 (CODMOE, DESCRICAO) VALUES (1, 'DEPOSITO')",
             "INSERT INTO TABSIT_001 (CODIGO, DESCRICAO) VALUES ('01', 'CARTEIRA')",
             "INSERT INTO COLECAO_001 (CODIGO, DESCRICAO) VALUES ('00', 'NORMAL')",
             "INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('AZ', 'AZUL MARINHO')",
             "INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('BR', 'BRANCO')",
             "INSERT INTO DEPOSITO_001 (CODIGO, DESCRICAO, PRIORIDADE) VALUES ('01', 'PRINCIPAL', '1')",
             "INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, CODIGO2, UNIDADE, ATIVO, IPI, CUSTO, PESO, PESO_TALHADO, PRECO) "
             "VALUES ('BER01', 'BERMUDA SARJA', 'B-1', 'UN', 'S', 10, 20, 0.4, 0.35, 44)",
             "UPDATE PRODUTO_001 SET CODIGO2 = 'C-1', IPI = 0, CUSTO = 12, PESO = 0.25, PESO_TALHADO = 0.2, PRECO = 29.9 "
             "WHERE CODIGO = 'CAM01'",
             "UPDATE PRODUTO_001 SET CODIGO2 = 'J-1', IPI = 5, CUSTO = 40, PESO = 0.8, PESO_TALHADO = 0.7, PRECO = 89.9 "
             "WHERE CODIGO = 'CAL01'",
             "INSERT INTO CIDADE_001 (COD_CID, NOME_CID, COD_EST) VALUES ('3550308', 'SAO PAULO', 'SP')",
             "INSERT INTO CADCEP_001 (CEP, COD_CID) VALUES ('01001000', '3550308')",
             "INSERT INTO TABUF_001 (CODIGO, SIGLA_EST, DESCRICAO, ALIQUOTA) VALUES ('35', 'SP', 'SAO PAULO', 18)",
             "UPDATE ENTIDADE_001 SET CODREP = 'R01', COM1 = 2, COM2 = 1, TRANSPORTE = 'T01', TABELA = '001', "
             "PRAZO = '28', CONDICAO = '30 60 90 ', SIT_DUP = '01', CIF = '2', REDESP_CIF = '2', CEP = '01001000', "
             "ENDERECO = 'RUA DIREITA', TELEFONE = '1133334444', BLOQUEIO = 'N' WHERE CODCLI = '00001'",
             "UPDATE ENTIDADE_001 SET CODREP = 'R01', TABELA = '001', BLOQUEIO = 'N' WHERE CODCLI = '00002'",
         })
      Sql(l);
    // Prices of the default table by term: the term 28 of CAM01 is the one the scenarios use.
    Preco("001", "CAM01", 25, 27.5);
    Preco("001", "CAL01", 80, 88);
    Preco("001", "BER01", 40, 45);
    for (const char* cor : {"AZ", "BR"})
      for (const char* tam : {"P", "M"}) {
        Sql(std::string("INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES ('CAM01', '") +
            cor + "', '" + tam + "', '01', '000000', '1', 10)");
      }
  }

  // A price row of a table for a product: PRECO_00 and PRECO_28 (0 leaves the column empty).
  void Preco(const std::string& tabela, const std::string& codigo, double p00, double p28) {
    Sql("INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO, PRECO_00, PRECO_28) "
        "VALUES ('" + tabela + "', '0', '00', '0', '" + codigo + "', '00', 'P', " + std::to_string(p00) + ", " +
        (p28 > 0 ? std::to_string(p28) : std::string("NULL")) + ")");
  }

  // Every row of a query, columns joined by "|", rows ended by "\n" (committed data only).
  std::string Linhas(const std::string& s) {
    auto c = Connect();
    auto cur = c->Prepare(s)->Open();
    std::vector<vcl::Variant> row;
    std::string r;
    while (cur->Fetch(row)) {
      for (size_t i = 0; i < row.size(); ++i) r += (i ? "|" : "") + (row[i].IsNull() ? std::string() : row[i].AsString());
      r += "\n";
    }
    c->DefaultTransaction().Commit();
    return r;
  }

  void Parametro(const std::string& tipo, int codigo, const std::string& valor) {
    Sql("DELETE FROM EMP_PARAM WHERE EMPRESA = '001' AND TIPO = '" + tipo + "' AND CODIGO = " + std::to_string(codigo));
    Sql("INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', '" + tipo + "', " +
        std::to_string(codigo) + ", 'Teste', '" + valor + "')");
  }
};
