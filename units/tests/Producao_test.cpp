// Production orders: the order's consumption sheet (GravarPCPFTOF, CarregaPCPFTOF) and the sector
// schedule forecast (GeraPrevisaoFaccao, AtualizaPrevisaoFaccao).
#include <gtest/gtest.h>

#include <map>

#include "Funcoes/Producao.h"
#include "VXQuery.h"
#include "support/negocio_base.h"
#include "vcl/clock.h"

using namespace Funcoes;

namespace {

// Order 000100 of product CAM01: grid AZ P 10+2, AZ M 5, AZ GG 3, VD P 4, VD M 0; part 01 through
// flow F1 (COR, CST, REV, ACB; REV is not forecast), part 02 through F2 (COR, CST) feeding
// step CST of part 01. Sheet lines: 1 MALHA1 (costed), 2 LINHA (not costed), 3 product GOLA on
// part 02, 4 MALHA1 in sector BRD (outside the flows) for size band GG, 5 LINHA without colour map.
const char* const kSemente[] = {
    "INSERT INTO PRODUTO_001 (CODIGO, CUSTO) VALUES ('CAM01', 0)",
    "INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, CUSTO, CODCLI, UNI_VOZUV, GRUPO) VALUES ('GOLA', 'GOLA PRONTA', 4.5, '00002', 'PC', 'G1')",
    "INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, GRUPO, CODCLI, UNI_COM, IND_TIN) VALUES ('MALHA1', 'MALHA PENTEADA', 'M1', '00001', 'KG', 1.5)",
    "INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, GRUPO, UNI_COM) VALUES ('LINHA', 'LINHA 120', 'M2', 'KG')",
    "INSERT INTO ENTIDADE_001 (CODCLI, NOME, FANTASIA) VALUES ('00001', 'FORNECEDOR MALHAS', 'MALHAS')",
    "INSERT INTO ENTIDADE_001 (CODCLI, NOME, FANTASIA) VALUES ('00002', 'GOLAS INDUSTRIA', 'GOLAS LTDA')",
    "INSERT INTO UNIDADE_001 (UNIDADE, QTDE) VALUES ('KG', 1)",
    "INSERT INTO UNIDADE_001 (UNIDADE, QTDE) VALUES ('PC', 12)",
    "INSERT INTO GRUPO_MA_001 (CODIGO, DESCRICAO, DESP) VALUES ('M1', 'MALHAS', 'S')",
    "INSERT INTO GRUPO_PA_001 (CODIGO, DESCRICAO) VALUES ('G1', 'ACESSORIOS')",
    "INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('AZ', 'AZUL')",
    "INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('VD', 'VERDE')",
    "INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('PR', 'PRETO')",
    "INSERT INTO PCPAPL_001 (CODIGO, DESCRICAO, TIPO) VALUES ('A1', 'CORPO', 'TECIDO')",
    "INSERT INTO PCPAPL_001 (CODIGO, DESCRICAO, TIPO) VALUES ('A2', 'GOLA', 'AVIAMENTO')",
    "INSERT INTO TIPO_APL_001 (CODIGO, DESCRICAO) VALUES ('01', 'FRENTE')",
    "INSERT INTO TIPO_APL_001 (CODIGO, DESCRICAO) VALUES ('02', 'GOLA')",
    "INSERT INTO CADFLUXO_001 (CODIGO, DESCRICAO, DIAS, DIAS_SEMANA, IMP_FLUXO) VALUES ('COR', 'CORTE', 2, 5, 'S')",
    "INSERT INTO CADFLUXO_001 (CODIGO, DESCRICAO, DIAS, DIAS_SEMANA, IMP_FLUXO) VALUES ('CST', 'COSTURA', 0, 6, 'S')",
    "INSERT INTO CADFLUXO_001 (CODIGO, DESCRICAO, DIAS, DIAS_SEMANA, IMP_FLUXO) VALUES ('REV', 'REVISAO', 3, 5, 'N')",
    "INSERT INTO CADFLUXO_001 (CODIGO, DESCRICAO, DIAS, DIAS_SEMANA, IMP_FLUXO) VALUES ('ACB', 'ACABAMENTO', 1, 5, 'S')",
    "INSERT INTO FLUXO_001 (CODIGO, SETOR, ORDEM) VALUES ('F1', 'COR', 1)",
    "INSERT INTO FLUXO_001 (CODIGO, SETOR, ORDEM) VALUES ('F1', 'CST', 2)",
    "INSERT INTO FLUXO_001 (CODIGO, SETOR, ORDEM) VALUES ('F1', 'REV', 3)",
    "INSERT INTO FLUXO_001 (CODIGO, SETOR, ORDEM) VALUES ('F1', 'ACB', 4)",
    "INSERT INTO FLUXO_001 (CODIGO, SETOR, ORDEM) VALUES ('F2', 'COR', 1)",
    "INSERT INTO FLUXO_001 (CODIGO, SETOR, ORDEM) VALUES ('F2', 'CST', 2)",
    "INSERT INTO FACCAO_001 (CODCLI, COR, TAM, NUMERO, CODIGO, PARTE, FLUXO, OP) VALUES ('00009', 'AZ', 'P', '000100', 'CAM01', '01', 'F1', 'COR')",
    "INSERT INTO FACCAO_001 (CODCLI, COR, TAM, NUMERO, CODIGO, PARTE, FLUXO, OP) VALUES ('00009', 'AZ', 'P', '000100', 'CAM01', '01', 'F1', 'CST')",
    "INSERT INTO FACCAO_001 (CODCLI, COR, TAM, NUMERO, CODIGO, PARTE, FLUXO, OP) VALUES ('00009', 'AZ', 'P', '000100', 'CAM01', '02', 'F2', 'COR')",
    "INSERT INTO PRO_FLUXO_001 (CODIGO, PARTE, SETOR, PARTE_REF, SETOR_REF) VALUES ('CAM01', '02', 'CST', '01', 'CST')",
    "INSERT INTO OF1_001 (NUMERO, CODIGO, DT_INICIO, DT_FINAL) VALUES ('000100', 'CAM01', '2024-03-04', '2024-03-22')",
    "INSERT INTO OF_ITEN_001 (NUMERO, CODIGO, COR, TAM, QTDE, QTDE_B) VALUES ('000100', 'CAM01', 'AZ', 'P', 10, 2)",
    "INSERT INTO OF_ITEN_001 (NUMERO, CODIGO, COR, TAM, QTDE, QTDE_B) VALUES ('000100', 'CAM01', 'AZ', 'M', 5, 0)",
    "INSERT INTO OF_ITEN_001 (NUMERO, CODIGO, COR, TAM, QTDE, QTDE_B) VALUES ('000100', 'CAM01', 'AZ', 'GG', 3, 0)",
    "INSERT INTO OF_ITEN_001 (NUMERO, CODIGO, COR, TAM, QTDE, QTDE_B) VALUES ('000100', 'CAM01', 'VD', 'P', 4, 0)",
    "INSERT INTO OF_ITEN_001 (NUMERO, CODIGO, COR, TAM, QTDE, QTDE_B) VALUES ('000100', 'CAM01', 'VD', 'M', 0, 0)",
    "INSERT INTO PCPFAIXA_001 (FAIXA, TAM01, TAM02, TAM03) VALUES ('PMG', 'P', 'M', 'G')",
    "INSERT INTO PCPFAIXA_001 (FAIXA, TAM01, TAM02) VALUES ('GG', 'GG', 'XG')",
    "INSERT INTO PCPFT2_001 (CODIGO, ID, TIPO, INSUMO, SETOR, APLICACAO, PARTE, FAIXA, CONSUMO, DEPOSITO, PRECO) VALUES ('CAM01', 1, 'M', 'MALHA1', 'COR', 'A1', '01', 'PMG', 0.5, '01', 'S')",
    "INSERT INTO PCPFT2_001 (CODIGO, ID, TIPO, INSUMO, SETOR, APLICACAO, PARTE, FAIXA, CONSUMO, DEPOSITO, PRECO) VALUES ('CAM01', 2, 'M', 'LINHA', 'CST', 'A1', '01', 'PMG', 0.1, '01', 'N')",
    "INSERT INTO PCPFT2_001 (CODIGO, ID, TIPO, INSUMO, SETOR, APLICACAO, PARTE, FAIXA, CONSUMO, DEPOSITO, PRECO) VALUES ('CAM01', 3, 'P', 'GOLA', 'CST', 'A2', '02', 'PMG', 1, '01', 'S')",
    "INSERT INTO PCPFT2_001 (CODIGO, ID, TIPO, INSUMO, SETOR, APLICACAO, PARTE, FAIXA, CONSUMO, DEPOSITO, PRECO) VALUES ('CAM01', 4, 'M', 'MALHA1', 'BRD', 'A1', '01', 'GG', 0.7, '01', 'S')",
    "INSERT INTO PCPFT2_001 (CODIGO, ID, TIPO, INSUMO, SETOR, APLICACAO, PARTE, FAIXA, CONSUMO, DEPOSITO, PRECO) VALUES ('CAM01', 5, 'M', 'LINHA', 'COR', 'A1', '01', 'PMG', 0.2, '01', 'S')",
    "INSERT INTO PCPFT3_001 (CODIGO, INSUMO, ID, COR, COR_I) VALUES ('CAM01', 'MALHA1', 1, 'AZ', 'PR')",
    "INSERT INTO PCPFT3_001 (CODIGO, INSUMO, ID, COR, COR_I) VALUES ('CAM01', 'MALHA1', 1, 'VD', 'BR')",
    "INSERT INTO PCPFT3_001 (CODIGO, INSUMO, ID, COR, COR_I) VALUES ('CAM01', 'LINHA', 2, 'AZ', 'PR')",
    "INSERT INTO PCPFT3_001 (CODIGO, INSUMO, ID, COR, COR_I) VALUES ('CAM01', 'GOLA', 3, 'AZ', 'AZ')",
    "INSERT INTO PCPFT3_001 (CODIGO, INSUMO, ID, COR, COR_I) VALUES ('CAM01', 'MALHA1', 4, 'AZ', 'PR')",
    // the highest average price is on a lot with no quantity
    "INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE, PRECO_MED) VALUES ('MALHA1', 'PR', 'L1', '01', 100, 12)",
    "INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE, PRECO_MED) VALUES ('MALHA1', 'PR', 'L2', '02', 0, 15)",
    "INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE, PRECO_MED) VALUES ('MALHA1', 'BR', 'L1', '01', 20, 11)",
    "INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE, PRECO_MED) VALUES ('LINHA', 'PR', 'L1', '01', 5, 3)",
};

}  // namespace

