// The seeded company with the package installed, its report templates where the installation keeps
// them, the registers a material needs (groups, subgroup, fiscal class, SPED code, default deposit
// and region) and the helpers that drive a screen by component names.
#pragma once

#include <filesystem>
#include <string>

#include "Suprimentos.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"

class TelasSuprimentos : public SuprimentosTest {
protected:
  void SetUp() override {
    SuprimentosTest::SetUp();
    if (IsSkipped()) return;
    InstalaPacote("modSupplies");
    const std::filesystem::path layout =
        std::filesystem::path(std::string(vcl::ExtractFilePath(vcl::ExeName()))) / "layout";
    if (std::filesystem::exists(layout)) std::filesystem::create_symlink(layout, std::filesystem::path(pasta) / "layout");
    vcl::WriteFileBytes(pasta + "/VX.INI",
                        vcl::ReadFileBytes(pasta + "/VX.INI") + "\n[Caminho]\npath=" + pasta + "\n", true);
    Sql("INSERT INTO GRUPO_MA_001 (CODIGO, DESCRICAO, TIPO, DESP, ESTAMPA) VALUES ('G01', 'FIOS', 'M', 'N', 'N')");
    Sql("INSERT INTO GRUPO_MA_001 (CODIGO, DESCRICAO, TIPO, DESP, ESTAMPA) VALUES ('G02', 'SERVICOS', 'S', 'N', 'N')");
    Sql("INSERT INTO SUBGRUPO_MA_001 (CODIGO, DESCRICAO, GRUPO) VALUES ('S0001', 'ALGODAO', 'G01')");
    Sql("INSERT INTO TABFIS_001 (CODIGO, DESCRICAO, TIPO, IPI) VALUES ('001', '52052200', 'FIO DE ALGODAO', 5)");
    Sql("INSERT INTO TABSPED_001 (CODIGO, DESCRICAO) VALUES ('01', 'MATERIA PRIMA')");
    Sql("INSERT INTO DEPOSITO_001 (CODIGO, DESCRICAO, PRIORIDADE) VALUES ('01', 'PADRAO', '1')");
    Sql("INSERT INTO REGIAO_001 (REGIAO, DESCRICAO, PADRAO) VALUES ('SUL', 'REGIAO SUL', 'S')");
    Sql("UPDATE MATERIAL_001 SET GRUPO = 'G01', SUB_GRUPO = 'S0001', DIVISOR = 1, CODFIS = '001', CODSPED = '01', "
        "UNI_COM = UNIDADE, NE = 30, REPOSICAO = 2, PRECO = 9");
    Entra("MASTER");
  }

  template <class T = vcl::TControl>
  T* C(vcl::TForm* f, const char* nome) {
    auto* c = dynamic_cast<T*>(f->FindComponent(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
  }
  void Clica(vcl::TForm* f, const char* nome) { vcl::UserClick(C(f, nome)); }
  std::string Ultima() { return driver->Shown.empty() ? std::string() : std::string(driver->Last().Text); }
  std::string Conta(const std::string& tabela, const std::string& onde) {
    return Valor("SELECT COUNT(*) FROM " + tabela + " WHERE " + onde);
  }
  // The print-mode box answered with the graphic layout.
  void RespondeGrafico() {
    driver->AnswerModal([](vcl::TCustomForm& f) {
      auto* tipo = dynamic_cast<vcl::TComboBox*>(f.FindComponent("cbTipo"));
      tipo->SelectByUser(tipo->Items().IndexOf("Gráfico"));
      vcl::UserClick(dynamic_cast<vcl::TControl*>(f.FindComponent("btOk")));
    });
  }
};
