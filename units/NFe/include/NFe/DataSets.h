// The NF-e kit: the tag values of one electronic invoice (model 55, layout 4.00) filled field by
// field, and the document's XML written from them in the layout's order.
//
// A field is named by its tag and the layout's identifier of the tag, joined by "_" (natOp_B04,
// vProd_I11, Id_A03); names are matched without regard to case. Values are text exactly as the XML
// carries them (amounts with a point, dates as "YYYY-MM-DD"); an empty text, or the text "Null",
// leaves the tag out. A group whose tags are all left out is left out too.
//
//   TspdNFeDataSets kit;
//   kit.LoteNFe().Clear();
//   kit.Incluir();
//   kit.Campo("natOp_B04").SetValue("VENDA");
//   kit.IncluirItem(); kit.Campo("cProd_I02").SetValue("001"); ...; kit.SalvarItem();
//   kit.IncluirPart("YA"); kit.Campo("tPag_YA02").SetValue("15"); ...; kit.SalvarPart("YA");
//   kit.Salvar();                       // fills Id_A03 and cDV_B23
//   String xml = kit.LoteNFe().Text();
//
// Item tags address the item opened last. Tags of a repeatable group ("NRef" references, "autXML"
// authorised readers, "YA" payment lines, "YB" intermediary, and the instalments of
// IncluirCobranca) go to the occurrence that is open; set with none open they fill the group's
// single occurrence, written when the group has no other. Read back with none open, they give the
// latest occurrence's value for that tag (the single occurrence's when no occurrence has one).
// Misuse (an unknown field, an item tag before any item, unbalanced calls) raises vcl::Exception.
#pragma once

#include <memory>
#include <vector>

#include "vcl/sysutils.h"

namespace NFe {
struct Documento;
struct CampoLayout;
}  // namespace NFe

class TspdNFeDataSets;

// One field of the kit's current document, item or group occurrence.
class TspdCampo {
public:
  vcl::String Value() const;
  void SetValue(const vcl::String& valor);

private:
  friend class TspdNFeDataSets;
  TspdCampo(TspdNFeDataSets& kit, const NFe::CampoLayout& campo) : kit_(kit), campo_(campo) {}
  TspdNFeDataSets& kit_;
  const NFe::CampoLayout& campo_;
};

// The documents saved since the lot was last cleared.
class TLoteNFe {
public:
  void Clear() { documentos_.clear(); }
  int Count() const { return int(documentos_.size()); }
  // The XML of one saved document (<NFe> element, no XML declaration), 0-based.
  const vcl::String& Documento(int i) const { return documentos_.at(size_t(i)); }
  // The saved documents one after the other.
  vcl::String Text() const;

private:
  friend class TspdNFeDataSets;
  std::vector<vcl::String> documentos_;
};

class TspdNFeDataSets {
public:
  TspdNFeDataSets();
  ~TspdNFeDataSets();
  TspdNFeDataSets(const TspdNFeDataSets&) = delete;
  TspdNFeDataSets& operator=(const TspdNFeDataSets&) = delete;

  // Starts a new, empty document (the previous one, saved or not, is dropped).
  void Incluir();
  // Computes the access key (Id_A03 := "NFe" + key, cDV_B23 := its check digit) from cUF_B02,
  // dhEmi_B09, CNPJ_C02 (or CPF_C02a), mod_B06, serie_B07, nNF_B08, tpEmis_B22 and cNF_B03, writes
  // the document's XML and adds it to the lot. Raises when one of those tags cannot form a key, or
  // while an item or a group occurrence is open. The values stay readable until Incluir.
  void Salvar();

  TspdCampo Campo(const vcl::String& nome);

  void IncluirItem();
  void SalvarItem();
  void IncluirPart(const vcl::String& grupo);
  void SalvarPart(const vcl::String& grupo);
  void IncluirCobranca();
  void SalvarCobranca();

  TLoteNFe& LoteNFe() { return lote_; }

  // Number of items of the current document.
  int QuantidadeItens() const;
  // Whether a field of that name exists in the layout.
  static bool ExisteCampo(const vcl::String& nome);

  // Folder of the official schemas (nfe_v4.00.xsd and the files it includes); by default
  // "Esquemas/nfe-4.00" under the installation folder.
  const vcl::String& DiretorioEsquemas() const { return esquemas_; }
  void SetDiretorioEsquemas(const vcl::String& pasta) { esquemas_ = pasta; }
  // Checks a (signed) document against nfe_v4.00.xsd: "" when valid, else the first error with
  // the path of its element.
  vcl::String ValidaEsquema(const vcl::String& xml) const;

private:
  friend class TspdCampo;
  vcl::String& Valor(const NFe::CampoLayout& c, bool escrita);
  std::unique_ptr<NFe::Documento> doc_;
  TLoteNFe lote_;
  vcl::String esquemas_;
};
