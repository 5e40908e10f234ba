// The simple mapping forms driven through their widgets (offscreen) against a test database: typing
// and picking codes, saving every change or none, codes missing from the court's table painted, the
// description strip, the entity filter, and closing with unsaved changes.
#include "registries/mappings/MappingForm.h"
#include "registries/mappings/UFonte.h"
#include "registries/mappings/URelacionarFonte.h"
#include "registries/mappings/URelacionarVeiculos.h"
#include "registries/mappings/USagreEntidade.h"
#include "registries/mappings/USagresUnidade.h"
#include "registries/pickers/ULFonte.h"
#include "registries/pickers/ULUnidades.h"
#include "registries/pickers/ULista.h"
#include "shell/core/TabelaTce.h"

#include "MappingFormCells.h"
#include "RegistryFixture.h"
#include "support/MessageRecorder.h"
#include "support/WhenShown.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

// Types into a cell as the user does: the cell becomes current, the keys open its editor, Enter commits.
void type(registries::MappingForm &form, int row, const QString &field, const QString &text)
{
    // After a picker closes, the form may not be the active window, and setFocus on an inactive
    // window does not hand over the keys.
    QApplication::setActiveWindow(&form);   // back from a picker over its background
    form.DBGrid1->setFocus();
    form.DBGrid1->setCurrentIndex(cell(form, row, field));
    // The first key goes to the grid, which opens the cell's editor and passes the key on. The
    // rest go to the editor, which now holds the focus.
    QTest::keyClicks(form.DBGrid1, text.left(1));
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && editor != form.DBGrid1);
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    // Without this pass through the event loop, the commit has not yet reached the model, and the
    // focus check below would fail.
    QCoreApplication::processEvents();                     // the editor commits from the event loop
    QCOMPARE(QApplication::focusWidget(), form.DBGrid1);   // it closed, the grid has the keys again
}

// Writes through the model with EditRole, with no editor involved. The model's own checks still
// run, such as refusing wide codes with a message.
void setCell(registries::MappingForm &form, int row, const QString &field, const QString &text)
{
    form.model().setData(cell(form, row, field), text, Qt::EditRole);
}

// A form listing the budget records of an entity, to drive the entity filter the base offers.
class RecordsByEntity : public registries::MappingForm {
public:
    // A minimal MappingForm subclass with no parent. Everything it shows comes from def and
    // layout.
    explicit RecordsByEntity(db::Connection &c) : MappingForm(c, def(), layout(), nullptr) { }

    static registries::MappingDef def()
    {
        // FICHA is the key field the form uses to find each row when saving.
        dataset::Field ficha = dataset::typedField(QStringLiteral("FICHA"), dataset::FieldType::Integer);
        ficha.key = true;
        registries::MappingDef d;
        d.fields = {ficha, dataset::stringField(QStringLiteral("CODLO"), 8)};
        // The entity is bound twice. Entity 0 satisfies "? = 0" and lists every record. Entity 2
        // fails it and keeps only rows with EMPRESA 2.
        d.statement = [](db::Connection &, int entity) {
            return db::Sql(
                QStringLiteral("SELECT FICHA, CODLO FROM DESDIS WHERE (? = 0 OR EMPRESA = ?) ORDER BY FICHA"),
                {entity, entity});
        };
        d.table = QStringLiteral("DESDIS");
        // Maps each field to its column in DESDIS for writing back.
        d.columns = {{QStringLiteral("FICHA"), QStringLiteral("FICHA")},
                     {QStringLiteral("CODLO"), QStringLiteral("CODLO")}};
        return d;
    }
    static registries::MappingLayout layout()
    {
        registries::MappingLayout l;
        // Asks the base for the entity combo and the Aplicar button that entityFilter drives.
        l.entityFilter = true;
        return l;
    }
};

}

class TestMappingForms : public QObject {
    Q_OBJECT

    std::unique_ptr<fixture::InstalledProduct> m_db;
    // The folder inside the installed product that holds the court's files. Tests delete files
    // from it to check what the forms do without them.
    QString m_keldan;

    db::Connection &c() { return m_db->connection(); }

private slots:
    void init()
    {
        m_db = std::make_unique<fixture::InstalledProduct>();
        m_keldan = m_db->product + QStringLiteral("/KELDAN/");
        fixture::units(c());
        // A second entity with no code, next to the fixture's entity 1, which has one.
        c().execute(u"INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CÂMARA MUNICIPAL', NULL)"_qs);
    }
    void cleanup() { m_db.reset(); }

