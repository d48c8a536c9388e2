// The invoicing database ready for NF-e builds: the issuing company in São Paulo with its address
// and registrations, customers in SP, PR and abroad, a supplier, carriers, payment methods, natures
// of operation, fiscal classifications and products; NFe.ini in a temporary installation folder; a
// fixed clock (15/03/2024 10:20:30) and a scripted user interface.
//
// Gera(fatura) builds the invoice print dataset and the NF-e, as the transmission screen does.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FuncaoFat/NFe.h"
#include "FuncaoFat/NotaFiscal.h"
#include "NFe/Assinatura.h"
#include "NFe/DataSets.h"
#include "VXQuery.h"
#include "support/certificado_teste.h"
#include "support/fatura_base.h"
#include "vcl/clock.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/uidriver.h"

class NFeDbTest : public FaturaDbTest {
protected:
  void SetUp() override {
    FaturaDbTest::SetUp();
    if (IsSkipped()) return;
    vcl::SetClockSource([] { return vcl::EncodeDate(2024, 3, 15) + vcl::EncodeTime(10, 20, 30, 0); });
    FuncaoFat::IFinNFe = FuncaoFat::ITpTrasNFe = FuncaoFat::ITpImpNFe = 1;
    FuncaoFat::ITpEntrega = 1;
    const char* t = std::getenv("TMPDIR");
    pasta = vcl::IncludeTrailingPathDelimiter(t && *t ? t : "/tmp") + "vx_nfe_test_" + std::to_string(::getpid()) + "/";
    vcl::ForceDirectories(pasta);
    vcl::SetInstallDir(pasta);
    Ini("S");
    for (const char* s : Semente()) Sql(s);
    Parametro("COM", 110, "N");
    Parametro("FAT", 270, "00009");
    Parametro("FAT", 280, "S");
    Parametro("FAT", 130, "S");
    kit.SetDiretorioEsquemas(VX_NFE_ESQUEMAS);
  }
  void TearDown() override {
    vcl::SetClockSource(nullptr);
    vcl::SetInstallDir("");
    if (!pasta.empty()) std::system(("rm -rf '" + pasta + "'").c_str());
    FuncaoFat::IFinNFe = FuncaoFat::ITpTrasNFe = FuncaoFat::ITpImpNFe = 1;
    FuncaoFat::ITpEntrega = 0;
    FaturaDbTest::TearDown();
  }
  const vx_datacore::Esquema& EsquemaDoTeste() const override {
    static const vx_datacore::Esquema e = [] {
      auto t = Tabelas();
      t.insert({"REDUCAO", "TABFIS", "TABTAM", "CADBAN", "PAIS", "NOTA_FCI", "EMPENHO", "NOTA_REF", "TRIBCST", "MOEDA",
                "TIPO_FISCAL"});
      return EsquemaDe(t);
    }();
    return e;
  }

  // NFe.ini of the installation: time zone, responsible technician, recipient e-mail switch.
  void Ini(const std::string& tagXml) {
    vcl::WriteFileBytes(pasta + "NFe.ini", "[NFe]\r\nFuso=-03:00\r\n[RespTec]\r\nCNPJ=98.765.432/0001-98\r\n"
                                          "Contato=Suporte Quelvo\r\nEmail=suporte@quelvo.com.br\r\n"
                                          "Fone=(47) 3333-0000\r\n[EMAIL]\r\nTagXML=" + tagXml + "\r\n");
  }

