#include "Biblioteca.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "Regras.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/report.h"

namespace vxboleto {

extern const char* const kModeloBoleto;

using namespace vcl;

namespace {

WideString W(const String& s) { return Utf8ToUtf16(s); }
String U(const WideString& s) { return Utf16ToUtf8(s); }

// Every property name, in method order.
const std::vector<String>& Propriedades() {
  static const std::vector<String> nomes = [] {
    std::vector<String> v;
#define VXB_N(N) v.push_back(#N);
    VXBOLETO_PROPRIEDADES(VXB_N, VXB_N, VXB_N)
#undef VXB_N
    v.push_back("Aceite");
    v.push_back("BancoEmiteBoleto");
    return v;
  }();
  return nomes;
}

// The properties of one title; the others belong to the beneficiary, the account, the e-mail and
// the remittance file. A title property written before the first title is the default of the
// titles opened after it.
const std::set<String>& DoTitulo() {
  static const std::set<String> s{
      "Avalista",        "BairroSacado",      "CarteiraEnvio", "Carteira",        "CEPSacado",        "CidadeSacado",
      "CNPJSacado",      "ComplementoSacado", "DataDesconto",  "DataBaixa",       "DataDocumento",    "DataProcessamento",
      "DataProtesto",    "DataVencimento",    "EnderecoSacado", "EspecieDocumento", "Instrucao1",      "Instrucao2",
      "LocalPagamento",  "Mensagem",          "NomeSacado",    "NossoNumero",     "NumeroDocumento",  "Ocorrencia",
      "PercentualMulta", "UFSacado",          "ValorDesconto", "ValorDocumento",  "ValorJurosDia",    "PercJurosDia",
      "ValorAbatimento", "ValorOutrosAcrescimos", "EmailRemessa", "URL_PIX",     "NF",               "Chave_NF",
      "Data_NF",         "Valor_NF",          "Aceite",        "BancoEmiteBoleto"};
  return s;
}

using Registro = std::map<String, String>;

// A number written in the regional format ("1.234,56"); 0 for an empty text.
double Numero(const String& nome, const String& texto) {
  String t = StringReplace(Trim(texto), String(1, FormatSettings().ThousandSeparator), "");
  if (t.empty()) return 0;
  double v = 0;
  if (!TryStrToFloat(t, v)) throw EBoleto(nome + " inválido: " + texto);
  return v;
}

// The remittance layouts' own functions: Centavos("1.234,56") = "123456" (a whole number of
// cents), SoDigitos("12.345-6") = "123456".
void FuncaoRemessa(TObject*, const String& nome, const TprValues& p, int n, Variant& v, bool& feito) {
  const String texto = n >= 1 && !p[0].IsNull() ? p[0].AsString() : String();
  if (SameText(nome, "Centavos") && n == 1) {
    v = Variant(FormatFloat("0", std::round(Numero("Valor", texto) * 100.0)));
  } else if (SameText(nome, "SoDigitos") && n == 1) {
    v = Variant(Digitos(texto));
  } else {
    return;
  }
  feito = true;
}

int Ano(TDateTime d) {
  int a = 0, m = 0, dia = 0;
  DecodeDate(d, a, m, dia);
  return a;
}

String Dinheiro(double v) { return v == 0 ? String() : FormatFloat("#,##0.00", v); }

String Junta(std::initializer_list<String> partes, const char* sep) {
  String out;
  for (const String& p : partes)
    if (!Trim(p).empty()) out += (out.empty() ? "" : sep) + Trim(p);
  return out;
}

struct Relatorio {
  std::unique_ptr<TClientDataSet> dados;
  std::unique_ptr<TprReport> rel;
};

class TBoletoLib final : public IVXoBoleto {
public:
  int32_t QueryInterface(const TGUID& iid, void** obj) override {
    if (iid == IID_IVXoBoleto) {
      *obj = static_cast<IVXoBoleto*>(this);
      AddRef();
      return 0;
    }
    *obj = nullptr;
    return int32_t(0x80004002);  // no such interface
  }
  int32_t AddRef() override { return ++refs_; }
  int32_t Release() override {
    int32_t r = --refs_;
    if (r == 0) delete this;
    return r;
  }

#define VXB_T(N)                                                   \
  WideString Get_##N() override { return W(Le(#N)); }              \
  void Set_##N(const WideString& Value) override { Grava(#N, U(Value)); }
#define VXB_I(N)                                                             \
  int32_t Get_##N() override { return int32_t(StrToIntDef(Le(#N), 0)); }    \
  void Set_##N(int32_t Value) override { Grava(#N, IntToStr(Value)); }
#define VXB_B(N)                                                      \
  WordBool Get_##N() override { return Le(#N) == "S" ? -1 : 0; }      \
  void Set_##N(WordBool Value) override { Grava(#N, Value ? "S" : "N"); }
  VXBOLETO_PROPRIEDADES(VXB_T, VXB_I, VXB_B)
#undef VXB_T
#undef VXB_I
#undef VXB_B

