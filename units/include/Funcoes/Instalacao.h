// What the installer does for the module packages of an installation: it finds them in the
// installation folder and seeds the data each one carries (menu entries, rights, search definitions,
// seed rows; see DadosPacote.h and modules/README.md).
#pragma once

#include <vector>

#include "DadosPacote.h"
#include "vcl/sysutils.h"

namespace vcl {
class IDbConnection;
}

namespace Funcoes {

struct PacoteInstalado {
  vcl::String Nome;
  vx_datacore::ResultadoSemente Resultado;
};

// The data files of a package, loaded for the purpose (and released again), as LeDadosPacote reads them.
vx_datacore::DadosPacote DadosDoPacote(const vcl::String& pacote);

// Seeds the data of one package on the open connection (test packages too); raises vcl::Exception
// naming the package when it cannot be loaded or its data is wrong.
vx_datacore::ResultadoSemente InstalaPacote(vcl::IDbConnection& con, const vcl::String& pacote);

// Seeds the data of every module package of the installation folder: each "<name>.so" there except
// the foundation libraries ("lib*", modFoundation, modDataCore, modCommon) and test packages, in
// name order.
std::vector<PacoteInstalado> InstalaPacotes(vcl::IDbConnection& con);

}  // namespace Funcoes
