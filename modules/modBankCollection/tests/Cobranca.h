// The seeded company with the bank collection package installed: two banks with their remittance
// templates, a bank account and a wallet of each, customers with billing addresses, receivable
// instalments gathered in a bordero, occurrence codes and the reading positions of a return file,
// and the helpers that drive the screens by component names and read the tables back.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Funcoes/Telas.h"
#include "teste/EmpresaTeste.h"
#include "teste/Instalacao.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

// The bytes of a file ("" when it cannot be read).
inline std::string LeArquivo(const std::string& caminho) {
  std::ifstream in(caminho, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The records of a file that must end every record with CR LF.
inline std::vector<std::string> Registros(const std::string& texto) {
  std::vector<std::string> r;
  size_t i = 0;
  while (i < texto.size()) {
    const size_t f = texto.find("\r\n", i);
    if (f == std::string::npos) {
      ADD_FAILURE() << "registro sem CR LF no fim do arquivo";
      break;
    }
    r.push_back(texto.substr(i, f - i));
    i = f + 2;
  }
  return r;
}

class CobrancaTeste : public EmpresaTeste {
protected:
  void SetUp() override {
    EmpresaTeste::SetUp();
    if (IsSkipped()) return;
    teste::InstalaPacotesDaCompilacao(pasta);
    InstalaPacote("modBankCollection");
    for (const char* s : {
             "INSERT INTO CADBAN_001 (BANCO, NOME_BANCO, LAYOUT, NOME_ARQ) VALUES ('341', 'BANCO ITAU', 'REM341400', 'ITAU')",
             "INSERT INTO CADBAN_001 (BANCO, NOME_BANCO, LAYOUT, NOME_ARQ) VALUES ('001', 'BANCO DO BRASIL', 'REM001240', 'BB')",
             "INSERT INTO CADCONTA_001 (CONTA, CODIGO, BANCO, AGENCIA, CNPJ, EMPRESA, DESCRICAO, LOTE_SERVICO, PENDENTE,"
             " MENSAGEM_1) VALUES ('12345-6', '001', '341', '1234', '11.222.333/0001-81', 'MALHARIA MODELO LTDA',"
             " 'ITAU COBRANCA', '', 'N', '')",
             "INSERT INTO CADCONTA_001 (CONTA, CODIGO, BANCO, AGENCIA, CNPJ, EMPRESA, DESCRICAO, LOTE_SERVICO, PENDENTE,"
             " MENSAGEM_1) VALUES ('54321-0', '002', '001', '4321-5', '11.222.333/0001-81', 'MALHARIA MODELO LTDA',"
             " 'BB COBRANCA', '41', 'N', 'Pague em dia')",
             "INSERT INTO CARTEIRA_001 (CARTEIRA, CONTA, BANCO, DESCRICAO, ACEITE, INSTRUCAO_1, INSTRUCAO_2, CONVENIO,"
             " SITUA_BCO) VALUES ('109', '12345-6', '341', 'SIMPLES', 'N', '', '', '', '02')",
             "INSERT INTO CARTEIRA_001 (CARTEIRA, CONTA, BANCO, DESCRICAO, ACEITE, INSTRUCAO_1, INSTRUCAO_2, CONVENIO,"
             " SITUA_BCO) VALUES ('17', '54321-0', '001', 'SIMPLES BB', 'S', '', '', '1234567', '')",
             "INSERT INTO TABSIT_001 (CODIGO, DESCRICAO, DESCONTADA) VALUES ('01', 'CARTEIRA', 'N')",
             "INSERT INTO TABSIT_001 (CODIGO, DESCRICAO, DESCONTADA) VALUES ('02', 'COBRANCA BANCARIA', 'N')",
             "INSERT INTO TABSIT_001 (CODIGO, DESCRICAO, DESCONTADA) VALUES ('05', 'PAGA NO BANCO', 'N')",
             "INSERT INTO CIDADE_001 (COD_CID, NOME_CID, COD_EST) VALUES ('3550308', 'SAO PAULO', 'SP')",
             "INSERT INTO CADCEP_001 (CEP, LOGR_CEP, COD_CID, BAIRRO) VALUES ('01310100', 'AV PAULISTA', '3550308', 'BELA VISTA')",
             "UPDATE ENTIDADE_001 SET CEP_COB = '01310100', END_COB = 'Av Paulista', NUM_COB = '1000', BAIRRO_COB = 'Bela Vista',"
             " CNPJ_COB = '12.345.678/0001-95' WHERE CODCLI = '00001'",
             "UPDATE ENTIDADE_001 SET CEP_COB = '01310100', END_COB = 'Rua Augusta', NUM_COB = '55', BAIRRO_COB = 'Consolacao',"
             " CNPJ_COB = '123.456.789-09' WHERE CODCLI = '00002'",
             "INSERT INTO HISTCP_001 (HISTORICO, DESCRICAO, SITUACAO, TIPO) VALUES ('0010', 'COBRANCA', 'N', '01')",
             "INSERT INTO SUBGRUPO_001 (CODIGO, DESCRICAO, OPERACAO, TP_CONTA) VALUES ('000100', 'VENDAS', '+', 'A')",
         })
      Sql(s);
    // Three instalments of bordero 7 and one open instalment outside it.
    Parcela("000101/01", "00001", 1500.00, "2026-12-28", "00012345", 7);
    Parcela("000101/02", "00001", 1500.00, "2027-01-27", "00012346", 7);
    Parcela("000102/01", "00002", 980.55, "2027-01-10", "", 7, 2.0);
    Parcela("000103/01", "00002", 250.00, "2027-01-15", "00099999", 0);
  }
  void TearDown() override {
    Funcoes::SetPastaPacotes("");
    EmpresaTeste::TearDown();
  }

  void Parcela(const std::string& numero, const std::string& cli, double valor, const std::string& vencto,
               const std::string& nrBanco, int bordero, double taxa = 0) {
    char v[32], t[32];
    snprintf(v, sizeof v, "%.2f", valor);
    snprintf(t, sizeof t, "%.2f", taxa);
    Sql("INSERT INTO RECEBER_001 (NUMERO, CODCLI, FATURA, VALOR, VALOR2, JUROS, DESCONTO, VALOR_PAGO, VAL_DEV, DESPESAS,"
        " TAXA, DT_EMISSAO, DT_VENCTO, NRBANCO, BORDERO, STATUS, SITUACAO, CLASSE, OBS) VALUES ('" + numero + "', '" +
        cli + "', '" + numero.substr(0, 6) + "', " + v + ", " + v + ", 0, 0, 0, 0, 0, " + t + ", '2026-12-01', '" +
        vencto + "', '" + nrBanco + "', " + std::to_string(bordero) + ", 'N', '01', '000100', '')");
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
    if (v.kind() == K::Date) return std::string(vcl::FormatDateTime("yyyy-mm-dd", v.AsDateTime()));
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
  void Passa(vcl::TForm* f, const char* nome, const char* depois) {
    f->SetActiveControl(C<vcl::TWinControl>(f, nome));
    f->SetActiveControl(C<vcl::TWinControl>(f, depois));
  }
  static bool Caixa(const vcl::TScriptedUIDriver::TShown& s) {
    return s.Kind == vcl::TScriptedUIDriver::dkMessageBox || s.Kind == vcl::TScriptedUIDriver::dkMessageDlg;
  }
  std::vector<std::string> Mostrados() {
    std::vector<std::string> r;
    for (const auto& s : driver->Shown)
      if (Caixa(s)) r.push_back(std::string(s.Text));
    driver->Shown.clear();
    return r;
  }
};