class ProducaoDbTest : public NegocioDbTest {
protected:
  void SetUp() override {
    vxtest::DbServerTest::SetUp();
    if (IsSkipped()) return;
    {
      auto con = Connect();
      vx_datacore::InstalaBanco(*con, "001", EsquemaProducao());
      con->DefaultTransaction().Commit();
    }
    db = NovaConexao();
    dados = std::make_unique<Funcoes::TDadosFixos>(*db);
    Funcoes::SetDadosFuncoes(dados.get());
    Funcoes::vEmpresa_Atual = "";
    Funcoes::vUsuario = "JOAO";
    for (const char* s : kSemente) Sql(s);
    Parametro("FAC", 50, "N");
    Parametro("FAC", 80, "00000");
    Parametro("FAC", 120, "I");
    vcl::SetClockSource([] { return vcl::EncodeDate(2024, 4, 1) + 0.5; });
  }
  void TearDown() override {
    vcl::SetClockSource(nullptr);
    NegocioDbTest::TearDown();
  }

  static const vx_datacore::Esquema& EsquemaProducao() {
    static const std::set<std::string> tabelas{
        "EMPRESA", "ARQLOCAL", "EMP_PARAM", "ACESSO_USUARIOS", "PESQUISA", "ANO", "PCPFTOF", "PCPFT2", "PCPFT3",
        "PCPFAIXA", "PCPAPL", "TIPO_APL", "CADCOR", "CADFLUXO", "FLUXO", "FACCAO", "FACCAO3", "MAT_ITEN",
        "MAT_RESERVA", "CO_ITEN", "TINTUR_ITEN", "MAT_MOV", "PA_ITEN", "PED_RESERVA", "PA_MOV", "CADMATTI",
        "ENTIDADE", "UNIDADE", "GRUPO_MA", "GRUPO_PA", "MATERIAL", "PRODUTO", "OF1", "OF_ITEN", "PCP_MOV",
        "PCPSEQPROC", "OPERACAO", "FAC_TEMPO", "PRO_FLUXO"};
    // Register keys that do not fit several steps per flow or several shipments per order.
    static const std::set<std::string> semChave{"FLUXO", "FACCAO", "TINTUR_ITEN"};
    static const vx_datacore::Esquema e = EsquemaDe(tabelas, semChave);
    return e;
  }

