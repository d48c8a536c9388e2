// A workstation set up for the NF-e services against the stand-in authority: a temporary folder
// with "NFe.ini", the certificate store (the company's throw-away certificate and one of another
// company listed before it) and the web-services list pointing at the fake.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "NFe/Assinatura.h"
#include "NFe/Servico.h"
#include "SefazFake.h"
#include "support/certificado_teste.h"

namespace vxtest {

inline void Grava(const std::filesystem::path& p, const std::string& texto) {
  std::ofstream f(p, std::ios::binary);
  f << texto;
}

struct EstacaoNFe {
  std::filesystem::path dir;
  std::unique_ptr<NFe::TSefazFake> sefaz;
  NFe::TConfigNFe cfg;
  std::unique_ptr<NFe::TCertificado> cert;

  explicit EstacaoNFe(const std::string& esquemas) {
    static int n = 0;
    dir = std::filesystem::temp_directory_path() /
          ("nfe-estacao-" + std::to_string(getpid()) + "-" + std::to_string(++n));
    std::filesystem::create_directories(dir / "certificados");
    Grava(dir / "certificados" / "a-outra.pfx", OutraEmpresa());
    Grava(dir / "certificados" / "empresa.pfx", CertificadoTeste());
    NFe::TCertificado empresa(CertificadoTeste(), kSenhaCertificado);
    sefaz = std::make_unique<NFe::TSefazFake>(esquemas, std::vector<std::string>{empresa.CertificadoBase64()});
    sefaz->EscreveServidores((dir / "servidores.ini").string());
    Grava(dir / "NFe.ini", "[NFe]\nArquivoServidoresHom=" + (dir / "servidores.ini").string() +
                               "\nArquivoServidoresProd=" + (dir / "servidores.ini").string() +
                               "\nDiretorioEsquemas=" + esquemas + "\nDiretorioCertificados=" +
                               (dir / "certificados").string() + "\nSenhaCertificado=" + kSenhaCertificado +
                               "\nArquivoCA=" + sefaz->ArquivoCA() + "\nEsperaRecibo=0\nFuso=-03:00\n[NFE]\nTipoCertificado=File\n");
    cfg = NFe::TConfigNFe::Le((dir / "NFe.ini").string());
    cert = NFe::CertificadoDaEmpresa(cfg, kTitularCertificado);
  }
  ~EstacaoNFe() {
    sefaz.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::unique_ptr<NFe::TServicoNFe> Servico() const {
    return std::make_unique<NFe::TServicoNFe>(cfg, *cert, "SP", 2, "12345678000195");
  }
  static const std::string& OutraEmpresa() {
    static const std::string pfx = NovoCertificado("OUTRA EMPRESA LTDA:99888777000166", kSenhaCertificado);
    return pfx;
  }
};

}  // namespace vxtest
