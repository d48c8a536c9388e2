#include "FuncaoFat/NotaFiscal.h"

#include <cmath>
#include <memory>

#include "FuncaoFat/Comum.h"
#include "FuncaoFat/FormataNFe.h"
#include "Funcoes/Arquivos.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Login.h"
#include "Funcoes/Negocio.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Sql.h"
#include "VXQuery.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/report.h"

namespace FuncaoFat {

thread_local int IDescAddNFE = 0;
thread_local int IBarraCli = 0;

using namespace Funcoes;
using namespace Funcoes::negocio;
using detalhe::Bruto;

namespace {

// One field of the printed lines: name, kind ('s' text, 'f' float, 'i' integer, 'd' date,
// 'm' text blob, 'b' blob), text length, and either the select expression of its column (read
// under the field's name) or the working column it is taken from (none: computed).
struct Campo {
  const char* nome;
  char tipo;
  int tamanho;
  const char* sql;
  const char* fonte;
};

const Campo kCampos[] = {
    {"NOTA_FATURA", 's', 7, "NOTA.FATURA", nullptr},
    {"NOTA_SERIE", 's', 3, "NOTA.SERIE", nullptr},
    {"NOTA_PLACA", 's', 10, "NOTA.PLACA", nullptr},
    {"NOTA_DT_EMISSAO", 'd', 0, "NOTA.DT_EMISSAO", nullptr},
    {"NOTA_DT_SAIDA", 'd', 0, "NOTA.DT_SAIDA", nullptr},
    {"NOTA_TIPFAT", 's', 1, "NOTA.TIPFAT", nullptr},
    {"NOTA_VALOR", 'f', 0, "NOTA.VALOR", nullptr},
    {"NOTA_DESCONTO", 'f', 0, "NOTA.DESCONTO", nullptr},
    {"NOTA_BASE_CALC", 'f', 0, "NOTA.BASE_CALC", nullptr},
    {"NOTA_ALIQUOTA", 'f', 0, "NOTA.ALIQUOTA", nullptr},
    {"NOTA_NATUREZA", 's', 7, "NOTA.NATUREZA", nullptr},
    {"NOTA_CFOP", 's', 8, "NATUREZA.CFOP", nullptr},
    {"NOTA_NATUREZA_DESC", 's', 60, "NATUREZA.DESCRICAO", nullptr},
    {"NOTA_NATUREZA_TP_BASE", 's', 1, "NATUREZA.TP_BASE", nullptr},
    {"NOTA_NATUREZA_TIPO", 's', 1, "NATUREZA.TIPO", nullptr},
    {"NOTA_VOLUMES", 'i', 0, "NOTA.VOLUMES", nullptr},
    {"NOTA_ESPECIE", 's', 25, "NOTA.ESPECIE", nullptr},
    {"NOTA_NR_VOLUMES", 's', 20, "NOTA.NR_VOLUMES", nullptr},
    {"NOTA_CODCLI", 's', 5, "NOTA.CODCLI", nullptr},
    {"NOTA_TRANSPORT", 's', 3, "NOTA.TRANSPORT", nullptr},
    {"NOTA_REDESP", 's', 4, "NOTA.REDESP", nullptr},
    {"NOTA_CIF", 's', 1, "NOTA.CIF", nullptr},
    {"NOTA_REDESP_CIF", 's', 1, "NOTA.REDESP_CIF", nullptr},
    {"NOTA_PECAS", 'f', 0, "NOTA.PECAS", nullptr},
    {"NOTA_BASE_IPI", 'f', 0, "NOTA.BASE_IPI", nullptr},
    {"NOTA_VAL_IPI", 'f', 0, "NOTA.VAL_IPI", nullptr},
    {"NOTA_VAL_ICMS", 'f', 0, "NOTA.VAL_ICMS", nullptr},
    {"NOTA_VAL_FRETE", 'f', 0, "NOTA.VAL_FRETE", nullptr},
    {"NOTA_VAL_PIS", 'f', 0, "NOTA.VAL_PIS", nullptr},
    {"NOTA_VAL_COFINS", 'f', 0, "NOTA.VAL_COFINS", nullptr},
    {"NOTA_VAL_SEGURO", 'f', 0, "NOTA.VAL_SEGURO", nullptr},
    {"NOTA_VAL_IMPORT", 'f', 0, "NOTA.VAL_IMPORT", nullptr},
    {"NOTA_DESPESAS", 'f', 0, "NOTA.DESPESAS", nullptr},
    {"NOTA_VAL_PRODUTOS", 'f', 0, "NOTA.VAL_PRODUTOS", nullptr},
    {"NOTA_VAL_DESONERA", 'f', 0, "NOTA.VAL_DESONERA", nullptr},
    {"NOTA_PESOL", 'f', 0, "NOTA.PESOL", nullptr},
    {"NOTA_PESOB", 'f', 0, "NOTA.PESOB", nullptr},
    {"NOTA_MENSAGEM", 'm', 0, "NOTA.MENSAGEM", nullptr},
    {"NOTA_OBS", 'm', 0, "NOTA.OBS", nullptr},
    {"NOTA_DOCTO", 's', 15, "NOTA.DOCTO", nullptr},
    {"NOTA_DOCTO2", 's', 17, "NOTA.DOCTO2", nullptr},
    {"NOTA_VAL_SUBST", 'f', 0, "NOTA.VAL_SUBST", nullptr},
    {"NOTA_BASE_SUBST", 'f', 0, "NOTA.BASE_SUBST", nullptr},
    {"NOTA_MARCA", 's', 30, "NOTA.MARCA", nullptr},
    {"NOTA_LOTE_NFE", 's', 6, "NOTA.LOTE_NFE", nullptr},
    {"NOTA_CHAVE_NFE", 's', 45, "NOTA.CHAVE_NFE", nullptr},
    {"NOTA_RECIBO_NFE", 's', 15, "NOTA.RECIBO_NFE", nullptr},
    {"NOTA_PROTOCOLO_NFE", 's', 15, "NOTA.PROTOCOLO_NFE", nullptr},
    {"NOTA_DEV", 's', 9, "NOTA.NOTA_DEV", nullptr},
    {"NOTA_VAL_FCP", 'f', 0, "NOTA.VAL_FCP", nullptr},
    {"NOTA_VAL_ICMS_REMET", 'f', 0, "NOTA.VAL_ICMS_REMET", nullptr},
    {"NOTA_VAL_ICMS_DEST", 'f', 0, "NOTA.VAL_ICMS_DEST", nullptr},
    {"ITEM_CODIGO", 's', 25, "NOTAITEN.CODIGO", nullptr},
    {"ITEM_CODIGO2", 's', 15, nullptr, "PRODUTO_CODIGO2"},
    {"ITEM_CODIGO_ORIG", 's', 15, nullptr, "ITEM_CODIGO"},
    {"ITEM_PEDIDO", 's', 12, "NOTAITEN.PEDIDO", nullptr},
    {"ITEM_DATA_MVTO", 'd', 0, "NOTAITEN.DATA_MVTO", nullptr},
    {"ITEM_ORDEM", 'i', 0, "NOTAITEN.ORDEM", nullptr},
    {"ITEM_PRECO", 'f', 0, "NOTAITEN.PRECO", nullptr},
    {"ITEM_QTDE", 'f', 0, "NOTAITEN.QTDE", nullptr},
    {"ITEM_QTDE_TRIB", 'f', 0, "NOTAITEN.QTDE_TRIB", nullptr},
    {"ITEM_VALOR", 'f', 0, "NOTAITEN.VALOR", nullptr},
    {"ITEM_TAMANHO", 's', 4, "NOTAITEN.TAMANHO", nullptr},
    {"ITEM_COR", 's', 12, "NOTAITEN.COR", nullptr},
    {"ITEM_TIPO", 's', 1, "NOTAITEN.TIPO", nullptr},
    {"ITEM_EMPENHO", 's', 1, "NOTAITEN.EMPENHO", nullptr},
    {"ITEM_TIPO_IT", 's', 1, "NOTAITEN.TIPO_IT", nullptr},
    {"ITEM_CLA_FIS", 's', 3, "NOTAITEN.CLA_FIS", nullptr},
    {"ITEM_UNIDADE", 's', 3, "NOTAITEN.UNIDADE", nullptr},
    {"ITEM_UNIDADE_ABV", 's', 6, "UNIDADE.ABREVIACAO", nullptr},
    {"ITEM_UNI_TRIB", 's', 6, "UNIDADE.UNI_TRIB", nullptr},
    {"ITEM_UNI_QTDE", 'f', 0, "UNIDADE.QTDE", nullptr},
    {"ITEM_DESCRICAO", 's', 200, "NOTAITEN.DESCRICAO", nullptr},
    {"ITEM_DESCRICAO2", 's', 100, nullptr, nullptr},
    {"ITEM_DESC_COR", 's', 30, "CADCOR.DESCRICAO", nullptr},
    {"ITEM_NOTA_CLIENTE", 's', 9, "NOTAITEN.NOTA_CLIENTE", nullptr},
    {"ITEM_LOTE", 's', 15, "NOTAITEN.LOTE", nullptr},
    {"ITEM_PACK", 's', 15, "PED_ITEN.DESC_PACK", nullptr},
    {"ITEM_VOLUMES", 'f', 0, "NOTAITEN.VOLUMES", nullptr},
    {"ITEM_NATUREZA", 's', 10, "NOTAITEN.NATUREZA", nullptr},
    {"ITEM_CFOP", 's', 8, "NAT_ITEN.CFOP", nullptr},
    {"ITEM_COMP_BASE_ICMS", 's', 4, "NAT_ITEN.COMP_BASE_ICMS", nullptr},
    {"ITEM_DESC_NAT", 's', 50, "NAT_ITEN.DESCRICAO", nullptr},
    {"ITEM_NAT_CONS_FINAL", 's', 1, "NAT_ITEN.CONS_FINAL", nullptr},
    {"ITEM_TRIB_IPI", 's', 3, "NOTAITEN.TRIB_IPI", nullptr},
    {"ITEM_BASE_IPI", 'f', 0, "NOTAITEN.BASE_IPI", nullptr},
    {"ITEM_PERC_IPI", 'f', 0, "NOTAITEN.PERC_IPI", nullptr},
    {"ITEM_TRIB_PIS", 's', 3, "NOTAITEN.TRIB_PIS", nullptr},
    {"ITEM_BASE_PIS", 'f', 0, "NOTAITEN.BASE_PIS", nullptr},
    {"ITEM_PERC_PIS", 'f', 0, "NOTAITEN.PERC_PIS", nullptr},
    {"ITEM_TRIB_COFINS", 's', 3, "NOTAITEN.TRIB_COFINS", nullptr},
    {"ITEM_BASE_COFINS", 'f', 0, "NOTAITEN.BASE_COFINS", nullptr},
    {"ITEM_PERC_COFINS", 'f', 0, "NOTAITEN.PERC_COFINS", nullptr},
    {"ITEM_BASE_II", 'f', 0, "NOTAITEN.BASE_II", nullptr},
    {"ITEM_PERC_II", 'f', 0, "NOTAITEN.PERC_II", nullptr},
    {"ITEM_CLA_TRIB", 's', 3, "NOTAITEN.CLA_TRIB", nullptr},
    {"ITEM_BASE_ICMS", 'f', 0, "NOTAITEN.BASE_ICMS", nullptr},
    {"ITEM_PERC_ICMS", 'f', 0, "NOTAITEN.PERC_ICMS", nullptr},
    {"ITEM_VAL_ICMS", 'f', 0, nullptr, nullptr},
    {"ITEM_CLA_FIS_ICMS", 's', 1, "TABFIS.ICMS", nullptr},
    {"ITEM_CLA_FIS_DESC", 's', 20, "TABFIS.DESCRICAO", nullptr},
    {"ITEM_CLA_FIS_IBPT", 'f', 0, "TABFIS.IBPT", nullptr},
    {"ITEM_CLA_FIS_UN", 's', 6, "TABFIS.UNIDADE", nullptr},
    {"ITEM_CLA_FIS_CEST", 's', 10, "TABFIS.CEST", nullptr},
    {"ITEM_CLA_FIS_IND_ESCALA", 's', 1, "TABFIS.IND_ESCALA", nullptr},
    {"ITEM_CLA_FIS_EXTIPI", 's', 3, "TABFIS.EXTIPI", nullptr},
    {"ITEM_CLA_FIS_ESP_FIS", 's', 2, "TABFIS.ESP_FIS", nullptr},
    {"ITEM_CLA_TRIB_DESC", 's', 120, "TABTRI.DESCRICAO", nullptr},
    {"ITEM_CLA_TRIB_OBS", 's', 120, "TABFIS.OBSERVACAO", nullptr},
    {"ITEM_PERC_ST", 'f', 0, "NOTAITEN.PERC_ST", nullptr},
    {"ITEM_PERC_RED", 'f', 0, "NOTAITEN.PERC_RED", nullptr},
    {"ITEM_BASE_ST", 'f', 0, "NOTAITEN.BASE_ST", nullptr},
    {"ITEM_VALOR_ST", 'f', 0, "NOTAITEN.VALOR_ST", nullptr},
    {"ITEM_VALOR_ST_FCP", 'f', 0, "NOTAITEN.VALOR_ST_FCP", nullptr},
    {"ITEM_PERC_DIF", 'f', 0, "NOTAITEN.PERC_DIF", nullptr},
    {"ITEM_VALOR_DIF", 'f', 0, "NOTAITEN.VALOR_DIF", nullptr},
    {"ITEM_PED_OBS", 's', 50, "PED_ITEN.OBSERVACAO", nullptr},
    {"ITEM_PED_QTDE_ORIG", 'f', 0, "PED_ITEN.QTDE_ORIG", nullptr},
    {"ITEM_DESC_EMB", 's', 30, "CAIXA.DESCRICAO", nullptr},
    {"ITEM_BARRA", 's', 13, nullptr, "PA_ITEN_BARRA"},
    {"ITEM_BARRACLI", 's', 25, nullptr, "PA_ITEN_BARRACLI"},
    {"ITEM_ORIGEM", 's', 2, "NOTAITEN.ORIGEM", nullptr},
    {"ITEM_ORD_PED", 'i', 0, "NOTAITEN.ORD_PED", nullptr},
    {"ITEN_INSTRUCAO", 'b', 0, nullptr, nullptr},
    {"ITEM_NR_ITEM", 'i', 0, "PED_ITEN.NR_ITEM", nullptr},
    {"ITEM_DESCONTO", 'f', 0, "NOTAITEN.DESCONTO", nullptr},
    {"ITEM_CHAVE_REF", 's', 44, "NOTAITEN.CHAVE_REF", nullptr},
    {"ITEM_VAL_FCP", 'f', 0, "NOTAITEN.VAL_FCP", nullptr},
    {"ITEM_VAL_ICMS_REMET", 'f', 0, "NOTAITEN.VAL_ICMS_REMET", nullptr},
    {"ITEM_VAL_ICMS_DEST", 'f', 0, "NOTAITEN.VAL_ICMS_DEST", nullptr},
    {"REPRESEN_CNPJ", 's', 18, "REPRESEN.CNPJ", nullptr},
    {"REPRESEN_NOME", 's', 40, "REPRESEN.NOME", nullptr},
    {"REPRESEN_CODREP", 's', 5, "REPRESEN.CODREP", nullptr},
    {"CLIENTE_NOME", 's', 80, "CLIENTE.NOME", nullptr},
    {"CLIENTE_FANTASIA", 's', 80, "CLIENTE.FANTASIA", nullptr},
    {"CLIENTE_CODCLI", 's', 5, "CLIENTE.CODCLI", nullptr},
    {"CLIENTE_CNPJ", 's', 18, "CLIENTE.CNPJ", nullptr},
    {"CLIENTE_ENDERECO", 's', 50, "CLIENTE.ENDERECO", nullptr},
    {"CLIENTE_NUM_END", 's', 15, "CLIENTE.NUM_END", nullptr},
    {"CLIENTE_COMPLEMENTO", 's', 50, "CLIENTE.COMPLEMENTO", nullptr},
    {"CLIENTE_CEP", 's', 8, "CLIENTE.CEP", nullptr},
    {"CLIENTE_TELEFONE", 's', 18, "CLIENTE.TELEFONE", nullptr},
    {"CLIENTE_INSCRICAO", 's', 18, "CLIENTE.INSCRICAO", nullptr},
    {"CLIENTE_FAX", 's', 15, "CLIENTE.FAX", nullptr},
    {"CLIENTE_BAIRRO", 's', 20, "CLIENTE.BAIRRO", nullptr},
    {"CLIENTE_NOMCEP", 's', 30, "CID_CLIENTE.NOME_CID", nullptr},
    {"CLIENTE_ESTCEP", 's', 2, "CID_CLIENTE.COD_EST", nullptr},
    {"CLIENTE_END_ENT", 's', 50, "CLIENTE.END_ENT", nullptr},
    {"CLIENTE_CEP_ENT", 's', 8, "CLIENTE.CEP_ENT", nullptr},
    {"CLIENTE_ENT_BAIRRO", 's', 35, "CLIENTE.BAIRRO_ENT", nullptr},
    {"CLIENTE_ENT_NOMCEP", 's', 30, "CID_CLIENTE_ENT.NOME_CID", nullptr},
    {"CLIENTE_ENT_ESTCEP", 's', 2, "CID_CLIENTE_ENT.COD_EST", nullptr},
    {"CLIENTE_ENT_CNPJ", 's', 18, "CLIENTE.CNPJ_ENT", nullptr},
    {"CLIENTE_ENT_INSC", 's', 18, "CLIENTE.INSC_ENT", nullptr},
    {"CLIENTE_ENT_CODMUN", 's', 7, "CID_CLIENTE_ENT.COD_CID", nullptr},
    {"CLIENTE_END_COB", 's', 50, "CLIENTE.END_COB", nullptr},
    {"CLIENTE_CEP_COB", 's', 8, "CLIENTE.CEP_COB", nullptr},
    {"CLIENTE_COB_NOMCEP", 's', 30, "CID_CLIENTE_COB.NOME_CID", nullptr},
    {"CLIENTE_COB_ESTCEP", 's', 2, "CID_CLIENTE_COB.COD_EST", nullptr},
    {"CLIENTE_COB_BAIRRO", 's', 30, "CLIENTE.BAIRRO_COB", nullptr},
    {"CLIENTE_COB_CNPJ", 's', 18, "CLIENTE.CNPJ_COB", nullptr},
    {"CLIENTE_COB_INSC", 's', 18, "CLIENTE.INSC_COB", nullptr},
    {"CLIENTE_ST_INSC", 's', 18, "CLIENTE.INSC_EST", nullptr},
    {"CLIENTE_SUFRAMA", 's', 15, "CLIENTE.SUFRAMA", nullptr},
    {"CLIENTE_CODUF", 's', 2, "EST_CLIENTE.CODIGO", nullptr},
    {"CLIENTE_FCP", 'f', 0, "EST_CLIENTE.PERC_FCP", nullptr},
    {"CLIENTE_ALIQ_INT", 'f', 0, "EST_CLIENTE.ALIQ_INT", nullptr},
    {"CLIENTE_ALIQUOTA", 'f', 0, "EST_CLIENTE.ALIQUOTA", nullptr},
    {"CLIENTE_CODMUN", 's', 7, "CID_CLIENTE.COD_CID", nullptr},
    {"CLIENTE_COD_PAIS", 's', 4, "CLIENTE.COD_PAIS", nullptr},
    {"CLIENTE_NOME_PAIS", 's', 30, "PAIS.NOME_PAIS", nullptr},
    {"CLIENTE_EMAIL", 's', 50, "CLIENTE.EMAIL", nullptr},
    {"EMI_FCP", 'f', 0, "EST_EMI.PERC_FCP", nullptr},
    {"PEDIDO_PED_CLI", 's', 12, "PEDIDO.PED_CLI", nullptr},
    {"PEDIDO_ART_CLI", 's', 50, "PEDIDO.ART_CLI", nullptr},
    {"PEDIDO_CONTATO", 's', 50, "PEDIDO.CONTATO", nullptr},
    {"PEDIDO_RIS", 's', 12, "PEDIDO.RIS", nullptr},
    {"PEDIDO_DESCONTO", 's', 30, "PEDIDO.DESCONTO", nullptr},
    {"PEDIDO_COND_PAGTO", 's', 36, nullptr, "COND_PAGTO"},
    {"PEDIDO_MOEDA", 's', 2, "PEDIDO.MOEDA", nullptr},
    {"TRANSP_CODIGO", 's', 3, "TRANSP.CODIGO", nullptr},
    {"TRANSP_NOME", 's', 50, "TRANSP.NOME", nullptr},
    {"REDESP_NOME", 's', 50, "REDESP.NOME", nullptr},
    {"REDESP_CODIGO", 's', 3, "REDESP.CODIGO", nullptr},
    {"TRANSP_CGC", 's', 18, "TRANSP.CGC", nullptr},
    {"TRANSP_INSCRICAO", 's', 18, "TRANSP.INSCRICAO", nullptr},
    {"TRANSP_ENDERECO", 's', 50, "TRANSP.ENDERECO", nullptr},
    {"TRANSP_CEP", 's', 8, "TRANSP.CEP", nullptr},
    {"TRANS_NOMCEP", 's', 30, "CID_TRANSP.NOME_CID", nullptr},
    {"TRANSP_ESTCEP", 's', 2, "CID_TRANSP.COD_EST", nullptr},
    {"TRANSP_TELEFONE", 's', 15, "TRANSP.TELEFONE", nullptr},
    {"REDESP_CEP", 's', 8, "REDESP.CEP", nullptr},
    {"REDESP_ENDERECO", 's', 50, "REDESP.ENDERECO", nullptr},
    {"REDESP_BAIRRO", 's', 50, "REDESP.BAIRRO", nullptr},
    {"REDESP_INSCRICAO", 's', 18, "REDESP.INSCRICAO", nullptr},
    {"REDESP_CGC", 's', 18, "REDESP.CGC", nullptr},
    {"REDESP_TELEFONE", 's', 15, "REDESP.TELEFONE", nullptr},
    {"REDESP_NOMCEP", 's', 30, "CID_REDESP.NOME_CID", nullptr},
    {"REDESP_ESTCEP", 's', 2, "CID_REDESP.COD_EST", nullptr},
    {"PRODUTO_CODIGO2", 's', 25, "PRODUTO.CODIGO2", nullptr},
    {"PRODUTO_DESCRICAO2", 's', 100, "PRODUTO.DESCRICAO2", nullptr},
    {"PRODUTO_COMPRI", 'f', 0, "PRODUTO.COMPRI", nullptr},
    {"PRODUTO_QTDE_EMB", 'f', 0, "PRODUTO.QUANT", nullptr},
    {"PRODUTO_PESO", 'f', 0, "PRODUTO.PESO_TALHADO", nullptr},
    {"PRODUTO_DT_PRODUCAO", 'd', 0, "PRODUTO.DT_PRODUCAO", nullptr},
    {"MATERIAL_DESCRICAO2", 's', 100, "MATERIAL.DESCRICAO2", nullptr},
    {"MATERIAL_PESO", 'f', 0, "MATERIAL.PESO", nullptr},
};

// Working columns of the query besides the fields.
const char* const kTrabalho[][2] = {
    {"TABTAM.ACRESCIMO", "ITEM_ORDTAM"},
    {"COALESCE(CAIXA.PESO, 1)", "EMB_PESO"},
    {"EST_CLIENTE.INSCRICAO", "CLIENTE_ST_INSC_UF"},
    {"PEDIDO.PGTO", "COND_PAGTO"},
    {"PA_ITEN.PA_ITEN_BARRA", "PA_ITEN_BARRA"},
    {"PA_ITEN.PA_ITEN_BARRACLI", "PA_ITEN_BARRACLI"},
    {"MATERIAL.CODIGO2", "MATERIAL_CODIGO2"},
    {"REDUCAO_FCP.PERC_FCP", "REDUCAO_PERC_FCP"},
    {"REDUCAO_FCP.ALIQ_INT", "REDUCAO_ALIQ_INT"},
    {"REDUCAO_FCP.ALIQ_ST", "REDUCAO_ALIQ_ST"},
};

// Fields summed when a row merges into a line.
const char* const kSomados[] = {
    "ITEM_VALOR", "ITEM_QTDE", "ITEM_QTDE_TRIB", "ITEM_VOLUMES", "ITEM_BASE_IPI", "ITEM_BASE_PIS",
    "ITEM_BASE_COFINS", "ITEM_BASE_ICMS", "ITEM_BASE_ST", "ITEM_VALOR_ST", "ITEM_VALOR_ST_FCP", "ITEM_VALOR_DIF",
    "ITEM_DESCONTO", "ITEM_VAL_FCP", "ITEM_VAL_ICMS_REMET", "ITEM_VAL_ICMS_DEST",
};

// The fields a row must match to merge into a line, and the option that keeps each apart
// (0: always the row's own value).
const std::pair<const char*, int> kChave[] = {
    {"ITEM_ORDEM", 7},      {"ITEM_CODIGO", 0}, {"ITEM_COR", 1},       {"ITEM_TAMANHO", 2},
    {"ITEM_DESCRICAO", 0},  {"ITEM_PEDIDO", 4}, {"ITEM_NOTA_CLIENTE", 0}, {"ITEM_PERC_ICMS", 0},
    {"ITEM_PERC_IPI", 0},   {"ITEM_LOTE", 5},   {"ITEM_PACK", 6},
};

struct Opcoes {
  explicit Opcoes(const String& s) : texto(s) {}
  bool operator()(int posicao) const { return int(texto.size()) >= posicao && texto[size_t(posicao - 1)] == 'S'; }
  String texto;
};

String Junta(const char* tabela, const char* alias, const String& condicao) {
  return " LEFT OUTER JOIN " + DBLocal(tabela) + " " + alias + " ON (" + condicao + ")";
}

String SqlNota(const Opcoes& op) {
  String s = "SELECT ";
  bool primeiro = true;
  auto coluna = [&](const String& expr, const String& nome) {
    s += (primeiro ? "" : ", ") + expr + " AS " + nome;
    primeiro = false;
  };
  for (auto& c : kCampos)
    if (c.sql) coluna(c.sql, c.nome);
  for (auto& t : kTrabalho) coluna(t[0], t[1]);
  const String reducao = DBLocal("REDUCAO");
  s += " FROM " + DBLocal("NOTA") + " NOTA" +
       Junta("NOTAITEN", "NOTAITEN", "NOTA.FATURA = NOTAITEN.FATURA") +
       Junta("PRODUTO", "PRODUTO", "NOTAITEN.CODIGO = PRODUTO.CODIGO") +
       Junta("MATERIAL", "MATERIAL", "NOTAITEN.CODIGO = MATERIAL.CODIGO") +
       Junta("NATUREZA", "NATUREZA", "NOTA.NATUREZA = NATUREZA.NATUREZA") +
       Junta("NATUREZA", "NAT_ITEN", "NOTAITEN.NATUREZA = NAT_ITEN.NATUREZA") +
       Junta("TABFIS", "TABFIS", "NOTAITEN.CLA_FIS = TABFIS.CODIGO") +
       Junta("TABTRI", "TABTRI", "NOTAITEN.CLA_TRIB = TABTRI.CODIGO AND TABTRI.TIPO = 'IC'") +
       Junta("TABTAM", "TABTAM", "NOTAITEN.TAMANHO = TABTAM.TAM") +
       Junta("ENTIDADE", "CLIENTE", "NOTA.CODCLI = CLIENTE.CODCLI") +
       Junta("CADCEP", "CEP_CLIENTE", "CLIENTE.CEP = CEP_CLIENTE.CEP") +
       Junta("CADCEP", "CEP_CLIENTE_ENT", "CLIENTE.CEP_ENT = CEP_CLIENTE_ENT.CEP") +
       Junta("CADCEP", "CEP_CLIENTE_COB", "CLIENTE.CEP_COB = CEP_CLIENTE_COB.CEP") +
       Junta("CIDADE", "CID_CLIENTE", "CID_CLIENTE.COD_CID = CEP_CLIENTE.COD_CID") +
       Junta("CIDADE", "CID_CLIENTE_ENT", "CID_CLIENTE_ENT.COD_CID = CEP_CLIENTE_ENT.COD_CID") +
       Junta("CIDADE", "CID_CLIENTE_COB", "CID_CLIENTE_COB.COD_CID = CEP_CLIENTE_COB.COD_CID") +
       Junta("TABUF", "EST_CLIENTE", "CID_CLIENTE.COD_EST = EST_CLIENTE.SIGLA_EST") +
       Junta("TABUF", "EST_EMI", "EST_EMI.SIGLA_EST = :UF_EMITENTE") +
       Junta("TABTRAN", "TRANSP", "NOTA.TRANSPORT = TRANSP.CODIGO") +
       Junta("CADCEP", "CEP_TRANSP", "TRANSP.CEP = CEP_TRANSP.CEP") +
       Junta("CIDADE", "CID_TRANSP", "CID_TRANSP.COD_CID = CEP_TRANSP.COD_CID") +
       Junta("TABTRAN", "REDESP", "NOTA.REDESP = REDESP.CODIGO") +
       Junta("CADCEP", "CEP_REDESP", "REDESP.CEP = CEP_REDESP.CEP") +
       Junta("CIDADE", "CID_REDESP", "CID_REDESP.COD_CID = CEP_REDESP.COD_CID") +
       Junta("PEDIDO", "PEDIDO", "NOTAITEN.PEDIDO = PEDIDO.NUMERO") +
       Junta("REPRESEN", "REPRESEN", "NOTA.CODREP = REPRESEN.CODREP") +
       Junta("PAIS", "PAIS", "CLIENTE.COD_PAIS = PAIS.COD_PAIS") +
       // One rule of mode 6 or 7 at most, so that no line is read twice.
       Junta("REDUCAO", "REDUCAO_FCP",
             "NOTAITEN.CLA_FIS = REDUCAO_FCP.TABFIS AND CID_CLIENTE.COD_EST = REDUCAO_FCP.ESTADO"
             " AND CLIENTE.TIPO = REDUCAO_FCP.TIPO AND CLIENTE.SIMPLES = REDUCAO_FCP.TRIBUTACAO"
             " AND REDUCAO_FCP.TP_OPER = NATUREZA.TIPO AND REDUCAO_FCP.MOD_CALC = (SELECT MIN(R2.MOD_CALC) FROM " +
                 reducao +
                 " R2 WHERE R2.TABFIS = REDUCAO_FCP.TABFIS AND R2.ESTADO = REDUCAO_FCP.ESTADO"
                 " AND R2.TIPO = REDUCAO_FCP.TIPO AND R2.TRIBUTACAO = REDUCAO_FCP.TRIBUTACAO"
                 " AND R2.TP_OPER = REDUCAO_FCP.TP_OPER AND R2.MOD_CALC IN ('6', '7'))") +
       " LEFT OUTER JOIN (SELECT CODIGO, COR, TAM, TIPO, MAX(BARRA) AS PA_ITEN_BARRA,"
       " MAX(BARRACLI) AS PA_ITEN_BARRACLI FROM " + DBLocal("PA_ITEN") +
       " GROUP BY CODIGO, COR, TAM, TIPO) PA_ITEN ON (PA_ITEN.CODIGO = NOTAITEN.CODIGO"
       " AND PA_ITEN.COR = NOTAITEN.COR AND PA_ITEN.TAM = NOTAITEN.TAMANHO AND PA_ITEN.TIPO = '1'"
       " AND NOTAITEN.TIPO_IT = 'P')" +
       Junta("PED_ITEN", "PED_ITEN",
             "NOTAITEN.PEDIDO = PED_ITEN.NUMERO AND NOTAITEN.CODIGO = PED_ITEN.CODIGO"
             " AND NOTAITEN.COR = PED_ITEN.COR AND NOTAITEN.TAMANHO = PED_ITEN.TAM"
             " AND NOTAITEN.ORD_PED = PED_ITEN.ORDEM") +
       Junta("CADCOR", "CADCOR", "NOTAITEN.COR = CADCOR.COR") +
       Junta("CAIXA", "CAIXA", "PED_ITEN.EMBALAGEM = CAIXA.CODIGO") +
       Junta("UNIDADE", "UNIDADE", "NOTAITEN.UNIDADE = UNIDADE.UNIDADE") +
       " WHERE NOTA.FATURA = :FATURA"
       " ORDER BY NOTAITEN.EMPENHO, " + String(op(3) ? "NOTAITEN.CODIGO" : "NOTAITEN.ORDEM") +
       (op(1) ? ", NOTAITEN.COR" : "") + (op(2) ? ", TABTAM.ACRESCIMO" : "") +
       // Lines of one position: the subtotal after the line it closes.
       ", NOTAITEN.TIPO";
  return s;
}

void DefineDados(vcl::TClientDataSet& dados) {
  dados.Close();
  dados.Fields().Clear();
  dados.FieldDefs().Clear();
  for (auto& c : kCampos) {
    switch (c.tipo) {
      case 's': dados.FieldDefs().Add(c.nome, vcl::ftString, c.tamanho); break;
      case 'f': dados.FieldDefs().Add(c.nome, vcl::ftFloat); break;
      case 'i': dados.FieldDefs().Add(c.nome, vcl::ftInteger); break;
      case 'd': dados.FieldDefs().Add(c.nome, vcl::ftDate); break;
      case 'm': dados.FieldDefs().Add(c.nome, vcl::ftMemo); break;
      default: dados.FieldDefs().Add(c.nome, vcl::ftBlob); break;
    }
  }
  dados.CreateDataSet();
}

// The query's row as the fill reads it.
class Linha {
public:
  explicit Linha(TVXQuery& q) : q_(q) {}
  vcl::Variant V(const char* coluna) const { return q_.FieldByName(coluna)->Value(); }
  String S(const char* coluna) const { return q_.FieldByName(coluna)->AsString(); }
  double F(const char* coluna) const { return q_.FieldByName(coluna)->AsFloat(); }

private:
  TVXQuery& q_;
};

String CodigoImpresso(const Linha& r, int tipoCodigo) {
  switch (tipoCodigo) {
    case tcProduto: return r.S("NOTA_TIPFAT") == "T" ? r.S("ITEM_COR") : r.S("ITEM_CODIGO");
    case tcCliente: {
      const String tipoIt = r.S("ITEM_TIPO_IT");
      if (tipoIt == "P") return r.S("PRODUTO_CODIGO2");
      if (tipoIt == "M" && !vcl::Trim(r.S("MATERIAL_CODIGO2")).empty()) return r.S("MATERIAL_CODIGO2");
      return r.S("ITEM_CODIGO");
    }
    case tcBarraCliente: return r.S("PA_ITEN_BARRACLI");
    default: return {};
  }
}

// The printed description and the additional line text.
std::pair<String, String> DescricaoImpressa(const Linha& r, const Opcoes& op) {
  const bool produto = r.S("ITEM_TIPO_IT") == "P";
  String desc = op(8) ? r.S(produto ? "PRODUTO_DESCRICAO2" : "MATERIAL_DESCRICAO2") : r.S("ITEM_DESCRICAO");
  String adicional;
  int64_t pacotes = 0;
  if (IDescAddNFE == 1 || IBarraCli == 1) {
    double peso = r.F("EMB_PESO");
    if (peso <= 0) peso = 1;
    pacotes = int64_t(std::ceil(r.F("ITEM_QTDE") / peso));
  }
  if (IDescAddNFE == 1) {
    const String segunda = r.S(produto ? "PRODUTO_DESCRICAO2" : "MATERIAL_DESCRICAO2");
    if (!vcl::Trim(segunda).empty() && !op(8)) adicional = segunda + "\\";
    if (produto && !r.S("ITEM_PED_OBS").empty()) desc += " - " + r.S("ITEM_PED_OBS");
    const String caixa = r.S("ITEM_DESC_EMB");
    if (!caixa.empty() && pacotes > 0) desc += " - " + vcl::IntToStr(pacotes) + " " + caixa;
  }
  if (IBarraCli == 1 && !vcl::Trim(r.S("PA_ITEN_BARRACLI")).empty())
    adicional = vcl::Trim(adicional + " " + r.S("PA_ITEN_BARRACLI"));
  // Message lines keep their value kind in the colour and their subtotal flag in the size: the
  // options describe goods lines only.
  if (r.S("ITEM_EMPENHO") == "N") {
    if (op(1)) desc += " - " + r.S("ITEM_COR") + "-" + r.S("ITEM_DESC_COR");
    if (op(2)) desc += " - " + r.S("ITEM_TAMANHO");
    if (op(5)) desc += " - Lote: " + r.S("ITEM_LOTE");
    if (op(6)) desc += " - " + r.S("ITEM_PACK");
  }
  return {desc, adicional};
}

double IcmsDaLinha(const Linha& r) {
  return vcl::StrToFloat(FormatFloatC("0.00", r.F("ITEM_BASE_ICMS") / 100 * r.F("ITEM_PERC_ICMS")));
}

String Primeiros15(const String& s) { return vcl::Copy(vcl::Trim(s), 1, 15); }

double PositivoOu(double primeiro, double segundo) { return primeiro > 0 ? primeiro : segundo; }

// Text fields keep their first characters, as many as their size.
void Atribui(vcl::TField* f, const vcl::Variant& v) {
  if (!v.IsNull() && f->DataType() == vcl::ftString) f->SetAsString(v.AsString());
  else f->SetAsVariant(v);
}

void NovaLinha(vcl::TClientDataSet& dados, const Linha& r, const String& codigo, const String& desc,
               const String& adicional) {
  dados.Append();
  for (auto& c : kCampos) {
    if (!c.sql && !c.fonte) continue;
    Atribui(dados.FieldByName(c.nome), r.V(c.sql ? c.nome : c.fonte));
  }
  auto set = [&](const char* campo, const vcl::Variant& v) { Atribui(dados.FieldByName(campo), v); };
  set("ITEM_CODIGO", codigo);
  set("ITEM_DESCRICAO", desc);
  set("ITEM_DESCRICAO2", adicional);
  set("ITEM_VAL_ICMS", IcmsDaLinha(r));
  set("NOTA_RECIBO_NFE", Primeiros15(r.S("NOTA_RECIBO_NFE")));
  set("NOTA_PROTOCOLO_NFE", Primeiros15(r.S("NOTA_PROTOCOLO_NFE")));
  if (r.V("ITEM_CLA_FIS_IND_ESCALA").IsNull()) set("ITEM_CLA_FIS_IND_ESCALA", String("0"));
  const String inscUf = r.S("CLIENTE_ST_INSC_UF");
  if (!vcl::Trim(inscUf).empty()) set("CLIENTE_ST_INSC", inscUf);
  set("CLIENTE_FCP", PositivoOu(r.F("REDUCAO_PERC_FCP"), r.F("CLIENTE_FCP")));
  set("CLIENTE_ALIQ_INT", PositivoOu(r.F("REDUCAO_ALIQ_INT"), r.F("CLIENTE_ALIQ_INT")));
  set("CLIENTE_ALIQUOTA", PositivoOu(r.F("REDUCAO_ALIQ_ST"), r.F("CLIENTE_ALIQUOTA")));
  // The instruction picture is optional: a failure leaves the field empty.
  try {
    String imagem;
    if (vcl::TryReadFileBytes(BuscaArquivo(codigo, "", tpInstrucao), imagem))
      dados.FieldByName("ITEN_INSTRUCAO")->SetAsString(imagem);
  } catch (const std::exception&) {
  }
  dados.Post();
}

void SomaNaLinha(vcl::TClientDataSet& dados, const Linha& r) {
  dados.Edit();
  for (const char* c : kSomados) {
    auto* f = dados.FieldByName(c);
    f->SetAsFloat(f->AsFloat() + r.F(c));
  }
  auto* icms = dados.FieldByName("ITEM_VAL_ICMS");
  icms->SetAsFloat(icms->AsFloat() + IcmsDaLinha(r));
  // A line whose quantities cancel out keeps its unit price.
  const double qtde = dados.FieldByName("ITEM_QTDE")->AsFloat();
  if (qtde != 0) dados.FieldByName("ITEM_PRECO")->SetAsFloat(dados.FieldByName("ITEM_VALOR")->AsFloat() / qtde);
  dados.Post();
}

void Preenche(vcl::TClientDataSet& dados, TVXQuery& q, const Opcoes& op, int tipoCodigo) {
  dados.EmptyDataSet();
  String chaves;
  for (auto& [campo, opcao] : kChave) chaves += (chaves.empty() ? "" : ";") + String(campo);
  const Linha r(q);
  for (q.First(); !q.Eof(); q.Next()) {
    const String codigo = CodigoImpresso(r, tipoCodigo);
    const auto [desc, adicional] = DescricaoImpressa(r, op);
    std::vector<vcl::Variant> valores;
    for (auto& [campo, opcao] : kChave) {
      const String c = campo;
      if (c == "ITEM_CODIGO") valores.emplace_back(codigo);
      else if (c == "ITEM_DESCRICAO") valores.emplace_back(desc);
      else if (opcao == 0 || op(opcao)) valores.push_back(r.V(campo));
      else valores.push_back(dados.IsEmpty() ? vcl::Variant() : dados.FieldByName(campo)->Value());
    }
    if (!dados.IsEmpty() && dados.Locate(chaves, valores))
      SomaNaLinha(dados, r);
    else
      NovaLinha(dados, r, codigo, desc, adicional);
  }
}

// ---------------------------------------------------------------- report variables

const char kCR[] = "\r";
const char kLF[] = "\n";

void Variavel(vcl::TprCustomReport& rel, const String& nome, const String& valor) {
  rel.Variables().AddVariable(nome)->SetAsString(valor);
}

void Variaveis(vcl::TprCustomReport& rel, TVXQuery& qryNf, TVXQuery& qryDuplicatas, const String& fatura) {
  TVXDatabase& db = *qryNf.Database();
  const bd::Parametros f{{"F", fatura}};

  String obs, trib = " ", cods;
  auto fiscal = bd::Abre(
      db,
      "SELECT ITEM.CLA_FIS, TABFIS.DESC_FIS, TABFIS.OBSERVACAO, ITEM.CLA_TRIB, TABTRI.DESCRICAO AS DESC_TRIB,"
      " SUM(ITEM.VALOR) AS VALOR FROM " + DBLocal("NOTAITEN") + " ITEM"
      " LEFT OUTER JOIN (SELECT CODIGO, DESCRICAO AS DESC_FIS,"
      " CAST(SUBSTRING(OBSERVACAO FROM 1 FOR 1000) AS VARCHAR(1000)) AS OBSERVACAO FROM " + DBLocal("TABFIS") +
      ") TABFIS ON (TABFIS.CODIGO = ITEM.CLA_FIS)"
      " LEFT OUTER JOIN " + DBLocal("TABTRI") + " TABTRI ON (TABTRI.CODIGO = ITEM.CLA_TRIB)"
      " WHERE ITEM.FATURA = :F AND ITEM.EMPENHO = 'N'"
      " GROUP BY ITEM.CLA_FIS, TABFIS.DESC_FIS, TABFIS.OBSERVACAO, ITEM.CLA_TRIB, TABTRI.DESCRICAO"
      " ORDER BY ITEM.CLA_FIS, ITEM.CLA_TRIB, TABTRI.DESCRICAO",
      f);
  for (auto& l : fiscal.Linhas) {
    const String claFis = Bruto(l[0]), nota = Bruto(l[2]), claTrib = Bruto(l[3]);
    if (!nota.empty() && obs.find(nota + ".") == String::npos) obs += nota + "." + kLF + kCR;
    if (trib.find(" " + claFis + " - ") == String::npos)
      trib += claFis + " - " + Bruto(l[1]) + " - R$ " + vcl::FormatFloat("0.00", Num(l[5])) + kLF + kCR + " ";
    if (cods.find(claTrib + " - ") == String::npos) cods += claTrib + " - " + Bruto(l[4]) + kLF + kCR;
  }
  Variavel(rel, "vFiscObs", obs);
  Variavel(rel, "vFiscTrib", trib);
  Variavel(rel, "vTribCod", cods);

  String naturezas, descricoes, valores;
  auto nat = bd::Abre(db,
                      "SELECT ITEM.NATUREZA, SUM(ITEM.VALOR) AS VALOR, NATUREZA.DESCRICAO FROM " +
                          DBLocal("NOTAITEN") + " ITEM INNER JOIN " + DBLocal("NATUREZA") +
                          " NATUREZA ON (NATUREZA.NATUREZA = ITEM.NATUREZA)"
                          " WHERE ITEM.FATURA = :F AND ITEM.EMPENHO = 'N'"
                          " GROUP BY ITEM.NATUREZA, NATUREZA.DESCRICAO ORDER BY ITEM.NATUREZA",
                      f);
  for (auto& l : nat.Linhas) {
    naturezas += Bruto(l[0]) + kCR;
    descricoes += Bruto(l[2]) + kCR;
    valores += vcl::FormatFloat("#,##0.00", Num(l[1])) + kCR;
  }
  Variavel(rel, "vNaturezas", naturezas);
  Variavel(rel, "vDescNat", descricoes);
  Variavel(rel, "vValNat", valores);

  // Orders in the order of their first line.
  auto ped = bd::Abre(db,
                      "SELECT NOTAITEN.PEDIDO, PEDIDO.PED_CLI, PEDIDO.ART_CLI, PEDIDO.RIS FROM " + DBLocal("NOTA") +
                          " NOTA INNER JOIN " + DBLocal("NOTAITEN") + " NOTAITEN ON (NOTAITEN.FATURA = NOTA.FATURA)"
                          " LEFT OUTER JOIN " + DBLocal("PEDIDO") + " PEDIDO ON (PEDIDO.NUMERO = NOTAITEN.PEDIDO)"
                          " WHERE NOTA.FATURA = :F AND NOTAITEN.EMPENHO = 'N'"
                          " GROUP BY NOTAITEN.PEDIDO, PEDIDO.PED_CLI, PEDIDO.ART_CLI, PEDIDO.RIS"
                          " ORDER BY MIN(NOTAITEN.ORDEM)",
                      f);
  String pedidos[4];
  for (size_t i = 0; i < ped.Linhas.size(); ++i) {
    const auto& l = ped.Linhas[i];
    const String numero = Bruto(l[0]);
    if (i == 0) {
      for (int k = 0; k < 4; ++k) pedidos[k] = Bruto(l[size_t(k)]);
    } else if (!numero.empty() && pedidos[0].find(numero) == String::npos) {
      for (int k = 0; k < 4; ++k) pedidos[k] += " - " + Bruto(l[size_t(k)]);
    }
  }
  Variavel(rel, "vPedidos", pedidos[0]);
  Variavel(rel, "vPedidosCliente", pedidos[1]);
  Variavel(rel, "vArtCliente", pedidos[2]);
  Variavel(rel, "vRIS", pedidos[3]);

  Variavel(rel, "vDadosAdicionais", vcl::Trim(qryNf.FieldByName("NOTA_MENSAGEM")->AsString()));

  qryDuplicatas.Close();
  if (!qryDuplicatas.Database()) qryDuplicatas.SetDatabase(&db);
  qryDuplicatas.SQL().Clear();
  qryDuplicatas.SQL().SetText("SELECT * FROM " + DBLocal("RECEBER") +
                              " RECEBER WHERE FATURA = :F AND STATUS = 'N' ORDER BY ORIGINAL");
  qryDuplicatas.ParamByName("F")->SetAsString(fatura);
  qryDuplicatas.Open();
  int n = 0;
  for (qryDuplicatas.First(); !qryDuplicatas.Eof(); qryDuplicatas.Next()) {
    const String i = vcl::IntToStr(++n);
    auto campo = [&](const char* c) { return qryDuplicatas.FieldByName(c); };
    Variavel(rel, "vDuplicata" + i, campo("NUMERO")->AsString());
    Variavel(rel, "vDupVencto" + i, campo("DT_VENCTO")->AsString());
    Variavel(rel, "vDupVenctoOrig" + i, campo("ORIGINAL")->AsString());
    rel.Variables().AddVariable("vDupValor" + i)->SetAsDouble(campo("VALOR2")->AsFloat());
    Variavel(rel, "vDupSituacao" + i, campo("SITUACAO")->AsString());
    const String banco = campo("BANCO")->AsString();
    Variavel(rel, "vBanco" + i,
             banco + " - " + Busca_Valor("CADBAN", "BANCO", "NOME_BANCO", TextoSQL(banco), true, true).AsString());
  }
}

vcl::TprCustomReport& Exige(vcl::TprCustomReport* r) {
  if (!r) throw vcl::Exception("Componente de relatório não informado para o layout da nota fiscal.");
  return *r;
}

}  // namespace

void ImprimeNotaFiscal(TVXQuery& QryDuplicatas, TVXQuery& QryNf, vcl::TClientDataSet& Dados,
                       vcl::TprTxReport* TxReport, vcl::TprReport* Report, const String& Fatura, const String& Opcoes,
                       const String& Layout, int TipoCodigo) {
  const struct Opcoes op(Opcoes);
  QryNf.Close();
  QryDuplicatas.Close();
  if (!QryNf.Database()) QryNf.SetDatabase(&DadosFuncoes().Database());
  QryNf.SQL().Clear();
  QryNf.SQL().SetText(SqlNota(op));
  QryNf.ParamByName("FATURA")->SetAsString(Fatura);
  QryNf.ParamByName("UF_EMITENTE")->SetAsString(CampoEmpresa(*QryNf.Database(), "EMP_ESTADO"));
  QryNf.Open();
  QryNf.First();
  DefineDados(Dados);
  Preenche(Dados, QryNf, op, TipoCodigo);
  if (Layout.empty()) return;

  vcl::TprCustomReport& modelo =
      Layout.find("WNOTA") != String::npos ? Exige(Report) : static_cast<vcl::TprCustomReport&>(Exige(TxReport));
  vcl::TprCustomReport& variaveis =
      vcl::Copy(Layout, 1, 4) == "NOTA" ? static_cast<vcl::TprCustomReport&>(Exige(TxReport)) : Exige(Report);
  modelo.ClearTemplate();
  modelo.LoadTemplateFromFile(CaminhoTemplate("Layout", Layout + vcl::Trim(DadosFuncoes().EmpPat())), false);
  modelo.Variables().Clear();
  Variaveis(variaveis, QryNf, QryDuplicatas, Fatura);
}

}  // namespace FuncaoFat
