#include "TTransfere.h"

#include "VXTransfere.h"

void TTransDataSet::CriaCampos() { vx::CriaCamposCopia(origem_, destino_, vx::TMoedaComoFloat::ClientSemSimbolo); }

void TTransDataSet::TransfereDados() { vx::TransfereLinhas(origem_, destino_); }
