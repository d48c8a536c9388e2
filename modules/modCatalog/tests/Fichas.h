// The seeded company with what the technical sheets need: product CAM01 in two colours (AZ, BR) and
// three sizes (band F1: P, M, G), materials FIO01 and TEC01 stocked in colours with average prices,
// sectors, applications, parts, bands and the flow of part 01; helpers to read committed rows and to
// open production orders.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "teste/EmpresaTeste.h"
#include "vcl/controls.h"
#include "vcl/db.h"
#include "vcl/dbgrids.h"
#include "vcl/forms.h"
#include "vcl/paths.h"

class FichasTest : public EmpresaTeste {
 protected:
  void SetUp() override {
    EmpresaTeste::SetUp();
    if (IsSkipped()) return;
    InstalaPacote("modCatalog");
    Parametro("PRO", 150, "N");
    Parametro("FAC", 50, "N");
    // The report templates of the build, as the installation holds them.
    const std::filesystem::path layout =
        std::filesystem::path(std::string(vcl::ExtractFilePath(vcl::ExeName()))) / "layout";
    if (std::filesystem::exists(layout))
      std::filesystem::create_symlink(layout, std::filesystem::path(pasta) / "layout");
    vcl::WriteFileBytes(pasta + "/VX.INI", vcl::ReadFileBytes(pasta + "/VX.INI") + "\n[Caminho]\npath=" + pasta + "\n",
                        true);
    const char* linhas[] = {
        "UPDATE PRODUTO_001 SET FAIXA = 'F1' WHERE CODIGO = 'CAM01'",
        "INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('AZ', 'AZUL MARINHO')",
        "INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('BR', 'BRANCO')",
        "INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('PT', 'PRETO')",
        "INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('VM', 'VERMELHO')",
        "INSERT INTO PCPFAIXA_001 (FAIXA, TAM01, TAM02, TAM03) VALUES ('F1', 'P', 'M', 'G')",
        "INSERT INTO PCPFAIXA_001 (FAIXA, TAM01, TAM02) VALUES ('F2', 'GG', 'XG')",
        "INSERT INTO FAIXA_ITEN_001 (FAIXA, POSICAO, TAMANHO) VALUES ('F1', 1, 'P')",
        "INSERT INTO FAIXA_ITEN_001 (FAIXA, POSICAO, TAMANHO) VALUES ('F1', 2, 'M')",
        "INSERT INTO FAIXA_ITEN_001 (FAIXA, POSICAO, TAMANHO) VALUES ('F1', 3, 'G')",
        "INSERT INTO CADFLUXO_001 (CODIGO, DESCRICAO) VALUES ('01', 'CORTE')",
        "INSERT INTO CADFLUXO_001 (CODIGO, DESCRICAO) VALUES ('02', 'COSTURA')",
        "INSERT INTO PCPAPL_001 (CODIGO, DESCRICAO, TIPOAPL) VALUES ('0001', 'CORPO', '01')",
        "INSERT INTO PCPAPL_001 (CODIGO, DESCRICAO, TIPOAPL) VALUES ('0002', 'PESPONTO', '01')",
        "INSERT INTO TIPO_APL_001 (CODIGO, DESCRICAO) VALUES ('01', 'FRENTE')",
        "INSERT INTO TIPO_APL_001 (CODIGO, DESCRICAO) VALUES ('02', 'MANGA')",
        "INSERT INTO ROTEIRO_001 (CODIGO, ORDEM, DESCRICAO) VALUES ('R01', 0, 'ROTA MALHA')",
        "INSERT INTO FLUXO_001 (CODIGO, ORDEM, SETOR, DESCRICAO) VALUES ('R01', 1, '01', 'CORTE')",
        "INSERT INTO PRO_FLUXO_001 (CODIGO, PARTE, FLUXO) VALUES ('CAM01', '01', 'R01')",
        "INSERT INTO DEPOSITO_001 (CODIGO, DESCRICAO, PRIORIDADE) VALUES ('01', 'PRINCIPAL', '1')",
        "INSERT INTO MAT_ITEN_001 (CODIGO, COR, DEPOSITO, LOTE, QTDE, PRECO_MED) VALUES ('FIO01', 'AZ', '01', "
        "'000000', 10, 20)",
        "INSERT INTO MAT_ITEN_001 (CODIGO, COR, DEPOSITO, LOTE, QTDE, PRECO_MED) VALUES ('FIO01', 'BR', '01', "
        "'000000', 10, 30)",
        "INSERT INTO MAT_ITEN_001 (CODIGO, COR, DEPOSITO, LOTE, QTDE, PRECO_MED) VALUES ('TEC01', 'PT', '01', "
        "'000000', 10, 12)",
        "INSERT INTO MAT_ITEN_001 (CODIGO, COR, DEPOSITO, LOTE, QTDE, PRECO_MED) VALUES ('TEC01', 'BR', '01', "
        "'000000', 10, 0)",
    };
    for (auto* l : linhas) Sql(l);
    const char* cores[] = {"AZ", "BR"};
    const char* tams[] = {"P", "M", "G"};
    int ordem = 0;
    for (auto* c : cores)
      for (auto* t : tams)
        Sql(std::string("INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, ORDEM, QUANTIDADE) VALUES "
                        "('CAM01', '") +
            c + "', '" + t + "', '01', '000000', 'N', " + std::to_string(++ordem) + ", 0)");
  }

  // The screen under test and its components by name.
  vcl::TForm* f = nullptr;
  template <class T>
  T* C(const char* nome) {
    auto* c = dynamic_cast<T*>(f->FindComponent(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
  }
  void Clica(const char* nome) { vcl::UserClick(C<vcl::TControl>(nome)); }
  // Opens a screen of the package as MASTER, as the menu does.
  void AbreTelaMaster(const char* classe) {
    Entra("MASTER");
    f = AbreTela("modCatalog", classe);
    ASSERT_NE(f, nullptr) << (driver->Shown.empty() ? "" : driver->Last().Text);
  }
  // Types a value into a column of the grid's current row and presses Tab.
  void DigitaNaGrade(vcl::TCustomDBGrid* g, const char* campo, const std::string& valor) {
    g->SetFocus();
    g->SetSelectedField(g->DataSet()->FieldByName(campo));
    g->SetEditText(valor);
    f->PressKey(vcl::VK_TAB);
  }

  // Every row of a query, columns joined by "|", rows ended by "\n" (committed data only).
  std::string Linhas(const std::string& s) {
    auto c = Connect();
    auto cur = c->Prepare(s)->Open();
    std::vector<vcl::Variant> row;
    std::string r;
    while (cur->Fetch(row)) {
      for (size_t i = 0; i < row.size(); ++i)
        r += (i ? "|" : "") + (row[i].IsNull() ? std::string() : row[i].AsString());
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

  // An order of CAM01 with grid lines; produced > 0 makes it an order that has produced something.
  void OF(const std::string& numero, int produzido = 0) {
    Sql("INSERT INTO OF1_001 (NUMERO, CODIGO) VALUES ('" + numero + "', 'CAM01')");
    Sql("INSERT INTO OF_ITEN_001 (NUMERO, CODIGO, COR, TAM, QTDE, QTDE_B) VALUES ('" + numero +
        "', 'CAM01', 'AZ', 'P', 10, " + std::to_string(produzido) + ")");
    Sql("INSERT INTO OF_ITEN_001 (NUMERO, CODIGO, COR, TAM, QTDE, QTDE_B) VALUES ('" + numero +
        "', 'CAM01', 'BR', 'M', 5, 0)");
  }
};
