#include "RecContatoMov.h"

#include <cmath>

#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXQuery.h"
#include "vcl/dbctrls.h"
#include "vcl/dbdriver.h"
#include "vcl/props.h"
#include "vcl/stdctrls.h"

using namespace vcl;

VX_LAYOUT(TfmRecContatoMov,
          VX_MEMBERS(DBCtrlGrid2, DBMemo1, mmObs, btnConfirmar, btnFechar, qryHistorico)
              VX_HANDLERS(FormShow, FormClose, mmObsChange, btnConfirmarClick, btnFecharClick))

namespace {

using Funcoes::consulta::Executa;
using Funcoes::consulta::Primeiro;

Variant Dia(TDateTime d) { return Variant::FromDate(std::floor(d)); }

}  // namespace

TfmRecContatoMov::TfmRecContatoMov(TComponent* AOwner) : TForm(AOwner) {
  LoadLayout(this);
  qryHistorico->SetDatabase(Tabela->IBDatabase);
}

void TfmRecContatoMov::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TForm::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TfmRecContatoMov, "Docto", o.Docto, o.Docto = v.AsString()),
      VX_PROP(TfmRecContatoMov, "CodCli", o.CodCli, o.CodCli = v.AsString()),
  };
  for (const auto& p : props) out.push_back(&p);
}

void TfmRecContatoMov::FormShow(TObject*) {
  qryHistorico->Close();
  qryHistorico->SQL().SetText("SELECT CONTATO_ITEM.NUMERO, CONTATO_ITEM.DATA, CONTATO_ITEM.HORA, CONTATO_ITEM.USUARIO, "
                              "CONTATO_ITEM.DESCRICAO AS OBS FROM " +
                              Funcoes::DBLocal("CONTATO_ITEM") + " CONTATO_ITEM INNER JOIN " +
                              Funcoes::DBLocal("CONTATO_MOV") +
                              " CONTATO_MOV ON (CONTATO_MOV.NUMERO = CONTATO_ITEM.NUMERO) WHERE CONTATO_MOV.DOCTO = :D "
                              "AND CONTATO_MOV.CODCLI = :C ORDER BY CONTATO_ITEM.DATA, CONTATO_ITEM.HORA, "
                              "CONTATO_ITEM.ORDEM");
  qryHistorico->ParamByName("D")->Value = Variant(Docto);
  qryHistorico->ParamByName("C")->Value = Variant(CodCli);
  qryHistorico->Open();
  qryHistorico->Last();
  btnConfirmar->SetEnabled(!Trim(mmObs->Text()).empty());
  if (mmObs->CanFocus()) SetActiveControl(mmObs);
}

void TfmRecContatoMov::FormClose(TObject*, TCloseAction&) { qryHistorico->Close(); }

void TfmRecContatoMov::mmObsChange(TObject*) { btnConfirmar->SetEnabled(!Trim(mmObs->Text()).empty()); }

void TfmRecContatoMov::btnFecharClick(TObject*) {
  SetModalResult(mrCancel);
  Close();
}

void TfmRecContatoMov::btnConfirmarClick(TObject*) {
  const String nota = mmObs->Text();
  if (Trim(nota).empty()) return;
  try {
    TVXOperacao op(*Tabela->IBDatabase);
    String contato = qryHistorico->IsEmpty() ? String() : qryHistorico->FieldByName("NUMERO")->AsString();
    if (contato.empty()) {
      contato = Funcoes::Proximo("CONTATO_MOV", "NUMERO", 6);
      const String motivo = Primeiro("SELECT MIN(CODMEN) FROM " + Funcoes::DBLocal("MENSAGEM") + " WHERE PADRAO = '8'");
      Executa("INSERT INTO " + Funcoes::DBLocal("CONTATO_MOV") +
                  " (NUMERO, CODCLI, DATA, TIPO, USUARIO, OBSERVACAO, MOTIVO, TP_CONTATO, ASSUNTO, DT_CONCLUSAO,"
                  " USUARIO_DEST, DOCTO) VALUES (:N, :C, :D, '0', :U, :OBS, :M, 'F', :A, :D, :U, :DOC)",
              {{"N", Variant(contato)},
               {"C", Variant(CodCli)},
               {"D", Dia(Date())},
               {"U", Variant(Funcoes::vUsuario)},
               {"OBS", Variant(nota)},
               {"M", Variant(motivo)},
               {"A", Variant("COBRANÇA DUPLICATA " + Docto)},
               {"DOC", Variant(Docto)}});
    }
    // The note's order is the next one of its contact at the moment it is written; a note that another
    // user wrote in between takes the next one.
    for (int tentativa = 0;; ++tentativa) {
      const int64_t ordem =
          StrToIntDef(Primeiro("SELECT MAX(ORDEM) FROM " + Funcoes::DBLocal("CONTATO_ITEM") + " WHERE NUMERO = :N",
                               {{"N", Variant(contato)}}),
                      0) +
          1;
      try {
        Executa("INSERT INTO " + Funcoes::DBLocal("CONTATO_ITEM") +
                    " (NUMERO, ORDEM, DATA, HORA, DT_RETORNO, USUARIO, DESCRICAO) VALUES (:N, :O, :D, :H, :D, :U, :T)",
                {{"N", Variant(contato)},
                 {"O", Variant(ordem)},
                 {"D", Dia(Date())},
                 {"H", Variant::FromDate(Time())},
                 {"U", Variant(Funcoes::vUsuario)},
                 {"T", Variant(nota)}});
        break;
      } catch (const EDbError& e) {
        if (e.Kind != TDbErrorKind::UniqueViolation || tentativa >= 5) throw;
      }
    }
    Tabela->IBDatabase->CommitRetaining();
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return;
  }
  SetModalResult(mrOk);  // a modal dialog closes with its result
}
