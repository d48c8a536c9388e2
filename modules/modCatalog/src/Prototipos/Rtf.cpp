#include "Prototipos/Rtf.h"

#include <map>
#include <vector>

#include "Funcoes/LogVisual.h"

namespace Prototipos {

namespace {

using vcl::TColor;
using vcl::TFontStyles;

struct TAtributo {
  TColor Cor = vcl::clWindowText;
  TFontStyles Estilo;
  int Tamanho = 8;
  bool operator==(const TAtributo& o) const {
    return Cor == o.Cor && Estilo == o.Estilo && Tamanho == o.Tamanho;
  }
};

// The colour as RGB, the system text colour as black.
TColor Rgb(TColor c) { return c == vcl::clWindowText ? vcl::clBlack : c; }

}  // namespace

String ParaRtf(const TRichEdit& editor, const String& fonte) {
  const std::u32string texto = vcl::Utf8ToU32(editor.TextoCorrido());
  std::vector<TAtributo> atributos(texto.size());
  for (const auto& f : editor.Formatos)
    for (int i = std::max(0, f.Inicio); i < f.Inicio + f.Tamanho && i < int(texto.size()); ++i)
      atributos[size_t(i)] = {f.Cor, f.Estilo, f.TamanhoFonte};
  std::map<TColor, int> cores;
  for (const auto& a : atributos)
    if (a.Cor != vcl::clWindowText && !cores.count(Rgb(a.Cor))) cores.emplace(Rgb(a.Cor), int(cores.size()) + 1);
  String r = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 " + fonte + ";}}{\\colortbl ;";
  std::vector<TColor> ordem(cores.size());
  for (auto [cor, i] : cores) ordem[size_t(i - 1)] = cor;
  for (TColor c : ordem)
    r += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue" +
         std::to_string((c >> 16) & 0xFF) + ";";
  r += "}\n";
  for (size_t i = 0; i < texto.size(); ++i) {
    const TAtributo& a = atributos[i];
    if (i == 0 || !(a == atributos[i - 1])) {
      r += "\\plain\\f0\\fs" + std::to_string(a.Tamanho * 2);
      if (a.Estilo.Contains(vcl::fsBold)) r += "\\b";
      if (a.Estilo.Contains(vcl::fsItalic)) r += "\\i";
      if (a.Estilo.Contains(vcl::fsUnderline)) r += "\\ul";
      if (a.Cor != vcl::clWindowText) r += "\\cf" + std::to_string(cores[Rgb(a.Cor)]);
      r += " ";
    }
    const char32_t c = texto[i];
    if (c == U'\n') r += "\\par\n";
    else if (c == U'\\' || c == U'{' || c == U'}') r += String("\\") + char(c);
    else if (c < 0x80) r += char(c);
    else if (c < 0x10000) r += "\\u" + std::to_string(int(int16_t(uint16_t(c)))) + "?";
    else r += "?";
  }
  return r + "}";
}

