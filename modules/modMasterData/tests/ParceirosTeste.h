// The company of the partner screens: the package installed, MASTER logged in, a city, a state,
// postal codes, a customer group, a country and a representative, and a postal-code service of our
// own that answers the documents the test registers (an unknown code fails like a lost connection).
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "Funcoes/Cep.h"
#include "teste/EmpresaTeste.h"
#include "vcl/forms.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"

class CepFalso : public Funcoes::TServicoCep {
public:
  std::map<std::string, std::string> Respostas;  // postal code -> answer document
  std::vector<std::string> Pedidos;
  std::string Consulta(const vcl::String& Cep) override {
    Pedidos.push_back(Cep);
    auto it = Respostas.find(Cep);
    if (it == Respostas.end()) throw vcl::Exception("Falha de conexão com o serviço de CEP.");
    return it->second;
  }
  // A document as the service answers it.
  static std::string Resposta(const std::string& logradouro, const std::string& bairro, const std::string& cidade,
                              const std::string& uf, const std::string& ibge) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xmlcep><logradouro>" + logradouro + "</logradouro><bairro>" +
           bairro + "</bairro><localidade>" + cidade + "</localidade><uf>" + uf + "</uf><ibge>" + ibge +
           "</ibge></xmlcep>";
  }
};

class ParceirosTeste : public EmpresaTeste {
protected:
  void SetUp() override {
    EmpresaTeste::SetUp();
    if (IsSkipped()) return;
    InstalaPacote("modMasterData");
    Entra("MASTER");
    for (const char* s : {
             "INSERT INTO CIDADE_001 (COD_CID, NOME_CID, COD_EST) VALUES ('3550308', 'SAO PAULO', 'SP')",
             "INSERT INTO TABUF_001 (CODIGO, SIGLA_EST, DESCRICAO, COD_PAIS) VALUES ('35', 'SP', 'SAO PAULO', '1058')",
             "INSERT INTO CADCEP_001 (CEP, COD_CID, LOGR_CEP, BAIRRO) VALUES ('01001000', '3550308', 'PRACA DA SE', 'SE')",
             "INSERT INTO GRUPO_CLI_001 (CODIGO, DESCRICAO) VALUES ('0001', 'ATACADO')",
             "INSERT INTO PAIS_001 (COD_PAIS, NOME_PAIS) VALUES ('1058', 'BRASIL')",
             "INSERT INTO REPRESEN_001 (CODREP, NOME, COMISSAO, COMISSAO2, ATIVO) VALUES ('00010', 'JOSE VENDAS', 3, 2, 'S')",
         })
      Sql(s);
    anterior_ = Funcoes::SetServicoCep(&cep);
  }
  void TearDown() override {
    Funcoes::SetServicoCep(anterior_);
    EmpresaTeste::TearDown();
  }

  template <class T = vcl::TControl>
  T* C(vcl::TForm* f, const char* nome) {
    auto* c = dynamic_cast<T*>(f->FindComponent(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
  }
  void Clica(vcl::TForm* f, const char* nome) { vcl::UserClick(C(f, nome)); }
  // Gives the focus to a control, as a click or a Tab would (the one left gets its exit).
  void Foca(vcl::TForm* f, const char* nome) { f->SetActiveControl(C<vcl::TWinControl>(f, nome)); }
  // Focuses an edit and types its text.
  void Digita(vcl::TForm* f, const char* nome, const std::string& texto) {
    Foca(f, nome);
    C<vcl::TCustomEdit>(f, nome)->SetText(texto);
  }
  // The installation folder of the test as the report folder, holding the built template.
  void ComRelatorio(const std::string& modelo) {
    if (vcl::ReadFileBytes(pasta + "/VX.INI").find("[Caminho]") == std::string::npos)
      vcl::WriteFileBytes(pasta + "/VX.INI", vcl::ReadFileBytes(pasta + "/VX.INI") + "\n[Caminho]\npath=" + pasta + "\n", true);
    std::filesystem::create_directories(pasta + "/layout");
    std::filesystem::copy_file(std::string(vcl::ExtractFilePath(vcl::ExeName())) + "layout/" + modelo + ".prt",
                               pasta + "/layout/" + modelo + ".prt",
                               std::filesystem::copy_options::overwrite_existing);
  }
  std::string UltimaMensagem() const { return driver->Shown.empty() ? std::string() : driver->Last().Text; }

  CepFalso cep;

private:
  Funcoes::TServicoCep* anterior_ = nullptr;
};