  // Rows of a query on a fresh connection (committed data), columns joined by " ": dates as
  // dd/mm, numbers with up to four decimals, null as "-".
  std::vector<std::string> Linhas(const std::string& s) {
    auto c = Connect();
    auto cur = c->Prepare(s)->Open();
    std::vector<std::string> r;
    std::vector<vcl::Variant> row;
    while (cur->Fetch(row)) {
      std::string l;
      for (auto& v : row) {
        if (!l.empty()) l += " ";
        if (v.IsNull())
          l += "-";
        else if (v.kind() == vcl::Variant::Kind::Date)
          l += vcl::FormatDateTime("dd/mm", v.AsDateTime());
        else if (v.IsNumeric())
          l += vcl::FormatFloat("0.####", v.AsFloat());
        else
          l += vcl::Trim(v.AsString());
      }
      r.push_back(l);
    }
    c->DefaultTransaction().Commit();
    return r;
  }
  std::vector<std::string> Ficha() {
    return Linhas("SELECT ID, INSUMO, PARTE, COR, COR_I, CUSTO FROM PCPFTOF_001 WHERE NUMERO = '000100'"
                  " ORDER BY ID, INSUMO, PARTE, COR");
  }
  std::vector<std::string> Previsao() {
    return Linhas("SELECT PARTE, SETOR, ORDEM, DT_INICIO, DT_FIM FROM PCP_MOV_001 WHERE NUMERO = '000100'"
                  " ORDER BY PARTE, ORDEM");
  }
};

using V = std::vector<std::string>;

