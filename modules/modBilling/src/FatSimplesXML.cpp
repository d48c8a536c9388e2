// Items of an NF-e XML file loaded into the free invoice: the document's header data and totals, and
// one item per <det>, whatever their numbering. Every code is checked against the registers before
// the first item is added, so an unregistered code leaves the item table as it was.
#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FatComum.h"
#include "FatSimples.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Tabela.h"
#include "VXCurrencyEdit.h"
#include "vcl/db.h"
#include "vcl/dialogs.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace fat;

namespace {

// The first descendant element named `nome` (any namespace prefix ignored).
pugi::xml_node Acha(pugi::xml_node no, const char* nome) {
  return no.find_node([nome](pugi::xml_node n) {
    const char* nm = n.name();
    const char* dois = std::strchr(nm, ':');
    return n.type() == pugi::node_element && std::strcmp(dois ? dois + 1 : nm, nome) == 0;
  });
}

String LeTag(pugi::xml_node no, const char* nome) { return Trim(String(Acha(no, nome).child_value())); }

// A number of the XML ("." as separator); absent or unreadable: 0.
double Num(pugi::xml_node no, const char* nome) {
  const std::string s = LeTag(no, nome);
  if (s.empty()) return 0;
  char* fim = nullptr;
  const double v = std::strtod(s.c_str(), &fim);
  return fim && *fim == '\0' && std::isfinite(v) ? v : 0;
}

String CNPJFormatado(const String& d) {
  const std::string s = d;
  if (s.size() != 14) return d;
  return s.substr(0, 2) + "." + s.substr(2, 3) + "." + s.substr(5, 3) + "/" + s.substr(8, 4) + "-" + s.substr(12, 2);
}

struct Registro {
  pugi::xml_node det;
  String codigo, descricao, unidade, codfis, codsped, estoque;
  double custo = 0;
};

}  // namespace

void TfmFatSimples::BtnImportaXMLClick(TObject*) {
  TOpenDialog dialogo(nullptr);
  dialogo.Filter = "xml|*.xml";
  if (!dialogo.Execute()) return;
  ImportarItensXML(String(ReadFileBytes(dialogo.FileName)));
}

