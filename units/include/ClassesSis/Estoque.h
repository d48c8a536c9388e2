// Stock movements (TEstoque) and stock reservations (TReserva): the one writer of the balance rows
// PA_ITEN / MAT_ITEN, the movement rows PA_MOV / MAT_MOV and the reservation rows PED_RESERVA /
// MAT_RESERVA of the current company.
//
//   TEstoque e;                 // EDatabase = the shared connection
//   e.EDatabase = &minhaConexao;  // optional: every statement of a movement runs on it
//   e.ECodigo = "CAM01"; e.ECor = "AZ"; e.ETamanho = "P"; e.EOperacao = opSaida; e.EQuantidade = 2;
//   e.ETipoBaixa = TEstoque::CodigoTipoMovEstoque(tmeSFNF);
//   e.MovimentaEstoqueProduto(false);  // the caller commits (or its operation scope does)
//
// A movement writes all its rows or none: it runs in an operation scope of its own inside the
// caller's. An exit of an item without a balance row shows the warning "Saída de Estoque não
// encontrada. ..." (title "Movimentação de estoque"), writes nothing for that item and returns
// normally: no exception, the caller's operation goes on with its next item.
// Only the user-interface thread uses these objects; each workstation has its own.
#pragma once

#include <memory>

#include "vcl/classes.h"

class TVXDatabase;

enum TOperacaoEstoque { opEntrada, opSaida };

// Movement kinds; each has a flag in TABBAI.TIPO (position: ordinal + 1 for the entries, ordinal + 2
// for the exits).
enum TTipoMovimentoEstoque {
  tmeEMAN, tmeEFNF, tmeECNF, tmeEDEV, tmeETER, tmeEBOF, tmeEBEN, tmeETEC, tmeEREC,
  tmeSMAN, tmeSFNF, tmeSCNF, tmeSDEV, tmeSEXP, tmeSBOF, tmeSBEN, tmeSTEC, tmeSREC
};

namespace Funcoes::bd {
class Comandos;
}

class TEstoque : public vcl::TObject {
public:
  TEstoque();
  ~TEstoque() override;
  TEstoque(const TEstoque&) = delete;
  TEstoque& operator=(const TEstoque&) = delete;

  // The movement. Defaults are filled in by the movement and kept for the next one.
  vcl::String ECodigo;
  vcl::String ECor;         // "0" when empty
  vcl::String ELote;        // "000000" when empty
  vcl::String EDeposito;    // the deposit of priority "1" when blank ("0000" when none)
  vcl::String EQualidade;   // "1" when empty; the TIPO key column of PA_ITEN
  vcl::String EDocumento;   // NUM_DOCTO
  vcl::String ETipo;        // origin of the movement (TP_MOV: "NF", "MN", ...)
  vcl::String ETipoBaixa;   // TABBAI code; "0" when empty
  TOperacaoEstoque EOperacao = opEntrada;
  vcl::String ECliente;
  vcl::String EDescricao;   // the logged-in user's name when empty
  double EQuantidade = 0;   // in EUnidade
  double ECusto = 0;        // unit cost
  double ECustoAtual = 0;   // current average price of the material (material defaults)
  double EPreco = 0;
  vcl::TDateTime EData = 0; // today when 0
  vcl::String EUnidade;
  vcl::String EUnCad;       // the product's registered unit (product defaults)
  double EUnQtde = 0;       // conversion factor of EUnidade (product defaults)
  int EOrdem = 0;
  vcl::String EFuncionario; // the logged-in user's CODFUN when blank
  vcl::String EBarra;
  double EQtdeMin = 0, EQtdeMax = 0;
  TVXDatabase* EDatabase = nullptr;  // the shared connection after creation
  double EQuant_Bruto = 0;
  vcl::String ETamanho;     // "0" when empty
  vcl::String EObservacao;
  vcl::String ETurno;       // "1" when empty
  vcl::String EComposicao;
  vcl::String EBarra28, EBarraCli;
  vcl::String EBarraMat;    // replaces EBarra when a product balance row is created
  vcl::String ELocal;
  vcl::String EMaquina;
  double ELargura = 0;
  vcl::String ECentroCusto;
  vcl::String EParte;       // MAT_MOV.GRUPO

  // One product movement: balance, PRODUTO.CUSTO and a PA_MOV row. With Comita the movement is
  // committed on EDatabase when it ends (at the end of the caller's operation scope when one is
  // open). An exit without a balance row shows the warning, writes nothing and returns; the
  // defaults it read (cost, price, minimum, maximum, composition) stay for the next call.
  void MovimentaEstoqueProduto(bool Comita);
  // One material movement: balance, average price (AtualizaPreco) and a MAT_MOV row. An exit
  // without a balance row shows the warning, writes nothing and returns. Cost and price are reset
  // after every call.
  void MovimentaEstoqueMaterial(bool Comita, bool AtualizaPreco);
  // Creates the product balance row of the current key with the converted quantity; no commit.
  void CadastraEstoque();
  // The next PA_MOV sequence (claimed: two workstations never get the same).
  int SequenciaMovimento();
  // The TABBAI code flagged for a movement kind ("" when none), on the shared connection.
  static vcl::String CodigoTipoMovEstoque(TTipoMovimentoEstoque Tipo);
  // The flag position of a kind in TABBAI.TIPO.
  static int PosicaoTipoMovEstoque(TTipoMovimentoEstoque Tipo);

private:
  void CriaValoresPadroes();
  void CriaValoresPadroesMaterial();
  void ValoresPadroesComuns();
  double PrecoMedioProduto(double Quantidade, double Custo, bool Entrada);
  double QtdeConvertida() const;
  void CadastraEstoqueMaterial(double PrecoMedio);
  // False (after the log line) when the item's register has its stock control off.
  bool ControlaEstoque(const vcl::String& tabela, const vcl::String& item);
  void CommitSe(bool comita);
  void AvisaSaidaSemSaldo(const vcl::String& texto);
  Funcoes::bd::Comandos& Sql();

  std::unique_ptr<Funcoes::bd::Comandos> comandos_;
};

// Stock reservations of a document (order, production order) per item.
class TReserva : public vcl::TObject {
public:
  TReserva();
  ~TReserva() override;
  TReserva(const TReserva&) = delete;
  TReserva& operator=(const TReserva&) = delete;

  vcl::String ENumero;      // the document
  vcl::String ECodigo;
  vcl::String ECor;
  vcl::String ETam;         // products only
  vcl::String EDeposito;
  vcl::String ELote;
  double EQuantidade = 0;   // QTDE; what a write-off takes off
  double EQuantidade_B = 0; // QTDE_B; what a write-off adds
  double EQuantidade_E = 0; // QTDE_EXP
  vcl::String ETipo;        // kind of reservation ("F", "1", ...)
  vcl::TDateTime EData = 0; // DT_CAD; today after creation
  TVXDatabase* EDatabase = nullptr;  // connection of every statement; the shared one after creation

  // Each runs one statement on EDatabase; with Comita it then commits (CommitRetaining).
  void GravarReservaProduto(bool Comita);
  void GravarReservaMaterial(bool Comita);
  // Deletes the document's rows, narrowed by the properties that are not empty.
  void ExcluirReservaProduto(bool Comita);
  void ExcluirReservaMaterial(bool Comita);
  // QTDE -= EQuantidade, QTDE_B += EQuantidade_B on the matching rows.
  void BaixarReservaProduto(bool Comita);
  void BaixarReservaMaterial(bool Comita);
};
