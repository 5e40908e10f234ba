// The registry forms driven through their widgets (offscreen): browse and edit states, Enter and the
// arrow keys between fields, the CPF check, saves and refusals, the search dialogs and Duplicar.
#include "registries/DateEdit.h"
#include "registries/pickers/PesqAgentePublico.h"
#include "registries/pickers/PesqUnidadeOrc.h"
#include "registries/records/RecordRegistryForm.h"
#include "registries/records/UAgPolitico.h"
#include "registries/records/UAgPoliticoGestorUnidade.h"
#include "registries/records/UEstatisticas.h"

#include "RegistryFixture.h"
#include "support/MessageRecorder.h"
#include "support/WhenShown.h"
#include "support/WholeColumn.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Waits until the form is the active window, because press sends keys to the focus widget and the
// form's Enter and arrow handling only sees keys while the form holds focus.
void show(QWidget &form)
{
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
}

// A key to whatever has the form's focus.
void press(QWidget &form, int key)
{
    // Keys go to the current focus widget, so each press follows wherever the form's own
    // navigation has moved the focus.
    QTest::keyClick(form.focusWidget(), Qt::Key(key));
}

}

class TestRegistryForms : public QObject {
    Q_OBJECT
private slots:
    void agentsStates();
    void enterAndArrowsMoveBetweenFields();
    void cpfCheck_data();
    void cpfCheck();
    void agentSaveRefusesLetterInCpf();
    void agentInsertAlterDelete();
    void agentSearchInBrowseState();
    void excluirAndAlterarActOnTheHighlightedRow_data();
    void excluirAndAlterarActOnTheHighlightedRow();
    void managersThroughSearchDialogs();
    void refusedSaveKeepsTyping();
    void managersDatesFollowTheExercise();
    void statistics();
    void shortColumnsBesideLongNames();
    void untouchedFieldsKeepTheirValues_data();
    void untouchedFieldsKeepTheirValues();
    void escapeAsksBeforeDroppingTheEdit_data();
    void escapeAsksBeforeDroppingTheEdit();
    void escapeWithNothingChangedCloses_data();
    void escapeWithNothingChangedCloses();
};

void TestRegistryForms::agentsStates()
{
    TestDatabase tdb;
    MessageRecorder messages;
    TFrmAgPolitico form(tdb.connection());
    show(form);
    // Browse state: the record fields, Ok and Cancelar are off, while Inserir, Pesquisar, the
    // navigation buttons and the search box are on.
    QVERIFY(!form.DBEdit2->isEnabled());
    QVERIFY(!form.BitOk->isEnabled() && !form.BitCancelar->isEnabled());
    QVERIFY(form.BitInsirir->isEnabled() && form.BitPesquisar->isEnabled() && form.spFirst->isEnabled());
    QVERIFY(form.edPesquisar->isEnabled());
    // The search text is typed before Inserir to check that switching to edit state does not clear
    // it.
    QTest::keyClicks(form.edPesquisar, "SILVA");

    QTest::mouseClick(form.BitInsirir, Qt::LeftButton);
    QVERIFY(form.isEditState());
    QVERIFY(form.DBEdit2->isEnabled() && form.EvDBDateEdit1->isEnabled() && form.RzDBComboBox1->isEnabled());
    QVERIFY(form.BitOk->isEnabled() && form.BitCancelar->isEnabled() && form.spHelp->isEnabled());
    QVERIFY(!form.BitInsirir->isEnabled() && !form.BitPesquisar->isEnabled() && !form.spNext->isEnabled()
            && !form.BitSair->isEnabled());
    // A new record shows key 0 until it is saved, and the focus starts on the first record field,
    // the date.
    QCOMPARE(form.DBEdit1->text(), QStringLiteral("0"));
    QCOMPARE(form.focusWidget(), form.EvDBDateEdit1);
    QCOMPARE(form.edPesquisar->text(), QStringLiteral("SILVA"));   // the search text is kept

    QTest::mouseClick(form.BitCancelar, Qt::LeftButton);
    QVERIFY(!form.isEditState());
    // Cancelar on an insert leaves no record loaded.
    QVERIFY(form.core().record().isEmpty());
    QVERIFY(!form.BitOk->isEnabled());
    // Alterar and Excluir without a record do nothing.
    QTest::mouseClick(form.BitAlterar, Qt::LeftButton);
    QTest::mouseClick(form.BitExcluir, Qt::LeftButton);
    QVERIFY(!form.isEditState());
    // Neither button asks anything or shows a notice when no record is loaded.
    QVERIFY(messages.shown().isEmpty());
}

void TestRegistryForms::enterAndArrowsMoveBetweenFields()
{
    TestDatabase tdb;
    MessageRecorder messages;
    TFrmAgPolitico form(tdb.connection());
    show(form);
    QTest::mouseClick(form.BitInsirir, Qt::LeftButton);
    QCOMPARE(form.focusWidget(), form.EvDBDateEdit1);
    // Enter moves to the next record field, as Tab would, without pressing any button.
    press(form, Qt::Key_Return);
    QCOMPARE(form.focusWidget(), form.DBEdit9);
    QTest::keyClicks(form.DBEdit9, "529.982.247-25");
    // Down and Up also move between the fields, and the keypad Enter acts like Return.
    press(form, Qt::Key_Down);
    QCOMPARE(form.focusWidget(), form.DBEdit3);
    press(form, Qt::Key_Up);
    QCOMPARE(form.focusWidget(), form.DBEdit9);
    press(form, Qt::Key_Enter);
    QCOMPARE(form.focusWidget(), form.DBEdit3);
    // Six more Returns from DBEdit3 reach the combo box, the last record field.
    for (int i = 0; i < 6; ++i)
        press(form, Qt::Key_Return);
    QCOMPARE(form.focusWidget(), form.RzDBComboBox1);
    press(form, Qt::Key_Down);   // Down leaves the combo box instead of changing it
    QCOMPARE(form.RzDBComboBox1->currentIndex(), -1);
    // Down on the last field wraps round to the first field, the date, and Up from there wraps
    // back to the combo box.
    QCOMPARE(form.focusWidget(), form.EvDBDateEdit1);
    press(form, Qt::Key_Up);
    QCOMPARE(form.focusWidget(), form.RzDBComboBox1);
    // No Enter pressed a button: still inserting, nothing saved, nothing said.
    QVERIFY(form.isEditState());
    QCOMPARE(fixture::count(tdb.connection(), "ROZOV_AGENTEPOLITICO"), 0);
    QVERIFY(messages.shown().isEmpty());
}

