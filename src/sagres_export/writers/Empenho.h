#pragma once

#include "sagres_export/SagresCampos.h"
#include "shell/core/TabelaTce.h"

#include <QHash>
#include <QString>

// What the commitment files (14, the month's commitments, and 22, the payables carried into the year)
// work out from a commitment's own columns: the court's codes for its tender, type, object and creditor.
namespace sagres::regrasEmpenho {

// The two files read the tender mode with different words for waivers ("DISPENSA", "INEXI").
enum class Arquivo { Empenhos, RestosInscritos };

// The tender number from the tender process ("12/13", "12/2013", "0012345"), before the tender mode
// decides whether it is written.
QString numeroLicitacao(const QString &processo);
// The tender mode digit from the tender's description; "9" when no word matches.
QString modalidadeLicitacao(const QString &licitacao, Arquivo arquivo);
// The tender number as written: empty for modes "9" and "6", otherwise nine digits.
QString numeroLicitacaoEscrito(const QString &processo, const QString &modalidade);
// "1" ordinary, "2" estimated, "3" global, empty for any other type; "EX" counts as ordinary in file 22 only.
QString tipoEmpenho(const QString &tpem, Arquivo arquivo);
// The object class from the group and the element.
QString classeObjeto(const QString &grupo, const QString &elemento);
// "C.G.MM.EE"
QString codigoElemento(const QString &categoria, const QString &grupo, const QString &modalidade,
                       const QString &elemento);
// Personnel elements and the modality "91" carry no creditor document (fourteen zeros, never checked).
bool semCredor(const QString &codigoElemento, const QString &modalidade);
// Fourteen digits: the creditor's CPF/CNPJ, or its code when it has none.
QString documentoCredor(const QString &codigoElemento, const QString &modalidade, const QString &insmf,
                        const QString &codif);
// The creditor has no CPF/CNPJ where one is required.
bool credorSemDocumento(const QString &codigoElemento, const QString &modalidade, const QString &insmf);

// File 14's history: one line, cleaned, at most 510 characters; "NADA INFORMADO" when there is none.
QString historicoEmpenho(const QString &produ);
// The annulment files' history: the lines joined without separator; "NAO INFORMADO" when there is none.
QString historicoLinhasJuntas(const QString &produ);

// Field sources shared by the commitment files, over the columns their queries name alike: the year of a
// date column as the date fields write it (an empty date is of 1899); the commitment type (TPEM), object
// class (GRUPO, ELEMENTO) and creditor document (CATEGORIA to ELEMENTO, INSMF, CODIF) of files 14 and 22;
// the joined lines of the history PRODU.
Fonte anoDe(const QString &coluna);
Fonte campoTipoEmpenho(Arquivo arquivo);
Fonte campoClasseObjeto();
Fonte campoDocumentoCredor();
Fonte campoHistoricoJunto();
// The row's element code, for validations.
QString codigoElemento(const Linha &l);

// A commitment's sub-element against the court's table.
struct Subelemento {
    QString valor;      // what the file carries
    QString original;   // what the commitment gave, named in the error row
    bool invalido = false;
};
// From the court code's characters 11 to 13, or "0" + the commitment's own sub-element; a sub-element the
// court's table (keyed by element and sub-element) lacks becomes "999", invalid when the table lacks "999"
// for the element too. Without a table (nullptr) nothing is checked. File 22 never checks a court code's
// sub-element.
Subelemento subelemento(const QString &codigoTce, const QString &desdobro, const QString &elemento,
                        const tce::TabelaTce *tabela, bool confereCodigoTce);

// The error row's text of a sub-element that neither the table nor its "999" holds, and where to correct it.
QString erroSubelemento(const Linha &l, const Subelemento &s);
QString solucaoEmpenho();

// The authorisers' CPFs by the unit's SAGRES code; a unit registered with an authoriser without CPF maps
// to an empty text, a unit without authoriser is absent.
using CpfOrdenadores = QHash<QString, QString>;
QString chaveUnidade(const QString &unidade);

}
