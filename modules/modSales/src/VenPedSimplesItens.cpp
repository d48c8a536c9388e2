// The simple order screen's item grid: the lines' life cycle, the keys of each column with their
// look-ups and checks, stock figures, the price from the price table, the commission rule of a line,
// the line margin and the pop-up menu.
#include <set>

#include "FuncaoRec.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Credito.h"
#include "Funcoes/Datas.h"
#include "Funcoes/Estoque.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Comissoes/RegraComissao.h"
#include "Pedidos/Calculos.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "VenPedSimples.h"
#include "VenPedSimplesComum.h"
#include "vcl/eventloop.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace vendas;
namespace bd = Funcoes::bd;

namespace {

TVXDatabase& Db() { return *Tabela->IBDatabase; }

bool Existe(const String& sql, const Funcoes::bd::Parametros& p) { return !bd::Abre(Db(), sql, p, 1).Vazio(); }

// The deposit of the order screens' stock figures: the first of priority "1".
String DepositoPadrao() {
  auto r = bd::Abre(Db(), "SELECT CODIGO FROM " + Funcoes::DBLocal("DEPOSITO") + " WHERE PRIORIDADE = '1' ORDER BY CODIGO",
                    {}, 1);
  return r.Vazio() ? String() : Texto(r.Linhas[0][0]);
}

TField* F(TClientDataSet* t, const char* nome) { return t->FieldByName(nome); }

}  // namespace

// ---------------------------------------------------------------- the lines' life cycle

void TfmVenPedSimples::Validadores(bool ligados) {
  struct {
    const char* campo;
    void (TfmVenPedSimples::*h)(TField*);
  } const v[] = {{"Codigo", &TfmVenPedSimples::TbItensCodigoValidate},
                 {"Cor", &TfmVenPedSimples::TbItensCorValidate},
                 {"Tam", &TfmVenPedSimples::TbItensTamValidate},
                 {"Ordem", &TfmVenPedSimples::TbItensOrdemValidate}};
  for (const auto& x : v) {
    TField* f = TbItens->FieldByName(x.campo);
    if (ligados) {
      auto h = x.h;
      f->OnValidate = [this, h](TField* s) { (this->*h)(s); };
    } else {
      f->OnValidate = nullptr;
    }
  }
}

void TfmVenPedSimples::TbItensBeforeInsert(TDataSet*) {
  if (!Carregando()) AtualizaTotais();
}

void TfmVenPedSimples::TbItensAfterInsert(TDataSet*) {
  sCodAnt.clear();
  sCorAnt.clear();
  sTamAnt.clear();
  sOrdAnt.clear();
  if (Carregando()) return;
  TColumn* cor = Coluna(*DBGrid3, "Cor");
  if (cor && cor->Visible()) {
    F(TbItens, "Codigo")->SetAsString(sProd);
    F(TbItens, "Tipo")->SetAsString(CbTipo->ItemIndex() == 1 ? "M" : "P");
  }
}

void TfmVenPedSimples::TbItensAfterScroll(TDataSet*) {
  sCodAnt = F(TbItens, "Codigo")->AsString();
  sCorAnt = F(TbItens, "Cor")->AsString();
  sTamAnt = F(TbItens, "Tam")->AsString();
  sOrdAnt = F(TbItens, "Ordem")->IsNull() ? String() : F(TbItens, "Ordem")->AsString();
}

void TfmVenPedSimples::TbItensBeforePost(TDataSet*) {
  if (!Carregando()) {
    if (TbItens->State() == dsInsert && Trim(F(TbItens, "Codigo")->AsString()).empty()) {
      TbItens->Cancel();  // a line without a product is dropped; the save goes on without it
      Abort();
    }
    if (DBGrid3->SelectedField() == F(TbItens, "Qtde") &&
        F(TbItens, "Qtde_Exp")->AsFloat() > F(TbItens, "Qtde")->AsFloat()) {
      Mensagem("Este Produto já está na Expedição. Impossível Alterar.", MB_ICONINFORMATION);
      TbItens->Cancel();
      Abort();
    }
  }
  F(TbItens, "Valor")->SetAsFloat((F(TbItens, "Qtde")->AsFloat() + F(TbItens, "Faturado")->AsFloat()) *
                                  F(TbItens, "PrecoLiq")->AsFloat());
}

// A key field of a line packed for shipping keeps its value: the change is refused and the line's other
// changes are cancelled right after.
void TfmVenPedSimples::ValidaExpedicao(TField* campo, const String& anterior, const char* mensagem) {
  if (Carregando()) return;
  const String novo = campo->AsString();
  if (Trim(novo).empty() || novo == anterior) return;
  auto valor = [&](const char* nome) { return campo->FieldName() == nome ? anterior : F(TbItens, nome)->AsString(); };
  int64_t ordem = 0;
  if (!TryStrToInt(valor("Ordem"), ordem)) return;  // a line without a sequence has nothing packed
  if (!Existe("SELECT NUMERO FROM " + Funcoes::DBLocal("PEDIDO3") +
                  " WHERE NUMERO = :NUMERO AND CODIGO = :CODIGO AND COR = :COR AND TAM = :TAM AND ORDEM = :ORDEM",
              {{"NUMERO", Trim(txtNum_Ped->Text())},
               {"CODIGO", valor("Codigo")},
               {"COR", valor("Cor")},
               {"TAM", valor("Tam")},
               {"ORDEM", Variant(static_cast<long long>(ordem))}}))
    return;
  PostCall(
      [this] {
        if (TbItens->State() == dsEdit || TbItens->State() == dsInsert) TbItens->Cancel();
      },
      this);
  Mensagem(mensagem, MB_ICONINFORMATION);
  Abort();
}