  static std::vector<const char*> Semente() {
    return {
        "UPDATE EMPRESA SET EMP_CNPJ = '12.345.678/0001-95', EMP_NOME = 'TECELAGEM MODELO LTDA', "
        "EMP_ENDERECO = 'RUA DAS FIANDEIRAS', EMP_NUMERO = '100', EMP_BAIRRO = 'BRAS', EMP_CEP = '01001000', "
        "EMP_CIDADE = 'SÃO PAULO', EMP_TELEFONE = '(11) 3333-4444', EMP_INSCRICAO = '110.042.490.114', "
        "EMP_AMB_NFE = '2', EMP_REGIME_TRIB = '3', EMP_IMP_ESP = 1.25 WHERE EMP_PAT = '_001'",
        "UPDATE TABUF_001 SET CODIGO = '35', ALIQ_INT = 18, PERC_FCP = 0 WHERE SIGLA_EST = 'SP'",
        "UPDATE TABUF_001 SET CODIGO = '41', ALIQ_INT = 18, ALIQUOTA = 12, PERC_FCP = 2 WHERE SIGLA_EST = 'PR'",
        "INSERT INTO TABUF_001 (CODIGO, SIGLA_EST, ALIQUOTA, ALIQ_INT, PERC_FCP) VALUES ('99', 'EX', 0, 0, 0)",
        "UPDATE CIDADE_001 SET NOME_CID = 'SAO PAULO' WHERE COD_CID = '3550308'",
        "UPDATE CIDADE_001 SET NOME_CID = 'CURITIBA' WHERE COD_CID = '4106902'",
        "INSERT INTO CIDADE_001 (COD_CID, COD_EST, NOME_CID) VALUES ('9999999', 'EX', 'EXTERIOR')",
        "INSERT INTO CADCEP_001 (CEP, COD_CID) VALUES ('99999999', '9999999')",
        "INSERT INTO PAIS_001 (COD_PAIS, NOME_PAIS) VALUES ('1058', 'BRASIL')",
        "INSERT INTO PAIS_001 (COD_PAIS, NOME_PAIS) VALUES ('2496', 'ESTADOS UNIDOS')",
        // customers: a company in SP, a person in PR, a company abroad, a supplier, a company in PR,
        // and the accountant
        "UPDATE ENTIDADE_001 SET NOME = 'MALHARIA PAULISTA LTDA', FANTASIA = 'MALHARIA PAULISTA', TIPO = '2', "
        "SIMPLES = 'A', CNPJ = '11.222.333/0001-81', INSCRICAO = '111.222.333.444', ENDERECO = 'AV. PAULISTA', "
        "NUM_END = '1000', COMPLEMENTO = 'SALA 5', BAIRRO = 'BELA VISTA', TELEFONE = '(11) 5555-0001', "
        "COD_PAIS = '1058', EMAIL = 'compras@malharia.com.br' WHERE CODCLI = '00001'",
        "UPDATE ENTIDADE_001 SET NOME = 'JOÃO D''ÁVILA', TIPO = '1', SIMPLES = 'M', CNPJ = '123.456.789-09', "
        "INSCRICAO = ' isento ', ENDERECO = 'RUA XV DE NOVEMBRO', NUM_END = '', BAIRRO = 'CENTRO', "
        "TELEFONE = '(41) 9999-0002', COD_PAIS = '1058', EMAIL = 'joao@example.com' WHERE CODCLI = '00002'",
        "INSERT INTO ENTIDADE_001 (CODCLI, NOME, TIPO, SIMPLES, CNPJ, INSCRICAO, ENDERECO, NUM_END, BAIRRO, CEP, "
        "COD_PAIS, EMAIL) VALUES ('00004', 'GARMENT IMPORTS INC', '2', 'A', '', 'US-98-7654321', 'FIFTH AVENUE', "
        "'350', 'MANHATTAN', '99999999', '2496', '')",
        "INSERT INTO ENTIDADE_001 (CODCLI, NOME, TIPO, SIMPLES, CNPJ, INSCRICAO, ENDERECO, NUM_END, BAIRRO, CEP, "
        "COD_PAIS) VALUES ('00005', 'FIACAO FORNECEDORA S/A', '2', 'A', '22.333.444/0001-05', '222.333.444.555', "
        "'RUA DO ALGODAO', '5', 'MOOCA', '01001000', '1058')",
        "INSERT INTO ENTIDADE_001 (CODCLI, NOME, TIPO, SIMPLES, CNPJ, INSCRICAO, ENDERECO, NUM_END, BAIRRO, CEP, "
        "COD_PAIS) VALUES ('00006', 'FARMACIA CURITIBANA LTDA', '2', 'A', '44.555.666/0001-77', '90123456-78', "
        "'RUA DAS FLORES', '12', 'CENTRO', '80010000', '1058')",
        "INSERT INTO ENTIDADE_001 (CODCLI, NOME, TIPO, CNPJ_ENT) VALUES ('00009', 'CONTABILIDADE EXATA', '2', "
        "'33.444.555/0001-66')",
        "UPDATE TABTRAN_001 SET NOME = 'TRANSPORTES RAPIDO LTDA', CGC = '55.666.777/0001-88', "
        "INSCRICAO = '333.444.555.666', ENDERECO = 'RUA DO PORTO, 50', CEP = '01001000' WHERE CODIGO = '0001'",
        "INSERT INTO TABTRAN_001 (CODIGO, ATIVO, NOME, CGC, INSCRICAO, ENDERECO, BAIRRO, CEP, TELEFONE) VALUES "
        "('0002', 'S', 'EXPRESSO SUL', '66.777.888/0001-99', '444.555.666.777', 'RUA DA CARGA, 9', 'CENTRO', "
        "'80010000', '(41) 3030-3030')",
        "INSERT INTO REPRESEN_001 (CODREP, NOME, CNPJ) VALUES ('001', 'LOJA VIRTUAL DE MODA', '11.222.333/0001-81')",
        "INSERT INTO REPRESEN_001 (CODREP, NOME, CNPJ) VALUES ('002', 'REPRESENTANTE SEM CNPJ', '11.222.333/0001-00')",
        "INSERT INTO MOEDA_001 (CODMOE, DESCRICAO, TIPO, SITUACAO) VALUES (1, 'BOLETO', 2, 'C')",
        "INSERT INTO MOEDA_001 (CODMOE, DESCRICAO, TIPO, SITUACAO) VALUES (2, 'PIX', 8, 'PX')",
        "INSERT INTO MOEDA_001 (CODMOE, DESCRICAO, TIPO, SITUACAO) VALUES (3, 'TRANSFERENCIA', 9, 'TR')",
        "INSERT INTO TIPO_FISCAL_001 (CODIGO, ABREVI, DESCRICAO) VALUES ('01', '01', 'NOTA FISCAL')",
        // natures of operation
        "UPDATE NATUREZA_001 SET DESCRICAO = 'VENDA DE PRODUCAO', TP_BASE = '1', CONS_FINAL = 'N' WHERE NATUREZA = '5101'",
        "INSERT INTO NATUREZA_001 (NATUREZA, CFOP, TIPO, TP_BASE, CONS_FINAL, DESCRICAO) VALUES "
        "('5102', '5.102', 'V', '1', 'N', 'VENDA DE MERCADORIA')",
        "INSERT INTO NATUREZA_001 (NATUREZA, CFOP, TIPO, TP_BASE, CONS_FINAL, DESCRICAO) VALUES "
        "('6102', '6.102', 'V', '1', 'N', 'VENDA DE MERCADORIA')",
        "INSERT INTO NATUREZA_001 (NATUREZA, CFOP, TIPO, TP_BASE, CONS_FINAL, DESCRICAO) VALUES "
        "('6108', '6.108', 'V', '1', 'S', 'VENDA A NAO CONTRIBUINTE')",
        "INSERT INTO NATUREZA_001 (NATUREZA, CFOP, TIPO, TP_BASE, CONS_FINAL, DESCRICAO) VALUES "
        "('7101', '7.101', 'V', '1', 'N', 'VENDA DE PRODUCAO - EXPORTAÇÃO')",
        "INSERT INTO NATUREZA_001 (NATUREZA, CFOP, TIPO, TP_BASE, CONS_FINAL, DESCRICAO) VALUES "
        "('7501', '7.501', 'V', '1', 'N', 'EXPORTACAO COM FIM ESPECIFICO')",
        "INSERT INTO NATUREZA_001 (NATUREZA, CFOP, TIPO, TP_BASE, CONS_FINAL, DESCRICAO) VALUES "
        "('5202', '5.202', 'D', '1', 'N', 'DEVOLUCAO DE COMPRA')",
        // fiscal classifications, units and products
        "INSERT INTO TABFIS_001 (CODIGO, DESCRICAO, TIPO, IBPT) VALUES ('001', '6109.10.00', 'CAMISETAS', 31.45)",
        "INSERT INTO TABFIS_001 (CODIGO, DESCRICAO, TIPO, IBPT, ESP_FIS) VALUES ('002', '3004.90.99', 'MEDICAMENTOS', 10, '2')",
        "INSERT INTO TABFIS_001 (CODIGO, DESCRICAO, TIPO, UNIDADE, OBSERVACAO) VALUES ('003', '5208.12.00', 'TECIDOS', "
        "'KG', 'EXPORTACAO SEM INCIDENCIA DO ICMS')",
        "INSERT INTO TABFIS_001 (CODIGO, DESCRICAO, TIPO, IND_ESCALA, CEST, OBSERVACAO) VALUES ('004', '6201.40.00', "
        "'JAQUETAS', '2', '28.063.00', 'MERCADORIA COM CONTEUDO DE IMPORTACAO')",
        "INSERT INTO TABFIS_001 (CODIGO, DESCRICAO, TIPO) VALUES ('005', '5205.12.00', 'FIOS')",
        "INSERT INTO UNIDADE_001 (UNIDADE, ABREVIACAO, QTDE) VALUES ('PC', 'PC', 1)",
        "INSERT INTO UNIDADE_001 (UNIDADE, ABREVIACAO, QTDE) VALUES ('MT', 'M', 1)",
        "UPDATE UNIDADE_001 SET ABREVIACAO = 'KG' WHERE UNIDADE = 'KG'",
        "UPDATE PRODUTO_001 SET DESCRICAO = 'CAMISETA MALHA', CODIGO2 = 'CLI-CAM' WHERE CODIGO = 'CAM01'",
        "UPDATE PA_ITEN_001 SET BARRA = '7891234567895' WHERE CODIGO = 'CAM01' AND COR = 'AZ' AND TAM = 'P'",
        "INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO) VALUES ('CAL01', 'CALCA JEANS')",
        "INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, PESO_TALHADO) VALUES ('TEC01', 'TECIDO PLANO', 0.25)",
        "INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, CODIGO2) VALUES ('MED01', 'ANTISSEPTICO', '1234567890123')",
        "INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO) VALUES ('JAQ01', 'JAQUETA')",
        "INSERT INTO PEDIDO_001 (NUMERO, PED_CLI, ART_CLI, CONTATO) VALUES ('000777', 'PC-1234', 'ART-9', 'MARIA')",
        "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, NR_ITEM) VALUES ('000777', 1, 'CAM01', 'AZ', 'P', 10)",
    };
  }

