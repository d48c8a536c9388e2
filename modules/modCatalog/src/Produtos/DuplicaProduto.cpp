#include "Produtos/DuplicaProduto.h"

#include "Funcoes/Acesso.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Pesquisa.h"
#include "Produtos/CodigoProduto.h"
#include "Produtos/Consulta.h"
#include "Produtos/Duplicacao.h"
#include "Tabela.h"
#include "VXDatabase.h"
#include "VXTable.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace Produtos;

VX_LAYOUT(TfmDuplicaProduto,
          VX_MEMBERS(edtProduto, edtDescProduto, edtNovo, PqProduto, btnGeraNovo, CbEmpresa, RgTipo, CbCores, CbDupOBS,
                     CbDupTabPreco, cbDupPartes, cbDupEstampas, cbConsumos, CbMedidas, CbTempos, cbEspecificacoes,
                     cbCombinacoes, cbImagem, cbBarras, CbGrade, CbComposicaoParte, BitBtn1, BitBtn2)
              VX_HANDLERS(FormCreate, FormClose, edtProdutoChange, edtProdutoExit, edtNovoEnter, PqProdutoFechaPesquisa,
                          btnGeraNovoClick, BitBtn1Click, BitBtn2Click))

TfmDuplicaProduto::TfmDuplicaProduto(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

TfmDuplicaProduto::~TfmDuplicaProduto() {
  edtProduto->OnChange = nullptr;
  edtProduto->OnExit = nullptr;
  edtNovo->OnEnter = nullptr;
}

bool TfmDuplicaProduto::Prototipo() const { return RgTipo->ItemIndex() == 1; }

void TfmDuplicaProduto::Mensagem(const String& texto) { Application->MessageBox(texto, Caption(), MB_ICONINFORMATION); }

// The target companies come from the company register, limited to those the user may enter.
void TfmDuplicaProduto::FormCreate(TObject*) {
  Tabela->AbreTabela("tbProduto", false);
  for (const String& e : EmpresasDoUsuario()) CbEmpresa->Items().Add(e);
  const String atual = Funcoes::DadosFuncoes().EmpPat();
  const int i = CbEmpresa->Items().IndexOf(atual);
  CbEmpresa->SetItemIndex(i >= 0 ? i : 0);
}

void TfmDuplicaProduto::FormClose(TObject*, TCloseAction& Action) {
  Tabela->FechaTabela("tbProduto");
  Action = caFree;
}

void TfmDuplicaProduto::edtProdutoChange(TObject*) {
  const String texto = Trim(edtProduto->Text());
  const bool porPrototipo = Prototipo() || !OrigemExiste(texto, false);
  edtDescProduto->SetText(Primeiro("SELECT DESCRICAO FROM " + Funcoes::DBLocal("PRODUTO") + " WHERE " +
                                       (porPrototipo ? "PROTOTIPO" : "CODIGO") + " = :C",
                                   {{"C", texto}}));
}

void TfmDuplicaProduto::edtProdutoExit(TObject*) {
  const String texto = Trim(edtProduto->Text());
  if (!OrigemExiste(texto, Prototipo())) Mensagem(Prototipo() ? "Protótipo não Encontrado." : "Produto não Encontrado.");
}

void TfmDuplicaProduto::edtNovoEnter(TObject*) {
  if (Prototipo()) edtNovo->SetText(Funcoes::Proximo("PRODUTO", "PROTOTIPO", 4));
}

void TfmDuplicaProduto::PqProdutoFechaPesquisa(TObject*) {
  edtProduto->SetText(PqProduto->RetornoPesquisa("CODIGO").AsString());
}

// A code proposed from the source's classification; only saved products are skipped.
void TfmDuplicaProduto::btnGeraNovoClick(TObject*) {
  auto r = Abre("SELECT GRUPO, MARCA, LINHA, COLECAO, ETIQUETA, FAMILIA FROM " + Funcoes::DBLocal("PRODUTO") +
                    " WHERE CODIGO = :C",
                {{"C", Trim(edtProduto->Text())}}, 1);
  TClassificacao c;
  if (!r.empty())
    c = {Trim(Texto(r[0][0])), Trim(Texto(r[0][1])), Trim(Texto(r[0][2])),
         Trim(Texto(r[0][3])), Trim(Texto(r[0][4])), Trim(Texto(r[0][5]))};
  String codigo = edtNovo->Text();
  if (PropoeCodigo(c, true, false, codigo, "Sequencial do Código com letras ")) edtNovo->SetText(codigo);
}

void TfmDuplicaProduto::BitBtn1Click(TObject*) {
  TDuplicacao d;
  d.Origem = Trim(edtProduto->Text());
  d.Novo = Trim(edtNovo->Text());
  edtNovo->SetText(d.Novo);
  d.Sufixo = CbEmpresa->Text();
  d.Descricao = edtDescProduto->Text();
  d.Prototipo = Prototipo();
  if (d.Novo.empty()) {
    Mensagem("Código Novo inválido.");
    if (edtNovo->CanFocus()) SetActiveControl(edtNovo);
    return;
  }
  // nothing is created from a source that does not exist
  if (!OrigemExiste(d.Origem, d.Prototipo)) {
    Mensagem(d.Prototipo ? "Protótipo não Encontrado." : "Produto não Encontrado.");
    return;
  }
  // the target company: one of the register the user may enter, and the right to include products
  bool permitida = false;
  for (const String& e : EmpresasDoUsuario()) permitida = permitida || e == d.Sufixo;
  if (!permitida) {
    Mensagem("Usuário sem acesso à empresa " + d.Sufixo + ".");
    return;
  }
  if (!Funcoes::Acessa("TfmProdutoCod", 'A', "0")) return;
  if (DestinoExiste(d)) {
    const String tipo = d.Prototipo ? "protótipo" : "produto";
    const String texto = String(d.Prototipo ? "Já existe um Protótipo cadastrado com este código."
                                            : "Já existe um Produto cadastrado com este código.") +
                         "\r\nDeseja substituir os dados do " + tipo + " " + d.Novo + " pelos dados do " + tipo + " " +
                         d.Origem + "?";
    if (Application->MessageBox(texto, Caption(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
    d.Substitui = true;
    if (!TamanhosIguais(d)) {
      Mensagem("Faixa de Tamanho dos produtos são diferentes. Impossível continuar.");
      return;
    }
  }
  d.Cores = CbCores->Checked();
  d.Observacoes = CbDupOBS->Checked();
  d.TabPreco = CbDupTabPreco->Checked();
  d.Partes = cbDupPartes->Checked();
  d.Estampas = cbDupEstampas->Checked();
  d.Consumos = cbConsumos->Checked();
  d.Medidas = CbMedidas->Checked();
  d.Tempos = CbTempos->Checked();
  d.Especificacoes = cbEspecificacoes->Checked();
  d.Combinacoes = cbCombinacoes->Checked();
  d.BarraCli = cbBarras->Checked();
  d.Grade = CbGrade->Checked();
  d.ComposicaoParte = CbComposicaoParte->Checked();
  d.Imagem = cbImagem->Checked();
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TEspera espera;
    TVXOperacao op(db);
    DuplicaProduto(d);
    const String tela = d.Prototipo ? "DUPLICACAO DE PROTOTIPO" : "DUPLICACAO DE PRODUTO";
    const String nome = d.Prototipo ? "PROTOTIPO " : "PRODUTO ";
    Funcoes::GeraLog(tela,
                     d.Substitui ? "IMPORTADO OS DADOS DO " + nome + d.Origem + " PARA " + d.Novo
                                 : nome + d.Origem + " DUPLICACAO PARA " + d.Novo,
                     Funcoes::oplInclusao, d.Origem);
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  Mensagem(d.Substitui ? "Importado." : "Duplicado.");
  TVXTable* tb = Tabela->tbProduto;
  if (tb->Active()) {
    tb->Refresh();
    tb->Locate(d.Prototipo ? "PROTOTIPO" : "CODIGO", Variant(d.Novo));
  }
}

void TfmDuplicaProduto::BitBtn2Click(TObject*) { Close(); }
