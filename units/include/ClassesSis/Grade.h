// Size grades for printed grids: all sizes of TABTAM (TGradeTam) or the sizes of one size range
// FAIXA / FAIXA_ITEN (TGradeFaixa), as an array of size columns and a fixed-width header line.
#pragma once

#include <array>
#include <cstdint>

#include "vcl/classes.h"

// One size column.
struct T_TabTam {
  vcl::String tam;      // the size, right-aligned in 4 characters
  double qtde = 0;      // filled by the caller
  double total = 0;     // filled by the caller
  uint8_t Posicao = 0;  // position in its range (TGradeFaixa)
};

// 30 size columns numbered from 1.
struct TTabTam {
  static constexpr int Tamanho = 30;
  // REQUIRES: 1 <= i <= 30 (EOutOfRange otherwise)
  T_TabTam& operator[](int i);
  const T_TabTam& operator[](int i) const;
  std::array<T_TabTam, Tamanho> Itens;
};

// All sizes of TABTAM in their registered order (ACRESCIMO), 6 columns each, at most 24.
class TGradeTam : public vcl::TObject {
public:
  // Builds cabecalho; ULT_Pos = 0.
  void Busca_Tamanhos();
  // Builds cabecalho and puts the sizes into slots 1..ULT_Pos (only tam is written).
  void Busca_Array_Tamanhos(TTabTam& Tabela);

  vcl::String cabecalho;
  uint8_t ULT_Pos = 0;
};

// The sizes of one size range, each at its position; the range loaded last is kept, and asking
// for it again reads and fills nothing. A range has at most 30 sizes in the array; further ones
// are left out.
class TGradeFaixa : public vcl::TObject {
public:
  TGradeFaixa();
  // The range to show: upper-cased, its first 4 characters.
  void setFaixa(const vcl::String& vFaixa);
  void Busca_Array_Faixa(TTabTam& vItens_Faixa);
  vcl::String getCabecalho() const { return Cabecalho; }
  uint16_t getTamanho() const { return tamanho; }
  uint8_t getUlt() const { return Ult; }

private:
  uint8_t Ult = 0;
  vcl::String Cabecalho;
  vcl::String faixaA;        // range loaded last
  bool carregada_ = false;   // whether faixaA holds a range
  vcl::String faixaN;        // range asked for
  uint16_t tamanho = 0;      // column width (FAIXA.TAMANHO)
};
