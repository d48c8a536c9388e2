// Import of positional text files into the company tables, the in-memory dataset and the stock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ClassesArquivo.h"
#include "support/estoque_base.h"
#include "vcl/clock.h"
#include "vcl/memds.h"

using namespace vcl;

class ClassesArquivoTest : public EstoqueDbTest {
protected:
  void SetUp() override {
    EstoqueDbTest::SetUp();
    if (IsSkipped()) return;
    SetClockSource([] { return EncodeDate(2024, 3, 10) + 0.5; });
    pasta = std::filesystem::temp_directory_path() / ("vx-importa-" + std::to_string(::getpid()));
    std::filesystem::create_directories(pasta);
  }
  void TearDown() override {
    SetClockSource(nullptr);
    std::filesystem::remove_all(pasta);
    EstoqueDbTest::TearDown();
  }
  // A line of fixed-width columns: each value padded to its width, the last one as it is.
  static std::string Colunas(const std::vector<std::pair<std::string, int>>& campos) {
    std::string r;
    for (size_t i = 0; i < campos.size(); ++i) {
      r += campos[i].first;
      if (i + 1 < campos.size()) r += std::string(size_t(std::max(0, campos[i].second - int(campos[i].first.size()))), ' ');
    }
    return r;
  }
  // A row of the header's widths.
  using Cabecalho = std::vector<std::pair<std::string, int>>;
  static std::string Linha(Cabecalho c, const std::vector<std::string>& valores) {
    for (size_t i = 0; i < c.size(); ++i) c[i].first = valores[i];
    return Colunas(c);
  }
  // Writes the file (lines joined by CR LF, as given: bytes) and, when not empty, its ".Blob".
  std::string Arquivo(const std::string& nome, const std::vector<std::string>& linhas, const std::string& blob = "") {
    const auto caminho = pasta / nome;
    std::ofstream(caminho, std::ios::binary) << [&] {
      std::string t;
      for (auto& l : linhas) t += l + "\r\n";
      return t;
    }();
    if (!blob.empty()) std::ofstream(std::filesystem::path(caminho).replace_extension(".Blob"), std::ios::binary) << blob;
    return caminho.string();
  }
  std::string Mensagens() {
    std::string r;
    for (auto& s : ui.Shown) r += s.Caption + ": " + s.Text + "\n";
    ui.Clear();
    return r;
  }
  std::filesystem::path pasta;
};

TEST(ClassesArquivoPosicoes, HeaderWordsGiveTheColumns) {
  const auto p = TSisImporta::Posicoes("CODIGO   NOME      PRECO");
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].ini, 1);
  EXPECT_EQ(p[0].fim, 9);
  EXPECT_EQ(p[1].ini, 10);
  EXPECT_EQ(p[1].fim, 10);
  EXPECT_EQ(p[2].ini, 20);
  EXPECT_EQ(p[2].fim, 5);
  EXPECT_EQ(p[2].campo, "PRECO");
  EXPECT_TRUE(TSisImporta::Posicoes("   ").empty());
}

