#include "Duplicacao/DuplicaPedido.h"

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "Funcoes/Acesso.h"
#include "Grade/GradeComum.h"
#include "Grade/VenPedidoGrade.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "vcl/db.h"
#include "vcl/dialogs.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using Funcoes::consulta::Abre;
using Funcoes::consulta::AbreComColunas;
using Funcoes::consulta::Executa;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Parametros;
using Funcoes::consulta::Primeiro;
using Funcoes::consulta::TemLinha;
using Funcoes::consulta::Texto;

VX_LAYOUT(TfmDuplicaPedido,
          VX_MEMBERS(edtPedido, edtNovo, edtCodCliente, edtNomeCli, edtFantasia, edtCodRepres, edtNomeRep, edtCodTrans,
                     edtNomeTrans, edtRedespacho, edtNomeRedes, EdtRis, EdtArtCli, EdtPedCli, EdtQtde, EdtValor,
                     EdtQtdeMov, EdtValorMov, CbEmp, DtEmissao, EdtEntrega, edtVen_Fatura, CbExpedicao, CbBaixa,
                     cbGeraQtd, BitBtn1, BitBtn2, TbItens, DBGrid1)
          VX_HANDLERS(FormCreate, FormClose, edtPedidoExit, edtNovoExit, edtCodClienteExit, NomeChange,
                      edtVen_FaturaExit, EdtEntregaExit, CbBaixaClick, ZerarQuantidades1Click,
                      ZerarQuantidadedoProduto1Click, BitBtn1Click, BitBtn2Click))

namespace {

String TM(const char* raiz) { return Funcoes::DBLocal(raiz); }
String Valor2(double v) { return FormatFloat("#,##0.00", v); }

// A refusal found while writing: the operation is undone and the message shown afterwards.
struct ERecusa : Exception {
  using Exception::Exception;
};

using TChave = std::tuple<int, String, String, String>;  // ORDEM, CODIGO, COR, TAM

}  // namespace

