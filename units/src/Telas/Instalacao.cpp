#include "Funcoes/Instalacao.h"

#include <algorithm>
#include <filesystem>

#include "Funcoes/Telas.h"
#include "vcl/layout.h"
#include "vcl/paths.h"

namespace Funcoes {

namespace {

// Keeps a package loaded for the scope.
struct PacoteCarregado {
  explicit PacoteCarregado(const vcl::String& n) : nome(n) { CarregaPacote(nome); }
  ~PacoteCarregado() { DescarregaPacote(nome); }
  vcl::String nome;
};

}  // namespace

vx_datacore::DadosPacote DadosDoPacote(const vcl::String& pacote) {
  PacoteCarregado p(pacote);
  std::vector<std::pair<std::string, std::string>> arquivos;
  for (const vcl::TPackageFile& f : vcl::PackageFiles(pacote, ".data")) arquivos.emplace_back(f.Name, f.Text);
  return vx_datacore::LeDadosPacote(pacote, arquivos);
}

vx_datacore::ResultadoSemente InstalaPacote(vcl::IDbConnection& con, const vcl::String& pacote) {
  return vx_datacore::SemeiaDadosPacote(con, DadosDoPacote(pacote));
}

std::vector<PacoteInstalado> InstalaPacotes(vcl::IDbConnection& con) {
  std::vector<vcl::String> nomes;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(std::string(PastaPacotes()), ec)) {
    const std::string arquivo = e.path().filename().string();
    if (!e.is_regular_file(ec) || e.path().extension() != ".so" || arquivo.rfind("lib", 0) == 0) continue;
    const std::string nome = e.path().stem().string();
    if (nome == "modFoundation" || nome == "modDataCore" || nome == "modCommon") continue;
    nomes.push_back(nome);
  }
  std::sort(nomes.begin(), nomes.end());
  std::vector<PacoteInstalado> out;
  for (const auto& nome : nomes) {
    PacoteCarregado p(nome);
    if (vcl::IsTestPackage(nome)) continue;
    out.push_back({nome, InstalaPacote(con, nome)});
  }
  return out;
}

}  // namespace Funcoes
