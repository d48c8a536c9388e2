// Checking an XML document against an XML schema (the official NF-e schemas).
#pragma once

#include "vcl/sysutils.h"

namespace NFe {

// "" when the document is well formed and valid against the schema file, else the first error as
// "<path of the element>: <message>" ("/NFe/infNFe/det[2]/prod/NCM: ..."). A schema is parsed once
// per file and kept for the process. Raises vcl::Exception when the schema itself cannot be read.
vcl::String ValidaXml(const vcl::String& xml, const vcl::String& arquivoEsquema);

}  // namespace NFe