TfmDuplicaPedido::TfmDuplicaPedido(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

TfmDuplicaPedido::~TfmDuplicaPedido() {
  if (TbItens) TbItens->AfterPost = nullptr;
}

int TfmDuplicaPedido::Mensagem(const String& texto, unsigned flags) {
  return Application->MessageBox(texto, Caption(), flags ? flags : MB_ICONINFORMATION);
}

String TfmDuplicaPedido::Sufixo() const {
  const String s = Trim(CbEmp->Text());
  return s.empty() ? Trim(Funcoes::DadosFuncoes().EmpPat()) : s;
}

// The target table of a root: the current company's own name, a name shared through ARQLOCAL, or
// the root with the chosen suffix.
String TfmDuplicaPedido::Destino(const String& raiz) const {
  const String s = Sufixo();
  if (s == Trim(Funcoes::DadosFuncoes().EmpPat())) return Funcoes::DBLocal(raiz);
  for (auto& [k, v] : Funcoes::DadosFuncoes().ArqLocal())
    if (k == UpperCase(raiz)) return v;
  return raiz + s;
}

// The companies the user may enter: the active ACESSO_EMPRESA rows, or every company without rows.
bool TfmDuplicaPedido::EmpresaPermitida(const String& sufixo) {
  if (!TemLinha("SELECT EMP_PAT FROM EMPRESA WHERE EMP_PAT = :P", {{"P", sufixo}})) return false;
  const String usuario = Primeiro("SELECT CODIGO FROM ACESSO_USUARIOS WHERE NOME = :N", {{"N", Funcoes::vUsuario}});
  auto linhas = Abre("SELECT EMPRESA FROM ACESSO_EMPRESA WHERE USUARIO = :U AND (ATIVO <> 'N' OR ATIVO IS NULL)",
                     {{"U", usuario}});
  if (linhas.empty()) return true;
  for (auto& l : linhas)
    if ("_" + Trim(Texto(l[0])) == sufixo) return true;
  return false;
}

namespace {

// The next order number of another company, claimed on its own counter without touching the
// current company: a private auto-commit connection, compare-and-set on the counter row.
String ProximoPedido(const String& contador, const String& pedidos) {
  TVXDatabase privada;
  privada.Transaction()->AutoCommit = true;
  privada.GetDatabase(Tabela->IBDatabase);
  privada.Transaction()->Handle();
  const Parametros chave{{"T", "PEDIDO"}, {"C", "NUMERO"}};
  const String le = "SELECT PROXIMO, TAMANHO FROM " + contador + " WHERE TABELA = :T AND CAMPO = :C";
  auto r = Abre(le, chave, 1, &privada);
  if (r.empty()) {
    try {
      Executa("INSERT INTO " + contador + " (TABELA,CAMPO,PROXIMO,TAMANHO) VALUES (:T,:C,'1',5)", chave, &privada);
    } catch (const EDbError& e) {
      if (e.Kind != TDbErrorKind::UniqueViolation) throw;
    }
  }
  for (int tentativas = 0; tentativas < 1000; ++tentativas) {
    r = Abre(le, chave, 1, &privada);
    if (r.empty()) break;
    int64_t n = 0;
    if (!TryStrToInt(Trim(Texto(r[0][0])), n)) n = 1;
    int tamanho = r[0][1].IsNull() ? 5 : int(Numero(r[0][1]));
    if (tamanho <= 0) tamanho = 5;
    Parametros q{{"NOVO", IntToStr(n + 1)}, {"T", "PEDIDO"}, {"C", "NUMERO"}, {"ANT", Texto(r[0][0])}};
    const String cond = r[0][0].IsNull() ? "PROXIMO IS NULL" : "PROXIMO = :ANT";
    if (r[0][0].IsNull()) q.pop_back();
    if (Executa("UPDATE " + contador + " SET PROXIMO = :NOVO WHERE TABELA = :T AND CAMPO = :C AND " + cond, q,
                &privada) != 1)
      continue;
    const String numero = PadLeft(IntToStr(n), tamanho, U'0');
    if (!TemLinha("SELECT NUMERO FROM " + pedidos + " WHERE NUMERO = :N", {{"N", numero}}, &privada)) {
      privada.Close();
      return numero;
    }
  }
  privada.Close();
  throw Exception("Contador de códigos de PEDIDO.NUMERO não encontrado.");
}

}  // namespace

void TfmDuplicaPedido::FormCreate(TObject*) {
  for (auto [n, t, s] : {std::tuple{"CODIGO", ftString, 15}, {"DESCRICAO", ftString, 100}, {"COR", ftString, 6},
                         {"DESC_COR", ftString, 80}, {"TAM", ftString, 4}, {"QTDE", ftFloat, 0},
                         {"QTDE_FAT", ftFloat, 0}, {"PRECO", ftFloat, 0}, {"VALOR", ftFloat, 0},
                         {"ORDEM", ftInteger, 0}, {"SALDO", ftFloat, 0}, {"QTDE_PACKS", ftInteger, 0}})
    TbItens->FieldDefs().Add(n, t, s);
  TbItens->CreateDataSet();
  TbItens->AfterPost = [this](TDataSet*) {
    if (!suspenso_) Totais();
  };
  FPedidoNovo.clear();
  FPedidoGrade = false;
  sRepresentanteUsuario =
      Trim(Primeiro("SELECT CODREP FROM ACESSO_USUARIOS WHERE CODIGO = :C", {{"C", Funcoes::vUsuarioCodigo}}));
  auto empresas = Abre("SELECT EMP_PAT FROM EMPRESA ORDER BY 1");
  if (!empresas.empty()) {
    CbEmp->Items().Clear();
    for (auto& l : empresas) CbEmp->Items().Add(Trim(Texto(l[0])));
  }
  String atual = Trim(Funcoes::DadosFuncoes().EmpPat());
  const String compartilhada = Primeiro("SELECT ARQUIVO FROM ARQLOCAL WHERE ARQUIVO LIKE 'PEDIDO_0%'");
  if (!Trim(compartilhada).empty()) {
    const String a = Trim(compartilhada);
    atual = Length(a) > 4 ? Copy(a, Length(a) - 3, 4) : a;
  }
  CbEmp->SetItemIndex(CbEmp->Items().IndexOf(atual));
  sParamFAT60 = Funcoes::BuscaParametro("FAT", 60);
  sParamVEN130 = Funcoes::BuscaParametro("VEN", 130);
  if (sParamFAT60 != "S") {
    CbExpedicao->SetChecked(false);
    CbExpedicao->SetEnabled(false);
  }
  if (auto* c = DBGrid1->GetColumn("QTDE_PACKS")) {
    c->SetReadOnly(sParamVEN130 != "S");
    c->Color = sParamVEN130 == "S" ? clWindow : clBtnFace;
  }
}

void TfmDuplicaPedido::FormClose(TObject*, TCloseAction& Action) {
  Action = caFree;
  if (FPedidoGrade && !FPedidoNovo.empty()) {
    if (auto* f = dynamic_cast<TfmVenPedidoGrade*>(grade::FormPeloNome("fmVenPedidoGrade"))) {
      f->txtNum_Ped->SetText(FPedidoNovo);
      f->txtNum_PedExit(nullptr);
    }
  }
}

void TfmDuplicaPedido::Totais() {
  double q = 0, v = 0;
  const int atual = TbItens->RecNo();
  ++suspenso_;
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
    const double qt = TbItens->FieldByName("QTDE")->AsFloat();
    q += qt;
    v += qt * TbItens->FieldByName("PRECO")->AsFloat();
  }
  if (atual > 0) TbItens->SetRecNo(atual);
  --suspenso_;
  EdtQtdeMov->SetText(Valor2(q));
  EdtValorMov->SetText(Valor2(v));
}

