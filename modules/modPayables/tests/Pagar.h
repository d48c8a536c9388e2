// The seeded company with the payables package installed, the registers a payable needs (bank, bank
// account, history, classes, situations, suppliers, chart of accounts) and the helpers that drive the
// screens by component names and read the tables back.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Funcoes/Telas.h"
#include "teste/EmpresaTeste.h"
#include "teste/Instalacao.h"
#include "vcl/forms.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"

class PagarTeste : public EmpresaTeste {
protected:
  void SetUp() override {
    EmpresaTeste::SetUp();
    if (IsSkipped()) return;
    teste::InstalaPacotesDaCompilacao(pasta);  // the packages as installed
    InstalaPacote("modPayables");
    for (const char* s : {
             "INSERT INTO CADBAN_001 (BANCO, NOME_BANCO) VALUES ('001', 'BANCO UM')",
             "INSERT INTO CADCONTA_001 (CONTA, CODIGO, BANCO, DESCRICAO, PADRAO, PENDENTE) "
             "VALUES ('CC1', '001', '001', 'CONTA MOVIMENTO', 'S', 'N')",
             "INSERT INTO HISTCP_001 (HISTORICO, DESCRICAO, SITUACAO, TIPO) VALUES ('0001', 'PAGAMENTO', 'B', '01')",
             "INSERT INTO SUBGRUPO_001 (CODIGO, DESCRICAO, TP_CONTA, OPERACAO, TIPO) "
             "VALUES ('0200', 'MATERIA PRIMA', 'A', '-', 'Normal')",
             "INSERT INTO SUBGRUPO_001 (CODIGO, DESCRICAO, TP_CONTA, OPERACAO, TIPO) "
             "VALUES ('0002', 'DESPESAS', 'T', '-', 'Normal')",
             "INSERT INTO TABSIT_001 (CODIGO, DESCRICAO, ABREVI, PADRAO) VALUES ('01', 'CARTEIRA', 'CART', 'S')",
             "INSERT INTO ENTIDADE_001 (CODCLI, NOME, FANTASIA, TIPO, ATIVO, BLOQUEIO, TIPO_ENTIDADE, CLASSE, BANCO,"
             " HISTORICO, SIT_DUP, CONDICAO, CONTAD) VALUES ('00010', 'FIACAO DELTA LTDA', 'DELTA', 'J', 'S', 'N', 'F',"
             " '0200', '001', '0001', '01', '030', '2.1.1')",
             "INSERT INTO ENTIDADE_001 (CODCLI, NOME, FANTASIA, TIPO, ATIVO, BLOQUEIO, TIPO_ENTIDADE) "
             "VALUES ('00011', 'BLOQUEADA SA', 'BLOQ', 'J', 'S', 'S', 'F')",
             "INSERT INTO CONTA_CONT_001 (CODIGO, DESCRICAO) VALUES ('1.1.1', 'BANCO UM')",
             "INSERT INTO CONTA_CONT_001 (CODIGO, DESCRICAO) VALUES ('2.1.1', 'FORNECEDORES')",
             // the search of the bank accounts, as the master-data package defines it
             "INSERT INTO PESQUISA (PESQ_CODI, PESQ_DESC, PESQ_TAB, PESQ_SQL, PESQ_CAPT, PESQ_RETORNO, PESQ_CHAVE) "
             "SELECT COALESCE(MAX(PESQ_CODI), 0) + 1, 'Contas', 'CADCONTA', "
             "'SELECT CONTA, DESCRICAO, BANCO, AGENCIA, CODIGO FROM CADCONTA_001', 'Conta\nDescrição\nBanco\nAgência\nCódigo', "
             "'CONTA\nDESCRICAO', 'CONTA' FROM PESQUISA",
             "INSERT INTO CLASSE_CONTA_001 (CONTA, HISTORICO, CLASSE, CARTEIRA, CODCLI, OCORRENCIA, CONTA_CONT) "
             "VALUES ('CC1', '0', '0', '0', '0', '', '1.1.1')",
         })
      Sql(s);
    for (int codigo : {30, 40, 60, 70, 80, 100}) Parametro("FIN", codigo, "N");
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
  // Focus into a control and out again: its OnEnter and OnExit run.
  void Passa(vcl::TForm* f, const char* nome, const char* depois) {
    f->SetActiveControl(C<vcl::TWinControl>(f, nome));
    f->SetActiveControl(C<vcl::TWinControl>(f, depois));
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