TEST_P(ClassesArquivoTest, SectionsAreInsertedOrUpdatedByKey) {
  Sql("INSERT INTO MAT_PRECO_001 (CODIGO, DESCRICAO, PRECO_1, APROVEITAMENTO) VALUES ('BOT01', 'VELHO', 1, 7)");
  Sql("INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('AZ', 'AZUL')");
  const Cabecalho cab{
      {"CODIGO", 9}, {"DESCRICAO", 20}, {"PRECO_1", 10}, {"APROVEITAMENTO", 16}, {"DATA", 11}, {"OBS", 0}};
  const std::string arquivo = Arquivo(
      "cadastros.txt",
      {
          ";MAT_PRECO - CODIGO",
          Colunas(cab),
          Linha(cab, {"BOT01", "BOTAO D'AGUA", "2.5", "", "03/15/2024", "\\Blob:5"}),
          Linha(cab, {"LINHA", "", "", "3", "", "\\Blob:0"}),
          "",
          Linha(cab, {"ETQ", "ETIQUETA", "1,5", "", "31/12/2024", ""}),  // not MM/DD/YYYY: refused, the rest goes on
          Linha(cab, {"BOTAO", "BOTAO", "1", "abc", "", ""}),             // no number
          Linha(cab, {"CAMISA", "CAMIS\xC3O", "", "", "", ""}),          // Windows-1252 text
          "; CADCOR - COR",
          "COR",
          "AZ",  // a section of its key alone changes nothing of existing rows
          "VM",
      },
      "obs 1");
  TSisImporta imp;
  imp.TabelasPermitidas = {"MAT_PRECO", "cadcor"};
  imp.SetArquivo(arquivo);
  imp.Importar();
  EXPECT_EQ(Mensagens(),
            "Erro.: '31/12/2024' não é uma data válida (MM/DD/AAAA).\r\rErro na linha: 6\n"
            "Erro.: 'abc' não é um valor de ponto flutuante válido\r\rErro na linha: 7\n"
            "Importação: Importação Concluída.\r3 registros importados.\n1 registros alterados.\n");
  EXPECT_EQ(Linhas("SELECT CODIGO, DESCRICAO, PRECO_1, APROVEITAMENTO, DATA, OBS FROM MAT_PRECO_001 ORDER BY CODIGO"),
            "BOT01|BOTAO D'AGUA|2.5|0|15/03/2024|obs 1\n"
            "CAMISA|CAMISÃO|0|0|~|\n"
            "LINHA||0|3|~|~\n");
  EXPECT_EQ(Linhas("SELECT COR, DESCRICAO FROM CADCOR_001 ORDER BY COR"), "AZ|AZUL\nVM|~\n");
}

TEST_P(ClassesArquivoTest, FilesNamingForbiddenTablesOrColumnsAreRefusedWhole) {
  Sql("INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('AZ', 'AZUL')");
  const std::string cores = Colunas({{"COR", 7}, {"DESCRICAO", 0}});
  struct Caso {
    std::vector<std::string> linhas;
    const char* mensagem;
  } casos[] = {
      {{";CADCOR - COR", cores, Colunas({{"VM", 7}, {"VERMELHO", 0}}), ";ACESSO_USUARIOS - CODIGO", "CODIGO NOME",
        "9999   INVASOR"},
       "Tabela não permitida na importação: ACESSO_USUARIOS (linha 4)."},
      {{";CADCOR - COR", Colunas({{"COR", 7}, {"DESCRICAO", 10}, {"SENHA", 0}}), "VM     VERMELHO  X"},
       "Coluna desconhecida na tabela CADCOR: SENHA (linha 1)."},
      {{";CADCOR - COR", Colunas({{"COR", 7}, {"DESCRICAO", 10}, {"1=1;--", 0}}), "VM     VERMELHO  X"},
       "Coluna desconhecida na tabela CADCOR: 1=1;-- (linha 1)."},
      {{";CADCOR WHERE 1=1 - COR", cores, "VM     VERMELHO"},
       "Tabela desconhecida na importação: CADCOR WHERE 1=1 (linha 1)."},
      {{";CADCOR - COR, PANTONE", cores, "VM     VERMELHO"},
       "Coluna de chave ausente no cabeçalho da tabela CADCOR: PANTONE (linha 1)."},
  };
  for (auto& c : casos) {
    TSisImporta imp;
    imp.TabelasPermitidas.push_back("CADCOR");
    imp.SetArquivo(Arquivo("recusado.txt", c.linhas));
    imp.Importar();
    EXPECT_EQ(Mensagens(), std::string("Importação: ") + c.mensagem + "\n");
    EXPECT_EQ(Linhas("SELECT COR, DESCRICAO FROM CADCOR_001"), "AZ|AZUL\n") << c.mensagem;
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM ACESSO_USUARIOS"), "1\n");
  }
  TSisImporta imp;  // ordinary sections write only with the table listed
  imp.SetArquivo(Arquivo("cores.txt", {";CADCOR - COR", cores, "VM     VERMELHO"}));
  imp.Importar();
  EXPECT_EQ(Mensagens(), "Importação: Tabela não permitida na importação: CADCOR (linha 1).\n");
  imp.SetArquivo((pasta / "nada.txt").string());
  imp.Importar();
  EXPECT_EQ(Mensagens(), "Importação: Arquivo não Existe\n");
  EXPECT_EQ(ui.Shown.size(), 0u);
}