void TfmDuplicaPedido::edtPedidoExit(TObject*) {
  if (ActiveControl() == BitBtn2) return;
  bAlteraEntregaItem = false;
  const String numero = Trim(edtPedido->Text());
  auto h = Abre("SELECT PED_CLI, ART_CLI, RIS, CODCLI, CODREP, TAB_TRANS, TAB_REDES, DT_EMISSAO, ENTREGA, DT_FATURA "
                "FROM " + TM("PEDIDO") + " WHERE NUMERO = :N",
                {{"N", numero}}, 1);
  if (h.empty()) {
    Mensagem("Pedido não Encontrado.");
    if (edtPedido->CanFocus()) SetActiveControl(edtPedido);
    return;
  }
  const auto& r = h[0];
  EdtPedCli->SetText(Texto(r[0]));
  EdtArtCli->SetText(Texto(r[1]));
  EdtRis->SetText(Texto(r[2]));
  edtCodCliente->SetText(Texto(r[3]));
  edtCodRepres->SetText(Texto(r[4]));
  edtCodTrans->SetText(Texto(r[5]));
  edtRedespacho->SetText(Texto(r[6]));
  DtEmissao->SetDate(r[7].IsNull() ? 0 : r[7].AsDateTime());
  EdtEntrega->SetDate(r[8].IsNull() ? 0 : r[8].AsDateTime());
  edtVen_Fatura->SetDate(r[9].IsNull() ? 0 : r[9].AsDateTime());
  NomeChange(nullptr);

  double qtde = 0, valor = 0;
  ++suspenso_;
  TbItens->EmptyDataSet();
  auto itens = Abre("SELECT I.ORDEM, I.CODIGO, P.DESCRICAO, I.COR, C.DESCRICAO, I.TAM, I.QTDE, I.QTDE_F, I.PRECO, "
                    "I.TIPO, M.DESCRICAO, I.QTDE_PACKS FROM " + TM("PED_ITEN") + " I LEFT JOIN " + TM("PRODUTO") +
                        " P ON P.CODIGO = I.CODIGO LEFT JOIN " + TM("MATERIAL") + " M ON M.CODIGO = I.CODIGO LEFT JOIN " +
                        TM("CADCOR") + " C ON C.COR = I.COR WHERE I.NUMERO = :N",
                    {{"N", numero}});
  for (auto& l : itens) {
    const double q = Numero(l[6]), f = Numero(l[7]), p = Numero(l[8]);
    TbItens->Append();
    TbItens->FieldByName("ORDEM")->SetAsInteger(int(Numero(l[0])));
    TbItens->FieldByName("CODIGO")->SetAsString(Texto(l[1]));
    TbItens->FieldByName("DESCRICAO")->SetAsString(Texto(l[9]) == "M" ? Texto(l[10]) : Texto(l[2]));
    TbItens->FieldByName("COR")->SetAsString(Texto(l[3]));
    TbItens->FieldByName("DESC_COR")->SetAsString(Texto(l[4]));
    TbItens->FieldByName("TAM")->SetAsString(Texto(l[5]));
    TbItens->FieldByName("QTDE")->SetAsFloat(q);
    TbItens->FieldByName("QTDE_FAT")->SetAsFloat(f);
    TbItens->FieldByName("PRECO")->SetAsFloat(p);
    TbItens->FieldByName("VALOR")->SetAsFloat(p * (q + f));
    TbItens->FieldByName("SALDO")->SetAsFloat(q);
    TbItens->FieldByName("QTDE_PACKS")->SetAsInteger(int(Numero(l[11])));
    TbItens->Post();
    qtde += q;
    valor += p * (q + f);
  }
  TbItens->First();
  --suspenso_;
  EdtQtde->SetText(Valor2(qtde));
  EdtValor->SetText(Valor2(valor));
  Totais();
}