void TestRegistryForms::cpfCheck_data()
{
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<bool>("valid");
    // Separators and surrounding blanks are accepted; a wrong check digit, repeated digits, a
    // wrong length, letters and an empty value are all refused, including a letter placed among
    // otherwise valid digits.
    QTest::newRow("with separators") << "529.982.247-25" << true;
    QTest::newRow("digits only") << "52998224725" << true;
    QTest::newRow("another valid") << "111.444.777-35" << true;
    QTest::newRow("blanks around") << "  11144477735 " << true;
    QTest::newRow("wrong first check digit") << "529.982.247-15" << false;
    QTest::newRow("wrong second check digit") << "529.982.247-24" << false;
    QTest::newRow("one repeated digit") << "111.111.111-11" << false;
    QTest::newRow("ten digits") << "5299822472" << false;
    QTest::newRow("letters") << "529.982.247-2X" << false;
    QTest::newRow("letter among valid digits") << "529.982.24A7-25" << false;
    QTest::newRow("empty") << "" << false;
}

void TestRegistryForms::cpfCheck()
{
    QFETCH(QString, cpf);
    QFETCH(bool, valid);
    TestDatabase tdb;
    MessageRecorder messages;
    TFrmAgPolitico form(tdb.connection());
    show(form);
    QTest::mouseClick(form.BitInsirir, Qt::LeftButton);
    form.DBEdit9->setFocus();
    QTest::keyClicks(form.DBEdit9, cpf);
    // Enter runs the field's check as it is left: a valid CPF moves on to DBEdit3, while an
    // invalid one keeps the focus on the CPF and shows the message.
    press(form, Qt::Key_Return);
    QCOMPARE(form.focusWidget(), valid ? form.DBEdit3 : form.DBEdit9);
    QCOMPARE(messages.sawText("CPF do Agente Político Inválido!"), !valid);
}

void TestRegistryForms::agentSaveRefusesLetterInCpf()
{
    // Typed and left by the mouse, the CPF field's own check never ran: the save refuses it.
    TestDatabase tdb;
    MessageRecorder messages;
    TFrmAgPolitico form(tdb.connection());
    show(form);
    QTest::mouseClick(form.BitInsirir, Qt::LeftButton);
    QTest::keyClicks(form.EvDBDateEdit1, "01022013");
    QTest::keyClicks(form.DBEdit9, "529.982.24A7-25");
    QTest::keyClicks(form.DBEdit2, "JOAO");
    // Ok runs the same CPF check before saving; the refusal keeps the form in edit and writes no
    // row.
    QTest::mouseClick(form.BitOk, Qt::LeftButton);
    QVERIFY(messages.sawText("CPF do Agente Político Inválido!"));
    QVERIFY(form.isEditState());
    QCOMPARE(fixture::count(tdb.connection(), "ROZOV_AGENTEPOLITICO"), 0);
}

void TestRegistryForms::agentInsertAlterDelete()
{
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    MessageRecorder messages;
    TFrmAgPolitico form(c);
    show(form);
    QTest::mouseClick(form.BitInsirir, Qt::LeftButton);
    QTest::keyClicks(form.EvDBDateEdit1, "01022013");
    // Digits typed into the date edit are shown with slashes.
    QCOMPARE(form.EvDBDateEdit1->text(), QStringLiteral("01/02/2013"));
    QTest::keyClicks(form.DBEdit9, "529.982.247-25");
    QTest::keyClicks(form.DBEdit3, "12345678901");   // the edit takes no more than the column holds
    QCOMPARE(form.DBEdit3->text(), QStringLiteral("1234567890"));
    form.DBEdit2->insert(QStringLiteral("JOÃO D'ÁVILA"));
    // UF takes two characters, so PIX is saved as PI.
    QTest::keyClicks(form.DBEdit5, "PIX");
    // Combo index 4 is saved as TIPO '5' and is shown in the grid's fourth column as SECRETARIO
    // MUNICIPAL.
    form.RzDBComboBox1->setCurrentIndex(4);
    QTest::mouseClick(form.BitOk, Qt::LeftButton);

    QVERIFY(!form.isEditState());
    // After the save the key field shows the generated code, which is above 0.
    const qint64 code = form.DBEdit1->text().toLongLong();
    QVERIFY(code > 0);
    // The name with a quote and accents is stored and read back unchanged.
    QCOMPARE(db::one<QString>(c, {"SELECT NOME FROM ROZOV_AGENTEPOLITICO WHERE CODIGO = ?", {code}}),
             QStringLiteral("JOÃO D'ÁVILA"));
    QCOMPARE(db::one<QString>(c, {"SELECT TIPO FROM ROZOV_AGENTEPOLITICO WHERE CODIGO = ?", {code}}),
             QStringLiteral("5"));
    QCOMPARE(db::one<QDate>(c, {"SELECT DATA FROM ROZOV_AGENTEPOLITICO WHERE CODIGO = ?", {code}}), QDate(2013, 2, 1));
    QCOMPARE(db::one<QString>(c, {"SELECT UF FROM ROZOV_AGENTEPOLITICO WHERE CODIGO = ?", {code}}),
             QStringLiteral("PI"));
    // pnMsg reports the number of rows in the list.
    QCOMPARE(form.pnMsg->text(), QStringLiteral(".: 1 Registros encontrados."));
    QCOMPARE(form.DBGrid1->model()->index(0, 3).data().toString(), QStringLiteral("SECRETARIO MUNICIPAL"));

    QTest::mouseClick(form.BitAlterar, Qt::LeftButton);
    QVERIFY(form.isEditState());
    form.DBEdit2->clear();
    QTest::keyClicks(form.DBEdit2, "MARIA");
    QTest::mouseClick(form.BitOk, Qt::LeftButton);
    QCOMPARE(db::one<QString>(c, {"SELECT NOME FROM ROZOV_AGENTEPOLITICO WHERE CODIGO = ?", {code}}),
             QStringLiteral("MARIA"));

    QTest::mouseClick(form.BitExcluir, Qt::LeftButton);   // default answer: No
    // No answer is queued here: the question's default is No and the row is expected to stay.
    QCOMPARE(messages.shown().last().defaultAnswer, ui::Answer::No);
    QCOMPARE(fixture::count(c, "ROZOV_AGENTEPOLITICO"), 1);
    messages.answerNext(ui::Answer::Yes);
    QTest::mouseClick(form.BitExcluir, Qt::LeftButton);
    QCOMPARE(fixture::count(c, "ROZOV_AGENTEPOLITICO"), 0);
    // After the delete the fields are emptied and the count drops to 0.
    QCOMPARE(form.DBEdit2->text(), QString());
    QCOMPARE(form.pnMsg->text(), QStringLiteral(".: 0 Registros encontrados."));
}

