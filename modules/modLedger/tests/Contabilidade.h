// The seeded company with what the accounting tests share: a small chart of accounts (titles 1, 3 and
// 4 over analytic accounts, result accounts under 3 and 4, a zeroing account), cost centres, management
// classes, the customers' and suppliers' accounts, a sale nature with its posting structure and the
// accounting switches of module FIN; the clock on 15/06/2024.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "VXDBGrid.h"
#include "teste/EmpresaTeste.h"
#include "vcl/eventloop.h"
#include "vcl/forms.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"
#include "vcl/db.h"
#include "vcl/report.h"

class ContabilidadeTest : public EmpresaTeste {
protected:
  void SetUp() override {
    EmpresaTeste::SetUp();
    if (IsSkipped()) return;
    vcl::UseVirtualClock(vcl::EncodeDate(2024, 6, 15) + 0.5);
    InstalaPacote("modLedger");
    struct Conta {
      const char *codigo, *conta, *descricao, *tipo, *tpConta, *resultado, *grupo;
    } contas[] = {
        {"1", "1", "ATIVO", "", "T", "N", ""},
        {"1101", "1.1.01", "BANCO BRADESCO", "", "A", "N", ""},
        {"1201", "1.2.01", "CLIENTES", "", "A", "N", ""},
        {"2101", "2.1.01", "FORNECEDORES", "", "A", "N", ""},
        {"2201", "2.2.01", "ICMS A RECOLHER", "", "A", "N", ""},
        {"3", "3", "RECEITAS", "", "T", "S", "01"},
        {"3101", "3.1.01", "RECEITA DE VENDAS", "", "A", "S", "01"},
        {"3102", "3.1.02", "OUTRAS RECEITAS", "", "A", "S", "01"},
        {"4", "4", "DESPESAS", "", "T", "S", "02"},
        {"4101", "4.1.01", "MATERIAIS", "", "A", "S", "02"},
        {"4201", "4.2.01", "ICMS SOBRE VENDAS", "", "A", "S", "02"},
        {"9999", "9.9.99", "ZERAMENTO", "ZR", "A", "N", ""},
    };
    for (const Conta& c : contas)
      Sql(std::string("INSERT INTO CONTA_CONT_001 (CODIGO, CONTA, DESCRICAO, TIPO, TP_CONTA, CT_RESULT, GRUPO) "
                      "VALUES ('") + c.codigo + "', '" + c.conta + "', '" + c.descricao + "', '" + c.tipo + "', '" +
          c.tpConta + "', '" + c.resultado + "', '" + c.grupo + "')");
    for (const char* s : {
             "INSERT INTO CENTROCUSTO_001 (CODIGO, DESCRICAO, TIPO, ESTRUTURA) VALUES ('0001', 'ADMINISTRACAO', 'A', '1.01')",
             "INSERT INTO CENTROCUSTO_001 (CODIGO, DESCRICAO, TIPO, ESTRUTURA) VALUES ('0002', 'PRODUCAO', 'A', '1.02')",
             "INSERT INTO CENTROCUSTO_001 (CODIGO, DESCRICAO, TIPO, ESTRUTURA) VALUES ('0003', 'COMERCIAL', 'A', '1.03')",
             "INSERT INTO CENTROCUSTO_001 (CODIGO, DESCRICAO, TIPO, ESTRUTURA) VALUES ('0009', 'GERAL', 'T', '1')",
             "INSERT INTO SUBGRUPO_001 (CODIGO, CONTA, DESCRICAO, OPERACAO, TP_CONTA) VALUES ('100', '1.01', 'VENDAS', '+', 'A')",
             "INSERT INTO SUBGRUPO_001 (CODIGO, CONTA, DESCRICAO, OPERACAO, TP_CONTA) VALUES ('200', '2.01', 'DESPESAS', '-', 'A')",
             "INSERT INTO SUBGRUPO_001 (CODIGO, CONTA, DESCRICAO, OPERACAO, TP_CONTA) VALUES ('210', '2.02', 'ALUGUEL', '-', 'A')",
             "INSERT INTO SUBGRUPO_001 (CODIGO, CONTA, DESCRICAO, OPERACAO, TP_CONTA) VALUES ('900', '2', 'SAIDAS', '-', 'T')",
             "UPDATE ENTIDADE_001 SET CONTAC = '1201' WHERE CODCLI = '00001'",
             "UPDATE ENTIDADE_001 SET CONTAD = '2101' WHERE CODCLI = '00002'",
             "INSERT INTO NATUREZA_001 (NATUREZA, CFOP, TIPO, NAT_CONT) VALUES ('5101', '5.101', 'V', 'V01')",
             "INSERT INTO NAT_CONTA_001 (CODIGO, TIPO, DESCRICAO, CONTA_D, CONTA_C) VALUES ('V01', 'VF', 'VENDAS', '', '3101')",
             "INSERT INTO NAT_CONTA_001 (CODIGO, TIPO, DESCRICAO, CONTA_D, CONTA_C) VALUES ('V01', 'IC', 'VENDAS', '4201', '2201')",
         })
      Sql(s);
    for (auto [codigo, valor] : std::vector<std::pair<int, const char*>>{
             {30, "S"}, {40, "S"}, {50, "S"}, {70, "N"}, {80, "S"}, {100, "S"}})
      Parametro("FIN", codigo, valor);
  }
  // Entry lines of June 2024 (and one before and one after): a sale with its ICMS, a purchase of
  // materials, the revenue closed into the zeroing account, an entry on a title account.
  void SemeiaJunho() {
    // Lancamento, ordem, data, debit, credit, value.
    struct Linha {
      const char *lancto, *ordem, *data, *debito, *credito, *valor;
    } linhas[] = {
        {"000101", "1", "2024-05-20", "1201", "3101", "500"},  // before June
        {"000102", "1", "2024-06-05", "1201", "3101", "1000"},
        {"000102", "2", "2024-06-05", "4201", "2201", "180"},
        {"000103", "1", "2024-06-10", "4101", "1101", "300"},
        {"000104", "1", "2024-06-28", "3101", "9999", "200"},  // closing revenue into the zeroing account
        {"000105", "1", "2024-07-02", "1101", "3102", "50"},   // after June
        {"000106", "1", "2024-06-15", "3", "1101", "40"},      // on the title itself
    };
    for (const Linha& l : linhas)
      Sql(std::string("INSERT INTO CONTABIL_001 (LANCAMENTO, ORDEM, DATA, DATA_LAN, CONTA_D, CONTA_C, VALOR, TIPO) "
                      "VALUES ('") + l.lancto + "', " + l.ordem + ", '" + l.data + "', '" + l.data + "', '" + l.debito +
          "', '" + l.credito + "', " + l.valor + ", 'MN')");
  }