void TfmDuplicaPedido::edtNovoExit(TObject*) {
  const String sufixo = Sufixo();
  if (!EmpresaPermitida(sufixo)) {
    Mensagem("Usuário sem acesso à empresa " + sufixo + ".");
    return;
  }
  try {
    if (Trim(edtNovo->Text()).empty()) {
      const bool outra = Destino("PEDIDO") != TM("PEDIDO");
      edtNovo->SetText(outra ? ProximoPedido(Destino("CODIGOS"), Destino("PEDIDO")) : Funcoes::Proximo("PEDIDO", "NUMERO", 5));
    } else if (TemLinha("SELECT NUMERO FROM " + Destino("PEDIDO") + " WHERE NUMERO = :N", {{"N", Trim(edtNovo->Text())}})) {
      Mensagem("Pedido já cadastrado.");
      if (edtNovo->CanFocus()) SetActiveControl(edtNovo);
    }
  } catch (const Exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
  }
}

void TfmDuplicaPedido::NomeChange(TObject*) {
  auto nome = [](const char* raiz, const char* coluna, const char* chave, TEdit* e) {
    return Funcoes::consulta::Descricao(raiz, coluna, chave, Trim(e->Text()));
  };
  edtNomeCli->SetText(nome("ENTIDADE", "NOME", "CODCLI", edtCodCliente));
  edtFantasia->SetText(nome("ENTIDADE", "FANTASIA", "CODCLI", edtCodCliente));
  edtNomeRep->SetText(nome("REPRESEN", "NOME", "CODREP", edtCodRepres));
  edtNomeTrans->SetText(nome("TABTRAN", "NOME", "CODIGO", edtCodTrans));
  edtNomeRedes->SetText(nome("TABTRAN", "NOME", "CODIGO", edtRedespacho));
}

void TfmDuplicaPedido::edtCodClienteExit(TObject*) {
  const String cli = Trim(edtCodCliente->Text());
  if (cli.empty()) return;
  auto e = Abre("SELECT CODREP, TRANSPORTE, REDESP FROM " + TM("ENTIDADE") + " WHERE CODCLI = :C", {{"C", cli}}, 1);
  auto p = Abre("SELECT CODREP, TAB_TRANS, TAB_REDES FROM " + TM("PEDIDO") + " WHERE NUMERO = :N",
                {{"N", Trim(edtPedido->Text())}}, 1);
  TEdit* alvo[] = {edtCodRepres, edtCodTrans, edtRedespacho};
  for (int i = 0; i < 3; ++i) {
    String v = e.empty() ? String() : Trim(Texto(e[0][i]));
    if (v.empty() && !p.empty()) v = Trim(Texto(p[0][i]));
    alvo[i]->SetText(v);
  }
  NomeChange(nullptr);
}

