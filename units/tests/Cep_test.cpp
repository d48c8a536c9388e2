// Postal codes: the HTTPS client against a loopback fake of the service, the answer reader and the
// city it adds; the partner register's own rules (e-mail, tax ids, state registration).
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "Funcoes/Cep.h"
#include "Funcoes/Entidade.h"
#include "support/negocio_base.h"
#include "teste/ServidorTls.h"

using namespace Funcoes;

namespace {

const char* kRespostaSe = R"(<?xml version="1.0" encoding="UTF-8"?>
<xmlcep>
  <cep>01001-000</cep>
  <logradouro>Praça da Sé</logradouro>
  <complemento>lado ímpar</complemento>
  <bairro>Sé</bairro>
  <localidade>São Paulo</localidade>
  <uf>SP</uf>
  <ibge>3550308</ibge>
</xmlcep>)";

// The postal-code service on 127.0.0.1 over TLS: /ws/<cep>/xml/ answers the registered documents,
// anything else 404; the paths asked are kept.
class FakeServicoCep {
 public:
  FakeServicoCep() {
    tls_.Servidor().Get(R"(/ws/([^/]*)/xml/)", [this](const httplib::Request& req, httplib::Response& res) {
      Pedidos.push_back(req.path);
      auto it = Respostas.find(req.matches[1]);
      if (it == Respostas.end()) {
        res.status = 404;
        return;
      }
      res.set_content(it->second, "application/xml; charset=utf-8");
    });
    tls_.Inicia();
  }
  std::string Base() const { return tls_.Base() + "/ws"; }
  std::string Ca() const { return tls_.Ca(); }

  std::map<std::string, std::string> Respostas;
  std::vector<std::string> Pedidos;

 private:
  teste::ServidorTls tls_;
};

}  // namespace

TEST(CepResposta, ReadsTheAnswerInUpperCaseAndEmptiesMissingElements) {
  const TEnderecoCep e = LeRespostaCep(kRespostaSe);
  EXPECT_EQ(e.Logradouro, "PRAÇA DA SÉ");
  EXPECT_EQ(e.Bairro, "SÉ");
  EXPECT_EQ(e.Ibge, "3550308");
  EXPECT_EQ(e.Localidade, "SÃO PAULO");
  EXPECT_EQ(e.Uf, "SP");
  // The service's answer for an unknown code: every field empty.
  const TEnderecoCep vazio = LeRespostaCep("<xmlcep><erro>true</erro></xmlcep>");
  EXPECT_EQ(vazio.Logradouro + vazio.Bairro + vazio.Ibge + vazio.Localidade + vazio.Uf, "");
  EXPECT_THROW(LeRespostaCep("<html><body>erro"), vcl::EConvertError);
  EXPECT_THROW(LeRespostaCep(""), vcl::EConvertError);
}

TEST(CepServico, AddressTrimsTheCodeAndKeepsItOneSegment) {
  const TServicoCepHttps s("https://viacep.com.br/ws/");
  EXPECT_EQ(s.Endereco(" 01001000 "), "https://viacep.com.br/ws/01001000/xml/");
  EXPECT_EQ(s.Endereco("01001-000"), "https://viacep.com.br/ws/01001-000/xml/");
  EXPECT_EQ(s.Endereco("../x?y"), "https://viacep.com.br/ws/%2E%2E%2Fx%3Fy/xml/");
}

TEST(CepServico, FetchesOverHttpsFromTheLoopbackService) {
  FakeServicoCep fake;
  fake.Respostas["01001000"] = kRespostaSe;
  TServicoCepHttps servico(fake.Base(), fake.Ca());
  TServicoCep* anterior = SetServicoCep(&servico);
  const TEnderecoCep e = ConsultaCep(" 01001000 ");
  SetServicoCep(anterior);
  EXPECT_EQ(e.Logradouro, "PRAÇA DA SÉ");
  EXPECT_EQ(e.Ibge, "3550308");
  ASSERT_EQ(fake.Pedidos.size(), 1u);
  EXPECT_EQ(fake.Pedidos[0], "/ws/01001000/xml/");
}

