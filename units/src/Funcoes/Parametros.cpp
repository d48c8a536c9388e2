#include "Funcoes/Parametros.h"

#include "Banco.h"
#include "Funcoes/Login.h"
#include "VXDatabase.h"
#include "vcl/inifiles.h"
#include "vcl/paths.h"
#include "vcl/uidriver.h"

namespace Funcoes {

String BuscaParametro(const String& tipo, int codigo) {
  TDadosFuncoes& d = DadosFuncoes();
  String empresa = vcl::Copy(d.EmpPat(), 2, 3);
  if (empresa.empty()) empresa = "001";
  auto r = bd::Abre(d.Database(), "SELECT VALOR FROM EMP_PARAM WHERE CODIGO = :CODIGO AND TIPO = :TIPO AND EMPRESA = :EMPRESA",
                    {{"CODIGO", codigo}, {"TIPO", tipo}, {"EMPRESA", empresa}}, 1);
  if (!r.Vazio()) return r.Linhas[0][0].AsString();
  if (!d.EmpresaAberta()) return String();
  vcl::UIDriver().MessageBox("ATENÇÃO!!!  Necessário fazer a conversão dos parâmetros de empresa!\r"
                             "Parâmetro tipo: " + tipo + " número: " + vcl::IntToStr(codigo) + " não existe.",
                             "Quelvo Sistemas", vcl::MB_ICONWARNING);
  return " ";
}

String LeIni(const String& secao, const String& chave, const String& arquivo) {
  vcl::TIniFile ini(vcl::InstallDir() + arquivo);
  return ini.ReadString(secao, chave, String());
}

void GravaIni(const String& secao, const String& chave, const String& valor, const String& arquivo) {
  vcl::TIniFile ini(vcl::InstallDir() + arquivo);
  ini.WriteString(secao, chave, valor);
  ini.UpdateFile();
}

}  // namespace Funcoes