void TfmDuplicaPedido::edtVen_FaturaExit(TObject*) {
  if (edtVen_Fatura->Date() != 0 && Trunc(edtVen_Fatura->Date()) < Trunc(DtEmissao->Date())) {
    Mensagem("Data de fatura não pode ser menor que a data de emissão.");
    if (edtVen_Fatura->CanFocus()) SetActiveControl(edtVen_Fatura);
  }
}

void TfmDuplicaPedido::EdtEntregaExit(TObject*) {
  if (EdtEntrega->Date() != 0 && Trunc(EdtEntrega->Date()) < Trunc(DtEmissao->Date())) {
    Mensagem("Data de entrega não pode ser menor que a data de emissão.");
    if (EdtEntrega->CanFocus()) SetActiveControl(EdtEntrega);
    return;
  }
  bAlteraEntregaItem = false;
  if (TemLinha("SELECT NUMERO FROM " + TM("PED_ITEN") + " WHERE NUMERO = :N AND (DT_ENTREGA IS NULL OR DT_ENTREGA <> :D)",
               {{"N", Trim(edtPedido->Text())}, {"D", Variant::FromDate(Trunc(EdtEntrega->Date()))}}) &&
      Mensagem("Deseja atualizar a data de entrega em todos os itens do pedido?", MB_YESNO | MB_ICONQUESTION) == IDYES)
    bAlteraEntregaItem = true;
  if (EdtPedCli->CanFocus()) SetActiveControl(EdtPedCli);
}

void TfmDuplicaPedido::CbBaixaClick(TObject*) {
  if (CbBaixa->Checked()) {
    CbExpedicao->SetChecked(false);
    CbExpedicao->SetEnabled(false);
  } else {
    if (sParamFAT60 != "S") CbExpedicao->SetChecked(false);
    CbExpedicao->SetEnabled(sParamFAT60 == "S");
  }
}

void TfmDuplicaPedido::Zera(const String& codigo) {
  const int atual = TbItens->RecNo();
  ++suspenso_;
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
    if (!codigo.empty() && TbItens->FieldByName("CODIGO")->AsString() != codigo) continue;
    TbItens->Edit();
    TbItens->FieldByName("QTDE")->SetAsFloat(0);
    TbItens->Post();
  }
  if (atual > 0) TbItens->SetRecNo(atual);
  --suspenso_;
  Totais();
}

void TfmDuplicaPedido::ZerarQuantidades1Click(TObject*) { Zera({}); }

void TfmDuplicaPedido::ZerarQuantidadedoProduto1Click(TObject*) {
  if (!TbItens->IsEmpty()) Zera(TbItens->FieldByName("CODIGO")->AsString());
}

void TfmDuplicaPedido::BitBtn2Click(TObject*) { Close(); }

