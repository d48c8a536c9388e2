#include "SessaoHost.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#include "ClassesSis.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Login.h"
#include "Funcoes/Telas.h"
#include "ImgList.h"
#include "ProgramaApurix.h"
#include "Tabela.h"
#include "VXDatabase.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "VXTabs.h"
#include "vcl/comctrls.h"
#include "vcl/forms.h"
#include "vcl/uidriver.h"
#include "vcl/inifiles.h"
#include "vcl/paths.h"
#include "vcl/registry.h"

using namespace vcl;

namespace quelvo {

namespace {

using TLinhas = std::vector<std::vector<Variant>>;

TLinhas Consulta(const String& sql, const std::vector<std::pair<String, Variant>>& p = {}) {
  TVXQuery q;
  q.SetDatabase(Tabela->IBDatabase);
  q.SQL().SetText(sql);
  for (auto& [n, v] : p) q.ParamByName(n)->Value = v;
  q.Open();
  TLinhas out;
  for (; !q.Eof(); q.Next()) {
    std::vector<Variant> l;
    for (int i = 0; i < q.FieldCount(); ++i) l.push_back(q.Fields().Fields(i)->Value());
    out.push_back(std::move(l));
  }
  q.Close();
  return out;
}

String Txt(const Variant& v) { return Trim(v.AsString()); }

class TFmPrincipal : public TForm {
public:
  explicit TFmPrincipal(TComponent* AOwner) : TForm(AOwner) {
    SetName("fmPrincipal");
    SetCaption("Quelvo ERP");
    SetFormStyle(fsMDIForm);
    ToolBar1 = new TToolBar(this);
    ToolBar1->SetName("ToolBar1");
    ToolBar1->SetParent(this);
    ToolBar1->SetAlign(alTop);
    ToolBarFavoritos = new TToolBar(this);
    ToolBarFavoritos->SetName("ToolBarFavoritos");
    ToolBarFavoritos->SetParent(this);
    ToolBarFavoritos->SetAlign(alTop);
    VXTabs1 = new TVXTabs(this);
    VXTabs1->SetName("VXTabs1");
    VXTabs1->SetParent(this);
    VXTabs1->SetAlign(alTop);
    ImageListIcones = new TImageList(this);
    ImageListIcones->SetName("ImageListIcones");
    CarregaGlifos();
  }
  TToolBar* ToolBar1;
  TToolBar* ToolBarFavoritos;
  TVXTabs* VXTabs1;
  TImageList* ImageListIcones;

private:
  // "glifos/<n>.png" (or ".svg") at index n: the installation's own set, else the one installed
  // with the program; the indexes without a file stay empty.
  void CarregaGlifos() {
    String pasta = InstallDir() + "glifos/";
    if (!DirectoryExists(pasta)) pasta = ExtractFilePath(ExeName()) + "glifos/";
    if (!DirectoryExists(pasta)) return;
    std::map<int, String> arquivos;
    for (int n = 0; n < 256; ++n)
      for (const char* ext : {".png", ".svg"})
        if (!arquivos.count(n) && FileExists(pasta + IntToStr(n) + ext)) arquivos[n] = pasta + IntToStr(n) + ext;
    if (arquivos.empty()) return;
    for (int n = 0; n <= arquivos.rbegin()->first; ++n) {
      TPicture p;
      if (arquivos.count(n)) {
        try {
          p.LoadFromFile(arquivos[n]);
        } catch (const std::exception&) {
          p.Clear();  // an unreadable glyph leaves its button without one
        }
      }
      ImageListIcones->Add(p);
    }
  }
};

class TDadosTabela : public Funcoes::TDadosFuncoes {
public:
  TVXDatabase& Database() override { return *Tabela->IBDatabase; }
  const std::vector<std::pair<String, String>>& ArqLocal() override {
    lista_.clear();
    if (Tabela && Tabela->LstArqLocal)
      for (int i = 0; i < Tabela->LstArqLocal->Count(); ++i) {
        auto* o = dynamic_cast<TObjStr*>(Tabela->LstArqLocal->Objects(i));
        lista_.emplace_back(UpperCase(Tabela->LstArqLocal->Strings(i)), o ? o->Value : String());
      }
    return lista_;
  }
  bool EmpresaAberta() override { return Tabela && Tabela->tbEmpresa && Tabela->tbEmpresa->Active(); }
  String EmpPat() override { return EmpresaAberta() ? Trim(Tabela->tbEmpresa->FieldByName("EMP_PAT")->AsString()) : String(); }
  String Banco() override { return Tabela ? Tabela->vbanco : String(); }

private:
  std::vector<std::pair<String, String>> lista_;
};

}  // namespace

std::unique_ptr<Funcoes::TDadosFuncoes> NovoDadosTabela() { return std::make_unique<TDadosTabela>(); }

void LiberaTelas(const std::function<void(const String& tela)>& falhou) {
  if (!vcl::Application) return;
  auto possui = [](const vcl::TComponent* c) {
    const auto& v = vcl::Application->ComponentList();
    return std::find(v.begin(), v.end(), c) != v.end();
  };
  std::vector<vcl::TCustomForm*> telas;
  for (vcl::TComponent* c : vcl::Application->ComponentList())
    if (auto* f = dynamic_cast<vcl::TCustomForm*>(c)) telas.insert(telas.begin(), f);
  for (vcl::TCustomForm* f : telas) {
    // A screen whose OnDestroy raised is still there: the second time it goes without it.
    for (int vez = 0; vez < 2 && vcl::Application && possui(f); ++vez) {
      const String nome = f->Name();
      try {
        f->Free();
      } catch (...) {
        if (falhou) falhou(nome);
      }
    }
  }
}

TConfigHost TConfigHost::LeVXIni() {
  TConfigHost c;
  const String arq = InstallDir() + "VX.INI";
  if (!FileExists(arq)) return c;
  TIniFile ini(arq);
  const String log = UpperCase(Trim(ini.ReadString("Host", "logtelas", c.LogTelas)));
  c.LogTelas = log == "S" ? "S" : "N";
  const String res = Trim(ini.ReadString("Host", "resolucao", c.Resolucao));
  if (!res.empty()) c.Resolucao = res;
  return c;
}

TSessaoHost::TSessaoHost() = default;
TSessaoHost::~TSessaoHost() = default;

void TSessaoHost::Inicia() {
  dados_ = NovoDadosTabela();
  Funcoes::SetDadosFuncoes(dados_.get());
  if (!InicializaModDataCore()) throw Exception("O sistema não pôde iniciar: verifique o VX.INI.");
  Application->SetTitle("Quelvo ERP");
}

std::optional<TSessaoHost::TUsuarioConferido> TSessaoHost::Confere(const String& usuario, const String& senha) {
  const String nome = UpperCase(Trim(usuario));
  if (nome.empty() || senha.empty()) return std::nullopt;
  auto u = Consulta(
      "SELECT CODIGO, NOME, SENHA, TIPO, ATIVO, EMAIL, EMPRESA FROM ACESSO_USUARIOS WHERE UPPER(NOME) = :NOME",
      {{"NOME", nome}});
  if (u.size() != 1) return std::nullopt;
  const auto& l = u[0];
  if (UpperCase(Txt(l[4])) == "N") return std::nullopt;
  const String hash = Funcoes::HashSenhaUsuario(senha, Txt(l[1]));
  if (Txt(l[2]).empty() || hash != Txt(l[2])) return std::nullopt;
  return TUsuarioConferido{Txt(l[0]), Txt(l[1]), Txt(l[5]), Txt(l[6])};
}

bool TSessaoHost::Entra(const String& usuario, const String& senha) {
  auto u = Confere(usuario, senha);
  if (!u) return false;
  codigo_ = u->Codigo;
  usuario_ = u->Nome;
  email_ = u->EMail;
  empresaPadrao_ = u->Empresa;
  logado_ = true;
  const TConfigHost cfg = TConfigHost::LeVXIni();
  Funcoes::vUsuario = usuario_;
  Funcoes::vUsuarioCodigo = codigo_;
  Funcoes::vUsuarioEMail = email_;
  Funcoes::sLogTelas = cfg.LogTelas;
  Funcoes::sResolucao = cfg.Resolucao;
  // Each user of a host that serves many keeps the per-user settings in a folder of its own, inside
  // the installation folder (where the host writes); one kept in the per-user folder of the
  // account that runs the host moves there.
  if (pastaPorUsuario_) {
    String codigo;
    for (char c : codigo_)
      if (std::isalnum(static_cast<unsigned char>(c))) codigo += c;
    if (codigo.empty()) codigo = "0";
    const String pasta = InstallDir() + "usuarios/" + codigo + "/";
    const String antiga = UserDir() + "usuarios/" + codigo + "/";
    std::error_code ec;
    if (!std::filesystem::exists(std::string(pasta), ec) && std::filesystem::is_directory(std::string(antiga), ec)) {
      std::filesystem::create_directories(std::string(InstallDir() + "usuarios"), ec);
      std::filesystem::copy(std::string(antiga), std::string(pasta), std::filesystem::copy_options::recursive, ec);
    }
    SetThreadUserDir(pasta);
  }
  // The grid and the search form read the user's name here.
  {
    TRegistry reg;
    reg.RootKey = HKEY_CURRENT_USER;
    if (reg.OpenKey("\\Vozuv\\Parametros", true)) reg.WriteString("Usuario", usuario_);
  }

  // The user's companies (ACESSO_EMPRESA), else every company.
  auto todas = Consulta("SELECT EMP_PAT, EMP_NOME FROM EMPRESA ORDER BY EMP_PAT");
  auto acesso = Consulta(
      "SELECT EMPRESA, PADRAO FROM ACESSO_EMPRESA WHERE USUARIO = :USUARIO AND (ATIVO <> 'N' OR ATIVO IS NULL)",
      {{"USUARIO", codigo_}});
  std::map<String, bool> permitidas;
  for (auto& a : acesso) {
    permitidas["_" + Txt(a[0])] = true;
    if (Txt(a[1]) == "S") empresaPadrao_ = Txt(a[0]);
  }
  empresas_.clear();
  for (auto& e : todas)
    if (permitidas.empty() || permitidas.count(Txt(e[0]))) empresas_.push_back({Txt(e[0]), Txt(e[1])});
  if (empresas_.size() == 1) EscolheEmpresa(empresas_[0].Pat);
  return true;
}

void TSessaoHost::EscolheEmpresa(const String& empPat) {
  if (!logado_) throw Exception("Sessão sem usuário.");
  bool achou = false;
  for (auto& e : empresas_) achou = achou || e.Pat == empPat;
  if (!achou) throw Exception("Empresa não permitida: " + empPat);
  Tabela->ApontaEmpresa(empPat);
  if (!Tabela->tbEmpresa->Active()) Tabela->AbreTabela("tbEmpresa");
  Tabela->tbEmpresa->Locate("EMP_PAT", Variant(empPat));
  Tabela->CarregaArqLocal();
  Funcoes::Seta_Empresa_Sistema();
  empresa_ = empPat;
  CriaPrincipal();
  CarregaMenu();
}

void TSessaoHost::CriaPrincipal() {
  if (principal_) return;
  auto* p = Application->CreateForm<TFmPrincipal>();
  principal_ = p;
  Application->SetMainForm(principal_);
  Funcoes::vImageListIcones = p->ImageListIcones;
  Funcoes::SetFormPrincipal(principal_);
  principal_->Show();
}

TCustomForm* TSessaoHost::FormPrincipal() const { return principal_; }

String TSessaoHost::NomeEmpresa() const {
  for (auto& e : empresas_)
    if (e.Pat == empresa_) return e.Nome;
  return {};
}

String TSessaoHost::TituloDoMenu(const String& classe) const {
  for (auto& m : menu_)
    if (!m.Form.empty() && SameText(m.Form, classe)) return StringReplace(m.Caption, "&", "");
  return {};
}

void TSessaoHost::CarregaMenu() {
  menu_.clear();
  auto linhas = Consulta(
      "SELECT NIVEL, CAPTION, NOME_BPL, NOME_FORM, RELATORIO FROM ACESSO_MENU "
      "WHERE ATIVO IS NULL OR ATIVO <> 'Não' ORDER BY NIVEL");
  for (auto& l : linhas) menu_.push_back({Txt(l[0]), Txt(l[1]), Txt(l[2]), Txt(l[3]), Txt(l[4])});
  permitidos_.clear();
  std::vector<Funcoes::TTelaMenu> telas;
  std::vector<const TItemMenu*> itens;
  for (auto& m : menu_)
    if (!m.Form.empty()) {
      telas.push_back({m.Form, m.Relatorio});
      itens.push_back(&m);
    }
  const bool master = Funcoes::UsuarioMaster();
  const auto direitos = master ? std::vector<Funcoes::TDireitoTela>() : Funcoes::DireitosTelas(telas, 'C', "0");
  for (size_t i = 0; i < itens.size(); ++i) {
    bool pode = master;
    if (!master) {
      const Funcoes::TDireitoTela d = direitos[i];
      pode = d == Funcoes::TDireitoTela::Sim || d == Funcoes::TDireitoTela::Supervisor ||
             (d == Funcoes::TDireitoTela::SemLinha && !Funcoes::TelaRestrita(itens[i]->Form));
    }
    if (pode) permitidos_.insert(itens[i]->Nivel);
  }
  MenuCarregado();
}

bool TSessaoHost::AbreMenu(const String& nivel) {
  if (!principal_) return false;
  for (auto& m : menu_) {
    if (m.Nivel != nivel) continue;
    if (m.Form.empty()) return true;
    // The query right, asked now (rights may have changed since the menu was read): the refusal
    // notice when it is not there.
    if (!Funcoes::UsuarioMaster()) {
      if (Funcoes::TelaRestrita(m.Form) &&
          Funcoes::DireitosTelas({{m.Form, m.Relatorio}}, 'C', "0")[0] == Funcoes::TDireitoTela::SemLinha) {
        Funcoes::MostraNegado(false);
        return true;
      }
      if (!Funcoes::Acessa(m.Form, 'C', "0", m.Relatorio)) return true;
    }
    if (Funcoes::TelaCarregada(m.Form, m.Relatorio)) return true;
    // A screen of this class closed earlier and only hidden (a window of its own whose OnClose did
    // not free it) gives way to a new one: the name of the old one would clash.
    for (int i = Screen->FormCount() - 1; i >= 0; --i) {
      TCustomForm* f = Screen->Forms(i);
      if (f != principal_ && !f->Visible() && !f->Modal() && f->FormStyle() != fsMDIChild &&
          SameText(f->ClassName(), m.Form) && f->Owner() == Application)
        f->Free();
    }
    // One error, one message: the loader shows its own failures before it raises them again; the
    // package is loaded here first so that a failure to load it is shown once too.
    // A program of the installation: Apurix has a screen of its own here; any other would run
    // where nobody sees it.
    const String bpl = Trim(m.Bpl);
    if (bpl.size() > 4 && SameText(bpl.substr(bpl.size() - 4), ".exe")) {
      if (EhApurix(bpl))
        AbreApurix(*this, StringReplace(m.Caption, "&", ""));
      else
        Application->MessageBox("O programa \"" + bpl + "\" não pode ser aberto pelo menu.", "Quelvo ERP", vcl::MB_ICONWARNING);
      return true;
    }
    const bool pacote = !bpl.empty();
    if (pacote) {
      try {
        Funcoes::CarregaPacote(m.Bpl);
      } catch (const EAbort&) {
        return true;
      } catch (const std::exception& e) {
        Application->ShowException(e);
        return true;
      }
    }
    try {
      Funcoes::Carrega_Form(m.Bpl, m.Form, m.Relatorio, false, true);
    } catch (const std::exception&) {
      // shown by the loader
    }
    if (pacote) Funcoes::DescarregaPacote(m.Bpl);
    return true;
  }
  return false;
}

std::vector<TCustomForm*> TSessaoHost::Telas() const {
  std::vector<TCustomForm*> out;
  if (!principal_) return out;
  // Screen lists the forms most recently activated first: the oldest first is the order they came.
  for (int i = Screen->FormCount() - 1; i >= 0; --i) {
    TCustomForm* f = Screen->Forms(i);
    if (f == principal_ || f->Modal() || !f->Visible()) continue;
    out.push_back(f);
  }
  // The order the screens were opened in, whichever was activated last (forms gone are forgotten;
  // a form seen for the first time comes after the others).
  for (auto it = ordem_.begin(); it != ordem_.end();)
    it = std::find(out.begin(), out.end(), it->first) == out.end() ? ordem_.erase(it) : std::next(it);
  for (TCustomForm* f : out)
    if (!ordem_.count(f)) ordem_[f] = ++ultimaOrdem_;
  std::stable_sort(out.begin(), out.end(), [this](TCustomForm* a, TCustomForm* b) { return ordem_[a] < ordem_[b]; });
  return out;
}

}  // namespace quelvo
