// Cheque copies: the checks of "Incluir", the date in words, the company as payee of a customer's
// cheque, the graphic template and the serial printer (one confirmation per cheque).
#include <gtest/gtest.h>

#include <filesystem>

#include "Tabela.h"
#include "Tesouraria.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "support/pty_device.h"
#include "vcl/db.h"
#include "vcl/dbgrids.h"
#include "vcl/extctrls.h"
#include "vcl/registry.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class ChequeCopTest : public TesourariaTeste {
protected:
  TForm* Abre() {
    TForm* f = AbreTela("modTreasury", "TfmChequeCop");
    EXPECT_NE(f, nullptr) << Ultima();
    return f;
  }
  void UsaRelatorios() {
    const auto layout = std::filesystem::path(std::string(ExtractFilePath(ExeName()))) / "layout";
    if (std::filesystem::exists(layout) && !std::filesystem::exists(std::filesystem::path(pasta) / "layout"))
      std::filesystem::create_symlink(layout, std::filesystem::path(pasta) / "layout");
    WriteFileBytes(pasta + "/VX.INI", ReadFileBytes(pasta + "/VX.INI") + "\n[Caminho]\npath=" + pasta + "\n", true);
  }
  TDataSet* Lista(TForm* f) { return C<TDBGrid>(f, "DBGrid1")->DataSource()->DataSet(); }
  void Cheque(TForm* f, const char* numero, const char* nominal, double valor, TDateTime data, int tipo = 0) {
    Escreve(f, "EdtCheque", numero);
    Escreve(f, "EdtNominal", nominal);
    Escreve(f, "EdtBanco", "341");
    C<TVXCurrEdit>(f, "EdtValor")->SetValue(valor);
    C<TVXDateEdit>(f, "DtData")->SetDate(data);
    C<TRadioGroup>(f, "RgTipo")->SetItemIndex(tipo);
    Clica(f, "BtnIncluir");
  }
};

TEST_P(ChequeCopTest, ListaImpressaPorModeloEImpressoraSerial) {
  UsaRelatorios();
  Sql("UPDATE EMPRESA SET EMP_NOME = 'MALHARIA TESTE', EMP_CIDADE = 'BLUMENAU' WHERE EMP_PAT = '_001'");
  Tabela->tbEmpresa->Refresh();
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  f->SetActiveControl(C<TWinControl>(f, "EdtCheque"));
  Cheque(f, "", "JOAO", 10, Date());  // a blank number keeps the focus
  EXPECT_EQ(f->ActiveControl(), C<TWinControl>(f, "EdtCheque"));
  Cheque(f, "77", "", 10, Date(), 1);  // refused for a customer's cheque too
  EXPECT_EQ(Ultima(), "Credor inválido.");
  EXPECT_EQ(Lista(f)->RecordCount(), 0);
  Cheque(f, "000077", "JOAO DA SILVA", 1234.5, EncodeDate(2024, 12, 3));
  Cheque(f, "000078", "QUALQUER", 10, EncodeDate(2024, 3, 1), 1);
  ASSERT_EQ(Lista(f)->RecordCount(), 2);
  Lista(f)->First();
  auto campo = [&](const char* n) { return std::string(Lista(f)->FieldByName(n)->AsString()); };
  EXPECT_EQ(campo("DIA") + "|" + campo("MES") + "|" + campo("ANO") + "|" + campo("NOME") + "|" + campo("BANCO"),
            "03|DEZEMBRO|2024|JOAO DA SILVA|341 - BANCO ITAU");
  EXPECT_EQ(campo("DESCRICAO"), "UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA CENTAVOS");
  Lista(f)->Next();
  EXPECT_EQ(campo("NOME") + "|" + campo("MES"), "MALHARIA TESTE|MARCO");

  C<TRadioGroup>(f, "TpImpressora")->SetItemIndex(1);
  const size_t n = driver->Shown.size();
  Clica(f, "BtnImprimir");
  ASSERT_EQ(driver->Shown.size(), n) << driver->Last().Text;
  auto* rep = C<TprReport>(f, "prReport");
  ASSERT_EQ(rep->GetEndPagesCount(), 2);
  std::string texto;
  for (auto& o : rep->GetEndPage(0).Objects) texto += o.GetText() + "\n";
  for (const char* esperado : {"341 - BANCO ITAU", "000077", "1.234,50", "JOAO DA SILVA", "BLUMENAU, 03 de DEZEMBRO de 2024"})
    EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;

  // Serial: Bematech on COM1, each cheque confirmed, in list order.
  vxtest::PtyDevice impressora;
  {
    TRegistry reg;
    reg.OpenKey("\\Vozuv\\Portas", true);
    reg.WriteString("COM1", impressora.Path());
    reg.OpenKey("\\Vozuv\\Parametros", true);
    reg.WriteInteger("TpImpCheque", 3);
  }
  C<TRadioGroup>(f, "TpImpressora")->SetItemIndex(2);
  driver->Shown.clear();
  Clica(f, "BtnImprimir");
  EXPECT_EQ(Mostrados(), (std::vector<std::string>{"Confirme a impressão do cheque.", "Confirme a impressão do cheque."}));
  const String esc = "\x1B";
  const String um = esc + "\xB1" + esc + "\xA2" "341\r" + esc + "\xA3" "00000000123450\r" + esc + "\xA0" "JOAO DA SILVA\r" +
                    esc + "\xA1" "BLUMENAU\r" + esc + "\xA4" "031224\r" + esc + "\xB0";
  const String dois = esc + "\xB1" + esc + "\xA2" "341\r" + esc + "\xA3" "00000000001000\r" + esc + "\xA0" "MALHARIA TESTE\r" +
                      esc + "\xA1" "BLUMENAU\r" + esc + "\xA4" "010324\r" + esc + "\xB0";
  ASSERT_TRUE(impressora.WaitBytes(um.size() + dois.size()));
  EXPECT_EQ(impressora.Received(), um + dois);
  Clica(f, "BtnExcluir");
  EXPECT_EQ(Lista(f)->RecordCount(), 1);
  EXPECT_EQ(Valor("SELECT NOME_FORM FROM ACESSO_MENU WHERE NIVEL = '87'"), "TfmChequeCop");
}

}  // namespace

VX_DB_SERVERS(ChequeCopTest);
