// Stock figures, purchase prices, average costs, movement numbers and the default deposit.
#pragma once

#include <cstdint>

#include "vcl/sysutils.h"

class TVXDatabase;

namespace Funcoes {

using vcl::String;

// Stock balance of a product ("P": code, colour, size, and lot, deposit, quality when given) or a
// material (code, colour, and lot, deposit when given).
double QtdeEstoque(const String& codigo, const String& cor, const String& tam, const String& lote,
                   const String& deposito, const String& qualidade, const String& origem);
// The supplier's agreed price, else the latest purchase invoice line of a "V" nature; 5 decimals.
double Ultimo_Preco(const String& codigo, const String& fornecedor);
// Purchase price of an item (see Ultimo_Preco); with custoCor "S" the customer's colour cost.
// Fallbacks: kind "M" the material's PRE_COMPRA, "S" none, other kinds the product's PRECO_COM.
double Busca_Preco(const String& codigo, const String& fornecedor, const String& cor, const String& tipo,
                   const String& custoCor);
// A material's average cost after a movement (operation "E" entry, other values exit); 4 decimals.
double PrecoMedioMaterial(const String& codigo, const String& cor, double valor, double quantidade,
                          const String& operacao, bool precoAtual, bool somentePositivos);
// The rule of PrecoMedioMaterial over a balance already read: saldo = SUM(QTDE), preco = MAX(PRECO_MED).
double PrecoMedioDoSaldo(double saldo, double preco, double valor, double quantidade, const String& operacao);
// A product's average cost after an entry of quantidade (in the unit) at the unit price; 4 decimals.
// EZeroDivide when nothing is in stock and nothing enters.
double CalculaPrecoMedio(const String& codigo, const String& unidade, const String& cor, const String&,
                         double quantidade, double preco);
// The next movement number (greatest of the last 30 days + 1), claimed: two stations never get the same.
int64_t SequenciaMovimentoPA_MOV();
int64_t SequenciaMovimentoMAT_MOV();
int64_t SequenciaMovimentoNaConexao(TVXDatabase& db, const String& tabela);
// The next write-off sequence of the production-order prefix (at least three digits), claimed.
String SequenciaBaixa(const String& prefixo);
// Deposit of the user's cash register (priority "1"), else the first deposit of the priority.
String DepositoPadrao(const String& prioridade);
// Descriptions of the listed keys joined by ", " (the error text when the statement fails).
String BuscaDescricao(const String& raiz, const String& descricao, const String& chave, const String& valores);

}  // namespace Funcoes
