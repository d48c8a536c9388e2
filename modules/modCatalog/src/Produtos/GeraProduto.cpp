#include "Produtos/GeraProduto.h"

#include <filesystem>

#include "Funcoes/Arquivos.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Pesquisa.h"
#include "Produtos/CodigoProduto.h"
#include "Produtos/Consulta.h"
#include "Produtos/Produto.h"
#include "Tabela.h"
#include "VXDatabase.h"
#include "VXTable.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace Produtos;

VX_LAYOUT(TfmGeraProduto,
          VX_MEMBERS(pnlColecao, pnlEtiqueta, pnlLinha, pnlMarca, pnlGrupo, pnlFamilia, EdtCodColecao, EdtCodEtiqueta,
                     EdtCodLin, EdtCodMarca, EdtCodGrupo, EdtCodFamilia, EdtSPED, EdtNCM, EdtCodigo, EdtDesColecao,
                     EdtDesEtiqueta, EdtDesLin, EdtDesMarca, EdtDesGrupo, EdtDesFamilia, EdtDesSPED, EdtDesNCM,
                     CbStatus, BitBtn1, BitBtn2, PqColecao, PqEtiqueta, PqLinha, PqMarca, PqGrupo, PqFamilia, PqSPED,
                     PqNCM)
              VX_HANDLERS(FormCreate, FormClose, EdtCodigoChange, EdtCodigoEnter, EdtCodigoExit, PesquisaFecha,
                          BitBtn1Click, BitBtn2Click))

namespace {

// The prototype's picture, when it has one of its own, becomes the product's (an older one replaced).
void CopiaImagem(const String& prototipo, const String& codigo) {
  namespace fs = std::filesystem;
  const fs::path origem(Funcoes::BuscaArquivo(prototipo, "", Funcoes::tpPrototipo));
  if (origem.filename() == "imagem.jpg" || !fs::exists(origem)) return;
  const fs::path pasta = origem.parent_path().parent_path() / "produto";
  std::error_code erro;
  fs::create_directories(pasta, erro);
  fs::copy_file(origem, pasta / (codigo + origem.extension().string()), fs::copy_options::overwrite_existing, erro);
}

String Descricao(const char* raiz, const String& codigo) {
  return Funcoes::consulta::Descricao(raiz, "DESCRICAO", "CODIGO", codigo);
}

}  // namespace

// Each code edit, its search, its description and the register it names.
TfmGeraProduto::TfmGeraProduto(TComponent* AOwner) : TForm(AOwner) {
  LoadLayout(this);
  campos_ = {{EdtCodColecao, EdtDesColecao, PqColecao, "COLECAO"}, {EdtCodEtiqueta, EdtDesEtiqueta, PqEtiqueta, "ETQ_PROD"},
             {EdtCodLin, EdtDesLin, PqLinha, "TABLIN"},          {EdtCodMarca, EdtDesMarca, PqMarca, "MARCA"},
             {EdtCodGrupo, EdtDesGrupo, PqGrupo, "GRUPO_PA"},    {EdtCodFamilia, EdtDesFamilia, PqFamilia, "FAMILIA"},
             {EdtSPED, EdtDesSPED, PqSPED, "TABSPED"},           {EdtNCM, EdtDesNCM, PqNCM, "TABFIS"}};
}

void TfmGeraProduto::FormCreate(TObject*) {
  auto esconde = [](TPanel* p, int parametro) {
    if (Funcoes::BuscaParametro("PRO", parametro) == "N") p->SetVisible(false);
  };
  esconde(pnlColecao, 120);
  esconde(pnlMarca, 20);
  esconde(pnlLinha, 130);
  esconde(pnlEtiqueta, 10);
  esconde(pnlFamilia, 60);
  for (auto& l : Abre("SELECT DESCRICAO FROM " + Funcoes::DBLocal("SITPROD") + " ORDER BY CODIGO"))
    CbStatus->Items().Add(Texto(l[0]));
}

void TfmGeraProduto::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

// Typing a code shows its description.
void TfmGeraProduto::EdtCodigoChange(TObject* Sender) {
  if (const TCampoBusca* c = CampoDe(campos_, Sender)) MostraDescricao(*c);
}

// Leaving a typed code the register lacks, unless for "&Cancelar", opens its search.
void TfmGeraProduto::EdtCodigoExit(TObject* Sender) {
  const TCampoBusca* c = CampoDe(campos_, Sender);
  if (!c || FocusTarget() == BitBtn2 || CodigoDe(*c).empty() || Registrado(*c, CodigoDe(*c))) return;
  c->pesquisa->AbrePesquisa();
}

void TfmGeraProduto::PesquisaFecha(TObject* Sender) {
  if (const TCampoBusca* c = CampoDe(campos_, Sender)) EscreveEscolhido(*c);
}