    void entityCodesTypedAndSaved()
    {
        MessageRecorder messages;
        TFSagreEntidade form(c());
        show(form);
        QCOMPARE(form.windowTitle(), u"Relacionamento das Entidades Contábeis (QORV - SAGRES)"_qs);
        QCOMPARE(column(form, "NOME"), (QStringList{"PREFEITURA", u"CÂMARA MUNICIPAL"_qs}));
        // Row 1 is entity 2; its code goes through the real editor.
        type(form, 1, "CODAUDESP", "120034");
        form.DBGrid1->setCurrentIndex(cell(form, 0, "NOME"));
        // NOME is read-only: the key opens no editor, and the text stays as it was.
        QTest::keyClicks(form.DBGrid1, "X");   // read-only: no editor takes the keys
        QCOMPARE(QApplication::focusWidget(), form.DBGrid1);
        QCOMPARE(shown(form, 0, "NOME"), QStringLiteral("PREFEITURA"));
        setCell(form, 0, "CODAUDESP", "");                                             // cleared: null
        // Both changes are only pending: the single null in the table is still entity 2's.
        QCOMPARE(fixture::count(c(), "TABEMPRESA", "CODAUDESP IS NULL"), qint64(1));   // nothing stored yet
        form.btnOK->click();
        QCOMPARE(messages.texts(), QStringList{u"Alteração Salva Com Sucesso!"_qs});
        QCOMPARE(db::one<qint64>(c(), "SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 2"), qint64(120034));
        // Entity 1's cleared cell is stored as null, and its name is left untouched.
        QVERIFY(db::one<db::Value>(c(), "SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 1").isNull());
        QCOMPARE(db::one<QString>(c(), "SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 1"), QStringLiteral("PREFEITURA"));
        // With nothing pending, OK still reports success, so there are now two messages.
        form.btnOK->click();   // nothing pending: committed again, told again
        QCOMPARE(messages.texts().size(), 2);
        // Nothing is pending, so cancel closes without a question, and no third message appears.
        form.btncancelar->click();   // nothing to lose: no question
        QVERIFY(!form.isVisible());
        QCOMPARE(messages.texts().size(), 2);
    }

    // Salvar by its shortcut leaves the focus in the cell being typed: its text is saved too.
    void saveTakesTheCellBeingTyped()
    {
        MessageRecorder messages;
        TFSagreEntidade form(c());
        show(form);
        form.DBGrid1->setFocus();
        form.DBGrid1->setCurrentIndex(cell(form, 1, "CODAUDESP"));
        // "4" opens the editor and "321" goes into it. The editor is still open when btnOKClick is
        // called directly.
        QTest::keyClicks(form.DBGrid1, "4");
        QTest::keyClicks(QApplication::focusWidget(), "321");
        QVERIFY(QApplication::focusWidget() != form.DBGrid1);
        // No click moves the focus here, so the save itself has to commit the open editor to store
        // 4321.
        form.btnOKClick();
        QCOMPARE(db::one<qint64>(c(), "SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 2"), qint64(4321));
        QCOMPARE(messages.texts(), QStringList{u"Alteração Salva Com Sucesso!"_qs});
    }

    // The entity form accepts up to six digits and the unit form up to five. The limit is on the
    // value, so "0099999" is stored as 99999. Negative numbers and non-digits are refused.
    void codesWiderThanTheirFieldAreRefused_data()
    {
        QTest::addColumn<bool>("units");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");   // empty: refused
        QTest::newRow("entity, six digits") << false << "999999"
                                            << "999999";
        QTest::newRow("entity, seven digits") << false << "1000000"
                                              << "";
        QTest::newRow("unit, five digits") << true << "99999"
                                           << "99999";
        QTest::newRow("unit, six digits") << true << "100000"
                                          << "";
        QTest::newRow("unit, leading zeros") << true << "0099999"
                                             << "99999";
        QTest::newRow("unit, negative") << true << "-5"
                                        << "";
        QTest::newRow("unit, not a number") << true << "5'; DROP"
                                            << "";
    }
    void codesWiderThanTheirFieldAreRefused()
    {
        QFETCH(bool, units);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        MessageRecorder messages;
        // Both forms are held through the base class, so the same checks run on either.
        std::unique_ptr<registries::MappingForm> form;
        if (units)
            form = std::make_unique<TFSagresUnidade>(c());
        else
            form = std::make_unique<TFSagreEntidade>(c());
        show(*form);
        const QString before = shown(*form, 0, "CODAUDESP");
        setCell(*form, 0, "CODAUDESP", typed);
        // A refused value leaves the cell as it was, shows one message and stages no change. An
        // accepted one is shown at once, stages a change and shows no message.
        QCOMPARE(shown(*form, 0, "CODAUDESP"), stored.isEmpty() ? before : stored);
        QCOMPARE(messages.shown().size(), stored.isEmpty() ? 1 : 0);
        QCOMPARE(form->core().hasPendingChanges(), !stored.isEmpty());
    }

