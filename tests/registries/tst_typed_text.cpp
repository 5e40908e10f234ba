// What users type that the database cannot take as it is: text it cannot hold (outside Windows-1252, or
// control characters) is refused when a registry or a mapping grid saves, with a message that names the
// field and the characters, and nothing is written; a search text longer than the column it looks in finds
// what it matches, without a SQL error.
#include "registries/mappings/URelacionarFonte.h"
#include "registries/mappings/USagresUnidade.h"
#include "registries/pickers/PesqAgentePublico.h"
#include "registries/pickers/Searches.h"
#include "registries/records/AgentRegistry.h"
#include "registries/records/StatisticsRegistry.h"
#include "registries/records/UAgPolitico.h"
#include "registries/utilities/UContaCorrentePI.h"

#include "MappingFormCells.h"
#include "RegistryFixture.h"
#include "support/MessageRecorder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace registries;

// Each test builds its own TestDatabase and MessageRecorder, so the rows and messages it checks
// come only from that test's own actions.
class TestTypedText : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a name with the text the refusal must contain. An empty expected text means
    // the name must be saved exactly as typed.
    void savedOnlyWhenTheDatabaseCanHoldIt_data();
    void savedOnlyWhenTheDatabaseCanHoldIt();
    void mappingGridsSaveNothingTheDatabaseCannotHold_data();
    void mappingGridsSaveNothingTheDatabaseCannotHold();
    void longSearchTexts_data();
    void longSearchTexts();
    void searchBoxesRefuseWhatTheDatabaseCannotHold_data();
    void searchBoxesRefuseWhatTheDatabaseCannotHold();
    void statisticsCounts_data();
    void statisticsCounts();
};

void TestTypedText::savedOnlyWhenTheDatabaseCanHoldIt_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("named");   // empty: saved as typed
    // Every character here is expected to be accepted, including the en dash, the euro sign and
    // the ordinal indicator. This is the only row with no expected refusal.
    QTest::newRow("accents and symbols of the code page") << QString::fromUtf8("JOÃO D'ÁVILA – € 1º") << QString();
    // A character that cannot be held is named both by itself in quotes and by its code point, as
    // in "😀" (U+1F600).
    QTest::newRow("emoji") << QString::fromUtf8("MARIA 😀 SILVA") << QString::fromUtf8("\"😀\" (U+1F600)");
    QTest::newRow("chinese character") << QString::fromUtf8("LI 李") << QString::fromUtf8("\"李\" (U+674E)");
    // A control character is named only by its code point, as "caractere de controle U+0000", with
    // no quoted copy of the character.
    QTest::newRow("NUL byte") << QStringLiteral("ANA") + QChar(0) + QStringLiteral("PAULA")
                              << QStringLiteral("caractere de controle U+0000");
    // This is an escape sequence as pasted from a terminal. Only the ESC (U+001B) is named, and
    // the printable "[0m" after it is ordinary text.
    QTest::newRow("pasted escape") << QStringLiteral("JOSE\x1B[0m") << QStringLiteral("caractere de controle U+001B");
}

void TestTypedText::savedOnlyWhenTheDatabaseCanHoldIt()
{
    QFETCH(QString, name);
    QFETCH(QString, named);
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    MessageRecorder messages;
    AgentRegistry agents(c);
    agents.insert();
    agents.record().setValue("NOME", name);
    // TIPO and DATA are given values so that NOME is the field under test.
    agents.record().setValue("TIPO", QStringLiteral("5"));
    agents.record().setValue("DATA", QDate(2013, 2, 1));

    // On an accepted name, the save must succeed with no message, and the stored NOME must read
    // back equal to what was typed.
    if (named.isEmpty()) {
        QVERIFY(agents.save());
        QVERIFY(messages.shown().isEmpty());
        QCOMPARE(db::one<QString>(c, "SELECT NOME FROM ROZOV_AGENTEPOLITICO"), name);
        return;
    }
    // The refusal must come as a RowRefused exception. The lambda discards save()'s return value
    // because only the exception is checked.
    QVERIFY(fixture::refused<registries::RowRefused>([&] { agents.save(); }));
    // Exactly one message is shown, so the refusal is not followed by a second error from the
    // database.
    QCOMPARE(messages.shown().size(), 1);
    const QString text = messages.shown().first().text;
    // Named by its label on the form, as the user knows it.
    QVERIFY2(
        text.startsWith(QStringLiteral("O campo Nome do Agente contém caracteres que o banco de dados não aceita: ")),
        qPrintable(text));
    QVERIFY2(text.contains(named), qPrintable(text));
    // Nothing reached the table.
    QCOMPARE(fixture::count(c, "ROZOV_AGENTEPOLITICO"), 0);
    QCOMPARE(agents.record().value("NOME").toString(), name);   // kept to be corrected
}