TEST_P(ProducaoDbTest, GravarCopiesTheSheetByColourPartAndLine) {
  struct Caso {
    const char *fac50, *partes, *id;
    V esperado;
  } casos[] = {
      // every part: costed material at its highest average price, uncosted line 0, product at its cost,
      // line 5 without colour map left out; the old rows are gone
      {"N", "", "",
       {"1 MALHA1 01 AZ PR 15", "1 MALHA1 01 VD BR 11", "2 LINHA 01 AZ PR 0", "3 GOLA 02 AZ AZ 4,5",
        "4 MALHA1 01 AZ PR 15"}},
      // only sectors of the part's workshop flow: line 4 (sector BRD) left out
      {"S", "", "", {"1 MALHA1 01 AZ PR 15", "1 MALHA1 01 VD BR 11", "2 LINHA 01 AZ PR 0", "3 GOLA 02 AZ AZ 4,5"}},
      // given parts: the other parts' rows stay as they were; a bare code is accepted too
      {"N", "'02'", "", {"3 GOLA 02 AZ AZ 4,5", "97 VELHO 01 AZ PR 1", "98 VELHO 01 AZ PR 1", "99 VELHO 03 AZ AZ 1"}},
      {"N", "02", "", {"3 GOLA 02 AZ AZ 4,5", "97 VELHO 01 AZ PR 1", "98 VELHO 01 AZ PR 1", "99 VELHO 03 AZ AZ 1"}},
      // one line of some parts
      {"N", "'01','02'", "1",
       {"1 MALHA1 01 AZ PR 15", "1 MALHA1 01 VD BR 11", "97 VELHO 01 AZ PR 1", "98 VELHO 01 AZ PR 1",
        "99 VELHO 02 AZ AZ 1", "99 VELHO 03 AZ AZ 1"}},
      {"N", "", "98", {"97 VELHO 01 AZ PR 1", "99 VELHO 02 AZ AZ 1", "99 VELHO 03 AZ AZ 1"}},
      // a part without sheet lines: its rows are removed, nothing is added
      {"N", "'03'", "", {"97 VELHO 01 AZ PR 1", "98 VELHO 01 AZ PR 1", "99 VELHO 02 AZ AZ 1"}},
  };
  for (auto& c : casos) {
    Sql("DELETE FROM PCPFTOF_001");
    for (const char* velha : {"97, 'VELHO', '01', 'AZ', 'PR'", "98, 'VELHO', '01', 'AZ', 'PR'",
                              "99, 'VELHO', '02', 'AZ', 'AZ'", "99, 'VELHO', '03', 'AZ', 'AZ'"})
      Sql(std::string("INSERT INTO PCPFTOF_001 (NUMERO, ID, INSUMO, PARTE, COR, COR_I, CUSTO) VALUES ('000100', ") +
          velha + ", 1)");
    Parametro("FAC", 50, c.fac50);
    GravarPCPFTOF("000100", c.partes, "CAM01", c.id);
    EXPECT_EQ(Ficha(), c.esperado) << c.fac50 << " [" << c.partes << "] [" << c.id << "]";
  }
  GravarPCPFTOF("000100", "", "CAM01", "");
  // the rows written carry the line's data, situation "A" and today's date
  EXPECT_EQ(Linhas("SELECT TIPO, SETOR, APLICACAO, FAIXA, CONSUMO, DEPOSITO, SITUACAO, DATA FROM PCPFTOF_001"
                   " WHERE ID = 1 AND COR = 'VD'"),
            V{"M COR A1 PMG 0,5 01 A 01/04"});
}

TEST_P(ProducaoDbTest, GravarRejectsBadArgumentsAndUndoesAFailedRebuild) {
  Sql("INSERT INTO PCPFTOF_001 (NUMERO, ID, INSUMO, PARTE, COR, COR_I, CUSTO) VALUES ('000100', 97, 'VELHO', '01', 'AZ', 'PR', 1)");
  EXPECT_THROW(GravarPCPFTOF("000100", "", "CAM01", "1 OR 1=1"), vcl::EConvertError);
  EXPECT_THROW(GravarPCPFTOF("000100", "'01", "CAM01", ""), vcl::EDatabaseError);
  // a part code holding an apostrophe is a value, never SQL
  GravarPCPFTOF("000100", "'01'' OR ''1''=''1'", "CAM01", "");
  EXPECT_EQ(Ficha(), V{"97 VELHO 01 AZ PR 1"});

  // the third insert breaks a rule of the table: the delete and the first inserts are undone
  Sql("ALTER TABLE PCPFTOF_001 ADD CONSTRAINT CK_PCPFTOF_TESTE CHECK (CONSUMO < 0.9)");
  EXPECT_ANY_THROW(GravarPCPFTOF("000100", "", "CAM01", ""));
  db->CommitRetaining();
  EXPECT_EQ(Ficha(), V{"97 VELHO 01 AZ PR 1"});
}

