// The seeded company with the package installed, its report templates where the installation keeps
// them, the accounting confirmations of modLedger, the registers a title needs
// (bank, bank account, history, class, chart of accounts, a customer's account) and the helpers that
// write titles and drive the screens by component names.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Funcoes/Telas.h"
#include "teste/EmpresaTeste.h"
#include "teste/Instalacao.h"
#include "vcl/forms.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"

class ReceberTeste : public EmpresaTeste {
protected:
  void SetUp() override {
    EmpresaTeste::SetUp();
    if (IsSkipped()) return;
    teste::InstalaPacotesDaCompilacao(pasta);  // the packages as installed
    InstalaPacote("modReceivables");
    for (const char* s : {
             "INSERT INTO CADBAN_001 (BANCO, NOME_BANCO) VALUES ('001', 'BANCO UM')",
             "INSERT INTO CADCONTA_001 (CONTA, CODIGO, BANCO, DESCRICAO, PADRAO, PENDENTE) "
             "VALUES ('CC1', '001', '001', 'CONTA MOVIMENTO', 'S', 'N')",
             "INSERT INTO HISTCP_001 (HISTORICO, DESCRICAO, SITUACAO) VALUES ('0001', 'RECEBIMENTO', 'N')",
             "INSERT INTO SUBGRUPO_001 (CODIGO, DESCRICAO) VALUES ('000100', 'VENDAS')",
             "INSERT INTO TABSIT_001 (CODIGO, DESCRICAO, ABREVI, PADRAO) VALUES ('01', 'CARTEIRA', 'CART', 'S')",
             "INSERT INTO TABSIT_001 (CODIGO, DESCRICAO, ABREVI, PADRAO) VALUES ('P', 'PERDIDA', 'PERD', 'N')",
             // chart of accounts: bank, customers and the special accounts of the events
             "INSERT INTO CONTA_CONT_001 (CODIGO, DESCRICAO) VALUES ('1.1.1', 'BANCO UM')",
             "INSERT INTO CONTA_CONT_001 (CODIGO, DESCRICAO) VALUES ('1.1.2', 'CLIENTES')",
             "INSERT INTO CONTA_CONT_001 (CODIGO, DESCRICAO, TIPO) VALUES ('3.1.1', 'JUROS RECEBIDOS', 'RJ')",
             "INSERT INTO CONTA_CONT_001 (CODIGO, DESCRICAO, TIPO) VALUES ('3.1.2', 'ACRESCIMOS', 'RA')",
             "INSERT INTO CONTA_CONT_001 (CODIGO, DESCRICAO, TIPO) VALUES ('4.1.1', 'DESCONTOS CONCEDIDOS', 'RD')",
             "INSERT INTO CONTA_CONT_001 (CODIGO, DESCRICAO, TIPO) VALUES ('4.1.2', 'DEVOLUCOES', 'RV')",
             "INSERT INTO CONTA_CONT_001 (CODIGO, DESCRICAO, TIPO) VALUES ('4.1.3', 'DESCONTOS CONTRATUAIS', 'RC')",
             "INSERT INTO CONTA_CONT_001 (CODIGO, DESCRICAO, TIPO) VALUES ('4.1.4', 'DESPESAS DE ANTECIPACAO', 'RP')",
             "INSERT INTO CONTA_CONT_001 (CODIGO, DESCRICAO, TIPO) VALUES ('4.1.5', 'VARIACAO CAMBIAL PASSIVA', 'RE')",
             "INSERT INTO CLASSE_CONTA_001 (CONTA, HISTORICO, CLASSE, CARTEIRA, CODCLI, OCORRENCIA, CONTA_CONT) "
             "VALUES ('CC1', '0', '0', '0', '0', '', '1.1.1')",
             "UPDATE ENTIDADE_001 SET CONTAC = '1.1.2' WHERE CODCLI IN ('00001', '00002')",
         })
      Sql(s);
    // The financial parameters the screens read, as the installer leaves them.
    for (int codigo : {30, 40, 70, 80, 100}) Parametro("FIN", codigo, "N");
    Entra("MASTER");
  }
  void TearDown() override {
    Funcoes::SetPastaPacotes("");
    EmpresaTeste::TearDown();
  }