  // An invoice line: the usual columns, then more as "COL, ..." / "value, ..." SQL pairs.
  struct Item {
    int ordem;
    std::string codigo, descricao, natureza;
    double qtde, preco;
    std::string colunas, valores;
  };
  void Itens(const std::string& fatura, const std::vector<Item>& itens) {
    for (const Item& i : itens)
      Sql("INSERT INTO NOTAITEN_001 (FATURA, ORDEM, CODIGO, DESCRICAO, NATUREZA, QTDE, PRECO, VALOR, EMPENHO, "
          "TIPO_IT" + i.colunas + ") VALUES ('" + fatura + "', " + std::to_string(i.ordem) + ", '" + i.codigo + "', '" +
          i.descricao + "', '" + i.natureza + "', " + std::to_string(i.qtde) + ", " + std::to_string(i.preco) + ", " +
          std::to_string(i.qtde * i.preco) + ", 'N', 'P'" + i.valores + ")");
  }

  struct Resultado {
    bool ok = false;
    vcl::String chave, xml;
  };
  // The invoice print dataset and the NF-e of the invoice.
  Resultado Gera(const std::string& fatura) {
    dono = std::make_unique<vcl::TComponent>(nullptr);
    auto* qryNf = new TVXQuery(dono.get());
    qryNf->SetDatabase(db.get());
    auto* qryDup = new TVXQuery(dono.get());
    qryDup->SetDatabase(db.get());
    dados = new vcl::TClientDataSet(dono.get());
    FuncaoFat::ImprimeNotaFiscal(*qryDup, *qryNf, *dados, nullptr, nullptr, fatura, "", "", FuncaoFat::tcProduto);
    Resultado r;
    r.ok = FuncaoFat::GeraNFe(kit, *dados, r.chave, r.xml);
    return r;
  }

