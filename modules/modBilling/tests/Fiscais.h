// The seeded company with modBilling installed and the helpers of the package's tests: the screens
// are driven as a user drives them (focus, typed text, clicks) and the database is read committed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "CpoBusca.h"
#include "VXQuery.h"
#include "teste/EmpresaTeste.h"
#include "vcl/comctrls.h"
#include "vcl/controls.h"
#include "vcl/forms.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"

class FiscaisTest : public EmpresaTeste {
protected:
  void SetUp() override {
    EmpresaTeste::SetUp();
    if (IsSkipped()) return;
    InstalaPacote("modBilling");
  }

  // Every row of a query, columns joined by "|", rows ended by "\n" (committed data only).
  std::string Linhas(const std::string& s) {
    auto c = Connect();
    auto cur = c->Prepare(s)->Open();
    std::vector<vcl::Variant> row;
    std::string r;
    while (cur->Fetch(row)) {
      for (size_t i = 0; i < row.size(); ++i) r += (i ? "|" : "") + (row[i].IsNull() ? std::string() : row[i].AsString());
      r += "\n";
    }
    c->DefaultTransaction().Commit();
    return r;
  }
  // The first column of the first row ("" when none).
  std::string Valor(const std::string& s) {
    const std::string l = Linhas(s);
    const size_t fim = l.find_first_of("|\n");
    return l.substr(0, fim);
  }

  template <class T>
  T* Comp(vcl::TForm* f, const char* nome) {
    auto* c = dynamic_cast<T*>(f->FindComponent(nome));
    if (!c) ADD_FAILURE() << "componente " << nome;
    return c;
  }
  // The focus moves to the control, its tab shown first.
  void Foca(vcl::TForm* f, const char* nome) {
    for (vcl::TControl* c = Comp<vcl::TControl>(f, nome); c; c = c->Parent())
      if (auto* aba = dynamic_cast<vcl::TTabSheet*>(c)) aba->PageControl()->SetActivePage(aba);
    try {
      f->SetActiveControl(Comp<vcl::TWinControl>(f, nome));
    } catch (const std::exception& e) {
      ADD_FAILURE() << nome << ": " << e.what();
    }
  }
  // As a user types: the focus moves to the edit (the one left writes its field), then the text.
  void Texto(vcl::TForm* f, const char* nome, const std::string& valor) {
    Foca(f, nome);
    Comp<vcl::TCustomEdit>(f, nome)->SetText(valor);
  }
  void Clica(vcl::TForm* f, const char* nome) { vcl::UserClick(Comp<vcl::TControl>(f, nome)); }
  // The texts of the message boxes shown since index `desde`, joined by "\n".
  std::string Mensagens(size_t desde = 0) {
    std::string r;
    for (size_t i = desde; i < driver->Shown.size(); ++i) r += std::string(driver->Shown[i].Text) + "\n";
    return r;
  }
  // The next search form answered with the row whose column holds the value.
  void Escolhe(const char* coluna, const std::string& valor) {
    driver->AnswerModal([coluna, valor](vcl::TCustomForm& m) {
      auto& busca = dynamic_cast<TfrmCpoBusca&>(m);
      ASSERT_TRUE(busca.QryBusca->Locate(coluna, vcl::Variant(vcl::String(valor))));
      vcl::UserClick(busca.BitBtn2);
    });
  }
  // The report templates of the build (bin/layout) as the installation's report folder.
  void UsaRelatorios() {
    const auto layout = std::filesystem::path(std::string(vcl::ExtractFilePath(vcl::ExeName()))) / "layout";
    if (std::filesystem::exists(layout)) std::filesystem::create_symlink(layout, std::filesystem::path(pasta) / "layout");
    vcl::WriteFileBytes(pasta + "/VX.INI", vcl::ReadFileBytes(pasta + "/VX.INI") + "\n[Caminho]\npath=" + pasta + "\n", true);
  }
  // Rows of the fiscal tables the screens point to.
  void TabelasFiscais() {
    for (const char* s : {
             "INSERT INTO TABFIS_001 (CODIGO, DESCRICAO, TIPO, IPI) VALUES ('01', '61091000', 'CAMISETAS DE MALHA', 5)",
             "INSERT INTO TABTRI_001 (CODIGO, TIPO, DESCRICAO, TP_CALC) VALUES ('000', 'IC', 'TRIBUTADA INTEGRALMENTE', 'V')",
             "INSERT INTO TABTRI_001 (CODIGO, TIPO, DESCRICAO, TP_CALC) VALUES ('50', 'IP', 'SAIDA TRIBUTADA', 'V')",
             "INSERT INTO TABTRI_001 (CODIGO, TIPO, DESCRICAO, TP_CALC) VALUES ('01', 'PI', 'OPERACAO TRIBUTAVEL', 'V')",
             "INSERT INTO TABTRI_001 (CODIGO, TIPO, DESCRICAO, TP_CALC) VALUES ('01', 'CO', 'OPERACAO TRIBUTAVEL', 'V')",
             "INSERT INTO TABSPED_001 (CODIGO, DESCRICAO) VALUES ('001', 'VENDA')",
         })
      Sql(s);
  }
};
