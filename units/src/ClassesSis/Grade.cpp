#include "ClassesSis/Grade.h"

#include "../Funcoes/Banco.h"
#include "../Funcoes/Negocio.h"
#include "Funcoes/Login.h"

using namespace Funcoes;
using namespace Funcoes::negocio;
using vcl::String;

namespace {

// Delphi's Insert: the text goes in before character `indice` (1-based; clipped to the ends).
void Insere(const String& texto, String& em, int indice) {
  const int n = vcl::Length(em);
  if (indice < 1) indice = 1;
  if (indice > n + 1) indice = n + 1;
  em = vcl::Copy(em, 1, indice - 1) + texto + vcl::Copy(em, indice, n);
}

String Alinha4(const String& tam) { return vcl::Copy(vcl::PadLeft(tam, 4), 1, 4); }

}  // namespace

T_TabTam& TTabTam::operator[](int i) {
  if (i < 1 || i > Tamanho) throw vcl::EOutOfRange("Posição de tamanho fora da grade: " + vcl::IntToStr(i));
  return Itens[size_t(i - 1)];
}

const T_TabTam& TTabTam::operator[](int i) const { return const_cast<TTabTam&>(*this)[i]; }

void TGradeTam::Busca_Tamanhos() {
  ULT_Pos = 0;
  auto r = bd::Abre(DadosFuncoes().Database(),
                    "SELECT TAM FROM " + DBLocal("TABTAM") + " WHERE TAM IS NOT NULL AND TAM <> '' ORDER BY ACRESCIMO");
  String junta;
  for (auto& linha : r.Linhas) junta += vcl::PadLeft(vcl::Copy(linha[0].AsString(), 1, 6), 6);
  cabecalho = " " + vcl::Copy(junta, 1, 144);
}

void TGradeTam::Busca_Array_Tamanhos(TTabTam& Tabela) {
  Busca_Tamanhos();
  const int n = vcl::Length(cabecalho) / 6 + 1;
  for (int i = 1; i <= n; ++i) {
    const String tam = vcl::Copy(vcl::Trim(vcl::Copy(cabecalho, 6 * i - 4, 6)), 1, 5);
    if (tam.empty()) continue;
    ++ULT_Pos;
    Tabela[ULT_Pos].tam = Alinha4(tam);
  }
}

TGradeFaixa::TGradeFaixa() = default;

void TGradeFaixa::setFaixa(const String& vFaixa) { faixaN = vcl::Copy(vcl::UpperCase(vFaixa), 1, 4); }

void TGradeFaixa::Busca_Array_Faixa(TTabTam& vItens_Faixa) {
  if (carregada_ && faixaN == faixaA) return;
  auto r = bd::Abre(DadosFuncoes().Database(),
                    "SELECT F.TAMANHO, I.TAMANHO, I.POSICAO FROM " + DBLocal("FAIXA") + " F INNER JOIN " +
                        DBLocal("FAIXA_ITEN") +
                        " I ON (I.FAIXA = F.CODIGO) WHERE UPPER(F.CODIGO) = :F GROUP BY F.TAMANHO, I.TAMANHO, I.POSICAO"
                        " ORDER BY I.POSICAO",
                    {{"F", faixaN}});
  if (r.Vazio()) return;
  tamanho = uint16_t(Num(r.Linhas[0][0]));
  int slot = 0;
  for (auto& linha : r.Linhas) {
    if (slot == TTabTam::Tamanho) break;
    T_TabTam& t = vItens_Faixa[++slot];
    t.tam = Alinha4(Txt(linha[1]));
    t.Posicao = uint8_t(Num(linha[2]));
    t.qtde = t.total = 0;
  }
  faixaA = faixaN;
  carregada_ = true;
  Ult = uint8_t(slot);
  for (int i = slot + 1; i <= TTabTam::Tamanho; ++i) vItens_Faixa[i] = T_TabTam();
  String texto = vcl::StringOfChar(U' ', 130);
  for (int i = 1; i <= slot; ++i) {
    const String tam = vcl::Trim(vItens_Faixa[i].tam);
    Insere(tam, texto, vItens_Faixa[i].Posicao * tamanho - vcl::Length(tam));
  }
  Cabecalho = " " + texto;
}
