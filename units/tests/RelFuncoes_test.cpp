// Template functions answered for the report engine: the table of functions, the instalment list,
// the CRC and the counter, and a template that calls them through a prepared report.
#include <gtest/gtest.h>

#include "Funcoes/Conversoes.h"
#include "Funcoes/Login.h"
#include "Funcoes/RelFuncoes.h"
#include "Funcoes/Relatorios.h"
#include "vcl/paths.h"

#include <cstdlib>
#include "vcl/memds.h"

using namespace vcl;

namespace {

Variant Chama(const String& nome, TprValues args, bool* tratado = nullptr) {
  Variant v;
  bool ok = tratado ? *tratado : false;
  Funcoes::prReport1UnknownFunction(nullptr, nome, args, int(args.size()), v, ok);
  if (tratado) *tratado = ok;
  return v;
}

}  // namespace

TEST(RelFuncoes, TextFunctionsAnswerAsTemplatesExpect) {
  struct Caso {
    String nome;
    TprValues args;
    String esperado;
  };
  const std::vector<Caso> casos = {
      {"Formata", {"12", 2}, "12.00"},
      {"formata", {"12.345", 2}, "12.345"},
      {"Formata", {"12.3", 3}, "12.300"},
      {"DataExtenso", {"05/03/2024"}, "05 de Março de 2024"},
      {"DataExtenso", {"05/13/2024"}, ""},
      {"CRC16", {"123456789"}, "12345678929B1"},
      {"FV", {"", 2}, "0,00"},
      {"FV", {"3,456", 2}, "3,46"},
      {"REPLACESTR", {"Abc aBC", "abc", "x"}, "x x"},
      {"CHR1", {"65"}, "A"},
      {"CHR1", {"233"}, "é"},
      {"FormataHora", {1.75}, "01:45:00"},
      {"ZeroE", {"12", "5"}, "00012"},
      {"TiraPontos", {"1.234,5-6/7"}, "1234567"},
      {"Extenso", {1}, Funcoes::Extenso("1,00")},
  };
  for (const auto& c : casos) {
    bool ok = false;
    EXPECT_EQ(Chama(c.nome, c.args, &ok).AsString(), c.esperado) << c.nome;
    EXPECT_TRUE(ok) << c.nome;
  }
  EXPECT_DOUBLE_EQ(Chama("ArredondaParaCima", {2.345}).AsFloat(), 2.35);
  EXPECT_DOUBLE_EQ(Chama("StrToNum", {"12,5"}).AsFloat(), 12.5);
  EXPECT_DOUBLE_EQ(Chama("StrToFloat", {"abc"}).AsFloat(), 0);
  EXPECT_EQ(Chama("Pos", {"c", "abc"}).AsInteger(), 3);
  EXPECT_EQ(Chama("Length", {"Ação"}).AsInteger(), 4);
  EXPECT_FALSE(Chama("FileExists", {"/nao/existe/arquivo"}).AsBoolean());
  bool ok = true;
  Chama("NaoExiste", {}, &ok);
  EXPECT_TRUE(ok) << "an unknown name leaves IsProcessed as it was";
  ok = false;
  Chama("NaoExiste", {}, &ok);
  EXPECT_FALSE(ok);
}

TEST(RelFuncoes, SequenciaCountsOnTheSharedCounter) {
  Funcoes::iSeq = 0;
  EXPECT_EQ(Chama("Sequencia", {4}).AsString(), "0001");
  EXPECT_EQ(Chama("Sequencia", {4}).AsString(), "0002");
  EXPECT_EQ(Chama("sequencia", {4}).AsString(), "0003");
  Funcoes::iSeq = 0;
}

TEST(RelFuncoes, CalculaParcelasListsEachTermAndFailsWithoutTerms) {
  const TDateTime base = EncodeDate(2024, 1, 10);
  EXPECT_EQ(Funcoes::CalculaParcelas("030060", base, 100),
            "Parcela   Vencimento   Valor\r"
            "01        09/02/2024   R$ 50,00\r"
            "02        10/03/2024   R$ 50,00\r");
  EXPECT_EQ(Chama("CalculaParcelas", {"030060090", "10/01/2024", 90}).AsString(),
            "Parcela   Vencimento   Valor\r"
            "01        09/02/2024   R$ 30,00\r"
            "02        10/03/2024   R$ 30,00\r"
            "03        09/04/2024   R$ 30,00\r");
  EXPECT_THROW(Funcoes::CalculaParcelas("   ", base, 100), EZeroDivide);
  EXPECT_EQ(Funcoes::CRC16CCITT("123456789"), 0x29B1);
}

TEST(RelFuncoes, PreparedTemplateCallsTheHandler) {
  TClientDataSet ds;
  ds.FieldDefs().Add("VAL", ftFloat);
  ds.CreateDataSet();
  ds.AppendRecordValues({7.5});
  TprTxReport rep;
  rep.AddDataSet("tbX", &ds);
  rep.LoadTemplate(
      "report text\n"
      "band detail dataset=tbX\n"
      "  memo col=0 text=\"[FV(tbX.VAL,2)]|[Formata('7',1)]\"\n");
  Funcoes::AnexaFuncoesRelatorio(rep);
  ASSERT_TRUE(rep.PrepareReport());
  EXPECT_EQ(rep.ExportText(), "7,50|7.0\r\n");
}

TEST(RelFuncoes, LaunchersAttachTheHandlerOnlyWhenNoneIsSet) {
  const char* t = std::getenv("TMPDIR");
  const String dir = IncludeTrailingPathDelimiter(t && *t ? t : "/tmp") + "vx_relfuncoes_test/";
  ForceDirectories(dir + "layout");
  SetInstallDir(dir);
  WriteFileBytes(dir + "VX.INI", "[Caminho]\r\npath=" + ExcludeTrailingPathDelimiter(dir) + "\r\n");
  WriteFileBytes(dir + "layout/TCrc.prt", "report text\nband summary\n  memo col=0 text=\"[CRC16('123456789')]\"\n");
  const String saida = dir + "crc.txt";
  TprTxReport tx;
  Funcoes::Chama_RelatorioTxt(&tx, "TCrc", false, false, saida, false);
  EXPECT_EQ(ReadFileBytes(saida), "12345678929B1\r\n");
  // A screen's own handler stays in place.
  tx.OnUnknownFunction = [](TObject*, const String& f, const TprValues&, int, Variant& v, bool& done) {
    v = String("TELA");
    done = true;
  };
  Funcoes::Chama_RelatorioTxt(&tx, "TCrc", false, false, saida, false);
  EXPECT_EQ(ReadFileBytes(saida), "TELA\r\n");
  SetInstallDir("");
  DeleteFile(saida);
}