void TestRegistryForms::agentSearchInBrowseState()
{
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    fixture::addAgent(c, QStringLiteral("JOÃO D'ÁVILA"));
    fixture::addAgent(c, "MARIA");
    MessageRecorder messages;
    TFrmAgPolitico form(c);
    show(form);
    QCOMPARE(form.pnMsg->text(), QStringLiteral(".: 2 Registros encontrados."));
    // The list page, where the search box and Pesquisar act on the grid.
    form.PagMan->setCurrentWidget(form.TabVis);
    form.edPesquisar->insert(QStringLiteral("D'Á"));
    QTest::mouseClick(form.BitPesquisar, Qt::LeftButton);
    QCOMPARE(form.pnMsg->text(), QStringLiteral(".: 1 Registros encontrados."));

    // With code search selected, text that is no number finds nothing and shows no error.
    form.rdCodigo->setChecked(true);
    QTest::mouseClick(form.BitPesquisar, Qt::LeftButton);   // "D'Á" is no code: nothing found
    QCOMPARE(form.pnMsg->text(), QStringLiteral(".: 0 Registros encontrados."));
    QVERIFY(messages.shown().isEmpty());

    // Last goes over every agent again; a double click loads the row on the record page.
    QTest::mouseClick(form.spLast, Qt::LeftButton);
    QCOMPARE(form.DBEdit2->text(), QStringLiteral("MARIA"));
    const QModelIndex first = form.DBGrid1->model()->index(0, 2);
    form.DBGrid1->setCurrentIndex(first);
    // A single click on the first row, then a double click on the same cell, which loads that row
    // and switches to the record page.
    QTest::mouseClick(form.DBGrid1->viewport(), Qt::LeftButton, {}, form.DBGrid1->visualRect(first).center());
    QTest::mouseDClick(form.DBGrid1->viewport(), Qt::LeftButton, {}, form.DBGrid1->visualRect(first).center());
    QCOMPARE(form.DBEdit2->text(), QStringLiteral("JOÃO D'ÁVILA"));
    QCOMPARE(form.PagMan->currentWidget(), form.TabCad);
}

void TestRegistryForms::excluirAndAlterarActOnTheHighlightedRow_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("highlighted");   // the row the user moves to after the save; -1: none
    QTest::addColumn<bool>("alter");        // Alterar, else Excluir
    // -1 leaves the just-saved row highlighted; 2 moves the highlight to the third row before the
    // button is pressed.
    QTest::newRow("agents: Excluir after a save") << "agents" << -1 << false;
    QTest::newRow("agents: Excluir on the row moved to") << "agents" << 2 << false;
    QTest::newRow("agents: Alterar on the row moved to") << "agents" << 2 << true;
    QTest::newRow("authorisers: Excluir after a save") << "authorisers" << -1 << false;
    QTest::newRow("authorisers: Excluir on the row moved to") << "authorisers" << 2 << false;
    QTest::newRow("managers: Alterar on the row moved to") << "managers" << 2 << true;
}

