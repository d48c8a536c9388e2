#include "Xml.h"

#include <mutex>

namespace NFe::xml {

namespace {
void Nada(void*, const char*, ...) {}
}  // namespace

void Inicia() {
  static std::once_flag uma;
  std::call_once(uma, [] { xmlInitParser(); });
}

Silencio::Silencio(void* contexto, xmlStructuredErrorFunc f)
    : estruturadoCtx_(xmlStructuredErrorContext),
      estruturado_(xmlStructuredError),
      genericoCtx_(xmlGenericErrorContext),
      generico_(xmlGenericError) {
  Inicia();
  xmlSetStructuredErrorFunc(contexto, f);
  xmlSetGenericErrorFunc(nullptr, Nada);
}

Silencio::~Silencio() {
  xmlSetStructuredErrorFunc(estruturadoCtx_, estruturado_);
  xmlSetGenericErrorFunc(genericoCtx_, generico_);
}

Doc::Doc(const std::string& texto) {
  Inicia();
  doc_ = xmlReadMemory(texto.data(), int(texto.size()), "documento.xml", nullptr, XML_PARSE_NONET);
}

Doc::~Doc() {
  if (doc_) xmlFreeDoc(doc_);
}

std::string Doc::Texto() const {
  std::string r;
  if (!doc_) return r;
  xmlBufferPtr buf = xmlBufferCreate();
  for (xmlNodePtr n = doc_->children; n; n = n->next) xmlNodeDump(buf, doc_, n, 0, 0);
  r.assign(reinterpret_cast<const char*>(xmlBufferContent(buf)), size_t(xmlBufferLength(buf)));
  xmlBufferFree(buf);
  return r;
}

}  // namespace NFe::xml
