/*
 * Builds the budget-unit mapping form. Only the TABUNIDADE rows whose CODLO is returned by the
 * three-part union in kUnidadesEmUso are listed. NOME and CODAUDESP can be edited. The exercise
 * year read from the connection supplies the date for the union's one parameter. The definition
 * and the layout go to MappingForm, which loads, edits and saves the rows.
 */
#include "registries/mappings/USagresUnidade.h"

#include "registries/ExerciseYear.h"

#include <QDate>

using namespace registries;
using dataset::Field;

namespace {

// The budget units in use: those of the non-extra budget records of an existing entity, the former units
// of the commitments of an existing entity, and the former units of the commitments still unpaid at the
// date on accounts 3211 with a positive amount. A subquery, so any number of units and any code is safe.
const QString kUnidadesEmUso =
    QStringLiteral("SELECT T.CODLO FROM TABUNIDADE T "
                   "INNER JOIN DESDIS D ON D.CODLO = T.CODLO "
                   "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                   "WHERE (D.EXTRA = 'N') AND ((NOT T.CODLO IS NULL) AND (T.CODLO <> '')) "
                   "UNION "
                   "SELECT P.CODLO_ANT FROM DESPES P "
                   "INNER JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT "
                   "LEFT JOIN DESDIS D ON D.FICHA = P.FICHA "
                   "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                   "WHERE (NOT E.EMPRESA IS NULL) AND ((NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT <> '')) "
                   "UNION "
                   "SELECT P.CODLO_ANT FROM CALCULA_APAGAR(?) C "
                   "INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
                   "INNER JOIN DESPES P ON P.PKEMP = C.PKEMP "
                   "LEFT JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT "
                   "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                   "WHERE (D.BALCO LIKE '3211%') AND (C.VADEM > 0) "
                   "AND ((NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT <> ''))");

MappingDef unidades()
{
    MappingDef def;
    // PODER, ORGAO, UNIDADE and CODLO are read-only. NOME is a plain string field here, so the
    // name can be edited alongside the SAGRES code.
    def.fields = {readOnlyField(QStringLiteral("PODER"), 2, true),
                  readOnlyField(QStringLiteral("ORGAO"), 3, true),
                  readOnlyField(QStringLiteral("UNIDADE"), 2, true),
                  readOnlyField(QStringLiteral("CODLO"), 8),
                  dataset::stringField(QStringLiteral("NOME"), 60),
                  dataset::typedField(QStringLiteral("CODAUDESP"), dataset::FieldType::Integer)};
    // The year is read each time the statement is built, from exerciseYear(connection) as text
    // turned into an int.
    def.statement = [](db::Connection &connection, int) {
        const int ano = exerciseYear(connection).toInt();
        // The subquery is spliced in with arg(), so its "?" in CALCULA_APAGAR(?) stays a
        // placeholder. The one value in the list binds to it: year 2024 gives 2024-01-01. The
        // outer query adds no parameter of its own.
        return db::Sql(QStringLiteral("SELECT PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP FROM TABUNIDADE "
                                      "WHERE TABUNIDADE.CODLO IN (%1)")
                           .arg(kUnidadesEmUso),
                       {QDate(ano, 1, 1)});
    };
    // No updateMode is set here, so the MappingDef default applies, unlike the entity form's
    // KeyAndChanged.
    def.table = QStringLiteral("TABUNIDADE");
    // The unit's code is a five-digit field of the court's records.
    def.columns = {
        {QStringLiteral("CODLO"), QStringLiteral("Unidade"), MappingColumn::Editor::ReadOnly, 10},
        {QStringLiteral("NOME"), QStringLiteral("Descrição da Unidade Orçamentária"), MappingColumn::Editor::Text, 60},
        {QStringLiteral("CODAUDESP"), QStringLiteral("Código SAGRES"), MappingColumn::Editor::Integer, 14, 5}};
    // Row name from the unit code and name, e.g. CODLO "0101" and NOME "EDUCACAO" give "0101 -
    // EDUCACAO".
    def.recordName = [](const dataset::RowRef &row) {
        return row.text(QStringLiteral("CODLO")) + " - " + row.text(QStringLiteral("NOME"));
    };
    // Text for a base where the union finds no unit in use, such as one with no non-extra budget
    // records for an existing entity.
    def.emptyMessage = QStringLiteral("Nenhuma Unidade Orçamentária foi Encontrada Nessa Base de Dados!");
    return def;
}

MappingLayout tela()
{
    MappingLayout layout;
    layout.caption = QStringLiteral("Relacionamento das Unidades Orçamentárias (QORV - SAGRES)");
    layout.title = QStringLiteral("  Relacionamento das Unidades Orçamentárias [Númeração Livre]");
    // The hint repeats the 5-digit limit set on the "Código SAGRES" column above.
    layout.hintBelow = QStringLiteral("Preencha a Coluna \"Código SAGRES\" com até 5 digitos");
    // No help button, whereas the entity form sets a help topic.
    layout.helpButton = false;
    return layout;
}

}

TFSagresUnidade::TFSagresUnidade(db::Connection &connection, QWidget *parent)
    : MappingForm(connection, unidades(), tela(), parent)
{
    setObjectName(QStringLiteral("FSagresUnidade"));
}
