// The seeded company of the generator tests: Tecelagem Modelo (São Paulo) and its January 2023.
#pragma once

#include <string>
#include <vector>

namespace geradorteste {

// The 43 digits of an access key followed by its check digit (modulus 11, weights 2 to 9 from the right).
inline std::string ComDigito(const std::string& k43) {
  int soma = 0, peso = 2;
  for (auto i = k43.rbegin(); i != k43.rend(); ++i, peso = peso == 9 ? 2 : peso + 1) soma += (*i - '0') * peso;
  return k43 + char('0' + (soma % 11 < 2 ? 0 : 11 - soma % 11));
}

// Access keys of the month's electronic documents (44 digits).
inline const char* const kChaveVenda = "35230111222333000181550010000001011000001018";
inline const char* const kChaveCancelada = "35230111222333000181550010000001021000001023";
inline const char* const kChaveCompra = "41230133444555000181550010000045011000045012";
inline const char* const kChaveCte = "41230155666777000181570010000070011000070010";

// The company, its places, participants, items, natures, document models and parameters.
inline std::vector<std::string> Cadastros() {
  return {
      "UPDATE EMPRESA SET EMP_NOME = 'TECELAGEM MODELO LTDA', EMP_CNPJ = '11.222.333/0001-81', EMP_ESTADO = 'SP', "
      "EMP_INSCRICAO = '110.042.490.114', EMP_CEP = '01001000', EMP_ENDERECO = 'RUA DAS FLORES', "
      "EMP_NUMERO = '100', EMP_BAIRRO = 'CENTRO', EMP_TELEFONE = '(11) 3333-4444', "
      "EMP_EMAIL = 'fiscal@modelo.com.br' WHERE EMP_PAT = '_001'",
      "INSERT INTO CIDADE_001 (COD_CID, NOME_CID, COD_EST) VALUES ('3550308', 'SAO PAULO', 'SP')",
      "INSERT INTO CIDADE_001 (COD_CID, NOME_CID, COD_EST) VALUES ('4106902', 'CURITIBA', 'PR')",
      "INSERT INTO CADCEP_001 (CEP, COD_CID) VALUES ('01001000', '3550308')",
      "INSERT INTO CADCEP_001 (CEP, COD_CID) VALUES ('80010000', '4106902')",
      "INSERT INTO TABUF_001 (CODIGO, SIGLA_EST, COD_PAIS) VALUES ('SP', 'SP', '1058')",
      "INSERT INTO TABUF_001 (CODIGO, SIGLA_EST, COD_PAIS) VALUES ('PR', 'PR', '1058')",
      "INSERT INTO ENTIDADE_001 (CODCLI, NOME, CNPJ, INSCRICAO, ENDERECO, NUM_END, BAIRRO, CEP, TIPO, COD_PAIS) "
      "VALUES ('00001', 'TECELAGEM MODELO LTDA', '11.222.333/0001-81', '110.042.490.114', 'RUA DAS FLORES', '100', "
      "'CENTRO', '01001000', '2', '1058')",
      "INSERT INTO ENTIDADE_001 (CODCLI, NOME, CNPJ, INSCRICAO, ENDERECO, NUM_END, BAIRRO, CEP, TIPO, COD_PAIS) "
      "VALUES ('00010', 'CONFECCOES PARANA LTDA', '22.333.444/0001-81', '90.123.456-78', 'RUA XV DE NOVEMBRO', '50', "
      "'CENTRO', '80010000', '2', '1058')",
      "INSERT INTO ENTIDADE_001 (CODCLI, NOME, CNPJ, INSCRICAO, ENDERECO, NUM_END, BAIRRO, CEP, TIPO, COD_PAIS) "
      "VALUES ('00020', 'FIACAO CURITIBA SA', '33.444.555/0001-81', '90.765.432-10', 'AVENIDA BATEL', '1200', "
      "'BATEL', '80010000', '2', '1058')",
      "INSERT INTO ENTIDADE_001 (CODCLI, NOME, CNPJ, INSCRICAO, ENDERECO, NUM_END, BAIRRO, CEP, TIPO, COD_PAIS) "
      "VALUES ('00030', 'ENERGIA PAULISTA SA', '44.555.666/0001-81', 'ISENTO', 'AVENIDA PAULISTA', '900', "
      "'BELA VISTA', '01001000', '2', '1058')",
      "INSERT INTO ENTIDADE_001 (CODCLI, NOME, CNPJ, INSCRICAO, ENDERECO, NUM_END, BAIRRO, CEP, TIPO, COD_PAIS) "
      "VALUES ('00040', 'TRANSPORTES RAPIDOS LTDA', '55.666.777/0001-81', '90.111.222-33', 'RODOVIA BR 116', 'KM 5', "
      "'CAPAO RASO', '80010000', '2', '1058')",
      "INSERT INTO ENTIDADE_001 (CODCLI, NOME, CNPJ, INSCRICAO, ENDERECO, NUM_END, BAIRRO, CEP, TIPO, COD_PAIS) "
      "VALUES ('00050', 'TELEFONIA SAO PAULO SA', '66.777.888/0001-81', '111.222.333.444', 'RUA DA CONSOLACAO', "
      "'10', 'CONSOLACAO', '01001000', '2', '1058')",
      "INSERT INTO ENTIDADE_001 (CODCLI, NOME, CNPJ, INSCRICAO, ENDERECO, NUM_END, BAIRRO, CEP, TIPO, COD_PAIS) "
      "VALUES ('00060', 'CARTOES BRASIL SA', '77.888.999/0001-81', 'ISENTO', 'AVENIDA FARIA LIMA', '3000', "
      "'ITAIM', '01001000', '2', '1058')",
      "INSERT INTO ENTIDADE_001 (CODCLI, NOME, CNPJ, INSCRICAO, ENDERECO, NUM_END, BAIRRO, CEP, TIPO, COD_PAIS) "
      "VALUES ('00070', 'BANCO DE PAGAMENTOS SA', '88.999.000/0001-98', 'ISENTO', 'RUA BOA VISTA', '1', 'CENTRO', "
      "'01001000', '2', '1058')",
      "INSERT INTO ENTIDADE_001 (CODCLI, NOME, CNPJ, INSCRICAO, ENDERECO, NUM_END, BAIRRO, CEP, TIPO, TELEFONE) "
      "VALUES ('00090', 'MARIA CONTADORA', '529.982.247-25', '1SP123456/O-5', 'RUA DOS CONTADORES', '7', 'SE', "
      "'01001000', '1', '(11) 5555-6666')",
      "INSERT INTO SPED_CONFIG (EMPRESA, CONTADOR) VALUES ('_001', '00090')",
      "INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, VALOR) VALUES ('001', 'FAT', 60, 'S')",
      "INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, VALOR) VALUES ('001', 'COM', 30, 'N')",
      "INSERT INTO TIPO_FISCAL_001 (CODIGO, ABREVI, DESCRICAO) VALUES ('01', '55', 'NOTA FISCAL ELETRONICA')",
      "INSERT INTO TIPO_FISCAL_001 (CODIGO, ABREVI, DESCRICAO) VALUES ('02', '06', 'CONTA DE ENERGIA')",
      "INSERT INTO TIPO_FISCAL_001 (CODIGO, ABREVI, DESCRICAO) VALUES ('03', '57', 'CONHECIMENTO ELETRONICO')",
      "INSERT INTO TIPO_FISCAL_001 (CODIGO, ABREVI, DESCRICAO) VALUES ('04', '22', 'TELECOMUNICACAO')",
      "INSERT INTO TIPO_FISCAL_001 (CODIGO, ABREVI, DESCRICAO) VALUES ('05', '02', 'NOTA DE VENDA AO CONSUMIDOR')",
      "INSERT INTO NATUREZA_001 (NATUREZA, DESCRICAO, CFOP, TP_BASE, TIPO, DUPLI) "
      "VALUES ('6101', 'VENDA DE PRODUCAO PARA OUTRO ESTADO', '6.101', '1', 'V', 'S')",
      "INSERT INTO NATUREZA_001 (NATUREZA, DESCRICAO, CFOP, TP_BASE, TIPO, DUPLI, ALIQ_PIS, ALIQ_COFINS) "
      "VALUES ('2101', 'COMPRA PARA INDUSTRIALIZACAO', '2.101', '2', 'V', 'S', 1.65, 7.6)",
      "INSERT INTO NATUREZA_001 (NATUREZA, DESCRICAO, CFOP, TP_BASE, TIPO, DUPLI) "
      "VALUES ('1252', 'COMPRA DE ENERGIA ELETRICA', '1.252', '2', 'V', 'N')",
      "INSERT INTO NATUREZA_001 (NATUREZA, DESCRICAO, CFOP, TP_BASE, TIPO, DUPLI) "
      "VALUES ('2352', 'AQUISICAO DE SERVICO DE TRANSPORTE', '2.352', '2', 'V', 'N')",
      "INSERT INTO NATUREZA_001 (NATUREZA, DESCRICAO, CFOP, TP_BASE, TIPO, DUPLI) "
      "VALUES ('1303', 'AQUISICAO DE SERVICO DE COMUNICACAO', '1.303', '2', 'V', 'N')",
      "INSERT INTO UNIDADE_001 (UNIDADE, ABREVIACAO, DESCRICAO, QTDE) VALUES ('KG', 'KG', 'QUILOGRAMA', 1)",
      "INSERT INTO UNIDADE_001 (UNIDADE, ABREVIACAO, DESCRICAO, QTDE) VALUES ('UN', 'UN', 'UNIDADE', 1)",
      "INSERT INTO TABFIS_001 (CODIGO, DESCRICAO) VALUES ('001', '6006.22.00')",
      "INSERT INTO TABFIS_001 (CODIGO, DESCRICAO) VALUES ('002', '5205.12.00')",
      "INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, UNIDADE, CODSPED, CODFIS, ICMS) "
      "VALUES ('MALHA01', 'MALHA DE ALGODAO', 'KG', '04', '001', 12)",
      "INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, UNIDADE, CODSPED, CODFIS, ICMS) "
      "VALUES ('MALHA02', 'MALHA DE ALGODAO PENTEADO', 'KG', '04', '001', 12)",
      "INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, UNIDADE, CODSPED, CODFIS) "
      "VALUES ('FIO30', 'FIO DE ALGODAO 30/1', 'KG', '01', '002')",
  };
}

// The month: a sale with two items, a cancelled sale, a purchase, an energy bill, a transport
// document, a telephone bill, card receivables and an electronic payment; plus documents that stay
// out (no authorisation, another month).
inline std::vector<std::string> Janeiro2023() {
  const std::string chaveVenda = kChaveVenda, chaveCancelada = kChaveCancelada, chaveCompra = kChaveCompra,
                    chaveCte = kChaveCte;
  auto venda = [](const std::string& fatura, const std::string& data, const std::string& situacao,
                  const std::string& chave, const std::string& protocolo) {
    return "INSERT INTO NOTA_001 (FATURA, SERIE, CODCLI, DT_EMISSAO, DT_SAIDA, NATUREZA, CHAVE_NFE, PROTOCOLO_NFE, "
           "IMPRESSO, CIF, VAL_PRODUTOS, VAL_FRETE, VALOR, BASE_CALC, VAL_ICMS, VAL_IPI, VAL_PIS, VAL_COFINS, "
           "DESCONTO, DESPESAS, VAL_SEGURO, BAI_EST, TIPFAT, TIPO_FISCAL, MENSAGEM) VALUES ('" +
           fatura + "', '1', '00010', '" + data + "', '" + data + "', '6101', '" + chave + "', " + protocolo +
           ", '" + situacao +
           "', '1', 1000, 50, 1050, 1050, 126, 0, 16.5, 76, 0, 0, 0, 'S', 'P', '01', 'PEDIDO 123 | ENTREGA "
           "IMEDIATA')";
  };
  auto itemVenda = [](const std::string& fatura, int ordem, const std::string& codigo, double qtde, double preco,
                      double base) {
    const double valor = qtde * preco;
    return "INSERT INTO NOTAITEN_001 (FATURA, ORDEM, CODIGO, DESCRICAO, QTDE, PRECO, VALOR, BASE_ICMS, PERC_ICMS, "
           "CLA_TRIB, ORIGEM, NATUREZA, UNIDADE, EMPENHO, TIPO_IT, TIPO, TRIB_IPI, BASE_IPI, PERC_IPI, TRIB_PIS, "
           "PERC_PIS, BASE_PIS, TRIB_COFINS, PERC_COFINS, BASE_COFINS, DESCONTO, COR, TAMANHO) VALUES ('" +
           fatura + "', " + std::to_string(ordem) + ", '" + codigo + "', 'MALHA " + codigo + "', " +
           std::to_string(qtde) + ", " + std::to_string(preco) + ", " + std::to_string(valor) + ", " +
           std::to_string(base) + ", 12, '00', '0', '6101', 'KG', 'N', 'P', 'P', '53', 0, 0, '01', 1.65, " +
           std::to_string(valor) + ", '01', 7.6, " + std::to_string(valor) + ", 0, '', '')";
  };
  auto entrada = [](const std::string& nota, const std::string& credor, const std::string& tipo,
                    const std::string& emissao, const std::string& entradaEm, const std::string& natureza,
                    const std::string& nsu, double valor, double icms, const std::string& mensagem) {
    return "INSERT INTO NOTA_ENTRA_001 (NOTAFISCAL, SERIE, CREDOR, TIPO, DT_EMISSAO, DT_ENTRADA, NATUREZA, NSU, "
           "VALOR, VAL_PRODUTOS, BASE_ICM, VALOR_ICM, TP_FRETE, MENSAGEM) VALUES ('" +
           nota + "', '1', '" + credor + "', '" + tipo + "', '" + emissao + "', '" + entradaEm + "', '" + natureza +
           "', '" + nsu + "', " + std::to_string(valor) + ", " + std::to_string(valor) + ", " + std::to_string(valor) +
           ", " + std::to_string(icms) + ", '2', '" + mensagem + "')";
  };
  auto itemEntrada = [](const std::string& nota, const std::string& credor, const std::string& codigo,
                        const std::string& tipo, const std::string& natureza, const std::string& cst, double valor,
                        double aliquota, double icms) {
    return "INSERT INTO NF_ENTRA_ITEN_001 (NUMERO, SERIE, CODCRE, ORDEM, CODIGO, DESCRICAO, QTDE, VALOR, VALOR_TOT, "
           "BASE_ICMS, ICMS, VAL_ICMS, CLATRIB, ORIGEM, NATUREZA, UNIDADE, TIPO, ESTOQUE, TRIB_IPI, TRIB_PIS, "
           "TRIB_COFINS, BASE_PIS, BASE_COFINS) VALUES ('" +
           nota + "', '1', '" + credor + "', 1, '" + codigo + "', 'ITEM " + codigo + "', 400, 5, " +
           std::to_string(valor) + ", " + std::to_string(valor) + ", " + std::to_string(aliquota) + ", " +
           std::to_string(icms) + ", '" + cst + "', '0', '" + natureza + "', 'KG', '" + tipo + "', 'S', '49', '50', "
           "'50', " + std::to_string(valor) + ", " + std::to_string(valor) + ")";
  };
  return {
      // the sale to Paraná with two items, and its receivables
      venda("000101", "2023-01-10", "S", chaveVenda, "'135230000000101'"),
      itemVenda("000101", 1, "MALHA01", 100, 6, 630),
      itemVenda("000101", 2, "MALHA02", 50, 8, 420),
      "INSERT INTO RECEBER_001 (NUMERO, FATURA, CODCLI, DT_EMISSAO, DT_VENCTO, VALOR2, STATUS, SITUACAO) "
      "VALUES ('000101/01', '000101', '00010', '2023-01-10', '2023-02-10', 525, 'N', '01')",
      "INSERT INTO RECEBER_001 (NUMERO, FATURA, CODCLI, DT_EMISSAO, DT_VENCTO, VALOR2, STATUS, SITUACAO) "
      "VALUES ('000101/02', '000101', '00010', '2023-01-10', '2023-03-10', 525, 'N', '01')",
      "INSERT INTO NOTA_REF_001 (FATURA, CHAVE, MODELO) VALUES ('000101', '" + chaveCompra + "', '55')",
      // a cancelled sale, one not authorised and one of February
      venda("000102", "2023-01-11", "C", chaveCancelada, "'135230000000102'"),
      itemVenda("000102", 1, "MALHA01", 10, 6, 60),
      venda("000103", "2023-01-12", "S", "", "NULL"),
      itemVenda("000103", 1, "MALHA01", 10, 6, 60),
      venda("000104", "2023-02-01", "S", "35230211222333000181550010000001041000001048", "'135230000000104'"),
      itemVenda("000104", 1, "MALHA01", 10, 6, 60),
      // the purchase of yarn from Paraná and its payables
      entrada("4501", "00020", "01", "2023-01-05", "2023-01-06", "2101", chaveCompra, 2000, 240, "COMPRA DE FIO"),
      itemEntrada("4501", "00020", "FIO30", "M", "2101", "00", 2000, 12, 240),
      "INSERT INTO PAGTO_001 (NUM_AP, DOCTO, CODCRE, SERIE, DUPLI, DT_VEN, VALOR, STATUS) "
      "VALUES ('000001', '4501', '00020', '1', '4501-1', '2023-02-05', 1000, 'N')",
      "INSERT INTO PAGTO_001 (NUM_AP, DOCTO, CODCRE, SERIE, DUPLI, DT_VEN, VALOR, STATUS) "
      "VALUES ('000002', '4501', '00020', '1', '4501-2', '2023-03-05', 1000, 'N')",
      // the energy bill, the freight of the purchase and the telephone bill
      entrada("88001", "00030", "02", "2023-01-15", "2023-01-16", "1252", "", 500, 90, ""),
      itemEntrada("88001", "00030", "ENERGIA", "S", "1252", "000", 500, 18, 90),
      entrada("7001", "00040", "03", "2023-01-20", "2023-01-20", "2352", chaveCte, 150, 18, ""),
      itemEntrada("7001", "00040", "FRETE", "S", "2352", "00", 150, 12, 18),
      "INSERT INTO NF_FRETE_001 (NR_FRETE, CODCRE, NOTA, SERIE, CODCLI, TIPO) "
      "VALUES ('7001', '00040', '4501', '1', '00020', 'E')",
      entrada("3301", "00050", "04", "2023-01-25", "2023-01-26", "1303", "", 300, 75, ""),
      itemEntrada("3301", "00050", "TELEFONE", "S", "1303", "000", 300, 25, 75),
      // card receivables (credit and debit of one administrator; one of February stays out)
      "INSERT INTO MOEDA_001 (CODMOE, DESCRICAO, SITUACAO, TIPO, OPERADORA) VALUES (1, 'CREDITO', '10', 3, '00060')",
      "INSERT INTO MOEDA_001 (CODMOE, DESCRICAO, SITUACAO, TIPO, OPERADORA) VALUES (2, 'DEBITO', '11', 5, '00060')",
      "INSERT INTO RECEBER_001 (NUMERO, FATURA, CODCLI, DT_EMISSAO, VALOR2, STATUS, SITUACAO) "
      "VALUES ('C0001', 'CX1', '00010', '2023-01-12', 300, 'N', '10')",
      "INSERT INTO RECEBER_001 (NUMERO, FATURA, CODCLI, DT_EMISSAO, VALOR2, STATUS, SITUACAO) "
      "VALUES ('C0002', 'CX2', '00010', '2023-01-31', 150, 'N', '11')",
      "INSERT INTO RECEBER_001 (NUMERO, FATURA, CODCLI, DT_EMISSAO, VALOR2, STATUS, SITUACAO) "
      "VALUES ('C0003', 'CX3', '00010', '2023-02-01', 999, 'N', '10')",
      // an electronic payment received through an institution, with interest and an intermediary
      "INSERT INTO RECEBER_001 (NUMERO, FATURA, CODCLI, DT_EMISSAO, VALOR2, STATUS, SITUACAO, CODREP) "
      "VALUES ('D0001', 'PIX1', '00010', '2022-12-15', 195, 'P', '01', '90001')",
      "INSERT INTO RECEBERB_001 (NUMERO, DT_PAGTO, JUROS, LANCAMENTO) VALUES ('D0001', '2023-01-18', 5, '0000001')",
      "INSERT INTO CONTACOR_001 (CONTA, LANCAMENTO, OPERACAO, DOCTO, DT_LAN, VALOR, HISTORICO) "
      "VALUES ('001', '0000001', '+', 'D0001', '2023-01-18', 200, '0010')",
      "INSERT INTO HISTCP_001 (HISTORICO, DESCRICAO, TIPO, OPERADORA) VALUES ('0010', 'RECEBIMENTO PIX', '01', '00070')",
      "INSERT INTO CADCONTA_001 (CONTA, CODIGO, TIPO) VALUES ('001', '001', '0')",
      "INSERT INTO REPRESEN_001 (CODREP, NOME, CNPJ, INSCRICAO, ENDERECO, BAIRRO, TIPO, CEP, TIPO_REP) "
      "VALUES ('90001', 'REPRESENTACOES NORTE LTDA', '99.000.111/0001-65', 'ISENTO', 'RUA DO COMERCIO', 'CENTRO', "
      "'2', '01001000', '1')",
  };
}

// The screen's options of the month's run (section [Apurix] of a settings file).
inline const char* const kOpcoesJaneiro =
    "[Apurix]\r\ncbC170ep=S\r\nCbC400=N\r\nCbDup=S\r\nCbDupTodos=S\r\nCbC113=S\r\nCbE100=S\r\nCbE500=S\r\n"
    "Cb1600=S\r\nCb1601=S\r\n";

}  // namespace geradorteste
