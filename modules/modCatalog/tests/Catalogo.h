// The seeded company with the product registers the package's tests share: groups, brands, colours,
// a size range, the default deposit and region, fiscal codes and the "PRO" parameters.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "teste/EmpresaTeste.h"
#include "vcl/comctrls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"
#include "vcl/paths.h"
#include "vcl/report.h"

class CatalogoTest : public EmpresaTeste {
protected:
  void SetUp() override {
    EmpresaTeste::SetUp();
    if (IsSkipped()) return;
    InstalaPacote("modCatalog");
    for (const char* s : {
             "INSERT INTO GRUPO_PA_001 (CODIGO, DESCRICAO) VALUES ('01', 'CAMISETAS')",
             "INSERT INTO MARCA_001 (CODIGO, DESCRICAO) VALUES ('AB', 'ALFA BETA')",
             "INSERT INTO CADCOR_001 (COR, DESCRICAO, PANTONE) VALUES ('AZ', 'AZUL', '100% ALGODAO')",
             "INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('PR', 'PRETO')",
             "INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('BR', 'BRANCO')",
             "INSERT INTO FAIXA_001 (CODIGO, DESCRICAO) VALUES ('01', 'P M G')",
             "INSERT INTO FAIXA_ITEN_001 (FAIXA, TAMANHO, POSICAO) VALUES ('01', 'P', 1)",
             "INSERT INTO FAIXA_ITEN_001 (FAIXA, TAMANHO, POSICAO) VALUES ('01', 'M', 2)",
             "INSERT INTO FAIXA_ITEN_001 (FAIXA, TAMANHO, POSICAO) VALUES ('01', 'G', 3)",
             "INSERT INTO DEPOSITO_001 (CODIGO, DESCRICAO, PRIORIDADE) VALUES ('0001', 'EXPEDICAO', '1')",
             "INSERT INTO TABFIS_001 (CODIGO, DESCRICAO, PADRAO) VALUES ('001', '61091000', 'S')",
             "INSERT INTO TABTRI_001 (CODIGO, TIPO, DESCRICAO, PADRAO) VALUES ('000', 'IC', 'TRIBUTADA', 'S')",
             "INSERT INTO TABSPED_001 (CODIGO, DESCRICAO) VALUES ('04', 'PRODUTO ACABADO')",
             "INSERT INTO REGIAO_001 (REGIAO, DESCRICAO, PADRAO) VALUES ('SP', 'SAO PAULO', 'S')",
         })
      Sql(s);
    // Brand shown; line, collection, family, label hidden; colours and sizes; a code of group and
    // brand with 5 digits; the default price row kept.
    for (auto [codigo, valor] : std::vector<std::pair<int, const char*>>{{10, "N"},  {20, "S"},   {50, "5"},   {60, "N"},
                                                                          {70, "N"},  {80, "S"},   {90, "S"},   {100, "3"},
                                                                          {110, "S"}, {120, "N"},  {130, "N"},  {140, "N"},
                                                                          {210, "GM"}, {220, "S"}, {240, "N"}})
      Parametro("PRO", codigo, valor);
  }

  // The report templates of the build (bin/layout) as the installation's report folder.
  void UsaRelatorios() {
    const auto layout = std::filesystem::path(std::string(vcl::ExtractFilePath(vcl::ExeName()))) / "layout";
    if (std::filesystem::exists(layout)) std::filesystem::create_symlink(layout, std::filesystem::path(pasta) / "layout");
    vcl::WriteFileBytes(pasta + "/VX.INI", vcl::ReadFileBytes(pasta + "/VX.INI") + "\n[Caminho]\npath=" + pasta + "\n", true);
  }

  void Parametro(const std::string& tipo, int codigo, const std::string& valor) {
    Sql("DELETE FROM EMP_PARAM WHERE EMPRESA = '001' AND TIPO = '" + tipo + "' AND CODIGO = " + std::to_string(codigo));
    Sql("INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', '" + tipo + "', " +
        std::to_string(codigo) + ", 'Teste', '" + valor + "')");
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

  template <class T>
  T* Comp(vcl::TForm* f, const char* nome) {
    return dynamic_cast<T*>(f->FindComponent(nome));
  }

  // The next print-mode box answered with the graphic report in its standard layout.
  void EscolheRelatorioGrafico() {
    driver->AnswerModal([](vcl::TCustomForm& m) {
      dynamic_cast<vcl::TComboBox*>(m.FindComponent("cbTipo"))->SelectByUser(1);
      dynamic_cast<vcl::TComboBox*>(m.FindComponent("cbLayout"))->SelectByUser(0);
      UserClick(dynamic_cast<vcl::TControl*>(m.FindComponent("btOk")));
    });
  }
  // The texts printed on every page of the screen's graphic report, one per line.
  std::string TextoImpresso(vcl::TForm* f) {
    auto* rep = Comp<vcl::TprReport>(f, "prReport");
    std::string texto;
    for (int p = 0; rep && p < rep->GetEndPagesCount(); ++p)
      for (auto& o : rep->GetEndPage(p).Objects) texto += o.GetText() + "\n";
    return texto;
  }
public:
  // "Alterar" pressed where the screen refuses it (a supervisor's password may be asked and left
  // unanswered): the first message it showed, empty when none.
  std::string AlteracaoRecusada(vcl::TForm* f) {
    const size_t n = driver->Shown.size();
    try {
      UserClick(Comp<vcl::TControl>(f, "BtnAltera"));
    } catch (const std::exception&) {
    }
    return driver->Shown.size() > n ? std::string(driver->Shown[n].Text) : std::string();
  }
  // As a user types: the focus moves to the edit (the one left writes its field), then the text.
  void Texto(vcl::TForm* f, const char* nome, const char* valor) {
    Foca(f, nome);
    Comp<vcl::TCustomEdit>(f, nome)->SetText(valor);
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

protected:
};