  void TearDown() override {
    if (!IsSkipped()) vcl::UseWallClock();
    EmpresaTeste::TearDown();
  }

  // The report templates of the build (bin/layout) as the installation's report folder.
  void UsaRelatorios() {
    const auto layout = std::filesystem::path(std::string(vcl::ExtractFilePath(vcl::ExeName()))) / "layout";
    if (std::filesystem::exists(layout)) std::filesystem::create_symlink(layout, std::filesystem::path(pasta) / "layout");
    vcl::WriteFileBytes(pasta + "/VX.INI", vcl::ReadFileBytes(pasta + "/VX.INI") + "\n[Caminho]\npath=" + pasta + "\n", true);
  }

  // "Imprimir" with the graphic kind chosen: the text of every printed object of the screen's report.
  std::string Impresso(vcl::TForm* f) {
    Parametro("SIS", 20, "S");  // the graphic kind proposed
    driver->AnswerModal([](vcl::TCustomForm& m) {
      EXPECT_EQ(m.Caption(), "Modo de Impressão");
      UserClick(Comp<vcl::TControl>(&m, "btOk"));
    });
    UserClick(Comp<vcl::TControl>(f, "BtnImprimir"));
    EXPECT_EQ(driver->Pending(), 0);
    auto* rep = Comp<vcl::TprReport>(f, "prReport");
    std::string texto;
    for (int p = 0; p < rep->GetEndPagesCount(); ++p)
      for (auto& o : rep->GetEndPage(p).Objects) texto += o.GetText() + "\n";
    return texto;
  }

