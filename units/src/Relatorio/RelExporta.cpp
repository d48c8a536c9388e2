// PDF and spreadsheet export of prepared graphic reports.
#include "Funcoes/RelExporta.h"

#include <spawn.h>
#include <sys/wait.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <map>
#include <memory>

#include "Funcoes/Conversoes.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/RelFuncoes.h"
#include "Funcoes/Relatorios.h"
#include "vcl/paths.h"
#include "vcl/uidriver.h"

extern char** environ;

namespace Funcoes {

int ToleranciaPlanilha = 2;

namespace {

pid_t Inicia(const String& programa, const std::vector<String>& parametros) {
  std::vector<String> args{programa};
  args.insert(args.end(), parametros.begin(), parametros.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, programa.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

}  // namespace

TRelServicos& RelServicos() {
  static TRelServicos s{
      [](const String& arquivo) { Inicia("xdg-open", {arquivo}); },
      [](const String& programa, const std::vector<String>& parametros) {
        if (Inicia(programa, parametros) < 0) throw vcl::Exception("Não foi possível executar " + programa + ".");
      },
      {},
      {}};
  return s;
}

String PerguntaArquivoSalvar(const String& Sugestao, const String& Extensao) {
  if (RelServicos().ArquivoSalvar) {
    const String escolhido = RelServicos().ArquivoSalvar(Sugestao, Extensao);
    if (!escolhido.empty()) return escolhido;
  }
  String nome = Sugestao;
  if (!vcl::UIDriver().InputQuery("Salvar como", "Nome do arquivo", nome) || vcl::Trim(nome).empty()) return {};
  if (!Extensao.empty() && vcl::ExtractFileExt(nome).empty()) nome += "." + Extensao;
  return nome;
}

void GeraPDF(const String& Arquivo, vcl::TprReport* Report, bool Abrir, bool Carregar, vcl::TCustomForm*,
             const String& Layout) {
  if (Carregar) {
    AnexaFuncoesRelatorio(*Report);
    String arq;
    if (!LocalizaTemplate(Layout, arq)) arq = Layout;
    Report->LoadTemplateFromFile(arq, false);
    Report->Variables().AddVariable("vUsuario")->SetAsString(vUsuario);
    Report->Variables().AddVariable("vUsuarioEMail")->SetAsString(vUsuarioEMail);
    Report->PrepareReport();
  }
  Report->SaveToPdf(Arquivo);
  if (Abrir && vcl::FileExists(Arquivo) && RelServicos().AbreArquivo) RelServicos().AbreArquivo(Arquivo);
}

TCol* TCol::CreateCol(int _X) {
  auto* c = new TCol;
  c->X = _X;
  return c;
}

TRow* TRow::CreateRow(int _Y, int _PageIndex) {
  auto* r = new TRow;
  r->Y = _Y;
  r->PageIndex = _PageIndex;
  return r;
}

TTipoCelula ClassificaCelula(const String& Texto, double& Numero, String& TextoFinal) {
  TextoFinal = Texto;
  Numero = 0;
  int barras = int(std::count(Texto.begin(), Texto.end(), '/'));
  vcl::TDateTime d = 0;
  if (!TemTexto(Texto) && vcl::Length(Texto) >= 8 && barras == 2 && vcl::TryStrToDateTime(Texto, d) && d > 0) {
    Numero = d;
    if (vcl::Pos(":", Texto) == 0) return TTipoCelula::Data;
    TextoFinal = vcl::FormatDateTime("mm/dd/yyyy hh:nn:ss", d);
    return TTipoCelula::DataHoraTexto;
  }
  const String semPontos = vcl::StringReplace(Texto, ".", "");
  if (!Texto.empty() && Texto[0] >= '0' && Texto[0] <= '9' &&
      (Texto[0] != '0' || Texto.size() == 1 || Texto[1] == ',') && vcl::Length(semPontos) <= 15 &&
      vcl::TryStrToFloat(semPontos, Numero))
    return TTipoCelula::Numero;
  Numero = 0;
  return TTipoCelula::Texto;
}

namespace {

struct Lugar {
  const vcl::TprObjRec* Obj;
  TCol *Esq, *Dir;
  TRow *Topo, *Base;
};

class Grupo {
public:
  void Adiciona(const vcl::TprEndPage& pg, int pagina) {
    for (const auto& o : pg.Objects)
      lugares_.push_back({&o, Col(o.Left), Col(o.Right), Row(o.Top, pagina), Row(o.Bottom, pagina)});
  }
  bool Vazio() const { return lugares_.empty(); }
  void Grava(lxw_workbook* wb, int numero) {
    std::vector<TCol*> cs;
    for (auto& c : cols_) cs.push_back(c.get());
    std::stable_sort(cs.begin(), cs.end(), [](TCol* a, TCol* b) { return a->X < b->X; });
    for (size_t i = 0; i < cs.size(); ++i) cs[i]->Index = int(i);
    std::vector<TRow*> rs;
    for (auto& r : rows_) rs.push_back(r.get());
    std::stable_sort(rs.begin(), rs.end(), [](TRow* a, TRow* b) {
      return a->PageIndex != b->PageIndex ? a->PageIndex < b->PageIndex : a->Y < b->Y;
    });
    for (size_t i = 0; i < rs.size(); ++i) rs[i]->Index = int(i);

    const String nomePlan = "Plan" + vcl::IntToStr(numero);
    lxw_worksheet* ws = workbook_add_worksheet(wb, nomePlan.c_str());
    std::vector<bool> linhaUsada(rs.size()), colUsada(cs.size());
    std::map<std::tuple<bool, bool, bool, int, String, int, int>, lxw_format*> formatos;
    auto formato = [&](const vcl::TprFontRec& f, int tipo) {
      const bool courier = vcl::SameText(f.Name, "Courier New");
      const int cor = (f.Color == vcl::clBlack || f.Color == vcl::clWindowText || (f.Color & 0xFF000000)) ? -1 : f.Color;
      auto chave = std::make_tuple(f.Style.Contains(vcl::fsBold), f.Style.Contains(vcl::fsItalic),
                                   f.Style.Contains(vcl::fsUnderline), cor, courier ? f.Name : String(),
                                   courier ? f.Size : 0, tipo);
      auto it = formatos.find(chave);
      if (it != formatos.end()) return it->second;
      lxw_format* fm = workbook_add_format(wb);
      if (std::get<0>(chave)) format_set_bold(fm);
      if (std::get<1>(chave)) format_set_italic(fm);
      if (std::get<2>(chave)) format_set_underline(fm, LXW_UNDERLINE_SINGLE);
      if (cor >= 0) {
        // TColor is 0x00BBGGRR; the sheet wants 0xRRGGBB.
        const unsigned rgb = ((cor & 0xFF) << 16) | (cor & 0xFF00) | ((cor >> 16) & 0xFF);
        format_set_font_color(fm, rgb);
      }
      if (courier) {
        format_set_font_name(fm, f.Name.c_str());
        format_set_font_size(fm, f.Size);
      }
      if (tipo == 1) format_set_num_format(fm, "@");
      if (tipo == 2) format_set_num_format(fm, "dd/mm/yyyy");
      formatos.emplace(chave, fm);
      return fm;
    };
    for (const auto& l : lugares_) {
      if (l.Obj->Kind != vcl::TprObjKind::Memo) continue;
      const auto lin = lxw_row_t(l.Topo->Index);
      const auto col = lxw_col_t(l.Esq->Index);
      linhaUsada[lin] = colUsada[col] = true;
      String texto = vcl::StringReplace(vcl::StringReplace(l.Obj->GetText(), "\r", " "), "\n", "");
      texto = vcl::TrimRight(texto);
      double num = 0;
      String final;
      switch (ClassificaCelula(texto, num, final)) {
        case TTipoCelula::Data:
          // Days since 1899-12-30, as the sheet counts them.
          worksheet_write_number(ws, lin, col, num, formato(l.Obj->Font, 2));
          break;
        case TTipoCelula::Numero: worksheet_write_number(ws, lin, col, num, formato(l.Obj->Font, 0)); break;
        case TTipoCelula::DataHoraTexto:
        case TTipoCelula::Texto: worksheet_write_string(ws, lin, col, final.c_str(), formato(l.Obj->Font, 1)); break;
      }
    }
    for (size_t i = 0; i < rs.size(); ++i)
      if (!linhaUsada[i]) worksheet_set_row(ws, lxw_row_t(i), 0, nullptr);
    for (size_t i = 0; i < cs.size(); ++i)
      if (!colUsada[i]) worksheet_set_column(ws, lxw_col_t(i), lxw_col_t(i), 1, nullptr);
  }

private:
  TCol* Col(int x) {
    for (auto& c : cols_)
      if (std::abs(c->X - x) <= ToleranciaPlanilha) return c.get();
    cols_.emplace_back(TCol::CreateCol(x));
    return cols_.back().get();
  }
  TRow* Row(int y, int pagina) {
    for (auto& r : rows_)
      if (r->PageIndex == pagina && std::abs(r->Y - y) <= ToleranciaPlanilha) return r.get();
    rows_.emplace_back(TRow::CreateRow(y, pagina));
    return rows_.back().get();
  }
  std::vector<std::unique_ptr<TCol>> cols_;
  std::vector<std::unique_ptr<TRow>> rows_;
  std::vector<Lugar> lugares_;
};

}  // namespace

void ExportaPrtXlsArquivo(vcl::TprReport* Report, const String& Arquivo) {
  lxw_workbook* wb = workbook_new(Arquivo.c_str());
  if (!wb) throw vcl::EInOutError("Não foi possível criar o arquivo " + Arquivo + ".");
  try {
    const int total = Report->GetEndPagesCount();
    const auto lista = vcl::TextToPageList(Report->ExportPages, total);
    std::vector<bool> sel(size_t(total), false);
    for (int p : lista) sel[size_t(p)] = true;
    int numero = 0;
    std::unique_ptr<Grupo> g;
    const vcl::TprPageInfo* atual = nullptr;
    for (int p = 0; p < total; ++p) {
      const auto& pg = Report->GetEndPage(p);
      if (g && !atual->SameSettings(pg.PageInfo)) {
        g->Grava(wb, ++numero);
        g.reset();
      }
      if (!sel[size_t(p)]) continue;
      if (!g) {
        g = std::make_unique<Grupo>();
        atual = &pg.PageInfo;
      }
      g->Adiciona(pg, p);
    }
    if (g) g->Grava(wb, ++numero);
    if (numero == 0) workbook_add_worksheet(wb, nullptr);
  } catch (...) {
    workbook_close(wb);
    throw;
  }
  if (workbook_close(wb) != LXW_NO_ERROR) throw vcl::EInOutError("Não foi possível gravar o arquivo " + Arquivo + ".");
}

void ExportaPrtXls(vcl::TprReport* Report) {
  const String arquivo = PerguntaArquivoSalvar("", "");
  if (arquivo.empty()) return;
  Ocupado(true, nullptr, true);
  try {
    ExportaPrtXlsArquivo(Report, arquivo);
  } catch (...) {
    Ocupado(false, nullptr, true);
    throw;
  }
  Ocupado(false, nullptr, true);
}

}  // namespace Funcoes
