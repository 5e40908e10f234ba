#pragma once

#include "db/Database.h"
#include "db/Sql.h"

#include <QString>
#include <QStringList>

// What the bank-account search asks of table DESCON, apart from its dialog: every typed value is bound.
namespace annex {

// The search fields as typed; blank fields add no condition.
struct CriteriosConta {
    QString conta;       // words as in the other searches: the first begins the number, the rest occur in it
    QString recurso;     // likewise on the resource description
    QString banco;       // the bank code, exactly
    QStringList tipos;   // the ticked account types
    QString grupo;       // link group, beginning with it; a blank stands for any one character
    QString codigo;      // link code, likewise
    QString balco;       // accounting code, beginning with it
};

// The account types found, for the type list; the entity's only when an entity is chosen.
db::Sql sqlTiposDeConta(const QString &codEmp);
// Every account (of the entity), as the search opens.
db::Sql sqlContas(const QString &codEmp);
// The accounts that meet the criteria: entity first, then number, resource, bank, types, link and
// accounting code.
db::Sql sqlPesquisaContas(const QString &codEmp, const CriteriosConta &criterios);

// "<column> like ?" with the typed text matched literally at the start; a blank of the text matches any
// one character when blankIsWildcard (the link fields, filled from a three-digit mask).
db::Sql comecaCom(const QString &column, const QString &typed, bool blankIsWildcard = false);

// The link checks on leaving the link fields: false when no link group (or group and code) begins so.
bool existeGrupo(db::Connection &connection, const QString &grupo);
bool existeVinculo(db::Connection &connection, const QString &grupo, const QString &codigo);
QString avisoGrupoInexistente(const QString &grupo);
QString avisoVinculoInexistente(const QString &grupo, const QString &codigo);

}
