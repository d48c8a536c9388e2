// The rules file and the check of the written file against it.
#include <pugixml.hpp>

#include <algorithm>

#include <fstream>

#include "frm_apurix.h"
#include "funcao.h"
#include "vcl/dialogs.h"
#include "vcl/paths.h"

namespace apurix {

using namespace vcl;

int TFrmApurix::ExtraiTamanho(const String& Texto) {
  String digitos;
  for (char c : Trim(Texto))
    if (c >= '0' && c <= '9') digitos += c;
  return digitos.empty() ? 0 : int(StrToIntDef(digitos.substr(0, 9), 0));
}

String TFrmApurix::MontaValoresValidos(const String& Texto) {
  String resto = Trim(Texto), r;
  for (size_t p; (p = resto.find(';')) != String::npos;) {
    String parte = resto.substr(0, p);
    if (auto ig = parte.find('='); ig != String::npos) parte.erase(ig);
    r += parte + ";";
    resto.erase(0, p + 1);
  }
  if (auto ig = resto.find('='); ig != String::npos) r += resto.substr(0, ig) + ";";
  else r += resto;
  return r;
}

namespace {
void CarregaRegistro(const pugi::xml_node& registro, std::vector<TRegraCampo>& regras) {
  const String reg = registro.attribute("id").value();
  for (pugi::xml_node filho : registro.children()) {
    const String nome = filho.name();
    if (nome == "registro") {
      CarregaRegistro(filho, regras);
      continue;
    }
    if (nome != "campo") continue;
    TRegraCampo r;
    r.NRREGISTRO = Copy(reg, 1, 4);
    r.NRCAMPO = int(StrToIntDef(filho.attribute("n").value(), 0));
    r.NMCAMPO = Copy(filho.attribute("descricao").value(), 1, 254);
    r.IDCAMPO = Copy(filho.attribute("id").value(), 1, 30);
    r.NRTAMANHO = filho.attribute("tamanho") ? TFrmApurix::ExtraiTamanho(filho.attribute("tamanho").value()) : 0;
    if (pugi::xml_attribute tipo = filho.attribute("tipo")) {
      r.TemTipo = true;
      r.DSTIPO = Copy(tipo.value(), 1, 30);
    }
    r.IDOBRIGATORIO = String(filho.attribute("obrigatorio").value()) == "1" ? "S" : "N";
    r.DSROTULO = Copy(filho.attribute("rotulo").value(), 1, 30);
    for (pugi::xml_node v : filho.children()) {
      const String n = v.name();
      if (n == "valores-validos" && v.attribute("valores")) {
        r.TemValidacao = true;
        r.DSVALIDACAO = Copy(TFrmApurix::MontaValoresValidos(v.attribute("valores").value()), 1, 1024);
      } else if (n == "validador" && String(v.attribute("id").value()) == "REGRA_MAIOR_ZERO") {
        r.TemValidacao = true;
        r.DSVALIDACAO = "REGRA_MAIOR_ZERO";
      }
    }
    if (r.IDOBRIGATORIO != "S" && !r.TemValidacao && r.DSTIPO != "N") continue;
    regras.push_back(std::move(r));
  }
}

// The valid values as a list: split at ";" and blanks, a double-quoted item kept whole, a final
// ";" adding an empty item.
std::vector<String> ListaValores(const String& s) {
  std::vector<String> r;
  if (s.empty()) return r;
  String atual;
  bool aspas = false, pendente = false;
  for (char c : s) {
    if (c == '"') {
      aspas = !aspas;
      pendente = true;
    } else if (!aspas && (c == ';' || c == ' ')) {
      r.push_back(atual);
      atual.clear();
      pendente = c == ';';
    } else {
      atual += c;
      pendente = true;
    }
  }
  if (pendente || !atual.empty()) r.push_back(atual);
  return r;
}
}  // namespace

void TFrmApurix::CarregaRegras() {
  const String arquivo = FPastaSPED + "regras_sped.xml";
  if (!FileExists(arquivo)) return;
  pugi::xml_document doc;
  const pugi::xml_parse_result ok = doc.load_file(arquivo.c_str());
  if (!ok) {
    ShowMessage(String("Erro ao ler o arquivo de regras \"") + arquivo + "\": " + ok.description());
    return;
  }
  for (pugi::xml_node bloco : doc.document_element().children("bloco"))
    for (pugi::xml_node registro : bloco.children("registro")) CarregaRegistro(registro, CDSTabErros);
}

String TFrmApurix::PegaCampo(const String& linha, int n) {
  size_t ini = 0;
  for (int i = 0; i < n - 1; ++i) {
    size_t p = linha.find('|', ini);
    if (p == String::npos) return {};
    ini = p + 1;
  }
  size_t p = linha.find('|', ini);
  if (p == String::npos) return {};
  size_t q = linha.find('|', p + 1);
  return linha.substr(p + 1, q == String::npos ? String::npos : q - p - 1);
}

bool TFrmApurix::ValidaObrigatorio(const String& linha, const TRegraCampo& regra) {
  const String& reg = regra.NRREGISTRO;
  if (reg.empty() || String("C100,C500,C460").find(reg) == String::npos) return true;
  const String id = UpperCase(regra.IDCAMPO);
  if (reg == "C100") {
    if (PegaCampo(linha, 6) != "02") return true;
    return id.empty() || String("COD_PART,DT_DOC,VL_DOC,IND_PGTO,IND_FRT").find(id) == String::npos;
  }
  if (reg == "C460") {
    if (PegaCampo(linha, 3) != "02") return true;
    return regra.IDCAMPO != "VL_DOC";
  }
  if (reg == "C500")
    return PegaCampo(linha, 2) == "1" && PegaCampo(linha, 5) == "06" && regra.IDCAMPO == "COD_GRUPO_TENSAO";
  return true;
}

void TFrmApurix::GravaErroValidacao(const String& linha, const String& registro, int numeroCampo, int numeroLinha,
                                    const String& mensagem, const String& conteudo, const String& idCampo) {
  for (const String& l : {"Registro : " + registro + "  (Linha : " + IntToStr(numeroLinha) + ")", String(), linha,
                          String(), "Número do Campo : " + IntToStr(numeroCampo) + " Campo :" + idCampo, String(),
                          "Erro : " + mensagem, "Conteúdo Atual :" + conteudo, String(), String(),
                          String(77, '='), String()})
    GravaLogErro(l);
}

void TFrmApurix::ConfereArquivo() {
  if (CDSTabErros.empty()) return;
  const String arquivo = EdtLocal->Text() + "/" + EdtArq->Text();
  if (!FileExists(arquivo)) return;
  try {
    std::ifstream in(arquivo, std::ios::binary);
    std::vector<const TRegraCampo*> filtro;
    String ultimo, bruta;
    int numero = 1;
    while (std::getline(in, bruta)) {
      if (!bruta.empty() && bruta.back() == '\r') bruta.pop_back();
      const String linha = Win1252ToUtf8(bruta);
      const String reg = PegaCampo(linha, 1);
      if (!reg.empty() && reg != ultimo) {
        filtro.clear();
        for (const auto& r : CDSTabErros)
          if (r.NRREGISTRO == reg) filtro.push_back(&r);
        ultimo = reg;
      }
      for (const TRegraCampo* r : filtro) {
        const String v = Trim(PegaCampo(linha, r->NRCAMPO));
        const auto lista = ListaValores(r->DSVALIDACAO);
        auto erro = [&](const char* m) { GravaErroValidacao(linha, reg, r->NRCAMPO, numero, m, v, r->IDCAMPO); };
        if (!v.empty()) {
          const bool grande = r->NRTAMANHO != 0 && Length(v) > r->NRTAMANHO;
          if (r->DSTIPO == "C") {
            if (grande) erro("Tamanho do campo maior que o permitido");
            else if (!lista.empty() &&
                     std::none_of(lista.begin(), lista.end(), [&](const String& i) { return StringReplace(i, "#", "") == v; }))
              erro("Valor inválido para o Campo");
          } else if (r->DSTIPO == "N") {
            if (grande) erro("Tamanho do campo maior que o permitido");
            else if (StrToFloatDef(v, 0) < 0) erro("Valor não pode ser negativo");
            else if (r->DSVALIDACAO == "REGRA_MAIOR_ZERO") {
              if (StrToFloatDef(v, 0) == 0) erro("Valor deve maior que zero para o Campo");
            } else if (!lista.empty() && std::find(lista.begin(), lista.end(), v) == lista.end())
              erro("Valor inválido para o Campo");
          }
        } else if (r->IDOBRIGATORIO == "S" && ValidaObrigatorio(linha, *r)) {
          erro("Campo obrigatório");
        }
      }
      ++numero;
    }
  } catch (const std::exception&) {
  }
}

}  // namespace apurix