  void CriarTituloNaLista() override {
    erro_.clear();
    Registro t;
    for (auto& [k, v] : geral_)
      if (DoTitulo().count(k)) t[k] = v;
    titulos_.push_back(std::move(t));
  }
  void LimpaBoletos() override {
    erro_.clear();
    titulos_.clear();
  }
  void BuscaLayout(const WideString& ArqLayout) override {
    erro_.clear();
    erroLayout_.clear();
    modelo_.clear();
    const String arq = U(ArqLayout);
    String texto;
    if (Trim(arq).empty() || !TryReadFileBytes(arq, texto)) return;  // the built-in layout
    try {
      TprReport prova;
      prova.LoadTemplate(texto, arq);
      modelo_ = texto;
      nomeModelo_ = arq;
    } catch (const std::exception& e) {
      // A layout of another maker's format is not ours to read: the built-in one serves.
      if (!SameText(ExtractFileExt(arq), ".fr3")) erroLayout_ = "Layout inválido " + arq + ": " + e.what();
    }
  }
  void BuscaLogotipo(const WideString& PastaLogo) override {
    erro_.clear();
    pastaLogo_ = U(PastaLogo);
  }
  void EnviaEmail() override {
    erro_ = "Envio de boletos por e-mail não disponível nesta biblioteca: use a fila de e-mails do sistema.";
  }
  void GeraRemessa(int32_t NrRemessa) override {
    Executa([&] { EscreveRemessa(NrRemessa); });
  }
  void GeraPDF() override {
    Executa([&] {
      const String arq = Le("EmailNomeArquivo");
      if (Trim(arq).empty()) throw EBoleto("Nome do arquivo PDF não informado");
      Relatorio r = Prepara();
      r.rel->SaveToPdf(arq);
    });
  }
  void Imprimir() override {
    Executa([&] {
      Relatorio r = Prepara();
      r.rel->PrintPreparedReport();
    });
  }
  void SetaAceite(const WideString& Aceite) override { Grava("Aceite", U(Aceite)); }
  void SetaBanco(const WideString& Banco) override { banco_ = Trim(U(Banco)); }
  void SetaBancoEmiteBoleto(WordBool Emite) override { Grava("BancoEmiteBoleto", Emite ? "S" : "N"); }
  void SetaLayoutRemessa(const WideString& Layout) override { layoutRemessa_ = U(Layout); }

private:
  String Le(const String& nome) const {
    if (nome == "MensagemErro") return erro_;
    const Registro& r = DoTitulo().count(nome) && !titulos_.empty() ? titulos_.back() : geral_;
    auto it = r.find(nome);
    return it == r.end() ? String() : it->second;
  }
  void Grava(const String& nome, const String& valor) {
    if (nome == "MensagemErro") {
      erro_ = valor;
      return;
    }
    if (nome == "NossoNumero" || nome == "Instrucao1") erro_.clear();
    if (nome == "NossoNumero" && Digitos(Trim(valor)) != Trim(valor)) erro_ = "Nosso número inválido: " + valor;
    (DoTitulo().count(nome) && !titulos_.empty() ? titulos_.back() : geral_)[nome] = valor;
  }
  static String Campo(const Registro& r, const String& nome) {
    auto it = r.find(nome);
    return it == r.end() ? String() : it->second;
  }
  void Executa(const std::function<void()>& f) {
    erro_.clear();
    try {
      f();
    } catch (const std::exception& e) {
      erro_ = e.what();
    }
  }

  // ---------------------------------------------------------------- slips
  String Logotipo() const {
    if (pastaLogo_.empty()) return {};
    String dados;
    for (const char* ext : {".png", ".jpg"})
      if (TryReadFileBytes(IncludeTrailingPathDelimiter(pastaLogo_) + banco_ + ext, dados)) return dados;
    return {};
  }

