// The seeded company ready to invoice orders: the issuing company in São Paulo with what its NF-e
// needs, the billing rows of EmpresaTeste::Semente (customers 00101 and 00102 in Curitiba, nature
// 6102, NCM 101, products FAT01 and FAT02 with stock in deposit FAT), the exit by invoice, the
// accounting set F01 of the nature, a fixed clock (Friday 15/03/2024 10:00) and the helpers that
// seed released orders and drive the order-invoicing screen.
#pragma once

#include <string>
#include <vector>

#include "Fiscais.h"
#include "Funcoes/Parametros.h"
#include "ParametrosPadrao.h"
#include "Tabela.h"
#include "VXTable.h"
#include "VXCurrencyEdit.h"
#include "vcl/clock.h"
#include "vcl/db.h"
#include "vcl/grids.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/uidriver.h"

class FaturamentoTest : public FiscaisTest {
protected:
  void SetUp() override {
    FiscaisTest::SetUp();
    if (IsSkipped()) return;
    vcl::SetClockSource([] { return vcl::EncodeDate(2024, 3, 15) + vcl::EncodeTime(10, 0, 0, 0); });
    {
      // every company parameter at its catalogue default, as the installer leaves them
      auto c = Connect();
      vx_datacore::SemeiaParametros(*c);
      c->Close();
    }
    for (const char* s : {
             // the issuer: São Paulo, normal regime, series 1, quality 1, its own address for the NF-e
             "UPDATE EMPRESA SET EMP_NOME = 'MALHARIA MODELO LTDA', EMP_INSCRICAO = '110.042.490.114', "
             "EMP_ENDERECO = 'RUA DAS FIANDEIRAS', EMP_NUMERO = '100', EMP_BAIRRO = 'BRAS', EMP_CEP = '01001000', "
             "EMP_TELEFONE = '(11) 3333-4444', EMP_AMB_NFE = '2', EMP_REGIME_TRIB = '3', EMP_SERIENF = '1', "
             "EMP_CONTR_SERIE = 'N', EMP_QUALIDADE = '1', EMP_ESPECIE = 'CAIXA', EMP_SITUACAO = 'F1', "
             "EMP_PIS = 0.65, EMP_COFINS = 3 WHERE EMP_PAT = '_001'",
             "INSERT INTO TABUF_001 (CODIGO, SIGLA_EST, DESCRICAO, ALIQUOTA, ALIQ_INT, PERC_FCP) "
             "VALUES ('35', 'SP', 'SAO PAULO', 18, 18, 0)",
             "INSERT INTO CIDADE_001 (COD_CID, NOME_CID, COD_EST) VALUES ('3550308', 'SAO PAULO', 'SP')",
             "INSERT INTO CADCEP_001 (CEP, COD_CID) VALUES ('01001000', '3550308')",
             "INSERT INTO PAIS_001 (COD_PAIS, NOME_PAIS) VALUES ('1058', 'BRASIL')",
             // the exit by invoice, the default deposit
             "INSERT INTO TABBAI_001 (CODIGO, DESCRICAO, TIPO) VALUES ('FN', 'SAIDA POR NOTA', 'NNNNNNNNNNNSNNNNNNN')",
             "UPDATE DEPOSITO_001 SET PRIORIDADE = '1' WHERE CODIGO = 'FAT'",
             // the nature's accounting: the customer against sales, ICMS against the tax payable
             "INSERT INTO NAT_CONTA_001 (CODIGO, TIPO, CONTA_D, CONTA_C) VALUES ('F01', 'VF', '', '311')",
             "INSERT INTO NAT_CONTA_001 (CODIGO, TIPO, CONTA_D, CONTA_C) VALUES ('F01', 'IC', '321', '211')",
         })
      Sql(s);
    // the data module's company row as the screens read it
    Tabela->tbEmpresa->Refresh();
    Tabela->tbEmpresa->Locate("EMP_PAT", vcl::Variant(vcl::String("_001")));
    Parametro("FAT", 330, "N");  // the number is taken without the dialog
    Parametro("FIN", 40, "S");
    const std::string ini = pasta + "/NFe.ini";
    vcl::WriteFileBytes(ini, "[NFe]\r\nFuso=-03:00\r\n");
  }
  void TearDown() override {
    vcl::SetClockSource(nullptr);
    FiscaisTest::TearDown();
  }

  void Parametro(const std::string& tipo, int codigo, const std::string& valor) {
    Sql("DELETE FROM EMP_PARAM WHERE EMPRESA = '001' AND TIPO = '" + tipo + "' AND CODIGO = " + std::to_string(codigo));
    Sql("INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', '" + tipo + "', " +
        std::to_string(codigo) + ", 'Teste', '" + valor + "')");
  }