TEST(CepServico, RefusesFailuresAndUntrustedServers) {
  FakeServicoCep fake;
  fake.Respostas["99999999"] = "não é XML";
  // an HTTP error status
  EXPECT_THROW(TServicoCepHttps(fake.Base(), fake.Ca()).Consulta("12345678"), vcl::Exception);
  // an answer that is no XML document reaches the caller through the reader
  const std::string corpo = TServicoCepHttps(fake.Base(), fake.Ca()).Consulta("99999999");
  EXPECT_THROW(LeRespostaCep(corpo), vcl::EConvertError);
  // a certificate that the system's authorities do not sign
  EXPECT_THROW(TServicoCepHttps(fake.Base()).Consulta("01001000"), vcl::Exception);
  // plain HTTP is not spoken
  EXPECT_THROW(TServicoCepHttps("http://127.0.0.1:1/ws").Consulta("01001000"), vcl::Exception);
  // nothing listening
  EXPECT_THROW(TServicoCepHttps("https://127.0.0.1:1/ws", fake.Ca()).Consulta("01001000"), vcl::Exception);
}

TEST(Entidade, EmailRule) {
  struct Caso {
    const char* email;
    bool valido;
  } casos[] = {
      {"a@b.c", true},           {"vendas@empresa.com.br", true}, {"joão@empresa.com.ç", true},
      {"@empresa.com", false},   {"a@.com", false},               {"a@empresa.com.", false},
      {"a@empresa", false},      {"", false},                     {"semarroba.com", false},
      {"a@b.c ", false},
  };
  for (const auto& c : casos) EXPECT_EQ(EmailEntidadeValido(c.email), c.valido) << c.email;
}

TEST(Entidade, TaxIdRules) {
  EXPECT_TRUE(CnpjAusente(""));
  EXPECT_TRUE(CnpjAusente("  .   .   /    -  "));
  EXPECT_TRUE(CnpjAusente("00.000.000/0000-00"));
  EXPECT_FALSE(CnpjAusente("11.222.333/0001-81"));

  struct Caso {
    const char* tipo;
    const char* doc;
    const char* uf;
    bool valido;
  } casos[] = {
      {"2", "11.222.333/0001-81", "SP", true}, {"2", "11.222.333/0001-82", "SP", false},
      {"2", "11.222.333/0001-82", "EX", true}, {"1", "529.982.247-25", "SP", true},
      {"1", "529.982.247-24", "PR", false},    {"1", "11.222.333/0001-81", "SP", false},
  };
  for (const auto& c : casos) EXPECT_EQ(DocumentoEntidadeValido(c.tipo, c.doc, c.uf), c.valido) << c.doc << " " << c.uf;

  EXPECT_FALSE(InscricaoSemDigitos("ISENTO"));
  EXPECT_FALSE(InscricaoSemDigitos("ABC1"));
  EXPECT_TRUE(InscricaoSemDigitos("ISENTA"));
  EXPECT_TRUE(InscricaoSemDigitos(""));
}

class CepDbTest : public NegocioDbTest {
 protected:
  const vx_datacore::Esquema& EsquemaDoTeste() const override {
    static const vx_datacore::Esquema e = [] {
      auto t = Tabelas();
      t.insert("CONTA_CONT");
      return EsquemaDe(t);
    }();
    return e;
  }
  void SetUp() override {
    NegocioDbTest::SetUp();
    if (IsSkipped()) return;
    Parametro("FIN", 30, "N");
    Parametro("FIN", 40, "N");
    Sql("INSERT INTO CONTA_CONT_001 (CODIGO) VALUES ('1.1.01')");
  }
};

