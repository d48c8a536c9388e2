#include "Funcoes/Inventario.h"

#include <algorithm>
#include <memory>

#include "Banco.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Negocio.h"
#include "VXDatabase.h"
#include "vcl/db.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

namespace Funcoes {

using namespace negocio;

namespace {

TVXDatabase& Db() { return DadosFuncoes().Database(); }

const char* const kDataVazia = "  /  /    ";

void AvisoGerar(const String& texto, unsigned icone) { vcl::UIDriver().MessageBox(texto, "Gerar Inventário", icone); }

// The sectors that take stock, as "code| description".
std::vector<String> SetoresInventario() {
  auto r = bd::Abre(Db(), "SELECT CODIGO, DESCRICAO FROM " + DBLocal("CADFLUXO") +
                              " WHERE INVENTARIO = 'S' ORDER BY CODIGO");
  std::vector<String> itens;
  for (auto& l : r.Linhas) itens.push_back(Txt(l[0]) + "| " + Txt(l[1]));
  return itens;
}

}  // namespace

bool TelaDadosInventario(String& Data, String& Setor, String& Conta, String& Fecha) {
  const std::vector<String> setores = SetoresInventario();
  std::unique_ptr<vcl::TForm> f(vcl::CreateForm<vcl::TForm>(nullptr));
  f->SetName("TelaDadosInventario");
  f->SetBorderStyle(vcl::bsDialog);
  f->SetPosition(vcl::poScreenCenter);
  f->SetCaption("Geração de Inventário");
  f->SetWidth(380);
  // Dialog units from the font, like the platform's input boxes.
  const int ux = std::max(1, f->Font().Size() * 7 / 10), uy = std::max(1, f->Font().Size() * 16 / 10);
  const int margem = 2 * ux, largura = 380 - 2 * margem, linha = uy * 3;
  int topo = uy;
  auto rotulo = [&](const char* nome, const char* texto) {
    auto* l = new vcl::TLabel(f.get());
    l->SetParent(f.get());
    l->SetName(nome);
    l->SetCaption(texto);
    l->SetBounds(margem, topo, largura, uy);
    topo += uy + 2;
  };

  rotulo("LblData", "Data");
  auto* data = new vcl::TMaskEdit(f.get());
  data->SetParent(f.get());
  data->SetName("EdData");
  data->SetEditMask("!99/99/9999;1; ");
  data->SetBounds(margem, topo, largura, 21);
  data->SetText(vcl::FormatDateTime("dd/mm/yyyy", vcl::Date()));
  data->SelectAll();
  topo += linha;

  rotulo("LblSetor", "Setor");
  auto* setor = new vcl::TComboBox(f.get());
  setor->SetParent(f.get());
  setor->SetName("CbSetor");
  setor->SetStyle(vcl::csDropDownList);
  for (auto& s : setores) setor->Items().Add(s);
  setor->SetBounds(margem, topo, largura, 21);
  setor->OnChange = &TEvento::ComboChange;
  topo += linha;

  rotulo("LblConta", "Conta");
  auto* conta = new vcl::TEdit(f.get());
  conta->SetParent(f.get());
  conta->SetName("EdConta");
  conta->SetBounds(margem, topo, largura, 21);
  topo += linha;

  auto* fecha = new vcl::TCheckBox(f.get());
  fecha->SetParent(f.get());
  fecha->SetName("CkFecha");
  fecha->SetCaption("Fecha Inventário");
  fecha->SetBounds(margem, topo, largura, 17);
  topo += linha;

  auto botao = [&](const char* nome, const char* texto, int esquerda, vcl::TModalResult r) {
    auto* b = new vcl::TButton(f.get());
    b->SetParent(f.get());
    b->SetName(nome);
    b->SetCaption(texto);
    b->SetModalResult(r);
    b->SetBounds(esquerda, topo, 75, 25);
    return b;
  };
  botao("BtnOK", "&OK", 380 / 2 - 80, vcl::mrOk)->SetDefault(true);
  botao("BtnCancelar", "&Cancelar", 380 / 2 + 5, vcl::mrCancel)->SetCancel(true);
  f->SetHeight(topo + 25 + uy * 2);
  f->SetActiveControl(data);

  // The change handler finds the list and the account edit through these.
  struct Liga {
    Liga(vcl::TComboBox* c, vcl::TEdit* e) { ComboSetor = c, EditConta = e; }
    ~Liga() { ComboSetor = nullptr, EditConta = nullptr; }
  } liga(setor, conta);
  if (f->ShowModal() != vcl::mrOk) return false;
  Data = data->Text();
  const String s = setor->Text();
  const auto barra = s.find('|');
  Setor = barra == String::npos ? s : s.substr(0, barra);
  Conta = conta->Text();
  Fecha = fecha->Checked() ? "S" : "N";
  return true;
}

void GeraInventario(const String& CODIGO, const String& COR, const String& TAM, const String& LOTE,
                    const String& DEPOSITO, const String& DESCRICAO, const String& UNIDADE, const String& CODCLI,
                    const String& QTDE, const String& PRECO, const String& IND_PROP, vcl::TDataSet& Dados,
                    const String& PARTE) {
  String empresa = BuscaParametro("FAC", 80);
  if (vcl::Trim(empresa).empty()) empresa = "00000";
  String data, setor, conta, fecha;
  if (!TelaDadosInventario(data, setor, conta, fecha)) return;
  setor = vcl::Trim(setor);
  if (setor.empty()) {
    AvisoGerar("Setor do inventário inválido.", vcl::MB_ICONINFORMATION);
    return;
  }
  if (data == kDataVazia) {
    AvisoGerar("Data do inventário inválida.", vcl::MB_ICONINFORMATION);
    return;
  }
  const vcl::TDateTime dia = vcl::StrToDate(vcl::Trim(data));  // a partly filled date raises
  const vcl::Variant diaSql = vcl::Variant::FromDate(dia);
  TVXDatabase& db = Db();
  const String tabela = DBLocal("INVENTARIO");
  const bd::Parametros chave{{"D", diaSql}, {"S", setor}};
  if (!bd::Abre(db, "SELECT 1 FROM " + tabela + " WHERE DT_MES = :D AND SETOR = :S", chave, 1).Vazio() &&
      vcl::UIDriver().MessageBox("Inventário já gerado para o dia " + data + " no setor " + setor +
                                     ". Deseja substituir?",
                                 "Gerar Inventário", vcl::MB_YESNO | vcl::MB_ICONQUESTION) != vcl::IDYES)
    return;
  // With nothing to write the earlier stock-take stays as it is.
  if (Dados.IsEmpty()) return;

  String numero;
  {
    TVXOperacao op(db);
    bd::Executa(db, "DELETE FROM " + tabela + " WHERE DT_MES = :D AND SETOR = :S", chave);
    numero = Proximo("INVENTARIO", "LANCAMENTO", 6);
    GeraLog("INVENTARIO", "GERACAO INVENTARIO, DATA " + data + ", SETOR " + setor + ", FECHA INV " + fecha,
            oplInclusao, numero);
    const String insere = "INSERT INTO " + tabela +
                          " (LANCAMENTO,CODIGO,DESCRICAO,UNIDADE,COR,QTDE,DT_MES,DEPOSITO,LOTE,"
                          "SETOR,PRECO,TAM,VALOR,USUARIO,CODCLI,IND_PROP,CONTA,PARTE) VALUES "
                          "(:LANCAMENTO,:CODIGO,:DESCRICAO,:UNIDADE,:COR,:QTDE,:DT_MES,:DEPOSITO,:LOTE,"
                          ":SETOR,:PRECO,:TAM,:VALOR,:USUARIO,:CODCLI,:IND_PROP,:CONTA,:PARTE)";
    auto texto = [&](const String& coluna) { return Dados.FieldByName(coluna)->AsString(); };
    for (Dados.First(); !Dados.Eof(); Dados.Next()) {
      String indicador = vcl::Trim(texto(IND_PROP)), dono = vcl::Trim(texto(CODCLI));
      if (indicador.empty() || dono.empty() || (dono == empresa && indicador == "1")) indicador = "0", dono = "";
      const String tam = TAM.empty() ? String("0") : texto(TAM);
      const String parte = PARTE.empty() ? String("00") : texto(PARTE);
      const String deposito = DEPOSITO.empty() ? String("0000") : texto(DEPOSITO);
      const double qtde = Dados.FieldByName(QTDE)->AsFloat();
      const double preco = Dados.FieldByName(PRECO)->AsFloat();
      const String codigo = texto(CODIGO), cor = texto(COR), lote = texto(LOTE), descricao = texto(DESCRICAO),
                   unidade = texto(UNIDADE);
      if (qtde <= 0) continue;
      bd::Executa(db, insere,
                  {{"LANCAMENTO", numero}, {"CODIGO", codigo}, {"DESCRICAO", descricao}, {"UNIDADE", unidade},
                   {"COR", cor}, {"QTDE", qtde}, {"DT_MES", diaSql}, {"DEPOSITO", deposito}, {"LOTE", lote},
                   {"SETOR", setor}, {"PRECO", preco}, {"TAM", tam}, {"VALOR", qtde * preco},
                   {"USUARIO", vUsuario}, {"CODCLI", dono}, {"IND_PROP", indicador}, {"CONTA", conta},
                   {"PARTE", parte}});
    }
    if (fecha == "S")
      bd::Executa(db, "UPDATE EMPRESA SET EMP_DTINV = :D WHERE EMP_PAT = :P",
                  {{"D", diaSql}, {"P", vcl::Trim(DadosFuncoes().EmpPat())}});
    db.CommitRetaining();
  }
  AvisoGerar("Inventário gerado com sucesso! Lançamento " + numero, vcl::MB_ICONWARNING);
}

}  // namespace Funcoes
