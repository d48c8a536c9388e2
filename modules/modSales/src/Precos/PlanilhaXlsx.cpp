#include "Precos/PlanilhaXlsx.h"

#include <zip.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <pugixml.hpp>
#include <string>

using vcl::String;

namespace precos {

namespace {

// A part larger than this is refused (a workbook of price rows is far below it).
constexpr zip_uint64_t kMaiorParte = 256ull * 1024 * 1024;

[[noreturn]] void Falha(const String& arquivo, const String& motivo) {
  throw vcl::Exception("Não foi possível ler a planilha " + arquivo + ": " + motivo);
}

using Zip = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// A part of the package as text; empty when absent.
bool LeParte(zip_t* z, const std::string& nome, std::string& out) {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat(z, nome.c_str(), ZIP_FL_NOCASE, &st) != 0) return false;
  if (!(st.valid & ZIP_STAT_SIZE) || st.size > kMaiorParte) return false;
  std::unique_ptr<zip_file_t, decltype(&zip_fclose)> f(zip_fopen(z, nome.c_str(), ZIP_FL_NOCASE), zip_fclose);
  if (!f) return false;
  out.assign(size_t(st.size), '\0');
  zip_int64_t lidos = 0;
  while (lidos < zip_int64_t(st.size)) {
    const zip_int64_t n = zip_fread(f.get(), out.data() + lidos, st.size - zip_uint64_t(lidos));
    if (n <= 0) return false;
    lidos += n;
  }
  return true;
}

bool Xml(pugi::xml_document& doc, const std::string& texto) {
  return doc.load_buffer(texto.data(), texto.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
}

// Element names without their namespace prefix.
const char* Local(const pugi::xml_node& n) {
  const char* nome = n.name();
  const char* dois = std::strchr(nome, ':');
  return dois ? dois + 1 : nome;
}

pugi::xml_node Filho(const pugi::xml_node& pai, const char* nome) {
  for (pugi::xml_node n : pai.children())
    if (std::strcmp(Local(n), nome) == 0) return n;
  return {};
}

// The text of a string item: its <t>, or the <t> of each run joined (phonetic readings left out).
String TextoDoItem(const pugi::xml_node& si) {
  std::string r;
  for (pugi::xml_node n : si.children()) {
    const char* nome = Local(n);
    if (std::strcmp(nome, "t") == 0) r += n.text().get();
    else if (std::strcmp(nome, "r") == 0) r += Filho(n, "t").text().get();
  }
  return r;
}

// A stored number as the regional text: decimal comma, up to 15 significant digits, no exponent.
String NumeroRegional(const char* valor) {
  char* fim = nullptr;
  const double v = std::strtod(valor, &fim);
  if (fim == valor || !std::isfinite(v)) return valor;
  return vcl::FloatToStr(v);
}

// "xl/worksheets/sheet1.xml" from a relationship target and the folder of the workbook.
std::string CaminhoDaParte(const std::string& alvo) {
  if (!alvo.empty() && alvo[0] == '/') return alvo.substr(1);
  std::string r = "xl/" + alvo;
  // "xl/../x" and "./" as some writers put them
  for (size_t p; (p = r.find("/./")) != std::string::npos;) r.erase(p, 2);
  for (size_t p; (p = r.find("/../")) != std::string::npos;) {
    const size_t antes = p == 0 ? std::string::npos : r.rfind('/', p - 1);
    r.erase(antes == std::string::npos ? 0 : antes + 1, p + 4 - (antes == std::string::npos ? 0 : antes + 1));
  }
  return r;
}

}  // namespace

const String& TLinhaPlanilha::Celula(size_t coluna) const {
  static const String vazia;
  return coluna < Celulas.size() ? Celulas[coluna] : vazia;
}

int ColunaDaReferencia(const String& referencia) {
  int c = 0;
  size_t i = 0;
  for (; i < referencia.size() && std::isalpha((unsigned char)referencia[i]); ++i)
    c = c * 26 + (std::toupper((unsigned char)referencia[i]) - 'A' + 1);
  return i == 0 || i > 3 ? -1 : c - 1;
}

std::vector<TLinhaPlanilha> LePrimeiraPlanilhaXlsx(const String& arquivo) {
  int erro = 0;
  Zip z(zip_open(arquivo.c_str(), ZIP_RDONLY, &erro), zip_discard);
  if (!z) Falha(arquivo, "o arquivo não é uma pasta de trabalho .xlsx");

  // The first sheet of the workbook's list, through its relationship.
  std::string texto;
  pugi::xml_document livro, relacoes;
  if (!LeParte(z.get(), "xl/workbook.xml", texto) || !Xml(livro, texto)) Falha(arquivo, "falta xl/workbook.xml");
  pugi::xml_node folhas = Filho(livro.document_element(), "sheets");
  pugi::xml_node primeira = Filho(folhas, "sheet");
  if (!primeira) Falha(arquivo, "a pasta de trabalho não tem planilhas");
  std::string id;
  for (pugi::xml_attribute a : primeira.attributes()) {
    const char* nome = a.name();
    const char* dois = std::strchr(nome, ':');
    if (dois && std::strcmp(dois + 1, "id") == 0) id = a.value();
  }
  std::string parte = "xl/worksheets/sheet1.xml";
  if (!id.empty() && LeParte(z.get(), "xl/_rels/workbook.xml.rels", texto) && Xml(relacoes, texto)) {
    for (pugi::xml_node r : relacoes.document_element().children())
      if (id == r.attribute("Id").value()) parte = CaminhoDaParte(r.attribute("Target").value());
  }

  std::vector<String> compartilhados;
  pugi::xml_document textos;
  if (LeParte(z.get(), "xl/sharedStrings.xml", texto) && Xml(textos, texto))
    for (pugi::xml_node si : textos.document_element().children())
      if (std::strcmp(Local(si), "si") == 0) compartilhados.push_back(TextoDoItem(si));

  pugi::xml_document folha;
  if (!LeParte(z.get(), parte, texto) || !Xml(folha, texto)) Falha(arquivo, "falta a planilha " + parte);
  std::vector<TLinhaPlanilha> linhas;
  int ultima = 0;
  for (pugi::xml_node row : Filho(folha.document_element(), "sheetData").children()) {
    if (std::strcmp(Local(row), "row") != 0) continue;
    TLinhaPlanilha linha;
    linha.Numero = row.attribute("r").as_int(ultima + 1);
    ultima = linha.Numero;
    int proxima = 0;
    for (pugi::xml_node c : row.children()) {
      if (std::strcmp(Local(c), "c") != 0) continue;
      int coluna = ColunaDaReferencia(c.attribute("r").value());
      if (coluna < 0) coluna = proxima;
      proxima = coluna + 1;
      const std::string tipo = c.attribute("t").value();
      const char* v = Filho(c, "v").text().get();
      String valor;
      if (tipo == "s") {
        const long i = std::strtol(v, nullptr, 10);
        if (i >= 0 && size_t(i) < compartilhados.size()) valor = compartilhados[size_t(i)];
      } else if (tipo == "inlineStr") {
        valor = TextoDoItem(Filho(c, "is"));
      } else if (tipo == "str" || tipo == "e" || tipo == "d" || tipo == "b") {
        valor = v;
      } else if (*v) {
        valor = NumeroRegional(v);
      }
      if (linha.Celulas.size() <= size_t(coluna)) linha.Celulas.resize(size_t(coluna) + 1);
      linha.Celulas[size_t(coluna)] = valor;
    }
    linhas.push_back(std::move(linha));
  }
  return linhas;
}

}  // namespace precos