  // The document signed with the throw-away certificate.
  static vcl::String Assina(const vcl::String& xml) {
    static const NFe::TCertificado cert(vxtest::CertificadoTeste(), vxtest::kSenhaCertificado);
    return cert.Assina(xml, "infNFe");
  }

  std::string pasta;
  TspdNFeDataSets kit;
  std::unique_ptr<vcl::TComponent> dono;
  vcl::TClientDataSet* dados = nullptr;
  vcl::TScriptedUIDriver ui;
};

// The text of the first <tag> element inside xml, tags included ("" when absent).
inline vcl::String Elemento(const vcl::String& xml, const vcl::String& tag) {
  const size_t a = xml.find("<" + tag + ">") != vcl::String::npos ? xml.find("<" + tag + ">") : xml.find("<" + tag + " ");
  if (a == vcl::String::npos) return {};
  const size_t b = xml.find("</" + tag + ">", a);
  return xml.substr(a, b + tag.size() + 3 - a);
}

// The items (<det> elements) of a document.
inline std::vector<vcl::String> Dets(const vcl::String& xml) {
  std::vector<vcl::String> r;
  for (size_t a = xml.find("<det "); a != vcl::String::npos; a = xml.find("<det ", a + 1))
    r.push_back(xml.substr(a, xml.find("</det>", a) + 6 - a));
  return r;
}