namespace {
// A company in Brazil that passes every rule.
TDadosEntidade EmpresaValida() {
  TDadosEntidade e;
  e.Cliente = true;
  e.CodCli = "00010";
  e.Nome = "MALHARIA TESTE";
  e.CodPais = "1058";
  e.Grupo = "G1";
  e.Inscricao = "110.042.490.114";
  e.Tipo = "2";
  e.Cnpj = "11.222.333/0001-81";
  e.Telefone = "(11) 3333-4444";
  e.Email = "compras@malharia.com.br";
  e.Cep = e.CepEnt = e.CepCob = "01001000";
  e.Endereco = e.EndEnt = e.EndCob = "PRACA DA SE, 1";
  e.Bairro = e.BairroEnt = e.BairroCob = "SE";
  e.ContaC = e.ContaD = "1.1.01";
  return e;
}
}  // namespace

TEST_P(CepDbTest, ValidaEntidadeAnswersTheFirstFailingRule) {
  Sql("UPDATE ENTIDADE_001 SET CNPJ = '11.222.333/0001-81' WHERE CODCLI = '00002'");
  struct Caso {
    const char* nome;
    std::function<void(TDadosEntidade&)> muda;
    const char* mensagem;  // nullptr: accepted
    const char* foco;
  } casos[] = {
      {"valid", [](TDadosEntidade& e) { e.Cnpj = "45.723.174/0001-10"; }, nullptr, ""},
      {"no kind", [](TDadosEntidade& e) { e.Cliente = false; }, "É preciso definir o tipo da Entidade.", "CbCliente"},
      {"blank code", [](TDadosEntidade& e) { e.CodCli = "  "; }, "Código da Entidade não pode ser vazio.", "EdtCodigo"},
      {"blank name", [](TDadosEntidade& e) { e.Nome = ""; }, "Nome da Entidade não pode ser vazio.", "EdtNome"},
      {"prospect needs code and name only",
       [](TDadosEntidade& e) {
         e = TDadosEntidade{};
         e.Prospect = true;
         e.CodCli = "00011";
         e.Nome = "INTERESSADO";
       },
       nullptr, ""},
      {"no country", [](TDadosEntidade& e) { e.CodPais = ""; }, "Código do País Inválido.", "EdtCodPais"},
      {"no group", [](TDadosEntidade& e) { e.Grupo = " "; }, "Grupo Inválido.", "EdtCodGrupo"},
      {"no person type", [](TDadosEntidade& e) { e.Tipo = ""; }, "Defina o tipo de Entidade Física/Jurídica.", "RgTipo"},
      {"empty mask in Brazil", [](TDadosEntidade& e) { e.Cnpj = ".   .   /    -"; }, "CNPJ Inválido.", "EdtCNPJ"},
      {"empty tax id abroad", [](TDadosEntidade& e) { e.Cnpj = "", e.CodPais = "0132"; }, nullptr, ""},
      {"tax id of another partner", [](TDadosEntidade&) {}, "Entidade já cadastrada.", "EdtCNPJ"},
      {"its own tax id", [](TDadosEntidade& e) { e.CodCli = "00002"; }, nullptr, ""},
      {"person without CPF", [](TDadosEntidade& e) { e.Tipo = "1", e.Cnpj = "", e.Endereco = ""; }, nullptr, ""},
      {"no telephone", [](TDadosEntidade& e) { e.CodCli = "00002", e.Telefone = ""; },
       "Telefone da Entidade não pode ser vazio.", "EdtTelefone"},
      {"bad e-mail", [](TDadosEntidade& e) { e.CodCli = "00002", e.Email = "compras@malharia"; },
       "E-mail da Entidade não pode ser vazio/inválido.", "EdtEmail"},
      {"unknown postal code", [](TDadosEntidade& e) { e.CodCli = "00002", e.Tipo = "1", e.Cep = "99999999"; },
       "CEP Inválido.", "EdtCep"},
      {"no billing district", [](TDadosEntidade& e) { e.CodCli = "00002", e.BairroCob = ""; },
       "Bairro de Cobrança da Entidade não pode ser vazio.", "EdtBairroCob"},
      {"contact e-mail", [](TDadosEntidade& e) { e.CodCli = "00002", e.EmailsContatos = {"", "joao@malharia"}; },
       "E-mail do Contato é inválido.", "Contatos"},
  };
  for (const auto& c : casos) {
    TDadosEntidade e = EmpresaValida();
    c.muda(e);
    const auto r = ValidaEntidade(e, [] { return true; });
    if (!c.mensagem) {
      EXPECT_FALSE(r) << c.nome << ": " << r->Mensagem;
      continue;
    }
    ASSERT_TRUE(r) << c.nome;
    EXPECT_EQ(r->Mensagem, c.mensagem) << c.nome;
    EXPECT_EQ(r->Foco, c.foco) << c.nome;
  }
}