bool TfmFatSimples::ImportarItensXML(const String& Texto) {
  pugi::xml_document doc;
  const std::string texto = Texto;
  if (!doc.load_buffer(texto.data(), texto.size())) {
    Mensagem("Arquivo XML inválido.");
    return false;
  }
  const bool produto = CbItem->ItemIndex() == 0;
  // Every item found in the registers first: nothing is added when one is missing.
  std::vector<Registro> itens;
  for (pugi::xpath_node x : doc.select_nodes("//*[local-name()='det']")) {
    Registro r;
    r.det = x.node();
    r.codigo = LeTag(r.det, "cProd");
    const String xProd = LeTag(r.det, "xProd");
    Linhas l;
    if (!r.codigo.empty()) {
      if (produto) {
        l = Abre("SELECT DESCRICAO, CODFIS, UNIDADE, CODSPED, ESTOQUE, CUSTO FROM " + Funcoes::DBLocal("PRODUTO") +
                     " WHERE CODIGO = :C",
                 {{"C", r.codigo}}, 1);
        if (l.empty())
          l = Abre("SELECT DESCRICAO, CODFIS, UNIDADE, CODSPED, ESTOQUE, CUSTO FROM " + Funcoes::DBLocal("PRODUTO") +
                       " WHERE CODIGO2 = :C",
                   {{"C", r.codigo}}, 1);
      } else {
        l = Abre("SELECT DESCRICAO, CODFIS, UNIDADE, CODSPED, ESTOQUE, PRE_MEDIO FROM " +
                     Funcoes::DBLocal("MATERIAL") + " WHERE CODIGO = :C",
                 {{"C", r.codigo}}, 1);
      }
    }
    if (l.empty()) {
      Mensagem(produto ? "Atenção! Produto da Nota não cadastrado " + LeTag(r.det, "cProd") + " - " + xProd + "."
                       : "Atenção. Material da Nota não cadastrado " + LeTag(r.det, "cProd") + " - " + xProd + ".");
      return false;
    }
    r.descricao = fat::Texto(l[0][0]);
    r.codfis = fat::Texto(l[0][1]);
    r.unidade = fat::Texto(l[0][2]);
    r.codsped = fat::Texto(l[0][3]);
    r.estoque = fat::Texto(l[0][4]);
    r.custo = Numero(l[0][5]);
    itens.push_back(r);
  }
  CbCalculaTotais->SetChecked(false);
  // Header data of the document.
  const String nDoc = LeTag(doc, "nDoc");
  if (!nDoc.empty()) edtDocto->SetText(nDoc);
  const String cnpj = LeTag(Acha(doc, "transp"), "CNPJ");
  if (!cnpj.empty()) edtGCodTransportadora->SetText(Coluna("TABTRAN", "CGC", CNPJFormatado(cnpj), "CODIGO"));
  edtGVolumes->SetText(LeTag(doc, "qVol"));
  edtGEspecie->SetText(LeTag(doc, "esp"));
  EdtMarca->SetText(LeTag(doc, "marca"));
  edtGPeso_Liquido->SetText(StringReplace(LeTag(doc, "pesoL"), ".", ",", true));
  edtGPeso_Bruto->SetText(StringReplace(LeTag(doc, "pesoB"), ".", ",", true));
  const String infCpl = LeTag(doc, "infCpl");
  if (!infCpl.empty()) MmDadosAd->SetText(infCpl);
  // Items.
  const String natureza = Trim(edtGNatureza->Text());
  auto nat = Abre("SELECT ICMS, IPI, PIS_COFINS FROM " + Funcoes::DBLocal("NATUREZA") + " WHERE NATUREZA = :N",
                  {{"N", natureza}}, 1);
  const bool icms = !nat.empty() && Trim(fat::Texto(nat[0][0])) == "1";
  const bool ipi = !nat.empty() && Trim(fat::Texto(nat[0][1])) == "1";
  const bool pisCofins = !nat.empty() && Trim(fat::Texto(nat[0][2])) == "S";
  double baseIpi = 0, quantidade = 0;
  calculando_ = true;
  struct Fim {
    bool& b;
    ~Fim() { b = false; }
  } fim{calculando_};
  for (const Registro& r : itens) {
    const pugi::xml_node d = r.det;
    TbItens->Append();
    Item("Codigo")->SetAsString(r.codigo);
    Item("Descricao")->SetAsString(r.descricao);
    Item("Unidade")->SetAsString(r.unidade);
    Item("Tipo_IT")->SetAsString(produto ? "P" : "M");
    Item("Cor")->SetAsString("0");
    Item("Tam")->SetAsString("0");
    Item("Qtde")->SetAsFloat(Num(d, "qCom"));
    Item("Preco")->SetAsFloat(Num(d, "vUnCom"));
    Item("Preco_Liq")->SetAsFloat(Num(d, "vUnCom"));
    Item("Custo")->SetAsFloat(r.custo);
    Item("Natureza")->SetAsString(natureza);
    Item("Deposito")->SetAsString(Trim(edtDeposito->Text()));
    Item("Lote")->SetAsString("000000");
    Item("ClaFis")->SetAsString(r.codfis);
    Item("Sped")->SetAsString(r.codsped);
    Item("Controla_Est")->SetAsString(r.estoque);
    const pugi::xml_node ii = Acha(d, "II"), ic = Acha(d, "ICMS"), ip = Acha(d, "IPI"), pis = Acha(d, "PIS"),
                         cof = Acha(d, "COFINS");
    Item("Base_II")->SetAsFloat(ii ? Num(ii, "vBC") : 0);
    Item("Valor_II")->SetAsFloat(ii ? Num(ii, "vII") : 0);
    if (Item("Valor_II")->AsFloat() > 0 && Item("Base_II")->AsFloat() != 0)
      Item("Perc_II")->SetAsFloat(Centavos(Item("Valor_II")->AsFloat() / Item("Base_II")->AsFloat() * 100));
    Item("Origem")->SetAsString(LeTag(ic, "orig"));
    Item("ClaTrib")->SetAsString(LeTag(ic, "CST"));
    if (icms) {
      Item("ICMS")->SetAsFloat(Num(ic, "pICMS"));
      Item("Perc_Red")->SetAsFloat(Num(ic, "pRedBCST"));
      Item("Base_ICMS")->SetAsFloat(Num(ic, "vBC"));
      Item("Valor_ICMS")->SetAsFloat(Num(ic, "vICMS"));
    }
    Item("Trib_IPI")->SetAsString(ip ? LeTag(ip, "CST") : String());
    if (ipi && ip) {
      Item("IPI")->SetAsFloat(Num(ip, "pIPI"));
      Item("Base_IPI")->SetAsFloat(Num(ip, "vBC"));
      Item("Valor_IPI")->SetAsFloat(Num(ip, "vIPI"));
      baseIpi += Num(ip, "vBC");
    }
    Item("Trib_PIS")->SetAsString(LeTag(pis, "CST"));
    Item("Trib_COFINS")->SetAsString(LeTag(cof, "CST"));
    if (pisCofins) {
      Item("PIS")->SetAsFloat(Num(pis, "pPIS"));
      Item("Base_PIS")->SetAsFloat(Num(pis, "vBC"));
      Item("Valor_PIS")->SetAsFloat(Num(pis, "vPIS"));
      Item("COFINS")->SetAsFloat(Num(cof, "pCOFINS"));
      Item("Base_COFINS")->SetAsFloat(Num(cof, "vBC"));
      Item("Valor_COFINS")->SetAsFloat(Num(cof, "vCOFINS"));
    }
    Item("Valor")->SetAsFloat(Num(d, "vProd"));  // the document's value stands
    TbItens->Post();
    quantidade += Num(d, "qCom");
  }
  const pugi::xml_node tot = Acha(doc, "total");
  edtGBaseCalculo->SetValue(Num(tot, "vBC"));
  edtGValorICMS->SetValue(Num(tot, "vICMS"));
  edtGTotalProd->SetValue(Num(tot, "vProd"));
  edtGTotalIPI->SetValue(Num(tot, "vIPI"));
  edtGValorPIS->SetValue(Num(tot, "vPIS"));
  edtGValorCofins->SetValue(Num(tot, "vCOFINS"));
  edtGTotalNota->SetValue(Num(tot, "vNF"));
  EdtDespesa->SetValue(Num(tot, "vOutro"));
  EdtBaseIPI->SetValue(baseIpi);
  edtGTotalPecas->SetValue(quantidade);
  TbItens->First();
  return true;
}