// Ten rows, the first highlighted; a new one inserted and saved: the list then highlights it, and Excluir
// (answered Sim) or Alterar acts on whatever row is highlighted, shown in the fields first.
void TestRegistryForms::excluirAndAlterarActOnTheHighlightedRow()
{
    QFETCH(QString, form);
    QFETCH(int, highlighted);
    QFETCH(bool, alter);
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    fixture::units(c);
    // The agents form uses ROZOV_AGENTEPOLITICO, while the unit forms take their table from their
    // registry's kind.
    QString table = QStringLiteral("ROZOV_AGENTEPOLITICO");
    std::unique_ptr<registries::RecordRegistryForm> dialog;
    TFrmAgPolitico *agents = nullptr;
    TFrmAgPoliticoGestorUnidade *units = nullptr;
    if (form == "agents") {
        agents = new TFrmAgPolitico(c);
        dialog.reset(agents);
    } else {
        // TFrmAgPoliticoOrdenador converts to TFrmAgPoliticoGestorUnidade*, so both unit forms are
        // driven through one pointer with the same field names.
        units = form == "managers" ? new TFrmAgPoliticoGestorUnidade(c) : new TFrmAgPoliticoOrdenador(c);
        dialog.reset(units);
        table = units->core().kind().table;
    }
    qint64 agent = 0;
    // Ten agents are added; for the unit forms each also gets a row on unit 20010, so every form
    // starts with ten rows, and agent ends up holding the tenth code for the new row.
    for (int i = 1; i <= 10; ++i) {
        agent = fixture::addAgent(c, QStringLiteral("AGENTE %1 JOSÉ DA CONCEIÇÃO D'ÁVILA").arg(i));
        if (units)
            c.execute({QStringLiteral("INSERT INTO %1 (CODIGO, CODIGO_AG, UNIDADE, DTINI) "
                                      "VALUES (0, ?, '20010', '01.01.2013')")
                           .arg(table),
                       {agent}});
    }
    MessageRecorder messages;
    show(*dialog);
    QTableView *grid = dialog->DBGrid1;
    // The grid of the agents form is on TabVis, which is brought to the front so it can be
    // clicked.
    if (agents)
        agents->PagMan->setCurrentWidget(agents->TabVis);
    QTRY_VERIFY(grid->isVisible());
    // Starting state: the first row is highlighted.
    QCOMPARE(grid->currentIndex().row(), 0);

    QTest::mouseClick(dialog->BitInsirir, Qt::LeftButton);
    if (agents) {
        agents->DBEdit2->setText(QStringLiteral("AGENTE ONZE MARIA D'ÁVILA"));
        agents->EvDBDateEdit1->setDate(QDate(2013, 2, 1));
        agents->RzDBComboBox1->setCurrentIndex(2);
    } else {
        // Each code checked as its field is left.
        QTest::keyClicks(units->DBEdit1, QString::number(agent));
        // Moving the focus away leaves DBEdit1 and then DBEdit2, which runs the lookup of the
        // agent code and of the unit code.
        units->DBEdit2->setFocus();
        QTest::keyClicks(units->DBEdit2, "20020");
        units->EvDBDateEdit1->setFocus();
        QTest::keyClicks(units->EvDBDateEdit1, "01022013");
    }
    QTest::mouseClick(dialog->BitOk, Qt::LeftButton);
    // On failure the recorded messages are printed to explain why the save was refused.
    QVERIFY2(!dialog->isEditState(), qPrintable(messages.texts().join(" | ")));
    const qint64 saved = agents ? agents->core().key().toInteger() : units->core().key().toInteger();
    QCOMPARE(fixture::count(c, table), 11);
    // keyAt reads column 0 as the row's key, in every form's grid.
    auto keyAt = [grid](int row) { return grid->model()->index(row, 0).data().toLongLong(); };
    // After the save the list highlights the new row.
    QCOMPARE(keyAt(grid->currentIndex().row()), saved);

    if (highlighted >= 0) {
        // A click on column 2 of the chosen row moves the highlight there.
        const QRect cell = grid->visualRect(grid->model()->index(highlighted, 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(grid->currentIndex().row(), highlighted);
    }
    const qint64 target = keyAt(grid->currentIndex().row());
    const QString where = QStringLiteral("CODIGO = ?");
    if (alter) {
        QTest::mouseClick(dialog->BitAlterar, Qt::LeftButton);
        QVERIFY(dialog->isEditState());
        if (agents) {
            // Alterar first loads the highlighted row into the fields, so the key shown is the
            // target's.
            QCOMPARE(agents->DBEdit1->text().toLongLong(), target);
            agents->DBEdit6->setText(QStringLiteral("joão@exemplo.pi.gov.br"));
        } else {
            // The unit forms change the end date, which the count condition below looks for.
            units->EvDBDateEdit2->setDate(QDate(2013, 6, 30));
        }
        QTest::mouseClick(dialog->BitOk, Qt::LeftButton);
        const QString changed = agents ? QStringLiteral("EMAIL IS NOT NULL") : QStringLiteral("DTFIM IS NOT NULL");
        QCOMPARE(fixture::count(c, table, changed), 1);
        // Exactly one row has the changed field, and it is the target.
        QCOMPARE(fixture::count(c, table, changed + QStringLiteral(" AND ") + where, {target}), 1);
    } else {
        messages.answerNext(ui::Answer::Yes);
        QTest::mouseClick(dialog->BitExcluir, Qt::LeftButton);
        // Excluir asks for confirmation, and the queued Yes deletes the highlighted row.
        QCOMPARE(messages.shown().last().text, QStringLiteral("Deseja Realmente Excluir este Registro?"));
        QCOMPARE(fixture::count(c, table), 10);
        QCOMPARE(fixture::count(c, table, where, {target}), 0);
    }
    // The new row survives unless Excluir hit it: with highlighted -1 the target is the saved row,
    // so the count is 0.
    QCOMPARE(fixture::count(c, table, where, {saved}), target == saved && !alter ? 0 : 1);
}

void TestRegistryForms::managersThroughSearchDialogs()
{
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    fixture::units(c);
    const qint64 agent = fixture::addAgent(c, QStringLiteral("JOÃO D'ÁVILA"), "52998224725");
    MessageRecorder messages;
    TFrmAgPoliticoGestorUnidade form(c);
    show(form);
    QVERIFY(!form.btnPasta->isEnabled() && !form.btnPasta2->isEnabled() && !form.EvDBDateEdit2->isEnabled());
    QTest::mouseClick(form.BitInsirir, Qt::LeftButton);
    QVERIFY(form.btnPasta->isEnabled() && form.btnPasta2->isEnabled() && form.EvDBDateEdit2->isEnabled());
    QVERIFY(!form.BitExcluirTodos->isEnabled());

    // whenShown is set up before the click that opens the dialog, so the callback is in place when
    // the dialog appears.
    whenShown<TFrmPesqAgentePublico>([](TFrmPesqAgentePublico *d) {
        d->options[2]->setChecked(true);
        d->MaskEdit1->insert(QStringLiteral("d'á"));
        QTest::keyClick(d->MaskEdit1, Qt::Key_Return);   // Enter searches
        QCOMPARE(d->StatusBar1->text(), QStringLiteral(" Registro 1 de 1"));
        QTest::keyClick(d->DBGrid1, Qt::Key_Return);   // Enter in the grid chooses
    });
    QTest::mouseClick(form.btnPasta, Qt::LeftButton);
    QCOMPARE(form.DBEdit1->text(), QString::number(agent));
    QCOMPARE(form.DBText2->text(), QStringLiteral("JOÃO D'ÁVILA"));
    // The choice fills in the code and the name and hands the focus back to the code field.
    QCOMPARE(form.focusWidget(), form.DBEdit1);

    whenShown<TFrmPesqUnidadeOrc>([](TFrmPesqUnidadeOrc *d) {
        d->options[0]->setChecked(true);
        // The code prefix 2002 finds unit 20020, which the two button clicks then search for and
        // choose.
        QTest::keyClicks(d->MaskEdit1, "2002");
        QTest::mouseClick(d->BitBtn3, Qt::LeftButton);
        QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(form.btnPasta1, Qt::LeftButton);
    QCOMPARE(form.DBEdit2->text(), QStringLiteral("20020"));
    QCOMPARE(form.DBText3->text(), QStringLiteral("SECRETARIA D'ÁGUA"));

    form.EvDBDateEdit1->setFocus();
    QTest::keyClicks(form.EvDBDateEdit1, "01012013");
    QTest::mouseClick(form.BitOk, Qt::LeftButton);
    QVERIFY(!form.isEditState());
    QCOMPARE(fixture::count(c, "ROZOV_GESTOR", "CODIGO_AG = ? AND UNIDADE = '20020' AND DTINI = '01.01.2013'", {agent}),
             1);
    QCOMPARE(form.DBGrid1->model()->rowCount(), 1);

    // A cancelled search empties what it would have filled.
    QTest::mouseClick(form.BitAlterar, Qt::LeftButton);
    // Escape closes the unit dialog without choosing anything.
    whenShown<TFrmPesqUnidadeOrc>([](TFrmPesqUnidadeOrc *d) { QTest::keyClick(d, Qt::Key_Escape); });
    QTest::mouseClick(form.btnPasta1, Qt::LeftButton);
    QCOMPARE(form.DBEdit2->text(), QString());
    QCOMPARE(form.DBText3->text(), QString());
    // Cancelar drops the edit and shows the stored unit again.
    QTest::mouseClick(form.BitCancelar, Qt::LeftButton);
    QCOMPARE(form.DBEdit2->text(), QStringLiteral("20020"));

    // Typing a code and leaving the field checks it.
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::mouseClick(form.BitInsirir, Qt::LeftButton);
    QTest::keyClicks(form.DBEdit1, "999");
    // Tab leaves the code field and looks up 999, which is not found: the message is shown and the
    // field is emptied.
    press(form, Qt::Key_Tab);
    QVERIFY(messages.sawText("Código do Agente Político não Encontrada!"));
    QCOMPARE(form.DBEdit1->text(), QString());
}

void TestRegistryForms::refusedSaveKeepsTyping()
{
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    fixture::units(c);
    const qint64 agent = fixture::addAgent(c, "ANA");
    MessageRecorder messages;
    TFrmAgPoliticoOrdenador form(c);
    show(form);
    QTest::mouseClick(form.BitInsirir, Qt::LeftButton);
    QTest::keyClicks(form.DBEdit1, QString::number(agent));
    press(form, Qt::Key_Return);   // the agent is found
    QCOMPARE(form.DBText2->text(), QStringLiteral("ANA"));
    QTest::keyClicks(form.DBEdit2, "2001");
    // Return on a partial unit code completes it: 2001 becomes 20010.
    press(form, Qt::Key_Return);
    QCOMPARE(form.DBEdit2->text(), QStringLiteral("20010"));
    QTest::keyClicks(form.EvDBDateEdit1, "15032013");
    // Someone removes the agent meanwhile: the database refuses the row.
    c.execute({"DELETE FROM ROZOV_AGENTEPOLITICO WHERE CODIGO = ?", {agent}});
    QTest::mouseClick(form.BitOk, Qt::LeftButton);

    // The database's own error, which names the foreign key, is shown to the user.
    QVERIFY(messages.sawText("FK_ROZOV_ORDENADOR_AGENTE"));
    // The edit state and every typed value survive the refusal, and no success notice is shown.
    QVERIFY(form.isEditState());
    QCOMPARE(form.DBEdit1->text(), QString::number(agent));
    QCOMPARE(form.DBEdit2->text(), QStringLiteral("20010"));
    QCOMPARE(form.EvDBDateEdit1->date(), QDate(2013, 3, 15));
    QCOMPARE(fixture::count(c, "ROZOV_ORDENADOR"), 0);
    QVERIFY(!messages.sawText("Sucesso"));
}

// Enter in the start date goes on to the end date; an empty date's calendar opens in the exercise.
void TestRegistryForms::managersDatesFollowTheExercise()
{
    TestDatabase tdb;
    MessageRecorder messages;
    TFrmAgPoliticoGestorUnidade form(tdb.connection());
    show(form);
    QTest::mouseClick(form.BitInsirir, Qt::LeftButton);
    form.EvDBDateEdit1->setFocus();
    QTest::keyClicks(form.EvDBDateEdit1, "01012013");
    press(form, Qt::Key_Return);
    // Enter from the start date moves to the end date.
    QCOMPARE(form.focusWidget(), form.EvDBDateEdit2);

    form.EvDBDateEdit2->showCalendar();
    auto *calendar = form.EvDBDateEdit2->findChild<QCalendarWidget *>();
    QVERIFY(calendar);
    // An empty end date opens its calendar in the exercise year, 2013, at the current month.
    QCOMPARE(calendar->yearShown(), 2013);
    QCOMPARE(calendar->monthShown(), QDate::currentDate().month());
    calendar->parentWidget()->close();
    // The date falls in the exercise year, moved back when that day does not exist there: 29 Feb
    // 2024 gives 28 Feb 2013.
    QCOMPARE(DateEdit::openingDateFor(2013, QDate(2024, 2, 29)), QDate(2013, 2, 28));
    QVERIFY(messages.shown().isEmpty());
}

void TestRegistryForms::statistics()
{
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    c.execute("INSERT INTO ROZOV_ESTATISTICA (REFERENCIA, CAMPO_01, CAMPO_21) VALUES ('01/2013', 150, 3)");
    MessageRecorder messages;
    TFrmEstatisticas form(c);
    show(form);
    // Twelve months are offered, none is chosen, and the fields stay disabled until a month is
    // picked.
    QCOMPARE(form.cboReferencia->count(), 12);
    QCOMPARE(form.cboReferencia->itemText(0), QStringLiteral("01/2013"));
    QCOMPARE(form.cboReferencia->currentIndex(), -1);
    QVERIFY(!form.DBEdit[0]->isEnabled());

    form.cboReferencia->setCurrentIndex(0);   // a month with a row opens for editing
    QVERIFY(form.isEditState());
    // While editing, neither the month nor Duplicar can be used.
    QVERIFY(!form.cboReferencia->isEnabled() && !form.BitDuplicar->isEnabled());
    QCOMPARE(form.DBEdit[0]->text(), QStringLiteral("150"));
    QCOMPARE(form.focusWidget(), form.DBEdit[0]);
    form.DBEdit[0]->clear();
    QTest::keyClicks(form.DBEdit[0], "151x");   // only digits are taken
    press(form, Qt::Key_Return);
    // Return in a field moves to the next one and keeps only the digits typed, so 151 is saved.
    QCOMPARE(form.focusWidget(), form.DBEdit[1]);
    QTest::mouseClick(form.BitOk, Qt::LeftButton);
    QVERIFY(!form.isEditState());
    QCOMPARE(db::one<qint64>(c, "SELECT CAMPO_01 FROM ROZOV_ESTATISTICA WHERE REFERENCIA = '01/2013'"), 151);

    form.cboReferencia->setCurrentIndex(2);   // a month without a row: empty, browse state
    QVERIFY(!form.isEditState());
    QCOMPARE(form.DBEdit[0]->text(), QString());
    // Alterar on a month without a row starts one, and saving it inserts 03/2013.
    QTest::mouseClick(form.BitAlterar, Qt::LeftButton);
    QVERIFY(form.isEditState());
    QTest::keyClicks(form.DBEdit[0], "80");
    QTest::mouseClick(form.BitOk, Qt::LeftButton);
    QCOMPARE(db::one<qint64>(c, "SELECT CAMPO_01 FROM ROZOV_ESTATISTICA WHERE REFERENCIA = '03/2013'"), 80);

    // Duplicar switches to its own page and disables Alterar and Sair until the copy is done.
    QTest::mouseClick(form.BitDuplicar, Qt::LeftButton);
    QCOMPARE(form.RzPageControl1->currentWidget(), form.duplicationPage);
    QVERIFY(!form.BitAlterar->isEnabled() && !form.BitSair->isEnabled());
    QTest::mouseClick(form.AdvSmoothButton1, Qt::LeftButton);   // nothing chosen
    QVERIFY(messages.sawText("A Referência Base deve ser diferente da Nova Referência..."));
    QCOMPARE(form.RzPageControl1->currentWidget(), form.duplicationPage);
    // Index 0 is 01/2013 and index 3 is 04/2013.
    form.cboBase->setCurrentIndex(0);
    form.cboNova->setCurrentIndex(3);
    QTest::mouseClick(form.AdvSmoothButton1, Qt::LeftButton);
    // CAMPO_21 = 3 is copied from 01/2013.
    QCOMPARE(db::one<qint64>(c, "SELECT CAMPO_21 FROM ROZOV_ESTATISTICA WHERE REFERENCIA = '04/2013'"), 3);
    // After a copy the form returns to the record page on the new month, clears the base choice
    // and shows the copied values in browse state.
    QCOMPARE(form.RzPageControl1->currentWidget(), form.recordPage);
    QCOMPARE(form.cboReferencia->currentText(), QStringLiteral("04/2013"));
    QCOMPARE(form.cboBase->currentIndex(), -1);
    QCOMPARE(form.DBEdit[0]->text(), QStringLiteral("151"));
    QVERIFY(!form.isEditState() && form.BitAlterar->isEnabled() && form.BitSair->isEnabled());
}

// Names of the full 60 characters do not push the office or the period out of the lists.
void TestRegistryForms::shortColumnsBesideLongNames()
{
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    fixture::units(c);
    // Sixty characters, the full width of a name.
    const QString longName = QStringLiteral("MARIA DA CONCEIÇÃO DE JESUS ARAÚJO VASCONCELOS GUIMARÃES ÁVI");
    const qint64 agent = fixture::addAgent(c, longName, "52998224725", "4");
    fixture::addAgent(c, QStringLiteral("JOSÉ"), "52998224725", "5");
    // A long unit name is stored as well, so the managers list is checked beside long unit names
    // too.
    c.execute({QStringLiteral("UPDATE TABUNIDADE SET NOME = ? WHERE CODAUDESP = 20010"),
               {QStringLiteral("SECRETARIA MUNICIPAL DE ASSISTÊNCIA SOCIAL, TRABALHO E RENDA")}});
    c.execute({"INSERT INTO ROZOV_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
               "VALUES (0, ?, '20010', '01.01.2013', '31.12.2013')",
               {agent}});
    MessageRecorder messages;

    TFrmAgPolitico agents(c);
    show(agents);
    agents.PagMan->setCurrentWidget(agents.TabVis);
    QTRY_VERIFY(agents.DBGrid1->isVisible());
    // shownWhole checks that the office text in column 3 is shown in full.
    shownWhole(agents.DBGrid1, 3, QStringLiteral("VEREADOR-PRESIDENTE"));
    shownWhole(agents.DBGrid1, 3, QStringLiteral("SECRETARIO MUNICIPAL"));

    TFrmAgPoliticoGestorUnidade managers(c);
    show(managers);
    // Columns 5 and 6 show the start and end dates whole beside the long names.
    shownWhole(managers.DBGrid1, 5, QStringLiteral("01/01/2013"));
    shownWhole(managers.DBGrid1, 6, QStringLiteral("31/12/2013"));
    QVERIFY(messages.shown().isEmpty());
}

void TestRegistryForms::untouchedFieldsKeepTheirValues_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("stored");    // a value the editor cannot take as typed, or does not offer
    QTest::addColumn<QString>("changed");   // what the user then makes of it, and is saved
    QTest::newRow("authorisers: unit longer than the edit") << "authorisers"
                                                            << "020020"
                                                            << "20020";
    QTest::newRow("authorisers: ten-digit unit") << "authorisers"
                                                 << "9999999999"
                                                 << "20020";
    QTest::newRow("managers: unit longer than the edit") << "managers"
                                                         << "020020"
                                                         << "20020";
    // For agents the values are office codes; changed is looked up in officeCodes() when it is
    // chosen.
    QTest::newRow("agents: office the list does not offer") << "agents"
                                                            << "6"
                                                            << "2";
}

// Alterar, Enter through the fields, then Ok with nothing typed: the record is saved as it was, what its
// editors could not take or offer included; it is shown whole meanwhile. What the user then types is held
// to the edit's width again.
void TestRegistryForms::untouchedFieldsKeepTheirValues()
{
    QFETCH(QString, form);
    QFETCH(QString, stored);
    QFETCH(QString, changed);
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    fixture::units(c);
    const bool agentsForm = form == "agents";
    // The agent's office is the stored value only on the agents form; the unit forms use office 1
    // and put the stored value into their row's UNIDADE.
    const qint64 agent = fixture::addAgent(c, "ANA", "52998224725", agentsForm ? stored : QStringLiteral("1"));
    std::unique_ptr<registries::RecordRegistryForm> dialog;
    TFrmAgPolitico *agents = nullptr;
    TFrmAgPoliticoGestorUnidade *units = nullptr;
    QString table = QStringLiteral("ROZOV_AGENTEPOLITICO");
    QString column = QStringLiteral("TIPO");
    if (agentsForm) {
        agents = new TFrmAgPolitico(c);
        dialog.reset(agents);
    } else {
        units = form == "managers" ? new TFrmAgPoliticoGestorUnidade(c) : new TFrmAgPoliticoOrdenador(c);
        dialog.reset(units);
        table = units->core().kind().table;
        column = QStringLiteral("UNIDADE");
        c.execute({QStringLiteral("INSERT INTO %1 (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (0, ?, ?, '01.01.2013')")
                       .arg(table),
                   {agent, stored}});
    }
    // saved reads the single value back; each table holds exactly one row here.
    auto saved = [&] { return db::one<QString>(c, QStringLiteral("SELECT %1 FROM %2").arg(column, table)); };
    MessageRecorder messages;
    show(*dialog);

    QTest::mouseClick(dialog->BitAlterar, Qt::LeftButton);
    QVERIFY(dialog->isEditState());
    if (agents) {
        // An office the combo does not offer leaves it with no selection, showing the stored code
        // as placeholder text.
        QCOMPARE(agents->RzDBComboBox1->currentIndex(), -1);
        QCOMPARE(agents->RzDBComboBox1->placeholderText(), stored);
    } else {
        // The unit edit shows the stored value whole, even beyond the width it takes when typed.
        QCOMPARE(units->DBEdit2->text(), stored);
    }
    // Walking past every field with Enter is not changing them: the unit is not searched for again.
    for (qsizetype i = 1; i < dialog->recordControls().size(); ++i)
        press(*dialog, Qt::Key_Return);
    // size()-1 Returns walk the focus from the first record control to the last one.
    QCOMPARE(dialog->focusWidget(), dialog->recordControls().last());
    QTest::mouseClick(dialog->BitOk, Qt::LeftButton);
    QVERIFY2(!dialog->isEditState(), qPrintable(messages.texts().join(" | ")));
    // The value is saved unchanged and no lookup message is shown.
    QCOMPARE(saved(), stored);
    QVERIFY(messages.shown().isEmpty());

    QTest::mouseClick(dialog->BitAlterar, Qt::LeftButton);
    if (agents) {
        // The office is picked by its position in officeCodes(), which the combo is expected to
        // follow.
        agents->RzDBComboBox1->setCurrentIndex(int(registries::AgentRegistry::officeCodes().indexOf(changed)));
    } else {
        units->DBEdit2->setFocus();
        units->DBEdit2->selectAll();
        // changed plus 99 is typed over the selection; the edit keeps only changed, since the
        // extra digits go past its width.
        QTest::keyClicks(units->DBEdit2, changed + "99");
        QCOMPARE(units->DBEdit2->text(), changed);
    }
    QTest::mouseClick(dialog->BitOk, Qt::LeftButton);   // leaving the unit checks it: the same code is found
    QVERIFY2(!dialog->isEditState(), qPrintable(messages.texts().join(" | ")));
    QCOMPARE(saved(), changed);
}

void TestRegistryForms::escapeAsksBeforeDroppingTheEdit_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("agents") << "agents";
    QTest::newRow("managers") << "managers";
    QTest::newRow("authorisers") << "authorisers";
    QTest::newRow("statistics") << "statistics";
}

// Esc while a record is typed asks first: No keeps the form and the typing, Yes drops it unsaved.
void TestRegistryForms::escapeAsksBeforeDroppingTheEdit()
{
    QFETCH(QString, form);
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    // The 01/2013 row lets the statistics form open for editing on index 0.
    c.execute("INSERT INTO ROZOV_ESTATISTICA (REFERENCIA, CAMPO_01) VALUES ('01/2013', 150)");
    MessageRecorder messages;
    std::unique_ptr<registries::RegistryForm> dialog;
    QLineEdit *typed = nullptr;
    QString table;
    if (form == "agents") {
        auto *f = new TFrmAgPolitico(c);
        dialog.reset(f);
        show(*f);
        QTest::mouseClick(f->BitInsirir, Qt::LeftButton);
        typed = f->DBEdit2;
        table = "ROZOV_AGENTEPOLITICO";
    } else if (form == "statistics") {
        auto *f = new TFrmEstatisticas(c);
        dialog.reset(f);
        show(*f);
        f->cboReferencia->setCurrentIndex(0);
        typed = f->DBEdit[0];
        // For statistics the count condition looks for a saved change: any row whose CAMPO_01 is
        // no longer 150.
        table = "ROZOV_ESTATISTICA WHERE CAMPO_01 <> 150";
    } else {
        auto *f = form == "managers" ? new TFrmAgPoliticoGestorUnidade(c) : new TFrmAgPoliticoOrdenador(c);
        dialog.reset(f);
        show(*f);
        QTest::mouseClick(f->BitInsirir, Qt::LeftButton);
        // The unit forms type into the start date.
        typed = f->EvDBDateEdit1;
        table = f->core().kind().table;
    }
    QVERIFY(dialog->isEditState());
    typed->setFocus();
    typed->clear();
    QTest::keyClicks(typed, "15032013");
    // The text as shown after typing is kept for the comparison below.
    const QString text = typed->text();

    messages.answerNext(ui::Answer::No);
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
    // Exactly one question is asked, with No as its default.
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().last().text,
             QStringLiteral("Existem alterações que não foram salvas.\rDeseja descartá-las?"));
    QCOMPARE(messages.shown().last().defaultAnswer, ui::Answer::No);
    // After No the form stays visible and in edit, and the typed text is kept.
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->isEditState());
    QCOMPARE(typed->text(), text);

    messages.answerNext(ui::Answer::Yes);
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
    // Yes closes the form and saves nothing.
    QVERIFY(!dialog->isVisible());
    QCOMPARE(fixture::count(c, table), 0);

    // In browse state nothing is pending: Esc closes without a question.
    messages.clear();
    show(*dialog);
    // The form is shown again and put in browse state directly.
    dialog->setBrowseState();
    // Escape is sent to the form itself, since no field is being edited.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QVERIFY(messages.shown().isEmpty());
}

