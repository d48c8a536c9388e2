// libxml2 helpers of the kit (private).
#pragma once

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <string>

namespace NFe::xml {

// Initialises libxml2 once per process.
void Inicia();

// While alive, libxml2 errors of this thread go to the handler instead of stderr.
class Silencio {
public:
  Silencio(void* contexto, xmlStructuredErrorFunc f);
  ~Silencio();
  Silencio(const Silencio&) = delete;
  Silencio& operator=(const Silencio&) = delete;

private:
  void* estruturadoCtx_;
  xmlStructuredErrorFunc estruturado_;
  void* genericoCtx_;
  xmlGenericErrorFunc generico_;
};

// A document parsed from text (no network, no external entities); empty when malformed.
class Doc {
public:
  explicit Doc(const std::string& texto);
  ~Doc();
  Doc(const Doc&) = delete;
  Doc& operator=(const Doc&) = delete;
  explicit operator bool() const { return doc_ != nullptr; }
  xmlDocPtr get() const { return doc_; }
  // The document as text, without the XML declaration.
  std::string Texto() const;

private:
  xmlDocPtr doc_;
};

}  // namespace NFe::xml
