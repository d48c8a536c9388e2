// The consumption sheet of a product (PCPFT2 lines, PCPFT3 colour map): reading, checking, storing,
// costing and pushing it into the product's open production orders (PCPFTOF).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Fichas/Consulta.h"

namespace Fichas {

extern const char* const kTelaConsumos;  // "CADASTRO DE CONSUMOS"
extern const char* const kSemCor;        // "*****"

// A colour of the product: a colour column of the sheet.
struct CorProduto {
  String Cor, Descricao;
  // The column's name: code, "|" and the description cut to 24 characters and trimmed.
  String Coluna() const;
};

// One line of the sheet as the working grid holds it; Cores[i] is the cell of product colour i.
struct LinhaFicha {
  String Codigo, Descricao, Unidade, Setor, Aplic, Parte, Faixa, Deposito, Preco, Tipo;
  double Consumo = 0;
  int64_t ID = 0;
  std::vector<String> Cores;
};

// The colours of the product's stock items, in the order of their items.
std::vector<CorProduto> CoresDoProduto(const String& produto);
// The colour code of a cell: the text before the first "|" (trimmed); "*****" when empty.
String CodigoCor(const String& celula);
// A cell: code, "|" and description, cut to 15 characters.
String CelulaCor(const String& cor, const String& descricao);
// The stored lines of the product (of one part when parte is not blank), with their colour cells for
// the given colours; with novosIds every line comes with ID 0.
std::vector<LinhaFicha> LeConsumos(const String& produto, const String& parte, bool novosIds,
                                   const std::vector<CorProduto>& cores);
// The highest line number of the product in its sheet and in its production orders.
int64_t ProximoID(const String& produto);

// The first line that fails a check (index and message); Linha -1 when every line passes. partes
// receives the distinct parts of the lines.
struct Recusa {
  int Linha = -1;
  String Mensagem;
};
Recusa ValidaLinhas(const std::vector<LinhaFicha>& linhas, std::vector<String>& partes);
// The parts of the list that the product's process flow lacks.
std::vector<String> PartesForaDoFluxo(const String& produto, const std::vector<String>& partes);

// Rewrites the product's sheet with the lines (new lines take the next numbers, written back into
// linhas) and writes its log rows, comparing with the inputs as loaded (carregados); one operation:
// a failure leaves the stored sheet and the log as they were, and raises.
void GravaConsumos(const String& produto, std::vector<LinhaFicha>& linhas, const std::vector<CorProduto>& cores,
                   const std::vector<String>& carregados);
// Deletes the product's sheet.
void ExcluiConsumos(const String& produto);

// Cost of the stored sheet: lines with PRECO "S", products at their cost, materials at the average
// of the positive average prices of their stock items.
double PrecoFichaTecnica(const String& produto);
// Writes the cost of the sheet into PRODUTO.CUSTO of the product, or of every product with a sheet.
void Recalcula(const String& produto, bool todos);

// The consumable material items (price group "C") of a price-formation sheet as new sheet lines:
// material, description, unit, "M", "S" and the quantity as consumption.
std::vector<LinhaFicha> InsumosDaFormacao(const String& artigo, const String& cliente, const String& tamanho);

// Records the cell as the product's main combination of that product colour and part.
void GravaCombinacao(const String& produto, const LinhaFicha& linha, const String& corProduto, const String& celula);

// The product's open production orders: orders with grid lines of which nothing was produced.
std::vector<String> OFsAbertas(const String& produto);
// Pushes the stored sheet into every open order ("Atualizar OF"): per order the removed lines are
// purged and every line without issues or reservations there is rebuilt. One operation: every order
// or none. Returns the orders changed.
std::vector<String> AtualizaOFs(const String& produto);
// A line of the process log of the colour-by-colour update: text, bold, on a new line.
struct LinhaLogOF {
  String Texto;
  bool Negrito = false, NovaLinha = true;
};
// "Atualizar OF (Todos insumos)": as AtualizaOFs, and the lines that cannot be rebuilt (issues or
// reservations) are updated colour by colour where their rows are still open and unreserved. Every
// step goes into log; one operation. Returns the orders changed.
std::vector<String> AtualizaOFsPorCor(const String& produto, const std::vector<LinhaFicha>& linhas,
                                      const std::vector<CorProduto>& cores, std::vector<LinhaLogOF>& log);
// Rebuilds one stored line in every open order that holds it open; the orders whose held input is
// reserved are named in reservadas ("Material original (...) com reserva."), not changed.
std::vector<String> AtualizaLinhaNasOFs(const String& produto, int64_t id, std::vector<String>& avisos, String& insumo);
// Adds one stored line to the given orders of the product (all its orders when todas); the orders
// that hold it already go into jaTem.
std::vector<String> InsereLinhaNasOFs(const String& produto, int64_t id, bool todas, const std::vector<String>& ofs,
                                      std::vector<String>& jaTem);
// "a, b, c".
String ListaOFs(const std::vector<String>& ofs);

// Copies the planned fabric consumption rows of the source (of one part when parte is not blank) to
// the destination, adding to its rows.
void DuplicaConsMalha(const String& destino, const String& origem, const String& parte);
// Stores the planned fabric consumption row of its key (replacing the stored one).
struct ConsMalha {
  String Produto, Codigo, Aplicacao, Parte, Faixa, Tubular, Infesto;
  double Gramatura = 0, Largura = 0, Comprimento = 0, Indice = 0, Pecas = 0, Peso = 0, QtdeFolhas = 0, PesoPeca = 0;
};
// The stored row of the key (Produto, Codigo, Aplicacao, Parte, Faixa); values 0 or empty when none.
ConsMalha LeConsMalha(const ConsMalha& chave);
void GravaConsMalha(const ConsMalha& c);

// Planned fabric consumption: weight of one piece in kg and pieces per kg. A waste allowance of 100
// or more raises EConvertError with "Desperdício deve ser menor que 100%.".
struct ConsumoPrevisto {
  double PesoPeca = 0, PecasKg = 0;
};
ConsumoPrevisto CalculaConsumoKG(double gramatura, double largura, double comprimento, double pecas, double desperdicio,
                                 bool tubular);

}  // namespace Fichas