TEST_P(ClassesArquivoTest, DataSetModeLoadsTheRowsWithoutWriting) {
  const Cabecalho cab{{"CODIGO", 9}, {"DESCRICAO", 20}, {"PRECO_1", 10}, {"DATA", 0}};
  TSisImporta imp;
  imp.SetModo(imDataSet);
  imp.SetArquivo(Arquivo("programacao.txt", {
                                                ";MAT_PRECO - CODIGO",
                                                Colunas(cab),
                                                Linha(cab, {"BOT01", "BOTAO D'AGUA", "2.5", "03/15/2024"}),
                                                Linha(cab, {"LINHA", "", "", ""}),
                                                ";CADCOR - COR",
                                                Colunas({{"COR", 7}, {"PANTONE", 0}}),
                                                Colunas({{"VM", 7}, {"18-1663", 0}}),
                                            }));
  imp.Importar();
  EXPECT_EQ(Mensagens(), "Importação: Importação Concluída.\r3 registros importados.\n0 registros alterados.\n");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM MAT_PRECO_001") + Linhas("SELECT COUNT(*) FROM CADCOR_001"), "0\n0\n");
  TClientDataSet& d = *imp.DataSet();
  ASSERT_EQ(d.RecordCount(), 3);
  d.First();
  EXPECT_EQ(d.FieldByName("DESCRICAO")->AsString(), "BOTAO DAGUA");  // apostrophes removed
  EXPECT_EQ(imp.Valor("PRECO_1", ftFloat).AsFloat(), 2.5);
  EXPECT_EQ(imp.Valor("DATA", ftDate).AsDateTime(), EncodeDate(2024, 3, 15));
  EXPECT_EQ(imp.Valor("CODIGO", ftString).AsString(), "BOT01");
  d.Next();
  EXPECT_EQ(d.FieldByName("PRECO_1")->AsString(), "0");  // blank number and date
  EXPECT_EQ(d.FieldByName("DATA")->AsString(), "0");
  EXPECT_EQ(imp.Valor("PRECO_1", ftFloat).AsFloat(), 0);
  EXPECT_EQ(imp.Valor("DATA", ftDate).AsDateTime(), 0);
  d.Next();
  EXPECT_EQ(d.FieldByName("PANTONE")->AsString(), "18-1663");
  EXPECT_EQ(d.FieldByName("COR")->AsString(), "VM");
  EXPECT_TRUE(d.FieldByName("CODIGO")->AsString().empty());
}