  void Parametro(const std::string& tipo, int codigo, const std::string& valor) {
    Sql("DELETE FROM EMP_PARAM WHERE EMPRESA = '001' AND TIPO = '" + tipo + "' AND CODIGO = " + std::to_string(codigo));
    Sql("INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', '" + tipo + "', " +
        std::to_string(codigo) + ", 'Teste', '" + valor + "')");
  }

  // Every row of a query (committed data): columns joined by "|", rows ended by "\n"; numbers with a
  // point and no trailing zeros, dates "dd/mm/yyyy".
  std::string Linhas(const std::string& s) {
    auto c = Connect();
    auto cur = c->Prepare(s)->Open();
    std::vector<vcl::Variant> row;
    std::string r;
    while (cur->Fetch(row)) {
      for (size_t i = 0; i < row.size(); ++i) {
        if (i) r += "|";
        const vcl::Variant& v = row[i];
        if (v.IsNull()) continue;
        if (v.kind() == vcl::Variant::Kind::Date)
          r += vcl::FormatDateTime("dd/mm/yyyy", v.AsDateTime());
        else if (v.IsNumeric())
          r += Numero(v.AsFloat());
        else
          r += vcl::Trim(v.AsString());
      }
      r += "\n";
    }
    c->DefaultTransaction().Commit();
    return r;
  }
  static std::string Numero(double v) {
    std::string t = vcl::FormatFloat("0.####", v);
    for (auto& ch : t)
      if (ch == ',') ch = '.';
    return t;
  }

  template <class T>
  static T* Comp(vcl::TComponent* f, const char* nome) {
    return dynamic_cast<T*>(f->FindComponent(nome));
  }
  // As a user types into a grid cell and presses Tab.
  static void Celula(vcl::TForm* f, TVXDBGrid* g, const char* campo, const vcl::String& texto) {
    if (f->ActiveControl() != g) f->SetActiveControl(g);
    for (int i = 0; i < g->Columns().Count(); ++i)
      if (vcl::SameText(g->Columns()[i]->FieldName(), campo)) g->SetSelectedIndex(i);
    g->SetEditText(texto);
    f->PressKey(vcl::VK_TAB);
  }
  // A new row at the end of a grid, as a user adds one: Insert on an empty grid, else Down past the
  // last row.
  static void NovaLinha(vcl::TForm* f, TVXDBGrid* g) {
    if (f->ActiveControl() != g) f->SetActiveControl(g);
    vcl::TDataSet* d = g->DataSource()->DataSet();
    if (d->IsEmpty()) return f->PressKey(vcl::VK_INSERT);
    if (d->State() == vcl::dsEdit || d->State() == vcl::dsInsert) d->Post();
    d->Last();
    f->PressKey(vcl::VK_DOWN);
  }
  // A key pressed in a grid.
  static void Tecla(vcl::TForm* f, TVXDBGrid* g, vcl::Word tecla) {
    if (f->ActiveControl() != g) f->SetActiveControl(g);
    f->PressKey(tecla);
  }
  // The texts of the boxes shown since position n.
  std::string Mostrados(size_t n = 0) {
    std::string r;
    for (size_t i = n; i < driver->Shown.size(); ++i) r += driver->Shown[i].Text + "\n";
    return r;
  }
};