  // A released order of customer 00101 (representative FR1, carrier FT1 paid by the issuer).
  struct Linha {
    std::string codigo, cor, tam;
    double qtde, preco;
  };
  void Pedido(const std::string& numero, const std::vector<Linha>& linhas, const std::string& pgto = "030060",
              const std::string& extra_cols = "", const std::string& extra_vals = "") {
    Sql("INSERT INTO PEDIDO_001 (NUMERO, CODCLI, CODREP, BLOQUEIO, FINANCEIRO, DT_EMISSAO, DT_FATURA, PGTO, "
        "TAB_TRANS, CIF, REDESP_CIF, PER_DESC, VLR_DESC, FRETE, COM1, COM2, FATURA, SIT_DUP, PED_CLI" + extra_cols +
        ") VALUES ('" + numero + "', '00101', 'FR1', '1', '1', '2024-03-01', '2024-03-15', '" + pgto +
        "', 'FT1', '1', '2', 0, 0, 0, 3, 0, 100, 'F1', 'PC-" + numero + "'" + extra_vals + ")");
    int ordem = 0;
    for (const Linha& l : linhas)
      Sql("INSERT INTO PED_ITEN_001 (NUMERO, ORDEM, CODIGO, COR, TAM, TIPO, QTDE, QTDE_F, QTDE_CANC, PRECO, "
          "QTDE_PACKS) VALUES ('" + numero + "', " + std::to_string(++ordem) + ", '" + l.codigo + "', '" + l.cor +
          "', '" + l.tam + "', 'P', " + std::to_string(l.qtde) + ", 0, 0, " + std::to_string(l.preco) + ", 1)");
  }

  // The order-invoicing screen as MASTER opens it from the menu.
  vcl::TForm* Tela() {
    Entra("MASTER");
    vcl::TForm* f = AbreTela("modBilling", "TfmFatPedido");
    EXPECT_NE(f, nullptr) << Mensagens();
    return f;
  }
  vcl::TClientDataSet* Dados(vcl::TForm* f, const char* nome) { return Comp<vcl::TClientDataSet>(f, nome); }
  double Numero(vcl::TForm* f, const char* nome) { return Comp<TVXCurrEdit>(f, nome)->Value(); }
  std::string TextoDe(vcl::TForm* f, const char* nome) { return Comp<vcl::TCustomEdit>(f, nome)->Text(); }

  // The list filtered to the orders given, each marked for the batch.
  void Marca(vcl::TForm* f, const std::vector<std::string>& numeros) {
    Clica(f, "BtnConsultar");
    vcl::TClientDataSet* l = Dados(f, "QryAcesso");
    for (const std::string& n : numeros) {
      ASSERT_TRUE(l->Locate("Numero", vcl::Variant(vcl::String(n)))) << n;
      l->Edit();
      l->FieldByName("Sel")->SetAsString("S");
      l->Post();
    }
  }
  // "&Incluir" on the tab "Manutenção", as the user starts an invoice.
  void Inclui(vcl::TForm* f) {
    Comp<vcl::TPageControl>(f, "PageControl3")->SetActivePage(Comp<vcl::TTabSheet>(f, "TabManutencao"));
    Clica(f, "btnPIncluir");
  }
  // An order typed in the order edit and left.
  void CarregaPedido(vcl::TForm* f, const std::string& numero) {
    Texto(f, "edtPPedido", numero);
    Foca(f, "EdtMarca");
  }
  // The texts of the message boxes (not the modal forms) shown since index `desde`, joined by "\n".
  std::string Caixas(size_t desde = 0) {
    std::string r;
    for (size_t i = desde; i < driver->Shown.size(); ++i)
      if (driver->Shown[i].Kind != vcl::TScriptedUIDriver::dkModalForm) r += std::string(driver->Shown[i].Text) + "\n";
    return r;
  }
  // A click on a control of another tab: its tab is shown first, as the user would.
  void ClicaNaAba(vcl::TForm* f, const char* nome) {
    for (vcl::TControl* c = Comp<vcl::TControl>(f, nome); c; c = c->Parent())
      if (auto* aba = dynamic_cast<vcl::TTabSheet*>(c)) aba->PageControl()->SetActivePage(aba);
    Clica(f, nome);
  }
  void Menu(vcl::TForm* f, const char* item) { Comp<vcl::TMenuItem>(f, item)->Click(); }

  // The supervisor's password prompt answered with `senha` (nullptr: cancelled).
  void Senha(const char* senha) {
    driver->AnswerModal([senha](vcl::TCustomForm& p) {
      EXPECT_EQ(std::string(p.Caption()), "Controle de Acesso");
      if (auto* ed = dynamic_cast<vcl::TEdit*>(p.FindComponent("edtSenha")); ed && senha) ed->SetText(senha);
      vcl::UserClick(dynamic_cast<vcl::TControl*>(p.FindComponent(senha ? "btnOK" : "btnCancelar")));
    });
  }
  // The review dialog of the instalments, confirmed as shown.
  void ConfirmaDuplicatas() {
    driver->AnswerModal([](vcl::TCustomForm& m) {
      auto* b = dynamic_cast<vcl::TControl*>(m.FindComponent("btnPConfirma"));
      ASSERT_NE(b, nullptr);
      vcl::UserClick(b);
    });
  }
};
