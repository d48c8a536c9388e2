// The seeded company with modSales installed and the orders the release screens list: blocked and
// released orders of two customers, one whose lines are all delivered, reasons and the helpers of
// the release screens' tests.
#pragma once

#include <string>
#include <vector>

#include "teste/EmpresaTeste.h"
#include "vcl/controls.h"
#include "vcl/forms.h"

class LiberacaoTest : public EmpresaTeste {
protected:
  void SetUp() override {
    EmpresaTeste::SetUp();
    if (IsSkipped()) return;
    InstalaPacote("modSales");
    for (const char* s : {
             "INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', 'FAT', 230, 'Frete IPI', 'N')",
             "INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', 'FIN', 90, 'Todas', 'N')",
             "INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', 'FIN', 130, 'Cheques', 'S')",
             "INSERT INTO MENSAGEM_001 (CODMEN, DESCRICAO) VALUES ('01', 'AGUARDANDO PAGAMENTO')",
             "INSERT INTO TABPRZ_001 (PRAZO, DESCRICAO, ATIVO) VALUES ('2403', 'MARCO 2024', 'S')",
             "INSERT INTO PEDIDO_001 (NUMERO, CODCLI, BLOQUEIO, FINANCEIRO, DT_EMISSAO, DT_FATURA, ENTREGA, PERIODO, "
             "PER_DESC, VLR_DESC, FRETE, CIF, PGTO) VALUES ('000001', '00001', '0', '0', '2024-03-01', '2024-03-10', "
             "'2024-03-20', '2403', 5, 10, 0, '1', '030060')",
             "INSERT INTO PEDIDO_001 (NUMERO, CODCLI, BLOQUEIO, FINANCEIRO, DT_EMISSAO, DT_FATURA, ENTREGA, PERIODO) "
             "VALUES ('000002', '00002', '1', '0', '2024-03-02', '2024-03-11', '2024-03-21', '2403')",
             "INSERT INTO PEDIDO_001 (NUMERO, CODCLI, BLOQUEIO, FINANCEIRO, DT_EMISSAO, DT_FATURA, ENTREGA, PERIODO) "
             "VALUES ('000003', '00001', '0', '0', '2024-03-03', '2024-03-12', '2024-03-22', '2403')",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, TIPO, COR, TAM, QTDE, QTDE_F, PRECO, IPI, MARGEM) "
             "VALUES ('000001', 1, 'CAM01', 'P', 'AZ', 'M', 10, 0, 20, 10, 0.3)",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, TIPO, COR, TAM, QTDE, QTDE_F, PRECO, IPI, MARGEM) "
             "VALUES ('000001', 2, 'CAL01', 'P', 'AZ', '40', 5, 5, 40, 0, 0.2)",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, TIPO, COR, TAM, QTDE, QTDE_F, PRECO) "
             "VALUES ('000002', 1, 'FIO01', 'M', 'BR', '', 3, 0, 18.5)",
             "INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, TIPO, COR, TAM, QTDE, QTDE_F, PRECO) "
             "VALUES ('000003', 1, 'CAM01', 'P', 'AZ', 'M', 0, 4, 20)",
         })
      Sql(s);
  }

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
  std::string Valor(const std::string& s) {
    const std::string l = Linhas(s);
    return l.substr(0, l.find_first_of("|\n"));
  }
  template <class T>
  T* Comp(vcl::TForm* f, const char* nome) {
    auto* c = dynamic_cast<T*>(f->FindComponent(nome));
    if (!c) ADD_FAILURE() << "componente " << nome;
    return c;
  }
  void Clica(vcl::TForm* f, const char* nome) { vcl::UserClick(Comp<vcl::TControl>(f, nome)); }
  std::string Mensagens(size_t desde = 0) {
    std::string r;
    for (size_t i = desde; i < driver->Shown.size(); ++i) r += std::string(driver->Shown[i].Text) + "\n";
    return r;
  }
};