void TestTypedText::mappingGridsSaveNothingTheDatabaseCannotHold_data()
{
    QTest::addColumn<bool>("units");   // the budget units' form, else the vínculos'
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("named");   // the message's field and characters
    // The message names the field by its label on the form and ends with the quoted character, its
    // code point and a period.
    QTest::newRow("unit name ending in an emoji")
        << true << "NOME" << QString::fromUtf8("SECRETARIA DE EDUCAÇÃO 😀")
        << QString::fromUtf8("O campo Descrição da Unidade Orçamentária contém caracteres que o banco de dados não "
                             "aceita: \"😀\" (U+1F600).");
    // On the vínculos' grid, the VINCODIGO_TCE column is named SAGRES in the message.
    QTest::newRow("court code with a chinese character")
        << false << "VINCODIGO_TCE" << QString::fromUtf8("0李")
        << QString::fromUtf8("O campo SAGRES contém caracteres que o banco de dados não aceita: \"李\" (U+674E).");
}

// The grid's other change of the same save is not written either, and both stay on the grid to be corrected.
void TestTypedText::mappingGridsSaveNothingTheDatabaseCannotHold()
{
    QFETCH(bool, units);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, named);
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    fixture::units(c);
    // These two VINCODIGO rows give the vínculos' grid the rows 0 and 1 that the test edits.
    c.execute(QStringLiteral("INSERT INTO VINCODIGO VALUES ('001', '002', 'FUNDEB 40%', '05')"));
    c.execute(QStringLiteral("INSERT INTO VINCODIGO VALUES ('002', '001', 'SAÚDE', '06')"));
    MessageRecorder messages;
    std::unique_ptr<registries::MappingForm> form;
    if (units)
        form = std::make_unique<TFSagresUnidade>(c);
    else
        form = std::make_unique<TFrmRelacionarFonte>(c);
    show(*form);
    // The second edit goes to row 1: CODAUDESP on the units' grid, or the same column as the first
    // edit on the vínculos' grid. That way one save carries a valid change beside the refused one.
    const QString other = units ? QStringLiteral("CODAUDESP") : field;
    // This snapshot joins, with LIST, every stored value that either edit could touch, so one
    // comparison shows that neither edit was written. COALESCE keeps a NULL CODAUDESP from turning
    // the whole concatenation into NULL.
    const QString before =
        units ? QStringLiteral("SELECT LIST(NOME || '/' || COALESCE(CODAUDESP, ''), '|') FROM TABUNIDADE")
              : QStringLiteral("SELECT LIST(VINCODIGO_TCE, '|') FROM VINCODIGO");
    const QString stored = db::one<QString>(c, before);
    // The edits go through the model as typing would. Nothing is written until btnOK is clicked.
    QVERIFY(form->model().setData(cell(*form, 0, field), text, Qt::EditRole));
    QVERIFY(form->model().setData(cell(*form, 1, other), QStringLiteral("77"), Qt::EditRole));

    form->btnOK->click();
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY2(messages.shown().first().text.contains(named), qPrintable(messages.shown().first().text));
    // No success message may follow the refusal.
    QVERIFY(!messages.sawText(QStringLiteral("Sucesso")));
    QCOMPARE(db::one<QString>(c, before), stored);
    // Both edits stay on the grid and the form still counts them as pending, so the user can
    // correct the text and save again.
    QCOMPARE(shown(*form, 0, field), text);
    QCOMPARE(shown(*form, 1, other), QStringLiteral("77"));
    QVERIFY(form->core().hasPendingChanges());
}

void TestTypedText::longSearchTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("found");
    // "MARIA " is 6 characters, and 6 + 54 X's make 60.
    const QString full = QStringLiteral("MARIA ") + QString(54, u'X');   // the column's 60 characters
    QTest::newRow("the whole name") << full << 1;
    QTest::newRow("59 characters") << full.left(59) << 1;
    // At 61 characters, the text cannot equal or be part of a 60-character value, so nothing is
    // found and no error is raised.
    QTest::newRow("longer than the column") << full + QStringLiteral("Y") << 0;
    // At 3000 characters, far past the width, the search must still end with zero rows and no
    // message.
    QTest::newRow("a pasted paragraph") << QString(3000, u'A') << 0;
}

