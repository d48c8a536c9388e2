#include "Funcoes/Arquivos.h"

#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "Funcoes/Documentos.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Negocio.h"
#include "vcl/extctrls.h"
#include "vcl/paths.h"
#include "vcl/strings.h"

namespace fs = std::filesystem;

namespace Funcoes {

using namespace negocio;

namespace {

void AbrePadrao(const String& arquivo) { ExecutaPrograma("xdg-open", {arquivo}, vcl::ExtractFilePath(arquivo)); }

std::function<void(const String&)>& Abridor() {
  static std::function<void(const String&)> f = AbrePadrao;
  return f;
}

const char* const kPastas[] = {"",          "cores",     "estampa", "funcionario", "instrucao",
                               "material",  "medida",    "produto", "quadro",      "tinturaria",
                               "desenho",   "prototipo", "maquina", ""};

// The installation folder of the system's files, without a trailing delimiter; a Windows path is
// mapped into the installation tree.
String PastaSistema() {
  String p = vcl::Trim(LeIni("Caminho", "path", "VX.INI"));
  if (p.empty()) p = vcl::InstallDir();
  else if (p.find('\\') != String::npos || (p.size() > 1 && p[1] == ':')) p = vcl::MapWindowsPath(p);
  return vcl::ExcludeTrailingPathDelimiter(p);
}

String PastaDocumento(const String& codigo, TTipo tipo, const String& p) {
  if (tipo == tpColaborador) return p + "/arquivos/documentos/colaborador/" + codigo;
  return p + "/arquivos/documentos/" + LimpaCpfCnpj(codigo);
}

bool Casa(const String& mascara, const String& nome) {
  const String m = mascara == "*.*" ? String("*") : mascara;
  return fnmatch(m.c_str(), nome.c_str(), FNM_CASEFOLD) == 0;
}

std::vector<fs::directory_entry> Entradas(const String& pasta) {
  std::vector<fs::directory_entry> r;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(pasta, ec)) r.push_back(e);
  std::sort(r.begin(), r.end(), [](auto& a, auto& b) { return a.path().filename() < b.path().filename(); });
  return r;
}

}  // namespace

void AbreDocumento(const String& arquivo) { Abridor()(arquivo); }

String PastaInstalacao() { return PastaSistema(); }

void SetAbreDocumento(std::function<void(const String&)> abre) {
  Abridor() = abre ? std::move(abre) : std::function<void(const String&)>(AbrePadrao);
}

String TrataImagem(const String& caminho) {
  if (vcl::FileExists(caminho)) return caminho;
  try {
    return PastaSistema() + "/imagem.jpg";
  } catch (const vcl::Exception&) {
    return vcl::InstallDir() + "imagem.jpg";
  }
}

String BuscaArquivo(const String& codigo, const String& arquivo, TTipo tipo) {
  const String p = PastaSistema();
  if (tipo != tpDocumento && tipo != tpColaborador) {
    String base = p + "/arquivos/imagens";
    const String empresa = vcl::Trim(DadosFuncoes().EmpPat());
    if (!empresa.empty() && vcl::DirectoryExists(base + "/" + empresa)) base += "/" + empresa;
    return TrataImagem(base + "/" + kPastas[tipo] + "/" + vcl::Trim(codigo) + ".jpg");
  }
  const String caminho = PastaDocumento(codigo, tipo, p) + "/" + arquivo;
  if (!vcl::FileExists(caminho)) {
    Informa("Arquivo não encontrado.");
    throw vcl::EAbort("");
  }
  Abridor()(caminho);
  return String();
}

void SalvaArquivo(const String& codigo, const String& origem, TTipo tipo, vcl::TImage* imagem) {
  const String base = PastaSistema() + "/arquivos";
  vcl::ForceDirectories(base + "/imagens");
  if (tipo != tpDocumento && tipo != tpColaborador) {
    const String pasta = base + "/imagens/" + kPastas[tipo];
    if (!vcl::ForceDirectories(pasta)) throw vcl::EInOutError("Não foi possível criar a pasta " + pasta + ".");
    std::error_code ec;
    fs::copy_file(origem, pasta + "/" + codigo + vcl::ExtractFileExt(origem), fs::copy_options::overwrite_existing, ec);
    if (ec) throw vcl::EInOutError("Não foi possível copiar o arquivo " + origem + ": " + ec.message());
  }
  const String mostrar = BuscaArquivo(codigo, "", tipo);
  if (imagem && !mostrar.empty() && vcl::FileExists(mostrar)) imagem->Picture().LoadFromFile(mostrar);
}

