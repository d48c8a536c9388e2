#include "NFe/DataSets.h"

#include "Documento.h"
#include "NFe/Chave.h"
#include "NFe/Esquema.h"
#include "vcl/paths.h"

using vcl::String;

namespace {

using NFe::Layout;
using NFe::LayoutNFe;

[[noreturn]] void Falha(const String& texto) { throw vcl::Exception("NF-e: " + texto); }

const String kGrupoCobranca = "Cobranca";

}  // namespace

// ---------------------------------------------------------------- fields

String TspdCampo::Value() const { return kit_.Valor(campo_, false); }

void TspdCampo::SetValue(const String& valor) { kit_.Valor(campo_, true) = valor; }

String TLoteNFe::Text() const {
  String r;
  for (auto& d : documentos_) r += d;
  return r;
}

// ---------------------------------------------------------------- the kit

TspdNFeDataSets::TspdNFeDataSets() : esquemas_(vcl::InstallDir() + "Esquemas/nfe-4.00") {}

TspdNFeDataSets::~TspdNFeDataSets() = default;

bool TspdNFeDataSets::ExisteCampo(const String& nome) { return LayoutNFe().Busca(nome) != nullptr; }

void TspdNFeDataSets::Incluir() { doc_ = std::make_unique<NFe::Documento>(LayoutNFe()); }

TspdCampo TspdNFeDataSets::Campo(const String& nome) {
  const NFe::CampoLayout* c = LayoutNFe().Busca(nome);
  if (!c) Falha("campo desconhecido: " + nome);
  return TspdCampo(*this, *c);
}

String& TspdNFeDataSets::Valor(const NFe::CampoLayout& c, bool escrita) {
  if (!doc_) Falha("nenhum documento incluído (campo " + c.nome + ")");
  if (escrita && doc_->salvo) Falha("documento já salvo (campo " + c.nome + ")");
  NFe::Ocorrencias& o = doc_->escopos[size_t(c.escopo)];
  if (c.escopo == NFe::kEscopoDocumento) return o.unica[size_t(c.slot)];
  if (c.escopo == NFe::kEscopoItem) {
    if (o.lista.empty()) Falha("nenhum item incluído (campo " + c.nome + ")");
    return o.lista.back()[size_t(c.slot)];
  }
  if (o.aberta) return o.lista.back()[size_t(c.slot)];
  if (escrita) return o.unica[size_t(c.slot)];
  return const_cast<String&>(NFe::ValorForaDaOcorrencia(o, c.slot));
}

namespace {

NFe::Ocorrencias& Escopo(NFe::Documento* doc, int escopo, const String& grupo) {
  if (!doc) Falha("nenhum documento incluído (grupo " + grupo + ")");
  if (doc->salvo) Falha("documento já salvo (grupo " + grupo + ")");
  return doc->escopos[size_t(escopo)];
}

void Abre(NFe::Ocorrencias& o, int slots, const String& grupo) {
  if (o.aberta) Falha("grupo " + grupo + " já aberto");
  o.lista.emplace_back(size_t(slots));
  o.aberta = true;
}

void Fecha(NFe::Ocorrencias& o, const String& grupo) {
  if (!o.aberta) Falha("grupo " + grupo + " não foi aberto");
  o.aberta = false;
}

int EscopoDoGrupo(const String& grupo) {
  const int e = LayoutNFe().Escopo(grupo);
  if (e <= NFe::kEscopoItem) Falha("grupo desconhecido: " + grupo);
  return e;
}

}  // namespace

void TspdNFeDataSets::IncluirItem() {
  Abre(Escopo(doc_.get(), NFe::kEscopoItem, "det"), LayoutNFe().slots[NFe::kEscopoItem], "det");
}

void TspdNFeDataSets::SalvarItem() { Fecha(Escopo(doc_.get(), NFe::kEscopoItem, "det"), "det"); }

void TspdNFeDataSets::IncluirPart(const String& grupo) {
  const int e = EscopoDoGrupo(grupo);
  Abre(Escopo(doc_.get(), e, grupo), LayoutNFe().slots[size_t(e)], grupo);
}

void TspdNFeDataSets::SalvarPart(const String& grupo) {
  Fecha(Escopo(doc_.get(), EscopoDoGrupo(grupo), grupo), grupo);
}

void TspdNFeDataSets::IncluirCobranca() { IncluirPart(kGrupoCobranca); }

void TspdNFeDataSets::SalvarCobranca() { SalvarPart(kGrupoCobranca); }

int TspdNFeDataSets::QuantidadeItens() const {
  return doc_ ? int(doc_->escopos[NFe::kEscopoItem].lista.size()) : 0;
}

void TspdNFeDataSets::Salvar() {
  if (!doc_) Falha("nenhum documento incluído");
  if (doc_->salvo) Falha("documento já salvo");
  const Layout& l = LayoutNFe();
  for (size_t e = 1; e < doc_->escopos.size(); ++e)
    if (doc_->escopos[e].aberta) Falha("grupo " + (e == NFe::kEscopoItem ? String("det") : l.escopos[e]) + " aberto");
  auto v = [&](const char* nome) { return Campo(nome).Value(); };
  String emitente = v("CNPJ_C02");
  if (!NFe::Preenchido(emitente)) emitente = v("CPF_C02a");
  const String dhEmi = v("dhEmi_B09");
  // "YYYY-MM-..." gives YYMM.
  const String aamm = dhEmi.size() >= 7 ? dhEmi.substr(2, 2) + dhEmi.substr(5, 2) : String("x");
  const String chave = NFe::MontaChave(v("cUF_B02"), aamm, emitente, v("mod_B06"), v("serie_B07"), v("nNF_B08"),
                                       v("tpEmis_B22"), v("cNF_B03"));
  Campo("cNF_B03").SetValue(chave.substr(35, 8));  // as the key carries it, zero-padded
  Campo("Id_A03").SetValue("NFe" + chave);
  Campo("cDV_B23").SetValue(chave.substr(43));
  String xml;
  xml.reserve(8192 + 4096 * doc_->escopos[NFe::kEscopoItem].lista.size());
  NFe::EscreveNFe(l, *doc_, xml);
  doc_->salvo = true;
  lote_.documentos_.push_back(std::move(xml));
}

String TspdNFeDataSets::ValidaEsquema(const String& xml) const {
  return NFe::ValidaXml(xml, vcl::IncludeTrailingPathDelimiter(esquemas_) + "nfe_v4.00.xsd");
}