void TestTypedText::longSearchTexts()
{
    QFETCH(QString, text);
    QFETCH(int, found);
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    // The one stored agent has a name that fills all 60 characters.
    fixture::addAgent(c, QStringLiteral("MARIA ") + QString(54, u'X'));
    MessageRecorder messages;
    AgentRegistry agents(c);
    // The registry's name search and the bare agentSearch SQL for both options must all return the
    // same count.
    agents.search(AgentRegistry::SearchBy::Name, text);
    QCOMPARE(agents.list().recordCount(), found);
    for (const SearchOption option : {SearchOption::BeginsWith, SearchOption::Contains}) {
        const db::Sql search = agentSearch(option, text);
        db::Query q(c, search);
        q.execute();
        int rows = 0;
        // Rows are counted by stepping through the result.
        while (q.next())
            ++rows;
        QCOMPARE(rows, found);
    }
    // No message at all is shown: an overlong text is a search with no match, not an error.
    QVERIFY(messages.shown().isEmpty());
}

void TestTypedText::searchBoxesRefuseWhatTheDatabaseCannotHold_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("agents' list") << "agents";
    QTest::newRow("agent search dialog") << "dialog";
    QTest::newRow("bank accounts' filter") << "accounts";
}

// A search saves nothing: its refusal names the characters and asks to search again, not to save.
void TestTypedText::searchBoxesRefuseWhatTheDatabaseCannotHold()
{
    QFETCH(QString, box);
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    fixture::addAgent(c, QStringLiteral("MARIA DA CONCEIÇÃO"));
    MessageRecorder messages;
    // The accepted part is kept so that the refusal must name only 😀.
    const QString typed = QString::fromUtf8("CONCEIÇÃO 😀");
    // Each branch types into a different search box and presses its own search button. All three
    // must give the same single message.
    if (box == "agents") {
        TFrmAgPolitico form(c);
        show(form);
        form.edPesquisar->setText(typed);
        form.BitPesquisar->click();
    } else if (box == "dialog") {
        TFrmPesqAgentePublico dialog(c);
        dialog.MaskEdit1->setText(typed);
        dialog.BitBtn3->click();
    } else {
        TfrmContaCorrentePI form(c);
        show(form);
        form.edConta->setText(typed);
        form.BitAplicar->click();
    }
    // The whole list of texts is compared, so any second message fails the row. The parts of the
    // message are separated by CR CR.
    QCOMPARE(messages.texts(),
             QStringList{QString::fromUtf8("O texto pesquisado contém caracteres que o banco de dados não aceita: "
                                           "\"😀\" (U+1F600).\r\rRetire-os e pesquise novamente.")});
}

void TestTypedText::statisticsCounts_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<bool>("saved");
    // 2147483647 is the largest 32-bit signed integer. One more, and a value below the negative
    // limit, must both be refused.
    QTest::newRow("largest count") << qint64(2147483647) << true;
    QTest::newRow("one more") << qint64(2147483648) << false;
    QTest::newRow("far below") << qint64(-9000000000) << false;
}

void TestTypedText::statisticsCounts()
{
    // A count the column cannot hold is refused by name, before the database refuses it in English.
    QFETCH(qint64, count);
    QFETCH(bool, saved);
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    MessageRecorder messages;
    StatisticsRegistry stats(c);
    // The month is chosen before alter, and alter must return true for the fields to be set.
    stats.chooseMonth("03/2013");
    QVERIFY(stats.alter());
    // CAMPO_01 gets an ordinary value, so CAMPO_05 is the only field out of range.
    stats.record().setValue("CAMPO_01", 120);
    stats.record().setValue("CAMPO_05", count);
    // An out-of-range count makes save return false; it does not throw.
    QCOMPARE(stats.save(), saved);
    if (saved) {
        QVERIFY(messages.shown().isEmpty());
        // The largest count reads back unchanged from the table.
        QCOMPARE(db::one<qint64>(c, "SELECT CAMPO_05 FROM ROZOV_ESTATISTICA"), count);
        return;
    }
    QCOMPARE(messages.shown().size(), 1);
    // The message names the field by its label in quotes and shows the count as it was entered.
    QCOMPARE(messages.shown().first().text,
             QStringLiteral("O valor %1 informado em \"Número de alunos de outros níveis da Zona Rural\" é maior que o "
                            "aceito (2147483647).\r\rCorrija-o e salve novamente.")
                 .arg(count));
    // Nothing was written.
    QCOMPARE(fixture::count(c, "ROZOV_ESTATISTICA"), 0);
}

QTEST_MAIN(TestTypedText)
#include "tst_typed_text.moc"