  Relatorio Prepara() {
    if (!erroLayout_.empty()) throw EBoleto(erroLayout_);
    if (titulos_.empty()) throw EBoleto("Nenhum boleto na lista");
    const String nomeBanco = NomeBanco(banco_);
    const String banco = PadLeft(Digitos(banco_), 3, '0');
    Relatorio r;
    r.dados = std::make_unique<TClientDataSet>();
    static const char* const campos[] = {"NOME_BANCO", "BANCO",      "LINHA",       "BARRA",       "LOCAL",       "VENCIMENTO",
                                         "CEDENTE",    "CEDENTE_DOC", "CEDENTE_END", "AG_CODIGO",  "DATA_DOC",    "NUM_DOC",
                                         "ESPECIE_DOC", "ACEITE",    "DATA_PROC",   "NOSSO_NUMERO", "CARTEIRA",   "VALOR",
                                         "DESCONTO",   "ACRESCIMOS", "INSTRUCOES",  "SACADO",      "SACADO_END", "SACADO_CIDADE",
                                         "AVALISTA",   "SEM_LOGO"};
    for (const char* c : campos) r.dados->FieldDefs().Add(c, ftString, 2000);
    r.dados->FieldDefs().Add("LOGO", ftBlob);
    r.dados->CreateDataSet();
    const String logo = Logotipo();
    const Conta conta{Le("Agencia"), Le("DigitoAgencia"), Le("NumeroContaCorrente"), Le("DigitoContaCorrente"),
                      Trim(Le("Convenio")).empty() ? Le("CodigoCedente") : Le("Convenio"), "", Le("Modalidade")};
    for (const Registro& t : titulos_) {
      Conta c = conta;
      c.Carteira = Campo(t, "Carteira");
      const String doc = Campo(t, "NumeroDocumento");
      TDateTime venc = 0;
      const String textoVenc = Trim(Campo(t, "DataVencimento"));
      if (!textoVenc.empty() && !TryStrToDate(textoVenc, venc))
        throw EBoleto("Data de vencimento inválida: " + textoVenc + " (documento " + doc + ")");
      const double valor = Numero("Valor do documento", Campo(t, "ValorDocumento"));
      const int64_t centavos = (Currency(valor).raw + 50) / 100;
      // The year a Sicredi number is issued in: the document's, else the processing or due date's.
      int ano = 0;
      for (const char* campo : {"DataDocumento", "DataProcessamento"}) {
        TDateTime d = 0;
        if (ano == 0 && TryStrToDate(Trim(Campo(t, campo)), d)) ano = Ano(d);
      }
      if (ano == 0) ano = Ano(venc == 0 ? Now() : venc);
      const CampoLivre livre = CampoLivreBanco(banco, c, Campo(t, "NossoNumero"), ano, centavos > 0);
      const String barra = CodigoBarras(banco, FatorVencimento(venc), centavos, livre.Campo);
      const double juros = Numero("Valor de juros ao dia", Campo(t, "ValorJurosDia"));
      const double multa = Numero("Percentual de multa", Campo(t, "PercentualMulta"));
      String instrucoes = Junta({Campo(t, "Instrucao1"), Campo(t, "Instrucao2"), Campo(t, "Mensagem"),
                                 juros > 0 ? "Juros de mora de R$ " + FormatFloat("#,##0.00", juros) + " por dia de atraso."
                                           : String(),
                                 multa > 0 ? "Multa de " + FormatFloat("0.##", multa) + "% após o vencimento." : String(),
                                 Trim(Campo(t, "URL_PIX")).empty() ? String() : "Pix Copia e Cola: " + Campo(t, "URL_PIX")},
                                "\n");
      const String local = Campo(t, "LocalPagamento");
      const std::pair<const char*, String> valores[] = {
          {"NOME_BANCO", nomeBanco},
          {"BANCO", banco + "-" + Modulo11(std::string_view(banco))},
          {"LINHA", LinhaDigitavel(barra)},
          {"BARRA", barra},
          {"LOCAL", Trim(local).empty() ? String("Pagável em qualquer banco até o vencimento") : local},
          {"VENCIMENTO", textoVenc.empty() ? String("Contra Apresentação") : FormatDateTime("dd/mm/yyyy", venc)},
          {"CEDENTE", Le("NomeCedente")},
          {"CEDENTE_DOC", Le("CNPJCedente")},
          {"CEDENTE_END", Junta({Junta({Le("EnderecoCedente"), Le("NumeroEndereco")}, ", "), Le("BairroCedente"),
                                 Junta({Le("CidadeCedente"), Le("UFCedente")}, "/"), Le("CEPCedente")},
                                " - ")},
          {"AG_CODIGO", livre.AgenciaCodigo},
          {"DATA_DOC", Campo(t, "DataDocumento")},
          {"NUM_DOC", doc},
          {"ESPECIE_DOC", Campo(t, "EspecieDocumento")},
          {"ACEITE", Campo(t, "Aceite")},
          {"DATA_PROC", Campo(t, "DataProcessamento")},
          {"NOSSO_NUMERO", livre.NossoNumero},
          {"CARTEIRA", Campo(t, "Carteira")},
          {"VALOR", FormatFloat("#,##0.00", valor)},
          {"DESCONTO", Dinheiro(Numero("Valor do desconto", Campo(t, "ValorDesconto")) +
                                Numero("Valor do abatimento", Campo(t, "ValorAbatimento")))},
          {"ACRESCIMOS", Dinheiro(Numero("Outros acréscimos", Campo(t, "ValorOutrosAcrescimos")))},
          {"INSTRUCOES", StringReplace(instrucoes, "\r\n", "\n")},
          {"SACADO", Junta({Campo(t, "NomeSacado"), Trim(Campo(t, "CNPJSacado")).empty()
                                                        ? String()
                                                        : "CPF/CNPJ: " + Campo(t, "CNPJSacado")},
                           " - ")},
          {"SACADO_END", Junta({Campo(t, "EnderecoSacado"), Campo(t, "ComplementoSacado"), Campo(t, "BairroSacado")}, " - ")},
          {"SACADO_CIDADE", Junta({Campo(t, "CEPSacado"), Junta({Campo(t, "CidadeSacado"), Campo(t, "UFSacado")}, "/")}, " ")},
          {"AVALISTA", Campo(t, "Avalista")},
          {"SEM_LOGO", logo.empty() ? "S" : "N"},
      };
      r.dados->Append();
      for (auto& [campo, v] : valores) r.dados->FieldByName(campo)->SetAsString(v);
      if (!logo.empty()) r.dados->FieldByName("LOGO")->SetValue(Variant(Bytes{logo}));
      r.dados->Post();
    }
    r.rel = std::make_unique<TprReport>();
    r.rel->LoadTemplate(modelo_.empty() ? String(kModeloBoleto) : modelo_, modelo_.empty() ? "boleto.prt" : nomeModelo_);
    r.rel->AddDataSet("Boleto", r.dados.get());
    r.rel->PrepareReport();
    return r;
  }

