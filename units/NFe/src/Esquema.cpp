#include "NFe/Esquema.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <map>
#include <memory>
#include <mutex>

#include "Xml.h"

namespace NFe {

namespace {

struct Erro {
  bool houve = false;
  std::string texto;
  std::string caminho;
};

// The element's path from the root: /NFe/infNFe/det[2]/prod (an index only among same-named siblings).
std::string Caminho(xmlNodePtr no) {
  std::string r;
  for (; no && no->type == XML_ELEMENT_NODE; no = no->parent) {
    int antes = 0, total = 0;
    if (no->parent)
      for (xmlNodePtr s = no->parent->children; s; s = s->next) {
        if (s->type != XML_ELEMENT_NODE || xmlStrcmp(s->name, no->name) != 0) continue;
        ++total;
        if (s == no) antes = total;
      }
    std::string parte = "/" + std::string(reinterpret_cast<const char*>(no->name));
    if (total > 1) parte += "[" + std::to_string(antes) + "]";
    r = parte + r;
  }
  return r;
}

std::string Limpa(std::string m) {
  for (const char* ns : {"{http://www.portalfiscal.inf.br/nfe}", "{http://www.w3.org/2000/09/xmldsig#}"}) {
    const std::string n = ns;
    for (size_t p; (p = m.find(n)) != std::string::npos;) m.erase(p, n.size());
  }
  while (!m.empty() && (m.back() == '\n' || m.back() == ' ')) m.pop_back();
  return m;
}

void Registra(void* dados, xmlErrorPtr e) {
  auto* erro = static_cast<Erro*>(dados);
  if (erro->houve || !e) return;
  erro->houve = true;
  erro->texto = Limpa(e->message ? e->message : "erro desconhecido");
  if (e->node && static_cast<xmlNodePtr>(e->node)->type == XML_ELEMENT_NODE)
    erro->caminho = Caminho(static_cast<xmlNodePtr>(e->node));
  else if (e->line > 0)
    erro->caminho = "linha " + std::to_string(e->line);
}

struct Esquema {
  xmlSchemaPtr esquema = nullptr;
  ~Esquema() {
    if (esquema) xmlSchemaFree(esquema);
  }
};

xmlSchemaPtr Carrega(const std::string& arquivo) {
  static std::mutex m;
  static std::map<std::string, std::unique_ptr<Esquema>> carregados;
  std::lock_guard<std::mutex> trava(m);
  auto& e = carregados[arquivo];
  if (e) return e->esquema;
  Erro erro;
  xml::Silencio silencio(&erro, Registra);
  xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(arquivo.c_str());
  if (!pc) throw vcl::Exception("Esquema XML não pôde ser lido: " + arquivo);
  xmlSchemaSetParserStructuredErrors(pc, Registra, &erro);
  xmlSchemaPtr s = xmlSchemaParse(pc);
  xmlSchemaFreeParserCtxt(pc);
  if (!s) throw vcl::Exception("Esquema XML não pôde ser lido: " + arquivo + (erro.houve ? ": " + erro.texto : ""));
  e = std::make_unique<Esquema>();
  e->esquema = s;
  return s;
}

}  // namespace

vcl::String ValidaXml(const vcl::String& texto, const vcl::String& arquivoEsquema) {
  xmlSchemaPtr esquema = Carrega(arquivoEsquema);
  Erro erro;
  xml::Silencio silencio(&erro, Registra);
  xml::Doc doc(texto);
  if (!doc) return "XML malformado" + (erro.houve ? ": " + erro.texto + (erro.caminho.empty() ? "" : " (" + erro.caminho + ")") : "");
  xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(esquema);
  xmlSchemaSetValidStructuredErrors(vc, Registra, &erro);
  const int r = xmlSchemaValidateDoc(vc, doc.get());
  xmlSchemaFreeValidCtxt(vc);
  if (r == 0) return {};
  if (!erro.houve) return "documento inválido";
  return (erro.caminho.empty() ? "" : erro.caminho + ": ") + erro.texto;
}

}  // namespace NFe