  // A title of company 001: number, customer, value, due and issue dates ("YYYY-MM-DD"), status.
  void Titulo(const std::string& numero, const std::string& codcli, double valor, const std::string& vencto,
              const std::string& emissao = "2024-01-02", const std::string& status = "N", const std::string& extra = "",
              const std::string& valores = "") {
    Sql("INSERT INTO RECEBER_001 (NUMERO, CODCLI, VALOR2, VALOR, VAL_ORIGIN, VALOR_PAGO, JUROS, DESCONTO, VAL_DEV, "
        "DT_VENCTO, ORIGINAL, DT_EMISSAO, STATUS, CLASSE, HISTORICO, BANCO, SITUACAO, TAXA" +
        extra + ") VALUES ('" + numero + "', '" + codcli + "', " + Num(valor) + ", " + Num(valor) + ", " + Num(valor) +
        ", 0, 0, 0, 0, '" + vencto + "', '" + vencto + "', '" + emissao + "', '" + status +
        "', '000100', '0001', '001', '01', 0" + valores + ")");
  }
  static std::string Num(double v) {
    char b[64];
    snprintf(b, sizeof b, "%.2f", v);
    return b;
  }
  // A date relative to today, as "YYYY-MM-DD".
  static std::string Dia(int deslocamento) {
    return std::string(vcl::FormatDateTime("yyyy-mm-dd", vcl::Date() + deslocamento));
  }
  static std::string DiaBr(int deslocamento) { return std::string(vcl::DateToStr(vcl::Date() + deslocamento)); }
  void Parametro(const std::string& tipo, int codigo, const std::string& valor) {
    Sql("DELETE FROM EMP_PARAM WHERE EMPRESA = '001' AND TIPO = '" + tipo + "' AND CODIGO = " + std::to_string(codigo));
    Sql("INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', '" + tipo + "', " +
        std::to_string(codigo) + ", 'Teste', '" + valor + "')");
  }

  int Conta(const std::string& tabela, const std::string& onde = "1 = 1") {
    return std::stoi(Valor("SELECT COUNT(*) FROM " + tabela + " WHERE " + onde));
  }
  // Every row of a query, columns joined by "|", rows ended by "\n" (committed data only).
  std::string Linhas(const std::string& s) {
    auto c = Connect();
    auto cur = c->Prepare(s)->Open();
    std::vector<vcl::Variant> row;
    std::string r;
    while (cur->Fetch(row)) {
      for (size_t i = 0; i < row.size(); ++i) r += (i ? "|" : "") + (row[i].IsNull() ? std::string() : Texto(row[i]));
      r += "\n";
    }
    c->DefaultTransaction().Commit();
    return r;
  }
  // Numbers as the regional text with two decimals, dates as dd/mm/yyyy, the rest as text.
  static std::string Texto(const vcl::Variant& v) {
    using K = vcl::Variant::Kind;
    if (v.kind() == K::Float || v.kind() == K::Curr) return std::string(vcl::FormatFloat("0.00", v.AsFloat()));
    if (v.kind() == K::Date) return std::string(vcl::DateToStr(v.AsDateTime()));
    return std::string(v.AsString());
  }

  template <class T = vcl::TControl>
  T* C(vcl::TForm* f, const char* nome) {
    auto* c = dynamic_cast<T*>(f->FindComponent(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
  }
  void Clica(vcl::TForm* f, const char* nome) { vcl::UserClick(C(f, nome)); }
  void Escreve(vcl::TForm* f, const char* nome, const std::string& texto) { C<vcl::TCustomEdit>(f, nome)->SetText(texto); }
  std::string Le(vcl::TForm* f, const char* nome) { return std::string(C<vcl::TCustomEdit>(f, nome)->Text()); }
  // A message box (not a modal form nor an input box).
  static bool Caixa(const vcl::TScriptedUIDriver::TShown& s) {
    return s.Kind == vcl::TScriptedUIDriver::dkMessageBox || s.Kind == vcl::TScriptedUIDriver::dkMessageDlg;
  }
  // The text of the last message box shown.
  std::string Ultima() {
    for (auto it = driver->Shown.rbegin(); it != driver->Shown.rend(); ++it)
      if (Caixa(*it)) return std::string(it->Text);
    return {};
  }
  // The texts of every message box shown since the last call.
  std::vector<std::string> Mostrados() {
    std::vector<std::string> r;
    for (const auto& s : driver->Shown)
      if (Caixa(s)) r.push_back(std::string(s.Text));
    driver->Shown.clear();
    return r;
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
