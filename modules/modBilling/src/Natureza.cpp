#include "Natureza.h"

#include "Funcoes/Acesso.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "VXDBGrid.h"
#include "Pesquisa.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

const TCadastroMembro kNatureza{
    .Tabela = "tbNatureza",
    .Raiz = "NATUREZA",
    .Chave = "NATUREZA",
    .EdChave = "DBEdit1",
    .EdAlterar = "DBEdit2",
    .GradeIncluir = true,
    .Duplicada = "Já existe Este Código Cadastrado.",
    .PrendeChaveVazia = false,
    .LogTela = "NATUREZA",
    .LogExclusao = "EXCLUSAO DA NATUREZA ",
    .Referencias = {{"NOTA", "NATUREZA", "Natureza está sendo usada na Nota de Saída. Impossível Excluir."},
                    {"NOTA_ENTRA", "NATUREZA", "Natureza está sendo usada na Nota de Entrada. Impossível Excluir."},
                    {"ENTIDADE", "NATUREZA", "Natureza está sendo usada no Cliente. Impossível Excluir."}},
    .Relatorio = "WNatureza",
};

// The kinds of the list "Tipo", in its order: the stored letter is the caption's first letter.
const char kTipos[] = "VDRCASBI";

// A code edit of another table: its column, the description box, the table, key and description
// columns, the tax the code must be of ("" any), its search button and the refusal of a code the
// table lacks ("" none).
struct CodigoFiscal {
  const char *edit, *campo, *descricao, *raiz, *chave, *retorno, *tipo, *pesquisa, *mensagem;
};

const CodigoFiscal kCodigos[] = {
    {"EdtCla", "CLAFIS", "EdtDescCla", "TABFIS", "CODIGO", "DESCRICAO", "", "PqClaFis", "Classificação Fiscal inválida."},
    {"EdtCodTrib", "CLATRIB", "EdtDescTrib", "TABTRI", "CODIGO", "DESCRICAO", "IC", "PqTabTri",
     "Tributação de ICMS inválida."},
    {"EdtCodTribIPI", "TRIB_IPI", "EdtDescTribIPI", "TABTRI", "CODIGO", "DESCRICAO", "IP", "PqTribIPI",
     "Tributação de IPI inválida."},
    {"EdtCodPis", "TRIB_PIS", "EdtDescPis", "TABTRI", "CODIGO", "DESCRICAO", "PI", "PqTribPis",
     "Tributação de PIS inválida."},
    {"EdtCodCofins", "TRIB_COFINS", "EdtDescCofins", "TABTRI", "CODIGO", "DESCRICAO", "CO", "PqTribCofins",
     "Tributação de COFINS inválida."},
    {"EdtCodConta", "NAT_CONT", "EdtDescConta", "NAT_CONTA", "CODIGO", "DESCRICAO", "", "PqConta", ""},
    {"EdtCodSped", "CODSPED", "EdtDescSped", "TABSPED", "CODIGO", "DESCRICAO", "", "PqSped", "Código SPED inválido."},
};

const CodigoFiscal* Codigo(const TComponent* c) {
  for (const CodigoFiscal& x : kCodigos)
    if (c && (SameText(c->Name(), x.edit) || SameText(c->Name(), x.pesquisa))) return &x;
  return nullptr;
}

// The code's key columns as bound pairs: the code, and its tax when the table keeps one per tax.
std::vector<std::pair<String, String>> Chaves(const CodigoFiscal& x, const String& codigo) {
  std::vector<std::pair<String, String>> c{{x.chave, codigo}};
  if (*x.tipo) c.emplace_back("TIPO", x.tipo);
  return c;
}