TEST_P(ClassesArquivoTest, StockSectionsAdjustItemsAndWriteMovementsOnce) {
  Sql("INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, BARRA) VALUES"
      " ('CAM01', 'AZ', 'P', '01', '000000', '1', 10, '1')");
  Sql("INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, BARRA) VALUES"
      " ('CAM01', 'AZ', 'P', '02', '000000', '1', 0, '2')");
  Sql("INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE, PRECO_MED) VALUES ('FIO01', 'CRU', 'L1', '01', 10, 5)");
  const Cabecalho pa{{"CODIGO", 8},    {"COR", 5},   {"TAMANHO", 8}, {"LOTE", 7},
                                                    {"DEPOSITO", 9},  {"TIPO", 5},  {"QTDE", 6},    {"OPERACAO", 9},
                                                    {"NUM_DOCTO", 10}, {"ORDEM", 6}, {"CUSTO", 6},   {"PRECO", 6},
                                                    {"TIP_BAI", 8},   {"BARRA", 0}};
  const Cabecalho mat{{"CODIGO", 7}, {"COR", 4},  {"LOTE", 5},      {"DEPOSITO", 9},
                                                     {"QTDE", 5},   {"OPERACAO", 9}, {"NUM_DOCTO", 10}, {"PRECO", 6},
                                                     {"CUSTO", 6},  {"TIP_BAI", 0}};
  const std::string arquivo = Arquivo(
      "estoque.txt",
      {
          ";PA_MOV - CODIGO",
          Colunas(pa),
          Linha(pa, {"CAM01", "AZ", "P", "000000", "01", "1", "5", "S", "NF123", "1", "10", "25", "02", "789001"}),
          Linha(pa, {"CAM01", "AZ", "P", "000000", "01", "1", "2", "E", "NF123", "2", "10", "25", "02", "789001"}),
          Linha(pa, {"CAM01", "VD", "G", "000000", "01", "1", "3", "S", "NF123", "3", "10", "25", "02", "789002"}),
          // the movement cannot be written (type too long): the item keeps its quantity
          Linha(pa, {"CAM01", "AZ", "P", "000000", "01", "1", "50", "S", "NF123", "4", "10", "25", "999", "789001"}),
          ";MAT_MOV - CODIGO",
          Colunas(mat),
          Linha(mat, {"FIO01", "CRU", "L1", "01", "4", "S", "NF9", "6", "6", "05"}),
      });
  TSisImporta imp;
  imp.SetEstoque(true);
  imp.SetArquivo(arquivo);
  imp.Importar();
  ASSERT_EQ(ui.Shown.size(), 2u);
  EXPECT_EQ(ui.Shown[0].Caption, "Erro.");
  EXPECT_NE(ui.Shown[0].Text.find("\r\rErro na linha: 6"), std::string::npos) << ui.Shown[0].Text;
  ui.Shown.erase(ui.Shown.begin());
  EXPECT_EQ(Mensagens(), "Importação: Importação Concluída.\r5 registros importados.\n3 registros alterados.\n");
  const std::string itens = "SELECT COR, DEPOSITO, QUANTIDADE, BARRA FROM PA_ITEN_001 ORDER BY COR, DEPOSITO";
  // An exit of the file enters stock here; a new item takes the signed quantity as well.
  EXPECT_EQ(Linhas(itens), "AZ|01|13|789001\nAZ|02|0|789001\nVD|01|3|789002\n");
  EXPECT_EQ(Linhas("SELECT CODIGO, COR, TAMANHO, DEPOSITO, TIPO, DT_MVTO, LOTE, NUM_DOCTO, QTDE, CUSTO, PRECO, TIP_BAI,"
                   " DESCRICAO, ORDEM, TP_MOV, OPERACAO FROM PA_MOV_001 ORDER BY ORDEM"),
            "CAM01|AZ|P|01|1|10/03/2024|000000|000001|5|10|25|02|NF123|1|IT|E\n"
            "CAM01|AZ|P|01|1|10/03/2024|000000|000001|2|10|25|02|NF123|2|IT|S\n"
            "CAM01|VD|G|01|1|10/03/2024|000000|000001|3|10|25|02|NF123|3|IT|E\n");
  EXPECT_EQ(Linhas("SELECT QTDE, PRECO_MED FROM MAT_ITEN_001"), "14|6\n");
  EXPECT_EQ(Linhas("SELECT CODIGO, COR, DEPOSITO, TIPO, DT_MOVTO, LOTE, NUM_DOCTO, QTDE, CUSTO, PRECO, DESCRICAO,"
                   " TP_MOV, OPERACAO FROM MAT_MOV_001"),
            "FIO01|CRU|01|05|10/03/2024|L1|000001|4|6|6|NF9|IT|E\n");

  imp.Importar();  // the same file again
  ASSERT_EQ(ui.Shown.size(), 2u);
  ui.Shown.erase(ui.Shown.begin());  // the line that fails again
  EXPECT_EQ(Mensagens(), "Importação: Importação Concluída.\r0 registros importados.\n0 registros alterados.\n");
  EXPECT_EQ(Linhas(itens), "AZ|01|13|789001\nAZ|02|0|789001\nVD|01|3|789002\n");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM PA_MOV_001") + Linhas("SELECT COUNT(*) FROM MAT_MOV_001"), "3\n1\n");

  // Without stock movement, in another deposit and quality: new items with nothing in them.
  TSisImporta outro;
  outro.SetModo(imDataSet);
  outro.SetDeposito("02");
  outro.SetQualidade("2");
  outro.SetArquivo(arquivo);
  outro.Importar();
  EXPECT_EQ(Mensagens(), "Importação: Importação Concluída.\r3 registros importados.\n0 registros alterados.\n");
  EXPECT_EQ(Linhas("SELECT COR, DEPOSITO, TIPO, QUANTIDADE FROM PA_ITEN_001 WHERE TIPO = '2' ORDER BY COR"),
            "AZ|02|2|0\nVD|02|2|0\n");
  EXPECT_EQ(Linhas("SELECT DEPOSITO, QTDE, PRECO_MED FROM MAT_ITEN_001 ORDER BY DEPOSITO"), "01|14|6\n02|0|6\n");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM PA_MOV_001"), "3\n");
}

VX_DB_SERVERS(ClassesArquivoTest);