TEST_P(ProducaoDbTest, CarregaExplodesByColourAndSize) {
  for (const char* s : {
           "INSERT INTO PCPFTOF_001 (NUMERO, ID, TIPO, INSUMO, SETOR, APLICACAO, PARTE, FAIXA, COR, COR_I, CONSUMO, SITUACAO) VALUES ('000100', 1, 'M', 'MALHA1', 'COR', 'A1', '01', 'PMG', 'AZ', 'PR', 0.5, 'A')",
           "INSERT INTO PCPFTOF_001 (NUMERO, ID, TIPO, INSUMO, SETOR, APLICACAO, PARTE, FAIXA, COR, COR_I, CONSUMO, SITUACAO) VALUES ('000100', 1, 'M', 'MALHA1', 'COR', 'A1', '01', 'PMG', 'VD', 'BR', 0.5, 'A')",
           "INSERT INTO PCPFTOF_001 (NUMERO, ID, TIPO, INSUMO, SETOR, APLICACAO, PARTE, FAIXA, COR, COR_I, CONSUMO, SITUACAO) VALUES ('000100', 3, 'P', 'GOLA', 'CST', 'A2', '02', 'PMG', 'AZ', 'AZ', 1, 'A')",
           "INSERT INTO PCPFTOF_001 (NUMERO, ID, TIPO, INSUMO, SETOR, APLICACAO, PARTE, FAIXA, COR, COR_I, CONSUMO, SITUACAO) VALUES ('000100', 4, 'M', 'MALHA1', 'COR', 'A1', '01', 'GG', 'AZ', 'PR', 0.7, 'A')",
           // left out: input colour "*****" or empty, unknown application, size band unknown
           "INSERT INTO PCPFTOF_001 (NUMERO, ID, TIPO, INSUMO, SETOR, APLICACAO, PARTE, FAIXA, COR, COR_I, CONSUMO) VALUES ('000100', 5, 'M', 'LINHA', 'COR', 'A1', '01', 'PMG', 'AZ', '*****', 0.2)",
           "INSERT INTO PCPFTOF_001 (NUMERO, ID, TIPO, INSUMO, SETOR, APLICACAO, PARTE, FAIXA, COR, COR_I, CONSUMO) VALUES ('000100', 6, 'M', 'LINHA', 'COR', 'A1', '01', 'PMG', 'AZ', '', 0.2)",
           "INSERT INTO PCPFTOF_001 (NUMERO, ID, TIPO, INSUMO, SETOR, APLICACAO, PARTE, FAIXA, COR, COR_I, CONSUMO) VALUES ('000100', 7, 'M', 'LINHA', 'COR', 'ZZ', '01', 'PMG', 'AZ', 'PR', 0.2)",
           "INSERT INTO PCPFTOF_001 (NUMERO, ID, TIPO, INSUMO, SETOR, APLICACAO, PARTE, FAIXA, COR, COR_I, CONSUMO) VALUES ('000100', 8, 'M', 'LINHA', 'COR', 'A1', '01', 'XX', 'AZ', 'PR', 0.2)",
           "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, ORDEM) VALUES ('CAM01', 'AZ', 'P', '01', '', '1', 1, 3)",
           "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES ('GOLA', 'AZ', 'U', '01', '', '1', 8)",
           "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES ('GOLA', 'AZ', 'U', '02', '', '1', 5)",
           "INSERT INTO CADMATTI_001 (CODIGO2, CODIGO) VALUES ('MALHA1', 'CRU1')",
           "INSERT INTO MAT_RESERVA_001 (NUMERO, CODIGO, COR, DEPOSITO, QTDE) VALUES ('000100', 'MALHA1', 'PR', '01', 7)",
           "INSERT INTO MAT_RESERVA_001 (NUMERO, CODIGO, COR, DEPOSITO, QTDE) VALUES ('000200', 'MALHA1', 'PR', '01', 3)",
           "INSERT INTO MAT_RESERVA_001 (NUMERO, CODIGO, COR, DEPOSITO, QTDE) VALUES ('000300', 'MALHA1', 'PR', '02', 4)",
           "INSERT INTO CO_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, QTDE, QTDE_B, SITUACAO) VALUES ('C00001', 1, 'MALHA1', 'PR', 50, 10, 'A')",
           "INSERT INTO CO_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, QTDE, QTDE_B, SITUACAO) VALUES ('C00001', 2, 'MALHA1', 'PR', 30, 0, 'B')",
           "INSERT INTO TINTUR_ITEN_001 (FLUXO, NUMERO, COR, CODIGO, CODIGO2, PESO_LIQUIDO, PESO_RETORNO, SITUACAO) VALUES ('T1', 'T00001', 'PR', 'CRU1', 'MALHA1', 25, 5, 'A')",
           "INSERT INTO TINTUR_ITEN_001 (FLUXO, NUMERO, COR, CODIGO, CODIGO2, PESO_LIQUIDO, PESO_RETORNO, SITUACAO) VALUES ('T1', 'T00002', 'PR', 'CRU1', 'MALHA1', 40, 0, 'B')",
           "INSERT INTO MAT_MOV_001 (ORDEM, CODIGO, COR, OPERACAO, TP_MOV, NUM_DOCTO, GRUPO, QTDE) VALUES (1, 'MALHA1', 'PR', 'S', 'BC', '000100/1', '01', 6)",
           "INSERT INTO MAT_MOV_001 (ORDEM, CODIGO, COR, OPERACAO, TP_MOV, NUM_DOCTO, GRUPO, QTDE) VALUES (2, 'MALHA1', 'PR', 'S', 'BC', '000100/2', '02', 1)",
           "INSERT INTO MAT_MOV_001 (ORDEM, CODIGO, COR, OPERACAO, TP_MOV, NUM_DOCTO, GRUPO, QTDE) VALUES (3, 'MALHA1', 'PR', 'S', 'BC', '000200', '01', 9)",
           "INSERT INTO MAT_MOV_001 (ORDEM, CODIGO, COR, OPERACAO, TP_MOV, NUM_DOCTO, GRUPO, QTDE) VALUES (4, 'MALHA1', 'PR', 'E', 'BC', '000100', '01', 50)",
           "INSERT INTO PED_RESERVA_001 (NUMERO, CODIGO, COR, DEPOSITO, QTDE) VALUES ('000100', 'GOLA', 'AZ', '01', 2)",
           "INSERT INTO PED_RESERVA_001 (NUMERO, CODIGO, COR, DEPOSITO, QTDE) VALUES ('P00009', 'GOLA', 'AZ', '02', 1)",
           "INSERT INTO PA_MOV_001 (ORDEM, CODIGO, COR, TAMANHO, OPERACAO, TP_MOV, NUM_DOCTO, QTDE) VALUES (1, 'GOLA', 'AZ', 'U', 'S', 'BC', '000100', 1)",
           "INSERT INTO FACCAO3_001 (NUMERO, CODIGO, COR, TAM, PARTE, OP, MOV, QUANT) VALUES ('000100', 'CAM01', 'AZ', 'P', '01', 'COR', 1, 6)",
           "INSERT INTO FACCAO3_001 (NUMERO, CODIGO, COR, TAM, PARTE, OP, MOV, QUANT) VALUES ('000100', 'CAM01', 'AZ', 'P', '01', 'COR', 2, 4)",
           "INSERT INTO FACCAO3_001 (NUMERO, CODIGO, COR, TAM, PARTE, OP, MOV, QUANT) VALUES ('000100', 'CAM01', 'AZ', 'M', '02', 'CST', 1, 3)",
       })
    Sql(s);

  TVXQuery q;
  q.SetDatabase(db.get());
  auto linhas = [&](const char* modo, const char* parte, const char* setores, const char* op, const char* depositos,
                    const char* mov, const char* grupos, const char* tipo) {
    CarregaPCPFTOF(modo, "000100", parte, setores, op, depositos, mov, grupos, tipo, q);
    V r;
    for (; !q.Eof(); q.Next())
      r.push_back(q.FieldByName("ID")->AsString() + " " + q.FieldByName("INSUMO")->AsString() + " " +
                  q.FieldByName("COR")->AsString() + " " + q.FieldByName("TAM")->AsString() + " " +
                  vcl::FormatFloat("0.##", q.FieldByName("QTDE")->AsFloat()) + " " +
                  vcl::FormatFloat("0.##", q.FieldByName("CONSUMO_TOTAL")->AsFloat()));
    return r;
  };
  struct Caso {
    const char *modo, *parte, *setores, *op, *depositos, *mov, *grupos, *tipo;
    V esperado;
  } casos[] = {
      {"O", "", "", "", "", "", "", "",
       {"1 MALHA1 VD P 4 2", "1 MALHA1 AZ M 5 2,5", "1 MALHA1 AZ P 12 6", "3 GOLA AZ M 5 5", "3 GOLA AZ P 12 12",
        "4 MALHA1 AZ GG 3 2,1"}},
      {"O", "", "", "", "", "", "", "M",
       {"1 MALHA1 VD P 4 2", "1 MALHA1 AZ M 5 2,5", "1 MALHA1 AZ P 12 6", "4 MALHA1 AZ GG 3 2,1"}},
      {"O", "02", "", "", "", "", "", "", {"3 GOLA AZ M 5 5", "3 GOLA AZ P 12 12"}},
      {"O", "", "CST", "", "", "", "", "", {"3 GOLA AZ M 5 5", "3 GOLA AZ P 12 12"}},
      {"O", "", "'COR','CST'", "", "", "", "M1", "", {"1 MALHA1 VD P 4 2", "1 MALHA1 AZ M 5 2,5", "1 MALHA1 AZ P 12 6", "4 MALHA1 AZ GG 3 2,1"}},
      {"O", "01' OR '1'='1", "", "", "", "", "", "", {}},
      // workshop returns
      {"F", "", "", "", "", "", "", "", {"1 MALHA1 AZ P 10 5", "3 GOLA AZ M 3 3"}},
      {"F", "", "", "", "", "1", "", "", {"1 MALHA1 AZ P 6 3", "3 GOLA AZ M 3 3"}},
      {"F", "", "", "CST", "", "", "", "", {"3 GOLA AZ M 3 3"}},
      {"F", "01", "", "", "", "", "", "", {"1 MALHA1 AZ P 10 5"}},
  };
  for (auto& c : casos)
    EXPECT_EQ(linhas(c.modo, c.parte, c.setores, c.op, c.depositos, c.mov, c.grupos, c.tipo), c.esperado)
        << c.modo << " [" << c.parte << "] [" << c.setores << "] [" << c.op << "] [" << c.mov << "] [" << c.grupos
        << "] [" << c.tipo << "]";

  // the figures of one material row and one product row
  auto campos = [&](const std::vector<const char*>& nomes) {
    std::string r;
    for (auto n : nomes) {
      auto f = q.FindField(n);
      r += (r.empty() ? "" : "|") + (f ? vcl::Trim(f->AsString()) : std::string("?"));
    }
    return r;
  };
  const std::vector<const char*> material{"TAMANHOS", "GRUPOAPL", "DESCAPL", "DESCSETOR", "DESCCOR", "DESCCOR_I",
                                          "DESCPARTE", "NOME", "FANTASIA", "DESCRICAO", "UNI_COM", "IND_TIN",
                                          "QTDE_UNI", "DESC_GRUPO", "DESP", "CONS_UNIT", "ORDCOR", "MALHA",
                                          "QTDE_EST", "QTDE_RES", "QTDE_COM", "QTDE_TIN", "QTDE_BAI",
                                          "QTDE_BAI_SUBS", "CUSTO", "QTDE_RES_OUT", "QTDE_EST_PROD"};
  CarregaPCPFTOF("O", "000100", "", "COR", "", "", "", "", "M", q);
  q.Next();
  q.Next();  // 1 MALHA1 AZ P
  EXPECT_EQ(campos(material), "*P*M*G*" + std::string(21, '*') + "|TECIDO|CORPO|CORTE|AZUL|PRETO|FRENTE|FORNECEDOR MALHAS|"
                              "FORNECEDOR MALHAS|MALHA PENTEADA|KG|1,5|1|MALHAS|S|0,6|3|CRU1|100|7|40|20|7|0|12|7|?");
  // deposits narrow stock and other orders' reservations; the part narrows the issues
  CarregaPCPFTOF("O", "000100", "01", "", "", "02", "", "", "M", q);
  q.Next();
  q.Next();
  EXPECT_EQ(campos({"INSUMO", "TAM", "QTDE_EST", "QTDE_RES_OUT", "QTDE_BAI"}), "MALHA1|P|0|4|6");
  CarregaPCPFTOF("O", "000100", "", "", "", "'01','09'", "", "", "P", q);
  EXPECT_EQ(campos({"INSUMO", "TAM", "NOME", "DESCRICAO", "UNI_COM", "IND_TIN", "QTDE_UNI", "DESC_GRUPO", "DESP",
                    "QTDE_EST_PROD", "QTDE_RES_PROD", "QTDE_BAI_PROD", "QTDE_BAI_SUBS_PROD", "QTDE_RES_OUT_PROD",
                    "CUSTO_PROD"}),
            "GOLA|M|GOLAS LTDA|GOLA PRONTA|PC|0|12|ACESSORIOS||8|2|1|0||4,5");

  EXPECT_THROW(CarregaPCPFTOF("X", "000100", "", "", "", "", "", "", "", q), vcl::EDatabaseError);
  EXPECT_THROW(CarregaPCPFTOF("O", "000100", "", "'CORT", "", "", "", "", "", q), vcl::EDatabaseError);
  EXPECT_THROW(CarregaPCPFTOF("F", "000100", "", "", "", "", "1 OR 1=1", "", "", q), vcl::EConvertError);
}