void TfmDuplicaPedido::BitBtn1Click(TObject*) {
  const String origem = Trim(edtPedido->Text());
  if (TbItens->IsEmpty()) {
    Mensagem("Atenção. Nenhum pedido carregado para ser duplicado.");
    return;
  }
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  const String sufixo = Sufixo();
  if (!EmpresaPermitida(sufixo)) {
    Mensagem("Usuário sem acesso à empresa " + sufixo + ".");
    return;
  }
  const String locado = Trim(Primeiro("SELECT LOCADO FROM " + TM("PEDIDO") + " WHERE NUMERO = :N", {{"N", origem}}));
  if (!locado.empty() && locado != "0") {
    Mensagem("Pedido em alteracão por " + locado + ". Tente novamente mais tarde.");
    if (edtPedido->CanFocus()) SetActiveControl(edtPedido);
    return;
  }
  if (CbBaixa->Checked()) {
    if (TemLinha("SELECT NUMERO FROM " + TM("PED_RESERVA") + " WHERE NUMERO = :N AND QTDE > 0", {{"N", origem}})) {
      Mensagem("Impossível baixar pedido original. Pedido possui reserva.");
      return;
    }
    if (TemLinha("SELECT NUMERO FROM " + TM("PEDIDO3") + " WHERE NUMERO = :N AND QTDE > 0", {{"N", origem}})) {
      Mensagem("Impossível baixar pedido original. Pedido possui expedição.");
      return;
    }
  }
  const String trans = Trim(edtCodTrans->Text());
  if (!trans.empty() && !TemLinha("SELECT CODIGO FROM " + TM("TABTRAN") +
                                      " WHERE CODIGO = :C AND (ATIVO IS NULL OR ATIVO <> 'N')",
                                  {{"C", trans}})) {
    Mensagem("Transportadora Inválida.");
    return;
  }
  if (Trim(Primeiro("SELECT ATIVO FROM " + TM("REPRESEN") + " WHERE CODREP = :C", {{"C", Trim(edtCodRepres->Text())}})) ==
      "N") {
    Mensagem("Representante Inativo, Impossível Continuar.", MB_ICONQUESTION);
    if (edtCodRepres->CanFocus()) SetActiveControl(edtCodRepres);
    return;
  }
  const bool packs = sParamVEN130 == "S";
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
    const double q = TbItens->FieldByName("QTDE")->AsFloat(), saldo = TbItens->FieldByName("SALDO")->AsFloat();
    const int pk = TbItens->FieldByName("QTDE_PACKS")->AsInteger();
    if (q > saldo + 1e-9) {
      Mensagem("Quantidade maior que a disponível no pedido.");
      return;
    }
    if (packs && pk > 1) {
      if (std::fabs(q / pk - std::round(q / pk)) > 1e-9) {
        Mensagem("Quantidade de Packs não é Divisor da Quantidade Pendente.");
        return;
      }
      if (CbBaixa->Checked()) {
        const double disp =
            Numero(Abre("SELECT QTDE_PACKS FROM " + TM("PED_ITEN") +
                            " WHERE NUMERO = :N AND CODIGO = :C AND COR = :K AND TAM = :T",
                        {{"N", origem}, {"C", TbItens->FieldByName("CODIGO")->AsString()},
                         {"K", TbItens->FieldByName("COR")->AsString()}, {"T", TbItens->FieldByName("TAM")->AsString()}},
                        1)
                       .at(0)
                       .at(0));
        if (disp < pk) {
          Mensagem("Quantidade de Packs maior que a disponível no pedido.");
          return;
        }
        if (disp == pk && q < saldo) {
          Mensagem("Quantidade de Packs deste item deve ser diferente da disponível no pedido.");
          return;
        }
      }
    }
  }
  const String novo = Trim(edtNovo->Text());
  if (novo.empty()) {
    Mensagem("Número do novo Pedido inválido.");
    return;
  }
  const String soma = cbGeraQtd->Checked() ? "SUM(QTDE)" : "SUM(QTDE + QTDE_F)";
  if (Numero(Abre("SELECT " + soma + " FROM " + TM("PED_ITEN") + " WHERE NUMERO = :N", {{"N", origem}}, 1).at(0).at(0)) <=
      0) {
    Mensagem("Impossível duplicar pedido original. Pedido sem quantidades.");
    return;
  }
  try {
    Grava(origem, novo);
  } catch (const ERecusa& e) {
    Mensagem(e.what());
    return;
  } catch (const Exception& e) {
    Mensagem(e.what(), MB_ICONERROR);
    return;
  }
  Mensagem("Pedido duplicado para o número: " + novo + ".");
  FPedidoNovo = novo;
  edtNovo->SetText("");
  if (edtPedido->CanFocus()) SetActiveControl(edtPedido);
}

