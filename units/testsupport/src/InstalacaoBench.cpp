#include "teste/InstalacaoBench.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "Funcoes/Login.h"
#include "Funcoes/Telas.h"
#include "Tabela.h"
#include "VXTable.h"
#include "vcl/paths.h"

namespace teste {

TInstalacaoBench::TInstalacaoBench(const vcl::TDbConnectParams& p, const std::string& pacote, const std::string& etiqueta)
    : pacote_(pacote) {
  pasta_ = "/tmp/vx-" + etiqueta + "-bench-" + std::to_string(::getpid());
  std::filesystem::create_directories(pasta_);
  const std::filesystem::path bin = std::string(vcl::ExtractFilePath(vcl::ExeName()));
  std::filesystem::create_symlink(bin / (pacote + ".so"), std::filesystem::path(pasta_) / (pacote + ".so"));
  vcl::SetInstallDir(pasta_);
  vcl::WriteFileBytes(pasta_ + "/VX.INI",
                      "[Banco]\nservidor=" + p.Server + "\nbase=" + p.Database + "\nusuario=" + p.UserName +
                          "\nsenha=" + p.Password + "\nbanco=\n",
                      true);
  driver_ = std::make_unique<vcl::TScriptedUIDriver>();
  InicializaModDataCore();
  Tabela->ApontaEmpresa("_001");
  if (!Tabela->tbEmpresa->Active()) Tabela->AbreTabela("tbEmpresa");
  Tabela->tbEmpresa->Locate("EMP_PAT", vcl::Variant("_001"));
  Funcoes::vUsuario = "MASTER";
  Funcoes::vUsuarioCodigo = "0001";
  auto* principal = vcl::Application->CreateForm<vcl::TForm>();  // the host's main form
  principal->SetName("fmPrincipal");
  principal->SetFormStyle(vcl::fsMDIForm);
  Funcoes::CarregaPacote(pacote);
}

TInstalacaoBench::~TInstalacaoBench() {
  vcl::Application->Reset();
  FinalizaModDataCore();
  Funcoes::DescarregaPacote(pacote_);
  vcl::SetInstallDir("");
  std::error_code ec;
  std::filesystem::remove_all(pasta_, ec);
}

vcl::TForm* TInstalacaoBench::AbreTela(const std::string& classe, const std::string& nome) {
  Funcoes::Carrega_Form(pacote_, classe, "", false, true);
  auto* tela = dynamic_cast<vcl::TForm*>(vcl::Application->FindComponent(nome));
  if (!tela) throw std::runtime_error(nome + " não abriu");
  return tela;
}

}  // namespace teste
