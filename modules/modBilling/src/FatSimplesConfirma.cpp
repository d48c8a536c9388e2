// "Confirmar" of the free invoice screen: the checks of the header and of every item, the number,
// then the lines, the accounting, the header, the receivables, the message lines, the referenced
// documents and the stock movements, written as one operation on the shared connection. A failure
// leaves nothing written, releases the number and keeps the entry on the screen.
#include <cmath>
#include <map>
#include <tuple>

#include "ClassesSis/Estoque.h"
#include "Contabil.h"
#include "FatComum.h"
#include "FatSimples.h"
#include "FuncaoFat.h"
#include "FuncaoFat/Empenho.h"
#include "FuncaoFat/Numeracao.h"
#include "FuncaoRec.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Estoque.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Receber.h"
#include "Funcoes/Sql.h"
#include "Funcoes/Telas.h"
#include "Tabela.h"
#include "VXCurrencyEdit.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "VXTable.h"
#include "vcl/db.h"
#include "vcl/grids.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;
using namespace fat;

namespace {

const char* const kTela = "FATURAMENTO GERAL";

Variant Data(TDateTime d) { return Variant::FromDate(std::floor(d)); }

TDateTime LeData(const String& s) {
  TDateTime d = 0;
  return TryStrToDate(Trim(s), d) ? d : 0;
}

std::vector<TRecordValues> Copia(TDataSet& d) {
  std::vector<TRecordValues> linhas;
  for (d.First(); !d.Eof(); d.Next()) {
    TRecordValues l;
    for (int i = 0; i < d.FieldCount(); ++i) l.push_back(d.Fields().Fields(i)->Value());
    linhas.push_back(std::move(l));
  }
  return linhas;
}

void Restaura(TClientDataSet& d, const std::vector<TRecordValues>& linhas) {
  d.EmptyDataSet();
  for (const auto& l : linhas) d.AppendRecordValues(l);
}

}  // namespace

void TfmFatSimples::btnConfirmaClick(TObject*) { ConfirmaNota(); }

// A weight or volume as typed ("1.234,500" reads 1234.5; empty reads 0); a text that is no number is
// refused with a message instead of being written as 0.
bool TfmFatSimples::LeNumero(TEdit* e, const char* nome, double& valor) {
  String s;
  for (char c : Trim(e->Text()))
    if (c != '.') s += c == ',' ? '.' : c;
  valor = 0;
  if (s.empty()) return true;
  const std::string a = s;
  char* fim = nullptr;
  valor = std::strtod(a.c_str(), &fim);
  if (fim && *fim == '\0' && std::isfinite(valor) && valor >= 0) return true;
  Mensagem(String(nome) + " inválido: \"" + Trim(e->Text()) + "\". Informe um número.");
  if (e->CanFocus()) SetActiveControl(e);
  return false;
}