// Forecast fixture: 24 pieces; part 01 sews 10 min + 6 min at 50 % per piece, so with 480 working
// minutes a day (2400 a week) its sewing takes 24 * 22 / 480 = 1.1 days -> 2 days (Mon-Sat).
class PrevisaoDbTest : public ProducaoDbTest {
protected:
  void SetUp() override {
    ProducaoDbTest::SetUp();
    if (IsSkipped()) return;
    for (const char* s : {
             "INSERT INTO OPERACAO_001 (CODIGO, TEMPO_TOTAL) VALUES ('OP1', 10)",
             "INSERT INTO OPERACAO_001 (CODIGO, TEMPO_TOTAL) VALUES ('OP2', 6)",
             "INSERT INTO PCPSEQPROC_001 (PRODUTO, PARTE, GRUPO, OPERACAO, PERC) VALUES ('CAM01', '01', 'CST', 'OP1', 100)",
             "INSERT INTO PCPSEQPROC_001 (PRODUTO, PARTE, GRUPO, OPERACAO, PERC) VALUES ('CAM01', '01', 'CST', 'OP2', 50)",
             "INSERT INTO FAC_TEMPO_001 (CODCLI, MINUTOS) VALUES ('00000', 2400)",
         })
      Sql(s);
  }
};

TEST_P(PrevisaoDbTest, GeraChainsTheStepsOfEachPart) {
  struct Caso {
    const char* modo;
    bool tempos;
    V esperado;
  } casos[] = {
      // forward from the start date (Mon 04/03): the parts run in parallel
      {"I", true,
       {"01 COR 1 04/03 06/03", "01 CST 2 06/03 08/03", "01 ACB 4 08/03 11/03", "02 COR 1 04/03 06/03",
        "02 CST 2 06/03 06/03"}},
      // without working minutes the sewing step has no length
      {"I", false,
       {"01 COR 1 04/03 06/03", "01 CST 2 06/03 06/03", "01 ACB 4 06/03 07/03", "02 COR 1 04/03 06/03",
        "02 CST 2 06/03 06/03"}},
      // forward from today (Mon 01/04)
      {"D", true,
       {"01 COR 1 01/04 03/04", "01 CST 2 03/04 05/04", "01 ACB 4 05/04 08/04", "02 COR 1 01/04 03/04",
        "02 CST 2 03/04 03/04"}},
      // backwards from the final date (Fri 22/03); part 02 ends when sewing of part 01 starts
      {"F", true,
       {"01 COR 1 15/03 19/03", "01 CST 2 19/03 21/03", "01 ACB 4 21/03 22/03", "02 COR 1 15/03 19/03",
        "02 CST 2 19/03 19/03"}},
      {"N", true, {}},
      {"X", true, {}},
  };
  for (auto& c : casos) {
    Sql("DELETE FROM PCP_MOV_001");
    Sql(c.tempos ? "UPDATE FAC_TEMPO_001 SET CODCLI = '00000'" : "UPDATE FAC_TEMPO_001 SET CODCLI = '99999'");
    Parametro("FAC", 120, c.modo);
    GeraPrevisaoFaccao("000100", "CAM01");
    EXPECT_EQ(Previsao(), c.esperado) << c.modo << " " << c.tempos;
  }
  Parametro("FAC", 120, "I");
  GeraPrevisaoFaccao("000100", "CAM01");
  auto r = Linhas("SELECT CODIGO, QTDE, DIAS, SITUACAO, USUARIO FROM PCP_MOV_001 WHERE PARTE = '01' AND SETOR = 'ACB'");
  EXPECT_EQ(r, V{"CAM01 24 1 A JOAO"});

  // a second call only adds the parts opened since
  Sql("INSERT INTO FACCAO_001 (CODCLI, COR, TAM, NUMERO, CODIGO, PARTE, FLUXO, OP) VALUES ('00009', 'AZ', 'P', '000100', 'CAM01', '03', 'F2', 'COR')");
  Sql("UPDATE PCP_MOV_001 SET DT_FIM = '2024-05-31' WHERE PARTE = '01' AND SETOR = 'ACB'");
  GeraPrevisaoFaccao("000100", "CAM01");
  EXPECT_EQ(Previsao(), (V{"01 COR 1 04/03 06/03", "01 CST 2 06/03 08/03", "01 ACB 4 08/03 31/05",
                           "02 COR 1 04/03 06/03", "02 CST 2 06/03 06/03", "03 COR 1 04/03 06/03",
                           "03 CST 2 06/03 06/03"}));
}