void TfmVenPedSimples::TbItensCodigoValidate(TField* Sender) {
  ValidaExpedicao(Sender, sCodAnt, "Produto já possui expedição. Impossível Alterar.");
}
void TfmVenPedSimples::TbItensCorValidate(TField* Sender) {
  ValidaExpedicao(Sender, sCorAnt, "Produto com essa cor já possui expedição. Impossível Alterar.");
}
void TfmVenPedSimples::TbItensTamValidate(TField* Sender) {
  ValidaExpedicao(Sender, sTamAnt, "Produto com esse tamanho já possui expedição. Impossível Alterar.");
}
void TfmVenPedSimples::TbItensOrdemValidate(TField* Sender) {
  if (!Trim(sOrdAnt).empty())
    ValidaExpedicao(Sender, sOrdAnt, "Produto com essa ordem já possui expedição. Impossível Alterar.");
}

void TfmVenPedSimples::PostaEEdita() {
  if (TbItens->State() == dsEdit || TbItens->State() == dsInsert) TbItens->Post();
  if (!TbItens->IsEmpty()) TbItens->Edit();
}

// ---------------------------------------------------------------- keys of the grid

// The checks of a product code typed (or picked from the price table) on the current line, then the
// line's fill. digitado: the product's own active flag is tested too.
void TfmVenPedSimples::LinhaDoProduto(bool digitado) {
  const String codigo = F(TbItens, "Codigo")->AsString();
  if (digitado) {
    if (!Tabela->tbProduto->Locate("CODIGO", Variant(codigo))) {
      Mensagem("Produto não cadastrado.", MB_ICONINFORMATION);
      F(TbItens, "Codigo")->SetAsString("");
      Abort();
    }
    if (Tabela->tbProduto->FieldByName("ATIVO")->AsString() != "S") {
      Mensagem("Produto inativo.", MB_ICONINFORMATION);
      return;
    }
  }
  if (Existe("SELECT CODIGO FROM " + Funcoes::DBLocal("TABPRECO") +
                 " WHERE REGIAO = :REGIAO AND CODIGO = :CODIGO AND LIBERADO = 'N'",
             {{"REGIAO", EdtTabPreco->Text()}, {"CODIGO", codigo}})) {
    if (digitado) F(TbItens, "Codigo")->SetAsString("");
    Mensagem("Item inativo na tabela de preços. Impossível continuar.", MB_ICONINFORMATION);
    Abort();
  }
  const String status = Tabela->tbProduto->FieldByName("STATUS")->AsString();
  if (Existe("SELECT CODIGO FROM " + Funcoes::DBLocal("SITPROD") + " WHERE DESCRICAO = :STATUS AND BLOQ_VEN = 'S'",
             {{"STATUS", status}})) {
    Mensagem("Produto " + codigo + " com status bloqueado para cadastro de pedidos.", MB_ICONINFORMATION);
    if (digitado) F(TbItens, "Codigo")->SetAsString("");
    Abort();
  }
  BuscaIten();
}

