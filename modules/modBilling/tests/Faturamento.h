// The seeded company ready to invoice orders: the issuing company in São Paulo with what its NF-e
// needs, the billing rows below, the exit by invoice, the accounting set F01 of the nature, a fixed
// clock (Friday 15/03/2024 10:00) and the helpers that seed released orders and drive the
// order-invoicing screen.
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

// The billing rows: customers 00101 and 00102 in Curitiba (PR) with their commercial defaults, the
// interstate sale 6102 with receivables and its accounting set F01, NCM 101 with its tax situations,
// products FAT01 (IPI 5 %) and FAT02 with stock in deposit FAT, carrier FT1, representative FR1,
// instalment situation F1, history F001 and class F51000.
inline const char* const kSementeFaturamento[] = {
    "INSERT INTO TABUF_001 (CODIGO, SIGLA_EST, DESCRICAO, ALIQUOTA, ALIQ_INT, PERC_FCP, GERA_ST) "
    "VALUES ('41', 'PR', 'PARANA', 12, 19, 0, 'S')",
    "INSERT INTO CIDADE_001 (COD_CID, NOME_CID, COD_EST) VALUES ('4106902', 'CURITIBA', 'PR')",
    "INSERT INTO CADCEP_001 (CEP, COD_CID) VALUES ('80010000', '4106902')",
    "INSERT INTO TABSIT_001 (CODIGO, DESCRICAO) VALUES ('F1', 'CARTEIRA FATURAMENTO')",
    "INSERT INTO HISTCP_001 (HISTORICO, DESCRICAO) VALUES ('F001', 'VENDAS A PRAZO')",
    "INSERT INTO SUBGRUPO_001 (CODIGO, DESCRICAO, TP_CONTA) VALUES ('F51000', 'RECEITA DE VENDAS', 'A')",
    "INSERT INTO REPRESEN_001 (CODREP, NOME, COMISSAO, ATIVO) VALUES ('FR1', 'CARLA REPRESENTACOES', 3, 'S')",
    "INSERT INTO TABTRAN_001 (CODIGO, NOME, ATIVO, CGC, INSCRICAO, ENDERECO, CEP) VALUES ('FT1', "
    "'TRANSPORTES SUL LTDA', 'S', '55.666.777/0001-88', '333.444.555.666', 'RUA DO PORTO, 50', '80010000')",
    "INSERT INTO NATUREZA_001 (NATUREZA, CFOP, DESCRICAO, TIPO, TP_BASE, ATIVO, DUPLI, ICMS, IPI, PIS_COFINS, "
    "ALIQUOTA, ALIQ_PIS, ALIQ_COFINS, COMP_BASE_ICMS, COMP_BASE_PICO, SUBST_TRIB, CONS_FINAL, NAT_CONT, MENSAGEM) "
    "VALUES ('6102', '6.102', 'VENDA DE MERCADORIA', 'V', '1', 'S', 'S', '1', '1', 'S', 12, 1.65, 7.6, 'NNN', "
    "'NNN', 'N', 'N', 'F01', 'VENDA PARA OUTRO ESTADO')",
    "INSERT INTO TABFIS_001 (CODIGO, DESCRICAO, TIPO, IPI) VALUES ('101', '6109.10.00', 'CAMISETAS DE MALHA', 5)",
    "INSERT INTO TABTRI_001 (CODIGO, TIPO, DESCRICAO, TP_CALC) VALUES ('00', 'IC', 'TRIBUTADA INTEGRALMENTE', 'V')",
    "INSERT INTO TABTRI_001 (CODIGO, TIPO, DESCRICAO, TP_CALC) VALUES ('99', 'IP', 'OUTRAS SAIDAS', 'V')",
    "INSERT INTO TABTRI_001 (CODIGO, TIPO, DESCRICAO, TP_CALC) VALUES ('02', 'PI', 'ALIQUOTA DIFERENCIADA', 'V')",
    "INSERT INTO TABTRI_001 (CODIGO, TIPO, DESCRICAO, TP_CALC) VALUES ('02', 'CO', 'ALIQUOTA DIFERENCIADA', 'V')",
    "INSERT INTO ENTIDADE_001 (CODCLI, NOME, FANTASIA, TIPO, ATIVO, BLOQUEIO, SIMPLES, CNPJ, INSCRICAO, ENDERECO, "
    "NUM_END, BAIRRO, CEP, COD_PAIS, TELEFONE, EMAIL, CODREP, COM1, COM2, TRANSPORTE, NATUREZA, BANCO, CLASSE, "
    "SIT_DUP, HISTORICO, CONTAC, CREDITO) VALUES ('00101', 'CONFECCOES PARANA LTDA', 'PARANA', '2', 'S', 'N', 'N', "
    "'44.555.666/0001-77', '90123456-78', 'RUA DAS FLORES', '12', 'CENTRO', '80010000', '1058', '(41) 3030-0001', "
    "'compras@parana.com.br', 'FR1', 3, 0, 'FT1', '6102', '000', 'F51000', 'F1', 'F001', '112', 50000)",
    "INSERT INTO ENTIDADE_001 (CODCLI, NOME, TIPO, ATIVO, BLOQUEIO, SIMPLES, CNPJ, INSCRICAO, ENDERECO, NUM_END, "
    "BAIRRO, CEP, COD_PAIS, CODREP, NATUREZA, CLASSE, SIT_DUP, HISTORICO) VALUES ('00102', 'MODAS CURITIBA ME', "
    "'2', 'S', 'N', 'N', '55.666.777/0001-00', '90987654-32', 'AV. SETE DE SETEMBRO', '700', 'CENTRO', "
    "'80010000', '1058', 'FR1', '6102', 'F51000', 'F1', 'F001')",
    "INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, UNIDADE, ATIVO, CODFIS, CODTRIB, TRIB_IPI, TRIB_PIS, TRIB_COFINS, "
    "ORIGEM, IPI, PESO, PESO_TALHADO, CUSTO, PRECO_COM) VALUES ('FAT01', 'CAMISETA GOLA CARECA', 'UN', 'S', '101', "
    "'00', '99', '02', '02', '0', 5, 0.3, 0.25, 10, 20)",
    "INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, UNIDADE, ATIVO, CODFIS, CODTRIB, TRIB_IPI, TRIB_PIS, TRIB_COFINS, "
    "ORIGEM, IPI, PESO, PESO_TALHADO, CUSTO, PRECO_COM) VALUES ('FAT02', 'BERMUDA MOLETOM', 'UN', 'S', '101', "
    "'00', '99', '02', '02', '0', 0, 0.5, 0.45, 25, 55.5)",
    "INSERT INTO DEPOSITO_001 (CODIGO, DESCRICAO) VALUES ('FAT', 'EXPEDICAO FATURAMENTO')",
    "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES ('FAT01', '01', 'M', "
    "'FAT', '000000', '1', 50)",
    "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES ('FAT01', '01', 'G', "
    "'FAT', '000000', '1', 50)",
    "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES ('FAT02', '01', '42', "
    "'FAT', '000000', '1', 50)",
};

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
    for (const char* s : kSementeFaturamento) Sql(s);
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
  // Order 000501 (10 x FAT01 M, 4 x FAT02 42) invoiced as 000001 through the order-invoicing screen.
  void NotaDoPedido() {
    Pedido("000501", {{"FAT01", "01", "M", 10, 20}, {"FAT02", "01", "42", 4, 55.5}});
    vcl::TForm* f = Tela();
    ASSERT_NE(f, nullptr);
    Inclui(f);
    CarregaPedido(f, "000501");
    driver->Answer(vcl::mbYes);  // Faturar o pedido?
    ConfirmaDuplicatas();
    Clica(f, "btnConfirmar");
    ASSERT_EQ(Valor("SELECT IMPRESSO FROM NOTA_001 WHERE FATURA = '000001'"), "N") << Mensagens();
    driver->Clear();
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
  // A pop-up menu item picked as the user does: the tab of the control offering the menu is shown first.
  void Menu(vcl::TForm* f, const char* item) {
    auto* mi = Comp<vcl::TMenuItem>(f, item);
    vcl::TMenuItem* raiz = mi;
    while (raiz->Parent()) raiz = raiz->Parent();
    if (auto* menu = dynamic_cast<vcl::TPopupMenu*>(raiz->Owner()))
      for (int i = 0; i < f->ComponentCount(); ++i)
        if (auto* c = dynamic_cast<vcl::TControl*>(f->Components(i)); c && c->PopupMenu() == menu) {
          for (vcl::TControl* p = c; p; p = p->Parent())
            if (auto* aba = dynamic_cast<vcl::TTabSheet*>(p)) aba->PageControl()->SetActivePage(aba);
          break;
        }
    vcl::UserMenuClick(mi);
  }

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