bool TfmFatSimples::ConfirmaNota() {
  if (TbItens->State() == dsEdit || TbItens->State() == dsInsert) TbItens->Post();
  auto recusa = [&](const String& texto, TWinControl* foco) {
    if (!texto.empty()) Mensagem(texto);
    if (foco && foco->CanFocus()) SetActiveControl(foco);
    return false;
  };
  const TDateTime emissao = std::floor(dteGEmissao->Date());
  // 1-2. Accounting period and nature.
  if (Contabil::PeriodoConciliado(emissao, "CX")) return false;
  const String natureza = Trim(edtGNatureza->Text());
  auto rn = Abre("SELECT ATIVO, TIPO, DUPLI, TP_BASE FROM " + Funcoes::DBLocal("NATUREZA") + " WHERE NATUREZA = :N",
                 {{"N", natureza}}, 1);
  if (rn.empty()) return recusa("Natureza Inválida.", edtGNatureza);
  if (Trim(Texto(rn[0][0])) == "N") return recusa("Natureza inativa.", edtGNatureza);
  const String tipo = UpperCase(Trim(Texto(rn[0][1]))), tpBase = Trim(Texto(rn[0][3]));
  const bool dupli = tpBase != "2" && UpperCase(Trim(Texto(rn[0][2]))) == "S";
  if (TbNFeRef->State() == dsEdit || TbNFeRef->State() == dsInsert) TbNFeRef->Post();
  // 3. A return without its referenced document.
  if (tipo == "D" && TbNFeRef->IsEmpty() &&
      Application->MessageBox("Para devolver uma nota fiscal, é necessário informar um documento na aba Documentos "
                              "Referenciados.\r\nDeseja continuar? ",
                              "Faturamento", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
    return recusa("", edtDocto);
  // 4-6. Series, blocked customer, referenced documents.
  if (Trim(EdtSerie->Text()).empty()) return recusa("Preencha o campo da série da Nota Fiscal.", EdtSerie);
  const String cliente = Trim(edtGCodCliente->Text());
  if (dupli && Funcoes::ExisteChaves("ENTIDADE", {{"CODCLI", cliente}, {"BLOQUEIO", "S"}}))
    return recusa("Cliente Bloqueado.", edtGCodCliente);
  for (TbNFeRef->First(); !TbNFeRef->Eof(); TbNFeRef->Next()) {
    if (Trim(TbNFeRef->FieldByName("Modelo")->AsString()).empty()) return recusa("Modelo inválido.", nullptr);
    if (Trim(TbNFeRef->FieldByName("Docto")->AsString()).empty())
      return recusa("Documento referenciado inválido.", nullptr);
  }
  // Weights and volumes must be numbers.
  double pesoB = 0, pesoL = 0, volumes = 0;
  if (!LeNumero(edtGPeso_Bruto, "Peso bruto", pesoB) || !LeNumero(edtGPeso_Liquido, "Peso líquido", pesoL) ||
      !LeNumero(edtGVolumes, "Volume", volumes))
    return false;
  if (TbItens->IsEmpty()) return recusa("Nota sem itens.", nullptr);
  // 7. Stock.
  const bool moveEstoque = CbBaixaEstoque->Text() == "Sim";
  if (moveEstoque) {
    std::map<std::tuple<std::string, std::string, std::string, std::string, std::string>, double> somas;
    for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
      if (Item("Controla_Est")->AsString() == "N") continue;
      const String cod = Item("Codigo")->AsString(), cor = Item("Cor")->AsString(), tam = Item("Tam")->AsString();
      if (Item("Tipo_IT")->AsString() != "M" &&
          !Funcoes::ExisteChaves("PA_ITEN", {{"CODIGO", cod}, {"COR", cor}, {"TAM", tam}}))
        return recusa("Produto não encontrado:\r\nProduto: " + cod + "\r\nCor: " + cor + "\r\nTamanho: " + tam,
                      nullptr);
    }
  }
  // 8-16. Totals and items.
  GeraTotalGeral();
  bool perguntouQtde = false, perguntouValor = false;
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
    const String item = Item("Codigo")->AsString() + " - " + Trim(Item("Descricao")->AsString()) + ".";
    const String un = Trim(Item("Unidade")->AsString());
    if (un.empty() || !Funcoes::ExisteChave("UNIDADE", "UNIDADE", un))
      return recusa("Unidade inválida no item " + item, nullptr);
    auto ri = Abre("SELECT ATIVO FROM " + Funcoes::DBLocal("NATUREZA") + " WHERE NATUREZA = :N",
                   {{"N", Trim(Item("Natureza")->AsString())}}, 1);
    if (ri.empty()) return recusa("Natureza inválida no item " + item, nullptr);
    if (Trim(Texto(ri[0][0])) == "N") return recusa("Natureza inativa no item " + item, nullptr);
    if (Item("Qtde")->AsFloat() <= 0 && !perguntouQtde) {
      perguntouQtde = true;
      if (Application->MessageBox("Há um ou mais itens com quantidade inferior ou igual a zero.\rDeseja continuar?",
                                  "Aviso", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    }
    if (Item("Valor")->AsFloat() <= 0 && !perguntouValor) {
      perguntouValor = true;
      if (Application->MessageBox("Há um ou mais itens com valor inferior ou igual a zero.\rDeseja continuar?",
                                  "Aviso", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    }
    if (Trim(Item("Origem")->AsString()).empty()) return recusa("Itens com Origem Inválida.", nullptr);
  }
  // 17. Weights.
  if ((pesoB == 0 || pesoL == 0) &&
      Mensagem("Peso bruto ou Peso líquido inválido. Deseja continuar?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
          IDYES)
    return recusa("", pesoB == 0 ? edtGPeso_Bruto : edtGPeso_Liquido);
  // 19. Instalment data.
  if (dupli) {
    if (!Funcoes::ExisteChave("REPRESEN", "CODREP", Trim(edtGCodRepresenante->Text())))
      return recusa("Representante Inválido.", edtGCodRepresenante);
    if (!Funcoes::ExisteChave("SUBGRUPO", "CODIGO", Trim(EdtClasse->Text())))
      return recusa("Classe gerencial das Duplicatas Inválida.", EdtClasse);
    if (!Funcoes::ExisteChave("TABSIT", "CODIGO", Trim(edtPSitDuplicata->Text())))
      return recusa("Situação das Duplicatas Inválida.", edtPSitDuplicata);
    if (!Funcoes::ExisteChave("HISTCP", "HISTORICO", Trim(EdtHist->Text())))
      return recusa("Histórico das Duplicatas Inválida.", EdtHist);
    GeraDuplicataGeral();
  }
  // 20. Credit.
  TFatCliente credito(Banco());
  credito.Codcli = cliente;
  credito.ValorFaturamento = edtGTotalNota->Value();
  if (dupli && !credito.LimiteCredito("F")) {
    Mensagem("Cliente Excedeu o Limite de Crédito.");
    if (sParamFAT180 == "S") return false;
  }
  // 21. The question.
  if (Application->MessageBox("Faturar a Nota?", "Faturamento", MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
  if (edtGTotalNota->Value() <= 0 &&
      Application->MessageBox("Nota com Valor ZERADO. Continua?", "Faturamento", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;

  // 22. The number (given up in its dialog: the confirmation ends as at the question).
  String nota;
  try {
    nota = FuncaoFat::ProximaNotaFiscal(Trim(EdtSerie->Text()), false, DBFaturamento);
  } catch (const EAbort&) {
    return false;
  }
  if (nota.empty()) return false;
  VNota = nota;
  const String sep = Funcoes::SepDupli();
  if (dupli)
    for (int i = 1; i < stgGDuplicatas->RowCount(); ++i)
      if (Funcoes::ExisteChave("RECEBER", "NUMERO", nota + sep + IntToStr(i))) {
        FuncaoFat::DeletaNumeroNotaFiscal(nota, DBFaturamento);
        return recusa("Atenção. Já existe uma duplicata com o Número " + nota + sep + IntToStr(i) + ".", nullptr);
      }

  const auto empenhoAntes = Copia(*TbEmpenho);
  String dica;
  try {
    TVXOperacao op(Banco());
    credito.MaiorFaturamento();
    credito.MaiorAcumulo();
    credito.UltimoFaturamento();
    // 24. Lines.
    GravaItens();
    // 25. Accounting.
    {
      TContabil contabil;
      contabil.SetDatabase(&Banco());
      const String kind = tpBase == "2" ? "E" : "S";
      const std::pair<const char*, double> valores[] = {
          {"VF", edtGTotalNota->Value()}, {"ES", EdtValEstoque->Value()},    {"IC", edtGValorICMS->Value()},
          {"IP", edtGTotalIPI->Value()},  {"PI", edtGValorPIS->Value()},     {"CO", edtGValorCofins->Value()},
          {"ST", EdtValorSubst->Value()}, {"IR", 0},                          {"DF", 0},
          {"ID", 0}};
      if (Contabil::TbDadosContabeis) {
        for (const auto& [codigo, valor] : valores)
          contabil.SetContabilidadeFiscal(nota, kind, natureza, cliente, "", codigo, valor, emissao);
        if (dupli)
          contabil.SetContabilidadeFiscal(nota, "S", natureza, cliente, "", "CM",
                                          edtGTotalNota->Value() / 100 * (edtGComissao01->Value() +
                                                                          edtGComissao02->Value()),
                                          emissao);
      }
      if (Contabil::TbDadosContabeis && !Contabil::TbDadosContabeis->IsEmpty())
        contabil.GravaContabilidadeFiscal(Funcoes::ProximoNaConexao(*DBFaturamento, "CONTACOR", "LANCAMENTO", 6), true);
    }
    // 26. Header.
    dica = "Problema na ALIQUOTA da Natureza.";
    GravaNota(natureza);
    // 27. Receivables.
    dica = "Problema na Natureza, campo: DUPLI.";
    if (dupli) GravaReceber();
    // 29-32. Text lines.
    if (sParamFAT80 == "S") FuncaoFat::AddEnderecoCobranca(nullptr, *TbEmpenho, nota, cliente);
    FuncaoFat::AddEnderecoEntrega(nullptr, *TbEmpenho, nota, cliente);
    FuncaoFat::GravaEmpenhoNota(*TbEmpenho, edtGTotalProd->Value(), nota, "", &Banco());
    // 34-35. Stock and referenced documents.
    if (moveEstoque) BaixaEstoque(tpBase);
    if (!TbNFeRef->IsEmpty()) GravaNFeRef();
    Funcoes::GeraLog(kTela,
                     "INCLUSAO DE NOTA NR.: " + nota + " CALCULAR TOTAIS: " +
                         (CbCalculaTotais->Checked() ? "SIM" : "NÃO") + " BONIFICACAO: " + EdtBonif->Text() + "%",
                     Funcoes::oplInclusao, nota);
    Banco().CommitRetaining();
  } catch (const std::exception& e) {
    try {
      FuncaoFat::DeletaNumeroNotaFiscal(nota, DBFaturamento);
    } catch (const std::exception&) {
    }
    Restaura(*TbEmpenho, empenhoAntes);
    if (!dynamic_cast<const EAbort*>(&e))
      Application->MessageBox(String("Inconsistências na gravação da Nota Fiscal. Operação Abortada. \nConfira os "
                                     "dados e tente Novamente.\n") +
                                  e.what() + "\n" + dica,
                              Caption(), MB_ICONERROR);
    return false;
  }
  Estado(false);
  LimpaDadosGeral();
  return true;
}

void TfmFatSimples::GravaItens() {
  int ordem = 0;
  std::vector<std::pair<int, String>> observacoes;
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
    ++ordem;
    auto s = [&](const char* c) { return Variant(Item(c)->AsString()); };
    auto f = [&](const char* c) { return Variant(Item(c)->AsFloat()); };
    const Parametros p = {{"FATURA", VNota},
                          {"ORDEM", Variant(int64_t(ordem))},
                          {"CODIGO", s("Codigo")},
                          {"COR", s("Cor")},
                          {"TAMANHO", s("Tam")},
                          {"QTDE", f("Qtde")},
                          {"PRECO", f("Preco_Liq")},
                          {"VALOR", f("Valor")},
                          {"DEPOSITO", s("Deposito")},
                          {"LOTE", s("Lote")},
                          {"DESCRICAO", Variant(Trim(Item("Descricao")->AsString()))},
                          {"DATA_MVTO", Data(Date())},
                          {"CODSPED", s("Sped")},
                          {"UNIDADE", s("Unidade")},
                          {"NATUREZA", s("Natureza")},
                          {"TIPO_IT", s("Tipo_IT")},
                          {"EMPENHO", Variant(String("N"))},
                          {"CLA_FIS", s("ClaFis")},
                          {"BASE_ST", f("Base_ST")},
                          {"PERC_RED", f("Perc_Red")},
                          {"PERC_ST", f("Perc_ST")},
                          {"VALOR_ST", f("Valor_ST")},
                          {"CUSTO", f("Custo")},
                          {"CHAVE_REF", s("Chave_Ref")},
                          {"CLA_TRIB", s("ClaTrib")},
                          {"BASE_ICMS", f("Base_ICMS")},
                          {"PERC_ICMS", f("ICMS")},
                          {"TRIB_IPI", s("Trib_IPI")},
                          {"BASE_IPI", f("Base_IPI")},
                          {"PERC_IPI", f("IPI")},
                          {"TRIB_PIS", s("Trib_PIS")},
                          {"BASE_PIS", f("Base_PIS")},
                          {"PERC_PIS", f("PIS")},
                          {"TRIB_COFINS", s("Trib_COFINS")},
                          {"BASE_COFINS", f("Base_COFINS")},
                          {"PERC_COFINS", f("COFINS")},
                          {"BASE_II", f("Base_II")},
                          {"PERC_II", f("Perc_II")},
                          {"PEDIDO", s("Pedido")},
                          {"VOLUMES", Variant(int64_t(Item("Volumes")->AsInteger()))},
                          {"ORD_PED", Variant(int64_t(Item("Ordem")->AsInteger()))},
                          {"PERC_DIF", f("Per_Dif")},
                          {"VALOR_DIF", f("Val_Dif")},
                          {"ORIGEM", s("Origem")},
                          {"DESCONTO", f("ValDesconto")},
                          {"VAL_FCP", f("Val_FCP")},
                          {"VAL_ICMS_REMET", f("Val_ICMS_Remet")},
                          {"VAL_ICMS_DEST", f("Val_ICMS_Dest")},
                          {"VALOR_ST_FCP", f("Val_ST_FCP")}};
    String colunas, marcas;
    for (const auto& [nome, v] : p) {
      colunas += (colunas.empty() ? "" : ", ") + nome;
      marcas += (marcas.empty() ? ":" : ", :") + nome;
    }
    Executa("INSERT INTO " + Funcoes::DBLocal("NOTAITEN") + " (" + colunas + ") VALUES (" + marcas + ")", p);
    const String o = Copy(Item("Origem")->AsString(), 1, 1);
    if (o == "3" || o == "4" || o == "5" || o == "8")
      FuncaoFat::AddMenssagemFCI(*TbEmpenho, Item("Codigo")->AsString(), Item("Origem")->AsString(),
                                 Item("Tipo_IT")->AsString() == "M" ? "M" : "P", Trim(EdtUF->Text()), ordem,
                                 Item("Preco_Liq")->AsFloat());
    if (!Trim(Item("Observacao")->AsString()).empty()) observacoes.push_back({ordem, Item("Observacao")->AsString()});
  }
  for (const auto& [o, texto] : observacoes) FuncaoFat::AddObservacaoItem(*TbEmpenho, o, texto);
}

void TfmFatSimples::GravaNota(const String& natureza) {
  const String transp = Trim(edtGCodTransportadora->Text());
  double pesoB = 0, pesoL = 0, volumes = 0;
  LeNumero(edtGPeso_Bruto, "Peso bruto", pesoB);
  LeNumero(edtGPeso_Liquido, "Peso líquido", pesoL);
  LeNumero(edtGVolumes, "Volume", volumes);
  const Parametros p = {{"FATURA", VNota},
                        {"DT_EMISSAO", Data(dteGEmissao->Date())},
                        {"DT_SAIDA", Data(dteGSaida->Date())},
                        {"TIPFAT", String("G")},
                        {"VALOR", Decimais(edtGTotalNota->Value(), 4)},
                        {"BASE_CALC", edtGBaseCalculo->Value()},
                        {"ALIQUOTA", EdtAliq->Value()},
                        {"VAL_ICMS", edtGValorICMS->Value()},
                        {"NATUREZA", natureza},
                        {"CODREP", Trim(edtGCodRepresenante->Text())},
                        {"CODCLI", Trim(edtGCodCliente->Text())},
                        {"MARCA", EdtMarca->Text()},
                        {"VOLUMES", Variant(int64_t(std::llround(volumes)))},
                        {"TRANSPORT", transp},
                        {"REDESP", Trim(edtGCodRedespacho->Text())},
                        {"CIF", IntToStr(CbTpFrete->ItemIndex() + 1)},
                        {"REDESP_CIF", IntToStr(CbTpFreteRed->ItemIndex() + 1)},
                        {"PECAS", Decimais(edtGTotalPecas->Value(), 4)},
                        {"NR_VOLUMES", FormatFloat("0.00", edtGTotalPecas->Value())},
                        {"BASE_IPI", EdtBaseIPI->Value()},
                        {"VAL_IPI", edtGTotalIPI->Value()},
                        {"PESOL", pesoL},
                        {"PESOB", pesoB},
                        {"MENSAGEM", MmDadosAd->Text()},
                        {"PLACA", Coluna("TABTRAN", "CODIGO", transp, "PLACA")},
                        {"IMPRESSO", String("N")},
                        {"VAL_FRETE", edtGFrete->Value()},
                        {"VAL_SEGURO", edtGSeguro->Value()},
                        {"DESCONTO", EdtDesconto->Value()},
                        {"DESPESAS", EdtDespesa->Value()},
                        {"VAL_PRODUTOS", edtGTotalProd->Value()},
                        {"VAL_PIS", edtGValorPIS->Value()},
                        {"VAL_COFINS", edtGValorCofins->Value()},
                        {"VAL_IMPORT", 0.0},
                        {"VAL_SUBST", EdtValorSubst->Value()},
                        {"BASE_SUBST", EdtBaseSubst->Value()},
                        {"SERIE", Trim(EdtSerie->Text())},
                        {"DOCTO", Trim(edtDocto->Text())},
                        {"ESPECIE", edtGEspecie->Text()},
                        {"BAI_EST", String(CbBaixaEstoque->Text() == "Sim" ? "S" : "N")},
                        {"VAL_FCP", 0.0},
                        {"VAL_ICMS_REMET", 0.0},
                        {"VAL_ICMS_DEST", 0.0}};
  String colunas, marcas;
  for (const auto& [nome, v] : p) {
    colunas += (colunas.empty() ? "" : ", ") + nome;
    marcas += (marcas.empty() ? ":" : ", :") + nome;
  }
  Executa("INSERT INTO " + Funcoes::DBLocal("NOTA") + " (" + colunas + ") VALUES (" + marcas + ")", p);
}

void TfmFatSimples::GravaReceber() {
  const int n = stgGDuplicatas->RowCount() - 1;
  if (n <= 0 || Trim(stgGDuplicatas->Cells(0, 1)).empty()) return;
  const String sep = Funcoes::SepDupli(), cliente = Trim(edtGCodCliente->Text());
  double pesoB = 0, pesoL = 0, volumes = 0;
  LeNumero(edtGPeso_Bruto, "Peso bruto", pesoB);
  LeNumero(edtGPeso_Liquido, "Peso líquido", pesoL);
  LeNumero(edtGVolumes, "Volume", volumes);
  TRecComissoes& com = *recComissoes_;
  com.SetDatabase(Banco());
  com.SetCodigo(VNota);
  com.CodRep = Trim(edtGCodRepresenante->Text());
  com.CodCli = cliente;
  com.Com1 = edtGComissao01->Value();
  com.Com2 = edtGComissao02->Value();
  com.BuscaComissoes(false);
  TRecDuplicata t(tpDuplicata);
  t.SetDatabase(Banco());
  for (int i = 1; i <= n; ++i) {
    const String numero = VNota + sep + IntToStr(i);
    const double valor = NumeroTexto(stgGDuplicatas->Cells(1, i));
    t.Numero = numero;
    t.CodCli = cliente;
    t.Fatura = VNota;
    t.ValorFatura = edtGTotalNota->Value();
    t.Valor = valor;
    t.ValorOriginal = valor;
    t.ValorPago = 0;
    t.Juros = 0;
    t.Devolucao = 0;
    t.Desconto = 0;
    t.DataEmissao = std::floor(dteGEmissao->Date());
    t.DataVencimento = t.DataOriginal = t.DataPrevisao = LeData(stgGDuplicatas->Cells(0, i));
    t.Classe = Trim(EdtClasse->Text());
    t.Banco = Trim(EdtBanco->Text());
    t.CodRep = Trim(edtGCodRepresenante->Text());
    t.Comissao1 = edtGComissao01->Value();
    t.Comissao2 = edtGComissao02->Value();
    t.Historico = Trim(EdtHist->Text());
    t.Situacao = Trim(edtPSitDuplicata->Text());
    t.Taxa = edtGTxPermanencia->Value();
    t.QtdePecas = edtGTotalPecas->Value();
    t.ValorIPI = edtGTotalIPI->Value() / n;
    t.Frete = edtGFrete->Value() / n;
    t.ValorSubst = i == 1 ? EdtValorSubst->Value() : 0;
    t.NumeroCaixas = int(std::llround(volumes));
    t.TipoFat = "G";
    t.Pedido = Trim(edtDocto->Text());
    t.PesoLiquido = pesoL;
    t.PesoBruto = pesoB;
    t.Aliquota = EdtAliq->Value();
    t.Transporte = Trim(edtGCodTransportadora->Text());
    t.Observacao = Copy(MmDadosAd->Text(), 1, 249);
    t.IncluiDuplicata();
    com.GravarDados(numero);
  }
  Funcoes::GeraLog(kTela, "INCLUSAO DE DUPLICATAS PARA NOTA: " + VNota + " SITUACAO: " + edtPSitDuplicata->Text(),
                   Funcoes::oplInclusao, VNota);
}

void TfmFatSimples::GravaNFeRef() {
  for (TbNFeRef->First(); !TbNFeRef->Eof(); TbNFeRef->Next())
    Executa("INSERT INTO " + Funcoes::DBLocal("NOTA_REF") + " (FATURA, DOCTO, CHAVE, MODELO) VALUES (:F, :D, :C, :M)",
            {{"F", VNota},
             {"D", TbNFeRef->FieldByName("Docto")->AsString()},
             {"C", TbNFeRef->FieldByName("Chave")->AsString()},
             {"M", TbNFeRef->FieldByName("Modelo")->AsString()}});
}

void TfmFatSimples::BaixaEstoque(const String& tpBase) {
  const String funcionario = Primeiro("SELECT CODFUN FROM ACESSO_USUARIOS WHERE NOME = :N", {{"N", Funcoes::vUsuario}});
  String tipoBaixa = Trim(EdtCodTipoBai->Text());
  if (tipoBaixa.empty()) tipoBaixa = TEstoque::CodigoTipoMovEstoque(tmeSFNF);
  TEstoque e;
  e.EDatabase = &Banco();
  for (TbItens->First(); !TbItens->Eof(); TbItens->Next()) {
    const double q = Item("Qtde")->AsFloat();
    if (Item("Controla_Est")->AsString() == "N" || q <= 0) continue;
    e.ECodigo = Item("Codigo")->AsString();
    e.EDocumento = VNota;
    e.EPreco = Item("Preco")->AsFloat();
    e.ECor = Item("Cor")->AsString();
    e.EDeposito = Item("Deposito")->AsString();
    e.ELote = Trim(Item("Lote")->AsString()).empty() ? String("000000") : Item("Lote")->AsString();
    e.EOperacao = tpBase == "1" ? opSaida : opEntrada;
    e.EQuantidade = q;
    e.EQualidade = "1";
    e.ECliente = Trim(edtGCodCliente->Text());
    e.EDescricao = Funcoes::vUsuario;
    e.EObservacao = Item("Observacao")->AsString();
    e.ETipoBaixa = tipoBaixa;
    e.EFuncionario = funcionario;
    e.ETipo = "NF";
    e.ECusto = Item("Custo")->AsFloat();
    if (Item("Tipo_IT")->AsString() != "M") {
      e.ETamanho = Item("Tam")->AsString();
      e.MovimentaEstoqueProduto(true);
    } else {
      e.MovimentaEstoqueMaterial(true, true);
    }
  }
}

void TfmFatSimples::BtnImprimirClick(TObject*) {
  if (!Funcoes::Acessa("TfmFatImpressao", 'C', "0")) return;
  Funcoes::Carrega_Form("modBilling", "TfmFatImpressao", "", false, true);
}

void TfmFatSimples::BtnTransmitirClick(TObject*) {
  if (!Funcoes::Acessa("TfmFatImpressao", 'C', "0")) return;
  if (!Funcoes::ExisteChave("NOTA", "FATURA", VNota)) {
    Mensagem("Nota Fiscal não encontrada.");
    return;
  }
  Funcoes::Carrega_Form("modBilling", "TfmFatImpressao", "", false, true);
}