    // One refused row: nothing is written, the row and the reason are told, every change stays pending.
    void refusedSaveChangesNothing()
    {
        MessageRecorder messages;
        TFSagreEntidade form(c());
        show(form);
        setCell(form, 0, "CODAUDESP", "555");
        // Two pending changes, both of which would be valid on their own.
        setCell(form, 1, "CODAUDESP", "777");
        // Someone else gives entity 2 a code meanwhile: its row is no longer as it was read.
        c().execute("UPDATE TABEMPRESA SET CODAUDESP = 9 WHERE EMPRESA = 2");
        form.btnOK->click();
        QCOMPARE(messages.shown().size(), 1);
        // The refused row is named as code, " - " and name.
        QVERIFY2(messages.shown()[0].text.contains(u"2 - CÂMARA MUNICIPAL"_qs), qPrintable(messages.shown()[0].text));
        QVERIFY(!messages.sawText(u"Sucesso"_qs));
        // Entity 1's change was not written either: the whole save is dropped, and 101 remains.
        QCOMPARE(db::one<qint64>(c(), "SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 1"), qint64(101));
        QCOMPARE(column(form, "CODAUDESP"), (QStringList{"555", "777"}));
        QVERIFY(form.core().hasPendingChanges());

        // Closing now asks; "No" keeps the form and the changes.
        messages.clear();
        // Queues the answer for the next question the form asks.
        messages.answerNext(ui::Answer::No);
        form.btncancelar->click();
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown()[0].buttons, ui::Buttons::YesNo);
        QVERIFY(form.isVisible());
        QCOMPARE(column(form, "CODAUDESP"), (QStringList{"555", "777"}));
        // "Yes" discards them and closes; the database keeps what it had.
        messages.answerNext(ui::Answer::Yes);
        // close() goes through the same question as the cancel button, here answered Yes.
        form.close();
        QVERIFY(!form.isVisible());
        QVERIFY(!form.core().hasPendingChanges());
        // The other user's 9 survives, since the discarded changes were never written.
        QCOMPARE(db::one<qint64>(c(), "SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 2"), qint64(9));
    }

    // Two users with the unit list open: a code the other saved meanwhile is not overwritten unseen (nothing
    // is saved, what was typed stays in the grid); a change to another column of the row goes through.
    void anotherUsersSaveIsNotOverwritten_data()
    {
        QTest::addColumn<QString>("theirField");
        QTest::addColumn<bool>("refused");
        QTest::newRow("same column") << "CODAUDESP" << true;
        QTest::newRow("another column") << "NOME" << false;
    }

    void anotherUsersSaveIsNotOverwritten()
    {
        QFETCH(QString, theirField);
        QFETCH(bool, refused);
        // A second connection with the same parameters plays the other user.
        db::Connection theirs(m_db->params());
        MessageRecorder messages;
        TFSagresUnidade other(theirs);
        TFSagresUnidade form(c());
        show(other);
        show(form);
        // Rows are found by unit code, so the test does not depend on row order.
        const int row = int(column(form, "CODLO").indexOf("0200201"));
        const int theirRow = int(column(other, "CODLO").indexOf("0200201"));
        // The other user writes 11111 into theirField of that unit and saves first, while this
        // form still holds the old row.
        setCell(other, theirRow, theirField, "11111");
        other.btnOK->click();
        QCOMPARE(messages.texts(), QStringList{u"Alteração Salva Com Sucesso!"_qs});
        messages.clear();

        const int firstRow = int(column(form, "CODLO").indexOf("0200101"));
        // A change to another unit's name travels in the same save, to show the save is all or
        // nothing.
        setCell(form, firstRow, "NOME", u"SECRETARIA DE EDUCAÇÃO I"_qs);
        setCell(form, row, "CODAUDESP", "22222");
        form.btnOK->click();
        const auto stored = [&](const QString &field) {
            return db::one<db::Value>(c(), {"SELECT " + field + " FROM TABUNIDADE WHERE CODLO = '0200201'"}).toString();
        };
        // Whatever this form does, the other user's value stays.
        QCOMPARE(stored(theirField), QStringLiteral("11111"));
        // The other user changed only NOME, and this form changed CODAUDESP, so there is no clash
        // and the whole save is written.
        if (!refused) {
            QCOMPARE(messages.texts(), QStringList{u"Alteração Salva Com Sucesso!"_qs});
            QCOMPARE(stored("CODAUDESP"), QStringLiteral("22222"));
            return;
        }
        QCOMPARE(messages.shown().size(), 1);
        // The refusal names the unit as code, " - " and name.
        QVERIFY2(messages.shown()[0].text.contains(u"Outro usuário alterou"_qs), qPrintable(messages.shown()[0].text));
        QVERIFY(messages.shown()[0].text.contains(u"0200201 - SECRETARIA D'ÁGUA"_qs));
        QVERIFY(form.core().hasPendingChanges());
        // The typed 22222 stays in the grid and stays pending, ready to be saved again.
        QCOMPARE(shown(form, row, "CODAUDESP"), QStringLiteral("22222"));
        // The rest of the save was not written either.
        QCOMPARE(db::one<QString>(c(), "SELECT NOME FROM TABUNIDADE WHERE CODLO = '0200101'"),
                 u"SECRETARIA DE EDUCAÇÃO"_qs);
    }

    // Units in use come from non-extra records of DESDIS and from commitments' former units.
    // 0200101 is reached both ways but appears once.
    void unitsInUseListedOnce()
    {
        // Also the former unit of a commitment, with a quote in its code; a unit of extra-budget records only,
        // a unit used by nothing and a unit without a code of its own are left out.
        c().execute("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '005', '01', "
                    "'02''0501', 'ANTIGA')");
        c().execute("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '006', '01', '0200601', "
                    "'EXTRA')");
        c().execute("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '007', '01', '0200701', "
                    "'SEM USO')");
        c().execute(
            "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '008', '01', '', 'VAZIA')");
        // 0200601 is used only by an extra-budget record ('S'), and the empty code only by a
        // record with no unit. Neither may be listed.
        c().execute("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (6, 1, '0200601', 'S')");
        c().execute("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (7, 1, '', 'N')");
        c().execute("INSERT INTO DESPES (PKEMP, FICHA, CODLO_ANT) VALUES (1, 1, '02''0501')");
        c().execute("INSERT INTO DESPES (PKEMP, FICHA, CODLO_ANT) VALUES (2, 2, '0200101')");
        MessageRecorder messages;
        TFSagresUnidade form(c());
        show(form);
        QStringList units = column(form, "CODLO");
        // Sorted because only which units appear is checked, not their order.
        units.sort();
        QCOMPARE(units, (QStringList{"02'0501", "0200101", "0200201", "0200301", "9100101"}));
        QVERIFY(messages.shown().isEmpty());

        const int row = int(column(form, "CODLO").indexOf("02'0501"));
        // Saving this row has to find its key with the quote in it, and the name has a quote as
        // well.
        type(form, row, "NOME", u"ANTIGA SECRETARIA D'ÁGUA"_qs);
        type(form, row, "CODAUDESP", "20050");
        form.btnOK->click();
        QCOMPARE(db::one<QString>(c(), "SELECT NOME || ':' || CODAUDESP FROM TABUNIDADE WHERE CODLO = '02''0501'"),
                 u"ANTIGA SECRETARIA D'ÁGUA:20050"_qs);
    }

    void noUnitInUseIsTold()
    {
        // With no budget records, no unit is in use.
        c().execute("DELETE FROM DESDIS");
        MessageRecorder messages;
        TFSagresUnidade form(c());
        show(form);
        QCOMPARE(form.model().rowCount(), 0);
        QCOMPARE(messages.texts(), QStringList{u"Nenhuma Unidade Orçamentária foi Encontrada Nessa Base de Dados!"_qs});
    }

    // The court's code is compared as text: '5' is not '05', so it is painted missing, and so is
    // NULL. '05' gets the normal cell color.
    void vinculosPaintedAndDescribed()
    {
        c().execute(u"INSERT INTO VINCODIGO VALUES ('001', '002', 'FUNDEB 40%', '5')"_qs);
        c().execute(u"INSERT INTO VINCODIGO VALUES ('002', '001', 'SAÚDE', '05')"_qs);
        c().execute(u"INSERT INTO VINCODIGO VALUES ('003', '001', 'CONVÊNIOS', NULL)"_qs);
        MessageRecorder messages;
        TFrmRelacionarFonte form(c());
        show(form);
        // The code column joins the two key parts with a space.
        QCOMPARE(column(form, "CODIGO"), (QStringList{"001 002", "002 001", "003 001"}));
        QCOMPARE(background(form, 0, "VINCODIGO_TCE"), ui::missingCode);   // 5 is not the court's 05
        QCOMPARE(background(form, 1, "VINCODIGO_TCE"), QColor(0xF9, 0xF9, 0xF7));
        QCOMPARE(background(form, 2, "VINCODIGO_TCE"), ui::missingCode);   // empty
        // The key column is read-only and has its own fixed color.
        QCOMPARE(background(form, 0, "CODIGO"), QColor(0xDA, 0xDA, 0xC5));

        form.DBGrid1->setFocus();
        form.DBGrid1->setCurrentIndex(cell(form, 0, "CODIGO"));
        // Moving to row 1, whose code is 05, fills the strip with that code's description after 17
        // spaces.
        QTest::keyClick(form.DBGrid1, Qt::Key_Down);   // released on the row of 05
        QCOMPARE(form.lblTitulo2->text(), QString(17, u' ') + u"TRANSFERÊNCIAS DO FUNDEB - 40% (OUTRAS DESPESAS)"_qs);
        QTest::keyClick(form.DBGrid1, Qt::Key_Up);
        // Row 0's '5' matches nothing, so only the 17-space padding is left.
        QCOMPARE(form.lblTitulo2->text(), QString(17, u' '));
        type(form, 0, "VINCODIGO_TCE", "99");
        // After typing 99, the cell loses the missing-code color and shows no message.
        QCOMPARE(background(form, 0, "VINCODIGO_TCE"), QColor(0xDA, 0xDA, 0xC5));
        QVERIFY(messages.shown().isEmpty());
    }

    // Without the court's table nothing is looked up; F2 writes the built-in list and picks from it.
    void vinculoPickedFromTheBuiltInList()
    {
        // With the court's file gone, the form has no table to look codes up in. F2 must write the
        // file again (checked below).
        QVERIFY(QFile::remove(m_keldan + tce::arquivoFonteRecurso));
        c().execute(u"INSERT INTO VINCODIGO VALUES ('001', '002', 'FUNDEB 40%', '5')"_qs);
        MessageRecorder messages;
        TFrmRelacionarFonte form(c());
        show(form);
        QCOMPARE(background(form, 0, "VINCODIGO_TCE"), QColor(0xDA, 0xDA, 0xC5));   // not looked up
        const QString strip = form.lblTitulo2->text();

        QString status, title;
        int offered = 0;
        // Set up before F2: the key opens the picker and waits until it closes, and this callback
        // is what answers it.
        whenShown<TFLista>([&](TFLista *picker) {
            status = picker->lblStatus->text();
            title = picker->pNome->text();
            offered = picker->list().rows().recordCount();
            // Selects code 13 in the picker's list before OK takes it.
            picker->list().rows().locate("CODIGO", {"13"});
            picker->btnOK->click();
        });
        form.DBGrid1->setFocus();
        QTest::keyClick(form.DBGrid1, Qt::Key_F2);
        // The built-in list has 12 entries. The picker's status names the grid's current row.
        QCOMPARE(offered, 12);
        QCOMPARE(title, QStringLiteral("01 - Relação de Vinculos de Aplicação"));
        QCOMPARE(status, QStringLiteral("001 002 - FUNDEB 40%"));
        QCOMPARE(shown(form, 0, "VINCODIGO_TCE"), QStringLiteral("13"));
        QCOMPARE(form.lblTitulo2->text(), strip);   // no table loaded: the strip stays
        QVERIFY(QFile::exists(m_keldan + tce::arquivoFonteRecurso));
        form.btnOK->click();
        QCOMPARE(db::one<QString>(c(), "SELECT VINCODIGO_TCE FROM VINCODIGO"), QStringLiteral("13"));

        // Voltar on the picker chooses nothing.
        whenShown<TFLista>([](TFLista *picker) { picker->btncancelar->click(); });
        QTest::keyClick(form.DBGrid1, Qt::Key_F2);
        QCOMPARE(shown(form, 0, "VINCODIGO_TCE"), QStringLiteral("13"));
        QVERIFY(!form.core().hasPendingChanges());
    }

    void vehicles()
    {
        // CCC3333 is inactive: it is not listed, and its row must come out of the save untouched.
        c().execute("INSERT INTO VEICULO (PLACA, ANO, MODELO, INATIVO, EXP_TCE, CODAUDESP) VALUES ('AAA1111', '2010', "
                    "'UNO', 0, 'N', NULL)");
        c().execute("INSERT INTO VEICULO (PLACA, ANO, MODELO, INATIVO, EXP_TCE, CODAUDESP) VALUES ('BBB2222', '2011', "
                    "'GOL', 0, 'S', 20010)");
        c().execute("INSERT INTO VEICULO (PLACA, ANO, MODELO, INATIVO, EXP_TCE, CODAUDESP) VALUES ('CCC3333', '2012', "
                    "'HILUX', 1, 'S', 20020)");
        MessageRecorder messages;
        TFrmRelacionarVeiculos form(c());
        show(form);
        // On this form, the grid the base calls DBGrid1 carries the objectName wwDBGrid2.
        QCOMPARE(form.DBGrid1->objectName(), QStringLiteral("wwDBGrid2"));
        QCOMPARE(column(form, "PLACA"), (QStringList{"AAA1111", "BBB2222"}));   // the inactive one is not listed
        QCOMPARE(background(form, 0, "CODAUDESP"), ui::missingCode);
        QCOMPARE(cell(form, 0, "EXP_TCE").data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(cell(form, 1, "EXP_TCE").data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

        QString status;
        // The unit picker's status names the vehicle the grid is on, as plate and model.
        whenShown<TFLUnidades>([&](TFLUnidades *picker) {
            status = picker->lblStatus->text();
            picker->list().rows().locate("CODIGO", {91001});
            picker->btnOK->click();
        });
        form.DBGrid1->setFocus();
        form.DBGrid1->setCurrentIndex(cell(form, 0, "MODELO"));
        QTest::keyClick(form.DBGrid1, Qt::Key_F2);
        QCOMPARE(status, QStringLiteral("AAA1111 - UNO"));
        QCOMPARE(shown(form, 0, "CODAUDESP"), QStringLiteral("91001"));
        QCOMPARE(background(form, 0, "CODAUDESP"), QColor(0xDA, 0xDA, 0xC5));   // painted no more, before saving

        // The check boxes: ticking (a click, or Space on any cell of the row) stores "S", clearing "N".
        const QRect box = form.DBGrid1->visualRect(cell(form, 0, "EXP_TCE"));
        // A click on the centre of the check box cell ticks row 0.
        QTest::mouseClick(form.DBGrid1->viewport(), Qt::LeftButton, {}, box.center());
        QCOMPARE(cell(form, 0, "EXP_TCE").data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        form.DBGrid1->setFocus();
        // Space toggles row 1's box from whichever of its cells is current, and the current cell
        // does not move. Row 1 starts ticked, so three presses go S→N→S→N and leave it cleared.
        for (const char *field : {"EXP_TCE", "MODELO", "PLACA"}) {
            form.DBGrid1->setCurrentIndex(cell(form, 1, field));
            const int before = cell(form, 1, "EXP_TCE").data(Qt::CheckStateRole).toInt();
            QTest::keyClick(form.DBGrid1, Qt::Key_Space);
            QCOMPARE(cell(form, 1, "EXP_TCE").data(Qt::CheckStateRole).toInt(),
                     int(before == Qt::Checked ? Qt::Unchecked : Qt::Checked));
            QCOMPARE(form.DBGrid1->currentIndex(), cell(form, 1, field));
        }
        form.btnOK->click();
        QCOMPARE(messages.texts(), QStringList{u"Alteração Salva Com Sucesso!"_qs});
        db::Query q(c(), "SELECT PLACA, EXP_TCE, CODAUDESP FROM VEICULO ORDER BY PLACA");
        q.execute();
        QStringList rows;
        while (q.next())
            rows << q.text(0) + u' ' + q.text(1) + u' ' + q.value(2).toString();
        // AAA1111 got its tick and the picked code. BBB2222 ended cleared and kept 20010. CCC3333
        // was not touched.
        QCOMPARE(rows, (QStringList{"AAA1111 S 91001", "BBB2222 N 20010", "CCC3333 S 20020"}));
    }

    void statesSourcesOfFunds()
    {
        c().execute(u"INSERT INTO FONCODIGO VALUES ('0100', 'RECURSOS PRÓPRIOS', 'O', NULL)"_qs);
        c().execute(u"INSERT INTO FONCODIGO VALUES ('0200', 'FUNDEB', 'V', '04')"_qs);
        MessageRecorder messages;
        TFFonte form(c());
        show(form);
        // With no court table to paint from, the code column keeps its plain color.
        QCOMPARE(background(form, 0, "FONCODIGOTCE"), QColor(0xEF, 0xEF, 0xE6));   // no court table to paint from
        QString status;
        int offered = 0;
        // The picker opens on the state's list. Its label names the current source, and code 02 is
        // selected.
        whenShown<TFLFonte>([&](TFLFonte *picker) {
            status = picker->lblFONTE->text();
            offered = picker->list().rows().recordCount();
            picker->list().rows().locate("CODIGO", {"02"});
            picker->btnOK->click();
        });
        form.DBGrid1->setFocus();
        form.DBGrid1->setCurrentIndex(cell(form, 0, "FONCODIGO"));
        QTest::keyClick(form.DBGrid1, Qt::Key_F2);
        QCOMPARE(status, u"0100 - RECURSOS PRÓPRIOS"_qs);
        // The state's list as installed has 10 entries.
        QCOMPARE(offered, 10);   // the state's list as installed
        type(form, 1, "FONCODIGODESC", u"FUNDEB 60% E 40%"_qs);
        form.btnOK->click();
        QCOMPARE(messages.shown().size(), 1);
        // The save reports through a single information box with this caption; its text is not
        // checked here.
        QCOMPARE(messages.shown()[0].caption, u"Atenção"_qs);
        QCOMPARE(messages.shown()[0].icon, ui::Icon::Information);
        db::Query q(c(), "SELECT FONCODIGO, FONCODIGOTCE, FONCODIGODESC FROM FONCODIGO ORDER BY 1");
        q.execute();
        QStringList rows;
        while (q.next())
            rows << q.text(0) + u'|' + q.text(1) + u'|' + q.text(2);
        // Row 0 took 02 from the picker. Row 1 kept 04 and got the typed description.
        QCOMPARE(rows, (QStringList{u"0100|02|RECURSOS PRÓPRIOS"_qs, u"0200|04|FUNDEB 60% E 40%"_qs}));

        // Without the state's list the picker does not open, says which file is missing, and nothing changes.
        QVERIFY(QFile::remove(m_keldan + tce::arquivoFonteEstado));
        messages.clear();
        QTest::keyClick(form.DBGrid1, Qt::Key_F2);
        // QTRY because the message may come only once the event loop runs.
        QTRY_COMPARE(messages.shown().size(), 1);
        QVERIFY(messages.sawText(QStringLiteral("FONTE_RECURSO_PI_2010.XML")));
        QVERIFY(!form.core().hasPendingChanges());
    }

    void entityFilter()
    {
        // A record of entity 2 next to the fixture's records 1 to 4, so the filter has something
        // to tell apart.
        c().execute("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (20, 2, '9100101', 'N')");
        MessageRecorder messages;
        RecordsByEntity form(c());
        show(form);
        QStringList items;
        for (int i = 0; i < form.cboEnt->count(); ++i)
            items << form.cboEnt->itemText(i);
        // Item 0 is the consolidated entry, with code 0. The others are each entity's code in two
        // digits and its name.
        QCOMPARE(items, (QStringList{"00 - CONSOLIDADO", "01 - PREFEITURA", u"02 - CÂMARA MUNICIPAL"_qs}));
        QCOMPARE(column(form, "FICHA"), (QStringList{"1", "2", "3", "4", "20"}));
        // Index 2 is entity 2, so only record 20 remains. Index 0 then brings all five back.
        form.cboEnt->setCurrentIndex(2);
        form.BitAplicar->click();
        QCOMPARE(column(form, "FICHA"), QStringList{"20"});
        form.cboEnt->setCurrentIndex(0);
        form.BitAplicar->click();
        QCOMPARE(form.model().rowCount(), 5);
        QVERIFY(messages.shown().isEmpty());
    }
};

QTEST_MAIN(TestMappingForms)
#include "tst_mapping_forms.moc"