String Descricao(const CodigoFiscal& x, const String& codigo) {
  if (codigo.empty()) return String();
  String sql = "SELECT " + String(x.retorno) + " FROM " + Funcoes::DBLocal(x.raiz) + " WHERE " + x.chave + " = :C";
  Funcoes::consulta::Parametros p{{"C", codigo}};
  if (*x.tipo) {
    sql += " AND TIPO = :T";
    p.emplace_back("T", String(x.tipo));
  }
  return Funcoes::consulta::Primeiro(sql, p);
}

String Letra(const TCheckBox* c) { return c->Checked() ? "S" : "N"; }

bool Digito(char c) { return c >= '0' && c <= '9'; }

}  // namespace

VX_LAYOUT_INHERITED(TfmNatureza, TfmCadastro,
                    VX_MEMBERS(CbIPIBaseICMS, CbFreteBaseICMS, CbSomaDespesa, CbIPIBasePICO, CbDespBasePICO,
                               CbICMSBasePICO, CbAntecipa, CbTpBase, CbDupli, BtDuplicar)
                        VX_HANDLERS(DBEdit1Change, CbAntecipaChange, BtDuplicarClick, EdtCodAjusteExit, CodigoChange,
                                    CodigoExit, PqCodigoFechaPesquisa))

TfmNatureza::TfmNatureza(TComponent* AOwner) : TfmCadastro(AOwner, kNatureza) { LoadLayout(this); }

void TfmNatureza::MostraBases(const String& icms, const String& pico) {
  CbIPIBaseICMS->SetChecked(Copy(icms, 1, 1) == "S");
  CbFreteBaseICMS->SetChecked(Copy(icms, 2, 1) == "S");
  CbSomaDespesa->SetChecked(Copy(icms, 4, 1) != "N");  // a shorter value shows it checked
  CbIPIBasePICO->SetChecked(Copy(pico, 1, 1) == "S");
  CbDespBasePICO->SetChecked(Copy(pico, 2, 1) == "S");
  CbICMSBasePICO->SetChecked(Copy(pico, 3, 1) == "S");
}

void TfmNatureza::MostraTipo() {
  const String tipo = UpperCase(Trim(Dados()->FieldByName("TIPO")->AsString()));
  int i = -1;
  for (int k = 0; tipo.size() == 1 && kTipos[k]; ++k)
    if (tipo[0] == kTipos[k]) i = k;
  CbAntecipa->SetItemIndex(i);
}

// The code shown changed: outside an insert the stored base columns set the boxes; the kind list
// follows the row in every state.
void TfmNatureza::DBEdit1Change(TObject* Sender) {
  if (!Dados()) return;
  if (Dados()->State() != dsInsert) {
    const String codigo = Trim(static_cast<TCustomEdit*>(Sender)->Text());
    const auto l = Funcoes::consulta::Abre("SELECT COMP_BASE_ICMS, COMP_BASE_PICO FROM " + Funcoes::DBLocal("NATUREZA") +
                                               " WHERE NATUREZA = :N",
                                           {{"N", codigo}}, 1);
    if (!l.empty()) MostraBases(Funcoes::consulta::Texto(l[0][0]), Funcoes::consulta::Texto(l[0][1]));
  }
  MostraTipo();
}

void TfmNatureza::CbAntecipaChange(TObject*) {
  if (!Dados() || !EmEntrada()) return;
  const int i = CbAntecipa->ItemIndex();
  Dados()->FieldByName("TIPO")->SetAsString(i >= 0 ? UpperCase(Copy(CbAntecipa->Items().Strings(i), 1, 1)) : String());
}

void TfmNatureza::NovoRegistro() {
  TDataSet* d = Dados();
  d->FieldByName("PIS_COFINS")->SetAsString("S");
  d->FieldByName("ICMS")->SetAsString("1");
  d->FieldByName("IPI")->SetAsString("1");
  d->FieldByName("ATIVO")->SetAsString("S");
  CbAntecipa->SetItemIndex(-1);
}

