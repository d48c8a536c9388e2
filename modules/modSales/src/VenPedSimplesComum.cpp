#include "VenPedSimplesComum.h"

#include "Funcoes/Banco.h"
#include "Funcoes/Login.h"
#include "Tabela.h"
#include "VXCurrencyEdit.h"
#include "VXDateEdit.h"
#include "VenPedSimples.h"
#include "vcl/dbgrids.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace vendas {

String Texto(const Variant& v) { return v.IsNull() ? String() : v.AsString(); }

double Numero(const Variant& v) {
  if (v.IsNull()) return 0;
  try {
    return v.AsFloat();
  } catch (const std::exception&) {
    return 0;
  }
}

double Num(const TEdit* e) { return TVXCustomCurrEdit::TextToNumber(e->Text()); }

String Valor2(double v) { return FormatFloat("0.00", v); }

void PoeData(TVXDateEdit* e, const Variant& v) {
  if (v.IsNull() || v.AsDateTime() < 1)
    e->SetText(TVXDateEdit::MascaraVazia);
  else
    e->SetDate(v.AsDateTime());
}

bool DataDe(const TVXDateEdit* e, TDateTime& d) { return TVXDateEdit::TextoEhData(e->Text(), &d); }

int IndiceSituacao(const String& valor) {
  int64_t i = -1;
  return TryStrToInt(Trim("0" + valor), i) && i >= 0 && i <= 2 ? int(i) : -1;
}

int IndiceFreteParametro(const String& valor) {
  if (valor == "C") return 0;
  if (valor == "T") return 2;
  if (valor == "S") return 3;
  return 1;
}

String RepresentanteDoUsuario() {
  auto r = Funcoes::bd::Abre(*Tabela->IBDatabase, "SELECT CODREP FROM ACESSO_USUARIOS WHERE CODIGO = :CODIGO",
                             {{"CODIGO", Funcoes::vUsuarioCodigo}}, 1);
  return r.Vazio() ? String() : Trim(Texto(r.Linhas[0][0]));
}

TColumn* Coluna(TCustomDBGrid& grid, const String& campo) {
  for (int i = 0; i < grid.Columns().Count(); ++i)
    if (SameText(grid.Columns()[i]->FieldName(), campo)) return grid.Columns()[i];
  return nullptr;
}

void CriaItens(TfmVenPedSimples& f) {
  TClientDataSet& t = *f.TbItens;
  if (t.Active()) t.Close();
  t.FieldDefs().Clear();
  struct Def {
    const char* nome;
    TFieldType tipo;
    int tamanho;
  };
  const Def defs[] = {{"Ordem", ftInteger, 0},     {"Codigo", ftString, 16},     {"Descricao", ftString, 100},
                      {"Unidade", ftString, 4},    {"Cor", ftString, 6},         {"Qtde_PC", ftFloat, 0},
                      {"Qtde", ftFloat, 0},        {"Faturado", ftFloat, 0},     {"Preco", ftCurrency, 0},
                      {"Desconto", ftFloat, 0},    {"IPI", ftFloat, 0},          {"Comissao", ftFloat, 0},
                      {"Valor", ftFloat, 0},       {"Tipo", ftString, 1},        {"Qtde_Orig", ftFloat, 0},
                      {"PrecoLiq", ftCurrency, 0}, {"DescCor", ftString, 80},    {"Tam", ftString, 4},
                      {"Estoque", ftFloat, 0},     {"Saldo_Est", ftFloat, 0},    {"Observacao", ftString, 1024},
                      {"Custo", ftFloat, 0},       {"Perc_Marg", ftFloat, 0},    {"Peso", ftFloat, 0},
                      {"Val_ST", ftFloat, 0},      {"Dt_Entrega", ftDate, 0},    {"Peso_Br", ftFloat, 0},
                      {"Qtde_Canc", ftFloat, 0},   {"Qtde_Exp", ftFloat, 0},     {"CodEmb", ftString, 5},
                      {"Qtde_Pack", ftInteger, 0}, {"NrItem", ftInteger, 0},     {"Comp1", ftString, 80}};
  for (const Def& d : defs) t.FieldDefs().Add(d.nome, d.tipo, d.tamanho);
  t.CreateDataSet();
  for (const char* n : {"Preco", "PrecoLiq"})
    if (auto* c = dynamic_cast<TNumericField*>(t.FieldByName(n))) c->SetDisplayFormat("#,##0.0000#");
  if (auto* c = dynamic_cast<TNumericField*>(t.FieldByName("Valor"))) c->SetDisplayFormat("#,##0.00");
  t.FieldByName("Dt_Entrega")->SetEditMask("##/##/####");
}

}  // namespace vendas