void TfmGeraProduto::EdtCodigoEnter(TObject*) {
  TClassificacao c{Trim(EdtCodGrupo->Text()),   Trim(EdtCodMarca->Text()),    Trim(EdtCodLin->Text()),
                   Trim(EdtCodColecao->Text()), Trim(EdtCodEtiqueta->Text()), Trim(EdtCodFamilia->Text())};
  String codigo = EdtCodigo->Text();
  if (PropoeCodigo(c, false, false, codigo)) EdtCodigo->SetText(codigo);
}

void TfmGeraProduto::BitBtn1Click(TObject*) {
  TVXTable* tb = Tabela->tbProduto;
  const String prototipo = Trim(tb->FieldByName("PROTOTIPO")->AsString());
  auto para = [&](const String& texto, TWinControl* foco, unsigned icone = MB_ICONINFORMATION) {
    Application->MessageBox(texto, Caption(), icone);
    if (foco && foco->CanFocus()) SetActiveControl(foco);
  };
  if (prototipo.empty()) return para("Protótipo Inválido, Impossível Continuar.", nullptr, MB_ICONWARNING);
  if (!Trim(EdtCodigo->Text()).empty() && Produtos::Existe("PRODUTO", "CODIGO", Trim(EdtCodigo->Text())))
    return para("Código de Produto já cadastrado. Impossível continuar.", nullptr);
  if (!Produtos::Existe("GRUPO_PA", "CODIGO", Trim(EdtCodGrupo->Text())))
    return para("Grupo Inválido, Impossível Continuar.", EdtCodGrupo);
  struct Visivel {
    TPanel* painel;
    TEdit* edit;
    const char *raiz, *mensagem;
  };
  for (const Visivel& v : {Visivel{pnlMarca, EdtCodMarca, "MARCA", "Marca Inválida, Impossível Continuar."},
                           {pnlLinha, EdtCodLin, "TABLIN", "Linha Inválida, Impossível Continuar."},
                           {pnlEtiqueta, EdtCodEtiqueta, "ETQ_PROD", "Etiqueta Inválida, Impossível Continuar."},
                           {pnlColecao, EdtCodColecao, "COLECAO", "Coleção Inválida, Impossível Continuar."},
                           {pnlFamilia, EdtCodFamilia, "FAMILIA", "Família Inválida, Impossível Continuar."}})
    if (v.painel->Visible() && !Produtos::Existe(v.raiz, "CODIGO", Trim(v.edit->Text())))
      return para(v.mensagem, v.edit);
  if (Trim(EdtNCM->Text()).empty() || Trim(Descricao("TABFIS", Trim(EdtNCM->Text()))).empty()) {
    if (Application->MessageBox("Classificação Fiscal(NCM) inválida, deseja continuar?", Caption(),
                                MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
    EdtNCM->SetText("");
  }
  if (Trim(EdtSPED->Text()).empty() || Trim(Descricao("TABSPED", Trim(EdtSPED->Text()))).empty()) {
    if (Application->MessageBox("Código Sped inválido, deseja continuar?", Caption(), MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
      return;
    EdtSPED->SetText("");
  }
  if (Trim(EdtCodigo->Text()).empty()) EdtCodigoEnter(nullptr);
  const String codigo = Trim(EdtCodigo->Text());
  if (codigo.empty()) return para("Código de Produto já cadastrado. Impossível continuar.", EdtCodigo);
  TVXDatabase& db = *Tabela->IBDatabase;
  try {
    TVXOperacao op(db);
    CopiaFichaPrototipo(prototipo, codigo);
    Executa("UPDATE " + Funcoes::DBLocal("PRODUTO") +
                " SET CODIGO = :C, LINHA = :L, MARCA = :M, DATA_CAD = :D, STATUS = :S, ORIGEM = '0', ESTOQUE = 'S',"
                " CODFIS = :F, CODSPED = :SP WHERE PROTOTIPO = :P",
            {{"C", codigo},
             {"L", Trim(EdtCodLin->Text())},
             {"M", Trim(EdtCodMarca->Text())},
             {"D", Variant::FromDate(Date())},
             {"S", CbStatus->Text()},
             {"F", Trim(EdtNCM->Text())},
             {"SP", Trim(EdtSPED->Text())},
             {"P", prototipo}});
    db.CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  CopiaImagem(prototipo, codigo);
  tb->Refresh();
  Application->MessageBox("Produto Gerado.", Caption(), MB_ICONINFORMATION);
  EdtCodigo->SetText("");
  Close();
}

void TfmGeraProduto::BitBtn2Click(TObject*) {
  Tabela->tbProduto->Cancel();
  Close();
}