void TfmNatureza::CompoeBases() {
  Dados()->FieldByName("COMP_BASE_ICMS")
      ->SetAsString(Letra(CbIPIBaseICMS) + Letra(CbFreteBaseICMS) + "N" + Letra(CbSomaDespesa));
  Dados()->FieldByName("COMP_BASE_PICO")->SetAsString(Letra(CbIPIBasePICO) + Letra(CbDespBasePICO) + Letra(CbICMSBasePICO));
}

bool TfmNatureza::Valida() {
  TDataSet* d = Dados();
  auto recusa = [this](const char* texto, const char* foco) {
    Mensagem(texto, MB_ICONERROR);
    Foca(foco);
    return false;
  };
  if (Trim(d->FieldByName("NATUREZA")->AsString()).empty()) return recusa("Código da natureza não pode ser vazio.", "DBEdit1");
  if (Trim(d->FieldByName("DESCRICAO")->AsString()).empty())
    return recusa("Descrição da natureza não pode ser vazio.", "DBEdit2");
  const String base = Copy(d->FieldByName("TP_BASE")->AsString(), 1, 1);
  if (base != "1" && base != "2") return recusa("Defina se a natureza é entrada ou saída.", "CbTpBase");
  if (Trim(d->FieldByName("DUPLI")->AsString()).empty())
    return recusa("Defina se a natureza de operação irá gerar duplicata no faturamento.", "CbDupli");
  if (CbAntecipa->ItemIndex() < 0) return recusa("Defina o Tipo da Natureza.", "CbAntecipa");
  CompoeBases();
  return true;
}

// A code already stored is logged as its alteration (a new row with that code then fails on the key).
Funcoes::TOperacaoLog TfmNatureza::OperacaoConfirma(bool) {
  return Funcoes::ExisteChave("NATUREZA", "NATUREZA", Dados()->FieldByName("NATUREZA")->AsString())
             ? Funcoes::oplAlteracao
             : Funcoes::oplInclusao;
}

String TfmNatureza::TextoLog(Funcoes::TOperacaoLog op, const String& chave) {
  if (op == Funcoes::oplExclusao) return TfmCadastro::TextoLog(op, chave);
  TDataSet* d = Dados();
  auto campo = [d](const char* c) { return d->FieldByName(c)->AsString(); };
  auto* aliquota = static_cast<TCustomEdit*>(FindComponent("EdtAliquota"));
  return String(op == Funcoes::oplAlteracao ? "ALTERACAO DA NATUREZA " : "INCLUSAO DA NATUREZA ") + chave +
         " ALIQ. ICMS: " + aliquota->Text() + " MOV. EST.: " + campo("MOV_EST") + " TIPO: " + campo("TIPO") +
         " REGRA TRIB.: " + campo("SUBST_TRIB") + " GERA DUP.: " + campo("DUPLI") + " ATIVO: " + campo("ATIVO") +
         " CONS. FINAL: " + campo("CONS_FINAL");
}

// A new nature from the current one: every column but the code, the boxes and the kind.
void TfmNatureza::BtDuplicarClick(TObject*) {
  TDataSet* d = Dados();
  if (!d || EmEntrada()) return;
  if (!Funcoes::Acessa(ClassName(), 'A', "0")) return;
  static const char* const kColunas[] = {"CFOP",        "DESCRICAO",  "CLAFIS",     "CLATRIB",   "TRIB_IPI",
                                         "TRIB_PIS",    "TRIB_COFINS", "CODSPED",   "COD_AJ_SPED", "NAT_CONT",
                                         "COMPLEMENTO", "MENSAGEM",   "ALIQUOTA",   "ALIQ_PIS",  "ALIQ_COFINS",
                                         "DUPLI",       "TP_BASE",    "PIS_COFINS", "ICMS",      "IPI",
                                         "ATIVO",       "SUBST_TRIB", "CONS_FINAL", "MOV_EST"};
  std::vector<std::pair<const char*, Variant>> valores;
  for (const char* c : kColunas) valores.emplace_back(c, d->FieldByName(c)->Value());
  const bool caixas[] = {CbIPIBaseICMS->Checked(), CbFreteBaseICMS->Checked(), CbSomaDespesa->Checked(),
                         CbIPIBasePICO->Checked(), CbDespBasePICO->Checked(),  CbICMSBasePICO->Checked()};
  const int tipo = CbAntecipa->ItemIndex();
  Bar_Confirma(true);
  DBGrid1->SetEnabled(false);
  d->Append();
  for (const auto& [c, v] : valores) d->FieldByName(c)->SetValue(v);
  TCheckBox* const boxes[] = {CbIPIBaseICMS, CbFreteBaseICMS, CbSomaDespesa, CbIPIBasePICO, CbDespBasePICO, CbICMSBasePICO};
  for (int i = 0; i < 6; ++i) boxes[i]->SetChecked(caixas[i]);
  CbAntecipa->SetItemIndex(tipo);
  CbAntecipaChange(CbAntecipa);
  CompoeBases();
  Foca("DBEdit1");
}

