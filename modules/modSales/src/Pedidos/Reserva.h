// Stock set aside for a sales order (PED_RESERVA for products, MAT_RESERVA for materials): the stock
// positions an order may reserve, the automatic proposal over the order's lines, and the save that
// replaces the order's reservation without ever reserving more than a position's free balance.
//
// The functions take the connection and the physical table names, so that they run on any
// connection; the names are resolved for the current company by TTabelas::DaEmpresa() on the
// screen's thread.
#pragma once

#include <stdexcept>
#include <vector>

#include "vcl/sysutils.h"

class TVXDatabase;

namespace vendas::reserva {

using vcl::String;

struct TTabelas {
  String PaIten, MatIten, PedReserva, MatReserva, Pedido3, Deposito, Produto, Material, Of2, TabQul;
  static TTabelas DaEmpresa();
};

// x rounded to 3 decimals, as "0.000" and read back.
double Arred3(double x);

// A stock position of a product (PA_ITEN) or a material (MAT_ITEN, size "0").
struct TPosicao {
  String Codigo, Cor, Tam, Lote, Deposito, Qualidade, DescQualidade, Complemento;
  double Estoque = 0;
  double Reservado = 0;  // by other orders, less what those orders already packed
  vcl::TDateTime Validade = 0;
  double Saldo() const { return Arred3(Estoque - Reservado); }
};

// The eligible positions of a key for the order: stock above 0 and a free balance above 0, the
// deposit registered with a type other than "6", "8" and "9"; narrowed to a deposit, a lot and a
// quality when given. Products by lot validity, lot and deposit; materials by lot and deposit.
std::vector<TPosicao> Posicoes(TVXDatabase& db, const TTabelas& t, const String& numero, bool material,
                               const String& codigo, const String& cor, const String& tam,
                               const String& deposito = {}, const String* lote = nullptr,
                               const String* qualidade = nullptr);

// A line of the order as the screen holds it.
struct TItemPedido {
  bool Material = false;
  String Codigo, Cor, Tam, Descricao, DescCor;
  double Qtde = 0;
};

// A reserved stock position of the order (a row of the reservation grid).
struct TLinha {
  bool Material = false;
  String Codigo, Descricao, Cor, DescCor, Tam, Lote, Deposito, Qualidade, DescQualidade, Complemento;
  double QtdePed = 0, QtdeAte = 0, Estoque = 0, Reservado = 0, Saldo = 0;
  vcl::TDateTime Validade = 0;
};

// The proposal: for every key (code, colour, size) with a positive line, its eligible positions in
// order, each up to its free balance, until the key's ordered quantity is covered.
std::vector<TLinha> Propoe(TVXDatabase& db, const TTabelas& t, const String& numero,
                           const std::vector<TItemPedido>& itens, const String& deposito);

// A check of the save that failed; the message is the user's.
struct EReserva : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Replaces the order's reservation by the lines (those with a code). The stock rows of every key are
// taken first, so two workstations saving reservations of the same stock wait for each other; then
// each position's free balance is read again and must cover the sum of the lines on it. Throws
// EReserva (nothing written by this call's statements once the caller's scope rolls back).
void Grava(TVXDatabase& db, const TTabelas& t, const String& numero, const std::vector<TLinha>& linhas,
           const String& deposito);

}  // namespace vendas::reserva