void TestRegistryForms::escapeWithNothingChangedCloses_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("agents after Alterar") << "agents";
    QTest::newRow("agents after Inserir") << "agents new";
    QTest::newRow("managers after Alterar") << "managers";
    QTest::newRow("statistics after choosing a month") << "statistics";
}

// Nothing typed after Alterar or Inserir: Esc has nothing to drop, and closes without a question.
void TestRegistryForms::escapeWithNothingChangedCloses()
{
    QFETCH(QString, form);
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    fixture::units(c);
    const qint64 agent = fixture::addAgent(c, QStringLiteral("MARIA DA CONCEIÇÃO D'ÁVILA"));
    // A manager row and a statistics row give Alterar and the month choice something to load.
    c.execute(
        {"INSERT INTO ROZOV_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (0, ?, '20010', '01.01.2013')", {agent}});
    c.execute("INSERT INTO ROZOV_ESTATISTICA (REFERENCIA, CAMPO_01) VALUES ('01/2013', 150)");
    MessageRecorder messages;
    std::unique_ptr<registries::RegistryForm> dialog;
    if (form.startsWith("agents")) {
        auto *f = new TFrmAgPolitico(c);
        dialog.reset(f);
        show(*f);
        // "agents" loads a row through Alterar, while "agents new" starts one through Inserir.
        QTest::mouseClick(form == "agents" ? f->BitAlterar : f->BitInsirir, Qt::LeftButton);
    } else if (form == "managers") {
        auto *f = new TFrmAgPoliticoGestorUnidade(c);
        dialog.reset(f);
        show(*f);
        QTest::mouseClick(f->BitAlterar, Qt::LeftButton);
    } else {
        auto *f = new TFrmEstatisticas(c);
        dialog.reset(f);
        show(*f);
        f->cboReferencia->setCurrentIndex(0);
    }
    QVERIFY(dialog->isEditState());
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
    // No question is asked, and the form is closed.
    QVERIFY(messages.shown().isEmpty());
    QVERIFY(!dialog->isVisible());
}

QTEST_MAIN(TestRegistryForms)
#include "tst_registry_forms.moc"