void TfmVenPedSimples::DBGrid3KeyDown(TObject*, Word& Key, TShiftState Shift) {
  if (Key == VK_DELETE) {  // lines are removed only with the buttons
    Key = 0;
    return;
  }
  TField* campo = DBGrid3->SelectedField();
  if (!campo || DBGrid3->ReadOnly()) return;
  const String coluna = campo->FieldName();
  const bool material = CbTipo->ItemIndex() == 1;
  const bool tab = Key == VK_TAB && !Shift.Contains(ssShift);
  const bool sai = tab || Key == VK_UP || Key == VK_RIGHT || Key == VK_DOWN;
  try {
    if (coluna == "Codigo") {
      sProd.clear();
      if (Key == VK_F3) {
        Key = 0;
        PqTabPrecoItem->AbrePesquisa();
      } else if (Key == VK_F4) {
        Key = 0;
        (material ? PqMaterial : PqProduto)->AbrePesquisa();
      } else if (tab && material) {
        PostaEEdita();
        F(TbItens, "Cor")->SetAsString("");
        try {
          if (!Tabela->tbMateriais->Locate("CODIGO", Variant(F(TbItens, "Codigo")->AsString()))) {
            Key = 0;  // not a material: the focus stays, without a message
            return;
          }
          if (Tabela->tbMateriais->FieldByName("ATIVO")->AsString() == "N") {
            Mensagem("Material está inativo e não poderá ser utilizado.", MB_ICONINFORMATION);
            F(TbItens, "Codigo")->SetAsString("");
            Key = 0;
            DBGrid3->SetSelectedIndex(0);
            return;
          }
          BuscaIten();
        } catch (const EAbort&) {
          throw;
        } catch (const std::exception&) {
          // the original lets a failing look-up pass silently
        }
      } else if (tab) {
        PostaEEdita();
        const String codigo = F(TbItens, "Codigo")->AsString();
        TColumn* cor = Coluna(*DBGrid3, "Cor");
        if (!(cor && cor->Visible()) && !Trim(codigo).empty()) {
          sProd = codigo;
          const TBookmark atual = TbItens->GetBookmark();
          TClientDataSet outros;
          outros.CloneCursor(TbItens, true);
          bool repetido = false;
          for (outros.First(); !outros.Eof() && !repetido; outros.Next())
            repetido = outros.GetBookmark() != atual && outros.FieldByName("Codigo")->AsString() == codigo;
          if (TbItens->State() == dsBrowse) TbItens->Edit();  // the clone posted the line
          if (repetido && Mensagem("Atenção. Produto já cadastrado no Pedido. Deseja Continuar?",
                                   MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
            TbItens->Cancel();
            if (TbItens->BookmarkValid(atual)) {
              TbItens->GotoBookmark(atual);
              TbItens->Delete();
            }
            Key = 0;
            Abort();
          }
        }
        LinhaDoProduto(true);
      }
    } else if (coluna == "Cor") {
      if (Key == VK_F4) {
        Key = 0;
        PqCor->AbrePesquisa();
      } else if (Key == VK_F5 && !material) {
        Key = 0;
        PqCorProdOrd->BuscaSQL().SetText(
            "SELECT DISTINCT C.DESCRICAO, C.COR FROM " + Funcoes::DBLocal("CADCOR") + " C, " +
            Funcoes::DBLocal("PRODUTO_ORDEM") + " O WHERE O.COR = C.COR AND O.CODIGO = " +
            Funcoes::TextoSQL(F(TbItens, "Codigo")->AsString()) + " AND O.TIPO = 'V' AND (O.ATIVO <> 'N' OR O.ATIVO IS NULL)");
        PqCorProdOrd->AbrePesquisa();
      } else if (tab) {
        PostaEEdita();
        const String codigo = F(TbItens, "Codigo")->AsString(), cor = F(TbItens, "Cor")->AsString();
        const bool existe =
            material ? Existe("SELECT CODIGO FROM " + Funcoes::DBLocal("MAT_ITEN") +
                                  " WHERE CODIGO = :CODIGO AND COR = :COR AND (ATIVO <> 'N' OR ATIVO IS NULL)",
                              {{"CODIGO", codigo}, {"COR", cor}})
                     : Existe("SELECT CODIGO FROM " + Funcoes::DBLocal("PA_ITEN") + " WHERE CODIGO = :CODIGO AND COR = :COR",
                              {{"CODIGO", codigo}, {"COR", cor}});
        if (!existe) {
          Mensagem("Cor Inválida.", MB_ICONINFORMATION);
          F(TbItens, "Cor")->SetAsString("");
          Key = 0;
          return;
        }
        if (Tabela->tbCor->Locate("COR", Variant(cor))) {
          F(TbItens, "DescCor")->SetAsString(Tabela->tbCor->FieldByName("DESCRICAO")->AsString());
          const double estoque =
              Funcoes::QtdeEstoque(codigo, cor, "0", "", DepositoPadrao(), "1", material ? "M" : "P");
          F(TbItens, "Estoque")->SetAsFloat(estoque);
          F(TbItens, "Saldo_Est")->SetAsFloat(QuantidadeSaldoEstoque(codigo, cor, estoque, "", "0"));
          if (sParamVEN190 == "S") {
            double desconto = 0;
            const double preco = PrecoTabela(txtCod_Cliente->Text(), codigo, desconto);
            F(TbItens, "Preco")->SetAsFloat(preco);
            F(TbItens, "PrecoLiq")->SetAsFloat(preco);
          }
        }
      }
    } else if (coluna == "Tam") {
      if (material) {
        if (Trim(campo->AsString()).empty() && TbItens->State() != dsBrowse) campo->SetAsString("0");
      } else if (tab) {
        PostaEEdita();
        if (!Existe("SELECT CODIGO FROM " + Funcoes::DBLocal("PA_ITEN") + " WHERE CODIGO = :CODIGO AND COR = :COR AND TAM = :TAM",
                    {{"CODIGO", F(TbItens, "Codigo")->AsString()},
                     {"COR", F(TbItens, "Cor")->AsString()},
                     {"TAM", F(TbItens, "Tam")->AsString()}})) {
          Mensagem("Tamanho Inválido.", MB_ICONINFORMATION);
          F(TbItens, "Tam")->SetAsString("");
          Key = 0;
          return;
        }
        if (sParamVEN180 == "S") {
          double desconto = 0;
          const double preco = PrecoTabela(txtCod_Cliente->Text(), F(TbItens, "Codigo")->AsString(), desconto);
          F(TbItens, "Preco")->SetAsFloat(preco);
          F(TbItens, "PrecoLiq")->SetAsFloat(preco);
        }
      }
    } else if (coluna == "Preco" && tab && sParamVEN70 == "S") {
      const double fator = Numero(Funcoes::BuscaChave("UNIDADE", "UNIDADE", "QTDE", F(TbItens, "Unidade")->AsString()));
      PostaEEdita();
      F(TbItens, "Preco")->SetAsFloat(F(TbItens, "Preco")->AsFloat() * fator);
      F(TbItens, "PrecoLiq")->SetAsFloat(F(TbItens, "Preco")->AsFloat());
    } else if (coluna == "Desconto" && sai) {
      PostaEEdita();
      const double preco = F(TbItens, "Preco")->AsFloat(), desconto = F(TbItens, "Desconto")->AsFloat();
      F(TbItens, "PrecoLiq")->SetAsFloat(desconto <= 0 ? preco : RoundTo(preco - preco / 100 * desconto, -2));
      F(TbItens, "Valor")->SetAsFloat((F(TbItens, "Qtde")->AsFloat() + F(TbItens, "Faturado")->AsFloat()) *
                                      F(TbItens, "PrecoLiq")->AsFloat());
      CalculaComissao(desconto);
    } else if (coluna == "PrecoLiq" && sai) {
      PostaEEdita();
      const double preco = F(TbItens, "Preco")->AsFloat();
      if (preco > 0) {
        double d = 100 - F(TbItens, "PrecoLiq")->AsFloat() * 100 / preco;
        if (d > 0.01) {
          d = RoundTo(d, -2);
          if (d != F(TbItens, "Desconto")->AsFloat()) {
            F(TbItens, "Desconto")->SetAsFloat(d);
            CalculaComissao(d);
          }
        }
      }
    } else if (coluna == "CodEmb") {
      if (Key == VK_F4) {
        Key = 0;
        PqCaixa2->AbrePesquisa();
      } else if (tab) {
        PostaEEdita();
        const String caixa = Trim(F(TbItens, "CodEmb")->AsString());
        if (!caixa.empty() && !Funcoes::ExisteChave("CAIXA", "CODIGO", caixa)) {
          Mensagem("Embalagem não cadastrada.", MB_ICONINFORMATION);
          F(TbItens, "CodEmb")->SetAsString("");
          Key = 0;
        }
      }
    }
  } catch (const EAbort&) {
    Key = 0;
    throw;
  }
}

// Fills the current line from the register row the product or material table stands on.
void TfmVenPedSimples::BuscaIten() {
  if (TbItens->State() == dsBrowse) {
    if (TbItens->IsEmpty())
      TbItens->Append();
    else
      TbItens->Edit();
  }
  const bool material = CbTipo->ItemIndex() == 1;
  TVXTable* r = material ? Tabela->tbMateriais : Tabela->tbProduto;
  auto de = [&](const char* n) { return r->FieldByName(n); };
  const String codigo = de("CODIGO")->AsString();
  const String deposito = DepositoPadrao();
  F(TbItens, "Codigo")->SetAsString(codigo);
  F(TbItens, "Descricao")->SetAsString(material ? de("DESCRICAO")->AsString()
                                                 : de("DESCRICAO")->AsString() + " - " + de("CODIGO2")->AsString());
  F(TbItens, "Unidade")->SetAsString(de("UNIDADE")->AsString());
  F(TbItens, "IPI")->SetAsFloat(de("IPI")->AsFloat());
  const double estoque = Funcoes::QtdeEstoque(codigo, "0", "0", "", deposito, "1", material ? "M" : "P");
  F(TbItens, "Estoque")->SetAsFloat(estoque);
  F(TbItens, "Saldo_Est")->SetAsFloat(
      QuantidadeSaldoEstoque(codigo, F(TbItens, "Cor")->AsString(), estoque, "", F(TbItens, "Tam")->AsString()));
  double desconto = 0;
  const double preco = PrecoTabela(txtCod_Cliente->Text(), codigo, desconto);
  F(TbItens, "Preco")->SetAsFloat(preco);
  F(TbItens, "PrecoLiq")->SetAsFloat(preco);
  F(TbItens, "Custo")->SetAsFloat(material ? de("PRE_MEDIO")->AsFloat() : de("CUSTO")->AsFloat());
  F(TbItens, "Peso")->SetAsFloat(material ? de("PESO")->AsFloat() : de("PESO_TALHADO")->AsFloat());
  F(TbItens, "Peso_Br")->SetAsFloat(de("PESO")->AsFloat());
  F(TbItens, "Tipo")->SetAsString(material ? "M" : "P");
  if (!material) {
    F(TbItens, "Comp1")->SetAsString(de("COMP1")->AsString());
    classesFiscais_[codigo] = de("CODFIS")->AsString();
  }
  F(TbItens, "Desconto")->SetAsFloat(desconto);
  TDateTime entrega = 0;
  if (F(TbItens, "Dt_Entrega")->IsNull() && DataDe(edtVen_Fatura, entrega))
    F(TbItens, "Dt_Entrega")->SetAsDateTime(entrega);
  PqCor->BuscaSQL().SetText("SELECT DESCRICAO, COR FROM " + Funcoes::DBLocal("CADCOR") + " WHERE COR IN (SELECT COR FROM " +
                            Funcoes::DBLocal(material ? "MAT_ITEN" : "PA_ITEN") + " WHERE CODIGO = " +
                            Funcoes::TextoSQL(codigo) + (material ? " AND (ATIVO IS NULL OR ATIVO <> 'N'))" : ")"));
  sProd = codigo;
}

void TfmVenPedSimples::PqProdutoFechaPesquisa(TObject*) {
  const bool material = CbTipo->ItemIndex() == 1;
  TVXTable* r = material ? Tabela->tbMateriais : Tabela->tbProduto;
  const String codigo = r->FieldByName("CODIGO")->AsString();
  if (Existe("SELECT CODIGO FROM " + Funcoes::DBLocal("TABPRECO") +
                 " WHERE REGIAO = :REGIAO AND CODIGO = :CODIGO AND LIBERADO = 'N'",
             {{"REGIAO", EdtTabPreco->Text()}, {"CODIGO", codigo}})) {
    Mensagem("Item inativo na tabela de preços. Impossível continuar.", MB_ICONINFORMATION);
    return;
  }
  if (!material &&
      Existe("SELECT CODIGO FROM " + Funcoes::DBLocal("SITPROD") + " WHERE DESCRICAO = :STATUS AND BLOQ_VEN = 'S'",
             {{"STATUS", r->FieldByName("STATUS")->AsString()}})) {
    Mensagem("Produto " + codigo + " com status bloqueado para cadastro de pedidos.", MB_ICONINFORMATION);
    return;
  }
  BuscaIten();
}

void TfmVenPedSimples::PqTabPrecoItemFechaPesquisa(TObject*) {
  const String codigo = Texto(PqTabPrecoItem->RetornoPesquisa("CODIGO"));
  if (!Tabela->tbProduto->Locate("CODIGO", Variant(codigo))) return;
  if (TbItens->State() == dsBrowse) {
    if (TbItens->IsEmpty())
      TbItens->Append();
    else
      TbItens->Edit();
  }
  F(TbItens, "Codigo")->SetAsString(codigo);
  LinhaDoProduto(true);
}

void TfmVenPedSimples::PqCorFechaPesquisa(TObject* Sender) {
  auto* p = dynamic_cast<TPesquisa*>(Sender);
  if (!p) p = PqCor;
  if (TbItens->State() == dsBrowse) {
    if (TbItens->IsEmpty()) return;
    TbItens->Edit();
  }
  F(TbItens, "DescCor")->SetAsString(Texto(p->RetornoPesquisa("DESCRICAO")));
  F(TbItens, "Cor")->SetAsString(Texto(p->RetornoPesquisa("COR")));
}

void TfmVenPedSimples::PqCaixa2FechaPesquisa(TObject*) {
  if (TbItens->IsEmpty()) return;
  if (TbItens->State() == dsBrowse) TbItens->Edit();
  F(TbItens, "CodEmb")->SetAsString(Texto(PqCaixa2->RetornoPesquisa("CODIGO")));
}

// ---------------------------------------------------------------- columns

void TfmVenPedSimples::DBGrid3ColEnter(TObject*) {
  TField* campo = DBGrid3->SelectedField();
  const String coluna = campo ? campo->FieldName() : String();
  Aplicaratodos1->SetVisible(coluna == "Comissao");
  AplicarparatodosPreco->SetVisible(coluna == "Preco" && sParamVEN10 == "S");
  AplicarparatodosEntrega1->SetVisible(coluna == "Dt_Entrega");
  if (coluna == "Qtde" && CbPeso->Checked() && !TbItens->IsEmpty() && !DBGrid3->ReadOnly()) {
    const bool material = CbTipo->ItemIndex() == 1;
    const double fator = Numero(Funcoes::BuscaChave(material ? "MATERIAL" : "PRODUTO", "CODIGO",
                                                    material ? "PESO" : "PESO_TALHADO", F(TbItens, "Codigo")->AsString()));
    if (TbItens->State() == dsBrowse) TbItens->Edit();
    F(TbItens, "Qtde")->SetAsFloat(F(TbItens, "Qtde_PC")->AsFloat() * fator);
  }
}

void TfmVenPedSimples::DBGrid3ColExit(TObject*) {
  if (Carregando() || TbItens->IsEmpty() || DBGrid3->ReadOnly()) return;
  TField* campo = DBGrid3->SelectedField();
  const String coluna = campo ? campo->FieldName() : String();
  if (coluna == "Qtde") {
    auto edita = [&] {
      if (TbItens->State() == dsBrowse) TbItens->Edit();
    };
    if (F(TbItens, "Qtde_Exp")->AsFloat() > F(TbItens, "Qtde")->AsFloat()) {
      Mensagem("Quantidade menor que Expedição. Impossível Alterar.", MB_ICONINFORMATION);
      if (TbItens->State() != dsBrowse) TbItens->Cancel();
    } else {
      const String colunaPreco = Pedidos::ColunaPreco(CbPrazo->Text());
      if (!colunaPreco.empty()) {
        auto r = bd::Abre(Db(),
                          "SELECT " + colunaPreco + " FROM " + Funcoes::DBLocal("TABPRECO") +
                              " WHERE CODIGO = :CODIGO AND REGIAO = :REGIAO AND QTDE_MIN > 0 AND QTDE_MIN <= :QTDE "
                              "ORDER BY QTDE_MIN DESC",
                          {{"CODIGO", F(TbItens, "Codigo")->AsString()},
                           {"REGIAO", EdtTabPreco->Text()},
                           {"QTDE", F(TbItens, "Qtde")->AsFloat()}},
                          1);
        if (!r.Vazio() && Numero(r.Linhas[0][0]) > 0) {
          edita();
          F(TbItens, "Preco")->SetAsFloat(Numero(r.Linhas[0][0]));
          F(TbItens, "PrecoLiq")->SetAsFloat(Numero(r.Linhas[0][0]));
        }
      }
    }
    if (!CbPeso->Checked() && F(TbItens, "Qtde_PC")->AsFloat() != F(TbItens, "Qtde")->AsFloat()) {
      edita();
      F(TbItens, "Qtde_PC")->SetAsFloat(F(TbItens, "Qtde")->AsFloat());
    }
    auto v = bd::Abre(Db(), "SELECT COUNT(*) FROM " + Funcoes::DBLocal("PROD_VOLUMES") + " WHERE CODIGO = :CODIGO",
                      {{"CODIGO", F(TbItens, "Codigo")->AsString()}});
    const double volumes = v.Vazio() ? 0 : Numero(v.Linhas[0][0]);
    if (volumes > 0) {
      edita();
      F(TbItens, "Qtde_Pack")->SetAsInteger(Trunc(volumes * F(TbItens, "Qtde")->AsFloat()));
    }
  } else if (coluna == "Cor" && CbTipo->ItemIndex() != 1) {
    const String numero = Trim(txtNum_Ped->Text()), codigo = F(TbItens, "Codigo")->AsString(),
                 cor = F(TbItens, "Cor")->AsString();
    if (!Trim(cor).empty() &&
        !Existe("SELECT NUMERO FROM " + Funcoes::DBLocal("PED_ITEN") + " WHERE NUMERO = :NUMERO AND CODIGO = :CODIGO AND COR = :COR",
                {{"NUMERO", numero}, {"CODIGO", codigo}, {"COR", cor}})) {
      auto e = bd::Abre(Db(),
                        "SELECT ATIVO FROM " + Funcoes::DBLocal("PRODUTO_ORDEM") +
                            " WHERE CODIGO = :CODIGO AND TIPO = 'V' AND COR = :COR",
                        {{"CODIGO", codigo}, {"COR", cor}}, 1);
      String estado = e.Vazio() ? String() : Trim(Texto(e.Linhas[0][0]));
      if (estado.empty() && Existe("SELECT CODIGO FROM " + Funcoes::DBLocal("PA_ITEN") +
                                       " WHERE CODIGO = :CODIGO AND COR = :COR AND ATIVO = 'N'",
                                   {{"CODIGO", codigo}, {"COR", cor}}))
        estado = "N";
      if (estado == "N") {
        Mensagem("Impossível Continuar. Cor Inativa.", MB_ICONQUESTION);
        if (TbItens->State() == dsBrowse) TbItens->Edit();
        F(TbItens, "Cor")->SetAsString("");
        F(TbItens, "DescCor")->SetAsString("");
        Abort();
      }
    }
  }
  if (bSetaFoco) {
    bSetaFoco = false;
    PostCall([this] { DBGrid3->SetSelectedIndex(0); }, this);
  }
}

void TfmVenPedSimples::DBGrid3Exit(TObject*) {
  if (!vivo_ || TbItens->IsEmpty() || !Trim(F(TbItens, "Codigo")->AsString()).empty()) return;
  if (TbItens->State() == dsInsert)
    TbItens->Cancel();
  else
    TbItens->Delete();
}

void TfmVenPedSimples::DBGrid3TitleClick(TColumn* Column) {
  if (Column) TbItens->SetIndexFieldNames(Column->FieldName());
}

void TfmVenPedSimples::N2Click(TObject*) { TbItens->SetIndexFieldNames(""); }

// ---------------------------------------------------------------- stock, price, commission, margin

double TfmVenPedSimples::QuantidadeSaldoEstoque(const String& codigo, const String& cor, double estoque,
                                                const String&, const String& tam) {
  String sql = "SELECT SUM(QTDE) FROM " + Funcoes::DBLocal("PED_ITEN") + " WHERE CODIGO = :CODIGO AND NUMERO <> :NUMERO";
  bd::Parametros p{{"CODIGO", codigo}, {"NUMERO", Trim(txtNum_Ped->Text())}};
  if (!Trim(cor).empty()) {
    sql += " AND COR = :COR";
    p.push_back({"COR", cor});
  }
  if (!Trim(tam).empty()) {
    sql += " AND TAM = :TAM";
    p.push_back({"TAM", tam});
  }
  auto r = bd::Abre(Db(), sql, p);
  return RoundTo(estoque - (r.Vazio() ? 0 : Numero(r.Linhas[0][0])), -3);
}

// The price of the item in the order's price table for the order's term; the item's own price when the
// table has none (or the term is not a known column).
double TfmVenPedSimples::PrecoTabela(const String&, const String& codigo, double& desconto) {
  desconto = 0;
  const bool material = CbTipo->ItemIndex() == 1;
  TVXTable* registro = material ? Tabela->tbMateriais : Tabela->tbProduto;
  const double mestre = registro->Active() ? registro->FieldByName("PRECO")->AsFloat() : 0;
  const String coluna = Pedidos::ColunaPreco(CbPrazo->Text());
  if (coluna.empty()) return mestre;
  try {
    String sql = "SELECT " + coluna + ", DESCONTO FROM " + Funcoes::DBLocal("TABPRECO") +
                 " WHERE REGIAO = :REGIAO AND CODIGO = :CODIGO";
    bd::Parametros p{{"REGIAO", EdtTabPreco->Text()}, {"CODIGO", codigo}};
    const bool linha = TbItens->State() != dsInactive && !TbItens->IsEmpty();
    const String cor = linha ? Trim(F(TbItens, "Cor")->AsString()) : String();
    const String tam = linha ? Trim(F(TbItens, "Tam")->AsString()) : String();
    if (sParamVEN190 == "S" && !cor.empty()) {
      sql += " AND GRUPO_COR = (SELECT GRUPO FROM " + Funcoes::DBLocal("CADCOR") + " WHERE COR = :COR)";
      p.push_back({"COR", cor});
    }
    if (sParamVEN180 == "S" && !tam.empty()) {
      sql += " AND FAIXA_PRECO = (SELECT FAIXA_PRECO FROM " + Funcoes::DBLocal("TABTAM") + " WHERE TAM = :TAM)";
      p.push_back({"TAM", tam});
    }
    sql += " ORDER BY GRUPO_COR, FAIXA_PRECO, COR, VARIANTE, TIPO";
    auto r = bd::Abre(Db(), sql, p, 1);
    if (r.Vazio()) return mestre;
    if (Numero(r.Linhas[0][1]) > 0) desconto = Numero(r.Linhas[0][1]);
    const double preco = Numero(r.Linhas[0][0]);
    return preco > 0 ? preco : mestre;
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception&) {
    return mestre;
  }
}

// The commission rule of the current line for the discount: nine searches from the product alone to
// the price table with the product, the last one found deciding; then the discount checks.
void TfmVenPedSimples::CalculaComissao(double desconto) {
  if (TbItens->IsEmpty()) return;
  const String produto = F(TbItens, "Codigo")->AsString();
  comissoes::TLinhaComissao linha;
  linha.Produto = produto;
  linha.Linha = Texto(Funcoes::BuscaChave("PRODUTO", "CODIGO", "LINHA", produto));
  linha.Grupo = Texto(Funcoes::BuscaChave("PRODUTO", "CODIGO", "GRUPO", produto));
  linha.Tabela = EdtTabPreco->Text();
  linha.Representante = txtCod_Rep->Text();
  linha.Desconto = desconto;
  comissoes::TRegrasComissao regras;
  regras.CarregaDaLinha(linha);
  double comissao = F(TbItens, "Comissao")->AsFloat();
  if (regras.Busca(linha, comissao)) {
    if (TbItens->State() == dsBrowse) TbItens->Edit();
    F(TbItens, "Comissao")->SetAsFloat(comissao);
  }
  if (TbItens->State() == dsBrowse) TbItens->Edit();
  if (F(TbItens, "Comissao")->AsFloat() == 0) F(TbItens, "Comissao")->SetAsFloat(Num(EdtCom2));
  auto zera = [&] {
    for (const char* n : {"Comissao", "Preco", "PrecoLiq", "Desconto"}) F(TbItens, n)->SetAsFloat(0);
  };
  if (F(TbItens, "Comissao")->AsFloat() == -1) {
    if (Mensagem("Desconto acima do permitido. Continuar?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
      zera();
    else if (Funcoes::Acessa(ClassName(), 'A', "1"))
      F(TbItens, "Comissao")->SetAsFloat(0);
    else
      zera();
  }
  bSetaFoco = false;
  if (!Funcoes::ValidaLimiteUsuario("5", F(TbItens, "Desconto")->AsFloat(), true, false)) {
    if (Funcoes::Acessa(ClassName(), 'A', "1")) {
      const String numero = Trim(txtNum_Ped->Text());
      Funcoes::GeraLog("PEDIDO",
                       "LIBERAÇÃO DE DESCONTO DO ITEM NO PEDIDO " + numero + " ITEM " + produto + " LIBERADO POR " +
                           Funcoes::vSupervisor,
                       Funcoes::oplMovimentacao, numero);
    } else {
      zera();
      bSetaFoco = true;
    }
  }
}

// The margin of the current line at the unit cost given; leaves the index, the financial share and the
// tax share in the outputs. 0 when the price-formation parameters are missing or a share cannot be
// computed.
double TfmVenPedSimples::MargemIten(double& indice, double& financeiro, double& impostos, double custo) {
  auto q4 = [](double v) { return Currency(v).ToDouble(); };
  try {
    const double preco = q4(F(TbItens, "PrecoLiq")->AsFloat());
    const double fatura = Num(EdtPercFat);
    const double dias = Funcoes::TotalDias(FormasPagto());
    const String cliente = txtCod_Cliente->Text(), codigo = F(TbItens, "Codigo")->AsString();
    TVXTable* precos = Tabela->TbPreco;
    TVXTable* param = Tabela->TbPreco_Param;
    double t = 0, i = 0, fin = 0;
    auto p = [](TVXTable* tb, const char* n) { return tb->FieldByName(n)->AsFloat(); };
    if (precos->Locate("CODIGO;CLIENTE", std::vector<Variant>{Variant(codigo), Variant(cliente)})) {
      param->Locate("CODIGO", Variant(cliente));
      vTaxa = p(param, "TAXA") / 30 * dias;
      t = p(precos, "IRPJ") + p(precos, "COFINS") + p(precos, "CONTR_SOCIAL") + q4(p(precos, "ICM"));
      i = p(precos, "INDICE_N") + p(precos, "FIXO") + q4(p(precos, "FRETE")) + q4(p(precos, "COMISAO")) +
          p(precos, "MARKETING") + vTaxa;
      fin = p(precos, "FINANCEIRO");
    } else {
      if (!param->Locate("CODIGO", Variant(Trim(sParamFAC80)))) return 0;
      const double aliquota = q4(Num(EdtAliqNF) > 0 ? Num(EdtAliqNF)
                                                     : Numero(Funcoes::BuscaChave("TABUF", "SIGLA_EST", "ALIQUOTA",
                                                                                  Trim(edtCEstado->Text()))));
      const double total = Num(Edt11_ValTot);
      if (total == 0) return 0;
      const double frete = q4(Num(EdtFrete) / total * 100);
      double comissao = recComissoes_ ? recComissoes_->ValorTotalComissoes().ToDouble() : 0;
      if (comissao <= 0) comissao = F(TbItens, "Comissao")->AsFloat();
      comissao = q4(comissao);
      vTaxa = p(param, "TAXA") / 30 * dias;
      t = p(param, "IRPJ") + p(param, "COFINS") + p(param, "CONTR_SOCIAL") + aliquota;
      i = p(param, "INDICE_N") + p(param, "FIXO") + p(param, "MARKTING") + frete + comissao + vTaxa;
      fin = p(param, "FINANCEIRO");
    }
    const double s = fatura / 100 * t;
    indice = i;
    financeiro = fin;
    impostos = s;
    return Pedidos::Margem(preco, custo, s, i, fin);
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception&) {
    return 0;
  }
}

// ---------------------------------------------------------------- pop-up menu

void TfmVenPedSimples::Aplicaratodos1Click(TObject*) {
  if (TbItens->IsEmpty()) return;
  if (TbItens->State() == dsEdit || TbItens->State() == dsInsert) TbItens->Post();
  const double comissao = F(TbItens, "Comissao")->AsFloat();
  TClientDataSet todos;
  todos.CloneCursor(TbItens, true);
  for (todos.First(); !todos.Eof(); todos.Next()) {
    todos.Edit();
    todos.FieldByName("Comissao")->SetAsFloat(comissao);
    todos.Post();
  }
  TbItens->Refresh();
}

void TfmVenPedSimples::AplicarparatodosPrecoClick(TObject*) {
  if (TbItens->IsEmpty()) return;
  if (TbItens->State() == dsEdit || TbItens->State() == dsInsert) TbItens->Post();
  const double preco = F(TbItens, "Preco")->AsFloat();
  TbItens->DisableControls();
  try {
    for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
      TbItens->Edit();
      F(TbItens, "Preco")->SetAsFloat(preco);
      F(TbItens, "PrecoLiq")->SetAsFloat(preco);
      TbItens->Post();
    }
  } catch (...) {
    TbItens->EnableControls();
    throw;
  }
  TbItens->Last();
  TbItens->EnableControls();
}

void TfmVenPedSimples::AplicarparatodosEntrega1Click(TObject*) {
  if (TbItens->IsEmpty()) return;
  if (TbItens->State() == dsEdit || TbItens->State() == dsInsert) TbItens->Post();
  const Variant entrega = F(TbItens, "Dt_Entrega")->Value();
  TbItens->DisableControls();
  try {
    for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
      TbItens->Edit();
      F(TbItens, "Dt_Entrega")->SetValue(entrega);
      TbItens->Post();
    }
  } catch (...) {
    TbItens->EnableControls();
    throw;
  }
  TbItens->Last();
  TbItens->EnableControls();
}
