// The seeded company with the treasury package installed: two bank accounts and a cash account,
// banks, histories, classes, ledger accounts, the modLedger confirmations, and helpers that drive
// the screens by component names and read the database.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Funcoes/Telas.h"
#include "teste/EmpresaTeste.h"
#include "teste/Instalacao.h"
#include "vcl/forms.h"
#include "vcl/paths.h"
#include "vcl/comctrls.h"
#include "vcl/stdctrls.h"

class TesourariaTeste : public EmpresaTeste {
protected:
  void SetUp() override {
    EmpresaTeste::SetUp();
    if (IsSkipped()) return;
    teste::InstalaPacotesDaCompilacao(pasta);  // the packages as installed
    InstalaPacote("modTreasury");
    for (const char* s : {
             "INSERT INTO CADBAN_001 (BANCO, NOME_BANCO) VALUES ('001', 'BANCO UM')",
             "INSERT INTO CADBAN_001 (BANCO, NOME_BANCO) VALUES ('341', 'BANCO ITAU')",
             "INSERT INTO CADCONTA_001 (CONTA, CODIGO, BANCO, DESCRICAO, EMPRESA, IMP_FLUXO, PENDENTE) "
             "VALUES ('12345', '001', '001', 'BANCO UM MOVIMENTO', 'EMPRESA TESTE', 'S', 'N')",
             "INSERT INTO CADCONTA_001 (CONTA, CODIGO, BANCO, DESCRICAO, EMPRESA, IMP_FLUXO, PENDENTE) "
             "VALUES ('77777', '002', '341', 'ITAU APLICACAO', 'EMPRESA TESTE', 'S', 'N')",
             "INSERT INTO CADCONTA_001 (CONTA, CODIGO, BANCO, DESCRICAO, EMPRESA, IMP_FLUXO, PENDENTE) "
             "VALUES ('CX1', '003', '001', 'CAIXA', 'EMPRESA TESTE', 'N', 'N')",
             "INSERT INTO HISTCP_001 (HISTORICO, DESCRICAO, SITUACAO, TIPO) VALUES ('0001', 'PAGAMENTO', 'N', '01')",
             "INSERT INTO HISTCP_001 (HISTORICO, DESCRICAO, SITUACAO, TIPO) VALUES ('0002', 'DEPOSITO', 'P', '01')",
             "INSERT INTO HISTCP_001 (HISTORICO, DESCRICAO, SITUACAO, TIPO) VALUES ('0008', 'CARTAO', 'P', '08')",
             "INSERT INTO SUBGRUPO_001 (CODIGO, DESCRICAO, OPERACAO, TP_CONTA) VALUES ('000100', 'VENDAS', '+', 'A')",
             "INSERT INTO SUBGRUPO_001 (CODIGO, DESCRICAO, OPERACAO, TP_CONTA) VALUES ('000200', 'DESPESAS', '-', 'A')",
             "INSERT INTO SUBGRUPO_001 (CODIGO, DESCRICAO, OPERACAO, TP_CONTA) VALUES ('000900', 'TITULO', '-', 'T')",
             "INSERT INTO CONTA_CONT_001 (CODIGO, DESCRICAO) VALUES ('1.1.1', 'BANCO UM')",
             "INSERT INTO CONTA_CONT_001 (CODIGO, DESCRICAO) VALUES ('1.1.2', 'BANCO ITAU')",
             "INSERT INTO CONTA_CONT_001 (CODIGO, DESCRICAO) VALUES ('1.1.9', 'CARTOES A RECEBER')",
             "INSERT INTO CONTA_CONT_001 (CODIGO, DESCRICAO, CT_RESULT) VALUES ('3.1.1', 'DESPESAS GERAIS', 'N')",
             "INSERT INTO CLASSE_CONTA_001 (CONTA, HISTORICO, CLASSE, CARTEIRA, CODCLI, CONTA_CONT) "
             "VALUES ('12345', '0', '0', '0', '', '1.1.1')",
             "INSERT INTO CLASSE_CONTA_001 (CONTA, HISTORICO, CLASSE, CARTEIRA, CODCLI, CONTA_CONT) "
             "VALUES ('77777', '0', '0', '0', '', '1.1.2')",
             "INSERT INTO CLASSE_CONTA_001 (CONTA, HISTORICO, CLASSE, CARTEIRA, CODCLI, CONTA_CONT) "
             "VALUES ('12345', '0008', '0', '0', '', '1.1.9')",
         })
      Sql(s);
    for (int codigo : {30, 40, 50, 70, 80, 100, 110}) Parametro("FIN", codigo, "N");
    Entra("MASTER");
  }
  void TearDown() override {
    Funcoes::SetPastaPacotes("");
    EmpresaTeste::TearDown();
  }