namespace {

// Copies the rows read into the table, the named columns taking the given values.
void Insere(const String& tabela, const Funcoes::consulta::TLinhasColunas& origem,
            const std::function<void(std::map<String, Variant>&, const std::vector<Variant>&)>& valores) {
  String colunas, marcas;
  for (size_t i = 0; i < origem.colunas.size(); ++i) {
    colunas += (i ? "," : "") + origem.colunas[i];
    marcas += (i ? ",:P" : ":P") + std::to_string(i);
  }
  const String sql = "INSERT INTO " + tabela + " (" + colunas + ") VALUES (" + marcas + ")";
  for (const auto& linha : origem.linhas) {
    std::map<String, Variant> troca;
    valores(troca, linha);
    Parametros p;
    for (size_t i = 0; i < origem.colunas.size(); ++i) {
      auto it = troca.find(UpperCase(origem.colunas[i]));
      p.emplace_back("P" + std::to_string(i), it != troca.end() ? it->second : linha[i]);
    }
    Executa(sql, p);
  }
}

int Coluna(const Funcoes::consulta::TLinhasColunas& t, const char* nome) {
  for (size_t i = 0; i < t.colunas.size(); ++i)
    if (UpperCase(t.colunas[i]) == nome) return int(i);
  return -1;
}

}  // namespace