String FileDate(const String& arquivo) {
  struct stat st {};
  if (::stat(arquivo.c_str(), &st) != 0) throw vcl::EInOutError("Arquivo não encontrado: " + arquivo);
  std::tm t{};
  localtime_r(&st.st_mtime, &t);
  const vcl::TDateTime d =
      vcl::EncodeDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday) + vcl::EncodeTime(t.tm_hour, t.tm_min, t.tm_sec, 0);
  return vcl::DateTimeToStr(d);
}

String LeTagXML(const String& xml, const String& tag, const String& tipo) {
  String valor;
  if (!tag.empty()) {
    const String abre = tag + ">";
    const String fecha = tag.substr(0, 1) + "/" + tag.substr(1);
    const auto i = xml.find(abre);
    if (i != String::npos) {
      const auto inicio = i + abre.size();
      const auto fim = xml.find(fecha);
      if (fim != String::npos && fim >= inicio) valor = xml.substr(inicio, fim - inicio);
    }
  }
  if (tipo == "I") return vcl::IntToStr(vcl::StrToIntDef(valor, 0));
  if (tipo == "N") return vcl::StringReplace(valor, ".", ",");
  if (tipo == "D") return vcl::Copy(valor, 9, 2) + "/" + vcl::Copy(valor, 6, 2) + "/" + vcl::Copy(valor, 1, 4);
  if (tipo == "CNPJ")
    return vcl::Copy(valor, 1, 2) + "." + vcl::Copy(valor, 3, 3) + "." + vcl::Copy(valor, 6, 3) + "/" +
           vcl::Copy(valor, 9, 4) + "-" + vcl::Copy(valor, 13, 2);
  return valor;
}

std::unique_ptr<vcl::TStringList> getDiretorios(const String& pasta) {
  auto lista = std::make_unique<vcl::TStringList>();
  for (auto& e : Entradas(pasta))
    if (e.is_directory()) lista->Add(e.path().filename().string());
  return lista;
}

std::unique_ptr<vcl::TStringList> getArquivos(const String& pasta, const String& mascaras) {
  if (::chdir(pasta.c_str()) != 0) throw vcl::EInOutError("Pasta não encontrada: " + pasta);
  auto lista = std::make_unique<vcl::TStringList>();
  const auto entradas = Entradas(".");
  for (const String& m : vcl::SplitString(mascaras, ";")) {
    if (m.empty()) continue;
    for (auto& e : entradas)
      if (!e.is_directory() && Casa(m, e.path().filename().string())) lista->Add(e.path().filename().string());
  }
  return lista;
}

void AddArquivos(const String& pasta, vcl::TStrings& lista, bool recursivo) {
  const String p = vcl::IncludeTrailingPathDelimiter(pasta);
  if (recursivo) {
    auto subpastas = getDiretorios(p);
    for (int i = 0; i < subpastas->Count(); ++i) AddArquivos(p + subpastas->Get(i), lista, true);
  }
  auto arquivos = getArquivos(p, "*.*");
  for (int i = 0; i < arquivos->Count(); ++i) lista.Add(p + arquivos->Get(i));
}

void FindFiles(vcl::TStrings& lista, const String& pasta, const String& mascara) {
  const String p = vcl::IncludeTrailingPathDelimiter(pasta);
  const auto entradas = Entradas(p);
  for (auto& e : entradas)
    if (!e.is_directory() && Casa(mascara, e.path().filename().string())) lista.Add(p + e.path().filename().string());
  for (auto& e : entradas) {
    const String nome = e.path().filename().string();
    if (e.is_directory() && !nome.empty() && nome[0] != '.') FindFiles(lista, p + nome, mascara);
  }
}

String SlashSep(const String& pasta, const String& nome) {
  if (!pasta.empty() && (pasta.back() == '\\' || pasta.back() == '/')) return pasta + nome;
  return pasta + "\\" + nome;
}

void RunImageLocally(void*) {}

namespace {

uint32_t Le32(const String& b, size_t p) {
  return uint32_t(uint8_t(b[p])) | uint32_t(uint8_t(b[p + 1])) << 8 | uint32_t(uint8_t(b[p + 2])) << 16 |
         uint32_t(uint8_t(b[p + 3])) << 24;
}
uint16_t Le16(const String& b, size_t p) { return uint16_t(uint8_t(b[p]) | uint8_t(b[p + 1]) << 8); }
void Poe32(String& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b += char((v >> (8 * i)) & 0xFF);
}
void Poe16(String& b, uint16_t v) {
  b += char(v & 0xFF);
  b += char(v >> 8);
}

}  // namespace