  void Parametro(const std::string& tipo, int codigo, const std::string& valor) {
    Sql("DELETE FROM EMP_PARAM WHERE EMPRESA = '001' AND TIPO = '" + tipo + "' AND CODIGO = " + std::to_string(codigo));
    Sql("INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', '" + tipo + "', " +
        std::to_string(codigo) + ", 'Teste', '" + valor + "')");
  }
  // A movement row: entry, account, document, sign, value, situation, DT_CONT relative to today.
  void Movimento(const std::string& lancto, const std::string& conta, const std::string& docto, const std::string& op,
                 double valor, const std::string& pendente, int diasCont = 0, const std::string& tipo = "L",
                 const std::string& tipoDoc = "DP", const std::string& historico = "0001") {
    char v[32];
    snprintf(v, sizeof v, "%.2f", valor);
    Sql("INSERT INTO CONTACOR_001 (LANCAMENTO, CONTA, BANCO, DOCTO, DT_LAN, DT_VENCTO, DT_CONT, VALOR, OPERACAO,"
        " PENDENTE, GRUPO, HISTORICO, TIPO, TIPO_DOC, LANC_CON) VALUES ('" + lancto + "', '" + conta + "', '001', '" +
        docto + "', '" + Dia(diasCont) + "', '" + Dia(diasCont) + "', '" + Dia(diasCont) + "', " + v + ", '" + op +
        "', '" + pendente + "', '000100', '" + historico + "', '" + tipo + "', '" + tipoDoc + "', '')");
  }
  static std::string Dia(int deslocamento) {
    return std::string(vcl::FormatDateTime("yyyy-mm-dd", vcl::Date() + deslocamento));
  }
  int Conta(const std::string& tabela, const std::string& onde = "1 = 1") {
    return std::stoi(Valor("SELECT COUNT(*) FROM " + tabela + " WHERE " + onde));
  }
  // Every row of a query, columns joined by "|", rows ended by "\n".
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
  static std::string Texto(const vcl::Variant& v) {
    using K = vcl::Variant::Kind;
    if (v.kind() == K::Float || v.kind() == K::Curr) {
      char b[64];
      snprintf(b, sizeof b, "%.2f", v.AsFloat());
      return b;
    }
    if (v.kind() == K::Date) return std::string(vcl::DateToStr(v.AsDateTime()));
    return std::string(vcl::Trim(v.AsString()));
  }

  template <class T = vcl::TControl>
  T* C(vcl::TComponent* f, const char* nome) {
    auto* c = dynamic_cast<T*>(f->FindComponent(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
  }
  void Clica(vcl::TComponent* f, const char* nome) { vcl::UserClick(C(f, nome)); }
  // Shows the tab of a page control, as a user's click on it does.
  void Aba(vcl::TComponent* f, const char* nome) {
    auto* aba = C<vcl::TTabSheet>(f, nome);
    aba->PageControl()->SetActivePage(aba);
  }
  void Escreve(vcl::TComponent* f, const char* nome, const std::string& texto) {
    C<vcl::TCustomEdit>(f, nome)->SetText(texto);
  }
  static bool Caixa(const vcl::TScriptedUIDriver::TShown& s) {
    return s.Kind == vcl::TScriptedUIDriver::dkMessageBox || s.Kind == vcl::TScriptedUIDriver::dkMessageDlg;
  }
  std::string Ultima() {
    for (auto it = driver->Shown.rbegin(); it != driver->Shown.rend(); ++it)
      if (Caixa(*it)) return std::string(it->Text);
    return {};
  }
  std::vector<std::string> Mostrados() {
    std::vector<std::string> r;
    for (const auto& s : driver->Shown)
      if (Caixa(s)) r.push_back(std::string(s.Text));
    driver->Shown.clear();
    return r;
  }
};