void TfmDuplicaPedido::Grava(const String& origem, const String& novo) {
  std::map<TChave, std::pair<double, int>> grade;
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
    const double q = TbItens->FieldByName("QTDE")->AsFloat();
    grade[{TbItens->FieldByName("ORDEM")->AsInteger(), TbItens->FieldByName("CODIGO")->AsString(),
           TbItens->FieldByName("COR")->AsString(), TbItens->FieldByName("TAM")->AsString()}] = {
        cbGeraQtd->Checked() ? q : q + TbItens->FieldByName("QTDE_FAT")->AsFloat(),
        TbItens->FieldByName("QTDE_PACKS")->AsInteger()};
  }
  const Parametros pn{{"N", origem}};
  TVXOperacao op(*Tabela->IBDatabase);
  if (TemLinha("SELECT NUMERO FROM " + Destino("PEDIDO") + " WHERE NUMERO = :N", {{"N", novo}}))
    throw ERecusa("Pedido já cadastrado.");

  // header
  auto cab = AbreComColunas("SELECT * FROM " + TM("PEDIDO") + " WHERE NUMERO = :N", pn);
  const String repOrigem = cab.linhas.empty() ? String() : Trim(Texto(cab.linhas[0][Coluna(cab, "CODREP")]));
  const String rep = Trim(edtCodRepres->Text());
  auto data = [](TVXDateEdit* e) { return e->Date() == 0 ? Variant() : Variant::FromDate(Trunc(e->Date())); };
  Insere(Destino("PEDIDO"), cab, [&](std::map<String, Variant>& v, const std::vector<Variant>&) {
    v["NUMERO"] = novo;
    v["CODCLI"] = Trim(edtCodCliente->Text());
    v["CODREP"] = rep;
    v["TAB_TRANS"] = Trim(edtCodTrans->Text());
    v["TAB_REDES"] = Trim(edtRedespacho->Text());
    v["BLOQUEIO"] = sRepresentanteUsuario.empty() ? Funcoes::BuscaParametro("VEN", 160) : String("0");
    v["FINANCEIRO"] = Funcoes::BuscaParametro("VEN", 210);
    v["DT_EMISSAO"] = data(DtEmissao);
    v["ENTREGA"] = data(EdtEntrega);
    v["DT_FATURA"] = data(edtVen_Fatura);
    v["PED_CLI"] = Trim(EdtPedCli->Text());
    v["ART_CLI"] = Trim(EdtArtCli->Text());
    v["RIS"] = Trim(EdtRis->Text());
    v["NOTA"] = String();
    v["ID_TRANSACAO"] = String();
    v["DTDIGITA"] = Variant::FromDate(Date());
    v["LOCADO"] = String("0");
  });

  // items
  auto itens = AbreComColunas("SELECT * FROM " + TM("PED_ITEN") + " WHERE NUMERO = :N", pn);
  const int cOrdem = Coluna(itens, "ORDEM"), cCod = Coluna(itens, "CODIGO"), cCor = Coluna(itens, "COR"),
            cTam = Coluna(itens, "TAM");
  Insere(Destino("PED_ITEN"), itens, [&](std::map<String, Variant>& v, const std::vector<Variant>& l) {
    auto it = grade.find({int(Numero(l[cOrdem])), Texto(l[cCod]), Texto(l[cCor]), Texto(l[cTam])});
    const double q = it == grade.end() ? 0 : it->second.first;
    v["NUMERO"] = novo;
    v["QTDE"] = q;
    v["QTDE_ORIG"] = q;
    v["QTDE_F"] = 0.0;
    v["QTDE_C"] = 0.0;
    v["QTDE_PACKS"] = it == grade.end() ? 0 : it->second.second;
    if (bAlteraEntregaItem) v["DT_ENTREGA"] = data(EdtEntrega);
  });
  Executa("DELETE FROM " + Destino("PED_ITEN") + " WHERE NUMERO = :N AND QTDE = 0", {{"N", novo}});

  if (CbExpedicao->Checked()) {
    Insere(Destino("PEDIDO3"), AbreComColunas("SELECT * FROM " + TM("PEDIDO3") + " WHERE NUMERO = :N", pn),
           [&](std::map<String, Variant>& v, const std::vector<Variant>&) { v["NUMERO"] = novo; });
    Executa("UPDATE " + Destino("PEDIDO3") + " SET QTDE = QTDE + QTDE_F, QTDE_F = 0, NOTAFISCAL = '' WHERE NUMERO = :N",
            {{"N", novo}});
  }
  Insere(Destino("PEDIDO4"), AbreComColunas("SELECT * FROM " + TM("PEDIDO4") + " WHERE NUMERO = :N", pn),
         [&](std::map<String, Variant>& v, const std::vector<Variant>&) { v["NUMERO"] = novo; });
  Insere(Destino("PED_COM"), AbreComColunas("SELECT * FROM " + TM("PED_COM") + " WHERE NUMERO = :N", pn),
         [&](std::map<String, Variant>& v, const std::vector<Variant>&) { v["NUMERO"] = novo; });
  if (repOrigem != rep)
    Executa("UPDATE " + Destino("PED_COM") + " SET CODREP = :R WHERE NUMERO = :N AND CODREP = :O",
            {{"R", rep}, {"N", novo}, {"O", repOrigem}});

  if (CbBaixa->Checked()) {
    const bool packs = sParamVEN130 == "S";
    for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
      const int pk = TbItens->FieldByName("QTDE_PACKS")->AsInteger();
      Parametros p{{"Q", TbItens->FieldByName("QTDE")->AsFloat()},
                   {"N", origem},
                   {"O", TbItens->FieldByName("ORDEM")->AsInteger()},
                   {"C", TbItens->FieldByName("CODIGO")->AsString()},
                   {"K", TbItens->FieldByName("COR")->AsString()},
                   {"T", TbItens->FieldByName("TAM")->AsString()}};
      String set = "QTDE = QTDE - :Q";
      if (packs && pk > 1) {
        set += ", QTDE_PACKS = QTDE_PACKS - :PK";
        p.emplace_back("PK", pk);
      }
      Executa("UPDATE " + TM("PED_ITEN") + " SET " + set +
                  " WHERE NUMERO = :N AND ORDEM = :O AND CODIGO = :C AND COR = :K AND TAM = :T",
              p);
    }
  }
  auto sn = [](TCheckBox* c) { return String(c->Checked() ? "S" : "N"); };
  Funcoes::GeraLog("PEDIDO",
                   "DUPLICA PED. NUMERO " + origem + " P/ " + novo + " CHECK PEND.: " + sn(cbGeraQtd) +
                       " DUPLICA EXPED.: " + sn(CbExpedicao),
                   Funcoes::oplInclusao, novo, this);
  Funcoes::GeraLog("PEDIDO", "DESALOCAÇÃO DO PEDIDO " + novo, Funcoes::oplMovimentacao, novo, this);
}