bool ReduzBitmap(String& bytes, int largura, int altura) {
  // File header (14 bytes) and an info header of at least 40.
  if (largura < 1 || altura < 1 || bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return false;
  const uint32_t inicio = Le32(bytes, 10), cabecalho = Le32(bytes, 14);
  if (cabecalho < 40 || 14 + size_t(cabecalho) > bytes.size()) return false;
  const int32_t w = int32_t(Le32(bytes, 18)), hBruto = int32_t(Le32(bytes, 22));
  const uint16_t bits = Le16(bytes, 28);
  const uint32_t compressao = Le32(bytes, 30);
  const bool deCimaParaBaixo = hBruto < 0;
  const int64_t h = deCimaParaBaixo ? -int64_t(hBruto) : hBruto;
  if (w <= 0 || h <= 0 || w > 30000 || h > 30000) return false;
  if (w <= largura && h <= altura) return false;
  if (!(compressao == 0 || (compressao == 3 && bits == 32)) || (bits != 8 && bits != 24 && bits != 32)) return false;
  const size_t linha = ((size_t(w) * bits + 31) / 32) * 4;
  if (size_t(inicio) + linha * size_t(h) > bytes.size()) return false;
  std::vector<uint8_t> paleta;  // B, G, R per entry
  if (bits == 8) {
    uint32_t cores = Le32(bytes, 46);
    if (cores == 0 || cores > 256) cores = 256;
    const size_t p = 14 + cabecalho;
    if (p + size_t(cores) * 4 > inicio) return false;
    for (uint32_t i = 0; i < cores; ++i)
      for (int k = 0; k < 3; ++k) paleta.push_back(uint8_t(bytes[p + i * 4 + size_t(k)]));
    paleta.resize(256 * 3, 0);
  }
  auto pixel = [&](int64_t x, int64_t y, int canal) -> unsigned {  // y from the top
    const int64_t fila = deCimaParaBaixo ? y : h - 1 - y;
    const size_t base = size_t(inicio) + size_t(fila) * linha;
    if (bits == 8) return paleta[size_t(uint8_t(bytes[base + size_t(x)])) * 3 + size_t(canal)];
    return uint8_t(bytes[base + size_t(x) * (bits / 8) + size_t(canal)]);
  };
  // The box kept, proportions as the picture's.
  const double escala = std::min(double(largura) / double(w), double(altura) / double(h));
  const int nw = std::max(1, int(double(w) * escala)), nh = std::max(1, int(double(h) * escala));
  const size_t nlinha = ((size_t(nw) * 24 + 31) / 32) * 4;
  String pixels(nlinha * size_t(nh), '\0');
  for (int y = 0; y < nh; ++y) {
    const int64_t y0 = int64_t(y) * h / nh, y1 = std::max(y0 + 1, int64_t(y + 1) * h / nh);
    for (int x = 0; x < nw; ++x) {
      const int64_t x0 = int64_t(x) * w / nw, x1 = std::max(x0 + 1, int64_t(x + 1) * w / nw);
      for (int canal = 0; canal < 3; ++canal) {
        uint64_t soma = 0;
        for (int64_t sy = y0; sy < y1; ++sy)
          for (int64_t sx = x0; sx < x1; ++sx) soma += pixel(sx, sy, canal);
        // Rows are written bottom-up.
        pixels[size_t(nh - 1 - y) * nlinha + size_t(x) * 3 + size_t(canal)] =
            char(soma / uint64_t((y1 - y0) * (x1 - x0)));
      }
    }
  }
  String out = "BM";
  Poe32(out, uint32_t(54 + pixels.size()));
  Poe32(out, 0);
  Poe32(out, 54);
  Poe32(out, 40);
  Poe32(out, uint32_t(nw));
  Poe32(out, uint32_t(nh));
  Poe16(out, 1);
  Poe16(out, 24);
  Poe32(out, 0);
  Poe32(out, uint32_t(pixels.size()));
  Poe32(out, 2835);  // 72 dots per inch
  Poe32(out, 2835);
  Poe32(out, 0);
  Poe32(out, 0);
  bytes = out + pixels;
  return true;
}

}  // namespace Funcoes