TEST_P(CepDbTest, ValidaEntidadeStateRegistrationAndAccounts) {
  TDadosEntidade e = EmpresaValida();
  e.Cnpj = "45.723.174/0001-10";
  e.Inscricao = "ISENTO";
  int perguntas = 0;
  auto responde = [&perguntas](bool sim) {
    return [&perguntas, sim] {
      ++perguntas;
      return sim;
    };
  };
  EXPECT_FALSE(ValidaEntidade(e, responde(false)));
  EXPECT_EQ(perguntas, 0);
  e.Inscricao = "ISENTA";
  const auto recusa = ValidaEntidade(e, responde(false));
  ASSERT_TRUE(recusa);
  EXPECT_EQ(recusa->Mensagem, "");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG"), "0");
  EXPECT_FALSE(ValidaEntidade(e, responde(true)));
  EXPECT_EQ(perguntas, 2);
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'ENTIDADE' AND CHAVE = '00010'"),
            "GRAVADO INSCRICAO ESTADUAL INVALIDA: ISENTA CLIENTE: 00010");

  // With accounting postings on, each kind needs its account.
  e.Inscricao = "ISENTO";
  Parametro("FIN", 40, "S");
  EXPECT_FALSE(ValidaEntidade(e, responde(true)));
  e.ContaC = "";
  EXPECT_EQ(ValidaEntidade(e, responde(true))->Mensagem, "Conta Contábil Cliente inválida.");
  e.Cliente = false;
  e.Terceiros = true;
  e.ContaD = "9.9";
  EXPECT_EQ(ValidaEntidade(e, responde(true))->Mensagem, "Conta Contábil Fornecedor inválida.");
}

TEST_P(CepDbTest, AnswerCityIsAddedOnlyWhenMissing) {
  TEnderecoCep e = LeRespostaCep(kRespostaSe);
  EXPECT_FALSE(GravaCidadeCep(e));  // 3550308 is registered
  e.Ibge = "4314902";
  e.Localidade = "PORTO ALEGRE";
  e.Uf = "RS";
  EXPECT_TRUE(GravaCidadeCep(e));
  EXPECT_EQ(Valor("SELECT NOME_CID || '/' || COD_EST FROM CIDADE_001 WHERE COD_CID = '4314902'"), "PORTO ALEGRE/RS");
  EXPECT_FALSE(GravaCidadeCep(e));
  e.Ibge = " ";
  EXPECT_FALSE(GravaCidadeCep(e));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM CIDADE_001"), "3");
}

TEST_P(CepDbTest, SameTaxIdAndPrintedInvoices) {
  Sql("UPDATE ENTIDADE_001 SET CNPJ = '11.222.333/0001-81' WHERE CODCLI = '00001'");
  EXPECT_TRUE(OutraEntidadeComCnpj("11.222.333/0001-81", "00002"));
  EXPECT_FALSE(OutraEntidadeComCnpj("11.222.333/0001-81", "00001"));  // its own row
  EXPECT_FALSE(OutraEntidadeComCnpj("11.222.333/0001-82", "00002"));

  Sql("INSERT INTO NOTA_001 (FATURA, CODCLI, IMPRESSO) VALUES ('000001', '00002', 'N')");
  EXPECT_FALSE(EntidadeComNotaImpressa("00002"));
  Sql("INSERT INTO NOTA_001 (FATURA, CODCLI, IMPRESSO) VALUES ('000002', '00002', 'S')");
  EXPECT_TRUE(EntidadeComNotaImpressa("00002"));
  EXPECT_FALSE(EntidadeComNotaImpressa("00001"));
}

VX_DB_SERVERS(CepDbTest);
