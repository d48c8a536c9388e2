// The sales company of PedidoSimples.h with what the price tables and commission rules need: colour
// groups 00, 01 and 02 (AZ in 02, BR in 01), price bands 00, 01 and 02 (size P in 01, M in 02), the
// price tables 001 (default), 002 (inactive) and 003, CAM01 in collection 01, line L1, group G1 and
// brand M1; helpers that drive the price screens by component name.
#pragma once

#include <filesystem>
#include <string>

#include "CpoBusca.h"
#include "PedidoSimples.h"
#include "VXQuery.h"
#include "vcl/dbctrls.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

class PrecosTeste : public PedidoSimplesTeste {
 protected:
  void SetUp() override {
    PedidoSimplesTeste::SetUp();
    if (IsSkipped()) return;
    for (const char* s : {
             "INSERT INTO GRUPO_COR_001 (CODIGO, DESCRICAO) VALUES ('00', 'TODAS')",
             "INSERT INTO GRUPO_COR_001 (CODIGO, DESCRICAO) VALUES ('01', 'CLARAS')",
             "INSERT INTO GRUPO_COR_001 (CODIGO, DESCRICAO) VALUES ('02', 'ESCURAS')",
             "UPDATE CADCOR_001 SET GRUPO = '02' WHERE COR = 'AZ'",
             "UPDATE CADCOR_001 SET GRUPO = '01' WHERE COR = 'BR'",
             "INSERT INTO FAIXA_PRECO_001 (CODIGO, DESCRICAO) VALUES ('00', 'TODOS')",
             "INSERT INTO FAIXA_PRECO_001 (CODIGO, DESCRICAO) VALUES ('01', 'PEQUENOS')",
             "INSERT INTO FAIXA_PRECO_001 (CODIGO, DESCRICAO) VALUES ('02', 'MEDIOS')",
             "INSERT INTO TABTAM_001 (TAM, ACRESCIMO, FAIXA_PRECO) VALUES ('P', 1, '01')",
             "INSERT INTO TABTAM_001 (TAM, ACRESCIMO, FAIXA_PRECO) VALUES ('M', 2, '02')",
             "INSERT INTO COLECAO_001 (CODIGO, DESCRICAO) VALUES ('01', 'VERAO')",
             "INSERT INTO TABLIN_001 (CODIGO, DESCRICAO) VALUES ('L1', 'MALHAS')",
             "INSERT INTO GRUPO_PA_001 (CODIGO, DESCRICAO) VALUES ('G1', 'CAMISETAS')",
             "INSERT INTO MARCA_001 (CODIGO, DESCRICAO) VALUES ('M1', 'MODELO')",
             "UPDATE PRODUTO_001 SET COLECAO = '01', LINHA = 'L1', GRUPO = 'G1', MARCA = 'M1' WHERE CODIGO = 'CAM01'",
             "INSERT INTO REGIAO_001 (REGIAO, DESCRICAO, PADRAO, LIBERADO) VALUES ('003', 'ATACADO', 'N', 'S')",
         })
      Sql(s);
  }

  // Opens a screen of the package as MASTER.
  vcl::TForm* Tela(const char* classe) {
    Entra("MASTER");
    f = AbreTela("modSales", classe);
    EXPECT_NE(f, nullptr) << (driver->Shown.empty() ? "" : driver->Last().Text);
    return f;
  }
  void Clica(const char* nome) { vcl::UserClick(C<vcl::TControl>(nome)); }
  // Types into an edit (a data edit writes its field on leaving) and leaves it with Tab.
  void Texto(const char* nome, const std::string& valor) {
    Foca(nome);
    C<vcl::TCustomEdit>(nome)->SetText(valor);
    f->PressKey(vcl::VK_TAB);
  }
  // The next search form answered with the row whose column holds the value.
  void Escolhe(const char* coluna, const std::string& valor) {
    driver->AnswerModal([coluna, valor](vcl::TCustomForm& m) {
      auto& busca = dynamic_cast<TfrmCpoBusca&>(m);
      ASSERT_TRUE(busca.QryBusca->Locate(coluna, vcl::Variant(vcl::String(valor)))) << valor;
      vcl::UserClick(busca.BitBtn2);
    });
  }
  // The report templates of the build (bin/layout) as the installation's report folder.
  void UsaRelatorios() {
    const auto layout = std::filesystem::path(std::string(vcl::ExtractFilePath(vcl::ExeName()))) / "layout";
    if (std::filesystem::exists(layout)) std::filesystem::create_symlink(layout, std::filesystem::path(pasta) / "layout");
    vcl::WriteFileBytes(pasta + "/VX.INI", vcl::ReadFileBytes(pasta + "/VX.INI") + "\n[Caminho]\npath=" + pasta + "\n", true);
  }
};