TEST_P(PrevisaoDbTest, GeraWithoutGridUsesTheOrderDatesAndRefusesAZeroShare) {
  // an order whose grid is not filled yet still starts on its own date
  Sql("DELETE FROM OF_ITEN_001");
  Parametro("FAC", 120, "I");
  GeraPrevisaoFaccao("000100", "CAM01");
  EXPECT_EQ(Previsao(), (V{"01 COR 1 04/03 06/03", "01 CST 2 06/03 06/03", "01 ACB 4 06/03 07/03",
                           "02 COR 1 04/03 06/03", "02 CST 2 06/03 06/03"}));

  // an operation with a zero share would divide by zero: an error and nothing written
  Sql("DELETE FROM PCP_MOV_001");
  Sql("UPDATE PCPSEQPROC_001 SET PERC = 0 WHERE OPERACAO = 'OP2'");
  try {
    GeraPrevisaoFaccao("000100", "CAM01");
    ADD_FAILURE() << "no error";
  } catch (const vcl::EDatabaseError& e) {
    EXPECT_EQ(e.Message,
              "Sequência de processos do produto CAM01, parte 01, setor CST tem operação com percentual zero.");
  }
  db->CommitRetaining();
  EXPECT_EQ(Previsao(), V{});
}

TEST_P(PrevisaoDbTest, AtualizaMovesTheStoredSteps) {
  Parametro("FAC", 120, "I");
  GeraPrevisaoFaccao("000100", "CAM01");
  Sql("UPDATE OF1_001 SET DT_INICIO = '2024-03-11', DT_FINAL = '2024-03-29'");
  struct Caso {
    const char* modo;
    V esperado;
  } casos[] = {
      {"N", {"01 COR 1 04/03 06/03", "01 CST 2 06/03 08/03", "01 ACB 4 08/03 11/03", "02 COR 1 04/03 06/03",
             "02 CST 2 06/03 06/03"}},
      // forward: the stored days only, the time study is ignored
      {"I", {"01 COR 1 11/03 13/03", "01 CST 2 13/03 13/03", "01 ACB 4 13/03 14/03", "02 COR 1 11/03 13/03",
             "02 CST 2 13/03 13/03"}},
      {"D", {"01 COR 1 01/04 03/04", "01 CST 2 03/04 03/04", "01 ACB 4 03/04 04/04", "02 COR 1 01/04 03/04",
             "02 CST 2 03/04 03/04"}},
      // backwards with the time study; part 02 ends when the moved sewing of part 01 starts
      {"F", {"01 COR 1 22/03 26/03", "01 CST 2 26/03 28/03", "01 ACB 4 28/03 29/03", "02 COR 1 22/03 26/03",
             "02 CST 2 26/03 26/03"}},
  };
  for (auto& c : casos) {
    Parametro("FAC", 120, c.modo);
    AtualizaPrevisaoFaccao("000100");
    EXPECT_EQ(Previsao(), c.esperado) << c.modo;
  }
}

VX_DB_SERVERS(ProducaoDbTest);
VX_DB_SERVERS(PrevisaoDbTest);