  // ---------------------------------------------------------------- remittance file
  void EscreveRemessa(int32_t numero) {
    String modelo = Trim(layoutRemessa_);
    if (modelo.empty()) throw EBoleto("Layout de remessa não informado");
    if (!FileExists(modelo) && FileExists(InstallDir() + "layout/" + modelo)) modelo = InstallDir() + "layout/" + modelo;
    if (!FileExists(modelo)) throw EBoleto("Layout de remessa não encontrado: " + layoutRemessa_);
    const String nome = Trim(Le("NomeArqRemessa"));
    if (nome.empty()) throw EBoleto("Nome do arquivo de remessa não informado");
    auto conjunto = [](const std::vector<const Registro*>& linhas) {
      auto ds = std::make_unique<TClientDataSet>();
      for (const String& p : Propriedades())
        if (p != "MensagemErro") ds->FieldDefs().Add(p, ftString, 2000);
      ds->CreateDataSet();
      for (const Registro* r : linhas) {
        ds->Append();
        for (auto& [k, v] : *r)
          if (TField* f = ds->FindField(k)) f->SetAsString(v);
        ds->Post();
      }
      return ds;
    };
    const Registro& cedente = geral_;
    std::vector<const Registro*> titulos;
    for (const Registro& t : titulos_) titulos.push_back(&t);
    auto dsCedente = conjunto({&cedente});
    auto dsTitulos = conjunto(titulos);
    TprTxReport rel;
    rel.LoadTemplateFromFile(modelo);
    rel.AddDataSet("Cedente", dsCedente.get());
    rel.AddDataSet("Titulos", dsTitulos.get());
    rel.Variables().AddVariable("NumeroRemessa")->SetAsInteger(numero);
    rel.Variables().AddVariable("Banco")->SetAsString(banco_);
    rel.OnUnknownFunction = FuncaoRemessa;
    rel.PrepareReport();
    const String dir = Trim(Le("DirArqRemessa"));
    WriteFileBytes(dir.empty() ? nome : IncludeTrailingPathDelimiter(dir) + nome, rel.ExportText());
  }

  std::atomic<int32_t> refs_{1};
  Registro geral_;
  std::vector<Registro> titulos_;
  String erro_, erroLayout_, banco_, pastaLogo_, layoutRemessa_, modelo_, nomeModelo_;
};

}  // namespace

IVXoBoleto* NovaBiblioteca() { return new TBoletoLib(); }

}  // namespace vxboleto