String CarregaRtf(TRichEdit& editor, const String& rtf) {
  editor.Formatos.clear();
  if (rtf.rfind("{\\rtf", 0) != 0) {
    editor.Lines().SetText(rtf);
    return String();
  }
  std::u32string texto;
  std::vector<TAtributo> atributos;
  std::vector<TColor> cores;  // an entry without components is the automatic colour
  bool componente = false;
  String fonte;
  struct TGrupo {
    TAtributo atributo;
    bool ignora = false;
    int destino = 0;  // 1 font table, 2 colour table
  };
  std::vector<TGrupo> pilha{{}};
  int r = 0, g = 0, b = 0, uc = 1, pula = 0;
  String nomeFonte;
  auto emite = [&](char32_t c) {
    if (pula > 0) {
      --pula;
      return;
    }
    TGrupo& grupo = pilha.back();
    if (grupo.ignora) return;
    if (grupo.destino == 1) {
      if (c == U';') {
        if (fonte.empty()) fonte = vcl::Trim(nomeFonte);
        nomeFonte.clear();
      } else {
        nomeFonte += vcl::U32ToUtf8(std::u32string(1, c));
      }
      return;
    }
    if (grupo.destino == 2) {
      if (c == U';') {
        cores.push_back(componente ? TColor(r | (g << 8) | (b << 16)) : vcl::clWindowText);
        r = g = b = 0;
        componente = false;
      }
      return;
    }
    texto.push_back(c);
    atributos.push_back(grupo.atributo);
  };
  const std::u32string s = vcl::Utf8ToU32(rtf);
  for (size_t i = 0; i < s.size(); ++i) {
    const char32_t c = s[i];
    if (c == U'{') {
      pilha.push_back(pilha.back());
    } else if (c == U'}') {
      if (pilha.size() > 1) pilha.pop_back();
    } else if (c == U'\r' || c == U'\n') {
    } else if (c != U'\\') {
      emite(c);
    } else if (i + 1 < s.size() && (s[i + 1] == U'\\' || s[i + 1] == U'{' || s[i + 1] == U'}')) {
      emite(s[++i]);
    } else if (i + 1 < s.size() && s[i + 1] == U'*') {
      pilha.back().ignora = true;
      ++i;
    } else if (i + 3 < s.size() && s[i + 1] == U'\'') {
      const String hex = vcl::U32ToUtf8(s.substr(i + 2, 2));
      emite(char32_t(std::stoi(hex, nullptr, 16)));  // Windows-1252 low half as Latin-1
      i += 3;
    } else {
      size_t j = i + 1;
      String palavra;
      while (j < s.size() && ((s[j] >= U'a' && s[j] <= U'z') || (s[j] >= U'A' && s[j] <= U'Z'))) palavra += char(s[j++]);
      String numero;
      if (j < s.size() && (s[j] == U'-' || (s[j] >= U'0' && s[j] <= U'9'))) {
        numero += char(s[j++]);
        while (j < s.size() && s[j] >= U'0' && s[j] <= U'9') numero += char(s[j++]);
      }
      if (j < s.size() && s[j] == U' ') ++j;
      i = j - 1;
      const bool tem = !numero.empty() && numero != "-";
      const int n = tem ? std::stoi(numero) : 1;
      TAtributo& a = pilha.back().atributo;
      auto estilo = [&](vcl::TFontStyle e) {
        if (n) a.Estilo.Include(e);
        else a.Estilo.Exclude(e);
      };
      if (palavra == "fonttbl") pilha.back().destino = 1;
      else if (palavra == "colortbl") pilha.back().destino = 2;
      else if (palavra == "stylesheet" || palavra == "info" || palavra == "pict" || palavra == "header" ||
               palavra == "footer")
        pilha.back().ignora = true;
      else if (palavra == "red") r = n, componente = true;
      else if (palavra == "green") g = n, componente = true;
      else if (palavra == "blue") b = n, componente = true;
      else if (palavra == "par" || palavra == "line") emite(U'\n');
      else if (palavra == "tab") emite(U'\t');
      else if (palavra == "plain") a = TAtributo{};
      else if (palavra == "b") estilo(vcl::fsBold);
      else if (palavra == "i") estilo(vcl::fsItalic);
      else if (palavra == "ul") estilo(vcl::fsUnderline);
      else if (palavra == "ulnone") a.Estilo.Exclude(vcl::fsUnderline);
      else if (palavra == "fs" && tem) a.Tamanho = n / 2;
      else if (palavra == "cf" && tem) a.Cor = n >= 0 && n < int(cores.size()) ? cores[size_t(n)] : vcl::clWindowText;
      else if (palavra == "uc" && tem) uc = n;
      else if (palavra == "u" && tem) {
        emite(char32_t(n < 0 ? n + 65536 : n));
        pula = uc;
      }
    }
  }
  while (!texto.empty() && texto.back() == U'\n') {
    texto.pop_back();
    atributos.pop_back();
  }
  editor.Lines().SetText(vcl::U32ToUtf8(texto));
  for (size_t i = 0; i < atributos.size();) {
    size_t j = i;
    while (j < atributos.size() && atributos[j] == atributos[i]) ++j;
    if (!(atributos[i] == TAtributo{}))
      editor.Formatos.push_back({int(i), int(j - i), atributos[i].Cor, atributos[i].Estilo, atributos[i].Tamanho});
    i = j;
  }
  return fonte;
}

}  // namespace Prototipos