// Two letters and eight digits; each failure tells its rule and gives the focus back.
void TfmNatureza::EdtCodAjusteExit(TObject* Sender) {
  if (!Dados() || !EmEntrada() || FocusTarget() == SbDesistir) return;
  auto* edit = static_cast<TCustomEdit*>(Sender);
  const String valor = Trim(edit->Text());
  if (valor.empty()) return;
  const char* erro = nullptr;
  if (valor.size() != 10) erro = "Código de Ajuste deve ter exatamente 10 posições.";
  else if (Digito(valor[0]) || Digito(valor[1])) erro = "Código de Ajuste nas posições 1 e 2 deve conter somente letras.";
  else {
    for (size_t i = 2; i < 10 && !erro; ++i)
      if (!Digito(valor[i])) erro = "Código de Ajuste da posição 3 a 10 deve conter somente números.";
  }
  if (!erro) return;
  Mensagem(erro, MB_ICONINFORMATION);
  if (edit->CanFocus() && FocusTarget() != SbConfirmar) SetActiveControl(edit);
}

void TfmNatureza::CodigoChange(TObject* Sender) {
  const CodigoFiscal* x = Codigo(static_cast<TComponent*>(Sender));
  if (!Dados() || !x) return;
  auto* descricao = static_cast<TCustomEdit*>(FindComponent(x->descricao));
  descricao->SetText(Descricao(*x, Trim(static_cast<TCustomEdit*>(Sender)->Text())));
}

// Leaving a code the table lacks tells so and gives the focus back; it does not block the confirm.
void TfmNatureza::CodigoExit(TObject* Sender) {
  const CodigoFiscal* x = Codigo(static_cast<TComponent*>(Sender));
  if (!Dados() || !x || !*x->mensagem || !EmEntrada() || FocusTarget() == SbDesistir) return;
  auto* edit = static_cast<TCustomEdit*>(Sender);
  const String codigo = Trim(edit->Text());
  if (codigo.empty() || Funcoes::ExisteChaves(x->raiz, Chaves(*x, codigo))) return;
  Mensagem(x->mensagem, MB_ICONINFORMATION);
  if (edit->CanFocus() && FocusTarget() != SbConfirmar) SetActiveControl(edit);
}

void TfmNatureza::PqCodigoFechaPesquisa(TObject* Sender) {
  const CodigoFiscal* x = Codigo(static_cast<TComponent*>(Sender));
  if (!x || !EmEntrada()) return;
  Dados()->FieldByName(x->campo)->SetAsString(static_cast<TPesquisa*>(Sender)->RetornoPesquisa(x->chave).AsString());
}

void TfmNatureza::MostraRegistro() {
  DBEdit1Change(FindComponent("DBEdit1"));
  for (const CodigoFiscal& x : kCodigos) CodigoChange(FindComponent(x.edit));
}
